// Points on edge curve of the engine edge: their creation, their replacement on the edge and on
// every occurrence of its class, and the order of the vertices lying on the edge.
//
// A new point reaches every vertex that shared the old one: the class walk hands the points in
// the class's direction, each occurrence turns them into its own direction, and the extremity
// (with the vertices placed at it, when asked) takes them; the box is recomputed afterwards.

#include <cmath>

#include "KyrCrvLimits.h"
#include "KyrCrvParam.h"
#include "KyrCurve.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxOutput.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdArrayPointOnEdgeCurveP.h"
#include "KyrTolerance.h"
#include "KyrVqVertex.h"
#include "KyrSubdBoundingBoxS.h"
#include "KyrSubdBoundingBox.h"
#include "KyrMacroPoint.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdVertexInFace.h"
#include "KyrVqEdge.h"

namespace {

constexpr const char* kSortSameVerticesName = "Boolean_SortSameVertices";

// The level of the second pass of the sort: its override when one is set, else its exported
// constant. Read once per process.
int SortSameVerticesThreshold() {
  static KyrReadOnce<int> once;
  return once.Get([] {
    const int forced = Get_BOO_Versionning_OrxLevel(kSortSameVerticesName);
    if (forced != -2) return forced;
    int level = kKyrOrxNeverReachedVersionLevel;
    KyrOrxFindVersionLevel(kSortSameVerticesName, level);
    return level;
  });
}

// The engine-wide factory (GetFactory raises 0x2000d when none is set).
KyrGeoFactory* SessionFactory() { return GetFactory(); }

// The parameter of a vertex lying on `edge`: an intersection vertex answers its parameter on the
// edge, any other vertex the parameter of its point on its curve.
KyrCrvParam ParameterAlong(KyrSubdOccurence* content, KyrSubdEdge* edge) {
  if (!KyrSubdOccurence::IsLive(content) || content->GetDimension() != 0)
    KyrSubdBlockThrowInternalError();
  auto* vertex = static_cast<KyrSubdVertex*>(content);
  KyrCrvParam param;
  if (KyrSubdIntersectionVertex* iv = vertex->CastToIntersectionVertex())
    iv->GetParameterOnEdge(edge, param, 0);
  else
    vertex->GetParamOnCurve(param);
  return param;
}

// Gives `vertex` the point `point`; with `propagate` TRUE the vertices placed at it that still
// hold its old point take the new one too. Answers whether the point changed.
bool ReplacePoint(KyrSubdBoundingVertex* vertex, KyrPointOnEdgeCurve* point,
                  KyrSubdBoolean propagate) {
  if (!KyrSubdOccurence::IsLive(vertex)) KyrSubdBlockThrowInternalError();
  KyrPoint* old = vertex->GetSupportPoint();
  if (old == point) return false;
  const int count = vertex->GetIsoDimContentsCount();
  if (propagate == KyrSubdBooleanTrue && count > 0) {
    KyrSubdArrayOccurenceP& contents = *vertex->GetIsoDimContents();
    for (int i = 0; i < count; ++i) {
      if (!contents[i]) KyrSubdBlockThrowInternalError();
      if (!KyrSubdOccurence::IsLive(contents[i]) || contents[i]->GetDimension() != 0) continue;
      auto* placed = static_cast<KyrSubdVertex*>(contents[i]);
      if (placed->GetSupportPoint() != old) continue;
      placed->SetSupportPoint(point);
    }
  }
  vertex->SetSupportPoint(point);
  return true;
}

// A parameter read on `curve` by a projection (the foot of a point at the start of a p-circle
// read as an angle of -1e-15) may fall outside the curve's limits by a rounding, where the
// factory makes no point: it is taken at the limit. Farther outside, it is left as it is.
KyrCrvParam OntoLimits(KyrCurve* curve, const KyrCrvParam& param) {
  KyrCrvLimits limits;
  curve->GetLimits(limits);
  const double epsilon = curve->GetTolerance().GetEpsgForRelativeTest();
  const double p = param.GetParam();
  const double low = limits.GetLow().GetParam();
  const double high = limits.GetHigh().GetParam();
  if (p < low && low - p <= epsilon * (std::fabs(low) + 1.0)) return limits.GetLow();
  if (p > high && p - high <= epsilon * (std::fabs(high) + 1.0)) return limits.GetHigh();
  return param;
}

}  // namespace

KyrPointOnEdgeCurve* KyrSubdEdge::BuildPOEC(KyrEdgeCurve* edgeCurve, KyrCurve* curve,
                                            const KyrCrvParam& param) {
  if (!edgeCurve || !curve) KyrSubdBlockThrowInternalError();
  KyrPointOnEdgeCurve* point =
      SessionFactory()->CreatePointOnEdgeCurve(curve, OntoLimits(curve, param), edgeCurve);
  if (!point) KyrSubdBlockThrowInternalError();
  return point;
}

KyrPointOnEdgeCurve* KyrSubdEdge::BuildPOEC(KyrEdgeCurve* edgeCurve, KyrPCurve* first,
                                            const KyrCrvParam& firstParam, KyrPCurve* second,
                                            const KyrCrvParam& secondParam) {
  if (!edgeCurve || !first || !second) KyrSubdBlockThrowInternalError();
  KyrCurve* const curves[2] = {first, second};
  const KyrCrvParam params[2] = {OntoLimits(first, firstParam), OntoLimits(second, secondParam)};
  KyrPointOnEdgeCurve* point = SessionFactory()->CreatePointOnEdgeCurve(2, curves, params,
                                                                       edgeCurve);
  if (!point) KyrSubdBlockThrowInternalError();
  return point;
}

void KyrSubdEdge::_UpdatePOECS(KyrPointOnEdgeCurve* start, KyrPointOnEdgeCurve* end,
                               KyrSubdBoolean propagate) {
  bool changed = false;
  if (start) changed = ReplacePoint(start_, start, propagate);
  if (end) changed = ReplacePoint(end_, end, propagate) || changed;
  if (changed) ResetBoundingBox();
}

void KyrSubdEdge::NewUpdatePOECS(KyrPointOnEdgeCurve* first, KyrPointOnEdgeCurve* second,
                                 KyrSubdBoolean propagate) {
  const int orientation = GetOriVsClass();
  if (orientation == KyrSubdBooleanTrue)
    _UpdatePOECS(first, second, propagate);
  else if (orientation == KyrSubdBooleanFalse)
    _UpdatePOECS(second, first, propagate);
  else
    KyrSubdBlockThrowInternalError();
}

void KyrSubdEdge::NewChangePOECS(KyrPointOnEdgeCurve* first, KyrPointOnEdgeCurve* second,
                                 KyrSubdBoolean propagate) {
  // The class retrieved, not the own class link: a confusion limit edge has none and answers
  // its limit's model edge.
  auto* model = dynamic_cast<KyrVqEdge*>(RetrieveClass());
  if (!model) {
    NewUpdatePOECS(first, second, propagate);
    return;
  }
  KyrSubdArrayMemEdgeP& occurrences = model->GetOccurences();
  for (int i = 0; i < occurrences.GetCount(); ++i) {
    KyrSubdEdge* edge = occurrences[i];
    if (!edge || !IsLive(edge)) KyrSubdBlockThrowInternalError();
    if (edge->IsModifiable() == KyrSubdBooleanTrue) edge->NewUpdatePOECS(first, second, propagate);
  }
}

void KyrSubdEdge::SortVerticesContents() {
  KyrSoftwareConfiguration* configuration = KyrSubdSession::SafeGetConfig();
  const int level = configuration ? configuration->GetOrxLevel(kSortSameVerticesName) : 0;
  const int count = GetLowerDimContentsCount();
  if (count < 2) return;
  KyrSubdArrayOccurenceP& contents = *GetLowerDimContents();
  if (count == 2) {
    const KyrCrvParam first = ParameterAlong(contents[0], this);
    const KyrCrvParam second = ParameterAlong(contents[1], this);
    if (first > second) SwapTwoOfLowerDimContents();
    return;
  }
  KyrSubdSetSortingEdge(this);
  try {
    SortLowerDimContents(KyrSubdCompareVerticesOnSortingEdge);
  } catch (...) {
    KyrSubdSetSortingEdge(nullptr);
    throw;
  }
  KyrSubdSetSortingEdge(nullptr);
  if (level < SortSameVerticesThreshold()) return;
  // Vertices of one class keep the order of their confusion limits: one that ends a confusion
  // (-1) goes before one that starts it (1). The last vertex is not compared with its
  // predecessor.
  for (int i = 1; i + 1 < count; ++i) {
    KyrSubdOccurence* previous = contents[i - 1];
    KyrSubdOccurence* current = contents[i];
    if (!previous || !current || !current->GetClass() ||
        previous->GetClass() != current->GetClass())
      continue;
    KyrOrxOutput::GetOut() << "2 IV in same class : " << current->GetClass()->GetTag() << "\n";
    KyrSubdIntersectionVertex* before = previous->CastToIntersectionVertex();
    KyrSubdIntersectionVertex* here = current->CastToIntersectionVertex();
    const int previousTest = before ? before->TestConfusionLimits() : -1;
    if (here && here->TestConfusionLimits() == -1 && previousTest == 1) {
      contents[i - 1] = current;
      contents[i] = previous;
    }
  }
}

KyrPointOnEdgeCurve* KyrSubdEdge::RetrieveEndOfPropagation(KyrSubdBoolean direction) {
  if (!IsLive(start_) || !IsLive(end_)) KyrSubdBlockThrowInternalError();
  const int material = RetrieveOriVsMaterial();
  if (material == KyrSubdBooleanUnset || direction == KyrSubdBooleanUnset)
    KyrSubdBlockThrowInternalError();
  const int sense = material * direction;
  if (sense == 1) return end_->GetPOEC();
  if (sense == -1) return start_->GetPOEC();
  KyrSubdBlockThrowInternalError();
}

// The two edges join one class: the one that joins an existing class takes its points, given
// in class direction, so that both rest on the same points of the class's curve.
void KyrSubdEdge::LinkInter(KyrSubdIntersectionEdge* edge, KyrSubdBoolean relativeOrientation) {
  if (!IsLive(edge) || !IsLive(start_) || !IsLive(end_)) KyrSubdBlockThrowInternalError();
  const int mine = GetOriVsClass();
  const int theirs = edge->GetOriVsClass();
  if (mine == KyrSubdBooleanUnset) {
    if (theirs != KyrSubdBooleanUnset) KyrSubdBlockThrowInternalError(0x20006);
    UpdateOriVsClass(KyrSubdBooleanTrue);
  } else if (mine != KyrSubdBooleanTrue && mine != KyrSubdBooleanFalse) {
    KyrSubdBlockThrowInternalError(0x20006);
  }
  const int own = GetOriVsClass();
  const KyrSubdBoolean target = relativeOrientation == KyrSubdBooleanUnset
                                    ? KyrSubdBooleanUnset
                                    : static_cast<KyrSubdBoolean>(own * relativeOrientation);
  if (theirs == KyrSubdBooleanUnset)
    edge->UpdateOriVsClass(target);
  else if (theirs != target)
    edge->ChangeOriVsClass(target);

  // This edge's points in class direction.
  auto classPoints = [](KyrSubdEdge* e, KyrPointOnEdgeCurve*& first, KyrPointOnEdgeCurve*& second) {
    const int orientation = e->GetOriVsClass();
    if (orientation == KyrSubdBooleanTrue) {
      first = e->GetStart()->GetPOEC();
      second = e->GetEnd()->GetPOEC();
    } else if (orientation == KyrSubdBooleanFalse) {
      first = e->GetEnd()->GetPOEC();
      second = e->GetStart()->GetPOEC();
    } else {
      KyrSubdBlockThrowInternalError();
    }
  };
  KyrVqEdge* ownClass = GetVqEdge();
  KyrVqEdge* otherClass = edge->GetVqEdge();
  KyrPointOnEdgeCurve* first = nullptr;
  KyrPointOnEdgeCurve* second = nullptr;
  if (ownClass && otherClass && ownClass != otherClass) {
    classPoints(this, first, second);
    edge->NewChangePOECS(first, second, KyrSubdBooleanFalse);
    ownClass->Merge(otherClass, nullptr);
  } else if (!ownClass && otherClass) {
    otherClass->LinkOccurence(this);
    classPoints(edge, first, second);
    NewChangePOECS(first, second, KyrSubdBooleanFalse);
  } else if (ownClass && !otherClass) {
    ownClass->LinkOccurence(edge);
    classPoints(this, first, second);
    edge->NewChangePOECS(first, second, KyrSubdBooleanFalse);
  }
  if (GetMultiConfused() == KyrSubdBooleanTrue &&
      edge->GetMultiConfused() != KyrSubdBooleanTrue)
    edge->PropagateMultiConfused(KyrSubdBooleanTrue);
  // The partner link of an intersection edge names an intersection edge: an edge of another
  // kind records its partner on its own side only (an edge curve through its twin data).
  SetInter(edge);
  if (IsIE() == KyrSubdBooleanTrue) edge->SetInter(static_cast<KyrSubdIntersectionEdge*>(this));
}

// The curve solution runs from the edge curve's parameter 0 to its parameter 1; each p-curve's
// start and end parameters are those two points on it.
KyrSubdIntersectionEdge* KyrSubdEdge::CreateLinkedIntersectionEdges(
    KyrPCurve* pcurve1, KyrPCurve* pcurve2, KyrEdgeCurve* edgeCurve, int sign1, int sign2,
    int crossing1, int crossing2, KyrSubdFace* face1, KyrSubdFace* face2) {
  if (!pcurve1 || !pcurve2 || !edgeCurve) KyrSubdBlockThrowInternalError();
  KyrCrvParam start1, end1, start2, end2;
  if (!edgeCurve->ConvertParam(edgeCurve, KyrCrvParam(0.0), pcurve1, start1) ||
      !edgeCurve->ConvertParam(edgeCurve, KyrCrvParam(1.0), pcurve1, end1) ||
      !edgeCurve->ConvertParam(edgeCurve, KyrCrvParam(0.0), pcurve2, start2) ||
      !edgeCurve->ConvertParam(edgeCurve, KyrCrvParam(1.0), pcurve2, end2))
    KyrSubdBlockThrowInternalError();
  KyrSoftwareConfiguration* configuration = KyrSubdSession::SafeGetConfig();
  if (!configuration) KyrSubdBlockThrowInternalError();
  KyrGeoFactory* factory = ::GetFactory();
  if (!factory) KyrSubdBlockThrowInternalError();
  KyrPointOnEdgeCurve* start = nullptr;
  KyrPointOnEdgeCurve* end = nullptr;
  if (configuration->GetOrxLevel("Orx_Versionning_POECCreationOptimisation") >=
      KyrOrxVersionLevel_POECCreationOptimisation) {
    start = factory->CreatePointOnEdgeCurve(pcurve1, start1, edgeCurve);
    end = factory->CreatePointOnEdgeCurve(pcurve1, end1, edgeCurve);
  } else {
    start = factory->CreatePointOnEdgeCurve(pcurve1, start1, pcurve2, start2, edgeCurve);
    end = factory->CreatePointOnEdgeCurve(pcurve1, end1, pcurve2, end2, edgeCurve);
  }
  if (!start || !end) KyrSubdBlockThrowInternalError();
  auto* first = new KyrSubdIntersectionEdge(pcurve1, start, end);
  auto* second = new KyrSubdIntersectionEdge(pcurve2, start, end);
  // Until the pair is returned nothing else holds it: a failure takes both edges (and the
  // vertices they made) out of the engine before it passes.
  try {
    if (!IsLive(first) || !IsLive(second)) KyrSubdBlockThrowInternalError();
    first->LinkInter(second, KyrSubdBooleanTrue);
    first->CreateVqEdge(edgeCurve, 1, face1, face2);
    first->SetTopoStatus(sign1, KyrSubdIntersectionEdge::kNonRedressed, crossing1);
    second->SetTopoStatus(sign2, KyrSubdIntersectionEdge::kNonRedressed, crossing2);
  } catch (...) {
    for (KyrSubdOccurence* made :
         {static_cast<KyrSubdOccurence*>(first), static_cast<KyrSubdOccurence*>(second)}) {
      if (!IsLive(made)) continue;
      made->Isolate();
      AddInGlobalGarbageCollectorOrDelete(made);
    }
    throw;
  }
  return first;
}

// Each point becomes an intersection vertex of the edge located against the extremities of
// its box on the support; one beyond them goes to the garbage (an internal error when `strict`
// is set), the others join the model vertex's macro point.
void KyrSubdEdge::FromPOECSToVertices(KyrSubdArrayPointOnEdgeCurveP* points,
                                      KyrSubdArrayOccurenceP& vertices, KyrVqVertex* vertex,
                                      KyrSubdBoolean position, int strict) {
  if (!support_) KyrSubdBlockThrowInternalError();
  KyrSubdBoundingBox* box = CalculateBoxOnSupport();
  KyrSubdBoundingBoxS* limits = box ? box->GetBoxS() : nullptr;
  if (!limits || !limits->GetStart() || !limits->GetEnd()) KyrSubdBlockThrowInternalError();
  for (int i = 0; points && i < points->GetCount(); ++i) {
    KyrPointOnEdgeCurve* point = (*points)[i];
    if (!point) KyrSubdBlockThrowInternalError(0x2000d);
    KyrSubdIntersectionVertex* made =
        KyrSubdIntersectionVertex::Create(point, dynamic_cast<KyrPCurve*>(support_), 9);
    if (!made) KyrSubdBlockThrowInternalError();
    made->SetCuttingKindOnEdge(1, position, limits->GetStart(), limits->GetEnd());
    if (made->GetCuttingKind() == 8) {
      made->Isolate();
      KyrSubdOccurence* dropped = made;
      AddInGlobalGarbageCollectorOrDelete(dropped);
      if (strict) KyrSubdBlockThrowInternalError();
      continue;
    }
    if (!vertex || vertex->HasPendingPoints() || !vertex->GetPoint())
      KyrSubdBlockThrowInternalError();
    auto* macro = dynamic_cast<KyrMacroPoint*>(vertex->GetPoint());
    if (!macro) KyrSubdBlockThrowInternalError();
    macro->AddPoint(point);
    vertices.Add(made);
  }
}
