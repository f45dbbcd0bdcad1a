// The body's stream record: its domains by reference, their number, its 3D box, from level
// 1011 its completion level and, when the body carries a fast-run attribute, the section that
// holds it (optional: a record that ends before it is read without attribute).

#include <cstdint>
#include <string>
#include <vector>

#include "KyrFastRunAttribute.h"
#include "KyrIOrxObject.h"
#include "KyrMathBox.h"
#include "KyrOrxIncrementalStreamGlobalData.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamFormatLevels.h"
#include "KyrOrxStreamImpl.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxValidObject.h"
#include "KyrOrxnull.h"
#include "KyrVqBody.h"
#include "KyrVqDomain.h"
#include "KyrVqReadCheck.h"
#include "KyrVqThrowModelError.h"
#include "KyrVq_MEMORY.h"
#include "KyrYbnMeasure.h"

namespace {
constexpr unsigned kDomainType = 0x8100003u;
constexpr uint32_t kMeasureStreamOption = 1u << 5;

/// The stream-measure mode: the boxes of the records are read but not kept.
bool IsStreamMeasureMode() {
  return KyrYbnMeasure::IsStreamActive() && (KyrYbnMeasure::GetOptions() & kMeasureStreamOption);
}
}  // namespace

bool KyrVqBody::IsSmallerThan255BytesOnDisk() const { return domains_.Size() < 16; }

void KyrVqBody::Stream(KyrOrxStream& stream) const {
  KyrOrxStreamImpl* impl = stream.GetImpl();
  const int level = impl->GetLevel();
  const int count = domains_.Size() > 0 ? domains_.Size() : 0;
  // The stream does not use the writer\'s interface: its tie is not fetched for it.
  const KyrIOrxObject* owner = nullptr;
  impl->WriteLinkedObjectsCount(this, count, 0);
  for (int i = 0; i < count; ++i) impl->WriteObject(owner, domains_[i], "", 0);
  impl->WriteLong(count, "NbDomains");
  impl->WriteBox(box3D_, "Box3D");
  if (level >= kKyrOrxStreamLevelBodyCompletedLevel)
    impl->WriteShort(completedLevel_, "CompletedLevel");
  KyrFastRunAttribute::WriteBodySection(*this, stream);
  if (KyrOrxIncrementalStreamGlobalData* global = impl->GetIncrementalStreamGlobalData();
      impl->IsIncrementalSave() && global && !HasStateBits(kFrozen1))
    global->AppendTopoNoFrozen(const_cast<KyrVqBody*>(this));
}

// Each domain enters the body with the location it carries itself; a count that the linked
// objects cannot satisfy is refused before anything is attached.
void KyrVqBody::UnStream(KyrOrxStream& stream, KyrListPtrKyrIOrxObject& linked) {
  KyrOrxStreamImpl* impl = stream.GetImpl();
  const int level = impl->GetLevel();
  SetUpwardLinksComputedForBody(nullptr);

  int32_t count = 0;
  impl->ReadLong(count, "NbDomains");
  if (count < 0 || count > linked.Size()) KYR_VQ_THROW_MODEL_ERROR(0x20009);
  // The writer links every domain it counts: a count below the links loses domains.
  if (count != linked.Size()) {
    KyrVqRefuseRecord(*this, "body",
                      "NbDomains " + std::to_string(count) + " for " +
                          std::to_string(linked.Size()) + " linked domain(s)");
  }

  domains_.QuickAddWith(count);
  std::vector<int> order(static_cast<std::size_t>(count));
  if (KyrVq_MEMORY::IsReOrder(0) && count > 0) {
    KyrVq_MEMORY::ReOrderRange(count, order.data());
  } else {
    for (int i = 0; i < count; ++i) order[static_cast<std::size_t>(i)] = i;
  }
  const KyrIOrxObject* user = GetInterface();
  for (int i = 0; i < count; ++i) {
    const int position = order[static_cast<std::size_t>(i)];
    if (position < 0 || position >= count) KYR_VQ_THROW_MODEL_ERROR(0x20009);
    KyrIOrxObject* valid =
        impl->ValidLinkedObject(linked[position + 1], kDomainType, user, "Domain");
    KyrVqDomain* domain = valid ? KyrOrxTopologyImpl::GetImplementVqDomain(valid) : nullptr;
    if (!domain) {
      KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    domains_.Add(domain, domain->GetLocation(), 1);
  }

  box3D_.SetToEmpty();
  if (level >= kKyrOrxStreamLevelFixedTrailingFields || impl->GetNumberOfBytesToRead() > 0) {
    KyrMathBox box;
    impl->ReadBox(box, "Box3D");
    if (!IsStreamMeasureMode()) box3D_ = box;
  }
  if (level >= kKyrOrxStreamLevelBodyCompletedLevel) {
    short completed = 0;
    impl->ReadShort(completed, "CompletedLevel");
    // A body is completed at a level of its configuration, or not yet (-1).
    if (completed < -1) {
      KyrVqRefuseRecord(*this, "body",
                        "completed level " + std::to_string(completed) + " out of range");
    }
    completedLevel_ = completed;
  }
  if (impl->GetNumberOfBytesToRead() > 0) KyrFastRunAttribute::ReadBodySection(*this, stream);
}
