/*
 * Carries a task's results, error, journal, diagnoses and client bytes through a stream. A channel
 * is idle, writing or reading: BeginWrite opens the adding methods, Write puts out what they
 * gathered and EndWrite clears it; BeginRead reads a whole record at once, the getters hand it out
 * and EndRead closes them. Write and BeginRead have to keep the same order: results, error, with
 * smart streaming the journal and diagnoses, then client bytes. Both sides therefore need the same
 * smart streaming setting. Diagnosis records have one format, used in the diagnosis list and
 * inside errors that hold diagnoses.
 */
#include "KyrMultiProcChannel.h"

#include <algorithm>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrCloseOrxContainer.h"
#include "KyrError.h"
#include "KyrGMErrorInfo.h"
#include "KyrGeoFactory.h"
#include "KyrMProcRecordFields.h"
#include "KyrOrxDiagnosis.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxStream.h"
#include "KyrTopOpInError.h"
#include "TopoDebugTools.h"

namespace {

// Writes a count of entries (empty label).
void AppendCount(KyrOrxStream& stream, int count) {
  stream.WriteULong(static_cast<uint32_t>(count), "");
}

}  // namespace

KyrMultiProcChannel::KyrMultiProcChannel(KyrGeoFactory* factory,
                                         KyrSoftwareConfiguration* configuration,
                                         unsigned char smartStreaming)
    : smartStreaming_(smartStreaming), configuration_(configuration), factory_(factory) {}

// Makes a channel that knows the objects the input channel has read, followed by the extra ones.
// The factory may be the input channel's second one, which that channel's Clear closes, so the
// input has to stay uncleared while this channel works.
KyrMultiProcChannel::KyrMultiProcChannel(KyrMultiProcChannel& input,
                                         const KyrListPtrKyrIOrxObject* extra)
    : smartStreaming_(input.smartStreaming_),
      configuration_(input.configuration_),
      factory_(input.GetFactory()) {
  for (int i = 1; i <= input.results_.Size(); ++i) knownObjects_.Append(input.results_[i]);
  if (extra) {
    for (int i = 1; i <= extra->Size(); ++i) knownObjects_.Append((*extra)[i]);
  }
}

KyrMultiProcChannel::~KyrMultiProcChannel() { Clear(); }

KyrGeoFactory* KyrMultiProcChannel::GetFactory() {
  return factory_ ? factory_ : secondFactory_;
}

// Empties what the channel holds and returns it to idle.
void KyrMultiProcChannel::Clear() {
  knownObjects_.RemoveAll();
  knownTable_.clear();
  results_.RemoveAll();
  for (int i = 1; i <= diagnoses_.Size(); ++i) {
    // Pairs with the AddRef in AddDiagnosis and with the reference a diagnosis read from a stream
    // starts with.
    if (diagnoses_[i]) diagnoses_[i]->Release();
  }
  diagnoses_.RemoveAll();
  error_.reset();
  // A journal given to SetJournal is borrowed and only forgotten; one made by BeginRead is deleted
  // unless TakeReadJournal passed it on.
  if (ownsJournal_) delete journal_;
  journal_ = nullptr;
  ownsJournal_ = false;
  clientStream_.clear();
  if (secondFactory_) {
    // Comes after the result lists are emptied, so that they keep no pointers into a closed
    // container.
    KyrCloseOrxContainer(secondFactory_);
    secondFactory_ = nullptr;
  }
  state_ = kIdle;
}

long KyrMultiProcChannel::AddResult(KyrIOrxObject* object) {
  if (state_ != kWriting || !object) return KYR_E_FAIL;
  results_.Append(object);
  return 0;
}

// Answers 1 for an empty list. A failure stops the loop, but objects added before it stay in the
// channel.
long KyrMultiProcChannel::AddResults(const KyrListPtrKyrIOrxObject& objects) {
  long result = 1;
  for (int i = 1; i <= objects.Size(); ++i) {
    result = AddResult(objects[i]);
    if (KyrMProcFailed(result)) break;
  }
  return result;
}

long KyrMultiProcChannel::AddDiagnosis(KyrOrxDiagnosis* diagnosis) {
  // Without smart streaming Write puts out no diagnoses, so the call is answered with 1 and keeps
  // nothing.
  if (!smartStreaming_) return 1;
  if (state_ != kWriting || !diagnosis) return KYR_E_FAIL;
  diagnosis->AddRef();
  diagnoses_.Append(diagnosis);
  return 0;
}

long KyrMultiProcChannel::AddDiagnoses(const KyrListPtrKyrOrxDiagnosis& diagnoses) {
  long result = 1;
  for (int i = 1; i <= diagnoses.Size(); ++i) {
    result = AddDiagnosis(diagnoses[i]);
    if (KyrMProcFailed(result)) break;
  }
  return result;
}

long KyrMultiProcChannel::SetJournal(KyrOrxJournalList* journal) {
  if (!smartStreaming_) return 1;
  // One journal per write: a second is refused until Clear has forgotten the first.
  if (state_ != kWriting || journal_) return KYR_E_FAIL;
  if (!journal) return 1;
  journal_ = journal;
  ownsJournal_ = false;
  return 0;
}

long KyrMultiProcChannel::SetError(const KyrError* error) {
  if (state_ != kWriting) return KYR_E_FAIL;
  if (!error) return 1;
  // The channel keeps its own clone, so the caller's error may go away before Write; a later call
  // replaces the clone.
  error_.reset(error->Clone());
  return 0;
}

long KyrMultiProcChannel::SetClientStream(KyrOrxStream& stream) {
  if (state_ != kWriting || !clientStream_.empty()) return KYR_E_FAIL;
  if (!stream.GetMathImpl()->IsWriting()) return 1;
  // Ends the caller's write on the stream and takes its bytes, so the caller has to finish writing
  // before this call. Only one non-empty client stream is accepted per write.
  std::vector<uint8_t> bytes = stream.EndWrite();
  if (bytes.empty()) return 1;
  clientStream_ = std::move(bytes);
  return 0;
}

long KyrMultiProcChannel::GetResults(KyrListPtrKyrIOrxObject& objects) {
  if (state_ != kReading) return KYR_E_FAIL;
  if (results_.Size() == 0) return 1;
  for (int i = 1; i <= results_.Size(); ++i) objects.Append(results_[i]);
  return 0;
}

long KyrMultiProcChannel::GetDiagnoses(KyrListPtrKyrOrxDiagnosis& diagnoses) {
  if (state_ != kReading) return KYR_E_FAIL;
  if (diagnoses_.Size() == 0) return 1;
  // No reference is added here: the channel's own is released by Clear, at the latest when the
  // channel is destroyed.
  for (int i = 1; i <= diagnoses_.Size(); ++i) diagnoses.Append(diagnoses_[i]);
  return 0;
}

long KyrMultiProcChannel::GetJournal(KyrOrxJournalList*& journal) {
  if (state_ != kReading) return KYR_E_FAIL;
  journal = journal_;
  return journal_ ? 0 : 1;
}

// Passes the duty to delete the journal to the caller. The pointer stays recorded, but Clear then
// only forgets it.
KyrOrxJournalList* KyrMultiProcChannel::TakeReadJournal() {
  ownsJournal_ = false;
  return journal_;
}

long KyrMultiProcChannel::TakeError(KyrError*& error) {
  if (state_ != kReading) return KYR_E_FAIL;
  // The caller becomes the owner; a second call gives null and answers 1.
  error = error_.release();
  return error ? 0 : 1;
}

uint64_t KyrMultiProcChannel::GetClientStreamSize() {
  return state_ == kReading ? clientStream_.size() : 0;
}

long KyrMultiProcChannel::GetClientStream(KyrOrxStream& stream) {
  if (state_ != kReading) return KYR_E_FAIL;
  if (clientStream_.empty()) return 1;
  return KyrMProcGuard([&] {
    stream.BeginRead(clientStream_);
    return 0L;
  });
}

long KyrMultiProcChannel::BeginWrite() {
  if (state_ != kIdle) return KYR_E_FAIL;
  state_ = kWriting;
  if (smartStreaming_) {
    for (int i = 1; i <= knownObjects_.Size(); ++i) {
      if (knownObjects_[i]) knownTable_.push_back(knownObjects_[i]);
    }
  }
  return 0;
}

long KyrMultiProcChannel::EndWrite() {
  if (state_ != kWriting) return KYR_E_FAIL;
  // Drops everything gathered, including the known objects, so Write has to come before EndWrite.
  Clear();
  return 0;
}

long KyrMultiProcChannel::EndRead() {
  if (state_ != kReading) return KYR_E_FAIL;
  // What was read stays in memory until the next BeginRead or the destructor, but the getters
  // refuse it from here on.
  state_ = kIdle;
  return 0;
}

long KyrMultiProcChannel::BeginRead(KyrOrxStream& stream) {
  if (state_ != kIdle) return KYR_E_FAIL;
  // Clear sets the state to idle, so it has to run before the state becomes reading. If reading
  // then fails, the state stays reading and EndRead is needed before the channel can be used
  // again.
  Clear();
  state_ = kReading;
  if (!GetFactory()) return KYR_E_FAIL;
  return KyrMProcGuard([&] {
    long result = ReadResults(stream, results_);
    if (KyrMProcFailed(result)) return result;
    KyrOrxDiagnosis* notAnError = nullptr;
    result = ReadError(stream, error_, notAnError);
    // This place in the record is for an error; a diagnosis found here is released and the record
    // refused.
    if (notAnError) {
      notAnError->Release();
      return KYR_E_FAIL;
    }
    if (KyrMProcFailed(result)) return result;
    if (smartStreaming_) {
      KyrOrxJournalList* journal = nullptr;
      result = ReadJournal(stream, journal);
      if (KyrMProcFailed(result)) return result;
      journal_ = journal;
      ownsJournal_ = journal != nullptr;
      result = ReadDiagnoses(stream, diagnoses_);
      if (KyrMProcFailed(result)) return result;
    }
    if (KyrMProcFailed(ReadClientStream(stream))) return KYR_E_FAIL;
    // Written 0L because the return type is deduced and has to agree with the long of `result`.
    return 0L;
  });
}

// Leaves the state at writing and the contents in place; the first failing section ends the
// output, so the stream may then hold part of a record.
long KyrMultiProcChannel::Write(KyrOrxStream& stream) {
  if (state_ != kWriting) return KYR_E_FAIL;
  long result = WriteResults(stream, results_);
  if (!KyrMProcFailed(result)) result = WriteError(stream, error_.get());
  if (smartStreaming_ && !KyrMProcFailed(result)) {
    result = WriteJournal(stream, journal_);
    if (!KyrMProcFailed(result)) result = WriteDiagnoses(stream, diagnoses_);
  }
  if (KyrMProcFailed(result)) return result;
  return KyrMProcFailed(WriteClientStream(stream)) ? KYR_E_FAIL : 0;
}

long KyrMultiProcChannel::WriteResults(KyrOrxStream& stream,
                                       const KyrListPtrKyrIOrxObject& objects) {
  if (state_ != kWriting) return KYR_E_FAIL;
  // An empty result list needs no factory, as only its count of 0 is written.
  if (objects.Size() != 0 && !GetFactory()) return KYR_E_FAIL;
  return KyrMProcGuard([&] {
    AppendCount(stream, objects.Size());
    if (objects.Size() == 0) return 0L;
    return KyrMProcRecordFields::WriteObjects(stream, objects);
  });
}

long KyrMultiProcChannel::ReadResults(KyrOrxStream& stream, KyrListPtrKyrIOrxObject& objects) {
  if (state_ != kReading) return KYR_E_FAIL;
  uint32_t count = 0;
  stream.ReadULong(count, smartStreaming_ ? "" : "nbObjects");
  if (count == 0) return 0;
  KyrGeoFactory* factory = GetFactory();
  if (!factory) return KYR_E_FAIL;
  // Objects are read into a local list first, so a failed read or a count that disagrees with the
  // block adds nothing to the caller's list.
  KyrListPtrKyrIOrxObject read;
  if (KyrMProcFailed(KyrMProcRecordFields::ReadObjects(stream, *factory, read))) return KYR_E_FAIL;
  if (read.Size() != static_cast<int>(count)) return KYR_E_FAIL;
  for (int i = 1; i <= read.Size(); ++i) objects.Append(read[i]);
  return 0;
}

long KyrMultiProcChannel::WriteJournal(KyrOrxStream& stream, KyrOrxJournalList* journal) {
  if (state_ != kWriting || !GetFactory()) return KYR_E_FAIL;
  return KyrMProcGuard([&] {
    stream.WriteBoolean(journal != nullptr, "");
    if (journal) TopoDebugTools::StreamJournal(stream, journal, GetFactory());
    return 0L;
  });
}

long KyrMultiProcChannel::ReadJournal(KyrOrxStream& stream, KyrOrxJournalList*& journal) {
  journal = nullptr;
  if (state_ != kReading || !GetFactory()) return KYR_E_FAIL;
  bool follows = false;
  stream.ReadBoolean(follows, "");
  // Answer 1 marks a record without journal, as opposed to KYR_E_FAIL for a wrong state or no
  // factory.
  if (!follows) return 1;
  journal = TopoDebugTools::UnStreamJournal(stream, GetFactory());
  return journal ? 0 : 1;
}

long KyrMultiProcChannel::WriteDiagnoses(KyrOrxStream& stream,
                                         const KyrListPtrKyrOrxDiagnosis& diagnoses) {
  AppendCount(stream, diagnoses.Size());
  for (int i = 1; i <= diagnoses.Size(); ++i) {
    long result = WriteDiagnosisRecord(stream, diagnoses[i]);
    if (KyrMProcFailed(result)) return result;
  }
  return 0;
}

long KyrMultiProcChannel::ReadDiagnoses(KyrOrxStream& stream,
                                        KyrListPtrKyrOrxDiagnosis& diagnoses) {
  uint32_t count = 0;
  stream.ReadULong(count, "");
  for (uint32_t k = 0; k < count; ++k) {
    std::unique_ptr<KyrError> error;
    KyrOrxDiagnosis* diagnosis = nullptr;
    long result = ReadError(stream, error, diagnosis);
    // Status 0 alone is not enough: a record with nbErrors 0, or one holding an ordinary error,
    // also gives 0 but no diagnosis, and is refused here.
    if (result == 0 && diagnosis) {
      diagnoses.Append(diagnosis);
      continue;
    }
    if (diagnosis) diagnosis->Release();
    return KYR_E_FAIL;
  }
  return 0;
}

long KyrMultiProcChannel::WriteClientStream(KyrOrxStream& stream) {
  // The size comes ahead of the block so that an empty client stream has no block at all, and so
  // that ReadClientStream can compare it with the number of bytes it got.
  stream.WriteULong(static_cast<uint32_t>(clientStream_.size()), "taskSize");
  if (!clientStream_.empty()) KyrMProcRecordFields::WriteBytes(stream, clientStream_, "");
  return 0;
}

long KyrMultiProcChannel::ReadClientStream(KyrOrxStream& stream) {
  uint32_t size = 0;
  stream.ReadULong(size, "taskSize");
  clientStream_.clear();
  if (size == 0) return 0;
  std::vector<uint8_t> bytes = KyrMProcRecordFields::ReadBytes(stream, "");
  if (bytes.size() != size) return KYR_E_FAIL;
  clientStream_ = std::move(bytes);
  return 0;
}

// Writes 0 for no error, else 1 and the error's description. A KyrTopOpInError adds its diagnosis
// count and records: with two diagnoses the stream holds 1, description, 2, then two records that
// each start with their own 1.
long KyrMultiProcChannel::WriteError(KyrOrxStream& stream, const KyrError* error) {
  if (!error) {
    stream.WriteShort(0, "nbErrors");
    return 0;
  }
  stream.WriteShort(1, "nbErrors");
  KyrGMErrorInfo info(error, 0);
  info.Write(stream);
  if (const auto* opError = dynamic_cast<const KyrTopOpInError*>(error)) {
    const KyrListPtrKyrOrxDiagnosis& diagnoses = opError->GetDiagnosisList();
    AppendCount(stream, diagnoses.Size());
    for (int i = 1; i <= diagnoses.Size(); ++i) {
      long result = WriteDiagnosisRecord(stream, diagnoses[i]);
      if (KyrMProcFailed(result)) return result;
    }
  }
  return 0;
}

long KyrMultiProcChannel::WriteDiagnosisRecord(KyrOrxStream& stream,
                                               const KyrOrxDiagnosis* diagnosis) {
  if (!diagnosis) return KYR_E_FAIL;
  stream.WriteShort(1, "nbErrors");
  KyrGMErrorInfo info("KyrOrxDiagnosis", diagnosis->GetErrorId(),
                      diagnosis->GetMessageId().c_str(), diagnosis->GetCatalog().c_str(), 0);
  info.Write(stream);
  KyrListPtrKyrBody lists[3];
  diagnosis->GetLocationWithInputBodies(lists[0], lists[1], lists[2]);
  // The three lists name their bodies by 1-based position in one object list (0 for none), so
  // that a body in several lists comes back as one body.
  KyrListPtrKyrIOrxObject objects;
  // For lists (A, B), (A, null) and (C) the object list becomes A, B, C and the positions 1 2, 1 0
  // and 3.
  std::vector<int32_t> positions[3];
  for (int l = 0; l < 3; ++l) {
    AppendCount(stream, lists[l].Size());
    for (int i = 1; i <= lists[l].Size(); ++i) {
      KyrBody* body = lists[l][i];
      int32_t position = 0;
      if (body) {
        position = objects.Locate(body);
        if (position == 0) {
          objects.Append(body);
          position = objects.Size();
        }
      }
      positions[l].push_back(position);
    }
  }
  // Positions follow only after all three counts, the order in which ReadError takes them; the
  // example above gives 2 2 1, then 1 2 1 0 3, then the object block.
  for (const std::vector<int32_t>& list : positions)
    for (int32_t position : list) stream.WriteLong(position, "");
  // Without bodies no object block is written; the reader sees this from a highest position of 0.
  if (objects.Size() == 0) return 0;
  if (!GetFactory()) return KYR_E_FAIL;
  return KyrMProcRecordFields::WriteObjects(stream, objects);
}

// Reads one record and sets at most one of the two outputs: `diagnosis` for a diagnosis record,
// `error` for another class, neither for a count of 0. The caller owns what it gets. It calls
// itself for the diagnoses inside a KyrTopOpInError.
long KyrMultiProcChannel::ReadError(KyrOrxStream& stream, std::unique_ptr<KyrError>& error,
                                    KyrOrxDiagnosis*& diagnosis) {
  error.reset();
  diagnosis = nullptr;
  short count = 0;
  stream.ReadShort(count, "nbErrors");
  if (count == 0) return 0;
  if (count != 1) return KYR_E_FAIL;
  KyrGMErrorInfo info;
  info.Read(stream);
  const std::string className = info.GetClassName().CastToCharPtr();
  if (className == "KyrTopOpInError") {
    auto opError = std::make_unique<KyrTopOpInError>(info.GetErrorNumber(),
                                                     info.GetMessageId().c_str(),
                                                     info.GetCatalog().c_str());
    uint32_t diagnosisCount = 0;
    stream.ReadULong(diagnosisCount, "");
    for (uint32_t k = 0; k < diagnosisCount; ++k) {
      std::unique_ptr<KyrError> nested;
      KyrOrxDiagnosis* read = nullptr;
      long result = ReadError(stream, nested, read);
      // Only diagnoses may be nested; returning here also frees the half-filled error with those
      // already added.
      if (result != 0 || !read) {
        if (read) read->Release();
        return KYR_E_FAIL;
      }
      opError->AddDiagnosis(read);  // the reference passes to the error
    }
    error = std::move(opError);
    return 0;
  }
  if (className == "KyrOrxDiagnosis") {
    uint32_t counts[3] = {0, 0, 0};
    for (uint32_t& n : counts) stream.ReadULong(n, "");
    std::vector<int32_t> positions[3];
    int32_t highest = 0;
    for (int l = 0; l < 3; ++l) {
      // Refuses a damaged count before the loop, since there cannot be more positions than bytes
      // left to read.
      if (counts[l] > stream.GetNumberOfBytesToRead()) return KYR_E_FAIL;
      for (uint32_t i = 0; i < counts[l]; ++i) {
        int32_t position = 0;
        stream.ReadLong(position, "");
        if (position < 0) return KYR_E_FAIL;
        highest = std::max(highest, position);
        positions[l].push_back(position);
      }
    }
    KyrListPtrKyrIOrxObject objects;
    if (highest > 0) {
      KyrGeoFactory* factory = GetFactory();
      if (!factory) return KYR_E_FAIL;
      if (KyrMProcFailed(KyrMProcRecordFields::ReadObjects(stream, *factory, objects)))
        return KYR_E_FAIL;
      // Checked before the positions are used as indices into the 1-based object list.
      if (highest > objects.Size()) return KYR_E_FAIL;
    }
    KyrListPtrKyrBody lists[3];
    for (int l = 0; l < 3; ++l)
      for (int32_t position : positions[l])
        lists[l].Append(position > 0 ? dynamic_cast<KyrBody*>(objects[position]) : nullptr);
    diagnosis = new KyrOrxDiagnosis(info.GetMessageId().c_str(), info.GetCatalog().c_str());
    diagnosis->SetErrorId(info.GetErrorNumber());
    // Equal sizes let locations and input bodies be set as matching lists; otherwise only the
    // non-null locations are added, without input bodies.
    if (lists[1].Size() == lists[0].Size()) {
      diagnosis->SetLocationWithInputBodies(lists[0], lists[1]);
    } else {
      for (int i = 1; i <= lists[0].Size(); ++i)
        if (lists[0][i]) diagnosis->AddLocation(lists[0][i]);
    }
    for (int i = 1; i <= lists[2].Size(); ++i)
      if (lists[2][i]) diagnosis->AddContext(lists[2][i]);
    return 0;
  }
  // Every other class comes back as a KyrInputError with the message identifier and catalog, so
  // the receiver cannot tell the original class by type.
  error = std::make_unique<KyrInputError>(info.GetMessageId(), info.GetCatalog());
  return 0;
}
