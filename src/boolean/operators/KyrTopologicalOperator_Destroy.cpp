// Destruction of what the engine holds for one model edge or vertex: the cutting edges recorded
// on the edge, its remaining occurrences, the intersection vertices left at its ends and, for an
// edge the engine never reached, the model edge itself.

#include <set>

#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxValidObject.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdCleanSession.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdCutting.h"
#include "KyrSubdEdge.h"
#include "KyrSubdFace.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdOccurence.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdVertex.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopologicalOperator.h"
#include "KyrVertex.h"
#include "KyrVqCell.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqFace.h"
#include "KyrVqVertex.h"

namespace {

constexpr uint32_t kDomainRefusesDestruction = 0x80000;

void ThrowIfNull(const void* p) {
  if (!p) KyrSubdBlockThrowInternalError(0x2000d);
}

// A live entry of an engine array: null and collected entries are internal errors.
template <class T>
T* Live(T* occurrence) {
  ThrowIfNull(occurrence);
  if (!KyrSubdOccurence::IsLive(occurrence)) KyrSubdBlockThrowInternalError(0x2000d);
  return occurrence;
}

// Isolates `occurrence` and hands it to the session's garbage collector.
void IsolateAndCollect(KyrSubdOccurence* occurrence) {
  occurrence->Isolate();
  KyrSubdOccurence* handed = occurrence;
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(handed);
}

// The edge domain and the loop of an engine edge: only bounding edges belong to either.
KyrVqEdgeDomain* DomainOf(KyrSubdEdge* edge) {
  KyrSubdBoundingEdge* bounding = edge ? edge->CastToBoundingEdge() : nullptr;
  return bounding ? bounding->RetrieveEdgeDomain() : nullptr;
}
KyrVqLoop* LoopOf(KyrSubdEdge* edge) {
  KyrSubdBoundingEdge* bounding = edge ? edge->CastToBoundingEdge() : nullptr;
  return bounding ? bounding->ReturnLoop() : nullptr;
}

// The number of distinct model cells met at `vertex`: the model edge under each occurrence that
// bounds an engine edge, or, for a contained occurrence that bounds none, those under its corner
// confusion limits; then `edge` and every cell the vertex bounds.
int DistinctEdgesAt(KyrVqVertex* vertex, KyrVqEdge* edge) {
  std::set<KyrVqCell*> cells;
  auto addEdgeOf = [&](KyrSubdEdge* engineEdge) {
    if (engineEdge && engineEdge->GetClass()) cells.insert(engineEdge->GetClass());
  };
  KyrSubdArrayMemVertexP& occurrences = vertex->GetSubdVertices();
  for (int i = 0; i < occurrences.GetCount(); ++i) {
    KyrSubdVertex* occurrence = occurrences[i];
    ThrowIfNull(occurrence);
    KyrSubdBoundingVertex* bounding = occurrence->CastToBoundingVertex();
    if (bounding && bounding->GetEdge()) {
      addEdgeOf(bounding->GetEdge());
      continue;
    }
    if (!occurrence->HasContainer()) continue;
    if (KyrSubdIntersectionVertex* iv = occurrence->CastToIntersectionVertex())
      for (int corner = 0; corner < 4; ++corner)
        if (KyrSubdConfusionLimitVertex* limit = iv->GetConfusionLimit(corner))
          addEdgeOf(limit->GetEdge());
  }
  cells.insert(edge);
  if (KyrListPtrKyrVqCell* bounded = vertex->GetBoundedCells()) {
    for (int i = 1; i <= bounded->Size(); ++i)
      if ((*bounded)[i]) cells.insert((*bounded)[i]);
    delete bounded;
  }
  return static_cast<int>(cells.size());
}

// Takes a contained occurrence out of its container's contents.
void UnlinkFromContainer(KyrSubdOccurence* occurrence, KyrSubdOccurence* container) {
  switch (occurrence->GetContainerDimension()) {
    case 0:
      container->UnlinkIsoDimContent(occurrence, 0);
      break;
    case 1:
      container->UnlinkLowerDimContent(occurrence, 0);
      break;
    case 2:
      container->UnlinkLower2DimContent(occurrence, 0);
      break;
    default:
      KyrSubdBlockThrowInternalError(0x2000d);
  }
}

// The touched state of `cell`, the model cell of a container that lost a vertex occurrence.
void UpdateTouched(KyrVqCell* cell, KyrSoftwareConfiguration* configuration) {
  if (KyrVqVertex* vertex = cell->CastToVertex()) {
    if (vertex->IsTouched()) vertex->CalculateTouched();
  } else if (KyrVqEdge* edge = cell->CastToEdge()) {
    if (!edge->IsTouched()) return;
    edge->CalculateTouched();
    KyrVqVertex* start = nullptr;
    KyrVqVertex* end = nullptr;
    edge->GetVerticesImpl(&start, &end);
    if (!start || !end) KyrSubdBlockThrowInternalError(0x2000d);
    start->CalculateTouched();
    end->CalculateTouched();
    if (start->IsTouched() || end->IsTouched()) edge->SetTouched(true);
  } else if (KyrVqFace* face = cell->CastToFace()) {
    if (!face->IsTouched()) return;
    KyrSubdFace* engineFace = face->GetSubdFace();
    if (!engineFace) KyrSubdBlockThrowInternalError(0x2000d);
    KyrSubdFace::CalculateTouched(engineFace, configuration, KyrSubdBooleanFalse);
  } else {
    KyrSubdBlockThrowInternalError(0x2000d);
  }
}

// Clears the occurrences in containers of the end `vertex` of `edge`, unless (end mode 0) other
// edges meet there and the vertex's cutting count differs from the edge's cutting answer.
void CleanEnd(KyrVqEdge* edge, KyrVqVertex* vertex, int endMode,
              KyrSoftwareConfiguration* configuration) {
  if (!vertex) return;
  const int level = configuration
                        ? configuration->GetOrxLevel("Orx_Versionning_DestroyEdge_UpdateTouch")
                        : KyrSoftwareConfiguration::GetCurrentLevel();
  const int c1 = KyrSubdCuttingCountCuttingEdges(vertex, nullptr, 1);
  const int c2 = KyrSubdCuttingEdgeHasCutting(
      edge, level >= KyrOrxVersionLevel_DestroyEdgeWithConfusion ? 1 : -1);
  const int n = DistinctEdgesAt(vertex, edge);
  if (endMode == 0 && n != 1 && c1 != c2) return;
  KyrSubdArrayOccurenceP contained(4);
  KyrSubdSplitEdgeCollectContainedVertices(vertex, contained);
  for (int i = 0; i < contained.GetCount(); ++i) {
    KyrSubdOccurence* occurrence = Live(contained[i]);
    KyrSubdOccurence* container = occurrence->HasContainer();
    if (container) UnlinkFromContainer(occurrence, container);
    KyrVqCell* cell = container ? container->GetClass() : nullptr;
    IsolateAndCollect(occurrence);
    if (!container) continue;
    if (!cell) KyrSubdBlockThrowInternalError(0x2000d);
    UpdateTouched(cell, configuration);
  }
}

}  // namespace

void KyrTopologicalOperator::DestroyEdge(KyrEdge* edge, int endMode, KyrFace* /*face*/,
                                         unsigned char /*first*/, unsigned char cutting) {
  // 1. Entry: an object that is not a valid edge of this library ends the call quietly.
  if (!edge) KyrSubdBlockThrowInternalError(0x2000d);
  if (!KyrOrxValidObject(edge, KyrOrxTopologyImpl::kEdgeCode)) return;
  KyrVqEdge* vqEdge = KyrOrxTopologyImpl::GetImplementVqEdge(edge);
  if (!vqEdge) return;
  KyrVqVertex* ends[2] = {nullptr, nullptr};
  vqEdge->GetVerticesImpl(&ends[0], &ends[1]);
  // The vertices outlive the call even when the edge goes.
  for (KyrVqVertex* vertex : ends)
    if (vertex) vertex->AddRef();
  KyrSoftwareConfiguration* configuration = GetSoftwareConfiguration();
  try {
    KyrSubdRunWithOwnCollector(nullptr, [&](KyrSubdParameters*) {
      // 2. The count of occurrences on entry decides when the deletion is reported.
      const int entered = vqEdge->GetOccurences().GetCount();
      KyrOrxJournalList* journal = GetJournal();
      int removed = 0;
      bool reported = false;
      auto reportDeletion = [&] {
        if (reported || !journal || !GetEdgeReporting()) return;
        reported = true;
        KyrListPtrKyrIOrxObject deleted;
        deleted.Append(edge);
        journal->ReportDeletion(deleted);
      };
      auto countRemoval = [&] {
        if (++removed == entered) reportDeletion();
      };

      // 3. Ends.
      CleanEnd(vqEdge, ends[0], endMode, configuration);
      CleanEnd(vqEdge, ends[1], endMode, configuration);

      if (entered != 0) {
        // 5. Cutting edges.
        KyrSubdArrayEdgeP cuttings;
        KyrSubdSplitEdgeCollectCuttingEdges(vqEdge, cuttings, cutting ? 1 : -1);
        for (int i = 0; i < cuttings.GetCount(); ++i) {
          KyrSubdEdge* each = Live(cuttings[i]);
          if (!each->CastToIntersectionEdge()) KyrSubdBlockThrowInternalError(0x2000d);
          KyrSubdEdge* confused = each->GetConfusedEdge();
          if (confused && confused->CastToIntersectionEdge())
            KyrOrxOutput::GetOut() << "DestroyEdge : 2 coupantes en confusion sur le meme fond, "
                                      "eliminees."
                                   << "\n";
          if (each->GetLowerDimContentsCount() > 0)
            KyrOrxOutput::GetOut() << "DestroyEdge : coupante eliminee, avec liens coupants sur "
                                      "elle."
                                   << "\n";
          countRemoval();
          IsolateAndCollect(each);
          if (!confused) continue;
          if (KyrVqEdgeDomain* domain = DomainOf(confused))
            if (domain->GetStateWord() & kDomainRefusesDestruction)
              KyrSubdBlockThrowInternalError(0x2000d);
          if (KyrSubdOccurence::IsLive(confused) && !LoopOf(confused) &&
              !confused->CastToIntersectionEdge()) {
            countRemoval();
            IsolateAndCollect(confused);
          }
        }

        // 6. Remaining occurrences, but the edge curves of an edge domain.
        KyrSubdArrayEdgeP remaining;
        if (removed < entered) {
          KyrSubdArrayMemEdgeP& occurrences = vqEdge->GetOccurences();
          if (entered - removed != occurrences.GetCount()) KyrSubdBlockThrowInternalError(0x2000d);
          for (int i = 0; i < occurrences.GetCount(); ++i) {
            KyrSubdEdge* each = occurrences[i];
            ThrowIfNull(each);
            if (each->CastToIntersectionEdge()) continue;
            if (each->CastToEdgeCurve() && DomainOf(each)) continue;
            remaining.Add(each);
          }
        }

        // 7. Each under its own guard: a failed isolation drops the occurrence from the edge.
        for (int i = 0; i < remaining.GetCount(); ++i) {
          KyrSubdEdge* each = remaining[i];
          ThrowIfNull(each);
          countRemoval();
          try {
            IsolateAndCollect(Live(each));
          } catch (KyrError& error) {
            if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
            KyrSubdArrayMemEdgeP& occurrences = vqEdge->GetOccurences();
            if (each->GetClass() == vqEdge) {
              for (int k = 0; k < occurrences.GetCount(); ++k) {
                if (occurrences[k] != each) continue;
                occurrences.RemoveByIndex(k);
                break;
              }
            }
            error.Flush();
          }
        }
      }

      // 8. Redundant cuttings at the ends that are still there.
      for (KyrVqVertex* vertex : ends)
        if (vertex && vertex->GetContainer() && !vertex->IsBeingRemoved() && vertex->GetInterface())
          KyrSubdBooleanOperators::EliminateCuttingRedondancies(
              static_cast<KyrVertex*>(vertex->GetInterface()));

      // 9. An edge the engine never reached leaves the factory.
      if (entered == 0) {
        KyrGeoFactory* factory = GetFactory();
        if (factory && vqEdge->GetContainer() == factory) factory->Remove(vqEdge);
        reportDeletion();
      }
    });
  } catch (...) {
    for (KyrVqVertex* vertex : ends)
      if (vertex) vertex->Release();
    throw;
  }
  for (KyrVqVertex* vertex : ends)
    if (vertex) vertex->Release();
}

void KyrTopologicalOperator::DestroyVertex(KyrVertex* vertex) {
  if (!vertex) KyrSubdBlockThrowInternalError(0x2000d);
  if (!KyrOrxValidObject(vertex, KyrOrxTopologyImpl::kVertexCode)) return;
  KyrVqVertex* vqVertex = KyrOrxTopologyImpl::GetImplementVqVertex(vertex);
  if (!vqVertex) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdRunWithOwnCollector(nullptr, [&](KyrSubdParameters*) {
    // The occurrences that bound no engine edge, but the intersection vertices that hold a
    // confusion limit.
    KyrSubdArrayOccurenceP collected;
    KyrSubdArrayMemVertexP& occurrences = vqVertex->GetSubdVertices();
    for (int i = 0; i < occurrences.GetCount(); ++i) {
      KyrSubdVertex* each = occurrences[i];
      ThrowIfNull(each);
      KyrSubdBoundingVertex* bounding = each->CastToBoundingVertex();
      if (bounding && bounding->GetEdge()) continue;
      if (KyrSubdIntersectionVertex* iv = each->CastToIntersectionVertex()) {
        Live(iv);
        if (KyrSubdVertexHasConfusionLimit(iv) == KyrSubdBooleanTrue) continue;
      }
      collected.Add(each);
    }
    for (int i = 0; i < collected.GetCount(); ++i) IsolateAndCollect(Live(collected[i]));
  });
}
