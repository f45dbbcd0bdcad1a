#pragma once

class KyrCell;
class KyrDomain;
class KyrTopology;

/// Iterator over the cells that bound a cell, domain by domain. Made by the cell, owned and
/// deleted by the caller.
class KyrBoundaryIterator {
 public:
  virtual ~KyrBoundaryIterator() = default;
  /// A new iterator in the same state, owned by the caller.
  virtual KyrBoundaryIterator* Clone() const = 0;
  /// The iterated cell (public), null when not set.
  virtual KyrCell* GetCell() const = 0;
  /// Sets the iterated cell and resets. Throws the model error 0x20002 for a cell of a dimension
  /// the iterator does not walk.
  virtual void SetCell(KyrTopology* cell) = 0;
  /// Starts the walk again.
  virtual void Reset() = 0;
  /// The next bounding cell, null at the end. `side` (may be null) receives its orientation in
  /// its domain (1, -1, 0 in a full domain, 2 at the end or without domain), `domain` (may be
  /// null) the public domain that holds it, `newDomain` (may be null) 1 on the first cell of
  /// each domain and 0 otherwise.
  virtual KyrCell* Next(short* side, KyrDomain** domain, int* newDomain) = 0;
};
