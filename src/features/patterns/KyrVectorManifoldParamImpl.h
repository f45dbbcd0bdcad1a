#pragma once

#include "KyrManifoldParamOrx.h"
#include "KyrMathVector.h"
#include "KyrOrxPool.h"
#include "live/KyrVectorManifoldParam.h"

/// The value part of a vector parameter (a direction, a translation). Alias: the pull direction's
/// name for key 34 on a draft, else empty; no magnitude. Value part of the record, by the stream's
/// level: below 1712 nothing; from 1712 on the vector "ChangedValue" and Boolean "HasChanged";
/// without level Short "iVersion" 1 before them.
class KyrVectorManifoldParamOrx : public KyrManifoldParamValueOrx<KyrMathVector> {
 public:
  /// Without value: the vector is (0, 0, 0).
  KyrVectorManifoldParamOrx(int key, int description);
  KyrVectorManifoldParamOrx(int key, int description, const KyrMathVector& value);
  ~KyrVectorManifoldParamOrx() override;

  const char* GetAlias(KyrManifold* manifold) const override;
  long GetMagnitude(KyrCDMType::Type&) const override { return KYR_E_FAIL; }
  bool IsEqual(const KyrManifoldParamId* other, const KyrTolerance& tolerance) const override;
  int GetChildClass() const override { return kVector; }
  void StreamValue(KyrMathStream& stream) const override;
  void UnStreamValue(KyrMathStream& stream) override;
};

/// A vector manifold parameter.
class KyrVectorManifoldParamImpl : public KyrManifoldParamIdOf<KyrVectorManifoldParam> {
 public:
  KyrVectorManifoldParamImpl(int key, int description, const KyrMathVector& value);

  KYR_DECLARE_POOL();

  KyrManifoldParamOrx& GetImplOrx() override { return orx_; }
  long Clone(KyrManifoldParamId*& out) const override;
  long CloneWithoutValue(KyrManifoldParamId*& out) const override;
  long SetThisValueTo(KyrManifoldParameter* target) const override;
  long SetValue(const KyrMathVector& value) override { return orx_.SetValue(value); }
  long GetValue(KyrMathVector& value) const override { return orx_.GetValue(value); }

 protected:
  /// A parameter without value.
  KyrVectorManifoldParamImpl(int key, int description);
  /// The stored vector, without test.
  const KyrMathVector& GetValue() const { return orx_.GetValue(); }

 private:
  KyrVectorManifoldParamOrx orx_;
};
