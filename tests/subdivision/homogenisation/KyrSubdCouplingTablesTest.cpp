// The work tables of the vertex coupling and the registration of intersection curves.

#include <gtest/gtest.h>

#include "HashTableAssocList.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrIntersectionCurve.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrSubdCouplingTables.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdEdgeCurveComputation.h"
#include "KyrSurParam.h"
#include "KyrTestModel.h"
#include "KyrVqEdge.h"

// The sizes cover no vertex, a single vertex without partner, and three vertices. Indices 1 to n
// stand for vertices; row, column and slot 0 exist even for n = 0, so each table has n + 1 entries
// per dimension.
TEST(KyrSubdCouplingTables, StartWithEveryPairPendingAndNoData) {
  for (int n : {0, 1, 3}) {
    SCOPED_TRACE(n);
    int* degrees = nullptr;
    int** links = nullptr;
    KyrSubdEdgeCurveComputation*** data = nullptr;
    KyrSubdCreateCouplingTables(n, degrees, links, data);
    EXPECT_EQ(degrees[0], -1);
    // Each vertex starts with all the others as open partners: 2 for n = 3, 0 for n = 1.
    for (int i = 1; i <= n; ++i) EXPECT_EQ(degrees[i], n - 1);
    for (int i = 0; i <= n; ++i) {
      for (int j = 0; j <= n; ++j) {
        // A link cell holds its own column number while the pair is open, so for n = 3 row 1 reads
        // -1, -1, 2, 3. The diagonal stays -1 because a vertex is no partner of itself.
        const int expected = i >= 1 && j >= 1 && i != j ? j : -1;
        EXPECT_EQ(links[i][j], expected) << i << "," << j;
        EXPECT_EQ(data[i][j], nullptr);
      }
    }
    // Records still held are freed with the tables.
    if (n >= 2) data[1][2] = new KyrSubdEdgeCurveComputation();
    // Deletion takes the data before the links, the reverse of creation, and resets the caller's
    // three pointers.
    KyrSubdDeleteCouplingTables(n, degrees, data, links);
    EXPECT_EQ(degrees, nullptr);
    EXPECT_EQ(links, nullptr);
    EXPECT_EQ(data, nullptr);
  }
}

TEST(KyrSubdCouplingTables, OnlyIntersectionCurvesAreRegistered) {
  KyrGeoFactory factory;
  KyrPlane* plane = factory.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1));
  KyrPlane* other = factory.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 1, 0));
  KyrPLine* onPlane = factory.CreatePLine(plane, KyrSurParam(0, 0), KyrSurParam(1, 0));
  KyrPLine* onOther = factory.CreatePLine(other, KyrSurParam(0, 0), KyrSurParam(1, 0));
  KyrIntersectionCurve* crossing = factory.CreateIntersectionCurve(onPlane, onOther);
  KyrEdgeCurve* plain = factory.CreateEdgeCurve(onPlane);
  ASSERT_NE(crossing, nullptr);

  HashTableAssocList associations;
  // An occurrence without a class is passed over silently, whereas a class without a curve raises
  // an error below.
  KyrSubdEdgeCurve withoutClass;
  KyrSubdRegisterCurveOccurrence(&withoutClass, &associations);
  EXPECT_EQ(associations.Size(), 0);

  KyrVqEdge* model = KyrTestModel::Make(factory, &KyrVqEdge::CreationOrx)->CastToEdge();
  KyrSubdEdgeCurve occurrence;
  occurrence.SetClass(model);
  EXPECT_NE(KyrTestModel::SubdCodeOf([&] {
              KyrSubdRegisterCurveOccurrence(&occurrence, &associations);
            }),
            0u);  // a model edge without curve
  // A plain edge curve is accepted without error but adds nothing, so the single entry counted at
  // the end comes from the intersection curve alone.
  model->SetGeometry(plain, 1);
  KyrSubdRegisterCurveOccurrence(&occurrence, &associations);
  EXPECT_EQ(associations.Size(), 0);
  model->SetGeometry(crossing, 1);
  KyrSubdRegisterCurveOccurrence(&occurrence, &associations);
  ASSERT_EQ(associations.Size(), 1);
  EXPECT_EQ(associations.Get(0), crossing);
  // The occurrence is a local destroyed before the factory, so its link to the model edge is
  // dropped first.
  occurrence.SetClass(nullptr);
}
