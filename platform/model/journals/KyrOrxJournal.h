#pragma once

class KyrOrxJournalItem;
class KyrOrxJournalList;
class KyrOrxOutput;

/// An element of a journal of an operation: an item (one report: which output objects come from
/// which input objects) or a nested journal list. Elements are active when made; an element made
/// inactive (SetActiveMode(0)) stays in its journal, and every reader of the journal skips it.
class KyrOrxJournal {
 public:
  /// Element types. Items: 21 Creation, 23 Modification, 24 Subdivision, 25 Absorption,
  /// 26 Deletion, 27 Keep; a nested journal list is 10.
  enum Type {
    List = 10,
    Creation = 21,
    Modification = 23,
    Subdivision = 24,
    Absorption = 25,
    Deletion = 26,
    Keep = 27,
  };

  virtual ~KyrOrxJournal();
  KyrOrxJournal(const KyrOrxJournal&) = delete;
  KyrOrxJournal& operator=(const KyrOrxJournal&) = delete;

  /// The element's type (see Type).
  virtual int GetType() const = 0;
  /// The element as an item, null for a list.
  virtual KyrOrxJournalItem* CastToReportItem() { return nullptr; }
  /// The element as a journal list, null for an item.
  virtual KyrOrxJournalList* CastToReportList() { return nullptr; }
  /// Writes the element to a trace output (one line an item).
  virtual void Dump(KyrOrxOutput& out) const = 0;

  /// Makes the element active (`active` not 0) or inactive (0).
  void SetActiveMode(int active);
  /// Whether the element is active (the lowest bit of its flag word).
  bool IsActive() const { return (flags_ & 1u) != 0; }
  /// The journal list holding the element, null when none.
  KyrOrxJournalList* GetParent() const { return parent_; }

  /// The name of an element type ("Creation", "Modification", ...; "Unknown" otherwise).
  static const char* TypeName(int type);
  /// The element's debug identifier: the value of a process-wide counter when the element was
  /// made. Every element made (item or list, on any thread) takes the next value, so of two
  /// elements the one made later has the greater identifier.
  int GetDebugIdentifier() const { return debugIdentifier_; }

 protected:
  /// Takes the next debug identifier.
  KyrOrxJournal();
  /// The flag word: bit 0 active; items count their references above it (bits 1 and up).
  unsigned flags_ = 1u;

 private:
  friend class KyrOrxJournalList;
  KyrOrxJournalList* parent_ = nullptr;
  int debugIdentifier_ = 0;
};
