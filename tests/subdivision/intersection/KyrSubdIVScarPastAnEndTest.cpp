// Scar closing along an edge past one of its ends: a missing vertex that is the first cutting of
// its edge looks, on side 1, around the edge's start vertex; finding nothing there, mode 1
// makes a new occurrence at that start vertex and records it, owned, as a vertex track.

#include <gtest/gtest.h>

#include "subdivision/homogenisation/KyrSubdHomogenisationTest.h"
#include "KyrMathPoint.h"
#include "KyrSubdArrayMissingToTrackDataP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdOperation.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqVertex.h"

namespace {

// Joins the gtest fixture with the one that supplies the edge and its linked vertices. The
// owed-member record is cleared before the edge is built and checked after it is torn down, so
// members met in either step count as well.
class KyrSubdIVScarPastAnEndTest : public ::testing::Test, public KyrSubdLinkedVertexFixture {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetUpEdge();
  }
  void TearDown() override {
    TearDownEdge();
    EXPECT_TRUE(NoOwedMemberMet());
  }
};

}  // namespace

TEST_F(KyrSubdIVScarPastAnEndTest, FirstCuttingOnSideOne_ANewOccurrenceAtTheStartInModeOne) {
  KyrTestBrep brep(factory_);
  KyrVqEdge* model = ModelEdge();
  edge_->SetClass(model);
  // Each end of the edge meets one other free edge, which holds no cutting.
  auto* before = new KyrSubdEdgeCurve(pline_, Point(0.0), Point(1.0));
  auto* after = new KyrSubdEdgeCurve(pline_, Point(0.0), Point(1.0));
  // The neighbour's end takes the same model vertex as the end of edge_ it meets, so both stand on
  // one vertex for the walk around it.
  before->GetEnd()->SetClass(edge_->GetStart()->GetVqVertex());
  after->GetStart()->SetClass(edge_->GetEnd()->GetVqVertex());
  edge_->GetStart()->SetAdjacentVertex(before->GetEnd());
  edge_->GetEnd()->SetAdjacentVertex(after->GetStart());
  struct Row {
    const char* name;
    int mode;
    int side;
    bool recorded;
  };
  const Row rows[] = {{"mode 1, side 1: at the start", 1, 1, true},
                      {"mode -1: nothing", -1, 1, false},
                      {"mode 1, side -1: at the end", 1, -1, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSubdIntersectionVertex* missing = Linked(0.3);
    // Each row links a fresh vertex and removes it again, so index 0 holds every time; with no
    // other cutting on the edge, side 1 leads past the start and side -1 past the end.
    ASSERT_EQ(edge_->GetLowerDimContents()->Find(missing), 0);
    KyrSubdBoundingVertex* end = row.side == 1 ? edge_->GetStart() : edge_->GetEnd();
    // Inside the loop this count hides the edge of the same name. It is also the index where the
    // new occurrence is expected: with 0 contents before, it is read at index 0.
    const int before = end->GetIsoDimContentsCount();
    KyrSubdArrayMissingToTrackDataP tracks, vertexTracks;
    InSession([&] {
      KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
      parameters->_ContainerBody = brep.Body();
      KyrSubdIntersectionVertex::CloseScarOnEdge(missing, row.side, row.mode, &tracks,
                                                 &vertexTracks);
      parameters->_ContainerBody = nullptr;
    });
    // A vertex found by the walk would be recorded here; one made at the end goes to vertexTracks
    // instead.
    EXPECT_EQ(tracks.GetCount(), 0) << "no vertex around the end";
    if (!row.recorded) {
      EXPECT_EQ(vertexTracks.GetCount(), 0);
      EXPECT_EQ(end->GetIsoDimContentsCount(), before);
      missing->RemoveFromContainer();
      continue;
    }
    ASSERT_EQ(vertexTracks.GetCount(), 1);
    KyrSubdMissingTrack* track = vertexTracks[0];
    ASSERT_EQ(end->GetIsoDimContentsCount(), before + 1);
    auto* made = end->GetIsoDimContents()->Data()[before]->CastToIntersectionVertex();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(track->GetCell(), made);
    // 1 marks a cell the track owns, -1 one it merely refers to.
    EXPECT_EQ(track->GetCellOwned(), 1);
    EXPECT_EQ(track->otherCell, missing);
    EXPECT_EQ(track->otherCellOwned, -1);
    EXPECT_EQ(track->word, reinterpret_cast<uint64_t>(model));
    EXPECT_EQ(made->GetVqVertex(), end->GetVqVertex());
    KyrMathPoint from, to;
    missing->ComputePoint(from);
    made->ComputePoint(to);
    EXPECT_DOUBLE_EQ(track->distance, from.DistanceTo(to));
    EXPECT_GT(track->distance, 0.0);
    missing->RemoveFromContainer();
    // The occurrence has to leave its model vertex and its container first, because deleting the
    // track deletes it and both would keep a dangling pointer into the next row.
    made->GetVqVertex()->RemoveOccurence(made, 0);
    made->RemoveFromContainer();
    delete track;  // with the occurrence it owns
  }
  // Links are cleared on both sides before the neighbours are deleted, as edge_ lives on until
  // TearDown.
  for (KyrSubdBoundingVertex* v :
       {edge_->GetStart(), edge_->GetEnd(), before->GetEnd(), after->GetStart()})
    v->SetAdjacentVertex(nullptr);
  before->GetEnd()->SetClass(nullptr);
  after->GetStart()->SetClass(nullptr);
  before->IsolateAndDelete();
  after->IsolateAndDelete();
  edge_->SetClass(nullptr);
}
