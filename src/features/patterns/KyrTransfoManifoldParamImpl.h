#pragma once

#include "KyrManifoldParamOrx.h"
#include "KyrMathTransformation.h"
#include "KyrOrxPool.h"
#include "live/KyrTransfoManifoldParam.h"

/// The value part of a transformation parameter (a pattern's step, a move): empty alias, no
/// magnitude. Value part of the record, by the stream's level: below 1712 nothing; from 1712 on
/// the transformation "ChangedValue" and Boolean "HasChanged"; without level Short "iVersion" 1
/// before them.
class KyrTransfoManifoldParamOrx : public KyrManifoldParamValueOrx<KyrMathTransformation> {
 public:
  KyrTransfoManifoldParamOrx(int key, int description, const KyrMathTransformation& value);

  const char* GetAlias(KyrManifold*) const override { return ""; }
  long GetMagnitude(KyrCDMType::Type&) const override { return KYR_E_FAIL; }
  bool IsEqual(const KyrManifoldParamId* other, const KyrTolerance& tolerance) const override;
  int GetChildClass() const override { return kTransfo; }
  void StreamValue(KyrMathStream& stream) const override;
  void UnStreamValue(KyrMathStream& stream) override;
};

/// A transformation manifold parameter. There is no form without value.
class KyrTransfoManifoldParamImpl : public KyrManifoldParamIdOf<KyrTransfoManifoldParam> {
 public:
  KyrTransfoManifoldParamImpl(int key, int description, const KyrMathTransformation& value);

  KYR_DECLARE_POOL();

  KyrManifoldParamOrx& GetImplOrx() override { return orx_; }
  long Clone(KyrManifoldParamId*& out) const override;
  /// KYR_E_FAIL: a transformation parameter has no form without value.
  long CloneWithoutValue(KyrManifoldParamId*&) const override { return KYR_E_FAIL; }
  long SetThisValueTo(KyrManifoldParameter* target) const override;
  long SetValue(const KyrMathTransformation& value) override { return orx_.SetValue(value); }
  long GetValue(KyrMathTransformation& value) const override { return orx_.GetValue(value); }

 protected:
  /// The stored transformation, without test.
  const KyrMathTransformation& GetValue() const { return orx_.GetValue(); }

 private:
  KyrTransfoManifoldParamOrx orx_;
};
