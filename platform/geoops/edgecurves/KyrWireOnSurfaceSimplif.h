#pragma once

#include <vector>

#include "KyrGeoOperator.h"

class KyrEdgeCurve;
class KyrGeoFactory;
class KyrPCurve;
class KyrPointOnEdgeCurve;
class KyrSoftwareConfiguration;
class KyrSurLimits;
class KyrSurface;

/// One curve of a chain on a surface: its edge curve, its p-curve on the surface and its start
/// and end points on the edge curve, taken the way the chain runs.
struct KyrCurveOnSurfaceRun {
  KyrEdgeCurve* curve = nullptr;
  KyrPCurve* pcurve = nullptr;
  KyrPointOnEdgeCurve* start = nullptr;
  KyrPointOnEdgeCurve* end = nullptr;
};

/// Whether `next` continues `previous` as one curve (their edge curves concatenable at the end of
/// `previous` and the start of `next`, KyrConcatenateEdgeCurves::IsConcatenable).
bool KyrCurveOnSurfaceContinues(const KyrCurveOnSurfaceRun& previous,
                                const KyrCurveOnSurfaceRun& next,
                                KyrSoftwareConfiguration* configuration);
/// Merges `chain` (at least two curves that continue each other) into one new edge curve of
/// `factory` written to `merged`, with its p-curve on `surface` and two new points at the chain's
/// first and last points. False, with nothing left in the factory, when the concatenation gives
/// no curve or one without p-curve on the surface.
bool KyrMergeCurvesOnSurface(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                             KyrSurface* surface, const std::vector<KyrCurveOnSurfaceRun>& chain,
                             KyrCurveOnSurfaceRun& merged);

/// Simplification of a chain of curves lying on one surface: the consecutive curves of the
/// chain that continue each other as one curve are merged into one new edge curve; the others
/// are answered as they were given.
///
/// The chain is given in wire order: input k is an edge curve, its p-curve on the surface and
/// its start and end points on the edge curve, taken the way the chain runs (from the start
/// point to the end point). Two consecutive inputs continue each other when their edge curves
/// are concatenable at the end of the first and the start of the second
/// (KyrConcatenateEdgeCurves::IsConcatenable: straight or circular edge curves, within the
/// resolution of the first curve's factory); a group of such inputs is merged by the platform's
/// concatenation into a new edge curve in the factory, which must carry a p-curve on the
/// surface (else the group stays unmerged). The tolerance given by SetTolerance is kept for the
/// callers that read it; the concatenation measures with the factory's resolution.
///
/// Result curves come in wire order, one per group: a group of one input is that input (its
/// edge curve, p-curve and points); a merged group is the new edge curve, its p-curve on the
/// surface and two new points on it at the chain's first and last points. Every result curve
/// runs along the wire (GetOrientationVsWire answers 1). Nothing is made when no group merges
/// (GetNumberOfCurves then equals the number of inputs); what is made belongs to the factory
/// and is handed to the caller.
///
/// Use: create (the four arrays are copied); SetTolerance; Run; GetNumberOfCurves; NextCurve
/// before each result curve (false after the last); GetEdgeCurve, GetOrientationVsWire;
/// GetCorrespondingNewGeometries for an input; Remove. Reading before a successful Run raises
/// KyrGeoOperatorsError kNotRun. RunOperator answers 1 (and makes nothing) for a null input,
/// a p-curve whose surface is not the given one, or no surface; else 0.
class KyrWireOnSurfaceSimplif : public KyrGeoOperator {
 public:
  /// An operator on `factory` (not null, else kBadArgument) with `configuration` (may be null)
  /// for the `count` inputs of the four arrays (`count` entries each), on `surface` within
  /// `limits` (may be null).
  KyrWireOnSurfaceSimplif(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                          int count, KyrEdgeCurve* const* edgeCurves, KyrPCurve* const* pcurves,
                          KyrPointOnEdgeCurve* const* starts, KyrPointOnEdgeCurve* const* ends,
                          KyrSurface* surface, const KyrSurLimits* limits,
                          int skill = kKyrGeoSkillStandard);
  ~KyrWireOnSurfaceSimplif() override;

  /// The tolerance of the simplification (model units).
  void SetTolerance(double tolerance);
  double GetTolerance() const { return tolerance_; }

  /// The work of Run (see the class comment).
  int RunOperator() override;

  /// The number of result curves.
  int GetNumberOfCurves() const;
  /// Steps to the next result curve (the first one on the first call): false after the last.
  bool NextCurve();
  /// The current result curve: its edge curve, and its p-curve on the surface and its start and
  /// end points on the edge curve through the out-arguments. Null (outs null) before the first
  /// NextCurve or after the last.
  KyrEdgeCurve* GetEdgeCurve(KyrPCurve*& pcurve, KyrPointOnEdgeCurve*& start,
                             KyrPointOnEdgeCurve*& end) const;
  /// The orientation of the current result curve against the wire: 1 (0 without current curve).
  int GetOrientationVsWire() const;
  /// The edge curve of the result curve that input `index` (0-based) went into; null for an
  /// index outside the inputs.
  KyrEdgeCurve* GetCorrespondingNewGeometries(int index) const;

 private:
  using Input = KyrCurveOnSurfaceRun;
  using Result = KyrCurveOnSurfaceRun;

  KyrGeoFactory* factory_ = nullptr;
  KyrSoftwareConfiguration* configuration_ = nullptr;
  std::vector<Input> inputs_;
  KyrSurface* surface_ = nullptr;
  double tolerance_ = 0.0;
  std::vector<Result> results_;
  std::vector<int> groupOf_;
  int current_ = -1;
};
