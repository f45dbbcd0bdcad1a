// The record of the input face a face was made from, and the position it gives against another.

#include "KyrSubdPosFaceVsVolAtt.h"

#include "KyrSubdInternalError.h"

KyrSubdPosFaceVsVolAtt::KyrSubdPosFaceVsVolAtt(KyrFace* face, int16_t inOrOut)
    : KyrOrxAttribute("KyrSubdPosFaceVsVolAtt"), initFace_(face), inOrOut_(inOrOut) {}

KyrSubdPosFaceVsVolAtt::~KyrSubdPosFaceVsVolAtt() { initFace_ = nullptr; }

KyrSubdPosition KyrSubdPosFaceVsVolAtt::GetPositionVs(const KyrSubdPosFaceVsVolAtt* other) const {
  if (!other) KyrSubdBlockThrowInternalError();
  if (initFace_ && initFace_ == other->initFace_) {
    if (other->inOrOut_ == 2 && inOrOut_ == 1) return KyrSubdPositionIn;
    if (other->inOrOut_ == 1 && inOrOut_ == 2) return KyrSubdPositionOut;
  }
  return KyrSubdPositionUnknown;
}
