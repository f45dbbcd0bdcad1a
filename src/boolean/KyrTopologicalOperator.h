#pragma once

#include "KyrString.h"

class KyrOrxVirtualMetaClass;

/// The topological operator of the boolean driver. The class holds here its meta-class and its
/// operator identifier, registered when the library is loaded.
class KyrTopologicalOperator {
 public:
  /// The class's meta-class, made on first use over that of KyrTopOperator and kept.
  static const KyrOrxVirtualMetaClass* StaticMetaClass();
  /// The operator identifier, "KyrTopologicalOperator".
  static const KyrString _OperatorId;
};
