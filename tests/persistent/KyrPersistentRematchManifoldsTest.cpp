// Cleaning and rematching the persistent cells of a persistent body from a journal whose objects
// are cell manifolds: each cell manifold stands for its cells, and the outcome is the one the
// same journal of cells gives.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "KyrCell.h"
#include "KyrGMLivePersistentCellInformer.h"
#include "KyrLiveBodyOrx.h"
#include "KyrMathPoint.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalList.h"
#include "KyrPersistentCellInfra.h"
#include "KyrPersistentTestFixture.h"
#include "KyrTopOpInError.h"
#include "KyrVqFace.h"
#include "live/KyrCellManifold.h"
#include "live/KyrLiveBody.h"

namespace {

class CleaningInfra : public KyrPersistentCellInfra {
 public:
  using KyrPersistentCellInfra::CleanBadPersistentCells;
  using KyrPersistentCellInfra::KyrPersistentCellInfra;
};

class KyrPersistentRematchManifoldsTest : public KyrPersistentTest {
 protected:
  void SetUp() override {
    KyrPersistentTest::SetUp();
    solidA_ = a_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
    solidB_ = b_.MakeClosedBox(KyrMathPoint(1, 1, 1), KyrMathPoint(3, 3, 3));
    infra_ = std::make_unique<CleaningInfra>(geoFactory_, configuration_, nullptr);
    input_ = infra_->AppendInputBody(a_.BodyItf(), informer_, true);
    body_ = infra_->GetPersistentCellFactory().CreatePersistentBodyHelper(
        infra_->GetThreadContext(), b_.BodyItf(), false, true, true, true);
    liveA_ = KyrLiveBodyOrx::CreateLiveBody(a_.BodyItf(), nullptr);
    liveB_ = KyrLiveBodyOrx::CreateLiveBody(b_.BodyItf(), nullptr);
    ForgetOwedMembersMet();
  }
  void TearDown() override {
    infra_.reset();
    KyrPersistentTest::TearDown();
  }
  static KyrCellManifold* ManifoldOf(KyrLiveBody* live, KyrCell* face) {
    KyrListPtrKyrCell cells;
    cells.Append(face);
    return live->CreateCellManifold(cells);
  }
  KyrListPtrKyrPersistentCell HoldersIn(KyrCell* cell, KyrPersistentBody* body) {
    KyrListPtrKyrCell one;
    one.Append(cell);
    KyrListPtrKyrPersistentCell holders;
    infra_->GetListOfPersistentCellsInContainer(one, holders, body);
    return holders;
  }
  KyrListPtrKyrCell RepIn(KyrPersistentCell* cell, KyrPersistentBody* body) {
    KyrListPtrKyrCell cells;
    cell->GetRepresentationInContainer(infra_->GetThreadContext(), body, cells, nullptr);
    return cells;
  }

  KyrTestBrep a_{geoFactory_}, b_{geoFactory_};
  KyrTestBrep::Solid solidA_, solidB_;
  std::unique_ptr<CleaningInfra> infra_;
  KyrGMLivePersistentCellInformer informer_;
  KyrPersistentBody* input_ = nullptr;
  KyrPersistentBody* body_ = nullptr;
  KyrLiveBody* liveA_ = nullptr;
  KyrLiveBody* liveB_ = nullptr;
};

// A cell manifold of a face hands that face out of the persistent cells of the body, as the
// face itself does; the other faces keep theirs. A list that begins with neither a cell nor a
// cell manifold is refused.
TEST_F(KyrPersistentRematchManifoldsTest, Clean_TheCellsOfTheCellManifolds) {
  KyrCell* b0 = CellOf(solidB_.faces[0]);
  KyrCell* b1 = CellOf(solidB_.faces[1]);
  KyrCell* b2 = CellOf(solidB_.faces[2]);
  ASSERT_EQ(HoldersIn(b0, body_).Size(), 1);
  KyrListPtrKyrIOrxObject manifolds;
  manifolds.Append(ManifoldOf(liveB_, b0));
  manifolds.Append(ManifoldOf(liveB_, b1));
  infra_->CleanBadPersistentCells(body_, manifolds);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(HoldersIn(b0, body_).Size(), 0);
  EXPECT_EQ(HoldersIn(b1, body_).Size(), 0);
  EXPECT_EQ(HoldersIn(b2, body_).Size(), 1) << "a face of no listed cell manifold";

  KyrListPtrKyrIOrxObject cells;
  cells.Append(b2);
  infra_->CleanBadPersistentCells(body_, cells);
  EXPECT_EQ(HoldersIn(b2, body_).Size(), 0);

  KyrListPtrKyrIOrxObject refused;
  refused.Append(nullptr);
  EXPECT_THROW(infra_->CleanBadPersistentCells(body_, refused), KyrTopOpInError);
}

// A one-to-one modification of a face of the input into a face of the body moves the input's
// persistent face onto it, whether the journal names the faces or their cell manifolds (one
// journal of each kind, on two other pairs of faces).
TEST_F(KyrPersistentRematchManifoldsTest, Rematch_CellManifoldsAsTheirCells) {
  struct Row {
    const char* name;
    bool manifolds;
    size_t from, to;
  };
  for (const Row& row : {Row{"cells", false, 0, 1}, Row{"cell manifolds", true, 2, 3}}) {
    SCOPED_TRACE(row.name);
    KyrCell* from = CellOf(solidA_.faces[row.from]);
    KyrCell* to = CellOf(solidB_.faces[row.to]);
    KyrListPtrKyrPersistentCell inputFaces = HoldersIn(from, input_);
    ASSERT_EQ(inputFaces.Size(), 1);
    KyrPersistentCell* moved = inputFaces[1];
    KyrOrxJournalList journal(configuration_);
    KyrListPtrKyrIOrxObject firsts, lasts;
    firsts.Append(row.manifolds ? static_cast<KyrIOrxObject*>(ManifoldOf(liveA_, from)) : from);
    lasts.Append(row.manifolds ? static_cast<KyrIOrxObject*>(ManifoldOf(liveB_, to)) : to);
    journal.Report(KyrOrxJournal::Modification, firsts, lasts);
    KyrListPtrKyrPersistentBody inputs;
    inputs.Append(input_);
    infra_->RematchPersistentCellsInPersistentBody(body_, journal, inputs);
    EXPECT_TRUE(NoOwedMemberMet());
    const KyrListPtrKyrCell rep = RepIn(moved, body_);
    ASSERT_EQ(rep.Size(), 1);
    EXPECT_EQ(rep[1], to);
    const KyrListPtrKyrPersistentCell holders = HoldersIn(to, body_);
    ASSERT_EQ(holders.Size(), 1);
    EXPECT_EQ(holders[1], moved);
  }
}
}  // namespace
