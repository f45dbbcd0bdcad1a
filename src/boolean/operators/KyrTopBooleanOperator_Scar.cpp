// The scar of a shell: an edge added to it from outside the engine.

#include "KyrEdge.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrShell.h"
#include "KyrSubdInternalError.h"
#include "KyrTopBooleanOperator.h"
#include "KyrVqEdge.h"
#include "KyrVqShell.h"

void KyrTopBooleanOperator::AddInScar(KyrShell* shell, KyrEdge* edge) {
  KyrVqShell* vqShell = shell ? KyrOrxTopologyImpl::GetImplementVqShell(shell) : nullptr;
  KyrVqEdge* vqEdge = edge ? KyrOrxTopologyImpl::GetImplementVqEdge(edge) : nullptr;
  if (!vqShell || !vqEdge) KyrSubdBlockThrowInternalError();
  vqEdge->AddInScar(vqShell);
}
