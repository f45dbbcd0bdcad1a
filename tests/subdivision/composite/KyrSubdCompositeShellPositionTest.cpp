// A point against a composite shell read through its skins (no support shell), on the closed box
// [0, 2]^3 split into two skins of three faces: outside the box beyond the resolution it is out
// without a ray, on a face it is on the boundary with that face named; and the support shell of
// a single skin whose first face has a shell on both sides. The ray is given topological data
// from the level of rays through boundaries on, asked under its versioning name.

#include <gtest/gtest.h>

#include <string>

#include "KyrMathPoint.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdComponentShell.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdOccurence.h"
#include "KyrSubdParameters.h"
#include "KyrSubdPointVolumeRay.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdTypes.h"
#include "KyrTestModel.h"
#include "KyrVqShell.h"
#include "subdivision/shells/KyrVqShellSubdSupportFixture.h"

namespace {

using KyrTestModel::SubdCodeOf;

constexpr KyrSubdBoolean T = KyrSubdBooleanTrue;

class KyrSubdCompositeShellPositionTest : public KyrVqShellSubdSupportFixture {
 protected:
  void SetUp() override {
    KyrVqShellSubdSupportFixture::SetUp();
    SetFactory(&factory_);
  }
  void TearDown() override {
    composite_.Isolate();
    SetFactory(nullptr);
    KyrVqShellSubdSupportFixture::TearDown();
  }
  /// A new component of `composite_` on `skin`, orientation 1.
  void Share(KyrSubdIntersectionSkin& skin) {
    auto* component = new KyrSubdComponentShell();
    skin.AddComponentShell(component);
    composite_.AppendComponent(component, T);
  }
  /// `composite_` read through two skins holding the box's faces 0-2 and 3-5.
  void SplitTheBoxInTwoSkins() {
    for (int i = 0; i < 3; ++i) a_.AddBoundingFace(Face(i), T);
    for (int i = 3; i < 6; ++i) b_.AddBoundingFace(Face(i), T);
    Share(a_);
    Share(b_);
    composite_.SetFaceSource(-1);
  }

  KyrSubdCompositeShell composite_;
};

struct PositionRow {
  const char* name;
  int mode;
  double x, y, z;       // the point, in units of the box
  double beyond;        // added to x, in units of the factory's resolution
  int expected;         // position code
  int cellFace;         // the box face named as the cell, -1 for none
  bool ray;             // whether a ray is shot
};
void PrintTo(const PositionRow& row, std::ostream* os) { *os << row.name; }

class KyrSubdCompositeShellPositionRows
    : public KyrSubdCompositeShellPositionTest,
      public ::testing::WithParamInterface<PositionRow> {};

TEST_P(KyrSubdCompositeShellPositionRows, CalculatePosition_ThroughTheSkinsFaces) {
  const PositionRow& row = GetParam();
  SplitTheBoxInTwoSkins();
  ASSERT_EQ(composite_.GetSupportShell(), nullptr);
  ASSERT_EQ(composite_.GetSupportShellIfUncut(), nullptr);
  const KyrMathPoint point(row.x + row.beyond * GetFactoryResolution(), row.y, row.z);
  KyrSubdOccurence* cell = Face(5);
  const int rays = KyrSubdPointVolumeRay::GetNbRays();
  int position = 0;
  EXPECT_EQ(SubdCodeOf([&] { position = composite_.CalculatePosition(point, row.mode, cell); }),
            0u);
  EXPECT_EQ(position, row.expected);
  EXPECT_EQ(cell, row.cellFace < 0 ? nullptr : Face(row.cellFace));
  EXPECT_EQ(KyrSubdPointVolumeRay::GetNbRays() > rays, row.ray);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrSubdCompositeShellPositionRows,
    ::testing::Values(PositionRow{"Inside", 1, 1, 1, 1, 0, KyrSubdPositionIn, -1, true},
                      PositionRow{"InsideUncut", -1, 1, 1, 1, 0, KyrSubdPositionIn, -1, true},
                      PositionRow{"FarOutside", -1, 5, 5, 5, 0, KyrSubdPositionOut, -1, false},
                      PositionRow{"JustBeyondTheResolution", 1, 2, 1, 1, 2, KyrSubdPositionOut,
                                  -1, false},
                      PositionRow{"OnTheBottomFace", -1, 1, 1, 0, 0, KyrSubdPositionBoundary, 0,
                                  true},
                      PositionRow{"OnTheBottomFaceAnyMode", 0, 1, 1, 0, 0,
                                  KyrSubdPositionBoundary, 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A configuration that counts the references taken on it: topological data made on it takes one.
class KyrCountingConfiguration : public KyrSoftwareConfiguration {
 public:
  using KyrSoftwareConfiguration::KyrSoftwareConfiguration;
  unsigned long AddRef() override {
    ++addRefs;
    return KyrSoftwareConfiguration::AddRef();
  }
  int addRefs = 0;
};

// The level that gives the ray topological data is the configuration's level for
// "Orx_Versionning_PointVol_RayThroughBoundary": an own level under that name decides over the
// general level, and one under the bare name does not. The casts take references of their own
// whatever the level (counted on the first row, without data); the data made for the ray takes
// one more, and the ray's own copy of it another when the ray's level (under the bare name)
// keeps one.
TEST_F(KyrSubdCompositeShellPositionTest, CalculatePosition_TheRaysDataFromItsVersioningLevel) {
  const int threshold = KyrOrxVersionLevel_PointVol_RayThroughBoundary;
  const struct {
    const char* name;
    int general;          // the general level, the newest when negative
    const char* ownName;  // the name given an own level, none when null
    int ownLevel;
    int more;             // references taken beyond those of the first row
  } rows[] = {
      {"older", threshold - 1, nullptr, 0, 0},
      {"newest", -1, nullptr, 0, 2},
      {"own level older", -1, "Orx_Versionning_PointVol_RayThroughBoundary", threshold - 1, 0},
      {"own level newer", threshold - 1, "Orx_Versionning_PointVol_RayThroughBoundary", threshold,
       1},
      {"bare name older", -1, "PointVol_RayThroughBoundary", threshold - 1, 1},
  };
  SplitTheBoxInTwoSkins();
  const KyrMathPoint point(1, 1, 1);
  int baseline = -1;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    auto* configuration = row.general < 0 ? new KyrCountingConfiguration()
                                          : new KyrCountingConfiguration(row.general);
    if (row.ownName) configuration->SetOrxLevel(row.ownName, row.ownLevel);
    KyrSubdOccurence* cell = nullptr;
    int position = 0;
    int addRefs = -1;
    const unsigned error = SubdCodeOf([&] {
      KyrSubdSession::Run(T, 1, [&](KyrSubdParameters* parameters) {
        parameters->_SoftwareConfiguration = configuration;
        configuration->addRefs = 0;
        position = composite_.CalculatePosition(point, 1, cell);
        addRefs = configuration->addRefs;
        parameters->_SoftwareConfiguration = nullptr;
      });
    });
    EXPECT_EQ(error, 0u);
    EXPECT_EQ(position, KyrSubdPositionIn);
    if (baseline < 0) baseline = addRefs;
    EXPECT_EQ(addRefs - baseline, row.more) << addRefs << " references taken";
    EXPECT_EQ(configuration->GetRefCount(), 1u) << "the data made for the ray is let go";
    configuration->Release();
  }
}

// One skin whose first face has a shell on each side cannot tell which one carries it: the
// support shell is refused, and the uncut support is none.
TEST_F(KyrSubdCompositeShellPositionTest, SupportShell_OfAFaceWithTwoShellsIsRefused) {
  KyrSubdBoundingFace* face = Face(0);
  KyrVqShell* left = face->GetLeftShell();
  KyrVqShell* right = face->GetRightShell();
  KyrVqShell* side = left ? left : right;
  ASSERT_NE(side, nullptr);
  a_.AddBoundingFace(face, T);
  Share(a_);
  EXPECT_EQ(composite_.GetSupportShell(), side);
  face->SetLeftShell(side);
  face->SetRightShell(side);
  EXPECT_NE(SubdCodeOf([&] { composite_.GetSupportShell(); }), 0u);
  EXPECT_EQ(composite_.GetSupportShellIfUncut(), nullptr);
  face->SetLeftShell(left);
  face->SetRightShell(right);
}

}  // namespace
