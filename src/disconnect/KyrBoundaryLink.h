#pragma once

class KyrWorkCell;

/// A link between a bounded cell (the higher rank) and a bounding cell (the lower rank), listed
/// in both cells. Orientation: for a skin cell bounding a disconnect cell, the side of the skin
/// cell on which the disconnect cell lies (1 left, 2 right); for a connector cell bounding a skin
/// cell, the orientation of the connection; 0 for a dangling link. Component index: for links to
/// a disconnect cell, -1 dangling, 0 outer domain, k inner domain k.
///
/// Errors: a null cell fails through DiscoAssert; "KyrBoundaryLink constructor, bad cell rank"
/// and "KyrBoundaryLink::Other, bad input" through BadError.
class KyrBoundaryLink {
 public:
  /// A link of `orientation` from `bounding` to `bounded`, whose ranks must differ by one;
  /// component index 0; added to the bounding cell, then to the bounded cell.
  KyrBoundaryLink(KyrWorkCell* bounding, KyrWorkCell* bounded, int orientation);
  /// A dangling link (orientation 0, component index -1), without rank test.
  KyrBoundaryLink(KyrWorkCell* bounding, KyrWorkCell* bounded);
  /// Removes the link from the bounding cell, then from the bounded cell.
  ~KyrBoundaryLink();
  KyrBoundaryLink(const KyrBoundaryLink&) = delete;
  KyrBoundaryLink& operator=(const KyrBoundaryLink&) = delete;

  KyrWorkCell* GetBoundedCell() const { return bounded_; }
  KyrWorkCell* GetBoundingCell() const { return bounding_; }
  int GetOrientation() const { return orientation_; }
  void SetOrientation(int orientation) { orientation_ = orientation; }
  int GetComponentIndex() const { return componentIndex_; }
  void SetComponentIndex(int index) { componentIndex_ = index; }
  /// The other end of the link from `cell`.
  KyrWorkCell* Other(const KyrWorkCell* cell) const;
  /// Moves the link to the bounded cell `cell`.
  void ReplaceBoundedCell(KyrWorkCell* cell);

 private:
  KyrWorkCell* bounded_ = nullptr;
  KyrWorkCell* bounding_ = nullptr;
  int orientation_ = 0;
  int componentIndex_ = 0;
};
