#pragma once

#include <utility>
#include <vector>

#include "KyrListTypes.h"
#include "KyrMathTransformation1D.h"

class KyrCurve;
class KyrEdgeCurve;
class KyrGeoFactory;
class KyrPointOnEdgeCurve;
class KyrSoftwareConfiguration;

/// The concatenation of two edge curves that meet at one end: whether the first, run from its
/// far point to its shared point, is continued by the second, run from its shared point to its
/// far point, as one curve.
///
/// Handled kinds: straight edge curves (KyrGeoStraightCurve) and circular ones
/// (KyrIsCircularCurve). Two straight curves are concatenable when the two shared points lie within
/// the resolution of each other, each far point lies within the resolution of the other curve's
/// line, and the far points lie on either side of the shared point (the second curve goes on where
/// the first stops). Two circular curves are when they run along one circle (centres, radii and
/// planes within the resolution, each far point within the resolution of the other's circle), their
/// shared points meet, the second runs on in the sense of the first (their tangents at the
/// shared point, each turned the way it is run, agree), and the two arcs together go at most
/// once around. A straight curve and a circular one never are. Curves of other kinds (either of
/// the two neither straight nor circular) are concatenable when their shared points meet and
/// - they are made of one curve (a leaf curve of both, the same object) along which the two
///   stretches run one after the other in one sense, neither of them a point, the second not
///   coming back over the first (none of 31 inner samples of it within the resolution of the
///   first: a curve that closes on itself is gone round at most once); or
/// - each holds a p-line of one surface and the two p-lines continue each other: on the
///   surface, the (u, v) segment from the first far point to the second far point passes
///   within the resolution of the shared point and of the middle of each stretch, the shared
///   point strictly between the far points.
/// Other pairs are not concatenable. The resolution is that of the first curve's factory (the
/// default tolerance without one).
class KyrConcatenateEdgeCurves {
 public:
  /// 1 when `first` (from `firstFar` to `firstShared`) and `second` (from `secondShared` to
  /// `secondFar`) make one curve, 0 otherwise. `configuration` may be null. `nbSubCrv` receives
  /// the number of sub-curves of the concatenation (2 when concatenable, else 0); `curves`, when
  /// given, receives them after what it holds: `first` then `second` (nothing when not
  /// concatenable). A null curve or point is a null report and answers 0.
  static int IsConcatenable(KyrEdgeCurve* first, KyrPointOnEdgeCurve* firstFar,
                            KyrPointOnEdgeCurve* firstShared, KyrEdgeCurve* second,
                            KyrPointOnEdgeCurve* secondShared, KyrPointOnEdgeCurve* secondFar,
                            KyrSoftwareConfiguration* configuration, KyrListPtrKyrCurve* curves,
                            int& nbSubCrv);

  // The concatenation itself: made by KyrCreateConcatenateEdgeCurves, given its chain with
  // AddInput, run, read, removed.
  //
  // Handled chains: straight edge curves whose curves are lines and p-lines on planes. The
  // result is a new edge curve in the factory: a line from the chain's first point to its last
  // (parameter 0 to 1) and, for every plane on which each curve of the chain has a p-line, a
  // p-line on that plane over the same stretch (identity map). A chain that is not one straight
  // run (a gap above the resolution between consecutive points, a point off the line, a curve
  // of another kind) gives no result; that is no error.
  //
  // Circular chains (the first input circular): arcs of one circle, each going on from the one
  // before in one sense, together at most once around. The result is a new edge curve on a new
  // circle whose angle 0 is the chain's first point and which turns the way the chain runs
  // (parameter 0 to the swept angle) and, for every elementary surface on which each curve of
  // the chain has a p-line along one parameter (all steps of one sign), the p-line that goes on
  // from the first one's start by their steps in (u, v), over [0, 1] (mapped by the swept
  // angle), and, for every plane on which each curve of the chain has a p-circle, a p-circle of
  // that plane about the first one's centre whose angle is the new circle's. A p-line that would
  // leave the surface's limits (a chain across the seam), or a chain that is not such a run,
  // gives no result, and what was made leaves the factory again.
  //
  // Chains of other kinds (the first input neither straight nor circular), each input going on
  // where the one before stops: when one leaf curve is held by every input, the result is a new
  // edge curve over that curve (its own parameter), which stands for itself; otherwise, when
  // every input holds a p-line of the surface of the first input's first p-line, the result is
  // a new edge curve over a new p-line of that surface from the chain's first point to its last
  // (parameter 0 to 1), which stands for those p-lines, when it passes within the resolution of
  // every input's points and middle. Anything else gives no result.
  KyrConcatenateEdgeCurves(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration);
  ~KyrConcatenateEdgeCurves();
  KyrConcatenateEdgeCurves(const KyrConcatenateEdgeCurves&) = delete;
  KyrConcatenateEdgeCurves& operator=(const KyrConcatenateEdgeCurves&) = delete;

  /// Appends `curve` to the chain, run from `from` to `to` (points on it). Null arguments are a
  /// null report and the input is ignored.
  void AddInput(KyrEdgeCurve* curve, KyrPointOnEdgeCurve* from, KyrPointOnEdgeCurve* to);
  /// Builds the result; answers 0 (with or without a result).
  int Run();
  /// The concatenated edge curve, null when the chain could not be concatenated or before Run.
  KyrEdgeCurve* GetResult() const { return result_; }
  /// The map from the parameter of `curve` (an input edge curve) to the result's parameter;
  /// false, `w` unchanged, for a curve that is no input or without result.
  bool GetCorrespondingTransformation1D(const KyrCurve* curve, KyrMathTransformation1D& w) const;
  /// The curve of the result that stands for `curve` (a curve an input is made of: its line or
  /// one of its p-lines), with the map of parameters in `w`; null for any other curve.
  KyrCurve* GetCorrespondingCurve(const KyrCurve* curve, KyrMathTransformation1D& w) const;
  /// Deletes the operator.
  void Remove() { delete this; }

 private:
  struct Input {
    KyrEdgeCurve* curve;
    KyrPointOnEdgeCurve* from;
    KyrPointOnEdgeCurve* to;
  };
  struct Correspondence {
    const KyrCurve* source;
    KyrCurve* image;
    KyrMathTransformation1D w;
  };
  // Records the map of `input`'s `source` onto `image`, of parameters `s0` and `s1` at the
  // input's two points; false when it cannot be made.
  bool Correspond(const Input& input, const KyrCurve* source, KyrCurve* image, double s0,
                  double s1);
  bool Build();
  bool BuildCircular();
  // KyrConcatenateEdgeCurves.cpp: chains of other kinds, on one shared curve or along p-lines
  // of one surface.
  bool BuildOther();
  // Adds to `result`, made on the shared curve `leaf` over the inputs' `spans`, every other
  // curve all inputs hold; false when one of them does not run along the chain.
  bool CarrySharedCurves(KyrCurve* leaf, const std::vector<std::pair<double, double>>& spans,
                         KyrEdgeCurve* result);

  KyrGeoFactory* factory_ = nullptr;
  KyrSoftwareConfiguration* configuration_ = nullptr;
  std::vector<Input> inputs_;
  KyrEdgeCurve* result_ = nullptr;
  std::vector<Correspondence> correspondences_;
};

/// A concatenation operator on `factory` (null: a null report and null) with `configuration`
/// (may be null); the caller deletes it with Remove.
KyrConcatenateEdgeCurves* KyrCreateConcatenateEdgeCurves(KyrGeoFactory* factory,
                                                         KyrSoftwareConfiguration* configuration);
