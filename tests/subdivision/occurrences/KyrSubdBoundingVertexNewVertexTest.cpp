// A frozen model vertex cannot change: its bounding vertex receives a new model vertex that
// absorbs the frozen one.

#include <gtest/gtest.h>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrGeoFactory.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqVertex.h"

using KyrSubdTest::CodeOf;

namespace {

// Checks how a frozen model vertex is replaced, first by calling ComputeNewVertex on a bounding
// vertex and then through an edge's ComputeAdequatVertices. The fixture installs its factory for
// the length of a test, while the container body, configuration and journal are set on the
// parameters inside a session. Refusals are read as codes through CodeOf. The bounding vertices
// are locals, so the tests unlink them from their model vertices before they go out of scope.
constexpr unsigned kAbort = 0x2000d;

class KyrSubdBoundingVertexNewVertexTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
  }
  // The installed pointer refers to a member of the fixture, so it is cleared before that member
  // is destroyed.
  void TearDown() override { SetFactory(nullptr); }
  KyrGeoFactory factory_;
};

}  // namespace

TEST_F(KyrSubdBoundingVertexNewVertexTest, ComputeNewVertex_ReplacesAFrozenModelVertex) {
  KyrTestBrep brep(factory_);
  KyrVqVertex* frozen = KyrTestModel::Make(factory_, &KyrVqVertex::CreationOrx)->CastToVertex();
  KyrSubdBoundingVertex vertex;
  vertex.SetClass(frozen);
  // Not frozen: refused.
  KyrSubdSession::Run(KyrSubdBooleanFalse, 0, [&](KyrSubdParameters* parameters) {
    // The body is supplied here, so the missing frozen state is the one condition left to cause
    // the refusal.
    parameters->_ContainerBody = brep.Body();
    EXPECT_EQ(CodeOf([&] { vertex.ComputeNewVertex(); }), kAbort);
  });
  frozen->SetStateBits(KyrOrxObject::kFrozen1);
  // Without the session's container body no vertex can be made.
  KyrSubdSession::Run(KyrSubdBooleanFalse, 0, [&](KyrSubdParameters*) {
    EXPECT_EQ(CodeOf([&] { vertex.ComputeNewVertex(); }), kAbort);
  });
  KyrVqVertex* made = nullptr;
  KyrSubdSession::Run(KyrSubdBooleanFalse, 0, [&](KyrSubdParameters* parameters) {
    parameters->_ContainerBody = brep.Body();
    made = vertex.ComputeNewVertex();
  });
  ASSERT_NE(made, nullptr);
  EXPECT_NE(made, frozen);
  EXPECT_FALSE(made->IsFrozen());
  EXPECT_TRUE(NoOwedMemberMet());
  // The model vertex is asked for again because the call may have changed it. It outlives this
  // local bounding vertex, so it must drop the link first.
  if (KyrVqVertex* cell = vertex.GetVqVertex()) cell->RemoveOccurence(&vertex, 0);
}

// The replacement is journalled (old model vertex in, new one out) only when the configuration's
// level reaches the threshold and one of the two journal flags is 1.
TEST_F(KyrSubdBoundingVertexNewVertexTest, ComputeNewVertex_JournalledFromTheLevelWithAFlag) {
  struct Row {
    const char* name;
    bool belowThreshold;
    int journalMode, vertexReporting;
    int items;
  };
  const Row rows[] = {
      {"journal flag", false, 1, -1, 1},
      {"vertex reporting flag", false, 0, 1, 1},
      {"neither flag", false, 0, -1, 0},
      {"below the threshold", true, 1, 1, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrTestBrep brep(factory_);
    KyrVqVertex* frozen = KyrTestModel::Make(factory_, &KyrVqVertex::CreationOrx)->CastToVertex();
    frozen->SetStateBits(KyrOrxObject::kFrozen1);
    KyrSubdBoundingVertex vertex;
    vertex.SetClass(frozen);
    // Starts at a value no row expects, so a count that was never taken fails even the rows that
    // expect 0.
    int items = -1;
    KyrSubdSession::Run(KyrSubdBooleanFalse, 0, [&](KyrSubdParameters* parameters) {
      auto* configuration = new KyrSoftwareConfiguration();
      // One level under the current one is enough to switch journalling off. This row sets both
      // flags to 1, so its 0 items can come only from the level.
      if (row.belowThreshold)
        configuration->SetOrxLevel("Orx_Versionning_Compatible_JournalInComputeNewVertex",
                                   kKyrOrxCurrentVersionLevel - 1);
      parameters->SetConfiguration(configuration);
      KyrOrxJournalList journal(configuration);
      configuration->Release();
      parameters->_ContainerBody = brep.Body();
      parameters->_Journal = &journal;
      parameters->_JournalMode = row.journalMode;
      parameters->_VertexReportingMode = row.vertexReporting;
      EXPECT_NE(vertex.ComputeNewVertex(), nullptr);
      items = journal.GetNumberOfChildren();
      // The journal is local to this callback, so the parameters let go of it before it is
      // destroyed; its children are counted just before.
      parameters->_Journal = nullptr;
    });
    EXPECT_EQ(items, row.items);
    EXPECT_TRUE(NoOwedMemberMet());
    if (KyrVqVertex* cell = vertex.GetVqVertex()) cell->RemoveOccurence(&vertex, 0);
  }
}

// An edge asks a new model vertex for a frozen extremity only: without the session's container
// body that request is refused, and an edge without frozen extremity makes none.
TEST_F(KyrSubdBoundingVertexNewVertexTest, AdequatVertices_AskANewVertexForAFrozenExtremity) {
  KyrTestBrep brep(factory_);
  struct Row {
    const char* name;
    bool frozenStart, frozenEnd, body;
    unsigned code;
  };
  // The first row has no body and still expects code 0, which shows that no new vertex was
  // requested. The last two differ only in the body, which turns the refusal into success.
  const Row rows[] = {
      {"nothing frozen, no body", false, false, false, 0u},
      {"frozen start, no body", true, false, false, kAbort},
      {"frozen end, no body", false, true, false, kAbort},
      {"frozen end, with body", false, true, true, 0u},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrVqVertex* first = KyrTestModel::Make(factory_, &KyrVqVertex::CreationOrx)->CastToVertex();
    KyrVqVertex* second = KyrTestModel::Make(factory_, &KyrVqVertex::CreationOrx)->CastToVertex();
    if (row.frozenStart) first->SetStateBits(KyrOrxObject::kFrozen1);
    if (row.frozenEnd) second->SetStateBits(KyrOrxObject::kFrozen1);
    KyrSubdBoundingVertex start, end;
    first->LinkOccurence(&start);
    second->LinkOccurence(&end);
    KyrSubdEdgeCurve edge;
    edge.LinkStart(&start);
    edge.LinkEnd(&end);
    KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      parameters->SetConfiguration(configuration);
      if (row.body) parameters->_ContainerBody = brep.Body();
      // The code is taken inside the callback, so a refused row still reaches the release and the
      // unlinking below.
      EXPECT_EQ(CodeOf([&] { edge.ComputeAdequatVertices(); }), row.code);
    });
    configuration->Release();
    EXPECT_TRUE(NoOwedMemberMet());
    // The ends are locals of the test, so they are taken off the edge before its destructor runs.
    edge.SetStart(nullptr);
    edge.SetEnd(nullptr);
    for (KyrSubdBoundingVertex* v : {&start, &end})
      if (KyrVqVertex* cell = v->GetVqVertex()) cell->RemoveOccurence(v, 0);
  }
}
