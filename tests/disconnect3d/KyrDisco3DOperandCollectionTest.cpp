// The collection of an operand into 3D volumes and skins: which volumes and shells take part,
// the links and full skins made, one 3D skin per intersection skin, the free shells, the
// refusals, and the compatible operator's run going on past the collection.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "HashTableAssocList.h"
#include "KyrDisco3DCompatibleOp.h"
#include "KyrDisco3DLinkVolSkin.h"
#include "KyrDisco3DOperandsFixture.h"
#include "KyrDisco3DSkin.h"
#include "KyrDisco3DVol.h"
#include "KyrGeoFactory.h"
#include "KyrOrxOutput.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdComponentShell.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdMultiVolume.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdVolume.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqShell.h"
#include "KyrVqVolume.h"
#include "KyrVqLocatedDomains.h"

namespace {

// A compatible operator that refuses the intersection skins it is told to.
class RefusingOp : public KyrDisco3DCompatibleOp {
 public:
  using KyrDisco3DCompatibleOp::KyrDisco3DCompatibleOp;
  bool AcceptIntersectionSkin(KyrSubdIntersectionSkin* skin) override {
    for (KyrSubdIntersectionSkin* refused : refused_)
      if (refused == skin) return false;
    return true;
  }
  std::vector<KyrSubdIntersectionSkin*> refused_;
};

// The operands of the shared fixture, with the refusing operator that collects them.
class KyrDisco3DOperandCollection : public KyrDisco3DOperandsFixture {
 protected:
  void TearDown() override {
    op_.reset();
    KyrDisco3DOperandsFixture::TearDown();
  }

  KyrDisco3DCompatibleOp& Op() {
    if (!op_) op_.reset(new RefusingOp(nullptr, &factory_, &first_, &second_));
    return *op_;
  }
  // The 3D skin of `skin` among the collected ones, null when none.
  KyrDisco3DSkin* Collected(const KyrSubdIntersectionSkin* skin) {
    KyrDisco3DSkin* found = nullptr;
    for (int i = 0; i < Op()._Skins.GetCount(); ++i)
      if (Op()._Skins[i]->_IS == skin) {
        EXPECT_EQ(found, nullptr) << "one 3D skin per intersection skin";
        found = Op()._Skins[i];
      }
    return found;
  }
  KyrDisco3DVol* VolOf(const KyrSubdVolume* volume) {
    for (int i = 0; i < Op()._Vols.GetCount(); ++i)
      if (Op()._Vols[i]->_Volume == volume) return Op()._Vols[i];
    return nullptr;
  }
  // A compatible operator of the two operands, made for the model's body with `operation` and
  // run through in a compatible session; the caller deletes it.
  KyrDisco3DCompatibleOp* RunOnTheBody(KyrSoftwareConfiguration* configuration,
                                       KyrSubdOperation operation) {
    KyrDisco3DCompatibleOp* op =
        KyrCreateDisco3DCompatibleOp(configuration, &factory_, &first_, &second_);
    op->SetResultBody(brep_.Body());
    op->_Operation = operation;
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      parameters->_OperationType = KyrSubdOperationCompatible;
      parameters->SetConfiguration(configuration);
      op->Run();
    });
    return op;
  }
  // Two boxes apart, one volume per operand, each bounded by one touched shell holding one
  // closed skin that lies out of the other operand: the first operand's volume, the second's.
  std::pair<KyrSubdVolume*, KyrSubdVolume*> TwoBoxesApart() {
    KyrSubdIntersectionSkin* left = Skin(KyrSubdPositionOut);
    KyrSubdIntersectionSkin* right = Skin(KyrSubdPositionOut);
    KyrSubdVolume* first = Volume(first_);
    first->AddOuterShell(Shell({{left, 1}}, true), 1);
    KyrSubdVolume* second = Volume(second_);
    second->AddOuterShell(Shell({{right, 1}}, true), 1);
    return {first, second};
  }

  std::unique_ptr<RefusingOp> op_;
};

// Which volumes become 3D volumes: an active one always; an empty one by the two keep flags,
// the empty volume lying in the other operand (its first skin in and with a container) going
// by the first flag and any other by the second. With both flags the first skin is never read
// (the volume without composite shell would be refused otherwise).
TEST_F(KyrDisco3DOperandCollection, VolumeSelectionByActivityAndTheKeepFlags) {
  KyrSubdVolume host;  // the container of the skins lying in the other operand
  KyrSubdIntersectionSkin* inWithContainer = Skin(KyrSubdPositionIn);
  inWithContainer->SetContainer(&host);
  KyrSubdIntersectionSkin* inAlone = Skin(KyrSubdPositionIn);
  KyrSubdIntersectionSkin* out = Skin(KyrSubdPositionOut);
  KyrSubdVolume* active = Volume(first_);
  active->AddOuterShell(Shell({{Skin(), 1}}, true), 1);
  KyrSubdVolume* emptyInside = Volume(first_);
  emptyInside->AddOuterShell(Shell({{inWithContainer, 1}}, false), 1);
  KyrSubdVolume* emptyInAlone = Volume(first_);
  emptyInAlone->AddOuterShell(Shell({{inAlone, 1}}, false), 1);
  KyrSubdVolume* emptyOut = Volume(first_);
  emptyOut->AddOuterShell(Shell({{out, 1}}, false), 1);

  struct Case {
    unsigned char keepInside, keepOther;
    const char* expected;  // active, empty inside, empty in without container, empty out
  } cases[] = {{0, 0, "1000"}, {1, 0, "1100"}, {0, 1, "1011"}, {1, 1, "1111"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("flags ") + char('0' + c.keepInside) + char('0' + c.keepOther));
    op_.reset();
    Op()._KeepEmptyVolumesInside = c.keepInside;
    Op()._KeepOtherEmptyVolumes = c.keepOther;
    Op().CollectOperand(&first_, 1);
    std::string got;
    for (KyrSubdVolume* v : {active, emptyInside, emptyInAlone, emptyOut}) got += VolOf(v) ? '1' : '0';
    EXPECT_EQ(got, c.expected);
    if (KyrDisco3DVol* vol = VolOf(emptyOut)) {
      EXPECT_EQ(vol->_Touched, -1);
    }
    EXPECT_EQ(VolOf(active)->_Touched, 1);
    EXPECT_EQ(VolOf(active)->_Operand, 1);
  }
  inWithContainer->SetContainer(nullptr);

  // Both flags: an empty volume whose shell holds no composite shell is taken unread; with one
  // flag its first skin is asked for and the volume refused.
  KyrSubdMultiVolume bare;
  KyrSubdVolume* unread = Volume(bare);
  unread->AddOuterShell(brep_.Body()->CreateShellInContainer(10), 1);
  op_.reset();
  Op()._KeepOtherEmptyVolumes = 1;
  Op().CollectOperand(&bare, 2);
  EXPECT_NE(VolOf(unread), nullptr);
  op_.reset();
  Op()._KeepOtherEmptyVolumes = 0;
  EXPECT_THROW(Op().CollectOperand(&bare, 2), KyrSubdInternalError);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The shells of a taken volume: the outer one always used (touched or not), an untouched inner
// one only with its keep flag; links carry the entry's orientation, the shell's location and
// the shell index counted over every shell; a shell lying inside gives full skins; the inner
// shells are counted whether used or not.
TEST_F(KyrDisco3DOperandCollection, ShellsGiveLinksFullSkinsAndTheInnerShellCount) {
  KyrSubdIntersectionSkin* outerSkin = Skin();
  KyrSubdIntersectionSkin* innerSkin = Skin();
  KyrSubdIntersectionSkin* touchedInnerSkin = Skin();
  KyrSubdIntersectionSkin* fullSkin = Skin();
  KyrSubdVolume* volume = Volume(first_);
  volume->AddOuterShell(Shell({{outerSkin, -1}}, false), 1);
  volume->AddInnerShell(Shell({{innerSkin, 1}}, false), 1);
  volume->AddInnerShell(Shell({{touchedInnerSkin, -1}}, true), 1);
  volume->AddInsideShell(Shell({{fullSkin, 1}}, false));

  for (unsigned char keepInner : {1, 0}) {
    SCOPED_TRACE(keepInner ? "untouched inner shells kept" : "untouched inner shells left");
    op_.reset();
    Op()._KeepUntouchedInnerShells = keepInner;
    Op().CollectOperand(&first_, 2);
    KyrDisco3DVol* vol = VolOf(volume);
    ASSERT_NE(vol, nullptr);
    EXPECT_EQ(vol->_NbInnerShells, 2);
    EXPECT_EQ(vol->_Touched, 1);

    KyrDisco3DSkin* outer = Collected(outerSkin);
    ASSERT_NE(outer, nullptr);
    EXPECT_EQ(outer->_Operand, 2);
    KyrDisco3DLinkVolSkin* link = outer->GetFirstLink();
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->_Vol, vol);
    EXPECT_EQ(link->_Orientation, -1);
    EXPECT_EQ(link->_Location, KyrDisco3DLinkVolSkin::kOuter);
    EXPECT_EQ(link->_ShellIndex, 0);

    KyrDisco3DSkin* touchedInner = Collected(touchedInnerSkin);
    ASSERT_NE(touchedInner, nullptr);
    ASSERT_NE(touchedInner->GetFirstLink(), nullptr);
    EXPECT_EQ(touchedInner->GetFirstLink()->_Location, KyrDisco3DLinkVolSkin::kInner);
    EXPECT_EQ(touchedInner->GetFirstLink()->_ShellIndex, 2) << "the untouched inner shell counts";

    KyrDisco3DSkin* inner = Collected(innerSkin);
    EXPECT_EQ(inner != nullptr, keepInner == 1);
    if (inner) {
      EXPECT_EQ(inner->GetFirstLink()->_ShellIndex, 1);
    }

    KyrDisco3DSkin* full = Collected(fullSkin);
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(full->_FullVol, vol);
    EXPECT_EQ(full->_FullTouched, 1);
    EXPECT_EQ(full->_Links, nullptr);
    EXPECT_EQ(Op()._Skins.GetCount(), keepInner ? 4 : 3);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// One intersection skin held by the outer shells of two volumes gives one shared 3D skin with
// two links; the skins come out in the order they were first met.
TEST_F(KyrDisco3DOperandCollection, SkinOfTwoShellsIsSharedAndSkinsKeepTheirOrder) {
  KyrSubdIntersectionSkin* a = Skin();
  KyrSubdIntersectionSkin* wall = Skin();
  KyrSubdIntersectionSkin* b = Skin();
  KyrSubdVolume* left = Volume(first_);
  left->AddOuterShell(Shell({{a, 1}, {wall, 1}}, true), 1);
  KyrSubdVolume* right = Volume(first_);
  right->AddOuterShell(Shell({{wall, -1}, {b, 1}}, true), 1);
  Op().CollectOperand(&first_, 1);
  ASSERT_EQ(Op()._Skins.GetCount(), 3);
  EXPECT_EQ(Op()._Skins[0]->_IS, a);
  EXPECT_EQ(Op()._Skins[1]->_IS, wall);
  EXPECT_EQ(Op()._Skins[2]->_IS, b);
  KyrDisco3DSkin* shared = Op()._Skins[1];
  EXPECT_TRUE(shared->HasTwoLinks());
  EXPECT_EQ(shared->FindPositiveLink()->_Vol, VolOf(left));
  EXPECT_EQ(shared->FindNegativeLink()->_Vol, VolOf(right));
  // A second collection appends: the operand-2 copies are new skins.
  Op().CollectOperand(&first_, 2);
  EXPECT_EQ(Op()._Skins.GetCount(), 6);
  EXPECT_EQ(Op()._Vols.GetCount(), 4);
  EXPECT_TRUE(NoOwedMemberMet());
}

// Skipped entries: null and collected skins everywhere, refused skins of shells lying inside
// and of free shells (but not of other shells); the free shells of an untouched free shell only
// with their keep flag, marked as shell skins and without link.
TEST_F(KyrDisco3DOperandCollection, SkippedEntriesAndFreeShells) {
  KyrSubdIntersectionSkin* collected = Skin();
  collected->SetCollectorMark(1);
  KyrSubdIntersectionSkin* refusedOuter = Skin();
  KyrSubdIntersectionSkin* refusedFull = Skin();
  KyrSubdIntersectionSkin* keptFull = Skin();
  KyrSubdIntersectionSkin* freeSkin = Skin();
  KyrSubdIntersectionSkin* refusedFree = Skin();
  KyrSubdVolume* volume = Volume(first_);
  volume->AddOuterShell(Shell({{nullptr, 1}, {collected, 1}, {refusedOuter, 1}}, true), 1);
  volume->AddInsideShell(Shell({{refusedFull, 1}, {keptFull, 1}}, true));
  first_.AddShell(Shell({{freeSkin, 1}, {refusedFree, 1}, {collected, 1}}, false));

  for (unsigned char keepFree : {1, 0}) {
    SCOPED_TRACE(keepFree ? "untouched free shells kept" : "untouched free shells left");
    op_.reset();
    Op()._KeepUntouchedFreeShells = keepFree;
    op_->refused_ = {refusedOuter, refusedFull, refusedFree};
    Op().CollectOperand(&first_, 1);
    EXPECT_EQ(Collected(collected), nullptr);
    EXPECT_NE(Collected(refusedOuter), nullptr) << "the hook only sorts inside and free shells";
    EXPECT_EQ(Collected(refusedFull), nullptr);
    EXPECT_NE(Collected(keptFull), nullptr);
    EXPECT_EQ(Collected(refusedFree), nullptr);
    KyrDisco3DSkin* free = Collected(freeSkin);
    EXPECT_EQ(free != nullptr, keepFree == 1);
    if (free) {
      EXPECT_EQ(free->_Shell, 1);
      EXPECT_EQ(free->_Links, nullptr);
    }
  }
  collected->SetCollectorMark(0);
  EXPECT_TRUE(NoOwedMemberMet());
}

// Refusals: a null container, a null volume or shell entry, a null entry of a shell, a used
// inner shell first or an outer shell after another, a skin claimed twice as full skin; the
// skins made before the refusal are still handed to the caller, who releases them.
TEST_F(KyrDisco3DOperandCollection, RefusalsRaiseTheInternalErrorAndKeepWhatWasMade) {
  EXPECT_THROW(Op().CollectOperand(nullptr, 1), KyrSubdInternalError);

  struct Case {
    const char* name;
    std::function<void(KyrSubdMultiVolume&)> build;
    int skinsHandedOver;
  };
  const std::vector<Case> cases = {
      {"null volume entry", [&](KyrSubdMultiVolume& mv) { mv.AddVolume(nullptr); }, 0},
      {"null free-shell entry", [&](KyrSubdMultiVolume& mv) { mv.AddShell(nullptr); }, 0},
      {"inner shell first",
       [&](KyrSubdMultiVolume& mv) {
         Volume(mv)->AddInnerShell(Shell({{Skin(), 1}}, true), 1);
       },
       1},
      {"a second outer shell",
       [&](KyrSubdMultiVolume& mv) {
         KyrSubdVolume* v = Volume(mv);
         v->AddOuterShell(Shell({{Skin(), 1}}, true), 1);
         v->AddOuterShell(Shell({{Skin(), 1}}, true), 1);
       },
       2},
      {"a skin lying inside twice",
       [&](KyrSubdMultiVolume& mv) {
         KyrSubdIntersectionSkin* twice = Skin();
         KyrSubdVolume* v = Volume(mv);
         v->AddInsideShell(Shell({{twice, 1}}, true));
         v->AddInsideShell(Shell({{twice, 1}}, true));
       },
       1},
      {"a link on a full skin",
       [&](KyrSubdMultiVolume& mv) {
         KyrSubdIntersectionSkin* both = Skin();
         Volume(mv)->AddInsideShell(Shell({{both, 1}}, true));
         Volume(mv)->AddOuterShell(Shell({{both, 1}}, true), 1);
       },
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KyrSubdMultiVolume operand;
    c.build(operand);
    op_.reset();
    EXPECT_THROW(Op().CollectOperand(&operand, 1), KyrSubdInternalError);
    EXPECT_EQ(Op()._Skins.GetCount(), c.skinsHandedOver);
    op_.reset();  // the skins and volumes made go with the operator
  }
}

// The compatible operator's run on two overlapping operands (one touched volume each) collects
// both and hands their skins to the engine, whose geometric question these skins without faces
// cannot answer; without active contents nothing is collected.
TEST_F(KyrDisco3DOperandCollection, CompatibleRunCollectsBothOperandsAndHandsTheirSkinsToTheEngine) {
  KyrSubdIntersectionSkin* a = Skin(KyrSubdPositionIn);
  KyrSubdIntersectionSkin* b = Skin(KyrSubdPositionOut);
  KyrSubdIntersectionSkin* c = Skin(KyrSubdPositionIn);
  Volume(first_)->AddOuterShell(Shell({{a, 1}, {b, 1}}, true), 1);
  Volume(second_)->AddOuterShell(Shell({{c, 1}}, true), 1);
  auto* configuration = new KyrSoftwareConfiguration();
  KyrDisco3DCompatibleOp* op =
      KyrCreateDisco3DCompatibleOp(configuration, &factory_, &first_, &second_);
  EXPECT_THROW(KyrSubdSession::Run(KyrSubdBooleanTrue, 1,
                                   [&](KyrSubdParameters* parameters) {
                                     parameters->_OperationType = KyrSubdOperationCompatible;
                                     parameters->SetConfiguration(configuration);
                                     op->Run();
                                   }),
               KyrSubdInternalError);
  EXPECT_TRUE(NoOwedMemberMet());
  ASSERT_EQ(op->_Vols.GetCount(), 2);
  EXPECT_EQ(op->_Vols[0]->_Operand, 1);
  EXPECT_EQ(op->_Vols[1]->_Operand, 2);
  ASSERT_EQ(op->_Skins.GetCount(), 3);
  EXPECT_EQ(op->_Skins[2]->_IS, c);
  EXPECT_EQ(op->_Skins[2]->_Operand, 2);
  EXPECT_EQ(op->_EngineSkins.GetCount(), 3);
  EXPECT_NE(op->_Engine, nullptr);
  EXPECT_EQ(op->_Connectors, nullptr) << "the failed run released its connectors";
  EXPECT_EQ(op->_ResultVols1.GetCount() + op->_ResultVols2.GetCount(), 0);
  ASSERT_NE(op->_VolumeAssociations, nullptr);
  EXPECT_EQ(op->_VolumeAssociations->Size(), 0);

  // A second preparation releases the first collection's skins and volumes, starts the
  // collections again and makes a new table.
  struct WatchedSkin : KyrDisco3DSkin {
    WatchedSkin(KyrSubdIntersectionSkin* skin, bool* gone) : KyrDisco3DSkin(skin, 1), gone_(gone) {}
    ~WatchedSkin() override { *gone_ = true; }
    bool* gone_;
  };
  struct WatchedVol : KyrDisco3DVol {
    WatchedVol(KyrSubdVolume* volume, bool* gone) : KyrDisco3DVol(volume, 1), gone_(gone) {}
    ~WatchedVol() override { *gone_ = true; }
    bool* gone_;
  };
  bool skinGone = false, volGone = false;
  KyrSubdVolume loose;
  op->_Skins.Add(new WatchedSkin(Skin(), &skinGone));
  op->_Vols.Add(new WatchedVol(&loose, &volGone));
  KyrDisco3DSkin* oldSkin = op->_Skins[0];
  bool prepared = false;
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    parameters->SetConfiguration(configuration);
    prepared = op->PrepareOperands();
  });
  EXPECT_TRUE(prepared);
  EXPECT_TRUE(skinGone);
  EXPECT_TRUE(volGone);
  EXPECT_EQ(op->_Vols.GetCount(), 2);
  EXPECT_EQ(op->_Skins.GetCount(), 3);
  EXPECT_EQ(op->_EngineSkins.GetCount(), 0);
  EXPECT_NE(op->_Skins[0], oldSkin);
  EXPECT_NE(op->_VolumeAssociations, nullptr);
  delete op;
  configuration->Release();
  EXPECT_TRUE(NoOwedMemberMet());
}

// A skin in a box: the first operand a volume, the second a free shell holding one closed skin
// that the box contains. The run collects the volume and both skins, the free shell's skin
// without link but inside the box's volume, and completes: the skin splits the box's matter
// into two result volumes of the first side (the box with a cavity, and the cavity's filling),
// both associated with the box's volume.
TEST_F(KyrDisco3DOperandCollection, CompatibleRunOfASkinInABox) {
  KyrSubdIntersectionSkin* box = Skin(KyrSubdPositionOut);
  KyrSubdIntersectionSkin* sheet = Skin(KyrSubdPositionIn);
  KyrSubdVolume* boxVolume = Volume(first_);
  boxVolume->AddOuterShell(Shell({{box, 1}}, true), 1);
  second_.AddShell(Shell({{sheet, 1}}, true));
  sheet->SetContainer(boxVolume);
  auto* configuration = new KyrSoftwareConfiguration();
  KyrDisco3DCompatibleOp* op = RunOnTheBody(configuration, KyrSubdOperationCompatible);
  EXPECT_TRUE(NoOwedMemberMet());
  ASSERT_EQ(op->_Vols.GetCount(), 1);
  ASSERT_EQ(op->_Skins.GetCount(), 2);
  EXPECT_EQ(op->_Skins[0]->_IS, box);
  EXPECT_NE(op->_Skins[0]->_Links, nullptr);
  EXPECT_EQ(op->_Skins[1]->_IS, sheet);
  EXPECT_EQ(op->_Skins[1]->_Operand, 2);
  EXPECT_EQ(op->_Skins[1]->_Shell, 1);
  EXPECT_EQ(op->_Skins[1]->_Links, nullptr);
  EXPECT_EQ(op->_Skins[1]->_InsideVol, op->_Vols[0]);
  EXPECT_EQ(op->_EngineSkins.GetCount(), 2);

  KyrSubdArrayVolumeP first, second;
  op->GetCurves(first, second, 1);
  ASSERT_EQ(first.GetCount(), 2);
  EXPECT_EQ(second.GetCount(), 0);
  std::multiset<int> shells;
  for (int i = 0; i < first.GetCount(); ++i) {
    ASSERT_NE(first[i]->GetVqVolume(), nullptr);
    shells.insert(first[i]->GetVqVolume()->GetDomains()->Size());
  }
  EXPECT_EQ(shells, (std::multiset<int>{1, 2}));
  ASSERT_NE(op->_VolumeAssociations, nullptr);
  KyrListPtrOrxVoid* made = op->_VolumeAssociations->LocateAssoc(boxVolume);
  ASSERT_NE(made, nullptr);
  ASSERT_EQ(made->Size(), 2);
  EXPECT_NE(first.Find(static_cast<KyrSubdVolume*>((*made)[1])), -1);
  EXPECT_NE(first.Find(static_cast<KyrSubdVolume*>((*made)[2])), -1);
  EXPECT_NE((*made)[1], (*made)[2]);
  // The result volumes' composite shells are the caller's to dissolve.
  for (int i = 0; i < first.GetCount(); ++i) first[i]->DestroyComposites(KyrSubdBooleanFalse);
  delete op;

  // The relimitation declares only the linked skins: the box alone makes one cell, of the first
  // operand only, whose volume is sorted outside the second operand.
  op = RunOnTheBody(configuration, KyrSubdOperationRelimitByVolume);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(op->_EngineSkins.GetCount(), 1);
  ASSERT_EQ(op->_ResultVols1.GetCount(), 1);
  EXPECT_EQ(op->_ResultVols2.GetCount(), 0);
  made = op->_VolumeAssociations->LocateAssoc(boxVolume);
  ASSERT_NE(made, nullptr);
  ASSERT_EQ(made->Size(), 1);
  EXPECT_EQ((*made)[1], op->_ResultVols1[0]);
  op->_ResultVols1[0]->DestroyComposites(KyrSubdBooleanFalse);
  delete op;
  configuration->Release();
}

// Two boxes apart, one per operand, each bounded by one closed skin out of the other operand:
// the run completes with one result volume on each side, each associated with its own input
// volume, and no twins.
TEST_F(KyrDisco3DOperandCollection, CompatibleRunOfTwoBoxesApart) {
  auto [first, second] = TwoBoxesApart();
  auto* configuration = new KyrSoftwareConfiguration();
  KyrDisco3DCompatibleOp* op = RunOnTheBody(configuration, KyrSubdOperationCompatible);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(op->_EngineSkins.GetCount(), 2);
  KyrSubdArrayVolumeP results1, results2;
  op->GetResultVolumes(results1, results2, true);
  ASSERT_EQ(results1.GetCount(), 1);
  ASSERT_EQ(results2.GetCount(), 1);
  EXPECT_EQ(results1[0]->GetConfusedVolume(), nullptr);
  EXPECT_EQ(results2[0]->GetConfusedVolume(), nullptr);
  for (auto [input, result] : {std::make_pair(first, results1[0]), std::make_pair(second, results2[0])}) {
    KyrListPtrOrxVoid* made = op->_VolumeAssociations->LocateAssoc(input);
    ASSERT_NE(made, nullptr);
    ASSERT_EQ(made->Size(), 1);
    EXPECT_EQ((*made)[1], result);
  }
  EXPECT_EQ(op->_VolumeAssociations->Size(), 2);
  results1[0]->DestroyComposites(KyrSubdBooleanFalse);
  results2[0]->DestroyComposites(KyrSubdBooleanFalse);
  delete op;
  configuration->Release();
}

// The same two boxes relimited: the cell of the first operand only gives one volume outside
// the second operand; the cell of the second operand only, and the exterior cell, in no
// operand, give no composition and so no volume.
TEST_F(KyrDisco3DOperandCollection, RelimitationOfTwoBoxesApart_OnlyTheFirstOperandsCellIsKept) {
  auto [first, second] = TwoBoxesApart();
  auto* configuration = new KyrSoftwareConfiguration();
  KyrDisco3DCompatibleOp* op = RunOnTheBody(configuration, KyrSubdOperationRelimitByVolume);
  EXPECT_TRUE(NoOwedMemberMet());
  KyrSubdArrayVolumeP results1, results2;
  op->GetResultVolumes(results1, results2, true);
  ASSERT_EQ(results1.GetCount(), 1);
  EXPECT_EQ(results2.GetCount(), 0);
  KyrListPtrOrxVoid* made = op->_VolumeAssociations->LocateAssoc(first);
  ASSERT_NE(made, nullptr);
  ASSERT_EQ(made->Size(), 1);
  EXPECT_EQ((*made)[1], results1[0]);
  EXPECT_EQ(op->_VolumeAssociations->LocateAssoc(second), nullptr);
  results1[0]->DestroyComposites(KyrSubdBooleanFalse);
  delete op;
  configuration->Release();
}

}  // namespace
