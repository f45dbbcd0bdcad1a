// The parametric propagator around a closed ring of faces: the side faces of a prism over a
// regular dodecagon, walked along the profile from the middle of the first face. Each crossing
// turns the path by 30 degrees into the next face; the path goes once around and stops before
// re-entering the face where it began.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "KyrCrvLimits.h"
#include "KyrFace.h"
#include "KyrMathPoint.h"
#include "KyrPCurve.h"
#include "KyrParametricPropagator.h"
#include "KyrSurParam.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestPrism.h"

namespace {

TEST(KyrParametricPropagatorRingTest, ClosedRing_OnceAroundWithoutReenteringTheFirstFace) {
  constexpr int kSides = 12;
  const double pi = std::acos(-1.0);
  KyrTestPrism::Profile profile;
  for (int i = 0; i < kSides; ++i)
    profile.push_back({std::cos(2 * pi * i / kSides), std::sin(2 * pi * i / kSides)});
  KyrTestPrism prism(profile);
  const double side = 2 * std::sin(pi / kSides);
  KyrListPtrKyrFace ring;
  for (int i = 0; i < kSides; ++i) ring.Append(prism.Face(static_cast<size_t>(i)));
  ForgetOwedMembersMet();
  // Side face i has u along y over [0, 1] and v along the profile over [0, side].
  KyrParametricPropagator propagator(&prism.Factory(), nullptr, ring);
  ASSERT_EQ(propagator.Run(1, KyrSurParam(0.5, side / 2), 0.0, 1.0, false), 0);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_NEAR(propagator.GetLength(), (kSides - 0.5) * side, 1e-6);
  KyrListPtrKyrPCurve pieces;
  KyrRawCollint orientations, faces;
  std::vector<KyrCrvLimits> limits;
  propagator.GetResult(pieces, orientations, faces, &limits);
  ASSERT_EQ(pieces.Size(), kSides) << "one piece per face, none again on the first";
  ASSERT_EQ(limits.size(), static_cast<size_t>(kSides));
  for (int i = 1; i <= kSides; ++i) {
    EXPECT_EQ(faces[i], i) << i;
    EXPECT_EQ(orientations[i], 1) << i;
    // Every piece stays at mid height.
    const KyrMathPoint end = pieces[i]->EvalPoint(limits[static_cast<size_t>(i - 1)].GetHigh());
    EXPECT_NEAR(end.GetY(), 0.5, 1e-6) << i;
  }
  // The last piece ends on the edge back to the first face, at the profile's first corner.
  const KyrMathPoint last = pieces[kSides]->EvalPoint(limits.back().GetHigh());
  EXPECT_NEAR(last.GetX(), 1.0, 1e-6);
  EXPECT_NEAR(last.GetZ(), 0.0, 1e-6);
  for (KyrPCurve* piece : pieces) prism.Factory().Remove(piece);
}

}  // namespace
