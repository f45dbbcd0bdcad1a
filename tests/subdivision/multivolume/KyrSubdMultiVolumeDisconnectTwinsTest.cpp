// The multi-volume's interior disconnection when a volume's own disconnection gives volumes that
// are each other's twins: the pair enters the new multi-volume once, through the first one
// walked, linked to the other.

#include <gtest/gtest.h>

#include <vector>

#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdMultiVolume.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdTwinsSharedSkin.h"
#include "KyrSubdVolume.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqVolume.h"

namespace {

// A volume that still holds something and whose own interior disconnection replaces it by the
// given pieces; it is not modifiable, so the multi-volume keeps it and only destroys its
// composites.
class SplitVolume : public KyrSubdVolume {
 public:
  explicit SplitVolume(std::vector<KyrSubdVolume*> pieces) : pieces_(std::move(pieces)) {}
  int GetLowerDimContentsCount() const override { return 1; }
  KyrSubdBoolean IsModifiable() override { return KyrSubdBooleanFalse; }
  KyrSubdStatus DisconnectInterior(KyrSubdArrayOccurenceP& results) override {
    for (KyrSubdVolume* piece : pieces_) results.Add(piece);
    return KyrSubdStatusReplaced;
  }
  void DestroyComposites(KyrSubdBoolean side) override { destroyedOnSide = side; }

  KyrSubdBoolean destroyedOnSide = KyrSubdBooleanUnset;

 private:
  std::vector<KyrSubdVolume*> pieces_;
};

class KyrSubdMultiVolumeDisconnectTwinsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
  }
  void TearDown() override {
    SetFactory(nullptr);
    KyrSubdSettingsHooks::Reset();
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

// The pieces: two boxes made twins by a skin their shells share, and a third box with no twin.
// Walked in order, the first box finds the second as its twin, both are linked and the first
// enters; the second, which now knows its twin, does not; the lone box enters after the first.
// The split volume stays out of the new multi-volume and has its composites destroyed on side
// FALSE.
TEST_F(KyrSubdMultiVolumeDisconnectTwinsTest, TwinPiecesEnterOnceThroughTheFirstWalked) {
  KyrTestBrep::Solid a = brep_.MakeClosedBox(KyrMathPoint(4, 0, 0), KyrMathPoint(6, 2, 2));
  KyrTestBrep::Solid b = brep_.MakeClosedBox(KyrMathPoint(8, 0, 0), KyrMathPoint(10, 2, 2));
  KyrTestBrep::Solid c = brep_.MakeClosedBox(KyrMathPoint(12, 0, 0), KyrMathPoint(14, 2, 2));
  KyrSubdVolume* first = a.volumes[0]->GetSubdVolume();
  KyrSubdVolume* second = b.volumes[0]->GetSubdVolume();
  KyrSubdVolume* lone = c.volumes[0]->GetSubdVolume();
  KyrTestTwinsSharedSkin shared(a, b);
  // The lone box's shell has a composite shell without components: no twin is named.
  auto* loneComposite = new KyrSubdCompositeShell();
  loneComposite->SetShell(c.shells[0]);
  ASSERT_EQ(first->GetConfusedVolume(), nullptr);
  ASSERT_EQ(second->GetConfusedVolume(), nullptr);

  SplitVolume split({first, second, lone});
  KyrSubdMultiVolume multiVolume;
  multiVolume.AddVolume(&split);
  KyrSubdArrayOccurenceP results;
  auto* configuration = new KyrSoftwareConfiguration();
  KyrSubdStatus status = KyrSubdStatusUnset;
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    parameters->SetConfiguration(configuration);
    parameters->_OperationType = KyrSubdOperationUnion;
    status = multiVolume.DisconnectInterior(results);
  });
  configuration->Release();
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(status, KyrSubdStatusReplaced);
  EXPECT_EQ(multiVolume.GetVolumes().GetCount(), 0);
  EXPECT_EQ(split.destroyedOnSide, KyrSubdBooleanFalse);
  ASSERT_EQ(results.GetCount(), 1);
  auto* created = static_cast<KyrSubdMultiVolume*>(results[0]);
  ASSERT_EQ(created->GetVolumes().GetCount(), 2);
  EXPECT_EQ(created->GetVolumes()[0], first);
  EXPECT_EQ(created->GetVolumes()[1], lone);
  EXPECT_EQ(first->GetConfusedVolume(), second);
  EXPECT_EQ(second->GetConfusedVolume(), first);
  EXPECT_EQ(lone->GetConfusedVolume(), nullptr);
  created->GetVolumes().Reset();
  delete created;
  loneComposite->Isolate();
  delete loneComposite;
}

}  // namespace
