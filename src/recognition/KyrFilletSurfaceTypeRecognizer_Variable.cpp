// Variable-radius analysis of a fillet face: from the fillet surface's definition (spine, radius
// law, parameter law) to radius samples along the face.

#include <algorithm>
#include <cmath>
#include <vector>

#include "KyrBody.h"
#include "KyrFace.h"
#include "KyrFilletSurface.h"
#include "KyrFilletSurfaceTypeRecognizer.h"
#include "KyrGMLiveFilletRadiusData.h"
#include "KyrGMLiveFilletUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTolerance.h"
#include "live/KyrRecognizerContext.h"

namespace {
constexpr long kFail = static_cast<long>(0x80004005);
}  // namespace

long KyrFilletSurfaceTypeRecognizer::AnalyzeVariableRadius(KyrFace* face, KyrFilletSurface* fillet,
                                                           KyrOffsetSurface* offset,
                                                           KyrListPtrKyrFace supports[2],
                                                           double offsetCorrection, int direction,
                                                           KyrGMLiveFilletRadiusData& /*radii*/,
                                                           KyrCurve*& spine, double& openingAngle) {
  openingAngle = 0.0;
  spine = nullptr;
  const int level =
      configuration_ ? configuration_->GetOrxLevel("AdvancedFilletRecognizerFix") : 0;
  if (direction != 1 && direction != 2) return kFail;
  if (!fillet) {
    KyrOrxnull(__FILE__, __LINE__);
    return kFail;
  }

  // The definition: from the section object at recent levels, from the surface below.
  const KyrLaw* radiusLaw = nullptr;
  const KyrLaw* parameterLaw = nullptr;
  if (level >= KyrOrxVersionLevel_FilletRecog_BitangentCircleFilletAsVariable) {
    const KyrFilletSection* section = fillet->GetSection();
    if (section) {
      spine = section->GetSpineCurve();
      radiusLaw = section->GetRadiusLaw();
      parameterLaw = section->GetParameterLaw();
    }
  } else {
    spine = fillet->GetSpineCurve();
    radiusLaw = fillet->GetRadiusLaw();
    parameterLaw = fillet->GetParameterLaw();
  }
  if (!spine || !radiusLaw || !parameterLaw) {
    KyrOrxnull(__FILE__, __LINE__);
    return kFail;
  }

  KyrGeoFactory* factory = body_ ? body_->GetFactory() : nullptr;
  const KyrTolerance& tolerance = factory ? factory->GetTolerance() : *tolerance_;
  const double resolution = tolerance.GetResolution();
  const bool onOffset =
      offset && level >= KyrOrxVersionLevel_FilletRecog_LogicalOffsetRobustness;
  const bool recentLimits =
      level >= KyrOrxVersionLevel_FilletSurfaceTypeRecognizer_GetSpineCurveLimitParam;
  double rangeMin = 0.0, rangeMax = 0.0;
  const bool hasMin = context_ && context_->GetFilletRadiusMin(rangeMin);
  const bool hasMax = context_ && context_->GetFilletRadiusMax(rangeMax);

  if (!recentLimits) {
    double mn = 0.0, mx = 0.0;
    radiusLaw->GetMinMax(mn, mx);
    if ((hasMin && rangeMin > mn - offsetCorrection) ||
        (hasMax && mx + offsetCorrection > rangeMax)) {
      return kFail;
    }
  }

  // The defining parameters of the law within [0, 1], snapped to its ends.
  std::vector<double> defining;
  radiusLaw->GetParameters(defining);
  std::vector<double> kept;
  for (double t : defining) {
    if (std::fabs(t) < resolution) t = 0.0;
    if (std::fabs(t - 1.0) < resolution) t = 1.0;
    if (t < 0.0 || t > 1.0) continue;
    kept.push_back(t);
  }
  if (kept.size() < 2) return kFail;

  if (recentLimits) {
    double mn = std::min(radiusLaw->Eval(0.0), radiusLaw->Eval(1.0));
    double mx = std::max(radiusLaw->Eval(0.0), radiusLaw->Eval(1.0));
    for (double t : kept) {
      mn = std::min(mn, radiusLaw->Eval(t));
      mx = std::max(mx, radiusLaw->Eval(t));
    }
    mn = onOffset ? mn + offsetCorrection : mn - offsetCorrection;
    mx += offsetCorrection;
    if ((hasMin && rangeMin > mn) || (hasMax && mx > rangeMax)) return kFail;
  }

  // The cells that end the face.
  KyrGMLiveFilletUtilities utilities(configuration_);
  KyrListPtrKyrFace faces;
  faces.Append(face);
  KyrRawCollint isopars;
  isopars.Append(direction);
  KyrListPtrKyrEdge ends[2];
  KyrVertex* endVertices[2] = {nullptr, nullptr};
  if (utilities.GetEndCells(body_, faces, isopars, supports[0], supports[1], ends[0], ends[1],
                            endVertices[0], endVertices[1], false) != 0)
    return kFail;

  // The parameter box of the face, and the values of both ends along the fillet.
  const KyrSurLimits* box = face ? face->Get2DBoundingBox() : nullptr;
  if (box == nullptr) return kFail;
  const int along = 3 - direction;
  const bool statusForms = level >= KyrOrxVersionLevel_AdvancedFilletRecognizerFix;
  double extremes[2] = {0.0, 0.0};
  for (int k = 0; k < 2; ++k) {
    if (ends[k].Size() > 0) {
      if (!statusForms) {
        extremes[k] =
            KyrGMLiveFilletUtilities::GetExtremeIsoParameterOld(face, ends[k], ends[1 - k], along);
      } else if (KyrGMLiveFilletUtilities::GetExtremeIsoParameter(configuration_, face, ends[k],
                                                                  ends[1 - k], along, extremes[k],
                                                                  nullptr) != 0) {
        return kFail;
      }
    } else if (endVertices[k] == nullptr) {
      return kFail;
    } else if (!statusForms) {
      extremes[k] =
          KyrGMLiveFilletUtilities::GetExtremeIsoParameterOld(face, endVertices[k], along);
    } else if (KyrGMLiveFilletUtilities::GetExtremeIsoParameter(
                   configuration_, face, endVertices[k], along, extremes[k]) != 0) {
      return kFail;
    }
  }
  if (extremes[0] > extremes[1]) {
    std::swap(extremes[0], extremes[1]);
    std::swap(ends[0], ends[1]);
    std::swap(endVertices[0], endVertices[1]);
  }
  KYR_NOT_YET_BUILT(
      "KyrFilletSurfaceTypeRecognizer::AnalyzeVariableRadius (end planes and spine parameters)");
}
