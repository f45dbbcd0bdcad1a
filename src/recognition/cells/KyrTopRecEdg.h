#pragma once

#include "KyrListPtrOf.h"
#include "KyrMathVector.h"
#include "KyrTopRecObj.h"
#include "KyrTopSharpness.h"

class KyrEdge;
class KyrEdgeCurve;
class KyrPCurve;

/// The recognition object of an edge (kind 2): its vertex objects, its face objects on the
/// container's shell (face 2 stays null on a free border, a third face makes it non-manifold),
/// and the answers the recognition asks again and again, each computed once: free border,
/// sharpness and convexity, the signed angle between its faces, whether that angle is constant,
/// its start tangent.
///
/// Angles are in radians: the angle between the two oriented face normals (0 to pi), negative
/// on a concave edge; 0 on a free border.
///
/// Errors: "TopOpIntInvalidInput" (51) for a third face outside the non-manifold mode, a face
/// index or a parameter out of range, a constant angle asked of an edge whose angle varies;
/// "TopOpIntBadTopology" (15) for a face that is not one of the edge's, a curve side other
/// than 1 or 2, an orientation or normal query that fails. GetFace of a missing face gives the
/// warning "TopOpInExtrusionRecognition_WNG_8741" to the container and null.
class KyrTopRecEdg : public KyrTopRecObj {
 public:
  /// The object of `edge` in `container`.
  KyrTopRecEdg(KyrEdge* edge, KyrTopRecContainer* container);
  ~KyrTopRecEdg() override;
  KYR_DECLARE_POOL();

  KyrTopRecEdg* GetAsRecEdg() override { return this; }
  /// The curve of the edge on `face` (face 1 or face 2), with its orientation and limits.
  virtual KyrPCurve* GetPCurveOnFace(KyrTopRecFac* face, short* orientation = nullptr,
                                     double* start = nullptr, double* end = nullptr);
  /// The curve of the edge on face 1 (`side` 1) or face 2 (`side` 2).
  virtual KyrPCurve* GetPCurve(int side, short* orientation = nullptr, double* start = nullptr,
                               double* end = nullptr);
  /// Prints the edge object when the dump level is not 0.
  virtual void Dump();

  // Topology.
  KyrTopRecVtx* GetStartVertex() const;
  KyrTopRecVtx* GetEndVertex() const;
  bool HasEndVertex() const { return end_ != nullptr; }
  bool HasStartVertex() const { return start_ != nullptr; }
  void SetStartVertex(KyrTopRecVtx* vertex);
  void SetEndVertex(KyrTopRecVtx* vertex);
  /// Sets both faces, unless face 1 is set and (face 2 is set or the edge is a free border).
  void SetFaces(KyrTopRecFac* face1, KyrTopRecFac* face2);
  /// Adds a face that the edge bounds: face 1, else face 2, else a third face (non-manifold).
  /// Face 1 given again is the second use of a seam: it becomes face 2 too.
  void AddFace(KyrTopRecFac* face);
  /// Makes the missing vertex objects.
  void Complete();
  bool IsComplete() const { return complete_; }
  int GetNbFaces() const;
  /// Face `i` (1, 2, or 3 on for the further faces of a non-manifold edge).
  KyrTopRecFac* GetFace(int i) const;
  /// The other face of `face` (null on a free border; the face itself across a seam).
  KyrTopRecFac* GetOtherFace(KyrTopRecFac* face) const;
  /// True when the edge bounds one face on both sides (faces 1 and 2 are that face).
  bool IsSeam() const;
  bool IsBoundedBy(KyrTopRecFac* face) const { return face && (face == face1_ || face == face2_); }
  /// The faces of `other` that this edge bounds too; false (pair cleared) unless both found.
  bool GetCommonFaces(KyrTopRecEdg* other, KyrTopRecFac* pair[2]) const;
  /// The curve of the edge and its orientation.
  KyrEdgeCurve* GetCurve(short* orientation = nullptr) const;
  KyrEdge* GetEdge() const { return edge_; }
  unsigned GetEdgeTag() const { return edgeTag_; }

  // Convexity.
  bool IsFreeBorder() const;
  bool IsSmooth() const;
  bool IsConvex() const;
  bool IsConcave() const;
  bool HasUnknownConvexity() const;

  // Angles (radians).
  /// The signed face angle at mid-parameter, kept.
  double GetAngle() const;
  /// The signed face angle at fraction `t` (0 to 1) of the edge.
  double GetAngleAt(double t) const;
  bool IsConstantAngle() const;
  double GetMinAngle() const;
  double GetMaxAngle() const;
  /// GetAngle of an edge whose angle is constant (otherwise RaiseInvalidInput).
  double GetConstantAngle() const;
  /// The unit tangent at the start vertex, in the edge's direction (complete edge only).
  void GetStartTangent(KyrMathVector& tangent) const;
  /// The unit direction from the start vertex to the end vertex (for straight edges: the
  /// direction of the line).
  bool GetLineDirection(KyrMathVector& direction) const;

  /// The one-line print "\n Edge[" tag "]" when the dump flag is set.
  void DumpTag() const;

 private:
  void UpdateComplete();
  const KyrTopSharpness& Sharpness() const;

  unsigned edgeTag_ = 0;
  KyrEdge* edge_ = nullptr;
  KyrTopRecVtx* start_ = nullptr;
  KyrTopRecVtx* end_ = nullptr;
  KyrTopRecFac* face1_ = nullptr;
  KyrTopRecFac* face2_ = nullptr;
  KyrListPtrOf<KyrTopRecFac> further_;
  KyrEdgeCurve* curve_ = nullptr;
  short curveOrientation_ = 1;
  bool complete_ = false;
  mutable int freeBorder_ = -1;
  mutable KyrTopSharpness* sharpness_ = nullptr;
  mutable double midAngle_ = -99.0;
  mutable double minAngle_ = 99.0;
  mutable double maxAngle_ = -99.0;
  mutable int constantAngle_ = -1;
  mutable KyrMathVector* startTangent_ = nullptr;
  mutable int dumpFlag_ = 0;
};
