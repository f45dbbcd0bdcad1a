// Measurements, confusion tests and shape questions on the unit cube and its open shell.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrMathBox.h"
#include "KyrMathConstants.h"
#include "KyrMathDirection.h"
#include "KyrMathPlane.h"
#include "KyrMathPoint.h"
#include "KyrRawColl.h"
#include "KyrSurface.h"
#include "liveedit/KyrTessformCubeTestFixture.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVertex.h"
#include "KyrVqFace.h"
#include "KyrVqVertex.h"

namespace {
// Checks the measuring and yes-or-no helpers of KyrGMTessformUtilities with numbers that can be
// worked out by hand on the unit cube. The first tests share the cube fixture and cover smallest
// values, centres, distances, boxes and null or empty input. The last, parameterised test builds
// pairs of boxes of its own to find where two vertex sets stop being the same. The lists used here
// count from 1, both in the indices returned and in the subscripts.
class CubeMeasures : public KyrTessformCubeTest {
 protected:
  KyrVertex* V(double x, double y, double z) {
    // The class name is needed: this three-argument V hides the base's V, so an unqualified call
    // with a point would not compile.
    return KyrTessformCubeTest::V(KyrMathPoint(x, y, z));
  }
};

TEST_F(CubeMeasures, NumbersAndIndices) {
  KyrRawColldouble values;
  int first = 7, second = 7;
  KyrGMTessformUtilities::GetTwoMinIndices(values, first, second);
  EXPECT_EQ(first, 7) << "untouched for an empty list";
  struct Row {
    std::vector<double> values;
    int first, second;
  };
  // The first index is that of the smallest value, the second that of the next one: {4, 3, 1, 2}
  // gives 3 and 4. A single value fills both places with 1, and among equal values the earlier
  // positions win.
  const Row rows[] = {{{3.0}, 1, 1},
                      {{3.0, 1.0}, 2, 1},
                      {{1.0, 3.0}, 1, 2},
                      {{4.0, 3.0, 1.0, 2.0}, 3, 4},
                      {{2.0, 2.0, 2.0}, 1, 2}};
  for (const Row& row : rows) {
    KyrRawColldouble list;
    for (double value : row.values) list.Append(value);
    KyrGMTessformUtilities::GetTwoMinIndices(list, first, second);
    EXPECT_EQ(first, row.first);
    EXPECT_EQ(second, row.second);
  }
  values.Append(1.0);
  values.Append(2.0);
  values.Append(6.0);
  EXPECT_EQ(KyrGMTessformUtilities::Average(values), 3.0);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(CubeMeasures, CentresDistancesAndVertexSets) {
  KyrListPtrKyrFace one;
  one.Append(F(0));
  KyrMathPoint centre;
  KyrGMTessformUtilities::ComputeCenter(one, centre);
  EXPECT_LT(centre.DistanceTo(KyrMathPoint(0.5, 0.5, 0)), 1e-12);
  // Bottom and top together span the whole cube, so the centre of their common box is (0.5, 0.5,
  // 0.5).
  one.Append(F(1));
  KyrGMTessformUtilities::ComputeCenter(one, centre);
  EXPECT_LT(centre.DistanceTo(KyrMathPoint(0.5, 0.5, 0.5)), 1e-12)
      << "the centre of the faces' box";
  KyrMathPoint estimated(9, 9, 9);
  KyrGMTessformUtilities::EstimateBodyCenterThroughFaceCenter(brep_.BodyItf(), estimated);
  EXPECT_LT(estimated.DistanceTo(KyrMathPoint(0.5, 0.5, 0.5)), 1e-9);

  KyrListPtrKyrVertex a, b;
  a.Append(V(0, 0, 0));
  a.Append(V(1, 0, 0));
  b.Append(V(1, 0, 0));
  b.Append(V(0, 0, 0));
  EXPECT_TRUE(KyrGMTessformUtilities::AreConfusedVertexList(a, b, 1e-6));
  // Replaces the second entry, (0, 0, 0), so b now holds (1, 0, 0) and (1, 1, 0). Their squared
  // distances from the origin are 1 and 2, hence the minimum of 1 below.
  b[2] = V(1, 1, 0);
  EXPECT_FALSE(KyrGMTessformUtilities::AreConfusedVertexList(a, b, 1e-6));
  EXPECT_EQ(KyrGMTessformUtilities::GetSquareMinDist(V(0, 0, 0), b), 1.0);
  // Now each vertex of a has its match in b again, but b has three entries against two, and the
  // difference in size alone makes the answer false.
  b.Append(V(0, 0, 0));
  EXPECT_FALSE(KyrGMTessformUtilities::AreConfusedVertexList(a, b, 1e-6)) << "other sizes";
  EXPECT_EQ(KyrGMTessformUtilities::GetSquareMinDist(V(0, 0, 0), KyrListPtrKyrVertex()),
            KyrMathInfinite)
      << "the platform's infinite value";

  const KyrMathPlane xy(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1));
  const KyrMathPlane xz(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 1, 0));
  EXPECT_TRUE(KyrGMTessformUtilities::AreOrthogonalMathPlanes(xy, xz));
  EXPECT_FALSE(KyrGMTessformUtilities::AreOrthogonalMathPlanes(xy, xy));
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(CubeMeasures, BoxesOfFaces) {
  KyrListPtrKyrFace faces;
  faces.Append(F(0));
  faces.Append(nullptr);
  faces.Append(F(4));
  // A box wholly below the cube. If the function emptied it first, the low corner would come out
  // near z = 0; instead the faces z = 0 and x = 0 widen it to (0, 0, -1) and (1, 1, 1). The null
  // entry between them is skipped.
  KyrMathBox box(KyrMathPoint(0, 0, -1), KyrMathPoint(0.5, 0.5, -0.5));
  KyrGMTessformUtilities::GetBoundingBoxFromListOfFaces(faces, box);
  EXPECT_LT(box.GetLow().DistanceTo(KyrMathPoint(0, 0, -1)), 1e-3) << "not emptied first";
  EXPECT_LT(box.GetHigh().DistanceTo(KyrMathPoint(1, 1, 1)), 1e-3)
      << "the face boxes hold a margin";
  KyrListPtrKyrFace impacted;
  // This box crosses z = 1 well inside the top's outline. It stays 0.2 or more from the side
  // faces, so the margin of the face boxes does not bring them in.
  KyrGMTessformUtilities::GetImpactedByBBFaceList(
      brep_.BodyItf(), KyrMathBox(KyrMathPoint(0.2, 0.2, 0.9), KyrMathPoint(0.4, 0.4, 1.1)),
      impacted);
  ASSERT_EQ(impacted.Size(), 1) << "the top only";
  EXPECT_EQ(impacted[1], F(1));
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(CubeMeasures, ShapeQuestions) {
  KyrSurface* plane = F(0)->GetSurface();
  ASSERT_NE(plane, nullptr);
  EXPECT_FALSE(KyrGMTessformUtilities::IsClosableSurface(plane, 0))
      << "the plane's code is not under the elementary family's";
  EXPECT_FALSE(KyrGMTessformUtilities::IsClosableSurface(plane, 10));
  // 10 is still accepted as the second argument and 11 throws, which fixes the upper end of its
  // range.
  EXPECT_THROW(KyrGMTessformUtilities::IsClosableSurface(plane, 11), KyrError);
  EXPECT_THROW(KyrGMTessformUtilities::IsClosableSurface(nullptr, 0), KyrError);
  EXPECT_FALSE(KyrGMTessformUtilities::OnlyOnOnePlaneBody(brep_.BodyItf()));
  EXPECT_FALSE(KyrGMTessformUtilities::OnlyOnOnePlaneBody(nullptr));
  KyrListPtrKyrCell cells;
  // An empty list counts as not inside, while a null entry next to a face of the body is passed
  // over and does not spoil the answer.
  EXPECT_FALSE(KyrGMTessformUtilities::IsInside(cells, brep_.BodyItf()));
  cells.Append(nullptr);
  cells.Append(F(2));
  EXPECT_TRUE(KyrGMTessformUtilities::IsInside(cells, brep_.BodyItf()));
  double distance = 0.0;
  KyrGMTessformUtilities::ComputeDistanceBetweenTwoBodies(brep_.BodyItf(), brep_.BodyItf(),
                                                          distance);
  EXPECT_EQ(distance, 0.0);
  EXPECT_THROW(
      KyrGMTessformUtilities::ComputeDistanceBetweenTwoBodies(nullptr, brep_.BodyItf(), distance),
      KyrError);
  EXPECT_TRUE(NoOwedMemberMet());
}
// Two unit boxes, the second moved along x by `offset`, with their corner at x0: their vertex
// sets are confused at the caller's tolerance 1e-6 when each coordinate pair differs by at most
// max(|a|, |b|) times the default relative epsilon (1e-10) plus 1e-6; far from the origin the
// relative part (1e-6 at x = 1e4) doubles the tolerance.
struct ConfusedBoxVerticesRow {
  const char* name;
  double x0, offset;
  bool confused;
};
// GoogleTest finds this by argument-dependent lookup and prints the row's name; without it a
// failure would show the raw bytes of the struct.
void PrintTo(const ConfusedBoxVerticesRow& row, std::ostream* os) { *os << row.name; }

class ConfusedBoxVertices : public testing::TestWithParam<ConfusedBoxVerticesRow> {
 protected:
  static KyrListPtrKyrVertex VerticesOf(KyrTestBrep& brep, double x) {
    brep.MakeClosedBox(KyrMathPoint(x, 0, 0), KyrMathPoint(x + 1, 1, 1));
    KyrListPtrKyrCell cells;
    // Dimension 0 asks for the vertices only. The test then asserts that there are 8, so a wrong
    // count shows up there and not as a false answer of the comparison.
    brep.BodyItf()->GetAllCells(cells, 0);
    KyrListPtrKyrVertex vertices;
    for (KyrCell* cell : cells) vertices.Append(dynamic_cast<KyrVertex*>(cell));
    return vertices;
  }
  KyrGeoFactory factory_;
};

TEST_P(ConfusedBoxVertices, RelativePartFromTheCoordinates) {
  ForgetOwedMembersMet();
  const ConfusedBoxVerticesRow& row = GetParam();
  KyrTestBrep first(factory_), second(factory_);
  const KyrListPtrKyrVertex a = VerticesOf(first, row.x0);
  const KyrListPtrKyrVertex b = VerticesOf(second, row.x0 + row.offset);
  ASSERT_EQ(a.Size(), 8);
  ASSERT_EQ(b.Size(), 8);
  EXPECT_EQ(KyrGMTessformUtilities::AreConfusedVertexList(a, b, 1e-6), row.confused);
  // The same question with the lists swapped: the result must not depend on which list comes
  // first.
  EXPECT_EQ(KyrGMTessformUtilities::AreConfusedVertexList(b, a, 1e-6), row.confused);
  EXPECT_TRUE(NoOwedMemberMet());
}

// Near the origin the largest x is about 2, so the limit is 2e-10 + 1e-6: an offset of 0.5e-6
// passes and 1.5e-6 fails. At x = 1e4 the limit is 1e-6 + 1e-6 = 2e-6, so the same 1.5e-6 passes
// and 3e-6 fails.
INSTANTIATE_TEST_SUITE_P(
    Offsets, ConfusedBoxVertices,
    testing::Values(ConfusedBoxVerticesRow{"NearTheOrigin_WithinTheTolerance", 1.0, 0.5e-6, true},
                    ConfusedBoxVerticesRow{"NearTheOrigin_BeyondTheTolerance", 1.0, 1.5e-6, false},
                    ConfusedBoxVerticesRow{"FarAway_WithinTheRelativePart", 1e4, 1.5e-6, true},
                    ConfusedBoxVerticesRow{"FarAway_BeyondBothParts", 1e4, 3e-6, false}),
    [](const auto& info) { return std::string(info.param.name); });
}  // namespace
