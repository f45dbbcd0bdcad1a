/*
 * Implements the journal item, which ties first objects to last objects and keeps them alive by
 * holding a reference on each. Setters take the new references before dropping the old ones, and
 * the destructor gives back whatever is still held. The item's own count shares a word with its
 * active bit.
 */
#include "KyrOrxJournalItem.h"

#include "KyrIOrxObject.h"
#include "KyrOrxJournalInfo.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"

KyrOrxJournalItem::KyrOrxJournalItem(int type, const KyrListPtrKyrIOrxObject& firsts,
                                     const KyrListPtrKyrIOrxObject& lasts,
                                     KyrOrxJournalInfo* info)
    : type_(type) {
  // Gives 3: bit 0 is the active mark and the count starts at bit 1.
  flags_ = 1u | 2u;  // active, one reference
  Hold(firsts_, firsts);
  Hold(lasts_, lasts);
  SetAssociatedInfo(info);
}

KyrOrxJournalItem::~KyrOrxJournalItem() {
  ForgetObjects();
  SetAssociatedInfo(nullptr);
}

// Copies the non-null entries of `from` into `into`, taking a reference on each. An empty
// `into` (an item's lists are filled from empty) takes its room for all of them at once.
void KyrOrxJournalItem::Hold(KyrListPtrKyrIOrxObject& into, const KyrListPtrKyrIOrxObject& from) {
  if (into.Size() == 0 && from.Size() > 1) into = KyrListPtrKyrIOrxObject(from.Size());
  for (int i = 1; i <= from.Size(); ++i) {
    KyrIOrxObject* object = from[i];
    if (!object) continue;
    object->AddRef();
    into.Append(object);
  }
}

// Empties the list before releasing, so code run by a Release does not find half-released entries
// in it. Entries are not null, since Hold skips nulls.
void KyrOrxJournalItem::Let(KyrListPtrKyrIOrxObject& list) {
  KyrListPtrKyrIOrxObject held;
  std::swap(held, list);
  for (int i = 1; i <= held.Size(); ++i) held[i]->Release();
}

KyrIOrxObject* KyrOrxJournalItem::GetConstructedObject() const {
  return lasts_.Size() ? lasts_[1] : nullptr;
}

KyrIOrxObject* KyrOrxJournalItem::GetKeptObject() const {
  if (firsts_.Size()) return firsts_[1];
  return lasts_.Size() ? lasts_[1] : nullptr;
}

void KyrOrxJournalItem::ForgetObjects() {
  Let(firsts_);
  Let(lasts_);
}

// Holding first keeps an object alive when it is in both the old and new lists, and allows passing
// firsts_ itself.
void KyrOrxJournalItem::SetFirstObjs(const KyrListPtrKyrIOrxObject& objects) {
  KyrListPtrKyrIOrxObject held;
  Hold(held, objects);
  Let(firsts_);
  firsts_ = std::move(held);
}

void KyrOrxJournalItem::SetLastObjs(const KyrListPtrKyrIOrxObject& objects) {
  KyrListPtrKyrIOrxObject held;
  Hold(held, objects);
  Let(lasts_);
  lasts_ = std::move(held);
}

void KyrOrxJournalItem::SetAssociatedInfo(KyrOrxJournalInfo* info) {
  if (info) info->AddRef();
  if (info_) info_->Release();
  info_ = info;
}

// The copy shares the objects and the information, taking its own references on them.
KyrOrxJournalItem* KyrOrxJournalItem::DuplicateItem() const {
  auto* copy = new KyrOrxJournalItem(type_, firsts_, lasts_, info_);
  copy->keptForGN_ = keptForGN_;
  return copy;
}

// With two references and the active bit, flags 5 become 3 and 1 is returned. At the last
// reference the item deletes itself, so the caller must not touch it after 0.
unsigned KyrOrxJournalItem::RemoveReference() {
  const unsigned left = GetReferenceCount() ? GetReferenceCount() - 1 : 0;
  if (left == 0) {
    delete this;
    return 0;
  }
  flags_ -= 2u;
  return left;
}

namespace {
void DumpObjects(KyrOrxOutput& out, const KyrListPtrKyrIOrxObject& objects) {
  out << "[";
  for (int i = 1; i <= objects.Size(); ++i) {
    const KyrOrxObject* impl = objects[i]->GetImpl();
    // An object without an implementation is shown as tag 0.
    out << (i > 1 ? " " : "") << (impl ? impl->GetTag() : 0);
  }
  out << "]";
}
}  // namespace

// One line: type, active mark, first objects' tags -> last objects' tags, information number.
void KyrOrxJournalItem::Dump(KyrOrxOutput& out) const {
  out << TypeName(type_) << (IsActive() ? "" : " (inactive)") << (keptForGN_ ? " (KeptForGN)" : "")
      << " ";
  DumpObjects(out, firsts_);
  out << " -> ";
  DumpObjects(out, lasts_);
  if (info_) out << " info " << info_->GetNumber();
  out << "\n";
}
