// Comparison of geometries: the platform operator's rules for points, lines, circles, planes and
// edge curves within the factory resolution (just inside, just outside), its results for kinds it
// does not compare, the bigger-geometry option, the store of same pairs, and how the comparison
// context maps the operator's results to outcomes.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <utility>

#include "HashTableAssocList.h"
#include "KyrCartesianPoint.h"
#include "KyrCircle.h"
#include "KyrCompareContext.h"
#include "KyrCompareGeometryOpe.h"
#include "KyrCompareTopoContext.h"
#include "KyrCompareTopoContextImp.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrIntersectionCurve.h"
#include "KyrLine.h"
#include "KyrMacroPoint.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrPointOnSurface.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSurLimits.h"
#include "KyrSurParam.h"
#include "KyrTestBrep.h"
#include "KyrVqBody.h"

namespace {

using Pair = std::pair<KyrGeometry*, KyrGeometry*>;

// Pairs of geometries made on one factory are compared at three levels: the operator on its own,
// the context's CompareGeometries, and the public Compare on interfaces. The table of cases runs
// through the last two and expects one verdict from both, while the single tests read the
// operator's raw results or change one setting at a time. Shifts are given as fractions of the
// factory's resolution, 0.9 to stay inside and 1.1 to step outside, so the cases follow that value
// if it changes. An operator is given its two geometries, run, read and then removed; a context is
// released at the end.
struct GeometryCase {
  const char* name;
  std::function<Pair(KyrGeoFactory&, double)> make;  // factory, resolution
  KyrCompareTopologyOutcome expected;
};

// Lets GoogleTest print the case by name, since it cannot print the function member.
void PrintTo(const GeometryCase& c, std::ostream* os) { *os << c.name; }

KyrMathPoint P(double x, double y, double z) { return KyrMathPoint(x, y, z); }
KyrMathDirection D(double x, double y, double z) {
  return KyrMathDirection(KyrMathVector(x, y, z));
}

const GeometryCase kGeometryCases[] = {
    {"PointsAtOnePosition",
     [](KyrGeoFactory& f, double) {
       return Pair(f.CreateCartesianPoint(P(1, 2, 3)), f.CreateCartesianPoint(P(1, 2, 3)));
     },
     Outcome_Same},
    {"PointsJustInsideResolution",
     [](KyrGeoFactory& f, double r) {
       // The shift is along one axis, so the distance is exactly 0.9 of the resolution. The
       // outside case shifts z instead of x, so more than one coordinate is covered.
       return Pair(f.CreateCartesianPoint(P(1, 2, 3)),
                   f.CreateCartesianPoint(P(1 + 0.9 * r, 2, 3)));
     },
     Outcome_Same},
    {"PointsJustOutsideResolution",
     [](KyrGeoFactory& f, double r) {
       return Pair(f.CreateCartesianPoint(P(1, 2, 3)),
                   f.CreateCartesianPoint(P(1, 2, 3 + 1.1 * r)));
     },
     Outcome_Different},
    {"CartesianPointAgainstPointOnSurface",
     [](KyrGeoFactory& f, double) {
       KyrPlane* plane = f.CreatePlane(P(0, 0, 0), D(0, 0, 1));
       KyrPointOnSurface* onPlane = f.CreatePointOnSurface(plane, KyrSurParam(0.5, 0.25));
       // The position is read back from the point on the surface, so the two coincide whatever
       // axes the plane has chosen for itself. What differs is only the kind of point.
       return Pair(f.CreateCartesianPoint(onPlane->GetMathPoint()), onPlane);
     },
     Outcome_Same},
    {"MacroPointAgainstItsPosition",
     [](KyrGeoFactory& f, double) {
       KyrMacroPoint* macro = f.CreateMacroPoint();
       // The macro point takes its position from the point added to it. The other side is a
       // separate cartesian point, so the match comes from the position and not from identity.
       macro->AddPoint(f.CreateCartesianPoint(P(4, 0, 0)));
       return Pair(macro, f.CreateCartesianPoint(P(4, 0, 0)));
     },
     Outcome_Same},
    {"LinesOneCarrierOtherSpeed",
     [](KyrGeoFactory& f, double) {
       // Both lines run along the x axis in the same sense, the first covering 1 per unit of
       // parameter and the second 3, from another origin. Only the carrier and its sense count.
       return Pair(f.CreateLine(P(0, 0, 0), P(1, 0, 0)), f.CreateLine(P(2, 0, 0), P(5, 0, 0)));
     },
     Outcome_Same},
    {"LinesReversed",
     [](KyrGeoFactory& f, double) {
       // The two lines cover the same points in space and differ in sense alone, which is enough
       // to make them different.
       return Pair(f.CreateLine(P(0, 0, 0), P(1, 0, 0)), f.CreateLine(P(1, 0, 0), P(0, 0, 0)));
     },
     Outcome_Different},
    {"LinesOffsetJustInside",
     [](KyrGeoFactory& f, double r) {
       // Both defining points move by the same amount, so the lines stay parallel and the offset
       // is the only quantity tested.
       return Pair(f.CreateLine(P(0, 0, 0), P(1, 0, 0)),
                   f.CreateLine(P(0, 0.9 * r, 0), P(1, 0.9 * r, 0)));
     },
     Outcome_Same},
    {"LinesOffsetJustOutside",
     [](KyrGeoFactory& f, double r) {
       return Pair(f.CreateLine(P(0, 0, 0), P(1, 0, 0)),
                   f.CreateLine(P(0, 1.1 * r, 0), P(1, 1.1 * r, 0)));
     },
     Outcome_Different},
    {"LinesAtAnAngle",
     [](KyrGeoFactory& f, double) {
       // The lines cross at the origin, at 45 degrees. A common point must not be enough.
       return Pair(f.CreateLine(P(0, 0, 0), P(1, 0, 0)), f.CreateLine(P(0, 0, 0), P(1, 1, 0)));
     },
     Outcome_Different},
    {"CirclesRadiusJustInside",
     [](KyrGeoFactory& f, double r) {
       // Centre and axis are equal, so the gap between the circles is the difference in radius all
       // the way round.
       return Pair(f.CreateCircle(P(0, 0, 0), D(0, 0, 1), 2.0),
                   f.CreateCircle(P(0, 0, 0), D(0, 0, 1), 2.0 + 0.9 * r));
     },
     Outcome_Same},
    {"CirclesRadiusJustOutside",
     [](KyrGeoFactory& f, double r) {
       return Pair(f.CreateCircle(P(0, 0, 0), D(0, 0, 1), 2.0),
                   f.CreateCircle(P(0, 0, 0), D(0, 0, 1), 2.0 + 1.1 * r));
     },
     Outcome_Different},
    {"CirclesCentreJustOutside",
     [](KyrGeoFactory& f, double r) {
       // With equal radii, the shift of the centre alone has to be noticed.
       return Pair(f.CreateCircle(P(0, 0, 0), D(0, 0, 1), 2.0),
                   f.CreateCircle(P(1.1 * r, 0, 0), D(0, 0, 1), 2.0));
     },
     Outcome_Different},
    {"CirclesTurningTheOtherWay",
     [](KyrGeoFactory& f, double) {
       // The circle is the same set of points, but the opposite axis makes it turn the other way,
       // so it is treated like the reversed line.
       return Pair(f.CreateCircle(P(0, 0, 0), D(0, 0, 1), 2.0),
                   f.CreateCircle(P(0, 0, 0), D(0, 0, -1), 2.0));
     },
     Outcome_Different},
    {"LineAgainstCircle",
     [](KyrGeoFactory& f, double) {
       return Pair(f.CreateLine(P(0, 0, 0), P(1, 0, 0)),
                   f.CreateCircle(P(0, 0, 0), D(0, 0, 1), 2.0));
     },
     Outcome_Different},
    {"PlanesOtherFrameSameNormal",
     [](KyrGeoFactory& f, double) {
       // The origin (3, 4, 0) lies in the plane z = 0, and y crossed with -x gives z, the normal
       // of the first plane. The origin and the axes within the plane are free; position and
       // normal are not.
       return Pair(f.CreatePlane(P(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0)),
                   f.CreatePlane(P(3, 4, 0), KyrMathVector(0, 1, 0), KyrMathVector(-1, 0, 0)));
     },
     Outcome_Same},
    {"PlanesOffsetJustInside",
     [](KyrGeoFactory& f, double r) {
       return Pair(f.CreatePlane(P(0, 0, 0), D(0, 0, 1)),
                   f.CreatePlane(P(0, 0, 0.9 * r), D(0, 0, 1)));
     },
     Outcome_Same},
    {"PlanesOffsetJustOutside",
     [](KyrGeoFactory& f, double r) {
       return Pair(f.CreatePlane(P(0, 0, 0), D(0, 0, 1)),
                   f.CreatePlane(P(0, 0, 1.1 * r), D(0, 0, 1)));
     },
     Outcome_Different},
    {"PlanesFlipped",
     [](KyrGeoFactory& f, double) {
       // Both planes hold the same points, so the side the normal points to is what makes the
       // difference.
       return Pair(f.CreatePlane(P(0, 0, 0), D(0, 0, 1)), f.CreatePlane(P(0, 0, 0), D(0, 0, -1)));
     },
     Outcome_Different},
    {"EdgeCurvesOnOneCarrier",
     [](KyrGeoFactory& f, double) {
       // The lines are defined up to x = 1 and x = 2, but have one carrier. The edge curves are
       // compared through the lines they are made from.
       return Pair(f.CreateEdgeCurve(f.CreateLine(P(0, 0, 0), P(1, 0, 0))),
                   f.CreateEdgeCurve(f.CreateLine(P(0, 0, 0), P(2, 0, 0))));
     },
     Outcome_Same},
    {"EdgeCurveAgainstItsOwnLine",
     [](KyrGeoFactory& f, double) {
       // One side wraps the other, so the classes differ while the geometry is one and the same. A
       // wrapper must not count as another kind.
       KyrLine* line = f.CreateLine(P(0, 0, 0), P(1, 0, 0));
       return Pair(f.CreateEdgeCurve(line), line);
     },
     Outcome_Same},
    {"PointAgainstCurve_KindsDiffer",
     [](KyrGeoFactory& f, double) {
       // The point lies on the line, yet the kinds decide. The verdict is a difference, not an
       // error.
       return Pair(f.CreateCartesianPoint(P(0, 0, 0)), f.CreateLine(P(0, 0, 0), P(1, 0, 0)));
     },
     Outcome_Different},
    {"CurveAgainstSurface_KindsDiffer",
     [](KyrGeoFactory& f, double) {
       return Pair(f.CreateLine(P(0, 0, 0), P(1, 0, 0)), f.CreatePlane(P(0, 0, 0), D(0, 0, 1)));
     },
     Outcome_Different},
    {"CurvesOnTwoCopiesOfAPlane",
     [](KyrGeoFactory& f, double) {
       // The planes are separate objects at one place, so the match cannot rest on a shared
       // surface. The different ends, 1 and 2 along u, show that the extent is not compared
       // either.
       KyrPlane* plane1 = f.CreatePlane(P(0, 0, 0), D(0, 0, 1));
       KyrPlane* plane2 = f.CreatePlane(P(0, 0, 0), D(0, 0, 1));
       return Pair(f.CreatePLine(plane1, KyrSurParam(0, 0), KyrSurParam(1, 0)),
                   f.CreatePLine(plane2, KyrSurParam(0, 0), KyrSurParam(2, 0)));
     },
     Outcome_Same},
    {"CurveOnPlaneAgainstItsLine",
     [](KyrGeoFactory& f, double) {
       // With u along x and v along y at z = 1, the first curve runs from (0, 0, 1) to (0, 1, 1).
       // The line goes from y = 3 to y = 4 on that same carrier and in the same sense.
       KyrPlane* plane = f.CreatePlane(P(0, 0, 1), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0));
       return Pair(f.CreatePLine(plane, KyrSurParam(0, 0), KyrSurParam(0, 1)),
                   f.CreateLine(P(0, 3, 1), P(0, 4, 1)));
     },
     Outcome_Same},
    {"CurvesOnPlaneRunningApart",
     [](KyrGeoFactory& f, double) {
       // One plane serves both curves, so the only difference left is the sense, with the two
       // parameter points swapped.
       KyrPlane* plane = f.CreatePlane(P(0, 0, 0), D(0, 0, 1));
       return Pair(f.CreatePLine(plane, KyrSurParam(0, 0), KyrSurParam(1, 0)),
                   f.CreatePLine(plane, KyrSurParam(1, 0), KyrSurParam(0, 0)));
     },
     Outcome_Different},
    // Two intersection curves of p-lines on the same two planes: each stands for its p-line on
    // the floor, the same line of space.
    {"IntersectionCurvesOfPlanes_ComparedByTheirPLines",
     [](KyrGeoFactory& f, double) {
       // Called twice, so the two curves share no plane and no p-line. On both the floor and the
       // wall, u runs along x, so the p-lines (0,0)-(1,0) meet in space, as the intersection
       // needs.
       auto make = [&f]() -> KyrGeometry* {
         KyrPlane* floor =
             f.CreatePlane(P(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0));
         KyrPlane* wall = f.CreatePlane(P(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 0, 1));
         return f.CreateIntersectionCurve(
             f.CreatePLine(floor, KyrSurParam(0, 0), KyrSurParam(1, 0)),
             f.CreatePLine(wall, KyrSurParam(0, 0), KyrSurParam(1, 0)));
       };
       return Pair(make(), make());
     },
     Outcome_Same},
};

// The pair is made in the test body and not in SetUp, as the factory is all a case needs.
class KyrCompareTopoGeometryCases : public ::testing::TestWithParam<GeometryCase> {
 protected:
  void SetUp() override {
    context_ = KyrCompareTopoContext::Create(&factory_, &configuration_);
    ASSERT_NE(context_, nullptr);
  }
  void TearDown() override {
    // GoogleTest calls TearDown even after a fatal failure in SetUp, so the context may still be
    // null here.
    if (context_) context_->Release();
  }
  KyrGeoFactory factory_;
  KyrSoftwareConfiguration configuration_;
  KyrCompareTopoContext* context_ = nullptr;
};

TEST_P(KyrCompareTopoGeometryCases, ThroughTheContext_OutcomeOfTheRule) {
  const GeometryCase& c = GetParam();
  const Pair pair = c.make(factory_, factory_.GetResolution());
  ASSERT_NE(pair.first, nullptr);
  ASSERT_NE(pair.second, nullptr);
  // The inner call comes first because it takes the geometries as they are. If only the second
  // check fails, the fault lies in the way through the interfaces.
  EXPECT_EQ(context_->CastToImp()->CompareGeometries(pair.first, pair.second), c.expected);
  // The public entry gives the same verdict on the geometries' interfaces.
  EXPECT_EQ(context_->Compare(pair.first->GetInterface(), pair.second->GetInterface()), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Rules, KyrCompareTopoGeometryCases, ::testing::ValuesIn(kGeometryCases),
                         [](const ::testing::TestParamInfo<GeometryCase>& info) {
                           return std::string(info.param.name);
                         });

// The context is not made here, since the tests below need different configurations or only a bare
// operator.
class KyrCompareTopoGeometryTest : public ::testing::Test {
 protected:
  KyrGeoFactory factory_;
  KyrSoftwareConfiguration configuration_;
};

TEST_F(KyrCompareTopoGeometryTest, OperatorResults_MissingGeometryOrContextIsError) {
  KyrCompareContext context(&configuration_, 0.0);
  KyrCartesianPoint* point = factory_.CreateCartesianPoint(P(0, 0, 0));
  KyrCompareGeometryOpe* ope = CreateKyrCompareGeometry(&factory_, &context);
  ope->SetFirstGeometry(point);
  // A missing geometry is an error of its own, kept apart from a mismatch of kinds, which the
  // second run on the same operator produces.
  ope->SetSecondGeometry(nullptr);
  ope->Run();
  EXPECT_EQ(ope->GetResult(), KyrCompareGeometryOpe::kError);
  // Only the second geometry is replaced. The first one set stays in the operator from one run to
  // the next.
  ope->SetSecondGeometry(factory_.CreateLine(P(0, 0, 0), P(1, 0, 0)));
  ope->Run();
  EXPECT_EQ(ope->GetResult(), KyrCompareGeometryOpe::kDifferentKinds);
  ope->Remove();

  KyrCompareGeometryOpe* lost = CreateKyrCompareGeometry(&factory_, nullptr);
  // The same point goes in on both sides, so the geometry could not be to blame: the missing
  // context alone makes this an error.
  lost->SetFirstGeometry(point);
  lost->SetSecondGeometry(point);
  lost->Run();
  EXPECT_EQ(lost->GetResult(), KyrCompareGeometryOpe::kError);
  lost->Remove();
}

TEST_F(KyrCompareTopoGeometryTest, ContextTolerance_ReplacesTheResolution) {
  KyrCompareContext wide(&configuration_, 0.5);
  KyrCompareGeometryOpe* ope = CreateKyrCompareGeometry(&factory_, &wide);
  ope->SetFirstGeometry(factory_.CreateCartesianPoint(P(0, 0, 0)));
  // The points are 0.4 apart, inside the context's own tolerance of 0.5.
  ope->SetSecondGeometry(factory_.CreateCartesianPoint(P(0.4, 0, 0)));
  ope->Run();
  EXPECT_EQ(ope->GetResult(), KyrCompareGeometryOpe::kSame);
  ope->Remove();
}

TEST_F(KyrCompareTopoGeometryTest, SamePairs_StoredOnceWhenStoringIsOn) {
  KyrCompareContext context(&configuration_, 0.0);
  KyrCartesianPoint* a = factory_.CreateCartesianPoint(P(0, 0, 0));
  KyrCartesianPoint* b = factory_.CreateCartesianPoint(P(0, 0, 0));
  KyrCartesianPoint* far = factory_.CreateCartesianPoint(P(1, 0, 0));
  KyrCompareGeometryOpe* ope = CreateKyrCompareGeometry(&factory_, &context);
  // One operator serves all runs, so both geometries are set again each time and none is left over
  // from the run before.
  auto run = [&](KyrGeometry* first, KyrGeometry* second) {
    ope->SetFirstGeometry(first);
    ope->SetSecondGeometry(second);
    ope->Run();
  };
  run(a, b);
  EXPECT_TRUE(context.GetSameComparedGeometries().empty());  // storing is off
  context.SetStoreSameComparedGeometries(true);
  // Of the next four runs a single pair may be kept: (a, b) comes twice, (a, far) is different,
  // and (a, a) is one object compared with itself. The run made before storing was on leaves
  // nothing behind.
  run(a, b);
  run(a, b);
  run(a, far);
  run(a, a);
  ASSERT_EQ(context.GetSameComparedGeometries().size(), 1u);
  // The pair is kept in the order in which it was compared.
  EXPECT_EQ(context.GetSameComparedGeometries()[0], Pair(a, b));
  ope->Remove();
}

// Two planes with limits of their own, the second holding the first, under a configuration old
// enough for the limits to be compared.
TEST_F(KyrCompareTopoGeometryTest, BiggerSecondPlane_DifferentUnlessReplacementAllowed) {
  // One below the level named here is the last at which limits still take part in the comparison.
  KyrSoftwareConfiguration older(KyrOrxVersionLevel_CompareGeometry_IgnoreCurrentLimits - 1);
  KyrPlane* small = factory_.CreatePlane(P(0, 0, 0), D(0, 0, 1), KyrSurLimits(0, 0, 1, 1));
  // The three planes have one origin and one normal, so only the limits can separate them. This
  // one reaches from -1 to 2 both ways and so goes 1 beyond the small one on every side.
  KyrPlane* big = factory_.CreatePlane(P(0, 0, 0), D(0, 0, 1), KyrSurLimits(-1, -1, 2, 2));
  KyrPlane* copy = factory_.CreatePlane(P(0, 0, 0), D(0, 0, 1), KyrSurLimits(0, 0, 1, 1));
  ASSERT_TRUE(small && big && copy);

  KyrCompareTopoContext* context = KyrCompareTopoContext::Create(&factory_, &older);
  KyrCompareTopoContextImp* imp = context->CastToImp();
  EXPECT_EQ(imp->CompareGeometries(small, copy), Outcome_Same);
  EXPECT_EQ(imp->CompareGeometries(small, big), Outcome_Different);
  EXPECT_EQ(imp->CompareGeometries(big, small), Outcome_Different);
  context->SetAllowReplacementByBiggerGeometry(true);
  // The option is one-sided: the second geometry may be bigger than the first, not smaller.
  // Swapping the arguments below therefore brings the difference back.
  EXPECT_EQ(imp->CompareGeometries(small, big), Outcome_Same);
  EXPECT_EQ(imp->CompareGeometries(big, small), Outcome_Different);
  context->Release();

  // At the current level the limits are not compared: the planes are one plane.
  KyrCompareTopoContext* current = KyrCompareTopoContext::Create(&factory_, &configuration_);
  EXPECT_EQ(current->CastToImp()->CompareGeometries(small, big), Outcome_Same);
  current->Release();
}

TEST_F(KyrCompareTopoGeometryTest, GeometriesSwitchedOff_DistinctGeometriesUnknown) {
  KyrCompareTopoContext* context = KyrCompareTopoContext::Create(&factory_, &configuration_);
  KyrCompareTopoContextImp* imp = context->CastToImp();
  KyrCartesianPoint* a = factory_.CreateCartesianPoint(P(0, 0, 0));
  KyrCartesianPoint* b = factory_.CreateCartesianPoint(P(0, 0, 0));
  // The two points coincide, so with this on they would be the same.
  context->SetCompareGeometries(false);
  // Without looking at the geometry nothing can be said about two separate objects, so the answer
  // is neither same nor different. An object against itself needs no geometry and stays the same.
  EXPECT_EQ(imp->CompareGeometries(a, b), Outcome_Unknown);
  EXPECT_EQ(imp->CompareGeometries(a, a), Outcome_Same);
  // Checked before the null is passed, because an unknown verdict must not mark the context as
  // failed, whereas the null does.
  EXPECT_FALSE(imp->HasFailed());
  EXPECT_EQ(imp->CompareGeometries(a, nullptr), Outcome_Error);
  EXPECT_TRUE(imp->HasFailed());
  context->Release();
}

TEST_F(KyrCompareTopoGeometryTest, SameObjectsList_GeometryPairsBothWays) {
  KyrCompareTopoContext* context = KyrCompareTopoContext::Create(&factory_, &configuration_);
  KyrCartesianPoint* a = factory_.CreateCartesianPoint(P(0, 0, 0));
  KyrCartesianPoint* b = factory_.CreateCartesianPoint(P(0, 0, 0));
  KyrCartesianPoint* far = factory_.CreateCartesianPoint(P(5, 0, 0));
  // The list made later is filled by what this context has compared, so both comparisons have to
  // come first.
  ASSERT_EQ(context->Compare(a->GetInterface(), b->GetInterface()), Outcome_Same);
  ASSERT_EQ(context->Compare(a->GetInterface(), far->GetInterface()), Outcome_Different);
  HashTableAssocList* list = context->CreateSameObjectsAssocList(true, true);
  // One equal pair gives two entries, a leading to b and b leading to a. The pair found different
  // adds none.
  EXPECT_EQ(list->Size(), 2);
  EXPECT_EQ(list->GetNbAssoc(a), 1);
  EXPECT_EQ(list->GetNbAssoc(b), 1);
  EXPECT_EQ(list->IsInside(far), 0);
  delete list;
  // The second argument switches the geometries in. Without it the list is empty, as no topology
  // has been compared here.
  HashTableAssocList* topologiesOnly = context->CreateSameObjectsAssocList(true, false);
  EXPECT_EQ(topologiesOnly->Size(), 0);
  delete topologiesOnly;
  context->Release();
}

TEST_F(KyrCompareTopoGeometryTest, TopologyAgainstGeometry_Different) {
  KyrTestBrep brep(factory_);
  KyrCompareTopoContext* context = KyrCompareTopoContext::Create(&factory_, &configuration_);
  KyrCartesianPoint* point = factory_.CreateCartesianPoint(P(0, 0, 0));
  // Both orders are tried, because either side may be the topology. The mix is a plain difference,
  // unlike two topologies of different kinds, which end in an error.
  EXPECT_EQ(context->Compare(brep.Body()->GetInterface(), point->GetInterface()),
            Outcome_Different);
  EXPECT_EQ(context->Compare(point->GetInterface(), brep.Body()->GetInterface()),
            Outcome_Different);
  context->Release();
}

}  // namespace
