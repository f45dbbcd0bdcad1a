// Points on edge curve of the engine edge: their creation, their replacement on the edge and on
// every occurrence of its class, and the order of the vertices lying on the edge.
//
// A new point reaches every vertex that shared the old one: the class walk hands the points in
// the class's direction, each occurrence turns them into its own direction, and the extremity
// (with the vertices placed at it, when asked) takes them; the box is recomputed afterwards.

#include "KyrCrvParam.h"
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
#include "KyrSubdInternalError.h"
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

}  // namespace

KyrPointOnEdgeCurve* KyrSubdEdge::BuildPOEC(KyrEdgeCurve* edgeCurve, KyrCurve* curve,
                                            const KyrCrvParam& param) {
  if (!edgeCurve || !curve) KyrSubdBlockThrowInternalError();
  KyrPointOnEdgeCurve* point = SessionFactory()->CreatePointOnEdgeCurve(curve, param, edgeCurve);
  if (!point) KyrSubdBlockThrowInternalError();
  return point;
}

KyrPointOnEdgeCurve* KyrSubdEdge::BuildPOEC(KyrEdgeCurve* edgeCurve, KyrPCurve* first,
                                            const KyrCrvParam& firstParam, KyrPCurve* second,
                                            const KyrCrvParam& secondParam) {
  if (!edgeCurve || !first || !second) KyrSubdBlockThrowInternalError();
  KyrCurve* const curves[2] = {first, second};
  const KyrCrvParam params[2] = {firstParam, secondParam};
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
  if (!RetrieveClass()) {
    NewUpdatePOECS(first, second, propagate);
    return;
  }
  KyrSubdArrayMemEdgeP& occurrences = class_->GetOccurences();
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
    KYR_NOT_YET_BUILT("KyrSubdIntersectionVertex::TestConfusionLimits");
  }
}
