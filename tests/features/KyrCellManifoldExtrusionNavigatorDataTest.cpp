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

constexpr long kFailure = 0x80004005L;

// The tests use two numberings: Face and Faces take a face of the cube, Cms and Group an entry of
// cms_. Since faces 0 and 1 share entry 0, the numbers shift by one after that: face 2 is entry 1
// and face 5 is entry 4.
class KyrCellManifoldExtrusionNavigatorDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    solid_ = brep_.MakeClosedCube();
    live_ = dynamic_cast<KyrLiveBodyOrx*>(KyrLiveBodyOrx::CreateLiveBody(brep_.BodyItf(), nullptr));
    ASSERT_NE(live_, nullptr);
    // Faces 0 and 1 share one cell manifold; each other face has its own.
    KyrListPtrKyrCell pair;
    pair.Append(Face(0));
    pair.Append(Face(1));
    cms_.push_back(live_->CreateCellManifold(pair));
    for (int i = 2; i < 6; ++i) {
      KyrListPtrKyrCell cells;
      cells.Append(Face(i));
      // The list is declared inside the loop, so it starts empty for each face; declared outside,
      // it would gather the earlier faces too.
      cms_.push_back(live_->CreateCellManifold(cells));
    }
    // A fatal failure in SetUp makes gtest skip the test body, so the tests use these pointers
    // without checking them again.
    for (KyrCellManifold* cm : cms_) ASSERT_NE(cm, nullptr);
    configuration_ = new KyrSoftwareConfiguration;
    // Called last in the set-up, so that the check in TearDown concerns what the test body does.
    ForgetOwedMembersMet();
  }
  void TearDown() override {
    configuration_->Release();
    EXPECT_TRUE(NoOwedMemberMet());
  }
  KyrCell* Face(int i) const {
    return dynamic_cast<KyrCell*>(solid_.faces[static_cast<size_t>(i)]->GetInterface());
  }
  KyrListPtrKyrFace Faces(std::initializer_list<int> indices) const {
    KyrListPtrKyrFace list;
    for (int i : indices) list.Append(dynamic_cast<KyrFace*>(Face(i)));
    return list;
  }
  // Keeps the given order and repeats: Cms({4, 4}) lists the same pointer twice.
  KyrListPtrKyrCellManifold Cms(std::initializer_list<int> indices) const {
    KyrListPtrKyrCellManifold list;
    for (int i : indices) list.Append(cms_[static_cast<size_t>(i)]);
    return list;
  }
  // Takes over the caller's reference to the attribute: once the group has it, the reference from
  // new is released, and a test's raw pointer then relies on the group. A null attribute gives a
  // group without one.
  KyrCellManifoldGroup* Group(std::initializer_list<int> indices, KyrManifoldAttribute* attribute) {
    KyrListPtrKyrCellManifold leaves = Cms(indices);
    KyrCellManifoldGroup* group = live_->CreateCellManifoldGroup(
        leaves, KyrCellManifoldGroupLayerCatalog::GetCellManifoldExtrusionLayer());
    if (group && attribute) {
      group->SetManifoldAttribute(attribute);
      attribute->Release();
    }
    return group;
  }

  KyrGeoFactory factory_;
  // Built from factory_, so it must be declared after it; members are destroyed in reverse order,
  // which lets the factory outlive it.
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid solid_;
  KyrLiveBodyOrx* live_ = nullptr;
  std::vector<KyrCellManifold*> cms_;
  KyrSoftwareConfiguration* configuration_ = nullptr;
};

TEST_F(KyrCellManifoldExtrusionNavigatorDataTest, Queries_AnsweredFromTheExtrusionAttribute) {
  // An attribute of the face form: the extruded faces 0 and 1 lie in one cell manifold.
  auto* attribute = new KyrExtrusionManifoldAttribute(
      configuration_, KyrMathVector(0, 0, 1), Faces({0, 1}), Faces({2}), Faces({3}), Faces({4}));
  // Entry 4 is given twice here and is not among the group's leaves below, so the dress-up answer
  // can come from the attribute alone.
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
  // Each successful query replaces what the list held: this entry is gone from the next answer,
  // which is entry 1 alone, found from face 2.
  EXPECT_EQ(manifolds, Cms({0})) << "one cell manifold for its two faces";
  EXPECT_EQ(data->GetExtrusionSupports(manifolds), 0);
  EXPECT_EQ(manifolds, Cms({1}));
  EXPECT_EQ(data->GetExtrusionEnds(manifolds), 0);
  EXPECT_EQ(manifolds, Cms({2}));
  EXPECT_EQ(data->GetExtrusionExits(manifolds), 0);
  EXPECT_EQ(manifolds, Cms({3}));
  EXPECT_EQ(data->GetExtrusionEndDeco(manifolds), 0);
  EXPECT_EQ(manifolds, Cms({4})) << "the attribute keeps its dress-ups without duplicates";
  EXPECT_EQ(data->GetExtrusionSupportDeco(manifolds), 0);
  // No support dress-ups were set, and that is an empty list with a success code, not a failure.
  EXPECT_EQ(manifolds.Size(), 0);
  EXPECT_EQ(data->GetTransitionFaces(manifolds), 0);
  EXPECT_EQ(manifolds.Size(), 0);
  EXPECT_EQ(data->GetAllCellManifolds(manifolds), 0);
  EXPECT_EQ(manifolds, Cms({0, 1, 2, 3}));
  // Membership follows the group's leaves: entry 2 is one of them, while entry 4 is refused
  // although it is an end dress-up of the attribute.
  EXPECT_TRUE(data->BelongsToExtrusion(cms_[2]));
  EXPECT_FALSE(data->BelongsToExtrusion(cms_[4]));
  EXPECT_FALSE(data->BelongsToExtrusion(nullptr));

  // A copy is made on the same group and live body and leaves them as they are.
  {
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
  // Three distinct non-zero values, so a failing query that reset the vector would be noticed.
  KyrMathVector direction(1, 2, 3);
  EXPECT_EQ(data.GetExtrusionDirection(direction), kFailure);
  EXPECT_EQ(direction.GetX(), 1.0) << "left as it was";
  KyrListPtrKyrCellManifold manifolds = Cms({5});
  using Query = long (KyrCellManifoldExtrusionNavigatorData::*)(KyrListPtrKyrCellManifold&);
  for (Query query : {&KyrCellManifoldExtrusionNavigatorData::GetExtrusionFaces,
                      &KyrCellManifoldExtrusionNavigatorData::GetExtrusionSupports,
                      &KyrCellManifoldExtrusionNavigatorData::GetExtrusionEnds,
                      &KyrCellManifoldExtrusionNavigatorData::GetExtrusionExits,
                      &KyrCellManifoldExtrusionNavigatorData::GetTransitionFaces,
                      &KyrCellManifoldExtrusionNavigatorData::GetExtrusionSupportDeco,
                      &KyrCellManifoldExtrusionNavigatorData::GetExtrusionEndDeco}) {
    EXPECT_EQ((data.*query)(manifolds), kFailure);
    EXPECT_EQ(manifolds, Cms({5})) << "a failed query leaves its list";
  }
  // The same object succeeds here because this answer needs the group's leaves and no attribute.
  EXPECT_EQ(data.GetAllCellManifolds(manifolds), 0);
  EXPECT_EQ(manifolds, Cms({2, 3}));

  // A group whose attribute is not of the extrusion family gives no attribute either.
  class Foreign : public KyrManifoldAttribute {
   public:
    Foreign() : KyrManifoldAttribute("Foreign") {}
    // Answers the root's id, and the class does not derive from KyrExtrusionManifoldAttribute, so
    // neither the id nor a cast presents it as one.
    const KyrOrxAttrId& GetOrxAttrId() const override { return KyrManifoldAttribute::GetRootId(); }
  };
  KyrCellManifoldGroup* foreign = Group({4}, new Foreign);
  ASSERT_NE(foreign, nullptr);
  KyrCellManifoldExtrusionNavigatorData other(live_, foreign);
  // The group does carry an attribute this time, so the null comes from its kind and not from its
  // absence.
  EXPECT_EQ(other.GetExtrusionManifoldAttribute(), nullptr);
  EXPECT_EQ(other.GetExtrusionDirection(direction), kFailure);
}

TEST_F(KyrCellManifoldExtrusionNavigatorDataTest, Construction_RefusedWithoutLiveBodyOrGroup) {
  // A valid group, so in the first case the null live body is the one thing left to refuse.
  KyrCellManifoldGroup* group = Group({2}, nullptr);
  EXPECT_EQ(RunStopOf([&] {
              // The cast gives the null pointer the live body's type for choosing the constructor.
              // The object is built inside the lambda because the stop comes from the constructor
              // itself, before any query.
              KyrCellManifoldExtrusionNavigatorData data(static_cast<KyrLiveBody*>(nullptr), group);
            }),
            "TopOpInAllTopo_ERR_7505");
  EXPECT_EQ(RunStopOf([&] { KyrCellManifoldExtrusionNavigatorData data(live_, nullptr); }),
            "TopOpInAllTopo_ERR_7505");
}

}  // namespace
