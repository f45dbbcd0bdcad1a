/*
 * Runs topological operators and gathers failures into one last error and one last warning. A run
 * reports trouble by status or by exception, as the caller asks; recording it is a separate call
 * of SetLastError or SetLastWarning. A recorded message becomes a diagnosis, located by a body
 * built from the given cells. The last error and warning are made on first need and collect
 * diagnoses until removed; the object owns them, along with its references to the permanent
 * warnings and the debug graph. Both member run methods pass on the live body permission and then
 * share one static runner.
 */
#include "KyrGMBaseInfra.h"

#include <string>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDRepExtTopOperator.h"
#include "KyrError.h"
#include "KyrErrorTypeInformation.h"
#include "KyrGeoFactory.h"
#include "KyrOrxDiagnosis.h"
#include "KyrOrxObject.h"
#include "KyrOrxOperator.h"
#include "KyrOrxTransaction.h"
#include "KyrPersistentUtilities.h"
#include "KyrRawColl.h"
#include "KyrTFOTrace.h"
#include "KyrtfoDebugGraph.h"
#include "KyrTopOpInError.h"
#include "KyrTopOperator.h"
#include "KyrVqOrxOperatorRunTransaction.h"
#include "KyrVq_NOrx.h"
#include "KyrWeekVersioning.h"
#include "KyrtfoContext.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "KyrtfoErrorUtilities.h"

namespace {
constexpr long kFail = static_cast<long>(0x80004005);
constexpr const char* kCatalog = "KyrTopologicalOperators";
constexpr int kReportsWarnings = 701;
constexpr int kTransactionDecides = 702;
constexpr int kWarningTransactionKind = 0x4000;

// A null or an empty catalogue name selects the default catalogue.
const char* CatalogOr(const char* catalog) {
  return catalog != nullptr && *catalog != '\0' ? catalog : kCatalog;
}

// The run traces of live operations: one line on the face-editing trace output when tracing is
// enabled (never, in this library, until the face-editing trace settings exist).
void TraceRun(const std::string& text) { TFOTraceLevelN(1, 0, text.c_str()); }

std::string OperatorName(KyrOrxOperator* op) { return op != nullptr ? "operator" : "(null)"; }

// A new diagnosis with the same identifier, catalogue, numbers, texts, information on error
// type and locations as `source`, with one reference for the caller.
KyrOrxDiagnosis* CopyDiagnosis(const KyrOrxDiagnosis& source) {
  auto* copy = new KyrOrxDiagnosis(source.GetMessageId().c_str(), source.GetCatalog().c_str());
  copy->SetErrorId(source.GetErrorId());
  copy->SetLevel(source.GetLevel());
  copy->SetInformationOnErrorType(source.GetInformationOnErrorType());
  for (int rank = 1; rank <= source.GetParameterCount(); ++rank)
    copy->SetParameter(rank, source.GetParameter(rank));
  // The setter takes locations and input bodies only, so the contexts are read with them but added
  // one at a time afterwards.
  KyrListPtrKyrBody locations;
  KyrListPtrKyrBody inputs;
  KyrListPtrKyrBody contexts;
  source.GetLocationWithInputBodies(locations, inputs, contexts);
  copy->SetLocationWithInputBodies(locations, inputs);
  for (int i = 1; i <= contexts.Size(); ++i) copy->AddContext(contexts[i]);
  return copy;
}

// The error of a topological operator raised when the operator was interrupted.
bool IsInterruption(const KyrError& error) {
  // Only this exact message identifier counts as an interruption; other errors leave the
  // interruption state of the context alone.
  return error.GetMessageId() == "MathInteruptedOperator_ERR_110";
}
}  // namespace

// The factory is kept by address and not deleted in the destructor, so it must outlive this
// object. A null or empty main error identifier selects the default one.
KyrGMBaseInfra::KyrGMBaseInfra(KyrGeoFactory& factory, KyrSoftwareConfiguration* configuration,
                               const char* mainErrorMsgId)
    : factory_(&factory),
      configuration_(configuration),
      mainErrorMsgId_(mainErrorMsgId != nullptr && *mainErrorMsgId != '\0'
                          ? mainErrorMsgId
                          : "TopOpInDirectEditLiveOpe_ERR_8420"),
      mainWarningMsgId_("TopOpInWarningDirectEditOpe_WNG_8436") {}

// Deletes the last error, the last warning and the debug graph, and gives back the one reference
// held on each permanent warning. The configuration and the behavior are not owned, so their
// pointers are just cleared.
KyrGMBaseInfra::~KyrGMBaseInfra() {
  configuration_ = nullptr;
  liveBodyAllowed_ = false;
  RemoveLastError();
  ReleaseLastWarning();
  for (int i = 1; i <= permanentWarnings_.Size(); ++i) permanentWarnings_[i]->Release();
  permanentWarnings_.RemoveAll();
  drepBehavior_ = nullptr;
  delete debugGraph_;
  debugGraph_ = nullptr;
}

KyrGeoFactory* KyrGMBaseInfra::GetFactory(double) const { return factory_; }

void KyrGMBaseInfra::SetDRepBehavior(KyrPGMDRepBehavior* behavior) {
  // The first non-null behavior stays for the life of the object; later calls change nothing.
  if (drepBehavior_ == nullptr) drepBehavior_ = behavior;
}

void KyrGMBaseInfra::SetMainErrorMsgId(const char* text) {
  if (text != nullptr && *text != '\0') mainErrorMsgId_ = text;
}

void KyrGMBaseInfra::SetMainWarningMsgId(const char* text) {
  if (text != nullptr && *text != '\0') mainWarningMsgId_ = text;
}

void KyrGMBaseInfra::MakeLastErrorIfNone() {
  // The identifier is read when the error is made, so a later SetMainErrorMsgId does not rename an
  // error that already exists.
  if (lastError_ == nullptr) lastError_ = new KyrTopOpInError(mainErrorMsgId_.c_str(), kCatalog);
}

void KyrGMBaseInfra::MakeLastWarningIfNone() {
  if (lastWarning_ == nullptr)
    lastWarning_ = new KyrTopOpInError(mainWarningMsgId_.c_str(), kCatalog);
}

KyrOrxDiagnosis* KyrGMBaseInfra::MakeDiagnosis(const char* messageKey, const char* catalog,
                                               const KyrListPtrKyrCell* cells) const {
  auto* diagnosis = new KyrOrxDiagnosis(messageKey, CatalogOr(catalog));
  // A location is built only when cells are given, and in that case a null configuration makes
  // SetLocationToError throw.
  if (cells != nullptr)
    SetLocationToError(configuration_, GetFactory(factory_->GetScale()), diagnosis, cells, nullptr,
                       nullptr);
  return diagnosis;
}

long KyrGMBaseInfra::SetLastError(const char* messageKey, const KyrListPtrKyrCell* cells,
                                  const char* catalog, LastErrorLevel level) {
  // The value 1 means that nothing was recorded. Otherwise the new diagnosis joins the earlier
  // ones, whereas the level is overwritten and so describes the latest call.
  if (messageKey == nullptr || *messageKey == '\0') return 1;
  TraceRun(std::string("-- ## SetLastError --> ") + messageKey);
  MakeLastErrorIfNone();
  lastError_->AddDiagnosis(MakeDiagnosis(messageKey, catalog, cells));
  lastErrorLevel_ = level;
  return lastError_ != nullptr ? 0 : kFail;
}

long KyrGMBaseInfra::SetLastError(const KyrError* error, const KyrListPtrKyrCell* cells,
                                  LastErrorLevel level) {
  if (error == nullptr) return kFail;
  // An error of this type is merged with its diagnoses. Any other is reduced to its message
  // identifier and catalogue, so its further details are not taken over; if either is empty,
  // nothing is recorded and the call fails.
  if (const auto* topError = dynamic_cast<const KyrTopOpInError*>(error)) {
    ForceLastError(topError, cells, level);
    return 0;
  }
  if (!error->GetMessageId().empty() && !error->GetCatalog().empty())
    return SetLastError(error->GetMessageId().c_str(), cells, error->GetCatalog().c_str(), level);
  return kFail;
}

void KyrGMBaseInfra::ForceLastError(const KyrTopOpInError* error, const KyrListPtrKyrCell* cells,
                                    LastErrorLevel level) {
  if (error == nullptr) {
    // The caller has taken the error over: forget it without freeing it.
    lastError_ = nullptr;
    return;
  }
  MakeLastErrorIfNone();
  const KyrListPtrKyrOrxDiagnosis& diagnoses = error->GetDiagnosisList(0);
  // The cells serve only here, where the error brings no diagnosis and one is made from its
  // message. Diagnoses that already exist are passed on without a new location.
  if (diagnoses.Size() == 0) {
    SetLastError(error->GetMessageId().c_str(), cells, error->GetCatalog().c_str(), level);
  } else {
    const bool filtered = GetWeekVersioning("FilteredSetDiagnosis", 39, true);
    // A copy taken before the loop, so the filter compares with what was held at the start. With A
    // held and A, B given, A is skipped and only B is added, which keeps a repeated transfer from
    // doubling entries. With the filter off, both are added.
    const KyrListPtrKyrOrxDiagnosis held = lastError_->GetDiagnosisList(1);
    for (int i = 1; i <= diagnoses.Size(); ++i) {
      KyrOrxDiagnosis* diagnosis = diagnoses[i];
      if (diagnosis == nullptr || (filtered && held.Locate(diagnosis) != 0)) continue;
      // The given error keeps its own reference; the last error takes one of its own.
      diagnosis->AddRef();
      lastError_->AddDiagnosis(diagnosis);
    }
  }
  lastErrorLevel_ = level;
}

void KyrGMBaseInfra::RemoveLastError() {
  // Deleting null has no effect, so the call is valid when there is no error. The recorded level
  // stays as it was.
  delete lastError_;
  lastError_ = nullptr;
}

KyrTopOpInError* KyrGMBaseInfra::GetCopyOfLastError() const {
  // The caller owns the copy and must delete it.
  return lastError_ != nullptr ? new KyrTopOpInError(*lastError_) : nullptr;
}

bool KyrGMBaseInfra::LastErrorContains(const char* text) const {
  if (lastError_ == nullptr) return false;
  return KyrtfoErrorUtilities::IsTopErrorContains(*lastError_, text) != 0;
}

bool KyrGMBaseInfra::ReportsWarnings(KyrOrxOperator* op) {
  // An operator with kTransactionDecides leaves the choice to the transaction: kReportsWarnings
  // there gives true, and no fitting transaction gives false. An operator that has
  // kReportsWarnings itself gives true without a look at the transactions. op must not be null
  // here; the callers test it first.
  int mode = op->GetWarningMode();
  if (mode == kTransactionDecides) {
    if ((KyrOrxTransaction::GetKindsInUse() & kWarningTransactionKind) == 0) return false;
    // The warning mode lives on the topology layer's operator-run transaction; a bare
    // platform transaction of that kind carries none.
    auto* transaction = dynamic_cast<KyrVqOrxOperatorRunTransaction*>(
        KyrOrxTransaction::TrueSearch(kWarningTransactionKind));
    if (transaction == nullptr) return false;
    mode = transaction->GetWarningMode();
  }
  return mode == kReportsWarnings;
}

long KyrGMBaseInfra::SetLastWarning(KyrOrxOperator* op, const char* messageKey,
                                    const KyrListPtrKyrCell* cells, const char* catalog) {
  // The value 1 says that nothing was recorded because the operator does not report warnings,
  // which callers can tell apart from a failure.
  if (op == nullptr || !ReportsWarnings(op)) return 1;
  if (messageKey == nullptr || *messageKey == '\0') return 1;
  MakeLastWarningIfNone();
  lastWarning_->AddDiagnosis(MakeDiagnosis(messageKey, catalog, cells));
  return lastWarning_ != nullptr ? 0 : kFail;
}

long KyrGMBaseInfra::SetLastWarning(KyrOrxOperator* op, const KyrError* error,
                                    const KyrListPtrKyrCell* cells, bool flag) {
  if (op == nullptr || !ReportsWarnings(op) || error == nullptr) return 1;
  long status = kFail;
  // The count taken beforehand shows whether this call adds anything. Going from 2 to 3, the third
  // diagnosis receives the error type; staying at 2, the second belongs to an earlier warning and
  // must keep its own. If one error brings several diagnoses, just the last is marked.
  const int before = lastWarning_ != nullptr ? lastWarning_->GetDiagnosisCount() : 0;
  if (error->IsAKindOf("KyrInputError")) {
    ForceLastWarning(op, error, cells, flag);
    status = 0;
  } else if (!error->GetMessageId().empty() && !error->GetCatalog().empty()) {
    status = SetLastWarning(op, error->GetMessageId().c_str(), cells, error->GetCatalog().c_str());
  }
  // The last diagnosis stands for this error and tells what kind of failure it was. A call that
  // recorded nothing leaves the diagnoses of earlier warnings as they were.
  if (lastWarning_ != nullptr && lastWarning_->GetDiagnosisCount() > before) {
    const KyrListPtrKyrOrxDiagnosis& diagnoses = lastWarning_->GetDiagnosisList(1);
    if (KyrOrxDiagnosis* last = diagnoses[diagnoses.Size()])
      last->SetInformationOnErrorType(KyrErrorTypeInformation::Of(*error));
  }
  return status;
}

void KyrGMBaseInfra::ForceLastWarning(KyrOrxOperator* op, const KyrError* error,
                                      const KyrListPtrKyrCell* cells, bool flag) {
  if (op == nullptr || error == nullptr) return;
  MakeLastWarningIfNone();
  // With copies, the error type that SetLastWarning later writes on the last diagnosis does not
  // reach the given error. Without them, the warning and the error share the same diagnosis
  // objects.
  const bool copies = GetWeekVersioning("IR_796056_CoreDumpWarning", 39, true);
  const auto* topError = dynamic_cast<const KyrTopOpInError*>(error);
  KyrListPtrKyrOrxDiagnosis diagnoses;
  if (topError != nullptr) diagnoses = topError->GetDiagnosisList(copies ? 1 : 0);
  // An error that is not a KyrTopOpInError also arrives here, as the list then stays empty. The
  // warning is made from its message, and the operator's warning mode decides whether it is
  // recorded.
  if (diagnoses.Size() == 0) {
    SetLastWarning(op, error->GetMessageId().c_str(), cells, error->GetCatalog().c_str());
    return;
  }
  for (int i = 1; i <= diagnoses.Size(); ++i) {
    KyrOrxDiagnosis* diagnosis = diagnoses[i];
    if (diagnosis == nullptr) continue;
    // The flag plays no part in this branch: the copy brings its own reference and the caller
    // keeps those it has.
    if (copies) {
      lastWarning_->AddDiagnosis(CopyDiagnosis(*diagnosis));
    } else {
      // Without the flag the warning takes its own reference; with it the caller hands its
      // reference over.
      if (!flag) diagnosis->AddRef();
      lastWarning_->AddDiagnosis(diagnosis);
    }
  }
}

void KyrGMBaseInfra::ReleaseLastWarning() {
  delete lastWarning_;
  lastWarning_ = nullptr;
}

void KyrGMBaseInfra::GetWarningList(KyrListPtrKyrOrxDiagnosis& diagnoses) const {
  diagnoses.RemoveAll();
  // No reference is added for the caller, so one who keeps a diagnosis longer than the last
  // warning must take a reference, as AppendPermanentWarningList does.
  if (lastWarning_ != nullptr) diagnoses.Append(lastWarning_->GetDiagnosisList(1));
}

void KyrGMBaseInfra::AppendPermanentWarningList(const KyrListPtrKyrOrxDiagnosis& diagnoses) {
  for (int i = 1; i <= diagnoses.Size(); ++i) {
    KyrOrxDiagnosis* diagnosis = diagnoses[i];
    // Entries are compared with the list as it grows, so the input A, A, null adds A once. Each
    // entry kept takes one reference, which the destructor releases.
    if (diagnosis == nullptr || permanentWarnings_.Locate(diagnosis) != 0) continue;
    diagnosis->AddRef();
    permanentWarnings_.Append(diagnosis);
  }
}

// A null configuration throws, while a null diagnosis returns 1. If neither cell list yields a
// body, the failure status comes back and the diagnosis is left without a new location; one body
// is enough for 0.
long KyrGMBaseInfra::SetLocationToError(KyrSoftwareConfiguration* configuration,
                                        KyrGeoFactory* factory, KyrOrxDiagnosis* diagnosis,
                                        const KyrListPtrKyrCell* cells,
                                        const KyrRawCollint* orientations,
                                        const KyrListPtrKyrCell* secondCells) {
  if (configuration == nullptr) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  if (diagnosis == nullptr) return 1;
  KyrPersistentUtilities utilities(factory, configuration);
  KyrListPtrKyrBody locations;
  if (cells != nullptr) {
    // The cells of the first list are coloured, and only once their body exists; those of the
    // second list are not coloured here.
    if (KyrBody* first = utilities.CreateBodyFromCellPack(*cells, orientations)) {
      locations.Append(first);
      for (int i = 1; i <= cells->Size(); ++i)
        if (KyrCell* cell = (*cells)[i])
          if (KyrOrxObject* impl = cell->GetImpl()) impl->PutColor(15, 0, 0);
    }
  }
  if (secondCells != nullptr) {
    if (KyrBody* second = utilities.CreateBodyFromCellPack(*secondCells)) locations.Append(second);
  }
  if (locations.Size() == 0) return kFail;
  diagnosis->SetLocationWithInputBodies(locations, KyrListPtrKyrBody());
  return 0;
}

long KyrGMBaseInfra::RunTopOperatorWithoutCreatePersistentBodyStatic(KyrTopOperator* op,
                                                                     KyrBody*& result,
                                                                     KyrtfoContext* context,
                                                                     bool passErrorsOn,
                                                                     bool resultRequired) {
  result = nullptr;
  TraceRun("-- Before run of " + OperatorName(op));
  long status = 0;
  if (op == nullptr) {
    status = kFail;
  } else {
    try {
      if (context != nullptr) context->GetInterruptionRequested(1);
      op->Run();
      result = op->GetResult();
    } catch (KyrError& error) {
      status = kFail;
      // Noted before the error is thrown on or flushed, so the context knows of the interruption
      // in both cases.
      if (IsInterruption(error) && context != nullptr) context->SetInterruptionRequested(1);
      // When errors are passed on, the exception leaves the function and the caller gets no
      // status. Otherwise the error is used up here and becomes a failure status. In both cases
      // result is still null, because the assignment from GetResult was not completed.
      if (passErrorsOn) {
        TraceRun("-- After run of " + OperatorName(op) + " : failed");
        throw;
      }
      error.Flush();
    }
  }
  // With resultRequired false, a run that ends without a body keeps status 0; with true, the same
  // run counts as failed.
  if (result == nullptr && resultRequired) status = kFail;
  TraceRun("-- After run of " + OperatorName(op) + (status == 0 ? " : success" : " : failed"));
  return status;
}

void KyrGMBaseInfra::TransferLiveBodyAccessRights(KyrTopOperator* op) {
  // Nothing is passed on unless this object has the permission itself, and an operator without the
  // extension is left as it is. Both callers do this before the operator runs, so the permission
  // is in place during the run.
  if (!liveBodyAllowed_ || op == nullptr) return;
  if (KyrDRepExtTopOperator* extension = KyrDRepExtTopOperator::RetrieveDRepTopExtensible(op))
    extension->SetLiveBodyAllowed(true);
}

long KyrGMBaseInfra::RunTopOperator(KyrTopOperator* op, KyrBody*& result, KyrtfoContext* context,
                                    bool takeLiveResult, bool passErrorsOn) {
  result = nullptr;
  TraceRun("-- Before run of " + OperatorName(op));
  long status = kFail;
  // An operator without a journal is not run at all and the call fails;
  // RunTopOperatorWithoutResult has no such condition.
  if (op != nullptr && op->GetJournal() != nullptr) {
    TransferLiveBodyAccessRights(op);
    status =
        RunTopOperatorWithoutCreatePersistentBodyStatic(op, result, context, passErrorsOn, true);
    // The live result replaces the plain one only when the run gave a result. If the live result
    // is null, the check that follows turns a status of 0 into a failure.
    if (takeLiveResult && result != nullptr) result = op->GetLiveResult();
  }
  if (result == nullptr) status = kFail;
  TraceRun("-- After run of " + OperatorName(op) + (status == 0 ? " : success" : " : failed"));
  return status;
}

long KyrGMBaseInfra::RunTopOperatorWithoutResult(KyrTopOperator* op, KyrtfoContext* context,
                                                 bool passErrorsOn) {
  TraceRun("-- Before run of " + OperatorName(op));
  long status = kFail;
  if (op != nullptr) {
    TransferLiveBodyAccessRights(op);
    KyrBody* dropped = nullptr;
    // No result is required here, so the status tells only whether the run raised an error, and
    // the caller does not learn of the body.
    status =
        RunTopOperatorWithoutCreatePersistentBodyStatic(op, dropped, context, passErrorsOn, false);
  }
  TraceRun("-- After run of " + OperatorName(op) + (status == 0 ? " : success" : " : failed"));
  return status;
}

void KyrGMBaseInfra::TransfertDRepBehavior(KyrTopOperator* op) {
  // If no behavior was set on this object, null is passed on.
  if (op != nullptr) op->SetDRepBehavior(drepBehavior_);
}

KyrtfoDebugGraph* KyrGMBaseInfra::GetDebugGraph() {
  // The graph is made on first demand while the debug setting exists. Until then each call tests
  // the setting again and returns null. Once made, the same graph is returned even if the setting
  // goes away, and it stays owned by this object.
  if (debugGraph_ == nullptr && KyrVq_NOrx::GetDebug("DebugGraph") != nullptr)
    debugGraph_ = new KyrtfoDebugGraph();
  return debugGraph_;
}
