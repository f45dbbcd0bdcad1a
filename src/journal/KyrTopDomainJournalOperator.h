#pragma once

#include "KyrListTypes.h"
#include "KyrTopOperator.h"

class KyrBody;
class KyrGeoFactory;
class KyrOrxJournalList;
class KyrOrxOutput;
class KyrOrxStream;
class KyrTopCheckJournal;
class KyrOrxVirtualMetaClass;
class KyrTopData;

/// The operator that computes the journal of domains of an operation from its journal of cells,
/// its input bodies and its output body (identifier "TopDomainJournal"). Its work lives in its
/// extension, KyrExtTopDomainJournalOperator, which runs the graph of domains. Make it with
/// KyrCreateTopDomainJournalOperator; give it its inputs, Run it (0 success, 1 failure), and take
/// the journal of domains with GetResult.
class KyrTopDomainJournalOperator : public KyrTopOperator {
 public:
  /// The class's meta-class, made once over that of KyrTopOperator.
  static const KyrOrxVirtualMetaClass* StaticMetaClass();
  const KyrOrxVirtualMetaClass* GetMetaClass() const override;
  const char* GetOperatorId() const override;

  /// Appends `bodies` to the input bodies.
  void SetInputBodies(const KyrListPtrKyrBody& bodies);
  /// The output body; the first non-null body given is kept.
  void SetOutputBody(KyrBody* body);
  /// The journal of cells (not owned); a null journal is ignored.
  void SetJournal(KyrOrxJournalList* journal);
  /// The operator gives a journal, not a body.
  bool GivesBodyAsResult() override { return false; }
  /// Hands the computed journal of domains over into `journal` (the caller owns it; null after a
  /// failed run or once taken) and answers null: the operator makes no body.
  KyrBody* GetResult(KyrOrxJournalList*& journal) override;
  using KyrTopOperator::GetResult;

  // Record and replay (KyrTopDomainJournalOperator_Record.cpp): the extension's records,
  // validation and dumps after the common ones.
  /// The operator is topological although it gives a journal rather than a body, so that the
  /// replay records, checks and validates it.
  KyrTopOperator* IsTopological() override { return this; }
  /// The extension's declaration (output body, then input bodies), then the base's.
  void RequireDefinitionOfInputAndOutputObjects() override;
  /// Recordable whenever the operator has its extension.
  bool IsRecordable() const override;
  void WriteInput(KyrOrxStream& stream) override;
  void WriteTopOutput(KyrOrxStream& stream) override;
  KyrTopCheckJournal* ReadTopOutput(KyrOrxStream& stream) override;
  /// The journal of domains against the recorded one (the extension's validation alone: the
  /// operator makes no body to map).
  bool ValidateTopOutput(KyrTopCheckJournal* reference, KyrOrxOutput& out) override;
  void Dump(KyrOrxOutput& out) override;
  void DumpOutput(KyrOrxOutput& out) override;
  void DumpTopOutput(KyrTopCheckJournal* reference, KyrOrxOutput& out) override;

  KyrTopDomainJournalOperator(KyrGeoFactory* factory, const KyrTopData& data);
  ~KyrTopDomainJournalOperator() override;
};

/// The domain journal operator on `factory` with the topological data `data`, freeze mode on;
/// null when a factory is missing.
KyrTopDomainJournalOperator* KyrCreateTopDomainJournalOperator(KyrGeoFactory* factory,
                                                               const KyrTopData& data);
