// The surface recognizer on the faces of a box [0, 10]^3 whose edge y = z = 10 is rounded or
// chamfered: fillets (constant, variable, toric, spherical), canonical cylinders and spheres,
// chamfers of every tool type, drafts, and the faces that are none of these.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "KyrChamferTool.h"
#include "KyrCrvLimits.h"
#include "KyrGeoFactory.h"
#include "KyrMathBox.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrSurLimits.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"
#include "KyrSurfaceRecognizer.h"
#include "analysis/KyrTestSurfaceOnPlane.h"
#include "live/KyrRecognitionBounds.h"
#include "live/KyrRecognizerContext.h"

namespace {
// Runs the surface recognizer on faces whose shape is known from formulas and checks the type
// codes and measures it returns. TestParamSurface wraps a function of (u, v), so cylinders, cones
// and tori reach the recognizer as bare points and not as library types; factory planes serve the
// chamfer and draft tests. Round and Border prepare a face and its four p-lines, and Recognizer
// passes whatever border is stored, so Border has to come first. A test then selects a detection,
// calls Run, reads the results and calls Remove.
constexpr double kPi = 3.14159265358979323846;

// A surface given by a point function of (u, v) on fixed limits; derivatives by differences.
class TestParamSurface : public KyrTestSurfaceStub<KyrSurface> {
 public:
  using Eval = std::function<KyrMathPoint(double, double)>;
  TestParamSurface(KyrOrxContainer* container, Eval eval, const KyrSurLimits& limits)
      : KyrTestSurfaceStub<KyrSurface>(container), eval_(std::move(eval)), limits_(limits) {}

  KyrMathPoint EvalPoint(const KyrSurParam& p) const override { return eval_(p.GetU(), p.GetV()); }
  void EvalFirstDerivatives(const KyrSurParam& p, KyrMathVector& du,
                            KyrMathVector& dv) const override {
    // Central differences: f(p + h) - f(p - h) divided by 2h, written as a factor 0.5 / h. At a
    // limit this reads 1e-6 beyond it, so the point function must be defined slightly outside its
    // limits.
    const double h = 1.0e-6;
    du = (eval_(p.GetU() + h, p.GetV()) - eval_(p.GetU() - h, p.GetV())) * (0.5 / h);
    dv = (eval_(p.GetU(), p.GetV() + h) - eval_(p.GetU(), p.GetV() - h)) * (0.5 / h);
  }
  void EvalSecondDerivatives(const KyrSurParam&, KyrMathVector& duu, KyrMathVector& duv,
                             KyrMathVector& dvv) const override {
    // Zero even on curved surfaces, so a radius recognized on this class cannot have come from
    // second derivatives.
    duu = duv = dvv = KyrMathVector();
  }
  // Inversion is not offered: the result is false and the parameter stays as the caller had it.
  bool InvertPoint(const KyrMathPoint&, KyrSurParam&) const override { return false; }
  void GetLimits(KyrSurLimits& limits) const override { limits = limits_; }
  unsigned int GetVolatileType() const override { return 0x6000002; }
  int GetStaticMemoryBytes() const override { return sizeof(TestParamSurface); }

 private:
  Eval eval_;
  KyrSurLimits limits_;
};

class KyrSurfaceRecognizerFeaturesTest : public ::testing::Test {
 protected:
  // The round of the edge y = z = 10, of radius r(x), from the side y = 10 (v = 0) to the top
  // z = 10 (v = pi/2); u runs along the edge.
  KyrSurface* Round(std::function<double(double)> radius) {
    // The section is a quarter circle centred at y = z = 10 - r. For r = 2 it runs from (u, 10, 8)
    // at v = 0 to (u, 8, 10) at v = pi/2, tangent to both box faces. The radius function is
    // captured by value because the surface outlives this call.
    return new TestParamSurface(
        &factory_,
        [radius](double u, double v) {
          const double r = radius(u);
          return KyrMathPoint(u, 10 - r + r * std::cos(v), 10 - r + r * std::sin(v));
        },
        KyrSurLimits(0, 0, 10, kPi / 2));
  }

  // The border of a face on the limits (u0, v0)-(u1, v1): v = v0, u = u1, v = v1, u = u0.
  void Border(KyrSurface* surface, double u0, double v0, double u1, double v1) {
    // Going round the corners makes a closed loop, so opposite sides run in opposite senses: side
    // 0 goes from u0 to u1, side 2 from u1 back to u0. The expected border codes and side
    // parameters below depend on this order.
    const KyrSurParam corners[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    // A further call replaces the border and does not add to it.
    border_.clear();
    borderLimits_.clear();
    for (int i = 0; i < 4; ++i) {
      border_.push_back(factory_.CreatePLine(surface, corners[i], corners[(i + 1) % 4]));
      // Each p-line is used over 0 to 1 whatever its length: on a side with u from 0 to 10,
      // parameter 0.5 is u = 5.
      borderLimits_.emplace_back(KyrCrvParam(0.0), KyrCrvParam(1.0));
    }
  }

  KyrSurfaceRecognizer* Recognizer(KyrSurface* surface, const KyrSurLimits& limits) {
    // The arrays are the vectors' own storage, which a later Border call rewrites; the tests
    // remove a recognizer before they call Border again. With no border stored the count is 0.
    return CreateSurfaceRecognizer(&factory_, nullptr, surface, static_cast<int>(border_.size()),
                                   border_.data(), borderLimits_.data(), limits, 0.001, 0.01);
  }

  KyrGeoFactory factory_;
  std::vector<KyrPCurve*> border_;
  std::vector<KyrCrvLimits> borderLimits_;
};

TEST_F(KyrSurfaceRecognizerFeaturesTest, Fillet_RoundedBoxEdgeIsConstantCylindricalFillet) {
  KyrSurface* round = Round([](double) { return 2.0; });
  Border(round, 0, 0, 10, kPi / 2);
  KyrSurfaceRecognizer* recognizer = Recognizer(round, KyrSurLimits(0, 0, 10, kPi / 2));
  recognizer->SetFilletDetection();
  recognizer->Run();
  // 6 is the code of a fillet, 0 means that nothing was recognized.
  ASSERT_EQ(recognizer->GetSurfaceType(), 6);
  EXPECT_EQ(recognizer->GetFilletIsoparDir(), 1) << "the round runs along u";
  int canonicity = -1;
  recognizer->GetFilletCanonicity(canonicity);
  EXPECT_EQ(canonicity, 3) << "a straight spine";
  int surfaceType = 0, type = 0;
  double radius = 0.0, maximum = 0.0, opening = 0.0;
  std::vector<int> borders;
  recognizer->GetFilletData(1, surfaceType, type, radius, maximum, opening, borders);
  EXPECT_EQ(surfaceType, 6);
  // Type 1 is a constant radius; the variable round further down gives 2.
  EXPECT_EQ(type, 1);
  EXPECT_NEAR(radius, 2.0, 1e-9);
  EXPECT_NEAR(opening, kPi / 2, 0.05) << "the opening angle of a quarter circle";
  // One code per side in Border's order: v = 0 gives 3, u = 10 gives 2, v = pi/2 gives 4, u = 0
  // gives 1.
  EXPECT_EQ(borders, (std::vector<int>{3, 2, 4, 1}))
      << "the first support along the side (v = 0), the second along the top (v = pi/2), the "
         "tracks at the ends of the spine (u = 10 the second, u = 0 the first)";
  double chord = 0.0;
  EXPECT_TRUE(recognizer->IsChordal(1, chord));
  // The chord joins the ends of the section, (10, 8) and (8, 10) in y and z: sqrt(4 + 4) = 2 *
  // sqrt(2).
  EXPECT_NEAR(chord, 2.0 * std::sqrt(2.0), 1e-9);
  recognizer->GetFilletData(2, type, radius, maximum);
  EXPECT_EQ(type, 0) << "no fillet runs along v";
  recognizer->Remove();

  // The same face asked for a canonical surface is a cylinder of radius 2 along x.
  KyrSurfaceRecognizer* canonic = Recognizer(round, KyrSurLimits(0, 0, 10, kPi / 2));
  canonic->SetCanonicDetection();
  canonic->Run();
  ASSERT_EQ(canonic->GetSurfaceType(), 3);
  EXPECT_NEAR(canonic->GetRadius(), 2.0, 1e-9);
  KyrMathAxis axis;
  canonic->GetAxis(axis);
  // The axis may point either way along x, hence the absolute value. Its origin may be any point
  // of the axis, so x is left unchecked, while y and z must be 10 - 2 = 8.
  EXPECT_NEAR(std::fabs(axis.GetThirdDirection().GetVector().GetX()), 1.0, 1e-9);
  EXPECT_NEAR(axis.GetOrigin().GetY(), 8.0, 1e-9);
  EXPECT_NEAR(axis.GetOrigin().GetZ(), 8.0, 1e-9);
  // Restricts the search to one canonical type. The second Run on the same recognizer must replace
  // the cylinder found before.
  canonic->SetCanonicType(2);
  canonic->Run();
  EXPECT_EQ(canonic->GetSurfaceType(), 0) << "a cylinder is no sphere";
  canonic->Remove();
}

// Canonical detection of cones and tori sampled from their points: the cone about z with apex
// (1, 2, 3) and half angle 0.3, the torus about z centred there with radii 5 and 1; a surface
// whose circles grow faster than along a cone is neither.
TEST_F(KyrSurfaceRecognizerFeaturesTest, Canonic_ConesAndToriFromTheirPoints) {
  const KyrMathPoint o(1, 2, 3);
  struct Row {
    const char* name;
    std::function<KyrMathPoint(double, double)> eval;
    int type;
  };
  const Row rows[] = {
      {"cone",
       [o](double u, double v) {
         // Over v from 1 to 2 the radius grows from about 0.31 to 0.62. The apex at v = 0 lies
         // outside the face, so it has to be extrapolated from the sections.
         const double r = v * std::tan(0.3);
         return KyrMathPoint(o.GetX() + r * std::cos(u), o.GetY() + r * std::sin(u), o.GetZ() + v);
       },
       4},
      {"torus",
       [o](double u, double v) {
         const double r = 5.0 + std::cos(v);
         return KyrMathPoint(o.GetX() + r * std::cos(u), o.GetY() + r * std::sin(u),
                             o.GetZ() + std::sin(v));
       },
       5},
      {"horn",
       [o](double u, double v) {
         // The radius is 1 at v = 1 and 4 at v = 2, but 2.25 halfway where a cone would have 2.5.
         // All sections are circles about one axis, so the rejection must come from how their
         // radii grow.
         const double r = v * v;
         return KyrMathPoint(o.GetX() + r * std::cos(u), o.GetY() + r * std::sin(u), o.GetZ() + v);
       },
       0},
  };
  // Shared by the three rows: a quarter turn in u and v from 1 to 2.
  const KyrSurLimits limits(0, 1, kPi / 2, 2);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSurface* surface = new TestParamSurface(&factory_, row.eval, limits);
    Border(surface, 0, 1, kPi / 2, 2);
    KyrSurfaceRecognizer* recognizer = Recognizer(surface, limits);
    recognizer->SetCanonicDetection();
    recognizer->Run();
    ASSERT_EQ(recognizer->GetSurfaceType(), row.type);
    KyrMathAxis axis;
    if (row.type == 4) {
      double angle = 0.0;
      recognizer->GetConeData(axis, angle);
      EXPECT_NEAR(angle, 0.3, 1e-9);
      EXPECT_NEAR(recognizer->GetHalfAngle(), 0.3, 1e-9);
      EXPECT_NEAR((axis.GetOrigin() - o).Norm(), 0.0, 1e-9) << "the apex";
      EXPECT_NEAR(axis.GetThirdDirection().GetVector().GetZ(), 1.0, 1e-9)
          << "towards the widening sections";
    } else if (row.type == 5) {
      double major = 0.0, minor = 0.0;
      recognizer->GetTorusData(axis, major, minor);
      EXPECT_NEAR(major, 5.0, 1e-9);
      EXPECT_NEAR(minor, 1.0, 1e-9);
      double first = 0.0, second = 0.0;
      recognizer->GetRadii(first, second);
      EXPECT_NEAR(first, 1.0, 1e-9) << "the minor radius first";
      EXPECT_NEAR(second, 5.0, 1e-9);
      EXPECT_NEAR((axis.GetOrigin() - o).Norm(), 0.0, 1e-9) << "the centre";
      // A torus is symmetric about its centre plane, so either sense of the axis is right; the
      // cone's axis above has a definite sense.
      EXPECT_NEAR(std::fabs(axis.GetThirdDirection().GetVector().GetZ()), 1.0, 1e-9);
    }
    // Asked for another canonical type only, the surface is none.
    recognizer->SetCanonicType(row.type == 4 ? 5 : 4);
    // The cone is now sought as type 5, the torus and the horn as type 4, so the first result must
    // not survive this run.
    recognizer->Run();
    EXPECT_EQ(recognizer->GetSurfaceType(), 0);
    recognizer->Remove();
  }
}

// Whole turns about an axis (the lateral face of a cylinder, a cone, a torus or a ball, closed
// by its seam): each section across the turn starts and ends at one point, and the surface is
// still the canonical one it is.
TEST_F(KyrSurfaceRecognizerFeaturesTest, Canonic_WholeTurnsFromTheirPoints) {
  const KyrMathPoint o(1, 2, 3);
  // The point at radius r, angle u and height z about o. It holds o by value, and the rows copy it
  // in turn.
  auto about = [o](double r, double u, double z) {
    return KyrMathPoint(o.GetX() + r * std::cos(u), o.GetY() + r * std::sin(u), o.GetZ() + z);
  };
  struct Row {
    const char* name;
    std::function<KyrMathPoint(double, double)> eval;
    // The v range differs per shape; the u range is a whole turn for all of them.
    double v0, v1;
    int type;
  };
  // The ranges keep off the places where a section shrinks to a point: the cone starts at v = 1,
  // away from its apex, and the ball ends at v = 1, short of the pole at pi/2, where its section
  // still has radius 3 * cos(1), about 1.62.
  const Row rows[] = {
      {"cylinder", [about](double u, double v) { return about(2.0, u, v); }, 0, 5,
       KyrSurfaceRecognizer::kCylinder},
      {"cone", [about](double u, double v) { return about(v * std::tan(0.3), u, v); }, 1, 2,
       KyrSurfaceRecognizer::kCone},
      {"torus", [about](double u, double v) { return about(5.0 + std::cos(v), u, std::sin(v)); }, 0,
       kPi / 2, KyrSurfaceRecognizer::kTorus},
      {"ball",
       [about](double u, double v) { return about(3.0 * std::cos(v), u, 3.0 * std::sin(v)); }, -1,
       1, KyrSurfaceRecognizer::kSphere},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const KyrSurLimits limits(0, row.v0, 2 * kPi, row.v1);
    KyrSurface* surface = new TestParamSurface(&factory_, row.eval, limits);
    // The sides at u = 0 and u = 2 * pi are distinct p-lines in the parameters but the same curve
    // in space, which makes the seam.
    Border(surface, 0, row.v0, 2 * kPi, row.v1);
    KyrSurfaceRecognizer* recognizer = Recognizer(surface, limits);
    recognizer->SetCanonicDetection();
    recognizer->Run();
    EXPECT_EQ(recognizer->GetSurfaceType(), row.type);
    recognizer->Remove();
  }
}

// Faces that are fillets of other kinds, and faces that are none; each row is one face.
TEST_F(KyrSurfaceRecognizerFeaturesTest, Fillet_KindsOfFaces) {
  struct Case {
    const char* name;
    TestParamSurface::Eval eval;
    KyrSurLimits limits;
    // Expected codes: direction 1 is a fillet along u, and 3 is given for the sphere corner;
    // filletType 1 is a constant radius, 2 a variable one. All four are 0 for a face that is no
    // fillet.
    int surfaceType, direction, canonicity, filletType;
    double minimum, maximum;
  };
  const Case cases[] = {
      {"variable round, radius 1 to 2",
       [](double u, double v) {
         // The radius is 1 at u = 0 and 2 at u = 10, which gives the expected minimum and maximum.
         const double r = 1.0 + 0.1 * u;
         return KyrMathPoint(u, 10 - r + r * std::cos(v), 10 - r + r * std::sin(v));
       },
       KyrSurLimits(0, 0, 10, kPi / 2), 6, 1, 0, 2, 1.0, 2.0},
      {"torus quarter, tube radius 1 about z",
       [](double u, double v) {
         // The tube circle of radius 1 runs along v and the spine, a circle of radius 5, along u;
         // the fillet radius expected is the tube's.
         const double ring = 5.0 + std::cos(v);
         return KyrMathPoint(ring * std::cos(u), ring * std::sin(u), std::sin(v));
       },
       KyrSurLimits(0, 0, kPi / 2, kPi / 2), 6, 1, 5, 1, 1.0, 1.0},
      {"sphere corner of radius 3",
       [](double u, double v) {
         // v from 0.1 to 1.2 stops before the pole at pi/2, where the u lines would shrink to a
         // point.
         return KyrMathPoint(3 * std::cos(v) * std::cos(u), 3 * std::cos(v) * std::sin(u),
                             3 * std::sin(v));
       },
       KyrSurLimits(0, 0.1, kPi / 2, 1.2), 6, 3, 2, 1, 3.0, 3.0},
      {"a twisted face", [](double u, double v) { return KyrMathPoint(u, v, 0.1 * u * v); },
       KyrSurLimits(0, 0, 10, 10), 0, 0, 0, 0, 0.0, 0.0},
      {"a flat face that is no KyrPlane", [](double u, double v) { return KyrMathPoint(u, v, 10); },
       KyrSurLimits(0, 0, 10, 10), 0, 0, 0, 0, 0.0, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KyrSurface* surface = new TestParamSurface(&factory_, c.eval, c.limits);
    // Created without any border: the fillet detection here works from the surface and its limits
    // alone.
    KyrSurfaceRecognizer* recognizer = CreateSurfaceRecognizer(
        &factory_, nullptr, surface, 0, nullptr, nullptr, c.limits, 0.001, 0.01);
    recognizer->SetFilletDetection();
    recognizer->Run();
    EXPECT_EQ(recognizer->GetSurfaceType(), c.surfaceType);
    EXPECT_EQ(recognizer->GetFilletIsoparDir(), c.direction);
    int canonicity = -1;
    recognizer->GetFilletCanonicity(canonicity);
    EXPECT_EQ(canonicity, c.canonicity);
    // Set to -1 so that the zeros expected for the faces that are no fillet must have been written
    // by the call.
    double minimum = -1, maximum = -1;
    // Code 3 is not used as a query direction; direction 1 is asked instead. For a face without a
    // fillet the query goes out with direction 0 and must still fill in zeros.
    recognizer->GetFilletMinMaxRadii(c.direction == 3 ? 1 : c.direction, minimum, maximum);
    int type = -1;
    double radius = 0, further = 0;
    recognizer->GetFilletData(c.direction == 3 ? 1 : c.direction, type, radius, further);
    EXPECT_EQ(type, c.filletType);
    EXPECT_NEAR(minimum, c.minimum, 1e-6);
    EXPECT_NEAR(maximum, c.maximum, 1e-6);
    recognizer->Remove();
  }
}

// The round of radius 1 + 0.1 x along the edge, bounded by its four sides: the parameters of a
// side along the edge where the radius has a given value; the side across the edge keeps one
// spine value and gives none, and so does a constant round.
TEST_F(KyrSurfaceRecognizerFeaturesTest, Fillet_ParametersOfASideWhereTheRadiusIsGiven) {
  // The border index counts from 0 in Border's order, and the expected values are parameters on
  // that side's p-line, not values of x.
  struct Row {
    const char* what;
    double radius;
    int border;
    std::vector<double> expected;
  };
  // Radius 1.5 is reached at x = (1.5 - 1) / 0.1 = 5, parameter 0.5 on the side along y = 10.
  // Radius 1.25 is at x = 2.5: parameter 0.25 there, but 0.75 on the top side, which runs from x =
  // 10 to 0.
  const Row rows[] = {
      {"radius 1.5 on the side along y = 10", 1.5, 0, {0.5}},
      {"radius 1.25 on the side along y = 10", 1.25, 0, {0.25}},
      {"radius 1.25 on the top side, run the other way", 1.25, 2, {0.75}},
      {"radius 1 at the start of the side", 1.0, 0, {0.0}},
      {"radius 1.5 on the end side x = 10", 1.5, 1, {}},
      {"radius 3, beyond the law", 3.0, 0, {}},
  };
  KyrSurface* variable = Round([](double x) { return 1.0 + 0.1 * x; });
  Border(variable, 0, 0, 10, kPi / 2);
  KyrSurfaceRecognizer* recognizer = Recognizer(variable, KyrSurLimits(0, 0, 10, kPi / 2));
  recognizer->SetFilletDetection();
  recognizer->Run();
  ASSERT_EQ(recognizer->GetSurfaceType(), 6);
  ASSERT_EQ(recognizer->GetFilletIsoparDir(), 1);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // The leftover -1 must be gone afterwards, also in the rows that expect no parameter.
    std::vector<double> parameters = {-1.0};
    EXPECT_EQ(recognizer->ExtractIsoparFromRadius(row.border, 1, row.radius, 0.001, parameters),
              static_cast<int>(row.expected.size()));
    ASSERT_EQ(parameters.size(), row.expected.size());
    for (size_t k = 0; k < parameters.size(); ++k) EXPECT_NEAR(parameters[k], row.expected[k], 1e-6);
  }
  std::vector<double> parameters;
  EXPECT_EQ(recognizer->ExtractIsoparFromRadius(0, 2, 1.5, 0.001, parameters), 0)
      << "no fillet runs along the other direction";
  // The four sides have the indices 0 to 3, so 4 is the first one out of range; it gives 0 and no
  // exception.
  EXPECT_EQ(recognizer->ExtractIsoparFromRadius(4, 1, 1.5, 0.001, parameters), 0)
      << "no such border";
  recognizer->Remove();
  KyrSurface* constant = Round([](double) { return 2.0; });
  Border(constant, 0, 0, 10, kPi / 2);
  recognizer = Recognizer(constant, KyrSurLimits(0, 0, 10, kPi / 2));
  recognizer->SetFilletDetection();
  recognizer->Run();
  // Radius 2 holds along the whole side, so no single parameter can be named and the count is 0.
  EXPECT_EQ(recognizer->ExtractIsoparFromRadius(0, 1, 2.0, 0.001, parameters), 0);
  recognizer->Remove();
}

TEST_F(KyrSurfaceRecognizerFeaturesTest, Fillet_ContextRadiusRangeRefusesOthers) {
  KyrSurface* round = Round([](double) { return 2.0; });
  KyrRecognizerParams params(nullptr, &factory_);
  // Set before the context is built from these parameters. The round's radius 2 lies outside 0.5
  // to 1.5.
  params.SetFilletRadiusRange(0.5, 1.5);
  KyrRecognizerContext context(nullptr, params);
  KyrSurfaceRecognizer* recognizer = CreateSurfaceRecognizer(
      &factory_, nullptr, round, 0, nullptr, nullptr, KyrSurLimits(0, 0, 10, kPi / 2), 0.001, 0.01);
  // The context is a local object passed by address, so it has to stay alive while the recognizer
  // runs with it.
  recognizer->SetRecognizerContext(&context);
  recognizer->SetFilletDetection();
  recognizer->Run();
  EXPECT_EQ(recognizer->GetSurfaceType(), 0) << "radius 2 is above the context's maximum";
  // Taking the context away and running the same recognizer again must find the fillet, which
  // shows that the range alone caused the refusal.
  recognizer->SetRecognizerContext(nullptr);
  recognizer->SetFilletDetection();
  recognizer->Run();
  EXPECT_EQ(recognizer->GetSurfaceType(), 6);
  recognizer->Remove();
}

// The chamfer of the edge y = z = 10: 2 along the top (z = 10), 3 down the side (y = 10).
class KyrChamferRecognitionTest : public KyrSurfaceRecognizerFeaturesTest {
 protected:
  void SetUp() override {
    // Scaled to length 1, so v measures distance on the face: it runs from (x, 8, 10) at v = 0 to
    // (x, 10, 7) at v = sqrt(13), about 3.61.
    const KyrMathVector across = KyrMathVector(0, 2, -3) * (1.0 / std::sqrt(13.0));
    face_ = factory_.CreatePlane(KyrMathPoint(0, 8, 10), KyrMathVector(1, 0, 0), across);
    // Both supports have u along x; v is y on the top and z on the side.
    top_ = factory_.CreatePlane(KyrMathPoint(0, 0, 10), KyrMathVector(1, 0, 0),
                                KyrMathVector(0, 1, 0));
    side_ = factory_.CreatePlane(KyrMathPoint(0, 10, 0), KyrMathVector(1, 0, 0),
                                 KyrMathVector(0, 0, 1));
    Border(face_, 0, 0, 10, std::sqrt(13.0));
    for (size_t i = 0; i < border_.size(); ++i) {
      pcurves_.Append(border_[i]);
      // These are addresses of elements of borderLimits_, so the vector must not be rebuilt once
      // the list is filled; Border is not called again in the chamfer tests.
      limits_.Append(&borderLimits_[i]);
    }
    // The tracks as seen from the supports: y = 10 - 2 = 8 on the top and z = 10 - 3 = 7 on the
    // side. The order counts: the top comes first and so gives the first value of the tool.
    adjacent_.Append(factory_.CreatePLine(top_, KyrSurParam(0, 8), KyrSurParam(10, 8)));
    adjacent_.Append(factory_.CreatePLine(side_, KyrSurParam(0, 7), KyrSurParam(10, 7)));
    adjacentLimits_.Append(&unit_);
    adjacentLimits_.Append(&unit_);
  }

  // Creates, configures and runs in one call, so the result can be read at once and the caller has
  // to call Remove. Settings that must precede the run, other than the tool type and the driving
  // tool, need a recognizer made by hand.
  KyrSurfaceRecognizer* Chamfer(KyrSurface* surface, int toolType,
                                const KyrChamferTool* driving = nullptr) {
    KyrSurfaceRecognizer* recognizer = CreateSurfaceRecognizer(
        &factory_, nullptr, surface, pcurves_, limits_, adjacent_, adjacentLimits_, edgeCurves_,
        edgeLimits_, KyrSurLimits(0, 0, 10, std::sqrt(13.0)), 0.001, 0.01);
    recognizer->SetChamferToolType(toolType);
    if (driving) recognizer->SetChamferTool(driving);
    recognizer->SetChamferDetection();
    recognizer->Run();
    return recognizer;
  }

  KyrPlane* face_ = nullptr;
  KyrPlane* top_ = nullptr;
  KyrPlane* side_ = nullptr;
  KyrCrvLimits unit_{KyrCrvParam(0.0), KyrCrvParam(1.0)};
  KyrListPtrKyrPCurve pcurves_, adjacent_;
  KyrListPtrKyrCrvLimits limits_, adjacentLimits_, edgeLimits_;
  // Stays empty, as does edgeLimits_: the chamfer is recognized from the p-curves and the adjacent
  // p-curves.
  KyrListPtrKyrEdgeCurve edgeCurves_;
};

TEST_F(KyrChamferRecognitionTest, ChamferedBoxEdge_ValuesOfEveryToolType) {
  const double angle = std::atan(1.5);  // between the face and the top, at the top's track
  struct Case {
    int toolType;
    // The meaning of the pair depends on the tool type: for 3 and 31 the two distances 2 and 3,
    // for 4 the first distance and the angle, for 7 the width of the face, sqrt(2 * 2 + 3 * 3),
    // and the angle. The angle is atan(3 / 2), about 0.983 rad.
    double first, second;
  } const cases[] = {{3, 2.0, 3.0}, {4, 2.0, angle}, {7, std::sqrt(13.0), angle}, {31, 2.0, 3.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.toolType);
    KyrSurfaceRecognizer* recognizer = Chamfer(face_, c.toolType);
    ASSERT_EQ(recognizer->GetSurfaceType(), 9);
    EXPECT_EQ(recognizer->GetChamferIsoparDir(), 1) << "u runs along the sharp edge";
    int flag = -1;
    KyrChamferTool tool(nullptr, 0.0, 0.0, 3);
    std::vector<int> codes;
    recognizer->GetChamferData(1, flag, tool, codes);
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(tool.GetType(), c.toolType);
    EXPECT_NEAR(tool.GetFirstValue(), c.first, 1e-9);
    EXPECT_NEAR(tool.GetSecondValue(), c.second, 1e-9);
    EXPECT_EQ(codes, (std::vector<int>{3, 2, 4, 1}))
        << "on the top, far end, on the side, near end";

    // This overload reports all directions at once. Its lists must repeat the single answer: one
    // tool, and a count of 4 for the four border codes.
    std::vector<int> directions, flags, counts, newCodes;
    KyrListPtrKyrChamferTool tools;
    recognizer->GetChamferData(directions, flags, tools, counts, newCodes);
    ASSERT_EQ(tools.Size(), 1);
    // The list counts from 1.
    EXPECT_NEAR(tools[1]->GetSecondValue(), c.second, 1e-9);
    EXPECT_EQ(counts, (std::vector<int>{4}));
    EXPECT_EQ(newCodes, codes);
    // The tools in this list belong to the caller, unlike the one filled in place above.
    delete tools[1];
    recognizer->Remove();
  }
}

TEST_F(KyrChamferRecognitionTest, NoChamfer_WrongDriverBoundsOrSupports) {
  // A driving tool that matches is accepted; one that does not is refused.
  KyrChamferTool matching(nullptr, 2.0, 3.0, 3), other(nullptr, 2.0, 2.0, 3);
  // The driving tool must agree in both values: the measured pair is (2, 3), so the tool (2, 2)
  // fails on its second distance alone.
  KyrSurfaceRecognizer* recognizer = Chamfer(face_, 3, &matching);
  EXPECT_EQ(recognizer->GetSurfaceType(), 9);
  recognizer->Remove();
  recognizer = Chamfer(face_, 3, &other);
  EXPECT_EQ(recognizer->GetSurfaceType(), 0);
  recognizer->Remove();

  // The context's maximal chamfer distance is below 3.
  KyrRecognizerParams params(nullptr, &factory_);
  // The first distance, 2, is within this bound and the second, 3, is not; one distance beyond it
  // is enough to refuse the face.
  params.GetBounds().Set(KyrRecognitionBounds::kChamferDistMax, 2.5);
  KyrRecognizerContext context(nullptr, params);
  // Made by hand because Chamfer has already run when it returns, and the context must be set
  // before the run.
  recognizer = CreateSurfaceRecognizer(&factory_, nullptr, face_, pcurves_, limits_, adjacent_,
                                       adjacentLimits_, edgeCurves_, edgeLimits_,
                                       KyrSurLimits(0, 0, 10, std::sqrt(13.0)), 0.001, 0.01);
  recognizer->SetRecognizerContext(&context);
  recognizer->SetChamferDetection();
  recognizer->Run();
  EXPECT_EQ(recognizer->GetSurfaceType(), 0);
  recognizer->Remove();

  // The top face itself between the chamfer's tracks is no chamfer: it is parallel to a support.
  recognizer = Chamfer(top_, 3);
  EXPECT_EQ(recognizer->GetSurfaceType(), 0);
  recognizer->Remove();

  // Both tracks on one support: no second support.
  adjacent_.Replace(2, factory_.CreatePLine(top_, KyrSurParam(0, 9), KyrSurParam(10, 9)));
  // Position 2, counted from 1, held the side's track. Both tracks now lie in the top, at y = 8
  // and y = 9.
  recognizer = Chamfer(face_, 3);
  EXPECT_EQ(recognizer->GetSurfaceType(), 0);
  recognizer->Remove();

  // A tapered face, 1 to 2 wide on the top and 3 to 1.5 down the side: its tracks are not
  // parallel to the sharp edge, so it has no one value set.
  KyrPlane* tapered = factory_.CreatePlane(KyrMathPoint(0, 8, 10), KyrMathVector(10, 1, 0),
                                           KyrMathVector(0, 2, -3));
  // Separate lists, so that this face does not touch those of the fixture. The plane's directions
  // are not scaled here, and the face spans 0 to 1 in both parameters.
  KyrListPtrKyrPCurve taperedBorder, taperedTracks;
  taperedBorder.Append(factory_.CreatePLine(tapered, KyrSurParam(0, 0), KyrSurParam(1, 0)));
  // From x = 0 to 10 the width on the top falls from 2 to 1 and that on the side from 3 to 1.5.
  // Their ratio stays 1.5, so it is the distances that vary along the edge, not the angle.
  taperedTracks.Append(factory_.CreatePLine(top_, KyrSurParam(0, 8), KyrSurParam(10, 9)));
  taperedTracks.Append(factory_.CreatePLine(side_, KyrSurParam(0, 7), KyrSurParam(10, 8.5)));
  recognizer = CreateSurfaceRecognizer(&factory_, nullptr, tapered, taperedBorder, taperedTracks,
                                       edgeCurves_, limits_, KyrSurLimits(0, 0, 1, 1), 0.001, 0.01);
  recognizer->SetChamferDetection();
  recognizer->Run();
  EXPECT_EQ(recognizer->GetSurfaceType(), 0);
  recognizer->Remove();

  // A round is no chamfer.
  recognizer = Chamfer(Round([](double) { return 2.0; }), 3);
  EXPECT_EQ(recognizer->GetSurfaceType(), 0);
  recognizer->Remove();
}

// The sides a caller gives put the supports in its order.
TEST_F(KyrChamferRecognitionTest, Sides_ChooseTheFirstSupport) {
  // The vector gives one side number per adjacent p-curve: the top's track gets 2 and the side's
  // track 1, which reverses the order of the list.
  KyrSurfaceRecognizer* recognizer = CreateSurfaceRecognizer(
      &factory_, nullptr, face_, pcurves_, std::vector<int>{2, 1}, adjacent_, edgeCurves_, limits_,
      KyrSurLimits(0, 0, 10, std::sqrt(13.0)), 0.001, 0.01);
  recognizer->SetChamferDetection();
  recognizer->Run();
  ASSERT_EQ(recognizer->GetSurfaceType(), 9);
  int flag = 0;
  KyrChamferTool tool(nullptr, 0.0, 0.0, 3);
  std::vector<int> codes;
  recognizer->GetChamferData(1, flag, tool, codes);
  EXPECT_NEAR(tool.GetFirstValue(), 3.0, 1e-9) << "the side is now the first support";
  EXPECT_NEAR(tool.GetSecondValue(), 2.0, 1e-9);
  // Compared with {3, 2, 4, 1} in the test of the tool types, the codes of the two tracks change
  // places along with the supports.
  EXPECT_EQ(codes, (std::vector<int>{4, 2, 3, 1})) << "the ends keep their codes";
  recognizer->Remove();
}

TEST_F(KyrSurfaceRecognizerFeaturesTest, Draft_PlaneTiltedFromThePullingDirection) {
  const double tilt = 5.0 * kPi / 180.0;
  // The normal is (0, 1, 0) x (sin, 0, cos) = (cos, 0, -sin), so the wall leans 5 degrees, about
  // 0.087 rad, away from the pulling direction z.
  KyrPlane* wall = factory_.CreatePlane(KyrMathPoint(10, 0, 0), KyrMathVector(0, 1, 0),
                                        KyrMathVector(std::sin(tilt), 0, std::cos(tilt)));
  KyrPlane* floor =
      factory_.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0));
  struct Case {
    KyrPlane* plane;
    // Without a pulling direction there is nothing to measure the tilt against, so the same wall
    // gives 0. The floor is perpendicular to z and is no draft either.
    bool withDirection;
    int type;
  } const cases[] = {{wall, true, 12}, {wall, false, 0}, {floor, true, 0}};
  for (const Case& c : cases) {
    KyrSurfaceRecognizer* recognizer = CreateSurfaceRecognizer(
        &factory_, nullptr, c.plane, 0, nullptr, nullptr, KyrSurLimits(0, 0, 1, 1), 0.001, 0.01);
    // The direction is passed with length 2 on purpose: the axis read back below must have the
    // unit vector (0, 0, 1).
    if (c.withDirection)
      recognizer->SetDraftDetection(KyrMathVector(0, 0, 2));
    else
      recognizer->SetDraftDetection();
    recognizer->Run();
    EXPECT_EQ(recognizer->GetSurfaceType(), c.type);
    if (c.type == 12) {
      KyrMathAxis axis;
      double angle = 0.0;
      // The direction to ask for is taken from the recognizer itself, so the test does not fix
      // which parameter the draft follows.
      recognizer->GetDraftData(recognizer->GetDraftIsoparDir(), axis, angle);
      // The absolute value leaves the sign of the angle open; its size must be the 5 degrees built
      // into the wall.
      EXPECT_NEAR(std::fabs(angle), tilt, 1e-9);
      EXPECT_EQ(axis.GetThirdDirection().GetVector(), KyrMathVector(0, 0, 1));
    }
    recognizer->Remove();
  }
}
}  // namespace
