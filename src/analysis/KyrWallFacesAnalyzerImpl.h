#pragma once

#include <vector>

#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrSurParam.h"
#include "KyrWallFacesAnalyzer.h"
#include "KyrWallFacesAnalyzerPilot.h"

class KyrBody;
class KyrFace;
class KyrGeoFactory;
class KyrMathBox;
class KyrSoftwareConfiguration;
class KyrSurLimits;
class KyrSurface;
class KyrSurfaceRecognizer;

/// The wall-faces analyzer of two faces A and B (of a body, which may be null): whether they are
/// the two sides of a wall and its thickness, whether they are a quasi-offset wall, whether they
/// are two fillets that pair up across a wall.
///
/// Every geometric decision goes through the one-way test (TestWallOneWay), which takes its
/// samples on one face and compares them with the other: first through chains of offset
/// surfaces (the logical-offset option), then through the sampled-point methods (the
/// point-projection and normal-projection options). Options are on when they equal 1 exactly.
///
/// Results: S_OK 0, S_FALSE 1, E_FAIL 0x80004005 (missing input, or undecided). The analyzer
/// owns nothing; it keeps only its mode and the quasi-offset mode byte between questions. Its
/// behaviours over time are chosen by the pilot's switches (KyrWallFacesAnalyzerPilot).
///
/// Tolerances (the factory's tolerance object, the default one without factory; pending
/// tolerance errors are reported first): R the resolution; A the angle tolerance; the lengths
/// L2 (twist detection), L3 (fillet filter) and L4 (approximate fillet pairing) the resolution;
/// the ratio Q (quasi-offset spread against the face size) the angle tolerance read as a ratio;
/// e the relative-test epsilon; the internal angle I the internal tolerance read in radians.
class KyrWallFacesAnalyzerImpl : public KyrWallFacesAnalyzer {
 public:
  /// The tolerance values of one decision (see the class comment).
  struct Tolerances {
    double R = 0.0;
    double A = 0.0;
    double L2 = 0.0;
    double L3 = 0.0;
    double L4 = 0.0;
    double Q = 0.0;
    double e = 0.0;
    double I = 0.0;
  };

  /// The analyzer of `first` (A) and `second` (B) with the three option bytes and `body`. No
  /// pointer is owned and no reference taken; the mode is 1 and the quasi-offset mode off.
  KyrWallFacesAnalyzerImpl(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                           KyrFace* first, KyrFace* second, unsigned char logicalOffsetCheck,
                           unsigned char pointProjectionCheck, unsigned char normalProjectionCheck,
                           KyrBody* body);
  ~KyrWallFacesAnalyzerImpl() override;

  // KyrWallFacesAnalyzerImpl.cpp
  long IsWall(double& thickness) override;
  long IsWall() override;
  long SetMode(int mode) override;
  long GetMode(int& mode) override;
  // KyrWallFacesAnalyzerImpl_QuasiOffset.cpp
  long IsQuasiOffsetWall(double& thickness) override;
  // KyrWallFacesAnalyzerImpl_FilletPair.cpp
  long IsFilletPair() override;

  // KyrWallFacesAnalyzerImpl.cpp
  /// The one-way test of `sampled` (S, the face the samples are taken on) against `other` (F):
  /// 0 a wall (`thickness` written), 1 not a wall, 2 undecided. `relaxed` set takes the samples
  /// near the corners of S's limits (0.01 and 0.99 instead of 0.25 and 0.75).
  int TestWallOneWay(KyrFace* other, KyrFace* sampled, double& thickness, unsigned char& relaxed);
  /// The logical-offset phase in one direction: true with `thickness` when the surface `from`
  /// reaches `to` through a chain of offset surfaces (the sum of their offsets, signed under the
  /// `LogicalOffset` switch, made absolute) and, under `TwistDetection`, the corners of
  /// `fromLimits` mapped along the chain cover part of `toLimits` along usable sides of `to`.
  bool LogicalOffsetChain(KyrSurface* from, const KyrSurLimits& fromLimits, KyrSurface* to,
                          const KyrSurLimits& toLimits, double& thickness);
  /// Positions `param` against `face` into `code` (preset to 10): 0 when the positioning ran, 1
  /// otherwise (no factory, configuration or face; a flushed geometric error).
  int LocateOnFace(KyrFace* face, const KyrSurParam& param, short& code);
  /// The tolerances of the analyzer's decisions.
  Tolerances GetTolerances() const;
  /// The pilot of the analyzer.
  const KyrWallFacesAnalyzerPilot& GetPilot() const { return pilot_; }
  /// Whether the analyzer is in quasi-offset mode.
  bool IsInQuasiOffsetMode() const { return quasiOffsetMode_ == 1; }

  // KyrWallFacesAnalyzerImpl_Sampling.cpp
  /// The point-projection method on the five samples `samples` of S against F: 0 a wall
  /// (`thickness` written), 1 no wall, 2 the centre sample did not project, 3 try shifted samples.
  int TestByPointProjection(const KyrSurParam samples[5], KyrFace* other, KyrFace* sampled,
                            double resolution, double& thickness);
  /// The normal-projection method: 0, 1, 3 as above, 4 no sample projected at all; E_FAIL when
  /// the internal tolerances are needed and missing.
  int TestByNormalProjection(const KyrSurParam samples[5], KyrFace* other, KyrFace* sampled,
                             double resolution, double& thickness);
  /// The closest point of `surface` to `point` through the analytic form of its underlying
  /// surface: 0 with `distance`, `param` and `success` 1; 1 (success 0, distance 0) otherwise.
  int ProjectToClosestPoint(const KyrMathPoint& point, KyrSurface* surface, double& distance,
                            KyrSurParam& param, unsigned char& success);
  /// The projection of `point` on `surface` along `direction`: 0 with `distance` and `param`;
  /// 1 when nothing was found. `box` is the 3D box of the target face, `limits` its parameter
  /// limits (either may be null).
  int ProjectAlongDirection(const KyrMathPoint& point, KyrSurface* surface, const KyrMathBox* box,
                            const KyrMathVector& direction, double& distance, KyrSurParam& param,
                            const KyrSurLimits* limits);
  /// The older distance check: 0 (thickness `d0`) when `d0` is not touching and the four others
  /// either touch or agree with it, 1 otherwise.
  int CheckDistancesLegacy(double resolution, double d0, const double others[4], double& thickness);
  /// The distance check: 0 (thickness the first non-zero distance) when at least two (mode 0)
  /// or three non-zero distances all agree within `resolution`; `fewDistances` is set when mode 0
  /// accepts on two (or three, from the fourth normal check) distances only.
  int CheckDistances(double resolution, const double distances[5], double& thickness,
                     unsigned char& fewDistances);
  /// The quasi-offset check: 0 (thickness the mean) when the spread of the distances, against
  /// the oriented size `size`, is within the ratio tolerance; 1 otherwise.
  int CheckQuasiOffsetDistances(double resolution, double angle, const double distances[5],
                                double size, double& thickness);
  /// The quasi-offset check that leaves touching samples out (at least three must count).
  int CheckQuasiOffsetDistancesRobust(double resolution, double angle, const double distances[5],
                                      double size, double& thickness);
  /// 0 when at least one sample has both normals and every such sample has them parallel or
  /// opposite within `tolerance` (radians); 1 otherwise.
  int CheckNormals(double tolerance, const unsigned char okS[5], const KyrMathVector normalsS[5],
                   const unsigned char okF[5], const KyrMathVector normalsF[5]);
  /// 0 when some pair (QF on F, PS on S), taken in order, lies inside both faces; 1 otherwise
  /// (also for lists of different or zero length).
  int CheckInnerPoints(KyrFace* other, KyrFace* sampled, const std::vector<KyrSurParam>& onOther,
                       const std::vector<KyrSurParam>& onSampled);
  /// Whether the segments from the samples `onSampled` to their images `onOther` cross each
  /// other (a twisted pair); `results` are the per-sample projection results (1 a failure).
  bool DetectTwist(int count, const KyrMathPoint* onSampled, const KyrMathPoint* onOther,
                   const int* results);
  /// The oriented size of `face`: the norm of the extents of its box (0 without one).
  double GetOrientedSize(KyrFace* face) const;

  // KyrWallFacesAnalyzerImpl_FilletFilter.cpp
  /// The fillet filter of `other` and `sampled` for the thickness `d`: 1 when the pair is a
  /// fillet configuration rather than a wall, else 0. `option` is passed to the face analyzers.
  int FilterFillets(unsigned char option, KyrFace* other, KyrFace* sampled, double d);
  /// Its symmetric form on `faces` [F, S]; 1 without factory, configuration or a face.
  int FilterFilletsSymmetric(unsigned char option, KyrFace* faces[2], double d);

  // KyrWallFacesAnalyzerImpl_FilletPair.cpp
  /// Whether the supports [a0, a1] of one fillet pair up as walls with [b0, b1] of the other.
  bool PairSupportFaces(KyrFace* first[2], KyrFace* second[2]);
  /// 1 when `first` and `second` may be paired approximately, else 0.
  int AreFilletPairCandidates(KyrFace* first, KyrFace* second);
  /// The iso-parametric direction of the fillet `face`: 1 along u, 2 along v, other values when
  /// unknown. `recognizer` (may be null) is asked first.
  int GetFilletIsoDirection(KyrFace* face, KyrSurfaceRecognizer* recognizer);
  /// Whether the fillet `first` runs alongside `second` at a nearly constant distance.
  bool PairFilletsApproximately(KyrFace* first, KyrFace* second, unsigned char secondIsFillet,
                                double referenceLength, KyrSurfaceRecognizer* firstRecognizer,
                                KyrSurfaceRecognizer* secondRecognizer);

 private:
  // The tolerant comparisons of the wall code: x equals, is below, is above y within t.
 public:
  static bool Equal(double x, double y, double t, double e);
  static bool Below(double x, double y, double t, double e);
  static bool Above(double x, double y, double t, double e);

 private:
  // The logical-offset phase of the one-way test: true with `thickness` when a chain of offset
  // surfaces leads from one face's surface to the other's.
  bool TestLogicalOffset(KyrFace* other, KyrFace* sampled, double& thickness);
  // The shifted-sample retry of the one-way test with one of the two methods.
  int RetryWithShiftedSamples(bool byPointProjection, const KyrSurParam& centre, KyrFace* other,
                              KyrFace* sampled, const KyrSurLimits& limits, double resolution,
                              double& thickness);
  // One attempt of the quasi-offset query with (F, S).
  bool QuasiOffsetAttempt(KyrFace* other, KyrFace* sampled, double& thickness);
  // The convexity of the bone of the fillet `face` of radius `radius` from its supports (the
  // face analyzer made with `option` and the body): 1 or -1, 0 when undetermined.
  short BoneConvexity(KyrFace* face, unsigned char option, double radius);

  KyrGeoFactory* factory_ = nullptr;
  KyrSoftwareConfiguration* configuration_ = nullptr;
  KyrFace* first_ = nullptr;
  KyrFace* second_ = nullptr;
  KyrBody* body_ = nullptr;
  unsigned char logicalOffsetCheck_ = 0;
  unsigned char pointProjectionCheck_ = 0;
  unsigned char normalProjectionCheck_ = 0;
  unsigned char quasiOffsetMode_ = 0;
  int mode_ = 1;
  KyrWallFacesAnalyzerPilot pilot_;
};

/// The creation entry of the interface-object builder: a new analyzer, null when the allocation
/// fails.
KyrWallFacesAnalyzer* KyrWallFacesAnalyzerCreate(
    KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration, KyrFace* first,
    KyrFace* second, unsigned char logicalOffsetCheck, unsigned char pointProjectionCheck,
    unsigned char normalProjectionCheck, KyrBody* body);
/// The start-up hook: installs the entry behind the platform's KyrCreateWallFacesAnalyzer.
void KyrWallFacesAnalyzerStartUp();
