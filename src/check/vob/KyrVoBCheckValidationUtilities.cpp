#include "KyrVoBCheckValidationUtilities.h"

#include "KyrFace.h"
#include "KyrIntersectionCheckUtilities.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrSubdArrayVqCellP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdEdge.h"
#include "KyrSubdFace.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdOccurence.h"
#include "KyrVqCell.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqDomain.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"

namespace {

bool IsTrue(KyrSubdBoolean value) { return value == KyrSubdBooleanTrue; }

bool IsUnit(int value) { return value == 1 || value == -1; }

void Trace(const char* word) { KyrOrxOutput::GetOut() << word << "\n"; }

// The public face of a face occurrence: the public object of its model cell, null when none.
KyrFace* FaceOf(KyrSubdOccurence* occurrence) {
  KyrVqCell* cell = occurrence->GetClass();
  return cell ? dynamic_cast<KyrFace*>(cell->GetInterface()) : nullptr;
}

// Whether `element` meets the old face `face`: 1 when it does, 2 otherwise.
int SplitByIntersection(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                        KyrSubdOccurence* element, KyrFace* face) {
  return KyrIntersectionCheckUtilities::CheckSplitByIntersection(factory, configuration, element,
                                                                 face);
}

// The model face of the loop that holds the edge curve `curve`.
KyrVqCell* ModelFaceOf(KyrSubdOccurence* curve) {
  auto* edge = dynamic_cast<KyrSubdEdge*>(curve);
  KyrVqLoop* loop = edge ? edge->ReturnLoop() : nullptr;
  KyrSubdBoundingFace* face = loop ? loop->RetrieveFace() : nullptr;
  return face ? face->GetClass() : nullptr;
}

KyrVqWire* WireOf(KyrSubdOccurence* curve) {
  auto* edge = dynamic_cast<KyrSubdEdge*>(curve);
  return edge ? edge->ReturnWire() : nullptr;
}

// The side of the material of the one volume that the bounding face `face` bounds, as a sign
// against its surface's normal (the face's orientation against the material, times its
// geometry orientation); 0 when the face bounds no volume or one on each side (a face between
// two volumes, or of an open skin, has no single material side).
int MaterialSideVsSurface(KyrSubdOccurence* face) {
  auto* bounding = dynamic_cast<KyrSubdBoundingFace*>(face);
  if (!bounding) return 0;
  KyrVqShell* left = bounding->GetLeftShell();
  KyrVqShell* right = bounding->GetRightShell();
  KyrVqShell* shell = left ? left : right;
  if (!shell || (left && right) || !shell->GetFederator()) return 0;
  const KyrSubdBoolean material = bounding->RetrieveOriVsMaterial();
  auto* model = dynamic_cast<KyrVqFace*>(bounding->GetClass());
  if (!IsUnit(material) || !model) return 0;
  const int geometry = model->GetGeometryOrientation();
  if (geometry != 1 && geometry != -1) return 0;
  return material * geometry;
}

// Whether the two faces that the confused face `element` joins bound their volumes from one
// side of the common region: the volumes then overlap there. Faces whose volumes lie on either
// side of the region only touch.
bool MaterialsOnOneSide(KyrSubdOccurence* element) {
  auto* face = dynamic_cast<KyrSubdFace*>(element);
  KyrSubdOccurence* twin = face ? face->RetrieveTwinOccurence() : nullptr;
  if (!KyrSubdOccurence::IsLive(twin)) return false;
  const int sideA = MaterialSideVsSurface(face->HasContainer());
  const int sideB = MaterialSideVsSurface(twin->HasContainer());
  if (sideA == 0 || sideB == 0) return false;
  // The confused faces' orientations against their supports: their product is 1 when the two
  // supports' normals agree on the region.
  const KyrSubdBoolean supports = face->GetOriVsConfusedFace();
  if (!IsUnit(supports)) return false;
  return sideA * sideB * supports == 1;
}

}  // namespace

KyrSubdBoolean KyrVoBCheckValidationUtilities::CheckOldCollision(
    KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration, KyrSubdOccurence* element,
    KyrSubdOccurence* first, KyrSubdOccurence* second, KyrOrxHashTableWithAssoc* table) {
  if (!factory || !configuration || !element || !first || !second || !table)
    KyrSubdBlockThrowInternalError(0x2000d);
  KyrFace* firstFace = FaceOf(first);
  KyrFace* secondFace = FaceOf(second);
  if (!firstFace || !secondFace) return KyrSubdBooleanUnset;
  auto* firstOld = static_cast<KyrFace*>(table->LocateAssoc(firstFace));
  auto* secondOld = static_cast<KyrFace*>(table->LocateAssoc(secondFace));
  // A face associated with itself appeared in the operation: it has no old face to compare with.
  if (firstOld == firstFace || secondOld == secondFace) return KyrSubdBooleanUnset;
  if (!firstOld && !secondOld) return KyrSubdBooleanUnset;
  Trace("CheckOldCollision");
  if (firstOld && secondOld) {
    if (SplitByIntersection(factory, configuration, element, firstOld) != 1)
      return KyrSubdBooleanUnset;
    return SplitByIntersection(factory, configuration, element, secondOld) == 1
               ? KyrSubdBooleanTrue
               : KyrSubdBooleanUnset;
  }
  return SplitByIntersection(factory, configuration, element, firstOld ? firstOld : secondOld) == 1
             ? KyrSubdBooleanTrue
             : KyrSubdBooleanUnset;
}

KyrSubdBoolean KyrVoBCheckValidationUtilities::CheckConfusedFaceOnCommonEdge(
    KyrSubdOccurence* confusedFace, KyrSubdArrayVqCellP* common) {
  if (!confusedFace || !common) KyrSubdBlockThrowInternalError();
  KyrSubdBoolean answer = KyrSubdBooleanUnset;
  KyrVqLocatedDomains* domains = confusedFace->GetDomains();
  KyrVqDomain* found = domains ? domains->FirstLoopFound() : nullptr;
  KyrVqLoop* loop = found ? found->CastToLoop() : nullptr;
  KyrVqLoop* confused = loop ? loop->GetConfusedLoop() : nullptr;
  if (!confused) return answer;
  // The first edge of the confused loop, its pending definition expanded first.
  KyrSubdBoundingEdge* first = confused->GetFirstEdge();
  if (!first) return answer;
  for (KyrSubdBoundingEdge* edge = first; edge;) {
    // The successor: the direct next edge, or past the gaps of the chain.
    KyrSubdBoundingEdge* next = edge->GetNextInEdgeDomain();
    KyrSubdConfusionLimitEdge* limitEdge = edge->CastToCLE();
    KyrSubdIntersectionEdge* limit = limitEdge ? limitEdge->GetLimit() : nullptr;
    if (!KyrSubdOccurence::IsLive(limit)) KyrSubdBlockThrowInternalError(0x2000c);
    KyrSubdEdge* confusedEdge = limit->GetConfusedEdge();
    KyrSubdOccurence* container = confusedEdge ? confusedEdge->HasContainer() : nullptr;
    KyrVqCell* cell = container ? container->GetClass() : nullptr;
    if (cell) {
      for (int i = 0; i < common->GetCount(); ++i) {
        KyrVqCell* candidate = (*common)[i];
        if (!candidate) KyrSubdBlockThrowInternalError(0x2000d);
        if (candidate == cell) {
          Trace("ConfusedFaceOnCommonEdge");
          answer = KyrSubdBooleanTrue;
          break;
        }
      }
    }
    edge = next;
    if (edge == first) break;
  }
  return answer;
}

KyrSubdBoolean KyrVoBCheckValidationUtilities::ValidateCollision(KyrSubdOccurence* element,
                                                                 KyrSubdOccurence* first,
                                                                 KyrSubdOccurence* second,
                                                                 const unsigned int* word) {
  if (!element || !first || !second || !word) KyrSubdBlockThrowInternalError();
  const unsigned int bits = *word;
  KyrSubdBoolean answer = KyrSubdBooleanUnset;

  if (IsTrue(element->IsIE())) {
    KyrSubdIntersectionEdge* edge = element->CastToIntersectionEdge();
    if (!edge) KyrSubdBlockThrowInternalError();
    if ((bits & 0x40u) && edge->GetIntersectionCrossing() != 1) {
      answer = KyrSubdBooleanTrue;
      Trace("NotCrossingIEFound");
    }
    if (!(bits & 0x10u)) return answer;
    KyrSubdIntersectionEdge* partner = edge->GetInter();
    if (!partner) KyrSubdBlockThrowInternalError();
    if (edge->HasContainer() && partner->HasContainer()) return answer;
    Trace("OneConfusedIEFound");
    return KyrSubdBooleanTrue;
  }

  if (IsTrue(element->IsIV())) {
    KyrSubdIntersectionVertex* vertex = element->CastToIntersectionVertex();
    KyrSubdVertex* link = vertex ? vertex->GetInterLink() : nullptr;
    if (!vertex || !link) KyrSubdBlockThrowInternalError();
    if (!(bits & 0x20u)) return KyrSubdBooleanUnset;
    KyrSubdOccurence* ca = vertex->HasContainer();
    KyrSubdOccurence* cb = link->HasContainer();
    if (!ca || !cb) return KyrSubdBooleanTrue;
    const bool curveA = IsTrue(ca->IsEC());
    const bool curveB = IsTrue(cb->IsEC());
    if (curveA && curveB) {
      if (WireOf(ca) && WireOf(cb)) return KyrSubdBooleanFalse;
      KyrVqCell* faceA = ModelFaceOf(ca);
      KyrVqCell* faceB = ModelFaceOf(cb);
      if (!faceA || !faceB) return KyrSubdBooleanTrue;
      if (faceA->GetTag() != faceB->GetTag()) return KyrSubdBooleanTrue;
      if (IsTrue(first->IsEC()) && IsTrue(second->IsEC()) &&
          ((vertex->GetFlagWordA() >> 18) & 7u) == 1u)
        return KyrSubdBooleanFalse;
      return (bits & 0x1000u) ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
    }
    if (curveA && IsTrue(cb->IsFace()))
      return WireOf(ca) ? KyrSubdBooleanFalse : KyrSubdBooleanTrue;
    if (IsTrue(ca->IsFace()) && curveB)
      return WireOf(cb) ? KyrSubdBooleanFalse : KyrSubdBooleanTrue;
    Trace("IVCollisionFound");
    return KyrSubdBooleanTrue;
  }

  const bool confusedFace = IsTrue(element->IsCF());
  if (confusedFace || IsTrue(element->IsCE())) {
    Trace(confusedFace ? "ConfusedFaceFound" : "ConfusedEdgeFound");
    if (!(bits & 0x10u)) return KyrSubdBooleanUnset;
    // A confusion is a contact when the two volumes lie on either side of it; with both on one
    // side the volumes overlap there, a collision that no crossing edge may show (two boxes
    // overlapping along one axis meet only in confusions).
    if (confusedFace && MaterialsOnOneSide(element)) {
      Trace("OverlappingConfusionFound");
      return KyrSubdBooleanFalse;
    }
    return KyrSubdBooleanTrue;
  }
  return KyrSubdBooleanUnset;
}
