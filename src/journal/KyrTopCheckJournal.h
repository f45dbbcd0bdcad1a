#pragma once

#include "KyrString.h"

class KyrOrxVirtualMetaClass;

/// The journal check operator. The class holds here its meta-class and its operator identifier,
/// registered when the library is loaded.
class KyrTopCheckJournal {
 public:
  /// The class's meta-class, made on first use over that of KyrTopOperator and kept.
  static const KyrOrxVirtualMetaClass* StaticMetaClass();
  /// The operator identifier, "TopCheckJournal".
  static const KyrString _OperatorId;
};
