/*
 * Builds, reshapes, searches and dumps a tree of journal items and nested journals. The report
 * methods all end in Report, which creates an item and leaves the tree holding its one reference;
 * RemoveReport and ClearFrom give that hold back through Release. Searches gather the items into a
 * flat list with CollectItems, leaving the tree as it is, and then scan that list in order. The
 * internal journal is a separate tree, copied and deleted with its owner, which neither the walk
 * nor the searches enter.
 */
#include "KyrOrxJournalList.h"

#include <algorithm>
#include <unordered_set>

#include "KyrIOrxObject.h"
#include "KyrOrxJournalInfo.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"

KyrOrxJournalList::KyrOrxJournalList(KyrSoftwareConfiguration* configuration) {
  SetConfiguration(configuration);
}

KyrOrxJournalList::~KyrOrxJournalList() {
  // Null clears every child; an item that is still referenced elsewhere survives, with no parent.
  ClearFrom(nullptr);
  delete internal_;
  SetConfiguration(nullptr);
}

void KyrOrxJournalList::SetConfiguration(KyrSoftwareConfiguration* configuration) {
  // The new configuration is referenced before the old one is released, so that setting the same
  // one again cannot drop its last reference in between.
  if (configuration) configuration->AddRef();
  if (configuration_) configuration_->Release();
  configuration_ = configuration;
}

// A walk asks for the child after the one it was given last: the position of that child is kept
// so that walking the whole journal costs one step a child.
KyrOrxJournal* KyrOrxJournalList::Next(const KyrOrxJournal* current) const {
  std::size_t at = 0;
  if (current) {
    // The cursor is only a hint: it counts when the child at that position is `current` itself, so
    // edits to the children or a second walk in between cost a linear search, not a wrong answer.
    // With children a, b, c, Next(a) finds the cursor at 0, answers b and leaves the cursor at 1.
    if (cursor_ < children_.size() && children_[cursor_] == current) {
      at = cursor_ + 1;
    } else {
      auto it = std::find(children_.begin(), children_.end(), current);
      if (it == children_.end()) return nullptr;
      at = static_cast<std::size_t>(it - children_.begin()) + 1;
    }
  }
  if (at >= children_.size()) return nullptr;
  cursor_ = at;
  return children_[at];
}

KyrOrxJournal* KyrOrxJournalList::Last() const {
  return children_.empty() ? nullptr : children_.back();
}

// Drops the journal's hold on `element`: an item loses a reference, a nested journal dies.
void KyrOrxJournalList::Release(KyrOrxJournal* element) {
  // Cleared before the hold is dropped, because an item with other references lives on and must
  // not point to a journal it has left. Callers take the element out of `children_` first, since
  // it may be deleted here.
  element->parent_ = nullptr;
  if (KyrOrxJournalItem* item = element->CastToReportItem())
    item->RemoveReference();
  else
    delete element;
}

// Works depth first, so a nested journal holds only items by the time they are moved up: [i1,
// N[i2, M[i3]], i4] becomes [i1, i2, i3, i4]. If N is inactive, i2 and i3 both come up inactive.
void KyrOrxJournalList::Tass() {
  std::vector<KyrOrxJournal*> flat;
  flat.reserve(children_.size());
  for (KyrOrxJournal* child : children_) {
    KyrOrxJournalList* nested = child->CastToReportList();
    if (!nested) {
      flat.push_back(child);
      continue;
    }
    nested->Tass();
    for (KyrOrxJournal* item : nested->children_) {
      if (!nested->IsActive()) item->SetActiveMode(0);
      item->parent_ = this;
      flat.push_back(item);
    }
    // The items move up with the references `nested` held on them, so no count changes. Its list
    // must be emptied before the delete, or its destructor would release items that now belong to
    // this journal.
    nested->children_.clear();
    nested->parent_ = nullptr;
    delete nested;
  }
  children_ = std::move(flat);
}

bool KyrOrxJournalList::IsTassed() const {
  return std::none_of(children_.begin(), children_.end(),
                      [](KyrOrxJournal* child) { return child->CastToReportList() != nullptr; });
}

void KyrOrxJournalList::InsertJournal(KyrOrxJournalList* journal) {
  if (!journal || journal == this || journal->GetParent()) {
    KyrOrxnull();
    return;
  }
  journal->parent_ = this;
  children_.push_back(journal);
}

void KyrOrxJournalList::InsertItem(KyrOrxJournalItem* item) {
  if (!item) {
    KyrOrxnull();
    return;
  }
  item->AddReference();
  item->parent_ = this;
  children_.push_back(item);
}

bool KyrOrxJournalList::RemoveReport(KyrOrxJournal* element) {
  auto it = std::find(children_.begin(), children_.end(), element);
  if (!element || it == children_.end()) return false;
  children_.erase(it);
  Release(element);
  return true;
}

int KyrOrxJournalList::ClearFrom(KyrOrxJournal* element) {
  auto from = element ? std::find(children_.begin(), children_.end(), element) : children_.begin();
  if (element && from == children_.end()) return 0;
  // The tail is copied out and erased before anything is released, so the list never holds a
  // deleted element. From children a, b, c, ClearFrom(b) leaves a and answers 2.
  std::vector<KyrOrxJournal*> removed(from, children_.end());
  children_.erase(from, children_.end());
  for (KyrOrxJournal* child : removed) Release(child);
  return static_cast<int>(removed.size());
}

KyrOrxJournalList* KyrOrxJournalList::Duplicate() const {
  auto* copy = new KyrOrxJournalList(configuration_);
  copy->kind_ = kind_;
  copy->SetActiveMode(IsActive());
  for (KyrOrxJournal* child : children_) {
    if (const KyrOrxJournalList* nested = child->CastToReportList()) {
      copy->InsertJournal(nested->Duplicate());
      continue;
    }
    KyrOrxJournalItem* item = child->CastToReportItem()->DuplicateItem();
    // DuplicateItem answers an active item, so the mark of the source has to be carried over.
    item->SetActiveMode(child->IsActive());
    copy->InsertItem(item);
    // Gives up the creator's reference: the count goes from 1 to 2 on insertion and back to 1, the
    // copy's own.
    item->RemoveReference();
  }
  if (internal_) copy->internal_ = internal_->Duplicate();
  return copy;
}

KyrOrxJournalItem* KyrOrxJournalList::Report(int type, const KyrListPtrKyrIOrxObject& firsts,
                                             const KyrListPtrKyrIOrxObject& lasts,
                                             KyrOrxJournalInfo* info) {
  auto* item = new KyrOrxJournalItem(type, firsts, lasts, info);
  InsertItem(item);
  item->RemoveReference();  // the journal's reference is the one left
  return item;
}

KyrOrxJournalItem* KyrOrxJournalList::ReportCreation(const KyrListPtrKyrIOrxObject& parents,
                                                     KyrIOrxObject* created,
                                                     KyrOrxJournalInfo* info) {
  KyrListPtrKyrIOrxObject lasts;
  if (created) lasts.Append(created);
  return Report(Creation, parents, lasts, info);
}

KyrOrxJournalItem* KyrOrxJournalList::ReportDeletion(const KyrListPtrKyrIOrxObject& deleted,
                                                     KyrOrxJournalInfo* info) {
  return Report(Deletion, deleted, KyrListPtrKyrIOrxObject(), info);
}

// The object stands on both sides, so a search in either direction meets it as its own successor
// and answers it there.
KyrOrxJournalItem* KyrOrxJournalList::ReportKeeping(KyrIOrxObject* kept) {
  KyrListPtrKyrIOrxObject objects;
  if (kept) objects.Append(kept);
  return Report(Keep, objects, objects, nullptr);
}

KyrOrxJournalItem* KyrOrxJournalList::ReportUnspecModify(const KyrListPtrKyrIOrxObject& oldObjects,
                                                         const KyrListPtrKyrIOrxObject& newObjects,
                                                         KyrOrxJournalInfo* info) {
  return Report(Modification, oldObjects, newObjects, info);
}

void KyrOrxJournalList::CollectItems(std::vector<KyrOrxJournalItem*>& items,
                                     bool withInactive) const {
  for (KyrOrxJournal* child : children_) {
    // An inactive nested journal is skipped with its whole subtree, even the active items in it,
    // which matches the marks Tass would give them.
    if (!withInactive && !child->IsActive()) continue;
    if (const KyrOrxJournalList* nested = child->CastToReportList())
      nested->CollectItems(items, withInactive);
    else
      items.push_back(child->CastToReportItem());
  }
}

namespace {
// State of one search, shared by the whole recursion of Walk. `visited` starts with the object
// searched for, and an object is followed only when it is not yet in it, so the recursion ends
// even when items form a cycle.
struct FindState {
  const std::vector<KyrOrxJournalItem*>* items;
  bool backward;
  bool oneStep;
  std::unordered_set<const KyrIOrxObject*> visited;
  KyrListPtrKyrIOrxObject* out;
  std::vector<KyrOrxJournalInfo*>* infos;

  bool Traces(const KyrOrxJournalItem* item, const KyrIOrxObject* object) const {
    return backward ? item->HasLast(object) : item->HasFirst(object);
  }
  bool IsTraced(const KyrIOrxObject* object) const {
    return std::any_of(items->begin(), items->end(),
                       [&](const KyrOrxJournalItem* item) { return Traces(item, object); });
  }
  void Add(KyrIOrxObject* object, KyrOrxJournalInfo* info) {
    // An object already in `out`, even from before the call, adds neither an answer nor an
    // information, which keeps `infos` in step with the answers appended. The information kept is
    // that of the first item to give the answer.
    if (out->Locate(object)) return;
    out->Append(object);
    if (infos) infos->push_back(info);
  }
  // Follows `object` through every item that traces it; an answer that some other item traces
  // in turn is followed instead of answered, unless the search is one step.
  void Walk(const KyrIOrxObject* object) {
    for (const KyrOrxJournalItem* item : *items) {
      if (!Traces(item, object)) continue;
      const KyrListPtrKyrIOrxObject& next = backward ? item->GetFirstObjs() : item->GetLastObjs();
      for (int i = 1; i <= next.Size(); ++i) {
        KyrIOrxObject* y = next[i];
        // With items A to B and B to C, a forward search from A follows B, because the second item
        // has it as a first object, and answers C. In one step it answers B. An item from A to A
        // answers A, since an object is not followed into itself.
        const bool further = !oneStep && y != object && !visited.count(y) && IsTraced(y);
        if (further) {
          visited.insert(y);
          Walk(y);
        } else {
          Add(y, item->GetAssociatedInfo());
        }
      }
    }
  }
};
}  // namespace

void KyrOrxJournalList::Find(const KyrIOrxObject* object, bool backward, int request,
                             KyrListPtrKyrIOrxObject& out,
                             std::vector<KyrOrxJournalInfo*>* infos) const {
  if (!object) return;
  std::vector<KyrOrxJournalItem*> items;
  CollectItems(items, (request & 4) != 0);
  FindState state{&items, backward, (request & 1) != 0, {object}, &out, infos};
  state.Walk(object);
}

void KyrOrxJournalList::FindFirsts(const KyrIOrxObject* object, KyrListPtrKyrIOrxObject& out,
                                   int request, std::vector<KyrOrxJournalInfo*>* infos) const {
  Find(object, true, request, out, infos);
}

void KyrOrxJournalList::FindLasts(const KyrIOrxObject* object, KyrListPtrKyrIOrxObject& out,
                                  int request, std::vector<KyrOrxJournalInfo*>* infos) const {
  Find(object, false, request, out, infos);
}

int KyrOrxJournalList::SearchReportsAbout(const KyrIOrxObject* object,
                                          std::vector<KyrOrxJournalItem*>* items) const {
  if (!object) return 0;
  std::vector<KyrOrxJournalItem*> all;
  CollectItems(all);
  int count = 0;
  for (KyrOrxJournalItem* item : all) {
    // An item that names the object on both sides, such as a keep, counts once.
    if (!item->HasFirst(object) && !item->HasLast(object)) continue;
    ++count;
    if (items) items->push_back(item);
  }
  return count;
}

bool KyrOrxJournalList::IsDeleted(const KyrIOrxObject* object) const {
  std::vector<KyrOrxJournalItem*> all;
  CollectItems(all);
  return std::any_of(all.begin(), all.end(), [&](const KyrOrxJournalItem* item) {
    return item->GetType() == Deletion && item->HasFirst(object);
  });
}

void KyrOrxJournalList::SetInternalJournal(KyrOrxJournalList* journal) {
  // Without this test, setting the current internal journal again would delete it and keep the
  // dangling pointer.
  if (journal == internal_) return;
  delete internal_;
  internal_ = journal;
}

void KyrOrxJournalList::CopyInternalJournals(const KyrOrxJournalList& from) {
  // The second test also covers copying from the journal itself, which would otherwise double its
  // items.
  if (!from.internal_ || from.internal_ == internal_) return;
  if (!internal_) internal_ = new KyrOrxJournalList(configuration_);
  KyrOrxJournalList* copy = from.internal_->Duplicate();
  // Flattening a copy leaves the tree of `from` untouched and ensures that only items are
  // appended.
  copy->Tass();
  for (KyrOrxJournal* child : copy->children_) {
    child->parent_ = internal_;
    internal_->children_.push_back(child);
  }
  // The items now belong to `internal_` with their references, so the emptied copy can be deleted
  // without releasing them.
  copy->children_.clear();
  delete copy;
}

KyrOrxJournalItem* KyrOrxJournalList::ReportInternal(int type, const KyrListPtrKyrIOrxObject& firsts,
                                                     const KyrListPtrKyrIOrxObject& lasts,
                                                     KyrOrxJournalInfo* info) {
  if (!internal_) internal_ = new KyrOrxJournalList(configuration_);
  return internal_->Report(type, firsts, lasts, info);
}

void KyrOrxJournalList::DumpInternal(KyrOrxOutput& out) const {
  if (!internal_) {
    out << "No internal journal\n";
    return;
  }
  internal_->Dump(out);
}

void KyrOrxJournalList::Dump(KyrOrxOutput& out) const { DumpAt(out, 0); }

void KyrOrxJournalList::DumpAt(KyrOrxOutput& out, int depth) const {
  const auto indent = [&](int d) {
    for (int i = 0; i < d; ++i) out << "  ";
  };
  indent(depth);
  out << "Journal kind " << kind_ << (IsActive() ? "" : " (inactive)") << ", "
      << static_cast<int>(children_.size()) << " elements\n";
  for (KyrOrxJournal* child : children_) {
    if (const KyrOrxJournalList* nested = child->CastToReportList()) {
      // A nested journal indents its own heading, so only items are indented by this loop.
      nested->DumpAt(out, depth + 1);
      continue;
    }
    indent(depth + 1);
    child->Dump(out);
  }
}
