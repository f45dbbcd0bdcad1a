#pragma once

#include "KyrMathBasisFunctionX.h"

class KyrCurve;
class KyrMathPoint;
class KyrMathVector;
class KyrSoftwareConfiguration;

/// What gives the reference normal at a point of space for the signed curvature.
class KyrMathNormalProvider {
 public:
  virtual ~KyrMathNormalProvider() = default;
  /// Sets `normal` at `point`; a provider may leave it unset.
  virtual void GetNormal(const KyrMathPoint& point, KyrMathVector& normal) const = 0;
};

/// The curvature of a curve at a parameter, signed by the turn of the curve about a reference
/// normal: |C' x C''| / |C'|^3, times `multiplier` and the sign of (C' x W) . N, W the part of
/// C'' across N. Unsigned without the signed flag, a normal provider or a multiplier.
class KyrMathCurvFunc1D : public KyrMathBasisFunctionX {
 public:
  /// On `curve` (not referenced; may be null), with `configuration` (a reference is held).
  KyrMathCurvFunc1D(KyrSoftwareConfiguration* configuration, const KyrCurve* curve,
                    unsigned char isSigned, const KyrMathNormalProvider* normals,
                    short multiplier);
  KyrMathCurvFunc1D(const KyrMathCurvFunc1D& other);
  KyrMathCurvFunc1D& operator=(const KyrMathCurvFunc1D&) = delete;
  ~KyrMathCurvFunc1D() override;

  const char* ClassName() const override { return "KyrMathCurvFunc1D"; }
  /// The curvature at the curve parameter `t`; 0 without curve or where C' vanishes.
  double Eval(double t) const override;
  KyrMathBasisFunctionX* Duplicate() const override;

 private:
  KyrSoftwareConfiguration* configuration_;
  const KyrCurve* curve_;
  unsigned char signed_;
  const KyrMathNormalProvider* normals_;
  short multiplier_;
};
