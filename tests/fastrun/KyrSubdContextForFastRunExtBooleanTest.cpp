// The boolean fast-run context in a real boolean: the union of two boxes run once, then again
// with the first box unchanged and the second moved, the context holding the first run's inputs,
// result and journal. The engine registers the operands and stops at its own owed step of the
// fast run; the context's reading of the first run's journal is then run on that journal.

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

namespace {

// The boolean's context as a derived context supplies it: the shells of the operands taken from
// the operation's multi-volumes.
class BooleanContext : public KyrSubdContextForFastRunExt {
 public:
  KyrString GetType() override { return "TestBooleanContext"; }
  void RetrieveOperandShells(short operand, KyrListPtrKyrShell& shells) override {
    RetrieveOperandShells_FromMultiVolumes(operand, shells);
  }
  using KyrSubdContextForFastRunExt::CreateWorkingTables;
  using KyrSubdContextForFastRunExt::FindIncompatibilities;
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
  // topology intersection with the fast-run filter of the face pairs; it stops at the hook
  // before the smart duplication, which a derived context supplies and this one does not (the
  // base refuses it with the internal error 0x2000d).
  EXPECT_EQ(
      KyrTestModel::SubdCodeOf([&] { second.Union(a_.BodyItf(), moved_.BodyItf(), nullptr); }),
      0x2000du);
  EXPECT_TRUE(NoOwedMemberMet());
  second.SetSubdContextForFastRunExt(nullptr);
  EXPECT_EQ(KyrSubdSession::GetGlobalLevel(), 0) << "the session closed on the stop";
  ASSERT_NE(context->GetOperationMultiVolumes(), nullptr);
  EXPECT_EQ(context->GetOperationMultiVolumes()->GetCount(), 2) << "operand 1, then operand 2";

  // What the post-intersection processing reads of the first run's journal. Its items whose
  // results left the factory (the engine's intermediate faces and volumes) are put out as dirty;
  // what remains are the subdivisions of edges, of the moved box (disappeared) and of the
  // unchanged box (edges shared by two known faces): all give false-persistent results.
  context->CreateWorkingTables();
  ASSERT_NE(context->GetFastJournal(), nullptr);
  std::vector<KyrOrxJournalItem*> active;
  context->GetFastJournal()->CollectItems(active);
  ASSERT_GT(active.size(), 0u);
  for (KyrOrxJournalItem* item : active)
    for (KyrIOrxObject* object : item->GetLastObjs())
      EXPECT_NE(object->GetImpl()->GetContainer(), nullptr) << "a dirty item left active";
  EXPECT_TRUE(context->FindIncompatibilities());
  KyrOrxHashTableWithAssoc* falsePersistent = context->GetFalsePersistentOldResult();
  EXPECT_EQ(falsePersistent->Size(), static_cast<int>(2 * active.size())) << "each edge cut in two";
  EXPECT_EQ(context->GetResultOldRunObjectsWithAssoc()->Size(), 0);
  int fromTheMovedBox = 0;
  for (int i = 0; i < falsePersistent->Size(); ++i)
    for (KyrCell* cell : *static_cast<KyrListPtrKyrCell*>(falsePersistent->GetAssoc(i)))
      fromTheMovedBox += context->IsDisappearedForFastRun(cell, nullptr) ? 1 : 0;
  EXPECT_EQ(fromTheMovedBox, falsePersistent->Size() / 2) << "half of them from the moved box";
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
