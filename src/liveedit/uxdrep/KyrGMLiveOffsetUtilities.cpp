/*
 * Picks out the skins among the sons of an offset group, by asking each son for its manifold
 * attribute and keeping those that answer as an offset attribute. The two lookups hold no state
 * and turn a null group, a missing attribute or one of another kind into null, so callers need a
 * single test.
 */
#include "KyrGMLiveOffsetUtilities.h"

#include "KyrError.h"
#include "KyrOffsetManifoldAttribute.h"
#include "KyrOffsetReferenceManifoldAttribute.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "live/KyrManifoldGroups.h"

void KyrGMLiveOffsetUtilities::GetAllSkins(KyrCellManifoldGroup* offset,
                                           KyrListPtrKyrCellManifoldGroup& skins,
                                           KyrListValShort& numbers) {
  if (!offset) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  KyrListPtrKyrCellManifoldGroup sons;
  offset->GetSons(sons);
  for (KyrCellManifoldGroup* son : sons) {
    KyrOffsetManifoldAttribute* skin = GetSkinAttribute(son);
    if (!skin) continue;
    // Neither list is emptied first, so numbers[i] belongs to skins[i] only if both come in with
    // equal lengths.
    skins.Append(son);
    numbers.Append(static_cast<short>(skin->GetSkinNumber()));
  }
}

KyrOffsetManifoldAttribute* KyrGMLiveOffsetUtilities::GetSkinAttribute(
    KyrCellManifoldGroup* group) {
  KyrManifoldAttribute* attribute = group ? group->GetManifoldAttribute() : nullptr;
  return attribute ? attribute->GetAsOffsetManifoldAttribute() : nullptr;
}

KyrOffsetReferenceManifoldAttribute* KyrGMLiveOffsetUtilities::GetRefAttribute(
    KyrCellManifoldGroup* group) {
  KyrManifoldAttribute* attribute = group ? group->GetManifoldAttribute() : nullptr;
  return attribute ? attribute->GetAsOffsetReferenceManifoldAttribute() : nullptr;
}
