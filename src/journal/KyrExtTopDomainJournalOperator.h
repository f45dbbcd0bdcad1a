#pragma once

#include "KyrExtTopOperator.h"
#include "KyrListTypes.h"
#include "KyrOrxPool.h"

class KyrBody;
class KyrGeoFactory;
class KyrOrxJournalList;
class KyrOrxOutput;
class KyrOrxStream;
class KyrTopCheckJournal;

/// The work of the domain journal operator: it holds the input bodies (no references), the
/// output body and the journal of cells (not owned), runs the graph of domains on them and keeps
/// the journal of domains until it is taken.
///
/// Debug switches (integers, read once and only when the platform's debugging is available):
/// "KyrComputeDomainJournal_CheckInput" and "KyrComputeDomainJournal_CheckOutput" check the
/// inputs before and the result after the computation (2: a failed check stops the run),
/// "KyrComputeJournalOfDomains_Save" saves the bodies first; "KyrTopComputeDomainJournal_OldStream"
/// and "KyrTopComputeDomainJournal_OldUnstream" write and read the output record without its
/// presence flag.
///
/// Records (KyrTopDomainJournalOperator_Record.cpp), each a header block of version 1 after the
/// common part: the input record holds the short "iVersion" 1 and the journal of cells (when
/// there are a journal and a factory); the output record holds a boolean, true when a journal
/// of domains follows, and that journal. Journals are written as the journal tree of the
/// topological data (KyrTopData::Stream), objects by tag in the operator's factory.
class KyrExtTopDomainJournalOperator : public KyrExtTopOperator {
 public:
  KYR_DECLARE_POOL();

  KyrExtTopDomainJournalOperator();
  /// Deletes the journals of domains still held (result and reference).
  ~KyrExtTopDomainJournalOperator() override;

  /// The journal of cells (a null journal is ignored).
  void SetJournal(KyrOrxJournalList* journal) {
    if (journal) cells_ = journal;
  }
  /// Appends `bodies` to the input bodies.
  void SetInputBodies(const KyrListPtrKyrBody& bodies) { inputs_.Append(bodies); }
  /// The output body, kept only when none is set yet.
  void SetOutputBody(KyrBody* body) {
    if (!output_ && body) output_ = body;
  }
  /// The journal of domains, handed over to the caller (null once taken).
  KyrOrxJournalList* TakeResult();
  const KyrListPtrKyrBody& GetInputBodies() const { return inputs_; }
  KyrBody* GetOutputBody() const { return output_; }
  KyrOrxJournalList* GetJournalOfCells() const { return cells_; }
  /// The journal of domains read from a recorded output (owned; null when none).
  KyrOrxJournalList* GetReferenceJournal() const { return reference_; }

  /// "TopDomainJournal".
  const char* GetOperatorId() const override;
  /// Runs the graph of domains: 0 with a journal of domains, 1 otherwise (also without output
  /// body or journal of cells). An error of the platform's hierarchy is traced and propagates.
  int RunOperator() override;
  /// The inputs' check (debug): warnings for bodies without domains, then the absolute check of
  /// the journal of cells. 0 OK, 1 warnings, 2 KO.
  int CheckInputExt(KyrOrxOutput& out);
  /// The result's check (debug): the relative check of the journal of domains and the domain
  /// rule against the journal of cells. 0 OK, 1 warnings, 2 KO.
  int CheckOutputExt(KyrOrxOutput& out);
  /// The output check of a replay is the result's check (CheckOutputExt).
  int CheckOutput(KyrOrxOutput& out) override { return CheckOutputExt(out); }
  /// Polyhedral and mixed inputs are allowed.
  bool Is_PolyInputs_Allowed() override { return true; }
  bool Is_MixedPolyExactInputs_Allowed() override { return true; }
  /// Declares the output body and then each non-null input body as inputs consumed by the
  /// operator (kind 32), then the base declaration.
  void RequireDefinitionOfInputAndOutputObjects() override;

  // Records, validation and dumps (KyrTopDomainJournalOperator_Record.cpp).
  /// The input record: the common part (KyrExtTopOperator::WriteInput), then the header block.
  void WriteInput(KyrOrxStream& stream) override;
  /// The operator's own part of the output record, written after the common part.
  void WriteTopOutputExt(KyrOrxStream& stream);
  /// Reads the operator's own part of the output record into the reference journal, in the
  /// factory of `check` (the reference read by the common part); nothing is read without
  /// reference or factory. Answers `check`.
  KyrTopCheckJournal* ReadTopOutputExt(KyrOrxStream& stream, KyrTopCheckJournal* check);
  /// Whether the replayed journal of domains maps onto the reference one: false without output
  /// body, result, reference journal, reference object or factory; the journals are mapped from
  /// the reference object's first input body to the output body, the input bodies shared. A
  /// mapping that answers a difference or raises an error of the platform fails.
  bool ValidateTopOutputExt(KyrTopCheckJournal* check, KyrOrxOutput& out);
  /// The dump of the settings: the base's, then the input bodies, the output body and the
  /// journal of cells between two rules.
  void DumpExt(KyrOrxOutput& out);
  /// "Result Journal Of Domains : " and the result's dump, or " NULL.".
  void DumpOutputExt(KyrOrxOutput& out);
  /// "Reference Journal Of Domains : " and the reference journal's dump, or " NULL.".
  void DumpTopOutputExt(KyrOrxOutput& out);
  /// A debug switch of the operator: its integer value when the platform's debugging is
  /// available, else 0.
  static int ReadDebugSwitch(const char* name);

 private:
  /// The debug save of the run: the output body, then the input bodies, in one object stream
  /// written to the test scenario's output stem followed by "_ComputeJournalOfDomains.NOrx",
  /// with the name and " SUCCEEDED " or " FAILED " on `out`. Answers whether the file was
  /// written: without a scenario output, an object that cannot be streamed or a file that
  /// cannot be written, it was not.
  bool SaveInputs(KyrOrxOutput& out);

  KyrListPtrKyrBody inputs_;
  KyrBody* output_ = nullptr;
  KyrOrxJournalList* cells_ = nullptr;
  KyrOrxJournalList* result_ = nullptr;
  KyrOrxJournalList* reference_ = nullptr;
};
