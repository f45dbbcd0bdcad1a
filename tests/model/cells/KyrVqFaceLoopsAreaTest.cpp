// The face with its loops: areas over the loops (outer loops positive, holes negative), the
// loops turned over with the face, and the uses of edges that a face receives with p-curves.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "KyrGeoFactory.h"
#include "KyrOrxnull.h"
#include "KyrTestBrep.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"

namespace {
struct AreaRow {
  const char* name;
  KyrVqFace* (*make)(KyrTestBrep&);
  double area;
  int loops;
};
void PrintTo(const AreaRow& row, std::ostream* os) { *os << row.name; }

class KyrVqFaceLoopsAreaTest : public ::testing::TestWithParam<AreaRow> {
 protected:
  void SetUp() override { KyrOrxnullHooks::Reset(); }
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};
}  // namespace

INSTANTIATE_TEST_SUITE_P(
    Faces, KyrVqFaceLoopsAreaTest,
    ::testing::Values(
        AreaRow{"CubeBottom", [](KyrTestBrep& b) { return b.MakeUnitCube()[0]; }, 1.0, 1},
        AreaRow{"CubeTop", [](KyrTestBrep& b) { return b.MakeUnitCube()[1]; }, 1.0, 1},
        AreaRow{"CubeRight", [](KyrTestBrep& b) { return b.MakeUnitCube()[5]; }, 1.0, 1},
        AreaRow{"Hole", [](KyrTestBrep& b) { return b.MakeFaceWithHole(); }, 8.0, 2},
        AreaRow{"Seam", [](KyrTestBrep& b) { return b.MakeSeamFace(); }, 1.0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(KyrVqFaceLoopsAreaTest, CalcArea_IsTheAreaOfTheFace) {
  KyrVqFace* face = GetParam().make(brep_);
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(KyrTestBrep::Loops(face).size(), static_cast<std::size_t>(GetParam().loops));
  EXPECT_NEAR(face->CalcArea(), GetParam().area, 1e-9);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}
