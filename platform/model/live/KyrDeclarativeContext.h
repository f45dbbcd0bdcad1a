#pragma once

#include "KyrBaseUnknown.h"

class KyrGeoFactory;
class KyrMathStream;
class KyrOrxOutput;
class KyrSoftwareConfiguration;

/// The declarative context of recognition: the industry for which a declarative representation
/// is recognised and the angle, distance and radius that its recognizers use. Reference counted.
///
/// Record: Short "DeclarativeContextVersion" 1, Long "Industry", Double "Angle", Double
/// "Distance", Double "Radius".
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
  /// Whether `other` has the same industry and values.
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
  int industry_;
  double angle_;
  double distance_;
  double radius_;
};
