// The cell operations that some classes do not offer: each raises the model error 0x20001
// (operation not available for this class), or the error its class states first.

#include "KyrCell.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqThrowModelError.h"
#include "KyrVqVertex.h"
#include "KyrVqVolume.h"

void KyrVqVertex::ApplyTransformation(const KyrMathTransformation&) {
  KYR_VQ_THROW_MODEL_ERROR(KyrTopObjInternalError::kNotProvided);
}

void KyrVqEdge::ApplyTransformation(const KyrMathTransformation&) {
  KYR_VQ_THROW_MODEL_ERROR(KyrTopObjInternalError::kNotProvided);
}

void KyrVqFace::ApplyTransformation(const KyrMathTransformation&) {
  KYR_VQ_THROW_MODEL_ERROR(KyrTopObjInternalError::kNotProvided);
}

void KyrVqVolume::ApplyTransformation(const KyrMathTransformation&) {
  KYR_VQ_THROW_MODEL_ERROR(KyrTopObjInternalError::kNotProvided);
}

void KyrVqVertex::UnsetLyingOn(KyrCell*) {
  KYR_VQ_THROW_MODEL_ERROR(KyrTopObjInternalError::kNotProvided);
}

void KyrVqEdge::UnsetLyingOn(KyrCell*) {
  KYR_VQ_THROW_MODEL_ERROR(KyrTopObjInternalError::kNotProvided);
}

// A vertex is never declared lying on a cell; the arguments are still checked first, so that a
// wrong call says what is wrong with it.
void KyrVqVertex::SetLyingOn(KyrCell* cell, KyrGeometry*) {
  KyrVqCell* target = cell ? KyrOrxTopologyImpl::GetImplementVqCell(cell) : nullptr;
  if (!target || target->GetDimension() > 2)
    KYR_VQ_THROW_MODEL_ERROR(KyrTopObjInternalError::kLinkChangeRefused);
  if (!GetPoint()) KYR_VQ_THROW_MODEL_ERROR(0x20005);
  KYR_VQ_THROW_MODEL_ERROR(KyrTopObjInternalError::kNotProvided);
}
