// Whether an edge curve and an edge across a flattening must stay apart through the
// simplification: one surface, or two surfaces that are the same within their faces' boxes.

#include <gtest/gtest.h>

#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrNotYetBuilt.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"

namespace {

using KyrTestModel::ChainOf;

class KyrSubdEdgeCurveSimplifyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetFactory(&factory_);
    ForgetOwedMembersMet();
    a_ = first_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
    b_ = second_.MakeClosedBox(KyrMathPoint(2, 0, 0), KyrMathPoint(4, 2, 2));
  }
  void TearDown() override { SetFactory(nullptr); }

  // The edge curve of rank `rank` in the outer loop of `face`.
  static KyrSubdEdgeCurve* EdgeOf(KyrVqFace* face, int rank) {
    KyrSubdBoundingEdge* edge = ChainOf(KyrTestBrep::Loops(face)[0])[rank];
    return edge ? edge->CastToEdgeCurve() : nullptr;
  }

  KyrGeoFactory factory_;
  KyrTestBrep first_{factory_};
  KyrTestBrep second_{factory_};
  KyrTestBrep::Solid a_, b_;
};

// Faces of a box: z = lo, z = hi, y = lo, y = hi, x = lo, x = hi.
TEST_F(KyrSubdEdgeCurveSimplifyTest, ShallNotBeSimplified_SameSurfaceOrTheSameWithinTheBoxes) {
  struct Case {
    const char* what;
    KyrVqFace* face;
    KyrVqFace* otherFace;
    int otherRank;
    KyrSubdBoolean expected;
  };
  const Case cases[] = {
      {"one face", a_.faces[0], a_.faces[0], 1, KyrSubdBooleanTrue},
      {"two coincident planes", a_.faces[5], b_.faces[4], 0, KyrSubdBooleanTrue},
      {"parallel planes apart", a_.faces[0], a_.faces[1], 0, KyrSubdBooleanFalse},
      {"crossing planes", a_.faces[0], a_.faces[2], 0, KyrSubdBooleanFalse},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KyrSubdEdgeCurve* edge = EdgeOf(c.face, 0);
    KyrSubdEdgeCurve* other = EdgeOf(c.otherFace, c.otherRank);
    ASSERT_NE(edge, nullptr);
    ASSERT_NE(other, nullptr);
    KyrSubdBoolean answer = KyrSubdBooleanUnset;
    EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { answer = edge->ShallNotBeSimplified(other); }), 0u);
    EXPECT_EQ(answer, c.expected);
  }
  EXPECT_NE(KyrTestModel::SubdCodeOf([&] { EdgeOf(a_.faces[0], 0)->ShallNotBeSimplified(nullptr); }),
            0u);
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
}

}  // namespace
