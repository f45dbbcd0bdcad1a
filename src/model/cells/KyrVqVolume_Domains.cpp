/*
 * Ties a volume to its subdivision volume and routes edits of domains and cells to the object that
 * stores them. LinkOccurence and RemoveOccurence keep two pointers in step, subdVolume_ here and
 * the model volume on the other side. The domain list is reached through subdVolume_, so a volume
 * without one has no domains. Domains are filed by their class and their own location, while a
 * cell goes into or out of the shell or wire that holds it.
 */
#include "KyrDomain.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdVolume.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqDomain.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqRetrieveSubdFlag.h"
#include "KyrVqShell.h"
#include "KyrVqThrowModelError.h"
#include "KyrVqVolume.h"
#include "KyrVqWire.h"

namespace {
constexpr int kNotInBody = 0x20007;
constexpr int kLocationRefused = 0x2000d;

// A non-null pointer is not enough: an occurrence with any other collector mark counts as absent,
// even while the volume still points to it.
bool IsLive(const KyrSubdOccurence* occurrence) {
  return occurrence && occurrence->GetCollectorMark() == KyrSubdOccurence::kLiveMark;
}
}  // namespace

KyrVqLocatedDomains* KyrVqVolume::GetDomains() const { return subdVolume_ ? subdVolume_->GetDomains() : nullptr; }

KyrGeometry* KyrVqVolume::GetGeometry(short* orientation) {
  if (orientation) *orientation = 1;
  return nullptr;
}

void KyrVqVolume::SetGeometry(KyrGeometry*, short) {}

// Occurrence ----------------------------------------------------------------------------------

void KyrVqVolume::LinkOccurence(KyrSubdOccurence* occurrence) {
  auto* volume = occurrence ? occurrence->CastToVolume() : nullptr;
  if (!IsLive(volume)) {
    KyrOrxnull();
    return;
  }
  // Only a different, live predecessor is given up, so linking the same occurrence twice does not
  // collect it. subdVolume_ is emptied before the hand-over, because that call may delete the
  // object.
  if (subdVolume_ && subdVolume_ != volume && IsLive(subdVolume_)) {
    KyrSubdOccurence* previous = subdVolume_;
    subdVolume_ = nullptr;
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(previous);
  }
  subdVolume_ = volume;
  volume->SetModelVolume(this);
}

KyrSubdStatus KyrVqVolume::RemoveOccurence(KyrSubdOccurence* occurrence, int) {
  if (!IsLive(occurrence)) {
    KyrOrxnull();
    return KyrSubdStatusKept;
  }
  // Past this test subdVolume_ equals a live, non-null occurrence, which is what allows the lines
  // below to dereference it.
  if (occurrence != subdVolume_) KyrSubdBlockThrowInternalError(0x20009);
  // A volume being removed may drop an occurrence that is not modifiable; at any other time that
  // state raises the internal error.
  if (!IsBeingRemoved() && subdVolume_->IsModifiable() == KyrSubdBooleanFalse) KyrSubdBlockThrowInternalError();
  subdVolume_->SetModelVolume(nullptr);
  subdVolume_ = nullptr;
  return IsFrozen() ? KyrSubdStatusKept : KyrSubdStatusReplaced;
}

// Domains -------------------------------------------------------------------------------------

void KyrVqVolume::AddDomain(KyrDomain* domain, short) {
  CheckFreeze("VolumeAddDomain");
  KyrVqDomain* vq = domain ? KyrOrxTopologyImpl::GetImplementVqDomain(domain) : nullptr;
  if (!vq) {
    KyrOrxnull();
    return;
  }
  if (vq->GetHighDimension() != 3) KYR_VQ_THROW_MODEL_ERROR(kNotInBody);
  // The domain's own location decides. Clone and Move3D pass 3 as the argument, which would be
  // refused below if it were the value tested.
  const short location = vq->GetLocation();
  // Tested before the class of the domain, so the last shell branch below receives neither 3 nor
  // 4; a shell located -1, for example, becomes an inner shell there.
  if (location == 3 || location == 4) KYR_VQ_THROW_MODEL_ERROR(kLocationRefused);
  const bool live = IsLive(subdVolume_);
  if (KyrVqShell* shell = vq->CastToShell()) {
    if (!live) KyrSubdBlockThrowInternalError();
    if (location == 1)
      subdVolume_->AddOuterShell(shell, 1);
    else if (location == 2)
      subdVolume_->AddInsideShell(shell);
    else
      subdVolume_->AddInnerShell(shell, 1);
    return;
  }
  if (KyrVqWire* wire = vq->CastToWire()) {
    if (!live) KyrSubdBlockThrowInternalError();
    if (location != 2) KyrSubdBlockThrowInternalError(0x20007);
    subdVolume_->AddInsideWire(wire);
    return;
  }
  if (KyrVqVertexInVolume* vertex = vq->CastToVertexInVolume()) {
    if (!live) KyrSubdBlockThrowInternalError();
    if (location != 2) KyrSubdBlockThrowInternalError(0x20007);
    subdVolume_->AddInsideVertex(vertex);
    return;
  }
  KYR_VQ_THROW_MODEL_ERROR(kNotInBody);
}

void KyrVqVolume::RemoveDomainImpl(KyrVqDomain* domain, unsigned char removeFromFactory) {
  KyrVqWire* wire = domain ? domain->CastToWire() : nullptr;
  // A null domain gives a null wire and so takes the base path, as do shells, vertices in volume
  // and, without a live subdivision volume, wires.
  if (!wire || !IsLive(subdVolume_)) {
    KyrVqCell::RemoveDomainImpl(domain, removeFromFactory);
    return;
  }
  subdVolume_->RemoveInsideWire(wire, removeFromFactory);
}

// Bounding cells ------------------------------------------------------------------------------

void KyrVqVolume::AddBoundingCellImpl(KyrVqCell* cell, short orientation, KyrVqDomain* domain, KyrGeometry*) {
  if (!cell) {
    KyrOrxnull();
    return;
  }
  if (cell->GetDimension() >= 3) KYR_VQ_THROW_MODEL_ERROR(KyrTopObjInternalError::kWrongDimension);
  if (!domain) {
    KyrOrxnull();
    return;
  }
  if (domain->GetHighDimension() < 3) KYR_VQ_THROW_MODEL_ERROR(KyrTopObjInternalError::kWrongDimension);
  // The comparison is made only when the volume has a body: a volume without one accepts a domain
  // of any context.
  if (GetUpwardLinksBody() && domain->GetUpwardLinksBody() != GetUpwardLinksBody())
    KYR_VQ_THROW_MODEL_ERROR(KyrTopObjInternalError::kLinkChangeRefused);
  if (KyrVqFace* face = cell->CastToFace()) {
    KyrVqShell* shell = domain->CastToShell();
    if (!shell) KYR_VQ_THROW_MODEL_ERROR(KyrTopObjInternalError::kLinkChangeRefused);
    // The orientation is not passed on as it stands: KyrVqRetrieveSubdFlag derives the flag
    // AddFace takes from it together with the shell, the face and this volume.
    shell->AddFace(face, KyrVqRetrieveSubdFlag(KyrSubdBooleanTrue, orientation, shell, face, this));
    return;
  }
  if (cell->CastToEdge() && domain->CastToWire()) {
    domain->AddCellImpl(cell, orientation);
    return;
  }
  // A cell that is neither a face nor an edge ends here, and so does an edge offered to a domain
  // that is not a wire.
  KYR_VQ_THROW_MODEL_ERROR(KyrTopObjInternalError::kLinkChangeRefused);
}

void KyrVqVolume::RemoveBoundingCellImpl(KyrVqCell* cell, short side, unsigned char flag) {
  if (!cell) {
    KyrOrxnull();
    return;
  }
  if (!cell->CastToFace()) KYR_THROW(KyrTopObjInternalError(KyrTopObjInternalError::kNotProvided, "RemoveBoundingCellImpl", "KyrVqVolume"));
  // The face leaves the shell of its use on the side asked, else the shell of its first use.
  constexpr int kMaxUses = 2;
  short sides[kMaxUses] = {2, 2};
  KyrDomain* domains[kMaxUses] = {nullptr, nullptr};
  // The returned count may exceed the two entries provided, which is reported; the loop is
  // therefore bounded by kMaxUses as well as by the count.
  const int uses = cell->IsBoundaryOfTopObject(static_cast<KyrTopology*>(GetInterface()), sides, kMaxUses, domains,
                                               nullptr, 0);
  if (uses > kMaxUses) KyrOrxnull();
  if (uses <= 0) return;
  KyrDomain* chosen = nullptr;
  bool sideFound = false;
  // With sides {1, -1}, a side of -1 skips the first use and picks domains[1]; a side of 2 matches
  // neither, and domains[0] is taken after the loop.
  for (int i = 0; i < uses && i < kMaxUses && !sideFound; ++i) {
    if (sides[i] != side) continue;
    sideFound = true;
    chosen = domains[i];
    if (!chosen) {
      KyrOrxnull();
      chosen = domains[0];
    }
  }
  if (!sideFound) chosen = domains[0];
  KyrVqDomain* shell = chosen ? KyrOrxTopologyImpl::GetImplementVqDomain(chosen) : nullptr;
  if (!shell) {
    KyrOrxnull();
    return;
  }
  shell->RemoveCellImpl(cell, flag);
}

// Contents ------------------------------------------------------------------------------------

bool KyrVqVolume::ContainsFullInVolume() const {
  const KyrVqLocatedDomains* domains = GetDomains();
  if (!domains) return false;
  // The scan ends at the first shell or wire located 2, so the domains after it are not checked.
  for (int i = 0; i < domains->Size(); ++i) {
    KyrVqDomain* domain = nullptr;
    short location = 0;
    domains->Access(i, domain, location);
    if (!domain) KyrSubdBlockThrowInternalError();
    if (domain->CastToShell()) {
      if (location == 2) return true;
    } else if (domain->CastToWire()) {
      if (location == 2) return true;
      KyrSubdBlockThrowInternalError();
    } else {
      KyrSubdBlockThrowInternalError();
    }
  }
  return false;
}

// Walks the whole list, with no early answer. Shells located 1, 2 and 2 with one wire located 2
// give shells = 2 and wires = 1.
void KyrVqVolume::GetStatsForFullInVolume(int& shells, int& wires) const {
  shells = 0;
  wires = 0;
  const KyrVqLocatedDomains* domains = GetDomains();
  if (!domains) return;
  for (int i = 0; i < domains->Size(); ++i) {
    KyrVqDomain* domain = nullptr;
    short location = 0;
    domains->Access(i, domain, location);
    if (!domain) KyrSubdBlockThrowInternalError();
    if (domain->CastToShell()) {
      if (location == 2) ++shells;
    } else if (domain->CastToWire()) {
      if (location != 2) KyrSubdBlockThrowInternalError();
      ++wires;
    } else {
      KyrSubdBlockThrowInternalError();
    }
  }
}
