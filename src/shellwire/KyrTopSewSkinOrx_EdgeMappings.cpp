// The edge mappings of the sewing: each skin edge that the caller imposed onto an edge or a face
// of the trimming body becomes engine data before the sewing, and the mapped skin engine edges
// are handed to the sewing.

#include <cmath>
#include <exception>
#include <utility>

#include "KyrCell.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMapX.h"
#include "KyrMathPoint.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrProjectionPtCrv.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdCoupling.h"
#include "KyrSubdEdge.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSurfaceSurface.h"
#include "KyrTopData.h"
#include "KyrTopOpInError.h"
#include "KyrTopSewSkinOrx.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqVertex.h"

namespace {

constexpr unsigned int kFaceType = 0x8012005;

double Distance(const double a[3], const double b[3]) {
  const double dx = a[0] - b[0], dy = a[1] - b[1], dz = a[2] - b[2];
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

}  // namespace

// An end maps onto a vertex of the target when it lies within the tolerance of that vertex and
// nearer to it than to the other vertex, and nearer than the other end is: the two ends never
// map onto one vertex.
void KyrTopSewSkinOrx::MatchMappedEnds(const double ps[3], const double pe[3], const double qa[3],
                                       const double qb[3], double tolerance, int& startOn,
                                       int& endOn) {
  const double sa = Distance(ps, qa), sb = Distance(ps, qb);
  const double ea = Distance(pe, qa), eb = Distance(pe, qb);
  startOn = 0;
  endOn = 0;
  if (sa < tolerance && sa < sb && sa < ea)
    startOn = 1;
  else if (sb < tolerance && sb < sa && sb < eb)
    startOn = 2;
  if (ea < tolerance && ea < sa && ea < eb)
    endOn = 1;
  else if (eb < tolerance && eb < sb && eb < ea)
    endOn = 2;
}

// The skin edge mapped onto the model edge `target`: each end of the skin edge stands for the
// target vertex it lies on, or else for its foot on the target's curve; an intersection edge
// between those two points on the target's curve in its first face carries the skin edge's
// projection data through the map of the skin edge's parameters onto the target's, and the face
// relimits it. The pieces that stay mark the face as cut.
void KyrTopSewSkinOrx::MapEdgeOntoEdge(KyrSubdEdge* skinEdge, KyrCell* target, double tolerance,
                                       KyrSoftwareConfiguration* configuration) {
  KyrGeoFactory* factory = GetFactory();
  KyrSubdBoundingEdge* bounding = skinEdge->CastToBoundingEdge();
  KyrSubdBoundingVertex* skinStart = skinEdge->GetStart();
  KyrSubdBoundingVertex* skinEnd = skinEdge->GetEnd();
  if (!factory || !bounding || !KyrSubdOccurence::IsLive(skinStart) ||
      !KyrSubdOccurence::IsLive(skinEnd))
    KyrSubdBlockThrowInternalError();
  KyrPointOnEdgeCurve* ps = skinStart->RetrievePOEC();
  KyrPointOnEdgeCurve* pe = skinEnd->RetrievePOEC();
  if (!ps || !pe) KyrSubdBlockThrowInternalError();
  const KyrSubdBoolean skinSense = skinEdge->GetOriVsClass();
  if (skinSense == KyrSubdBooleanFalse)
    std::swap(ps, pe);
  else if (skinSense != KyrSubdBooleanTrue)
    KyrSubdBlockThrowInternalError();
  KyrEdgeCurve* skinCurve = skinEdge->RetrieveEdgeCurve(nullptr);
  if (!skinCurve) KyrSubdBlockThrowInternalError();
  const double skinLimits[2] = {ps->GetParam().GetParam(), pe->GetParam().GetParam()};

  KyrVqEdge* targetEdge = KyrOrxTopologyImpl::GetImplementVqEdge(target);
  if (!targetEdge) KyrSubdBlockThrowInternalError();
  KyrVqVertex* targetVertices[2] = {nullptr, nullptr};
  targetEdge->GetVerticesImpl(&targetVertices[0], &targetVertices[1]);
  KyrPointOnEdgeCurve* q[2] = {nullptr, nullptr};
  targetEdge->GetVerticesPointsOnEdgeCurve(&q[0], &q[1]);
  auto* targetCurve = dynamic_cast<KyrEdgeCurve*>(targetEdge->GetGeometry());
  if (!targetVertices[0] || !targetVertices[1] || !q[0] || !q[1] || !targetCurve)
    KyrSubdBlockThrowInternalError();

  // The first face the target bounds in the trimming body, and the target's curve on it.
  KyrListPtrKyrCell faces;
  targetEdge->SensitiveGetBoundedCellsOnSide(2, Itf(trimming_), faces);
  KyrVqFace* face =
      faces.Size() > 0 && faces[1] ? KyrOrxTopologyImpl::GetImplementVqFace(faces[1]) : nullptr;
  KyrSubdBoundingFace* occurrence = face ? face->GetSubdFace() : nullptr;
  if (!KyrSubdOccurence::IsLive(occurrence)) KyrSubdBlockThrowInternalError();
  KyrPCurve* pcurve = targetEdge->GetGeometryOnFace(static_cast<KyrFace*>(face->GetInterface()), 2);
  if (!pcurve) KyrSubdBlockThrowInternalError();

  // The target points of the skin edge's two ends: a vertex of the target, or a foot.
  const KyrMathPoint skinPoints[2] = {ps->GetMathPoint(), pe->GetMathPoint()};
  const KyrMathPoint targetPoints[2] = {q[0]->GetMathPoint(), q[1]->GetMathPoint()};
  double coordinates[4][3];
  skinPoints[0].GetCoord(coordinates[0][0], coordinates[0][1], coordinates[0][2]);
  skinPoints[1].GetCoord(coordinates[1][0], coordinates[1][1], coordinates[1][2]);
  targetPoints[0].GetCoord(coordinates[2][0], coordinates[2][1], coordinates[2][2]);
  targetPoints[1].GetCoord(coordinates[3][0], coordinates[3][1], coordinates[3][2]);
  int on[2] = {0, 0};
  MatchMappedEnds(coordinates[0], coordinates[1], coordinates[2], coordinates[3], tolerance, on[0],
                  on[1]);
  KyrPointOnEdgeCurve* images[2] = {nullptr, nullptr};
  for (int end = 0; end < 2; ++end)
    images[end] =
        on[end] ? q[on[end] - 1]
                : ProjectOntoTargetCurve(factory, configuration, skinPoints[end], targetCurve);

  // The intersection edge runs along the target's curve; against it the mapping is reversed.
  KyrPointOnEdgeCurve* first = images[0];
  KyrPointOnEdgeCurve* second = images[1];
  const double targetLimits[2] = {first->GetParam().GetParam(), second->GetParam().GetParam()};
  short orientation = 1;
  if (targetLimits[1] < targetLimits[0]) {
    std::swap(first, second);
    orientation = -1;
  }
  KyrSubdIntersectionEdge* made =
      KyrSubdCoupling::CreateIntersectionEdge(pcurve, targetCurve, first, second);
  if (!KyrSubdOccurence::IsLive(made)) KyrSubdBlockThrowInternalError();
  // The skin edge's start goes to its own image and its end to its own.
  KyrMapX mapping;
  if (!KyrMapX::FromPairs(skinLimits[0], targetLimits[0], skinLimits[1], targetLimits[1], mapping))
    KyrSubdBlockThrowInternalError();
  mapping.SetCurves(skinCurve, targetCurve);
  if (!KyrSubdOccurence::IsLive(bounding->CreateProjectionDataViaMapping(
          made, pcurve, targetCurve, first, second, &mapping, nullptr, orientation)))
    KyrSubdBlockThrowInternalError();

  KyrSubdOccurence* raw = made;
  KyrSubdArrayOccurenceP pieces(5);
  occurrence->Relimit(&raw, &pieces);
  bool kept = false;
  for (int k = 0; k < pieces.GetCount();) {
    KyrSubdOccurence* piece = pieces[k];
    if (!KyrSubdOccurence::IsLive(piece)) KyrSubdBlockThrowInternalError();
    if (piece->ValidateTouchDown(bounding, tolerance,
                                 static_cast<KyrSubdBoolean>(disableGeometricProjection_),
                                 KyrSubdBooleanFalse) == 2) {
      piece->Destroy(nullptr);
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(piece);
      pieces.RemoveByIndex(k);
      continue;
    }
    kept = true;
    ++k;
  }
  // As after a touch-down: the face has cuttings whose ends its vertices' coupling will meet.
  if (kept) {
    occurrence->SetHasCuttings(KyrSubdBooleanTrue);
    occurrence->SetCouplingState(KyrSubdBooleanTrue);
  }
}

// The foot of `point` on `curve` nearest to it, as a new point of the factory on that edge
// curve; the feet it beats leave the factory. No foot is the internal error.
KyrPointOnEdgeCurve* KyrTopSewSkinOrx::ProjectOntoTargetCurve(
    KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration, const KyrMathPoint& point,
    KyrEdgeCurve* curve) {
  KyrProjectionPtCrv* projection =
      KyrCreateProjection(factory, configuration, point, curve, nullptr, nullptr, 0);
  KyrPointOnEdgeCurve* nearest = nullptr;
  try {
    projection->Run();
    double best = 0.0;
    projection->Beginning();
    while (projection->Next()) {
      const double distance = projection->GetDistance();
      if (nearest && distance >= best) continue;
      KyrPointOnEdgeCurve* foot =
          factory->CreatePointOnEdgeCurve(curve, projection->GetParam(), curve);
      if (!foot) continue;
      if (nearest) factory->Remove(nearest);
      nearest = foot;
      best = distance;
    }
  } catch (...) {
    projection->Remove();
    if (nearest) factory->Remove(nearest);
    throw;
  }
  projection->Remove();
  if (!nearest) KyrSubdBlockThrowInternalError();
  return nearest;
}

KyrSubdArrayEdgeP* KyrTopSewSkinOrx::ApplyEdgeMappings() {
  auto* session = new KyrSubdSession(KyrSubdBooleanTrue, 1);
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  KyrSubdArrayEdgeP* mapped = nullptr;
  try {
    const int count = mappedEdges_.Size();
    if (count == 0 || count != mappingTargets_.Size()) {
      session->SubdCleaner(nullptr);
      delete session;
      return nullptr;
    }
    mapped = new KyrSubdArrayEdgeP(count);
    if (!GetFactory()) KyrSubdBlockThrowInternalError();
    KyrTopData data(GetTopData());
    if (!data.GetSoftwareConfiguration()) KyrSubdBlockThrowInternalError();
    if (!trimming_ || !surfacic_) KyrSubdBlockThrowInternalError();
    const double tolerance = tolerance_ < 0.0 ? KyrSubdGetLayDownTolerance() : tolerance_;
    if (parameters) parameters->_TouchDownThreshold = tolerance;
    for (int i = 1; i <= count; ++i) {
      KyrEdge* edge = mappedEdges_[i];
      KyrVqEdge* modelEdge = edge ? KyrOrxTopologyImpl::GetImplementVqEdge(edge) : nullptr;
      if (!modelEdge || modelEdge->GetSubdEdgesCount() != 1) KyrSubdBlockThrowInternalError();
      KyrSubdEdge* skinEdge = modelEdge->GetSubdEdges()[0];
      if (!KyrSubdOccurence::IsLive(skinEdge)) KyrSubdBlockThrowInternalError();
      KyrCell* target = mappingTargets_[i];
      if (target && target->IsImplementationOfType(kFaceType)) {
        // The skin edge is laid down on the face it is mapped onto.
        KyrVqFace* face = KyrOrxTopologyImpl::GetImplementVqFace(target);
        KyrSubdBoundingFace* occurrence = face ? face->GetSubdFace() : nullptr;
        KyrSubdBoundingEdge* bounding = skinEdge->CastToBoundingEdge();
        if (!KyrSubdOccurence::IsLive(occurrence) || !bounding) KyrSubdBlockThrowInternalError();
        KyrSubdArrayOccurenceP laid(4);
        KyrError* answered = occurrence->TouchDownEdge(
            bounding, nullptr, tolerance, static_cast<KyrSubdBoolean>(disableGeometricProjection_),
            &laid, -1, nullptr);
        // Only a smart projection answers its failure (an operation error); it is thrown here.
        if (answered) {
          auto* operation = dynamic_cast<KyrTopOpInError*>(answered);
          if (!operation) KyrSubdBlockThrowInternalError();
          KyrTopOpInError raised(*operation);
          delete answered;
          KYR_THROW(raised);
        }
      } else {
        MapEdgeOntoEdge(skinEdge, target, tolerance, data.GetSoftwareConfiguration());
      }
      mapped->Add(skinEdge);
    }
    session->SubdCleaner(nullptr);
    delete session;
  } catch (KyrError& error) {
    session->SubdCleaner(&error);
    delete session;
    delete mapped;
    throw;
  }
  return mapped;
}
