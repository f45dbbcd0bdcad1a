// Faces on two inverse cylinders: a ring of faces on two cylinders, whose second band is laid
// again on the first cylinder before the merge. The first steps of the recognition are built: a
// group that is not made of as many faces on each of two cylinders, completed to two and two
// for a group of 2 and joined by an edge of the first face on the second cylinder, is no such
// ring and is left as it is.

#include <vector>

#include "KyrCell.h"
#include "KyrCellTagHashTable.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrRawColl.h"
#include "KyrSimplifyDomainOperator.h"
#include "KyrSimplifyMergeCells.h"
#include "KyrSurface.h"
#include "KyrVqFace.h"

namespace {
constexpr unsigned kCylinderType = 0x6051005;

KyrSurface* SupportOf(KyrCell* face) {
  KyrVqFace* impl = face ? KyrOrxTopologyImpl::GetImplementVqFace(face) : nullptr;
  return impl ? impl->GetSurface() : nullptr;
}
}  // namespace

void KyrSimplifyDomainOperator::TreatInverseClosedSurfaces(int index, KyrRawCollPV* groups,
                                                           KyrCellTagHashTable* vanishing) {
  auto* group = groups && index >= 1 && index <= groups->Size()
                    ? static_cast<KyrCellTagHashTable*>((*groups)[index])
                    : nullptr;
  if (!group || !vanishing || !body || !domain || !GetFactory()) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  if (group->Size() != 2 && group->Size() != 4) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  // Recognition, step 1: every face on a surface whose canonical form is a cylinder.
  for (int i = 0; i < group->Size(); ++i) {
    KyrVqFace* face = KyrOrxTopologyImpl::GetImplementVqFace(group->Get(i));
    KyrSurface* surface = face ? face->GetSurface() : nullptr;
    KyrSurface* canonical = surface ? surface->GetCanonicalSurface() : nullptr;
    if (!canonical || !canonical->IsATypeOf(kCylinderType)) return;
  }
  // The two cylinders, with as many faces of the group on each.
  KyrSurface* first = SupportOf(group->Get(0));
  KyrSurface* second = nullptr;
  std::vector<KyrCell*> onFirst;
  std::vector<KyrCell*> onSecond;
  for (int i = 0; i < group->Size(); ++i) {
    KyrCell* face = group->Get(i);
    KyrSurface* surface = SupportOf(face);
    if (surface == first) {
      onFirst.push_back(face);
    } else {
      if (second && surface != second) return;
      second = surface;
      onSecond.push_back(face);
    }
  }
  if (!second || onFirst.size() != onSecond.size()) return;
  // Step 2: a group of 2 is completed by the first other group of 2 with one face on each.
  if (group->Size() == 2) {
    KyrCellTagHashTable* completing = nullptr;
    for (int j = 1; j <= groups->Size() && !completing; ++j) {
      auto* other = static_cast<KyrCellTagHashTable*>((*groups)[j]);
      if (j == index || !other || other->Size() != 2) continue;
      KyrSurface* a = SupportOf(other->Get(0));
      KyrSurface* b = SupportOf(other->Get(1));
      if ((a == first && b == second) || (a == second && b == first)) completing = other;
    }
    if (!completing) return;
    for (int i = 0; i < 2; ++i) {
      KyrCell* face = completing->Get(i);
      (SupportOf(face) == first ? onFirst : onSecond).push_back(face);
    }
    if (onFirst.size() != 2 || onSecond.size() != 2) return;
  }
  // Step 3: the first edge of the first face on the second cylinder that also bounds a face of
  // the ring on the first one.
  bool joined = false;
  for (const auto& [edge, side] : KyrSimplifyMergeCells::BoundaryCells(onSecond[0])) {
    (void)side;
    for (const auto& bounded : KyrSimplifyMergeCells::BoundedCells(edge, body, 2))
      joined = joined || bounded.cell == onFirst[0] || bounded.cell == onFirst[1];
    if (joined) break;
  }
  if (!joined) return;
  KYR_NOT_YET_BUILT(
      "KyrSimplifyDomainOperator::TreatInverseClosedSurfaces (ring on two cylinders)");
}
