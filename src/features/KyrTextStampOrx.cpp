#include "KyrTextStampOrx.h"

#include <string>
#include <utility>

#include "KyrAttrIdSecuring.h"
#include "KyrIOrxObject.h"
#include "KyrOrxAttrId.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrTextStream.h"

KYR_DEFINE_POOL(KyrTextStampOrx, kyrorxPoolTEMP, 3)

namespace {
KyrOrxAttrId& Id() {
  static KyrOrxAttrId* id = new KyrOrxAttrId;  // kept until the process ends
  return *id;
}
const KyrOrxAttributeDef* gDefinition = nullptr;
short gMarker = 0;
}  // namespace

KyrTextStampOrx::KyrTextStampOrx() : KyrOrxStreamAttribute("KyrTextStampOrx") {}

KyrTextStampOrx::KyrTextStampOrx(KyrUnicodeString text)
    : KyrOrxStreamAttribute("KyrTextStampOrx"), text_(std::move(text)) {}

KyrTextStampOrx::KyrTextStampOrx(const KyrTextStampOrx& other)
    : KyrOrxStreamAttribute("KyrTextStampOrx"), text_(other.text_) {}

KyrTextStampOrx& KyrTextStampOrx::operator=(const KyrTextStampOrx& other) {
  text_ = other.text_;
  return *this;
}

KyrTextStampOrx::~KyrTextStampOrx() = default;

short KyrTextStampOrx::KyrOrxAttrIdSecureInit() {
  return KyrAttrIdSecuring::SecureOnce(gMarker, Id(), "KyrTextStampOrx", "Orx_DRep",
                                       "KyrOrxStreamAttribute", &KyrTextStampOrx::CreateAttribute,
                                       gDefinition);
}

const KyrOrxAttrId& KyrTextStampOrx::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrTextStampOrx::GetAttributeDef() { return gDefinition; }

KyrOrxAttribute* KyrTextStampOrx::CreateAttribute() { return new KyrTextStampOrx; }

void KyrTextStampOrx::PutOn(KyrIOrxObject* object) {
  KyrOrxObject* impl = object ? object->GetImpl() : nullptr;
  if (impl) impl->AddAttribute(this);
}

void KyrTextStampOrx::Dump(KyrOrxOutput& out) const {
  out << " " << text_.CastToCharPtr() << " ";
}

void KyrTextStampOrx::Dump(KyrIOrxObject* object, KyrUnicodeString& text) {
  text = KyrUnicodeString();
  KyrOrxObject* impl = object ? object->GetImpl() : nullptr;
  if (!impl) return;
  KyrOrxAttrIdSecureInit();
  bool first = true;
  for (KyrOrxAttribute* a : impl->GetAttributes()) {
    auto* stamp = dynamic_cast<KyrTextStampOrx*>(a);
    if (!stamp || !stamp->IsOfId(GetId())) continue;
    if (!first) text.Append(" ");
    text.Append(stamp->text_);
    first = false;
  }
}

void KyrTextStampOrx::Stream(KyrOrxStream& stream) const {
  KyrWriteText(stream, text_.CastToCharPtr(), "");
}

void KyrTextStampOrx::UnStream(KyrOrxStream& stream) {
  text_ = KyrUnicodeString(KyrReadText(stream, "").c_str());
}

[[maybe_unused]] const short gTextStampSecuredAtLoad = KyrTextStampOrx::KyrOrxAttrIdSecureInit();
