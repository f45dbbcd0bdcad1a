// The merge of the limits of a wire's projected intervals as they were merged on the shell:
// duplicate confusions that project one point of one model vertex go, confusions that project
// nothing go, and the model vertices of neighbouring limits that lie within the factory's
// resolution of each other become one.

#include <unordered_set>

#include "KyrMathPoint.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdArrayIntervalP.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdHomogenizationTable.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdVertex.h"
#include "KyrVqVertex.h"
#include "KyrWithinResolution.h"

namespace {

bool IsLive(const KyrSubdOccurence* occurrence) { return KyrSubdOccurence::IsLive(occurrence); }

KyrSubdHomogenizationInterval* IntervalAt(KyrSubdArrayIntervalP& intervals, int i) {
  KyrSubdHomogenizationInterval* interval = intervals[i];
  if (!interval) KyrSubdBlockThrowInternalError();
  return interval;
}

KyrVqCell* ClassOf(KyrSubdIntersectionVertex* limit) {
  if (!IsLive(limit)) KyrSubdBlockThrowInternalError();
  return limit->GetClass();
}

// The intersection vertex bound to the limit of `confused` on `side`, null when none.
KyrSubdIntersectionVertex* LimitOf(KyrSubdConfusedEdge* confused, int side) {
  if (!(side == 1 ? confused->GetStart() : confused->GetEnd())) return nullptr;
  return confused->GetExtremityLimit(side);
}

// Whether two confusions that project a point of one model vertex follow one another: when they
// share the model vertex of one limit and not of the other, the other limit of `second` lies on
// its own container.
bool Connect(KyrSubdConfusedEdge* first, KyrSubdConfusedEdge* second) {
  KyrSubdIntersectionVertex* s1 = LimitOf(first, 1);
  KyrSubdIntersectionVertex* e1 = LimitOf(first, -1);
  KyrSubdIntersectionVertex* s2 = LimitOf(second, 1);
  KyrSubdIntersectionVertex* e2 = LimitOf(second, -1);
  if (!s1 || !e1 || !s2 || !e2) KyrSubdBlockThrowInternalError();
  const bool sameStart = s1->GetClass() == s2->GetClass();
  const bool sameEnd = e1->GetClass() == e2->GetClass();
  if (sameStart && !sameEnd) return e2->GetContainer() == second->GetContainer();
  if (sameEnd && !sameStart) return s2->GetContainer() == second->GetContainer();
  return true;
}

void Collect(KyrSubdConfusedEdge* confused) {
  confused->Destroy(nullptr);
  KyrSubdOccurence* dead = confused;
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
}

KyrMathPoint PointOf(KyrSubdIntersectionVertex* vertex) {
  KyrMathPoint point;
  if (KyrError* error = vertex->ComputePoint(point))
    KyrSubdThrowAnsweredError(error, __FILE__, __LINE__);
  return point;
}

}  // namespace

void KyrSubdHomogenizationTable::MergeWireLimits() {
  KyrSoftwareConfiguration* configuration = KyrSubdSession::SafeGetConfig();
  const int level =
      configuration ? configuration->GetOrxLevel("Orx_Versionning_Projection_JoinCE") : 0;
  const double resolution = GetFactoryResolution();
  KyrSubdArrayIntervalP& intervals = GetIntervals();

  // The model vertices of the limits of every interval that is not degenerate.
  std::unordered_set<KyrVqCell*> limitsOfIntervals;
  for (int i = 0; i < intervals.GetCount(); ++i) {
    KyrSubdHomogenizationInterval* interval = IntervalAt(intervals, i);
    KyrVqCell* inf = ClassOf(interval->InfLimit);
    KyrVqCell* sup = ClassOf(interval->SupLimit);
    if (inf != sup) limitsOfIntervals.insert(inf), limitsOfIntervals.insert(sup);
  }

  // Duplicate point projections.
  KyrSubdParameters* parameters =
      KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
  for (int i = 0; i < intervals.GetCount(); ++i) {
    KyrSubdHomogenizationInterval* interval = IntervalAt(intervals, i);
    KyrSubdConfusedEdge* confusion = interval->Confusion;
    if (!confusion) continue;
    if (!IsLive(confusion)) KyrSubdBlockThrowInternalError();
    KyrSubdIntersectionVertex* point = confusion->GetProjectionResultVertex();
    if (!point && !confusion->GetProjectionResultEdge()) {
      Collect(confusion);
      RemoveInterval(interval);
      --i;
      continue;
    }
    if (!point) continue;
    const bool degenerate = ClassOf(interval->InfLimit) == ClassOf(interval->SupLimit);
    for (int j = i + 1; j < intervals.GetCount(); ++j) {
      KyrSubdHomogenizationInterval* later = IntervalAt(intervals, j);
      KyrSubdConfusedEdge* other = later->Confusion;
      if (!other) continue;
      if (!IsLive(other)) KyrSubdBlockThrowInternalError();
      KyrSubdIntersectionVertex* otherPoint = other->GetProjectionResultVertex();
      if (!otherPoint || otherPoint->GetClass() != point->GetClass()) continue;
      if (level >= KyrOrxVersionLevel_Projection_ConnectCEinInputEdges &&
          !Connect(confusion, other) &&
          !(degenerate && limitsOfIntervals.count(ClassOf(interval->InfLimit))))
        continue;
      if (parameters && parameters->_IntersectionVertices)
        parameters->_IntersectionVertices->Remove(otherPoint);
      Collect(other);
      RemoveInterval(later);
      --j;
    }
  }

  // Model vertices of neighbouring limits.
  const bool joined = level >= KyrOrxVersionLevel_Projection_JoinCE;
  const bool screened = level >= KyrOrxVersionLevel_SmartProjection_couplingWireOnFaces;
  for (int i = 0; i < intervals.GetCount(); ++i) {
    KyrSubdIntersectionVertex* sup = IntervalAt(intervals, i)->SupLimit;
    KyrVqCell* model = ClassOf(sup);
    const KyrMathPoint at = joined ? PointOf(sup) : KyrMathPoint();
    for (int j = i + 1; j < intervals.GetCount(); ++j) {
      KyrSubdHomogenizationInterval* later = IntervalAt(intervals, j);
      KyrSubdIntersectionVertex* inf = later->InfLimit;
      KyrVqCell* candidate = ClassOf(inf);
      if (candidate == model) break;
      if (!joined) continue;
      if (screened && (!later->Confusion || later->Confusion->GetLowerDimContentsCount() < 2))
        continue;
      if (KyrWithinResolution::IsBeyond(at.DistanceTo(PointOf(inf)), resolution)) continue;
      auto* kept = dynamic_cast<KyrVqVertex*>(model);
      auto* absorbed = dynamic_cast<KyrVqVertex*>(candidate);
      if (kept && absorbed && kept != absorbed) {
        KyrSubdMergeVertexCells(kept, absorbed);
        model = ClassOf(sup);
      }
    }
  }
}
