// Disconnection of shells: composite states, untouched and touched shells, and the two-box
// disconnection that waits for the topology intersection.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxObject.h"
#include "KyrOrxPool.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayBoundingFaceP.h"
#include "KyrSubdArrayComponentShellP.h"
#include "KyrSubdArrayEdgeCurveP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdComponentShell.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdVolume.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrVqShellSubdDisconnectTestSession.h"
#include "KyrVqVolume.h"

namespace {

using KyrSubdTest::CodeOf;
using KyrSubdTest::NotYetBuiltMember;

class KyrVqShellSubdDisconnectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    a_ = first_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
    b_ = second_.MakeClosedBox(KyrMathPoint(1, 1, 1), KyrMathPoint(3, 3, 3));
  }
  void TearDown() override {
    for (KyrVqShell* shell : {a_.shells[0], b_.shells[0]})
      if (KyrSubdCompositeShell* composite = shell->GetComposite()) DropComposite(composite);
    KyrSubdSettingsHooks::Reset();
  }

  /// Unbinds and deletes `composite`, its components and their skins, the faces forgetting them.
  static void DropComposite(KyrSubdCompositeShell* composite) {
    std::vector<KyrSubdIntersectionSkin*> skins;
    for (int i = 0; i < composite->GetNbComponentShells(); ++i)
      skins.push_back(composite->GetComponents()[i]->GetSkin());
    composite->Isolate();
    delete composite;
    for (KyrSubdIntersectionSkin* skin : skins) {
      for (int f = 0; f < skin->GetSharedFaces().GetCount(); ++f)
        skin->GetSharedFaces()[f]->SetShared(nullptr);
      skin->GetSharedFaces().Reset();
      delete skin;
    }
  }

  /// A composite bound to `shell` in disconnection state `state`, with one component on a new
  /// skin when `withSkin` (its empty mark then -1).
  static KyrSubdIntersectionSkin* BindComposite(KyrVqShell* shell, KyrSubdBoolean state,
                                                bool withSkin) {
    auto* composite = new KyrSubdCompositeShell();
    composite->SetShell(shell);
    composite->SetImportedSkins(state);
    if (!withSkin) return nullptr;
    auto* skin = new KyrSubdIntersectionSkin();
    auto* component = new KyrSubdComponentShell();
    composite->AppendComponent(component, KyrSubdBooleanTrue);
    skin->AddComponentShell(component);
    composite->SetFaceSource(-1);
    return skin;
  }

  KyrGeoFactory factory_;
  KyrTestBrep first_{factory_};
  KyrTestBrep second_{factory_};
  KyrTestBrep::Solid a_;
  KyrTestBrep::Solid b_;
};

TEST_F(KyrVqShellSubdDisconnectTest, UntouchedShellMode0_GetsNoComposite) {
  KyrVqShell* shell = a_.shells[0];
  ASSERT_FALSE(shell->IsTouched());
  InBooleanSession([&] { shell->Disconnect(0, KyrSubdBooleanFalse); });
  EXPECT_EQ(shell->GetComposite(), nullptr);
  EXPECT_EQ(shell->GetNbFaces(), 6);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrVqShellSubdDisconnectTest, UntouchedShellMode1_SkinsBecomeUnknownAndStateOne) {
  KyrVqShell* shell = a_.shells[0];
  KyrSubdIntersectionSkin* skin = BindComposite(shell, KyrSubdBooleanFalse, true);
  skin->SetPosition(KyrSubdPositionIn);
  InBooleanSession([&] { shell->Disconnect(1, KyrSubdBooleanFalse); });
  ASSERT_NE(shell->GetComposite(), nullptr);
  EXPECT_EQ(shell->GetComposite()->GetImportedSkins(), KyrSubdBooleanTrue);
  EXPECT_EQ(skin->GetPropagPosiVs3DDisco(), KyrSubdPositionUnknown);
  EXPECT_EQ(skin->GetPosition(), KyrSubdPositionUnknown);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The one skin that the propagation over a closed shell without cut builds: it reaches every
// face across their edges, and no scar gives it a side.
void ExpectOneSkinOverTheWholeShell(KyrVqShell* shell, int faces) {
  ASSERT_NE(shell->GetComposite(), nullptr);
  KyrSubdArrayComponentShellP& components = shell->GetComposite()->GetComponents();
  ASSERT_EQ(components.GetCount(), 1);
  KyrSubdIntersectionSkin* skin = components[0]->GetSkin();
  ASSERT_NE(skin, nullptr);
  EXPECT_EQ(skin->GetSharedFaces().GetCount(), faces);
  EXPECT_EQ(skin->GetScar().GetCount(), 0);
  EXPECT_EQ(skin->GetPropagPosiVs3DDisco(), KyrSubdPositionUnknown);
  EXPECT_FALSE(skin->GetIncompatiblePositions());
}

// Without composite, mode 1 builds one by propagation: the first face's skin takes in the
// other five faces.
TEST_F(KyrVqShellSubdDisconnectTest, UntouchedShellMode1WithoutComposite_PropagatesOneSkin) {
  KyrVqShell* shell = a_.shells[0];
  ForgetOwedMembersMet();
  InBooleanSession([&] { shell->Disconnect(1, KyrSubdBooleanFalse); });
  EXPECT_TRUE(NoOwedMemberMet());
  ExpectOneSkinOverTheWholeShell(shell, 6);
}

struct StateRow {
  const char* name;
  KyrSubdBoolean state;
  bool touched;
  unsigned code;
};
void PrintTo(const StateRow& row, std::ostream* os) { *os << row.name; }

class KyrVqShellSubdDisconnectStateTest : public KyrVqShellSubdDisconnectTest,
                                          public ::testing::WithParamInterface<StateRow> {};

// A composite in state 1 means the shell is disconnected: nothing changes, touched or not; any
// other state than -1 and 1 is refused before anything is done.
TEST_P(KyrVqShellSubdDisconnectStateTest, Disconnect_FollowsTheCompositeState) {
  const StateRow& row = GetParam();
  KyrVqShell* shell = a_.shells[0];
  shell->SetTouched(row.touched);
  KyrSubdIntersectionSkin* skin = BindComposite(shell, row.state, true);
  KyrSubdCompositeShell* composite = shell->GetComposite();
  EXPECT_EQ(CodeOf([&] { InBooleanSession([&] { shell->Disconnect(1, KyrSubdBooleanFalse); }); }),
            row.code);
  EXPECT_EQ(shell->GetComposite(), composite);
  EXPECT_EQ(composite->GetImportedSkins(), row.state);
  EXPECT_EQ(skin->GetPropagPosiVs3DDisco(), KyrSubdPositionUnset);
  EXPECT_EQ(shell->GetNbFaces(), 6);
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(
    States, KyrVqShellSubdDisconnectStateTest,
    ::testing::Values(StateRow{"DisconnectedUntouched", KyrSubdBooleanTrue, false, 0},
                      StateRow{"DisconnectedTouched", KyrSubdBooleanTrue, true, 0},
                      StateRow{"StateZero", static_cast<KyrSubdBoolean>(0), false, 0x20006},
                      StateRow{"StateTwo", KyrSubdBooleanUnset, false, 0x20006},
                      StateRow{"StateTwoTouched", KyrSubdBooleanUnset, true, 0x20006}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KyrVqShellSubdDisconnectTest, FrozenTouchedShell_IsRefused) {
  KyrVqShell* shell = a_.shells[0];
  shell->SetTouched(true);
  shell->SetStateBits(KyrOrxObject::kFrozen1);
  EXPECT_EQ(CodeOf([&] { InBooleanSession([&] { shell->Disconnect(1, KyrSubdBooleanFalse); }); }),
            0x20006u);
  shell->ClearStateBits(KyrOrxObject::kFrozen1);
  EXPECT_EQ(shell->GetComposite(), nullptr);
}

// A touched shell none of whose faces was cut, bounding a volume: the direct build puts every
// kept face into one common skin, and a second call changes nothing.
TEST_F(KyrVqShellSubdDisconnectTest, TouchedShellWithoutCutFace_OneSkinOfAllFacesThenNothing) {
  KyrVqShell* shell = a_.shells[0];
  shell->SetTouched(true);
  // A composite still in its created state is dropped and built again.
  BindComposite(shell, KyrSubdBooleanFalse, false);
  InBooleanSession([&] { shell->Disconnect(1, KyrSubdBooleanFalse); });
  EXPECT_TRUE(NoOwedMemberMet());
  KyrSubdCompositeShell* composite = shell->GetComposite();
  ASSERT_NE(composite, nullptr);
  EXPECT_EQ(composite->GetImportedSkins(), KyrSubdBooleanTrue);
  ASSERT_EQ(composite->GetNbComponentShells(), 1);
  KyrSubdIntersectionSkin* skin = composite->GetComponents()[0]->GetSkin();
  ASSERT_NE(skin, nullptr);
  EXPECT_EQ(skin->GetSharedFaces().GetCount(), 6);
  for (KyrVqFace* face : a_.faces) EXPECT_EQ(face->GetSubdFace()->GetShared(), skin);
  EXPECT_EQ(shell->GetNbFaces(), 6);

  InBooleanSession([&] { shell->Disconnect(1, KyrSubdBooleanFalse); });
  EXPECT_EQ(shell->GetComposite(), composite);
  EXPECT_EQ(composite->GetNbComponentShells(), 1);
  EXPECT_EQ(skin->GetSharedFaces().GetCount(), 6);
}

TEST_F(KyrVqShellSubdDisconnectTest, BoundaryStep_RefusesGivenEdgesAndNeedsAConfiguration) {
  KyrVqShell* shell = a_.shells[0];
  KyrSubdArrayVqEdgeP given(4);
  KyrSubdArrayVqEdgeP* edges = &given;
  EXPECT_EQ(CodeOf([&] {
              InBooleanSession([&] { shell->DisconnectBoundaryAndFlattenTreatment(edges); });
            }),
            0x2000du);
  EXPECT_EQ(edges, &given);
  KyrSubdArrayVqEdgeP* none = nullptr;
  EXPECT_EQ(CodeOf([&] {
              KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters*) {
                shell->DisconnectBoundaryAndFlattenTreatment(none);
              });
            }),
            0x2000du);
  EXPECT_EQ(none, nullptr);
}

TEST_F(KyrVqShellSubdDisconnectTest, DisconnectBoundary_NeedsItsOutputAndAnswersFalseUncut) {
  KyrVqShell* shell = a_.shells[0];
  EXPECT_EQ(CodeOf([&] { shell->DisconnectBoundary(nullptr, 0, 0); }), 0x2000du);
  KyrSubdArrayBoundingFaceP flattened(4);
  EXPECT_EQ(shell->DisconnectBoundary(&flattened, 0, 1), KyrSubdBooleanFalse);
  EXPECT_EQ(flattened.GetCount(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

// A face touched through one of its loops but not cut: its loop is disconnected at the
// boundary, so the composite is built by propagation; the face stays whole and its touched marks
// are cleared.
TEST_F(KyrVqShellSubdDisconnectTest, TouchedFaceNotCut_StaysWholeAndForgetsItsTouch) {
  KyrVqShell* shell = a_.shells[0];
  shell->SetTouched(true);
  KyrSubdBoundingFace* face = a_.faces[3]->GetSubdFace();
  KyrTestBrep::Loops(a_.faces[3])[0]->SetTouched(true);
  ASSERT_EQ(face->IsTouched(), KyrSubdBooleanTrue);
  ForgetOwedMembersMet();
  InBooleanSession([&] { shell->Disconnect(1, KyrSubdBooleanFalse); });
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(face->IsTouched(), KyrSubdBooleanFalse);
  EXPECT_EQ(shell->GetNbFaces(), 6);
  EXPECT_EQ(a_.faces[3]->GetSubdFace(), face);
  ExpectOneSkinOverTheWholeShell(shell, 6);
}

// A touched shell that bounds no volume takes the propagated build: its one face makes one skin.
TEST_F(KyrVqShellSubdDisconnectTest, TouchedFreeShell_BuildsItsCompositeByPropagation) {
  KyrVqShell* shell = first_.Body()->CreateShellInContainer(10);
  ASSERT_NE(shell, nullptr);
  shell->AddFace(b_.faces[0], KyrSubdBooleanTrue);
  shell->SetTouched(true);
  ForgetOwedMembersMet();
  InBooleanSession([&] { shell->Disconnect(1, KyrSubdBooleanFalse); });
  EXPECT_TRUE(NoOwedMemberMet());
  ExpectOneSkinOverTheWholeShell(shell, 1);
  if (KyrSubdCompositeShell* composite = shell->GetComposite()) DropComposite(composite);
}

// A face with flattened partners goes to its flatten treatment in the boundary step; with no
// edges actually lying on each other the treatment runs to its end and changes nothing, not even
// the face's flattened count.
TEST_F(KyrVqShellSubdDisconnectTest, FaceWithFlattenedPartners_GoesToItsFlattenTreatment) {
  KyrVqShell* shell = a_.shells[0];
  shell->SetTouched(true);
  a_.faces[2]->GetSubdFace()->SetFlattened(1);
  ForgetOwedMembersMet();
  EXPECT_EQ(NotYetBuiltMember(
                [&] { InBooleanSession([&] { shell->Disconnect(0, KyrSubdBooleanFalse); }); }),
            "");
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(a_.faces[2]->GetSubdFace()->GetFlattened(), 1);
  a_.faces[2]->GetSubdFace()->SetFlattened(0);
  EXPECT_EQ(shell->GetNbFaces(), 6);
}

// The engine volume disconnects its shells in mode 1 and flattens them.
TEST_F(KyrVqShellSubdDisconnectTest, EngineVolume_DisconnectsAndFlattensItsShells) {
  KyrSubdVolume* volume = a_.volumes[0]->GetSubdVolume();
  ASSERT_NE(volume, nullptr);
  KyrVqShell* shell = a_.shells[0];
  KyrSubdIntersectionSkin* skin = BindComposite(shell, KyrSubdBooleanFalse, true);
  InBooleanSession([&] { volume->DisconnectBoundary(KyrSubdBooleanFalse); });
  EXPECT_EQ(shell->GetComposite()->GetImportedSkins(), KyrSubdBooleanTrue);
  EXPECT_EQ(skin->GetPosition(), KyrSubdPositionUnknown);
  auto* configuration = new KyrSoftwareConfiguration();
  EXPECT_EQ(volume->Flatten(configuration), 1);
  configuration->Release();
  EXPECT_TRUE(NoOwedMemberMet());
}

// The two-box case of the boolean: the disconnection of A's shell after the topology
// intersection of the two boxes. The confusion query runs the intersection of the shells, which
// does not get through the crossing boxes yet: its error passes, no owed member is met, and no
// intersection edge of the failed intersection stays in the engine.
TEST_F(KyrVqShellSubdDisconnectTest, TwoBoxes_IntersectionOfTheShellsIsNotThereYet) {
  KyrVqShell* shellA = a_.shells[0];
  KyrVqShell* shellB = b_.shells[0];
  KyrSubdBoolean created = KyrSubdBooleanUnset;
  ForgetOwedMembersMet();
  const long edges = KyrOrxPoolStats::Live("KyrSubdIntersectionEdge");
  EXPECT_THROW(InBooleanSession([&] { shellA->IsTotallyConfusedOn(shellB, &created); }), KyrError);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(KyrOrxPoolStats::Live("KyrSubdIntersectionEdge"), edges);
  EXPECT_EQ(created, KyrSubdBooleanUnset);
  EXPECT_EQ(shellA->GetNbFaces(), 6);
  EXPECT_EQ(shellA->GetComposite(), nullptr);
}

}  // namespace
