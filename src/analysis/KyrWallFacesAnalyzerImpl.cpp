// The wall-faces analyzer object: construction, tolerances, the wall query and the one-way wall
// test that every geometric decision goes through, the positioning of a sample against a face,
// and the creation entry installed at start-up.

#include "KyrWallFacesAnalyzerImpl.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>

#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrGetDefaultTolerance.h"
#include "KyrListTypes.h"
#include "KyrOffsetSurface.h"
#include "KyrPositionPtFaceOperator.h"
#include "KyrSurLimits.h"
#include "KyrSurface.h"
#include "KyrTolerance.h"
#include "KyrToleranceError.h"
#include "KyrTopGuardedWork.h"
#include "TopologicalBasic.h"

namespace {
// These values equal the COM codes S_OK, S_FALSE and E_FAIL. For IsWall, kFalse is a plain no,
// while kFail covers missing input and a question left undecided. As kFalse is not a failure code
// in COM terms, a wall is recognised by comparing with 0.
constexpr long kOk = 0;
constexpr long kFalse = 1;
constexpr long kFail = static_cast<long>(0x80004005L);
constexpr unsigned kOffsetSurfaceType = 0x6080004;
}  // namespace

// The object keeps the pointers without taking ownership. Mode starts at 1, which enables neither
// the relaxed second round of IsWall nor the shifted-sample retry; SetMode must be called to get
// either.
KyrWallFacesAnalyzerImpl::KyrWallFacesAnalyzerImpl(
    KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration, KyrFace* first,
    KyrFace* second, unsigned char logicalOffsetCheck, unsigned char pointProjectionCheck,
    unsigned char normalProjectionCheck, KyrBody* body)
    : factory_(factory),
      configuration_(configuration),
      first_(first),
      second_(second),
      body_(body),
      logicalOffsetCheck_(logicalOffsetCheck),
      pointProjectionCheck_(pointProjectionCheck),
      normalProjectionCheck_(normalProjectionCheck),
      quasiOffsetMode_(0),
      mode_(1),
      pilot_(configuration) {}

// The pointers are only cleared: the factory, configuration, faces and body stay the business of
// whoever supplied them.
KyrWallFacesAnalyzerImpl::~KyrWallFacesAnalyzerImpl() {
  factory_ = nullptr;
  configuration_ = nullptr;
  first_ = second_ = nullptr;
  body_ = nullptr;
  pilot_.Clear();
}

// The margin is an absolute part t plus a part e relative to the larger magnitude. For 1000 and
// 1000.5 with t = 0.1 and e = 0.001 it is 1.1005, so the two count as equal. Below and Above use
// the same margin with strict comparisons, so for finite values and a margin that is not negative
// exactly one of the three holds.
bool KyrWallFacesAnalyzerImpl::Equal(double x, double y, double t, double e) {
  return std::fabs(x - y) <= t + e * std::max(std::fabs(x), std::fabs(y));
}

bool KyrWallFacesAnalyzerImpl::Below(double x, double y, double t, double e) {
  return x - y < -(t + e * std::max(std::fabs(x), std::fabs(y)));
}

bool KyrWallFacesAnalyzerImpl::Above(double x, double y, double t, double e) {
  return x - y > t + e * std::max(std::fabs(x), std::fabs(y));
}

// Values are read afresh at each call, from the factory if there is one and otherwise from the
// default tolerance. R, L2, L3 and L4 all hold the resolution, and A and Q both hold the angle
// tolerance.
KyrWallFacesAnalyzerImpl::Tolerances KyrWallFacesAnalyzerImpl::GetTolerances() const {
  const KyrTolerance& tolerance = factory_ ? factory_->GetTolerance() : KyrGetDefaultTolerance();
  if (tolerance.GetErrorCount() > 0) KyrToleranceError(tolerance);
  Tolerances values;
  values.R = tolerance.GetResolution();
  values.A = tolerance.GetAngleTolerance();
  values.L2 = values.L3 = values.L4 = tolerance.GetResolution();
  values.Q = tolerance.GetAngleTolerance();
  values.e = tolerance.GetEpsgForRelativeTest();
  values.I = tolerance.GetInternalTolerance();
  return values;
}

// Mode 0 lets IsWall repeat an undecided test with relaxed samples. Mode 2 lets TestWallOneWay
// retry with shifted samples, provided the robustness is at least 3. The value is stored
// unchecked, and others enable neither.
long KyrWallFacesAnalyzerImpl::SetMode(int mode) {
  mode_ = mode;
  return kOk;
}

long KyrWallFacesAnalyzerImpl::GetMode(int& mode) {
  mode = mode_;
  return kOk;
}

long KyrWallFacesAnalyzerImpl::IsWall() {
  double thickness = 0.0;
  return IsWall(thickness);
}

// Both one-way tests; when both are undecided in mode 0, the same again with the relaxed
// samples near the corners of the sampled face's limits.
long KyrWallFacesAnalyzerImpl::IsWall(double& thickness) {
  // The caller's thickness is written again only on success, so it reads 0 after kFalse or kFail.
  thickness = 0.0;
  if (!configuration_ || !first_ || !second_) return kFail;
  // When the pilot asks for it, faces sharing a border cell are refused before any geometry is
  // tested.
  if (pilot_.NoBorderFaces() != 0) {
    KyrListPtrKyrCell common;
    TopologicalBasic::GetCommonBorderCells(first_, second_, 1, common);
    if (common.Size() > 0) return kFalse;
  }
  double t = 0.0;
  unsigned char relaxed = 0;
  const int r1 = TestWallOneWay(first_, second_, t, relaxed);
  // The reverse direction is tried only if the first one found no wall; one successful direction
  // is enough.
  if (r1 != 0) {
    relaxed = 0;
    const int r2 = TestWallOneWay(second_, first_, t, relaxed);
    if (r2 != 0) {
      // Result 2 means undecided. Results 2 and 1 give kFalse at once, and so do 2 and 2 outside
      // mode 0; only 2 and 2 in mode 0 go on to the relaxed round.
      if (r1 != 2 || r2 != 2 || mode_ != 0) return kFalse;
      relaxed = 1;
      // After the relaxed round, failure in both directions gives kFail, even where a test now
      // returns 1 instead of 2.
      if (TestWallOneWay(first_, second_, t, relaxed) != 0 &&
          TestWallOneWay(second_, first_, t, relaxed) != 0)
        return kFail;
    }
  }
  // Each one-way test resets t on entry, so t belongs to the direction that succeeded.
  thickness = t;
  return kOk;
}

// A chain of offset surfaces from one face's surface to the other's makes a wall whose
// thickness is the sum of the offsets, tried from F to S, then from S to F.
bool KyrWallFacesAnalyzerImpl::TestLogicalOffset(KyrFace* other, KyrFace* sampled,
                                                 double& thickness) {
  thickness = 0.0;
  KyrSurface* otherSurface = other->GetSurface();
  KyrSurface* sampledSurface = sampled->GetSurface();
  const KyrSurLimits* otherLimits = other->Get2DBoundingBox();
  const KyrSurLimits* sampledLimits = sampled->Get2DBoundingBox();
  if (!otherSurface || !sampledSurface || !otherLimits || !sampledLimits) return false;
  if (LogicalOffsetChain(otherSurface, *otherLimits, sampledSurface, *sampledLimits, thickness))
    return true;
  if (LogicalOffsetChain(sampledSurface, *sampledLimits, otherSurface, *otherLimits, thickness))
    return true;
  thickness = 0.0;
  return false;
}

// The walk goes from one offset surface to its reference surface, and on, until it meets the
// target by pointer identity; an equal but separate surface does not match. It fails when the
// start is not an offset surface or a reference is missing or is no offset surface before the
// target is reached.
bool KyrWallFacesAnalyzerImpl::LogicalOffsetChain(KyrSurface* from, const KyrSurLimits& fromLimits,
                                                  KyrSurface* to, const KyrSurLimits& toLimits,
                                                  double& thickness) {
  thickness = 0.0;
  // Offsets 3 and -1 give a thickness of 2 with the signed sum and 4 with absolute values.
  const bool signedSum = pilot_.LogicalOffset() == 1;
  const auto value = [signedSum](const KyrOffsetSurface* offset) {
    return signedSum ? offset->GetOffsetValue() : std::fabs(offset->GetOffsetValue());
  };
  const auto* offset =
      from && from->IsATypeOf(kOffsetSurfaceType) ? dynamic_cast<KyrOffsetSurface*>(from) : nullptr;
  if (!offset || !to || fromLimits.IsEmpty()) return false;
  double t = value(offset);
  // The low and high corners follow the walk step by step, so at its end they are expressed in the
  // parameters of the target surface and can be compared with its limits.
  KyrSurParam lo = offset->MapToReference(fromLimits.GetLow());
  KyrSurParam hi = offset->MapToReference(fromLimits.GetHigh());
  KyrSurface* reference = offset->GetReferenceSurface();
  if (!reference) return false;
  while (reference != to) {
    const auto* next = reference->IsATypeOf(kOffsetSurfaceType)
                           ? dynamic_cast<KyrOffsetSurface*>(reference)
                           : nullptr;
    if (!next) return false;
    t += value(next);
    lo = next->MapToReference(lo);
    hi = next->MapToReference(hi);
    reference = next->GetReferenceSurface();
    if (!reference) return false;
  }
  if (pilot_.TwistDetection() == 1) {
    // The mapped corners must cover part of the other face's limits, along sides of its surface
    // that are not degenerate.
    KyrSurLimits mapped(lo, hi);
    mapped.SetToIntersection(toLimits);
    if (mapped.IsEmpty()) return false;
    const KyrSurParam low = mapped.GetLow();
    const KyrSurParam high = mapped.GetHigh();
    const KyrSurParam pa(low.GetU(), high.GetV());
    const KyrSurParam pb(high.GetU(), low.GetV());
    const double R = GetTolerances().R;
    const auto usable = [&](const KyrSurParam& a, const KyrSurParam& b) {
      return KyrIsSurfaceSideUsable(*to, a, b, R);
    };
    // One usable side is needed in each parameter direction. The first pair holds the sides along
    // U at low and high V, the second those along V at low and high U. A patch whose low V side is
    // collapsed can thus still pass through its high V side.
    if (!(usable(low, pb) || usable(pa, high)) || !(usable(low, pa) || usable(pb, high)))
      return false;
  }
  // A signed sum may be negative, depending on the direction of the offsets, but the thickness is
  // given as a magnitude.
  thickness = std::fabs(t);
  return true;
}

// Returns 0 for a wall, 1 for none and 2 for undecided. The enabled methods run in order: logical
// offset, point projection, normal projection. The first success ends the test with its thickness.
int KyrWallFacesAnalyzerImpl::TestWallOneWay(KyrFace* other, KyrFace* sampled, double& thickness,
                                             unsigned char& relaxed) {
  thickness = 0.0;
  if (!factory_ || !configuration_ || !other || !sampled) return 1;
  KyrSurface* otherSurface = other->GetSurface();
  KyrSurface* sampledSurface = sampled->GetSurface();
  const KyrSurLimits* otherLimits = other->Get2DBoundingBox();
  const KyrSurLimits* sampledLimits = sampled->Get2DBoundingBox();
  if (!otherSurface || !sampledSurface || !otherLimits || !sampledLimits) return 1;

  // A failed offset chain proves nothing against a wall, so the sampled methods still get their
  // turn.
  if (logicalOffsetCheck_ == 1 && TestLogicalOffset(other, sampled, thickness)) return 0;
  thickness = 0.0;

  if (pointProjectionCheck_ != 1 && normalProjectionCheck_ != 1) return 1;
  const double R = GetTolerances().R;
  // The four outer samples move towards the corners when relaxed: the one at fractions (0.75,
  // 0.25) goes to (0.99, 0.01). The centre stays put.
  const double a = relaxed ? 0.01 : 0.25;
  const double b = relaxed ? 0.99 : 0.75;
  const KyrSurParam samples[5] = {sampledLimits->GetParamAt(0.5, 0.5),
                                  sampledLimits->GetParamAt(a, a), sampledLimits->GetParamAt(b, b),
                                  sampledLimits->GetParamAt(b, a), sampledLimits->GetParamAt(a, b)};
  const int robustness = pilot_.Robustness();

  if (pointProjectionCheck_ == 1) {
    const int r = TestByPointProjection(samples, other, sampled, R, thickness);
    if (r == 0) return 0;
    // From robustness 1 on, a result of 1 is final. Below that, normal projection may still find a
    // wall.
    if (r == 1 && robustness >= 1) return 1;
    // Once this retry is entered its outcome is final: any result but 0 becomes 1, and normal
    // projection is not tried.
    if (r == 3 && mode_ == 2 && robustness >= 3)
      return RetryWithShiftedSamples(true, samples[0], other, sampled, *sampledLimits, R,
                                     thickness) == 0
                 ? 0
                 : 1;
  }
  if (normalProjectionCheck_ != 1) return 1;
  const int r = TestByNormalProjection(samples, other, sampled, R, thickness);
  // This is the only source of the undecided result, so the relaxed round of IsWall depends on the
  // normal projection check being enabled.
  if (r == 4) return 2;
  if (r == 0) return 0;
  if (r == 3 && mode_ == 2 && robustness >= 3)
    return RetryWithShiftedSamples(false, samples[0], other, sampled, *sampledLimits, R,
                                   thickness) == 0
               ? 0
               : 1;
  return 1;
}

// The four samples around the centre at growing distances d (0.05 to 0.45, k = 5 trying no new
// value), until one of them lies inside the sampled face; the method then runs once on them.
int KyrWallFacesAnalyzerImpl::RetryWithShiftedSamples(bool byPointProjection,
                                                      const KyrSurParam& centre, KyrFace* other,
                                                      KyrFace* sampled, const KyrSurLimits& limits,
                                                      double resolution, double& thickness) {
  double d = 0.05;
  for (int k = 1; k <= 10; ++k) {
    // The continue also skips the increment of d, so no distance is lost: k = 4 tries 0.20, k = 6
    // tries 0.25 and k = 10 tries 0.45.
    if (k == 5) continue;
    // The corner order matches that of the ordinary samples; at d = 0.25 the four points are the
    // same as the unrelaxed ones.
    const KyrSurParam shifted[4] = {
        limits.GetParamAt(0.5 - d, 0.5 - d), limits.GetParamAt(0.5 + d, 0.5 + d),
        limits.GetParamAt(0.5 + d, 0.5 - d), limits.GetParamAt(0.5 - d, 0.5 + d)};
    bool inside = false;
    for (const KyrSurParam& param : shifted) {
      short code = 10;
      LocateOnFace(sampled, param, code);
      // Code -1 is taken as inside. A failed location leaves 10, which counts as not inside.
      if (code == -1) {
        inside = true;
        break;
      }
    }
    // One inside point out of four is enough. The method's result is returned even when it finds
    // no wall, and larger distances are then not tried.
    if (inside) {
      const KyrSurParam samples[5] = {centre, shifted[0], shifted[1], shifted[2], shifted[3]};
      return byPointProjection
                 ? TestByPointProjection(samples, other, sampled, resolution, thickness)
                 : TestByNormalProjection(samples, other, sampled, resolution, thickness);
    }
    d += 0.05;
  }
  return 1;
}

// The code is set to 10 first and overwritten only after the operator has run, so callers can test
// it without looking at the return value. The unique_ptr frees the operator on every way out,
// exceptions included.
int KyrWallFacesAnalyzerImpl::LocateOnFace(KyrFace* face, const KyrSurParam& param, short& code) {
  code = 10;
  if (!factory_ || !configuration_ || !face) return 1;
  return KyrTopGuardedWork(1, [&] {
    std::unique_ptr<KyrPositionPtFaceOperator> op(
        KyrCreatePositionPtFaceOperator(factory_, configuration_, param, face));
    if (!op) return 1;
    op->Run();
    code = op->GetPosition();
    return 0;
  });
}

KyrWallFacesAnalyzer* KyrWallFacesAnalyzerCreate(
    KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration, KyrFace* first,
    KyrFace* second, unsigned char logicalOffsetCheck, unsigned char pointProjectionCheck,
    unsigned char normalProjectionCheck, KyrBody* body) {
  // When the allocation fails, the nothrow form yields null instead of throwing, so callers must
  // check the result. The object obtained is theirs to dispose of.
  return new (std::nothrow)
      KyrWallFacesAnalyzerImpl(factory, configuration, first, second, logicalOffsetCheck,
                               pointProjectionCheck, normalProjectionCheck, body);
}

void KyrWallFacesAnalyzerStartUp() {
  KyrWallFacesAnalyzerHooks::SetCreation(&KyrWallFacesAnalyzerCreate);
}

namespace {
// The comma expression makes the registration run during static initialisation, and the constant
// exists only to trigger it. Code that runs earlier in that phase cannot count on the creation
// entry being set.
const bool gWallFacesAnalyzerInstalled = (KyrWallFacesAnalyzerStartUp(), true);
}  // namespace
