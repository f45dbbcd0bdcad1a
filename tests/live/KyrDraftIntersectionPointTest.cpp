// The point where a line meets the surface of a draft's neutral face, when it meets it twice
// within the face's parameter box. The face's box is that of its surface over the parameter box,
// so both points lie in it, at the same distance 0: the answer is the first point the
// intersection gives, the first met along the line.

#include <gtest/gtest.h>

#include <cmath>

#include "KyrCanonicalManifoldTestSupport.h"
#include "KyrCylinder.h"
#include "KyrDraftManifoldOrx.h"
#include "KyrFace.h"
#include "KyrLine.h"
#include "KyrMathBox.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrPoint.h"
#include "KyrSoftwareConfiguration.h"

namespace {
using namespace kyr_canonical_test;

class KyrDraftIntersectionPoint : public LiveCubeTest {};

TEST_F(KyrDraftIntersectionPoint, LineMeetingTheNeutralSurfaceTwice) {
  // A face of parameters [0, 3] x [0, 1] put on the cylinder of radius 1 about z: the angles 0
  // to 3 and the heights 0 to 1.
  KyrVqFace* vq = brep_.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                 KyrMathVector(0, 0, 1), {{{0, 0}, {3, 0}, {3, 1}, {0, 1}}});
  KyrCylinder* cylinder =
      factory_.CreateCylinder(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1), 1.0);
  vq->SetSurface(cylinder, 1);
  auto* face = dynamic_cast<KyrFace*>(vq->GetInterface());
  ASSERT_NE(face, nullptr);
  const KyrMathBox* box = face->Get3DBoundingBox();
  ASSERT_NE(box, nullptr);
  auto* draft = dynamic_cast<KyrDraftManifoldOrx*>(live_->CreateDraftManifold()->GetImpl());
  ASSERT_NE(draft, nullptr);
  KyrSoftwareConfiguration configuration;
  for (double way : {1.0, -1.0}) {
    SCOPED_TRACE(way);
    // Along x at y = 0.5, z = 0.5: the cylinder at x = ±0.866.
    KyrLine* line =
        factory_.CreateLine(KyrMathPoint(-3 * way, 0.5, 0.5), KyrMathPoint(3 * way, 0.5, 0.5));
    KyrPoint* hit =
        draft->ComputeIntersectionPoint(&factory_, &configuration, face, line, cylinder);
    ASSERT_NE(hit, nullptr);
    const KyrMathPoint p = hit->GetMathPoint();
    EXPECT_TRUE(box->IsContaining(p, 0.0)) << "both points are in the face's box";
    EXPECT_NEAR(p.GetX(), -way * std::sqrt(0.75), 1e-9) << "the first met along the line";
    EXPECT_NEAR(p.GetY(), 0.5, 1e-9);
    EXPECT_NEAR(p.GetZ(), 0.5, 1e-9);
    factory_.Remove(hit);
    factory_.Remove(line);
  }
}

}  // namespace
