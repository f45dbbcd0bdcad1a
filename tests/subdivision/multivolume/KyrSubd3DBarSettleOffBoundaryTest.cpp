// The settling of a bar at a connector that was not yet on the boundary: the connector goes on
// the boundary with the bar on the side its edge use gives; from the newer propagation level on,
// a connector left with two cutting bars or more is marked non-manifold and its cutting bars
// wait in the pending list.

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "KyrGeoFactory.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubd3DBar.h"
#include "KyrSubd3DConnector.h"
#include "KyrSubdArray3DBarP.h"
#include "KyrSubdArray3DConnectorP.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"

namespace {

struct OffBoundaryRow {
  const char* name;
  KyrSubdBoolean faceOrientation;  // of the cube face in the skin
  int others;                      // other cutting bars of the connector
  bool older;                      // below the newer propagation level
  bool barOnLeft;                  // the bar becomes the left bar, its opposite the right one
  bool queued;                     // the connector is non-manifold, its cutting bars pending
};

void PrintTo(const OffBoundaryRow& row, std::ostream* os) { *os << row.name; }

class KyrSubd3DBarSettleOffBoundaryTest : public ::testing::TestWithParam<OffBoundaryRow> {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    KyrSubd3DBar::GetPendingBars().Reset();
  }
  void TearDown() override {
    KyrSubd3DBar::GetPendingBars().Reset();
    EXPECT_TRUE(NoOwedMemberMet());
  }
};

}  // namespace

// The skin's bar is a cutting bar of a connector off the boundary whose scar edge is the first
// loop edge of a cube face the skin holds: the edge's one use gives the bar's side.
TEST_P(KyrSubd3DBarSettleOffBoundaryTest, SettleConnectors_ConnectorOffTheBoundary) {
  const OffBoundaryRow& row = GetParam();
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  KyrTestBrep::Solid cube = brep.MakeClosedCube();
  KyrSubdFaceSurface* face = cube.faces[0]->GetSubdFace();
  KyrSubdIntersectionSkin skin;
  skin.AddBoundingFace(face, row.faceOrientation);
  KyrSubdEdgeCurve* edge =
      KyrTestBrep::Loops(cube.faces[0]).at(0)->GetFirstEdge()->CastToEdgeCurve();
  ASSERT_NE(edge, nullptr);
  edge->BecomeTwin(1);
  skin.SetScarEdgeCurve(edge, 1);
  auto* bar = new KyrSubd3DBar();
  skin.Set3DBar(bar, KyrSubdBooleanTrue);
  KyrSubd3DBar* opposite = bar->CreateOppositeBar();
  std::vector<KyrSubd3DBar*> others;
  for (int i = 0; i < row.others; ++i) others.push_back(new KyrSubd3DBar());
  auto* connector = new KyrSubd3DConnector();
  connector->GetScarEdges().Add(edge);
  connector->SetIsBoundary(KyrSubdBooleanFalse);
  connector->AddCutting3DBar(bar);
  for (KyrSubd3DBar* other : others) connector->AddCutting3DBar(other);
  KyrSubdArray3DConnectorP split(2);
  const int settles = row.queued ? 2 : 1;  // a second settling queues nothing twice
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    auto* configuration = row.older
                              ? new KyrSoftwareConfiguration(
                                    KyrOrxVersionLevel_NonManifold_Propagation_NewApproach - 1)
                              : new KyrSoftwareConfiguration();
    parameters->SetConfiguration(configuration);
    configuration->Release();
    for (int k = 0; k < settles; ++k) {
      if (k == 1) {
        connector->SetIsBoundary(KyrSubdBooleanFalse);
        connector->AddCutting3DBar(bar);
      }
      bar->SettleConnectors(split);
    }
  });
  EXPECT_EQ(split.GetCount(), 0);
  EXPECT_EQ(connector->GetIsBoundary(), KyrSubdBooleanTrue);
  EXPECT_EQ(connector->GetLeft3DBar(), row.barOnLeft ? bar : opposite);
  EXPECT_EQ(connector->GetRight3DBar(), row.barOnLeft ? opposite : bar);
  EXPECT_EQ(connector->GetCutting3DBars().GetCount(), row.others);
  EXPECT_EQ(connector->GetNonManifoldMark(), row.queued ? KyrSubdBooleanTrue : KyrSubdBooleanFalse);
  KyrSubdArray3DBarP& pending = KyrSubd3DBar::GetPendingBars();
  ASSERT_EQ(pending.GetCount(), row.queued ? row.others : 0);
  for (KyrSubd3DBar* other : others) {
    if (row.queued) {
      EXPECT_GE(pending.Find(other), 0);
    }
  }
  delete connector;
  for (KyrSubd3DBar* other : others) delete other;
  // The stack skin is let go of by both bars before they go.
  opposite->Unlink();
  bar->Unlink();
  delete bar;
  delete opposite;
  skin.DeleteFromArrays();
  face->SetShared(nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrSubd3DBarSettleOffBoundaryTest,
    ::testing::Values(
        OffBoundaryRow{"face along the skin", KyrSubdBooleanTrue, 0, false, true, false},
        OffBoundaryRow{"face against the skin", KyrSubdBooleanFalse, 0, false, false, false},
        OffBoundaryRow{"three cutting bars", KyrSubdBooleanTrue, 2, false, true, true},
        OffBoundaryRow{"three cutting bars, older level", KyrSubdBooleanTrue, 2, true, true,
                       false}));
