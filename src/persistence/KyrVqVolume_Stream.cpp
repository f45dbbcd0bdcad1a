// The volume's records: its domains as linked objects and no field, in the current and the old
// format.

#include "KyrDomain.h"
#include "KyrIOrxObject.h"
#include "KyrLocation.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamImpl.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxValidObject.h"
#include "KyrOrxnull.h"
#include "KyrSubdAuthorizeFullVerticesInVolInModel.h"
#include "KyrVqDomain.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqVolume.h"

namespace {

constexpr unsigned kDomainType = 0x8100003;
constexpr unsigned kVertexInVolumeType = 0x8103005;

// Adds the domains of `linked` to `volume`; `filterFullVertices` leaves out the vertices in
// volume located full while the model does not authorise them.
void AddLinkedDomains(KyrOrxStreamImpl& impl, KyrVqVolume& volume, KyrListPtrKyrIOrxObject& linked,
                      bool filterFullVertices) {
  const KyrIOrxObject* user = volume.GetInterface();
  for (int i = 1; i <= linked.Size(); ++i) {
    KyrIOrxObject* object = impl.ValidLinkedObject(linked[i], kDomainType, user, "Domain");
    if (!object) {
      impl.CountDroppedLink();
      continue;
    }
    KyrVqDomain* domain = KyrOrxTopologyImpl::GetImplementVqDomain(object);
    if (!domain) continue;
    if (filterFullVertices && domain->GetLocation() == KyrLocationFull &&
        KyrOrxValidObject(object, kVertexInVolumeType, user) &&
        !KyrSubdAuthorizeFullVerticesInVolInModel())
      continue;
    volume.AddDomain(dynamic_cast<KyrDomain*>(object), 3);
  }
}

// Writes every domain of `volume` as a linked object, in the order of its domain list.
void WriteDomains(const KyrVqVolume& volume, KyrOrxStreamImpl& impl) {
  const KyrVqLocatedDomains* domains = volume.GetDomains();
  const int count = domains ? domains->Size() : 0;
  impl.WriteLinkedObjectsCount(&volume, count, 0);
  for (int i = 0; i < count; ++i)
    impl.WriteObject(nullptr, (*domains)[i], "Domain", 0);
}

}  // namespace

int KyrVqVolume::GetType() const { return 513; }

bool KyrVqVolume::IsSmallerThan255BytesOnDisk() const {
  const KyrVqLocatedDomains* domains = GetDomains();
  return (domains ? domains->Size() : 0) < 16;
}

void KyrVqVolume::Stream(KyrOrxStream& stream) const { WriteDomains(*this, *stream.GetImpl()); }

void KyrVqVolume::UnStream(KyrOrxStream& stream, KyrListPtrKyrIOrxObject& linked) {
  AddLinkedDomains(*stream.GetImpl(), *this, linked, true);
  stream.GetImpl()->SkipRemainingLinkedObjectsToRead();
}

void KyrVqVolume::StreamV2R0(KyrOrxObject& object, KyrOrxStream& stream) {
  KyrVqVolume* volume = dynamic_cast<KyrVqVolume*>(&object);
  if (!volume) {
    KyrOrxnull();
    return;
  }
  const KyrVqLocatedDomains* domains = volume->GetDomains();
  const int count = domains ? domains->Size() : 0;
  stream.WriteLinkedObjectsCount(count);
  for (int i = 0; i < count; ++i) stream.WriteObject((*domains)[i]);
}

void KyrVqVolume::UnStreamV2R0(KyrOrxObject& object, KyrListPtrKyrIOrxObject& linked,
                               KyrOrxStream& stream) {
  KyrVqVolume* volume = dynamic_cast<KyrVqVolume*>(&object);
  if (!volume) {
    KyrOrxnull();
    return;
  }
  AddLinkedDomains(*stream.GetImpl(), *volume, linked, false);
  stream.GetImpl()->SkipRemainingLinkedObjectsToRead();
}
