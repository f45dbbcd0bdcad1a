// The records of the domain journal operator, the validation of a replayed run, the dumps, and
// the replay loader.

#include <memory>

#include "KyrBody.h"
#include "KyrError.h"
#include "KyrExtOrxReplay.h"
#include "KyrExtTopDomainJournalOperator.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrJournalsMapping.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrReadOnce.h"
#include "KyrRecordFields.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTopCheckJournal.h"
#include "KyrTopCheckJournalType.h"
#include "KyrTopData.h"
#include "KyrTopDomainJournalOperator.h"
#include "KyrTopExtensionOutput.h"
#include "KyrTopJournalToolsCells.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqReplayLoaders.h"

namespace {
using KyrTopJournalToolsCells::TagOf;

constexpr const char* kId = "TopDomainJournal";
// Shared by the writers and the readers of this operator's records, input and output alike, so
// changing it affects both sides at once.
constexpr int kHeaderVersion = 1;
// Written as the first field of the input record. The loader reads it to move past it and does not
// branch on it, so raising the number alone changes nothing on reading.
constexpr short kRecordVersion = 1;

// Leaves out the flag that says whether a journal follows in the output record. It pairs with
// OldUnstream: a record written without the flag has to be read without it, or the start of the
// journal would be taken for the flag.
bool OldStream() {
  static KyrReadOnce<bool> once;
  return once.Get([] {
    return KyrExtTopDomainJournalOperator::ReadDebugSwitch("KyrTopComputeDomainJournal_OldStream") !=
           0;
  });
}

// The reading side of the pair. When set, a journal is taken to be present, since the record has
// no flag to say otherwise.
bool OldUnstream() {
  static KyrReadOnce<bool> once;
  return once.Get([] {
    return KyrExtTopDomainJournalOperator::ReadDebugSwitch(
               "KyrTopComputeDomainJournal_OldUnstream") != 0;
  });
}

// A journal is written as the journal tree of topological data that hold it alone, so that the
// records share one layout (and one damage check of their counts) with the common part.
void WriteJournal(KyrOrxJournalList* journal, KyrGeoFactory* factory, KyrOrxStream& stream) {
  KyrTopData holder(nullptr, journal);
  holder.Stream(factory, stream);
}

// The journal written by WriteJournal, handed to the caller (null when the data held none).
KyrOrxJournalList* ReadJournal(KyrGeoFactory* factory, KyrOrxStream& stream) {
  KyrTopData holder;
  holder.UnStream(factory, stream, 1);
  KyrOrxJournalList* journal = holder.GetJournal();
  // Detaches the journal from the local holder before the holder is destroyed, so that the caller
  // is left as its owner.
  holder.SetJournal(nullptr);
  return journal;
}

// Null when the extension is missing or of another type; the methods below differ in how they
// treat that case.
KyrExtTopDomainJournalOperator* ExtensionOf(const KyrTopDomainJournalOperator& op) {
  return dynamic_cast<KyrExtTopDomainJournalOperator*>(op.GetTopExtensible(false));
}

// The configuration of the record's data goes to the journal read and to its nested lists of
// kind 10 when its level is recent enough to deploy configurations.
void DeployConfiguration(const KyrTopData& data, KyrOrxJournalList* journal) {
  // Does nothing for a null journal, which the loader passes when the record holds no journal of
  // cells, nor when the data carry no configuration or one below the required level.
  KyrSoftwareConfiguration* configuration = data.GetSoftwareConfiguration();
  if (!journal || !configuration ||
      configuration->GetGeneralLevel() < KyrOrxVersionLevel_AllOrx_DeploySoftwareConfigurationV4)
    return;
  journal->SetConfiguration(configuration);
  // Walks the children with Next, starting from the first. CastToReportList gives null for a child
  // that is not a list, and such children, like lists of another kind, are left as they are.
  for (KyrOrxJournal* child = journal->Next(); child; child = journal->Next(child)) {
    KyrOrxJournalList* list = child->CastToReportList();
    if (list && list->GetKind() == 10) list->SetConfiguration(configuration);
  }
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// Extension

void KyrExtTopDomainJournalOperator::RequireDefinitionOfInputAndOutputObjects() {
  // The output body must be declared before the inputs. The loader takes the first body of the
  // record as the output, and ValidateTopOutputExt takes the first reference body in the same way;
  // declaring an input first would make both use the wrong body.
  AddInputBody(output_, KyrTopCheckJournalType_NoCopyMode);
  for (KyrBody* body : inputs_)
    if (body) AddInputBody(body, KyrTopCheckJournalType_NoCopyMode);
  KyrExtTopOperator::RequireDefinitionOfInputAndOutputObjects();
}

// The common part comes first because the loader reads it first, and it supplies the factory
// needed to read the journal.
void KyrExtTopDomainJournalOperator::WriteInput(KyrOrxStream& stream) {
  KyrExtTopOperator::WriteInput(stream);
  stream.OpenWriteStreamHeader(kHeaderVersion);
  stream.WriteShort(kRecordVersion, "iVersion");
  // Without a journal or a factory the header holds the version alone. No flag marks this: the
  // loader notices that no bytes are left after the version.
  if (cells_ && GetFactory()) WriteJournal(cells_, GetFactory(), stream);
  stream.CloseWriteStreamHeader();
}

void KyrExtTopDomainJournalOperator::WriteTopOutputExt(KyrOrxStream& stream) {
  stream.OpenWriteStreamHeader(kHeaderVersion);
  // The flag lets the reader tell a null result from a journal. For a null result it is the sole
  // content of the header.
  if (!OldStream()) stream.WriteBoolean(result_ != nullptr, "");
  if (result_) WriteJournal(result_, GetFactory(), stream);
  stream.CloseWriteStreamHeader();
}

// The factory comes from the check journal; without one, nothing is read and the earlier reference
// stays. The check journal is handed back as it came, while the journal read is kept in reference_
// for the validation and the dump.
KyrTopCheckJournal* KyrExtTopDomainJournalOperator::ReadTopOutputExt(KyrOrxStream& stream,
                                                                     KyrTopCheckJournal* check) {
  KyrGeoFactory* factory = check ? check->GetFactory() : nullptr;
  if (!factory) return check;
  const KyrStreamHeaderMark mark = stream.OpenReadStreamHeader(kHeaderVersion);
  KyrOrxJournalList* read = nullptr;
  KyrReadInRecordHeader(stream, mark, [&] {
    bool present = true;
    if (!OldUnstream()) stream.ReadBoolean(present, "");
    if (present) read = ReadJournal(factory, stream);
  });
  // The former reference is dropped only after the reading, so an error thrown while reading
  // leaves it in place. A record flagged as empty sets reference_ to null, and the validation then
  // answers false.
  delete reference_;
  reference_ = read;
  return check;
}

// Needs a finished run and a reference read earlier by ReadTopOutputExt. A missing piece counts as
// a failed validation rather than an error.
bool KyrExtTopDomainJournalOperator::ValidateTopOutputExt(KyrTopCheckJournal* check,
                                                          KyrOrxOutput& out) {
  if (!output_ || !result_ || !reference_ || !check || !GetFactory()) return false;
  KyrListPtrKyrBody referenceInputs;
  check->GetInputBodies(referenceInputs);
  // Lists are numbered from 1, and the first body declared by the operator is its output, so entry
  // 1 is the recorded counterpart of output_.
  KyrBody* referenceBody = referenceInputs.Size() > 0 ? referenceInputs[1] : nullptr;
  if (!referenceBody) return false;
  KyrOrxOutput& status = KyrOrxOutput::GetOut();
  try {
    // Pairs the recorded body and journal with those of this run, then adds the input bodies
    // before Run. Only a return of 0 from Run makes the validation succeed.
    KyrJournalsMapping mapping(referenceBody, reference_, output_, result_, out);
    for (KyrBody* body : inputs_) mapping.AddInputBody(body);
    return mapping.Run() == 0;
  } catch (KyrError& error) {
    // An error of the not yet built kind goes on to the caller, so that it is not mistaken for a
    // difference between the journals. Other KyrErrors are flushed and counted as a failed
    // validation.
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    out << "<** Exception Thrown under JournalMapping"
        << "\n";
    status << "   Domain Journal Mapping : KO"
           << "\n";
    error.Flush();
    return false;
  }
}

void KyrExtTopDomainJournalOperator::DumpExt(KyrOrxOutput& out) {
  KyrExtTopOperator::Dump(out);
  out << "========================"
      << "\n"
      << "KyrTopDomainJournalOperator: "
      << "\n"
      << "Input Bodies : ";
  if (inputs_.Size() > 0) {
    out << "\n";
    for (int i = 1; i <= inputs_.Size(); ++i)
      out << "\t_ListOfInputBodies[" << i << "] = " << TagOf(inputs_[i]) << "\n";
  } else {
    out << " No "
        << "\n";
  }
  out << "\n"
      << "Output Body Tag : " << TagOf(output_) << "\n"
      << "Journal of Cells : "
      << "\n";
  if (cells_) {
    out << "\t";
    cells_->Dump(out);
  }
  out << "\n"
      << "========================"
      << "\n";
}

namespace {
// Shared by the dumps of the result and of the reference, so that both have the same layout and
// can be compared as text. A null journal prints " NULL." on the title's line.
void DumpJournalOfDomains(KyrOrxOutput& out, const char* title, const KyrOrxJournalList* journal) {
  out << title;
  if (journal) {
    out << "\n";
    journal->Dump(out);
  } else {
    out << " NULL.";
  }
  out << "\n";
}
}  // namespace

void KyrExtTopDomainJournalOperator::DumpOutputExt(KyrOrxOutput& out) {
  DumpJournalOfDomains(out, "Result Journal Of Domains : ", result_);
}

void KyrExtTopDomainJournalOperator::DumpTopOutputExt(KyrOrxOutput& out) {
  DumpJournalOfDomains(out, "Reference Journal Of Domains : ", reference_);
}

// ---------------------------------------------------------------------------------------------
// Operator

void KyrTopDomainJournalOperator::RequireDefinitionOfInputAndOutputObjects() {
  // The extension declares before the base, which keeps the output body at the front of the
  // record.
  if (KyrExtTopDomainJournalOperator* ext = ExtensionOf(*this))
    ext->RequireDefinitionOfInputAndOutputObjects();
  KyrTopOperator::RequireDefinitionOfInputAndOutputObjects();
}

bool KyrTopDomainJournalOperator::IsRecordable() const { return ExtensionOf(*this) != nullptr; }

// The base operator's WriteInput is not called here, because the extension's method starts by
// writing the common part.
void KyrTopDomainJournalOperator::WriteInput(KyrOrxStream& stream) {
  KyrExtTopDomainJournalOperator* ext = ExtensionOf(*this);
  if (!ext) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  // Declares the bodies only if that has not been done yet, so a caller that declared them
  // beforehand does not get them added a second time.
  if (!IsFullyDefinedForInputAndOutputObjects()) RequireDefinitionOfInputAndOutputObjects();
  ext->WriteInput(stream);
}

void KyrTopDomainJournalOperator::WriteTopOutput(KyrOrxStream& stream) {
  KyrExtTopDomainJournalOperator* ext = ExtensionOf(*this);
  if (!ext) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  // The common output precedes the extension's, and ReadTopOutput reads them in the same order;
  // changing one side alone would shift the reading of the record.
  KyrTopOperator::WriteTopOutput(stream);
  ext->WriteTopOutputExt(stream);
}

KyrTopCheckJournal* KyrTopDomainJournalOperator::ReadTopOutput(KyrOrxStream& stream) {
  KyrTopCheckJournal* check = KyrTopOperator::ReadTopOutput(stream);
  return KyrTopExtensionOutput::Read(ExtensionOf(*this), stream, check);
}

bool KyrTopDomainJournalOperator::ValidateTopOutput(KyrTopCheckJournal* reference,
                                                    KyrOrxOutput& out) {
  return KyrTopExtensionOutput::Validate(ExtensionOf(*this), reference, out, __FILE__, __LINE__);
}

void KyrTopDomainJournalOperator::Dump(KyrOrxOutput& out) {
  KyrTopOperator::Dump(out);
  if (KyrExtTopDomainJournalOperator* ext = ExtensionOf(*this)) ext->DumpExt(out);
}

void KyrTopDomainJournalOperator::DumpOutput(KyrOrxOutput& out) {
  KyrTopOperator::DumpOutput(out);
  if (KyrExtTopDomainJournalOperator* ext = ExtensionOf(*this)) ext->DumpOutputExt(out);
}

void KyrTopDomainJournalOperator::DumpTopOutput(KyrTopCheckJournal* reference, KyrOrxOutput& out) {
  KyrTopOperator::DumpTopOutput(reference, out);
  if (KyrExtTopDomainJournalOperator* ext = ExtensionOf(*this)) ext->DumpTopOutputExt(out);
}

// ---------------------------------------------------------------------------------------------
// Loader

// The common part names the output body first and then the input bodies, all consumed by the
// operator; the header holds the record version and the journal of cells, which goes to the
// replay of the stream to be deleted with it (a stream without replay is refused).
KyrOrxOperator* KyrLoadTopDomainJournal(KyrOrxStream& stream) {
  KyrExtOrxReplay* replay = KyrExtOrxReplay::GetStreamReplay(stream);
  // Tested before anything is read, since the replay is what will own the journal of cells at the
  // end.
  if (!replay) return KyrVqReplayLoaders::Refuse(kId, "no replay");
  KyrTopData data;
  KyrBodyFreezeMode mode = KyrBodyFreezeMode_On;
  KyrListPtrKyrIOrxObject copied, notCopied;
  KyrGeoFactory* factory = nullptr;
  KyrBody* output = nullptr;
  KyrVqReplayLoaders::RecordJournal dataJournal(stream, data);
  KyrTopOperator::LoadInOutput(stream, factory, data, mode, copied, notCopied, output, nullptr,
                               nullptr, nullptr);
  if (!factory) return KyrVqReplayLoaders::Refuse(kId, "no factory");

  KyrListPtrKyrBody bodies;
  // The bodies not copied go first because the operator declares its own in no-copy mode, with the
  // output in front. Taking the copied list first could put another body at index 1, which is read
  // as the output below.
  for (const KyrListPtrKyrIOrxObject* list : {&notCopied, &copied}) {
    for (KyrIOrxObject* object : *list) {
      // The type code is tested before the cast, and a null object fails like one of another type.
      // A single such entry refuses the whole record, as skipping it could move an input into the
      // place of the output.
      auto* body = object && object->IsImplementationOfType(KyrOrxTopologyImpl::kBodyCode)
                       ? dynamic_cast<KyrBody*>(object)
                       : nullptr;
      if (!body) return KyrVqReplayLoaders::Refuse(kId, "an input that is not a body");
      bodies.Append(body);
    }
  }
  // A single body is enough: it becomes the output and the list of inputs stays empty.
  if (bodies.Size() == 0) return KyrVqReplayLoaders::Refuse(kId, "no output body");

  std::unique_ptr<KyrOrxJournalList> cells;
  const KyrStreamHeaderMark mark = stream.OpenReadStreamHeader(kHeaderVersion);
  KyrReadInRecordHeader(stream, mark, [&] {
    short version = -1;
    stream.ReadShort(version, "iVersion");  // its value is not used
    // Bytes left after the version mean that a journal was written. Until the release below the
    // unique_ptr owns it, so a refusal in between deletes it.
    if (stream.GetNumberOfBytesToRead() > 0) cells.reset(ReadJournal(factory, stream));
  });
  DeployConfiguration(data, cells.get());

  KyrTopDomainJournalOperator* op = KyrCreateTopDomainJournalOperator(factory, data);
  if (!op) return KyrVqReplayLoaders::Refuse(kId, "no operator made");
  KyrBody* outputBody = bodies[1];
  KyrListPtrKyrBody inputs;
  // The output is left out of the inputs wherever it recurs, and repeated inputs are merged. For
  // the bodies A, B, A, C, B the output is A and the inputs are B and C.
  for (int i = 2; i <= bodies.Size(); ++i)
    if (bodies[i] != outputBody) inputs.Append(bodies[i]);
  inputs.RemoveDuplicates();
  op->SetInputBodies(inputs);
  op->SetOutputBody(outputBody);
  // The operator gets a plain pointer that it does not own, and it must get it before the release
  // on the next line, after which cells is empty.
  op->SetJournal(cells.get());
  replay->AddToolsToDelete(cells.release());
  // Reached only when the operator is about to be returned; the refusals above leave without
  // handing the journal of the data over.
  dataJournal.HandOver();
  return op;
}
