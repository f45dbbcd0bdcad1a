/*
 * Carries the status of one check step from begin to end and passes it to the report when there is
 * one. The pass and registration rules change the status between Begin and End.
 */
#include "KyrReplayCheckStep.h"

#include <cstring>

#include "KyrEnvironment.h"
#include "KyrExtOrxReplay.h"
#include "KyrReadOnce.h"
#include "KyrReplayCheckReport.h"

KyrReplayCheckStep::KyrReplayCheckStep(const char* name, KyrExtOrxReplay* replay,
                                       KyrReplayCheckReport* report, KyrOrxOutput& out)
    : name_(name), replay_(replay), report_(report), out_(out) {}

bool KyrReplayCheckStep::IsAvailable() const {
  return !replay_ || replay_->Asynchronous_AvailableStep(name_, out_);
}

void KyrReplayCheckStep::Begin() {
  if (report_) report_->Begin(name_, &status, false);
}

void KyrReplayCheckStep::End() {
  if (report_ && status != kNotEvaluated) report_->End(name_, status, true);
}

void KyrReplayCheckStep::PassIfNegative() {
  if (status < 0) status = kPassed;
}

void KyrReplayCheckStep::PassIfNotPositive() {
  if (status <= 0) status = kPassed;
}

// A zero answer turns -1 into 2 but leaves 1 alone, so a failure already counted stays counted. A
// non-zero answer sets 1 even over 2.
int KyrReplayCheckStep::Registered(int answer) {
  if (answer != 0) {
    status = kCounted;
  } else if (status <= 0) {
    status = kTakenInCharge;
  }
  return answer;
}

bool KyrReplayCheckStep::IsCheckUpNull() {
  const char* value = KyrGetEnv("KyrVq_CHECKUP");
  return value && std::strstr(value, "NULL") != nullptr;
}

bool KyrReplayCheckStep::IsNoJournalMapping() {
  static KyrReadOnce<bool> onOnce;
  const bool on = onOnce.Get([&] {
    // Without debugging the variable is not read and false is kept for good.
    return KyrOrxDebugAvailable() &&
           KyrMathDebug::_integerGetEnv("KyrOrxReplay_NoJournalMapping") != 0;
  });
  return on;
}
