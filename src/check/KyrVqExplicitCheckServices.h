#pragma once

#include "KyrListTypes.h"
#include "KyrListValOf.h"
#include "KyrRawColl.h"
#include "KyrUnicodeString.h"

/// The explicit-check services. The class holds here the anomaly lists that the services fill at
/// run time; they are empty at load and destroyed at unload.
class KyrVqExplicitCheckServices {
 public:
  /// The internal anomalies met.
  static KyrListValKyrUnicodeString _ListOfInternalAnomalies;
  /// The anomaly numbers that are both specific and internal, and the specific ones.
  static KyrRawCollint _ListOfSpecificAndInternalAnomaly;
  static KyrRawCollint _ListOfSpecificAnomaly;
};
