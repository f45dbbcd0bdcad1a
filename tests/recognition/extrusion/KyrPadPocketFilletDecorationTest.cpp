// The pad-pocket creator's correction of a pad's clog list when the pad's top edge is rounded:
// the rounded box edge stands for the pad, its side (y = 10) the extruded face, the round the
// clog as found and the top face beyond it; the round constant or growing along x.

#include <gtest/gtest.h>

#include "KyrCellManifoldsManager.h"
#include "KyrCellManifoldsManagerImpl.h"
#include "KyrDatumManifold.h"
#include "KyrFace.h"
#include "KyrFaceAnalyzerImpl.h"
#include "KyrGeoFactory.h"
#include "KyrLiveBodyOrx.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPadPocketManifoldCreator.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "recognition/KyrTestRoundedBoxEdge.h"
#include "KyrVqFace.h"
#include "live/KyrCellManifold.h"
#include "live/KyrLiveBody.h"
#include "live/KyrPlaneManifold.h"

namespace {

using kyr_test::GrowingRoundSurface;
using kyr_test::RoundedBoxEdge;

TEST(KyrPadPocketFilletDecoration, RoundedTopEdgeBecomesTheClogDecoration) {
  struct Row {
    const char* name;
    double growth;
    bool filletIsCylinder;
    bool corrected;  // the round becomes the decoration and the top the clog
  };
  const Row rows[] = {
      {"a constant round: cylindrical, the lists stay", 0.0, true, false},
      {"a variable round", 0.05, false, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ForgetOwedMembersMet();
    KyrGeoFactory factory;
    KyrTestBrep brep(factory);
    const RoundedBoxEdge edge(factory, brep, row.growth);
    KyrFace* side = dynamic_cast<KyrFace*>(edge.side->GetInterface());
    KyrFace* top = dynamic_cast<KyrFace*>(edge.top->GetInterface());
    KyrFace* round = edge.roundFace;
    const KyrMathVector y(0, 1, 0), z(0, 0, 1);
    auto* configuration = new KyrSoftwareConfiguration(kKyrOrxCurrentVersionLevel);
    {
      KyrCellManifoldsManager manager(&factory, configuration, brep.BodyItf());
      ASSERT_NE(manager.GetCMManagerImpl()->CreateLiveBodyWithDRepOptions(), nullptr);
      auto* creator = new KyrPadPocketManifoldCreator;
      KyrDeclarativeManifoldAgent* held = creator;
      ASSERT_EQ(manager.GetCMManagerImpl()->AddAgent(held), 0);
      auto* live = dynamic_cast<KyrLiveBodyOrx*>(KyrLiveBody::GetLiveBody(brep.BodyItf()));
      ASSERT_NE(live, nullptr);
      // The walls carry their planes; the round no form of its own, so that its kind comes
      // from its face.
      for (KyrFace* face : {side, top, round}) {
        KyrListPtrKyrCell cells;
        cells.Append(face);
        KyrListPtrKyrCellManifold on;
        on.Append(live->CreateCellManifold(cells));
        ASSERT_NE(on[1], nullptr);
        if (face == side) live->CreatePlaneManifold()->Init(on, KyrMathPoint(0, 10, 0), y);
        if (face == top) live->CreatePlaneManifold()->Init(on, KyrMathPoint(0, 0, 10), z);
        if (face == round) live->CreateDatumManifold()->Init(on);
      }
      {
        KyrFaceAnalyzerImpl analyzer(configuration, live->GetCellManifoldFromCell(round), live, 1);
        ASSERT_EQ(analyzer.IsAFillet(), 0) << "the round is a fillet";
        EXPECT_EQ(analyzer.IsCylindrical() == 0, row.filletIsCylinder);
      }
      KyrListPtrKyrFace decoration, clog, extruded;
      clog.Append(round);
      extruded.Append(side);
      creator->UpdateFacesWhenDecoHasNonPlanarSupports(brep.BodyItf(), decoration, clog, extruded);
      EXPECT_TRUE(NoOwedMemberMet());
      ASSERT_EQ(clog.Size(), 1);
      if (row.corrected) {
        EXPECT_EQ(clog[1], top);
        ASSERT_EQ(decoration.Size(), 1);
        EXPECT_EQ(decoration[1], round);
      } else {
        EXPECT_EQ(clog[1], round);
        EXPECT_EQ(decoration.Size(), 0);
      }
    }
    configuration->Release();
  }
}

}  // namespace
