#pragma once

/// Process-wide debug tools of fast run: the count of the fast runs that really took place and
/// the switch "Orx_FASTRUN_ZYVA".
class KyrFastRunDbgTools {
 public:
  KyrFastRunDbgTools() = delete;

  /// The value of an unset count of effective fast runs.
  static constexpr int kUnsetNbFastRunEffectifs = -987654321;

  /// Whether the environment variable "Orx_FASTRUN_ZYVA" is set (any value); read once per
  /// process, on the first call.
  static bool Orx_FASTRUN_ZYVA();
  /// Adds 1 to the count of effective fast runs.
  static void IncrementeNbFastRunEffectifs();
  /// The count of effective fast runs (0 at start).
  static int ReadNbFastRunEffectifs();
  /// Sets the count to 0.
  static void ResetNbFastRunEffectifs();
  /// Sets the count to kUnsetNbFastRunEffectifs.
  static void UnsetNbFastRunEffectifs();
};
