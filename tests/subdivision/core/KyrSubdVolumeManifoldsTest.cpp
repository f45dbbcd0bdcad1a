// The spreading of a lump over engine volumes joined by skins, on two cubes side by side whose
// composite volumes share the skin of the face between them.

#include <gtest/gtest.h>

#include <string>

#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdComponentShell.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdCompositeVolume.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdTestOccurrence.h"
#include "KyrSubdVolume.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLump.h"
#include "KyrVqShell.h"
#include "KyrVqVolume.h"

namespace {

using KyrSubdTest::CodeOf;

class KyrSubdVolumeManifoldsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    cubes_ = brep_.MakeTwoCubes();
    for (int i = 0; i < 2; ++i) {
      volumes_[i] = cubes_.volumes[i]->GetSubdVolume();
      ASSERT_NE(volumes_[i], nullptr);
      shells_[i].SetShell(cubes_.shells[i]);
      composites_[i].SetOuterShell(&shells_[i], KyrSubdBooleanTrue);
      auto* component = new KyrSubdComponentShell();
      shells_[i].AppendComponent(component, i == 0 ? KyrSubdBooleanTrue : KyrSubdBooleanFalse);
      between_.AddComponentShell(component);
    }
  }
  void TearDown() override {
    for (int i = 0; i < 2; ++i) {
      composites_[i].Isolate();
      shells_[i].UnsetShell(cubes_.shells[i]);
      shells_[i].Isolate();
    }
    KyrSubdSettingsHooks::Reset();
  }
  template <class Work>
  void InSession(Work&& work) {
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      parameters->_ContainerBody = brep_.Body();
      work();
      parameters->_ContainerBody = nullptr;
    });
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid cubes_;
  KyrSubdVolume* volumes_[2] = {nullptr, nullptr};
  KyrSubdCompositeShell shells_[2];
  KyrSubdCompositeVolume composites_[2];
  KyrSubdIntersectionSkin between_;
};

}  // namespace

// Each volume's neighbour across the skin is the other volume.
TEST_F(KyrSubdVolumeManifoldsTest, RetrieveFederators_TheVolumeAcrossTheSkin) {
  for (int i = 0; i < 2; ++i) {
    KyrSubdArrayOccurenceP around;
    volumes_[i]->RetrieveFederators(around);
    ASSERT_EQ(around.GetCount(), 1) << i;
    EXPECT_EQ(around[0], volumes_[1 - i]) << i;
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// Without a lump a new one of the session's body takes both joined volumes; asked again with
// that lump, nothing changes; another lump is refused. A filter that leaves the neighbour out
// keeps it out of the lump.
TEST_F(KyrSubdVolumeManifoldsTest, PropagateManifolds_JoinedVolumesShareOneLump) {
  InSession([&] { volumes_[0]->PropagateManifolds(nullptr, nullptr); });
  KyrVqDomain* lump = composites_[0].GetLump();
  ASSERT_NE(lump, nullptr);
  EXPECT_EQ(composites_[1].GetLump(), lump);
  auto* made = dynamic_cast<KyrVqLump*>(lump);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetNbVolumes(), 2);
  InSession([&] { volumes_[1]->PropagateManifolds(lump, nullptr); });
  EXPECT_EQ(made->GetNbVolumes(), 2);
  KyrVqLump* other = brep_.Body()->CreateLumpInContainer();
  EXPECT_EQ(CodeOf([&] { InSession([&] { volumes_[1]->PropagateManifolds(other, nullptr); }); }),
            0x2000du);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrSubdVolumeManifoldsTest, PropagateManifolds_TheFilterStopsTheSpreading) {
  KyrVqLump* lump = brep_.Body()->CreateLumpInContainer();
  KyrSubdArrayOccurenceP only;
  only.Add(volumes_[0]);
  InSession([&] { volumes_[0]->PropagateManifolds(lump, &only); });
  EXPECT_EQ(lump->GetNbVolumes(), 1);
  EXPECT_EQ(composites_[0].GetLump(), lump);
  EXPECT_EQ(composites_[1].GetLump(), nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}

// Outside any session, the call opens its own, which names the given body: the joined volumes
// share one new lump of that body. A null entry is the internal error; no session outlives the
// call either way.
TEST_F(KyrSubdVolumeManifoldsTest, PropagateManifoldsInSession_IntoTheGivenBody) {
  KyrTestBrep target(factory_);
  ASSERT_TRUE(KyrSubdSession::IsOutsideAnySubdSession());
  const int before = target.Body()->GetDomains()->Size();
  KyrSubdArrayOccurenceP withNull;
  withNull.Add(nullptr);
  EXPECT_EQ(CodeOf([&] {
              KyrSubdBooleanOperators::PropagateManifoldsInSession(target.Body(), withNull);
            }),
            0x2000du);
  EXPECT_TRUE(KyrSubdSession::IsOutsideAnySubdSession());
  EXPECT_EQ(target.Body()->GetDomains()->Size(), before);

  KyrSubdArrayOccurenceP both;
  both.Add(volumes_[0]);
  both.Add(volumes_[1]);
  KyrSubdBooleanOperators::PropagateManifoldsInSession(target.Body(), both);
  EXPECT_TRUE(KyrSubdSession::IsOutsideAnySubdSession());
  auto* lump = dynamic_cast<KyrVqLump*>(composites_[0].GetLump());
  ASSERT_NE(lump, nullptr);
  EXPECT_EQ(composites_[1].GetLump(), lump);
  EXPECT_EQ(lump->GetNbVolumes(), 2);
  ASSERT_EQ(target.Body()->GetDomains()->Size(), before + 1);
  EXPECT_EQ((*target.Body()->GetDomains())[before], lump);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The volume for one side is built from a copy of its composite volume in the given body, made
// there while the session lends it that body, and the session gets its own body back. Without
// body the duplication is refused.
TEST_F(KyrSubdVolumeManifoldsTest, DuplicateInBody_CopiesTheCompositeVolume) {
  EXPECT_EQ(CodeOf([&] { InSession([&] { volumes_[0]->DuplicateInBody(nullptr, KyrSubdBooleanTrue); }); }),
            0x2000du);
  KyrTestBrep target(factory_);
  std::string owed;
  KyrVqBody* after = nullptr;
  KyrSubdOccurence* built = nullptr;
  InSession([&] {
    owed = KyrSubdTest::NotYetBuiltMember(
        [&] { built = volumes_[0]->DuplicateInBody(target.Body(), KyrSubdBooleanTrue); });
    after = KyrSubdSession::GetParameters()->_ContainerBody;
  });
  EXPECT_EQ(owed, "");
  EXPECT_NE(built, nullptr);
  EXPECT_NE(built, volumes_[0]);
  EXPECT_EQ(after, brep_.Body());
  EXPECT_TRUE(NoOwedMemberMet());
  // The copies go as a boolean's cleaning of its temporary data takes them.
  if (built) KyrSubdBooleanOperators::CancelCompositeDataOfVolume(built->GetClass());
}

// Two boxes on one place: the first volume absorbs the second, which leaves the engine with its
// composite shell; the first's composite volume is marked as having absorbed a confusion.
TEST(KyrSubdVolumeConfusionTest, SimplifyConfusion_TheVolumeAbsorbsItsTwin) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  SetFactory(&factory);
  KyrTestBrep firstBrep(factory);
  KyrTestBrep secondBrep(factory);
  KyrTestBrep::Solid first = firstBrep.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 1));
  KyrTestBrep::Solid second =
      secondBrep.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 1));
  KyrSubdVolume* keeper = first.volumes[0]->GetSubdVolume();
  KyrSubdVolume* absorbed = second.volumes[0]->GetSubdVolume();
  ASSERT_NE(keeper, nullptr);
  ASSERT_NE(absorbed, nullptr);
  KyrSubdCompositeShell keeperShell;
  keeperShell.SetShell(first.shells[0]);
  KyrSubdCompositeVolume keeperVolume;
  keeperVolume.SetOuterShell(&keeperShell, KyrSubdBooleanTrue);
  auto* absorbedShell = new KyrSubdCompositeShell();
  absorbedShell->SetShell(second.shells[0]);
  keeper->LinkTwinVolume(absorbed);

  std::string owed;
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters*) {
    owed = KyrSubdTest::NotYetBuiltMember([&] { keeper->SimplifyConfusion(); });
  });
  EXPECT_EQ(owed, "");
  EXPECT_EQ(second.shells[0]->GetComposite(), nullptr);
  EXPECT_EQ(keeper->GetConfusedVolume(), nullptr);
  EXPECT_EQ(keeperVolume.GetConfusionMark(), 1);
  EXPECT_TRUE(NoOwedMemberMet());
  // Without a confused volume there is nothing to absorb.
  EXPECT_EQ(CodeOf([&] { keeper->SimplifyConfusion(); }), 0x2000du);
  keeperVolume.Isolate();
  keeperShell.UnsetShell(first.shells[0]);
  KyrSubdSettingsHooks::Reset();
}
