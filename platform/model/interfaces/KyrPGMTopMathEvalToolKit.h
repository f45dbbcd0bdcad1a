/*
 * Declares the abstract evaluator that turns a position on an edge, face or vertex into a point,
 * direction, plane or axis system in space. The calls form families by what they give back, and
 * within a family the variants differ in how the position is named: parameter, ratio, extremity,
 * side, vertex, pair of loop edges or geometric point. The interface holds no data and declares no
 * set-up call; results come back through the last arguments, and the returned status says whether
 * they may be read. Cells and math types are forward declared, so a caller includes their headers
 * before creating the output objects.
 */
#pragma once

#include "KyrListTypes.h"

class KyrCell;
class KyrCrvParam;
class KyrEdge;
class KyrFace;
class KyrMathAxis;
class KyrMathDirection;
class KyrMathPlane;
class KyrMathPoint;
class KyrPoint;
class KyrSoftwareConfiguration;
class KyrSurParam;
class KyrVertex;

/// Local evaluations of the cells of a body in space: points, unit tangents, unit normals,
/// normal and tangent planes and axis systems of edges and faces, at a curve or surface
/// parameter, at a ratio along an edge (0 start, 1 end), at an extremity (0 start, 1 end), at a
/// vertex side (1 start, -1 end), at a vertex of an edge or between two edges of a loop, or at a
/// geometric point on the cell.
///
/// Every operation answers 0 on success and 0x80004005 on failure (bad extremity or side, a
/// vertex that does not bound the edge, missing or mismatching geometry, refused evaluation);
/// none raises, and the outputs are undefined after a failure. Returned directions are unit
/// vectors; a null one comes back as (1, 0, 0).
class KyrPGMTopMathEvalToolKit {
 public:
  KyrPGMTopMathEvalToolKit() = default;
  // Copying through a base reference would lose the concrete part of a toolkit. Deleting it here
  // also deletes the implicit copy operations of the implementations, so toolkits are passed by
  // pointer or reference.
  KyrPGMTopMathEvalToolKit(const KyrPGMTopMathEvalToolKit&) = delete;
  KyrPGMTopMathEvalToolKit& operator=(const KyrPGMTopMathEvalToolKit&) = delete;
  // Virtual, so that deleting a concrete toolkit through a pointer to this interface runs its own
  // destructor.
  virtual ~KyrPGMTopMathEvalToolKit() = default;

  // Test the status against 0, not by its sign: 0x80004005 is -2147467259 in a 32-bit long but can
  // be 2147500037 where long has 64 bits, so a test for a negative value depends on the platform.
  virtual long GetPointFromVertex(KyrVertex* vertex, KyrMathPoint& point) = 0;
  virtual long GetPointsFromVertex(KyrVertex* vertex, KyrListValKyrMathPoint& points) = 0;
  // Sides and extremities are numbered differently, and the compiler converts one to the other
  // silently. The end of an edge is side -1 but extremity 1: passing 1 here gives the start, and
  // passing 0 is refused because it is no side.
  virtual long GetPointFromEdgeVtxSide(KyrEdge* edge, short side, KyrMathPoint& point) = 0;
  // Accepts 0 or 1. A side value of -1 passed here by mistake fails, but a side of 1, which means
  // the start, is taken as the end.
  virtual long GetPointFromEdgeExtremity(KyrEdge* edge, int extremity, KyrMathPoint& point) = 0;
  // Both outputs have the same type, so swapped arguments compile; the start comes first. One
  // status covers the pair, so neither point may be read after a failure.
  virtual long GetPointsFromEdgeExtremities(KyrEdge* edge, KyrMathPoint& start,
                                            KyrMathPoint& end) = 0;
  virtual long GetStartPointOnEdge(KyrEdge* edge, KyrMathPoint& point) = 0;
  virtual long GetEndPointOnEdge(KyrEdge* edge, KyrMathPoint& point) = 0;
  // The vertex must bound the edge. If the edge is closed on a single vertex, that vertex does not
  // tell the two ends apart; the extremity and side variants do.
  virtual long GetPointOnEdgeFromVertex(KyrEdge* edge, KyrVertex* vertex, KyrMathPoint& point) = 0;
  virtual long EvalPointOnEdge(KyrEdge* edge, const KyrCrvParam& param, KyrMathPoint& point) = 0;
  // A plain integer selects this overload, since int converts to double ahead of a conversion to a
  // class: passing 1 means ratio 1, the end of the edge, and not a curve parameter of 1.
  virtual long EvalPointOnEdge(KyrEdge* edge, double ratio, KyrMathPoint& point) = 0;
  // Takes neither parameter nor ratio, so the implementation picks the position. Treat the result
  // as a representative point, not as an exact middle by length.
  virtual long EstimateCenterPointOnEdge(KyrEdge* edge, KyrMathPoint& point) = 0;
  // The edge and side only locate the position; the point is asked of the face. The edge therefore
  // has to be one that the face can be evaluated along, or the call fails.
  virtual long EvalPointOnFaceFromEdgeVtxSide(KyrFace* face, KyrEdge* edge, short side,
                                              KyrMathPoint& point) = 0;
  virtual long EvalPointOnFaceFromEdgeExtremity(KyrFace* face, KyrEdge* edge, int extremity,
                                                KyrMathPoint& point) = 0;
  // The two edges single out one corner of a loop. On a closed surface such as a cylinder the same
  // vertex can be met at several places of the boundary, so face and vertex alone may be
  // ambiguous.
  virtual long EvalPointOnFaceFromLoopVertex(KyrFace* face, KyrVertex* vertex, KyrEdge* edge1,
                                             KyrEdge* edge2, KyrMathPoint& point) = 0;
  virtual long EvalPointOnFaceFromEdge(KyrFace* face, KyrEdge* edge, const KyrCrvParam& param,
                                       KyrMathPoint& point) = 0;
  virtual long EvalPointOnFaceFromEdge(KyrFace* face, KyrEdge* edge, double ratio,
                                       KyrMathPoint& point) = 0;
  virtual long EvalPointOnFace(KyrFace* face, const KyrSurParam& param, KyrMathPoint& point) = 0;
  // Concerns the support that carries the face, not its trimmed area. Do not count on the point
  // lying inside the loops: the middle of a ring, for example, falls in its hole.
  virtual long EstimateCenterPointOnFaceSupport(KyrFace* face, KyrMathPoint& point) = 0;
  // The side is handed back through a pointer, unlike the other outputs, so pass the address of a
  // real short. It uses the values 1 for start and -1 for end, and can be passed on to the side
  // variants but not to the extremity ones.
  virtual long GetTangentOnEdgeFromVertex(KyrEdge* edge, KyrVertex* vertex,
                                          KyrMathDirection& tangent, short* side) = 0;
  virtual long GetTangentFromEdgeVtxSide(KyrEdge* edge, short side, KyrMathDirection& tangent) = 0;
  virtual long GetTangentFromEdgeExtremity(KyrEdge* edge, int extremity,
                                           KyrMathDirection& tangent) = 0;
  // On a curved edge the two directions generally differ, so their order matters although the
  // compiler cannot check it. A direction of (1, 0, 0) may also stand for a null tangent.
  virtual long GetTangentsFromEdgeExtremities(KyrEdge* edge, KyrMathDirection& start,
                                              KyrMathDirection& end) = 0;
  virtual long GetStartTangentOnEdge(KyrEdge* edge, KyrMathDirection& tangent) = 0;
  virtual long GetEndTangentOnEdge(KyrEdge* edge, KyrMathDirection& tangent) = 0;
  virtual long EvalTangentOnEdge(KyrEdge* edge, const KyrCrvParam& param,
                                 KyrMathDirection& tangent) = 0;
  virtual long EvalTangentOnEdge(KyrEdge* edge, double ratio, KyrMathDirection& tangent) = 0;
  // Gives the point, the tangent and the side for one position under one status, which spares the
  // caller from matching the results of separate calls.
  virtual long GetPointAndTangentOnEdgeFromVertex(KyrEdge* edge, KyrVertex* vertex,
                                                  KyrMathPoint& point, KyrMathDirection& tangent,
                                                  short* side) = 0;
  virtual long GetPointAndTangentFromEdgeVtxSide(KyrEdge* edge, short side, KyrMathPoint& point,
                                                 KyrMathDirection& tangent) = 0;
  virtual long GetPointAndTangentFromEdgeExtremity(KyrEdge* edge, int extremity,
                                                   KyrMathPoint& point,
                                                   KyrMathDirection& tangent) = 0;
  virtual long GetStartPointAndTangentOnEdge(KyrEdge* edge, KyrMathPoint& point,
                                             KyrMathDirection& tangent) = 0;
  virtual long GetEndPointAndTangentOnEdge(KyrEdge* edge, KyrMathPoint& point,
                                           KyrMathDirection& tangent) = 0;
  virtual long EvalPointAndTangentOnEdge(KyrEdge* edge, const KyrCrvParam& param,
                                         KyrMathPoint& point, KyrMathDirection& tangent) = 0;
  virtual long EvalPointAndTangentOnEdge(KyrEdge* edge, double ratio, KyrMathPoint& point,
                                         KyrMathDirection& tangent) = 0;
  virtual long EstimateCenterPointAndTangentOnEdge(KyrEdge* edge, KyrMathPoint& point,
                                                   KyrMathDirection& tangent) = 0;
  // Here the edge gives the position and the face gives the direction: the normal belongs to the
  // face, not to the edge.
  virtual long EvalNormalOnFaceFromEdgeExtremity(KyrFace* face, KyrEdge* edge, int extremity,
                                                 KyrMathDirection& normal) = 0;
  virtual long EvalNormalOnFaceFromEdgeVtxSide(KyrFace* face, KyrEdge* edge, short side,
                                               KyrMathDirection& normal) = 0;
  virtual long EvalNormalOnFaceFromEdgeVertex(KyrFace* face, KyrEdge* edge, KyrVertex* vertex,
                                              KyrMathDirection& normal) = 0;
  // Edge order is part of the request, and both edges have the same type, so a swap compiles. Keep
  // the order used for the matching point call.
  virtual long EvalNormalOnFaceFromLoopVertex(KyrFace* face, KyrVertex* vertex, KyrEdge* edge1,
                                              KyrEdge* edge2, KyrMathDirection& normal) = 0;
  virtual long EvalNormalOnFaceFromEdge(KyrFace* face, KyrEdge* edge, const KyrCrvParam& param,
                                        KyrMathDirection& normal) = 0;
  virtual long EvalNormalOnFaceFromEdge(KyrFace* face, KyrEdge* edge, double ratio,
                                        KyrMathDirection& normal) = 0;
  virtual long EvalNormalOnFace(KyrFace* face, const KyrSurParam& param,
                                KyrMathDirection& normal) = 0;
  // Point and normal belong to the same position. After a failure discard both, even if one of
  // them looks filled.
  virtual long EvalPointAndNormalOnFaceFromEdgeExtremity(KyrFace* face, KyrEdge* edge,
                                                         int extremity, KyrMathPoint& point,
                                                         KyrMathDirection& normal) = 0;
  virtual long EvalPointAndNormalOnFaceFromEdgeVtxSide(KyrFace* face, KyrEdge* edge, short side,
                                                       KyrMathPoint& point,
                                                       KyrMathDirection& normal) = 0;
  virtual long EvalPointAndNormalOnFaceFromEdgeVertex(KyrFace* face, KyrEdge* edge,
                                                      KyrVertex* vertex, KyrMathPoint& point,
                                                      KyrMathDirection& normal) = 0;
  virtual long EvalPointAndNormalOnFaceFromLoopVertex(KyrFace* face, KyrVertex* vertex,
                                                      KyrEdge* edge1, KyrEdge* edge2,
                                                      KyrMathPoint& point,
                                                      KyrMathDirection& normal) = 0;
  virtual long EvalPointAndNormalOnFaceFromEdge(KyrFace* face, KyrEdge* edge,
                                                const KyrCrvParam& param, KyrMathPoint& point,
                                                KyrMathDirection& normal) = 0;
  virtual long EvalPointAndNormalOnFaceFromEdge(KyrFace* face, KyrEdge* edge, double ratio,
                                                KyrMathPoint& point, KyrMathDirection& normal) = 0;
  virtual long EvalPointAndNormalOnFace(KyrFace* face, const KyrSurParam& param,
                                        KyrMathPoint& point, KyrMathDirection& normal) = 0;
  virtual long EstimateCenterPointAndNormalOnFaceSupport(KyrFace* face, KyrMathPoint& point,
                                                         KyrMathDirection& normal) = 0;
  // Tangent and normal have the same type and stand side by side, so exchanging them compiles. The
  // order is point, tangent, normal throughout this family.
  virtual long EvalOnFaceFromEdgeExtremity(KyrFace* face, KyrEdge* edge, int extremity,
                                           KyrMathPoint& point, KyrMathDirection& tangent,
                                           KyrMathDirection& normal) = 0;
  virtual long EvalOnFaceFromEdgeVtxSide(KyrFace* face, KyrEdge* edge, short side,
                                         KyrMathPoint& point, KyrMathDirection& tangent,
                                         KyrMathDirection& normal) = 0;
  virtual long EvalOnFaceFromEdgeVertex(KyrFace* face, KyrEdge* edge, KyrVertex* vertex,
                                        KyrMathPoint& point, KyrMathDirection& tangent,
                                        KyrMathDirection& normal) = 0;
  virtual long EvalOnFaceFromEdge(KyrFace* face, KyrEdge* edge, const KyrCrvParam& param,
                                  KyrMathPoint& point, KyrMathDirection& tangent,
                                  KyrMathDirection& normal) = 0;
  virtual long EvalOnFaceFromEdge(KyrFace* face, KyrEdge* edge, double ratio, KyrMathPoint& point,
                                  KyrMathDirection& tangent, KyrMathDirection& normal) = 0;
  // Needs a surface parameter of this face; a parameter taken from another face names a position
  // on another surface.
  virtual long Eval3DAxisSystemOnFaceSupport(KyrFace* face, const KyrSurParam& param,
                                             KyrMathAxis& axis) = 0;
  virtual long EstimateCenter3DAxisSystemOnFaceSupport(KyrFace* face, KyrMathAxis& axis) = 0;
  // The geometric point replaces the parameter: it has to lie on the edge, and a point whose
  // geometry does not match the edge makes the call fail.
  virtual long EvalTangentOnEdgeFromGeoPoint(KyrEdge* edge, KyrPoint* geoPoint,
                                             KyrMathDirection& tangent) = 0;
  virtual long EvalPointAndTangentOnEdgeFromGeoPoint(KyrEdge* edge, KyrPoint* geoPoint,
                                                     KyrMathPoint& point,
                                                     KyrMathDirection& tangent) = 0;
  // Takes two cells: the face whose normal is wanted, and the cell on which the geometric point
  // lies.
  virtual long EvalNormalOnFaceFromGeoPoint(KyrFace* face, KyrCell* cell, KyrPoint* geoPoint,
                                            KyrMathDirection& normal) = 0;
  virtual long EvalPointAndNormalOnFaceFromGeoPoint(KyrFace* face, KyrCell* cell,
                                                    KyrPoint* geoPoint, KyrMathPoint& point,
                                                    KyrMathDirection& normal) = 0;
  // A normal plane stands perpendicular to the edge's tangent, so it depends on a usable tangent
  // at that extremity as well as on the point.
  virtual long EvalNormalPlaneFromEdgeExtremity(KyrEdge* edge, int extremity,
                                                KyrMathPlane& plane) = 0;
  virtual long EvalNormalPlaneFromEdgeVtxSide(KyrEdge* edge, short side, KyrMathPlane& plane) = 0;
  virtual long EvalNormalPlaneOnEdgeFromVertex(KyrEdge* edge, KyrVertex* vertex,
                                               KyrMathPlane& plane, short* side) = 0;
  virtual long EvalNormalPlaneOnEdge(KyrEdge* edge, const KyrCrvParam& param,
                                     KyrMathPlane& plane) = 0;
  virtual long EvalNormalPlaneOnEdge(KyrEdge* edge, double ratio, KyrMathPlane& plane) = 0;
  // A tangent plane is perpendicular to the face normal at the position, so the vertex must bound
  // the edge and the normal must be defined there.
  virtual long EvalTangentPlaneOnFaceFromEdgeVertex(KyrFace* face, KyrEdge* edge, KyrVertex* vertex,
                                                    KyrMathPlane& plane) = 0;
  virtual long EvalTangentPlaneOnFace(KyrFace* face, const KyrSurParam& param,
                                      KyrMathPlane& plane) = 0;
  virtual long EstimateCenterTangentPlaneOnFaceSupport(KyrFace* face, KyrMathPlane& plane) = 0;
  // Belongs with the point calls on faces although it stands last. With the usual virtual tables,
  // moving or inserting a virtual method shifts the slots, so implementations and callers must be
  // rebuilt together.
  virtual long EvalPointOnFaceFromEdgeVertex(KyrFace* face, KyrEdge* edge, KyrVertex* vertex,
                                             KyrMathPoint& point) = 0;
};
