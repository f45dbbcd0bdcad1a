// The shell's federator, its downward and upward links and its clearing.

#include "KyrNotYetBuilt.h"
#include "KyrOrxnull.h"
#include "KyrSubdAdjacentLink.h"
#include "KyrSubdVolume.h"
#include "KyrVqFace.h"
#include "KyrVqScanData.h"
#include "KyrVqShell.h"
#include "KyrVqVolume.h"

namespace {
// A volume must have dimension 3 and high dimension 0. Null answers false, so GetFederator can
// pass an owner that may be missing.
bool IsVolume(const KyrVqTopology* topology) {
  return topology && topology->GetDimension() == 3 && topology->GetHighDimension() == 0;
}

/// The engine volume of the volume `owner`: it must exist and be alive, else a null report and
/// null.
KyrSubdVolume* LiveSubdVolumeOf(KyrVqTopology* owner) {
  // The owner is dereferenced at once, so both callers rule out null and test IsVolume before they
  // come here.
  KyrVqVolume* volume = owner->CastToVolume();
  KyrSubdVolume* subdVolume = volume ? volume->GetSubdVolume() : nullptr;
  if (!KyrSubdOccurence::IsLive(subdVolume)) {
    KyrOrxnull();
    return nullptr;
  }
  return subdVolume;
}
}  // namespace

// Federator -----------------------------------------------------------------------------------

KyrSubdUpperDimContainer* KyrVqShell::GetFederator() {
  if (federator_) return federator_;
  // Without a stored federator the answer is worked out from the exclusive owner on each call and
  // is not stored. It is null when that owner is missing or is not a volume.
  KyrVqCell* owner = GetExclusiveOwningCell();
  if (!IsVolume(owner)) return nullptr;
  return owner->CastToVolume()->GetSubdVolume();
}

void KyrVqShell::SetFederator(KyrSubdUpperDimContainer* federator) {
  if (federator_ != federator) federator_ = federator;
}

// Downward links ------------------------------------------------------------------------------

int KyrVqShell::GetNumberOfDownwardLinks(short) { return GetNbFaces(); }

// Unlike DOWNWARD, this hands over the entry as the list holds it, even a face being removed, so
// indices stay in step with the count of faces.
void KyrVqShell::GetDownwardLink(int index, KyrVqTopology*& topology, KyrVqLinkType& link) {
  KyrVqFace* face = nullptr;
  short orientation = 0;
  faces_.Access(index, face, orientation);
  topology = face;
  link = KyrVqOrientedFaces::LinkTypeOf(orientation);
}

int KyrVqShell::DOWNWARD(KyrVqDOWN_DATA& record) {
  int result = 0;
  // A non-zero answer from beginDown or depthDown ends the step at once with `result`; endDown is
  // reached only after the whole face list has been walked.
  if (beginDown(record, result)) return result;
  for (int i = 0; i < GetNbFaces(); ++i) {
    KyrVqFace* face = nullptr;
    short orientation = 0;
    faces_.Access(i, face, orientation);
    if (!face) {
      KyrOrxnull();
      continue;
    }
    if (face->IsBeingRemoved()) continue;
    const KyrVqLinkType link = record.LinkTypesWanted()
                                   ? KyrVqOrientedFaces::LinkTypeOf(orientation)
                                   : KyrVqLinkType::Default();
    if (depthDown(record, this, face, link, result)) return result;
  }
  return endDown(record);
}

// Upward links --------------------------------------------------------------------------------

// A volume tells the shell its engine volume, the federator; the shell may stand in a volume
// only as its outer or an inner shell, lying inside it, or in its 3D space.
void KyrVqShell::AddUpwardLink(KyrVqTopology* owner, KyrVqLinkType link) {
  if (!owner) {
    KyrOrxnull();
    return;
  }
  if (link.GetKind() != KyrVqLinkType::kLocated) InvalidUpwardModelisation();
  if (IsVolume(owner)) {
    // If the engine volume is not live, the federator keeps its former value and the upward link
    // is still added below.
    if (KyrSubdVolume* subdVolume = LiveSubdVolumeOf(owner)) SetFederator(subdVolume);
    const short location = link.GetLocation();
    if (location != -1 && location != 1 && location != 2 && location != 3)
      InvalidUpwardModelisation();
  }
  KyrVqDomain::AddUpwardLink(owner, link);
}

void KyrVqShell::RemoveUpwardLink(KyrVqTopology* owner, KyrVqLinkType link) {
  if (!owner) {
    KyrOrxnull();
    return;
  }
  if (link.GetKind() != KyrVqLinkType::kLocated) InvalidUpwardModelisation();
  if (IsVolume(owner)) {
    // Called only for its null report: the federator is dropped whether or not the engine volume
    // is live.
    LiveSubdVolumeOf(owner);
    federator_ = nullptr;
  }
  KyrVqDomain::RemoveUpwardLink(owner, link);
}

void KyrVqShell::RemoveAllUpwardLink() {
  if (federator_) {
    // One volume among the owners is enough to drop the federator; without a volume it stays. The
    // entries have to be read before the base class removes them.
    for (unsigned i = 0; i < GetNbOwnerEntries(); ++i) {
      if (IsVolume(GetOwnerEntry(i))) {
        federator_ = nullptr;
        break;
      }
    }
  }
  KyrVqDomain::RemoveAllUpwardLink();
}

// Clearing ------------------------------------------------------------------------------------

void KyrVqShell::Clear() {
  // What was derived from the faces goes first, while the face list is still filled; the domain's
  // own part goes last.
  ForgetIncrementalOldShell();
  ForgetDerivedShells();
  if (adjacentLinks_) KyrVqShellRemoveAdjacentLinks(this);
  faces_.Clear();
  KyrVqDomain::Clear();
}
