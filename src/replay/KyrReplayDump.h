#pragma once

#include "KyrBodyFreezeMode.h"

class KyrBody;
class KyrContextForFastRun;
class KyrOrxOutput;
class KyrSoftwareConfiguration;
class KyrTopCheckJournalData;

/// The lines that the dumps of an operator and of its extension share at replay.
class KyrReplayDump {
 public:
  /// The word of a freeze mode: "Off", "On", "NoCompletion", or "???" for another value.
  static const char* FreezeModeText(int mode);
  /// Writes Configuration(`configuration`), Level(`configuration`), FreezeMode(`mode`) and
  /// FullDefinition(`fullyDefined`), in this order.
  static void Settings(KyrOrxOutput& out, const KyrSoftwareConfiguration* configuration,
                       KyrBodyFreezeMode mode, bool fullyDefined);
  /// Lets `configuration` dump itself on the std::ostream under `out` (nothing for a null
  /// configuration or an output that writes to its own string).
  static void Configuration(KyrOrxOutput& out, const KyrSoftwareConfiguration* configuration);
  /// Writes " Orx Level = ", the general level of `configuration` and "\n" (nothing for a null
  /// configuration).
  static void Level(KyrOrxOutput& out, const KyrSoftwareConfiguration* configuration);
  /// Writes " FreezeMode = ", FreezeModeText(`mode`) and "\n".
  static void FreezeMode(KyrOrxOutput& out, KyrBodyFreezeMode mode);
  /// Writes " Full definition of Input & Output = ", "TRUE" or "FALSE", and "\n".
  static void FullDefinition(KyrOrxOutput& out, bool fullyDefined);
  /// Lets the extensible form of `context` dump itself (nothing for a null context or one
  /// without extensible form).
  static void FastRunContext(KyrOrxOutput& out, KyrContextForFastRun* context);
  /// In the imprint replay mode only: for each body to copy of `data`, then each body not
  /// copied, that carries an imprint attribute, "Imprinted cells of B_", its tag, "\n" and its
  /// imprinted cells ten to a line. Nothing for null data.
  static void ImprintedCells(KyrOrxOutput& out, const KyrTopCheckJournalData* data);
  /// The persistent tag of `body` as written in dumps (0 for null or an unbound body).
  static unsigned TagOf(const KyrBody* body);
};
