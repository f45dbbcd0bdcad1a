/*
 * Declares the planar counterpart of the space evaluator: the same ways of naming a position, with
 * points, directions and lines given in the plane's own two coordinates. It has no normals or
 * planes, which would carry no information inside one plane, and adds a straight-edge test and an
 * angle between edges. Unlike the space interface it has a configuration setter, which belongs
 * before the evaluations it is meant to affect.
 */
#pragma once

#include "KyrListTypes.h"

class KyrCrvParam;
class KyrEdge;
class KyrFace;
class KyrMathDirection2D;
class KyrMathLine2D;
class KyrMathPoint2D;
class KyrSoftwareConfiguration;
class KyrSurParam;
class KyrVertex;

/// Evaluations of cells lying in one plane, in the two coordinates of that plane: points of
/// vertices, edges and faces, unit tangents of edges, the segment of a straight edge and the
/// turning angle between two edges at a vertex. Conventions as KyrPGMTopMathEvalToolKit:
/// 0 on success, 0x80004005 on failure, never raises; GetLine2DFromEdge answers 1 for an edge
/// that lies on the plane but is not straight.
class KyrPGMTopMathEvalToolKit2D {
 public:
  KyrPGMTopMathEvalToolKit2D() = default;
  KyrPGMTopMathEvalToolKit2D(const KyrPGMTopMathEvalToolKit2D&) = delete;
  KyrPGMTopMathEvalToolKit2D& operator=(const KyrPGMTopMathEvalToolKit2D&) = delete;
  virtual ~KyrPGMTopMathEvalToolKit2D() = default;

  virtual long GetPointFromVertex(KyrVertex* vertex, KyrMathPoint2D& point) = 0;
  // Read the list only after a 0 status; a failed call may leave it in any state.
  virtual long GetPointsFromVertex(KyrVertex* vertex, KyrListValKyrMathPoint2D& points) = 0;
  virtual long GetPointOnEdgeFromVertex(KyrEdge* edge, KyrVertex* vertex,
                                        KyrMathPoint2D& point) = 0;
  // The start is side 1 here but extremity 0 in the next call, so the two numbers must not be
  // exchanged.
  virtual long GetPointFromEdgeVtxSide(KyrEdge* edge, short side, KyrMathPoint2D& point) = 0;
  virtual long GetPointFromEdgeExtremity(KyrEdge* edge, int extremity, KyrMathPoint2D& point) = 0;
  virtual long GetPointsFromEdgeExtremities(KyrEdge* edge, KyrMathPoint2D& start,
                                            KyrMathPoint2D& end) = 0;
  virtual long GetStartPointOnEdge(KyrEdge* edge, KyrMathPoint2D& point) = 0;
  virtual long GetEndPointOnEdge(KyrEdge* edge, KyrMathPoint2D& point) = 0;
  virtual long EvalPointOnEdge(KyrEdge* edge, const KyrCrvParam& param, KyrMathPoint2D& point) = 0;
  // An integer argument lands here as a ratio: 0 gives the start and 1 the end.
  virtual long EvalPointOnEdge(KyrEdge* edge, double ratio, KyrMathPoint2D& point) = 0;
  virtual long EstimateCenterPointOnEdge(KyrEdge* edge, KyrMathPoint2D& point) = 0;
  virtual long EvalPointOnFace(KyrFace* face, const KyrSurParam& param, KyrMathPoint2D& point) = 0;
  // As this concerns the face's support, the point may lie outside the face's loops.
  virtual long EstimateCenterPointOnFaceSupport(KyrFace* face, KyrMathPoint2D& point) = 0;
  virtual long GetTangentFromEdgeVtxSide(KyrEdge* edge, short side,
                                         KyrMathDirection2D& tangent) = 0;
  virtual long GetTangentFromEdgeExtremity(KyrEdge* edge, int extremity,
                                           KyrMathDirection2D& tangent) = 0;
  virtual long GetTangentsFromEdgeExtremities(KyrEdge* edge, KyrMathDirection2D& start,
                                              KyrMathDirection2D& end) = 0;
  virtual long GetStartTangentOnEdge(KyrEdge* edge, KyrMathDirection2D& tangent) = 0;
  virtual long GetEndTangentOnEdge(KyrEdge* edge, KyrMathDirection2D& tangent) = 0;
  // For an edge closed on one vertex, the side tells which end the tangent was taken at, which the
  // vertex alone cannot.
  virtual long GetTangentOnEdgeFromVertex(KyrEdge* edge, KyrVertex* vertex,
                                          KyrMathDirection2D& tangent, short* side) = 0;
  virtual long EvalTangentOnEdge(KyrEdge* edge, const KyrCrvParam& param,
                                 KyrMathDirection2D& tangent) = 0;
  virtual long EvalTangentOnEdge(KyrEdge* edge, double ratio, KyrMathDirection2D& tangent) = 0;
  virtual long GetPointAndTangentOnEdgeFromVertex(KyrEdge* edge, KyrVertex* vertex,
                                                  KyrMathPoint2D& point,
                                                  KyrMathDirection2D& tangent, short* side) = 0;
  virtual long GetPointAndTangentFromEdgeVtxSide(KyrEdge* edge, short side, KyrMathPoint2D& point,
                                                 KyrMathDirection2D& tangent) = 0;
  // One status covers both outputs, so a failure makes the point unusable along with the tangent.
  virtual long GetPointAndTangentFromEdgeExtremity(KyrEdge* edge, int extremity,
                                                   KyrMathPoint2D& point,
                                                   KyrMathDirection2D& tangent) = 0;
  virtual long GetStartPointAndTangentOnEdge(KyrEdge* edge, KyrMathPoint2D& point,
                                             KyrMathDirection2D& tangent) = 0;
  virtual long GetEndPointAndTangentOnEdge(KyrEdge* edge, KyrMathPoint2D& point,
                                           KyrMathDirection2D& tangent) = 0;
  virtual long EvalPointAndTangentOnEdge(KyrEdge* edge, const KyrCrvParam& param,
                                         KyrMathPoint2D& point, KyrMathDirection2D& tangent) = 0;
  virtual long EvalPointAndTangentOnEdge(KyrEdge* edge, double ratio, KyrMathPoint2D& point,
                                         KyrMathDirection2D& tangent) = 0;
  virtual long EstimateCenterPointAndTangentOnEdge(KyrEdge* edge, KyrMathPoint2D& point,
                                                   KyrMathDirection2D& tangent) = 0;
  // There are three answers, so a test for nonzero would treat a planar curve as a failure. Use
  // the line after 0, take the curved case on 1, and give up on 0x80004005.
  virtual long GetLine2DFromEdge(KyrEdge* edge, unsigned char& straight, KyrMathLine2D& line) = 0;
  // The vertex must bound both edges. Keep the edges in the order of the turn, since a turning
  // angle runs from one edge to the next and swapped arguments still compile.
  virtual long EvalAngleAtVertex(KyrEdge* edge1, KyrEdge* edge2, KyrVertex* vertex,
                                 double& angle) = 0;
  // Returns nothing, so a caller learns of no problem here.
  virtual void SetSoftwareConfiguration(KyrSoftwareConfiguration* configuration) = 0;
};
