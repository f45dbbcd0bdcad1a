#include "KyrIntManifoldParamImpl.h"

#include <cstdint>
#include <new>

#include "KyrError.h"
#include "KyrMathStream.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "live/KyrManifoldIntValue.h"

KYR_DEFINE_POOL(KyrIntManifoldParamImpl, kyrorxPoolTEMP, 3)

KyrIntManifoldParamOrx::KyrIntManifoldParamOrx(int key, int description)
    : KyrManifoldParamOrx(key, description), value_(2147483647) {
  SetWithoutValue();
}

KyrIntManifoldParamOrx::KyrIntManifoldParamOrx(int key, int description, int value)
    : KyrManifoldParamOrx(key, description), value_(value) {}

long KyrIntManifoldParamOrx::GetMagnitude(KyrCDMType::Type& type) const {
  type = KyrCDMType::_Integer;
  return KYR_S_OK;
}

bool KyrIntManifoldParamOrx::IsEqual(const KyrManifoldParamId* other, const KyrTolerance&) const {
  if (IsWithoutValue()) return false;
  const KyrIntManifoldParam* integer = other ? other->GetAsIntManifoldParam() : nullptr;
  return integer && IsSameId(other) && integer->GetValue() == value_;
}

void KyrIntManifoldParamOrx::StreamValue(KyrMathStream& stream) const {
  if (IsBelowFirstLevel(stream)) return;
  stream.WriteShort(2, "iVersion");
  stream.WriteLong(value_, "ChangedValue");
  stream.WriteBoolean(GetHasChanged(), "HasChanged");
}

void KyrIntManifoldParamOrx::UnStreamValue(KyrMathStream& stream) {
  if (IsBelowFirstLevel(stream)) return;
  short version = 0;
  stream.ReadShort(version, "iVersion");
  if (!HasLevel(stream) && version != 1 && version != 2)
    KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  int32_t value = 0;
  stream.ReadLong(value, "ChangedValue");
  value_ = value;
  if (HasLevel(stream) || version >= 2) ReadHasChanged(stream);
}

long KyrIntManifoldParamOrx::SetValue(int value) {
  if (IsWithoutValue()) return KYR_E_FAIL;
  value_ = value;
  SetHasChanged();
  return KYR_S_OK;
}

long KyrIntManifoldParamOrx::GetValue(int& value) const {
  if (IsWithoutValue()) return KYR_E_FAIL;
  value = value_;
  return KYR_S_OK;
}

KyrIntManifoldParamImpl::KyrIntManifoldParamImpl(int key, int description)
    : orx_(key, description) {}

KyrIntManifoldParamImpl::KyrIntManifoldParamImpl(int key, int description, int value)
    : orx_(key, description, value) {}

long KyrIntManifoldParamImpl::Clone(KyrManifoldParamId*& out) const {
  auto* made = new KyrIntManifoldParamImpl(orx_.GetKey(), orx_.GetDescription(), orx_.GetValue());
  if (!made) return KYR_E_FAIL;
  out = made;
  return KYR_S_OK;
}

long KyrIntManifoldParamImpl::CloneWithoutValue(KyrManifoldParamId*& out) const {
  auto* made = new KyrIntManifoldParamImpl(orx_.GetKey(), orx_.GetDescription());
  if (!made) return KYR_E_FAIL;
  out = made;
  return KYR_S_OK;
}

long KyrIntManifoldParamImpl::SetThisValueTo(KyrManifoldParameter* target) const {
  auto* value = dynamic_cast<KyrManifoldIntValue*>(target);
  if (!value) return KYR_E_FAIL;
  return value->SetValue(orx_.GetValue(), 1);
}
