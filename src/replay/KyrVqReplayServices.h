#pragma once

struct KyrOrxReplayServices;

/// The table of what the replay extension asks of this library's operators (record writing
/// and reading of the output half, checks, dumps, validation), registered at load under the
/// library name "KyrTopologicalObjects". Each entry works on the operator's topological view
/// and answers a failure for an operator that is not topological. The checks, dumps and the
/// validation of the topological operators are not built yet: those entries raise the
/// "operation not provided" error.
class KyrVqReplayServices {
 public:
  /// The library name the table is registered under, "KyrTopologicalObjects".
  static constexpr const char* kLibrary = "KyrTopologicalObjects";
  /// The table (lives until the process ends).
  static const KyrOrxReplayServices& Table();
};
