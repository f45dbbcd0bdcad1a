/*
 * Answers questions about an offset network by walking a tree of cell manifold groups. The network
 * group carries the specification, its sons include the skins and the lateral faces, and the sons
 * of a skin carry reference attributes that hold offset values and reference cell manifolds. Init
 * and assignment set the state the queries share: top data, live body, group, specification and
 * instances navigator. Going from one skin to another leads from a cell manifold to its references
 * and from these to their images on the target skin. Some queries answer missing input with a
 * neutral value, others throw the invalid-internal-data error.
 */
#include "KyrCellManifoldOffsetNavigator.h"

#include <algorithm>
#include "live/KyrDeclarativeManifold.h"
#include "KyrBody.h"
#include "KyrGMLiveFilletUtilities.h"

#include <cmath>
#include <map>
#include <vector>

#include "KyrDRepNavigator.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGMLiveOffsetUtilities.h"
#include "KyrGMTessformUtilities.h"
#include "KyrInstancesNavigator.h"
#include "KyrNotYetBuilt.h"
#include "KyrOffsetLateralFacesManifoldAttribute.h"
#include "KyrOffsetManifoldAttribute.h"
#include "KyrOffsetManifoldDefinitionAttribute.h"
#include "KyrOffsetReferenceManifoldAttribute.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrVertex.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "KyrGroupContentReads.h"
#include "live/KyrCellManifold.h"
#include "live/KyrLiveBody.h"
#include "live/KyrManifoldGroups.h"

KYR_DEFINE_FEATURE_NAVIGATOR_KIND(KyrCellManifoldOffsetNavigator)

namespace {
using kyr_features::AllOf;
using kyr_features::SonsOf;

constexpr const char* kName = "KyrCellManifoldOffsetNavigator";

// Takes the line of the failed check so that the error points there and not at this helper. Being
// noreturn, it may end a function that has a result, as in SkinGroupOf.
[[noreturn]] void Invalid(int line) {
  KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, line));
}

// Gives 0 for a null object or one without implementation, so the dump can print lists with empty
// entries.
int TagOf(KyrIOrxObject* object) {
  KyrOrxObject* impl = object ? object->GetImpl() : nullptr;
  return impl ? impl->GetTag() : 0;
}
}  // namespace

KyrCellManifoldOffsetNavigator::KyrCellManifoldOffsetNavigator()
    : KyrCellManifoldOffsetNavigatorInterface(kName) {}

KyrCellManifoldOffsetNavigator::KyrCellManifoldOffsetNavigator(KyrTopData* data,
                                                               KyrLiveBody* liveBody,
                                                               KyrCellManifoldGroup* group)
    : KyrCellManifoldOffsetNavigatorInterface(kName) {
  Init(data, liveBody, group);
}

KyrCellManifoldOffsetNavigator::KyrCellManifoldOffsetNavigator(KyrDRepNavigator* navigator,
                                                               KyrCellManifoldGroup* group)
    : KyrCellManifoldOffsetNavigatorInterface(kName) {
  if (!navigator) Invalid(__LINE__);
  KyrTopData data = navigator->GetTopData();
  // The address of a local is enough here, since Init copies the data into topData_ and does not
  // keep the pointer.
  Init(&data, navigator->GetLiveBody(), group);
}

KyrCellManifoldOffsetNavigator::KyrCellManifoldOffsetNavigator(
    KyrCellManifoldOffsetNavigator* other)
    : KyrCellManifoldOffsetNavigatorInterface(kName) {
  if (!other) Invalid(__LINE__);
  // Only data, live body and group are taken from the other navigator; the specification is looked
  // up again and the instances navigator is made anew.
  Init(&other->topData_, other->liveBody_, other->group_);
}

KyrCellManifoldOffsetNavigator::KyrCellManifoldOffsetNavigator(
    const KyrCellManifoldOffsetNavigator& other)
    : KyrCellManifoldOffsetNavigatorInterface(kName) {
  *this = other;
}

KyrCellManifoldOffsetNavigator& KyrCellManifoldOffsetNavigator::operator=(
    const KyrCellManifoldOffsetNavigator& other) {
  // On self-assignment nothing may be rebuilt; the existing instances navigator stays in place.
  if (this == &other) return *this;
  topData_ = other.topData_;
  liveBody_ = other.liveBody_;
  group_ = other.group_;
  specification_ = other.specification_;
  // The instances navigator is constructed with a pointer to its owner, so a copy needs one of its
  // own and cannot take over that of the other navigator.
  instances_.reset(
      specification_ ? new KyrInstancesNavigator(topData_.GetSoftwareConfiguration(), group_, this)
                     : nullptr);
  return *this;
}

KyrCellManifoldOffsetNavigator::~KyrCellManifoldOffsetNavigator() {
  liveBody_ = nullptr;
  group_ = nullptr;
  specification_ = nullptr;
}

// The specification is the network group's attribute as an offset specification; the instances
// navigator is made only over a group that carries one (it refuses any other).
void KyrCellManifoldOffsetNavigator::Init(KyrTopData* data, KyrLiveBody* liveBody,
                                          KyrCellManifoldGroup* group) {
  if (!data) Invalid(__LINE__);
  topData_ = *data;
  liveBody_ = liveBody;
  group_ = group;
  // A null group is accepted and simply leaves the navigator without specification; only missing
  // data throws.
  KyrManifoldAttribute* attribute = group_ ? group_->GetManifoldAttribute() : nullptr;
  specification_ = attribute ? attribute->GetAsOffsetManifoldSpecificationAttribute() : nullptr;
  // Comes last because it reads the top data, the group and the specification set above.
  instances_.reset(
      specification_ ? new KyrInstancesNavigator(topData_.GetSoftwareConfiguration(), group_, this)
                     : nullptr);
}

long KyrCellManifoldOffsetNavigator::GetNetworkGroup(KyrCellManifoldGroup*& group) {
  group = group_;
  return 0;
}

// ---- Skins.

void KyrCellManifoldOffsetNavigator::GetAllSkins(KyrListPtrKyrCellManifoldGroup& skins,
                                                 KyrListValShort& numbers) {
  // The two lists run in parallel from index 1: numbers[i] is the number of skins[i]. Queries that
  // should answer quietly on an empty navigator test group_ before they call this.
  if (!group_) Invalid(__LINE__);
  KyrGMLiveOffsetUtilities::GetAllSkins(group_, skins, numbers);
}

// The strict lookup: an unknown number or a null skin throws, so callers can use the result
// unchecked. GetSkinGroup is the lenient counterpart.
KyrCellManifoldGroup* KyrCellManifoldOffsetNavigator::SkinGroupOf(short skinNumber) {
  KyrListPtrKyrCellManifoldGroup skins;
  KyrListValShort numbers;
  GetAllSkins(skins, numbers);
  for (int i = 1; i <= numbers.Size(); ++i) {
    if (numbers[i] != skinNumber) continue;
    if (!skins[i]) Invalid(__LINE__);
    return skins[i];
  }
  Invalid(__LINE__);
}

void KyrCellManifoldOffsetNavigator::GetSkinGroup(short skinNumber, KyrCellManifoldGroup*& group) {
  group = nullptr;
  if (!group_) return;
  KyrListPtrKyrCellManifoldGroup skins;
  KyrListValShort numbers;
  GetAllSkins(skins, numbers);
  // Stops at the first match that is not null. An unknown number leaves the group null, which the
  // caller has to test.
  for (int i = 1; i <= numbers.Size() && !group; ++i)
    if (numbers[i] == skinNumber) group = skins[i];
}

int KyrCellManifoldOffsetNavigator::GetSkinNumber(KyrCellManifoldGroup* group) {
  KyrOffsetManifoldAttribute* skin = KyrGMLiveOffsetUtilities::GetSkinAttribute(group);
  // -1 marks a group that is not a skin.
  return skin ? skin->GetSkinNumber() : -1;
}

int KyrCellManifoldOffsetNavigator::GetNumberOfSkins() {
  return specification_ ? specification_->GetNumberOfSkins() : 0;
}

void KyrCellManifoldOffsetNavigator::GetAllCellManifolds(KyrListPtrKyrCellManifold& manifolds) {
  // This list is cleared first, unlike in GetSkinCellManifolds and GetLateralFacesCellManifolds,
  // which append to what the caller passes.
  manifolds.RemoveAll();
  if (group_) group_->CollectAllCellManifolds(manifolds);
}

void KyrCellManifoldOffsetNavigator::GetSkinCellManifolds(short skinNumber,
                                                          KyrListPtrKyrCellManifold& manifolds) {
  if (!group_) Invalid(__LINE__);
  for (KyrCellManifoldGroup* son : SonsOf(group_)) {
    // Every son visited must carry an attribute, even one that is neither a skin nor lateral
    // faces; a bare son is treated as broken data.
    if (!son || !son->GetManifoldAttribute()) Invalid(__LINE__);
    if (!son->GetManifoldAttribute()->GetAsOffsetManifoldAttribute()) continue;
    // The loop goes on after a match, so several sons with the same skin number all contribute. An
    // unknown number adds nothing and does not throw.
    if (GetSkinNumber(son) == skinNumber) manifolds.Append(AllOf(son));
  }
}

void KyrCellManifoldOffsetNavigator::GetSkinCells(short skinNumber, KyrListPtrKyrCell& cells) {
  KyrListPtrKyrCellManifold manifolds;
  GetSkinCellManifolds(skinNumber, manifolds);
  KyrGMTessformUtilities::GetAllCells(manifolds, cells, -1);
}

void KyrCellManifoldOffsetNavigator::GetLateralFacesCellManifolds(
    KyrListPtrKyrCellManifold& manifolds) {
  if (!group_) Invalid(__LINE__);
  for (KyrCellManifoldGroup* son : SonsOf(group_)) {
    if (!son || !son->GetManifoldAttribute()) Invalid(__LINE__);
    if (!son->GetManifoldAttribute()->GetAsOffsetLateralFacesManifoldAttribute()) continue;
    manifolds.Append(AllOf(son));
    // Only the first son with lateral faces counts; GetLateralFacesType picks its son in the same
    // way, so both speak of the same group.
    return;
  }
}

KyrOffsetLateralFacesManifoldAttribute::LateralFacesType
KyrCellManifoldOffsetNavigator::GetLateralFacesType() {
  if (!group_) Invalid(__LINE__);
  for (KyrCellManifoldGroup* son : SonsOf(group_)) {
    if (!son || !son->GetManifoldAttribute()) Invalid(__LINE__);
    if (auto* lateral = son->GetManifoldAttribute()->GetAsOffsetLateralFacesManifoldAttribute())
      return lateral->GetLateralFacesType();
  }
  return KyrOffsetLateralFacesManifoldAttribute::kUnknownLateralFaces;
}

// ---- Membership.

bool KyrCellManifoldOffsetNavigator::BelongsToOffsetGroup(KyrCellManifold* manifold,
                                                          short& skinNumber) {
  if (!group_) return false;
  KyrListPtrKyrCellManifoldGroup skins;
  KyrListValShort numbers;
  GetAllSkins(skins, numbers);
  for (int i = 1; i <= skins.Size(); ++i) {
    // A listed group without skin attribute is passed over, so its cell manifolds do not count as
    // members.
    if (!KyrGMLiveOffsetUtilities::GetSkinAttribute(skins[i])) continue;
    if (AllOf(skins[i]).Locate(manifold) > 0) {
      // Written only on success. On false the caller's value stays as it was, which is why callers
      // set a start value.
      skinNumber = numbers[i];
      return true;
    }
  }
  return false;
}

// A face answers by its cell manifold; an edge or a vertex by the faces of the skins it bounds
// (a vertex needs three of them), the skin of the last such face that has one.
bool KyrCellManifoldOffsetNavigator::BelongsToOffsetGroup(KyrCell* cell, short& skinNumber) {
  // Checked before the group, so a missing cell or live body throws even on a navigator without
  // group.
  if (!cell || !liveBody_) Invalid(__LINE__);
  if (!group_) return false;
  if (dynamic_cast<KyrFace*>(cell))
    return BelongsToOffsetGroup(liveBody_->GetCellManifoldFromCell(cell), skinNumber);
  const bool isEdge = dynamic_cast<KyrEdge*>(cell) != nullptr;
  const bool isVertex = dynamic_cast<KyrVertex*>(cell) != nullptr;
  // Cells that are neither face, edge nor vertex never belong.
  if (!isEdge && !isVertex) return false;
  std::map<KyrFace*, short> skinOfFace;
  // Keeps the faces in the order the skins list them. The map is sorted by pointer, so walking it
  // instead would make the choice of the last face vary between runs.
  std::vector<KyrFace*> faces;
  KyrListPtrKyrCellManifoldGroup skins;
  KyrListValShort numbers;
  GetAllSkins(skins, numbers);
  for (int i = 1; i <= skins.Size(); ++i) {
    for (KyrCellManifold* manifold : AllOf(skins[i])) {
      if (!manifold) Invalid(__LINE__);
      KyrListPtrKyrCell cells;
      manifold->GetCells(cells);
      for (KyrCell* own : cells) {
        auto* face = dynamic_cast<KyrFace*>(own);
        if (!face) continue;
        // A face met twice is queued once, but the skin recorded for it is that of the last
        // meeting.
        if (!skinOfFace.count(face)) faces.push_back(face);
        skinOfFace[face] = numbers[i];
      }
    }
  }
  std::vector<KyrFace*> bounded;
  for (KyrFace* face : faces) {
    KyrListPtrKyrEdge edges;
    KyrGMTessformUtilities::GetBorders(face, edges);
    bool bounds = false;
    for (KyrEdge* edge : edges) {
      if (!edge) continue;
      if (edge == cell) bounds = true;
      // An edge is settled by the comparison above. For a vertex the ends of each border edge are
      // searched until one matches; the skip after a match keeps a later edge from resetting the
      // flag.
      if (!isVertex || bounds) continue;
      KyrListPtrKyrCell ends;
      KyrGMTessformUtilities::GetBorders(*edge, ends);
      bounds = ends.Locate(cell) > 0;
    }
    if (bounds) bounded.push_back(face);
  }
  // One skin face is enough for an edge. A vertex touching two skin faces is refused, one touching
  // three is accepted.
  if (bounded.empty() || (isVertex && bounded.size() < 3)) return false;
  // Each pass overwrites the number, so the last bounded face decides when the faces lie on
  // different skins.
  for (KyrFace* face : bounded) skinNumber = skinOfFace[face];
  return true;
}

// ---- Values.

double KyrCellManifoldOffsetNavigator::GetOffsetValue(short skinNumber) {
  if (!group_) return 0.0;
  // The first reference group stands for the whole skin, even if other groups of the skin have
  // their own values; the overload with a cell manifold reads those. An unknown skin number throws
  // in SkinGroupOf, while a skin without sons gives 0.
  KyrListPtrKyrCellManifoldGroup sons = SonsOf(SkinGroupOf(skinNumber));
  if (sons.Size() == 0) return 0.0;
  if (!sons[1]) Invalid(__LINE__);
  KyrOffsetReferenceManifoldAttribute* reference =
      KyrGMLiveOffsetUtilities::GetRefAttribute(sons[1]);
  return reference ? reference->GetOffsetValue() : 0.0;
}

double KyrCellManifoldOffsetNavigator::GetOffsetValue(short skinNumber, KyrCellManifold* manifold) {
  if (!group_) return 0.0;
  double value = 0.0;
  for (KyrCellManifoldGroup* son : SonsOf(SkinGroupOf(skinNumber))) {
    if (!son) Invalid(__LINE__);
    KyrOffsetReferenceManifoldAttribute* reference = KyrGMLiveOffsetUtilities::GetRefAttribute(son);
    // The search continues after a hit, so if several reference groups hold the manifold the last
    // one gives the value. With no hit the result is 0, which cannot be told from a true offset of
    // 0.
    if (reference && AllOf(son).Locate(manifold) > 0) value = reference->GetOffsetValue();
  }
  return value;
}

bool KyrCellManifoldOffsetNavigator::IsNullOffset(short skinNumber) {
  if (!group_) return false;
  // Like GetOffsetValue without a cell manifold, this judges the skin by its first reference
  // group.
  KyrListPtrKyrCellManifoldGroup sons = SonsOf(SkinGroupOf(skinNumber));
  if (sons.Size() == 0) return false;
  if (!sons[1]) Invalid(__LINE__);
  KyrOffsetReferenceManifoldAttribute* reference =
      KyrGMLiveOffsetUtilities::GetRefAttribute(sons[1]);
  return reference && reference->IsNullOffset();
}

bool KyrCellManifoldOffsetNavigator::IsNullOffset(short skinNumber, KyrCellManifold* manifold) {
  if (!group_) return false;
  for (KyrCellManifoldGroup* son : SonsOf(SkinGroupOf(skinNumber))) {
    if (!son) Invalid(__LINE__);
    KyrOffsetReferenceManifoldAttribute* reference = KyrGMLiveOffsetUtilities::GetRefAttribute(son);
    // Here the first group that holds the manifold decides, unlike in the matching GetOffsetValue,
    // where the last one does.
    if (reference && AllOf(son).Locate(manifold) > 0) return reference->IsNullOffset();
  }
  return false;
}

int KyrCellManifoldOffsetNavigator::GetOverloadOffsetValues(
    short skinNumber, KyrListPtrKyrCellManifoldGroup& groups) {
  if (!group_) return 0;
  KyrCellManifoldGroup* skin = nullptr;
  // The lenient lookup is used on purpose of the result: a number that names no skin should count
  // 0 overloads and not throw.
  GetSkinGroup(skinNumber, skin);
  if (!KyrGMLiveOffsetUtilities::GetSkinAttribute(skin)) return 0;
  int count = 0;
  for (KyrCellManifoldGroup* son : SonsOf(skin)) {
    KyrOffsetReferenceManifoldAttribute* reference = KyrGMLiveOffsetUtilities::GetRefAttribute(son);
    if (!reference || !reference->IsActiveOffsetValue()) continue;
    // Groups are appended without clearing the list, so the count covers this call only and may be
    // smaller than the list's size.
    groups.Append(son);
    ++count;
  }
  return count;
}

// ---- Thickness.

double KyrCellManifoldOffsetNavigator::GetThicknessValue(short first, short second) {
  // Offsets are signed, so the distance is the absolute difference: 3 and -1 give 4, as do -1 and
  // 3.
  return std::fabs(GetOffsetValue(first) - GetOffsetValue(second));
}

double KyrCellManifoldOffsetNavigator::GetThicknessValue(KyrCellManifold* manifold) {
  if (!manifold) Invalid(__LINE__);
  short own = -1;
  // A manifold outside the skins has thickness 0; the check on the number of skins below is then
  // not reached.
  if (!BelongsToOffsetGroup(manifold, own)) return 0.0;
  KyrListPtrKyrCellManifoldGroup skins;
  KyrListValShort numbers;
  GetAllSkins(skins, numbers);
  // The opposite skin is only defined when there are exactly two, so any other number throws.
  if (numbers.Size() != 2) Invalid(__LINE__);
  short other = -1;
  if (numbers[1] == own)
    other = numbers[2];
  else if (numbers[2] == own)
    other = numbers[1];
  else
    Invalid(__LINE__);
  return GetThicknessValue(own, other);
}

double KyrCellManifoldOffsetNavigator::GetFilletParameterImage(double value,
                                                               KyrDeclarativeManifold* manifold,
                                                               short skinNumber) {
  if (!manifold) Invalid(__LINE__);
  KyrListPtrKyrCellManifold manifolds;
  manifold->GetCellManifolds(manifolds);
  // The first cell manifold represents the whole declarative manifold when its skin is looked up.
  if (manifolds.Size() < 1 || !manifolds[1]) Invalid(__LINE__);
  short own = 0;
  if (!BelongsToOffsetGroup(manifolds[1], own)) return 0.0;
  // Distance between the skin that holds the fillet and the target skin. It is 0 when both are the
  // same, and the parameter then keeps its value unless it is negative.
  const double thickness = GetThicknessValue(own, skinNumber);
  KyrBoneFillet* bone = manifold->GetAsBoneFillet();
  KyrBody* body = liveBody_ ? liveBody_->GetBody() : nullptr;
  if (!bone || !body) Invalid(__LINE__);
  const short convexity = KyrGMLiveFilletUtilities::GetFilletBoneConvexity(*bone, *body, nullptr,
                                                                           false);
  // Convexity 1 shrinks the parameter by the thickness, any other value enlarges it. With value 5
  // and thickness 2 the results are 3 and 7; with value 1 and convexity 1 the difference of -1 is
  // raised to 0.
  return std::max(0.0, convexity == 1 ? value - thickness : value + thickness);
}

// ---- References and images.

void KyrCellManifoldOffsetNavigator::GetReferenceCellManifolds(
    KyrListPtrKyrCellManifold& references) {
  // The list is left untouched when there is no specification.
  if (specification_) specification_->GetReferenceCellManifolds(references);
}

// The reference groups are the leaves of the group tree (breadth first) that hold the cell
// manifold among their own.
void KyrCellManifoldOffsetNavigator::GetReferenceCellManifold(
    KyrCellManifold* manifold, KyrListPtrKyrCellManifold& references) {
  references.RemoveAll();
  if (specification_) {
    KyrListPtrKyrCellManifold own;
    specification_->GetReferenceCellManifolds(own);
    // A manifold that is itself a reference is its own answer, and the group tree is not searched.
    if (own.Locate(manifold) > 0) {
      references.Append(manifold);
      return;
    }
  }
  std::vector<KyrCellManifoldGroup*> queue;
  if (group_) queue.push_back(group_);
  // Walks by index because the loop body appends to the vector, which may reallocate and would
  // invalidate iterators.
  for (std::size_t next = 0; next < queue.size(); ++next) {
    KyrCellManifoldGroup* group = queue[next];
    KyrListPtrKyrCellManifoldGroup sons = SonsOf(group);
    for (KyrCellManifoldGroup* son : sons)
      if (son) queue.push_back(son);
    // Sons are queued before this test, so an inner group is skipped itself but its subtree is
    // still visited.
    if (sons.Size() != 0) continue;
    KyrListPtrKyrCellManifold leaves;
    group->GetLeaves(leaves);
    if (leaves.Locate(manifold) == 0 || !group->GetManifoldAttribute()) continue;
    if (auto* reference = KyrGMLiveOffsetUtilities::GetRefAttribute(group)) {
      KyrListPtrKyrCellManifold found;
      reference->GetReferenceCellManifolds(found);
      // No early exit: if several leaf groups hold the manifold, the references of all of them are
      // collected, possibly with duplicates.
      references.Append(found);
    }
  }
}

void KyrCellManifoldOffsetNavigator::GetReferenceCellManifoldImages(
    KyrCellManifold* reference, short skinNumber, KyrListPtrKyrCellManifold& images) {
  KyrListPtrKyrCellManifoldGroup skins;
  KyrListValShort numbers;
  GetAllSkins(skins, numbers);
  for (int i = 1; i <= skins.Size(); ++i) {
    if (numbers[i] != skinNumber) continue;
    if (!skins[i]) Invalid(__LINE__);
    for (KyrCellManifoldGroup* son : SonsOf(skins[i])) {
      if (!son) Invalid(__LINE__);
      KyrOffsetReferenceManifoldAttribute* attribute =
          KyrGMLiveOffsetUtilities::GetRefAttribute(son);
      if (!attribute) continue;
      KyrListPtrKyrCellManifold references;
      attribute->GetReferenceCellManifolds(references);
      // Only groups made from this reference contribute. Their own leaves are the images, added to
      // whatever the list already holds.
      if (references.Locate(reference) == 0) continue;
      KyrListPtrKyrCellManifold leaves;
      son->GetLeaves(leaves);
      images.Append(leaves);
    }
  }
}

void KyrCellManifoldOffsetNavigator::GetReferenceCellManifoldImages(
    KyrCellManifold* reference, short skinNumber, KyrListPtrKyrCellManifold& images,
    double& value) {
  value = 0.0;
  GetReferenceCellManifoldImages(reference, skinNumber, images);
  if (images.Size() == 0) return;
  if (!images[1]) Invalid(__LINE__);
  // The first image supplies the value for all of them. The call above appends, so the list must
  // be empty on entry for images[1] to belong to this reference.
  value = GetOffsetValue(skinNumber, images[1]);
}

void KyrCellManifoldOffsetNavigator::GetSkinCellManifoldImages(KyrCellManifold* manifold,
                                                               short skinNumber,
                                                               KyrListPtrKyrCellManifold& images) {
  if (!manifold) Invalid(__LINE__);
  images.RemoveAll();
  KyrListPtrKyrCellManifold references;
  GetReferenceCellManifold(manifold, references);
  for (KyrCellManifold* reference : references)
    GetReferenceCellManifoldImages(reference, skinNumber, images);
  // Two references may lead to the same image, so duplicates are removed once everything is
  // collected.
  images.RemoveDuplicates();
}

void KyrCellManifoldOffsetNavigator::GetSkinCellManifoldImages(KyrCellManifold* manifold,
                                                               short skinNumber,
                                                               KyrListPtrKyrCellManifold& images,
                                                               double& thickness) {
  if (!manifold) Invalid(__LINE__);
  short own = -1;
  // Stricter than the overload without thickness: a manifold outside the skins throws, because
  // there is no own offset to measure from.
  if (!BelongsToOffsetGroup(manifold, own)) Invalid(__LINE__);
  const double value = GetOffsetValue(own, manifold);
  images.RemoveAll();
  KyrListPtrKyrCellManifold references;
  GetReferenceCellManifold(manifold, references);
  for (KyrCellManifold* reference : references) {
    // A fresh list for each reference, so that the value returned belongs to the first image of
    // this reference and not to one found earlier.
    KyrListPtrKyrCellManifold found;
    double imageValue = 0.0;
    GetReferenceCellManifoldImages(reference, skinNumber, found, imageValue);
    if (found.Size() == 0) continue;
    // Overwritten for each reference that has images, so the last one decides; without images the
    // caller's value stays. Offsets 2 and -1 give 3.
    thickness = std::fabs(value - imageValue);
    images.Append(found);
  }
  images.RemoveDuplicates();
}

// ---- Other operations.

long KyrCellManifoldOffsetNavigator::CheckModel(int& errors) {
  // The instances navigator exists only with a specification, so checking an empty navigator or
  // another kind of group throws.
  if (!instances_) Invalid(__LINE__);
  return instances_->CheckModel(errors, nullptr);
}

KyrLiveBody* KyrCellManifoldOffsetNavigator::CreateReferenceLiveBody() {
  return specification_ ? specification_->CreateReferenceLiveBody() : nullptr;
}

void KyrCellManifoldOffsetNavigator::Dump(KyrOrxOutput& out) const {
  KyrCellManifoldOffsetNavigatorInterface::Dump(out);
  auto* self = const_cast<KyrCellManifoldOffsetNavigator*>(this);
  out << "KyrCellManifoldOffsetNavigator:\n";
  const int count = self->GetNumberOfSkins();
  out << count << "=GetNumberOfSkins()\n";
  // Expects the skins to be numbered from 1 to the count: GetOffsetValue throws for a number that
  // no skin carries. Without specification the count is 0 and the loop is skipped.
  for (short k = 1; k <= count; ++k) {
    out << self->GetOffsetValue(k) << "=GetOffsetValue(" << k << ")\n";
    KyrListPtrKyrCellManifold manifolds;
    self->GetSkinCellManifolds(k, manifolds);
    out << "GetSkinCellManifolds(" << k << ",";
    for (KyrCellManifold* manifold : manifolds) out << " " << TagOf(manifold);
    out << ")\n";
  }
  KyrListPtrKyrCellManifoldGroup skins;
  KyrListValShort numbers;
  // GetAllSkins throws without group, so the test lets an empty navigator be dumped with empty
  // lists.
  if (group_) self->GetAllSkins(skins, numbers);
  out << "GetAllSkins(";
  for (KyrCellManifoldGroup* skin : skins) out << " " << TagOf(skin);
  out << ",";
  for (int i = 1; i <= numbers.Size(); ++i) out << " " << numbers[i];
  out << ")\n";
  KyrListPtrKyrCellManifold references;
  self->GetReferenceCellManifolds(references);
  out << "GetReferenceCellManifolds(";
  for (KyrCellManifold* reference : references) out << " " << TagOf(reference);
  out << ")\n";
}

