// A wire body of one straight edge reaching beyond the model's infinite limit: an infinite line
// body, poly-linear compliant with the infinite-line flag set, whose line runs the way of the
// edge in its wire. The same edge within the model is neither.

#include <gtest/gtest.h>

#include "KyrBody.h"
#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrLine.h"
#include "KyrMathDirection.h"
#include "KyrMathLine.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestEdges.h"
#include "KyrTestOwedMembers.h"
#include "KyrTolerance.h"
#include "KyrTopBodyTools.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqWire.h"

namespace {

TEST(KyrTopBodyToolsInfiniteLine, EdgeBeyondTheInfiniteLimit_TheLineInTheWayOfTheWire) {
  ForgetOwedMembersMet();
  KyrOrxnullHooks::Reset();
  auto* configuration = new KyrSoftwareConfiguration();
  // Past the model size short of the infinite length: the box reaches the infinite limit while
  // the line (parametrised by length from the origin) still holds the edge's ends.
  const double far = 0.95 * KyrTolerance::kDefaultInfiniteLength;
  struct Row {
    const char* name;
    double reach;
    short inWire;
    bool infinite;
    double x;  // the line's direction along x
  } rows[] = {{"beyond, forward", far, 1, true, 1.0},
              {"beyond, reversed in the wire", far, -1, true, -1.0},
              {"within the model", 1.0, 1, false, 0.0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrGeoFactory factory;
    KyrTestBrep brep(factory);
    KyrLine* line =
        factory.CreateLine(KyrMathPoint(0, 0, 0), KyrMathDirection(KyrMathVector(1, 0, 0)));
    KyrVqEdge* edge = KyrTestEdgeOn(brep, factory, line, -row.reach, row.reach);
    KyrVqWire* wire = brep.Body()->CreateWireInContainer();
    wire->AddCellImpl(edge, row.inWire);
    brep.Body()->AddDomain(static_cast<KyrDomain*>(wire->GetInterface()), 3);
    ASSERT_EQ(brep.Body()->HasInfiniteGeometry() != 0, row.infinite);
    KyrMathLine found;
    EXPECT_EQ(KyrTopBodyTools::IsAnInfiniteLinearBody(brep.BodyItf(), &found), row.infinite);
    if (row.infinite) {
      EXPECT_DOUBLE_EQ(found.GetDirection().GetX(), row.x);
      EXPECT_DOUBLE_EQ(found.GetDirection().GetY(), 0.0);
      EXPECT_DOUBLE_EQ(found.GetDirection().GetZ(), 0.0);
    }
    unsigned char infiniteLine = 7;
    EXPECT_TRUE(
        KyrTopBodyTools::IsBodyPolyLinearCompliant(configuration, brep.BodyItf(), &infiniteLine));
    EXPECT_EQ(infiniteLine, row.infinite ? 1 : 0);
    short orientation = 0;
    EXPECT_EQ(KyrTopBodyTools::GetInfinitePlanarBodySurface(brep.BodyItf(), &orientation), nullptr);
  }
  configuration->Release();
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
