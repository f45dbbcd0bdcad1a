// Distances of a bounding edge's projection data: the largest distance of a set of data, the
// largest distance over a stretch of the edge, and the check of the selected data at the edge's
// extremities; and the isolation of selected projected pieces into model edges of their own.

#include <algorithm>
#include <vector>

#include "KyrMathPoint.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPoint.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayConfusedEdgeP.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdSession.h"
#include "KyrSubdVertex.h"
#include "KyrSubdVertexInFace.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

namespace {

int Order(KyrSubdIntersectionVertex* a, KyrSubdIntersectionVertex* b) {
  KyrSubdVertex* first = a;
  KyrSubdVertex* second = b;
  return KyrSubdCompareVerticesOnSortingEdge(&first, &second);
}

// Whether `limit` stands at the given `at` (confused with it for a report).
bool At(KyrSubdIntersectionVertex* limit, KyrSubdIntersectionVertex* at) {
  return limit == at || limit->ComputeReportDistance(at, -1.0) == 1;
}

// The distance between the point of `limit` and the common point of its confusion limits.
double DistanceToConfusionPoint(KyrSubdIntersectionVertex* limit) {
  KyrVqVertex* common = limit->GetConfusionPoint();
  KyrPoint* point = common ? common->GetPoint() : nullptr;
  if (!point) KyrSubdBlockThrowInternalError();
  KyrMathPoint own;
  if (KyrError* error = limit->GetMathPoint(own))
    KyrSubdThrowAnsweredError(error, __FILE__, __LINE__);
  return own.DistanceTo(point->GetMathPoint());
}

}  // namespace

double KyrSubdBoundingEdge::GetProjectionDistance(KyrSubdArrayConfusedEdgeP* data) {
  if (!data) KyrSubdBlockThrowInternalError();
  double largest = 0.0;
  for (int i = 0; i < data->GetCount(); ++i) {
    KyrSubdConfusedEdge* datum = (*data)[i];
    if (!datum) KyrSubdBlockThrowInternalError();
    largest = std::max(largest, datum->ComputeProjectionDistance());
  }
  return largest;
}

double KyrSubdBoundingEdge::GetProjectionDistanceBetween(KyrSubdArrayConfusedEdgeP* data,
                                                         KyrSubdIntersectionVertex* start,
                                                         KyrSubdIntersectionVertex* end) {
  if (!IsLive(start) || !IsLive(end)) KyrSubdBlockThrowInternalError();
  double largest = 0.0;
  if (!data) return largest;
  for (int i = 0; i < data->GetCount(); ++i) {
    KyrSubdConfusedEdge* datum = (*data)[i];
    if (!datum) KyrSubdBlockThrowInternalError();
    if (!IsLive(datum->GetStart()) || !IsLive(datum->GetEnd())) KyrSubdBlockThrowInternalError();
    KyrSubdIntersectionVertex* s = datum->GetExtremityLimit(1);
    KyrSubdIntersectionVertex* e = datum->GetExtremityLimit(-1);
    if (!IsLive(s) || !IsLive(e)) KyrSubdBlockThrowInternalError();
    KyrSubdSetSortingEdge(this);
    const bool overlaps =
        !At(e, start) && Order(e, start) != -1 && !At(s, end) && Order(end, s) != -1;
    if (!overlaps) continue;
    // A limit of the datum standing at an end of the stretch lies in it.
    const bool startsAtS = At(s, start) || Order(s, start) == 1;
    const bool endsAtE = At(e, end) || Order(e, end) == -1;
    if (startsAtS && endsAtE) {
      largest = std::max(largest, datum->GetDistance());
    } else {
      if (startsAtS) largest = std::max(largest, DistanceToConfusionPoint(s));
      if (endsAtE) largest = std::max(largest, DistanceToConfusionPoint(e));
    }
  }
  return largest;
}

void KyrSubdBoundingEdge::CheckDistance(KyrSubdArrayConfusedEdgeP* data) {
  KyrSubdBoundingVertex* start = GetStart();
  KyrSubdBoundingVertex* end = GetEnd();
  if (!IsLive(start) || !IsLive(end)) KyrSubdBlockThrowInternalError();
  KyrSubdBoundingVertex* first = nullptr;
  KyrSubdBoundingVertex* second = nullptr;
  switch (GetOriVsEdgeDomain()) {
    case KyrSubdBooleanTrue:
      first = start, second = end;
      break;
    case KyrSubdBooleanFalse:
      first = end, second = start;
      break;
    default:
      KyrSubdBlockThrowInternalError(0x20006);
  }
  KyrSubdArrayOccurenceP edges;
  if (data)
    for (int i = 0; i < data->GetCount(); ++i) edges.Add((*data)[i]);
  first->CheckDistance(&edges);
  second->CheckDistance(&edges);
}

// The group of a selected piece's result: the intersection edge and every edge of its
// confusion ring (a confused edge goes on through its report ring, another edge through its
// confused-edge link), each once.
void KyrSubdBoundingEdge::SelectedIsolation(const KyrSubdArrayConfusedEdgeP* selected) {
  if (!selected) KyrSubdBlockThrowInternalError();
  KyrSoftwareConfiguration* configuration = KyrSubdSession::SafeGetConfig();
  const int level =
      configuration ? configuration->GetOrxLevel("Orx_Versionning_Boolean_GarbageUsed") : 0;
  const bool stopOnMissing = level >= KyrOrxVersionLevel_Projection_AvoidNullIsolation;
  for (int i = 0; i < selected->GetCount(); ++i) {
    KyrSubdConfusedEdge* confused = (*selected)[i];
    if (!confused) KyrSubdBlockThrowInternalError();
    KyrSubdIntersectionEdge* result = confused->GetProjectionResultEdge();
    auto* model = result ? dynamic_cast<KyrVqEdge*>(result->GetClass()) : nullptr;
    if (!result || !model || result->GetContainer()) continue;
    int intersections = 0;
    KyrSubdArrayMemEdgeP& occurrences = model->GetSubdEdges();
    for (int k = 0; k < occurrences.GetCount(); ++k)
      if (occurrences[k] && occurrences[k]->IsIE() == KyrSubdBooleanTrue) ++intersections;
    if (intersections <= 1) continue;

    std::vector<KyrSubdEdge*> group{result};
    bool broken = false;
    for (size_t m = 0; m < group.size(); ++m) {
      KyrSubdEdge* member = group[m];
      KyrSubdConfusedEdge* asConfused = member->CastToConfusedEdge();
      KyrSubdEdge* next = asConfused ? asConfused->GetReport() : member->GetConfusedEdge();
      if (!next) {
        if (!stopOnMissing) broken = true;
        break;
      }
      if (std::find(group.begin(), group.end(), next) != group.end()) break;
      group.push_back(next);
    }
    if (broken) KyrSubdBlockThrowInternalError();
    for (KyrSubdEdge* member : group) {
      if (!member) KyrSubdBlockThrowInternalError();
      model->RemoveOccurence(member, 0);
    }
    short orientation = 2;
    KyrEdgeCurve* curve = model->GetCurve(&orientation);
    KyrVqEdge* isolated = result->CreateVqEdge(curve, orientation, nullptr, nullptr);
    result->ComputeAdequatVertices();
    if (!isolated) continue;
    isolated->UpdateRefToVertices(result);
    result->UpdateMacroPoints();
    for (KyrSubdEdge* member : group) {
      if (!member) KyrSubdBlockThrowInternalError();
      if (member != result && member->GetClass() != isolated) isolated->LinkOccurence(member);
    }
  }
}
