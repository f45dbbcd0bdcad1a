// The confusions that the intersection of two edges finds: a stretch where their curves run
// along each other becomes two confused edges, one on each edge, limited by two pairs of twin
// intersection vertices and given one model edge on the merged curve of the stretch.
#include <exception>
#include <memory>

#include "KyrCloneManager.h"
#include "KyrCrvParam.h"
#include "KyrEdgeCurve.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrIntersectionEdgeCrvEdgeCrv.h"
#include "KyrIntersectionPCrvPCrv.h"
#include "KyrMathSetOfPointsND.h"
#include "KyrMathTransformation1D.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdBoundingBox.h"
#include "KyrSubdBoundingBoxS.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdEdgeLevels.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdMappingOnEdgeCurves.h"
#include "KyrSubdSettings.h"
#include "KyrSubdSolutionCopies.h"
#include "KyrTopObjInternalError.h"
#include "KyrTryConfusionCrvCrv.h"
#include "KyrVqCell.h"
#include "KyrVqEdge.h"

namespace {

// The twin pair on `point1` (over `curve1`) and `point2` (over `curve2`): the first vertex is
// answered, its twin is its InterLink. Cutting kinds against the two boxes' end points; with
// `inSpace`, their position merge state FALSE.
KyrSubdIntersectionVertex* TwinPair(KyrPointOnEdgeCurve* point1, KyrPointOnEdgeCurve* point2,
                                    KyrCurve* curve1, KyrCurve* curve2,
                                    KyrSubdBoundingBoxS* myLimits,
                                    KyrSubdBoundingBoxS* theirLimits,
                                    KyrSubdIntersectionVertex*& twin, bool inSpace = true) {
  KyrSubdIntersectionVertex* first = KyrSubdVertex::CreateTwinIntersectionVertices(
      point1, point2, curve1, curve2, 9, 9, 5, 5, 5, 5, 1);
  if (!KyrSubdOccurence::IsLive(first)) KyrSubdBlockThrowInternalError();
  twin = static_cast<KyrSubdIntersectionVertex*>(first->GetInterLink());
  if (!KyrSubdOccurence::IsLive(twin)) KyrSubdBlockThrowInternalError();
  first->SetCuttingKindOnEdge(-1, -1, myLimits->GetStart(), myLimits->GetEnd());
  twin->SetCuttingKindOnEdge(-1, -1, theirLimits->GetStart(), theirLimits->GetEnd());
  if (inSpace) {
    first->SetPositionMerge(KyrSubdBooleanFalse);
    twin->SetPositionMerge(KyrSubdBooleanFalse);
  }
  return first;
}

// The sense of a stretch from `a` to `b` along their curve: 1 upwards, -1 otherwise.
int SenseOf(KyrPointOnEdgeCurve* a, KyrPointOnEdgeCurve* b) {
  return a->GetParam() < b->GetParam() ? 1 : -1;
}

// The limits of `edge` rest on the merged curve's limit points in the sense of its own edge
// curve inside the merged one (`sense`), which is also its orientation against the class.
void RestOnMerged(KyrSubdConfusedEdge* edge, int sense, KyrPointOnEdgeCurve* first,
                  KyrPointOnEdgeCurve* second) {
  KyrSubdBoundingVertex* start = edge->GetStart();
  KyrSubdBoundingVertex* end = edge->GetEnd();
  if (!KyrSubdOccurence::IsLive(start) || !KyrSubdOccurence::IsLive(end))
    KyrSubdBlockThrowInternalError();
  if (sense == 1) {
    start->SetSupportPoint(first);
    end->SetSupportPoint(second);
  } else if (sense == -1) {
    start->SetSupportPoint(second);
    end->SetSupportPoint(first);
  } else {
    KyrSubdBlockThrowInternalError();
  }
  edge->SetOriVsClass(static_cast<KyrSubdBoolean>(sense));
}

KyrSubdEdgeSwitch theNoMergeSwitch("ConditionalNoMergeECForCE");

// The point where a confusion of the tool starts or ends on `pcurve`: an extremity of the edge
// standing exactly at `param`, else a new point of the edge curve there.
KyrPointOnEdgeCurve* EndOfConfusion(const KyrCrvParam& param, KyrPointOnEdgeCurve* startPoint,
                                    const KyrCrvParam& startParam, KyrPointOnEdgeCurve* endPoint,
                                    const KyrCrvParam& endParam, bool preferEnd, KyrPCurve* pcurve,
                                    KyrEdgeCurve* curve) {
  KyrPointOnEdgeCurve* first = preferEnd ? endPoint : startPoint;
  const KyrCrvParam& firstParam = preferEnd ? endParam : startParam;
  KyrPointOnEdgeCurve* second = preferEnd ? startPoint : endPoint;
  const KyrCrvParam& secondParam = preferEnd ? startParam : endParam;
  if (first && firstParam == param) return first;
  if (second && secondParam == param) return second;
  KyrPointOnEdgeCurve* made = ::GetFactory()->CreatePointOnEdgeCurve(pcurve, param, curve);
  if (!made) KyrSubdBlockThrowInternalError();
  return made;
}

// The parameter on `source` of the point at `param` on its image by `manager`.
KyrCrvParam BackOnSource(KyrCloneManager* manager, KyrPCurve* source, const KyrCrvParam& param) {
  const KyrMathTransformation1D* w = manager->RetrieveTransfoW(source);
  if (!w || w->IsIdentity()) return param;
  KyrMathTransformation1D back;
  if (!w->Inverse(back)) KyrSubdBlockThrowInternalError();
  return KyrCrvParam(back.Apply(param.GetParam()));
}

// The point of an extremity vertex of `edge` and its parameter on `pcurve`; a missing vertex
// leaves both at null and 0.
void ExtremityOn(KyrSubdBoundingVertex* vertex, KyrPCurve* pcurve, KyrPointOnEdgeCurve*& point,
                 KyrCrvParam& param) {
  point = nullptr;
  param = KyrCrvParam(0.0);
  if (!vertex) return;
  point = vertex->RetrievePOEC();
  if (!point || !point->GetParam(pcurve, param)) KyrSubdBlockThrowInternalError();
}

}  // namespace

void KyrSubdEdge::PackIntersectionVerticesOnSupport(
    KyrSubdEdge* edge, KyrPCurve* mine, KyrPCurve* theirs, KyrIntersectionPCrvPCrv* operation,
    KyrSubdBoundingBox* myBox, KyrSubdBoundingBox* theirBox, KyrSubdIntersectionVertex*& first,
    KyrSubdIntersectionVertex*& second, KyrSubdBoolean& orientation, KyrCloneManager* manager,
    KyrTryConfusionCrvCrv* tool) {
  first = second = nullptr;
  if (!IsLive(edge) || !mine || !theirs || !operation || !myBox || !theirBox)
    KyrSubdBlockThrowInternalError();
  KyrSubdBoundingBoxS* myLimits = myBox->GetBoxS();
  KyrSubdBoundingBoxS* theirLimits = theirBox->GetBoxS();
  KyrEdgeCurve* curve1 = RetrieveEdgeCurve(nullptr);
  KyrEdgeCurve* curve2 = edge->RetrieveEdgeCurve(nullptr);
  if (!myLimits || !theirLimits || !curve1 || !curve2) KyrSubdBlockThrowInternalError();

  KyrPointOnEdgeCurve *start1 = nullptr, *end1 = nullptr, *start2 = nullptr, *end2 = nullptr;
  if (tool) {
    tool->BeginningConfusion();
    if (!tool->NextConfusion()) KyrSubdBlockThrowInternalError();
    // With a clone manager the tool ran on the images of the p-curves: its limits are brought
    // back onto the p-curves themselves.
    KyrCrvParam a1, b1, a2, b2;
    tool->GetConfusionLimits(KyrSubdImageOrSelf(manager, mine), a1, b1);
    tool->GetConfusionLimits(KyrSubdImageOrSelf(manager, theirs), a2, b2);
    if (manager) {
      for (KyrCrvParam* param : {&a1, &b1}) *param = BackOnSource(manager, mine, *param);
      for (KyrCrvParam* param : {&a2, &b2}) *param = BackOnSource(manager, theirs, *param);
    }
    KyrPointOnEdgeCurve *s1Point, *e1Point, *s2Point, *e2Point;
    KyrCrvParam s1, e1, s2, e2;
    ExtremityOn(GetStart(), mine, s1Point, s1);
    ExtremityOn(GetEnd(), mine, e1Point, e1);
    ExtremityOn(edge->GetStart(), theirs, s2Point, s2);
    ExtremityOn(edge->GetEnd(), theirs, e2Point, e2);
    start1 = EndOfConfusion(a1, s1Point, s1, e1Point, e1, false, mine, curve1);
    end1 = EndOfConfusion(b1, s1Point, s1, e1Point, e1, true, mine, curve1);
    start2 = EndOfConfusion(a2, s2Point, s2, e2Point, e2, false, theirs, curve2);
    end2 = EndOfConfusion(b2, s2Point, s2, e2Point, e2, true, theirs, curve2);
  } else {
    // With a clone manager the operator ran on the images, and its points come back among the
    // edges' own objects.
    KyrEdgeCurve* image1 = KyrSubdImageOrSelf(manager, curve1);
    KyrEdgeCurve* image2 = KyrSubdImageOrSelf(manager, curve2);
    KyrPCurve* imageMine = KyrSubdImageOrSelf(manager, mine);
    KyrPCurve* imageTheirs = KyrSubdImageOrSelf(manager, theirs);
    start1 = operation->GetConfusionStartPoint(image1, imageMine, 1);
    end1 = operation->GetConfusionEndPoint(image1, imageMine, 1);
    start2 = operation->GetConfusionStartPoint(image2, imageTheirs, 2);
    end2 = operation->GetConfusionEndPoint(image2, imageTheirs, 2);
    if (!start1 || !end1 || !start2 || !end2) KyrSubdBlockThrowInternalError();
    if (manager)
      KyrSubdCopySolutionPoints(
          manager,
          {curve1, curve2, mine, theirs, myLimits->GetStart(), myLimits->GetEnd(),
           theirLimits->GetStart(), theirLimits->GetEnd()},
          {&start1, &end1, &start2, &end2});
  }

  KyrCrvParam startOn2, endOn2;
  if (!start2->GetParam(theirs, startOn2) || !end2->GetParam(theirs, endOn2))
    KyrSubdBlockThrowInternalError();
  orientation = endOn2 < startOn2 ? KyrSubdBooleanFalse : KyrSubdBooleanTrue;

  KyrSubdIntersectionVertex* twin = nullptr;
  first = TwinPair(start1, start2, mine, theirs, myLimits, theirLimits, twin, false);
  second = TwinPair(end1, end2, mine, theirs, myLimits, theirLimits, twin, false);
}

void KyrSubdEdge::Create2DCuttingMixedPoint(KyrSubdEdge* edge, KyrIntersectionPCrvPCrv* operation,
                                            KyrPCurve* mine, KyrPCurve* theirs,
                                            KyrSubdBoundingBox* myBox,
                                            KyrSubdBoundingBox* theirBox, KyrSubdBoolean signMode,
                                            KyrSubdIntersectionVertex*& start,
                                            KyrSubdIntersectionVertex*& end,
                                            KyrCloneManager* manager) {
  start = end = nullptr;
  if (!IsLive(edge) || !operation || !mine || !theirs || !myBox || !theirBox)
    KyrSubdBlockThrowInternalError();
  KyrEdgeCurve* curve1 = RetrieveEdgeCurve(nullptr);
  KyrEdgeCurve* curve2 = edge->RetrieveEdgeCurve(nullptr);
  KyrSubdBoundingBoxS* myLimits = myBox->GetBoxS();
  KyrSubdBoundingBoxS* theirLimits = theirBox->GetBoxS();
  if (!curve1 || !curve2 || !myLimits || !theirLimits) KyrSubdBlockThrowInternalError();
  // With a clone manager the operator ran on the images of the curves, and the vertices are
  // made on copies of its points among the edges' own objects.
  KyrEdgeCurve* image1 = KyrSubdImageOrSelf(manager, curve1);
  KyrEdgeCurve* image2 = KyrSubdImageOrSelf(manager, curve2);
  KyrPCurve* imageMine = KyrSubdImageOrSelf(manager, mine);
  KyrPCurve* imageTheirs = KyrSubdImageOrSelf(manager, theirs);
  KyrPointOnEdgeCurve* start1 = operation->GetStartMixedSolution(image1, imageMine, 1);
  KyrPointOnEdgeCurve* start2 = operation->GetStartMixedSolution(image2, imageTheirs, 2);
  KyrPointOnEdgeCurve* end1 = operation->GetEndMixedSolution(image1, imageMine, 1);
  KyrPointOnEdgeCurve* end2 = operation->GetEndMixedSolution(image2, imageTheirs, 2);
  if (manager)
    KyrSubdCopySolutionPoints(manager,
                              {curve1, curve2, mine, theirs, myLimits->GetStart(),
                               myLimits->GetEnd(), theirLimits->GetStart(), theirLimits->GetEnd()},
                              {&start1, &start2, &end1, &end2});

  KyrSubdIntersectionVertex* startTwin = nullptr;
  KyrSubdIntersectionVertex* endTwin = nullptr;
  KyrSubdIntersectionVertex* atStart =
      TwinPair(start1, start2, mine, theirs, myLimits, theirLimits, startTwin, false);
  KyrSubdIntersectionVertex* atEnd =
      TwinPair(end1, end2, mine, theirs, myLimits, theirLimits, endTwin, false);
  for (KyrSubdIntersectionVertex* vertex : {atStart, startTwin, atEnd, endTwin})
    vertex->SetMixed(KyrSubdBooleanTrue);
  if (signMode == KyrSubdBooleanTrue) {
    atStart->DetachFromContainerEnds();
    atEnd->DetachFromContainerEnds();
  } else {
    for (KyrSubdIntersectionVertex* vertex : {atStart, startTwin, atEnd, endTwin})
      vertex->ClearUnsetConfusionLimits();
  }
  KyrVqCell* startClass = atStart->GetClass();
  KyrVqCell* endClass = atEnd->GetClass();
  if (!startClass || !endClass) KyrSubdBlockThrowInternalError();
  if (startClass != endClass) startClass->Merge(endClass, nullptr);
  start = startTwin;
  end = endTwin;
}

namespace {

// Whether the limit vertices of `confused` rest, through their intersection vertices, on
// exactly the start and end points of `edge`.
bool LimitsRestOnEnds(KyrSubdConfusedEdge* confused, KyrSubdEdge* edge) {
  KyrPoint* ends[2] = {edge->GetStart() ? edge->GetStart()->GetSupportPoint() : nullptr,
                       edge->GetEnd() ? edge->GetEnd()->GetSupportPoint() : nullptr};
  KyrSubdBoundingVertex* limits[2] = {confused->GetStart(), confused->GetEnd()};
  KyrPoint* points[2] = {nullptr, nullptr};
  for (int k = 0; k < 2; ++k) {
    KyrSubdConfusionLimitVertex* limit = limits[k] ? limits[k]->CastToCLV() : nullptr;
    KyrSubdIntersectionVertex* vertex = limit ? limit->GetLimit() : nullptr;
    points[k] = vertex ? vertex->GetSupportPoint() : nullptr;
  }
  if (!ends[0] || !ends[1] || !points[0] || !points[1]) return false;
  return (points[0] == ends[0] && points[1] == ends[1]) ||
         (points[0] == ends[1] && points[1] == ends[0]);
}

bool HasContents(KyrSubdEdge* edge) {
  return edge->GetLowerDimContentsCount() > 0 || edge->GetIsoDimContentsCount() > 0;
}

}  // namespace

// The conditions under which a confusion of an edge curve with an intersection edge goes back
// onto the edge curve's own curve instead of a merged one.
bool KyrSubdEdge::MergeIsUndone(KyrSubdEdge* edge, KyrEdgeCurve* curve1, KyrEdgeCurve* curve2,
                                KyrSubdConfusedEdge* mine, KyrSubdConfusedEdge* theirs) {
  if (HasContents(this) || HasContents(edge)) return false;
  KyrVqEdge* ownClass = GetVqEdge();
  KyrVqEdge* otherClass = edge->GetVqEdge();
  if (!ownClass || !otherClass || ownClass->GetSubdEdgesCount() != 1 ||
      otherClass->GetSubdEdgesCount() != 2)
    return false;
  if (KyrSubdHaveSameSurfacePCurvePairs(curve1, curve2) != KyrSubdBooleanTrue) return false;
  if (edge->GetContainer() || (edge->GetStart() && edge->GetStart()->GetContainer()) ||
      (edge->GetEnd() && edge->GetEnd()->GetContainer()))
    return false;
  return LimitsRestOnEnds(mine, this) && LimitsRestOnEnds(theirs, edge);
}

// The confusion of this edge curve with the intersection edge `edge` goes back onto this edge's
// own curve: the merged curve and the points made on it leave the factory, and both confused
// edges, the intersection edge and its twin take this edge's geometry.
void KyrSubdEdge::UndoMerge(KyrSubdEdge* edge, KyrEdgeCurve* merged, KyrSubdConfusedEdge* mine,
                            KyrSubdConfusedEdge* theirs, KyrSubdBoolean relative) {
  KyrGeoFactory* factory = GetFactory();
  KyrSubdIntersectionEdge* intersection = edge->CastToIntersectionEdge();
  if (!factory || !intersection || !IsLive(mine->GetStart()) || !IsLive(mine->GetEnd()))
    KyrSubdBlockThrowInternalError();
  for (KyrSubdBoundingVertex* limit : {mine->GetStart(), mine->GetEnd()})
    if (KyrPointOnEdgeCurve* point = limit->GetPOEC()) factory->Remove(point);
  factory->Remove(merged);
  const int o = intersection->GetOrientationVsInter();
  KyrSubdIntersectionEdge* inter = intersection->GetInter();
  mine->ReplaceGeometry(this, KyrSubdBooleanTrue, KyrSubdBooleanFalse);
  theirs->ReplaceGeometry(this, relative, KyrSubdBooleanTrue);
  edge->ReplaceGeometry(this, relative, KyrSubdBooleanFalse);
  if (inter) {
    const bool undecided = (o != 1 && o != -1) || (relative != 1 && relative != -1);
    inter->ReplaceGeometry(
        this, undecided ? KyrSubdBooleanUnset : static_cast<KyrSubdBoolean>(o * relative),
        KyrSubdBooleanTrue);
  }
}

KyrSubdConfusedEdge* KyrSubdEdge::Create2DCuttingConfusion(
    KyrSubdEdge* edge, KyrIntersectionPCrvPCrv* operation, KyrPCurve* mine, KyrPCurve* theirs,
    KyrSubdBoundingBox* myBox, KyrSubdBoundingBox* theirBox, KyrSubdBoolean signMode,
    KyrCloneManager* manager, KyrTryConfusionCrvCrv* tool) {
  if (!IsLive(edge) || !operation) KyrSubdBlockThrowInternalError();
  short orientation1 = 2;
  short orientation2 = 2;
  KyrEdgeCurve* curve1 = RetrieveEdgeCurve(&orientation1);
  KyrEdgeCurve* curve2 = edge->RetrieveEdgeCurve(&orientation2);
  if (!curve1 || !curve2) KyrSubdBlockThrowInternalError();

  KyrSubdIntersectionVertex* startVertex = nullptr;
  KyrSubdIntersectionVertex* endVertex = nullptr;
  KyrSubdBoolean relative = KyrSubdBooleanUnset;
  PackIntersectionVerticesOnSupport(edge, mine, theirs, operation, myBox, theirBox, startVertex,
                                    endVertex, relative, manager, tool);
  if (!IsLive(startVertex) || !IsLive(endVertex)) KyrSubdBlockThrowInternalError();
  auto* startTwin = static_cast<KyrSubdIntersectionVertex*>(startVertex->GetInterLink());
  auto* endTwin = static_cast<KyrSubdIntersectionVertex*>(endVertex->GetInterLink());

  auto* mineEdge = new KyrSubdConfusedEdge;
  auto* theirsEdge = new KyrSubdConfusedEdge;
  if (!IsLive(mineEdge) || !IsLive(theirsEdge)) KyrSubdBlockThrowInternalError();
  if (relative != KyrSubdBooleanTrue && relative != KyrSubdBooleanFalse)
    KyrSubdBlockThrowInternalError();
  mineEdge->CreateLimitVertices(mine, startVertex, endVertex, relative);
  if (relative == KyrSubdBooleanTrue)
    theirsEdge->CreateLimitVertices(theirs, startTwin, endTwin, relative);
  else
    theirsEdge->CreateLimitVertices(theirs, endTwin, startTwin, relative);
  mineEdge->LinkConfusedEdge(theirsEdge, relative);

  KyrMathSetOfPointsND* mapping = nullptr;
  if (tool) {
    tool->BeginningConfusion();
    tool->NextConfusion();
    tool->GetParamMapping(mapping);
  } else {
    mapping = operation->GetParamMapping();
  }
  if (!mapping) KyrSubdBlockThrowInternalError();
  {
    // Both sample the p-curves' parameters; the merged curve reads the edge curves'.
    std::unique_ptr<KyrMathSetOfPointsND> sampled(mapping);
    mapping = KyrSubdMappingOnEdgeCurves(*sampled, curve1, mine, curve2, theirs).release();
  }
  mineEdge->SetMergeMapping(mapping);
  theirsEdge->SetMergeMapping(mapping);

  KyrSubdBoolean drop = KyrSubdBooleanUnset;
  std::exception_ptr held;
  try {
    mineEdge->CreateMergedCurve(curve1, orientation1, curve2, orientation2, nullptr, &drop, -1);
    if (KyrSubdEdgeSessionLevel("ConditionalNoMergeECForCE") >= theNoMergeSwitch.Threshold()) {
      auto* model = dynamic_cast<KyrVqEdge*>(mineEdge->GetClass());
      KyrEdgeCurve* merged = model ? model->GetCurve() : nullptr;
      if (merged && merged != curve1 && merged != curve2 && IsEC() == KyrSubdBooleanTrue &&
          edge->IsIE() == KyrSubdBooleanTrue && MergeIsUndone(edge, curve1, curve2, mineEdge,
                                                              theirsEdge))
        UndoMerge(edge, merged, mineEdge, theirsEdge, relative);
    }
    if (signMode == KyrSubdBooleanTrue) {
      startVertex->DetachFromContainerEnds();
      endVertex->DetachFromContainerEnds();
    } else {
      startVertex->ClearUnsetConfusionLimits();
      endVertex->ClearUnsetConfusionLimits();
    }
  } catch (KyrError& error) {
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    held = std::current_exception();
    if (KyrSubdEdgeSessionLevel("Vb yu v kqgn !") >=
        KyrOrxVersionLevel_XHealing_CleaningActionForDSP)
      drop = KyrSubdBooleanTrue;
  }

  if (drop == KyrSubdBooleanTrue) {
    // Nothing of the confusion stays: both sides, and the twins that nothing holds any more.
    for (KyrSubdConfusedEdge* side : {mineEdge, theirsEdge}) {
      KyrSubdOccurence* occurrence = side;
      if (!IsLive(occurrence)) continue;
      side->Destroy(nullptr);
      AddInGlobalGarbageCollectorOrDelete(occurrence);
    }
    for (KyrSubdIntersectionVertex* twin : {startTwin, endTwin}) {
      KyrSubdOccurence* occurrence = twin;
      if (!IsLive(occurrence) || twin->IsDetached() != KyrSubdBooleanTrue) continue;
      twin->Isolate();
      AddInGlobalGarbageCollectorOrDelete(occurrence);
    }
  }
  if (held) std::rethrow_exception(held);
  return drop == KyrSubdBooleanTrue ? nullptr : theirsEdge;
}

KyrSubdConfusedEdge* KyrSubdEdge::Create3DCuttingConfusion(KyrSubdEdge* edge,
                                                           KyrIntersectionEdgeCrvEdgeCrv* operation,
                                                           KyrSubdBoundingBox* myBox,
                                                           KyrSubdBoundingBox* theirBox,
                                                           KyrCloneManager* manager) {
  if (!IsLive(edge) || !operation || !myBox || !theirBox) KyrSubdBlockThrowInternalError();
  short orientation1 = 2;
  short orientation2 = 2;
  KyrEdgeCurve* curve1 = RetrieveEdgeCurve(&orientation1);
  KyrEdgeCurve* curve2 = edge->RetrieveEdgeCurve(&orientation2);
  if (!curve1 || !curve2) KyrSubdBlockThrowInternalError();
  KyrSubdBoundingBoxS* myLimits = myBox->GetBoxS();
  KyrSubdBoundingBoxS* theirLimits = theirBox->GetBoxS();
  if (!myLimits || !theirLimits) KyrSubdBlockThrowInternalError();

  KyrPointOnEdgeCurve* mergedFirst = nullptr;
  KyrPointOnEdgeCurve* mergedSecond = nullptr;
  KyrEdgeCurve* merged = operation->GetEdgeCurve(mergedFirst, mergedSecond);
  if (!merged || !mergedFirst || !mergedSecond) KyrSubdBlockThrowInternalError();
  KyrPointOnEdgeCurve *a1 = nullptr, *a2 = nullptr, *b1 = nullptr, *b2 = nullptr;
  operation->GetFirstConfusionPoint(a1, a2);
  operation->GetSecondConfusionPoint(b1, b2);
  if (!a1 || !a2 || !b1 || !b2) KyrSubdBlockThrowInternalError();
  // With a clone manager the operator ran on copies: the merged curve and the points come back
  // among the edges' own objects in one run.
  if (manager)
    KyrSubdCopySolutionPoints(manager,
                              {curve1, curve2, GetSupportCurve(), edge->GetSupportCurve(),
                               myLimits->GetStart(), myLimits->GetEnd(), theirLimits->GetStart(),
                               theirLimits->GetEnd()},
                              {&mergedFirst, &mergedSecond, &a1, &a2, &b1, &b2}, &merged);
  const int s1 = SenseOf(a1, b1);
  const int s2 = SenseOf(a2, b2);
  const auto relative = static_cast<KyrSubdBoolean>(s1 * s2);

  KyrSubdIntersectionVertex* wa = nullptr;
  KyrSubdIntersectionVertex* wb = nullptr;
  KyrSubdIntersectionVertex* va = TwinPair(a1, a2, curve1, curve2, myLimits, theirLimits, wa);
  KyrSubdIntersectionVertex* vb = TwinPair(b1, b2, curve1, curve2, myLimits, theirLimits, wb);

  auto* mine = new KyrSubdConfusedEdge;
  auto* theirs = new KyrSubdConfusedEdge;
  if (!IsLive(mine) || !IsLive(theirs)) KyrSubdBlockThrowInternalError();
  mine->CreateLimitVertices(curve1, s1 == 1 ? va : vb, s1 == 1 ? vb : va, relative);
  theirs->CreateLimitVertices(curve2, s2 == 1 ? wa : wb, s2 == 1 ? wb : wa, relative);
  RestOnMerged(mine, merged->GetOrientation(curve1), mergedFirst, mergedSecond);
  RestOnMerged(theirs, merged->GetOrientation(curve2), mergedFirst, mergedSecond);

  // The two sides point at each other (their former partners let go) with the relative
  // orientation, then share the model edge on the merged curve.
  mine->LinkConfusedEdge(theirs, relative);
  mine->CreateMergedCurve(curve1, orientation1, curve2, orientation2, merged, nullptr, -1);
  va->DetachFromContainerEnds();
  vb->DetachFromContainerEnds();
  return theirs;
}
