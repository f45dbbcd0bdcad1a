// The face-editing road on a live box whose top face an operation moves: the box is made live
// by the cell-manifold manager, a live operator runs through the persistent extension an
// operation that moves the top face up (its result is the taller box, each face reported as the
// modification of the face it moved from), and the result is made live again. The result
// persistent body carries the six persistent faces of the box, and each cell manifold of the
// result is the image of the cell manifold of the face it comes from.

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCellManifoldsManager.h"
#include "KyrExtTopOperator.h"
#include "live/KyrLiveBody.h"
#include "KyrMathPoint.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPersistentBody.h"
#include "KyrPersistentCellInfra.h"
#include "KyrPersistentExtTopOperator.h"
#include "KyrPersistentTestFixture.h"
#include "KyrTestBrep.h"
#include "KyrTopCheckJournalType.h"
#include "KyrTopData.h"
#include "KyrTopOperator.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqLump.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDeclarativeManifold.h"

namespace {

// The operation that moves the top face of a box up: its result is the box made taller by the
// fixture `taller`, and its journal reports each face of the result as the modification of the
// face of the box at the same place in the box's face order.
class MoveTopFaceExt : public KyrExtTopOperator {
 public:
  KyrBody* box = nullptr;
  std::vector<KyrVqFace*> boxFaces;
  KyrTestBrep* taller = nullptr;
  KyrMathPoint lo, hi;
  std::vector<KyrVqFace*>* made = nullptr;  // the faces of the taller box, in the box's order
  int RunOperator() override;
};

class MoveTopFaceOperator : public KyrTopOperator {
 public:
  MoveTopFaceOperator(KyrGeoFactory* factory, const KyrTopData& data, MoveTopFaceExt* ext)
      : KyrTopOperator(factory, &data, KyrBodyFreezeMode_On, ext, "MoveTopFaceOperator") {}
  MoveTopFaceExt* Ext() const { return static_cast<MoveTopFaceExt*>(GetTopExtensible(false)); }
  void RequireDefinitionOfInputAndOutputObjects() override {
    AddInputBody(Ext()->box, static_cast<KyrTopCheckJournalType>(33));
    KyrTopOperator::RequireDefinitionOfInputAndOutputObjects();
  }
  using KyrTopOperator::SetResult;
};

int MoveTopFaceExt::RunOperator() {
  auto* op = static_cast<MoveTopFaceOperator*>(GetTopOperator());
  KyrTestBrep::Solid solid = taller->MakeClosedBox(lo, hi);
  solid.lump->Completed(1, "Lump::Freeze()", nullptr);
  taller->Body()->Freeze();
  if (made) *made = solid.faces;
  if (KyrOrxJournalList* journal = op->GetJournal()) {
    for (size_t i = 0; i < solid.faces.size() && i < boxFaces.size(); ++i) {
      KyrListPtrKyrIOrxObject firsts, lasts;
      firsts.Append(CellOf(boxFaces[i]));
      lasts.Append(CellOf(solid.faces[i]));
      journal->Report(KyrOrxJournal::Modification, firsts, lasts);
    }
  }
  op->SetResult(taller->BodyItf());
  return 0;
}

// A live operator's extension whose work is the test's.
class LiveExt : public KyrPersistentExtTopOperator {
 public:
  using KyrPersistentExtTopOperator::KyrPersistentExtTopOperator;
  std::function<int(LiveExt&)> work;
  int RunPersistentOperator() override { return work ? work(*this) : 0; }
};

// The live operator on one body, which it declares as its copied input as a live operator of
// the modeler does (the cell-manifold manager of its live result reads it).
class LiveOperator : public KyrPersistentOperator {
 public:
  LiveOperator(KyrGeoFactory* factory, const KyrTopData& data, LiveExt* ext, KyrBody* input)
      : KyrPersistentOperator(factory, &data, ext), input_(input) {}
  void RequireDefinitionOfInputAndOutputObjects() override {
    AddInputBody(input_, static_cast<KyrTopCheckJournalType>(33));
    KyrPersistentOperator::RequireDefinitionOfInputAndOutputObjects();
  }

 private:
  KyrBody* input_;
};

class KyrFaceMoveRoadTest : public KyrPersistentTest {
 protected:
  void SetUp() override {
    KyrPersistentTest::SetUp();
    configuration_->SetOrxLevel("Orx_Versionning_Boolean_KyrFaceOrder",
                                kKyrOrxCurrentVersionLevel);
    solid_ = box_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
    solid_.lump->Completed(1, "Lump::Freeze()", nullptr);
    box_.Body()->Freeze();
  }
  KyrTestBrep box_{geoFactory_};
  KyrTestBrep taller_{geoFactory_};
  KyrTestBrep::Solid solid_;
};

TEST_F(KyrFaceMoveRoadTest, MovedTopFace_EveryFaceKeepsItsPersistentFaceAndItsCellManifold) {
  // The box made live: one cell manifold per face.
  {
    KyrCellManifoldsManager manager(&geoFactory_, configuration_, box_.BodyItf());
    long code = -1;
    EXPECT_EQ(OwedMemberMetBy([&] { code = manager.CreateImageManifolds(nullptr); }), "");
    ASSERT_EQ(code, 0);
  }
  KyrLiveBody* liveBox = KyrLiveBody::GetLiveBody(box_.BodyItf());
  ASSERT_NE(liveBox, nullptr);
  std::vector<KyrCellManifold*> boxManifolds;
  for (KyrVqFace* face : solid_.faces) {
    boxManifolds.push_back(liveBox->GetCellManifoldFromCell(CellOf(face)));
    ASSERT_NE(boxManifolds.back(), nullptr);
  }

  // The live operator moves the top face up by one, through the persistent infrastructure.
  KyrListPtrKyrBody bodies;
  bodies.Append(box_.BodyItf());
  KyrOrxJournalList callerJournal(configuration_);
  auto* ext = new LiveExt(&geoFactory_, bodies, configuration_, nullptr, false, true);
  auto* op = new LiveOperator(&geoFactory_, KyrTopData(configuration_, &callerJournal), ext,
                              box_.BodyItf());
  std::vector<KyrVqFace*> madeFaces;
  ext->work = [this, &madeFaces](LiveExt& e) {
    KyrOrxJournalList journal(configuration_);
    auto* moveExt = new MoveTopFaceExt();
    moveExt->box = box_.BodyItf();
    moveExt->boxFaces = solid_.faces;
    moveExt->taller = &taller_;
    moveExt->lo = KyrMathPoint(0, 0, 0);
    moveExt->hi = KyrMathPoint(2, 2, 3);
    moveExt->made = &madeFaces;
    auto* run = new MoveTopFaceOperator(&geoFactory_, KyrTopData(configuration_, &journal), moveExt);
    KyrPersistentCellInfra* infra = e.GetPersistentCellInfra();
    KyrListPtrKyrPersistentBody inputs;
    e.GetInputPersistentBodies(inputs, 1);
    KyrPersistentBody* output = nullptr;
    const long status = infra->RunTopOperator(run, inputs, output, e.GetContext(), nullptr, true,
                                              false, false, false);
    run->Release();
    if (status != 0 || !output) return 1;
    auto* last = new KyrOrxJournalList(e.GetSoftwareConfiguration());
    if (infra->FillOrxJournal(output, *last, &inputs, nullptr, 0) != 0) {
      delete last;
      return 1;
    }
    e.SetPersistentBodyResultAndLastJournalResult(output, last, 0);
    return 0;
  };
  ForgetOwedMembersMet();
  op->Run();
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
  KyrPersistentBody* output = ext->GetResultPersistentBody();
  ASSERT_NE(output, nullptr);
  KyrBody* result = ext->GetResult();
  ASSERT_EQ(result, taller_.BodyItf());

  // Every face of the taller box stands for the persistent face of the face it moved from.
  KyrPersistentCellInfra* infra = ext->GetPersistentCellInfra();
  KyrPersistentBody* input = ext->GetInputPersistentBody(1, 1);
  ASSERT_NE(input, nullptr);
  KyrListPtrKyrPersistentFace outputFaces, boxFaces;
  output->GetAllFaces(outputFaces);
  input->GetAllFaces(boxFaces);
  EXPECT_EQ(outputFaces.Size(), 6);
  int fromBox = 0;
  for (KyrPersistentFace* face : outputFaces) {
    KyrListPtrKyrPersistentCell parents;
    infra->GetParentPersistentCells(face, parents);
    bool ofBox = boxFaces.Locate(face) != 0;
    for (KyrPersistentCell* parent : parents)
      ofBox = ofBox || boxFaces.Locate(static_cast<KyrPersistentFace*>(parent)) != 0;
    fromBox += ofBox ? 1 : 0;
  }
  EXPECT_EQ(fromBox, 6);

  // The result made live: each face in one cell manifold under a declarative manifold, each the
  // image of the cell manifold of the face it moved from.
  // The operator's journal of cells becomes the journal of cell manifolds.
  KyrBody* live = nullptr;
  EXPECT_EQ(OwedMemberMetBy([&] { live = op->GetLiveResult(); }), "");
  ASSERT_EQ(live, result);
  KyrLiveBody* liveResult = KyrLiveBody::GetLiveBody(result);
  ASSERT_NE(liveResult, nullptr);
  std::vector<KyrOrxJournalItem*> items;
  callerJournal.CollectItems(items, true);
  ASSERT_EQ(madeFaces.size(), solid_.faces.size());
  std::set<KyrCellManifold*> parentsSeen;
  for (size_t i = 0; i < madeFaces.size(); ++i) {
    SCOPED_TRACE(i == 1 ? "the moved top face" : "a face of the box");
    KyrCellManifold* manifold = liveResult->GetCellManifoldFromCell(CellOf(madeFaces[i]));
    ASSERT_NE(manifold, nullptr);
    EXPECT_NE(manifold->GetDeclarativeManifold(), nullptr);
    KyrListPtrKyrCell cells;
    manifold->GetCells(cells);
    EXPECT_EQ(cells.Size(), 1);
    // The item that makes this cell manifold names the cell manifold of the face of the box at
    // the same place.
    KyrCellManifold* parent = nullptr;
    for (KyrOrxJournalItem* item : items)
      if (item->GetLastObjs().Locate(manifold) != 0 && item->GetFirstObjs().Size() == 1)
        parent = dynamic_cast<KyrCellManifold*>(item->GetFirstObjs()[1]);
    EXPECT_EQ(parent, boxManifolds[i]);
    parentsSeen.insert(parent);
  }
  EXPECT_EQ(parentsSeen.size(), 6u) << "each cell manifold of the box once";
  op->Release();
}

}  // namespace
