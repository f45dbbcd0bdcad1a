#pragma once

#include <vector>

#include "KyrGeoOperator.h"
#include "KyrWireOnSurfaceSimplif.h"

class KyrEdgeCurve;
class KyrGeoFactory;
class KyrPCurve;
class KyrPointOnEdgeCurve;
class KyrSurface;

/// Simplification of the edge curves of a wire on one support surface: consecutive curves that
/// continue each other as one curve (KyrCurveOnSurfaceContinues) are merged into one new edge
/// curve with its p-curve on the surface (KyrMergeCurvesOnSurface); the others are answered as
/// given.
///
/// The inputs come in wire order, each run from its start point to its end point. With the
/// closure simplification on (SetClosureSimplification), a chain that closes on itself (the last
/// end point within the factory's resolution of the first start point) is also merged across
/// its closure: when the last group continues into the first, the two become one result curve,
/// which is then the first result and runs from the last group's start. Result curves come in
/// wire order; a group that the concatenation cannot merge is answered input by input. What is
/// made belongs to the factory and is handed to the caller.
///
/// Use: create (the arrays are copied); SetClosureSimplification; Run; GetNumberOfCurves;
/// NextCurve before each result curve (false after the last); GetEdgeCurve; the walk over the
/// inputs (BeginningInputCurve, then NextInputCurve, false after the last; GetSimplifiedCurveIndex
/// for the current input); Remove. Reading before a successful Run raises KyrGeoOperatorsError
/// kNotRun; RunOperator answers 1 (and makes nothing) for a null input, a p-curve on another
/// surface or no surface, else 0.
class KyrSimplifEdgeCrvOnSupport : public KyrGeoOperator {
 public:
  /// An operator on `factory` (not null, else kBadArgument) for the `count` inputs of the four
  /// arrays, on `surface`.
  KyrSimplifEdgeCrvOnSupport(KyrGeoFactory* factory, int count, KyrEdgeCurve* const* edgeCurves,
                             KyrPCurve* const* pcurves, KyrPointOnEdgeCurve* const* starts,
                             KyrPointOnEdgeCurve* const* ends, KyrSurface* surface,
                             int skill = kKyrGeoSkillStandard);
  ~KyrSimplifEdgeCrvOnSupport() override;

  /// Whether a closed chain is also merged across its closure (off at first).
  void SetClosureSimplification(bool on);

  /// The work of Run (see the class comment).
  int RunOperator() override;

  /// The number of result curves.
  int GetNumberOfCurves() const;
  /// Steps to the next result curve (the first one on the first call): false after the last.
  bool NextCurve();
  /// The current result curve's edge curve, and its p-curve and its start and end points through
  /// the out-arguments; null (outs null) without current curve.
  KyrEdgeCurve* GetEdgeCurve(KyrPCurve*& pcurve, KyrPointOnEdgeCurve*& start,
                             KyrPointOnEdgeCurve*& end) const;
  /// Starts the walk over the inputs before the first one.
  void BeginningInputCurve();
  /// Steps to the next input (the first one after BeginningInputCurve): false after the last.
  bool NextInputCurve();
  /// The index (from 0) of the result curve that the current input went into; -1 without
  /// current input.
  int GetSimplifiedCurveIndex() const;

 private:
  std::vector<KyrCurveOnSurfaceRun> inputs_;
  KyrSurface* surface_ = nullptr;
  bool closure_ = false;
  std::vector<KyrCurveOnSurfaceRun> results_;
  std::vector<int> resultOf_;
  int current_ = -1;
  int currentInput_ = -1;
};
