#pragma once

/// The trace writer of the model's self-check.
class KyrVqSelfCheck {
 public:
  /// Writes `where`, `what` and `action` to the trace output (the standard output stream of the
  /// platform), joined by " : " and followed by a new line. A null text writes "(null)".
  static void Error(const char* where, const char* what, const char* action);
};
