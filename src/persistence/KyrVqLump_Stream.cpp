// The lump's record: its volumes as linked objects, their count and the lump's location.

#include <vector>

#include "KyrIOrxObject.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamImpl.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxValidObject.h"
#include "KyrOrxnull.h"
#include "KyrVqLump.h"
#include "KyrVqReadCheck.h"
#include "KyrVqThrowModelError.h"
#include "KyrVqVolume.h"
#include "KyrVq_MEMORY.h"

namespace {

constexpr unsigned kVolumeType = 0x8013005;
constexpr int kReOrderLumpVolumes = 2;

}  // namespace

bool KyrVqLump::IsSmallerThan255BytesOnDisk() const { return count_ < 16; }

void KyrVqLump::Stream(KyrOrxStream& stream) const {
  KyrOrxStreamImpl& impl = *stream.GetImpl();
  impl.WriteLinkedObjectsCount(this, count_, 0);
  for (int i = 0; i < count_; ++i) impl.WriteObject(nullptr, volumes_[i], "Volume", 0);
  impl.WriteLong(count_, "NbVolumes");
  impl.WriteShort(GetLocation(), "Location");
}

// The volumes are stored before any is linked, in the storage sized for all of them at once: one
// volume in the inline slot, more in a block whose capacity is their number.
void KyrVqLump::UnStream(KyrOrxStream& stream, KyrListPtrKyrIOrxObject& linked) {
  KyrOrxStreamImpl& impl = *stream.GetImpl();
  int32_t n = 0;
  impl.ReadLong(n, "NbVolumes");
  if (n < 0 || n > linked.Size()) KYR_VQ_THROW_MODEL_ERROR(KyrVqModelErrorInvalidInput);
  // The writer links every volume it counts: a count below the links loses volumes.
  if (n != linked.Size()) {
    KyrVqRefuseRecord(*this, "lump",
                      "NbVolumes " + std::to_string(n) + " for " + std::to_string(linked.Size()) +
                          " linked volume(s)");
  }

  Reserve(n);
  std::vector<int> order(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) order[static_cast<std::size_t>(i)] = i;
  if (n > 0 && KyrVq_MEMORY::IsReOrder(kReOrderLumpVolumes))
    KyrVq_MEMORY::ReOrderRange(n, order.data());

  count_ = 0;
  const KyrIOrxObject* user = GetInterface();
  for (int i = 0; i < n; ++i) {
    const int position = order[static_cast<std::size_t>(i)];
    KyrIOrxObject* object =
        position >= 0 && position < n
            ? impl.ValidLinkedObject(linked[position + 1], kVolumeType, user, "Volume")
            : nullptr;
    KyrVqVolume* volume = object ? KyrOrxTopologyImpl::GetImplementVqVolume(object) : nullptr;
    if (!volume) {
      KyrOrxnull();
      continue;
    }
    volumes_[count_++] = volume;
    volume->AddedInto(this, KyrVqLinkType::Plain());
  }
  impl.SkipRemainingLinkedObjectsToRead();
  short location = 10;
  impl.ReadShort(location, "Location");
  if (!KyrVqIsStoredLocation(location))
    KyrVqRefuseRecord(*this, "lump", "location " + std::to_string(location) + " out of range");
  SetLocation(location);
}
