// The table rebuilt from the live confused edges of its reference edge, the joins of duplicate
// confusions of one zone, and the model vertices of the table's limits.

#include "KyrNotYetBuilt.h"
#include "KyrSubdSession.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVqVertexP.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdEdge.h"
#include "KyrSubdHomogenizationTable.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrVqVertex.h"

namespace {

KyrVqVertex* LimitModelVertex(KyrSubdIntersectionVertex* limit) {
  if (!KyrSubdOccurence::IsLive(limit)) KyrSubdBlockThrowInternalError();
  KyrVqVertex* model = limit->GetVqVertex();
  if (!model) KyrSubdBlockThrowInternalError();
  return model;
}

}  // namespace

void KyrSubdHomogenizationTable::Rebuild() {
  // The confusions the table stands for, and the intervals whose confusion is already gone.
  KyrSubdArrayOccurenceP listed;
  KyrSubdArrayIntervalP apart;
  for (int i = 0; i < Intervals.GetCount(); ++i) {
    KyrSubdHomogenizationInterval* interval = At(i);
    KyrSubdConfusedEdge* confusion = interval->Confusion;
    if (!confusion) continue;
    listed.Add(confusion);
    if (confusion->IsContainedInGlobalGarbageCollector() == KyrSubdBooleanTrue)
      apart.Add(interval);
  }
  if (apart.GetCount() == 0) return;
  for (int i = 0; i < apart.GetCount(); ++i) RemoveInterval(apart[i]);

  // The confused edges that lie on the reference edge and that no interval stands for yet. A
  // content the garbage collector holds stands for nothing any more: it gets no interval.
  if (!KyrSubdOccurence::IsLive(ReferenceEdge)) KyrSubdBlockThrowInternalError();
  KyrSubdArrayOccurenceP* contents = ReferenceEdge->GetIsoDimContents();
  if (!contents) return;
  for (int i = 0; i < contents->GetCount(); ++i) {
    KyrSubdOccurence* content = (*contents)[i];
    if (!content) KyrSubdBlockThrowInternalError();
    if (content->IsCE() != KyrSubdBooleanTrue || !KyrSubdOccurence::IsLive(content)) continue;
    if (listed.Find(content) >= 0) continue;
    listed.Add(content);
    Fill(KyrSubdHomogenizationInterval::CreateForEdge(content->CastToConfusedEdge()));
  }
}

void KyrSubdHomogenizationTable::ReduceDuplicateConfusions(
    KyrSubdArrayOccurenceP* occurrences, KyrSubdArrayIntersectionVertexP* vertices) {
  (void)vertices;
  // Duplicates: two confusions over one zone (both ends on the same model vertices).
  for (int i = 0; i < Intervals.GetCount(); ++i) {
    KyrSubdHomogenizationInterval* first = At(i);
    for (int j = i + 1; j < Intervals.GetCount(); ++j) {
      KyrSubdHomogenizationInterval* second = At(j);
      if (!first->Confusion || !second->Confusion) continue;
      if (!KyrSubdOccurence::IsLive(first->Confusion) ||
          !KyrSubdOccurence::IsLive(second->Confusion))
        continue;
      if (LimitModelVertex(first->InfLimit) != LimitModelVertex(second->InfLimit) ||
          LimitModelVertex(first->SupLimit) != LimitModelVertex(second->SupLimit))
        continue;
      KYR_NOT_YET_BUILT(
          "KyrSubdHomogenizationTable::ReduceDuplicateConfusions (the join of two duplicate "
          "confusions)");
    }
  }

  // Redundant neighbours: a limit of one interval and the facing limit of a later one that are
  // two vertices of one model vertex; the later one may absorb the earlier.
  KyrSoftwareConfiguration* configuration = KyrSubdSession::SafeGetConfig();
  const auto reduce = [&](KyrSubdIntersectionVertex* kept, KyrSubdIntersectionVertex* absorbed) {
    if (kept == absorbed || LimitModelVertex(kept) != LimitModelVertex(absorbed)) return;
    const int answer = kept->EliminateRedundancy(configuration, absorbed);
    if (answer == 1) return;
    if (answer != 2) KyrSubdBlockThrowInternalError();
    ReplaceLimit(absorbed, kept);
    absorbed->Isolate();
    KyrSubdOccurence* dead = absorbed;
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
  };
  for (int i = 0; i < Intervals.GetCount(); ++i) {
    for (int j = i + 1; j < Intervals.GetCount(); ++j) {
      KyrSubdHomogenizationInterval* first = At(i);
      KyrSubdHomogenizationInterval* second = At(j);
      KyrVqVertex* fi = LimitModelVertex(first->InfLimit);
      KyrVqVertex* fs = LimitModelVertex(first->SupLimit);
      KyrVqVertex* si = LimitModelVertex(second->InfLimit);
      KyrVqVertex* ss = LimitModelVertex(second->SupLimit);
      if (fi != si && fi != ss && fs != si && fs != ss) break;
      reduce(second->InfLimit, first->SupLimit);
      reduce(second->SupLimit, first->InfLimit);
    }
  }

  // Degenerate confusions: a zone shrunk to one model vertex, bounded only by its own confusion
  // limits, goes when that model vertex is also a limit of a zone of some length.
  KyrSubdArrayIntervalP degenerate;
  for (int i = 0; i < Intervals.GetCount(); ++i) {
    KyrSubdHomogenizationInterval* interval = At(i);
    if (interval->Confusion &&
        LimitModelVertex(interval->InfLimit) == LimitModelVertex(interval->SupLimit))
      degenerate.Add(interval);
  }
  KyrSubdArrayVqVertexP limits;
  bool collected = false;
  for (int k = 0; k < degenerate.GetCount(); ++k) {
    KyrSubdHomogenizationInterval* interval = degenerate[k];
    KyrSubdConfusedEdge* confusion = interval->Confusion;
    if (!KyrSubdOccurence::IsLive(confusion)) KyrSubdBlockThrowInternalError();
    if (interval->InfLimit->HasSingleConfusionLimitOn(confusion) != KyrSubdBooleanTrue ||
        interval->SupLimit->HasSingleConfusionLimitOn(confusion) != KyrSubdBooleanTrue)
      continue;
    if (!collected) {
      CollectLimitVertices(&limits);
      collected = true;
    }
    if (limits.Find(LimitModelVertex(interval->InfLimit)) < 0) continue;
    RemoveInterval(interval);
    confusion->DestroyUselessIntersectionVertices();
    confusion->Destroy(occurrences);
    KyrSubdOccurence* dead = confusion;
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
  }
}

void KyrSubdHomogenizationTable::JoinConfusions() {
  KYR_NOT_YET_BUILT("KyrSubdHomogenizationTable::JoinConfusions");
}

void KyrSubdHomogenizationTable::JoinLayDownConfusions() {
  KYR_NOT_YET_BUILT("KyrSubdHomogenizationTable::JoinLayDownConfusions");
}

void KyrSubdHomogenizationTable::CollectLimitVertices(KyrSubdArrayVqVertexP* vertices) {
  if (!vertices) KyrSubdBlockThrowInternalError();
  for (int i = 0; i < Intervals.GetCount(); ++i) {
    KyrSubdHomogenizationInterval* interval = At(i);
    KyrVqVertex* inf = LimitModelVertex(interval->InfLimit);
    KyrVqVertex* sup = LimitModelVertex(interval->SupLimit);
    if (inf == sup) continue;
    if (vertices->Find(inf) < 0) vertices->Add(inf);
    if (vertices->Find(sup) < 0) vertices->Add(sup);
  }
}
