/*
 * Answers extrusion questions for one group of a live body, using the extrusion attribute looked
 * up once at construction. Face queries fetch a list of faces by role from the attribute and map
 * it through ManifoldsOfFaces to the live body's cell manifolds; transition and decoration queries
 * receive manifolds from the attribute directly. Membership is decided from the group itself, so
 * it works even when the attribute is null. The three pointers are borrowed and must stay valid as
 * long as the object is used.
 */
#include "KyrCellManifoldExtrusionNavigatorData.h"

#include "KyrCell.h"
#include "KyrDRepNavigator.h"
#include "KyrError.h"
#include "KyrExtrusionManifoldAttribute.h"
#include "KyrFace.h"
#include "KyrMathVector.h"
#include "KyrNotYetBuilt.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "live/KyrCellManifold.h"
#include "live/KyrLiveBody.h"
#include "live/KyrManifoldGroups.h"

KYR_DEFINE_POOL(KyrCellManifoldExtrusionNavigatorData, kyrorxPoolTEMP, 32)

namespace {
constexpr long kFailure = 0x80004005L;
}  // namespace

KyrCellManifoldExtrusionNavigatorData::KyrCellManifoldExtrusionNavigatorData(
    KyrLiveBody* liveBody, KyrCellManifoldGroup* group)
    : liveBody_(liveBody), group_(group) {
  // Must come before the attribute lookup, which dereferences group_.
  if (!liveBody_ || !group_) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  KyrManifoldAttribute* attribute = group_->GetManifoldAttribute();
  // A null attribute is no error here: the object is still usable for GetNetworkGroup,
  // GetAllCellManifolds and BelongsToExtrusion, while the attribute queries fail.
  attribute_ = attribute ? attribute->GetAsExtrusionManifoldAttribute() : nullptr;
}

KyrCellManifoldExtrusionNavigatorData::KyrCellManifoldExtrusionNavigatorData(
    KyrDRepNavigator* navigator, KyrCellManifoldGroup* group)
    : KyrCellManifoldExtrusionNavigatorData(navigator ? navigator->GetLiveBody() : nullptr,
                                            group) {}

// Runs the main constructor again, so the attribute is read afresh from the group rather than
// copied, and data with a null live body or group throws.
KyrCellManifoldExtrusionNavigatorData::KyrCellManifoldExtrusionNavigatorData(
    KyrCellManifoldExtrusionNavigatorData& other)
    : KyrCellManifoldExtrusionNavigatorData(other.liveBody_, other.group_) {}

KyrCellManifoldExtrusionNavigatorData::~KyrCellManifoldExtrusionNavigatorData() {
  liveBody_ = nullptr;
  group_ = nullptr;
  attribute_ = nullptr;
}

long KyrCellManifoldExtrusionNavigatorData::GetNetworkGroup(KyrCellManifoldGroup*& group) {
  // On failure the caller's pointer is left as it was, not set to null.
  if (!group_) return kFailure;
  group = group_;
  return 0;
}

long KyrCellManifoldExtrusionNavigatorData::GetExtrusionDirection(KyrMathVector& direction) {
  if (!attribute_) return kFailure;
  attribute_->GetDirection(direction);
  return 0;
}

// Needs a non-null liveBody_, which the callers test first. Null faces and faces without a cell
// manifold in the live body are skipped, so the result can be shorter than the input, or empty,
// and still count as success.
long KyrCellManifoldExtrusionNavigatorData::ManifoldsOfFaces(const KyrListPtrKyrFace& faces,
                                                             KyrListPtrKyrCellManifold& manifolds) {
  // Collected in a local list and assigned at the end, so earlier contents of the output are
  // replaced rather than added to.
  KyrListPtrKyrCellManifold found;
  for (KyrFace* face : faces) {
    if (!face) continue;
    if (KyrCellManifold* manifold = liveBody_->GetCellManifoldFromCell(face))
      found.Append(manifold);
  }
  // Several faces may lead to the same manifold: faces A, B and C with manifolds M, M and N give M
  // and N.
  found.RemoveDuplicates();
  manifolds = found;
  return 0;
}

long KyrCellManifoldExtrusionNavigatorData::GetExtrusionFaces(
    KyrListPtrKyrCellManifold& manifolds) {
  // The live body is needed for the mapping and the attribute for the faces; the test comes first,
  // so a failure leaves the list unchanged.
  if (!liveBody_ || !attribute_) return kFailure;
  KyrListPtrKyrFace faces;
  attribute_->GetExtrFaces(faces);
  return ManifoldsOfFaces(faces, manifolds);
}

long KyrCellManifoldExtrusionNavigatorData::GetExtrusionSupports(
    KyrListPtrKyrCellManifold& manifolds) {
  if (!liveBody_ || !attribute_) return kFailure;
  KyrListPtrKyrFace faces;
  attribute_->GetSupports(faces);
  return ManifoldsOfFaces(faces, manifolds);
}

long KyrCellManifoldExtrusionNavigatorData::GetExtrusionEnds(KyrListPtrKyrCellManifold& manifolds) {
  if (!liveBody_ || !attribute_) return kFailure;
  KyrListPtrKyrFace faces;
  attribute_->GetEnds(faces);
  return ManifoldsOfFaces(faces, manifolds);
}

long KyrCellManifoldExtrusionNavigatorData::GetExtrusionExits(
    KyrListPtrKyrCellManifold& manifolds) {
  if (!liveBody_ || !attribute_) return kFailure;
  KyrListPtrKyrFace faces;
  attribute_->GetExits(faces);
  return ManifoldsOfFaces(faces, manifolds);
}

long KyrCellManifoldExtrusionNavigatorData::GetTransitionFaces(
    KyrListPtrKyrCellManifold& manifolds) {
  if (!liveBody_ || !attribute_) return kFailure;
  attribute_->GetTransitionManifolds(manifolds);
  // These are manifolds already and skip ManifoldsOfFaces, so duplicates have to be removed here.
  manifolds.RemoveDuplicates();
  return 0;
}

long KyrCellManifoldExtrusionNavigatorData::GetExtrusionSupportDeco(
    KyrListPtrKyrCellManifold& manifolds) {
  if (!liveBody_ || !attribute_) return kFailure;
  // The list is passed on without removing duplicates, so callers must not count on unique
  // entries.
  attribute_->GetSupportDressUps(manifolds);
  return 0;
}

long KyrCellManifoldExtrusionNavigatorData::GetExtrusionEndDeco(
    KyrListPtrKyrCellManifold& manifolds) {
  if (!liveBody_ || !attribute_) return kFailure;
  attribute_->GetEndDressUps(manifolds);
  return 0;
}

long KyrCellManifoldExtrusionNavigatorData::GetAllCellManifolds(
    KyrListPtrKyrCellManifold& manifolds) {
  // Emptied even when the call then fails, unlike in the face queries.
  manifolds.RemoveAll();
  if (!group_) return kFailure;
  group_->CollectAllCellManifolds(manifolds);
  return 0;
}

bool KyrCellManifoldExtrusionNavigatorData::BelongsToExtrusion(KyrCellManifold* manifold) {
  KyrListPtrKyrCellManifold all;
  // Collects the whole group again on each call, so testing many manifolds is cheaper against one
  // list from GetAllCellManifolds. Positions in the list start at 1, hence the test for a result
  // above 0; a null manifold never belongs.
  return GetAllCellManifolds(all) == 0 && manifold && all.Locate(manifold) > 0;
}

KyrLiveBody* KyrCellManifoldExtrusionNavigatorData::GetLiveBody() { return liveBody_; }

KyrCellManifoldExtrusionNavigatorData* KyrCreateCellManifoldExtrusionNavigatorData(
    KyrLiveBody* liveBody, KyrCellManifoldGroup* group) {
  return new KyrCellManifoldExtrusionNavigatorData(liveBody, group);
}
