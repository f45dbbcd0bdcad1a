#pragma once

#include <vector>

#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdOccurence.h"
#include "KyrSubdTypes.h"
#include "KyrVqCell.h"
#include "KyrVqduplicateManager.h"

// Private helpers of the duplication of cells into a target body (KyrVqEdge_Duplicate.cpp,
// KyrVqVertex_Duplicate.cpp, KyrVqVertexInFace_Copies.cpp): the engine occurrences that follow a
// cell, and the level that the vertex and the vertex in face must agree on.

/// The level "VIF_FixDuplicationVertex": the forced level when there is one, else the exported
/// constant, read at the first call and kept for the process. From this level a duplicated
/// vertex in face holds a duplicate of its vertex on an occurrence of its own, and the duplicate
/// of a vertex leaves the vertex-in-face occurrences on the source vertex: both duplications
/// read this one value, so that they always agree.
int KyrVqVifFixDuplicationLevel();

/// Test hooks of the kept level.
namespace KyrVqVifFixDuplicationLevelHooks {
/// Forgets the kept level: the next call reads it again.
void Reset();
}  // namespace KyrVqVifFixDuplicationLevelHooks

/// A copy of an occurrence list of a cell (`list`, an engine array of occurrences), so that a walk
/// survives the links it changes. A null entry raises the engine internal error 0x2000d.
template <class List>
std::vector<KyrSubdOccurence*> KyrVqOccurrencesCopy(List& list) {
  std::vector<KyrSubdOccurence*> occurrences;
  for (int i = 0; i < list.GetCount(); ++i) {
    if (!list[i]) KyrSubdBlockThrowInternalError(0x2000d);
    occurrences.push_back(list[i]);
  }
  return occurrences;
}

/// The lying-on pass of a cell that is not copied: its lying-on occurrences among `occurrences`
/// stay on it, and the manager keeps them as linked occurrences, so that their links can be
/// checked once the copies exist.
inline void KyrVqKeepLyingOnOccurrences(const std::vector<KyrSubdOccurence*>& occurrences,
                                        KyrVqduplicateManager* manager) {
  for (KyrSubdOccurence* occurrence : occurrences) {
    KyrSubdBoolean lyingOnClass = KyrSubdBooleanFalse;
    if (occurrence->BelongsToLyingOn(lyingOnClass) == KyrSubdBooleanTrue)
      manager->AddLinkedOccurrence(occurrence, lyingOnClass);
  }
}

/// Hands the hidden occurrences of a copied cell, among its `occurrences`, to its `copy`: a
/// modifiable lying-on occurrence goes to the manager as an occurrence on the copy, another
/// modifiable one is linked to the copy, an unmodifiable one stays. `passOver(occurrence)` is true
/// for an occurrence that is not to be handed over. Answers whether any occurrence was not passed
/// over (without one, the cell's hidden-occurrence flag no longer holds).
template <class PassOver>
bool KyrVqHandOverHiddenOccurrences(const std::vector<KyrSubdOccurence*>& occurrences,
                                    KyrVqduplicateManager* manager, KyrVqCell* copy,
                                    PassOver passOver) {
  bool met = false;
  for (KyrSubdOccurence* occurrence : occurrences) {
    if (passOver(occurrence)) continue;
    met = true;
    if (occurrence->IsModifiable() != KyrSubdBooleanTrue) continue;
    KyrSubdBoolean lyingOnClass = KyrSubdBooleanFalse;
    if (occurrence->BelongsToLyingOn(lyingOnClass) == KyrSubdBooleanTrue) {
      manager->AddOccurrenceOnCell(occurrence, lyingOnClass, copy);
    } else {
      copy->LinkOccurence(occurrence);
    }
  }
  return met;
}
