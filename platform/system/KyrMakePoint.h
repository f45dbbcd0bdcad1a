#pragma once

/// What the process says of itself in the reports it writes.
class KyrMakePoint {
 public:
  /// The computer and the main program the process runs: the host name, ":" and the file name
  /// of the program (without its folder), made once. A part that cannot be known is empty.
  static const char* GetComputerAndMain();
};
