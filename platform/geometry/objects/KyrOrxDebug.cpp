/*
 * Keeps the debug switches, check counters and pending rule list in process-wide statics, while
 * the display flag lives in each object's own state word. Selected rules pile up until a specific
 * check records their number and empties the list.
 */
#include "KyrOrxDebug.h"

#include <vector>

#include "KyrOrxObject.h"
#include "KyrVq_CHECKUP.h"

namespace {
int sCheckUpwardLinks = 1;
std::vector<int>& SelectedRules() {
  static std::vector<int> rules;
  return rules;
}
int sSpecificChecks = 0;
int sLastRuleCount = 0;
bool sEventsOnImplicit = false;
}  // namespace

int KyrOrxDebug::CheckUpwardLinksTemporaryChange(int on) {
  const int previous = sCheckUpwardLinks;
  // Any nonzero value is stored as 1, so the answer a caller later puts back is 0 or 1.
  sCheckUpwardLinks = on ? 1 : 0;
  return previous;
}

bool KyrOrxDebug::IsCheckingUpwardLinksTemporaryChange() { return sCheckUpwardLinks != 0; }

void KyrOrxDebug::OrxCleanerCheckSelectRuleAdd(int rule) { SelectedRules().push_back(rule); }

void KyrOrxDebug::OrxCleanerSpecificCheck(KyrIOrxObject* object, const char*) {
  ++sSpecificChecks;
  // The size must be read before the clear. Adding rules 4, 4 and 7 gives 3, since duplicates
  // count, and a second check with nothing added gives 0.
  sLastRuleCount = static_cast<int>(SelectedRules().size());
  SelectedRules().clear();
  // While the anomaly manager checks an operator's results, the object completed is checked.
  KyrVq_SetOfAnomalyManager::CheckCompletedObject(object);
}

int KyrOrxDebug::GetSpecificCheckCount() { return sSpecificChecks; }

int KyrOrxDebug::GetLastSpecificCheckRuleCount() { return sLastRuleCount; }

bool KyrOrxDebug::EventsOnImplicit() { return sEventsOnImplicit; }

void KyrOrxDebug::SetEventsOnImplicit(bool on) { sEventsOnImplicit = on; }

void KyrOrxDebug::Show(KyrOrxObject* object) {
  if (object) object->SetStateBits(kShown);
}

void KyrOrxDebug::NoShow(KyrOrxObject* object) {
  if (object) object->ClearStateBits(kShown);
}

bool KyrOrxDebug::IsShown(const KyrOrxObject* object) {
  return object && object->HasStateBits(kShown);
}

bool KyrOrxDebug::KyrOrxDebugUI(const KyrOrxObject* object) { return object != nullptr; }

// Display flags set by Show stay as they are, because they belong to the objects.
void KyrOrxDebug::Reset() {
  sCheckUpwardLinks = 1;
  sEventsOnImplicit = false;
  SelectedRules().clear();
  sSpecificChecks = 0;
  sLastRuleCount = 0;
  ForgetUpDownStats();
}
