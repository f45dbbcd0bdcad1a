// The toolbox's making of the cuttings already set on a shell compatible with each other (and
// with lists of edges), in a session of its own.

#include <exception>

#include "KyrBody.h"
#include "KyrError.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrShell.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopologicalOperator.h"
#include "KyrVqBody.h"
#include "KyrVqShell.h"

void KyrTopologicalOperator::CompatibleCuttings(KyrShell* shell, KyrBody* body,
                                                KyrListPtrListPOfKyrEdge* edgeLists) {
  if (!shell || !body) KyrSubdBlockThrowInternalError(0x2000d);
  KyrVqShell* vqShell = KyrOrxTopologyImpl::GetImplementVqShell(shell);
  KyrVqBody* vqBody = KyrOrxTopologyImpl::GetImplementVqBody(body);
  if (!vqShell || !vqBody) KyrOrxnull(__FILE__, __LINE__);

  auto* session = new KyrSubdSession(KyrSubdBooleanTrue, 1);
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  KyrSubdGarbageCollector* lent = nullptr;
  // The level is read inside the guarded part: an error before it counts as below the level.
  bool atOnBorderLevel = false;
  std::exception_ptr caught;
  KyrError* held = nullptr;
  try {
    if (!parameters) KyrSubdBlockThrowInternalError(0x2000d);
    if (!parameters->_GarbageCollector) {
      lent = new KyrSubdGarbageCollector();
      parameters->_GarbageCollector = lent;
    }
    parameters->_ContainerBody = vqBody;
    KyrSoftwareConfiguration* configuration = GetSoftwareConfiguration();
    parameters->SetConfiguration(configuration);
    const int level =
        configuration ? configuration->GetOrxLevel("Orx_Versionning_Sweep_CompatibleOnBorder") : 0;
    // From this level on an engine error reaches the caller. The compatible-on-border switch
    // and marks of the older engine are not kept: no engine step of this library reads them.
    atOnBorderLevel = level >= KyrOrxVersionLevel_Sweep_CompatibleOnBorder;
    if (!vqShell) KyrSubdBlockThrowInternalError(0x2000d);
    vqShell->CompatibleCuttings(edgeLists);
  } catch (KyrError& error) {
    caught = std::current_exception();
    held = &error;
  }
  if (lent && parameters && parameters->_GarbageCollector == lent)
    parameters->_GarbageCollector = nullptr;
  session->SubdCleaner(held);
  delete session;
  delete lent;  // flushes what was collected
  if (!held) return;
  // Below the level an engine error is flushed and the call returns normally; an owed member
  // met is never hidden.
  if (KyrTopObjInternalError::IsNotYetBuilt(*held)) std::rethrow_exception(caught);
  if (atOnBorderLevel) {
    held->SetSource("KyrSubdIntersect", 385);
    std::rethrow_exception(caught);
  }
  held->Flush();
}

void KyrTopologicalOperator::CompatibleCuttings(KyrShell* shell, KyrBody* body) {
  CompatibleCuttings(shell, body, nullptr);
}
