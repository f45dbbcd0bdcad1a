// The order of the faces around a non-manifold edge: the edges of the face that two unit cubes
// share each bound three faces (the shared face and one face of each cube), at right angles.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "KyrCell.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMathPoint.h"
#include "KyrOrxnull.h"
#include "KyrReadOnce.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopGenericNamingUtilities.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"

namespace {
KyrCell* Itf(KyrVqCell* cell) {
  return cell ? static_cast<KyrCell*>(cell->GetInterface()) : nullptr;
}

// Faces of the two cubes: 0 z=0, 5 x=1 (shared), 6 z=0 of the second cube, 1 z=1.
// Around the edge (1,0,0)-(1,1,0), with the tangent +y, the faces leave the edge towards -x
// (face 0), +z (face 5) and +x (face 6): turning positively around +y takes -x to +z to +x.
struct ReorderRow {
  const char* name;
  int reference;
  std::vector<int> faces;
  /// The order when the edge runs along +y; null faces are written -1.
  std::vector<int> ordered;
  int answer;
};

void PrintTo(const ReorderRow& row, std::ostream* os) { *os << row.name; }

class KyrTopGenericNamingUtilitiesFaceReorderingTest : public ::testing::TestWithParam<ReorderRow> {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    solid_ = brep_.MakeTwoCubes();
  }
  KyrCell* Face(int f) const { return f < 0 ? nullptr : Itf(solid_.faces[f]); }
  int IndexOf(KyrCell* face) const {
    for (size_t f = 0; f < solid_.faces.size(); ++f)
      if (Itf(solid_.faces[f]) == face) return static_cast<int>(f);
    return -1;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid solid_;
};

using KyrTopGenericNamingUtilitiesFaceReorderingDebugTest =
    KyrTopGenericNamingUtilitiesFaceReorderingTest;

TEST_P(KyrTopGenericNamingUtilitiesFaceReorderingTest, ThreeFacesAtRightAngles_OrderedByTurn) {
  const ReorderRow& row = GetParam();
  const KyrMathPoint a(1, 0, 0), b(1, 1, 0);
  KyrCell* edge = Itf(brep_.Edge(a, b));
  KyrListPtrKyrCell faces;
  for (int f : row.faces) faces.Append(Face(f));
  KyrListPtrKyrCell ordered;
  const int answer =
      KyrTopGenericNamingUtilities::FaceReorderingOfEdge(faces, edge, Face(row.reference), ordered);
  EXPECT_EQ(answer, row.answer);
  if (row.answer != 1) return;
  std::vector<int> expected = row.ordered;
  // Turning the edge around turns the order around, after the faces leaving like the reference.
  if (!brep_.RunsFrom(a, b)) {
    const auto first = expected.begin() + (expected.front() == row.reference ? 1 : 0);
    std::reverse(first, expected.end());
  }
  std::vector<int> got;
  for (KyrCell* face : ordered) got.push_back(IndexOf(face));
  EXPECT_EQ(got, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrTopGenericNamingUtilitiesFaceReorderingTest,
    ::testing::Values(
        ReorderRow{"FromBottom", 0, {6, 5}, {5, 6}, 1},
        ReorderRow{"FromBottomOtherInputOrder", 0, {5, 6}, {5, 6}, 1},
        ReorderRow{"ReferenceAmongTheFacesComesFirst", 0, {6, 5, 0}, {0, 5, 6}, 1},
        ReorderRow{"FromSharedFace", 5, {0, 6}, {6, 0}, 1},
        ReorderRow{"FromSecondBottom_OppositeFaceBeforeSecondHalfTurn", 6, {5, 0}, {0, 5}, 1},
        ReorderRow{"TwoFacesLeavingTogether_Fails", 0, {5, 5}, {}, 0},
        ReorderRow{"FaceNotOnTheEdge_Fails", 0, {5, 1}, {}, 0},
        ReorderRow{"NullFace_Fails", 0, {5, -1}, {}, 0}, ReorderRow{"NoFaces_Fails", 0, {}, {}, 0}),
    [](const ::testing::TestParamInfo<ReorderRow>& info) { return std::string(info.param.name); });

TEST(KyrTopGenericNamingUtilitiesStore, AddThenRemove_StoresCopiesAndClearsTheFlag) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  const auto cube = brep.MakeUnitCube();
  KyrListPtrKyrCell list;
  list.Append(Itf(cube[0]));
  list.Append(Itf(cube[1]));
  KyrTopGenericNamingUtilities::_StoreReoderingResult_On = 1;
  KyrTopGenericNamingUtilities::AddNonManifoldReorderingResult(list);
  KyrTopGenericNamingUtilities::AddNonManifoldReorderingResult(KyrListPtrKyrCell());
  list.Append(Itf(cube[2]));
  const KyrListPtrListPOfKyrCell stored =
      KyrTopGenericNamingUtilities::GetNonManifoldReorderingResult();
  ASSERT_EQ(stored.Size(), 1);
  EXPECT_EQ(stored[1]->Size(), 2);
  KyrTopGenericNamingUtilities::RemoveManifoldReorderingResult();
  EXPECT_EQ(KyrTopGenericNamingUtilities::_StoreReoderingResult_On, 0);
  EXPECT_EQ(KyrTopGenericNamingUtilities::GetNonManifoldReorderingResult().Size(), 0);
}

// Under "ActivateCellNeighboursDebug" the reordering draws its vectors, which is owed; without
// it the reordering runs through.
TEST_F(KyrTopGenericNamingUtilitiesFaceReorderingDebugTest, DebugSwitch_MeetsTheVectorDrawing) {
  KyrCell* edge = Itf(brep_.Edge(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0)));
  KyrListPtrKyrCell faces;
  faces.Append(Itf(solid_.faces[5]));
  faces.Append(Itf(solid_.faces[6]));
  KyrListPtrKyrCell ordered;
  const auto reorder = [&] {
    ordered.RemoveAll();
    KyrTopGenericNamingUtilities::FaceReorderingOfEdge(faces, edge, Itf(solid_.faces[0]),
                                                       ordered);
  };
  EXPECT_EQ(OwedMemberMetBy(reorder), "");
  EXPECT_EQ(ordered.Size(), 2);
  ::setenv("ActivateCellNeighboursDebug", "1", 1);
  KyrReadOnceHooks::ForgetAll();
  EXPECT_EQ(OwedMemberMetBy(reorder),
            "KyrTopGenericNamingUtilities::FaceReorderingOfEdge (debug drawing of the vectors)");
  ::unsetenv("ActivateCellNeighboursDebug");
  KyrReadOnceHooks::ForgetAll();
}
}  // namespace
