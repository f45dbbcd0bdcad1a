// The joint chamfer on the live body of a box: Init and its checks, the contexts grouped by side,
// bone and support contexts, the image's choice of contexts, the contextual image, and copies.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "KyrCanonicalManifoldTestSupport.h"
#include "KyrCloneManager.h"
#include "KyrJointChamfer.h"
#include "KyrJointChamferOrx.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrMathTransformation.h"
#include "KyrRawColl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTopObjInternalError.h"
#include "KyrTransfoManager.h"
#include "KyrVqCell.h"

namespace {
using namespace kyr_canonical_test;

class KyrJointChamferTest : public LiveCubeTest {
 protected:
  // A joint on face 0 whose contexts are faces 1 to 5 with the sides (0, 1, 0, 2, 1).
  KyrJointChamfer* Joint() {
    KyrJointChamfer* joint = live_->CreateJointChamfer();
    EXPECT_NE(joint, nullptr);
    KyrListPtrKyrCellManifold cells = List({cms_[0]});
    KyrListPtrKyrCellManifold contexts = List({cms_[1], cms_[2], cms_[3], cms_[4], cms_[5]});
    KyrRawCollint sides = Sides({0, 1, 0, 2, 1});
    if (joint) joint->Init(cells, contexts, sides);
    return joint;
  }
  static KyrJointChamferOrx* Impl(KyrJointChamfer* joint) {
    return dynamic_cast<KyrJointChamferOrx*>(joint->GetImpl());
  }
};

TEST_F(KyrJointChamferTest, Contexts_GroupBySideAndSplitIntoBonesAndSupports) {
  KyrJointChamfer* joint = Joint();
  ASSERT_NE(joint, nullptr);
  EXPECT_EQ(live_->GetNbDeclarativeManifolds(), 1);
  EXPECT_EQ(joint->GetImpl()->GetVolatileType(), 0x1613606u);
  EXPECT_EQ(joint->GetImpl()->GetType(), 559);
  EXPECT_EQ(joint->GetAsJointChamfer(), joint);
  EXPECT_EQ(static_cast<KyrDeclarativeManifold*>(joint->GetAsJointManifold()),
            static_cast<KyrDeclarativeManifold*>(joint));
  EXPECT_EQ(joint->GetAsButtonManifold(), nullptr);
  KyrListPtrKyrManifoldParameter parameters;
  EXPECT_EQ(joint->GetManifoldParameters(nullptr, parameters), KYR_E_FAIL);
  int r = -1, g = -1, b = -1;
  ASSERT_TRUE(solid_.faces[0]->GetColor(r, g, b));
  EXPECT_EQ(std::vector<int>({r, g, b}), std::vector<int>({14, 5, 0}));

  KyrListPtrOf<KyrListPtrKyrCellManifold> groups;
  ASSERT_EQ(Impl(joint)->GetContextGroups(groups), KYR_S_OK);
  ASSERT_EQ(groups.Size(), 3);
  std::vector<std::unique_ptr<KyrListPtrKyrCellManifold>> owned;
  for (int i = 1; i <= groups.Size(); ++i) owned.emplace_back(groups[i]);
  EXPECT_EQ(Values(*groups[1]), std::vector<KyrCellManifold*>({cms_[1], cms_[3]}));
  EXPECT_EQ(Values(*groups[2]), std::vector<KyrCellManifold*>({cms_[2], cms_[5]}));
  EXPECT_EQ(Values(*groups[3]), std::vector<KyrCellManifold*>({cms_[4]}));

  KyrListPtrKyrCellManifold bones, supports;
  KyrRawCollint boneSides;
  Impl(joint)->GetBoneContexts(bones, &boneSides);
  EXPECT_EQ(Values(bones), std::vector<KyrCellManifold*>({cms_[2], cms_[4], cms_[5]}));
  ASSERT_EQ(boneSides.Size(), 3);
  EXPECT_EQ(boneSides[2], 2);
  Impl(joint)->GetSupportContexts(supports);
  EXPECT_EQ(Values(supports), std::vector<KyrCellManifold*>({cms_[1], cms_[3]}));

  // The image keeps only contexts owned by bone fillets: none here.
  KyrListPtrKyrCellManifold contexts, chosen;
  KyrRawCollint sides, chosenSides;
  joint->GetContextManifolds(contexts, &sides);
  EXPECT_FALSE(Impl(joint)->SelectImageContexts(contexts, sides, chosen, chosenSides));
  EXPECT_EQ(chosen.Size() + chosenSides.Size(), 0);
  EXPECT_TRUE(Impl(joint)->CanCreateImage(nullptr));

  // Emptied, a joint has no group.
  Impl(joint)->Clear();
  KyrListPtrOf<KyrListPtrKyrCellManifold> none;
  EXPECT_EQ(Impl(joint)->GetContextGroups(none), KYR_E_FAIL);
  EXPECT_EQ(none.Size(), 0);
}

// Init through the interface checks its cells; the contexts and sides must have one length.
TEST_F(KyrJointChamferTest, Init_RefusesNoCellsAndUnequalSides) {
  KyrJointChamfer* joint = live_->CreateJointChamfer();
  ASSERT_NE(joint, nullptr);
  KyrListPtrKyrCellManifold none, one = List({cms_[0]}), contexts = List({cms_[1]});
  KyrRawCollint sides = Sides({0}), twoSides = Sides({0, 1});
  for (auto [cells, s, code] :
       {std::tuple{&none, &sides, 0x20009}, std::tuple{&one, &twoSides, 0x2000f}}) {
    try {
      joint->Init(*cells, contexts, *s);
      ADD_FAILURE() << "accepted";
    } catch (const KyrTopObjInternalError& error) {
      EXPECT_EQ(error.GetCode(), code);
    }
  }
  EXPECT_TRUE(Impl(joint)->HasSameSpecification(Joint()->GetAsContextualManifold(), -1.0));
  EXPECT_FALSE(Impl(joint)->HasSameSpecification(nullptr, 1.0));
}

// The contextual image is a new joint chamfer of the live body over the images, with the chosen
// contexts and sides and no other value.
TEST_F(KyrJointChamferTest, CreateContextualImage_MakesAJointWithTheChosenContexts) {
  KyrJointChamfer* joint = Joint();
  KyrListPtrKyrCellManifold images = List({cms_[0]});
  KyrListPtrKyrCellManifold chosen = List({cms_[2], cms_[4]});
  KyrListPtrKyrFace faces;
  KyrDeclarativeManifold* image =
      Impl(joint)->CreateContextualImage(live_, images, Sides({1, 2}), chosen, nullptr, faces);
  ASSERT_NE(image, nullptr);
  ASSERT_NE(image->GetAsJointChamfer(), nullptr);
  EXPECT_NE(image, static_cast<KyrDeclarativeManifold*>(joint));
  EXPECT_EQ(live_->GetNbDeclarativeManifolds(), 2);
  EXPECT_EQ(cms_[0]->GetDeclarativeManifold(), image);
  KyrListPtrKyrCellManifold contexts;
  KyrRawCollint sides;
  image->GetAsJointChamfer()->GetContextManifolds(contexts, &sides);
  EXPECT_EQ(Values(contexts), std::vector<KyrCellManifold*>({cms_[2], cms_[4]}));
  ASSERT_EQ(sides.Size(), 2);
  EXPECT_EQ(sides[2], 2);

  KyrListPtrKyrDeclarativeManifold kinds;
  EXPECT_TRUE(Impl(joint)->ContainsOtherKinds(kinds));
  kinds.Append(joint);
  kinds.Append(image);
  EXPECT_FALSE(Impl(joint)->ContainsOtherKinds(kinds));
  kinds.Append(nullptr);
  EXPECT_TRUE(Impl(joint)->ContainsOtherKinds(kinds));
}

// Copies and moves carry the representation and the contexts with their sides; any
// transformation is accepted.
TEST_F(KyrJointChamferTest, CloneAndMove_CarryTheContextsWithTheirSides) {
  KyrJointChamfer* joint = Joint();
  KyrGeoFactory target;
  KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
  {
    KyrCloneManager manager(&target, 1, configuration);
    auto* copy =
        dynamic_cast<KyrJointChamfer*>(manager.ComputeImage(static_cast<KyrIOrxObject*>(joint)));
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, joint);
    KyrListPtrKyrCellManifold contexts;
    KyrRawCollint sides;
    copy->GetContextManifolds(contexts, &sides);
    ASSERT_EQ(contexts.Size(), 5);
    EXPECT_EQ(contexts[4], manager.ReadImage(static_cast<KyrIOrxObject*>(cms_[4])));
    EXPECT_EQ(sides[4], 2);
  }
  configuration->Release();
  KyrTransfoManager move(KyrMathTransformation::Translation(KyrMathVector(0, 0, 1)), nullptr,
                         KyrTransfoManager::kMoveType, nullptr);
  EXPECT_EQ(move.ComputeImage(static_cast<KyrIOrxObject*>(joint)),
            static_cast<KyrIOrxObject*>(joint));
  KyrListPtrKyrCellManifold contexts;
  joint->GetContextManifolds(contexts, nullptr);
  EXPECT_EQ(contexts.Size(), 5);
  EXPECT_EQ(contexts[1], cms_[1]);
}
// A contextual manifold depends on a manifold it touches when one of its contexts is a cell
// manifold of that manifold: the joint on face 0, with faces 1 to 5 as contexts, depends on the
// plane manifolds of the four faces around face 0, not on that of the opposite face, which it
// does not touch although it is one of its contexts.
TEST_F(KyrJointChamferTest, DependentManifolds_TheJointOnTheFacesItTouchesAndTakesAsContexts) {
  KyrJointChamfer* joint = Joint();
  ASSERT_NE(joint, nullptr);
  auto edgesOf = [&](size_t face) {
    KyrListPtrKyrCell edges;
    KyrOrxTopologyImpl::GetImplementVqCell(CellOf(solid_.faces[face]))->GetAllCells(edges, 1);
    return edges;
  };
  const KyrListPtrKyrCell around = edgesOf(0);
  KyrSoftwareConfiguration configuration;
  int touching = 0;
  for (size_t i = 1; i < 6; ++i) {
    const KyrListPtrKyrCell edges = edgesOf(i);
    bool touches = false;
    for (int e = 1; e <= edges.Size(); ++e) touches = touches || around.Locate(edges[e]) > 0;
    touching += touches ? 1 : 0;
    KyrPlaneManifold* plane = Plane(KyrMathPoint(0, 0, 0), KyrMathVector(0, 0, 1), {cms_[i]});
    ASSERT_NE(plane, nullptr);
    KyrListPtrKyrDeclarativeManifold dependent;
    EXPECT_EQ(live_->GetDependentDeclarativeManifolds(plane, dependent, &configuration),
              touches ? KYR_S_OK : 1)
        << i;
    ASSERT_EQ(dependent.Size(), touches ? 1 : 0) << i;
    if (touches) {
      EXPECT_EQ(dependent[1], static_cast<KyrDeclarativeManifold*>(joint)) << i;
    }
  }
  EXPECT_EQ(touching, 4);
}
}  // namespace
