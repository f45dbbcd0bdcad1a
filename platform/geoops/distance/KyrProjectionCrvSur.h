#pragma once

#include <vector>

#include "KyrCrvLimits.h"
#include "KyrCrvParam.h"
#include "KyrGeoOperator.h"
#include "KyrMapX.h"
#include "KyrMathDirection.h"
#include "KyrSurLimits.h"
#include "KyrSurParam.h"

class KyrCurve;
class KyrGeoFactory;
class KyrPCurve;
class KyrPointOnSurface;
class KyrSoftwareConfiguration;
class KyrSurface;

/// Projection of a curve between limits on a surface, along the normal or along a given
/// direction, within the surface's parameter limits. Handled pair: a straight curve (line,
/// p-line on a plane, edge curve whose reference curve is one of these) on a plane. The image of
/// the segment is a segment of the plane: it is answered as a curve solution, a p-line of the
/// plane (made in the factory) running the same way as the curve, or, when it is not longer than
/// the tolerance (a segment along the direction of projection), as a point solution. A direction
/// parallel to the plane (within 1.0e-12 radian) gives nothing.
///
/// Also handled: a circular curve (KyrIsCircularCurve) on a plane. Its image is a circle or an
/// ellipse of the plane, answered as a p-circle whose parameter is the curve's angle from its low
/// limit (the map is affine), or as a point solution when not longer than the tolerance. Where
/// the image would fall in pieces (cut by the limits with SetClipToSurfaceLimits, or only partly
/// within the distance of SetMaxDistance or SetOnSurfaceOnly), or is a segment run to and fro (the
/// circle's plane holds the direction), Run raises KyrGeoOperatorsError kUnsupportedOperands.
///
/// Each solution tells the part of the curve that it comes from, as two curve parameters in the
/// curve's sense, and its distance: the largest length between a point of that part and its
/// image (reached at an end of the part). A curve solution also gives the map of the curve's
/// parameter to the p-line's, and each solution two extremity numbers (see SetVertexIndices).
///
/// Modes, all off until set:
/// - SetClipToSurfaceLimits: the image is cut to the limits. Without it, an image that meets the
///   limits (widened by half the resolution) is kept whole, and one that misses them is dropped.
/// - SetPointSolutions(0): no point solutions (they are given by default).
/// - SetMaxDistance(d), d > 0: only the part of the curve within d of its image is projected.
/// - SetOnSurfaceOnly: only the part of the curve within the tolerance of the surface is
///   projected (a distance given by SetMaxDistance takes precedence).
/// - SetVertexIndices(1): the extremities of the solutions are numbered from 0 to twice the
///   number of solutions minus 1, solutions that meet sharing the number of their common end;
///   without it both numbers are -1.
///
/// Use: create with KyrCreateProjection; configure; Run; walk the curve solutions (BeginningCurve,
/// NextCurve) and the point solutions (BeginningPoint, NextPoint), reading the current one (the
/// one of the last walk that stepped); Remove. Reading before a successful Run or without a
/// current solution raises KyrGeoOperatorsError kNotRun or kBadArgument.
class KyrProjectionCrvSur : public KyrGeoOperator {
 public:
  /// The projection of `curve` within `crvLimits` (null: the curve's own) on `surface` within
  /// `surLimits` (null or empty: the surface's own) along `direction` (null: the normal). A null
  /// factory, curve or surface, or a null direction vector, raises KyrGeoOperatorsError
  /// kBadArgument; another pair kUnsupportedOperands.
  KyrProjectionCrvSur(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                      KyrCurve* curve, const KyrCrvLimits* crvLimits, KyrSurface* surface,
                      const KyrSurLimits* surLimits, const KyrMathDirection* direction, int skill);
  ~KyrProjectionCrvSur() override;

  /// Sets the tolerance, a length (raised to the factory's resolution when smaller): an image
  /// not longer than it is a point.
  void SetTolerance(double tolerance);
  /// Cuts the images to the surface limits (see the class comment).
  void SetClipToSurfaceLimits();
  /// Whether point solutions are given (1, the default) or dropped (0).
  void SetPointSolutions(int give);
  /// Projects only the part of the curve within `distance` of its image (0 or less: no bound).
  void SetMaxDistance(double distance);
  /// Projects only the part of the curve lying on the surface within the tolerance.
  void SetOnSurfaceOnly();
  /// Whether the extremities of the solutions are numbered (1) or not (0, the default).
  void SetVertexIndices(int number);

  /// The work of Run: answers 0.
  int RunOperator() override;

  /// Number of curve solutions.
  int GetNumberOfCurves() const;
  /// Goes back before the first curve solution.
  void BeginningCurve();
  /// Steps to the next curve solution and makes it current; false after the last.
  bool NextCurve();
  /// The p-curve of the current curve solution (a p-line of the plane, held by the factory).
  KyrPCurve* GetPCurve() const;
  /// The projected curve, whose parameters the solutions give.
  KyrCurve* GetCurve() const { return curve_; }
  /// The map of the curve's parameter to the p-curve's for the current curve solution; it lives
  /// as long as the solution (until the next Run or Remove).
  const KyrMapX* GetMapping() const;

  /// Number of point solutions.
  int GetNumberOfPoints() const;
  /// Goes back before the first point solution.
  void BeginningPoint();
  /// Steps to the next point solution and makes it current; false after the last.
  bool NextPoint();
  /// The surface parameter of the current point solution.
  KyrSurParam GetSurParam() const;
  /// A new point on the surface at the current point solution, made in the factory (which holds
  /// it; the caller removes it when done); null when the factory refuses it.
  KyrPointOnSurface* GetPoint() const;
  /// The part of the curve that the current point solution comes from.
  KyrCrvLimits GetLimits() const;
  /// Whether the current point solution comes from an end of the curve's limits (the image of a
  /// vertex of the projected edge).
  bool IsOnVertex() const;

  /// The distance of the current solution (see the class comment).
  double GetDistance() const;
  /// Gives the two curve parameters of the part that the current solution comes from, in the
  /// order of its image (for a curve solution, the p-curve's start then end).
  void GetParams(KyrCrvParam& first, KyrCrvParam& second) const;
  /// Gives the two extremity numbers of the current solution (see SetVertexIndices).
  void GetVertexIndices(int& first, int& second) const;

 private:
  struct Solution {
    bool isCurve;
    KyrCrvParam first, second;
    double distance;
    KyrPCurve* pcurve;
    KyrMapX mapping;
    KyrSurParam param;
    bool onVertex;
    int firstIndex, secondIndex;
  };
  const Solution& Current(const char* member) const;
  const Solution& CurrentPoint(const char* member) const;
  void NumberExtremities();
  // RunOperator on a circular curve.
  int RunOnCircle();

  KyrCurve* curve_;
  // Whether the curve is circular (KyrIsCircularCurve) rather than straight.
  bool circular_ = false;
  KyrCrvLimits crvLimits_;
  KyrSurface* surface_;
  KyrSurLimits surLimits_;
  bool hasDirection_;
  KyrMathDirection direction_;
  double tolerance_ = 0.0;
  bool clip_ = false;
  bool pointSolutions_ = true;
  double maxDistance_ = 0.0;
  bool onSurfaceOnly_ = false;
  bool vertexIndices_ = false;
  std::vector<Solution> curves_;
  std::vector<Solution> points_;
  int curveCursor_ = -1;
  int pointCursor_ = -1;
  const Solution* current_ = nullptr;
};

/// Makes the projection of `curve` within `crvLimits` on `surface` within `surLimits` along
/// `direction` (null: the normal) on `factory` with `configuration` and the skill value `skill`;
/// the caller releases it with Remove. Errors: see KyrProjectionCrvSur.
KyrProjectionCrvSur* KyrCreateProjection(KyrGeoFactory* factory,
                                         KyrSoftwareConfiguration* configuration, KyrCurve* curve,
                                         const KyrCrvLimits* crvLimits, KyrSurface* surface,
                                         const KyrSurLimits* surLimits,
                                         const KyrMathDirection* direction, int skill);
