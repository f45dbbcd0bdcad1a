/*
 * Forwards the datumiser's settings, results, image lookup and dump to the operator from
 * Handled(). Each call looks the operator up again, so nothing is cached here; without one,
 * setters and output calls have no effect.
 */
#include "KyrIPGMBodyDatumiserImpl.h"

#include "KyrIPGMTopOperatorImpl.h"

KYR_ITF_IMPL_DEFINE(KyrIPGMBodyDatumiserImpl, KyrIPGMBodyDatumiser, KyrBodyDatumiser,
                    KyrIPGMTopOperatorImpl::KyrIPGMTopOperator_MetaClass())

void KyrIPGMBodyDatumiserImpl::GetResults(KyrListPtrKyrBody& bodies) {
  if (KyrBodyDatumiser* op = Handled()) op->GetResults(bodies);
}

void KyrIPGMBodyDatumiserImpl::SetTolerance(double tolerance) {
  if (KyrBodyDatumiser* op = Handled()) op->SetTolerance(tolerance);
}

double KyrIPGMBodyDatumiserImpl::GetTolerance() {
  KyrBodyDatumiser* op = Handled();
  // The int 0 converts to 0.0, so a tolerance of zero does not prove that an operator answered.
  return op ? op->GetTolerance() : 0;
}

void KyrIPGMBodyDatumiserImpl::SetKeepTopology(unsigned char keep) {
  if (KyrBodyDatumiser* op = Handled()) op->SetKeepTopology(keep);
}

unsigned char KyrIPGMBodyDatumiserImpl::GetKeepTopology() {
  KyrBodyDatumiser* op = Handled();
  return op ? op->GetKeepTopology() : 0;
}

void KyrIPGMBodyDatumiserImpl::SetObjectsToKeep(const KyrListPtrKyrIOrxObject* objects) {
  if (KyrBodyDatumiser* op = Handled()) op->SetObjectsToKeep(objects);
}

// Null comes back without an operator, whatever input was passed.
KyrIOrxObject* KyrIPGMBodyDatumiserImpl::GetImage(KyrIOrxObject* input) {
  KyrBodyDatumiser* op = Handled();
  return op ? op->GetImage(input) : nullptr;
}

void KyrIPGMBodyDatumiserImpl::Dump(KyrOrxOutput& out) {
  if (KyrBodyDatumiser* op = Handled()) op->Dump(out);
}
