// The boolean fast-run context in a real boolean: the union of two boxes run once, then again
// with the first box unchanged and the second moved, the context holding the first run's inputs,
// result and journal. The engine registers the operands; the context reads the first run's
// journal through the engine's working copies, finds every face of the old result touched or
// gone again, and regenerates them itself instead of handing the run back.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "KyrBenchFastRunContext.h"
#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayMultiVolumeP.h"
#include "KyrSubdContextForFastRunExt.h"
#include "KyrSubdSession.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrTopologicalOperator.h"
#include "boolean/KyrTouchingTableChecks.h"

namespace {

// The boolean's context as a derived context supplies it (the shells of the operands taken from
// the operation's multi-volumes, the hooks of the duplication and of the disconnection).
class BooleanContext : public KyrBench::UnionContextForFastRun {
 public:
  KyrString GetType() override { return "TestBooleanContext"; }
  using KyrSubdContextForFastRunExt::GetFalsePersistentOldResult;
  using KyrSubdContextForFastRunExt::GetOperandOldRunObjectsWithAssoc;
  using KyrSubdContextForFastRunExt::GetOperationMultiVolumes;
  using KyrSubdContextForFastRunExt::GetResultOldRunObjectsWithAssoc;
};

struct ReleaseContext {
  void operator()(KyrContextForFastRunExt* context) const { context->Release(); }
};

class KyrSubdContextForFastRunExtBooleanTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    a_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
    b_.MakeClosedBox(KyrMathPoint(1, 1, 1), KyrMathPoint(3, 3, 3));
    moved_.MakeClosedBox(KyrMathPoint(1, 1, 1.5), KyrMathPoint(3, 3, 3.5));
    configuration_->SetOrxLevel("Orx_Versionning_Boolean_KyrFaceOrder", kKyrOrxCurrentVersionLevel);
  }
  void TearDown() override { configuration_->Release(); }

  KyrGeoFactory factory_;
  KyrTestBrep a_{factory_};
  KyrTestBrep b_{factory_};
  KyrTestBrep moved_{factory_};
  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
};

TEST_F(KyrSubdContextForFastRunExtBooleanTest, SecondRun_OneBoxMoved_ReadsTheOldJournal) {
  // The first run.
  KyrOrxJournalList journal(configuration_);
  KyrTopData data(configuration_, &journal);
  KyrTopologicalOperator first(&factory_, &data, nullptr, nullptr);
  KyrBody* result = first.Union(a_.BodyItf(), b_.BodyItf(), nullptr);
  ASSERT_NE(result, nullptr);
  std::vector<KyrOrxJournalItem*> items;
  journal.CollectItems(items);
  ASSERT_GT(items.size(), 0u) << "the first run journals its cells";
  EXPECT_TRUE(NoOwedMemberMet());

  // The second run, with the context of the first.
  KyrOrxJournalList secondJournal(configuration_);
  KyrTopData secondData(configuration_, &secondJournal);
  KyrTopologicalOperator second(&factory_, &secondData, nullptr, nullptr);
  std::unique_ptr<BooleanContext, ReleaseContext> context(new BooleanContext());
  context->SetOperator(&second);
  context->AddInput(a_.BodyItf(), a_.BodyItf());
  context->AddInput(b_.BodyItf(), moved_.BodyItf());
  context->ComputeMultiPAD(0, 0);
  context->SetOldResult(result, &journal, 1);
  second.SetSubdContextForFastRunExt(context.get());
  // The engine registers the operands in the context, splits them by persistence and runs the
  // topology intersection with the fast-run filter of the face pairs. The post-intersection
  // processing reads the old journal as operand cells into result cells; the faces of the first
  // box that the moved box still cuts are touched, those of the moved box gone, so every item is
  // false persistent and regenerated: the run goes to its end without falling back.
  KyrBody* secondResult = nullptr;
  EXPECT_EQ(KyrTestModel::SubdCodeOf(
                [&] { secondResult = second.Union(a_.BodyItf(), moved_.BodyItf(), nullptr); }),
            0u);
  ASSERT_NE(secondResult, nullptr);
  // [0, 2]^3 and [1, 3]^2 x [1.5, 3.5] overlap in [1, 2]^2 x [1.5, 2].
  EXPECT_NEAR(
      KyrTouchingTable::ReadBody(KyrOrxTopologyImpl::GetImplementVqBody(secondResult)).volume,
      8 + 8 - 0.5, 1e-9);
  EXPECT_FALSE(context->GetBackUpMode());
  EXPECT_NE(context->GetStatus(), KyrFastRunImpossible);
  EXPECT_TRUE(NoOwedMemberMet());
  second.SetSubdContextForFastRunExt(nullptr);
  EXPECT_EQ(KyrSubdSession::GetGlobalLevel(), 0) << "the session closed";
  ASSERT_NE(context->GetOperationMultiVolumes(), nullptr);
  EXPECT_EQ(context->GetOperationMultiVolumes()->GetCount(), 2) << "operand 1, then operand 2";

  // What the post-intersection processing read of the first run's journal. The engine's copies
  // of the cut faces were followed back to the operand faces: each cut face of a box is one item
  // into the piece of it that the result kept. With the subdivisions of the cut edges, every
  // item names a touched or a disappeared operand cell: all gave false-persistent results, so
  // the fast journal was left with no active item.
  ASSERT_NE(context->GetFastJournal(), nullptr);
  std::vector<KyrOrxJournalItem*> active;
  context->GetFastJournal()->CollectItems(active);
  EXPECT_EQ(active.size(), 0u);
  EXPECT_TRUE(context->GetIncompatibilitiesFound());
  KyrOrxHashTableWithAssoc* falsePersistent = context->GetFalsePersistentOldResult();
  // Three edges of each box cross a face of the other, each cut in two; three faces of each box
  // are cut by the other, each keeping one piece.
  EXPECT_EQ(falsePersistent->Size(), 12 + 6) << "six edges cut in two and six cut faces";
  int faces = 0;
  for (int i = 0; i < falsePersistent->Size(); ++i)
    faces += KyrOrxTopologyImpl::GetImplementVqFace(static_cast<KyrCell*>(falsePersistent->GetKey(i)))
                 ? 1
                 : 0;
  EXPECT_EQ(faces, 6);
  EXPECT_EQ(context->GetResultOldRunObjectsWithAssoc()->Size(), 0);
  int fromTheMovedBox = 0;
  for (int i = 0; i < falsePersistent->Size(); ++i)
    for (KyrCell* cell : *static_cast<KyrListPtrKyrCell*>(falsePersistent->GetAssoc(i)))
      fromTheMovedBox += context->IsDisappearedForFastRun(cell, nullptr) ? 1 : 0;
  EXPECT_EQ(fromTheMovedBox, falsePersistent->Size() / 2) << "half of them from the moved box";
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
