#pragma once

#include "KyrListTypes.h"
#include "KyrRawColl.h"

/// The adjacencies of one false-persistent old result face divided into groups decided together,
/// kept while the face waits for a possible regeneration. The three group lists are parallel:
/// group k of each describes the same adjacencies in the same order (adjacent faces, links, and
/// their BooleanFastRunAdjType values in a KyrRawCollint). The record owns the three lists and
/// every inner list.
struct FrozenDivisionOfPropagationTree {
  /// Origin body of the face: 1 or 2 for an operand, 3 for both.
  int body = 0;
  KyrListPtrKyrListPtrKyrVqCell* adjacentFaces = nullptr;
  KyrListPtrKyrListPtrKyrVqCell* links = nullptr;
  /// One KyrRawCollint per group.
  KyrRawCollPV* types = nullptr;

  FrozenDivisionOfPropagationTree() = default;
  FrozenDivisionOfPropagationTree(int originBody, KyrListPtrKyrListPtrKyrVqCell* faces,
                                  KyrListPtrKyrListPtrKyrVqCell* groupLinks,
                                  KyrRawCollPV* groupTypes)
      : body(originBody), adjacentFaces(faces), links(groupLinks), types(groupTypes) {}
  /// Deletes the three lists with their inner lists and clears the pointers.
  ~FrozenDivisionOfPropagationTree();
  FrozenDivisionOfPropagationTree(const FrozenDivisionOfPropagationTree&) = delete;
  FrozenDivisionOfPropagationTree& operator=(const FrozenDivisionOfPropagationTree&) = delete;

  /// The integer list of group `k` (1-based), null out of range.
  KyrRawCollint* TypesOf(int k) const {
    return types && k >= 1 && k <= types->Size() ? static_cast<KyrRawCollint*>((*types)[k])
                                                 : nullptr;
  }
};
