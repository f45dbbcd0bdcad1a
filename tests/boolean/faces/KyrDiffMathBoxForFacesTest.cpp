// The box of the differences between a face and the face that replaced it: on different
// surfaces both whole faces, on one surface only the edges that appeared or disappeared.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "KyrDiffMathBoxForFaces.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrMathBox.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxnull.h"
#include "KyrTestBrep.h"
#include "KyrTestSplitEdgeFace.h"
#include "KyrTestOwedMembers.h"
#include "KyrCrvParam.h"
#include "KyrEdgeCurve.h"
#include "KyrLoop.h"
#include "KyrMacroPoint.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqLoop.h"
#include "KyrVqVertex.h"
#include "KyrCell.h"
#include "KyrEdge.h"
#include "KyrVqFace.h"

namespace {

KyrFace* Itf(KyrVqFace* face) { return static_cast<KyrFace*>(face->GetInterface()); }

KyrMathBox BoxOf(double x0, double y0, double z0, double x1, double y1, double z1) {
  KyrMathBox box;
  box.AddInside(KyrMathPoint(x0, y0, z0));
  box.AddInside(KyrMathPoint(x1, y1, z1));
  return box;
}

// Whether `a` and `b` have the same corners within `tolerance`.
::testing::AssertionResult SameBox(const KyrMathBox& a, const KyrMathBox& b,
                                   double tolerance = 1e-9) {
  if (a.IsEmpty() || b.IsEmpty()) {
    if (a.IsEmpty() == b.IsEmpty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "one box is empty";
  }
  const double d = a.GetLow().DistanceTo(b.GetLow()) + a.GetHigh().DistanceTo(b.GetHigh());
  if (d <= tolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "low (" << a.GetLow().GetX() << ", " << a.GetLow().GetY() << ", " << a.GetLow().GetZ()
         << ") high (" << a.GetHigh().GetX() << ", " << a.GetHigh().GetY() << ", "
         << a.GetHigh().GetZ() << ")";
}

class KyrDiffMathBox : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    KyrOrxnullHooks::Reset();
  }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

TEST_F(KyrDiffMathBox, DifferentSurfaces_BothWholeFaces) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrDiffMathBoxForFaces difference(&factory_, Itf(cube.faces[0]), Itf(cube.faces[2]));
  difference.Run();
  // The boxes of whole faces hold their boundary within the resolution.
  EXPECT_TRUE(SameBox(difference.GetResultMathBox(), BoxOf(0, 0, 0, 1, 1, 1),
                      4 * factory_.GetResolution()));
}

// The new face keeps the old face's bottom, left and right sides and replaces its top side by
// two edges through (2, 5): the box holds only the top, old and new.
TEST_F(KyrDiffMathBox, SameSurface_OnlyTheChangedEdges) {
  const KyrMathPoint origin(0, 0, 0);
  const KyrMathVector x(1, 0, 0), y(0, 1, 0);
  KyrVqFace* old = brep_.MakeFace(origin, x, y, {{{0, 0}, {4, 0}, {4, 4}, {0, 4}}});
  KyrVqFace* made = brep_.MakeFaceOnPlane(KyrTestBrep::PlaneOf(old), origin, x, y,
                                          {{{0, 0}, {4, 0}, {4, 4}, {2, 5}, {0, 4}}});
  KyrDiffMathBoxForFaces difference(&factory_, Itf(old), Itf(made));
  EXPECT_EQ(difference.SortEdgesByPCurves(), 3);  // two appeared edges, one disappeared
  difference.Run();
  EXPECT_TRUE(SameBox(difference.GetResultMathBox(), BoxOf(0, 4, 0, 4, 5, 0)));

  // The same face against itself: nothing changed, nothing in the box.
  KyrDiffMathBoxForFaces same(&factory_, Itf(old), Itf(old));
  same.Run();
  EXPECT_TRUE(SameBox(same.GetResultMathBox(), KyrMathBox()));
}

// The new face splits the old face's bottom edge at (1, 0) into two edges on the same p-curve
// and keeps its other sides: the two runs on that p-curve cover the same range, so nothing
// differs and the box stays empty.
TEST_F(KyrDiffMathBox, SplitEdgeOnItsPCurve_NothingDiffers) {
  KyrTestSplitEdgeFace faces;
  ASSERT_NO_FATAL_FAILURE(faces.Make(factory_, brep_));
  KyrVqFace* old = faces.old;
  KyrVqFace* made = faces.made;

  KyrDiffMathBoxForFaces difference(&factory_, Itf(old), Itf(made));
  EXPECT_EQ(difference.SortEdgesByPCurves(), 3);
  ASSERT_EQ(difference.GetPCurveEdges().size(), 1u);
  EXPECT_EQ(difference.GetPCurveEdges()[0].appeared.Size(), 2);
  EXPECT_EQ(difference.GetPCurveEdges()[0].disappeared.Size(), 1);
  difference.Run();
  EXPECT_TRUE(SameBox(difference.GetResultMathBox(), KyrMathBox()));
}

TEST_F(KyrDiffMathBox, MissingFace_IsANullReport) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrDiffMathBoxForFaces difference(&factory_, Itf(cube.faces[0]), nullptr);
  const long before = KyrOrxnullHooks::Count();
  difference.Run();
  EXPECT_EQ(KyrOrxnullHooks::Count() - before, 1);
  EXPECT_TRUE(difference.GetResultMathBox().IsEmpty());
}

}  // namespace

namespace {

// Old and new faces on one plane (or on two planes), their corners in (u, v) of the plane z = 0
// (the new face's plane at z = 1 when `otherPlane`), and the box expected. Edges with the same
// ends are shared by both faces, so only the others appeared or disappeared.
struct DiffRow {
  const char* name;
  std::vector<std::vector<std::pair<double, double>>> oldLoops, newLoops;
  bool otherPlane;
  KyrMathBox expected;
  double tolerance;  // whole faces hold their boundary within the resolution
};

void PrintTo(const DiffRow& row, std::ostream* os) { *os << row.name; }

class KyrDiffMathBoxTable : public KyrDiffMathBox, public ::testing::WithParamInterface<DiffRow> {};

TEST_P(KyrDiffMathBoxTable, Box_OfWhatChanged) {
  const DiffRow& row = GetParam();
  const KyrMathPoint origin(0, 0, 0);
  const KyrMathVector x(1, 0, 0), y(0, 1, 0);
  KyrVqFace* old = brep_.MakeFace(origin, x, y, row.oldLoops);
  KyrVqFace* made = row.otherPlane
                        ? brep_.MakeFace(KyrMathPoint(0, 0, 1), x, y, row.newLoops)
                        : brep_.MakeFaceOnPlane(KyrTestBrep::PlaneOf(old), origin, x, y,
                                                row.newLoops);
  KyrDiffMathBoxForFaces difference(&factory_, Itf(old), Itf(made));
  difference.Run();
  EXPECT_TRUE(SameBox(difference.GetResultMathBox(), row.expected,
                      row.tolerance * factory_.GetResolution() + 1e-9));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrDiffMathBoxTable,
    ::testing::Values(
        DiffRow{"SameBoundary", {{{0, 0}, {4, 0}, {4, 4}, {0, 4}}},
                {{{0, 0}, {4, 0}, {4, 4}, {0, 4}}}, false, KyrMathBox(), 0},
        DiffRow{"TopReplacedByTwoEdges", {{{0, 0}, {4, 0}, {4, 4}, {0, 4}}},
                {{{0, 0}, {4, 0}, {4, 4}, {2, 5}, {0, 4}}}, false, BoxOf(0, 4, 0, 4, 5, 0), 0},
        DiffRow{"HoleAdded", {{{0, 0}, {4, 0}, {4, 4}, {0, 4}}},
                {{{0, 0}, {4, 0}, {4, 4}, {0, 4}}, {{1, 1}, {1, 2}, {2, 2}, {2, 1}}}, false,
                BoxOf(1, 1, 0, 2, 2, 0), 0},
        DiffRow{"Stretched", {{{0, 0}, {2, 0}, {2, 1}, {0, 1}}},
                {{{0, 0}, {3, 0}, {3, 1}, {0, 1}}}, false, BoxOf(0, 0, 0, 3, 1, 0), 0},
        // Every edge of the new face appeared: the sorting gives up, and the box holds the
        // edges that appeared and disappeared.
        DiffRow{"EveryEdgeNew", {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
                {{{5, 5}, {6, 5}, {6, 7}, {5, 7}}}, false, BoxOf(0, 0, 0, 6, 7, 0), 0},
        DiffRow{"OtherPlane", {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
                {{{2, 0}, {3, 0}, {3, 1}, {2, 1}}}, true, BoxOf(0, 0, 0, 3, 1, 1), 4}),
    [](const ::testing::TestParamInfo<DiffRow>& info) { return std::string(info.param.name); });

}  // namespace
