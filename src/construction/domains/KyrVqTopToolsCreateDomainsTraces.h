#pragma once

class KyrTrace;

/// The two trace switches of the create-domains tool, made when the library is loaded through
/// the platform's debug facility (null when debugging is not available), each writing to
/// "STDOUT" through a buffer of 1024 bytes and switched on when the debug integer of its name
/// is at least 1:
///   "KyrVqBuildBody" ("Force New behavior of TopToolsCreateDomains()"): on, the exact run
///   groups with the partition builder whatever the level, and KyrTopBodyTools::BuildBody never
///   takes the older builder;
///   "KyrVqBuildStep" ("NOrx Active Debug of TopToolsCreateDomains()"): read by the grouping
///   builders.
class KyrVqTopToolsCreateDomainsTraces {
 public:
  /// The trace "KyrVqBuildBody"; null when it was not made. Readers test for null.
  static KyrTrace* _BuildBody;
  /// The trace "KyrVqBuildStep"; likewise.
  static KyrTrace* _BuildStep;

  /// Whether the trace "KyrVqBuildBody" exists and is on.
  static bool IsBuildBodyActive();
  /// Whether the trace "KyrVqBuildStep" exists and is on.
  static bool IsBuildStepActive();
};
