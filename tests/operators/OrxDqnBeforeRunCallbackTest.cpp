// The process-wide hook called at the start of every before-run sequence.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "KyrGeoFactory.h"
#include "KyrOrxJournalList.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOperator.h"
#include "KyrTestOwedMembers.h"
#include "OrxDqnBeforeRunCallback.h"

namespace {

// Keeps the arguments of each call in order, so the test can check both how often the hook ran and
// what it was given.
struct CountingCallback : OrxDqnBeforeRunCallback {
  void BeforeRun(KyrTopOperator* op, int r1, int r2) override { calls.push_back({op, {r1, r2}}); }
  std::vector<std::pair<KyrTopOperator*, std::pair<int, int>>> calls;
};

TEST(OrxDqnBeforeRunCallback, IsCalledOncePerRunWithTheOperatorUntilReplaced) {
  ForgetOwedMembersMet();
  // The hook is shared by the whole process, so one left installed by an earlier test would fail
  // here.
  ASSERT_EQ(OrxDqnBeforeRunCallback::Get(), nullptr) << "none at load";
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  auto* configuration = new KyrSoftwareConfiguration();
  KyrOrxJournalList journal;
  CountingCallback first, second;
  OrxDqnBeforeRunCallback::Set(&first);
  EXPECT_EQ(OrxDqnBeforeRunCallback::Get(), &first);
  auto* op = new KyrTestOperator(&factory, KyrTopData(configuration, &journal));
  op->Ext()->bodyToBuild = brep.BodyItf();
  // Each row installs a hook, runs once and gives the running totals. Installing the first again
  // does not double its calls, the second replaces it rather than joining it, and null stops both.
  // The null row must stay last: the callbacks are locals, and the hook would otherwise outlive
  // them.
  const struct {
    OrxDqnBeforeRunCallback* installed;
    size_t firstCalls;
    size_t secondCalls;
  } steps[] = {{&first, 1, 0}, {&first, 2, 0}, {&second, 2, 1}, {nullptr, 2, 1}};
  for (const auto& step : steps) {
    OrxDqnBeforeRunCallback::Set(step.installed);
    EXPECT_EQ(op->Run(), 0);
    EXPECT_EQ(first.calls.size(), step.firstCalls);
    EXPECT_EQ(second.calls.size(), step.secondCalls);
  }
  for (const auto& call : first.calls) {
    EXPECT_EQ(call.first, op);
    EXPECT_EQ(call.second.first, 1) << "a first-level run";
  }
  op->Release();
  configuration->Release();
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
