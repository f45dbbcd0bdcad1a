#include "KyrIOrxPositionPtFaceOperatorImpl.h"

KYR_ITF_IMPL_DEFINE(KyrIOrxPositionPtFaceOperatorImpl, KyrIOrxPositionPtFaceOperator,
                    KyrPositionPtFaceOperator, KyrOrxPlatformItfMetaClass("KyrIOrxVirtual"))

void KyrIOrxPositionPtFaceOperatorImpl::SetPoint(const KyrSurParam& point) {
  if (KyrPositionPtFaceOperator* op = Handled()) op->SetPoint(point);
}

void KyrIOrxPositionPtFaceOperatorImpl::SetPoints(int count, const KyrSurParam* points) {
  if (KyrPositionPtFaceOperator* op = Handled()) op->SetPoints(count, points);
}

void KyrIOrxPositionPtFaceOperatorImpl::SetTolerance(double tolerance) {
  if (KyrPositionPtFaceOperator* op = Handled()) op->SetTolerance(tolerance);
}

int KyrIOrxPositionPtFaceOperatorImpl::Run() {
  KyrPositionPtFaceOperator* op = Handled();
  return op ? op->Run() : 0;
}

short KyrIOrxPositionPtFaceOperatorImpl::GetPosition() {
  KyrPositionPtFaceOperator* op = Handled();
  return op ? op->GetPosition() : 0;
}

const short* KyrIOrxPositionPtFaceOperatorImpl::GetPositions() {
  KyrPositionPtFaceOperator* op = Handled();
  return op ? op->GetPositions() : nullptr;
}
