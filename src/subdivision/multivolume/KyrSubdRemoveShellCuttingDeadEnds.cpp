// The removal of the dead-end chains among the cuttings of one shell, before the shell is
// disconnected in the compatible mode.

#include "KyrSubdRemoveShellCuttingDeadEnds.h"

#include <exception>

#include "KyrError.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrShell.h"
#include "KyrSubdArrayArrayEdgePP.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayInt.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVqVertexP.h"
#include "KyrSubdCutting.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdParameters.h"
#include "KyrSubdScarGraph.h"
#include "KyrSubdSession.h"
#include "KyrVqShell.h"

void KyrSubdRemoveShellCuttingDeadEnds(KyrShell* shell, int graphFlag, void* /*unused*/) {
  if (!shell) KyrSubdBlockThrowInternalError(0x2000d);
  KyrVqShell* vqShell = KyrOrxTopologyImpl::GetImplementVqShell(shell);
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!vqShell || !parameters) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  // Kept so that both the normal path and the error paths can put the session's former support
  // shell back.
  KyrVqShell* support = parameters->_SupportShell;

  KyrSubdArrayOccurenceP cuttings(5);
  // The elimination comes before the collection, so the cuttings are gathered from the shell as it
  // leaves it. Both calls run before the support shell is replaced, so an error here leaves
  // nothing to restore.
  vqShell->EliminateLower2DDim();
  vqShell->GetCuttings(cuttings);
  parameters->_SupportShell = vqShell;

  KyrSubdArrayArrayEdgePP chainArrays(5);
  KyrSubdArrayInt branchEnds(5);
  KyrSubdArrayVqVertexP startDeadEnds(5), endDeadEnds(5);
  KyrSubdChainSet chains{&chainArrays, &branchEnds, &startDeadEnds, &endDeadEnds};
  int chainCount = 0;
  std::exception_ptr held;
  try {
    KyrSubdArrayEdgeP missing;
    KyrSubdCompleteScarCore(&cuttings, -1, graphFlag, 1, chainCount, &chains, 1, 0, missing);
  } catch (KyrError&) {
    // An engine error is held rather than passed on at once, so that it shares the clean-up below
    // with the normal path; other exceptions do the same clean-up in their own handler and leave
    // directly.
    held = std::current_exception();
  } catch (...) {
    parameters->_SupportShell = support;
    for (int i = 0; i < chainArrays.GetCount(); ++i) delete chainArrays[i];
    throw;
  }

  // The chains themselves are not used.
  parameters->_SupportShell = support;
  // The core fills the array with chains that this function owns. A null entry raises the internal
  // error, which then takes the place of a held one.
  for (int i = 0; i < chainArrays.GetCount(); ++i) {
    if (!chainArrays[i]) KyrSubdBlockThrowInternalError(0x2000d);
    delete chainArrays[i];
  }
  // Drops the pointers just deleted, so the array no longer refers to freed chains.
  chainArrays.Reset();
  if (!held) return;
  try {
    std::rethrow_exception(held);
  } catch (KyrError& error) {
    // The error is caught by reference and sent on with a bare throw, so the caller receives the
    // object carrying this source, with its dynamic type intact.
    error.SetSource("KyrSubdIntersect", 12515);
    throw;
  }
}
