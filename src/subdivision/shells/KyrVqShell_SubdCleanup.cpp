// Clean-up of a shell around the boolean steps: loops and vertices lying inside its faces,
// isolation from the engine, the journal items of its faces and the dump of its faces.

#include <vector>

#include "KyrCell.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrTopData.h"
#include "KyrVqBody.h"
#include "KyrVqDomain.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqShell.h"
#include "KyrVqSmartBodyDuplicator.h"
#include "KyrVqVertex.h"

namespace {

constexpr int kDeletionItem = 26;
constexpr short kLocationFull = 2;

KyrSubdBoundingFace* SubdFaceAt(const KyrVqShell* shell, int i) {
  KyrVqFace* face = shell->GetOrientedFaces()[i];
  return face ? face->GetSubdFace() : nullptr;
}

// The parameters of the innermost subdivision session, null outside any session.
KyrSubdParameters* SessionParameters() {
  if (KyrSubdSession::GetSubdSession() != KyrSubdBooleanTrue) return nullptr;
  return KyrSubdSession::GetParameters();
}

// The session's journal when journal logging is on (a journal and journal mode 1), else null.
KyrOrxJournalList* LoggingJournal() {
  KyrSubdParameters* parameters = SessionParameters();
  if (!parameters || !parameters->_Journal || parameters->_JournalMode != 1) return nullptr;
  return parameters->_Journal;
}

// The model face of a face occurrence, which must exist.
KyrVqFace* ModelFaceOf(KyrSubdBoundingFace* occurrence) {
  KyrVqFace* face = occurrence->GetVqFace();
  if (!face) KyrSubdBlockThrowInternalError();
  return face;
}

// The public cell of a model face.
KyrCell* CellOf(KyrVqFace* face) { return static_cast<KyrCell*>(face->GetInterface()); }

// Removes `copy` from its factory: a half-made cleaned copy is not left behind.
void Discard(KyrVqShell* copy) {
  if (!copy) return;
  if (KyrOrxContainer* container = copy->GetContainer()) container->Remove(copy);
}

// The domains of `face` located full, other than wires, in their order.
std::vector<KyrVqDomain*> FullDomainsOf(KyrVqFace* face) {
  std::vector<KyrVqDomain*> full;
  KyrVqLocatedDomains* domains = face ? face->GetDomains() : nullptr;
  if (!domains) return full;
  for (int j = 0; j < domains->Size(); ++j) {
    KyrVqDomain* domain = nullptr;
    short location = 0;
    domains->Access(j, domain, location);
    if (location != kLocationFull) continue;
    if (domain && domain->IsATypeOf(KyrOrxTopologyImpl::kWireCode)) continue;
    full.push_back(domain);
  }
  return full;
}

// Removes `full` from `face`, last to first, the touched mark that each removal sets cleared.
void RemoveFullDomains(KyrVqFace* face, const std::vector<KyrVqDomain*>& full) {
  for (auto it = full.rbegin(); it != full.rend(); ++it) {
    if (!*it) KyrSubdBlockThrowInternalError(0x2000d);
    face->RemoveDomainImpl(*it, 1);
    face->SetTouched(false);
  }
}

}  // namespace

// A face with loops located full is smart-duplicated into `second`, and the copy loses them.
KyrSubdBoundingFace* KyrSubdBoundingFace::CleanFullInFace(KyrVqBody* first, KyrVqBody* second) {
  KyrVqFace* face = GetVqFace();
  if (!face) KyrSubdBlockThrowInternalError();
  if (FullDomainsOf(face).empty()) return nullptr;
  KyrSoftwareConfiguration* configuration = nullptr;
  KyrOrxJournalList* journal = nullptr;
  if (KyrSubdParameters* parameters = SessionParameters()) {
    configuration = parameters->_SoftwareConfiguration;
    journal = parameters->_Journal;
  }
  KyrTopData data(configuration, journal);
  KyrVqSmartBodyDuplicator duplicator(face->GetFactory(), first, second, data);
  KyrSubdOccurence* duplicate = SmartDuplicate(second, &duplicator);
  KyrSubdBoundingFace* copy = IsLive(duplicate) ? duplicate->CastToFaceSurface() : nullptr;
  KyrVqFace* copyFace = copy ? copy->GetVqFace() : nullptr;
  if (!copyFace) KyrSubdBlockThrowInternalError();
  RemoveFullDomains(copyFace, FullDomainsOf(copyFace));
  return copy;
}

// The faces with loops located full are duplicated, cleaned, into `second`; the shell itself is
// duplicated there the first time one is met and its copy takes the cleaned faces. A face listed
// in `toRemove` must have been cleaned: its cleaned face leaves the copy and is handed back.
KyrVqShell* KyrVqShell::CleanFullInShell(KyrVqBody* first, KyrVqBody* second,
                                         KyrListPtrKyrCell* toRemove, KyrListPtrKyrCell* removed) {
  if (!first || !second) KyrSubdBlockThrowInternalError();
  KyrVqShell* copy = nullptr;
  try {
    KyrVqOrientedFaces faces(faces_);
    KyrGeoFactory* factory = GetFactory();
    if (!factory) KyrSubdBlockThrowInternalError();
    KyrSoftwareConfiguration* configuration = nullptr;
    KyrOrxJournalList* journal = nullptr;
    if (KyrSubdParameters* parameters = SessionParameters()) {
      configuration = parameters->_SoftwareConfiguration;
      journal = parameters->_Journal;
    }
    if (faces.Size() <= 0) return nullptr;
    KyrTopData data(configuration, journal);
    KyrVqSmartBodyDuplicator duplicator(factory, first, second, data);
    for (int i = 0; i < faces.Size(); ++i) {
      KyrVqFace* face = faces[i];
      KyrSubdBoundingFace* occurrence = face ? face->GetSubdFace() : nullptr;
      if (!occurrence) KyrSubdBlockThrowInternalError();
      KyrSubdBoundingFace* cleaned = occurrence->CleanFullInFace(first, second);
      if (cleaned) {
        if (!copy) {
          copy = static_cast<KyrVqShell*>(SmartDuplicate(second, &duplicator));
          if (!copy) KyrSubdBlockThrowInternalError();
        }
        if (!KyrSubdOccurence::IsLive(occurrence) || !KyrSubdOccurence::IsLive(cleaned))
          KyrSubdBlockThrowInternalError();
        KyrVqFace* oldFace = occurrence->GetVqFace();
        KyrVqFace* newFace = cleaned->GetVqFace();
        if (!oldFace || !newFace) KyrSubdBlockThrowInternalError();
        if (oldFace != newFace) copy->faces_.Replace(oldFace, newFace, 2);
      }
      if (toRemove && toRemove->Locate(CellOf(face)) > 0) {
        if (!cleaned || !removed) KyrSubdBlockThrowInternalError();
        KyrCell* newCell = CellOf(cleaned->GetVqFace());
        copy->RemoveCell(newCell, 0);
        removed->Append(newCell);
      }
    }
  } catch (KyrError& error) {
    Discard(copy);
    error.SetSource(__FILE__, __LINE__);
    throw;
  }
  return copy;
}

// Loops located full lie inside their face: they go from the model faces, from the last to the
// first, and the face forgets the touched mark each removal sets.
void KyrVqShell::DeleteFullDomsOfFaces() {
  for (int i = 0; i < GetNbFaces(); ++i) {
    KyrSubdBoundingFace* occurrence = SubdFaceAt(this, i);
    if (!occurrence) continue;
    KyrVqFace* face = occurrence->GetVqFace();
    const std::vector<KyrVqDomain*> full = FullDomainsOf(face);
    if (full.empty()) continue;
    RemoveFullDomains(face, full);
  }
}

// The vertices lying inside the faces forget their twins and leave the engine.
void KyrVqShell::CleanLower2Dim() {
  for (int i = 0; i < GetNbFaces(); ++i) {
    KyrSubdBoundingFace* occurrence = SubdFaceAt(this, i);
    if (!occurrence) continue;
    for (KyrSubdArrayOccurenceP* contents = occurrence->GetLowerDimContents();
         contents && contents->GetCount() > 0; contents = occurrence->GetLowerDimContents()) {
      KyrSubdOccurence* content = (*contents)[0];
      if (!KyrSubdOccurence::IsLive(content)) KyrSubdBlockThrowInternalError();
      auto* vertex = dynamic_cast<KyrVqVertex*>(content->GetClass());
      if (!vertex) KyrSubdBlockThrowInternalError();
      vertex->CleanTwin(nullptr);
      content->Isolate();
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(content);
    }
  }
}

// The vertices lying inside the faces are destroyed; dead or null entries are stepped over.
void KyrVqShell::EliminateLower2DDim() {
  for (int i = 0; i < GetNbFaces(); ++i) {
    KyrSubdBoundingFace* occurrence = SubdFaceAt(this, i);
    if (!occurrence) continue;
    int position = 0;
    for (KyrSubdArrayOccurenceP* contents = occurrence->GetLowerDimContents();
         contents && position < contents->GetCount();
         contents = occurrence->GetLowerDimContents()) {
      KyrSubdOccurence* content = (*contents)[position];
      if (!KyrSubdOccurence::IsLive(content)) {
        ++position;
        continue;
      }
      content->Destroy(nullptr);
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(content);
    }
  }
}

// The composite goes first, then the faces leave the shell, journalled when the session logs.
void KyrVqShell::Isolate() {
  LightIsolate();
  faces_.Isolate(LoggingJournal());
}

void KyrVqShell::LogFacesDeletion() {
  KyrOrxJournalList* journal = LoggingJournal();
  if (!journal) return;
  for (int i = 0; i < GetNbFaces(); ++i) {
    KyrSubdBoundingFace* occurrence = SubdFaceAt(this, i);
    if (!occurrence) continue;
    KyrListPtrKyrIOrxObject deleted;
    KyrListPtrKyrIOrxObject none;
    deleted.Append(ModelFaceOf(occurrence)->GetInterface());
    journal->Report(kDeletionItem, deleted, none);
  }
}

// A face between two volumes of `body` is logged by one shell only: the one whose federator is
// the face's first side volume, and only when both volumes are listed, neither first. A face
// with one side volume or none is always logged.
void KyrVqShell::LogInJournal(KyrVqBody* body, int type, KyrSubdArrayOccurenceP& volumes) {
  if (!body) KyrSubdBlockThrowInternalError();
  for (int i = 0; i < GetNbFaces(); ++i) {
    KyrSubdBoundingFace* occurrence = SubdFaceAt(this, i);
    if (!occurrence) continue;
    KyrSubdUpperDimContainer* firstSide = nullptr;
    KyrSubdUpperDimContainer* secondSide = nullptr;
    occurrence->RetrieveFederators(body, &firstSide, &secondSide);
    bool log = true;
    if (firstSide && secondSide) {
      // Positions from 0: the first listed volume never logs the faces it shares.
      const int firstAt = volumes.Find(firstSide);
      const int secondAt = volumes.Find(secondSide);
      log = firstAt > 0 && secondAt > 0 && GetFederator() == firstSide;
    }
    if (log) occurrence->LogInJournal(body, type, &volumes);
  }
}

void KyrVqShell::DumpSubd() {
  for (int i = 0; i < GetNbFaces(); ++i)
    if (KyrSubdBoundingFace* occurrence = SubdFaceAt(this, i)) occurrence->DumpSubd();
}
