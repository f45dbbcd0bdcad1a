#pragma once

#include "KyrManifoldParamOrx.h"
#include "KyrOrxPool.h"
#include "live/KyrIntManifoldParam.h"

/// The value part of an integer parameter: magnitude an integer, empty alias. Value part of the
/// record: Short "iVersion" 2, Long "ChangedValue", Boolean "HasChanged" (nothing at a stream
/// level below 1712).
class KyrIntManifoldParamOrx : public KyrManifoldParamValueOrx<int> {
 public:
  /// Without value: the placeholder is 2147483647.
  KyrIntManifoldParamOrx(int key, int description);
  KyrIntManifoldParamOrx(int key, int description, int value);

  const char* GetAlias(KyrManifold*) const override { return ""; }
  long GetMagnitude(KyrCDMType::Type& type) const override;
  bool IsEqual(const KyrManifoldParamId* other, const KyrTolerance& tolerance) const override;
  int GetChildClass() const override { return kInteger; }
  void StreamValue(KyrMathStream& stream) const override;
  void UnStreamValue(KyrMathStream& stream) override;
};

/// An integer manifold parameter (an option, a count).
class KyrIntManifoldParamImpl : public KyrManifoldParamIdOf<KyrIntManifoldParam> {
 public:
  /// A parameter without value (placeholder value, no-value mark set).
  KyrIntManifoldParamImpl(int key, int description);
  /// A valued parameter, has-changed flag clear.
  KyrIntManifoldParamImpl(int key, int description, int value);

  KYR_DECLARE_POOL();

  KyrManifoldParamOrx& GetImplOrx() override { return orx_; }
  long Clone(KyrManifoldParamId*& out) const override;
  long CloneWithoutValue(KyrManifoldParamId*& out) const override;
  long SetThisValueTo(KyrManifoldParameter* target) const override;
  long SetValue(int value) override { return orx_.SetValue(value); }
  int GetValue() const override { return orx_.GetValue(); }
  long GetValue(int& value) const override { return orx_.GetValue(value); }

 private:
  KyrIntManifoldParamOrx orx_;
};
