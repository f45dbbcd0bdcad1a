// The split of a closed wire of one edge by the boolean toolbox, inside a session of its own on
// the creation body.

#include "KyrBody.h"
#include "KyrError.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopologicalOperator.h"
#include "KyrVqBody.h"
#include "KyrVqWire.h"
#include "KyrWire.h"

// Runs the cut in a session opened here: the two implementations are checked first, then the
// session's parameters are filled from this operator and the wire cuts itself into the creation
// body. Success and failure close in the same order: own collector detached from the parameters,
// SubdCleaner, session deleted, collector flushed and deleted.
void KyrTopologicalOperator::SplitSingleEdgeWire(KyrWire* wire) {
  KyrVqWire* vqWire = wire ? KyrOrxTopologyImpl::GetImplementVqWire(wire) : nullptr;
  KyrBody* creation = GetCreationBody();
  KyrVqBody* body = creation ? KyrOrxTopologyImpl::GetImplementVqBody(creation) : nullptr;
  if (!vqWire || !body) KyrSubdBlockThrowInternalError();
  auto* session = new KyrSubdSession(KyrSubdBooleanTrue, 1);
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  KyrSubdGarbageCollector* ownCollector = nullptr;
  try {
    if (!parameters) KyrSubdBlockThrowInternalError();
    // A collector already present is used as it is and left in place; ownCollector stays null
    // then, which turns off its detaching, flushing and deletion below.
    if (!parameters->_GarbageCollector) {
      ownCollector = new KyrSubdGarbageCollector();
      parameters->_GarbageCollector = ownCollector;
    }
    parameters->_ContainerBody = body;
    parameters->_Journal = GetJournal();
    parameters->SetConfiguration(GetSoftwareConfiguration());
    int expected = 0;
    GetAllCellsExpected(expected);
    if (expected) parameters->_JournalMode = 1;
    vqWire->SplitSingleEdgeWire(body);
  } catch (KyrError& error) {
    if (ownCollector && parameters) parameters->_GarbageCollector = nullptr;
    session->SubdCleaner(&error);
    delete session;
    if (ownCollector) ownCollector->Flush();
    delete ownCollector;
    // A not-yet-built error keeps the source it came with; other errors are stamped here before
    // going on.
    if (!KyrTopObjInternalError::IsNotYetBuilt(error)) error.SetSource("KyrSubdCutting", 4458);
    throw;
  }
  if (ownCollector) parameters->_GarbageCollector = nullptr;
  session->SubdCleaner(nullptr);
  delete session;
  if (ownCollector) ownCollector->Flush();
  delete ownCollector;
}
