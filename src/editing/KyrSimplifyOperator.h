#pragma once

#include "KyrString.h"

class KyrOrxVirtualMetaClass;

/// The topological simplification operator. The class holds here its meta-class, its operator
/// identifier and its attribute keys, registered when the library is loaded.
class KyrSimplifyOperator {
 public:
  /// The class's meta-class, made on first use over that of KyrTopOperator and kept.
  static const KyrOrxVirtualMetaClass* StaticMetaClass();
  /// The operator identifier, "SimplifyOperator".
  static const KyrString _OperatorId;
  /// The two attribute keys drawn from the platform at load (KyrGiveUniqueAttributeKey), which
  /// the operator gives to the objects it handles; they differ from each other.
  static int GetFirstAttributeKey();
  static int GetSecondAttributeKey();
};
