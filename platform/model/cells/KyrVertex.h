#pragma once

#include "KyrCell.h"

class KyrBody;
class KyrCrvParam;
class KyrEdge;
class KyrEdgeCurve;
class KyrFace;
class KyrGeometry;
class KyrPCurve;
class KyrPoint;
class KyrPointOnEdgeCurve;
class KyrTopData;
class KyrVertexIterator;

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
  /// The point on the edge curve of `edge` at the end where the vertex stands: `side` 1 the
  /// start, -1 the end, 2 whichever end it is.
  virtual KyrPointOnEdgeCurve* GetGeometryOnEdge(KyrEdge* edge, short& side) = 0;
  /// The edge curve of `edge` and the parameter on it of the vertex's point at `side`.
  virtual void GetParamOnEdgeCurve(KyrEdge* edge, KyrEdgeCurve*& curve, KyrCrvParam& param,
                                   short& side) = 0;
  /// Sets the point on the edge curve of `edge` at the vertex's end `side` (1 start, -1 end).
  virtual void SetGeometryOnEdge(KyrEdge* edge, short& side, KyrPointOnEdgeCurve* point) = 0;
  /// The p-curve of the use of `edge` on `face` and the parameter on it of the vertex's point
  /// there; the p-curve stays null when there is none.
  virtual void GetGeometryOnEdgeAndFace(KyrEdge* edge, KyrFace* face, KyrPCurve*& pcurve,
                                        KyrCrvParam& param) = 0;
  /// GetGeometryOnEdge on `cell`, which must be an edge; `orientation` is not set.
  virtual KyrGeometry* GetGeometryOnCell(KyrCell* cell, short side,
                                         short* orientation = nullptr) = 0;
  /// SetGeometryOnEdge on `cell`, which must be an edge, with a point on its edge curve.
  virtual void SetGeometryOnCell(KyrCell* cell, short side, KyrGeometry* geometry) = 0;
  /// A radial iterator around the vertex in `body`, with the levels of `data`'s configuration;
  /// owned by the caller.
  virtual KyrVertexIterator* CreateRadialIterator(KyrBody* body, const KyrTopData& data) = 0;
  /// Drops from the vertex's macro point `point`, or (null) every point nothing uses any more;
  /// `remove` 1 also takes them out of their container.
  virtual void UnlinkUselessGeometry(KyrPoint* point, unsigned char remove) = 0;
  /// The continuity of the junction of `edge1` and `edge2` at the vertex within `tolerance`
  /// (radians), the angle between their tangents, the chaining and whether the answer came
  /// from a stored record; the stored records count.
  virtual void EvalSharpness(KyrEdge* edge1, KyrEdge* edge2, short& continuity, double* angle,
                             int* chaining, unsigned char* isStatic, double tolerance) = 0;
  /// Stores the continuity of (`edge1`, `edge2`) at the vertex for `angle`.
  virtual void SetSharpness(KyrEdge* edge1, KyrEdge* edge2, short continuity, double angle) = 0;
};
