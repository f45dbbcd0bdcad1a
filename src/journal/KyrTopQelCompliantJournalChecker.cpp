// The journal checker of the public journal contract.

#include "KyrTopQelCompliantJournalChecker.h"

#include <memory>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrNotYetBuilt.h"
#include "KyrObjectModel.h"
#include "KyrOrxErrorHook.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTopCheckTopologicalJournal.h"
#include "KyrTopJournalToolsCells.h"
#include "KyrTopJournalUtilities.h"

// Keeps the pointers as given and copies nothing they point to, so the journal, the result, the
// name and the streams must still exist when QelCheck runs. A null journal is accepted here and
// answered with 1 by QelCheck.
KyrTopQelCompliantJournalChecker::KyrTopQelCompliantJournalChecker(
    KyrOrxJournalList* journal, KyrBody* result, const KyrUnicodeString* featureName,
    std::ostream* verdict, std::ostream* detail, unsigned char detailed, unsigned char html)
    : journal_(journal),
      detailed_(detailed),
      featureName_(featureName),
      detail_(detail),
      verdict_(verdict),
      result_(result),
      html_(html) {}

// Deletes nothing, since the checker owns none of these objects.
KyrTopQelCompliantJournalChecker::~KyrTopQelCompliantJournalChecker() {
  journal_ = nullptr;
  result_ = nullptr;
  detail_ = nullptr;
  verdict_ = nullptr;
}

const KyrOrxVirtualMetaClass* KyrTopQelCompliantJournalChecker::StaticMetaClass() {
  // The static is initialised once, on the first call, so later calls give the same pointer and
  // meta-classes can be compared by address.
  static const KyrOrxVirtualMetaClass* meta =
      new KyrOrxVirtualMetaClass("KyrTopQelCompliantJournalChecker", nullptr);  // kept to the end
  return meta;
}

int KyrTopQelCompliantJournalChecker::QelAddInputBody(KyrBody* body, int kind) {
  return KyrTopJournalToolsCells::AddInputBodyByMode(body, kind, copyBodies_, noCopyBodies_);
}

int KyrTopQelCompliantJournalChecker::QelCheckBeforeFactorisation(KyrOrxJournalList&) {
  KYR_NOT_YET_BUILT("KyrTopQelCompliantJournalChecker::QelCheckBeforeFactorisation");
}

int KyrTopQelCompliantJournalChecker::QelCheck() {
  if (!journal_ || !journal_->GetConfiguration()) return 1;
  const int level = journal_->GetConfiguration()->GetOrxLevel(
      "Orx_Versionning_KyrTopQelCompliantJournalChecker_Factorisation");
  // Below the null-result level a null result cannot be judged; from that level on the check goes
  // ahead without one.
  if (level < KyrOrxVersionLevel_KyrTopQelCompliantJournalChecker_NullResult && !result_) return 1;
  std::unique_ptr<KyrOrxJournalList> copy(journal_->Duplicate());
  if (!copy) return 1;
  copy->Tass();
  int code = 1;
  const bool factorised =
      level >= KyrOrxVersionLevel_KyrTopQelCompliantJournalChecker_Factorisation;
  if (factorised) {
    bool anyItem = false;
    // The kind is computed from the journal only when it holds at least one report item; otherwise
    // kind 1 is used and the empty journal still goes through the judge.
    for (KyrOrxJournal* child = copy->Next(); child; child = copy->Next(child))
      if (child->CastToReportItem()) anyItem = true;
    // No body of this library is live: an empty journal is one of cells.
    const int kind = anyItem ? KyrTopJournalUtilities::ComputeTypeOfJournal(copy.get()) : 1;
    // Kind 0 leaves at once with 1, after dumping the flattened duplicate, and so does not pass
    // through the SetRC call at the end.
    if (kind == 0) {
      KyrOrxOutput& out = KyrOrxOutput::GetOut();
      out << "KyrTopQelCompliantJournalChecker::QelCheck() : Undefined Journal Kind :"
          << " references type of entities of that should not be present in a single journal : "
             "Cell / CellManifold / Domains"
          << "\n";
      out << "~~~~~~~~~~~~~~~~~~~~~~~~"
          << "\n";
      copy->Dump(out);
      out << "~~~~~~~~~~~~~~~~~~~~~~~~"
          << "\n";
      return 1;
    }
    if (kind == 1 || kind == 2) {
      // A null stream gives a null output, which the judge receives as it is. Both outputs are
      // declared before the judge and are therefore destroyed after it.
      std::unique_ptr<KyrOrxOutput> verdict(verdict_ ? new KyrOrxOutput(*verdict_) : nullptr);
      std::unique_ptr<KyrOrxOutput> detail(detail_ ? new KyrOrxOutput(*detail_) : nullptr);
      KyrTopCheckTopologicalJournal judge(copy.get(), result_, featureName_, verdict.get(),
                                          detail.get(), detailed_, html_);
      // The two lists filled by QelAddInputBody are replayed with the kind each stands for, 33 for
      // copy and 32 for no copy, before the judge runs.
      for (KyrBody* body : copyBodies_)
        if (body) judge.AddInputBody(body, 33);
      for (KyrBody* body : noCopyBodies_)
        if (body) judge.AddInputBody(body, 32);
      judge.SetJournalKind(kind);
      code = judge.Check();
    } else if (kind == 3) {
      KYR_NOT_YET_BUILT("CheckJournalOfCellManifolds");
    } else {
      code = 0;
    }
  } else {
    code = QelCheckBeforeFactorisation(*copy);
  }
  if (code == 0) return 0;
  // The general error hook is called only for a failure of the judgement used below the
  // factorisation level; the return code is recorded on both routes.
  if (!factorised) kyrorxerror();
  KyrTopJournalUtilities::KyrTopQelCompliantJournalChecker_SetRC(code, 1);
  return code;
}

unsigned char IsABordingCell(KyrCell* cell, KyrBody* body) {
  return cell && KyrTopJournalUtilities::IsABordingTopology(cell, body) ? 1 : 0;
}
