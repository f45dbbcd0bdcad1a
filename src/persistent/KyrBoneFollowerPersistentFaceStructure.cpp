/*
 * Gathers what the steps of a persistent-face operation must share: the followers of contextual
 * features, the initial bodies of each operator, the sensitive manifolds, the limiting bodies and
 * the table of pattern references. Followers enter through AddContextualFeatureFollower, which
 * also records the bodies of their operator; the pattern methods then select among them to make or
 * complete groups in a live body. One structure owns the followers, the tracker and the table,
 * while its copies only borrow them. Stream and UnStream save and restore the state field by
 * field, so their orders must match.
 */
#include "KyrBoneFollowerPersistentFaceStructure.h"

#include <vector>

#include "KyrBody.h"
#include "KyrCellManifoldHashTable.h"
#include "KyrCellManifoldPatternNavigator.h"
#include "KyrError.h"
#include "KyrGMLiveBoneFollower.h"
#include "KyrGMLiveContextualFeatureFollower.h"
#include "KyrGMLiveDraftFollower.h"
#include "KyrGMLiveOffsetFollower.h"
#include "KyrGMLivePatternFollower.h"
#include "KyrGMLivePatternUtilities.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrLiveBodyOrx.h"
#include "KyrOrxStream.h"
#include "KyrOrxnull.h"
#include "KyrPatternManifoldAttribute.h"
#include "KyrPatternManifoldDefinitionAttribute.h"
#include "KyrPatternReferenceManifoldAttribute.h"
#include "KyrPersistentCellInfra.h"
#include "KyrRibbonsReorderTracker.h"
#include "KyrTopData.h"
#include "KyrtfoBodyUtil.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "live/KyrCellManifold.h"
#include "live/KyrCellManifoldGroupLayer.h"
#include "live/KyrLiveBody.h"
#include "live/KyrManifoldGroups.h"

// A macro rather than a function, so that the file and line reported are those of the place that
// uses it.
#define KYR_INVALID_DATA() KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__))

KYR_DEFINE_POOL(KyrBoneFollowerPersistentFaceStructure, kyrorxPoolTEMP, 4)

KyrBoneFollowerPersistentFaceStructure::KyrBoneFollowerPersistentFaceStructure() { Init(); }

// Frees nothing and leaves the lists alone: it suits a structure under construction, not one that
// already holds a tracker or a table, whose pointers would be lost.
void KyrBoneFollowerPersistentFaceStructure::Init() {
  sensitiveBody_ = nullptr;
  tracker_ = nullptr;
  removeFilletStoppedOnJoint_ = 0;
  simplifState_ = 0;
  typeReportBody_ = nullptr;
  references_ = nullptr;
  debugTag_ = KyrGMLivePatternUtilities::GenerateDebugTag();
}

// The lists are copied but the followers, the tracker and the reference table are the same objects
// as in `other`. With `owner_` false the copy does not delete them on its own release, so it must
// not be used once their owner has freed them.
KyrBoneFollowerPersistentFaceStructure::KyrBoneFollowerPersistentFaceStructure(
    const KyrBoneFollowerPersistentFaceStructure& other)
    : persistentCells_(other.persistentCells_),
      followers_(other.followers_),
      initialRepresentation_(other.initialRepresentation_),
      collisions_(other.collisions_),
      collisionOrigins_(other.collisionOrigins_),
      sensitive_(other.sensitive_),
      sensitiveBody_(other.sensitiveBody_),
      limitingBodies_(other.limitingBodies_),
      tracker_(other.tracker_),
      removeFilletStoppedOnJoint_(other.removeFilletStoppedOnJoint_),
      simplifState_(other.simplifState_),
      typeReportBody_(other.typeReportBody_),
      references_(other.references_),
      debugTag_(other.debugTag_),
      withAllFeatures_(other.withAllFeatures_),
      withoutAllFeatures_(other.withoutAllFeatures_),
      operatorNumbers_(other.operatorNumbers_),
      owner_(false) {
  jointConstraints_[0] = other.jointConstraints_[0];
  jointConstraints_[1] = other.jointConstraints_[1];
}

KyrBoneFollowerPersistentFaceStructure& KyrBoneFollowerPersistentFaceStructure::operator=(
    const KyrBoneFollowerPersistentFaceStructure& other) {
  // Without this test, Release below would empty the very lists that are about to be copied, and
  // delete the followers of an owner.
  if (this == &other) return *this;
  Release();
  persistentCells_ = other.persistentCells_;
  followers_ = other.followers_;
  initialRepresentation_ = other.initialRepresentation_;
  collisions_ = other.collisions_;
  collisionOrigins_ = other.collisionOrigins_;
  sensitive_ = other.sensitive_;
  sensitiveBody_ = other.sensitiveBody_;
  limitingBodies_ = other.limitingBodies_;
  tracker_ = other.tracker_;
  removeFilletStoppedOnJoint_ = other.removeFilletStoppedOnJoint_;
  simplifState_ = other.simplifState_;
  jointConstraints_[0] = other.jointConstraints_[0];
  jointConstraints_[1] = other.jointConstraints_[1];
  typeReportBody_ = other.typeReportBody_;
  references_ = other.references_;
  debugTag_ = other.debugTag_;
  withAllFeatures_ = other.withAllFeatures_;
  withoutAllFeatures_ = other.withoutAllFeatures_;
  operatorNumbers_ = other.operatorNumbers_;
  // Set last, after Release has used the former value to decide whether the old followers, tracker
  // and table were to be deleted. From here on the structure only borrows those of `other`.
  owner_ = false;
  return *this;
}

KyrBoneFollowerPersistentFaceStructure::~KyrBoneFollowerPersistentFaceStructure() { Release(); }

void KyrBoneFollowerPersistentFaceStructure::Release() {
  // Only the owner deletes. The lists and pointers below are cleared in both cases, so a second
  // Release finds no followers, a null tracker and a null table, and does no harm.
  if (owner_) {
    DeleteBoneFollowers();
    DeleteRibbonsReorderTracker();
    delete references_;
  }
  followers_.RemoveAll();
  tracker_ = nullptr;
  references_ = nullptr;
  withAllFeatures_.RemoveAll();
  withoutAllFeatures_.RemoveAll();
  operatorNumbers_.RemoveAll();
  sensitiveBody_ = nullptr;
}

// Followers.

void KyrBoneFollowerPersistentFaceStructure::AddContextualFeatureFollower(
    KyrGMLiveContextualFeatureFollower* follower) {
  if (!follower) return;
  // The structure takes the follower over: an owner deletes it in Release or in one of the
  // cleaning methods.
  followers_.Append(follower);
  const int number = follower->GetNumOperatorIdForFollowers();
  // Each operator number is recorded once, with the two initial bodies of the first follower that
  // brings it. Followers of operators 7, 7 and 9 give three entries in `followers_` but only 7 and
  // 9 in `operatorNumbers_`, with two entries in each body list. The three appends below go
  // together to keep those lists parallel.
  if (operatorNumbers_.Locate(number)) return;
  operatorNumbers_.Append(number);
  withAllFeatures_.Append(follower->GetInitialPersistentBodyWithContextualFeature());
  withoutAllFeatures_.Append(follower->GetInitialPersistentBodyWithoutContextualFeature());
}

void KyrBoneFollowerPersistentFaceStructure::GetListOfContextualFollower(
    int operatorNumber, KyrListPtrOf<KyrGMLiveContextualFeatureFollower>& followers) const {
  // Matches are appended in the order of `followers_`; what the caller's list already holds stays
  // in it.
  for (KyrGMLiveContextualFeatureFollower* follower : followers_)
    if (follower && follower->GetNumOperatorIdForFollowers() == operatorNumber)
      followers.Append(follower);
}

void KyrBoneFollowerPersistentFaceStructure::CleanFollowerList(
    KyrListPtrOf<KyrGMLiveContextualFeatureFollower>& followers) {
  for (int i = followers.Size(); i >= 1; --i) {
    KyrGMLiveContextualFeatureFollower* follower = followers[i];
    if (!follower) continue;
    // Taken out of `followers_` before the delete, so that Release does not meet it again. The
    // caller's own list keeps its entries, which point to deleted followers on return: it must be
    // emptied or dropped, not read.
    followers_.RemoveValue(follower);
    delete follower;
  }
}

void KyrBoneFollowerPersistentFaceStructure::CleanFollowersForOperator(int operatorNumber) {
  // Walks from the end because RemovePosition shifts the later entries down. Removing position 2
  // of 3 moves the old third entry to position 2, and that one has already been examined. The
  // numbers and initial bodies recorded for the operator stay, so they can still be asked for
  // after its followers are gone.
  for (int i = followers_.Size(); i >= 1; --i) {
    KyrGMLiveContextualFeatureFollower* follower = followers_[i];
    if (!follower || follower->GetNumOperatorIdForFollowers() != operatorNumber) continue;
    followers_.RemovePosition(i);
    delete follower;
  }
}

void KyrBoneFollowerPersistentFaceStructure::DeleteBoneFollowers() {
  for (int i = 1; i <= followers_.Size(); ++i) {
    delete followers_[i];
    // The slot is cleared at once, so the list holds no pointer to a deleted follower while the
    // rest are being deleted.
    followers_[i] = nullptr;
  }
  followers_.RemoveAll();
}

void KyrBoneFollowerPersistentFaceStructure::CleanNoMultiRunDatas() {
  CleanListOfPersistentCells();
  for (KyrGMLiveContextualFeatureFollower* follower : followers_)
    if (follower) follower->CleanNoMultiRunDatas();
}

void KyrBoneFollowerPersistentFaceStructure::GetPatternFollowers(
    KyrCellManifoldGroup* group,
    KyrListPtrOf<KyrGMLiveContextualFeatureFollower>& followers) const {
  KyrGMLivePatternUtilities::GetPatternFollowers(group, followers_, followers);
}

KyrPatternManifoldSpecificationAttribute*
KyrBoneFollowerPersistentFaceStructure::CreatePatternSpecAttr(
    KyrCellManifoldGroup* group, KyrManifoldAttribute*, KyrCellManifoldGroup* input,
    KyrVariationalPatternParameters* parameters, KyrDeclarativeOperatorsBridge* bridge,
    KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration, KyrPersistentBody* body) {
  // Selection takes two passes: first the followers tied to `group`, then, among these, the ones
  // that are pattern followers, as the utility needs them under that type. The unnamed attribute
  // parameter plays no part in the result.
  KyrListPtrOf<KyrGMLiveContextualFeatureFollower> found;
  GetPatternFollowers(group, found);
  KyrListPtrOf<KyrGMLivePatternFollower> patternFollowers;
  for (KyrGMLiveContextualFeatureFollower* follower : found)
    if (follower && follower->GetAsPatternFollower())
      patternFollowers.Append(follower->GetAsPatternFollower());
  return KyrGMLivePatternUtilities::CreateEditedPatternSpecAttr(
      input, group, patternFollowers, factory, configuration, body, parameters, bridge, nullptr);
}

// Per operator.

void KyrBoneFollowerPersistentFaceStructure::CheckOperatorLists() const {
  // The three lists are read by one common position, so a difference in size would pair an
  // operator with another one's body; it throws instead.
  if (withAllFeatures_.Size() != operatorNumbers_.Size() ||
      withoutAllFeatures_.Size() != operatorNumbers_.Size())
    KYR_INVALID_DATA();
}

KyrPersistentBody* KyrBoneFollowerPersistentFaceStructure::GetInitialBodyWithAllFeaturesForOperator(
    int operatorNumber) const {
  CheckOperatorLists();
  // Positions start at 1, so 0 can stand for an operator that was never recorded, and the answer
  // is then null. With numbers 7 and 9, asking for 9 gives position 2 and the second body.
  const int position = operatorNumbers_.Locate(operatorNumber);
  return position ? withAllFeatures_[position] : nullptr;
}

KyrPersistentBody*
KyrBoneFollowerPersistentFaceStructure::GetInitialBodyWithoutAllFeaturesForOperator(
    int operatorNumber) const {
  CheckOperatorLists();
  const int position = operatorNumbers_.Locate(operatorNumber);
  return position ? withoutAllFeatures_[position] : nullptr;
}

void KyrBoneFollowerPersistentFaceStructure::ReplacePersistentBodyWithAllFeature(
    KyrPersistentBody* oldBody, KyrPersistentBody* newBody) {
  // Changes a single entry, the one at the position Locate returns, and nothing when `oldBody` is
  // not listed. The number of entries stays the same, which CheckOperatorLists relies on.
  if (const int position = withAllFeatures_.Locate(oldBody)) withAllFeatures_[position] = newBody;
}

// Other fields.

void KyrBoneFollowerPersistentFaceStructure::SetCMInCollision(KyrCellManifold* manifold,
                                                              KyrCellManifold* origin) {
  if (!manifold || !origin) KyrOrxnull(__FILE__, __LINE__);
  collisions_.Append(manifold);
}

void KyrBoneFollowerPersistentFaceStructure::ClearCollisionTables() {
  // Both lists go together because they are read in parallel, collision k with origin k.
  collisions_.RemoveAll();
  collisionOrigins_.RemoveAll();
}

void KyrBoneFollowerPersistentFaceStructure::SetSensitiveDeclarativeManifolds(
    const KyrListPtrKyrDeclarativeManifold& manifolds, KyrPersistentBody* body) {
  sensitive_ = manifolds;
  sensitiveBody_ = body;
}

void KyrBoneFollowerPersistentFaceStructure::GetSensitiveDeclarativeManifolds(
    KyrListPtrKyrDeclarativeManifold& manifolds, KyrListPtrKyrPersistentBody* bodies,
    KyrPersistentCellInfra* infra) const {
  // With no `bodies`, or when the body the manifolds were set on is among them, the stored list
  // replaces the content of `manifolds` as is. The other entries of `bodies` are then not looked
  // at.
  if (!bodies || bodies->Locate(sensitiveBody_)) {
    manifolds = sensitive_;
    return;
  }
  // With no body to start from, there is nothing to carry over and `manifolds` is left as it was.
  if (!sensitiveBody_) return;
  // The infrastructure is needed only from here on, so a caller content with the stored list may
  // pass null.
  if (!infra) KYR_INVALID_DATA();
  // The sensitive manifolds carried to each persistent body through the persistent cells of
  // their cells: the declarative manifolds of its live body that hold their representations.
  KyrListPtrKyrCell cells;
  KyrGMTessformUtilities::GetCells(sensitive_, cells);
  KyrListPtrKyrPersistentCell persistent;
  // Persistent cells are the link between the bodies: the cells of the sensitive manifolds are
  // turned into persistent ones in `sensitiveBody_`, which are then looked up again in each target
  // body.
  infra->GetListOfPersistentCellsInContainer(cells, persistent, sensitiveBody_);
  for (KyrPersistentBody* body : *bodies) {
    KyrLiveBody* live = KyrLiveBody::GetLiveBody(infra->GetBodyFromPersistentBody(body));
    // Each target must have a live body, since the declarative manifolds are searched there; one
    // without it stops the whole call.
    if (!live) KYR_INVALID_DATA();
    KyrListPtrKyrCell representation;
    infra->GetListOfPersistentCellsRepresentation(body, persistent, representation, nullptr,
                                                  nullptr);
    // The same output list is passed for each body and is not cleared between them.
    KyrGMTessformUtilities::GetDeclManifolds(representation, live, manifolds);
  }
}

void KyrBoneFollowerPersistentFaceStructure::SetConstraintsForJointsShapeRecovery(
    const KyrListPtrKyrCell constraints[2]) {
  // In spite of the [2], the parameter is a plain pointer, so the compiler does not check the
  // size: the caller must supply two lists, as must the one that reads them back.
  jointConstraints_[0] = constraints[0];
  jointConstraints_[1] = constraints[1];
}

void KyrBoneFollowerPersistentFaceStructure::GetConstraintsForJointsShapeRecovery(
    KyrListPtrKyrCell constraints[2]) const {
  constraints[0] = jointConstraints_[0];
  constraints[1] = jointConstraints_[1];
}

void KyrBoneFollowerPersistentFaceStructure::CreateRibbonsReorderTracker(
    KyrSoftwareConfiguration* configuration) {
  if (!configuration) return;
  tracker_ = new KyrRibbonsReorderTracker(configuration, 0);
}

void KyrBoneFollowerPersistentFaceStructure::DeleteRibbonsReorderTracker() {
  delete tracker_;
  tracker_ = nullptr;
}

KyrCellManifoldHashTableWithAttributeAssoc*
KyrBoneFollowerPersistentFaceStructure::GetRefCMWithAssocAttr() {
  // Made at the first request, so a structure that deals with no pattern reference has no table.
  // The table stays with the structure, and an owner deletes it in Release.
  if (!references_) references_ = new KyrCellManifoldHashTableWithAttributeAssoc();
  return references_;
}

void KyrBoneFollowerPersistentFaceStructure::SetAssocAttr(
    KyrCellManifold* manifold, KyrPatternReferenceManifoldAttribute* attribute) {
  if (!manifold || !attribute) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  GetRefCMWithAssocAttr()->Insert(manifold, attribute);
}

KyrPatternReferenceManifoldAttribute* KyrBoneFollowerPersistentFaceStructure::GetAssocAttr(
    KyrCellManifold* manifold) {
  // Looks at the member directly instead of calling GetRefCMWithAssocAttr, so that a mere question
  // does not create a table.
  if (!references_) return nullptr;
  KyrManifoldAttribute* attribute = references_->LocateAssoc(manifold);
  // The table stores general manifold attributes, so an entry of another class is reported as
  // null, just like a missing one.
  return attribute ? dynamic_cast<KyrPatternReferenceManifoldAttribute*>(attribute) : nullptr;
}

void KyrBoneFollowerPersistentFaceStructure::CreateNewCMRefGroups(
    KyrCellManifoldGroup* group, KyrLiveBody* liveBody, KyrListPtrKyrCellManifoldGroup& groups) {
  for (int i = 1; i <= followers_.Size(); ++i) {
    KyrGMLiveContextualFeatureFollower* follower = followers_[i];
    if (!follower) continue;
    KyrGMLiveHierarchicalGroupFollower* maker = follower->GetAsPatternFollower();
    // The pattern role is tried first and the offset role only if there is none. A follower with
    // neither role adds nothing.
    if (!maker) maker = follower->GetAsOffsetFollower();
    if (maker) maker->CreateNewCMRefGroup(group, liveBody, groups);
  }
}

namespace {
[[noreturn]] void StructureInvalid(int line) {
  KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, line));
}

// The cell manifolds of `cells` in `liveBody`; empty when the live body cannot tell.
KyrListPtrKyrCellManifold ManifoldsOfCells(KyrLiveBody* liveBody, const KyrListPtrKyrCell& cells) {
  KyrListPtrKyrCellManifold manifolds;
  auto* live = dynamic_cast<KyrLiveBodyOrx*>(liveBody);
  // A nonzero result means failure, and the list is then emptied so that callers need only test
  // its size. A null live body takes the same path, since the cast gives null.
  if (!live || live->GetCellManifoldFromCells(cells, manifolds) != 0) manifolds.RemoveAll();
  return manifolds;
}
}  // namespace

// New instance groups in `liveBody` for the pattern followers of `group` (any group when null)
// that come from `operatorNumber` and follow an instance that no pattern group of `groups`
// carries yet, then one reference group per recorded collision.
void KyrBoneFollowerPersistentFaceStructure::CreateNewInstanceGroups(
    KyrCellManifoldGroup* group, KyrLiveBody* liveBody, KyrListPtrKyrCellManifoldGroup& groups,
    int operatorNumber) {
  KyrCellManifoldGroupLayer* layer =
      KyrCellManifoldGroupLayerCatalog::GetCellManifoldPatternLayer();
  // Instance numbers already carried by `groups` on entry. If these are 1 and 3 and the followers
  // stand for 1, 2 and 3, only instance 2 gets a new group. Numbers made in the loop below are not
  // added.
  KyrListValShort known;
  for (KyrCellManifoldGroup* listed : groups) {
    auto* instance =
        listed ? dynamic_cast<KyrPatternManifoldAttribute*>(listed->GetManifoldAttribute())
               : nullptr;
    if (!instance) continue;
    known.Append(instance->GetInstanceNumber());
    // Done for the listed groups before the followers run, because the same table is then handed
    // to each follower that makes reference groups.
    KyrCellManifoldPatternNavigator::GetInstanceReferenceAndAttributs(listed,
                                                                      GetRefCMWithAssocAttr());
  }
  for (KyrGMLiveContextualFeatureFollower* follower : followers_) {
    KyrGMLivePatternFollower* pattern = follower ? follower->GetAsPatternFollower() : nullptr;
    if (!pattern) continue;
    // A null `group` turns this filter off; the operator and instance filters still apply.
    if (group && pattern->GetNetworkCMGroup() != group) continue;
    if (!KyrGMTessformUtilities::FromSameOperator(pattern, operatorNumber)) continue;
    if (known.Locate(pattern->GetInstanceNumber())) continue;
    KyrListPtrKyrCellManifoldGroup references;
    KyrCellManifoldHashTableWithAttributeAssoc* table = GetRefCMWithAssocAttr();
    pattern->CreateNewCMRefGroupWithCreatedAttr(pattern->GetMainCMGroup(), liveBody, references,
                                                table);
    // The follower has been called even without a live body, but an instance group can only be
    // made in one.
    if (!liveBody) continue;
    // The instance group holds no cell manifold of its own: its content is the reference groups
    // just made.
    KyrListPtrKyrCellManifold none;
    KyrCellManifoldGroup* made = liveBody->CreateCellManifoldGroup(none, references, layer);
    if (!made) continue;
    auto* attribute = new KyrPatternManifoldAttribute(pattern->GetInstanceNumber());
    made->SetManifoldAttribute(attribute);
    // The group keeps the attribute from here on, so the reference that came with `new` is
    // dropped; the later uses of this pattern follow the same order.
    attribute->Release();
    groups.Append(made);
  }
  if (collisions_.Size() != collisionOrigins_.Size()) StructureInvalid(__LINE__);
  if (!liveBody) return;
  for (int k = 1; k <= collisions_.Size(); ++k) {
    KyrCellManifold* colliding = collisions_[k];
    if (!colliding) continue;
    KyrListPtrKyrCell cells;
    colliding->GetCells(cells);
    // The group is made over the manifolds that hold these cells in `liveBody`, not over the
    // colliding manifold itself. When no manifold is found, the collision gives no group.
    KyrListPtrKyrCellManifold manifolds = ManifoldsOfCells(liveBody, cells);
    if (manifolds.Size() == 0) continue;
    KyrCellManifoldGroup* made = liveBody->CreateCellManifoldGroup(manifolds, layer);
    if (!made) continue;
    auto* attribute = new KyrPatternReferenceManifoldAttribute(collisionOrigins_[k]);
    made->SetManifoldAttribute(attribute);
    attribute->Release();
    groups.Append(made);
  }
}

// The reference groups of the instance that the pattern follower of `attribute`'s instance
// made while the pattern is edited: one group per new reference over the cell manifolds of its
// created cells, absorbing the groups of `groups` that hold part of them.
void KyrBoneFollowerPersistentFaceStructure::CompleteReferenceGroups(
    KyrManifoldAttribute* attribute, KyrCellManifoldPatternNavigator* navigator,
    KyrLiveBody* liveBody, KyrListPtrKyrCellManifoldGroup& groups) {
  auto* instance = dynamic_cast<KyrPatternManifoldAttribute*>(attribute);
  if (!instance || !liveBody) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  // Stays null when there is no navigator, and the follower is then chosen by its instance number
  // alone.
  KyrCellManifoldGroup* network = nullptr;
  if (followers_.Size() > 0 && navigator) {
    navigator->GetNetworkGroup(network);
    if (!network) StructureInvalid(__LINE__);
  }
  KyrGMLivePatternFollower* follower = nullptr;
  for (KyrGMLiveContextualFeatureFollower* contextual : followers_) {
    KyrGMLivePatternFollower* pattern = contextual ? contextual->GetAsPatternFollower() : nullptr;
    if (!pattern || pattern->GetInstanceNumber() != instance->GetInstanceNumber()) continue;
    if (network && pattern->GetNetworkCMGroup() != network) continue;
    // The loop does not stop here, so if several followers match, the last one in the list is
    // used.
    follower = pattern;
  }
  if (!follower) return;
  // This navigator sits on the follower's own network group and serves only to ask whether the
  // pattern is being edited.
  KyrCellManifoldPatternNavigator edited(KyrTopData(), liveBody, follower->GetNetworkCMGroup());
  const bool editor = edited.PatternEditorContext();
  // Comes before the test of `editor`, so the explicit type reaches the specification even when
  // the pattern is not being edited and no group is completed.
  if (KyrCellManifoldGroup* followed = follower->GetNetworkCMGroup())
    if (KyrManifoldAttribute* held = followed->GetManifoldAttribute())
      if (KyrPatternManifoldSpecificationAttribute* specification =
              held->GetAsPatternManifoldSpecificationAttribute())
        specification->SetExplicitType(follower->GetExplicitType());
  if (!editor) return;
  KyrListPtrKyrCellManifold references;
  follower->GetCMReference(references);
  KyrListPtrListPOfKyrCell created;
  follower->GetListOfCreatedCells(created);
  // Reference k goes with the created cells k, so the lists must have the same size before they
  // are walked together.
  if (references.Size() != created.Size()) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  KyrCellManifoldGroupLayer* layer =
      KyrCellManifoldGroupLayerCatalog::GetCellManifoldPatternLayer();
  for (int k = 1; k <= references.Size(); ++k) {
    KyrCellManifold* reference = references[k];
    const KyrListPtrKyrCell* cells = created[k];
    if (!reference || !cells || cells->Size() == 0) continue;
    KyrListPtrKyrCellManifold manifolds = ManifoldsOfCells(liveBody, *cells);
    if (manifolds.Size() == 0) continue;
    // Take a new reference over manifolds A and B. A listed group with A, B and C already covers
    // it and nothing is made. A group with A and D shares only one of the two, so it is set aside
    // to be absorbed.
    bool covered = false;
    KyrListPtrKyrCellManifoldGroup partial;
    for (KyrCellManifoldGroup* listed : groups) {
      if (!listed) StructureInvalid(__LINE__);
      KyrListPtrKyrCellManifold held;
      listed->CollectAllCellManifolds(held);
      int shared = 0;
      for (KyrCellManifold* manifold : manifolds)
        if (held.Locate(manifold)) ++shared;
      if (shared == manifolds.Size()) {
        covered = true;
        break;
      }
      if (shared > 0) partial.Append(listed);
    }
    // A covering group cancels the work, including the absorption of partial groups met before it:
    // nothing has been changed yet.
    if (covered) continue;
    KyrListPtrKyrCellManifold gathered = manifolds;
    std::vector<int> positions;
    for (KyrCellManifoldGroup* aside : partial) {
      const int position = groups.Locate(aside);
      if (position == 0) StructureInvalid(__LINE__);
      // Noted while `groups` is still unchanged, so the positions remain valid for the replacement
      // below.
      positions.push_back(position);
      KyrListPtrKyrCellManifold held;
      aside->CollectAllCellManifolds(held);
      // The absorbed group brings in its other manifolds too: A and B joined with a group of A and
      // D give A, B and D, with A kept once.
      gathered.Append(held);
      gathered.RemoveDuplicates();
      if (liveBody->Remove(aside) != 0) StructureInvalid(__LINE__);
    }
    KyrCellManifoldGroup* made = liveBody->CreateCellManifoldGroup(gathered, layer);
    if (made) {
      // An attribute already recorded for this reference is used again, so that groups of the same
      // reference share it. Otherwise the new one is recorded for the next request.
      KyrPatternReferenceManifoldAttribute* recorded = GetAssocAttr(reference);
      if (recorded) {
        made->SetManifoldAttribute(recorded);
      } else {
        auto* fresh = new KyrPatternReferenceManifoldAttribute(reference);
        SetAssocAttr(reference, fresh);
        made->SetManifoldAttribute(fresh);
        fresh->Release();
      }
    }
    if (!made) {
      // The absorbed groups left the live body: the list must not keep them.
      for (KyrCellManifoldGroup* aside : partial) groups.RemoveValue(aside);
    } else if (positions.empty()) {
      groups.Append(made);
    } else {
      // Replacing keeps the other positions steady, which removing would not. If the first and
      // third of three groups were absorbed, the list briefly holds the new group twice, around
      // the second one, and removing duplicates leaves it once.
      for (int position : positions) groups.Replace(position, made);
      groups.RemoveDuplicates();
    }
  }
}

namespace {
// The follower kinds of the record.
constexpr int32_t kBoneFollowerKind = 1;
// These numbers are written to the stream, so a kind must keep its number for earlier records to
// be read back as the right follower.
constexpr int32_t kPatternFollowerKind = 2;
constexpr int32_t kDraftFollowerKind = 3;
// The version Stream writes and the highest UnStream knows. Reading branches at 2, from which
// followers are also recorded by operator, and at 3, from which one manifold list is no longer in
// the record.
constexpr short kStructureStreamVersion = 3;
}  // namespace

void KyrBoneFollowerPersistentFaceStructure::Stream(KyrOrxStream& stream,
                                                    KyrPersistentCellInfra& infra) {
  stream.WriteShort(kStructureStreamVersion, "version");
  // Null followers are counted as well; each still writes a kind, so the count agrees with the
  // number of kinds that follow.
  stream.WriteLong(followers_.Size(), "");
  KyrGeoFactory* factory = infra.GetFactory(1);
  for (KyrGMLiveContextualFeatureFollower* follower : followers_) {
    int32_t kind = 0;
    if (follower && follower->GetAsBoneFollower())
      kind = kBoneFollowerKind;
    else if (follower && follower->GetAsPatternFollower())
      kind = kPatternFollowerKind;
    else if (follower && follower->GetAsDraftFollower())
      kind = kDraftFollowerKind;
    else
      KyrOrxnull(__FILE__, __LINE__);
    // A follower of no known kind is written as kind 0 without its record: no reader could
    // tell which follower to make for it.
    stream.WriteLong(kind, "");
    // The test on `kind` also protects against a null follower, which can only have kind 0.
    if (kind != 0) follower->Stream(stream, factory);
  }
  KyrtfoBodyUtil::StreamDeclarativeManifoldList(sensitive_, stream);
  // Limiting bodies are written as bodies, not as persistent bodies, and UnStream maps them back.
  // Entries without a body are left out and two that share one body are written once, so the list
  // read back may be shorter.
  KyrListPtrKyrBody limiting;
  for (KyrPersistentBody* body : limitingBodies_)
    if (KyrBody* made = body ? infra.GetBodyFromPersistentBody(body) : nullptr)
      limiting.Append(made);
  limiting.RemoveDuplicates();
  KyrtfoBodyUtil::StreamBodyList(limiting, stream);
  // Only zero or nonzero survives for these two states: a value of 2 would come back as 1.
  stream.WriteBoolean(removeFilletStoppedOnJoint_ != 0, "RemoveFilletHasStoppedOnJoint");
  stream.WriteBoolean(simplifState_ != 0, "SimplifState");
  KyrtfoBodyUtil::StreamCellList(jointConstraints_[0], stream);
  KyrtfoBodyUtil::StreamCellList(jointConstraints_[1], stream);
  // A null is written when there is no body, so the field is present in each record and the reader
  // stays in step.
  KyrtfoBodyUtil::StreamCell(
      typeReportBody_ ? infra.GetBodyFromPersistentBody(typeReportBody_) : nullptr, stream);
  stream.WriteLong(debugTag_, "DebugTag");
}

void KyrBoneFollowerPersistentFaceStructure::UnStream(KyrOrxStream& stream, KyrGeoFactory* factory,
                                                      KyrPersistentCellInfra& infra) {
  short version = 0;
  stream.ReadShort(version, "version");
  if (version < 0 || version > kStructureStreamVersion) KyrOrxnull(__FILE__, __LINE__);
  int32_t count = 0;
  stream.ReadLong(count, "");
  for (int32_t i = 0; i < count; ++i) {
    int32_t kind = 0;
    stream.ReadLong(kind, "");
    KyrGMLiveContextualFeatureFollower* follower = nullptr;
    if (kind == kBoneFollowerKind)
      follower = new KyrGMLiveBoneFollower(infra);
    else if (kind == kPatternFollowerKind)
      follower = new KyrGMLivePatternFollower(infra);
    else if (kind == kDraftFollowerKind)
      follower = new KyrGMLiveDraftFollower(infra);
    // Kind 0 has no follower record behind it, so reading goes straight on to the next kind.
    if (!follower) {
      KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    follower->UnStream(stream, factory);
    // The follower is read first because adding it asks for its operator number and initial
    // bodies. For versions 0 and 1 it only joins `followers_`, so the lists by operator gain
    // nothing from it.
    if (version >= 2)
      AddContextualFeatureFollower(follower);
    else
      followers_.Append(follower);
  }
  // Older records hold one more manifold list at this point. It must be read to bring the stream
  // to the sensitive list, and its content is then discarded.
  if (version < 3) {
    KyrListPtrKyrDeclarativeManifold dropped;
    KyrtfoBodyUtil::UnStreamDeclarativeManifoldList(dropped, stream, factory);
  }
  sensitive_.RemoveAll();
  KyrtfoBodyUtil::UnStreamDeclarativeManifoldList(sensitive_, stream, factory);
  KyrListPtrKyrBody limiting;
  KyrtfoBodyUtil::UnStreamBodyList(limiting, stream, factory);
  limitingBodies_.RemoveAll();
  // A body for which the infrastructure gives no persistent body is skipped, so the list holds no
  // null from reading.
  for (KyrBody* body : limiting)
    if (KyrPersistentBody* persistent =
            body ? infra.GetPersistentBodyFromBody_ForUnstream(body) : nullptr)
      limitingBodies_.Append(persistent);
  bool flag = false;
  stream.ReadBoolean(flag, "RemoveFilletHasStoppedOnJoint");
  removeFilletStoppedOnJoint_ = flag ? 1 : 0;
  stream.ReadBoolean(flag, "SimplifState");
  simplifState_ = flag ? 1 : 0;
  // Read in the order written, list 0 and then list 1, each emptied first so that former
  // constraints do not mix with those of the record.
  for (KyrListPtrKyrCell& constraints : jointConstraints_) {
    constraints.RemoveAll();
    KyrtfoBodyUtil::UnStreamCellList(constraints, stream, factory);
  }
  KyrBody* typeReport = KyrtfoBodyUtil::UnStreamBody(stream, factory);
  typeReportBody_ = typeReport ? infra.GetPersistentBodyFromBody_ForUnstream(typeReport) : nullptr;
  int32_t tag = 0;
  stream.ReadLong(tag, "DebugTag");
  // Replaces the tag generated at construction, so a structure keeps its tag when it is saved and
  // read back.
  debugTag_ = tag;
}
