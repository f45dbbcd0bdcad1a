// Copies, splits and collections of model and engine objects for the boolean toolbox: full
// duplication through a clone manager, the touched objects of a factory, the occurrences common
// to two arrays and the adjacency of a cell to a list of cells.

#include <memory>

#include "KyrAdaptiveHashTable.h"
#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCloneManager.h"
#include "KyrGeoFactory.h"
#include "KyrOrxObject.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdOccurence.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrVqCell.h"
#include "KyrVqTopology.h"
#include "KyrVqVolume.h"
#include "KyrVqDomain.h"
#include "KyrVqBody.h"
#include "KyrSubdVolume.h"
#include "KyrSubdCompositeVolume.h"
#include "KyrOrxContainer.h"
#include "KyrDomain.h"

// Copies topologies with all their cells through a clone manager, splits a body in two by the side
// recorded on each volume's composite, and answers smaller questions about factories, cells and
// occurrence arrays. The split first empties the body into two arrays, then rebuilds from them by
// propagating manifolds in an engine session whose container body is the target. Model objects are
// reached through their Vq implementation, engine objects as occurrences. Model lists count from
// 1, while occurrence arrays and hash tables count from 0.
void KyrSubdBooleanOperators::FullTopologyDuplicationOfList(
    KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
    const KyrListPtrKyrTopology& topologies, KyrListPtrKyrTopology& copies,
    KyrCloneManager** managerOut) {
  auto manager = std::make_unique<KyrCloneManager>(factory, 1, configuration);
  if (!manager) KyrSubdBlockThrowInternalError();
  // The topologies and all their cells, each once, in the order met.
  KyrAdaptiveHashTable inputs;
  for (int i = 1; i <= topologies.Size(); ++i) {
    KyrTopology* topology = topologies[i];
    if (!topology) continue;
    inputs.Insert(topology);
    KyrVqTopology* vq = KyrOrxTopologyImpl::GetImplementVqTopology(topology);
    if (!vq) KyrSubdBlockThrowInternalError();
    KyrListPtrKyrCell cells;
    vq->GetAllCells(cells, -1);
    // Cells go in as KyrTopology pointers because the loop below casts each entry back to that
    // type, and a cell met both as topology and as cell must give one address.
    for (int c = 1; c <= cells.Size(); ++c) inputs.Insert(static_cast<KyrTopology*>(cells[c]));
  }
  for (int i = 0; i < inputs.Size(); ++i)
    manager->Add(static_cast<KyrIOrxObject*>(static_cast<KyrTopology*>(inputs.Get(i))));
  // The run comes after the last Add and before the first ReadImage: the images are its result.
  manager->Run();
  for (int i = 1; i <= topologies.Size(); ++i) {
    // Null inputs leave no gap in `copies`: with topologies {A, null, B}, the image of B is
    // copies[2], not copies[3].
    if (!topologies[i]) continue;
    copies.Append(dynamic_cast<KyrTopology*>(manager->ReadImage(topologies[i])));
  }
  // Releasing hands the manager to the caller, who then owns it; without `managerOut` it is
  // destroyed on return.
  if (managerOut) *managerOut = manager.release();
}

KyrTopology* KyrSubdBooleanOperators::FullTopologyDuplication(
    KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration, KyrTopology* topology,
    KyrCloneManager** manager) {
  KyrListPtrKyrTopology topologies;
  topologies.Append(topology);
  KyrListPtrKyrTopology copies;
  FullTopologyDuplicationOfList(factory, configuration, topologies, copies, manager);
  // A null topology was skipped by the list version, so it ends here with zero copies and throws,
  // as does a missing image.
  if (copies.Size() != 1 || !copies[1]) KyrSubdBlockThrowInternalError();
  return copies[1];
}

// Sorts the volumes of `body` by the selection of their first composite: True goes back into
// `body`, False into a new body returned through `second`. `*second` is written only when at least
// one volume is on the False side, so the caller must initialize it.
void KyrSubdBooleanOperators::FillBodiesBySide(KyrGeoFactory* factory, KyrVqBody* body,
                                               KyrBody** second) {
  if (!factory || !body) KyrSubdBlockThrowInternalError();
  KyrSubdArrayOccurenceP kept;
  KyrSubdArrayOccurenceP others;
  // Both loops take entry 1 and remove it until the count is zero, so no index has to survive a
  // removal.
  while (body->GetNbDomains() > 0) {
    KyrDomain* itf = body->GetDomain(1);
    KyrVqDomain* domain =
        KyrOrxTopologyImpl::GetImplementVqDomain(static_cast<KyrIOrxObject*>(itf));
    if (!domain) KyrSubdBlockThrowInternalError();
    while (domain->GetNbCellUses() > 0) {
      KyrCell* cell = domain->GetCell(1);
      KyrVqCell* vq = cell ? KyrOrxTopologyImpl::GetImplementVqCell(cell) : nullptr;
      KyrVqVolume* volume = vq ? vq->CastToVolume() : nullptr;
      KyrSubdVolume* engine = volume ? volume->GetSubdVolume() : nullptr;
      if (!KyrSubdOccurence::IsLive(engine)) KyrSubdBlockThrowInternalError();
      KyrSubdCompositeVolume* composite = KyrSubdGetFirstShellLinkedData(engine);
      if (!composite) KyrSubdBlockThrowInternalError();
      // The selection can be neither True nor False; such a volume has no side, and throwing is
      // preferred to dropping it into one of the bodies.
      const KyrSubdBoolean side = composite->GetSelection();
      if (side == KyrSubdBooleanTrue)
        kept.Add(engine);
      else if (side == KyrSubdBooleanFalse)
        others.Add(engine);
      else
        KyrSubdBlockThrowInternalError(0x20006);
      // The volume goes to a lump of its new body: the lump it was spread into is forgotten.
      composite->SetLump(nullptr);
      // From here the volume is reachable for the rebuild only through `kept` or `others`, so the
      // removal must follow the sorting.
      domain->RemoveCell(cell, 0);
    }
    // The container is read while the domain is still attached, and the domain leaves it only once
    // the body has let it go.
    KyrOrxContainer* container = domain->GetContainer();
    body->RemoveDomain(itf, 0);
    if (container) container->Remove(domain);
  }
  // Composites are destroyed after the propagation of the whole array has finished, not volume by
  // volume, since each propagation is given all the volumes.
  auto rebuild = [](KyrVqBody* target, KyrSubdArrayOccurenceP& volumes) {
    PropagateManifoldsInSession(target, volumes);
    for (int i = 0; i < volumes.GetCount(); ++i) volumes[i]->DestroyComposites(KyrSubdBooleanFalse);
  };
  if (kept.GetCount() > 0) rebuild(body, kept);
  if (others.GetCount() > 0) {
    KyrBody* made = factory->CreateBody(1, "", __FILE__, __LINE__);
    KyrVqBody* target = made ? KyrOrxTopologyImpl::GetImplementVqBody(made) : nullptr;
    if (!target) KyrSubdBlockThrowInternalError();
    // The new body is handed out before it is filled, so the caller already holds it if the
    // rebuild throws.
    if (second) *second = made;
    rebuild(target, others);
  }
}

// The body is set in the session parameters before the first propagation, and each occurrence also
// receives the whole array. A null entry throws when it is reached, after the earlier occurrences
// have been propagated.
void KyrSubdBooleanOperators::PropagateManifoldsInSession(KyrVqBody* body,
                                                          KyrSubdArrayOccurenceP& occurrences) {
  KyrSubdSession::Run(KyrSubdBooleanFalse, 1, [&](KyrSubdParameters* parameters) {
    if (!parameters) KyrSubdBlockThrowInternalError();
    parameters->_ContainerBody = body;
    for (int i = 0; i < occurrences.GetCount(); ++i) {
      KyrSubdOccurence* occurrence = occurrences[i];
      if (!occurrence) KyrSubdBlockThrowInternalError();
      occurrence->PropagateManifolds(nullptr, &occurrences);
    }
  });
}

void KyrSubdBooleanOperators::GetAllTouchedObjectsInFactory(KyrGeoFactory* factory,
                                                            KyrAdaptiveHashTable& objects) {
  if (!factory) return;
  for (KyrOrxObject* object = factory->First(); object; object = factory->Next(object)) {
    // The table receives interfaces, not the factory's own objects, so lookups must use interface
    // pointers. Entries already in the table stay.
    if (object->IsTouched()) objects.Insert(object->GetInterface());
  }
}

// Each cell below the topology (and the topology itself when it is a cell) enters the set with
// the leaders of the cells it lies on; the set keeps each entry once.
void KyrSubdBooleanOperators::CollectCellsOfTopologies(KyrTopology* topology,
                                                       KyrAdaptiveHashTable& federators) {
  if (!topology) return;
  KyrVqTopology* vqTopology = KyrOrxTopologyImpl::GetImplementVqTopology(topology);
  if (!vqTopology) return;
  KyrListPtrKyrCell cells;
  vqTopology->GetAllCells(cells, -1);
  if (auto* self = dynamic_cast<KyrCell*>(topology)) cells.Append(self);
  for (KyrCell* cell : cells) {
    federators.Insert(cell);
    KyrVqCell* vqCell = KyrOrxTopologyImpl::GetImplementVqCell(cell);
    // A cell without an implementation stays in the set; only its leaders are left out.
    if (!vqCell) continue;
    KyrListPtrKyrTopology lying;
    vqCell->GetFederatorsLyingOn(nullptr, lying);
    for (KyrTopology* federator : lying) federators.Insert(federator);
  }
}

// Hashes `second` and walks `first`, which avoids comparing all pairs and gives the result the
// order of `first`: {A, B, C} against {C, A} adds A, then C. `common` is not emptied beforehand.
void KyrSubdBooleanOperators::GetCommonOccurrences(KyrSubdArrayOccurenceP& first,
                                                   KyrSubdArrayOccurenceP& second,
                                                   KyrSubdArrayOccurenceP& common) {
  KyrAdaptiveHashTable held(second.GetCount());
  for (int i = 0; i < second.GetCount(); ++i) {
    if (!second[i]) KyrSubdBlockThrowInternalError();
    held.Insert(second[i]);
  }
  for (int i = 0; i < first.GetCount(); ++i) {
    if (!first[i]) KyrSubdBlockThrowInternalError();
    if (held.Locate(first[i])) common.Add(first[i]);
  }
}

// Stops at the first listed cell that shares a border cell with `cell`. An empty list gives 0, but
// a null `cell` throws.
int KyrSubdBooleanOperators::IsAdjacentToCells(KyrCell* cell, const KyrListPtrKyrCell& cells) {
  KyrVqCell* vq = cell ? KyrOrxTopologyImpl::GetImplementVqCell(cell) : nullptr;
  if (!vq) KyrSubdBlockThrowInternalError();
  for (int i = 1; i <= cells.Size(); ++i) {
    KyrListPtrKyrCell border;
    vq->GetCommonBorderCells(cells[i], 1, border, -1);
    if (border.Size() > 0) return 1;
  }
  return 0;
}

namespace {

// Appends `occurrence` and then every content of it, of every dimension, depth first.
void CollectWithContents(KyrSubdOccurence* occurrence, KyrSubdArrayOccurenceP& work) {
  // A null passed in at the top throws, whereas null entries among the contents are skipped before
  // the recursion.
  if (!occurrence) KyrSubdBlockThrowInternalError();
  work.Add(occurrence);
  for (KyrSubdArrayOccurenceP* contents :
       {occurrence->GetIsoDimContents(), occurrence->GetLowerDimContents()}) {
    if (!contents) continue;
    for (int i = 0; i < contents->GetCount(); ++i) {
      if ((*contents)[i]) CollectWithContents((*contents)[i], work);
    }
  }
}

}  // namespace

void KyrSubdBooleanOperators::RecursiveDestroyOccurrences(KyrSubdArrayOccurenceP& occurrences) {
  // Reserves room for ten entries per occurrence, 30 for three; deeper contents are still appended
  // beyond that.
  KyrSubdArrayOccurenceP work(10 * occurrences.GetCount());
  // The full tree is listed before any cleaning, because the walk has to read the contents of each
  // occurrence.
  for (int i = 0; i < occurrences.GetCount(); ++i) CollectWithContents(occurrences[i], work);
  CleanEngineDataOfCells(work, -1);
}
