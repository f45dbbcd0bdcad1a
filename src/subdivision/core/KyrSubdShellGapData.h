#pragma once

#include "KyrSubdGapData.h"

class KyrSubdArrayEdgeGapDataP;
class KyrSubdArrayVertexGapDataP;

/// The gap record of a shell or of an edge domain: its overall gap, with the gap records of
/// the edges and vertices measured on the way (owned, with their elements) and the two partial
/// values the model's gap computation answers.
class KyrSubdShellGapData : public KyrSubdGapData {
 public:
  /// A record of `shell`.
  explicit KyrSubdShellGapData(KyrVqShell* shell);
  /// A record of `domain`.
  explicit KyrSubdShellGapData(KyrVqEdgeDomain* domain);
  /// Clear.
  ~KyrSubdShellGapData() override;

  /// Empties the record, then measures the shell or the edge domain (exactly one of them must
  /// be set: neither raises 0x20001, both 0x2000d) into fresh edge and vertex arrays; keeps and
  /// answers the gap.
  double ComputeGap(int mode) override;
  /// Deletes every edge and vertex gap record and their arrays (a null record raises 0x2000d)
  /// and puts both partial values back to 0.
  void Clear();

  /// The edge gap records, null until computed.
  KyrSubdArrayEdgeGapDataP* GetEdgeGapData() const { return edgeGapData_; }
  /// The vertex gap records, null until computed.
  KyrSubdArrayVertexGapDataP* GetVertexGapData() const { return vertexGapData_; }
  /// The first partial value of the computation.
  double GetFirstValue() const { return firstValue_; }
  /// The second partial value of the computation.
  double GetSecondValue() const { return secondValue_; }

 private:
  KyrSubdArrayEdgeGapDataP* edgeGapData_ = nullptr;
  double firstValue_ = 0.0;
  KyrSubdArrayVertexGapDataP* vertexGapData_ = nullptr;
  double secondValue_ = 0.0;
};
