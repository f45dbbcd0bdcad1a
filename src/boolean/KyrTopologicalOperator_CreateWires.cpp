// The toolbox's building of wires from the cuttings the engine recorded on a shell or a wire.

#include "KyrNotYetBuilt.h"
#include "KyrTopologicalOperator.h"

void KyrTopologicalOperator::CreateWiresFromCuttings(KyrBody*, KyrDomain*, KyrBody*, unsigned char) {
  KYR_NOT_YET_BUILT("KyrTopologicalOperator::CreateWiresFromCuttings");
}
