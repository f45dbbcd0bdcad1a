#pragma once

#include "KyrMapX.h"

class KyrEdgeCurve;
class KyrGeoFactory;
class KyrPCurve;
class KyrPointOnEdgeCurve;
class KyrSoftwareConfiguration;

/// Report of points between an edge curve and its projection on a surface: given the part of
/// the source edge curve between two points and the part of the image edge curve between the
/// two points that are their images (in the same order), it answers for a point of one part its
/// equivalent point on the other. Between two straight edge curves (the projections of straight
/// curves on planes, KyrProjectionCrvSur, are affine) and between two circles about one axis
/// (KyrGetCircleOfCurve: within the resolution and the angle tolerance; a projection along the
/// axis or across it keeps the angle about it, and both curves run affinely in their angles),
/// the equivalent point lies at the same ratio of the way between the two ends in parameter; the
/// projection's parameter map is kept for the callers but not needed. The ends themselves answer
/// the other part's ends (the same objects); other points are made in the factory, which holds
/// them (the caller removes them when done). Between curves of other kinds the image is read as
/// the foot of an orthogonal projection: the equivalent on the image of a point of the source is
/// the image part's point nearest to it (KyrNearestOnCurve), and the
/// equivalent on the source of a point of the image is the source part's point whose nearest
/// image point it is (a bisection along the source part, whose images run from one image end to
/// the other).
///
/// The object is made by one of its constructors and deleted by its user.
class KyrProjectionReportEdgeCrvSur {
 public:
  /// The report on `factory` with `mapping` (may be null; copied), between `source` from
  /// `sourceStart` to `sourceEnd` and `image` from `imageStart` to `imageEnd`; `support` is the
  /// p-curve the image lies along (may be null). The objects are not counted: they must outlive
  /// the report.
  KyrProjectionReportEdgeCrvSur(KyrGeoFactory* factory, const KyrMapX* mapping,
                                KyrEdgeCurve* source, KyrPointOnEdgeCurve* sourceStart,
                                KyrPointOnEdgeCurve* sourceEnd, KyrEdgeCurve* image,
                                KyrPointOnEdgeCurve* imageStart, KyrPointOnEdgeCurve* imageEnd,
                                KyrPCurve* support = nullptr);
  /// The same with the software configuration `configuration` (not counted; may be null).
  KyrProjectionReportEdgeCrvSur(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                                const KyrMapX* mapping, KyrEdgeCurve* source,
                                KyrPointOnEdgeCurve* sourceStart, KyrPointOnEdgeCurve* sourceEnd,
                                KyrEdgeCurve* image, KyrPointOnEdgeCurve* imageStart,
                                KyrPointOnEdgeCurve* imageEnd, KyrPCurve* support = nullptr);

  /// The equivalent of `point` on the other edge curve: `point` is read on the source edge curve
  /// when it lies on it, else on the image. Null when `point` lies on neither, when an end is
  /// missing or when the factory refuses the new point.
  KyrPointOnEdgeCurve* GetEquivalentPoint(KyrPointOnEdgeCurve* point) const;
  /// The equivalent on `to` of `point` read on `from` (the source and the image, in either
  /// order); `support` is the caller's p-curve and is not needed. Null as above, and when `from`
  /// and `to` are not the two edge curves of the report.
  KyrPointOnEdgeCurve* GetEquivalentPoint(KyrPointOnEdgeCurve* point, KyrEdgeCurve* from,
                                          KyrEdgeCurve* to, KyrPCurve* support) const;
  /// Gives in `result` the equivalent on `to` of `point` read on `from` (as GetEquivalentPoint)
  /// and answers whether there is one.
  bool ReportPoint(KyrPointOnEdgeCurve* point, KyrEdgeCurve* from, KyrEdgeCurve* to,
                   KyrPointOnEdgeCurve*& result, KyrPCurve* support) const;

  /// The projection's parameter map (the identity when none was given).
  const KyrMapX& GetMapping() const { return mapping_; }
  /// The software configuration given (null for the constructor without one).
  KyrSoftwareConfiguration* GetConfiguration() const { return configuration_; }

 private:
  KyrGeoFactory* factory_;
  KyrSoftwareConfiguration* configuration_;
  KyrMapX mapping_;
  KyrEdgeCurve* curves_[2];
  KyrPointOnEdgeCurve* starts_[2];
  KyrPointOnEdgeCurve* ends_[2];
  KyrPCurve* support_;
};
