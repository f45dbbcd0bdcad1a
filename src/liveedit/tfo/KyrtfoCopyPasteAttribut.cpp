/*
 * Carries a private duplicate of a declarative context and writes it to and reads it from a
 * stream. The attribute owns one reference on its context: the constructors get it from Duplicate,
 * UnStream from the loader, and the destructor releases it. A loaded attribute starts empty
 * through CreateAttribute and gets its context when UnStream runs, so GetContext can answer null.
 */
#include "KyrtfoCopyPasteAttribut.h"

#include <cstdint>

#include "KyrAttrIdSecuring.h"
#include "KyrError.h"
#include "KyrOrxAttrId.h"
#include "KyrOrxStream.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "live/KyrDeclarativeContext.h"

KYR_DEFINE_POOL(KyrtfoCopyPasteAttribut, kyrorxPoolTEMP, 3)

namespace {
constexpr char kSource[] = "KyrtfoCopyPasteAttribut";

KyrOrxAttrId& Id() {
  static KyrOrxAttrId* id = new KyrOrxAttrId;  // kept until the process ends
  return *id;
}
const KyrOrxAttributeDef* gDefinition = nullptr;
short gMarker = 0;
}  // namespace

KyrtfoCopyPasteAttribut::KyrtfoCopyPasteAttribut()
    : KyrOrxStreamAttribute("KyrtfoCopyPasteAttribut") {}

KyrtfoCopyPasteAttribut::KyrtfoCopyPasteAttribut(const KyrDeclarativeContext* context)
    : KyrOrxStreamAttribute("KyrtfoCopyPasteAttribut") {
  if (!context) KYR_THROW(KyrtfoCreateInvalidInternalDataError(kSource, 42));
  context_ = context->Duplicate();
  // A throw here skips the destructor, but nothing is lost because no context was obtained.
  if (!context_) KYR_THROW(KyrtfoCreateInvalidInternalDataError(kSource, 45));
}

KyrtfoCopyPasteAttribut::KyrtfoCopyPasteAttribut(const KyrtfoCopyPasteAttribut& other)
    : KyrOrxStreamAttribute("KyrtfoCopyPasteAttribut") {
  // A source without context is valid and gives an empty copy, unlike the null context refused by
  // the constructor above.
  if (other.context_) {
    context_ = other.context_->Duplicate();
    if (!context_) KYR_THROW(KyrtfoCreateInvalidInternalDataError(kSource, 45));
  }
}

KyrtfoCopyPasteAttribut::~KyrtfoCopyPasteAttribut() {
  if (context_) context_->Release();
  context_ = nullptr;
}

short KyrtfoCopyPasteAttribut::KyrOrxAttrIdSecureInit() {
  return KyrAttrIdSecuring::SecureOnce(gMarker, Id(), "KyrtfoCopyPasteAttribut", "Orx_DRep",
                                       "KyrOrxStreamAttribute",
                                       &KyrtfoCopyPasteAttribut::CreateAttribute, gDefinition);
}

const KyrOrxAttrId& KyrtfoCopyPasteAttribut::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrtfoCopyPasteAttribut::GetAttributeDef() { return gDefinition; }

KyrOrxAttribute* KyrtfoCopyPasteAttribut::CreateAttribute() { return new KyrtfoCopyPasteAttribut; }

void KyrtfoCopyPasteAttribut::Stream(KyrOrxStream& stream) const {
  // UnStream reads in this same order: version, presence flag, then the context's record only when
  // the flag is true.
  stream.WriteShort(1, "CopyPasteAttributVersion");
  stream.WriteBoolean(context_ != nullptr, "");
  if (context_) context_->Write(stream);
}

void KyrtfoCopyPasteAttribut::UnStream(KyrOrxStream& stream) {
  // If the read leaves -1 in place, it becomes 65535 when taken unsigned and is refused; 0 and 1
  // pass, 2 does not.
  short version = -1;
  stream.ReadShort(version, "CopyPasteAttributVersion");
  // Taken unsigned, a missing version (-1) is above 1 as well.
  if (static_cast<uint16_t>(version) > 1)
    KYR_THROW(KyrtfoCreateInvalidInternalDataError(kSource, 108));
  bool present = false;
  stream.ReadBoolean(present, "");
  KyrDeclarativeContext* read =
      present ? KyrDeclarativeContext::KyrLoadDeclarativeContext(stream, nullptr) : nullptr;
  // The old context goes only after the new one is read, so an error thrown earlier leaves the
  // attribute unchanged. A record without context clears it.
  if (context_) context_->Release();
  context_ = read;
}

KyrtfoCopyPasteAttribut* KyrtfoCopyPasteAttribut::FindOn(const KyrOrxObject* impl) {
  // Securing first makes the identifier ready even when the search runs before this file's
  // load-time securing.
  KyrOrxAttrIdSecureInit();
  return dynamic_cast<KyrtfoCopyPasteAttribut*>(KyrOrxStreamAttribute::FindOn(impl, GetId()));
}

[[maybe_unused]] const short gCopyPasteSecuredAtLoad =
    KyrtfoCopyPasteAttribut::KyrOrxAttrIdSecureInit();
