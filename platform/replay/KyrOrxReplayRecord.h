#pragma once

/// The process-wide state of the recording of operators: whether operators are being recorded
/// and the keep names of the recording (comma-separated fields naming what is to be kept; none
/// by default). Nothing in this platform starts a recording but the setters, which the code that
/// drives a recording (and tests) call; the state is not guarded: a recording must not overlap
/// runs of other threads.
class KyrOrxReplayRecord {
 public:
  /// Makes the recorder ready when it is not yet (nothing to prepare in this platform); answers
  /// whether it is recording.
  static bool InitIsRequired();
  /// Whether operators are being recorded.
  static bool IsRecording();
  /// Starts (true) or stops (false) the recording.
  static void SetRecording(bool on);
  /// The keep names of the recording, null when none.
  static const char* GetKeepName();
  /// Replaces the keep names (copied; null: none).
  static void SetKeepName(const char* names);
  /// Whether the recorder was made ready (InitIsRequired was called once).
  static bool IsInitialised();
  /// Sets the recording mode: 0 stops the recording, any other value starts it.
  static void Set(int mode);
  /// Whether records are written under names of their own (1) or under the keep name (0, the
  /// initial value).
  static int GetDifferentName();
  static void SetDifferentName(int on);
  /// The directory the records are written into, null when none (the initial value).
  static const char* GetRecordDirectory();
  /// Replaces the record directory (copied; null: none).
  static void SetRecordDirectory(const char* directory);
  /// The prefix put before the names of the records written (null when none, the initial
  /// value) and the forced prefix, which replaces the record's whole name prefix; each setter
  /// copies its text (null: none).
  static const char* GetPrefixeName();
  static void SetPrefixeName(const char* prefix);
  static const char* GetForcedPrefixeName();
  static void SetForcedPrefixeName(const char* prefix);
};
