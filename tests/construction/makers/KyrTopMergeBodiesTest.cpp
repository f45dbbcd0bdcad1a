// Merging the domains of several bodies into one body.

#include <gtest/gtest.h>

#include <string>

#include "KyrBody.h"
#include "KyrGeoFactory.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTopData.h"
#include "KyrTopMergeBodies.h"
#include "KyrVqBody.h"

namespace {

class KyrTopMergeBodiesFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    configuration_ = new KyrSoftwareConfiguration();
    // The redirection is a static setting, not one of this fixture: it lets the tests read the
    // warnings back as text, and TearDown must undo it or later tests would write to the strings
    // too.
    KyrOrxOutput::RedirectStandardToStrings(true);
  }
  void TearDown() override {
    KyrOrxOutput::RedirectStandardToStrings(false);
    configuration_->Release();
  }
  KyrBody* Merge(const KyrListPtrKyrBody& bodies, unsigned char freeze) {
    // Must start as null: a result that already holds a body makes KyrTopMergeBodies do nothing.
    KyrBody* result = nullptr;
    KyrTopMergeBodies(&factory_, bodies, result, freeze, KyrTopData(configuration_, nullptr));
    return result;
  }
  static bool IsCompleted(KyrBody* body) {
    // A completed level of -1 stands for a body that is not completed.
    return KyrOrxTopologyImpl::GetImplementVqBody(body)->GetCompletedLevel() != -1;
  }

  KyrGeoFactory factory_;
  KyrSoftwareConfiguration* configuration_ = nullptr;
};

TEST_F(KyrTopMergeBodiesFixture, TwoBodies_AllDomainsGatheredAndCompleted) {
  KyrTestBrep cube(factory_);
  cube.MakeClosedCube();
  KyrTestBrep wire(factory_);
  wire.MakeWire();
  wire.MakeOpenShell();
  KyrListPtrKyrBody bodies;
  bodies.Append(cube.BodyItf());
  bodies.Append(wire.BodyItf());
  KyrBody* result = Merge(bodies, 1);
  ASSERT_NE(result, nullptr);
  ASSERT_EQ(result->GetNbDomains(), 3);
  // The merged body holds the very domains of the inputs, not copies, in list order and then in
  // each body's own order: 1 from the cube and 2 from the second brep make 3.
  EXPECT_EQ(result->GetDomain(1), cube.BodyItf()->GetDomain(1));
  EXPECT_EQ(result->GetDomain(2), wire.BodyItf()->GetDomain(1));
  EXPECT_EQ(result->GetDomain(3), wire.BodyItf()->GetDomain(2));
  EXPECT_TRUE(IsCompleted(result));
  EXPECT_EQ(KyrOrxOutput::GetErr().GetText(), "");
}

TEST_F(KyrTopMergeBodiesFixture, BodyWithItself_SecondCopySkippedWithWarningsNotCompleted) {
  KyrTestBrep brep(factory_);
  brep.MakeOpenShell();
  brep.MakeWire();
  KyrListPtrKyrBody bodies;
  bodies.Append(brep.BodyItf());
  bodies.Append(brep.BodyItf());
  KyrBody* result = Merge(bodies, 1);
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->GetNbDomains(), 2);
  // Completion was asked for (freeze is 1), yet meeting cells a second time leaves the body not
  // completed; the first test, with the same freeze and no duplicate, gets a completed one.
  EXPECT_FALSE(IsCompleted(result));
  const std::string& err = KyrOrxOutput::GetErr().GetText();
  EXPECT_NE(err.find(" WARNING : "), std::string::npos);
  EXPECT_NE(err.find(" is already in merged body !\n"), std::string::npos);
  // Five faces of the shell and three edges of the wire are met a second time.
  int lines = 0;
  // Each warning holds this phrase once, so counting it counts the warnings; the search resumes
  // one character on, or it would find the same place forever.
  for (std::size_t at = err.find("merged body"); at != std::string::npos;
       at = err.find("merged body", at + 1))
    ++lines;
  EXPECT_EQ(lines, 8);
}

TEST_F(KyrTopMergeBodiesFixture, EmptyList_NewEmptyBodyCompletedOnlyWhenAsked) {
  for (unsigned char freeze : {0, 1}) {
    SCOPED_TRACE(static_cast<int>(freeze));
    KyrBody* result = Merge(KyrListPtrKyrBody(), freeze);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->GetNbDomains(), 0);
    EXPECT_EQ(IsCompleted(result), freeze == 1);
  }
}

TEST_F(KyrTopMergeBodiesFixture, ResultAlreadyHeld_NothingHappens_NoFactory_NullReport) {
  KyrTestBrep brep(factory_);
  KyrBody* held = brep.BodyItf();
  KyrTopMergeBodies(&factory_, KyrListPtrKyrBody(), held, 1, KyrTopData(configuration_, nullptr));
  EXPECT_EQ(held, brep.BodyItf());
  // Reset after the first call, so that the count of 1 belongs to the call without factory alone.
  KyrOrxnullHooks::Reset();
  KyrBody* result = nullptr;
  KyrTopMergeBodies(nullptr, KyrListPtrKyrBody(), result, 1, KyrTopData(configuration_, nullptr));
  EXPECT_EQ(result, nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
}

}  // namespace
