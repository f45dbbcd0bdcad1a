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
#include "KyrSubdIntersectionEdge.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrVqVertex.h"
#include "KyrSubdSettings.h"

namespace {

KyrVqVertex* LimitModelVertex(KyrSubdIntersectionVertex* limit) {
  if (!KyrSubdOccurence::IsLive(limit)) KyrSubdBlockThrowInternalError();
  KyrVqVertex* model = limit->GetVqVertex();
  if (!model) KyrSubdBlockThrowInternalError();
  return model;
}

// Of the limits `x` (of `cx`) and `y` (of `cy`) at one model vertex, the one inside an edge goes
// onto the confusion limit where the other stands: the confused edge is that of the limit that
// lies on a vertex.
void MoveOntoOneConfusedEdge(KyrSubdIntersectionVertex* x, KyrSubdIntersectionVertex* y,
                             KyrSubdConfusedEdge* cx, KyrSubdConfusedEdge* cy) {
  if (x == y) return;
  KyrSubdConfusedEdge* confused = x->GetIsoDimContainer() == KyrSubdBooleanTrue ? cx : cy;
  x->MoveOntoConfusedEdge(y, confused, 1);
}

// The absorbed confusion `confusion` goes: alone it is destroyed; inside an intersection edge
// with a twin, that edge goes with its linked edges.
void DropAbsorbedConfusion(KyrSubdConfusedEdge* confusion, KyrSubdArrayOccurenceP* occurrences,
                           int level) {
  KyrSubdOccurence* container = confusion->GetContainer();
  KyrSubdIntersectionEdge* inter = container ? container->CastToIntersectionEdge() : nullptr;
  KyrSubdIntersectionEdge* twin = inter ? inter->GetInter() : nullptr;
  // A confusion along an edge that is no intersection edge with a twin goes alone (its partner
  // with it): kept, it would leave the partner it gave up standing as a cutting.
  if (!container || !inter || !twin) {
    confusion->Destroy(occurrences);
    KyrSubdOccurence* dead = confusion;
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
    return;
  }
  const bool protect = level >= KyrOrxVersionLevel_Boolean_ProtectInter &&
                       twin->IsIE() == KyrSubdBooleanTrue && twin->GetInter();
  if (!protect) {
    twin->SetInter(nullptr);
    inter->SetInter(nullptr);
  }
  // The edge's own confused edge goes with it; another confusion it contains goes first.
  if (inter->GetConfusedEdge() != confusion) {
    confusion->Destroy(occurrences);
    KyrSubdOccurence* gone = confusion;
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(gone);
  }
  inter->DestroyWithLinked(occurrences);
  KyrSubdOccurence* dead = inter;
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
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
  KyrSoftwareConfiguration* configuration = KyrSubdSession::SafeGetConfig();
  const int level =
      configuration ? configuration->GetOrxLevel("Orx_Versionning_Projection_JoinCE") : 0;
  // Duplicates: two confusions over one zone (both ends on the same model vertices). Both pairs
  // of limits are brought onto one confused edge, then one confusion absorbs the other.
  int kept = 0;
  for (int i = 0; i < Intervals.GetCount(); ++i) {
    bool removedI = false;
    for (int j = i + 1; j < Intervals.GetCount() && !removedI; ++j) {
      KyrSubdHomogenizationInterval* first = At(i);
      KyrSubdHomogenizationInterval* second = At(j);
      KyrSubdIntersectionVertex* ai = first->InfLimit;
      KyrSubdIntersectionVertex* bi = first->SupLimit;
      KyrSubdIntersectionVertex* aj = second->InfLimit;
      KyrSubdIntersectionVertex* bj = second->SupLimit;
      if (!KyrSubdOccurence::IsLive(ai) || !KyrSubdOccurence::IsLive(bi) ||
          !KyrSubdOccurence::IsLive(aj) || !KyrSubdOccurence::IsLive(bj))
        continue;
      KyrSubdConfusedEdge* ci = first->Confusion;
      KyrSubdConfusedEdge* cj = second->Confusion;
      if (!KyrSubdOccurence::IsLive(ci) || !KyrSubdOccurence::IsLive(cj)) continue;
      if (LimitModelVertex(ai) != LimitModelVertex(aj) ||
          LimitModelVertex(bi) != LimitModelVertex(bj))
        continue;
      MoveOntoOneConfusedEdge(ai, aj, ci, cj);
      MoveOntoOneConfusedEdge(bi, bj, ci, cj);
      for (KyrSubdIntersectionVertex* limit : {ai, bi, aj, bj}) limit->UnlinkBoundingVertices();
      KyrSubdConfusedEdge* other = cj;
      int otherAnswer = 0;
      const int answer = ci->AbsorbCoincidentConfusedEdge(other, occurrences, otherAnswer);
      if (answer == 2) {
        DropAbsorbedConfusion(ci, occurrences, level);
        RemoveInterval(first);
        ai->DestroyIfFree();
        bi->DestroyIfFree();
        removedI = true;
      }
      if (otherAnswer == 2) {
        RemoveInterval(second);
        aj->DestroyIfFree();
        bj->DestroyIfFree();
        --j;
      }
      if (answer == 1 || otherAnswer == 1) {
        // From the second pair kept on, the surviving confusion's sides are unknown.
        if (++kept >= 2) {
          KyrSubdConfusedEdge* surviving = answer != 1 ? cj : ci;
          KyrSubdOccurence* container =
              KyrSubdOccurence::IsLive(surviving) ? surviving->GetContainer() : nullptr;
          if (KyrSubdIntersectionEdge* inter =
                  container ? container->CastToIntersectionEdge() : nullptr) {
            inter->SetPositions(4, 4, 4, 4);
            if (KyrSubdIntersectionEdge* twin = inter->GetInter(); KyrSubdOccurence::IsLive(twin))
              twin->SetPositions(4, 4, 4, 4);
          }
        }
      }
    }
    if (removedI) --i;
  }

  ReduceRedundantNeighbours();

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

bool KyrSubdHomogenizationTable::ReduceRedundantNeighbours() {
  // A limit of one interval and the facing limit of a later one that are two vertices of one
  // model vertex: the later one may absorb the earlier; an answer 1 keeps both, and the model
  // vertices then stay to be merged.
  KyrSoftwareConfiguration* configuration = KyrSubdSession::SafeGetConfig();
  bool kept = false;
  const auto reduce = [&](KyrSubdIntersectionVertex* keeper, KyrSubdIntersectionVertex* absorbed) {
    if (keeper == absorbed || LimitModelVertex(keeper) != LimitModelVertex(absorbed)) return;
    const int answer = keeper->EliminateRedundancy(configuration, absorbed);
    if (answer == 1) {
      kept = true;
      return;
    }
    if (answer != 2) KyrSubdBlockThrowInternalError();
    ReplaceLimit(absorbed, keeper);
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
  return kept;
}

void KyrSubdHomogenizationTable::JoinConfusions() {
  KyrSoftwareConfiguration* configuration = KyrSubdSession::SafeGetConfig();
  // Duplicates: the second confusion of a zone goes.
  for (int i = 0; i < Intervals.GetCount(); ++i) {
    for (int j = i + 1; j < Intervals.GetCount(); ++j) {
      KyrSubdHomogenizationInterval* first = At(i);
      KyrSubdHomogenizationInterval* second = At(j);
      KyrSubdIntersectionVertex* aj = second->InfLimit;
      KyrSubdIntersectionVertex* bj = second->SupLimit;
      if (!KyrSubdOccurence::IsLive(first->InfLimit) || !KyrSubdOccurence::IsLive(first->SupLimit) ||
          !KyrSubdOccurence::IsLive(aj) || !KyrSubdOccurence::IsLive(bj))
        continue;
      KyrSubdConfusedEdge* ci = first->Confusion;
      KyrSubdConfusedEdge* cj = second->Confusion;
      if (!KyrSubdOccurence::IsLive(ci) || !KyrSubdOccurence::IsLive(cj)) continue;
      if (LimitModelVertex(first->InfLimit) != LimitModelVertex(aj) ||
          LimitModelVertex(first->SupLimit) != LimitModelVertex(bj))
        continue;
      KyrSubdOccurence* mi = ci->GetContainer();
      KyrSubdOccurence* mj = cj->GetContainer();
      // One container for both (the same edge, or two confused edges lying on one container):
      // the second only goes.
      const bool oneContainer =
          (mi && mi == mj) ||
          (mi && mj && mi->IsCE() == KyrSubdBooleanTrue && mj->IsCE() == KyrSubdBooleanTrue &&
           mi->GetContainer() && mi->GetContainer() == mj->GetContainer());
      if (!oneContainer)
        KYR_NOT_YET_BUILT(
            "KyrSubdHomogenizationTable::JoinConfusions (duplicates in two containers: their "
            "separation and the flattened merged curve)");
      aj->UnlinkAll();
      bj->UnlinkAll();
      if (mj && mj->IsCLE() == KyrSubdBooleanTrue && !mj->CastToEdge()->ReturnLoop()) {
        mj->Isolate();
        KyrSubdOccurence* gone = mj;
        KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(gone);
      }
      RemoveInterval(second);
      cj->Destroy(nullptr);
      KyrSubdOccurence* dead = cj;
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
      --j;
    }
  }

  if (!ReduceRedundantNeighbours()) return;

  // Limits kept apart on one model vertex: the model vertices met again are merged.
  const int level =
      configuration ? configuration->GetOrxLevel("Orx_Versionning_Projection_JoinCE") : 0;
  KyrSubdArrayVqVertexP listed;
  if (level < KyrOrxVersionLevel_Boolean_BoundaryOverlap) {
    KyrSubdIntersectionVertex* previous = nullptr;
    for (int i = 0; i < Intervals.GetCount(); ++i) {
      KyrSubdHomogenizationInterval* interval = At(i);
      for (KyrSubdIntersectionVertex* limit : {interval->InfLimit, interval->SupLimit}) {
        if (limit == interval->InfLimit && limit == previous) continue;
        KyrVqVertex* model = LimitModelVertex(limit);
        if (listed.Find(model) >= 0) KyrSubdBlockThrowInternalError();
        listed.Add(model);
      }
      previous = interval->SupLimit;
    }
    return;
  }
  for (int i = 0; i < Intervals.GetCount(); ++i) {
    KyrSubdHomogenizationInterval* interval = At(i);
    for (KyrSubdIntersectionVertex* limit : {interval->InfLimit, interval->SupLimit}) {
      KyrVqVertex* model = LimitModelVertex(limit);
      const int at = listed.Find(model);
      if (at < 0) {
        listed.Add(model);
        continue;
      }
      if (limit != interval->SupLimit) continue;
      while (listed.GetCount() > at + 1) {
        KyrVqVertex* later = listed[at + 1];
        listed.RemoveByIndex(at + 1);
        model->Merge(later, nullptr);
      }
    }
  }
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
