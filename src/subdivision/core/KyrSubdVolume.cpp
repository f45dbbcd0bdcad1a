/*
 * Holds the basic state of a volume occurrence: its model volume, its located shells and full
 * wires, its count of full-wire runs and its link to a coincident volume. The Add methods set the
 * fields kept on the domain itself, then enter it in the located list that the face count, the box
 * and the dump later walk. SetClass hands that list to the model volume as owner. The link between
 * two volumes is mutual, so both ends are changed together when it is made or cut. Isolate undoes
 * the link first, then the domains, then the container's part.
 */
#include "KyrSubdVolume.h"

#include <cinttypes>
#include <cstdio>
#include <string>

#include "KyrNotYetBuilt.h"
#include "KyrOrxOutput.h"
#include "KyrSubdInternalError.h"
#include "KyrVqDomain.h"
#include "KyrVqShell.h"
#include "KyrVqVolume.h"
#include "KyrVqWire.h"

namespace {

constexpr unsigned kBrokenLink = 0x2000c;
constexpr int kDomainsPerLine = 7;

std::string AddressText(const void* address) {
  char text[32];
  // The longest 64-bit address takes 2 characters for the prefix, 16 digits and the terminator, 19
  // in all, so 32 is enough.
  std::snprintf(text, sizeof text, "0x%" PRIxPTR, reinterpret_cast<uintptr_t>(address));
  return text;
}

}  // namespace

KYR_SUBD_DEFINE_POOL(KyrSubdVolume);

KyrSubdVolume::KyrSubdVolume() = default;

// Neither pointer is owned, so they are only cleared here; the partner's back link is cut by
// Isolate, not by the destructor.
KyrSubdVolume::~KyrSubdVolume() {
  confusedVolume_ = nullptr;
  class_ = nullptr;
}

std::size_t KyrSubdVolume::GetStaticMemoryBytes() const { return sizeof(KyrSubdVolume); }

uint32_t KyrSubdVolume::GetSubdType() const { return kVolumeType; }

const char* KyrSubdVolume::IsA() const { return "KyrSubdVolume"; }

void KyrSubdVolume::GetName(char* buffer, KyrSubdBoolean inLine) {
  if (!buffer) return;
  std::sprintf(buffer, "%s", inLine == KyrSubdBooleanTrue ? "VOL" : "SubdVolume");
}

int KyrSubdVolume::GetOrxSubdType() const { return 0x2b8; }

int KyrSubdVolume::GetDimension() const { return 3; }

KyrVqCell* KyrSubdVolume::GetClass() const { return class_; }

KyrSubdBoolean KyrSubdVolume::IsVolume() const { return KyrSubdBooleanTrue; }

KyrSubdVolume* KyrSubdVolume::CastToVolume() { return this; }

KyrSubdBoolean KyrSubdVolume::IsHiddenOccurence() { return KyrSubdBooleanFalse; }

KyrSubdBoolean KyrSubdVolume::BelongsToLyingOn(KyrSubdBoolean& representation) {
  representation = KyrSubdBooleanTrue;
  return KyrSubdBooleanFalse;
}

KyrSubdBoolean KyrSubdVolume::IsModifiable() {
  if (!class_) KyrSubdBlockThrowInternalError(kBrokenLink);
  return class_->IsFrozen() ? KyrSubdBooleanFalse : KyrSubdBooleanTrue;
}

// ---- Class and domains ---------------------------------------------------------------------

void KyrSubdVolume::SetClass(KyrVqVolume* volume) {
  if (class_ == volume) return;
  class_ = volume;
  // A null class leaves the owner of the domains as it was.
  if (volume) domains_.SetOwner(volume);
}

KyrVqLocatedDomains* KyrSubdVolume::GetDomains() { return &domains_; }

// A shell of a volume keeps its orientation against the volume, its federator; a full wire
// keeps the volume as federator. Both are the domains' own fields.
int KyrSubdVolume::AddOuterShell(KyrVqShell* shell, short orientation) {
  if (!shell) KyrSubdBlockThrowInternalError();
  shell->SetOriVsFederator(orientation);
  shell->SetLocation(1);
  return domains_.Add(shell, 1, 0);
}

int KyrSubdVolume::AddInnerShell(KyrVqShell* shell, short orientation) {
  if (!shell) KyrSubdBlockThrowInternalError();
  shell->SetOriVsFederator(orientation);
  shell->SetLocation(-1);
  return domains_.Add(shell, -1, 0);
}

int KyrSubdVolume::AddInsideShell(KyrVqShell* shell) {
  if (!shell) KyrSubdBlockThrowInternalError();
  shell->SetOriVsFederator(0);
  shell->SetLocation(2);
  return domains_.Add(shell, 2, 0);
}

int KyrSubdVolume::AddInsideWire(KyrVqWire* wire) {
  // A count of -1 means closed, and the test comes before the wire is touched, so a refused wire
  // keeps its location and federator.
  if (!wire || fullWireCount_ == -1) KyrSubdBlockThrowInternalError();
  wire->SetLocation(2);
  const int count = domains_.Add(wire, 2, 0);
  // Set only after the list has taken the wire: if Add throws, the former federator still stands.
  wire->SetFederator(this);
  return count;
}

int KyrSubdVolume::RemoveInsideWire(KyrVqWire* wire, unsigned char removeFromFactory) {
  if (!wire) KyrSubdBlockThrowInternalError();
  // The record goes first: a wire that leaves its factory is gone once removed. A refused
  // removal (a frozen volume) gives it back.
  KyrSubdVolume* federator = wire->GetSubdVolume();
  // A wire federated by another volume keeps that link.
  if (federator == this) wire->SetFederator(nullptr);
  try {
    return domains_.Remove(wire, removeFromFactory);
  } catch (...) {
    wire->SetFederator(federator);
    throw;
  }
}

void KyrSubdVolume::ResetFullWireCount() {
  // Read before the count is overwritten, so the count ends closed even when the error is raised:
  // 1 becomes -1 quietly, 2 becomes -1 and then throws.
  const bool tooMany = fullWireCount_ > 1;
  fullWireCount_ = -1;
  if (tooMany) KyrSubdBlockThrowInternalError();
}

int KyrSubdVolume::GetNbFaces() {
  int faces = 0;
  for (int i = 0; i < domains_.Size(); ++i) {
    KyrVqDomain* domain = domains_[i];
    // Full wires and null entries add nothing: shells of 6 and 4 faces with one wire give 10.
    if (KyrVqShell* shell = domain ? domain->CastToShell() : nullptr) faces += shell->GetNbFaces();
  }
  return faces;
}

KyrSubdBoundingBox* KyrSubdVolume::CalculateBoxOnSupport() {
  for (int i = 0; i < domains_.Size(); ++i) {
    KyrVqDomain* domain = nullptr;
    short location = 0;
    domains_.Access(i, domain, location);
    // Only a shell at location 1 will do; the first one found settles the answer, and its null box
    // is an error rather than a reason to look further.
    if (!domain || location != 1 || !domain->CastToShell()) continue;
    KyrSubdBoundingBox* box = domain->CalculateBoxOnSupport();
    if (!box) KyrSubdBlockThrowInternalError();
    return box;
  }
  KyrSubdBlockThrowInternalError();
}

// ---- Confused volume -----------------------------------------------------------------------

KyrSubdOccurence* KyrSubdVolume::RetrieveConfusedOccurence() { return confusedVolume_; }

void KyrSubdVolume::LinkTwinVolume(KyrSubdVolume* other) {
  if (!IsLive(other)) KyrSubdBlockThrowInternalError();
  // Former partners are released before the new link is made. With A-B and C-D linked, linking A
  // to C leaves B and D without partner. Linking A to B again clears B's side here, skips the next
  // line, and restores both ends below.
  if (confusedVolume_) confusedVolume_->confusedVolume_ = nullptr;
  if (other->confusedVolume_) other->confusedVolume_->confusedVolume_ = nullptr;
  confusedVolume_ = other;
  other->confusedVolume_ = this;
}

// ---- Life and dumps ------------------------------------------------------------------------

void KyrSubdVolume::Isolate() {
  if (confusedVolume_) {
    // Checked before either end is changed, so a mismatch leaves both links as they were.
    if (confusedVolume_->confusedVolume_ != this) KyrSubdBlockThrowInternalError(kBrokenLink);
    confusedVolume_->confusedVolume_ = nullptr;
    confusedVolume_ = nullptr;
  }
  domains_.SubdIsolate(0);
  KyrSubdUpperDimContainer::Isolate();
}

void KyrSubdVolume::PreDeleteClean() { KyrSubdUpperDimContainer::PreDeleteClean(); }

void KyrSubdVolume::SubdDumpDebug(KyrSubdBoolean inLine) {
  KyrSubdUpperDimContainer::SubdDumpDebug(inLine);
  if (inLine != KyrSubdBooleanFalse) return;
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  out << "  _VolumeDomains        :  ";
  const int count = domains_.Size();
  if (count <= 0) out << "AUCUN";
  for (int i = 0; i < count; ++i) {
    KyrVqDomain* domain = domains_[i];
    if (!domain || !domain->CastToShell()) continue;
    out << "Shell[" << static_cast<unsigned>(domain->GetTag()) << "] (" << AddressText(domain)
        << ") ; ";
    // The position counts wires too, but a wire has already been skipped above: with a wire at
    // index 6 no break is written there, and the next possible one is at index 13.
    if ((i + 1) % kDomainsPerLine == 0) out << KyrOrxEndl;
  }
  out << KyrOrxEndl;
  out << "  _ConfusedVolume       :  ";
  // The short form returns before this part of the dump, so two volumes that point at each other
  // do not dump each other endlessly.
  if (confusedVolume_)
    confusedVolume_->SubdDumpDebug(KyrSubdBooleanTrue);
  else
    out << "(NULL)";
  out << KyrOrxEndl;
}
