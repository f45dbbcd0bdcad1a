/*
 * Translates comparison verdicts to their texts and back. Writing reports a value outside the
 * table and yields an empty text, while reading compares against the same table and falls back to
 * Outcome_Unset.
 */
#include "KyrCompareTopologyOutcome.h"

#include <cstring>

#include "KyrOrxnull.h"

const char* KyrCompareTopologyOutcomeText(int outcome) {
  // Indexed by the enum's value, so the order must follow the enum: Outcome_Same is 2 and picks
  // the third text. A new verdict also needs the bounds of 5 and kOrder extended.
  static const char* const kTexts[] = {"Outcome_Unset",          "Outcome_Unknown",
                                       "Outcome_Same",           "Outcome_Different",
                                       "Outcome_NotImplemented", "Outcome_Error"};
  return outcome >= 0 && outcome <= 5 ? kTexts[outcome] : "";
}

const char* WriteCompareTopologyOutcome(const KyrCompareTopologyOutcome& outcome) {
  const int value = static_cast<int>(outcome);
  if (value < 0 || value > 5) {
    KyrOrxnull(__FILE__, __LINE__);
    return "";
  }
  return KyrCompareTopologyOutcomeText(value);
}

// The texts are tried in the order of the verdicts most often met.
KyrCompareTopologyOutcome ReadCompareTopologyOutcome(const char* text) {
  static const KyrCompareTopologyOutcome kOrder[] = {Outcome_Same,  Outcome_Different,
                                                     Outcome_NotImplemented, Outcome_Error,
                                                     Outcome_Unknown, Outcome_Unset};
  if (text) {
    for (KyrCompareTopologyOutcome outcome : kOrder)
      if (std::strcmp(text, KyrCompareTopologyOutcomeText(outcome)) == 0) return outcome;
  }
  KyrOrxnull(__FILE__, __LINE__);
  return Outcome_Unset;
}
