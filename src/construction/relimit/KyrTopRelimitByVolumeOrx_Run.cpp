// The run of the relimitation by a volume: the session, the fast-run chance, the first-run
// preparation once, the result of every run, the journal check, the empty result, the
// smartification and the hand-over of the journal.

#include <cstdlib>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrEnvironment.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSmartifyBody.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdBooleanCleaner.h"
#include "KyrSubdContextForFastRunExt.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTopCheckJournal.h"
#include "KyrTopConvertSubdErrorToIncompleteSplit.h"
#include "KyrTopData.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopOpInError.h"
#include "KyrTopOperator.h"
#include "KyrTopRelimitByVolumeOrx.h"
#include "KyrVqBody.h"
#include "KyrVqTools.h"

namespace {

// "RelimitByVolume_OperationCompatible", read once per process (atoi; 0 when absent).
int OperationCompatibleSwitch() {
  static const int value = [] {
    const char* text = KyrGetEnv("RelimitByVolume_OperationCompatible");
    return text ? std::atoi(text) : 0;
  }();
  return value;
}

}  // namespace

// Success returns 0 and failure leaves by an exception. The global factory and the session are set
// up for the duration of the run, so a new way out of this method has to clean and delete the
// session and put the factory back, as the existing ones do.
int KyrTopRelimitByVolumeOrx::RunOperator() {
  KyrGeoFactory* factory = GetFactory();
  if (!factory) KyrSubdBlockThrowInternalError();
  KyrSoftwareConfiguration* configuration = Configuration();
  const int level =
      configuration ? configuration->GetOrxLevel("Orx_Versionning_Completed_Journal") : 0;
  // Remembers the global factory in place before the run, or null if there was none, because the
  // next statement overwrites it.
  KyrGeoFactory* engineFactory = HasFactory() == KyrSubdBooleanTrue ? ::GetFactory() : nullptr;
  ::SetFactory(factory);
  KyrTopOperator* op = GetTopOperator();

  auto* session = new KyrSubdSession(KyrSubdBooleanTrue, 1);
  // The parameters are reached through a static call, so the session must exist before they are
  // asked for.
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  KyrContextForFastRunExt* fastRun = nullptr;
  try {
    if (OperationCompatibleSwitch() != 0) parameters->_OperationType = KyrSubdOperationCompatible;
    parameters->SetConfiguration(configuration);
    // Bit 8 of the selection forces the compatible operation even when the environment switch is
    // off; either one is enough.
    if (_SelectionType & 8) parameters->_OperationType = KyrSubdOperationCompatible;

    KyrContextForFastRun* context = GetContextForFastRun();
    fastRun = context ? context->GetExtensible() : nullptr;
    if (fastRun) {
      // This exit builds no result here and leaves _NbRuns unchanged, so a later ordinary run
      // still does its first-run preparation.
      if (PrepareOrExecuteFastRun() == KyrFastRunPossible) {
        session->SubdCleaner(nullptr);
        delete session;
        ::SetFactory(engineFactory);
        return 0;
      }
      // The context's test data before the run; a context that may still help becomes the
      // session's, so that the engine calls its hooks during the subdivision.
      if (auto* subdContext = dynamic_cast<KyrSubdContextForFastRunExt*>(fastRun)) {
        subdContext->EventuallySaveForNox(true);
        if (subdContext->GetStatus() != KyrFastRunImpossible)
          parameters->_ContextForFastRun = subdContext;
      }
    }

    // _NbRuns grows only after a run has gone through, so when the first run fails, the next
    // attempt prepares again.
    if (_NbRuns == 0) PrepareFirstRun();
    BuildResultOfRun();
    if (!_Result || !_Journal) KyrSubdBlockThrowInternalError();

    // The check looks at the result as the builders left it, before an empty body is discarded and
    // before the smartification updates the journal.
    if (_CheckJournal && _Result) {
      KyrTopData data(configuration, _Journal);
      // The checking form of the checker (no report): the four-argument form is the replay's
      // reference, which takes the journal as its own and would delete the run's journal.
      KyrTopCheckJournal checker(nullptr, nullptr, data,
                                 static_cast<KyrBody*>(_Result->GetInterface()), nullptr, 0,
                                 nullptr, nullptr, 0, 0, 0, 0);
      if (_JournalMode == 1) checker.SetJournalCheckOption(KyrTopCheckJournal::kRuleFullCheck, 1);
      // This setting is static and outlives the checker, hence the matching unset both after a
      // good check and in the handler.
      KyrTopCheckJournal::SetThrowOnError(2);
      try {
        KyrBody* relimited = GetBodyToRelimit();
        KyrBody* solid = GetSolidBody();
        if (!relimited || !solid) KyrSubdBlockThrowInternalError();
        checker.AddInputBody(relimited, KyrTopCheckJournalType_CopyMode);
        checker.AddInputBody(solid, KyrTopCheckJournalType_NoCopyMode);
        checker.Check();
        KyrTopCheckJournal::UnsetThrowOnError();
      } catch (KyrError& error) {
        KyrTopCheckJournal::UnsetThrowOnError();
        error.SetSource(__FILE__, __LINE__);
        throw;
      }
    }

    // A result without domains is a valid outcome, expressed by a null _Result. The cells expected
    // for the relimited body are then reported as deleted in a single item, so that the journal
    // still accounts for the input.
    if (_Result && _Result->GetNbDomains() == 0) {
      RemoveFromFactory(_Result);
      _Result = nullptr;
      if (_Journal && _BodyToRelimit) {
        KyrListPtrKyrCell cells;
        KyrVqTools::GetExpectedCellsForReporting(GetBodyToRelimit(), cells, 0, 0);
        KyrListPtrKyrIOrxObject deleted;
        for (int i = 1; i <= cells.Size(); ++i) deleted.Append(cells[i]);
        _Journal->ReportDeletion(deleted);
      }
    }

    if (level >= KyrOrxVersionLevel_SmartificationFromInputs && _Result) {
      KyrListPtrKyrBody inputs;
      if (KyrBody* relimited = GetBodyToRelimit()) inputs.Append(relimited);
      KyrListPtrKyrBody others;
      if (KyrBody* solid = GetSolidBody()) others.Append(solid);
      KyrBody* result = static_cast<KyrBody*>(_Result->GetInterface());
      KyrSmartifyBody::SmartifyAfterOperationAndUpdateJournal(
          factory, configuration, result, _Journal, &inputs, &others,
          op && op->IsCellTrackerEnable() ? 1 : 0, nullptr, nullptr);
      // The implementation pointer is fetched again from the body after the call, so that later
      // code does not rely on the one held before the smartification.
      if (result) _Result = KyrOrxTopologyImpl::GetImplementVqBody(result);
    }

    if (auto* subdContext = dynamic_cast<KyrSubdContextForFastRunExt*>(fastRun))
      subdContext->EventuallySaveForNox(false);
    ++_NbRuns;
    session->SubdCleaner(nullptr);
    delete session;
    // Cleared so that neither handler can clean or delete the session a second time.
    session = nullptr;
  } catch (KyrError& error) {
    if (session) {
      session->SubdCleaner(&error);
      delete session;
    }
    KyrListPtrKyrBody inputs;
    if (KyrBody* relimited = GetBodyToRelimit()) inputs.Append(relimited);
    if (KyrBody* solid = GetSolidBody()) inputs.Append(solid);
    // The cleaning of the inputs may fail as well. Such a second error is flushed so that the
    // first one, the real cause, is what the caller receives.
    try {
      KyrSubdBooleanCleaner(inputs, op, nullptr);
    } catch (KyrError& dropped) {
      // A member not yet built that the cleaning meets is never dropped.
      if (KyrTopObjInternalError::IsNotYetBuilt(dropped)) {
        ::SetFactory(engineFactory);
        throw;
      }
      dropped.Flush();
    }
    ::SetFactory(engineFactory);
    KyrError* converted = KyrTopConvertSubdErrorToIncompleteSplit(factory, &error);
    // A different pointer means a newly made error: it is copied into a local, freed, and the copy
    // is thrown by value, so nothing leaks. The same pointer means that no conversion took place,
    // and the original error travels on.
    if (converted != &error) {
      KyrTopOpInError thrown(*static_cast<KyrTopOpInError*>(converted));
      delete converted;
      thrown.SetSource(__FILE__, __LINE__);
      throw thrown;
    }
    error.SetSource(__FILE__, __LINE__);
    // Other exceptions only get the session and the factory put in order; the inputs are not
    // cleaned and nothing is converted.
    throw;
  } catch (...) {
    if (session) {
      session->SubdCleaner(nullptr);
      delete session;
    }
    ::SetFactory(engineFactory);
    throw;
  }
  ::SetFactory(engineFactory);

  if (!_OneRunOnly) {
    // The data and this object now share one journal, which is why BuildResultOfRun detaches it
    // before deleting it.
    if (!IsSelfReportingActivated()) GetTopData().SetJournal(_Journal);
  } else {
    KyrOrxJournalList* callerJournal = GetTopData().GetJournal();
    // The caller's journal gets a duplicate, made before CleanRunData is called. When both
    // pointers are the same journal, the insertion is skipped, as it would add the items to
    // themselves.
    if (_Journal && callerJournal && callerJournal != _Journal)
      callerJournal->InsertJournal(_Journal->Duplicate());
    CleanRunData();
  }
  return 0;
}
