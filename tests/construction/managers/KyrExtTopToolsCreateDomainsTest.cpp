// The generic grouping of the create-domains extension, run on its own: orientations propagated
// across a shared edge by the sides the two faces use it on, given orientations kept or
// reported, one run only, and the options that wrap closed shells and add the domains to the
// body.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "construction/KyrCreateDomainsFixture.h"
#include "KyrExtTopToolsCreateDomains.h"

namespace {

using namespace KyrCreateDomainsFixture;

// The extension, released at the end of the test.
class KyrExtTopToolsCreateDomainsTest : public ::testing::Test {
 protected:
  ~KyrExtTopToolsCreateDomainsTest() override { ext_->Release(); }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrExtTopToolsCreateDomains* ext_ = new KyrExtTopToolsCreateDomains();
};

// Two squares sharing the edge (1,0,0)-(1,1,0). The first runs it upwards; the second runs it
// upwards too (same side) or downwards (opposite side).
struct TwoFacesRow {
  const char* name;
  bool sameSide;
  std::vector<int> given;
  std::vector<int> expected;  // final orientation of each face
  int consistent;
};
void PrintTo(const TwoFacesRow& row, std::ostream* os) { *os << row.name; }

class KyrExtTopToolsCreateDomainsTwoFaces : public KyrExtTopToolsCreateDomainsTest,
                                            public ::testing::WithParamInterface<TwoFacesRow> {};

TEST_P(KyrExtTopToolsCreateDomainsTwoFaces, SharedEdge_OrientationsFollowTheSides) {
  const TwoFacesRow& row = GetParam();
  KyrVqFace* first = Square(brep_, 0);
  KyrVqFace* second =
      row.sameSide ? brep_.MakeFace(KyrMathPoint(1, 0, 0), KyrMathVector(0, 1, 0),
                                    KyrMathVector(1, 0, 0), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}})
                   : Square(brep_, 1);
  ext_->SetBody(brep_.BodyItf());
  ext_->SetCells(Pick(std::vector<KyrVqFace*>{first, second}, {0, 1}), Ints(row.given));
  ASSERT_EQ(ext_->RunOperator(), 0);

  KyrListPtrKyrDomain domains;
  ASSERT_EQ(ext_->GetDomains(domains), 0);
  ASSERT_EQ(domains.Size(), 1);
  EXPECT_EQ(KindOf(domains[1]), Kind::kShell);
  EXPECT_TRUE(ConsistentlyOriented(domains[1], false));
  EXPECT_TRUE(BodyHolds(brep_.BodyItf(), domains[1]));
  KyrRawCollint orientations;
  EXPECT_EQ(ext_->GetOrientations(orientations), row.consistent);
  EXPECT_EQ(orientations, Ints(row.expected));
  const std::vector<Use> uses = UsesOf(domains[1]);
  ASSERT_EQ(uses.size(), 2u);
  EXPECT_EQ(uses[0].cell, first);
  EXPECT_EQ(uses[0].orientation, row.expected[0]);
  EXPECT_EQ(uses[1].cell, second);
  EXPECT_EQ(uses[1].orientation, row.expected[1]);
}

INSTANTIATE_TEST_SUITE_P(
    Sides, KyrExtTopToolsCreateDomainsTwoFaces,
    ::testing::Values(TwoFacesRow{"OppositeSides_SameOrientation", false, {}, {1, 1}, 1},
                      TwoFacesRow{"SameSide_OppositeOrientations", true, {}, {1, -1}, 1},
                      TwoFacesRow{"SeedGivenMinusOne_GroupFollows", true, {-1}, {-1, 1}, 1},
                      TwoFacesRow{"BothGivenAndKept", false, {1, 1}, {1, 1}, 1},
                      TwoFacesRow{"SecondGivenDisagrees_Propagated", false, {1, -1}, {1, 1}, 0},
                      TwoFacesRow{"FreeValueGiven_Reported", true, {2, 2}, {1, -1}, 0},
                      TwoFacesRow{"InvalidValueGiven_Reported", false, {5}, {1, 1}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KyrExtTopToolsCreateDomainsTest, SecondRun_AnswersTheFirstStatus) {
  ext_->SetCells(Pick(std::vector<KyrVqFace*>{Square(brep_, 0)}, {0}), KyrRawCollint());
  EXPECT_EQ(ext_->GetStatus(), -1);
  EXPECT_EQ(ext_->RunOperator(), 1);  // no body
  ext_->SetBody(brep_.BodyItf());
  EXPECT_EQ(ext_->RunOperator(), 1);
  KyrListPtrKyrDomain domains;
  EXPECT_EQ(ext_->GetDomains(domains), 1);
  EXPECT_EQ(domains.Size(), 0);
  EXPECT_EQ(brep_.BodyItf()->GetNbDomains(), 0);
}

TEST_F(KyrExtTopToolsCreateDomainsTest, NoCells_SucceedsWithoutBody) {
  EXPECT_EQ(ext_->RunOperator(), 0);
  KyrListPtrKyrDomain domains;
  EXPECT_EQ(ext_->GetDomains(domains), 0);
  EXPECT_EQ(domains.Size(), 0);
}

// The closed box becomes a lump only on request; without adding to the body the domains are
// made but the body does not hold them.
struct OptionsRow {
  const char* name;
  bool lumps;
  bool addToBody;
};
void PrintTo(const OptionsRow& row, std::ostream* os) { *os << row.name; }

class KyrExtTopToolsCreateDomainsOptions : public KyrExtTopToolsCreateDomainsTest,
                                           public ::testing::WithParamInterface<OptionsRow> {};

TEST_P(KyrExtTopToolsCreateDomainsOptions, ClosedBox_WrappedAndAddedAsAsked) {
  const OptionsRow& row = GetParam();
  ext_->SetBody(brep_.BodyItf());
  ext_->SetCells(Pick(BoxFaces(brep_), {1, 4, 2, 5, 0, 3}), KyrRawCollint());
  ext_->SetCreateLumps(row.lumps);
  ext_->SetAddDomainsToBody(row.addToBody);
  ASSERT_EQ(ext_->RunOperator(), 0);
  // One connector per edge of the box, each linking two faces.
  EXPECT_EQ(ext_->GetNbConnectors(), 12);
  KyrListPtrKyrDomain domains;
  ASSERT_EQ(ext_->GetDomains(domains), 0);
  ASSERT_EQ(domains.Size(), 1);
  ASSERT_EQ(KindOf(domains[1]), row.lumps ? Kind::kLump : Kind::kShell);
  KyrDomain* shell = row.lumps ? ShellOfLump(domains[1]) : domains[1];
  ASSERT_NE(shell, nullptr);
  EXPECT_TRUE(IsClosed(shell));
  EXPECT_TRUE(ConsistentlyOriented(shell, true));
  EXPECT_EQ(BodyHolds(brep_.BodyItf(), domains[1]), row.addToBody);
  EXPECT_EQ(brep_.BodyItf()->GetNbDomains(), row.addToBody ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Options, KyrExtTopToolsCreateDomainsOptions,
                         ::testing::Values(OptionsRow{"Shell", false, true},
                                           OptionsRow{"Lump", true, true},
                                           OptionsRow{"LumpNotAdded", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A vertex given with the edges it bounds starts no domain of its own; a lone vertex becomes a
// vertex in volume.
TEST_F(KyrExtTopToolsCreateDomainsTest, Vertices_JoinTheirEdgesOrStandAlone) {
  const std::vector<KyrVqEdge*> path = PathEdges(brep_);
  KyrVqVertex* inner = brep_.Vertex(KyrMathPoint(1, 0, 0));
  KyrVqVertex* alone = brep_.Vertex(KyrMathPoint(5, 5, 5));
  KyrListPtrKyrCell cells = Pick(path, {0, 1, 2});
  cells.Append(Itf(inner));
  cells.Append(Itf(alone));
  ext_->SetBody(brep_.BodyItf());
  ext_->SetCells(cells, KyrRawCollint());
  ASSERT_EQ(ext_->RunOperator(), 0);
  KyrListPtrKyrDomain domains;
  ASSERT_EQ(ext_->GetDomains(domains), 0);
  ASSERT_EQ(domains.Size(), 2);
  EXPECT_EQ(KindOf(domains[1]), Kind::kWire);
  EXPECT_TRUE(Chained(domains[1], false));
  EXPECT_EQ(UsesOf(domains[1]).size(), 3u);
  EXPECT_NE(KyrOrxTopologyImpl::GetImplementVqVertexInVolume(domains[2]), nullptr);
  ASSERT_EQ(UsesOf(domains[2]).size(), 1u);
  EXPECT_EQ(UsesOf(domains[2])[0].cell, alone);
}

// A face whose loop runs along its slit both ways meets the slit a second time and registers
// nothing more: the slit still links it to the one other face that uses it, and both come into
// one shell; the seam face is not linked to itself.
TEST_F(KyrExtTopToolsCreateDomainsTest, SeamFace_SecondMeetingStopsItsRegistration) {
  KyrVqFace* seam = brep_.MakeSeamFace();
  // A vertical square whose first edge is the slit (0,0,0)-(0.5,0.5,0).
  const double d = std::sqrt(0.5);
  KyrVqFace* wall = brep_.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(d, d, 0),
                                   KyrMathVector(0, 0, 1), {{{0, 0}, {d, 0}, {d, 1}, {0, 1}}});
  ASSERT_EQ(brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(0.5, 0.5, 0)), brep_.SeamEdge());
  ext_->SetBody(brep_.BodyItf());
  ext_->SetCells(Pick(std::vector<KyrVqFace*>{seam, wall}, {0, 1}), KyrRawCollint());
  ASSERT_EQ(ext_->RunOperator(), 0);
  KyrListPtrKyrDomain domains;
  ASSERT_EQ(ext_->GetDomains(domains), 0);
  ASSERT_EQ(domains.Size(), 1);
  EXPECT_EQ(KindOf(domains[1]), Kind::kShell);
  const std::vector<Use> uses = UsesOf(domains[1]);
  ASSERT_EQ(uses.size(), 2u);
  EXPECT_EQ(uses[0].cell, seam);
  EXPECT_EQ(uses[1].cell, wall);
}

}  // namespace
