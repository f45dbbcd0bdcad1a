/*
 * Constructs a pooled profile propagator by handing the container and the seed face to
 * KyrTopPpgExt; its own steps report themselves as not yet built.
 */
#include "KyrTopPpgPrf.h"

#include "KyrNotYetBuilt.h"

KYR_DEFINE_POOL(KyrTopPpgPrf, kyrorxPoolTEMP, 4)

KyrTopPpgPrf::KyrTopPpgPrf(KyrTopRecContainer* container, KyrTopRecFac* seed)
    : KyrTopPpgExt(container, seed) {}

void KyrTopPpgPrf::Run() { KYR_NOT_YET_BUILT("KyrTopPpgPrf::Run"); }
void KyrTopPpgPrf::CreateSkins() { KYR_NOT_YET_BUILT("KyrTopPpgPrf::CreateSkins"); }
void KyrTopPpgPrf::FindProfiles() { KYR_NOT_YET_BUILT("KyrTopPpgPrf::FindProfiles"); }
bool KyrTopPpgPrf::SolveDraft() { KYR_NOT_YET_BUILT("KyrTopPpgPrf::SolveDraft"); }
