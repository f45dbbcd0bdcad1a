#pragma once

#include <vector>

#include "KyrCrvLimits.h"

class KyrCurve;
class KyrTopData;

/// What a curve arrangement does.
enum KyrArrangeMode : int {
  /// Checks the given orientations against the chain.
  KyrArrangeCheckOrientations = 0,
  /// Computes the orientations along the chain, from ends that touch within the tolerance.
  KyrArrangeComputeOrientations = 1,
  /// Computes the orientations along the chain from the nearest ends, without tolerance.
  KyrArrangeComputeOrientationsByNearestEnds = 2,
  /// Finds the chain: the order of the curves, their orientations and where the chain starts.
  KyrArrangeChain = 3
};

/// Takes bounded curves meant to form one chain (a wire, the boundary of a skin) and checks
/// their given orientations, computes their orientations along the chain, or finds the chain
/// itself. It works on the end points only (each curve evaluated at the two ends of its limits)
/// with one distance tolerance. A plain tool: made by its caller, run once, read, destroyed.
///
/// Orientations: +1 the curve runs in its own direction along the chain, -1 reversed, 2 not
/// determined (no end within the tolerance).
///
/// Orientation modes (0, 1, 2): the orientation of curve k comes from the ends at which curves
/// k-1 and k touch (for curves 0 and 1, both from their touching ends): the first pair of ends
/// among (start, start), (start, end), (end, start), (end, end) closer than the tolerance; at
/// the level KyrOrxVersionLevel_Corner_MultipleConfusion and above, two p-curves of one surface
/// take among those pairs the one nearest in the surface's parameters. Mode 2 takes the nearest
/// ends whatever their distance. Mode 0 compares the computed orientations with the given ones:
/// every curve agreeing gives validity 1, every one opposite -1, otherwise 0; a curve whose
/// computed orientation is undetermined writes an error block to the platform's error output.
///
/// Arrangement (mode 3): the chain grows from the first curve, taking at each step the curve
/// closest to one of its two free ends; it then starts after its largest gap (an open chain
/// runs from one free end to the other) and is turned over when its first and last curves both
/// run reversed.
///
/// Errors: KyrTopOpIntError number 16, "TopOpIntBadGeometry" of the catalogue
/// "KyrTopologicalOperators", from the constructor, for fewer than two curves, a null curve
/// (after a null report), limits whose low parameter is above the high one (the platform's limits
/// are kept ordered, so this guards only against a broken limits object), and in mode 0 a missing
/// orientation array or a given orientation other than +1 or -1. The limits of this platform
/// carry no marker of their own, so given limits are otherwise always accepted.
///
/// A pass of the arrangement in which no remaining curve lies nearer to one free end than to the
/// other (two curves closing a loop with coincident ends) appends the first remaining curve by
/// its nearest end, so that every curve enters the chain.
class KyrCurvesArrange {
 public:
  /// A tool on the `count` curves `curves` (not owned), bounded by `limits` (the curves' own
  /// limits when null), with the distance `tolerance`, the given `orientations` (read in mode 0
  /// only; may be null in the other modes) and the `mode`. `data` (may be null) gives the
  /// software configuration. Throws as the class comment says.
  KyrCurvesArrange(const KyrTopData* data, int count, KyrCurve* const* curves,
                   const KyrCrvLimits* limits, double tolerance, const short* orientations,
                   KyrArrangeMode mode);
  virtual ~KyrCurvesArrange();
  KyrCurvesArrange(const KyrCurvesArrange&) = delete;
  KyrCurvesArrange& operator=(const KyrCurvesArrange&) = delete;

  /// Runs the arrangement in mode 3, the orientation run in the other modes.
  void Run();
  /// In mode 3, when both arrays are given, copies the arranged curves and their orientations
  /// into `curves` and `orientations` (`count` entries each); otherwise does nothing.
  void GetArrangedCurves(KyrCurve** curves, short* orientations) const;
  /// In modes 1 and 2, when the array is given, copies the computed orientations into
  /// `orientations` (`count` entries); otherwise does nothing.
  void GetComputedOrientations(short* orientations) const;
  /// 1 at construction; after a run in mode 0, 1 when every given orientation agrees, -1 when
  /// every one is opposite, 0 otherwise.
  short IsOrientationValid() const { return validity_; }

 private:
  struct Touch {
    int i = -1;  // 0 start, 1 end of the first curve; -1 none
    int j = -1;  // 2 start, 3 end of the second curve
  };
  Touch FindTouchingEnds(int first, int second) const;
  double Gap(int a, short& selectorA, int b, short& selectorB) const;
  void RunOrientations();
  void RunArrangement();

  int count_;
  std::vector<KyrCurve*> curves_;     // 2 count: working order, then input order
  std::vector<KyrCrvLimits> limits_;  // 2 count: working order, then input order
  double tolerance_;
  std::vector<short> orientations_;
  short level_ = 0;
  KyrArrangeMode mode_;
  short validity_ = 1;
};
