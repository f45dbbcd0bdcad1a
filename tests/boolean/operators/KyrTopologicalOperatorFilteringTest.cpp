// The filtering tools the boolean toolbox holds: the reference it takes and gives back, the
// intersecting function stored in tools it makes itself, and what it hands to the session.

#include <gtest/gtest.h>

#include "KyrGeoFactory.h"
#include "KyrIntersectFilteringTools.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdParameters.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrTopologicalOperator.h"

namespace {

struct Data {
  Data() : data(configuration, nullptr) { configuration->Release(); }
  KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
  KyrTopData data;
};

class OpenToolbox : public KyrTopologicalOperator {
 public:
  using KyrTopologicalOperator::FillSubdParameters;
  using KyrTopologicalOperator::KyrTopologicalOperator;
};

KyrSubdIntersectionType Never(KyrFace*, KyrFace*) {
  return static_cast<KyrSubdIntersectionType>(0);
}
KyrSubdIntersectionType Always(KyrFace*, KyrFace*) {
  return static_cast<KyrSubdIntersectionType>(1);
}

KyrIntersectFilteringTools* HeldBy(OpenToolbox& toolbox) {
  KyrSubdParameters p;
  toolbox.FillSubdParameters(&p);
  return p._FilteringTools;
}

class ToolboxFilteringTest : public ::testing::Test {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }
  KyrGeoFactory factory_;
  Data data_;
};

// The toolbox takes a reference on the tools it is given, drops it when other tools replace
// them, keeps the count as it is for the same tools again, and drops it when it dies.
TEST_F(ToolboxFilteringTest, HeldToolsAreReferencedUntilReplacedOrDestroyed) {
  auto* first = new KyrIntersectFilteringTools();
  auto* second = new KyrIntersectFilteringTools();
  first->AddRef();
  second->AddRef();
  const unsigned long base = first->GetRefCount();
  {
    OpenToolbox toolbox(&factory_, &data_.data, nullptr, nullptr);
    toolbox.SetIntersectFilteringTools(first);
    EXPECT_EQ(first->GetRefCount(), base + 1);
    toolbox.SetIntersectFilteringTools(first);
    EXPECT_EQ(first->GetRefCount(), base + 1);
    EXPECT_EQ(HeldBy(toolbox), first);
    toolbox.SetIntersectFilteringTools(second);
    EXPECT_EQ(first->GetRefCount(), base);
    EXPECT_EQ(second->GetRefCount(), base + 1);
    EXPECT_EQ(HeldBy(toolbox), second);
  }
  EXPECT_EQ(second->GetRefCount(), base);
  first->Release();
  first->Release();
  second->Release();
  second->Release();
}

TEST_F(ToolboxFilteringTest, NullToolsReleaseTheHeldOnes) {
  auto* tools = new KyrIntersectFilteringTools();
  tools->AddRef();
  const unsigned long base = tools->GetRefCount();
  OpenToolbox toolbox(&factory_, &data_.data, nullptr, nullptr);
  toolbox.SetIntersectFilteringTools(tools);
  toolbox.SetIntersectFilteringTools(nullptr);
  EXPECT_EQ(tools->GetRefCount(), base);
  EXPECT_EQ(HeldBy(toolbox), nullptr);
  tools->Release();
  tools->Release();
}

// Without tools, the function goes into default tools the toolbox makes; with tools, into
// those, and a later function replaces the first.
TEST_F(ToolboxFilteringTest, IntersectingFunctionGoesIntoTheHeldOrNewTools) {
  OpenToolbox bare(&factory_, &data_.data, nullptr, nullptr);
  EXPECT_EQ(HeldBy(bare), nullptr);
  bare.SetIntersectingFunction(&Never);
  KyrIntersectFilteringTools* made = HeldBy(bare);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetIntersectingFunction(), &Never);
  EXPECT_EQ(made->GetBody1(), nullptr);
  bare.SetIntersectingFunction(&Always);
  EXPECT_EQ(HeldBy(bare), made);
  EXPECT_EQ(made->GetIntersectingFunction(), &Always);

  auto* given = new KyrIntersectFilteringTools();
  given->AddRef();
  {
    OpenToolbox toolbox(&factory_, &data_.data, nullptr, nullptr);
    toolbox.SetIntersectFilteringTools(given);
    toolbox.SetIntersectingFunction(&Never);
    EXPECT_EQ(HeldBy(toolbox), given);
  }
  EXPECT_EQ(given->GetIntersectingFunction(), &Never);
  given->Release();
  given->Release();
}

}  // namespace
