#pragma once

#include "KyrManifoldParamOrx.h"
#include "KyrOrxPool.h"
#include "live/KyrDoubleManifoldParam.h"

/// The value part of a real-valued parameter. Magnitude: a length for key 0, an angle for key
/// 33, none (KYR_E_FAIL) for any other key. Alias: the fillet radius's publication name for key 0
/// on a bone fillet, the draft angle's for key 33 on a draft, else empty. Value part of the
/// record: Short "iVersion" 2, Double "ChangedValue", Boolean "HasChanged" (nothing at a stream
/// level below 1712).
class KyrDoubleManifoldParamOrx : public KyrManifoldParamValueOrx<double> {
 public:
  /// Without value: the placeholder is the platform's infinite value.
  KyrDoubleManifoldParamOrx(int key, int description);
  KyrDoubleManifoldParamOrx(int key, int description, double value);

  const char* GetAlias(KyrManifold* manifold) const override;
  long GetMagnitude(KyrCDMType::Type& type) const override;
  bool IsEqual(const KyrManifoldParamId* other, const KyrTolerance& tolerance) const override;
  int GetChildClass() const override { return kDouble; }
  void StreamValue(KyrMathStream& stream) const override;
  void UnStreamValue(KyrMathStream& stream) override;
};

/// A real-valued manifold parameter (a radius, an angle).
class KyrDoubleManifoldParamImpl : public KyrManifoldParamIdOf<KyrDoubleManifoldParam> {
 public:
  /// A parameter without value (placeholder value, no-value mark set).
  KyrDoubleManifoldParamImpl(int key, int description);
  /// A valued parameter, has-changed flag clear.
  KyrDoubleManifoldParamImpl(int key, int description, double value);

  KYR_DECLARE_POOL();

  KyrManifoldParamOrx& GetImplOrx() override { return orx_; }
  long Clone(KyrManifoldParamId*& out) const override;
  long CloneWithoutValue(KyrManifoldParamId*& out) const override;
  long SetThisValueTo(KyrManifoldParameter* target) const override;
  long SetValue(double value) override { return orx_.SetValue(value); }
  double GetValue() const override { return orx_.GetValue(); }
  long GetValue(double& value) const override { return orx_.GetValue(value); }

 private:
  KyrDoubleManifoldParamOrx orx_;
};
