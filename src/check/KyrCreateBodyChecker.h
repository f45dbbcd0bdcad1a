#pragma once

// The creation function of the body checker.

#include "KyrListTypes.h"

class KyrBody;
class KyrCheckerBody;
class KyrGeoFactory;
class KyrTopData;

/// Makes a body checker of `body` on `factory` with the topological data `data`; a given cell
/// list is the cells to check (local check). A null factory or data is the engine internal
/// error; the caller deletes the checker.
KyrCheckerBody* KyrCreateBodyChecker(KyrGeoFactory* factory, KyrTopData* data, KyrBody* body,
                                     KyrListPtrKyrCell* cells);
