#pragma once

#include "KyrIPGMTopCheckJournal.h"
#include "KyrOperatorItfImpl.h"
#include "KyrTopCheckJournal.h"

/// The interface object of KyrIPGMTopCheckJournal over a KyrTopCheckJournal: the operations of the
/// topological operator interface and its own, each forwarding to the operator.
class KyrIPGMTopCheckJournalImpl final
    : public KyrIPGMTopOperatorItfImpl<KyrIPGMTopCheckJournal, KyrTopCheckJournal> {
  KYR_ITF_IMPL_MEMBERS(KyrIPGMTopCheckJournalImpl, KyrIPGMTopCheckJournal, KyrTopCheckJournal)

 public:
  void SetJournalCheckOption(int rule, unsigned char value) override;
  void AddInputBody(KyrBody* body, KyrTopCheckJournalType kind) override;
  void AddInputObject(KyrIOrxObject* object, KyrTopCheckJournalType kind) override;
  void AddInputObjects(const KyrListPtrKyrGeometry& objects, KyrTopCheckJournalType kind) override;
  void Check() override;
  int JournalIsNotGood() override;
};
