#pragma once

#include "KyrExplicitCheckTypes.h"
#include "KyrListTypes.h"
#include "KyrListValOf.h"
#include "KyrRawColl.h"
#include "KyrUnicodeString.h"

/// The explicit-check services: the name tables of the anomalies, their parameter labels and
/// their value types, the lists of specific anomalies, and the checks that the explicit phase of
/// the linked-objects check calls (KyrVqExplicitCheckServices_Checks.cpp).
class KyrVqExplicitCheckServices {
 public:
  // Names.cpp
  /// Fills, on its first call only, the list of the anomalies that are both specific and reported
  /// by the check-up, the list of the specific anomalies and the names of the check-up's internal
  /// events; later calls do nothing.
  static void InitStaticParameters();
  /// Appends the 67 specific anomaly numbers, in their order, to `list` (building the lists
  /// first when needed).
  static void GetListOfSpecificAnomalies(KyrRawCollint& list);
  /// Whether `number` is one of the specific anomalies that the check-up also reports (7, 67 to
  /// 79, 81 to 88, 90 to 117); false while the lists are not built.
  static bool IsSpecificAndInternalAnomaly(const KyrOrxExplicitCheckAnomaly& number);
  /// The name text of the anomaly `number` (taken as unsigned): "InternalAnomalies",
  /// "AllSpecificAnomalies", the class's name text, or "UnknownAnomaly". Never null.
  static const char* KyrOrxExplicitCheckAnomaly_FromLabelToString(KyrOrxExplicitCheckAnomaly number);
  /// The anomaly number whose name text is `text`; 0 for a name of the check-up's internal
  /// events; 9999 for any other text.
  static KyrOrxExplicitCheckAnomaly KyrOrxExplicitCheckAnomaly_FromStringToLabel(
      const KyrUnicodeString& text);
  /// The name under which an anomaly that the check-up also reports is given to the caller when
  /// it is selected: its name text.
  static const char* KyrExplicitLabelParameter_InternalAndSpecificAnomaly_FromLabelToString(
      KyrOrxExplicitCheckAnomaly number);
  /// The name text of the parameter label `label` (1 to 75), "Unknown_Label" for 27, 32, 58,
  /// 59 and any other value. Never null.
  static const char* KyrExplicitLabelParameter_FromLabelToString(KyrExplicitLabelParameter label);
  /// The name of the value type `type` (0 "Unknown" to 104), null outside the table.
  static const char* GetTypeOfValueInStr(KyrVqExplicitCheckValueType type);
  /// Whether the environment switch "KyrExplicitCheck_DiscontinuityGxOldBehavior" is set (read
  /// once): the edge and face discontinuity checks then take their parameters.
  static bool Is_KyrExplicitCheck_DiscontinuityGxOldBehavior();

  /// The names of the check-up's internal events.
  static KyrListValKyrUnicodeString _ListOfInternalAnomalies;
  /// The anomaly numbers that are both specific and internal, and the specific ones.
  static KyrRawCollint _ListOfSpecificAndInternalAnomaly;
  static KyrRawCollint _ListOfSpecificAnomaly;
};
