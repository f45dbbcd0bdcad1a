#pragma once

#include <functional>

class KyrBody;
class KyrGeoFactory;
class KyrSoftwareConfiguration;
class KyrTopData;
class KyrTopGenericServiceManager;

/// Asks a generic-naming question as a recordable service, as the body's and the cells' query
/// helpers do while the services are recorded (KyrTopGenericServiceManager::IsRecordModeON):
/// topological data on `configuration` (a default configuration, made and released for the
/// call, when none is given), the manager made by `make` on the body's factory, run, its answer
/// handed to `take`, then released (also when the run raises). A null body or a manager that
/// cannot be made is a null report and answers false, with nothing taken.
bool KyrTopAskRecordedQuestion(
    KyrBody* body, KyrSoftwareConfiguration* configuration,
    const std::function<KyrTopGenericServiceManager*(KyrGeoFactory*, const KyrTopData*)>& make,
    const std::function<void(KyrTopGenericServiceManager&)>& take);
