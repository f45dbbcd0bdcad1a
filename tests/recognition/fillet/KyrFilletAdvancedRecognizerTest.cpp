// The advanced fillet recognizer: identity and creation functions, the second pass on faces
// that give no piece, the cone filter, the test of a variable tri-tangent between bitangents,
// and the fusion of pieces that lie against each other.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <vector>

#include "analysis/KyrTestSurfaceOnPlane.h"
#include "KyrAnalyticDraft.h"
#include "KyrBody.h"
#include "KyrCellManifoldsManager.h"
#include "KyrCellManifoldsManagerImpl.h"
#include "KyrCurve.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrEnvironment.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrFeatureAgentFactories.h"
#include "KyrFilletAdvancedRecognizer.h"
#include "KyrFilletSurface.h"
#include "KyrFilletManifoldCreatorInfraContext.h"
#include "KyrGMLiveBoneFollower.h"
#include "KyrGMLiveFilletRadiusData.h"
#include "KyrGMLiveFilletRibbonPortion.h"
#include "KyrGMLiveRibbonSorter.h"
#include "KyrBoneFillet.h"
#include "KyrJointFillet.h"
#include "live/KyrDeclarativeManifold.h"
#include "KyrGMSurfaceRecognizerUsageUtils.h"
#include "KyrGeoFactory.h"
#include "KyrIntersectionHVertex.h"
#include "KyrListValOf.h"
#include "KyrMathConstants.h"
#include "KyrMathPoint.h"
#include "KyrOffsetSurface.h"
#include "KyrOrxAttrId.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPersistentCellInfra.h"
#include "KyrPlane.h"
#include "KyrRatioHVertex.h"
#include "KyrRawColl.h"
#include "KyrRibbonManifoldCreatorInfraContextUtilities.h"
#include "KyrRibbonsReorderTracker.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSurLimits.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"
#include "recognition/KyrTestAgentPtr.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "recognition/KyrTestFaceOnParameterRectangle.h"
#include "recognition/KyrTestRoundedBoxEdge.h"
#include "recognition/KyrTestTypedSurface.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "live/KyrDRepSeedsContainer.h"
#include "live/KyrHVertex.h"
#include "live/KyrLiveBody.h"
#include "live/KyrRecognizerContext.h"
#include "live/KyrRecognizerParams.h"

namespace {

constexpr long kFailure = static_cast<long>(0x80004005L);

using AgentPtr = KyrTestAgentPtr;

class AdvancedPeer : public KyrFilletAdvancedRecognizer {
 public:
  using KyrFilletAdvancedRecognizer::ComputeSurfaceRatios;
  using KyrFilletAdvancedRecognizer::CreateHVertices;
  using KyrFilletAdvancedRecognizer::CreateIsoparametricCurve;
  using KyrFilletAdvancedRecognizer::FilterConeFillets;
  using KyrFilletAdvancedRecognizer::GroupPiecesSharingCommonTracks;
  using KyrFilletAdvancedRecognizer::IsVariableTritangentSurroundedByBitangents;
  using KyrFilletAdvancedRecognizer::MergePieces;
  using KyrFilletAdvancedRecognizer::MergePiecesUsingCommonTracks;
  using KyrFilletAdvancedRecognizer::RecognizeFilletPieces;
  using KyrFilletManifoldCreatorBase::_HGeometryDLists;
  using KyrFilletManifoldCreatorBase::_HGeometryRadiusLists;
  using KyrFilletManifoldCreatorBase::_NbHGeometryRadiusLists;
  using KyrFilletManifoldCreatorBase::CleanEndCellListFromHVertex;
  using KyrFilletManifoldCreatorBase::OldJointFilletCreation;
  using KyrRibbonManifoldCreatorBase::FindMatchingFollowerOnBone;
  using KyrRibbonManifoldCreatorBase::MatchFollowerOnBone;
};

// The round of the rounded box edge (from the side y = 10 at v = 0) with a radius growing from
// 2 by `slope` per unit along x (u), its sections circular arcs of `sweep` (v from 0 to sweep).
class TestRound : public KyrTestSurfaceStub<KyrSurface> {
 public:
  TestRound(KyrOrxContainer* container, double slope, double sweep)
      : KyrTestSurfaceStub(container), slope_(slope), sweep_(sweep) {}
  double R(double u) const { return 2.0 + slope_ * u; }
  KyrMathPoint EvalPoint(const KyrSurParam& p) const override {
    const double r = R(p.GetU());
    return KyrMathPoint(p.GetU(), 10 - r + r * std::cos(p.GetV()),
                        10 - r + r * std::sin(p.GetV()));
  }
  void EvalFirstDerivatives(const KyrSurParam& p, KyrMathVector& du,
                            KyrMathVector& dv) const override {
    const double r = R(p.GetU()), v = p.GetV();
    du = KyrMathVector(1, slope_ * (std::cos(v) - 1), slope_ * (std::sin(v) - 1));
    dv = KyrMathVector(0, -r * std::sin(v), r * std::cos(v));
  }
  void EvalSecondDerivatives(const KyrSurParam&, KyrMathVector& duu, KyrMathVector& duv,
                             KyrMathVector& dvv) const override {
    duu = duv = dvv = KyrMathVector();
  }
  bool InvertPoint(const KyrMathPoint&, KyrSurParam&) const override { return false; }
  void GetLimits(KyrSurLimits& limits) const override { limits = KyrSurLimits(0, 0, 20, sweep_); }
  bool GetPatchLimits(int, int, KyrSurLimits& limits) const override {
    GetLimits(limits);
    return true;
  }
  unsigned int GetVolatileType() const override { return 0x6000002; }
  int GetStaticMemoryBytes() const override { return sizeof(TestRound); }

 private:
  double slope_, sweep_;
};

class InfraTypingPeer : public KyrFilletManifoldCreatorInfraContext {
 public:
  using KyrFilletManifoldCreatorInfraContext::GetRadiusAndType;
  using KyrFilletManifoldCreatorInfraContext::RecognizeJointAndDefineType;
};

class KyrFilletAdvancedRecognizerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    KyrOrxnullHooks::Reset();
    configuration_ = new KyrSoftwareConfiguration(kKyrOrxCurrentVersionLevel);
  }
  void TearDown() override {
    for (KyrDRepSeed* seed : owned_) delete seed;
    manager_.reset();
    configuration_->Release();
    EXPECT_TRUE(NoOwedMemberMet());
  }

  // The agent managed on the closed unit cube (faces z = 0, z = 1, y = 0, y = 1, x = 0, x = 1).
  void ManageCube() {
    solid_ = brep_.MakeClosedCube();
    for (KyrVqFace* face : solid_.faces) faces_.push_back(face);
    Manage();
  }
  // The agent managed on a sheet of two squares of the plane z = 0, [0, 1] x [0, 1] and
  // [1, 2] x [0, 1], sharing the smooth edge x = 1.
  void ManageSheet() {
    const KyrMathVector x(1, 0, 0), y(0, 1, 0);
    faces_.push_back(
        brep_.MakeFace(KyrMathPoint(0, 0, 0), x, y, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}}));
    faces_.push_back(
        brep_.MakeFace(KyrMathPoint(0, 0, 0), x, y, {{{1, 0}, {2, 0}, {2, 1}, {1, 1}}}));
    KyrVqBody* body = brep_.Body();
    KyrVqShell* shell = body->CreateShellInContainer(3);
    for (KyrVqFace* face : faces_) shell->AddCellImpl(face, 1);
    body->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
    Manage();
  }
  // The agent managed on the rounded box edge: the side y = 10, the top z = 10 and between
  // them the quarter round of radius 2 along x (faces 0, 1 and 2).
  // Without the top, the round lies against the side only (faces 0 and 1).
  void ManageRoundedEdge(bool withTop = true) {
    if (withTop) {
      const kyr_test::RoundedBoxEdge edge(factory_, brep_);
      faces_ = {edge.side, edge.top, edge.round};
    } else {
      using kyr_test::RoundedBoxEdge;
      KyrVqFace* side =
          brep_.MakeFace(KyrMathPoint(0, 10, 0), KyrMathVector(0, 0, 1), KyrMathVector(1, 0, 0),
                         {{{0, 0}, {8, 0}, {8, 10}, {0, 10}}});
      KyrVqFace* round =
          RoundedBoxEdge::RoundFaceOn(factory_, brep_, new kyr_test::RoundSurface(&factory_, 2.0));
      RoundedBoxEdge::ShellOf(brep_, {side, round});
      faces_ = {side, round};
    }
    Manage();
  }
  // The rounded box edge with its round split along the middle of its sections into two faces,
  // each the other's support: the side, the top and the two halves (faces 0 to 3).
  void ManageSplitRound() {
    using kyr_test::RoundedBoxEdge;
    const KyrMathVector x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
    KyrVqFace* side =
        brep_.MakeFace(KyrMathPoint(0, 10, 0), z, x, {{{0, 0}, {8, 0}, {8, 10}, {0, 10}}});
    KyrVqFace* top =
        brep_.MakeFace(KyrMathPoint(0, 0, 10), x, y, {{{0, 0}, {10, 0}, {10, 8}, {0, 8}}});
    KyrVqFace* halves[2];
    for (int h = 0; h < 2; ++h)
      halves[h] = kyr_test::FaceOnParameterRectangle(
          factory_, brep_, new kyr_test::RoundSurface(&factory_, 2.0), -1,
          KyrSurParam(0, h * KyrPI / 4), KyrSurParam(10, (h + 1) * KyrPI / 4));
    RoundedBoxEdge::ShellOf(brep_, {side, top, halves[0], halves[1]});
    faces_ = {side, top, halves[0], halves[1]};
    Manage();
  }
  // A round of radius 2 whose sections sweep 3.1 (nearly a half circle) between the side and a
  // wall tangent to the section's other end, nearly parallel to the side (faces 0 to 2).
  void ManageWideRound() {
    const double sweep = 3.1;
    const KyrMathVector x(1, 0, 0);
    KyrVqFace* side = brep_.MakeFace(KyrMathPoint(0, 10, 0), KyrMathVector(0, 0, 1), x,
                                     {{{0, 0}, {8, 0}, {8, 10}, {0, 10}}});
    const KyrMathPoint end(0, 8 + 2 * std::cos(sweep), 8 + 2 * std::sin(sweep));
    KyrVqFace* wall = brep_.MakeFace(end, KyrMathVector(0, -std::sin(sweep), std::cos(sweep)), x,
                                     {{{0, 0}, {8, 0}, {8, 10}, {0, 10}}});
    KyrVqFace* round = kyr_test::FaceOnParameterRectangle(
        factory_, brep_, new TestRound(&factory_, 0.0, sweep), -1, KyrSurParam(0, 0),
        KyrSurParam(10, sweep));
    kyr_test::RoundedBoxEdge::ShellOf(brep_, {side, wall, round});
    faces_ = {side, wall, round};
    Manage();
  }
  // The rounded box edge with a growing round from x = 0 to 10 between the side and the top,
  // continued by a second growing round from x = 10 to 20 (faces 0 to 3, the continuation
  // last but one: the round is the last face).
  void ManageGrowingRound() {
    using kyr_test::RoundedBoxEdge;
    const KyrMathVector x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
    const double far = 10 - (2.0 + 0.1 * 10);
    KyrVqFace* side =
        brep_.MakeFace(KyrMathPoint(0, 10, 0), z, x, {{{0, 0}, {8, 0}, {far, 10}, {0, 10}}});
    KyrVqFace* top =
        brep_.MakeFace(KyrMathPoint(0, 0, 10), x, y, {{{0, 0}, {10, 0}, {10, far}, {0, 8}}});
    KyrVqFace* next = kyr_test::FaceOnParameterRectangle(
        factory_, brep_, new TestRound(&factory_, 0.1, KyrPI / 2), -1, KyrSurParam(10, 0),
        KyrSurParam(20, KyrPI / 2));
    KyrVqFace* round = kyr_test::FaceOnParameterRectangle(
        factory_, brep_, new TestRound(&factory_, 0.1, KyrPI / 2), -1, KyrSurParam(0, 0),
        KyrSurParam(10, KyrPI / 2));
    RoundedBoxEdge::ShellOf(brep_, {side, top, next, round});
    faces_ = {side, top, next, round};
    Manage();
  }
  // The opening angle the per-face recognition gives the round of the rounded box edge.
  double RoundOpeningAngle() {
    KyrDRepSeed* seed = nullptr;
    unsigned char cone = 0;
    KyrGMSurfaceRecognizerUsageUtils::RecognizeFilletFace(
        &Body(), &factory_, configuration_, Face(static_cast<int>(faces_.size()) - 1),
        manager_->GetLengthTolerance(), manager_->GetAngleTolerance(), nullptr, seed, cone, 0, 1,
        -1.0);
    double angle = 0.0;
    if (seed && seed->GetAsFilletRibbonPiece())
      seed->GetAsFilletRibbonPiece()->GetOpeningAngle(angle);
    delete seed;
    return angle;
  }
  // The second pass alone (the plain recognition switched off) on the faces of the rounded box
  // edge.
  long RecognizeWithThePlainPassOff(KyrListPtrKyrFace& faces, KyrDRepSeedsContainer& container) {
    KyrOrxDebugAvailableHooks::Force(1);
    ::setenv("KyrFilletRecognizerOFF", "1", 1);
    for (size_t i = 0; i < faces_.size(); ++i) faces.Append(Face(static_cast<int>(i)));
    const long result = agent_->RecognizeFilletPieces(Body(), faces, container);
    ::unsetenv("KyrFilletRecognizerOFF");
    KyrOrxDebugAvailableHooks::Force(-1);
    return result;
  }
  // The agent managed on the closed unit cube with one cell manifold per group of faces.
  void ManageCubeIn(const std::vector<std::vector<int>>& groups) {
    solid_ = brep_.MakeClosedCube();
    for (KyrVqFace* face : solid_.faces) faces_.push_back(face);
    manager_.reset(new KyrCellManifoldsManager(&factory_, configuration_, brep_.BodyItf()));
    live_ = manager_->GetCMManagerImpl()->CreateLiveBodyWithDRepOptions();
    ASSERT_NE(live_, nullptr);
    for (const std::vector<int>& group : groups) {
      KyrListPtrKyrCell cells;
      for (int i : group) cells.Append(Face(i));
      live_->CreateCellManifold(cells);
    }
    KyrDeclarativeManifoldAgent* held = agent_;
    ASSERT_EQ(manager_->GetCMManagerImpl()->AddAgent(held), 0);
  }
  // One cell manifold per face, but for the first two faces sharing one when told.
  void Manage(bool firstTwoTogether = false) {
    manager_.reset(new KyrCellManifoldsManager(&factory_, configuration_, brep_.BodyItf()));
    live_ = manager_->GetCMManagerImpl()->CreateLiveBodyWithDRepOptions();
    ASSERT_NE(live_, nullptr);
    for (size_t i = 0; i < faces_.size(); ++i) {
      KyrListPtrKyrCell cells;
      cells.Append(Face(static_cast<int>(i)));
      if (firstTwoTogether && i == 0) cells.Append(Face(static_cast<int>(++i)));
      live_->CreateCellManifold(cells);
    }
    KyrDeclarativeManifoldAgent* held = agent_;
    ASSERT_EQ(manager_->GetCMManagerImpl()->AddAgent(held), 0);
  }
  KyrFace* Face(int i) const { return static_cast<KyrFace*>(faces_[i]->GetInterface()); }
  KyrBody& Body() const { return *brep_.BodyItf(); }
  KyrEdge* Edge(const KyrMathPoint& a, const KyrMathPoint& b) {
    return static_cast<KyrEdge*>(brep_.Edge(a, b)->GetInterface());
  }
  static KyrListPtrKyrFace Faces(std::initializer_list<KyrFace*> faces) {
    KyrListPtrKyrFace list;
    for (KyrFace* face : faces) list.Append(face);
    return list;
  }
  // A constant piece on `faces` with the two support lists, owned by the test unless taken.
  KyrGMLiveFilletRibbonPiece* Piece(const KyrListPtrKyrFace& faces,
                                    const KyrListPtrKyrFace& side0 = KyrListPtrKyrFace(),
                                    const KyrListPtrKyrFace& side1 = KyrListPtrKyrFace()) {
    KyrGMLiveFilletRadiusData radii(KyrIsoParameterU);
    radii.SetConstantRadius(1.0);
    auto* piece = new KyrGMLiveFilletRibbonPiece(faces, side0, side1, radii, nullptr);
    owned_.push_back(piece);
    return piece;
  }
  // A variable piece on `faces` (by default the top face of the cube) between the front and back
  // faces, its sections along x: sample k at x = at[k] of radius 2 + k and D value 0.1 k, on the
  // line y = 0.5, z = 1. Owned by the test; null when the radii are refused.
  KyrGMLiveFilletRibbonPiece* VariablePieceAlongX(const std::vector<double>& at,
                                                  const KyrListPtrKyrFace* faces = nullptr) {
    KyrGMLiveFilletRadiusData radii(KyrIsoParameterU);
    KyrRawColldouble parameters, values, anchors, keys;
    KyrRawCollint indices;
    KyrListValKyrMathPoint points;
    for (int k = 0; k < static_cast<int>(at.size()); ++k) {
      parameters.Append(at[k]);
      values.Append(2.0 + k);
      anchors.Append(0.1 * k);
      indices.Append(k);
      points.Append(KyrMathPoint(at[k], 0.5, 1.0));
      keys.Append(0.0);
    }
    const long set = radii.SetVariableRadii(parameters, values, anchors, indices, points, keys);
    EXPECT_EQ(set, 0);
    if (set != 0) return nullptr;
    auto* piece = new KyrGMLiveFilletRibbonPiece(faces ? *faces : Faces({Face(1)}),
                                                 Faces({Face(2)}), Faces({Face(3)}), radii,
                                                 nullptr);
    owned_.push_back(piece);
    return piece;
  }
  // The H-vertices of `pieces`, a step that must meet no owed member; answers its result.
  long CreateHVertices(KyrListPtrKyrDRepSeed& pieces) {
    long result = -1;
    EXPECT_EQ(OwedMemberMetBy([&] { result = agent_->CreateHVertices(Body(), pieces); }), "");
    return result;
  }
  // Hands `piece` over to a list that deletes it.
  void GiveUp(KyrDRepSeed* piece) {
    for (auto& seed : owned_)
      if (seed == piece) seed = nullptr;
  }
  static KyrListPtrKyrEdge Edges(std::initializer_list<KyrEdge*> edges) {
    KyrListPtrKyrEdge list;
    for (KyrEdge* edge : edges) list.Append(edge);
    return list;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid solid_;
  std::vector<KyrVqFace*> faces_;
  KyrSoftwareConfiguration* configuration_ = nullptr;
  std::unique_ptr<KyrCellManifoldsManager> manager_;
  KyrLiveBody* live_ = nullptr;
  AdvancedPeer* agent_ = new AdvancedPeer;
  std::vector<KyrDRepSeed*> owned_;
};

// ---- H-vertices of variable pieces (older levels) ----

// A variable piece on the top face of the cube, its sections along x (samples at x = 0, 0.5 and
// 1 of radii 2, 3 and 4) between the front and back faces: its ends meet the left and right
// faces, where three cell manifolds give intersection H-vertices; the inner sample gives a ratio
// H-vertex at half the H-edge. The cache holds the three with the radii 3, 2 and 4. A constant
// piece, or a piece of two faces, is skipped.
TEST_F(KyrFilletAdvancedRecognizerTest, HVertices_VariablePieceOfOneFace) {
  ManageCube();
  KyrGMLiveFilletRibbonPiece* piece = VariablePieceAlongX({0.0, 0.5, 1.0});
  ASSERT_NE(piece, nullptr);
  KyrListPtrKyrDRepSeed pieces;
  pieces.Append(Piece(Faces({Face(0)})));  // constant: skipped
  pieces.Append(piece);
  ASSERT_EQ(CreateHVertices(pieces), 0);
  ASSERT_EQ(agent_->GetNbCachedHGeometryRanks(), 1);
  KyrListPtrKyrHVertex* made = agent_->GetCachedHVertices(1);
  ASSERT_NE(made, nullptr);
  ASSERT_EQ(made->Size(), 3);
  EXPECT_NE((*made)[1]->GetAsRatioHVertex(), nullptr) << "the inner sample";
  EXPECT_NE(dynamic_cast<KyrIntersectionHVertex*>((*made)[2]), nullptr);
  EXPECT_NE(dynamic_cast<KyrIntersectionHVertex*>((*made)[3]), nullptr);
  EXPECT_NEAR((*made)[1]->GetAsRatioHVertex()->GetRatio(), 0.5, 1e-9);
  ASSERT_EQ(agent_->_NbHGeometryRadiusLists, 1);
  const KyrRawColldouble& cached = agent_->_HGeometryRadiusLists[0];
  ASSERT_EQ(cached.Size(), 3);
  EXPECT_EQ(cached[1], 3.0);
  EXPECT_EQ(cached[2], 2.0);
  EXPECT_EQ(cached[3], 4.0);
  EXPECT_EQ(agent_->CreateHVertices(Body(), KyrListPtrKyrDRepSeed()), 0);
  EXPECT_EQ(agent_->GetNbCachedHGeometryRanks(), 1) << "no piece leaves the cache as it was";
  // The end cells of the made H-vertices are the agent's until the end of the H-geometry phase
  // cleans them; the step ran alone here, so the test cleans them.
  agent_->CleanEndCellListFromHVertex(*made);
}

// Pieces the H-vertices of variable pieces never take: two faces, and a tri-tangent one from
// TritangentNoRadiusInfo on; below that level the tri-tangent one of one face gets its entry.
struct SkippedPieceRow {
  const char* name;
  bool twoFaces;
  bool triTangent;
  int level;
  int ranks;
};

void PrintTo(const SkippedPieceRow& row, std::ostream* os) { *os << row.name; }

class KyrFilletVariableHVertexPieces : public KyrFilletAdvancedRecognizerTest,
                                       public ::testing::WithParamInterface<SkippedPieceRow> {};

TEST_P(KyrFilletVariableHVertexPieces, OnlyOneFaceAndNoTriTangentFromItsLevel) {
  const SkippedPieceRow& row = GetParam();
  ManageCube();
  configuration_->SetOrxLevel("", row.level);
  KyrListPtrKyrFace faces = Faces({Face(1)});
  if (row.twoFaces) faces.Append(Face(4));
  KyrGMLiveFilletRibbonPiece* piece = VariablePieceAlongX({0.0, 0.5, 1.0}, &faces);
  ASSERT_NE(piece, nullptr);
  if (row.triTangent) piece->FlagAsTriTangent();
  KyrListPtrKyrDRepSeed pieces;
  pieces.Append(piece);
  EXPECT_EQ(CreateHVertices(pieces), 0);
  ASSERT_EQ(agent_->GetNbCachedHGeometryRanks(), row.ranks);
  if (row.ranks > 0) agent_->CleanEndCellListFromHVertex(*agent_->GetCachedHVertices(1));
}

INSTANTIATE_TEST_SUITE_P(
    Pieces, KyrFilletVariableHVertexPieces,
    ::testing::Values(
        SkippedPieceRow{"TwoFaces_Skipped", true, false,
                        KyrOrxVersionLevel_FilletRecog_TritangentNoRadiusInfo, 0},
        SkippedPieceRow{"TriTangentFromItsLevel_Skipped", false, true,
                        KyrOrxVersionLevel_FilletRecog_TritangentNoRadiusInfo, 0},
        SkippedPieceRow{"TriTangentBelowItsLevel_Taken", false, true,
                        KyrOrxVersionLevel_FilletRecog_TritangentNoRadiusInfo - 1, 1},
        SkippedPieceRow{"OneFace_Taken", false, false,
                        KyrOrxVersionLevel_FilletRecog_TritangentNoRadiusInfo, 1}),
    [](const ::testing::TestParamInfo<SkippedPieceRow>& info) { return info.param.name; });

// The H-vertices of the ends of a variable piece on the top face of the cube (between the front
// and back faces, its samples along x at 0.0004, 0.25, 0.75 and 0.9996 of radii 2 to 5 and D
// values 0 to 0.3). The first and last samples lie within the resolution of the ends: their
// ratios are 0 and 1, so they make no inner H-vertex and the ends carry the extreme radii. An
// end whose limiting face shares a cell manifold with a support meets two cell manifolds only
// and gets a ratio H-vertex; with no intersection H-vertex at end 0 but one at end 1 the ratios
// are measured from end 1 (1 - t) and refer to it.
struct EndRow {
  const char* name;
  std::vector<std::vector<int>> groups;  // the cube's cell manifolds
  bool intersection[2];                  // each end: an intersection H-vertex, else a ratio one
  double endRatio[2];                    // the ratio of a ratio end
  double inner[2];                       // the ratios of the two inner H-vertices
  int reference;                         // of the inner ones: 0 end 0, 1 end 1
};
void PrintTo(const EndRow& row, std::ostream* os) { *os << row.name; }

class KyrFilletVariableHVertexEnds : public KyrFilletAdvancedRecognizerTest,
                                     public ::testing::WithParamInterface<EndRow> {};

TEST_P(KyrFilletVariableHVertexEnds, RatioOrIntersectionAndTheirReference) {
  const EndRow& row = GetParam();
  ManageCubeIn(row.groups);
  KyrGMLiveFilletRibbonPiece* piece = VariablePieceAlongX({0.0004, 0.25, 0.75, 0.9996});
  ASSERT_NE(piece, nullptr);
  KyrListPtrKyrDRepSeed pieces;
  pieces.Append(piece);
  ASSERT_EQ(CreateHVertices(pieces), 0);
  ASSERT_EQ(agent_->GetNbCachedHGeometryRanks(), 1);
  KyrListPtrKyrHVertex* made = agent_->GetCachedHVertices(1);
  ASSERT_NE(made, nullptr);
  ASSERT_EQ(made->Size(), 4) << "two inner H-vertices, then the ends";
  KyrHVertex* ends[2] = {(*made)[3], (*made)[4]};
  for (int j = 0; j < 2; ++j) {
    SCOPED_TRACE(j == 0 ? "end 0" : "end 1");
    EXPECT_EQ(dynamic_cast<KyrIntersectionHVertex*>(ends[j]) != nullptr, row.intersection[j]);
    KyrRatioHVertex* ratio = ends[j]->GetAsRatioHVertex();
    EXPECT_EQ(ratio != nullptr, !row.intersection[j]);
    if (ratio) {
      EXPECT_EQ(ratio->GetRatio(), row.endRatio[j]);
    }
  }
  for (int i = 0; i < 2; ++i) {
    KyrRatioHVertex* inner = (*made)[i + 1]->GetAsRatioHVertex();
    ASSERT_NE(inner, nullptr);
    EXPECT_NEAR(inner->GetRatio(), row.inner[i], 1e-9);
    EXPECT_EQ(inner->GetReferenceHVertex(), ends[row.reference]);
  }
  ASSERT_EQ(agent_->_NbHGeometryRadiusLists, 1);
  const KyrRawColldouble& r = agent_->_HGeometryRadiusLists[0];
  const KyrRawColldouble& d = agent_->_HGeometryDLists[0];
  ASSERT_EQ(r.Size(), 4);
  ASSERT_EQ(d.Size(), 4);
  const double expectedR[4] = {3.0, 4.0, 2.0, 5.0}, expectedD[4] = {0.1, 0.2, 0.0, 0.3};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(r[i + 1], expectedR[i]) << "radius " << i + 1;
    EXPECT_NEAR(d[i + 1], expectedD[i], 1e-12) << "D value " << i + 1;
  }
  agent_->CleanEndCellListFromHVertex(*made);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, KyrFilletVariableHVertexEnds,
    ::testing::Values(
        EndRow{"BothEndsLimited", {{0}, {1}, {2}, {3}, {4}, {5}}, {true, true}, {0, 0},
               {0.25, 0.75}, 0},
        EndRow{"End1ByTheSupportsOnly", {{0}, {1}, {2, 5}, {3}, {4}}, {true, false}, {0, 1},
               {0.25, 0.75}, 0},
        EndRow{"End0ByTheSupportsOnly_RatiosFromEnd1", {{0}, {1}, {2, 4}, {3}, {5}},
               {false, true}, {1, 0}, {0.75, 0.25}, 1},
        EndRow{"BothEndsByTheSupportsOnly", {{0}, {1}, {2, 4, 5}, {3}}, {false, false}, {0, 1},
               {0.25, 0.75}, 0}),
    [](const ::testing::TestParamInfo<EndRow>& info) { return info.param.name; });

// The ratios along the middle line of the top face: samples closer than the resolution to the
// last one kept are dropped.
TEST_F(KyrFilletAdvancedRecognizerTest, HVertices_SurfaceRatios) {
  ManageCube();
  KyrRawColldouble parameters, ratios;
  KyrRawCollint removed;
  for (double p : {0.0, 0.25, 0.25 + 1e-6, 1.0}) parameters.Append(p);
  ASSERT_EQ(agent_->ComputeSurfaceRatios(*Face(1)->GetSurface(), KyrIsoParameterU, 0.0, 1.0, 0.5,
                                         parameters, 1e-3, ratios, removed),
            0);
  ASSERT_EQ(ratios.Size(), 3);
  EXPECT_EQ(ratios[1], 0.0);
  EXPECT_NEAR(ratios[2], 0.25, 1e-9);
  EXPECT_EQ(ratios[3], 1.0);
  ASSERT_EQ(removed.Size(), 1);
  EXPECT_EQ(removed[1], 3);
  KyrSurLimits limits(0, 0, 1, 1);
  KyrCurve* iso = AdvancedPeer::CreateIsoparametricCurve(&factory_, Face(1)->GetSurface(), limits,
                                                         KyrIsoParameterU);
  ASSERT_NE(iso, nullptr);
  EXPECT_EQ(AdvancedPeer::CreateIsoparametricCurve(&factory_, Face(1)->GetSurface(), limits,
                                                   KyrIsoParameterNone),
            nullptr);
}

// ---- identity and creation ----

TEST_F(KyrFilletAdvancedRecognizerTest, Identity_AChildOfTheFilletRecognizerMadeByIdentifier) {
  const KyrOrxAttributeDef* def =
      KyrOrxAttrId::Find("KyrFilletAdvancedRecognizer", "Orx_DRep_Agent");
  ASSERT_NE(def, nullptr);
  EXPECT_EQ(def->parent, KyrFilletRecognizer::GetAttributeDef());
  AgentPtr byId(KyrDeclarativeManifoldAgent::CreateAgentFromId(16));
  ASSERT_NE(dynamic_cast<KyrFilletAdvancedRecognizer*>(byId.get()), nullptr);
  EXPECT_EQ(byId->GetOrxAttrId().GetDefinition(), def);
  EXPECT_EQ(byId->GetAsFilletRecognizer(), byId.get());
  EXPECT_EQ(byId->GetPriorityWithConfig(configuration_), 8);

  // A clone is a new default recognizer: neither the maximum radius nor tri-tangents follow.
  KyrFilletAdvancedRecognizer original;
  original.SetMaximumRadius(3.0);
  original.AuthorizeTriTangents(true);
  AgentPtr clone(original.Clone());
  auto* copy = dynamic_cast<KyrFilletAdvancedRecognizer*>(clone.get());
  ASSERT_NE(copy, nullptr);
  double radius = -1.0;
  EXPECT_FALSE(copy->HasMaximumRadius(radius));
  EXPECT_FALSE(copy->AreTriTangentsAuthorized());
  agent_->Release();
}

TEST_F(KyrFilletAdvancedRecognizerTest, CreationFunctions_SetTheContextOrTheMaximumRadius) {
  KyrRecognizerParams params(configuration_, &factory_);
  KyrRecognizerContext context(configuration_, params);
  struct Row {
    const char* name;
    KyrDeclarativeManifoldAgent* agent;
    bool withContext;
    double maximumRadius;
  };
  const Row rows[] = {
      {"plain", KyrCreateFilletAdvancedRecognizer(), false, -1.0},
      {"context", KyrCreateFilletAdvancedRecognizer(context), true, -1.0},
      {"radius", KyrCreateFilletAdvancedRecognizer(2.5), false, 2.5},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    AgentPtr agent(row.agent);
    auto* advanced = dynamic_cast<KyrFilletAdvancedRecognizer*>(agent.get());
    ASSERT_NE(advanced, nullptr);
    EXPECT_EQ(advanced->GetRecognizerContext() != nullptr, row.withContext);
    EXPECT_NE(advanced->GetRecognizerContext(), &context) << "the agent holds its own copy";
    double radius = -1.0;
    EXPECT_EQ(advanced->HasMaximumRadius(radius), row.maximumRadius > 0.0);
    EXPECT_EQ(radius, row.maximumRadius);
  }
  agent_->Release();
}

// ---- the second pass ----

TEST_F(KyrFilletAdvancedRecognizerTest, Recognition_PlanarFacesGiveNoPieceAndStayInTheList) {
  ManageCube();
  KyrListPtrKyrFace faces;
  for (int i = 0; i < 6; ++i) faces.Append(Face(i));
  KyrDRepSeedsContainer container;
  EXPECT_EQ(agent_->RecognizeFilletPieces(Body(), faces, container), 0);
  EXPECT_EQ(container.GetNumberOfRecogPrimitives(), 0);
  EXPECT_EQ(faces.Size(), 6);
  KyrListPtrKyrFace none;
  EXPECT_EQ(agent_->RecognizeFilletPieces(Body(), none, container), 0);
}

TEST_F(KyrFilletAdvancedRecognizerTest, Recognition_WithoutManagerIsReportedAndFails) {
  solid_ = brep_.MakeClosedCube();
  for (KyrVqFace* face : solid_.faces) faces_.push_back(face);
  KyrListPtrKyrFace faces;
  faces.Append(Face(0));
  KyrDRepSeedsContainer container;
  const int before = KyrOrxnullHooks::Count();
  EXPECT_EQ(agent_->RecognizeFilletPieces(Body(), faces, container), kFailure);
  EXPECT_GT(KyrOrxnullHooks::Count(), before);
  EXPECT_EQ(container.GetNumberOfRecogPrimitives(), 0);
  agent_->Release();
}

// With the switch "KyrFilletRecognizerOFF" (the plain recognition skipped) every face is offered
// to the per-face recognition: the round becomes a piece of the container, the planes give
// none, and the face list keeps all its faces. The piece's opening angle is that of its quarter
// section, whatever its radius: the section's length (pi here) read as an angle would reach the
// bitangent maximum and drop the piece.
TEST_F(KyrFilletAdvancedRecognizerTest, Recognition_WithThePlainPassOffEveryFaceIsOffered) {
  ManageRoundedEdge();
  KyrListPtrKyrFace faces;
  KyrDRepSeedsContainer container;
  long result = -1;
  EXPECT_EQ(OwedMemberMetBy([&] { result = RecognizeWithThePlainPassOff(faces, container); }), "");
  EXPECT_EQ(result, 0);
  EXPECT_EQ(faces.Size(), 3) << "the plain recognition left the list alone";
  KyrListPtrKyrDRepSeed pieces;
  container.GetRecogPrimitives(pieces);
  ASSERT_EQ(pieces.Size(), 1);
  KyrListPtrKyrFace rep;
  pieces[1]->GetRep(rep);
  ASSERT_EQ(rep.Size(), 1);
  EXPECT_EQ(rep[1], Face(2));
  double angle = 0.0;
  ASSERT_TRUE(pieces[1]->GetAsFilletRibbonPiece()->GetOpeningAngle(angle));
  EXPECT_NEAR(angle, KyrPI / 2, 0.01) << "a quarter section, not its length (pi)";
}

// The classification of a new piece by its opening angle theta (the round's, measured first),
// against limits of the recognizer context placed around it. Not authorized, theta at beta is
// rejected and just below it kept; authorized, beyond the opening maximum is rejected, and
// within the margin below beta the constant piece is wide: the geometric test confirms it
// between the side and the top and fails without the top (a support on one side only), which
// drops it. A piece in the tri-tangent range is added whatever the test says, one below the
// range is kept untested, and without any context every piece is kept. Authorized below
// FilletRecog_TriTangent, a wide piece is dropped unconfirmed even between two walls, and a
// piece above pi - 13 alpha (a section of 3.1 between two walls) but below beta is added
// unconfirmed, where the current level confirms it.
enum class Shape { kQuarter, kQuarterWithoutTop, kWideSection };
struct OpeningRow {
  const char* name;
  int level;
  bool authorized;
  bool context;
  Shape shape;
  double biMax, triMin, openingMax;  // offsets from theta
  int kept;                          // 0 none, 1 kept, 2 kept and confirmed tri-tangent
};
void PrintTo(const OpeningRow& row, std::ostream* os) { *os << row.name; }

class KyrFilletOpeningClassification : public KyrFilletAdvancedRecognizerTest,
                                       public ::testing::WithParamInterface<OpeningRow> {};

TEST_P(KyrFilletOpeningClassification, RejectedWideRangeOrKept) {
  const OpeningRow& row = GetParam();
  configuration_->Release();
  configuration_ = new KyrSoftwareConfiguration(row.level);
  if (row.shape == Shape::kWideSection)
    ManageWideRound();
  else
    ManageRoundedEdge(row.shape == Shape::kQuarter);
  const double theta = RoundOpeningAngle();
  ASSERT_GT(theta, 1.0);
  if (row.shape == Shape::kWideSection) {
    ASSERT_GT(theta, KyrPI - 13 * manager_->GetAngleTolerance());
  }
  if (row.authorized) agent_->AuthorizeTriTangents(true);
  if (row.context) {
    KyrRecognizerParams params(configuration_, &factory_);
    auto* context = new KyrRecognizerContext(configuration_, params);
    context->SetTriTangentOpeningAngles(theta + row.biMax, theta + row.triMin,
                                        theta + row.openingMax);
    agent_->SetRecognizerContext(context);  // the agent owns it
  }
  KyrListPtrKyrFace faces;
  KyrDRepSeedsContainer container;
  EXPECT_EQ(RecognizeWithThePlainPassOff(faces, container), 0);
  KyrListPtrKyrDRepSeed pieces;
  container.GetRecogPrimitives(pieces);
  ASSERT_EQ(pieces.Size(), row.kept > 0 ? 1 : 0);
  if (row.kept > 0) {
    EXPECT_EQ(pieces[1]->GetAsFilletRibbonPiece()->IsTriTangent(), row.kept == 2);
  }
}

constexpr int kCurrent = kKyrOrxCurrentVersionLevel;
INSTANTIATE_TEST_SUITE_P(
    Rows, KyrFilletOpeningClassification,
    ::testing::Values(
        OpeningRow{"NotAuthorized_AtBeta_Rejected", kCurrent, false, true, Shape::kQuarter, 0.0,
                   -1.0, 1.0, 0},
        OpeningRow{"NotAuthorized_JustBelowBeta_Kept", kCurrent, false, true, Shape::kQuarter,
                   1e-9, -1.0, 1.0, 1},
        OpeningRow{"Authorized_BeyondTheOpeningMaximum_Rejected", kCurrent, true, true,
                   Shape::kQuarter, 0.5, -1.0, -0.1, 0},
        OpeningRow{"Authorized_WideWithinTheMargin_Confirmed", kCurrent, true, true,
                   Shape::kQuarter, 1e-9, -1.0, 1.0, 2},
        OpeningRow{"Authorized_WideOneSupportSide_Dropped", kCurrent, true, true,
                   Shape::kQuarterWithoutTop, 1e-9, -1.0, 1.0, 0},
        OpeningRow{"Authorized_TriTangentRange_Confirmed", kCurrent, true, true, Shape::kQuarter,
                   0.1, -0.1, 1.0, 2},
        OpeningRow{"Authorized_TriTangentRangeOneSupportSide_AddedUnconfirmed", kCurrent, true,
                   true, Shape::kQuarterWithoutTop, 0.1, -0.1, 1.0, 1},
        OpeningRow{"Authorized_BelowTheRange_KeptUntested", kCurrent, true, true, Shape::kQuarter,
                   0.2, 0.1, 1.0, 1},
        OpeningRow{"Authorized_NoContext_KeptWhateverTheAngle", kCurrent, true, false,
                   Shape::kQuarter, -0.1, -1.0, -0.1, 1},
        OpeningRow{"AuthorizedBelowItsLevel_Wide_DroppedUnconfirmed",
                   KyrOrxVersionLevel_FilletRecog_TriTangent - 1, true, true, Shape::kQuarter, -0.1,
                   -1.0, 1.0, 0},
        OpeningRow{"AuthorizedBelowItsLevel_TriTangentRange_AddedUnconfirmed",
                   KyrOrxVersionLevel_FilletRecog_TriTangent - 1, true, true, Shape::kWideSection,
                   0.05, -1.0, 1.0, 1},
        OpeningRow{"Authorized_TriTangentRangeWideSection_Confirmed", kCurrent, true, true,
                   Shape::kWideSection, 0.05, -0.1, 1.0, 2},
        OpeningRow{"AuthorizedBelowItsLevel_WideSection_Dropped",
                   KyrOrxVersionLevel_FilletRecog_TriTangent - 1, true, true, Shape::kWideSection,
                   -0.01, -1.0, 1.0, 0},
        OpeningRow{"NotAuthorizedBelowItsLevel_BelowBeta_Kept",
                   KyrOrxVersionLevel_FilletRecog_TriTangent - 1, false, true, Shape::kQuarter, 0.1,
                   -1.0, 1.0, 1}),
    [](const ::testing::TestParamInfo<OpeningRow>& info) { return info.param.name; });

// A variable wide piece (the growing round, between the side and the top) with tri-tangents
// authorized: below FilletRecog_VariableTriTangent it is dropped; from that level it goes to the
// geometric test, which confirms it, only when every neighbour across its smooth borders (the
// continuation, planted as a recognised piece; the supports do not count) is a bitangent fillet
// of the opposite convexity. In the tri-tangent range the variable piece is added untested.
struct VariableWideRow {
  const char* name;
  int level;
  bool opposite;  // the continuation's convexity is the opposite of the round's
  bool wide;      // the bitangent maximum below the round's opening angle, else above it
  int kept;       // 0 dropped, 1 added, 2 added and confirmed tri-tangent
};
void PrintTo(const VariableWideRow& row, std::ostream* os) { *os << row.name; }

class KyrFilletVariableWide : public KyrFilletAdvancedRecognizerTest,
                              public ::testing::WithParamInterface<VariableWideRow> {};

TEST_P(KyrFilletVariableWide, ConfirmedOnlyBetweenBitangents) {
  const VariableWideRow& row = GetParam();
  configuration_->Release();
  configuration_ = new KyrSoftwareConfiguration(row.level);
  ManageGrowingRound();
  manager_->SetDeclarativeApplication(0);  // variable fillets authorized
  // The round's piece as the per-face recognition makes it: variable, with its opening angle
  // and convexity.
  KyrDRepSeed* probe = nullptr;
  unsigned char cone = 0;
  KyrGMSurfaceRecognizerUsageUtils::RecognizeFilletFace(
      &Body(), &factory_, configuration_, Face(3), manager_->GetLengthTolerance(),
      manager_->GetAngleTolerance(), nullptr, probe, cone, 0, 1, -1.0);
  ASSERT_NE(probe, nullptr);
  KyrGMLiveFilletRibbonPiece* measured = probe->GetAsFilletRibbonPiece();
  ASSERT_NE(measured, nullptr);
  EXPECT_TRUE(measured->IsVariable());
  double theta = 0.0;
  measured->GetOpeningAngle(theta);
  const short convexity = measured->GetConvexity(&Body());
  delete probe;
  ASSERT_TRUE(convexity == 1 || convexity == -1);

  agent_->AuthorizeTriTangents(true);
  KyrRecognizerParams params(configuration_, &factory_);
  auto* context = new KyrRecognizerContext(configuration_, params);
  context->SetTriTangentOpeningAngles(row.wide ? theta - 0.1 : theta + 0.1, theta - 0.5,
                                      theta + 1.0);
  agent_->SetRecognizerContext(context);  // the agent owns it
  KyrDRepSeedsContainer container;
  KyrGMLiveFilletRibbonPiece* next = Piece(Faces({Face(2)}));
  next->SetConvexity(static_cast<short>(row.opposite ? -convexity : convexity), &Body());
  GiveUp(next);
  container.AddRecogPrimitive(next);
  KyrListPtrKyrFace faces = Faces({Face(0), Face(1), Face(3)});
  KyrOrxDebugAvailableHooks::Force(1);
  ::setenv("KyrFilletRecognizerOFF", "1", 1);
  long result = -1;
  EXPECT_EQ(
      OwedMemberMetBy([&] { result = agent_->RecognizeFilletPieces(Body(), faces, container); }),
      "");
  ::unsetenv("KyrFilletRecognizerOFF");
  KyrOrxDebugAvailableHooks::Force(-1);
  EXPECT_EQ(result, 0);
  KyrListPtrKyrDRepSeed pieces;
  container.GetRecogPrimitives(pieces);
  ASSERT_EQ(pieces.Size(), row.kept > 0 ? 2 : 1);
  EXPECT_EQ(pieces[1], next);
  if (row.kept > 0) {
    EXPECT_EQ(pieces[2]->GetAsFilletRibbonPiece()->IsTriTangent(), row.kept == 2);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrFilletVariableWide,
    ::testing::Values(
        VariableWideRow{"Surrounded_Confirmed", kKyrOrxCurrentVersionLevel, true, true, 2},
        VariableWideRow{"NeighbourOfTheSameConvexity_Dropped", kKyrOrxCurrentVersionLevel, false,
                        true, 0},
        VariableWideRow{"SurroundedBelowItsLevel_Dropped",
                        KyrOrxVersionLevel_FilletRecog_VariableTriTangent - 1, true, true, 0},
        VariableWideRow{"TriTangentRangeBelowItsLevel_AddedUntested",
                        KyrOrxVersionLevel_FilletRecog_VariableTriTangent - 1, true, false, 1}),
    [](const ::testing::TestParamInfo<VariableWideRow>& info) { return info.param.name; });

// The two halves of a split round are new pieces of one group, each lying against the other:
// the first absorbs the second, with the sum of their opening angles (a quarter). From
// FilletRecog_MergePieceRobustness the absorbed piece is deleted at once, below it only in the
// rejection, after the classification, which never sees it; either way the container gets the
// one fused piece, and a bitangent maximum between the eighth and the quarter rejects it.
struct SplitRow {
  const char* name;
  int level;
  double biMax;
  bool kept;
};
void PrintTo(const SplitRow& row, std::ostream* os) { *os << row.name; }

class KyrFilletSplitRound : public KyrFilletAdvancedRecognizerTest,
                            public ::testing::WithParamInterface<SplitRow> {};

TEST_P(KyrFilletSplitRound, TheHalvesAreFusedBeforeTheClassification) {
  const SplitRow& row = GetParam();
  configuration_->Release();
  configuration_ = new KyrSoftwareConfiguration(row.level);
  ManageSplitRound();
  KyrRecognizerParams params(configuration_, &factory_);
  auto* context = new KyrRecognizerContext(configuration_, params);
  context->SetTriTangentOpeningAngles(row.biMax, 0.0, KyrPI);
  agent_->SetRecognizerContext(context);  // the agent owns it
  KyrListPtrKyrFace faces;
  KyrDRepSeedsContainer container;
  long result = -1;
  EXPECT_EQ(OwedMemberMetBy([&] { result = RecognizeWithThePlainPassOff(faces, container); }), "");
  EXPECT_EQ(result, 0);
  KyrListPtrKyrDRepSeed pieces;
  container.GetRecogPrimitives(pieces);
  ASSERT_EQ(pieces.Size(), row.kept ? 1 : 0);
  if (!row.kept) return;
  KyrListPtrKyrFace rep;
  pieces[1]->GetRep(rep);
  EXPECT_EQ(rep.Size(), 2);
  double angle = 0.0;
  ASSERT_TRUE(pieces[1]->GetAsFilletRibbonPiece()->GetOpeningAngle(angle));
  EXPECT_NEAR(angle, KyrPI / 2, 0.01);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrFilletSplitRound,
    ::testing::Values(
        SplitRow{"DeletedAtOnce_Kept", kKyrOrxCurrentVersionLevel, 2.0, true},
        SplitRow{"DeletedAtOnce_TheQuarterReachesBeta", kKyrOrxCurrentVersionLevel, 1.0, false},
        SplitRow{"DeletedInTheRejection_Kept",
                 KyrOrxVersionLevel_FilletRecog_MergePieceRobustness - 1, 2.0, true},
        SplitRow{"DeletedInTheRejection_TheQuarterReachesBeta",
                 KyrOrxVersionLevel_FilletRecog_MergePieceRobustness - 1, 1.0, false}),
    [](const ::testing::TestParamInfo<SplitRow>& info) { return info.param.name; });

// ---- the cone filter ----

struct ConeRow {
  const char* name;
  bool sheet;                // the two-square sheet, else the cube
  bool trackOnNeighbour;     // the neighbour's piece has the track edge among its own tracks
  bool neighbourPiece;       // the face across holds a piece
  bool neighbourRecognised;  // that piece stands among the recognised pieces, not the new ones
  bool kept;
  /// Names the row in the test output.
  friend void PrintTo(const ConeRow& row, std::ostream* os) { *os << row.name; }
};

class KyrFilletConeFilter : public KyrFilletAdvancedRecognizerTest,
                            public ::testing::WithParamInterface<ConeRow> {};

TEST_P(KyrFilletConeFilter, KeepsOnlyPiecesContinuingAFilletAcrossASmoothTrack) {
  const ConeRow& row = GetParam();
  KyrEdge* track = nullptr;
  if (row.sheet) {
    ManageSheet();
    track = Edge(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0));
  } else {
    ManageCube();
    track = Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));  // z = 0 against y = 0
  }
  const int across = row.sheet ? 1 : 2;
  KyrGMLiveFilletRibbonPiece* cone = Piece(Faces({Face(0)}));
  cone->SetTrackEdges(Edges({track}), KyrListPtrKyrEdge());
  KyrListPtrKyrDRepSeed newPieces, recognised;
  newPieces.Append(cone);
  if (row.neighbourPiece) {
    KyrGMLiveFilletRibbonPiece* other = Piece(Faces({Face(across)}));
    if (row.trackOnNeighbour) other->SetTrackEdges(KyrListPtrKyrEdge(), Edges({track}));
    (row.neighbourRecognised ? recognised : newPieces).Append(other);
  }
  // The lists own the pieces from here on.
  for (KyrDRepSeed* seed : newPieces) GiveUp(seed);
  for (KyrDRepSeed* seed : recognised) GiveUp(seed);
  KyrRawCollint indices;
  indices.Append(1);
  EXPECT_EQ(agent_->FilterConeFillets(Body(), recognised, indices, newPieces), 0);
  EXPECT_EQ(newPieces[1] != nullptr, row.kept);
  if (newPieces.Size() > 1) {
    EXPECT_NE(newPieces[2], nullptr) << "only flagged pieces are examined";
  }
  for (KyrDRepSeed* seed : newPieces) delete seed;
  for (KyrDRepSeed* seed : recognised) delete seed;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrFilletConeFilter,
    ::testing::Values(ConeRow{"smoothTrackSharedByANewPiece", true, true, true, false, true},
                      ConeRow{"smoothTrackSharedByARecognisedPiece", true, true, true, true, true},
                      ConeRow{"smoothTrackNotATrackAcross", true, false, true, false, false},
                      ConeRow{"smoothTrackNoPieceAcross", true, false, false, false, false},
                      ConeRow{"sharpTrackSharedAcross", false, true, true, false, false}),
    [](const ::testing::TestParamInfo<ConeRow>& info) { return info.param.name; });

// The surface test of the cone filter, on pieces without tracks (the track test would delete
// them): a face on a fillet surface, or on an offset of one, backs the piece, which is kept; a
// face on the procedural surface on two supports, on a draft or on an offset of a draft deletes
// it, even beside a face on a fillet surface; with "FilletRecog_DisableConeLogicalFilter" set the
// surfaces are not looked at and the track test deletes the piece.
class FilletOnPlane : public KyrTestTypedSurface<KyrFilletSurface> {
 public:
  FilletOnPlane(KyrOrxContainer* container, KyrSurface* plane)
      : KyrTestTypedSurface<KyrFilletSurface>(container, plane, 0x6060004) {}
  int GetFilletType() const override { return 0; }
};
class TwoSupportsOnPlane : public KyrTestTypedSurface<KyrProceduralFilletSurface> {
 public:
  TwoSupportsOnPlane(KyrOrxContainer* container, KyrSurface* plane)
      : KyrTestTypedSurface<KyrProceduralFilletSurface>(container, plane, 0x6010004) {}
};
class OffsetOnPlane : public KyrTestTypedSurface<KyrOffsetSurface> {
 public:
  OffsetOnPlane(KyrOrxContainer* container, KyrSurface* plane, KyrSurface* reference)
      : KyrTestTypedSurface<KyrOffsetSurface>(container, plane, 0x6080004), reference_(reference) {}
  KyrSurface* GetReferenceSurface() const override { return reference_; }
  double GetOffsetValue() const override { return 1.0; }
  KyrSurParam MapToReference(const KyrSurParam& param) const override { return param; }

 private:
  KyrSurface* reference_;
};

enum class Laid { kPlane, kFillet, kOffsetOfFillet, kTwoSupports, kDraft, kOffsetOfDraft };

// The draft at angle 0 of `plane` (its own geometry), pulled along its first direction.
KyrSurface* DraftOf(KyrGeoFactory& factory, KyrSurface* plane) {
  auto& wall = dynamic_cast<KyrPlane&>(*plane);
  return KyrAnalyticDraft::Make(factory, plane, wall.GetFirstDirection(), wall.GetOrigin(), 0.0);
}
struct ConeSurfaceRow {
  const char* name;
  std::vector<Laid> faces;  // the surfaces of the piece's faces z = 0, z = 1
  bool noSurfaceTest;       // "FilletRecog_DisableConeLogicalFilter"
  bool kept;
};
void PrintTo(const ConeSurfaceRow& row, std::ostream* os) { *os << row.name; }

class KyrFilletConeSurfaces : public KyrFilletAdvancedRecognizerTest,
                              public ::testing::WithParamInterface<ConeSurfaceRow> {};

TEST_P(KyrFilletConeSurfaces, AFilletBacksAndTwoSupportsReject) {
  const ConeSurfaceRow& row = GetParam();
  ManageCube();
  KyrListPtrKyrFace rep;
  for (size_t i = 0; i < row.faces.size(); ++i) {
    KyrVqFace* face = faces_[i];
    rep.Append(Face(static_cast<int>(i)));
    short orientation = 1;
    KyrSurface* plane = face->GetSurface(&orientation);
    KyrSurface* laid = nullptr;
    switch (row.faces[i]) {
      case Laid::kPlane:
        break;
      case Laid::kFillet:
        laid = new FilletOnPlane(&factory_, plane);
        break;
      case Laid::kOffsetOfFillet:
        laid = new OffsetOnPlane(&factory_, plane, new FilletOnPlane(&factory_, plane));
        break;
      case Laid::kTwoSupports:
        laid = new TwoSupportsOnPlane(&factory_, plane);
        break;
      case Laid::kDraft:
        laid = DraftOf(factory_, plane);
        break;
      case Laid::kOffsetOfDraft:
        laid = new OffsetOnPlane(&factory_, plane, DraftOf(factory_, plane));
        break;
    }
    if (laid) face->SetSurface(laid, orientation);
  }
  KyrListPtrKyrDRepSeed newPieces, recognised;
  newPieces.Append(Piece(rep));
  GiveUp(newPieces[1]);
  KyrRawCollint indices;
  indices.Append(1);
  if (row.noSurfaceTest) {
    KyrOrxDebugAvailableHooks::Force(1);
    ::setenv("FilletRecog_DisableConeLogicalFilter", "1", 1);
  }
  EXPECT_EQ(agent_->FilterConeFillets(Body(), recognised, indices, newPieces), 0);
  ::unsetenv("FilletRecog_DisableConeLogicalFilter");
  KyrOrxDebugAvailableHooks::Force(-1);
  EXPECT_EQ(newPieces[1] != nullptr, row.kept);
  delete newPieces[1];
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrFilletConeSurfaces,
    ::testing::Values(
        ConeSurfaceRow{"OnAFilletSurface_Kept", {Laid::kFillet}, false, true},
        ConeSurfaceRow{"PlaneThenFillet_Kept", {Laid::kPlane, Laid::kFillet}, false, true},
        ConeSurfaceRow{"OnAnOffsetOfAFillet_Kept", {Laid::kOffsetOfFillet}, false, true},
        ConeSurfaceRow{"FilletThenTwoSupports_Deleted", {Laid::kFillet, Laid::kTwoSupports},
                       false, false},
        ConeSurfaceRow{"FilletThenDraft_Deleted", {Laid::kFillet, Laid::kDraft}, false, false},
        ConeSurfaceRow{"OnAnOffsetOfADraft_Deleted", {Laid::kOffsetOfDraft}, false, false},
        ConeSurfaceRow{"OnPlanesOnly_TrackTestDeletes", {Laid::kPlane}, false, false},
        ConeSurfaceRow{"FilletWithTheSurfaceTestOff_TrackTestDeletes", {Laid::kFillet}, true,
                       false}),
    [](const ::testing::TestParamInfo<ConeSurfaceRow>& info) { return info.param.name; });

TEST_F(KyrFilletAdvancedRecognizerTest, ConeFilter_ABorderTrackEndsTheFilterAndKeepsTheRest) {
  ManageSheet();
  KyrEdge* border = Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrGMLiveFilletRibbonPiece* first = Piece(Faces({Face(0)}));
  first->SetTrackEdges(Edges({border}), KyrListPtrKyrEdge());
  KyrGMLiveFilletRibbonPiece* second = Piece(Faces({Face(1)}));  // no track: deleted if examined
  KyrListPtrKyrDRepSeed newPieces, recognised;
  newPieces.Append(first);
  newPieces.Append(second);
  KyrRawCollint indices;
  indices.Append(1);
  indices.Append(2);
  EXPECT_EQ(agent_->FilterConeFillets(Body(), recognised, indices, newPieces), kFailure);
  EXPECT_EQ(newPieces[1], first);
  EXPECT_EQ(newPieces[2], second) << "the pieces after the failure are not examined";

  // A piece that is not flagged is left alone whatever its tracks.
  KyrRawCollint onlySecond;
  onlySecond.Append(2);
  EXPECT_EQ(agent_->FilterConeFillets(Body(), recognised, onlySecond, newPieces), 0);
  EXPECT_EQ(newPieces[1], first);
  EXPECT_EQ(newPieces[2], nullptr);
  GiveUp(second);
}

// ---- a variable tri-tangent between bitangents ----

struct SurroundRow {
  const char* name;
  bool neighbourPiece;
  short neighbourConvexity;
  bool neighbourTriTangent;
  bool neighbourIsSupport;
  bool surrounded;
  /// Names the row in the test output.
  friend void PrintTo(const SurroundRow& row, std::ostream* os) { *os << row.name; }
};

class KyrFilletSurroundedByBitangents : public KyrFilletAdvancedRecognizerTest,
                                        public ::testing::WithParamInterface<SurroundRow> {};

TEST_P(KyrFilletSurroundedByBitangents, EveryNeighbourAcrossASmoothBorder) {
  const SurroundRow& row = GetParam();
  ManageSheet();
  KyrGMLiveFilletRibbonPiece* piece =
      Piece(Faces({Face(0)}), row.neighbourIsSupport ? Faces({Face(1)}) : KyrListPtrKyrFace());
  piece->SetConvexity(1, &Body());
  KyrListPtrKyrDRepSeed all;
  all.Append(piece);
  if (row.neighbourPiece) {
    KyrGMLiveFilletRibbonPiece* other = Piece(Faces({Face(1)}));
    other->SetConvexity(row.neighbourConvexity, &Body());
    if (row.neighbourTriTangent) other->FlagAsTriTangent();
    all.Append(other);
  }
  EXPECT_EQ(agent_->IsVariableTritangentSurroundedByBitangents(all, Body(), piece), row.surrounded);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrFilletSurroundedByBitangents,
    ::testing::Values(SurroundRow{"oppositeConvexity", true, -1, false, false, true},
                      SurroundRow{"sameConvexity", true, 1, false, false, false},
                      SurroundRow{"undeterminedConvexity", true, 0, false, false, false},
                      SurroundRow{"triTangentNeighbour", true, -1, true, false, false},
                      SurroundRow{"noPieceAcross", false, 0, false, false, false},
                      SurroundRow{"onlyASupportAcross", true, -1, false, true, false}),
    [](const ::testing::TestParamInfo<SurroundRow>& info) { return info.param.name; });

TEST_F(KyrFilletAdvancedRecognizerTest, Surrounded_ASharpBorderAnswersNo) {
  ManageCube();
  KyrGMLiveFilletRibbonPiece* piece = Piece(Faces({Face(0)}));
  piece->SetConvexity(1, &Body());
  KyrListPtrKyrDRepSeed all;
  all.Append(piece);
  for (int i = 2; i < 6; ++i) {
    KyrGMLiveFilletRibbonPiece* other = Piece(Faces({Face(i)}));
    other->SetConvexity(-1, &Body());
    all.Append(other);
  }
  EXPECT_FALSE(agent_->IsVariableTritangentSurroundedByBitangents(all, Body(), piece));
  EXPECT_FALSE(agent_->IsVariableTritangentSurroundedByBitangents(all, Body(), nullptr));
}

// ---- fusion of pieces lying against each other ----

TEST_F(KyrFilletAdvancedRecognizerTest, Fusion_EachAgainstTheOtherGivesTheFarSupportsToBoth) {
  ManageCube();
  // P on z = 0 between y = 0 and y = 1; Q on y = 0 between z = 0 and x = 0.
  KyrGMLiveFilletRibbonPiece* p = Piece(Faces({Face(0)}), Faces({Face(2)}), Faces({Face(3)}));
  KyrGMLiveFilletRibbonPiece* q = Piece(Faces({Face(2)}), Faces({Face(0)}), Faces({Face(4)}));
  p->SetOpeningAngle(0.5);
  q->SetOpeningAngle(0.25);
  p->SetFilletType(6);
  q->SetFilletType(2);
  KyrListPtrKyrDRepSeed group, merged;
  group.Append(p);
  group.Append(q);
  agent_->GroupPiecesSharingCommonTracks(*live_, group, merged);
  ASSERT_EQ(merged.Size(), 1);
  EXPECT_EQ(merged[1], q);
  EXPECT_EQ(group[1], p);
  EXPECT_EQ(group[2], nullptr);
  double angle = 0.0;
  ASSERT_TRUE(p->GetOpeningAngle(angle));
  EXPECT_DOUBLE_EQ(angle, 0.75) << "no shared track: the angles add up";
  for (KyrGMLiveFilletRibbonPiece* piece : {p, q}) {
    KyrListPtrKyrFace faces, side0, side1;
    piece->GetRep(faces);
    piece->GetSupportFaces(side0, side1);
    EXPECT_EQ(faces.Size(), 2);
    EXPECT_NE(faces.Locate(Face(0)), 0);
    EXPECT_NE(faces.Locate(Face(2)), 0);
    ASSERT_EQ(side0.Size(), 1);
    EXPECT_EQ(side0[1], Face(3));
    ASSERT_EQ(side1.Size(), 1);
    EXPECT_EQ(side1[1], Face(4));
    EXPECT_EQ(piece->GetFilletType(), 0) << "differing types are both cleared";
  }
}

TEST_F(KyrFilletAdvancedRecognizerTest, Fusion_ContactFromOneSideOnlyFusesNothing) {
  ManageCube();
  KyrGMLiveFilletRibbonPiece* p = Piece(Faces({Face(0)}), Faces({Face(2)}), Faces({Face(3)}));
  KyrGMLiveFilletRibbonPiece* q = Piece(Faces({Face(2)}), Faces({Face(5)}), Faces({Face(4)}));
  bool shared = true;
  EXPECT_FALSE(agent_->MergePiecesUsingCommonTracks(*p, *q, shared));
  KyrListPtrKyrFace faces;
  p->GetRep(faces);
  EXPECT_EQ(faces.Size(), 1);
  KyrListPtrKyrDRepSeed group, merged;
  group.Append(p);
  group.Append(q);
  agent_->GroupPiecesSharingCommonTracks(*live_, group, merged);
  EXPECT_EQ(merged.Size(), 0);
  EXPECT_EQ(group[2], q);
  // A group of one piece stays as it is.
  KyrListPtrKyrDRepSeed alone;
  alone.Append(p);
  agent_->GroupPiecesSharingCommonTracks(*live_, alone, merged);
  EXPECT_EQ(merged.Size(), 0);
  EXPECT_EQ(alone[1], p);
}

TEST_F(KyrFilletAdvancedRecognizerTest, Fusion_FacesOnBothSidesMarkThePiecesAndLeaveNoSupport) {
  ManageCube();
  KyrGMLiveFilletRibbonPiece* p = Piece(Faces({Face(0)}), Faces({Face(2)}), Faces({Face(3)}));
  KyrGMLiveFilletRibbonPiece* q =
      Piece(Faces({Face(2), Face(3)}), Faces({Face(0)}), Faces({Face(4)}));
  bool shared = true;
  ASSERT_TRUE(agent_->MergePiecesUsingCommonTracks(*p, *q, shared));
  EXPECT_FALSE(shared);
  EXPECT_TRUE(p->IsSharingBothSides());
  EXPECT_TRUE(q->IsSharingBothSides());
  KyrListPtrKyrFace faces, side0, side1;
  p->GetRep(faces);
  p->GetSupportFaces(side0, side1);
  EXPECT_EQ(faces.Size(), 3);
  EXPECT_EQ(side0.Size(), 0);
  EXPECT_EQ(side1.Size(), 0);
}

// A on the box's bottom rests on the front (which is B) and the side x = 0, and on the back; B on
// the front rests on the bottom (which is A) and the side x = 0, and on the top. The side x = 0
// is a near support of both. On the unit cube it meets A and B along edges of equal length and
// stays a near support of both, so it ends on both sides; on the box 1 x 2 x 3 it meets B along
// 3 and A along 2 and goes to B's near side only (side 0, opposite A's far support). Near
// supports join the fused supports only from MergedPieceTracks on (above the sheet-body level that
// weighs them): below it the side x = 0 is on neither side.
struct NearSupportRow {
  const char* name;
  KyrMathPoint hi;
  int level;  // relative to MergedPieceTracks
  bool onSide0, onSide1;
};

void PrintTo(const NearSupportRow& row, std::ostream* os) { *os << row.name; }

class KyrFilletCommonNearSupport : public KyrFilletAdvancedRecognizerTest,
                                   public ::testing::WithParamInterface<NearSupportRow> {};

TEST_P(KyrFilletCommonNearSupport, GoesByItsBoundaryLengths) {
  const NearSupportRow& row = GetParam();
  ASSERT_GE(KyrOrxVersionLevel_GMTessform_MergedPieceTracks,
            KyrOrxVersionLevel_FilletRecog_VariableFillet_SheetBody);
  configuration_->SetOrxLevel("KyrFilletAdvancedRecognizer_MergePieces",
                              KyrOrxVersionLevel_GMTessform_MergedPieceTracks + row.level);
  solid_ = brep_.MakeClosedBox(KyrMathPoint(0, 0, 0), row.hi);
  for (KyrVqFace* face : solid_.faces) faces_.push_back(face);
  Manage();
  KyrGMLiveFilletRibbonPiece* a =
      Piece(Faces({Face(0)}), Faces({Face(2), Face(4)}), Faces({Face(3)}));
  KyrGMLiveFilletRibbonPiece* b =
      Piece(Faces({Face(2)}), Faces({Face(0), Face(4)}), Faces({Face(1)}));
  bool shared = true;
  ASSERT_TRUE(agent_->MergePiecesUsingCommonTracks(*a, *b, shared));
  KyrListPtrKyrFace side0, side1;
  a->GetSupportFaces(side0, side1);
  EXPECT_NE(side0.Locate(Face(3)), 0) << "A's far support";
  EXPECT_NE(side1.Locate(Face(1)), 0) << "B's far support";
  EXPECT_EQ(side0.Locate(Face(4)) != 0, row.onSide0);
  EXPECT_EQ(side1.Locate(Face(4)) != 0, row.onSide1);
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, KyrFilletCommonNearSupport,
    ::testing::Values(
        NearSupportRow{"EqualLengthsStayInBoth", KyrMathPoint(1, 1, 1), 0, true, true},
        NearSupportRow{"LongerWithBGoesToBsSide", KyrMathPoint(1, 2, 3), 0, true, false},
        NearSupportRow{"NotCarriedBelowMergedPieceTracks", KyrMathPoint(1, 2, 3), -1, false,
                       false}),
    [](const ::testing::TestParamInfo<NearSupportRow>& info) { return info.param.name; });

TEST_F(KyrFilletAdvancedRecognizerTest,
       Fusion_ANearSupportLeftOverAndASharedEdgeTakeTheLargerAngle) {
  ManageCube();
  // P's near side holds y = 0 (Q's face) and x = 1, which the fused faces do not cover: x = 1
  // goes to the side of Q's far support. The two pieces have an edge in common.
  KyrGMLiveFilletRibbonPiece* p =
      Piece(Faces({Face(0)}), Faces({Face(2), Face(5)}), Faces({Face(3)}));
  KyrGMLiveFilletRibbonPiece* q = Piece(Faces({Face(2)}), Faces({Face(0)}), Faces({Face(4)}));
  KyrEdge* common = Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  p->SetEdges(Edges({common}));
  q->SetTrackEdges(Edges({common}), KyrListPtrKyrEdge());
  p->SetOpeningAngle(0.5);
  q->SetOpeningAngle(0.25);
  KyrListPtrKyrDRepSeed group, merged;
  group.Append(q);
  group.Append(p);
  agent_->GroupPiecesSharingCommonTracks(*live_, group, merged);
  ASSERT_EQ(merged.Size(), 1);
  EXPECT_EQ(merged[1], p) << "the first piece of the group absorbs the second";
  double angle = 0.0;
  ASSERT_TRUE(q->GetOpeningAngle(angle));
  EXPECT_DOUBLE_EQ(angle, 0.5) << "a shared edge: the larger angle";
  KyrListPtrKyrFace side0, side1;
  q->GetSupportFaces(side0, side1);
  // Q is A here: its far side x = 0 stays on side 0, P's far side y = 1 becomes side 1, and P's
  // left-over near support x = 1 joins Q's far side.
  EXPECT_EQ(side0.Size(), 2);
  EXPECT_NE(side0.Locate(Face(4)), 0);
  EXPECT_NE(side0.Locate(Face(5)), 0);
  ASSERT_EQ(side1.Size(), 1);
  EXPECT_EQ(side1[1], Face(3));
  KyrListPtrKyrEdge tracks0, tracks1, edges;
  ASSERT_TRUE(p->GetTrackEdges(tracks0, tracks1));
  EXPECT_EQ(tracks0.Size(), 1);
  p->GetEdges(edges);
  EXPECT_EQ(edges.Size(), 1);
}

TEST_F(KyrFilletAdvancedRecognizerTest, Fusion_PairwiseOverAListKeepsItsEntries) {
  ManageCube();
  KyrGMLiveFilletRibbonPiece* p = Piece(Faces({Face(0)}), Faces({Face(2)}), Faces({Face(3)}));
  KyrGMLiveFilletRibbonPiece* q = Piece(Faces({Face(2)}), Faces({Face(0)}), Faces({Face(4)}));
  KyrListPtrKyrDRepSeed list;
  list.Append(p);
  agent_->MergePieces(list);
  KyrListPtrKyrFace faces;
  p->GetRep(faces);
  EXPECT_EQ(faces.Size(), 1) << "one entry: nothing to fuse";
  list.Append(q);
  agent_->MergePieces(list);
  EXPECT_EQ(list.Size(), 2);
  KyrListPtrKyrFace fused;
  p->GetRep(fused);
  EXPECT_EQ(fused.Size(), 2);
  double angle = -1.0;
  EXPECT_FALSE(p->GetOpeningAngle(angle)) << "the list form changes no angle";
}

TEST_F(KyrFilletAdvancedRecognizerTest, Fusion_WithoutManagerIsReportedAndFusesNothing) {
  solid_ = brep_.MakeClosedCube();
  for (KyrVqFace* face : solid_.faces) faces_.push_back(face);
  KyrGMLiveFilletRibbonPiece* p = Piece(Faces({Face(0)}), Faces({Face(2)}), Faces({Face(3)}));
  KyrGMLiveFilletRibbonPiece* q = Piece(Faces({Face(2)}), Faces({Face(0)}), Faces({Face(4)}));
  const int before = KyrOrxnullHooks::Count();
  bool shared = true;
  EXPECT_FALSE(agent_->MergePiecesUsingCommonTracks(*p, *q, shared));
  EXPECT_TRUE(shared) << "untouched";
  EXPECT_EQ(KyrOrxnullHooks::Count(), before + 1);
  agent_->Release();
}

// What the two fused pieces keep of their fillet types, signatures and radius kinds: equal
// values stay, differing ones become 0 on both, except the kinds below the level of bone
// support siding, which stay as they were.
struct FusedTypingRow {
  const char* name;
  int levelOffset;  // from KyrOrxVersionLevel_FilletRecog_BoneSupportSiding
  int typeQ, signatureQ;
  KyrIsoParameter kindQ;
  int typeP, signatureP;
  KyrIsoParameter kindP, kindQAfter;
};
void PrintTo(const FusedTypingRow& row, std::ostream* os) { *os << row.name; }

class KyrFilletFusedTyping : public KyrFilletAdvancedRecognizerTest,
                             public ::testing::WithParamInterface<FusedTypingRow> {};

TEST_P(KyrFilletFusedTyping, EqualValuesStayDifferingOnesAreCleared) {
  const FusedTypingRow& row = GetParam();
  configuration_->Release();
  configuration_ = new KyrSoftwareConfiguration(KyrOrxVersionLevel_FilletRecog_BoneSupportSiding +
                                                row.levelOffset);
  ManageCube();
  KyrGMLiveFilletRibbonPiece* p = Piece(Faces({Face(0)}), Faces({Face(2)}), Faces({Face(3)}));
  KyrGMLiveFilletRibbonPiece* q = Piece(Faces({Face(2)}), Faces({Face(0)}), Faces({Face(4)}));
  p->SetFilletType(2);
  p->SetSignature(5);
  q->SetFilletType(row.typeQ);
  q->SetSignature(row.signatureQ);
  q->SetRadiusKind(row.kindQ);
  bool shared = true;
  ASSERT_TRUE(agent_->MergePiecesUsingCommonTracks(*p, *q, shared));
  EXPECT_EQ(p->GetFilletType(), row.typeP);
  EXPECT_EQ(q->GetFilletType(), row.typeP);
  EXPECT_EQ(p->GetSignature(), row.signatureP);
  EXPECT_EQ(q->GetSignature(), row.signatureP);
  KyrGMLiveFilletRadiusData radiiP, radiiQ;
  p->GetRadiusData(radiiP);
  q->GetRadiusData(radiiQ);
  KyrIsoParameter kindP = KyrIsoParameterNone, kindQ = KyrIsoParameterNone;
  radiiP.GetKind(kindP);
  radiiQ.GetKind(kindQ);
  EXPECT_EQ(kindP, row.kindP);
  EXPECT_EQ(kindQ, row.kindQAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Values, KyrFilletFusedTyping,
    ::testing::Values(
        FusedTypingRow{"AllEqual_Stay", 0, 2, 5, KyrIsoParameterU, 2, 5, KyrIsoParameterU,
                       KyrIsoParameterU},
        FusedTypingRow{"SignaturesDiffer_Cleared", 0, 2, 7, KyrIsoParameterU, 2, 0,
                       KyrIsoParameterU, KyrIsoParameterU},
        FusedTypingRow{"KindsDiffer_Cleared", 0, 2, 5, KyrIsoParameterV, 2, 5,
                       KyrIsoParameterNone, KyrIsoParameterNone},
        FusedTypingRow{"KindsDifferBelowTheirLevel_Stay", -1, 2, 5, KyrIsoParameterV, 2, 5,
                       KyrIsoParameterU, KyrIsoParameterV}),
    [](const ::testing::TestParamInfo<FusedTypingRow>& info) { return info.param.name; });

// A fusion refused for want of contact from one side still marks the pieces whose faces stand
// on both sides of the other; a later fusion of a marked piece gives empty supports.
TEST_F(KyrFilletAdvancedRecognizerTest, Fusion_AMarkFromARefusedFusionEmptiesALaterOne) {
  ManageCube();
  KyrGMLiveFilletRibbonPiece* p = Piece(Faces({Face(0)}), Faces({Face(2)}), Faces({Face(3)}));
  KyrGMLiveFilletRibbonPiece* q =
      Piece(Faces({Face(2), Face(3)}), Faces({Face(4)}), Faces({Face(5)}));
  bool shared = true;
  EXPECT_FALSE(agent_->MergePiecesUsingCommonTracks(*p, *q, shared));
  EXPECT_TRUE(p->IsSharingBothSides());
  EXPECT_TRUE(q->IsSharingBothSides());
  KyrListPtrKyrFace before0, before1;
  p->GetSupportFaces(before0, before1);
  EXPECT_EQ(before0.Size(), 1);
  EXPECT_EQ(before1.Size(), 1);
  // R on y = 0 and P touch each other's supports from one side each: without the mark P would
  // keep y = 1 and R x = 0.
  KyrGMLiveFilletRibbonPiece* r = Piece(Faces({Face(2)}), Faces({Face(0)}), Faces({Face(4)}));
  ASSERT_TRUE(agent_->MergePiecesUsingCommonTracks(*p, *r, shared));
  for (KyrGMLiveFilletRibbonPiece* piece : {p, r}) {
    KyrListPtrKyrFace faces, side0, side1;
    piece->GetRep(faces);
    piece->GetSupportFaces(side0, side1);
    EXPECT_EQ(faces.Size(), 2);
    EXPECT_EQ(side0.Size(), 0);
    EXPECT_EQ(side1.Size(), 0);
  }
}

// P absorbs Q and then R in one sweep: R (on y = 1) is fused against P as Q's fusion left it,
// where y = 1 has become P's side 0, and the angles add up step by step.
TEST_F(KyrFilletAdvancedRecognizerTest, Fusion_APieceAbsorbsTwoInOneSweep) {
  ManageCube();
  KyrGMLiveFilletRibbonPiece* p = Piece(Faces({Face(0)}), Faces({Face(2)}), Faces({Face(3)}));
  KyrGMLiveFilletRibbonPiece* q = Piece(Faces({Face(2)}), Faces({Face(0)}), Faces({Face(4)}));
  KyrGMLiveFilletRibbonPiece* r = Piece(Faces({Face(3)}), Faces({Face(0)}), Faces({Face(5)}));
  p->SetOpeningAngle(0.5);
  q->SetOpeningAngle(0.25);
  r->SetOpeningAngle(0.125);
  KyrListPtrKyrDRepSeed group, merged;
  group.Append(p);
  group.Append(q);
  group.Append(r);
  agent_->GroupPiecesSharingCommonTracks(*live_, group, merged);
  ASSERT_EQ(merged.Size(), 2);
  EXPECT_EQ(merged[1], q);
  EXPECT_EQ(merged[2], r);
  EXPECT_EQ(group[1], p);
  EXPECT_EQ(group[2], nullptr);
  EXPECT_EQ(group[3], nullptr);
  double angle = 0.0;
  ASSERT_TRUE(p->GetOpeningAngle(angle));
  EXPECT_DOUBLE_EQ(angle, 0.875);
  KyrListPtrKyrFace faces, side0, side1;
  p->GetRep(faces);
  p->GetSupportFaces(side0, side1);
  EXPECT_EQ(faces.Size(), 3);
  // After Q: sides y = 1 and x = 0. R meets y = 1, so the far sides are x = 0 and x = 1.
  ASSERT_EQ(side0.Size(), 1);
  EXPECT_EQ(side0[1], Face(4));
  ASSERT_EQ(side1.Size(), 1);
  EXPECT_EQ(side1[1], Face(5));
}

// Grouping tries the fusion when P's face stands only in a cell manifold of Q's faces: the
// fusion marks both pieces (Q's faces on both of P's sides) and then refuses, as P's faces are
// no support of Q; both entries stay.
TEST_F(KyrFilletAdvancedRecognizerTest, Fusion_ContactThroughACellManifoldIsTriedAndRefused) {
  solid_ = brep_.MakeClosedCube();
  for (KyrVqFace* face : solid_.faces) faces_.push_back(face);
  Manage(true);  // z = 0 and z = 1 in one cell manifold
  KyrGMLiveFilletRibbonPiece* p = Piece(Faces({Face(0)}), Faces({Face(2)}), Faces({Face(3)}));
  KyrGMLiveFilletRibbonPiece* q =
      Piece(Faces({Face(1), Face(2), Face(3)}), Faces({Face(4)}), Faces({Face(5)}));
  KyrListPtrKyrDRepSeed group, merged;
  group.Append(p);
  group.Append(q);
  agent_->GroupPiecesSharingCommonTracks(*live_, group, merged);
  EXPECT_EQ(merged.Size(), 0);
  EXPECT_EQ(group[1], p);
  EXPECT_EQ(group[2], q);
  EXPECT_TRUE(p->IsSharingBothSides()) << "the fusion was tried";
  EXPECT_TRUE(q->IsSharingBothSides());
  KyrListPtrKyrFace faces;
  p->GetRep(faces);
  EXPECT_EQ(faces.Size(), 1);
}

// ---- joint fillets of older levels ----

TEST_F(KyrFilletAdvancedRecognizerTest, OldJoints_NothingWithoutJointsAndAFailureWithoutManager) {
  solid_ = brep_.MakeClosedCube();
  for (KyrVqFace* face : solid_.faces) faces_.push_back(face);
  KyrListPtrKyrCellManifold none;
  KyrListPtrKyrDRepSeed noSeeds;
  KyrListPtrKyrFace seedFaces;
  KyrListPtrKyrDeclarativeManifold created;
  {
    KyrGMLiveRibbonSorter sorter(configuration_, &factory_, &Body(), nullptr, none, noSeeds,
                                 nullptr);
    EXPECT_EQ(agent_->OldJointFilletCreation(sorter, seedFaces, created), kFailure);
    EXPECT_EQ(created.Size(), 0);
  }
  Manage();
  KyrGMLiveRibbonSorter sorter(configuration_, &factory_, &Body(), nullptr, none, noSeeds, live_);
  EXPECT_EQ(agent_->OldJointFilletCreation(sorter, seedFaces, created), 0);
  EXPECT_EQ(created.Size(), 0);
}

// A joint of the sorter with no bone fillet around it (a plain fillet piece on the cube's bottom,
// no bone): from NoJointWithoutBone on it gets no joint fillet; below it gets one, with no
// context, which stays in the live body.
TEST_F(KyrFilletAdvancedRecognizerTest, OldJoints_AJointWithoutBoneGetsAJointFilletBelowTheLevel) {
  ManageCube();
  for (int level : {KyrOrxVersionLevel_GMTessform_NoJointWithoutBone - 1,
                    KyrOrxVersionLevel_GMTessform_NoJointWithoutBone}) {
    SCOPED_TRACE(level);
    configuration_->SetOrxLevel("KyrFilletAdvancedRecognizer_SharpnessTolerance", level);
    auto* joint = new KyrGMLiveFilletPiece(Faces({Face(0)}));
    owned_.push_back(joint);
    KyrListPtrKyrDRepSeed seeds;
    seeds.Append(joint);
    KyrListPtrKyrCellManifold none;
    KyrGMLiveRibbonSorter sorter(configuration_, &factory_, &Body(), nullptr, none, seeds, live_);
    int status = -1;
    EXPECT_EQ(OwedMemberMetBy([&] { status = sorter.Run(); }), "");
    EXPECT_EQ(status, 0);
    ASSERT_EQ(sorter.GetNbJoints(), 1);
    KyrListPtrKyrFace seedFaces = Faces({Face(0)});
    KyrListPtrKyrDeclarativeManifold created;
    long result = -1;
    EXPECT_EQ(OwedMemberMetBy([&] {
                result = agent_->OldJointFilletCreation(sorter, seedFaces, created);
              }),
              "");
    EXPECT_EQ(result, 0);
    if (level < KyrOrxVersionLevel_GMTessform_NoJointWithoutBone) {
      ASSERT_EQ(created.Size(), 1);
      KyrJointFillet* made = created[1] ? created[1]->GetAsJointFillet() : nullptr;
      ASSERT_NE(made, nullptr);
      KyrListPtrKyrCellManifold contexts;
      made->GetBoneContexts(contexts, nullptr);
      EXPECT_EQ(contexts.Size(), 0);
      KyrListPtrKyrCellManifold cells;
      made->GetCellManifolds(cells);
      ASSERT_EQ(cells.Size(), 1);
      EXPECT_EQ(cells[1], live_->GetCellManifoldFromCell(Face(0)));
      live_->Remove(created[1]);
    } else {
      EXPECT_EQ(created.Size(), 0);
    }
  }
}

// The same joint beside a bone fillet on the cube's front (y = 0), which touches the bottom: the
// joint fillet is made at both levels, with the bone as its one context. The joints are typed by
// the analysis of their faces (below JointTypingInRibbonSorter): the bottom is no fillet, so its
// one context gets side 1.
TEST_F(KyrFilletAdvancedRecognizerTest, OldJoints_AJointBesideABoneFilletGetsItAsContext) {
  configuration_->SetOrxLevel("", KyrOrxVersionLevel_FilletRecog_JointTypingInRibbonSorter - 1);
  ManageCube();
  KyrBoneFillet* bone = live_->CreateBoneFillet();
  KyrListPtrKyrCellManifold own, sides[2];
  own.Append(live_->GetCellManifoldFromCell(Face(2)));
  bone->Init(own, sides, 1.0);
  for (int level : {KyrOrxVersionLevel_GMTessform_NoJointWithoutBone - 1,
                    KyrOrxVersionLevel_GMTessform_NoJointWithoutBone}) {
    SCOPED_TRACE(level);
    configuration_->SetOrxLevel("KyrFilletAdvancedRecognizer_SharpnessTolerance", level);
    auto* joint = new KyrGMLiveFilletPiece(Faces({Face(0)}));
    owned_.push_back(joint);
    KyrListPtrKyrDRepSeed seeds;
    seeds.Append(joint);
    KyrListPtrKyrCellManifold none;
    KyrGMLiveRibbonSorter sorter(configuration_, &factory_, &Body(), nullptr, none, seeds, live_);
    EXPECT_EQ(OwedMemberMetBy([&] { sorter.Run(); }), "");
    ASSERT_EQ(sorter.GetNbJoints(), 1);
    KyrListPtrKyrFace seedFaces = Faces({Face(0)});
    KyrListPtrKyrDeclarativeManifold created;
    long result = -1;
    EXPECT_EQ(OwedMemberMetBy([&] {
                result = agent_->OldJointFilletCreation(sorter, seedFaces, created);
              }),
              "");
    EXPECT_EQ(result, 0);
    ASSERT_EQ(created.Size(), 1);
    KyrJointFillet* made = created[1] ? created[1]->GetAsJointFillet() : nullptr;
    ASSERT_NE(made, nullptr);
    KyrListPtrKyrCellManifold contexts;
    KyrRawCollint values;
    made->GetBoneContexts(contexts, &values);
    EXPECT_EQ(contexts, own);
    ASSERT_EQ(values.Size(), 1);
    EXPECT_EQ(values[1], 1);
    live_->Remove(created[1]);
  }
}

// A joint fillet already in the live body, on the face beside the sorter's joint (a plain fillet
// piece on face 0). From Perfos2 on it is absorbed by the new joint fillet when they share a
// smooth edge (the sheet's two squares) and removed from the live body; across the cube's sharp
// edges it stays apart. Below Perfos2 only joint fillets of the same run are absorbed, so it stays.
struct OldJointMergeRow {
  const char* name;
  bool sheet;  // the sheet of two squares, else the cube (the old joint on its face x = 0)
  int level;
  bool absorbed;
};

void PrintTo(const OldJointMergeRow& row, std::ostream* os) { *os << row.name; }

class KyrFilletOldJointMerge : public KyrFilletAdvancedRecognizerTest,
                               public ::testing::WithParamInterface<OldJointMergeRow> {};

TEST_P(KyrFilletOldJointMerge, AnEarlierJointFilletIsAbsorbedAcrossASmoothEdge) {
  const OldJointMergeRow& row = GetParam();
  configuration_->SetOrxLevel("", KyrOrxVersionLevel_FilletRecog_JointTypingInRibbonSorter - 1);
  configuration_->SetOrxLevel("KyrFilletAdvancedRecognizer_SharpnessTolerance", row.level);
  if (row.sheet) {
    ManageSheet();
  } else {
    ManageCube();
  }
  auto* joint = new KyrGMLiveFilletPiece(Faces({Face(0)}));
  owned_.push_back(joint);
  KyrListPtrKyrDRepSeed seeds;
  seeds.Append(joint);
  KyrListPtrKyrCellManifold none;
  KyrGMLiveRibbonSorter sorter(configuration_, &factory_, &Body(), nullptr, none, seeds, live_);
  EXPECT_EQ(OwedMemberMetBy([&] { sorter.Run(); }), "");
  ASSERT_EQ(sorter.GetNbJoints(), 1);
  // The earlier joint fillet, made after the sorter's run so that the sorter does not take it.
  KyrCellManifold* beside = live_->GetCellManifoldFromCell(Face(row.sheet ? 1 : 4));
  KyrJointFillet* old = live_->CreateJointFillet();
  ASSERT_NE(old, nullptr);
  KyrListPtrKyrCellManifold oldCells, noContext;
  oldCells.Append(beside);
  KyrRawCollint noSide;
  old->Init(oldCells, noContext, noSide);
  KyrListPtrKyrFace seedFaces = Faces({Face(0)});
  KyrListPtrKyrDeclarativeManifold created;
  long result = -1;
  EXPECT_EQ(OwedMemberMetBy([&] {
              result = agent_->OldJointFilletCreation(sorter, seedFaces, created);
            }),
            "");
  EXPECT_EQ(result, 0);
  ASSERT_EQ(created.Size(), 1);
  KyrListPtrKyrCellManifold cells;
  created[1]->GetCellManifolds(cells);
  EXPECT_EQ(cells.Size(), row.absorbed ? 2 : 1);
  EXPECT_NE(cells.Locate(live_->GetCellManifoldFromCell(Face(0))), 0);
  EXPECT_EQ(cells.Locate(beside) != 0, row.absorbed);
  KyrListPtrKyrDeclarativeManifold all;
  live_->GetDeclarativeManifolds(all);
  EXPECT_EQ(all.Locate(old) != 0, !row.absorbed) << "the absorbed one leaves the live body";
}

INSTANTIATE_TEST_SUITE_P(
    Neighbours, KyrFilletOldJointMerge,
    ::testing::Values(
        OldJointMergeRow{"SmoothFromPerfos2", true, KyrOrxVersionLevel_FilletRecog_Perfos2, true},
        OldJointMergeRow{"SmoothBelowPerfos2", true, KyrOrxVersionLevel_FilletRecog_Perfos2 - 1,
                         false},
        OldJointMergeRow{"SharpFromPerfos2", false, KyrOrxVersionLevel_FilletRecog_Perfos2,
                         false}),
    [](const ::testing::TestParamInfo<OldJointMergeRow>& info) { return info.param.name; });

// Two joints of one sorter run, plain fillet pieces on the cube's bottom and front, which touch
// along a sharp edge. Below JointMergePropag the later joint fillet absorbs the earlier one, whose
// entry leaves the output; from it their sharp shared edge keeps them apart.
TEST_F(KyrFilletAdvancedRecognizerTest, OldJoints_TwoJointsOfOneRunMergeBelowJointMergePropag) {
  configuration_->SetOrxLevel("", KyrOrxVersionLevel_FilletRecog_JointTypingInRibbonSorter - 1);
  ManageCube();
  for (int level : {KyrOrxVersionLevel_FilletRecog_JointMergePropag - 1,
                    KyrOrxVersionLevel_FilletRecog_JointMergePropag}) {
    SCOPED_TRACE(level);
    configuration_->SetOrxLevel("KyrFilletAdvancedRecognizer_SharpnessTolerance", level);
    KyrListPtrKyrDRepSeed seeds;
    for (int f : {0, 2}) {
      auto* joint = new KyrGMLiveFilletPiece(Faces({Face(f)}));
      owned_.push_back(joint);
      seeds.Append(joint);
    }
    KyrListPtrKyrCellManifold none;
    KyrGMLiveRibbonSorter sorter(configuration_, &factory_, &Body(), nullptr, none, seeds, live_);
    EXPECT_EQ(OwedMemberMetBy([&] { sorter.Run(); }), "");
    ASSERT_EQ(sorter.GetNbJoints(), 2);
    KyrListPtrKyrFace seedFaces = Faces({Face(0), Face(2)});
    KyrListPtrKyrDeclarativeManifold created;
    long result = -1;
    EXPECT_EQ(OwedMemberMetBy([&] {
                result = agent_->OldJointFilletCreation(sorter, seedFaces, created);
              }),
              "");
    EXPECT_EQ(result, 0);
    const bool merged = level < KyrOrxVersionLevel_FilletRecog_JointMergePropag;
    ASSERT_EQ(created.Size(), merged ? 1 : 2);
    int cells = 0;
    for (KyrDeclarativeManifold* made : created) {
      KyrListPtrKyrCellManifold own;
      made->GetCellManifolds(own);
      cells += own.Size();
    }
    EXPECT_EQ(cells, 2) << "both joints' cell manifolds are kept";
    for (KyrDeclarativeManifold* made : created) live_->Remove(made);
  }
}

// ---- the bone followers of a live operation ----

// Without the run's infrastructure no follower can be matched; with it, a follower that is not
// a bone follower is passed over, a bone follower without its own bodies matches nothing, and a
// null follower is refused.
TEST_F(KyrFilletAdvancedRecognizerTest, Followers_WithoutBodiesNoneMatchesAndANullIsRefused) {
  ManageCube();
  KyrListPtrKyrCellManifold bone, supports[2];
  bone.Append(live_->GetCellManifoldFromCell(Face(0)));
  supports[0].Append(live_->GetCellManifoldFromCell(Face(2)));
  supports[1].Append(live_->GetCellManifoldFromCell(Face(3)));
  KyrPersistentCellInfra infra(factory_, configuration_, nullptr);
  KyrPersistentBody* output = infra.CreatePersistentBodyWithNoInfo(brep_.BodyItf(), 1);
  ASSERT_NE(output, nullptr);
  KyrGMLiveBoneFollower follower(infra);
  KyrListPtrKyrGMLiveContextualFeatureFollower followers;
  followers.Append(&follower);
  KyrListPtrKyrGMLiveBoneFollower found;
  EXPECT_THROW(agent_->FindMatchingFollowerOnBone(bone, supports, followers, *output, found),
               KyrError)
      << "the manager has no infrastructure";
  manager_->SetLiveInfra(&infra);
  ForgetOwedMembersMet();
  agent_->FindMatchingFollowerOnBone(bone, supports, followers, *output, found);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(found.Size(), 0);
  EXPECT_EQ(agent_->MatchFollowerOnBone(supports, follower, *output), 1);
  EXPECT_TRUE(NoOwedMemberMet());
  followers.Append(nullptr);
  EXPECT_THROW(agent_->FindMatchingFollowerOnBone(bone, supports, followers, *output, found),
               KyrError);
  manager_->SetLiveInfra(nullptr);
}

// ---- the fillet creator of the persistent-cell infrastructure ----

// Its sorting needs an input and an output body; without the operation's journal it recognises
// the faces from their geometry (planar faces give no piece); with the journal and the reorder
// tracker it places the faces the operation created first.
TEST_F(KyrFilletAdvancedRecognizerTest, InfraSorting_GeometryWithoutJournalJournalFirstWithIt) {
  solid_ = brep_.MakeClosedCube();
  for (KyrVqFace* face : solid_.faces) faces_.push_back(face);
  KyrListPtrKyrFace faces;
  for (int i = 0; i < 6; ++i) faces.Append(Face(i));
  KyrListPtrKyrDRepSeed seeds;
  {
    KyrFilletManifoldCreatorInfraContext alone;
    EXPECT_EQ(alone.SortFacesImplementation(faces, seeds), kFailure) << "no manager";
  }
  KyrListPtrKyrBody inputs;
  inputs.Append(brep_.BodyItf());
  KyrOrxJournalList journal;
  manager_.reset(
      new KyrCellManifoldsManager(&factory_, configuration_, inputs, brep_.BodyItf(), &journal));
  ASSERT_NE(manager_->GetCMManagerImpl()->CreateLiveBodyWithDRepOptions(), nullptr);
  auto* infra = new KyrFilletManifoldCreatorInfraContext;
  KyrDeclarativeManifoldAgent* held = infra;
  ASSERT_EQ(manager_->GetCMManagerImpl()->AddAgent(held), 0);
  seeds.Append(nullptr);
  ForgetOwedMembersMet();
  EXPECT_EQ(infra->SortFacesImplementation(faces, seeds), 0);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(seeds.Size(), 0) << "emptied first; planar faces give no piece";
  // With a creation journal that created nothing, every candidate is discarded and none goes
  // to the geometric recognition.
  KyrOrxJournalList creation;
  KyrRibbonsReorderTracker tracker(configuration_, 1);
  infra->SetCreationJournal(&creation, &tracker);
  EXPECT_EQ(OwedMemberMetBy([&] { EXPECT_EQ(infra->SortFacesImplementation(faces, seeds), 0); }),
            "");
  EXPECT_EQ(seeds.Size(), 0);
  // The top face made from the front and the left faces, which the operation kept: a piece on
  // the top between them, one on each side, its free edges (the back and right edges, which
  // meet) as one track.
  auto itf = [&](int i) { return static_cast<KyrIOrxObject*>(Face(i)); };
  KyrListPtrKyrIOrxObject origins, top, front, left;
  origins.Append(itf(2));
  origins.Append(itf(4));
  top.Append(itf(1));
  front.Append(itf(2));
  left.Append(itf(4));
  creation.Report(21, origins, top);
  creation.Report(23, front, front);
  creation.Report(23, left, left);
  KyrOrxOutput::RedirectStandardToStrings(true);
  EXPECT_EQ(OwedMemberMetBy([&] { EXPECT_EQ(infra->SortFacesImplementation(faces, seeds), 0); }),
            "");
  KyrOrxOutput::RedirectStandardToStrings(false);
  KyrGMLiveFilletRibbonPiece* piece = nullptr;
  for (KyrDRepSeed* seed : seeds) {
    KyrListPtrKyrFace rep;
    if (seed) seed->GetRep(rep);
    if (rep.Size() == 1 && rep[1] == Face(1)) piece = seed->GetAsFilletRibbonPiece();
  }
  ASSERT_NE(piece, nullptr);
  KyrListPtrKyrFace side1, side2;
  piece->GetSupportFaces(side1, side2);
  ASSERT_EQ(side1.Size(), 1);
  ASSERT_EQ(side2.Size(), 1);
  EXPECT_EQ(side1[1], Face(2));
  EXPECT_EQ(side2[1], Face(4));
  KyrListPtrKyrEdge tracks1, tracks2;
  ASSERT_TRUE(piece->GetTrackEdges(tracks1, tracks2));
  EXPECT_EQ(tracks1.Size(), 2);
  EXPECT_EQ(tracks2.Size(), 0);
  infra->SetCreationJournal(nullptr, nullptr);
  ForgetOwedMembersMet();
  agent_->Release();
}

// The typing of the bones y = 0, y = 1 and x = 0 around a joint on z = 0 from the order in which
// the redone feature laid its ribbons (the tracker's face lists): from the Drop3 level a bone
// whose ribbon the joint shares takes its rank, the others 1, then the orders are made
// consecutive; below it, of three bones the one of the latest ribbon gets 2. Without any order
// every bone gets 1.
struct TypingRow {
  const char* name;
  int level;
  std::vector<std::vector<int>> ribbons;  // faces of each of the tracker's lists
  bool jointFaces;                        // the joint has its cell manifold
  std::vector<int> expected;
  /// Names the row in the test output.
  friend void PrintTo(const TypingRow& row, std::ostream* os) { *os << row.name; }
};

class KyrFilletInfraJointTyping : public KyrFilletAdvancedRecognizerTest,
                                  public ::testing::WithParamInterface<TypingRow> {};

TEST_P(KyrFilletInfraJointTyping, OneOrderPerBone) {
  const TypingRow& row = GetParam();
  configuration_->SetOrxLevel("", row.level);
  solid_ = brep_.MakeClosedCube();
  for (KyrVqFace* face : solid_.faces) faces_.push_back(face);
  auto* infra = new InfraTypingPeer;
  manager_.reset(new KyrCellManifoldsManager(&factory_, configuration_, brep_.BodyItf()));
  live_ = manager_->GetCMManagerImpl()->CreateLiveBodyWithDRepOptions();
  ASSERT_NE(live_, nullptr);
  for (size_t i = 0; i < faces_.size(); ++i) {
    KyrListPtrKyrCell cells;
    cells.Append(Face(static_cast<int>(i)));
    live_->CreateCellManifold(cells);
  }
  KyrDeclarativeManifoldAgent* held = infra;
  ASSERT_EQ(manager_->GetCMManagerImpl()->AddAgent(held), 0);
  KyrRibbonsReorderTracker tracker(configuration_, 1);
  for (const std::vector<int>& ribbon : row.ribbons) {
    KyrListPtrKyrFace faces;
    for (int i : ribbon) faces.Append(Face(i));
    tracker.AppendNewFaceList(faces);
  }
  KyrRibbonManifoldCreatorInfraContextUtilities* utilities = infra->GetUtilities();
  ASSERT_NE(utilities, nullptr);
  if (!row.ribbons.empty()) utilities->SetRedoFeatureRibbonsReorderTracker(&tracker);
  KyrListPtrKyrCellManifold joint, bones;
  if (row.jointFaces) joint.Append(live_->GetCellManifoldFromCell(Face(0)));
  for (int i : {2, 3, 4}) bones.Append(live_->GetCellManifoldFromCell(Face(i)));
  KyrListPtrKyrCellManifold none;
  KyrListPtrKyrDRepSeed noSeeds;
  KyrGMLiveRibbonSorter sorter(configuration_, &factory_, &Body(), nullptr, none, noSeeds, live_);
  KyrRawCollint sides;
  sides.Append(9);
  ForgetOwedMembersMet();
  infra->RecognizeJointAndDefineType(live_, sorter, 1, joint, bones, sides);
  EXPECT_TRUE(NoOwedMemberMet());
  std::vector<int> got;
  for (int i = 1; i <= sides.Size(); ++i) got.push_back(sides[i]);
  EXPECT_EQ(got, row.expected);
  utilities->SetRedoFeatureRibbonsReorderTracker(nullptr);
  agent_->Release();
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrFilletInfraJointTyping,
    ::testing::Values(
        TypingRow{"jointSharesTheLastRibbon",
                  kKyrOrxCurrentVersionLevel,
                  {{2}, {3}, {4, 0}},
                  true,
                  {1, 1, 2}},
        TypingRow{
            "jointSharesNoRibbon", kKyrOrxCurrentVersionLevel, {{2}, {3}, {4}}, true, {1, 1, 1}},
        TypingRow{"twoBonesShareTheFirstRibbon",
                  kKyrOrxCurrentVersionLevel,
                  {{2, 3}, {4, 0}},
                  true,
                  {1, 1, 2}},
        TypingRow{"latestRibbonBelowDrop3",
                  KyrOrxVersionLevel_JointTypingInRibbonSorter_Drop3 - 1,
                  {{2}, {3}, {4}},
                  true,
                  {1, 1, 2}},
        TypingRow{"noTracker", kKyrOrxCurrentVersionLevel, {}, true, {1, 1, 1}},
        TypingRow{"noJointCellManifolds", kKyrOrxCurrentVersionLevel, {}, false, {1, 1, 1}}),
    [](const ::testing::TestParamInfo<TypingRow>& info) { return info.param.name; });

// The bone fillet of a new ribbon in the infrastructure: without a followed fillet its radius
// is measured on its faces, and planar faces give none (no bone, radius 0); the run's
// infrastructure and the live body of the persistent body are required.
TEST_F(KyrFilletAdvancedRecognizerTest, InfraRadius_WithoutFollowersMeasuredOnTheFaces) {
  solid_ = brep_.MakeClosedCube();
  for (KyrVqFace* face : solid_.faces) faces_.push_back(face);
  auto* infra = new InfraTypingPeer;
  manager_.reset(new KyrCellManifoldsManager(&factory_, configuration_, brep_.BodyItf()));
  live_ = manager_->GetCMManagerImpl()->CreateLiveBodyWithDRepOptions();
  ASSERT_NE(live_, nullptr);
  KyrListPtrKyrCell cells;
  cells.Append(Face(0));
  KyrListPtrKyrCellManifold bone;
  bone.Append(live_->CreateCellManifold(cells));
  KyrDeclarativeManifoldAgent* held = infra;
  ASSERT_EQ(manager_->GetCMManagerImpl()->AddAgent(held), 0);
  KyrPersistentCellInfra persistent(factory_, configuration_, nullptr);
  KyrPersistentBody* output = persistent.CreatePersistentBodyWithNoInfo(brep_.BodyItf(), 1);
  ASSERT_NE(output, nullptr);
  KyrListPtrKyrCellManifold supports[2];
  KyrListPtrListPOfKyrCellManifold joints;
  double radius = 9.0;
  int type = 0;
  EXPECT_THROW(infra->GetRadiusAndType(bone, supports, output, joints, radius, type), KyrError)
      << "no infrastructure";
  manager_->SetLiveInfra(&persistent);
  ForgetOwedMembersMet();
  EXPECT_EQ(infra->GetRadiusAndType(bone, supports, output, joints, radius, type), nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(radius, 0.0);
  manager_->SetLiveInfra(nullptr);
  agent_->Release();
}

}  // namespace
