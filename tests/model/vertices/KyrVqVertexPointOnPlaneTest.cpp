// Points of a vertex that the useless-point search leaves alone although nothing holds them: a
// point on a plane (a point on a surface of another kind would need topological links); and the
// links of a vertex without point, which are none.

#include <gtest/gtest.h>

#include "KyrCartesianPoint.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrListTypes.h"
#include "KyrMacroPoint.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrPlane.h"
#include "KyrPointOnSurface.h"
#include "KyrRawColl.h"
#include "KyrString.h"
#include "KyrSurParam.h"
#include "KyrTestModel.h"
#include "KyrVqVertex.h"

namespace {

// The macro point holds a cartesian point (its best), a second cartesian point and a point on a
// plane without topological links: only the second cartesian point is useless.
TEST(KyrVqVertexPointOnPlane, FindUselessPoints_APointOnAPlaneStays) {
  KyrGeoFactory factory;
  KyrPlane* plane =
      factory.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0));
  KyrMacroPoint* macro = factory.CreateMacroPoint();
  KyrCartesianPoint* best = factory.CreateCartesianPoint(KyrMathPoint(1, 2, 0));
  KyrPointOnSurface* onPlane = factory.CreatePointOnSurface(plane, KyrSurParam(1, 2));
  KyrCartesianPoint* spare = factory.CreateCartesianPoint(KyrMathPoint(1, 2, 0));
  ASSERT_NE(onPlane, nullptr);
  macro->AddPoint(best);
  macro->AddPoint(onPlane);
  macro->AddPoint(spare);
  for (int event : {2, 8192}) {
    SCOPED_TRACE(event);
    KyrListPtrKyrPoint useless;
    int count = -1;
    unsigned char bestFound = 9;
    KyrVqVertex::FindUselessPoints(macro, event, useless, count, bestFound);
    EXPECT_EQ(count, 3);
    for (int i = 1; i <= useless.Size(); ++i) EXPECT_NE(useless[i], onPlane) << i;
    bool spareListed = false;
    for (int i = 1; i <= useless.Size(); ++i) spareListed = spareListed || useless[i] == spare;
    EXPECT_TRUE(spareListed);
  }
}

// A vertex without point answers no link and empties the lists it is given.
TEST(KyrVqVertexPointOnPlane, GetLinksOrx_WithoutPointEmptiesTheLists) {
  KyrGeoFactory factory;
  KyrVqVertex* vertex = KyrTestModel::Make(factory, &KyrVqVertex::CreationOrx)->CastToVertex();
  ASSERT_EQ(vertex->GetPoint(), nullptr);
  KyrCartesianPoint* stray = factory.CreateCartesianPoint(KyrMathPoint(0, 0, 0));
  KyrListPtrKyrIOrxObject links;
  links.Append(stray->GetInterface());
  KyrRawCollint ranks;
  ranks.Append(7);
  KyrListValKyrString names;
  names.Append(KyrString("Stale"));
  vertex->GetLinksOrx(links, 0, &ranks, &names);
  EXPECT_EQ(links.Size(), 0);
  EXPECT_EQ(ranks.Size(), 0);
  EXPECT_EQ(names.Size(), 0);
}

}  // namespace
