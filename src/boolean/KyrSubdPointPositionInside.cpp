// A point inside a face, found by the face's engine face in a subdivision session of its own.

#include "KyrError.h"
#include "KyrFace.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdOccurence.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSurParam.h"
#include "KyrTopBooleanOperator.h"
#include "KyrVqFace.h"

// The engine face is asked inside a session made for this one call, and both the normal path and
// the two handlers take that session down again. `parameter` is handed to the engine face only
// once that face is known to be live.
bool KyrTopBooleanOperator::ReturnPointInside(KyrFace* face, KyrSurParam& parameter) {
  if (!face) {
    // Handled before the session exists, so there is nothing to undo on this return.
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  bool found = false;
  KyrSubdGarbageCollector* ownCollector = nullptr;
  auto* session = new KyrSubdSession(KyrSubdBooleanTrue, 1);
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  try {
    // A collector is made only when the parameters have none. `ownCollector` stays null otherwise,
    // which is how the later steps know to leave an existing collector in place.
    if (parameters && !parameters->_GarbageCollector) {
      ownCollector = new KyrSubdGarbageCollector();
      parameters->_GarbageCollector = ownCollector;
    }
    if (parameters) parameters->SetConfiguration(GetSoftwareConfiguration());
    KyrVqFace* vqFace = KyrOrxTopologyImpl::GetImplementVqFace(face);
    KyrSubdFaceSurface* engineFace = vqFace ? vqFace->GetSubdFace() : nullptr;
    if (!KyrSubdOccurence::IsLive(engineFace)) KyrSubdBlockThrowInternalError();
    found = engineFace->ReturnPointInside(parameter) == KyrSubdBooleanTrue;
    // The parameters must not keep pointing at a collector that is about to be deleted. They need
    // no test here, as `ownCollector` is set only when they exist.
    if (ownCollector) parameters->_GarbageCollector = nullptr;
    session->SubdCleaner(nullptr);
    delete session;
  } catch (KyrError& error) {
    if (ownCollector && parameters) parameters->_GarbageCollector = nullptr;
    session->SubdCleaner(&error);
    delete session;
    delete ownCollector;  // flushes what was collected
    throw;
  } catch (...) {
    // The same teardown as for a KyrError, except that there is no error object to give the
    // cleaner.
    if (ownCollector && parameters) parameters->_GarbageCollector = nullptr;
    session->SubdCleaner(nullptr);
    delete session;
    delete ownCollector;
    throw;
  }
  // Deleted after the session, in the same order as in the handlers; null when the collector was
  // not made here.
  delete ownCollector;
  return found;
}
