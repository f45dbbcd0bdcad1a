#pragma once

#include <vector>

class KyrCurve;
class KyrEdge;

/// The orientation record of one edge in the orientation table of a shell split by wires: one
/// vote per result shell (0 none yet, 1, -1, or 2 for conflicting votes), the reference curve
/// the votes refer to and the record's orientation (1, -1, or 2 undetermined).
class KyrVqEdgeOrientationVotes {
 public:
  /// `slots` votes at 0, on `reference` (not referenced) with `orientation`.
  KyrVqEdgeOrientationVotes(int slots, KyrCurve* reference, short orientation);
  ~KyrVqEdgeOrientationVotes();

  /// Votes `value` in `slot` (0..slots-1, else the engine's internal error): an empty slot
  /// takes it, a slot holding another value becomes 2.
  void Vote(int slot, int value);
  /// The vote of `slot` (0 outside the slots).
  int GetVote(int slot) const;
  /// Votes into each slot the other record's nonzero vote times `sign` (2 when either is 2).
  void Merge(const KyrVqEdgeOrientationVotes& other, short sign);
  /// The orientation of `edge` against the record: its orientation on its curve, times that of
  /// the reference curve in the edge's curve, times the record's orientation (2 counts as 0).
  /// A missing edge, curve or reference, or an orientation outside 1, -1 and 2, is the engine's
  /// internal error.
  int GetOrientation(KyrEdge* edge) const;

  int GetNumberOfSlots() const { return static_cast<int>(votes_.size()); }
  KyrCurve* GetReference() const { return reference_; }

 private:
  std::vector<int> votes_;
  KyrCurve* reference_;
  short orientation_;
};
