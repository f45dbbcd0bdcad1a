#include "KyrIntManifoldParamImpl.h"

#include <cstdint>
#include <new>

#include "KyrError.h"
#include "KyrMathStream.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "live/KyrManifoldIntValue.h"

KYR_DEFINE_POOL(KyrIntManifoldParamImpl, kyrorxPoolTEMP, 3)

KyrIntManifoldParamOrx::KyrIntManifoldParamOrx(int key, int description)
    : KyrManifoldParamValueOrx(key, description, 2147483647) {
  SetWithoutValue();
}

KyrIntManifoldParamOrx::KyrIntManifoldParamOrx(int key, int description, int value)
    : KyrManifoldParamValueOrx(key, description, value) {}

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

KyrIntManifoldParamImpl::KyrIntManifoldParamImpl(int key, int description)
    : orx_(key, description) {}

KyrIntManifoldParamImpl::KyrIntManifoldParamImpl(int key, int description, int value)
    : orx_(key, description, value) {}

long KyrIntManifoldParamImpl::Clone(KyrManifoldParamId*& out) const {
  return KyrMakeManifoldParam<KyrIntManifoldParamImpl>(out, orx_.GetKey(), orx_.GetDescription(),
                                                       orx_.GetValue());
}

long KyrIntManifoldParamImpl::CloneWithoutValue(KyrManifoldParamId*& out) const {
  return KyrMakeManifoldParam<KyrIntManifoldParamImpl>(out, orx_.GetKey(), orx_.GetDescription());
}

long KyrIntManifoldParamImpl::SetThisValueTo(KyrManifoldParameter* target) const {
  auto* value = dynamic_cast<KyrManifoldIntValue*>(target);
  if (!value) return KYR_E_FAIL;
  return value->SetValue(orx_.GetValue(), 1);
}
