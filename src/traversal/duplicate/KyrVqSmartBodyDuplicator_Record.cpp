// The record and dump members of the model's smart body duplicator, and its replay loader.

#include <cstdint>
#include <vector>

#include "KyrBody.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrListTypes.h"
#include "KyrMathStreamImpl.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrRecordFields.h"
#include "KyrReplayDump.h"
#include "KyrTopCheckJournalType.h"
#include "KyrTopData.h"
#include "KyrVqReplayLoaders.h"
#include "KyrVqSmartAssociationTable.h"
#include "KyrVqSmartBodyDuplicator.h"
#include "KyrVqTopology.h"
#include "KyrVqduplicateManager.h"

namespace {

constexpr const char* kId = "TopSmartBodyDuplicator";
// The mark that opens the options of the new form of the record, where the old form starts
// with the number of initial bodies.
constexpr int32_t kNewFormMark = -1;
constexpr short kRecordVersion = 1;

// The lying-on modes of the duplicator and their values in the record.
constexpr int kLyingOnNoCopy = 0;
constexpr short kRecordedNoCopy = 0;
constexpr short kRecordedTransfer = 1;
constexpr short kRecordedCopy = 2;

// The recorded value of the lying-on mode `mode`; -1 for a mode outside the three.
short LyingOnToRecord(int mode) {
  if (mode == kLyingOnNoCopy) return kRecordedNoCopy;
  if (mode == KyrVqduplicateManager::kDuplicateLyingOn) return kRecordedCopy;
  if (mode == KyrVqduplicateManager::kRelinkLyingOn) return kRecordedTransfer;
  return -1;
}

// The lying-on mode of the recorded value `value`; -1 for a value outside the three.
int LyingOnFromRecord(short value) {
  if (value == kRecordedNoCopy) return kLyingOnNoCopy;
  if (value == kRecordedTransfer) return KyrVqduplicateManager::kRelinkLyingOn;
  if (value == kRecordedCopy) return KyrVqduplicateManager::kDuplicateLyingOn;
  return -1;
}

// Bytes of one value of an array of unsigned longs, at least.
constexpr uint32_t kULongBytes = 4;

}  // namespace

void KyrVqSmartBodyDuplicator::RequireDefinitionOfInputAndOutputObjects() {
  KyrListPtrKyrBody bodies;
  GetInitialBodies(bodies);
  for (int i = 1; i <= bodies.Size(); ++i) AddInputBody(bodies[i], KyrTopCheckJournalType_CopyMode);
  KyrSmartBodyDuplicator::RequireDefinitionOfInputAndOutputObjects();
}

void KyrVqSmartBodyDuplicator::Dump(KyrOrxOutput& out) {
  KyrTopOperator::Dump(out);
  out << " Body where copy is done  = " << KyrReplayDump::TagOf(GetResultBody()) << "\n";
  KyrListPtrKyrBody bodies;
  GetInitialBodies(bodies);
  out << " Body copied =  { ";
  for (int i = 1; i <= bodies.Size(); ++i) out << KyrReplayDump::TagOf(bodies[i]) << " ";
  out << "}."
      << "\n";
  out << " Duplication mode of Edges/Vertices is " << (GetFullDuplication() ? "FULL" : "DEFAULT")
      << "\n";
  out << " Duplication of LyingOn Links is ";
  switch (LyingOnToRecord(GetDuplicateLyingOn())) {
    case kRecordedNoCopy:
      out << "NOCOPY";
      break;
    case kRecordedCopy:
      out << "COPY";
      break;
    case kRecordedTransfer:
      out << "TRANSFERT";
      break;
    default:
      KyrOrxnull(__FILE__, __LINE__);
      break;
  }
  out << "\n";
  if (nbLogFilters_ > 0) {
    out << " Filters = { ";
    for (int i = 0; i < nbLogFilters_; ++i) out << logFilters_[i] << " ";
    out << "}."
        << "\n";
  } else {
    out << " No Filter defined."
        << "\n";
  }
  out << " OptimizedInCaseOfNoTouch  is " << (optimizedInCaseOfNoTouch_ ? "TRUE" : "FALSE")
      << "\n";
}

void KyrVqSmartBodyDuplicator::DumpOutput(KyrOrxOutput& out) const {
  const int count = GetNbDuplications();
  out << "NumberOfDuplications : " << count << "\n";
  for (int i = 0; i < count; ++i) {
    KyrVqTopology* input = table_->GetInput(i);
    KyrVqTopology* copy = input ? table_->Find(input) : nullptr;
    out << "  " << (input ? input->GetTag() : 0u) << " -> " << (copy ? copy->GetTag() : 0u) << "\n";
  }
}

void KyrVqSmartBodyDuplicator::WriteInput(KyrOrxStream& stream) {
  if (!GetResultBody()) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  KyrTopOperator::WriteInput(stream);
  KyrListPtrKyrBody bodies;
  GetInitialBodies(bodies);
  short lyingOn = LyingOnToRecord(GetDuplicateLyingOn());
  if (lyingOn < 0) {
    KyrOrxnull(__FILE__, __LINE__);
    lyingOn = static_cast<short>(GetDuplicateLyingOn());
  }
  stream.WriteLong(kNewFormMark, "NewOption");
  stream.OpenWriteStreamHeader(1);
  stream.WriteShort(kRecordVersion, "iVersion");
  stream.WriteBoolean(optimizedInCaseOfNoTouch_, "OptimizedInCaseOfNoTouch");
  stream.CloseWriteStreamHeader();
  stream.WriteLong(bodies.Size(), "InitialBodiesSize");
  stream.WriteShort(GetFullDuplication(), "FullDuplication");
  stream.WriteShort(lyingOn, "LyingOnDup");
  stream.WriteShort(static_cast<short>(nbLogFilters_), "NumberOfFilters");
  if (nbLogFilters_ > 0) {
    const std::vector<uint32_t> filters(logFilters_, logFilters_ + nbLogFilters_);
    stream.GetMathImpl()->WriteULongArray(filters.data(), nbLogFilters_, "Filters");
  }
}

void KyrVqSmartBodyDuplicator::WriteOutput(KyrOrxStream& stream) { WriteTopOutput(stream); }

// The duplicator is made by its recorded target body (the output body of the record) on the
// first initial body; the others are added after. The recorded option of the reuse of untouched
// domains is applied both ways: the duplicator's constructor may have set it from the level of
// the recorded configuration, and the replay must run with the option the recorded run had.
KyrOrxOperator* KyrLoadTopSmartBodyDuplicator(KyrOrxStream& stream) {
  KyrVqReplayLoaders::CommonSection common(stream);
  if (!common.output) return KyrVqReplayLoaders::Refuse(kId, "no target body");

  bool optimized = true;
  int32_t size = 0;
  stream.ReadLong(size, "InitialBodiesSize");
  if (size == kNewFormMark) {
    const KyrStreamHeaderMark mark = stream.OpenReadStreamHeader(1);
    short version = 1;
    stream.ReadShort(version, "iVersion");
    if (version % 2 != 0) stream.ReadBoolean(optimized, "OptimizedInCaseOfNoTouch");
    stream.CloseReadStreamHeader(mark);
    stream.ReadLong(size, "InitialBodiesSize");
  }
  if (size != common.copied.Size()) {
    return KyrVqReplayLoaders::Refuse(kId, "number of initial bodies differs from the record's");
  }
  KyrListPtrKyrBody initial;
  for (KyrIOrxObject* object : common.copied) {
    auto* body = object && object->IsImplementationOfType(KyrOrxTopologyImpl::kBodyCode)
                     ? dynamic_cast<KyrBody*>(object)
                     : nullptr;
    if (!body) return KyrVqReplayLoaders::Refuse(kId, "an initial body is not a body");
    initial.Append(body);
  }
  short full = 0;
  stream.ReadShort(full, "FullDuplication");
  short recordedLyingOn = -1;
  stream.ReadShort(recordedLyingOn, "LyingOnDup");
  const int lyingOn = LyingOnFromRecord(recordedLyingOn);
  if (lyingOn < 0) return KyrVqReplayLoaders::Refuse(kId, "unknown duplication of lying-on links");
  short filterCount = 0;
  stream.ReadShort(filterCount, "NumberOfFilters");
  std::vector<uint32_t> filters;
  if (filterCount > 0) {
    KyrCheckRecordCount(stream, filterCount, kULongBytes, "NumberOfFilters");
    filters.resize(static_cast<std::size_t>(filterCount));
    stream.GetMathImpl()->ReadULongArray(filters.data(), filterCount, "Filters");
  }

  KyrSmartBodyDuplicator* duplicator =
      common.output->CreateSmartDuplicator(initial.Size() > 0 ? initial[1] : nullptr, common.data);
  if (!duplicator) return KyrVqReplayLoaders::Refuse(kId, "the target body made no duplicator");
  duplicator->TransferTouch(true);
  for (int i = 2; i <= initial.Size(); ++i) duplicator->AddInitialBody(initial[i]);
  duplicator->SetFullDuplication(full);
  duplicator->SetDuplicateLyingOn(lyingOn);
  duplicator->SetFreezeMode(common.mode);
  duplicator->DefineInputAndOutputObjects(common.copied, common.notCopied, common.output, nullptr);
  for (uint32_t filter : filters) duplicator->AddLogFilter(filter);
  if (optimized) {
    duplicator->SetOptimizedInCaseOfNoTouch();
  } else {
    KyrSmartBodyDuplicator_ForbidOptimizedInCaseOfNoTouch(duplicator);
  }
  common.journal.HandOver();
  return duplicator;
}
