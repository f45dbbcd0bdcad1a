/*
 * Records which reference each instance number belongs to and writes or reads that table as a
 * stream. SetReference appends to parallel lists indexed from 1, and files the objects in
 * collectors keyed by domain. The getters go back from an instance to its reference number, then
 * to the domain, then to the drawers of that domain. Stream and UnStream have to handle the fields
 * in the same order, and UnStream rebuilds its entries through SetReference.
 */
#include "KyrDRepReferenceManager.h"

#include <cstdint>
#include <memory>
#include <vector>

#include "HashTableAssocHashTable.h"
#include "KyrDomain.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxStream.h"
#include "KyrTopData.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrManifoldGroups.h"

// The collectors of the references' objects (one drawer per reference domain) and the journals,
// shared by a manager and its copies.
struct KyrDRepReferenceManager::Shared {
  // Drawers are keyed by domain and not by reference number, so references set with the same
  // domain read the same objects back.
  HashTableAssocHashTable cellManifolds{0};
  HashTableAssocHashTable declarativeManifolds{0};
  HashTableAssocHashTable groups{0};
  std::vector<KyrOrxJournal*> journals;
  // Runs when the last manager sharing this block goes; null journals may be in the list, as
  // deleting null does nothing.
  ~Shared() {
    for (KyrOrxJournal* journal : journals) delete journal;
  }
};

namespace {
[[noreturn]] void Invalid(int line) {
  KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, line));
}

// Appends without clearing out, and adds nothing for a null domain or one without a drawer. The
// cast is unchecked and relies on SetReference filing a single type in each collector.
template <class T>
void DrawerInto(HashTableAssocHashTable& collector, KyrDomain* domain, KyrListPtrOf<T>& out) {
  const KyrOrxHashTable* drawer = domain ? collector.GetDrawer(static_cast<void*>(domain)) : nullptr;
  if (!drawer) return;
  for (int i = 0; i < drawer->Size(); ++i) out.Append(static_cast<T*>(drawer->Get(i)));
}

// Answers 0 for a null object or one without implementation, which Find turns back into null.
uint32_t TagOf(const KyrIOrxObject* object) {
  KyrOrxObject* impl = object ? object->GetImpl() : nullptr;
  return impl ? static_cast<uint32_t>(impl->GetTag()) : 0u;
}

template <class T>
void WriteTags(KyrOrxStream& stream, const KyrListPtrOf<T>& objects) {
  stream.WriteULong(static_cast<uint32_t>(objects.Size()), "");
  for (T* object : objects) stream.WriteULong(TagOf(object), "");
}

// Gives null without a factory, for tag 0, for an unknown tag, and for an object that is not a T.
template <class T>
T* Find(KyrGeoFactory* factory, uint32_t tag) {
  if (!factory || tag == 0) return nullptr;
  KyrOrxObject* object = factory->FindObjectFromTag(static_cast<int>(tag));
  return object ? dynamic_cast<T*>(object->GetInterface()) : nullptr;
}

// Each tag is consumed even when it cannot be resolved, so the stream stays aligned for the next
// field. The null entries are dropped later by SetReference.
template <class T>
void ReadTags(KyrOrxStream& stream, KyrGeoFactory* factory, KyrListPtrKyrIOrxObject& objects) {
  uint32_t count = 0;
  stream.ReadULong(count, "");
  for (uint32_t i = 0; i < count; ++i) {
    uint32_t tag = 0;
    stream.ReadULong(tag, "");
    objects.Append(Find<T>(factory, tag));
  }
}
}  // namespace

KyrDRepReferenceManager::KyrDRepReferenceManager() : shared_(std::make_shared<Shared>()) {}

KyrDRepReferenceManager::KyrDRepReferenceManager(const KyrDRepReferenceManager& other) = default;

KyrDRepReferenceManager& KyrDRepReferenceManager::operator=(const KyrDRepReferenceManager& other) =
    default;

KyrDRepReferenceManager::~KyrDRepReferenceManager() = default;

// Domain, instance domain and flag each grow by one entry per call, at the index of the new
// reference number, while instances_ and referenceOfInstance_ grow together by one entry per
// instance. Setting {2, 3} and then {5} leaves 2, 3, 5 beside 1, 1, 2. An empty instance list
// still uses up a number, for which GetReference then raises an error.
void KyrDRepReferenceManager::SetReference(const KyrListValShort& instances, KyrDomain* domain,
                                           const KyrListPtrKyrIOrxObject& geometries,
                                           KyrDomain* instanceDomain, KyrOrxJournal* journal,
                                           short flag) {
  if (!shared_) Invalid(__LINE__);
  const short reference = static_cast<short>(++count_);
  for (int i = 1; i <= instances.Size(); ++i) {
    instances_.Append(instances[i]);
    referenceOfInstance_.Append(reference);
  }
  domains_.Append(domain);
  for (KyrIOrxObject* geometry : geometries) {
    if (!geometry) continue;
    if (auto* cellManifold = dynamic_cast<KyrCellManifold*>(geometry))
      shared_->cellManifolds.AddLink(domain, cellManifold, 0);
    else if (auto* declarative = dynamic_cast<KyrDeclarativeManifold*>(geometry))
      shared_->declarativeManifolds.AddLink(domain, declarative, 0);
    else if (auto* group = dynamic_cast<KyrCellManifoldGroup*>(geometry))
      shared_->groups.AddLink(domain, group, 0);
  }
  instanceDomains_.Append(instanceDomain);
  shared_->journals.push_back(journal);
  flags_.Append(flag);
}

// Merges the three lists and lets the other overload sort them again, so numbering and filing
// happen in one place.
void KyrDRepReferenceManager::SetReference(
    const KyrListValShort& instances, KyrDomain* domain,
    const KyrListPtrKyrCellManifold& cellManifolds,
    const KyrListPtrKyrDeclarativeManifold& declarativeManifolds,
    const KyrListPtrKyrCellManifoldGroup& groups, KyrDomain* instanceDomain,
    KyrOrxJournal* journal, short flag) {
  KyrListPtrKyrIOrxObject geometries;
  for (KyrCellManifold* object : cellManifolds) geometries.Append(object);
  for (KyrDeclarativeManifold* object : declarativeManifolds) geometries.Append(object);
  for (KyrCellManifoldGroup* object : groups) geometries.Append(object);
  SetReference(instances, domain, geometries, instanceDomain, journal, flag);
}

void KyrDRepReferenceManager::GetInstanceReference(
    short instance, KyrDomain*& domain, KyrListPtrKyrCellManifold& cellManifolds,
    KyrListPtrKyrDeclarativeManifold& declarativeManifolds,
    KyrListPtrKyrCellManifoldGroup& groups) const {
  // Outputs are emptied before the search, so an unknown instance returns with nothing left over
  // from an earlier call.
  cellManifolds.RemoveAll();
  declarativeManifolds.RemoveAll();
  groups.RemoveAll();
  domain = nullptr;
  const int at = instances_.Locate(instance);
  if (at == 0) return;
  // The two instance lists must stay parallel, and the number found must index domains_; a breach
  // raises an error before either list is read out of range.
  if (at > referenceOfInstance_.Size()) Invalid(__LINE__);
  const int reference = referenceOfInstance_[at];
  if (reference < 1 || reference > domains_.Size()) Invalid(__LINE__);
  if (!shared_) Invalid(__LINE__);
  domain = domains_[reference];
  DrawerInto(shared_->cellManifolds, domain, cellManifolds);
  DrawerInto(shared_->declarativeManifolds, domain, declarativeManifolds);
  DrawerInto(shared_->groups, domain, groups);
}

// Collects the instances by scanning the parallel lists, then gets domain and objects through the
// first of them. With 2, 3, 5 beside 1, 1, 2, reference 1 gives {2, 3} and looks up instance 2.
void KyrDRepReferenceManager::GetReference(int reference, KyrListValShort& instances,
                                           KyrDomain*& domain,
                                           KyrListPtrKyrCellManifold& cellManifolds,
                                           KyrListPtrKyrDeclarativeManifold& declarativeManifolds,
                                           KyrListPtrKyrCellManifoldGroup& groups,
                                           short& flag) const {
  cellManifolds.RemoveAll();
  declarativeManifolds.RemoveAll();
  groups.RemoveAll();
  domain = nullptr;
  flag = 0;
  instances = KyrListValShort();
  if (instances_.Size() != referenceOfInstance_.Size()) Invalid(__LINE__);
  for (int i = 1; i <= instances_.Size(); ++i)
    if (referenceOfInstance_[i] == reference) instances.Append(instances_[i]);
  // A number that was never assigned also ends here, since no instance carries it.
  if (instances.Size() == 0) Invalid(__LINE__);
  GetInstanceReference(instances[1], domain, cellManifolds, declarativeManifolds, groups);
  if (reference >= 1 && reference <= flags_.Size()) flag = flags_[reference];
}

void KyrDRepReferenceManager::Stream(KyrOrxStream& stream) const {
  stream.WriteShort(0, "");
  stream.WriteShort(static_cast<short>(count_), "");
  for (int r = 1; r <= count_; ++r) {
    KyrListValShort instances;
    KyrDomain* domain = nullptr;
    KyrListPtrKyrCellManifold cellManifolds;
    KyrListPtrKyrDeclarativeManifold declarativeManifolds;
    KyrListPtrKyrCellManifoldGroup groups;
    short flag = 0;
    // Raises an error for a reference without instances, at which point the count and any earlier
    // references are already in the stream.
    GetReference(r, instances, domain, cellManifolds, declarativeManifolds, groups, flag);
    stream.WriteShort(domain ? 1 : 0, "");
    if (domain) stream.WriteULong(TagOf(domain), "");
    stream.WriteShort(static_cast<short>(instances.Size()), "");
    for (int i = 1; i <= instances.Size(); ++i) stream.WriteShort(instances[i], "");
    WriteTags(stream, cellManifolds);
    WriteTags(stream, declarativeManifolds);
    WriteTags(stream, groups);
    // UnStream takes these two zeros as no instance domain and no journal, so neither survives a
    // write followed by a read.
    stream.WriteShort(0, "");
    stream.WriteShort(0, "");
    stream.WriteShort(flag, "");
  }
}

// Adds to what the manager already holds: reading three references into a manager with two numbers
// them 3 to 5.
void KyrDRepReferenceManager::UnStream(KyrOrxStream& stream, KyrGeoFactory* factory) {
  short version = 0;
  stream.ReadShort(version, "");
  short references = 0;
  stream.ReadShort(references, "");
  for (short r = 0; r < references; ++r) {
    short hasDomain = 0;
    stream.ReadShort(hasDomain, "");
    KyrDomain* domain = nullptr;
    if (hasDomain) {
      uint32_t tag = 0;
      stream.ReadULong(tag, "");
      domain = Find<KyrDomain>(factory, tag);
    }
    short count = 0;
    stream.ReadShort(count, "");
    KyrListValShort instances;
    for (short i = 0; i < count; ++i) {
      short instance = 0;
      stream.ReadShort(instance, "");
      instances.Append(instance);
    }
    KyrListPtrKyrIOrxObject geometries;
    // The order of these three calls must match the WriteTags calls in Stream, because the lists
    // carry no type mark.
    ReadTags<KyrCellManifold>(stream, factory, geometries);
    ReadTags<KyrDeclarativeManifold>(stream, factory, geometries);
    ReadTags<KyrCellManifoldGroup>(stream, factory, geometries);
    short hasInstanceDomain = 0;
    stream.ReadShort(hasInstanceDomain, "");
    KyrDomain* instanceDomain = nullptr;
    if (hasInstanceDomain) {
      uint32_t tag = 0;
      stream.ReadULong(tag, "");
      instanceDomain = Find<KyrDomain>(factory, tag);
    }
    short hasJournal = 0;
    stream.ReadShort(hasJournal, "");
    // The journal read is deleted with a record cut short; the manager owns it once set.
    std::unique_ptr<KyrOrxJournal> journal;
    if (hasJournal) {
      KyrTopData data;
      data.UnStream(factory, stream, 1);
      journal.reset(data.GetJournal());
      // Detaches the journal from the local data, leaving the unique_ptr as its holder until
      // SetReference has stored it.
      data.SetJournal(nullptr);
    }
    short flag = 0;
    stream.ReadShort(flag, "");
    SetReference(instances, domain, geometries, instanceDomain, journal.get(), flag);
    // Must follow SetReference: the manager now deletes the journal, and keeping it here as well
    // would delete it twice.
    journal.release();
  }
}
