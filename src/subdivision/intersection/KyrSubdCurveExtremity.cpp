/*
 * Follows two curves from a pair of extremities for as long as they stay confused, and marks the
 * place where they part with twin intersection vertices. The propagation object supplies the ends
 * of the confusion, and a point test then decides whether each end has really left its starting
 * vertex. That test can be replaced through a hook shared by all extremities. Temporary geometric
 * operators are removed on normal and failing paths alike.
 */
#include "KyrSubdCurveExtremity.h"

#include "KyrConfusionPropagationCrvCrv.h"
#include "KyrConfusionPtOnCrvPtOnCrv.h"
#include "KyrCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdVertex.h"
#include "KyrVqCell.h"

KyrSubdCurveExtremity::~KyrSubdCurveExtremity() {
  vertex_ = nullptr;
  edge_ = nullptr;
}

namespace {

// Whether `a` and `b` are confused on `curve` within `tolerance`; the test is released.
bool PointsConfused(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                    KyrPointOnEdgeCurve* a, KyrPointOnEdgeCurve* b, KyrCurve* curve,
                    double tolerance) {
  // The operator has to be removed explicitly, so an error from GetConfusion is caught, the
  // operator removed and the error passed on.
  KyrConfusionPtOnCrvPtOnCrv* test =
      KyrCreateConfusion(factory, configuration, a, b, curve, tolerance, 0);
  if (!test) KyrSubdBlockThrowInternalError();
  bool confused = false;
  try {
    confused = test->GetConfusion();
  } catch (...) {
    test->Remove();
    throw;
  }
  test->Remove();
  return confused;
}

// While this is null, the geometric test of PointsConfused is used. A test that is set stays in
// force for every extremity until it is replaced or set back to null.
KyrSubdCurveExtremity::PointConfusionTest gPointConfusionTest = nullptr;

}  // namespace

void KyrSubdCurveExtremity::SetPointConfusionTest(PointConfusionTest test) {
  gPointConfusionTest = test;
}

// The two curves are walked from the extremities' vertices towards their points. Where the
// confusion goes on past both vertices and its ends are not both confused with the vertices'
// points, the place where the curves part gets a pair of twin intersection vertices; when one
// end stays confused with its vertex, the pair stands for `cell`.
int32_t KyrSubdCurveExtremity::PropagateConfusion(KyrSubdCurveExtremity* other, KyrVqCell* cell,
                                                  KyrSubdIntersectionVertex*& vertex,
                                                  KyrPointOnEdgeCurve*& otherEnd,
                                                  KyrPointOnEdgeCurve*& thisEnd,
                                                  KyrMathSetOfPointsND* mapping) {
  // Cleared before any check, so the caller never sees a stale vertex. The two end points are
  // written only when a confusion is found; otherwise they keep the caller's values.
  vertex = nullptr;
  if (!other || !cell) KyrSubdBlockThrowInternalError();
  KyrGeoFactory* factory = GetFactory();
  KyrSoftwareConfiguration* configuration = KyrSubdSession::SafeGetConfig();
  if (!factory || !configuration || !edge_ || !vertex_ || !other->edge_)
    KyrSubdBlockThrowInternalError();
  // One resolution serves both the propagation and the default point test, so the two judge
  // confusion on the same scale.
  const double tolerance = GetFactoryResolution();

  KyrCurve* mineCurve = edge_->RetrieveCurve();
  KyrCurve* itsCurve = other->edge_->RetrieveCurve();
  if (!KyrSubdOccurence::IsLive(other->vertex_)) KyrSubdBlockThrowInternalError();
  KyrPointOnEdgeCurve* mineStart = vertex_->RetrievePOEC();
  KyrPointOnEdgeCurve* itsStart = other->vertex_->RetrievePOEC();
  if (!mineStart || !itsStart || !point_ || !other->point_ || !mineCurve || !itsCurve)
    KyrSubdBlockThrowInternalError();
  KyrEdgeCurve* mineEdgeCurve = edge_->RetrieveEdgeCurve(nullptr);
  KyrEdgeCurve* itsEdgeCurve = other->edge_->RetrieveEdgeCurve(nullptr);

  KyrConfusionPropagationCrvCrv* propagation =
      KyrCreateConfusionPropagation(factory, configuration, mineStart, point_, mineCurve, itsStart,
                                    other->point_, itsCurve, tolerance);
  if (!propagation) KyrSubdBlockThrowInternalError();
  // The answer becomes 1 only when twin vertices are made; no confusion, or a confusion that ends
  // at its start, leaves -1.
  int32_t result = -1;
  try {
    propagation->FillParamMapping(mapping);
    propagation->Run();
    if (propagation->GetConfusion()) {
      otherEnd = propagation->GetConfusionProjectionEndOnCurve(itsEdgeCurve);
      thisEnd = propagation->GetConfusionProjectionEndOnCurve(mineEdgeCurve);
      // An end that is the very starting point means the confusion did not go past that vertex, so
      // both ends must differ from their starts. This compares pointers; distinct points that lie
      // together are sorted out by the test below.
      if (otherEnd != itsStart && thisEnd != mineStart) {
        KyrPointOnEdgeCurve* mineEnd = propagation->GetConfusionEndOnCurve(mineEdgeCurve);
        KyrPointOnEdgeCurve* itsEnd = propagation->GetConfusionEndOnCurve(itsEdgeCurve);
        if (!mineEnd || !itsEnd) KyrSubdBlockThrowInternalError();
        const auto stays = [&](KyrPointOnEdgeCurve* start, KyrPointOnEdgeCurve* end,
                               KyrCurve* curve) {
          if (gPointConfusionTest) return gPointConfusionTest(start, end, curve);
          return PointsConfused(factory, configuration, start, end, curve, tolerance);
        };
        const bool mineStays = stays(mineStart, mineEnd, mineCurve);
        const bool itsStays = stays(itsStart, itsEnd, itsCurve);
        // If both ends stay confused with their starts, the curves part at the existing vertices
        // and nothing is made. If one or both have moved away, a new pair is needed.
        if (!mineStays || !itsStays) {
          result = 1;
          vertex = KyrSubdVertex::CreateTwinIntersectionVertices(mineEnd, itsEnd, mineCurve,
                                                                 itsCurve, 9, 9);
          // The creation returns only the vertex of this curve; its twin on the other curve is
          // reached through the link between them.
          KyrSubdVertex* twinLink = vertex ? vertex->GetInterLink() : nullptr;
          KyrSubdIntersectionVertex* twin =
              twinLink ? twinLink->CastToIntersectionVertex() : nullptr;
          if (!KyrSubdOccurence::IsLive(twin)) KyrSubdBlockThrowInternalError();
          // Each twin takes the point and direction of the extremity on its own curve, so the two
          // calls must not be crossed.
          vertex->SetExtremityKind(point_, direction_);
          twin->SetExtremityKind(other->point_, other->direction_);
          // Exactly one end has stayed at its vertex, so the new pair stands for the given cell
          // and its own cell is merged into that one. When both ends have moved, the pair keeps
          // its own cell. The identity check avoids merging a cell with itself.
          if (mineStays != itsStays) {
            KyrVqCell* made = vertex->GetClass();
            if (!made) KyrSubdBlockThrowInternalError();
            if (made != cell) cell->Merge(made, nullptr);
          }
        }
      }
    }
  } catch (...) {
    RemoveConfusionPropagation(propagation);
    throw;
  }
  RemoveConfusionPropagation(propagation);
  return result;
}
