/*
 * Tests the cell graph in which connector, skin and disconnect cells are joined by boundary links.
 * It covers link creation and removal, walks over links, matter questions to the client,
 * collection of connected skin cells and the ordering of a disconnect cell's boundary. The fixture
 * owns the cells and captures the output, while links attach themselves to the cells they join.
 * The collection tests run a recursive and an iterative variant over the same graph and expect the
 * same set from both. A recording engine plays the client and keeps the arguments it receives.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "BasicList.h"
#include "KyrBoundaryLink.h"
#include "KyrConnectorCell.h"
#include "KyrDisconnectCell.h"
#include "KyrDisconnectEngine.h"
#include "KyrOrxOutput.h"
#include "KyrPlaneClient.h"
#include "KyrSkinCell.h"
#include "KyrTopOpIntError.h"

namespace {

// A client that records the matter questions and answers a set value.
class RecordingEngine : public KyrDisconnectEngine {
 public:
  // The arrays belong to the caller, so their contents are copied to be compared after the call.
  int IsMatterInsideCB(int n, void** ids, int* sides) override {
    asked.assign(ids, ids + n);
    askedSides.assign(sides, sides + n);
    return answer;
  }
  void DumpCB(void* id) override {
    // Reads the identifier as an int, so cells that get dumped must be created through Skin, which
    // passes the address of one.
    KyrOrxOutput::GetOut() << "client" << *static_cast<int*>(id) << " ";
  }

  int answer = 0;
  std::vector<void*> asked;
  std::vector<int> askedSides;
};

class KyrDisconnectCellsFixture : public ::testing::Test {
 protected:
  void SetUp() override { KyrOrxOutput::RedirectStandardToStrings(true); }
  void TearDown() override {
    cells_.clear();
    KyrOrxOutput::RedirectStandardToStrings(false);
  }
  static std::string Trace() { return KyrOrxOutput::GetOut().GetText(); }

  KyrSkinCell* Skin(int id) {
    // The int lives in its own allocation, so the client identifier stays valid while ids_ grows.
    ids_.push_back(std::make_unique<int>(id));
    return Keep(new KyrSkinCell(&engine_, ids_.back().get()));
  }
  KyrConnectorCell* Connector() { return Keep(new KyrConnectorCell(&engine_)); }
  KyrDisconnectCell* Disco() { return Keep(new KyrDisconnectCell(&engine_)); }
  template <class C>
  C* Keep(C* cell) {
    cells_.emplace_back(cell);
    return cell;
  }
  // A connector joining the skin cells, all Left.
  KyrConnectorCell* Join(std::vector<KyrSkinCell*> skins) {
    KyrConnectorCell* connector = Connector();
    std::vector<int> flags(skins.size(), 0);
    connector->LinkSkinCells(static_cast<int>(skins.size()), skins.data(), flags.data());
    return connector;
  }

  RecordingEngine engine_;
  std::vector<std::unique_ptr<int>> ids_;
  // Destroyed in reverse order of creation: disconnect cells and connectors made after the skin
  // cells go first, each taking its links with it.
  std::vector<std::unique_ptr<KyrWorkCell>> cells_;
};

TEST_F(KyrDisconnectCellsFixture, LinkRankTest_RefusesExchangedOrSkippedRanks) {
  KyrSkinCell* skin = Skin(1);
  KyrConnectorCell* connector = Connector();
  KyrDisconnectCell* disco = Disco();
  // A link runs from a cell to one exactly one rank higher: connector 1 to skin 2, or skin 2 to
  // disconnect 3. This call exchanges the ends, and the next one jumps from 1 to 3.
  EXPECT_THROW(KyrBoundaryLink(skin, connector, 1), KyrTopOpIntError);
  EXPECT_THROW(KyrBoundaryLink(connector, disco, 1), KyrTopOpIntError);
  // The constructor must check the ranks before it attaches anything, or a refused link would
  // leave a pointer in one of the cells.
  EXPECT_EQ(skin->GetNbLinks(), 0);
  EXPECT_EQ(connector->GetNbLinks(), 0);
  EXPECT_NE(Trace().find("Bad error, message: KyrBoundaryLink constructor, bad cell rank"),
            std::string::npos);
  auto* link = new KyrBoundaryLink(connector, skin, 2);
  EXPECT_EQ(link->GetComponentIndex(), 0);
  EXPECT_EQ(skin->GetLink(connector), link);
  EXPECT_EQ(link->Other(skin), connector);
  EXPECT_THROW(link->Other(disco), KyrTopOpIntError);
  // Without an orientation the link is dangling: orientation 0 and component index -1, where the
  // oriented link above started in component 0.
  auto* dangling = new KyrBoundaryLink(skin, disco);
  EXPECT_EQ(dangling->GetComponentIndex(), -1);
  EXPECT_EQ(dangling->GetOrientation(), 0);
  // Deleting a link detaches it at both ends. The connector is left with none and the skin cell
  // keeps only the dangling one.
  delete link;
  EXPECT_EQ(connector->GetNbLinks(), 0);
  EXPECT_EQ(skin->GetNbLinks(), 1);
}

TEST_F(KyrDisconnectCellsFixture, Indices_RunPerKindAndRanksAreFixed) {
  KyrSkinCell* a = Skin(1);
  KyrSkinCell* b = Skin(2);
  KyrConnectorCell* c = Connector();
  // Only the difference between two indices is checked, as the absolute values depend on how many
  // skin cells were made before.
  EXPECT_EQ(b->GetIndex(), a->GetIndex() + 1);
  EXPECT_EQ(a->GetRank(), 2);
  EXPECT_EQ(c->GetRank(), 1);
  EXPECT_EQ(Disco()->GetRank(), 3);
  EXPECT_EQ(a->GetSkinCell(), a);
  EXPECT_EQ(a->GetConnectorCell(), nullptr);
  // Each kind of cell needs an engine, so a null one is refused in the constructor.
  EXPECT_THROW(KyrSkinCell(nullptr, nullptr), KyrTopOpIntError);
  EXPECT_THROW(KyrConnectorCell(nullptr), KyrTopOpIntError);
  EXPECT_THROW(KyrDisconnectCell(nullptr), KyrTopOpIntError);
}

TEST_F(KyrDisconnectCellsFixture, RemovingTheCurrentLinkOfAWalk_KeepsTheWalkOnTheNextLink) {
  KyrConnectorCell* connector = Connector();
  KyrSkinCell* a = Skin(1);
  KyrSkinCell* b = Skin(2);
  KyrSkinCell* c = Skin(3);
  auto* la = new KyrBoundaryLink(connector, a, 1);
  new KyrBoundaryLink(connector, b, 1);
  new KyrBoundaryLink(connector, c, 1);
  connector->BeginWalk("test walk");
  EXPECT_EQ(connector->NextBoundedCell(), a);
  // Deletes the link the walk currently stands on. The links behind it move up by one, so the walk
  // has to adjust its position or it would pass over b.
  delete la;
  EXPECT_EQ(connector->NextBoundedCell(), b);
  EXPECT_EQ(connector->NextBoundedCell(), c);
  EXPECT_EQ(connector->NextBoundedCell(), nullptr);
  EXPECT_TRUE(Trace().empty());
  connector->BeginWalk("outer");
  connector->NextBoundedCell();
  // The walk named outer is still open, so this is reported as nested. The new walk then starts at
  // b, because the link to a is gone.
  connector->BeginWalk();
  EXPECT_EQ(Trace(),
            "Set.h, origin of problem: outer\n"
            "Stop, message: Set.h: Warning: possible nested loop bug\n");
  EXPECT_EQ(connector->NextBoundedCell(), b);
  // Closes the walk before its null answer, so that no open walk is left on the connector.
  connector->EndWalk();
}

TEST_F(KyrDisconnectCellsFixture, GetLink_FailsOnAliasingAndDumpsUnlinkedCells) {
  KyrSkinCell* a = Skin(7);
  KyrConnectorCell* connector = Connector();
  // A cell cannot be linked to itself, so equal arguments are refused before any search and
  // without a dump of the cells.
  EXPECT_THROW(a->GetLink(a), KyrTopOpIntError);
  EXPECT_EQ(Trace(), "Bad error, message: KyrWorkCell::GetLink, aliasing\n");
  KyrOrxOutput::GetOut().ClearText();
  EXPECT_THROW(a->GetLink(connector), KyrTopOpIntError);
  // Both cells are dumped before the error. The skin cell is shown by the client's DumpCB as
  // client7, the connector by its own index, and both lists of links are empty.
  const std::string expected =
      "There is a problem with these two cells in GetLink: \nclient7 links: C" +
      std::to_string(connector->GetIndex()) +
      " links: Bad error, message: KyrWorkCell::GetLink, link not found\n";
  EXPECT_EQ(Trace(), expected);
}

TEST_F(KyrDisconnectCellsFixture, CallMatterCB_CountsPassesIdentifiersAndInvertsTheAnswer) {
  KyrSkinCell* a = Skin(1);
  KyrSkinCell* b = Skin(2);
  BasicList cells;
  cells.Append(a);
  cells.Append(b);
  engine_.answer = 0;
  // The answer is inverted as a truth value: the client's 0 comes back as 1, and its 3 further
  // down as 0.
  EXPECT_EQ(a->CallMatterCB(cells, new int[2]{1, 0}), 1);
  EXPECT_EQ(engine_.GetNbIsMatterInsideCB(), 1);
  ASSERT_EQ(engine_.asked.size(), 2u);
  // The client sees its own identifiers and not the addresses of the cells.
  EXPECT_EQ(engine_.asked[1], b->GetClientId());
  EXPECT_EQ(engine_.askedSides[0], 1);
  engine_.answer = 3;
  EXPECT_EQ(a->CallMatterCB(cells, new int[2]{0, 0}), 0);
  EXPECT_EQ(engine_.GetNbIsMatterInsideCB(), 2);
}

TEST_F(KyrDisconnectCellsFixture, RelativeOrientation_IsTheXorOfTheFourSides) {
  KyrSkinCell* a = Skin(1);
  KyrSkinCell* b = Skin(2);
  KyrConnectorCell* c = Join({a, b});
  // Four sides enter the result: the work orientations of a and b and the orientations of their
  // links to c. Both links start Left, so equal work orientations give 0.
  a->Record().orientation = 1;
  b->Record().orientation = 1;
  EXPECT_EQ(KyrWorkCell::RelativeOrientation(c, a, b), 0);
  // One of the four sides now differs, which gives 1. Turning b's link to 2 as well adds a second
  // difference that cancels the first, so the result is 0 again.
  b->SetWorkOrientation(2);
  EXPECT_EQ(KyrWorkCell::RelativeOrientation(c, a, b), 1);
  c->GetLink(b)->SetOrientation(2);
  EXPECT_EQ(KyrWorkCell::RelativeOrientation(c, a, b), 0);
}

// ---- Connected sets ---------------------------------------------------------------------

struct ShapeRow {
  // Used as the test name suffix, so it must be unique and made of letters, digits or underscores.
  const char* name;
  int skins;
  std::vector<std::vector<int>> connectors;  // skin positions joined by each connector
  // Position of the skin cell the collection starts from. It must also appear in expected, since
  // the seed itself is collected.
  int seed;
  std::vector<int> expected;  // skin positions collected
};
// Makes googletest print the row's name instead of its full contents.
void PrintTo(const ShapeRow& row, std::ostream* os) { *os << row.name; }

class KyrConnectedSet : public KyrDisconnectCellsFixture,
                        public ::testing::WithParamInterface<ShapeRow> {};

TEST_P(KyrConnectedSet, RecursiveAndIterativeCollections_GiveTheSameSet) {
  const ShapeRow& row = GetParam();
  std::vector<KyrSkinCell*> skins;
  for (int i = 0; i < row.skins; ++i) skins.push_back(Skin(i));
  for (const auto& joined : row.connectors) {
    std::vector<KyrSkinCell*> at;
    for (int p : joined) at.push_back(skins[static_cast<std::size_t>(p)]);
    Join(at);
  }
  // Compared as a set, so the two variants are free to visit the cells in different orders.
  std::set<void*> expected;
  for (int p : row.expected) expected.insert(skins[static_cast<std::size_t>(p)]);
  // Both variants run on the same cells, so the first must leave nothing on them that changes the
  // second.
  for (bool iterative : {false, true}) {
    // The list is rebuilt for each variant because collecting a cell also takes it out of source.
    BasicList source;
    for (KyrSkinCell* s : skins) source.Append(s);
    BasicList collected;
    // The last argument is the seed's position in source, which equals row.seed because source is
    // filled in the order of skins.
    KyrSkinCell::CollectConnectedSkinCells(skins[static_cast<std::size_t>(row.seed)], collected,
                                           source, iterative, row.seed);
    std::set<void*> got;
    for (int i = 0; i < collected.Size(); ++i) got.insert(collected[i]);
    EXPECT_EQ(got, expected) << (iterative ? "iterative" : "recursive");
    // The set would hide a cell collected twice; comparing the sizes reveals it.
    EXPECT_EQ(collected.Size(), static_cast<int>(expected.size()));
    EXPECT_EQ(source.Size(), row.skins - collected.Size());
    EXPECT_EQ(collected[0], skins[static_cast<std::size_t>(row.seed)]);
  }
}

// The collection crosses a connector only where exactly two skin cells meet. In
// ExactlyTwoAtOneConnector it goes from 0 to 1 through the first connector, but the second joins
// three cells, so 2 is left out. In Branches, seed 4 reaches 3, then 2, then 0 and finally 1, all
// through pairs.
INSTANTIATE_TEST_SUITE_P(
    Shapes, KyrConnectedSet,
    ::testing::Values(ShapeRow{"Loop", 4, {{0, 1}, {1, 2}, {2, 3}, {3, 0}}, 2, {0, 1, 2, 3}},
                      ShapeRow{"TwoLoops", 4, {{0, 1}, {1, 0}, {2, 3}, {3, 2}}, 3, {2, 3}},
                      ShapeRow{"ThreeAtOneConnector", 3, {{0, 1, 2}}, 0, {0}},
                      ShapeRow{"ExactlyTwoAtOneConnector", 3, {{0, 1}, {1, 2, 0}}, 0, {0, 1}},
                      ShapeRow{"Dangling", 2, {{0}}, 0, {0}},
                      ShapeRow{
                          "Branches", 5, {{0, 1}, {0, 2}, {2, 3}, {3, 4}}, 4, {0, 1, 2, 3, 4}}),
    [](const auto& info) { return std::string(info.param.name); });

// The collection runs on a thread with a small call stack: a chain this long would overflow it
// if the depth-first collection recursed once per cell.
struct ChainRun {
  // Points at the test's own vector, which must outlive the run.
  std::vector<KyrSkinCell*>* skins;
  bool iterative;
  int collected = 0;
  // Starts at -1, which no list size can be, so a run that wrote no result cannot pass for an
  // empty source.
  int left = -1;
};

// Takes and returns void* to fit the thread helper. Results go back through the ChainRun, so the
// expectations stay in the test itself.
void* CollectChain(void* argument) {
  auto* run = static_cast<ChainRun*>(argument);
  BasicList source;
  for (KyrSkinCell* s : *run->skins) source.Append(s);
  BasicList collected;
  // Starts at the far end of the chain, so the collection has to cross each connector in turn; the
  // same number is the seed's position in source.
  const int last = static_cast<int>(run->skins->size()) - 1;
  KyrSkinCell::CollectConnectedSkinCells((*run->skins)[static_cast<std::size_t>(last)], collected,
                                         source, run->iterative, last);
  run->collected = collected.Size();
  run->left = source.Size();
  return nullptr;
}

TEST_F(KyrDisconnectCellsFixture, LongChain_IsCollectedOnASmallStackByBothVariants) {
  constexpr int kLength = 6000;
  std::vector<KyrSkinCell*> skins;
  for (int i = 0; i < kLength; ++i) skins.push_back(Skin(i));
  // Joins each skin cell to the next, which makes 5999 connectors for 6000 cells, each with
  // exactly two skin cells and so open to the collection.
  for (int i = 0; i + 1 < kLength; ++i)
    Join({skins[static_cast<std::size_t>(i)], skins[static_cast<std::size_t>(i + 1)]});
  for (bool iterative : {false, true}) {
    ChainRun run{&skins, iterative};
    // Without a completed run the results mean nothing, so the test stops here instead of
    // comparing them.
    ASSERT_TRUE(RunOnSmallStack(&CollectChain, &run));
    EXPECT_EQ(run.collected, kLength) << (iterative ? "iterative" : "recursive");
    EXPECT_EQ(run.left, 0);
  }
}

// ---- Boundary ordering ------------------------------------------------------------------

TEST_F(KyrDisconnectCellsFixture, BoundaryOrdering_PutsDanglingFirstThenChainsEachDomain) {
  KyrDisconnectCell* disco = Disco();
  KyrSkinCell* a = Skin(1);
  KyrSkinCell* b = Skin(2);
  KyrSkinCell* c = Skin(3);
  KyrSkinCell* d = Skin(4);
  KyrSkinCell* loose = Skin(5);
  // The chain runs a, c, b, while the links to the disconnect cell are created below in the order
  // a, b, d, c. Only a real reordering can therefore bring c between a and b.
  Join({a, c});
  Join({c, b});
  auto* la = new KyrBoundaryLink(a, disco, 1);
  auto* lb = new KyrBoundaryLink(b, disco, 1);
  auto* ld = new KyrBoundaryLink(d, disco, 2);
  auto* lc = new KyrBoundaryLink(c, disco, 1);
  auto* lLoose = new KyrBoundaryLink(loose, disco);
  // Moves d to a second domain; oriented links start in component 0, so a, b and c remain there.
  ld->SetComponentIndex(1);
  disco->UpdateBoundaryListOrdering();
  ASSERT_EQ(disco->GetNbLinks(), 5);
  // The dangling link has component index -1 and comes first. Domain 0 follows from its first link
  // a, along the connectors to c and b, and then domain 1 with d.
  EXPECT_EQ(disco->GetLinkByPosition(0), lLoose);
  EXPECT_EQ(disco->GetLinkByPosition(1), la);
  EXPECT_EQ(disco->GetLinkByPosition(2), lc);
  EXPECT_EQ(disco->GetLinkByPosition(3), lb);
  EXPECT_EQ(disco->GetLinkByPosition(4), ld);
  EXPECT_NE(disco->GetOrderingCounter(), 0);

  // One slot for each of the five links, more than any single domain here can fill.
  void* ids[5] = {};
  int level = 7;
  EXPECT_EQ(disco->GetBoundarySkinIds(0, ids, level), 3);
  EXPECT_EQ(ids[1], c->GetClientId());
  // The level is the one shared by the domain's skin cells, here 0. Once b is set to 1 they no
  // longer agree, and -1 is reported instead.
  EXPECT_EQ(level, 0);
  b->SetContainmentLevel(1);
  EXPECT_EQ(disco->GetBoundarySkinIds(0, ids, level), 3);
  EXPECT_EQ(level, -1);
  // Sets the marker again, to show that a domain without skin cells returns 0 and leaves level
  // unwritten.
  level = 7;
  EXPECT_EQ(disco->GetBoundarySkinIds(2, ids, level), 0);
  EXPECT_EQ(level, 7);
}

TEST_F(KyrDisconnectCellsFixture, BoundaryOrdering_WithAGapInDomains_FailsWithBadSizes) {
  KyrDisconnectCell* disco = Disco();
  new KyrBoundaryLink(Skin(1), disco, 1);
  auto* far = new KyrBoundaryLink(Skin(2), disco, 1);
  // Domains 0 and 2 now have links but domain 1 has none. The ordering needs component indices
  // without gaps, so it fails instead of skipping the empty one.
  far->SetComponentIndex(2);
  EXPECT_THROW(disco->UpdateBoundaryListOrdering(), KyrTopOpIntError);
  EXPECT_NE(Trace().find("KyrDisconnectCell::UpdateBoundaryListOrdering, bad sizes"),
            std::string::npos);
}

}  // namespace
