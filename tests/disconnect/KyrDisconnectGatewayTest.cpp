/*
 * Drives a disconnect engine through its declaration calls, its gateway and its disconnect step,
 * and checks returned values, thrown errors and logged messages. The client answers containment
 * questions from plane geometry and counts its callbacks, so a test can tell whether an answer
 * came without asking the client. The fixture captures the output around each test and owns the
 * polylines whose addresses serve as client identifiers. The parameterised test declares two
 * squares, chooses a version level and an integration order, then reads from the first cell made
 * which square was integrated first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "KyrConnectorCell.h"
#include "KyrDisconnectCell.h"
#include "KyrDisconnectEngine.h"
#include "KyrDisconnectGateway.h"
#include "KyrOrxOutput.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSkinCell.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestModel.h"
#include "KyrTopOpIntError.h"

namespace {

// The synthetic 2D client: every skin cell is a polyline of the plane; a skin cell lies inside a
// closed boundary when the first point of its polyline lies inside the polygon that the
// boundary's polylines make (even-odd rule).
struct Polyline {
  std::vector<std::pair<double, double>> points;
};

class PlaneClient : public KyrDisconnectEngine {
 public:
  using KyrDisconnectEngine::KyrDisconnectEngine;

  int IsContainedCB(void* id, int n, void** ids) override {
    ++containedCalls;
    const auto [x, y] = static_cast<Polyline*>(id)->points.front();
    bool inside = false;
    for (int i = 0; i < n; ++i) {
      const auto& pts = static_cast<Polyline*>(ids[i])->points;
      for (std::size_t k = 0; k + 1 < pts.size(); ++k) {
        const auto [x1, y1] = pts[k];
        const auto [x2, y2] = pts[k + 1];
        // Counts the crossings of a ray going from the point towards larger x. A horizontal
        // segment fails the first test, so y2 - y1 is not zero in the division. For the point (1,
        // 1) and the square from (0, 0) to (2, 2), the side at x = 2 toggles the flag (1 < 2), the
        // side at x = 0 does not (1 < 0 fails), and one crossing means inside.
        if ((y1 > y) != (y2 > y) && x < x1 + (y - y1) * (x2 - x1) / (y2 - y1)) inside = !inside;
      }
    }
    return inside ? 1 : 0;
  }
  // The comma operator counts the call and then returns 0, whatever the arguments are;
  // IsMatterInsideCB works the same way.
  int IsSetEnclosingCB(int, void**, short*, int, void**) override { return ++enclosingCalls, 0; }
  int IsMatterInsideCB(int, void**, int*) override { return ++matterCalls, 0; }
  void CandidateDiscoCellsCB(int, void**, BasicList*) override { ++candidateCalls; }

  int Calls() const { return containedCalls + enclosingCalls + matterCalls + candidateCalls; }

  int containedCalls = 0;
  int enclosingCalls = 0;
  int matterCalls = 0;
  int candidateCalls = 0;
};

class KyrDisconnectGatewayFixture : public ::testing::Test {
 protected:
  void SetUp() override { KyrOrxOutput::RedirectStandardToStrings(true); }
  void TearDown() override { KyrOrxOutput::RedirectStandardToStrings(false); }

  // A closed square of four polylines, declared with its four junctions.
  std::vector<KyrSkinCell*> Square(KyrDisconnectEngine& engine, double x, double y, double size) {
    // Counter-clockwise from the lower left corner; side i runs from corner i to corner i + 1, and
    // the modulo brings side 3 back to corner 0.
    const std::pair<double, double> corners[4] = {
        {x, y}, {x + size, y}, {x + size, y + size}, {x, y + size}};
    std::vector<KyrSkinCell*> sides;
    for (int i = 0; i < 4; ++i) {
      polylines_.push_back(std::make_unique<Polyline>());
      polylines_.back()->points = {corners[i], corners[(i + 1) % 4]};
      sides.push_back(engine.AddSkinCell(polylines_.back().get()));
    }
    // A junction needs both of its sides, so the junctions are declared in a second loop. Junction
    // i takes the end of side i with flag 0 and the start of side i + 1 with flag 1.
    for (int i = 0; i < 4; ++i) {
      KyrSkinCell* pair[2] = {sides[static_cast<std::size_t>(i)],
                              sides[static_cast<std::size_t>((i + 1) % 4)]};
      int flags[2] = {0, 1};
      engine.AddConnection(2, pair, flags);
    }
    return sides;
  }

  // The engine is given the raw addresses of these polylines. Holding them by unique_ptr keeps the
  // addresses fixed while the vector grows, and as fixture members they outlive a client local to
  // the test body.
  std::vector<std::unique_ptr<Polyline>> polylines_;
};

TEST_F(KyrDisconnectGatewayFixture, FreshGateway_HasOnlyTheExteriorCellAndDisconnectsNothing) {
  PlaneClient client;
  ASSERT_NE(dynamic_cast<KyrDisconnectGateway*>(client.GetGateway()), nullptr);
  EXPECT_EQ(client.GetNumberOfDisconnectCells(), 0);
  EXPECT_EQ(client.GetDisconnectCell(0), nullptr);
  KyrDisconnectCell* exterior = client.GetExteriorDisconnectCell();
  ASSERT_NE(exterior, nullptr);
  EXPECT_EQ(client.GetNumberOfSkinCells(exterior), 2);
  EXPECT_EQ(client.GetNumberOfExteriorSkinCells(), 2);
  // A null cell stands for the dangling skin cells, of which there are none yet; this is why
  // asking for number 0 of them throws further down.
  EXPECT_EQ(client.GetNumberOfSkinCells(nullptr), 0);
  // Both start at 5, a value the checks below do not expect, so a call that left them unwritten
  // would be noticed.
  int component = 5, left = 5;
  KyrSkinCell* initial = client.GetExteriorSkinCell(1, component, left);
  ASSERT_NE(initial, nullptr);
  EXPECT_EQ(client.GetSkinCellClientId(initial), nullptr);
  EXPECT_EQ(component, 0);
  EXPECT_EQ(left, 1);
  EXPECT_EQ(client.Disconnect(), 0);
  client.SetOptimisationMode(1);
  EXPECT_EQ(client.Disconnect(), 0);
  // Neither of the two Disconnect calls, one before and one after the change of optimisation mode,
  // asked the client anything.
  EXPECT_EQ(client.Calls(), 0);
  EXPECT_THROW(client.GetSkinCell(nullptr, 0, component, left), KyrTopOpIntError);
  EXPECT_NE(KyrOrxOutput::GetOut().GetText().find("bad dangling cell index passed to GetSkinCell"),
            std::string::npos);
}

TEST_F(KyrDisconnectGatewayFixture, Declarations_RefuseNullIdentifiersAndBadOrders) {
  PlaneClient client;
  EXPECT_THROW(client.AddSkinCell(nullptr), KyrTopOpIntError);
  Polyline line;
  KyrSkinCell* cell = client.AddContainerSkinCell(&line);
  EXPECT_EQ(cell->GetContainmentLevel(), 1);
  int flags[1] = {0};
  EXPECT_THROW(client.AddConnection(0, &cell, flags), KyrTopOpIntError);
  // A null array and an array holding a null entry are both let through without an error, unlike
  // the order 0 above, and neither gives the declared cell a link.
  client.AddConnection(1, nullptr, flags);
  KyrSkinCell* none[1] = {nullptr};
  client.AddConnection(1, none, flags);
  EXPECT_EQ(cell->GetNbLinks(), 0);
  client.AddConnection(1, &cell, flags);
  EXPECT_EQ(cell->GetNbLinks(), 1);
}

TEST_F(KyrDisconnectGatewayFixture, IsContained_AnswersOneForNoBoundaryAndRefusesAMix) {
  PlaneClient client;
  Polyline point{{{0.5, 0.5}}};
  Polyline edge{{{0, 0}, {1, 0}}};
  void* none[2] = {nullptr, nullptr};
  EXPECT_EQ(client.IsContained(&point, 0, none), 1);
  // Two null identifiers count as no boundary at all, just like n = 0. Only a mix of null and real
  // identifiers is refused.
  EXPECT_EQ(client.IsContained(&point, 2, none), 1);
  void* mixed[2] = {&edge, nullptr};
  EXPECT_THROW(client.IsContained(&point, 2, mixed), KyrTopOpIntError);
  EXPECT_NE(KyrOrxOutput::GetOut().GetText().find("IsContained, corrupt external boundary"),
            std::string::npos);
  // The three calls were settled, by an answer or by an error, before the client callback was
  // reached.
  EXPECT_EQ(client.containedCalls, 0);
}

TEST_F(KyrDisconnectGatewayFixture, IsSetEnclosing_AsksIsContainedAndChecksNeighbours) {
  PlaneClient client;
  auto square = Square(client, 0, 0, 2);
  Polyline in{{{1, 1}}}, alsoIn{{{1.5, 1}}}, out{{{5, 5}}};
  void* domain[4];
  for (int i = 0; i < 4; ++i)
    domain[i] = client.GetSkinCellClientId(square[static_cast<std::size_t>(i)]);
  short sides[4] = {1, 1, 1, 1};
  KyrPGMDisconnectGateway* gateway = client.GetGateway();
  void* agreeing[2] = {&in, &alsoIn};
  // Both test points lie inside the square, yet one containment call is enough: without the
  // checks, a single test cell decides for the whole set.
  EXPECT_EQ(gateway->IsSetEnclosingSkinCellsCB(4, domain, sides, 2, agreeing), 1);
  EXPECT_EQ(client.containedCalls, 1);
  EXPECT_EQ(client.GetNbIsSetEnclosingCB(), -1);
  // The second option turns the consistency checks on. The test cells are then compared with each
  // other, so (1, 1) inside and (5, 5) outside the same domain is an error instead of an answer.
  client.SetDebugOptions(0, 1, 0);
  void* disagreeing[2] = {&in, &out};
  EXPECT_THROW(gateway->IsSetEnclosingSkinCellsCB(4, domain, sides, 2, disagreeing),
               KyrTopOpIntError);
  EXPECT_THROW(gateway->IsSetEnclosingSkinCellsCB(4, domain, sides, 0, disagreeing),
               KyrTopOpIntError);
}

// Two disjoint squares are declared, A first; the first cell made shows the seed of the first
// integration.
struct SeedRow {
  const char* name;
  // True when the squares are to be integrated as declared, which makes the first square the seed;
  // false makes it the last one.
  bool declarationOrder;
  // True to run the gateway one level below the iterative rewrite.
  bool olderCollection;
};
// Found by GoogleTest through the argument's type, so that a failure shows the row's name rather
// than its raw bytes.
void PrintTo(const SeedRow& row, std::ostream* os) { *os << row.name; }

class KyrDisconnectSeed : public KyrDisconnectGatewayFixture,
                          public ::testing::WithParamInterface<SeedRow> {};

TEST_P(KyrDisconnectSeed, FirstIntegration_TakesTheSeedOfTheIntegrationOrder) {
  KyrSoftwareConfiguration configuration;
  // The level goes into the configuration before the client is built from it; the gateway's own
  // level is checked below to make sure that it was taken up.
  if (GetParam().olderCollection)
    configuration.SetOrxLevel("KyrDisconnectGateway",
                              KyrOrxVersionLevel_Disconnect_IterativeRewrite - 1);
  PlaneClient client(&configuration);
  auto* gateway = dynamic_cast<KyrDisconnectGateway*>(client.GetGateway());
  ASSERT_NE(gateway, nullptr);
  EXPECT_EQ(gateway->GetGatewayLevel() < KyrOrxVersionLevel_Disconnect_IterativeRewrite,
            GetParam().olderCollection);
  auto a = Square(client, 0, 0, 1);
  auto b = Square(client, 5, 0, 1);
  if (GetParam().declarationOrder) client.SetIntegrationInDeclarationOrder();
  EXPECT_EQ(client.Disconnect(), 2);
  // The first cell made is the seed's square, whose integration asked no client question (the
  // exterior cell was the only container and its boundary has no client identifier).
  const auto& expected = GetParam().declarationOrder ? a : b;
  KyrDisconnectCell* first = client.GetDisconnectCell(0);
  ASSERT_NE(first, nullptr);
  // A set, because the order in which the cell lists its four sides is not part of what is tested.
  std::set<KyrSkinCell*> bounding;
  for (int i = 0; i < client.GetNumberOfSkinCells(first); ++i) {
    int component = 5, left = 5;
    bounding.insert(client.GetSkinCell(first, i, component, left));
    // Component 0 marks a skin cell on the boundary; a lone square has no other component.
    EXPECT_EQ(component, 0);
  }
  EXPECT_EQ(bounding, std::set<KyrSkinCell*>(expected.begin(), expected.end()));
}

INSTANTIATE_TEST_SUITE_P(Orders, KyrDisconnectSeed,
                         ::testing::Values(SeedRow{"LastDeclared", false, false},
                                           SeedRow{"FirstDeclared", true, false},
                                           SeedRow{"LastDeclaredOlderCollection", false, true},
                                           SeedRow{"FirstDeclaredOlderCollection", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
