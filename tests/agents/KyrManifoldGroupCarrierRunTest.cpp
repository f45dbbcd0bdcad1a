// The manifold group carrier bringing contextual manifold groups of a live input box to a live
// output box, one declarative manifold per face: groups sharing an image give one output group,
// a group without images or that lost a parent type gives none, clashing types give a group
// without types, and an input body without live body is passed over.

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "KyrCellManifoldsManagerFixture.h"
#include "KyrManifoldGroupCarrier.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrManifoldGroups.h"

namespace {

// A group of input faces, each with its type.
using GroupSpec = std::vector<std::pair<int, short>>;
// Input faces that became output faces (none: deleted).
using Item = std::pair<std::vector<int>, std::vector<int>>;

struct Row {
  const char* name;
  std::vector<GroupSpec> groups;
  std::vector<Item> journal;
  bool bareFirstInput;  // an input body without live body comes first
  // The output groups: the output faces of their members, and their member types.
  std::vector<std::vector<int>> members;
  std::vector<std::vector<int>> types;
};
void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }

class KyrManifoldGroupCarrierRunTest : public KyrCellManifoldsManagerTest,
                                       public ::testing::WithParamInterface<Row> {
 protected:
  void SetUp() override {
    KyrCellManifoldsManagerTest::SetUp();
    bare_.MakeClosedCube();
    ASSERT_NO_FATAL_FAILURE(MakeBothBoxesLive());
    in_ = KyrLiveBody::GetLiveBody(input_.BodyItf());
    out_ = OutputLive();
    ASSERT_TRUE(in_ && out_);
    for (int i = 0; i < 6; ++i)
      for (KyrCellManifold* cm : {InputCM(i), OutputCM(i)}) {
        ASSERT_NE(cm, nullptr);
        if (cm->GetDeclarativeManifold()) continue;
        KyrListPtrKyrCellManifold representation;
        representation.Append(cm);
        KyrLiveBody* live = cm == InputCM(i) ? in_ : out_;
        live->CreateDatumManifold()->Init(representation);
        ASSERT_NE(cm->GetDeclarativeManifold(), nullptr);
      }
    ForgetOwedMembersMet();
  }
  void TearDown() override {
    manager_.reset();
    for (KyrLiveBody* live : {in_, out_})
      if (auto* impl = dynamic_cast<KyrLiveBodyOrx*>(live)) impl->RemoveLiveBody();
    KyrCellManifoldsManagerTest::TearDown();
  }
  KyrCellManifold* InputCM(int i) { return CellManifoldOfFace(in_, inputSolid_, i); }
  KyrCellManifold* OutputCM(int i) { return CellManifoldOfFace(out_, outputSolid_, i); }

  KyrTestBrep bare_{factory_};
  KyrLiveBody* in_ = nullptr;
  KyrLiveBody* out_ = nullptr;
};

TEST_P(KyrManifoldGroupCarrierRunTest, OutputGroups) {
  const Row& row = GetParam();
  for (const GroupSpec& spec : row.groups) {
    KyrListPtrKyrDeclarativeManifold members, contexts;
    KyrListValShort types;
    for (const auto& [face, type] : spec) {
      members.Append(InputCM(face)->GetDeclarativeManifold());
      types.Append(type);
    }
    ASSERT_NE(in_->CreateContextualManifoldGroup(members, &types, contexts, nullptr), nullptr);
  }
  KyrOrxJournalList journal;
  for (const Item& item : row.journal) {
    KyrListPtrKyrIOrxObject firsts, lasts;
    for (int i : item.first) firsts.Append(InputCM(i));
    for (int i : item.second) lasts.Append(OutputCM(i));
    if (lasts.Size() == 0) {
      journal.ReportDeletion(firsts);
    } else {
      journal.Report(23, firsts, lasts);
    }
  }
  KyrListPtrKyrBody inputs;
  if (row.bareFirstInput) inputs.Append(bare_.BodyItf());
  inputs.Append(input_.BodyItf());
  MakeManager(inputs);
  KyrManifoldGroupCarrier carrier;
  carrier.SetCellManifoldsManager(manager_.get());
  carrier.SetCellManifoldJournal(&journal);
  EXPECT_EQ(carrier.CreateImageManifolds(), 0);
  carrier.SetCellManifoldsManager(nullptr);
  carrier.SetCellManifoldJournal(nullptr);

  KyrListPtrKyrManifoldGroup made;
  out_->GetManifoldGroups(made);
  std::vector<std::vector<int>> members, types;
  for (int g = 1; g <= made.Size(); ++g) {
    KyrListPtrKyrDeclarativeManifold own;
    KyrListValShort ownTypes;
    made[g]->GetMembers(own, ownTypes);
    std::vector<int> faces, read;
    for (int m = 1; m <= own.Size(); ++m)
      for (int i = 0; i < 6; ++i)
        if (OutputCM(i)->GetDeclarativeManifold() == own[m]) faces.push_back(i);
    for (int t = 1; t <= ownTypes.Size(); ++t) read.push_back(ownTypes[t]);
    members.push_back(faces);
    types.push_back(read);
  }
  EXPECT_EQ(members, row.members);
  EXPECT_EQ(types, row.types);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrManifoldGroupCarrierRunTest,
    ::testing::Values(Row{"each face kept",
                          {{{0, 1}, {2, 2}}},
                          {{{0}, {0}}, {{2}, {2}}},
                          false,
                          {{0, 2}},
                          {{1, 2}}},
                      Row{"two groups with a common image: one output group",
                          {{{0, 1}}, {{1, 1}}},
                          {{{0, 1}, {0}}},
                          false,
                          {{0}},
                          {{1}}},
                      Row{"no image: no group", {{{0, 1}}}, {{{0}, {}}}, false, {}, {}},
                      Row{"a parent type lost: no group",
                          {{{0, 1}, {2, 2}}},
                          {{{0}, {0}}, {{2}, {}}},
                          false,
                          {},
                          {}},
                      Row{"one image of two types: no types",
                          {{{0, 1}, {1, 2}}},
                          {{{0, 1}, {0}}},
                          false,
                          {{0}},
                          {{}}},
                      Row{"an input body without live body first",
                          {{{0, 1}, {2, 2}}},
                          {{{0}, {0}}, {{2}, {2}}},
                          true,
                          {{0, 2}},
                          {{1, 2}}}),
    [](const ::testing::TestParamInfo<Row>& info) {
      std::string name;
      for (const char* c = info.param.name; *c; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
      return name;
    });
}  // namespace
