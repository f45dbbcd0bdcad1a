#pragma once

#include "KyrBaseUnknown.h"
#include "KyrRecognitionBounds.h"

class KyrGeoFactory;
class KyrMathStream;
class KyrOrxOutput;
class KyrSoftwareConfiguration;

/// The declarative context of recognition: the industry for which a declarative representation
/// is recognised and the angle, distance and radius that its recognizers use. Reference counted.
///
/// Record: Short "DeclarativeContextVersion" 1, Long "Industry", Double "Angle", Double
/// "Distance", Double "Radius". The optional recognition bounds (chamfer distances and angles,
/// draft angles, fillet radii) are settings of the running session: they are duplicated, compared
/// and scaled with the context but are not part of its record.
class KyrDeclarativeContext : public KyrBaseUnknown {
 public:
  /// A new context for `industry` with the default values (angle 0.0087266463 rad, distance and
  /// radius 0.001 of the model unit); the configuration and the factory are not kept.
  static KyrDeclarativeContext* KyrCreateDeclarativeContext(int industry,
                                                            KyrSoftwareConfiguration* configuration,
                                                            KyrGeoFactory* factory = nullptr);
  /// A new context read from a record of Write; null for a record of another version.
  static KyrDeclarativeContext* KyrLoadDeclarativeContext(KyrMathStream& stream,
                                                          KyrSoftwareConfiguration* configuration);
  /// The name of an industry: "Mechanical" 0, "SheetMetal" 1, "Mold" 2, "Casting" 3,
  /// "Machining" 4; null for any other value.
  static const char* GetContextIndustryName(int industry);

  KyrDeclarativeContext(int industry, double angle, double distance, double radius);

  /// The industry into `industry` (-1 first, then the context's).
  void GetIndustry(int& industry) const;
  double GetAngle() const { return angle_; }
  double GetDistance() const { return distance_; }
  double GetRadius() const { return radius_; }
  // Optional recognition bounds: each getter copies the bound out and answers true when it is
  // set, and leaves its argument alone otherwise. Angles in radians.
  bool GetChamferDistMin(double& value) const {
    return bounds_.Get(KyrRecognitionBounds::kChamferDistMin, value);
  }
  bool GetChamferDistMax(double& value) const {
    return bounds_.Get(KyrRecognitionBounds::kChamferDistMax, value);
  }
  bool GetChamferAngleMin(double& value) const {
    return bounds_.Get(KyrRecognitionBounds::kChamferAngleMin, value);
  }
  bool GetChamferAngleMax(double& value) const {
    return bounds_.Get(KyrRecognitionBounds::kChamferAngleMax, value);
  }
  bool GetDraftAngleMin(double& value) const {
    return bounds_.Get(KyrRecognitionBounds::kDraftAngleMin, value);
  }
  bool GetDraftAngleMax(double& value) const {
    return bounds_.Get(KyrRecognitionBounds::kDraftAngleMax, value);
  }
  bool GetDraftNeutralAngleMax(double& value) const {
    return bounds_.Get(KyrRecognitionBounds::kDraftNeutralAngleMax, value);
  }
  bool GetFilletRadiusMin(double& value) const {
    return bounds_.Get(KyrRecognitionBounds::kFilletRadiusMin, value);
  }
  bool GetFilletRadiusMax(double& value) const {
    return bounds_.Get(KyrRecognitionBounds::kFilletRadiusMax, value);
  }
  /// The opening-angle limits of fillet recognition (radians): the largest opening angle of a
  /// bi-tangent fillet, the smallest of a tri-tangent one and the largest of any fillet. Settings
  /// of the running session like the bounds, duplicated and compared with the context but not
  /// part of its record; a new context has none.
  void SetFilletOpeningAngles(double biTangentMax, double triTangentMin, double filletMax) {
    filletAngles_ = true;
    biTangentMax_ = biTangentMax;
    triTangentMin_ = triTangentMin;
    filletMax_ = filletMax;
  }
  /// Each copies its limit out and answers true when the limits were set; false otherwise.
  bool GetBiTangentFilletMaxAngle(double& value) const { return FilletAngle(biTangentMax_, value); }
  bool GetTriTangentFilletMinAngle(double& value) const {
    return FilletAngle(triTangentMin_, value);
  }
  bool GetFilletOpeningAngleMax(double& value) const { return FilletAngle(filletMax_, value); }
  /// Sets the bound `bound` (a KyrRecognitionBounds::Bound) to `value`.
  void SetBound(int bound, double value) { bounds_.Set(bound, value); }
  void ClearBound(int bound) { bounds_.Clear(bound); }
  const KyrRecognitionBounds& GetBounds() const { return bounds_; }

  /// Whether `other` has the same industry, values and bounds.
  bool IsEqual(const KyrDeclarativeContext* other) const;
  /// A new context with the same industry and values.
  KyrDeclarativeContext* Duplicate() const;
  /// Multiplies the distance and the radius by `ratio` (angles do not scale).
  void Scale(double ratio);
  void Write(KyrMathStream& stream) const;
  /// "KyrDeclarativeContext : " and the industry's name (or its number), then the three values,
  /// each on its own line.
  void Dump(KyrOrxOutput& out) const;

 private:
  bool FilletAngle(double limit, double& value) const {
    if (filletAngles_) value = limit;
    return filletAngles_;
  }

  int industry_;
  double angle_;
  double distance_;
  double radius_;
  KyrRecognitionBounds bounds_;
  bool filletAngles_ = false;
  double biTangentMax_ = 0.0;
  double triTangentMin_ = 0.0;
  double filletMax_ = 0.0;
};
