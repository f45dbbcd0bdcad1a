// The parametric propagator on a strip of three unit squares of one plane, side by side along x
// and sharing their edges x = 1 and x = 2: straight walks in the parameter plane, across the
// shared edges, one way or both, with their pieces, orientations, faces and lengths.

#include <gtest/gtest.h>

#include <vector>

#include "KyrCrvLimits.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxnull.h"
#include "KyrPCurve.h"
#include "KyrParametricPropagator.h"
#include "KyrSurParam.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"

namespace {

class KyrParametricPropagatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    for (int i = 0; i < 3; ++i) {
      const double x = i;
      KyrVqFace* face =
          brep_.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
                         {{{x, 0}, {x + 1, 0}, {x + 1, 1}, {x, 1}}});
      strip_.Append(dynamic_cast<KyrFace*>(face->GetInterface()));
    }
  }
  KyrListPtrKyrFace Only(int index) {
    KyrListPtrKyrFace faces;
    faces.Append(strip_[index]);
    return faces;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrListPtrKyrFace strip_;
};

TEST_F(KyrParametricPropagatorTest, OneFace_OnePieceToTheBoundary_RunOnceUntilReset) {
  KyrParametricPropagator propagator(&factory_, nullptr, Only(1));
  ASSERT_EQ(propagator.Run(1, KyrSurParam(0.25, 0.5), 2.0, 0.0, false), 0);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_NEAR(propagator.GetLength(), 0.75, 1e-9) << "the direction is normalised";
  EXPECT_EQ(propagator.Run(1, KyrSurParam(0.25, 0.5), 1.0, 0.0, false), KYR_E_FAIL)
      << "a second run needs a reset";
  propagator.Reset();
  EXPECT_EQ(propagator.GetLength(), 0.0);
  ASSERT_EQ(propagator.Run(1, KyrSurParam(0.25, 0.5), 0.0, -1.0, false), 0);
  EXPECT_NEAR(propagator.GetLength(), 0.5, 1e-9);
  // The copy starts without result.
  KyrParametricPropagator copy(propagator);
  EXPECT_EQ(copy.GetLength(), 0.0);
  EXPECT_EQ(copy.Run(1, KyrSurParam(0.25, 0.5), 1.0, 0.0, false), KYR_E_FAIL)
      << "the ran flag is copied";
}

TEST_F(KyrParametricPropagatorTest, ANullDirectionOrAMissingFace_Fails) {
  KyrParametricPropagator propagator(&factory_, nullptr, strip_);
  EXPECT_EQ(propagator.Run(2, KyrSurParam(1.5, 0.5), 0.0, 0.0, true), KYR_E_FAIL);
  EXPECT_EQ(propagator.GetLength(), 0.0);
  KyrListPtrKyrPCurve pieces;
  KyrRawCollint orientations, faces;
  propagator.GetResult(pieces, orientations, faces);
  EXPECT_EQ(pieces.Size(), 0) << "no piece made";
  propagator.Reset();
  EXPECT_EQ(propagator.Run(4, KyrSurParam(1.5, 0.5), 1.0, 0.0, false), KYR_E_FAIL);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrParametricPropagatorTest, BothWaysAcrossTheStrip_TheChainFromEndToEnd) {
  KyrParametricPropagator propagator(&factory_, nullptr, strip_);
  ASSERT_EQ(propagator.Run(2, KyrSurParam(1.5, 0.5), 1.0, 0.0, true), 0);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_NEAR(propagator.GetLength(), 3.0, 1e-9);
  KyrListPtrKyrPCurve pieces;
  KyrRawCollint orientations, faces;
  std::vector<KyrCrvLimits> limits;
  propagator.GetResult(pieces, orientations, faces, &limits);
  EXPECT_EQ(propagator.GetLength(), 0.0) << "the pieces were handed over";
  ASSERT_EQ(pieces.Size(), 4);
  ASSERT_EQ(limits.size(), 4u);
  const int expectedFaces[] = {1, 2, 2, 3};
  const int expectedOrientations[] = {-1, -1, 1, 1};
  // Each piece as walked, from its start limit to its end limit: the backward ones towards
  // x = 0.
  const double from[] = {1.0, 1.5, 1.5, 2.0};
  const double to[] = {0.0, 1.0, 2.0, 3.0};
  for (int i = 1; i <= 4; ++i) {
    EXPECT_EQ(faces[i], expectedFaces[i - 1]) << i;
    EXPECT_EQ(orientations[i], expectedOrientations[i - 1]) << i;
    const KyrCrvLimits& piece = limits[static_cast<size_t>(i - 1)];
    EXPECT_NEAR(pieces[i]->EvalPoint(piece.GetLow()).GetX(), from[i - 1], 1e-9) << i;
    EXPECT_NEAR(pieces[i]->EvalPoint(piece.GetHigh()).GetX(), to[i - 1], 1e-9) << i;
  }
  for (KyrPCurve* piece : pieces) factory_.Remove(piece);
}

TEST_F(KyrParametricPropagatorTest, OneWay_StopsWhereTheSetEnds) {
  // From the first square towards the third one, with a slant: the path leaves the strip through
  // the edge y = 1 of the second square.
  KyrParametricPropagator propagator(&factory_, nullptr, strip_);
  ASSERT_EQ(propagator.Run(1, KyrSurParam(0.5, 0.5), 1.0, 0.5, false), 0);
  KyrListPtrKyrPCurve pieces;
  KyrRawCollint orientations, faces;
  std::vector<KyrCrvLimits> limits;
  propagator.GetResult(pieces, orientations, faces, &limits);
  ASSERT_EQ(pieces.Size(), 2);
  EXPECT_EQ(faces[1], 1);
  EXPECT_EQ(faces[2], 2);
  const KyrMathPoint end = pieces[2]->EvalPoint(limits[1].GetHigh());
  EXPECT_NEAR(end.GetX(), 1.5, 1e-9);
  EXPECT_NEAR(end.GetY(), 1.0, 1e-9);
  for (KyrPCurve* piece : pieces) factory_.Remove(piece);
}

// A start point on the edge x = 1 of the first square, walking out of it: the segment to the
// box is degenerate and the path would cross the edge before any piece was made, so it ends
// there: the run answers 0 with no piece. A second GetResult after a run hands over nothing.
TEST_F(KyrParametricPropagatorTest, StartOnTheExitEdge_EndsWithoutPiece_SecondResultEmpty) {
  KyrParametricPropagator onEdge(&factory_, nullptr, strip_);
  ASSERT_EQ(onEdge.Run(1, KyrSurParam(1.0, 0.5), 1.0, 0.0, false), 0);
  KyrListPtrKyrPCurve pieces;
  KyrRawCollint orientations, faces;
  onEdge.GetResult(pieces, orientations, faces);
  EXPECT_EQ(pieces.Size(), 0);
  EXPECT_EQ(onEdge.GetLength(), 0.0);

  KyrParametricPropagator across(&factory_, nullptr, strip_);
  ASSERT_EQ(across.Run(1, KyrSurParam(0.5, 0.5), 1.0, 0.0, false), 0);
  across.GetResult(pieces, orientations, faces);
  ASSERT_EQ(pieces.Size(), 3);
  KyrListPtrKyrPCurve again;
  KyrRawCollint againOrientations, againFaces;
  across.GetResult(again, againOrientations, againFaces);
  EXPECT_EQ(again.Size(), 0);
  EXPECT_EQ(againOrientations.Size(), 0);
  EXPECT_EQ(againFaces.Size(), 0);
  for (KyrPCurve* piece : pieces) factory_.Remove(piece);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The triangle (0, 0) (1, 0) (0, 1), walked from (0.9, 0.9), outside it but inside its box,
// along u: no edge crosses the segment to the box, so the one piece is cut back to its start
// point (length 0) and the path ends there.
TEST_F(KyrParametricPropagatorTest, NoEdgeCrossesTheSegment_APieceOfZeroLength) {
  KyrVqFace* triangle = brep_.MakeFace(KyrMathPoint(0, 0, 5), KyrMathVector(1, 0, 0),
                                       KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}, {0, 1}}});
  KyrListPtrKyrFace set;
  set.Append(dynamic_cast<KyrFace*>(triangle->GetInterface()));
  KyrParametricPropagator propagator(&factory_, nullptr, set);
  ASSERT_EQ(propagator.Run(1, KyrSurParam(0.9, 0.9), 1.0, 0.0, false), 0);
  EXPECT_NEAR(propagator.GetLength(), 0.0, 1e-9);
  KyrListPtrKyrPCurve pieces;
  KyrRawCollint orientations, faces;
  std::vector<KyrCrvLimits> limits;
  propagator.GetResult(pieces, orientations, faces, &limits);
  ASSERT_EQ(pieces.Size(), 1);
  ASSERT_EQ(limits.size(), 1u);
  EXPECT_NEAR(limits[0].GetHigh().GetParam(), limits[0].GetLow().GetParam(), 1e-9);
  EXPECT_NEAR(pieces[1]->EvalPoint(limits[0].GetHigh()).GetX(), 0.9, 1e-9);
  EXPECT_EQ(orientations[1], 1);
  EXPECT_EQ(faces[1], 1);
  for (KyrPCurve* piece : pieces) factory_.Remove(piece);
  EXPECT_TRUE(NoOwedMemberMet());
}
}  // namespace
