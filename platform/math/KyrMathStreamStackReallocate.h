#pragma once

#include <cstddef>

class KyrOrxOutput;

/// A one-time trace of the growth of a stream buffer: armed, it writes at the next growth of any
/// writing stream buffer (KyrMathStreamImpl: the write that needs more bytes than the buffer
/// holds room for) the call stack of that write, then it disarms itself. A caller that gives a
/// buffer room for exactly n bytes and arms the trace thus learns which writer wrote byte n + 1.
///
/// Output: the platform's standard output (KyrOrxOutput::GetOut()), or the stream given to
/// SetOutput. One line "Stream buffer growth from <room> to <needed> bytes, call stack:"
/// followed by one line per frame, innermost first, each "  " then the frame as the C library
/// names it (module, function with its C++ name restored when it can be, offset, address); the
/// frames of the trace itself are left out. Where no call stack can be taken (no <execinfo.h>,
/// or an empty backtrace) the single line "Stream buffer growth from <room> to <needed> bytes
/// (no call stack available)." is written instead. Function names are those the dynamic symbol
/// table gives: functions of an executable not linked for export show as addresses.
///
/// The arming is process-wide and safe across threads: exactly one growth consumes it.
class KyrMathStreamStackReallocate {
 public:
  KyrMathStreamStackReallocate() = delete;

  /// Arms the trace for the next growth of a stream buffer (arming it again before that growth
  /// changes nothing).
  static void ActivateStackReallocateDumpForOneTime();
  /// Disarms the trace; answers whether it was still armed (no growth consumed it). A caller
  /// whose writing may end without any growth disarms it, so that the trace does not fire later
  /// at a growth that has nothing to do with its writing.
  static bool DeactivateStackReallocateDump();
  /// Whether the trace is armed.
  static bool IsStackReallocateDumpActive();
  /// Told by a stream buffer that holds room for `room` bytes and is about to grow to hold
  /// `needed` bytes: when the trace is armed, disarms it and writes the trace. Never throws.
  static void ReportReallocation(std::size_t room, std::size_t needed);
  /// Test hook: the trace goes to `output` (not owned; null for the standard output again).
  static void SetOutput(KyrOrxOutput* output);
};
