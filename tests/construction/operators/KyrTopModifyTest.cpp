// The in-place modification: the refusals of its creation and add operations, the result and
// its ownership when nothing needs mapping, and the mapping records made from groups.

#include <gtest/gtest.h>

#include <functional>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrGeoFactory.h"
#include "KyrOrxArrayOfOrientedObjects.h"
#include "KyrOrxContainer.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopo.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrTopModify.h"
#include "KyrTopology.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqTopModify.h"
#include "KyrVqVertex.h"

namespace {

class KyrTopModifyFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    KyrOrxnullHooks::Reset();
    configuration_ = new KyrSoftwareConfiguration();
    inside_.MakeWire();
    other_.MakeWire();
  }
  void TearDown() override {
    delete op_;
    configuration_->Release();
    ::SetFactory(nullptr);
  }
  KyrVqTopModify* Make(KyrBody* inside, unsigned int vertexMapType = 1) {
    delete op_;
    op_ = dynamic_cast<KyrVqTopModify*>(
        KyrCreateModify(inside, KyrTopData(configuration_, nullptr), vertexMapType));
    return op_;
  }
  static KyrTopology* Itf(KyrVqTopology* topology) {
    return dynamic_cast<KyrTopology*>(topology->GetInterface());
  }

  KyrGeoFactory factory_;
  KyrTestBrep inside_{factory_};
  KyrTestBrep other_{factory_};
  KyrSoftwareConfiguration* configuration_ = nullptr;
  KyrVqTopModify* op_ = nullptr;
};

// Creation: a null body gives null with a null report; a vertex mapping type other than 1 or 2
// is reported but the operator is still made, with its identifier and no result yet.
TEST_F(KyrTopModifyFixture, CreationRefusesANullBodyAndReportsABadVertexMapType) {
  EXPECT_EQ(KyrCreateModify(nullptr, KyrTopData(configuration_, nullptr), 1), nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);

  struct Case {
    unsigned int type;
    long reports;
  };
  for (const Case& c : {Case{1, 0}, Case{2, 0}, Case{0, 1}, Case{3, 1}}) {
    SCOPED_TRACE(c.type);
    KyrOrxnullHooks::Reset();
    KyrVqTopModify* op = Make(inside_.BodyItf(), c.type);
    ASSERT_NE(op, nullptr);
    EXPECT_EQ(KyrOrxnullHooks::Count(), c.reports);
    EXPECT_EQ(op->GetVertexMapType(), c.type);
    EXPECT_EQ(op->GetInsideBody(), inside_.BodyItf());
    EXPECT_STREQ(op->GetOperatorId(), "TopModify");
    EXPECT_EQ(KyrTopModify::_OperatorId, KyrString("TopModify"));
    EXPECT_EQ(op->GetMetaClass(), KyrTopModify::StaticMetaClass());
  }
  // No result before the run: a null report and null.
  KyrOrxnullHooks::Reset();
  EXPECT_EQ(op_->GetResult(), nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  EXPECT_FALSE(op_->IsResultTaken());
}

// The add operations report a null input, the inside body itself and a cell of the inside
// body, and append every input all the same.
TEST_F(KyrTopModifyFixture, AddOperationsReportWrongInputsButKeepThem) {
  KyrVqTopModify* op = Make(inside_.BodyItf());
  KyrTopology* insideEdge = Itf(inside_.Edge({0, 0, 0}, {1, 0, 0}));
  KyrTopology* otherEdge = Itf(other_.Edge({0, 0, 0}, {1, 0, 0}));
  ASSERT_NE(insideEdge, nullptr);
  ASSERT_NE(otherEdge, nullptr);

  struct Case {
    const char* what;
    std::function<void()> add;
    long reports;
  };
  const Case cases[] = {
      {"external edge", [&] { op->AddExternalTopology(otherEdge); }, 0},
      {"null topology", [&] { op->AddExternalTopology(nullptr); }, 1},
      {"edge of the inside body", [&] { op->AddExternalTopology(insideEdge); }, 1},
      {"external body", [&] { op->AddExternalBody(other_.BodyItf()); }, 0},
      {"null body", [&] { op->AddExternalBody(nullptr); }, 1},
      {"inside body", [&] { op->AddExternalBody(inside_.BodyItf()); }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KyrOrxnullHooks::Reset();
    c.add();
    EXPECT_EQ(KyrOrxnullHooks::Count(), c.reports);
  }
  EXPECT_EQ(op->GetExternalTopologies().Size(), 3);
  EXPECT_EQ(op->GetExternalBodies().Size(), 3);
  // No mapping table yet: no inside cell for any cell.
  EXPECT_EQ(op->GetInsideCell(dynamic_cast<KyrCell*>(otherEdge)), nullptr);
  EXPECT_EQ(op->GetInsideCell(nullptr), nullptr);
}

// With no external topology or no external body nothing is mapped: the result is the inside
// body itself, frozen by the run, taken by GetResult and left in the factory by the destructor.
TEST_F(KyrTopModifyFixture, NothingToMapGivesTheInsideBodyFrozen) {
  for (int variant = 0; variant < 3; ++variant) {
    SCOPED_TRACE(variant);
    KyrGeoFactory factory;
    KyrTestBrep inside(factory);
    KyrTestBrep other(factory);
    inside.MakeWire();
    other.MakeWire();
    KyrTopology* otherEdge = Itf(other.Edge({0, 0, 0}, {1, 0, 0}));
    KyrVqTopModify* op = Make(inside.BodyItf());
    if (variant == 1) op->AddExternalTopology(otherEdge);
    if (variant == 2) op->AddExternalBody(other.BodyItf());
    ForgetOwedMembersMet();
    ASSERT_EQ(op->Run(), 0);
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(op->GetNbRecords(), 0);
    EXPECT_EQ(op->GetResult(), inside.BodyItf());
    EXPECT_TRUE(op->IsResultTaken());
    EXPECT_TRUE(inside.Body()->IsFrozen());
    delete op;
    op_ = nullptr;
    EXPECT_EQ(inside.Body()->GetContainer(), &factory);
  }
  // A result never taken that is the inside body stays in its factory too.
  KyrVqTopModify* op = Make(inside_.BodyItf());
  ASSERT_EQ(op->Run(), 0);
  delete op;
  op_ = nullptr;
  EXPECT_EQ(inside_.Body()->GetContainer(), &factory_);
}

// With external cells and bodies the run asks the geometrical mapping for the groups of
// identical objects; without a topology entry to make it there is no group: the run meets no
// owed member, maps nothing and gives the inside body.
TEST_F(KyrTopModifyFixture, MappingWithoutAMappingServiceMapsNothing) {
  KyrOrxTopo* former = KyrOrxTopo::_KyrVq;
  const unsigned char initialised = KyrOrxTopo::_alreadyInitialised;
  KyrOrxTopo::_KyrVq = nullptr;
  KyrOrxTopo::_alreadyInitialised = 1;
  KyrVqTopModify* op = Make(inside_.BodyItf());
  op->AddExternalTopology(Itf(other_.Edge({0, 0, 0}, {1, 0, 0})));
  op->AddExternalBody(other_.BodyItf());
  EXPECT_EQ(RunStopOf([&] { op->Run(); }), "");
  KyrOrxTopo::_KyrVq = former;
  KyrOrxTopo::_alreadyInitialised = initialised;
  EXPECT_EQ(op->GetNbRecords(), 0);
  EXPECT_EQ(op->GetResult(), inside_.BodyItf());
}

// The mapping records from groups of identical objects: each edge or vertex group holding one
// inside cell and an external one maps the external cell on the inside one; groups without
// outside object, of another kind, or (below the level that allows it) with two inside cells
// take no part; the first group of an inside cell wins; unmapped external cells are written.
TEST_F(KyrTopModifyFixture, GroupsMapExternalCellsOnTheirInsideCell) {
  KyrVqTopModify* op = Make(inside_.BodyItf());
  auto obj = [](KyrVqTopology* t) { return dynamic_cast<KyrIOrxObject*>(Itf(t)); };
  KyrIOrxObject* inEdge = obj(inside_.Edge({0, 0, 0}, {1, 0, 0}));
  KyrIOrxObject* inEdge2 = obj(inside_.Edge({1, 0, 0}, {1, 1, 0}));
  KyrIOrxObject* exEdge = obj(other_.Edge({0, 0, 0}, {1, 0, 0}));
  KyrIOrxObject* exEdge2 = obj(other_.Edge({1, 0, 0}, {1, 1, 0}));
  KyrIOrxObject* inVertex = obj(inside_.Vertex({1, 1, 1}));
  KyrIOrxObject* exVertex = obj(other_.Vertex({1, 1, 1}));
  KyrIOrxObject* exLone = obj(other_.Vertex({0, 0, 0}));
  int tag = 100;  // the cells are matched by persistent tag
  for (KyrIOrxObject* cell : {inEdge, inEdge2, exEdge, exEdge2, inVertex, exVertex, exLone})
    cell->GetBoundImplementation()->SetPersistentTag(++tag);
  for (KyrIOrxObject* external : {exEdge, exEdge2, exVertex, exLone})
    op->AddExternalTopology(dynamic_cast<KyrTopology*>(external));
  op->AddExternalBody(other_.BodyItf());
  auto group = [](std::initializer_list<KyrIOrxObject*> objects) {
    auto* made = new KyrOrxArrayOfOrientedObjects();
    for (KyrIOrxObject* object : objects) made->Append(object, 1);
    return made;
  };
  // The vertex group comes first but is mapped after the edges; the two-inside-edge group and
  // the group of inside objects only are skipped; a second group of inEdge loses.
  std::vector<KyrOrxArrayOfOrientedObjects*> groups = {
      group({inVertex, exVertex}), group({inEdge, exEdge}), group({inEdge, inEdge2, exEdge2}),
      group({inEdge2}), group({exEdge, inEdge})};
  KyrOrxOutput::RedirectStandardToStrings(true);
  op->MapGroups(groups, 0);
  const std::string text = KyrOrxOutput::GetOut().GetText();
  KyrOrxOutput::RedirectStandardToStrings(false);
  for (KyrOrxArrayOfOrientedObjects* left : groups) EXPECT_EQ(left, nullptr);

  EXPECT_EQ(op->GetNbRecords(), 2);
  EXPECT_EQ(op->GetInsideCell(dynamic_cast<KyrCell*>(exEdge)), dynamic_cast<KyrCell*>(inEdge));
  EXPECT_EQ(op->GetInsideCell(dynamic_cast<KyrCell*>(exVertex)), dynamic_cast<KyrCell*>(inVertex));
  EXPECT_EQ(op->GetInsideCell(dynamic_cast<KyrCell*>(exEdge2)), nullptr);
  EXPECT_EQ(op->GetInsideCell(dynamic_cast<KyrCell*>(inEdge2)), nullptr);
  // exEdge2 is held by a group, even a skipped one; exLone by none.
  const std::string lone = "KyrTopModify INPUT ERROR : CELL " +
                           std::to_string(exLone->GetBoundImplementation()->GetPersistentTag()) +
                           " CAN NOT BE MAPPED - check your inputs\n";
  EXPECT_EQ(text, lone);

  // Two inside edges are mapped only from the level that allows several inside cells (above
  // that of confused edges), on the first inside edge when none bounds a single face.
  for (const int level :
       {KyrOrxVersionLevel_TopModify_EdgesConf, KyrOrxVersionLevel_TopModify_Unresolved_LyingOn}) {
    SCOPED_TRACE(level);
    KyrVqTopModify* second = Make(inside_.BodyItf());
    std::vector<KyrOrxArrayOfOrientedObjects*> confused = {group({inEdge2, inEdge, exEdge2})};
    second->MapGroups(confused, level);
    EXPECT_EQ(second->GetInsideCell(dynamic_cast<KyrCell*>(exEdge2)),
              level >= KyrOrxVersionLevel_TopModify_Unresolved_LyingOn
                  ? dynamic_cast<KyrCell*>(inEdge2)
                  : nullptr);
  }
}

}  // namespace
