// Logical tri-tangent recognition: the platform's surface recognizer looks at a fillet face
// again, promotes a bi-tangent face to tri-tangent when its opening angle and planar supports
// say so, and settles whether a tri-tangent face has a constant or a variable radius.

#include <algorithm>
#include <cmath>
#include <memory>

#include "KyrBody.h"
#include "KyrFace.h"
#include "KyrFaceAnalyzer.h"
#include "KyrFilletSurfaceTypeRecognizer.h"
#include "KyrGMLiveFilletRadiusData.h"
#include "KyrGMLiveFilletUtilities.h"
#include "KyrGMSurfaceRecognizerUsageUtils.h"
#include "KyrGeoFactory.h"
#include "KyrGetDefaultTolerance.h"
#include "KyrMathPoint.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSurfaceRecognizer.h"
#include "KyrTolerance.h"
#include "live/KyrLiveBody.h"
#include "live/KyrRecognizerContext.h"

namespace {

constexpr long kFail = static_cast<long>(0x80004005);

// Whether every face of the two lists is planar; a face no analyzer is made for does not fail.
bool AllPlanar(KyrSoftwareConfiguration* configuration, KyrListPtrKyrFace supports[2]) {
  // Empty lists give true, as no face speaks against it, and null entries are skipped.
  for (int side = 0; side < 2; ++side) {
    for (KyrFace* face : supports[side]) {
      if (!face) continue;
      std::unique_ptr<KyrFaceAnalyzer> analyzer(
          KyrCreateFaceAnalyzer(configuration, face, true, nullptr));
      // IsPlanar returns a status and not a boolean: 0 means planar, so a non-zero value is what
      // makes the answer false.
      if (analyzer && analyzer->IsPlanar() != 0) return false;
    }
  }
  return true;
}

}  // namespace

// The three flags are both input and output: they carry the earlier classification in and the
// settled one out. Success does not mean that radii were written, since several paths return 0
// after adjusting flags alone. A failure can come after triTangent, constant or variable has been
// changed, so callers should not rely on the flags then.
long KyrFilletSurfaceTypeRecognizer::RecognizeLogicalTriTangency(
    KyrFace* face, double offsetCorrection, int direction, KyrListPtrKyrFace supports[2],
    bool& triTangent, bool& constant, bool& variable, double /*radius*/, double& openingAngle,
    KyrGMLiveFilletRadiusData& radii) {
  if (!body_ || !configuration_ || !KyrLiveBody::GetLiveBody(body_) || !body_->GetFactory()) {
    return kFail;
  }
  const int level = configuration_->GetOrxLevel("");
  const double resolution = tolerance_->GetResolution();
  const double sharpAngle = tolerance_->GetAngleTolerance();

  KyrSurfaceRecognizer* made = nullptr;
  KyrGMSurfaceRecognizerUsageUtils::CreateSurfaceRecognizerForSpecifiedFace(
      body_->GetFactory(), configuration_, face, resolution, sharpAngle, made);
  if (!made) return kFail;
  // The recognizer is released on every path out.
  std::unique_ptr<KyrSurfaceRecognizer, void (*)(KyrSurfaceRecognizer*)> recognizer(
      made, [](KyrSurfaceRecognizer* r) { r->Remove(); });

  // The context and both detection modes have to be set before Run. Its outcome is judged by the
  // surface type it leaves, and the fillet data is read only once that type is a fillet.
  if (context_) recognizer->SetRecognizerContext(context_);
  recognizer->SetFilletDetection();
  recognizer->SetAcceptG2FilletDetection();
  recognizer->Run();
  if (recognizer->GetSurfaceType() != KyrSurfaceRecognizer::kFillet) return kFail;
  const int isoparDir = recognizer->GetFilletIsoparDir();
  // A value of 3 is accepted for either direction; otherwise the recognizer has to agree with the
  // direction the caller found.
  if (isoparDir != 3 && isoparDir != direction) return kFail;

  int surfaceType = 0, filletType = 0;
  double first = 0.0, second = 0.0, third = 0.0;
  recognizer->GetFilletData(direction, surfaceType, filletType, first, second, third);
  openingAngle = recognizer->GetFilletOpeningAngle(direction);

  if (!triTangent) {
    double biMax = 0.0, triMin = 0.0, filletMax = 0.0;
    // Promotion needs the level and all three angle limits from the context. Without them the face
    // stays bi-tangent, which is a success, and the opening angle has already been handed back.
    if (!context_ || level < KyrOrxVersionLevel_FilletRecog_LogicalTritangentRobustness3 ||
        !context_->GetBiTangentOpeningAngleMax(biMax) ||
        !context_->GetTriTangentOpeningAngleMin(triMin) ||
        !context_->GetFilletOpeningAngleMax(filletMax)) {
      return 0;
    }
    const double epsilon = KyrGetDefaultTolerance().GetEpsgForRelativeTest();
    const double a = openingAngle;
    // The tolerance grows with the larger of the two angles and has the angular tolerance as its
    // floor.
    auto tau = [&](double x) { return std::max(std::fabs(x), std::fabs(a)) * epsilon + sharpAngle; };
    // With limits 2.8, 2.9 and 3.2 and a tolerance of 0.01, an angle of 3.0 passes all three
    // tests, while 2.805 fails the first because it exceeds 2.8 by less than the tolerance. The
    // planarity test stands last, so face analyzers are made only when the angle fits.
    const bool promoted = a - biMax > tau(biMax) && a - triMin >= -tau(triMin) &&
                          a - filletMax <= tau(filletMax) && AllPlanar(configuration_, supports);
    if (!promoted) return 0;
    triTangent = true;
    // A face promoted while marked constant keeps that mark and skips the reconciliation below.
    if (constant) return 0;
  }

  // The recognizer's fillet type overrules the incoming mark: variable turns into constant or the
  // reverse. A face that arrives with neither mark set fails in every case.
  switch (filletType) {
    case KyrSurfaceRecognizer::kConstantFillet:
      if (variable) {
        constant = true;
        variable = false;
        return 0;
      }
      return constant ? 0 : kFail;
    case KyrSurfaceRecognizer::kVariableFillet:
    case KyrSurfaceRecognizer::kLawFillet:
      if (constant) {
        variable = true;
        constant = false;
      }
      if (!variable) return kFail;
      break;
    default:
      return kFail;
  }

  double minimum = -1.0, maximum = -1.0;
  recognizer->GetFilletMinMaxRadii(direction, minimum, maximum);
  // The correction goes in before the sign test, so the corrected radius is what must not be
  // negative: a radius of 1.0 with a correction of -1.5 becomes -0.5 and is refused.
  minimum += offsetCorrection;
  maximum += offsetCorrection;
  if (level >= KyrOrxVersionLevel_FilletRecog_TritangentNoRadiusInfo) {
    if (minimum < 0.0 || maximum < 0.0) return kFail;
    radii.SetConstantRadius(maximum);
    radii.SetConstantRadius(minimum);
    return 0;
  }
  KyrGMLiveFilletUtilities fillet(configuration_);
  KyrRawColldouble parameters, sampleRadii, further, zeros;
  KyrRawCollint indices, zeroIndices;
  KyrListPtrOf<KyrMathPoint> points;
  long result = fillet.ExtractVariableRadiusFilletData(
      recognizer.get(), context_, body_, face, resolution, sharpAngle, supports[0], supports[1],
      direction, parameters, sampleRadii, further, zeros, indices, zeroIndices, points);
  // At least two samples are needed to describe a variation. The centres are copied by value here
  // because the points themselves are deleted below.
  if (result == 0 && parameters.Size() >= 2) {
    KyrListValKyrMathPoint centres;
    for (KyrMathPoint* point : points) centres.Append(*point);
    result = radii.SetVariableRadii(parameters, sampleRadii, further, zeroIndices, centres, zeros);
  } else {
    result = kFail;
  }
  // The points belong to this method once extracted, so they are deleted on the failing path as
  // well.
  for (KyrMathPoint* point : points) delete point;
  return result == 0 ? 0 : kFail;
}
