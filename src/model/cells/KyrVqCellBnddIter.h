#pragma once

#include <vector>

#include "KyrVqBnddIter.h"

class KyrVqBody;
class KyrVqTopology;

/// What the bounded-cells iterators of a vertex, an edge and a face share: the cell and body
/// they are set on, the entries collected when they are set (a bounded cell, the domain through
/// which it holds the cell, and the cell's side there) and the position of the walk. `Derived`
/// is the iterator class, `Cell` the model class of the cell it walks from; the derived class
/// collects the entries and says how Next gives them.
///
/// Errors: Set on a public cell of another dimension throws the model error 0x20002.
template <class Derived, class Cell>
class KyrVqCellBnddIter : public KyrVqBnddIter {
 public:
  /// Takes a public cell and body. Throws 0x20002 for a cell of another kind than `Cell`; a null
  /// cell, or a cell or body of no model, is a null report (the body is then null) and leaves no
  /// entry.
  void Set(KyrCell* cell, KyrBody* body) override;
  void Reset() override { index_ = 0; }
  KyrBoundedCellsIterator* Clone() const override {
    return new Derived(static_cast<const Derived&>(*this));
  }
  KyrBody* GetBody() const override;
  KyrCell* GetCell() const override;

 protected:
  struct Entry {
    KyrVqTopology* cell;
    KyrVqTopology* domain;
    short side;
  };

  KyrVqCellBnddIter() = default;

  /// Sets the iterator on `cell` and `body` with no entry; a null one is a null report. Then
  /// makes the body's inverse cache current (in the name of `caller`) and answers whether the
  /// cell has upward links in the body, that is, whether there are entries to collect.
  bool Start(Cell* cell, KyrVqBody* body, const char* caller);
  /// The entry at the position of the walk, the position moving past it; null past the end.
  const Entry* TakeEntry();

  KyrVqBody* body_ = nullptr;
  Cell* cell_ = nullptr;
  int index_ = 0;
  std::vector<Entry> entries_;
};
