#pragma once

#include "KyrCell.h"

class KyrPoint;

/// Public interface of a vertex.
class KyrVertex : public KyrCell {
 public:
  /// Meta object of the interface (parent: KyrCell).
  static const KyrMetaClass* MetaObject();

  /// Sets the vertex's point, a macro point or null. A frozen vertex raises the freeze error
  /// "VertexSetPoint"; a point that is not a macro point the freeze error
  /// "VertexSetMacroPoint".
  virtual void SetPoint(KyrPoint* point) = 0;
  /// The vertex's point, null when it has none.
  virtual KyrPoint* GetPoint() = 0;
};
