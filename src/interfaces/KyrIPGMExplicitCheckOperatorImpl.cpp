/*
 * Forwards the objects, context bodies, anomalies and parameters of an explicit check to the
 * handled operator, then its counts and reports back to the caller. With no operator each call
 * returns silently, so a configuration made then is lost and not kept for later.
 */
#include "KyrIPGMExplicitCheckOperatorImpl.h"

KYR_ITF_IMPL_DEFINE(KyrIPGMExplicitCheckOperatorImpl, KyrIPGMExplicitCheckOperator,
                    KyrExplicitCheckOperator, KyrOrxPlatformItfMetaClass("KyrIPGMOperator"))

void KyrIPGMExplicitCheckOperatorImpl::SetListOfObjects(const KyrListPtrKyrIOrxObject& objects) {
  if (KyrExplicitCheckOperator* op = Handled()) op->SetListOfObjects(objects);
}

void KyrIPGMExplicitCheckOperatorImpl::SetContextBodies(const KyrListPtrKyrBody& bodies) {
  if (KyrExplicitCheckOperator* op = Handled()) op->SetContextBodies(bodies);
}

void KyrIPGMExplicitCheckOperatorImpl::AddObject(KyrIOrxObject* object) {
  if (KyrExplicitCheckOperator* op = Handled()) op->AddObject(object);
}

void KyrIPGMExplicitCheckOperatorImpl::AddAnomaly(int32_t anomaly) {
  if (KyrExplicitCheckOperator* op = Handled()) op->AddAnomaly(anomaly);
}

// The three SetParameter bodies look alike, but value keeps its declared type on the way through,
// so the operator's overload is resolved on that type. Merging them into one double version would
// change which overload is called.
void KyrIPGMExplicitCheckOperatorImpl::SetParameter(int32_t anomaly, int32_t label,
                                                    unsigned char value) {
  if (KyrExplicitCheckOperator* op = Handled()) op->SetParameter(anomaly, label, value);
}

void KyrIPGMExplicitCheckOperatorImpl::SetParameter(int32_t anomaly, int32_t label, int32_t value) {
  if (KyrExplicitCheckOperator* op = Handled()) op->SetParameter(anomaly, label, value);
}

void KyrIPGMExplicitCheckOperatorImpl::SetParameter(int32_t anomaly, int32_t label, double value) {
  if (KyrExplicitCheckOperator* op = Handled()) op->SetParameter(anomaly, label, value);
}

void KyrIPGMExplicitCheckOperatorImpl::ActivateOrxInternalAnomaliesBehavior() {
  if (KyrExplicitCheckOperator* op = Handled()) op->ActivateOrxInternalAnomaliesBehavior();
}

// errors and warnings are not reset when there is no operator. A caller that starts both at 0
// reads 0 and 0 in that case, and undefined values if they were uninitialised.
void KyrIPGMExplicitCheckOperatorImpl::GetNbAnomalies(int& errors, int& warnings) {
  if (KyrExplicitCheckOperator* op = Handled()) op->GetNbAnomalies(errors, warnings);
}

void KyrIPGMExplicitCheckOperatorImpl::GetListIfAnomalies(KyrListPtrKyrPGMExplicitReport& reports) {
  if (KyrExplicitCheckOperator* op = Handled()) op->GetListIfAnomalies(reports);
}

void KyrIPGMExplicitCheckOperatorImpl::EnableDumpOfCheckResult(unsigned char on) {
  if (KyrExplicitCheckOperator* op = Handled()) op->EnableDumpOfCheckResult(on);
}
