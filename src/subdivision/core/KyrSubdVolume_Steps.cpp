// The engine volume's part in the steps of a boolean: its isolated vertices, its shells'
// removal, its composite volume, and the volume-wide operations that it passes on to its
// shells.

#include <cinttypes>
#include <cstdio>
#include <utility>
#include <vector>

#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrLinkedObjectsMngt.h"
#include "KyrListPtrOf.h"
#include "KyrOrxHashTable.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdCompositeVolume.h"
#include "KyrSubdAuthorizeFullVerticesInVolInModel.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdVolume.h"
#include "KyrVqBody.h"
#include "KyrVqDomain.h"
#include "KyrVqDumpSubd.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLump.h"
#include "KyrVqReport.h"
#include "KyrVqShell.h"
#include "KyrVqVolume.h"
#include "KyrVqWire.h"
#include "KyrVq_CHECKUP.h"

namespace {

// The container body of the innermost session, null outside any session or without one.
KyrVqBody* SessionContainerBody() {
  if (KyrSubdSession::GetSubdSession() != KyrSubdBooleanTrue) return nullptr;
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  return parameters ? parameters->_ContainerBody : nullptr;
}

KyrVqShell* ShellOf(KyrVqDomain* domain) { return domain ? domain->CastToShell() : nullptr; }

}  // namespace

// ---- Domains -------------------------------------------------------------------------------

void KyrSubdVolume::AddInsideVertex(KyrVqVertexInVolume* vertex) {
  if (!KyrSubdAuthorizeFullVerticesInVolInModel() || !vertex) KyrSubdBlockThrowInternalError();
}

void KyrSubdVolume::RemoveShell(KyrVqShell* shell) {
  if (!shell) KyrSubdBlockThrowInternalError();
  shell->SetFederator(nullptr);
  domains_.Remove(shell, 0);
}

void KyrSubdVolume::RemoveInsideShell(KyrVqShell* shell) { RemoveShell(shell); }

int KyrSubdVolume::GetNbComponentShells() {
  int count = 0;
  for (int i = 0; i < domains_.Size(); ++i) {
    KyrVqShell* shell = ShellOf(domains_[i]);
    if (!shell) continue;
    if (!shell->GetComposite()) KyrSubdBlockThrowInternalError();
    count += shell->GetComposite()->GetNbComponentShells();
  }
  return count;
}

// ---- Composite volume ----------------------------------------------------------------------

KyrSubdCompositeVolume* KyrSubdVolume::RetrieveCompositeVolume() {
  if (domains_.Size() <= 0) KyrSubdBlockThrowInternalError();
  KyrVqShell* shell = ShellOf(domains_.FirstShellFound());
  if (!shell || !shell->GetComposite()) KyrSubdBlockThrowInternalError();
  KyrSubdCompositeVolume* composite = shell->GetComposite()->GetVolume();
  if (!composite) KyrSubdBlockThrowInternalError();
  return composite;
}

KyrSubdCompositeVolume* KyrSubdGetFirstShellLinkedData(KyrSubdVolume* volume) {
  KyrVqLocatedDomains* domains = volume ? volume->GetDomains() : nullptr;
  if (!domains || domains->Size() <= 0) return nullptr;
  KyrVqShell* shell = ShellOf(domains->FirstShellFound());
  if (!shell) KyrSubdBlockThrowInternalError();
  if (!shell->GetComposite()) return nullptr;
  return shell->GetComposite()->GetVolume();
}

void KyrSubdVolume::ToggleSelection() {
  RetrieveCompositeVolume()->ToggleSelection();
}

KyrSubdBoolean KyrSubdVolume::RetrieveSelection() {
  return RetrieveCompositeVolume()->GetSelection();
}

void KyrSubdVolume::SetSelection(KyrSubdBoolean selection) {
  RetrieveCompositeVolume()->SetSelection(selection);
}

// The outer shell's composite shell becomes the composite volume's outer shell, the inner and
// full shells' composite shells its inner ones.
KyrSubdCompositeVolume* KyrSubdVolume::BuildCompositeVolume() {
  auto* composite = new KyrSubdCompositeVolume();
  try {
    for (int i = 0; i < domains_.Size(); ++i) {
      KyrVqDomain* domain = nullptr;
      short location = 0;
      domains_.Access(i, domain, location);
      KyrVqShell* shell = ShellOf(domain);
      if (!shell) continue;
      KyrSubdCompositeShell* component = shell->GetComposite();
      if (!component) KyrSubdBlockThrowInternalError();
      const auto orientation = static_cast<KyrSubdBoolean>(shell->GetOriVsFederator());
      if (location == 1)
        composite->SetOuterShell(component, orientation);
      else if (location == -1 || location == 2)
        composite->AddInnerShell(component, orientation);
      else
        KyrSubdBlockThrowInternalError(0x20007);
    }
  } catch (...) {
    composite->Isolate();
    delete composite;
    throw;
  }
  return composite;
}

void KyrSubdVolume::DestroyComposites(KyrSubdBoolean side) {
  if (domains_.Size() <= 0) return;
  // The composite volume goes first: it only refers to the composite shells, which are
  // dissolved and deleted one by one afterwards.
  KyrVqShell* first = ShellOf(domains_.FirstShellFound());
  if (first && first->GetComposite()) {
    if (KyrSubdCompositeVolume* composite = first->GetComposite()->GetVolume()) {
      composite->Isolate();
      delete composite;
    }
  }
  for (int i = 0; i < domains_.Size(); ++i) {
    KyrVqShell* shell = ShellOf(domains_[i]);
    if (!shell) continue;
    if (KyrSubdCompositeShell* composite = shell->GetComposite()) {
      composite->DissolveOnSide(side, nullptr, nullptr, nullptr, -1);
      delete composite;
    }
  }
}

void KyrSubdVolume::CleanCompatibleResults(KyrSubdArrayOccurenceP&, KyrSubdBoolean side) {
  UpdateLinks(0);
  if (side == -1) {
    DestroyComposites(KyrSubdBooleanFalse);
  } else if (side == 1) {
    if (!KyrSubdGetFirstShellLinkedData(this)) BuildCompositeVolume();
  } else {
    KyrSubdBlockThrowInternalError();
  }
}

// ---- Virtual operations --------------------------------------------------------------------

KyrSubdOccurence* KyrSubdVolume::CloneSelf() {
  KyrVqBody* body = SessionContainerBody();
  if (!body) KyrSubdBlockThrowInternalError();
  KyrVqVolume* volume = body->CreateVolumeInContainer();
  KyrSubdVolume* occurrence = volume ? volume->GetSubdVolume() : nullptr;
  if (!occurrence) KyrSubdBlockThrowInternalError();
  return occurrence;
}

void KyrSubdVolume::Destroy(KyrSubdArrayOccurenceP*) {
  if (domains_.Size() <= 0) KyrSubdBlockThrowInternalError();
  DestroyComposites(KyrSubdBooleanFalse);
  Isolate();
}

namespace {

// Hands `take` the federator of each composite volume adjacent to `composite`, in their order.
// The composite and each adjacent volume must exist and each federator be live (else 0x2000d).
template <class Take>
void ForEachAdjacentFederator(KyrSubdCompositeVolume* composite, Take take) {
  if (!composite) KyrSubdBlockThrowInternalError();
  KyrListPtrOf<KyrSubdCompositeVolume> around;
  composite->CollectAdjacentVolumes(around);
  for (int i = 1; i <= around.Size(); ++i) {
    KyrSubdCompositeVolume* other = around[i];
    if (!other) KyrSubdBlockThrowInternalError();
    KyrSubdUpperDimContainer* federator = other->GetFederator();
    if (!KyrSubdOccurence::IsLive(federator)) KyrSubdBlockThrowInternalError();
    take(federator);
  }
}

}  // namespace

// The volumes federating the composite volumes that share a skin with this one.
void KyrSubdVolume::RetrieveFederators(KyrSubdArrayOccurenceP& federators) {
  ForEachAdjacentFederator(RetrieveCompositeVolume(),
                           [&](KyrSubdUpperDimContainer* federator) { federators.Add(federator); });
}

void KyrSubdVolume::GetAdjacentVolumes(KyrSubdArrayOccurenceP& volumes) {
  ForEachAdjacentFederator(KyrSubdGetFirstShellLinkedData(this),
                           [&](KyrSubdUpperDimContainer* federator) {
                             if (federator != this) volumes.FindOrAdd(federator);
                           });
}

void KyrSubdVolume::Visu(int red, int green, int blue) {
  if (domains_.Size() <= 0) KyrSubdBlockThrowInternalError();
  for (int i = 0; i < domains_.Size(); ++i)
    if (KyrVqShell* shell = ShellOf(domains_[i])) shell->Visu(red, green, blue);
}

namespace {

// The category of the check-up's faults of structure, kept as the record's error value.
constexpr int kStructureFault = 10;

// The check-up of one domain: the model's checks of the check-up service run on the domain and
// on every object it is made from.
void CheckUpDomain(KyrVq_CHECKUP& report, KyrVqDomain* domain) {
  KyrOrxHashTableWithAssoc linked;
  KyrLinkedObjectsMngt::GetLinkedObjects(domain, linked, false);
  KyrOrxHashTable gathered(linked.Size());
  for (int i = 0; i < linked.Size(); ++i) gathered.Insert(linked.GetKey(i));
  report.CheckupExplicit({domain}, gathered);
}

}  // namespace

// A volume bounded by nothing is a fault of its own; its domains are then checked one by one,
// in their stored order.
void KyrSubdVolume::CheckUp(KyrVq_CHECKUP& report) {
  if (domains_.Size() <= 0) {
    std::vector<KyrOrxObject*> objects;
    if (class_) objects.push_back(class_);
    report.AddReport(
        new KyrVqReport("Volume.WithoutShell", std::move(objects), {}, kStructureFault));
  }
  for (int i = 0; i < domains_.Size(); ++i)
    if (KyrVqDomain* domain = domains_[i]) CheckUpDomain(report, domain);
}

void KyrSubdVolume::Dump(KyrOrxOutput& out) { KyrVqDumpSubdOccurence(out, this); }

void KyrSubdVolume::DisconnectBoundary(KyrSubdBoolean) {
  for (int i = 0; i < domains_.Size(); ++i)
    if (KyrVqShell* shell = ShellOf(domains_[i])) shell->Disconnect(1, KyrSubdBooleanFalse);
}

// The volume for `side`, built in `body` from a copy of the composite volume.
KyrSubdOccurence* KyrSubdVolume::DuplicateInBody(KyrVqBody* body, KyrSubdBoolean side) {
  if (!body) KyrSubdBlockThrowInternalError();
  KyrSubdCompositeVolume* composite = RetrieveCompositeVolume();
  if (!composite) KyrSubdBlockThrowInternalError();
  KyrSubdCompositeVolume* copy = composite->Duplicate(side);
  if (!copy) KyrSubdBlockThrowInternalError();
  KyrSubdParameters* parameters =
      KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
  if (!parameters) KyrSubdBlockThrowInternalError();
  KyrVqBody* former = parameters->_ContainerBody;
  parameters->_ContainerBody = body;
  KyrSubdVolume* built = nullptr;
  try {
    built = copy->CreateVolume();
  } catch (...) {
    parameters->_ContainerBody = former;
    throw;
  }
  parameters->_ContainerBody = former;
  return built;
}

void KyrSubdVolume::LogInJournal(KyrVqBody* body, int type, KyrSubdArrayOccurenceP* occurrences) {
  KyrSubdArrayOccurenceP none;
  for (int i = 0; i < domains_.Size(); ++i)
    if (KyrVqShell* shell = ShellOf(domains_[i]))
      shell->LogInJournal(body, type, occurrences ? *occurrences : none);
}

// The volume absorbs the volume confused with it: the other's composite shells go, its full
// wires come over (those the volume does not hold already are federated by it), and the other
// volume leaves the engine.
void KyrSubdVolume::SimplifyConfusion() {
  KyrSubdVolume* other = confusedVolume_;
  if (!IsLive(other) || !other->class_) KyrSubdBlockThrowInternalError();
  for (int i = other->domains_.Size() - 1; i >= 0; --i) {
    KyrVqDomain* domain = other->domains_[i];
    if (!domain) {
      KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    if (KyrVqShell* shell = domain->CastToShell()) {
      KyrSubdCompositeShell* composite = shell->GetComposite();
      if (!composite) KyrSubdBlockThrowInternalError();
      composite->Isolate();
      delete composite;
    } else if (KyrVqWire* wire = domain->CastToWire()) {
      if (class_ && class_->IsFrozen()) KyrSubdBlockThrowInternalError();
      if (domains_[static_cast<const KyrVqDomain*>(wire)] < 0) {
        wire->SetFederator(this);
        other->class_->RemoveDomainImpl(wire, 0);
      } else {
        other->class_->RemoveDomainImpl(wire, 1);
      }
    } else {
      KyrSubdBlockThrowInternalError();
    }
  }
  if (other->IsModifiable() != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError();
  if (other->confusedVolume_ != this) KyrSubdBlockThrowInternalError(0x2000c);
  other->LightIsolate();
  KyrSubdOccurence* dead = other;
  AddInGlobalGarbageCollectorOrDelete(dead);
  KyrSubdCompositeVolume* composite = nullptr;
  if (domains_.Size() > 0 && ShellOf(domains_[0]) && ShellOf(domains_[0])->GetComposite())
    composite = ShellOf(domains_[0])->GetComposite()->GetVolume();
  if (!composite) composite = BuildCompositeVolume();
  if (!composite) KyrSubdBlockThrowInternalError();
  composite->SetConfusionMark(1);
}

// The volume and, through the skins, every volume connected to it (those of `filter` only,
// when given) enter `lump`, a new lump of the session's body when null. A volume already in
// the lump stops the spreading; one in another lump is refused.
void KyrSubdVolume::PropagateManifolds(KyrVqDomain* lump, KyrSubdArrayOccurenceP* filter) {
  KyrSubdCompositeVolume* composite = RetrieveCompositeVolume();
  if (!composite) KyrSubdBlockThrowInternalError();
  if (KyrVqDomain* recorded = composite->GetLump()) {
    if (!lump || lump == recorded) return;
    KyrSubdBlockThrowInternalError();
  }
  if (!lump) {
    KyrSubdParameters* parameters =
        KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
    KyrVqBody* body = parameters ? parameters->_ContainerBody : nullptr;
    if (!body) KyrSubdBlockThrowInternalError();
    KyrVqLump* created = body->CreateLumpInContainer();
    if (!created) KyrSubdBlockThrowInternalError();
    body->AddDomain(static_cast<KyrDomain*>(created->GetInterface()), 3);
    lump = created;
  }
  if (!class_) KyrSubdBlockThrowInternalError();
  lump->AddCell(static_cast<KyrCell*>(class_->GetInterface()), 1);
  composite->SetLump(lump);
  KyrSubdArrayOccurenceP neighbours;
  RetrieveFederators(neighbours);
  for (int i = 0; i < neighbours.GetCount(); ++i) {
    KyrSubdOccurence* neighbour = neighbours[i];
    KyrSubdVolume* volume = neighbour ? neighbour->CastToVolume() : nullptr;
    if (!volume) KyrSubdBlockThrowInternalError();
    if (filter && filter->Find(neighbour) < 0) continue;
    volume->PropagateManifolds(lump, filter);
  }
}

void KyrSubdVolume::IntersectGeometry(KyrSubdOccurence* other, KyrSubdArrayOccurenceP&) {
  if (!IsLive(other)) KyrSubdBlockThrowInternalError();
}

void KyrSubdVolume::DumpTree(const char* prefix, int level) {
  char line[160];
  std::snprintf(line, sizeof line, " %s%*sSubdVolume 0x%" PRIxPTR " NbShell=%d",
                prefix ? prefix : "", 2 * level, "", reinterpret_cast<uintptr_t>(this),
                domains_.Size());
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  out << line << KyrOrxEndl;
  for (int i = 0; i < domains_.Size(); ++i) {
    std::snprintf(line, sizeof line, " %s%*s[%d]", prefix ? prefix : "", 2 * (level + 1), "", i);
    out << line << KyrOrxEndl;
    if (domains_[i]) domains_[i]->DumpTree(prefix, level + 1);
  }
}

KyrVqShell* KyrSubdVolume::CreateShellWithComposite() {
  KyrVqBody* body = SessionContainerBody();
  if (!body) KyrSubdBlockThrowInternalError();
  KyrVqShell* shell = body->CreateShellInContainer(10);
  if (!shell) KyrSubdBlockThrowInternalError();
  auto* composite = new KyrSubdCompositeShell();
  composite->SetShell(shell);
  return shell;
}

// The shell a graph volume is exported into when it does not take over the split volume's own.
KyrVqShell* KyrSubdVolume::CreateNewShell() { return CreateShellWithComposite(); }

// A new model volume of the session's container body, answered as its engine volume.
KyrSubdVolume* KyrSubdVolume::CreateNewVolume() {
  KyrVqBody* body = SessionContainerBody();
  if (!body) KyrSubdBlockThrowInternalError();
  KyrVqVolume* volume = body->CreateVolumeInContainer();
  KyrSubdVolume* occurrence = volume ? volume->GetSubdVolume() : nullptr;
  if (!occurrence) KyrSubdBlockThrowInternalError();
  return occurrence;
}

// ---- Other operations ----------------------------------------------------------------------

void KyrSubdVolume::LightIsolate() {
  if (confusedVolume_) {
    if (confusedVolume_->confusedVolume_ != this) KyrSubdBlockThrowInternalError(0x2000c);
    confusedVolume_->confusedVolume_ = nullptr;
    confusedVolume_ = nullptr;
  }
  domains_.SubdIsolate(1);
  KyrSubdUpperDimContainer::Isolate();
}

void KyrSubdVolume::CleanLower2Dim() {
  for (int i = 0; i < domains_.Size(); ++i)
    if (KyrVqShell* shell = ShellOf(domains_[i])) shell->CleanLower2Dim();
}

void KyrSubdVolume::UpdateLinks(int mode) {
  for (int i = 0; i < domains_.Size(); ++i)
    if (KyrVqShell* shell = ShellOf(domains_[i])) shell->UpdateLinks(mode);
}

void KyrSubdVolume::RetrieveIS(KyrSubdArrayIntersectionSkinP& skins) {
  for (int i = 0; i < domains_.Size(); ++i)
    if (KyrVqShell* shell = ShellOf(domains_[i])) shell->RetrieveIS(&skins);
}

KyrSubdIntersectionSkin* KyrSubdVolume::RetrieveFirstIS() {
  KyrVqShell* first = ShellOf(domains_.Size() > 0 ? domains_.FirstShellFound() : nullptr);
  if (!first) KyrSubdBlockThrowInternalError(0x2000c);
  return first->RetrieveFirstIS();
}

int KyrSubdVolume::Flatten(const KyrSoftwareConfiguration* configuration) {
  if (domains_.Size() <= 0) KyrSubdBlockThrowInternalError();
  int result = 1;
  for (int i = 0; i < domains_.Size(); ++i)
    if (KyrVqShell* shell = ShellOf(domains_[i]))
      if (shell->Flatten(configuration) == 2) result = 2;
  return result;
}
