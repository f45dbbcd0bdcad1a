/*
 * Determines where points lie relative to a face by passing each request on to an extension object
 * that does the work. The creation function builds the extension from the points and face, then
 * wraps it in the operator it returns. Each forwarding method looks the extension up again through
 * GetCx3 and falls back to a fixed answer or does nothing when there is none.
 */
#include "KyrTopPositionPtFaceOperator.h"

#include "KyrError.h"
#include "KyrObjectModel.h"
#include "KyrOrxnull.h"
#include "KyrPositionPtFaceOperatorCx3.h"
#include "KyrTopData.h"

KyrTopPositionPtFaceOperator::KyrTopPositionPtFaceOperator(KyrGeoFactory* factory,
                                                           const KyrTopData* data,
                                                           KyrPositionPtFaceOperatorCx3* extension)
    : KyrTopOperator(factory, data, KyrBodyFreezeMode_On, extension) {}

const KyrOrxVirtualMetaClass* KyrTopPositionPtFaceOperator::StaticMetaClass() {
  // Built on the first call and never deleted, so the pointer stays valid for callers that keep
  // it. The parent's metaclass is obtained first, which links the chain.
  static const KyrOrxVirtualMetaClass* meta = new KyrOrxVirtualMetaClass(
      "KyrTopPositionPtFaceOperator", KyrTopOperator::StaticMetaClass());  // kept
  return meta;
}

const KyrOrxVirtualMetaClass* KyrTopPositionPtFaceOperator::GetMetaClass() const {
  return StaticMetaClass();
}

KyrTopPositionPtFaceOperatorImpl::KyrTopPositionPtFaceOperatorImpl(
    KyrGeoFactory* factory, const KyrTopData* data, KyrPositionPtFaceOperatorCx3* extension)
    : KyrTopPositionPtFaceOperator(factory, data, extension) {}

const KyrOrxVirtualMetaClass* KyrTopPositionPtFaceOperatorImpl::StaticMetaClass() {
  static const KyrOrxVirtualMetaClass* meta =
      new KyrOrxVirtualMetaClass("KyrTopPositionPtFaceOperatorImpl",
                                 KyrTopPositionPtFaceOperator::StaticMetaClass());  // kept
  return meta;
}

const KyrOrxVirtualMetaClass* KyrTopPositionPtFaceOperatorImpl::GetMetaClass() const {
  return StaticMetaClass();
}

// Answers null, after calling KyrOrxnull, when the extension is absent or of another type. Callers
// must test the result.
KyrPositionPtFaceOperatorCx3* KyrTopPositionPtFaceOperatorImpl::GetCx3() const {
  auto* cx3 = dynamic_cast<KyrPositionPtFaceOperatorCx3*>(GetExtensible());
  if (!cx3) KyrOrxnull();
  return cx3;
}

void KyrTopPositionPtFaceOperatorImpl::SetPoints(int count, const KyrSurParam* points) {
  if (KyrPositionPtFaceOperatorCx3* cx3 = GetCx3()) cx3->SetPoints(count, points);
}

void KyrTopPositionPtFaceOperatorImpl::SetTolerance(double tolerance) {
  if (KyrPositionPtFaceOperatorCx3* cx3 = GetCx3()) cx3->SetTolerance(tolerance);
}

short KyrTopPositionPtFaceOperatorImpl::GetPosition() {
  KyrPositionPtFaceOperatorCx3* cx3 = GetCx3();
  // 10 is the answer when there is no extension to ask.
  return cx3 ? cx3->GetPosition() : 10;
}

const short* KyrTopPositionPtFaceOperatorImpl::GetPositions() {
  KyrPositionPtFaceOperatorCx3* cx3 = GetCx3();
  return cx3 ? cx3->GetPositions() : nullptr;
}

void KyrTopPositionPtFaceOperatorImpl::RefreshBoundary() {
  if (KyrPositionPtFaceOperatorCx3* cx3 = GetCx3()) cx3->RefreshBoundary();
}

void KyrTopPositionPtFaceOperatorImpl::FindEdgeAtPoint(const KyrSurParam& point, KyrFace* face,
                                                       KyrEdge*& edge) {
  // Cleared first so that the caller reads null, not an old value, when there is no extension.
  edge = nullptr;
  if (KyrPositionPtFaceOperatorCx3* cx3 = GetCx3()) cx3->FindEdgeAtPoint(point, face, edge);
}

// The caller receives the operator and must release it. An engine error raised during construction
// is passed on after cleanup.
KyrTopPositionPtFaceOperator* KyrCreateTopPositionPtFaceOperator(KyrGeoFactory* factory,
                                                                 KyrTopData* data, int count,
                                                                 const KyrSurParam* points,
                                                                 KyrFace* face) {
  KyrPositionPtFaceOperatorCx3* extension = nullptr;
  KyrTopPositionPtFaceOperatorImpl* op = nullptr;
  try {
    extension = new KyrPositionPtFaceOperatorCx3(factory, data, count, points, face);
    op = new KyrTopPositionPtFaceOperatorImpl(factory, data, extension);
  } catch (const KyrError&) {
    // Once the operator exists, it alone is released, since it was given the extension. The
    // extension is released directly only if building the operator failed. If the extension's own
    // constructor threw, both pointers are null and nothing is released.
    if (op)
      op->Release();
    else if (extension)
      extension->Release();
    throw;
  }
  return op;
}
