// The group splitter organising the images of groups of a live input box carried to a live
// output box: images that need no split, or that no carried group holds all of, get the group
// carrier's organisation; two separate patches of each of two types give two output groups;
// images of one parent that touch are kept together first and separated by the smart pass when
// the counts of the types differ; null-type sub-lists join the group they touch or make a group
// of their own; context images reached with two types settle their types. The utilities object
// of another library's bridge leaves to its caller what needs no split, takes an image of two
// carried groups once and keeps the images of the null type out of the per-type lists.
// Faces of the boxes: 0 z = 0, 1 z = 1, 2 y = 0, 3 y = 1, 4 x = 0, 5 x = 1.

#include <gtest/gtest.h>

#include <vector>

#include "KyrCellManifoldGroupSplitterData.h"
#include "KyrCellManifoldGroupSplitterSCrt.h"
#include "KyrCellManifoldGroupSplitterSCrtUtilities.h"
#include "KyrCellManifoldGroupSplitterSCrtUtilitiesAdvBridge.h"
#include "KyrTestLiveBoxManifolds.h"
#include "KyrTrimByThick.h"
#include "live/KyrCellManifoldGroupLayer.h"
#include "live/KyrManifoldGroups.h"

namespace {

class KyrCellManifoldGroupSplitterOrganizeTest : public KyrLiveBoxManifoldsTest {
 protected:
  void SetUp() override {
    KyrLiveBoxManifoldsTest::SetUp();
    if (HasFatalFailure()) return;
    MakeManager(LiveInput());
    for (KyrCellManifoldGroupCarrier* carrier :
         {static_cast<KyrCellManifoldGroupCarrier*>(&splitter_), &carrier_}) {
      carrier->SetCellManifoldsManager(manager_.get());
      carrier->SetCellManifoldJournal(&journal_);
    }
  }
  void TearDown() override {
    for (KyrCellManifoldGroupCarrier* carrier :
         {static_cast<KyrCellManifoldGroupCarrier*>(&splitter_), &carrier_}) {
      carrier->SetCellManifoldsManager(nullptr);
      carrier->SetCellManifoldJournal(nullptr);
    }
    KyrLiveBoxManifoldsTest::TearDown();
  }
  KyrListPtrKyrCellManifold Outputs(const std::vector<int>& ranks) {
    KyrListPtrKyrCellManifold list;
    for (int i : ranks) list.Append(OutputCM(i));
    return list;
  }
  // Reports that the input face `first` became the output faces `lasts`.
  void Became(int first, const std::vector<int>& lasts) { Became(journal_, first, lasts); }
  void Became(KyrOrxJournalList& journal, int first, const std::vector<int>& lasts) {
    KyrListPtrKyrIOrxObject before, after;
    before.Append(InputCM(first));
    for (int i : lasts) after.Append(OutputCM(i));
    journal.Report(24, before, after);
  }
  // A group of the input box on the faces `leaves` with the leaf types `types`.
  KyrCellManifoldGroup* Group(const std::vector<int>& leaves, const std::vector<short>& types) {
    KyrListPtrKyrCellManifold own;
    KyrListValShort ownTypes;
    for (int i : leaves) own.Append(InputCM(i));
    for (short t : types) ownTypes.Append(t);
    KyrCellManifoldGroup* group = in_->CreateCellManifoldGroup(own, ownTypes, Layer());
    EXPECT_NE(group, nullptr);
    return group;
  }
  // The organised images as ranks of output faces, group by group.
  std::vector<std::vector<int>> Ranks(const KyrListPtrListPOfKyrCellManifold& organised) {
    std::vector<std::vector<int>> read;
    for (int g = 1; g <= organised.Size(); ++g) {
      std::vector<int> ranks;
      if (organised[g])
        for (int k = 1; k <= organised[g]->Size(); ++k)
          for (int i = 0; i < 6; ++i)
            if (OutputCM(i) == (*organised[g])[k]) ranks.push_back(i);
      read.push_back(ranks);
    }
    return read;
  }
  static std::vector<std::vector<int>> Types(const KyrListPtrListPOfShort& organised) {
    std::vector<std::vector<int>> read;
    for (int g = 1; g <= organised.Size(); ++g) {
      std::vector<int> types;
      if (organised[g])
        for (int k = 1; k <= organised[g]->Size(); ++k) types.push_back((*organised[g])[k]);
      read.push_back(types);
    }
    return read;
  }
  template <class T>
  static void Free(KyrListPtrOf<T>& lists) {
    for (int i = 1; i <= lists.Size(); ++i) delete lists[i];
    lists.RemoveAll();
  }

  KyrOrxJournalList journal_;
  KyrCellManifoldGroupSplitterSCrt splitter_;
  KyrCellManifoldGroupCarrier carrier_;
};

// Where no split applies (types all distinct, absent, not one per image) or no carried group
// holds all the images, the splitter's organisation is the group carrier's, to the group.
TEST_F(KyrCellManifoldGroupSplitterOrganizeTest, NoSplit_TheCarriersOrganisation) {
  KyrCellManifoldGroup* first = Group({0, 2}, {1, 2});
  KyrCellManifoldGroup* second = Group({4}, {1});
  Became(0, {0, 1});
  Became(2, {2});
  Became(4, {4});
  struct Row {
    const char* name;
    std::vector<int> images;
    std::vector<short> types;  // empty: none given
    bool both;                 // both groups carried, else the first alone
  };
  for (const Row& row :
       {Row{"all distinct", {0, 2}, {1, 2}, false}, Row{"no types", {0, 1, 2}, {}, false},
        Row{"not one per image", {0, 1, 2}, {1, 1}, false},
        Row{"no carried group holds them all", {0, 1, 4}, {1, 1, 1}, true}}) {
    SCOPED_TRACE(row.name);
    KyrListPtrKyrCellManifoldGroup parents;
    parents.Append(first);
    if (row.both) parents.Append(second);
    const KyrListPtrKyrCellManifold images = Outputs(row.images);
    KyrListValShort types;
    for (short t : row.types) types.Append(t);
    const KyrListValShort* given = row.types.empty() ? nullptr : &types;
    KyrListPtrKyrCellManifoldGroup sons;
    KyrListPtrListPOfKyrCellManifold splitImages, carriedImages;
    KyrListPtrListPOfShort splitTypes, carriedTypes;
    KyrListPtrListPOfKyrCellManifoldGroup splitSons, carriedSons;
    EXPECT_EQ(splitter_.OrganizeImageByGroup(parents, images, given, sons, splitImages, splitTypes,
                                             splitSons, Layer()),
              0);
    EXPECT_EQ(carrier_.OrganizeImageByGroup(parents, images, given, sons, carriedImages,
                                            carriedTypes, carriedSons, Layer()),
              0);
    EXPECT_EQ(Ranks(splitImages), Ranks(carriedImages));
    EXPECT_EQ(Types(splitTypes), Types(carriedTypes));
    EXPECT_EQ(splitSons.Size(), carriedSons.Size());
    EXPECT_EQ(splitImages.Size(), 1);
    for (auto* lists : {&splitImages, &carriedImages}) Free(*lists);
    for (auto* lists : {&splitTypes, &carriedTypes}) Free(*lists);
    for (auto* lists : {&splitSons, &carriedSons}) Free(*lists);
  }
}

// Each leaf became two images; the images of each type fall into sub-lists that are paired into
// output groups: the first-type sub-list, then the second-type one, with the types of the table's
// first and second entries. Two images of one parent that touch (faces 0 and 2) stay in one
// sub-list in the first pass; as the other type has two sub-lists the smart pass separates them.
TEST_F(KyrCellManifoldGroupSplitterOrganizeTest, TwoPatchesPerType_TwoGroupsPaired) {
  struct Row {
    const char* name;
    std::vector<int> firstImages;   // of leaf 0, type 1
    std::vector<int> secondImages;  // of leaf 1, type 2
    std::vector<std::vector<int>> groups;
    int firstPass;  // sub-lists of the first type in the first pass
  };
  for (const Row& row :
       {Row{"separate patches", {0, 1}, {4, 5}, {{0, 4}, {1, 5}}, 2},
        Row{"touching images of one parent", {0, 2}, {4, 5}, {{0, 4}, {2, 5}}, 1}}) {
    SCOPED_TRACE(row.name);
    KyrOrxJournalList journal;
    splitter_.SetCellManifoldJournal(&journal);
    KyrCellManifoldGroup* group = Group({0, 1}, {1, 2});
    Became(journal, 0, row.firstImages);
    Became(journal, 1, row.secondImages);
    KyrListPtrKyrCellManifoldGroup parents;
    parents.Append(group);
    std::vector<int> all = row.firstImages;
    all.insert(all.end(), row.secondImages.begin(), row.secondImages.end());
    const KyrListPtrKyrCellManifold images = Outputs(all);
    KyrListValShort types;
    for (short t : {1, 1, 2, 2}) types.Append(t);
    KyrListPtrKyrCellManifoldGroup sons;
    KyrListPtrListPOfKyrCellManifold organised;
    KyrListPtrListPOfShort organisedTypes;
    KyrListPtrListPOfKyrCellManifoldGroup organisedSons;
    EXPECT_EQ(splitter_.OrganizeImageByGroup(parents, images, &types, sons, organised,
                                             organisedTypes, organisedSons, Layer()),
              0);
    EXPECT_EQ(Ranks(organised), row.groups);
    EXPECT_EQ(Types(organisedTypes), (std::vector<std::vector<int>>{{1, 2}, {1, 2}}));
    EXPECT_EQ(organisedSons.Size(), 2);

    // The first pass alone: the images of leaf 0 and those of leaf 1 as one type each.
    KyrCellManifoldGroupSplitterSCrtUtilities& algorithm = splitter_.GetAlgorithm();
    KyrListPtrKyrCellManifold firstType = Outputs(row.firstImages);
    KyrListPtrListPOfKyrCellManifold subLists;
    ASSERT_EQ(algorithm.ComputeInitialDatas(Layer(), {1, 2}, parents), 0);
    ASSERT_EQ(algorithm.GetImagesPerType().Size(), 2);
    EXPECT_EQ(algorithm.SortLocalParentLeavesImagesByGroupAndByType(
                  firstType, *algorithm.GetImagesPerType()[1], subLists, false),
              0);
    EXPECT_EQ(subLists.Size(), row.firstPass);
    Free(subLists);
    EXPECT_EQ(algorithm.SortLocalParentLeavesImagesByGroupAndByType(
                  firstType, *algorithm.GetImagesPerType()[1], subLists, true),
              0);
    EXPECT_EQ(subLists.Size(), 2);
    Free(subLists);
    Free(organised);
    Free(organisedTypes);
    Free(organisedSons);
    EXPECT_EQ(in_->Remove(group), 0);
    splitter_.SetCellManifoldJournal(&journal_);
  }
}

// With the null type third in the table, a sub-list left over that touches an output group joins
// it with type 0; one that touches none becomes a group of its own, of zeros, with the sons.
// Without the null type third nothing is attached.
TEST_F(KyrCellManifoldGroupSplitterOrganizeTest, NullTypeSubLists_JoinWhatTheyTouch) {
  KyrCellManifoldGroup* group = Group({0, 1, 2}, {1, 2, 0});
  Became(0, {0});
  KyrListPtrKyrCellManifoldGroup parents;
  parents.Append(group);
  KyrCellManifoldGroupSplitterSCrtUtilities& algorithm = splitter_.GetAlgorithm();
  struct Row {
    const char* name;
    std::vector<int> table;
    std::vector<std::vector<int>> groups;
    std::vector<std::vector<int>> types;
    int sons;
  };
  for (const Row& row : {Row{"null type third", {1, 2, 0}, {{0, 2}, {1}}, {{1, 0}, {0}}, 2},
                         Row{"null type second", {1, 0, 2}, {{0}}, {{1}}, 1}}) {
    SCOPED_TRACE(row.name);
    ASSERT_EQ(algorithm.ComputeInitialDatas(Layer(), row.table, parents), 0);
    // Group count 1: positions 1 and 2 consumed; face 1 (opposite face 0) then face 2.
    KyrListPtrListPOfKyrCellManifold subLists;
    subLists.Append(nullptr);
    subLists.Append(nullptr);
    subLists.Append(new KyrListPtrKyrCellManifold(Outputs({1})));
    subLists.Append(new KyrListPtrKyrCellManifold(Outputs({2})));
    KyrListPtrListPOfKyrCellManifold organised;
    organised.Append(new KyrListPtrKyrCellManifold(Outputs({0})));
    KyrListPtrListPOfShort organisedTypes;
    organisedTypes.Append(new KyrListValShort);
    organisedTypes[1]->Append(1);
    KyrListPtrKyrCellManifoldGroup sons;
    sons.Append(group);
    KyrListPtrListPOfKyrCellManifoldGroup organisedSons;
    organisedSons.Append(new KyrListPtrKyrCellManifoldGroup(sons));
    algorithm.MatchRemainingCellManifolds(subLists, 1, &sons, organised, organisedTypes,
                                          &organisedSons);
    EXPECT_EQ(Ranks(organised), row.groups);
    EXPECT_EQ(Types(organisedTypes), row.types);
    ASSERT_EQ(organisedSons.Size(), row.sons);
    EXPECT_EQ(organisedSons[row.sons]->Locate(group), 1);
    Free(subLists);
    Free(organised);
    Free(organisedTypes);
    Free(organisedSons);
  }
}

// Context faces 2 (type 1) and 3 (type 2) of one group both became the output faces 2 and 3:
// face 3 reached again with type 2 clashes after face 2 did, so the two become partners; face 2,
// unsettled, hands its type 1 to the image that matches it best (face 3, the only other), whose
// partner (face 2) takes -1. The context images are not the group's contexts.
TEST_F(KyrCellManifoldGroupSplitterOrganizeTest, ClashingContextTypes_SettledByBestMatch) {
  KyrListPtrKyrCellManifold own, around;
  own.Append(InputCM(0));
  around.Append(InputCM(2));
  around.Append(InputCM(3));
  KyrListValShort ownTypes, aroundTypes;
  ownTypes.Append(1);
  aroundTypes.Append(1);
  aroundTypes.Append(2);
  KyrCellManifoldGroup* group =
      in_->CreateCellManifoldGroup(own, &ownTypes, around, &aroundTypes, Layer());
  ASSERT_NE(group, nullptr);
  Became(2, {2, 3});
  Became(3, {2, 3});
  KyrListPtrKyrCellManifoldGroup groups;
  groups.Append(group);
  KyrListPtrKyrCellManifold images;
  KyrListValShort types;
  bool usable = true, unchanged = true, lost = false;
  EXPECT_EQ(splitter_.ManageContextImages(groups, images, types, usable, unchanged, lost), 0);
  EXPECT_TRUE(usable);
  EXPECT_FALSE(unchanged);
  ASSERT_EQ(images.Size(), 2);
  EXPECT_EQ(images[1], OutputCM(2));
  EXPECT_EQ(images[2], OutputCM(3));
  ASSERT_EQ(types.Size(), 2);
  EXPECT_EQ(types[1], -1);
  EXPECT_EQ(types[2], 1);
}

// The bridge of another library's carrier: images whose types are all distinct are left to the
// caller (0, no output); images that need a split are organised without son lists.
TEST_F(KyrCellManifoldGroupSplitterOrganizeTest, Bridge_OrganisesOnlyWhatNeedsSplitting) {
  KyrCellManifoldGroup* group = Group({0, 1}, {1, 2});
  Became(0, {0, 1});
  Became(1, {4, 5});
  KyrListPtrKyrCellManifoldGroup parents;
  parents.Append(group);
  KyrCellManifoldGroupSplitterSCrtUtilitiesBridge* bridge =
      KyrCreateCellManifoldGroupSplitterSCrtUtilitiesAdvBridge(&carrier_);
  ASSERT_NE(bridge, nullptr);
  struct Row {
    const char* name;
    std::vector<int> images;
    std::vector<short> types;
    std::vector<std::vector<int>> groups;
  };
  for (const Row& row :
       {Row{"distinct types", {0, 4}, {1, 2}, {}},
        Row{"two patches per type", {0, 1, 4, 5}, {1, 1, 2, 2}, {{0, 4}, {1, 5}}}}) {
    SCOPED_TRACE(row.name);
    const KyrListPtrKyrCellManifold images = Outputs(row.images);
    KyrListValShort types;
    for (short t : row.types) types.Append(t);
    KyrListPtrListPOfKyrCellManifold organised;
    KyrListPtrListPOfShort organisedTypes;
    EXPECT_EQ(
        bridge->OrganizeImageByGroup(parents, images, &types, organised, organisedTypes, Layer()),
        0);
    EXPECT_EQ(Ranks(organised), row.groups);
    EXPECT_EQ(organisedTypes.Size(), static_cast<int>(row.groups.size()));
    Free(organised);
    Free(organisedTypes);
  }
  delete bridge;
}

// An image reached from two carried groups: the utilities object takes it once (the second group,
// left without images, stores no list), where the splitter agent takes it for each group.
TEST_F(KyrCellManifoldGroupSplitterOrganizeTest, InitialData_AnImageOfTwoGroupsTakenOnce) {
  KyrCellManifoldGroup* first = Group({0}, {1});
  KyrCellManifoldGroup* second = Group({1}, {1});
  KyrListPtrKyrIOrxObject before, after;
  before.Append(InputCM(0));
  before.Append(InputCM(1));
  after.Append(OutputCM(0));
  journal_.Report(23, before, after);
  KyrListPtrKyrCellManifoldGroup parents;
  parents.Append(first);
  parents.Append(second);
  KyrCellManifoldGroupSplitterSCrtUtilities utilities(&carrier_);
  struct Row {
    const char* name;
    KyrCellManifoldGroupSplitterSCrtUtilities* algorithm;
    std::vector<int> perGroup;  // sizes of the stored image lists
    int ofType;
  };
  for (const Row& row : {Row{"utilities", &utilities, {1}, 1},
                         Row{"splitter", &splitter_.GetAlgorithm(), {1, 1}, 2}}) {
    SCOPED_TRACE(row.name);
    ASSERT_EQ(row.algorithm->ComputeInitialDatas(Layer(), {1}, parents), 0);
    EXPECT_TRUE(row.algorithm->IsInitialDataComplete());
    std::vector<int> sizes;
    for (int g = 1; g <= row.algorithm->GetImagesPerGroup().Size(); ++g)
      sizes.push_back(row.algorithm->GetImagesPerGroup()[g]->Size());
    EXPECT_EQ(sizes, row.perGroup);
    ASSERT_EQ(row.algorithm->GetImagesPerType().Size(), 1);
    EXPECT_EQ(row.algorithm->GetImagesPerType()[1]->Size(), row.ofType);
  }
}

// A leaf of type 0: the utilities object keeps its image in the group's list but in no per-type
// list; with 0 among the image types its list stays empty, the sorting gets no sub-list for it
// while type 1 gets two, and the images are left to the caller (0, no output).
TEST_F(KyrCellManifoldGroupSplitterOrganizeTest, Utilities_NullTypeImagesInNoPerTypeList) {
  KyrCellManifoldGroup* group = Group({0, 2}, {1, 0});
  Became(0, {0, 1});
  Became(2, {2});
  KyrListPtrKyrCellManifoldGroup parents;
  parents.Append(group);
  KyrCellManifoldGroupSplitterSCrtUtilities utilities(&carrier_);
  ASSERT_EQ(utilities.ComputeInitialDatas(Layer(), {1, 0}, parents), 0);
  ASSERT_EQ(utilities.GetImagesPerGroup().Size(), 1);
  EXPECT_EQ(Ranks(utilities.GetImagesPerGroup()), (std::vector<std::vector<int>>{{0, 1, 2}}));
  EXPECT_EQ(Ranks(utilities.GetImagesPerType()), (std::vector<std::vector<int>>{{0, 1}, {}}));
  const KyrListPtrKyrCellManifold images = Outputs({0, 1, 2});
  KyrListPtrListPOfKyrCellManifold ofOne, ofNull;
  EXPECT_EQ(utilities.SortLocalParentLeavesImagesByGroupAndByType(
                Outputs({0, 1}), *utilities.GetImagesPerType()[1], ofOne, false),
            0);
  EXPECT_EQ(utilities.SortLocalParentLeavesImagesByGroupAndByType(
                KyrListPtrKyrCellManifold(), *utilities.GetImagesPerType()[2], ofNull, false),
            0);
  EXPECT_EQ(ofOne.Size(), 2);
  EXPECT_EQ(ofNull.Size(), 0);
  Free(ofOne);
  KyrListPtrListPOfKyrCellManifold subLists;
  int groups = -1;
  EXPECT_NE(utilities.SortParentLeavesImagesByGroupAndByType(images, subLists, groups), 0);
  EXPECT_EQ(subLists.Size(), 0);
  KyrListValShort types;
  for (short t : {1, 1, 0}) types.Append(t);
  KyrListPtrListPOfKyrCellManifold organised;
  KyrListPtrListPOfShort organisedTypes;
  EXPECT_EQ(
      utilities.OrganizeImageByGroup(parents, images, &types, organised, organisedTypes, Layer()),
      0);
  EXPECT_EQ(organised.Size(), 0);
  EXPECT_EQ(organisedTypes.Size(), 0);
}

// The splitter data agent, even when it records a trim-by-thickness operator, clones to nothing,
// has priority 0 and organises images that the splitter would split as the group carrier does.
TEST_F(KyrCellManifoldGroupSplitterOrganizeTest, SplitterData_OrganisesAsTheCarrier) {
  struct IdleTrimByThick : KyrTrimByThick {
    using KyrTrimByThick::KyrTrimByThick;
    int RunOperator() override { return 0; }
  };
  KyrTrimByThick* trim = new IdleTrimByThick(&factory_, nullptr, "TrimByThick");
  auto* data = new KyrCellManifoldGroupSplitterData(trim);
  EXPECT_EQ(data->GetTrimByThick(), trim);
  EXPECT_EQ(data->Clone(), nullptr);
  EXPECT_EQ(data->GetPriority(), 0);
  data->SetCellManifoldsManager(manager_.get());
  data->SetCellManifoldJournal(&journal_);
  KyrCellManifoldGroup* group = Group({0, 1}, {1, 2});
  Became(0, {0, 1});
  Became(1, {4, 5});
  KyrListPtrKyrCellManifoldGroup parents;
  parents.Append(group);
  const KyrListPtrKyrCellManifold images = Outputs({0, 1, 4, 5});
  KyrListValShort types;
  for (short t : {1, 1, 2, 2}) types.Append(t);
  KyrListPtrKyrCellManifoldGroup sons;
  KyrListPtrListPOfKyrCellManifold dataImages, carriedImages, splitImages;
  KyrListPtrListPOfShort dataTypes, carriedTypes, splitTypes;
  KyrListPtrListPOfKyrCellManifoldGroup dataSons, carriedSons, splitSons;
  KyrCellManifoldGroupCarrier& asCarrier = *data;
  EXPECT_EQ(asCarrier.OrganizeImageByGroup(parents, images, &types, sons, dataImages, dataTypes,
                                           dataSons, Layer()),
            0);
  EXPECT_EQ(carrier_.OrganizeImageByGroup(parents, images, &types, sons, carriedImages,
                                          carriedTypes, carriedSons, Layer()),
            0);
  EXPECT_EQ(splitter_.OrganizeImageByGroup(parents, images, &types, sons, splitImages, splitTypes,
                                           splitSons, Layer()),
            0);
  EXPECT_EQ(Ranks(dataImages), Ranks(carriedImages));
  EXPECT_EQ(Types(dataTypes), Types(carriedTypes));
  EXPECT_EQ(dataSons.Size(), carriedSons.Size());
  EXPECT_NE(Ranks(dataImages), Ranks(splitImages)) << "the splitter splits these images";
  for (auto* lists : {&dataImages, &carriedImages, &splitImages}) Free(*lists);
  for (auto* lists : {&dataTypes, &carriedTypes, &splitTypes}) Free(*lists);
  for (auto* lists : {&dataSons, &carriedSons, &splitSons}) Free(*lists);
  data->SetCellManifoldsManager(nullptr);
  data->SetCellManifoldJournal(nullptr);
  data->Release();
  trim->Remove();
}
}  // namespace
