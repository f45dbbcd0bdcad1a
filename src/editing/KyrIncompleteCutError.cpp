/*
 * Rebuilds an engine error about an incomplete cut as a visible error and stores it in an
 * exception_ptr that outlives the catch block of the caller.
 */
#include "KyrIncompleteCutError.h"

#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrSubdErrors.h"
#include "KyrSubdImportGraphIntError.h"
#include "KyrSubdPropagatePositionIntError.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopOpInError.h"

void KyrKeepIncompleteCutError(KyrError& error, KyrGeoFactory* factory, std::exception_ptr& kept) {
  if (KyrTopObjInternalError::IsNotYetBuilt(error)) return;
  KyrTopOpInError* visible = nullptr;
  if (auto* graph = dynamic_cast<KyrSubdImportGraphIntError*>(&error);
      graph && graph->GetId() == 0x20004)
    visible = KyrSubdErrors::CreateVisuError(factory, "TopObInBoolIncompleteCut_ERR_4503", graph);
  else if (auto* position = dynamic_cast<KyrSubdPropagatePositionIntError*>(&error);
           position && position->GetId() == 0x20006)
    visible = KyrSubdErrors::CreateVisuError("TopObInBoolIncompleteCut_ERR_4503", position);
  if (!visible) return;
  // The flush comes after the visible error is built, because the builders still read `error`
  // through `graph` or `position`.
  error.Flush();
  try {
    // The throw copies the object, so `kept` holds the copy and the heap original can be deleted
    // below.
    throw *visible;
  } catch (KyrError&) {
    kept = std::current_exception();
  }
  delete visible;
}
