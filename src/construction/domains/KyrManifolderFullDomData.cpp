// The records of the full domains of the manifolder's input body: registration of side volumes,
// their update through the smart duplication, and the analysis of what the full cell of a
// domain lying in a face is connected to.

#include "KyrManifolderFullDomData.h"

#include "HashTableAssocList.h"
#include "KyrCell.h"
#include "KyrError.h"
#include "KyrOrxOutput.h"
#include "KyrSubdArrayFullDomDataP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdOccurence.h"
#include "KyrSubdVertex.h"
#include "KyrSubdVertexInFace.h"
#include "KyrSubdVolume.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"
#include "KyrVqLump.h"
#include "KyrVqShell.h"
#include "KyrVqSmartBodyDuplicator.h"
#include "KyrVqTopologyLabelString.h"
#include "KyrVqVertex.h"
#include "KyrVqVertexInFace.h"
#include "KyrVqVolume.h"
#include "KyrVqWire.h"

namespace {

// Finds out what a vertex or edge lying alone in a face is connected to elsewhere, and from that
// whether the cell can be isolated and which side volumes are to be detached. Side volumes are
// registered on a record first; Analyse then runs once, collects the neighbouring faces and passes
// them to AssociateConnectedFaces. With side volumes known, that step compares the shells of each
// face with them and may detach some; without them it pairs the faces in two tables. The outcome
// is read through GetCellToIsolate and GetSideVolumes. A broken assumption ends here with the
// internal error 0x2000d, and control does not come back.
[[noreturn]] void Fail() { KyrSubdBlockThrowInternalError(0x2000d); }

void Check(bool condition) {
  if (!condition) Fail();
}

constexpr short kInner = -1;
constexpr short kOuter = 1;
constexpr short kFull = 2;

// A full shell (2) and the 10 used below for a missing shell both answer false, so neither leads
// to a detachment.
bool InnerOrOuter(short location) { return location == kInner || location == kOuter; }

// The model volume of an engine volume, null when none.
KyrVqVolume* ModelVolumeOf(KyrSubdVolume* volume) {
  KyrVqCell* cell = volume ? volume->GetClass() : nullptr;
  return cell ? cell->CastToVolume() : nullptr;
}

// The engine volume a shell belongs to (its federator), null when none.
KyrSubdVolume* FederatorVolumeOf(KyrVqShell* shell) {
  KyrSubdUpperDimContainer* federator = shell ? shell->GetFederator() : nullptr;
  return federator ? federator->CastToVolume() : nullptr;
}

// The lists hold untyped pointers that AssociateConnectedFaces casts back to bounding faces, so
// only such faces may be added to a list meant for it.
void AddOnce(KyrListPtrOrxVoid& list, void* entry) {
  if (!list.Locate(entry)) list.Append(entry);
}

}  // namespace

// ---- Base record ----------------------------------------------------------------------------

void KyrManifolderFullDomData::UpdateAfterDuplication(KyrVqSmartBodyDuplicator* duplicator) {
  Check(domain_ && owner_ && duplicator);
  KyrVqTopology* domain = duplicator->FindNext(domain_);
  KyrVqDomain* newDomain = domain ? domain->CastToDomain() : nullptr;
  Check(newDomain != nullptr);
  KyrVqTopology* owner = duplicator->FindNext(owner_);
  KyrVqCell* newOwner = owner ? owner->CastToCell() : nullptr;
  Check(newOwner && !owner->CastToDomain() && !owner->IsBody());
  // Both members change only after both copies have been found and checked, so a failure leaves
  // the record on its old domain and owner.
  domain_ = newDomain;
  owner_ = newOwner;
}

// ---- Records of domains lying in faces ------------------------------------------------------

KyrManifolderFullDomInFaceData::~KyrManifolderFullDomInFaceData() { delete sides_; }

void KyrManifolderFullDomInFaceData::UpdateAfterDuplication(KyrVqSmartBodyDuplicator* duplicator) {
  KyrManifolderFullDomData::UpdateAfterDuplication(duplicator);
  if (!sides_) return;
  KyrVqTopology* lump = sides_->lump ? duplicator->FindNext(sides_->lump) : nullptr;
  KyrVqLump* newLump = lump ? lump->CastToLump() : nullptr;
  Check(newLump != nullptr);
  sides_->lump = newLump;
  // An engine volume is not looked up directly: the path goes from it to its model volume, to the
  // copy of that one, and then to the engine volume of the copy. An empty side is skipped.
  for (KyrSubdVolume** side : {&sides_->side1, &sides_->side2}) {
    if (!*side) continue;
    KyrVqVolume* model = ModelVolumeOf(*side);
    Check(model != nullptr);
    KyrVqTopology* copy = duplicator->FindNext(model);
    KyrVqVolume* newModel = copy ? copy->CastToVolume() : nullptr;
    Check(newModel != nullptr);
    *side = newModel->GetSubdVolume();
  }
}

// The first volume creates the sides and fixes the lump, and the second must belong to the same
// lump. Registering V1, V1, V2 gives side1 = V1 and side2 = V2, because a repeat of the first is
// ignored; any volume other than V1 after that is an error.
void KyrManifolderFullDomInFaceData::RegisterSideVolume(KyrSubdVolume* volume, KyrVqLump* lump) {
  if (!volume) return;
  Check(lump != nullptr);
  if (!sides_) {
    sides_ = new KyrManifolderFaceSides;
    sides_->lump = lump;
    sides_->side1 = volume;
    return;
  }
  if (volume == sides_->side1) return;
  Check(sides_->side2 == nullptr);
  Check(lump == sides_->lump);
  sides_->side2 = volume;
}

void KyrManifolderFullDomInFaceData::DetachVolume(KyrSubdVolume* volume) {
  // Null is accepted so that CheckConnectedFaceSides can detach the other side without asking
  // whether there is one.
  if (!volume || !sides_) return;
  // Several connected faces can ask for the same detachment, so a repeat is ignored.
  if (volume == sides_->detached1 || volume == sides_->detached2) return;
  if (volume == sides_->side1) {
    // The remaining volume moves up, so side1 is empty only when nothing is left. From side1 = A
    // and side2 = B, detaching A gives side1 = B and detached1 = A; detaching B then empties side1
    // and sets detached2 = B.
    sides_->side1 = sides_->side2;
    sides_->side2 = nullptr;
  } else if (volume == sides_->side2) {
    sides_->side2 = nullptr;
  } else {
    Fail();
  }
  if (!sides_->detached1)
    sides_->detached1 = volume;
  else if (!sides_->detached2)
    sides_->detached2 = volume;
  else
    Fail();
}

// Gives out the lump and the detached volumes only; volumes still attached are not reported.
// Without registered sides all three are null.
void KyrManifolderFullDomInFaceData::GetSideVolumes(KyrVqLump*& lump, KyrSubdVolume*& detached1,
                                                    KyrSubdVolume*& detached2) const {
  lump = sides_ ? sides_->lump : nullptr;
  detached1 = sides_ ? sides_->detached1 : nullptr;
  detached2 = sides_ ? sides_->detached2 : nullptr;
}

KyrCell* KyrManifolderFullDomInFaceData::GetCellToIsolate() const {
  // Valid only once Analyse has completed. A null answer means that the cell has to stay because
  // something else is connected to it.
  Check(state_ == 1 && cell_ != nullptr);
  return isolateCell_ ? static_cast<KyrCell*>(cell_->GetInterface()) : nullptr;
}

namespace {

// Records that do not concern a face are passed over, but a null entry is an error. A null array
// simply finds nothing.
KyrManifolderFullDomInFaceData* FindFaceRecord(KyrSubdArrayFullDomDataP* records,
                                               KyrVqDomain* domain) {
  for (int i = 0; records && i < records->GetCount(); ++i) {
    KyrManifolderFullDomData* record = (*records)[i];
    Check(record != nullptr);
    KyrManifolderFullDomInFaceData* face = record->AsFaceData();
    if (face && face->GetDomain() == domain) return face;
  }
  return nullptr;
}

}  // namespace

KyrManifolderFullWireInFaceData* KyrManifolderFullDomInFaceData::FindWireRecordOfDomain(
    KyrSubdArrayFullDomDataP* records, KyrVqDomain* domain) {
  KyrManifolderFullDomInFaceData* found = FindFaceRecord(records, domain);
  if (!found) return nullptr;
  KyrManifolderFullWireInFaceData* wire = found->AsWireData();
  // Null is answered only when the domain has no record; a record of another kind is an error, not
  // a miss.
  Check(wire != nullptr);
  return wire;
}

KyrManifolderFullVIFData* KyrManifolderFullDomInFaceData::FindVIFRecordOfDomain(
    KyrSubdArrayFullDomDataP* records, KyrVqDomain* domain) {
  KyrManifolderFullDomInFaceData* found = FindFaceRecord(records, domain);
  if (!found) return nullptr;
  KyrManifolderFullVIFData* vif = found->AsVIFData();
  Check(vif != nullptr);
  return vif;
}

// ---- Collections of connected faces ---------------------------------------------------------

bool KyrManifolderFullDomInFaceData::CollectFacesAroundVertex(KyrVqVertex* vertex,
                                                              const KyrListPtrOrxVoid* exclude,
                                                              KyrListPtrOrxVoid& faces,
                                                              bool& wire) {
  // Both outputs are reset on entry, so a caller that wants to add further faces must do so after
  // this call.
  faces.RemoveAll();
  wire = false;
  KyrSubdArrayMemVertexP& occurrences = vertex->GetSubdVertices();
  for (int i = 0; i < occurrences.GetCount(); ++i) {
    KyrSubdVertex* occurrence = occurrences[i];
    if (!occurrence) continue;
    KyrSubdBoundingVertex* bounding = occurrence->CastToBoundingVertex();
    KyrSubdEdge* edge = bounding ? bounding->GetEdge() : nullptr;
    if (!edge) continue;
    KyrSubdBoundingEdge* boundingEdge = edge->CastToBoundingEdge();
    KyrVqEdgeDomain* domain = boundingEdge ? boundingEdge->RetrieveEdgeDomain() : nullptr;
    Check(domain != nullptr);
    // The domain under analysis is skipped, otherwise it would count as its own neighbour.
    if (domain == domain_) continue;
    if (KyrVqLoop* loop = domain->CastToLoop()) {
      KyrSubdBoundingFace* face = loop->GetFace();
      Check(KyrSubdOccurence::IsLive(face));
      if (face != ownerFace_) {
        // Another full loop of the owner face is no connection. An inner or outer loop means that
        // the vertex lies on the boundary of the owner face, and the search stops with false and
        // an empty list. By then `wire` may already be true.
        if (!exclude || !exclude->Locate(face)) AddOnce(faces, face);
      } else if (loop->GetLocation() != kFull) {
        faces.RemoveAll();
        return false;
      }
    } else if (domain->CastToWire()) {
      wire = true;
    } else {
      KyrOrxOutput::GetOut() << "ERROR : Found a non-loop & non-wire edge domain"
                             << "\n";
      Fail();
    }
  }
  return true;
}

void KyrManifolderFullDomInFaceData::CollectFacesAlongEdge(KyrVqEdge* edge,
                                                           KyrListPtrOrxVoid& faces) {
  // Faces are added to what the list already holds. A use without edge domain is skipped here,
  // whereas the search around a vertex treats that as an error.
  KyrSubdArrayMemEdgeP& uses = edge->GetSubdEdges();
  for (int i = 0; i < uses.GetCount(); ++i) {
    KyrSubdEdge* use = uses[i];
    KyrSubdBoundingEdge* bounding = use ? use->CastToBoundingEdge() : nullptr;
    KyrVqEdgeDomain* domain = bounding ? bounding->RetrieveEdgeDomain() : nullptr;
    if (!domain) continue;
    KyrVqLoop* loop = domain->CastToLoop();
    if (!loop) {
      KyrOrxOutput::GetOut()
          << "ERROR : Found a non-loop domain containing an edge that is in a full loop"
          << "\n";
      Fail();
    }
    KyrSubdBoundingFace* face = loop->GetFace();
    Check(KyrSubdOccurence::IsLive(face));
    if (face != ownerFace_) AddOnce(faces, face);
  }
}

void KyrManifolderFullDomInFaceData::AddFacesOfOtherVIFsOnVertex(
    KyrVqVertex* vertex, KyrSubdArrayFullDomDataP* fullVertices, KyrListPtrOrxVoid& faces) {
  bool first = true;
  for (int i = 0; fullVertices && i < fullVertices->GetCount(); ++i) {
    KyrManifolderFullDomData* record = (*fullVertices)[i];
    Check(record != nullptr);
    // Every other record in the array must be one of a vertex in a face; anything else is an
    // error.
    if (record == this) continue;
    KyrManifolderFullVIFData* other = record->AsVIFData();
    Check(other != nullptr);
    KyrVqVertexInFace* domain =
        other->GetDomain() ? other->GetDomain()->CastToVertexInFace() : nullptr;
    KyrVqCell* held = domain ? domain->GetCellImpl(1) : nullptr;
    if (held != vertex) continue;
    if (first) {
      // The engine vertices in face still held by the vertex go: the faces are compared through
      // the records from now on.
      first = false;
      KyrSubdArrayMemVertexP& occurrences = vertex->GetSubdVertices();
      // Running backwards and testing k against the count again keeps the access valid if
      // isolating an occurrence shortens the array. This removal happens once per call, and only
      // when another record holds the same vertex.
      for (int k = occurrences.GetCount() - 1; k >= 0; --k) {
        KyrSubdVertex* occurrence = k < occurrences.GetCount() ? occurrences[k] : nullptr;
        auto* inFace = dynamic_cast<KyrSubdVertexInFace*>(occurrence);
        if (!inFace) continue;
        inFace->Isolate();
        KyrSubdOccurence* collected = inFace;
        KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(collected);
      }
    }
    KyrVqCell* otherOwner = other->GetOwnerCell();
    KyrVqFace* otherFace = otherOwner ? otherOwner->CastToFace() : nullptr;
    KyrSubdBoundingFace* face = otherFace ? otherFace->GetSubdFace() : nullptr;
    if (face && face != ownerFace_) AddOnce(faces, face);
  }
}

bool KyrManifolderFullDomInFaceData::AssociateConnectedFaces(const KyrListPtrOrxVoid& faces,
                                                             HashTableAssocList* tableA,
                                                             HashTableAssocList* tableB) {
  // With side volumes the tables stay untouched, and the answer tells whether some face lies in
  // one of these volumes. The loop does not stop at the first such face, because each face may
  // still detach a volume.
  if (sides_) {
    bool any = false;
    for (int i = 1; i <= faces.Size(); ++i) {
      bool warned = false;
      CheckConnectedFaceSides(static_cast<KyrSubdBoundingFace*>(faces[i]), warned);
      any = any || warned;
    }
    return any;
  }
  for (int i = 1; i <= faces.Size(); ++i) {
    auto* face = static_cast<KyrSubdBoundingFace*>(faces[i]);
    Check(KyrSubdOccurence::IsLive(face));
    KyrVqShell* left = face->GetLeftShell();
    KyrVqShell* right = face->GetRightShell();
    // A face that already bounds an engine volume is only noted in the flag and not paired in a
    // table.
    if (FederatorVolumeOf(left) || FederatorVolumeOf(right)) {
      connectedToVolumeFace_ = true;
      continue;
    }
    // Outside any volume a face may have a shell on one side at most.
    Check(!(left && right));
    KyrVqShell* own = ownerFace_ ? ownerFace_->RetrieveShell() : nullptr;
    // With the owner face in shell S, a face that also has S goes to tableA, and a face with
    // another shell T, or with none, goes to tableB. If the owner face has no shell, all of them
    // go to tableB.
    HashTableAssocList* table = (own && (own == left || own == right)) ? tableA : tableB;
    Check(table != nullptr);
    table->AddAssoc(ownerFace_, face);
  }
  return false;
}

void KyrManifolderFullDomInFaceData::CheckConnectedFaceSides(KyrSubdBoundingFace* face,
                                                             bool& warned) {
  Check(KyrSubdOccurence::IsLive(face));
  KyrVqShell* left = face->GetLeftShell();
  KyrVqShell* right = face->GetRightShell();
  Check(left || right);
  KyrSubdVolume* v1 = nullptr;
  KyrSubdVolume* v2 = nullptr;
  // Restores the registered pair whatever earlier faces have detached. After A was detached from A
  // and B, detached1 is A and side1 is B, which gives A and B again. If B went first the pair
  // comes out swapped, which does not matter since both are treated alike below.
  if (sides_->detached1) {
    v1 = sides_->detached1;
    v2 = sides_->detached2 ? sides_->detached2 : sides_->side1;
  } else {
    v1 = sides_->side1;
    v2 = sides_->side2;
  }
  Check(sides_->lump && v1);
  KyrSubdVolume* fl = FederatorVolumeOf(left);
  KyrSubdVolume* fr = FederatorVolumeOf(right);
  const short ll = left ? left->GetLocation() : 10;
  const short lr = right ? right->GetLocation() : 10;

  if (fl) {
    sides_->onAVolume = true;
    if (InnerOrOuter(ll)) {
      // The connected face lies in the first volume, so the cell keeps its tie to that one and is
      // detached from the other.
      if (fl == v1) {
        warned = true;
        WarnConnectedInOwnVolume(v1, left);
        DetachVolume(v2);
      } else if (fl == v2) {
        warned = true;
        WarnConnectedInOwnVolume(v2, left);
        // Reached when the left shell belongs to some other volume C. With side volumes A and B
        // and the right shell in D, both A and B are detached. With the right shell in A, the code
        // goes on to the right side, which warns and detaches only B.
        DetachVolume(v1);
      } else if (fr != v1 && fr != v2) {
        DetachVolume(v1);
        DetachVolume(v2);
        return;
      }
    }
  }
  if (!fr) {
    // Noted only when neither shell belongs to an engine volume.
    if (!fl) sides_->onNoVolume = true;
    return;
  }
  sides_->onAVolume = true;
  // A right shell that is full in its volume has been noted as being on a volume, but detaches
  // nothing.
  if (!InnerOrOuter(lr)) return;
  if (fr == v1) {
    warned = true;
    WarnConnectedInOwnVolume(v1, right);
    DetachVolume(v2);
  } else if (fr == v2) {
    warned = true;
    WarnConnectedInOwnVolume(v2, right);
    DetachVolume(v1);
  } else if (!fl) {
    // Reached only when the left side has no engine volume; with one there, a right volume that is
    // neither of the pair detaches nothing at this point.
    DetachVolume(v1);
    DetachVolume(v2);
  }
}

void KyrManifolderFullDomInFaceData::WarnConnectedInOwnVolume(KyrSubdVolume* volume,
                                                              KyrVqShell* shell) const {
  // Only writes the message; the caller sets the flag and does the detaching.
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  const char* stars =
      "********************************************************************************";
  out << "\n"
      << stars << "\n"
      << "***   WARNING :"
      << "\n";
  out << "***   Full domain " << KyrVqTopologyLabelString(domain_);
  if (owner_ && owner_->CastToFace())
    out << " will be removed from its owner face " << KyrVqTopologyLabelString(owner_);
  out << " in volume " << KyrVqTopologyLabelString(ModelVolumeOf(volume)) << "\n";
  out << "***   whereas it is connected to " << KyrVqTopologyLabelString(shell)
      << " that belongs to the same volume"
      << "\n";
  out << stars << "\n"
      << "\n";
}

void KyrManifolderFullDomInFaceData::StartAnalysis() {
  // The state goes from -1 through 0 during the analysis to 1 at its end, so a record can be
  // analysed only once. After a failure halfway it stays at 0, and GetCellToIsolate refuses to
  // answer.
  Check(state_ == -1);
  state_ = 0;
  if (sides_) sides_->onNoVolume = false;
  connectedToVolumeFace_ = false;
  connectedInOwnVolume_ = false;
  // The cell counts as isolated until the analysis finds a connection.
  isolateCell_ = true;
}

// ---- Vertex in face -------------------------------------------------------------------------

KyrVqCell* KyrManifolderFullVIFData::GetFullCell() const { return cell_; }

void KyrManifolderFullVIFData::Analyse(HashTableAssocList* tableA, HashTableAssocList* tableB,
                                       KyrSubdArrayFullDomDataP* fullVertices) {
  StartAnalysis();
  KyrVqVertexInFace* domain = domain_ ? domain_->CastToVertexInFace() : nullptr;
  Check(domain != nullptr && cell_ == nullptr);
  KyrVqCell* held = domain->GetCellImpl(1);
  KyrVqVertex* vertex = held ? held->CastToVertex() : nullptr;
  Check(vertex != nullptr);
  cell_ = vertex;
  KyrVqFace* face = owner_ ? owner_->CastToFace() : nullptr;
  Check(face && face->GetSubdFace() && ownerFace_ == nullptr);
  ownerFace_ = face->GetSubdFace();

  KyrListPtrOrxVoid faces;
  bool wire = false;
  const bool collected = CollectFacesAroundVertex(vertex, nullptr, faces, wire);
  connectedToWire_ = wire;
  // False would mean that the vertex also lies on an inner or outer loop of the same face, which
  // is not allowed for a vertex in a face.
  Check(collected);
  // Has to come after the collection above, which empties the list first.
  AddFacesOfOtherVIFsOnVertex(vertex, fullVertices, faces);
  // A wire alone is enough to keep the vertex in place, even if no face is connected.
  isolateCell_ = !connectedToWire_;
  if (faces.Size() != 0) {
    isolateCell_ = false;
    connectedInOwnVolume_ = AssociateConnectedFaces(faces, tableA, tableB);
  }
  state_ = 1;
}

// ---- Wire of one edge in a face -------------------------------------------------------------

KyrVqCell* KyrManifolderFullWireInFaceData::GetFullCell() const { return cell_; }

void KyrManifolderFullWireInFaceData::Analyse(HashTableAssocList* tableA,
                                              HashTableAssocList* tableB,
                                              KyrSubdArrayFullDomDataP*) {
  StartAnalysis();
  KyrVqLoop* loop = domain_ ? domain_->CastToLoop() : nullptr;
  Check(loop != nullptr);
  // The first edge stands for the whole loop, since the wire has one edge.
  KyrSubdBoundingEdge* first = loop->GetFirstEdge();
  Check(KyrSubdOccurence::IsLive(first) && cell_ == nullptr);
  KyrVqEdge* edge = first->GetVqEdge();
  Check(edge != nullptr);
  cell_ = edge;
  KyrSubdBoundingFace* face = loop->GetFace();
  Check(face && ownerFace_ == nullptr);
  // Must be set before anything is collected, because the collecting methods leave out the owner
  // face by comparing with this member.
  ownerFace_ = face;

  KyrListPtrOrxVoid along;
  CollectFacesAlongEdge(edge, along);
  // Only faces along the edge itself keep it from being isolated; connections found at its ends
  // further down leave isolateCell_ as it is.
  if (along.Size() != 0) {
    isolateCell_ = false;
    connectedInOwnVolume_ = AssociateConnectedFaces(along, tableA, tableB);
  }

  KyrVqLocatedDomains* domains = ownerFace_->GetDomains();
  Check(domains && domains->FirstLoopFound());
  KyrVqVertex* start = nullptr;
  KyrVqVertex* end = nullptr;
  edge->GetVerticesImpl(&start, &end);
  Check(start && end);
  bool anyWire = false;
  for (KyrVqVertex* vertex : {start, end}) {
    KyrListPtrOrxVoid faces;
    bool wire = false;
    // Faces found along the edge are excluded, so they are not associated a second time at its
    // ends. An end on an inner or outer loop of the owner face is passed over, whereas the same
    // finding is an error for a vertex in a face.
    if (!CollectFacesAroundVertex(vertex, &along, faces, wire)) continue;
    anyWire = anyWire || wire;
    // The call stands on the left of && so that it runs for both ends; after the flag it would be
    // skipped once the edge is known to be connected in its own volume, and the detachments and
    // table entries for the ends would be lost.
    if (AssociateConnectedFaces(faces, tableA, tableB) && !connectedInOwnVolume_)
      endConnectedInOwnVolume_ = true;
  }
  // Wires at the ends are only noted and do not stop the edge from being isolated, unlike in the
  // analysis of a vertex in a face.
  if (anyWire) connectedToWire_ = true;
  state_ = 1;
}
