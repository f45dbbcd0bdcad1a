#pragma once

#include <vector>

#include "KyrMathPlane.h"
#include "KyrTopMathEvalToolKit2D.h"

class KyrCurve;
class KyrEdgeCurve;
class KyrGeoFactory;
class KyrPlane;
class KyrSurface;
class KyrTolerance;

/// The planar evaluation toolkit: evaluates cells lying in one plane in the coordinates of the
/// plane's frame (origin and two directions). A surface is the toolkit's plane when it is the
/// kept plane, or a plane whose origin and directions equal the frame's exactly; a surface lies
/// on the plane when it is such a plane or its underlying surface is one.
///
/// Exact topology is evaluated through the curves on the plane of the edges' edge curves; this
/// platform holds no polyhedral geometry, so a polyhedral cell fails (0x80004005), except that
/// nothing is raised. The distance tolerance is the resolution of the tolerance object.
class KyrTopMathEvalToolKit2DImpl : public KyrTopMathEvalToolKit2D {
 public:
  /// On the frame `frame`, the tolerance `tolerance` and `configuration` (referenced).
  KyrTopMathEvalToolKit2DImpl(const KyrMathPlane& frame, const KyrTolerance& tolerance,
                              KyrSoftwareConfiguration* configuration);
  /// On the plane `plane` (kept, not owned), its tolerance and `configuration`.
  KyrTopMathEvalToolKit2DImpl(KyrPlane* plane, const KyrTolerance& tolerance,
                              KyrSoftwareConfiguration* configuration);
  ~KyrTopMathEvalToolKit2DImpl() override;

  long GetPointFromVertex(KyrVertex* vertex, KyrMathPoint2D& point) override;
  long GetPointsFromVertex(KyrVertex* vertex, KyrListValKyrMathPoint2D& points) override;
  long GetPointOnEdgeFromVertex(KyrEdge* edge, KyrVertex* vertex, KyrMathPoint2D& point) override;
  long GetPointFromEdgeVtxSide(KyrEdge* edge, short side, KyrMathPoint2D& point) override;
  long GetPointFromEdgeExtremity(KyrEdge* edge, int extremity, KyrMathPoint2D& point) override;
  long GetPointsFromEdgeExtremities(KyrEdge* edge, KyrMathPoint2D& start,
                                    KyrMathPoint2D& end) override;
  long GetStartPointOnEdge(KyrEdge* edge, KyrMathPoint2D& point) override;
  long GetEndPointOnEdge(KyrEdge* edge, KyrMathPoint2D& point) override;
  long EvalPointOnEdge(KyrEdge* edge, const KyrCrvParam& param, KyrMathPoint2D& point) override;
  long EvalPointOnEdge(KyrEdge* edge, double ratio, KyrMathPoint2D& point) override;
  long EstimateCenterPointOnEdge(KyrEdge* edge, KyrMathPoint2D& point) override;
  long EvalPointOnFace(KyrFace* face, const KyrSurParam& param, KyrMathPoint2D& point) override;
  long EstimateCenterPointOnFaceSupport(KyrFace* face, KyrMathPoint2D& point) override;
  long GetTangentFromEdgeVtxSide(KyrEdge* edge, short side, KyrMathDirection2D& tangent) override;
  long GetTangentFromEdgeExtremity(KyrEdge* edge, int extremity,
                                   KyrMathDirection2D& tangent) override;
  long GetTangentsFromEdgeExtremities(KyrEdge* edge, KyrMathDirection2D& start,
                                      KyrMathDirection2D& end) override;
  long GetStartTangentOnEdge(KyrEdge* edge, KyrMathDirection2D& tangent) override;
  long GetEndTangentOnEdge(KyrEdge* edge, KyrMathDirection2D& tangent) override;
  long GetTangentOnEdgeFromVertex(KyrEdge* edge, KyrVertex* vertex, KyrMathDirection2D& tangent,
                                  short* side) override;
  long EvalTangentOnEdge(KyrEdge* edge, const KyrCrvParam& param,
                         KyrMathDirection2D& tangent) override;
  long EvalTangentOnEdge(KyrEdge* edge, double ratio, KyrMathDirection2D& tangent) override;
  long GetPointAndTangentOnEdgeFromVertex(KyrEdge* edge, KyrVertex* vertex, KyrMathPoint2D& point,
                                          KyrMathDirection2D& tangent, short* side) override;
  long GetPointAndTangentFromEdgeVtxSide(KyrEdge* edge, short side, KyrMathPoint2D& point,
                                         KyrMathDirection2D& tangent) override;
  long GetPointAndTangentFromEdgeExtremity(KyrEdge* edge, int extremity, KyrMathPoint2D& point,
                                           KyrMathDirection2D& tangent) override;
  long GetStartPointAndTangentOnEdge(KyrEdge* edge, KyrMathPoint2D& point,
                                     KyrMathDirection2D& tangent) override;
  long GetEndPointAndTangentOnEdge(KyrEdge* edge, KyrMathPoint2D& point,
                                   KyrMathDirection2D& tangent) override;
  long EvalPointAndTangentOnEdge(KyrEdge* edge, const KyrCrvParam& param, KyrMathPoint2D& point,
                                 KyrMathDirection2D& tangent) override;
  long EvalPointAndTangentOnEdge(KyrEdge* edge, double ratio, KyrMathPoint2D& point,
                                 KyrMathDirection2D& tangent) override;
  long EstimateCenterPointAndTangentOnEdge(KyrEdge* edge, KyrMathPoint2D& point,
                                           KyrMathDirection2D& tangent) override;
  long GetLine2DFromEdge(KyrEdge* edge, unsigned char& straight, KyrMathLine2D& line) override;
  long EvalAngleAtVertex(KyrEdge* edge1, KyrEdge* edge2, KyrVertex* vertex, double& angle) override;
  void SetSoftwareConfiguration(KyrSoftwareConfiguration* configuration) override;

  const KyrMathPlane& GetFrame() const { return frame_; }
  double GetDistanceTolerance() const { return distanceTolerance_; }

 private:
  // A curve of an edge on the plane, with 1 when it runs along the edge, -1 against it.
  struct CurveOnPlane {
    KyrCurve* curve;
    short note;
  };
  void TakeTolerance();
  bool IsThePlane(KyrSurface* surface) const;
  bool LiesOnPlane(KyrSurface* surface) const;
  std::vector<CurveOnPlane> CurvesOnPlane(KyrEdgeCurve* curve, short orientation) const;
  // Runs `work(curve, curves)` on the edge curve of an exact edge and its curves on the plane;
  // a failure without them, and for an error of the geometry.
  template <class Work>
  long WithCurvesOnPlane(KyrEdge* edge, Work&& work);
  long EvalAt(KyrEdge* edge, const KyrCrvParam& param, KyrMathPoint2D* point,
              KyrMathDirection2D* direction);
  // The evaluation on the polyline of a polyhedral edge: its point in space, which must lie in
  // the plane, read in the frame, and its tangent's part along the frame.
  long EvalAtOnPolyline(KyrEdge* edge, const KyrCrvParam& param, KyrMathPoint2D* point,
                        KyrMathDirection2D* direction);
  // The line of a polyhedral edge's polyline in the plane: from its first point to its last as
  // the edge runs; 1 (not straight) when an inner point lies off that line.
  long PolylineAsLine(KyrEdge* edge, unsigned char& straight, KyrMathLine2D& line);
  long EvalAtExtremity(KyrEdge* edge, int extremity, KyrMathPoint2D* point,
                       KyrMathDirection2D* direction);
  long ParamAtRatio(KyrEdge* edge, double ratio, KyrCrvParam& param) const;

  KyrPlane* plane_;
  KyrMathPlane frame_;
  const KyrTolerance* tolerance_;
  KyrSoftwareConfiguration* configuration_;
  double origin_[3];
  double first_[3];
  double second_[3];
  double distanceTolerance_ = 0.0;
};

/// A new planar toolkit on the frame `plane` with the tolerance of `factory` (the default
/// tolerance when it gives none); null for a null factory.
KyrTopMathEvalToolKit2D* KyrCreateTopMathEvalToolKit2D(KyrGeoFactory* factory,
                                                       const KyrMathPlane& plane,
                                                       KyrSoftwareConfiguration* configuration);
/// A new planar toolkit on `plane` and the tolerance of its factory; null for a null plane.
KyrTopMathEvalToolKit2D* KyrCreateTopMathEvalToolKit2D(KyrPlane* plane,
                                                       KyrSoftwareConfiguration* configuration);
