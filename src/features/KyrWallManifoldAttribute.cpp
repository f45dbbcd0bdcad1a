/*
 * Marks a manifold group as a wall: the attribute holds no geometry, just a counted reference to a
 * software configuration, and callers recognise it by its kind. Copying and assigning share that
 * configuration, while clones and images are default-built with a new one. The record is a lone
 * short, so reading it back restores no state.
 */
#include "KyrWallManifoldAttribute.h"

#include "KyrFeatureAttributeKind.h"
#include "KyrCellManifoldsManager.h"
#include "KyrError.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxAttrId.h"
#include "KyrOrxStream.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrtfoCreateInvalidInternalDataError.h"

KYR_DEFINE_FEATURE_ATTRIBUTE_KIND(KyrWallManifoldAttribute,
                                  (KyrManifoldAttribute::GetRootId(), KyrOrxAttrId::kRootMarker),
                                  KyrManifoldAttribute::GetRootId())

namespace {
constexpr const char* kName = "KyrWallManifoldAttribute";
}  // namespace

KyrWallManifoldAttribute::KyrWallManifoldAttribute()
    : KyrManifoldAttribute(kName), configuration_(new KyrSoftwareConfiguration) {}

// The base part is built from the kind name instead of being copied from `other`. The
// configuration is shared, so it gains a reference to balance the Release in the destructor.
KyrWallManifoldAttribute::KyrWallManifoldAttribute(const KyrWallManifoldAttribute& other)
    : KyrManifoldAttribute(kName), configuration_(other.configuration_) {
  if (configuration_) configuration_->AddRef();
}

KyrWallManifoldAttribute& KyrWallManifoldAttribute::operator=(
    const KyrWallManifoldAttribute& other) {
  // The new reference is taken before the old one is dropped: on self-assignment, releasing first
  // could destroy the very configuration about to be kept.
  if (other.configuration_) other.configuration_->AddRef();
  if (configuration_) configuration_->Release();
  configuration_ = other.configuration_;
  return *this;
}

KyrWallManifoldAttribute::~KyrWallManifoldAttribute() {
  if (configuration_) configuration_->Release();
}

const KyrOrxAttrId& KyrWallManifoldAttribute::GetOrxAttrId() const { return GetId(); }
const KyrOrxAttributeDef* KyrWallManifoldAttribute::GetAttributeDefinition() const {
  return GetAttributeDef();
}

void KyrWallManifoldAttribute::Stream(KyrOrxStream& stream) const { stream.WriteShort(0, ""); }

void KyrWallManifoldAttribute::UnStream(KyrOrxStream& stream) {
  short version = 0;
  // The value is dropped, but it has to be read so that the stream stands past what Stream wrote.
  stream.ReadShort(version, "");
}

KyrManifoldAttribute* KyrWallManifoldAttribute::Clone(KyrCloneManager&) {
  return new KyrWallManifoldAttribute;
}

// The image is a new attribute of the kind whenever the live operation has a journal; the
// parents and the image group are not consulted.
long KyrWallManifoldAttribute::CreateImageAttribute(KyrListPtrKyrCellManifoldGroup&,
                                                    KyrCellManifoldGroup*,
                                                    KyrCellManifoldsManager* manager,
                                                    KyrManifoldAttribute*& image) {
  // The manager is tested before its journal is asked for. `image` is assigned after this check,
  // so it keeps its old value when the error is raised.
  if (!manager || !manager->GetJournal())
    KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  image = new KyrWallManifoldAttribute;
  return KYR_S_OK;
}

bool KyrWallManifoldAttribute::HaveSameType(KyrManifoldAttribute& other) {
  return other.GetAsWallManifoldAttribute() != nullptr;
}

KyrCellManifoldGroupNavigator* KyrWallManifoldAttribute::CreateGroupNavigator(
    KyrLiveBody*, KyrTopData*, KyrCellManifoldGroup*) {
  KYR_NOT_YET_BUILT("KyrCellManifoldWallNavigator");
}

long KyrWallManifoldAttribute::GetRepByWallSide(KyrCellManifoldGroup*, KyrSoftwareConfiguration*,
                                                KyrListPtrKyrCellManifold[2]) {
  KYR_NOT_YET_BUILT("KyrWallManifoldAttribute::GetRepByWallSide");
}

long KyrWallManifoldAttribute::GetGroupOfWallAndBend(KyrCellManifoldGroup*,
                                                     KyrSoftwareConfiguration*, KyrLiveBody*,
                                                     KyrListPtrKyrCellManifoldGroup&,
                                                     KyrListValShort*) {
  KYR_NOT_YET_BUILT("KyrWallManifoldAttribute::GetGroupOfWallAndBend");
}
