#pragma once

#include "KyrGUID.h"
#include "KyrListTypes.h"
#include "live/KyrHVertex.h"

class KyrHEdge;
class KyrMetaClass;

/// The interface identifier of KyrRatioHVertex, declared and exported by this library.
extern const KyrIID IID_KyrRatioHVertex;

/// The live-body interface of a ratio H-vertex: a point placed on an H-edge at the ratio of the
/// H-edge's length, counted in a user orientation from the H-edge's start or from a reference
/// H-vertex. The library makes it known to the object model under its identifier when it is loaded.
class KyrRatioHVertex : public KyrHVertex {
 public:
  /// The interface's meta object, made on first use with its identifier, its name and the meta
  /// object of its parent interface KyrHVertex.
  static const KyrMetaClass* MetaObject();
  /// The interface identifier.
  static const KyrIID& ClassId() { return IID_KyrRatioHVertex; }
  /// "KyrRatioHVertex".
  static const char* ClassName() { return "KyrRatioHVertex"; }

  /// The ratio of the H-edge's length at which the vertex stands along its H-edge.
  virtual double GetRatio() = 0;
  /// The direction in which the value is counted along the H-edge.
  virtual short GetUserOrientation() = 0;
  /// The H-edge the vertex lies on, or null.
  virtual KyrHEdge* GetHEdge() = 0;
  /// The H-vertex the value is counted from, or null (the H-edge's start).
  virtual KyrHVertex* GetReferenceHVertex() = 0;
  /// Replaces the definition: the H-edge, the value, the user orientation and the reference
  /// (may be null): 0, or 0x80004005 when a platform error was caught.
  virtual long SetParameters(KyrHEdge* hedge, double value, short userOrientation,
                             KyrHVertex* reference) = 0;
  /// Stores the value: 0, or 0x80004005 when a platform error was caught.
  virtual long SetRatio(double value) = 0;
};
