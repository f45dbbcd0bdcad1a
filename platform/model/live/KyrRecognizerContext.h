#pragma once

#include "KyrRecognizerParams.h"

class KyrDeclarativeContext;
class KyrGeoFactory;
class KyrMathStream;
class KyrOrxOutput;
class KyrSoftwareConfiguration;

/// The recognition context of a live operation: the tolerances and optional bounds its
/// recognizers use (see KyrRecognizerParams for the defaults). Made with `new` from a
/// configuration and parameters; its owner deletes it.
///
/// Record (Write / Load): Short "RecognizerContextVersion" 1, Double "LinearTol", Double
/// "AngularTol", Double "MergeTol", Double "RadiusTol", then the bounds' record
/// (KyrRecognitionBounds::Write).
class KyrRecognizerContext {
 public:
  KyrRecognizerContext(KyrSoftwareConfiguration* configuration, const KyrRecognizerParams& params);
  KyrRecognizerContext(const KyrRecognizerContext&) = default;
  KyrRecognizerContext& operator=(const KyrRecognizerContext&) = default;
  virtual ~KyrRecognizerContext();

  /// Copies the context's parameters into `params` (tolerances and bounds).
  void GetParms(KyrRecognizerParams& params) const;
  /// Takes over every bound that `context` sets, its angle as angular tolerance and its distance
  /// as linear tolerance; a null context changes nothing.
  void InitWithDeclarativeContext(const KyrDeclarativeContext* context);
  // The set-up for the modeler a body comes from: each records its modeler (0 to 3) as the
  // context's system; the tolerances and bounds stay as they are. A new context has system -1.
  void InitContextSystemOstrelGx() { system_ = 0; }
  void InitContextSystemVarnak() { system_ = 1; }
  void InitContextSystemMorrow() { system_ = 2; }
  void InitContextSystemOfModeler3() { system_ = 3; }
  /// The modeler the context was set up for, -1 when none was; not part of the record.
  int GetContextSystem() const { return system_; }
  /// A new context with the same parameters.
  KyrRecognizerContext* Duplicate() const { return new KyrRecognizerContext(*this); }

  double GetLinearTol() const { return params_.GetLinearTol(); }
  double GetAngularTol() const { return params_.GetAngularTol(); }
  double GetMergeTol() const { return params_.GetMergeTol(); }
  double GetRadiusTol() const { return params_.GetRadiusTol(); }

  // Optional bounds: each getter copies the bound out and answers true when it is set, and leaves
  // its argument alone otherwise. Angles in radians.
  bool GetChamferDistMin(double& value) const {
    return Bound(KyrRecognitionBounds::kChamferDistMin, value);
  }
  bool GetChamferDistMax(double& value) const {
    return Bound(KyrRecognitionBounds::kChamferDistMax, value);
  }
  bool GetChamferAngMin(double& value) const {
    return Bound(KyrRecognitionBounds::kChamferAngleMin, value);
  }
  bool GetChamferAngMax(double& value) const {
    return Bound(KyrRecognitionBounds::kChamferAngleMax, value);
  }
  bool GetDraftAngMin(double& value) const {
    return Bound(KyrRecognitionBounds::kDraftAngleMin, value);
  }
  bool GetDraftAngMax(double& value) const {
    return Bound(KyrRecognitionBounds::kDraftAngleMax, value);
  }
  bool GetDraftNeutralAngMax(double& value) const {
    return Bound(KyrRecognitionBounds::kDraftNeutralAngleMax, value);
  }
  bool GetFilletRadiusMin(double& value) const {
    return Bound(KyrRecognitionBounds::kFilletRadiusMin, value);
  }
  bool GetFilletRadiusMax(double& value) const {
    return Bound(KyrRecognitionBounds::kFilletRadiusMax, value);
  }
  bool GetOpeningAngleMin(double& value) const {
    return Bound(KyrRecognitionBounds::kOpeningAngleMin, value);
  }
  bool GetOpeningAngleMax(double& value) const {
    return Bound(KyrRecognitionBounds::kOpeningAngleMax, value);
  }
  /// The opening-angle limits of tri-tangent recognition (radians): the largest opening angle of
  /// a bi-tangent fillet, the smallest of a tri-tangent one and the largest of any fillet. They
  /// are not part of the record; a new context has none.
  void SetTriTangentOpeningAngles(double biTangentMax, double triTangentMin, double filletMax) {
    triTangentAngles_ = true;
    biTangentMax_ = biTangentMax;
    triTangentMin_ = triTangentMin;
    filletMax_ = filletMax;
  }
  /// Each copies its limit out and answers true when the limits were set; false otherwise.
  bool GetBiTangentOpeningAngleMax(double& value) const {
    return TriTangentAngle(biTangentMax_, value);
  }
  bool GetTriTangentOpeningAngleMin(double& value) const {
    return TriTangentAngle(triTangentMin_, value);
  }
  bool GetFilletOpeningAngleMax(double& value) const { return TriTangentAngle(filletMax_, value); }
  /// The chamfer angle range: minimum and maximum when set, pi and 0 for those it does not set.
  void GetChamferAngles(double& minimum, double& maximum) const;
  const KyrRecognitionBounds& GetBounds() const { return params_.GetBounds(); }

  /// The linear tolerance of recognition: the context's when given, else the resolution of the
  /// factory's tolerance object (of the default tolerance object without factory).
  static double GetLinearTol(KyrSoftwareConfiguration* configuration, KyrGeoFactory* factory,
                             const KyrRecognizerContext* context = nullptr);
  /// The merge tolerance: the context's when given, else that of default parameters made on the
  /// factory.
  static double GetMergeTol(KyrSoftwareConfiguration* configuration, KyrGeoFactory* factory,
                            const KyrRecognizerContext* context = nullptr);
  /// The four tolerances of default parameters made on the factory: linear, angular, merge and
  /// radius tolerance, in that order.
  static void GetInitTolerances(KyrSoftwareConfiguration* configuration, KyrGeoFactory* factory,
                                double& linear, double& angular, double& merge, double& radius);

  void Write(KyrMathStream& stream) const;
  /// Reads a record of Write into the context; false (context unchanged) for a record of another
  /// version.
  bool Load(KyrMathStream& stream);
  /// "KyrRecognizerContext :", then one line per tolerance and per set bound.
  void Dump(KyrOrxOutput& out) const;

 private:
  bool Bound(int bound, double& value) const { return params_.GetBounds().Get(bound, value); }
  bool TriTangentAngle(double limit, double& value) const {
    if (triTangentAngles_) value = limit;
    return triTangentAngles_;
  }

  KyrRecognizerParams params_;
  int system_ = -1;
  bool triTangentAngles_ = false;
  double biTangentMax_ = 0.0;
  double triTangentMin_ = 0.0;
  double filletMax_ = 0.0;
};
