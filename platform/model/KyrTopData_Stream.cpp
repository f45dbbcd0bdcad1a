// The stream record of the topological data: its configuration level and its journal tree.

#include <cstdint>
#include <memory>

#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrListTypes.h"
#include "KyrOrxJournalInfo.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamError.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTopData.h"

namespace {

// Stream writes this version and UnStream accepts no other, so a change to the fields or their
// order needs a new value here and a reader that handles it.
constexpr int kTopDataVersion = 1;
// The smallest size of one field of each kind: its kind byte and its payload.
constexpr uint32_t kLongFieldBytes = 5;
constexpr uint32_t kULongFieldBytes = 5;
// A lower bound, since items and nested lists both carry more fields after these two. It lets
// ReadCount refuse a count that cannot fit: with 40 bytes left, 10 elements pass and 11 are
// refused.
constexpr uint32_t kElementMinBytes = 2 + 2;  // element kind and active mark
constexpr unsigned char kElementItem = 0;
constexpr unsigned char kElementList = 1;
// Deeper nesting than this is taken for damaged data (a recursion bound).
constexpr int kMaxNesting = 256;

// Tag 0 stands for "no object"; a tag that is not positive is also written as 0, and the reader
// turns it into a null entry.
uint32_t TagOf(const KyrIOrxObject* object, const KyrGeoFactory* factory) {
  const KyrOrxObject* impl = object ? object->GetImpl() : nullptr;
  if (!impl) return 0;
  if (factory && impl->GetFactory() != factory) return 0;
  return impl->GetTag() > 0 ? static_cast<uint32_t>(impl->GetTag()) : 0u;
}

void WriteObjects(const KyrListPtrKyrIOrxObject& objects, const KyrGeoFactory* factory,
                  KyrOrxStream& stream, const char* countLabel) {
  stream.WriteLong(objects.Size(), countLabel);
  // These lists are indexed from 1 to Size().
  for (int i = 1; i <= objects.Size(); ++i) stream.WriteULong(TagOf(objects[i], factory), "Tag");
}

// The order of the writes is the format: ReadJournal must read the same fields in the same order,
// including the booleans that announce optional parts.
void WriteJournal(const KyrOrxJournalList& journal, const KyrGeoFactory* factory,
                  KyrOrxStream& stream) {
  stream.WriteLong(journal.GetKind(), "Kind");
  stream.WriteLong(journal.GetNumberOfChildren(), "NbElements");
  for (KyrOrxJournal* child = journal.Next(); child; child = journal.Next(child)) {
    KyrOrxJournalList* list = child->CastToReportList();
    stream.WriteUChar(list ? kElementList : kElementItem, "ElementKind");
    stream.WriteBoolean(child->IsActive(), "Active");
    if (list) {
      // A nested list writes its own kind, count and children here, so the item fields below are
      // skipped for it.
      WriteJournal(*list, factory, stream);
      continue;
    }
    KyrOrxJournalItem* item = child->CastToReportItem();
    stream.WriteLong(item->GetType(), "Type");
    WriteObjects(item->GetFirstObjs(), factory, stream, "NbFirsts");
    WriteObjects(item->GetLastObjs(), factory, stream, "NbLasts");
    KyrOrxJournalInfo* info = item->GetAssociatedInfo();
    stream.WriteBoolean(info != nullptr, "InfoPresent");
    if (info) stream.WriteLong(info->GetNumber(), "InfoNumber");
  }
  KyrOrxJournalList* internal = journal.GetInternalJournal();
  stream.WriteBoolean(internal != nullptr, "InternalJournalPresent");
  if (internal) WriteJournal(*internal, factory, stream);
}

// A count read from the block: negative, or more entries of `entryBytes` each than the bytes
// left, is a damaged block.
int32_t ReadCount(KyrOrxStream& stream, uint32_t entryBytes, const char* label) {
  int32_t count = 0;
  stream.ReadLong(count, label);
  // The product is taken in 64 bits because it can exceed 32: a count of 2147483647 with 5-byte
  // entries needs 10737418235 bytes, which would wrap to a smaller number and could pass. Checking
  // before the loops keeps a damaged count from driving a huge read.
  if (count < 0 || static_cast<uint64_t>(count) * entryBytes > stream.GetNumberOfBytesToRead()) {
    KYR_THROW(KyrOrxStreamError(KyrOrxStreamError::kCountOutOfRange, label));
  }
  return count;
}

void ReadObjects(KyrListPtrKyrIOrxObject& objects, KyrGeoFactory* factory, KyrOrxStream& stream,
                 const char* countLabel) {
  const int32_t count = ReadCount(stream, kULongFieldBytes, countLabel);
  for (int32_t i = 0; i < count; ++i) {
    uint32_t tag = 0;
    stream.ReadULong(tag, "Tag");
    // The upper bound keeps the cast to int from changing the value. A tag that is not found still
    // appends a null entry, so the list keeps its recorded length and positions.
    KyrOrxObject* object = factory && tag > 0 && tag <= INT32_MAX
                               ? factory->FindObjectFromTag(static_cast<int>(tag))
                               : nullptr;
    objects.Append(object ? object->GetInterface() : nullptr);
  }
}

void ReadJournal(KyrOrxJournalList& journal, KyrGeoFactory* factory, KyrOrxStream& stream,
                 int depth) {
  // The outermost journal has depth 0, and nested and internal journals each add one, so depth 256
  // is still read and 257 throws before the stack can grow further.
  if (depth > kMaxNesting) {
    KYR_THROW(KyrOrxStreamError(KyrOrxStreamError::kCountOutOfRange, "journal nesting"));
  }
  int32_t kind = 0;
  stream.ReadLong(kind, "Kind");
  journal.SetKind(kind);
  const int32_t count = ReadCount(stream, kElementMinBytes, "NbElements");
  for (int32_t i = 0; i < count; ++i) {
    unsigned char element = 0;
    bool active = true;
    stream.ReadUChar(element, "ElementKind");
    stream.ReadBoolean(active, "Active");
    if (element == kElementList) {
      // The unique_ptr owns the nested journal while it is being read, since any read below may
      // throw; ownership is let go only once the journal is complete and about to be inserted. The
      // nested journal shares its parent's configuration.
      auto nested = std::make_unique<KyrOrxJournalList>(journal.GetConfiguration());
      ReadJournal(*nested, factory, stream, depth + 1);
      KyrOrxJournalList* child = nested.release();
      journal.InsertJournal(child);
      if (!active) child->SetActiveMode(0);
      continue;
    }
    if (element != kElementItem) {
      KYR_THROW(KyrOrxStreamError(KyrOrxStreamError::kCountOutOfRange, "ElementKind"));
    }
    int32_t type = 0;
    stream.ReadLong(type, "Type");
    KyrListPtrKyrIOrxObject firsts;
    KyrListPtrKyrIOrxObject lasts;
    ReadObjects(firsts, factory, stream, "NbFirsts");
    ReadObjects(lasts, factory, stream, "NbLasts");
    bool hasInfo = false;
    stream.ReadBoolean(hasInfo, "InfoPresent");
    KyrOrxJournalInfo* info = nullptr;
    if (hasInfo) {
      int32_t number = 0;
      stream.ReadLong(number, "InfoNumber");
      info = new KyrOrxJournalInfo(number);
    }
    auto* item = new KyrOrxJournalItem(type, firsts, lasts, info);
    // Gives up the reader's own reference now that the item has been built with the information.
    if (info) info->Release();
    journal.InsertItem(item);
    // The reader's reference on the item goes after insertion, not before; the line below still
    // uses the item and relies on the journal holding it.
    item->RemoveReference();
    if (!active) item->SetActiveMode(0);
  }
  bool hasInternal = false;
  stream.ReadBoolean(hasInternal, "InternalJournalPresent");
  if (hasInternal) {
    auto internal = std::make_unique<KyrOrxJournalList>(journal.GetConfiguration());
    ReadJournal(*internal, factory, stream, depth + 1);
    journal.SetInternalJournal(internal.release());
  }
}

// Drops the reference that came with creating the configuration, on success and on a throw alike.
// On success SetSoftwareConfiguration has already taken the data's own reference, so the
// configuration survives.
struct ConfigurationHolder {
  KyrSoftwareConfiguration* configuration = nullptr;
  ~ConfigurationHolder() {
    if (configuration) configuration->Release();
  }
};

}  // namespace

void KyrTopData::Stream(KyrGeoFactory* factory, KyrOrxStream& stream) const {
  stream.OpenWriteStreamHeader(kTopDataVersion);
  stream.WriteBoolean(configuration_ != nullptr, "ConfigurationPresent");
  if (configuration_) stream.WriteLong(configuration_->GetGeneralLevel(), "GeneralLevel");
  stream.WriteBoolean(journal_ != nullptr, "JournalPresent");
  if (journal_) WriteJournal(*journal_, factory, stream);
  stream.CloseWriteStreamHeader();
}

void KyrTopData::UnStream(KyrGeoFactory* factory, KyrOrxStream& stream, int mode) {
  (void)mode;
  const KyrStreamHeaderMark mark = stream.OpenReadStreamHeader(kTopDataVersion);
  if (mark.version != kTopDataVersion) {
    KYR_THROW(KyrOrxStreamError(KyrOrxStreamError::kBadHeader, "KyrTopData"));
  }
  // Declared before the journal so that it is destroyed after it: when a read throws, the partly
  // read journal goes while its configuration is still held.
  ConfigurationHolder held;
  bool hasConfiguration = false;
  stream.ReadBoolean(hasConfiguration, "ConfigurationPresent");
  if (hasConfiguration) {
    int32_t level = 0;
    stream.ReadLong(level, "GeneralLevel");
    // Accepts levels from 0 up to, but not including, the never-reached level, and checks before a
    // configuration is made from the value.
    if (level < 0 || level >= kKyrOrxNeverReachedVersionLevel) {
      KYR_THROW(KyrOrxStreamError(KyrOrxStreamError::kBadHeader, "GeneralLevel"));
    }
    held.configuration = new KyrSoftwareConfiguration(level);
  }
  bool hasJournal = false;
  stream.ReadBoolean(hasJournal, "JournalPresent");
  std::unique_ptr<KyrOrxJournalList> journal;
  if (hasJournal) {
    journal = std::make_unique<KyrOrxJournalList>(held.configuration);
    ReadJournal(*journal, factory, stream, 0);
  }
  // Up to here everything read sits in locals, so a throw leaves the members as they were. Only
  // after the block is closed are the configuration and journal replaced; the journal-creation
  // mark is not recorded and keeps its value.
  stream.CloseReadStreamHeader(mark);
  SetSoftwareConfiguration(held.configuration);
  journal_ = journal.release();
}
