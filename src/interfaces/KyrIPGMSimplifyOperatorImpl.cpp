/*
 * Passes the body, the cell tables and the options of a simplification to the handled operator.
 * The setters keep nothing here, so a call made while no operator is handled is lost, not replayed
 * later.
 */
#include "KyrIPGMSimplifyOperatorImpl.h"

#include "KyrIPGMTopOperatorImpl.h"

// The meta class named last comes from KyrIPGMTopOperatorImpl, which is why its header is included
// above.
KYR_ITF_IMPL_DEFINE(KyrIPGMSimplifyOperatorImpl, KyrIPGMSimplifyOperator, KyrSimplifyOperator,
                    KyrIPGMTopOperatorImpl::KyrIPGMTopOperator_MetaClass())

void KyrIPGMSimplifyOperatorImpl::SetBody(KyrBody* body, KyrDomain* domain) {
  if (KyrSimplifyOperator* op = Handled()) op->SetBody(body, domain);
}

void KyrIPGMSimplifyOperatorImpl::SimplifyCells(KyrCellHashTable* cells) {
  if (KyrSimplifyOperator* op = Handled()) op->SimplifyCells(cells);
}

void KyrIPGMSimplifyOperatorImpl::SimplifyByCells(KyrCellHashTable* cells) {
  if (KyrSimplifyOperator* op = Handled()) op->SimplifyByCells(cells);
}

void KyrIPGMSimplifyOperatorImpl::SetReferenceCells(KyrCellHashTable* cells) {
  if (KyrSimplifyOperator* op = Handled()) op->SetReferenceCells(cells);
}

// Only the pointer is handed on; a null journal is not filtered out here.
void KyrIPGMSimplifyOperatorImpl::SetEdgeReporting(KyrOrxJournalList* journal) {
  if (KyrSimplifyOperator* op = Handled()) op->SetEdgeReporting(journal);
}

void KyrIPGMSimplifyOperatorImpl::SetSpecialMode(int mode) {
  if (KyrSimplifyOperator* op = Handled()) op->SetSpecialMode(mode);
}

// Takes no argument, and this class adds no call that turns the mode off again.
void KyrIPGMSimplifyOperatorImpl::SetLocalGeometricSimplificationMode() {
  if (KyrSimplifyOperator* op = Handled()) op->SetLocalGeometricSimplificationMode();
}

// The mask goes through unchanged, with no check of its bits here.
void KyrIPGMSimplifyOperatorImpl::SetDimensionToSimplify(uint32_t mask) {
  if (KyrSimplifyOperator* op = Handled()) op->SetDimensionToSimplify(mask);
}

void KyrIPGMSimplifyOperatorImpl::HandleRemoteEdgesWithSameGeometry(unsigned char on) {
  if (KyrSimplifyOperator* op = Handled()) op->HandleRemoteEdgesWithSameGeometry(on);
}

void KyrIPGMSimplifyOperatorImpl::EnableTolerantSimplification(double value) {
  if (KyrSimplifyOperator* op = Handled()) op->EnableTolerantSimplification(value);
}
