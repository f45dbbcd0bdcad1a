// The group run of the cell-manifolds manager carrying a group of two faces of a live input box
// to a live output box: a group whose leaves all vanished is reported deleted in the journal of
// groups, a leaf split in two pieces by one journal item gives two output groups, an image
// merged from a leaf and a leaf of another group of the layer brings that group along, and an
// output group that would lose a leaf type of its parent is not made.

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <vector>

#include "KyrCellManifoldGroupCarrier.h"
#include "KyrCellManifoldGroupOrx.h"
#include "KyrCellManifoldKindGroupCarrierManager.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalInfo.h"
#include "KyrOrxJournalItem.h"
#include "KyrOffsetManifoldAttribute.h"
#include "KyrOffsetManifoldDefinitionAttribute.h"
#include "KyrOffsetReferenceManifoldAttribute.h"
#include "KyrTestLiveBoxManifolds.h"
#include "live/KyrCellManifoldGroupLayer.h"
#include "live/KyrManifoldGroups.h"

namespace {

class KyrCellManifoldGroupCarrierRunTest : public KyrLiveBoxManifoldsTest {
 protected:
  void SetUp() override {
    KyrLiveBoxManifoldsTest::SetUp();
    if (HasFatalFailure()) return;
    KyrListPtrKyrCellManifold leaves;
    leaves.Append(InputCM(0));
    leaves.Append(InputCM(1));
    group_ = in_->CreateCellManifoldGroup(leaves, Layer());
    ASSERT_NE(group_, nullptr);
  }
  // Reports that the input face cell manifolds `firsts` became the output ones `lasts`.
  void Report(KyrOrxJournalList& journal, int type, std::vector<int> firsts, std::vector<int> lasts,
              int number) {
    KyrListPtrKyrIOrxObject before, after;
    for (int i : firsts) before.Append(InputCM(i));
    for (int i : lasts) after.Append(OutputCM(i));
    KyrOrxJournalInfo* info = number ? new KyrOrxJournalInfo(number) : nullptr;
    journal.Report(type, before, after, info);
    if (info) info->Release();
  }
  // The input's groups of the layer replaced by one group of the face cell manifolds 0, 1 and 2
  // with the leaf types `types`; null when it could not be made.
  KyrCellManifoldGroup* TypedGroupInstead(std::vector<short> types) {
    KyrListPtrKyrCellManifoldGroup present;
    in_->GetCellManifoldGroups(Layer(), present);
    for (int g = 1; g <= present.Size(); ++g) in_->Remove(present[g]);
    KyrListPtrKyrCellManifold leaves;
    for (int i : {0, 1, 2}) leaves.Append(InputCM(i));
    KyrListValShort typeList;
    for (short t : types) typeList.Append(t);
    KyrListPtrKyrCellManifold none;
    return in_->CreateCellManifoldGroup(leaves, &typeList, none, nullptr, Layer());
  }
  // The output groups of the layer, each as the set of the ranks of its leaves' faces.
  std::set<std::set<int>> OutputGroups() {
    KyrListPtrKyrCellManifoldGroup groups;
    out_->GetCellManifoldGroups(Layer(), groups);
    std::set<std::set<int>> read;
    for (int g = 1; g <= groups.Size(); ++g) {
      KyrListPtrKyrCellManifold leaves;
      groups[g]->GetLeaves(leaves);
      std::set<int> ranks;
      for (int l = 1; l <= leaves.Size(); ++l)
        for (int i = 0; i < 6; ++i)
          if (OutputCM(i) == leaves[l]) ranks.insert(i);
      read.insert(ranks);
    }
    return read;
  }
  // The types of the items of the carrier's journal of groups that name the input group.
  std::vector<int> GroupJournalTypes() {
    std::vector<int> types;
    KyrCellManifoldGroupCarrier* carrier = Impl()->GetCellManifoldGroupCarrier();
    if (!carrier) return types;
    std::vector<KyrOrxJournalItem*> items;
    carrier->GetCellManifoldGroupJournal()->CollectItems(items);
    for (KyrOrxJournalItem* item : items)
      if (item->GetFirstObjs().Locate(group_) != 0) types.push_back(item->GetType());
    return types;
  }

  // An offset specification of the input over one skin holding the reference group of input
  // face `i`; answers the reference group (null when a group could not be made).
  KyrCellManifoldGroup* Offset(int i) {
    KyrCellManifoldGroupLayer* layer =
        KyrCellManifoldGroupLayerCatalog::GetCellManifoldOffsetLayer();
    KyrListPtrKyrCellManifold leaves;
    leaves.Append(InputCM(i));
    KyrCellManifoldGroup* reference = in_->CreateCellManifoldGroup(leaves, layer);
    EXPECT_NE(reference, nullptr);
    if (!reference) return reference;
    reference->SetManifoldAttribute(new KyrOffsetReferenceManifoldAttribute(leaves, false, 1.0));
    reference->GetManifoldAttribute()->Release();
    KyrListPtrKyrCellManifold none;
    KyrCellManifoldGroup* up = reference;
    for (KyrManifoldAttribute* attribute :
         {static_cast<KyrManifoldAttribute*>(new KyrOffsetManifoldAttribute(1)),
          static_cast<KyrManifoldAttribute*>(new KyrOffsetManifoldSpecificationAttribute(1))}) {
      KyrListPtrKyrCellManifoldGroup sons;
      sons.Append(up);
      up = in_->CreateCellManifoldGroup(none, sons, layer);
      EXPECT_NE(up, nullptr);
      if (up) up->SetManifoldAttribute(attribute);
      attribute->Release();
      if (!up) return up;
    }
    return reference;
  }

  KyrCellManifoldGroup* group_ = nullptr;
};

TEST_F(KyrCellManifoldGroupCarrierRunTest, LeavesVanished_ReportedDeleted) {
  KyrOrxJournalList journal;
  for (int i : {0, 1}) {
    KyrListPtrKyrIOrxObject gone;
    gone.Append(InputCM(i));
    journal.ReportDeletion(gone);
  }
  MakeManager(LiveInput());
  EXPECT_EQ(manager_->CreateImageManifoldGroups(&journal, false), 0);
  EXPECT_EQ(OutputGroups(), (std::set<std::set<int>>{}));
  EXPECT_EQ(GroupJournalTypes(), std::vector<int>{KyrOrxJournal::Deletion});
}

TEST_F(KyrCellManifoldGroupCarrierRunTest, LeafSplitInTwo_TwoOutputGroups) {
  KyrOrxJournalList journal;
  Report(journal, 24, {0}, {0, 2}, 1);
  Report(journal, 23, {1}, {1}, 1);
  MakeManager(LiveInput());
  EXPECT_EQ(manager_->CreateImageManifoldGroups(&journal, false), 0);
  EXPECT_EQ(OutputGroups(), (std::set<std::set<int>>{{0, 1}, {2}}));
  EXPECT_EQ(GroupJournalTypes(), std::vector<int>{23});
}

// A group the run carried is treated for the operation: carrying it again appends nothing,
// creates no output group and reports nothing more.
TEST_F(KyrCellManifoldGroupCarrierRunTest, CarriedTwice_NothingTheSecondTime) {
  KyrOrxJournalList journal;
  Report(journal, 24, {0}, {0, 2}, 1);
  Report(journal, 23, {1}, {1}, 1);
  MakeManager(LiveInput());
  ASSERT_EQ(manager_->CreateImageManifoldGroups(&journal, false), 0);
  const std::set<std::set<int>> first = OutputGroups();
  ASSERT_EQ(first, (std::set<std::set<int>>{{0, 1}, {2}}));
  KyrListPtrKyrCellManifoldGroup made;
  out_->GetCellManifoldGroups(Layer(), made);
  KyrCellManifoldGroupCarrier* carrier = Impl()->GetCellManifoldGroupCarrier();
  ASSERT_NE(carrier, nullptr);
  KyrListPtrKyrCellManifoldGroup result;
  KyrCellManifoldGroupOrx::Implementation(group_)->CreateImageGroups(carrier, result);
  EXPECT_EQ(result.Size(), 0);
  EXPECT_EQ(OutputGroups(), first);
  KyrListPtrKyrCellManifoldGroup after;
  out_->GetCellManifoldGroups(Layer(), after);
  EXPECT_EQ(after.Size(), made.Size());
  EXPECT_EQ(GroupJournalTypes(), std::vector<int>{23});
}

// The contexts of an output group among candidate context images, on a layer that allows the
// vertex fallback: with the candidate types the four faces that touch leaf face 0 are chosen;
// without a type list neither the connection tests nor the fallback choose anything.
TEST_F(KyrCellManifoldGroupCarrierRunTest, ContextCandidates_NoneChosenWithoutTypes) {
  KyrOrxJournalList journal;
  Report(journal, 23, {0}, {0}, 1);
  Report(journal, 23, {1}, {1}, 1);
  MakeManager(LiveInput());
  ASSERT_EQ(manager_->CreateImageManifoldGroups(&journal, false), 0);
  KyrCellManifoldGroupCarrier* carrier = Impl()->GetCellManifoldGroupCarrier();
  ASSERT_NE(carrier, nullptr);
  KyrCellManifoldGroupLayer layer("KyrTestVertexContextLayer", false, true);
  KyrCellManifoldGroupLayerCarryRules rules;
  rules.contextThroughVertex = true;
  layer.SetCarryRules(rules);
  KyrListPtrKyrCellManifold leaves;
  leaves.Append(OutputCM(0));
  KyrListPtrKyrCellManifold candidates;
  KyrListValShort candidateTypes;
  for (int i = 1; i < 6; ++i) {
    candidates.Append(OutputCM(i));
    candidateTypes.Append(static_cast<short>(i));
  }
  for (bool typed : {true, false}) {
    SCOPED_TRACE(typed ? "with the candidate types" : "without candidate types");
    KyrListPtrKyrCellManifold contexts;
    KyrListValShort contextTypes;
    carrier->New_GetContextImageListAccordingToLeaveImageList(
        leaves, nullptr, candidates, typed ? &candidateTypes : nullptr, &layer, contexts,
        contextTypes);
    if (typed) {
      EXPECT_EQ(contexts.Size(), 4) << "the four faces around face 0, not the opposite one";
      EXPECT_EQ(contextTypes.Size(), contexts.Size());
    } else {
      EXPECT_EQ(contexts.Size(), 0);
      EXPECT_EQ(contextTypes.Size(), 0);
    }
  }
}

// An image description without leaves (the sheet-metal and carton road): no candidate is
// connected to the leaves, so each is set aside in a sheet-metal or carton application, and
// those whose border meets a candidate of another type are chosen all the same; in any other
// application they are dropped. Faces 1 to 5 of the box each touch another of them.
TEST_F(KyrCellManifoldGroupCarrierRunTest, ContextCandidates_SetAsideOnlyForSheetMetalOrCarton) {
  KyrOrxJournalList journal;
  Report(journal, 23, {0}, {0}, 1);
  Report(journal, 23, {1}, {1}, 1);
  MakeManager(LiveInput());
  ASSERT_EQ(manager_->CreateImageManifoldGroups(&journal, false), 0);
  KyrCellManifoldGroupCarrier* carrier = Impl()->GetCellManifoldGroupCarrier();
  ASSERT_NE(carrier, nullptr);
  ASSERT_FALSE(Layer()->AllowsContextThroughVertexConnection());
  KyrListPtrKyrCellManifold leaves;
  KyrListPtrKyrCellManifold candidates;
  for (int i = 1; i < 6; ++i) candidates.Append(OutputCM(i));
  struct Row {
    const char* what;
    int application;
    bool sameTypes;
    int chosen;
  };
  const Row rows[] = {{"plain application", 0, false, 0},
                      {"sheet metal", 1, false, 5},
                      {"carton", 9, false, 5},
                      {"sheet metal, one type for all", 1, true, 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Impl()->SetDeclarativeApplication(row.application);
    KyrListValShort candidateTypes;
    for (int i = 1; i < 6; ++i) candidateTypes.Append(static_cast<short>(row.sameTypes ? 1 : i));
    KyrListPtrKyrCellManifold contexts;
    KyrListValShort contextTypes;
    carrier->New_GetContextImageListAccordingToLeaveImageList(
        leaves, nullptr, candidates, &candidateTypes, Layer(), contexts, contextTypes);
    EXPECT_EQ(contexts.Size(), row.chosen);
    EXPECT_EQ(contextTypes.Size(), row.chosen);
  }
  Impl()->SetDeclarativeApplication(0);
}

// The merger check of an image whose parent lies in no group of the layer, each output face
// coming from the input face of the same rank: the image of face 0 passes against its own parent,
// whose face and borders are the sources of all its border edges; against the parent of face 1
// only their common edge passes, so the check fails, unless the cell-manifold cutting mode is on.
TEST_F(KyrCellManifoldGroupCarrierRunTest, MergerCheck_ParentNotInAGroupOfTheLayer) {
  KyrOrxJournalList journal;
  for (int i = 0; i < 6; ++i) Report(journal, 23, {i}, {i}, 1);
  MakeManager(LiveInput());
  ASSERT_EQ(manager_->CreateImageManifoldGroups(&journal, false), 0);
  KyrCellManifoldGroupCarrier* carrier = Impl()->GetCellManifoldGroupCarrier();
  ASSERT_NE(carrier, nullptr);
  struct Row {
    const char* what;
    int parent;
    bool cutting;
    long expected;
  };
  const Row rows[] = {{"its own parent", 0, false, 0},
                      {"a neighbour's parent", 1, false, KYR_E_FAIL},
                      {"a neighbour's parent, cutting mode", 1, true, 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Impl()->SetCellManifoldsCuttingMode(row.cutting);
    EXPECT_EQ(carrier->GroupMergerCheckForParentNotInCMG(OutputCM(0), InputCM(row.parent)),
              row.expected);
  }
  Impl()->SetCellManifoldsCuttingMode(false);
}

// The groups to change whatever the journal says are computed once per carrier: an offset of
// the input whose cell manifold has another image puts its reference group among them; an
// offset made after the first question is not seen by the second, but by the carrier of the
// next run. The carrier answers from the run's agent context, which the manager deletes when the
// run ends: the questions are asked during the run, by an agent that runs after the carrier.
TEST_F(KyrCellManifoldGroupCarrierRunTest, GroupsToInevitablyChange_ComputedOnce) {
  // A group run on `journal` in which `ask` gets the carrier once it has run.
  auto runAsking = [&](KyrOrxJournalList& journal,
                       const std::function<void(KyrCellManifoldGroupCarrier&)>& ask) {
    MakeManager(LiveInput());
    KyrManagerTestAgent* asker = Add("asker", 100);
    ASSERT_NE(asker, nullptr);
    bool asked = false;
    asker->work_ = [&](KyrManagerTestAgent&) {
      KyrCellManifoldGroupCarrier* carrier = Impl()->GetCellManifoldGroupCarrier();
      ASSERT_NE(carrier, nullptr);
      ASSERT_NE(carrier->GetAgentContext(), nullptr);
      asked = true;
      ask(*carrier);
    };
    ASSERT_EQ(manager_->CreateImageManifoldGroups(&journal, false), 0);
    EXPECT_TRUE(asked);
  };
  KyrCellManifoldGroup* before = Offset(4);
  ASSERT_NE(before, nullptr);
  KyrOrxJournalList journal;
  for (int i = 0; i < 6; ++i) Report(journal, 23, {i}, {i}, 1);
  KyrCellManifoldGroup* after = nullptr;
  runAsking(journal, [&](KyrCellManifoldGroupCarrier& carrier) {
    EXPECT_TRUE(carrier.CMGNeedsToBeUpdated(before));
    after = Offset(5);
    ASSERT_NE(after, nullptr);
    EXPECT_FALSE(carrier.CMGNeedsToBeUpdated(after));
    EXPECT_TRUE(carrier.CMGNeedsToBeUpdated(before));
    EXPECT_FALSE(carrier.CMGNeedsToBeUpdated(nullptr));
  });
  ASSERT_NE(after, nullptr);
  // The carrier of a new run sees both.
  runAsking(journal, [&](KyrCellManifoldGroupCarrier& carrier) {
    EXPECT_TRUE(carrier.CMGNeedsToBeUpdated(after));
    EXPECT_TRUE(carrier.CMGNeedsToBeUpdated(before));
  });
}

// After the run the carrier and the offset manager its carriage made no longer hold the run's
// agent context, which the run deleted: the groups to change are then computed through the
// journal alone, the image of a face is its journal image, and the manager, without context,
// finds no input live body.
TEST_F(KyrCellManifoldGroupCarrierRunTest, AfterTheRun_QuestionsAnsweredWithoutTheContext) {
  KyrCellManifoldGroup* reference = Offset(4);
  ASSERT_NE(reference, nullptr);
  KyrOrxJournalList journal;
  for (int i = 0; i < 6; ++i) Report(journal, 23, {i}, {i}, 1);
  MakeManager(LiveInput());
  ASSERT_EQ(manager_->CreateImageManifoldGroups(&journal, false), 0);
  KyrCellManifoldGroupCarrier* carrier = Impl()->GetCellManifoldGroupCarrier();
  ASSERT_NE(carrier, nullptr);
  EXPECT_EQ(carrier->GetAgentContext(), nullptr);
  // The carriage of the offset made the offset manager, on the carrier's context of the run.
  ASSERT_EQ(carrier->GetSpecificManagers().Size(), 1);
  EXPECT_TRUE(carrier->CMGNeedsToBeUpdated(reference));
  KyrListPtrKyrCellManifold images;
  carrier->GetCellManifoldImage(InputCM(4), images, -2, false);
  ASSERT_EQ(images.Size(), 1);
  EXPECT_EQ(images[1], OutputCM(4));
  KyrCellManifoldSpecificGroupCarrierManager* offsets = carrier->GetSpecificManagers()[1];
  ASSERT_NE(offsets, nullptr);
  EXPECT_NE(offsets->GetAsCellManifoldOffsetGroupCarrierManager(), nullptr);
  KyrListPtrKyrLiveBody inputs;
  offsets->GetInputLiveBodyList(inputs);
  EXPECT_EQ(inputs.Size(), 0);
}

// With the layer's merge policy 0, the image of input faces 1 (of the group) and 2 (of another
// group of the layer, with face 3) brings the other group into the carry: one output group
// holds the images of both groups' leaves.
TEST_F(KyrCellManifoldGroupCarrierRunTest, MergedWithAnotherGroup_CarriedTogether) {
  ASSERT_EQ(Layer()->GetMergePolicy(1), 0);
  KyrListPtrKyrCellManifold otherLeaves;
  otherLeaves.Append(InputCM(2));
  otherLeaves.Append(InputCM(3));
  ASSERT_NE(in_->CreateCellManifoldGroup(otherLeaves, Layer()), nullptr);
  KyrOrxJournalList journal;
  Report(journal, 23, {0}, {0}, 1);
  Report(journal, 23, {1, 2}, {1}, 1);
  Report(journal, 23, {3}, {3}, 1);
  MakeManager(LiveInput());
  EXPECT_EQ(manager_->CreateImageManifoldGroups(&journal, false), 0);
  EXPECT_EQ(OutputGroups(), (std::set<std::set<int>>{{0, 1, 3}}));
}

// Leaves of types 1 and 2 made into one cell manifold: that image would carry two types, so the
// types are not usable and the group is made again without the type check (types 1, 1 and 2 on
// two images only).
TEST_F(KyrCellManifoldGroupCarrierRunTest, OneImageOfTwoTypes_TypesNotUsed) {
  ASSERT_NE(TypedGroupInstead({1, 1, 2}), nullptr);
  KyrOrxJournalList journal;
  Report(journal, 23, {0}, {0}, 1);
  Report(journal, 23, {1, 2}, {1}, 1);
  MakeManager(LiveInput());
  EXPECT_EQ(manager_->CreateImageManifoldGroups(&journal, false), 0);
  EXPECT_EQ(OutputGroups(), (std::set<std::set<int>>{{0, 1}}));
}

// A group of leaf types 1, 1 and 2 whose type-2 leaf vanished is not made again (the layer
// does not let types be lost); with types 1, 1 and 1 it is.
TEST_F(KyrCellManifoldGroupCarrierRunTest, LostLeafType_GroupNotMade) {
  ASSERT_FALSE(Layer()->MayLoseTypes());
  for (short third : {short{2}, short{1}}) {
    SCOPED_TRACE(third);
    ASSERT_NE(TypedGroupInstead({1, 1, third}), nullptr);
    KyrOrxJournalList journal;
    Report(journal, 23, {0}, {0}, 1);
    Report(journal, 23, {1}, {1}, 1);
    KyrListPtrKyrIOrxObject gone;
    gone.Append(InputCM(2));
    journal.ReportDeletion(gone);
    MakeManager(LiveInput());
    EXPECT_EQ(manager_->CreateImageManifoldGroups(&journal, false), 0);
    if (third == 2) {
      EXPECT_EQ(OutputGroups(), (std::set<std::set<int>>{}));
    } else {
      EXPECT_EQ(OutputGroups(), (std::set<std::set<int>>{{0, 1}}));
    }
    manager_.reset();
    KyrListPtrKyrCellManifoldGroup made;
    out_->GetCellManifoldGroups(Layer(), made);
    for (int g = 1; g <= made.Size(); ++g) out_->Remove(made[g]);
  }
}

}  // namespace
