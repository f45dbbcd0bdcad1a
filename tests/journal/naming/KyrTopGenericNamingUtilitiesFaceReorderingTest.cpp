// The order of the faces around a non-manifold edge: the edges of the face that two unit cubes
// share each bound three faces (the shared face and one face of each cube), at right angles.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "KyrCell.h"
#include "KyrGeoFactory.h"
#include "KyrLine.h"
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

// The lines the reordering drew into the factory from the tag `from` on: start, end and colour,
// in the order drawn.
struct Drawn {
  KyrMathPoint start, end;
  int rgb[3];
};
std::vector<Drawn> LinesFrom(const KyrGeoFactory& factory, int from) {
  std::vector<Drawn> lines;
  for (KyrOrxObject* o = factory.First(); o; o = factory.Next(o)) {
    auto* line = dynamic_cast<KyrLine*>(o);
    if (!line || o->GetTag() < from) continue;
    Drawn d{line->GetOrigin(), line->GetOrigin() + line->GetVector(), {-1, -1, -1}};
    line->GetColor(d.rgb[0], d.rgb[1], d.rgb[2]);
    lines.push_back(d);
  }
  return lines;
}

// Under "ActivateCellNeighboursDebug" the reordering draws, from the middle of the edge, the
// reference's direction D0, the tangent T and the reference's normal (length 10), each face's
// direction (length 10 times its input rank), then each ordered face's direction (length 10
// times its rank in the order), in their colours; without the switch it draws nothing.
TEST_F(KyrTopGenericNamingUtilitiesFaceReorderingDebugTest, DebugSwitch_DrawsTheVectors) {
  const KyrMathPoint a(1, 0, 0), b(1, 1, 0);
  KyrCell* edge = Itf(brep_.Edge(a, b));
  KyrListPtrKyrCell faces;
  faces.Append(Itf(solid_.faces[5]));
  faces.Append(Itf(solid_.faces[6]));
  KyrListPtrKyrCell ordered;
  const auto reorder = [&] {
    ordered.RemoveAll();
    EXPECT_EQ(KyrTopGenericNamingUtilities::FaceReorderingOfEdge(faces, edge,
                                                                 Itf(solid_.faces[0]), ordered),
              1);
  };
  int mark = factory_.GetTagCount();
  EXPECT_EQ(OwedMemberMetBy(reorder), "");
  EXPECT_TRUE(LinesFrom(factory_, mark).empty());
  ::setenv("ActivateCellNeighboursDebug", "1", 1);
  KyrReadOnceHooks::ForgetAll();
  mark = factory_.GetTagCount();
  EXPECT_EQ(OwedMemberMetBy(reorder), "");
  ::unsetenv("ActivateCellNeighboursDebug");
  KyrReadOnceHooks::ForgetAll();

  // Face 0 leaves the edge towards -x, face 5 towards +z, face 6 towards +x; the plane of face 0
  // has the normal -z; the tangent runs along the edge's curve.
  const KyrMathPoint m(1, 0.5, 0);
  const double t = brep_.RunsFrom(a, b) ? 1 : -1;
  const bool fiveFirst = brep_.RunsFrom(a, b);
  const std::vector<Drawn> expected = {
      {m, KyrMathPoint(-9, 0.5, 0), {0, 15, 0}},
      {m, KyrMathPoint(1, 0.5 + 10 * t, 0), {15, 15, 0}},
      {m, KyrMathPoint(1, 0.5, -10), {12, 0, 12}},
      {m, KyrMathPoint(1, 0.5, 10), {15, 0, 0}},
      {m, KyrMathPoint(21, 0.5, 0), {15, 0, 0}},
      {m, fiveFirst ? KyrMathPoint(1, 0.5, 10) : KyrMathPoint(11, 0.5, 0), {0, 0, 15}},
      {m, fiveFirst ? KyrMathPoint(21, 0.5, 0) : KyrMathPoint(1, 0.5, 20), {0, 0, 15}}};
  const std::vector<Drawn> drawn = LinesFrom(factory_, mark);
  ASSERT_EQ(drawn.size(), expected.size());
  for (size_t i = 0; i < drawn.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_LT(drawn[i].start.DistanceTo(expected[i].start), 1e-12);
    EXPECT_LT(drawn[i].end.DistanceTo(expected[i].end), 1e-12);
    EXPECT_EQ(std::vector<int>(drawn[i].rgb, drawn[i].rgb + 3),
              std::vector<int>(expected[i].rgb, expected[i].rgb + 3));
  }
}
}  // namespace
