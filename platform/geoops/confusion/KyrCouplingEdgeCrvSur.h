#pragma once

#include "KyrGeoOperator.h"
#include "KyrSurParam.h"

#include <vector>

class KyrCurve;
class KyrEdgeCurve;
class KyrGeoFactory;
class KyrGeoStraightCurve;
class KyrMapX;
class KyrPCurve;
class KyrPointOnEdgeCurve;
class KyrSoftwareConfiguration;
class KyrSurface;

/// Coupling of an edge curve with a surface between two points: whether the stretch of the edge
/// curve between the two input points lies on the surface, and when it does the curve that
/// stands for it on both (the merged curve), at the factory's resolution. Handled pairs: a
/// straight edge curve (over lines or p-lines on planes; see KyrGeoStraightCurve) and a plane or
/// a cylinder, a circular edge curve (KyrIsCircularCurve) and a plane, and any other edge curve
/// that holds a p-curve of the surface among its members (a circle of a cylinder's face against
/// its cylinder or its cap's plane): the stretch lies on the surface along that member, which is
/// the p-curve of the coupling (GetPCurve) and is merged with the edge curve through its own map.
/// A straight edge curve and a cylinder are coupled when the stretch lies on a meridian
/// (KyrGeoLineCylinder), a point when it lies on the cylinder; the rules below hold with the
/// cylinder for the plane. A circular edge curve without member on the plane is coupled when
/// its circle lies in the plane (centre within the resolution of it, and radius times the sine
/// of the angle of the normals within the resolution), along a new p-circle of the plane that
/// starts at the stretch's low end and turns with the edge curve; a circle that crosses the
/// plane is coupled only as a point (a stretch not longer than the resolution along the circle,
/// on the plane), never between two of its crossings nor over a whole turn. Any other edge
/// curve (a circle against a cylinder, a cone, a sphere or a torus; a straight one against the
/// last three; a B-spline, a helix or a marched curve against any of the five) is judged by its
/// gap to the surface (KyrGeoCurveSurfaceRoots::Gap): a point stretch is coupled when its point
/// lies within the resolution of the surface, a longer stretch when its 65 evenly spread samples
/// all do; such a stretch is merged along the p-line between the two inputs' surface parameters
/// when that p-line, read through the stretch's affine map, keeps within the resolution of the
/// edge curve at the same samples, and raises kUnsupportedOperands at the run otherwise.
/// - Both inputs within the resolution of the plane: coupled. When the stretch is longer than
///   the resolution, the merged curve is the merged edge curve of the edge curve and the p-line
///   of the stretch on the plane (running from the first input to the second, the edge curve
///   being its reference curve), with a point on it at each input (GetCorrespondingPOEC). A
///   stretch not longer than the resolution is coupled without merged curve.
/// - Otherwise not coupled.
/// The confusion point and the tangent case are recorded; a straight stretch against a plane
/// needs neither. The two curves of the edges are kept for the operands that need them.
///
/// Use: create with KyrCreateCouplingEdgeCrvSur; SetInputData twice (first input, then second);
/// SetConfusionPoint and SetTangentCase (optional); Run; read; Remove. Reading before a
/// successful Run raises KyrGeoOperatorsError kNotRun; Run with fewer than two inputs, or a
/// third input, raises kBadArgument.
class KyrCouplingEdgeCrvSur : public KyrGeoOperator {
 public:
  /// The coupling of `edgeCurve` (between `start` and `end`, its ends in the edge's sense) with
  /// `surface`; `curveE` and `curveF` are the curves of the two edges. Raises
  /// KyrGeoOperatorsError kBadArgument for a null factory, edge curve or surface, or an end not
  /// on the edge curve, kUnsupportedOperands for another pair than those of the class comment.
  KyrCouplingEdgeCrvSur(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                        KyrEdgeCurve* edgeCurve, KyrPointOnEdgeCurve* start,
                        KyrPointOnEdgeCurve* end, KyrCurve* curveE, KyrCurve* curveF,
                        KyrSurface* surface);
  ~KyrCouplingEdgeCrvSur() override;

  /// Gives the next input: its point on the edge curve, the curve it was found on and its
  /// parameter on the surface.
  void SetInputData(KyrPointOnEdgeCurve* point, KyrCurve* curve, const KyrSurParam& param);
  /// Records the point at which a confusion holds.
  void SetConfusionPoint(KyrPointOnEdgeCurve* point);
  /// Records the tangent case (1) or not (0).
  void SetTangentCase(int on);

  /// The work of Run: answers 0.
  int RunOperator() override;

  /// Whether the two inputs are coupled.
  bool GetCoupling() const;
  /// The merged curve of the coupling, null without (owned by the factory).
  KyrEdgeCurve* GetMergedCurve() const;
  /// The p-curve of the coupling on the surface (a new p-line, or the edge curve's own member on
  /// the surface), null without merged curve.
  KyrPCurve* GetPCurve() const;
  /// The point on the merged curve at the input `input` (one of the two input points); null
  /// without merged curve. Another point raises kBadArgument.
  KyrPointOnEdgeCurve* GetCorrespondingPOEC(const KyrPointOnEdgeCurve* input) const;

  KyrPointOnEdgeCurve* GetConfusionPoint() const { return confusionPoint_; }
  int GetTangentCase() const { return tangent_; }

 private:
  /// The member p-curve of the edge curve on the surface, with its map in `map`; null when none.
  KyrPCurve* MemberOn(KyrMapX& map) const;
  /// A new p-line of the surface from `from` to `to`.
  KyrPCurve* NewPLine(const KyrSurParam& from, const KyrSurParam& to);
  /// The map sending `low` to 0 and `high` to 1.
  static KyrMapX StretchMap(double low, double high);
  /// The work of Run for another pair than a straight edge curve and a plane, between the edge
  /// curve's `a` and `b`.
  void RunOnSurface(double a, double b, const KyrGeoStraightCurve& carrier);
  /// The work of Run for the pairs measured by the gap to the surface, between the edge curve's
  /// `a` and `b` (`point` when the stretch is not longer than the resolution).
  void RunByGap(double a, double b, bool point);
  /// `param` first, then, in each direction in which the surface closes and `param` lies on the
  /// seam, the same point at the other end of the period.
  std::vector<KyrSurParam> SeamRepresentatives(const KyrSurParam& param) const;
  /// The work of Run for a circular edge curve and a plane.
  void RunCircleOnPlane(double a, double b);
  /// Makes the merged curve of the stretch with `pcurve`, read through `map`.
  void Merge(double a, double b, KyrPCurve* pcurve, const KyrMapX& map);

  struct Input {
    KyrPointOnEdgeCurve* point = nullptr;
    KyrCurve* curve = nullptr;
    KyrSurParam param;
  };

  KyrEdgeCurve* edgeCurve_;
  KyrPointOnEdgeCurve* start_;
  KyrPointOnEdgeCurve* end_;
  KyrCurve* curveE_;
  KyrCurve* curveF_;
  KyrSurface* surface_;
  Input inputs_[2];
  int inputCount_ = 0;
  KyrPointOnEdgeCurve* confusionPoint_ = nullptr;
  int tangent_ = 0;
  bool coupled_ = false;
  KyrEdgeCurve* merged_ = nullptr;
  KyrPCurve* pcurve_ = nullptr;
  KyrPointOnEdgeCurve* corresponding_[2] = {nullptr, nullptr};
};

/// Makes the coupling operator on `factory` with `configuration` (see the class); the caller
/// releases it with Remove.
KyrCouplingEdgeCrvSur* KyrCreateCouplingEdgeCrvSur(KyrGeoFactory* factory,
                                                   KyrSoftwareConfiguration* configuration,
                                                   KyrEdgeCurve* edgeCurve,
                                                   KyrPointOnEdgeCurve* start,
                                                   KyrPointOnEdgeCurve* end, KyrCurve* curveE,
                                                   KyrCurve* curveF, KyrSurface* surface);
