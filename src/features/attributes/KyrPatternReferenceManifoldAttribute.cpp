/*
 * Keeps one reference cell manifold attached to a pattern's reference group while the model is
 * stored, cloned, carried and edited. The reference is a bare pointer that is never deleted here,
 * and it is the attribute's single link: Stream and GetLinksOrx report it, UnStream restores it,
 * and UpdateReference moves it on to a successor. Image creation, image grouping and navigators
 * are delegated to the pattern manager obtained from the group carrier, with a separate outcome
 * when there is no carrier. The debug tag is not part of the record, so an attribute that is read
 * back keeps the tag drawn at its construction.
 */
#include "KyrPatternReferenceManifoldAttribute.h"

#include <cstdint>

#include "KyrBaseUnknown.h"
#include "KyrCellManifoldGroupCarrier.h"
#include "KyrCellManifoldKindGroupCarrierManager.h"
#include "KyrCellManifoldsManager.h"
#include "KyrCellManifoldsManagerImpl.h"
#include "KyrCloneManager.h"
#include "KyrError.h"
#include "KyrFeatureImages.h"
#include "KyrGMLivePatternUtilities.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrRawColl.h"
#include "KyrString.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "live/KyrCellManifold.h"

KYR_DEFINE_FEATURE_ATTRIBUTE_KIND(KyrPatternReferenceManifoldAttribute,
                                  (KyrManifoldAttribute::GetRootId(), KyrOrxAttrId::kRootMarker),
                                  KyrManifoldAttribute::GetRootId())

namespace {
constexpr const char* kName = "KyrPatternReferenceManifoldAttribute";

using KyrFeatureImages::AsCellManifold;

// The carrier's pattern group carrier manager; none is invalid internal data, reported at the
// caller's `line`.
KyrCellManifoldSpecificGroupCarrierManager* PatternManagerOf(KyrCellManifoldGroupCarrier* carrier,
                                                             int line) {
  // The carrier is dereferenced untested, so callers must deal with a null carrier first. The line
  // comes in as a parameter because __LINE__ used here would name this helper instead of the call
  // that failed.
  KyrCellManifoldSpecificGroupCarrierManager* manager = carrier->CreatePatternGroupCarrierManager();
  if (!manager) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, line));
  return manager;
}
}  // namespace

KyrPatternReferenceManifoldAttribute::KyrPatternReferenceManifoldAttribute(
    KyrCellManifold* manifold)
    : KyrInstancesReferenceManifoldAttribute(kName),
      debugTag_(KyrGMLivePatternUtilities::GenerateDebugTag()) {
  SetReferenceCellManifold(manifold);
}

KyrPatternReferenceManifoldAttribute::KyrPatternReferenceManifoldAttribute()
    : KyrInstancesReferenceManifoldAttribute(kName),
      debugTag_(KyrGMLivePatternUtilities::GenerateDebugTag()) {}

KyrPatternReferenceManifoldAttribute::~KyrPatternReferenceManifoldAttribute() = default;

void KyrPatternReferenceManifoldAttribute::Init() {
  reference_ = nullptr;
  debugTag_ = KyrGMLivePatternUtilities::GenerateDebugTag();
}

void KyrPatternReferenceManifoldAttribute::Stream(KyrOrxStream& stream) const {
  // The links come first, so that they are in place when the record is read: their count,
  // then their tags.
  stream.WriteLong(reference_ ? 1 : 0, "");
  // The tag is written only after a count of 1. An attribute without reference therefore gives 0
  // then the version 1, and one with a reference gives 1, the tag, then the version 1.
  if (reference_) stream.WriteULong(KyrFeatureImages::TagOf(reference_), "");
  stream.WriteShort(1, "");
}

void KyrPatternReferenceManifoldAttribute::UnStream(KyrOrxStream& stream) {
  KyrListPtrKyrIOrxObject links = KyrFeatureImages::UnStreamLinks(stream);
  short version = 0;
  // The value is not used, but it has to be consumed so that the stream stands just after this
  // record.
  stream.ReadShort(version, "");
  // Cleared before the links are examined, so that an unusable set of links cannot leave an
  // earlier reference in place.
  reference_ = nullptr;
  // The lists count from 1, so links[1] is the first entry. No link, two links, or one link that
  // is not a cell manifold all give null here.
  KyrCellManifold* single = links.Size() == 1 ? AsCellManifold(links[1]) : nullptr;
  if (single) SetReferenceCellManifold(single);
}

KyrManifoldAttribute* KyrPatternReferenceManifoldAttribute::CreateImageManifoldAttribute(
    KyrLiveBody*, const KyrListPtrKyrManifoldAttribute&) {
  // This route yields no image; a group's new attribute comes from CreateImageAttribute.
  return nullptr;
}

KyrManifoldAttribute* KyrPatternReferenceManifoldAttribute::Clone(KyrCloneManager& manager) {
  KyrCellManifold* clone = nullptr;
  if (reference_) {
    // The cloning helper works on lists, hence the list of one. If it does not return exactly one
    // clone, the new attribute is made without a reference rather than pointing back into the
    // source model.
    KyrListPtrKyrCellManifold list;
    list.Append(reference_);
    KyrListPtrKyrCellManifold clones = KyrFeatureImages::CloneCellManifolds(manager, list);
    if (clones.Size() == 1) clone = clones[1];
  }
  return new KyrPatternReferenceManifoldAttribute(clone);
}

KyrManifoldAttribute* KyrPatternReferenceManifoldAttribute::CloneWithSameLinks(KyrCloneManager&) {
  return new KyrPatternReferenceManifoldAttribute(reference_);
}

void KyrPatternReferenceManifoldAttribute::GetColor(int& red, int& green, int& blue) {
  red = 15;
  green = 0;
  blue = 15;
}

long KyrPatternReferenceManifoldAttribute::CreateImageAttribute(
    KyrListPtrKyrCellManifoldGroup& parents, KyrCellManifoldGroup* group,
    KyrCellManifoldsManager* manager, KyrManifoldAttribute*& result) {
  KyrCellManifoldsManagerImpl* impl = manager ? manager->GetCMManagerImpl() : nullptr;
  KyrCellManifoldGroupCarrier* carrier = impl ? impl->GetCellManifoldGroupCarrier() : nullptr;
  // A null manager, implementation or carrier all end here, and the status is still 0: callers
  // must look at the reference, not the status, to notice the difference.
  if (!carrier) {
    result = new KyrPatternReferenceManifoldAttribute;
    return 0;
  }
  // Asked for before the reference is tested, so a carrier without pattern manager throws even
  // when this attribute has no reference.
  KyrCellManifoldSpecificGroupCarrierManager* patterns = PatternManagerOf(carrier, __LINE__);
  KyrCellManifold* renewed =
      reference_ ? patterns->GetNewReferenceCellManifold(parents, reference_, group) : nullptr;
  // When the manager names no successor the old reference is kept. With reference A, an answer B
  // gives an attribute on B and a null answer gives one on A; with no reference the manager is not
  // queried and the new attribute has none either.
  result = new KyrPatternReferenceManifoldAttribute(renewed ? renewed : reference_);
  return 0;
}

void KyrPatternReferenceManifoldAttribute::Dump(KyrOrxOutput& out) const {
  KyrManifoldAttribute::Dump(out);
  out << " ReferenceCellManifold:";
  if (reference_)
    out << KyrFeatureImages::TagOf(reference_);
  else
    out << "0";
  out << "\n";
}

bool KyrPatternReferenceManifoldAttribute::HaveSameType(KyrManifoldAttribute& other) {
  return other.IsOfId(GetId());
}

void KyrPatternReferenceManifoldAttribute::GetLinksOrx(KyrListPtrKyrIOrxObject& links,
                                                       KyrRawCollint* integers,
                                                       KyrListValKyrString* names) const {
  // Each list that is given receives one entry or none, so the link, its name and its kind stay at
  // matching positions. The names and integers lists are optional.
  if (!reference_) return;
  links.Append(reference_);
  if (names) names->Append(KyrString("PatternRefAttributeLink 1"));
  if (integers) integers->Append(2);
}

long KyrPatternReferenceManifoldAttribute::OrganizeImageByGroup(
    const KyrListPtrKyrCellManifoldGroup& groups, const KyrListPtrKyrCellManifold& images,
    const KyrListValShort*, KyrCellManifoldGroupCarrier* carrier, KyrCellManifoldGroupLayer*,
    KyrListPtrListPOfKyrCellManifold& organisedImages, KyrListPtrOf<KyrListValShort>&) {
  // Without carrier this reports success and leaves the organised lists untouched, whereas
  // ComputeNotUpToDateCMs returns a failure status in the same situation.
  if (!carrier) return 0;
  PatternManagerOf(carrier, __LINE__)->OrganizeImageByGroup(groups, images, organisedImages);
  return 0;
}

long KyrPatternReferenceManifoldAttribute::ComputeNotUpToDateCMs(
    KyrCellManifoldGroup* group, KyrCellManifoldGroup* image,
    KyrCellManifoldGroupCarrier* carrier) {
  if (!carrier) return KYR_E_FAIL;
  return PatternManagerOf(carrier, __LINE__)->ComputeNotUpToDateCMs(group, image);
}

void KyrPatternReferenceManifoldAttribute::GetSpecificNavigators(
    KyrLiveBody* liveBody, KyrCellManifoldGroupCarrier* carrier,
    KyrListPtrKyrCellManifoldGroupNavigator& navigators) {
  if (!carrier) return;
  PatternManagerOf(carrier, __LINE__)->GetCellManifoldSpecificNavigators(liveBody, navigators);
}

// The previous reference stays in its factory: the live bodies of this model hold their cell
// manifolds without uses, so a use count cannot tell a reference nobody else names from one its
// live body still lists, and taking the latter out would leave the live body naming a dead object.
void KyrPatternReferenceManifoldAttribute::SetReferenceCellManifold(KyrCellManifold* manifold) {
  reference_ = manifold;
}

void KyrPatternReferenceManifoldAttribute::UpdateReference(KyrOrxJournalList* journal) {
  // Unlike the other methods, this one treats a missing reference as an error, so callers must
  // check GetReferenceCellManifold beforehand.
  if (!journal || !reference_) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  KyrListPtrKyrIOrxObject lasts;
  journal->FindLasts(reference_, lasts, 0);
  KyrListPtrKyrIOrxObject kept;
  for (KyrIOrxObject* image : lasts) {
    // A null entry is invalid data and throws, while an image that is no cell manifold, or not of
    // dimension 2, is merely passed over.
    if (!image) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
    KyrCellManifold* manifold = AsCellManifold(image);
    if (manifold && manifold->GetDimension() == 2) kept.Append(image);
  }
  // The count is taken after filtering. Last images of one face and one edge leave one candidate,
  // which is adopted; a face split into two leaves two, and a face without images leaves none, so
  // both keep the current reference.
  if (kept.Size() != 1) return;
  KyrCellManifold* manifold = AsCellManifold(kept[1]);
  if (!manifold) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  SetReferenceCellManifold(manifold);
}

void KyrPatternReferenceManifoldAttribute::DiGraphDump(KyrOrxOutput& out) const {
  if (!reference_) return;
  // Only the bracketed attribute list of a Graphviz node is written, so the caller has to write
  // the node's name just before it. The doubled backslash sends a literal \n, which Graphviz turns
  // into a line break within the label.
  out << " [label= " << "\"" << "Attribute " << static_cast<const void*>(this)
      << "\\n DebugTag \\n " << debugTag_ << "\\n Reference \\n "
      << KyrFeatureImages::TagOf(reference_) << "\""
      << ", shape = box, colorscheme=accent4, color = 4, style = filled]" << "\n";
}
