#pragma once

#include "KyrError.h"
#include "KyrListTypes.h"
#include "KyrOrxnull.h"
#include "KyrPrototypeExtrusion.h"
#include "KyrtfoCreateInvalidInternalDataError.h"

class KyrCellManifoldGroup;

// The new prototypes of an extrusion feature whose group is being made: they are the maker's
// until the feature's attribute takes them, and every way out before that deletes them.
namespace KyrNewPrototypes {

/// Deletes the prototypes, from the last to the first, and empties the list.
inline void Drop(KyrListPtrKyrPrototypeExtrusion& prototypes) {
  for (int i = prototypes.Size(); i >= 1; --i) delete prototypes[i];
  prototypes.RemoveAll();
}

/// Runs `steps`; when they throw, the prototypes are deleted and the error goes on.
template <class Steps>
void DropOnThrow(KyrListPtrKyrPrototypeExtrusion& prototypes, Steps steps) {
  try {
    steps();
  } catch (...) {
    Drop(prototypes);
    throw;
  }
}

/// The group that `run` makes (run(group) answers the group operator's status and the group).
/// Without one the prototypes are deleted: a thrown error goes on; a failed status is a null
/// report naming `file` and `line` and answers null; no group raises the invalid-internal-data
/// error with `file` and `line`.
template <class Run>
KyrCellManifoldGroup* MakeGroup(KyrListPtrKyrPrototypeExtrusion& prototypes, Run run,
                                const char* file, int line) {
  KyrCellManifoldGroup* group = nullptr;
  long status = 0;
  DropOnThrow(prototypes, [&] { status = run(group); });
  if (status != 0) {
    Drop(prototypes);
    KyrOrxnull(file, line);
    return nullptr;
  }
  if (!group) {
    Drop(prototypes);
    KYR_THROW(KyrtfoCreateInvalidInternalDataError(file, line));
  }
  return group;
}

}  // namespace KyrNewPrototypes
