#pragma once

#include "KyrHGeometry.h"

class KyrMathPoint;
class KyrMetaClass;

/// The live-body interface of H-vertices: the points of H-geometry, placed on an H-edge or where
/// several ribbons meet, with an optional position.
class KyrHVertex : public KyrHGeometry {
 public:
  /// The interface's meta object (over KyrHGeometry).
  static const KyrMetaClass* MetaObject();

  /// 0 and the position into `point`; 0x80004005 and `point` untouched when none is defined.
  virtual long GetPosition(KyrMathPoint& point) = 0;
  /// Whether `other` is an H-vertex of the same kind defined by the same objects.
  virtual bool HasSameDefinition(KyrHGeometry* other) = 0;
  /// Whether `other` stands for this H-vertex: for a ratio or distance H-vertex, another ratio
  /// or distance H-vertex on the same H-edge from the same reference; for an intersection
  /// H-vertex, one with as many lists, each sharing a cell manifold with a distinct list of this.
  virtual bool IsEquivalent(KyrHVertex* other) = 0;
  /// Gives the vertex the position `point` (a copy).
  virtual void SetPosition(const KyrMathPoint& point) = 0;
};
