#pragma once

#include "KyrBodyFreezeMode.h"

class KyrBody;
class KyrContextForFastRun;
class KyrOrxOutput;
class KyrSoftwareConfiguration;

/// The lines that the dumps of an operator and of its extension share at replay.
class KyrReplayDump {
 public:
  /// The word of a freeze mode: "Off", "On", "NoCompletion", or "???" for another value.
  static const char* FreezeModeText(int mode);
  /// Writes " Orx Level = " and the general level of `configuration` (nothing for a null
  /// configuration), " FreezeMode = " and FreezeModeText(`mode`), then
  /// " Full definition of Input & Output = " and "TRUE" or "FALSE"; each line ends with "\n".
  static void Settings(KyrOrxOutput& out, const KyrSoftwareConfiguration* configuration,
                       KyrBodyFreezeMode mode, bool fullyDefined);
  /// Writes the freeze-mode line alone (as Settings writes it).
  static void FreezeMode(KyrOrxOutput& out, KyrBodyFreezeMode mode);
  /// Writes the definition line alone (as Settings writes it).
  static void FullDefinition(KyrOrxOutput& out, bool fullyDefined);
  /// Lets the extensible form of `context` dump itself (nothing for a null context or one
  /// without extensible form).
  static void FastRunContext(KyrOrxOutput& out, KyrContextForFastRun* context);
  /// The persistent tag of `body` as written in dumps (0 for null or an unbound body).
  static unsigned TagOf(const KyrBody* body);
};
