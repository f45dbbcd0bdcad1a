// The fillet pair query: two fillets pair up when their supports are walls of each other; under
// the filleted-wall switch, a fillet that runs alongside the other face at a nearly constant
// distance pairs approximately (a grid of samples projected along the fillet's normals).

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>
#include <vector>

#include "KyrCrvLimits.h"
#include "KyrCrvParam.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrFaceAnalyzer.h"
#include "KyrFilletSurface.h"
#include "KyrGMLiveFilletUtilities.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMathBox.h"
#include "KyrNotYetBuilt.h"
#include "KyrOffsetSurface.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPCurve.h"
#include "KyrReadOnce.h"
#include "KyrSurLimits.h"
#include "KyrSurface.h"
#include "KyrSurfaceRecognizer.h"
#include "KyrTopGuardedWork.h"
#include "KyrVqEdge.h"
#include "KyrWallFacesAnalyzerImpl.h"

namespace {
// Answers whether two faces are fillets that pair up across a wall, by two routes. IsFilletPair
// gathers radius, supports and recognizer of the faces, then lets PairSupportFaces run new wall
// analyzers over the support combinations. From switch value 2, and with a body,
// AreFilletPairCandidates screens the surface types and PairFilletsApproximately projects a grid
// of samples from one fillet onto the other face, oriented by GetFilletIsoDirection. This second
// route can turn the answer into success but does not take a success away.
constexpr long kOk = 0;
constexpr long kFalse = 1;
constexpr long kFail = static_cast<long>(0x80004005L);
constexpr unsigned kOffsetSurfaceType = 0x6080004;
constexpr unsigned kFilletSurfaceType = 0x6060004;
constexpr unsigned kDraftSurfaceType = 0x6040004;
constexpr unsigned kExcludedSurfaceType = 0x60C0004;
constexpr unsigned kTabulatedCylinderType = 0x60D0004;
constexpr unsigned kConeType = 0x6053005;

// The grid of the approximate pairing and its fractions.
constexpr int kRows = 5;
constexpr int kColumns = 4;
// Smallest share of B's parameter extent the hits must span; the constant after it is the relative
// change of distance allowed per row. Both double when B is a fillet.
constexpr double kRowCoverage = 0.1;
constexpr double kStep = 0.15;

unsigned TagOf(KyrFace* face) {
  KyrOrxObject* impl = face ? face->GetImpl() : nullptr;
  return impl ? static_cast<unsigned>(impl->GetTag()) : 0u;
}

// The box of `surface` over `limits`, from a grid of its points (exact for the platform's
// planes, whose images of a rectangle are parallelograms).
KyrMathBox BoxOver(KyrSurface* surface, const KyrSurLimits& limits) {
  KyrMathBox box;
  for (int i = 0; i <= 4; ++i)
    for (int j = 0; j <= 4; ++j)
      box.AddInside(surface->EvalPoint(limits.GetParamAt(i / 4.0, j / 4.0)));
  return box;
}

// The reference surface at the end of the offsets of `surface` (null when one is missing).
KyrSurface* FollowOffsets(KyrSurface* surface) {
  while (surface && surface->IsATypeOf(kOffsetSurfaceType)) {
    const auto* offset = dynamic_cast<KyrOffsetSurface*>(surface);
    surface = offset ? offset->GetReferenceSurface() : nullptr;
  }
  return surface;
}
}  // namespace

long KyrWallFacesAnalyzerImpl::IsFilletPair() {
  long answer = kFail;
  const int w = pilot_.FilletedWall();
  const Tolerances tol = GetTolerances();
  const unsigned char option = w != 0 ? normalProjectionCheck_ : 1;

  struct Side {
    bool fillet = false;
    bool planar = false;
    double radius = 0.0;
    KyrListPtrKyrFace supports[2];
    std::unique_ptr<KyrSurfaceRecognizer> recognizer;
  } a, b;
  // The fillet data of `face` into `side`; false when no analyzer can be made.
  const auto analyze = [&](KyrFace* face, Side& side) {
    std::unique_ptr<KyrFaceAnalyzer> analyzer(
        KyrCreateFaceAnalyzer(configuration_, face, option, body_));
    if (!analyzer) return false;
    double minimum = 0.0, maximum = 0.0;
    if (analyzer->IsAFillet(side.radius, minimum, maximum, side.supports) == kOk) {
      side.fillet = true;
      // A fillet reported without a usable radius gets the middle of its range: minimum 2 and
      // maximum 4 give 3.
      if (w != 0 && side.radius < tol.R) side.radius = 0.5 * (minimum + maximum);
    }
    // The side takes ownership, so the recognizer stays usable after the analyzer is destroyed at
    // the end of this lambda.
    side.recognizer.reset(analyzer->GetSurfaceRecognizer());
    if (!side.fillet && w != 0) side.planar = analyzer->IsPlanar() == kOk;
    return true;
  };
  if (!first_ || !second_ || !analyze(first_, a)) return kFail;
  if (!a.fillet && w == 0) return kFail;
  // A planar first face leaves b empty and the answer at kFail: with neither fillet flag set, the
  // approximate stage pairs nothing either.
  const bool skipSecond = !a.fillet && a.planar;
  if (!skipSecond) {
    if (!analyze(second_, b)) return kFail;
    if (a.fillet && b.fillet) {
      // Two fillets make the question decidable, so the default becomes kFalse. A single fillet
      // keeps kFail unless the approximate stage pairs it.
      answer = kFalse;
      // A side may rest on several faces, so combinations of one support per side are tried until
      // one pairs; the lists are numbered from 1.
      for (int i0 = 1; i0 <= a.supports[0].Size() && answer != kOk; ++i0)
        for (int i1 = 1; i1 <= a.supports[1].Size() && answer != kOk; ++i1)
          for (int j0 = 1; j0 <= b.supports[0].Size() && answer != kOk; ++j0)
            for (int j1 = 1; j1 <= b.supports[1].Size() && answer != kOk; ++j1) {
              KyrFace* first[2] = {a.supports[0][i0], a.supports[1][i1]};
              KyrFace* second[2] = {b.supports[0][j0], b.supports[1][j1]};
              if (PairSupportFaces(first, second)) answer = kOk;
            }
    }
  }

  if (w >= 2 && body_ && AreFilletPairCandidates(first_, second_) == 1) {
    // -1 means no upper bound on the sampled distances. Two fillets with usable radii must have
    // opposed convexities, and the bound is then four times the radius of the one with convexity
    // 1: radius 2 allows distances up to 8.
    double reference = -1.0;
    if (a.fillet && b.fillet && a.radius > tol.R && b.radius > tol.R) {
      const short cA = BoneConvexity(first_, option, a.radius);
      const short cB = BoneConvexity(second_, option, b.radius);
      if (cA == 1 && cB == -1)
        reference = 4.0 * a.radius;
      else if (cA == -1 && cB == 1)
        reference = 4.0 * b.radius;
      else
        return answer;
    }
    // The sampling is one-sided, so the second face is sampled when the first yields nothing. A
    // planar second face is not paired in either direction, because planar is set only on a side
    // that is no fillet.
    if (a.fillet && !b.planar &&
        PairFilletsApproximately(first_, second_, b.fillet ? 1 : 0, reference, a.recognizer.get(),
                                 b.recognizer.get()))
      answer = kOk;
    else if (b.fillet && PairFilletsApproximately(second_, first_, a.fillet ? 1 : 0, reference,
                                                  b.recognizer.get(), a.recognizer.get()))
      answer = kOk;
  }
  return answer;
}

bool KyrWallFacesAnalyzerImpl::PairSupportFaces(KyrFace* first[2], KyrFace* second[2]) {
  if (!factory_ || !configuration_ || !first || !second || !first[0] || !first[1] || !second[0] ||
      !second[1])
    return false;
  // With the switch at 0, the support analyzers run with all three checks on and mode 1, whatever
  // options this analyzer was given.
  const bool inherit = pilot_.FilletedWall() != 0;
  const unsigned char logical = inherit ? logicalOffsetCheck_ : 1;
  const unsigned char point = inherit ? pointProjectionCheck_ : 1;
  const unsigned char normal = inherit ? normalProjectionCheck_ : 1;
  const int mode = inherit ? mode_ : 1;
  bool walls[2][2] = {{false, false}, {false, false}};
  for (int i = 0; i < 2; ++i) {
    for (int j = 0; j < 2; ++j) {
      // A pairing needs (0,0) with (1,1), or (0,1) with (1,0). The second row is therefore tested
      // only where its partner in the first row held.
      if (i == 1 && j == 0 && !walls[0][1]) continue;
      if (i == 1 && j == 1 && !walls[0][0]) continue;
      std::unique_ptr<KyrWallFacesAnalyzer> analyzer(KyrCreateWallFacesAnalyzer(
          factory_, configuration_, first[i], second[j], logical, point, normal, body_));
      if (!analyzer) continue;
      analyzer->SetMode(mode);
      double thickness = 0.0;
      if (analyzer->IsWall(thickness) == kOk || analyzer->IsQuasiOffsetWall(thickness) == kOk)
        walls[i][j] = true;
    }
  }
  return (walls[0][0] && walls[1][1]) || (walls[0][1] && walls[1][0]);
}

int KyrWallFacesAnalyzerImpl::AreFilletPairCandidates(KyrFace* first, KyrFace* second) {
  if (!first || !second) return 0;
  KyrSurface* surfaces[2] = {FollowOffsets(first->GetSurface()),
                             FollowOffsets(second->GetSurface())};
  if (!surfaces[0] || !surfaces[1]) return 0;
  bool fillet[2] = {false, false};
  for (int i = 0; i < 2; ++i) {
    if (!surfaces[i]->IsATypeOf(kFilletSurfaceType)) continue;
    fillet[i] = true;
    const auto* rounding = dynamic_cast<KyrFilletSurface*>(surfaces[i]);
    if (!rounding || rounding->GetFilletType() == 3) return 0;
  }
  // Two fillets are accepted at once; otherwise the exclusions below apply. Passing them gives 1
  // even when neither surface is of the fillet type.
  if (fillet[0] && fillet[1]) return 1;
  for (int i = 0; i < 2; ++i) {
    KyrSurface* underlying = surfaces[i]->GetUnderlyingSurface();
    if (!underlying) return 0;
    if (surfaces[i]->IsATypeOf(kDraftSurfaceType) || surfaces[i]->IsATypeOf(kExcludedSurfaceType))
      return 0;
    if (!fillet[i] &&
        (underlying->IsATypeOf(kTabulatedCylinderType) || underlying->IsATypeOf(kConeType)))
      return 0;
  }
  return 1;
}

namespace {
// The iso-parameter along which the cross-sections of the fillet `face` are circular, 0 when
// none is found (the live fillet utilities' query).
int CircularIsoparOf(KyrFace* face, KyrSoftwareConfiguration* configuration) {
  return KyrGMLiveFilletUtilities::GetCircularIsopar(face, configuration);
}
}  // namespace

int KyrWallFacesAnalyzerImpl::GetFilletIsoDirection(KyrFace* face,
                                                    KyrSurfaceRecognizer* recognizer) {
  if (!face) return 0;
  // This query goes before the recognizer. A recognizer passed in then has the last word, even
  // when it finds no direction; a new one is made only without it.
  const int circular = CircularIsoparOf(face, configuration_);
  if (circular != 0) return circular;
  if (recognizer) return recognizer->GetFilletIsoparDir();
  // A recognizer of the face's surface, bounded by the curves of its border edges on it.
  KyrSurface* surface = face->GetSurface();
  const KyrSurLimits* limits = face->Get2DBoundingBox();
  if (!surface || !limits || !factory_) return 0;
  KyrListPtrKyrEdge borders;
  KyrGMTessformUtilities::GetBorders(face, borders);
  const int count = borders.Size();
  // Curves and limits stay aligned with the edges: an edge without a curve on this face keeps its
  // null slot, and list index 1 goes to vector index 0.
  std::vector<KyrPCurve*> curves(static_cast<size_t>(count), nullptr);
  std::vector<KyrCrvLimits> curveLimits(static_cast<size_t>(count));
  for (int i = 1; i <= count; ++i) {
    KyrVqEdge* vq = KyrOrxTopologyImpl::GetImplementVqEdge(borders[i]);
    KyrCrvParam start, end;
    KyrPCurve* curve = vq ? vq->GetGeometryOnFace(face, 2, nullptr, &start, &end) : nullptr;
    if (!curve) continue;
    curves[static_cast<size_t>(i - 1)] = curve;
    curveLimits[static_cast<size_t>(i - 1)] = KyrCrvLimits(start, end);
  }
  const Tolerances tol = GetTolerances();
  return KyrTopGuardedWork(0, [&] {
    std::unique_ptr<KyrSurfaceRecognizer> made(
        CreateSurfaceRecognizer(factory_, configuration_, surface, count, curves.data(),
                                curveLimits.data(), *limits, 10.0 * tol.R, tol.Q));
    if (!made) return 0;
    made->SetFilletDetection();
    made->SetAcceptG2FilletDetection();
    made->Run();
    return made->GetFilletIsoparDir();
  });
}

bool KyrWallFacesAnalyzerImpl::PairFilletsApproximately(KyrFace* first, KyrFace* second,
                                                        unsigned char secondIsFillet,
                                                        double referenceLength,
                                                        KyrSurfaceRecognizer* firstRecognizer,
                                                        KyrSurfaceRecognizer* secondRecognizer) {
  if (!first || !second || !factory_ || !configuration_) return false;
  const KyrSurLimits* firstLimits = first->Get2DBoundingBox();
  const KyrSurLimits* secondLimits = second->Get2DBoundingBox();
  KyrSurface* firstSurface = first->GetSurface();
  KyrSurface* secondSurface = second->GetSurface();
  if (!firstLimits || !secondLimits || !firstSurface || !secondSurface) return false;
  const Tolerances tol = GetTolerances();
  const double L4 = tol.L4;
  const double e = tol.e;
  static KyrReadOnce<double> flatness;
  const double T = flatness.Get([&] { return 100.0 * tol.R; });

  const int dA = GetFilletIsoDirection(first, firstRecognizer);
  if (dA != 1 && dA != 2) return false;
  int dB = 0;
  if (secondIsFillet) {
    dB = GetFilletIsoDirection(second, secondRecognizer);
    if (dB != 1 && dB != 2) return false;
  }

  // The projection target: B's limits, widened across its iso-parametric direction for a
  // fillet, and B's box over them.
  KyrSurLimits target = *secondLimits;
  const KyrMathBox* faceBox = second->Get3DBoundingBox();
  KyrMathBox box = faceBox ? *faceBox : KyrMathBox();
  // The widening adds one full extent on both sides, in u when dB is 1 and in v when it is 2: u
  // from 10 to 14 becomes 6 to 18. Clipping to the surface's own limits comes before BoxOver,
  // which evaluates points over the whole target.
  if (secondIsFillet) {
    const KyrSurParam lo =
        dB == 1 ? secondLimits->GetParamAt(-1, 0) : secondLimits->GetParamAt(0, -1);
    const KyrSurParam hi =
        dB == 1 ? secondLimits->GetParamAt(2, 1) : secondLimits->GetParamAt(1, 2);
    target = KyrSurLimits(lo, hi);
    KyrSurLimits whole;
    secondSurface->GetLimits(whole);
    target.SetToIntersection(whole);
    box = BoxOver(secondSurface, target);
  }

  std::vector<unsigned char> hit;
  std::vector<double> distance;
  std::vector<KyrSurParam> image;
  std::vector<int> rowHits;
  std::vector<double> rowMin, rowMax;
  try {
    hit.assign(kRows * kColumns, 0);
    distance.assign(kRows * kColumns, -1.0);
    image.assign(kRows * kColumns, KyrSurParam());
    rowHits.assign(kRows, 0);
    rowMin.assign(kRows, 0.0);
    rowMax.assign(kRows, 0.0);
  } catch (const std::bad_alloc&) {
    return false;
  }

  KyrSurLimits hitBox;
  int total = 0;
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kColumns; ++c) {
      // Rows sit at 1/6 to 5/6 and columns at 0.2 to 0.8, so the borders of the limits are not
      // sampled. With dA = 1 the columns advance in u, so a row follows the fillet's
      // iso-parametric direction.
      const double along = (r + 1) / 6.0;
      const double across = (c + 1) / 5.0;
      const KyrSurParam sample =
          dA == 1 ? firstLimits->GetParamAt(across, along) : firstLimits->GetParamAt(along, across);
      const KyrMathPoint point = firstSurface->EvalPoint(sample);
      KyrMathVector normal;
      // A sample without a normal or a projection is only a miss: its hit flag stays 0, and the
      // counts below decide whether enough remain.
      if (!KyrTopGuardedWork(false, [&] { return first->EvalNormal(sample, normal, 0); })) continue;
      double d = 0.0;
      KyrSurParam q;
      if (ProjectAlongDirection(point, secondSurface, &box, normal, d, q, &target) != 0) continue;
      const int k = r * kColumns + c;
      hit[k] = 1;
      distance[k] = std::fabs(d);
      image[k] = q;
      ++rowHits[r];
      ++total;
      hitBox.AddInside(q);
    }
  }
  // At least 6 of the 20 samples must hit.
  if (total <= kRows) return false;

  double f1 = kRowCoverage;
  double f2 = kStep;
  double T2 = T;
  if (secondIsFillet) {
    f1 = 0.2;
    f2 = 0.3;
    T2 = 2.0 * T;
  }

  // Coverage of B by the hits.
  double hu0, hv0, hu1, hv1, bu0, bv0, bu1, bv1;
  hitBox.GetExtremities(hu0, hv0, hu1, hv1);
  secondLimits->GetExtremities(bu0, bv0, bu1, bv1);
  const double hitU = hu1 - hu0, hitV = hv1 - hv0, ownU = bu1 - bu0, ownV = bv1 - bv0;
  if (hitU < tol.R || hitV < tol.R || ownU < tol.R || ownV < tol.R) return false;
  const bool lowU = Below(hitU / ownU, f1, 0.0, e);
  const bool lowV = Below(hitV / ownV, f1, 0.0, e);
  // A fillet need be covered in one parameter only, another face in both. Hits spanning 0.3 of u
  // and 0.05 of v pass for a fillet and fail otherwise.
  if (secondIsFillet ? (lowU && lowV) : (lowU || lowV)) return false;

  // Distances per row and overall.
  double smallest = 0.0, largest = 0.0;
  bool any = false;
  for (int r = 0; r < kRows; ++r) {
    bool rowAny = false;
    for (int c = 0; c < kColumns; ++c) {
      const int k = r * kColumns + c;
      if (!hit[k]) continue;
      const double d = distance[k];
      // The first hit is taken unconditionally, since the zero start value would otherwise win the
      // minimum.
      if (!rowAny || Below(d, rowMin[r], L4, e)) rowMin[r] = d;
      if (!rowAny || Above(d, rowMax[r], L4, e)) rowMax[r] = d;
      rowAny = true;
      if (!any || Below(d, smallest, L4, e)) smallest = d;
      if (!any || Above(d, largest, L4, e)) largest = d;
      any = true;
    }
  }
  // A sample that touches the other face rules the pair out; this also keeps the ratio below from
  // dividing by zero.
  if (smallest < L4) return false;
  if (referenceLength > L4 && Above(largest, referenceLength, L4, e)) return false;
  // The ratio may reach 1.75, or 2.5 against a fillet: distances from 2 to 3.6 give 1.8, which
  // passes only against a fillet.
  if (Above(largest / smallest, 1.0 + kRows * f2, 0.0, e)) return false;

  // Row walk: neighbouring rows vary by at most one step per row between them.
  int previous = -1;
  for (int r = 0; r < kRows; ++r) {
    // Rows without hits still hold 0 and are skipped, and the allowance grows with the gap.
    // Against a face that is no fillet, maxima 2.0 in row 0 and 2.5 in row 2 vary by 0.25, within
    // 2 x 0.15 if row 1 is empty; in adjacent rows the same change exceeds 0.15.
    if (Below(rowMax[r], L4, 0.0, e)) continue;
    if (previous >= 0) {
      const double p = rowMax[previous];
      const double variation = std::fabs(rowMax[r] - p) / std::min(p, rowMax[r]);
      if (Above(variation, (r - previous) * f2, 0.0, e)) return false;
    }
    previous = r;
  }

  // Flat, aligned and full rows.
  int flatRows = 0, alignedRows = 0, fullRows = 0;
  // Each count narrows the one before: aligned rows are also flat, and full rows are also aligned.
  for (int r = 0; r < kRows; ++r) {
    if (rowHits[r] < 2) continue;
    if (Above(rowMax[r] - rowMin[r], T2, L4, e)) continue;
    ++flatRows;
    if (rowHits[r] < 3) continue;
    double u0 = 0, u1 = 0, v0 = 0, v1 = 0;
    // This flag hides the face parameter of the same name until the end of the row; the message
    // after the loop uses the face again.
    bool first = true;
    for (int c = 0; c < kColumns; ++c) {
      const int k = r * kColumns + c;
      if (!hit[k]) continue;
      const double u = image[k].GetU(), v = image[k].GetV();
      if (first || Below(u, u0, L4, e)) u0 = u;
      if (first || Above(u, u1, L4, e)) u1 = u;
      if (first || Below(v, v0, L4, e)) v0 = v;
      if (first || Above(v, v1, L4, e)) v1 = v;
      first = false;
    }
    const bool smallU = u1 - u0 <= T;
    const bool smallV = v1 - v0 <= T;
    // The image must stretch in exactly one parameter: both small is nearly a point, both large
    // runs obliquely over B.
    if (smallU == smallV) continue;
    // On a fillet the stretch must also follow B's own direction, so dB = 1 needs a nearly
    // constant v.
    if (secondIsFillet && ((dB == 1 && !smallV) || (dB == 2 && !smallU))) continue;
    ++alignedRows;
    if (rowHits[r] == kColumns) ++fullRows;
  }
  // Two full rows suffice; failing that, three flat rows are needed, two of them aligned. Rows
  // with 3, 3 and 2 hits can pass this way.
  if (!(fullRows >= 2 || (flatRows >= 3 && alignedRows >= 2))) return false;
  KyrOrxOutput::GetOut() << "Approx fillet pairing detected between F_" << TagOf(first) << " and F_"
                         << TagOf(second) << "\n";
  return true;
}
