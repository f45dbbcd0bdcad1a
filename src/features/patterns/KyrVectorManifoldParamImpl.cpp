/*
 * Stores a vector as the value of a manifold parameter, compares it, streams it, copies the
 * parameter and pushes the vector into a live parameter. KyrVectorManifoldParamImpl is the object
 * that callers hold; it contains a KyrVectorManifoldParamOrx and takes key, description and value
 * from it. StreamValue and UnStreamValue handle the same fields under the same level tests, so a
 * change to one needs the same change in the other.
 */
#include "KyrVectorManifoldParamImpl.h"

#include <new>

#include "KyrError.h"
#include "KyrGMTessformMathUtilities.h"
#include "KyrMathPoint.h"
#include "KyrMathStream.h"
#include "KyrMathStreamValues.h"
#include "KyrTolerance.h"
#include "KyrToleranceError.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "live/KyrManifold.h"
#include "live/KyrManifoldVector.h"

KYR_DEFINE_POOL(KyrVectorManifoldParamImpl, kyrorxPoolTEMP, 3)

namespace {
constexpr unsigned kDraftType = 0x1613406u;
}  // namespace

KyrVectorManifoldParamOrx::KyrVectorManifoldParamOrx(int key, int description)
    : KyrManifoldParamValueOrx(key, description, KyrMathVector()) {
  // The zero vector given to the base is only a placeholder; this mark makes IsEqual return false
  // before it reads the vector.
  SetWithoutValue();
}

KyrVectorManifoldParamOrx::KyrVectorManifoldParamOrx(int key, int description,
                                                     const KyrMathVector& value)
    : KyrManifoldParamValueOrx(key, description, value) {}

KyrVectorManifoldParamOrx::~KyrVectorManifoldParamOrx() { value_ = KyrMathVector(); }

const char* KyrVectorManifoldParamOrx::GetAlias(KyrManifold* manifold) const {
  // Key 34 is not enough on its own: without a manifold, or on one of another type, the alias is
  // the empty string, never null.
  if (GetKey() == 34 && manifold && manifold->IsATypeOf(kDraftType))
    return "DraftConstraint_PullDirection";
  return "";
}

bool KyrVectorManifoldParamOrx::IsEqual(const KyrManifoldParamId* other,
                                        const KyrTolerance& tolerance) const {
  if (IsWithoutValue()) return false;
  if (tolerance.GetErrorCount() > 0) KyrToleranceError(tolerance);
  const KyrVectorManifoldParam* vector = other ? other->GetAsVectorManifoldParam() : nullptr;
  // A null `other` and a parameter of another kind both leave `vector` null, so they compare as
  // unequal.
  if (!vector || !IsSameId(other)) return false;
  KyrMathVector theirs;
  vector->GetValue(theirs);
  const double distance = tolerance.GetResolution();
  // The vectors are compared as points, so length counts as well as direction: (0, 0, 1) and (0,
  // 0, 2) lie 1 apart.
  return KyrGMTessformMathUtilities::AreSamePoint(
      KyrMathPoint(value_.GetX(), value_.GetY(), value_.GetZ()),
      KyrMathPoint(theirs.GetX(), theirs.GetY(), theirs.GetZ()), nullptr, &distance);
}

void KyrVectorManifoldParamOrx::StreamValue(KyrMathStream& stream) const {
  if (IsBelowFirstLevel(stream)) return;
  if (!HasLevel(stream)) stream.WriteShort(1, "iVersion");
  KyrWriteMathVector(stream, value_, "ChangedValue");
  stream.WriteBoolean(GetHasChanged(), "HasChanged");
}

void KyrVectorManifoldParamOrx::UnStreamValue(KyrMathStream& stream) {
  if (IsBelowFirstLevel(stream)) return;
  if (!HasLevel(stream)) {
    short version = 0;
    stream.ReadShort(version, "iVersion");
    // `version` starts at 0 and is tested before `value_` is read, so a refused record leaves the
    // stored vector as it was.
    if (version != 1) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  }
  KyrReadMathVector(stream, value_, "ChangedValue");
  ReadHasChanged(stream);
}

KyrVectorManifoldParamImpl::KyrVectorManifoldParamImpl(int key, int description,
                                                       const KyrMathVector& value)
    : orx_(key, description, value) {}

KyrVectorManifoldParamImpl::KyrVectorManifoldParamImpl(int key, int description)
    : orx_(key, description) {}

long KyrVectorManifoldParamImpl::Clone(KyrManifoldParamId*& out) const {
  return KyrMakeManifoldParam<KyrVectorManifoldParamImpl>(out, orx_.GetKey(), orx_.GetDescription(),
                                                          orx_.GetValue());
}

long KyrVectorManifoldParamImpl::CloneWithoutValue(KyrManifoldParamId*& out) const {
  // The constructor without value is protected, out of KyrMakeManifoldParam's reach.
  auto* made = new KyrVectorManifoldParamImpl(orx_.GetKey(), orx_.GetDescription());
  if (!made) return KYR_E_FAIL;
  out = made;
  return KYR_S_OK;
}

long KyrVectorManifoldParamImpl::SetThisValueTo(KyrManifoldParameter* target) const {
  // The cast gives null for a null target as well as for another parameter type, so both end in
  // KYR_E_FAIL.
  auto* value = dynamic_cast<KyrManifoldVector*>(target);
  if (!value) return KYR_E_FAIL;
  return value->SetValue(orx_.GetValue(), 1);
}
