#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "KyrSurLimits.h"
#include "KyrSurParam.h"

class KyrSubdContourMax;

/// The children of a region while contours are placed, found by where they lie: a contour
/// placed in the region is tested only against the children that may hold it (those whose box
/// on the plane, as the quick OUT answer reads it, may contain its first point, and those whose
/// position has to be worked out), and a contour that takes children in only against those whose
/// first point may lie in its box. Boxes and points sit in square cells; a box over many cells is
/// kept aside and always tested. What the index answers is a superset, in the children's order:
/// the caller decides each one as it would without the index.
///
/// The index belongs to one placing scope (KyrSubdPath::GetPlacingScopeNumber): the boxes it
/// keeps are those the scope's queries made.
class KyrSubdContourIndex {
 public:
  /// A child of the region.
  struct Entry {
    KyrSubdContourMax* child = nullptr;
    uint64_t order = 0;        // the child's rank in the children's order
    bool live = true;          // still a child
    bool withRegions = false;  // a contour a placed contour may descend into
    bool boxed = false;        // its quick OUT box is known (box, tolerance)
    bool pointed = false;      // its first point is known (point)
    bool reset = false;        // its bars were reset in the scope
    KyrSurLimits box;
    double tolerance = 0.0;
    KyrSurParam point;
  };

  explicit KyrSubdContourIndex(uint64_t scope) : scope_(scope) {}
  KyrSubdContourIndex(const KyrSubdContourIndex&) = delete;
  KyrSubdContourIndex& operator=(const KyrSubdContourIndex&) = delete;

  uint64_t GetScope() const { return scope_; }
  /// Appends `child` after the children already indexed.
  void Add(KyrSubdContourMax* child);
  /// `child` leaves the region.
  void Remove(KyrSubdContourMax* child);
  /// The entry of a live child, null when none.
  Entry* Find(KyrSubdContourMax* child);
  /// Reads again whether the quick OUT box of `entry`'s child is known (after a query it held).
  void Refresh(Entry* entry);
  /// The live children with regions a contour whose first point is `point` (null: unknown) may
  /// descend into, in order; `all` receives the number of live children with regions.
  void FindHolders(const KyrSurParam* point, std::vector<Entry*>& found, int& all);
  /// The live children after `order` whose first point may lie in `box` widened by `tolerance`
  /// (or is unknown), in order.
  void FindHeld(const KyrSurLimits& box, double tolerance, uint64_t order,
                std::vector<Entry*>& found);
  /// The live children after `order` whose bars were not reset in the scope and that are not in
  /// `found` (sorted in order): their bars are reset.
  void ResetOthers(uint64_t order, const std::vector<Entry*>& found);

 private:
  using Cells = std::unordered_map<uint64_t, std::vector<Entry*>>;
  bool CellOf(double u, double v, int64_t& i, int64_t& j) const;
  static uint64_t Key(int64_t i, int64_t j);
  /// Sets the side of the cells from the first box known (its larger side), and places the
  /// points waiting for it.
  void SetCell(const KyrSurLimits& box, double tolerance);
  void PlaceBox(Entry* entry);
  void PlacePoint(Entry* entry);

  uint64_t scope_;
  uint64_t next_ = 0;
  double cell_ = 0.0;  // the side of a cell, set by the first box known (SetCell)
  std::vector<std::unique_ptr<Entry>> entries_;
  std::unordered_map<const KyrSubdContourMax*, Entry*> of_;
  std::vector<Entry*> unboxed_;   // children with regions whose box is not known yet
  std::vector<Entry*> wide_;      // boxes over too many cells
  std::vector<Entry*> unplaced_;  // first points without cell (unknown or out of range)
  std::vector<Entry*> unreset_;   // children whose bars were not reset yet
  std::vector<Entry*> waiting_;   // known points waiting for the cell side
  Cells boxCells_;
  Cells pointCells_;
  int withRegions_ = 0;
};
