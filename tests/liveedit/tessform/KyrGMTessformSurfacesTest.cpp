// Faces grouped by their surface and the shape questions of the live-edit utilities, on the
// unit cube (one plane per face) and its open shell.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrLiveBodyOrx.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrRawColl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSurface.h"
#include "liveedit/KyrTessformCubeTestFixture.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"
#include "live/KyrCellManifold.h"

namespace {
// Runs the surface helpers on cube faces taken by index through F(i), comparing surfaces by
// pointer, so two faces share a surface only when they hold the same object. GroupsBySurface
// passes one face list through both grouping overloads, then reuses its output lists across calls,
// so the order of those calls is part of what is checked. SharedSurfaceOfFaces builds its list
// from a table row, and ShapeQuestions asks things whose answer on planar faces is no. The lists
// count from 1, the hash table's entries from 0.
class CubeSurfaces : public KyrTessformConfiguredCubeTest {};

TEST_F(CubeSurfaces, GroupsBySurface) {
  KyrListPtrKyrFace faces;
  faces.Append(F(0));
  faces.Append(F(1));
  faces.Append(nullptr);
  // The repeated face is kept, not merged: the input 0, 1, null, 0 gives the sizes 2 and 1 and the
  // grouped list 0, 0, 1. The sizes cut that list into its runs, so they must add up to its
  // length, here 3 with the null dropped.
  faces.Append(F(0));
  KyrRawCollint sizes;
  KyrListPtrKyrFace grouped;
  KyrGMTessformUtilities::GroupFacesBySurface(faces, sizes, grouped);
  ASSERT_EQ(sizes.Size(), 2);
  EXPECT_EQ(sizes[1], 2);
  EXPECT_EQ(sizes[2], 1);
  ASSERT_EQ(grouped.Size(), 3);
  EXPECT_EQ(grouped[2], F(0));
  EXPECT_EQ(grouped[3], F(1));

  KyrOrxHashTableWithAssoc table;
  EXPECT_EQ(KyrGMTessformUtilities::GroupFacesBySurface(faces, table), 0);
  ASSERT_EQ(table.Size(), 2);
  auto* bottoms = static_cast<KyrListPtrKyrFace*>(table.LocateAssoc(F(0)->GetSurface()));
  ASSERT_NE(bottoms, nullptr);
  EXPECT_EQ(bottoms->Size(), 2);
  // The table still holds the two lists of the first call, and that alone makes this same call
  // fail.
  EXPECT_EQ(KyrGMTessformUtilities::GroupFacesBySurface(faces, table),
            static_cast<long>(0x80004005))
      << "the table must be empty";
  // The table hands its lists over as associated pointers and the test deletes them, which has to
  // wait until the last lookup above is done.
  for (int i = 0; i < table.Size(); ++i) delete static_cast<KyrListPtrKyrFace*>(table.GetAssoc(i));

  KyrListPtrKyrFace onBottom;
  KyrGMTessformUtilities::GetFacesFromSurface(brep_.BodyItf(), F(0)->GetSurface(), onBottom);
  ASSERT_EQ(onBottom.Size(), 1);
  EXPECT_EQ(onBottom[1], F(0));
  // The list still holds the bottom face from the call before, so a size of 0 shows that a null
  // surface also empties the output.
  KyrGMTessformUtilities::GetFacesFromSurface(brep_.BodyItf(), nullptr, onBottom);
  EXPECT_EQ(onBottom.Size(), 0);
  KyrListPtrKyrSurface surfaces;
  KyrGMTessformUtilities::GetSurfaces(brep_.BodyItf(), surfaces);
  EXPECT_EQ(surfaces.Size(), 6);
  // The output is added to, not emptied: it enters with the cube's six surfaces, and faces 0 and 1
  // bring only two already there. A cleared list would end with 2.
  KyrGMTessformUtilities::GetSurfaces(faces, surfaces);
  EXPECT_EQ(surfaces.Size(), 6) << "no surface twice";
  EXPECT_TRUE(NoOwedMemberMet());
}

// The surface all the faces of a list share: null entries are passed over, faces on two
// surfaces share none.
struct SharedSurfaceRow {
  const char* name;
  std::vector<int> faces;  // cube face indices, -1 a null entry
  // An index into the cube, not into the faces list above.
  int answer;              // the face whose surface is answered, -1 for none
};
void PrintTo(const SharedSurfaceRow& row, std::ostream* os) { *os << row.name; }

class SharedSurfaceOfFaces : public KyrTessformConfiguredCubeTest,
                             public testing::WithParamInterface<SharedSurfaceRow> {};

TEST_P(SharedSurfaceOfFaces, NullEntriesPassedOver_TwoSurfacesShareNone) {
  ForgetOwedMembersMet();
  KyrListPtrKyrFace faces;
  for (int index : GetParam().faces) faces.Append(index < 0 ? nullptr : F(index));
  // The expected surface is read from the cube face itself, so the comparison below is one of
  // identity, not of equal geometry.
  KyrSurface* expected = GetParam().answer < 0 ? nullptr : F(GetParam().answer)->GetSurface();
  EXPECT_EQ(KyrGMTessformUtilities::GetSurface(faces), expected);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The rows with nulls put them first, between and last, so neither the first entry nor a
// neighbouring pair can decide the answer. In 0, null, 1 the surface of face 0 must be remembered
// across the null for face 1 to contradict it.
INSTANTIATE_TEST_SUITE_P(
    Lists, SharedSurfaceOfFaces,
    testing::Values(SharedSurfaceRow{"OneFace", {3}, 3},
                    SharedSurfaceRow{"OneFaceTwice", {0, 0}, 0},
                    SharedSurfaceRow{"NullFirst", {-1, 0}, 0},
                    SharedSurfaceRow{"NullBetweenFacesOfOneSurface", {0, -1, 0}, 0},
                    SharedSurfaceRow{"NullsAround", {-1, 2, -1}, 2},
                    SharedSurfaceRow{"TwoSurfacesAroundANull", {0, -1, 1}, -1},
                    SharedSurfaceRow{"TwoSurfaces", {4, 5}, -1},
                    SharedSurfaceRow{"OnlyNulls", {-1, -1}, -1},
                    SharedSurfaceRow{"Empty", {}, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CubeSurfaces, ShapeQuestions) {
  EXPECT_FALSE(KyrGMTessformUtilities::IsSphere(brep_.BodyItf(), configuration_, &factory_));
  EXPECT_THROW(KyrGMTessformUtilities::IsSphere(nullptr, configuration_, &factory_), KyrError);
  auto* live = KyrLiveBodyOrx::CreateLiveBody(brep_.BodyItf(), nullptr);
  ASSERT_NE(live, nullptr);
  // One cell manifold per face gives the cylinder-or-sphere question below six planar ones to look
  // through; without them its answer would say nothing about planes.
  for (int i = 0; i < 6; ++i) {
    KyrListPtrKyrCell cells;
    cells.Append(F(i));
    live->CreateCellManifold(cells);
  }
  EXPECT_FALSE(KyrGMTessformUtilities::ContainsCylinderOrSphere(live, configuration_))
      << "planar cell manifolds only";
  KyrListPtrKyrFace bottom;
  bottom.Append(F(0));
  EXPECT_FALSE(KyrGMTessformUtilities::ChangeDraftAngleSignIfRequired(
      brep_.BodyItf(), brep_.BodyItf(), bottom, bottom));
  // The second body gets its own factory, declared before the brep built on it so that it is
  // destroyed after it.
  KyrGeoFactory other;
  KyrTestBrep skin(other);
  skin.MakeOpenShell();
  EXPECT_FALSE(KyrGMTessformUtilities::ChangeDraftAngleSignIfRequired(
      brep_.BodyItf(), skin.BodyItf(), bottom, bottom))
      << "a shell body is not volumic";
  EXPECT_TRUE(NoOwedMemberMet());
}
}  // namespace
