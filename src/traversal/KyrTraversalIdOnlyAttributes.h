#pragma once

#include "KyrVqEdgeSharpnessAttr.h"
#include "KyrVqIdOnlyAttribute.h"

// The attribute classes of the traversal subsystem whose attributes are not written yet: each
// holds only its identifier (KyrVqIdOnlyAttribute). Their domains and parents are the rows of
// KyrTraversalIdOnlyAttributes.cpp.

class KyrOrxAttrTopData : public KyrVqIdOnlyAttribute<KyrOrxAttrTopData> {};
class KyrOrxImprintAttributeDummy : public KyrVqIdOnlyAttribute<KyrOrxImprintAttributeDummy> {};
class KyrBody;
class KyrCell;
class KyrOrxOutput;

/// The seam attribute of a hidden seam cell: the pairs of incident cells across which the cell
/// is hidden.
class KyrOrxSeamAttribute : public KyrVqIdOnlyAttribute<KyrOrxSeamAttribute> {
 public:
  /// A new empty attribute for `cell`; with `link`, put on the cell. Null for a null cell.
  static KyrOrxSeamAttribute* CreateKyrOrxSeamAttribute(KyrCell* cell, unsigned char link);
  /// Records the unordered pair; 1 when added, 0 when it was there.
  unsigned char SetHiddenSeamCell(KyrCell* first, KyrCell* second);
  /// The number of pairs.
  int Size();
  /// The cells of the pair at 0-based `index` (both outputs null on entry).
  void GetIncidentCells(int index, KyrCell*& first, KyrCell*& second);
  /// The pairs inside `body`.
  void Dump(KyrBody* body, KyrOrxOutput& out);
};
