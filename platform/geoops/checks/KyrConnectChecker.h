#pragma once

#include <vector>

#include "KyrCrvParam.h"
#include "KyrGeoOperator.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"

class KyrCurve;
class KyrEdgeCurve;
class KyrGeoFactory;
class KyrPCurve;
class KyrPointOnEdgeCurve;
class KyrSoftwareConfiguration;
class KyrSurface;

/// The checker of the connection of two surfaces along an edge curve: it measures how far the
/// curvatures of the two surfaces across the edge differ, between two points of the edge curve.
///
/// Operands: the edge curve, the two surfaces, two points on the edge curve (the range, in the
/// order given), and the two curves of the edge curve that lie on the surfaces (p-curves of the
/// surfaces, in the same order), with the side of the edge on which each surface lies (-1 or 1).
///
/// Measure (discretization type 1, evaluation type 4, the only ones offered): the range is
/// sampled at 11 equally spaced parameters of the first curve, both ends included; the second
/// curve's parameter comes from the edge curve's maps. At each sample each surface gives its
/// normal curvature in the direction that crosses the edge in its tangent plane (normal x edge
/// tangent), signed with the first surface's normal (the second surface's normal is turned when
/// it points the other way). The normal curvature does not depend on the sense of the crossing
/// direction, so the sides given do not change the measure. The sample's gap is
///   0 when |k1 - k2| is at most the first curvature tolerance (an absolute curvature, 1 / length),
///   otherwise 100 |k1 - k2| / max(|k1|, |k2|), a percentage of the larger curvature,
/// each curvature magnitude being first capped at the second curvature tolerance (the largest
/// curvature told apart). GetMinMaxCurvature answers the smallest and the largest gap: two
/// surfaces of equal curvature across the edge give 0 and 0; a plane beside a cylinder gives 100.
///
/// The run fails (status 1, IsRunOK false) when the surfaces do not meet tangentially at a sample
/// (normals farther apart than the angle tolerance of the factory's tolerance object), or when no
/// sample can be measured (degenerate normals, a parameter the maps cannot carry). A sample where
/// either surface is degenerate is skipped.
///
/// Use: create with KyrCreateConnectChecker; the setters (optional, each makes the checker unrun);
/// Run; IsRunOK, GetMinMaxCurvature; Remove. Reading the interval before a successful Run raises
/// KyrGeoOperatorsError kNotRun.
class KyrConnectChecker : public KyrGeoOperator {
 public:
  /// The checker of `surface1` and `surface2` along `edgeCurve` between `start` and `end`, on the
  /// curves `curve1` and `curve2` (p-curves of the two surfaces, curves of the edge curve), the
  /// surfaces lying on the sides `side1` and `side2` of the edge. Raises KyrGeoOperatorsError
  /// kBadArgument for a null factory or operand, a point of another edge curve, a curve that is
  /// not a p-curve of its surface or not one of the edge curve's curves, or a side other than -1
  /// and 1.
  KyrConnectChecker(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                    KyrEdgeCurve* edgeCurve, KyrSurface* surface1, KyrSurface* surface2,
                    KyrPointOnEdgeCurve* start, KyrPointOnEdgeCurve* end, KyrCurve* curve1,
                    KyrCurve* curve2, int side1, int side2);
  ~KyrConnectChecker() override;

  /// The placement of the samples (1: equally spaced, the only one).
  void SetDiscretizationType(int type);
  /// The quantity compared (4: the normal curvature across the edge, the only one).
  void SetEvaluationType(int type);
  /// Kept for the callers that ask for the current specifications (any value: one measure).
  void SetNewSpecifications(int value);
  /// The absolute curvature gap taken as no gap (`tolerance`, 1 / length, 0 or more) and the
  /// largest curvature told apart (`largest`, above the tolerance). Other values raise
  /// KyrGeoOperatorsError kBadArgument.
  void SetCurvatureTolerances(double tolerance, double largest);

  /// The work of Run: 0 when the samples were measured, 1 when the run failed (see the class
  /// comment). A discretization or evaluation type not offered raises KyrGeoOperatorsError
  /// kBadArgument.
  int RunOperator() override;
  /// Whether the last run measured the connection.
  bool IsRunOK() const { return HasRun() && ok_; }

  /// The smallest and the largest gap of the last run (percentages, see the class comment). When
  /// given, `points` (two entries) receives the points of the edge where they are met and
  /// `directions` (two entries) the crossing directions there.
  void GetMinMaxCurvature(double& low, double& high, KyrMathPoint* points = nullptr,
                          KyrMathVector* directions = nullptr) const;

 private:
  struct Sample {
    double gap;
    KyrMathPoint point;
    KyrMathVector direction;
  };
  bool Measure(const KyrCrvParam& param, Sample& sample, bool& tangent) const;

  KyrEdgeCurve* edgeCurve_;
  KyrSurface* surfaces_[2];
  KyrPCurve* curves_[2];
  KyrCrvParam range_[2];
  int sides_[2];
  int discretization_ = 1;
  int evaluation_ = 4;
  int specifications_ = 0;
  double tolerance_ = 0.0;
  double largest_ = 1.0e35;
  bool ok_ = false;
  std::vector<Sample> samples_;
};

/// Makes the checker of the constructor on `factory` with `configuration`; the caller releases it
/// with Remove. Raises as the constructor.
KyrConnectChecker* KyrCreateConnectChecker(KyrGeoFactory* factory,
                                           KyrSoftwareConfiguration* configuration,
                                           KyrEdgeCurve* edgeCurve, KyrSurface* surface1,
                                           KyrSurface* surface2, KyrPointOnEdgeCurve* start,
                                           KyrPointOnEdgeCurve* end, KyrCurve* curve1,
                                           KyrCurve* curve2, int side1, int side2);
