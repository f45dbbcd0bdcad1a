// Cell-manifold groups over the cell manifolds of a box's faces: the factories and their input
// checks, the group's content and queries, nested groups, layers, back pointers and removal,
// the feature attribute, and the copies of a group with its live body.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrCellManifoldGroupOrx.h"
#include "KyrCloneManager.h"
#include "KyrDRepOptions.h"
#include "KyrDeclarativeIdOnlyAttributes.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrLiveBodyFixture.h"
#include "KyrLiveBodyOrx.h"
#include "KyrMathBox.h"
#include "KyrMathTransformation.h"
#include "KyrOrxAttrId.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPatternManifoldDefinitionAttribute.h"
#include "KyrRawColl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrString.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrTransfoManager.h"
#include "KyrVqCell.h"
#include "KyrVqFace.h"
#include "live/KyrCellManifold.h"
#include "live/KyrCellManifoldGroupLayer.h"
#include "live/KyrManifoldAttribute.h"
#include "live/KyrManifoldGroups.h"

namespace {
using kyr_live_test::CellOf;

// Groups in this layer may have sons but may not have contexts. The factory rows below rely on
// both, and Group and OverASon build here by default.
KyrCellManifoldGroupLayer* Pattern() {
  return KyrCellManifoldGroupLayerCatalog::GetCellManifoldPatternLayer();
}
// The counterpart of Pattern() in these tests: groups in this layer may have contexts but may not
// have sons. A cell manifold grouped in the pattern layer is still free here.
KyrCellManifoldGroupLayer* Extrusion() {
  return KyrCellManifoldGroupLayerCatalog::GetCellManifoldExtrusionLayer();
}

// A feature attribute of its own class: its clone is a new attribute of the class, and it
// links the object it is given.
class TestFeature : public KyrManifoldAttribute {
 public:
  // The linked object may be null, in which case GetLinksOrx reports nothing.
  explicit TestFeature(KyrIOrxObject* linked = nullptr)
      : KyrManifoldAttribute("TestFeature"), linked_(linked) {}
  // The identifier is built once, on the first call, and every later call returns the same object.
  // It is never deleted, so references to it stay valid until the process ends.
  static const KyrOrxAttrId& Id() {
    static KyrOrxAttrId* id = [] {
      auto* made = new KyrOrxAttrId;
      const KyrOrxAttributeDef* definition = nullptr;
      made->SecureInit("TestFeature", "Orx_DRep", &KyrManifoldAttribute::GetRootId(), 1, nullptr,
                       0, definition);
      return made;
    }();
    return *id;
  }
  const KyrOrxAttrId& GetOrxAttrId() const override { return Id(); }
  // The clone manager is not asked for an image of the linked object, so the copy links the same
  // object as its source. ImageRecordingFeature overrides this to record the manager's answer
  // instead.
  KyrManifoldAttribute* Clone(KyrCloneManager&) override {
    ++clones;
    return new TestFeature(linked_);
  }
  // Only the object list is filled. The integer and name lists are left as they came, and a null
  // link is skipped rather than listed.
  void GetLinksOrx(KyrListPtrKyrIOrxObject& links, KyrRawCollint*,
                   KyrListValKyrString*) const override {
    if (linked_) links.Append(linked_);
  }
  // One count for the whole process, kept from test to test, so a test that reads it sets it to 0
  // first. Only Clone of this class adds to it; the override in ImageRecordingFeature does not.
  static int clones;

 private:
  // A plain pointer: this class neither takes nor releases a reference, so the linked object has
  // to outlive each use of the attribute.
  KyrIOrxObject* linked_;
};
int TestFeature::clones = 0;

// A feature attribute that is a pattern specification.
class PatternFeature : public TestFeature {
 public:
  // This override is the only difference from TestFeature. The identifier is inherited, so a
  // comparison by identifier cannot tell the two classes apart; only this query can. The pointer
  // returned is to a member and lives no longer than the feature.
  KyrPatternManifoldSpecificationAttribute* GetAsPatternManifoldSpecificationAttribute() override {
    return &specification_;
  }

 private:
  KyrPatternManifoldSpecificationAttribute specification_;
};

// Each test starts with a fresh live body and six cell manifolds, one per face of the box, none of
// them in a group yet. The helpers build lists and groups from face indices so that the tests can
// state their expectations in the same indices.
class KyrCellManifoldGroupTest : public kyr_live_test::LiveBodyFixture {
 protected:
  // A fatal failure inside MakeLiveBody ends only that function. The macro passes it on, so that
  // SetUp stops before it uses a live body that was not made, and the test body is then not run.
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(MakeLiveBody());
    for (int i = 0; i < 6; ++i) {
      cms_.push_back(MakeFaceManifold(i));
      ASSERT_NE(cms_.back(), nullptr);
    }
    // Whatever the set-up itself met is forgotten, so a later NoOwedMemberMet speaks of the test's
    // own calls only.
    ForgetOwedMembersMet();
  }

  // Indices run from 0 to 5 and at() throws on any other. The list made is read from 1: Cms({0,
  // 2}) holds cms_[0] at [1] and cms_[2] at [2]. The order is kept, which matters where lists are
  // compared as a whole.
  KyrListPtrKyrCellManifold Cms(std::initializer_list<int> indices) const {
    KyrListPtrKyrCellManifold list;
    for (int i : indices) list.Append(cms_.at(static_cast<size_t>(i)));
    return list;
  }
  static KyrListValShort Shorts(std::initializer_list<short> values) {
    KyrListValShort list;
    for (short v : values) list.Append(v);
    return list;
  }
  // Returns null when the factory refuses, for example when a cell manifold is already in a group
  // of the layer and no option allows a second one. Tests that need the group check it themselves.
  KyrCellManifoldGroup* Group(std::initializer_list<int> indices,
                              KyrCellManifoldGroupLayer* layer = Pattern()) {
    KyrListPtrKyrCellManifold leaves = Cms(indices);
    return live_->CreateCellManifoldGroup(leaves, layer);
  }
  // A pattern group of `leaves` whose one son is `son`.
  KyrCellManifoldGroup* OverASon(KyrListPtrKyrCellManifold& leaves, KyrCellManifoldGroup* son) {
    KyrListPtrKyrCellManifoldGroup sons;
    sons.Append(son);
    // The layer is fixed because the extrusion layer refuses sons. The leaves must still be free
    // in the pattern layer, and the son must have no parent there, or null comes back.
    return live_->CreateCellManifoldGroup(leaves, sons, Pattern());
  }
  // Goes from the group's interface to its implementation, which the tests need for calls such as
  // SetContent, Clone and Dump. SetContent skips the layer check that the factories make.
  static KyrCellManifoldGroupOrx* Impl(KyrCellManifoldGroup* group) {
    return KyrCellManifoldGroupOrx::Implementation(group);
  }

  // cms_[i] is the cell manifold of Face(i), counted from 0, while the lists of the library are
  // read from 1.
  std::vector<KyrCellManifold*> cms_;
};

// Creation has to do two things that are checked apart: link the group to the live body, and
// record it on each of its cells so that a cell manifold finds its group. Cell manifold 2 is left
// out on purpose and must find none.
TEST_F(KyrCellManifoldGroupTest, Create_LinksCountsAndRecordsTheGroupOnItsCells) {
  KyrCellManifoldGroup* group = Group({0, 1});
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(live_->GetNbCellManifoldGroups(), 1);
  EXPECT_EQ(group->IsATypeOf(0x1620004u), 1);
  EXPECT_EQ(group->IsATypeOf(0x1600003u), 1) << "a group is a manifold";
  EXPECT_EQ(group->GetAsCellManifoldGroup(), group);
  EXPECT_EQ(group->GetAsDeclarativeManifold(), nullptr);
  KyrListPtrKyrCellManifoldGroup all;
  live_->GetCellManifoldGroups(all);
  ASSERT_EQ(all.Size(), 1);
  EXPECT_EQ(all[1], group);
  EXPECT_EQ(live_->GetCellManifoldGroupFromCellManifold(cms_[0], Pattern()), group);
  EXPECT_EQ(live_->GetCellManifoldGroupFromCellManifold(cms_[1], Pattern()), group);
  EXPECT_EQ(live_->GetCellManifoldGroupFromCellManifold(cms_[2], Pattern()), nullptr);
  EXPECT_EQ(live_->GetCellManifoldGroupFromCellManifold(cms_[0], Extrusion()), nullptr)
      << "the group lies in its own layer only";
  EXPECT_EQ(live_->GetCellManifoldGroupFromCellManifold(cms_[0], nullptr), nullptr);
  KyrListPtrKyrCellManifold leaves;
  group->GetLeaves(leaves);
  EXPECT_EQ(leaves, Cms({0, 1}));
  ASSERT_NE(group->GetLeafList(), nullptr);
  EXPECT_EQ(*group->GetLeafList(), Cms({0, 1}));
  EXPECT_EQ(group->GetSonList(), nullptr) << "a group that never had sons has no son list";
}

// The four factories, each with the lists it takes; every refusal creates nothing.
struct FactoryRow {
  const char* name;
  int application;  // 0: no DRep options
  bool sameLayerTwice;  // the leaves are grouped in the layer before
  // The row gets its live body and cell manifolds as arguments because the table is built before
  // any fixture exists, so it can hold no pointer to them.
  std::function<KyrCellManifoldGroup*(KyrLiveBodyOrx*, const std::vector<KyrCellManifold*>&)> make;
  // The expected outcome: true when the factory must return a group, false when it must return
  // null.
  bool made;
};
// GoogleTest finds this by argument lookup and prints the row's name in its messages instead of
// the raw bytes of the struct.
void PrintTo(const FactoryRow& row, std::ostream* os) { *os << row.name; }

// Does what Cms does, for the row functions, which have no fixture to call. The index is not
// checked here, so it has to lie between 0 and 5.
KyrListPtrKyrCellManifold ListOf(const std::vector<KyrCellManifold*>& cms,
                                 std::initializer_list<int> indices) {
  KyrListPtrKyrCellManifold list;
  for (int i : indices) list.Append(cms[static_cast<size_t>(i)]);
  return list;
}

class KyrCellManifoldGroupFactoryTest : public KyrCellManifoldGroupTest,
                                        public ::testing::WithParamInterface<FactoryRow> {};

// The steps are ordered: the options come first because they decide what the factory accepts, then
// the earlier group, then the snapshot of the links, then the call under test.
TEST_P(KyrCellManifoldGroupFactoryTest, Create_AcceptsOrRefusesItsInputs) {
  const FactoryRow& row = GetParam();
  // Application 0 sets no options at all, so those rows show how the factory behaves on a live
  // body without any.
  if (row.application) live_->SetDRepOptions(new KyrDRepOptions(4, 1, row.application, 0));
  int groups = 0;
  if (row.sameLayerTwice) {
    // Takes cell manifold 0 in the pattern layer. Rows use this either to offer a leaf that is
    // already grouped or to have an existing group to pass as a son.
    ASSERT_NE(Group({0}), nullptr);
    ++groups;
  }
  // Taken after the earlier group was made, so that the link of that group is not mistaken for one
  // left behind by a refused call.
  const std::vector<const KyrIOrxObject*> before(live_->GetLinks().begin(), live_->GetLinks().end());
  KyrCellManifoldGroup* group = row.make(live_, cms_);
  EXPECT_EQ(group != nullptr, row.made);
  // With an earlier group, a refused row must end at 1 and an accepted one at 2; without it, at 0
  // and 1.
  EXPECT_EQ(live_->GetNbCellManifoldGroups(), groups + (row.made ? 1 : 0));
  if (!row.made) {
    EXPECT_EQ(live_->GetLinks().size(), before.size()) << "a refused group leaves no link";
  }
}

// Each row gives the name, the application, whether cell manifold 0 is grouped beforehand, the
// call, and whether a group must result. Neighbouring rows often differ in one input only, so that
// input is what explains the different outcome.
const FactoryRow kFactoryRows[] = {
    {"Leaves", 0, false,
     [](KyrLiveBodyOrx* live, const std::vector<KyrCellManifold*>& cms) {
       KyrListPtrKyrCellManifold leaves = ListOf(cms, {0, 1});
       return live->CreateCellManifoldGroup(leaves, Pattern());
     },
     true},
    {"NoLeaf", 0, false,
     [](KyrLiveBodyOrx* live, const std::vector<KyrCellManifold*>&) {
       KyrListPtrKyrCellManifold leaves;
       return live->CreateCellManifoldGroup(leaves, Pattern());
     },
     false},
    {"NoLayer", 0, false,
     [](KyrLiveBodyOrx* live, const std::vector<KyrCellManifold*>& cms) {
       KyrListPtrKyrCellManifold leaves = ListOf(cms, {0});
       return live->CreateCellManifoldGroup(leaves, nullptr);
     },
     false},
    {"TypesOfTheLeavesLength", 0, false,
     [](KyrLiveBodyOrx* live, const std::vector<KyrCellManifold*>& cms) {
       KyrListPtrKyrCellManifold leaves = ListOf(cms, {0, 1, 2});
       // Three types for three leaves: the type at a position belongs to the leaf at that
       // position, so the lengths must agree. The next row gives two types for three leaves and is
       // refused.
       KyrListValShort types;
       for (short t : {1, 2, 3}) types.Append(t);
       return live->CreateCellManifoldGroup(leaves, types, Pattern());
     },
     true},
    {"ThreeLeavesTwoTypes", 0, false,
     [](KyrLiveBodyOrx* live, const std::vector<KyrCellManifold*>& cms) {
       KyrListPtrKyrCellManifold leaves = ListOf(cms, {0, 1, 2});
       KyrListValShort types;
       for (short t : {1, 2}) types.Append(t);
       return live->CreateCellManifoldGroup(leaves, types, Pattern());
     },
     false},
    {"ContextsInAContextLayer", 0, false,
     [](KyrLiveBodyOrx* live, const std::vector<KyrCellManifold*>& cms) {
       // The null pointers mean that neither leaves nor contexts have types, which is accepted. It
       // is not the same as a type list of the wrong length.
       KyrListPtrKyrCellManifold leaves = ListOf(cms, {0}), contexts = ListOf(cms, {1, 2});
       return live->CreateCellManifoldGroup(leaves, nullptr, contexts, nullptr, Extrusion());
     },
     true},
    {"ContextsInALayerWithoutContexts", 0, false,
     [](KyrLiveBodyOrx* live, const std::vector<KyrCellManifold*>& cms) {
       // The same lists as in the row before; only the layer differs, so the refusal comes from
       // the layer.
       KyrListPtrKyrCellManifold leaves = ListOf(cms, {0}), contexts = ListOf(cms, {1, 2});
       return live->CreateCellManifoldGroup(leaves, nullptr, contexts, nullptr, Pattern());
     },
     false},
    {"ContextTypesOfAnotherLength", 0, false,
     [](KyrLiveBodyOrx* live, const std::vector<KyrCellManifold*>& cms) {
       KyrListPtrKyrCellManifold leaves = ListOf(cms, {0}), contexts = ListOf(cms, {1, 2});
       KyrListValShort types;
       // One type for two contexts. The leaf types are null, so the length of the context types is
       // the only thing wrong.
       types.Append(1);
       return live->CreateCellManifoldGroup(leaves, nullptr, contexts, &types, Extrusion());
     },
     false},
    {"ContextsOnlyRefusedWithoutTolerance", 0, false,
     [](KyrLiveBodyOrx* live, const std::vector<KyrCellManifold*>& cms) {
       // Valid contexts do not make up for missing leaves here. The next row passes the same lists
       // with application 1 and is accepted.
       KyrListPtrKyrCellManifold leaves, contexts = ListOf(cms, {1, 2});
       return live->CreateCellManifoldGroup(leaves, nullptr, contexts, nullptr, Extrusion());
     },
     false},
    {"ContextsOnlyWithApplication1", 1, false,
     [](KyrLiveBodyOrx* live, const std::vector<KyrCellManifold*>& cms) {
       KyrListPtrKyrCellManifold leaves, contexts = ListOf(cms, {1, 2});
       return live->CreateCellManifoldGroup(leaves, nullptr, contexts, nullptr, Extrusion());
     },
     true},
    {"AlreadyGroupedRefused", 1, true,
     [](KyrLiveBodyOrx* live, const std::vector<KyrCellManifold*>& cms) {
       // One leaf that is already taken is enough: cell manifold 1 is free, but 0 is in the
       // earlier group, so the whole call is refused. Application 1 does not lift this rule.
       KyrListPtrKyrCellManifold leaves = ListOf(cms, {0, 1});
       return live->CreateCellManifoldGroup(leaves, Pattern());
     },
     false},
    {"AlreadyGroupedAcceptedWithApplication9", 9, true,
     [](KyrLiveBodyOrx* live, const std::vector<KyrCellManifold*>& cms) {
       // The same call with application 9 is accepted, which leaves cell manifold 0 in two groups
       // of one layer. SharedCell below shows what the look-ups then answer.
       KyrListPtrKyrCellManifold leaves = ListOf(cms, {0, 1});
       return live->CreateCellManifoldGroup(leaves, Pattern());
     },
     true},
    {"AlreadyGroupedInAnotherLayer", 0, true,
     [](KyrLiveBodyOrx* live, const std::vector<KyrCellManifold*>& cms) {
       // Being grouped counts per layer: cell manifold 0 is in a pattern group but free in the
       // extrusion layer, even without options.
       KyrListPtrKyrCellManifold leaves = ListOf(cms, {0, 1});
       return live->CreateCellManifoldGroup(leaves, Extrusion());
     },
     true},
    {"SonsInALayerWithoutSons", 0, true,
     [](KyrLiveBodyOrx* live, const std::vector<KyrCellManifold*>& cms) {
       KyrListPtrKyrCellManifoldGroup sons;
       KyrListPtrKyrCellManifoldGroup all;
       live->GetCellManifoldGroups(all);
       // The earlier group is the only one in the live body, so all[1] is that group and serves as
       // the son.
       sons.Append(all[1]);
       // Cell manifold 3 is free, so the leaf cannot be the cause of the refusal; the son is.
       KyrListPtrKyrCellManifold leaves = ListOf(cms, {3});
       return live->CreateCellManifoldGroup(leaves, sons, Extrusion());
     },
     false},
    {"SonsOnly", 0, true,
     [](KyrLiveBodyOrx* live, const std::vector<KyrCellManifold*>&) {
       KyrListPtrKyrCellManifoldGroup sons;
       KyrListPtrKyrCellManifoldGroup all;
       live->GetCellManifoldGroups(all);
       sons.Append(all[1]);
       // The leaf list may be empty as long as there is a son.
       KyrListPtrKyrCellManifold leaves;
       return live->CreateCellManifoldGroup(leaves, sons, Pattern());
     },
     true},
    {"NeitherLeavesNorSons", 9, false,
     [](KyrLiveBodyOrx* live, const std::vector<KyrCellManifold*>&) {
       // Application 9 allows a leaf to be grouped twice, but it does not allow a group with no
       // content at all.
       KyrListPtrKyrCellManifoldGroup sons;
       KyrListPtrKyrCellManifold leaves;
       return live->CreateCellManifoldGroup(leaves, sons, Pattern());
     },
     false},
};

// The row names become part of the test names, so each must be unique and made of letters, digits
// and underscores only.
INSTANTIATE_TEST_SUITE_P(Rows, KyrCellManifoldGroupFactoryTest, ::testing::ValuesIn(kFactoryRows),
                         [](const ::testing::TestParamInfo<FactoryRow>& info) {
                           return std::string(info.param.name);
                         });

// A son that already has a parent in the layer is refused whatever the application.
TEST_F(KyrCellManifoldGroupTest, Create_ASonWithAParentInTheLayer_IsRefused) {
  // Application 9 lets a cell manifold into a second group of a layer. It is set here to show that
  // it does not let a son have a second parent.
  live_->SetDRepOptions(new KyrDRepOptions(4, 1, 9, 0));
  KyrCellManifoldGroup* son = Group({0});
  KyrListPtrKyrCellManifoldGroup sons;
  sons.Append(son);
  KyrListPtrKyrCellManifold none;
  KyrCellManifoldGroup* parent = live_->CreateCellManifoldGroup(none, sons, Pattern());
  ASSERT_NE(parent, nullptr);
  EXPECT_EQ(live_->GetCellManifoldGroupParent(son, Pattern()), parent);
  EXPECT_EQ(live_->CreateCellManifoldGroup(none, sons, Pattern()), nullptr);
  // The son and its one parent; the refused call added nothing.
  EXPECT_EQ(live_->GetNbCellManifoldGroups(), 2);
}

TEST_F(KyrCellManifoldGroupTest, Types_LeavesAndContextsOfAType) {
  KyrListPtrKyrCellManifold leaves = Cms({0, 1, 2}), contexts = Cms({3, 4});
  // Types go with their list by position. Leaves 0, 1, 2 have types 7, 8, 7, so type 7 gives
  // leaves 0 and 2; contexts 3 and 4 have types 5 and 6, so type 6 gives context 4.
  KyrListValShort leafTypes = Shorts({7, 8, 7}), contextTypes = Shorts({5, 6});
  KyrCellManifoldGroup* group =
      live_->CreateCellManifoldGroup(leaves, &leafTypes, contexts, &contextTypes, Extrusion());
  ASSERT_NE(group, nullptr);
  KyrListPtrKyrCellManifold found;
  group->GetLeavesOfType(7, found);
  EXPECT_EQ(found, Cms({0, 2}));
  KyrListPtrKyrCellManifold ofContext;
  group->GetContextsOfType(6, ofContext);
  EXPECT_EQ(ofContext, Cms({4}));
  KyrListPtrKyrCellManifold all;
  KyrListValShort types;
  group->GetLeaves(all, types);
  EXPECT_EQ(all, leaves);
  EXPECT_EQ(types, leafTypes);
  KyrListPtrKyrCellManifold ctx;
  KyrListValShort ctxTypes;
  group->GetContexts(ctx, ctxTypes);
  EXPECT_EQ(ctx, contexts);
  EXPECT_EQ(ctxTypes, contextTypes);
  // The list still holds the two contexts from the call before. It must come back with two and not
  // four, so the query replaces the content rather than adding to it.
  group->GetContexts(ctx);
  EXPECT_EQ(ctx, contexts) << "the single-list form copies";

  KyrCellManifoldGroup* untyped = Group({5});
  KyrListPtrKyrCellManifold none;
  untyped->GetLeavesOfType(7, none);
  EXPECT_EQ(none.Size(), 0) << "no leaf of a type without leaf types";
  // Starts with one value so that the empty result shows the call clearing the list, not merely
  // leaving it alone.
  KyrListValShort emptied = Shorts({1});
  untyped->GetLeaves(none, emptied);
  EXPECT_EQ(emptied.Size(), 0);
}

// The context query asks the layer: contexts stored in a group of a layer that refuses them
// are not listed by type.
TEST_F(KyrCellManifoldGroupTest, ContextsOfType_NothingWhenTheLayerRefusesContexts) {
  KyrCellManifoldGroup* group = Group({0});
  KyrListPtrKyrCellManifold leaves = Cms({0}), contexts = Cms({1});
  KyrListValShort types = Shorts({3});
  // The content is set on the implementation directly because the factory refuses contexts in this
  // layer. That is the one way this test can get a group whose stored contexts its layer does not
  // allow.
  ASSERT_EQ(Impl(group)->SetContent(leaves, nullptr, nullptr, &contexts, &types, Pattern()), 0);
  KyrListPtrKyrCellManifold found;
  group->GetContextsOfType(3, found);
  EXPECT_EQ(found.Size(), 0);
  group->GetContexts(found);
  EXPECT_EQ(found, contexts) << "they are stored";
}

TEST_F(KyrCellManifoldGroupTest, SonList_EmptyOnceTheSonsWereRemoved) {
  KyrCellManifoldGroup* son = Group({0});
  KyrListPtrKyrCellManifold leaves = Cms({1});
  KyrCellManifoldGroup* parent = OverASon(leaves, son);
  ASSERT_NE(parent, nullptr);
  ASSERT_NE(parent->GetSonList(), nullptr);
  EXPECT_EQ(parent->GetSonList()->Size(), 1);
  // A null son list takes the sons away, but the list object stays. Code that reads GetSonList
  // must therefore expect both null, from a group that never had sons, and an empty list, from one
  // that lost them.
  ASSERT_EQ(Impl(parent)->SetContent(leaves, nullptr, nullptr, nullptr, nullptr, Pattern()), 0);
  ASSERT_NE(parent->GetSonList(), nullptr) << "the son list is kept";
  EXPECT_EQ(parent->GetSonList()->Size(), 0);
  KyrListPtrKyrCellManifoldGroup copy;
  // Filled beforehand so that the size of 0 shows GetSons clearing what the caller passed in.
  copy.Append(son);
  parent->GetSons(copy);
  EXPECT_EQ(copy.Size(), 0);
}

// A tree of three levels: the cell manifolds come level by level, the parents are recorded.
TEST_F(KyrCellManifoldGroupTest, NestedGroups_CollectTheTreeLevelByLevel) {
  // The tree is built from the bottom up, since a group takes its sons at creation: cell manifolds
  // 4 and 5 in the lowest group, 2 and 3 in the middle one, 0 at the top. Cell manifold 1 is in
  // none and must not be collected.
  KyrCellManifoldGroup* leaf = Group({4, 5});
  KyrListPtrKyrCellManifoldGroup sons;
  sons.Append(leaf);
  KyrListPtrKyrCellManifold middleLeaves = Cms({2, 3});
  KyrCellManifoldGroup* middle = live_->CreateCellManifoldGroup(middleLeaves, sons, Pattern());
  ASSERT_NE(middle, nullptr);
  KyrListPtrKyrCellManifoldGroup topSons;
  topSons.Append(middle);
  KyrListPtrKyrCellManifold topLeaves = Cms({0});
  KyrCellManifoldGroup* top = live_->CreateCellManifoldGroup(topLeaves, topSons, Pattern());
  ASSERT_NE(top, nullptr);
  KyrListPtrKyrCellManifold all;
  top->CollectAllCellManifolds(all);
  EXPECT_EQ(all, Cms({0, 2, 3, 4, 5}));
  KyrListPtrKyrCellManifold viaManifold;
  top->GetAllCellManifolds(viaManifold);
  EXPECT_EQ(viaManifold, all);
  EXPECT_EQ(live_->GetCellManifoldGroupParent(leaf, Pattern()), middle);
  EXPECT_EQ(live_->GetCellManifoldGroupParent(middle, Pattern()), top);
  EXPECT_EQ(live_->GetCellManifoldGroupParent(top, Pattern()), nullptr);
  KyrListPtrKyrCellManifoldGroup listed;
  live_->GetCellManifoldGroups(Pattern(), listed);
  ASSERT_EQ(listed.Size(), 3);
  EXPECT_EQ(listed[1], top) << "newest first";
  EXPECT_EQ(listed[3], leaf);
}

// Two groups of one layer over one cell: the single look-up gives none, the list gives both.
TEST_F(KyrCellManifoldGroupTest, SharedCell_NoSingleGroupAndBothListed) {
  // Without application 9 the second group over cell manifold 0 would be refused.
  live_->SetDRepOptions(new KyrDRepOptions(4, 1, 9, 0));
  KyrCellManifoldGroup* first = Group({0, 1});
  KyrCellManifoldGroup* second = Group({0});
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  // A null answer from the single look-up can thus mean no group or more than one. Only the list
  // query tells the two apart.
  EXPECT_EQ(live_->GetCellManifoldGroupFromCellManifold(cms_[0], Pattern()), nullptr);
  EXPECT_EQ(live_->GetCellManifoldGroupFromCellManifold(cms_[1], Pattern()), first);
  KyrListPtrKyrCellManifoldGroup groups;
  live_->GetCellManifoldGroupsFromCellManifold(cms_[0], Pattern(), groups);
  ASSERT_EQ(groups.Size(), 2);
  EXPECT_EQ(groups[1], second) << "the last recorded first";
  EXPECT_EQ(groups[2], first);
}

TEST_F(KyrCellManifoldGroupTest, Layers_GroupsListedByLayer) {
  KyrCellManifoldGroup* pattern = Group({0});
  KyrCellManifoldGroup* extrusion = Group({1}, Extrusion());
  KyrListPtrKyrCellManifoldGroup ofPattern, ofExtrusion, none;
  live_->GetCellManifoldGroups(Pattern(), ofPattern);
  live_->GetCellManifoldGroups(Extrusion(), ofExtrusion);
  // A null layer is accepted and lists nothing; it does not stand for all layers.
  live_->GetCellManifoldGroups(nullptr, none);
  ASSERT_EQ(ofPattern.Size(), 1);
  EXPECT_EQ(ofPattern[1], pattern);
  ASSERT_EQ(ofExtrusion.Size(), 1);
  EXPECT_EQ(ofExtrusion[1], extrusion);
  EXPECT_EQ(none.Size(), 0);
  KyrListPtrOf<KyrCellManifoldGroupLayer> layers;
  layers.Append(Extrusion());
  layers.Append(Pattern());
  KyrListPtrKyrCellManifoldGroup both;
  live_->GetCellManifoldGroups(layers, both);
  ASSERT_EQ(both.Size(), 2);
  EXPECT_EQ(both[1], extrusion) << "in the order of the layers";
  EXPECT_EQ(both[2], pattern);
  // The layer is found again from its identifier.
  EXPECT_EQ(KyrCellManifoldGroupLayerCatalog::FindLayer(&Extrusion()->GetOrxAttrId()), Extrusion());
  EXPECT_EQ(Impl(extrusion)->GetGroupLayer(), Extrusion());
}

// The navigators come once per distinct layer, the layer of the newest group first.
int sNavigatorCalls = 0;
// The layers in the order of the calls, which is what shows that the layer of the newest group is
// asked first.
std::vector<const KyrCellManifoldGroupLayer*> sNavigatorLayers;
// Stands in for a layer's own creation. It appends a null entry, so the list's size counts the
// calls without a navigator being built; nothing may use the entries.
long CountNavigators(const KyrCellManifoldGroupLayer& layer, KyrLiveBody*, KyrTopData&,
                     KyrListPtrKyrCellManifoldGroupNavigator& navigators) {
  ++sNavigatorCalls;
  sNavigatorLayers.push_back(&layer);
  navigators.Append(nullptr);
  return 0;
}

TEST_F(KyrCellManifoldGroupTest, GroupNavigators_OncePerLayer) {
  // Three groups in two layers: the pattern layer has two of them and must still be asked once
  // only. The extrusion group is made last, so its layer must come first.
  Group({0});
  Group({1});
  Group({2}, Extrusion());
  // The layers' own creations come back at the end: later tests use them.
  const KyrCellManifoldGroupNavigatorCreation patternCreation = Pattern()->GetNavigatorCreation();
  const KyrCellManifoldGroupNavigatorCreation extrusionCreation =
      Extrusion()->GetNavigatorCreation();
  Pattern()->SetNavigatorCreation(&CountNavigators);
  Extrusion()->SetNavigatorCreation(&CountNavigators);
  sNavigatorCalls = 0;
  sNavigatorLayers.clear();
  KyrSoftwareConfiguration configuration;
  KyrTopData data(&configuration);
  KyrListPtrKyrCellManifoldGroupNavigator navigators;
  EXPECT_EQ(live_->CreateGroupNavigators(data, navigators), 0);
  Pattern()->SetNavigatorCreation(nullptr);
  Extrusion()->SetNavigatorCreation(nullptr);
  EXPECT_EQ(sNavigatorCalls, 2);
  EXPECT_EQ(navigators.Size(), 2);
  ASSERT_EQ(sNavigatorLayers.size(), 2u);
  EXPECT_EQ(sNavigatorLayers[0], Extrusion());
  EXPECT_EQ(sNavigatorLayers[1], Pattern());
  // Layers that no feature gave a creation make no navigator.
  ForgetOwedMembersMet();
  // The list still holds the two entries of the first call. A size of 0 afterwards shows that the
  // call empties it even when no layer has a creation.
  EXPECT_EQ(live_->CreateGroupNavigators(data, navigators), 0);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(navigators.Size(), 0);
  Pattern()->SetNavigatorCreation(patternCreation);
  Extrusion()->SetNavigatorCreation(extrusionCreation);
}

// The parent and the son have one leaf each, so removing the parent can be seen apart from what
// must stay: the son remains in the live body, keeps its own leaf, and merely loses its parent.
TEST_F(KyrCellManifoldGroupTest, Remove_ForgetsTheBackPointersAndTheCount) {
  KyrCellManifoldGroup* son = Group({0});
  KyrListPtrKyrCellManifold leaves = Cms({1});
  KyrCellManifoldGroup* parent = OverASon(leaves, son);
  ASSERT_NE(parent, nullptr);
  ASSERT_EQ(live_->GetNbCellManifoldGroups(), 2);
  EXPECT_EQ(live_->Remove(parent), 0);
  EXPECT_EQ(live_->GetNbCellManifoldGroups(), 1);
  EXPECT_EQ(live_->GetCellManifoldGroupFromCellManifold(cms_[1], Pattern()), nullptr);
  EXPECT_EQ(live_->GetCellManifoldGroupParent(son, Pattern()), nullptr);
  KyrListPtrKyrCellManifoldGroup left;
  live_->GetCellManifoldGroups(left);
  ASSERT_EQ(left.Size(), 1);
  EXPECT_EQ(left[1], son);
  // The cell manifold is free again for a group of the layer.
  EXPECT_NE(Group({1}), nullptr);
}

TEST_F(KyrCellManifoldGroupTest, Queries_ACellManifoldWithoutCellsIsInvalidData) {
  KyrListPtrKyrCell none;
  // Creating a cell manifold from no cells succeeds. It is the look-ups that reject it, because
  // they go through the cells to find the groups.
  KyrCellManifold* empty = live_->CreateCellManifold(none);
  ASSERT_NE(empty, nullptr);
  // Form 0 takes the single look-up and form 1 the list query. Both must throw; a normal return
  // reaches the ADD_FAILURE line.
  for (int form = 0; form < 2; ++form) {
    try {
      KyrListPtrKyrCellManifoldGroup groups;
      if (form == 0)
        live_->GetCellManifoldGroupFromCellManifold(empty, Pattern());
      else
        live_->GetCellManifoldGroupsFromCellManifold(empty, Pattern(), groups);
      ADD_FAILURE() << "form " << form << " answered";
    } catch (KyrError& error) {
      EXPECT_EQ(error.GetMessageId(), "TopOpInAllTopo_ERR_7505") << form;
      error.Flush();
    }
  }
}

// A feature attribute whose copy keeps what the clone manager answers for its linked object
// at the time of the copy.
class ImageRecordingFeature : public TestFeature {
 public:
  explicit ImageRecordingFeature(KyrIOrxObject* linked) : TestFeature(linked), linked_(linked) {}
  // The manager is asked during the copy because its answer belongs to that moment. The link
  // itself stays with the old object, and the answer is kept beside it for the test to read.
  KyrManifoldAttribute* Clone(KyrCloneManager& manager) override {
    auto* copy = new ImageRecordingFeature(linked_);
    copy->image_ = manager.ReadImage(linked_);
    return copy;
  }
  // Null on an attribute made directly; only Clone fills it, and on the copy, not on the source.
  KyrIOrxObject* image_ = nullptr;

 private:
  // Held a second time because the pointer in TestFeature is private to that class.
  KyrIOrxObject* linked_;
};

TEST_F(KyrCellManifoldGroupTest, Attribute_HungOnTheGroupAndComparedByIdentifier) {
  KyrCellManifoldGroup* group = Group({0});
  KyrListPtrKyrManifoldParameter parameters;
  EXPECT_EQ(group->GetManifoldParameters(nullptr, parameters), KYR_E_FAIL);
  EXPECT_FALSE(group->HasSameManifoldAttribute(nullptr));
  // Attributes are counted references. The creator holds one, the group takes its own when the
  // attribute is set, and the creator then gives up its own with Release, after which the pointer
  // is good only while the group keeps the attribute.
  auto* feature = new TestFeature;
  group->SetManifoldAttribute(feature);
  feature->Release();  // the group holds it
  EXPECT_EQ(group->GetManifoldAttribute(), feature);
  EXPECT_EQ(KyrOrxStreamAttribute::FindOn(group->GetImpl(), TestFeature::Id()), feature);
  EXPECT_TRUE(group->HasSameManifoldAttribute(feature));
  // A second object of the same class that is never set on the group. It separates the two
  // comparisons: HasSameManifoldAttribute goes by identifier and accepts it,
  // MatchesManifoldAttribute goes by object and does not.
  TestFeature other;
  EXPECT_TRUE(group->HasSameManifoldAttribute(&other)) << "same identifier";
  EXPECT_TRUE(group->MatchesManifoldAttribute(feature));
  EXPECT_FALSE(group->MatchesManifoldAttribute(&other)) << "the base compares objects";
  EXPECT_FALSE(group->MatchesManifoldAttribute(nullptr));
  EXPECT_EQ(group->GetManifoldParameters(nullptr, parameters), KYR_E_FAIL)
      << "a feature without parameters";
  // The identifier alone finds the attribute again (the reader's entry).
  Impl(group)->SetManifoldAttributeKey(&TestFeature::Id());
  EXPECT_EQ(group->GetManifoldAttribute(), feature);
  // Setting null must clear both places: the group's own answer and the stream attribute hung on
  // its implementation, where FindOn would still see it.
  group->SetManifoldAttribute(nullptr);
  EXPECT_EQ(group->GetManifoldAttribute(), nullptr);
  EXPECT_EQ(KyrOrxStreamAttribute::FindOn(group->GetImpl(), TestFeature::Id()), nullptr);
}

// The constraint of a cell: the first group up its pattern groups that carries a pattern
// specification; the geometry-type query lists groups only with one.
TEST_F(KyrCellManifoldGroupTest, Constraints_ThePatternSpecificationUpTheGroups) {
  // The specification goes on the parent and a plain feature on the son that holds face 0. The
  // query for face 0 therefore has to pass over the son's attribute and climb one level to find
  // its answer.
  KyrCellManifoldGroup* instance = Group({0});
  KyrListPtrKyrCellManifold leaves = Cms({1});
  KyrCellManifoldGroup* pattern = OverASon(leaves, instance);
  ASSERT_NE(pattern, nullptr);
  auto* specification = new PatternFeature;
  pattern->SetManifoldAttribute(specification);
  specification->Release();
  auto* plain = new TestFeature;
  instance->SetManifoldAttribute(plain);
  plain->Release();

  KyrListPtrKyrManifold constraints;
  EXPECT_EQ(live_->GetManifoldToConstraint(Face(0), constraints), 0);
  ASSERT_EQ(constraints.Size(), 1);
  EXPECT_EQ(constraints[1], static_cast<KyrManifold*>(pattern));
  // The list is passed in with the earlier result and still has it afterwards, so this query adds
  // to the list and does not clear it. Callers that want one cell's answer start with an empty
  // list.
  EXPECT_EQ(live_->GetManifoldToConstraint(Face(2), constraints), 0);
  EXPECT_EQ(constraints.Size(), 1) << "a cell outside every group adds nothing";
  // A live body that was never set up on a body fails, whereas a cell in no group, as just above,
  // counts as success with nothing added.
  KyrLiveBodyOrx bare;
  EXPECT_EQ(bare.GetManifoldToConstraint(Face(0), constraints), KYR_E_FAIL);

  KyrSoftwareConfiguration configuration;
  KyrRawCollint codes;
  KyrListPtrKyrManifold found;
  EXPECT_EQ(live_->GetManifoldFromGeometryType(&configuration, codes, found), KYR_E_FAIL);
  codes.Append(0x1620004);
  // Every group answers to both codes, as the creation test shows for one. So two groups and two
  // codes give four matches, of which one entry may remain: the pattern group, listed once.
  codes.Append(0x1600003);
  EXPECT_EQ(live_->GetManifoldFromGeometryType(&configuration, codes, found), 0);
  ASSERT_EQ(found.Size(), 1) << "once, and only the group with a pattern specification";
  EXPECT_EQ(found[1], static_cast<KyrManifold*>(pattern));
  try {
    // A missing configuration throws, while an empty list of codes merely returns a failure code.
    live_->GetManifoldFromGeometryType(nullptr, codes, found);
    ADD_FAILURE() << "answered without configuration";
  } catch (KyrError& error) {
    EXPECT_EQ(error.GetMessageId(), "TopOpInAllTopo_ERR_7505");
    error.Flush();
  }
}

TEST_F(KyrCellManifoldGroupTest, BoxLinksAndDump) {
  KyrCellManifoldGroup* son = Group({1});
  KyrListPtrKyrCellManifold leaves = Cms({0});
  KyrCellManifoldGroup* group = OverASon(leaves, son);
  ASSERT_NE(group, nullptr);
  KyrMathBox box, expected, own;
  group->GetBoundingBox(box);
  cms_[0]->GetBoundingBox(own);
  // The expected box is the union of the boxes of the group's own leaf and the son's leaf, so the
  // test fails if the group leaves its sons out. The corners are compared exactly because both
  // sides come from the same boxes.
  expected.AddInside(own);
  cms_[1]->GetBoundingBox(own);
  expected.AddInside(own);
  EXPECT_FALSE(box.IsEmpty());
  EXPECT_EQ(box.GetLow().GetX(), expected.GetLow().GetX());
  EXPECT_EQ(box.GetHigh().GetZ(), expected.GetHigh().GetZ());

  KyrListPtrKyrIOrxObject links;
  KyrRawCollint integers;
  KyrListValKyrString names;
  Impl(group)->GetLinksOrx(links, &integers, &names);
  // Leaves come before sons, and each kind is numbered from 1 in the names. The three lists run in
  // parallel, one entry per link.
  ASSERT_EQ(links.Size(), 2);
  EXPECT_EQ(links[1], static_cast<KyrIOrxObject*>(cms_[0]));
  EXPECT_EQ(links[2], static_cast<KyrIOrxObject*>(son));
  ASSERT_EQ(names.Size(), 2);
  EXPECT_EQ(std::string(names[1].CastToCharPtr()), "Leaves 1");
  EXPECT_EQ(std::string(names[2].CastToCharPtr()), "Sons 1");
  ASSERT_EQ(integers.Size(), 2);
  EXPECT_EQ(integers[1], 2);

  KyrOrxOutput out;
  Impl(group)->Dump(out);
  const std::string text = out.GetText();
  const std::string tag = std::to_string(group->GetPersistentTag());
  // rfind with position 0 can match only at the start of the text, so this checks the beginning of
  // the dump. The two checks after it accept their text anywhere.
  EXPECT_EQ(text.rfind(" KyrCellManifoldGroup#" + tag + ": Leaves={KyrCellManifoldOrx#", 0), 0u)
      << text;
  EXPECT_NE(text.find(", Sons={KyrCellManifoldGroupOrx#"), std::string::npos) << text;
  EXPECT_NE(text.find(", Layer KyrCellManifoldPatternLayer\n"), std::string::npos) << text;
}

TEST_F(KyrCellManifoldGroupTest, CellTable_TheCellsOfADimensionOfTheTree) {
  KyrCellManifoldGroup* group = Group({0, 1});
  // The caller owns the table returned, hence the unique_ptr. Dimension 2 asks for faces and
  // dimension 1, below, for edges.
  std::unique_ptr<KyrCellHashTable> faces(Impl(group)->CreateCellHashTableOfDimension(2));
  EXPECT_EQ(faces->Size(), 2);
  EXPECT_TRUE(faces->Locate(Face(0)));
  std::unique_ptr<KyrCellHashTable> edges(Impl(group)->CreateCellHashTableOfDimension(1));
  KyrListPtrKyrCell own;
  KyrOrxTopologyImpl::GetImplementVqCell(Face(0))->GetAllCells(own, 1);
  KyrListPtrKyrCell other;
  KyrOrxTopologyImpl::GetImplementVqCell(Face(1))->GetAllCells(other, 1);
  int shared = 0;
  // Counts the edges the two faces have in common instead of assuming how they lie. Two faces of a
  // box with four edges each give 4 + 4 - 1 = 7 edges if they are neighbours and 8 if they are
  // opposite.
  for (int i = 1; i <= own.Size(); ++i) shared += other.Locate(own[i]) ? 1 : 0;
  EXPECT_EQ(edges->Size(), own.Size() + other.Size() - shared) << "each bounding edge once";
}

TEST_F(KyrCellManifoldGroupTest, Carrying_NeedsACarrierAndALayer) {
  KyrCellManifoldGroup* group = Group({0});
  KyrListPtrKyrCellManifoldGroup result;
  try {
    Impl(group)->CreateImageGroups(nullptr, result);
    ADD_FAILURE() << "carried without carrier";
  } catch (KyrError& error) {
    EXPECT_EQ(error.GetMessageId(), "TopOpInAllTopo_ERR_7505");
    error.Flush();
  }
}

// The copies of a group follow its cell manifolds: onto itself when they stay, a new group of
// images with a clone of the attribute when they are copied.
TEST_F(KyrCellManifoldGroupTest, Clone_OntoItselfOrANewGroupOfImages) {
  KyrListPtrKyrCellManifold leaves = Cms({0, 1}), contexts = Cms({2});
  KyrListValShort types = Shorts({4, 5});
  KyrCellManifoldGroup* group =
      live_->CreateCellManifoldGroup(leaves, &types, contexts, nullptr, Extrusion());
  ASSERT_NE(group, nullptr);
  auto* feature = new TestFeature;
  group->SetManifoldAttribute(feature);
  feature->Release();
  KyrSoftwareConfiguration configuration;

  KyrCloneManager same(&factory_, 1, &configuration);
  // Every cell manifold is given as its own image, the context included. With nothing changed
  // underneath, the group must answer with itself rather than with a copy.
  for (KyrCellManifold* cm : cms_) same.Add(static_cast<KyrIOrxObject*>(cm), cm);
  EXPECT_EQ(Impl(group)->Clone(same), static_cast<KyrIOrxObject*>(group));

  // Set back here so that the count of 1 further down belongs to this copy alone.
  TestFeature::clones = 0;
  KyrGeoFactory target;
  KyrCloneManager manager(&target, 1, &configuration);
  manager.Add(static_cast<KyrIOrxObject*>(brep_.BodyItf()));
  // The body is copied first; the live body's copy then builds on the images the manager already
  // has.
  manager.Run();
  KyrLiveBodyImageMap map;
  KyrIOrxObject* image = live_->Clone(manager, &map);
  ASSERT_NE(image, nullptr);
  auto* live = dynamic_cast<KyrLiveBodyOrx*>(KyrLiveBody::GetLiveBody(dynamic_cast<KyrBody*>(image)));
  ASSERT_NE(live, nullptr);
  EXPECT_EQ(live->GetNbCellManifoldGroups(), 1);
  KyrListPtrKyrCellManifoldGroup groups;
  live->GetCellManifoldGroups(groups);
  ASSERT_EQ(groups.Size(), 1);
  KyrCellManifoldGroup* copy = groups[1];
  EXPECT_NE(copy, group);
  EXPECT_EQ(copy->GetImpl()->GetFactory(), &target);
  KyrListPtrKyrCellManifold copyLeaves;
  KyrListValShort copyTypes;
  copy->GetLeaves(copyLeaves, copyTypes);
  ASSERT_EQ(copyLeaves.Size(), 2);
  // The map leads from a source object to its copy. The check therefore shows that the first leaf
  // of the copy is the image of cell manifold 0, and so that the order of the leaves is kept.
  EXPECT_EQ(static_cast<KyrIOrxObject*>(copyLeaves[1]), map[static_cast<KyrIOrxObject*>(cms_[0])]);
  EXPECT_EQ(copyTypes, types);
  KyrListPtrKyrCellManifold copyContexts;
  copy->GetContexts(copyContexts);
  ASSERT_EQ(copyContexts.Size(), 1);
  EXPECT_EQ(static_cast<KyrIOrxObject*>(copyContexts[1]), map[static_cast<KyrIOrxObject*>(cms_[2])]);
  EXPECT_EQ(Impl(copy)->GetGroupLayer(), Extrusion());
  EXPECT_EQ(TestFeature::clones, 1);
  ASSERT_NE(copy->GetManifoldAttribute(), nullptr);
  EXPECT_NE(copy->GetManifoldAttribute(), feature);
  EXPECT_EQ(live->GetCellManifoldGroupFromCellManifold(copyLeaves[1], Extrusion()), copy)
      << "the copy's live body records it on the copied cells";
}

// A move replaces the content in place by its images; a moved copy is a new group of them.
TEST_F(KyrCellManifoldGroupTest, Move_ContentReplacedByItsImages) {
  KyrListPtrKyrCellManifold leaves = Cms({0, 1});
  KyrListValShort types = Shorts({1, 2});
  KyrCellManifoldGroup* group = live_->CreateCellManifoldGroup(leaves, types, Pattern());
  ASSERT_NE(group, nullptr);
  KyrSoftwareConfiguration configuration;
  // The transformation changes nothing; the images come only from the pairs added to the manager,
  // 0 to 4 and 1 to 5. A changed leaf list is thus due to the replacement and not to geometry.
  KyrMathTransformation identity;
  KyrTransfoManager manager(identity, &factory_, 10, &configuration);
  manager.Add(static_cast<KyrIOrxObject*>(cms_[0]), cms_[4]);
  manager.Add(static_cast<KyrIOrxObject*>(cms_[1]), cms_[5]);
  // The copy is made before the group itself is moved. After Move3D the group holds 4 and 5, for
  // which the manager was given no images.
  auto* moved = dynamic_cast<KyrCellManifoldGroup*>(Impl(group)->CloneAndMove3D(manager));
  ASSERT_NE(moved, nullptr);
  EXPECT_NE(moved, group);
  KyrListPtrKyrCellManifold got;
  KyrListValShort gotTypes;
  moved->GetLeaves(got, gotTypes);
  EXPECT_EQ(got, Cms({4, 5}));
  EXPECT_EQ(gotTypes, types);
  EXPECT_EQ(Impl(moved)->GetGroupLayer(), Pattern());
  Impl(group)->Move3D(manager);
  group->GetLeaves(got);
  EXPECT_EQ(got, Cms({4, 5}));
}

// A duplicate shares the objects that the groups' attributes link and the live body does not
// hold: here a cell manifold of another live body, handed to the clone manager as its own image
// before it runs, so that the copied attribute finds that very manifold.
TEST_F(KyrCellManifoldGroupTest, Duplicate_SharesWhatTheAttributesLink) {
  KyrGeoFactory otherFactory;
  KyrTestBrep otherBrep{otherFactory};
  KyrTestBrep::Solid other = otherBrep.MakeClosedCube();
  auto* otherLive =
      dynamic_cast<KyrLiveBodyOrx*>(KyrLiveBodyOrx::CreateLiveBody(otherBrep.BodyItf(), nullptr));
  KyrListPtrKyrCell cells;
  cells.Append(CellOf(other.faces[0]));
  // Belongs to another body and factory, so copying the fixture's live body does not reach it on
  // its own; only the attribute leads to it.
  KyrCellManifold* foreign = otherLive->CreateCellManifold(cells);
  ASSERT_NE(foreign, nullptr);
  KyrCellManifoldGroup* group = Group({0});
  auto* feature = new ImageRecordingFeature(foreign);
  group->SetManifoldAttribute(feature);
  feature->Release();
  KyrSoftwareConfiguration configuration;
  KyrGeoFactory target;
  KyrBody* copy = nullptr;
  EXPECT_EQ(live_->Duplicate(&target, &configuration, nullptr, copy, nullptr, false), 0);
  ASSERT_NE(copy, nullptr);
  auto* live = dynamic_cast<KyrLiveBodyOrx*>(KyrLiveBody::GetLiveBody(copy));
  ASSERT_NE(live, nullptr);
  EXPECT_EQ(live->GetNbCellManifoldGroups(), 1);
  // The six of the box. A seventh would mean that the linked cell manifold had been taken into the
  // copy.
  EXPECT_EQ(live->GetNbCellManifolds(), 6) << "the foreign cell manifold is not copied in";
  KyrListPtrKyrCellManifoldGroup groups;
  live->GetCellManifoldGroups(groups);
  ASSERT_EQ(groups.Size(), 1);
  // The cast succeeds only if the attribute was copied by the Clone of ImageRecordingFeature,
  // which is what fills image_.
  auto* copied = groups[1] ? dynamic_cast<ImageRecordingFeature*>(groups[1]->GetManifoldAttribute())
                           : nullptr;
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->image_, static_cast<KyrIOrxObject*>(foreign))
      << "the linked manifold was not handed to the manager as its own image";
}
}  // namespace
