#pragma once

#include <unordered_map>
#include <vector>

#include "KyrBaseUnknown.h"

class CellHashTableAssocList;
class KyrEdgeCurve;
class KyrSubdArrayArrayVqEdgePP;
class KyrVqBody;
class KyrVqEdge;
class KyrVqWire;

/// The orientation codes of one Vq edge along each splitting wire of the split of a shell by
/// wires: one code per wire (0 none, 1 same, -1 opposite, 2 both), with the edge's curve and
/// geometry orientation, so that records of other edges can be turned onto this one.
class EdgeOrientationRecord {
 public:
  EdgeOrientationRecord(int nbWires, KyrEdgeCurve* curve, short orientation);

  int GetCount() const { return static_cast<int>(codes_.size()); }
  /// The code for wire `wire` (from 0); outside the range the engine internal error 0x2000d.
  int GetCode(int wire) const;
  /// Sets code `wire` to `value`: a 0 becomes the value, an equal code stays, a different one
  /// becomes 2. A wire outside 0..n-1 is the engine internal error.
  void SetCode(int wire, int value);
  /// Sets, for each code o of `other` that is not 0, the value (2 when o or `factor` is 2,
  /// else o times `factor`) by the setting rule.
  void Merge(const EdgeOrientationRecord& other, int factor);
  /// The orientation of this record relative to `edge`: 1 when the edge's curve is this
  /// record's curve or runs as it, else -1; times the edge's and this record's geometry
  /// orientations (1, -1; 2 counts as 0, so the answer is 0; another value is the engine
  /// internal error).
  int RelativeOrientationTo(KyrVqEdge* edge) const;

  KyrEdgeCurve* GetCurve() const { return curve_; }
  short GetOrientation() const { return orientation_; }

 private:
  std::vector<int> codes_;
  KyrEdgeCurve* curve_;
  short orientation_;
};

/// For each Vq edge lying on a splitting wire, its orientation along each of the n wires, filled
/// from the wires themselves, through wires attached end to end, from explicit codes and from
/// edges associated with new edges. Every missing record, object or vertex, an ambiguous wire
/// membership and a dead engine edge are the engine internal error 0x2000d.
class EdgeOrientationTable : public KyrBaseUnknown {
 public:
  /// An empty table for `nbWires` wires, sized for about `sizeHint` edges.
  EdgeOrientationTable(int nbWires, int sizeHint);
  /// Deletes every record.
  ~EdgeOrientationTable() override;
  EdgeOrientationTable(const EdgeOrientationTable&) = delete;
  EdgeOrientationTable& operator=(const EdgeOrientationTable&) = delete;

  /// A new table for the wire domains of `body`, one wire per edge array of `arrays`: each
  /// bounding edge of each wire sets, for the one array holding its Vq edge, its orientation
  /// against that edge. Null `arrays` is the internal error; a null body answers null.
  static EdgeOrientationTable* Build(KyrVqBody* body, KyrSubdArrayArrayVqEdgePP* arrays);

  /// The code of `edge` for `wire` (from 0); an edge without record is the internal error.
  int GetCode(KyrVqEdge* edge, int wire) const;
  /// The record of `edge`, made with n zero codes, the edge's curve and geometry orientation
  /// when missing. A null edge is the internal error.
  EdgeOrientationRecord* GetOrCreateRecord(KyrVqEdge* edge);
  /// Sets the code of `edge` for `wire` by the setting rule (record made when missing).
  void SetCode(KyrVqEdge* edge, int wire, int code);
  /// Merges the record of `from` (which must exist) with `factor` into that of `edge`.
  void MergeFromEdge(KyrVqEdge* edge, KyrVqEdge* from, int factor);
  /// Gives every edge of `wire` the codes of `edge` (already recorded), turned by the side at
  /// which the wire is attached (1 when it ends where the edge starts or starts where it ends,
  /// -1 when it shares the edge's start as its start or the end as its end; otherwise the
  /// internal error) and by each bounding edge's own orientation.
  void PropagateThroughWire(KyrVqWire* wire, KyrVqEdge* edge);
  /// Gives every edge of the two families that has no record a record made from the records of
  /// its associated edges in `list` (at least one, each recorded), each turned by its
  /// orientation relative to the edge.
  void CompleteFromAssociations(KyrSubdArrayArrayVqEdgePP* first, KyrSubdArrayArrayVqEdgePP* second,
                                CellHashTableAssocList& list);

  /// The record of `edge`, null when it has none.
  EdgeOrientationRecord* FindRecord(KyrVqEdge* edge) const;
  int GetNbWires() const { return nbWires_; }
  int GetNbRecords() const { return static_cast<int>(records_.size()); }
  /// Calls `visit` with every record, in no particular order.
  template <class Visit>
  void ForEachRecord(Visit visit) const {
    for (const auto& entry : records_) visit(*entry.second);
  }

 private:
  std::unordered_map<KyrVqEdge*, EdgeOrientationRecord*> records_;
  int nbWires_;
};
