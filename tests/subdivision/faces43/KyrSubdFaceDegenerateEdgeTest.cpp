// An edge of a face's loop whose two ends became one model vertex is destroyed with the other
// occurrences of its model edge; the loop closes across it and the face's flattened count drops.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxnull.h"
#include "KyrOrxVersionLevels.h"
#include "KyrIOrxObject.h"
#include "KyrOrxJournalList.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdBottomFaceFixture.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdFace.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqVertex.h"

namespace {

class KyrSubdFaceDegenerateEdgeTest : public KyrSubdBottomFaceFixture {
 protected:
  static std::vector<KyrSubdBoundingEdge*> Chain(KyrVqLoop* loop) {
    std::vector<KyrSubdBoundingEdge*> chain;
    KyrSubdBoundingEdge* first = loop->GetFirstEdge();
    for (KyrSubdBoundingEdge* e = first; e && chain.size() < 10;) {
      chain.push_back(e);
      e = loop->GetNextEdgeInDomain(e);
      if (e == first) break;
    }
    return chain;
  }
};

// The edge's end vertex merges into its start vertex, so the edge runs from one model vertex to
// itself in both faces that hold it. Whether it is the loop's first edge (destroyed after the
// walk) or another one, it leaves the loop with its occurrence in the other face, the three
// others are kept in loop order, and the flattened count drops by one, never below 0.
TEST_F(KyrSubdFaceDegenerateEdgeTest, DegenerateEdge_DiesWithItsOtherOccurrence) {
  struct Row {
    const char* name;
    int face;   // of the cube
    int index;  // of the degenerate edge in the face's loop
    int16_t flattened, flattenedAfter;
  };
  const Row rows[] = {
      {"an edge inside the walk", 0, 2, 1, 0},
      {"the loop's first edge", 1, 0, 0, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    face_ = cube_.faces[row.face]->GetSubdFace();
    KyrVqLoop* loop = KyrTestBrep::Loops(cube_.faces[row.face])[0];
    std::vector<KyrSubdBoundingEdge*> chain = Chain(loop);
    ASSERT_EQ(chain.size(), 4u);
    KyrSubdBoundingEdge* degenerate = chain[row.index];
    KyrVqEdge* model = degenerate->GetVqEdge();
    ASSERT_EQ(model->GetSubdEdgesCount(), 2);
    KyrSubdEdge* other = model->GetSubdEdges()[0] == degenerate ? model->GetSubdEdges()[1]
                                                                  : model->GetSubdEdges()[0];
    auto* otherLoop = dynamic_cast<KyrVqLoop*>(other->RetrieveEdgeDomain());
    ASSERT_NE(otherLoop, nullptr);
    face_->SetFlattened(row.flattened);
    KyrSubdArrayEdgeP kept(10), multiConfused(10);
    int32_t destroyed = -1;
    std::string stop;
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      auto* configuration = new KyrSoftwareConfiguration();
      parameters->SetConfiguration(configuration);
      configuration->Release();
      parameters->_OperationType = KyrSubdOperationUnion;
      stop = KyrSubdTest::NotYetBuiltMember([&] {
        KyrVqVertex* start = degenerate->GetStart()->GetVqVertex();
        KyrVqVertex* end = degenerate->GetEnd()->GetVqVertex();
        start->Merge(end, configuration);
        destroyed = face_->DestroyDegeneratedEdges(&kept, &multiConfused);
      });
    });
    ASSERT_EQ(stop, "");
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(face_->GetFlattened(), row.flattenedAfter);
    EXPECT_EQ(multiConfused.GetCount(), 0);
    std::vector<KyrSubdBoundingEdge*> left = Chain(loop);
    ASSERT_EQ(left.size(), 3u);
    ASSERT_EQ(kept.GetCount(), 3);
    std::vector<KyrSubdBoundingEdge*> expected;
    for (int i = 0; i < 4; ++i)
      if (i != row.index) expected.push_back(chain[i]);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(kept[i], expected[i]) << i;
    EXPECT_EQ(std::find(left.begin(), left.end(), degenerate), left.end());
    EXPECT_EQ(Chain(otherLoop).size(), 3u) << "its occurrence in the other face died with it";
  }
}

}  // namespace

namespace {

// The flattened extension: a multi-confused loop edge draws in its neighbour along the loop when
// both run between the same two model vertices and lie on each other (the two uses of a seam);
// what their trial intersection made is taken away again, and the loop keeps its four edges.
TEST_F(KyrSubdFaceDegenerateEdgeTest, FlattenedExtension_DrawsInTheSeamsOtherUse) {
  KyrVqFace* model = brep_.MakeFace(KyrMathPoint(0, 0, 5), KyrMathVector(1, 0, 0),
                                    KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}, {1, 1}, {1, 0}}});
  face_ = model->GetSubdFace();
  KyrVqLoop* loop = KyrTestBrep::Loops(model)[0];
  std::vector<KyrSubdBoundingEdge*> chain = Chain(loop);
  ASSERT_EQ(chain.size(), 4u);
  ASSERT_EQ(chain[1]->GetVqEdge(), chain[2]->GetVqEdge()) << "the seam's two uses";
  KyrSubdArrayEdgeP kept(10), multiConfused(10);
  std::string stop;
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    auto* configuration = new KyrSoftwareConfiguration();
    parameters->SetConfiguration(configuration);
    configuration->Release();
    parameters->_OperationType = KyrSubdOperationUnion;
    parameters->_ContainerBody = brep_.Body();
    stop = KyrSubdTest::NotYetBuiltMember([&] {
      // The seam's first use is multi-confused at both its ends, the other use is not.
      for (KyrSubdBoundingVertex* end : {chain[1]->GetStart(), chain[1]->GetEnd()})
        if (!end->GetTwinData()) end->CreateTwinData();
      chain[1]->SetMultiConfused(KyrSubdBooleanTrue);
      face_->DestroyDegeneratedEdges(&kept, &multiConfused);
    });
    parameters->_ContainerBody = nullptr;
  });
  ASSERT_EQ(stop, "");
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(kept.GetCount(), 4);
  EXPECT_EQ(Chain(loop).size(), 4u);
  EXPECT_GE(multiConfused.Find(chain[1]), 0);
  EXPECT_GE(multiConfused.Find(chain[2]), 0) << "the other use of the seam is drawn in";
  for (int i = 0; i < multiConfused.GetCount(); ++i)
    for (int j = i + 1; j < multiConfused.GetCount(); ++j)
      EXPECT_NE(multiConfused[i], multiConfused[j]) << "an edge is drawn in once";
  for (KyrSubdBoundingEdge* edge : chain) {
    EXPECT_EQ(edge->GetLowerDimContentsCount(), 0) << "the trial's vertices are gone";
    EXPECT_EQ(edge->GetIsoDimContentsCount(), 0) << "the trial's confusion is gone";
  }
}

}  // namespace

namespace {

// On a face with a confused partner, the loop's first edge, degenerate and facing nothing across
// that partner, leaves the journal as a deleted model edge when the session reports edges; an
// edge destroyed inside the walk, or a session that does not report edges, journals nothing.
TEST_F(KyrSubdFaceDegenerateEdgeTest, FirstEdgeAcrossAConfusedPartner_IsJournalledDeleted) {
  struct Row {
    const char* name;
    int face;   // of the cube
    int index;  // of the degenerate edge in the face's loop
    int reporting;
    bool deleted;
  };
  const Row rows[] = {
      {"the first edge, edges reported", 0, 0, 1, true},
      {"an edge inside the walk", 1, 2, 1, false},
      {"the first edge, edges not reported", 2, 0, -1, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    face_ = cube_.faces[row.face]->GetSubdFace();
    KyrSubdFace* partner = cube_.faces[5]->GetSubdFace();
    std::vector<KyrSubdBoundingEdge*> chain = Chain(KyrTestBrep::Loops(cube_.faces[row.face])[0]);
    KyrSubdBoundingEdge* degenerate = chain[row.index];
    KyrVqEdge* model = degenerate->GetVqEdge();
    KyrIOrxObject* geometry = static_cast<KyrIOrxObject*>(model->GetInterface());
    face_->SetConfusedFace(partner);
    bool deleted = false;
    std::string stop;
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      auto* configuration = new KyrSoftwareConfiguration();
      parameters->SetConfiguration(configuration);
      KyrOrxJournalList journal(configuration);
      configuration->Release();
      parameters->_OperationType = KyrSubdOperationUnion;
      parameters->_Journal = &journal;
      parameters->_EdgeReportingMode = row.reporting;
      stop = KyrSubdTest::NotYetBuiltMember([&] {
        degenerate->GetStart()->GetVqVertex()->Merge(degenerate->GetEnd()->GetVqVertex(),
                                                     configuration);
        KyrSubdArrayEdgeP kept(10), multiConfused(10);
        face_->DestroyDegeneratedEdges(&kept, &multiConfused);
      });
      deleted = journal.IsDeleted(geometry);
      parameters->_Journal = nullptr;
    });
    face_->SetConfusedFace(nullptr);
    ASSERT_EQ(stop, "");
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(deleted, row.deleted);
  }
}

}  // namespace

namespace {

// Below the level of the edge degeneration, a degenerate edge of a face without confused partner
// has no partners: it leaves its loop alone, its occurrence in the neighbouring face stays.
TEST_F(KyrSubdFaceDegenerateEdgeTest, BelowTheEdgeDegenerationLevel_TheEdgeDiesAlone) {
  KyrVqLoop* loop = KyrTestBrep::Loops(cube_.faces[0])[0];
  std::vector<KyrSubdBoundingEdge*> chain = Chain(loop);
  KyrSubdBoundingEdge* degenerate = chain[2];
  KyrVqEdge* model = degenerate->GetVqEdge();
  KyrSubdEdge* other = model->GetSubdEdges()[0] == degenerate ? model->GetSubdEdges()[1]
                                                                : model->GetSubdEdges()[0];
  auto* otherLoop = dynamic_cast<KyrVqLoop*>(other->RetrieveEdgeDomain());
  ASSERT_NE(otherLoop, nullptr);
  int32_t destroyed = -1;
  std::string stop;
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    auto* configuration = new KyrSoftwareConfiguration();
    configuration->SetOrxLevel("Orx_Versionning_Posage_HomogenizeCuttings",
                               KyrOrxVersionLevel_Boolean_EdgeDegeneration - 1);
    parameters->SetConfiguration(configuration);
    configuration->Release();
    parameters->_OperationType = KyrSubdOperationUnion;
    stop = KyrSubdTest::NotYetBuiltMember([&] {
      degenerate->GetStart()->GetVqVertex()->Merge(degenerate->GetEnd()->GetVqVertex(),
                                                   configuration);
      KyrSubdArrayEdgeP kept(10), multiConfused(10);
      destroyed = face_->DestroyDegeneratedEdges(&kept, &multiConfused);
    });
  });
  ASSERT_EQ(stop, "");
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(Chain(loop).size(), 3u);
  EXPECT_EQ(Chain(otherLoop).size(), 4u) << "its occurrence in the other face stays";
}

}  // namespace

namespace {

// A face with a hole and no degenerate edge: nothing is destroyed, and every bounding edge is
// kept, the loops taken from the last to the first (the hole's edges first).
TEST_F(KyrSubdFaceDegenerateEdgeTest, CleanFaceWithAHole_KeepsEveryEdgeLastLoopFirst) {
  KyrVqFace* holed = brep_.MakeFaceWithHole();
  std::vector<KyrVqLoop*> loops = KyrTestBrep::Loops(holed);
  ASSERT_EQ(loops.size(), 2u);
  std::vector<KyrSubdBoundingEdge*> expected = Chain(loops[1]);
  for (KyrSubdBoundingEdge* edge : Chain(loops[0])) expected.push_back(edge);
  KyrSubdArrayEdgeP kept(10), multiConfused(10);
  int32_t destroyed = -1;
  std::string stop = "not run";
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    auto* configuration = new KyrSoftwareConfiguration();
    parameters->SetConfiguration(configuration);
    configuration->Release();
    parameters->_OperationType = KyrSubdOperationUnion;
    stop = KyrSubdTest::NotYetBuiltMember(
        [&] { destroyed = holed->GetSubdFace()->DestroyDegeneratedEdges(&kept, &multiConfused); });
  });
  ASSERT_EQ(stop, "");
  EXPECT_EQ(destroyed, 0);
  EXPECT_EQ(multiConfused.GetCount(), 0);
  ASSERT_EQ(kept.GetCount(), static_cast<int>(expected.size()));
  for (int i = 0; i < kept.GetCount(); ++i) EXPECT_EQ(kept[i], expected[i]) << i;
  EXPECT_TRUE(NoOwedMemberMet());
}

// A face whose flattened count is 0 needs no flattened treatment: a degenerate edge of its loop
// stays where it is; counted 1, the same face is treated and the edge goes.
TEST_F(KyrSubdFaceDegenerateEdgeTest, FlattenTreatment_NotFlattenedKeepsEvenDegenerateEdges) {
  KyrVqLoop* loop = KyrTestBrep::Loops(cube_.faces[0])[0];
  std::vector<KyrSubdBoundingEdge*> chain = Chain(loop);
  ASSERT_EQ(chain.size(), 4u);
  KyrSubdBoundingEdge* degenerate = chain[2];
  bool merged = false;
  for (const int16_t flattened : {0, 1}) {
    SCOPED_TRACE(testing::Message() << "flattened count " << flattened);
    face_->SetFlattened(flattened);
    std::string stop = "not run";
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      auto* configuration = new KyrSoftwareConfiguration();
      parameters->SetConfiguration(configuration);
      configuration->Release();
      parameters->_OperationType = KyrSubdOperationUnion;
      stop = KyrSubdTest::NotYetBuiltMember([&] {
        if (!merged) {
          degenerate->GetStart()->GetVqVertex()->Merge(degenerate->GetEnd()->GetVqVertex(),
                                                       configuration);
          merged = true;
        }
        face_->FlattenTreatment(nullptr);
      });
    });
    ASSERT_EQ(stop, "");
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(Chain(loop).size(), flattened == 0 ? 4u : 3u);
    EXPECT_EQ(face_->GetFlattened(), 0);
  }
}

}  // namespace
