// The bounded-domains scanner run by the model's walker on the shared models: the one-level
// upward walk from a cell (each domain once, with the cell's orientation in it checked against
// the domain's own answer), the downward search for a cell from its body, and the caller's
// array shorter than the answer.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrOrxnull.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrVqBody.h"
#include "KyrVqDomain.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLinkType.h"
#include "KyrVqLoop.h"
#include "KyrVqScanGetBoundedDomains.h"
#include "KyrVqShell.h"
#include "KyrVqTopology.h"
#include "KyrVqVertex.h"
#include "KyrVqVertexInFace.h"

namespace {

using Entries = std::vector<KyrVqScanGetBoundedDomains::Entry>;

// Fixture whose tests each get a new factory and a model builder working in it. A walk hands the
// cells it meets to the scanner, and the tests compare the scanner's entries with the model's own
// answers. factory_ has to stay declared before brep_, which is constructed from it.
class KyrVqScanBoundedDomainsTest : public ::testing::Test {
 protected:
  // The count lives outside the fixture, so it is cleared here; otherwise the zero checks closing
  // some tests would include what earlier tests left.
  void SetUp() override { KyrOrxnullHooks::Reset(); }

  // The domains above `cell` by the one-level upward walk with the bounded action.
  static Entries Above(KyrVqTopology* cell, bool withOrientations = true) {
    // The array serves only to ask for orientations: a null pointer in its place switches them
    // off. The results are read from the scanner's entries, so the array may end with this call.
    short orientations[8] = {};
    KyrVqScanGetBoundedDomains scanner(cell, nullptr, withOrientations ? orientations : nullptr, 8);
    cell->Up(KyrVqTopology::ScanOneLevel, KyrVqTopology::ActionAskScanner, &scanner,
             static_cast<KyrVqTopology*>(nullptr), 0);
    return scanner.GetEntries();
  }

  // The orientation that `domain` itself gives `cell`.
  static short OwnAnswer(KyrVqTopology* domain, KyrVqTopology* cell) {
    // Preset to 2, so a domain that writes no orientation answers the same value as an entry left
    // unset.
    short orientation = 2;
    KyrVqDomain* d = domain->CastToDomain();
    // Zero matches neither a side (1 or -1) nor the unset 2, so an entry that is no domain cannot
    // pass for a valid one.
    if (!d) return 0;
    d->GetCellRank(static_cast<KyrCell*>(cell->GetInterface()), &orientation);
    return orientation;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

TEST_F(KyrVqScanBoundedDomainsTest, CubeEdge_TwoLoopsEachOnceWithTheLoopsOwnOpposedOrientations) {
  const KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrVqEdge* edge = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  const Entries entries = Above(edge);
  ASSERT_EQ(entries.size(), 2u);
  const KyrVqLoop* bottom = KyrTestBrep::Loops(cube.faces[0]).front();
  const KyrVqLoop* front = KyrTestBrep::Loops(cube.faces[2]).front();
  // The order in which the walk meets the two loops is left open, so both orders pass.
  EXPECT_TRUE((entries[0].domain == bottom && entries[1].domain == front) ||
              (entries[0].domain == front && entries[1].domain == bottom));
  for (const auto& entry : entries) {
    EXPECT_EQ(entry.orientation, OwnAnswer(entry.domain, edge));
  }
  // A product of -1 is possible only with one 1 and one -1: the two faces run along their common
  // edge in opposite directions.
  EXPECT_EQ(entries[0].orientation * entries[1].orientation, -1);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST_F(KyrVqScanBoundedDomainsTest, FaceShellsAndSeam_OrientationsTable) {
  const KyrTestBrep::Solid cubes = brep_.MakeTwoCubes();
  KyrVqFace* seamFace = brep_.MakeSeamFace();
  KyrVqLoop* seamLoop = KyrTestBrep::Loops(seamFace).front();
  struct Row {
    const char* name;
    KyrVqTopology* cell;
    std::vector<KyrVqTopology*> domains;
    // Runs parallel to `domains`: orientations[i] is expected in domains[i]. The seam edge expects
    // 2 although orientations are asked for, since its loop uses it twice and no single side
    // describes it.
    std::vector<short> orientations;
  } rows[] = {
      {"OuterFaceOfFirstCube", cubes.faces[0], {cubes.shells[0]}, {1}},
      {"SharedFaceInBothShells", cubes.faces[5], {cubes.shells[0], cubes.shells[1]}, {1, -1}},
      {"OuterFaceOfSecondCube", cubes.faces[10], {cubes.shells[1]}, {1}},
      {"SeamEdgeMetTwiceInItsLoop", brep_.SeamEdge(), {seamLoop}, {2}},
      {"VertexBoundsEdgesOnly", brep_.Vertex(KyrMathPoint(0, 0, 0)), {}, {}},
  };
  for (const Row& row : rows) {
    const Entries entries = Above(row.cell);
    // Equal sizes together with the search below prove that each domain comes once: two entries in
    // which both shells are found leave no room for a repeat. For the vertex row this is the whole
    // check, as the loop then has nothing to run over.
    ASSERT_EQ(entries.size(), row.domains.size()) << row.name;
    for (size_t i = 0; i < row.domains.size(); ++i) {
      bool found = false;
      for (const auto& entry : entries) {
        if (entry.domain != row.domains[i]) continue;
        found = true;
        EXPECT_EQ(entry.orientation, row.orientations[i]) << row.name << " " << i;
      }
      EXPECT_TRUE(found) << row.name << " " << i;
    }
  }
  // Starts at 0, which is no side, so the -1 expected below must have been written by the shell.
  short inShell = 0;
  cubes.shells[1]->Owns(static_cast<KyrCell*>(cubes.faces[5]->GetInterface()), &inShell);
  EXPECT_EQ(inShell, -1) << "the shell's own answer for the shared face";
}

TEST_F(KyrVqScanBoundedDomainsTest, WithoutOrientationArray_EveryOrientationStaysUnset) {
  brep_.MakeTwoCubes();
  // This edge closes the shared face at x = 1 from below, so it lies in the loops of that face and
  // of both cubes' bottoms: three entries.
  const Entries entries = Above(brep_.Edge(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0)), false);
  ASSERT_EQ(entries.size(), 3u) << "the edge of the shared face lies in three loops";
  for (const auto& entry : entries) EXPECT_EQ(entry.orientation, 2);
}

TEST_F(KyrVqScanBoundedDomainsTest, VertexInFace_PlainLinkGivesNoOrientationAndNoError) {
  const KyrTestBrep::FaceWithVertex made = brep_.MakeVertexInFace();
  const Entries entries = Above(made.vertex);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].domain, made.domain);
  // Orientations are asked for here, yet the plain link leaves the entry at 2. The same kind of
  // link between an edge and a loop raises an error, as the last test shows.
  EXPECT_EQ(entries[0].orientation, 2);
}

TEST_F(KyrVqScanBoundedDomainsTest, SearchForAFaceFromTheBody_FindsEachShellHoldingIt) {
  const KyrTestBrep::Solid cubes = brep_.MakeTwoCubes();
  struct Row {
    const char* name;
    KyrVqFace* face;
    std::vector<KyrVqTopology*> shells;
  } rows[] = {{"OuterFace", cubes.faces[3], {cubes.shells[0]}},
              {"SharedFace", cubes.faces[5], {cubes.shells[0], cubes.shells[1]}}};
  for (const Row& row : rows) {
    // One slot more than the two shells expected at most, so a surplus shell would show in the
    // count without overrunning the array.
    KyrDomain* domains[3] = {};
    KyrVqScanGetBoundedDomains scanner(row.face, domains, nullptr, 3);
    // The walk starts at the body and looks for the face, while the scanner is built on the face
    // whose domains are wanted.
    brep_.Body()->Down(KyrVqTopology::ScanSearch, KyrVqTopology::ActionSearchPaths, &scanner,
                       row.face, 0, nullptr);
    // The copy must precede any reading of `domains`. Stopping on a wrong count also keeps the
    // search below within the filled slots.
    ASSERT_EQ(scanner.CopyResults(), static_cast<int>(row.shells.size())) << row.name;
    for (size_t i = 0; i < row.shells.size(); ++i) {
      bool found = false;
      for (size_t j = 0; j < row.shells.size(); ++j)
        found = found || domains[j] == row.shells[i]->GetInterface();
      EXPECT_TRUE(found) << row.name << " " << i;
    }
  }
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST_F(KyrVqScanBoundedDomainsTest, RoomForOneOfThree_AnswersThreeAndWritesOne) {
  brep_.MakeTwoCubes();
  KyrVqEdge* edge = brep_.Edge(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0));
  // A marker address that is only compared, never dereferenced. Unlike null, it tells an untouched
  // slot from one written with null.
  KyrDomain* unwritten = reinterpret_cast<KyrDomain*>(0x1);
  KyrDomain* domains[3] = {unwritten, unwritten, unwritten};
  short orientations[3] = {77, 77, 77};
  // The scanner is told of one slot while the arrays have three, so a write past the limit would
  // land on a marker and be seen.
  KyrVqScanGetBoundedDomains scanner(edge, domains, orientations, 1);
  edge->Up(KyrVqTopology::ScanOneLevel, KyrVqTopology::ActionAskScanner, &scanner,
           static_cast<KyrVqTopology*>(nullptr), 0);
  // The answer is the full number of domains, not the number written, so a caller can tell that
  // its array was too short.
  EXPECT_EQ(scanner.CopyResults(), 3);
  EXPECT_EQ(domains[0], scanner.GetEntries()[0].domain->GetInterface());
  EXPECT_EQ(orientations[0], scanner.GetEntries()[0].orientation);
  EXPECT_TRUE(orientations[0] == 1 || orientations[0] == -1);
  EXPECT_EQ(domains[1], unwritten);
  EXPECT_EQ(orientations[1], 77);
}

TEST_F(KyrVqScanBoundedDomainsTest, LinkThatDoesNotFitTheDomain_RaisesInvalidUpwardModelling) {
  const KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrVqEdge* edge = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrVqLoop* loop = KyrTestBrep::Loops(cube.faces[0]).front();
  short orientations[2] = {};
  struct Row {
    const char* name;
    KyrVqTopology* lower;
    KyrVqTopology* upper;
    KyrVqLinkType link;
  } rows[] = {
      {"FaceInShellByLocatedLink", cube.faces[0], cube.shells[0], KyrVqLinkType::Located(1)},
      {"EdgeInLoopByOrientedLink", edge, loop, KyrVqLinkType::Oriented(1)},
      {"EdgeInLoopByPlainLink", edge, loop, KyrVqLinkType::Plain()},
  };
  for (const Row& row : rows) {
    // `bounded` is called directly with a made-up link, lower cell first, because the links of a
    // well-built model would not give these mismatches.
    KyrVqScanGetBoundedDomains scanner(row.lower, nullptr, orientations, 2);
    EXPECT_EQ(KyrTestModel::CodeOf([&] { scanner.bounded(row.lower, row.upper, row.link); }),
              0x20009)
        << row.name;
    // Without an orientation array the same three links pass with code 0: the link is judged only
    // when an orientation has to be drawn from it.
    KyrVqScanGetBoundedDomains unoriented(row.lower, nullptr, nullptr, 2);
    EXPECT_EQ(KyrTestModel::CodeOf([&] { unoriented.bounded(row.lower, row.upper, row.link); }), 0)
        << row.name << " without orientations";
  }
}

}  // namespace
