// The sign convention of plane/plane curves on the faces of two overlapping boxes
// A = [0, 2]^3 and B = [1, 3]^3, faces with outward normals: the six pairs (a face of A
// at 2, a face of B at 1, on different axes) give the six edges of A and B's common cube that
// the two boundaries share, every other pair nothing.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "KyrEdgeCurve.h"
#include "platform/geoops/KyrGeoInterFixture.h"
#include "KyrIntersectionSurSur.h"

namespace {

struct BoxFace {
  int axis;          // 0 x, 1 y, 2 z
  double level;      // the coordinate of the face along its axis
  double side;       // +1 outward along the axis, -1 against it
  double low, high;  // the box's range on the other axes
};

KyrMathVector Unit(int axis, double factor) {
  return KyrMathVector(axis == 0 ? factor : 0, axis == 1 ? factor : 0, axis == 2 ? factor : 0);
}

KyrMathPoint Corner(const BoxFace& face, double other) {
  double c[3] = {other, other, other};
  c[face.axis] = face.level;
  return KyrMathPoint(c[0], c[1], c[2]);
}

// The six faces of the box [low, high]^3.
std::vector<BoxFace> FacesOf(double low, double high) {
  std::vector<BoxFace> faces;
  for (int axis = 0; axis < 3; ++axis) {
    faces.push_back({axis, low, -1, low, high});
    faces.push_back({axis, high, +1, low, high});
  }
  return faces;
}

class KyrBoxSignTest : public ::testing::Test {
 protected:
  KyrPlane* PlaneOf(const BoxFace& face, KyrSurLimits& limits) {
    KyrPlane* plane = MakePlane(factory_, Corner(face, face.low), Unit(face.axis, face.side));
    limits = LimitsCovering(*plane, {Corner(face, face.low), Corner(face, face.high)});
    return plane;
  }

  struct Curve {
    KyrMathPoint start, end;
    short sign1, sign2, crossing1, crossing2;
    KyrMathVector n1, n2;
  };

  // The curves of the intersection of face f1 (operand 1) and face f2 (operand 2).
  std::vector<Curve> Intersect(const BoxFace& f1, const BoxFace& f2) {
    KyrSurLimits l1, l2;
    KyrPlane* p1 = PlaneOf(f1, l1);
    KyrPlane* p2 = PlaneOf(f2, l2);
    KyrIntersectionSurSur* op = KyrCreateIntersection(&factory_, nullptr, p1, p2, 1);
    op->SetLimits(p1, l1);
    op->SetLimits(p2, l2);
    op->SetBoundaryContacts(true);
    op->Prepare();
    EXPECT_EQ(op->Run(), 0);
    EXPECT_EQ(op->GetNumberOfPoints(), 0);
    std::vector<Curve> curves;
    while (op->NextCurve()) {
      KyrEdgeCurve* edge = op->GetEdgeCurve();
      curves.push_back({edge->EvalPoint(KyrCrvParam(0.0)), edge->EvalPoint(KyrCrvParam(1.0)),
                        op->GetIntersectionSign(p1), op->GetIntersectionSign(p2),
                        op->GetIntersectionCrossing(p1), op->GetIntersectionCrossing(p2),
                        p1->GetNormal(), p2->GetNormal()});
    }
    op->Remove();
    return curves;
  }

  KyrGeoFactory factory_;
};

void ExpectAt(const KyrMathPoint& actual, const KyrMathPoint& expected) {
  EXPECT_NEAR(actual.GetX(), expected.GetX(), 1e-9);
  EXPECT_NEAR(actual.GetY(), expected.GetY(), 1e-9);
  EXPECT_NEAR(actual.GetZ(), expected.GetZ(), 1e-9);
}

struct SignRow {
  const char* name;
  int axisA, axisB;         // A's face at 2 on axisA, B's face at 1 on axisB
  KyrMathPoint start, end;  // the curve with A as operand 1: it runs along NA x NB
};

void PrintTo(const SignRow& row, std::ostream* os) { *os << row.name; }

class KyrBoxSignRowTest : public KyrBoxSignTest, public ::testing::WithParamInterface<SignRow> {};

TEST_P(KyrBoxSignRowTest, Curve_RunsAlongN1CrossN2WithSignMinusOnTheFirst) {
  const SignRow& row = GetParam();
  const BoxFace a{row.axisA, 2, +1, 0, 2};
  const BoxFace b{row.axisB, 1, -1, 1, 3};
  for (bool aFirst : {true, false}) {
    SCOPED_TRACE(aFirst ? "A first" : "B first");
    const std::vector<Curve> curves = aFirst ? Intersect(a, b) : Intersect(b, a);
    ASSERT_EQ(curves.size(), 1u);
    const Curve& c = curves[0];
    ExpectAt(c.start, aFirst ? row.start : row.end);
    ExpectAt(c.end, aFirst ? row.end : row.start);
    EXPECT_GT((c.end - c.start).Dot(c.n1.Cross(c.n2)), 0.0);
    EXPECT_EQ(c.sign1, -1);
    EXPECT_EQ(c.sign2, 1);
    EXPECT_EQ(c.crossing1, 1);
    EXPECT_EQ(c.crossing2, 1);
  }
}

const SignRow kSignRows[] = {
    {"AxB_y", 0, 1, KyrMathPoint(2, 1, 2), KyrMathPoint(2, 1, 1)},
    {"AxB_z", 0, 2, KyrMathPoint(2, 1, 1), KyrMathPoint(2, 2, 1)},
    {"AyB_x", 1, 0, KyrMathPoint(1, 2, 1), KyrMathPoint(1, 2, 2)},
    {"AyB_z", 1, 2, KyrMathPoint(2, 2, 1), KyrMathPoint(1, 2, 1)},
    {"AzB_x", 2, 0, KyrMathPoint(1, 2, 2), KyrMathPoint(1, 1, 2)},
    {"AzB_y", 2, 1, KyrMathPoint(1, 1, 2), KyrMathPoint(2, 1, 2)},
};

INSTANTIATE_TEST_SUITE_P(FacePairs, KyrBoxSignRowTest, ::testing::ValuesIn(kSignRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KyrBoxSignTest, AllFacePairs_GiveExactlySixCurves) {
  int curves = 0;
  for (const BoxFace& a : FacesOf(0, 2))
    for (const BoxFace& b : FacesOf(1, 3)) {
      const std::size_t found = Intersect(a, b).size();
      const bool expected = a.level == 2 && b.level == 1 && a.axis != b.axis;
      EXPECT_EQ(found, expected ? 1u : 0u)
          << "A axis " << a.axis << " at " << a.level << ", B axis " << b.axis << " at " << b.level;
      curves += static_cast<int>(found);
    }
  EXPECT_EQ(curves, 6);
}

}  // namespace
