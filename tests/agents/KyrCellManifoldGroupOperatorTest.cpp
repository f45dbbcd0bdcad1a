// The cell-manifold group operator on the live body of a box, groups edited in place: creations,
// additions and removals of elements, removals of groups with and without parents, the group
// journal of the run, the refusals of inconsistent requests, the added group, the dump, the
// creation function and the record's version check; then the run on a new output body made live
// from the input, and its removal after a failed run.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCellManifoldGroupExtTopOperator.h"
#include "KyrCellManifoldGroupOperator.h"
#include "KyrCellManifoldGroupOrx.h"
#include "KyrExtOrxReplay.h"
#include "KyrGeoFactory.h"
#include "KyrLiveBodyOrx.h"
#include "KyrOrxAttrId.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxReplayLoaders.h"
#include "KyrOrxStream.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestLiveCubeGroups.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "live/KyrCellManifold.h"
#include "live/KyrCellManifoldGroupLayer.h"
#include "live/KyrManifoldAttribute.h"
#include "live/KyrManifoldGroups.h"

namespace {
// A feature attribute of its own class.
class TestFeature : public KyrManifoldAttribute {
 public:
  TestFeature() : KyrManifoldAttribute("GroupOperatorTestFeature") {}
  static const KyrOrxAttrId& Id() {
    static KyrOrxAttrId* id = [] {
      auto* made = new KyrOrxAttrId;
      const KyrOrxAttributeDef* definition = nullptr;
      made->SecureInit("GroupOperatorTestFeature", "Orx_DRep", &KyrManifoldAttribute::GetRootId(),
                       1, nullptr, 0, definition);
      return made;
    }();
    return *id;
  }
  const KyrOrxAttrId& GetOrxAttrId() const override { return Id(); }
};

using kyr_test_groups::Extrusion;
using kyr_test_groups::Pattern;

struct Item {
  int type;
  std::vector<KyrIOrxObject*> firsts;
  std::vector<KyrIOrxObject*> lasts;
  bool operator==(const Item&) const = default;
};
void PrintTo(const Item& item, std::ostream* os) {
  *os << "type " << item.type << ", " << item.firsts.size() << " firsts, " << item.lasts.size()
      << " lasts";
}

class KyrCellManifoldGroupOperatorTest : public kyr_test_groups::LiveCubeGroups {
 protected:
  KyrCellManifoldGroupOperator* Make(KyrCellManifoldGroupLayer* layer = Extrusion()) {
    KyrCellManifoldGroupOperator* op =
        KyrCreateCellManifoldGroupOperator(&factory_, &data_, brep_.BodyItf(), layer);
    EXPECT_NE(op, nullptr);
    op->InputLiveBodyIsModifiable();
    return op;
  }
  KyrListPtrKyrCellManifoldGroup Groups(KyrCellManifoldGroupLayer* layer = Extrusion()) const {
    KyrListPtrKyrCellManifoldGroup groups;
    live_->GetCellManifoldGroups(layer, groups);
    return groups;
  }
  static std::vector<Item> ItemsOf(KyrCellManifoldGroupOperator* op) {
    KyrOrxJournalList journal;
    op->FillCellManifoldGroupJournal(&journal);
    journal.Tass();
    std::vector<Item> items;
    std::vector<KyrOrxJournalItem*> all;
    journal.CollectItems(all);
    for (KyrOrxJournalItem* item : all) {
      Item read{item->GetType(), {}, {}};
      for (int i = 1; i <= item->GetFirstObjs().Size(); ++i)
        read.firsts.push_back(item->GetFirstObjs()[i]);
      for (int i = 1; i <= item->GetLastObjs().Size(); ++i)
        read.lasts.push_back(item->GetLastObjs()[i]);
      items.push_back(read);
    }
    return items;
  }
  static std::vector<KyrCellManifold*> LeavesOf(KyrCellManifoldGroup* group) {
    KyrListPtrKyrCellManifold leaves;
    group->GetLeaves(leaves);
    return std::vector<KyrCellManifold*>(leaves.begin(), leaves.end());
  }
  std::vector<KyrCellManifold*> Vec(std::initializer_list<int> indices) const {
    std::vector<KyrCellManifold*> list;
    for (int i : indices) list.push_back(cms_[static_cast<size_t>(i)]);
    return list;
  }

  KyrTopData data_{configuration_};
};

// A cell manifold added to a group: the group is made again with its leaves and the new one,
// carries the old group's feature attribute, and the journal reports the old group modified
// into it; the old group leaves the live body and the run's result is the input body.
TEST_F(KyrCellManifoldGroupOperatorTest, AddElement_GroupMadeAgainWithItsAttribute_Modified) {
  KyrCellManifoldGroup* group = Group({0, 1});
  auto* feature = new TestFeature;
  group->SetManifoldAttribute(feature);
  feature->Release();
  KyrCellManifoldGroupOperator* op = Make();
  op->AddElementToGroup(group, cms_[2]);
  ASSERT_EQ(op->Run(), 0);
  EXPECT_EQ(op->GetResult(), brep_.BodyItf());
  KyrListPtrKyrCellManifoldGroup groups = Groups();
  ASSERT_EQ(groups.Size(), 1);
  KyrCellManifoldGroup* made = groups[1];
  EXPECT_NE(made, group);
  EXPECT_EQ(LeavesOf(made), Vec({0, 1, 2}));
  EXPECT_EQ(made->GetManifoldAttribute(), feature);
  EXPECT_EQ(ItemsOf(op), (std::vector<Item>{{23, {group}, {made}}}));
  EXPECT_EQ(op->GetAddedGroup(), made);
  op->Release();
}

// The element edits of one group, as a table: what remains of the group and what the journal
// says. Taking out the last cell manifold removes the group without re-creating it and without
// a deletion report; a removal and an addition on the same group make one new group.
TEST_F(KyrCellManifoldGroupOperatorTest, ElementEdits_RemainingLeavesAndJournal) {
  struct Row {
    const char* name;
    std::vector<int> take;
    std::vector<int> add;
    std::vector<int> remaining;  // empty: no group left
  };
  const std::vector<Row> rows = {
      {"take one of two", {1}, {}, {0}},
      {"take the last one", {0, 1}, {}, {}},
      {"take one, add one", {0}, {3}, {1, 3}},
      {"add one already there", {}, {1}, {0, 1}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrListPtrKyrCellManifoldGroup before = Groups();
    for (int i = 1; i <= before.Size(); ++i) live_->Remove(before[i]);
    KyrCellManifoldGroup* group = Group({0, 1});
    KyrCellManifoldGroupOperator* op = Make();
    for (int i : row.take) op->RemoveElementFromGroup(group, cms_[static_cast<size_t>(i)]);
    for (int i : row.add) op->AddElementToGroup(group, cms_[static_cast<size_t>(i)]);
    ASSERT_EQ(op->Run(), 0);
    KyrListPtrKyrCellManifoldGroup groups = Groups();
    if (row.remaining.empty()) {
      EXPECT_EQ(groups.Size(), 0);
      EXPECT_TRUE(ItemsOf(op).empty()) << "a replaced group is not reported deleted";
    } else {
      ASSERT_EQ(groups.Size(), 1);
      std::vector<KyrCellManifold*> expected;
      for (int i : row.remaining) expected.push_back(cms_[static_cast<size_t>(i)]);
      EXPECT_EQ(LeavesOf(groups[1]), expected);
      EXPECT_EQ(ItemsOf(op), (std::vector<Item>{{23, {group}, {groups[1]}}}));
    }
    op->Release();
  }
}

// A removed group is reported deleted; its parent (recursion off) is made again without it and
// reported modified into the new parent.
TEST_F(KyrCellManifoldGroupOperatorTest, RemoveGroup_DeletedAndParentMadeAgainWithoutIt) {
  KyrCellManifoldGroup* first = Group({0}, Pattern());
  KyrCellManifoldGroup* second = Group({1}, Pattern());
  KyrListPtrKyrCellManifoldGroup sons;
  sons.Append(first);
  sons.Append(second);
  KyrListPtrKyrCellManifold none;
  KyrCellManifoldGroup* parent = live_->CreateCellManifoldGroup(none, sons, Pattern());
  ASSERT_NE(parent, nullptr);
  KyrCellManifoldGroupOperator* op = Make(Pattern());
  op->RemoveGroup(first);
  ASSERT_EQ(op->Run(), 0);
  KyrListPtrKyrCellManifoldGroup groups = Groups(Pattern());
  ASSERT_EQ(groups.Size(), 2);
  EXPECT_EQ(groups.Locate(first), 0);
  EXPECT_EQ(groups.Locate(parent), 0);
  KyrCellManifoldGroup* newParent = groups[1] == second ? groups[2] : groups[1];
  KyrListPtrKyrCellManifoldGroup newSons;
  newParent->GetSons(newSons);
  ASSERT_EQ(newSons.Size(), 1);
  EXPECT_EQ(newSons[1], second);
  EXPECT_EQ(ItemsOf(op), (std::vector<Item>{{26, {first}, {}}, {23, {parent}, {newParent}}}));
  op->Release();
}

// A group named twice in a removal list is removed, and reported deleted, once.
TEST_F(KyrCellManifoldGroupOperatorTest, RemoveGroup_NamedTwiceRemovedOnce) {
  KyrCellManifoldGroup* group = Group({0}, Pattern());
  KyrCellManifoldGroup* other = Group({1}, Pattern());
  KyrCellManifoldGroupOperator* op = Make(Pattern());
  KyrListPtrKyrCellManifoldGroup twice;
  twice.Append(group);
  twice.Append(group);
  op->RemoveGroup(twice);
  ASSERT_EQ(op->Run(), 0);
  KyrListPtrKyrCellManifoldGroup groups = Groups(Pattern());
  ASSERT_EQ(groups.Size(), 1);
  EXPECT_EQ(groups[1], other);
  EXPECT_EQ(ItemsOf(op), (std::vector<Item>{{26, {group}, {}}}));
  op->Release();
}

// Removing a group with all its children removes the whole tree, each group reported deleted.
TEST_F(KyrCellManifoldGroupOperatorTest, RemoveGroupWithAllChildren_TheWholeTreeGoes) {
  KyrCellManifoldGroup* leaf = Group({0}, Pattern());
  KyrListPtrKyrCellManifoldGroup sons;
  sons.Append(leaf);
  KyrListPtrKyrCellManifold none;
  KyrCellManifoldGroup* middle = live_->CreateCellManifoldGroup(none, sons, Pattern());
  KyrListPtrKyrCellManifoldGroup middles;
  middles.Append(middle);
  KyrCellManifoldGroup* top = live_->CreateCellManifoldGroup(none, middles, Pattern());
  ASSERT_NE(top, nullptr);
  KyrCellManifoldGroupOperator* op = Make(Pattern());
  op->RemoveGroupWithAllChildren(top);
  ASSERT_EQ(op->Run(), 0);
  EXPECT_EQ(Groups(Pattern()).Size(), 0);
  EXPECT_EQ(ItemsOf(op),
            (std::vector<Item>{{26, {top}, {}}, {26, {middle}, {}}, {26, {leaf}, {}}}));
  op->Release();
}

// New groups: from leaves with an attribute, from leaves with types and contexts, and from sons;
// the journal reports each created from its leaves and sons; a run that made two groups has no
// single added group.
TEST_F(KyrCellManifoldGroupOperatorTest, AddGroup_CreatedFromLeavesAndSons_AddedGroupOnlyWhenOne) {
  KyrCellManifoldGroupOperator* op = Make();
  auto* feature = new TestFeature;
  op->AddGroup(Cms({0}), feature);
  ASSERT_EQ(op->Run(), 0);
  KyrCellManifoldGroup* made = op->GetAddedGroup();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetManifoldAttribute(), feature);
  EXPECT_EQ(ItemsOf(op), (std::vector<Item>{{21, {cms_[0]}, {made}}}));
  feature->Release();
  op->Release();

  op = Make();
  KyrListValShort types;
  types.Append(3);
  KyrListPtrKyrCellManifold contexts = Cms({4});
  KyrListValShort contextTypes;
  contextTypes.Append(-1);
  op->AddGroup(Cms({1}), &types, &contexts, &contextTypes, nullptr);
  op->AddGroup(Cms({2}), nullptr);
  ASSERT_EQ(op->Run(), 0);
  EXPECT_EQ(op->GetAddedGroup(), nullptr) << "two groups made";
  const std::vector<Item> items = ItemsOf(op);
  ASSERT_EQ(items.size(), 2u);
  auto* withContexts = dynamic_cast<KyrCellManifoldGroup*>(items[0].lasts[0]);
  ASSERT_NE(withContexts, nullptr);
  KyrListPtrKyrCellManifold leaves, readContexts;
  KyrListValShort readTypes, readContextTypes;
  withContexts->GetLeaves(leaves, readTypes);
  withContexts->GetContexts(readContexts, readContextTypes);
  ASSERT_EQ(readTypes.Size(), 1);
  EXPECT_EQ(readTypes[1], 3);
  ASSERT_EQ(readContexts.Size(), 1);
  EXPECT_EQ(readContexts[1], cms_[4]);
  EXPECT_EQ(readContextTypes[1], -1);
  op->Release();

  KyrListPtrKyrCellManifoldGroup sons;
  sons.Append(Group({3}, Pattern()));
  op = Make(Pattern());
  op->AddGroup(sons);
  ASSERT_EQ(op->Run(), 0);
  made = op->GetAddedGroup();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(ItemsOf(op), (std::vector<Item>{{21, {sons[1]}, {made}}}));
  op->Release();
}

// Inconsistent requests fail the run (status 1) without result, as a table.
TEST_F(KyrCellManifoldGroupOperatorTest, InconsistentRequests_RunFails) {
  struct Row {
    const char* name;
    std::function<void(KyrCellManifoldGroupOperator*)> request;
  };
  KyrCellManifoldGroup* grouped = Group({0});
  KyrCellManifoldGroup* logo =
      Group({5}, KyrCellManifoldGroupLayerCatalog::GetCellManifoldLogoLayer());
  const std::vector<Row> rows = {
      {"a leaf already in a group of the layer",
       [&](KyrCellManifoldGroupOperator* op) {
         op->AddGroup(Cms({0, 1}), nullptr);
       }},
      {"a null leaf",
       [&](KyrCellManifoldGroupOperator* op) {
         KyrListPtrKyrCellManifold leaves;
         leaves.Append(nullptr);
         op->AddGroup(leaves, nullptr);
       }},
      {"nothing to group but contexts",
       [&](KyrCellManifoldGroupOperator* op) {
         KyrListPtrKyrCellManifold contexts = Cms({2});
         op->AddGroup(KyrListPtrKyrCellManifold(), nullptr, &contexts, nullptr, nullptr);
       }},
      {"a group outside the layer removed",
       [&](KyrCellManifoldGroupOperator* op) { op->RemoveGroup(logo); }},
      {"a group outside the layer edited",
       [&](KyrCellManifoldGroupOperator* op) { op->AddElementToGroup(logo, cms_[3]); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrCellManifoldGroupOperator* op = Make();
    row.request(op);
    EXPECT_EQ(op->Run(), 1);
    EXPECT_EQ(op->GetGroupExtension()->GetResult(), nullptr);
    op->Release();
  }
  EXPECT_EQ(Groups().Locate(grouped), 1) << "the failed runs left the existing group";
}

// Without requests the dump is the base's dump followed by the three banner lines and an empty
// line; requests add one line each.
TEST_F(KyrCellManifoldGroupOperatorTest, Dump_BannerThenOneLinePerRequest) {
  KyrCellManifoldGroupOperator* op = Make();
  KyrOrxOutput base;
  op->GetGroupExtension()->KyrExtTopOperator::Dump(base);
  KyrOrxOutput out;
  op->Dump(out);
  const std::string banner =
      "# -----------------------------\n# KyrCellManifoldGroupOperator \n"
      "# -----------------------------\n\n";
  EXPECT_EQ(out.GetText(), base.GetText() + banner);

  KyrCellManifoldGroup* group = Group({0});
  op->RemoveGroup(group);
  op->AddGroup(Cms({1}), nullptr);
  KyrOrxOutput more;
  op->Dump(more);
  const std::string text = more.GetText();
  EXPECT_NE(text.find("  * Create Group from CellManifold : {CM#"), std::string::npos) << text;
  EXPECT_NE(text.find("  * Remove CMGroup#"), std::string::npos) << text;
  op->Release();
}

// The creation function refuses any null argument with a null report.
TEST_F(KyrCellManifoldGroupOperatorTest, Create_NullArgument_NullReportAndNoOperator) {
  const long before = KyrOrxnullHooks::Count();
  EXPECT_EQ(KyrCreateCellManifoldGroupOperator(nullptr, &data_, brep_.BodyItf(), Extrusion()),
            nullptr);
  EXPECT_EQ(KyrCreateCellManifoldGroupOperator(&factory_, nullptr, brep_.BodyItf(), Extrusion()),
            nullptr);
  EXPECT_EQ(KyrCreateCellManifoldGroupOperator(&factory_, &data_, nullptr, Extrusion()), nullptr);
  EXPECT_EQ(KyrCreateCellManifoldGroupOperator(&factory_, &data_, brep_.BodyItf(), nullptr),
            nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), before + 4);
  KyrCellManifoldGroupOperator* op = Make();
  EXPECT_STREQ(op->GetOperatorId(), "CellManifoldGroupOperator");
  short first = 0, second = 0;
  KyrExtOrxReplay* replay = op->IsRecordable(first, second);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 2);
  EXPECT_NE(replay, nullptr);
  delete replay;
  op->Release();
}
}  // namespace

namespace {
// The loader reads the record's version, layer code and modifiable flag: versions outside 1 to 5
// load as null with a null report; the layer code 2 selects the contextual-group layer, any other
// code (and every version before 4) the rigid-block layer. (Records with requests name cell
// manifolds, which are written with the live body's persistence.) The record's common section
// carries a journal: the operator loaded hands it to the replay, a refused record deletes it.
TEST_F(KyrCellManifoldGroupOperatorTest, Loader_VersionLayerCodeAndModifiableFlag) {
  KyrGeoFactory factory;
  KyrTestBrep plain(factory);
  plain.MakeClosedCube();
  KyrOrxJournalList journal(configuration_);
  const KyrTopData recorded(configuration_, &journal);
  struct Row {
    short version;
    short layerCode;
    bool loads;
    bool contextual;
  };
  for (const Row& row : {Row{0, 0, false, false}, Row{6, 0, false, false}, Row{1, 2, true, false},
                         Row{3, 2, true, false}, Row{4, 2, true, true}, Row{5, 1, true, false},
                         Row{5, 7, true, false}}) {
    SCOPED_TRACE(row.version);
    KyrCellManifoldGroupOperator* op =
        KyrCreateCellManifoldGroupOperator(&factory, &recorded, plain.BodyItf(), Extrusion());
    ASSERT_NE(op, nullptr);
    KyrOrxStream out;
    out.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0);
    op->GetGroupExtension()->KyrExtTopOperator::WriteInput(out);
    out.OpenWriteStreamHeader(1);
    out.WriteShort(row.version, "iVersion");
    if (row.version >= 4) out.WriteShort(row.layerCode, "");
    if (row.version >= 2) out.WriteBoolean(true, "");
    out.WriteLong(0, "Index");
    out.CloseWriteStreamHeader();
    op->Release();
    KyrExtOrxReplay replay;
    KyrOrxStream in;
    in.BeginRead(out.EndWrite());
    KyrExtOrxReplay::SetStreamReplay(in, &replay);
    const long nulls = KyrOrxnullHooks::Count();
    KyrOrxReplayLoader loader =
        KyrOrxReplayLoaders::Find("KyrTopologicalObjects", "CellManifoldGroupOperator");
    ASSERT_NE(loader, nullptr) << "registered with the replay";
    auto* back = dynamic_cast<KyrCellManifoldGroupOperator*>(loader(in));
    KyrExtOrxReplay::SetStreamReplay(in, nullptr);
    if (!row.loads) {
      EXPECT_EQ(back, nullptr);
      EXPECT_EQ(KyrOrxnullHooks::Count(), nulls + 1);
      replay.Close();
      continue;
    }
    ASSERT_NE(back, nullptr) << KyrOrxOutput::GetErr().GetText();
    KyrCellManifoldGroupExtTopOperator* ext = back->GetGroupExtension();
    EXPECT_EQ(ext->GetLayer(),
              row.contextual
                  ? KyrCellManifoldGroupLayerCatalog::GetCellManifoldContextualGroupLayer()
                  : KyrCellManifoldGroupLayerCatalog::GetCellManifoldRigidBlockLayer());
    EXPECT_EQ(ext->IsInputLiveBodyModifiable(), row.version >= 2);
    EXPECT_EQ(ext->GetNumberOfCreationRequests(), 0);
    back->Release();
    replay.Close();
  }
}
}  // namespace

namespace {
// Below the level of the new run, a group made without existing group does not receive the
// request's feature attribute; the new run gives it.
TEST_F(KyrCellManifoldGroupOperatorTest, OldRun_NewGroupWithoutTheRequestAttribute) {
  for (bool old : {false, true}) {
    SCOPED_TRACE(old);
    if (old)
      configuration_->SetOrxLevel("KyrCellManifoldGroupExtTopOperator_RunOperator",
                                  KyrOrxVersionLevel_GMTessform_Birch_08 - 1);
    auto* feature = new TestFeature;
    KyrCellManifoldGroupOperator* op = Make();
    op->AddGroup(Cms({old ? 1 : 0}), feature);
    ASSERT_EQ(op->Run(), 0);
    KyrCellManifoldGroup* made = op->GetAddedGroup();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetManifoldAttribute(), old ? nullptr : feature);
    op->Release();
    feature->Release();
  }
}
}  // namespace

namespace {
// The bodies the factory holds.
std::vector<KyrVqBody*> BodiesOf(KyrGeoFactory& factory) {
  std::vector<KyrVqBody*> bodies;
  for (KyrOrxObject* object = factory.First(); object; object = factory.Next(object))
    if (auto* body = dynamic_cast<KyrVqBody*>(object)) bodies.push_back(body);
  return bodies;
}

// Without in-place editing the run works on a new body of the factory: it holds the input
// body's domains, is live from the input's live body and receives the new group, while the
// input's live body is left as it was.
TEST_F(KyrCellManifoldGroupOperatorTest, NewOutputBody_LiveCopyOfTheInputReceivesTheGroups) {
  KyrBody* input = brep_.BodyItf();
  const size_t bodies = BodiesOf(factory_).size();
  KyrCellManifoldGroupOperator* op =
      KyrCreateCellManifoldGroupOperator(&factory_, &data_, input, Extrusion());
  ASSERT_NE(op, nullptr);
  op->AddGroup(Cms({0, 1}), nullptr);
  ASSERT_EQ(op->Run(), 0);
  KyrBody* result = op->GetGroupExtension()->GetResult();
  ASSERT_NE(result, nullptr);
  EXPECT_NE(result, input);
  EXPECT_EQ(BodiesOf(factory_).size(), bodies + 1);
  ASSERT_EQ(result->GetNbDomains(), input->GetNbDomains());
  for (int i = 1; i <= input->GetNbDomains(); ++i) {
    short inputLocation = 0, resultLocation = 0;
    EXPECT_EQ(result->GetDomain(i, &resultLocation), input->GetDomain(i, &inputLocation));
    EXPECT_EQ(resultLocation, inputLocation);
  }
  KyrLiveBody* live = KyrLiveBody::GetLiveBody(result);
  ASSERT_NE(live, nullptr);
  EXPECT_NE(live, static_cast<KyrLiveBody*>(live_));
  KyrListPtrKyrCellManifold manifolds;
  live->GetCellManifolds(manifolds, 2);
  EXPECT_EQ(manifolds.Size(), 6) << "each face's cell manifold has its image";
  KyrListPtrKyrCellManifoldGroup groups;
  live->GetCellManifoldGroups(Extrusion(), groups);
  ASSERT_EQ(groups.Size(), 1);
  EXPECT_EQ(op->GetAddedGroup(), groups[1]);
  EXPECT_EQ(LeavesOf(groups[1]).size(), 2u);
  EXPECT_EQ(Groups().Size(), 0) << "the input's live body is not edited";
  op->Release();
}

// A run that fails on a new output body leaves no body behind in the factory and no result;
// in place, the input body stays.
TEST_F(KyrCellManifoldGroupOperatorTest, NewOutputBody_FailedRunTakesTheNewBodyAway) {
  for (bool inPlace : {false, true}) {
    SCOPED_TRACE(inPlace);
    const std::vector<KyrVqBody*> bodies = BodiesOf(factory_);
    KyrCellManifoldGroupOperator* op =
        KyrCreateCellManifoldGroupOperator(&factory_, &data_, brep_.BodyItf(), Extrusion());
    ASSERT_NE(op, nullptr);
    if (inPlace) op->InputLiveBodyIsModifiable();
    KyrListPtrKyrCellManifold leaves;
    leaves.Append(nullptr);
    op->AddGroup(leaves, nullptr);
    EXPECT_EQ(op->Run(), 1);
    EXPECT_EQ(op->GetGroupExtension()->GetResult(), nullptr);
    EXPECT_EQ(BodiesOf(factory_), bodies);
    op->Release();
  }
}

// The groups of the input are not carried into the live body of a new output body: removing
// one fails there (with or without recursion), and the failed run takes the new body away and
// leaves the input's live body as it was.
TEST_F(KyrCellManifoldGroupOperatorTest, NewOutputBody_RemovingAnInputGroupFails_NoBodyLeft) {
  KyrCellManifoldGroup* son = Group({0}, Pattern());
  KyrListPtrKyrCellManifoldGroup sons;
  sons.Append(son);
  KyrListPtrKyrCellManifold none;
  ASSERT_NE(live_->CreateCellManifoldGroup(none, sons, Pattern()), nullptr);
  for (bool recursion : {false, true}) {
    SCOPED_TRACE(recursion);
    const std::vector<KyrVqBody*> bodies = BodiesOf(factory_);
    KyrCellManifoldGroupOperator* op =
        KyrCreateCellManifoldGroupOperator(&factory_, &data_, brep_.BodyItf(), Pattern());
    ASSERT_NE(op, nullptr);
    op->SetAllowRecursivity(recursion);
    op->RemoveGroup(son);
    EXPECT_EQ(op->Run(), 1);
    EXPECT_EQ(op->GetGroupExtension()->GetResult(), nullptr);
    EXPECT_EQ(BodiesOf(factory_), bodies);
    EXPECT_EQ(Groups(Pattern()).Size(), 2) << "the input's live body keeps its groups";
    op->Release();
  }
}
}  // namespace

namespace {
// Replays of records that name cell manifolds, read through the dump of the operator loaded (the
// replayed body is not live, so the operator is not run). A version-3 record (written here
// after the common section of an operator whose request declares the leaves 0 and 1 and the
// context 4) rebuilds its creation with types and contexts when the counts of its type, context
// and context-type lists equal the number of creations, and as a leaves-and-sons request without
// them when the type lists are fewer. A request to take a son out of a group is not recorded: the
// operator loaded has the group without the son to take out.
class KyrCellManifoldGroupOperatorReplayTest : public KyrCellManifoldGroupOperatorTest {
 protected:
  // The dump of the operator that the replay loader reads from `out`; "null" when none.
  static std::string LoadedDump(KyrOrxStream& out, int* creations = nullptr) {
    KyrExtOrxReplay replay;
    KyrOrxStream in;
    in.BeginRead(out.EndWrite());
    KyrExtOrxReplay::SetStreamReplay(in, &replay);
    KyrOrxReplayLoader loader =
        KyrOrxReplayLoaders::Find("KyrTopologicalObjects", "CellManifoldGroupOperator");
    EXPECT_NE(loader, nullptr);
    auto* back = loader ? dynamic_cast<KyrCellManifoldGroupOperator*>(loader(in)) : nullptr;
    KyrExtOrxReplay::SetStreamReplay(in, nullptr);
    std::string text = "null";
    if (back) {
      KyrOrxOutput dump;
      back->Dump(dump);
      text = dump.GetText();
      if (creations) *creations = back->GetGroupExtension()->GetNumberOfCreationRequests();
      back->Release();
    }
    replay.Close();
    return text;
  }
};

TEST_F(KyrCellManifoldGroupOperatorReplayTest, Version3_TypeCountMismatchReplaysWithoutTypes) {
  for (bool typesCounted : {true, false}) {
    SCOPED_TRACE(typesCounted ? "one type list" : "no type list");
    KyrCellManifoldGroupOperator* op = Make();
    KyrListValShort types;
    types.Append(3);
    types.Append(4);
    KyrListPtrKyrCellManifold contexts = Cms({4});
    KyrListValShort contextTypes;
    contextTypes.Append(-1);
    op->AddGroup(Cms({0, 1}), &types, &contexts, &contextTypes, nullptr);
    KyrOrxStream out;
    out.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0);
    op->GetGroupExtension()->KyrExtTopOperator::WriteInput(out);
    op->Release();
    std::vector<int> index = {1, 2};             // one creation of two leaves
    if (typesCounted) {
      index.insert(index.end(), {1, 2, 3, 4});   // one type list: 3, 4
    } else {
      index.push_back(0);                        // no type list
    }
    index.insert(index.end(), {1, 1});           // one context list of one context
    index.insert(index.end(), {1, 1, -1});       // one context type list: -1
    index.insert(index.end(), {1, 0});           // one son list, empty
    index.insert(index.end(), {0, 0, 0, 0, 0});  // no removal, no addition, no taking out
    out.OpenWriteStreamHeader(1);
    out.WriteShort(3, "iVersion");
    out.WriteBoolean(true, "");
    out.WriteLong(static_cast<int>(index.size()), "Index");
    for (int value : index) out.WriteLong(value, "Index");
    out.CloseWriteStreamHeader();
    int creations = 0;
    const std::string text = LoadedDump(out, &creations);
    ASSERT_NE(text, "null");
    EXPECT_EQ(creations, 1);
    const size_t line = text.find("  * Create Group from CellManifold : {CM#");
    ASSERT_NE(line, std::string::npos) << text;
    const std::string request = text.substr(line, text.find('\n', line) - line);
    if (typesCounted) {
      EXPECT_NE(request.find("(3), CM#"), std::string::npos) << request;
      EXPECT_NE(request.find("(4)"), std::string::npos) << request;
      EXPECT_NE(request.find(" with context : {CM#"), std::string::npos) << request;
    } else {
      EXPECT_EQ(request.find('('), std::string::npos) << "no types: " << request;
      EXPECT_EQ(request.find("with context"), std::string::npos) << request;
    }
  }
}

TEST_F(KyrCellManifoldGroupOperatorReplayTest, TakingASonOut_NotReplayed) {
  KyrCellManifoldGroup* first = Group({2}, Pattern());
  KyrCellManifoldGroup* second = Group({3}, Pattern());
  KyrCellManifoldGroup* parent = Parent({first, second}, new TestFeature);
  ASSERT_NE(parent, nullptr);
  KyrCellManifoldGroupOperator* op = Make(Pattern());
  op->RemoveElementFromGroup(parent, first);
  KyrOrxOutput own;
  op->Dump(own);
  EXPECT_NE(own.GetText().find("  * Remove Son : {Group#"), std::string::npos) << own.GetText();
  KyrOrxStream out;
  out.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0);
  op->GetGroupExtension()->WriteInput(out);
  op->Release();
  const std::string text = LoadedDump(out);
  ASSERT_NE(text, "null");
  EXPECT_EQ(text.find("Remove Son : {Group#"), std::string::npos) << text;
}
}  // namespace
