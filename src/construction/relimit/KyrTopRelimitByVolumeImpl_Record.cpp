// The output operations of the relimitation's record: its output section and the output check
// and validation of its replay, all on the result and the run journal of its extension.

#include "KyrBody.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxnull.h"
#include "KyrTopCheckJournal.h"
#include "KyrTopRelimitByVolumeImpl.h"
#include "KyrTopRelimitByVolumeOrx.h"

namespace {

// Where the run journal of `ext` goes for the checks: a copy inserted into `own` when the
// operator has a journal (answers `own`), else the run journal itself (answers it).
KyrOrxJournalList* JournalForChecks(KyrOrxJournalList* own, KyrTopRelimitByVolumeOrx& ext) {
  KyrOrxJournalList* run = ext.GetRunJournal();
  if (own && run) {
    if (own != run) own->InsertJournal(run->Duplicate());
    return own;
  }
  return run;
}

}  // namespace

void KyrTopRelimitByVolumeImpl::WriteTopOutput(KyrOrxStream& stream) {
  KyrTopRelimitByVolumeOrx* ext = dynamic_cast<KyrTopRelimitByVolumeOrx*>(GetExtensible());
  if (!ext) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  KyrOrxJournalList* kept = GetJournal();
  SetJournal(ext->GetRunJournal());
  try {
    KyrTopOperator::WriteTopOutput(stream);
  } catch (...) {
    SetJournal(kept);
    throw;
  }
  SetJournal(kept);
}

int KyrTopRelimitByVolumeImpl::CheckOutput(KyrOrxOutput& out) {
  KyrTopRelimitByVolumeOrx* ext = dynamic_cast<KyrTopRelimitByVolumeOrx*>(GetExtensible());
  if (!ext) {
    KyrOrxnull(__FILE__, __LINE__);
    return 2;
  }
  KyrBody* result = ext->GetResult();
  if (!ext->GetOneRunOnly()) {
    SetResult(result);
    if (ext->GetJournalMode() == 0) SetJournal(JournalForChecks(GetJournal(), *ext));
  }
  if (!result || ext->GetJournalMode() != 0) return 0;
  return KyrTopOperator::CheckOutput(out);
}

bool KyrTopRelimitByVolumeImpl::ValidateTopOutput(KyrTopCheckJournal* reference,
                                                  KyrOrxOutput& out) {
  if (auto* ext = dynamic_cast<KyrTopRelimitByVolumeOrx*>(GetExtensible())) {
    if (KyrBody* result = ext->GetResult()) SetResult(result);
    SetJournal(JournalForChecks(GetJournal(), *ext));
  }
  return KyrTopOperator::ValidateTopOutput(reference, out);
}
