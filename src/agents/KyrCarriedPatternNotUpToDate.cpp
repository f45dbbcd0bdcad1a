// The not-up-to-date analysis of a carried pattern: which cell manifolds of the input body are
// still up to date, which are not and which collide, written into the carrier's up-to-date
// pannier for the live operation to read.
//
// The improvement level is the face-editing project row 69: 0 treats every cell manifold and
// lets overlapping boxes alone make an instance not up to date; 1 and 2 skip the cell manifolds
// already treated and ask a clash test of the instance once its boxes meet the modified zone.
// The refusal of a modification item whose new cell manifold reports linked objects is not
// made: the platform's cell manifolds have no such query.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "KyrAPTracker.h"
#include "KyrBoneFollowerPersistentFaceStructure.h"
#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrCellManifoldGroupCarrier.h"
#include "KyrCellManifoldKindGroupCarrierManager.h"
#include "KyrCellManifoldPatternNavigator.h"
#include "KyrCellManifoldsManager.h"
#include "KyrDMAgentContext.h"
#include "KyrDRepNavigator.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrGMLiveContextualFeatureFollower.h"
#include "KyrGMLivePatternFollower.h"
#include "KyrGMLivePatternUtilities.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrMathBox.h"
#include "KyrMathOBBCloud.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrTolerance.h"
#include "KyrTopData.h"
#include "KyrVertex.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "KyrtfoProjectPilot.h"
#include "KyrtfoUpToDatePannier.h"
#include "KyrtfoUtilTrace.h"
#include "live/KyrCellManifold.h"
#include "live/KyrLiveBody.h"
#include "live/KyrManifoldAttribute.h"
#include "live/KyrManifoldGroups.h"

namespace {
constexpr long kFailure = 0x80004005L;
constexpr int kImprovementRow = 69;

[[noreturn]] void InvalidData(int line) {
  KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, line));
}

int ImprovementLevel() {
  return GetTFOProjectLevel(static_cast<KyrtfoProjectPilot::ProjectName>(kImprovementRow));
}

KyrListPtrKyrCellManifold AllCellManifoldsOf(KyrCellManifoldGroup* group) {
  KyrListPtrKyrCellManifold all;
  if (group) group->CollectAllCellManifolds(all);
  return all;
}

// The support geometry of a cell: a face's surface, an edge's curve, a vertex's point.
const void* SupportOf(KyrCell* cell) {
  if (auto* face = dynamic_cast<KyrFace*>(cell)) return face->GetSurface();
  if (auto* edge = dynamic_cast<KyrEdge*>(cell)) return edge->GetCurve();
  if (auto* vertex = dynamic_cast<KyrVertex*>(cell)) return vertex->GetPoint();
  return nullptr;
}

// Cells sorted under their support geometry, in the order the supports were met.
class Drawer {
 public:
  void SortBySupport(KyrIOrxObject* object) {
    auto* manifold = dynamic_cast<KyrCellManifold*>(object);
    if (!manifold) return;
    KyrListPtrKyrCell cells;
    manifold->GetCells(cells);
    for (KyrCell* cell : cells) {
      if (!cell) InvalidData(__LINE__);
      Slot(SupportOf(cell)).push_back(cell);
    }
  }
  bool Holds(const void* support) const {
    for (const auto& entry : entries_)
      if (entry.first == support) return true;
    return false;
  }
  // Inserts into `cells` the cells of the supports that `other` does not hold.
  void CollectNotIn(const Drawer& other, KyrCellHashTable& cells) const {
    for (const auto& [support, held] : entries_)
      if (!other.Holds(support))
        for (KyrCell* cell : held) cells.Insert(cell);
  }

 private:
  std::vector<KyrCell*>& Slot(const void* support) {
    for (auto& entry : entries_)
      if (entry.first == support) return entry.second;
    entries_.emplace_back(support, std::vector<KyrCell*>());
    return entries_.back().second;
  }
  std::vector<std::pair<const void*, std::vector<KyrCell*>>> entries_;
};

bool BelongsToPattern(KyrCellManifoldPatternNavigator* navigator, KyrIOrxObject* object) {
  auto* manifold = dynamic_cast<KyrCellManifold*>(object);
  short instance = -2;
  return manifold && navigator->BelongsToPattern(manifold, instance);
}

// The items of `journal` in order, those of nested journals in their places.
void CollectItems(KyrOrxJournalList* journal, std::vector<KyrOrxJournalItem*>& items) {
  for (KyrOrxJournal* child = journal->Next(); child; child = journal->Next(child)) {
    if (KyrOrxJournalItem* item = child->CastToReportItem())
      items.push_back(item);
    else if (KyrOrxJournalList* nested = child->CastToReportList())
      CollectItems(nested, items);
  }
}

void TraceLine(const char* text) {
  if (KyrOrxOutput* out = GetTFOTraceOuput(3, KyrtfoUtilTrace_RemoveFeature)) {
    TFOTraceRestoreOrxoutForNoSpam();
    *out << text;
    TFOTraceDisableOrxoutForNoSpam();
  }
}
}  // namespace

KyrtfoUpToDatePannier* KyrCellManifoldPatternGroupCarrierManager::GetUpToDatePannier() {
  if (!GetGroupCarrier()) InvalidData(__LINE__);
  return GetGroupCarrier()->GetUpToDatePannier();
}

bool KyrCellManifoldPatternGroupCarrierManager::ImageNeedsToBeUpdated(
    KyrCellManifoldGroup* input, KyrCellManifoldGroup* output) {
  KyrListPtrKyrCellManifoldGroup toChange;
  ComputeGroupsToInevitablyChange(toChange);
  if (input && toChange.Locate(input) != 0) return true;
  return !KyrCellManifoldGroupCarrierUtilities::ImagesAreEqualToParents(output, input);
}

long KyrCellManifoldPatternGroupCarrierManager::ComputeNotUpToDateCMs(
    KyrCellManifoldGroup* input, KyrCellManifoldGroup* output) {
  const bool update = ImageNeedsToBeUpdated(input, output);
  KyrtfoUpToDatePannier* pannier = GetUpToDatePannier();
  if (!pannier) InvalidData(__LINE__);
  if (!input || !output) return 0;
  const int level = ImprovementLevel();
  bool inCollision = false;
  KyrListPtrKyrCellManifold own;
  input->GetLeaves(own);
  for (KyrCellManifold* manifold : own) {
    if (level != 0 && pannier->IsAlreadyTreatedCM(manifold)) continue;
    KyrDRepNavigator* drep = GetInputBdDrepNav();
    if (!drep) return kFailure;
    drep->SetCellManifold(manifold, nullptr);
    KyrCellManifoldPatternNavigator* pattern = nullptr;
    short instance = -1;
    const bool belongs = drep->BelongsToCellManifoldPattern(pattern, instance);
    // The navigator is this loop's to delete, also when an error leaves the computation.
    const std::unique_ptr<KyrCellManifoldPatternNavigator> held(pattern);
    if (pattern) inCollision = pattern->IsInCollision();
    long status = 0;
    if (belongs)
      status = update ? ComputeNotUpToDateCM_DifferentRep(input, manifold, inCollision, output,
                                                          pattern)
                      : ComputeNotUpToDateCM_SameRep(pattern, instance);
    if (status == kFailure) return status;
  }
  ComputeNotUpToDateCMsForDeactivatedInstances(input, output);
  return 0;
}

// An instance whose boxes meet the modified zone (and, at the improvement levels, that clashes
// with it) is not up to date; its cell manifolds are treated either way.
long KyrCellManifoldPatternGroupCarrierManager::ComputeNotUpToDateCM_SameRep(
    KyrCellManifoldPatternNavigator* navigator, short instance) {
  KyrCellManifoldsManager* manager = GetCellManifoldsManager();
  KyrtfoUpToDatePannier* pannier = GetUpToDatePannier();
  if (!navigator || !manager || !pannier) InvalidData(__LINE__);
  KyrGeoFactory* factory = manager->GetFactory();
  const double overlap =
      (factory ? factory->GetTolerance() : KyrTolerance::Default()).GetResolution();
  KyrDMAgentContext* context = GetAgentContext();
  if (context && context->GetIsCalledByRedoFillet()) return 0;
  KyrListPtrKyrCellManifold manifolds;
  navigator->GetInstanceCellManifolds(instance, manifolds);
  KyrMathOBBCloud instanceBoxes;
  navigator->GetInstanceOBBCloud(instance, instanceBoxes);
  const KyrMathBox instanceBox = instanceBoxes.GetAxisAlignedBox();
  KyrMathOBBCloud zone;
  KyrPGMAPTStart("ComputeBB_PatternNotUpToDate");
  ComputeModifiedZone(navigator, zone);
  KyrPGMAPTEnd(1);
  const KyrMathBox zoneBox = zone.GetAxisAlignedBox();
  if (instanceBox.Intersects(zoneBox, overlap)) {
    const int level = ImprovementLevel();
    bool clash = true;
    if (level == 1)
      clash = KyrGMLivePatternUtilities::ComputeClashBetweenInstanceAndModifiedCells(
          instance, navigator, clashBody_, manager);
    else if (level == 2)
      clash = KyrGMLivePatternUtilities::ComputeClashBetweenInstanceAndModifiedCells_2(
          instance, navigator, manager);
    if (clash) pannier->AppendNotUpToDateCellManifoldList(manifolds);
  }
  pannier->AppendAlreadyTreatedCMList(manifolds);
  return 0;
}

// The image differs from its pattern: what the pattern followers of the edit rebuilt is up to
// date, the rest of the input group is not.
long KyrCellManifoldPatternGroupCarrierManager::ComputeNotUpToDateCM_DifferentRep(
    KyrCellManifoldGroup* input, KyrCellManifold* manifold, bool inCollision,
    KyrCellManifoldGroup* output, KyrCellManifoldPatternNavigator* navigator) {
  if (!GetGroupCarrier()) InvalidData(__LINE__);
  KyrCellManifoldsManager* manager = GetCellManifoldsManager();
  KyrtfoUpToDatePannier* pannier = GetUpToDatePannier();
  if (!manager || !input || !manifold || !output || !navigator || !pannier) InvalidData(__LINE__);
  KyrDMAgentContext* context = GetAgentContext();
  const bool redoFillet = context && context->GetIsCalledByRedoFillet();
  const bool imagesEqual = KyrCellManifoldGroupCarrierUtilities::ImagesAreEqualToParents(output,
                                                                                         input);
  const bool contextsEqual =
      KyrCellManifoldGroupCarrierUtilities::ImageContextsAreEqualToParentContexts(output, input);
  const bool complete = navigator->IsPatternComplete();
  if (imagesEqual) return 0;

  KyrListPtrKyrCellManifold upToDate;
  KyrListPtrOf<KyrGMLiveContextualFeatureFollower> followers;
  if (KyrBoneFollowerPersistentFaceStructure* structure = GetSpecificStructure())
    structure->GetListOfContextualFollower(manager->GetNumFatherOperator(), followers);
  KyrListPtrOf<KyrListPtrOf<KyrGMLiveContextualFeatureFollower>> sorted;
  const auto release = [&sorted] {
    for (KyrListPtrOf<KyrGMLiveContextualFeatureFollower>* list : sorted) delete list;
    sorted.RemoveAll();
  };
  KyrGMLivePatternUtilities::FollowersSorting(followers, sorted);
  if (followers.Size() > 0 && sorted.Size() > 0) {
    for (KyrListPtrOf<KyrGMLiveContextualFeatureFollower>* list : sorted) {
      KyrGMLiveContextualFeatureFollower* first = list && list->Size() > 0 ? (*list)[1] : nullptr;
      KyrGMLivePatternFollower* pattern = first ? first->GetAsPatternFollower() : nullptr;
      if (!pattern) {
        release();
        return kFailure;
      }
      upToDate.Append(AllCellManifoldsOf(pattern->GetNetworkCMGroup()));
      KyrGMTessformUtilities::RemoveCMDuplicates(upToDate);
    }
  }
  if (navigator->GetPatternBuildingType() == 3) {
    KyrListPtrKyrCellManifold all;
    navigator->GetAllCellManifolds(all);
    upToDate.Append(all);
  }
  KyrListPtrKyrCellManifold notUpToDate;
  for (KyrCellManifold* each : AllCellManifoldsOf(input))
    if (upToDate.Locate(each) == 0) notUpToDate.Append(each);
  pannier->AppendUpToDateCellManifoldList(upToDate);
  pannier->AppendNotUpToDateCellManifoldList(notUpToDate);
  if (inCollision) pannier->AppendInCollisionCellManifoldList(notUpToDate);

  const KyrListPtrKyrCellManifold collisions = manager->GetPatternOfPatternCollisionCM();
  const int explicitType = navigator->GetExplicitType();
  const bool kept = contextsEqual || ((complete || inCollision) && explicitType != 1);
  if (!kept && upToDate.Locate(manifold) == 0 && collisions.Locate(manifold) == 0 && !redoFillet) {
    pannier->AppendNotUpToDateCellManifold(manifold);
    KyrOrxObject* impl = manifold->GetImpl();
    const std::string line = "Insertion in ListOfCellManifoldNotUpToDate : CellManifold = " +
                             std::to_string(impl ? impl->GetTag() : 0) + "\n";
    TraceLine(line.c_str());
  }
  release();
  return 0;
}

// The instances switched off automatically stay off only while the operation does not touch
// them: one whose boxes meet the modified zone makes the whole pattern not up to date.
void KyrCellManifoldPatternGroupCarrierManager::ComputeNotUpToDateCMsForDeactivatedInstances(
    KyrCellManifoldGroup* input, KyrCellManifoldGroup* output) {
  if (!GetGroupCarrier()) InvalidData(__LINE__);
  KyrCellManifoldsManager* manager = GetCellManifoldsManager();
  KyrtfoUpToDatePannier* pannier = GetUpToDatePannier();
  if (!manager || !input || !pannier) InvalidData(__LINE__);
  KyrManifoldAttribute* attribute = input->GetManifoldAttribute();
  if (!attribute || !attribute->GetAsPatternManifoldSpecificationAttribute()) return;
  if (ImageNeedsToBeUpdated(input, output)) return;
  KyrBody* body = manager->GetNbOfInputBodies() > 0 ? manager->GetInputBody(1) : nullptr;
  KyrLiveBody* live = body ? KyrLiveBody::GetLiveBody(body) : nullptr;
  KyrCellManifoldPatternNavigator navigator(KyrTopData(manager->GetConfig()), live, input);
  KyrListValShort instances, statuses;
  navigator.GetActivationStatus(instances, statuses);
  const double overlap = KyrTolerance().GetResolution();
  for (int i = 1; i <= instances.Size() && i <= statuses.Size(); ++i) {
    if (statuses[i] != -1) continue;
    KyrMathOBBCloud zone;
    ComputeModifiedZone(&navigator, zone);
    KyrMathOBBCloud boxes;
    navigator.GetInstanceOBBCloud(instances[i], boxes);
    if (boxes.GetAxisAlignedBox().Intersects(zone.GetAxisAlignedBox(), overlap))
      pannier->AppendNotUpToDateCellManifoldList(AllCellManifoldsOf(input));
  }
}

void KyrCellManifoldPatternGroupCarrierManager::ComputeModifiedZone(
    KyrCellManifoldPatternNavigator* navigator, KyrMathOBBCloud& zone) {
  KyrCellManifoldsManager* manager = GetCellManifoldsManager();
  if (!manager || !navigator) InvalidData(__LINE__);
  KyrCellHashTable cells;
  std::vector<KyrOrxJournalItem*> items;
  if (KyrOrxJournalList* journal = manager->GetCellManifoldJournal())
    CollectItems(journal, items);
  for (KyrOrxJournalItem* item : items) ComputeModifiedCellsForOneItem(item, navigator, cells);
  if (KyrOrxOutput* out = GetTFOTraceOuput(3, KyrtfoUtilTrace_RemoveFeature)) {
    TFOTraceRestoreOrxoutForNoSpam();
    *out << "Selected Faces for OBB Cloud generation :  ";
    for (int i = 0; i < cells.Size(); ++i) {
      KyrOrxObject* impl = cells.Get(i) ? cells.Get(i)->GetImpl() : nullptr;
      *out << "\n" << static_cast<int>(impl ? impl->GetTag() : 0);
    }
    *out << "\n";
    TFOTraceDisableOrxoutForNoSpam();
  }
  KyrGMTessformUtilities::ComputeOBBCloudFromCellHT(cells, zone);
}

// A support on one side of the item only is a change of the zone; a deletion or a modification
// of the pattern's own cell manifolds is the pattern's change, not the zone's.
void KyrCellManifoldPatternGroupCarrierManager::ComputeModifiedCellsForOneItem(
    KyrOrxJournalItem* item, KyrCellManifoldPatternNavigator* navigator, KyrCellHashTable& cells) {
  if (!item) return;
  Drawer before, after;
  switch (item->GetType()) {
    case 21:
      after.SortBySupport(item->GetConstructedObject());
      break;
    case 26: {
      bool ofPattern = false;
      for (KyrIOrxObject* deleted : item->GetFirstObjs()) {
        ofPattern = ofPattern || BelongsToPattern(navigator, deleted);
        before.SortBySupport(deleted);
      }
      if (ofPattern) return;
      break;
    }
    case 23: {
      for (KyrIOrxObject* old : item->GetFirstObjs())
        if (BelongsToPattern(navigator, old)) return;
      for (KyrIOrxObject* made : item->GetLastObjs())
        if (!made) InvalidData(__LINE__);
      for (KyrIOrxObject* old : item->GetFirstObjs()) before.SortBySupport(old);
      for (KyrIOrxObject* made : item->GetLastObjs()) after.SortBySupport(made);
      break;
    }
    default:
      return;
  }
  before.CollectNotIn(after, cells);
  after.CollectNotIn(before, cells);
}
