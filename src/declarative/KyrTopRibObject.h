#pragma once

class KyrCell;
class KyrFace;
class KyrTrace;

/// The rib objects of feature manifolds: their trace and check options and their debug traces,
/// made when the library is loaded.
class KyrTopRibObject {
 public:
  /// The debug integers "KyrTopRibTrace" and "KyrTopRibCheck" (0 without debugging).
  static unsigned int _TraceOption;
  static unsigned int _CheckOption;

  /// Number of debug traces of the rib objects (24).
  static constexpr int kTraceCount = 24;
  /// The debug trace named `name` ("KyrTRib", "KyrTRibVerbose", ... "KyrVertexChamfer",
  /// "KyrTRibSibling"): made at load through the platform's debug facility with output "STDERR",
  /// never switched on at load; null when debugging is not available or for another name.
  static KyrTrace* GetTrace(const char* name);
  /// The name of the trace at `index` (0 <= index < kTraceCount); null out of range.
  static const char* TraceName(int index);
  /// `cell` as a face; null, after a null report, when it is not a face.
  static KyrFace* ConvertToFace(KyrCell* cell);
};
