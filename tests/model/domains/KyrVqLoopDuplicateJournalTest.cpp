// The journal of a loop copied onto a confused face with new model cells: each new edge is traced
// to what it copies, and, with vertices reported, each new corner vertex to the corner it copies.
// Without the vertices' items, a run that follows vertices found the copied corners traced to
// nothing.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxJournalList.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdArrayVqVertexP.h"
#include "KyrSubdConfusedFace.h"
#include "KyrSubdConfusedLoop.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqLoop.h"
#include "KyrVqVertex.h"

namespace {

struct JournalRow {
  const char* name;
  int reportMode;       // the session's report mode: 1 when vertices are reported
  bool verticesTraced;  // each new vertex is traced to the corner it copies
};
void PrintTo(const JournalRow& row, std::ostream* os) { *os << row.name; }

class KyrVqLoopDuplicateJournalTest : public ::testing::TestWithParam<JournalRow> {
 protected:
  void SetUp() override {
    SetFactory(&factory_);
    ForgetOwedMembersMet();
    cube_ = brep_.MakeClosedCube();
  }
  void TearDown() override {
    configuration_->Release();
    KyrSubdSettingsHooks::Reset();
    SetFactory(nullptr);
    EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
  }

  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid cube_;
};

// The first loop of the cube's first face is copied with new model cells into a session whose
// parameters hold a journal: its four corners and four edges are new, and the journal traces
// each edge back to cells of the cube and each corner, as the row says, to the corner it copies.
TEST_P(KyrVqLoopDuplicateJournalTest, NewCellsOfTheCopy_TracedToWhatTheyCopy) {
  const JournalRow& row = GetParam();
  KyrOrxJournalList journal(configuration_);
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    KyrSubdGarbageCollector garbage;
    parameters->_GarbageCollector = &garbage;
    parameters->SetConfiguration(configuration_);
    parameters->_ContainerBody = brep_.Body();
    parameters->_Journal = &journal;
    parameters->_JournalMode = 1;
    parameters->_ReportMode = row.reportMode;
    KyrVqLoop* loop = KyrTestBrep::Loops(cube_.faces[0])[0];
    KyrSubdArrayVqVertexP oldVertices, newVertices;
    KyrSubdArrayVqEdgeP oldEdges, newEdges;
    KyrSubdConfusedLoop* copy =
        loop->Duplicate(KyrSubdBooleanTrue, &oldVertices, &newVertices, &oldEdges, &newEdges);
    ASSERT_NE(copy, nullptr);
    auto* face = new KyrSubdConfusedFace(loop->RetrieveSurface());
    face->AddExternalLoop(copy, 1);

    ASSERT_EQ(newVertices.GetCount(), 4);
    ASSERT_EQ(oldVertices.GetCount(), 4);
    for (int i = 0; i < newVertices.GetCount(); ++i) {
      SCOPED_TRACE("corner " + std::to_string(i));
      ASSERT_NE(newVertices[i], oldVertices[i]);
      KyrListPtrKyrIOrxObject firsts;
      journal.FindFirsts(newVertices[i]->GetInterface(), firsts);
      if (row.verticesTraced) {
        ASSERT_EQ(firsts.Size(), 1);
        EXPECT_EQ(firsts[1], oldVertices[i]->GetInterface());
      } else {
        EXPECT_EQ(firsts.Size(), 0);
      }
    }
    ASSERT_EQ(newEdges.GetCount(), 4);
    for (int i = 0; i < newEdges.GetCount(); ++i) {
      SCOPED_TRACE("edge " + std::to_string(i));
      KyrListPtrKyrIOrxObject firsts;
      journal.FindFirsts(newEdges[i]->GetInterface(), firsts);
      EXPECT_GT(firsts.Size(), 0);
    }

    face->Isolate();
    KyrSubdOccurence* collected = face;
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(collected);
    parameters->_Journal = nullptr;
    parameters->_ContainerBody = nullptr;
    parameters->_GarbageCollector = nullptr;
    garbage.Flush();
  });
}

INSTANTIATE_TEST_SUITE_P(ReportModes, KyrVqLoopDuplicateJournalTest,
                         ::testing::Values(JournalRow{"VerticesReported", 1, true},
                                           JournalRow{"EdgesOnly", 0, false}),
                         [](const ::testing::TestParamInfo<JournalRow>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
