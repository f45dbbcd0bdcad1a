#pragma once

#include "KyrString.h"

/// The retriever of extrusion recognition. The class holds here its operator identifier, registered
/// when the library is loaded.
class KyrTopExtrusionRetrieverImp {
 public:
  /// The operator identifier, "TopExtrusionRetriever".
  static const KyrString _OperatorId;
};
