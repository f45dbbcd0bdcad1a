// The engine objects made from the solutions of two edges, the deposit of points on an edge and
// the moves of its cutting vertices onto its extremities. The point solutions of both operators
// are built; the mixed and confusion solutions wait for the limit vertices and the merged curve
// of a confused edge.

#include <algorithm>
#include <deque>
#include <limits>
#include <vector>

#include "KyrCastCache.h"
#include "KyrCell.h"
#include "KyrConfusionPtOnCrvPtOnCrv.h"
#include "KyrCrvLimits.h"
#include "KyrCrvParam.h"
#include "KyrCurve.h"
#include "KyrDistanceMinPtCrv.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrGeoTools.h"
#include "KyrGeometricTypes.h"
#include "KyrInclusionPtCrv.h"
#include "KyrIntersectionEdgeCrvEdgeCrv.h"
#include "KyrIntersectionPCrvPCrv.h"
#include "KyrMacroPoint.h"
#include "KyrMathPoint.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayMemVertexP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayPointOnEdgeCurveP.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdBoundingBox.h"
#include "KyrSubdBoundingBoxS.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdCheckParameters.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdEdge.h"
#include "KyrSubdEdgeLevels.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdOperation.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdSolutionCopies.h"
#include "KyrSubdSurfaceSurface.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"
#include "KyrWithinResolution.h"

namespace {

// Point solutions at an extremity of an intersection edge keep the operator's default codes
// from this level on.
KyrSubdEdgeSwitch gTopoPCrvExtrem("TopoPCrvExtrem");

// Twin intersection vertices on `point1` (this edge, box `myBox`) and `point2` (the other edge,
// `theirBox`): kinds 9 located against the boxes' extremity points, signatures and crossings 5,
// the position-merge state FALSE. Answers the first.
KyrSubdIntersectionVertex* TwinsOnBoxes(KyrPointOnEdgeCurve* point1, KyrPointOnEdgeCurve* point2,
                                        KyrCurve* curve1, KyrCurve* curve2,
                                        KyrSubdBoundingBox* myBox, KyrSubdBoundingBox* theirBox) {
  KyrSubdBoundingBoxS* myLimits = myBox->GetBoxS();
  KyrSubdBoundingBoxS* theirLimits = theirBox->GetBoxS();
  if (!myLimits || !theirLimits) KyrSubdBlockThrowInternalError();
  KyrSubdIntersectionVertex* first = KyrSubdVertex::CreateTwinIntersectionVertices(
      point1, point2, curve1, curve2, 9, 9, 5, 5, 5, 5, 1);
  if (!KyrSubdOccurence::IsLive(first)) KyrSubdBlockThrowInternalError();
  auto* second = static_cast<KyrSubdIntersectionVertex*>(first->GetInterLink());
  if (!KyrSubdOccurence::IsLive(second)) KyrSubdBlockThrowInternalError();
  first->SetCuttingKindOnEdge(-1, -1, myLimits->GetStart(), myLimits->GetEnd());
  second->SetCuttingKindOnEdge(-1, -1, theirLimits->GetStart(), theirLimits->GetEnd());
  first->SetPositionMerge(KyrSubdBooleanFalse);
  second->SetPositionMerge(KyrSubdBooleanFalse);
  return first;
}

}  // namespace

namespace {

KyrVqCell* RequiredClassOf(KyrSubdVertex* vertex) {
  KyrVqCell* cell = vertex->GetClass();
  if (!cell) KyrSubdBlockThrowInternalError();
  return cell;
}

// Calls `visit` on each entry of `contents` (a null or dead entry is broken) until it answers
// true.
template <class Visit>
bool EachContent(KyrSubdArrayOccurenceP* contents, int count, Visit&& visit) {
  for (int i = 0; contents && i < count; ++i) {
    KyrSubdOccurence* content = (*contents)[i];
    if (!content) KyrSubdBlockThrowInternalError(0x2000d);
    if (!KyrSubdOccurence::IsLive(content)) KyrSubdBlockThrowInternalError();
    if (visit(content)) return true;
  }
  return false;
}

// Calls `visit` on the iso-dimension contents of `vertex` and then on those of the vertex next
// around it, until it answers true.
template <class Visit>
bool EachContentAround(KyrSubdBoundingVertex* vertex, Visit&& visit) {
  if (EachContent(vertex->GetIsoDimContents(), vertex->GetIsoDimContentsCount(), visit))
    return true;
  KyrSubdBoundingVertex* next = vertex->GetNextAround();
  return next && EachContent(next->GetIsoDimContents(), next->GetIsoDimContentsCount(), visit);
}

// The public cell of a model cell, null when it presents none.
KyrCell* PublicCellOf(KyrVqCell* cell) {
  return cell ? KyrCachedCast<KyrCell>(cell->GetInterface()) : nullptr;
}

// Whether a breadth-first walk over the supports of cells, from `from`, reaches one of
// `targets`.
bool SupportsReach(KyrCell* from, const std::vector<KyrCell*>& targets) {
  if (!from) return false;
  std::deque<KyrCell*> queue{from};
  std::vector<KyrCell*> visited{from};
  while (!queue.empty()) {
    KyrCell* cell = queue.front();
    queue.pop_front();
    KyrListPtrKyrCell supports;
    KyrSubdBooleanOperators::GetAllCellSupports(cell, supports, 0);
    for (int k = 1; k <= supports.Size(); ++k) {
      KyrCell* support = supports[k];
      if (!support) continue;
      if (std::find(targets.begin(), targets.end(), support) != targets.end()) return true;
      if (support == cell || std::find(visited.begin(), visited.end(), support) != visited.end())
        continue;
      visited.push_back(support);
      queue.push_back(support);
    }
  }
  return false;
}

}  // namespace

// The extremities of `edge` that already lie on this edge, by their points on edge curve: at
// an extremity of the same model vertex, among the vertices already attached on either side,
// or, failing these, through the cells that support the extremity's model vertex.
void KyrSubdEdge::HasAlreadyIntersection(KyrSubdEdge* edge, KyrPointOnEdgeCurve*& first,
                                         KyrPointOnEdgeCurve*& second) {
  if (!IsLive(edge) || !IsLive(start_) || !IsLive(end_)) KyrSubdBlockThrowInternalError();
  first = second = nullptr;
  KyrSubdBoundingVertex* theirStart = edge->GetStart();
  KyrSubdBoundingVertex* theirEnd = edge->GetEnd();
  if (!theirStart || !theirEnd) KyrSubdBlockThrowInternalError();
  KyrVqCell* s = RequiredClassOf(start_);
  KyrVqCell* e = RequiredClassOf(end_);
  KyrVqCell* s2 = RequiredClassOf(theirStart);
  KyrVqCell* e2 = RequiredClassOf(theirEnd);
  if (s2 == s || s2 == e) first = theirStart->RetrievePOEC();
  if (e2 == s || e2 == e) second = theirEnd->RetrievePOEC();
  if (first && second) return;

  // The vertices already attached around this edge's extremities and on the edge.
  auto onThisEdge = [&](KyrSubdOccurence* content) {
    KyrVqCell* cell = content->GetClass();
    if (cell && cell == s2) first = theirStart->RetrievePOEC();
    if (cell && cell == e2) second = theirEnd->RetrievePOEC();
    return first && second;
  };
  if (EachContentAround(start_, onThisEdge) || EachContentAround(end_, onThisEdge) ||
      EachContent(GetLowerDimContents(), GetLowerDimContentsCount(), onThisEdge))
    return;
  // The vertices already attached around the other edge's extremities.
  auto atMine = [&](KyrSubdOccurence* content) {
    KyrVqCell* cell = content->GetClass();
    return cell && (cell == s || cell == e);
  };
  if (!first && EachContentAround(theirStart, atMine)) first = theirStart->RetrievePOEC();
  if (!second && EachContentAround(theirEnd, atMine)) second = theirEnd->RetrievePOEC();

  // The cells that support the other edge's extremities.
  const std::vector<KyrCell*> targets{PublicCellOf(class_), PublicCellOf(s), PublicCellOf(e)};
  if (!first && SupportsReach(PublicCellOf(s2), targets)) first = theirStart->RetrievePOEC();
  if (!second && SupportsReach(PublicCellOf(e2), targets)) second = theirEnd->RetrievePOEC();
}

// One point solution of the p-curve operator: twin intersection vertices in one class, the
// first on this edge's p-curve, the second, which is answered, on the other edge's. Their signs
// and crossings come from the operator (on the edge curves for two wire edges when the session
// asks for it) and their cutting kinds from the edges' extremity points.
KyrSubdIntersectionVertex* KyrSubdEdge::Create2DCuttingVertex(
    KyrSubdEdge* edge, KyrIntersectionPCrvPCrv* operation, KyrPCurve* mine, KyrPCurve* theirs,
    KyrSubdBoundingBox* myBox, KyrSubdBoundingBox* theirBox, KyrSubdBoolean signMode,
    KyrCloneManager* manager) {
  if (!IsLive(edge) || !operation || !mine || !theirs || !myBox || !theirBox)
    KyrSubdBlockThrowInternalError();
  KyrSubdParameters* parameters =
      KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
  // Only edges of edge curves lie on wires (a confused edge has none of its own).
  const auto onWire = [](KyrSubdEdge* e) {
    return e->IsEC() == KyrSubdBooleanTrue && e->ReturnWire() != nullptr;
  };
  const bool myWire = onWire(this);
  const bool theirWire = onWire(edge);
  short orientation1 = 2, orientation2 = 2;
  KyrEdgeCurve* curve1 = RetrieveEdgeCurve(&orientation1);
  KyrEdgeCurve* curve2 = edge->RetrieveEdgeCurve(&orientation2);
  KyrSubdBoundingBoxS* myLimits = myBox->GetBoxS();
  KyrSubdBoundingBoxS* theirLimits = theirBox->GetBoxS();
  if (!curve1 || !curve2 || !myLimits || !theirLimits) KyrSubdBlockThrowInternalError();

  // With a clone manager the operator ran on the images of the curves: it is read through them.
  KyrEdgeCurve* image1 = KyrSubdImageOrSelf(manager, curve1);
  KyrEdgeCurve* image2 = KyrSubdImageOrSelf(manager, curve2);
  KyrPCurve* imageMine = KyrSubdImageOrSelf(manager, mine);
  KyrPCurve* imageTheirs = KyrSubdImageOrSelf(manager, theirs);
  KyrPointOnEdgeCurve* point1 = operation->GetPointOnEdgeCurve(image1, imageMine, 1);
  KyrPointOnEdgeCurve* point2 = operation->GetPointOnEdgeCurve(image2, imageTheirs, 2);
  int sign1 = 5, sign2 = 5, crossing1 = 5, crossing2 = 5;
  if (myWire && theirWire) {
    if (parameters && parameters->_EdgeCurveSignature == KyrSubdBooleanTrue) {
      sign1 = operation->GetPointSignatureOnEdgeCurve(image1);
      crossing1 = operation->GetPointCrossingOnEdgeCurve(image1);
      sign2 = operation->GetPointSignatureOnEdgeCurve(image2);
      crossing2 = operation->GetPointCrossingOnEdgeCurve(image2);
    }
  } else if (!myWire && !theirWire) {
    const bool isolated =
        KyrSubdEdgeSessionLevel("Create2DCuttingVertex") >= gTopoPCrvExtrem.Threshold() &&
        (IsIE() == KyrSubdBooleanTrue || edge->IsIE() == KyrSubdBooleanTrue) &&
        operation->IsIsolatedExtremityPoint();
    if (signMode == KyrSubdBooleanTrue && !isolated) {
      sign1 = operation->GetPointSignature(imageMine);
      crossing1 = operation->GetPointCrossing(imageMine);
      sign2 = operation->GetPointSignature(imageTheirs);
      crossing2 = operation->GetPointCrossing(imageTheirs);
    }
  } else {
    KyrSubdBlockThrowInternalError();
  }
  // The vertices are made on copies of the solution points among the edges' own objects.
  if (manager)
    KyrSubdCopySolutionPoints(manager,
                              {curve1, curve2, mine, theirs, myLimits->GetStart(),
                               myLimits->GetEnd(), theirLimits->GetStart(), theirLimits->GetEnd()},
                              {&point1, &point2});

  KyrSubdIntersectionVertex* first = KyrSubdVertex::CreateTwinIntersectionVertices(
      point1, point2, mine, theirs, 9, 9, sign1, sign2, crossing1, crossing2, 1);
  if (!IsLive(first)) KyrSubdBlockThrowInternalError();
  auto* second = static_cast<KyrSubdIntersectionVertex*>(first->GetInterLink());
  if (!IsLive(second)) KyrSubdBlockThrowInternalError();
  first->SetCuttingKindOnEdge(-1, -1, myLimits->GetStart(), myLimits->GetEnd());
  second->SetCuttingKindOnEdge(-1, -1, theirLimits->GetStart(), theirLimits->GetEnd());

  if (signMode == KyrSubdBooleanTrue) {
    const auto tangent = [](int sign) { return sign == 3 || sign == 4; };
    const auto atEnd = [](int kind) { return kind == 1 || kind == 2; };
    if ((tangent(sign1) || tangent(sign2)) &&
        (atEnd(first->GetCuttingKind()) || atEnd(second->GetCuttingKind()))) {
      first->SetCrossing(5);
      second->SetCrossing(5);
    }
    first->DetachFromContainerEnds();
  } else {
    first->ClearUnsetConfusionLimits();
    second->ClearUnsetConfusionLimits();
  }
  return second;
}



// One point solution in space: twin intersection vertices on the two edge curves, kinds from
// the two support boxes, signatures and crossings left unset (5); the one on the other edge is
// answered.
KyrSubdIntersectionVertex* KyrSubdEdge::Create3DCuttingVertex(KyrSubdEdge* edge,
                                                              KyrIntersectionEdgeCrvEdgeCrv* operation,
                                                              KyrSubdBoundingBox* myBox,
                                                              KyrSubdBoundingBox* theirBox,
                                                              KyrCloneManager* manager) {
  if (!IsLive(edge) || !operation || !myBox || !theirBox) KyrSubdBlockThrowInternalError();
  KyrEdgeCurve* curve1 = RetrieveEdgeCurve(nullptr);
  KyrEdgeCurve* curve2 = edge->RetrieveEdgeCurve(nullptr);
  if (!curve1 || !curve2) KyrSubdBlockThrowInternalError();
  // With a clone manager the operator ran on the images of the curves.
  KyrPointOnEdgeCurve* point1 = operation->GetPointOnEdgeCurve(
      KyrSubdImageOrSelf(manager, curve1), 1);
  KyrPointOnEdgeCurve* point2 = operation->GetPointOnEdgeCurve(
      KyrSubdImageOrSelf(manager, curve2), 2);
  if (manager) {
    KyrSubdBoundingBoxS* myLimits = myBox->GetBoxS();
    KyrSubdBoundingBoxS* theirLimits = theirBox->GetBoxS();
    if (!myLimits || !theirLimits) KyrSubdBlockThrowInternalError();
    KyrSubdCopySolutionPoints(manager,
                              {curve1, curve2, GetSupportCurve(), edge->GetSupportCurve(),
                               myLimits->GetStart(), myLimits->GetEnd(), theirLimits->GetStart(),
                               theirLimits->GetEnd()},
                              {&point1, &point2});
  }
  KyrSubdIntersectionVertex* first =
      TwinsOnBoxes(point1, point2, curve1, curve2, myBox, theirBox);
  auto* second = static_cast<KyrSubdIntersectionVertex*>(first->GetInterLink());
  first->DetachFromContainerEnds();
  return second;
}

KyrSubdIntersectionVertex* KyrSubdEdge::Create3DCuttingVertex(KyrSubdEdge* edge,
                                                              KyrPointOnEdgeCurve* point1,
                                                              KyrPointOnEdgeCurve* point2,
                                                              KyrCurve* curve1, KyrCurve* curve2) {
  if (!IsLive(edge) || !point1 || !point2) KyrSubdBlockThrowInternalError();
  KyrSubdBoundingBox* myBox = CalculateBoxOnSupport();
  KyrSubdBoundingBox* theirBox = edge->CalculateBoxOnSupport();
  if (!myBox || !theirBox) KyrSubdBlockThrowInternalError();
  KyrSubdIntersectionVertex* first =
      TwinsOnBoxes(point1, point2, curve1, curve2, myBox, theirBox);
  auto* second = static_cast<KyrSubdIntersectionVertex*>(first->GetInterLink());
  first->SetPositions(4, 4, 4, 4);
  second->SetPositions(4, 4, 4, 4);
  first->DetachFromContainerEnds();
  return second;
}


// A point on the edge curve is made on the support at `param`; the vertex of kind 9 on it
// takes its cutting kind from the start and end points and is linked on the edge by that kind.
// A parameter outside the edge (kind 8) is refused.
KyrSubdIntersectionVertex* KyrSubdEdge::CreateAndLinkIV(KyrGeoFactory* factory,
                                                        KyrSoftwareConfiguration*,
                                                        const KyrCrvParam& param) {
  if (!factory || !IsLive(start_) || !IsLive(end_)) KyrSubdBlockThrowInternalError();
  KyrPointOnEdgeCurve* startPoint = start_->RetrievePOEC();
  KyrPointOnEdgeCurve* endPoint = end_->RetrievePOEC();
  KyrEdgeCurve* edgeCurve = RetrieveEdgeCurve(nullptr);
  if (!startPoint || !endPoint || !support_ || !edgeCurve) KyrSubdBlockThrowInternalError();
  KyrPointOnEdgeCurve* point = factory->CreatePointOnEdgeCurve(support_, param, edgeCurve);
  if (!point) KyrSubdBlockThrowInternalError();
  KyrSubdIntersectionVertex* made = KyrSubdIntersectionVertex::Create(point, ReturnPCurve(), 9);
  if (!IsLive(made)) KyrSubdBlockThrowInternalError();
  made->SetCuttingKindOnEdge(1, 1, startPoint, endPoint);
  if (made->GetCuttingKind() == 8) {
    made->IsolateAndDelete();
    KyrSubdBlockThrowInternalError();
  }
  made->LinkOnEdgeByKind(this);
  return made;
}

// ---- Deposit of points and moves onto the extremities --------------------------------------

namespace {

// The macro point of `vertex` that receives deposited points: the vertex has no pending points
// and a macro point (0x2000d otherwise).
KyrMacroPoint* MacroPointOf(KyrVqVertex* vertex) {
  if (!vertex || vertex->HasPendingPoints() || !vertex->GetPoint())
    KyrSubdBlockThrowInternalError();
  auto* macro = KyrCachedCast<KyrMacroPoint>(vertex->GetPoint());
  if (!macro) KyrSubdBlockThrowInternalError();
  return macro;
}

// What a deposit reads of its edge: the extremity points of its box on its support and their
// parameters there, the support and the edge curve (0x2000d when one is missing).
struct DepositFrame {
  KyrPointOnEdgeCurve* start = nullptr;
  KyrPointOnEdgeCurve* end = nullptr;
  KyrCrvLimits limits;
  KyrEdgeCurve* edgeCurve = nullptr;
};

KyrCrvParam ParamOnSupport(KyrPointOnEdgeCurve* point, KyrCurve* support) {
  KyrCrvParam param;
  if (!point->GetParam(support, param)) KyrSubdBlockThrowInternalError();
  return param;
}

// The tolerance of a deposit that does not keep the resolution: 1.05 times the largest of the
// given tolerance, the resolution and the gaps of the edge's class and of the vertex, never
// above the lay-down tolerance.
double DepositTolerance(KyrSubdEdge* edge, KyrVqVertex* vertex, double tolerance,
                        double resolution) {
  KyrVqCell* cell = edge->GetClass();
  KyrVqEdge* model = cell ? cell->CastToEdge() : nullptr;
  if (!model || !vertex) KyrSubdBlockThrowInternalError();
  const double edgeGap = model->ComputeGap(0);
  const double vertexGap = vertex->ComputeGap();
  const double widest = std::max(vertexGap, std::max(tolerance, std::max(resolution, edgeGap)));
  return std::min(KyrSubdGetLayDownTolerance(), 1.05 * widest);
}

// The solutions of the inclusion of `point` in the edge's support within the deposit tolerance.
std::vector<KyrPointOnEdgeCurve*> IncludedPoints(KyrSubdEdge* edge, const DepositFrame& frame,
                                                 const KyrMathPoint& point, KyrVqVertex* vertex,
                                                 KyrSubdBoolean keepTolerance, double tolerance) {
  KyrGeoFactory* factory = GetFactory();
  KyrSoftwareConfiguration* configuration = KyrSubdSession::SafeGetConfig();
  if (!factory || !configuration) KyrSubdBlockThrowInternalError();
  const double resolution = factory->GetResolution();
  KyrInclusionPtCrv* inclusion = KyrCreateInclusion(
      factory, configuration, point, frame.edgeCurve, edge->GetSupportCurve(), resolution, 1);
  if (!inclusion) KyrSubdBlockThrowInternalError();
  std::vector<KyrPointOnEdgeCurve*> found;
  try {
    inclusion->SetLimits(frame.limits);
    if (keepTolerance == KyrSubdBooleanFalse)
      inclusion->SetTolerance(DepositTolerance(edge, vertex, tolerance, resolution));
    inclusion->Run();
    inclusion->Beginning();
    while (inclusion->Next()) found.push_back(inclusion->GetPointOnEdgeCurve());
  } catch (...) {
    inclusion->Remove();
    throw;
  }
  inclusion->Remove();
  return found;
}

}  // namespace

// The extremity points of the edge's box on its support, their parameters as search limits,
// and the edge curve.
static DepositFrame FrameOf(KyrSubdEdge* edge) {
  DepositFrame frame;
  KyrSubdBoundingBox* box = edge->CalculateBoxOnSupport();
  KyrSubdBoundingBoxS* limits = box ? box->GetBoxS() : nullptr;
  frame.start = limits ? limits->GetStart() : nullptr;
  frame.end = limits ? limits->GetEnd() : nullptr;
  KyrCurve* support = edge->GetSupportCurve();
  frame.edgeCurve = edge->RetrieveEdgeCurve(nullptr);
  if (!frame.start || !frame.end || !support || !frame.edgeCurve)
    KyrSubdBlockThrowInternalError();
  frame.limits =
      KyrCrvLimits(ParamOnSupport(frame.start, support), ParamOnSupport(frame.end, support));
  return frame;
}

// A deposited vertex on `point`: kind 9 on the edge's support, located between the frame's
// extremities with the position flag. A vertex outside the edge is an internal error (with
// `discard`, it first goes to the garbage).
static KyrSubdIntersectionVertex* DepositedVertex(KyrSubdEdge* edge, const DepositFrame& frame,
                                                  KyrPointOnEdgeCurve* point,
                                                  KyrSubdBoolean position, bool discard) {
  KyrSubdIntersectionVertex* vertex = KyrSubdIntersectionVertex::Create(
      point, KyrCachedCast<KyrPCurve>(edge->GetSupportCurve()), 9);
  if (!vertex) KyrSubdBlockThrowInternalError();
  vertex->SetCuttingKindOnEdge(1, position, frame.start, frame.end);
  if (vertex->GetCuttingKind() == 8) {
    if (discard) {
      vertex->Isolate();
      KyrSubdOccurence* dropped = vertex;
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dropped);
    }
    KyrSubdBlockThrowInternalError();
  }
  return vertex;
}

void KyrSubdEdge::Deposit(const KyrMathPoint& point, KyrVqVertex* vertex,
                          KyrSubdBoolean keepTolerance, double tolerance, KyrSubdBoolean position,
                          KyrSubdArrayOccurenceP& result) {
  const DepositFrame frame = FrameOf(this);
  for (KyrPointOnEdgeCurve* found :
       IncludedPoints(this, frame, point, vertex, keepTolerance, tolerance)) {
    KyrSubdIntersectionVertex* made = DepositedVertex(this, frame, found, position, false);
    if (vertex) MacroPointOf(vertex)->AddPoint(made->GetPOEC());
    result.Add(made);
  }
}

void KyrSubdEdge::Deposit(KyrPoint* point, KyrVqVertex* vertex, KyrSubdBoolean keepTolerance,
                          double tolerance, KyrSubdBoolean position,
                          KyrSubdArrayOccurenceP& result) {
  if (!point || !vertex) KyrSubdBlockThrowInternalError();
  const int before = result.GetCount();
  const DepositFrame frame = FrameOf(this);

  // A point already on the edge curve (the point itself, or one its macro point gathers) is
  // turned into the edge's vertex as it is.
  KyrPointOnEdgeCurve* onCurve = nullptr;
  std::vector<KyrPoint*> pending{point};
  while (!pending.empty() && !onCurve) {
    KyrPoint* current = pending.back();
    pending.pop_back();
    if (!current) continue;
    if (current->IsATypeOf(KyrGeometricTypes::kPointOnEdgeCurve)) {
      auto* candidate = static_cast<KyrPointOnEdgeCurve*>(current);
      if (candidate->GetEdgeCurve() == frame.edgeCurve) onCurve = candidate;
    } else if (current->IsATypeOf(KyrGeometricTypes::kMacroPoint)) {
      const KyrListPtrKyrPoint& gathered = static_cast<KyrMacroPoint*>(current)->GetPoints();
      for (int i = gathered.Size(); i >= 1; --i) pending.push_back(gathered[i]);
    }
  }
  if (onCurve) {
    KyrSubdArrayPointOnEdgeCurveP list;
    list.Add(onCurve);
    FromPOECSToVertices(&list, result, vertex, position, 0);
    if (result.GetCount() > before) return;
  }

  const std::vector<KyrPointOnEdgeCurve*> found = IncludedPoints(
      this, frame, point->GetMathPoint(), vertex, keepTolerance, tolerance);
  for (KyrPointOnEdgeCurve* solution : found) {
    if (!solution) KyrSubdBlockThrowInternalError(0x2000d);
    KyrSubdIntersectionVertex* made = DepositedVertex(this, frame, solution, position, true);
    MacroPointOf(vertex)->AddPoint(made->GetPOEC());
    result.Add(made);
  }
}

KyrSubdBoolean KyrSubdEdge::DepositWithMinDistance(const KyrMathPoint& point, KyrVqVertex* vertex,
                                                   double tolerance,
                                                   KyrSubdIntersectionVertex*& made) {
  if (!vertex) KyrSubdBlockThrowInternalError();
  made = nullptr;
  KyrGeoFactory* factory = GetFactory();
  KyrSoftwareConfiguration* configuration = KyrSubdSession::SafeGetConfig();
  if (!factory || !configuration) KyrSubdBlockThrowInternalError();
  double distance = std::numeric_limits<double>::infinity();
  KyrCrvParam param;
  if (KyrError* error = ComputeMinDistanceToPoint(factory, configuration, point, distance, param))
    KyrSubdThrowAnsweredError(error, __FILE__, __LINE__);
  made = CreateAndLinkIV(factory, configuration, param);
  if (!IsLive(made)) KyrSubdBlockThrowInternalError();
  KyrVqVertex* owner = vertex;
  KyrMacroPoint* macro = nullptr;
  const bool far = KyrWithinResolution::IsBeyond(distance, tolerance);
  if (far) {
    KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
    KyrVqBody* body = parameters ? parameters->_ContainerBody : nullptr;
    owner = body ? body->CreateVertexInContainer() : nullptr;
    macro = factory->CreateMacroPoint();
    if (!owner || !macro) KyrSubdBlockThrowInternalError();
    owner->SetGeometry(macro, 1);
  } else {
    macro = MacroPointOf(vertex);
  }
  macro->AddPoint(made->GetPOEC());
  owner->LinkOccurence(made);
  return far ? KyrSubdBooleanFalse : KyrSubdBooleanTrue;
}

KyrSubdIntersectionVertex* KyrSubdEdge::ForceDeposit(const KyrMathPoint& point, KyrVqVertex* vertex,
                                                     KyrSubdBoolean keepTolerance,
                                                     KyrSubdBoolean position) {
  KyrGeoFactory* factory = GetFactory();
  KyrSubdParameters* parameters =
      KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
  KyrSoftwareConfiguration* configuration = KyrSubdSession::SafeGetConfig();
  if (!vertex || !factory || !parameters || !configuration) KyrSubdBlockThrowInternalError();
  const DepositFrame frame = FrameOf(this);
  const int kind = parameters->_OperationType;
  double tolerance = factory->GetResolution();
  KyrDistanceMinPtCrv* minimum = KyrCreateDistanceMin(factory, configuration, point, support_, 1);
  if (!minimum) KyrSubdBlockThrowInternalError();
  KyrSubdIntersectionVertex* made = nullptr;
  try {
    minimum->SetLimits(frame.limits);
    if (keepTolerance == KyrSubdBooleanFalse) {
      tolerance = KyrSubdGetLayDownTolerance();
      if ((kind == KyrSubdOperationProjection || kind == KyrSubdOperationSmartProjection) &&
          KyrSubdEdgeSessionLevel("Orx_Versionning_Projection_DepositPoint") >=
              KyrOrxVersionLevel_Projection_DepositPoint &&
          IsCE() == KyrSubdBooleanTrue)
        tolerance += static_cast<KyrSubdConfusedEdge*>(this)->GetDistance();
    }
    minimum->SetTolerance(tolerance);
    minimum->Run();
    if (KyrWithinResolution::IsWithin(minimum->GetDistance(), tolerance)) {
      KyrPointOnEdgeCurve* at =
          factory->CreatePointOnEdgeCurve(support_, minimum->GetParam(), frame.edgeCurve);
      if (!at) KyrSubdBlockThrowInternalError();
      made = DepositedVertex(this, frame, at, position, false);
      if (!IsLive(made)) KyrSubdBlockThrowInternalError();
      MacroPointOf(vertex)->AddPoint(made->GetPOEC());
    }
  } catch (...) {
    minimum->Remove();
    throw;
  }
  minimum->Remove();
  return made;
}

void KyrSubdEdge::MoveOn() {
  if (!start_ || !end_) KyrSubdBlockThrowInternalError();
  KyrVqCell* startClass = start_->GetClass();
  KyrVqCell* endClass = end_->GetClass();
  std::vector<KyrSubdIntersectionVertex*> toStart;
  std::vector<KyrSubdIntersectionVertex*> toEnd;
  auto keep = [](std::vector<KyrSubdIntersectionVertex*>& list, KyrSubdIntersectionVertex* v) {
    if (std::find(list.begin(), list.end(), v) == list.end()) list.push_back(v);
  };
  KyrSubdArrayOccurenceP* contents = GetLowerDimContents();
  for (int i = 0; contents && i < contents->GetCount(); ++i) {
    auto* content = static_cast<KyrSubdIntersectionVertex*>((*contents)[i]);
    if (!content) KyrSubdBlockThrowInternalError(0x2000d);
    KyrVqCell* cell = content->GetClass();
    if (!cell) KyrSubdBlockThrowInternalError();
    if (cell == startClass) {
      keep(toStart, content);
      continue;
    }
    if (cell == endClass) {
      keep(toEnd, content);
      continue;
    }
    KyrVqVertex* model = cell->CastToVertex();
    if (!model) continue;
    KyrSubdArrayMemVertexP& occurrences = model->GetSubdVertices();
    for (int j = 0; j < occurrences.GetCount(); ++j) {
      KyrSubdVertex* occurrence = occurrences[j];
      if (!occurrence) KyrSubdBlockThrowInternalError(0x2000d);
      if (occurrence->IsIV() != KyrSubdBooleanTrue) continue;
      KyrSubdOccurence* container =
          static_cast<KyrSubdIntersectionVertex*>(occurrence)->GetContainer();
      KyrVqCell* containerClass = container ? container->GetClass() : nullptr;
      if (!containerClass) continue;
      if (containerClass == startClass) {
        keep(toStart, content);
        break;
      }
      if (containerClass == endClass) {
        keep(toEnd, content);
        break;
      }
    }
  }
  for (KyrSubdIntersectionVertex* v : toStart)
    v->MoveOn(start_, KyrSubdBooleanFalse, KyrSubdBooleanFalse);
  for (KyrSubdIntersectionVertex* v : toEnd)
    v->MoveOn(end_, KyrSubdBooleanFalse, KyrSubdBooleanFalse);
}

void KyrSubdEdge::MoveOn_WithGeometricTest(KyrGeoFactory* factory,
                                           KyrSoftwareConfiguration* configuration) {
  KyrSubdArrayOccurenceP* contents = GetLowerDimContents();
  if (!contents || contents->GetCount() == 0) return;
  SortVerticesContents();
  KyrVqCell* startCell = start_ ? start_->GetClass() : nullptr;
  KyrVqCell* endCell = end_ ? end_->GetClass() : nullptr;
  KyrVqVertex* startClass = startCell ? startCell->CastToVertex() : nullptr;
  KyrVqVertex* endClass = endCell ? endCell->CastToVertex() : nullptr;
  if (!startClass || !endClass || !factory) KyrSubdBlockThrowInternalError();
  const double resolution = factory->GetResolution();
  const double startGap = std::max(resolution, startClass->ComputeGap());
  const double endGap = std::max(resolution, endClass->ComputeGap());
  const int count = contents->GetCount();
  std::vector<KyrSubdVertex*> nearStart;
  std::vector<KyrSubdVertex*> nearEnd;
  for (int i = 0; i < count; ++i) {
    auto* content = static_cast<KyrSubdVertex*>((*contents)[i]);
    if (!content) KyrSubdBlockThrowInternalError(0x2000d);
    if (KyrSubdEdgeContentIsConfusedWithVertex(factory, configuration, content, start_,
                                               startGap) != KyrSubdBooleanTrue)
      break;
    nearStart.push_back(content);
  }
  for (int i = count - 1; i >= 0; --i) {
    auto* content = static_cast<KyrSubdVertex*>((*contents)[i]);
    if (!content) KyrSubdBlockThrowInternalError(0x2000d);
    if (KyrSubdEdgeContentIsConfusedWithVertex(factory, configuration, content, end_, endGap) !=
        KyrSubdBooleanTrue)
      break;
    nearEnd.push_back(content);
  }
  auto in = [](const std::vector<KyrSubdVertex*>& list, KyrSubdVertex* v) {
    return std::find(list.begin(), list.end(), v) != list.end();
  };
  for (KyrSubdVertex* v : nearStart)
    if (!in(nearEnd, v))
      static_cast<KyrSubdIntersectionVertex*>(v)->MoveOn(start_, KyrSubdBooleanFalse,
                                                         KyrSubdBooleanFalse);
  for (KyrSubdVertex* v : nearEnd)
    if (!in(nearStart, v))
      static_cast<KyrSubdIntersectionVertex*>(v)->MoveOn(end_, KyrSubdBooleanFalse,
                                                         KyrSubdBooleanFalse);
}

void KyrSubdEdge::AdjustOnExtremities(KyrSubdCheckParameters* check, KyrCurve* curve,
                                      KyrPointOnEdgeCurve* first, KyrPointOnEdgeCurve* second,
                                      KyrPointOnEdgeCurve* third, KyrSubdBoolean& sameFirst,
                                      KyrSubdBoolean& sameSecond) {
  if (!check || !curve) KyrSubdBlockThrowInternalError();
  KyrSoftwareConfiguration* configuration =
      KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::SafeGetConfig();
  KyrSoftwareConfiguration* own = configuration ? nullptr : new KyrSoftwareConfiguration();
  if (own) configuration = own;
  try {
    const double tolerance = check->GetTolerance();
    if (first == second) {
      sameFirst = sameSecond = KyrSubdBooleanTrue;
    } else {
      sameFirst = sameSecond = KyrSubdBooleanFalse;
      if (check->GetToleranceRestrictedMode() == KyrSubdBooleanFalse) {
        if (!second || !third) KyrSubdBlockThrowInternalError();
        const double apart = second->GetMathPoint().DistanceTo(third->GetMathPoint());
        if (apart > tolerance) {
          KyrConfusionPtOnCrvPtOnCrv* confusion =
              KyrCreateConfusion(curve->GetFactory(), configuration, first, second, curve,
                                 apart + tolerance, 0);
          if (!confusion) KyrSubdBlockThrowInternalError();
          try {
            if (confusion->GetConfusion()) sameSecond = KyrSubdBooleanTrue;
          } catch (...) {
            confusion->Remove();
            throw;
          }
          confusion->Remove();
        }
      }
    }
  } catch (...) {
    if (own) own->Release();
    throw;
  }
  if (own) own->Release();
}

KyrSubdBoolean KyrSubdEdgeContentIsConfusedWithVertex(KyrGeoFactory* factory,
                                                      KyrSoftwareConfiguration* configuration,
                                                      KyrSubdVertex* content,
                                                      KyrSubdBoundingVertex* extremity,
                                                      double tolerance) {
  KyrPoint* atExtremity = extremity ? extremity->GetSupportPoint() : nullptr;
  KyrPoint* atContent = content ? content->GetSupportPoint() : nullptr;
  KyrSubdEdge* edge = extremity ? extremity->GetEdge() : nullptr;
  KyrCurve* curve = edge ? edge->GetSupportCurve() : nullptr;
  KyrVqCell* cell = content ? content->GetClass() : nullptr;
  KyrVqVertex* model = cell ? cell->CastToVertex() : nullptr;
  if (!atExtremity || !atContent || !curve || !model) return KyrSubdBooleanFalse;
  const double used = std::max(tolerance, model->ComputeGap());
  return KyrGeoTools::KyrGetConfusion(factory, configuration, atExtremity, atContent, curve, used)
             ? KyrSubdBooleanTrue
             : KyrSubdBooleanFalse;
}
