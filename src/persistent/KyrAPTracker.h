#pragma once

/// Opens the performance measure `name` at the next nesting level: the level counts up by one on
/// each call, and the measure is opened when the tracker is active and the level does not exceed
/// its depth (the per-level table, depth plus one entries, is made on first use). Raises nothing.
void KyrAPTStart(const char* name);

/// The settings of the performance tracker, read when the library is loaded, and its state.
class KyrAPTracker {
 public:
  /// Integers with default: "KyrGMAPT_Global" (0), "KyrGMAPT_Activation" (0), "KyrGMAPT_Console"
  /// (0), "KyrGMAPT_Depth" (2), "KyrGMAPT_OrxReplay" (0).
  static int _Global;
  static int _Activation;
  static int _Console;
  static int _Depth;
  static int _OrxReplay;
  /// Processor counter ticks per millisecond (the counter's frequency divided by 1000.0).
  static double _ClockResolution;
  /// "KyrOrxReplay_NbRuns" (1), read only when multi-run tracking is on; else 0.
  static int _NbRuns;
  /// "KyrGMAPT_Activation_MultiRun" (0) as a flag; when on at load, the tracker is activated
  /// whatever "KyrGMAPT_Activation" gave and, with a run count above 0, the measure
  /// "MultiRunStart" is started.
  static int _MultiRun;

  /// The nesting level reached by KyrAPTStart (0 before any call).
  static int CurrentLevel();
  /// The name of the measure opened at `level` (1-based); null when none was opened there.
  static const char* MeasureAt(int level);
};
