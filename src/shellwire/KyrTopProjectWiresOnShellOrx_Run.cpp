// The run of the projection of wires on a shell: preparation of the journal, the result body
// and the session, activation of the inputs, the passes over the shells, the creation of wires
// and the end of the run. Owed: the engine's projection of a wire on a shell is not written.

#include "KyrNotYetBuilt.h"
#include "KyrTopProjectWiresOnShellOrx.h"

int KyrTopProjectWiresOnShellOrx::RunOperator() {
  KYR_NOT_YET_BUILT("KyrTopProjectWiresOnShellOrx::RunOperator");
}
