// The sampled-point wall methods: five samples of one face projected on the surface of the
// other, to its closest points or along the normals of the sampled face, and the checks of the
// distances, normals, inner points and twist that decide whether the samples describe a wall.

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrMathBox.h"
#include "KyrMathConstants.h"
#include "KyrMathDirection.h"
#include "KyrMathLine.h"
#include "KyrProjectionPtSur.h"
#include "KyrSurLimits.h"
#include "KyrSurface.h"
#include "KyrTopGuardedWork.h"
#include "KyrWallFacesAnalyzerImpl.h"

namespace {
// ProjectToClosestPoint takes only surfaces whose underlying surface is of one of these three
// types, and refuses the rest before it tries an inversion.
constexpr unsigned kPlaneType = 0x6090004;
constexpr unsigned kClosestPointTypeA = 0x6050004;
constexpr unsigned kClosestPointTypeB = 0x6140004;
constexpr long kFail = static_cast<long>(0x80004005L);
// Below this quasi-offset level the ratio tolerance is this multiple of the angle tolerance.
constexpr double kOlderRatioPerAngle = 13333.333333333332;

// The arctangent of cross and dot product gives an angle from 0 to pi without unit vectors. It
// stays accurate close to 0 and pi, where an arccosine loses digits, and those are the two ends
// that CheckNormals tests.
double AngleBetween(const KyrMathVector& a, const KyrMathVector& b) {
  return std::atan2(a.Cross(b).Norm(), a.Dot(b));
}

// The face's unit normal at `param`; false when the face cannot give it.
bool FaceNormal(KyrFace* face, const KyrSurParam& param, KyrMathVector& normal) {
  return KyrTopGuardedWork(false, [&] { return face->EvalNormal(param, normal, 0); });
}

// Whether the line through `point` along `direction` meets `box` widened by `tolerance`.
bool LineMeetsBox(const KyrMathPoint& point, const KyrMathVector& direction, const KyrMathBox& box,
                  double tolerance) {
  if (box.IsEmpty()) return false;
  const double p[3] = {point.GetX(), point.GetY(), point.GetZ()};
  const double d[3] = {direction.GetX(), direction.GetY(), direction.GetZ()};
  const double lo[3] = {box.GetLow().GetX() - tolerance, box.GetLow().GetY() - tolerance,
                        box.GetLow().GetZ() - tolerance};
  const double hi[3] = {box.GetHigh().GetX() + tolerance, box.GetHigh().GetY() + tolerance,
                        box.GetHigh().GetZ() + tolerance};
  // The line is clipped by the three pairs of box planes, and [enter, leave] is the stretch still
  // inside. It starts infinite both ways because this is a line, not a ray, so a box behind the
  // point counts too. From the origin along (1, 0, 0), a box with x from 2 to 3 and y, z from -1
  // to 1 leaves [2, 3] at zero tolerance, so the line meets it.
  double enter = -KyrMathInfinite;
  double leave = KyrMathInfinite;
  for (int k = 0; k < 3; ++k) {
    // A line parallel to this pair of planes is between them along its whole length or nowhere, so
    // its position decides. Dividing by so small a component could give infinities or NaN.
    if (std::fabs(d[k]) < 1.0e-300) {
      if (p[k] < lo[k] || p[k] > hi[k]) return false;
      continue;
    }
    double t1 = (lo[k] - p[k]) / d[k];
    double t2 = (hi[k] - p[k]) / d[k];
    // A negative direction component reaches the high plane first, so the two parameters are put
    // in order.
    if (t1 > t2) std::swap(t1, t2);
    enter = std::max(enter, t1);
    leave = std::min(leave, t2);
    // An interval shrunk to one point still passes, so a line that just touches the widened box
    // meets it.
    if (enter > leave) return false;
  }
  return true;
}
}  // namespace

// The size is the diagonal of the 3D bounding box. A missing face or an empty box gives 0, which
// the quasi-offset checks refuse, as they need a size above the resolution.
double KyrWallFacesAnalyzerImpl::GetOrientedSize(KyrFace* face) const {
  if (!face) return 0.0;
  const KyrMathBox* box = face->Get3DBoundingBox();
  if (!box || box->IsEmpty()) return 0.0;
  return (box->GetHigh() - box->GetLow()).Norm();
}

int KyrWallFacesAnalyzerImpl::ProjectToClosestPoint(const KyrMathPoint& point, KyrSurface* surface,
                                                    double& distance, KyrSurParam& param,
                                                    unsigned char& success) {
  // Failure leaves the distance at 0 and `param` as the caller set it. The distance checks rely on
  // that 0 to recognise a sample without an image.
  distance = 0.0;
  success = 0;
  if (!surface) return 1;
  return KyrTopGuardedWork(1, [&] {
    // The type test and the inversion use the underlying surface, while the image is evaluated on
    // the surface itself at the parameters found, so the distance is to the surface the caller
    // passed.
    KyrSurface* underlying = surface->GetUnderlyingSurface();
    if (!underlying) return 1;
    if (!underlying->IsATypeOf(kPlaneType) && !underlying->IsATypeOf(kClosestPointTypeA) &&
        !underlying->IsATypeOf(kClosestPointTypeB))
      return 1;
    // The inversion works on a copy, so `param` changes only once the image has been evaluated.
    KyrSurParam found = param;
    if (!underlying->InvertPoint(point, found)) return 1;
    const KyrMathPoint image = surface->EvalPoint(found);
    param = found;
    distance = point.DistanceTo(image);
    success = 1;
    return 0;
  });
}

// The platform's point projection works on a point given by its position: no point object is
// made in the factory for it.
int KyrWallFacesAnalyzerImpl::ProjectAlongDirection(const KyrMathPoint& point, KyrSurface* surface,
                                                    const KyrMathBox* box,
                                                    const KyrMathVector& direction,
                                                    double& distance, KyrSurParam& param,
                                                    const KyrSurLimits* limits) {
  if (!factory_ || !configuration_ || !surface) return 1;
  const Tolerances tol = GetTolerances();
  const int robustness = pilot_.Robustness();
  // From level 1 a line that misses the other face's box is refused before any operator is built.
  // A missing box is refused as well, so callers must supply one at these levels.
  if (robustness >= 1 && (!box || !LineMeetsBox(point, direction, *box, tol.R))) return 1;
  // A null vector has no direction, so it must be turned away before the KyrMathDirection is built
  // from it.
  if (direction.Norm() == 0.0) return 1;
  int result = 1;
  KyrTopGuardedWork(0, [&] {
    const KyrMathDirection along(direction);
    KyrProjectionPtSur* op =
        KyrCreateProjection(factory_, configuration_, point, surface, &along, 1);
    // The destructor removes the operator however the lambda is left, including by an exception
    // from Run.
    struct Release {
      KyrProjectionPtSur* op;
      ~Release() {
        if (op) op->Remove();
      }
    } release{op};
    if (robustness >= 4 && limits && !limits->IsEmpty()) op->SetLimits(*limits);
    op->Run();
    // From level 2 `best` follows the accepted distance, so the nearest solution is kept. Below
    // that it stays infinite and a later solution overwrites an earlier one. With solutions at 5,
    // 2 and 8 and a tolerance far below 1, level 2 returns 2 and level 1 returns 8.
    double best = KyrMathInfinite;
    op->Beginning();
    while (op->Next()) {
      const double d = op->GetDistance();
      if (Below(d, best, tol.R, tol.e)) {
        distance = d;
        param = op->GetSurParam();
        result = 0;
        if (robustness >= 2) best = d;
      }
    }
    return 0;
  });
  // The guard's own return value is dropped. `result` becomes 0 only after a solution has filled
  // both the distance and the parameters.
  return result;
}

int KyrWallFacesAnalyzerImpl::CheckDistancesLegacy(double resolution, double d0,
                                                   const double others[4], double& thickness) {
  // The first sample is the reference here, so if it lies on the other surface the test fails
  // whatever the other four say.
  if (std::fabs(d0) <= resolution) return 1;
  int touching = 0;
  int differing = 0;
  for (int i = 0; i < 4; ++i) {
    if (std::fabs(others[i]) <= resolution)
      ++touching;
    else if (std::fabs(d0 - others[i]) >= resolution)
      ++differing;
  }
  // Touching samples are tolerated as long as one of the four does not touch, and those that do
  // not must agree with d0. With resolution 0.01 and d0 = 2, the others {2, 0, 2.005, 0} give two
  // touching and none differing, so the thickness is 2. Four zeros are refused.
  if (touching == 4 || differing > 0) return 1;
  thickness = d0;
  return 0;
}

int KyrWallFacesAnalyzerImpl::CheckDistances(double resolution, const double distances[5],
                                             double& thickness, unsigned char& fewDistances) {
  fewDistances = 0;
  const double e = GetTolerances().e;
  int nonZero = 0;
  int differing = 0;
  double reference = 0.0;
  for (int i = 0; i < 5; ++i) {
    // Samples not above zero are passed over, and the first one that is becomes the reference, so
    // unlike the legacy check this one does not depend on sample 0.
    if (!Above(distances[i], 0.0, resolution, e)) continue;
    if (nonZero == 0)
      reference = distances[i];
    else if (!Equal(distances[i], reference, resolution, e))
      ++differing;
    ++nonZero;
  }
  if (nonZero == 0) return 1;
  // Mode 0 accepts two agreeing distances, the other modes need three. {0, 3, 3, 0, 0} gives
  // thickness 3 with `fewDistances` set in mode 0, and is refused otherwise. The flag makes
  // TestByNormalProjection confirm the result by the normals when its level has that check.
  if (mode_ == 0) {
    if (nonZero < 2) return 1;
    if (nonZero == 2) fewDistances = 1;
    if (nonZero == 3 && pilot_.NormalVectorsCheck() >= 4) fewDistances = 1;
  } else if (nonZero < 3) {
    return 1;
  }
  if (differing > 0) return 1;
  thickness = reference;
  return 0;
}

int KyrWallFacesAnalyzerImpl::CheckQuasiOffsetDistances(double resolution, double angle,
                                                        const double distances[5], double size,
                                                        double& thickness) {
  thickness = 0.0;
  if (!factory_ || !configuration_ || !first_) return 1;
  double ratioTolerance = GetTolerances().Q;
  double sum = 0.0;
  double smallest = 0.0;
  for (int i = 0; i < 5; ++i) {
    const double d = std::fabs(distances[i]);
    // All five samples must be off the surface here, so one failed projection, with its distance
    // of 0, refuses the wall. The negated comparison also refuses NaN.
    if (!(d > resolution)) return 1;
    sum += d;
    smallest = i == 0 ? d : std::min(smallest, d);
  }
  const int robustness = pilot_.QuasiOffsetRobustness();
  // Below level 3 the caller's size is replaced, and it is taken from a fixed face of the pair
  // whichever one was sampled. That is why the callers may pass 0 at those levels.
  if (robustness < 3) size = GetOrientedSize(robustness >= 2 ? first_ : second_);
  double spread = 0.0;
  for (int i = 0; i < 5; ++i) spread = std::max(spread, distances[i] - smallest);
  spread = std::fabs(spread);
  const int quasiOffset = pilot_.QuasiOffset();
  if (quasiOffset < 3) ratioTolerance = angle * kOlderRatioPerAngle;
  // The size is tested before the division, so a null size is refused without dividing. With
  // distances {2, 2, 2.001, 2, 2} and size 100, the ratio is 0.001 / 100 = 0.00001.
  bool accepted = std::fabs(size) > resolution && spread / std::fabs(size) <= ratioTolerance;
  // The spread must also be small against the wall itself, or a large face would hide a real
  // variation. With resolution 0.001 the limit is 0.1: a spread of 0.5 on a smallest distance of 2
  // gives 0.25 and is refused, even if the face measures 10000.
  if (accepted && quasiOffset >= 2) accepted = spread / smallest <= 100.0 * resolution;
  if (!accepted) return 1;
  // The thickness is the mean, not a reference sample: {2, 2, 2.001, 2, 2} gives 2.0002.
  thickness = sum / 5.0;
  return 0;
}

int KyrWallFacesAnalyzerImpl::CheckQuasiOffsetDistancesRobust(double resolution, double angle,
                                                              const double distances[5],
                                                              double size, double& thickness) {
  thickness = 0.0;
  if (!factory_ || !configuration_ || !first_) return 1;
  const Tolerances tol = GetTolerances();
  double ratioTolerance = tol.Q;
  std::vector<double> counted;
  for (int i = 0; i < 5; ++i)
    if (Above(std::fabs(distances[i]), 0.0, resolution, tol.e)) counted.push_back(distances[i]);
  // Up to two samples may be missing here, where CheckQuasiOffsetDistances allows none. The later
  // steps, the mean included, use only the counted ones: {2, 0, 2.001, 2, 0} gives 6.001 / 3, not
  // 6.001 / 5.
  if (counted.size() < 3) return 1;
  double smallest = counted[0];
  double sum = 0.0;
  for (double d : counted) {
    if (Below(d, smallest, resolution, tol.e)) smallest = d;
    sum += d;
  }
  double spread = 0.0;
  for (double d : counted) spread = std::max(spread, d - smallest);
  spread = std::fabs(spread);
  const int robustness = pilot_.QuasiOffsetRobustness();
  if (robustness < 3) size = GetOrientedSize(robustness >= 2 ? first_ : second_);
  const int quasiOffset = pilot_.QuasiOffset();
  if (quasiOffset < 3) ratioTolerance = angle * kOlderRatioPerAngle;
  // Both values are divisors below, so zero is refused first.
  if (size == 0.0 || smallest == 0.0) return 1;
  const double ratio = spread == 0.0 ? 0.0 : spread / std::fabs(size);
  bool accepted = std::fabs(size) > resolution && std::isfinite(ratio) && ratio <= ratioTolerance;
  if (accepted && quasiOffset >= 2) {
    const double relative = spread == 0.0 ? 0.0 : spread / std::fabs(smallest);
    accepted = std::isfinite(relative) && relative <= 100.0 * resolution;
  }
  if (!accepted) return 1;
  thickness = sum / static_cast<double>(counted.size());
  return 0;
}

// A pair that lacks one of its normals is skipped, a single pair out of tolerance fails the check,
// and so does having no pair to compare.
int KyrWallFacesAnalyzerImpl::CheckNormals(double tolerance, const unsigned char okS[5],
                                           const KyrMathVector normalsS[5],
                                           const unsigned char okF[5],
                                           const KyrMathVector normalsF[5]) {
  int compared = 0;
  for (int i = 0; i < 5; ++i) {
    if (!okS[i] || !okF[i]) continue;
    ++compared;
    const double angle = AngleBetween(normalsS[i], normalsF[i]);
    // Normals pointing the same way and opposite ways both pass, so the orientation of the two
    // faces does not matter. Written as a negation, the test also refuses a NaN angle.
    if (!(angle <= tolerance || angle >= KyrPI - tolerance)) return 1;
  }
  return compared > 0 ? 0 : 1;
}

int KyrWallFacesAnalyzerImpl::CheckInnerPoints(KyrFace* other, KyrFace* sampled,
                                               const std::vector<KyrSurParam>& onOther,
                                               const std::vector<KyrSurParam>& onSampled) {
  // The two lists go together by index: entry i of each is the same sample, seen on one face and
  // on the other. Callers that drop a sample must drop it from both.
  if (onOther.size() != onSampled.size() || onOther.empty()) return 1;
  for (size_t i = 0; i < onOther.size(); ++i) {
    // The code starts each round at a value other than -1, the one taken as inside, so a result
    // from the previous sample cannot carry over. One sample inside both faces is enough.
    short code = 10;
    LocateOnFace(other, onOther[i], code);
    if (code != -1) continue;
    LocateOnFace(sampled, onSampled[i], code);
    if (code == -1) return 0;
  }
  return 1;
}

// Lines through each sample and its image: two of them that cross between their ends make a
// twisted pair (older levels); from the second stabilisation level, two images that run in the
// opposite order of their samples.
bool KyrWallFacesAnalyzerImpl::DetectTwist(int count, const KyrMathPoint* onSampled,
                                           const KyrMathPoint* onOther, const int* results) {
  // Without a factory or configuration the answer is "twisted", which makes TestByNormalProjection
  // refuse the wall.
  if (!factory_ || !configuration_) return true;
  const Tolerances tol = GetTolerances();
  const int level = pilot_.TwistDetectionStabilization();
  for (int i = 0; i < count; ++i) {
    for (int j = i + 1; j < count; ++j) {
      if (level >= 2) {
        if (results[i] == 1 || results[j] == 1) continue;
        // A negative product means the images run against their samples. Samples at x = 0 and 1
        // with images at x = 0.8 and 0.2 give -0.6 * 1 = -0.6, a twist. Failed projections are
        // left out, as their images mean nothing.
        const double dot = (onOther[j] - onOther[i]).Dot(onSampled[j] - onSampled[i]);
        if (Below(dot, 0.0, tol.A, tol.e)) return true;
        continue;
      }
      const KyrMathVector segI = onOther[i] - onSampled[i];
      const KyrMathVector segJ = onOther[j] - onSampled[j];
      const double lengthI = segI.Norm();
      const double lengthJ = segJ.Norm();
      // A sample lying on its image gives no direction for a line and would be a zero divisor
      // below.
      if (lengthI == 0.0 || lengthJ == 0.0) continue;
      const KyrMathLine lineI(onSampled[i], KyrMathDirection(segI));
      const KyrMathLine lineJ(onSampled[j], KyrMathDirection(segJ));
      double alongI = 0.0;
      double alongJ = 0.0;
      int diagnostic = 0;
      const double gap = lineI.DistanceTo(lineJ, alongI, alongJ, diagnostic);
      if (diagnostic != 0) continue;
      // Dividing by the length turns the position along the line into a fraction, with 0 at the
      // sample and 1 at the image. Segments (0,0)-(1,1) and (1,0)-(0,1) cross at s = t = 0.5 with
      // gap 0, so they are twisted. The gap is compared with both lengths so that lines passing
      // far from each other do not count as crossing.
      const double s = alongI / lengthI;
      const double t = alongJ / lengthJ;
      bool twisted = false;
      if (level == 0)
        twisted = s > 0.0 && s < 1.0 && t > 0.0 && t < 1.0 && lengthI > gap && lengthJ > gap;
      else
        twisted = Above(s, 0.0, tol.L2, tol.e) && Below(s, 1.0, tol.L2, tol.e) &&
                  Above(t, 0.0, tol.L2, tol.e) && Below(t, 1.0, tol.L2, tol.e) &&
                  Above(lengthI, gap, tol.R, tol.e) && Above(lengthJ, gap, tol.R, tol.e);
      if (twisted) return true;
    }
  }
  return false;
}

// Returns 0 for a wall and 1 for a refusal. 2 means undecided, on which QuasiOffsetAttempt goes on
// to the normal projection, and 3 means that in mode 2 the distances agreed but no sample was
// inside both faces.
int KyrWallFacesAnalyzerImpl::TestByPointProjection(const KyrSurParam samples[5], KyrFace* other,
                                                    KyrFace* sampled, double resolution,
                                                    double& thickness) {
  thickness = 0.0;
  if (!factory_ || !configuration_ || !other || !sampled) return 1;
  KyrSurface* otherSurface = other->GetSurface();
  KyrSurface* sampledSurface = sampled->GetSurface();
  if (!otherSurface || !sampledSurface) return 1;
  const Tolerances tol = GetTolerances();
  KyrMathPoint points[5];
  for (int i = 0; i < 5; ++i) points[i] = sampledSurface->EvalPoint(samples[i]);
  // The size is worked out only at the levels where the distance check uses it.
  const double size = pilot_.QuasiOffsetRobustness() >= 3 ? GetOrientedSize(sampled) : 0.0;

  double distances[5] = {0, 0, 0, 0, 0};
  KyrSurParam images[5];
  unsigned char projected[5] = {0, 0, 0, 0, 0};
  for (int i = 0; i < 5; ++i) {
    ProjectToClosestPoint(points[i], otherSurface, distances[i], images[i], projected[i]);
    // The first sample acts as a probe: if it cannot be projected, the method gives up as
    // undecided. Later failures keep distance 0 and are left to the distance check.
    if (i == 0 && !projected[0]) return 2;
  }
  const double largest = *std::max_element(distances, distances + 5);
  const int filter = pilot_.FilletFilter();
  KyrFace* pair[2] = {other, sampled};
  const auto filterRejects = [&](unsigned char option) {
    const int answer = filter >= 4 ? FilterFilletsSymmetric(option, pair, largest)
                                   : FilterFillets(option, other, sampled, largest);
    return answer == 1;
  };
  // The normals of both faces at the samples and their images (a failed projection has none).
  const auto checkNormals = [&](double tolerance) {
    unsigned char okS[5], okF[5];
    KyrMathVector normalsS[5], normalsF[5];
    for (int i = 0; i < 5; ++i) {
      okS[i] = FaceNormal(sampled, samples[i], normalsS[i]) ? 1 : 0;
      // The projection flag is tested first so that the normal is not asked for at parameters no
      // projection has set.
      okF[i] = projected[i] && FaceNormal(other, images[i], normalsF[i]) ? 1 : 0;
    }
    return CheckNormals(tolerance, okS, normalsS, okF, normalsF);
  };

  const int robustness = pilot_.Robustness();
  const int normalsCheck = pilot_.NormalVectorsCheck();
  int r = 1;
  // `quasiOffsetMode_` is a member that QuasiOffsetAttempt sets before calling, so the same
  // samples can be judged by different rules. In each branch a later check runs only while r is 0,
  // so it can refuse a wall but not restore one.
  if (quasiOffsetMode_ == 1 && pilot_.QuasiOffset() >= 1) {
    r = CheckQuasiOffsetDistances(resolution, tol.A, distances, size, thickness);
    if (normalsCheck >= 5 && r == 0) r = checkNormals(10.0 * tol.I);
    if (filter >= 1 && r == 0 && filterRejects(filter >= 3 ? 1 : 0)) r = 1;
  } else if (robustness >= 3) {
    unsigned char few = 0;
    r = CheckDistances(resolution, distances, thickness, few);
    if (r == 0 && normalsCheck >= 2) r = checkNormals(normalsCheck >= 3 ? tol.I : tol.A);
    if (filter >= 1 && r == 0 && filterRejects(0)) r = 1;
  } else {
    r = CheckDistancesLegacy(resolution, distances[0], distances + 1, thickness);
  }

  // Below robustness 1 a refusal is turned into "undecided", which leaves the normal projection a
  // chance.
  if (r == 1) return robustness >= 1 ? 1 : 2;
  if (mode_ == 0 && robustness >= 3) return 0;
  const std::vector<KyrSurParam> onOther(images, images + 5);
  const std::vector<KyrSurParam> onSampled(samples, samples + 5);
  if (CheckInnerPoints(other, sampled, onOther, onSampled) == 0) return 0;
  return mode_ == 2 && robustness >= 3 ? 3 : 1;
}

int KyrWallFacesAnalyzerImpl::TestByNormalProjection(const KyrSurParam samples[5], KyrFace* other,
                                                     KyrFace* sampled, double resolution,
                                                     double& thickness) {
  thickness = 0.0;
  if (!factory_ || !configuration_ || !other || !sampled) return 1;
  KyrSurface* otherSurface = other->GetSurface();
  KyrSurface* sampledSurface = sampled->GetSurface();
  if (!otherSurface || !sampledSurface) return 1;
  const Tolerances tol = GetTolerances();
  const KyrSurLimits* otherLimits = other->Get2DBoundingBox();
  KyrMathPoint points[5];
  KyrMathVector normalsS[5];
  unsigned char okS[5];
  for (int i = 0; i < 5; ++i) {
    points[i] = sampledSurface->EvalPoint(samples[i]);
    // The normal is the projection direction here, so one sample without it ends the whole method,
    // whereas the point projection only skips that sample's comparison.
    if (!FaceNormal(sampled, samples[i], normalsS[i])) return 1;
    okS[i] = 1;
  }
  const double size = pilot_.QuasiOffsetRobustness() >= 3 ? GetOrientedSize(sampled) : 0.0;
  const KyrMathBox* otherBox = other->Get3DBoundingBox();

  const int normalsCheck = pilot_.NormalVectorsCheck();
  double distances[5] = {0, 0, 0, 0, 0};
  KyrSurParam images[5];
  int results[5] = {1, 1, 1, 1, 1};
  unsigned char okF[5] = {0, 0, 0, 0, 0};
  KyrMathVector normalsF[5];
  int projected = 0;
  for (int i = 0; i < 5; ++i) {
    results[i] = ProjectAlongDirection(points[i], otherSurface, otherBox, normalsS[i], distances[i],
                                       images[i], otherLimits);
    // Every projected sample counts: a count kept only with the normal checks would leave the
    // method undecided on every pair at the levels that extend projections without them.
    if (results[i] == 0) ++projected;
    if (normalsCheck < 1) continue;
    if (results[i] == 0)
      okF[i] = FaceNormal(other, images[i], normalsF[i]) ? 1 : 0;
    else
      normalsF[i] = KyrMathVector(1, 0, 0);
  }
  const bool quasi = quasiOffsetMode_ == 1 && pilot_.QuasiOffset() >= 1;
  // 4 tells "no sample reached the other face" apart from an ordinary refusal. It is given only
  // for the plain query and with extended projections on.
  if (projected == 0 && !quasi && pilot_.ExtendedProjections() == 1) return 4;

  const double largest = *std::max_element(distances, distances + 5);
  const int filter = pilot_.FilletFilter();
  KyrFace* pair[2] = {other, sampled};
  const auto filterRejects = [&] {
    const int answer = filter >= 4 ? FilterFilletsSymmetric(1, pair, largest)
                                   : FilterFillets(1, other, sampled, largest);
    return answer == 1;
  };
  const int robustness = pilot_.Robustness();
  int r = 1;
  if (quasi) {
    // At level 0 all five samples must have projected, and from level 1 three are enough. The
    // fillet filter is applied only in the second case.
    if (pilot_.QuasiOffsetRobustness() == 0) {
      r = CheckQuasiOffsetDistances(resolution, tol.A, distances, size, thickness);
    } else {
      r = CheckQuasiOffsetDistancesRobust(resolution, tol.A, distances, size, thickness);
      if (filter >= 1 && r == 0 && filterRejects()) r = 1;
    }
  } else if (robustness >= 3) {
    unsigned char few = 0;
    r = CheckDistances(resolution, distances, thickness, few);
    // Normals are compared only when few distances support the wall, unlike in
    // TestByPointProjection, where the level alone decides.
    if (r == 0 && few && normalsCheck >= 1) {
      if (normalsCheck >= 3 && !factory_) return static_cast<int>(kFail);
      r = CheckNormals(normalsCheck >= 3 ? tol.I : tol.A, okS, normalsS, okF, normalsF);
    }
    if (filter >= 1 && r == 0 && filterRejects()) r = 1;
  } else {
    r = CheckDistancesLegacy(resolution, distances[0], distances + 1, thickness);
  }
  if (r != 0) return 1;

  std::vector<KyrSurParam> onOther, onSampled;
  for (int i = 0; i < 5; ++i) {
    // From robustness 1 a failed sample is dropped from both lists, which keeps their indices
    // matched.
    if (results[i] != 0 && robustness != 0) continue;
    onOther.push_back(images[i]);
    onSampled.push_back(samples[i]);
  }
  if (!(mode_ == 0 && robustness >= 3) && CheckInnerPoints(other, sampled, onOther, onSampled) != 0)
    return mode_ == 2 && robustness >= 3 ? 3 : 1;

  // The twist test comes last, so it can only turn an accepted wall into a refusal.
  if (pilot_.TwistDetection() != 1) return 0;
  // From level 3 a failed sample stands in for its own image, so the surface is not evaluated at
  // parameters that no projection gave.
  const bool projectedOnly = pilot_.TwistDetectionStabilization() >= 3;
  KyrMathPoint imagePoints[5];
  for (int i = 0; i < 5; ++i)
    imagePoints[i] =
        projectedOnly && results[i] != 0 ? points[i] : otherSurface->EvalPoint(images[i]);
  return DetectTwist(5, points, imagePoints, results) ? 1 : 0;
}
