// The confused faces of one body along the wires of another: each wire edge is asked, in a
// subdivision session of its own, for the engine confused faces of the other body that lie
// along it.

#include "KyrSubdBuildFaceConfusion.h"

#include <exception>

#include "KyrBody.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrSubdArrayFaceP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrVqBody.h"
#include "KyrVqDomain.h"
#include "KyrVqEdge.h"

void KyrSubdBuildFaceConfusion::RetrieveConfusedFaces(KyrBody* first, KyrBody* second,
                                                      KyrSubdArrayFaceP& faces,
                                                      KyrSubdArrayVqEdgeP& freeEdges) {
  KyrVqBody* searched = second ? KyrOrxTopologyImpl::GetImplementVqBody(second) : nullptr;
  KyrVqBody* wires = first ? KyrOrxTopologyImpl::GetImplementVqBody(first) : nullptr;
  // The report does not end the search: without a second body, each wire edge below is reported
  // again and skipped.
  if (!first || !second || !searched) KyrOrxnull(__FILE__, __LINE__);
  // Done once here for the whole loop; RetrieveConfusedFacesOfEdge does not compute these links
  // itself.
  if (searched && !searched->HasUpwardLinksInContextOfBody(searched))
    searched->EnsureInverseCache(searched, "RetrieveConfusedFaces", 0);
  if (!wires) return;
  for (int i = 1; i <= wires->GetNbDomains(); ++i) {
    KyrVqDomain* domain = wires->GetDomainImpl(i);
    if (!domain || domain->GetDimension() != 1) continue;
    for (int j = 1; j <= domain->GetNbCellUses(); ++j) {
      // A cell that is no KyrEdge becomes null here, which the callee reports before moving on.
      auto* edge = dynamic_cast<KyrEdge*>(domain->GetCell(j));
      RetrieveConfusedFacesOfEdge(edge, second, faces, freeEdges);
    }
  }
}

void KyrSubdBuildFaceConfusion::RetrieveConfusedFacesOfEdge(KyrEdge* edge, KyrBody* body,
                                                            KyrSubdArrayFaceP& faces,
                                                            KyrSubdArrayVqEdgeP& freeEdges) {
  KyrVqCell* cell = edge ? KyrOrxTopologyImpl::GetImplementVqCell(edge) : nullptr;
  KyrVqBody* searched = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
  if (!cell || !searched) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  auto* vqEdge = dynamic_cast<KyrVqEdge*>(cell);
  // Leaves before the session is opened, so there is nothing to close.
  if (cell->GetDimension() != 1 || !vqEdge) return;

  auto* session = new KyrSubdSession(KyrSubdBooleanTrue, 1);
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  KyrSubdGarbageCollector* ownCollector = nullptr;
  // Shared by the success and failure paths. Only a collector installed here is detached, so the
  // parameters keep no pointer to an object deleted further down; one that was already there stays
  // in place.
  auto close = [&](KyrError* error) {
    if (ownCollector && parameters) parameters->_GarbageCollector = nullptr;
    session->SubdCleaner(error);
    delete session;
  };
  // Holds a platform error until the collector has been flushed and freed.
  std::exception_ptr kept;
  try {
    if (!parameters) KyrSubdBlockThrowInternalError(0x2000d);
    if (!parameters->_GarbageCollector) {
      ownCollector = new KyrSubdGarbageCollector();
      parameters->_GarbageCollector = ownCollector;
    }
    // A zero answer means no confused face along this edge; FindOrAdd keeps an edge met twice from
    // being listed twice.
    if (vqEdge->RetrieveConfusedFaces(searched, faces) == 0) freeEdges.FindOrAdd(vqEdge);
    close(nullptr);
  } catch (KyrError& error) {
    // The session cleaner receives the error before SetSource changes its position.
    close(&error);
    error.SetSource(__FILE__, __LINE__);
    // Captured after SetSource, so the error rethrown at the end carries the new position.
    kept = std::current_exception();
  } catch (...) {
    // Exceptions of other types leave at once, so the collector is freed here and the Flush below
    // is not reached.
    close(nullptr);
    delete ownCollector;
    throw;
  }
  // Null when the session already had a collector, which is then neither flushed nor deleted here.
  if (ownCollector) {
    ownCollector->Flush();
    delete ownCollector;
  }
  if (kept) std::rethrow_exception(kept);
}
