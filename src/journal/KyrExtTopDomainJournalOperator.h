#pragma once

#include "KyrExtTopOperator.h"
#include "KyrListTypes.h"
#include "KyrOrxPool.h"

class KyrBody;
class KyrOrxJournalList;
class KyrOrxOutput;

/// The work of the domain journal operator: it holds the input bodies (no references), the
/// output body and the journal of cells (not owned), runs the graph of domains on them and keeps
/// the journal of domains until it is taken.
///
/// Debug switches (integers, read once and only when the platform's debugging is available):
/// "KyrComputeDomainJournal_CheckInput" and "KyrComputeDomainJournal_CheckOutput" check the
/// inputs before and the result after the computation (2: a failed check stops the run),
/// "KyrComputeJournalOfDomains_Save" saves the bodies first.
class KyrExtTopDomainJournalOperator : public KyrExtTopOperator {
 public:
  KYR_DECLARE_POOL();

  KyrExtTopDomainJournalOperator();
  /// Deletes the journal of domains still held.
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

 private:
  KyrListPtrKyrBody inputs_;
  KyrBody* output_ = nullptr;
  KyrOrxJournalList* cells_ = nullptr;
  KyrOrxJournalList* result_ = nullptr;
};
