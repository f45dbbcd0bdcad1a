// The geometric rules that decide the orientation of a result domain of the compatible fusion
// when its input domains disagree: the answer depends on the domain alone and is the opposite
// for the same domain read the other way round.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopCompatibleOrx.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqWire.h"

namespace {

using P = KyrMathPoint;

struct WireRuleRow {
  const char* name;
  std::vector<P> corners;  // the wire runs through them in order (last == first: closed)
  bool invert;
  /// Names the row in the test output.
  friend void PrintTo(const WireRuleRow& row, std::ostream* os) { *os << row.name; }
};

class KyrTopCompatibleWireRuleTest : public ::testing::TestWithParam<WireRuleRow> {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    ForgetOwedMembersMet();
  }
  KyrDomain* WireThrough(KyrTestBrep& brep, const std::vector<P>& corners) {
    KyrVqWire* wire = brep.Body()->CreateWireInContainer();
    for (std::size_t i = 1; i < corners.size(); ++i) {
      KyrVqEdge* edge = brep.Edge(corners[i - 1], corners[i]);
      KyrVqVertex* start = nullptr;
      KyrVqVertex* end = nullptr;
      edge->GetVerticesImpl(&start, &end);
      // An edge made the other way round is used against its own direction.
      wire->AddCellImpl(edge, start == brep.Vertex(corners[i - 1]) ? 1 : -1);
    }
    auto* itf = static_cast<KyrDomain*>(wire->GetInterface());
    brep.Body()->AddDomain(itf, 3);
    return itf;
  }
  KyrGeoFactory factory_;
};

// The wire and the same wire read backwards (in a body of their own) get opposite answers.
TEST_P(KyrTopCompatibleWireRuleTest, AnswerAndTheOppositeForTheReversedWire) {
  const WireRuleRow& row = GetParam();
  KyrTestBrep forward(factory_);
  KyrDomain* wire = WireThrough(forward, row.corners);
  EXPECT_EQ(KyrTopCompatibleOrx::IsWireToInvert(wire, forward.BodyItf()), row.invert);
  KyrTestBrep backward(factory_);
  const std::vector<P> reversed(row.corners.rbegin(), row.corners.rend());
  KyrDomain* other = WireThrough(backward, reversed);
  EXPECT_EQ(KyrTopCompatibleOrx::IsWireToInvert(other, backward.BodyItf()), !row.invert);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrTopCompatibleWireRuleTest,
    ::testing::Values(
        // Open: inverted when the greater end (by x, then y, then z) is the start.
        WireRuleRow{"OpenStartingAtTheGreaterEnd", {P(2, 0, 0), P(1, 1, 0), P(0, 5, 0)}, true},
        WireRuleRow{"OpenEndingAtTheGreaterEnd", {P(0, 0, 0), P(1, 0, 0)}, false},
        WireRuleRow{"OpenEndsDifferingInZOnly", {P(0, 0, 1), P(3, 3, 3), P(0, 0, 0)}, true},
        // Closed: inverted when the way from the greatest vertex goes to its greater neighbour.
        WireRuleRow{"ClosedTowardsTheGreaterNeighbour",
                    {P(0, 0, 0), P(2, 0, 0), P(1, 1, 0), P(0, 0, 0)},
                    true},
        WireRuleRow{"ClosedTowardsTheSmallerNeighbour",
                    {P(0, 0, 0), P(1, 2, 0), P(3, 0, 0), P(1, -2, 0), P(0, 0, 0)},
                    false}),
    [](const auto& info) { return std::string(info.param.name); });

// A missing wire or body, or a domain that is not a wire, is reported and keeps the orientation.
TEST(KyrTopCompatibleWireRule, MissingArguments_ReportedAndFalse) {
  KyrOrxnullHooks::Reset();
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  brep.MakeClosedCube();
  EXPECT_FALSE(KyrTopCompatibleOrx::IsWireToInvert(nullptr, brep.BodyItf()));
  KyrVqDomain* shell = KyrOrxTopologyImpl::GetImplementVqDomain(brep.Body()->GetDomain(1));
  ASSERT_NE(shell, nullptr);
  EXPECT_FALSE(KyrTopCompatibleOrx::IsWireToInvert(static_cast<KyrDomain*>(shell->GetInterface()),
                                                   brep.BodyItf()));
  EXPECT_EQ(KyrOrxnullHooks::Count(), 2);
}

// The comparison of the directions of two cells: the normals of two faces at a point inside the
// first (projected onto the second's surface), the tangents of two edges at the middle of the
// first (placed on the second's curve).
struct FaceRow {
  const char* name;
  P origin;
  KyrMathVector u, v;  // the second face's plane (the first is z = 0 along x and y)
  int answer;
  /// Names the row in the test output.
  friend void PrintTo(const FaceRow& row, std::ostream* os) { *os << row.name; }
};

// Two cells of one model compared at the current level, over a table of rows of type `Row`.
template <typename Row>
class KyrTopCompatibleCompareCellsTest : public ::testing::TestWithParam<Row> {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    ForgetOwedMembersMet();
  }
  void TearDown() override { configuration_->Release(); }
  // The comparison of `first` with `second` answers `answer`, meeting no owed member and
  // reporting no missing argument.
  void ExpectAnswer(KyrVqCell* first, KyrVqCell* second, int answer) {
    EXPECT_EQ(KyrTopCompatibleOrx::CompareCellsOri(Itf(first), Itf(second), brep_.BodyItf(),
                                                   configuration_),
              answer);
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  }
  static KyrCell* Itf(KyrVqCell* cell) { return static_cast<KyrCell*>(cell->GetInterface()); }
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
};

using KyrTopCompatibleCompareFacesTest = KyrTopCompatibleCompareCellsTest<FaceRow>;

TEST_P(KyrTopCompatibleCompareFacesTest, NormalsAtAPointInside) {
  const FaceRow& row = GetParam();
  KyrVqFace* first = brep_.MakeFace(P(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
                                    {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
  KyrVqFace* second = brep_.MakeFace(row.origin, row.u, row.v, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
  ExpectAnswer(first, second, row.answer);
}

// Half the angle tolerance off a direction.
const double kTilt = 0.5 * 0.0087266463;

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrTopCompatibleCompareFacesTest,
    ::testing::Values(
        FaceRow{"SameSide", P(0, 0, 1), KyrMathVector(0, 1, 0), KyrMathVector(-1, 0, 0), 1},
        FaceRow{"OtherSide", P(0, 0, 1), KyrMathVector(0, 1, 0), KyrMathVector(1, 0, 0), -1},
        FaceRow{"Across", P(0, 0, 0), KyrMathVector(0, 1, 0), KyrMathVector(0, 0, 1), 2},
        // Normals a little short of opposite are opposite.
        FaceRow{"AlmostOpposite", P(0, 0, 1), KyrMathVector(0, 1, 0),
                KyrMathVector(std::cos(kTilt), 0, std::sin(kTilt)), -1},
        FaceRow{"AlmostTheSame", P(0, 0, 1), KyrMathVector(0, 1, 0),
                KyrMathVector(-std::cos(kTilt), 0, std::sin(kTilt)), 1}),
    [](const auto& info) { return std::string(info.param.name); });

struct EdgeRow {
  const char* name;
  P from, to;  // the second edge (the first runs from (0, 0, 0) to (2, 0, 0))
  int answer;
  /// Names the row in the test output.
  friend void PrintTo(const EdgeRow& row, std::ostream* os) { *os << row.name; }
};

using KyrTopCompatibleCompareEdgesTest = KyrTopCompatibleCompareCellsTest<EdgeRow>;

TEST_P(KyrTopCompatibleCompareEdgesTest, TangentsAtTheMiddleOfTheFirst) {
  const EdgeRow& row = GetParam();
  KyrVqEdge* first = brep_.Edge(P(0, 0, 0), P(2, 0, 0));
  KyrVqEdge* second = brep_.Edge(row.from, row.to);
  ExpectAnswer(first, second, row.answer);
}

INSTANTIATE_TEST_SUITE_P(Rows, KyrTopCompatibleCompareEdgesTest,
                         ::testing::Values(EdgeRow{"SameWay", P(0.5, 0, 0), P(1.5, 0, 0), 1},
                                           EdgeRow{"OtherWay", P(1.5, 0, 0), P(0.5, 0, 0), -1},
                                           EdgeRow{"Across", P(1, -1, 0), P(1, 1, 0), 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// Below the non-canonical level the middle of the first edge is placed on the second's curve by
// the foot of the point on the whole curve: the rows answer as at the newest level, and an edge
// beside the first, on a curve the middle does not lie on, is compared all the same.
TEST(KyrTopCompatibleCompareCells, OlderLevels_TheFootOnTheWholeCurve) {
  KyrOrxnullHooks::Reset();
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
  configuration->SetOrxLevel("CompareCellsOri",
                             KyrOrxVersionLevel_TopCompatible_CompareOriNonCanonical - 1);
  KyrVqEdge* first = brep.Edge(P(0, 0, 0), P(2, 0, 0));
  auto compare = [&](const P& from, const P& to) {
    return KyrTopCompatibleOrx::CompareCellsOri(
        static_cast<KyrCell*>(first->GetInterface()),
        static_cast<KyrCell*>(brep.Edge(from, to)->GetInterface()), brep.BodyItf(), configuration);
  };
  EXPECT_EQ(compare(P(0.5, 0, 0), P(1.5, 0, 0)), 1);
  EXPECT_EQ(compare(P(1.8, 0, 0), P(0.2, 0, 0)), -1);
  EXPECT_EQ(compare(P(1, -1, 0), P(1, 1, 0)), 2);
  EXPECT_EQ(compare(P(2, 5, 0), P(0, 5, 0)), -1);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
  configuration->Release();
}

TEST(KyrTopCompatibleCompareCells, MissingArgumentOrNoPlaceOnTheOther_ReportedAndZero) {
  KyrOrxnullHooks::Reset();
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  KyrVqEdge* edge = brep.Edge(P(0, 0, 0), P(2, 0, 0));
  KyrVqEdge* far = brep.Edge(P(0, 5, 0), P(2, 5, 0));
  auto* itf = static_cast<KyrCell*>(edge->GetInterface());
  EXPECT_EQ(KyrTopCompatibleOrx::CompareCellsOri(nullptr, itf, brep.BodyItf(), nullptr), 0);
  EXPECT_EQ(KyrTopCompatibleOrx::CompareCellsOri(itf, itf, nullptr, nullptr), 0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 2);
  // The middle of the first edge does not lie on the second's curve.
  KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
  EXPECT_EQ(KyrTopCompatibleOrx::CompareCellsOri(itf, static_cast<KyrCell*>(far->GetInterface()),
                                                 brep.BodyItf(), configuration),
            0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 3);
  configuration->Release();
}

// The shell rule: a shell and the same shell inverted get opposite answers, closed or open; the
// outward cube is kept as it is.
struct ShellRuleRow {
  const char* name;
  bool closed;
  /// Names the row in the test output.
  friend void PrintTo(const ShellRuleRow& row, std::ostream* os) { *os << row.name; }
};

class KyrTopCompatibleShellRuleTest : public ::testing::TestWithParam<ShellRuleRow> {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    ForgetOwedMembersMet();
  }
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

TEST_P(KyrTopCompatibleShellRuleTest, InvertingTheShellTurnsTheAnswer) {
  KyrVqShell* shell = GetParam().closed ? brep_.MakeClosedCube().shells[0] : brep_.MakeOpenShell();
  ASSERT_EQ(shell->IsClosed(), GetParam().closed);
  auto* itf = static_cast<KyrDomain*>(shell->GetInterface());
  const bool before = KyrTopCompatibleOrx::IsShellToInvert(itf, brep_.BodyItf());
  if (GetParam().closed) {
    EXPECT_FALSE(before);
  }
  shell->Invert();
  EXPECT_EQ(KyrTopCompatibleOrx::IsShellToInvert(itf, brep_.BodyItf()), !before);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

INSTANTIATE_TEST_SUITE_P(Rows, KyrTopCompatibleShellRuleTest,
                         ::testing::Values(ShellRuleRow{"Closed", true},
                                           ShellRuleRow{"Open", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(KyrTopCompatibleShellRule, MissingShellOrBody_ReportedAndFalse) {
  KyrOrxnullHooks::Reset();
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  KyrVqShell* shell = brep.MakeClosedCube().shells[0];
  EXPECT_FALSE(KyrTopCompatibleOrx::IsShellToInvert(nullptr, brep.BodyItf()));
  EXPECT_FALSE(KyrTopCompatibleOrx::IsShellToInvert(static_cast<KyrDomain*>(shell->GetInterface()),
                                                    nullptr));
  EXPECT_EQ(KyrOrxnullHooks::Count(), 2);
}

}  // namespace
