// The sheet-metal bend attribute's queries and the bend navigator over a box's live body: a
// bend group of cell manifolds coded by bend side, with context cell manifolds held by wall
// groups of the wall-and-bend layer.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "KyrBendManifoldAttribute.h"
#include "KyrBody.h"
#include "KyrCellManifoldBendNavigator.h"
#include "KyrCellManifoldsManager.h"
#include "KyrFeatureNavigatorTestSupport.h"
#include "KyrMathLine.h"
#include "KyrMathPlane.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrCellManifoldWallNavigator.h"
#include "KyrError.h"
#include "KyrWallManifoldAttribute.h"

namespace {

constexpr long kFailure = kNavigatorFailure;

class KyrBendNavigatorTest : public KyrFeatureNavigatorFixture {
 protected:
  void SetUp() override {
    KyrFeatureNavigatorFixture::SetUp();
    KyrCellManifoldGroupLayer* layer =
        KyrCellManifoldGroupLayerCatalog::GetCellManifoldWallAndBendLayer();
    wallA_ = Group({3}, new KyrWallManifoldAttribute, layer);
    wallB_ = Group({4}, new KyrWallManifoldAttribute, layer);
    // Leaves 0 and 1 on the two bend sides, 2 of a code the queries ignore; contexts 3 (twice)
    // on side 0, 4 on side 1, and 2 of an ignored code.
    KyrListPtrKyrCellManifold leaves = Cms({0, 1, 2});
    KyrListValShort leafCodes;
    for (short code : {0, 1, 5}) leafCodes.Append(code);
    KyrListPtrKyrCellManifold contexts = Cms({3, 4, 3, 2});
    KyrListValShort contextCodes;
    for (short code : {0, 1, 0, 7}) contextCodes.Append(code);
    bend_ = live_->CreateCellManifoldGroup(leaves, &leafCodes, contexts, &contextCodes, layer);
    ASSERT_NE(bend_, nullptr);
    bend_->SetManifoldAttribute(new KyrBendManifoldAttribute);
    bend_->GetManifoldAttribute()->Release();
  }
  KyrCellManifoldGroup* wallA_ = nullptr;
  KyrCellManifoldGroup* wallB_ = nullptr;
  KyrCellManifoldGroup* bend_ = nullptr;
};

TEST_F(KyrBendNavigatorTest, Queries_SidesAndConnectedWalls) {
  KyrListPtrKyrCellManifold sides[2];
  EXPECT_EQ(KyrBendManifoldAttribute::GetRepByWallSide(bend_, configuration_, sides), 0);
  EXPECT_EQ(sides[0], Cms({0}));
  EXPECT_EQ(sides[1], Cms({1}));

  KyrListPtrKyrCellManifoldGroup walls[2];
  EXPECT_EQ(KyrBendManifoldAttribute::GetConnectedWallsByBendSide(bend_, configuration_, live_,
                                                                  walls, nullptr),
            0);
  ASSERT_EQ(walls[0].Size(), 1) << "a wall met twice on one side is listed once";
  EXPECT_EQ(walls[0][1], wallA_);
  ASSERT_EQ(walls[1].Size(), 1);
  EXPECT_EQ(walls[1][1], wallB_);

  // The side codes of the walls come from the walls' own split: each wall here has all its
  // cell manifolds on its side 0, so its border meets one bend side on one wall side only.
  KyrListValShort wallSides[2];
  KyrListPtrKyrCellManifoldGroup coded[2];
  EXPECT_EQ(KyrBendManifoldAttribute::GetConnectedWallsByBendSide(bend_, configuration_, live_,
                                                                  coded, wallSides),
            kFailure);
  EXPECT_EQ(coded[0].Size() + wallSides[0].Size(), 0) << "a failure leaves the lists unchanged";
  // The network from the first wall: that wall, then whatever its bends reach.
  KyrListPtrKyrCellManifoldGroup groups;
  KyrListValShort orientations;
  EXPECT_EQ(KyrBendManifoldAttribute::GetGroupOfWallAndBend(bend_, configuration_, live_, groups,
                                                            &orientations),
            0);
  ASSERT_GE(groups.Size(), 1);
  EXPECT_EQ(groups[1], wallA_);
  EXPECT_EQ(orientations[1], 0);
  EXPECT_TRUE(NoOwedMemberMet());

  // The box's planar faces are no cylinders: no cylinder data, no bend data.
  KyrMathLine lines[2];
  double radii[2] = {0, 0};
  EXPECT_EQ(KyrBendManifoldAttribute::GetCylinderData(bend_, configuration_, lines, radii),
            kFailure);
  double thickness = 0, inner = 0, outer = 0, angle = 0;
  EXPECT_EQ(KyrBendManifoldAttribute::GetBendData(bend_, configuration_, live_, thickness, inner,
                                                  outer, angle),
            kFailure);

  // A group that carries a wall attribute is no bend: every query fails, lists untouched.
  sides[0] = Cms({4});
  EXPECT_EQ(KyrBendManifoldAttribute::GetRepByWallSide(wallA_, configuration_, sides), kFailure);
  EXPECT_EQ(sides[0], Cms({4}));
  walls[0].RemoveAll();
  EXPECT_EQ(KyrBendManifoldAttribute::GetConnectedWallsByBendSide(wallA_, configuration_, live_,
                                                                  walls, nullptr),
            kFailure);
  EXPECT_EQ(walls[0].Size(), 0);
}

TEST_F(KyrBendNavigatorTest, Navigator_ForwardsToTheBendQueriesAndReadsBack) {
  std::unique_ptr<KyrCellManifoldGroupNavigator> made(
      bend_->GetManifoldAttribute()->CreateGroupNavigator(live_, nullptr, bend_));
  auto* navigator = dynamic_cast<KyrCellManifoldBendNavigator*>(made.get());
  ASSERT_NE(navigator, nullptr);
  EXPECT_EQ(navigator->GetAsBendNavigator(), navigator);
  KyrListPtrKyrCellManifold sides[2];
  EXPECT_EQ(navigator->GetRepByWallSide(sides), 0);
  EXPECT_EQ(sides[1], Cms({1}));
  KyrListPtrKyrCellManifoldGroup walls[2];
  EXPECT_EQ(navigator->GetConnectedWallsByBendSide(walls, nullptr), 0);
  EXPECT_EQ(walls[1].Size(), 1);
  KyrListPtrKyrCellManifold all;
  EXPECT_EQ(navigator->GetAllCellManifolds(all), 0);
  EXPECT_EQ(all, Cms({0, 1, 2}));

  KyrCellManifoldBendNavigator copy(*navigator);
  KyrCellManifoldBendNavigator fromOther(navigator);
  EXPECT_EQ(copy.GetRepByWallSide(sides), 0);
  EXPECT_EQ(fromOther.GetLiveBody(), live_);

  std::vector<uint8_t> bytes =
      Record([&](KyrOrxStream& out) { navigator->Stream(out, &factory_); });
  std::unique_ptr<KyrCellManifoldBendNavigator> read(
      static_cast<KyrCellManifoldBendNavigator*>(KyrCellManifoldBendNavigator::CreateAttribute()));
  EXPECT_EQ(read->GetRepByWallSide(sides), kFailure) << "an empty navigator has no group";
  ASSERT_TRUE(ReadBack(bytes, *read));
  KyrListPtrKyrCellManifold again[2];
  EXPECT_EQ(read->GetRepByWallSide(again), 0);
  EXPECT_EQ(again[0], Cms({0}));

  std::vector<uint8_t> version2 = Record([&](KyrOrxStream& out) {
    out.WriteShort(2, "Version");
    out.WriteBoolean(false, "");
    out.WriteULong(0, "");
  });
  EXPECT_EQ(RunStopOf([&] { ReadBack(version2, *read); }), "TopOpInAllTopo_ERR_7505");
  EXPECT_EQ(RunStopOf([&] { KyrCreateCellManifoldBendNavigator(live_, nullptr); }),
            "TopOpInAllTopo_ERR_7505");
}

// A wall is equivalent to any other wall and to nothing else; it has a colour of its own.
TEST_F(KyrBendNavigatorTest, Wall_ColourAndEquivalence) {
  KyrManifoldAttribute* wall = wallA_->GetManifoldAttribute();
  int r = -1, g = -1, b = -1;
  wall->GetColor(r, g, b);
  EXPECT_EQ(std::vector<int>({r, g, b}), std::vector<int>({0, 0, 15}));
  const struct Row {
    const char* name;
    KyrManifoldAttribute* other;
    bool equivalent;
    const char* trace;
  } rows[] = {
      {"Itself", wall, true, ""},
      {"AnotherWall", wallB_->GetManifoldAttribute(), true, ""},
      {"Bend", bend_->GetManifoldAttribute(), false,
       "Bodies Mapping Error : Attribute is not a KyrWallManifoldAttribute\n"},
  };
  KyrOrxOutput::RedirectStandardToStrings(true);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrOrxOutput::GetOut().ClearText();
    EXPECT_EQ(wall->IsEquivalentTo(*row.other, &factory_), row.equivalent);
    EXPECT_EQ(KyrOrxOutput::GetOut().GetText(), row.trace);
  }
  KyrOrxOutput::RedirectStandardToStrings(false);
}

TEST_F(KyrBendNavigatorTest, Attributes_KindRecordAndImageWithoutManager) {
  KyrManifoldAttribute* bend = bend_->GetManifoldAttribute();
  KyrManifoldAttribute* wall = wallA_->GetManifoldAttribute();
  EXPECT_TRUE(bend->HaveSameType(*bend));
  EXPECT_FALSE(bend->HaveSameType(*wall));
  EXPECT_TRUE(wall->HaveSameType(*wall));
  EXPECT_FALSE(wall->HaveSameType(*bend));
  KyrOrxOutput::RedirectStandardToStrings(true);
  EXPECT_FALSE(bend->IsEquivalentTo(*wall, &factory_));
  EXPECT_EQ(KyrOrxOutput::GetOut().GetText(),
            "Bodies Mapping Error : Attribute is not a KyrBendManifoldAttribute\n");
  KyrOrxOutput::RedirectStandardToStrings(false);
  int r = -1, g = -1, b = -1;
  bend->GetColor(r, g, b);
  EXPECT_EQ(r, 0);
  EXPECT_EQ(g, 15);
  EXPECT_EQ(b, 0);
  std::vector<uint8_t> bytes = Record([&](KyrOrxStream& out) { bend->Stream(out); });
  std::vector<uint8_t> expected = Record([](KyrOrxStream& out) { out.WriteShort(0, ""); });
  EXPECT_EQ(bytes, expected);
  KyrListPtrKyrCellManifoldGroup parents;
  KyrManifoldAttribute* image = nullptr;
  for (KyrManifoldAttribute* attribute : {bend, wall}) {
    EXPECT_EQ(RunStopOf([&] { attribute->CreateImageAttribute(parents, bend_, nullptr, image); }),
              "TopOpInAllTopo_ERR_7505");
  }
  // With a live operation's journal, the image is a new attribute of the same kind.
  std::unique_ptr<KyrCellManifoldsManager> manager(
      KyrCreateCellManifoldsManager(&factory_, configuration_, brep_.BodyItf()));
  ASSERT_NE(manager, nullptr);
  ASSERT_NE(manager->GetJournal(), nullptr);
  for (KyrManifoldAttribute* attribute : {bend, wall}) {
    image = nullptr;
    ForgetOwedMembersMet();
    EXPECT_EQ(attribute->CreateImageAttribute(parents, bend_, manager.get(), image), KYR_S_OK);
    EXPECT_TRUE(NoOwedMemberMet());
    ASSERT_NE(image, nullptr);
    EXPECT_NE(image, attribute);
    EXPECT_TRUE(image->HaveSameType(*attribute));
    image->Release();
  }
}

}  // namespace

namespace {

// A wall whose two sides are the box's faces x = 0 (cell manifold 3) and x = 1 (4).
TEST_F(KyrBendNavigatorTest, Wall_SidesPlanesThicknessAndNetwork) {
  KyrCellManifoldGroupLayer* layer =
      KyrCellManifoldGroupLayerCatalog::GetCellManifoldWallAndBendLayer();
  for (KyrCellManifoldGroup* group : {wallA_, wallB_, bend_}) live_->Remove(group);
  KyrListPtrKyrCellManifold leaves = Cms({3, 4, 2});
  KyrListValShort codes;
  for (short code : {0, 1, 6}) codes.Append(code);
  KyrListPtrKyrCellManifold noContexts;
  KyrListValShort noCodes;
  KyrCellManifoldGroup* wall =
      live_->CreateCellManifoldGroup(leaves, &codes, noContexts, &noCodes, layer);
  ASSERT_NE(wall, nullptr);
  wall->SetManifoldAttribute(new KyrWallManifoldAttribute);
  wall->GetManifoldAttribute()->Release();

  KyrListPtrKyrCellManifold sides[2];
  EXPECT_EQ(KyrWallManifoldAttribute::GetRepByWallSide(wall, configuration_, sides), 0);
  EXPECT_EQ(sides[0], Cms({3}));
  EXPECT_EQ(sides[1], Cms({4})) << "the cell manifold of another side value is skipped";
  double thickness = 0;
  EXPECT_EQ(KyrWallManifoldAttribute::GetWallData(wall, configuration_, thickness), 0);
  EXPECT_NEAR(std::fabs(thickness), 1.0, 1e-9);
  // No bend meets it: its network is itself, of orientation 0.
  KyrListPtrKyrCellManifoldGroup bends;
  KyrListValShort bendSides;
  EXPECT_EQ(
      KyrWallManifoldAttribute::GetConnectedBends(wall, configuration_, live_, bends, &bendSides),
      0);
  EXPECT_EQ(bends.Size(), 0);
  KyrListPtrKyrCellManifoldGroup network;
  KyrListValShort orientations;
  EXPECT_EQ(KyrWallManifoldAttribute::GetGroupOfWallAndBend(wall, configuration_, live_, network,
                                                            &orientations),
            0);
  ASSERT_EQ(network.Size(), 1);
  EXPECT_EQ(network[1], wall);
  EXPECT_EQ(orientations[1], 0);
  EXPECT_EQ(
      KyrWallManifoldAttribute::GetConnectedBends(wall, configuration_, nullptr, bends, nullptr),
      kFailure)
      << "no live body";

  // A wall of one side has no plane for its other side; a group of another kind is no wall.
  KyrListPtrKyrCellManifold one = Cms({1});
  KyrListValShort zero;
  zero.Append(0);
  KyrCellManifoldGroup* half = live_->CreateCellManifoldGroup(
      one, &zero, noContexts, &noCodes,
      KyrCellManifoldGroupLayerCatalog::GetCellManifoldExtrusionLayer());
  ASSERT_NE(half, nullptr);
  half->SetManifoldAttribute(new KyrWallManifoldAttribute);
  half->GetManifoldAttribute()->Release();
  EXPECT_EQ(KyrWallManifoldAttribute::GetWallData(half, configuration_, thickness), kFailure);
  auto* notWall = Group({0}, new KyrBendManifoldAttribute);
  EXPECT_EQ(KyrWallManifoldAttribute::GetRepByWallSide(notWall, configuration_, sides), kFailure);
  EXPECT_EQ(KyrWallManifoldAttribute::GetWallData(notWall, configuration_, thickness), kFailure);

  // The navigator answers the same through the wall's statics; on the bend group it fails.
  std::unique_ptr<KyrCellManifoldGroupNavigator> made(
      wall->GetManifoldAttribute()->CreateGroupNavigator(live_, nullptr, wall));
  auto* navigator = dynamic_cast<KyrCellManifoldWallNavigator*>(made.get());
  ASSERT_NE(navigator, nullptr);
  EXPECT_EQ(navigator->GetAsWallNavigator(), navigator);
  KyrWallManifoldAttribute* attribute = nullptr;
  navigator->GetWallManifoldAttribute(attribute);
  EXPECT_EQ(attribute, wall->GetManifoldAttribute());
  KyrListPtrKyrCellManifold navigated[2];
  EXPECT_EQ(navigator->GetRepByWallSide(navigated), 0);
  EXPECT_EQ(navigated[1], Cms({4}));
  thickness = 0;
  EXPECT_EQ(navigator->GetWallData(thickness), 0);
  EXPECT_NEAR(std::fabs(thickness), 1.0, 1e-9);
  network.RemoveAll();
  EXPECT_EQ(navigator->GetGroupOfWallAndBend(network, nullptr), 0);
  EXPECT_EQ(network.Size(), 1);
  KyrCellManifoldWallNavigator onBend(live_, notWall);
  navigator->GetWallManifoldAttribute(attribute);
  onBend.GetWallManifoldAttribute(attribute);
  EXPECT_EQ(attribute, nullptr);
  EXPECT_EQ(onBend.GetWallData(thickness), kFailure);
  KyrCellManifoldWallNavigator copy(navigator);
  KyrCellManifoldGroup* group = nullptr;
  EXPECT_EQ(copy.GetNetworkGroup(group), 0);
  EXPECT_EQ(group, wall);
  EXPECT_THROW(KyrCellManifoldWallNavigator(live_, nullptr), KyrError);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The wall's record is one short, whatever value it holds: each reads back as a plain wall,
// and the record written again is the wall's own.
TEST_F(KyrBendNavigatorTest, Wall_RecordOfAnyVersionReadsBackAsAWall) {
  auto* wall = static_cast<KyrWallManifoldAttribute*>(wallA_->GetManifoldAttribute());
  const std::vector<uint8_t> own = Record([&](KyrOrxStream& out) { wall->Stream(out); });
  EXPECT_EQ(own, Record([](KyrOrxStream& out) { out.WriteShort(0, ""); }));
  for (short version : {0, 1, 2, 7}) {
    SCOPED_TRACE(version);
    auto read = ReadAttributeAs<KyrWallManifoldAttribute>(
        Record([&](KyrOrxStream& out) { out.WriteShort(version, ""); }));
    ASSERT_NE(read->GetAsWallManifoldAttribute(), nullptr);
    EXPECT_TRUE(read->HaveSameType(*wall));
    EXPECT_EQ(Record([&](KyrOrxStream& out) { read->Stream(out); }), own);
  }
}

// On a group whose attribute is a bend, the wall's queries that read the wall's sides fail.
TEST_F(KyrBendNavigatorTest, Wall_QueriesOnABendGroupFail) {
  KyrListPtrKyrCellManifold sides[2];
  KyrMathPlane planes[2];
  double thickness = 5.0;
  KyrListPtrKyrCellManifoldGroup bends;
  KyrListValShort bendSides;
  EXPECT_EQ(KyrWallManifoldAttribute::GetRepByWallSide(bend_, configuration_, sides), kFailure);
  EXPECT_EQ(KyrWallManifoldAttribute::GetPlaneData(bend_, configuration_, planes), kFailure);
  EXPECT_EQ(KyrWallManifoldAttribute::GetWallData(bend_, configuration_, thickness), kFailure);
  EXPECT_EQ(thickness, 5.0);
  EXPECT_EQ(
      KyrWallManifoldAttribute::GetConnectedBends(bend_, configuration_, live_, bends, &bendSides),
      kFailure);
  EXPECT_EQ(bends.Size() + bendSides.Size(), 0);
}

// A navigator on a group without bend attribute still asks the bend queries, which read the group
// themselves and refuse it: each answer is the one the bend attribute's function gives.
TEST_F(KyrBendNavigatorTest, Navigator_OnAWallGroupForwardsTheBendQueries) {
  KyrCellManifoldBendNavigator navigator(live_, wallA_);
  KyrCellManifoldGroup* group = nullptr;
  EXPECT_EQ(navigator.GetNetworkGroup(group), 0);
  EXPECT_EQ(group, wallA_);
  KyrListPtrKyrCellManifold sides[2];
  KyrListPtrKyrCellManifold direct[2];
  EXPECT_EQ(navigator.GetRepByWallSide(sides),
            KyrBendManifoldAttribute::GetRepByWallSide(wallA_, configuration_, direct));
  EXPECT_EQ(navigator.GetRepByWallSide(sides), kFailure);
  EXPECT_EQ(sides[0].Size() + sides[1].Size(), 0);
  KyrListPtrKyrCellManifoldGroup walls[2];
  EXPECT_EQ(navigator.GetConnectedWallsByBendSide(walls, nullptr), kFailure);
  EXPECT_EQ(walls[0].Size() + walls[1].Size(), 0);
  KyrListPtrKyrCellManifoldGroup network;
  EXPECT_EQ(navigator.GetGroupOfWallAndBend(network, nullptr), kFailure);
  double thickness = 0, inner = 0, outer = 0, angle = 0;
  EXPECT_EQ(navigator.GetBendData(thickness, inner, outer, angle),
            KyrBendManifoldAttribute::GetBendData(wallA_, configuration_, live_, thickness, inner,
                                                  outer, angle));
  KyrListPtrKyrCellManifold all;
  EXPECT_EQ(navigator.GetAllCellManifolds(all), 0) << "the group's cell manifolds need no bend";
  EXPECT_EQ(all, Cms({3}));
}

}  // namespace
