// The face order through the boolean toolbox: a toolbox that holds a face ordering runs the
// booleans of two boxes with the same results, meets no owed member, and lists the faces of the
// result shell by the index of the input faces they come from.

#include <gtest/gtest.h>

#include <vector>

#include "KyrBody.h"
#include "KyrFaceOrder.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMathPoint.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrRawColl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrTopologicalOperator.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqDomain.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqOrientedFaces.h"
#include "KyrVqShell.h"

namespace {

// The shells of the volumes of the lumps of `body`.
std::vector<KyrVqShell*> ShellsOf(KyrBody* result) {
  std::vector<KyrVqShell*> shells;
  KyrVqBody* body = result ? KyrOrxTopologyImpl::GetImplementVqBody(result) : nullptr;
  if (!body) return shells;
  for (int d = 1; d <= body->GetNbDomains(); ++d) {
    KyrVqDomain* lump = body->GetDomainImpl(d);
    if (!lump || !lump->CastToLump()) continue;
    for (int c = 1; c <= lump->GetNbCellUses(); ++c) {
      KyrVqCell* volume = lump->GetCellImpl(c);
      KyrVqLocatedDomains* bounding = volume ? volume->GetDomains() : nullptr;
      for (int s = 0; bounding && s < bounding->Size(); ++s)
        if (KyrVqShell* shell = (*bounding)[s]->CastToShell()) shells.push_back(shell);
    }
  }
  return shells;
}

class KyrFaceOrderBooleanTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    a_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
    b_.MakeClosedBox(KyrMathPoint(1, 1, 1), KyrMathPoint(3, 3, 3));
  }
  void TearDown() override { ::SetFactory(nullptr); }

  KyrGeoFactory factory_;
  KyrTestBrep a_{factory_};
  KyrTestBrep b_{factory_};
};

TEST_F(KyrFaceOrderBooleanTest, BooleansWithAFaceOrdering_KeepTheirCountsAndListFacesByIndex) {
  using Entry = KyrBody* (KyrTopologicalOperator::*)(KyrBody*, KyrBody*,
                                                     KyrListPtrDynBoolSharedFaceData*);
  const struct {
    const char* what;
    Entry entry;
    int faces;
  } cases[] = {
      {"union", &KyrTopologicalOperator::Union, 12},
      {"intersection", &KyrTopologicalOperator::Inter, 6},
      {"difference", &KyrTopologicalOperator::Diff, 9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Below the stabilised build, whose journal refinement is another part's work; the volume
    // core still takes the pipeline.
    auto* configuration =
        new KyrSoftwareConfiguration(KyrOrxVersionLevel_Boolean_StabilizationsForSimplify - 1);
    configuration->SetOrxLevel("Orx_Versionning_Boolean_KyrFaceOrder", kKyrOrxCurrentVersionLevel);
    KyrOrxJournalList journal(configuration);
    KyrTopData data(configuration, &journal);
    configuration->Release();
    KyrTopologicalOperator t(&factory_, &data, nullptr, nullptr);
    KyrFaceOrder* order = t.CreateFaceOrdering();
    ASSERT_NE(order, nullptr);
    EXPECT_EQ(t.CreateFaceOrdering(), order);
    ForgetOwedMembersMet();
    KyrBody* result = (t.*c.entry)(a_.BodyItf(), b_.BodyItf(), nullptr);
    EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
    ASSERT_NE(result, nullptr);
    const std::vector<KyrVqShell*> shells = ShellsOf(result);
    ASSERT_EQ(shells.size(), 1u);
    const KyrVqOrientedFaces& faces = shells[0]->GetOrientedFaces();
    EXPECT_EQ(faces.Size(), c.faces);
    // The run's journal traces every result face to the input it comes from: each face carries
    // an index, and the shell lists them in increasing order.
    int previous = 0;
    int indexed = 0;
    for (int i = 0; i < faces.Size(); ++i) {
      KyrRawCollint* indexes = order->GetIndexes(faces[i]);
      if (!indexes || indexes->Size() == 0) continue;
      EXPECT_EQ(indexed, i) << "indexed face " << i << " after a face without index";
      EXPECT_GT((*indexes)[1], previous) << "face " << i;
      previous = (*indexes)[1];
      ++indexed;
    }
    EXPECT_EQ(indexed, c.faces);
    EXPECT_EQ(KyrSubdSession::GetGlobalLevel(), 0);
    t.ResetInputBodies();
  }
}

// Below the level at which booleans use the configured order, the toolbox makes its face
// ordering without configuration (level 0).
TEST_F(KyrFaceOrderBooleanTest, CreateFaceOrdering_TakesTheConfigurationOnlyFromTheBestLevel) {
  const struct {
    int general;
    short level;
  } rows[] = {
      {kKyrOrxCurrentVersionLevel, static_cast<short>(kKyrOrxCurrentVersionLevel)},
      {KyrOrxVersionLevel_FaceOrder_BestLevelForBooleans - 1, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.general);
    auto* configuration = new KyrSoftwareConfiguration(row.general);
    KyrTopData data(configuration, nullptr);
    configuration->Release();
    KyrTopologicalOperator t(&factory_, &data, nullptr, nullptr);
    EXPECT_EQ(t.CreateFaceOrdering()->GetLevel(), row.level);
  }
}

}  // namespace
