// The result of a sewing of a skin after a run: taken, it stays in the factory past the
// operator; not taken, the operator removes it. A further run of the operator is refused.

#include <gtest/gtest.h>

#include "KyrBody.h"
#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestSolid.h"
#include "KyrTopData.h"
#include "KyrTopSewSkin.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"

namespace {

using KyrTestModel::SubdCodeOf;

class KyrTopSewSkinResultTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    configuration_->Release();  // the journal and the data hold theirs
    trimming_.MakeOpenShell();
    // The lid of the open cube: the unit square of the plane x = 1.
    KyrVqFace* face = skin_.MakeFace(KyrMathPoint(1, 0, 0), KyrMathVector(0, 1, 0),
                                     KyrMathVector(0, 0, 1), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
    KyrVqShell* shell = skin_.Body()->CreateShellInContainer(3);
    shell->AddCellImpl(face, 1);
    skin_.Body()->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
    bodies_ = KyrTestBodiesIn(factory_);
    op_ = KyrCreateSewSkin(&factory_, &data_, trimming_.BodyItf(), skin_.BodyItf());
    ASSERT_NE(op_, nullptr);
    EXPECT_EQ(RunStopOf([&] { op_->Run(); }), "");
    EXPECT_EQ(KyrTestBodiesIn(factory_), bodies_ + 1);
  }
  void TearDown() override {
    if (op_) op_->Release();
    EXPECT_TRUE(NoOwedMemberMet());
  }

  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
  KyrOrxJournalList journal_{configuration_};
  KyrTopData data_{configuration_, &journal_};
  KyrGeoFactory factory_;
  KyrTestBrep trimming_{factory_};
  KyrTestBrep skin_{factory_};
  KyrTopSewSkin* op_ = nullptr;
  int bodies_ = 0;
};

TEST_F(KyrTopSewSkinResultTest, Taken_KeptPastTheOperator) {
  KyrBody* result = op_->GetResult();
  ASSERT_NE(result, nullptr);
  op_->Release();
  op_ = nullptr;
  EXPECT_EQ(KyrTestBodiesIn(factory_), bodies_ + 1);
  EXPECT_EQ(KyrTestReadSolid(KyrOrxTopologyImpl::GetImplementVqBody(result)).cells[2], 6);
}

TEST_F(KyrTopSewSkinResultTest, NotTaken_RemovedWithTheOperator) {
  op_->Release();
  op_ = nullptr;
  EXPECT_EQ(KyrTestBodiesIn(factory_), bodies_);
}

// The operator runs at most twice: a third run is refused before any work, the bodies of the
// factory as they were.
TEST_F(KyrTopSewSkinResultTest, ThirdRun_Refused) {
  ForgetOwedMembersMet();
  const unsigned second = SubdCodeOf([&] { op_->Run(); });
  const int bodies = KyrTestBodiesIn(factory_);
  EXPECT_EQ(SubdCodeOf([&] { op_->Run(); }), 0x2000du) << "second run: " << second;
  EXPECT_EQ(KyrTestBodiesIn(factory_), bodies);
}

}  // namespace
