#pragma once

#include "KyrListTypes.h"
#include "KyrOrxJournal.h"

class KyrIOrxObject;
class KyrOrxJournalInfo;

/// One report of a journal: its type, its first objects (the input objects, parents) and its last
/// objects (the output objects), and an optional information object.
///
/// The item holds a reference on each of its objects and on its information. Items are
/// reference counted in their flag word (above the active bit): a journal that holds an item
/// holds one reference; an item dies when its last reference goes (RemoveReference).
///
/// Roles by type: a creation's first objects are its construction objects and its last object
/// the constructed one; a modification, subdivision or absorption has old (first) and new (last)
/// objects; a deletion has deleted (first) objects; a keep has one kept object, first and last.
class KyrOrxJournalItem : public KyrOrxJournal {
 public:
  /// An item of `type` from `firsts` to `lasts` (null entries are left out), with `info` (may be
  /// null; a reference is taken). The item has one reference, the caller's.
  KyrOrxJournalItem(int type, const KyrListPtrKyrIOrxObject& firsts,
                    const KyrListPtrKyrIOrxObject& lasts, KyrOrxJournalInfo* info = nullptr);
  ~KyrOrxJournalItem() override;

  int GetType() const override { return type_; }
  KyrOrxJournalItem* CastToReportItem() override { return this; }
  void Dump(KyrOrxOutput& out) const override;

  /// Retypes the item.
  void ChangeType(int type) { type_ = type; }

  // Objects.
  const KyrListPtrKyrIOrxObject& GetFirstObjs() const { return firsts_; }
  const KyrListPtrKyrIOrxObject& GetLastObjs() const { return lasts_; }
  /// Appends the first (last) objects to `out`.
  void GetFirstObjs(KyrListPtrKyrIOrxObject& out) const { out.Append(firsts_); }
  void GetLastObjs(KyrListPtrKyrIOrxObject& out) const { out.Append(lasts_); }
  /// Role accessors (see the class comment): each appends to `out`, or answers the one object
  /// (null when the item has none).
  void GetConstructionObjects(KyrListPtrKyrIOrxObject& out) const { out.Append(firsts_); }
  KyrIOrxObject* GetConstructedObject() const;
  void GetOldObjects(KyrListPtrKyrIOrxObject& out) const { out.Append(firsts_); }
  void GetNewObjects(KyrListPtrKyrIOrxObject& out) const { out.Append(lasts_); }
  void GetDeletedObjects(KyrListPtrKyrIOrxObject& out) const { out.Append(firsts_); }
  KyrIOrxObject* GetKeptObject() const;
  /// Whether `object` is among the first (`first` true) or last objects.
  bool HasFirst(const KyrIOrxObject* object) const { return firsts_.Locate(object) != 0; }
  bool HasLast(const KyrIOrxObject* object) const { return lasts_.Locate(object) != 0; }
  /// Drops every object of the item (their references are released).
  void ForgetObjects();
  /// Replaces the first (last) objects by `objects` (references taken on the new ones first).
  void SetFirstObjs(const KyrListPtrKyrIOrxObject& objects);
  void SetLastObjs(const KyrListPtrKyrIOrxObject& objects);

  // Information.
  /// The information of the item, null when none.
  KyrOrxJournalInfo* GetAssociatedInfo() const { return info_; }
  /// Replaces the information (a reference is taken on `info`, the former one released).
  void SetAssociatedInfo(KyrOrxJournalInfo* info);

  // Stamps.
  /// Whether the item is stamped as kept for generic naming (the readers of operators leave it).
  bool IsKeptForGN() const { return keptForGN_; }
  void SetKeptForGN(bool on) { keptForGN_ = on; }

  /// A new active item of the same type, objects and information (the information shared, with a
  /// reference of its own); one reference, the caller's.
  KyrOrxJournalItem* DuplicateItem() const;

  // References of the item (kept in the flag word above the active bit).
  void AddReference() { flags_ += 2u; }
  /// Drops one reference; the item is deleted when none is left. Answers the references left.
  unsigned RemoveReference();
  unsigned GetReferenceCount() const { return flags_ >> 1; }

 private:
  static void Hold(KyrListPtrKyrIOrxObject& into, const KyrListPtrKyrIOrxObject& from);
  static void Let(KyrListPtrKyrIOrxObject& list);
  int type_;
  bool keptForGN_ = false;
  KyrListPtrKyrIOrxObject firsts_;
  KyrListPtrKyrIOrxObject lasts_;
  KyrOrxJournalInfo* info_ = nullptr;
};
