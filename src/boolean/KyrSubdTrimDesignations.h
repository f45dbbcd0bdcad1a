#pragma once

#include "KyrListTypes.h"

class KyrBody;
class KyrCell;
class KyrSubdArrayOccurenceP;
class KyrTopologicalOperator;

/// One designation of a trim: cells whose images designate their volumes directly, and pairs of
/// cells (`firsts[i]`, `seconds[i]`, `nbPairs` of each) designating the volumes of those images
/// of the first cell that meet images of the second. The pairs come in consecutive groups of
/// `groups[0..nbGroups-1]` pairs; no group sizes (null or `nbGroups` 0) make them one group.
struct KyrSubdTrimDesignation {
  KyrCell** cells = nullptr;
  int nbCells = 0;
  KyrCell** firsts = nullptr;
  KyrCell** seconds = nullptr;
  int nbPairs = 0;
  const int* groups = nullptr;
  int nbGroups = 0;
  /// Whether the designation names no cell and no pair.
  bool IsEmpty() const { return nbCells <= 0 && nbPairs <= 0; }
};

/// Appends, each once, the volumes of the cut body `cut` that `designation` designates, following each
/// cell through the journal of `op`'s topological data to its last images. A cell without last
/// image, or an image whose engine face has not exactly one live volume on its sides, raises the
/// engine internal error 0x2000d, and so do group sizes that do not add up to the pairs; a group
/// of pairs that designates nothing raises KyrTopOpInError "TopObInBoolUnresolvedSpec_ERR_4502"
/// ("KyrTopologicalObjects").
void KyrSubdTrimFindSpecifiedVolumes(KyrTopologicalOperator* op, KyrBody* cut,
                                     const KyrSubdTrimDesignation& designation,
                                     KyrSubdArrayOccurenceP& volumes);

/// Sets the selection marks of the volumes of the cut body `cut` in a session of `op`: the keep
/// designation first, when not empty (the volumes it designates are kept; every other undecided
/// volume of `c1` or `c2`, the first two lists of the cut, goes when a designated volume lies in
/// its list, else stays), then the remove designation, when not empty (the designated volumes
/// not removed yet have their marks toggled). `c3` is not read. Errors as
/// KyrSubdTrimFindSpecifiedVolumes; a volume of `c1` or `c2` without live engine volume raises
/// 0x2000d.
void KyrSubdTrimApplySpecifications(KyrTopologicalOperator* op, KyrBody* cut,
                                    KyrListPtrKyrCell& c1, KyrListPtrKyrCell& c2,
                                    KyrListPtrKyrCell& c3, const KyrSubdTrimDesignation& remove,
                                    const KyrSubdTrimDesignation& keep);
