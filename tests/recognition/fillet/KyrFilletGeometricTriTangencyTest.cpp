// Geometric confirmation of tri-tangent fillet pieces by the advanced fillet recognizer: parallel
// support walls, the trace along the piece in one plane, and the inputs that refuse a piece.

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "analysis/KyrTestSurfaceOnPlane.h"
#include "KyrBody.h"
#include "KyrCellManifoldsManager.h"
#include "KyrCellManifoldsManagerImpl.h"
#include "KyrFace.h"
#include "KyrFilletAdvancedRecognizer.h"
#include "KyrGMLiveFilletRadiusData.h"
#include "KyrGMLiveFilletRibbonPortion.h"
#include "KyrGeoFactory.h"
#include "KyrMathBox.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPLine.h"
#include "KyrRawColl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSurLimits.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"
#include "KyrTestBrep.h"
#include "recognition/KyrTestFaceOnParameterRectangle.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"
#include "live/KyrLiveBody.h"
#include "live/KyrRecognizerContext.h"
#include "live/KyrRecognizerParams.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// A quarter tube about the x axis at the height 3, of radius 1, whose angle turns by `twist` per
// unit of u: P(u, v) = (u, R cos w, 3 + R sin w), w = v + twist u. Without twist the iso-v curves
// are straight lines along x; with one they are helices.
class TubeSurface : public KyrTestSurfaceStub<KyrSurface> {
 public:
  TubeSurface(KyrOrxContainer* container, double twist)
      : KyrTestSurfaceStub(container), twist_(twist), limits_(0, 0, 4, kPi / 2) {}
  KyrMathPoint EvalPoint(const KyrSurParam& p) const override {
    const double w = p.GetV() + twist_ * p.GetU();
    return KyrMathPoint(p.GetU(), std::cos(w), 3 + std::sin(w));
  }
  void EvalFirstDerivatives(const KyrSurParam& p, KyrMathVector& du,
                            KyrMathVector& dv) const override {
    const double w = p.GetV() + twist_ * p.GetU();
    du = KyrMathVector(1, -twist_ * std::sin(w), twist_ * std::cos(w));
    dv = KyrMathVector(0, -std::sin(w), std::cos(w));
  }
  void EvalSecondDerivatives(const KyrSurParam& p, KyrMathVector& duu, KyrMathVector& duv,
                             KyrMathVector& dvv) const override {
    const double w = p.GetV() + twist_ * p.GetU();
    const KyrMathVector radial(0, -std::cos(w), -std::sin(w));
    duu = radial * (twist_ * twist_);
    duv = radial * twist_;
    dvv = radial;
  }
  bool InvertPoint(const KyrMathPoint&, KyrSurParam&) const override { return false; }
  void GetLimits(KyrSurLimits& limits) const override { limits = limits_; }
  bool GetPatchLimits(int, int, KyrSurLimits& limits) const override {
    limits = limits_;
    return true;
  }
  unsigned int GetVolatileType() const override { return 0x6000002; }
  int GetStaticMemoryBytes() const override { return sizeof(TubeSurface); }

 private:
  double twist_;
  KyrSurLimits limits_;
};

class Peer : public KyrFilletAdvancedRecognizer {
 public:
  using KyrFilletAdvancedRecognizer::CheckTraceInAPlan;
  using KyrFilletAdvancedRecognizer::CheckTriTangentSupportsParallelism;
  using KyrFilletAdvancedRecognizer::GeometricTriTangencyRecognition;
  using KyrFilletAdvancedRecognizer::GetPointsOnTrace;
  using KyrFilletAdvancedRecognizer::GetSurfaceAndLimitsFromTriTangent;
};

// The faces of the closed unit cube, by their plane.
enum CubeFace { kBottom, kTop, kFront, kBack, kLeft, kRight };

class KyrFilletGeometricTriTangencyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    KyrOrxnullHooks::Reset();
    solid_ = brep_.MakeClosedCube();
  }
  void TearDown() override {
    for (KyrDRepSeed* seed : owned_) delete seed;
    manager_.reset();
    configuration_->Release();
    EXPECT_TRUE(NoOwedMemberMet());
  }
  // The agent on a manager of the cube's body, with a recognizer context of the tri-tangent
  // limits (bitangent maximum 2.5, tri-tangent minimum 2.0, fillet maximum 3.3) unless told.
  void Manage(bool withContext = true) {
    manager_.reset(new KyrCellManifoldsManager(&factory_, configuration_, brep_.BodyItf()));
    ASSERT_NE(manager_->GetCMManagerImpl()->CreateLiveBodyWithDRepOptions(), nullptr);
    KyrDeclarativeManifoldAgent* held = agent_;
    ASSERT_EQ(manager_->GetCMManagerImpl()->AddAgent(held), 0);
    if (withContext) {
      KyrRecognizerParams params(configuration_, &factory_);
      auto* context = new KyrRecognizerContext(configuration_, params);
      context->SetTriTangentOpeningAngles(2.5, 2.0, 3.3);
      agent_->SetRecognizerContext(context);
    }
  }
  KyrFace* Cube(CubeFace face) const {
    return static_cast<KyrFace*>(solid_.faces[face]->GetInterface());
  }
  static KyrListPtrKyrFace Faces(std::initializer_list<KyrFace*> faces) {
    KyrListPtrKyrFace list;
    for (KyrFace* face : faces) list.Append(face);
    return list;
  }
  // A face of the body on a quarter tube of the twist `twist`, bounded by p-lines.
  KyrFace* TubeFace(double twist) {
    KyrVqFace* face =
        kyr_test::FaceOnParameterRectangle(factory_, brep_, new TubeSurface(&factory_, twist), 1,
                                           KyrSurParam(0, 0), KyrSurParam(4, kPi / 2));
    return static_cast<KyrFace*>(face->GetInterface());
  }
  // A constant piece of radius `radius` whose sections are the curves of constant `kind` (on a
  // tube, the quarter circles of constant u), with an opening angle `angle` when it is not 0;
  // owned by the test.
  KyrGMLiveFilletRibbonPiece* Piece(const KyrListPtrKyrFace& faces, const KyrListPtrKyrFace& side0,
                                    const KyrListPtrKyrFace& side1, double angle,
                                    double radius = 1.0, KyrIsoParameter kind = KyrIsoParameterU) {
    KyrGMLiveFilletRadiusData radii(kind);
    radii.SetConstantRadius(radius);
    auto* piece = new KyrGMLiveFilletRibbonPiece(faces, side0, side1, radii, nullptr);
    if (angle != 0.0) piece->SetOpeningAngle(angle);
    owned_.push_back(piece);
    all_.Append(piece);
    return piece;
  }
  bool Confirm(KyrGMLiveFilletRibbonPiece* piece, double biTangentMax = 2.5) {
    bool confirmed = false;
    EXPECT_EQ(OwedMemberMetBy([&] {
                confirmed = agent_->GeometricTriTangencyRecognition(all_, *brep_.BodyItf(), piece,
                                                                    biTangentMax);
              }),
              "");
    EXPECT_EQ(piece->IsTriTangent(), confirmed);
    return confirmed;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid solid_;
  KyrSoftwareConfiguration* configuration_ =
      new KyrSoftwareConfiguration(kKyrOrxCurrentVersionLevel);
  std::unique_ptr<KyrCellManifoldsManager> manager_;
  Peer* agent_ = new Peer;
  KyrListPtrKyrDRepSeed all_;
  std::vector<KyrDRepSeed*> owned_;
};

TEST_F(KyrFilletGeometricTriTangencyTest, ParallelWalls_ConfirmAWidePieceOnly) {
  Manage();
  unsigned char parallel = 0;
  EXPECT_EQ(agent_->CheckTriTangentSupportsParallelism(*brep_.BodyItf(), Faces({Cube(kFront)}),
                                                       Faces({Cube(kBack)}), parallel),
            0);
  EXPECT_EQ(parallel, 1);
  EXPECT_EQ(agent_->CheckTriTangentSupportsParallelism(*brep_.BodyItf(), Faces({Cube(kFront)}),
                                                       Faces({Cube(kLeft)}), parallel),
            0);
  EXPECT_EQ(parallel, 0);
  // An empty side fails and leaves the answer alone.
  parallel = 7;
  EXPECT_EQ(agent_->CheckTriTangentSupportsParallelism(*brep_.BodyItf(), Faces({}),
                                                       Faces({Cube(kBack)}), parallel),
            static_cast<long>(0x80004005L));
  EXPECT_EQ(parallel, 7);

  // A wide piece between the two walls is confirmed from them alone.
  EXPECT_TRUE(
      Confirm(Piece(Faces({TubeFace(0.3)}), Faces({Cube(kFront)}), Faces({Cube(kBack)}), 3.0)));
  // Below the bitangent maximum the walls do not suffice: the twisted trace refuses it.
  EXPECT_FALSE(
      Confirm(Piece(Faces({TubeFace(0.3)}), Faces({Cube(kFront)}), Faces({Cube(kBack)}), 2.2)));
}

TEST_F(KyrFilletGeometricTriTangencyTest, Trace_InOnePlaneConfirms) {
  Manage();
  // The straight trace of a tube without twist, along x in the middle of the quarter.
  EXPECT_TRUE(
      Confirm(Piece(Faces({TubeFace(0.0)}), Faces({Cube(kFront)}), Faces({Cube(kLeft)}), 2.2)));
  // The helix of a twisted tube is in no plane.
  EXPECT_FALSE(
      Confirm(Piece(Faces({TubeFace(0.3)}), Faces({Cube(kFront)}), Faces({Cube(kLeft)}), 2.2)));
  // Taken with sections of constant v, the same twisted tube has for trace its middle quarter
  // circle, which lies in a plane.
  EXPECT_TRUE(Confirm(Piece(Faces({TubeFace(0.3)}), Faces({Cube(kFront)}), Faces({Cube(kLeft)}),
                            2.2, 1.0, KyrIsoParameterV)));
  // A piece on a plane: its trace is a p-line of the plane.
  EXPECT_TRUE(
      Confirm(Piece(Faces({Cube(kTop)}), Faces({Cube(kFront)}), Faces({Cube(kLeft)}), 2.2)));
}

TEST_F(KyrFilletGeometricTriTangencyTest, Trace_PointsAndPlaneOfCurves) {
  Manage();
  KyrListPtrKyrFace tube = Faces({TubeFace(0.0)});
  KyrSurface* surface = nullptr;
  KyrSurLimits limits;
  ASSERT_EQ(agent_->GetSurfaceAndLimitsFromTriTangent(tube, surface, limits), 0);
  EXPECT_EQ(surface, tube[1]->GetSurface());
  double lowU = 0, lowV = 0, highU = 0, highV = 0;
  limits.GetExtremities(lowU, lowV, highU, highV);
  EXPECT_NEAR(highU - lowU, 4.0, 1e-9);
  EXPECT_NEAR(highV - lowV, kPi / 2, 1e-9);
  // Faces on two surfaces have no common limits.
  EXPECT_NE(
      agent_->GetSurfaceAndLimitsFromTriTangent(Faces({Cube(kTop), tube[1]}), surface, limits), 0);

  // The five points of a p-line run over [0, 1].
  KyrPLine* line = factory_.CreatePLine(surface, KyrSurParam(0, kPi / 4), KyrSurParam(4, kPi / 4));
  KyrMathPoint points[5];
  ASSERT_EQ(agent_->GetPointsOnTrace(line, points), 0);
  for (int i = 0; i < 5; ++i) EXPECT_NEAR(points[i].GetX(), i, 1e-9);
  EXPECT_NE(agent_->GetPointsOnTrace(nullptr, points), 0);
  unsigned char inPlane = 0;
  EXPECT_EQ(agent_->CheckTraceInAPlan(line, inPlane), 0);
  EXPECT_EQ(inPlane, 1);
  // A helix is in no plane.
  auto* twisted = new TubeSurface(&factory_, 0.5);
  KyrPLine* helix = factory_.CreatePLine(twisted, KyrSurParam(0, 0), KyrSurParam(4, 0));
  EXPECT_EQ(agent_->CheckTraceInAPlan(helix, inPlane), 0);
  EXPECT_EQ(inPlane, 0);
}

TEST_F(KyrFilletGeometricTriTangencyTest, OlderLevels_TheTraceKeepsItsDistanceFromAWall) {
  configuration_->Release();
  configuration_ = new KyrSoftwareConfiguration(KyrOrxVersionLevel_FilletRecog_TriTangent - 1);
  Manage();
  // The window is then a half turn: the trace of the top face between the front and left
  // supports keeps its distance from the bottom, the wall beyond the front support.
  EXPECT_TRUE(
      Confirm(Piece(Faces({Cube(kTop)}), Faces({Cube(kFront)}), Faces({Cube(kLeft)}), kPi), 3.2));
  // A tube face apart from the cube has no wall around it.
  EXPECT_FALSE(Confirm(
      Piece(Faces({TubeFace(0.0)}), Faces({Cube(kFront)}), Faces({Cube(kLeft)}), kPi), 3.2));
  EXPECT_FALSE(
      Confirm(Piece(Faces({Cube(kTop)}), Faces({Cube(kFront)}), Faces({Cube(kLeft)}), 2.2), 3.2));
}

struct RefusalRow {
  const char* name;
  bool context;
  double angle;
  bool supportOnBothSides;
  bool thinFilletSupport;
};
void PrintTo(const RefusalRow& row, std::ostream* out) { *out << row.name; }

class KyrFilletGeometricTriTangencyRefusals : public KyrFilletGeometricTriTangencyTest,
                                              public ::testing::WithParamInterface<RefusalRow> {};

TEST_P(KyrFilletGeometricTriTangencyRefusals, PieceIsNotConfirmed) {
  const RefusalRow& row = GetParam();
  Manage(row.context);
  KyrListPtrKyrFace side0 = Faces({Cube(kFront)});
  KyrListPtrKyrFace side1 = Faces({Cube(kLeft)});
  if (row.supportOnBothSides) side1.Append(Cube(kFront));
  if (row.thinFilletSupport) {
    // The only support of side 0 is a fillet piece of less than half the radius.
    KyrFace* fillet = TubeFace(0.0);
    Piece(Faces({fillet}), Faces({Cube(kBottom)}), Faces({Cube(kRight)}), 1.5, 0.4);
    side0 = Faces({fillet});
  }
  EXPECT_FALSE(Confirm(Piece(Faces({Cube(kTop)}), side0, side1, row.angle)));
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, KyrFilletGeometricTriTangencyRefusals,
    ::testing::Values(RefusalRow{"NoOpeningAngle", true, 0.0, false, false},
                      RefusalRow{"NoRecognitionContext", false, 2.2, false, false},
                      RefusalRow{"BelowTheTriTangentMinimum", true, 1.5, false, false},
                      RefusalRow{"AboveTheFilletMaximum", true, 3.5, false, false},
                      RefusalRow{"SupportOnBothSides", true, 2.2, true, false},
                      RefusalRow{"ThinFilletSupport", true, 2.2, false, true}),
    [](const ::testing::TestParamInfo<RefusalRow>& info) { return std::string(info.param.name); });


// Which side is walked for partners: one pass from the larger side when a side holds one face,
// two passes (each side against the other) when both hold several.
struct PassRow {
  const char* name;
  std::vector<CubeFace> side0;
  std::vector<CubeFace> side1;
  unsigned char parallel;
};
void PrintTo(const PassRow& row, std::ostream* out) { *out << row.name; }

class KyrFilletTriTangentParallelPasses : public KyrFilletGeometricTriTangencyTest,
                                          public ::testing::WithParamInterface<PassRow> {};

TEST_P(KyrFilletTriTangentParallelPasses, EveryFaceOfTheWalkedSideFindsAPartner) {
  const PassRow& row = GetParam();
  Manage();
  KyrListPtrKyrFace side0, side1;
  for (CubeFace face : row.side0) side0.Append(Cube(face));
  for (CubeFace face : row.side1) side1.Append(Cube(face));
  unsigned char parallel = 7;
  EXPECT_EQ(agent_->CheckTriTangentSupportsParallelism(*brep_.BodyItf(), side0, side1, parallel),
            0);
  EXPECT_EQ(parallel, row.parallel);
}

INSTANTIATE_TEST_SUITE_P(
    Sides, KyrFilletTriTangentParallelPasses,
    ::testing::Values(
        // One face each: a single pass from side 0.
        PassRow{"OneEach", {kFront}, {kBack}, 1},
        // Side 0 smaller: side 1 is walked, and its top face has no partner.
        PassRow{"SmallerSide0_Side1Walked", {kBack}, {kFront, kTop}, 0},
        // Side 1 smaller: side 0 is walked, and its top face has no partner.
        PassRow{"SmallerSide1_Side0Walked", {kFront, kTop}, {kBack}, 0},
        PassRow{"SeveralEach_BothPassesMatch", {kFront, kTop}, {kBack, kBottom}, 1},
        // The first pass matches; the second finds no partner for the left face.
        PassRow{"SeveralEach_SecondPassFails", {kFront, kTop}, {kBack, kBottom, kLeft}, 0}),
    [](const ::testing::TestParamInfo<PassRow>& info) { return std::string(info.param.name); });

// Only a side every face of which is a fillet of less than half the piece's largest radius
// refuses the piece; half the radius is not less, and one plain face keeps the side.
struct ThinSupportRow {
  const char* name;
  double filletRadius;
  bool plainFaceBeside;
  bool confirmed;
};
void PrintTo(const ThinSupportRow& row, std::ostream* out) { *out << row.name; }

class KyrFilletTriTangentThinSupports : public KyrFilletGeometricTriTangencyTest,
                                        public ::testing::WithParamInterface<ThinSupportRow> {};

TEST_P(KyrFilletTriTangentThinSupports, RefuseOnlyAWholeSideOfThinFillets) {
  const ThinSupportRow& row = GetParam();
  Manage();
  KyrFace* fillet = TubeFace(0.0);
  Piece(Faces({fillet}), Faces({Cube(kBottom)}), Faces({Cube(kRight)}), 1.5, row.filletRadius);
  KyrListPtrKyrFace side0 = Faces({fillet});
  if (row.plainFaceBeside) side0.Append(Cube(kFront));
  EXPECT_EQ(Confirm(Piece(Faces({Cube(kTop)}), side0, Faces({Cube(kLeft)}), 2.2)), row.confirmed);
}

INSTANTIATE_TEST_SUITE_P(
    Radii, KyrFilletTriTangentThinSupports,
    ::testing::Values(ThinSupportRow{"WellBelowHalf_Refused", 0.4, false, false},
                      ThinSupportRow{"HalfTheRadius_Confirmed", 0.5, false, true},
                      ThinSupportRow{"ThinBesideAPlainFace_Confirmed", 0.4, true, true}),
    [](const ::testing::TestParamInfo<ThinSupportRow>& info) {
      return std::string(info.param.name);
    });

TEST_F(KyrFilletGeometricTriTangencyTest, Trace_PointsThatCoincideAreInNoPlane) {
  Manage();
  // A trace far shorter than the length tolerance on a curved surface: its five points are one.
  auto* tube = new TubeSurface(&factory_, 0.0);
  KyrPLine* point =
      factory_.CreatePLine(tube, KyrSurParam(1, kPi / 4), KyrSurParam(1, kPi / 4 + 1e-9));
  ASSERT_NE(point, nullptr);
  unsigned char inPlane = 7;
  EXPECT_EQ(agent_->CheckTraceInAPlan(point, inPlane), 0);
  EXPECT_EQ(inPlane, 0);
}

}  // namespace
