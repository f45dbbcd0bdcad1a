// The boolean fast-run context in a real boolean: the union of two boxes run once, then again
// with the first box unchanged and the second moved, the context holding the first run's inputs,
// result and journal. The engine registers the operands; the context reads the first run's
// journal, finds nothing to reuse and hands the run back to the whole intersection.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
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

// The boolean's context as a derived context supplies it: the shells of the operands taken from
// the operation's multi-volumes.
class BooleanContext : public KyrSubdContextForFastRunExt {
 public:
  KyrString GetType() override { return "TestBooleanContext"; }
  void RetrieveOperandShells(short operand, KyrListPtrKyrShell& shells) override {
    RetrieveOperandShells_FromMultiVolumes(operand, shells);
  }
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
  // processing finds nothing of the old result to reuse: the fast run becomes impossible, the
  // engine runs the whole intersection again without the context and gives the body (before the
  // hook of the smart duplication, which this context does not supply).
  KyrBody* secondResult = nullptr;
  EXPECT_EQ(KyrTestModel::SubdCodeOf(
                [&] { secondResult = second.Union(a_.BodyItf(), moved_.BodyItf(), nullptr); }),
            0u);
  ASSERT_NE(secondResult, nullptr);
  // [0, 2]^3 and [1, 3]^2 x [1.5, 3.5] overlap in [1, 2]^2 x [1.5, 2].
  EXPECT_NEAR(
      KyrTouchingTable::ReadBody(KyrOrxTopologyImpl::GetImplementVqBody(secondResult)).volume,
      8 + 8 - 0.5, 1e-9);
  EXPECT_TRUE(context->GetBackUpMode());
  EXPECT_EQ(context->GetStatus(), KyrFastRunImpossible);
  EXPECT_EQ(std::string(context->GetInfoOnFastRunImpossible().CastToCharPtr()),
            " Nothing of the old result can be reused. ");
  EXPECT_TRUE(NoOwedMemberMet());
  second.SetSubdContextForFastRunExt(nullptr);
  EXPECT_EQ(KyrSubdSession::GetGlobalLevel(), 0) << "the session closed";
  ASSERT_NE(context->GetOperationMultiVolumes(), nullptr);
  EXPECT_EQ(context->GetOperationMultiVolumes()->GetCount(), 2) << "operand 1, then operand 2";

  // What the post-intersection processing read of the first run's journal. Its items whose
  // results left the factory (the engine's intermediate faces and volumes) were put out as dirty;
  // what remained are the subdivisions of edges, of the moved box (disappeared) and of the
  // unchanged box (edges shared by two known faces): all gave false-persistent results, so the
  // fast journal was left with no active item and nothing could be reused.
  ASSERT_NE(context->GetFastJournal(), nullptr);
  std::vector<KyrOrxJournalItem*> active;
  context->GetFastJournal()->CollectItems(active);
  EXPECT_EQ(active.size(), 0u);
  EXPECT_TRUE(context->GetIncompatibilitiesFound());
  KyrOrxHashTableWithAssoc* falsePersistent = context->GetFalsePersistentOldResult();
  // Three edges of each box cross a face of the other, each cut in two.
  EXPECT_EQ(falsePersistent->Size(), 12) << "six edges cut in two";
  EXPECT_EQ(context->GetResultOldRunObjectsWithAssoc()->Size(), 0);
  int fromTheMovedBox = 0;
  for (int i = 0; i < falsePersistent->Size(); ++i)
    for (KyrCell* cell : *static_cast<KyrListPtrKyrCell*>(falsePersistent->GetAssoc(i)))
      fromTheMovedBox += context->IsDisappearedForFastRun(cell, nullptr) ? 1 : 0;
  EXPECT_EQ(fromTheMovedBox, falsePersistent->Size() / 2) << "half of them from the moved box";
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
