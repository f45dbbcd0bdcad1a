#pragma once

#include <cstdint>

#include "KyrListTypes.h"

/// The utilities of the live patterns. Its only state is the process-wide debug-tag counter that
/// gives followers, live bodies, agents and navigators a number unique in the process, so that
/// traces and dumps can tell objects apart. The counter is a plain integer without lock: the live
/// layer uses it from one thread at a time.
class KyrGMLivePatternUtilities {
 public:
  KyrGMLivePatternUtilities() = delete;

  /// The counter's current value (0 after the library is loaded); the counter is then
  /// incremented, so successive calls answer 0, 1, 2 ...
  static int32_t GenerateDebugTag();
  /// Sets the counter back to 0: tags given before and after may repeat.
  static void InitDebugTagCounter();
  /// Empties `groups`, then gives the reference groups of the pattern `group`: walking its
  /// sub-groups breadth first (the group itself is not tested), each group without sub-groups
  /// that carries a pattern reference attribute. A null group, or a null group met, raises the
  /// invalid-internal-data error. Answers 0.
  static long GetReferenceGroupes(const KyrCellManifoldGroup* group,
                                  KyrListPtrKyrCellManifoldGroup& groups);
};
