// The life-cycle control of lying-on links (the work of KyrOrxTopoVqMODEL::_DbgPoseSur and
// _DumpDbgPoseSur): snapshots of the links of a factory, their dump, and
// the end of the run when a frozen link was lost between two snapshots.

#include <gtest/gtest.h>

#include <string>

#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxDbgPoseSurGet.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopoWeakLink.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "traversal/KyrTestVertexInFace.h"
#include "KyrVqFace.h"
#include "KyrVqVertex.h"

namespace {

using VertexInFace = KyrTestVertexInFace;

class KyrOrxTopoVqMODELDbgPoseSur : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    KyrOrxOutput::RedirectStandardToStrings(true);
  }
  void TearDown() override {
    KyrOrxDbgPoseSurControl(nullptr, 1);
    KyrOrxOutput::RedirectStandardToStrings(false);
  }
  std::string Dump(KyrOrxContainer* container) {
    KyrOrxOutput out;
    KyrOrxDbgPoseSurDump(out, container);
    return out.GetText();
  }
  KyrGeoFactory factory_;
  VertexInFace scene_{factory_};
};

// A snapshot holds the factory's links and is dumped sorted, under the factory's number; taking
// it again with no change writes nothing; another mode drops it.
TEST_F(KyrOrxTopoVqMODELDbgPoseSur, Snapshot_DumpedThenDropped) {
  EXPECT_EQ(Dump(&factory_), "") << "no snapshot yet";
  scene_.Lie(true);
  KyrOrxDbgPoseSurControl(&factory_, 0);
  const KyrOrxTopoWeakLink* data = KyrOrxTopoWeakLink::Find(&factory_);
  ASSERT_NE(data, nullptr);
  const std::string dump = Dump(&factory_);
  const std::string head = "Factory # " + std::to_string(data->GetFactoryNumber()) +
                           " Contains 1 lyingOn Links.\n [   1] ";
  EXPECT_EQ(dump.rfind(head, 0), 0u) << dump;
  EXPECT_NE(dump.find(" --[ "), std::string::npos) << dump;
  EXPECT_EQ(dump.back(), '\n');

  KyrOrxDbgPoseSurControl(&factory_, 0);
  EXPECT_EQ(KyrOrxOutput::GetOut().GetText(), "") << "nothing was lost";
  EXPECT_EQ(Dump(&factory_), dump);

  KyrOrxDbgPoseSurControl(&factory_, 1);
  EXPECT_EQ(Dump(&factory_), "");
  scene_.Lie(false);
  EXPECT_TRUE(NoOwedMemberMet());
}

// Without a container the control walks every factory that holds lying-on links.
TEST_F(KyrOrxTopoVqMODELDbgPoseSur, GlobalControl_SnapshotsEveryFactory) {
  KyrGeoFactory other;
  VertexInFace second(other);
  scene_.Lie(true);
  second.Lie(true);
  KyrOrxDbgPoseSurControl(nullptr, 0);
  EXPECT_NE(Dump(&factory_), "");
  EXPECT_NE(Dump(&other), "");
  EXPECT_NE(Dump(&factory_), Dump(&other)) << "each factory has its number";
  KyrOrxDbgPoseSurControl(nullptr, 1);
  EXPECT_EQ(Dump(&factory_), "");
  EXPECT_EQ(Dump(&other), "");
  scene_.Lie(false);
  second.Lie(false);
  EXPECT_TRUE(NoOwedMemberMet());
}

// A factory that goes away with its snapshot takes it along.
TEST_F(KyrOrxTopoVqMODELDbgPoseSur, FactoryGoneWithItsSnapshot_TakesItAlong) {
  {
    KyrGeoFactory other;
    VertexInFace second(other);
    second.Lie(true);
    KyrOrxDbgPoseSurControl(&other, 0);
    EXPECT_NE(Dump(&other), "");
  }
  KyrOrxDbgPoseSurControl(nullptr, 0);
  EXPECT_EQ(KyrOrxOutput::GetOut().GetText(), "");
  EXPECT_TRUE(NoOwedMemberMet());
}

// A link that is not frozen may go; a frozen one whose cells are still in the factory may not:
// losing it ends the run with 66.
TEST_F(KyrOrxTopoVqMODELDbgPoseSur, LostLinks_OnlyFrozenOnesEndTheRun) {
  scene_.Lie(true);
  KyrOrxDbgPoseSurControl(&factory_, 0);
  scene_.Lie(false);
  KyrOrxDbgPoseSurControl(&factory_, 0);
  EXPECT_EQ(KyrOrxOutput::GetOut().GetText(), "");
  EXPECT_TRUE(NoOwedMemberMet());

  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        KyrOrxOutput::RedirectStandardToStrings(false);
        scene_.vertex->SetStateBits(KyrOrxObject::kFrozen1);
        scene_.bottom->SetStateBits(KyrOrxObject::kFrozen1);
        scene_.Lie(true);
        KyrOrxDbgPoseSurControl(&factory_, 0);
        scene_.Lie(false);
        KyrOrxDbgPoseSurControl(&factory_, 0);
      },
      ::testing::ExitedWithCode(66), "");
}

}  // namespace
