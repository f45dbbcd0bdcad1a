/*
 * Tests the split of a disconnect cell at two depths. The first tests build a small graph of skin
 * cells and connector cells by hand, propagate split skins over it, and apply connector checks,
 * reduction rules, dumps and cell ordering directly. The later ones declare plane scenes in a
 * client, run the whole disconnect, and compare its cells, callbacks and errors with the expected
 * ones. Several tests run at more than one version level, since the level selects between older
 * and newer behaviour. Output is captured throughout, so error messages can be searched in the
 * trace.
 */
#include <gtest/gtest.h>

#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "BasicList.h"
#include "Flags.h"
#include "KyrBoundaryLink.h"
#include "KyrConnectorCell.h"
#include "KyrDiscoDomain.h"
#include "KyrDisconnectCell.h"
#include "KyrDisconnectEngineData.h"
#include "KyrOrxOutput.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPlaneClient.h"
#include "KyrSkinCell.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSplitElements.h"
#include "KyrSplitOperator.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopOpIntError.h"

namespace {

// Each of these two levels lies one step below a named change and so selects the behaviour before
// it: here propagation by recursion, and in the next constant the older reduction rules.
const short kRecursiveLevel =
    static_cast<short>(KyrOrxVersionLevel_Disconnect_IterativeRewrite - 1);
const short kOlderReductionLevel =
    static_cast<short>(KyrOrxVersionLevel_DiscoEngine_FixReductionRules - 1);
const short kNewestLevel = static_cast<short>(KyrSoftwareConfiguration::GetCurrentLevel());

// A hand-made split graph: skin cells of one disconnect cell meeting at connector cells, with
// their split skin cells in a split context of an operator at a chosen level.
class SplitGraph {
 public:
  // Members are initialised in the order of their declaration, not of this list. The operator
  // needs the cell, the data and the cut, and the context needs the operator, so context_ has to
  // stay the last member.
  explicit SplitGraph(short level)
      : disco_(std::make_unique<KyrDisconnectCell>(&engine_)),
        operator_(std::make_unique<KyrSplitOperator>(disco_.get(), &data_, &cut_, level)),
        context_(std::make_unique<KyrSplitContext>(operator_.get())) {}
  ~SplitGraph() {
    context_.reset();  // clears the back references of the cells first
    // The context was built on the operator, so the operator goes only after it. Skin cells and
    // connector cells follow while disco_ and engine_, to which they were linked, are still alive.
    operator_.reset();
    skins_.clear();
    connectors_.clear();
  }

  // The graph keeps ownership; the returned pointer is valid until the graph is destroyed.
  KyrConnectorCell* Connector() {
    connectors_.push_back(std::make_unique<KyrConnectorCell>(&engine_));
    return connectors_.back().get();
  }
  // A skin cell of the disconnect cell: full (`side` 0) or on the boundary with the cell on its
  // `side` (component 0); it is linked to each of `ends` with the given orientation.
  KyrSplitSkinCell* Cell(int side, std::vector<std::pair<KyrConnectorCell*, int>> ends) {
    // The client identifier is the address of one of 64 integers, chosen before the new cell is
    // appended. The 65th cell would share the address of the first, so identifiers are distinct
    // only up to 64 cells.
    skins_.push_back(std::make_unique<KyrSkinCell>(&engine_, &ids_[skins_.size() % 64]));
    KyrSkinCell* skin = skins_.back().get();
    // The links are not kept by the graph. They tie the cell to its junctions, and propagation
    // finds its neighbours through them, so cells that meet should all be made before the first
    // call of Skin.
    for (auto [connector, orientation] : ends) new KyrBoundaryLink(connector, skin, orientation);
    KyrBoundaryLink* link = side == 0 ? new KyrBoundaryLink(skin, disco_.get())
                                      : new KyrBoundaryLink(skin, disco_.get(), side);
    return new KyrSplitSkinCell(context_.get(), skin, link);
  }
  // Collects into one split skin the cells that can be reached from `from` through the junctions
  // where the sheet continues.
  KyrSplitSkin* Skin(KyrSplitSkinCell* from) {
    return KyrSplitSkin::PropagateSplitSkinCells(context_.get(), from);
  }
  KyrSplitContext* Context() { return context_.get(); }
  KyrDisconnectEngineData& Data() { return data_; }

 private:
  PlaneClient engine_;
  KyrDisconnectEngineData data_;
  BasicList cut_;
  int ids_[64] = {};
  std::vector<std::unique_ptr<KyrConnectorCell>> connectors_;
  std::vector<std::unique_ptr<KyrSkinCell>> skins_;
  std::unique_ptr<KyrDisconnectCell> disco_;
  std::unique_ptr<KyrSplitOperator> operator_;
  std::unique_ptr<KyrSplitContext> context_;
};

class KyrSplitGraphFixture : public ::testing::Test {
 protected:
  void SetUp() override { KyrOrxOutput::RedirectStandardToStrings(true); }
  void TearDown() override {
    // On a failure the captured text goes to the real error stream, and it is read before the
    // redirection ends.
    if (HasFailure()) std::cerr << KyrOrxOutput::GetOut().GetText();
    KyrOrxOutput::RedirectStandardToStrings(false);
  }
};

std::string Trace() { return KyrOrxOutput::GetOut().GetText(); }

// The search resumes one character after each hit, so overlapping occurrences count too: "aa" is
// found twice in "aaa".
int CountOf(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// ---- Split connectors and rule 1 -----------------------------------------------------------

TEST_F(KyrSplitGraphFixture, TwoFullCells_GiveADegreeFourConnectorThatRuleOneCancels) {
  SplitGraph graph(kNewestLevel);
  KyrConnectorCell* c = graph.Connector();
  // x has Left at c and y has Right there, so the sheet goes from x to y without changing side,
  // and both cells have s as their left skin. Each outer end has a junction of its own with no
  // other cell.
  KyrSplitSkinCell* x = graph.Cell(0, {{c, Flags::kLeft}, {graph.Connector(), Flags::kRight}});
  KyrSplitSkinCell* y = graph.Cell(0, {{c, Flags::kRight}, {graph.Connector(), Flags::kLeft}});
  KyrSplitSkin* s = graph.Skin(x);
  EXPECT_EQ(y->GetLeftSkin(), s);
  ASSERT_TRUE(s->IsDangling());
  KyrSplitSkin* t = KyrSplitSkin::CreateTwinSplitSkin(s);
  // The twin holds the cells from the last to the first with the other side, and a dangling
  // sheet shares its domain with its twin, which makes the domain degenerate.
  int side = 0;
  EXPECT_EQ(t->GetSplitSkinCell(0, side), y);
  EXPECT_EQ(side, 2);
  EXPECT_EQ(t->GetSplitSkinCell(1, side), x);
  EXPECT_EQ(x->GetRightSkin(), t);
  EXPECT_EQ(t->GetOwnerDomain(), s->GetOwnerDomain());
  EXPECT_TRUE(s->GetOwnerDomain()->IsDegenerate());
  // The sheet has two cells, at positions 0 and 1. A position past the end throws, and the side is
  // set to -1 before the error leaves the call.
  EXPECT_THROW(t->GetSplitSkinCell(2, side), KyrTopOpIntError);
  EXPECT_EQ(side, -1);

  auto* connector = new KyrSplitConnector(graph.Context(), c);
  EXPECT_EQ(c->GetSplitConnector(), connector);
  // Two cells, each seen once by the sheet and once by its twin, give four links: two with Left
  // and two with Right.
  ASSERT_EQ(connector->GetDegree(), 4);
  int lefts = 0;
  for (int i = 0; i < 4; ++i) lefts += connector->GetSplitLink(i)->GetMatterOri() == Flags::kLeft;
  EXPECT_EQ(lefts, 2);
  EXPECT_EQ(s->GetNbSplitLinks(), 2);
  BasicList alive(2);
  alive.Append(connector);
  // All four links belong to the one domain shared by s and t, so they cancel in pairs and nothing
  // is left. The connector dies and takes itself out of the list it is given.
  EXPECT_EQ(connector->ApplyRule1(&alive), 1);
  EXPECT_EQ(connector->GetDegree(), 0);
  EXPECT_FALSE(connector->IsAlive());
  EXPECT_EQ(alive.Size(), 0);
  EXPECT_EQ(s->GetNbSplitLinks() + t->GetNbSplitLinks(), 0);
  // A dead connector has nothing to reduce: the rule answers 0 and accepts a null list.
  EXPECT_EQ(connector->ApplyRule1(nullptr), 0);

  // A degenerate domain is never the other domain of a containment question.
  auto* other = new KyrSplitDomain(graph.Context(), nullptr);
  EXPECT_THROW(other->IsInside(s->GetOwnerDomain(), 0), KyrTopOpIntError);
  EXPECT_NE(Trace().find("Unexpected Degenerate Other SplitDomain in KyrSplitDomain::IsInside"),
            std::string::npos);
}

// Rule 1 cancels the pair of one domain and joins the domains of the two links left; the
// absorbed domain's incompatibilities move to the absorber, both ways from the fixed level on.
class KyrSplitRuleOneMerge : public KyrSplitGraphFixture,
                             public ::testing::WithParamInterface<short> {};

TEST_P(KyrSplitRuleOneMerge, TwoLinksLeft_MergeTheirDomains) {
  SplitGraph graph(GetParam());
  KyrConnectorCell* c = graph.Connector();
  KyrSplitSkinCell* x = graph.Cell(0, {{c, Flags::kLeft}});
  KyrSplitSkinCell* y = graph.Cell(1, {{c, Flags::kLeft}});
  KyrSplitSkinCell* z = graph.Cell(1, {{c, Flags::kRight}});
  KyrSplitSkin* sx = graph.Skin(x);
  // Three cells meet at c, so the sheet of x is not dangling. Its twin therefore gets a domain of
  // its own, and dsx and dtx are two different domains.
  EXPECT_FALSE(sx->IsDangling());
  KyrSplitSkin* tx = KyrSplitSkin::CreateTwinSplitSkin(sx);
  KyrSplitDomain* dy = graph.Skin(y)->GetOwnerDomain();
  KyrSplitDomain* dz = graph.Skin(z)->GetOwnerDomain();
  KyrSplitDomain* dsx = sx->GetOwnerDomain();
  KyrSplitDomain* dtx = tx->GetOwnerDomain();
  // Puts the sheet of y and the twin of x into one domain. At c, y has Left and tx has Right,
  // which is the pair that rule 1 can cancel later.
  dy->Absorb(dtx, nullptr);
  EXPECT_FALSE(dtx->IsAlive());
  EXPECT_EQ(dtx->GetAbsorber(), dy);
  EXPECT_EQ(tx->GetOwnerDomain(), dy);
  // Absorbing itself must change nothing: dy stays alive and keeps its two sheets, those of y and
  // tx.
  dy->Absorb(dy, nullptr);
  EXPECT_TRUE(dy->IsAlive());
  EXPECT_EQ(dy->GetNbSplitSkins(), 2);
  // A third domain without sheets, made incompatible with dz in both directions to show where the
  // marks go when dz is absorbed.
  auto* x3 = new KyrSplitDomain(graph.Context(), nullptr);
  dz->AddIncompatibleDomain(x3);
  x3->AddIncompatibleDomain(dz);

  auto* connector = new KyrSplitConnector(graph.Context(), c);
  ASSERT_EQ(connector->GetDegree(), 4);
  // Once the links of y and tx have cancelled, sx with Left and z with Right are left. Their
  // domains are joined, dz into dsx, and the connector dies.
  EXPECT_EQ(connector->ApplyRule1(nullptr), 1);
  EXPECT_FALSE(connector->IsAlive());
  EXPECT_FALSE(dz->IsAlive());
  EXPECT_EQ(dz->GetAbsorber(), dsx);
  EXPECT_EQ(dz->GetNbSplitSkins(), 0);
  EXPECT_EQ(dsx->GetNbSplitSkins(), 2);
  EXPECT_EQ(x3->IsCompatibleWith(dsx), 0);
  // The mark moved rather than being added: x3 had one incompatible domain, dz, and still has one,
  // now dsx.
  EXPECT_EQ(x3->GetNbIncompatibleDomains(), 1);
  // The opposite direction, from the absorber to x3, is carried over only from the newer reduction
  // level on. Below it, dsx still answers that x3 is compatible.
  EXPECT_EQ(dsx->IsCompatibleWith(x3),
            GetParam() >= KyrOrxVersionLevel_DiscoEngine_FixReductionRules ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Levels, KyrSplitRuleOneMerge,
                         ::testing::Values(kOlderReductionLevel, kNewestLevel));

// ---- Connector checks --------------------------------------------------------------------

struct CheckRow {
  const char* name;
  bool fullCell;                  // one full cell with both sheets instead of boundary cells
  std::vector<int> orientations;  // of the boundary cells' links at the connector
  const char* message;
};
void PrintTo(const CheckRow& row, std::ostream* os) { *os << row.name; }

// Each row builds a connector cell whose split links break one rule: more than two links, an even
// number of them, and as many Left as Right.
class KyrSplitConnectorCheck : public KyrSplitGraphFixture,
                               public ::testing::WithParamInterface<CheckRow> {};

// The failed connector leaves the context: the context deletes only what it still holds, and
// the connector cell has no split connector.
TEST_P(KyrSplitConnectorCheck, BadDegreesAndSides_AreRefusedAtConstruction) {
  SplitGraph graph(kNewestLevel);
  KyrConnectorCell* c = graph.Connector();
  if (GetParam().fullCell) {
    // One full cell with its sheet and the twin gives two links of opposite sides. Degree and
    // balance are even, so only the rule against two links is broken.
    KyrSplitSkin* skin = graph.Skin(graph.Cell(0, {{c, Flags::kLeft}}));
    KyrSplitSkin::CreateTwinSplitSkin(skin);
  } else {
    std::vector<KyrSplitSkinCell*> cells;
    // A boundary cell has a single sheet, so each orientation in the row becomes one link: three
    // links for the odd degree, and three Left against one Right for the unequal sides.
    for (int orientation : GetParam().orientations)
      cells.push_back(graph.Cell(1, {{c, orientation}}));
    // The sheets are made only after all cells are linked to the junction. With fewer cells there,
    // propagation could run through it and join cells meant to be separate sheets.
    for (KyrSplitSkinCell* cell : cells) graph.Skin(cell);
  }
  EXPECT_THROW(new KyrSplitConnector(graph.Context(), c), KyrTopOpIntError);
  EXPECT_NE(Trace().find(GetParam().message), std::string::npos) << Trace();
  // When a constructor throws, the language frees the memory itself. The context must have let go
  // of the connector by then, or it would delete the object again later.
  EXPECT_EQ(graph.Context()->FirstConnector(), nullptr);
  EXPECT_EQ(c->GetSplitConnector(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KyrSplitConnectorCheck,
    ::testing::Values(CheckRow{"TwoLinks",
                               true,
                               {},
                               "Not Expected 2-Connector in "
                               "KyrSplitConnector::CheckData"},
                      CheckRow{"OddDegree",
                               false,
                               {Flags::kLeft, Flags::kRight, Flags::kLeft},
                               "Not Expected Odd Degree in KyrSplitConnector::CheckData"},
                      CheckRow{"UnequalSides",
                               false,
                               {Flags::kLeft, Flags::kLeft, Flags::kLeft, Flags::kRight},
                               "Not Identical Numbers of Left and Right SplitLinks in "
                               "KyrSplitConnector::CheckData"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Rule 3 ------------------------------------------------------------------------------

struct RuleThreeRow {
  const char* name;
  // Each pair holds two positions from 0 to 3 in the ring of sheets around the connector.
  std::vector<std::pair<int, int>> incompatible;  // positions whose domains may not merge
  int answer;                                     // -1: the rule fails
};
void PrintTo(const RuleThreeRow& row, std::ostream* os) { *os << row.name; }

class KyrSplitRuleThree : public KyrSplitGraphFixture,
                          public ::testing::WithParamInterface<RuleThreeRow> {};

// Four boundary sheets meet at one connector with matter orientations Left, Right, Left, Right:
// the pairings (0, 1 | 2, 3) and (0, 3 | 1, 2) both hold until incompatibilities remove them.
TEST_P(KyrSplitRuleThree, Pairings_DecideTheReduction) {
  SplitGraph graph(kNewestLevel);
  graph.Data().dumpOnInconsistency = 1;
  KyrConnectorCell* c = graph.Connector();
  KyrSplitSkinCell* cells[4];
  // Even positions get Left and odd ones Right. A merge joins a Left with a Right, so sheet 0 can
  // only go with 1 or 3, and sheet 2 takes the other one.
  for (int i = 0; i < 4; ++i) cells[i] = graph.Cell(1, {{c, i % 2 ? Flags::kRight : Flags::kLeft}});
  KyrSplitDomain* d[4];
  for (int i = 0; i < 4; ++i) d[i] = graph.Skin(cells[i])->GetOwnerDomain();
  // Incompatibility is stored on each domain separately, so it is entered in both directions.
  for (auto [a, b] : GetParam().incompatible) {
    d[a]->AddIncompatibleDomain(d[b]);
    d[b]->AddIncompatibleDomain(d[a]);
  }
  auto* connector = new KyrSplitConnector(graph.Context(), c);
  // In this row sheet 0 may merge with neither 1 nor 3. Both pairings are gone, which the rule
  // treats as an error rather than as nothing to do.
  if (GetParam().answer < 0) {
    EXPECT_THROW(connector->ApplyRule3(0, nullptr), KyrTopOpIntError);
    EXPECT_NE(Trace().find("Not Expected Number Of Compatibilities In "
                           "KyrSplitConnector::ApplyRule3"),
              std::string::npos);
    return;
  }
  BasicList wake(2);
  EXPECT_EQ(connector->ApplyRule3(0, &wake), GetParam().answer);
  // With both pairings still possible the rule cannot choose, so it must leave the links and the
  // domains as they were.
  if (GetParam().answer == 0) {
    EXPECT_TRUE(connector->IsAlive());
    EXPECT_EQ(connector->GetDegree(), 4);
    for (KyrSplitDomain* domain : d) EXPECT_TRUE(domain->IsAlive());
    return;
  }
  EXPECT_FALSE(connector->IsAlive());
  EXPECT_EQ(connector->GetDegree(), 0);
  // Forbidding 0 with 3 leaves the pairing (0, 1 | 2, 3): domain 0 absorbs 1, and domain 2 absorbs
  // 3.
  EXPECT_EQ(d[1]->GetAbsorber(), d[0]);
  EXPECT_EQ(d[3]->GetAbsorber(), d[2]);
  // Domain 0 was incompatible with 3, which now lives on in 2, so the two surviving domains must
  // refuse each other in both directions.
  EXPECT_EQ(d[0]->IsCompatibleWith(d[2]), 0);
  EXPECT_EQ(d[2]->IsCompatibleWith(d[0]), 0);
  // The merged domains shared this connector only: it was woken and has died since.
  EXPECT_EQ(wake.Size(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, KyrSplitRuleThree,
                         ::testing::Values(RuleThreeRow{"TwoPairings", {}, 0},
                                           RuleThreeRow{"OnePairing", {{0, 3}}, 1},
                                           RuleThreeRow{"NoPairing", {{0, 1}, {0, 3}}, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KyrSplitGraphFixture, Dumps_ListLinksTwoALineAndAlignTheStatus) {
  SplitGraph graph(kNewestLevel);
  KyrConnectorCell* c = graph.Connector();
  std::vector<KyrSplitSkinCell*> cells;
  // Six boundary cells with alternating orientations pass the connector checks, three Left and
  // three Right, and give enough links to fill several dump lines.
  for (int i = 0; i < 6; ++i)
    cells.push_back(graph.Cell(1, {{c, i % 2 ? Flags::kRight : Flags::kLeft}}));
  for (KyrSplitSkinCell* cell : cells) graph.Skin(cell);
  auto* connector = new KyrSplitConnector(graph.Context(), c);
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  // The trace keeps growing during a test; cutting it at its earlier length leaves only the text
  // of this dump.
  const std::size_t before = Trace().size();
  connector->Dump(out);
  const std::string dump = Trace().substr(before);
  EXPECT_NE(dump.find("      _CurDegree = 6"), std::string::npos);
  EXPECT_EQ(CountOf(dump, " _SplitLinkTab["), 6);
  // Three lines of two entries: 0 and 1, 2 and 3, 4 and 5.
  EXPECT_EQ(CountOf(dump, "\n _SplitLinkTab["), 3) << dump;
  EXPECT_NE(dump.find("MatterOri = 2\n _SplitLinkTab[2]"), std::string::npos) << dump;
  EXPECT_EQ(dump.find("ODD"), std::string::npos);
  // The status column stays in place whatever the number of digits of the number.
  for (int number : {7, 42, 123, 4567, 12345}) {
    KyrSplitElement element(nullptr);
    element.SetNumber(number);
    const std::size_t start = Trace().size();
    element.Dump(out);
    const std::string line = Trace().substr(start);
    const std::size_t header = line.find("SplitElement # ");
    ASSERT_NE(header, std::string::npos);
    // The header "SplitElement # " takes 15 characters, and the status has to start 28 characters
    // after the header begins, for the number 7 as for 12345.
    EXPECT_EQ(line.find("_Status :") - header, std::string::size_type(15 + 2 + 10 + 1))
        << number << line;
  }
}

// ---- Ordered skin cells --------------------------------------------------------------------

class KyrSplitOrderedCells : public KyrSplitGraphFixture,
                             public ::testing::WithParamInterface<short> {};

// A ring of six boundary cells cut into three sheets by spokes at every other junction; the
// domain that gathers the sheets in the order A, C, B lists its cells as a chain.
TEST_P(KyrSplitOrderedCells, DomainOfSeveralSheets_ListsItsCellsAsAChain) {
  SplitGraph graph(GetParam());
  std::vector<KyrConnectorCell*> junctions;
  for (int i = 0; i < 6; ++i) junctions.push_back(graph.Connector());
  std::vector<KyrSplitSkinCell*> ring;
  // Cell i starts at junction i with Right and ends at junction i + 1 with Left; cell 5 closes the
  // ring at junction 0.
  for (int i = 0; i < 6; ++i)
    ring.push_back(
        graph.Cell(1, {{junctions[static_cast<std::size_t>(i)], Flags::kRight},
                       {junctions[static_cast<std::size_t>((i + 1) % 6)], Flags::kLeft}}));
  // A spoke makes three cells meet at junctions 0, 2 and 4, where propagation stops. It still
  // passes junctions 1, 3 and 5, so the sheets are A = {0, 1}, B = {2, 3} and C = {4, 5}.
  for (int i : {0, 2, 4}) graph.Cell(0, {{junctions[static_cast<std::size_t>(i)], Flags::kLeft}});
  KyrSplitSkin* a = graph.Skin(ring[0]);
  KyrSplitSkin* b = graph.Skin(ring[2]);
  KyrSplitSkin* c = graph.Skin(ring[4]);
  ASSERT_EQ(a->GetNbSplitSkinCells(), 2);
  KyrSplitDomain* domain = a->GetOwnerDomain();
  // Taken sheet by sheet, the cells would come as 0, 1, 4, 5, 2, 3, and cells 1 and 4 share no
  // junction. The ordered list therefore cannot simply follow the order in which the sheets were
  // absorbed.
  domain->Absorb(c->GetOwnerDomain(), nullptr);
  domain->Absorb(b->GetOwnerDomain(), nullptr);
  BasicList cells(2);
  domain->GetOrderedSkinCells(cells);
  ASSERT_EQ(cells.Size(), 6);
  // The chain check alone could be met by going back and forth between two cells, so all six must
  // also be different.
  std::set<void*> seen;
  for (int i = 0; i < 6; ++i) seen.insert(cells[i]);
  EXPECT_EQ(seen.size(), 6u);
  for (int i = 0; i + 1 < 6; ++i)
    EXPECT_TRUE(static_cast<KyrWorkCell*>(cells[i])->SharesBoundingCell(
        static_cast<KyrWorkCell*>(cells[i + 1])))
        << i;
}

INSTANTIATE_TEST_SUITE_P(Methods, KyrSplitOrderedCells,
                         ::testing::Values(kOlderReductionLevel, kNewestLevel));

// ---- The operator's guards ----------------------------------------------------------------

TEST_F(KyrSplitGraphFixture, Operator_RefusesAMissingCellARerunAndSecondDomains) {
  PlaneClient engine;
  KyrDisconnectEngineData data;
  BasicList cut;
  {
    // The constructor accepts a null cell; the error comes only from Run.
    KyrSplitOperator splitOperator(nullptr, &data, &cut, kNewestLevel);
    EXPECT_THROW(splitOperator.Run(), KyrTopOpIntError);
    EXPECT_NE(Trace().find("_DiscoCellToSplit Nul At The Beginning Of KyrSplitOperator::Run"),
              std::string::npos);
  }
  KyrDisconnectCell cell(&engine);
  KyrSplitOperator splitOperator(&cell, &data, &cut, kNewestLevel);
  // An empty cut has no first sheet.
  EXPECT_THROW(splitOperator.Run(), KyrTopOpIntError);
  EXPECT_NE(Trace().find("DiscoAssert, null pointer found"), std::string::npos);
  // The failed first run has left a split context behind, so a second run is refused with another
  // message. An operator is good for one run.
  EXPECT_THROW(splitOperator.Run(), KyrTopOpIntError);
  EXPECT_NE(Trace().find("_SplitContext Not Nul At The Beginning Of KyrSplitOperator::Run"),
            std::string::npos);
  EXPECT_EQ(splitOperator.GetSplitContext(), nullptr);
  EXPECT_EQ(splitOperator.GetResult(), nullptr);

  // Declared before the context, so the context and its split domain are destroyed first, while
  // these two still exist.
  KyrDiscoDomain first(nullptr, nullptr);
  KyrDiscoDomain second(nullptr, nullptr);
  KyrSplitContext context(&splitOperator);
  auto* split = new KyrSplitDomain(&context, nullptr);
  // The link works in both directions: SetOuterDomain below receives the disconnect domain and
  // reaches the split domain through it to store the cell index 1.
  split->SetCloneDiscoDomain(&first);
  EXPECT_EQ(first.GetCloneSplitDomain(), split);
  splitOperator.SetOuterDomain(1, &first);
  EXPECT_EQ(split->GetDiscoCellInd(), 1);
  // Giving the same domain again is accepted; only a different one for the same index is an error.
  splitOperator.SetOuterDomain(1, &first);
  EXPECT_THROW(splitOperator.SetOuterDomain(1, &second), KyrTopOpIntError);
  EXPECT_NE(Trace().find("Too Many Calls with different DiscoDomains To "
                         "KyrSplitOperator::SetOuterDomain"),
            std::string::npos);
  splitOperator.SetExternalInnerDomain(0, &first);
  EXPECT_THROW(splitOperator.SetExternalInnerDomain(0, &second), KyrTopOpIntError);
  // Setting null empties the slot, after which another domain is accepted.
  splitOperator.SetExternalInnerDomain(0, nullptr);
  splitOperator.SetExternalInnerDomain(0, &second);
}

// ---- Skin propagation -------------------------------------------------------------------

struct SheetRow {
  const char* name;
  int cells;
  bool closed;
  bool reversedLastJunction;  // the sheet meets itself reversed
  bool dangling;
  bool moebius;
};
void PrintTo(const SheetRow& row, std::ostream* os) { *os << row.name; }

// Each row is one sheet of full cells, propagated once at the recursive level and once at the
// newest level.
class KyrSplitPropagation : public KyrSplitGraphFixture,
                            public ::testing::WithParamInterface<SheetRow> {};

// The chain of full cells i -> i + 1, each ending Left where the next one starts Right; the
// odd cells run backwards (their two ends swapped), so that their side in the sheet is 2.
std::map<int, int> SidesOfSheet(const SheetRow& row, short level, bool& dangling, bool& moebius) {
  SplitGraph graph(level);
  std::vector<KyrConnectorCell*> junctions;
  const int n = row.cells;
  for (int i = 0; i <= n; ++i) junctions.push_back(graph.Connector());
  // Replaces the last junction by the first one to close the chain. The connector made for
  // position n stays with the graph and is linked to nothing.
  if (row.closed) junctions[static_cast<std::size_t>(n)] = junctions[0];
  std::vector<KyrSplitSkinCell*> cells;
  for (int i = 0; i < n; ++i) {
    const bool backwards = i % 2 == 1;
    // Neighbouring cells meet with equal orientations: cells 0 and 1 both have Left at junction 1,
    // cells 1 and 2 both have Right at junction 2. The side therefore changes at each step, giving
    // 1, 2, 1, 2.
    int start = backwards ? Flags::kLeft : Flags::kRight;
    int end = backwards ? Flags::kRight : Flags::kLeft;
    // Turns the last end around. With four cells, cell 3 arrives at junction 0 with Left instead
    // of Right, so going round once leads to the other side of cell 0.
    if (row.reversedLastJunction && i == n - 1) end = start;
    cells.push_back(graph.Cell(0, {{junctions[static_cast<std::size_t>(i)], start},
                                   {junctions[static_cast<std::size_t>(i + 1)], end}}));
  }
  KyrSplitSkin* skin = graph.Skin(cells[0]);
  dangling = skin->IsDangling();
  moebius = skin->IsMoebiusRibbon();
  // Keyed by position in the chain, because the two propagations may find the cells in different
  // orders. Only plain values leave the function, as the cells are destroyed with the graph.
  std::map<int, int> sides;
  for (int k = 0; k < skin->GetNbSplitSkinCells(); ++k) {
    int side = 0;
    KyrSplitSkinCell* cell = skin->GetSplitSkinCell(k, side);
    for (int i = 0; i < n; ++i)
      if (cells[static_cast<std::size_t>(i)] == cell) sides[i] = side;
  }
  return sides;
}

TEST_P(KyrSplitPropagation, RecursiveAndIterative_GiveTheSameSheet) {
  bool danglingR = false, moebiusR = false, danglingI = false, moebiusI = false;
  const std::map<int, int> recursive =
      SidesOfSheet(GetParam(), kRecursiveLevel, danglingR, moebiusR);
  const std::map<int, int> iterative = SidesOfSheet(GetParam(), kNewestLevel, danglingI, moebiusI);
  EXPECT_EQ(recursive, iterative);
  EXPECT_EQ(danglingR, GetParam().dangling);
  EXPECT_EQ(danglingI, GetParam().dangling);
  EXPECT_EQ(moebiusR, GetParam().moebius);
  EXPECT_EQ(moebiusI, GetParam().moebius);
  // The sheet must have reached each cell of the chain; equal but incomplete results would
  // otherwise pass.
  ASSERT_EQ(static_cast<int>(recursive.size()), GetParam().cells);
  // On a Moebius ring a cell can be reached on either side, depending on the way round, so the
  // alternating pattern is asked only of the other sheets.
  if (!GetParam().moebius) {
    for (auto [i, side] : recursive) EXPECT_EQ(side, i % 2 ? 2 : 1) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Sheets, KyrSplitPropagation,
                         ::testing::Values(SheetRow{"OpenChain", 5, false, false, true, false},
                                           SheetRow{"ClosedRing", 6, true, false, false, false},
                                           SheetRow{"MoebiusRing", 4, true, true, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- The split operator through the engine ----------------------------------------------

struct LevelRow {
  const char* name;
  int level;  // the gateway's level
  // Passed to SetClientCBPreference; 1 in the row that prefers the matter question.
  short clientPreference;
  short consistencyChecks;
};
void PrintTo(const LevelRow& row, std::ostream* os) { *os << row.name; }

class KyrSplitOperatorLevels : public KyrSplitGraphFixture,
                               public ::testing::WithParamInterface<LevelRow> {};

// Every scene of the plane gives, in both integration orders, the cells of the work-cell split.
TEST_P(KyrSplitOperatorLevels, EveryScene_GivesTheCellsOfTheWorkCellSplit) {
  for (const SceneRow& scene : Scenes())
    for (bool declarationOrder : {false, true}) {
      KyrSoftwareConfiguration configuration;
      configuration.SetOrxLevel("KyrDisconnectGateway", GetParam().level);
      // The reference keeps the default configuration and optimisation mode and so produces the
      // cells to compare with. Only the client gets the row's level and mode 1.
      PlaneClient reference;
      PlaneClient client(&configuration);
      for (PlaneClient* c : {&reference, &client}) {
        scene.declare(*c);
        if (declarationOrder) c->SetIntegrationInDeclarationOrder();
      }
      client.SetOptimisationMode(1);
      client.SetClientCBPreference(GetParam().clientPreference);
      client.SetDebugOptions(0, GetParam().consistencyChecks, 0);
      // Run before the record of owed members is cleared, so that the check after the client's run
      // covers the client alone.
      reference.Disconnect();
      ForgetOwedMembersMet();
      EXPECT_EQ(client.Disconnect(), scene.cells) << scene.name << Trace();
      EXPECT_TRUE(NoOwedMemberMet());
      EXPECT_EQ(client.GetNumberOfSkinCells(nullptr), scene.dangling) << scene.name;
      // Compared by coordinates because each client allocates its own polylines: the same scene
      // has different identifiers in the two.
      EXPECT_EQ(client.CellsByPoints(), reference.CellsByPoints())
          << scene.name << " " << declarationOrder;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Levels, KyrSplitOperatorLevels,
    ::testing::Values(LevelRow{"OlderReductionRecursive", kOlderReductionLevel, 0, 0},
                      LevelRow{"NewerReductionRecursive", kRecursiveLevel, 0, 0},
                      LevelRow{"Newest", kNewestLevel, 0, 0},
                      LevelRow{"NewestWithChecksAndMatterPreference", kNewestLevel, 1, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Carries the input to the thread and the results back, since a thread body takes and returns a
// single void pointer. The counts start at -1, which no finished run leaves.
struct PolygonRun {
  KyrSoftwareConfiguration* configuration;
  int cells = -1;
  int skins = -1;
};

void* SplitLongPolygon(void* argument) {
  auto* run = static_cast<PolygonRun*>(argument);
  PlaneClient client(run->configuration);
  // Zigzag adds two closing sides, so the polygon has 6002. That is long enough for a walk with
  // one nested call per side to exhaust the small stack.
  const int n = 6000;
  client.Zigzag(n);
  client.SetOptimisationMode(1);
  run->cells = client.Disconnect();
  run->skins = client.GetNumberOfSkinCells(client.GetDisconnectCell(0));
  return nullptr;
}

TEST_F(KyrSplitGraphFixture, LongPolygon_SplitsOnASmallStackByBothPropagations) {
  for (short level : {kRecursiveLevel, kNewestLevel}) {
    KyrSoftwareConfiguration configuration;
    configuration.SetOrxLevel("KyrDisconnectGateway", level);
    PolygonRun run{&configuration};
    // The thread has been joined when this returns, so the results can be read without a lock.
    ASSERT_TRUE(RunOnSmallStack(&SplitLongPolygon, &run));
    EXPECT_EQ(run.cells, 1) << level;
    EXPECT_EQ(run.skins, 6002) << level;
  }
}

// A bridge from a ring's outer boundary to its hole does not cut the ring: both sides of the
// bridge end in one domain, and the bridge stays a full skin cell of the ring.
TEST_F(KyrSplitGraphFixture, BridgeAcrossARing_GivesNoNewCell) {
  for (short mode : {0, 1})
    for (bool declarationOrder : {false, true}) {
      PlaneClient client;
      client.SetOptimisationMode(mode);
      // The outer square runs from (0, 0) to (4, 4) and the hole from (1, 1) to (2, 2), both
      // counter-clockwise.
      const Point p[4] = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
      const Point q[4] = {{1, 1}, {2, 1}, {2, 2}, {1, 2}};
      std::vector<KyrSkinCell*> outer, inner;
      for (int i = 0; i < 4; ++i) outer.push_back(client.Line({p[i], p[(i + 1) % 4]}));
      for (int i = 0; i < 4; ++i) inner.push_back(client.Line({q[i], q[(i + 1) % 4]}));
      KyrSkinCell* bridge = client.Line({p[0], q[0]});
      // Only three junctions of each square are plain. The fourth, at p[0] and q[0], joins three
      // cells and is declared below with the bridge, which starts at the outer square and ends at
      // the hole.
      for (int i = 0; i < 3; ++i) {
        client.Join({outer[i], outer[i + 1]}, {0, 1});
        client.Join({inner[i], inner[i + 1]}, {0, 1});
      }
      client.Join({outer[3], outer[0], bridge}, {0, 1, 1});
      client.Join({inner[3], inner[0], bridge}, {0, 1, 0});
      if (declarationOrder) client.SetIntegrationInDeclarationOrder();
      ForgetOwedMembersMet();
      ASSERT_EQ(client.Disconnect(), 2) << Trace();
      EXPECT_TRUE(NoOwedMemberMet());
      int rings = 0;
      for (int i = 0; i < 2; ++i) {
        KyrDisconnectCell* cell = client.GetDisconnectCell(i);
        // The ring has 4 outer sides, 4 inner sides and the bridge, which makes 9. The other cell
        // is the inner square with its 4 sides and is passed over.
        if (client.GetNumberOfSkinCells(cell) != 9) continue;
        ++rings;
        for (int j = 0; j < 9; ++j) {
          int component = 5, left = 5;
          KyrSkinCell* skin = client.GetSkinCell(cell, j, component, left);
          // Component -1 marks a full skin cell, with the disconnect cell on both of its sides.
          // The bridge must have it, and the eight square sides must not.
          EXPECT_EQ(component == -1, skin == bridge) << j;
        }
      }
      EXPECT_EQ(rings, 1) << mode << declarationOrder;
    }
}

// A client whose matter answer is the same for both sides of every sheet.
class SameMatterClient : public PlaneClient {
 public:
  // Declares matter inside for the cut and for its reverse alike, which no closed curve in the
  // plane can satisfy.
  int IsMatterInsideCB(int, void**, int*) override { return 1; }
};

// With consistency checks, both sides of a closed cut found inside each other fail the split;
// the set is destroyed and the engine stays usable.
TEST_F(KyrSplitGraphFixture, InconsistentCallbacks_FailTheSplitAndLeaveTheEngineClean) {
  SameMatterClient client;
  client.SetOptimisationMode(1);
  client.SetClientCBPreference(1);
  client.SetDebugOptions(0, 1, 0);
  client.Square(0, 0, 1);
  EXPECT_THROW(client.Disconnect(), KyrTopOpIntError);
  EXPECT_NE(Trace().find("Inconsistency between CallBacks in "
                         "KyrSplitOperator::BuildOuterAndExternalInnerDiscoDomains"),
            std::string::npos);
  // The failed call leaves no new cell and no dangling skin cell, and the exterior is back to the
  // two skin cells it has in a fresh engine.
  EXPECT_EQ(client.GetNumberOfDisconnectCells(), 0);
  EXPECT_EQ(client.GetNumberOfSkinCells(nullptr), 0);
  EXPECT_EQ(client.GetNumberOfSkinCells(client.GetExteriorDisconnectCell()), 2);
  client.SetDebugOptions(0, 0, 0);
  // Declared anew because the first square went with the failed set. The result 1 shows that
  // nothing of the old set is integrated again.
  client.Square(0, 0, 1);
  EXPECT_EQ(client.Disconnect(), 1);
}

// ---- Creation callbacks -------------------------------------------------------------------

TEST_F(KyrSplitGraphFixture, CreationCallbacks_ReceiveTheListsOfTheirLevel) {
  // Level 2: a square cut out of the exterior lies on the left of its sides in the new cell and
  // on their right in the exterior.
  {
    PlaneClient client;
    client.SetOptimisationMode(1);
    client.SetDiscocellCreationCBRequestLevel(2);
    auto square = client.Square(0, 0, 1);
    ASSERT_EQ(client.Disconnect(), 1);
    std::set<void*> ids;
    for (KyrSkinCell* s : square) ids.insert(client.GetSkinCellClientId(s));
    ASSERT_EQ(client.level2.size(), 1u);
    EXPECT_TRUE(client.level1.empty());
    // Entries 0 and 1 are the left and right lists of the new cell, entries 2 and 3 those of the
    // cell that was split. The four sides appear in exactly two of them.
    EXPECT_EQ(client.level2[0][0], ids);
    EXPECT_TRUE(client.level2[0][1].empty());
    EXPECT_TRUE(client.level2[0][2].empty());
    EXPECT_EQ(client.level2[0][3], ids);
  }
  // Level 1: only the cells that leave the split cell wholly, side unchanged, are reported: the
  // inner square, integrated first, moves to the ring that the outer square cuts out.
  for (bool declarationOrder : {false, true}) {
    PlaneClient client;
    client.SetOptimisationMode(1);
    client.SetDiscocellCreationCBRequestLevel(1);
    client.Square(0, 0, 4);
    // Without the call below, the last declared square goes first. The inner square then bounds
    // the exterior when the outer one is integrated, so its four sides move over to the new ring.
    auto inner = client.Square(1, 1, 1);
    if (declarationOrder) client.SetIntegrationInDeclarationOrder();
    ASSERT_EQ(client.Disconnect(), 2);
    ASSERT_EQ(client.level1.size(), 2u);
    EXPECT_TRUE(client.level2.empty());
    std::set<void*> ids;
    for (KyrSkinCell* s : inner) ids.insert(client.GetSkinCellClientId(s));
    EXPECT_TRUE(client.level1[0].empty());
    // In declaration order the outer square goes first and the inner one then splits its interior.
    // No skin cell leaves the split cell, so the second list is empty as well.
    EXPECT_EQ(client.level1[1], declarationOrder ? std::set<void*>{} : ids);
  }
  // Any other level calls nothing.
  for (short level : {0, 3}) {
    PlaneClient client;
    client.SetOptimisationMode(1);
    client.SetDiscocellCreationCBRequestLevel(level);
    client.Square(0, 0, 1);
    ASSERT_EQ(client.Disconnect(), 1);
    EXPECT_EQ(client.creationCalls, 0) << level;
  }
}

}  // namespace
