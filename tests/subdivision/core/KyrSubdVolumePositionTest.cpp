// Points against an engine volume with a cavity, and the cells that bound it.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayBoolean.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdTestOccurrence.h"
#include "KyrSubdVolume.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqVolume.h"
#include "KyrVqWire.h"

namespace {

using KyrSubdTest::CodeOf;

// A box from 0 to 4 whose volume holds, as inner shell, the shell of a box from 1 to 3: the
// material lies between the two.
class KyrSubdVolumePositionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    outer_ = outerBrep_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(4, 4, 4));
    inner_ = innerBrep_.MakeClosedBox(KyrMathPoint(1, 1, 1), KyrMathPoint(3, 3, 3));
    volume_ = outer_.volumes[0]->GetSubdVolume();
    cavity_ = inner_.shells[0];
    KyrSubdVolume* own = inner_.volumes[0]->GetSubdVolume();
    ASSERT_NE(volume_, nullptr);
    ASSERT_NE(own, nullptr);
    own->RemoveShell(cavity_);
    volume_->AddInnerShell(cavity_, -1);
  }
  void TearDown() override {
    EXPECT_TRUE(NoOwedMemberMet());
    KyrSubdSettingsHooks::Reset();
  }
  KyrSubdPosition PositionOf(const KyrMathPoint& point) {
    KyrSubdPosition position = KyrSubdPositionUnset;
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1,
                        [&](KyrSubdParameters*) { position = volume_->CalculatePosition(point); });
    return position;
  }

  KyrGeoFactory factory_;
  KyrTestBrep outerBrep_{factory_};
  KyrTestBrep innerBrep_{factory_};
  KyrTestBrep::Solid outer_;
  KyrTestBrep::Solid inner_;
  KyrSubdVolume* volume_ = nullptr;
  KyrVqShell* cavity_ = nullptr;
};

struct PointRow {
  const char* name;
  KyrMathPoint point;
  KyrSubdPosition position;
};
void PrintTo(const PointRow& row, std::ostream* os) { *os << row.name; }

class KyrSubdVolumePointTest : public KyrSubdVolumePositionTest,
                               public ::testing::WithParamInterface<PointRow> {};

}  // namespace

// The cavity's shell holds its inside point IN, which the volume turns to OUT; a point on either
// shell is on the boundary.
TEST_P(KyrSubdVolumePointTest, CalculatePosition_OuterShellThenReversedCavity) {
  EXPECT_EQ(PositionOf(GetParam().point), GetParam().position);
}

INSTANTIATE_TEST_SUITE_P(
    Points, KyrSubdVolumePointTest,
    ::testing::Values(PointRow{"InTheMaterial", KyrMathPoint(0.5, 0.5, 0.5), KyrSubdPositionIn},
                      PointRow{"InTheCavity", KyrMathPoint(2, 2, 2), KyrSubdPositionOut},
                      PointRow{"OutsideTheBox", KyrMathPoint(5, 2, 2), KyrSubdPositionOut},
                      PointRow{"OnTheOuterShell", KyrMathPoint(0, 2, 2), KyrSubdPositionBoundary},
                      PointRow{"OnTheCavityShell", KyrMathPoint(1, 2, 2), KyrSubdPositionBoundary}),
    [](const ::testing::TestParamInfo<PointRow>& info) { return std::string(info.param.name); });

TEST_F(KyrSubdVolumePositionTest, CalculatePosition_NeedsADomain) {
  KyrVqShell* shell = outer_.shells[0];
  volume_->RemoveShell(cavity_);
  volume_->RemoveShell(shell);
  EXPECT_EQ(CodeOf([&] { PositionOf(KyrMathPoint(2, 2, 2)); }), 0x2000du);
  volume_->AddOuterShell(shell, 1);
  volume_->AddInnerShell(cavity_, -1);
  EXPECT_EQ(PositionOf(KyrMathPoint(2, 2, 2)), KyrSubdPositionOut);
}

// The faces of both shells with their orientation against the volume; asked recursively for
// dimension 1, the edges of the faces come too.
TEST_F(KyrSubdVolumePositionTest, GetBoundaries_FacesOfEveryShellThenTheirEdges) {
  KyrSubdArrayOccurenceP faces;
  KyrSubdArrayBoolean orientations;
  volume_->GetBoundaries(faces, 2, KyrSubdBooleanFalse, &orientations);
  ASSERT_EQ(faces.GetCount(), 12);
  ASSERT_EQ(orientations.GetCount(), 12);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(faces[i], outer_.faces[i]->GetSubdFace()) << i;
    EXPECT_EQ(faces[6 + i], inner_.faces[i]->GetSubdFace()) << i;
    EXPECT_NE(orientations[i], orientations[6 + i]) << "the cavity is seen from outside " << i;
  }

  KyrSubdArrayOccurenceP edges;
  volume_->GetBoundaries(edges, 1, KyrSubdBooleanTrue, nullptr);
  EXPECT_EQ(edges.GetCount(), 12 * 4) << "four edges per face";
  KyrSubdArrayOccurenceP none;
  volume_->GetBoundaries(none, 1, KyrSubdBooleanFalse, nullptr);
  EXPECT_EQ(none.GetCount(), 0);
}

// Two open full wires that close a chain are joined only once two transfers or more gave the
// volume full wires: a volume that received none keeps both; a missing configuration is the
// internal error.
TEST_F(KyrSubdVolumePositionTest, RepairInvalidFullWires_WaitsForTwoTransfers) {
  KyrVqBody* body = outerBrep_.Body();
  KyrVqWire* first = body->CreateWireInContainer();
  KyrVqWire* second = body->CreateWireInContainer();
  first->AddCellImpl(outerBrep_.Edge(KyrMathPoint(1, 0.5, 0.5), KyrMathPoint(2, 0.5, 0.5)), 1);
  const KyrMathPoint back[3] = {KyrMathPoint(2, 0.5, 0.5), KyrMathPoint(2, 0.6, 0.5),
                                KyrMathPoint(1, 0.5, 0.5)};
  for (int i = 0; i < 2; ++i) second->AddCellImpl(outerBrep_.Edge(back[i], back[i + 1]), 1);
  volume_->AddInsideWire(first);
  volume_->AddInsideWire(second);
  const int before = volume_->GetDomains()->Size();
  auto* configuration = new KyrSoftwareConfiguration();
  volume_->RepairInvalidFullWires(configuration);
  configuration->Release();
  EXPECT_EQ(volume_->GetFullWireCount(), 0);
  EXPECT_EQ(volume_->GetDomains()->Size(), before);
  EXPECT_EQ(CodeOf([&] { volume_->RepairInvalidFullWires(nullptr); }), 0x2000du);
}
