#pragma once

#include <vector>

#include "KyrCrvParam.h"
#include "KyrGeoOperator.h"

class KyrEdgeCurve;
class KyrGeoFactory;
class KyrPCurve;
class KyrPointOnEdgeCurve;
class KyrSoftwareConfiguration;
class KyrSurface;

/// The sharpness cut of an edge curve between two faces: the zones, in curve order, along
/// which the faces meet with one sharpness (one kind and one convexity). Handled pair: two
/// planes, along which the angle of the faces is the same everywhere, so the edge curve is one
/// zone from its start point to its end point; other surfaces are refused when the operator is
/// made (KyrGeoOperatorsError kUnsupportedOperands), never answered with a made-up zone.
///
/// Use: create with KyrCreateEdgeCurveSharpnessCut; SetAngularTol; Run; BeginningZone, then
/// NextZone until it answers 0, GetExtremities of the current zone; Remove. Reading before Run
/// raises kNotRun.
class KyrEdgeCurveSharpnessCut : public KyrGeoOperator {
 public:
  KyrEdgeCurveSharpnessCut(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                           KyrEdgeCurve* curve, KyrPointOnEdgeCurve* start,
                           KyrPointOnEdgeCurve* end, short side, KyrPCurve* pcurve1,
                           KyrSurface* surface1, short orientation1, KyrPCurve* pcurve2,
                           KyrSurface* surface2, short orientation2);
  ~KyrEdgeCurveSharpnessCut() override;

  /// The angle (radians) within which the faces meet smoothly.
  void SetAngularTol(double tolerance) { tolerance_ = tolerance; }
  /// The work of Run: answers 0.
  int RunOperator() override;
  /// Goes to the first zone; 1 when there is one.
  int BeginningZone();
  /// Goes to the next zone; 0 after the last.
  int NextZone();
  /// New points of the factory on the edge curve at the start and end of the current zone (each
  /// output may be null); the caller removes them.
  void GetExtremities(KyrPointOnEdgeCurve** start, KyrPointOnEdgeCurve** end);

 private:
  KyrEdgeCurve* curve_;
  KyrCrvParam start_;
  KyrCrvParam end_;
  double tolerance_ = 0.0087266463;
  std::vector<std::pair<KyrCrvParam, KyrCrvParam>> zones_;
  int current_ = -1;
};

/// The sharpness cut of `curve` from `start` to `end` between the faces of p-curves `pcurve1`
/// on `surface1` and `pcurve2` on `surface2` (with their orientations), the edge running with
/// `side` on the first face.
KyrEdgeCurveSharpnessCut* KyrCreateEdgeCurveSharpnessCut(
    KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration, KyrEdgeCurve* curve,
    KyrPointOnEdgeCurve* start, KyrPointOnEdgeCurve* end, short side, KyrPCurve* pcurve1,
    KyrSurface* surface1, short orientation1, KyrPCurve* pcurve2, KyrSurface* surface2,
    short orientation2);
