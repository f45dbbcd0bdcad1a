#pragma once

#include "KyrListTypes.h"

class KyrBody;
class KyrGeoFactory;
class KyrTopData;

/// Gathers the domains of `bodies` into one body, `result`, made in `factory` (a body of the
/// kind of the first body, or a plain new body when the list is empty or starts with null).
/// Nothing happens when `result` already holds a body. A domain that shares a cell with a domain
/// gathered before is left out with a warning line on the error output (" WARNING : " the
/// cell's name " of " the domain's name " is already in merged body !"). With `freeze` 1 and no
/// warning, the result is completed as frozen under the name "KyrTopBodyTools::MergeBodies()".
/// Missing objects (factory, body, domain, configuration of `data`) are null reports.
void KyrTopMergeBodies(KyrGeoFactory* factory, const KyrListPtrKyrBody& bodies, KyrBody*& result,
                       unsigned char freeze, const KyrTopData& data);
