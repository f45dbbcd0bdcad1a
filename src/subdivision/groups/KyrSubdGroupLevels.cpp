/*
 * Gives the skin groups one checked way to the session's configuration, so that callers can use
 * the result without testing it for null.
 */
#include "KyrSubdGroupLevels.h"

#include "KyrSoftwareConfiguration.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"

KyrSoftwareConfiguration* KyrSubdGroupConfiguration() {
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!parameters || !parameters->_SoftwareConfiguration) KyrSubdBlockThrowInternalError();
  return parameters->_SoftwareConfiguration;
}

int KyrSubdGroupLevel(const char* name) { return KyrSubdGroupConfiguration()->GetOrxLevel(name); }
