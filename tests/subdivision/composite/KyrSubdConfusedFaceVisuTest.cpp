// The drawing of a confused face for a debugging session: its confused loops (here the copy of
// the first loop of a cube's face) are drawn in the colour asked, a check point is met under
// the name given, and the holder of the slot given lets its objects go.

#include <gtest/gtest.h>

#include <string>

#include "KyrCartesianPoint.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxDebug.h"
#include "KyrOrxDebugCheckPoint.h"
#include "KyrOrxObject.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdArrayVqVertexP.h"
#include "KyrSubdConfusedFace.h"
#include "KyrSubdConfusedLoop.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdVisuGarbage.h"
#include "KyrTestBrep.h"
#include "KyrTestConfusedCopy.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqLoop.h"

namespace {

class KyrSubdConfusedFaceVisuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetFactory(&factory_);
    ForgetOwedMembersMet();
    KyrOrxDebugCheckPointHooks::Reset();
    cube_ = brep_.MakeClosedCube();
    for (short slot : {1, 2}) GetVisuGarbage(slot)->Flush();
  }
  void TearDown() override {
    for (short slot : {1, 2}) GetVisuGarbage(slot)->Flush();
    configuration_->Release();
    KyrSubdSettingsHooks::Reset();
    SetFactory(nullptr);
    EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
  }

  // Calls `work` with a confused face holding the copy of the first loop of the cube's first
  // face, in a session; the face is then isolated and collected.
  template <class Work>
  void WithConfusedFace(Work work) {
    KyrTestWithConfusedCopy(configuration_, brep_, cube_.faces[0],
                            [&](KyrSubdConfusedFace* face, KyrSubdConfusedLoop*) { work(face); });
  }

  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid cube_;
};

// The loop's four edges are drawn in the colour asked into the first holder (a point at the
// middle of each); the check point follows under the name; the holder of the slot is emptied,
// and the implicit events are off again. Drawn with slot 1, the drawings themselves go at once.
TEST_F(KyrSubdConfusedFaceVisuTest, VisuWithCheckPoint_DrawsTheLoopsThenFlushesTheSlot) {
  struct Case {
    const char* name;
    int slot;
    int keptInFirst;  // objects the first holder keeps after the call
  };
  const Case cases[] = {{"second slot", 2, 4}, {"first slot", 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KyrOrxDebugCheckPointHooks::Reset();
    // An object already held by the slot's holder goes with the flush.
    KyrCartesianPoint* held = factory_.CreateCartesianPoint(KyrMathPoint(0, 0, 0));
    ASSERT_NE(held, nullptr);
    GetVisuGarbage(static_cast<short>(c.slot))->Append(held);
    WithConfusedFace([&](KyrSubdConfusedFace* face) {
      face->VisuWithCheckPoint("confused face", c.slot, 3, 5, 7);
    });
    EXPECT_EQ(KyrOrxDebugCheckPointHooks::Count(), 1);
    EXPECT_EQ(std::string(KyrOrxDebugCheckPointHooks::LastLabel()), "confused face");
    EXPECT_FALSE(KyrOrxDebug::EventsOnImplicit());
    EXPECT_EQ(GetVisuGarbage(static_cast<short>(c.slot))->GetCount(), 0);
    KyrSubdVisuGarbage* first = GetVisuGarbage(1);
    ASSERT_EQ(first->GetCount(), c.keptInFirst);
    for (int i = 0; i < first->GetCount(); ++i) {
      SCOPED_TRACE(i);
      KyrOrxObject* drawn = first->Get(i);
      ASSERT_NE(drawn, nullptr);
      int red = 0, green = 0, blue = 0;
      ASSERT_TRUE(drawn->GetColor(red, green, blue));
      EXPECT_EQ(red * 100 + green * 10 + blue, 357);
    }
    first->Flush();
  }
}

// A slot outside the holders stops with the engine's internal error after the check point; the
// implicit events are off again.
TEST_F(KyrSubdConfusedFaceVisuTest, VisuWithCheckPoint_RefusesASlotOutsideTheHolders) {
  unsigned code = 0;
  WithConfusedFace([&](KyrSubdConfusedFace* face) {
    code = KyrTestModel::SubdCodeOf([&] { face->VisuWithCheckPoint("outside", 10, 0, 0, 0); });
  });
  EXPECT_EQ(KyrOrxDebugCheckPointHooks::Count(), 1);
  EXPECT_EQ(code, 0x2000du);
  EXPECT_FALSE(KyrOrxDebug::EventsOnImplicit());
}

}  // namespace
