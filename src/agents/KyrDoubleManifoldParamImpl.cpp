/*
 * Implements a manifold parameter that holds one real number, as an inner value object and a thin
 * wrapper around it. The key decides how the number is understood: GetMagnitude derives length or
 * angle from it, and IsEqual uses that answer to choose its tolerance. Reading depends on the
 * level of the stream and on the version in the record. Clones are rebuilt from key and
 * description, and Clone adds the value.
 */
#include "KyrDoubleManifoldParamImpl.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <new>

#include "KyrError.h"
#include "KyrGetDefaultTolerance.h"
#include "KyrMathConstants.h"
#include "KyrMathStream.h"
#include "KyrTolerance.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "live/KyrManifold.h"
#include "live/KyrManifoldValue.h"

KYR_DEFINE_POOL(KyrDoubleManifoldParamImpl, kyrorxPoolTEMP, 3)

namespace {
constexpr unsigned kBoneFilletType = 0x1613106u;
constexpr unsigned kDraftType = 0x1613406u;
}  // namespace

KyrDoubleManifoldParamOrx::KyrDoubleManifoldParamOrx(int key, int description)
    : KyrManifoldParamValueOrx(key, description, KyrMathInfinite) {
  SetWithoutValue();
}

KyrDoubleManifoldParamOrx::KyrDoubleManifoldParamOrx(int key, int description, double value)
    : KyrManifoldParamValueOrx(key, description, value) {}

const char* KyrDoubleManifoldParamOrx::GetAlias(KyrManifold* manifold) const {
  if (!manifold) return "";
  // The key alone is not enough: the same key on a manifold of another type gives the empty alias.
  if (GetKey() == 0 && manifold->IsATypeOf(kBoneFilletType))
    return "TopOpKwePublicationName_FilletRadius";
  if (GetKey() == 33 && manifold->IsATypeOf(kDraftType))
    return "TopOpKwePublicationName_DraftAngle";
  return "";
}

long KyrDoubleManifoldParamOrx::GetMagnitude(KyrCDMType::Type& type) const {
  if (GetKey() == 0) {
    type = KyrCDMType::_DoubleLength;
    return KYR_S_OK;
  }
  if (GetKey() == 33) {
    type = KyrCDMType::_DoubleAngle;
    return KYR_S_OK;
  }
  // type is left as the caller set it, so the status must be checked before type is used.
  return KYR_E_FAIL;
}

bool KyrDoubleManifoldParamOrx::IsEqual(const KyrManifoldParamId* other,
                                        const KyrTolerance& tolerance) const {
  // A parameter without value equals nothing, not even itself, because its placeholder must not be
  // compared as a number.
  if (IsWithoutValue()) return false;
  KyrCDMType::Type magnitude = KyrCDMType::_Unknown;
  const bool angle = GetMagnitude(magnitude) == KYR_S_OK && magnitude == KyrCDMType::_DoubleAngle;
  // Keys without a magnitude use the resolution, as lengths do.
  const double epsilon = angle ? tolerance.GetAngleTolerance() : tolerance.GetResolution();
  const KyrDoubleManifoldParam* real = other ? other->GetAsDoubleManifoldParam() : nullptr;
  if (!real || !IsSameId(other)) return false;
  const double a = real->GetValue();
  const double b = value_;
  const double r = KyrGetDefaultTolerance().GetEpsgForRelativeTest();
  // The allowed gap is a fixed part plus a part that grows with the values. With resolution 0.001,
  // the lengths 10 and 10.0005 differ by 0.0005 and are equal by the fixed part alone; 10 and
  // 10.01 are equal only if 10.01 times r reaches 0.009.
  return std::fabs(b - a) <= std::max(std::fabs(a), std::fabs(b)) * r + epsilon;
}

void KyrDoubleManifoldParamOrx::StreamValue(KyrMathStream& stream) const {
  if (IsBelowFirstLevel(stream)) return;
  stream.WriteShort(2, "iVersion");
  stream.WriteDouble(value_, "ChangedValue");
  stream.WriteBoolean(GetHasChanged(), "HasChanged");
}

void KyrDoubleManifoldParamOrx::UnStreamValue(KyrMathStream& stream) {
  if (IsBelowFirstLevel(stream)) return;
  short version = 0;
  stream.ReadShort(version, "iVersion");
  if (!HasLevel(stream) && version != 1 && version != 2)
    KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  stream.ReadDouble(value_, "ChangedValue");
  // A version 1 record read without the level ends after the value; reading a flag from it would
  // consume data that belongs to the next item.
  if (HasLevel(stream) || version >= 2) ReadHasChanged(stream);
}

KyrDoubleManifoldParamImpl::KyrDoubleManifoldParamImpl(int key, int description)
    : orx_(key, description) {}

KyrDoubleManifoldParamImpl::KyrDoubleManifoldParamImpl(int key, int description, double value)
    : orx_(key, description, value) {}

long KyrDoubleManifoldParamImpl::Clone(KyrManifoldParamId*& out) const {
  // The has-changed flag is not passed on, so the copy starts with it clear.
  return KyrMakeManifoldParam<KyrDoubleManifoldParamImpl>(out, orx_.GetKey(), orx_.GetDescription(),
                                                          orx_.GetValue());
}

long KyrDoubleManifoldParamImpl::CloneWithoutValue(KyrManifoldParamId*& out) const {
  return KyrMakeManifoldParam<KyrDoubleManifoldParamImpl>(out, orx_.GetKey(),
                                                          orx_.GetDescription());
}

long KyrDoubleManifoldParamImpl::SetThisValueTo(KyrManifoldParameter* target) const {
  // The cast gives null for a null target and for a parameter of another kind; both fail.
  auto* value = dynamic_cast<KyrManifoldValue*>(target);
  if (!value) return KYR_E_FAIL;
  return value->SetValue(orx_.GetValue(), 1);
}
