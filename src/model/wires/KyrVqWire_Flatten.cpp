// The cleaning of a result wire after a subdivision: degenerated edges (collapsed to a point)
// go, pairs of edges that run out and back over one curve collapse, and multi-confused edges
// that the flattening of their model edge absorbs go.

#include <algorithm>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrConfusionPtOnCrvPtOnCrv.h"
#include "KyrCreateTopCreateDomains.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrOrxDiagnosis.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdSettings.h"
#include "KyrSubdArrayBoundingEdgeP.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdOccurence.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdTypes.h"
#include "KyrRawColl.h"
#include "KyrTopData.h"
#include "KyrTopOpInError.h"
#include "KyrTopToolsCreateDomains.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"

namespace {

bool IsLive(const KyrSubdOccurence* occurrence) { return KyrSubdOccurence::IsLive(occurrence); }

// A degenerated edge of a wire of several edges leaves the wire and goes to the garbage
// collector.
void DestroyInWire(KyrSubdBoundingEdge* edge) {
  edge->DestroyDegeneratedEdgeInWire();
  KyrSubdOccurence* collected = edge;
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(collected);
}

constexpr const char* kNullWire = "TopOpInHybOpNullWireComputed_ERR_7562";
constexpr const char* kNullWireCatalog = "KyrTopologicalOperators";

// The input error of a wire that reduces to its one degenerated edge `edge`. When the session
// keeps a journal, the error carries one diagnosis located on a new body of the engine's factory
// that holds the edges the journal gives as the first origins of the edge's model edge, so that
// the user sees which input edges collapsed.
[[noreturn]] void ThrowNullWire(KyrSubdBoundingEdge* edge) {
  KyrTopOpInError error(kNullWire, kNullWireCatalog);
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  KyrOrxJournalList* journal = parameters ? parameters->_Journal : nullptr;
  if (journal) {
    KyrGeoFactory* factory = GetFactory();
    KyrVqEdge* model = edge->GetVqEdge();
    if (!factory || !model) KyrSubdBlockThrowInternalError(0x2000d);
    KyrListPtrKyrIOrxObject firsts;
    journal->FindFirsts(model->GetInterface(), firsts);
    KyrListPtrKyrCell origins;
    for (int i = 1; i <= firsts.Size(); ++i)
      if (KyrVqEdge* origin = KyrOrxTopologyImpl::GetImplementVqEdge(firsts[i]))
        origins.Append(static_cast<KyrCell*>(origin->GetInterface()));
    KyrBody* body = factory->CreateBody(0, "KyrVqWire::EliminateDegeneratedBoundaries", __FILE__,
                                        __LINE__);
    if (!body) KyrSubdBlockThrowInternalError(0x2000d);
    {
      KyrTopData data(parameters->_SoftwareConfiguration, nullptr);
      KyrRawCollint noOrientations;
      KyrListPtrKyrDomain domains;
      KyrTopToolsCreateDomains* tool =
          KyrCreateTopCreateDomains(body, origins, noOrientations, &domains, data);
      if (tool) {
        try {
          tool->Run();
        } catch (...) {
          tool->Release();
          throw;
        }
        tool->Release();
      }
    }
    KyrListPtrKyrBody locations;
    locations.Append(body);
    KyrListPtrKyrBody inputs;
    auto* diagnosis = new KyrOrxDiagnosis(kNullWire, kNullWireCatalog);
    diagnosis->SetLocationWithInputBodies(locations, inputs);
    KyrListPtrKyrOrxDiagnosis diagnoses;
    diagnoses.Append(diagnosis);
    error.SetDiagnosisList(diagnoses);
  }
  KYR_THROW(error);
}

// Whether one extremity of `edge` is multi-confused; both must be live.
bool HasMultiConfusedEnd(KyrSubdBoundingEdge* edge) {
  KyrSubdBoundingVertex* start = edge->GetStart();
  KyrSubdBoundingVertex* end = edge->GetEnd();
  if (!IsLive(start) || !IsLive(end)) KyrSubdBlockThrowInternalError(0x2000d);
  return start->IsMultiConfused() == KyrSubdBooleanTrue ||
         end->IsMultiConfused() == KyrSubdBooleanTrue;
}

// Whether the model vertex of `vertex` (live, with a model vertex, else 0x2000d) is frozen.
bool HasFrozenClass(KyrSubdBoundingVertex* vertex) {
  if (!IsLive(vertex)) KyrSubdBlockThrowInternalError(0x2000d);
  KyrVqCell* model = vertex->GetClass();
  if (!model) KyrSubdBlockThrowInternalError(0x2000d);
  return model->IsFrozen();
}

}  // namespace

void KyrVqWire::FlattenTreatment() {
  KyrSubdArrayBoundingEdgeP kept;
  KyrSubdArrayEdgeP candidates;
  EliminateDegeneratedBoundaries(&kept, &candidates);
  if (DetectFlattenedEdges(&candidates, &kept) == KyrSubdBooleanTrue) {
    kept.Reset();
    ComputeEdges(&kept);
  }
  EliminateMultiConfused(&kept);
}

void KyrVqWire::EliminateDegeneratedBoundaries(KyrSubdArrayBoundingEdgeP* kept,
                                               KyrSubdArrayEdgeP* candidates) {
  if (!kept || !candidates) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdBoundingEdge* first = GetFirstEdge();
  KyrSubdBoundingEdge* doomedFirst = nullptr;
  for (KyrSubdBoundingEdge* edge = first; edge;) {
    if (!IsLive(edge)) KyrSubdBlockThrowInternalError(0x2000d);
    KyrSubdBoundingEdge* next = GetNextEdgeInDomain(edge);
    if (edge->GetStartClass() == edge->GetEndClass()) {
      const KyrSubdStatus status = edge->EliminateDegeneratedEdge();
      if (status == KyrSubdStatusReplaced) {
        // The wire would be left without any edge.
        if (next == edge) ThrowNullWire(edge);
        if (edge == first)
          doomedFirst = edge;
        else
          DestroyInWire(edge);
      } else if (status == KyrSubdStatusKept) {
        kept->Add(edge);
      } else {
        KyrSubdBlockThrowInternalError(0x2000d);
      }
    } else {
      if (HasMultiConfusedEnd(edge)) candidates->Add(edge);
      kept->Add(edge);
    }
    edge = next;
    if (edge == first) break;
  }
  if (doomedFirst) {
    if (!IsLive(doomedFirst)) KyrSubdBlockThrowInternalError(0x2000d);
    DestroyInWire(doomedFirst);
  }
}

KyrSubdBoolean KyrVqWire::DetectFlattenedEdges(KyrSubdArrayEdgeP* candidates,
                                               KyrSubdArrayBoundingEdgeP* kept) {
  if (!candidates || !kept) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdBoolean duplicated = KyrSubdBooleanFalse;
  KyrSubdArrayEdgeP collapsed;
  KyrGeoFactory* factory = nullptr;
  KyrSoftwareConfiguration* configuration = nullptr;
  if (candidates->GetCount() > 1) {
    factory = GetFactory();
    KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
    configuration = parameters ? parameters->_SoftwareConfiguration : nullptr;
    if (!factory || !configuration) KyrSubdBlockThrowInternalError(0x2000d);
  }
  for (int i = 0; i < candidates->GetCount(); ++i) {
    for (int j = i + 1; j < candidates->GetCount(); ++j) {
      KyrSubdEdge* a = (*candidates)[i];
      KyrSubdEdge* b = (*candidates)[j];
      if (!IsLive(a) || !IsLive(b)) continue;
      if (a->IsEC() != KyrSubdBooleanTrue || b->IsEC() != KyrSubdBooleanTrue)
        KyrSubdBlockThrowInternalError(0x2000d);
      if (a->DetectLogicalFlatten(b) != KyrSubdBooleanTrue) continue;
      if (a->GetVqEdge() != b->GetVqEdge()) {
        KyrSubdBoolean diagnostic = KyrSubdBooleanFalse;
        if (!a->GeometricalFlatten(b, KyrSubdBooleanFalse, diagnostic, nullptr)) continue;
      }
      // Two vertices that may change: the pair only carries the multi-confusion on.
      if (!HasFrozenClass(a->GetStart()) && !HasFrozenClass(a->GetEnd())) {
        a->PropagateMultiConfused(KyrSubdBooleanTrue);
        b->PropagateMultiConfused(KyrSubdBooleanTrue);
        continue;
      }
      // A frozen vertex is duplicated for the wire before the pair collapses.
      KyrSubdBoundingVertex* ends[2] = {a->GetStart(), a->GetEnd()};
      KyrVqVertex* models[2] = {nullptr, nullptr};
      for (int k = 0; k < 2; ++k) {
        models[k] = ends[k]->GetClass()->CastToVertex();
        if (!models[k]) KyrSubdBlockThrowInternalError(0x2000d);
        if (!models[k]->IsFrozen()) continue;
        if (models[k]->LocalDuplication(this) == KyrSubdBooleanTrue)
          duplicated = KyrSubdBooleanTrue;
        models[k] = ends[k]->ComputeNewVertex();
        if (!models[k]) KyrSubdBlockThrowInternalError(0x2000d);
      }
      const double tolerance =
          2.0 * std::max({GetFactoryResolution(), models[0]->ComputeGap(), models[1]->ComputeGap()});
      bool confused = false;
      for (KyrSubdEdge* along : {a, b}) {
        KyrConfusionPtOnCrvPtOnCrv* test = KyrCreateConfusion(
            factory, configuration, ends[0]->RetrievePOEC(), ends[1]->RetrievePOEC(),
            along->GetSupportCurve(), tolerance, 0);
        if (test && test->GetConfusion()) confused = true;
        if (test) test->Remove();
        if (confused) break;
      }
      if (!confused) {
        a->PropagateMultiConfused(KyrSubdBooleanTrue);
        b->PropagateMultiConfused(KyrSubdBooleanTrue);
        continue;
      }
      if (models[0] != models[1]) models[0]->Merge(models[1], configuration);
      collapsed.FindOrAdd(a);
      collapsed.FindOrAdd(b);
    }
  }
  // The collapsed edges leave the wire; their model edges end their cleaning afterwards.
  std::vector<KyrVqEdge*> finished;
  for (int i = 0; i < collapsed.GetCount(); ++i) {
    KyrSubdEdge* edge = collapsed[i];
    if (!edge) KyrSubdBlockThrowInternalError(0x2000d);
    KyrVqEdge* model = edge->GetVqEdge();
    if (!model) KyrSubdBlockThrowInternalError(0x2000d);
    if (std::find(finished.begin(), finished.end(), model) == finished.end()) {
      model->AddRef();
      finished.push_back(model);
    }
    kept->Remove(edge->CastToBoundingEdge());
    edge->DestroyDegeneratedEdge(nullptr);
    KyrSubdOccurence* gone = edge;
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(gone);
  }
  for (KyrVqEdge* model : finished) {
    model->EndCleaning();
    model->Release();
  }
  return duplicated;
}

void KyrVqWire::EliminateMultiConfused(KyrSubdArrayBoundingEdgeP* kept) {
  if (!kept) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdArrayVqEdgeP handled;
  for (int i = 0; i < kept->GetCount();) {
    KyrSubdBoundingEdge* edge = (*kept)[i];
    if (!IsLive(edge)) KyrSubdBlockThrowInternalError(0x2000d);
    if (edge->GetMultiConfused() != KyrSubdBooleanTrue) {
      ++i;
      continue;
    }
    KyrVqEdge* model = edge->GetVqEdge();
    if (!model) KyrSubdBlockThrowInternalError(0x2000d);
    if (handled.Find(model) >= 0) {
      ++i;
      continue;
    }
    handled.Add(model);
    const KyrSubdStatus answer = edge->FlattenClass(nullptr, this, kept);
    // The flattening may take edges before this one out: the walk goes on from this edge.
    const int index = kept->Find(edge);
    if (index < 0) KyrSubdBlockThrowInternalError(0x2000d);
    if (answer == KyrSubdStatusKept) {
      i = index + 1;
    } else if (answer == KyrSubdStatusReplaced) {
      kept->RemoveByIndex(index);
      i = index;
      edge->IsolateMultiConfused(KyrSubdBooleanFalse, nullptr);
      KyrSubdOccurence* gone = edge;
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(gone);
    } else {
      KyrSubdBlockThrowInternalError(0x2000d);
    }
  }
}
