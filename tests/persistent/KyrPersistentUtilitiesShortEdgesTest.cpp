// Twin edges that share no vertex are compared by the directions of their end points; an edge
// shorter than the factory's resolution has no direction, and then no orientation is found.

#include <gtest/gtest.h>

#include "KyrEdge.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrPersistentUtilities.h"
#include "KyrTestBrep.h"
#include "KyrTestEdges.h"
#include "KyrTolerance.h"

namespace {

TEST(KyrPersistentUtilitiesShortEdges, NoOrientationFromAnEdgeShorterThanTheResolution) {
  const double r = KyrTolerance::kDefaultResolution;
  const struct {
    const char* name;
    double firstLength;   // along x, from the origin (negative: runs towards -x)
    double secondLength;  // along x, from (5, 0, 0)
    bool found;
    int orientation;
  } rows[] = {
      {"FirstBelowTheResolution", 0.5 * r, 1, false, 0},
      {"SecondBelowTheResolution", 1, -0.5 * r, false, 0},
      {"BothAboveTheResolution", 2 * r, 3 * r, true, 1},
      {"OppositeAboveTheResolution", 2 * r, -3 * r, true, -1},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    KyrGeoFactory factory;
    KyrTestBrep brep{factory};
    KyrVqEdge* first =
        KyrTestLooseEdge(brep, factory, KyrMathPoint(0, 0, 0), KyrMathPoint(row.firstLength, 0, 0));
    KyrVqEdge* second = KyrTestLooseEdge(brep, factory, KyrMathPoint(5, 0, 0),
                                         KyrMathPoint(5 + row.secondLength, 0, 0));
    KyrPersistentUtilities utilities(&factory, nullptr);
    int orientation = 7;
    EXPECT_EQ(utilities.FindOrientationBetweenTwinEdges(
                  dynamic_cast<KyrEdge*>(first->GetInterface()),
                  dynamic_cast<KyrEdge*>(second->GetInterface()), orientation),
              row.found);
    EXPECT_EQ(orientation, row.orientation);
  }
}

}  // namespace
