#pragma once

#include "KyrManifoldParamOrx.h"
#include "KyrOrxPool.h"
#include "live/KyrNullManifoldParam.h"

/// The value part of a parameter without value: Check 0, no magnitude, alias "Null_ParamId",
/// never changed, equivalent (and equal) only to another no-value parameter of the same key and
/// description. Its record is the header alone.
class KyrNullManifoldParamOrx : public KyrManifoldParamOrx {
 public:
  KyrNullManifoldParamOrx(int key, int description) : KyrManifoldParamOrx(key, description) {}

  int Check() const override { return 0; }
  const char* GetAlias(KyrManifold*) const override { return "Null_ParamId"; }
  long GetMagnitude(KyrCDMType::Type&) const override { return KYR_E_FAIL; }
  bool IsEquivalent(const KyrManifoldParamId* other) const override;
  bool GetHasChanged() const override { return false; }
  bool IsEqual(const KyrManifoldParamId* other, const KyrTolerance&) const override {
    return IsEquivalent(other);
  }
  int GetChildClass() const override { return kNull; }
  void StreamValue(KyrMathStream&) const override {}
  void UnStreamValue(KyrMathStream&) override {}
};

/// A manifold parameter named by its key and description alone.
class KyrNullManifoldParamImpl : public KyrManifoldParamIdOf<KyrNullManifoldParam> {
 public:
  KyrNullManifoldParamImpl(int key, int description);

  KYR_DECLARE_POOL();

  KyrManifoldParamOrx& GetImplOrx() override { return orx_; }
  long Clone(KyrManifoldParamId*& out) const override;
  long CloneWithoutValue(KyrManifoldParamId*& out) const override;
  /// KYR_E_FAIL: there is no value to write.
  long SetThisValueTo(KyrManifoldParameter*) const override { return KYR_E_FAIL; }

 private:
  KyrNullManifoldParamOrx orx_;
};
