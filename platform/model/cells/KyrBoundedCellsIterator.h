#pragma once

class KyrBody;
class KyrCell;
class KyrDomain;

/// Iterator, for one body, over the cells that a cell bounds, each with the domain that holds
/// the cell and the cell's side there. Made by the cell already set, owned by the caller.
class KyrBoundedCellsIterator {
 public:
  virtual ~KyrBoundedCellsIterator() = default;
  /// Sets the iterated cell and the body and collects the entries again. Throws the model error
  /// 0x20002 for a cell of a dimension the iterator does not walk.
  virtual void Set(KyrCell* cell, KyrBody* body) = 0;
  /// Starts the walk again.
  virtual void Reset() = 0;
  /// The next bounded cell, null at the end. `side` (may be null) receives the side of the
  /// iterated cell in it, `domain` (may be null) the public domain of the bounded cell that
  /// holds the iterated cell (null when none).
  virtual KyrCell* Next(short* side, KyrDomain** domain) = 0;
  /// A new iterator in the same state, owned by the caller.
  virtual KyrBoundedCellsIterator* Clone() const = 0;
  /// The body of the iteration (public), null when not set.
  virtual KyrBody* GetBody() const = 0;
  /// The iterated cell (public), null when not set.
  virtual KyrCell* GetCell() const = 0;
  /// The name of the iterator's class.
  virtual const char* GetClassName() const = 0;
  /// The type code of the iterated cell (0x8010005 vertex ... 0x8013005 volume).
  virtual int GetTypeOfCell() const = 0;
  /// The dimension of the iterated cell.
  virtual short GetDimensionOfCell() const = 0;
};
