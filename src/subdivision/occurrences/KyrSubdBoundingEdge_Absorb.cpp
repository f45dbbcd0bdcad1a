// Absorption of redundant cuttings: reports and intersections leave several intersection
// vertices on one edge that stand for one cut; one survives and the others are absorbed into it.

#include <utility>
#include <vector>

#include "KyrGeoExplicitCheckOperator.h"
#include "KyrMacroPoint.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdVertexInFace.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"
#include "KyrOrxOutput.h"
#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"

namespace {

// The live intersection vertex at `index` of `vertices`; a null or dead entry is an internal
// error.
KyrSubdIntersectionVertex* LiveVertex(KyrSubdArrayIntersectionVertexP& vertices, int index) {
  KyrSubdIntersectionVertex* vertex = vertices[index];
  if (!KyrSubdOccurence::IsLive(vertex)) KyrSubdBlockThrowInternalError();
  return vertex;
}

// Isolates `vertex` and hands it to the session's garbage.
void Discard(KyrSubdIntersectionVertex* vertex) {
  vertex->Isolate();
  KyrSubdOccurence* dead = vertex;
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
}

// Whether a point of `vertex` (each point of a macro point) that lies on an edge curve fails
// the platform's check 51: such a vertex must not be the one kept.
bool FailsPointCheck(KyrSubdIntersectionVertex* vertex) {
  constexpr int kCheck = 51;
  KyrPoint* point = vertex->GetPoint();
  std::vector<KyrPoint*> points;
  if (auto* macro = dynamic_cast<KyrMacroPoint*>(point)) {
    for (int i = 1; i <= macro->GetNumberOfPoints(); ++i) points.push_back(macro->GetPoint(i));
  } else if (point) {
    points.push_back(point);
  }
  for (KyrPoint* each : points) {
    if (!dynamic_cast<KyrPointOnEdgeCurve*>(each)) continue;
    KyrGeoExplicitCheckOperator* check =
        KyrPGMCreateExplicitCheckOperator(GetFactory(), KyrSubdSession::SafeGetConfig());
    if (!check) KyrSubdBlockThrowInternalError();
    check->AddObject(each);
    check->AddAnomaly(kCheck);
    check->Run();
    std::vector<KyrExplicitCheckReport> reports;
    bool failed = false;
    if (check->GetListIfAnomalies(reports) > 0)
      for (const KyrExplicitCheckReport& report : reports) failed = failed || report.anomaly == kCheck;
    check->Release();
    if (failed) return true;
  }
  return false;
}

// Sorts `vertices` by their parameter along `edge`.
void SortAlong(KyrSubdEdge* edge, KyrSubdArrayIntersectionVertexP& vertices) {
  KyrSubdSetSortingEdge(edge);
  vertices.Sort(KyrSubdCompareVerticesOnSortingEdge);
  KyrSubdSetSortingEdge(nullptr);
}

}  // namespace

void KyrSubdBoundingEdge::AbsorbRedondantCutting(KyrSubdHomogenizationTable* table,
                                                 KyrSubdArrayIntersectionVertexP* free,
                                                 KyrSubdArrayIntersectionVertexP* vertices) {
  // The output must start empty: the survivors are what is left in it.
  if (!free || free->GetCount() != 0) KyrSubdBlockThrowInternalError();
  // Free cuttings go to the output, the limited ones (bounding a confusion or reported) aside.
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!parameters) KyrSubdBlockThrowInternalError();
  const int operation = static_cast<int>(parameters->_OperationType);
  KyrSubdArrayIntersectionVertexP* freeOfSession = parameters->_IntersectionVertices;
  KyrSoftwareConfiguration* configuration = parameters->_SoftwareConfiguration;
  const int level =
      configuration ? configuration->GetOrxLevel("Orx_Versionning_Intersect_EraseMixedInter") : 0;
  KyrSubdArrayIntersectionVertexP limited(10);
  KyrSubdArrayEdgeP toCheck(2);
  RetrieveCuttings(table, free, &limited, vertices);

  // Under the compatible operation, a vertex inside this edge that bounds no confusion counts
  // as free.
  if (operation == 11) {
    for (int i = 0; i < limited.GetCount();) {
      KyrSubdIntersectionVertex* v = LiveVertex(limited, i);
      if (v->GetContainer() == this && KyrSubdVertexHasConfusionLimit(v) == KyrSubdBooleanFalse) {
        limited.RemoveByIndex(i);
        free->Add(v);
      } else {
        ++i;
      }
    }
  }
  if (free->GetCount() >= 2) SortAlong(this, *free);

  // 1. Among the free cuttings: each absorbs the successors it is confused with.
  for (int i = 0; i + 1 < free->GetCount(); ++i) {
    KyrSubdIntersectionVertex* a = LiveVertex(*free, i);
    KyrSubdBoolean aFree = a->IsFree();
    for (int j = i + 1; j < free->GetCount();) {
      KyrSubdIntersectionVertex* b = LiveVertex(*free, j);
      KyrSubdBoolean bFree = b->IsFree();
      if (operation == 6 && aFree != KyrSubdBooleanTrue && bFree != KyrSubdBooleanTrue) break;
      const int confused = a->AreConfused(b, 1);
      if (confused == KyrSubdBooleanFalse) break;
      if (confused != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError();
      if (level >= KyrOrxVersionLevel_Boolean_ErasePoint66 && FailsPointCheck(a)) {
        (*free)[i] = b;
        (*free)[j] = a;
        std::swap(a, b);
        aFree = a->IsFree();
        bFree = b->IsFree();
      }
      KyrVqCell* aClass = a->GetClass();
      KyrVqCell* bClass = b->GetClass();
      if (!aClass || !bClass) KyrSubdBlockThrowInternalError();
      const KyrSubdBoolean bMulti = b->GetMultiConfused();
      const bool aKnown = aFree == KyrSubdBooleanTrue || aFree == KyrSubdBooleanFalse;
      const bool bKnown = bFree == KyrSubdBooleanTrue || bFree == KyrSubdBooleanFalse;
      if (aKnown && bKnown) {
        if (bFree == KyrSubdBooleanTrue) {
          if (operation == 6) a->_MergeProjectionData(b, KyrSubdBooleanTrue, nullptr);
        } else if (aFree == KyrSubdBooleanTrue) {
          // The free vertex takes the links of the linked one: it is no longer free.
          if (freeOfSession) freeOfSession->Remove(a);
          a->AbsorbFree(b);
          if (operation == 5) a->AbsorbRedundantCuttings();
        } else {
          a->MergeEdgeLinks(b);
          a->TakeOverLinks(b);
        }
      }
      KyrSubdEdge* carrier = a->GetCarrier();
      if (!IsLive(carrier)) KyrSubdBlockThrowInternalError();
      if (carrier->ReturnWire()) a->MergeCarrierLinks(b, 1);
      if (aClass != bClass) aClass->Merge(bClass, nullptr);
      if (bMulti == KyrSubdBooleanTrue) a->SetMultiConfused(KyrSubdBooleanTrue);
      if (b->GetCoincidence() == KyrSubdBooleanTrue) a->SetCoincidence(KyrSubdBooleanTrue);
      if (b->GetMixed() == KyrSubdBooleanTrue) {
        a->SetMixed(KyrSubdBooleanTrue);
        auto* associated = static_cast<KyrSubdIntersectionVertex*>(b->GetInterLink());
        if (associated && associated->GetContainerDimension() == 2 &&
            level >= KyrOrxVersionLevel_Intersect_EraseMixedInter)
          Discard(associated);
      }
      free->RemoveByIndex(j);
      Discard(b);
    }
  }

  // 2. The free cuttings against the limited ones: a limited vertex absorbs the free ones it is
  // confused with.
  if (free->GetCount() > 0 && limited.GetCount() > 0) {
    const bool projection = operation >= 4 && operation <= 7;
    const bool homogenizeConfusion =
        projection && level >= KyrOrxVersionLevel_SmartProjection_HomogenizeConfusion;
    for (int i = 0; i < free->GetCount();) {
      KyrSubdIntersectionVertex* a = LiveVertex(*free, i);
      const KyrSubdBoolean aMulti = a->GetMultiConfused();
      const KyrSubdBoolean aFree = a->IsFree();
      bool absorbed = false;
      bool inner = false;
      for (int k = 0; k < limited.GetCount(); ++k) {
        KyrSubdIntersectionVertex* l = limited[k];
        if (!l) KyrSubdBlockThrowInternalError();
        if (operation == 6 && level < KyrOrxVersionLevel_SmartProjection_MergeMinimals &&
            aFree != KyrSubdBooleanTrue)
          continue;
        if (a->AreConfused(l, 1) != KyrSubdBooleanTrue) continue;
        absorbed = true;
        if (l->IsPlacedAtVertex() == KyrSubdBooleanFalse) inner = true;
        l->MergeEdgeLinks(a);
        if (!homogenizeConfusion) l->TakeOverLinks(a);
        KyrVqVertex* lClass = l->GetVqVertex();
        KyrVqVertex* aClass = a->GetVqVertex();
        if (lClass != aClass) KyrSubdMergeVertexCells(lClass, aClass);
        if (homogenizeConfusion) {
          KyrSubdIntersectionVertex::ComputeConnectionWithCandidateClass(l, a, nullptr);
          l->TakeOverLinks(a);
        }
        // Along a wire the absorbed cutting's partner on the other operand stays tied to the cut
        // through the limited one, which has none of its own.
        KyrSubdEdge* carrier = l->GetCarrier();
        if (!IsLive(carrier)) KyrSubdBlockThrowInternalError();
        if (carrier->ReturnWire()) l->MergeCarrierLinks(a, 1);
        if (aMulti == KyrSubdBooleanTrue) l->SetMultiConfused(KyrSubdBooleanTrue);
        if (a->GetCoincidence() == KyrSubdBooleanTrue) l->SetCoincidence(KyrSubdBooleanTrue);
      }
      if (!absorbed) {
        ++i;
        continue;
      }
      if (inner && a->IsPlacedAtVertex() == KyrSubdBooleanTrue) {
        KyrSubdEdge* first = nullptr;
        KyrSubdEdge* second = nullptr;
        a->RetrieveContainer(&first, &second);
        for (KyrSubdEdge* edge : {first, second})
          if (edge && edge != this && toCheck.Find(edge) < 0) toCheck.Add(edge);
      }
      free->RemoveByIndex(i);
      Discard(a);
    }
  }

  // 3. An edge that lost what touched it has its reports to make again.
  for (int i = 0; i < toCheck.GetCount(); ++i) {
    KyrSubdEdge* edge = toCheck[i];
    if (!edge) KyrSubdBlockThrowInternalError();
    if (edge->CalculateTouched(configuration, KyrSubdBooleanFalse) != KyrSubdBooleanFalse) continue;
    KyrVqEdge* model = edge->GetVqEdge();
    if (!model) KyrSubdBlockThrowInternalError();
    model->SetReportDone(-1);
  }
}

// The lighter absorption before the second report: confused free cuttings share one report
// ring and one model vertex, and the redundant one goes when the kept one can take its limits.
void KyrSubdBoundingEdge::AbsorbRedondantCuttingForSecondReport() {
  KyrSubdArrayIntersectionVertexP free(10);
  KyrSubdArrayIntersectionVertexP limited(10);
  RetrieveCuttings(nullptr, &free, &limited, nullptr);
  if (free.GetCount() >= 2) SortAlong(this, free);
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  KyrSoftwareConfiguration* configuration =
      parameters ? parameters->_SoftwareConfiguration : nullptr;
  for (int i = 0; i < free.GetCount(); ++i) {
    KyrSubdIntersectionVertex* a = LiveVertex(free, i);
    for (int j = i + 1; j < free.GetCount();) {
      KyrSubdIntersectionVertex* b = LiveVertex(free, j);
      const int confused = a->AreConfused(b, 1);
      if (confused == KyrSubdBooleanFalse) break;
      if (confused != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError();
      // Only a vertex outside any ring joins one: two rings, or none, are left as they are.
      KyrSubdIntersectionVertex* aRing = a->GetReport();
      KyrSubdIntersectionVertex* bRing = b->GetReport();
      if ((aRing != nullptr) == (bRing != nullptr)) {
        ++j;
        continue;
      }
      if (bRing) bRing->MergeReportRings(a);
      KyrVqCell* aClass = a->GetClass();
      KyrVqCell* bClass = b->GetClass();
      if (!aClass || !bClass) KyrSubdBlockThrowInternalError();
      if (aClass != bClass) aClass->Merge(bClass, nullptr);
      const int answer = a->EliminateRedundancy(configuration, b);
      if (answer == 2) {
        free.RemoveByIndex(j);
        a->TakeOverLinks(b);
        Discard(b);
      } else if (answer == 1) {
        ++j;
      } else {
        KyrSubdBlockThrowInternalError();
      }
    }
  }
}

namespace {

// Whether `v` leaves no track against `edge` (null: none given): it is free and has no partner
// and, against an edge, the next vertex of its report ring is free without partner too, or it
// belongs to no ring from the level on which the untracked rings are collected.
bool HasNoTrack(KyrSubdIntersectionVertex* v, KyrSubdEdge* edge, int level) {
  if (v->IsFree() != KyrSubdBooleanTrue || v->GetInterLink()) return false;
  if (!edge) return true;
  KyrSubdIntersectionVertex* next = v->GetReport();
  if (next) return next->IsFree() == KyrSubdBooleanTrue && !next->GetInterLink();
  return level >= KyrOrxVersionLevel_Boolean_GarbageUsed;
}

// The inner vertices of `edge`, in order.
void InnerVerticesOf(KyrSubdEdge* edge, KyrSubdArrayIntersectionVertexP& vertices) {
  if (KyrSubdArrayOccurenceP* inner = edge->GetLowerDimContents()) {
    for (int i = 0; i < inner->GetCount(); ++i) {
      KyrSubdOccurence* content = (*inner)[i];
      if (!content) KyrSubdBlockThrowInternalError();
      vertices.Add(content->CastToIntersectionVertex());
    }
  }
}

}  // namespace

// Consecutive inner vertices of one model vertex stand for one cut: a vertex of such a group
// that leaves no track goes, and with it its report on `other`.
void KyrSubdBoundingEdge::SuppressNoTrackIV(KyrSubdBoundingEdge* other) {
  KyrSubdParameters* parameters =
      KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
  const KyrSoftwareConfiguration* configuration =
      parameters ? parameters->_SoftwareConfiguration : nullptr;
  const int level =
      configuration ? configuration->GetOrxLevel("Orx_Versionning_Boolean_GarbageUsed") : 0;
  int n = GetLowerDimContentsCount();
  SortVerticesContents();
  KyrSubdArrayIntersectionVertexP own(10);
  InnerVerticesOf(this, own);
  int otherCount = 0;
  KyrSubdArrayIntersectionVertexP others(10);
  if (other) {
    otherCount = other->GetLowerDimContentsCount();
    InnerVerticesOf(other, others);
  }

  for (int i = 0; i < own.GetCount();) {
    KyrSubdIntersectionVertex* a = own[i];
    if (!a) KyrSubdBlockThrowInternalError();
    KyrVqCell* cell = a->GetClass();
    int j = i + 1;
    for (; j < own.GetCount(); ++j) {
      KyrSubdIntersectionVertex* b = own[j];
      if (!IsLive(b) || b->GetClass() != cell) break;
      KyrSubdIntersectionVertex* victim = nullptr;
      KyrSubdIntersectionVertex* kept = nullptr;
      auto loose = [](KyrSubdIntersectionVertex* v) {
        return !v->GetReport() && v->HasConfusionLimit() != KyrSubdBooleanTrue;
      };
      if (HasNoTrack(a, other, level)) {
        victim = a;
        kept = b;
      } else if (HasNoTrack(b, other, level)) {
        victim = b;
        kept = a;
      } else if (level >= KyrOrxVersionLevel_Boolean_EqualAdjacentCut && other &&
                 otherCount < n) {
        if (loose(b)) {
          victim = b;
          kept = a;
        } else if (loose(a)) {
          victim = a;
          kept = b;
        }
      }
      if (!victim) continue;
      KyrSubdIntersectionVertex* report = victim->GetReport();
      if (!report && level >= KyrOrxVersionLevel_Boolean_GarbageUsed && others.GetCount() > 0) {
        int sameClass = 0;
        KyrSubdIntersectionVertex* last = nullptr;
        for (int k = 0; k < others.GetCount(); ++k) {
          KyrSubdIntersectionVertex* x = others[k];
          if (!x) KyrSubdBlockThrowInternalError();
          if (!IsLive(x)) continue;
          if (x->GetClass() == cell) ++sameClass;
          if (x != kept->GetReport() && !x->GetReport() && HasNoTrack(x, this, level)) last = x;
        }
        if (sameClass >= 2) report = last;
      }
      --n;
      Discard(victim);
      if (report) {
        --otherCount;
        Discard(report);
      }
      if (victim == a) a = kept;
    }
    i = j;
  }
}

// Three passes, over the vertices inside the edge, then those placed at its start and at its
// end (each from last to first): a confusion cutting whose twin does not lie inside a face
// collects the cuttings its confusion made redundant, when its twin's carrier is in `domain`
// (any domain when null); what a pass collected is destroyed before the next pass.
void KyrSubdBoundingEdge::EliminateConfusionRedondancy2x2(KyrVqEdgeDomain* domain) {
  if (!IsLive(GetStart()) || !IsLive(GetEnd())) KyrSubdBlockThrowInternalError();
  KyrSubdArrayIntersectionVertexP collected(10);
  const auto examine = [&](KyrSubdOccurence* content, bool atStart) {
    if (!content) KyrSubdBlockThrowInternalError();
    KyrSubdIntersectionVertex* vertex = content->CastToIntersectionVertex();
    if (!vertex || vertex->GetOrigin() != KyrSubdBooleanTrue) return;
    auto* twin = static_cast<KyrSubdIntersectionVertex*>(vertex->GetInterLink());
    if (!twin || twin->GetContainerDimension() == 2) return;
    KyrSubdEdge* carrier = twin->GetCarrier();
    if (!carrier) {
      if (!atStart) KyrSubdBlockThrowInternalError();
      KyrSubdOccurence* container = twin->GetContainer();
      if (!container || container->IsVIF() != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError();
      return;
    }
    if (!IsLive(carrier)) KyrSubdBlockThrowInternalError();
    if (!domain || carrier->RetrieveEdgeDomain() == domain)
      vertex->EliminateCornerRedundancy(collected);
  };
  const auto flush = [&]() {
    for (int i = 0; i < collected.GetCount(); ++i) {
      KyrSubdOccurence* vertex = collected[i];
      if (!vertex) KyrSubdBlockThrowInternalError();
      vertex->Destroy(nullptr);
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(vertex);
    }
    if (collected.GetCount() > 0) collected.RemoveAllFrom(0);
  };
  if (KyrSubdArrayOccurenceP* inner = GetLowerDimContents())
    for (int i = 0; i < inner->GetCount(); ++i) examine((*inner)[i], false);
  flush();
  for (KyrSubdVertex* end : {GetStart(), GetEnd()}) {
    if (KyrSubdArrayOccurenceP* placed = end->GetIsoDimContents())
      for (int i = placed->GetCount() - 1; i >= 0; --i) examine((*placed)[i], end == GetStart());
    flush();
  }
}

void KyrSubdBoundingEdge::EliminateIntersectionRedondancy2x2() {
  if (!IsLive(GetStart()) || !IsLive(GetEnd())) KyrSubdBlockThrowInternalError();
  const KyrSubdBoolean orientation = GetOriVsEdgeDomain();
  if (orientation != KyrSubdBooleanTrue && orientation != KyrSubdBooleanFalse)
    KyrSubdBlockThrowInternalError(0x20006);
  KyrSubdVertex* last = orientation == KyrSubdBooleanTrue ? GetEnd() : GetStart();
  KyrSubdBoundingVertex* vertex = last->CastToBoundingVertex();
  if (!vertex) KyrSubdBlockThrowInternalError();
  vertex->EliminateRedundancy2x2(vertex->GetNextAround());
}

void KyrSubdBoundingEdge::EliminateIntersectionRedondancy2x2FromWire() {
  if (!IsLive(GetStart()) || !IsLive(GetEnd())) KyrSubdBlockThrowInternalError();
  const KyrSubdBoolean orientation = GetOriVsEdgeDomain();
  if (orientation != KyrSubdBooleanTrue && orientation != KyrSubdBooleanFalse)
    KyrSubdBlockThrowInternalError(0x20006);
  KyrSubdVertex* last = orientation == KyrSubdBooleanTrue ? GetEnd() : GetStart();
  KyrSubdBoundingVertex* vertex = last->CastToBoundingVertex();
  if (!vertex) KyrSubdBlockThrowInternalError();
  vertex->EliminateRedundancy2x2FromWire(vertex->GetNextAround());
}

void KyrSubdBoundingEdge::DumpCuttings() {
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  const int inner = GetLowerDimContentsCount();
  const int along = GetIsoDimContentsCount();
  if (inner == 0 && along == 0) {
    out << KyrOrxEndl;
    return;
  }
  for (int i = 0; i < inner; ++i) {
    KyrSubdOccurence* content = (*GetLowerDimContents())[i];
    if (!content) KyrSubdBlockThrowInternalError();
    KyrSubdIntersectionVertex* cut = content->CastToIntersectionVertex();
    if (!cut || KyrSubdVertexHasConfusionLimit(cut) == KyrSubdBooleanTrue) continue;
    cut->DumpCutting(nullptr);
    out << KyrOrxEndl;
    if (KyrSubdVertex* associated = cut->GetInterLink()) {
      if (KyrSubdIntersectionVertex* inter = associated->CastToIntersectionVertex()) {
        inter->DumpCutting("Inter");
        out << KyrOrxEndl;
      }
    }
  }
  for (int i = 0; i < along; ++i) {
    KyrSubdOccurence* content = (*GetIsoDimContents())[i];
    if (!content) KyrSubdBlockThrowInternalError();
    content->Dump(out);
    out << KyrOrxEndl;
    if (KyrSubdEdge* edge = content->CastToEdge()) {
      if (KyrSubdIntersectionEdge* carried = edge->GetInter()) {
        carried->Dump(out);
        out << KyrOrxEndl;
      }
    }
  }
}
