// Whether an intersection vertex and another vertex stand at one place: by geometry within the
// factory's resolution, within the gaps of their model cells, on the curves of two edges, by
// their topology (which may leave the decision to geometry), and by shared confusion zones,
// shared incident cuttings and orientations.

#include <algorithm>

#include "KyrCurve.h"
#include "KyrEdgeCurve.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrGeoTools.h"
#include "KyrMathPoint.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrPointOnSurface.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

namespace {

// The parameters are read only while some subdivision session is open. Outside one, or with no
// parameters set, the answer is false, so callers take their ordinary path.
bool InHealing() {
  KyrSubdParameters* parameters =
      KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
  return parameters && parameters->_OperationType == KyrSubdOperationHealing;
}

KyrSubdBoolean Answer(bool value) { return value ? KyrSubdBooleanTrue : KyrSubdBooleanFalse; }

// The curve that a point on an edge curve lies on, for the confusion test.
KyrCurve* CurveOf(KyrPointOnEdgeCurve* point) { return point ? point->GetEdgeCurve() : nullptr; }

// The model cell of a vertex's container.
KyrVqCell* ContainerCellOf(KyrSubdIntersectionVertex* vertex) {
  // A vertex without a container yields null rather than an error. The callers use the result as
  // an identity and compare cells by pointer.
  KyrSubdOccurence* container = vertex->GetContainer();
  return container ? container->GetClass() : nullptr;
}
}  // namespace

// The edge a vertex's support lies along: its carrier, or, for a vertex whose carrier is none,
// the edge of its container.
KyrSubdEdge* KyrSubdIntersectionVertex::GetSupportEdge() {
  // The dimension is tested first because GetCarrier throws when the dimension is unset. Such a
  // vertex, or one in a face, goes straight to the container, which gives an edge only if it is
  // one.
  if (GetContainerDimension() == 0 || GetContainerDimension() == 1)
    if (KyrSubdEdge* carrier = GetCarrier()) return carrier;
  return container_ ? container_->CastToEdge() : nullptr;
}

// The tests run from the most direct support to the least: plain points on one surface, then
// points on edge curves measured on one curve, then neighbouring bounding vertices. The first test
// that applies gives the answer, and when none applies the vertices are not confused.
KyrSubdBoolean KyrSubdIntersectionVertex::IsGeometricallyConfused(KyrSubdVertex* other,
                                                                  double gap) {
  if (!IsLive(other)) KyrSubdBlockThrowInternalError();
  KyrSubdIntersectionVertex* iv = other->CastToIntersectionVertex();
  const double resolution = GetFactoryResolution();
  double tolerance = resolution;
  const int level = LevelOf("Orx_Versionning_GeodesicParallel_ReportInit");
  const bool gapInShell = level >= KyrOrxVersionLevel_SmartProjection_GapInShell;
  // A negative gap means no gap is given. With a resolution of 0.001, a gap of 0.004 widens the
  // tolerance to 0.005, while a gap of -1, or a level below GapInShell, leaves it at 0.001.
  if (gap >= 0.0 && gapInShell) tolerance = resolution + gap;
  KyrGeoFactory* factory = GetFactory();
  KyrPoint* mine = GetPoint();
  KyrPoint* its = other->GetPoint();
  // An intersection vertex resting on a curve normally has no plain point. One plain point against
  // none therefore means two different kinds of support, and the pair is refused without
  // measuring.
  if (mine || its) {
    if (!mine || !its) return KyrSubdBooleanFalse;
    auto* a = dynamic_cast<KyrPointOnSurface*>(mine);
    auto* b = dynamic_cast<KyrPointOnSurface*>(its);
    KyrSurface* surfaceA = a ? a->GetSurface() : nullptr;
    KyrSurface* surfaceB = b ? b->GetSurface() : nullptr;
    if (!surfaceA || !surfaceB) KyrSubdBlockThrowInternalError();
    // Surface parameters can be compared only on one and the same surface, so two surface objects
    // mean no, even if the two points coincide in space.
    if (surfaceA != surfaceB) return KyrSubdBooleanFalse;
    return Answer(KyrGeoTools::KyrGetConfusion(factory, KyrSubdSession::SafeGetConfig(),
                                               a->GetSurParam(), b->GetSurParam(), surfaceA,
                                               tolerance));
  }
  KyrSubdEdge* cv = GetSupportEdge();
  if (!IsLive(cv)) KyrSubdBlockThrowInternalError();
  KyrSubdEdge* cw = iv ? iv->GetSupportEdge() : nullptr;
  KyrPointOnEdgeCurve* pointV = nullptr;
  KyrPointOnEdgeCurve* pointW = nullptr;
  // On one support edge both points are retrieved directly, whatever the level. On different edges
  // a point has to be carried over to the other edge, which the branch below does only from the
  // GapInShell level on.
  if (cv == cw) {
    pointV = RetrievePOEC();
    pointW = other->RetrievePOEC();
  } else if (gapInShell && iv) {
    const bool vOnVertex = GetIsoDimContainer() == KyrSubdBooleanTrue;
    const bool wOnVertex = iv->GetIsoDimContainer() == KyrSubdBooleanTrue;
    try {
      // Only a mixed pair is matched here: the vertex inside an edge keeps its own point, and the
      // vertex on a vertex is asked for its point on that same edge. Two vertices of the same sort
      // get no points here and fall through to the test around the vertex.
      if (wOnVertex && !vOnVertex) {
        pointV = GetPOEC();
        pointW = iv->RetrievePOECOnEdge(cv, 0);
        if (!pointW) pointV = nullptr;
      } else if (vOnVertex && !wOnVertex) {
        pointW = iv->GetPOEC();
        pointV = RetrievePOECOnEdge(cw, 0);
        if (!pointV) pointW = nullptr;
      }
    } catch (KyrSubdInternalError& error) {
      // The engine's own refusal to match the points: the vertices are not confused by curve.
      error.Flush();
      pointV = pointW = nullptr;
    }
  }
  if (pointV && pointW) {
    KyrCurve* curve = CurveOf(pointV);
    if (!curve) KyrSubdBlockThrowInternalError();
    return Answer(KyrGeoTools::KyrGetConfusion(factory, KyrSubdSession::SafeGetConfig(), pointV,
                                               pointW, curve, tolerance));
  }
  // Two vertices on bounding vertices of different edges are compared by topology: the next
  // bounding vertex around this container must be the other's container itself. No distance is
  // measured, so the tolerance plays no part here.
  if (GetIsoDimContainer() == KyrSubdBooleanTrue && iv &&
      iv->GetIsoDimContainer() == KyrSubdBooleanTrue) {
    if (!IsLive(container_)) KyrSubdBlockThrowInternalError();
    KyrSubdBoundingVertex* mine = ContainerVertex();
    KyrSubdBoundingVertex* next = mine ? mine->GetNextAround() : nullptr;
    if (!next) return KyrSubdBooleanFalse;
    return Answer(static_cast<KyrSubdOccurence*>(next) == iv->GetContainer());
  }
  return KyrSubdBooleanFalse;
}

// The tolerance is built from the largest gap among both vertices and their model vertices, and
// the distance is taken between their points in space. Unlike the other vertex, this one must have
// a model vertex.
KyrSubdBoolean KyrSubdIntersectionVertex::IsWithinVertexGap(KyrSubdVertex* other, double& tolerance,
                                                            double& squareDistance) {
  if (!IsLive(other) || !GetVqVertex()) KyrSubdBlockThrowInternalError();
  KyrSubdIntersectionVertex* iv = other->CastToIntersectionVertex();
  KyrMathPoint a, b;
  if (KyrError* error = ComputePoint(a)) KyrSubdThrowAnsweredError(error, __FILE__, __LINE__);
  KyrError* error = iv ? iv->ComputePoint(b) : other->ComputeMathPoint(b);
  if (error) KyrSubdThrowAnsweredError(error, __FILE__, __LINE__);
  // Twice the resolution is the floor. With a resolution of 0.001 and a largest gap of 0.004 the
  // tolerance is 0.0042: points 0.0041 apart are confused and points 0.0043 apart are not. With
  // gaps under 0.002 the tolerance is 0.0021.
  double largest = std::max(ComputeGap(), 2.0 * GetFactoryResolution());
  if (iv) largest = std::max(largest, iv->ComputeGap());
  largest = std::max(largest, GetVqVertex()->ComputeGap());
  if (KyrVqVertex* model = other->GetVqVertex()) largest = std::max(largest, model->ComputeGap());
  tolerance = 1.05 * largest;
  // Both output values are set before the comparison, so the caller can read them after a negative
  // answer too. Comparing squares spares a square root.
  squareDistance = a.SquareDistanceTo(b);
  return Answer(tolerance * tolerance > squareDistance);
}

KyrSubdBoolean KyrSubdIntersectionVertex::IsConfusedOnEdges(KyrSubdVertex* other,
                                                            KyrSubdEdge* first, KyrSubdEdge* second,
                                                            double tolerance) {
  if (!IsLive(other) || !IsLive(first) || !IsLive(second)) KyrSubdBlockThrowInternalError();
  // A shared model vertex settles the question before any geometry is read. Two vertices that both
  // lack one must not count as sharing it, hence the test for null.
  if (GetVqVertex() && other->GetVqVertex() == GetVqVertex()) return KyrSubdBooleanTrue;
  KyrCurve* curves[2] = {first->RetrieveCurve(), second->RetrieveCurve()};
  KyrSubdEdge* on = nullptr;
  KyrPointOnEdgeCurve* mine = nullptr;
  KyrPointOnEdgeCurve* its = nullptr;
  int kind = 0;
  // The variables on and kind only receive results that are not used afterwards. What matters is
  // the point each vertex has on one of the two edges, and if either point is missing the answer
  // is no.
  RetrieveCuttingOnEdge(first, second, on, mine, kind);
  if (KyrSubdIntersectionVertex* iv = other->CastToIntersectionVertex())
    iv->RetrieveCuttingOnEdge(first, second, on, its, kind);
  else
    its = other->GetPOEC();
  if (!mine || !its) return KyrSubdBooleanFalse;
  // A distance along a curve means something only if both points lie on that curve, so this is
  // checked before measuring. An edge without a curve is skipped, and one curve within the
  // tolerance is enough.
  for (KyrCurve* curve : curves)
    if (curve && mine->IsOnCurve(curve) && its->IsOnCurve(curve) &&
        KyrGeoTools::KyrGetConfusion(GetFactory(), KyrSubdSession::SafeGetConfig(), mine, its,
                                     curve, tolerance))
      return KyrSubdBooleanTrue;
  return KyrSubdBooleanFalse;
}

// The cutting extremity: a vertex on a vertex against one located at an end of an edge stands at
// that end's vertex. In healing the two model vertices become one instead, and the answer is no.
KyrSubdBoolean KyrSubdIntersectionVertex::IsOnCuttingExtremityOf(KyrSubdIntersectionVertex* other) {
  if (!IsLive(other) || !IsLive(other->container_)) KyrSubdBlockThrowInternalError();
  KyrSubdEdge* edge = other->container_->CastToEdge();
  KyrSubdBoundingVertex* end = nullptr;
  switch (other->GetCuttingKind()) {
    case 1:
      end = edge ? edge->GetStart() : nullptr;
      break;
    case 2:
      end = edge ? edge->GetEnd() : nullptr;
      break;
    case 7:
      // Kind 7 is a place inside the edge, as in LinkOnEdgeByKind, so there is no end to compare
      // with.
      return KyrSubdBooleanFalse;
    default:
      KyrSubdBlockThrowInternalError();
  }
  // The comparison is between model cells and not bounding vertices, so another bounding vertex of
  // the same model vertex matches as well. A container that is not an edge has no end and gives
  // no.
  if (!end || ContainerCellOf(this) != end->GetClass()) return KyrSubdBooleanFalse;
  if (!InHealing()) return KyrSubdBooleanTrue;
  MergeModelVertices(GetVqVertex(), other->GetVqVertex());
  return KyrSubdBooleanFalse;
}

// The result is an int because there are three outcomes: true, false, and the plain 0 that leaves
// the decision to geometry. Both vertices must have a model vertex.
int KyrSubdIntersectionVertex::AreTopologicallyConfused(KyrSubdIntersectionVertex* other) {
  const bool healing = InHealing();
  const int level = LevelOf("Orx_Versionning_GeodesicParallel_ReportInit");
  if (!IsLive(other) || !GetVqVertex() || !other->GetVqVertex()) KyrSubdBlockThrowInternalError();
  const KyrSubdBoolean mineOnVertex = GetIsoDimContainer();
  const KyrSubdBoolean itsOnVertex = other->GetIsoDimContainer();
  // This settles the case of one vertex on a vertex and one off it by asking the first whether it
  // stands at the end where the second is located. The value -2 is a private mark for pairs that
  // are not of this sort, and it does not leave the method.
  auto byDimension = [&]() -> int {
    if (mineOnVertex == KyrSubdBooleanFalse && itsOnVertex == KyrSubdBooleanTrue)
      return other->IsOnCuttingExtremityOf(this);
    if (mineOnVertex == KyrSubdBooleanTrue && itsOnVertex == KyrSubdBooleanFalse)
      return IsOnCuttingExtremityOf(other);
    return -2;
  };
  const bool bothCoincident =
      GetCoincidence() == KyrSubdBooleanTrue && other->GetCoincidence() == KyrSubdBooleanTrue;
  const bool bothMixed =
      GetMixed() == KyrSubdBooleanTrue && other->GetMixed() == KyrSubdBooleanTrue;
  // Sharing a model vertex is not enough for a yes. In healing the containers must also have the
  // same cell, at every level.
  if (GetVqVertex() == other->GetVqVertex()) {
    if (!IsLive(container_)) KyrSubdBlockThrowInternalError();
    const bool sameCells = ContainerCellOf(this) == ContainerCellOf(other);
    if (level >= KyrOrxVersionLevel_GeodesicParallel_ReportInit) {
      // Between the two levels the cells alone decide. From the second level on, and outside
      // healing, different cells can still give a yes, through the extremity test below.
      if (level < KyrOrxVersionLevel_KyrIdenticalSurSur_Nurbs || healing) return Answer(sameCells);
      if (sameCells) return KyrSubdBooleanTrue;
      if (bothCoincident || bothMixed) return KyrSubdBooleanFalse;
      // Healing has returned by now, so the extremity test reached from here does not merge model
      // vertices.
      const int answer = byDimension();
      if (answer != -2) return answer;
      if (mineOnVertex == itsOnVertex &&
          (mineOnVertex == KyrSubdBooleanTrue || mineOnVertex == KyrSubdBooleanFalse))
        return KyrSubdBooleanFalse;
      KyrSubdBlockThrowInternalError();
    }
    // Below the first level a shared model vertex means confused, except in healing or when both
    // vertices are coincident or both mixed; then the cells decide.
    if (healing || bothCoincident || bothMixed) return Answer(sameCells);
    return KyrSubdBooleanTrue;
  }
  // The model vertices differ from here on. In healing this call may merge them and still answer
  // no, so the question is not free of side effects.
  const int answer = byDimension();
  if (answer != -2) return answer;
  // Two vertices off any vertex but in the same container may or may not coincide, which topology
  // cannot tell: 0 hands the pair to geometry. In different containers they are apart.
  if (mineOnVertex == KyrSubdBooleanFalse && itsOnVertex == KyrSubdBooleanFalse)
    return container_ == other->container_ ? 0 : KyrSubdBooleanFalse;
  if (mineOnVertex != KyrSubdBooleanTrue || itsOnVertex != KyrSubdBooleanTrue)
    KyrSubdBlockThrowInternalError();
  if (ContainerCellOf(this) != ContainerCellOf(other)) return KyrSubdBooleanFalse;
  if (!healing) return KyrSubdBooleanTrue;
  KyrSubdIntersectionVertex* mine = interLink_ ? interLink_->CastToIntersectionVertex() : nullptr;
  KyrSubdIntersectionVertex* its =
      other->interLink_ ? other->interLink_->CastToIntersectionVertex() : nullptr;
  // In healing, two vertices on one cell are confused when both have an inter-link or neither has.
  // Only a pair with exactly one link goes on to the comparison of confusion zones.
  if ((interLink_ != nullptr) == (other->interLink_ != nullptr)) return KyrSubdBooleanTrue;
  // The linked partner stands in for the vertex that has the link, and is compared with the vertex
  // that has none. The result is then turned round: a shared confused edge means not confused.
  const KyrSubdBoolean shared =
      mine ? ShareConfusedEdge(mine, other) : ShareConfusedEdge(this, its);
  return shared == KyrSubdBooleanTrue ? KyrSubdBooleanFalse : KyrSubdBooleanTrue;
}

// Answers whether this vertex is one of the two limits or is confused with one. When it is itself
// a limit the answer is true with found left null, so a caller must not take a true answer as a
// promise that found is set.
KyrSubdBoolean KyrSubdIntersectionVertex::FindConfusedLimit(KyrSubdConfusionLimitVertex* a,
                                                            KyrSubdConfusionLimitVertex* b,
                                                            KyrSubdVertex*& found) {
  found = nullptr;
  if (!IsLive(a) || !IsLive(b)) KyrSubdBlockThrowInternalError();
  if (static_cast<KyrSubdVertex*>(this) == a || static_cast<KyrSubdVertex*>(this) == b)
    return KyrSubdBooleanTrue;
  // The limit a is tried first, so a vertex confused with both reports a. An answer that is
  // neither true nor false is an error here and not a no.
  for (KyrSubdConfusionLimitVertex* limit : {a, b}) {
    const int answer = AreConfused(limit, 1);
    if (answer == KyrSubdBooleanTrue) {
      found = limit;
      return KyrSubdBooleanTrue;
    }
    if (answer != KyrSubdBooleanFalse) KyrSubdBlockThrowInternalError();
  }
  return KyrSubdBooleanFalse;
}

void KyrSubdIntersectionVertex::CollectConfusedEdges(KyrSubdArrayEdgeP* edges) {
  if (!edges) KyrSubdBlockThrowInternalError();
  // Several corners may lead to the same confused edge, and FindOrAdd keeps it listed once. The
  // array is not emptied first, so the edges are added to whatever the caller passes in.
  for (int corner = 0; corner < 4; ++corner)
    if (KyrSubdConfusedEdge* confused = ConfusedEdgeOf(GetSetConfusionLimit(corner)))
      edges->FindOrAdd(confused);
}

KyrSubdBoolean KyrSubdIntersectionVertex::ShareConfusedEdge(KyrSubdIntersectionVertex* a,
                                                            KyrSubdIntersectionVertex* b) {
  if (!a || !IsLive(b)) KyrSubdBlockThrowInternalError();
  KyrSubdArrayEdgeP mine, its;
  a->CollectConfusedEdges(&mine);
  b->CollectConfusedEdges(&its);
  // Edges are matched by identity and the first common one ends the search. If either vertex has
  // no confused edge the answer is no.
  for (int i = 0; i < mine.GetCount(); ++i) {
    if (!mine[i]) KyrSubdBlockThrowInternalError();
    if (its.Find(mine[i]) >= 0) return KyrSubdBooleanTrue;
  }
  return KyrSubdBooleanFalse;
}

KyrSubdBoolean KyrSubdIntersectionVertex::ShareConfusedEdgeWithInterLink(
    KyrSubdIntersectionVertex* other) {
  if (!IsLive(other)) KyrSubdBlockThrowInternalError();
  KyrSubdIntersectionVertex* mine = interLink_ ? interLink_->CastToIntersectionVertex() : nullptr;
  KyrSubdIntersectionVertex* its =
      other->interLink_ ? other->interLink_->CastToIntersectionVertex() : nullptr;
  // Exactly one of the two vertices must have an inter-link, and it must lead to an intersection
  // vertex. With two links, none, or a link to another kind of vertex, the answer is no and no
  // edges are collected.
  if (interLink_) {
    if (other->interLink_ || !mine) return KyrSubdBooleanFalse;
    return ShareConfusedEdge(mine, other);
  }
  if (its) return ShareConfusedEdge(this, its);
  return KyrSubdBooleanFalse;
}

KyrSubdBoolean KyrSubdIntersectionVertex::CompareIncidentCuttings(KyrSubdOccurence* other) {
  if (!IsLive(other)) KyrSubdBlockThrowInternalError();
  KyrVqVertex* mine = GetVqVertex();
  auto* its = dynamic_cast<KyrVqVertex*>(other->GetClass());
  if (!mine || !its) KyrSubdBlockThrowInternalError();
  KyrSubdArrayVqEdgeP mineEdges, itsEdges;
  mine->RetrieveIncidentCuttingEdges(&mineEdges);
  its->RetrieveIncidentCuttingEdges(&itsEdges);
  // One common model edge is enough. If either vertex has no incident cutting edge the answer is
  // no, even when both are the same model vertex.
  for (int i = 0; i < itsEdges.GetCount(); ++i)
    if (mineEdges.Find(itsEdges[i]) >= 0) return KyrSubdBooleanTrue;
  return KyrSubdBooleanFalse;
}

KyrSubdBoolean KyrSubdIntersectionVertex::IsOnVertexContainer(KyrSubdIntersectionVertex* vertex) {
  if (!vertex) KyrSubdBlockThrowInternalError();
  return vertex->GetIsoDimContainer();
}

// True here also covers the pairs that offer nothing to compare, so it is no proof that two
// orientations were matched.
KyrSubdBoolean KyrSubdIntersectionVertex::CompareBoundingOrientations(KyrSubdVertex* other) {
  if (!IsLive(other)) KyrSubdBlockThrowInternalError();
  KyrSubdIntersectionVertex* iv = other->CastToIntersectionVertex();
  if (GetVqVertex() && other->GetVqVertex() == GetVqVertex()) return KyrSubdBooleanTrue;
  auto bothLinks = [](KyrSubdIntersectionVertex* vertex) {
    return vertex && vertex->GetBoundingLink(1) && vertex->GetBoundingLink(-1);
  };
  // A vertex with both bounding links set has no single side to compare, and the pair is accepted
  // without looking at any edge.
  if (bothLinks(this) || bothLinks(iv)) return KyrSubdBooleanTrue;
  // The edge of each vertex's first set bounding link (start link first). Only a confusion
  // limit edge has a partner edge curve at a bounding vertex: without one on either side
  // there is nothing to compare.
  auto firstEdge = [](KyrSubdIntersectionVertex* vertex) -> KyrSubdEdge* {
    if (!vertex) return nullptr;
    KyrSubdVertex* link = vertex->GetBoundingLink(1);
    if (!link) link = vertex->GetBoundingLink(-1);
    KyrSubdBoundingVertex* bounding = link ? link->CastToBoundingVertex() : nullptr;
    return bounding ? bounding->GetEdge() : nullptr;
  };
  KyrSubdEdge* mineEdge = firstEdge(this);
  KyrSubdEdge* itsEdge = firstEdge(iv);
  if (!mineEdge || !itsEdge || mineEdge->IsCLE() != KyrSubdBooleanTrue ||
      itsEdge->IsCLE() != KyrSubdBooleanTrue)
    return KyrSubdBooleanTrue;
  KYR_NOT_YET_BUILT(
      "KyrSubdIntersectionVertex::CompareBoundingOrientations (partner curves of two limit edges)");
}

KyrSubdBoolean KyrSubdIntersectionVertex::IsConfusedThroughTwin(KyrSubdIntersectionVertex* a,
                                                                KyrSubdIntersectionVertex* b) {
  if (!IsLive(a) || !IsLive(b)) KyrSubdBlockThrowInternalError();
  KyrSubdVertex* twinA = a->GetTwin();
  KyrSubdVertex* twinB = b->GetTwin();
  // Exactly one twin is needed. If a has the twin T and b has none, T is compared with b: T being
  // b itself means yes, and otherwise the two must share a carrier and be confused along it.
  if ((twinA != nullptr) == (twinB != nullptr)) return KyrSubdBooleanFalse;
  KyrSubdIntersectionVertex* twin = (twinA ? twinA : twinB)->CastToIntersectionVertex();
  KyrSubdIntersectionVertex* other = twinA ? b : a;
  if (!twin || !IsLive(twin) || twin == other)
    return twin == other ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
  // Vertices on no common carrier cannot be compared along it: they are not confused.
  if (!twin->FindCommonCarrier(other)) return KyrSubdBooleanFalse;
  // AreConfused can return more than true and false; anything but true becomes a no here, where
  // FindConfusedLimit throws.
  return twin->AreConfused(other, 1) == KyrSubdBooleanTrue ? KyrSubdBooleanTrue
                                                           : KyrSubdBooleanFalse;
}
