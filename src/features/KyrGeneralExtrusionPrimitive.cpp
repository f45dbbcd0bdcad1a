#include "KyrGeneralExtrusionPrimitive.h"

#include "KyrBody.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxnull.h"
#include "live/KyrLiveBody.h"

KYR_DEFINE_POOL(KyrGeneralExtrusionPrimitive, kyrorxPoolTEMP, 4)

// The extrusion primitive (its extruded faces and direction) and the face-list association are
// classes of the recognition road that are not written yet: the steps that read them stop at
// their members.

KyrGeneralExtrusionPrimitive::KyrGeneralExtrusionPrimitive(
    KyrSoftwareConfiguration* configuration, KyrLiveBody* liveBody,
    KyrOrxExtrPrimFaceListAssociation& association)
    : liveBody_(liveBody),
      association_(association),
      configuration_(configuration),
      factory_(liveBody && liveBody->GetBody() ? liveBody->GetBody()->GetFactory() : nullptr) {}

KyrGeneralExtrusionPrimitive::~KyrGeneralExtrusionPrimitive() = default;

void KyrGeneralExtrusionPrimitive::AppendToChain(KyrGMLiveExtrusionPrimitive* primitive,
                                                 ExtremityType top) {
  primitives_.Append(primitive);
  topExtremities_.Append(top);
}

void KyrGeneralExtrusionPrimitive::InsertAtTopOfChain(KyrGMLiveExtrusionPrimitive* primitive,
                                                      ExtremityType top) {
  primitives_.InsertAt(1, primitive);
  topExtremities_.InsertAt(1, top);
}

bool KyrGeneralExtrusionPrimitive::CheckAndAdd(KyrGMLiveExtrusionPrimitive*) {
  KYR_NOT_YET_BUILT("KyrGeneralExtrusionPrimitive::CheckAndAdd");
}

void KyrGeneralExtrusionPrimitive::PopulateGeneralPrimitive(
    KyrGeneralExtrusionPrimitive* primitive, KyrListPtrKyrGMLiveExtrusionPrimitive& candidates) {
  if (!primitive) return;
  for (int i = 1; i <= candidates.Size(); ++i)
    if (candidates[i]) KYR_NOT_YET_BUILT("KyrGeneralExtrusionPrimitive::PopulateGeneralPrimitive");
}

bool KyrGeneralExtrusionPrimitive::IsPrimitiveConnected(KyrGMLiveExtrusionPrimitive*,
                                                        ExtremityType&, ExtremityType&) {
  KYR_NOT_YET_BUILT("KyrGeneralExtrusionPrimitive::IsPrimitiveConnected");
}

bool KyrGeneralExtrusionPrimitive::ArePrimitivesConnected(KyrGMLiveExtrusionPrimitive*,
                                                          ExtremityType,
                                                          KyrGMLiveExtrusionPrimitive*,
                                                          ExtremityType, const KyrTolerance&) {
  KYR_NOT_YET_BUILT("KyrGeneralExtrusionPrimitive::ArePrimitivesConnected");
}

bool KyrGeneralExtrusionPrimitive::IsFacePartOfGeneralHole(const KyrListPtrKyrFace& faces,
                                                           KyrGMLiveExtrusionPrimitive*) {
  if (faces.Size() == 0) return false;
  KYR_NOT_YET_BUILT("KyrGeneralExtrusionPrimitive::IsFacePartOfGeneralHole");
}

bool KyrGeneralExtrusionPrimitive::DoFaceListsShareEdgesMakingAGeneralHole(
    const KyrListPtrKyrFace&, const KyrListPtrKyrFace&, KyrGMLiveExtrusionPrimitive*) {
  KYR_NOT_YET_BUILT("KyrGeneralExtrusionPrimitive::DoFaceListsShareEdgesMakingAGeneralHole");
}

bool KyrGeneralExtrusionPrimitive::AreValidTransitionFaces(const KyrListPtrKyrFace& tested,
                                                           const KyrListPtrKyrFace&) {
  if (tested.Size() == 0) return true;
  KYR_NOT_YET_BUILT("KyrGeneralExtrusionPrimitive::AreValidTransitionFaces");
}

bool KyrGeneralExtrusionPrimitive::ArePrimitivesConcentric(KyrGMLiveExtrusionPrimitive*,
                                                           KyrGMLiveExtrusionPrimitive*) {
  KYR_NOT_YET_BUILT("KyrGeneralExtrusionPrimitive::ArePrimitivesConcentric");
}

void KyrGeneralExtrusionPrimitive::GetFacesBasedOnExtremityType(KyrGMLiveExtrusionPrimitive*,
                                                                ExtremityType,
                                                                KyrListPtrKyrFace& faces) {
  faces.RemoveAll();
  KYR_NOT_YET_BUILT("KyrGeneralExtrusionPrimitive::GetFacesBasedOnExtremityType");
}

void KyrGeneralExtrusionPrimitive::FlipPrimitiveOrientation(KyrGMLiveExtrusionPrimitive*) {
  KYR_NOT_YET_BUILT("KyrGeneralExtrusionPrimitive::FlipPrimitiveOrientation");
}

void KyrGeneralExtrusionPrimitive::MoveExitDecoToClogIfConcave(KyrGMLiveExtrusionPrimitive*) {
  KYR_NOT_YET_BUILT("KyrGeneralExtrusionPrimitive::MoveExitDecoToClogIfConcave");
}

void KyrGeneralExtrusionPrimitive::ReverseTheOrderOfPrimitives() {
  if (primitives_.Size() != topExtremities_.Size()) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  KyrListPtrKyrGMLiveExtrusionPrimitive primitives;
  KyrRawCollint tops;
  for (int i = primitives_.Size(); i >= 1; --i) {
    primitives.Append(primitives_[i]);
    tops.Append(KyrOppositeExtremity(static_cast<ExtremityType>(topExtremities_[i])));
  }
  primitives_ = primitives;
  topExtremities_ = tops;
}

bool KyrGeneralExtrusionPrimitive::ReverseTheOrderOfPrimitivesAndValidate(bool repair) {
  if (!repair) return false;
  ReverseTheOrderOfPrimitives();
  return ValidateAndFix(false);
}

KyrGeneralExtrusionPrimitive::ExtremityType
KyrGeneralExtrusionPrimitive::GetExtremityTypeAtTopOfGeneralHole() const {
  if (topExtremities_.Size() == 0) {
    KyrOrxnull(__FILE__, __LINE__);
    return kSupportExtremity;
  }
  return static_cast<ExtremityType>(topExtremities_[1]);
}

KyrGeneralExtrusionPrimitive::ExtremityType
KyrGeneralExtrusionPrimitive::GetExtremityTypeAtBottomOfGeneralHole() const {
  if (topExtremities_.Size() == 0) {
    KyrOrxnull(__FILE__, __LINE__);
    return kExitExtremity;
  }
  return KyrOppositeExtremity(static_cast<ExtremityType>(topExtremities_[topExtremities_.Size()]));
}
