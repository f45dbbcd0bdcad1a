// Edge utilities at their borders: the right-angle tests on the slanted and concave edges of
// prisms (within or outside their half-widths), and two edges over the same points taken either
// way.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPoint.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestPrism.h"
#include "KyrVertex.h"
#include "KyrVolume.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLump.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqVolume.h"
#include "KyrtfoContext.h"
#include "KyrtfoEdgeUtil.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

class Context : public KyrtfoContext {
 public:
  using KyrtfoContext::KyrtfoContext;
};

// A parallelogram of angle `degrees` at its first corner.
KyrTestPrism::Profile Slanted(double degrees) {
  const double t = degrees * kPi / 180.0;
  const double c = std::cos(t), s = std::sin(t);
  return {{0, 0}, {1, 0}, {1 + c, s}, {c, s}};
}
// A step whose corner 3 is a concave right angle (between the step's top and its wall).
const KyrTestPrism::Profile kStep = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};

struct AngleRow {
  const char* name;
  KyrTestPrism::Profile profile;
  size_t corner;
  double halfWidth;   // the angle given (radians; -1 for the default)
  bool edgeAnswer;    // Is90DegreesEdge
  bool vertexAnswer;  // Is90DegreesEdgeOnVertex at the edge's start
};
void PrintTo(const AngleRow& row, std::ostream* os) { *os << row.name; }

class KyrtfoEdgeUtilRightAngles : public ::testing::TestWithParam<AngleRow> {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override {
    EXPECT_TRUE(NoOwedMemberMet());
    configuration_->Release();
  }
  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
};

// The default half-width is 10 degrees for the edge, 40 for its local angle at a vertex; a zero
// half-width keeps the right angle only; a concave edge is no right-angled edge, while its local
// angle at a vertex is taken without a convexity test.
TEST_P(KyrtfoEdgeUtilRightAngles, WithinTheHalfWidth) {
  const AngleRow& row = GetParam();
  KyrTestPrism prism(row.profile);
  KyrEdge* edge = prism.CornerEdge(row.corner);
  ASSERT_NE(edge, nullptr);
  KyrVertex *start = nullptr, *end = nullptr;
  edge->GetVertices(&start, &end);
  EXPECT_EQ(
      KyrtfoEdgeUtil::Is90DegreesEdge(edge, prism.Body(), configuration_, nullptr, row.halfWidth),
      row.edgeAnswer);
  EXPECT_EQ(KyrtfoEdgeUtil::Is90DegreesEdgeOnVertex(edge, prism.Body(), configuration_, start,
                                                    row.halfWidth),
            row.vertexAnswer);
}

INSTANTIATE_TEST_SUITE_P(
    Corners, KyrtfoEdgeUtilRightAngles,
    ::testing::Values(AngleRow{"Right_Exact", Slanted(90), 0, 0.0, true, true},
                      AngleRow{"Slant95_Default", Slanted(95), 0, -1.0, true, true},
                      AngleRow{"Slant85_Default", Slanted(95), 1, -1.0, true, true},
                      AngleRow{"Slant95_Exact", Slanted(95), 0, 0.0, false, false},
                      AngleRow{"Slant105_Default", Slanted(105), 0, -1.0, false, true},
                      AngleRow{"Slant125_Default", Slanted(125), 0, -1.0, false, true},
                      AngleRow{"Slant135_Default", Slanted(135), 0, -1.0, false, false},
                      AngleRow{"Slant45_Default", Slanted(135), 1, -1.0, false, false},
                      AngleRow{"ConcaveRight_Default", kStep, 3, -1.0, false, true}),
    [](const ::testing::TestParamInfo<AngleRow>& info) { return std::string(info.param.name); });

// Two edges of two fixtures over the same two points, one taken from the first to the second and
// the other back: confused; an edge and another of the same first point: not.
TEST(KyrtfoEdgeUtilCases, ReversedEdgesOverTheSamePoints_Confused) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrTestBrep forth(factory), back(factory);
  forth.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
                 {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
  back.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
                {{{1, 0}, {0, 0}, {0, -1}, {1, -1}}});
  const KyrMathPoint p(0, 0, 0), q(1, 0, 0);
  auto* one = static_cast<KyrEdge*>(forth.Edge(p, q)->GetInterface());
  auto* other = static_cast<KyrEdge*>(back.Edge(p, q)->GetInterface());
  ASSERT_NE(one, other);
  KyrVertex *s1 = nullptr, *e1 = nullptr, *s2 = nullptr, *e2 = nullptr;
  one->GetVertices(&s1, &e1);
  other->GetVertices(&s2, &e2);
  const KyrMathPoint start1 = s1->GetPoint()->GetMathPoint();
  const KyrMathPoint start2 = s2->GetPoint()->GetMathPoint();
  ASSERT_GT(start1.DistanceTo(start2), 0.5) << "taken either way";
  Context context(&factory);
  EXPECT_TRUE(KyrtfoEdgeUtil::AreConfused2Edges(one, other, &context));
  EXPECT_TRUE(KyrtfoEdgeUtil::AreConfused2Edges(other, one, &context));
  auto* side = static_cast<KyrEdge*>(back.Edge(p, KyrMathPoint(0, -1, 0))->GetInterface());
  EXPECT_FALSE(KyrtfoEdgeUtil::AreConfused2Edges(one, side, &context));
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
