#include "KyrIOrxObjectLeaks.h"

#include <cstddef>
#include <cstdint>
#include <unordered_set>
#include <vector>

#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrOrxObject.h"
#include "KyrOrxStream.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqBody.h"
#include "KyrVqTopology.h"

KYR_DEFINE_POOL(KyrIOrxObjectLeaks, kyrorxPoolTEMP, 3)

namespace {

using Marks = std::unordered_set<const KyrOrxObject*>;

uint32_t U32At(const std::vector<uint8_t>& bytes, std::size_t offset) {
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(bytes[offset + i]) << (8 * i);
  return v;
}

// Marks `root` and every object that writing it to a stream writes with it. The records of the
// whole stream (KyrOrxStreamImpl: container header of 20 bytes, then the factory block: kind
// byte, length, record count, then the records: length, type, tag...) name their objects by tag;
// within one factory the stream keeps each object's own tag, so a record is the object of
// `factory` with that tag and the record's type.
void MarkForStream(KyrGeoFactory& factory, KyrOrxObject* root, Marks& marks) {
  // Whatever a marked object needs is marked with it.
  if (!marks.insert(root).second) return;
  KyrOrxStream stream;
  stream.BeginWrite(kKyrOrxCurrentVersionLevel, 0);
  stream.WriteObjects({root});
  const std::vector<uint8_t> bytes = stream.EndWrite();
  constexpr std::size_t kBlock = 20;
  if (bytes.size() < kBlock + 9) return;
  const uint32_t count = U32At(bytes, kBlock + 5);
  std::size_t at = kBlock + 9;
  for (uint32_t i = 0; i < count && at + 12 <= bytes.size(); ++i) {
    const uint32_t length = U32At(bytes, at);
    const uint32_t type = U32At(bytes, at + 4);
    const int tag = static_cast<int>(U32At(bytes, at + 8));
    KyrOrxObject* object = factory.FindObjectFromTag(tag);
    if (object && static_cast<uint32_t>(object->GetType()) == type) marks.insert(object);
    at += 4 + static_cast<std::size_t>(length);
  }
}

// The public interface of `object` to list, or null. A platform bookkeeping object (no
// interface, never streamed) is passed over silently; another object without interface is a
// null report.
KyrIOrxObject* ListedInterface(const KyrOrxObject* object) {
  if (KyrIOrxObject* itf = object->GetInterface()) return itf;
  unsigned char flag = 0;
  if (object->_IsStreamable(kKyrOrxCurrentVersionLevel, flag) && flag != 0)
    KyrOrxnull(__FILE__, __LINE__);
  return nullptr;
}

// The number of uses of `object` by other objects: its use count (the true one when the 10-bit
// count is saturated), without, for a model body, the references that the members of its own
// upward-link circle hold on it: those make every active body look used, though nothing outside
// the body uses it.
unsigned long UsesByOthers(const KyrOrxObject* object) {
  unsigned long uses = object->GetUseCount();
  if (uses > KyrOrxObject::kUseCountSaturation - 1) uses = object->GetTrueUseCount();
  const KyrVqTopology* topology = object->CastToKyrVqTopology();
  const KyrVqBody* body = topology ? topology->CastToBody() : nullptr;
  if (body && body->GetNbCircleMembers() > 0) {
    const auto members = static_cast<unsigned long>(body->GetNbCircleMembers());
    uses = uses > members ? uses - members : 0;
  }
  return uses;
}

bool IsLiveAttached(const KyrOrxObject* object) {
  return object && !object->IsBeingRemoved() && object->GetContainer() != nullptr;
}

// Marks from each interface of `roots`, last first, each in its own error context.
void MarkFrom(KyrGeoFactory& factory, const KyrListPtrKyrIOrxObject& roots, Marks& marks) {
  for (int i = roots.Size(); i >= 1; --i) {
    KyrIOrxObject* itf = roots[i];
    KyrOrxObject* object = itf ? itf->GetImpl(1) : nullptr;
    if (!IsLiveAttached(object)) {
      KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    if (object->GetContainer() != &factory) continue;
    try {
      MarkForStream(factory, object, marks);
    } catch (KyrError& error) {
      if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
      error.Flush();
    }
  }
}

}  // namespace

KyrIOrxObjectLeaks::KyrIOrxObjectLeaks()
    : KyrOrxTransaction(kKind, nullptr), shared_(std::make_shared<Shared>()) {}

KyrIOrxObjectLeaks::KyrIOrxObjectLeaks(const KyrIOrxObjectLeaks& other) = default;

KyrIOrxObjectLeaks& KyrIOrxObjectLeaks::operator=(const KyrIOrxObjectLeaks& other) {
  if (this == &other) return *this;
  ReleaseIfLastHolder();
  KyrOrxTransaction::operator=(other);
  factory_ = other.factory_;
  initialFree_ = other.initialFree_;
  shared_ = other.shared_;
  cleaned_ = other.cleaned_;
  return *this;
}

KyrIOrxObjectLeaks::~KyrIOrxObjectLeaks() { ReleaseIfLastHolder(); }

void KyrIOrxObjectLeaks::ReleaseAll() {
  for (int i = initialFree_.Size(); i >= 1; --i) initialFree_[i]->Release();
  shared_->released = true;
}

void KyrIOrxObjectLeaks::ReleaseIfLastHolder() {
  if (!cleaned_ && !shared_->released && shared_.use_count() == 1) ReleaseAll();
}

// The objects that nothing uses when the detector is made are the roots of what exists then;
// they are held so that they stay there to mark from.
KyrIOrxObjectLeaks* KyrIOrxObjectLeaks::Create(KyrGeoFactory* factory) {
  auto* leaks = new KyrIOrxObjectLeaks();
  if (!leaks) return nullptr;
  if (!factory) {
    KyrOrxnull(__FILE__, __LINE__);
    return leaks;
  }
  leaks->factory_ = factory;
  for (KyrOrxObject* object = factory->First(); object; object = factory->Next(object)) {
    if (UsesByOthers(object) != 0) continue;
    KyrIOrxObject* itf = ListedInterface(object);
    if (!itf) continue;
    itf->AddRef();
    leaks->initialFree_.Append(itf);
  }
  return leaks;
}

void KyrIOrxObjectLeaks::ComputeLeaks(const KyrListPtrKyrIOrxObject& toKeep,
                                      KyrListPtrKyrIOrxObject& leaks) {
  leaks.RemoveAll();
  if (!factory_ || cleaned_ || shared_->released) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  Marks marks;
  MarkFrom(*factory_, initialFree_, marks);
  MarkFrom(*factory_, toKeep, marks);
  for (KyrOrxObject* object = factory_->First(); object; object = factory_->Next(object)) {
    if (marks.count(object) != 0) continue;
    if (KyrIOrxObject* itf = ListedInterface(object)) leaks.Append(itf);
  }
}

void KyrIOrxObjectLeaks::Clean() {
  if (cleaned_) return;
  cleaned_ = true;
  if (!shared_->released) ReleaseAll();
  initialFree_.RemoveAll();
  factory_ = nullptr;
}
