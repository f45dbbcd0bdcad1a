#pragma once

/// The text colour service of the trace output. This platform writes to no terminal that it
/// could colour: every colour answers the empty text, and the last colour asked is kept so that
/// tests can see the calls.
class KyrOrxOutputColor {
 public:
  /// The text that switches the trace output to `color` (`mode` 0: the text colour): empty here.
  static const char* SetTextColor(int color, int mode);
  /// The colour of the last call, -1 before any (test hook).
  static int GetLastColor();
  /// The number of calls (test hook).
  static int GetCallCount();
  /// Forgets the calls (test hook).
  static void Reset();
};
