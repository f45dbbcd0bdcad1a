// The continuity at the vertex of a closed edge given twice: the edge is evaluated between its
// end and its start, so a full circle, whose tangent is the same at both, is smooth there and
// chains; an open edge given twice is sharp at once with the angle -pi.

#include <gtest/gtest.h>

#include "KyrEdge.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrMathVector2D.h"
#include "KyrPCircle.h"
#include "KyrPlane.h"
#include "KyrSurParam.h"
#include "KyrTestBrep.h"
#include "KyrTestEdges.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kHalfDegree = 0.0087266463;

KyrEdge* EdgeItf(KyrVqEdge* edge) { return static_cast<KyrEdge*>(edge->GetInterface()); }

TEST(KyrVqVertexClosedEdgeSharpness, SameEdgeTwice_ClosedSmoothBetweenItsEndsOpenSharpAtOnce) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  KyrPlane* plane =
      factory.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0));
  KyrPCircle* circle =
      factory.CreatePCircle(plane, KyrSurParam(0, 0), KyrMathVector2D(1, 0), KyrMathVector2D(0, 1));
  KyrVqEdge* rim = KyrTestEdgeOn(brep, factory, circle, 0, 2 * kPi);
  KyrVqVertex* seam = nullptr;
  KyrVqVertex* end = nullptr;
  rim->GetVerticesImpl(&seam, &end);
  ASSERT_NE(seam, nullptr);
  ASSERT_EQ(seam, end);
  KyrVqVertex* apart = brep.Vertex(KyrMathPoint(0, 5, 0));
  KyrVqEdge* open = brep.Edge(KyrMathPoint(0, 5, 0), KyrMathPoint(1, 5, 0));

  struct Row {
    const char* name;
    KyrVqVertex* vertex;
    KyrVqEdge* edge;
    short continuity;
    double angle;
    int chaining;
  };
  for (const Row& row : {Row{"closed circle", seam, rim, 2, 0.0, 1},
                         Row{"open segment", apart, open, 1, -kPi, -1}}) {
    SCOPED_TRACE(row.name);
    short continuity = 0;
    double angle = 9.0;
    int chaining = 0;
    row.vertex->EvalSharpness(EdgeItf(row.edge), EdgeItf(row.edge), continuity, &angle, &chaining,
                              nullptr, kHalfDegree, 0);
    EXPECT_EQ(continuity, row.continuity);
    EXPECT_NEAR(angle, row.angle, 1e-9);
    EXPECT_EQ(chaining, row.chaining);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
