// The manifolder's algorithm on the model objects: registration of the full domains, smart
// duplication of the input into the main result body, analysis of what each full domain of a
// face is connected to, and the hand-over of what must leave the main result body
// into result bodies of their own.

#include <memory>
#include <vector>

#include "HashTableAssocList.h"
#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCreateTopCreateDomains.h"
#include "KyrDomain.h"
#include "KyrError.h"
#include "KyrExtTopManifolder.h"
#include "KyrGeoFactory.h"
#include "KyrManifolderFullDomData.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrSubdArrayFullDomDataP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdOccurence.h"
#include "KyrSubdVertexInFace.h"
#include "KyrSubdVolume.h"
#include "KyrTopData.h"
#include "KyrTopToolsCreateDomains.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"
#include "KyrVqLump.h"
#include "KyrVqShell.h"
#include "KyrVqSmartBodyDuplicator.h"
#include "KyrVqVertexInFace.h"
#include "KyrVqVolume.h"
#include "KyrVqWire.h"

namespace {

// Locations of a domain in its owner: a shell or loop can bound from inside or outside, lie full
// within its owner, or lie directly in a body. They are compared with the values that the model
// objects return, so they cannot be renumbered here.
constexpr short kInner = -1;
constexpr short kOuter = 1;
constexpr short kFull = 2;
constexpr short kInBody = 3;
// Same number as kFull but another meaning: it is used for orientations, whose real values are 1
// and -1, and says that none is imposed.
constexpr short kNoOrientation = 2;

[[noreturn]] void Fail() { KyrSubdBlockThrowInternalError(0x2000d); }

void Check(bool condition) {
  if (!condition) Fail();
}

template <class T>
T* ItfOf(KyrVqTopology* object) {
  // Fails instead of answering null, so callers can put the result straight into a cell list.
  auto* itf = object ? dynamic_cast<T*>(object->GetInterface()) : nullptr;
  Check(itf != nullptr);
  return itf;
}

KyrVqBody* VqBodyOf(KyrBody* body) {
  // Null in, null out: callers check the result.
  return body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
}

void Append(KyrSubdArrayFullDomDataP*& array, KyrManifolderFullDomData* record) {
  // The array is made with its first record. A null array therefore means that no such domain was
  // found, which RunOperator and the loops below rely on.
  if (!array) array = new KyrSubdArrayFullDomDataP;
  array->Add(record);
}

// The domains of `body` lying directly in it that `keep` selects, in body order.
template <class Select>
std::vector<KyrVqDomain*> DomainsOfBody(KyrVqBody* body, Select keep) {
  // The answer is a separate list, so callers can take domains out of the body while walking it
  // without disturbing the iteration.
  std::vector<KyrVqDomain*> found;
  KyrVqLocatedDomains* domains = body ? body->GetDomains() : nullptr;
  for (int i = 0; domains && i < domains->Size(); ++i) {
    KyrVqDomain* domain = (*domains)[i];
    if (domain && keep(domain)) found.push_back(domain);
  }
  return found;
}

// The seed rule of the isolated cells: the first edge of a wire of at least two edges seeds the
// orientation of the list and goes to its front; others are appended once.
void AddBySeedRule(KyrVqWire* wire, KyrListPtrKyrCell& cells, short& seed) {
  // With a list [v], no seed yet and a wire of e1 (-1) and e2 (1), e1 goes to the front and sets
  // the seed to -1, then e2 is appended: [e1, v, e2]. Later wires are only appended, as the seed
  // is taken. A wire of one edge never sets it.
  const int count = wire->GetNbCellUses();
  for (int i = 1; i <= count; ++i) {
    short orientation = 1;
    KyrVqCell* edge = wire->GetCellImpl(i, &orientation);
    auto* itf = ItfOf<KyrCell>(edge);
    if (count >= 2 && seed == kNoOrientation) {
      // The seed belongs to the cell at the front. An edge already further down the list could not
      // be put there without appearing twice.
      Check(!cells.Locate(itf));
      seed = orientation;
      cells.InsertAt(1, itf);
    } else if (!cells.Locate(itf)) {
      cells.Append(itf);
    }
  }
}

// Removes `domain` from `factory` once nothing holds it any more: a domain the duplication
// shared stays with the input body that still holds it.
void RemoveIfUnheld(KyrGeoFactory* factory, KyrVqDomain* domain) {
  // To be called after the domain has been unlinked from its owner; before that the owner still
  // counts as an entry and nothing would be removed.
  if (domain && domain->GetNbOwnerEntries() == 0) factory->Remove(domain);
}

// Moves `shell` from `from` into `to` located in the body.
void MoveShell(KyrVqShell* shell, KyrVqBody* from, KyrVqBody* to) {
  // The shell has to lie directly in `from`. It is taken out before it is added, so it is not held
  // by both bodies.
  from->RemoveDomainImpl(shell, 0);
  to->AddDomainImpl(shell, kInBody);
}

// The shell that holds `face` on its left (orientation 1) or else on its right (-1); both or
// neither is an internal error.
KyrVqShell* ShellHolding(KyrSubdBoundingFace* face, short& orientation) {
  KyrVqShell* left = face->GetLeftShell();
  KyrVqShell* right = face->GetRightShell();
  // One side must be held and the other free. A face used by two shells has no single orientation
  // to answer, so it counts as an error here.
  Check((left != nullptr) != (right != nullptr));
  orientation = left ? 1 : -1;
  return left ? left : right;
}

}  // namespace

// ---- Registration -----------------------------------------------------------------------------

void KyrExtTopManifolder::RegisterFullDomains(KyrVqBody* body) {
  // Walks from the body down to the faces and changes nothing in the topology. Shells lying
  // directly in the body are passed on without volume and lump, so their records get no side
  // volume. Wires and vertices directly in the body are not full domains and are passed over.
  KyrVqLocatedDomains* domains = body ? body->GetDomains() : nullptr;
  for (int i = 0; domains && i < domains->Size(); ++i) {
    KyrVqDomain* domain = (*domains)[i];
    if (!domain) continue;
    if (KyrVqLump* lump = domain->CastToLump())
      RegisterFullDomains_InLump(lump);
    else if (KyrVqShell* shell = domain->CastToShell())
      RegisterFullDomains_InShell(shell, nullptr, nullptr);
  }
}

void KyrExtTopManifolder::RegisterFullDomains_InLump(KyrVqLump* lump) {
  for (int c = 1; c <= lump->GetNbCellUses(); ++c) {
    KyrVqCell* cell = lump->GetCellImpl(c);
    KyrVqVolume* volume = cell ? cell->CastToVolume() : nullptr;
    // A lump may hold nothing but volumes; any other cell stops the run.
    Check(volume != nullptr);
    KyrVqLocatedDomains* domains = volume->GetDomains();
    for (int d = 0; domains && d < domains->Size(); ++d) {
      KyrVqDomain* domain = nullptr;
      short location = 0;
      domains->Access(d, domain, location);
      if (KyrVqShell* shell = domain ? domain->CastToShell() : nullptr) {
        // Only a full shell gets a record, but the faces of every shell are searched, since wires
        // and vertices can lie full in the faces of a bounding shell too.
        if (location == kFull) Append(fullShells_, new KyrManifolderFullDomData(shell, volume));
        RegisterFullDomains_InShell(shell, volume, lump);
      } else if (domain && domain->CastToWire() && location == kFull) {
        Append(fullWires_, new KyrManifolderFullDomData(domain, volume));
      } else {
        KyrOrxOutput::GetOut() << "Found unexpected domain type under some volume"
                               << "\n";
        Fail();
      }
    }
  }
}

void KyrExtTopManifolder::RegisterFullDomains_InShell(KyrVqShell* shell, KyrVqVolume* volume,
                                                      KyrVqLump* lump) {
  if (!shell) {
    KyrOrxnull("KyrExtTopManifolder", __LINE__);
    return;
  }
  const short location = shell->GetLocation();
  KyrSubdVolume* side = volume ? volume->GetSubdVolume() : nullptr;
  // A face between two volumes is reached twice, once through the shell of each. The first visit
  // makes the record, the second finds it again and adds its own volume. A vertex in a wall
  // between V1 and V2 thus ends with one record and both volumes, not with two records.
  for (int f = 1; f <= shell->GetNbFaces(); ++f) {
    KyrVqFace* face = shell->GetFaceImpl(f);
    KyrVqLocatedDomains* domains = face ? face->GetDomains() : nullptr;
    for (int d = 0; domains && d < domains->Size(); ++d) {
      KyrVqDomain* domain = nullptr;
      short domainLocation = 0;
      domains->Access(d, domain, domainLocation);
      if (!domain) Fail();
      if (domain->CastToEdgeDomain()) {
        // Loops that are not full are the ordinary borders of the face.
        if (domainLocation != kFull) continue;
        KyrManifolderFullWireInFaceData* record =
            KyrManifolderFullDomInFaceData::FindWireRecordOfDomain(fullWires_, domain);
        if (record) {
          // A domain belongs to one face; finding its record under another one would mean that the
          // topology is inconsistent.
          Check(record->GetOwnerCell() == face);
        } else {
          record = new KyrManifolderFullWireInFaceData(domain, face);
          Append(fullWires_, record);
        }
        if (location == kOuter && volume) record->RegisterSideVolume(side, lump);
      } else if (domain->CastToVertexInFace()) {
        if (!vertexInFaceOccurrences_) vertexInFaceOccurrences_ = new KyrSubdArrayOccurenceP;
        KyrSubdFaceSurface* bounding = face->GetSubdFace();
        Check(KyrSubdOccurence::IsLive(bounding));
        KyrManifolderFullVIFData* record =
            KyrManifolderFullDomInFaceData::FindVIFRecordOfDomain(fullVertices_, domain);
        if (record) {
          Check(record->GetOwnerCell() == face);
        } else {
          // The engine vertices in face are made once per face, with its first record.
          bounding->ActivateVerticesInFace(vertexInFaceOccurrences_);
          record = new KyrManifolderFullVIFData(domain, face);
          Append(fullVertices_, record);
        }
        // A full shell has the volume on both sides of its faces, and a shell of the body has
        // none; neither registers a side.
        if ((location == kInner || location == kOuter) && volume)
          record->RegisterSideVolume(side, lump);
      } else {
        KyrOrxOutput::GetOut() << "Found unexpected domain type under some face"
                               << "\n";
        Fail();
      }
    }
  }
}

// ---- Smart duplication ------------------------------------------------------------------------

void KyrExtTopManifolder::SmartDupliAndUpdateFullDomData(const KyrTopData& data) {
  // Four steps in fixed order: touch what must not be shared, run the duplicator, move the records
  // onto the duplicates, release the duplicator. From here on the records speak of the main result
  // body and no longer of the input.
  if (!inputBody_ || !mainResultBody_ || !resultBodies_) {
    KyrOrxnull("KyrExtTopManifolder", __LINE__);
    return;
  }
  KyrVqBody* input = VqBodyOf(inputBody_);
  KyrVqBody* target = VqBodyOf(mainResultBody_);
  Check(input && target);
  KyrSubdArrayFullDomDataP* arrays[] = {fullShells_, fullWires_, fullVertices_};
  // An entry is null when no domain of that kind was registered; the loops test for it.
  for (KyrSubdArrayFullDomDataP* records : arrays) {
    for (int i = 0; records && i < records->GetCount(); ++i) {
      KyrManifolderFullDomData* record = (*records)[i];
      Check(record != nullptr);
      KyrVqDomain* domain = record->GetDomain();
      // Touched: the domain and everything above it are duplicated, not shared.
      domain->Touch(inputBody_);
      domain->SetTouched(false);
      if (KyrVqEdgeDomain* edges = domain->CastToEdgeDomain()) {
        // For a loop, one of its edges is touched as well, the one of its first bounding edge.
        // Other edge domains, such as wires, need no more than the touch above.
        if (!edges->CastToLoop()) continue;
        KyrSubdBoundingEdge* first = edges->GetFirstEdge();
        Check(KyrSubdOccurence::IsLive(first));
        KyrVqEdge* edge = first->GetVqEdge();
        Check(edge != nullptr);
        edge->Touch(inputBody_);
        edge->SetTouched(false);
      }
    }
  }
  KyrGeoFactory* factory = factory_ ? factory_ : inputBody_->GetFactory();
  auto* duplicator = new KyrVqSmartBodyDuplicator(factory, input, target, data);
  try {
    // Has to be set before the duplicator runs, as it bears on the items written during that run.
    if (volumeJournalling_ != 0) duplicator->SetVolumeJournaling(true);
    duplicator->RunOperator();
    // Must come before the release, because the records ask the duplicator for the counterparts of
    // what they hold.
    for (KyrSubdArrayFullDomDataP* records : arrays)
      for (int i = 0; records && i < records->GetCount(); ++i)
        (*records)[i]->UpdateAfterDuplication(duplicator);
  } catch (...) {
    duplicator->Release();
    throw;
  }
  duplicator->Release();
}

// ---- Bodies of cells and rebuilt domains ------------------------------------------------------

KyrBody* KyrExtTopManifolder::CreateOneBodyForCells(KyrGeoFactory* factory, const KyrTopData& data,
                                                    const KyrListPtrKyrCell& cells,
                                                    short orientation) {
  // Makes the body first and the domains in it afterwards, through the create-domains tool. An
  // empty list makes no body at all, so null can also mean that there was nothing to hold.
  if (cells.Size() == 0) return nullptr;
  KyrBody* body = factory ? factory->CreateBody(0, "") : nullptr;
  if (!body) {
    KyrOrxnull("KyrExtTopManifolder", __LINE__);
    return nullptr;
  }
  KyrRawCollint orientations;
  // The list holds one orientation at most. With kNoOrientation it stays empty and the tool is
  // given none.
  if (orientation != kNoOrientation) orientations.Append(orientation);
  KyrListPtrKyrDomain domains;
  KyrTopToolsCreateDomains* tool = nullptr;
  try {
    tool = KyrCreateTopCreateDomains(body, cells, orientations, &domains, data);
    if (!tool) {
      KyrOrxnull("KyrExtTopManifolder", __LINE__);
    } else {
      tool->ForceInactivate();
      tool->Run();
      tool->Release();
      tool = nullptr;
    }
  } catch (...) {
    if (tool) tool->Release();
    // A failed creation leaves no half-filled body behind in the factory. The tool is released
    // before the body it works on is removed.
    factory->Remove(body->GetImpl());
    throw;
  }
  return body;
}

// Collects the cells of all domains, empties the body and lets the tool group the cells anew.
// Needed after cells or faces were taken away, when the old domains may no longer be connected.
// The old domains are kept aside until the tool has succeeded, so a failure can put them back.
void KyrExtTopManifolder::TopToolsRebuildDomains(KyrBody* body, const KyrTopData& data,
                                                 KyrGeoFactory* factory) {
  KyrVqBody* vq = VqBodyOf(body);
  if (!vq || !factory) {
    KyrOrxnull("KyrExtTopManifolder", __LINE__);
    return;
  }
  KyrListPtrKyrCell cells;
  KyrRawCollint orientations;
  std::vector<KyrVqDomain*> oldDomains;
  while (vq->GetNbDomains() > 0) {
    // Taken from the end: each pass removes the last domain, so the next index is the new count
    // and the loop ends at zero.
    KyrVqDomain* domain = vq->GetDomainImpl(vq->GetNbDomains());
    if (!domain) break;
    const int count = domain->GetNbCellUses();
    for (int i = 1; i <= count; ++i) {
      short orientation = 1;
      KyrVqCell* cell = domain->GetCellImpl(i, &orientation);
      auto* itf = ItfOf<KyrCell>(cell);
      // The first domain of at least two cells gives the orientation, and its first cell moves to
      // the front. For a shell of f1 and f2 followed by a wire of e, the wire is taken first: [e],
      // then [f1, e], then [f1, e, f2] with the orientation of f1.
      if (count > 1 && orientations.Size() == 0) {
        cells.InsertAt(1, itf);
        orientations.Append(orientation);
      } else {
        cells.Append(itf);
      }
    }
    oldDomains.push_back(domain);
    vq->RemoveDomainImpl(domain, 0);
  }
  KyrListPtrKyrDomain newDomains;
  KyrTopToolsCreateDomains* tool = nullptr;
  try {
    tool = KyrCreateTopCreateDomains(body, cells, orientations, &newDomains, data);
    if (!tool) KyrOrxnull("KyrExtTopManifolder", __LINE__);
    if (tool) tool->Run();
    if (tool) tool->Release();
    tool = nullptr;
  } catch (...) {
    if (tool) tool->Release();
    // Undoes the partial work: new domains leave the body and the factory first, then the old ones
    // return to the body.
    for (int i = 1; i <= newDomains.Size(); ++i) {
      KyrVqDomain* made = KyrOrxTopologyImpl::GetImplementVqDomain(newDomains[i]);
      if (made) {
        vq->RemoveDomainImpl(made, 0);
        factory->Remove(made);
      }
    }
    for (KyrVqDomain* domain : oldDomains) vq->AddDomainImpl(domain, kInBody);
    throw;
  }
  // Reached only on success; the old domains are empty of purpose now and no longer held by the
  // body.
  for (KyrVqDomain* domain : oldDomains) factory->Remove(domain);
}

short KyrExtTopManifolder::UnlinkFaceFromSrcShell(KyrGeoFactory* factory, KyrSubdBoundingFace* face,
                                                  KyrVqBody* body) {
  Check(KyrSubdOccurence::IsLive(face));
  short orientation = 1;
  // The orientation is read before the unlinking, since it is told by the side on which the shell
  // holds the face.
  KyrVqShell* shell = ShellHolding(face, orientation);
  shell->UnlinkFace(face, 1);
  if (shell->GetNbFaces() == 0) {
    // A shell without faces is taken out of the body before the factory removes it, so the body
    // keeps no dead domain.
    if (body) body->RemoveDomainImpl(shell, 0);
    if (factory) factory->Remove(shell);
  }
  return orientation;
}

// ---- The separation ---------------------------------------------------------------------------

void KyrExtTopManifolder::Manifoldise_NewAlgo(KyrOrxJournalList* journal) {
  // Works on the duplicate, never on the input's own structure. Full domains are taken out of
  // faces and volumes first, then each kind of remainder goes into a body of its own. Most bodies
  // are inserted at the front, so the final order is: main body, detached volumes, shells, shells
  // of table B, faces of table A, isolated cells.
  if (!resultBodies_ || !mainResultBody_ || !inputBody_) {
    KyrOrxnull("KyrExtTopManifolder", __LINE__);
    return;
  }
  KyrVqBody* main = VqBodyOf(mainResultBody_);
  Check(main && VqBodyOf(inputBody_));
  KyrGeoFactory* factory = factory_ ? factory_ : inputBody_->GetFactory();

  // Both tables are keyed by bounding faces stored as untyped pointers, which is why each read
  // casts them back. They are made on demand; tableAMade remembers that, even if the tables stay
  // empty.
  std::unique_ptr<HashTableAssocList> tableA;
  std::unique_ptr<HashTableAssocList> tableB;
  bool tableAMade = false;
  KyrListPtrKyrCell isolated;
  // One seed for the whole run: the isolated cells end up in a single list, so the wires of all
  // the steps below share it.
  short seed = kNoOrientation;
  std::vector<KyrVqVolume*> detached;
  int isolatedVertices = 0;
  int isolatedWires = 0;
  int movedShells = 0;
  bool cellsIsolated = false;
  bool shellsToSeparate = false;

  const KyrTopData data(GetTopData().GetSoftwareConfiguration(), journal);
  // The create-domains tools may run again on their data, which empties their journal first:
  // they get the configuration alone, so that the manifolder journal keeps the duplication's
  // items that the result journals are made of.
  const KyrTopData toolData(GetTopData().GetSoftwareConfiguration(), nullptr);
  try {
    // 3. The duplication, after which the engine vertices in face are not needed any more.
    SmartDupliAndUpdateFullDomData(data);
    if (vertexInFaceOccurrences_) {
      KyrSubdVertexInFace::DestroyArray(vertexInFaceOccurrences_);
      delete vertexInFaceOccurrences_;
      vertexInFaceOccurrences_ = nullptr;
    }

    // 4 and 5. The full domains lying in faces (vertices, then wires) and the wires in volumes.
    auto takeOutOfFace = [&](KyrManifolderFullDomInFaceData* record, bool isWire) {
      // Tables are made once a record without side volumes turns up. Records analysed before that
      // get null tables, later ones get the tables whether they have sides or not.
      if (!record->GetSides()) {
        if (!tableA) tableA = std::make_unique<HashTableAssocList>();
        if (!tableB) tableB = std::make_unique<HashTableAssocList>();
        tableAMade = true;
      }
      // The analysis runs while the domain still lies in its face; the unlinking comes further
      // down. The flags and sides read in between steer the later steps.
      record->Analyse(tableA.get(), tableB.get(), fullVertices_);
      if (record->MustDeclareInvalidities()) DeclareInvaliditiesToExpect();
      KyrVqDomain* domain = record->GetDomain();
      KyrSubdBoundingFace* owner = record->GetOwnerBoundingFace();
      Check(domain && KyrSubdOccurence::IsLive(owner));
      Check(isWire ? domain->CastToLoop() != nullptr : domain->CastToVertexInFace() != nullptr);
      if (record->IsConnectedToWire()) cellsIsolated = true;
      const KyrManifolderFaceSides* sides = record->GetSides();
      if ((sides && sides->onNoVolume) || record->IsConnectedToVolumeFace())
        shellsToSeparate = true;
      if (sides) {
        KyrVqLump* lump = nullptr;
        KyrSubdVolume* d1 = nullptr;
        KyrSubdVolume* d2 = nullptr;
        record->GetSideVolumes(lump, d1, d2);
        for (KyrSubdVolume* volume : {d1, d2}) {
          KyrVqCell* model = volume ? volume->GetClass() : nullptr;
          KyrVqVolume* vqVolume = model ? model->CastToVolume() : nullptr;
          if (!vqVolume) continue;
          // Several records can name the same volume, for instance two vertices in faces of one
          // solid. It must leave its lump once and appear once among the detached volumes.
          bool known = false;
          for (KyrVqVolume* seen : detached) known = known || seen == vqVolume;
          if (known) continue;
          if (lump) lump->RemoveCell(ItfOf<KyrCell>(vqVolume), 0);
          detached.push_back(vqVolume);
        }
      }
      // Out of the face first, then out of the factory: the face must not keep a dead domain.
      if (isWire) {
        owner->UnlinkLoop(domain->CastToLoop());
      } else if (KyrVqLocatedDomains* domains = owner->GetDomains()) {
        domains->Remove(domain, 0);
      }
      RemoveIfUnheld(factory, domain);
      if (KyrCell* cell = record->GetCellToIsolate()) {
        // A cell can be reached through more than one record, and is listed once. The counters
        // still go up, which does no harm as they are only compared with zero.
        if (!isolated.Locate(cell)) isolated.Append(cell);
        if (isWire) {
          ++isolatedWires;
          // An isolated wire makes the wires of the main body follow in step 6. An isolated vertex
          // does not by itself.
          cellsIsolated = true;
        } else {
          ++isolatedVertices;
        }
      }
    };

    // All vertices are done before the first wire, so when a wire is analysed its face has already
    // lost its full vertices.
    for (int i = 0; fullVertices_ && i < fullVertices_->GetCount(); ++i) {
      KyrManifolderFullDomData* record = (*fullVertices_)[i];
      KyrManifolderFullVIFData* vif = record ? record->AsVIFData() : nullptr;
      Check(vif != nullptr);
      takeOutOfFace(vif, false);
    }
    for (int i = 0; fullWires_ && i < fullWires_->GetCount(); ++i) {
      KyrManifolderFullDomData* record = (*fullWires_)[i];
      Check(record != nullptr);
      // The wire array mixes two kinds of records. Those with face data lie in a face and take the
      // same path as the vertices; the others lie in a volume and are handled below.
      if (KyrManifolderFullDomInFaceData* inFace = record->AsFaceData()) {
        KyrManifolderFullWireInFaceData* wire = inFace->AsWireData();
        Check(wire != nullptr);
        takeOutOfFace(wire, true);
        continue;
      }
      KyrVqDomain* domain = record->GetDomain();
      KyrVqWire* wire = domain ? domain->CastToWire() : nullptr;
      KyrVqVolume* volume =
          record->GetOwnerCell() ? record->GetOwnerCell()->CastToVolume() : nullptr;
      Check(wire && wire->GetLocation() == kFull && volume);
      KyrSubdVolume* engine = volume->GetSubdVolume();
      Check(KyrSubdOccurence::IsLive(engine));
      // The order matters: the wire leaves the volume, its edges are read into the list, and only
      // then may the factory remove it.
      engine->RemoveInsideWire(wire, 0);
      AddBySeedRule(wire, isolated, seed);
      RemoveIfUnheld(factory, wire);
      ++isolatedWires;
      cellsIsolated = true;
    }

    // 6. With cells isolated, the wires of the main body join them.
    if (cellsIsolated) {
      for (KyrVqDomain* domain :
           DomainsOfBody(main, [](KyrVqDomain* d) { return d->CastToWire(); })) {
        main->RemoveDomainImpl(domain, 0);
        // The edges are collected before the wire can be removed, as for the wires in volumes.
        AddBySeedRule(domain->CastToWire(), isolated, seed);
        RemoveIfUnheld(factory, domain);
        ++isolatedWires;
      }
    }

    // 7. The body of the isolated cells, with the vertices lying in the main body.
    if (isolated.Size() > 0) {
      KyrBody* body = CreateOneBodyForCells(factory, toolData, isolated, seed);

      Check(body != nullptr);
      resultBodies_->Append(body);
      // Vertices lying in the main body follow when at least one vertex was isolated; with
      // isolated wires alone they stay where they are.
      if (isolatedVertices > 0) {
        KyrVqBody* vq = VqBodyOf(body);
        for (KyrVqDomain* domain :
             DomainsOfBody(main, [](KyrVqDomain* d) { return d->CastToVertexInVolume(); })) {
          main->RemoveDomainImpl(domain, 0);
          vq->AddDomainImpl(domain, kInBody);
        }
      }
    }

    // 8. The full shells leave their volumes for the main body.
    for (int i = 0; fullShells_ && i < fullShells_->GetCount(); ++i) {
      KyrManifolderFullDomData* record = (*fullShells_)[i];
      Check(record != nullptr);
      KyrVqShell* shell = record->GetDomain() ? record->GetDomain()->CastToShell() : nullptr;
      KyrVqVolume* volume =
          record->GetOwnerCell() ? record->GetOwnerCell()->CastToVolume() : nullptr;
      Check(shell && volume && KyrSubdOccurence::IsLive(volume->GetSubdVolume()));
      volume->GetSubdVolume()->RemoveInsideShell(shell);
      // The shell keeps its own location, so it must change from full to lying in the body along
      // with the move. Step 11 then picks these shells up together with those already in the main
      // body.
      shell->SetLocation(kInBody);
      main->AddDomainImpl(shell, kInBody);
      ++movedShells;
    }

    // 9. Table A: faces of the shell of a full domain's owner face connected to that face.
    std::vector<std::vector<KyrSubdBoundingFace*>> groups;
    KyrSubdBoundingFace* singleKey = nullptr;
    // A single face needs no grouping. If its shell has other faces, it is unlinked and a new body
    // is made from the face; if it is the shell's sole face, the shell moves as it is and nothing
    // has to be rebuilt.
    if (tableAMade && tableA && tableA->Size() == 1) {
      singleKey = static_cast<KyrSubdBoundingFace*>(tableA->Get(0));
      KyrVqShell* shell = singleKey->RetrieveShell();
      Check(shell != nullptr);
      KyrBody* body = nullptr;
      if (shell->GetNbFaces() > 1) {
        shell->UnlinkFace(singleKey, 1);
        KyrListPtrKyrCell faces;
        faces.Append(ItfOf<KyrCell>(singleKey->GetClass()));
        body = CreateOneBodyForCells(factory, toolData, faces, kNoOrientation);
      } else {
        body = factory->CreateBody(1, "");
        Check(body != nullptr);
        MoveShell(shell, main, VqBodyOf(body));
      }
      Check(body != nullptr);
      resultBodies_->InsertAt(1, body);
    } else if (tableAMade && tableA && tableA->Size() >= 2) {
      // Looks both ways, because a pair may have been entered under either of the two faces.
      auto associated = [&](KyrSubdBoundingFace* a, KyrSubdBoundingFace* b) {
        const KyrListPtrOrxVoid* ofA = tableA->LocateAssoc(a);
        const KyrListPtrOrxVoid* ofB = tableA->LocateAssoc(b);
        return (ofA && ofA->Locate(b)) || (ofB && ofB->Locate(a));
      };
      // Each face joins the first group of its own shell in which it is associated with no member.
      // For A, B and C of one shell with A and B associated, A opens a group, B has to open a
      // second one and C joins A: {A, C} and {B}. The grouping is finished before any face is
      // unlinked, since it compares the faces' present shells.
      for (int k = 0; k < tableA->Size(); ++k) {
        auto* key = static_cast<KyrSubdBoundingFace*>(tableA->Get(k));
        bool placed = false;
        for (auto& group : groups) {
          if (group.front()->RetrieveShell() != key->RetrieveShell()) continue;
          bool free = true;
          for (KyrSubdBoundingFace* face : group) free = free && !associated(face, key);
          if (!free) continue;
          group.push_back(key);
          placed = true;
          break;
        }
        if (!placed) groups.push_back({key});
      }
      int position = 1;
      for (auto& group : groups) {
        KyrListPtrKyrCell faces;
        short orientation = kNoOrientation;
        for (KyrSubdBoundingFace* face : group) {
          KyrVqShell* shell = ShellHolding(face, orientation);
          shell->UnlinkFace(face, 1);
          // The last face leaves an empty shell, which goes out of the main body and then out of
          // the factory.
          if (shell->GetNbFaces() == 0) {
            main->RemoveDomainImpl(shell, 0);
            factory->Remove(shell);
          }
          faces.Append(ItfOf<KyrCell>(face->GetClass()));
        }
        KyrBody* body = CreateOneBodyForCells(factory, toolData, faces, orientation);
        Check(body != nullptr);
        // The group bodies keep their order at the front of the list and push the body of isolated
        // cells back.
        resultBodies_->InsertAt(position++, body);
      }
    }

    // 10. Table B: the shells of the faces connected to a full domain's owner face.
    auto inGroups = [&](KyrSubdBoundingFace* face) {
      for (auto& group : groups)
        for (KyrSubdBoundingFace* member : group)
          if (member == face) return true;
      return false;
    };
    if (tableB && tableB->Size() > 0) {
      std::vector<KyrVqShell*> chosen;
      for (int k = 0; k < tableB->Size(); ++k) {
        auto* key = static_cast<KyrSubdBoundingFace*>(tableB->Get(k));
        // Faces that table A already gave a body are skipped; their old shell is no longer theirs.
        if (key == singleKey || inGroups(key)) continue;
        KyrVqShell* shell = key->RetrieveShell();
        if (!shell) continue;
        bool known = false;
        for (KyrVqShell* seen : chosen) known = known || seen == shell;
        // Several keys can lie in the same shell, which may be moved only once. For the same
        // reason the shells are chosen first and moved in a second loop.
        if (known) continue;
        const KyrListPtrOrxVoid* faces = tableB->LocateAssoc(key);
        bool choose = false;
        for (int f = 1; faces && f <= faces->Size(); ++f) {
          auto* face = static_cast<KyrSubdBoundingFace*>((*faces)[f]);
          // One associated face that has not been separated by table A is enough. With S the
          // single key, a list [S] does not choose the shell, while [S, Y] does.
          if (face != singleKey && !inGroups(face)) choose = true;
        }
        if (choose) chosen.push_back(shell);
      }
      // Counting starts at 1 again, so these bodies come before those of table A.
      int position = 1;
      for (KyrVqShell* shell : chosen) {
        KyrBody* body = factory->CreateBody(1, "");
        Check(body != nullptr);
        MoveShell(shell, main, VqBodyOf(body));
        bool rebuild = false;
        for (auto& group : groups)
          for (KyrSubdBoundingFace* face : group)
            rebuild = rebuild || face->GetLeftShell() == shell || face->GetRightShell() == shell;
        if (rebuild) TopToolsRebuildDomains(body, toolData, factory);
        resultBodies_->InsertAt(position++, body);
      }
    }

    // 11. The shells lying in the main body go together into a body of their own.
    if (shellsToSeparate || movedShells > 0) {
      KyrBody* body = nullptr;
      int moved = 0;
      for (KyrVqDomain* domain :
           DomainsOfBody(main, [](KyrVqDomain* d) { return d->CastToShell(); })) {
        // Made with the first shell found, so a main body without shells adds no empty body to the
        // results.
        if (!body) body = factory->CreateBody(1, "");
        Check(body != nullptr);
        MoveShell(domain->CastToShell(), main, VqBodyOf(body));
        ++moved;
      }
      if (body) {
        // Several shells in one body may connect to each other, and shells that lost faces may
        // have come apart; both call for new domains. One shell that no table touched is left as
        // it is.
        if (moved > 1 || tableAMade) TopToolsRebuildDomains(body, toolData, factory);
        resultBodies_->InsertAt(1, body);
      }
    }

    // 12. The volumes detached from their lumps.
    if (!detached.empty()) {
      // The volumes have already left their lumps, so new lumps are made for them in one common
      // body. The main body is rebuilt afterwards, as its lumps have lost cells.
      KyrListPtrKyrCell volumes;
      for (KyrVqVolume* volume : detached) volumes.Append(ItfOf<KyrCell>(volume));
      KyrBody* body = CreateOneBodyForCells(factory, toolData, volumes, kNoOrientation);
      Check(body != nullptr);
      resultBodies_->InsertAt(1, body);
      TopToolsRebuildDomains(mainResultBody_, toolData, factory);
    } else if (tableAMade) {
      TopToolsRebuildDomains(mainResultBody_, toolData, factory);
    }

    // 13. The main result body comes first, or goes when nothing is left in it.
    if (main->GetNbDomains() == 0) {
      factory->Remove(main);
      Check(resultBodies_->Size() > 0);
      mainResultBody_ = (*resultBodies_)[1];
    } else {
      resultBodies_->InsertAt(1, mainResultBody_);
    }
  } catch (const KyrError&) {
    // Still set only if the failure came before the clean-up of step 3. A second error while
    // destroying the vertices is flushed, so the first one is the error that reaches the caller.
    if (vertexInFaceOccurrences_) {
      try {
        KyrSubdVertexInFace::DestroyArray(vertexInFaceOccurrences_);
      } catch (KyrError& error) {
        error.Flush();
      }
      delete vertexInFaceOccurrences_;
      vertexInFaceOccurrences_ = nullptr;
    }
    throw;
  }
}
