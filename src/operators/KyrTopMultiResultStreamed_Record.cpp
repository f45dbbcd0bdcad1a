// The multi-result output record: the result bodies and their journals written as the reference
// of a future replay, read back at replay, and the naming of the recorded bodies by position.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "KyrBody.h"
#include "KyrEnvironment.h"
#include "KyrError.h"
#include "KyrExtTopMultiResult.h"
#include "KyrExtTopOperator.h"
#include "KyrGeoFactory.h"
#include "KyrHeldResults.h"
#include "KyrIOrxObject.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamError.h"
#include "KyrOrxStreamImpl.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrReadOnce.h"
#include "KyrRecordFields.h"
#include "KyrSubdInternalError.h"
#include "KyrTopCheckJournal.h"
#include "KyrTopCheckJournalData.h"
#include "KyrTopData.h"
#include "KyrTopMultiResultStreamed.h"
#include "KyrTopObjInternalError.h"
#include "KyrUnicodeString.h"
#include "KyrVqBody.h"

namespace {

constexpr const char* kSource = "KyrTopMultiResultStreamed";
constexpr short kOutputVersion = 2;
// The reader takes versions from this one to kOutputVersion, both included, while the writer puts
// down kOutputVersion only. This number is separate from the version of the header block, which is
// 1.
constexpr short kOldestOutputVersion = 1;
constexpr uint32_t kTagBytes = 4;
constexpr unsigned kInternalErrorCode = 0x2000d;

// A naming switch: on when the platform's debugging is available and the variable is 1. Read
// once per process by each caller (function-level statics).
bool NamingSwitch(const char* name) {
  // The variable is looked up only once debugging is known to be available; a value other than 1
  // leaves the switch off.
  return KyrOrxDebugAvailable() && KyrMathDebug::_integerGetEnv(name) == 1;
}

bool RenameInputs() {
  // Each switch has its own static, so the two are kept apart; a change of the environment after
  // the first call has no effect.
  static KyrReadOnce<bool> onOnce;
  const bool on = onOnce.Get([&] { return NamingSwitch("MultiResult_RenameStreamedInputBodies"); });
  return on;
}

bool RenameOutputs() {
  static KyrReadOnce<bool> onOnce;
  const bool on =
      onOnce.Get([&] { return NamingSwitch("MultiResult_RenameStreamedOutputBodies"); });
  return on;
}

// Does nothing for a null body or one without an implementation, so callers need not test for
// either. The new string is handed to the implementation and is not deleted here.
void PutName(KyrBody* body, const std::string& name) {
  KyrVqBody* impl = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
  if (!impl) return;
  impl->SetName(new KyrUnicodeString(name.c_str()));
}

using Results = KyrHeldResults;

// Without an extension `results` stays as it was constructed, after a null report.
void TakeResults(KyrExtTopMultiResult* ext, Results& results) {
  if (!ext) {
    KyrOrxnull(kSource, __LINE__);
    return;
  }
  ext->GetAllResults(results.bodies, results.journals, results.count);
}

// A journal is streamed as the journal part of a topological-data block without configuration.
void WriteJournal(KyrGeoFactory* factory, KyrOrxStream& stream, KyrOrxJournalList* journal) {
  // The holder serves only to reach KyrTopData::Stream. The journal stays with the caller:
  // WriteMultiResultOutput deletes its copy after this returns.
  KyrTopData holder(nullptr, journal);
  holder.Stream(factory, stream);
}

KyrOrxJournalList* ReadJournal(KyrGeoFactory* factory, KyrOrxStream& stream) {
  KyrTopData holder;
  holder.UnStream(factory, stream, 1);
  // The journal outlives the local holder: the caller owns it from here and must delete it or hand
  // it to SetReferenceResults.
  return holder.GetJournal();
}

}  // namespace

KyrBody* KyrTopMultiResultStreamed::GetReferenceBody(int i) const {
  return i >= 0 && i < GetReferenceCount() ? referenceBodies_[i] : nullptr;
}

KyrOrxJournalList* KyrTopMultiResultStreamed::GetReferenceJournal(int i) const {
  // The bound is the number of bodies, which is valid for the journals too because
  // SetReferenceResults gives both vectors the same length.
  return i >= 0 && i < GetReferenceCount() ? referenceJournals_[i] : nullptr;
}

void KyrTopMultiResultStreamed::SetReferenceResults(std::vector<KyrBody*> bodies,
                                                    std::vector<KyrOrxJournalList*> journals) {
  // The former journals are deleted first, so `journals` must not hold a pointer that the operator
  // already has as a reference journal.
  FreeReferenceResults();
  // Keeps one journal slot per body, as GetReferenceJournal relies on: with 3 bodies and 2
  // journals the third slot becomes null.
  journals.resize(bodies.size(), nullptr);
  referenceBodies_ = std::move(bodies);
  referenceJournals_ = std::move(journals);
}

void KyrTopMultiResultStreamed::FreeReferenceResults() {
  for (KyrOrxJournalList* journal : referenceJournals_) delete journal;
  // Emptying the vectors makes a second call harmless, which matters as the readers,
  // SetReferenceResults and the destructor all come here. Null slots are fine for delete.
  referenceJournals_.clear();
  referenceBodies_.clear();
}

void KyrTopMultiResultStreamed::RenameBodiesByPositionInList(const KyrListPtrKyrBody& bodies,
                                                             const char* base) {
  const int n = bodies.Size();
  // The list counts from 1 but the names count from 0. With 3 bodies and the base "Result",
  // bodies[1] is named " Result [0 of 2] " and bodies[3] " Result [2 of 2] "; a null entry still
  // uses up its number.
  for (int i = 1; i <= n; ++i) {
    if (!bodies[i]) continue;
    PutName(bodies[i], " " + std::string(base ? base : "") + " [" + std::to_string(i - 1) + " of " +
                           std::to_string(n - 1) + "] ");
  }
}

void KyrTopMultiResultStreamed::WriteInput(KyrOrxStream& stream) {
  // The naming has to come before the common record is written, or the recorded bodies would not
  // carry the names.
  if (RenameInputs()) {
    try {
      if (KyrTopCheckJournalData* data = GetTopCheckJournalData(false)) {
        RenameBodiesByPositionInList(data->copyModeInputBodies, "InputCopy");
        RenameBodiesByPositionInList(data->noCopyModeInputBodies, "InputNoCopy");
      }
    } catch (const KyrError&) {
      // Naming is only an aid, so its errors are dropped and the record is still written; just the
      // error of a member not built yet goes on.
      KyrTopObjInternalError::RethrowIfNotYetBuilt();
    }
  }
  KyrTopOperator::WriteInput(stream);
}

void KyrTopMultiResultStreamed::WriteTopOutput(KyrOrxStream& stream) {
  if (RenameOutputs()) {
    try {
      if (KyrTopCheckJournalData* data = GetTopCheckJournalData(false)) {
        RenameBodiesByPositionInList(data->multipleOutputBodies, "Result");
        // A single result is held apart from the list of results, so it gets a fixed name without
        // a position.
        if (data->outputBody) PutName(data->outputBody, "(Only) Result");
      }
    } catch (const KyrError&) {
      KyrTopObjInternalError::RethrowIfNotYetBuilt();
    }
  }
  // The common section goes first because ReadTopOutput reads the two in this order.
  KyrTopOperator::WriteTopOutput(stream);
  WriteMultiResultOutput(stream);
}

void KyrTopMultiResultStreamed::WriteMultiResultOutput(KyrOrxStream& stream) {
  Results results;
  TakeResults(GetMultiExtension(), results);
  // A negative count is recorded as 0, which gives a header block without a body list and no
  // journals after it.
  const int n = results.count > 0 ? results.count : 0;
  KyrGeoFactory* factory = GetFactory();
  if (!factory) KyrOrxnull(kSource, __LINE__);

  stream.OpenWriteStreamHeader(1);
  stream.WriteShort(kOutputVersion, "MultiRes_Output_Version");
  stream.WriteBoolean(differentOrderValid_, "Authorise_DifferentOrder_Output");
  stream.WriteLong(n, "NbRefBodies");
  if (n >= 1) {
    if (!results.bodies) KyrOrxnull(kSource, __LINE__);
    KyrListPtrKyrIOrxObject bodies;
    // Nulls are appended too, so that the list always has the n entries announced by
    // "NbRefBodies".
    for (int i = 0; i < n; ++i) bodies.Append(results.bodies ? results.bodies[i] : nullptr);
    KyrOrxStreamImpl* impl = stream.GetImpl();
    impl->OpenFactoryForWrite(factory, 1);
    impl->WriteListOfLinkedObjects(bodies, "RefBodies", 0);
    impl->CloseFactoryForWrite();
  }
  // The block ends before the journals, so the reader must close it as well before it reads the
  // first one.
  stream.CloseWriteStreamHeader();

  // Every result has its journal in the record, so that the reader finds n of them; a journal
  // that cannot be had is written empty after its null report.
  for (int i = 0; i < n; ++i) {
    KyrOrxJournalList* journal = results.journals ? results.journals[i] : nullptr;
    // Tass works on a duplicate so that the journal of the run itself is not changed by being
    // recorded.
    KyrOrxJournalList* copy = journal ? journal->Duplicate() : nullptr;
    if (!copy) KyrOrxnull(kSource, __LINE__);
    if (copy) copy->Tass();
    WriteJournal(factory, stream, copy);
    delete copy;
  }
}

KyrTopCheckJournal* KyrTopMultiResultStreamed::ReadTopOutput(KyrOrxStream& stream) {
  KyrTopCheckJournal* reference = KyrTopOperator::ReadTopOutput(stream);
  // Done before the test for null, so that a failed reading does not leave the reference results
  // of an earlier record in place.
  FreeReferenceResults();
  if (!reference) {
    KyrOrxnull(kSource, __LINE__);
    return nullptr;
  }
  KyrExtTopOperator* ext = reference->GetTopExtensible(false);
  // Without an extension or check data the bodies are still kept as reference results, but are not
  // declared in the reference.
  KyrTopCheckJournalData* checkData = ext ? ext->GetTopCheckJournalData(false) : nullptr;
  bool read = false;
  try {
    // The recorded bodies and journals belong where the common section loaded the reference:
    // its own factory (or the scaled one), which is not this operator's when the stream carries
    // no replay.
    KyrGeoFactory* factory = reference->GetFactory() ? reference->GetFactory() : GetFactory();
    read = ReadOutputSection(stream, factory, checkData);
  } catch (...) {
    // The reference belongs to this method until it is returned, so it is released both on an
    // error and when the section is refused.
    reference->Release();
    throw;
  }
  if (!read) {
    reference->Release();
    return nullptr;
  }
  return reference;
}

bool KyrTopMultiResultStreamed::ReadMultiResultOutput(KyrOrxStream& stream, KyrGeoFactory* factory,
                                                      KyrTopCheckJournalData* checkData) {
  FreeReferenceResults();
  const KyrStreamHeaderMark mark = stream.OpenReadStreamHeader(1);
  short version = -1;
  int32_t n = 0;
  KyrListPtrKyrIOrxObject objects;
  try {
    stream.ReadShort(version, "MultiRes_Output_Version");
    if (version < kOldestOutputVersion || version > kOutputVersion) {
      // The version is judged before anything else of the section is read; the block is closed,
      // and the reference results stay empty from the freeing above.
      stream.CloseReadStreamHeader(mark);
      KyrOrxnull(kSource, __LINE__);
      return false;
    }
    bool differentOrder = true;
    stream.ReadBoolean(differentOrder, "Authorise_DifferentOrder_Output");
    // The recorded flag replaces the one set on this operator, so the order rule used by
    // DoBodyMapping is that of the recorded run.
    differentOrderValid_ = differentOrder;
    stream.ReadLong(n, "NbRefBodies");
    // The count comes from the stream, so it is checked before a list is read or a loop is run by
    // it.
    KyrCheckRecordCount(stream, n, kTagBytes, "NbRefBodies");
    if (n >= 1) KyrReadLinkedObjectsInFactory(stream, factory, objects, "ResultBodies", n);
  } catch (...) {
    try {
      stream.CloseReadStreamHeader(mark);
    } catch (const KyrError&) {
      // An error raised by the closing is dropped here so that the throw below passes on the first
      // error, the one that tells what went wrong in the block.
      KyrTopObjInternalError::RethrowIfNotYetBuilt();
    }
    throw;
  }
  stream.CloseReadStreamHeader(mark);

  // Bodies and journals are gathered in local vectors and become members only once all n pairs are
  // read. After an error midway the journals read so far are deleted and the operator holds no
  // reference results.
  std::vector<KyrBody*> bodies;
  std::vector<KyrOrxJournalList*> journals;
  try {
    for (int32_t i = 1; i <= n; ++i) {
      KyrIOrxObject* object = objects[i];
      // An object counts as a body only when its type code and the cast both agree; a null or
      // another kind of object ends the reading with the internal error.
      auto* body = object && object->IsImplementationOfType(KyrOrxTopologyImpl::kBodyCode)
                       ? dynamic_cast<KyrBody*>(object)
                       : nullptr;
      if (!body) KyrSubdBlockThrowInternalError(kInternalErrorCode);
      if (checkData) {
        // A single result goes into its own field and several go into the list: n = 1 sets
        // outputBody, n = 2 appends twice to multipleOutputBodies.
        if (n == 1) {
          checkData->outputBody = body;
        } else {
          checkData->multipleOutputBodies.Append(body);
        }
      }
      bodies.push_back(body);
      KyrOrxJournalList* journal = ReadJournal(factory, stream);
      if (!journal) KyrOrxnull(kSource, __LINE__);
      // A null journal is kept as well, so that journal i still belongs to body i.
      journals.push_back(journal);
    }
  } catch (...) {
    for (KyrOrxJournalList* journal : journals) delete journal;
    throw;
  }
  SetReferenceResults(std::move(bodies), std::move(journals));
  return true;
}
