// The extent of a feature's faces along an axis, as the feature attributes and the logo groups
// measure it, on bodies the library makes: the library's own measurements answer through the
// recognition bridge, reading the faces' vertices and the extremes of their edges between them
// (a circle reaches farthest between its vertices).

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>

#include "KyrBody.h"
#include "KyrBoxesBuilder.h"
#include "KyrCylinder.h"
#include "KyrFace.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrMakeCylinder.h"
#include "KyrMathDirection.h"
#include "KyrMathLine.h"
#include "KyrMathPoint.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrTopologicalOperator.h"

namespace {

struct LengthRow {
  const char* name;
  std::function<KyrBody*(KyrGeoFactory&, KyrSoftwareConfiguration*)> body;
  // Which faces of the body are measured: all, or only those on a cylinder.
  bool wallOnly;
  KyrMathPoint origin;
  KyrMathVector direction;
  double length;        // the exact extent along the axis
  KyrMathPoint start;   // the point of the axis where the extent starts
};

void PrintTo(const LengthRow& row, std::ostream* os) { *os << row.name; }

KyrBody* Block(KyrGeoFactory& f, KyrSoftwareConfiguration*) {
  return KyrMakeBox(f, KyrMathPoint(0, 0, 0), KyrMathPoint(10, 10, 10));
}
KyrBody* Post(KyrGeoFactory& f, KyrSoftwareConfiguration*) {
  return KyrMakeCylinder(f, KyrMathPoint(5, 5, -1), 2, 12);
}
// A block with a through hole of radius 2 about the vertical line through (5, 5).
KyrBody* DrilledBlock(KyrGeoFactory& f, KyrSoftwareConfiguration* configuration) {
  KyrBody* block = Block(f, configuration);
  KyrBody* tool = Post(f, configuration);
  block->Freeze();
  tool->Freeze();
  KyrTopData data(configuration, nullptr);
  KyrTopologicalOperator toolbox(&f, &data, nullptr, nullptr);
  return toolbox.Diff(block, tool, nullptr);
}

class KyrFeatureLengthAlongAxisTest : public ::testing::TestWithParam<LengthRow> {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    configuration_ = new KyrSoftwareConfiguration(kKyrOrxCurrentVersionLevel);
  }
  void TearDown() override { configuration_->Release(); }
  KyrGeoFactory factory_;
  KyrSoftwareConfiguration* configuration_ = nullptr;
};

TEST_P(KyrFeatureLengthAlongAxisTest, ExtentOfTheFaces_IsExact) {
  const LengthRow& row = GetParam();
  KyrBody* body = row.body(factory_, configuration_);
  ASSERT_NE(body, nullptr);
  KyrListPtrKyrCell cells;
  body->GetAllCells(cells, 2);
  KyrListPtrKyrFace faces;
  for (KyrCell* cell : cells) {
    auto* face = dynamic_cast<KyrFace*>(cell);
    if (!face) continue;
    if (row.wallOnly && !dynamic_cast<KyrCylinder*>(face->GetSurface())) continue;
    faces.Append(face);
  }
  ASSERT_GT(faces.Size(), 0);
  const KyrMathLine axis(row.origin, KyrMathDirection(row.direction));
  KyrMathPoint start(99, 99, 99);
  const double length = KyrGMTessformUtilities::CalculateLengthOfFeatureAlongAnAxis(
      &factory_, configuration_, faces, axis, start);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_NEAR(length, row.length, 1e-9);
  EXPECT_NEAR(start.DistanceTo(row.start), 0.0, 1e-9);
}

const double kRoot2 = std::sqrt(2.0);

INSTANTIATE_TEST_SUITE_P(
    LibraryBodies, KyrFeatureLengthAlongAxisTest,
    ::testing::Values(
        LengthRow{"BlockAlongZ", Block, false, KyrMathPoint(0, 0, 0), KyrMathVector(0, 0, 1), 10,
                  KyrMathPoint(0, 0, 0)},
        // Along the diagonal of the base the block reaches from its corner (0, 0) to (10, 10).
        LengthRow{"BlockAlongTheBaseDiagonal", Block, false, KyrMathPoint(0, 0, 5),
                  KyrMathVector(1, 1, 0), 10 * kRoot2, KyrMathPoint(0, 0, 5)},
        // The post's wall along its axis, from its base at z = -1 to its top at 11.
        LengthRow{"PostWallAlongItsAxis", Post, true, KyrMathPoint(5, 5, 0),
                  KyrMathVector(0, 0, 1), 12, KyrMathPoint(5, 5, -1)},
        // Across the axis the wall's circles reach x = 3 and x = 7 between their vertices.
        LengthRow{"PostWallAcross", Post, true, KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), 4,
                  KyrMathPoint(3, 0, 0)},
        LengthRow{"PostWallAcrossTheDiagonal", Post, true, KyrMathPoint(0, 0, 0),
                  KyrMathVector(1, 1, 0), 4, KyrMathPoint(5 - kRoot2, 5 - kRoot2, 0)},
        // The wall of the hole the boolean cut runs through the block's height.
        LengthRow{"CutHoleWallAlongItsAxis", DrilledBlock, true, KyrMathPoint(5, 5, 0),
                  KyrMathVector(0, 0, -1), 10, KyrMathPoint(5, 5, 10)},
        LengthRow{"CutHoleWallAcross", DrilledBlock, true, KyrMathPoint(0, 5, 0),
                  KyrMathVector(0, 1, 0), 4, KyrMathPoint(0, 3, 0)}),
    [](const ::testing::TestParamInfo<LengthRow>& info) { return std::string(info.param.name); });

}  // namespace
