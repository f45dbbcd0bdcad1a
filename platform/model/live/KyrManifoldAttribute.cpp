/*
 * Gives the feature attributes their neutral defaults, so a feature class overrides only the
 * operations for which it has data. Copies, casts and navigators answer null, while the
 * comparisons rest on object identity. The defaults do not all report absence alike: some return a
 * failure code, others succeed with an empty result.
 */
#include "KyrManifoldAttribute.h"

#include "KyrOrxAttrId.h"

KyrManifoldAttribute::KyrManifoldAttribute(std::string name)
    : KyrOrxStreamAttribute(std::move(name)) {}

KyrManifoldAttribute::~KyrManifoldAttribute() = default;

KyrManifoldAttribute* KyrManifoldAttribute::Clone(KyrCloneManager&) { return nullptr; }

KyrManifoldAttribute* KyrManifoldAttribute::CloneAndMove3D(KyrTransfoManager&) { return nullptr; }

void KyrManifoldAttribute::Move3D(KyrTransfoManager&) {}

// Fails without touching the list, so parameters appended earlier by other features stay in place.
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
  // Success with a null result means there is no image, so a caller must test the pointer as well
  // as the return code. Clearing it also keeps a stale pointer from passing for a new attribute.
  result = nullptr;
  return 0;
}

KyrManifoldAttribute* KyrManifoldAttribute::CreateImageManifoldAttribute(
    KyrLiveBody*, const KyrListPtrKyrManifoldAttribute&) {
  return nullptr;
}

// Two separate attributes holding equal data do not match here; a feature that compares values has
// to override this.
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

KyrExtrusionManifoldAttribute* KyrManifoldAttribute::GetAsExtrusionManifoldAttribute() {
  return nullptr;
}

KyrPadPocketManifoldAttribute* KyrManifoldAttribute::GetAsPadPocketManifoldAttribute() {
  return nullptr;
}

KyrHoleManifoldAttribute* KyrManifoldAttribute::GetAsHoleManifoldAttribute() { return nullptr; }

KyrSlotManifoldAttribute* KyrManifoldAttribute::GetAsSlotManifoldAttribute() { return nullptr; }

bool KyrManifoldAttribute::IsEquivalentTo(const KyrManifoldAttribute& other, KyrGeoFactory*) {
  return &other == this;
}

bool KyrManifoldAttribute::HaveSameType(KyrManifoldAttribute& other) {
  // Compares the identifiers by address, not by content: two attributes agree only when both calls
  // return the same identifier object.
  return &other.GetOrxAttrId() == &GetOrxAttrId();
}

void KyrManifoldAttribute::GetColor(int& red, int& green, int& blue) { red = green = blue = 0; }

KyrCellManifoldGroupNavigator* KyrManifoldAttribute::CreateGroupNavigator(KyrLiveBody*, KyrTopData*,
                                                                          KyrCellManifoldGroup*) {
  return nullptr;
}

long KyrManifoldAttribute::CheckConsistency(KyrLiveBody*, KyrCellManifoldGroup*, KyrOrxOutput&) {
  return 0;
}
