#pragma once

#include "KyrHashTableWithIntAssoc.h"

class CellHashTableAssocList;
class KyrSubdArrayArrayVqEdgePP;
class KyrSubdArrayVqEdgeP;
class KyrSubdArrayVqWireP;
class KyrVqEdge;
class KyrVqWire;

/// The absolute positions (from 1) of the edges of the splitting wires of the split of a shell by
/// wires, so that result shells can be ranked by the edges they hold independently of memory
/// order: first the edges of the wires in their given order, then the edges of the wires attached
/// to the ends of recorded edges (walked away from the attachment), then edges derived from
/// associated edges. An edge that is absent, or whose integer is below 1, has no position.
///
/// Null inputs, an ambiguous attachment, an edge numbered twice and an attachment edge without a
/// valid position are the engine internal error 0x2000d.
class TableWithAbsolutePositions : public KyrHashTableWithIntAssoc {
 public:
  TableWithAbsolutePositions() = default;
  /// Deletes the three arrays, then the table.
  ~TableWithAbsolutePositions() override;

  /// A new table numbering the edges of `arrays` (one edge array per wire) in order; an edge met
  /// again keeps its first position but still uses up one.
  static TableWithAbsolutePositions* Build(KyrSubdArrayArrayVqEdgePP* arrays);
  /// Records `attached` as the wire attached to `wire` at the end of `wire` it shares with it.
  void SetAttachedWire(KyrVqWire* wire, KyrVqWire* attached);
  /// Numbers the edges of every attached wire, after the recorded edges.
  void NumberAttachedWires();
  /// Gives each edge of both families that has no position the smallest position among its
  /// associated edges in `list` (0 when none has one).
  void CompleteFromAssociations(KyrSubdArrayArrayVqEdgePP* first,
                                KyrSubdArrayArrayVqEdgePP* second, CellHashTableAssocList& list);

  /// The position of `edge`, 0 when it has none.
  int PositionOf(KyrVqEdge* edge) const;
  /// The edges met by Build, in order (null before Build).
  const KyrSubdArrayVqEdgeP* GetRecordedEdges() const { return recorded_; }
  const KyrSubdArrayVqWireP* GetStartAttachedWires() const { return startAttached_; }
  const KyrSubdArrayVqWireP* GetEndAttachedWires() const { return endAttached_; }

 private:
  /// Numbers the edges of `wire` from `edge` on, walking away from it.
  void NumberWireFrom(KyrVqWire* wire, KyrVqEdge* edge, int& position);

  KyrSubdArrayVqEdgeP* recorded_ = nullptr;
  KyrSubdArrayVqWireP* startAttached_ = nullptr;
  KyrSubdArrayVqWireP* endAttached_ = nullptr;
};
