#include "KyrGeneralHolePrimitive.h"

#include <memory>

#include "KyrNotYetBuilt.h"

KYR_DEFINE_POOL(KyrGeneralHolePrimitive, kyrorxPoolTEMP, 4)

KyrGeneralHolePrimitive::KyrGeneralHolePrimitive(KyrSoftwareConfiguration* configuration,
                                                 KyrLiveBody* liveBody,
                                                 KyrOrxExtrPrimFaceListAssociation& association)
    : KyrGeneralExtrusionPrimitive(configuration, liveBody, association) {}

KyrGeneralHolePrimitive::~KyrGeneralHolePrimitive() = default;

KyrGeneralHolePrimitive* KyrGeneralHolePrimitive::GetNextGeneralHolePrimitive(
    KyrListPtrKyrGMLiveExtrusionPrimitive& candidates, KyrSoftwareConfiguration* configuration,
    KyrLiveBody* liveBody, KyrOrxExtrPrimFaceListAssociation& association) {
  for (int i = 1; i <= candidates.Size(); ++i) {
    if (!candidates[i]) continue;
    std::unique_ptr<KyrGeneralHolePrimitive> primitive(new KyrGeneralHolePrimitive(configuration, liveBody, association));
    if (primitive->CheckAndAdd(candidates[i])) {
      candidates[i] = nullptr;
      PopulateGeneralPrimitive(primitive.get(), candidates);
      return primitive.release();
    }
  }
  return nullptr;
}

bool KyrGeneralHolePrimitive::ValidateAndFix(bool) {
  if (primitives_.Size() == 1) return ValidateSingleExtrusionGeneralHole();
  KYR_NOT_YET_BUILT("KyrGeneralHolePrimitive::ValidateAndFix");
}

void KyrGeneralHolePrimitive::CreateCMGroup(KyrCellManifoldGroupOperator& groupOperator) {
  if (CreateHoleCMGroupForStandardHoles(groupOperator)) return;
  KYR_NOT_YET_BUILT("KyrGeneralHolePrimitive::CreateCMGroup (the general hole)");
}

bool KyrGeneralHolePrimitive::IsPrimitiveConnected(KyrGMLiveExtrusionPrimitive*, ExtremityType&,
                                                   ExtremityType&) {
  KYR_NOT_YET_BUILT("KyrGeneralHolePrimitive::IsPrimitiveConnected");
}

bool KyrGeneralHolePrimitive::IsFacePartOfGeneralHole(const KyrListPtrKyrFace& faces,
                                                      KyrGMLiveExtrusionPrimitive*) {
  if (faces.Size() == 0) return false;
  KYR_NOT_YET_BUILT("KyrGeneralHolePrimitive::IsFacePartOfGeneralHole");
}

bool KyrGeneralHolePrimitive::ValidateSingleExtrusionGeneralHole() {
  KYR_NOT_YET_BUILT("KyrGeneralHolePrimitive::ValidateSingleExtrusionGeneralHole");
}

bool KyrGeneralHolePrimitive::ValidateStandardHoleClog(KyrGMLiveExtrusionPrimitive*) {
  KYR_NOT_YET_BUILT("KyrGeneralHolePrimitive::ValidateStandardHoleClog");
}

bool KyrGeneralHolePrimitive::CheckForPadInClog(KyrGMLiveExtrusionPrimitive*) {
  KYR_NOT_YET_BUILT("KyrGeneralHolePrimitive::CheckForPadInClog");
}

long KyrGeneralHolePrimitive::UpdateSupportAndExitFacesForSingleExtrusionHoles(
    KyrBody*, KyrGMLiveExtrusionPrimitive*, bool) {
  KYR_NOT_YET_BUILT("KyrGeneralHolePrimitive::UpdateSupportAndExitFacesForSingleExtrusionHoles");
}

bool KyrGeneralHolePrimitive::CreateHoleCMGroupForStandardHoles(
    KyrCellManifoldGroupOperator& groupOperator) {
  return CreateHoleCMGroupForStandardHolesWithOneExtrusion(groupOperator) ||
         CreateHoleCMGroupForStandardHolesWithTwoExtrusions(groupOperator);
}

bool KyrGeneralHolePrimitive::CreateHoleCMGroupForStandardHolesWithOneExtrusion(
    KyrCellManifoldGroupOperator&) {
  if (primitives_.Size() != 1) return false;
  KYR_NOT_YET_BUILT("KyrGeneralHolePrimitive::CreateHoleCMGroupForStandardHolesWithOneExtrusion");
}

bool KyrGeneralHolePrimitive::CreateHoleCMGroupForStandardHolesWithTwoExtrusions(
    KyrCellManifoldGroupOperator&) {
  if (primitives_.Size() != 2) return false;
  KYR_NOT_YET_BUILT("KyrGeneralHolePrimitive::CreateHoleCMGroupForStandardHolesWithTwoExtrusions");
}

bool KyrGeneralHolePrimitive::CreateHoleCMGroupImpl(
    KyrCellManifoldGroupOperator&, const KyrMathVector&, KyrListPtrKyrPrototypeExtrusion&,
    const KyrListPtrKyrCellManifold&, const KyrListPtrKyrCellManifold&,
    const KyrListPtrKyrCellManifold&, const KyrListPtrKyrCellManifold&,
    const KyrListPtrKyrCellManifold&, int) {
  KYR_NOT_YET_BUILT("KyrGeneralHolePrimitive::CreateHoleCMGroupImpl");
}
