// The record of the clash operator: its identifier, declared inputs, input and output sections,
// the output check and validation of its replay, and its dumps and loader.

#include "KyrBody.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxnull.h"
#include "KyrRecordFields.h"
#include "KyrTopCheckJournal.h"
#include "KyrTopCheckJournalType.h"
#include "KyrTopClashOperatorExt.h"
#include "KyrTopData.h"
#include "KyrVqReplayLoaders.h"

namespace {

// Writes the clash operator's options and answer to a record and reads them back, so that a
// replayed run can be compared with the recorded one. The loader rebuilds an operator from the
// input section, ReadTopOutput keeps the recorded answer, and ValidateTopOutput compares it with
// the answer of the new run. In both sections the common part comes first and the operator's own
// header block follows, and reader and writer must keep the same field order. A further input
// field needs a higher version here and its own version test in the loader.
constexpr short kRecordVersion = 3;

int PersistentTag(const KyrIOrxObject* object) {
  // Zero stands for a null object as well as for one without a bound implementation, so the dump
  // can print a tag without testing either.
  const KyrOrxObject* impl = object ? object->GetBoundImplementation() : nullptr;
  return impl ? impl->GetPersistentTag() : 0;
}

KyrTopClashOperatorExt* ClashExtension(const KyrTopOperator* op) {
  // Gives null for a missing or foreign extension, where Extension() raises an error. The methods
  // here can therefore report the case or fall back to the common behaviour.
  return dynamic_cast<KyrTopClashOperatorExt*>(op->GetTopExtensible(false));
}

}  // namespace

const char* KyrTopClashOperatorImpl::GetDefaultOperatorId() { return "KyrTopClash"; }

const char* KyrTopClashOperatorImpl::GetOperatorId() const { return GetDefaultOperatorId(); }

// The run's answer: clash or no clash; any other state (no run yet) is reported and is no clash.
bool KyrTopClashOperatorImpl::Answer() const {
  KyrTopClashOperatorExt* ext = ClashExtension(this);
  // A missing extension is treated as -1, so it reads as no clash without a report; the report is
  // left for the unset value 2.
  const int state = ext ? ext->GetClashAnswerValue() : -1;
  if (state != 1 && state != -1) KyrOrxnull(__FILE__, __LINE__);
  return state == 1;
}

void KyrTopClashOperatorImpl::RequireDefinitionOfInputAndOutputObjects() {
  if (KyrTopClashOperatorExt* ext = ClashExtension(this)) {
    if (ext->GetFirstBody() && ext->GetSecondBody()) {
      // The order matters: the loader takes the first body from position 1 of the uncopied inputs
      // and the second from position 2.
      AddInputBody(ext->GetFirstBody(), KyrTopCheckJournalType_NoCopyMode);
      AddInputBody(ext->GetSecondBody(), KyrTopCheckJournalType_NoCopyMode);
    }
  }
  // The common definition comes last, after the two bodies have been added.
  KyrTopOperator::RequireDefinitionOfInputAndOutputObjects();
}

void KyrTopClashOperatorImpl::WriteInput(KyrOrxStream& stream) {
  KyrTopClashOperatorExt* ext = ClashExtension(this);
  if (!ext) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  // The loader reads the common section before it opens this header, so the base must write first.
  KyrTopOperator::WriteInput(stream);
  stream.OpenWriteStreamHeader(1);
  stream.WriteShort(kRecordVersion, "iVersion");
  stream.WriteBoolean(ext->GetTestOnly(), "");
  // The mode is reduced to on or off: a mode of 5 is written as true and comes back from the
  // loader as 1.
  stream.WriteBoolean(ext->GetClashMode() != 0, "");
  stream.CloseWriteStreamHeader();
}

void KyrTopClashOperatorImpl::WriteTopOutput(KyrOrxStream& stream) {
  KyrTopOperator::WriteTopOutput(stream);
  stream.OpenWriteStreamHeader(1);
  // Answer() gives false before any run, so a record written then holds "no clash" along with a
  // null report.
  stream.WriteBoolean(Answer(), "");
  stream.CloseWriteStreamHeader();
}

KyrTopCheckJournal* KyrTopClashOperatorImpl::ReadTopOutput(KyrOrxStream& stream) {
  KyrTopCheckJournal* reference = KyrTopOperator::ReadTopOutput(stream);
  try {
    bool answer = false;
    KyrReadInRecordHeader(stream, stream.OpenReadStreamHeader(1),
                          [&] { stream.ReadBoolean(answer, ""); });
    referenceAnswer_ = answer ? 1 : 0;
  } catch (...) {
    // The caller never receives the journal when reading the answer fails, so its reference is
    // released here before the error goes on.
    if (reference) reference->Release();
    throw;
  }
  return reference;
}

bool KyrTopClashOperatorImpl::ValidateTopOutput(KyrTopCheckJournal* reference, KyrOrxOutput& out) {
  // The answers are compared before anything else because this is the one check a test-only run
  // can have; it leaves no body to validate.
  if (Answer() != (referenceAnswer_ != 0)) return false;
  KyrTopClashOperatorExt* ext = ClashExtension(this);
  if (ext && ext->GetTestOnly()) return true;
  return KyrTopOperator::ValidateTopOutput(reference, out);
}

int KyrTopClashOperatorImpl::CheckOutput(KyrOrxOutput& out) {
  KyrTopClashOperatorExt* ext = ClashExtension(this);
  // A test-only run has no result body to check, so it counts as correct with 0.
  if (ext && ext->GetTestOnly()) return 0;
  return KyrTopOperator::CheckOutput(out);
}

void KyrTopClashOperatorImpl::Dump(KyrOrxOutput& out) {
  KyrTopOperator::Dump(out);
  KyrTopClashOperatorExt* ext = ClashExtension(this);
  if (!ext) {
    out << "Error: Extensible operator undefined\n";
    return;
  }
  out << (ext->GetTestOnly() ? "Only Diagnostic required" : "Full Clash result required") << "\n";
  // Prints 0 or 1, the same reduced value that the record holds, and not the mode itself.
  out << "TestVolumeInclusion set to " << static_cast<int>(ext->GetClashMode() != 0) << "\n";
  // A missing operand leaves its line out of the dump altogether.
  if (ext->GetFirstBody()) out << "FirstBody = " << PersistentTag(ext->GetFirstBody()) << "\n";
  if (ext->GetSecondBody()) out << "SecondBody = " << PersistentTag(ext->GetSecondBody()) << "\n";
}

void KyrTopClashOperatorImpl::DumpOutput(KyrOrxOutput& out) {
  out << "\n";
  KyrTopOperator::DumpOutput(out);
  // Without this test Answer() would return false and the dump would say "Clash not found" for an
  // operator that has no extension.
  if (!ClashExtension(this)) {
    out << "Error: Extensible operator undefined\n";
    return;
  }
  out << (Answer() ? " Clash found" : " Clash not found") << "\n";
}

// Beyond the common protocol: the bodies are B[1] and B[2]; the test-only flag is read from
// version 2 (default off) and the volume-inclusion flag from version 3 (default on). An
// operator that cannot be made gives null without report.
KyrOrxOperator* KyrLoadKyrTopClash(KyrOrxStream& stream) {
  const char* id = KyrTopClashOperatorImpl::GetDefaultOperatorId();
  KyrVqReplayLoaders::CommonSection common(stream);
  if (!common.factory) return KyrVqReplayLoaders::Refuse(id, "no factory");
  // Positions count from 1. A missing entry or one that is not a body gives null, and the operator
  // is still made; its run then reports the null and stops.
  KyrBody* first =
      common.notCopied.Size() >= 1 ? dynamic_cast<KyrBody*>(common.notCopied[1]) : nullptr;
  KyrBody* second =
      common.notCopied.Size() >= 2 ? dynamic_cast<KyrBody*>(common.notCopied[2]) : nullptr;

  // The version stays -1 when the header holds no bytes, so an empty header is refused by the same
  // range test as an unknown version.
  short version = -1;
  bool testOnly = false, inclusion = true;
  KyrReadInRecordHeader(stream, stream.OpenReadStreamHeader(1), [&] {
    if (stream.GetNumberOfBytesToRead() > 0) stream.ReadShort(version, "iVersion");
    // Leaves the flags unread, since their layout is known for versions 1 to 3 only. The refusal
    // itself follows outside the header.
    if (version < 1 || version > kRecordVersion) return;
    // Version 1 reads neither flag and gives a full intersection with inclusion on; version 2
    // reads the first flag alone; version 3 reads both.
    if (version >= 2) stream.ReadBoolean(testOnly, "");
    if (version >= 3) stream.ReadBoolean(inclusion, "");
  });
  if (version < 1 || version > kRecordVersion)
    return KyrVqReplayLoaders::Refuse(id, "record version outside 1..3");

  KyrTopClashOperator* op = KyrCreateTopClashOperator(common.factory, common.data, first, second);
  if (!op) return nullptr;
  try {
    // Must be set even when the record has no such flag: a new extension starts as test-only,
    // while an old record means the full intersection.
    op->SetTestOnly(testOnly);
    op->SetClashMode(inclusion ? 1 : 0);
    op->SetFreezeMode(common.mode);
    op->DefineInputAndOutputObjects(common.copied, common.notCopied, common.output, nullptr);
  } catch (...) {
    // The operator has not been returned yet, so its reference is dropped here.
    op->Release();
    throw;
  }
  // Done last, once nothing more can throw, so that a failure above leaves the journal with the
  // common section.
  common.journal.HandOver();
  return op;
}
