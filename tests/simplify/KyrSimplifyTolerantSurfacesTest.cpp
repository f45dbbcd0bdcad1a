// The tolerant comparison of planes: pairs accepted or refused by distance and angle, the order
// of preference, the memory of decided pairs and the parameter map of a pair.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "KyrCone.h"
#include "KyrCylinder.h"
#include "KyrGeoFactory.h"
#include "KyrMathAxis.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrMathPoint2D.h"
#include "KyrMathTransformation2D.h"
#include "KyrMathVector.h"
#include "KyrOrxnull.h"
#include "KyrPlane.h"
#include "KyrSimplifyEquivalenceClasses.h"
#include "KyrSimplifyTolerantSurfacesOperator.h"
#include "KyrSphere.h"
#include "KyrSurLimits.h"
#include "KyrSurParam.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrTorus.h"

namespace {

constexpr double kDegree = M_PI / 180.0;

// The plane z = 0 (first), and the second plane of a row: offset along z, turned about the x
// axis, or with its two directions swapped (reversed normal).
struct PairRow {
  const char* name;
  double offset;
  double angleInDegrees;
  bool reversed;
  double regionSize;  // side of the square region of both planes
  bool accepted;
  double deviation;  // expected deviation of the pair, -1 when not checked
  int orientation;   // GetOrientation of the pair
};

void PrintTo(const PairRow& row, std::ostream* os) { *os << row.name; }

class KyrSimplifyTolerantSurfacesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    KyrOrxnullHooks::Reset();
  }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }

  KyrPlane* Plane(double offset, double angle = 0.0, bool reversed = false) {
    const KyrMathVector x(1, 0, 0);
    const KyrMathVector y(0, std::cos(angle), std::sin(angle));
    const KyrMathPoint origin(0, 0, offset);
    return reversed ? factory_.CreatePlane(origin, y, x) : factory_.CreatePlane(origin, x, y);
  }
  void Register(KyrPlane* plane, double size) {
    classes_.RegisterSupport(plane, KyrSurLimits(0, 0, size, size), 0.0);
  }

  KyrGeoFactory factory_;
  KyrTopData data_;
  // Length tolerance 10 x the resolution (0.01), total tolerance 100 x (0.1).
  KyrSimplifyEquivalenceClasses classes_{&factory_, nullptr, 10.0};
};

class KyrSimplifyTolerantPairTest : public KyrSimplifyTolerantSurfacesTest,
                                    public ::testing::WithParamInterface<PairRow> {};

TEST_P(KyrSimplifyTolerantPairTest, Pair_AcceptanceDeviationAndOrientation) {
  const PairRow& row = GetParam();
  KyrPlane* a = Plane(0.0);
  KyrPlane* b = Plane(row.offset, row.angleInDegrees * kDegree, row.reversed);
  Register(a, row.regionSize);
  Register(b, row.regionSize);
  KyrSimplifyTolerantSurfacesOperator comparison(&factory_, &data_, &classes_);
  KyrListPtrKyrSurface list;
  list.Append(a);
  list.Append(b);
  ASSERT_EQ(comparison.SetSurfaces(&list), 1);
  EXPECT_EQ(comparison.GetCommonType(), 0x6090004u);
  EXPECT_EQ(comparison.Run(), 0);
  unsigned char flags[2] = {9, 9};
  EXPECT_EQ(comparison.GetAcceptance(1, flags), row.accepted ? 1 : 0);
  EXPECT_EQ(flags[0], row.accepted ? 1 : 0);
  EXPECT_EQ(flags[1], row.accepted ? 1 : 0);
  unsigned char recorded = 9;
  double deviation = -1;
  int hasMap = 0;
  ASSERT_TRUE(classes_.GetRelation(a, b, recorded, deviation, nullptr, hasMap));
  EXPECT_EQ(recorded, row.accepted ? 1 : 0);
  if (row.deviation >= 0) {
    EXPECT_NEAR(deviation, row.deviation, 1e-9);
  }
  EXPECT_EQ(comparison.GetOrientation(1, 2), row.orientation);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrSimplifyTolerantPairTest,
    ::testing::Values(PairRow{"SamePlane", 0.0, 0.0, false, 1.0, true, 0.0, 1},
                      PairRow{"OffsetWithinTolerance", 0.005, 0.0, false, 1.0, true, 0.005, 1},
                      PairRow{"OffsetBeyondTolerance", 0.02, 0.0, false, 1.0, false, 0.02, 1},
                      PairRow{"TurnedByFourTenthsOfADegree", 0.0, 0.4, false, 0.5, true, -1, 1},
                      PairRow{"TurnedBySixTenthsOfADegree", 0.0, 0.6, false, 0.5, false, -1, 1},
                      PairRow{"Reversed", 0.0, 0.0, true, 1.0, true, 0.0, -1},
                      PairRow{"ReversedAndOffset", 0.005, 0.0, true, 1.0, true, 0.005, -1}),
    [](const ::testing::TestParamInfo<PairRow>& info) { return std::string(info.param.name); });

// The map of a pair carries the parameters of a point of the first plane to those of the same
// point (projected) on the second, for a shifted, turned and reversed second plane.
TEST_F(KyrSimplifyTolerantSurfacesTest, Transformation_MapsParametersOfTheSamePoint) {
  KyrPlane* a = Plane(0.0);
  KyrPlane* b = factory_.CreatePlane(KyrMathPoint(2, 3, 0.004), KyrMathVector(0, 2, 0),
                                     KyrMathVector(0.5, 0, 0));
  Register(a, 1.0);
  Register(b, 1.0);
  KyrSimplifyTolerantSurfacesOperator comparison(&factory_, &data_, &classes_);
  KyrListPtrKyrSurface list;
  list.Append(a);
  list.Append(b);
  ASSERT_EQ(comparison.SetSurfaces(&list), 1);
  KyrMathTransformation2D map;
  EXPECT_EQ(comparison.ComputeTransformation(&map, 1, 2, 1, nullptr, nullptr), 1);
  for (const KyrSurParam& uv : {KyrSurParam(0, 0), KyrSurParam(0.3, 0.7), KyrSurParam(1, 1)}) {
    const KyrMathPoint onA = a->EvalPoint(uv);
    const KyrMathPoint2D image = map * KyrMathPoint2D(uv.GetU(), uv.GetV());
    const KyrMathPoint onB = b->EvalPoint(KyrSurParam(image));
    EXPECT_NEAR(onA.GetX(), onB.GetX(), 1e-12);
    EXPECT_NEAR(onA.GetY(), onB.GetY(), 1e-12);
  }
  EXPECT_EQ(map.GetDeterminantSign(), -1);
  // The map is remembered with the pair.
  KyrMathTransformation2D recorded;
  unsigned char accepted = 0;
  double deviation = 0;
  int hasMap = 0;
  ASSERT_TRUE(classes_.GetRelation(a, b, accepted, deviation, &recorded, hasMap));
  EXPECT_EQ(hasMap, 1);
  EXPECT_EQ(recorded, map);
  // Indices out of range and a missing transformation are null reports answering 1.
  const long before = KyrOrxnullHooks::Count();
  EXPECT_EQ(comparison.ComputeTransformation(&map, 0, 2, 1, nullptr, nullptr), 1);
  EXPECT_EQ(comparison.ComputeTransformation(&map, 1, 3, 1, nullptr, nullptr), 1);
  EXPECT_EQ(comparison.ComputeTransformation(nullptr, 1, 2, 1, nullptr, nullptr), 1);
  EXPECT_EQ(KyrOrxnullHooks::Count() - before, 3);
}

// With reordering, the plane closest to the others comes first; planes of equal deviation sums
// keep their list order.
// The map of two elementary surfaces of one kind, whose pair is already decided without a map,
// carries the parameters of a point of the first to those of the same point of the second: the
// frames differ by where the angle starts, the handedness, the sense of the axis and, for the
// kinds whose v is a height, the origin along the axis.
struct ElementaryMapRow {
  const char* name;
  unsigned kind;  // 0x6051005 cylinder, 0x6053005 cone, 0x6052005 sphere, 0x6054005 torus
  KyrMathVector firstB, secondB, thirdB;
  double heightB;  // the origin of the second surface along the z axis
  int orientation;
};

void PrintTo(const ElementaryMapRow& row, std::ostream* os) { *os << row.name; }

class KyrSimplifyTolerantElementaryMapTest
    : public KyrSimplifyTolerantSurfacesTest,
      public ::testing::WithParamInterface<ElementaryMapRow> {
 protected:
  KyrSurface* Make(unsigned kind, const KyrMathVector& first, const KyrMathVector& second,
                   const KyrMathVector& third, double height) {
    KyrMathAxis axis;
    axis.Set(KyrMathPoint(0, 0, height), first, second, third);
    switch (kind) {
      case 0x6051005:
        return factory_.CreateCylinder(axis, 2.0);
      case 0x6053005:  // the same cone whatever the height of its origin
        return factory_.CreateCone(axis, 1.0 + height * std::tan(0.3), 0.3);
      case 0x6052005:
        return factory_.CreateSphere(axis, 2.0);
      default:
        return factory_.CreateTorus(axis, 3.0, 1.0);
    }
  }
};

TEST_P(KyrSimplifyTolerantElementaryMapTest, Transformation_MapsParametersOfTheSamePoint) {
  const ElementaryMapRow& row = GetParam();
  KyrSurface* a =
      Make(row.kind, KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0), KyrMathVector(0, 0, 1), 0.0);
  KyrSurface* b = Make(row.kind, row.firstB, row.secondB, row.thirdB, row.heightB);
  ASSERT_TRUE(a && b);
  classes_.SetRelation(a, b, 1, 0.0, nullptr);
  KyrSimplifyTolerantSurfacesOperator comparison(&factory_, &data_, &classes_);
  KyrListPtrKyrSurface list;
  list.Append(a);
  list.Append(b);
  ASSERT_EQ(comparison.SetSurfaces(&list), 1);
  EXPECT_EQ(comparison.GetCommonType(), row.kind);
  KyrMathTransformation2D map;
  EXPECT_EQ(comparison.ComputeTransformation(&map, 1, 2, 0, nullptr, nullptr), 1);
  for (double u : {0.0, 1.0, 4.0})
    for (double v : {0.2, 0.6, 1.2}) {
      const KyrMathPoint2D image = map * KyrMathPoint2D(u, v);
      const KyrMathPoint onA = a->EvalPoint(KyrSurParam(u, v));
      const KyrMathPoint onB = b->EvalPoint(KyrSurParam(image));
      EXPECT_NEAR((onA - onB).Norm(), 0.0, 1e-9) << "u " << u << " v " << v;
    }
  EXPECT_EQ(comparison.GetOrientation(1, 2), row.orientation);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, KyrSimplifyTolerantElementaryMapTest,
    ::testing::Values(ElementaryMapRow{"CylinderTurnedAndRaised", 0x6051005, KyrMathVector(0, 1, 0),
                                       KyrMathVector(-1, 0, 0), KyrMathVector(0, 0, 1), 1.5, 1},
                      ElementaryMapRow{"CylinderAxisReversed", 0x6051005, KyrMathVector(1, 0, 0),
                                       KyrMathVector(0, 1, 0), KyrMathVector(0, 0, -1), -0.5, -1},
                      ElementaryMapRow{"ConeLeftHandedRaised", 0x6053005, KyrMathVector(-1, 0, 0),
                                       KyrMathVector(0, 1, 0), KyrMathVector(0, 0, 1), 0.8, -1},
                      ElementaryMapRow{"SphereAxisReversed", 0x6052005, KyrMathVector(0, 1, 0),
                                       KyrMathVector(1, 0, 0), KyrMathVector(0, 0, -1), 0.0, 1},
                      ElementaryMapRow{"TorusTurned", 0x6054005, KyrMathVector(-1, 0, 0),
                                       KyrMathVector(0, -1, 0), KyrMathVector(0, 0, 1), 0.0, 1}),
    [](const ::testing::TestParamInfo<ElementaryMapRow>& info) {
      return std::string(info.param.name);
    });

// With the check, the rectangle of the first cylinder carried onto the second (a quarter turn
// further) must lie in the second's rectangle, up to whole turns.
TEST_F(KyrSimplifyTolerantSurfacesTest, TransformationCheck_RectanglesOfClosedSurfaces) {
  KyrSurface* a = factory_.CreateCylinder(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1), 2.0);
  KyrMathAxis quarter;
  quarter.Set(KyrMathPoint(0, 0, 0), KyrMathVector(0, -1, 0), KyrMathVector(1, 0, 0),
              KyrMathVector(0, 0, 1));
  KyrSurface* b = factory_.CreateCylinder(quarter, 2.0);
  ASSERT_TRUE(a && b);
  classes_.SetRelation(a, b, 1, 0.0, nullptr);
  KyrSimplifyTolerantSurfacesOperator comparison(&factory_, &data_, &classes_);
  KyrListPtrKyrSurface list;
  list.Append(a);
  list.Append(b);
  ASSERT_EQ(comparison.SetSurfaces(&list), 1);
  // [0, 1] of a is [pi / 2, pi / 2 + 1] of b.
  const KyrSurLimits onA(0.0, 0.0, 1.0, 1.0);
  struct Case {
    const char* name;
    KyrSurLimits onB;
    int answer;
  };
  const Case cases[] = {
      {"Containing", KyrSurLimits(1.5, -1.0, 2.7, 2.0), 1},
      {"ContainingOneTurnLater", KyrSurLimits(1.5 + 2 * M_PI, -1.0, 2.7 + 2 * M_PI, 2.0), 1},
      {"TooNarrowInU", KyrSurLimits(1.6, -1.0, 2.7, 2.0), 0},
      {"TooNarrowInV", KyrSurLimits(1.5, 0.5, 2.7, 2.0), 0},
  };
  for (const Case& c : cases) {
    KyrMathTransformation2D map;
    EXPECT_EQ(comparison.ComputeTransformation(&map, 1, 2, 1, &onA, &c.onB), c.answer) << c.name;
  }
}

TEST_F(KyrSimplifyTolerantSurfacesTest, Reorder_ClosestFirstAndEqualSumsKeepTheirOrder) {
  KyrPlane* a = Plane(0.0);
  KyrPlane* b = Plane(0.005);
  KyrPlane* c = Plane(0.009);
  for (KyrPlane* p : {a, b, c}) Register(p, 1.0);
  {
    // Sums: a 0.014, b 0.009, c 0.013.
    KyrSimplifyTolerantSurfacesOperator comparison(&factory_, &data_, &classes_);
    KyrListPtrKyrSurface list;
    for (KyrPlane* p : {a, b, c}) list.Append(p);
    ASSERT_EQ(comparison.SetSurfaces(&list), 1);
    comparison.SetReorder(1);
    comparison.Run();
    ASSERT_EQ(list.Size(), 3);
    EXPECT_EQ(list[1], b);
    EXPECT_EQ(list[2], c);
    EXPECT_EQ(list[3], a);
    EXPECT_EQ(comparison.GetAcceptance(1, nullptr), 1);
  }
  {
    // Without reordering the list stays as given.
    KyrSimplifyTolerantSurfacesOperator comparison(&factory_, &data_, &classes_);
    KyrListPtrKyrSurface list;
    for (KyrPlane* p : {a, b, c}) list.Append(p);
    ASSERT_EQ(comparison.SetSurfaces(&list), 1);
    comparison.Run();
    EXPECT_EQ(list[1], a);
  }
  {
    KyrPlane* twin = Plane(0.0);
    Register(twin, 1.0);
    KyrSimplifyTolerantSurfacesOperator comparison(&factory_, &data_, &classes_);
    KyrListPtrKyrSurface list;
    list.Append(twin);
    list.Append(a);
    ASSERT_EQ(comparison.SetSurfaces(&list), 1);
    comparison.SetReorder(1);
    comparison.Run();
    EXPECT_EQ(list[1], twin);
    EXPECT_EQ(list[2], a);
  }
}

// A decided pair is read back from the equivalence classes, never compared again; one surface
// is accepted without comparison; an empty list is a null report.
TEST_F(KyrSimplifyTolerantSurfacesTest, Memory_SingleSurfaceAndEmptyList) {
  KyrPlane* a = Plane(0.0);
  KyrPlane* b = Plane(0.005);
  Register(a, 1.0);
  Register(b, 1.0);
  KyrListPtrKyrSurface list;
  list.Append(a);
  list.Append(b);
  {
    KyrSimplifyTolerantSurfacesOperator comparison(&factory_, &data_, &classes_);
    ASSERT_EQ(comparison.SetSurfaces(&list), 1);
    comparison.Run();
    EXPECT_EQ(comparison.GetAcceptance(1, nullptr), 1);
  }
  classes_.SetRelation(a, b, 0, 0.5, nullptr);  // what the classes hold wins
  {
    KyrSimplifyTolerantSurfacesOperator comparison(&factory_, &data_, &classes_);
    ASSERT_EQ(comparison.SetSurfaces(&list), 1);
    comparison.Run();
    unsigned char flags[2] = {9, 9};
    EXPECT_EQ(comparison.GetAcceptance(1, flags), 0);
    EXPECT_EQ(comparison.GetAcceptance(0, nullptr), 1);
    EXPECT_EQ(flags[0], 0);
    EXPECT_EQ(flags[1], 1);
    // Reordered, b (sum 0.005) goes before a (sum 0.5) and the flags go with them.
    comparison.SetReorder(1);
    comparison.Run();
    EXPECT_EQ(list[1], b);
    EXPECT_EQ(list[2], a);
    comparison.GetAcceptance(1, flags);
    EXPECT_EQ(flags[0], 1);
    EXPECT_EQ(flags[1], 0);
  }
  {
    KyrSimplifyTolerantSurfacesOperator comparison(&factory_, &data_, &classes_);
    KyrPlane* alone = Plane(3.0);
    KyrListPtrKyrSurface one;
    one.Append(alone);
    ASSERT_EQ(comparison.SetSurfaces(&one), 1);
    comparison.Run();
    EXPECT_EQ(comparison.GetAcceptance(1, nullptr), 1);
    unsigned char accepted = 0;
    double deviation = 0;
    int hasMap = 0;
    EXPECT_FALSE(classes_.GetRelation(alone, alone, accepted, deviation, nullptr, hasMap));
  }
  KyrSimplifyTolerantSurfacesOperator comparison(&factory_, &data_, &classes_);
  KyrSimplifyTolerantSurfacesOperator withoutClasses(&factory_, &data_, nullptr);
  const long before = KyrOrxnullHooks::Count();
  KyrListPtrKyrSurface empty;
  EXPECT_EQ(comparison.SetSurfaces(&empty), 0);
  EXPECT_EQ(comparison.SetSurfaces(nullptr), 0);
  EXPECT_EQ(KyrOrxnullHooks::Count() - before, 2);
  ASSERT_EQ(withoutClasses.SetSurfaces(&list), 1);
  EXPECT_EQ(withoutClasses.Run(), 0);  // nothing to remember in: a null report
  EXPECT_EQ(KyrOrxnullHooks::Count() - before, 3);
}

// A list that mixes kinds (a plane and a cylinder, in either order) is refused at once: no pair
// is compared, and the classes learn no relation.
TEST_F(KyrSimplifyTolerantSurfacesTest, Surfaces_MixedKindsRefusedWithoutComparison) {
  KyrPlane* plane = Plane(0.0);
  KyrSurface* cylinder =
      factory_.CreateCylinder(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1), 2.0);
  Register(plane, 1.0);
  classes_.RegisterSupport(cylinder, KyrSurLimits(0, 0, 1, 1), 0.0);
  for (const bool planeFirst : {true, false}) {
    SCOPED_TRACE(planeFirst);
    KyrListPtrKyrSurface list;
    list.Append(planeFirst ? static_cast<KyrSurface*>(plane) : cylinder);
    list.Append(planeFirst ? cylinder : static_cast<KyrSurface*>(plane));
    KyrSimplifyTolerantSurfacesOperator comparison(&factory_, &data_, &classes_);
    EXPECT_EQ(comparison.SetSurfaces(&list), 0);
    unsigned char accepted = 0;
    double deviation = 0.0;
    int hasTransformation = 0;
    EXPECT_FALSE(
        classes_.GetRelation(plane, cylinder, accepted, deviation, nullptr, hasTransformation));
    EXPECT_FALSE(
        classes_.GetRelation(cylinder, plane, accepted, deviation, nullptr, hasTransformation));
  }
}

}  // namespace
