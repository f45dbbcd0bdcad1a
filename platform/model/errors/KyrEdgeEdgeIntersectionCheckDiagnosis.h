#pragma once

#include "KyrIntersectionCheckDiagnosis.h"

class KyrEdge;

/// An intersection diagnosis between two edges of wires or loops (type 3).
class KyrEdgeEdgeIntersectionCheckDiagnosis : public KyrIntersectionCheckDiagnosis {
 public:
  KyrEdgeEdgeIntersectionCheckDiagnosis();
  ~KyrEdgeEdgeIntersectionCheckDiagnosis() override;

  /// Writes an output only for an edge that exists; callers preset both to null.
  virtual void GetIntersectedEdges(KyrEdge*& first, KyrEdge*& second) const = 0;
};
