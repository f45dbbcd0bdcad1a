#pragma once

#include "KyrListTypes.h"
#include "KyrTopOperator.h"

class KyrBody;
class KyrGeoFactory;
class KyrOrxJournalList;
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

  KyrTopDomainJournalOperator(KyrGeoFactory* factory, const KyrTopData& data);
  ~KyrTopDomainJournalOperator() override;
};

/// The domain journal operator on `factory` with the topological data `data`, freeze mode on;
/// null when a factory is missing.
KyrTopDomainJournalOperator* KyrCreateTopDomainJournalOperator(KyrGeoFactory* factory,
                                                               const KyrTopData& data);
