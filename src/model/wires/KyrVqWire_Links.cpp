// The wire's upward links: only located links, and the record of the engine volume of the volume
// that holds the wire while its link is active.

#include "KyrOrxnull.h"
#include "KyrSubdVolume.h"
#include "KyrVqVolume.h"
#include "KyrVqWire.h"

// Gives the live engine volume of an owner of dimension 3 and high dimension 0, and null for other
// owners, a null one included. Such an owner without a live engine volume also goes through
// KyrOrxnull.
KyrSubdVolume* KyrVqWire::SubdVolumeOfOwner(KyrVqTopology* owner) {
  if (!owner || owner->GetDimension() != 3 || owner->GetHighDimension() != 0) return nullptr;
  KyrVqVolume* volume = owner->CastToVolume();
  KyrSubdVolume* subdVolume = volume ? volume->GetSubdVolume() : nullptr;
  if (!KyrSubdOccurence::IsLive(subdVolume)) {
    KyrOrxnull();
    return nullptr;
  }
  return subdVolume;
}

void KyrVqWire::AddUpwardLink(KyrVqTopology* owner, KyrVqLinkType link) {
  if (link.GetKind() != KyrVqLinkType::kLocated) InvalidUpwardModelisation();
  // An owner that gives no engine volume leaves the earlier record standing; the link itself is
  // added either way.
  if (KyrSubdVolume* subdVolume = SubdVolumeOfOwner(owner)) subdVolume_ = subdVolume;
  KyrVqDomain::AddUpwardLink(owner, link);
}

void KyrVqWire::RemoveUpwardLink(KyrVqTopology* owner, KyrVqLinkType link) {
  if (link.GetKind() != KyrVqLinkType::kLocated) InvalidUpwardModelisation();
  if (SubdVolumeOfOwner(owner)) subdVolume_ = nullptr;
  KyrVqDomain::RemoveUpwardLink(owner, link);
}

void KyrVqWire::RemoveAllUpwardLink() {
  if (subdVolume_) {
    // The scan reads the owner entries, so it comes before the base call that removes the links;
    // null entries are passed over.
    for (unsigned i = 0; i < GetNbOwnerEntries(); ++i) {
      KyrVqTopology* owner = GetOwnerEntry(i);
      if (owner && owner->GetDimension() == 3 && owner->GetHighDimension() == 0) {
        subdVolume_ = nullptr;
        break;
      }
    }
  }
  KyrVqDomain::RemoveAllUpwardLink();
}
