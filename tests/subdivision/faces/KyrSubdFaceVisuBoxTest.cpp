// The display of a face's parameter box: drawn into the holder of slot 1, a debug check point
// met, and the holder flushed so that nothing drawn stays in the factory.

#include <gtest/gtest.h>

#include <string>

#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxDebugCheckPoint.h"
#include "KyrOrxnull.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdSettings.h"
#include "KyrSubdVisuGarbage.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"

TEST(KyrSubdFaceVisuBox, VisuBox_DrawsStopsAtTheCheckPointAndFlushes) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  SetFactory(&factory);
  ForgetOwedMembersMet();
  KyrOrxnullHooks::Reset();
  KyrOrxDebugCheckPointHooks::Reset();
  KyrVqFace* face = brep.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                  KyrMathVector(0, 1, 0), {{{0, 0}, {2, 0}, {2, 1}, {0, 1}}});
  KyrSubdFace* engineFace = face->GetSubdFace();
  ASSERT_NE(engineFace->CalculateBoxOnSupport(), nullptr);
  const int objects = factory.Size();

  engineFace->VisuBox(3);
  EXPECT_EQ(KyrOrxDebugCheckPointHooks::Count(), 1);
  EXPECT_EQ(std::string(KyrOrxDebugCheckPointHooks::LastLabel()), "KyrSubdFace::VisuBox");
  EXPECT_EQ(GetVisuGarbage(1)->GetCount(), 0);
  EXPECT_EQ(factory.Size(), objects) << "what was drawn left the factory with the flush";
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
  KyrSubdSettingsHooks::Reset();
  SetFactory(nullptr);
}
