#pragma once

#include <functional>

/// The application performance tracker: times nested steps of live operations and writes one
/// report line per finished step (and per noticeable gap between steps) with its elapsed and
/// processor times. Process-wide state, guarded by no lock: one thread of work at a time. It does
/// nothing unless it is active.
///
/// Levels: -1 when no step is open; the outermost step is level 0; steps deeper than the depth
/// only move the level. The report goes to "PerfTracker_Transaction_<n>.txt" in the face-editing
/// temporary debug folder (n counts the finished outermost steps from 1), or to the trace output
/// in console mode. Errors: the invalid-internal-data error when the report file cannot be made.

/// Opens the step `name` (may be null) at the next level.
void KyrAPTStart(const char* name);
/// Closes the step of the current level, marked "OK" when `ok`, else "KO".
void KyrAPTEnd(unsigned char ok);
/// Writes "MSG : " `text` (resp. "ENV : " `text`) when active, making the report when needed.
void KyrAPTMsg(const char* text);
void KyrAPTEnv(const char* text);
unsigned char KyrAPTGetActivation();
void KyrAPTSetActivation(unsigned char on);
unsigned char KyrAPTGetConsole();
void KyrAPTSetConsole(unsigned char on);
int KyrAPTGetDepth();
void KyrAPTSetDepth(int depth);
int KyrAPTGetLevel();
/// When multi-run tracking is switched on ("KyrGMAPT_Activation_MultiRun"): activates the
/// tracker, reads the number of runs, starts "MultiRunStart" when it is positive, answers 1;
/// otherwise 0.
unsigned char CheckMultirun();
/// The processor milliseconds of a reading.
void GetCPUTime(unsigned& milliseconds);

/// The entry points of the model interfaces, offered to other libraries; they forward to the
/// tracker.
void KyrPGMAPTStart(const char* name);
void KyrPGMAPTEnd(unsigned char ok);
int KyrPGMAPTGetLevel();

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
  /// whatever "KyrGMAPT_Activation" gave and, with a run count above 0, the step
  /// "MultiRunStart" is started.
  static int _MultiRun;

  /// The current level (-1 when no step is open).
  static int CurrentLevel();
  /// The name of the step open at `level` (0 for the outermost); null when none.
  static const char* MeasureAt(int level);
  /// The number of the report of the next outermost step.
  static int TransactionNumber();
  /// The run counter of multi-run tracking.
  static int RunCounter();

  /// Test hooks: the source of readings (processor and elapsed milliseconds since the timer was
  /// reset); null restores the clocks. Reset brings the whole state back to that of a load with
  /// the tracker inactive (level -1, transaction 1, no tables, no report).
  using ReadingSource = std::function<void(unsigned& processor, unsigned& elapsed)>;
  static void SetReadingSource(ReadingSource source);
  static void Reset();
};
