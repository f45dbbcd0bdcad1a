// Coupling of confusion limit vertices: whether two limit vertices stand for one place (their
// limits' model vertices then become one), and whether a limit vertex of one projected wire is
// connected to one of a candidate vertex on another wire.

#include "KyrCrvLimits.h"
#include "KyrCrvParam.h"
#include "KyrCurve.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPlane.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrProjectionCrvSur.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayFaceP.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSurParam.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrWithinResolution.h"

namespace {

constexpr const char* kLevelName = "Orx_Versionning_GeodesicParallel_ReportInit";
// From this plain level number on, a pair crossed at a bounding vertex that the report distance
// does not settle is reported onto the adjacent edge. No configuration gives this level yet (the
// levels stop below it), so the report is not reached.
constexpr int kReportInitLevel = 32000;

// The point of `vertex`; an evaluation error is thrown as it comes.
KyrMathPoint PointOf(KyrSubdVertex* vertex) {
  KyrMathPoint point;
  if (KyrError* error = vertex->GetMathPoint(point))
    KyrSubdThrowAnsweredError(error, __FILE__, __LINE__);
  return point;
}

// Whether `vertex` exists and stands on `cell` (a model vertex that exists).
bool HasClass(KyrSubdVertex* vertex, KyrVqCell* cell) {
  return vertex && cell && vertex->RetrieveClass() == cell;
}

int LevelOf(KyrSubdParameters* parameters) {
  KyrSoftwareConfiguration* configuration = parameters->_SoftwareConfiguration;
  return configuration ? configuration->GetOrxLevel(kLevelName) : 0;
}

KyrSubdEdge* EdgeOf(KyrSubdOccurence* occurrence) {
  return occurrence ? occurrence->CastToEdge() : nullptr;
}

}  // namespace

KyrSubdBoolean KyrSubdConfusionLimitVertex::CoupleWithHomologue(KyrSubdConfusionLimitVertex* other,
                                                                double tolerance, int level) {
  if (!other || !other->_Limit || !_Limit) return KyrSubdBooleanFalse;
  KyrVqVertex* mine = _Limit->GetVqVertex();
  KyrVqVertex* theirs = other->_Limit->GetVqVertex();
  // One model vertex already: nothing to measure. Two limits without model vertex are not one.
  if (mine && mine == theirs) return KyrSubdBooleanTrue;
  const KyrMathPoint here = PointOf(_Limit);
  const KyrMathPoint there = PointOf(other->_Limit);
  const double measure = level >= KyrOrxVersionLevel_Projection_ToleranceOnHomologueCoupling
                             ? here.SquareDistanceTo(there)
                             : here.DistanceTo(there);
  if (!(tolerance * tolerance > measure)) return KyrSubdBooleanFalse;
  if (mine && theirs) mine->Merge(theirs, nullptr);
  return KyrSubdBooleanTrue;
}

KyrSubdBoolean KyrSubdConfusionLimitVertex::ComputeConnectionWithCandidate(
    KyrSubdConfusionLimitVertex* other, KyrSubdIntersectionVertex* vertex,
    KyrSubdIntersectionVertex* second, void* direct, double tolerance) {
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!IsLive(other) || !vertex || !parameters) KyrSubdBlockThrowInternalError();
  const int level = LevelOf(parameters);
  KyrSubdIntersectionVertex* mine = _Limit;
  KyrSubdIntersectionVertex* theirs = other->_Limit;
  KyrMathPoint here, there;
  if (mine) here = PointOf(mine);
  if (theirs) there = PointOf(theirs);
  if (!edge_ || !other->edge_) return KyrSubdBooleanFalse;

  // Edges on different containers meet only where a limit stands at a bounding vertex whose
  // class an end of the other container has: that limit's container is selected. When each
  // side finds the other's, the two selections cancel out.
  KyrSubdOccurence* ownContainer = edge_->GetContainer();
  KyrSubdOccurence* otherContainer = other->edge_->GetContainer();
  bool matched = false;
  KyrSubdOccurence* selected = nullptr;
  KyrSubdOccurence* ownLimitContainer = nullptr;
  KyrSubdOccurence* otherLimitContainer = nullptr;
  if (ownContainer != otherContainer) {
    if (level < KyrOrxVersionLevel_SmartProjection_GapInShell) return KyrSubdBooleanFalse;
    ownLimitContainer = mine ? mine->GetContainer() : nullptr;
    otherLimitContainer = theirs ? theirs->GetContainer() : nullptr;
    const auto crosses = [](KyrSubdOccurence* limitContainer, KyrSubdOccurence* edgeContainer,
                            KyrSubdOccurence* across, auto&& onMatch) {
      if (!limitContainer || limitContainer == edgeContainer) return;
      if (limitContainer->IsBV() != KyrSubdBooleanTrue) return;
      KyrSubdEdge* carrier = EdgeOf(across);
      if (!carrier || carrier->IsEC() != KyrSubdBooleanTrue) return;
      KyrVqCell* cell = limitContainer->RetrieveClass();
      for (KyrSubdBoundingVertex* end : {carrier->GetStart(), carrier->GetEnd()})
        if (HasClass(end, cell)) onMatch();
    };
    crosses(ownLimitContainer, ownContainer, otherContainer, [&] {
      matched = true;
      selected = ownLimitContainer;
    });
    crosses(otherLimitContainer, otherContainer, ownContainer, [&] {
      matched = true;
      selected = selected ? nullptr : otherLimitContainer;
    });
    if (!matched) return KyrSubdBooleanFalse;
  }

  if (!mine || !theirs) return KyrSubdBooleanFalse;
  if (level >= KyrOrxVersionLevel_SmartProject_AllerRetour && direct) return KyrSubdBooleanTrue;

  if (mine->ComputeReportDistance(theirs, tolerance) == 1) {
    if (matched && selected) {
      // The limit on the side that was not selected moves onto the selected bounding vertex.
      const bool ownSelected = selected == ownLimitContainer;
      KyrSubdIntersectionVertex* moving = ownSelected ? theirs : mine;
      KyrSubdEdge* edge = ownSelected ? other->edge_ : edge_;
      KyrSubdEdge* carrier = EdgeOf(edge->GetContainer());
      KyrSubdBoundingVertex* target = nullptr;
      if (carrier && carrier->IsEC() == KyrSubdBooleanTrue) {
        KyrVqCell* cell = selected->RetrieveClass();
        if (HasClass(carrier->GetStart(), cell))
          target = carrier->GetStart();
        else if (HasClass(carrier->GetEnd(), cell))
          target = carrier->GetEnd();
      }
      // Without a bounding vertex of the selected class there is nothing to move onto.
      if (target) {
        moving->MoveOn(target, KyrSubdBooleanTrue,
                       level >= KyrOrxVersionLevel_SmartProjection_couplingWireOnFaces
                           ? KyrSubdBooleanTrue
                           : KyrSubdBooleanFalse);
      }
    }
    return KyrSubdBooleanTrue;
  }

  if (matched && level >= kReportInitLevel) {
    // The report of the vertex onto the edge adjacent to its container.
    KyrSubdOccurence* container = vertex->RetrieveContainer();
    if (!container || container->IsEC() == KyrSubdBooleanFalse) KyrSubdBlockThrowInternalError();
    KyrSubdEdge* carrier = container->CastToEdge();
    KyrSubdEdge* adjacent = nullptr;
    if (parameters->_CurrentShell && carrier && carrier->ReturnLoop())
      adjacent = carrier->GetAdjacentEdge(parameters->_CurrentShell, 1);
    if (adjacent) {
      KYR_NOT_YET_BUILT(
          "KyrSubdConfusionLimitVertex::ComputeConnectionWithCandidate (the report onto the "
          "adjacent edge)");
    }
  }

  // The direction of projection of this vertex's confused edge, else the plane normal to the
  // edge at the vertex, decides.
  KyrSubdConfusedEdge* confused = edge_->CastToConfusedEdge();
  const KyrMathDirection* direction = confused ? confused->GetProjectionDirection() : nullptr;
  if (direction) {
    const KyrMathVector offset = there - here;
    const double along = direction->Dot(offset);
    const double squareDistance = offset.SquareNorm() - along * along;
    const double resolution = GetFactoryResolution();
    return KyrWithinResolution::IsSquareWithin(squareDistance, resolution) ? KyrSubdBooleanTrue
                                                                           : KyrSubdBooleanFalse;
  }
  if (level < KyrOrxVersionLevel_Projection_NormalcouplingWireOnFaces) return KyrSubdBooleanFalse;
  return CheckCouplingByNormalPlane(other, vertex, second);
}

KyrSubdBoolean KyrSubdConfusionLimitVertex::CheckCouplingByNormalPlane(
    KyrSubdConfusionLimitVertex* other, KyrSubdIntersectionVertex* first,
    KyrSubdIntersectionVertex* second) {
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!other || !first || !second || !parameters) KyrSubdBlockThrowInternalError();
  LevelOf(parameters);
  KyrVqShell* shell = parameters->_CurrentShell;

  // The edge each vertex lies on and the edge next to it; a next edge of another model edge is
  // replaced by the first edge's partner across the shell.
  struct Containers {
    KyrSubdEdge* edge = nullptr;
    KyrSubdEdge* next = nullptr;
  };
  const auto containersOf = [shell](KyrSubdIntersectionVertex* vertex) {
    Containers found;
    vertex->RetrieveContainer(&found.edge, &found.next);
    if (found.edge && found.next && found.edge->RetrieveClass() != found.next->RetrieveClass())
      found.next = found.edge->GetAdjacentEdge(shell, 1);
    return found;
  };
  // The number of faces cut at `vertex`, asked only when the edges' classes disagree (the count
  // decides nothing otherwise).
  const auto cutFaces = [shell](KyrSubdIntersectionVertex* vertex) {
    KyrSubdArrayFaceP faces;
    KyrListPtrKyrSurParam records;
    vertex->RetrieveCuttingFaces(shell, &faces, &records);
    for (int i = 1; i <= records.Size(); ++i) delete records[i];
    return faces.GetCount();
  };
  const Containers a = containersOf(first);
  const Containers b = containersOf(second);
  KyrVqCell* fa = a.edge ? a.edge->RetrieveClass() : nullptr;
  KyrVqCell* fb = b.edge ? b.edge->RetrieveClass() : nullptr;
  KyrSubdEdge* edge = a.edge;
  KyrSubdEdge* next = a.next;
  bool agree = fa == fb;
  if (!agree && a.edge && cutFaces(first) == 2) {
    // A vertex between two cut faces: the side that has a next edge gives the pair of edges.
    if (a.next) {
      agree = true;
    } else if (b.next) {
      edge = b.edge;
      next = b.next;
      agree = true;
    } else {
      return KyrSubdBooleanFalse;
    }
  }
  if (!agree || !edge) return KyrSubdBooleanFalse;

  // The vertex of that edge at the first vertex.
  KyrSubdVertex* at = nullptr;
  KyrSubdOccurence* carrier = first->GetContainer();
  if (carrier == edge) {
    at = first;
  } else if (carrier && carrier->IsBV() == KyrSubdBooleanTrue) {
    KyrSubdBoundingVertex* bounding = carrier->CastToBoundingVertex();
    KyrSubdBoundingVertex* adjacent = bounding ? bounding->GetAdjacentVertex() : nullptr;
    if (adjacent && adjacent->GetEdge() == edge) {
      at = adjacent;
    } else if (adjacent && next && adjacent->GetEdge() == next) {
      KyrSubdBoundingVertex* start = edge->GetStart();
      at = HasClass(start, adjacent->RetrieveClass()) ? start : edge->GetEnd();
    }
  } else {
    KyrSubdIntersectionVertex* reported = first->GetReport();
    if (reported && reported->GetContainer() == edge) at = reported;
  }
  PointOf(first);
  if (!at) return KyrSubdBooleanFalse;
  KyrCurve* support = edge->RetrieveCurve();
  KyrPointOnEdgeCurve* onEdge = at->GetPOEC();
  KyrCrvParam param;
  if (!support || !onEdge || !onEdge->GetParam(support, param)) KyrSubdBlockThrowInternalError();
  const KyrMathPoint origin = support->EvalPoint(param);
  const KyrMathVector tangent = support->EvalFirstDerivative(param);

  if (!edge_ || !other->edge_ || edge_->GetContainer() != other->edge_->GetContainer())
    return KyrSubdBooleanFalse;
  KyrSubdEdge* container = EdgeOf(edge_->GetContainer());
  if (!container || !IsLive(_Limit) || !IsLive(other->_Limit) || tangent.Norm() <= 0.0)
    return KyrSubdBooleanFalse;
  KyrCurve* curve = container->RetrieveCurve();
  if (!curve) return KyrSubdBooleanFalse;
  KyrCrvParam low, high;
  _Limit->GetParameterOnEdge(container, low, 1);
  other->_Limit->GetParameterOnEdge(container, high, 1);

  // The stretch of the container between the two limits seen from the plane normal to the edge
  // at that vertex: it lies at the vertex when it projects onto one point close to it.
  KyrGeoFactory* factory = GetFactory();
  if (!factory) KyrSubdBlockThrowInternalError();
  const double resolution = GetFactoryResolution();
  KyrPlane* plane = factory->CreatePlane(origin, KyrMathDirection(tangent));
  if (!plane) KyrSubdBlockThrowInternalError();
  const KyrCrvLimits stretch(low, high);  // ordered, the smaller parameter first
  KyrProjectionCrvSur* projection = nullptr;
  KyrSubdBoolean answer = KyrSubdBooleanFalse;
  try {
    projection = KyrCreateProjection(factory, parameters->_SoftwareConfiguration, curve, &stretch,
                                     plane, nullptr, nullptr, 0);
    projection->SetTolerance(resolution);
    projection->Run();
    projection->BeginningPoint();
    if (projection->GetNumberOfPoints() > 0 && projection->NextPoint() &&
        KyrWithinResolution::IsWithin(projection->GetDistance(), resolution)) {
      answer = _Limit->GetContainer() == other->_Limit->GetContainer() ? KyrSubdBooleanTrue
                                                                        : KyrSubdBooleanFalse;
    }
  } catch (...) {
    if (projection) projection->Remove();
    factory->Remove(plane);
    throw;
  }
  projection->Remove();
  factory->Remove(plane);
  return answer;
}
