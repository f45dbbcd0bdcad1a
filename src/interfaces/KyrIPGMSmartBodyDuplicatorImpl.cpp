/*
 * Presents a body duplicator: initial bodies go in, and the duplicated body and cells are asked
 * for afterwards. All state stays in the duplicator. When none is handled, setters do nothing and
 * queries answer null or 0.
 */
#include "KyrIPGMSmartBodyDuplicatorImpl.h"

#include "KyrIPGMTopOperatorImpl.h"

KYR_ITF_IMPL_DEFINE(KyrIPGMSmartBodyDuplicatorImpl, KyrIPGMSmartBodyDuplicator,
                    KyrSmartBodyDuplicator, KyrIPGMTopOperatorImpl::KyrIPGMTopOperator_MetaClass())

void KyrIPGMSmartBodyDuplicatorImpl::AddInitialBody(KyrBody* body) {
  if (KyrSmartBodyDuplicator* op = Handled()) op->AddInitialBody(body);
}

// Without a duplicator the list is left as the caller passed it, not emptied.
void KyrIPGMSmartBodyDuplicatorImpl::GetInitialBodies(KyrListPtrKyrBody& bodies) {
  if (KyrSmartBodyDuplicator* op = Handled()) op->GetInitialBodies(bodies);
}

// The answer comes from the duplicator's GetResultBody; the other calls here forward to a member
// of their own name.
KyrBody* KyrIPGMSmartBodyDuplicatorImpl::GetDuplicatedBody() {
  KyrSmartBodyDuplicator* op = Handled();
  return op ? op->GetResultBody() : nullptr;
}

KyrCell* KyrIPGMSmartBodyDuplicatorImpl::GetDuplicatedCell(KyrCell* cell) {
  KyrSmartBodyDuplicator* op = Handled();
  // Null can mean a missing duplicator as well as a null answer from it.
  return op ? op->GetDuplicatedCell(cell) : nullptr;
}

KyrCell* KyrIPGMSmartBodyDuplicatorImpl::GetDuplicatedCellOldVersion(KyrCell* cell) {
  KyrSmartBodyDuplicator* op = Handled();
  return op ? op->GetDuplicatedCellOldVersion(cell) : nullptr;
}

void KyrIPGMSmartBodyDuplicatorImpl::ResetLogFilter() {
  if (KyrSmartBodyDuplicator* op = Handled()) op->ResetLogFilter();
}

// The duplicator's own integer is returned, while ResetLogFilter gives nothing back.
int KyrIPGMSmartBodyDuplicatorImpl::AddLogFilter(unsigned value) {
  KyrSmartBodyDuplicator* op = Handled();
  return op ? op->AddLogFilter(value) : 0;
}

void KyrIPGMSmartBodyDuplicatorImpl::SetFullDuplication(short full) {
  if (KyrSmartBodyDuplicator* op = Handled()) op->SetFullDuplication(full);
}

// Uses short in both directions, so the value set is not narrowed to a flag here.
short KyrIPGMSmartBodyDuplicatorImpl::GetFullDuplication() {
  KyrSmartBodyDuplicator* op = Handled();
  return op ? op->GetFullDuplication() : 0;
}

void KyrIPGMSmartBodyDuplicatorImpl::SetDuplicateLyingOn(int mode) {
  if (KyrSmartBodyDuplicator* op = Handled()) op->SetDuplicateLyingOn(mode);
}

int KyrIPGMSmartBodyDuplicatorImpl::GetDuplicateLyingOn() {
  KyrSmartBodyDuplicator* op = Handled();
  return op ? op->GetDuplicateLyingOn() : 0;
}

void KyrIPGMSmartBodyDuplicatorImpl::SetOptimizedInCaseOfNoTouch() {
  if (KyrSmartBodyDuplicator* op = Handled()) op->SetOptimizedInCaseOfNoTouch();
}
