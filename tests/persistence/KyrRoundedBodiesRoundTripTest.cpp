// Bodies with faces on the surfaces that lie on a host (a chamfer between two planes, a
// rolling-ball fillet between planes at an angle), written and read back: the copy has the same
// cells and the same volume, and its faces lie on surfaces of the same kinds with the same
// chamfer section or fillet radius.

#include <gtest/gtest.h>

#include <functional>
#include <numbers>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "KyrAnalyticChamfer.h"
#include "KyrBody.h"
#include "KyrBodyStreamFixture.h"
#include "KyrCell.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrOrxStreamFormatLevels.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrRollingBallFillet.h"
#include "KyrSolidMeasures.h"
#include "KyrSurface.h"
#include "KyrTestChamferedBox.h"
#include "KyrTestRoundedWedge.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"

namespace {

struct RoundedBodyRow {
  const char* name;
  std::function<KyrBody*(KyrGeoFactory&)> make;
};
void PrintTo(const RoundedBodyRow& row, std::ostream* os) { *os << row.name; }

// The kinds of the faces' surfaces with their chamfer sections and fillet radii, one line each
// in the faces' order, and the body's cells and volume.
std::string Describe(KyrBody* body) {
  std::ostringstream os;
  os.precision(12);
  KyrListPtrKyrCell faces;
  body->GetAllCells(faces, 2);
  for (KyrCell* cell : faces) {
    KyrVqFace* face = KyrOrxTopologyImpl::GetImplementVqCell(cell)->CastToFace();
    KyrSurface* surface = face ? face->GetSurface() : nullptr;
    if (!surface) {
      os << "no surface\n";
      continue;
    }
    os << std::hex << surface->GetVolatileType() << std::dec;
    if (auto* chamfer = dynamic_cast<KyrAnalyticChamfer*>(surface)) {
      int code = 0;
      double first = 0, second = 0;
      chamfer->GetSection(code, first, second);
      os << " chamfer " << code << " " << first << " " << second;
    }
    if (auto* fillet = dynamic_cast<KyrRollingBallFillet*>(surface))
      os << " fillet " << fillet->GetRadius();
    os << "\n";
  }
  const KyrSolidMeasures m = KyrMeasureSolid(body);
  os << m.faces << " faces " << m.edges << " edges " << m.vertices << " vertices, volume "
     << m.volume << "\n";
  return os.str();
}

class KyrRoundedBodiesRoundTripTest : public ::testing::TestWithParam<RoundedBodyRow> {};

TEST_P(KyrRoundedBodiesRoundTripTest, WriteThenRead_SameFacesOnTheSameSurfaces) {
  KyrGeoFactory factory;
  KyrBody* body = GetParam().make(factory);
  ASSERT_NE(body, nullptr);
  const std::string before = Describe(body);
  KyrOrxObject* root = KyrOrxTopologyImpl::GetImplementVqBody(body);
  const auto written = KyrBodyStreamFixture::Write({root}, kKyrOrxStreamLevelModelBlocks, 0);
  KyrGeoFactory target;
  const std::vector<KyrOrxObject*> roots = KyrBodyStreamFixture::Read(written.bytes, target);
  ASSERT_EQ(roots.size(), 1u);
  KyrVqTopology* topology = roots[0] ? roots[0]->CastToKyrVqTopology() : nullptr;
  KyrVqBody* copy = topology ? topology->CastToBody() : nullptr;
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(Describe(static_cast<KyrBody*>(copy->GetInterface())), before);
}

INSTANTIATE_TEST_SUITE_P(
    Bodies, KyrRoundedBodiesRoundTripTest,
    ::testing::Values(
        RoundedBodyRow{"BoxChamferedByTwoDistances",
                       [](KyrGeoFactory& f) {
                         return KyrMakeTestChamferedBox(f, 4, 5, 3, 3, 0.5, 0.75).body;
                       }},
        RoundedBodyRow{
            "BoxChamferedByADistanceAndAnAngle",
            [](KyrGeoFactory& f) { return KyrMakeTestChamferedBox(f, 4, 5, 3, 4, 0.5, 0.5).body; }},
        RoundedBodyRow{
            "BoxChamferedByAWidthAndAnAngle",
            [](KyrGeoFactory& f) { return KyrMakeTestChamferedBox(f, 4, 5, 3, 7, 1.0, 0.6).body; }},
        RoundedBodyRow{
            "PrismRoundedAtHundredTwentyDegrees",
            [](KyrGeoFactory& f) {
              return KyrMakeTestRoundedWedge(f, 5, 4, 6, 2 * std::numbers::pi / 3, 2).body;
            }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
