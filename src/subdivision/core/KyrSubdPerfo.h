#pragma once

// Step timing of the engine. Two families: nested step timing (a stack of at most 100 open
// steps; each stop prints the time of the innermost open step) and cumulated timing of
// measures numbered 0 to 99. Every function does nothing, and reads no clock, unless timing
// is on: the process flag "KyrSubdPerfOn" is read once at load, and when it is set the loader
// writes "KyrSUBD PERF ON!!!" and a line end to the platform's error output.
//
// Lines go to the platform trace output KyrOrxOutput::GetOut():
//   step:     "%-30s - %s\n" with the step name and the time formatted "%07.3f   "
//   measure:  "%s. %-30s - %s\n" with an indentation of twice the level in blanks (at most
//             131), the measure name and "%07.3f [%6d]" (seconds, number of stops).
// Times are computed in single precision from whole milliseconds.
//
// Outside the contract, calls are ignored: a stop without an open step, an index outside 0 to
// 99, and the steps nested deeper than 100 (their stops pop nothing and print nothing).
// Names are kept as pointers, not copied: they must outlive their step or measure.

/// Opens a step named `name` at the current time.
void KyrSubdPerfoMeasureStart(const char* name);
/// Prints the time since the start of the innermost open step, then closes it.
void KyrSubdPerfoMeasureStop();
/// Names the measure `index` `name` and sets its accumulated time and stop count to 0.
void KyrSubdPerfoCumulMeasureInit(int index, const char* name);
/// Records the current time as the start of the measure `index`.
void KyrSubdPerfoCumulMeasureStart(int index);
/// Adds the time since the start of the measure `index` to its accumulated time and counts
/// one stop.
void KyrSubdPerfoCumulMeasureStop(int index);
/// Prints the measure `index` at the indentation `level`.
void KyrSubdPerfoCumulMeasureFinish(int level, int index);

/// Whether timing is on.
bool KyrSubdPerfoIsOn();

/// Test support of the step timing.
namespace KyrSubdPerfoHooks {
/// A wall-clock reading: whole seconds and milliseconds (0 to 999).
struct Time {
  long seconds;
  long milliseconds;
};
/// A clock.
using Clock = Time (*)();
/// Forces timing on (1) or off (0), or back to the process flag read at load (-1).
void ForceOn(int on);
/// Replaces the wall clock by `clock` (null: back to the wall clock).
void SetClock(Clock clock);
/// Empties the step stack and clears every measure.
void Reset();
}  // namespace KyrSubdPerfoHooks
