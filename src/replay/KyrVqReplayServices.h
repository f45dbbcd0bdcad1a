#pragma once

struct KyrOrxReplayServices;

/// The table of what the replay extension asks of this library's operators (record writing
/// and reading of the output half, checks, dumps, validation), registered at load under the
/// library name "KyrTopologicalObjects". Each entry hands the request to the explicit check
/// operator, to the edge-to-canonic operator (or its extension), else to the operator's
/// topological view; an operator of none of these kinds gets a failure (nothing for a dump).
class KyrVqReplayServices {
 public:
  /// The library name the table is registered under, "KyrTopologicalObjects".
  static constexpr const char* kLibrary = "KyrTopologicalObjects";
  /// The table (lives until the process ends).
  static const KyrOrxReplayServices& Table();
};
