#pragma once

#include "KyrGeoOperator.h"
#include "KyrSurParam.h"

class KyrCurve;
class KyrEdgeCurve;
class KyrGeoFactory;
class KyrPCurve;
class KyrPointOnEdgeCurve;
class KyrSoftwareConfiguration;
class KyrSurface;

/// Coupling of an edge curve with a surface between two points: whether the stretch of the edge
/// curve between the two input points lies on the surface, and when it does the curve that
/// stands for it on both (the merged curve), at the factory's resolution. Handled pair: a
/// straight edge curve (over lines or p-lines on planes; see KyrGeoStraightCurve) and a plane.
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
  /// on the edge curve, kUnsupportedOperands for another pair than a straight edge curve and a
  /// plane.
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
  /// The p-line of the coupling on the surface, null without merged curve.
  KyrPCurve* GetPCurve() const;
  /// The point on the merged curve at the input `input` (one of the two input points); null
  /// without merged curve. Another point raises kBadArgument.
  KyrPointOnEdgeCurve* GetCorrespondingPOEC(const KyrPointOnEdgeCurve* input) const;

  KyrPointOnEdgeCurve* GetConfusionPoint() const { return confusionPoint_; }
  int GetTangentCase() const { return tangent_; }

 private:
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
