/*
 * Records persistent cell tags with their body tags on an attribute and, when dumped, writes the
 * trace history of the recorded cells. The attribute's identifier is secured once, and both
 * accessors make sure of that before they answer.
 */
#include "KyrDebugPersistentAttribute.h"

#include "KyrOrxAttrId.h"
#include "KyrtfoPersistentTrace.h"

namespace {
KyrOrxAttrId sDebugId;
const KyrOrxAttributeDef* sDebugDef = nullptr;
}  // namespace

KYR_DEFINE_POOL(KyrDebugPersistentAttribute, kyrorxPoolTEMP, 16)

short KyrDebugPersistentAttribute::KyrOrxAttrIdSecureInit() {
  // The initialiser of a local static runs once however many callers arrive, so the identifier is
  // registered a single time.
  static const short marker = [] {
    sDebugId.SecureInit(
        "KyrDebugPersistentAttribute", "NoAppDef", KyrOrxAttrId::Root("KyrOrxAttribute"), 1,
        [] { return static_cast<KyrOrxAttribute*>(new KyrDebugPersistentAttribute); }, 0,
        sDebugDef);
    return KyrOrxAttrId::kRootMarker;
  }();
  return marker;
}

namespace {
// The identifier is secured when the library is loaded.
[[maybe_unused]] const short gSecuredAtLoad = KyrDebugPersistentAttribute::KyrOrxAttrIdSecureInit();
}  // namespace

const KyrOrxAttrId& KyrDebugPersistentAttribute::GetId() {
  KyrOrxAttrIdSecureInit();
  return sDebugId;
}

const KyrOrxAttributeDef* KyrDebugPersistentAttribute::GetAttributeDef() {
  // The definition pointer starts out null and is handed to SecureInit, so securing has to come
  // before it is read.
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
  // Both lists grow together, so index i in one belongs with index i in the other; appending to
  // only one would break the pairs.
  pcellTags_.Append(persistentCellTag);
  bodyTags_.Append(bodyTag);
}

void KyrDebugPersistentAttribute::Dump(KyrOrxOutput& out) const {
  // The history of each persistent cell once, in the order the tags were recorded.
  for (int i = 1; i <= pcellTags_.Size(); ++i) {
    const int tag = pcellTags_[i];
    // Locate answers the first position of a tag. With the tags 7, 9, 7 the third entry is found
    // at 1 instead of 3 and is skipped.
    if (pcellTags_.Locate(tag) != i) continue;
    KyrtfoPCellTraceDumpHistory(tag, out);
  }
}
