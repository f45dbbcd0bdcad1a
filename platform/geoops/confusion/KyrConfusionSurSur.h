#pragma once

#include "KyrGeoOperator.h"
#include "KyrListTypes.h"
#include "KyrRawColl.h"
#include "KyrSurLimits.h"

class KyrGeoFactory;
class KyrSoftwareConfiguration;
class KyrSurface;

/// Whether two surfaces coincide inside closed loops drawn on both: each loop is a chain of
/// pieces, the i-th piece being the stretch `limits[i]` of `edgeCurves[i]`, carried by the
/// p-curve `pcurvesA[i]` on surface A (and `pcurvesB[i]` on surface B). The loops follow one
/// another in the lists, `loopSizes` giving the number of pieces of each.
///
/// The run (for the surfaces of this platform) draws each loop in the parameters of surface A
/// from its p-curves, checks that consecutive pieces meet (either end to either end, within the
/// second tolerance, the first one by default), then samples points strictly inside the loops:
/// the points of a grid over the loops' parameter box that fall inside a loop (and inside the
/// domain of A, when one is given), farther from the loop's boundary than the tolerance. Every
/// sample lying within the tolerance of surface B (inside B's domain when given) makes the
/// surfaces confused.
///
/// Diagnoses (GetDiagnosis): kError before a run or for inputs that do not fit together,
/// kNotConfused, kConfused, kNonClosedLoops (two consecutive pieces apart), kNoSamplingPoints
/// (loops without inside, such as a loop folded onto a line).
///
/// Use: create with KyrCreateConfusion; SetDomains and SetSecondTolerance (optional); Run;
/// GetDiagnosis; Remove.
class KyrConfusionSurSur : public KyrGeoOperator {
 public:
  static constexpr int kError = 0;
  static constexpr int kNotConfused = 1;
  static constexpr int kConfused = 2;
  static constexpr int kNonClosedLoops = 4;
  static constexpr int kNoSamplingPoints = 5;

  /// The lists are copied (the curves stay the caller's). Raises KyrGeoOperatorsError
  /// kBadArgument for a null factory or surface.
  KyrConfusionSurSur(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                     KyrSurface* surfaceA, KyrSurface* surfaceB, const KyrRawCollint& loopSizes,
                     const KyrListPtrKyrPCurve& pcurvesA, const KyrListPtrKyrPCurve& pcurvesB,
                     const KyrListPtrKyrEdgeCurve& edgeCurves, const KyrListPtrKyrCrvLimits& limits,
                     double tolerance, int skill);
  ~KyrConfusionSurSur() override;

  /// The parameter domains of the two surfaces (null: unbounded).
  void SetDomains(const KyrSurLimits* domainA, const KyrSurLimits* domainB);
  /// The tolerance at which consecutive pieces of a loop still meet.
  void SetSecondTolerance(double tolerance);

  /// The work of Run: answers 0.
  int RunOperator() override;
  /// The diagnosis of the last run (kError before any run).
  int GetDiagnosis() const { return diagnosis_; }

 private:
  int Diagnose() const;

  KyrSurface* surfaces_[2];
  KyrRawCollint loopSizes_;
  KyrListPtrKyrPCurve pcurvesA_;
  KyrListPtrKyrPCurve pcurvesB_;
  KyrListPtrKyrEdgeCurve edgeCurves_;
  KyrListPtrKyrCrvLimits limits_;
  double tolerance_;
  double secondTolerance_ = -1.0;
  KyrSurLimits domains_[2];
  bool bounded_[2] = {false, false};
  int diagnosis_ = kError;
};

/// Makes the confusion test of `surfaceA` and `surfaceB` inside the loops given (see the class);
/// `tolerance` is read and kept as given. The caller releases it with Remove.
KyrConfusionSurSur* KyrCreateConfusion(KyrGeoFactory* factory,
                                       KyrSoftwareConfiguration* configuration,
                                       KyrSurface* surfaceA, KyrSurface* surfaceB,
                                       const KyrRawCollint& loopSizes,
                                       const KyrListPtrKyrPCurve& pcurvesA,
                                       const KyrListPtrKyrPCurve& pcurvesB,
                                       const KyrListPtrKyrEdgeCurve& edgeCurves,
                                       const KyrListPtrKyrCrvLimits& limits, double& tolerance,
                                       int skill);
