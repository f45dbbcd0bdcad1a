#pragma once

#include "KyrString.h"

class KyrBody;
class KyrGeoFactory;
class KyrTopData;
class KyrTopOperator;

/// The manifolder of bodies. The class holds here its operator identifier, registered when the
/// library is loaded; the extension itself (its lists, its run) is owed.
class KyrExtTopManifolder {
 public:
  /// The extension of the manifolder on `op` (or none), which keeps `body` as its input.
  KyrExtTopManifolder(KyrGeoFactory* factory, const KyrTopData* data, KyrBody* body,
                      KyrTopOperator* op);
  /// The operator identifier, "KyrTopManifolder".
  static const KyrString _OperatorId;
};
