// The geometric type codes: the hierarchical test and the matrix of every class against every
// code.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KyrBSplineCurve.h"
#include "KyrCartesianPoint.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrGeometricTypes.h"
#include "KyrIOrxObject.h"
#include "KyrLine.h"
#include "KyrMacroPoint.h"
#include "KyrMathDirection.h"
#include "KyrPLine.h"
#include "KyrPSpline.h"
#include "KyrPlane.h"
#include "KyrPointOnCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrPointOnSurface.h"
#include "KyrSplineData.h"

using T = KyrGeometricTypes;

// The last hex digit of the second code is its depth, and that many leading digits of the two
// codes, written with eight digits, have to agree. Against 03740004, the code 03700003 compares
// 037 with 037 and passes, while 03710004 compares 0374 with 0371 and fails. The test goes one
// way: with 03740004 as the second code the depth is 4, and 0370 differs from 0374.
TEST(KyrGeometricTypesTest, IsTypeCodeOf_ComparesTheTopDigitsOfTheDepth) {
  EXPECT_EQ(T::IsTypeCodeOf(0x3740004, 0x3740004), 1);
  EXPECT_EQ(T::IsTypeCodeOf(0x3740004, 0x3700003), 1);
  EXPECT_EQ(T::IsTypeCodeOf(0x3740004, 0x3000002), 1);
  EXPECT_EQ(T::IsTypeCodeOf(0x3740004, 0x3710004), 0);  // a sibling
  EXPECT_EQ(T::IsTypeCodeOf(0x3700003, 0x3740004), 0);  // the family is not the member
  EXPECT_EQ(T::IsTypeCodeOf(0x3740004, 1), 1);          // any object
  EXPECT_EQ(T::IsTypeCodeOf(0x8011005, 1), 1);
  EXPECT_EQ(T::IsTypeCodeOf(0x3740004, 0), 1);          // depth 0 compares nothing
  EXPECT_EQ(T::IsTypeCodeOf(0x3740004, 0x3740008), 0);  // depth above 7
  EXPECT_EQ(T::IsTypeCodeOf(0x8011005, 0x3000002), 0);  // topology is no geometry
}

namespace {
struct TypeRow {
  const char* name;
  unsigned ownCode;
  // The list has to be complete over kCodes, because a code left out of it is expected to answer
  // 0. A code added to kCodes must also be added to the rows of the classes that pass it.
  std::vector<unsigned> passes;  // the codes of the table that the object passes
};

// No row below passes the conic, circle, intersection curve or p-circle code, so those four are
// tested for refusal alone.
const std::vector<unsigned> kCodes = {T::kPoint,
                                      T::kCartesianPoint,
                                      T::kMacroPoint,
                                      T::kPointOnCurve,
                                      T::kPointOnEdgeCurve,
                                      T::kPointOnSurface,
                                      T::kCurve,
                                      T::kConic,
                                      T::kCircle,
                                      T::kEdgeCurve,
                                      T::kIntersectionCurve,
                                      T::kLine,
                                      T::kPCurve,
                                      T::kPCircle,
                                      T::kPLine,
                                      T::kBSplineCurve,
                                      T::kPSpline,
                                      T::kSurface,
                                      T::kPlane};

// Makes one object per name on supports shared within a test. The line, plane, p-line and edge
// curve are created at first use and kept, so asking twice gives the same object; the points and
// splines are new at each call.
class KyrGeometricTypesMatrixTest : public ::testing::Test {
 protected:
  KyrGeometry* Make(const std::string& name) {
    if (name == "cartesian point") return factory_.CreateCartesianPoint(KyrMathPoint(1, 2, 3));
    if (name == "macro point") return factory_.CreateMacroPoint();
    if (name == "line") return line();
    if (name == "plane") return plane();
    if (name == "p-line") return pline();
    // Dimension 3 and degree 1: the six pole values make two poles, and two poles need 2 + 1 + 1 =
    // 4 knots. The empty last list means no weights.
    if (name == "b-spline curve")
      return factory_.CreateBSplineCurve(KyrSplineData(3, 1, {0, 0, 1, 1}, {0, 0, 0, 1, 0, 0}, {}));
    if (name == "p-spline")
      return factory_.CreatePSpline(plane(), KyrSplineData(2, 1, {0, 0, 1, 1}, {0, 0, 1, 1}, {}));
    if (name == "edge curve") return edgeCurve();
    if (name == "point on curve") return factory_.CreatePointOnCurve(line(), KyrCrvParam(0.5));
    if (name == "point on surface") {
      return factory_.CreatePointOnSurface(plane(), KyrSurParam(1, 1));
    }
    // edgeCurve() is built on the same cached line that line() returns, so the pair's curve is a
    // member of the edge curve in whichever order the arguments are evaluated.
    if (name == "point on edge curve") {
      return factory_.CreatePointOnEdgeCurve(line(), KyrCrvParam(0.5), edgeCurve());
    }
    // A name that matches no branch gives null, which the matrix test reports under the row's
    // name.
    return nullptr;
  }
  KyrLine* line() {
    if (!line_) line_ = factory_.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
    return line_;
  }
  KyrPlane* plane() {
    if (!plane_) plane_ = factory_.CreatePlane(KyrMathPoint(), KyrMathDirection(0, 0, 1));
    return plane_;
  }
  KyrPLine* pline() {
    if (!pline_) pline_ = factory_.CreatePLine(plane(), KyrSurParam(0, 0), KyrSurParam(1, 0));
    return pline_;
  }
  KyrEdgeCurve* edgeCurve() {
    if (!edgeCurve_) edgeCurve_ = factory_.CreateEdgeCurve(line());
    return edgeCurve_;
  }

  KyrGeoFactory factory_;
  KyrLine* line_ = nullptr;
  KyrPlane* plane_ = nullptr;
  KyrPLine* pline_ = nullptr;
  KyrEdgeCurve* edgeCurve_ = nullptr;
};
}  // namespace

// Takes the full product of rows and codes, so a class that passes a sibling's code fails here
// just as one that misses its own family does.
TEST_F(KyrGeometricTypesMatrixTest, EveryClass_PassesItsOwnCodeAndItsFamiliesOnly) {
  const std::vector<TypeRow> rows = {
      {"cartesian point", T::kCartesianPoint, {T::kPoint, T::kCartesianPoint}},
      {"macro point", T::kMacroPoint, {T::kPoint, T::kMacroPoint}},
      {"point on curve", T::kPointOnCurve, {T::kPoint, T::kPointOnCurve}},
      {"point on edge curve",
       T::kPointOnEdgeCurve,
       {T::kPoint, T::kPointOnCurve, T::kPointOnEdgeCurve}},
      {"point on surface", T::kPointOnSurface, {T::kPoint, T::kPointOnSurface}},
      {"line", T::kLine, {T::kCurve, T::kLine}},
      {"p-line", T::kPLine, {T::kCurve, T::kPCurve, T::kPLine}},
      {"b-spline curve", T::kBSplineCurve, {T::kCurve, T::kBSplineCurve}},
      {"p-spline", T::kPSpline, {T::kCurve, T::kPCurve, T::kPSpline}},
      {"edge curve", T::kEdgeCurve, {T::kCurve, T::kEdgeCurve}},
      {"plane", T::kPlane, {T::kSurface, T::kPlane}},
  };
  for (const TypeRow& row : rows) {
    SCOPED_TRACE(row.name);
    KyrGeometry* object = Make(row.name);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->GetVolatileType(), row.ownCode);
    for (unsigned code : kCodes) {
      bool expected = false;
      for (unsigned pass : row.passes) expected = expected || pass == code;
      EXPECT_EQ(object->IsATypeOf(code), expected ? 1 : 0) << std::hex << "code 0x" << code;
    }
    // The same answers through the object's interface.
    KyrIOrxObject* itf = object->GetInterface();
    ASSERT_NE(itf, nullptr);
    EXPECT_EQ(itf->GetBoundImplementation(), object);
    EXPECT_EQ(itf->IsImplementationOfType(row.ownCode), 1);
    EXPECT_EQ(itf->GetImplementationForType(1), object);
    // The code begins with 8 and has depth 5, so its leading digits differ from those of the
    // geometry in the rows and the lookup has to give null.
    EXPECT_EQ(itf->GetImplementationForType(0x8010005), nullptr);
  }
}

// Class names form a second way to ask for a type, beside the numeric codes. The p-line must
// answer for its parents KyrPCurve and KyrGeometry and refuse KyrPoint.
TEST_F(KyrGeometricTypesMatrixTest, ClassNames_AreTheClassesOwn) {
  EXPECT_STREQ(Make("p-line")->IsA(), "KyrPLine");
  EXPECT_EQ(Make("p-line")->IsAKindOf("KyrPCurve"), 1);
  EXPECT_EQ(Make("p-line")->IsAKindOf("KyrGeometry"), 1);
  EXPECT_EQ(Make("p-line")->IsAKindOf("KyrPoint"), 0);
  EXPECT_STREQ(Make("point on edge curve")->IsA(), "KyrPointOnEdgeCurve");
  EXPECT_EQ(Make("point on edge curve")->IsAKindOf("KyrPointOnCurve"), 1);
}

TEST_F(KyrGeometricTypesMatrixTest, NewSameType_MakesABlankObjectOfTheSameClass) {
  for (const char* name : {"cartesian point", "macro point", "point on curve", "point on surface",
                           "point on edge curve", "line", "p-line", "edge curve", "plane"}) {
    SCOPED_TRACE(name);
    KyrGeometry* object = Make(name);
    // The factory is passed in and must be the container of the blank. Only the type and the
    // container are compared, since a blank has no geometry to match that of its model.
    KyrOrxObject* blank = object->NewSameType(&factory_);
    ASSERT_NE(blank, nullptr);
    EXPECT_EQ(blank->GetVolatileType(), object->GetVolatileType());
    EXPECT_EQ(blank->GetContainer(), &factory_);
  }
}
