// The data that the extrusion-like navigators share, over groups of a box's live body: the
// extrusion questions answered from the group's attribute, and the answers without attribute,
// without the extrusion family, or without live body or group.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "KyrCell.h"
#include "KyrCellManifoldExtrusionNavigatorData.h"
#include "KyrExtrusionManifoldAttribute.h"
#include "KyrFace.h"
#include "features/KyrFeatureNavigatorTestSupport.h"
#include "KyrGeoFactory.h"
#include "KyrLiveBodyOrx.h"
#include "KyrMathVector.h"
#include "KyrOrxOutput.h"
#include "KyrPrototypeExtrusion.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"
#include "live/KyrCellManifold.h"
#include "live/KyrCellManifoldGroupLayer.h"
#include "live/KyrManifoldGroups.h"

namespace {

// Returned by a query that has no extrusion attribute to read. A query that has one but finds
// nothing returns 0 with an empty list, so callers can tell the two cases apart.
constexpr long kFailure = kNavigatorFailure;

// The shared box whose groups all go to the extrusion layer.
class KyrCellManifoldExtrusionNavigatorDataTest : public KyrFeatureNavigatorFixture {
 protected:
  // This two-argument form hides the fixture's own Group, so the call inside must be qualified:
  // the unqualified name would find only this function, which takes no layer. A null attribute
  // gives a group without one.
  KyrCellManifoldGroup* Group(std::initializer_list<int> indices, KyrManifoldAttribute* attribute) {
    return KyrFeatureNavigatorFixture::Group(
        indices, attribute, KyrCellManifoldGroupLayerCatalog::GetCellManifoldExtrusionLayer());
  }
};

// Cell manifold 0 holds faces 0 and 1, so the later numbers shift by one: the support face 2 lies
// in manifold 1, the end face 3 in manifold 2 and the exit face 4 in manifold 3.
TEST_F(KyrCellManifoldExtrusionNavigatorDataTest, Queries_AnsweredFromTheExtrusionAttribute) {
  // An attribute of the face form: the extruded faces 0 and 1 lie in one cell manifold.
  auto* attribute = new KyrExtrusionManifoldAttribute(
      configuration_, KyrMathVector(0, 0, 1), Faces({0, 1}), Faces({2}), Faces({3}), Faces({4}));
  // Manifold 4 is given twice to show that duplicates are dropped, and it is left out of the group
  // below so that dress-ups and members can be told apart.
  attribute->SetEndDressUps(Cms({4, 4}));
  KyrCellManifoldGroup* group = Group({0, 1, 2, 3}, attribute);
  ASSERT_NE(group, nullptr);
  std::unique_ptr<KyrCellManifoldExtrusionNavigatorData> data(
      KyrCreateCellManifoldExtrusionNavigatorData(live_, group));
  EXPECT_EQ(data->GetExtrusionManifoldAttribute(), attribute);
  EXPECT_EQ(data->GetLiveBody(), live_);
  KyrCellManifoldGroup* network = nullptr;
  EXPECT_EQ(data->GetNetworkGroup(network), 0);
  EXPECT_EQ(network, group);
  KyrMathVector direction;
  EXPECT_EQ(data->GetExtrusionDirection(direction), 0);
  EXPECT_EQ(direction.GetZ(), 1.0);
  KyrListPtrKyrCellManifold manifolds;
  EXPECT_EQ(data->GetExtrusionFaces(manifolds), 0);
  EXPECT_EQ(manifolds, Cms({0})) << "one cell manifold for its two faces";
  // The list still holds manifold 0 from the query before. Each successful query replaces the
  // contents, so the list is not emptied in between.
  EXPECT_EQ(data->GetExtrusionSupports(manifolds), 0);
  EXPECT_EQ(manifolds, Cms({1}));
  EXPECT_EQ(data->GetExtrusionEnds(manifolds), 0);
  EXPECT_EQ(manifolds, Cms({2}));
  EXPECT_EQ(data->GetExtrusionExits(manifolds), 0);
  EXPECT_EQ(manifolds, Cms({3}));
  EXPECT_EQ(data->GetExtrusionEndDeco(manifolds), 0);
  EXPECT_EQ(manifolds, Cms({4})) << "the attribute keeps its dress-ups without duplicates";
  // No support dress-ups were set, which is an empty answer and not a failure.
  EXPECT_EQ(data->GetExtrusionSupportDeco(manifolds), 0);
  EXPECT_EQ(manifolds.Size(), 0);
  EXPECT_EQ(data->GetTransitionFaces(manifolds), 0);
  EXPECT_EQ(manifolds.Size(), 0);
  EXPECT_EQ(data->GetAllCellManifolds(manifolds), 0);
  EXPECT_EQ(manifolds, Cms({0, 1, 2, 3}));
  EXPECT_TRUE(data->BelongsToExtrusion(cms_[2]));
  // Manifold 4 is an end dress-up of the attribute but no member of the group, and membership in
  // the group decides.
  EXPECT_FALSE(data->BelongsToExtrusion(cms_[4]));
  EXPECT_FALSE(data->BelongsToExtrusion(nullptr));

  // A copy is made on the same group and live body and leaves them as they are.
  {
    // The inner scope destroys the copy before the checks that follow, which show that its end
    // affects neither the group's attribute nor the answers of the first object.
    KyrCellManifoldExtrusionNavigatorData copy(*data);
    EXPECT_EQ(copy.GetExtrusionManifoldAttribute(), attribute);
  }
  EXPECT_EQ(group->GetManifoldAttribute(), attribute);
  EXPECT_EQ(data->GetExtrusionFaces(manifolds), 0);
  EXPECT_EQ(manifolds, Cms({0}));
}

TEST_F(KyrCellManifoldExtrusionNavigatorDataTest, Queries_WithoutExtrusionAttributeFail) {
  KyrCellManifoldGroup* bare = Group({2, 3}, nullptr);
  ASSERT_NE(bare, nullptr);
  KyrCellManifoldExtrusionNavigatorData data(live_, bare);
  EXPECT_EQ(data.GetExtrusionManifoldAttribute(), nullptr);
  // Starting from values other than zero makes it visible if a failed query resets the direction.
  KyrMathVector direction(1, 2, 3);
  EXPECT_EQ(data.GetExtrusionDirection(direction), kFailure);
  EXPECT_EQ(direction.GetX(), 1.0) << "left as it was";
  // Manifold 4 is not in the group, so a failed query that emptied or filled the list would show
  // up.
  KyrListPtrKyrCellManifold manifolds = Cms({4});
  using Query = long (KyrCellManifoldExtrusionNavigatorData::*)(KyrListPtrKyrCellManifold&);
  // The braced list compiles only while these members share exactly one signature.
  // GetAllCellManifolds is kept out of it because it reads the group itself and succeeds without
  // an attribute.
  for (Query query : {&KyrCellManifoldExtrusionNavigatorData::GetExtrusionFaces,
                      &KyrCellManifoldExtrusionNavigatorData::GetExtrusionSupports,
                      &KyrCellManifoldExtrusionNavigatorData::GetExtrusionEnds,
                      &KyrCellManifoldExtrusionNavigatorData::GetExtrusionExits,
                      &KyrCellManifoldExtrusionNavigatorData::GetTransitionFaces,
                      &KyrCellManifoldExtrusionNavigatorData::GetExtrusionSupportDeco,
                      &KyrCellManifoldExtrusionNavigatorData::GetExtrusionEndDeco}) {
    EXPECT_EQ((data.*query)(manifolds), kFailure);
    EXPECT_EQ(manifolds, Cms({4})) << "a failed query leaves its list";
  }
  // Success replaces the manifold 4 that the failed queries left in the list.
  EXPECT_EQ(data.GetAllCellManifolds(manifolds), 0);
  EXPECT_EQ(manifolds, Cms({2, 3}));

  // A group whose attribute is not of the extrusion family gives no attribute either.
  KyrCellManifoldGroup* foreign = Group({4}, new KyrForeignFeatureAttribute);
  ASSERT_NE(foreign, nullptr);
  KyrCellManifoldExtrusionNavigatorData other(live_, foreign);
  // The group does carry an attribute, but one of another type is answered with null, just like
  // none at all.
  EXPECT_EQ(other.GetExtrusionManifoldAttribute(), nullptr);
  EXPECT_EQ(other.GetExtrusionDirection(direction), kFailure);
}

// Each case leaves out one argument and keeps the other valid, so each check is seen on its own.
// The group's lack of an attribute is not the cause, since the test before builds the data on such
// a group.
TEST_F(KyrCellManifoldExtrusionNavigatorDataTest, Construction_RefusedWithoutLiveBodyOrGroup) {
  KyrCellManifoldGroup* group = Group({2}, nullptr);
  EXPECT_EQ(RunStopOf([&] {
              KyrCellManifoldExtrusionNavigatorData data(static_cast<KyrLiveBody*>(nullptr), group);
            }),
            "TopOpInAllTopo_ERR_7505");
  EXPECT_EQ(RunStopOf([&] { KyrCellManifoldExtrusionNavigatorData data(live_, nullptr); }),
            "TopOpInAllTopo_ERR_7505");
}

}  // namespace
