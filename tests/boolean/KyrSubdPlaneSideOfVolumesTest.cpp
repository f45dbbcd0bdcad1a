// The side of the volumes cut by a plane or sewn by a skin: two unit cubes side by side,
// [0, 1]^3 and [1, 2] x [0, 1]^2 (one body each), whose volumes carry composite volumes as a cut
// leaves them, against the plane x = 1 that separates them. The point on the first face of the
// second cube lies on the plane: that cube is decided by a point inside it. For the sewing
// diagnosis a skin between them has the first cube on its first side and the second on its
// second side.

#include <gtest/gtest.h>

#include "KyrCell.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxPool.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPlane.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayIntersectionSkinP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdComponentShell.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdCompositeVolume.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdMultiVolume.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdVolume.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrTopOpInError.h"
#include "KyrTopologicalOperator.h"
#include "KyrVqShell.h"
#include "KyrVqVolume.h"

namespace {

class KyrSubdPlaneSideOfVolumesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    configuration_->Release();
    ::SetFactory(&factory_);
    cubes_[0] = breps_[0].MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 1));
    cubes_[1] = breps_[1].MakeClosedBox(KyrMathPoint(1, 0, 0), KyrMathPoint(2, 1, 1));
    for (int i = 0; i < 2; ++i) {
      auto* composite = new KyrSubdCompositeShell();
      composite->SetShell(Shell(i));
      Shell(i)->SetComposite(composite);
      ASSERT_NE(Engine(i)->BuildCompositeVolume(), nullptr);
      Engine(i)->SetSelection(KyrSubdBooleanTrue);
      cells_.Append(Volume(i));
    }
    plane_ =
        factory_.CreatePlane(KyrMathPoint(1, 0, 0), KyrMathVector(0, 1, 0), KyrMathVector(0, 0, 1));
    ASSERT_NE(plane_, nullptr);
    ASSERT_GT(plane_->GetNormal().Dot(KyrMathVector(1, 0, 0)), 0.5);
    // The second cube's first face point lies on the plane, the first cube's behind it.
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters*) {
      for (int i = 0; i < 2; ++i) Engine(i)->PositionPointOnFirstFace(onFirstFace_[i]);
    });
    ASSERT_LT(onFirstFace_[0].GetX(), 1.0);
    ASSERT_EQ(onFirstFace_[1].GetX(), 1.0);
  }
  void TearDown() override {
    for (KyrTestBrep& brep : breps_) KyrSubdBooleanOperators::CancelCompositesOfBody(brep.Body());
    KyrSubdSettingsHooks::Reset();
    ::SetFactory(nullptr);
  }

  KyrSubdVolume* Engine(int i) { return cubes_[i].volumes[0]->GetSubdVolume(); }
  KyrCell* Volume(int i) { return static_cast<KyrCell*>(cubes_[i].volumes[0]->GetInterface()); }
  KyrVqShell* Shell(int i) { return cubes_[i].shells[0]; }
  int Mark(int i) { return Engine(i)->RetrieveSelection(); }
  // The check run as the splitting runs it, inside an engine session.
  void Check(KyrTopologicalOperator* op, KyrListPtrKyrCell& cells, int side, bool* inverted,
             KyrListPtrKyrCell* unclassified, KyrPlane* plane, int planeSide) {
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters*) {
      KyrSubdBooleanOperators::CheckPlaneSideOfVolumes(op, cells, side, nullptr, inverted,
                                                       unclassified, plane, planeSide);
    });
  }

  KyrGeoFactory factory_;
  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
  KyrTopData data_{configuration_, nullptr};
  KyrTestBrep breps_[2]{KyrTestBrep(factory_), KyrTestBrep(factory_)};
  KyrTestBrep::Solid cubes_[2];
  KyrListPtrKyrCell cells_;
  KyrPlane* plane_ = nullptr;
  KyrMathPoint onFirstFace_[2];
};

// The cube on the wrong side of the plane for `side` has its mark inverted; the plane side turns
// the normal round from the level that reads it, and is ignored below it.
TEST_F(KyrSubdPlaneSideOfVolumesTest, CheckPlaneSideOfVolumes_InvertsTheCubeOnTheWrongSide) {
  struct Case {
    const char* name;
    int side;
    int planeSide;
    bool belowSideLevel;
    int marks[2];
  };
  const Case cases[] = {
      {"side 1 takes the cube behind the plane", 1, 1, false, {-1, 1}},
      {"side -1 takes the cube in front", -1, 1, false, {1, -1}},
      {"plane side -1 turns the normal round", 1, -1, false, {1, -1}},
      {"plane side -1 with side -1", -1, -1, false, {-1, 1}},
      {"below the level the plane side is ignored", 1, -1, true, {-1, 1}},
      {"below the level an odd plane side is ignored", -1, 0, true, {1, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    configuration_->SetOrxLevel("Orx_Versionning_SplitByPlane_SideVsShell",
                                c.belowSideLevel ? KyrOrxVersionLevel_SplitByPlane_SideVsShell - 1
                                                 : KyrOrxVersionLevel_SplitByPlane_SideVsShell);
    KyrTopologicalOperator t(&factory_, &data_, nullptr, nullptr);
    Engine(0)->SetSelection(KyrSubdBooleanTrue);
    Engine(1)->SetSelection(KyrSubdBooleanTrue);
    KyrListPtrKyrCell unclassified;
    bool inverted = false;
    Check(&t, cells_, c.side, &inverted, &unclassified, plane_, c.planeSide);
    EXPECT_EQ(Mark(0), c.marks[0]);
    EXPECT_EQ(Mark(1), c.marks[1]);
    EXPECT_TRUE(inverted);
    EXPECT_EQ(unclassified.Size(), 0);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// Without plane a volume next to no skin is only listed; side 2 dissolves the composite volumes
// and marks nothing.
TEST_F(KyrSubdPlaneSideOfVolumesTest, CheckPlaneSideOfVolumes_WithoutPlaneOrOnBothSides) {
  KyrTopologicalOperator t(&factory_, &data_, nullptr, nullptr);
  KyrListPtrKyrCell unclassified;
  bool inverted = true;
  Check(&t, cells_, 1, &inverted, &unclassified, nullptr, 1);
  EXPECT_FALSE(inverted);
  ASSERT_EQ(unclassified.Size(), 2);
  EXPECT_EQ(unclassified[1], Volume(0));
  EXPECT_EQ(unclassified[2], Volume(1));
  EXPECT_EQ(Mark(0), 1);
  EXPECT_EQ(Mark(1), 1);

  Check(&t, cells_, 2, &inverted, nullptr, plane_, 1);
  EXPECT_FALSE(inverted);
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(KyrSubdGetFirstShellLinkedData(Engine(i)), nullptr);
    EXPECT_EQ(Shell(i)->GetComposite(), nullptr);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// Inputs out of their sets stop with the engine's internal error.
TEST_F(KyrSubdPlaneSideOfVolumesTest, CheckPlaneSideOfVolumes_RefusesOddInputs) {
  KyrTopologicalOperator t(&factory_, &data_, nullptr, nullptr);
  struct Case {
    const char* name;
    KyrTopologicalOperator* op;
    int side;
    int planeSide;
  };
  const Case cases[] = {
      {"no toolbox", nullptr, 1, 1},
      {"a side out of its set", &t, 3, 1},
      {"a plane side out of its set", &t, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(KyrTestModel::SubdCodeOf(
                  [&] { Check(c.op, cells_, c.side, nullptr, nullptr, plane_, c.planeSide); }),
              0x2000du);
  }
  // A volume whose inside point lies on the plane too cannot be decided: the plane through the
  // second cube's first-face point and its inside point.
  KyrMathPoint onFace;
  KyrMathPoint inside;
  KyrSubdBoolean found = KyrSubdBooleanUnset;
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters*) {
    Engine(1)->PositionPointOnFirstFace(onFace);
    inside = onFace;
    found = Engine(1)->EvaluateXYZPointInsideShells(inside);
  });
  ASSERT_EQ(found, KyrSubdBooleanTrue);
  const KyrMathVector through = inside - onFace;
  ASSERT_GT(through.Dot(KyrMathVector(1, 0, 0)), 0.0);
  KyrPlane* both = factory_.CreatePlane(onFace, KyrMathDirection(through ^ KyrMathVector(0, 0, 1)));
  ASSERT_NE(both, nullptr);
  KyrListPtrKyrCell second;
  second.Append(Volume(1));
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { Check(&t, second, 1, nullptr, nullptr, both, 1); }),
            0x2000du);
  EXPECT_EQ(Mark(1), 1);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The sewing diagnosis on the two cubes: a skin between them has the first cube on its first
// side and the second on its second; one multi-volume piece holds both volumes.
class KyrSubdImpossibleSewingTest : public KyrSubdPlaneSideOfVolumesTest {
 protected:
  void SetUp() override {
    KyrSubdPlaneSideOfVolumesTest::SetUp();
    Share(0, KyrSubdBooleanTrue);
    Share(1, KyrSubdBooleanFalse);
    skins_.Add(skin_);
  }
  void Share(int i, KyrSubdBoolean orientation) {
    auto* component = new KyrSubdComponentShell();
    skin_->AddComponentShell(component);
    Shell(i)->GetComposite()->AppendComponent(component, orientation);
  }
  // A piece holding both volumes, as the disconnection of the sewn multi-volume leaves it.
  void MakePiece() {
    auto* piece = new KyrSubdMultiVolume();
    piece->AddVolume(Engine(0));
    piece->AddVolume(Engine(1));
    pieces_.Add(piece);
  }
  // The diagnosis run as the sewing runs it, inside an engine session with the configuration
  // (none when `withConfiguration` is false); answers the error's message, "" for none.
  std::string Diagnose(int side, bool withConfiguration = true) {
    std::string message;
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      if (withConfiguration) parameters->SetConfiguration(configuration_);
      KyrTopOpInError* error =
          KyrSubdBooleanOperators::CheckImpossibleSewing(nullptr, &pieces_, side, &skins_);
      if (error) message = error->GetMessageId();
      delete error;
    });
    return message;
  }
  // Hands the pieces a refused diagnosis left to the garbage.
  void DropPieces() {
    for (int i = 0; i < pieces_.GetCount(); ++i) {
      KyrSubdOccurence* piece = pieces_[i];
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(piece);
    }
    pieces_.RemoveAllFrom(0);
  }

  // Deleted with its last component when the fixture's composites are cancelled.
  KyrSubdIntersectionSkin* skin_ = new KyrSubdIntersectionSkin();
  KyrSubdArrayIntersectionSkinP skins_{2};
  KyrSubdArrayOccurenceP pieces_{2};
};

// The volume on the side of the skin that is not kept turns its mark over; a kept volume whose
// outer shell is turned inwards makes the sewing impossible from the level that checks it and
// ends the walk (the second cube keeps its mark), the removed one is not looked at. The piece
// is consumed whatever the answer.
TEST_F(KyrSubdImpossibleSewingTest, CheckImpossibleSewing_TurnsTheSideNotKeptAndChecksTheKept) {
  struct Case {
    const char* name;
    int side;
    bool firstTurnedInwards;
    bool belowOrientationLevel;
    int marks[2];
    const char* message;
  };
  const char* impossible = "TopObInBoolImpossibleSewing_ERR_4505";
  const Case cases[] = {
      {"side 1 keeps the first side", 1, false, false, {1, -1}, ""},
      {"side -1 keeps the second side", -1, false, false, {-1, 1}, ""},
      {"a kept volume turned inwards stops the walk", 1, true, false, {1, 1}, impossible},
      {"a removed volume turned inwards", -1, true, false, {-1, 1}, ""},
      {"below the level nothing is checked", 1, true, true, {1, -1}, ""},
  };
  const long multiVolumes = KyrOrxPoolStats::Live("KyrSubdMultiVolume");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    configuration_->SetOrxLevel("Orx_Versionning_SewSkinIntersection_BadOrientation",
                                c.belowOrientationLevel
                                    ? KyrOrxVersionLevel_SewSkinIntersection_BadOrientation - 1
                                    : KyrOrxVersionLevel_SewSkinIntersection_BadOrientation);
    Engine(0)->SetSelection(KyrSubdBooleanTrue);
    Engine(1)->SetSelection(KyrSubdBooleanTrue);
    if (c.firstTurnedInwards) Shell(0)->Invert();
    MakePiece();
    EXPECT_EQ(Diagnose(c.side), c.message);
    if (c.firstTurnedInwards) Shell(0)->Invert();
    EXPECT_EQ(Mark(0), c.marks[0]);
    EXPECT_EQ(Mark(1), c.marks[1]);
    EXPECT_EQ(pieces_.GetCount(), 0);
    EXPECT_EQ(KyrOrxPoolStats::Live("KyrSubdMultiVolume"), multiVolumes);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// A side out of its set for a volume next to a skin, a session without configuration, missing
// arrays and a piece that still holds a free shell stop with the engine's internal error; a
// volume next to no skin is left alone whatever the side.
TEST_F(KyrSubdImpossibleSewingTest, CheckImpossibleSewing_RefusesOddInputs) {
  auto stopOf = [&](auto&& run) {
    const unsigned code = KyrTestModel::SubdCodeOf(run);
    DropPieces();
    return code;
  };
  MakePiece();
  EXPECT_EQ(stopOf([&] { Diagnose(0); }), 0x2000du);
  EXPECT_EQ(Mark(0), 1);
  MakePiece();
  EXPECT_EQ(stopOf([&] { Diagnose(1, false); }), 0x2000du);
  EXPECT_EQ(stopOf([&] {
              KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
                parameters->SetConfiguration(configuration_);
                KyrSubdBooleanOperators::CheckImpossibleSewing(nullptr, nullptr, 1, &skins_);
              });
            }),
            0x2000du);
  MakePiece();
  static_cast<KyrSubdMultiVolume*>(pieces_[0])->AddShell(Shell(1));
  EXPECT_EQ(stopOf([&] { Diagnose(1); }), 0x2000du);

  skins_.RemoveAllFrom(0);
  Engine(1)->SetSelection(KyrSubdBooleanTrue);
  MakePiece();
  EXPECT_EQ(Diagnose(0), "");
  EXPECT_EQ(pieces_.GetCount(), 0);
  EXPECT_EQ(Mark(0), 1);
  EXPECT_EQ(Mark(1), 1);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
