/*
 * Carries a topological operator from one process to another and brings its outputs back through
 * the channel. WriteInput records the operator, ReadInput rebuilds it from that record, Run
 * executes it and fills the channel, and ReadOutput reads the closing frame. A task made by the
 * loader has no operator until ReadInput succeeds, so that call must come before Run.
 * WriteOperator and ReadOperator share one record layout and have to change together.
 */
#include "KyrMPTaskTopOperator.h"

#include <new>
#include <string>

#include "KyrBody.h"
#include "KyrError.h"
#include "KyrExtOrxReplay.h"
#include "KyrIPGMTopOperator.h"
#include "KyrMProcRecordFields.h"
#include "KyrMetaClass.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxDiagnosis.h"
#include "KyrOrxFunctionRegistry.h"
#include "KyrOrxItfProtectedServices.h"
#include "KyrOrxOperator.h"
#include "KyrOrxStream.h"
#include "KyrTopCheckJournalType.h"
#include "KyrTopOpInError.h"
#include "KyrTopOperator.h"
#include "KyrUnicodeString.h"

namespace {

constexpr unsigned kBodyType = 0x8000004;

// The loader is found by name in the in-process function registry.
const bool kLoaderRegistered = [] {
  // Both names must equal the texts GetLibraryName and GetFunctionName return, since the lookup
  // goes by name.
  KyrOrxFunctionRegistry::Register("KyrTopologicalObjects", "LoadKyrMPTaskTopOperator",
                                   reinterpret_cast<void*>(&LoadKyrMPTaskTopOperator));
  // The value only gives the constant an initialiser, so that the registration runs during static
  // initialisation.
  return true;
}();

}  // namespace

KyrIPGMMultiProcTask* LoadKyrMPTaskTopOperator() {
  return new (std::nothrow) KyrMPTaskTopOperator();
}

KyrMPTaskTopOperator::KyrMPTaskTopOperator() = default;

KyrMPTaskTopOperator::KyrMPTaskTopOperator(KyrTopOperator* op) : operator_(op) {}

KyrMPTaskTopOperator::KyrMPTaskTopOperator(KyrIPGMTopOperator* op)
    : operator_(KyrOrxItfProtectedServices::GetHandledObject<KyrTopOperator>(op)), interface_(op) {}

// The operator and the interface are merely forgotten, as the task does not own them. The replay
// object is closed before its reference is given back, and the diagnoses lose the reference
// CollectOutputs took.
KyrMPTaskTopOperator::~KyrMPTaskTopOperator() {
  operator_ = nullptr;
  interface_ = nullptr;
  if (replay_) {
    replay_->Close();
    replay_->Release();
  }
  journal_ = nullptr;
  for (int i = 1; i <= diagnoses_.Size(); ++i) {
    if (diagnoses_[i]) diagnoses_[i]->Release();
  }
}

long KyrMPTaskTopOperator::GetLibraryName(KyrUnicodeString& name) {
  name = KyrUnicodeString("KyrTopologicalObjects");
  return 0;
}

long KyrMPTaskTopOperator::GetFunctionName(KyrUnicodeString& name) {
  name = KyrUnicodeString("LoadKyrMPTaskTopOperator");
  return 0;
}

KyrIPGMMultiProcTask* KyrMPTaskTopOperator::CreateSubTask(const std::vector<void*>&) {
  return LoadKyrMPTaskTopOperator();
}

long KyrMPTaskTopOperator::WriteOperator(KyrTopOperator* op, KyrOrxStream& stream) {
  if (!op) return KYR_E_FAIL;
  KyrExtOrxReplay* replay = KyrExtOrxReplay::CreateReplay();
  if (!replay) return KYR_E_FAIL;
  long result = KyrMProcGuard([&] {
    // The class name goes first so that ReadOperator can reject a foreign record before a replay
    // object reads the rest.
    KyrMProcRecordFields::WriteText(stream, replay->GetMetaObject()->ClassName(), "OperatorName");
    return replay->WriteOperator(stream, op);
  });
  replay->Release();
  return result;
}

long KyrMPTaskTopOperator::ReadOperator(KyrOrxStream& stream, KyrExtOrxReplay*& replay) {
  // Cleared first and set only after a complete read, so a failure leaves the caller with null and
  // nothing to release.
  replay = nullptr;
  return KyrMProcGuard([&] {
    const std::string name = KyrMProcRecordFields::ReadText(stream, "OperatorName");
    KyrExtOrxReplay* made = KyrExtOrxReplay::CreateReplay();
    if (!made) return KYR_E_FAIL;
    // Only a replay object of the recorded class reads the record back.
    if (name != made->GetMetaObject()->ClassName()) {
      made->Release();
      return KYR_E_FAIL;
    }
    long read = KYR_E_FAIL;
    try {
      read = made->ReadOperator(stream);
    } catch (...) {
      // The reference is held only by a local pointer here, so it must be released before the
      // exception leaves.
      made->Release();
      throw;
    }
    if (KyrMProcFailed(read)) {
      made->Release();
      return read;
    }
    replay = made;
    // The lambda deduces its return type from all its returns, so this one must be a long like the
    // others.
    return 0L;
  });
}

long KyrMPTaskTopOperator::WriteInput(KyrIPGMMultiProcChannel& channel) {
  if (!operator_) return KYR_E_FAIL;
  KyrOrxStream stream;
  KyrMProcRecordFields::BeginRecord(stream);
  long result = WriteOperator(operator_, stream);
  if (KyrMProcFailed(result)) return result;
  return channel.SetClientStream(stream);
}

long KyrMPTaskTopOperator::ReadInput(KyrIPGMMultiProcChannel& channel) {
  KyrOrxStream stream;
  long result = channel.GetClientStream(stream);
  // Exactly 0 is needed here: a nonzero code that is no failure is turned into KYR_E_FAIL.
  if (result != 0) return KyrMProcFailed(result) ? result : KYR_E_FAIL;
  KyrExtOrxReplay* replay = nullptr;
  result = ReadOperator(stream, replay);
  if (KyrMProcFailed(result) || !replay) return KyrMProcFailed(result) ? result : KYR_E_FAIL;
  // A replay object from an earlier read is dropped only once the new record has been read.
  if (replay_) {
    replay_->Close();
    replay_->Release();
  }
  replay_ = replay;
  KyrOrxOperator* op = nullptr;
  KyrGeoFactory* factory = nullptr;
  replay_->GetReplayDefinition(op, factory);
  replayFactory_ = factory;
  if (!op) return KYR_E_FAIL;
  KyrTopOperator* top = op->IsTopological();
  if (!top) return KYR_E_FAIL;
  const KyrTopCheckJournalType roles[] = {KyrTopCheckJournalType_CopyMode,
                                          KyrTopCheckJournalType_NoCopyMode,
                                          KyrTopCheckJournalType_OtherInput};
  for (KyrTopCheckJournalType role : roles) {
    bool defined = false;
    KyrListPtrKyrIOrxObject objects;
    top->GetInputObjectsForJournal(defined, objects, role, kBodyType);
    for (int i = 1; i <= objects.Size(); ++i) {
      if (objects[i]) inputs_.Append(objects[i]);
    }
  }
  // Set last: if a first read returns earlier, operator_ stays null and Run answers KYR_E_FAIL.
  operator_ = top;
  return 0;
}

// A missing body, journal or warning is no error; that output is simply not added.
long KyrMPTaskTopOperator::CollectOutputs(KyrTopOperator* op) {
  if (KyrBody* body = op->GetResult()) results_.Append(body);
  if (KyrOrxJournalList* journal = op->GetJournal()) journal_ = journal;
  if (KyrTopOpInError* warning = op->GetWarning()) {
    const KyrListPtrKyrOrxDiagnosis& diagnoses = warning->GetDiagnosisList();
    for (int i = 1; i <= diagnoses.Size(); ++i) {
      if (!diagnoses[i]) continue;
      // The list needs its own reference, because the warning that holds the diagnoses is deleted
      // below.
      diagnoses[i]->AddRef();
      diagnoses_.Append(diagnoses[i]);
    }
    delete warning;
  }
  return 0;
}

long KyrMPTaskTopOperator::Run(KyrIPGMMultiProcChannel& channel) {
  long result = 1;
  if (operator_) {
    operator_->Run();
    result = CollectOutputs(operator_);
  }
  if (KyrMProcFailed(result)) return result;
  if (!operator_) return KYR_E_FAIL;
  // Each step runs only if the one before did not fail, so the first failure code is the one
  // returned.
  result = channel.AddResults(results_);
  if (!KyrMProcFailed(result)) result = channel.SetJournal(journal_);
  if (!KyrMProcFailed(result)) result = channel.AddDiagnoses(diagnoses_);
  if (!KyrMProcFailed(result)) {
    KyrOrxStream stream;
    KyrMProcRecordFields::BeginRecord(stream);
    stream.OpenWriteStreamHeader(1);
    result = WriteOutputData(stream);
    // The header is closed even when WriteOutputData fails, but the stream then does not reach the
    // channel.
    stream.CloseWriteStreamHeader();
    if (!KyrMProcFailed(result)) result = channel.SetClientStream(stream);
  }
  return result;
}

long KyrMPTaskTopOperator::ReadOutput(KyrIPGMMultiProcChannel& channel) {
  // An empty client stream means there is no output data to read; 1 tells this apart from a
  // completed read.
  if (channel.GetClientStreamSize() == 0) return 1;
  KyrOrxStream stream;
  long result = channel.GetClientStream(stream);
  if (result != 0) return result;
  return KyrMProcGuard([&] {
    KyrStreamHeaderMark mark = stream.OpenReadStreamHeader(1);
    long read = ReadOutputData(stream, channel.GetFactory());
    stream.CloseReadStreamHeader(mark);
    return read;
  });
}
