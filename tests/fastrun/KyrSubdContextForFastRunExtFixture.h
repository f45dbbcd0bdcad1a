#pragma once

// A subdivision fast-run extension context open to its tests, and the moved-box fixture that
// attaches one to its configuration for each test.

#include <memory>

#include "KyrFastRunMovedBoxFixture.h"
#include "KyrListTypes.h"
#include "KyrString.h"
#include "KyrSubdContextForFastRunExt.h"

// A fast-run extension context with no operand shells, its protected steps made public.
class KyrTestSubdContextForFastRunExt : public KyrSubdContextForFastRunExt {
 public:
  KyrString GetType() override { return "TestSubdContext"; }
  void RetrieveOperandShells(short, KyrListPtrKyrShell&) override {}
  using KyrSubdContextForFastRunExt::AddCellVertices;
  using KyrSubdContextForFastRunExt::AddEdgeJournalOrders;
  using KyrSubdContextForFastRunExt::AdoptRegeneratedTables;
  using KyrSubdContextForFastRunExt::AreTheySameEdgesInAllRuns;
  using KyrSubdContextForFastRunExt::AreTheySameEdgesInRun;
  using KyrSubdContextForFastRunExt::ClassifyVertices;
  using KyrSubdContextForFastRunExt::CreateNavigatorInOldResult;
  using KyrSubdContextForFastRunExt::CreateWorkingTables;
  using KyrSubdContextForFastRunExt::FindIncompatibilities;
  using KyrSubdContextForFastRunExt::IsAVertexToConsiderForSubstitution;
  using KyrSubdContextForFastRunExt::RetrieveLoopRuns;
  using KyrSubdContextForFastRunExt::RetrieveOriginEdges;
};

// The moved-box runs with a test context attached to the configuration, released before the
// runs are torn down.
class KyrSubdContextForFastRunExtFixture : public KyrFastRunMovedBoxTest {
 protected:
  void SetUp() override {
    KyrFastRunMovedBoxTest::SetUp();
    Attach(*context_, configuration_);
  }
  void TearDown() override {
    context_.reset();
    KyrFastRunMovedBoxTest::TearDown();
  }

  std::unique_ptr<KyrTestSubdContextForFastRunExt, ReleaseContext> context_{
      new KyrTestSubdContextForFastRunExt()};
};
