#pragma once

#include <cstddef>
#include <vector>

#include "KyrListTypes.h"
#include "KyrOrxJournal.h"

class KyrIOrxObject;
class KyrOrxJournalInfo;
class KyrOrxJournalItem;
class KyrSoftwareConfiguration;

/// A journal of an operation: a tree whose children are items (KyrOrxJournalItem) and nested
/// journals, walked in order with Next and Last. The journal owns its nested journals and holds
/// one reference on each of its items. It may carry an internal journal (the imprint journal of a
/// journal of cells), which it owns.
///
/// Searches (FindFirsts, FindLasts, SearchReportsAbout, IsDeleted) walk the whole tree in order
/// and skip inactive elements unless a request asks otherwise.
///
/// Requests of FindFirsts and FindLasts (bits; other bits are accepted and ignored):
///   1  one step: the objects of the items that name the object, without following them further;
///      without it the search follows each answer through the items that name it in turn, until
///      objects that no item traces further (a keep item, or an object that is its own first,
///      ends the chain)
///   4  inactive items count too
/// So 0 asks the first (last) objects at the end of every chain, 1 the direct parents (children),
/// 5 the direct ones including inactive items.
class KyrOrxJournalList : public KyrOrxJournal {
 public:
  /// Journal kinds.
  enum Kind { kNotDetermined = 0, kCells = 1, kDomains = 2, kCellManifolds = 3,
              kCellManifoldGroups = 4 };

  /// An empty journal on `configuration` (a reference is taken; may be null) with no parent.
  explicit KyrOrxJournalList(KyrSoftwareConfiguration* configuration = nullptr);
  ~KyrOrxJournalList() override;

  int GetType() const override { return List; }
  KyrOrxJournalList* CastToReportList() override { return this; }
  /// Writes "Journal kind <k>, <n> elements" and then each element, indented by depth.
  void Dump(KyrOrxOutput& out) const override;

  /// The software configuration, null when none.
  KyrSoftwareConfiguration* GetConfiguration() const { return configuration_; }
  /// Holds `configuration` (referenced) instead of the current one (released).
  void SetConfiguration(KyrSoftwareConfiguration* configuration);
  /// The journal's kind (Kind; 0 until set).
  int GetKind() const { return kind_; }
  void SetKind(int kind) { kind_ = kind; }

  // Walk.
  /// The child after `current`, or the first child when `current` is null; null after the last
  /// or when `current` is not a child of this journal.
  KyrOrxJournal* Next(const KyrOrxJournal* current = nullptr) const;
  /// The last child, null when none.
  KyrOrxJournal* Last() const;
  /// Number of children.
  int GetNumberOfChildren() const { return static_cast<int>(children_.size()); }

  // Shape.
  /// Flattens the tree: the items of the nested journals take their places in order, and the
  /// nested journals are deleted, so that every child is an item. Inactive items stay where they
  /// were; an inactive nested journal's items come up inactive.
  void Tass();
  /// Whether every child is an item (true for an empty journal).
  bool IsTassed() const;
  /// Appends `journal` as a child (the journal takes ownership; a journal that has a parent is
  /// refused with a null report).
  void InsertJournal(KyrOrxJournalList* journal);
  /// Appends `item` as a child (a reference is taken).
  void InsertItem(KyrOrxJournalItem* item);
  /// Takes `element` out of this journal's children: an item loses the journal's reference (and
  /// dies at zero), a nested journal is deleted. Answers false (nothing changes) when `element`
  /// is not a child.
  bool RemoveReport(KyrOrxJournal* element);
  /// Removes `element` and every child after it; all children for null. Answers the number of
  /// children removed (0 when `element` is not a child).
  int ClearFrom(KyrOrxJournal* element);
  /// A deep copy: the same tree with new items (DuplicateItem, the active marks kept) and the
  /// same configuration, kind and internal journal (copied too).
  KyrOrxJournalList* Duplicate() const;

  // Reports: each appends a new active item and answers it (the journal holds its reference).
  KyrOrxJournalItem* Report(int type, const KyrListPtrKyrIOrxObject& firsts,
                            const KyrListPtrKyrIOrxObject& lasts,
                            KyrOrxJournalInfo* info = nullptr);
  KyrOrxJournalItem* ReportCreation(const KyrListPtrKyrIOrxObject& parents,
                                    KyrIOrxObject* created, KyrOrxJournalInfo* info = nullptr);
  KyrOrxJournalItem* ReportDeletion(const KyrListPtrKyrIOrxObject& deleted,
                                    KyrOrxJournalInfo* info = nullptr);
  KyrOrxJournalItem* ReportKeeping(KyrIOrxObject* kept);
  /// A modification item (type 23) from `oldObjects` to `newObjects`.
  KyrOrxJournalItem* ReportUnspecModify(const KyrListPtrKyrIOrxObject& oldObjects,
                                        const KyrListPtrKyrIOrxObject& newObjects,
                                        KyrOrxJournalInfo* info = nullptr);

  // Searches.
  /// Appends to `out` the objects the journal traces `object` back to (see the requests in the
  /// class comment); each answer once, in the order found. With `infos`, one information per
  /// answer is appended too (the information of the item that gave it, null when none).
  void FindFirsts(const KyrIOrxObject* object, KyrListPtrKyrIOrxObject& out, int request = 0,
                  std::vector<KyrOrxJournalInfo*>* infos = nullptr) const;
  /// The same forward: the objects `object` becomes.
  void FindLasts(const KyrIOrxObject* object, KyrListPtrKyrIOrxObject& out, int request = 0,
                 std::vector<KyrOrxJournalInfo*>* infos = nullptr) const;
  /// The active items that name `object` among their first or last objects, in order (appended to
  /// `items` when given); answers their number.
  int SearchReportsAbout(const KyrIOrxObject* object,
                         std::vector<KyrOrxJournalItem*>* items = nullptr) const;
  /// Whether an active deletion item names `object`.
  bool IsDeleted(const KyrIOrxObject* object) const;
  /// Appends every item of the tree, in order (inactive ones too when `withInactive`).
  void CollectItems(std::vector<KyrOrxJournalItem*>& items, bool withInactive = false) const;

  // Internal journal.
  /// The internal journal, null when none.
  KyrOrxJournalList* GetInternalJournal() const { return internal_; }
  /// Replaces the internal journal (the former one is deleted; the journal takes ownership).
  void SetInternalJournal(KyrOrxJournalList* journal);
  /// Appends copies of the items of `from`'s internal journal to this one's (made when missing).
  void CopyInternalJournals(const KyrOrxJournalList& from);
  /// Reports into the internal journal (made on the journal's configuration when missing).
  KyrOrxJournalItem* ReportInternal(int type, const KyrListPtrKyrIOrxObject& firsts,
                                    const KyrListPtrKyrIOrxObject& lasts,
                                    KyrOrxJournalInfo* info = nullptr);
  /// Dumps the internal journal ("No internal journal" when none).
  void DumpInternal(KyrOrxOutput& out) const;

 private:
  void DumpAt(KyrOrxOutput& out, int depth) const;
  void Find(const KyrIOrxObject* object, bool backward, int request, KyrListPtrKyrIOrxObject& out,
            std::vector<KyrOrxJournalInfo*>* infos) const;
  void Release(KyrOrxJournal* element);
  KyrSoftwareConfiguration* configuration_ = nullptr;
  int kind_ = kNotDetermined;
  std::vector<KyrOrxJournal*> children_;
  mutable std::size_t cursor_ = 0;  // position of the child Next answered last
  KyrOrxJournalList* internal_ = nullptr;
};
