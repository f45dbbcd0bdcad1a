#pragma once

#include "KyrListTypes.h"

class KyrBody;

/// A body with the cells of it that a caller wants followed (for instance through a rerun of an
/// operator). The body is not owned; the list of cells is a copy owned by this object.
class KyrOrxBodyAndCells {
 public:
  /// A pair without body and without cells.
  KyrOrxBodyAndCells() = default;
  /// The pair of `body` (may be null) and a copy of `cells`.
  KyrOrxBodyAndCells(KyrBody* body, const KyrListPtrKyrCell& cells) : body_(body), cells_(cells) {}

  /// The body (null when none).
  KyrBody* GetBody() const { return body_; }
  /// Sets the body (not owned).
  void SetBody(KyrBody* body) { body_ = body; }
  /// The cells to follow (may be empty).
  const KyrListPtrKyrCell& GetCells() const { return cells_; }
  /// The cells to follow, to fill.
  KyrListPtrKyrCell& GetCells() { return cells_; }

 private:
  KyrBody* body_ = nullptr;
  KyrListPtrKyrCell cells_;
};
