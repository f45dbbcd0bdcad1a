#include "KyrtfoStreamableAlgoElt.h"

#include <string>

#include "KyrError.h"
#include "KyrOrxnull.h"
#include "KyrNotYetBuilt.h"
#include "KyrPersistentCellInfra.h"
#include "KyrtfoChainMaster.h"
#include "KyrtfoContext.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "KyrtfoPersistentContext.h"
#include "KyrtfoUtilDebug.h"

KYR_DEFINE_POOL(KyrtfoStreamableAlgoElt, kyrorxPoolTEMP, 32)

namespace {
// The longest name an element puts on a body.
constexpr std::size_t kMaxNameLength = 55;
}  // namespace

KyrtfoStreamableAlgoElt::KyrtfoStreamableAlgoElt(KyrtfoPersistentContext* context,
                                                 KyrtfoChainMaster* master,
                                                 unsigned char initialInput)
    : KyrtfoAlgoElt(context, master), initialInput_(initialInput) {}

int KyrtfoStreamableAlgoElt::GetCountOfInitialElement(const KyrtfoChainMaster* master) {
  int count = 0;
  if (!master) return 0;
  for (KyrtfoAlgoElt* e = master->GetOldest(); e; e = e->GetNext()) {
    KyrtfoStreamableAlgoElt* streamable = e->GetAstfoStreamableAlgoElt();
    if (!streamable) break;
    if (streamable->initialInput_) ++count;
  }
  return count;
}

KyrtfoStreamableAlgoElt* KyrtfoStreamableAlgoElt::Next(const KyrtfoChainMaster* master,
                                                       const KyrtfoStreamableAlgoElt* element) {
  KyrtfoAlgoElt* next = KyrtfoAlgoElt::NextElt(master, element);
  return next ? next->GetAstfoStreamableAlgoElt() : nullptr;
}

void KyrtfoStreamableAlgoElt::WriteStreamableAlgoElt(KyrtfoStreamableAlgoElt* element,
                                                     KyrOrxStream& stream) {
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
  if (!persistent)
    KyrThrow(KyrtfoCreateInvalidInternalDataError("KyrtfoStreamableAlgoElt", 89),
             "KyrtfoStreamableAlgoElt", 89);
  return persistent;
}

KyrPersistentCellInfra* KyrtfoStreamableAlgoElt::GetPersistentCellInfra() const {
  return GetPersistentContext()->GetPersistentCellInfra();
}

KyrSoftwareConfiguration* KyrtfoStreamableAlgoElt::GetSoftwareConfiguration() const {
  return GetPersistentContext()->GetSoftwareConfiguration();
}

void KyrtfoStreamableAlgoElt::PutNameOnBody(KyrBody* body, const char* name) const {
  if (!body || !name) return;
  int number = GetNum();
  if (number < 1) {
    KyrOrxnull("KyrtfoStreamableAlgoElt", __LINE__);
    number = 0;
  }
  std::string composed = std::string(name) + "#" + std::to_string(number);
  if (composed.size() > kMaxNameLength) composed.resize(kMaxNameLength);
  KyrtfoUtilDebug::PutNameAndColorOnBody(body, composed.c_str(), -1, -1, -1, false, -1, -1);
}

void KyrtfoStreamableAlgoElt::PutNameOnBody(KyrPersistentBody* body, const char* name) const {
  if (!body || !name) return;
  PutNameOnBody(GetPersistentCellInfra()->GetBodyFromPersistentBody(body), name);
}
