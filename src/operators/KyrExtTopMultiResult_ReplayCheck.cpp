// The multi-result extension's output check of a replay: each result must exist, then the
// journal step of the extension.

#include "KyrBody.h"
#include "KyrError.h"
#include "KyrExtOrxReplay.h"
#include "KyrExtTopMultiResult.h"
#include "KyrOrxOutput.h"
#include "KyrReplayCheckReport.h"
#include "KyrReplayCheckStep.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopOperator.h"

// Walks the results with BeginningResult and NextResult, counts each missing one through the
// factory step, then adds the failures of the journal step. Any total above zero becomes 2, so the
// answer does not tell how many checks failed.
int KyrExtTopMultiResult::CheckOutput(KyrOrxOutput& out) {
  if (!multiMode_) return KyrExtTopOperator::CheckOutput(out);
  using Step = KyrReplayCheckStep;
  KyrReplayCheckReport* report = KyrReplayCheckReport::Find();
  KyrTopOperator* op = GetTopOperator();
  KyrExtOrxReplay* replay = op ? KyrExtOrxReplay::GetReplayOfOperator(op) : nullptr;
  KyrOrxOutput& status = KyrOrxOutput::GetOut();
  int failures = 0;

  Step factory(Step::kCheckOutput_Factory, replay, report, out);
  if (factory.IsAvailable()) {
    factory.Begin();
    const int kept = current_;
    BeginningResult();
    while (NextResult()) {
      KyrBody* result = nullptr;
      try {
        // Without a journal list only the body is fetched and marked. An error counts as a missing
        // result, except the not-yet-built one, which goes on to the caller.
        result = GetResult(nullptr);
      } catch (KyrError& error) {
        if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
        error.Flush();
        result = nullptr;
      }
      if (result) {
        status << "   BodyResult existence : Yes"
               << "\n";
        factory.PassIfNegative();
      } else {
        out << "<** No Result"
            << "\n";
        status << "   BodyResult existence : No"
               << "\n";
        failures += factory.Registered(KyrOrxReplay_CheckOutput_Factory(out));
      }
    }
    current_ = kept;
    factory.End();
  }

  bool available = true;
  // Runs even when the factory step is unavailable or has found a missing result.
  failures += CheckOutputJournal(out, false, available);
  return failures != 0 ? 2 : 0;
}
