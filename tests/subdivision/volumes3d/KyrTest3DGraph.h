#pragma once

// Helpers of the tests of the volume decomposition graph: hand-made bars, engine sessions at the
// newest level or below the new non-manifold propagation level, and the disposal of contours.

#include <gtest/gtest.h>

#include <functional>

#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubd3DBar.h"
#include "KyrSubdArray3DBarP.h"
#include "KyrSubd3DContour.h"
#include "KyrSubdConnected3DBarSet.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrTestOwedMembers.h"

namespace KyrTest3DGraph {

/// A new bar with the side positions `first`, `second` and a third side -1.
inline KyrSubd3DBar* Bar(KyrSubdBoolean first, KyrSubdBoolean second) {
  auto* bar = new KyrSubd3DBar();
  bar->SetSides(first, second, KyrSubdBooleanFalse);
  return bar;
}

/// Runs `f` in an engine session whose configuration is the newest, or with `older` just below
/// the new non-manifold propagation level for the empty name (the older contour computation).
inline void InSession(const std::function<void()>& f, bool older = false) {
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    auto* configuration = new KyrSoftwareConfiguration();
    if (older)
      configuration->SetOrxLevel("", KyrOrxVersionLevel_NonManifold_Propagation_NewApproach - 1);
    parameters->SetConfiguration(configuration);
    configuration->Release();
    f();
  });
}

/// Releases with -1 (deleting their paths' bars) and deletes the contours of `set`.
inline void DropContours(KyrSubdConnected3DBarSet& set) {
  for (int i = 0; i < set.GetMinContours().GetCount(); ++i) {
    set.GetMinContours()[i]->Release(-1);
    delete set.GetMinContours()[i];
  }
  for (int i = 0; i < set.GetMaxContours().GetCount(); ++i) {
    set.GetMaxContours()[i]->Release(-1);
    delete set.GetMaxContours()[i];
  }
  set.GetMinContours().Reset();
  set.GetMaxContours().Reset();
}

/// A fixture that starts and ends with an empty pending-bar queue and checks that no owed
/// member was met; its helpers are those above.
class Fixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    KyrSubd3DBar::GetPendingBars().Reset();
  }
  void TearDown() override {
    KyrSubd3DBar::GetPendingBars().Reset();
    EXPECT_TRUE(NoOwedMemberMet());
  }
  static KyrSubd3DBar* Bar(KyrSubdBoolean first, KyrSubdBoolean second) {
    return KyrTest3DGraph::Bar(first, second);
  }
  static void InSession(const std::function<void()>& f) { KyrTest3DGraph::InSession(f); }
  static void DropContours(KyrSubdConnected3DBarSet& set) { KyrTest3DGraph::DropContours(set); }
};

}  // namespace KyrTest3DGraph
