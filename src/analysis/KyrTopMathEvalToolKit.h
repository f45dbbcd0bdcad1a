/*
 * Evaluates points, tangents, normals, axis systems and planes on vertices, edges and faces
 * through the KyrPGMTopMathEvalToolKit interface. A toolkit is built on a tolerance, directly or
 * through a factory, and then queried. A query names a cell and usually a place on it: a bounding
 * cell, a side, an extremity, a parameter, a ratio or a geometric point. Results come back through
 * the reference arguments while the long returned carries the status, so a caller tests it before
 * using them. As evaluations leave the tolerance and the configuration unchanged, they need no
 * order among themselves.
 */
#pragma once

#include "KyrPGMTopMathEvalToolKit.h"

// Declarations are enough here because the header uses both classes through references and
// pointers alone. A source file that reads values from the tolerance has to include its full
// definition.
class KyrGeoFactory;
class KyrTolerance;

/// The evaluation toolkit of cells in space (see KyrPGMTopMathEvalToolKit for the conventions).
/// It works on exact topology; this platform holds no polyhedral geometry, so every evaluation
/// of a polyhedral cell that needs one fails (0x80004005). Polyhedral vertices still give their
/// point.
///
/// It holds the tolerance of the geometry factory (not owned) and the software configuration
/// (referenced); no evaluation changes it.
class KyrTopMathEvalToolKit : public KyrPGMTopMathEvalToolKit {
 public:
  /// On the tolerance of `factory` (a reference cannot be null in this language: a caller
  /// without factory uses the tolerance constructor with KyrGetDefaultTolerance()) and
  /// `configuration` (referenced).
  KyrTopMathEvalToolKit(const KyrGeoFactory& factory, KyrSoftwareConfiguration* configuration);
  /// On `tolerance` and `configuration` (referenced).
  KyrTopMathEvalToolKit(const KyrTolerance& tolerance, KyrSoftwareConfiguration* configuration);
  // The base destructor is virtual, as the override requires, so deleting a toolkit through a
  // KyrPGMTopMathEvalToolKit pointer runs this destructor too.
  ~KyrTopMathEvalToolKit() override;

  /// References `configuration` (when not null), releases the former one and keeps it.
  void SetSoftwareConfiguration(KyrSoftwareConfiguration* configuration);
  // Hands out the stored pointer without adding a reference. A caller that keeps it beyond the
  // next SetSoftwareConfiguration, or beyond the life of the toolkit, needs a reference of its
  // own.
  KyrSoftwareConfiguration* GetSoftwareConfiguration() const { return configuration_; }
  // The tolerance belongs to neither the toolkit nor the caller of this getter, so the pointer
  // must not be deleted.
  const KyrTolerance* GetTolerance() const { return tolerance_; }

  // The evaluations from here on are not const although they leave the toolkit's state alone,
  // because an override must match the constness of the base method. Code that holds a const
  // toolkit can therefore call the two getters but no evaluation.
  long GetPointFromVertex(KyrVertex* vertex, KyrMathPoint& point) override;
  // The number of points is read from the list; the value returned is the status, not a count.
  long GetPointsFromVertex(KyrVertex* vertex, KyrListValKyrMathPoint& points) override;
  // The place is given as a short side here and as an int extremity in the next method. The two
  // convert into each other silently, so the compiler does not catch a value of one convention
  // passed to the method of the other.
  long GetPointFromEdgeVtxSide(KyrEdge* edge, short side, KyrMathPoint& point) override;
  long GetPointFromEdgeExtremity(KyrEdge* edge, int extremity, KyrMathPoint& point) override;
  // Both results have the same type, so swapped arguments still compile and exchange the two ends
  // of the edge.
  long GetPointsFromEdgeExtremities(KyrEdge* edge, KyrMathPoint& start, KyrMathPoint& end) override;
  long GetStartPointOnEdge(KyrEdge* edge, KyrMathPoint& point) override;
  long GetEndPointOnEdge(KyrEdge* edge, KyrMathPoint& point) override;
  long GetPointOnEdgeFromVertex(KyrEdge* edge, KyrVertex* vertex, KyrMathPoint& point) override;
  // The type of the last input selects the overload: a KyrCrvParam is a position in the curve's
  // own parameters, a double is a ratio. A call with a bare 0.5 takes the ratio overload, so a
  // curve parameter of 0.5 has to be passed as a KyrCrvParam.
  long EvalPointOnEdge(KyrEdge* edge, const KyrCrvParam& param, KyrMathPoint& point) override;
  // Both overloads are declared because a declaration in a derived class hides the base methods of
  // the same name. With one of them removed, calls to it through this class would no longer find
  // it, though calls through the base still would.
  long EvalPointOnEdge(KyrEdge* edge, double ratio, KyrMathPoint& point) override;
  long EstimateCenterPointOnEdge(KyrEdge* edge, KyrMathPoint& point) override;
  long EvalPointOnFaceFromEdgeVtxSide(KyrFace* face, KyrEdge* edge, short side,
                                      KyrMathPoint& point) override;
  long EvalPointOnFaceFromEdgeExtremity(KyrFace* face, KyrEdge* edge, int extremity,
                                        KyrMathPoint& point) override;
  // A loop may pass the same vertex more than once, for instance at the seam of a closed surface,
  // so the vertex alone need not single out one passage. The two edges come with it to narrow the
  // place.
  long EvalPointOnFaceFromLoopVertex(KyrFace* face, KyrVertex* vertex, KyrEdge* edge1,
                                     KyrEdge* edge2, KyrMathPoint& point) override;
  long EvalPointOnFaceFromEdge(KyrFace* face, KyrEdge* edge, const KyrCrvParam& param,
                               KyrMathPoint& point) override;
  long EvalPointOnFaceFromEdge(KyrFace* face, KyrEdge* edge, double ratio,
                               KyrMathPoint& point) override;
  long EvalPointOnFace(KyrFace* face, const KyrSurParam& param, KyrMathPoint& point) override;
  // The result is a point of the support, not a promise about the bounded face. On a flat ring,
  // for example, the centre of the support can fall in the hole.
  long EstimateCenterPointOnFaceSupport(KyrFace* face, KyrMathPoint& point) override;
  // No default is given for side in this declaration, and defaults are looked up in the static
  // type of the object, so a call made through this class has to pass the argument.
  long GetTangentOnEdgeFromVertex(KyrEdge* edge, KyrVertex* vertex, KyrMathDirection& tangent,
                                  short* side) override;
  long GetTangentFromEdgeVtxSide(KyrEdge* edge, short side, KyrMathDirection& tangent) override;
  long GetTangentFromEdgeExtremity(KyrEdge* edge, int extremity,
                                   KyrMathDirection& tangent) override;
  long GetTangentsFromEdgeExtremities(KyrEdge* edge, KyrMathDirection& start,
                                      KyrMathDirection& end) override;
  long GetStartTangentOnEdge(KyrEdge* edge, KyrMathDirection& tangent) override;
  long GetEndTangentOnEdge(KyrEdge* edge, KyrMathDirection& tangent) override;
  long EvalTangentOnEdge(KyrEdge* edge, const KyrCrvParam& param,
                         KyrMathDirection& tangent) override;
  long EvalTangentOnEdge(KyrEdge* edge, double ratio, KyrMathDirection& tangent) override;
  long GetPointAndTangentOnEdgeFromVertex(KyrEdge* edge, KyrVertex* vertex, KyrMathPoint& point,
                                          KyrMathDirection& tangent, short* side) override;
  long GetPointAndTangentFromEdgeVtxSide(KyrEdge* edge, short side, KyrMathPoint& point,
                                         KyrMathDirection& tangent) override;
  long GetPointAndTangentFromEdgeExtremity(KyrEdge* edge, int extremity, KyrMathPoint& point,
                                           KyrMathDirection& tangent) override;
  long GetStartPointAndTangentOnEdge(KyrEdge* edge, KyrMathPoint& point,
                                     KyrMathDirection& tangent) override;
  long GetEndPointAndTangentOnEdge(KyrEdge* edge, KyrMathPoint& point,
                                   KyrMathDirection& tangent) override;
  long EvalPointAndTangentOnEdge(KyrEdge* edge, const KyrCrvParam& param, KyrMathPoint& point,
                                 KyrMathDirection& tangent) override;
  long EvalPointAndTangentOnEdge(KyrEdge* edge, double ratio, KyrMathPoint& point,
                                 KyrMathDirection& tangent) override;
  long EstimateCenterPointAndTangentOnEdge(KyrEdge* edge, KyrMathPoint& point,
                                           KyrMathDirection& tangent) override;
  long EvalNormalOnFaceFromEdgeExtremity(KyrFace* face, KyrEdge* edge, int extremity,
                                         KyrMathDirection& normal) override;
  long EvalNormalOnFaceFromEdgeVtxSide(KyrFace* face, KyrEdge* edge, short side,
                                       KyrMathDirection& normal) override;
  long EvalNormalOnFaceFromEdgeVertex(KyrFace* face, KyrEdge* edge, KyrVertex* vertex,
                                      KyrMathDirection& normal) override;
  long EvalNormalOnFaceFromLoopVertex(KyrFace* face, KyrVertex* vertex, KyrEdge* edge1,
                                      KyrEdge* edge2, KyrMathDirection& normal) override;
  long EvalNormalOnFaceFromEdge(KyrFace* face, KyrEdge* edge, const KyrCrvParam& param,
                                KyrMathDirection& normal) override;
  long EvalNormalOnFaceFromEdge(KyrFace* face, KyrEdge* edge, double ratio,
                                KyrMathDirection& normal) override;
  long EvalNormalOnFace(KyrFace* face, const KyrSurParam& param, KyrMathDirection& normal) override;
  long EvalPointAndNormalOnFaceFromEdgeExtremity(KyrFace* face, KyrEdge* edge, int extremity,
                                                 KyrMathPoint& point,
                                                 KyrMathDirection& normal) override;
  long EvalPointAndNormalOnFaceFromEdgeVtxSide(KyrFace* face, KyrEdge* edge, short side,
                                               KyrMathPoint& point,
                                               KyrMathDirection& normal) override;
  long EvalPointAndNormalOnFaceFromEdgeVertex(KyrFace* face, KyrEdge* edge, KyrVertex* vertex,
                                              KyrMathPoint& point,
                                              KyrMathDirection& normal) override;
  long EvalPointAndNormalOnFaceFromLoopVertex(KyrFace* face, KyrVertex* vertex, KyrEdge* edge1,
                                              KyrEdge* edge2, KyrMathPoint& point,
                                              KyrMathDirection& normal) override;
  long EvalPointAndNormalOnFaceFromEdge(KyrFace* face, KyrEdge* edge, const KyrCrvParam& param,
                                        KyrMathPoint& point, KyrMathDirection& normal) override;
  long EvalPointAndNormalOnFaceFromEdge(KyrFace* face, KyrEdge* edge, double ratio,
                                        KyrMathPoint& point, KyrMathDirection& normal) override;
  long EvalPointAndNormalOnFace(KyrFace* face, const KyrSurParam& param, KyrMathPoint& point,
                                KyrMathDirection& normal) override;
  long EstimateCenterPointAndNormalOnFaceSupport(KyrFace* face, KyrMathPoint& point,
                                                 KyrMathDirection& normal) override;
  // Tangent and normal share one type and are told apart by position alone: point, then tangent,
  // then normal. Swapping the last two compiles and exchanges the vectors.
  long EvalOnFaceFromEdgeExtremity(KyrFace* face, KyrEdge* edge, int extremity, KyrMathPoint& point,
                                   KyrMathDirection& tangent, KyrMathDirection& normal) override;
  long EvalOnFaceFromEdgeVtxSide(KyrFace* face, KyrEdge* edge, short side, KyrMathPoint& point,
                                 KyrMathDirection& tangent, KyrMathDirection& normal) override;
  long EvalOnFaceFromEdgeVertex(KyrFace* face, KyrEdge* edge, KyrVertex* vertex,
                                KyrMathPoint& point, KyrMathDirection& tangent,
                                KyrMathDirection& normal) override;
  long EvalOnFaceFromEdge(KyrFace* face, KyrEdge* edge, const KyrCrvParam& param,
                          KyrMathPoint& point, KyrMathDirection& tangent,
                          KyrMathDirection& normal) override;
  long EvalOnFaceFromEdge(KyrFace* face, KyrEdge* edge, double ratio, KyrMathPoint& point,
                          KyrMathDirection& tangent, KyrMathDirection& normal) override;
  long Eval3DAxisSystemOnFaceSupport(KyrFace* face, const KyrSurParam& param,
                                     KyrMathAxis& axis) override;
  long EstimateCenter3DAxisSystemOnFaceSupport(KyrFace* face, KyrMathAxis& axis) override;
  // The place is a KyrPoint, a geometric object passed by pointer, whereas coordinates are
  // returned as a KyrMathPoint value; one does not stand in for the other.
  long EvalTangentOnEdgeFromGeoPoint(KyrEdge* edge, KyrPoint* geoPoint,
                                     KyrMathDirection& tangent) override;
  long EvalPointAndTangentOnEdgeFromGeoPoint(KyrEdge* edge, KyrPoint* geoPoint, KyrMathPoint& point,
                                             KyrMathDirection& tangent) override;
  // The cell has the general type KyrCell, so the signature does not check what kind of cell
  // accompanies the face.
  long EvalNormalOnFaceFromGeoPoint(KyrFace* face, KyrCell* cell, KyrPoint* geoPoint,
                                    KyrMathDirection& normal) override;
  long EvalPointAndNormalOnFaceFromGeoPoint(KyrFace* face, KyrCell* cell, KyrPoint* geoPoint,
                                            KyrMathPoint& point, KyrMathDirection& normal) override;
  // The plane normal to an edge is perpendicular to its tangent: for an edge running along X
  // through the origin it is x = 0.
  long EvalNormalPlaneFromEdgeExtremity(KyrEdge* edge, int extremity, KyrMathPlane& plane) override;
  long EvalNormalPlaneFromEdgeVtxSide(KyrEdge* edge, short side, KyrMathPlane& plane) override;
  long EvalNormalPlaneOnEdgeFromVertex(KyrEdge* edge, KyrVertex* vertex, KyrMathPlane& plane,
                                       short* side) override;
  long EvalNormalPlaneOnEdge(KyrEdge* edge, const KyrCrvParam& param, KyrMathPlane& plane) override;
  long EvalNormalPlaneOnEdge(KyrEdge* edge, double ratio, KyrMathPlane& plane) override;
  // For a face the plane is the tangent one, so its normal is that of the face: a flat face in z =
  // 0 gives z = 0 itself.
  long EvalTangentPlaneOnFaceFromEdgeVertex(KyrFace* face, KyrEdge* edge, KyrVertex* vertex,
                                            KyrMathPlane& plane) override;
  long EvalTangentPlaneOnFace(KyrFace* face, const KyrSurParam& param,
                              KyrMathPlane& plane) override;
  long EstimateCenterTangentPlaneOnFaceSupport(KyrFace* face, KyrMathPlane& plane) override;
  long EvalPointOnFaceFromEdgeVertex(KyrFace* face, KyrEdge* edge, KyrVertex* vertex,
                                     KyrMathPoint& point) override;

 private:
  // Not owned, so the tolerance, or the factory that holds it, has to outlive the toolkit. The
  // constructor's const reference would also accept a temporary, which is gone at the end of the
  // statement and must not be used here.
  const KyrTolerance* tolerance_;
  // Holds a reference while not null. Replacement references the new object before releasing the
  // old one, which matters when both are the same: a count of 1 goes to 2 and back to 1, whereas
  // releasing first would reach 0 and end the object still in use.
  KyrSoftwareConfiguration* configuration_;
};

/// A new toolkit on the tolerance of `factory` and `configuration`; null for a null factory.
KyrTopMathEvalToolKit* KyrCreateTopMathEvalToolKit(KyrGeoFactory* factory,
                                                   KyrSoftwareConfiguration* configuration);
