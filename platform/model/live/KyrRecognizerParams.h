#pragma once

#include "KyrRecognitionBounds.h"

class KyrGeoFactory;
class KyrSoftwareConfiguration;

/// The parameters a recognizer context is built from: the linear, angular and merge tolerances
/// of recognition and its optional bounds (chamfer distances and angles, draft angles, fillet
/// radii, fillet opening angles).
///
/// Defaults, taken from the factory's tolerance object (the platform's default one without
/// factory): linear tolerance = resolution, angular tolerance = the tolerance's angle, merge
/// tolerance = 10 x resolution (two radii or lengths closer than that are one value), radius
/// tolerance (the tolerance by which two chord lengths or radii of one bone still agree) =
/// 100 x resolution; no bound set. The configuration is not kept.
class KyrRecognizerParams {
 public:
  KyrRecognizerParams(KyrSoftwareConfiguration* configuration, KyrGeoFactory* factory);

  double GetLinearTol() const { return linearTol_; }
  double GetAngularTol() const { return angularTol_; }
  double GetMergeTol() const { return mergeTol_; }
  double GetRadiusTol() const { return radiusTol_; }
  void SetLinearTol(double value) { linearTol_ = value; }
  void SetAngularTol(double value) { angularTol_ = value; }
  void SetMergeTol(double value) { mergeTol_ = value; }
  void SetRadiusTol(double value) { radiusTol_ = value; }

  /// The factory the parameters were made for (may be null; not counted).
  KyrGeoFactory* GetFactory() const { return factory_; }
  KyrRecognitionBounds& GetBounds() { return bounds_; }
  const KyrRecognitionBounds& GetBounds() const { return bounds_; }
  /// Sets the fillet radius range (minimum, maximum).
  void SetFilletRadiusRange(double minimum, double maximum);
  /// Sets the fillet opening-angle limits (minimum, maximum), in radians.
  void SetOpeningAngleLimits(double minimum, double maximum);

 private:
  KyrGeoFactory* factory_;
  double linearTol_;
  double angularTol_;
  double mergeTol_;
  double radiusTol_;
  KyrRecognitionBounds bounds_;
};
