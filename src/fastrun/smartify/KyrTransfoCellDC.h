#pragma once

#include "KyrDrawerCollector.h"

class KyrCell;
class KyrMathTransformation;

/// A drawer collector whose handles are geometric transformations and whose drawers hold cells:
/// a client groups cells by the transformation that applies to them, asks whether a
/// transformation is known, and walks the transformations by position (in the order in which
/// they first became handles). Transformations and cells are not owned; the drawers are.
class KyrTransfoCellDC : public KyrDrawerCollector {
 public:
  /// An empty collector sized for about twice `size` transformations.
  explicit KyrTransfoCellDC(int size = 0);
  /// The same transformations in the same order, each with a drawer of its own holding the same
  /// cells: every drawer belongs to exactly one collector, so each is released once.
  KyrTransfoCellDC(const KyrTransfoCellDC& other);
  /// Makes this collector hold what `other` holds, as the copy does.
  KyrTransfoCellDC& operator=(const KyrTransfoCellDC& other);
  ~KyrTransfoCellDC() override;

  /// Adds `cell` to the drawer of `transformation` (made a handle when new). A null cell does
  /// nothing; a null transformation is a null report and links nothing.
  void Insert(KyrMathTransformation* transformation, KyrCell* cell);
  /// Makes `transformation` a handle when new, with no cell; `size` is not used.
  void CreateDrawer(KyrMathTransformation* transformation, int size);
  /// TRUE when `transformation` is one of the handles.
  unsigned char Contains(KyrMathTransformation* transformation) const;
  /// The transformation at 0-based `position`, null outside the positions in use.
  KyrMathTransformation* GetItem(int position) const;

 private:
  void CopyFrom(const KyrTransfoCellDC& other);
};
