/*
 * Sets up growth from one cylindrical seed face, whose axis becomes the direction.
 */
#include "KyrTopPpgCyl.h"

#include "KyrTopRecFac.h"

KYR_DEFINE_POOL(KyrTopPpgCyl, kyrorxPoolTEMP, 8)

KyrTopPpgCyl::KyrTopPpgCyl(KyrTopRecContainer* container, KyrTopRecFac* seed)
    : KyrTopPpgExt(container, seed) {
  if (seed && !seed->IsCylindrical()) ThrowInvalidInput();
}

void KyrTopPpgCyl::Init() {
  // Init runs once, while the seed is still the only face; a second call finds `direction_` set.
  if (direction_ || faces_.Size() != 1 || faces_[1] != seed_) RaiseInvalidInput();
  KyrMathVector axis;
  seed_->GetDirection(axis);
  direction_ = new KyrMathVector(axis);
  initialised_ = true;
}
