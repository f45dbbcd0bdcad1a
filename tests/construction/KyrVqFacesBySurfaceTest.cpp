// Faces grouped by their surfaces, and the surfaces around faces found through the geometry
// built on the faces' surfaces (the macro points of their vertices and the edge curves there).

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "HashTableAssocList.h"
#include "KyrAdaptiveHashTable.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrMathPoint.h"
#include "KyrOrxnull.h"
#include "KyrSurface.h"
#include "KyrTestBrep.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqGetSurfacesAroundFaces.h"
#include "KyrVqSortFacesBySurface.h"

namespace {

// The unit cube; faces 0 to 5 are z = 0, z = 1, y = 0, y = 1, x = 0, x = 1.
class KyrVqFacesBySurfaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    faces_ = brep_.MakeClosedCube().faces;
  }
  KyrAdaptiveHashTable Table(const std::vector<int>& faces) const {
    KyrAdaptiveHashTable table;
    for (int i : faces) table.Insert(faces_[static_cast<std::size_t>(i)]->GetInterface());
    return table;
  }
  KyrSurface* SurfaceOf(int face) const {
    return faces_[static_cast<std::size_t>(face)]->GetSurface();
  }
  std::set<void*> Surfaces(const std::vector<int>& faces) const {
    std::set<void*> surfaces;
    for (int i : faces) surfaces.insert(SurfaceOf(i));
    return surfaces;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  std::vector<KyrVqFace*> faces_;
};

TEST_F(KyrVqFacesBySurfaceTest, SortFaces_EachUnderItsSurfaceSharedSurfaceTogether) {
  // Face 1 is moved onto the plane of face 0: the two go under one key, in table order.
  faces_[1]->SetSurface(SurfaceOf(0), 1);
  HashTableAssocList bySurface;
  KyrVqSortFacesBySurface(Table({0, 2, 1, 3}), bySurface);
  ASSERT_EQ(bySurface.Size(), 3);
  EXPECT_EQ(bySurface.Get(0), SurfaceOf(0));
  const KyrListPtrOrxVoid* shared = bySurface.LocateAssoc(SurfaceOf(0));
  ASSERT_NE(shared, nullptr);
  ASSERT_EQ(shared->Size(), 2);
  EXPECT_EQ((*shared)[1], faces_[0]->GetInterface());
  EXPECT_EQ((*shared)[2], faces_[1]->GetInterface());
  EXPECT_EQ(bySurface.GetNbAssoc(SurfaceOf(2)), 1);
  EXPECT_EQ(bySurface.GetNbAssoc(SurfaceOf(3)), 1);

  // A second call appends, without repeating a face already there.
  KyrVqSortFacesBySurface(Table({1, 4}), bySurface);
  EXPECT_EQ(bySurface.Size(), 4);
  EXPECT_EQ(bySurface.GetNbAssoc(SurfaceOf(0)), 2);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST_F(KyrVqFacesBySurfaceTest, NotAFace_SkippedAndReported) {
  KyrAdaptiveHashTable table = Table({0});
  table.Insert(brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0))->GetInterface());
  HashTableAssocList bySurface;
  KyrVqSortFacesBySurface(table, bySurface);
  EXPECT_EQ(bySurface.Size(), 1);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);

  KyrAdaptiveHashTable around;
  KyrVqGetSurfacesAroundFaces(table, around);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 2);
  EXPECT_EQ(around.Size(), 5);
}

struct AroundRow {
  const char* name;
  std::vector<int> faces;
  std::vector<int> around;  ///< the faces whose surfaces are expected
};
void PrintTo(const AroundRow& row, std::ostream* os) { *os << row.name; }

class KyrVqSurfacesAroundFacesTest : public KyrVqFacesBySurfaceTest,
                                     public ::testing::WithParamInterface<AroundRow> {};

TEST_P(KyrVqSurfacesAroundFacesTest, Faces_SurfacesMeetingThemAtAVertex) {
  const AroundRow& row = GetParam();
  KyrAdaptiveHashTable around;
  KyrVqGetSurfacesAroundFaces(Table(row.faces), around);
  std::set<void*> got;
  for (int i = 0; i < around.Size(); ++i) got.insert(around.Get(i));
  EXPECT_EQ(got, Surfaces(row.around));
  EXPECT_EQ(around.Size(), static_cast<int>(got.size()));
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cube, KyrVqSurfacesAroundFacesTest,
    ::testing::Values(AroundRow{"Bottom_ItselfAndTheFourSides", {0}, {0, 2, 3, 4, 5}},
                      AroundRow{"Side_ItselfTopBottomAndTwoSides", {4}, {0, 1, 2, 3, 4}},
                      AroundRow{"BottomAndTop_AllSix", {0, 1}, {0, 1, 2, 3, 4, 5}},
                      AroundRow{"NoFace_Nothing", {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Two cubes side by side: the bottom of the first meets the sides y = 0 and y = 1 of the second
// only at its corners (1, 0, 0) and (1, 1, 0), through the edges that end there.
TEST(KyrVqSurfacesAroundFaces, TwoCubes_SidesMetAtACornerOnly_Included) {
  KyrOrxnullHooks::Reset();
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  const std::vector<KyrVqFace*> faces = brep.MakeTwoCubes().faces;
  KyrAdaptiveHashTable bottom;
  bottom.Insert(faces[0]->GetInterface());
  KyrAdaptiveHashTable around;
  KyrVqGetSurfacesAroundFaces(bottom, around);
  std::set<void*> got;
  for (int i = 0; i < around.Size(); ++i) got.insert(around.Get(i));
  std::set<void*> expected;
  for (int i : {0, 2, 3, 4, 5, 6, 8, 9})
    expected.insert(faces[static_cast<std::size_t>(i)]->GetSurface());
  EXPECT_EQ(got, expected);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST_F(KyrVqFacesBySurfaceTest, SurfacesAround_OutputKeepsWhatItHeld) {
  KyrAdaptiveHashTable around;
  int marker = 0;
  around.Insert(&marker);
  KyrVqGetSurfacesAroundFaces(Table({0}), around);
  EXPECT_EQ(around.Get(0), &marker);
  EXPECT_EQ(around.Size(), 6);
}

}  // namespace
