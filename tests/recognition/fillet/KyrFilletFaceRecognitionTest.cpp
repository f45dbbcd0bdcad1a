// The fillet face recognition on a rounded box edge: the round between the side y = 10 and the
// top z = 10 (radius 2, running along x) is a fillet for the surface recognizer; the recognition
// goes on to the rounding of its radius, and with exact values to the classification of its
// borders.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "KyrGMLiveFilletRadiusData.h"
#include "KyrGMLiveFilletRibbonPortion.h"
#include "KyrGMSurfaceRecognizerUsageUtils.h"
#include "KyrMathAxis.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSphere.h"
#include "KyrSurfaceRecognizer.h"
#include "recognition/KyrTestFaceOnParameterRectangle.h"
#include "KyrTestOwedMembers.h"
#include "recognition/KyrTestRoundedBoxEdge.h"
#include "live/KyrDRepSeed.h"
#include "live/KyrRecognizerContext.h"
#include "live/KyrRecognizerParams.h"

namespace {

using kyr_test::RoundedBoxEdge;

TEST(KyrFilletFaceRecognition, RoundedBoxEdge_IsAFilletOnItsTwoSupports) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrSoftwareConfiguration configuration;
  KyrTestBrep brep(factory);
  const RoundedBoxEdge edge(factory, brep);
  KyrVqFace* side = edge.side;
  KyrVqFace* top = edge.top;
  KyrFace* face = edge.roundFace;
  // The surface recognizer calls it a fillet along u.
  KyrSurfaceRecognizer* recognizer = nullptr;
  KyrGMSurfaceRecognizerUsageUtils::CreateSurfaceRecognizerForSpecifiedFace(
      &factory, &configuration, face, 0.001, 0.0087, recognizer);
  ASSERT_NE(recognizer, nullptr);
  recognizer->SetFilletDetection();
  recognizer->Run();
  EXPECT_EQ(recognizer->GetSurfaceType(), KyrSurfaceRecognizer::kFillet);
  EXPECT_EQ(recognizer->GetFilletIsoparDir(), 1);
  recognizer->Remove();

  // The borders along the spine meet the side and the top, smoothly: they are the two supports.
  // The end arcs are the tracks. With the radius rounded or not, one ribbon piece of radius 2
  // is made on them.
  for (int exact : {0, 1}) {
    SCOPED_TRACE(exact ? "exact values" : "rounded values");
    KyrDRepSeed* seed = nullptr;
    unsigned char cone = 1;
    KyrGMSurfaceRecognizerUsageUtils::RecognizeFilletFace(brep.BodyItf(), &factory, &configuration,
                                                          face, 0.001, 0.0087, nullptr, seed, cone,
                                                          exact, 1, -1.0);
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(cone, 0) << "a cylindrical fillet";
    KyrGMLiveFilletRibbonPiece* piece = seed ? seed->GetAsFilletRibbonPiece() : nullptr;
    ASSERT_NE(piece, nullptr);
    KyrListPtrKyrFace first, second;
    piece->GetSupportFaces(first, second);
    ASSERT_EQ(first.Size(), 1);
    ASSERT_EQ(second.Size(), 1);
    auto* sideFace = dynamic_cast<KyrFace*>(side->GetInterface());
    auto* topFace = dynamic_cast<KyrFace*>(top->GetInterface());
    EXPECT_TRUE((first[1] == sideFace && second[1] == topFace) ||
                (first[1] == topFace && second[1] == sideFace));
    EXPECT_NEAR(piece->GetConstantRadius(), 2.0, 1e-9);
    KyrListPtrKyrEdge tracks1, tracks2;
    ASSERT_TRUE(piece->GetTrackEdges(tracks1, tracks2));
    EXPECT_EQ(tracks1.Size(), 1);
    EXPECT_EQ(tracks2.Size(), 1);
    delete seed;
  }
}
// The maximum radius bounds the fillets recognised: the round of radius 2 gives a piece up to a
// maximum of 2 and none below; a negative maximum sets no limit.
TEST(KyrFilletFaceRecognition, RoundedBoxEdge_MaximumRadius) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrSoftwareConfiguration configuration;
  KyrTestBrep brep(factory);
  const RoundedBoxEdge edge(factory, brep);
  struct Row {
    double maximum;
    bool piece;
  };
  for (const Row& row : {Row{-1.0, true}, Row{5.0, true}, Row{2.5, true}, Row{1.5, false},
                         Row{1.0, false}}) {
    for (int exact : {0, 1}) {
      SCOPED_TRACE(testing::Message() << "maximum " << row.maximum << " exact " << exact);
      KyrDRepSeed* seed = nullptr;
      unsigned char cone = 1;
      KyrGMSurfaceRecognizerUsageUtils::RecognizeFilletFace(
          brep.BodyItf(), &factory, &configuration, edge.roundFace, 0.001, 0.0087, nullptr, seed,
          cone, exact, 1, row.maximum);
      EXPECT_EQ(seed != nullptr, row.piece);
      EXPECT_EQ(cone, 0);
      delete seed;
    }
  }
  EXPECT_TRUE(NoOwedMemberMet());
}
}  // namespace
namespace {
// A round whose radius grows from 2 to 2.5 along the edge is a variable fillet. With variable
// pieces allowed its piece samples the radius along the edge; not allowed, there is no piece
// from the level of the recognizer fix on, and before it a piece of the first radius only,
// flagged variable (its one sample doubled).
TEST(KyrFilletFaceRecognition, GrowingRound_VariablePieceOnlyWhenAllowed) {
  ForgetOwedMembersMet();
  struct Row {
    const char* name;
    int level;
    unsigned char variableAllowed;
    bool piece;
    bool sampled;  // the end radii differ
  };
  const Row rows[] = {
      {"allowed", kKyrOrxCurrentVersionLevel, 1, true, true},
      {"not allowed", kKyrOrxCurrentVersionLevel, 0, false, false},
      {"not allowed, from the fix", KyrOrxVersionLevel_AdvancedFilletRecognizerFix, 0, false,
       false},
      {"not allowed, before the fix", KyrOrxVersionLevel_AdvancedFilletRecognizerFix - 1, 0, true,
       false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrGeoFactory factory;
    KyrSoftwareConfiguration configuration(row.level);
    KyrTestBrep brep(factory);
    const RoundedBoxEdge edge(factory, brep, 0.05);
    KyrDRepSeed* seed = nullptr;
    unsigned char cone = 1;
    KyrGMSurfaceRecognizerUsageUtils::RecognizeFilletFace(
        brep.BodyItf(), &factory, &configuration, edge.roundFace, 0.001, 0.0087, nullptr, seed,
        cone, 1, row.variableAllowed, -1.0);
    EXPECT_EQ(cone, 0);
    ASSERT_EQ(seed != nullptr, row.piece);
    if (row.piece) {
      KyrGMLiveFilletRibbonPiece* piece = seed->GetAsFilletRibbonPiece();
      ASSERT_NE(piece, nullptr) << "a ribbon piece";
      EXPECT_TRUE(piece->IsVariable());
      KyrGMLiveFilletRadiusData radii;
      piece->GetRadiusData(radii);
      double start = 0.0, end = 0.0;
      ASSERT_EQ(radii.GetEndRadii(start, end), 0);
      if (row.sampled) {
        EXPECT_NEAR(std::fabs(end - start), 0.5, 0.05) << start << " to " << end;
      } else {
        EXPECT_EQ(start, end);
      }
      KyrListPtrKyrFace first, second;
      piece->GetSupportFaces(first, second);
      EXPECT_EQ(first.Size() + second.Size(), 2) << "the side and the top support it";
    }
    delete seed;
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// Below the rounding-precision level, with a context whose merge tolerance is 0.1, a round
// growing from 2.02 to 2.04 is merged into a constant fillet of radius 2.02 by the surface
// recognizer itself; the recognition rounds that radius to the step, 2.0, unless the values are
// exact. (The recognizer merging within the merge tolerance, its data never show a variable
// fillet whose radii lie that close: the average of such radii is not reached here.)
TEST(KyrFilletFaceRecognition, GrowingRound_MergedAndRoundedToTheStepOlder) {
  ForgetOwedMembersMet();
  struct Row {
    unsigned char exact;
    double radius;
  };
  for (const Row& row : {Row{0, 2.0}, Row{1, 2.02}}) {
    SCOPED_TRACE(row.exact ? "exact values" : "rounded values");
    KyrGeoFactory factory;
    KyrSoftwareConfiguration configuration(
        KyrOrxVersionLevel_FilletRecog_RadiusRoundingPrecision - 1);
    KyrTestBrep brep(factory);
    const RoundedBoxEdge edge(factory, brep, 0.002, 2.02);
    KyrRecognizerParams params(&configuration, &factory);
    params.SetMergeTol(0.1);
    KyrRecognizerContext context(&configuration, params);
    KyrDRepSeed* seed = nullptr;
    unsigned char cone = 1;
    KyrGMSurfaceRecognizerUsageUtils::RecognizeFilletFace(
        brep.BodyItf(), &factory, &configuration, edge.roundFace, 0.001, 0.0087, &context, seed,
        cone, row.exact, 0, -1.0);
    KyrGMLiveFilletRibbonPiece* piece = seed ? seed->GetAsFilletRibbonPiece() : nullptr;
    ASSERT_NE(piece, nullptr);
    EXPECT_FALSE(piece->IsVariable());
    EXPECT_NEAR(piece->GetConstantRadius(), row.radius, 1e-9);
    std::pair<double, double> range;
    EXPECT_FALSE(piece->GetCachedExtremeRadii(range)) << "constant as recognised: no range";
    delete seed;
  }
  EXPECT_TRUE(NoOwedMemberMet());
}
}  // namespace
namespace {
// A patch of the sphere of radius 2.03 about the origin, over u in [0, 1.5] and v in [-v0, v0]
// or [0, v1], a lone face of its own body: the surface recognizer calls it a fillet of undecided
// direction and spherical canonicity.
struct SpherePatch {
  KyrFace* face = nullptr;
  SpherePatch(KyrGeoFactory& factory, KyrTestBrep& brep, double vLow, double vHigh) {
    KyrMathAxis axis;
    axis.Set(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
             KyrMathVector(0, 0, 1));
    KyrVqFace* patch = kyr_test::FaceOnParameterRectangle(
        factory, brep, factory.CreateSphere(axis, 2.03), 1, KyrSurParam(0, vLow),
        KyrSurParam(1.5, vHigh));
    RoundedBoxEdge::ShellOf(brep, {patch});
    face = dynamic_cast<KyrFace*>(patch->GetInterface());
  }
};

// A wide patch: its sections along u are great circles (constant), along v parallels of
// shrinking radius (variable); the direction is settled to u, and with no support on either
// side there is no piece (a spherical piece would be made had it stayed undecided).
TEST(KyrFilletFaceRecognition, SpherePatch_ConstantInUVariableInVSettledToU) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrSoftwareConfiguration configuration;
  KyrTestBrep brep(factory);
  const SpherePatch patch(factory, brep, 0.0, 0.7);
  KyrSurfaceRecognizer* recognizer = nullptr;
  KyrGMSurfaceRecognizerUsageUtils::CreateSurfaceRecognizerForSpecifiedFace(
      &factory, &configuration, patch.face, 0.001, 0.0087, recognizer);
  ASSERT_NE(recognizer, nullptr);
  recognizer->SetFilletDetection();
  recognizer->SetAcceptG2FilletDetection();
  recognizer->Run();
  int canonicity = 0, t1 = 0, k1 = 0, t2 = 0, k2 = 0;
  double a = 0.0, b = 0.0, c = 0.0;
  recognizer->GetFilletCanonicity(canonicity);
  recognizer->GetFilletData(1, t1, k1, a, b, c);
  recognizer->GetFilletData(2, t2, k2, a, b, c);
  EXPECT_EQ(recognizer->GetFilletIsoparDir(), 3);
  EXPECT_EQ(canonicity, 2);
  EXPECT_EQ(k1, 1) << "constant along u";
  EXPECT_EQ(k2, 2) << "variable along v";
  recognizer->Remove();
  KyrDRepSeed* seed = nullptr;
  unsigned char cone = 1;
  KyrGMSurfaceRecognizerUsageUtils::RecognizeFilletFace(brep.BodyItf(), &factory, &configuration,
                                                        patch.face, 0.001, 0.0087, nullptr, seed,
                                                        cone, 1, 1, -1.0);
  EXPECT_EQ(seed, nullptr);
  EXPECT_EQ(cone, 0);
  delete seed;
  EXPECT_TRUE(NoOwedMemberMet());
}

// A thin band about the equator is constant both ways: it stays undecided and, spherical, gives
// a spherical piece; its radius is exact with exact values, rounded to the merge step below the
// rounding-precision level with a context, and unrounded there without one.
TEST(KyrFilletFaceRecognition, SpherePatch_UndecidedSphericalPieceAndItsRadius) {
  ForgetOwedMembersMet();
  const int older = KyrOrxVersionLevel_FilletRecog_RadiusRoundingPrecision - 1;
  struct Row {
    const char* name;
    int level;
    unsigned char exact;
    bool context;
    double radius;
  };
  const Row rows[] = {
      {"exact values", kKyrOrxCurrentVersionLevel, 1, true, 2.03},
      {"older, rounded to the merge step", older, 0, true, 2.0},
      {"older, exact values", older, 1, true, 2.03},
      {"older, no context", older, 0, false, 2.03},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrGeoFactory factory;
    KyrSoftwareConfiguration configuration(row.level);
    KyrTestBrep brep(factory);
    const SpherePatch patch(factory, brep, -0.02, 0.02);
    KyrRecognizerParams params(&configuration, &factory);
    params.SetMergeTol(0.1);
    KyrRecognizerContext context(&configuration, params);
    KyrDRepSeed* seed = nullptr;
    unsigned char cone = 1;
    KyrGMSurfaceRecognizerUsageUtils::RecognizeFilletFace(
        brep.BodyItf(), &factory, &configuration, patch.face, 0.001, 0.0087,
        row.context ? &context : nullptr, seed, cone, row.exact, 1, -1.0);
    EXPECT_EQ(cone, 0);
    KyrGMLiveFilletSphericalPiece* piece = seed ? seed->GetAsFilletSphericalPiece() : nullptr;
    ASSERT_NE(piece, nullptr);
    EXPECT_NEAR(piece->GetRadius(), row.radius, 1e-9);
    delete seed;
  }
  EXPECT_TRUE(NoOwedMemberMet());
}
}  // namespace
namespace {
using kyr_test::kRoundPi;
using kyr_test::RoundedBoxEdge;
using kyr_test::RoundSurface;

// The rounded box edge with its side turned by `tilt` about the line where it meets the round
// (y = 10, z = 8): the side meets the round at that angle, the top still tangent.
struct TiltedSideRound {
  KyrVqFace* side = nullptr;
  KyrVqFace* top = nullptr;
  KyrFace* roundFace = nullptr;
  TiltedSideRound(KyrGeoFactory& factory, KyrTestBrep& brep, double tilt) {
    const KyrMathVector x(1, 0, 0), y(0, 1, 0);
    const KyrMathVector up(0, std::sin(tilt), std::cos(tilt));
    const KyrMathPoint foot = KyrMathPoint(0, 10, 8) - up * 8.0;
    side = brep.MakeFace(foot, up, x, {{{0, 0}, {8, 0}, {8, 10}, {0, 10}}});
    top = brep.MakeFace(KyrMathPoint(0, 0, 10), x, y, {{{0, 0}, {10, 0}, {10, 8}, {0, 8}}});
    KyrVqFace* round = RoundedBoxEdge::RoundFaceOn(factory, brep, new RoundSurface(&factory, 2.0));
    RoundedBoxEdge::ShellOf(brep, {side, top, round});
    roundFace = dynamic_cast<KyrFace*>(round->GetInterface());
  }
};

struct TiltRow {
  const char* name;
  double tilt;            // radians between the side and the round along their edge
  double angleTolerance;  // the recognition's angular tolerance
  int supports;           // support faces of the piece, both sides together
};
void PrintTo(const TiltRow& row, std::ostream* os) { *os << row.name; }

class KyrFilletFaceSupportToleranceTest : public ::testing::TestWithParam<TiltRow> {};

// A support is a face that meets the fillet smoothly within the angular tolerance the caller
// gives: a side turned by a degree is a support under a two-degree tolerance, and not under the
// half-degree one; the tangent top is a support under both.
TEST_P(KyrFilletFaceSupportToleranceTest, SideIsASupportWithinTheAngularTolerance) {
  const TiltRow& row = GetParam();
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrSoftwareConfiguration configuration;
  KyrTestBrep brep(factory);
  const TiltedSideRound edge(factory, brep, row.tilt);
  KyrDRepSeed* seed = nullptr;
  unsigned char cone = 1;
  KyrGMSurfaceRecognizerUsageUtils::RecognizeFilletFace(brep.BodyItf(), &factory, &configuration,
                                                        edge.roundFace, 0.001, row.angleTolerance,
                                                        nullptr, seed, cone, 1, 1, -1.0);
  EXPECT_TRUE(NoOwedMemberMet());
  KyrGMLiveFilletRibbonPiece* piece = seed ? seed->GetAsFilletRibbonPiece() : nullptr;
  ASSERT_NE(piece, nullptr);
  KyrListPtrKyrFace first, second;
  piece->GetSupportFaces(first, second);
  EXPECT_EQ(first.Size() + second.Size(), row.supports);
  auto* topFace = dynamic_cast<KyrFace*>(edge.top->GetInterface());
  auto* sideFace = dynamic_cast<KyrFace*>(edge.side->GetInterface());
  EXPECT_TRUE(first.Locate(topFace) != 0 || second.Locate(topFace) != 0) << "the top is a support";
  EXPECT_EQ(first.Locate(sideFace) != 0 || second.Locate(sideFace) != 0, row.supports == 2);
  delete seed;
}

constexpr double kDegree = kRoundPi / 180.0;
INSTANTIATE_TEST_SUITE_P(
    TiltedSide, KyrFilletFaceSupportToleranceTest,
    ::testing::Values(TiltRow{"Tangent_HalfDegree", 0.0, 0.0087, 2},
                      TiltRow{"OneDegree_HalfDegree", kDegree, 0.0087, 1},
                      TiltRow{"OneDegree_TwoDegrees", kDegree, 2 * kDegree, 2},
                      TiltRow{"ThreeDegrees_TwoDegrees", 3 * kDegree, 2 * kDegree, 1}),
    [](const ::testing::TestParamInfo<TiltRow>& info) { return std::string(info.param.name); });
}  // namespace
