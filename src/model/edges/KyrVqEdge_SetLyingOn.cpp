// Declaring a model edge lying on a face or on another edge: the engine objects that keep that
// record between operations (an intersection edge, and confused edges on the other edge).

#include "KyrGeometricTypes.h"
#include "KyrGeometry.h"
#include "KyrCell.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrPCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdEdge.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrVqVertex.h"
#include "KyrSubdInternalError.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqThrowModelError.h"

namespace {
// The four signs of an intersection edge whose sides are not known.
constexpr int kUnknownSign = 4;
// The order of an intersection edge that has none.
constexpr int kUnsetOrder = 5;
// Cutting kinds of a confusion's limit vertex: made free of any container, then at the start or
// the end vertex of the edge it lies on, or inside that edge.
constexpr int kFreeCuttingKind = 9;
constexpr int kAtStartCuttingKind = 1;
constexpr int kAtEndCuttingKind = 2;
constexpr int kInsideCuttingKind = 7;
}  // namespace

void KyrVqEdge::SetLyingOn(KyrCell* cell, KyrGeometry* geometry) {
  if (!cell) KyrOrxnull(__FILE__, __LINE__);
  if (!GetCurve() || !geometry || !geometry->IsATypeOf(KyrGeometricTypes::kPCurve))
    KYR_VQ_THROW_MODEL_ERROR(0x20005);
  auto* curve = static_cast<KyrPCurve*>(geometry);
  KyrVqCell* target = cell ? KyrOrxTopologyImpl::GetImplementVqCell(cell) : nullptr;
  const short dimension = target ? target->GetDimension() : -1;
  const auto computed = static_cast<KyrSubdBoolean>(0);
  if (dimension == 2) {
    CreateIntersectionEdge(static_cast<KyrVqFace*>(target)->GetSubdFace(), curve, computed,
                           kUnsetOrder, kUnknownSign, kUnknownSign, kUnknownSign, kUnknownSign);
    return;
  }
  if (dimension != 1) KYR_VQ_THROW_MODEL_ERROR(KyrTopObjInternalError::kLinkChangeRefused);
  KyrSubdIntersectionEdge* ie = CreateIntersectionEdge(
      nullptr, curve, computed, kUnsetOrder, kUnknownSign, kUnknownSign, kUnknownSign,
      kUnknownSign);
  if (!KyrSubdOccurence::IsLive(ie)) KyrSubdBlockThrowInternalError();
  auto* other = static_cast<KyrVqEdge*>(target);
  KyrSubdArrayMemEdgeP& occurrences = other->GetOccurences();
  bool linked = false;
  for (int i = 0; i < occurrences.GetCount(); ++i) {
    KyrSubdEdge* occurrence = occurrences[i];
    if (!occurrence) KyrSubdBlockThrowInternalError();
    if (!occurrence->ReturnLoop()) continue;
    KyrSubdConfusedEdge* confused = CreateConfusedEdge(occurrence, ie);
    if (!KyrSubdOccurence::IsLive(confused)) KyrSubdBlockThrowInternalError();
    if (linked) continue;
    const int a = confused->GetOriVsClass();
    const int b = ie->GetOriVsClass();
    const int relative = (a == 2 || b == 2) ? 2 : a * b;
    ie->LinkConfusedEdge(confused, static_cast<KyrSubdBoolean>(relative));
    linked = true;
  }
}

KyrSubdConfusedEdge* KyrVqEdge::CreateConfusedEdge(KyrSubdEdge* other, KyrSubdEdge* ie) {
  if (!KyrSubdOccurence::IsLive(other) || !KyrSubdOccurence::IsLive(ie))
    KyrSubdBlockThrowInternalError();
  // The direction is found before the confused edge is made, so that a curve that does not run
  // on this edge leaves nothing behind.
  KyrPCurve* curve = other->RetrievePCurve();
  if (!GetCurve()) KyrSubdBlockThrowInternalError();
  KyrSubdBoolean direction = KyrSubdBooleanTrue;
  CalculateOriVsClass(curve, direction);
  KyrPointOnEdgeCurve* points[2];
  KyrVqVertex* vertices[2];
  GetOrientedPoecsAndVertices(direction, points, vertices);
  if (!points[0] || !points[1] || !vertices[0] || !vertices[1]) KyrSubdBlockThrowInternalError();
  KyrSubdBoundingVertex* ends[2] = {other->GetStart(), other->GetEnd()};
  if (!KyrSubdOccurence::IsLive(ends[0]) || !KyrSubdOccurence::IsLive(ends[1]))
    KyrSubdBlockThrowInternalError();
  KyrPointOnEdgeCurve* endPoints[2] = {ends[0]->RetrievePOEC(), ends[1]->RetrievePOEC()};

  auto* confused = new KyrSubdConfusedEdge();
  if (!KyrSubdOccurence::IsLive(confused)) KyrSubdBlockThrowInternalError();
  confused->SetOriVsClass(direction);
  LinkOccurence(confused);

  // The limits of the confusion: intersection vertices on this edge's ends, held by the other
  // edge's end vertices where they coincide with them, else by the other edge itself.
  KyrSubdIntersectionVertex* limits[2];
  for (int i = 0; i < 2; ++i) {
    limits[i] = KyrSubdIntersectionVertex::Create(points[i], curve, kFreeCuttingKind);
    if (!limits[i]) KyrSubdBlockThrowInternalError();
    vertices[i]->LinkOccurence(limits[i]);
  }
  for (int i = 0; i < 2; ++i) {
    const int coincides = limits[i]->AdoptConfusedPoint(1, endPoints[i]);
    if (coincides == 1) {
      limits[i]->SetContainer(ends[i]);
      limits[i]->SetCuttingKind(i == 0 ? kAtStartCuttingKind : kAtEndCuttingKind);
    } else if (coincides == -1) {
      limits[i]->SetContainer(other);
      limits[i]->SetCuttingKind(kInsideCuttingKind);
    } else {
      KyrSubdBlockThrowInternalError();
    }
  }

  const KyrSubdBoolean ieOrientation = ie->GetOriVsClass();
  const auto relative = static_cast<KyrSubdBoolean>(
      ieOrientation == 2 ? 2 : static_cast<int>(ieOrientation) * static_cast<int>(direction));
  const KyrSubdBoolean material = other->RetrieveOriVsMaterial();
  confused->CreateLimitVertices(curve, limits[0], limits[1], relative);
  for (KyrSubdIntersectionVertex* limit : limits) limit->ReorderConfusionLimits(material, 1);
  confused->LinkConfusedEdge(ie, relative);
  confused->SetContainer(other);
  confused->SetLyingOn(KyrSubdBooleanTrue);
  for (KyrSubdIntersectionVertex* limit : limits) limit->SetLyingOn(KyrSubdBooleanTrue);
  return confused;
}
