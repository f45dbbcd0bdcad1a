/*
 * Derives the default tolerances once, at construction, from a single tolerance object; the
 * setters later change each one independently.
 */
#include "KyrRecognizerParams.h"

#include "KyrGeoFactory.h"
#include "KyrTolerance.h"

KyrRecognizerParams::KyrRecognizerParams(KyrSoftwareConfiguration* /*configuration*/,
                                         KyrGeoFactory* factory)
    : factory_(factory) {
  const KyrTolerance& tolerance = factory ? factory->GetTolerance() : KyrTolerance::Default();
  linearTol_ = tolerance.GetResolution();
  angularTol_ = tolerance.GetAngleTolerance();
  // With a resolution of 0.001, the merge tolerance becomes 0.01 and the radius tolerance 0.1.
  mergeTol_ = 10.0 * tolerance.GetResolution();
  radiusTol_ = 100.0 * tolerance.GetResolution();
}

// Both ends become set together; their order is not checked.
void KyrRecognizerParams::SetFilletRadiusRange(double minimum, double maximum) {
  bounds_.Set(KyrRecognitionBounds::kFilletRadiusMin, minimum);
  bounds_.Set(KyrRecognitionBounds::kFilletRadiusMax, maximum);
}

void KyrRecognizerParams::SetOpeningAngleLimits(double minimum, double maximum) {
  bounds_.Set(KyrRecognitionBounds::kOpeningAngleMin, minimum);
  bounds_.Set(KyrRecognitionBounds::kOpeningAngleMax, maximum);
}
