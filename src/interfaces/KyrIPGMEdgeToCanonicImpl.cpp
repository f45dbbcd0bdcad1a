/*
 * Forwards the canonic-form settings and queries on an edge to the handled operator. The parent
 * meta class is looked up by the name KyrIPGMOperator, so no other interface object's header is
 * needed. With no operator, curve queries give null and shape queries give false.
 */
#include "KyrIPGMEdgeToCanonicImpl.h"

KYR_ITF_IMPL_DEFINE(KyrIPGMEdgeToCanonicImpl, KyrIPGMEdgeToCanonic, KyrEdgeToCanonic,
                    KyrOrxPlatformItfMetaClass("KyrIPGMOperator"))

void KyrIPGMEdgeToCanonicImpl::SetRequestedType(unsigned int type) {
  if (KyrEdgeToCanonic* op = Handled()) op->SetRequestedType(type);
}

void KyrIPGMEdgeToCanonicImpl::SetTolerance(double tolerance) {
  if (KyrEdgeToCanonic* op = Handled()) op->SetTolerance(tolerance);
}

void KyrIPGMEdgeToCanonicImpl::SetEdge(KyrEdge* edge) {
  if (KyrEdgeToCanonic* op = Handled()) op->SetEdge(edge);
}

KyrCurve* KyrIPGMEdgeToCanonicImpl::GetResult() {
  KyrEdgeToCanonic* op = Handled();
  return op ? op->GetResult() : nullptr;
}

// limits is left as it was when there is no operator, so check the returned curve before reading
// it.
KyrCurve* KyrIPGMEdgeToCanonicImpl::GetResult(KyrCrvLimits& limits) {
  KyrEdgeToCanonic* op = Handled();
  return op ? op->GetResult(limits) : nullptr;
}

bool KyrIPGMEdgeToCanonicImpl::IsLinear() {
  KyrEdgeToCanonic* op = Handled();
  return op ? op->IsLinear() : false;
}

bool KyrIPGMEdgeToCanonicImpl::IsLinear(KyrMathLine& line) {
  KyrEdgeToCanonic* op = Handled();
  return op ? op->IsLinear(line) : false;
}

// A false answer may mean that start and end were never written, as happens without an operator.
bool KyrIPGMEdgeToCanonicImpl::IsLinear(KyrMathPoint& start, KyrMathPoint& end) {
  KyrEdgeToCanonic* op = Handled();
  return op ? op->IsLinear(start, end) : false;
}

bool KyrIPGMEdgeToCanonicImpl::IsCircular() {
  KyrEdgeToCanonic* op = Handled();
  return op ? op->IsCircular() : false;
}

bool KyrIPGMEdgeToCanonicImpl::IsCircular(KyrMathCircle& circle) {
  KyrEdgeToCanonic* op = Handled();
  return op ? op->IsCircular(circle) : false;
}

// Read plane, radius and the two angles only after a true answer; without an operator the call
// returns false and leaves all four alone.
bool KyrIPGMEdgeToCanonicImpl::IsCircular(KyrMathPlane& plane, double& radius, double& startAngle,
                                          double& endAngle) {
  KyrEdgeToCanonic* op = Handled();
  return op ? op->IsCircular(plane, radius, startAngle, endAngle) : false;
}
