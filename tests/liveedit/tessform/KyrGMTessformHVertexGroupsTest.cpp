// The vertices where the groups of an intersection vertex meet on a fillet's border, on the
// fillet cube: none for a vertex of one group, the corner shared by two.

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "KyrBoneFillet.h"
#include "KyrCell.h"
#include "KyrFace.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrIntersectionHVertex.h"
#include "KyrLiveBodyOrx.h"
#include "KyrMathPoint.h"
#include "KyrTestBrep.h"
#include "liveedit/KyrTestFilletCube.h"
#include "KyrTestOwedMembers.h"
#include "KyrVertex.h"
#include "KyrVqVertex.h"
#include "live/KyrCellManifold.h"

namespace {
using kyr_test_fillet_cube::kBottom;
using kyr_test_fillet_cube::kLeft;
using kyr_test_fillet_cube::kTop;

struct GroupsRow {
  const char* name;
  std::vector<int> groups;  // one face's cell manifold per group
  int vertices;             // 1: the corner (0, 0, 0)
};
void PrintTo(const GroupsRow& row, std::ostream* out) { *out << row.name; }

class KyrGMTessformHVertexGroupsTest : public ::testing::TestWithParam<GroupsRow> {};

// The fillet is the front face (y = 0). One group (the bottom) meets no other: nothing. The
// bottom and the left meet at the corners (0, 0, 0) and (0, 1, 0), of which the first bounds
// the fillet. The bottom and the top share no vertex.
TEST_P(KyrGMTessformHVertexGroupsTest, VerticesWhereTwoGroupsMeetOnTheFillet) {
  const GroupsRow& row = GetParam();
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  KyrTestBrep::Solid cube = brep.MakeClosedCube();
  KyrBoneFillet* fillet = nullptr;
  KyrLiveBodyOrx* live = kyr_test_fillet_cube::MakeFilletCube(brep, cube, -1, &fillet);
  ASSERT_NE(live, nullptr);
  ASSERT_NE(fillet, nullptr);
  ForgetOwedMembersMet();
  std::vector<KyrListPtrKyrCellManifold> groups(row.groups.size());
  for (size_t k = 0; k < row.groups.size(); ++k)
    groups[k].Append(live->GetCellManifoldFromCell(
        static_cast<KyrCell*>(cube.faces[static_cast<size_t>(row.groups[k])]->GetInterface())));
  KyrIntersectionHVertex* vertex = live->CreateIntersectionHVertex();
  ASSERT_EQ(vertex->SetContexts(static_cast<int>(groups.size()), groups.data()), 0);
  KyrListPtrKyrVertex out;
  KyrGMTessformUtilities::GetVerticesFromIntersectionHVertex(vertex, fillet, out);
  ASSERT_EQ(out.Size(), row.vertices);
  if (row.vertices == 1) {
    EXPECT_EQ(out[1],
              static_cast<KyrVertex*>(brep.Vertex(KyrMathPoint(0, 0, 0))->GetInterface()));
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(Rows, KyrGMTessformHVertexGroupsTest,
                         ::testing::Values(GroupsRow{"OneGroup", {kBottom}, 0},
                                           GroupsRow{"BottomAndLeft", {kBottom, kLeft}, 1},
                                           GroupsRow{"BottomAndTop", {kBottom, kTop}, 0}),
                         [](const ::testing::TestParamInfo<GroupsRow>& info) {
                           return info.param.name;
                         });

}  // namespace
