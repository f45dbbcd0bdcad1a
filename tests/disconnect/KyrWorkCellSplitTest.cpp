/*
 * Splits small plane scenes into cells and checks the result, then tests the graph classes behind
 * the split one by one. The scene tests declare sheets and joins on a PlaneClient, choose order
 * and mode before Disconnect, and read each cell back through GetSkinCell, which fills a component
 * and a left flag. Component 0 is a cell's outer boundary, 1 an inner domain, and -1 a sheet that
 * stayed dangling. The graph tests build skins, regions and connectors by hand, so one rule can be
 * driven without a full Disconnect. Output is redirected throughout, so messages can be searched
 * as strings.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "BasicList.h"
#include "Flags.h"
#include "KyrBoundaryLink.h"
#include "KyrConnectorCell.h"
#include "KyrDiscoSkinGraph.h"
#include "KyrDisconnectCell.h"
#include "KyrDisconnectEngine.h"
#include "KyrOrxOutput.h"
#include "KyrPlaneClient.h"
#include "KyrSkinCell.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopOpIntError.h"

namespace {

// Redirects the standard output for the length of one test. A derived fixture with its own SetUp
// has to call this one, or GetOut and GetErr have no text to search.
class KyrWorkCellSplitFixture : public ::testing::Test {
 protected:
  void SetUp() override { KyrOrxOutput::RedirectStandardToStrings(true); }
  void TearDown() override { KyrOrxOutput::RedirectStandardToStrings(false); }
};

// One run of a scene: what to declare, in which order to integrate it, and in which mode.
struct ModeRow {
  SceneRow scene;
  // False leaves the client's default order in place; there is no call that sets it.
  bool declarationOrder;
  // 0 or 1 in these rows; the test names show 0 as WorkCellSplit and 1 as SplitOperator.
  short optimisationMode;
};
// Printed by its fields: the padding of the row is never read.
void PrintTo(const ModeRow& row, std::ostream* os) {
  *os << row.scene.name << (row.declarationOrder ? ", declaration order" : "") << ", mode "
      << row.optimisationMode;
}

class KyrWorkCellSplitScenes : public KyrWorkCellSplitFixture,
                               public ::testing::WithParamInterface<ModeRow> {};

// Order and mode are set after the scene is declared and before Disconnect, which does the
// integration and the split in one call.
TEST_P(KyrWorkCellSplitScenes, Disconnect_GivesTheCellsOfTheScene) {
  PlaneClient client;
  GetParam().scene.declare(client);
  if (GetParam().declarationOrder) client.SetIntegrationInDeclarationOrder();
  client.SetOptimisationMode(GetParam().optimisationMode);
  // Cleared just before Disconnect, so that the check after it speaks for this run alone.
  ForgetOwedMembersMet();
  // The expected count leaves out the exterior cell, which is fetched by its own call below.
  EXPECT_EQ(client.Disconnect(), GetParam().scene.cells) << KyrOrxOutput::GetOut().GetText();
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(client.GetNumberOfSkinCells(nullptr), GetParam().scene.dangling);
  // Every skin cell that closed a region bounds exactly two cells, one on each of its sides.
  std::map<KyrSkinCell*, std::vector<int>> sides;
  // Index -1 stands for the exterior cell, which GetDisconnectCell does not number. Without it the
  // outermost sheets would show only one of their two sides.
  for (int i = -1; i < client.GetNumberOfDisconnectCells(); ++i) {
    KyrDisconnectCell* cell =
        i < 0 ? client.GetExteriorDisconnectCell() : client.GetDisconnectCell(i);
    for (int j = 0; j < client.GetNumberOfSkinCells(cell); ++j) {
      int component = 0, left = 0;
      KyrSkinCell* skin = client.GetSkinCell(cell, j, component, left);
      // Only the numbered cells must be free of dangling sheets here; the exterior may hold some,
      // with a negative component.
      if (i >= 0) {
        EXPECT_GE(component, 0) << i << " " << j;
      }
      // Dangling sheets and skin cells without a client identifier are left out, since the
      // two-sides rule is not meant for them.
      if (component >= 0 && client.GetSkinCellClientId(skin)) sides[skin].push_back(left);
    }
  }
  // A side of a lone counter-clockwise square, for example, gives 1 from its own cell and 0 from
  // the exterior. The size is asserted first because the next check reads both entries.
  for (const auto& [skin, lefts] : sides) {
    ASSERT_EQ(lefts.size(), 2u);
    EXPECT_NE(lefts[0], lefts[1]);
  }
}

// Makes four rows for each scene: both orders in mode 0, then both orders in mode 1.
std::vector<ModeRow> ModeRows() {
  std::vector<ModeRow> rows;
  for (const SceneRow& scene : Scenes())
    for (short mode : {0, 1}) {
      rows.push_back({scene, false, mode});
      rows.push_back({scene, true, mode});
    }
  return rows;
}

// The two suffixes tell the four rows of a scene apart. Test names must be unique and made of
// letters, digits and underscores, so the scene names must be too.
INSTANTIATE_TEST_SUITE_P(
    Plane, KyrWorkCellSplitScenes, ::testing::ValuesIn(ModeRows()), [](const auto& info) {
      return std::string(info.param.scene.name) +
             (info.param.declarationOrder ? "_FirstDeclared" : "_LastDeclared") +
             (info.param.optimisationMode ? "_SplitOperator" : "_WorkCellSplit");
    });

// Each run has its own client, so skin cell pointers cannot be compared between runs.
// CellsByPoints describes a cell by the points of its sheets instead, and the nested sets make the
// order of cells and sheets irrelevant.
TEST_F(KyrWorkCellSplitFixture, IntegrationOrdersAndModes_GiveTheSameCellsAsSetsOfIdentifiers) {
  for (const SceneRow& scene : Scenes()) {
    std::vector<std::set<std::set<std::vector<Point>>>> results;
    for (short mode : {0, 1})
      for (bool declarationOrder : {false, true}) {
        PlaneClient client;
        scene.declare(client);
        if (declarationOrder) client.SetIntegrationInDeclarationOrder();
        client.SetOptimisationMode(mode);
        client.Disconnect();
        results.push_back(client.CellsByPoints());
      }
    // Result 0 is mode 0 in the default order. Index 1 is mode 0 in declaration order, 2 and 3 are
    // mode 1 in the default and the declaration order.
    for (std::size_t i = 1; i < results.size(); ++i)
      EXPECT_EQ(results[i], results[0]) << scene.name << " " << i;
  }
}

// Checks the left flag from both sides of the same sheets, for both directions of travel round the
// square.
TEST_F(KyrWorkCellSplitFixture, Square_NewCellLiesOnTheInsideOfItsSides) {
  for (bool clockwise : {false, true}) {
    PlaneClient client;
    auto sides = client.Square(0, 0, 1, clockwise);
    ASSERT_EQ(client.Disconnect(), 1);
    KyrDisconnectCell* cell = client.GetDisconnectCell(0);
    ASSERT_EQ(client.GetNumberOfSkinCells(cell), 4);
    for (int j = 0; j < 4; ++j) {
      // Both start at 5, a value no expectation accepts, so a call that fails to fill them is
      // noticed.
      int component = 5, left = 5;
      client.GetSkinCell(cell, j, component, left);
      EXPECT_EQ(component, 0);
      // A counter-clockwise square has its inside on the left of its sides.
      EXPECT_EQ(left, clockwise ? 0 : 1) << clockwise;
    }
    // The exterior keeps the square as its inner domain, seen from the other side.
    KyrDisconnectCell* exterior = client.GetExteriorDisconnectCell();
    // Six are the four sides of the square and two more skin cells of the exterior, which the
    // component test below passes over.
    ASSERT_EQ(client.GetNumberOfSkinCells(exterior), 6);
    int inner = 0;
    for (int j = 0; j < 6; ++j) {
      int component = 5, left = 5;
      client.GetSkinCell(exterior, j, component, left);
      if (component == 1) {
        ++inner;
        // The opposite of the flag seen from inside: a counter-clockwise side has 1 in its own
        // cell and 0 here.
        EXPECT_EQ(left, clockwise ? 1 : 0);
      }
    }
    EXPECT_EQ(inner, 4);
  }
}

// Two cells come out: the ring between the squares and the inner square itself. The inner sides
// belong to both, as component 1 of the ring and component 0 of the small cell.
TEST_F(KyrWorkCellSplitFixture, NestedSquares_RingHasOneInnerDomain) {
  for (bool declarationOrder : {false, true}) {
    PlaneClient client;
    auto outer = client.Square(0, 0, 4);
    auto inner = client.Square(1, 1, 1);
    if (declarationOrder) client.SetIntegrationInDeclarationOrder();
    ASSERT_EQ(client.Disconnect(), 2);
    int rings = 0;
    for (int i = 0; i < 2; ++i) {
      KyrDisconnectCell* cell = client.GetDisconnectCell(i);
      std::map<int, std::set<KyrSkinCell*>> byComponent;
      for (int j = 0; j < client.GetNumberOfSkinCells(cell); ++j) {
        int component = 0, left = 0;
        KyrSkinCell* skin = client.GetSkinCell(cell, j, component, left);
        byComponent[component].insert(skin);
      }
      // The cells may come in either order, so the ring is recognised by its having two
      // components, not by its index.
      if (byComponent.size() == 2) {
        ++rings;
        EXPECT_EQ(byComponent[0], std::set<KyrSkinCell*>(outer.begin(), outer.end()));
        EXPECT_EQ(byComponent[1], std::set<KyrSkinCell*>(inner.begin(), inner.end()));
      } else {
        EXPECT_EQ(byComponent[0], std::set<KyrSkinCell*>(inner.begin(), inner.end()));
      }
    }
    EXPECT_EQ(rings, 1) << declarationOrder;
  }
}

// The six points run counter-clockwise round a 2 by 1 rectangle, and side i goes from p[i] to
// p[i+1]. The chord goes up from (1, 0) to (1, 1), the middles of the long sides.
TEST_F(KyrWorkCellSplitFixture, ChordAcrossARectangle_GivesTwoCellsSideBySide) {
  PlaneClient client;
  const Point p[6] = {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {1, 1}, {0, 1}};
  std::vector<KyrSkinCell*> sides;
  for (int i = 0; i < 6; ++i) sides.push_back(client.Line({p[i], p[(i + 1) % 6]}));
  // Joins the four corners. In the second list 0 means that the sheet ends at the join and 1 that
  // it starts there: for i = 1, side 1 ends and side 2 starts at (2, 0). Indices 0 and 3 are left
  // out because three sheets meet at those points.
  for (int i : {1, 2, 4, 5}) client.Join({sides[i], sides[(i + 1) % 6]}, {0, 1});
  KyrSkinCell* chord = client.Line({p[1], p[4]});
  // At (1, 0) side 0 ends while side 1 and the chord start; at (1, 1) the chord ends, hence its 0
  // in the next join.
  client.Join({sides[0], sides[1], chord}, {0, 1, 1});
  client.Join({sides[3], sides[4], chord}, {0, 1, 0});
  // The rectangle closes first; the chord then cuts its outer boundary in two.
  client.SetIntegrationInDeclarationOrder();
  ASSERT_EQ(client.Disconnect(), 2);
  // Sides 4, 5 and 0 lie at x from 0 to 1, sides 1, 2 and 3 at x from 1 to 2. The chord bounds
  // both cells.
  const std::set<KyrSkinCell*> left{sides[4], sides[5], sides[0], chord};
  const std::set<KyrSkinCell*> right{sides[1], sides[2], sides[3], chord};
  std::set<std::set<KyrSkinCell*>> cells;
  std::vector<int> chordSides;
  for (int i = 0; i < 2; ++i) {
    KyrDisconnectCell* cell = client.GetDisconnectCell(i);
    std::set<KyrSkinCell*> bounding;
    for (int j = 0; j < client.GetNumberOfSkinCells(cell); ++j) {
      int component = 5, left = 5;
      KyrSkinCell* skin = client.GetSkinCell(cell, j, component, left);
      EXPECT_EQ(component, 0);
      bounding.insert(skin);
      if (skin == chord) chordSides.push_back(left);
    }
    cells.insert(bounding);
  }
  // Compared as a set of sets, because either half may be the first cell.
  EXPECT_EQ(cells, (std::set<std::set<KyrSkinCell*>>{left, right}));
  ASSERT_EQ(chordSides.size(), 2u);
  EXPECT_NE(chordSides[0], chordSides[1]);
  // The exterior keeps the whole outline as its one inner domain.
  EXPECT_EQ(client.GetNumberOfSkinCells(client.GetExteriorDisconnectCell()), 8);
}

// With 4000 as the argument the polygon has 4002 sheets, all in one cell. A walk that recursed
// once per sheet would go thousands of calls deep.
TEST_F(KyrWorkCellSplitFixture, LongPolygon_SplitsWithoutDeepRecursion) {
  PlaneClient client;
  const int n = 4000;
  client.Zigzag(n);
  EXPECT_EQ(client.Disconnect(), 1);
  EXPECT_EQ(client.GetNumberOfSkinCells(client.GetDisconnectCell(0)), n + 2);
}

// A client whose containment answers alternate 1, 0, 1, ...: no cell passes the inclusion test.
class AlternatingClient : public PlaneClient {
 public:
  // Uses the counter inherited from PlaneClient, which the test reads. The increment comes first,
  // so call 1 answers 1 and call 2 answers 0.
  int IsContainedCB(void*, int, void**) override { return (++containedCalls) % 2; }
};

TEST_F(KyrWorkCellSplitFixture, Disconnect_FailsWhenNoCellContainsTheSet) {
  AlternatingClient client;
  client.Square(0, 0, 4);
  ASSERT_EQ(client.Disconnect(), 1);
  // The first square is placed without any containment question. Only the second one, with a cell
  // already there that might hold it, makes the client answer.
  EXPECT_EQ(client.containedCalls, 0);
  client.Square(1, 1, 1);
  EXPECT_THROW(client.Disconnect(), KyrTopOpIntError);
  EXPECT_NE(KyrOrxOutput::GetOut().GetText().find(
                "Bad error, message: KyrDisconnectGateway::Disconnect, failed inclusion tests"),
            std::string::npos);
  EXPECT_EQ(client.containedCalls, 2);
  // The cell already made stays; the set that found no container is destroyed, not lost (the
  // sanitizer build sees a leak otherwise), and a second Disconnect has nothing left to do.
  EXPECT_EQ(client.GetNumberOfDisconnectCells(), 1);
  EXPECT_EQ(client.GetNumberOfSkinCells(nullptr), 0);
  // Disconnect returns the total number of cells, not the number of new ones, so a call with
  // nothing to do still gives 1.
  EXPECT_EQ(client.Disconnect(), 1);
  EXPECT_EQ(client.containedCalls, 2);
}

// A sheet with a free end, or one that meets itself reversed (a Moebius ribbon), cuts nothing:
// its cells stay dangling in the container, in both optimisation modes, and no work data stays.
TEST_F(KyrWorkCellSplitFixture, DanglingSheet_LeavesTheContainerWithItsLinks) {
  // One run: the optimisation mode, and whether the two sheets close into a ribbon or keep free
  // ends.
  struct Case {
    short mode;
    bool moebius;
  };
  for (const Case& c : {Case{0, false}, Case{1, false}, Case{1, true}}) {
    PlaneClient client;
    client.SetOptimisationMode(c.mode);
    // The square is split off first, so that the second Disconnect deals only with the two sheets
    // lying inside an existing cell.
    client.Square(0, 0, 4);
    ASSERT_EQ(client.Disconnect(), 1);
    KyrSkinCell* a = client.Line({{1, 1}, {2, 1}});
    KyrSkinCell* b = client.Line({{2, 1}, {2, 2}});
    client.Join({a, b}, {0, 1});
    if (c.moebius) {
      // Both sheets are joined by their ends, marked 0. An ordinary closed loop would join the end
      // of one to the start of the other, as the first join does.
      client.Join({b, a}, {0, 0});
    } else {
      // A join of a single sheet declares a free end: here the start of a, and on the next line
      // the end of b.
      client.Join({a}, {1});
      client.Join({b}, {0});
    }
    ForgetOwedMembersMet();
    EXPECT_EQ(client.Disconnect(), 1) << c.mode << c.moebius;
    EXPECT_TRUE(NoOwedMemberMet());
    KyrDisconnectCell* cell = client.GetDisconnectCell(0);
    // Four sides of the square plus a and b, which are listed with the cell that contains them.
    ASSERT_EQ(client.GetNumberOfSkinCells(cell), 6);
    int dangling = 0;
    for (int j = 0; j < 6; ++j) {
      int component = 5, left = 5;
      KyrSkinCell* skin = client.GetSkinCell(cell, j, component, left);
      if (component == -1) {
        ++dangling;
        EXPECT_TRUE(skin == a || skin == b);
      }
      EXPECT_FALSE(skin->HasRecord());
      EXPECT_EQ(skin->GetSplitSkinCell(), nullptr);
    }
    EXPECT_EQ(dangling, 2) << c.mode << c.moebius;
  }
}

// ---- The disco-skin graph ----------------------------------------------------------------

TEST_F(KyrWorkCellSplitFixture, DiscoSkin_SidesOfAFullSheetShareTheirCells) {
  SplitData data;
  auto* full = new DiscoSkin(0, 0);
  EXPECT_EQ(full->isPlain(), 1);
  // The split keeps the original object as side 1 and returns a new one as side 2. Both refer to
  // one set of cells, not to copies.
  DiscoSkin* side = full->splitSides();
  ASSERT_NE(side, nullptr);
  EXPECT_EQ(full->GetRole(), 1);
  EXPECT_EQ(side->GetRole(), 2);
  EXPECT_EQ(side->GetOtherSide(), full);
  EXPECT_EQ(&side->Cells(), &full->Cells());
  // A skin that is already one side cannot be split again; null is the answer, not an error.
  EXPECT_EQ(full->splitSides(), nullptr);
  EXPECT_THROW(full->addCell(nullptr), KyrTopOpIntError);
  // Deleting either side first never frees the shared set twice.
  delete side;
  delete full;
  auto* a = new DiscoSkin(0, 0);
  DiscoSkin* b = a->splitSides();
  delete a;
  delete b;
  EXPECT_EQ(KyrOrxOutput::GetOut().GetText().find("malformed"), std::string::npos);
}

TEST_F(KyrWorkCellSplitFixture, Region_RefusesASecondOwnerAndHoldingBothSidesMakesKindZero) {
  SplitData data;
  auto* region = new Region(nullptr, 1);
  auto* other = new Region(nullptr, 1);
  data._regions.Append(region);
  data._regions.Append(other);
  auto* full = new DiscoSkin(0, 0);
  DiscoSkin* side = full->splitSides();
  region->addSkin(full);
  // addSkin has already made region the owner. A further setOwner throws, even with the same
  // region.
  EXPECT_THROW(full->setOwner(other), KyrTopOpIntError);
  EXPECT_THROW(full->setOwner(region), KyrTopOpIntError);
  EXPECT_EQ(region->GetKind(), 1);
  // With one side the region has kind 1. Adding the other side of the same sheet turns it to 0,
  // and since it holds nothing else it is a pure pair.
  region->addSkin(side);
  EXPECT_EQ(region->GetKind(), 0);
  EXPECT_EQ(region->isPurePair(), 1);
  auto* boundary = new DiscoSkin(0, -1);
  other->addSkin(boundary);
  // Two different regions can be compared, with 0 as the answer here; asking whether a region is
  // inside itself throws.
  EXPECT_EQ(other->inside(region), 0);
  EXPECT_THROW(other->inside(other), KyrTopOpIntError);
}

// Equal pointers are counted, not stored as separate entries: a, b, b, c give a total of 4 but a
// walk of three steps. The null pointer is ignored.
TEST_F(KyrWorkCellSplitFixture, Bag_CountsMultiplicitiesAndKeepsAWalkOnRemoval) {
  DiscoSkinBag bag;
  int a = 0, b = 0, c = 0;
  bag.add(&a);
  bag.add(&b);
  bag.add(&b);
  bag.add(&c);
  bag.add(nullptr);
  EXPECT_EQ(bag.GetTotal(), 4);
  EXPECT_EQ(bag.Multiplicity(&b), 2);
  bag.BeginWalk();
  int m = 0;
  EXPECT_EQ(bag.Next(m), &a);
  // Removes the entry the walk has just returned. The next step must still give b, with its count
  // of 2, and skip nothing.
  bag -= &a;
  EXPECT_EQ(bag.Next(m), &b);
  EXPECT_EQ(m, 2);
  EXPECT_EQ(bag.Next(m), &c);
  EXPECT_EQ(bag.Next(m), nullptr);
  EXPECT_EQ(bag.GetTotal(), 3);
  // This walk is left after one step, so the BeginWalk that follows finds it unfinished and warns.
  // The earlier walk had run to its null end.
  bag.BeginWalk();
  bag.Next(m);
  bag.BeginWalk();
  EXPECT_NE(
      KyrOrxOutput::GetErr().GetText().find("DiscoSkinBag: Warning: possible nested loop bug"),
      std::string::npos);
}

TEST_F(KyrWorkCellSplitFixture, Connector_SkinsABAndReduce) {
  SplitData data;
  auto* s1 = new DiscoSkin(0, -1);
  auto* s2 = new DiscoSkin(0, -1);
  data.appendSkin(s1);
  data.appendSkin(s2);
  Connector twice(nullptr);
  twice.addSkin(s1);
  twice.addSkin(s1);
  DiscoSkin* a = nullptr;
  DiscoSkin* b = nullptr;
  // The same skin counts twice towards the degree, so both outputs are s1.
  twice.skinsAB(a, b);
  EXPECT_EQ(a, s1);
  EXPECT_EQ(b, s1);
  EXPECT_THROW(twice.reduce(s1, s1), KyrTopOpIntError);
  Connector four(nullptr);
  // The degree is 4, with each skin twice. Rule 1 moves the two entries of s1 to a new connector
  // appended to the data, and the two of s2 stay.
  for (DiscoSkin* s : {s1, s1, s2, s2}) four.addSkin(s);
  four.splitRule1(data);
  EXPECT_EQ(four.GetDegree(), 2);
  ASSERT_EQ(data._connectors.Size(), 1);
  EXPECT_EQ(static_cast<Connector*>(data._connectors[0])->Bag().Multiplicity(s1), 2);
  Connector single(nullptr);
  single.addSkin(s2);
  // One entry cannot give a pair, so a connector of degree 1 is refused.
  EXPECT_THROW(single.skinsAB(a, b), KyrTopOpIntError);
}

// Four sheets meeting at one connector cell: every skin cell has a left work orientation, the
// links of the connector to them alternate Left, Right, Left, Right.
class KyrConnectorRule3 : public KyrWorkCellSplitFixture {
 protected:
  // Builds one skin for each skin cell and ties the two both ways: the skin lists the cell and the
  // cell's record points back to the skin. The base SetUp comes first to redirect the output.
  void SetUp() override {
    KyrWorkCellSplitFixture::SetUp();
    cell_ = std::make_unique<KyrConnectorCell>(&engine_);
    for (int i = 0; i < 4; ++i) {
      skinCells_.push_back(std::make_unique<KyrSkinCell>(&engine_, &ids_[i]));
      KyrSkinCell* skinCell = skinCells_.back().get();
      new KyrBoundaryLink(cell_.get(), skinCell, i % 2 ? Flags::kRight : Flags::kLeft);
      skinCell->Record().orientation = Flags::kLeft;
      skins_[i] = new DiscoSkin(0, -1);
      data_.appendSkin(skins_[i]);
      skins_[i]->addCell(skinCell);
      skinCell->Record().discoSkin = skins_[i];
      connector_.addSkin(skins_[i]);
    }
  }

  // Members are destroyed from last to first. The engine and the identifiers therefore outlive the
  // cells built with their addresses, and the connector goes before the split data.
  PlaneClient engine_;
  int ids_[4] = {};
  std::unique_ptr<KyrConnectorCell> cell_;
  std::vector<std::unique_ptr<KyrSkinCell>> skinCells_;
  SplitData data_;
  DiscoSkin* skins_[4] = {};
  // Has no connector cell, so it serves only to count degree; the tests of incidence and rule 3
  // build their own connector on cell_.
  Connector connector_{nullptr};
};

// Neighbours with opposite links fit together, those with equal links do not. So 0-1 with 2-3 and
// 0-3 with 1-2 are both possible, and rule 3 returns 0 and leaves the connector as it was.
TEST_F(KyrConnectorRule3, TwoPairingsHold_ConnectorIsNotReduced) {
  Connector connector(cell_.get());
  for (DiscoSkin* skin : skins_) connector.addSkin(skin);
  EXPECT_EQ(connector.incidence(skins_[0], skins_[1]), 1);
  EXPECT_EQ(connector.incidence(skins_[0], skins_[2]), 0);
  EXPECT_EQ(connector.incidence(skins_[0], skins_[3]), 1);
  EXPECT_EQ(connector.splitRule3(data_), 0);
  EXPECT_EQ(connector.GetDegree(), 4);
  EXPECT_EQ(data_._connectors.Size(), 0);
}

TEST_F(KyrConnectorRule3, OppositeLabelsLeaveOnePairing_ConnectorIsReducedAndLabelsSpread) {
  Connector connector(cell_.get());
  for (DiscoSkin* skin : skins_) connector.addSkin(skin);
  // Labels of opposite sign keep skins 0 and 3 apart although their links fit. That rules out 0-3
  // with 1-2 and leaves 0-1 with 2-3.
  skins_[0]->SetRepulsion(1);
  skins_[3]->SetRepulsion(-1);
  EXPECT_EQ(connector.incidence(skins_[0], skins_[3]), 0);
  // The pair 0-1 moves to a new connector on the same connector cell, while 2-3 stays, so both
  // have degree 2.
  EXPECT_EQ(connector.splitRule3(data_), 1);
  EXPECT_EQ(connector.GetDegree(), 2);
  EXPECT_EQ(connector.Bag().Multiplicity(skins_[2]), 1);
  EXPECT_EQ(connector.Bag().Multiplicity(skins_[3]), 1);
  ASSERT_EQ(data_._connectors.Size(), 1);
  auto* made = static_cast<Connector*>(data_._connectors[0]);
  EXPECT_EQ(made->GetCell(), cell_.get());
  EXPECT_EQ(made->Bag().Multiplicity(skins_[0]), 1);
  EXPECT_EQ(made->Bag().Multiplicity(skins_[1]), 1);
  // Each unlabelled skin took its partner's label.
  EXPECT_EQ(skins_[1]->GetRepulsion(), 1);
  EXPECT_EQ(skins_[2]->GetRepulsion(), -1);
}

TEST_F(KyrConnectorRule3, SidesOfOneSheet_AreNeverJoined) {
  auto* full = new DiscoSkin(0, 0);
  data_.appendSkin(full);
  DiscoSkin* side = full->splitSides();
  data_.appendSkin(side);
  EXPECT_EQ(connector_.GetDegree(), 4);
  Connector connector(cell_.get());
  // Neither side has a cell here, yet the answer is 0 and not an error: two sides of one sheet are
  // turned down before their cells are looked up.
  EXPECT_EQ(connector.incidence(full, side), 0);
  // A skin with no cell at the connector is refused.
  EXPECT_THROW(connector.incidence(skins_[0], full), KyrTopOpIntError);
  EXPECT_NE(KyrOrxOutput::GetOut().GetText().find("Connector::incidence, bad skins passed in"),
            std::string::npos);
}

}  // namespace
