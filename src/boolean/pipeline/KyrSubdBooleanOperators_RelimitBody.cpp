// The relimitation of one body by another for callers that hold no boolean toolbox: a toolbox
// of its own runs the relimitation and goes with the call, whatever happens.

#include <exception>

#include "KyrBody.h"
#include "KyrError.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdInternalError.h"
#include "KyrTopBooleanOperator.h"
#include "KyrTopData.h"

KyrBody* KyrSubdBooleanOperators::RelimitBody(KyrGeoFactory* factory, KyrTopData* data,
                                              KyrBody* body, KyrBody* relimiting,
                                              KyrTopOperator* caller, int mode,
                                              unsigned char noSimplification) {
  KyrTopBooleanOperator* toolbox = nullptr;
  KyrBody* result = nullptr;
  std::exception_ptr held;
  try {
    toolbox = KyrCreateTopBooleanOperator(factory, data, nullptr);
    if (!toolbox) KyrSubdBlockThrowInternalError(0x2000d);
    if (noSimplification) toolbox->SetNoSimplif(1);
    toolbox->SetOperatorCaller(caller);
    result = toolbox->RelimitBodyInternal(body, relimiting, mode);
  } catch (KyrError& error) {
    error.SetSource(__FILE__, __LINE__);
    held = std::current_exception();
  } catch (...) {
    if (toolbox) toolbox->Release();
    throw;
  }
  if (toolbox) toolbox->Release();
  if (held) std::rethrow_exception(held);
  return result;
}
