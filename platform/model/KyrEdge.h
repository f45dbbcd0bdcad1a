#pragma once

#include "KyrCell.h"

class KyrCrvParam;
class KyrEdgeCurve;
class KyrPointOnEdgeCurve;
class KyrTopData;
class KyrVertex;

/// Public interface of an edge.
class KyrEdge : public KyrCell {
 public:
  /// Meta object of the interface (parent: KyrCell).
  static const KyrMetaClass* MetaObject();

  /// Puts the edge on `curve` (may be null) with `orientation` (1, -1 or 2). An orientation
  /// outside these raises the model error 0x2000b; a frozen edge the freeze error
  /// "EdgeSetCurve".
  virtual void SetCurve(KyrEdgeCurve* curve, short orientation) = 0;
  /// The edge curve, null when unset; `orientation`, when given, receives the edge's
  /// orientation against it.
  virtual KyrEdgeCurve* GetCurve(short* orientation = nullptr) = 0;
  /// The start and end vertices (each output may be null; null for an unset vertex).
  virtual void GetVertices(KyrVertex** start, KyrVertex** end) = 0;
  /// The points of the edge curve that carry the start and end vertices.
  virtual void GetVerticesPointsOnEdgeCurve(KyrPointOnEdgeCurve** start,
                                            KyrPointOnEdgeCurve** end) = 0;
  /// The parameters of those points on the edge curve. Without a curve the model error 0x20013.
  virtual void GetVerticesParamsOnEdgeCurve(KyrCrvParam* start, KyrCrvParam* end) = 0;
  /// Stores the junction status (0 undefined, 1 junction, 2 not a junction) when `data`'s
  /// configuration and the saved-part stream version allow it; a frozen edge raises the freeze
  /// error "SetJunctionStatus".
  virtual void SetJunctionStatus(const KyrTopData* data, int status) = 0;
  /// The junction status as stored (0 to 3).
  virtual short GetJunctionStatus() = 0;
};
