/*
 * Carries calls on the split-by-skin interface to the operator given by Handled(). The operator is
 * fetched anew on each call and null-tested, so without one the setters do nothing and the getters
 * answer 0 or false. No state is kept here and no call order is imposed.
 */
#include "KyrIPGMTopSplitBySkinImpl.h"

#include "KyrIPGMTopOperatorImpl.h"

KYR_ITF_IMPL_DEFINE(KyrIPGMTopSplitBySkinImpl, KyrIPGMTopSplitBySkin, KyrTopSplitBySkin,
                    KyrIPGMTopOperatorImpl::KyrIPGMTopOperator_MetaClass())

int KyrIPGMTopSplitBySkinImpl::GetSelectionSide() {
  KyrTopSplitBySkin* op = Handled();
  return op ? op->GetSelectionSide() : 0;
}

int KyrIPGMTopSplitBySkinImpl::GetSelectionMode() {
  KyrTopSplitBySkin* op = Handled();
  return op ? op->GetSelectionMode() : 0;
}

bool KyrIPGMTopSplitBySkinImpl::GetCheckJournal() {
  KyrTopSplitBySkin* op = Handled();
  return op ? op->GetCheckJournal() : false;
}

bool KyrIPGMTopSplitBySkinImpl::IsPlanarSkin() {
  KyrTopSplitBySkin* op = Handled();
  return op ? op->IsPlanarSkin() : false;
}

void KyrIPGMTopSplitBySkinImpl::SetReservedFlag(bool flag) {
  if (KyrTopSplitBySkin* op = Handled()) op->SetReservedFlag(flag);
}

// When Handled() gives null the answer is false and flag is not written, so initialise it first.
bool KyrIPGMTopSplitBySkinImpl::GetReservedFlag(bool& flag) {
  KyrTopSplitBySkin* op = Handled();
  return op ? op->GetReservedFlag(flag) : false;
}

void KyrIPGMTopSplitBySkinImpl::SetCheckJournal(bool check) {
  if (KyrTopSplitBySkin* op = Handled()) op->SetCheckJournal(check);
}

void KyrIPGMTopSplitBySkinImpl::SetSelectionSide(int side) {
  if (KyrTopSplitBySkin* op = Handled()) op->SetSelectionSide(side);
}

void KyrIPGMTopSplitBySkinImpl::SetSelectionMode(int mode) {
  if (KyrTopSplitBySkin* op = Handled()) op->SetSelectionMode(mode);
}

// The integer goes through unchanged: 2 arrives as 2, though IsPlanarSkin answers only true or
// false.
void KyrIPGMTopSplitBySkinImpl::SetPlanarSkin(int planar) {
  if (KyrTopSplitBySkin* op = Handled()) op->SetPlanarSkin(planar);
}
