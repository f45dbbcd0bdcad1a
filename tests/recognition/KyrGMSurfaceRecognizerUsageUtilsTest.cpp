// The surface recognizer's preparation for one face (the border p-curves and their limits handed
// to it, the long form giving them to the caller) and the test whether a border edge runs along
// one parameter direction of the face's surface.

#include <gtest/gtest.h>

#include <cmath>

#include "KyrCrvLimits.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrGMSurfaceRecognizerUsageUtils.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrSurParam.h"
#include "KyrSurfaceRecognizer.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"

namespace {
using Utils = KyrGMSurfaceRecognizerUsageUtils;

class KyrGMSurfaceRecognizerUsageUtilsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    box_ = brep_.MakeClosedCube();
  }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }
  KyrFace* FaceOf(int i) const { return dynamic_cast<KyrFace*>(box_.faces[i]->GetInterface()); }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid box_;
};

TEST_F(KyrGMSurfaceRecognizerUsageUtilsTest, Preparation_HandsTheBorderCurvesAndLimits) {
  KyrFace* face = FaceOf(1);
  KyrSurfaceRecognizer* recognizer = nullptr;
  int count = 0;
  KyrPCurve** pcurves = nullptr;
  KyrCrvLimits* limits = nullptr;
  Utils::CreateSurfaceRecognizerForSpecifiedFace(&factory_, nullptr, face, 0.01, 0.0087,
                                                 recognizer, count, pcurves, limits);
  ASSERT_NE(recognizer, nullptr);
  KyrListPtrKyrEdge borders;
  KyrGMTessformUtilities::GetBorders(face, borders);
  ASSERT_EQ(count, 4);
  ASSERT_EQ(borders.Size(), 4);
  for (int i = 0; i < count; ++i) {
    SCOPED_TRACE(i);
    auto* edge = dynamic_cast<KyrVqEdge*>(borders[i + 1]->GetImpl());
    KyrPLine* expected = KyrTestBrep::PLineOf(edge, box_.faces[1]);
    ASSERT_NE(expected, nullptr);
    EXPECT_EQ(pcurves[i], expected);
    // The limits run from the edge's start to its end on the curve: their points are the
    // edge's vertices.
    KyrCrvParam start, end;
    edge->GetGeometryOnFace(face, 2, nullptr, &start, &end);
    EXPECT_EQ(limits[i].GetLow().GetParam(), std::min(start.GetParam(), end.GetParam()));
  }
  // The recognizer works on the face: a plane.
  recognizer->SetCanonicDetection();
  recognizer->Run();
  EXPECT_EQ(recognizer->GetSurfaceType(), KyrSurfaceRecognizer::kPlane);
  recognizer->Remove();
  delete[] pcurves;
  delete[] limits;

  // The short form gives the recognizer alone.
  KyrSurfaceRecognizer* alone = nullptr;
  Utils::CreateSurfaceRecognizerForSpecifiedFace(&factory_, nullptr, face, 0.01, 0.0087, alone);
  ASSERT_NE(alone, nullptr);
  alone->Remove();

  // Without a face nothing is written beyond the null recognizer.
  recognizer = reinterpret_cast<KyrSurfaceRecognizer*>(&count);
  count = -7;
  Utils::CreateSurfaceRecognizerForSpecifiedFace(&factory_, nullptr, nullptr, 0.01, 0.0087,
                                                 recognizer, count, pcurves, limits);
  EXPECT_EQ(recognizer, nullptr);
  EXPECT_EQ(count, -7);
}

// A face that has lost its surface gets no recognizer from either form; the long form leaves
// the caller's count and arrays as they were.
TEST_F(KyrGMSurfaceRecognizerUsageUtilsTest, Preparation_FaceWithoutSurfaceGivesNothing) {
  KyrFace* face = FaceOf(2);
  const short orientation = box_.faces[2]->GetGeometryOrientation();
  box_.faces[2]->SetSurface(nullptr, orientation);
  ASSERT_EQ(face->GetSurface(), nullptr);
  int count = -3;
  KyrSurfaceRecognizer* recognizer = reinterpret_cast<KyrSurfaceRecognizer*>(&count);
  KyrPCurve* given[1] = {nullptr};
  KyrPCurve** pcurves = given;
  KyrCrvLimits givenLimits[1];
  KyrCrvLimits* limits = givenLimits;
  Utils::CreateSurfaceRecognizerForSpecifiedFace(&factory_, nullptr, face, 0.01, 0.0087,
                                                 recognizer, count, pcurves, limits);
  EXPECT_EQ(recognizer, nullptr);
  EXPECT_EQ(count, -3);
  EXPECT_EQ(pcurves, given);
  EXPECT_EQ(limits, givenLimits);
  recognizer = reinterpret_cast<KyrSurfaceRecognizer*>(&count);
  Utils::CreateSurfaceRecognizerForSpecifiedFace(&factory_, nullptr, face, 0.01, 0.0087,
                                                 recognizer);
  EXPECT_EQ(recognizer, nullptr);
}

TEST_F(KyrGMSurfaceRecognizerUsageUtilsTest, SupportCandidate_ByTheTangentAtBothEnds) {
  KyrPlane* plane = KyrTestBrep::PlaneOf(box_.faces[0]);
  ASSERT_NE(plane, nullptr);
  struct Row {
    const char* name;
    KyrSurParam from, to;
    int iso;
    bool candidate;
  };
  const std::vector<Row> rows = {
      {"AlongUForU", {0, 0}, {1, 0}, 1, true},
      {"AlongUForV", {0, 0}, {1, 0}, 2, false},
      {"ReversedAlongUForU", {1, 0}, {0, 0}, 1, true},
      {"AlongVForV", {0, 0}, {0, 1}, 2, true},
      {"AlongVForU", {0, 0}, {0, 1}, 1, false},
      {"DiagonalForU", {0, 0}, {1, 1}, 1, true},
      {"DiagonalForV", {0, 0}, {1, 1}, 2, true},
      {"NearlyUForV", {0, 0}, {1, 0.9}, 2, false},
      {"IsoParameterZero", {0, 0}, {1, 0}, 0, false},
      {"IsoParameterThree", {0, 0}, {1, 0}, 3, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrPLine* line = factory_.CreatePLine(plane, row.from, row.to);
    const KyrCrvLimits limits(KyrCrvParam(0.0), KyrCrvParam(1.0));
    EXPECT_EQ(Utils::IsSupportCandidateEdge(&factory_, nullptr, plane, row.iso, line, limits),
              row.candidate);
  }
  const KyrCrvLimits limits(KyrCrvParam(0.0), KyrCrvParam(1.0));
  EXPECT_FALSE(Utils::IsSupportCandidateEdge(&factory_, nullptr, plane, 1, nullptr, limits));
  EXPECT_FALSE(Utils::IsSupportCandidateEdge(&factory_, nullptr, static_cast<KyrSurface*>(nullptr),
                                             1, factory_.CreatePLine(plane, {0, 0}, {1, 0}), limits));

  // The face form: each border edge of a box face runs along exactly one direction, the one its
  // p-line moves along.
  KyrFace* face = FaceOf(0);
  KyrListPtrKyrEdge borders;
  KyrGMTessformUtilities::GetBorders(face, borders);
  for (int i = 1; i <= borders.Size(); ++i) {
    SCOPED_TRACE(i);
    KyrPLine* line =
        KyrTestBrep::PLineOf(dynamic_cast<KyrVqEdge*>(borders[i]->GetImpl()), box_.faces[0]);
    ASSERT_NE(line, nullptr);
    const bool alongU = std::fabs(line->GetEndParam().GetU() - line->GetStartParam().GetU()) >
                        std::fabs(line->GetEndParam().GetV() - line->GetStartParam().GetV());
    EXPECT_EQ(Utils::IsSupportCandidateEdge(&factory_, nullptr, face, 1, borders[i]), alongU);
    EXPECT_EQ(Utils::IsSupportCandidateEdge(&factory_, nullptr, face, 2, borders[i]), !alongU);
  }
  EXPECT_FALSE(Utils::IsSupportCandidateEdge(&factory_, nullptr, face, 1, nullptr));
}

TEST_F(KyrGMSurfaceRecognizerUsageUtilsTest, FilletFace_PlanesAndMissingFacesAreNoFillet) {
  // Every face of a box, under both rounding choices and radius limits: the recognizer calls
  // none a fillet, so no piece is made and the cone flag stays off.
  for (int i = 0; i < 6; ++i) {
    for (unsigned char exact : {0, 1}) {
      SCOPED_TRACE(testing::Message() << "face " << i << " exact " << int(exact));
      KyrDRepSeed* seed = reinterpret_cast<KyrDRepSeed*>(&i);
      unsigned char cone = 1;
      Utils::RecognizeFilletFace(brep_.BodyItf(), &factory_, nullptr, FaceOf(i), 0.001, 0.0087,
                                 nullptr, seed, cone, exact, 1, exact ? 5.0 : -1.0);
      EXPECT_EQ(seed, nullptr);
      EXPECT_EQ(cone, 0);
    }
  }
  KyrDRepSeed* seed = nullptr;
  unsigned char cone = 1;
  Utils::RecognizeFilletFace(brep_.BodyItf(), &factory_, nullptr, nullptr, 0.001, 0.0087, nullptr,
                             seed, cone, 0, 1, -1.0);
  EXPECT_EQ(seed, nullptr);
  EXPECT_EQ(cone, 0);
}

}  // namespace
