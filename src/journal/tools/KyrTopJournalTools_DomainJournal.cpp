// The journal of domains of an operation, computed by the domain journal operator.

#include <memory>

#include "KyrBody.h"
#include "KyrEnvironment.h"
#include "KyrIOrxObject.h"
#include "KyrListTypes.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrReadOnce.h"
#include "KyrTopData.h"
#include "KyrTopDomainJournalOperator.h"
#include "KyrTopJournalFlushedRun.h"
#include "KyrTopJournalTools.h"
#include "KyrTopJournalToolsCells.h"

namespace {
using KyrTopJournalToolsCells::InFactory;
constexpr int kFailure = static_cast<int>(0x80004005);

// A switch is on once KyrGetEnv returns a non-null value, so a variable set to any text, even "0",
// turns it on.
bool Switch(int which) {
  static KyrReadOnce<bool> check;
  static KyrReadOnce<bool> filter;
  if (which == 0)
    return check.Get(
        [] { return KyrGetEnv("KyrTopComputeDomainJournal_CheckValidityBodies") != nullptr; });
  return filter.Get(
      [] { return KyrGetEnv("KyrTopComputeDomainJournal_FilterInvalidBodies") != nullptr; });
}

}  // namespace

// Returns 0 with the new journal in `domains`, or kFailure with `domains` left as it came.
int KyrTopJournalTools::ComputeJournalOfDomains(KyrListPtrKyrBody& inputs, KyrBody* output,
                                                KyrOrxJournalList* cells,
                                                KyrOrxJournalList*& domains) {
  // `domains` must come in null: a journal already there is refused rather than overwritten.
  if (!output || !cells || domains || !cells->GetConfiguration()) return kFailure;
  if (Switch(0)) {
    KyrOrxOutput& out = KyrOrxOutput::GetOut();
    if (!InFactory(output)) {
      out << " **** KyrTopJournalTools::ComputeJournalOfDomains : Output Body removed **** "
          << "\n";
      return kFailure;
    }
    KyrListPtrKyrBody removed;
    bool failed = false;
    // The loop only marks bodies, since taking them out here would change the list being walked. A
    // failure is also just noted, so that every removed input is written to the output before the
    // return.
    for (KyrBody* body : inputs) {
      if (!body || InFactory(body)) continue;
      out << " **** KyrTopJournalTools::ComputeJournalOfDomains : Input Body removed **** "
          << "\n";
      if (Switch(1)) {
        removed.Append(body);
      } else {
        failed = true;
      }
    }
    if (failed) return kFailure;
    // `inputs` is the caller's own list, so the caller sees it shortened after the call.
    for (KyrBody* body : removed) inputs.RemoveValue(body);
  }
  KyrTopData data(cells->GetConfiguration());
  std::unique_ptr<KyrTopDomainJournalOperator> op(
      KyrCreateTopDomainJournalOperator(output->GetFactory(), data));
  if (!op) return kFailure;
  op->SetInputBodies(inputs);
  op->SetOutputBody(output);
  op->SetJournal(cells);
  int run = 0;
  // Two results are tested: that of the flushed run and the code of Run itself, where only a
  // positive value counts as failure.
  if (!KyrTopJournalFlushedRun([&] { run = op->Run(); }) || run > 0) return kFailure;
  KyrOrxJournalList* made = nullptr;
  op->GetResult(made);
  domains = made;
  return 0;
}
