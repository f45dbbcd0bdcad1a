// A box whose top lies on an exact offset of another plane, built cell by cell: in every
// proportion the body is sound (check-up and body checker) with the box's volume, and a cylinder
// taken away through its top leaves the exact volume and a sound body whose top still lies on
// the offset.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "KyrAnalyticOffset.h"
#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMakeCylinder.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPlane.h"
#include "KyrSolidMeasures.h"
#include "KyrSubdSettings.h"
#include "KyrTestCellBuilder.h"
#include "KyrTestCheckUp.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "boolean/KyrBodyCheckerFaults.h"
#include "boolean/KyrTouchingTableRows.h"

namespace {

// The sides a, b and c run along x, y and z. Both a and b must exceed 2, so that the cylinder of
// radius 1 on the box's vertical middle line stays clear of the side faces; the exact volume in
// Faults counts on that.
struct BoxRow {
  const char* name;
  double a, b, c;
  // The offset of the top from the plane it is made from.
  double offset;
};
// GoogleTest finds this by argument lookup and shows the row's name in messages instead of its raw
// bytes.
void PrintTo(const BoxRow& row, std::ostream* os) { *os << row.name; }

// The box [0, a] x [0, b] x [0, c] whose top lies on the offset by `offset` of the plane
// z = c - offset (normal +z); null when a piece is refused.
KyrBody* OffsetTopBox(KyrGeoFactory& factory, const BoxRow& row, KyrAnalyticOffset*& top) {
  auto* body = dynamic_cast<KyrBody*>(KyrVqBody::CreationOrx(&factory));
  KyrVqBody* impl = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
  if (!impl) return nullptr;
  const double a = row.a, b = row.b, c = row.c;
  const KyrMathVector x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
  // The plane is shifted back by the offset so that the top always ends at z = c. For c = 10 and
  // offset 1 it lies at z = 9; for c = 3 and offset -0.5 it lies at z = 3.5, above the finished
  // top.
  KyrPlane* below = factory.CreatePlane(KyrMathPoint(0, 0, c - row.offset), x, y);
  top = below ? KyrAnalyticOffset::Make(factory, below, row.offset) : nullptr;
  // The order of the two axes sets each normal as their cross product, and here each one points
  // out of the box: y, x gives -z for the bottom, z, y gives -x. The order of the planes matches
  // the faces built below.
  KyrSurface* planes[6] = {factory.CreatePlane(KyrMathPoint(0, 0, 0), y, x),
                           top,
                           factory.CreatePlane(KyrMathPoint(0, 0, 0), z, y),
                           factory.CreatePlane(KyrMathPoint(a, 0, 0), y, z),
                           factory.CreatePlane(KyrMathPoint(0, 0, 0), x, z),
                           factory.CreatePlane(KyrMathPoint(0, b, 0), z, x)};
  // Also catches a refused base plane or offset, since top is null then, before any cell is made.
  for (KyrSurface* surface : planes)
    if (!surface) return nullptr;
  KyrTestCellBuilder build(factory, impl);
  // The corners 0 (0, 0), 1 (a, 0), 2 (a, b), 3 (0, b), below and above.
  int low[4];
  int high[4];
  const double corners[4][2] = {{0, 0}, {a, 0}, {a, b}, {0, b}};
  for (int i = 0; i < 4; ++i) {
    low[i] = build.Vertex(KyrMathPoint(corners[i][0], corners[i][1], 0));
    high[i] = build.Vertex(KyrMathPoint(corners[i][0], corners[i][1], c));
  }
  // Each loop runs counter-clockwise seen from outside, in agreement with its plane's normal.
  // Neighbouring faces therefore run along their common edge in opposite directions: the bottom
  // goes from low[1] to low[0], the side y = 0 from low[0] to low[1].
  const std::vector<KyrVqFace*> faces = {
      build.Face(planes[0], {low[0], low[3], low[2], low[1]}),
      build.Face(planes[1], {high[0], high[1], high[2], high[3]}),
      build.Face(planes[2], {low[0], high[0], high[3], low[3]}),
      build.Face(planes[3], {low[1], low[2], high[2], high[1]}),
      build.Face(planes[4], {low[0], low[1], high[1], high[0]}),
      build.Face(planes[5], {low[3], high[3], high[2], low[2]}),
  };
  return KyrTestCloseIntoLump(impl, faces) ? body : nullptr;
}

class KyrOffsetTopBoxTest : public ::testing::TestWithParam<BoxRow> {
 protected:
  void TearDown() override { ::SetFactory(nullptr); }
};

// Returns an empty string for a sound row. Findings pile up so that one run reports them all; only
// a missing box, a failed boolean or a null result ends it early, as nothing is left to measure.
std::string Faults(const BoxRow& row) {
  KyrGeoFactory factory;
  KyrAnalyticOffset* top = nullptr;
  KyrBody* box = OffsetTopBox(factory, row, top);
  if (!box) return "the box could not be made";
  std::ostringstream faults;
  // The default six digits would print a volume of 1000.00001 as 1000, the same as the exact one
  // it is reported against.
  faults.precision(12);
  // Cleared after the box is built, so the check at the end covers the measuring, the checkers and
  // the boolean, but not the construction.
  ForgetOwedMembersMet();
  const double volume = row.a * row.b * row.c;
  const KyrSolidMeasures m = KyrMeasureSolid(box);
  // The six loops have 24 sides in all; 12 edges show that neighbouring faces share theirs.
  if (m.faces != 6 || m.edges != 12 || m.vertices != 8 || m.openShells != 0)
    faults << "box cells " << m.faces << " " << m.edges << " " << m.vertices << "\n";
  // Written as a negated comparison so that a NaN volume is reported too.
  if (!(std::fabs(m.volume - volume) <= 1e-9 * volume))
    faults << "box volume " << m.volume << ", exact " << volume << "\n";
  KyrListPtrKyrIOrxObject checked;
  checked.Append(box);
  if (const int found = KyrTestCheckUpFaults(&factory, checked, "offset top box"))
    faults << "box check-up: " << found << " faults\n";
  if (const std::string checker = KyrBodyCheckerFaults(factory, box); !checker.empty())
    faults << "box body checker: " << checker << "\n";

  // A cylinder of radius 1 through the top, from below the bottom to above the top.
  const double r = 1.0;
  // The tool stands out by 1 at both ends, from z = -1 to z = c + 1, so neither of its caps lies
  // on a face of the box.
  KyrBody* tool = KyrMakeCylinder(factory, KyrMathPoint(row.a / 2, row.b / 2, -1), r, row.c + 2);
  std::string error;
  KyrBody* result = KyrTouchingTable::RunBoolean(
      factory, KyrTouchingTable::EntryOf(KyrTouchingTable::Op::kAMinusB), box, tool, error);
  if (!error.empty()) return faults.str() + "the boolean fails: " + error + "\n";
  if (!result) return faults.str() + "no result body\n";
  // For the 10 x 10 x 10 box this is 1000 - 10 pi, about 968.584.
  const double exact = volume - std::numbers::pi * r * r * row.c;
  const KyrSolidMeasures cut = KyrMeasureSolid(result);
  if (cut.openShells > 0) faults << cut.openShells << " open shells\n";
  if (!(std::fabs(cut.volume - exact) <= 1e-9 * exact))
    faults << "volume " << cut.volume << ", exact " << exact << "\n";
  // The hole pierces the top without dividing it, so exactly one face must still lie on an offset
  // surface. Zero would mean that the top had changed to another kind of surface, two that it had
  // been split.
  int onOffset = 0;
  KyrListPtrKyrCell faces;
  result->GetAllCells(faces, 2);
  for (KyrCell* cell : faces) {
    KyrVqFace* face = KyrOrxTopologyImpl::GetImplementVqCell(cell)->CastToFace();
    if (face && dynamic_cast<KyrAnalyticOffset*>(face->GetSurface())) ++onOffset;
  }
  if (onOffset != 1) faults << onOffset << " faces on the offset\n";
  KyrListPtrKyrIOrxObject results;
  results.Append(result);
  if (const int found = KyrTestCheckUpFaults(&factory, results, "offset top box cut"))
    faults << "check-up: " << found << " faults\n";
  if (const std::string checker = KyrBodyCheckerFaults(factory, result); !checker.empty())
    faults << "body checker: " << checker << "\n";
  if (!NoOwedMemberMet())
    faults << "met members not built yet: " << KyrNotYetBuiltHooks::MembersMet() << "\n";
  ::SetFactory(nullptr);
  return faults.str();
}

TEST_P(KyrOffsetTopBoxTest, CylinderThroughTheTop_LeavesTheExactVolumeSound) {
  // The row is copied and captured by value, so the callable holds no reference to the test's
  // parameter.
  const BoxRow row = GetParam();
  EXPECT_EQ(KyrTouchingTable::Isolated([row] { return Faults(row); }), "");
}

// The rows take the offset in both directions and, in the last one, far from its base: 12.5 up
// from z = 7.5 to z = 20. The narrowest side is 4, which leaves a wall of 1 beside the hole.
INSTANTIATE_TEST_SUITE_P(Proportions, KyrOffsetTopBoxTest,
                         ::testing::ValuesIn({BoxRow{"CubeRaisedByOne", 10, 10, 10, 1},
                                              BoxRow{"SlabLoweredByAHalf", 8, 6, 3, -0.5},
                                              BoxRow{"TallBarRaisedFar", 4, 5, 20, 12.5}}),
                         [](const ::testing::TestParamInfo<BoxRow>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
