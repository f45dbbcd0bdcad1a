// The box [0, 10]^3 and a closed cylinder of radius 2 standing along z, in every layout of its
// axis against the box (inside, on a side, at a corner, tangent to a side from inside and from
// outside, across a side) and of its height (through the top and the bottom, through the top
// only, through the bottom only, inside, as tall as the box, standing on its top): the union,
// the intersection and both differences, each run with the operands in both orders. Each result
// is closed shells, the model's check-up and the body checker pass, no owed member is met, and
// the volume the library measures is the exact one, computed here from the area the disc keeps
// inside the square. Where the lateral face touches a side along a line, the unions and the
// boxes less a cylinder touching the side from inside keep the line of contact as an edge of
// both faces.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrBoxesBuilder.h"
#include "KyrCheckerBody.h"
#include "KyrCreateBodyChecker.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrGeometricTypes.h"
#include "KyrListTypes.h"
#include "KyrMakeCylinder.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPoint.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSolidMeasures.h"
#include "KyrSubdArrayVqShellP.h"
#include "KyrSurface.h"
#include "KyrTestCheckUp.h"
#include "KyrTestCheckedBoolean.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrTopologicalOperator.h"
#include "KyrVertex.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqLog.h"
#include "KyrVqShell.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kSide = 10.0;
constexpr double kRadius = 2.0;

// The area of the disc of radius r about the origin on the side x <= u of the line x = u and
// below y = v: the integral over x of the length of the disc's chord at x below v, from the
// primitive of the half chord sqrt(r^2 - x^2).
double HalfChordPrimitive(double x, double r) {
  x = std::clamp(x, -r, r);
  return 0.5 * (x * std::sqrt(r * r - x * x) + r * r * std::asin(x / r));
}
double DiscBelowAndLeft(double u, double v, double r) {
  u = std::min(u, r);
  if (u <= -r || v <= -r) return 0.0;
  // Where the chord at x reaches above v: |x| < w.
  const double w = v >= r ? 0.0 : std::sqrt(r * r - v * v);
  const auto full = [&](double a, double b) {  // the whole chord, 2 s(x), over [a, b]
    return b > a ? 2.0 * (HalfChordPrimitive(b, r) - HalfChordPrimitive(a, r)) : 0.0;
  };
  const auto cut = [&](double a, double b) {  // the chord from -s(x) up to v, over [a, b]
    return b > a ? v * (b - a) + HalfChordPrimitive(b, r) - HalfChordPrimitive(a, r) : 0.0;
  };
  if (v >= r) return full(-r, u);
  if (v >= 0) return full(-r, std::min(u, -w)) + cut(-w, std::min(u, w)) + full(w, u);
  return cut(-w, std::min(u, w));
}
// The area of the disc of radius r about (cx, cy) inside the rectangle [x0, x1] x [y0, y1].
double DiscInRectangle(double cx, double cy, double r, double x0, double x1, double y0, double y1) {
  const auto q = [&](double x, double y) { return DiscBelowAndLeft(x - cx, y - cy, r); };
  return q(x1, y1) - q(x0, y1) - q(x1, y0) + q(x0, y0);
}

// A layout of the cylinder: the centre of its discs and the heights of its caps.
struct Layout {
  const char* name;
  double cx, cy, z0, z1;
  // The lateral face touches the side x = 10 along a line (a tangent layout).
  bool lineContact;
  // The line of contact runs from the box's top or bottom edge to a cap inside the box's
  // height: the union keeps it in the side as an edge that bounds nothing, which the model's
  // check-up refuses.
  bool danglingContact;
  // The cylinder's axis runs down: its loops run the other way round, the circle that comes
  // first in the lateral face's loop is the top one.
  bool downwards;
  // The angle from x about z of the seam's direction from the axis: it decides where in the
  // lateral face's parameters the part inside the box lies (beside the seam, across it or away
  // from it).
  double seam;
};
void PrintTo(const Layout& layout, std::ostream* os) { *os << layout.name; }

// The exact volumes of the box, the cylinder and what they share.
struct Volumes {
  double box, cylinder, common;
};
Volumes VolumesOf(const Layout& layout) {
  const double height = std::max(0.0, std::min(layout.z1, kSide) - std::max(layout.z0, 0.0));
  return {kSide * kSide * kSide, kPi * kRadius * kRadius * (layout.z1 - layout.z0),
          DiscInRectangle(layout.cx, layout.cy, kRadius, 0, kSide, 0, kSide) * height};
}

// The centres of the discs: inside, on the side x = 10, at the corner (0, 0), at the corner
// (10, 10), tangent to the side x = 10 from inside and from outside, across the side x = 10
// with the centre inside and outside, across the corner (10, 10) with the centre inside.
struct Centre {
  const char* name;
  double cx, cy;
  bool tangent, outside;
};
constexpr Centre kCentres[] = {
    {"Inside", 5, 5, false, false},        {"OnASide", 10, 5, false, false},
    {"AtACorner", 0, 0, false, false},     {"AtTheFarCorner", 10, 10, false, false},
    {"TangentInside", 8, 5, true, false},  {"TangentOutside", 12, 5, true, true},
    {"AcrossASideIn", 9, 5, false, false}, {"AcrossASideOut", 11, 5, false, true},
    {"AcrossACorner", 9, 9, false, false},
};
// The heights: through the top and the bottom, through the top, through the bottom, inside, as
// tall as the box (the caps on its top and bottom faces), standing on its top.
struct Heights {
  const char* name;
  double z0, z1;
};
constexpr Heights kHeights[] = {
    {"ThroughTopAndBottom", -5, 15}, {"ThroughTheTop", 5, 15},
    {"ThroughTheBottom", -5, 5},     {"Between", 3, 7},
    {"AsTallAsTheBox", 0, 10},       {"StandingOnTheTop", 10, 15},
};

// The seam's directions: towards x (no suffix to the name), a little past it, and the three
// other axis directions, so that the part of the lateral face inside the box comes to lie
// beside the seam on either side, across it and away from it at every centre.
struct Seam {
  const char* name;
  double angle;
};
constexpr Seam kSeams[] = {
    {"", 0.0},
    {"Seam0p3", 0.3},
    {"SeamHalfPi", 0.5 * kPi},
    {"SeamPi", kPi},
    {"SeamThreeHalvesPi", 1.5 * kPi},
};

// Every layout: each centre at each height, the axis up and down, the seam every way.
const std::vector<Layout>& AllLayouts() {
  static std::vector<std::string> names;
  static std::vector<Layout> layouts;
  if (!layouts.empty()) return layouts;
  names.reserve(2 * std::size(kCentres) * std::size(kHeights) * std::size(kSeams));
  for (const Centre& c : kCentres) {
    for (const Heights& h : kHeights) {
      const bool oneCapInside = (h.z0 > 0) != (h.z1 < kSide);
      for (bool downwards : {false, true}) {
        for (const Seam& seam : kSeams) {
          names.push_back(std::string(c.name) + h.name + (downwards ? "AxisDown" : "") + seam.name);
          layouts.push_back({names.back().c_str(), c.cx, c.cy, h.z0, h.z1, c.tangent,
                             c.tangent && c.outside && oneCapInside, downwards, seam.angle});
        }
      }
    }
  }
  return layouts;
}

// The closed cylinder of `layout` in `factory`, of radius `radius`: along z through its centre,
// its frame turned by the seam's angle about z and its axis down when asked. Null when it cannot
// be made.
KyrBody* MakeCylinderOf(KyrGeoFactory& factory, const Layout& layout, double radius = kRadius) {
  if (!layout.downwards && layout.seam == 0.0)
    return KyrMakeCylinder(factory, KyrMathPoint(layout.cx, layout.cy, layout.z0), radius,
                           layout.z1 - layout.z0);
  // The frame (x, y, z) right-handed: y = z x x.
  const double c = std::cos(layout.seam), s = std::sin(layout.seam);
  const double up = layout.downwards ? -1.0 : 1.0;
  auto* cylinder = dynamic_cast<KyrBody*>(KyrVqBody::CreationOrx(&factory));
  if (!cylinder) return nullptr;
  if (!KyrBuildClosedCylinder(factory, KyrOrxTopologyImpl::GetImplementVqBody(cylinder),
                              KyrMathPoint(layout.cx, layout.cy, 0), KyrMathVector(c, s, 0),
                              KyrMathVector(-up * s, up * c, 0), KyrMathVector(0, 0, up), radius,
                              layout.downwards ? -layout.z1 : layout.z0,
                              layout.downwards ? -layout.z0 : layout.z1))
    return nullptr;
  return cylinder;
}

class KyrBoxCylinderLayouts : public ::testing::TestWithParam<Layout> {};

// Runs `entry` on the two operands with the operator of `checked`: it must meet no owed member
// and give a body whose shells are all closed; with `checkUp`, the model's check-up is clean
// around the result and both operands. Null, with a failure, when the run throws.
KyrBody* RunChecked(KyrGeoFactory& factory, KyrTestCheckedBoolean& checked,
                    KyrTestBooleanEntry entry, KyrBody* first, KyrBody* second, const char* name,
                    bool checkUp) {
  if (!checked.Operator()) {
    ADD_FAILURE() << "no operator";
    return nullptr;
  }
  ForgetOwedMembersMet();
  KyrBody* result = nullptr;
  try {
    result = (checked.Operator()->*entry)(first, second, nullptr);
  } catch (KyrError& error) {
    ADD_FAILURE() << "the boolean failed: " << error.GetText() << " after "
                  << KyrNotYetBuiltHooks::MembersMet();
    return nullptr;
  }
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
  KyrVqBody* body = result ? KyrOrxTopologyImpl::GetImplementVqBody(result) : nullptr;
  if (!body) return result;
  KyrSubdArrayVqShellP shells;
  body->GetShellDomains(shells);
  for (int i = 0; i < shells.GetCount(); ++i) EXPECT_TRUE(shells[i]->IsClosed()) << i;
  if (checkUp) {
    KyrListPtrKyrIOrxObject objects;
    objects.Append(body->GetInterface());
    objects.Append(first);
    objects.Append(second);
    EXPECT_EQ(KyrTestCheckUpFaults(&factory, objects, name), 0);
  }
  return result;
}

// Every operation in both orders: closed shells, a clean check-up, a sound body by the body
// checker, no owed member met, the exact volume within 1e-6 relative (of the box's volume for
// a result without volume, which is no body or a body of no lump).
TEST_P(KyrBoxCylinderLayouts, EveryOperationBothOrders_ExactVolumeAndSound) {
  const Layout& layout = GetParam();
  const Volumes v = VolumesOf(layout);
  const struct {
    const char* name;
    KyrTestBooleanEntry entry;
    bool cylinderFirst;
    double volume;
  } runs[] = {
      {"box union cylinder", &KyrTopologicalOperator::Union, false, v.box + v.cylinder - v.common},
      {"cylinder union box", &KyrTopologicalOperator::Union, true, v.box + v.cylinder - v.common},
      {"box intersection cylinder", &KyrTopologicalOperator::Inter, false, v.common},
      {"cylinder intersection box", &KyrTopologicalOperator::Inter, true, v.common},
      {"box less cylinder", &KyrTopologicalOperator::Diff, false, v.box - v.common},
      {"cylinder less box", &KyrTopologicalOperator::Diff, true, v.cylinder - v.common},
  };
  for (const auto& run : runs) {
    SCOPED_TRACE(run.name);
    KyrGeoFactory factory;
    KyrBody* box = KyrMakeBox(factory, KyrMathPoint(0, 0, 0), KyrMathPoint(kSide, kSide, kSide));
    KyrBody* cylinder = MakeCylinderOf(factory, layout);
    ASSERT_NE(box, nullptr);
    ASSERT_NE(cylinder, nullptr);
    KyrBody* first = run.cylinderFirst ? cylinder : box;
    KyrBody* second = run.cylinderFirst ? box : cylinder;
    const bool isUnion = run.entry == &KyrTopologicalOperator::Union;
    KyrTestCheckedBoolean checked(factory);
    KyrBody* result = RunChecked(factory, checked, run.entry, first, second, run.name,
                                 !(layout.danglingContact && isUnion));
    const KyrSolidMeasures m = KyrMeasureSolid(result);
    EXPECT_EQ(m.openShells, 0);
    EXPECT_NEAR(m.volume, run.volume, 1e-6 * std::max(run.volume, v.box));
    if (run.volume <= 1e-9 * v.box) {
      EXPECT_EQ(m.lumps, 0);
      continue;
    }
    ASSERT_NE(result, nullptr);
    ForgetOwedMembersMet();
    auto* configuration = new KyrSoftwareConfiguration();
    KyrTopData data(configuration, nullptr);
    configuration->Release();
    KyrCheckerBody* checker = KyrCreateBodyChecker(&factory, &data, result, nullptr);
    ASSERT_NE(checker, nullptr);
    EXPECT_EQ(checker->Run(), 0);
    EXPECT_EQ(checker->GetLogicalResult(), 1);
    checker->Release();
    EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
  }
}

INSTANTIATE_TEST_SUITE_P(Layouts, KyrBoxCylinderLayouts, ::testing::ValuesIn(AllLayouts()),
                         [](const ::testing::TestParamInfo<Layout>& info) {
                           return std::string(info.param.name);
                         });

// A cylinder touching the side x = 10 (and, turned about the box's axis, y = 0 and x = 0) from
// outside through the top or the bottom, its seam on the line of contact or a little to either
// side of it, for several radii: where the seam lies on the line, the contact cuts both uses of
// the seam at the box's top or bottom edge, the two cuts must stay one, and the result's seam
// pieces merged back must keep each use on its own side of the lateral face (the cylinder less
// the box is the whole cylinder). A seam 0.01 rad or less off the line lies within the
// resolution of the side over its length: the contact is the seam, as when it lies on the line,
// and no second cut runs beside it. Every operation in both orders: closed shells, a clean
// check-up and body checker, no owed member, exact volumes (the two bodies share no volume).
struct SeamContactRow {
  std::string name;
  // `contact`: the angle from x about z of the direction from the axis to the line of contact
  // (pi for the side x = 10, pi / 2 for y = 0, 0 for x = 0); `seam` the seam's angle.
  double radius, contact, seam, z0, z1;
  bool downwards;
};
void PrintTo(const SeamContactRow& row, std::ostream* os) { *os << row.name; }
class KyrBoxCylinderSeamContact : public ::testing::TestWithParam<SeamContactRow> {};

TEST_P(KyrBoxCylinderSeamContact, EveryOperationBothOrders_ExactVolumeAndSound) {
  const SeamContactRow& row = GetParam();
  // The centre stands off the box's middle, away from the line of contact, by the half side and
  // the radius.
  const double away = 0.5 * kSide + row.radius;
  const Layout layout{row.name.c_str(),
                      0.5 * kSide - away * std::cos(row.contact),
                      0.5 * kSide - away * std::sin(row.contact),
                      row.z0,
                      row.z1,
                      true,
                      false,
                      row.downwards,
                      row.seam};
  const double box = kSide * kSide * kSide;
  const double cylinder = kPi * row.radius * row.radius * (row.z1 - row.z0);
  const struct {
    const char* name;
    KyrTestBooleanEntry entry;
    bool cylinderFirst;
    double volume;
  } runs[] = {
      {"box union cylinder", &KyrTopologicalOperator::Union, false, box + cylinder},
      {"cylinder union box", &KyrTopologicalOperator::Union, true, box + cylinder},
      {"box intersection cylinder", &KyrTopologicalOperator::Inter, false, 0.0},
      {"cylinder intersection box", &KyrTopologicalOperator::Inter, true, 0.0},
      {"box less cylinder", &KyrTopologicalOperator::Diff, false, box},
      {"cylinder less box", &KyrTopologicalOperator::Diff, true, cylinder},
  };
  for (const auto& run : runs) {
    SCOPED_TRACE(run.name);
    KyrGeoFactory factory;
    KyrBody* boxBody =
        KyrMakeBox(factory, KyrMathPoint(0, 0, 0), KyrMathPoint(kSide, kSide, kSide));
    KyrBody* cylinderBody = MakeCylinderOf(factory, layout, row.radius);
    ASSERT_NE(boxBody, nullptr);
    ASSERT_NE(cylinderBody, nullptr);
    KyrTestCheckedBoolean checked(factory);
    KyrBody* result =
        RunChecked(factory, checked, run.entry, run.cylinderFirst ? cylinderBody : boxBody,
                   run.cylinderFirst ? boxBody : cylinderBody, run.name, true);
    const KyrSolidMeasures m = KyrMeasureSolid(result);
    EXPECT_EQ(m.openShells, 0);
    EXPECT_NEAR(m.volume, run.volume, 1e-6 * std::max(run.volume, box));
    if (run.volume == 0.0) {
      EXPECT_EQ(m.lumps, 0);
      continue;
    }
    ASSERT_NE(result, nullptr);
    ForgetOwedMembersMet();
    auto* configuration = new KyrSoftwareConfiguration();
    KyrTopData data(configuration, nullptr);
    configuration->Release();
    KyrCheckerBody* checker = KyrCreateBodyChecker(&factory, &data, result, nullptr);
    ASSERT_NE(checker, nullptr);
    EXPECT_EQ(checker->Run(), 0);
    EXPECT_EQ(checker->GetLogicalResult(), 1);
    checker->Release();
    EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
  }
}

// The seam off the line of contact but within the resolution (0.001) of the side's plane over
// its whole length, r (1 - cos d) at an angle d from the line, is taken as the contact (the
// tangent meridian and the circle's touch of the box's top or bottom edge are put on the seam).
// Where the touching cap stands at the lateral face's far end of its parameters (through the
// bottom with the axis up, through the top with the axis down), the contact ends on the seam's
// end vertex and nothing cuts the cap itself: the cap is rebuilt with the lateral face because
// that vertex is touched in the lateral face. The common line of the cap's plane and the side
// runs along a side of the cap's parameter box (the box of its circle in a frame turned with
// the seam) and leaves it r (1 - cos d) / sin d from the exact touch, between the touch and the
// seam: its touch of the circle is taken on the seam too, so that no piece of it is left between
// the exact touch and that end (radius 1 at 0.01 rad, radius 3.5 at 0.001 rad).
std::vector<SeamContactRow> SeamContactRows() {
  // The side x = 10 names no side; the others turn the same layouts about the box's axis.
  const struct {
    const char* name;
    double contact;
  } sides[] = {{"", kPi}, {"SideY0", 0.5 * kPi}, {"SideX0", 0.0}};
  const struct {
    const char* name;
    double radius;
  } radii[] = {{"R1", 1.0}, {"R2", 2.0}, {"R3p5", 3.5}};
  const struct {
    const char* name;
    double offset;
  } seams[] = {{"OnTheLine", 0.0},    {"0p05Before", -0.05},     {"0p05Past", 0.05},
               {"0p01Before", -0.01}, {"0p01Past", 0.01},        {"0p001Before", -0.001},
               {"0p001Past", 0.001},  {"0p0005Before", -0.0005}, {"0p0005Past", 0.0005}};
  std::vector<SeamContactRow> rows;
  for (const auto& side : sides)
    for (const auto& radius : radii)
      for (const auto& seam : seams)
        for (const Heights& h : {kHeights[1], kHeights[2]})
          for (bool downwards : {false, true})
            rows.push_back({std::string(side.name) + radius.name + "Seam" + seam.name + h.name +
                                (downwards ? "AxisDown" : ""),
                            radius.radius, side.contact, side.contact + seam.offset, h.z0, h.z1,
                            downwards});
  return rows;
}

INSTANTIATE_TEST_SUITE_P(Rows, KyrBoxCylinderSeamContact, ::testing::ValuesIn(SeamContactRows()),
                         [](const ::testing::TestParamInfo<SeamContactRow>& info) {
                           return info.param.name;
                         });

// The layouts whose lateral face touches the side x = 10 from outside along a line of positive
// length (the cylinder's height overlaps the box's).
// With `seamOnTheLine`, only those whose seam lies on the line of contact (the seam's direction
// towards x = 10 from the axis): there the seam is the edge along the line, and its pieces
// beyond the box's height bound the lateral face alone. Without it, all the others.
std::vector<Layout> OutsideLineContacts(bool seamOnTheLine) {
  std::vector<Layout> selected;
  for (const Layout& layout : AllLayouts())
    if (layout.lineContact && layout.cx > kSide &&
        std::min(layout.z1, kSide) - std::max(layout.z0, 0.0) > 0.0 &&
        (layout.seam == kPi) == seamOnTheLine)
      selected.push_back(layout);
  return selected;
}

// The edges of `body` that lie along the line x = 10, y = `cy`, between the heights `low` and
// `high`: their total length and, for each, the planar and cylindrical faces it bounds.
struct ContactEdge {
  double length = 0;
  int planes = 0, cylinders = 0;
};
std::vector<ContactEdge> ContactEdgesOf(KyrBody* body, double cy, double low, double high) {
  const auto onLine = [&](const KyrMathPoint& p) {
    return std::fabs(p.GetX() - kSide) <= 1e-9 && std::fabs(p.GetY() - cy) <= 1e-9 &&
           p.GetZ() >= low - 1e-9 && p.GetZ() <= high + 1e-9;
  };
  std::vector<KyrCell*> edges;
  std::vector<ContactEdge> found;
  KyrListPtrKyrCell faces;
  body->GetAllCells(faces, 2);
  for (KyrCell* face : faces) {
    auto* vqFace = KyrOrxTopologyImpl::GetImplementVqCell(face)->CastToFace();
    KyrSurface* surface = vqFace ? vqFace->GetSurface() : nullptr;
    if (!surface) continue;
    KyrListPtrKyrCell bounding;
    vqFace->GetBoundingCells(bounding, 1);
    for (KyrCell* cell : bounding) {
      KyrVertex* ends[2] = {nullptr, nullptr};
      static_cast<KyrEdge*>(cell)->GetVertices(&ends[0], &ends[1]);
      if (!ends[0] || !ends[1]) continue;
      const KyrMathPoint a = ends[0]->GetPoint()->GetMathPoint();
      const KyrMathPoint b = ends[1]->GetPoint()->GetMathPoint();
      if (!onLine(a) || !onLine(b) || ends[0] == ends[1]) continue;
      auto at = std::find(edges.begin(), edges.end(), cell);
      if (at == edges.end()) {
        edges.push_back(cell);
        found.push_back({std::fabs(a.GetZ() - b.GetZ())});
        at = edges.end() - 1;
      }
      ContactEdge& edge = found[at - edges.begin()];
      if (surface->IsATypeOf(KyrGeometricTypes::kPlane)) ++edge.planes;
      if (surface->IsATypeOf(KyrGeometricTypes::kCylinder)) ++edge.cylinders;
    }
  }
  return found;
}

class KyrBoxCylinderTangentContact : public ::testing::TestWithParam<Layout> {};

// The union in both orders keeps the line where the lateral face touches the side as edges of
// the lateral face and of the side, over the whole length of the contact; where the line runs
// across the side from its bottom edge to its top edge it parts the side in two, and where it
// runs across the lateral face from cap to cap it parts the lateral face in two, each piece
// bounded by it, unless it is the lateral face's seam (the one face on both sides of it).
TEST_P(KyrBoxCylinderTangentContact, Union_KeepsTheLineOfContactAsAnEdgeOfBothFaces) {
  const Layout& layout = GetParam();
  const double low = std::max(layout.z0, 0.0), high = std::min(layout.z1, kSide);
  const bool acrossTheSide = low == 0.0 && high == kSide;
  const bool acrossTheLateral = layout.z0 >= 0.0 && layout.z1 <= kSide;
  const bool seamOnTheLine = layout.seam == kPi;
  for (bool cylinderFirst : {false, true}) {
    SCOPED_TRACE(cylinderFirst ? "cylinder union box" : "box union cylinder");
    KyrGeoFactory factory;
    KyrBody* box = KyrMakeBox(factory, KyrMathPoint(0, 0, 0), KyrMathPoint(kSide, kSide, kSide));
    KyrBody* cylinder = MakeCylinderOf(factory, layout);
    ASSERT_NE(box, nullptr);
    ASSERT_NE(cylinder, nullptr);
    KyrTestCheckedBoolean checked(factory);
    KyrBody* result =
        RunChecked(factory, checked, &KyrTopologicalOperator::Union, cylinderFirst ? cylinder : box,
                   cylinderFirst ? box : cylinder, "union", !layout.danglingContact);
    ASSERT_NE(result, nullptr);
    const std::vector<ContactEdge> edges = ContactEdgesOf(result, layout.cy, low, high);
    double length = 0;
    for (const ContactEdge& edge : edges) {
      length += edge.length;
      EXPECT_EQ(edge.cylinders, acrossTheLateral && !seamOnTheLine ? 2 : 1);
      EXPECT_EQ(edge.planes, acrossTheSide ? 2 : 1);
    }
    EXPECT_NEAR(length, high - low, 1e-9);
  }
}

INSTANTIATE_TEST_SUITE_P(Layouts, KyrBoxCylinderTangentContact,
                         ::testing::ValuesIn(OutsideLineContacts(false)),
                         [](const ::testing::TestParamInfo<Layout>& info) {
                           return std::string(info.param.name);
                         });
INSTANTIATE_TEST_SUITE_P(SeamOnTheLine, KyrBoxCylinderTangentContact,
                         ::testing::ValuesIn(OutsideLineContacts(true)),
                         [](const ::testing::TestParamInfo<Layout>& info) {
                           return std::string(info.param.name);
                         });

// The layouts whose lateral face touches the side x = 10 from inside along a line of positive
// length (the cylinder's height overlaps the box's).
std::vector<Layout> InsideLineContacts() {
  std::vector<Layout> selected;
  for (const Layout& layout : AllLayouts())
    if (layout.lineContact && layout.cx < kSide &&
        std::min(layout.z1, kSide) - std::max(layout.z0, 0.0) > 0.0)
      selected.push_back(layout);
  return selected;
}

class KyrBoxCylinderTangentHole : public ::testing::TestWithParam<Layout> {};

// The box less a cylinder touching the side from inside is a hole whose lateral face meets the
// side along the line of contact, the material pinched to nothing there: the line is an edge of
// the side and of the lateral face, over the whole length of the contact. It runs across the
// lateral face's part inside the box from its lower to its upper circle, parting it in two, or
// is its seam (the seam's direction towards x = 10, one face on both sides of it); it
// parts the side where it runs from the side's bottom edge to its top edge, and is a slit in it
// (one face on both sides) elsewhere. The cylinder less the box keeps nothing of the line: the
// pieces of the faces along it leave the result.
TEST_P(KyrBoxCylinderTangentHole, BoxLessHole_KeepsTheLineOfContactAsAnEdgeOfBothFaces) {
  const Layout& layout = GetParam();
  const double low = std::max(layout.z0, 0.0), high = std::min(layout.z1, kSide);
  const bool acrossTheSide = low == 0.0 && high == kSide;
  for (bool cylinderFirst : {false, true}) {
    SCOPED_TRACE(cylinderFirst ? "cylinder less box" : "box less cylinder");
    KyrGeoFactory factory;
    KyrBody* box = KyrMakeBox(factory, KyrMathPoint(0, 0, 0), KyrMathPoint(kSide, kSide, kSide));
    KyrBody* cylinder = MakeCylinderOf(factory, layout);
    ASSERT_NE(box, nullptr);
    ASSERT_NE(cylinder, nullptr);
    KyrTestCheckedBoolean checked(factory);
    KyrBody* result =
        RunChecked(factory, checked, &KyrTopologicalOperator::Diff, cylinderFirst ? cylinder : box,
                   cylinderFirst ? box : cylinder, "difference", true);
    const std::vector<ContactEdge> edges =
        result ? ContactEdgesOf(result, layout.cy, low, high) : std::vector<ContactEdge>();
    if (cylinderFirst) {
      EXPECT_TRUE(edges.empty()) << edges.size();
      continue;
    }
    ASSERT_NE(result, nullptr);
    double length = 0;
    for (const ContactEdge& edge : edges) {
      length += edge.length;
      EXPECT_EQ(edge.cylinders, layout.seam == 0.0 ? 1 : 2);
      EXPECT_EQ(edge.planes, acrossTheSide ? 2 : 1);
    }
    EXPECT_NEAR(length, high - low, 1e-9);
  }
}

INSTANTIATE_TEST_SUITE_P(Layouts, KyrBoxCylinderTangentHole,
                         ::testing::ValuesIn(InsideLineContacts()),
                         [](const ::testing::TestParamInfo<Layout>& info) {
                           return std::string(info.param.name);
                         });

// The area the volumes above rest on, against the areas known by other forms: the whole disc,
// half and a quarter of it, a circular segment r^2 acos(d / r) - d sqrt(r^2 - d^2) on either
// side of a chord at distance d, a disc touching a side from either side.
struct AreaRow {
  const char* name;
  double cx, cy, expected;
};
void PrintTo(const AreaRow& row, std::ostream* os) { *os << row.name; }
double Segment(double d) {
  return kRadius * kRadius * std::acos(d / kRadius) - d * std::sqrt(kRadius * kRadius - d * d);
}
class KyrBoxCylinderLayoutsArea : public ::testing::TestWithParam<AreaRow> {};
TEST_P(KyrBoxCylinderLayoutsArea, DiscInSquare_KnownArea) {
  const AreaRow& row = GetParam();
  EXPECT_NEAR(DiscInRectangle(row.cx, row.cy, kRadius, 0, kSide, 0, kSide), row.expected, 1e-12);
}
INSTANTIATE_TEST_SUITE_P(
    Areas, KyrBoxCylinderLayoutsArea,
    ::testing::Values(AreaRow{"Inside", 5, 5, 4 * kPi}, AreaRow{"OnASide", 10, 5, 2 * kPi},
                      AreaRow{"OnTheBottom", 5, 0, 2 * kPi}, AreaRow{"AtACorner", 0, 0, kPi},
                      AreaRow{"AtTheFarCorner", 10, 10, kPi},
                      AreaRow{"TangentInside", 8, 5, 4 * kPi}, AreaRow{"TangentOutside", 12, 5, 0},
                      AreaRow{"AcrossASideIn", 9, 5, 4 * kPi - Segment(1)},
                      AreaRow{"AcrossASideOut", 11, 5, Segment(1)},
                      AreaRow{"AcrossTheLeftSideIn", 1, 5, 4 * kPi - Segment(1)},
                      AreaRow{"AcrossTheBottomOut", 5, -1.5, Segment(1.5)}),
    [](const auto& info) { return std::string(info.param.name); });

// The body checker on the results of the layouts touching the side along a line: its verdict on
// a body is the same whatever the checker was asked before in the process. The run put before is
// the checker of the box less the cylinder tangent inside through the top, whose face/face check
// destroys cutting vertices of the hole: a clean-up that takes a point of the hole out of its
// factory while the cut edges still hold it as their limit makes the edges attach it without a
// reference and release it once too often (a crash in the clean-up of unused objects, or a later
// run reading freed memory).
class KyrBoxCylinderCheckerVerdicts : public ::testing::TestWithParam<Layout> {};

// The checker's verdict on the result of `entry` on the box and the cylinder of `layout`: its
// logical result, kThrew when it throws, kNoResult when the boolean gives no body. Meets no owed
// member.
constexpr int kThrew = 1000, kNoResult = 2000;
int CheckerVerdict(const Layout& layout, KyrTestBooleanEntry entry, bool cylinderFirst) {
  KyrGeoFactory factory;
  KyrBody* box = KyrMakeBox(factory, KyrMathPoint(0, 0, 0), KyrMathPoint(kSide, kSide, kSide));
  KyrBody* cylinder = MakeCylinderOf(factory, layout);
  KyrTestCheckedBoolean checked(factory);
  if (!box || !cylinder || !checked.Operator()) {
    ADD_FAILURE() << "no operands or no operator";
    return kNoResult;
  }
  KyrBody* result = (checked.Operator()->*entry)(cylinderFirst ? cylinder : box,
                                                 cylinderFirst ? box : cylinder, nullptr);
  if (!result) return kNoResult;
  ForgetOwedMembersMet();
  auto* configuration = new KyrSoftwareConfiguration();
  KyrTopData data(configuration, nullptr);
  configuration->Release();
  KyrCheckerBody* checker = KyrCreateBodyChecker(&factory, &data, result, nullptr);
  if (!checker) {
    ADD_FAILURE() << "no checker";
    return kNoResult;
  }
  int verdict = kThrew;
  try {
    checker->Run();
    verdict = checker->GetLogicalResult();
  } catch (KyrError&) {
  }
  checker->Release();
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
  return verdict;
}

// The verdicts on the six results of `layout`: each operation, the box first and the cylinder
// first.
std::vector<int> VerdictsOf(const Layout& layout) {
  std::vector<int> verdicts;
  for (KyrTestBooleanEntry entry : {&KyrTopologicalOperator::Union, &KyrTopologicalOperator::Inter,
                                    &KyrTopologicalOperator::Diff})
    for (bool cylinderFirst : {false, true})
      verdicts.push_back(CheckerVerdict(layout, entry, cylinderFirst));
  return verdicts;
}

const Layout& LayoutNamed(const std::string& name) {
  for (const Layout& layout : AllLayouts())
    if (name == layout.name) return layout;
  ADD_FAILURE() << "no layout " << name;
  return AllLayouts().front();
}

TEST_P(KyrBoxCylinderCheckerVerdicts, AfterAFailedCheck_SameVerdicts) {
  const Layout& layout = GetParam();
  const std::vector<int> first = VerdictsOf(layout);
  CheckerVerdict(LayoutNamed("TangentInsideThroughTheTop"), &KyrTopologicalOperator::Diff, false);
  EXPECT_EQ(VerdictsOf(layout), first);
  const std::vector<int> again = VerdictsOf(layout);
  EXPECT_EQ(again, first);
}

std::vector<Layout> LineContacts() {
  std::vector<Layout> selected = InsideLineContacts();
  for (bool seamOnTheLine : {false, true})
    for (const Layout& layout : OutsideLineContacts(seamOnTheLine)) selected.push_back(layout);
  return selected;
}

INSTANTIATE_TEST_SUITE_P(LineContacts, KyrBoxCylinderCheckerVerdicts,
                         ::testing::ValuesIn(LineContacts()),
                         [](const ::testing::TestParamInfo<Layout>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
