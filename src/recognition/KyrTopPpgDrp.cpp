/*
 * Constructs a pooled propagator on top of KyrTopPpgExt, for a container and a skin; its steps
 * report themselves as not yet built.
 */
#include "KyrTopPpgDrp.h"

#include "KyrNotYetBuilt.h"
#include "KyrTopRecSki.h"

KYR_DEFINE_POOL(KyrTopPpgDrp, kyrorxPoolTEMP, 4)

KyrTopPpgDrp::KyrTopPpgDrp(KyrTopRecContainer* container, KyrTopRecSki* skin)
    : KyrTopPpgExt(container, skin) {
  // A null skin counts as one without a ring, because the test stops before the call.
  ringWithCylinders_ = skin && skin->IsRingWithCylinders();
}

void KyrTopPpgDrp::Propagate() { KYR_NOT_YET_BUILT("KyrTopPpgDrp::Propagate"); }
void KyrTopPpgDrp::Init() { KYR_NOT_YET_BUILT("KyrTopPpgDrp::Init"); }
void KyrTopPpgDrp::Finish() { KYR_NOT_YET_BUILT("KyrTopPpgDrp::Finish"); }
void KyrTopPpgDrp::CommitSkin() { KYR_NOT_YET_BUILT("KyrTopPpgDrp::CommitSkin"); }
bool KyrTopPpgDrp::SolveDraft() { KYR_NOT_YET_BUILT("KyrTopPpgDrp::SolveDraft"); }
bool KyrTopPpgDrp::SolveRingWithCylinders() {
  KYR_NOT_YET_BUILT("KyrTopPpgDrp::SolveRingWithCylinders");
}
