/*
 * Defines the role keys and the process-wide state behind the static accessors.
 */
#include "KyrechSetup.h"

// Look-ups compare the name alone, so the dimension given here is no limit: a record stores the
// real count, such as 3 for three inputs.
const KyrechMeta KyrechSetup::InputCopy("InputCopy", KyrechMeta::kFormatObject, 0);
const KyrechMeta KyrechSetup::InputNoCopy("InputNoCopy", KyrechMeta::kFormatObject, 0);
const KyrechMeta KyrechSetup::InputNeutral("InputNeutral", KyrechMeta::kFormatObject, 0);
const KyrechMeta KyrechSetup::Output("Output", KyrechMeta::kFormatObject, 1);
const KyrechMeta KyrechSetup::ResultName("ResultName", KyrechMeta::kFormatAttribute, 1);

bool KyrechSetup::_MinimalWithoutOutputs = false;

namespace {
// A plain pointer without a reference: whoever sets it keeps the set alive until it is cleared or
// replaced.
KyrechPlayBackSet* playBackForRecording = nullptr;
bool synchronous = false;
int namesCounter = 0;

std::string& ApplicativeStackName() {
  // Built on first use, so static initialisers in other sources can call the accessors in any
  // order.
  static std::string name;
  return name;
}
}  // namespace

KyrechPlayBackSet* KyrechSetup::GetPlackBackForRecording() { return playBackForRecording; }

void KyrechSetup::SetPlackBackForRecording(KyrechPlayBackSet* set) { playBackForRecording = set; }

bool KyrechSetup::IsSynchronous() { return synchronous; }

void KyrechSetup::SetSynchronous(bool on) { synchronous = on; }

// After ResetNamesCounter(5) the next answer is 6.
int KyrechSetup::IncrementNamesCounter() { return ++namesCounter; }

void KyrechSetup::ResetNamesCounter(int value) { namesCounter = value; }

const std::string& KyrechSetup::GetApplicativeStackName() { return ApplicativeStackName(); }

void KyrechSetup::SetApplicativeStackName(const std::string& name) {
  ApplicativeStackName() = name;
}
