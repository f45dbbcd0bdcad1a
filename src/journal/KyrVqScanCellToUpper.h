#pragma once

#include <cstdint>

#include "KyrVqScanner.h"

class CellHashTableAssocList;
class KyrVqTopology;

/// The downward scanner that fills a cell association table with upward links: at each
/// parent-child link met by the scan, a child cell of a kept dimension becomes a key of the table
/// and is associated with the nearest cell above it on the current path, when that cell's
/// dimension is kept too. The current path (root to current topology, at most
/// kMaxPathLength entries) is rebuilt link after link.
class KyrVqScanCellToUpper : public KyrVqScanner {
 public:
  /// A scanner filling `table` (not owned) for the kept dimensions (vertex, edge, face, volume).
  /// Raises the engine internal error when no dimension is kept.
  KyrVqScanCellToUpper(CellHashTableAssocList* table, bool keepVertex, bool keepEdge, bool keepFace,
                       bool keepVolume);
  ~KyrVqScanCellToUpper() override;
  KYR_DECLARE_POOL();

  /// "KyrVqScanCellToUpper".
  const char* IsA() const override;
  /// Records the link from `parent` to `child` in the path and, when `child` is a cell of a kept
  /// dimension, makes it a key associated with its nearest kept upper cell on the path (or with
  /// nothing). Answers 0 so that the scan goes on. Raises the engine internal error when the path
  /// would grow beyond kMaxPathLength entries or holds a null entry.
  int boundary(KyrVqTopology* parent, KyrVqTopology* child, KyrVqLinkType link) override;

  /// Empties the current path (depth -1).
  void ResetPath() { depth_ = -1; }
  /// The index of the current topology in the path, -1 when the path is empty.
  short GetPathDepth() const { return depth_; }
  /// The path entry at `index` (0 is the root), null outside 0..GetPathDepth().
  KyrVqTopology* GetPathEntry(int index) const;
  /// The lowest kept dimension (0 to 3).
  int32_t GetLowestDimension() const { return lowest_; }
  /// The highest kept dimension (0 to 3).
  int32_t GetHighestDimension() const { return highest_; }
  /// Whether the children of dimension `dimension` look for an upper cell: true from the lowest
  /// kept dimension up to, not including, the highest one.
  bool IsLinked(int dimension) const;

 private:
  CellHashTableAssocList* table_;
  bool keep_[5] = {};
  bool link_[5] = {};
  int32_t lowest_ = -1;
  int32_t highest_ = -1;
  KyrVqTopology* path_[kMaxPathLength] = {};
  short depth_ = -1;
};
