#pragma once

#include "KyrGeoOpTimer.h"
#include "KyrString.h"

class KyrOrxVirtualMetaClass;

/// The explicit check operator. The class holds here its meta-class, its operator identifier and
/// its timer, registered when the library is loaded.
class KyrExplicitCheckOperator {
 public:
  /// The class's meta-class, made on first use over that of KyrTopOperator and kept.
  static const KyrOrxVirtualMetaClass* StaticMetaClass();
  /// The operator identifier, "KyrExplicitCheckOperator".
  static const KyrString _OperatorId;
  /// The operator's timer, named "KyrExplicitCheckOperator".
  static KyrGeoOpTimer _Timer;
};
