// Fillet recognition on a real rounded corner: a box whose three edges at one corner are rounded
// by rolling-ball fillets of one radius meeting on an eighth of a sphere. The body is sound with
// the exact volume and area, in every proportion. By surface type each round becomes one fillet
// ribbon piece of the radius, on the two faces of its supports, its tracks the quarter circle
// at its far end and the one where it meets the blend; the blend, on a sphere, is neither a piece
// nor excluded. By shape, the blend is a spherical piece of the radius and each round a ribbon
// piece on the same supports. The ribbon sorter makes each round a bone on its supports and the
// blend the joint where they meet; the advanced recognizer finds the three ribbons and the
// spherical blend.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>
#include <string>

#include "KyrBody.h"
#include "KyrCellManifoldsManager.h"
#include "KyrCellManifoldsManagerImpl.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrFilletAdvancedRecognizer.h"
#include "KyrFilletSurfaceTypeRecognizer.h"
#include "KyrGMLiveFilletRibbonPortion.h"
#include "KyrGMLiveRibbonSorter.h"
#include "KyrGMSurfaceRecognizerUsageUtils.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrLiveBodyOrx.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrRollingBallFillet.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSolidMeasures.h"
#include "KyrTestCheckUp.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestRoundedCorner.h"
#include "KyrTolerance.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "boolean/KyrBodyCheckerFaults.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDRepSeed.h"
#include "live/KyrDRepSeedsContainer.h"
#include "live/KyrLiveBody.h"

namespace {

constexpr double kPi = std::numbers::pi;

struct CornerRow {
  const char* name;
  double a, b, c, r;
};
void PrintTo(const CornerRow& row, std::ostream* os) { *os << row.name; }

KyrFace* Itf(KyrVqFace* face) { return static_cast<KyrFace*>(face->GetInterface()); }

class AdvancedRecognizerPeer : public KyrFilletAdvancedRecognizer {
 public:
  using KyrFilletAdvancedRecognizer::RecognizeFilletPieces;
};

// The edges `face` shares with `other`.
KyrListPtrKyrEdge Shared(KyrVqFace* face, KyrVqFace* other) {
  KyrListPtrKyrEdge mine, theirs, shared;
  KyrGMTessformUtilities::GetBorders(Itf(face), mine);
  KyrGMTessformUtilities::GetBorders(Itf(other), theirs);
  for (KyrEdge* edge : mine)
    if (theirs.Locate(edge) != 0) shared.Append(edge);
  return shared;
}

class KyrRoundedCornerTest : public ::testing::TestWithParam<CornerRow> {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    const CornerRow& row = GetParam();
    corner_ = KyrMakeTestRoundedCorner(factory_, row.a, row.b, row.c, row.r);
    ASSERT_NE(corner_.body, nullptr);
    KyrListPtrKyrCell cells;
    KyrOrxTopologyImpl::GetImplementVqBody(corner_.body)->GetAllCells(cells, 2);
    for (KyrCell* cell : cells) faces_.Append(static_cast<KyrFace*>(cell));
  }
  void TearDown() override { configuration_->Release(); }

  // The face at the far end of round `i` (on x = 0, y = 0 or z = 0).
  KyrVqFace* FarEnd(int i) const { return corner_.sides[i == 0 ? 2 : i == 1 ? 3 : 0]; }

  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration;
  KyrGeoFactory factory_;
  KyrTestRoundedCorner corner_;
  KyrListPtrKyrFace faces_;
};

// The counts of the cells, the exact volume and area (the box less, along each edge, the square
// of side r less its quarter disc, and at the corner the cube of side r less its eighth of a
// ball), the model's check-up and the body checker.
TEST_P(KyrRoundedCornerTest, Built_IsSoundWithTheExactVolumeAndArea) {
  const CornerRow& row = GetParam();
  const double a = row.a, b = row.b, c = row.c, r = row.r;
  const KyrSolidMeasures m = KyrMeasureSolid(corner_.body);
  EXPECT_EQ(m.vertices, 13);
  EXPECT_EQ(m.edges, 21);
  EXPECT_EQ(m.faces, 10);
  EXPECT_EQ(m.volumes, 1);
  EXPECT_EQ(m.lumps, 1);
  EXPECT_EQ(m.openShells, 0);
  const double notch = r * r * (1 - kPi / 4);
  const double volume = a * b * c - notch * (a + b + c - 3 * r) - r * r * r * (1 - kPi / 6);
  EXPECT_NEAR(m.volume, volume, 1e-9 * volume);
  const double area = (a * b - notch) + (b * c - notch) + (a * c - notch) + (a - r) * (b - r) +
                      (b - r) * (c - r) + (a - r) * (c - r) + kPi * r / 2 * (a + b + c - 3 * r) +
                      kPi * r * r / 2;
  EXPECT_NEAR(m.area, area, 1e-9 * area);
  KyrListPtrKyrIOrxObject checked;
  checked.Append(corner_.body);
  EXPECT_EQ(KyrTestCheckUpFaults(&factory_, checked, "rounded corner"), 0);
  EXPECT_EQ(KyrBodyCheckerFaults(factory_, corner_.body), "");
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
}

// Each round meets its supports along its tangent lines, its far end and the blend along quarter
// circles; the blend meets each round along one.
TEST_P(KyrRoundedCornerTest, Built_EachRoundMeetsItsNeighboursOnce) {
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Shared(corner_.rounds[i], corner_.supports[i][0]).Size(), 1);
    EXPECT_EQ(Shared(corner_.rounds[i], corner_.supports[i][1]).Size(), 1);
    EXPECT_EQ(Shared(corner_.rounds[i], FarEnd(i)).Size(), 1);
    EXPECT_EQ(Shared(corner_.rounds[i], corner_.blend).Size(), 1);
    EXPECT_EQ(Shared(corner_.rounds[i], corner_.rounds[(i + 1) % 3]).Size(), 0);
  }
}

// By surface type: three ribbon pieces, one per round, of the fillet's radius, on the faces of
// the fillet's supports in their order, their two tracks the far end's arc and the blend's.
TEST_P(KyrRoundedCornerTest, SurfaceType_EachRoundIsOneRibbonOnItsSupports) {
  KyrLiveBody* live = KyrLiveBodyOrx::CreateLiveBody(corner_.body, nullptr);
  ASSERT_NE(live, nullptr);
  ASSERT_EQ(faces_.Size(), 10);
  KyrTolerance tolerance;
  KyrDRepSeedsContainer seeds;
  KyrListPtrKyrFace excluded;
  KyrFilletSurfaceTypeRecognizer recognizer(configuration_, corner_.body, faces_, &tolerance,
                                            nullptr, &seeds, &excluded);
  EXPECT_EQ(recognizer.Run(), 0);
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
  EXPECT_EQ(excluded.Size(), 0);
  ASSERT_EQ(seeds.GetNumberOfRecogPrimitives(), 3);
  KyrListPtrKyrDRepSeed found;
  seeds.GetRecogPrimitives(found);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    KyrDRepSeed* seed = KyrDRepSeed::Locate(Itf(corner_.rounds[i]), found);
    ASSERT_NE(seed, nullptr);
    KyrGMLiveFilletRibbonPiece* piece = seed->GetAsFilletRibbonPiece();
    ASSERT_NE(piece, nullptr);
    KyrListPtrKyrFace rep;
    seed->GetRep(rep);
    EXPECT_EQ(rep.Size(), 1);
    EXPECT_TRUE(piece->IsConstant());
    EXPECT_FALSE(piece->IsTriTangent());
    EXPECT_DOUBLE_EQ(piece->GetConstantRadius(), GetParam().r);
    KyrListPtrKyrFace supports[2];
    piece->GetSupportFaces(supports[0], supports[1]);
    ASSERT_EQ(supports[0].Size(), 1);
    ASSERT_EQ(supports[1].Size(), 1);
    EXPECT_EQ(supports[0][1], Itf(corner_.supports[i][0]));
    EXPECT_EQ(supports[1][1], Itf(corner_.supports[i][1]));
    KyrListPtrKyrEdge tracks[2];
    ASSERT_TRUE(piece->GetTrackEdges(tracks[0], tracks[1]));
    ASSERT_EQ(tracks[0].Size(), 1);
    ASSERT_EQ(tracks[1].Size(), 1);
    const KyrListPtrKyrEdge farEnd = Shared(corner_.rounds[i], FarEnd(i));
    const KyrListPtrKyrEdge blend = Shared(corner_.rounds[i], corner_.blend);
    EXPECT_TRUE((tracks[0][1] == farEnd[1] && tracks[1][1] == blend[1]) ||
                (tracks[0][1] == blend[1] && tracks[1][1] == farEnd[1]));
  }
  EXPECT_EQ(KyrDRepSeed::Locate(Itf(corner_.blend), found), nullptr);
}

// By shape: the blend is a spherical piece of the radius, each round a ribbon piece of the
// radius on the faces of its supports, with the radius rounded or not.
TEST_P(KyrRoundedCornerTest, ByShape_TheBlendIsSphericalAndEachRoundARibbon) {
  const double r = GetParam().r;
  for (const unsigned char exact : {0, 1}) {
    SCOPED_TRACE(exact ? "exact values" : "rounded values");
    KyrDRepSeed* seed = nullptr;
    unsigned char cone = 1;
    KyrGMSurfaceRecognizerUsageUtils::RecognizeFilletFace(corner_.body, &factory_, configuration_,
                                                          Itf(corner_.blend), 0.001, 0.0087,
                                                          nullptr, seed, cone, exact, 1, -1.0);
    EXPECT_EQ(cone, 0);
    KyrGMLiveFilletSphericalPiece* sphere = seed ? seed->GetAsFilletSphericalPiece() : nullptr;
    ASSERT_NE(sphere, nullptr);
    EXPECT_NEAR(sphere->GetRadius(), r, 1e-9);
    delete seed;
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(i);
      seed = nullptr;
      KyrGMSurfaceRecognizerUsageUtils::RecognizeFilletFace(corner_.body, &factory_, configuration_,
                                                            Itf(corner_.rounds[i]), 0.001, 0.0087,
                                                            nullptr, seed, cone, exact, 1, -1.0);
      EXPECT_EQ(cone, 0);
      KyrGMLiveFilletRibbonPiece* piece = seed ? seed->GetAsFilletRibbonPiece() : nullptr;
      ASSERT_NE(piece, nullptr);
      EXPECT_NEAR(piece->GetConstantRadius(), r, 1e-9);
      KyrListPtrKyrFace first, second;
      piece->GetSupportFaces(first, second);
      ASSERT_EQ(first.Size(), 1);
      ASSERT_EQ(second.Size(), 1);
      const KyrFace* s0 = Itf(corner_.supports[i][0]);
      const KyrFace* s1 = Itf(corner_.supports[i][1]);
      EXPECT_TRUE((first[1] == s0 && second[1] == s1) || (first[1] == s1 && second[1] == s0));
      delete seed;
    }
  }
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
}

// The ribbon sorter over the pieces: the rounds by surface type and the blend's spherical piece,
// every face with a cell manifold of its own. Each round is a bone of its own on its two
// supports; the blend, where the three meet, is the one joint.
TEST_P(KyrRoundedCornerTest, Sorter_ThreeBonesMeetingOnTheBlendsJoint) {
  auto* live = dynamic_cast<KyrLiveBodyOrx*>(KyrLiveBodyOrx::CreateLiveBody(corner_.body, nullptr));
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
  KyrFilletSurfaceTypeRecognizer recognizer(configuration_, corner_.body, faces_, &tolerance,
                                            nullptr, &container, &excluded);
  ASSERT_EQ(recognizer.Run(), 0);
  KyrListPtrKyrDRepSeed seeds;
  container.GetRecogPrimitives(seeds);
  KyrDRepSeed* sphere = nullptr;
  unsigned char cone = 0;
  KyrGMSurfaceRecognizerUsageUtils::RecognizeFilletFace(corner_.body, &factory_, configuration_,
                                                        Itf(corner_.blend), 0.001, 0.0087, nullptr,
                                                        sphere, cone, 1, 1, -1.0);
  ASSERT_NE(sphere, nullptr);
  seeds.Append(sphere);
  ForgetOwedMembersMet();
  KyrGMLiveRibbonSorter sorter(configuration_, &factory_, corner_.body, nullptr, inputs, seeds,
                               live);
  EXPECT_EQ(sorter.Run(), 0);
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
  KyrListPtrKyrFace boneFaces, jointFaces;
  sorter.GetBoneAndJointFaces(boneFaces, jointFaces);
  ASSERT_EQ(sorter.GetNbBones(), 3);
  ASSERT_EQ(sorter.GetNbJoints(), 1);
  EXPECT_EQ(boneFaces.Size(), 3);
  ASSERT_EQ(jointFaces.Size(), 1);
  EXPECT_EQ(jointFaces[1], Itf(corner_.blend));
  auto manifoldOf = [&](KyrVqFace* face) { return live->GetCellManifoldFromCell(Itf(face)); };
  bool found[3] = {false, false, false};
  for (int b = 1; b <= 3; ++b) {
    SCOPED_TRACE(b);
    KyrListPtrKyrCellManifold bone, first, second;
    bool twoRadii = true;
    sorter.GetBoneCellManifolds(b, bone, first, second, twoRadii);
    EXPECT_FALSE(twoRadii);
    ASSERT_EQ(bone.Size(), 1);
    ASSERT_EQ(first.Size(), 1);
    ASSERT_EQ(second.Size(), 1);
    for (int i = 0; i < 3; ++i) {
      if (bone[1] != manifoldOf(corner_.rounds[i])) continue;
      found[i] = true;
      KyrCellManifold* s0 = manifoldOf(corner_.supports[i][0]);
      KyrCellManifold* s1 = manifoldOf(corner_.supports[i][1]);
      EXPECT_TRUE((first[1] == s0 && second[1] == s1) || (first[1] == s1 && second[1] == s0));
    }
  }
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(found[i]) << i;
  KyrListPtrKyrCellManifold joint, context, supports;
  sorter.GetJointCellManifolds(1, joint, context, supports);
  ASSERT_EQ(joint.Size(), 1);
  EXPECT_EQ(joint[1], manifoldOf(corner_.blend));
  delete sphere;
}

// The advanced fillet recognizer on the body made live by the cell-manifolds manager, one cell
// manifold per face: its plain pass takes each round as a constant ribbon of the radius, its
// second pass the blend as a spherical piece of the radius; the six faces on planes stay in the
// list, in no piece.
TEST_P(KyrRoundedCornerTest, Advanced_ThreeRibbonsAndTheSphericalBlend) {
  const double r = GetParam().r;
  KyrCellManifoldsManager manager(&factory_, configuration_, corner_.body);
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
  EXPECT_EQ(agent->RecognizeFilletPieces(*corner_.body, faces, container), 0);
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
  for (KyrVqFace* side : corner_.sides) EXPECT_NE(faces.Locate(Itf(side)), 0);
  ASSERT_EQ(container.GetNumberOfRecogPrimitives(), 4);
  KyrListPtrKyrDRepSeed seeds;
  container.GetRecogPrimitives(seeds);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    KyrDRepSeed* seed = KyrDRepSeed::Locate(Itf(corner_.rounds[i]), seeds);
    KyrGMLiveFilletRibbonPiece* piece = seed ? seed->GetAsFilletRibbonPiece() : nullptr;
    ASSERT_NE(piece, nullptr);
    EXPECT_TRUE(piece->IsConstant());
    EXPECT_NEAR(piece->GetConstantRadius(), r, 1e-9);
  }
  KyrDRepSeed* blend = KyrDRepSeed::Locate(Itf(corner_.blend), seeds);
  KyrGMLiveFilletSphericalPiece* sphere = blend ? blend->GetAsFilletSphericalPiece() : nullptr;
  ASSERT_NE(sphere, nullptr);
  EXPECT_NEAR(sphere->GetRadius(), r, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Proportions, KyrRoundedCornerTest,
    ::testing::ValuesIn({CornerRow{"Cube", 10, 10, 10, 2}, CornerRow{"FlatSlab", 8, 6, 1, 0.5},
                         CornerRow{"LongBar", 2, 3, 20, 0.75},
                         CornerRow{"WideRoundOnABrick", 5, 4, 3, 2.5}}),
    [](const ::testing::TestParamInfo<CornerRow>& info) { return std::string(info.param.name); });

}  // namespace
