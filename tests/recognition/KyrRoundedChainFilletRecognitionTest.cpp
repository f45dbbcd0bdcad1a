// Fillet recognition on a real chain of rounds: a plate whose top rim is rounded along x = a,
// around its rounded vertical corner (on a torus) and along y = b, the three rounds meeting
// smoothly. The body is sound with the exact volume in every proportion. By surface type each
// round is a ribbon piece of the radius on its two supports; the ribbon sorter makes the three
// one bone (one ribbon) on the top and the walls, with no joint; by shape the vertical corner
// is a round of its own radius too.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "KyrBody.h"
#include "live/KyrCellManifold.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrFilletAdvancedRecognizer.h"
#include "KyrCellManifoldsManager.h"
#include "KyrCellManifoldsManagerImpl.h"
#include "KyrFilletSurfaceTypeRecognizer.h"
#include "KyrGMLiveFilletRibbonPortion.h"
#include "KyrGMLiveRibbonSorter.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrLiveBodyOrx.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSolidMeasures.h"
#include "KyrTestCheckUp.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestRoundedChain.h"
#include "KyrTolerance.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "boolean/KyrBodyCheckerFaults.h"
#include "live/KyrDRepSeed.h"
#include "live/KyrDRepSeedsContainer.h"
#include "live/KyrLiveBody.h"

namespace {

struct ChainRow {
  const char* name;
  double a, b, c, R, r;
};
void PrintTo(const ChainRow& row, std::ostream* os) { *os << row.name; }

class AdvancedRecognizerPeer : public KyrFilletAdvancedRecognizer {
 public:
  using KyrFilletAdvancedRecognizer::RecognizeFilletPieces;
};

KyrFace* Itf(KyrVqFace* face) { return static_cast<KyrFace*>(face->GetInterface()); }

// The edges `face` shares with `other`.
KyrListPtrKyrEdge Shared(KyrVqFace* face, KyrVqFace* other) {
  KyrListPtrKyrEdge mine, theirs, shared;
  KyrGMTessformUtilities::GetBorders(Itf(face), mine);
  KyrGMTessformUtilities::GetBorders(Itf(other), theirs);
  for (KyrEdge* edge : mine)
    if (theirs.Locate(edge) != 0) shared.Append(edge);
  return shared;
}

class KyrRoundedChainTest : public ::testing::TestWithParam<ChainRow> {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    const ChainRow& row = GetParam();
    chain_ = KyrMakeTestRoundedChain(factory_, row.a, row.b, row.c, row.R, row.r);
    ASSERT_NE(chain_.body, nullptr);
    KyrListPtrKyrCell cells;
    KyrOrxTopologyImpl::GetImplementVqBody(chain_.body)->GetAllCells(cells, 2);
    for (KyrCell* cell : cells) faces_.Append(static_cast<KyrFace*>(cell));
  }
  void TearDown() override { configuration_->Release(); }

  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration;
  KyrGeoFactory factory_;
  KyrTestRoundedChain chain_;
  KyrListPtrKyrFace faces_;
};

// The counts, the exact volume, the model's check-up and the body checker; each round meets the
// next along one edge and each of its supports along one.
TEST_P(KyrRoundedChainTest, Built_IsSoundWithTheExactVolume) {
  const ChainRow& row = GetParam();
  const KyrSolidMeasures m = KyrMeasureSolid(chain_.body);
  EXPECT_EQ(m.vertices, 14);
  EXPECT_EQ(m.edges, 22);
  EXPECT_EQ(m.faces, 10);
  EXPECT_EQ(m.volumes, 1);
  EXPECT_EQ(m.lumps, 1);
  EXPECT_EQ(m.openShells, 0);
  const double volume = KyrTestRoundedChainVolume(row.a, row.b, row.c, row.R, row.r);
  EXPECT_NEAR(m.volume, volume, 1e-9 * volume);
  KyrListPtrKyrIOrxObject checked;
  checked.Append(chain_.body);
  EXPECT_EQ(KyrTestCheckUpFaults(&factory_, checked, "rounded chain"), 0);
  EXPECT_EQ(KyrBodyCheckerFaults(factory_, chain_.body), "");
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Shared(chain_.rounds[i], chain_.supports[i][0]).Size(), 1);
    EXPECT_EQ(Shared(chain_.rounds[i], chain_.supports[i][1]).Size(), 1);
  }
  EXPECT_EQ(Shared(chain_.rounds[0], chain_.rounds[1]).Size(), 1);
  EXPECT_EQ(Shared(chain_.rounds[1], chain_.rounds[2]).Size(), 1);
  EXPECT_EQ(Shared(chain_.rounds[0], chain_.rounds[2]).Size(), 0);
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
}

// By surface type: one ribbon piece per round, the straight ones and the torus one alike, of
// the radius, on the faces of the fillet's supports in their order.
TEST_P(KyrRoundedChainTest, SurfaceType_EachRoundIsARibbonPieceOnItsSupports) {
  KyrLiveBody* live = KyrLiveBodyOrx::CreateLiveBody(chain_.body, nullptr);
  ASSERT_NE(live, nullptr);
  ASSERT_EQ(faces_.Size(), 10);
  KyrTolerance tolerance;
  KyrDRepSeedsContainer seeds;
  KyrListPtrKyrFace excluded;
  KyrFilletSurfaceTypeRecognizer recognizer(configuration_, chain_.body, faces_, &tolerance,
                                            nullptr, &seeds, &excluded);
  EXPECT_EQ(recognizer.Run(), 0);
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
  EXPECT_EQ(excluded.Size(), 0);
  ASSERT_EQ(seeds.GetNumberOfRecogPrimitives(), 3);
  KyrListPtrKyrDRepSeed found;
  seeds.GetRecogPrimitives(found);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    KyrDRepSeed* seed = KyrDRepSeed::Locate(Itf(chain_.rounds[i]), found);
    ASSERT_NE(seed, nullptr);
    KyrGMLiveFilletRibbonPiece* piece = seed->GetAsFilletRibbonPiece();
    ASSERT_NE(piece, nullptr);
    EXPECT_TRUE(piece->IsConstant());
    EXPECT_DOUBLE_EQ(piece->GetConstantRadius(), GetParam().r);
    KyrListPtrKyrFace supports[2];
    piece->GetSupportFaces(supports[0], supports[1]);
    ASSERT_EQ(supports[0].Size(), 1);
    ASSERT_EQ(supports[1].Size(), 1);
    EXPECT_EQ(supports[0][1], Itf(chain_.supports[i][0]));
    EXPECT_EQ(supports[1][1], Itf(chain_.supports[i][1]));
  }
}

// The ribbon sorter over the three pieces, every face with a cell manifold of its own: the
// chain is one bone of the three rounds, on the top on one side and the walls it turns along
// (x = a, the corner, y = b) on the other; nothing is a joint.
TEST_P(KyrRoundedChainTest, Sorter_TheChainIsOneBone) {
  auto* live = dynamic_cast<KyrLiveBodyOrx*>(KyrLiveBodyOrx::CreateLiveBody(chain_.body, nullptr));
  ASSERT_NE(live, nullptr);
  KyrListPtrKyrCellManifold inputs;
  for (KyrFace* face : faces_) {
    KyrListPtrKyrCell cells;
    cells.Append(face);
    KyrCellManifold* manifold = live->CreateCellManifold(cells);
    ASSERT_NE(manifold, nullptr);
    inputs.Append(manifold);
  }
  KyrTolerance tolerance;
  KyrDRepSeedsContainer container;
  KyrListPtrKyrFace excluded;
  KyrFilletSurfaceTypeRecognizer recognizer(configuration_, chain_.body, faces_, &tolerance,
                                            nullptr, &container, &excluded);
  ASSERT_EQ(recognizer.Run(), 0);
  KyrListPtrKyrDRepSeed seeds;
  container.GetRecogPrimitives(seeds);
  ForgetOwedMembersMet();
  KyrGMLiveRibbonSorter sorter(configuration_, &factory_, chain_.body, nullptr, inputs, seeds,
                               live);
  EXPECT_EQ(sorter.Run(), 0);
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
  ASSERT_EQ(sorter.GetNbBones(), 1);
  EXPECT_EQ(sorter.GetNbJoints(), 0);
  KyrListPtrKyrCellManifold bone, first, second;
  bool twoRadii = true;
  sorter.GetBoneCellManifolds(1, bone, first, second, twoRadii);
  EXPECT_FALSE(twoRadii);
  auto manifoldOf = [&](KyrVqFace* face) { return live->GetCellManifoldFromCell(Itf(face)); };
  ASSERT_EQ(bone.Size(), 3);
  for (KyrVqFace* round : chain_.rounds) EXPECT_NE(bone.Locate(manifoldOf(round)), 0);
  KyrCellManifold* topSide = manifoldOf(chain_.sides[1]);
  const KyrListPtrKyrCellManifold& walls = first.Locate(topSide) != 0 ? second : first;
  const KyrListPtrKyrCellManifold& tops = first.Locate(topSide) != 0 ? first : second;
  EXPECT_EQ(tops.Size(), 1);
  EXPECT_NE(tops.Locate(topSide), 0);
  EXPECT_EQ(walls.Size(), 3);
  EXPECT_NE(walls.Locate(manifoldOf(chain_.sides[4])), 0);
  EXPECT_NE(walls.Locate(manifoldOf(chain_.corner)), 0);
  EXPECT_NE(walls.Locate(manifoldOf(chain_.sides[5])), 0);
}

// The advanced fillet recognizer on the body made live by the cell-manifolds manager, one cell
// manifold per face: each round of the rim, the torus one included, is a constant ribbon piece
// of its radius, and so is the vertical corner (a quarter cylinder tangent to x = a and y = b,
// a round of radius R by its shape); the faces on planes stay in the list, in no piece.
TEST_P(KyrRoundedChainTest, Advanced_ThreeConstantPiecesOfTheRadius) {
  KyrCellManifoldsManager manager(&factory_, configuration_, chain_.body);
  KyrLiveBody* live = manager.GetCMManagerImpl()->CreateLiveBodyWithDRepOptions();
  ASSERT_NE(live, nullptr);
  for (KyrFace* face : faces_) {
    KyrListPtrKyrCell cells;
    cells.Append(face);
    ASSERT_NE(live->CreateCellManifold(cells), nullptr);
  }
  auto* agent = new AdvancedRecognizerPeer;
  KyrDeclarativeManifoldAgent* held = agent;
  ASSERT_EQ(manager.GetCMManagerImpl()->AddAgent(held), 0);
  KyrListPtrKyrFace faces = faces_;
  KyrDRepSeedsContainer container;
  ForgetOwedMembersMet();
  EXPECT_EQ(agent->RecognizeFilletPieces(*chain_.body, faces, container), 0);
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
  for (KyrVqFace* side : chain_.sides) EXPECT_NE(faces.Locate(Itf(side)), 0);
  KyrListPtrKyrDRepSeed seeds;
  container.GetRecogPrimitives(seeds);
  ASSERT_EQ(container.GetNumberOfRecogPrimitives(), 4);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    KyrDRepSeed* seed = KyrDRepSeed::Locate(Itf(chain_.rounds[i]), seeds);
    KyrGMLiveFilletRibbonPiece* piece = seed ? seed->GetAsFilletRibbonPiece() : nullptr;
    ASSERT_NE(piece, nullptr);
    EXPECT_TRUE(piece->IsConstant());
    EXPECT_NEAR(piece->GetConstantRadius(), GetParam().r, 1e-9);
  }
  KyrDRepSeed* corner = KyrDRepSeed::Locate(Itf(chain_.corner), seeds);
  KyrGMLiveFilletRibbonPiece* piece = corner ? corner->GetAsFilletRibbonPiece() : nullptr;
  ASSERT_NE(piece, nullptr);
  EXPECT_TRUE(piece->IsConstant());
  EXPECT_NEAR(piece->GetConstantRadius(), GetParam().R, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Proportions, KyrRoundedChainTest,
    ::testing::ValuesIn({ChainRow{"Plate", 10, 8, 2, 3, 1}, ChainRow{"TallBlock", 4, 5, 9, 1.5, 0.5},
                         ChainRow{"ThinRoundWideCorner", 12, 12, 1, 6, 0.25},
                         ChainRow{"NearlyHalfTheCorner", 6, 7, 3, 2.2, 1}}),
    [](const ::testing::TestParamInfo<ChainRow>& info) { return std::string(info.param.name); });

}  // namespace
