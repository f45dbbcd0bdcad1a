// The body healer: which bodies it can heal, its options and their refusals, its results, the
// healing of a skin at a level before the gap removal, and its dump.

#include <gtest/gtest.h>

#include <string>

#include "KyrBody.h"
#include "KyrDomain.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopBodyHealerOperatorOrx.h"
#include "KyrTopData.h"
#include "KyrVqBody.h"
#include "KyrVqBodyIterator.h"
#include "KyrVqCell.h"
#include "KyrVqShell.h"
#include "KyrVqWire.h"

namespace {

constexpr unsigned kAbort = 0x2000d;

class KyrTopBodyHealerOperatorTest : public ::testing::Test {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override {
    ForgetOwedMembersMet();
    KyrSubdSettingsHooks::Reset();
  }
  KyrTopBodyHealerOperatorOrx* Make(KyrBody* body, KyrTopData* data = nullptr) {
    return static_cast<KyrTopBodyHealerOperatorOrx*>(
        KyrCreateBodyHealerOperator(&factory_, data ? data : &data_, body));
  }

  KyrGeoFactory factory_;
  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
  KyrTopData data_{configuration_, nullptr};
  ~KyrTopBodyHealerOperatorTest() override { configuration_->Release(); }
};

// The kind of body decides what is healed; a body mixing kinds keeps an internal error that
// the run throws, an empty body runs to nothing.
TEST_F(KyrTopBodyHealerOperatorTest, Construction_KindsAndStatus) {
  KyrTestBrep solid(factory_), skin(factory_), wires(factory_), mixed(factory_), empty(factory_);
  solid.MakeClosedCube();
  skin.MakeOpenShell();
  wires.MakeWire();
  mixed.MakeOpenShell();
  mixed.MakeWire();
  struct Row {
    const char* what;
    KyrBody* body;
    int volume, shell, wire, status;
  } rows[] = {{"solid", solid.BodyItf(), 1, -1, -1, 1},
              {"skin", skin.BodyItf(), -1, 1, -1, 1},
              {"wires", wires.BodyItf(), -1, -1, 1, 1},
              {"mixed", mixed.BodyItf(), -1, 1, -1, -1},
              {"empty", empty.BodyItf(), -1, -1, -1, -1},
              {"none", nullptr, -1, -1, -1, -1}};
  for (const Row& row : rows) {
    KyrTopBodyHealerOperatorOrx* op = Make(row.body);
    EXPECT_EQ(op->GetVolumeKind(), row.volume) << row.what;
    EXPECT_EQ(op->GetShellKind(), row.shell) << row.what;
    EXPECT_EQ(op->GetWireKind(), row.wire) << row.what;
    EXPECT_EQ(op->GetStatus(), row.status) << row.what;
    if (std::string(row.what) == "mixed") {
      EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { op->Run(); }), kAbort);
    } else if (row.status == -1) {
      EXPECT_EQ(op->Run(), 0) << row.what;
    }
    EXPECT_EQ(op->GetNbResults(), 0) << row.what;
    op->Release();
  }
}

// The switches take 0 and 1; heal-domains off and heal-body on are for wire bodies only; the
// dead-end detection refuses other values, the other switches ignore them.
TEST_F(KyrTopBodyHealerOperatorTest, Options_TheirValuesAndRefusals) {
  KyrTestBrep solid(factory_), wires(factory_);
  solid.MakeClosedCube();
  wires.MakeWire();
  KyrTopBodyHealerOperatorOrx* onSolid = Make(solid.BodyItf());
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { onSolid->SetHealDomains(0); }), kAbort);
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { onSolid->SetHealBody(1); }), kAbort);
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { onSolid->SetHealBody(5); }), kAbort);
  onSolid->SetHealBody(0);
  EXPECT_EQ(onSolid->GetHealBody(), -1);
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { onSolid->SetDetectDeadEnd(2); }), kAbort);
  onSolid->SetDetectDeadEnd(1);
  EXPECT_EQ(onSolid->GetDetectDeadEnd(), 1);
  onSolid->SetRegularizatorMode(1);
  onSolid->SetRegularizatorMode(7);  // ignored
  EXPECT_EQ(onSolid->GetRegularizatorMode(), 1);
  EXPECT_FALSE(onSolid->GetComputeInteriorHealing());
  onSolid->SetComputeInteriorHealing(1);
  EXPECT_TRUE(onSolid->GetComputeInteriorHealing());
  onSolid->SetTargetResolution(0.5);
  EXPECT_EQ(onSolid->GetTargetResolution(), 0.5);
  onSolid->Release();

  KyrTopBodyHealerOperatorOrx* onWires = Make(wires.BodyItf());
  onWires->SetHealDomains(0);
  onWires->SetHealBody(1);
  EXPECT_EQ(onWires->GetHealDomains(), -1);
  EXPECT_EQ(onWires->GetHealBody(), 1);
  onWires->Release();
}

// The faces to heal become their engine faces; a null or empty list leaves none, a null face
// is refused.
TEST_F(KyrTopBodyHealerOperatorTest, FacesToHeal) {
  KyrTestBrep skin(factory_);
  KyrVqShell* shell = skin.MakeOpenShell();
  KyrTopBodyHealerOperatorOrx* op = Make(skin.BodyItf());
  KyrListPtrKyrFace faces;
  faces.Append(dynamic_cast<KyrFace*>(shell->GetCellImpl(1)->GetInterface()));
  faces.Append(dynamic_cast<KyrFace*>(shell->GetCellImpl(2)->GetInterface()));
  op->SetFacesToHeal(&faces);
  EXPECT_EQ(op->GetNbFacesToHeal(), 2);
  op->SetFacesToHeal(nullptr);
  EXPECT_EQ(op->GetNbFacesToHeal(), 0);
  faces.Append(nullptr);
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { op->SetFacesToHeal(&faces); }), kAbort);
  op->Release();
}

// At the current level the run first removes the gaps of the body, keeping its curves: a skin
// whose gaps are all within the resolution is its own answer, so no temporary body is made and
// the skin is healed as it is, to the end.
TEST_F(KyrTopBodyHealerOperatorTest, CurrentLevel_TheGapRemovalKeepsACleanSkin) {
  KyrTestBrep skin(factory_);
  skin.MakeOpenShell();
  KyrTopBodyHealerOperatorOrx* op = Make(skin.BodyItf());
  EXPECT_EQ(OwedMemberMetBy([&] { op->Run(); }), "");
  EXPECT_EQ(op->GetNbResults(), 1);
  EXPECT_EQ(op->GetBodyToHeal(), KyrOrxTopologyImpl::GetImplementVqBody(skin.BodyItf()));
  op->Release();
}

// Before the gap removal, a clean skin goes through the boundary pass: the repair finds nothing
// to cut, so the one new body holds the skin's own shell; GetResults appends the results each
// time it is called, and the body to heal is the input again after the run.
TEST_F(KyrTopBodyHealerOperatorTest, OlderLevel_ASkinIsHealedIntoOneResult) {
  KyrTestBrep skin(factory_);
  KyrVqShell* shell = skin.MakeOpenShell();
  auto* old = new KyrSoftwareConfiguration(370);
  KyrTopData data(old, nullptr);
  old->Release();
  KyrTopBodyHealerOperatorOrx* op = Make(skin.BodyItf(), &data);
  EXPECT_EQ(OwedMemberMetBy([&] { op->Run(); }), "");
  ASSERT_EQ(op->GetNbResults(), 1);
  KyrBody* result = op->GetResult();
  ASSERT_NE(result, nullptr);
  EXPECT_NE(result, skin.BodyItf());
  KyrVqBody* vq = KyrOrxTopologyImpl::GetImplementVqBody(result);
  {
    KyrVqBodyIterator it(vq);
    EXPECT_EQ(it.NextSurfacicShell(), shell);
  }
  KyrListPtrKyrCell faces;
  vq->GetAllCells(faces, 2);
  EXPECT_EQ(faces.Size(), 5);
  EXPECT_EQ(op->GetResults().Size(), 1);
  EXPECT_EQ(op->GetResults().Size(), 2);
  EXPECT_EQ(op->GetBodyToHeal(), KyrOrxTopologyImpl::GetImplementVqBody(skin.BodyItf()));
  op->Release();
}

// The dump names the body, every option and the faces to heal.
TEST_F(KyrTopBodyHealerOperatorTest, Dump) {
  KyrTestBrep skin(factory_);
  KyrVqShell* shell = skin.MakeOpenShell();
  KyrTopBodyHealerOperatorOrx* op = Make(skin.BodyItf());
  KyrListPtrKyrFace faces;
  faces.Append(dynamic_cast<KyrFace*>(shell->GetCellImpl(1)->GetInterface()));
  op->SetFacesToHeal(&faces);
  op->SetTargetResolution(0.01);
  KyrOrxOutput out;
  op->Dump(out);
  const std::string text = out.GetText();
  for (const char* piece : {" KyrTopBodyHealerOperator ", "  BodyToClean                 = ",
                            "  RegularizeSmallEdgeOnly     = -1", "  TargetResolution          = ",
                            "  FacesToHeal : F["})
    EXPECT_NE(text.find(piece), std::string::npos) << piece;
  op->Release();
}

}  // namespace
