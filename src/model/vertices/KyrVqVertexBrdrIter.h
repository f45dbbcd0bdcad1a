#pragma once

#include "KyrBoundaryIterator.h"

class KyrVertex;

/// The boundary iterator of a vertex: a vertex has no boundary, so Next always answers null with
/// side 2, no domain and new-domain flag 0.
class KyrVqVertexBrdrIter : public KyrBoundaryIterator {
 public:
  KyrVqVertexBrdrIter() = default;
  KyrBoundaryIterator* Clone() const override;
  KyrCell* GetCell() const override;
  /// Takes a public vertex. Throws the model error 0x20002 for a topology of another dimension;
  /// a null or foreign topology is a null report.
  void SetCell(KyrTopology* cell) override;
  /// Nothing to do.
  void Reset() override {}
  KyrCell* Next(short* side, KyrDomain** domain, int* newDomain) override;

 private:
  KyrVertex* vertex_ = nullptr;
};
