// The debug viewer of declarative manifolds: a body per shown manifold, coloured and shown,
// removed from the factory with the viewer; the check point is met even without body, in debug
// mode, which is off again afterwards.

#include <gtest/gtest.h>

#include <string>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDatumManifold.h"
#include "KyrGMTessformDebugViewer.h"
#include "KyrGeoFactory.h"
#include "KyrLiveBodyOrx.h"
#include "liveedit/KyrLiveCubeOutputTestFixture.h"
#include "KyrOrxActivateDebug.h"
#include "KyrOrxDebug.h"
#include "KyrOrxDebugCheckPoint.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestSolid.h"
#include "KyrVqFace.h"
#include "live/KyrCellManifold.h"

namespace {
// Adds to the live cube fixture a way to make a datum manifold from face numbers; the cube, live
// body, configuration and factory come from the base.
class DebugViewerFixture : public KyrLiveCubeOutputTest {
 protected:
  // Each face gets a cell manifold of its own, so Datum({0, 2}) is made of two. An empty list
  // gives a datum that exists but has no cells, which is a different case from a null pointer.
  KyrDatumManifold* Datum(std::initializer_list<int> faces) {
    KyrListPtrKyrCellManifold rep;
    for (int i : faces) {
      KyrListPtrKyrCell cells;
      cells.Append(static_cast<KyrCell*>(cube_.faces[static_cast<size_t>(i)]->GetInterface()));
      rep.Append(live_->CreateCellManifold(cells));
    }
    KyrDatumManifold* datum = live_->CreateDatumManifold();
    datum->Init(rep);
    return datum;
  }
};

TEST_F(DebugViewerFixture, TwoShows_TwoBodiesRemovedWithTheViewer) {
  // The hooks are static and so outlive a single test; without the reset, a stop met earlier would
  // be counted here.
  KyrOrxDebugCheckPointHooks::Reset();
  // The factory already holds the cube's body, so the checks compare with this count and not with
  // zero.
  const int before = KyrTestBodiesIn(factory_);
  // On the heap, so that the test can end the viewer at a chosen point and count the bodies
  // afterwards.
  auto* viewer = new KyrGMTessformDebugViewer(configuration_, &factory_);
  viewer->ShowDeclarativeManifold(Datum({0, 2}), live_, 15, 0, 0, false, nullptr);
  viewer->ShowDeclarativeManifold(Datum({1}), live_, 0, 15, 0, true, "after the top");
  ASSERT_EQ(viewer->GetDisplayedBodies().Size(), 2);
  EXPECT_EQ(KyrTestBodiesIn(factory_), before + 2);
  int r = -1, g = -1, b = -1;
  // Position 2 is the body of the second show. The colours start at -1, which cannot be taken for
  // the expected 0, 15, 0.
  ASSERT_TRUE(viewer->GetDisplayedBodies()[2]->GetBoundImplementation()->GetColor(r, g, b));
  EXPECT_EQ(std::vector<int>({r, g, b}), std::vector<int>({0, 15, 0}));
  cube_.faces[1]->GetColor(r, g, b);
  EXPECT_EQ(std::vector<int>({r, g, b}), std::vector<int>({0, 15, 0})) << "the cells too";
  EXPECT_TRUE(KyrOrxDebug::IsShown(viewer->GetDisplayedBodies()[1]->GetBoundImplementation()));
  EXPECT_TRUE(KyrOrxDebug::IsShown(viewer->GetDisplayedBodies()[2]->GetBoundImplementation()));
  EXPECT_EQ(KyrOrxDebugCheckPointHooks::Count(), 1) << "only the second show stops";
  EXPECT_STREQ(KyrOrxDebugCheckPointHooks::LastLabel(), "after the top");
  EXPECT_EQ(KyrOrxActivateDebug::GetDebugMode(), 0) << "switched off after the stop";
  // A null manifold returns without a stop even though one is asked for, so the count remains 1.
  // The next test has the contrasting case, a manifold without cells, which does stop.
  viewer->ShowDeclarativeManifold(nullptr, live_, 1, 1, 1, true, "never");
  EXPECT_EQ(KyrOrxDebugCheckPointHooks::Count(), 1);
  delete viewer;
  EXPECT_EQ(KyrTestBodiesIn(factory_), before);
  EXPECT_TRUE(NoOwedMemberMet());
}
// A manifold without cells still stops at the check point, and the debug mode switched on for
// the stop is off again.
TEST_F(DebugViewerFixture, ManifoldWithoutCells_StillStops) {
  KyrOrxDebugCheckPointHooks::Reset();
  // Starting from 0 gives the last check its meaning: the mode is back where it was before the
  // show.
  KyrOrxActivateDebug::SetDebugMode(0);
  const int before = KyrTestBodiesIn(factory_);
  {
    // The inner block ends the viewer before the bodies are counted.
    KyrGMTessformDebugViewer viewer(configuration_, &factory_);
    viewer.ShowDeclarativeManifold(Datum({}), live_, 15, 0, 0, true, "empty");
  }
  EXPECT_EQ(KyrTestBodiesIn(factory_), before);
  EXPECT_EQ(KyrOrxDebugCheckPointHooks::Count(), 1);
  EXPECT_STREQ(KyrOrxDebugCheckPointHooks::LastLabel(), "empty");
  EXPECT_EQ(KyrOrxActivateDebug::GetDebugMode(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}
}  // namespace
