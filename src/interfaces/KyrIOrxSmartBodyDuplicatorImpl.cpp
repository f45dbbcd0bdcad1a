#include "KyrIOrxSmartBodyDuplicatorImpl.h"

#include "KyrIOrxTopOperatorImpl.h"

KYR_ITF_IMPL_DEFINE(KyrIOrxSmartBodyDuplicatorImpl, KyrIOrxSmartBodyDuplicator,
                    KyrSmartBodyDuplicator, KyrIOrxTopOperatorImpl::KyrIOrxTopOperator_MetaClass())

void KyrIOrxSmartBodyDuplicatorImpl::AddInitialBody(KyrBody* body) {
  if (KyrSmartBodyDuplicator* op = Handled()) op->AddInitialBody(body);
}

void KyrIOrxSmartBodyDuplicatorImpl::GetInitialBodies(KyrListPtrKyrBody& bodies) {
  if (KyrSmartBodyDuplicator* op = Handled()) op->GetInitialBodies(bodies);
}

KyrBody* KyrIOrxSmartBodyDuplicatorImpl::GetDuplicatedBody() {
  KyrSmartBodyDuplicator* op = Handled();
  return op ? op->GetResultBody() : nullptr;
}

KyrCell* KyrIOrxSmartBodyDuplicatorImpl::GetDuplicatedCell(KyrCell* cell) {
  KyrSmartBodyDuplicator* op = Handled();
  return op ? op->GetDuplicatedCell(cell) : nullptr;
}

KyrCell* KyrIOrxSmartBodyDuplicatorImpl::GetDuplicatedCellOldVersion(KyrCell* cell) {
  KyrSmartBodyDuplicator* op = Handled();
  return op ? op->GetDuplicatedCellOldVersion(cell) : nullptr;
}

void KyrIOrxSmartBodyDuplicatorImpl::ResetLogFilter() {
  if (KyrSmartBodyDuplicator* op = Handled()) op->ResetLogFilter();
}

int KyrIOrxSmartBodyDuplicatorImpl::AddLogFilter(unsigned value) {
  KyrSmartBodyDuplicator* op = Handled();
  return op ? op->AddLogFilter(value) : 0;
}

void KyrIOrxSmartBodyDuplicatorImpl::SetFullDuplication(short full) {
  if (KyrSmartBodyDuplicator* op = Handled()) op->SetFullDuplication(full);
}

short KyrIOrxSmartBodyDuplicatorImpl::GetFullDuplication() {
  KyrSmartBodyDuplicator* op = Handled();
  return op ? op->GetFullDuplication() : 0;
}

void KyrIOrxSmartBodyDuplicatorImpl::SetDuplicateLyingOn(int mode) {
  if (KyrSmartBodyDuplicator* op = Handled()) op->SetDuplicateLyingOn(mode);
}

int KyrIOrxSmartBodyDuplicatorImpl::GetDuplicateLyingOn() {
  KyrSmartBodyDuplicator* op = Handled();
  return op ? op->GetDuplicateLyingOn() : 0;
}
