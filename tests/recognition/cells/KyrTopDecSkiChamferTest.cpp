// A decoration strip classified by the surface kinds of its faces: the chamfer ring between the
// sides of a box and its top, with the top one face or two.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "KyrError.h"
#include "KyrListPtrOf.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrTestBrep.h"
#include "recognition/KyrTestRecognitionObjects.h"
#include "KyrTopDecSki.h"
#include "KyrTopRecContainer.h"
#include "KyrTopRecContext.h"
#include "KyrTopRecFac.h"
#include "KyrTopRecSki.h"
#include "KyrTopRecWir.h"
#include "KyrVqFace.h"

namespace {

const KyrMathVector kX(1, 0, 0), kY(0, 1, 0), kZ(0, 0, 1);

std::string MessageOf(const std::function<void()>& work) {
  try {
    work();
  } catch (const KyrError& error) {
    return error.GetMessageId();
  }
  return "";
}

struct StripRow {
  const char* name;
  bool splitTop;  // the top is two faces, x <= 2 and x >= 2
  bool chamfer;
};
void PrintTo(const StripRow& row, std::ostream* out) { *out << row.name; }

class KyrTopDecSkiChamferTest : public KyrTestRecognitionObjects,
                                public ::testing::WithParamInterface<StripRow> {
 protected:
  // The plane face over the lower edge a -> b (counter-clockwise seen from above) up to the
  // upper edge ta -> tb, through the upper points `between` (from tb towards ta), its normal
  // pointing out of the solid.
  KyrVqFace* Side(const KyrMathPoint& a, const KyrMathPoint& b, const KyrMathPoint& ta,
                  const KyrMathPoint& tb, const std::vector<KyrMathPoint>& between = {}) {
    KyrMathVector u = b - a;
    u.Normalize();
    KyrMathVector up = ta - a;
    KyrMathVector v = up - u * up.Dot(u);
    v.Normalize();
    const auto at = [&](const KyrMathPoint& p) {
      return std::make_pair((p - a).Dot(u), (p - a).Dot(v));
    };
    std::vector<std::pair<double, double>> loop = {at(a), at(b), at(tb)};
    for (const KyrMathPoint& p : between) loop.push_back(at(p));
    loop.push_back(at(ta));
    return brep_.MakeFace(a, u, v, {loop});
  }

  // The box [0, 4]^2 x [0, 2] under a chamfer ring up to the square [1, 3]^2 at z = 3. Faces:
  // 0 bottom, 1 top (or its half x <= 2, the other half last), 2 to 5 the sides y = 0, x = 4,
  // y = 4, x = 0, 6 to 9 the chamfers over them.
  void MakeChamferedBox(bool splitTop) {
    const std::vector<KyrMathPoint> front =
        splitTop ? std::vector<KyrMathPoint>{{2, 1, 3}} : std::vector<KyrMathPoint>{};
    const std::vector<KyrMathPoint> back =
        splitTop ? std::vector<KyrMathPoint>{{2, 3, 3}} : std::vector<KyrMathPoint>{};
    std::vector<KyrVqFace*> faces = {
        brep_.MakeFace({0, 0, 0}, kY, kX, {{{0, 0}, {4, 0}, {4, 4}, {0, 4}}}),
        splitTop ? brep_.MakeFace({0, 0, 3}, kX, kY, {{{1, 1}, {2, 1}, {2, 3}, {1, 3}}})
                 : brep_.MakeFace({0, 0, 3}, kX, kY, {{{1, 1}, {3, 1}, {3, 3}, {1, 3}}}),
        brep_.MakeFace({0, 0, 0}, kX, kZ, {{{0, 0}, {4, 0}, {4, 2}, {0, 2}}}),
        brep_.MakeFace({4, 0, 0}, kY, kZ, {{{0, 0}, {4, 0}, {4, 2}, {0, 2}}}),
        brep_.MakeFace({0, 4, 0}, kZ, kX, {{{0, 0}, {2, 0}, {2, 4}, {0, 4}}}),
        brep_.MakeFace({0, 0, 0}, kZ, kY, {{{0, 0}, {2, 0}, {2, 4}, {0, 4}}}),
        Side({0, 0, 2}, {4, 0, 2}, {1, 1, 3}, {3, 1, 3}, front),
        Side({4, 0, 2}, {4, 4, 2}, {3, 1, 3}, {3, 3, 3}),
        Side({4, 4, 2}, {0, 4, 2}, {3, 3, 3}, {1, 3, 3}, back),
        Side({0, 4, 2}, {0, 0, 2}, {1, 3, 3}, {1, 1, 3})};
    if (splitTop)
      faces.push_back(brep_.MakeFace({0, 0, 3}, kX, kY, {{{2, 1}, {3, 1}, {3, 3}, {2, 3}}}));
    TakeEnclosed(faces);
    Recognize();
  }
};

// Mode 0: the ring of chamfer planes between the sides and a one-face top, both wires convex,
// is a chamfer on the convex side whose far wire bounds the top; when the far wire opens onto
// the two faces of a split top the strip is undetermined and has no far wire.
TEST_P(KyrTopDecSkiChamferTest, ClassifyByGeometry_ChamferOrUndetermined) {
  const StripRow& row = GetParam();
  MakeChamferedBox(row.splitTop);
  context_->SetSearchModeForFillet(0);
  KyrTopRecSki* sides = container_->CreateSkin(Faces({2, 3, 4, 5}), 0);
  ASSERT_NE(sides, nullptr);
  sides->ComputeBorders();
  ASSERT_EQ(sides->GetNbWires(), 2);
  KyrTopRecWir* rim = nullptr;
  for (int i = 1; i <= sides->GetNbWires(); ++i) {
    KyrListPtrOf<KyrTopRecFac> outside;
    sides->GetOutsideFacesOfWire(sides->GetWire(i), outside);
    if (outside.Locate(recFaces_[6]) > 0) rim = sides->GetWire(i);
  }
  ASSERT_NE(rim, nullptr);
  KyrTopDecSki* strip = container_->CreateDecSki(Faces({6, 7, 8, 9}));
  ASSERT_NE(strip, nullptr);
  strip->SetExtrusionSkin(sides);
  strip->SetBorderWire(rim);
  EXPECT_EQ(strip->IsChamfer(), row.chamfer);
  EXPECT_FALSE(strip->IsFillet());
  EXPECT_EQ(strip->IsUndetermined(), !row.chamfer);
  if (row.chamfer) {
    EXPECT_EQ(strip->GetSide(), 1);
    KyrTopRecWir* far = strip->GetFarWire();
    ASSERT_NE(far, nullptr);
    EXPECT_NE(far, rim);
    KyrListPtrOf<KyrTopRecFac> farFaces;
    strip->GetFarFaces(farFaces);
    ASSERT_EQ(farFaces.Size(), 1);
    EXPECT_EQ(farFaces[1], recFaces_[1]);
  } else {
    EXPECT_EQ(MessageOf([&] { strip->GetFarWire(); }), "TopOpIntInvalidInput");
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, KyrTopDecSkiChamferTest,
                         ::testing::Values(StripRow{"OneTopFace", false, true},
                                           StripRow{"TwoTopFaces", true, false}),
                         [](const ::testing::TestParamInfo<StripRow>& info) {
                           return info.param.name;
                         });

}  // namespace
