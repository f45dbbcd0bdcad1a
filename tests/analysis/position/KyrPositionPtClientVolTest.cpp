// Points against the closed unit cube by rays: inside, outside the box without any ray, on a
// face, on an edge and on a corner; a ray leaving exactly through an edge counts one crossing,
// so the first two rays agree; the same cube described by face-indexed callbacks.

#include <gtest/gtest.h>

#include <ostream>

#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxnull.h"
#include "KyrPositionPtClientVol.h"
#include "KyrPositionPtFaceOperator.h"
#include "KyrSurLimits.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVolume.h"
#include "KyrVqFace.h"
#include "KyrVqVolume.h"

namespace {

struct VolumeRow {
  const char* name;
  KyrMathPoint point;
  short expected;
  int rays;  // rays cast; -1 not checked
};

void PrintTo(const VolumeRow& row, std::ostream* os) { *os << row.name; }

// The first ray direction, and a point inside whose first ray leaves through the edge x = y = 1.
constexpr double kD1[3] = {0.348132454, 0.57893487, 0.4453654};
const KyrMathPoint kThroughEdge(1.0 - kD1[0] * 0.8, 1.0 - kD1[1] * 0.8, 0.3);

const VolumeRow kRows[] = {
    {"Centre", KyrMathPoint(0.5, 0.5, 0.5), -1, 2},
    {"OffCentre", KyrMathPoint(0.1, 0.8, 0.3), -1, -1},
    {"OutsideBox", KyrMathPoint(2.0, 0.5, 0.5), 1, 0},
    {"OnTopFace", KyrMathPoint(0.5, 0.5, 1.0), 2, -1},
    {"OnSideFace", KyrMathPoint(0.0, 0.3, 0.6), 2, -1},
    {"OnEdge", KyrMathPoint(1.0, 1.0, 0.5), 2, -1},
    {"OnCorner", KyrMathPoint(0.0, 0.0, 0.0), 2, -1},
    // The first ray counts the edge on both faces and disagrees with the second: five rays vote.
    {"RayThroughEdge", kThroughEdge, -1, 5},
};

class KyrPositionPtClientVolTest : public ::testing::TestWithParam<VolumeRow> {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    ForgetOwedMembersMet();
    cube_ = brep_.MakeClosedCube();
  }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }
  KyrVolume* Volume() const { return static_cast<KyrVolume*>(cube_.volumes[0]->GetInterface()); }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid cube_;
};

TEST_P(KyrPositionPtClientVolTest, ModelVolume_GivesRowPosition) {
  const VolumeRow& row = GetParam();
  KyrPositionPtClientVol classifier(nullptr, row.point);
  classifier.SetVolume(Volume());
  EXPECT_EQ(classifier.GetPosition(), 10);
  classifier.Run();
  EXPECT_EQ(classifier.GetPosition(), row.expected);
  if (row.rays >= 0) {
    EXPECT_EQ(classifier.GetRayCount(), row.rays);
  }
  int faceIndex = -2;
  classifier.GetBoundaryInformation(faceIndex);
  EXPECT_EQ(faceIndex >= 0, row.expected == 2);
}

INSTANTIATE_TEST_SUITE_P(UnitCube, KyrPositionPtClientVolTest, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

// The single ray along the first direction leaves through the edge: it meets both faces there,
// on their boundaries, and counts a crossing on each.
TEST_F(KyrPositionPtClientVolTest, SingleRayThroughEdge_CountsACrossingOnEachFace) {
  KyrPositionPtClientVol classifier(nullptr, kThroughEdge);
  classifier.SetVolume(Volume());
  classifier.SetVectorForSingleRayAnalysis(kD1);
  EXPECT_EQ(classifier.RunSingleRayAnalysis(), 0);
  EXPECT_EQ(classifier.GetNbInterferences(), 2);
  int faces[2] = {-1, -1};
  for (int k = 0; k < 2; ++k) {
    SCOPED_TRACE(k);
    short onBoundary = 0;
    classifier.GetClashInformation(k, faces[k], &onBoundary);
    EXPECT_GE(faces[k], 0);
    EXPECT_EQ(onBoundary, 1);  // the crossing lies on the boundary of its face
  }
  EXPECT_NE(faces[0], faces[1]);
}

// The modes: points on the boundary found by the search on the faces, the side values of the
// rays agreeing with their parity, and the forced answer inside or outside.
TEST_F(KyrPositionPtClientVolTest, Modes_KeepTheAnswersOfTheCube) {
  struct ModeCase {
    short onBorders, signature, forced;
  };
  for (const ModeCase mode :
       {ModeCase{1, 0, 0}, ModeCase{0, 1, 0}, ModeCase{0, 1, 1}, ModeCase{1, 1, 0}}) {
    for (const VolumeRow& row : kRows) {
      if (mode.forced && row.expected == 2) continue;  // forced: no boundary answer asked
      KyrPositionPtClientVol classifier(nullptr, row.point);
      classifier.SetVolume(Volume());
      classifier.ForceComputationOnBorders(mode.onBorders);
      classifier.SetSignatureSensitiveMode(mode.signature);
      classifier.ForceInsideOrOutside(mode.forced);
      classifier.Run();
      EXPECT_EQ(classifier.GetPosition(), row.expected)
          << row.name << " borders " << mode.onBorders << " signature " << mode.signature
          << " forced " << mode.forced;
    }
  }
}

// A setter after a run resets the position until the next run.
TEST_F(KyrPositionPtClientVolTest, SetPointAfterRun_ResetsThePosition) {
  KyrPositionPtClientVol classifier(nullptr, KyrMathPoint(0.5, 0.5, 0.5));
  classifier.SetVolume(Volume());
  classifier.Run();
  EXPECT_EQ(classifier.GetPosition(), -1);
  classifier.SetPoint(KyrMathPoint(0.5, 0.5, 3.0));
  EXPECT_EQ(classifier.GetPosition(), 10);
  classifier.Run();
  EXPECT_EQ(classifier.GetPosition(), 1);
}

// The cube as a client volume of face-indexed callbacks over the model's faces.
struct CubeData {
  std::vector<KyrVqFace*> faces;
  KyrGeoFactory* factory;
};

TEST_F(KyrPositionPtClientVolTest, ClientVolumeOfCallbacks_ClassifiesLikeTheModel) {
  CubeData data{cube_.faces, &factory_};
  KyrPositionPtClientVol::KyrClientVolume1 client;
  client.data = &data;
  client.GetBox = [](void*, KyrMathBox& box) {
    box = KyrMathBox(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 1));
  };
  client.GetUVBox = [](void* d, int i, const KyrSurLimits*& limits) {
    limits = static_cast<CubeData*>(d)->faces[static_cast<size_t>(i)]->Get2DBoundingBox();
  };
  client.GetNbFaces = [](void* d) {
    return static_cast<int>(static_cast<CubeData*>(d)->faces.size());
  };
  client.GetSurface = [](int i, void* d, short& orientation) {
    KyrVqFace* face = static_cast<CubeData*>(d)->faces[static_cast<size_t>(i)];
    return face->GetSurface(&orientation);
  };
  client.IsInside = [](KyrSurParam& point, int i, double tolerance, void* d) {
    auto* cube = static_cast<CubeData*>(d);
    auto* face = static_cast<KyrFace*>(cube->faces[static_cast<size_t>(i)]->GetInterface());
    KyrPositionPtFaceOperator* op = KyrCreatePositionPtFaceOperator(cube->factory, point, face);
    op->SetTolerance(tolerance);
    op->Run();
    const short code = op->GetPosition();
    delete op;
    return code;
  };
  for (const VolumeRow& row : kRows) {
    KyrPositionPtClientVol classifier(nullptr, row.point);
    classifier.SetVolume(&client);
    classifier.Run();
    EXPECT_EQ(classifier.GetPosition(), row.expected) << row.name;
  }
}

}  // namespace
