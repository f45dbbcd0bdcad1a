/*
 * Describes an offset as a whole: its number of skins, two optional lists of shorts, the data of
 * deactivated skins and of references, a reference manager and a context type. The data lists own
 * their attributes through a deleter that releases each one, so copying duplicates every entry.
 * Assignment copies everything, whereas Clone keeps only the skin count and the short lists.
 * Stream and UnStream follow one fixed order, in which a list's position tells the kind of its
 * entries.
 */
#include "KyrOffsetManifoldDefinitionAttribute.h"

#include "KyrDRepReferenceManager.h"
#include <cstdint>

#include "KyrNotYetBuilt.h"
#include "KyrOffsetRecords.h"
#include "KyrOrxStream.h"
#include "KyrOffsetManifoldAttribute.h"
#include "KyrOffsetReferenceManifoldAttribute.h"
#include "KyrOrxnull.h"

KYR_DEFINE_FEATURE_ATTRIBUTE_KIND(KyrOffsetManifoldSpecificationAttribute,
                                  (KyrManifoldAttribute::GetRootId(), KyrOrxAttrId::kRootMarker),
                                  KyrManifoldAttribute::GetRootId())

namespace {
constexpr const char* kName = "KyrOffsetManifoldSpecificationAttribute";
}  // namespace

// The deleter of the owned lists. The attributes are released one by one before the list goes,
// since deleting a list of pointers does not touch what they point to. Null entries are allowed
// and skipped.
void KyrOffsetManifoldSpecificationAttribute::ReleaseAttributes::operator()(
    AttributeList* list) const {
  for (KyrManifoldAttribute* attribute : *list)
    if (attribute) attribute->Release();
  delete list;
}

// A copy of each attribute of `list`: the data lists hold offset skins and offset references;
// an attribute of another kind cannot be copied and is reported.
KyrOffsetManifoldSpecificationAttribute::OwnedAttributes
KyrOffsetManifoldSpecificationAttribute::CopyOf(const AttributeList* list) {
  // No list gives no list, so a copy can still tell an absent list from an empty one.
  if (!list) return nullptr;
  // The new list is owned from the start, so if a later step throws, the copies already appended
  // are released with it.
  OwnedAttributes copy(new AttributeList);
  for (KyrManifoldAttribute* attribute : *list) {
    KyrManifoldAttribute* duplicate = nullptr;
    if (!attribute) {
      duplicate = nullptr;
    } else if (auto* skin = attribute->GetAsOffsetManifoldAttribute()) {
      duplicate = new KyrOffsetManifoldAttribute(*skin);
    } else if (auto* reference = attribute->GetAsOffsetReferenceManifoldAttribute()) {
      duplicate = new KyrOffsetReferenceManifoldAttribute(*reference);
    } else {
      KyrOrxnull(__FILE__, __LINE__);
    }
    // Appended even when null, so each copy keeps the position of its original: skin, null,
    // reference gives three entries with the null still second.
    copy->Append(duplicate);
  }
  return copy;
}

// The count is kept in full here and passed to the instances part as a short, so it has to fit in
// one.
KyrOffsetManifoldSpecificationAttribute::KyrOffsetManifoldSpecificationAttribute(int numberOfSkins)
    : KyrInstancesManifoldSpecificationAttribute(kName, static_cast<short>(numberOfSkins)),
      numberOfSkins_(numberOfSkins) {}

KyrOffsetManifoldSpecificationAttribute::KyrOffsetManifoldSpecificationAttribute(
    int numberOfSkins, const KyrListValShort& first, const KyrListValShort& second)
    : KyrOffsetManifoldSpecificationAttribute(numberOfSkins) {
  first_ = std::make_unique<KyrListValShort>(first);
  second_ = std::make_unique<KyrListValShort>(second);
}

// The count 0 for the base is provisional; the assignment below replaces it along with all the
// other fields.
KyrOffsetManifoldSpecificationAttribute::KyrOffsetManifoldSpecificationAttribute(
    const KyrOffsetManifoldSpecificationAttribute& other)
    : KyrInstancesManifoldSpecificationAttribute(kName, 0) {
  *this = other;
}

KyrOffsetManifoldSpecificationAttribute& KyrOffsetManifoldSpecificationAttribute::operator=(
    const KyrOffsetManifoldSpecificationAttribute& other) {
  if (this == &other) return *this;
  CopyInstancesPart(other);
  numberOfSkins_ = other.numberOfSkins_;
  first_ = other.first_ ? std::make_unique<KyrListValShort>(*other.first_) : nullptr;
  second_ = other.second_ ? std::make_unique<KyrListValShort>(*other.second_) : nullptr;
  // CopyOf finishes before the old list is replaced, and the replacement releases the old
  // attributes. If the copying throws, the old list is still in place.
  desactivated_ = CopyOf(other.desactivated_.get());
  references_ = CopyOf(other.references_.get());
  manager_ = other.manager_ ? std::make_unique<KyrDRepReferenceManager>(*other.manager_) : nullptr;
  contextType_ = other.contextType_;
  return *this;
}

KyrOffsetManifoldSpecificationAttribute::~KyrOffsetManifoldSpecificationAttribute() = default;

// Takes ownership of the list and of its attributes, and releases those held before; null just
// clears them. The list must not be the one already held, which the reset would delete. The same
// holds for SetRefCMData.
void KyrOffsetManifoldSpecificationAttribute::SetDesactivatedSkinsData(AttributeList* data) {
  desactivated_.reset(data);
}

void KyrOffsetManifoldSpecificationAttribute::SetRefCMData(AttributeList* data) {
  references_.reset(data);
}

// Takes ownership of the manager and deletes the previous one; null leaves the attribute without a
// manager.
void KyrOffsetManifoldSpecificationAttribute::SetReferenceManager(
    KyrDRepReferenceManager* manager) {
  manager_.reset(manager);
}

void KyrOffsetManifoldSpecificationAttribute::Stream(KyrOrxStream& stream) const {
  const short version = stream.GetLevel() >= kOffsetCurrentRecordLevel ? 1 : 0;
  stream.WriteShort(version, "");
  stream.WriteShort(static_cast<short>(numberOfSkins_), "");
  KyrWriteOffsetShortList(stream, first_.get());
  KyrWriteOffsetShortList(stream, second_.get());
  // The two data lists: each entry flagged, then the attribute's own record.
  for (const AttributeList* list : {desactivated_.get(), references_.get()}) {
    // Every optional part is preceded by a flag. A list holding a skin and a null gives 1, the
    // count 2, 1, the skin's record, 0; an absent list gives a single 0.
    stream.WriteShort(list ? 1 : 0, "");
    if (!list) continue;
    stream.WriteULong(static_cast<uint32_t>(list->Size()), "");
    for (KyrManifoldAttribute* attribute : *list) {
      stream.WriteShort(attribute ? 1 : 0, "");
      // The kind of the attribute is not written. The reader takes it from the list being read, so
      // the deactivated skins must stay first and the references second.
      if (attribute) attribute->Stream(stream);
    }
  }
  stream.WriteShort(manager_ ? 1 : 0, "");
  if (manager_) manager_->Stream(stream);
  // Comes last, and only in version 1 records; UnStream makes the same test before reading it.
  if (version >= 1) stream.WriteShort(static_cast<short>(contextType_), "");
}

void KyrOffsetManifoldSpecificationAttribute::UnStream(KyrOrxStream& stream) {
  short version = 0;
  stream.ReadShort(version, "");
  short skins = 0;
  stream.ReadShort(skins, "");
  numberOfSkins_ = skins;
  KyrReadOffsetShortList(stream, first_);
  KyrReadOffsetShortList(stream, second_);
  // Pass 0 reads the deactivated skins and pass 1 the references, in the order Stream writes them.
  // An absent list is skipped and leaves the member as it was.
  for (int which = 0; which < 2; ++which) {
    short present = 0;
    stream.ReadShort(present, "");
    if (present <= 0) continue;
    uint32_t count = 0;
    stream.ReadULong(count, "");
    // The list is filled under its own owner and moved into the member only when complete, so if a
    // read throws, the member keeps its former list.
    OwnedAttributes list(new AttributeList);
    for (uint32_t i = 0; i < count; ++i) {
      short flagged = 0;
      stream.ReadShort(flagged, "");
      KyrManifoldAttribute* attribute = nullptr;
      if (flagged > 0) {
        // The cast gives both branches of the conditional the common base type, without which it
        // would not compile.
        attribute = which == 0 ? static_cast<KyrManifoldAttribute*>(new KyrOffsetManifoldAttribute)
                               : new KyrOffsetReferenceManifoldAttribute;
        attribute->UnStream(stream);
      }
      list->Append(attribute);
    }
    (which == 0 ? desactivated_ : references_) = std::move(list);
  }
  short withManager = 0;
  stream.ReadShort(withManager, "");
  if (withManager != 0) {
    // The attribute holds no link from which a factory could be taken.
    manager_ = std::make_unique<KyrDRepReferenceManager>();
    manager_->UnStream(stream, nullptr);
  }
  if (version >= 1) {
    short type = 0;
    stream.ReadShort(type, "");
    // A negative type in the record is ignored, and the context type keeps its current value.
    if (type >= 0) contextType_ = type;
  }
}

KyrManifoldAttribute* KyrOffsetManifoldSpecificationAttribute::Clone(KyrCloneManager&) {
  // The deactivated skins, the reference data, the reference manager and the context type stay
  // with the original.
  auto* clone = new KyrOffsetManifoldSpecificationAttribute(numberOfSkins_);
  // The short lists are duplicated, as the original and the clone each own theirs; an absent one
  // stays absent in the clone.
  if (first_) clone->first_ = std::make_unique<KyrListValShort>(*first_);
  if (second_) clone->second_ = std::make_unique<KyrListValShort>(*second_);
  return clone;
}

void KyrOffsetManifoldSpecificationAttribute::SetReferenceOffset(KyrLiveBody*) {
  KYR_NOT_YET_BUILT("KyrOffsetManifoldSpecificationAttribute::SetReferenceOffset");
}

void KyrOffsetManifoldSpecificationAttribute::RemoveReferenceOffset() {
  KYR_NOT_YET_BUILT("KyrOffsetManifoldSpecificationAttribute::RemoveReferenceOffset");
}

long KyrOffsetManifoldSpecificationAttribute::GetReferenceCellManifolds(
    KyrListPtrKyrCellManifold&) {
  KYR_NOT_YET_BUILT("KyrOffsetManifoldSpecificationAttribute::GetReferenceCellManifolds");
}

KyrLiveBody* KyrOffsetManifoldSpecificationAttribute::CreateReferenceLiveBody() {
  KYR_NOT_YET_BUILT("KyrOffsetManifoldSpecificationAttribute::CreateReferenceLiveBody");
}
