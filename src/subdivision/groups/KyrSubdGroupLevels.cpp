#include "KyrSubdGroupLevels.h"

#include "KyrSoftwareConfiguration.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"

int KyrSubdGroupLevel(const char* name) {
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!parameters || !parameters->_SoftwareConfiguration) KyrSubdBlockThrowInternalError();
  return parameters->_SoftwareConfiguration->GetOrxLevel(name);
}
