// The fillet filter of the wall test: a fillet next to the plane (or cone) it rounds off, or two
// small fillets back to back, look parallel at a few samples without being a wall.

#include <algorithm>
#include <memory>

#include "KyrFace.h"
#include "KyrFaceAnalyzer.h"
#include "KyrGMLiveFilletUtilities.h"
#include "KyrListTypes.h"
#include "KyrNotYetBuilt.h"
#include "KyrSurface.h"
#include "KyrWallFacesAnalyzerImpl.h"

namespace {
// Tells a fillet configuration from a wall for two faces at thickness d, answering 1 for the
// former. Both filters ask a face analyzer for each face's nature and radius and compare the radii
// with d: a flat face against a fillet is settled by that radius, two small fillets by radius
// equality and then by bone convexity. FilterFillets takes its faces in order and returns at the
// first flat one, whereas FilterFilletsSymmetric classifies both before deciding. The pilot's
// level selects which cases are examined.
constexpr long kOk = 0;

// What the face analyzer says of a face for the filter.
struct FilletClass {
  bool planar = false;
  bool conical = false;
  bool fillet = false;
  bool small = false;
  double radius = 0.0;
};

// The fillet radius of the face of `analyzer`: the larger of its radius and maximum radius;
// false when it is not a fillet.
bool FilletRadius(KyrFaceAnalyzer* analyzer, double& radius) {
  double value = 0.0, minimum = 0.0, maximum = 0.0;
  // The typed null selects the overload with a recognizer output; another IsAFillet overload takes
  // the support lists in that position.
  if (!analyzer || analyzer->IsAFillet(value, minimum, maximum,
                                       static_cast<KyrSurfaceRecognizer**>(nullptr)) != kOk)
    return false;
  radius = std::max(value, maximum);
  return true;
}
}  // namespace

short KyrWallFacesAnalyzerImpl::BoneConvexity(KyrFace* face, unsigned char option, double) {
  std::unique_ptr<KyrFaceAnalyzer> analyzer(
      KyrCreateFaceAnalyzer(configuration_, face, option, body_));
  double radius = 0.0;
  KyrListPtrKyrFace supports[2];
  // 0 equals neither 1 nor -1, so callers treat a missing analyzer or a face that is no fillet as
  // undetermined convexity.
  if (!analyzer || analyzer->IsAFillet(radius, supports) != kOk) return 0;
  KyrListPtrKyrFace faces;
  faces.Append(face);
  return KyrGMLiveFilletUtilities::GetFilletBoneConvexity(faces, supports, radius, body_, 1);
}

int KyrWallFacesAnalyzerImpl::FilterFillets(unsigned char option, KyrFace* other, KyrFace* sampled,
                                            double d) {
  for (KyrFace* face : {other, sampled}) {
    KyrSurface* surface = face ? face->GetSurface() : nullptr;
    if (!surface || !surface->GetUnderlyingSurface()) return 0;
  }
  const Tolerances tol = GetTolerances();
  const int level = pilot_.FilletFilter();
  const auto twiceAbove = [&](double r) { return Above(2.0 * d, r, tol.L3, tol.e); };
  // Small means a radius under ten times d: with d = 2, radius 15 is small and 25 is not.
  const auto isSmall = [&](double r) { return Below(r, 10.0 * d, tol.L3, tol.e); };

  // One face of the pair: when it is planar or conical, the other's fillet radius decides at
  // once; otherwise its own fillet radius and whether it is small.
  FilletClass classes[2];
  KyrFace* faces[2] = {other, sampled};
  for (int i = 0; i < 2; ++i) {
    std::unique_ptr<KyrFaceAnalyzer> analyzer(
        KyrCreateFaceAnalyzer(configuration_, faces[i], option, body_));
    if (!analyzer) return 0;
    const bool flat = analyzer->IsPlanar() == kOk || analyzer->IsConical() == kOk;
    if (flat) {
      // The opposite fillet is filtered when its radius is under 2d: with d = 3, radius 4 gives 1
      // and radius 8 gives 0. An opposite face that is no fillet gives 0.
      std::unique_ptr<KyrFaceAnalyzer> opposite(
          KyrCreateFaceAnalyzer(configuration_, faces[1 - i], option, nullptr));
      double r = 0.0;
      if (!FilletRadius(opposite.get(), r)) return 0;
      return twiceAbove(r) ? 1 : 0;
    }
    // Below level 2 no face is marked small, so a pair without a flat face leaves with 0 after the
    // loop.
    if (level >= 2 && FilletRadius(analyzer.get(), classes[i].radius)) {
      classes[i].fillet = true;
      classes[i].small = isSmall(classes[i].radius);
    }
  }
  if (!classes[0].small || !classes[1].small) return 0;
  const double rF = classes[0].radius;
  const double rS = classes[1].radius;
  if (Equal(rF, rS, tol.L3, tol.e)) return twiceAbove(rF) ? 1 : 0;
  if (level < 3 || !body_) return 0;
  const short cF = BoneConvexity(other, option, rF);
  const short cS = BoneConvexity(sampled, option, rS);
  // The fillet of convexity 1 against the one of convexity -1.
  const auto opposed = [&](double r1, double r2) {
    // r1 belongs to convexity 1. With d = 1, radii 2 and 5 give a ratio of 2.5 and so 1; radii 2
    // and 3 give 1.5 and so 0.
    if (Above(r1, r2, tol.L3, tol.e)) return 0;
    const double ratio = r2 / r1;
    const bool twice = !Above(2.0 - ratio, 0.0, tol.L3, tol.e);
    return twice || !Below(r2, 10.0 * d, tol.L3, tol.e) ? 1 : 0;
  };
  if (cF == 1 && cS == -1) return opposed(rF, rS);
  if (cS == 1 && cF == -1) return opposed(rS, rF);
  if (cF == cS && (cF == 1 || cF == -1)) return 1;
  return 0;
}

int KyrWallFacesAnalyzerImpl::FilterFilletsSymmetric(unsigned char option, KyrFace* faces[2],
                                                     double d) {
  if (!factory_ || !configuration_ || !faces || !faces[0] || !faces[1]) return 1;
  const Tolerances tol = GetTolerances();
  const int level = pilot_.FilletFilter();
  FilletClass classes[2];
  for (int i = 0; i < 2; ++i) {
    std::unique_ptr<KyrFaceAnalyzer> analyzer(
        KyrCreateFaceAnalyzer(configuration_, faces[i], option, body_));
    if (!analyzer) continue;
    FilletClass& c = classes[i];
    // The order of these tests decides a face that passes as both cone and fillet: under level 5
    // it is taken as a cone, from level 5 as a fillet.
    if (analyzer->IsPlanar() == kOk) {
      c.planar = true;
    } else if (level < 5 && analyzer->IsConical() == kOk) {
      c.conical = true;
    } else if (FilletRadius(analyzer.get(), c.radius)) {
      c.fillet = true;
      c.small = Below(c.radius, 10.0 * d, tol.L3, tol.e);
    } else if (level >= 5 && analyzer->IsConical() == kOk) {
      c.conical = true;
    }
  }
  int answer = 0;
  for (int i = 0; i < 2; ++i) {
    const FilletClass& mine = classes[i];
    const FilletClass& theirs = classes[1 - i];
    if ((mine.planar || mine.conical) && theirs.fillet && theirs.small &&
        Below(theirs.radius, 2.0 * d, tol.L3, tol.e)) {
      answer = 1;
      break;
    }
  }
  // The classes exclude each other, so answer is still 0 whenever both faces are fillets.
  if (!(classes[0].fillet && classes[0].small && classes[1].fillet && classes[1].small))
    return answer;
  if (Equal(classes[0].radius, classes[1].radius, tol.L3, tol.e))
    return Above(2.0 * d, classes[0].radius, tol.L3, tol.e) ? 1 : answer;
  if (!body_) return answer;
  const short convexity[2] = {BoneConvexity(faces[0], option, classes[0].radius),
                              BoneConvexity(faces[1], option, classes[1].radius)};
  if (convexity[0] == convexity[1] && (convexity[0] == 1 || convexity[0] == -1)) return 1;
  // At most one i finds convexity 1 facing -1. The ratio is compared with 2.0 exactly, without the
  // length tolerance FilterFillets applies.
  for (int i = 0; i < 2; ++i) {
    if (convexity[i] != 1 || convexity[1 - i] != -1) continue;
    const double mine = classes[i].radius;
    const double theirs = classes[1 - i].radius;
    if (!Above(mine, theirs, tol.L3, tol.e))
      answer = theirs / mine >= 2.0 || !Below(theirs, 10.0 * d, tol.L3, tol.e) ? 1 : answer;
    break;
  }
  return answer;
}
