// The debug display's visibility and the availability of its annotations.

#include <gtest/gtest.h>

#include "KyrCartesianPoint.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxDebug.h"
#include "KyrOrxObject.h"

namespace {

// Showing and hiding set and clear the display flag of the object alone: its other state bits
// and the other objects stay as they were, and a null object is ignored.
TEST(KyrOrxDebugDisplayTest, ShowAndNoShow_ToggleTheDisplayFlagOnly) {
  KyrGeoFactory factory;
  KyrCartesianPoint* shown = factory.CreateCartesianPoint(KyrMathPoint(0, 0, 0));
  KyrCartesianPoint* other = factory.CreateCartesianPoint(KyrMathPoint(1, 0, 0));
  shown->SetStateBits(KyrOrxObject::kTouched);
  EXPECT_FALSE(KyrOrxDebug::IsShown(shown));
  KyrOrxDebug::Show(shown);
  EXPECT_TRUE(KyrOrxDebug::IsShown(shown));
  EXPECT_FALSE(KyrOrxDebug::IsShown(other));
  KyrOrxDebug::Show(shown);
  EXPECT_TRUE(KyrOrxDebug::IsShown(shown));
  KyrOrxDebug::NoShow(shown);
  EXPECT_FALSE(KyrOrxDebug::IsShown(shown));
  EXPECT_TRUE(shown->IsTouched()) << "hiding keeps the other state bits";
  KyrOrxDebug::NoShow(other);
  EXPECT_FALSE(KyrOrxDebug::IsShown(other));
  KyrOrxDebug::Show(nullptr);
  KyrOrxDebug::NoShow(nullptr);
  EXPECT_FALSE(KyrOrxDebug::IsShown(nullptr));
  EXPECT_TRUE(KyrOrxDebug::KyrOrxDebugUI(shown));
  EXPECT_FALSE(KyrOrxDebug::KyrOrxDebugUI(nullptr));
}

}  // namespace
