#pragma once

class KyrError;
class KyrIOrxStreamFactory;
class KyrOrxOutput;

/// The replay driver: plays back the operator of a record already read into a replay
/// extension, step by step as the caller's mode word asks, times every step and counts the
/// anomalies met. Static operations only; nothing is kept between calls.
///
/// Steps in their order (mode bits): dump of the recorded operator (0x1), input check (0x2),
/// visualisation timing of the input bodies (0x4), the run (0x8000), visualisation timing of
/// the result (0x40), dump of the result (0x10), output check (0x20), dump of the recorded
/// reference (0x100), validation against it (0x200). A step of the first four runs only on
/// its own bit; the later ones also run on 0x80000000.
///
/// Texts: the step lines go to the caller's output; an anomaly goes to the anomaly output
/// (AnomalyOutput) as three lines, "<**---------------------------------------------- ***",
/// "<** " and the message, "<**----------------------** anomalie is registred ***". Step
/// timings read "Time(ms) { CPU = " cpu " ELS = " elapsed " } ".
///
/// The run is made directly on the replay (this platform has no factory transactions). The
/// visualisation timing asks the visualisation data of each edge of a body (and draws the edges
/// when a visualisation output is set). A "DynSolidBoolean" record replayed with the switch
/// "KyrOrxReplay_FastRun" (read once, when debugging is available) is copied before the run and
/// replayed twice more after it: the copy with a fast-run context made from the first run
/// ("FastRun() start with context of first Run" ... "FastRun() end with context of first Run"),
/// then a copy of that copy without context ("Third Run(Without Context) starts " ...
/// "Third Run(Without Context) ended"); each result is checked (CheckOutput) and mapped onto the
/// one before it within the factory resolution, and a failed check or mapping fails the run
/// with its anomaly. A missing context, copy, operator or extension, or a mapping that cannot
/// be made, ends the call at once with 1 (after a null report).
class KyrVqDebugReplay {
 public:
  static constexpr unsigned kModeDump = 0x1;
  static constexpr unsigned kModeCheckInput = 0x2;
  static constexpr unsigned kModeVisuInput = 0x4;
  static constexpr unsigned kModeRun = 0x8000;
  static constexpr unsigned kModeVisuResult = 0x40;
  static constexpr unsigned kModeDumpResult = 0x10;
  static constexpr unsigned kModeCheckOutput = 0x20;
  static constexpr unsigned kModeDumpReference = 0x100;
  static constexpr unsigned kModeValidate = 0x200;
  /// Switches on every step after the run (0x40, 0x10, 0x20, 0x100, 0x200).
  static constexpr unsigned kModeAllAfterRun = 0x80000000u;
  /// The failure status of the run (0x80004005).
  static constexpr long kFailure = static_cast<long>(0x80004005L);

  /// Replays the operator held by the replay extension behind `factory`, with the steps of
  /// `mode`, writing the step lines to `os`. `oResult` receives the status of the run: 0 when
  /// it did not run, the replay's answer to Run, or kFailure when the run threw, failed a
  /// fast-run comparison, or the call ended early. Answers the number of anomalies; 1 when
  /// `factory` is null, gives no replay extension or the replay holds no operator (one anomaly
  /// report says which). Errors of the platform (KyrError) met in a step are reported, counted
  /// and flushed, and the replay goes on with the next step; other exceptions go on to the
  /// caller.
  static int ReplayFull(KyrOrxOutput& os, KyrIOrxStreamFactory* factory, long& oResult,
                        unsigned mode);

  /// The output that receives the anomaly reports and the error reports of the steps: the
  /// standard output of the platform (KyrOrxOutput::GetOut).
  static KyrOrxOutput& AnomalyOutput();

 private:
  /// Reports `error` (may be null) met in the replay call `where` on `out`: "<** " where
  /// " failed due to : ", its source file and line when it has them, then its message text.
  static void DumpError(const char* where, const KyrError* error, KyrOrxOutput& out);
};
