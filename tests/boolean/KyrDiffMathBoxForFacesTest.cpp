// The box of the differences between a face and the face that replaced it: on different
// surfaces both whole faces, on one surface only the edges that appeared or disappeared.

#include <gtest/gtest.h>

#include "KyrDiffMathBoxForFaces.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrMathBox.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxnull.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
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

TEST_F(KyrDiffMathBox, MissingFace_IsANullReport) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrDiffMathBoxForFaces difference(&factory_, Itf(cube.faces[0]), nullptr);
  const long before = KyrOrxnullHooks::Count();
  difference.Run();
  EXPECT_EQ(KyrOrxnullHooks::Count() - before, 1);
  EXPECT_TRUE(difference.GetResultMathBox().IsEmpty());
}

}  // namespace
