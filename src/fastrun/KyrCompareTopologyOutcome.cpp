/*
 * Maps the outcome codes 0 to 5 to fixed names and answers an empty text for any other value.
 */
#include "KyrCompareTopologyOutcome.h"

const char* KyrCompareTopologyOutcomeText(int outcome) {
  static const char* const kTexts[] = {"Outcome_Unset",          "Outcome_Unknown",
                                       "Outcome_Same",           "Outcome_Different",
                                       "Outcome_NotImplemented", "Outcome_Error"};
  return outcome >= 0 && outcome <= 5 ? kTexts[outcome] : "";
}
