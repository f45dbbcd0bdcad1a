#pragma once

class KyrAdaptiveHashTable;
class KyrIOrxObject;
class KyrOrxHashTable;
class KyrOrxHashTableWithAssoc;
class KyrOrxJournalItem;
class KyrOrxJournalList;

/// A walk of a journal of cells that sorts the faces, edges and vertices its items name into one
/// table per item type (creation, modification, subdivision, absorption, deletion, keep).
/// Which objects are read follows the type: 0 the children (last objects), 1 the parents (first
/// objects), 2 both. A scanner that carries an association table also reads the children of every
/// item with its information and associates each child cell with the information's number plus
/// one. Objects that left their factory are skipped unless SetKeepTilde (1).
/// Made by CreateTopJournalScanner; the caller deletes it.
class KyrTopJournalScanner {
 public:
  /// The objects read of each item.
  enum Type { Children = 0, Parents = 1, ParentsAndChildren = 2 };

  virtual ~KyrTopJournalScanner() = default;
  KyrTopJournalScanner(const KyrTopJournalScanner&) = default;
  KyrTopJournalScanner& operator=(const KyrTopJournalScanner&) = default;

  /// Walks `journal` (nothing for null) and its nested journals, filling the tables. A journal
  /// that is not flattened is walked through a flattened copy when the copy-untassed flag is set
  /// (the copy is deleted at the end, on errors too). Errors raised during the walk propagate.
  void GetAllGeometriesInJournal(KyrOrxJournalList* journal);
  /// 1 also collects the objects that no longer belong to a container.
  void SetKeepTilde(unsigned char flag) { keepTilde_ = flag; }

 protected:
  KyrTopJournalScanner(Type type, unsigned char faces, unsigned char edges, unsigned char vertices,
                       unsigned char copyUntassed);

  /// Inserts `object` into the current table (nothing without one).
  virtual void Insert(KyrIOrxObject* object) = 0;
  /// Associates `object` with `number` + 1, when the scanner carries an association table.
  virtual void InsertWithNumber(KyrIOrxObject* object, int number) = 0;
  /// Selects the current table for an item of `type`; false when there is none for it.
  virtual bool SelectTable(int type) = 0;

  unsigned char withNumbers_ = 0;

 private:
  void ScanItem(KyrOrxJournalItem& item);
  bool Collects(KyrIOrxObject* object) const;

  Type type_;
  unsigned char faces_;
  unsigned char edges_;
  unsigned char vertices_;
  unsigned char copyUntassed_;
  unsigned char keepTilde_ = 0;
};

/// A scanner on six adaptive tables (creation, modification, subdivision, absorption, deletion,
/// keep; each may be null); it reads no numbers. The caller deletes it.
KyrTopJournalScanner* CreateTopJournalScanner(KyrTopJournalScanner::Type type, unsigned char faces,
                                              unsigned char edges, unsigned char vertices,
                                              unsigned char copyUntassed,
                                              KyrAdaptiveHashTable* tables[6]);
/// A scanner on six platform tables (each may be null) and an association table of numbers (may
/// be null: then no numbers are read). The caller deletes it.
KyrTopJournalScanner* CreateTopJournalScanner(KyrTopJournalScanner::Type type, unsigned char faces,
                                              unsigned char edges, unsigned char vertices,
                                              unsigned char copyUntassed,
                                              KyrOrxHashTable* tables[6],
                                              KyrOrxHashTableWithAssoc* numbers);
