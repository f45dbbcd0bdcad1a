#pragma once

#include "KyrListTypes.h"

class KyrBody;
class KyrGeoFactory;
class KyrRawCollint;
class KyrSoftwareConfiguration;

/// Builds a new body holding the domains of `cells` with `orientations`, in one call: a tool on
/// `factory` with the configuration `configuration` (no journal), the generic run when
/// `authorizeAnyOrientation` is not 0, run and released. Answers the tool's body when the run
/// answers 0, appending its domains to `domains` when given; otherwise null. A null factory or
/// configuration answers null at once. A platform error (KyrError) raised while the tool is
/// made or run is flushed and answers null; any other error passes on. When the call fails
/// after the run made the body, that body is removed from the factory first.
KyrBody* CallTopToolsCreateDomains(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                                   const KyrListPtrKyrCell& cells,
                                   const KyrRawCollint& orientations,
                                   unsigned char authorizeAnyOrientation,
                                   KyrListPtrKyrDomain* domains = nullptr);
