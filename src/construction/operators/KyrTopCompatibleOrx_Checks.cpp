// The debug checks of the compatible fusion: the input bodies before the fusion, and each
// result journal.

#include <exception>
#include <string>

#include "KyrBody.h"
#include "KyrCheckerBody.h"
#include "KyrCreateBodyChecker.h"
#include "KyrEnvironment.h"
#include "KyrError.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrReadOnce.h"
#include "KyrTopCheckJournal.h"
#include "KyrTopCompatibleOrx.h"
#include "KyrTopData.h"
#include "KyrTopObjInternalError.h"
#include "KyrVq_NOrx.h"

bool KyrTopCompatibleOrx::IsCheckJournalOn() {
  static KyrReadOnce<bool> on;
  return on.Get([] { return KyrGetEnv("Use_Boolean_CheckJournal") != nullptr; });
}

// Runs one body checker per input on a private copy of the topological data. An error of the
// library ends the whole loop, because the outer try surrounds it: if body 2 of 4 raises one,
// bodies 3 and 4 are not checked.
void KyrTopCompatibleOrx::CheckInputs() {
  KyrGeoFactory* factory = GetFactory();
  KyrTopData data;
  GetTopData(data);
  // Without a journal in the copied data the checkers cannot write into the operator's own
  // journal.
  data.SetJournal(nullptr);
  try {
    for (int i = 1; _InputBodies && i <= _InputBodies->Size(); ++i) {
      KyrCheckerBody* checker = KyrCreateBodyChecker(factory, &data, (*_InputBodies)[i], nullptr);
      if (!checker) {
        KyrOrxnull("KyrTopCompatibleOrx", __LINE__);
        continue;
      }
      try {
        checker->Run();
        if (checker->GetLogicalResult() != 1) {
          KyrOrxOutput::GetOut() << "CheckInputBoolean Body" << i << "Invalide" << "\n";
          if (KyrVq_NOrx* dump = KyrVq_NOrx::GetDebug("CheckInputBoolean_Body1Invalide", "", 0))
            dump->Save((*_InputBodies)[i], nullptr, "", 1);
        }
      } catch (...) {
        // The checker is released on this path too, and the exception goes on to the outer
        // handler, which turns a KyrError into a trace unless it marks a member not yet built.
        checker->Release();
        throw;
      }
      checker->Release();
    }
  } catch (KyrError& error) {
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    KyrOrxOutput::GetOut() << "CheckInputBoolean Erreur  dans le check" << "\n";
  }
}

void KyrTopCompatibleOrx::CheckOutputJournal(KyrTopCompatibleOrx* /*op*/,
                                             KyrGeoFactory* /*factory*/, KyrOrxJournalList* journal,
                                             KyrBody* result, const KyrListPtrKyrBody* inputs,
                                             int complete) {
  if (!journal || !inputs) return;
  // The stage tells the handler how far the work came: 1 while the checker is made and run, 2 once
  // the check has ended and found the journal bad. It selects the trace text.
  int stage = 0;
  KyrTopCheckJournal* checker = nullptr;
  try {
    // The checker reads the journal without owning it: the journal stays the caller's.
    stage = 1;
    checker = new KyrTopCheckJournal(journal, result);
    for (int i = 1; i <= inputs->Size(); ++i) {
      if ((*inputs)[i]) checker->AddInputBody((*inputs)[i], KyrTopCheckJournalType_CopyMode);
    }
    // Only the low byte counts: 0x101 asks for the full check, 0x100 does not.
    if (complete & 0xff) checker->SetJournalCheckOption(KyrTopCheckJournal::kRuleFullCheck, 1);
    checker->Check();
    if (checker->JournalIsNotGood() == 1) {
      stage = 2;
      KyrOrxnull("KyrTopCompatibleOrx", __LINE__);
    }
  } catch (KyrError& error) {
    if (IsCheckJournalOn()) {
      KyrOrxOutput& out = KyrOrxOutput::GetOut();
      if (stage == 0) {
        out << "CheckOutputBoolean Erreur  dans les preliminaires de check"
            << "\n";
      } else {
        out << "CheckOutput Boolean Erreur de journal"
            << "\n";
        journal->Dump(out);
        out << (stage == 1 ? "le check de journal a echoue" : "Le journal n'est pas valide")
            << "\n";
      }
    }
    // The checker is still null when its construction threw. The switch above governs the trace
    // alone; the error is passed on in either case, and since it was caught by reference the new
    // source travels with it.
    if (checker) checker->Release();
    error.SetSource(__FILE__, __LINE__);
    throw;
  }
  if (checker) checker->Release();
}
