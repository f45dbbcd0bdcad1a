/*
 * Seeds an extrusion from a tabulated cylinder: other seeds are refused on construction, and Init
 * copies the generating direction while the seed is still the only face.
 */
#include "KyrTopPpgTab.h"

#include "KyrTopRecFac.h"

KYR_DEFINE_POOL(KyrTopPpgTab, kyrorxPoolTEMP, 8)

KyrTopPpgTab::KyrTopPpgTab(KyrTopRecContainer* container, KyrTopRecFac* seed)
    : KyrTopPpgExt(container, seed) {
  if (seed && !seed->IsTabulatedCylinder()) ThrowInvalidInput();
}

void KyrTopPpgTab::Init() {
  if (direction_ || faces_.Size() != 1 || faces_[1] != seed_) RaiseInvalidInput();
  KyrMathVector generating;
  seed_->GetDirection(generating);
  direction_ = new KyrMathVector(generating);
  initialised_ = true;
}
