// Whether two model vertices may become one: every position each stands at within the
// resolution of every position of the other, measured with the shared rounding allowance.

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "KyrCartesianPoint.h"
#include "KyrGeoFactory.h"
#include "KyrMacroPoint.h"
#include "KyrMathPoint.h"
#include "KyrSubdIntersectionTest.h"
#include "KyrSubdJoinableVertices.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrVqVertex.h"

using namespace KyrSubdIntersectionTest;

namespace {

// Two model vertices, each with the positions its macro point holds (cartesian points), and
// whether they may join. The resolution is the factory's default, 1e-3.
struct JoinRow {
  const char* name;
  std::vector<KyrMathPoint> first, second;
  bool mayJoin;
};
void PrintTo(const JoinRow& row, std::ostream* os) { *os << row.name; }

class KyrSubdJoinableVerticesTest : public OwedMembersCheck,
                                    public ::testing::WithParamInterface<JoinRow> {
 protected:
  void SetUp() override {
    OwedMembersCheck::SetUp();
    KyrSubdSettingsHooks::Reset();
    SetFactory(&factory_);
  }
  void TearDown() override {
    KyrSubdSettingsHooks::Reset();
    SetFactory(nullptr);
    OwedMembersCheck::TearDown();
  }
  // A model vertex whose macro point holds cartesian points at `positions`.
  KyrVqVertex* VertexAt(const std::vector<KyrMathPoint>& positions) {
    KyrVqVertex* vertex = brep_.Vertex(KyrMathPoint(100.0 + made_++, 0, 0));
    auto* macro = static_cast<KyrMacroPoint*>(vertex->GetPoint());
    for (const KyrMathPoint& p : positions) macro->AddPoint(factory_.CreateCartesianPoint(p));
    return vertex;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  int made_ = 0;
};

TEST_P(KyrSubdJoinableVerticesTest, EveryPositionWithinTheResolution_MayJoin) {
  const JoinRow& row = GetParam();
  ASSERT_DOUBLE_EQ(GetFactoryResolution(), 1e-3);
  KyrVqVertex* first = VertexAt(row.first);
  KyrVqVertex* second = VertexAt(row.second);
  EXPECT_EQ(KyrSubdModelVerticesMayJoin(first, second), row.mayJoin);
  EXPECT_EQ(KyrSubdModelVerticesMayJoin(second, first), row.mayJoin) << "either way round";
}

// The corner of B 8e-4 off A's edge with B's side at 45 degrees: the corner (0.5, 8e-4), its
// reading on A's edge (0.5, 0), and the point (0.5 - 8e-4, 0) where B's side crosses A's edge,
// 8e-4 from the reading on the edge but 1.13e-3 from the corner itself.
INSTANTIATE_TEST_SUITE_P(
    Positions, KyrSubdJoinableVerticesTest,
    ::testing::Values(
        JoinRow{"OnePositionEach_Within", {{0, 0, 0}}, {{8e-4, 0, 0}}, true},
        JoinRow{"AtTheResolution_Within", {{0, 0, 0}}, {{0, 0, 1e-3}}, true},
        // 2 + (0.999 - 2) and 1: the resolution read with the rounding of coordinates.
        JoinRow{"AtTheResolutionRounded_Within", {{2 + (0.999 - 2), 0, 0}}, {{1, 0, 0}}, true},
        JoinRow{"JustBeyond_Apart", {{0, 0, 0}}, {{0, 1.0001e-3, 0}}, false},
        JoinRow{"CornerReadOnTheEdgeAndCrossing_Apart",
                {{0.5, 8e-4, 0}, {0.5, 0, 0}},
                {{0.5 - 8e-4, 0, 0}},
                false},
        JoinRow{"ReadingOnTheEdgeAndCrossing_Within", {{0.5, 0, 0}}, {{0.5 - 8e-4, 0, 0}}, true},
        JoinRow{"EveryPositionCounts_Apart",
                {{0, 0, 0}, {0, 0, 0}, {0, 0, 9e-4}},
                {{0, 0, -5e-4}},
                false},
        JoinRow{"NoPositionYet_MayJoin", {}, {{5, 0, 0}}, true}),
    [](const ::testing::TestParamInfo<JoinRow>& info) { return std::string(info.param.name); });

TEST_F(KyrSubdJoinableVerticesTest, OneVertexOrNone_MayJoin) {
  KyrVqVertex* vertex = VertexAt({{0, 0, 0}, {0, 0, 0.5}});
  EXPECT_TRUE(KyrSubdModelVerticesMayJoin(vertex, vertex));
  EXPECT_TRUE(KyrSubdModelVerticesMayJoin(vertex, nullptr));
  EXPECT_TRUE(KyrSubdModelVerticesMayJoin(nullptr, vertex));
}

}  // namespace
