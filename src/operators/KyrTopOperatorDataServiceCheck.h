#pragma once

#include "KyrListTypes.h"
#include "KyrListValOf.h"
#include "KyrString.h"

/// The protocol check of the operators' data services: its report switch and the lists of
/// operator identifiers it treats apart, filled at run time.
class KyrTopOperatorDataServiceCheck {
 public:
  /// 1 when the switch "KyrTopGenericProtocolCheckReport" is set at load.
  static short _KyrTopGenericProtocolCheckReport;
  /// Operators whose GetResult is not checked; operators run with empty input bodies; operators
  /// run with or without input bodies. Empty at load.
  static KyrListValKyrString _ListOfOperatorIDNotPertinentGetResult;
  static KyrListValKyrString _ListOfOperatorIDWithEmptyInputBodies;
  static KyrListValKyrString _ListOfOperatorIDWithOrWithoutInputBodies;
};
