#include "KyrManifoldAttribute.h"

#include "KyrOrxAttrId.h"

KyrManifoldAttribute::KyrManifoldAttribute(std::string name)
    : KyrOrxStreamAttribute(std::move(name)) {}

KyrManifoldAttribute::~KyrManifoldAttribute() = default;

KyrManifoldAttribute* KyrManifoldAttribute::Clone(KyrCloneManager&) { return nullptr; }

KyrManifoldAttribute* KyrManifoldAttribute::CloneAndMove3D(KyrTransfoManager&) { return nullptr; }

void KyrManifoldAttribute::Move3D(KyrTransfoManager&) {}

long KyrManifoldAttribute::GenerateParameters(KyrTopData*, KyrCellManifoldGroup*,
                                              KyrListPtrKyrManifoldParameter&) {
  return KYR_E_FAIL;
}

bool KyrManifoldAttribute::AreSpecificDatasImagesEqualToParents(KyrCellManifoldGroupCarrier*) {
  return true;
}

long KyrManifoldAttribute::CreateImageAttribute(KyrListPtrKyrCellManifoldGroup&,
                                                KyrCellManifoldGroup*, KyrCellManifoldsManager*,
                                                KyrManifoldAttribute*& result) {
  result = nullptr;
  return 0;
}

KyrManifoldAttribute* KyrManifoldAttribute::CreateImageManifoldAttribute(
    KyrLiveBody*, const KyrListPtrKyrManifoldAttribute&) {
  return nullptr;
}

bool KyrManifoldAttribute::Matches(KyrManifoldAttribute* other) { return other == this; }

void KyrManifoldAttribute::GetLinksOrx(KyrListPtrKyrIOrxObject&, KyrRawCollint*,
                                       KyrListValKyrString*) const {}

KyrPatternManifoldSpecificationAttribute*
KyrManifoldAttribute::GetAsPatternManifoldSpecificationAttribute() {
  return nullptr;
}

const KyrOrxAttrId& KyrManifoldAttribute::GetRootId() {
  return *KyrOrxAttrId::Root("KyrManifoldAttribute");
}
