#include "KyrGeneralPadPocketPrimitive.h"

#include <memory>

#include "KyrNotYetBuilt.h"

KYR_DEFINE_POOL(KyrGeneralPadPocketPrimitive, kyrorxPoolTEMP, 4)

KyrGeneralPadPocketPrimitive::KyrGeneralPadPocketPrimitive(
    KyrSoftwareConfiguration* configuration, KyrLiveBody* liveBody,
    KyrOrxExtrPrimFaceListAssociation& association)
    : KyrGeneralExtrusionPrimitive(configuration, liveBody, association) {}

KyrGeneralPadPocketPrimitive::~KyrGeneralPadPocketPrimitive() = default;

KyrGeneralPadPocketPrimitive* KyrGeneralPadPocketPrimitive::GetNextGeneralPadPocketPrimitive(
    KyrListPtrKyrGMLiveExtrusionPrimitive& candidates, KyrSoftwareConfiguration* configuration,
    KyrLiveBody* liveBody, KyrOrxExtrPrimFaceListAssociation& association) {
  for (int i = 1; i <= candidates.Size(); ++i) {
    if (!candidates[i]) continue;
    std::unique_ptr<KyrGeneralPadPocketPrimitive> primitive(new KyrGeneralPadPocketPrimitive(configuration, liveBody, association));
    if (primitive->CheckAndAdd(candidates[i])) {
      candidates[i] = nullptr;
      PopulateGeneralPrimitive(primitive.get(), candidates);
      return primitive.release();
    }
  }
  return nullptr;
}

bool KyrGeneralPadPocketPrimitive::ValidateAndFix(bool) {
  // Only a single extrusion is examined; a longer chain is a pad or pocket as it stands.
  if (primitives_.Size() == 1) return ValidateSingleExtrusionGeneralHole();
  return true;
}

void KyrGeneralPadPocketPrimitive::CreateCMGroup(KyrCellManifoldGroupOperator& groupOperator) {
  if (CreateCMGroupForPadPocketWithOneExtrusion(groupOperator)) return;
  KYR_NOT_YET_BUILT("KyrGeneralPadPocketPrimitive::CreateCMGroup (any chain)");
}

bool KyrGeneralPadPocketPrimitive::IsPrimitiveConnected(KyrGMLiveExtrusionPrimitive*,
                                                        ExtremityType&, ExtremityType&) {
  KYR_NOT_YET_BUILT("KyrGeneralPadPocketPrimitive::IsPrimitiveConnected");
}

bool KyrGeneralPadPocketPrimitive::ArePrimitivesConnected(KyrGMLiveExtrusionPrimitive*,
                                                          ExtremityType,
                                                          KyrGMLiveExtrusionPrimitive*,
                                                          ExtremityType, const KyrTolerance&) {
  KYR_NOT_YET_BUILT("KyrGeneralPadPocketPrimitive::ArePrimitivesConnected");
}

bool KyrGeneralPadPocketPrimitive::ValidateSingleExtrusionGeneralHole() {
  KYR_NOT_YET_BUILT("KyrGeneralPadPocketPrimitive::ValidateSingleExtrusionGeneralHole");
}

bool KyrGeneralPadPocketPrimitive::ArePadPocketInSameSide(const KyrListPtrKyrFace&,
                                                          KyrGMLiveExtrusionPrimitive*,
                                                          KyrGMLiveExtrusionPrimitive*) {
  KYR_NOT_YET_BUILT("KyrGeneralPadPocketPrimitive::ArePadPocketInSameSide");
}

bool KyrGeneralPadPocketPrimitive::CreateCMGroupForPadPocketWithOneExtrusion(
    KyrCellManifoldGroupOperator&) {
  if (primitives_.Size() != 1) return false;
  KYR_NOT_YET_BUILT("KyrGeneralPadPocketPrimitive::CreateCMGroupForPadPocketWithOneExtrusion");
}

bool KyrGeneralPadPocketPrimitive::CreateCMGroupImpl(
    KyrCellManifoldGroupOperator&, const KyrMathVector&, KyrListPtrKyrPrototypeExtrusion&,
    const KyrListPtrKyrCellManifold&, const KyrListPtrKyrCellManifold&,
    const KyrListPtrKyrCellManifold&, const KyrListPtrKyrCellManifold&,
    const KyrListPtrKyrCellManifold&, const KyrListPtrKyrCellManifold&, int, int, bool, bool,
    double) {
  KYR_NOT_YET_BUILT("KyrGeneralPadPocketPrimitive::CreateCMGroupImpl");
}
