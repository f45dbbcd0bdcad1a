// Cleaning of the temporary data a boolean leaves on the model: composite volumes and shells,
// the contents of the engine's occurrences, newer unused objects and the working arrays.

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxObject.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSubdArrayArrayCurvePP.h"
#include "KyrSubdArrayArrayOccurencePP.h"
#include "KyrSubdArrayArrayVqEdgePP.h"
#include "KyrSubdArrayCurveP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdBooleanCleaner.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdCleanSession.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdCompositeVolume.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusedFace.h"
#include "KyrSubdEdge.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdOccurence.h"
#include "KyrSubdVolume.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqDomain.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqShell.h"
#include "KyrVqVolume.h"

namespace {

// A platform error met while one composite or one occurrence goes is dropped so that the
// cleaning goes on; the error of an owed member goes on.
void FlushUnlessOwed(KyrError& error) {
  if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
  error.Flush();
}

void AddOnce(KyrSubdArrayOccurenceP& collected, KyrSubdOccurence* occurrence) {
  if (occurrence && collected.Find(occurrence) < 0) collected.Add(occurrence);
}

// An edge curve goes with the cleaning unless it is dead, has no class or stays as a member of
// its edge domain.
bool EdgeCurveGoes(KyrSubdEdgeCurve* curve) {
  return KyrSubdOccurence::IsLive(curve) && curve->GetClass() && !curve->RetrieveEdgeDomain();
}

// The occurrences that step 1 of the cleaning collects from one given occurrence.
void CollectFrom(KyrSubdOccurence* occurrence, int cleanTwins, KyrSubdArrayOccurenceP& collected) {
  if (KyrSubdArrayOccurenceP* iso = occurrence->GetIsoDimContents()) {
    for (int i = 0; i < iso->GetCount(); ++i) {
      KyrSubdOccurence* content = (*iso)[i];
      AddOnce(collected, content);
      KyrSubdConfusedEdge* confused = content ? content->CastToConfusedEdge() : nullptr;
      // A confused edge outside any report ring (left by a boolean that stopped half-way) has
      // no intersection edge to bring along; the edge itself still goes, and so do the other
      // contents.
      if (confused && confused->GetReport()) {
        try {
          AddOnce(collected, confused->FindIntersectionEdgeInRing());
        } catch (KyrError& error) {
          FlushUnlessOwed(error);
        }
      }
    }
  }
  if (KyrSubdArrayOccurenceP* lower = occurrence->GetLowerDimContents())
    for (int i = 0; i < lower->GetCount(); ++i) AddOnce(collected, (*lower)[i]);
  if (KyrSubdArrayOccurenceP* second = occurrence->GetLower2DimContents())
    for (int i = 0; i < second->GetCount(); ++i) AddOnce(collected, (*second)[i]);
  try {
    if (KyrSubdBoundingVertex* vertex = occurrence->CastToBoundingVertex()) {
      if (cleanTwins == 1) vertex->CleanTwin(KyrSubdBooleanFalse);
      KyrSubdEdgeCurve* curve = vertex->GetEdgeCurve();
      if (curve && EdgeCurveGoes(curve)) AddOnce(collected, curve);
    } else if (KyrSubdEdgeCurve* curve = occurrence->CastToEdgeCurve()) {
      KyrSubdIntersectionEdge* partner = curve->GetTwinData() ? curve->GetInter() : nullptr;
      if (cleanTwins == 1) curve->CleanTwin(KyrSubdBooleanFalse);
      if (EdgeCurveGoes(curve)) AddOnce(collected, curve);
      AddOnce(collected, partner);
    }
  } catch (KyrError& error) {
    FlushUnlessOwed(error);
  }
}

// Isolates the occurrence and hands it to the garbage collector; a slot of `collected` that
// holds it later is emptied so that nothing goes twice.
void Dispose(KyrSubdOccurence* occurrence, KyrSubdArrayOccurenceP& collected, int from) {
  for (int k = from; k < collected.GetCount(); ++k)
    if (collected[k] == occurrence) collected[k] = nullptr;
  occurrence->IsolateAndDelete();
}

// Unlinks every live content of one list with `unlink`, then compacts the list.
template <class Unlink, class Compact>
void UnlinkAll(KyrSubdArrayOccurenceP* contents, Unlink unlink, Compact compact) {
  if (!contents) return;
  for (int i = contents->GetCount() - 1; i >= 0; --i) {
    KyrSubdOccurence* content = (*contents)[i];
    if (KyrSubdOccurence::IsLive(content)) unlink(content);
  }
  compact();
}

}  // namespace

void KyrSubdBooleanOperators::CleanTemporaryBoolean(KyrBody* body, int withoutActivate) {
  if (!body) return;
  KyrSubdRunWithOwnCollector(nullptr, [&](KyrSubdParameters* parameters) {
    if (parameters) parameters->_CurrentOccurences = nullptr;
    if (KyrVqBody* vqBody = KyrOrxTopologyImpl::GetImplementVqBody(body)) {
      CancelCompositesOfBody(vqBody);
      SubdCleanBodyContents(vqBody, withoutActivate);
    }
  });
}

void KyrSubdBooleanOperators::CancelCompositesOfBody(KyrVqBody* body) {
  if (!body) return;
  KyrListPtrKyrCell volumes(10);
  body->GetAllCells(volumes, 3);
  for (int i = 1; i <= volumes.Size(); ++i)
    if (KyrVqCell* cell = KyrOrxTopologyImpl::GetImplementVqCell(volumes[i]))
      CancelCompositeDataOfVolume(cell);
  KyrVqLocatedDomains* domains = body->GetDomains();
  for (int i = 0; domains && i < domains->Size(); ++i) {
    KyrVqDomain* domain = (*domains)[i];
    if (domain && domain->IsDomain()) CancelCompositeShell(domain);
  }
}

void KyrSubdBooleanOperators::CancelCompositeDataOfVolume(KyrVqCell* cell) {
  KyrVqVolume* volume = cell ? cell->CastToVolume() : nullptr;
  KyrSubdVolume* engine = volume ? volume->GetSubdVolume() : nullptr;
  if (!engine) return;
  try {
    if (KyrSubdCompositeVolume* composite = KyrSubdGetFirstShellLinkedData(engine)) {
      composite->Isolate();
      delete composite;
    }
  } catch (KyrError& error) {
    FlushUnlessOwed(error);
  }
  KyrVqLocatedDomains* domains = engine->GetDomains();
  for (int i = 0; domains && i < domains->Size(); ++i) {
    KyrVqDomain* domain = (*domains)[i];
    if (!domain || !domain->CastToShell()) continue;
    try {
      CancelCompositeShell(domain);
    } catch (KyrError& error) {
      FlushUnlessOwed(error);
    }
  }
}

void KyrSubdBooleanOperators::CancelCompositeShell(KyrVqDomain* domain) {
  KyrVqShell* shell = domain ? domain->CastToShell() : nullptr;
  if (!shell) return;
  if (KyrSubdCompositeShell* composite = shell->GetComposite()) {
    try {
      composite->ReleaseComponents();
      delete composite;
    } catch (KyrError& error) {
      FlushUnlessOwed(error);
    }
  }
  shell->SetComposite(nullptr);
  shell->SetTouched(false);
}

namespace {

bool HasGarbageCollector() {
  if (KyrSubdSession::IsOutsideAnySubdSession()) return false;
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  return parameters && parameters->_GarbageCollector;
}

}  // namespace

void KyrSubdBooleanOperators::CleanEngineDataOfCells(KyrSubdArrayOccurenceP& occurrences,
                                                     int cleanTwins) {
  // Isolating an occurrence deletes at once, without a garbage collector, the boundaries that
  // it alone held, and those may be among the given occurrences still to unlink: the cleaning
  // runs with a collector, flushed once everything is unlinked.
  if (!HasGarbageCollector()) {
    KyrSubdRunWithOwnCollector(nullptr, [&](KyrSubdParameters*) {
      if (!HasGarbageCollector()) KyrSubdBlockThrowInternalError();
      CleanEngineDataOfCells(occurrences, cleanTwins);
    });
    return;
  }
  KyrSubdArrayOccurenceP collected;
  KyrSubdArrayOccurenceP disposed;
  for (int i = 0; i < occurrences.GetCount(); ++i) {
    if (!occurrences[i]) KyrSubdBlockThrowInternalError(0x2000d);
    CollectFrom(occurrences[i], cleanTwins, collected);
  }
  for (int i = 0; i < collected.GetCount(); ++i) {
    KyrSubdOccurence* occurrence = collected[i];
    if (!KyrSubdOccurence::IsLive(occurrence)) continue;
    try {
      // A confused face takes its paired confused face with it.
      KyrSubdOccurence* paired = nullptr;
      if (occurrence->CastToConfusedFace()) {
        KyrSubdOccurence* other = occurrence->RetrieveConfusedOccurence();
        if (other && other != occurrence && other->CastToConfusedFace() &&
            other != other->GetContainer())
          paired = other;
      }
      disposed.Add(occurrence);
      Dispose(occurrence, collected, i + 1);
      if (KyrSubdOccurence::IsLive(paired)) {
        disposed.Add(paired);
        Dispose(paired, collected, i + 1);
      }
    } catch (KyrError& error) {
      FlushUnlessOwed(error);
    }
  }
  for (int i = 0; i < occurrences.GetCount(); ++i) {
    KyrSubdOccurence* occurrence = occurrences[i];
    // A given occurrence that was also the content of another one went with the destruction
    // above: it is no longer there to unlink.
    if (disposed.Find(occurrence) >= 0) continue;
    UnlinkAll(
        occurrence->GetIsoDimContents(),
        [occurrence](KyrSubdOccurence* c) { occurrence->UnlinkIsoDimContent(c, 0); },
        [occurrence] { occurrence->CompactIsoDimContents(); });
    UnlinkAll(
        occurrence->GetLowerDimContents(),
        [occurrence](KyrSubdOccurence* c) { occurrence->UnlinkLowerDimContent(c, 0); },
        [occurrence] { occurrence->CompactLowerDimContents(); });
    UnlinkAll(
        occurrence->GetLower2DimContents(),
        [occurrence](KyrSubdOccurence* c) { occurrence->UnlinkLower2DimContent(c, 0); },
        [occurrence] { occurrence->CompactLower2DimContents(); });
  }
}

int KyrSubdBooleanOperators::CleanNewerUnusedObjects(KyrIOrxUnknown* object, int any) {
  KyrOrxObject* impl = object ? object->GetImpl() : nullptr;
  KyrVqTopology* topology = impl ? impl->CastToKyrVqTopology() : nullptr;
  if (!topology || !topology->IsBody()) return 0;
  if (topology->HasStateBits(KyrOrxObject::kBeingRemoved)) return 0;
  return topology->CleanNewerUnused(any ? -1 : 0);
}

int KyrSubdBooleanOperators::CleanNewerUnusedObjects(KyrGeoFactory* factory, int any) {
  if (!factory) return 0;
  return factory->CleanNewerUnused(any ? -1 : 5);
}

void KyrSubdBooleanOperators::ClearArraysOfOccurenceArrays(KyrSubdArrayArrayOccurencePP* arrays) {
  if (!arrays) return;
  for (int i = 0; i < arrays->GetCount(); ++i) {
    KyrSubdArrayOccurenceP* entry = (*arrays)[i];
    if (!entry) KyrSubdBlockThrowInternalError(0x2000d);
    entry->Reset();
    delete entry;
  }
  arrays->Reset();
}

namespace {
// Empties, frees and forgets every array held by `arrays`; none of them may be null.
template <class Arrays>
void CleanArraysOf(Arrays* arrays) {
  if (!arrays) KyrSubdBlockThrowInternalError(0x2000d);
  for (int i = 0; i < arrays->GetCount(); ++i)
    if (!(*arrays)[i]) KyrSubdBlockThrowInternalError(0x2000d);
  for (int i = 0; i < arrays->GetCount(); ++i) {
    (*arrays)[i]->Reset();
    delete (*arrays)[i];
  }
  arrays->Reset();
}
}  // namespace

void KyrSubdBooleanOperators::CleanArraysOfEdgeArrays(KyrSubdArrayArrayVqEdgePP* arrays) {
  CleanArraysOf(arrays);
}

void KyrSubdBooleanOperators::CleanArraysOfLeafCurveArrays(KyrSubdArrayArrayCurvePP* arrays) {
  CleanArraysOf(arrays);
}

void KyrSubdClearHashTableOfCellLists(KyrOrxHashTableWithAssoc* table) {
  if (!table) return;
  for (int i = 0; i < table->Size(); ++i) {
    auto* cells = static_cast<KyrListPtrKyrCell*>(table->GetAssoc(i));
    if (!cells) continue;
    cells->RemoveAll();
    delete cells;
  }
  table->RemoveAll();
}
