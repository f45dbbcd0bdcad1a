#pragma once

#include "KyrBoundaryIterator.h"

class KyrVqEdge;

/// Boundary iterator of an edge: its start vertex (side 1), then its end vertex (side -1), each
/// with the new-domain flag 1, then null (side 2, flag 0). A closed edge yields its vertex twice;
/// a missing vertex ends the walk. The domain is always null.
///
/// Errors: the model error 0x20002 when set on a topology that is not an edge, 0x20012 for Next
/// before the iterator is set.
class KyrVqEdgeBrdrIter : public KyrBoundaryIterator {
 public:
  /// An iterator on `edge` (may be null: set it before use).
  explicit KyrVqEdgeBrdrIter(KyrVqEdge* edge = nullptr) : edge_(edge) {}

  KyrBoundaryIterator* Clone() const override;
  KyrCell* GetCell() const override;
  /// Sets the iterated edge from its public interface (0x20002 for anything else) and resets.
  void SetCell(KyrTopology* cell) override;
  void Reset() override { state_ = -1; }
  KyrCell* Next(short* side, KyrDomain** domain, int* newDomain) override;

 private:
  KyrVqEdge* edge_;
  int state_ = -1;  ///< -1 before the start vertex, 2 before the end vertex, 3 at the end
};
