#pragma once

class KyrTrace;

/// The model's two debug traces, made when the library is loaded through the platform's debug
/// facility (null when debugging is not available):
///   "KyrVqCutting" ("Appropriate Mngt and Ctrl of cutting links (Freeze & CheckUp)") on when
///   the debug integer "KyrVqCutting" is at least 1;
///   "CtrlPoseSur" ("Control Life Cycle of Lying On Links (unexpected lost)") on when the debug
///   integer "KyrVqCtrlPoseSur" is at least 1.
/// Both write to "STDOUT" through a buffer of 1024 bytes. The same initialiser registers the
/// model's exit clean-up (KyrOrxTopoVqMODEL::VqMODELDebugAtExit) with the memory-accounting
/// service's exit list, and with the library's own unload, so that it runs exactly once.
class KyrVqDebugTraces {
 public:
  /// The trace "KyrVqCutting"; null when it was not made or was deleted. Readers test for null.
  static KyrTrace* _Cutting;
  /// The trace "CtrlPoseSur"; likewise.
  static KyrTrace* _CtrlPoseSur;

  /// Makes the trace `name` (`comment`) through the debug facility, writing to "STDOUT" through a
  /// buffer of 1024 bytes, and switches it on when `on`; null when debugging is not available.
  static KyrTrace* Make(const char* name, const char* comment, bool on);

  /// Deletes the traces that exist and clears their pointers (part of the exit clean-up).
  static void DeleteTraces();
};
