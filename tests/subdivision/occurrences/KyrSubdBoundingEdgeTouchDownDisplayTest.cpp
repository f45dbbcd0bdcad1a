// The debug display of a touch-down distance: a point at the middle of the bounding edge, kept
// in the fifth display holder, with the label of the distance in the group "BOO".

#include <gtest/gtest.h>

#include "KyrCartesianPoint.h"
#include "KyrCrvParam.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrLine.h"
#include "KyrMathPoint.h"
#include "KyrOrxDebugUI.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdSettings.h"
#include "KyrSubdVisuGarbage.h"
#include "KyrTestOwedMembers.h"

namespace {

// Calls VisuTouchDownInfo on an edge lying on a straight line, then reads the result back from two
// places that outlive the fixture: the text list of the debug UI and display holder 5. TearDown
// empties both, and the test measures the holder against its earlier size.
class KyrSubdBoundingEdgeTouchDownDisplay : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    KyrOrxDebugUI::Reset();
    SetFactory(&factory_);
    line_ = factory_.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 0, 0));
    edgeCurve_ = factory_.CreateEdgeCurve(line_);
  }
  void TearDown() override {
    // The holder lets go of its display points while factory_ still exists.
    GetVisuGarbage(5)->Flush();
    SetFactory(nullptr);
    KyrOrxDebugUI::Reset();
    EXPECT_TRUE(NoOwedMemberMet());
  }
  KyrPointOnEdgeCurve* At(double t) {
    return factory_.CreatePointOnEdgeCurve(line_, KyrCrvParam(t), edgeCurve_);
  }
  KyrGeoFactory factory_;
  KyrLine* line_ = nullptr;
  KyrEdgeCurve* edgeCurve_ = nullptr;
};

TEST_F(KyrSubdBoundingEdgeTouchDownDisplay, LabelColourAndPlace_ByTheDistance) {
  struct Row {
    const char* name;
    double distance;
    const char* label;
    int green;
  };
  // A distance of -1.0 stands for failure and gives KO in place of a number; 1.5 is written with
  // six decimals and an exponent. The green value is checked for blue too, so failure shows as
  // (15, 0, 0) and success as (15, 15, 15).
  const Row rows[] = {
      {"failed touch-down", -1.0, "E[0]=KO", 0},
      {"distance found", 1.5, "E[0]=1.500000e+00 mm", 15},
  };
  KyrSubdBoundingEdge edge(line_, At(0.0), At(1.0));
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrOrxDebugUI::Reset();
    // The holder is not flushed between rows, so this count is also the index of the point about
    // to be added.
    const int before = GetVisuGarbage(5)->GetCount();
    edge.VisuTouchDownInfo(row.distance);
    ASSERT_EQ(GetVisuGarbage(5)->GetCount(), before + 1);
    ASSERT_EQ(KyrOrxDebugUI::GetTexts().size(), 1u);
    const KyrOrxDebugUI::Text& text = KyrOrxDebugUI::GetTexts()[0];
    EXPECT_EQ(text.group, "BOO");
    EXPECT_EQ(text.text, row.label);
    EXPECT_EQ(text.object, GetVisuGarbage(5)->Get(before));
    // The line runs from x = 0 to x = 2, so its middle is at x = 1.
    EXPECT_NEAR(text.position.GetX(), 1.0, 1e-12);
    EXPECT_NEAR(text.position.GetY(), 0.0, 1e-12);
    EXPECT_EQ(text.red, 15);
    EXPECT_EQ(text.green, row.green);
    EXPECT_EQ(text.blue, row.green);
    EXPECT_EQ(text.flag, 1);
    EXPECT_EQ(text.value, 111);
    auto* point = dynamic_cast<KyrCartesianPoint*>(text.object);
    ASSERT_NE(point, nullptr);
    int r = 0, g = 0, b = 0;
    ASSERT_TRUE(point->GetColor(r, g, b));
    EXPECT_EQ(g, row.green);
  }
  // Isolate refuses an edge that is still in a domain; this one was never put in one.
  edge.Isolate();
  edge.DeleteFromArrays();
}

}  // namespace
