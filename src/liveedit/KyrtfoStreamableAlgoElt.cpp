/*
 * Implements chain elements that can be written to a stream and loaded from it. The static helpers
 * walk a master's chain or forward to the element's own stream methods, while the accessors reach
 * the persistent context through the element's general context. Construction with a context, and
 * the accessors for the cell infrastructure and the configuration once their context check passes,
 * end in the not-yet-built report.
 */
#include "KyrtfoStreamableAlgoElt.h"

#include "KyrError.h"
#include "KyrNotYetBuilt.h"
#include "KyrPersistentCellInfra.h"
#include "KyrtfoChainMaster.h"
#include "KyrtfoContext.h"
#include "KyrtfoCreateInvalidInternalDataError.h"

KYR_DEFINE_POOL(KyrtfoStreamableAlgoElt, kyrorxPoolTEMP, 32)

// The element's tag comes from the persistent context as a face-editing context; that
// context (its upcast included) is owed, so an element is made on one only without context.
KyrtfoStreamableAlgoElt::KyrtfoStreamableAlgoElt(KyrtfoPersistentContext* context,
                                                 KyrtfoChainMaster* master,
                                                 unsigned char initialInput)
    : KyrtfoAlgoElt(nullptr, master), initialInput_(initialInput) {
  if (context) KYR_NOT_YET_BUILT("KyrtfoPersistentContext::KyrtfoPersistentContext");
}

int KyrtfoStreamableAlgoElt::GetCountOfInitialElement(const KyrtfoChainMaster* master) {
  int count = 0;
  if (!master) return 0;
  for (KyrtfoAlgoElt* e = master->GetOldest(); e; e = e->GetNext()) {
    KyrtfoStreamableAlgoElt* streamable = e->GetAstfoStreamableAlgoElt();
    // The count ends at the first element that is not streamable instead of skipping it: an
    // initial input, another kind, then a second initial input give 1.
    if (!streamable) break;
    if (streamable->initialInput_) ++count;
  }
  return count;
}

KyrtfoStreamableAlgoElt* KyrtfoStreamableAlgoElt::Next(const KyrtfoChainMaster* master,
                                                       const KyrtfoStreamableAlgoElt* element) {
  KyrtfoAlgoElt* next = KyrtfoAlgoElt::NextElt(master, element);
  // Null means either that there is no next element or that the next one is not streamable, so a
  // loop built on this stops at the first element of another kind.
  return next ? next->GetAstfoStreamableAlgoElt() : nullptr;
}

void KyrtfoStreamableAlgoElt::WriteStreamableAlgoElt(KyrtfoStreamableAlgoElt* element,
                                                     KyrOrxStream& stream) {
  // A null element leaves no mark in the stream, so loading must also pass null at that place or
  // the reads that follow are shifted.
  if (element) element->WriteStreamableData(stream);
}

void KyrtfoStreamableAlgoElt::LoadStreamableAlgoElt(KyrtfoStreamableAlgoElt* element,
                                                    KyrPersistentOperator* op,
                                                    KyrGeoFactory& factory, KyrOrxStream& stream) {
  if (element) element->LoadStreamableData(stream, factory, op);
}

KyrtfoPersistentContext* KyrtfoStreamableAlgoElt::GetPersistentContext() const {
  KyrtfoPersistentContext* persistent =
      GetContext() ? GetContext()->CastToPeristentContext() : nullptr;
  // A missing context and one that does not cast to a persistent context end in the same error, so
  // callers can use the result without a null test.
  if (!persistent)
    KyrThrow(KyrtfoCreateInvalidInternalDataError("KyrtfoStreamableAlgoElt", 89),
             "KyrtfoStreamableAlgoElt", 89);
  return persistent;
}

KyrPersistentCellInfra* KyrtfoStreamableAlgoElt::GetPersistentCellInfra() const {
  // Called for its check alone: without a persistent context, the internal data error comes before
  // the not-yet-built report.
  GetPersistentContext();
  KYR_NOT_YET_BUILT("KyrtfoPersistentContext::GetPersistentCellInfra");
}

KyrSoftwareConfiguration* KyrtfoStreamableAlgoElt::GetSoftwareConfiguration() const {
  GetPersistentContext();
  KYR_NOT_YET_BUILT("KyrtfoPersistentContext::GetSoftwareConfiguration");
}

void KyrtfoStreamableAlgoElt::PutNameOnBody(KyrBody* body, const char* name) const {
  if (!body || !name) return;
  KYR_NOT_YET_BUILT("KyrtfoUtilDebug::PutNameAndColorOnBody");
}

void KyrtfoStreamableAlgoElt::PutNameOnBody(KyrPersistentBody* body, const char* name) const {
  // Tested before the infrastructure is asked for, so a null body or name returns quietly even on
  // an element without a persistent context.
  if (!body || !name) return;
  PutNameOnBody(GetPersistentCellInfra()->GetBodyFromPersistentBody(body), name);
}
