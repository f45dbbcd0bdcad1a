// Finding the pairing group of a cell manifold or face of a live cube, and its attribute: only
// groups of the pairing layer answer.

#include <gtest/gtest.h>

#include "KyrCell.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrLiveBodyOrx.h"
#include "KyrPairingManifoldAttribute.h"
#include "KyrPairingManifoldUtilities.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"
#include "live/KyrCellManifold.h"
#include "live/KyrCellManifoldGroupLayer.h"
#include "live/KyrManifoldGroups.h"

namespace {

using Utils = KyrPairingManifoldUtilities;

// Looks up pairing groups on a live cube that has one cell manifold per face. The index of a face
// is also the index of its manifold, so a group can be searched for from either side with the same
// number. Tests create groups in a chosen layer and compare the pointers the utilities return with
// those they created. The record of owed members is cleared at set-up and must still be empty at
// tear-down.
class KyrPairingManifoldUtilitiesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    solid_ = brep_.MakeClosedCube();
    live_ = dynamic_cast<KyrLiveBodyOrx*>(KyrLiveBodyOrx::CreateLiveBody(brep_.BodyItf(), nullptr));
    ASSERT_NE(live_, nullptr);
    for (int f = 0; f < 6; ++f) {
      KyrListPtrKyrCell cells;
      cells.Append(Face(f));
      m_[f] = live_->CreateCellManifold(cells);
      ASSERT_NE(m_[f], nullptr);
    }
  }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }

  KyrFace* Face(int f) {
    return dynamic_cast<KyrFace*>(solid_.faces[static_cast<size_t>(f)]->GetInterface());
  }
  // The layer decides whether the utilities can see the group. The check is an EXPECT because a
  // fatal assertion cannot be used in a function that returns a value.
  KyrCellManifoldGroup* Group(std::initializer_list<int> faces, KyrCellManifoldGroupLayer* layer) {
    KyrListPtrKyrCellManifold leaves;
    for (int f : faces) leaves.Append(m_[f]);
    KyrCellManifoldGroup* group = live_->CreateCellManifoldGroup(leaves, layer);
    EXPECT_NE(group, nullptr);
    return group;
  }
  static KyrCellManifoldGroupLayer* Pairing() {
    return KyrCellManifoldGroupLayerCatalog::GetCellManifoldPairingGroupLayer();
  }

  // Declared before the brep, which is constructed from it: members are built in this order and
  // destroyed in reverse.
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid solid_;
  KyrLiveBodyOrx* live_ = nullptr;
  KyrCellManifold* m_[6] = {};
};

TEST_F(KyrPairingManifoldUtilitiesTest, Group_OnlyPairingGroupsHoldingTheManifold) {
  // This group does hold manifold 0, so a search that ignored the layer would return it below.
  Group({0, 1}, KyrCellManifoldGroupLayerCatalog::GetCellManifoldPatternLayer());
  KyrCellManifoldGroup* older = Group({2, 3}, Pairing());
  KyrCellManifoldGroup* newer = Group({4}, Pairing());

  EXPECT_EQ(Utils::GetPairingManifoldGroup(live_, m_[0]), nullptr) << "a pattern group";
  EXPECT_EQ(Utils::GetPairingManifoldGroup(live_, m_[2]), older);
  // The manifold is in the second pairing group only, so the search must not end at the first one
  // it meets.
  EXPECT_EQ(Utils::GetPairingManifoldGroup(live_, m_[4]), newer);
  EXPECT_EQ(Utils::GetPairingManifoldGroup(live_, m_[3]), older);
  EXPECT_EQ(Utils::GetPairingManifoldGroup(live_, m_[5]), nullptr);
  EXPECT_EQ(Utils::GetPairingManifoldGroup(live_, Face(2)), older);
  EXPECT_EQ(Utils::GetPairingManifoldGroup(live_, Face(5)), nullptr);
  EXPECT_EQ(Utils::GetPairingManifoldGroup(nullptr, m_[2]), nullptr);
  // The casts choose the overload, since a bare nullptr would fit the manifold and the face
  // version equally well.
  EXPECT_EQ(Utils::GetPairingManifoldGroup(live_, static_cast<KyrCellManifold*>(nullptr)), nullptr);
  EXPECT_EQ(Utils::GetPairingManifoldGroup(live_, static_cast<KyrFace*>(nullptr)), nullptr);
}

TEST_F(KyrPairingManifoldUtilitiesTest, Attribute_OnlyAPairingAttribute) {
  KyrCellManifoldGroup* group = Group({2, 3}, Pairing());
  EXPECT_EQ(Utils::GetPairingManifoldAttribute(nullptr), nullptr);
  EXPECT_EQ(Utils::GetPairingManifoldAttribute(group), nullptr) << "no attribute yet";
  auto* attribute = new KyrPairingManifoldAttribute;
  attribute->AppendPairingCellManifolds(m_[2], m_[3], 1.5);
  group->SetManifoldAttribute(attribute);
  attribute->Release();  // the group holds it now
  // The test's own reference is already given up, so the attribute found here is alive through the
  // group alone.
  EXPECT_EQ(Utils::GetPairingManifoldAttribute(group), attribute);
}

}  // namespace
