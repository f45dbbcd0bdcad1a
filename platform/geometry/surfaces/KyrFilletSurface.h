#pragma once

#include <vector>

#include "KyrElementarySurface.h"
#include "KyrSurface.h"

class KyrCurve;

/// A law of a fillet's definition: a function of one parameter with its first derivative, its
/// extreme values and its defining parameters (the radius law of a fillet runs over [0, 1]; the
/// parameter law maps an arc length along the spine to the radius law's parameter).
class KyrLaw {
 public:
  virtual ~KyrLaw() = default;
  /// The value at `t`.
  virtual double Eval(double t) const = 0;
  /// The first derivative at `t`.
  virtual double EvalFirstDerivative(double t) const = 0;
  /// The smallest and largest values over the law's range.
  virtual void GetMinMax(double& minimum, double& maximum) const = 0;
  /// The defining parameters, in order (emptied first).
  virtual void GetParameters(std::vector<double>& parameters) const = 0;
};

/// The cross-section object of a fillet surface: the kind of its sections (an integer of the
/// kernel that made it; recognition reads 0 a circular rolling-ball section, 2 a tri-tangent
/// section, 3 a bi-tangent circle section, 6 a further variable form) and the spine curve along
/// which the sections are placed.
class KyrFilletSection {
 public:
  virtual ~KyrFilletSection() = default;
  /// The section kind.
  virtual int GetSectionKind() const = 0;
  /// The spine curve, null when the section does not know it.
  virtual KyrCurve* GetSpineCurve() const = 0;
  /// The radius law and the parameter law, null when the section does not know them.
  virtual const KyrLaw* GetRadiusLaw() const = 0;
  virtual const KyrLaw* GetParameterLaw() const = 0;
};

/// A fillet surface (type 0x6060004): the rounding surface between two (three when tri-tangent)
/// support surfaces. This platform makes none: the class holds the queries that users of fillets
/// rely on, for the geometry kernels that make them. The queries besides GetFilletType answer
/// "nothing known" by default (not constant, radius 0, convexity 0, no support, no section, no
/// spine), which recognition treats as a surface it cannot use.
class KyrFilletSurface : public KyrSurface {
 public:
  /// The kind of the fillet, an integer of the kernel that made it.
  virtual int GetFilletType() const = 0;
  /// Whether the fillet has one radius all along.
  virtual bool IsConstantRadius() const { return false; }
  /// The radius of a constant fillet (length units).
  virtual double GetRadius() const { return 0.0; }
  /// The convexity of the fillet: +1 or -1 for the two sides its centre can lie on, 0 unknown.
  virtual int GetConvexity() const { return 0; }
  /// The number of supports: 2, or 3 for a tri-tangent fillet.
  virtual int GetNumberOfSupports() const { return 0; }
  /// The support surface of index `index` (0, 1, or 2 for the third support), null when none.
  virtual KyrSurface* GetSupport(int /*index*/) const { return nullptr; }
  /// The section object, null when none.
  virtual const KyrFilletSection* GetSection() const { return nullptr; }
  /// The spine curve, the radius law and the parameter law of the fillet's definition, null
  /// when unknown.
  virtual KyrCurve* GetSpineCurve() const { return nullptr; }
  virtual const KyrLaw* GetRadiusLaw() const { return nullptr; }
  virtual const KyrLaw* GetParameterLaw() const { return nullptr; }

 protected:
  explicit KyrFilletSurface(KyrOrxContainer* container) : KyrSurface(container) {}
};

/// A cylinder (type 0x6051005): the elementary surface whose profile is the line at `GetRadius`
/// from the axis, v the height along the axis (radius(v) = R, height(v) = v). KyrCylinder is the
/// platform's cylinder; canonical forms of other surfaces may be one (KyrCylinderSurface.cpp).
class KyrCylinderSurface : public KyrElementarySurface {
 public:
  /// The radius.
  virtual double GetRadius() const = 0;

 protected:
  /// A cylinder of the frame of the model or of the axis system (`origin`, `first`, `second`,
  /// `third`) in `container`, as the constructors of KyrElementarySurface make them.
  using KyrElementarySurface::KyrElementarySurface;
  /// (R, v), its derivative (0, 1), then null.
  void EvalProfile(double v, int order, double& radius, double& height) const override;
  /// The height, kept within the infinite length of the tolerances.
  double ProjectOnProfile(double radius, double height) const override;
  /// None: the profile is straight.
  int GetStationaryProfileParams(double radial, double axial, double params[2]) const override;
};

/// A torus (type 0x6054005): the elementary surface whose profile is the circle of radius
/// `GetMinorRadius` about the point at `GetMajorRadius` from the axis, v the angle on that
/// circle from the outside (radius(v) = R + r cos v, height(v) = r sin v). KyrTorus is the
/// platform's torus; canonical forms of other surfaces may be one (KyrTorusSurface.cpp).
class KyrTorusSurface : public KyrElementarySurface {
 public:
  /// The minor radius (that of the tube).
  virtual double GetMinorRadius() const = 0;
  /// The major radius (from the axis to the centre of the tube).
  virtual double GetMajorRadius() const = 0;

 protected:
  /// A torus of the frame of the model or of the axis system (`origin`, `first`, `second`,
  /// `third`) in `container`, as the constructors of KyrElementarySurface make them.
  using KyrElementarySurface::KyrElementarySurface;
  /// (R + r cos v, r sin v) and its derivatives.
  void EvalProfile(double v, int order, double& radius, double& height) const override;
  /// The angle in [0, 2 pi) of the point about the tube's centre (0 at that centre).
  double ProjectOnProfile(double radius, double height) const override;
  /// The two angles of the tube's circle where its tangent is orthogonal to (radial, axial).
  int GetStationaryProfileParams(double radial, double axial, double params[2]) const override;
};

/// A procedural fillet surface (type 0x6010004): a surface that describes itself by the two
/// support surfaces it joins and by its section, a code with two values (for a chamfer, the code
/// is its chamfer type, 3 and above, with its two values: two distances, or a distance and an
/// angle in radians). This platform makes the chamfers between two planes (KyrAnalyticChamfer);
/// recognition reads these queries on them and on the surfaces of other geometry kernels. The
/// defaults answer "nothing known" (no support, no section).
class KyrProceduralFilletSurface : public KyrSurface {
 public:
  /// The support surface of side `side` (0 or 1), null when none.
  virtual KyrSurface* GetSupportSurface(int /*side*/) const { return nullptr; }
  /// The section: its code and its two values; false (outputs untouched) when unknown.
  virtual bool GetSection(int& /*code*/, double& /*first*/, double& /*second*/) const {
    return false;
  }
  /// The approximate chamfer of a section of code 31 (a chamfer of two distances approximated):
  /// its code and its two values; false (outputs untouched) when the surface has none.
  virtual bool GetApproximateValues(int& /*code*/, double& /*first*/, double& /*second*/) const {
    return false;
  }
  /// The type code 0x6010004.
  unsigned int GetVolatileType() const override { return 0x6010004; }

 protected:
  explicit KyrProceduralFilletSurface(KyrOrxContainer* container) : KyrSurface(container) {}
};
