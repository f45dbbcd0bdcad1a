// The side codes of the halves of a split cutting edge read at the ends where the halves meet:
// an end that keeps no twin data takes the position of the edge that lies next to it in its
// edge domain, and an end whose position is inside or outside needs twin data to be oriented.

#include <gtest/gtest.h>

#include <ostream>

#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrPLine.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdCutting.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdSession.h"
#include "KyrSubdSplitEdge.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrTopologicalOperator.h"
#include "KyrVertex.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"

using KyrTestModel::SubdCodeOf;

namespace {

constexpr unsigned kMissingTwinData = 0x2000c;
constexpr unsigned kUnsetPosition = 0x20003;

template <class Itf, class Impl>
Itf* ItfOf(Impl* impl) {
  return static_cast<Itf*>(impl->GetInterface());
}

// What lies next to the two ends where the halves meet once their twin data are gone: nothing,
// or a confusion limit edge whose position against the face's disconnection is `position`; the
// codes of the halves, or the internal error met instead (0 for none).
struct SidesRow {
  const char* name;
  bool limitNextToTheEnds;
  KyrSubdPosition position;
  short codes[2];
  unsigned error;
};
void PrintTo(const SidesRow& row, std::ostream* os) { *os << row.name; }

// The unit square of the plane z = 0 cut by two diagonals of two triangles on its plane, which
// cross at (0.5, 0.5); the first diagonal is split at the crossing.
class KyrSubdSplitEdgeSidesTest : public ::testing::TestWithParam<SidesRow> {
 protected:
  KyrSubdSplitEdgeSidesTest() { configuration_->Release(); }
  void SetUp() override {
    ForgetOwedMembersMet();
    const KyrMathPoint o(0, 0, 0);
    const KyrMathVector u(1, 0, 0), v(0, 1, 0);
    square_ = brep_.MakeFace(o, u, v, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
    KyrPlane* plane = KyrTestBrep::PlaneOf(square_);
    KyrVqFace* first =
        brep_.MakeFaceOnPlane(plane, o, u, v, {{{0.1, 0.1}, {0.9, 0.9}, {0.1, 0.9}}});
    KyrVqFace* second =
        brep_.MakeFaceOnPlane(plane, o, u, v, {{{0.9, 0.1}, {0.9, 0.8}, {0.1, 0.9}}});
    diagonal_ = brep_.Edge({0.1, 0.1, 0}, {0.9, 0.9, 0});
    KyrVqEdge* other = brep_.Edge({0.1, 0.9, 0}, {0.9, 0.1, 0});
    toolbox_.SetCutting(Square(), ItfOf<KyrEdge>(diagonal_),
                        KyrTestBrep::PLineOf(diagonal_, first));
    toolbox_.SetCutting(Square(), ItfOf<KyrEdge>(other), KyrTestBrep::PLineOf(other, second));
    int vertexCount = 0;
    KyrVertex** vertices = nullptr;
    toolbox_.IntersectCuttingEdges(Square(), ItfOf<KyrEdge>(diagonal_), ItfOf<KyrEdge>(other),
                                   vertexCount, &vertices, 1, 1, nullptr, nullptr);
    delete[] vertices;
    ASSERT_EQ(vertexCount, 1);
    int count = 0;
    halves_ = toolbox_.SplitCuttingEdge(Square(), ItfOf<KyrEdge>(diagonal_), count, nullptr, 0);
    ASSERT_EQ(count, 2);
    ASSERT_NE(halves_, nullptr);
  }
  void TearDown() override { delete[] halves_; }

  KyrFace* Square() { return ItfOf<KyrFace>(square_); }
  // The end of the cutting of `half` in the square that lies at the crossing.
  KyrSubdBoundingVertex* EndAtTheCrossing(int half, bool& atEnd) {
    KyrSubdIntersectionEdge* cutting = KyrSubdCuttingFindCuttingEdge(Square(), halves_[half]);
    if (!cutting) return nullptr;
    const KyrMathPoint end = cutting->GetEnd()->GetPOEC()->GetMathPoint();
    atEnd = end.DistanceTo(KyrMathPoint(0.5, 0.5, 0)) < 1e-9;
    return atEnd ? cutting->GetEnd() : cutting->GetStart();
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
  KyrTopData data_{configuration_, nullptr};
  KyrTopologicalOperator toolbox_{&factory_, &data_, nullptr, nullptr};
  KyrVqFace* square_ = nullptr;
  KyrVqEdge* diagonal_ = nullptr;
  KyrEdge** halves_ = nullptr;
};

TEST_P(KyrSubdSplitEdgeSidesTest, EndsWithoutTwinData_TakeThePositionOfTheEdgeNextToThem) {
  const SidesRow& row = GetParam();
  // The walk runs from the first half to the second: the first half's cutting is read at its
  // end that lies at the crossing, the second half's at its other end in the same walk.
  bool firstAtEnd = false, secondAtEnd = false;
  KyrSubdBoundingVertex* ends[2] = {EndAtTheCrossing(0, firstAtEnd),
                                    EndAtTheCrossing(1, secondAtEnd)};
  ASSERT_NE(ends[0], nullptr);
  ASSERT_NE(ends[1], nullptr);
  ASSERT_NE(firstAtEnd, secondAtEnd) << "the cuttings run one way from the first half on";
  const KyrSubdBoolean walk = firstAtEnd ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
  KyrSubdConfusionLimitEdge limit;
  KyrSubdBoundingVertex limitStart, limitEnd;
  limit.LinkStart(&limitStart);
  limit.LinkEnd(&limitEnd);
  limit.SetPropagPosiVs2DDisco(row.position);
  KyrSubdBoundingVertex* next[2] = {&limitStart, &limitEnd};
  for (int k = 0; k < 2; ++k) {
    ends[k]->CleanTwin(KyrSubdBooleanFalse);
    ASSERT_EQ(ends[k]->GetTwinData(), nullptr);
    if (!row.limitNextToTheEnds) continue;
    next[k]->SetClass(ends[k]->GetVqVertex());
    ends[k]->SetAdjacentVertex(next[k]);
  }
  short* codes = nullptr;
  const unsigned error =
      SubdCodeOf([&] { KyrSubdSplitEdgeSidesOfCuttings(Square(), halves_, 2, walk, &codes); });
  EXPECT_EQ(error, row.error);
  if (!row.error) {
    ASSERT_NE(codes, nullptr);
    EXPECT_EQ(codes[0], row.codes[0]);
    EXPECT_EQ(codes[1], row.codes[1]);
  }
  delete[] codes;
  EXPECT_TRUE(NoOwedMemberMet());
  for (int k = 0; k < 2; ++k) {
    ends[k]->SetAdjacentVertex(nullptr);
    next[k]->SetClass(nullptr);
  }
  limit.SetStart(nullptr);
  limit.SetEnd(nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrSubdSplitEdgeSidesTest,
    ::testing::Values(
        SidesRow{"NothingNext_Unknown", false, KyrSubdPositionUnset, {10, 10}, 0},
        SidesRow{"LimitOnTheBoundary_Boundary", true, KyrSubdPositionBoundary, {0, 0}, 0},
        SidesRow{"LimitOfUnknownSide_Unknown", true, KyrSubdPositionUnknown, {10, 10}, 0},
        SidesRow{"LimitInside_NoTwinDataToOrientIt", true, KyrSubdPositionIn, {}, kMissingTwinData},
        SidesRow{"LimitWithoutPosition_Unset", true, KyrSubdPositionUnset, {}, kUnsetPosition}),
    [](const ::testing::TestParamInfo<SidesRow>& info) { return info.param.name; });

}  // namespace
