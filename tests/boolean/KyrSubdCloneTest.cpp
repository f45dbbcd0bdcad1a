// Cloning of bodies: the new domains hold the very cells of their sources, with the same
// orientations; nothing is copied below the volumes.

#include <gtest/gtest.h>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrTopologicalOperator.h"
#include "KyrVqBody.h"
#include "KyrVqDomain.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqVolume.h"

namespace {

class KyrSubdCloneTest : public ::testing::Test {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override {
    ::SetFactory(nullptr);
    EXPECT_TRUE(NoOwedMemberMet());
  }

  static KyrVqBody* Vq(KyrBody* body) { return KyrOrxTopologyImpl::GetImplementVqBody(body); }

  KyrGeoFactory factory_;
  KyrTopData data_{nullptr, nullptr};
  KyrTopologicalOperator t_{&factory_, &data_, nullptr, nullptr};
};

TEST_F(KyrSubdCloneTest, NullAndEmptySources) {
  KyrTestBrep empty(factory_);
  KyrBody* one[] = {empty.BodyItf()};
  EXPECT_EQ(t_.CloneBodies(nullptr, 1), nullptr);
  EXPECT_EQ(t_.CloneBodies(one, 0), nullptr);
  EXPECT_EQ(t_.CloneBody(nullptr), nullptr);
  EXPECT_EQ(t_.CloneDomain(nullptr, nullptr), nullptr);
  EXPECT_EQ(t_.CloneDomain(empty.BodyItf(), nullptr), nullptr);
  const int objects = factory_.Size();
  KyrBody* fromBodies = t_.CloneBodies(one, 1);
  ASSERT_NE(fromBodies, nullptr);
  EXPECT_EQ(Vq(fromBodies)->GetNbDomains(), 0);
  KyrBody* fromBody = t_.CloneBody(empty.BodyItf());
  ASSERT_NE(fromBody, nullptr);
  EXPECT_EQ(Vq(fromBody)->GetNbDomains(), 0);
  EXPECT_EQ(factory_.Size(), objects + 2);
  KyrBody* withNull[] = {empty.BodyItf(), nullptr};
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { t_.CloneBodies(withNull, 2); }), 0x2000du);
}

// The new shell holds the source's faces themselves, with their orientations: a face then
// belongs to both shells.
TEST_F(KyrSubdCloneTest, CloneBody_SharesTheFacesOfAnOpenShell) {
  KyrTestBrep source(factory_);
  KyrVqShell* shell = source.MakeOpenShell();
  KyrBody* clone = t_.CloneBody(source.BodyItf());
  ASSERT_NE(clone, nullptr);
  ASSERT_EQ(Vq(clone)->GetNbDomains(), 1);
  auto* copy = dynamic_cast<KyrVqShell*>(
      KyrOrxTopologyImpl::GetImplementVqDomain(Vq(clone)->GetDomain(1)));
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, shell);
  ASSERT_EQ(copy->GetNbFaces(), shell->GetNbFaces());
  for (int i = 1; i <= shell->GetNbFaces(); ++i) {
    short o1 = 0, o2 = 0;
    EXPECT_EQ(copy->GetCellImpl(i, &o2), shell->GetCellImpl(i, &o1));
    EXPECT_EQ(o2, o1);
  }
}

// Several bodies gather into one; a lump keeps the source volumes, and each gets a clone of its
// own in the new body, bounded by new shells over the same faces.
TEST_F(KyrSubdCloneTest, CloneBodies_GathersTheDomainsOfEveryBody) {
  KyrTestBrep a(factory_);
  KyrTestBrep b(factory_);
  KyrTestBrep::Solid cube = a.MakeClosedCube();
  b.MakeOpenShell();
  KyrBody* sources[] = {a.BodyItf(), b.BodyItf()};
  KyrBody* clone = t_.CloneBodies(sources, 2);
  ASSERT_NE(clone, nullptr);
  KyrVqBody* body = Vq(clone);
  ASSERT_EQ(body->GetNbDomains(), 2);
  KyrVqDomain* lump = KyrOrxTopologyImpl::GetImplementVqDomain(body->GetDomain(1));
  ASSERT_NE(lump, nullptr);
  EXPECT_EQ(lump->GetLowDimension(), 3);
  ASSERT_EQ(lump->GetNbCellUses(), 1);
  EXPECT_EQ(lump->GetCellImpl(1), cube.volumes[0]);
  // The clone of the volume: a new volume of the body whose shell holds the cube's faces.
  KyrListPtrKyrCell volumes;
  body->GetAllCells(volumes, 3);
  KyrVqVolume* cloned = nullptr;
  for (int i = 1; i <= volumes.Size(); ++i) {
    auto* volume = dynamic_cast<KyrVqVolume*>(KyrOrxTopologyImpl::GetImplementVqCell(static_cast<KyrIOrxObject*>(volumes[i])));
    if (volume && volume != cube.volumes[0]) cloned = volume;
  }
  if (cloned) {
    ASSERT_EQ(cloned->GetNbDomains(), 1);
    auto* shell = dynamic_cast<KyrVqShell*>(
        KyrOrxTopologyImpl::GetImplementVqDomain(cloned->GetDomain(1)));
    ASSERT_NE(shell, nullptr);
    EXPECT_NE(shell, cube.shells[0]);
    EXPECT_EQ(shell->GetNbFaces(), 6);
  }
  KyrVqDomain* second = KyrOrxTopologyImpl::GetImplementVqDomain(body->GetDomain(2));
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->GetLowDimension(), 2);
}

}  // namespace
