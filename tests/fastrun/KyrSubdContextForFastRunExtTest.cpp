// The boolean fast-run context as the engine drives it: the multi-volumes of the operation kept in
// the order they are given, the duplications handed to the analysis of operand 1 and read back
// per operand, and the operations that only a derived context supplies.

#include <gtest/gtest.h>

#include <memory>

#include "KyrMultiPAD.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "fastrun/pad/KyrPADTestBodies.h"
#include "KyrSubdArrayMultiVolumeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdContextForFastRunExt.h"
#include "KyrSubdMultiVolume.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqSmartBodyDuplicator.h"

namespace {

using KyrTestModel::SubdCodeOf;

class TestContext : public KyrSubdContextForFastRunExt {
 public:
  using KyrSubdContextForFastRunExt::GetOperationMultiVolumes;
};

struct ReleaseContext {
  void operator()(KyrContextForFastRunExt* context) const { context->Release(); }
};

class KyrSubdContextForFastRunExtTest : public ::testing::Test {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  std::unique_ptr<TestContext, ReleaseContext> context_{new TestContext()};
};

TEST_F(KyrSubdContextForFastRunExtTest, OperationMultiVolumes_OperandOneFirstAndNullIgnored) {
  EXPECT_EQ(context_->GetOperationMultiVolumes(), nullptr);
  context_->AddOperationMultiVolume(nullptr);
  EXPECT_EQ(context_->GetOperationMultiVolumes(), nullptr);  // nothing made for a null one
  KyrSubdMultiVolume first;
  KyrSubdMultiVolume second;
  context_->AddOperationMultiVolume(&first);
  context_->AddOperationMultiVolume(nullptr);
  context_->AddOperationMultiVolume(&second);
  KyrSubdArrayMultiVolumeP* volumes = context_->GetOperationMultiVolumes();
  ASSERT_NE(volumes, nullptr);
  ASSERT_EQ(volumes->GetCount(), 2);
  EXPECT_EQ((*volumes)[0], &first);
  EXPECT_EQ((*volumes)[1], &second);
  EXPECT_TRUE(NoOwedMemberMet());
}

// A duplication reaches the analysis of operand 1 only; operand 2 has none here, and an operand
// other than 1 or 2 is the engine's internal error.
TEST_F(KyrSubdContextForFastRunExtTest, Duplications_GoToOperandOneAndAreReadPerOperand) {
  KyrPADTestBodies bodies;
  KyrVqFace* copyOfFace0 = bodies.MakeReplacementOfFace5();
  KyrVqSmartBodyDuplicator duplicator(&bodies.factory, bodies.brep.Body(), bodies.brep.Body(),
                                      static_cast<KyrOrxJournalList*>(nullptr));
  duplicator.LogDuplication(bodies.cube.faces[0], copyOfFace0);

  // Without analyses there is nothing to forward to.
  EXPECT_EQ(SubdCodeOf([&] { context_->IntegrateDuplication(&duplicator); }), 0x2000du);
  EXPECT_EQ(context_->GetDuplicatedInputObjectsWithAssoc(1), nullptr);

  context_->AddInput(bodies.CubeBody(), bodies.CubeBody());
  context_->ComputeMultiPAD(2, 1);
  ASSERT_NE(context_->GetMultiPAD(), nullptr);
  ASSERT_EQ(context_->GetMultiPAD()->Size(), 1);
  EXPECT_EQ(context_->GetDuplicatedInputObjectsWithAssoc(1), nullptr);  // none recorded yet

  context_->IntegrateDuplication(&duplicator);
  KyrOrxHashTableWithAssoc* duplicated = context_->GetDuplicatedInputObjectsWithAssoc(1);
  ASSERT_NE(duplicated, nullptr);
  EXPECT_EQ(duplicated->Locate(KyrPADTestBodies::Itf(bodies.cube.faces[0])), 1);
  EXPECT_EQ(duplicated->Locate(KyrPADTestBodies::Itf(bodies.cube.faces[1])), 0);
  EXPECT_EQ(context_->GetDuplicatedInputObjectsWithAssoc(2), nullptr);
  for (short operand : {0, 3})
    EXPECT_EQ(SubdCodeOf([&] { context_->GetDuplicatedInputObjectsWithAssoc(operand); }),
              0x2000du)
        << operand;
  EXPECT_TRUE(NoOwedMemberMet());
}

// One replacement reaches the analysis of the operand it names and no other; an operand outside
// the analyses held is the engine's internal error.
TEST_F(KyrSubdContextForFastRunExtTest, OneDuplication_GoesToTheAnalysisOfItsOperand) {
  KyrPADTestBodies bodies;
  KyrVqFace* copyOfFace5 = bodies.MakeReplacementOfFace5();
  KyrVqFace* face5 = bodies.cube.faces[5];
  // Without analyses there is nothing to forward to.
  EXPECT_EQ(SubdCodeOf([&] { context_->IntegrateOneDuplication(1, face5, copyOfFace5, 1); }),
            0x2000du);

  context_->AddInput(bodies.CubeBody(), bodies.CubeBody());
  context_->AddInput(bodies.CubeBody(), bodies.CubeBody());
  context_->ComputeMultiPAD(2, 1);
  ASSERT_EQ(context_->GetMultiPAD()->Size(), 2);
  context_->IntegrateOneDuplication(2, face5, copyOfFace5, 1);
  EXPECT_EQ(context_->GetDuplicatedInputObjectsWithAssoc(1), nullptr);
  KyrOrxHashTableWithAssoc* duplicated = context_->GetDuplicatedInputObjectsWithAssoc(2);
  ASSERT_NE(duplicated, nullptr);
  EXPECT_EQ(duplicated->Locate(KyrPADTestBodies::Itf(face5)), 1);
  EXPECT_EQ(duplicated->LocateAssoc(KyrPADTestBodies::Itf(face5)),
            static_cast<void*>(KyrPADTestBodies::Itf(copyOfFace5)));
  for (short operand : {0, 3, -1})
    EXPECT_EQ(SubdCodeOf([&] { context_->IntegrateOneDuplication(operand, face5, copyOfFace5, 1); }),
              0x2000du)
        << operand;
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrSubdContextForFastRunExtTest, SlotsOfADerivedContext_RaiseTheInternalErrorHere) {
  KyrSubdArrayOccurenceP operands;
  KyrOrxJournalList journal;
  EXPECT_EQ(SubdCodeOf([&] { context_->ToDoBeforeSmartDuplication(&operands, nullptr); }),
            0x2000du);
  EXPECT_EQ(SubdCodeOf([&] { context_->ToDoBeforeShellDisconnection(&journal); }), 0x2000du);
  EXPECT_EQ(SubdCodeOf([&] { context_->ToDoAfterShellDisconnection(); }), 0x2000du);
  EXPECT_FALSE(context_->GetBackUpMode());
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
