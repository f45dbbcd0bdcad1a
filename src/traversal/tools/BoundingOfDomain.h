#pragma once

#include <unordered_map>

#include "KyrListTypes.h"

class KyrCell;
class KyrDomain;

/// The free borders of a domain, or of a list of cells of one dimension: the cells of the
/// dimension below that bound exactly one of them (the boundary edges of an open shell, the end
/// vertices of an open wire). Construct it on a domain, call Run, then read GetNumberOfCells and
/// GetCells.
///
/// Each bounding cell met carries a counter while Run works. The model cells have no raw keyed
/// attribute store here, so the counters live in a table of the object, under the unique key
/// drawn at construction; every one is gone when Run returns.
class BoundingOfDomain {
 public:
  /// A search over `domain` (not owned; may be null when only the list form is used).
  explicit BoundingOfDomain(KyrDomain* domain);
  /// Forgets the domain and the cells found.
  virtual ~BoundingOfDomain();

  BoundingOfDomain(const BoundingOfDomain&) = delete;
  BoundingOfDomain& operator=(const BoundingOfDomain&) = delete;

  /// The free borders of the domain: a bounding cell met an odd number of times is one. A null
  /// domain is a null report and nothing is done.
  void Run();
  /// The free borders of the cells of `cells` that have the dimension of its first entry: a
  /// bounding cell met exactly once is one. Nothing for an empty list or a null first entry.
  void Run(KyrListPtrKyrCell& cells);
  /// The number of free borders counted by the last Run (new counters less shared cells).
  int GetNumberOfCells() const { return numberOfFreeBorders_; }
  /// Appends the free borders found to `cells`.
  void GetCells(KyrListPtrKyrCell& cells) const;

 private:
  /// Appends the bounding cells of dimension - 1 of `cell` (of `dimension`) that still carry a
  /// counter of 1, removing every counter met.
  void BoundingOfCell(short dimension, KyrCell* cell);
  /// Appends `cell` (of `dimension`) when its counter is 1, and removes the counter.
  void CheckForFreeBorder(KyrCell* cell, short dimension);
  /// Counts the bounding cells of dimension - 1 of `cell` (of `dimension`): a cell without counter
  /// gets one (a new counter), each meeting adds 1, reaching 2 counts as shared and, with
  /// `removeAtTwo`, removes the counter.
  void CountBoundingOfCell(short dimension, KyrCell* cell, int& newCounters, int& sharedCells,
                           unsigned char removeAtTwo);

  KyrDomain* domain_ = nullptr;
  int numberOfFreeBorders_ = 0;
  KyrListPtrKyrCell cells_;
  unsigned int key_ = 0;
  // The counters of the cells under key_.
  std::unordered_map<KyrCell*, int> counters_;
};
