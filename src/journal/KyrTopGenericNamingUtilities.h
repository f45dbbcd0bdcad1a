#pragma once

#include "KyrListPtrOf.h"
#include "KyrListTypes.h"

/// The utilities of generic naming. The class holds here the store of non-manifold
/// re-ordering results, empty at load and destroyed at unload.
class KyrTopGenericNamingUtilities {
 public:
  /// The stored re-ordering results, each a list of cells (edge, reference face, reordered
  /// faces).
  static KyrListPtrListPOfKyrCell _ReoderingResult;
};
