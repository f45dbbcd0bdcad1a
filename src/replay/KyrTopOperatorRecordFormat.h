#pragma once

/// The values of the common operator record that the writer and the reader share: the
/// versions, and the warning mode as the record holds it.
class KyrTopOperatorRecordFormat {
 public:
  /// The version this writer writes, and the oldest and newest versions the reader reads.
  static constexpr short kCurrentVersion = 12;
  static constexpr short kOlderHeaderVersion = 11;
  static constexpr short kOldestReadVersion = 1;

  /// Warning modes as recorded: 701, 702, 703, and 0 for any other mode.
  static constexpr short kRecordedWarningOn = 1;
  static constexpr short kRecordedWarningOff = 2;
  static constexpr short kRecordedWarningAdvanced = 3;

  /// The version written for the value `headerSwitch` of the debug switch
  /// "KyrOrxReplayStreamHeader": 11 for 1 to 5, 12 otherwise.
  static constexpr short VersionForHeaderSwitch(int headerSwitch) {
    return headerSwitch >= 1 && headerSwitch <= 5 ? kOlderHeaderVersion : kCurrentVersion;
  }
  /// The recorded value of the warning mode `mode`.
  static constexpr short WarningModeToRecord(int mode) {
    return mode == 701   ? kRecordedWarningOn
           : mode == 702 ? kRecordedWarningOff
           : mode == 703 ? kRecordedWarningAdvanced
                         : 0;
  }
  /// The warning mode of the recorded value `value`: 701, 703, and 702 for any other value.
  static constexpr int WarningModeFromRecord(short value) {
    return value == kRecordedWarningOn ? 701 : value == kRecordedWarningAdvanced ? 703 : 702;
  }
};
