#pragma once

#include "KyrListTypes.h"

class KyrBody;
class KyrSoftwareConfiguration;

/// Utilities of the sheet-metal agents of the cell-manifold manager, about one body under one
/// software configuration (neither owned).
class KyrSheetMetalAgentsUtilities {
 public:
  KyrSheetMetalAgentsUtilities(KyrBody* body, KyrSoftwareConfiguration* configuration)
      : body_(body), configuration_(configuration) {}
  ~KyrSheetMetalAgentsUtilities() {
    body_ = nullptr;
    configuration_ = nullptr;
  }
  KyrSheetMetalAgentsUtilities(const KyrSheetMetalAgentsUtilities&) = delete;
  KyrSheetMetalAgentsUtilities& operator=(const KyrSheetMetalAgentsUtilities&) = delete;

  /// Groups the `leaves` of a sheet-metal part, in order: a leaf joins the group of the first
  /// leaf when at least two distinct `images` around that first leaf (its neighbours through
  /// edges among the images) reach its neighbourhood by propagation through images that are
  /// neither leaves nor neighbours of the first leaf. A leaf with fewer than two neighbouring
  /// images is a group by itself. Appends one new list per group (the caller's) to `groups`.
  /// Answers 0, or 0x80004005 (nothing appended) without body, configuration, live body or
  /// factory, or with a null leaf.
  long SortParentLeavesImagesByGroupAndByType(KyrListPtrKyrCellManifold& leaves,
                                              KyrListPtrKyrCellManifold& images,
                                              KyrListPtrListPOfKyrCellManifold& groups);

 private:
  KyrBody* body_;
  KyrSoftwareConfiguration* configuration_;
};
