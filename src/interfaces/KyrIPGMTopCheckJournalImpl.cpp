#include "KyrIPGMTopCheckJournalImpl.h"

#include "KyrIPGMTopOperatorImpl.h"

KYR_ITF_IMPL_DEFINE(KyrIPGMTopCheckJournalImpl, KyrIPGMTopCheckJournal, KyrTopCheckJournal,
                    KyrIPGMTopOperatorImpl::KyrIPGMTopOperator_MetaClass())

void KyrIPGMTopCheckJournalImpl::SetJournalCheckOption(int rule, unsigned char value) {
  if (KyrTopCheckJournal* op = Handled())
    op->SetJournalCheckOption(static_cast<KyrTopCheckJournal::JournalCheckRule>(rule), value);
}

void KyrIPGMTopCheckJournalImpl::AddInputBody(KyrBody* body, KyrTopCheckJournalType kind) {
  if (KyrTopCheckJournal* op = Handled()) op->AddInputBody(body, kind);
}

void KyrIPGMTopCheckJournalImpl::AddInputObject(KyrIOrxObject* object,
                                                KyrTopCheckJournalType kind) {
  if (KyrTopCheckJournal* op = Handled()) op->AddInputObject(object, kind);
}

void KyrIPGMTopCheckJournalImpl::AddInputObjects(const KyrListPtrKyrGeometry& objects,
                                                 KyrTopCheckJournalType kind) {
  if (KyrTopCheckJournal* op = Handled()) op->AddInputObjects(objects, kind);
}

void KyrIPGMTopCheckJournalImpl::Check() {
  if (KyrTopCheckJournal* op = Handled()) op->Check();
}

int KyrIPGMTopCheckJournalImpl::JournalIsNotGood() {
  KyrTopCheckJournal* op = Handled();
  return op ? op->JournalIsNotGood() : 0;
}
