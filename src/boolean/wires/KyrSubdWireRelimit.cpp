// Small cell-by-cell editing members of the boolean toolbox: removal of bodies and cells, boxes,
// loops touched, sizes, full duplication of a cell, and the relimitation of wires by shells.

#include <utility>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrMathTransformation.h"
#include "KyrError.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdInternalError.h"
#include "KyrTopData.h"
#include "KyrVqWire.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxContainer.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrTopologicalOperator.h"
#include "KyrTransfoManager.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqDomain.h"
#include "KyrVqShell.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqVertex.h"
#include "KyrVqVolume.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdVolume.h"
#include "KyrSubdWireRelimit.h"
#include "KyrOrxnull.h"
#include "KyrVqBodyIterator.h"
#include "KyrVqSmartBodyDuplicator.h"

int Get_BOO_Versionning_OrxLevel(const char* name);

namespace {

// Whether `object` is withdrawn: being removed from its container, so never edited here.
bool IsWithdrawn(const KyrOrxObject* object) { return object->IsBeingRemoved(); }

// Takes `object` out of its container, unless it is withdrawn.
void RemoveFromContainer(KyrOrxObject* object) {
  // The null test comes first because IsWithdrawn reads through the pointer. An object already
  // being removed is left alone, so a repeated request does not reach the container.
  if (!object || IsWithdrawn(object)) return;
  if (KyrOrxContainer* container = object->GetContainer()) container->Remove(object);
}

// Touches the loops of the shell domains among `domains`.
void TouchShellLoops(const KyrListPtrKyrDomain& domains) {
  for (int i = 1; i <= domains.Size(); ++i) {
    // These lists count from 1. A domain that is no shell, or has no implementation object, gives
    // a null cast and is passed over.
    if (auto* shell =
            dynamic_cast<KyrVqShell*>(KyrOrxTopologyImpl::GetImplementVqDomain(domains[i])))
      shell->TouchLoops();
  }
}

// The level of a gate that has a process-wide override: the override when set, else `constant`.
int OverriddenLevel(const char* name, int constant) {
  const int forced = Get_BOO_Versionning_OrxLevel(name);
  // -2 stands for "no override", so any other value wins, zero and -1 included: a forced 5 gives
  // 5, a forced -2 gives `constant`.
  return forced != -2 ? forced : constant;
}

// Every kind of domain (low dimension, high dimension).
constexpr std::pair<short, short> kDomainKinds[] = {{0, 2}, {1, 2}, {0, 3}, {1, 3}, {2, 3}, {3, 3}};

}  // namespace

void KyrTopologicalOperator::RemoveBody(KyrBody* body) {
  // A null body is handed on as a null object, which RemoveFromContainer ignores.
  RemoveFromContainer(body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr);
}

void KyrTopologicalOperator::RemoveCell(KyrCell* cell) {
  RemoveFromContainer(cell ? KyrOrxTopologyImpl::GetImplementVqCell(cell) : nullptr);
}

// Shells are reached by two routes: those the body returns as (2, 3) domains, and those bounding
// the volumes of its (3, 3) lumps. A lump or volume without implementation object is skipped
// without an error, and a null body does nothing.
void KyrTopologicalOperator::TouchLoops(KyrBody* body) {
  KyrVqBody* vq = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
  if (!vq) return;
  KyrListPtrKyrDomain shells;
  vq->GetAllDomains(2, 3, shells);
  TouchShellLoops(shells);
  KyrListPtrKyrDomain lumps;
  vq->GetAllDomains(3, 3, lumps);
  for (int i = 1; i <= lumps.Size(); ++i) {
    KyrVqDomain* lump = KyrOrxTopologyImpl::GetImplementVqDomain(lumps[i]);
    if (!lump) continue;
    KyrListPtrKyrCell volumes;
    lump->GetAllCells(volumes, 3);
    for (int v = 1; v <= volumes.Size(); ++v) {
      KyrVqCell* volume = KyrOrxTopologyImpl::GetImplementVqCell(volumes[v]);
      if (!volume) continue;
      KyrListPtrKyrDomain volumeShells;
      volume->GetAllDomains(2, 3, volumeShells);
      TouchShellLoops(volumeShells);
    }
  }
}

// Copies `cell` into `target` by running a transformation manager in copy mode with a default
// transformation, then reads the copy back as the image of `cell`. On the early return `out` keeps
// the caller's value, so a caller that tests it must set it beforehand; after a run it is null
// when the image is not a cell.
void KyrTopologicalOperator::FullDuplicateCell(KyrCell* cell, KyrBody* target, KyrCell*& out) {
  KyrGeoFactory* factory = GetFactory();
  KyrVqBody* vq = target ? KyrOrxTopologyImpl::GetImplementVqBody(target) : nullptr;
  if (!cell || !vq || !factory || IsWithdrawn(vq)) return;
  // The copies land in the target for the length of the call, whatever happens.
  struct CloneBodyScope {
    // `_CloneBody` is static, hence shared by all bodies. The destructor clears it even when Run
    // throws. It sets null and does not restore an earlier value, so two such scopes must not be
    // nested.
    explicit CloneBodyScope(KyrVqBody* body) { KyrVqBody::_CloneBody = body; }
    ~CloneBodyScope() { KyrVqBody::_CloneBody = nullptr; }
  } scope(vq);
  KyrTransfoManager manager(KyrMathTransformation(), factory, KyrTransfoManager::kCopyType,
                            GetSoftwareConfiguration());
  manager.Add(static_cast<KyrIOrxObject*>(cell));
  manager.Run();
  // The image is read after Run; the cast checks that it really is a cell before it is handed out.
  out = dynamic_cast<KyrCell*>(manager.ReadImage(static_cast<KyrIOrxObject*>(cell)));
  // The manager's report: its input, the cell, was modified into its image.
  KyrOrxJournalList* journal = GetJournal();
  // The two lists run in parallel with one entry each, the source and its image. Without a journal
  // or an image nothing is reported.
  if (journal && out) {
    KyrListPtrKyrIOrxObject firsts;
    KyrListPtrKyrIOrxObject lasts;
    firsts.Append(static_cast<KyrIOrxObject*>(cell));
    lasts.Append(static_cast<KyrIOrxObject*>(out));
    journal->Report(23, firsts, lasts);
  }
}

// Removes a face (dimension 2) from `body`; cells of other dimensions, null arguments and
// withdrawn objects return at once. The order matters: the inverse cache is ensured before the
// upward links are read, the links are settled before the report, and the removal comes last.
void KyrTopologicalOperator::RemoveCellFromBody(KyrCell* cell, KyrBody* body) {
  KyrVqCell* vq = cell ? KyrOrxTopologyImpl::GetImplementVqCell(cell) : nullptr;
  KyrVqBody* vqBody = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
  if (!vq || !vqBody || IsWithdrawn(vq) || IsWithdrawn(vqBody) || vq->GetDimension() != 2) return;
  vqBody->EnsureInverseCache(vqBody, "RemoveCellFromBody", 0);
  // The boundary test counts when the links belong to `body`. With one upward link there the call
  // ends and the face stays; with none, the links are inactivated, and the journal test below
  // reads the links body again after that.
  if (vq->GetUpwardLinksBody() == vqBody) {
    // Still in the boundary of some cell of the body: it stays.
    if (vq->GetNumberOfUpwardLinksCount() > 0) return;
    vq->NoUpwardLinksDepthInactivate(0);
  }
  KyrOrxJournalList* journal = GetJournal();
  // Reporting is limited to a face that has no links body at this point. The list of bounding
  // cells is taken from the face itself, so this must run before the face leaves its container.
  if (journal && !vq->GetUpwardLinksBody()) {
    KyrListPtrKyrCell bounding;
    vq->GetAllCells(bounding, -1);
    for (int i = 1; i <= bounding.Size(); ++i) {
      KyrVqCell* below = KyrOrxTopologyImpl::GetImplementVqCell(bounding[i]);
      // The face can appear in its own list and is skipped. A bounding cell whose links still
      // belong to `body` is in use there and is not reported as deleted; the others are reported
      // one by one.
      if (!below || below == vq || below->GetUpwardLinksBody() == vqBody) continue;
      KyrListPtrKyrIOrxObject deleted;
      deleted.Append(static_cast<KyrIOrxObject*>(bounding[i]));
      journal->ReportDeletion(deleted);
    }
  }
  RemoveFromContainer(vq);
}

// Clears the cached boxes on three levels: the body, its domains of the six kinds in kDomainKinds,
// and its cells of every dimension (-1). A new kind of domain must be added to that table, or its
// boxes keep their old values.
void KyrTopologicalOperator::ResetBoxes(KyrBody* body) {
  KyrVqBody* vq = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
  if (!vq || IsWithdrawn(vq)) return;
  vq->ResetCachedBox();
  KyrListPtrKyrDomain domains;
  for (auto [low, high] : kDomainKinds) {
    vq->GetAllDomains(low, high, domains);
    for (int i = 1; i <= domains.Size(); ++i) {
      if (KyrVqDomain* domain = KyrOrxTopologyImpl::GetImplementVqDomain(domains[i]))
        domain->ResetCachedBox();
    }
  }
  KyrListPtrKyrCell cells;
  vq->GetAllCells(cells, -1);
  for (int i = 1; i <= cells.Size(); ++i) {
    if (KyrVqCell* cell = KyrOrxTopologyImpl::GetImplementVqCell(cells[i])) cell->ResetCachedBox();
  }
}

// The sizes counted by GetSizes are those of this implementation's records: a fixed part per
// object and one pointer per object it lists.
void KyrTopologicalOperator::GetSizes(KyrBody* body, int& nbDomains, int& domainBytes,
                                      int& nbVolumes, int& volumeBytes, int& nbFaces,
                                      int& faceBytes, int& nbEdges, int& edgeBytes,
                                      int& nbVertices, int& vertexBytes, int& nbEngineEdges,
                                      int& engineEdgeBytes, int& nbEngineVertices,
                                      int& engineVertexBytes) {
  // All outputs are zeroed before the body is looked at, so a null body gives zeros and not the
  // caller's old values. The sums below also rely on starting from zero.
  nbDomains = domainBytes = nbVolumes = volumeBytes = nbFaces = faceBytes = 0;
  nbEdges = edgeBytes = nbVertices = vertexBytes = 0;
  nbEngineEdges = engineEdgeBytes = nbEngineVertices = engineVertexBytes = 0;
  KyrVqBody* vq = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
  if (!vq) return;
  constexpr int kPointer = static_cast<int>(sizeof(void*));
  // The size of a domain: a loop is fixed, a shell and a lump add one pointer per cell they
  // list, a wire adds nothing.
  auto domainSize = [&](KyrVqDomain* domain) {
    // A shell with 6 cell uses takes sizeof(KyrVqDomain) plus 6 pointers, so 48 extra bytes with
    // 8-byte pointers; a loop (low dimension 1, high 2) takes the fixed part alone. The wire test
    // must look at the high dimension too, since loops share the low one.
    if (!domain) return 0;
    const short low = domain->GetLowDimension();
    if (low == 1 && domain->GetHighDimension() == 3) return 0;  // a wire
    int size = static_cast<int>(sizeof(KyrVqDomain));
    if (low == 2 || low == 3) size += kPointer * domain->GetNbCellUses();
    return size;
  };
  // Domains that bound a face or a volume are charged to that cell's bytes. `domainBytes` covers
  // the domains the body itself lists.
  auto boundarySize = [&](KyrVqCell* cell) {
    int size = 0;
    for (int d = 1; d <= cell->GetNbDomains(); ++d)
      size += domainSize(KyrOrxTopologyImpl::GetImplementVqDomain(
          static_cast<KyrIOrxObject*>(cell->GetDomain(d))));
    return size;
  };
  // Wires count here although they add no bytes: a body listing one lump of 2 cell uses and 3
  // wires gives 4 domains and sizeof(KyrVqDomain) plus 2 pointers.
  nbDomains = vq->GetNbDomains();
  for (int d = 1; d <= nbDomains; ++d)
    domainBytes += domainSize(KyrOrxTopologyImpl::GetImplementVqDomain(
        static_cast<KyrIOrxObject*>(vq->GetDomain(d))));
  KyrListPtrKyrCell cells;
  vq->GetAllCells(cells, -1);
  for (int i = 1; i <= cells.Size(); ++i) {
    KyrVqCell* cell = KyrOrxTopologyImpl::GetImplementVqCell(cells[i]);
    if (!cell) continue;
    if (auto* vertex = dynamic_cast<KyrVqVertex*>(cell)) {
      // The list and the listed objects are counted apart. A vertex with 3 engine vertices adds
      // sizeof(KyrVqVertex) plus 3 pointers to `vertexBytes`, and 3 times
      // sizeof(KyrSubdBoundingVertex) to `engineVertexBytes`. Edges follow the same rule with
      // their occurrences.
      const int engine = vertex->GetSubdVerticesCount();
      ++nbVertices;
      vertexBytes += static_cast<int>(sizeof(KyrVqVertex)) + kPointer * engine;
      nbEngineVertices += engine;
      engineVertexBytes += static_cast<int>(sizeof(KyrSubdBoundingVertex)) * engine;
    } else if (auto* edge = dynamic_cast<KyrVqEdge*>(cell)) {
      const int engine = edge->GetOccurences().GetCount();
      ++nbEdges;
      edgeBytes += static_cast<int>(sizeof(KyrVqEdge)) + kPointer * engine;
      nbEngineEdges += engine;
      engineEdgeBytes += static_cast<int>(sizeof(KyrSubdBoundingEdge)) * engine;
    } else if (auto* face = dynamic_cast<KyrVqFace*>(cell)) {
      ++nbFaces;
      faceBytes += static_cast<int>(sizeof(KyrVqFace)) + boundarySize(face);
      if (face->GetSubdFace()) faceBytes += static_cast<int>(sizeof(KyrSubdFaceSurface));
    } else if (auto* volume = dynamic_cast<KyrVqVolume*>(cell)) {
      ++nbVolumes;
      volumeBytes += static_cast<int>(sizeof(KyrVqVolume)) + boundarySize(volume);
      if (volume->GetSubdVolume()) volumeBytes += static_cast<int>(sizeof(KyrSubdVolume));
    }
  }
}

// Works in passes over the same shells and wires: intersect each shell with each wire, then report
// and homogenise the touched ones, then, from a certain level on, make the shells' cuttings
// compatible. The later passes choose their work by IsTouched after all intersections are done, so
// they must not be merged into the first.
void KyrSubdRelimitWiresByShells(const KyrTopData* data, KyrBody* shellBody, KyrBody* wireBody) {
  KyrSoftwareConfiguration* configuration = data ? data->GetSoftwareConfiguration() : nullptr;
  if (!configuration) KyrSubdBlockThrowInternalError();
  const int level = configuration->GetOrxLevel("");
  KyrVqBody* first = shellBody ? KyrOrxTopologyImpl::GetImplementVqBody(shellBody) : nullptr;
  KyrVqBody* second = wireBody ? KyrOrxTopologyImpl::GetImplementVqBody(wireBody) : nullptr;
  if (!first || !second) KyrSubdBlockThrowInternalError();

  // The shells that bound the volumes of the first body, and the wires of the second.
  std::vector<KyrVqShell*> shells;
  KyrListPtrKyrDomain lumps;
  first->GetAllDomains(3, 3, lumps);
  for (int l = 1; l <= lumps.Size(); ++l) {
    KyrVqDomain* lump = KyrOrxTopologyImpl::GetImplementVqDomain(lumps[l]);
    KyrListPtrKyrCell volumes;
    if (lump) lump->GetAllCells(volumes, 3);
    for (int v = 1; v <= volumes.Size(); ++v) {
      KyrVqCell* volume = KyrOrxTopologyImpl::GetImplementVqCell(volumes[v]);
      // Declared inside the loop so that each volume starts with an empty list; a volume without
      // implementation object then adds no shell.
      KyrListPtrKyrDomain volumeShells;
      if (volume) volume->GetAllDomains(2, 3, volumeShells);
      for (int s = 1; s <= volumeShells.Size(); ++s) {
        if (auto* shell = dynamic_cast<KyrVqShell*>(
                KyrOrxTopologyImpl::GetImplementVqDomain(volumeShells[s])))
          shells.push_back(shell);
      }
    }
  }
  std::vector<KyrVqWire*> wires;
  KyrListPtrKyrDomain wireDomains;
  second->GetAllDomains(1, 3, wireDomains);
  for (int w = 1; w <= wireDomains.Size(); ++w) {
    if (auto* wire =
            dynamic_cast<KyrVqWire*>(KyrOrxTopologyImpl::GetImplementVqDomain(wireDomains[w])))
      wires.push_back(wire);
  }

  // Declared outside the try block so that the handler can still free it. Below the level it stays
  // null: SimpleReport is given null, and the two homogenising calls fall back on `local`, the
  // array the intersections were given.
  KyrSubdArrayOccurenceP* results =
      level >= KyrOrxVersionLevel_RelimitWiresByShells_NonNullInterTopRes
          ? new KyrSubdArrayOccurenceP(2)
          : nullptr;
  try {
    KyrSubdArrayOccurenceP local(4);
    for (KyrVqShell* shell : shells) {
      for (KyrVqWire* wire : wires) {
        // The wire is made hermetic for one intersection at a time, so this is repeated per pair:
        // 2 shells and 3 wires give 6 Hermetise calls, each matched by one Dishermetise on either
        // path.
        wire->SetDone(1);
        wire->Hermetise(configuration);
        // A failed intersection must not leave the wire hermetic for the rest of the model.
        try {
          shell->IntersectTopology(wire, &local, nullptr);
        } catch (...) {
          wire->Dishermetise();
          throw;
        }
        wire->Dishermetise();
      }
    }
    for (KyrVqShell* shell : shells) {
      for (KyrVqWire* wire : wires) {
        // These tests sit inside the pair loop. With 3 wires a touched shell is reported and
        // homogenised three times, and with no wire not at all.
        if (shell->IsTouched()) shell->SimpleReport(results, KyrSubdBooleanTrue);
        if (wire->IsTouched()) wire->HomogenizeConfusionOnOneSide(results ? results : &local);
        if (shell->IsTouched()) shell->HomogenizeCuttings(results ? results : &local);
      }
    }
    // Being static, the level is worked out on the first run that gets here and kept for the
    // process; an override set later has no effect.
    static const int compatibleLevel =
        OverriddenLevel("RelimitWiresByShells_UseCompatibleCuttings",
                        KyrOrxVersionLevel_RelimitWiresByShells_UseCompatibleCuttings);
    if (level >= compatibleLevel) {
      for (KyrVqShell* shell : shells) {
        if (shell->IsTouched()) shell->CompatibleCuttings(nullptr);
      }
    }
  } catch (KyrError& error) {
    delete results;
    // The same error object is marked with this place and thrown on. `local` is already destroyed
    // when the handler runs.
    error.SetSource(__FILE__, __LINE__);
    throw;
  }
  delete results;
}

void KyrSubdDuplicateWiresForRelimit(KyrGeoFactory* factory, const KyrTopData* data,
                                     KyrVqBody* source, KyrVqBody* target) {
  // The report does not end the call by itself: with a null factory and both bodies present the
  // duplication goes on, while a missing body stops it on the next line.
  if (!factory || !source || !target) KyrOrxnull(__FILE__, __LINE__);
  if (!source || !target) return;
  KyrTopData none;
  // One duplicator serves all the wires of the call. `none` stands in for null data and is
  // declared first, so it outlives the duplicator.
  KyrVqSmartBodyDuplicator duplicator(factory, source, target, data ? *data : none);
  KyrSoftwareConfiguration* configuration = data ? data->GetSoftwareConfiguration() : nullptr;
  KyrVqBodyIterator it(source);
  while (KyrVqWire* wire = it.NextWire()) {
    // Done on the source wire before SmartDuplicate, while the configuration may still be null
    // here.
    wire->CalculateTouched(configuration, static_cast<KyrSubdBoolean>(-1));
    KyrVqTopology* copy = wire->SmartDuplicate(target, &duplicator);
    auto* domain = dynamic_cast<KyrVqDomain*>(copy);
    // A copy that is null or no domain is left out of the target's domains.
    if (domain) target->AddDomain(static_cast<KyrDomain*>(domain->GetInterface()), 3);
  }
}
