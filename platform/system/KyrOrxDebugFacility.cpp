#include "KyrOrxDebugFacility.h"

#include "KyrEnvironment.h"
#include "KyrTrace.h"

KyrOrxDebugFacility* KyrOrxDebugFacility::Get() {
  static KyrOrxDebugFacility facility;
  return KyrOrxDebugAvailable() ? &facility : nullptr;
}

KyrTrace* KyrOrxDebugFacility::CreateTrace(const char* name, const char* comment, int mode,
                                           const char* output, int bufferSize) {
  return new KyrTrace(name, comment, mode, output, bufferSize);
}
