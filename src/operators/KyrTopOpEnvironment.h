#pragma once

class KyrCell;
class KyrSubdArrayOccurenceP;

/// A hash set of pairs of cells with which an operator remembers the pairs it has already
/// treated. A pair is found in either order. The table grows as pairs are added. The solution
/// cache that the class also offers is inert: its queries answer "none" and its setters do
/// nothing.
class KyrTopOpEnvironment {
 public:
  /// An empty set of `size` buckets (a negative size counts as 0; the first insertion then
  /// makes 50).
  explicit KyrTopOpEnvironment(int size);
  /// Deletes every entry and leaves all sizes at 0.
  ~KyrTopOpEnvironment();
  KyrTopOpEnvironment(const KyrTopOpEnvironment&) = delete;
  KyrTopOpEnvironment& operator=(const KyrTopOpEnvironment&) = delete;

  /// Adds the pair (`first`, `second`).
  void Append(KyrCell* first, KyrCell* second);
  /// Whether the pair (`first`, `second`), in either order, was added.
  bool IsInserted(KyrCell* first, KyrCell* second) const;

  /// The number of buckets.
  int GetTableSize() const { return tableSize_; }
  /// The number of pairs added.
  int GetEntryCount() const { return entryCount_; }
  /// The deleted-solutions-authorised value (0 at construction).
  int DeletedSolutionsAuthorised() const { return deletedSolutionsAuthorised_; }

  /// Inert solution cache: false.
  bool HasSolutions() const { return false; }
  /// Inert solution cache: false.
  bool OperationComputed() const { return false; }
  /// Inert solution cache: -1.
  int SearchInitialisation() const { return -1; }
  /// Inert solution cache: -1.
  int SearchSolutions() const { return -1; }
  /// Inert solution cache: nothing.
  void AddInitialisation() {}
  /// Inert solution cache: nothing.
  void AddSolutions() {}
  /// Inert solution cache: nothing.
  void SetInitialisation() {}
  /// Inert solution cache: nothing.
  void SetSolutions() {}
  /// Inert solution cache: nothing.
  void SetDeletedSolution() {}
  /// Inert solution cache: nothing.
  void StoreSolutions() {}
  /// Inert solution cache: nothing.
  void RemoveInitialisation() {}
  /// Inert solution cache: nothing.
  void RemoveSolutions() {}
  /// Inert solution cache: nothing.
  void FromOccurenceToSortCell() {}

 private:
  struct Entry {
    int count = 0;
    KyrCell** cells = nullptr;
    int flag = 0;
    Entry* next = nullptr;
    KyrSubdArrayOccurenceP* solutions = nullptr;
  };

  /// Inserts the tuple of `count` cells with a copy of `solutions` (when given) and `flag`,
  /// growing the table first when it is full enough.
  void AppendTabCell(int count, KyrCell** cells, KyrSubdArrayOccurenceP* solutions, int flag);
  /// The bucket index of the tuple of `count` cells for the current table size.
  int ComputeKey(int count, KyrCell* const* cells) const;
  /// A new array (owned by the caller) of the `count` cells sorted by ascending tag, the given
  /// order kept on equal tags; more than two cells raise the engine's internal error.
  KyrCell** SortTabCell(int count, KyrCell* const* cells) const;
  /// Moves every entry into a table of `newSize` buckets.
  void Grow(int newSize);

  int tableSize_ = 0;
  int entryCount_ = 0;
  Entry** buckets_ = nullptr;
  int secondCount_ = 0;
  void* secondBuffer_ = nullptr;
  void* thirdBuffer_ = nullptr;
  int deletedSolutionsAuthorised_ = 0;
};
