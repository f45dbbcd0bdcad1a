// Faces that touch only at a vertex, and faces of two shells along one edge: the connected
// components keep the first apart; the groups of cell manifolds merge them through the vertex
// when asked, and the shell split keeps the second apart.

#include <gtest/gtest.h>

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

// Two squares of one shell meeting at the corner (1, 1, 0) only: two components and two groups,
// one group when groups that meet through vertices are merged (with the shell split too, the
// shell being the same).
TEST_F(KyrGMTessformVertexTouchTest, CornerOnly_TwoComponentsMergedThroughTheVertex) {
  KyrVqShell* shell = Shell();
  KyrFace* a = Square(0, 0, shell);
  KyrFace* b = Square(1, 1, shell);
  KyrListPtrKyrCell cells;
  cells.Append(a);
  cells.Append(b);
  KyrListPtrListPOfKyrCell components;
  KyrGMTessformUtilities::GetConnexeComponents(cells, components);
  EXPECT_EQ(components.Size(), 2);
  for (KyrListPtrKyrCell* component : components) delete component;

  MakeLive();
  KyrListPtrKyrCellManifold manifolds;
  manifolds.Append(Manifold(a));
  manifolds.Append(Manifold(b));
  KyrListPtrOf<KyrListPtrKyrCellManifold> groups;
  KyrGMTessformUtilities::GetGroupsOfConnexCellManifolds(manifolds, live_, groups, false, false);
  EXPECT_EQ(Sizes(groups), (std::vector<int>{1, 1}));
  KyrGMTessformUtilities::GetGroupsOfConnexCellManifolds(manifolds, live_, groups, false, true);
  EXPECT_EQ(Sizes(groups), (std::vector<int>{2}));
  KyrGMTessformUtilities::GetGroupsOfConnexCellManifolds(manifolds, live_, groups, true, true);
  EXPECT_EQ(Sizes(groups), (std::vector<int>{2}));
  EXPECT_TRUE(NoOwedMemberMet());
}

// Two squares along the edge x = 1, each in a shell of its own: one component and one group;
// split by shell, two groups, which the merge through vertices leaves apart (other shells);
// merged without the split, one.
TEST_F(KyrGMTessformVertexTouchTest, TwoShells_SplitAndNeverMergedAcross) {
  KyrFace* a = Square(0, 0, Shell());
  KyrFace* b = Square(1, 0, Shell());
  KyrListPtrKyrCell cells;
  cells.Append(a);
  cells.Append(b);
  KyrListPtrListPOfKyrCell components;
  KyrGMTessformUtilities::GetConnexeComponents(cells, components);
  EXPECT_EQ(components.Size(), 1);
  for (KyrListPtrKyrCell* component : components) delete component;

  MakeLive();
  KyrListPtrKyrCellManifold manifolds;
  manifolds.Append(Manifold(a));
  manifolds.Append(Manifold(b));
  KyrListPtrOf<KyrListPtrKyrCellManifold> groups;
  KyrGMTessformUtilities::GetGroupsOfConnexCellManifolds(manifolds, live_, groups, false, false);
  EXPECT_EQ(Sizes(groups), (std::vector<int>{2}));
  KyrGMTessformUtilities::GetGroupsOfConnexCellManifolds(manifolds, live_, groups, true, false);
  EXPECT_EQ(Sizes(groups), (std::vector<int>{1, 1}));
  KyrGMTessformUtilities::GetGroupsOfConnexCellManifolds(manifolds, live_, groups, true, true);
  EXPECT_EQ(Sizes(groups), (std::vector<int>{1, 1}));
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
