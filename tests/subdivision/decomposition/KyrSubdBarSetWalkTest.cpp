// The walk of a plain connected bar set over bars laid on plane faces: a cycle that turns
// positively is carved out as an oriented set, and when that set holds no interior bar and no
// mark its path is a min contour of the set at once.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "KyrSoftwareConfiguration.h"
#include "KyrSubdConnectedBarSet.h"
#include "KyrSubdContour.h"
#include "KyrSubdGraphWeb.h"
#include "KyrSubdLaidBarsFixture.h"

namespace {

class KyrSubdBarSetWalkTest : public KyrSubdLaidBarsTest {
 protected:
  static void DeleteContours(KyrSubdArrayContourMinP& mins, KyrSubdArrayContourMaxP& maxs) {
    for (int i = 0; i < mins.GetCount(); ++i) {
      mins[i]->Reset();
      delete mins[i];
    }
    mins.Reset();
    for (int i = 0; i < maxs.GetCount(); ++i) {
      maxs[i]->Reset();
      delete maxs[i];
    }
    maxs.Reset();
  }
};

}  // namespace

// The set holds the exterior bars around [0, 3]^2, turning positively, and those around
// [-1, 5]^2, turning the other way. The walk starts on the inner square: its cycle does not hold
// every bar, turns positively and is carved out; the carved set has no interior bar (the outer
// square lies outside it) and no mark, so the inner square is the set's min contour. The outer
// cycle then holds every bar left and is the max contour without orientation test.
TEST_F(KyrSubdBarSetWalkTest, PositiveCycleWithoutInteriorBar_IsAMinContourAtOnce) {
  std::vector<KyrSubdBar*> inner = Bars(Face({{0, 0}, {3, 0}, {3, 3}, {0, 3}}), KyrSubdBooleanTrue);
  std::vector<KyrSubdBar*> outer =
      Bars(Face({{-1, -1}, {-1, 5}, {5, 5}, {5, -1}}), KyrSubdBooleanTrue);
  KyrSubdConnectedBarSet set(0);
  std::vector<KyrSubdBar*> twins;
  for (const std::vector<KyrSubdBar*>* bars : {&inner, &outer}) {
    for (KyrSubdBar* bar : *bars) {
      set.InsertBar(bar);
      KyrSubdBar* twin = KyrSubdGraphTest::MakeTwin(bar);
      twin->_IsUsed = KyrSubdBooleanTrue;  // taken by a contour of another set
      twins.push_back(twin);
    }
  }
  InSession([&] {
    auto* configuration = new KyrSoftwareConfiguration();
    KyrSubdSession::GetParameters()->SetConfiguration(configuration);
    configuration->Release();
    set.BuildContours(&graph_);
  });
  ASSERT_EQ(set._MinContours.GetCount(), 1);
  ASSERT_EQ(set._MaxContours.GetCount(), 1);
  KyrSubdPath* region = set._MinContours[0]->_Path;
  KyrSubdPath* border = set._MaxContours[0]->_Path;
  ASSERT_NE(region, nullptr);
  ASSERT_NE(border, nullptr);
  EXPECT_EQ(region->GetBarCount(), 4);
  EXPECT_EQ(border->GetBarCount(), 4);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NE(std::find(inner.begin(), inner.end(), region->GetBar(i)), inner.end());
    EXPECT_NE(std::find(outer.begin(), outer.end(), border->GetBar(i)), outer.end());
  }
  EXPECT_EQ(set.GetBarCount(), 0);
  DeleteContours(set._MinContours, set._MaxContours);
  for (KyrSubdBar* twin : twins) {
    twin->Remove(1);
    delete twin;
  }
}
