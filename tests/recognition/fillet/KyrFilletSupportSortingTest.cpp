// The sorting of the support candidates of a fillet face: a face beside a border that is neither
// a support border nor a track is put on the side its cross-section gives; one with the face's
// other borders on both sides of it goes to neither side.

#include <gtest/gtest.h>

#include "KyrCylinder.h"
#include "KyrGMLiveFilletRibbonPortion.h"
#include "KyrGMSurfaceRecognizerUsageUtils.h"
#include "KyrMathAxis.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSurParam.h"
#include "recognition/KyrTestFaceOnParameterRectangle.h"
#include "KyrTestOwedMembers.h"
#include "recognition/KyrTestRoundedBoxEdge.h"
#include "live/KyrDRepSeed.h"

namespace {

using kyr_test::RoundedBoxEdge;

// The round of a box edge on a cylinder of radius 2 about the line y = z = 8 (u the angle from
// the side y = 10 to the top z = 10, v the height along x, 0 to 10), with the hole
// [0.4, 0.9] x [4, 6] of its parameters and the plug filling the hole on the same cylinder. The
// hole's meridians run along the spine and the plug meets the round smoothly across them: the
// plug is a support candidate, twice. The cross-section at x = 5 through the middle of either
// meridian meets the round's support borders u = 0 below it and u = pi / 2 above it, so the
// plug is sorted to neither side. With the side and the top the piece stands on those two alone;
// without them only the plug is a candidate and there is no piece.
TEST(KyrFilletSupportSorting, CandidateBetweenBordersOnBothSides_GoesToNeitherSide) {
  ForgetOwedMembersMet();
  for (bool supports : {true, false}) {
    SCOPED_TRACE(supports ? "with the side and the top" : "only the plug");
    KyrGeoFactory factory;
    KyrSoftwareConfiguration configuration;
    KyrTestBrep brep(factory);
    KyrMathAxis axis;
    axis.Set(KyrMathPoint(0, 8, 8), KyrMathVector(0, 1, 0), KyrMathVector(0, 0, 1),
             KyrMathVector(1, 0, 0));
    KyrSurface* cylinder = factory.CreateCylinder(axis, 2.0);
    ASSERT_NE(cylinder, nullptr);
    KyrVqFace* round = kyr_test::FaceOnParameterRectangle(
        factory, brep, cylinder, 1, KyrSurParam(0, 0), KyrSurParam(kyr_test::kRoundPi / 2, 10));
    const KyrSurParam lo(0.4, 4), hi(0.9, 6);
    kyr_test::AddParameterRectangleLoop(factory, brep, round, cylinder, -1, lo, hi);
    KyrVqFace* plug = kyr_test::FaceOnParameterRectangle(factory, brep, cylinder, 1, lo, hi);
    KyrVqFace *side = nullptr, *top = nullptr;
    if (supports) {
      const KyrMathVector x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
      side = brep.MakeFace(KyrMathPoint(0, 10, 0), z, x, {{{0, 0}, {8, 0}, {8, 10}, {0, 10}}});
      top = brep.MakeFace(KyrMathPoint(0, 0, 10), x, y, {{{0, 0}, {10, 0}, {10, 8}, {0, 8}}});
      RoundedBoxEdge::ShellOf(brep, {side, top, round, plug});
    } else {
      RoundedBoxEdge::ShellOf(brep, {round, plug});
    }

    KyrDRepSeed* seed = nullptr;
    unsigned char cone = 1;
    KyrGMSurfaceRecognizerUsageUtils::RecognizeFilletFace(
        brep.BodyItf(), &factory, &configuration, dynamic_cast<KyrFace*>(round->GetInterface()),
        0.001, 0.0087, nullptr, seed, cone, 1, 1, -1.0);
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(cone, 0);
    KyrGMLiveFilletRibbonPiece* piece = seed ? seed->GetAsFilletRibbonPiece() : nullptr;
    if (!supports) {
      EXPECT_EQ(seed, nullptr);
      delete seed;
      continue;
    }
    ASSERT_NE(piece, nullptr);
    KyrListPtrKyrFace first, second;
    piece->GetSupportFaces(first, second);
    ASSERT_EQ(first.Size(), 1);
    ASSERT_EQ(second.Size(), 1);
    auto* sideFace = dynamic_cast<KyrFace*>(side->GetInterface());
    auto* topFace = dynamic_cast<KyrFace*>(top->GetInterface());
    EXPECT_TRUE((first[1] == sideFace && second[1] == topFace) ||
                (first[1] == topFace && second[1] == sideFace));
    delete seed;
  }
}

}  // namespace
