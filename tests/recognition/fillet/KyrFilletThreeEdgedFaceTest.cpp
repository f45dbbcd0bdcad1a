// A fillet face of three edges whose direction the surface recognizer leaves undecided (both
// families of iso-curves are arcs of one radius each, the radii apart): the border types of the
// first direction settle it from the level of the sharpness tolerance on.

#include <gtest/gtest.h>

#include <vector>

#include "KyrGMLiveFilletRibbonPortion.h"
#include "KyrGMSurfaceRecognizerUsageUtils.h"
#include "KyrMathAxis.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSurParam.h"
#include "KyrSurfaceRecognizer.h"
#include "recognition/KyrTestFaceOnParameterRectangle.h"
#include "KyrTestOwedMembers.h"
#include "recognition/KyrTestRoundedBoxEdge.h"
#include "KyrTorus.h"
#include "live/KyrDRepSeed.h"

namespace {

// The outer band of a torus of radii 10 and 2 about the z axis, v within 0.05 of the equator: the
// sections across u are tube circles of radius 2, those across v parallels of radius 12 within
// the merge tolerance. The triangle T = (0.3, -0.05), (0.6, -0.05), (0.3, 0.05) of its parameters
// is the fillet face; the band's rectangle [0, 0.3] x [-0.05, 0.05] beside it, across the edge
// u = 0.3, meets it smoothly. Along u the edge v = -0.05 would be a support border and u = 0.3
// the first track, with no second track: the direction is settled to v, where u = 0.3 is the
// support border and the rectangle the support (the piece's radius is the parallels'). Below the
// level the direction stays undecided and, not spherical, gives no piece.
TEST(KyrFilletThreeEdgedFace, DifferentRadii_SettledByTheFirstDirectionsBorderTypes) {
  ForgetOwedMembersMet();
  struct Row {
    const char* name;
    int levelShift;  // from KyrOrxVersionLevel_AdvancedRecog_SharpnessTolerance
    bool piece;
  };
  const Row rows[] = {{"AtTheLevel", 0, true}, {"BelowIt", -1, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrGeoFactory factory;
    KyrTestBrep brep(factory);
    KyrMathAxis axis;
    axis.Set(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
             KyrMathVector(0, 0, 1));
    KyrTorus* torus = factory.CreateTorus(axis, 10.0, 2.0, -1.0);
    ASSERT_NE(torus, nullptr);
    const std::vector<KyrSurParam> triangle = {{0.3, -0.05}, {0.6, -0.05}, {0.3, 0.05}};
    KyrVqFace* face = kyr_test::FaceOnParameterPolygon(factory, brep, torus, 1, triangle);
    KyrVqFace* beside = kyr_test::FaceOnParameterRectangle(
        factory, brep, torus, 1, KyrSurParam(0, -0.05), KyrSurParam(0.3, 0.05));
    kyr_test::RoundedBoxEdge::ShellOf(brep, {face, beside});
    auto* fillet = dynamic_cast<KyrFace*>(face->GetInterface());

    KyrSoftwareConfiguration configuration;
    configuration.SetOrxLevel("RecognizeFilletFace",
                              KyrOrxVersionLevel_AdvancedRecog_SharpnessTolerance + row.levelShift);
    KyrSurfaceRecognizer* recognizer = nullptr;
    KyrGMSurfaceRecognizerUsageUtils::CreateSurfaceRecognizerForSpecifiedFace(
        &factory, &configuration, fillet, 0.001, 0.0087, recognizer);
    ASSERT_NE(recognizer, nullptr);
    recognizer->SetFilletDetection();
    recognizer->SetAcceptG2FilletDetection();
    recognizer->Run();
    EXPECT_EQ(recognizer->GetFilletIsoparDir(), 3);
    recognizer->Remove();

    KyrDRepSeed* seed = nullptr;
    unsigned char cone = 1;
    KyrGMSurfaceRecognizerUsageUtils::RecognizeFilletFace(brep.BodyItf(), &factory, &configuration,
                                                          fillet, 0.001, 0.0087, nullptr, seed,
                                                          cone, 1, 1, -1.0);
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(cone, 0);
    KyrGMLiveFilletRibbonPiece* piece = seed ? seed->GetAsFilletRibbonPiece() : nullptr;
    if (!row.piece) {
      EXPECT_EQ(seed, nullptr);
      delete seed;
      continue;
    }
    ASSERT_NE(piece, nullptr);
    KyrListPtrKyrFace first, second;
    piece->GetSupportFaces(first, second);
    ASSERT_EQ(first.Size() + second.Size(), 1);
    EXPECT_EQ(first.Size() == 1 ? first[1] : second[1],
              dynamic_cast<KyrFace*>(beside->GetInterface()));
    EXPECT_NEAR(piece->GetConstantRadius(), 12.0, 0.01);
    delete seed;
  }
}

}  // namespace
