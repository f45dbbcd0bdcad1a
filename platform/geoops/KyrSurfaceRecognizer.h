#pragma once

#include <vector>

#include "KyrGeoOperator.h"
#include "KyrMathAxis.h"
#include "KyrMathPlane.h"
#include "KyrSurLimits.h"

class KyrCrvLimits;
class KyrPCurve;
class KyrSurface;

/// The surface recognizer: tells whether a surface bounded by p-curves is, within tolerance, a
/// plane, sphere, cylinder, cone or torus (canonical detection), or a fillet (fillet detection).
///
/// Surface types: 1 plane, 2 sphere, 3 cylinder, 4 cone, 5 torus, 6 fillet, 0 none. This
/// platform holds planes only: a plane is recognised as type 1 in canonical detection and as no
/// fillet (type 0) in fillet detection; a surface of any other kind is refused at creation
/// (ThrowUnsupportedOperands), never answered as "none". The fillet queries then answer no
/// fillet (type 0, radius 0, iso-parameter 0, canonicity 0, border types 0).
class KyrSurfaceRecognizer : public KyrGeoOperator {
 public:
  KyrSurfaceRecognizer(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                       KyrSurface* surface, int count, KyrPCurve** pcurves,
                       const KyrCrvLimits* limits, const KyrSurLimits& surfaceLimits,
                       double lengthTolerance, double angleTolerance);
  ~KyrSurfaceRecognizer() override;

  /// Asks for canonical detection at the next run.
  void SetCanonicDetection();
  /// Asks for fillet detection at the next run.
  void SetFilletDetection();
  /// Accepts G2 fillets in fillet detection.
  void SetAcceptG2FilletDetection();
  int RunOperator() override;

  /// The surface type found by the last run (see the class comment).
  int GetSurfaceType() const;
  /// The plane found (type 1): origin, normal and the surface's two directions.
  void GetPlane(KyrMathPlane& plane) const;
  /// The axis system of a sphere, cylinder, cone or torus (never found on this platform).
  void GetAxis(KyrMathAxis& axis) const { axis = axis_; }
  double GetRadius() const { return 0.0; }
  double GetHalfAngle() const { return 0.0; }
  void GetRadii(double& first, double& second) const { first = second = 0.0; }
  /// The iso-parameter direction of a fillet (1, 2, 3 both; 0 none).
  int GetFilletIsoparDir() const { return 0; }
  /// Short form: the fillet type (1 constant, 2 and 5 radius ranges, 0 none) and radius of
  /// direction `direction`.
  void GetFilletData(int direction, int& type, double& radius, double& further) const;
  /// Long form: also the canonicity, two further values and one border type per p-curve.
  void GetFilletData(int direction, int& canonicity, int& type, double& radius, double& first,
                     double& second, std::vector<int>& borderTypes) const;
  void GetFilletCanonicity(int& canonicity) const { canonicity = 0; }
  void GetFilletMinMaxRadii(int direction, double& minimum, double& maximum) const;

  bool IsG2FilletAccepted() const { return acceptG2_; }
  double GetLengthTolerance() const { return lengthTolerance_; }
  double GetAngleTolerance() const { return angleTolerance_; }
  int GetNumberOfPCurves() const { return static_cast<int>(pcurves_.size()); }

 private:
  KyrSurface* surface_;
  std::vector<KyrPCurve*> pcurves_;
  KyrSurLimits surfaceLimits_;
  double lengthTolerance_;
  double angleTolerance_;
  bool canonic_ = false;
  bool fillet_ = false;
  bool acceptG2_ = false;
  int type_ = 0;
  KyrMathPlane plane_;
  KyrMathAxis axis_;
};

/// Makes the recognizer of `surface` bounded by the `count` p-curves `pcurves` (null entries are
/// skipped) between `limits`; refuses a surface that is not a plane. Null without surface. The
/// caller deletes it.
KyrSurfaceRecognizer* CreateSurfaceRecognizer(KyrGeoFactory* factory,
                                              KyrSoftwareConfiguration* configuration,
                                              KyrSurface* surface, int count, KyrPCurve** pcurves,
                                              const KyrCrvLimits* limits,
                                              const KyrSurLimits& surfaceLimits,
                                              double lengthTolerance, double angleTolerance);
