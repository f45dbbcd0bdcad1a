#pragma once

#include "KyrTopMultiResult.h"

class KyrBody;
class KyrGeoFactory;
class KyrTopData;

/// The library's compatible-fusion operator of bodies: its run cuts the bodies by each other
/// into pieces that lie in one body only or in both, and fuses them into one body without
/// merging their shells; it presents that body as its one result. Its own members are owed: so
/// far only its place in the operator hierarchy is settled.
class KyrTopCompatible : public KyrTopMultiResult {
 protected:
  using KyrTopMultiResult::KyrTopMultiResult;
};

/// The compatible-fusion operator of `first` and `second` on `factory` with the topological
/// data `data` (its configuration and journal); the caller runs it, takes its result and
/// deletes it (owed).
KyrTopCompatible* KyrCreateCompatibleForOrx(KyrGeoFactory* factory, KyrTopData* data,
                                            KyrBody* first, KyrBody* second);
