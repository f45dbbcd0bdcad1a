// The group carrier managers: the common base and the offset and pattern kinds.

#include "KyrCellManifoldKindGroupCarrierManager.h"

#include <algorithm>
#include <cmath>

#include "KyrBody.h"
#include "KyrBoneFollowerPersistentFaceStructure.h"
#include "KyrCell.h"
#include "KyrCellManifoldGroupCarrier.h"
#include "KyrCellManifoldGroupOrx.h"
#include "KyrCellManifoldOffsetNavigator.h"
#include "KyrCellManifoldPatternNavigator.h"
#include "KyrCellManifoldsManager.h"
#include "KyrDMAgentContext.h"
#include "KyrDeclarativeOperatorsBridge.h"
#include "KyrDRepNavigator.h"
#include "KyrError.h"
#include "KyrGMLiveHierarchicalGroupFollower.h"
#include "KyrGMLiveOffsetFollower.h"
#include "KyrGMLiveOffsetUtilities.h"
#include "KyrGMLivePatternUtilities.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrGetDefaultTolerance.h"
#include "KyrOffsetManifoldDefinitionAttribute.h"
#include "KyrOffsetReferenceManifoldAttribute.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxnull.h"
#include "KyrPatternManifoldDefinitionAttribute.h"
#include "KyrRawColl.h"
#include "KyrReturnManager.h"
#include "KyrTolerance.h"
#include "KyrToleranceError.h"
#include "KyrTopData.h"
#include "KyrTopObjInternalError.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "live/KyrCellManifold.h"
#include "live/KyrCellManifoldGroupLayer.h"
#include "live/KyrCellManifoldGroupNavigator.h"
#include "live/KyrLiveBody.h"
#include "live/KyrManifoldGroups.h"
#include "live/KyrManifoldValue.h"

KYR_DEFINE_POOL(KyrCellManifoldOffsetGroupCarrierManager, kyrorxPoolTEMP, 2)
KYR_DEFINE_POOL(KyrCellManifoldPatternGroupCarrierManager, kyrorxPoolTEMP, 2)

namespace {
// Takes the line from the caller, so the raised error points to the test that failed.
[[noreturn]] void InvalidData(int line) {
  KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, line));
}
}  // namespace

// The three pointers are kept but not deleted by the destructor, so the objects behind them must
// outlive the manager.
KyrCellManifoldSpecificGroupCarrierManager::KyrCellManifoldSpecificGroupCarrierManager(
    KyrCellManifoldGroupCarrier* carrier, KyrDMAgentContext* context,
    KyrBoneFollowerPersistentFaceStructure* structure)
    : carrier_(carrier), context_(context), structure_(structure) {}

KyrCellManifoldSpecificGroupCarrierManager::~KyrCellManifoldSpecificGroupCarrierManager() {
  // The two navigators are the objects this manager creates for itself on first request; either
  // may still be null, which delete accepts.
  delete inputNavigator_;
  inputNavigator_ = nullptr;
  delete outputNavigator_;
  outputNavigator_ = nullptr;
  toChange_.RemoveAll();
}

// The base does nothing here; a derived manager that needs work after group creation overrides it.
void KyrCellManifoldSpecificGroupCarrierManager::AfterGroupCreationActions(KyrOrxJournalList*) {}

KyrManifoldAttribute* KyrCellManifoldSpecificGroupCarrierManager::ComputeSpecificAttribute(
    const KyrListPtrKyrCellManifoldGroup&, KyrListPtrKyrCellManifoldGroup&,
    const KyrListPtrOf<KyrDRepNavigator>&) {
  return nullptr;
}

void KyrCellManifoldSpecificGroupCarrierManager::OrganizeImageByGroup(
    const KyrListPtrKyrCellManifoldGroup&, const KyrListPtrKyrCellManifold&,
    KyrListPtrListPOfKyrCellManifold&) {}

void KyrCellManifoldSpecificGroupCarrierManager::OrganizeSonImageByGroup(
    const KyrListPtrKyrCellManifoldGroup&, const KyrListPtrKyrCellManifoldGroup& sons,
    KyrListPtrListPOfKyrCellManifoldGroup& organised) {
  // The base does not sort by group: it appends one list holding all the sons, so three sons give
  // one list of three. The list is allocated here and not deleted here.
  organised.Append(new KyrListPtrKyrCellManifoldGroup(sons));
}

// Answers null after reporting it when the carrier is null or has no manager. Callers therefore
// test the result and decide themselves whether to return or raise.
KyrCellManifoldsManager* KyrCellManifoldSpecificGroupCarrierManager::GetCellManifoldsManager()
    const {
  KyrCellManifoldsManager* manager = carrier_ && carrier_->HaveCellManifoldManager()
                                         ? carrier_->GetCellManifoldsManager()
                                         : nullptr;
  if (!manager) KyrOrxnull(__FILE__, __LINE__);
  return manager;
}

KyrOrxJournalList* KyrCellManifoldSpecificGroupCarrierManager::GetCellManifoldJournal() const {
  return carrier_ ? carrier_->GetCellManifoldJournal() : nullptr;
}

// Appends to the list and does not clear it. Without context, carrier or manager nothing is added
// and no error is raised.
void KyrCellManifoldSpecificGroupCarrierManager::GetInputLiveBodyList(
    KyrListPtrKyrLiveBody& liveBodies) {
  if (!context_ || !carrier_ || !carrier_->HaveCellManifoldManager()) return;
  // In these two modes the bodies come from the context, otherwise from the carrier.
  if (context_->AllInputDomainsInOutput() || context_->DuplicationMode()) {
    KyrListPtrKyrLiveBody* list = context_->GetInputLiveBodies();
    if (!list) InvalidData(__LINE__);
    // Null entries are dropped on this path, while the carrier path below appends whatever it is
    // given, so users of the list still test each body.
    for (int i = 1; i <= list->Size(); ++i)
      if ((*list)[i]) liveBodies.Append((*list)[i]);
    return;
  }
  const int count = carrier_->GetNbOfInputBodies();
  for (int i = 1; i <= count; ++i) liveBodies.Append(carrier_->GetInputLiveBody(i));
}

// Collects the groups two levels below each feature network that the operation did not carry over
// unchanged. The answer is computed once and then copied from the stored list.
void KyrCellManifoldSpecificGroupCarrierManager::ComputeGroupsToInevitablyChange(
    KyrListPtrKyrCellManifoldGroup& groups) {
  groups.RemoveAll();
  // Later calls get the first answer, even if the carrier's input bodies or images have changed
  // since.
  if (computed_) {
    groups = toChange_;
    return;
  }
  if (!carrier_) InvalidData(__LINE__);
  if (!GetCellManifoldsManager()) InvalidData(__LINE__);
  const int count = carrier_->GetNbOfInputBodies();
  for (int b = 1; b <= count; ++b) {
    KyrLiveBody* live = carrier_->GetInputLiveBody(b);
    if (!live) continue;
    KyrListPtrKyrCellManifoldGroupNavigator navigators;
    GetCellManifoldSpecificNavigators(live, navigators);
    for (KyrCellManifoldGroupNavigator* navigator : navigators) {
      KyrCellManifoldGroup* network = nullptr;
      // A navigator must lead to a network group. The whole list is deleted before raising,
      // because this method owns the navigators and the usual deletion at the end of the loop
      // would be skipped.
      if (!navigator || navigator->GetNetworkGroup(network) != 0 || !network) {
        for (KyrCellManifoldGroupNavigator* made : navigators) delete made;
        InvalidData(__LINE__);
      }
      KyrListPtrKyrCellManifold manifolds;
      network->CollectAllCellManifolds(manifolds);
      KyrCellManifoldGroupLayer* layer =
          KyrDRepNavigator::GetGroupLayerFromCellManifoldGroup(network);
      KyrListPtrKyrCellManifold images;
      // A network without layer is followed with the flag false.
      carrier_->GetCellManifoldImage(manifolds, images, -2, layer ? layer->GetFollowFlag() : false);
      // Counts the manifolds that are found among the images. Three manifolds with those same
      // three as images give 3 = 3 = 3 and the network is skipped; with a fourth image, 3 differs
      // from 4 and the network counts as changed.
      int common = 0;
      for (KyrCellManifold* manifold : manifolds)
        if (manifold && images.Locate(manifold)) ++common;
      // Every cell manifold is its own image: the feature was carried unchanged.
      if (common == manifolds.Size() && common == images.Size()) continue;
      // The network's direct sons are just passed through; it is their own sons that are reported.
      KyrListPtrKyrCellManifoldGroup sons;
      network->GetSons(sons);
      for (KyrCellManifoldGroup* son : sons) {
        if (!son) continue;
        KyrListPtrKyrCellManifoldGroup grandSons;
        son->GetSons(grandSons);
        for (KyrCellManifoldGroup* grandSon : grandSons) groups.Append(grandSon);
      }
    }
    for (KyrCellManifoldGroupNavigator* navigator : navigators) delete navigator;
  }
  // Stored after all bodies succeeded, so an error on the way leaves the flag unset and the next
  // call computes afresh.
  toChange_ = groups;
  computed_ = 1;
}

// The followers of the live operation are the contextual followers that the specific structure
// holds for the manager's father operator: without structure there are none, and each of these
// operations changes nothing.

namespace {
// The contextual followers that `structure` holds for the father operator of `manager`; none
// without structure or manager.
void FollowersOf(KyrBoneFollowerPersistentFaceStructure* structure,
                 KyrCellManifoldsManager* manager,
                 KyrListPtrOf<KyrGMLiveContextualFeatureFollower>& followers) {
  // Returning early leaves the list as the caller passed it, and the callers pass an empty one.
  if (!structure || !manager) return;
  structure->GetListOfContextualFollower(manager->GetNumFatherOperator(), followers);
}

// The follower as a hierarchical group follower; a null or other follower is invalid data.
KyrGMLiveHierarchicalGroupFollower* HierarchicalOf(KyrGMLiveContextualFeatureFollower* follower,
                                                   int line) {
  // The caller's line travels along so that the error points to the search that met the wrong
  // follower.
  KyrGMLiveHierarchicalGroupFollower* hierarchical =
      follower ? follower->GetAsHierarchicalGroupFollower() : nullptr;
  if (!hierarchical) InvalidData(line);
  return hierarchical;
}

// Whether one of the sons of `group` is among `parents`.
bool SonAmong(KyrCellManifoldGroup* group, const KyrListPtrKyrCellManifoldGroup& parents) {
  // Looks one level down only: a group that is itself in `parents`, but has no son there, answers
  // false.
  if (!group) return false;
  KyrListPtrKyrCellManifoldGroup sons;
  group->GetSons(sons);
  for (KyrCellManifoldGroup* son : sons)
    if (son && parents.Locate(son)) return true;
  return false;
}

// The cells of every cell manifold of `group`.
void CellsOf(KyrCellManifoldGroup* group, KyrListPtrKyrCell& cells) {
  // Appends without removing duplicates, so a cell used by two manifolds appears twice. The
  // membership tests made on the result do not depend on that.
  if (!group) return;
  KyrListPtrKyrCellManifold manifolds;
  group->CollectAllCellManifolds(manifolds);
  for (KyrCellManifold* manifold : manifolds) {
    if (!manifold) continue;
    KyrListPtrKyrCell own;
    manifold->GetCells(own);
    for (KyrCell* cell : own) cells.Append(cell);
  }
}

// Answers true at the first common cell; a null list or an empty one shares nothing.
bool ShareACell(const KyrListPtrKyrCell* cells, const KyrListPtrKyrCell& others) {
  if (!cells) return false;
  for (KyrCell* cell : *cells)
    if (cell && others.Locate(cell)) return true;
  return false;
}

// The walk of the reference search over the followers that follow a son of `parents` and keep
// a journal: `visit` (follower, journal) answers true to stop.
template <class Visit>
void WalkReferenceFollowers(const KyrListPtrOf<KyrGMLiveContextualFeatureFollower>& followers,
                            const KyrListPtrKyrCellManifoldGroup& parents, int line, Visit visit) {
  // Followers are visited in list order. Each is converted before it is matched with the parents,
  // so one of another kind raises even when it has nothing to do with them.
  for (KyrGMLiveContextualFeatureFollower* follower : followers) {
    KyrGMLiveHierarchicalGroupFollower* hierarchical = HierarchicalOf(follower, line);
    KyrOrxJournalList* journal = hierarchical->GetOldRefNewRefJournal();
    // Followers without journal are passed over, which lets `visit` use its journal argument
    // without a test.
    if (!SonAmong(hierarchical->GetMainCMGroup(), parents) || !journal) continue;
    if (visit(hierarchical, journal)) return;
  }
}
}  // namespace

// Lets each follower whose main group is one of the parents create its new reference groups in the
// output live body, and appends them to `images`. Nothing is removed from the list.
void KyrCellManifoldSpecificGroupCarrierManager::CreateNewReferencesGroupsAccordingToFollowers(
    const KyrListPtrKyrCellManifoldGroup& parents, KyrListPtrKyrCellManifoldGroup& images) {
  if (!structure_ || !carrier_) return;
  KyrCellManifoldsManager* manager = GetCellManifoldsManager();
  if (!manager) return;
  KyrLiveBody* outputLive = manager->GetOutputLiveBody();
  const int father = manager->GetNumFatherOperator();
  KyrListPtrOf<KyrGMLiveContextualFeatureFollower> followers;
  FollowersOf(structure_, manager, followers);
  for (KyrGMLiveContextualFeatureFollower* follower : followers) {
    KyrGMLiveHierarchicalGroupFollower* hierarchical =
        follower ? follower->GetAsHierarchicalGroupFollower() : nullptr;
    KyrCellManifoldGroup* main = hierarchical ? hierarchical->GetMainCMGroup() : nullptr;
    // Here the main group itself must be among the parents, unlike the reference searches below,
    // which ask for one of its sons. Other followers are skipped without an error.
    if (!main || !parents.Locate(main) || !main->GetManifoldAttribute()) continue;
    // Followers that belong to another operator than the manager's father operator are left out.
    if (!KyrGMTessformUtilities::FromSameOperator(follower, father)) continue;
    KyrListPtrListPOfKyrCell createdLists;
    hierarchical->GetListOfCreatedCells(createdLists);
    // The lists of created cells are joined into one, as the test below asks just whether any of
    // them is shared.
    KyrListPtrKyrCell created;
    for (KyrListPtrKyrCell* list : createdLists)
      if (list)
        for (KyrCell* cell : *list) created.Append(cell);
    // The test is left out when either side is empty, as nothing could be compared. Starting with
    // no images, the first follower creates its groups unchecked; once those are appended, a later
    // follower is compared with them.
    if (images.Size() > 0 && created.Size() > 0) {
      // A follower whose created cells are not among the current images has nothing to add.
      KyrListPtrKyrCellManifold reps;
      // Read again for each follower, because `images` grows as the loop runs.
      KyrGMTessformUtilities::GetReps(images, reps);
      KyrListPtrKyrCell repCells;
      KyrGMTessformUtilities::GetCells(reps, repCells);
      if (!ShareACell(&created, repCells)) continue;
    }
    KyrListPtrKyrCellManifoldGroup made;
    hierarchical->CreateNewCMRefGroup(main, outputLive, made);
    images.Append(made);
  }
}

// Finds what `reference` has become, in two passes. The first accepts a follower only if cells it
// created lie in the output group; if that gives nothing, the second asks the journals without
// looking at cells.
KyrCellManifold* KyrCellManifoldSpecificGroupCarrierManager::GetNewReferenceCellManifold(
    const KyrListPtrKyrCellManifoldGroup& parents, KyrCellManifold* reference,
    KyrCellManifoldGroup* output) {
  if (!reference) InvalidData(__LINE__);
  KyrListPtrOf<KyrGMLiveContextualFeatureFollower> followers;
  if (structure_) FollowersOf(structure_, GetCellManifoldsManager(), followers);
  KyrListPtrKyrCell outputCells;
  // A null output group gives no cells, so the first pass matches nothing and the second decides.
  CellsOf(output, outputCells);
  KyrCellManifold* result = nullptr;
  WalkReferenceFollowers(followers, parents, __LINE__,
                         [&](KyrGMLiveHierarchicalGroupFollower* f, KyrOrxJournalList* journal) {
                           KyrListPtrListPOfKyrCell created;
                           f->GetListOfCreatedCells(created);
                           KyrListPtrKyrCellManifold references;
                           f->GetCMReference(references);
                           // Created cells and references belong together by position, so the
                           // pairing stops at the shorter list: three lists of cells and two
                           // references give the pairs 1 and 2.
                           const int count = std::min(created.Size(), references.Size());
                           for (int k = 1; k <= count; ++k) {
                             if (!created[k] || !references[k]) InvalidData(__LINE__);
                             // This position made nothing in the output group, so its reference
                             // says nothing about it.
                             if (!ShareACell(created[k], outputCells)) continue;
                             KyrListPtrKyrIOrxObject lasts;
                             journal->FindLasts(reference, lasts);
                             // With no image in the journal the result stays as it was. The loop
                             // runs on after a hit, so a later matching position replaces an
                             // earlier result.
                             if (lasts.Size() == 1) {
                               if (auto* image = dynamic_cast<KyrCellManifold*>(lasts[1]))
                                 result = image;
                             } else if (lasts.Size() > 1) {
                               // A reference split in two: the follower's own reference at that
                               // position stands.
                               result = references[k];
                             }
                           }
                           // The first follower that yields a result ends the walk; later ones are
                           // not asked.
                           return result != nullptr;
                         });
  if (result) return result;
  return GetNewReferenceCellManifoldWithoutCreatedCellsCheck(parents, reference, output);
}

// Takes the answer of the first matching follower whose journal knows an image of `reference`. The
// output group is not used.
KyrCellManifold*
KyrCellManifoldSpecificGroupCarrierManager::GetNewReferenceCellManifoldWithoutCreatedCellsCheck(
    const KyrListPtrKyrCellManifoldGroup& parents, KyrCellManifold* reference,
    KyrCellManifoldGroup*) {
  if (!reference) InvalidData(__LINE__);
  KyrListPtrOf<KyrGMLiveContextualFeatureFollower> followers;
  if (structure_) FollowersOf(structure_, GetCellManifoldsManager(), followers);
  KyrCellManifold* result = nullptr;
  WalkReferenceFollowers(followers, parents, __LINE__,
                         [&](KyrGMLiveHierarchicalGroupFollower*, KyrOrxJournalList* journal) {
                           KyrListPtrKyrIOrxObject lasts;
                           journal->FindLasts(reference, lasts);
                           // Without the cell test there is nothing to choose between several
                           // images, so more than one raises here, while the search above falls
                           // back on the follower's own reference.
                           if (lasts.Size() > 1) InvalidData(__LINE__);
                           if (lasts.Size() == 1) result = dynamic_cast<KyrCellManifold*>(lasts[1]);
                           // Having exactly one image ends the walk, whatever its type. If it is
                           // not a cell manifold, the answer is null.
                           return lasts.Size() == 1;
                         });
  // Null when no matching follower knows an image.
  return result;
}

// Searches by network group, unlike the reference searches, which go by the sons of the main
// group.
KyrLiveBody* KyrCellManifoldSpecificGroupCarrierManager::GetNewRefLiveBody(
    KyrCellManifoldGroup* group) {
  if (!group || !structure_) return nullptr;
  KyrListPtrOf<KyrGMLiveContextualFeatureFollower> followers;
  FollowersOf(structure_, GetCellManifoldsManager(), followers);
  for (KyrGMLiveContextualFeatureFollower* follower : followers) {
    KyrGMLiveHierarchicalGroupFollower* hierarchical = HierarchicalOf(follower, __LINE__);
    if (hierarchical->GetNetworkCMGroup() != group) continue;
    // A follower of this network without new reference body does not end the search; a later one
    // may supply it.
    if (KyrBody* body = hierarchical->GetNewReferenceBody()) return KyrLiveBody::GetLiveBody(body);
  }
  return nullptr;
}

// Built on first use and kept by the manager, so callers must not delete it. It looks at the first
// input body alone, also when the operation has several.
KyrDRepNavigator* KyrCellManifoldSpecificGroupCarrierManager::GetInputBdDrepNav() {
  if (!inputNavigator_) {
    KyrCellManifoldsManager* manager = GetCellManifoldsManager();
    if (!manager) InvalidData(__LINE__);
    // Input bodies count from 1. Without any, the navigator is still made, on a null live body.
    KyrBody* body = manager->GetNbOfInputBodies() > 0 ? manager->GetInputBody(1) : nullptr;
    inputNavigator_ = new KyrDRepNavigator(KyrTopData(manager->GetConfig()),
                                           body ? KyrLiveBody::GetLiveBody(body) : nullptr);
  }
  return inputNavigator_;
}

// Keeps answering the same navigator until UpdateOutputBdDrepNav replaces it, and must not be
// deleted by the caller.
KyrDRepNavigator* KyrCellManifoldSpecificGroupCarrierManager::GetOutputBdDrepNav() {
  if (!outputNavigator_) outputNavigator_ = MakeOutputNavigator();
  return outputNavigator_;
}

// Replaces the navigator after the output body has changed. A pointer obtained earlier from
// GetOutputBdDrepNav is dangling afterwards and has to be fetched again.
KyrDRepNavigator* KyrCellManifoldSpecificGroupCarrierManager::UpdateOutputBdDrepNav() {
  delete outputNavigator_;
  // Cleared before the new one is built, because building can raise; the destructor would
  // otherwise delete the old navigator a second time.
  outputNavigator_ = nullptr;
  outputNavigator_ = MakeOutputNavigator();
  return outputNavigator_;
}

// Makes a new navigator on each call and leaves storing and deleting it to the two callers above.
KyrDRepNavigator* KyrCellManifoldSpecificGroupCarrierManager::MakeOutputNavigator() {
  KyrCellManifoldsManager* manager = GetCellManifoldsManager();
  if (!manager) InvalidData(__LINE__);
  KyrBody* body = manager->GetOutputBody();
  return new KyrDRepNavigator(KyrTopData(), body ? KyrLiveBody::GetLiveBody(body) : nullptr);
}

// ---- Offsets.

namespace {

// The value of the first offset parameter (kind 29) that `group` itself carries; false when it
// carries none. A null parameter is invalid data.
bool OffsetParameterOf(KyrCellManifoldGroup* group, double& value, int line) {
  // `value` is written only when true is returned, so a caller's default survives a group without
  // parameter.
  KyrListPtrKyrManifoldParameter parameters;
  KyrGMLiveOffsetUtilities::ExtractRequiredParameters(group, 29, parameters);
  if (parameters.Size() == 0) return false;
  auto* held = parameters[1] ? dynamic_cast<KyrManifoldValue*>(parameters[1]) : nullptr;
  if (!held) InvalidData(line);
  value = held->GetValue();
  return true;
}

}  // namespace

// Each offset of the input live bodies whose image the journal finds in the output live body
// takes from the offset followers of the live operation its new reference body (on the offset
// group's specification), and its reference groups take the images of their references through
// the followers' reference journal and the new offset value. An error of the platform ends the
// update; it belongs to the return manager of the call.
void KyrCellManifoldOffsetGroupCarrierManager::UpdateAttributes() {
  // Declared outside the loop and the try block, so that an error caught for one body can still be
  // handed on after the catch.
  KyrReturnManager returnManager;
  KyrOrxJournalList* journal = GetCellManifoldJournal();
  KyrCellManifoldsManager* manager = GetCellManifoldsManager();
  if (!manager) InvalidData(__LINE__);
  KyrBody* output = manager->GetOutputBody();
  KyrLiveBody* outputLive = output ? KyrLiveBody::GetLiveBody(output) : nullptr;
  if (!journal || !outputLive) InvalidData(__LINE__);
  KyrGeoFactory* factory = manager->GetFactory();
  // Everything the update cannot do without is tested before the first attribute is touched.
  if (!factory) InvalidData(__LINE__);
  KyrBoneFollowerPersistentFaceStructure* structure = GetSpecificStructure();
  const KyrTolerance& tolerance = factory->GetTolerance();
  KyrToleranceError(tolerance);
  // Serves below as the border under which a length counts as zero or negative.
  const double epsilon = tolerance.GetEpsgForLengthTest();
  KyrListPtrOf<KyrGMLiveContextualFeatureFollower> followers;
  FollowersOf(structure, manager, followers);
  const int count = manager->GetNbOfInputBodies();
  for (int b = 1; b <= count; ++b) {
    KyrBody* input = manager->GetInputBody(b);
    KyrLiveBody* live = input ? KyrLiveBody::GetLiveBody(input) : nullptr;
    if (!live) continue;
    KyrDRepNavigator drep(KyrTopData(), live);
    KyrListPtrKyrCellManifoldOffsetNavigator offsets;
    drep.GetCellManifoldOffsetNavigators(offsets);
    try {
      for (KyrCellManifoldOffsetNavigator* offset : offsets) {
        if (!offset) InvalidData(__LINE__);
        // Without the structure of the offset followers nothing changes an offset: its image
        // is not looked for.
        if (!structure) continue;
        KyrCellManifoldGroup* network = nullptr;
        offset->GetNetworkGroup(network);
        KyrCellManifoldGroup* image = nullptr;
        KyrGMLiveOffsetUtilities::FindImageOffsetGroup(network, journal, outputLive, image);
        if (!image) continue;
        // What the followers of this offset hold; a later follower overrides an earlier one.
        double newValue = -1.0;
        KyrOrxJournalList* references = nullptr;
        KyrBody* referenceBody = nullptr;
        for (KyrGMLiveContextualFeatureFollower* follower : followers) {
          if (!follower) InvalidData(__LINE__);
          KyrGMLiveOffsetFollower* kept = follower->GetAsOffsetFollower();
          // Followers of other kinds and those of other offsets are skipped, as the list covers
          // the whole operation.
          if (!kept || kept->GetNetworkCMGroup() != network) continue;
          // The journal is taken from each matching follower, even when it is null, whereas the
          // body and the value change only when the later follower has one.
          references = kept->GetOldRefNewRefJournal();
          if (KyrBody* body = kept->GetNewReferenceBody()) referenceBody = body;
          // The skin the follower changed is the one of its own skin number.
          KyrCellManifoldGroup* skin = nullptr;
          offset->GetSkinGroup(kept->GetSkinNumber(), skin);
          double value = 0.0;
          // A skin without offset parameter leaves the value found so far.
          if (skin && OffsetParameterOf(skin, value, __LINE__)) newValue = value;
        }
        if (referenceBody) {
          KyrManifoldAttribute* attribute = image->GetManifoldAttribute();
          if (!attribute) InvalidData(__LINE__);
          if (KyrOffsetManifoldSpecificationAttribute* specification =
                  attribute->GetAsOffsetManifoldSpecificationAttribute()) {
            // A new attribute is set on the image, and the old specification is only read, for its
            // number of skins.
            auto* renewed =
                new KyrOffsetManifoldSpecificationAttribute(specification->GetNumberOfSkins());
            renewed->RemoveReferenceOffset();
            renewed->SetReferenceOffset(KyrLiveBody::GetLiveBody(referenceBody));
            image->SetManifoldAttribute(renewed);
            // Gives up the reference held since creation; from here on the attribute lives through
            // the group it was set on.
            renewed->Release();
          }
        }
        // The walk goes down two levels: the sons of the image are its skins, and the sons of a
        // skin are the groups with the reference attributes.
        KyrListPtrKyrCellManifoldGroup skins;
        image->GetSons(skins);
        for (KyrCellManifoldGroup* skin : skins) {
          if (!skin) InvalidData(__LINE__);
          KyrListPtrKyrCellManifoldGroup groups;
          skin->GetSons(groups);
          for (KyrCellManifoldGroup* group : groups) {
            if (!group) InvalidData(__LINE__);
            KyrManifoldAttribute* attribute = group->GetManifoldAttribute();
            if (!attribute) InvalidData(__LINE__);
            KyrOffsetReferenceManifoldAttribute* old =
                attribute->GetAsOffsetReferenceManifoldAttribute();
            // Groups with another kind of attribute stay as they are, and so do all of them when
            // no follower supplied a journal.
            if (!old || !references) continue;
            // The references become their last images; one without image is dropped.
            KyrListPtrKyrCellManifold olds;
            old->GetReferenceCellManifolds(olds);
            KyrListPtrKyrCellManifold images;
            for (KyrCellManifold* reference : olds) {
              if (!reference) InvalidData(__LINE__);
              KyrListPtrKyrIOrxObject lasts;
              // A reference may have several last images and each is taken. Of two references, one
              // split in two and one gone, the new attribute gets two.
              references->FindLasts(reference, lasts);
              for (KyrIOrxObject* last : lasts)
                if (auto* manifold = dynamic_cast<KyrCellManifold*>(last)) images.Append(manifold);
            }
            // A value of exactly 0 stays; another takes the new value, negated below epsilon.
            double value = old->GetOffsetValue();
            // The new value gives the size and the old one the sign. With epsilon 0.001 and a new
            // value of 5, an old 3 becomes 5, an old -3 becomes -5, and 0 stays 0.
            if (value != 0.0 && newValue > epsilon) value = value >= epsilon ? newValue : -newValue;
            // The null-offset mark is copied from the old attribute, not worked out from the new
            // value.
            auto* renewed =
                new KyrOffsetReferenceManifoldAttribute(images, old->IsNullOffset(), value);
            group->SetManifoldAttribute(renewed);
            renewed->Release();
          }
        }
      }
    } catch (const KyrError& error) {
      // The not-yet-built error is passed straight on; other errors are recorded and dealt with
      // after the catch.
      if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
      returnManager.SetError(error);
    }
    // The error ends the update and reaches the caller.
    if (returnManager.HasError()) returnManager.Return(0);
  }
}

void KyrCellManifoldOffsetGroupCarrierManager::GetCellManifoldSpecificNavigators(
    KyrLiveBody* liveBody, KyrListPtrKyrCellManifoldGroupNavigator& navigators) {
  if (!liveBody) InvalidData(__LINE__);
  KyrDRepNavigator drep(KyrTopData(), liveBody);
  KyrListPtrKyrCellManifoldOffsetNavigator offsets;
  drep.GetCellManifoldOffsetNavigators(offsets);
  for (KyrCellManifoldOffsetNavigator* offset : offsets) {
    if (!offset) InvalidData(__LINE__);
    // Each entry is a separate heap copy that the receiver has to delete, as
    // ComputeGroupsToInevitablyChange does.
    navigators.Append(new KyrCellManifoldOffsetNavigator(*offset));
  }
}

// Updates the offset value of an output group from the followers. `value` and `nullOffset` go in
// with their current contents and keep them when no follower applies.
void KyrCellManifoldOffsetGroupCarrierManager::GetNewOffsetValue(
    const KyrListPtrKyrCellManifoldGroup& parents, KyrCellManifoldGroup* output, double& value,
    bool& nullOffset) {
  KyrCellManifoldsManager* manager = GetCellManifoldsManager();
  // Manager and factory are required even if there turns out to be no follower to ask.
  if (!manager) InvalidData(__LINE__);
  KyrGeoFactory* factory = manager->GetFactory();
  if (!factory) InvalidData(__LINE__);
  // Only the offset followers of the live operation give a new value: without them the value
  // stays as it is.
  KyrListPtrOf<KyrGMLiveContextualFeatureFollower> followers;
  FollowersOf(GetSpecificStructure(), manager, followers);
  // Leaves before the output cells are gathered, which is work needed only for the followers.
  if (followers.Size() == 0) return;
  KyrListPtrKyrCell outputCells;
  if (output) {
    KyrListPtrKyrCellManifold manifolds;
    output->CollectAllCellManifolds(manifolds);
    for (KyrCellManifold* manifold : manifolds)
      if (manifold) manifold->GetCells(outputCells);
  }
  const KyrTolerance& tolerance = factory->GetTolerance();
  KyrToleranceError(tolerance);
  const double epsilon = tolerance.GetEpsgForLengthTest();
  const double relative = KyrGetDefaultTolerance().GetEpsgForRelativeTest();
  // Counts as zero what lies within an absolute tolerance plus a share of its own size. With
  // epsilon 0.001 and relative 0.01, the bound for 0.001 is 0.00101, so it is zero; the bound for
  // 0.1 is 0.002, so it is not.
  auto isZero = [&](double x) { return std::fabs(x) <= std::fabs(x) * relative + epsilon; };
  for (KyrGMLiveContextualFeatureFollower* follower : followers) {
    KyrGMLiveOffsetFollower* offset = follower ? follower->GetAsOffsetFollower() : nullptr;
    // A follower of another kind raises here, whereas UpdateAttributes skips it.
    if (!offset) InvalidData(__LINE__);
    KyrCellManifoldGroup* main = offset->GetMainCMGroup();
    KyrCellManifoldGroup* network = offset->GetNetworkCMGroup();
    // Followers concern this call when a son of their main group is among the parents.
    if (!main || !network || !SonAmong(main, parents)) continue;
    // A new offset parameter on the network's sons gives the value its size, keeping its sign;
    // later followers may change it again.
    KyrListPtrKyrManifoldParameter parameters;
    KyrGMLiveOffsetUtilities::ExtractSonsRequiredParameters(network, 29, parameters);
    if (parameters.Size() > 0) {
      KyrManifoldParameter* parameter = parameters[1];
      auto* held = parameter ? dynamic_cast<KyrManifoldValue*>(parameter) : nullptr;
      if (!held) InvalidData(__LINE__);
      const double p = held->GetValue();
      // A current value of zero is kept, and a parameter not above epsilon is ignored. With a
      // parameter of 5, a current -3 becomes -5 and a current 3 becomes 5.
      if (!isZero(value) && p > epsilon)
        value = value < -(std::fabs(value) * relative + epsilon) ? -p : p;
      // A follower with a parameter is not asked for its created values, even if the parameter
      // changed nothing.
      continue;
    }
    // Else the value the follower created for the cells of the output group.
    KyrRawColldouble values;
    offset->GetListOfCreatedOffsetValue(values);
    KyrListPtrListPOfKyrCell created;
    offset->GetListOfCreatedCells(created);
    bool found = false;
    // Values and lists of created cells belong together by position; entries beyond the shorter of
    // the two are not used.
    for (int k = 1; k <= values.Size() && k <= created.Size(); ++k) {
      KyrListPtrKyrCell* cells = created[k];
      if (!cells) InvalidData(__LINE__);
      bool shares = false;
      for (KyrCell* cell : *cells)
        if (cell && outputCells.Locate(cell) != 0) shares = true;
      if (!shares) continue;
      // The loop does not stop at a hit, so the last matching position counts: if positions 1 and
      // 2 both match with values 2 and 4, the result is 4.
      value = values[k];
      // The mark is set here but not cleared anywhere in this method, so the caller provides its
      // starting state.
      if (isZero(value)) nullOffset = true;
      found = true;
    }
    // A value found through the output cells is final, and later followers are not asked, not even
    // for a parameter.
    if (found) return;
  }
}

// ---- Patterns.

KyrCellManifoldPatternGroupCarrierManager::~KyrCellManifoldPatternGroupCarrierManager() {
  // The clash body the not-up-to-date analysis made lies in the operation's factory, like the
  // bodies of its cell packs: the manager only lets go of it.
  clashBody_ = nullptr;
}

// Each pattern of the input live bodies gets, on each of its image pattern groups in the output
// live body, the specification that the live operation's edit makes of it. An error of the
// platform ends the update; it belongs to the return manager of the call.
void KyrCellManifoldPatternGroupCarrierManager::UpdateAttributes() {
  KyrReturnManager returnManager;
  KyrOrxJournalList* journal = GetCellManifoldJournal();
  KyrCellManifoldsManager* manager = GetCellManifoldsManager();
  if (!manager) InvalidData(__LINE__);
  KyrBody* outputBody = manager->GetOutputBody();
  KyrLiveBody* outputLive = outputBody ? KyrLiveBody::GetLiveBody(outputBody) : nullptr;
  // The output body, its live body and the journal are needed for finding images; the structure
  // and the context fetched next may be absent.
  if (!journal || !outputBody || !outputLive) InvalidData(__LINE__);
  KyrBoneFollowerPersistentFaceStructure* structure = GetSpecificStructure();
  KyrDMAgentContext* context = GetAgentContext();
  KyrDeclarativeOperatorsBridge* bridge =
      context ? context->GetDeclarativeOperatorsBridge() : nullptr;
  KyrVariationalPatternParameters* parameters =
      context ? context->GetVariationalPatternParameters() : nullptr;
  // The bodies come from GetInputLiveBodyList, so depending on the mode they may be those of the
  // context and not the carrier's.
  KyrListPtrKyrLiveBody inputs;
  GetInputLiveBodyList(inputs);
  for (KyrLiveBody* input : inputs) {
    if (!input) continue;
    KyrDRepNavigator drep(KyrTopData(), input);
    KyrListPtrKyrCellManifoldPatternNavigator patterns;
    drep.GetCellManifoldPatternNavigators(patterns);
    try {
      for (KyrCellManifoldPatternNavigator* pattern : patterns) {
        if (!pattern) InvalidData(__LINE__);
        KyrCellManifoldGroup* group = nullptr;
        pattern->GetNetworkGroup(group);
        if (!group) InvalidData(__LINE__);
        KyrListPtrKyrCellManifoldGroup images;
        // The list may contain null, which stands for a pattern without image, so each entry is
        // sorted out below.
        KyrGMLivePatternUtilities::FindImagePatternGroup(group, journal, outputLive, images);
        for (KyrCellManifoldGroup* image : images) {
          // The output still uses the input group itself: nothing was edited, and its
          // specification stays.
          if (image == group) continue;
          if (!image) {
            // A pattern with no image: the followers of the edit may make new instances of it.
            if (bridge && structure) {
              KyrListPtrKyrCellManifoldGroup made;
              structure->CreateNewInstanceGroups(nullptr, outputLive, made,
                                                 manager->GetNumFatherOperator());
              // The bridge of the higher library takes the new instances into the pattern.
              if (made.Size() > 0) {
                KyrListPtrKyrCellManifoldGroup none, changed;
                bridge->AppendNewInstanceGroups(outputBody, none, made, changed);
                // The appended instances changed the output body, so the navigator kept on it is
                // rebuilt; pointers to the earlier one are no longer valid.
                UpdateOutputBdDrepNav();
              }
            }
            // With a null image there is no group to set a specification on.
            continue;
          }
          KyrPatternManifoldSpecificationAttribute* edited = nullptr;
          if (structure) {
            edited = structure->CreatePatternSpecAttr(
                image, group->GetManifoldAttribute(), group, parameters, bridge,
                manager->GetFactory(), manager->GetConfig(), manager->GetOutputPersistentBody());
          } else {
            // With no structure there are no followers, so the specification is made from an empty
            // follower list.
            KyrListPtrOf<KyrGMLivePatternFollower> none;
            edited = KyrGMLivePatternUtilities::CreateEditedPatternSpecAttr(
                group, image, none, manager->GetFactory(), manager->GetConfig(),
                manager->GetOutputPersistentBody(), parameters, bridge, manager);
          }
          // Both ways must deliver a specification, as the image would otherwise lose its
          // attribute.
          if (!edited) InvalidData(__LINE__);
          image->SetManifoldAttribute(edited);
          // The reference that came with the new specification is given up once the image has it.
          edited->Release();
        }
      }
    } catch (const KyrError& error) {
      // As for offsets, this one error goes straight to the caller without being recorded.
      if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
      returnManager.SetError(error);
    }
    // The error ends the update and reaches the caller.
    if (returnManager.HasError()) returnManager.Return(0);
  }
}

// Fills the list with heap navigators, one for each pattern of the live body, which the receiver
// has to delete.
void KyrCellManifoldPatternGroupCarrierManager::GetCellManifoldSpecificNavigators(
    KyrLiveBody* liveBody, KyrListPtrKyrCellManifoldGroupNavigator& navigators) {
  if (!liveBody) InvalidData(__LINE__);
  KyrDRepNavigator drep(KyrTopData(), liveBody);
  KyrListPtrKyrCellManifoldPatternNavigator patterns;
  drep.GetCellManifoldPatternNavigators(patterns);
  for (KyrCellManifoldPatternNavigator* pattern : patterns) {
    if (!pattern) InvalidData(__LINE__);
    // A navigator of its own on what the pattern navigator navigates: the copy made from the
    // navigator would keep the DRep navigator made here, which dies on return.
    KyrCellManifoldGroup* group = nullptr;
    pattern->GetNetworkGroup(group);
    // Built from the live body and the network group, neither of which depends on the local DRep
    // navigator.
    navigators.Append(new KyrCellManifoldPatternNavigator(KyrTopData(), liveBody, group));
  }
}
