// The toolbox's check that two faces of a shell fold onto each other along an edge curve: two
// faces meet along one edge whose curve holds the boundary line of each; where the boundary of
// the second face runs inside the first the faces overlap, where it stays off the first they
// only leave a gap, and faces meeting exactly never overlap.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "KyrBody.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrSubdSession.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestModel.h"
#include "boolean/KyrToolboxTestFixture.h"
#include "KyrTopologicalOperator.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqWire.h"

namespace {

using KyrTestModel::SubdCodeOf;

class TopOverlapTest : public KyrToolboxTestFixture<KyrTopologicalOperator> {
 protected:
  void SetUp() override {
    KyrToolboxTestFixture::SetUp();
    toolbox_ = new KyrTopologicalOperator(&factory_, data_, brep_.BodyItf(), nullptr);
  }
  static KyrEdge* ItfOf(KyrVqEdge* edge) { return static_cast<KyrEdge*>(edge->GetInterface()); }

  KyrTestBrep brep_{factory_};
};

// The square [0, 1]^2 of the plane z = 0 and the square [0, 1] x [-1, 0] of the plane y = offset
// below its edge along the x axis, in one shell of the body: an offset within the resolution
// makes that edge theirs, and the boundary line of the second face runs along the plane
// y = offset, inside the first face for a positive offset, off it for a negative one.
struct OverlapRow {
  const char* name;
  double offset;
  unsigned char expected;
};
void PrintTo(const OverlapRow& row, std::ostream* os) { *os << row.name; }

class TopOverlapRows : public TopOverlapTest, public ::testing::WithParamInterface<OverlapRow> {};

TEST_P(TopOverlapRows, FacesAlongOneEdge) {
  const OverlapRow& row = GetParam();
  const KyrMathVector x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
  KyrVqFace* top = brep_.MakeFace(KyrMathPoint(0, 0, 0), x, y, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
  KyrVqFace* front =
      brep_.MakeFace(KyrMathPoint(0, row.offset, 0), x, z, {{{0, -1}, {1, -1}, {1, 0}, {0, 0}}});
  KyrVqShell* shell = brep_.Body()->CreateShellInContainer(3);
  shell->AddCellImpl(top, 1);
  shell->AddCellImpl(front, 1);
  brep_.Body()->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
  KyrVqEdge* edge = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  ASSERT_EQ(edge, brep_.Edge(KyrMathPoint(0, row.offset, 0), KyrMathPoint(1, row.offset, 0)))
      << "one edge for both faces";
  EXPECT_EQ(toolbox_->CheckOverlapInEdgeCurve(&factory_, brep_.BodyItf(), edge->GetCurve()),
            row.expected);
  // Along another edge curve of the shell the faces meet nowhere.
  KyrVqEdge* side = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(0, 1, 0));
  EXPECT_EQ(toolbox_->CheckOverlapInEdgeCurve(&factory_, brep_.BodyItf(), side->GetCurve()), 0);
  EXPECT_EQ(KyrSubdSession::IsOutsideAnySubdSession(), 1);
}

INSTANTIATE_TEST_SUITE_P(Offsets, TopOverlapRows,
                         ::testing::Values(OverlapRow{"MeetingExactly", 0.0, 0},
                                           OverlapRow{"SecondRunsIntoTheFirst", 0.0005, 1},
                                           OverlapRow{"GapBetweenThem", -0.0005, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The faces of the closed unit box meet exactly along every edge: no overlap; and a body whose
// only domain is a lump holds no shell to look at.
TEST_F(TopOverlapTest, ExactBoxAndRefusals) {
  KyrTestBrep::Solid box = brep_.MakeClosedCube();
  KyrVqEdge* edge = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  EXPECT_EQ(toolbox_->CheckOverlapInEdgeCurve(&factory_, brep_.BodyItf(), edge->GetCurve()), 0);
  KyrTestBrep open{factory_};
  open.MakeOpenShell();
  for (const KyrMathPoint& to :
       {KyrMathPoint(1, 0, 0), KyrMathPoint(0, 1, 0), KyrMathPoint(0, 0, 1)}) {
    KyrVqEdge* each = open.Edge(KyrMathPoint(0, 0, 0), to);
    EXPECT_EQ(toolbox_->CheckOverlapInEdgeCurve(&factory_, open.BodyItf(), each->GetCurve()), 0);
  }
  EXPECT_EQ(SubdCodeOf([&] {
              toolbox_->CheckOverlapInEdgeCurve(nullptr, brep_.BodyItf(), edge->GetCurve());
            }),
            0x2000du);
  EXPECT_EQ(SubdCodeOf([&] { toolbox_->CheckOverlapInEdgeCurve(&factory_, nullptr, nullptr); }),
            0x2000du);
}

// A body whose domains hold no shell (a lone wire) has no face to fold: 0 at once, without
// opening a session.
TEST_F(TopOverlapTest, NoShell_ZeroWithoutASession) {
  KyrVqWire* wire = brep_.MakeWire();
  ASSERT_NE(wire, nullptr);
  KyrVqEdge* edge = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  ASSERT_NE(edge, nullptr);
  const int32_t sessions = KyrSubdSession::GetNbSession();
  EXPECT_EQ(toolbox_->CheckOverlapInEdgeCurve(&factory_, brep_.BodyItf(), edge->GetCurve()), 0);
  EXPECT_EQ(KyrSubdSession::GetNbSession(), sessions);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
