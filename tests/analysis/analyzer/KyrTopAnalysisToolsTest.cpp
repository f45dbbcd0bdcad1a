// The analysis tools on the planar faces of the unit cube (none is peaked, none has parallel
// first derivatives at a vertex, none is twisted, each can be offset) and on patches of a sphere
// (peaked, with a degenerate first derivative, where a vertex sits on a pole), a vertex inside a
// face asked with those of its loops.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>

#include "KyrBody.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrLoop.h"
#include "KyrMathAxis.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrPLine.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSphere.h"
#include "KyrSurParam.h"
#include "KyrTestBrep.h"
#include "KyrTestEdges.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestVertexInFace.h"
#include "KyrTopAnalysisTools.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"

namespace {
constexpr long kYes = 0;
constexpr long kNo = 1;
constexpr long kFail = static_cast<long>(0x80004005L);

KyrFace* FaceItf(KyrVqFace* face) { return static_cast<KyrFace*>(face->GetInterface()); }

class KyrTopAnalysisToolsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    cube_ = brep_.MakeClosedCube();
    configuration_ = new KyrSoftwareConfiguration();
    tools_.reset(KyrCreateTopAnalysisTools(configuration_, &factory_, brep_.BodyItf()));
    ASSERT_NE(tools_, nullptr) << "the library installs the creation entry at start-up";
  }
  void TearDown() override {
    tools_.reset();
    configuration_->Release();
    EXPECT_TRUE(NoOwedMemberMet());
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid cube_;
  KyrSoftwareConfiguration* configuration_ = nullptr;
  std::unique_ptr<KyrTopAnalysisTools> tools_;
};

TEST_F(KyrTopAnalysisToolsTest, PlanarFaces_NotPeakedNotParallelNotTwistedOffsetable) {
  for (KyrVqFace* vq : cube_.faces) {
    KyrFace* face = FaceItf(vq);
    EXPECT_EQ(tools_->IsSurfacePeaked(face), kNo);
    EXPECT_EQ(tools_->IsSurfaceParallelTuTv(face), kNo);
    KyrListValOf<double> params;
    KyrListValOf<int> positions;
    EXPECT_EQ(tools_->IsSurfaceTwisted(face, &params, &positions), kNo);
    EXPECT_EQ(params.Size(), 0);
    EXPECT_EQ(tools_->IsFaceLocallyOffsetable(face, 0.25), kYes);
    EXPECT_EQ(tools_->IsFaceLocallyOffsetable(face, -3.0), kYes);
  }
}

// The whole-body forms answer 1 and list nothing for a body none of whose faces qualifies.
TEST_F(KyrTopAnalysisToolsTest, WholeBody_NoFaceQualifies) {
  KyrListPtrKyrFace faces;
  EXPECT_EQ(tools_->IsSurfacePeaked(faces), kNo);
  EXPECT_EQ(tools_->IsSurfaceParallelTuTv(faces), kNo);
  short mode = 1;
  EXPECT_EQ(tools_->IsSurfaceTwisted(faces, &mode), kNo);
  EXPECT_EQ(tools_->IsSurfaceTwisted(faces), kNo);
  EXPECT_EQ(faces.Size(), 0);
}

TEST_F(KyrTopAnalysisToolsTest, MissingInput_Fails) {
  EXPECT_EQ(tools_->IsSurfacePeaked(nullptr), kFail);
  EXPECT_EQ(tools_->IsSurfaceParallelTuTv(nullptr), kFail);
  EXPECT_EQ(tools_->IsSurfaceTwisted(static_cast<KyrFace*>(nullptr)), kFail);
  EXPECT_EQ(tools_->IsFaceLocallyOffsetable(nullptr, 1.0), kFail);
  std::unique_ptr<KyrTopAnalysisTools> bodiless(
      KyrCreateTopAnalysisTools(configuration_, &factory_, nullptr));
  KyrListPtrKyrFace faces;
  EXPECT_EQ(bodiless->IsSurfacePeaked(faces), kFail);
  EXPECT_EQ(bodiless->IsSurfaceTwisted(faces), kFail);
  std::unique_ptr<KyrTopAnalysisTools> unconfigured(
      KyrCreateTopAnalysisTools(nullptr, &factory_, brep_.BodyItf()));
  EXPECT_EQ(unconfigured->IsSurfacePeaked(FaceItf(cube_.faces[0])), kFail);
}
// The patch [u0, u1] x [v0, v1] of `surface` as a face of `brep`: one loop of four sides, each an
// edge on its own p-line; a side whose two corners are one point of space (a pole) is an edge
// closed on one vertex.
KyrVqFace* Patch(KyrTestBrep& brep, KyrGeoFactory& factory, KyrSurface* surface, double u0,
                 double v0, double u1, double v1) {
  KyrVqBody* body = brep.Body();
  KyrVqFace* face = KyrOrxTopologyImpl::GetImplementVqFace(body->CreateFace());
  face->SetSurface(surface, 1);
  KyrLoop* loop = body->CreateLoop(1);
  face->AddDomain(loop, 1);
  const KyrSurParam corners[4] = {KyrSurParam(u0, v0), KyrSurParam(u1, v0), KyrSurParam(u1, v1),
                                  KyrSurParam(u0, v1)};
  for (int i = 0; i < 4; ++i) {
    KyrPLine* side = factory.CreatePLine(surface, corners[i], corners[(i + 1) % 4]);
    KyrVqEdge* edge = KyrTestEdgeOn(brep, factory, side, 0.0, 1.0);
    face->AddBoundingCell(static_cast<KyrCell*>(edge->GetInterface()), 1, loop, side);
  }
  KyrOrxTopologyImpl::GetImplementVqLoop(loop)->Done();
  return face;
}

// A sphere of radius 1.5 whose derivative along the latitude it reports vanishing near the
// latitude 0.3: first derivatives that degenerate inside a patch.
class PinchedSphere : public KyrSphere {
 public:
  explicit PinchedSphere(KyrOrxContainer* container)
      : KyrSphere(container, KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
                  KyrMathVector(0, 0, 1), 1.5) {}
  void EvalFirstDerivatives(const KyrSurParam& p, KyrMathVector& du,
                            KyrMathVector& dv) const override {
    KyrSphere::EvalFirstDerivatives(p, du, dv);
    if (std::fabs(p.GetV() - 0.3) < 1e-3) dv = dv * 1e-3;
  }
  int GetStaticMemoryBytes() const override { return sizeof(*this); }
};

// Every vertex of the face is asked, those of its loops and one lying inside it: the patch of
// longitudes [0.5, 2] and latitudes [0, 0.6] has its corners where the derivatives stand apart,
// and answers no until a vertex inside the face sits on the pinched latitude.
TEST_F(KyrTopAnalysisToolsTest, VertexInsideTheFace_IsAskedToo) {
  auto* pinched = new PinchedSphere(&factory_);
  KyrVqFace* face = Patch(brep_, factory_, pinched, 0.5, 0.0, 2.0, 0.6);
  EXPECT_EQ(tools_->IsSurfaceParallelTuTv(FaceItf(face)), kNo);
  KyrTestAddVertexInFace(factory_, brep_, face, pinched, KyrSurParam(1.0, 0.3));
  EXPECT_EQ(tools_->IsSurfaceParallelTuTv(FaceItf(face)), kYes);
}

struct SpherePatchRow {
  const char* name;
  double v0, v1;  // the latitudes of the patch, between -pi/2 and pi/2
  long peaked;    // a vertex of the patch sits on a pole
  long parallel;  // a first derivative vanishes at a vertex (the pole again)
};

void PrintTo(const SpherePatchRow& row, std::ostream* os) { *os << row.name; }

class KyrTopAnalysisToolsSphereTest : public KyrTopAnalysisToolsTest,
                                      public ::testing::WithParamInterface<SpherePatchRow> {};

// Patches of a sphere of radius 1.5 between the longitudes 0.5 and 2: a patch reaching a pole has
// a vertex there, where the derivative along the longitude vanishes and the whole parallel
// through it is that one point, so the face is peaked and its first derivatives degenerate; a
// patch off the poles is neither, and neither is one that only comes near a pole.
TEST_P(KyrTopAnalysisToolsSphereTest, Patch_PeakedAndDegenerateOnlyAtAPole) {
  const SpherePatchRow& row = GetParam();
  KyrMathAxis frame;
  frame.Set(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
            KyrMathVector(0, 0, 1));
  KyrSphere* sphere = factory_.CreateSphere(frame, 1.5);
  ASSERT_NE(sphere, nullptr);
  KyrFace* face = FaceItf(Patch(brep_, factory_, sphere, 0.5, row.v0, 2.0, row.v1));
  EXPECT_EQ(tools_->IsSurfacePeaked(face), row.peaked);
  EXPECT_EQ(tools_->IsSurfaceParallelTuTv(face), row.parallel);
}

constexpr double kHalfPi = 1.57079632679489661923;

INSTANTIATE_TEST_SUITE_P(
    Sphere, KyrTopAnalysisToolsSphereTest,
    ::testing::Values(SpherePatchRow{"OffThePoles", -0.5, 0.5, kNo, kNo},
                      SpherePatchRow{"UpToTheNorthPole", 0.5, kHalfPi, kYes, kYes},
                      SpherePatchRow{"FromTheSouthPole", -kHalfPi, -0.5, kYes, kYes},
                      SpherePatchRow{"NearTheNorthPole", 0.5, kHalfPi - 0.1, kNo, kNo}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
