/*
 * Compares, streams and copies a transformation held as the value of a manifold parameter. The Orx
 * class keeps the value and does the comparing and streaming, while the Impl class wraps one such
 * object and works on the value through it. StreamValue and UnStreamValue have to stay mirror
 * images, field by field and test by test.
 */
#include "KyrTransfoManifoldParamImpl.h"

#include <new>

#include "KyrError.h"
#include "KyrGMTessformMathUtilities.h"
#include "KyrMathStream.h"
#include "KyrMathStreamValues.h"
#include "KyrTolerance.h"
#include "KyrToleranceError.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "live/KyrManifoldTransfoValue.h"

KYR_DEFINE_POOL(KyrTransfoManifoldParamImpl, kyrorxPoolTEMP, 3)

KyrTransfoManifoldParamOrx::KyrTransfoManifoldParamOrx(int key, int description,
                                                       const KyrMathTransformation& value)
    : KyrManifoldParamValueOrx(key, description, value) {}

// Equal means the same identifier and transformations that agree within the tolerance's
// resolution, not bit for bit. A parameter without value equals nothing, and a null or differently
// typed `other` gives false.
bool KyrTransfoManifoldParamOrx::IsEqual(const KyrManifoldParamId* other,
                                         const KyrTolerance& tolerance) const {
  if (IsWithoutValue()) return false;
  if (tolerance.GetErrorCount() > 0) KyrToleranceError(tolerance);
  const KyrTransfoManifoldParam* transfo = other ? other->GetAsTransfoManifoldParam() : nullptr;
  if (!transfo || !IsSameId(other)) return false;
  KyrMathTransformation theirs;
  transfo->GetValue(theirs);
  const double distance = tolerance.GetResolution();
  return KyrGMTessformMathUtilities::AreSameTransfo(value_, theirs, nullptr, &distance);
}

void KyrTransfoManifoldParamOrx::StreamValue(KyrMathStream& stream) const {
  if (IsBelowFirstLevel(stream)) return;
  if (!HasLevel(stream)) stream.WriteShort(1, "iVersion");
  KyrWriteMathTransformation(stream, value_, "ChangedValue");
  stream.WriteBoolean(GetHasChanged(), "HasChanged");
}

void KyrTransfoManifoldParamOrx::UnStreamValue(KyrMathStream& stream) {
  if (IsBelowFirstLevel(stream)) return;
  // The version stands only in a stream without level, so this test has to match the one in
  // StreamValue; otherwise the reads would be one short out of step.
  if (!HasLevel(stream)) {
    short version = 0;
    stream.ReadShort(version, "iVersion");
    if (version != 1) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  }
  KyrReadMathTransformation(stream, value_, "ChangedValue");
  ReadHasChanged(stream);
}

KyrTransfoManifoldParamImpl::KyrTransfoManifoldParamImpl(int key, int description,
                                                         const KyrMathTransformation& value)
    : orx_(key, description, value) {}

long KyrTransfoManifoldParamImpl::Clone(KyrManifoldParamId*& out) const {
  return KyrMakeManifoldParam<KyrTransfoManifoldParamImpl>(out, orx_.GetKey(),
                                                           orx_.GetDescription(), orx_.GetValue());
}

long KyrTransfoManifoldParamImpl::SetThisValueTo(KyrManifoldParameter* target) const {
  // A null target or one of another kind makes the cast give null, and is refused before anything
  // is set.
  auto* value = dynamic_cast<KyrManifoldTransfoValue*>(target);
  if (!value) return KYR_E_FAIL;
  return value->SetValue(orx_.GetValue(), 1);
}
