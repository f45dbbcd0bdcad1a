#pragma once

#include <vector>

class KyrSubdEdge;

/// One gap that a sewing crossed: the engine edge sewn and the width of the gap.
struct KyrSubdSewingGap {
  KyrSubdEdge* _Edge = nullptr;
  double _Gap = 0.0;
};

/// The gap records of one sewing, in the order the sewing made them. The array owns no record:
/// the sew-skin operator that holds it deletes them.
class KyrSubdSewingGaps {
 public:
  KyrSubdSewingGaps() { records_.reserve(8); }
  int GetCount() const { return static_cast<int>(records_.size()); }
  /// The record at `index` (from 0).
  KyrSubdSewingGap* Get(int index) const { return records_[index]; }
  /// Appends `record` (may be null).
  void Add(KyrSubdSewingGap* record) { records_.push_back(record); }
  /// Forgets every record (deletes none).
  void RemoveAll() { records_.clear(); }

 private:
  std::vector<KyrSubdSewingGap*> records_;
};
