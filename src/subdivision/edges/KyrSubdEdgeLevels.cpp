/*
 * Reads version levels: the session function asks the running session's configuration again at
 * each call, while a switch resolves its threshold once and keeps it.
 */
#include "KyrSubdEdgeLevels.h"

#include "KyrSoftwareConfiguration.h"
#include "KyrSubdBooleanLevels.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"

int KyrSubdEdgeSessionLevel(const char* name) {
  if (KyrSubdSession::IsOutsideAnySubdSession()) return 0;
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!parameters || !parameters->_SoftwareConfiguration) return 0;
  return parameters->_SoftwareConfiguration->GetOrxLevel(name);
}

int KyrSubdEdgeSwitch::Threshold() {
  return once_.Get([this] { return KyrSubdBooleanThresholdLevel(name_); });
}
