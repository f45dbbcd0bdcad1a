// Scar closing around a vertex: each bounding vertex met records the scar continued along its
// edge, to the nearest cutting of that edge.

#include <gtest/gtest.h>

#include "KyrCartesianPoint.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdSession.h"
#include "KyrSubdArrayMissingToTrackDataP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdIntersectionTest.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrTestBrep.h"
#include "KyrVqEdge.h"

using namespace KyrSubdIntersectionTest;

namespace {

class KyrSubdIVScarAroundTest : public OwedMembersCheck {
 protected:
  KyrGeoFactory factory_;
};

// An edge from the missing vertex (at its start vertex) with one cutting at 1: from either end
// the track goes to that cutting, itself (not owned), at distance 1 from the missing vertex.
TEST_F(KyrSubdIVScarAroundTest, TrackAlongAnEdge_ToItsNearestCuttingFromThatEnd) {
  KyrTestBrep brep(factory_);
  EdgeWithEnds edge;
  edge.edge.SetClass(brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(5, 0, 0)));
  KyrSubdIntersectionVertex missing, cut;
  missing.SetSupportPoint(factory_.CreateCartesianPoint(KyrMathPoint(0, 0, 0)));
  cut.SetSupportPoint(factory_.CreateCartesianPoint(KyrMathPoint(1, 0, 0)));
  edge.Place(cut, 3);
  edge.Place(missing, -1);  // at the start vertex
  KyrSubdArrayMissingToTrackDataP tracks, created;
  for (KyrSubdBoundingVertex* from : {&edge.start, &edge.end}) {
    SCOPED_TRACE(from == &edge.start ? "from the start" : "from the end");
    const int before = tracks.GetCount();
    from->CreateMissingTrack(&missing, 1, &tracks, &created);
    ASSERT_EQ(tracks.GetCount(), before + 1);
    KyrSubdMissingTrack* track = tracks[before];
    EXPECT_EQ(track->GetCell(), &cut);
    EXPECT_EQ(track->GetCellOwned(), -1);
    EXPECT_EQ(track->otherCell, &missing);
    EXPECT_EQ(track->otherCellOwned, -1);
    EXPECT_EQ(track->word, reinterpret_cast<uint64_t>(edge.edge.GetClass()));
    EXPECT_DOUBLE_EQ(track->distance, 1.0);
  }
  EXPECT_EQ(created.GetCount(), 0);
  EXPECT_EQ(SubdCodeOf([&] { edge.start.CreateMissingTrack(&missing, 1, nullptr, &created); }),
            kAbort);
  for (int i = 0; i < tracks.GetCount(); ++i) delete tracks[i];
  for (KyrSubdIntersectionVertex* v : {&missing, &cut}) {
    v->RemoveFromContainer();
    v->SetSupportPoint(nullptr);
  }
  edge.edge.SetClass(nullptr);
}

// Without cuttings the far end walks around its model vertex; finding nothing, only mode 1 goes
// on to make a new occurrence there, which needs the created-track array.
TEST_F(KyrSubdIVScarAroundTest, TrackAlongAnEmptyEdge_NothingOutsideModeOne) {
  KyrTestBrep brep(factory_);
  EdgeWithEnds edge, after;
  edge.edge.SetClass(brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(5, 0, 0)));
  edge.end.SetAdjacentVertex(&after.start);
  after.start.SetAdjacentVertex(&edge.end);
  EdgeWithEnds other;
  KyrSubdIntersectionVertex missing;
  missing.SetSupportPoint(factory_.CreateCartesianPoint(KyrMathPoint(0, 0, 0)));
  other.Place(missing, 3);
  KyrSubdArrayMissingToTrackDataP tracks;
  edge.start.CreateMissingTrack(&missing, -1, &tracks, nullptr);
  EXPECT_EQ(tracks.GetCount(), 0);
  EXPECT_EQ(SubdCodeOf([&] { edge.start.CreateMissingTrack(&missing, 1, &tracks, nullptr); }),
            kAbort);
  EXPECT_EQ(tracks.GetCount(), 0);
  missing.RemoveFromContainer();
  missing.SetSupportPoint(nullptr);
  edge.end.SetAdjacentVertex(nullptr);
  after.start.SetAdjacentVertex(nullptr);
  edge.edge.SetClass(nullptr);
}

// A missing vertex at the meeting of two edges (outside any shell, both free): from the
// propagation level on each edge around the vertex records its track, below it none does.
TEST_F(KyrSubdIVScarAroundTest, AroundAVertex_OneTrackPerEdgeFromThePropagationLevel) {
  KyrTestBrep brep(factory_);
  KyrVqVertex* meeting = brep.Vertex(KyrMathPoint(0, 0, 0));
  EdgeWithEnds first, second;
  first.edge.SetClass(brep.Edge(KyrMathPoint(-5, 0, 0), KyrMathPoint(0, 0, 0)));
  second.edge.SetClass(brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(0, 5, 0)));
  first.end.SetClass(meeting);
  second.start.SetClass(meeting);
  first.end.SetAdjacentVertex(&second.start);
  second.start.SetAdjacentVertex(&first.end);
  KyrSubdIntersectionVertex missing, onFirst, onSecond;
  missing.SetSupportPoint(factory_.CreateCartesianPoint(KyrMathPoint(0, 0, 0)));
  onFirst.SetSupportPoint(factory_.CreateCartesianPoint(KyrMathPoint(-1, 0, 0)));
  onSecond.SetSupportPoint(factory_.CreateCartesianPoint(KyrMathPoint(0, 2, 0)));
  first.Place(onFirst, 3);
  second.Place(onSecond, 3);
  first.Place(missing, 1);  // at the first edge's end
  struct Row {
    const char* name;
    bool older;
    int tracks;
  };
  for (const Row& row : {Row{"propagating", false, 2}, Row{"below the level", true, 0}}) {
    SCOPED_TRACE(row.name);
    KyrSubdArrayMissingToTrackDataP tracks, created;
    KyrSoftwareConfiguration configuration;
    if (row.older)
      configuration.SetOrxLevel("Orx_Versionning_Intersect_CloseScarOnFreeEdge_Propagate",
                                KyrOrxVersionLevel_Intersect_CloseScarOnFreeEdge_Propagate - 1);
    KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters* parameters) {
      parameters->SetConfiguration(&configuration);
      KyrSubdIntersectionVertex::CloseScarFromIntersect(&missing, 1, &tracks, &created);
    });
    ASSERT_EQ(tracks.GetCount(), row.tracks);
    EXPECT_EQ(created.GetCount(), 0);
    if (row.tracks == 2) {
      EXPECT_EQ(tracks[0]->GetCell(), &onFirst);
      EXPECT_DOUBLE_EQ(tracks[0]->distance, 1.0);
      EXPECT_EQ(tracks[1]->GetCell(), &onSecond);
      EXPECT_DOUBLE_EQ(tracks[1]->distance, 2.0);
    }
    for (int i = 0; i < tracks.GetCount(); ++i) delete tracks[i];
  }
  for (KyrSubdIntersectionVertex* v : {&missing, &onFirst, &onSecond}) {
    v->RemoveFromContainer();
    v->SetSupportPoint(nullptr);
  }
  first.end.SetAdjacentVertex(nullptr);
  second.start.SetAdjacentVertex(nullptr);
  first.end.SetClass(nullptr);
  second.start.SetClass(nullptr);
  first.edge.SetClass(nullptr);
  second.edge.SetClass(nullptr);
}

}  // namespace
