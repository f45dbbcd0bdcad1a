/*
 * Keeps the two supports of a cutout as lists of cell manifolds, with one counted reference to a
 * software configuration. The lists are copied in and out by value, and the manifolds in them are
 * not deleted here. A record stores the manifolds as tags, so reading looks each tag up again
 * through the stream. Images are built side by side through the manager's journal and handed to a
 * new attribute. Equivalence compares side 0 with side 0 and side 1 with side 1, under the
 * configuration of the attribute that is asked.
 */
#include "KyrCutoutManifoldAttribute.h"

#include <cstdint>

#include "KyrCellManifoldCutoutNavigator.h"
#include "KyrCellManifoldsManager.h"
#include "KyrError.h"
#include "KyrFeatureAttributeKind.h"
#include "KyrFeatureCellComparison.h"
#include "KyrGMTessformUtilities.h"
#include "KyrOrxAttrId.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "live/KyrCellManifold.h"

KYR_DEFINE_FEATURE_ATTRIBUTE_KIND(KyrCutoutManifoldAttribute,
                                  (KyrManifoldAttribute::GetRootId(), KyrOrxAttrId::kRootMarker),
                                  KyrManifoldAttribute::GetRootId())

namespace {
constexpr const char* kName = "KyrCutoutManifoldAttribute";

// Answers 0 both for a null manifold and for one without an implementation object. UnStream treats
// 0 as no object, so either case reads back as a null entry.
int32_t TagOf(KyrCellManifold* manifold) {
  KyrOrxObject* impl = manifold ? manifold->GetImpl() : nullptr;
  return impl ? impl->GetTag() : 0;
}
}  // namespace

// The default constructor runs first and makes the configuration. The object then counts as
// constructed, so if copying a list throws, the destructor still runs and releases that
// configuration. A null `supports` leaves both sides empty.
KyrCutoutManifoldAttribute::KyrCutoutManifoldAttribute(const KyrListPtrKyrCellManifold supports[2])
    : KyrCutoutManifoldAttribute() {
  if (!supports) return;
  supports_[0] = supports[0];
  supports_[1] = supports[1];
}

KyrCutoutManifoldAttribute::KyrCutoutManifoldAttribute()
    : KyrManifoldAttribute(kName), configuration_(new KyrSoftwareConfiguration) {}

KyrCutoutManifoldAttribute::KyrCutoutManifoldAttribute(const KyrCutoutManifoldAttribute& other)
    : KyrManifoldAttribute(kName), configuration_(other.configuration_) {
  // Both attributes release the shared configuration when they are destroyed, so the copy needs a
  // reference of its own.
  if (configuration_) configuration_->AddRef();
  supports_[0] = other.supports_[0];
  supports_[1] = other.supports_[1];
}

KyrCutoutManifoldAttribute& KyrCutoutManifoldAttribute::operator=(
    const KyrCutoutManifoldAttribute& other) {
  if (this == &other) return *this;
  // The new reference is taken before the old one is given back, so a configuration shared by both
  // attributes does not lose a reference in between: a count of 2 goes to 3 and back to 2.
  if (other.configuration_) other.configuration_->AddRef();
  if (configuration_) configuration_->Release();
  configuration_ = other.configuration_;
  supports_[0] = other.supports_[0];
  supports_[1] = other.supports_[1];
  return *this;
}

KyrCutoutManifoldAttribute::~KyrCutoutManifoldAttribute() {
  if (configuration_) configuration_->Release();
}

const KyrOrxAttrId& KyrCutoutManifoldAttribute::GetOrxAttrId() const { return GetId(); }
const KyrOrxAttributeDef* KyrCutoutManifoldAttribute::GetAttributeDefinition() const {
  return GetAttributeDef();
}

// The order must match UnStream step by step. Sides with tags 41 and 57 on the first and nothing
// on the second give 1, 2, 41, 57, 0.
void KyrCutoutManifoldAttribute::Stream(KyrOrxStream& stream) const {
  stream.WriteShort(1, "");
  for (const KyrListPtrKyrCellManifold& side : supports_) {
    stream.WriteLong(side.Size(), "nCMs");
    for (KyrCellManifold* manifold : side) stream.WriteLong(TagOf(manifold), "CMTag");
  }
}

void KyrCutoutManifoldAttribute::UnStream(KyrOrxStream& stream) {
  short version = 0;
  stream.ReadShort(version, "");
  // A version of 0 or less carries no sides, so nothing more is read from the stream.
  if (version < 1) return;
  for (KyrListPtrKyrCellManifold& side : supports_) {
    int32_t count = 0;
    stream.ReadLong(count, "nCMs");
    // A count of zero or less reads no tags and adds nothing to the side.
    for (int32_t i = 0; i < count; ++i) {
      int32_t tag = 0;
      stream.ReadLong(tag, "CMTag");
      // Tag 0 stands for a null entry and is not looked up.
      KyrOrxObject* object = tag != 0 ? stream.GetImpl()->ExtFindObjectFromTag(tag) : nullptr;
      // Null is appended as well, so the side grows by the recorded count and later entries keep
      // their places. An object that is found but is no cell manifold becomes null through the
      // cast.
      side.Append(object ? dynamic_cast<KyrCellManifold*>(object->GetInterface()) : nullptr);
    }
  }
}

KyrManifoldAttribute* KyrCutoutManifoldAttribute::Clone(KyrCloneManager&) {
  return new KyrCutoutManifoldAttribute;
}

void KyrCutoutManifoldAttribute::GetColor(int& red, int& green, int& blue) {
  red = 5;
  green = 5;
  blue = 15;
}

long KyrCutoutManifoldAttribute::CreateImageAttribute(KyrListPtrKyrCellManifoldGroup&,
                                                      KyrCellManifoldGroup*,
                                                      KyrCellManifoldsManager* manager,
                                                      KyrManifoldAttribute*& result) {
  // The sides follow the operator's journal, not the journal of cell manifolds.
  KyrOrxJournalList* journal = manager ? manager->GetJournal() : nullptr;
  // Without a manager or a journal there is nothing to follow the sides through. The error leaves
  // `result` untouched.
  if (!journal) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  KyrListPtrKyrCellManifold images[2];
  for (int i = 0; i < 2; ++i)
    KyrGMTessformUtilities::GetImageCellManifold(supports_[i], journal, images[i], 0);
  result = new KyrCutoutManifoldAttribute(images);
  if (!result) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  return 0;
}

void KyrCutoutManifoldAttribute::Dump(KyrOrxOutput& out) const {
  KyrManifoldAttribute::Dump(out);
  out << "\nCutoutSupports :\n";
  for (int i = 0; i < 2; ++i) {
    out << "    [" << i << "] : ";
    for (KyrCellManifold* manifold : supports_[i]) out << "CM_" << TagOf(manifold) << " ";
    out << "\n";
  }
}

// The sides are matched by index, so a cutout with the same supports in swapped sides is compared
// as a different one. The const_cast is there because the accessor that identifies a cutout is not
// const.
bool KyrCutoutManifoldAttribute::IsEquivalentTo(const KyrManifoldAttribute& other, KyrGeoFactory*) {
  auto* cutout = const_cast<KyrManifoldAttribute&>(other).GetAsCutoutManifoldAttribute();
  if (!cutout) {
    KyrOrxOutput::GetOut() << "Bodies Mapping Error : Attribute is not a KyrCutoutManifoldAttribute"
                           << "\n";
    return false;
  }
  return CompareCMList(supports_[0], cutout->supports_[0]) &&
         CompareCMList(supports_[1], cutout->supports_[1]);
}

bool KyrCutoutManifoldAttribute::HaveSameType(KyrManifoldAttribute& other) {
  return other.GetAsCutoutManifoldAttribute() != nullptr;
}

KyrCellManifoldGroupNavigator* KyrCutoutManifoldAttribute::CreateGroupNavigator(
    KyrLiveBody* liveBody, KyrTopData*, KyrCellManifoldGroup* group) {
  return KyrCreateCellManifoldCutoutNavigator(liveBody, group);
}

void KyrCutoutManifoldAttribute::GetCutoutSupports(KyrListPtrKyrCellManifold supports[2]) const {
  supports[0] = supports_[0];
  supports[1] = supports_[1];
}

// This and the two comparisons below pass on the configuration held by this attribute; the one
// held by the other attribute plays no part.
short KyrCutoutManifoldAttribute::CompareCells(KyrCell* first, KyrCell* second) {
  return KyrFeatureCellComparison::CompareCells(first, second, configuration_);
}

bool KyrCutoutManifoldAttribute::CompareFaceLists(const KyrListPtrKyrFace& first,
                                                  const KyrListPtrKyrFace& second, bool trace) {
  return KyrFeatureCellComparison::CompareFaceLists(first, second, trace, configuration_);
}

bool KyrCutoutManifoldAttribute::CompareCMList(const KyrListPtrKyrCellManifold& first,
                                               const KyrListPtrKyrCellManifold& second) {
  return KyrFeatureCellComparison::CompareCMList(first, second, configuration_);
}
