// The closing of an intersection skin's scar at one of its open model vertices.

#include "KyrNotYetBuilt.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrVqVertex.h"

// What a closing needs is checked before anything is looked for: the skin, the graph, and the
// session with its configuration and the shell whose skins are closed.
KyrSubdBoolean KyrVqVertex::CloseScar(KyrSubdIntersectionSkin* skin,
                                      KyrSubdArrayConnectorP* connectors, KyrVqVertex*&) {
  if (!KyrSubdOccurence::IsLive(skin) || !connectors) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!parameters || !parameters->_SoftwareConfiguration || !parameters->_CurrentShell)
    KyrSubdBlockThrowInternalError(0x2000d);
  KYR_NOT_YET_BUILT("KyrVqVertex::CloseScar (the candidate closing edges and their closing)");
}
