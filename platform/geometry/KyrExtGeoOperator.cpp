/*
 * Supplies the neutral behaviour of an operator extension: the run steps do no work and answer
 * true or 1, and the remaining hooks are empty. The object reads its factory and identifier from
 * the operator it was given, which it does not delete, but it owns its error info and an adopted
 * progress bar.
 */
#include "KyrExtGeoOperator.h"

#include "KyrGMErrorInfo.h"
#include "KyrOrxOperator.h"
#include "KyrOrxOutput.h"
#include "KyrOrxProgressBar.h"

KyrExtGeoOperator::KyrExtGeoOperator(KyrOrxOperator* op) : operator_(op) {
  if (operator_) factory_ = operator_->GetFactory();
}

KyrExtGeoOperator::~KyrExtGeoOperator() { delete errorInfo_; }

void KyrExtGeoOperator::AdoptParentProgressBar(KyrOrxProgressBar* bar, double start, double end) {
  // Resetting the owner with the bar it already holds would delete a bar still in use, hence the
  // test; a different bar replaces and frees the former one.
  if (bar != ownedBar_.get()) ownedBar_.reset(bar);
  SetParentProgressBar(bar, start, end);
}

bool KyrExtGeoOperator::BeforeRun(int, int) { return true; }

int KyrExtGeoOperator::RunOperator() { return 1; }

int KyrExtGeoOperator::RunExactOperator() { return 1; }

int KyrExtGeoOperator::RunPolyOperator() { return 1; }

void KyrExtGeoOperator::AfterRun(int, int, int) {}

const char* KyrExtGeoOperator::GetOperatorId() const {
  return operator_ ? operator_->GetOperatorId() : nullptr;
}

void KyrExtGeoOperator::CreateErrorInfo(const KyrError* error, int flag) {
  // The first error wins: later ones are ignored while an error info is held.
  if (!error || errorInfo_) return;
  // The flag is narrowed to one byte, so 257 would arrive as 1.
  errorInfo_ = new KyrGMErrorInfo(error, static_cast<unsigned char>(flag));
}

void KyrExtGeoOperator::Mayday_Decorate(int, KyrechAttribute*) {}

void KyrExtGeoOperator::SetErrorInfo(KyrGMErrorInfo* info) {
  // Ownership of the info passes to this object. Giving back the one already held must change
  // nothing, or it would be deleted and then kept.
  if (info == errorInfo_) return;
  delete errorInfo_;
  errorInfo_ = info;
}

KyrError* KyrExtGeoOperator::GetKyrOrxWarning() { return nullptr; }

void KyrExtGeoOperator::UpdateSettingsFromExtOrxReplay(KyrExtOrxReplay*) {}

void KyrExtGeoOperator::KyrOrxReplay_GetAsynchronous(std::vector<std::string>&) {}

void KyrExtGeoOperator::Dump(KyrOrxOutput& out) {
  // The identifier is null when there is no operator, so a substitute text is printed.
  const char* id = GetOperatorId();
  out << "Extension of " << (id ? id : "(none)") << "\n";
}

bool KyrExtGeoOperator::S_MustInterruptExecution(double, double) { return false; }
