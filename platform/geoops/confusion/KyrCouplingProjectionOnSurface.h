#pragma once

#include "KyrGeoOperator.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrTopSharpness.h"

class KyrEdgeCurve;
class KyrGeoFactory;
class KyrPCurve;
class KyrPointOnEdgeCurve;
class KyrSoftwareConfiguration;
class KyrSurface;

/// The coupling of two projected points: the points of two carrier curves (a and b, the
/// vertices projected) have their images on the other operand, and the operator finds the curve
/// that joins the two images there, at the factory's resolution. Two forms:
/// - On an edge: both images lie on a main edge curve (the image of a on it, the image of b on
///   it or on another curve that runs along it: on the same line, or, for a main curve that is
///   not straight, within the resolution of it, inside its limits first and then over its own,
///   where the nearest point gives b's parameter, KyrNearestOnCurve). The images
///   at one place are coupled without curve (GetEdgeCurve null); apart, they are coupled along the
///   main curve itself, from the image of a to the image of b. An image of b on another curve off
///   the main one (farther than the resolution from it) is not coupled: no curve of the edge
///   joins the two images.
/// - On a surface: both images are points of the surface (found by its InvertPoint within the
///   resolution). At one place they are coupled without curve; apart, along a new p-line of the
///   surface from the image of a (parameter 0) to the image of b (parameter 1): a segment on a
///   plane; on any surface the straight way in (u, v) that goes, in each closed direction, the
///   short way round (at most half a period: on a cylinder an arc, a meridian or a helix; on a
///   sphere an arc of a parallel or of a meridian, or a loxodrome-like path). An image on the
///   seam takes the end of the period that keeps the path off it. A path across the seam is not
///   handled yet (the run stops on "KyrCouplingProjectionOnSurface::RunOnSurface (a path across
///   the seam)"). An image off the surface by more than the resolution, or one the surface
///   cannot invert, is not coupled.
/// In both forms, limits set on a curve (SetLimits) bound the points on it: a point outside is
/// not coupled. The sharpness, the direction, the posing mode and the gaps are kept for the
/// operands that need them; the exact geometry handled here does not depend on them.
///
/// Use: create with KyrCreateCouplingProjectionOnSurface; SetLimits (optional, once per curve),
/// SetGap1 and SetGap2 (optional), SetPosageMode; Run; read; Remove. Reading before a successful
/// Run raises KyrGeoOperatorsError kNotRun.
class KyrCouplingProjectionOnSurface : public KyrGeoOperator {
 public:
  /// The form on an edge: the carriers `curveA` and `curveB` with the points `pointA` and
  /// `pointB` on them, the images `imageA` (on `main`) and `imageB` with the p-curves of the
  /// edges they lie on (may be null), the sharpness of the main edge between its faces, the
  /// direction (null along the normal) and the main edge curve. Raises KyrGeoOperatorsError
  /// kBadArgument for a null factory, curve or point, or a point not on its curve.
  KyrCouplingProjectionOnSurface(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                                 KyrEdgeCurve* curveA, KyrPointOnEdgeCurve* pointA,
                                 KyrEdgeCurve* curveB, KyrPointOnEdgeCurve* pointB,
                                 KyrPointOnEdgeCurve* imageA, KyrPCurve* pcurveA,
                                 KyrPointOnEdgeCurve* imageB, KyrPCurve* pcurveB,
                                 const KyrTopSharpness& sharpness,
                                 const KyrMathDirection* direction, KyrEdgeCurve* main);
  /// The form on a surface: the carriers and their points as above, the surface and the images
  /// `imageA` and `imageB` on it. Raises kBadArgument as above, or for a null surface.
  KyrCouplingProjectionOnSurface(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                                 KyrEdgeCurve* curveA, KyrPointOnEdgeCurve* pointA,
                                 KyrEdgeCurve* curveB, KyrPointOnEdgeCurve* pointB,
                                 KyrSurface* surface, const KyrMathPoint& imageA,
                                 const KyrMathPoint& imageB, const KyrMathDirection* direction);
  ~KyrCouplingProjectionOnSurface() override;

  /// The limits on the main curve (`mode` 0, the form on an edge only), on a's carrier (1) or on
  /// b's carrier (2): two points on that curve, in any order. Another mode, or a point not on the
  /// curve, raises kBadArgument.
  void SetLimits(int mode, KyrPointOnEdgeCurve* low, KyrPointOnEdgeCurve* high);
  /// The points of the first gap between the carriers (the points of a and b when the two
  /// carriers differ).
  void SetGap1(KyrPointOnEdgeCurve* first, KyrPointOnEdgeCurve* second);
  /// The points of the second gap between the carriers.
  void SetGap2(KyrPointOnEdgeCurve* first, KyrPointOnEdgeCurve* second);
  /// The posing mode (0: the images are coupled where they stand).
  void SetPosageMode(int mode);

  /// The work of Run: answers 0.
  int RunOperator() override;

  /// Whether the two images are coupled.
  bool GetCoupling() const;
  /// The coupling curve (the main curve, or a new edge curve on the surface), null when the
  /// images meet or are not coupled; `start` and `end` receive its points at the images of a and
  /// b (null without curve).
  KyrEdgeCurve* GetEdgeCurve(KyrPointOnEdgeCurve*& start, KyrPointOnEdgeCurve*& end) const;
  /// The p-curve of the coupling curve on the surface (form on a surface), else null.
  KyrPCurve* GetPCurve() const;

  const KyrTopSharpness& GetSharpness() const { return sharpness_; }
  int GetPosageMode() const { return posageMode_; }
  /// The direction given, null along the normal.
  const KyrMathDirection* GetDirection() const { return hasDirection_ ? &direction_ : nullptr; }

 private:
  struct Limits {
    bool set = false;
    double low = 0.0;
    double high = 0.0;
  };
  // Whether `param` of `curve` lies inside `limits`, within the resolution read on the curve.
  bool Inside(const Limits& limits, const KyrEdgeCurve* curve, double param) const;
  void RunOnEdge();
  void RunOnSurface();

  KyrEdgeCurve* carriers_[2];
  KyrPointOnEdgeCurve* points_[2];
  KyrEdgeCurve* main_ = nullptr;
  KyrPointOnEdgeCurve* images_[2] = {nullptr, nullptr};
  KyrPCurve* imagePCurves_[2] = {nullptr, nullptr};
  KyrSurface* surface_ = nullptr;
  KyrMathPoint imagePoints_[2];
  KyrTopSharpness sharpness_{};
  KyrMathDirection direction_;
  bool hasDirection_ = false;
  Limits limits_[3];
  KyrPointOnEdgeCurve* gaps_[2][2] = {{nullptr, nullptr}, {nullptr, nullptr}};
  int posageMode_ = 0;
  bool coupled_ = false;
  KyrEdgeCurve* curve_ = nullptr;
  KyrPointOnEdgeCurve* ends_[2] = {nullptr, nullptr};
  KyrPCurve* pcurve_ = nullptr;
};

/// Makes the coupling operator in the form on an edge (see the class); the caller releases it
/// with Remove.
KyrCouplingProjectionOnSurface* KyrCreateCouplingProjectionOnSurface(
    KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration, KyrEdgeCurve* curveA,
    KyrPointOnEdgeCurve* pointA, KyrEdgeCurve* curveB, KyrPointOnEdgeCurve* pointB,
    KyrPointOnEdgeCurve* imageA, KyrPCurve* pcurveA, KyrPointOnEdgeCurve* imageB,
    KyrPCurve* pcurveB, const KyrTopSharpness& sharpness, const KyrMathDirection* direction,
    KyrEdgeCurve* main);

/// Makes the coupling operator in the form on a surface (see the class); the caller releases it
/// with Remove.
KyrCouplingProjectionOnSurface* KyrCreateCouplingProjectionOnSurface(
    KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration, KyrEdgeCurve* curveA,
    KyrPointOnEdgeCurve* pointA, KyrEdgeCurve* curveB, KyrPointOnEdgeCurve* pointB,
    KyrSurface* surface, const KyrMathPoint& imageA, const KyrMathPoint& imageB,
    const KyrMathDirection* direction);
