// Creation of intersection vertices on edges, their location on the edge, their model vertex,
// their reports onto other edges, and the geometric questions asked of a single vertex or a
// pair (gap, confusion, distance to a projected edge).

#include <algorithm>
#include <cmath>

#include "KyrCastCache.h"
#include "KyrCrvParam.h"
#include "KyrCurve.h"
#include "KyrEdgeCurve.h"
#include "KyrEdgeCurveIterator.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrGeoTools.h"
#include "KyrGeometricTypes.h"
#include "KyrGetDefaultTolerance.h"
#include "KyrMacroPoint.h"
#include "KyrMathPoint.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPCurve.h"
#include "KyrPoint.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrPointOnSurface.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdArrayProjectionDataP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionLevels.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdIntersectionVertex_CouplingNeeds.h"
#include "KyrSubdParameters.h"
#include "KyrSubdPointSolutionData.h"
#include "KyrSubdProjectionData.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdTwinVertexData.h"
#include "KyrSurParam.h"
#include "KyrTolerance.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrWithinResolution.h"

namespace {
constexpr unsigned kBrokenLink = 0x2000c;

// The geometry factory of a point: the engine-wide one when set, else the point's container.
KyrGeoFactory* FactoryOf(KyrPoint* point) {
  if (HasFactory() == KyrSubdBooleanTrue) return GetFactory();
  return point ? KyrCachedCast<KyrGeoFactory>(point->GetContainer()) : nullptr;
}

// The macro point of a model vertex (null when it has none or another kind of point).
KyrMacroPoint* MacroPointOf(KyrVqVertex* vertex) {
  return vertex ? KyrCachedCast<KyrMacroPoint>(vertex->GetPoint()) : nullptr;
}

// The edge curve that a point lies on (null for a plain point).
KyrEdgeCurve* EdgeCurveOf(KyrPoint* point) {
  auto* onEdgeCurve = KyrCachedCast<KyrPointOnEdgeCurve>(point);
  return onEdgeCurve ? onEdgeCurve->GetEdgeCurve() : nullptr;
}
}  // namespace

// ---- Creation and location -------------------------------------------------------------------

KyrSubdIntersectionVertex* KyrSubdIntersectionVertex::CreateOnEdgeCurve(
    KyrGeoFactory* factory, KyrCurve* support, const KyrCrvParam& param, KyrEdgeCurve* edgeCurve,
    KyrPoint* start, KyrPoint* end) {
  if (!factory || !support || !edgeCurve || !start || !end) KyrSubdBlockThrowInternalError();
  KyrPointOnEdgeCurve* point = factory->CreatePointOnEdgeCurve(support, param, edgeCurve);
  if (!point) KyrSubdBlockThrowInternalError();
  KyrSubdIntersectionVertex* vertex = Create(point, KyrCachedCast<KyrPCurve>(support), 9);
  vertex->SetCuttingKindOnEdge(1, 1, start, end);
  return vertex;
}

// Where the vertex lies on the relimited support of its edge: on an extremity when its point is
// (or, in mode 1, is confused with) that extremity's point, outside when its parameter falls
// beyond the extremities, inside otherwise.
void KyrSubdIntersectionVertex::SetCuttingKindOnEdge(int mode, int orientation, KyrPoint* start,
                                                     KyrPoint* end) {
  const int level = LevelOf("");
  KyrPoint* support = GetSupportPoint();
  if (!start || !end || !support) KyrSubdBlockThrowInternalError();
  KyrEdgeCurve* supportCurve = EdgeCurveOf(support);
  KyrEdgeCurve* curve = EdgeCurveOf(start);
  if (!supportCurve || !curve || !EdgeCurveOf(end)) KyrSubdBlockThrowInternalError();
  if (EdgeCurveOf(end) != curve) KyrSubdBlockThrowInternalError();
  if (supportCurve != curve) {
    bool accepted = false;
    if (level >= KyrSubdScanCurvesProperlyThreshold() &&
        curve->GetType() == KyrGeometricTypes::kEdgeCurve) {
      KyrEdgeCurveIterator iterator(curve);
      iterator.SetRepetitions(0);
      for (KyrCurve* member = iterator.Next(); member && !accepted; member = iterator.Next())
        accepted = member == supportCurve;
    }
    if (!accepted) KyrSubdBlockThrowInternalError();
  }
  if (support == start) return SetCuttingKind(1);
  if (support == end) return SetCuttingKind(2);
  if (mode != 1) return SetCuttingKind(7);
  if (AdoptConfusedPoint(orientation, start) == 1) return SetCuttingKind(1);
  if (AdoptConfusedPoint(orientation, end) == 1) return SetCuttingKind(2);
  KyrCurve* pcurve = CurveOfSupport();
  KyrCrvParam own, first, last;
  thread_local KyrCastCache<KyrPointOnEdgeCurve, KyrPoint, 2> onEdgeCurves;
  auto* supportOnCurve = onEdgeCurves.Cast(support);
  auto* startOnCurve = onEdgeCurves.Cast(start);
  auto* endOnCurve = onEdgeCurves.Cast(end);
  if (!supportOnCurve->GetParam(pcurve, own) || !startOnCurve->GetParam(pcurve, first) ||
      !endOnCurve->GetParam(pcurve, last))
    KyrSubdBlockThrowInternalError();
  // Outside the relimitation the location is 8 and the dimension stays as it is.
  const bool outside = own.GetParam() < first.GetParam() || own.GetParam() > last.GetParam();
  SetCuttingKind(outside ? 8 : 7);
}

// A vertex made on a p-curve, or that lies on an edge or a face, measures on its p-curve; one
// made on an edge in space (a wire's edge, whose support is no p-curve) and not linked yet
// measures on the curve its point was placed on (the first curve of the point on edge curve).
KyrCurve* KyrSubdIntersectionVertex::CurveOfSupport() {
  if (!pcurve_ && !GetContainer())
    if (auto* point = KyrCachedCast<KyrPointOnEdgeCurve>(GetSupportPoint()))
      if (point->GetNumberOfPairs() > 0) {
        KyrCurve* curve = nullptr;
        KyrCrvParam param;
        if (point->GetPair(1, curve, param) && curve) return curve;
      }
  return GetCheckedPCurve();
}

int KyrSubdIntersectionVertex::AdoptConfusedPoint(int snap, KyrPoint* point) {
  KyrPoint* support = GetSupportPoint();
  if (!point || !support) KyrSubdBlockThrowInternalError();
  KyrGeoFactory* factory = FactoryOf(support);
  if (!factory) KyrSubdBlockThrowInternalError();
  KyrCurve* curve = CurveOfSupport();
  bool confused = false;
  if (KyrSubdSession::IsOutsideAnySubdSession()) {
    auto* temporary = new KyrSoftwareConfiguration(11);
    try {
      confused = KyrGeoTools::KyrGetConfusion(factory, temporary, point, support, curve,
                                              factory->GetResolution());
    } catch (...) {
      temporary->Release();
      throw;
    }
    temporary->Release();
  } else {
    confused = KyrGeoTools::KyrGetConfusion(factory, KyrSubdSession::SafeGetConfig(), point,
                                            support, curve, factory->GetResolution());
  }
  if (!confused) return -1;
  if (snap == 1 && point != support) {
    // The old point stays alive while the vertex changes its support, then leaves the model.
    // A point that other objects still hold (the limit of a confusion the vertex was made on,
    // another vertex, a point set) stays in its factory: taken out, it could no longer be
    // attached as a support, and a holder that attached it would later release a reference it
    // never took.
    support->AddRef();
    SetSupportPoint(point);
    if (KyrVqVertex* model = GetVqVertex()) {
      model->RemovePointIfUnused(support);
      if (KyrMacroPoint* macro = MacroPointOf(model)) macro->AddPoint(point);
    }
    if (support->GetUseCount() <= 1) factory->Remove(support);
    support->Release();
  }
  return 1;
}

// ---- Model vertex ------------------------------------------------------------------------------

// The model vertex of the vertex alone, or of the vertex and its partner, made in the session's
// container body on a point set gathering their support points.
void KyrSubdIntersectionVertex::CreateVqVertexOnPoints(KyrPoint* first, KyrPoint* second,
                                                       KyrSubdVertex* partner) {
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  KyrVqBody* body = parameters ? parameters->_ContainerBody : nullptr;
  KyrGeoFactory* factory = FactoryOf(first);
  if (!body || !factory || !first) KyrSubdBlockThrowInternalError();
  KyrVqVertex* model = body->CreateVertexInContainer();
  KyrMacroPoint* points = factory->CreateMacroPoint();
  if (!model || !points) KyrSubdBlockThrowInternalError();
  points->AddPoint(first);
  if (second && second != first) points->AddPoint(second);
  model->SetPoint(points, 0);
  model->LinkOccurence(this);
  if (partner) model->LinkOccurence(partner);
}

void KyrSubdIntersectionVertex::CreateVqVertex() {
  if (GetVqVertex()) KyrSubdBlockThrowInternalError();
  if (interLink_) KyrSubdBlockThrowInternalError(kBrokenLink);
  CreateVqVertexOnPoints(GetSupportPoint(), nullptr, nullptr);
}

void KyrSubdIntersectionVertex::CreateVqVertexOnTwoPoints(KyrPoint* first, KyrPoint* second) {
  if (GetVqVertex()) KyrSubdBlockThrowInternalError();
  if (!interLink_) KyrSubdBlockThrowInternalError(kBrokenLink);
  if (!first || !second) KyrSubdBlockThrowInternalError();
  CreateVqVertexOnPoints(first, second, interLink_);
}

// ---- Reports and copies onto edges -------------------------------------------------------------

KyrSubdIntersectionVertex* KyrSubdIntersectionVertex::ReportOnEdge(KyrSubdEdge* first,
                                                                   KyrSubdEdge* second) {
  if (!IsLive(first)) KyrSubdBlockThrowInternalError();
  if (!second) return nullptr;
  const int o1 = first->GetOriVsClass();
  const int o2 = second->GetOriVsClass();
  const int orientation = (o1 == 2 || o2 == 2) ? 2 : o1 * o2;
  KyrSubdEdge* found = nullptr;
  KyrPointOnEdgeCurve* point = nullptr;
  int kind = 9;
  RetrieveCuttingOnEdge(first, second, found, point, kind);
  if (orientation == -1)
    kind = KyrSubdLimitSideSwap(kind);
  else if (orientation != 1)
    kind = 9;
  KyrSubdEdge* target = found == first ? second : found == second ? first : nullptr;
  if (!target) KyrSubdBlockThrowInternalError();
  if (kind == 1 || kind == 2) {
    KyrSubdBoundingVertex* end = kind == 1 ? target->GetStart() : target->GetEnd();
    if (!IsLive(end)) KyrSubdBlockThrowInternalError();
    KyrVqVertex* endClass = KyrCachedCast<KyrVqVertex>(end->GetClass());
    KyrSubdIntersectionVertex* standing = FirstIntersectionOccurrence(endClass);
    if (standing) {
      MergeReportRings(standing);
      MergeModelVertices(GetVqVertex(), standing->GetVqVertex());
      MergePoints(this, standing);
      return standing;
    }
  }
  // The new vertex is linked into the target by its location before the model vertex takes it,
  // so that a location that fits no link is refused first.
  KyrVqVertex* model = GetVqVertex();
  if (!model) KyrSubdBlockThrowInternalError();
  KyrSubdIntersectionVertex* made = Create(point, target->ReturnPCurve(), kind);
  MergeReportRings(made);
  made->LinkOnEdgeByKind(target);
  model->LinkOccurence(made);
  if (KyrMacroPoint* macro = MacroPointOf(model)) macro->AddPoint(point);
  return made;
}

KyrSubdIntersectionVertex* KyrSubdIntersectionVertex::DuplicateOnEdge(KyrSubdEdge* edge) {
  if (!IsLive(edge)) KyrSubdBlockThrowInternalError();
  KyrPointOnEdgeCurve* point = RetrievePOECOnEdge(edge, 1);
  KyrSubdEdge* contact = RetrieveContactOn(edge);
  if (!IsLive(contact)) KyrSubdBlockThrowInternalError();
  int location = 7;
  if (GetIsoDimContainer() == KyrSubdBooleanTrue) {
    KyrSubdBoundingVertex* start = edge->GetStart();
    KyrSubdBoundingVertex* end = edge->GetEnd();
    if (start && start->GetSupportPoint() == point)
      location = 1;
    else if (end && end->GetSupportPoint() == point)
      location = 2;
    else
      KyrSubdBlockThrowInternalError();
  }
  KyrVqVertex* model = GetVqVertex();
  if (!model) KyrSubdBlockThrowInternalError();
  KyrSubdIntersectionVertex* made = Create(point, contact->ReturnPCurve(), location);
  made->LinkOnEdgeByKind(edge);
  model->LinkOccurence(made);
  return made;
}

// ---- Pairing -----------------------------------------------------------------------------------

// Two vertices of one point become twins, or, when either is already paired, share one model
// vertex; both are then redressed with unknown sides.
void KyrSubdIntersectionVertex::PairWith(KyrSubdIntersectionVertex* other) {
  if (!IsLive(other)) KyrSubdBlockThrowInternalError();
  if (!interLink_ && !other->interLink_) {
    LinkTwin(other);
  } else {
    KyrVqVertex* mine = GetVqVertex();
    KyrVqVertex* its = other->GetVqVertex();
    if (mine && its) {
      if (mine != its) KyrSubdBlockThrowInternalError();
    } else if (mine) {
      mine->LinkOccurence(other);
    } else if (its) {
      its->LinkOccurence(this);
    }
  }
  // The marks are the freeze marks of the face's model cell (the platform's frozen flags). A
  // vertex not placed yet (dimension unset) has no face to carry them.
  auto removable = [](KyrSubdIntersectionVertex* vertex) {
    const int dimension = vertex->GetContainerDimension();
    if (dimension < 0 || dimension > 2) return false;
    KyrSubdBoundingFace* face = vertex->RetrieveFace();
    KyrVqCell* cell = face ? face->GetClass() : nullptr;
    return cell && cell->IsFrozen();
  };
  if (removable(this) && removable(other)) {
    if (!pointOnFace_) CreatePointOnFace(other);
    if (!other->pointOnFace_) other->CreatePointOnFace(this);
  }
  for (KyrSubdIntersectionVertex* vertex : {this, other}) {
    vertex->ClearUnsetConfusionLimits();
    vertex->SetPositions(4, 4, 4, 4);
    vertex->SetTopoStatus(1);
    vertex->SetOrigin(KyrSubdBooleanTrue);
  }
}

// Whether a point solution is handed over between the two vertices of an intersection: inside a
// session restricted to one shell on one side only, never; restricted on both sides, always;
// otherwise only between vertices that both lie on a loop or in a face.
bool KyrSubdIntersectionVertex::HandsOverPointSolution(KyrSubdVertex* other) {
  if (IsIV() != KyrSubdBooleanTrue) return true;
  KyrSubdParameters* parameters = KyrSubdSession::GetSubdSession() == KyrSubdBooleanTrue
                                      ? KyrSubdSession::GetParameters()
                                      : nullptr;
  if (parameters) {
    KyrVqShell* firstShell = nullptr;
    KyrVqShell* secondShell = nullptr;
    parameters->GetSingleInterTopoShells(firstShell, secondShell);
    if ((firstShell != nullptr) != (secondShell != nullptr)) return false;
    if (firstShell && secondShell) return true;
  }
  KyrSubdIntersectionVertex* partner = other->CastToIntersectionVertex();
  const int mine = IsOnLoopOrFace();
  const int its = partner ? partner->IsOnLoopOrFace() : 0;
  return mine != 0 && mine == its;
}

// The surface parameter of the vertex's support on `face`: the point on a surface itself, or
// the point on the edge curve read on the p-curve of the vertex's carrier.
bool KyrSubdIntersectionVertex::ComputeSurParamOn(KyrSubdOccurence* face, KyrSurParam& param) {
  if (auto* onSurface = KyrCachedCast<KyrPointOnSurface>(GetSupportPoint())) {
    param = onSurface->GetSurParam();
    return true;
  }
  KyrPointOnEdgeCurve* point = GetPOEC();
  KyrSubdEdge* carrier = GetContainerDimension() == 2 ? nullptr : GetCarrier();
  KyrPCurve* pcurve = carrier ? carrier->ReturnPCurve() : pcurve_;
  KyrCrvParam on;
  if (!face || !point || !pcurve || !point->GetParam(pcurve, on)) return false;
  param = pcurve->EvalParam(on);
  return true;
}

void KyrSubdIntersectionVertex::CreatePointOnFace(KyrSubdVertex* other) {
  if (!IsLive(other)) KyrSubdBlockThrowInternalError();
  if (other->IsIV() == KyrSubdBooleanTrue &&
      !other->CastToIntersectionVertex()->HandsOverPointSolution(this))
    return;
  if (pointOnFace_) return;
  KyrSubdIntersectionVertex* source = other->CastToIntersectionVertex();
  KyrSubdBoundingFace* face = source ? source->RetrieveFace() : other->RetrieveFace();
  if (!face || face->IsFS() != KyrSubdBooleanTrue) return;
  KyrSurParam param;
  if (source) {
    if (!source->ComputeSurParamOn(face, param)) KyrSubdBlockThrowInternalError();
  } else {
    // Another kind of vertex lies on an edge of the face: its point on edge curve, read on
    // that edge's p-curve.
    KyrSubdBoundingVertex* bounding = other->CastToBoundingVertex();
    KyrSubdEdge* edge = bounding ? bounding->GetEdge() : nullptr;
    KyrPCurve* pcurve = edge ? edge->ReturnPCurve() : nullptr;
    KyrPointOnEdgeCurve* point = other->GetPOEC();
    KyrCrvParam on;
    if (!pcurve || !point || !point->GetParam(pcurve, on)) KyrSubdBlockThrowInternalError();
    param = pcurve->EvalParam(on);
  }
  SetPointOnFace(new KyrSubdPointSolutionData(face, param, -1));
}

// A vertex taken into a confusion hands its place on its face to its twin, as it does when it
// lets its twin go: the twin that has no point-on-face record yet receives one from it.
void KyrSubdIntersectionVertex::CopyPointSolutionData(KyrSubdIntersectionVertex* twin,
                                                      KyrSubdIntersectionVertex* vertex) {
  if (!IsLive(twin) || !IsLive(vertex) || twin == vertex) KyrSubdBlockThrowInternalError();
  twin->CreatePointOnFace(vertex);
}

// ---- Geometric questions -----------------------------------------------------------------------

double KyrSubdIntersectionVertex::ComputeGap() {
  switch (GetContainerDimension()) {
    case 0: {
      KyrVqVertex* model =
          container_ ? KyrCachedCast<KyrVqVertex>(container_->GetClass()) : nullptr;
      if (!model) KyrSubdBlockThrowInternalError();
      return model->ComputeGap();
    }
    case 1:
    case 2: {
      KyrVqEdge* model = container_ ? KyrCachedCast<KyrVqEdge>(container_->GetClass()) : nullptr;
      if (!model) KyrSubdBlockThrowInternalError();
      return model->ComputeGap(0);
    }
    default:
      KyrSubdBlockThrowInternalError();
  }
}

// The edge that carries both vertices: the first edge of each (the container edge, or the edge
// of the container vertex) or, only when the first edges differ, the second edge around a
// container vertex.
KyrSubdEdge* KyrSubdIntersectionVertex::FindCommonCarrier(KyrSubdVertex* other) {
  if (!other) KyrSubdBlockThrowInternalError();
  auto firstEdge = [](KyrSubdVertex* vertex) -> KyrSubdEdge* {
    if (KyrSubdIntersectionVertex* iv = vertex->CastToIntersectionVertex()) {
      KyrSubdEdge* first = nullptr;
      iv->RetrieveContainer(&first, nullptr);
      return first;
    }
    KyrSubdBoundingVertex* bounding = vertex->CastToBoundingVertex();
    return bounding ? bounding->GetEdge() : nullptr;
  };
  auto secondEdge = [](KyrSubdVertex* vertex) -> KyrSubdEdge* {
    KyrSubdIntersectionVertex* iv = vertex->CastToIntersectionVertex();
    if (iv && iv->GetIsoDimContainer() != KyrSubdBooleanTrue) return nullptr;
    KyrSubdEdge* first = nullptr;
    KyrSubdEdge* second = nullptr;
    if (iv) {
      iv->RetrieveContainer(&first, &second);
    } else if (KyrSubdBoundingVertex* bounding = vertex->CastToBoundingVertex()) {
      second = bounding->GetNextEdgeAround();
    }
    return second;
  };
  KyrSubdEdge* mine = firstEdge(this);
  KyrSubdEdge* its = firstEdge(other);
  if (!IsLive(mine) || !IsLive(its)) KyrSubdBlockThrowInternalError();
  if (mine == its) return mine;
  KyrSubdEdge* itsSecond = secondEdge(other);
  if (itsSecond && mine == itsSecond) return mine;
  KyrSubdEdge* mineSecond = secondEdge(this);
  if (mineSecond && (mineSecond == its || mineSecond == itsSecond)) return mineSecond;
  return nullptr;
}

int KyrSubdIntersectionVertex::AreConfused(KyrSubdVertex* other, int mode) {
  if (!IsLive(other)) KyrSubdBlockThrowInternalError();
  if (mode == 1) {
    if (KyrSubdIntersectionVertex* iv = other->CastToIntersectionVertex()) {
      const int answer = AreTopologicallyConfused(iv);
      if (answer != 0) return answer;
    }
  } else if (mode != -1) {
    KyrSubdBlockThrowInternalError();
  }
  KyrSubdEdge* edge = FindCommonCarrier(other);
  if (!edge) KyrSubdBlockThrowInternalError();
  KyrPointOnEdgeCurve* mine = RetrievePOECOnEdge(edge, 1);
  KyrSubdIntersectionVertex* iv = other->CastToIntersectionVertex();
  KyrPointOnEdgeCurve* its = iv ? iv->RetrievePOECOnEdge(edge, 1) : other->RetrievePOEC();
  KyrCurve* curve = edge->RetrieveCurve();
  KyrCrvParam p1, p2;
  if (!mine || !its || !mine->GetParam(curve, p1) || !its->GetParam(curve, p2))
    KyrSubdBlockThrowInternalError();
  KyrGeoFactory* factory = FactoryOf(mine);
  const KyrTolerance& tolerance = factory ? factory->GetTolerance() : KyrGetDefaultTolerance();
  const double resolution = tolerance.GetResolution();
  if (std::fabs(p1.GetParam() - p2.GetParam()) < tolerance.GetEpsgForLengthTest() * 1e-8)
    return KyrSubdBooleanTrue;
  KyrMathPoint a, b;
  if (KyrError* error = ComputePoint(a)) KyrSubdThrowAnsweredError(error, __FILE__, __LINE__);
  KyrError* error = iv ? iv->ComputePoint(b) : other->ComputeMathPoint(b);
  if (error) KyrSubdThrowAnsweredError(error, __FILE__, __LINE__);
  if (!KyrWithinResolution::IsSquareWithin(a.SquareDistanceTo(b), resolution))
    return KyrSubdBooleanFalse;
  if (!factory) factory = FactoryOf(its);
  if (!factory) KyrSubdBlockThrowInternalError();
  return KyrGeoTools::KyrGetConfusion(factory, KyrSubdSession::SafeGetConfig(), mine, its,
                                      edge->ReturnPCurve() ? edge->ReturnPCurve() : curve,
                                      resolution)
             ? KyrSubdBooleanTrue
             : KyrSubdBooleanFalse;
}

void KyrSubdIntersectionVertex::ComputeDistanceToEdge(KyrSubdEdge* edge, double& distance) {
  if (!projectionData_) KyrSubdBlockThrowInternalError();
  if (!edge) {
    if (projectionData_->GetCount() == 0 || !(*projectionData_)[0])
      KyrSubdBlockThrowInternalError();
    KyrSubdOccurence* confused = (*projectionData_)[0]->GetConfusedEdge();
    edge = confused ? confused->CastToEdge() : nullptr;
    if (!edge) KyrSubdBlockThrowInternalError();
  }
  KyrMathPoint point;
  if (KyrError* error = ComputePoint(point)) KyrSubdThrowAnsweredError(error, __FILE__, __LINE__);
  double largest = -1.0;
  for (int i = 0; i <= 10; ++i) {
    KyrMathPoint sample;
    edge->EvaluateGeometricalMiddle(i / 10.0, sample);
    largest = std::max(largest, point.SquareDistanceTo(sample));
  }
  distance = largest < 0.0 ? -1.0 : std::sqrt(largest);
  if (auto* confused = KyrCachedCast<KyrSubdConfusedEdge>(edge)) confused->SetDistance(distance);
}

void KyrSubdIntersectionVertex::ReportMissing(KyrVqShell* shell, KyrListPtrKyrFace* faces,
                                              int& status, int mode) {
  status = 1;
  KyrSubdEdge* carrier = GetCarrier();
  if (!IsLive(carrier)) KyrSubdBlockThrowInternalError();
  KyrVqEdgeDomain* domain = carrier->RetrieveEdgeDomain();
  KyrSubdEdge* adjacent = carrier->GetAdjacentEdge(shell, 1);
  if (!adjacent) {
    if (GetIsoDimContainer() != KyrSubdBooleanTrue) return;
    // Only a cut point carries twin data: a vertex at the own end of a free edge, with no twin
    // across, has no edge to be reported onto and is left as a vertex inside a free edge is.
    KyrSubdBoundingVertex* container = ContainerVertex();
    if (!IsLive(container)) KyrSubdBlockThrowInternalError();
    KyrSubdTwinVertexData* twin = container->GetTwinData();
    if (!twin) return;
    KyrSubdBoundingVertex* twinVertex = twin->GetTwin();
    KyrSubdEdge* twinEdge = twinVertex ? twinVertex->GetEdge() : nullptr;
    if (!IsLive(twinEdge)) KyrSubdBlockThrowInternalError();
    adjacent = twinEdge->GetAdjacentEdge(shell, 1);
    if (!adjacent) KyrSubdBlockThrowInternalError();
  }
  KyrVqLoop* loop = adjacent->ReturnLoop();
  if (!loop) KyrSubdBlockThrowInternalError();
  KyrSubdBoundingFace* loopFace = loop->RetrieveFace();
  KyrVqCell* modelFace = loopFace ? loopFace->GetClass() : nullptr;
  if (faces && modelFace && faces->Locate(static_cast<KyrFace*>(modelFace->GetInterface())) > 0) {
    status = -1;
    return;
  }
  // The report onto A's curve, v being cut on its carrier; the mode only tells the caller's
  // pass apart and does not change the report.
  (void)mode;
  KyrSubdBoolean created = KyrSubdBooleanFalse;
  if (!IsLive(KyrSubdCouplingReportOnEdgeCurve(adjacent, this, nullptr, carrier, created))) {
    KyrSubdBlockThrowInternalError();
  }
  if (domain) domain->SetTouched(true);
  loop->SetTouched(true);
  if (shell) shell->SetTouched(true);
}

int KyrSubdIntersectionVertex::CollectConfusionLimits(KyrSubdOccurence* occurrence,
                                                      KyrSubdArrayOccurenceP* limits,
                                                      KyrSubdArrayIntersectionVertexP* vertices) {
  if (IsPointSolution() == KyrSubdBooleanTrue) {
    if (!vertices) KyrSubdBlockThrowInternalError();
    KyrSubdIntersectionVertex* partner =
        interLink_ ? interLink_->CastToIntersectionVertex() : nullptr;
    if (!partner || vertices->Find(partner) < 0) vertices->FindOrAdd(this);
    return 0;
  }
  if (!occurrence || !limits) KyrSubdBlockThrowInternalError();
  for (int corner = 0; corner < 4; ++corner)
    if (GetSetConfusionLimit(corner))
      KYR_NOT_YET_BUILT(
          "KyrSubdIntersectionVertex::CollectConfusionLimits (a limit's test of an occurrence)");
  return 0;
}
