#include "KyrOffsetManifoldDefinitionAttribute.h"

#include "KyrDRepReferenceManager.h"
#include "KyrNotYetBuilt.h"
#include "KyrOffsetManifoldAttribute.h"
#include "KyrOffsetReferenceManifoldAttribute.h"
#include "KyrOrxnull.h"

KYR_DEFINE_FEATURE_ATTRIBUTE_KIND(KyrOffsetManifoldSpecificationAttribute,
                                  (KyrManifoldAttribute::GetRootId(), KyrOrxAttrId::kRootMarker),
                                  KyrManifoldAttribute::GetRootId())

namespace {
constexpr const char* kName = "KyrOffsetManifoldSpecificationAttribute";
}  // namespace

void KyrOffsetManifoldSpecificationAttribute::ReleaseAttributes::operator()(
    AttributeList* list) const {
  for (KyrManifoldAttribute* attribute : *list)
    if (attribute) attribute->Release();
  delete list;
}

// A copy of each attribute of `list`: the data lists hold offset skins and offset references;
// an attribute of another kind cannot be copied and is reported.
KyrOffsetManifoldSpecificationAttribute::OwnedAttributes
KyrOffsetManifoldSpecificationAttribute::CopyOf(const AttributeList* list) {
  if (!list) return nullptr;
  OwnedAttributes copy(new AttributeList);
  for (KyrManifoldAttribute* attribute : *list) {
    KyrManifoldAttribute* duplicate = nullptr;
    if (!attribute) {
      duplicate = nullptr;
    } else if (auto* skin = attribute->GetAsOffsetManifoldAttribute()) {
      duplicate = new KyrOffsetManifoldAttribute(*skin);
    } else if (auto* reference = attribute->GetAsOffsetReferenceManifoldAttribute()) {
      duplicate = new KyrOffsetReferenceManifoldAttribute(*reference);
    } else {
      KyrOrxnull(__FILE__, __LINE__);
    }
    copy->Append(duplicate);
  }
  return copy;
}

KyrOffsetManifoldSpecificationAttribute::KyrOffsetManifoldSpecificationAttribute(int numberOfSkins)
    : KyrInstancesManifoldSpecificationAttribute(kName, static_cast<short>(numberOfSkins)),
      numberOfSkins_(numberOfSkins) {}

KyrOffsetManifoldSpecificationAttribute::KyrOffsetManifoldSpecificationAttribute(
    int numberOfSkins, const KyrListValShort& first, const KyrListValShort& second)
    : KyrOffsetManifoldSpecificationAttribute(numberOfSkins) {
  first_ = std::make_unique<KyrListValShort>(first);
  second_ = std::make_unique<KyrListValShort>(second);
}

KyrOffsetManifoldSpecificationAttribute::KyrOffsetManifoldSpecificationAttribute(
    const KyrOffsetManifoldSpecificationAttribute& other)
    : KyrInstancesManifoldSpecificationAttribute(kName, 0) {
  *this = other;
}

KyrOffsetManifoldSpecificationAttribute& KyrOffsetManifoldSpecificationAttribute::operator=(
    const KyrOffsetManifoldSpecificationAttribute& other) {
  if (this == &other) return *this;
  CopyInstancesPart(other);
  numberOfSkins_ = other.numberOfSkins_;
  first_ = other.first_ ? std::make_unique<KyrListValShort>(*other.first_) : nullptr;
  second_ = other.second_ ? std::make_unique<KyrListValShort>(*other.second_) : nullptr;
  desactivated_ = CopyOf(other.desactivated_.get());
  references_ = CopyOf(other.references_.get());
  manager_ = other.manager_ ? std::make_unique<KyrDRepReferenceManager>(*other.manager_) : nullptr;
  contextType_ = other.contextType_;
  return *this;
}

KyrOffsetManifoldSpecificationAttribute::~KyrOffsetManifoldSpecificationAttribute() = default;

void KyrOffsetManifoldSpecificationAttribute::SetDesactivatedSkinsData(AttributeList* data) {
  desactivated_.reset(data);
}

void KyrOffsetManifoldSpecificationAttribute::SetRefCMData(AttributeList* data) {
  references_.reset(data);
}

void KyrOffsetManifoldSpecificationAttribute::SetReferenceManager(
    KyrDRepReferenceManager* manager) {
  manager_.reset(manager);
}

void KyrOffsetManifoldSpecificationAttribute::Stream(KyrOrxStream&) const {
  KYR_NOT_YET_BUILT("KyrOffsetManifoldSpecificationAttribute::Stream");
}

void KyrOffsetManifoldSpecificationAttribute::UnStream(KyrOrxStream&) {
  KYR_NOT_YET_BUILT("KyrOffsetManifoldSpecificationAttribute::UnStream");
}

KyrManifoldAttribute* KyrOffsetManifoldSpecificationAttribute::Clone(KyrCloneManager&) {
  KYR_NOT_YET_BUILT("KyrOffsetManifoldSpecificationAttribute::Clone");
}

void KyrOffsetManifoldSpecificationAttribute::SetReferenceOffset(KyrLiveBody*) {
  KYR_NOT_YET_BUILT("KyrOffsetManifoldSpecificationAttribute::SetReferenceOffset");
}

void KyrOffsetManifoldSpecificationAttribute::RemoveReferenceOffset() {
  KYR_NOT_YET_BUILT("KyrOffsetManifoldSpecificationAttribute::RemoveReferenceOffset");
}

long KyrOffsetManifoldSpecificationAttribute::GetReferenceCellManifolds(
    KyrListPtrKyrCellManifold&) {
  KYR_NOT_YET_BUILT("KyrOffsetManifoldSpecificationAttribute::GetReferenceCellManifolds");
}

KyrLiveBody* KyrOffsetManifoldSpecificationAttribute::CreateReferenceLiveBody() {
  KYR_NOT_YET_BUILT("KyrOffsetManifoldSpecificationAttribute::CreateReferenceLiveBody");
}
