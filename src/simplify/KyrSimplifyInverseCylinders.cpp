// Faces on two inverse cylinders: a ring of faces on two cylinders, whose second band is laid
// again on the first cylinder before the merge. Only the recognition of the surfaces is built:
// a group whose faces do not all lie on cylinders is no such ring and is left as it is.

#include "KyrCell.h"
#include "KyrCellTagHashTable.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrRawColl.h"
#include "KyrSimplifyDomainOperator.h"
#include "KyrSurface.h"
#include "KyrVqFace.h"

namespace {
constexpr unsigned kCylinderType = 0x6051005;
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
  KYR_NOT_YET_BUILT("KyrSimplifyDomainOperator::TreatInverseClosedSurfaces (ring on two cylinders)");
}
