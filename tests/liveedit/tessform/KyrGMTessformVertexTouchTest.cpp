// Faces that touch only at a vertex, and faces of two shells along one edge: the connected
// components keep the first apart; the groups of cell manifolds merge them through the vertex
// when asked, and the shell split keeps the second apart.

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrFace.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrLiveBodyOrx.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "live/KyrCellManifold.h"

namespace {

class KyrGMTessformVertexTouchTest : public ::testing::Test {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  // The unit square of z = 0 with its corner at (x, y), in `shell`.
  KyrFace* Square(double x, double y, KyrVqShell* shell) {
    KyrVqFace* face = brep_.MakeFace(KyrMathPoint(x, y, 0), KyrMathVector(1, 0, 0),
                                     KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
    shell->AddCellImpl(face, 1);
    return static_cast<KyrFace*>(face->GetInterface());
  }
  KyrVqShell* Shell() {
    KyrVqShell* shell = brep_.Body()->CreateShellInContainer(3);
    brep_.Body()->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
    return shell;
  }
  KyrCellManifold* Manifold(KyrFace* face) {
    KyrListPtrKyrCell cells;
    cells.Append(face);
    return live_->CreateCellManifold(cells);
  }
  void MakeLive() {
    live_ = dynamic_cast<KyrLiveBodyOrx*>(KyrLiveBodyOrx::CreateLiveBody(brep_.BodyItf(), nullptr));
    ASSERT_NE(live_, nullptr);
  }
  static std::vector<int> Sizes(KyrListPtrOf<KyrListPtrKyrCellManifold>& groups) {
    std::vector<int> sizes;
    for (KyrListPtrKyrCellManifold* group : groups) {
      sizes.push_back(group->Size());
      delete group;
    }
    groups.RemoveAll();
    return sizes;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrLiveBodyOrx* live_ = nullptr;
};

// Two unit squares, the first with its corner at the origin, the second at (x, y), in one shell
// or each in a shell of its own: the connected components of their faces, and the groups of
// their cell manifolds asked with and without the shell split and the merge through vertices.
struct GroupsQuery {
  bool splitByShell;
  bool mergeThroughVertices;
  std::vector<int> sizes;  // of the groups, in order
};
struct TouchRow {
  const char* name;
  bool oneShell;
  double x, y;
  int components;
  std::vector<GroupsQuery> queries;
};
void PrintTo(const TouchRow& row, std::ostream* out) { *out << row.name; }

class KyrGMTessformVertexTouchGroupsTest : public KyrGMTessformVertexTouchTest,
                                           public ::testing::WithParamInterface<TouchRow> {};

TEST_P(KyrGMTessformVertexTouchGroupsTest, ComponentsAndGroups_ByShellAndThroughVertices) {
  const TouchRow& row = GetParam();
  KyrVqShell* shell = Shell();
  KyrFace* a = Square(0, 0, shell);
  KyrFace* b = Square(row.x, row.y, row.oneShell ? shell : Shell());
  KyrListPtrKyrCell cells;
  cells.Append(a);
  cells.Append(b);
  KyrListPtrListPOfKyrCell components;
  KyrGMTessformUtilities::GetConnexeComponents(cells, components);
  EXPECT_EQ(components.Size(), row.components);
  for (KyrListPtrKyrCell* component : components) delete component;

  MakeLive();
  KyrListPtrKyrCellManifold manifolds;
  manifolds.Append(Manifold(a));
  manifolds.Append(Manifold(b));
  KyrListPtrOf<KyrListPtrKyrCellManifold> groups;
  for (const GroupsQuery& query : row.queries) {
    SCOPED_TRACE(::testing::Message()
                 << "split " << query.splitByShell << ", merge " << query.mergeThroughVertices);
    KyrGMTessformUtilities::GetGroupsOfConnexCellManifolds(
        manifolds, live_, groups, query.splitByShell, query.mergeThroughVertices);
    EXPECT_EQ(Sizes(groups), query.sizes);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrGMTessformVertexTouchGroupsTest,
    ::testing::Values(
        // Squares of one shell meeting at the corner (1, 1, 0) only: two components and two
        // groups, one group when groups that meet through vertices are merged (with the shell
        // split too, the shell being the same).
        TouchRow{"CornerOnly_TwoComponentsMergedThroughTheVertex",
                 true,
                 1,
                 1,
                 2,
                 {{false, false, {1, 1}}, {false, true, {2}}, {true, true, {2}}}},
        // Squares along the edge x = 1, each in a shell of its own: one component and one group;
        // split by shell, two groups, which the merge through vertices leaves apart (other
        // shells).
        TouchRow{"TwoShells_SplitAndNeverMergedAcross",
                 false,
                 1,
                 0,
                 1,
                 {{false, false, {2}}, {true, false, {1, 1}}, {true, true, {1, 1}}}}),
    [](const ::testing::TestParamInfo<TouchRow>& info) { return info.param.name; });

}  // namespace
