// The face healer and the wire healer: what they refuse at construction and at the run, and the
// healing of a sound shell and of a sound wire into a new result body.

#include <gtest/gtest.h>

#include <string>

#include "KyrBody.h"
#include "KyrGeoFactory.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrTopFaceHealerOperatorOrx.h"
#include "KyrTopWireHealerOperatorOrx.h"
#include "KyrVqBody.h"
#include "KyrVqBodyIterator.h"
#include "KyrVqShell.h"
#include "KyrVqWire.h"

namespace {

constexpr unsigned kAbort = 0x2000d;

class KyrFaceWireHealer : public ::testing::Test {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override {
    ForgetOwedMembersMet();
    KyrSubdSettingsHooks::Reset();
    configuration_->Release();
  }
  // Completes (and so freezes) the body of `brep`, as a body given to a healer is.
  static void Freeze(KyrTestBrep& brep) { brep.Body()->Completed(1, "test", nullptr); }
  static int Count(KyrBody* body, int dimension) {
    KyrListPtrKyrCell cells;
    KyrOrxTopologyImpl::GetImplementVqBody(body)->GetAllCells(cells, dimension);
    return cells.Size();
  }

  KyrGeoFactory factory_;
  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
  KyrTopData data_{configuration_, nullptr};
};

// Both healers need a factory and a body.
TEST_F(KyrFaceWireHealer, Construction_WithoutFactoryOrBodyRefused) {
  KyrTestBrep skin(factory_);
  skin.MakeOpenShell();
  EXPECT_EQ(KyrTestModel::SubdCodeOf(
                [&] { KyrCreateFaceHealerOperator(nullptr, &data_, skin.BodyItf()); }),
            kAbort);
  EXPECT_EQ(
      KyrTestModel::SubdCodeOf([&] { KyrCreateFaceHealerOperator(&factory_, &data_, nullptr); }),
      kAbort);
  EXPECT_EQ(KyrTestModel::SubdCodeOf(
                [&] { KyrCreateWireHealerOperator(nullptr, &data_, skin.BodyItf()); }),
            kAbort);
  EXPECT_EQ(
      KyrTestModel::SubdCodeOf([&] { KyrCreateWireHealerOperator(&factory_, &data_, nullptr); }),
      kAbort);
}

// The face healer rebuilds the boundary of a sound frozen shell into one new body holding the
// shell's five faces; it answers 0 (no healed copy was needed) and the input is left as it was.
TEST_F(KyrFaceWireHealer, FaceHealer_ASoundShellGivesOneResult) {
  KyrTestBrep skin(factory_);
  skin.MakeOpenShell();
  Freeze(skin);
  KyrTopFaceHealerOperator* op = KyrCreateFaceHealerOperator(&factory_, &data_, skin.BodyItf());
  int answer = -1;
  EXPECT_EQ(RunStopOf([&] { answer = op->Run(); }), "");
  EXPECT_EQ(answer, 0);
  KyrBody* result = op->GetResult();
  ASSERT_NE(result, nullptr);
  EXPECT_NE(result, skin.BodyItf());
  EXPECT_EQ(Count(result, 2), 5);
  EXPECT_EQ(Count(skin.BodyItf(), 2), 5);
  op->Release();
}

// On the frozen closed cube the engine leaves the shell untouched and hands back the volume's
// shell itself, which cannot be relocated into a new body: the result holds a copy of it, a
// closed shell of six faces in the body, and the input keeps its volume and shell; with a
// journal or without.
TEST_F(KyrFaceWireHealer, FaceHealer_ASoundClosedShellGivesACopy) {
  for (bool journalled : {false, true}) {
    SCOPED_TRACE(journalled);
    KyrOrxJournalList journal;
    KyrTopData data(configuration_, journalled ? &journal : nullptr);
    KyrTestBrep cube(factory_);
    const KyrTestBrep::Solid solid = cube.MakeClosedCube();
    Freeze(cube);
    KyrTopFaceHealerOperator* op = KyrCreateFaceHealerOperator(&factory_, &data, cube.BodyItf());
    int answer = -1;
    EXPECT_EQ(RunStopOf([&] { answer = op->Run(); }), "");
    EXPECT_EQ(answer, 0);
    KyrBody* result = op->GetResult();
    ASSERT_NE(result, nullptr);
    EXPECT_NE(result, cube.BodyItf());
    EXPECT_EQ(Count(result, 2), 6);
    EXPECT_EQ(Count(result, 3), 0);
    {
      KyrVqBodyIterator it(KyrOrxTopologyImpl::GetImplementVqBody(result));
      KyrVqShell* shell = it.NextShell();
      ASSERT_NE(shell, nullptr);
      EXPECT_NE(shell, solid.shells[0]);
      EXPECT_EQ(shell->GetLocation(), 3);
      EXPECT_EQ(shell->GetNbFaces(), 6);
      EXPECT_TRUE(shell->IsClosed());
      EXPECT_EQ(it.NextShell(), nullptr);
    }
    EXPECT_EQ(solid.shells[0]->GetLocation(), 1);
    EXPECT_EQ(Count(cube.BodyItf(), 2), 6);
    EXPECT_EQ(Count(cube.BodyItf(), 3), 1);
    op->Release();
  }
}

// A body without exactly one shell, or whose shell is not frozen, is refused at the run; the
// work body made for it leaves the factory.
TEST_F(KyrFaceWireHealer, FaceHealer_RefusedBodies) {
  KyrTestBrep unfrozen(factory_), wire(factory_), two(factory_);
  unfrozen.MakeOpenShell();
  wire.MakeWire();
  Freeze(wire);
  two.MakeOpenShell();
  two.MakeOpenShell();
  Freeze(two);
  for (KyrTestBrep* brep : {&unfrozen, &wire, &two}) {
    KyrTopFaceHealerOperator* op = KyrCreateFaceHealerOperator(&factory_, &data_, brep->BodyItf());
    const int before = factory_.Size();
    EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { op->Run(); }), kAbort);
    EXPECT_EQ(op->GetResult(), nullptr);
    EXPECT_EQ(factory_.Size(), before);
    op->Release();
  }
}

// The wire healer rebuilds a sound frozen wire in a new completed body holding its three edges;
// dead-end detection takes 0 and 1 and refuses other values.
TEST_F(KyrFaceWireHealer, WireHealer_ASoundWireGivesOneResult) {
  KyrTestBrep brep(factory_);
  brep.MakeWire();
  Freeze(brep);
  auto* op = static_cast<KyrTopWireHealerOperatorOrx*>(
      KyrCreateWireHealerOperator(&factory_, &data_, brep.BodyItf()));
  EXPECT_EQ(op->GetDetectDeadEnd(), -1);
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { op->SetDetectDeadEnd(2); }), kAbort);
  op->SetDetectDeadEnd(1);
  EXPECT_EQ(op->GetDetectDeadEnd(), 1);
  op->SetDetectDeadEnd(0);
  EXPECT_EQ(op->GetDetectDeadEnd(), -1);
  int answer = -1;
  EXPECT_EQ(RunStopOf([&] { answer = op->Run(); }), "");
  EXPECT_EQ(answer, 0);
  KyrBody* result = op->GetResult();
  ASSERT_NE(result, nullptr);
  EXPECT_NE(result, brep.BodyItf());
  EXPECT_EQ(Count(result, 1), 3);
  {
    KyrVqBodyIterator it(KyrOrxTopologyImpl::GetImplementVqBody(result));
    EXPECT_NE(it.NextWire(), nullptr);
  }
  op->Release();
}

// A body without exactly one wire, or whose wire is not frozen, is refused at the run.
TEST_F(KyrFaceWireHealer, WireHealer_RefusedBodies) {
  KyrTestBrep unfrozen(factory_), skin(factory_), two(factory_);
  unfrozen.MakeWire();
  skin.MakeOpenShell();
  Freeze(skin);
  two.MakeWire();
  two.MakeWire();
  Freeze(two);
  for (KyrTestBrep* brep : {&unfrozen, &skin, &two}) {
    KyrTopWireHealerOperator* op = KyrCreateWireHealerOperator(&factory_, &data_, brep->BodyItf());
    const int before = factory_.Size();
    EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { op->Run(); }), kAbort);
    EXPECT_EQ(op->GetResult(), nullptr);
    EXPECT_EQ(factory_.Size(), before);
    op->Release();
  }
}

}  // namespace
