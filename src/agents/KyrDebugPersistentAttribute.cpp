#include "KyrDebugPersistentAttribute.h"

#include "KyrNotYetBuilt.h"
#include "KyrOrxAttrId.h"

namespace {
KyrOrxAttrId sDebugId;
const KyrOrxAttributeDef* sDebugDef = nullptr;
}  // namespace

KYR_DEFINE_POOL(KyrDebugPersistentAttribute, kyrorxPoolTEMP, 16)

short KyrDebugPersistentAttribute::KyrOrxAttrIdSecureInit() {
  static const short marker = [] {
    sDebugId.SecureInit(
        "KyrDebugPersistentAttribute", "NoAppDef", KyrOrxAttrId::Root("KyrOrxAttribute"), 1,
        [] { return static_cast<KyrOrxAttribute*>(new KyrDebugPersistentAttribute); }, 0,
        sDebugDef);
    return KyrOrxAttrId::kRootMarker;
  }();
  return marker;
}

const KyrOrxAttrId& KyrDebugPersistentAttribute::GetId() {
  KyrOrxAttrIdSecureInit();
  return sDebugId;
}

const KyrOrxAttributeDef* KyrDebugPersistentAttribute::GetAttributeDef() {
  KyrOrxAttrIdSecureInit();
  return sDebugDef;
}

KyrDebugPersistentAttribute::KyrDebugPersistentAttribute()
    : KyrOrxAttribute("KyrDebugPersistentAttribute") {}

KyrDebugPersistentAttribute::KyrDebugPersistentAttribute(const KyrDebugPersistentAttribute& other)
    : KyrOrxAttribute("KyrDebugPersistentAttribute"),
      pcellTags_(other.pcellTags_),
      bodyTags_(other.bodyTags_) {}

KyrDebugPersistentAttribute& KyrDebugPersistentAttribute::operator=(
    const KyrDebugPersistentAttribute& other) {
  pcellTags_ = other.pcellTags_;
  bodyTags_ = other.bodyTags_;
  return *this;
}

KyrDebugPersistentAttribute::~KyrDebugPersistentAttribute() = default;

void KyrDebugPersistentAttribute::AppendPCellTag(int persistentCellTag, int bodyTag) {
  if (pcellTags_.Locate(persistentCellTag) != 0 && bodyTags_.Locate(bodyTag) != 0) return;
  pcellTags_.Append(persistentCellTag);
  bodyTags_.Append(bodyTag);
}

void KyrDebugPersistentAttribute::Dump(KyrOrxOutput&) const {
  if (pcellTags_.Size() > 0) KYR_NOT_YET_BUILT("TFOPersistentTrace");
}
