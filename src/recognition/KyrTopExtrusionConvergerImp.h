#pragma once

#include "KyrString.h"

/// The converger of extrusion recognition. The class holds here its operator identifier, registered
/// when the library is loaded.
class KyrTopExtrusionConvergerImp {
 public:
  /// The operator identifier, "TopExtrusionConverger".
  static const KyrString _OperatorId;
};
