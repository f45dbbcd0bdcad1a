// The total-confusion query of a shell on another one: it runs the topology intersection of the
// two shells, answers the confusion of this shell's faces, and takes away what it made.

#include <gtest/gtest.h>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "subdivision/edges/KyrSubdEdgeTestSession.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrNotYetBuilt.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqShell.h"

namespace {

using KyrSubdTest::CodeOf;
using KyrSubdTest::NotYetBuiltMember;

class KyrVqShellTotallyConfusedOnTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    a_ = brepA_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
  }
  void TearDown() override {
    KyrSubdSettingsHooks::Reset();
    for (const KyrTestBrep::Solid* solid : {&a_, &b_}) {
      if (solid->shells.empty()) continue;
      if (KyrSubdCompositeShell* composite = solid->shells[0]->GetComposite()) {
        composite->ClearShellBinding();
        delete composite;
      }
    }
  }
  template <class Work>
  void InSession(Work&& work) {
    RunInConfiguredSession([&] {
      KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
      parameters->_ContainerBody = brepA_.Body();
      try {
        work();
      } catch (...) {
        parameters->_ContainerBody = nullptr;
        throw;
      }
      parameters->_ContainerBody = nullptr;
    });
  }

  KyrGeoFactory factory_;
  KyrTestBrep brepA_{factory_};
  KyrTestBrep brepB_{factory_};
  KyrTestBrep::Solid a_;
  KyrTestBrep::Solid b_;
};

// Two boxes apart: the intersection makes nothing and the shells keep their faces; no face is
// confused, so neither is the shell.
TEST_F(KyrVqShellTotallyConfusedOnTest, BoxesApart_MakeNothingAndAreNotConfused) {
  b_ = brepB_.MakeClosedBox(KyrMathPoint(5, 5, 5), KyrMathPoint(7, 7, 7));
  KyrSubdBoolean created = KyrSubdBooleanUnset;
  InSession([&] {
    EXPECT_EQ(a_.shells[0]->IsTotallyConfusedOn(b_.shells[0], &created), KyrSubdBooleanFalse);
  });
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(a_.shells[0]->GetNbFaces(), 6);
  EXPECT_EQ(b_.shells[0]->GetNbFaces(), 6);
  EXPECT_FALSE(a_.shells[0]->IsTouched());
}

// The query needs the other shell and an open subdivision session.
TEST_F(KyrVqShellTotallyConfusedOnTest, NoOtherShellOrNoSession_IsAnInternalError) {
  b_ = brepB_.MakeClosedBox(KyrMathPoint(5, 5, 5), KyrMathPoint(7, 7, 7));
  KyrSubdBoolean created = KyrSubdBooleanUnset;
  InSession([&] {
    EXPECT_EQ(CodeOf([&] { a_.shells[0]->IsTotallyConfusedOn(nullptr, &created); }), 0x2000du);
  });
  EXPECT_EQ(CodeOf([&] { a_.shells[0]->IsTotallyConfusedOn(b_.shells[0], &created); }),
            0x2000du);
  EXPECT_EQ(created, KyrSubdBooleanUnset);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
