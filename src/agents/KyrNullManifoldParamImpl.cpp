/*
 * Copies and compares manifold parameters that carry no value, so the key and the description are
 * all there is to copy or compare.
 */
#include "KyrNullManifoldParamImpl.h"

#include <new>

KYR_DEFINE_POOL(KyrNullManifoldParamImpl, kyrorxPoolTEMP, 3)

bool KyrNullManifoldParamOrx::IsEquivalent(const KyrManifoldParamId* other) const {
  return other && other->GetAsNullManifoldParam() && IsSameId(other);
}

KyrNullManifoldParamImpl::KyrNullManifoldParamImpl(int key, int description)
    : orx_(key, description) {}

// `out` is written on success only; the new object passes to the caller.
long KyrNullManifoldParamImpl::Clone(KyrManifoldParamId*& out) const {
  auto* made = new KyrNullManifoldParamImpl(orx_.GetKey(), orx_.GetDescription());
  if (!made) return KYR_E_FAIL;
  out = made;
  return KYR_S_OK;
}

long KyrNullManifoldParamImpl::CloneWithoutValue(KyrManifoldParamId*& out) const {
  KyrManifoldParamId* made = KyrCreateNullManifoldParam(orx_.GetKey(), orx_.GetDescription());
  if (!made) return KYR_E_FAIL;
  out = made;
  return KYR_S_OK;
}
