// Scar closing: the entry refuses a missing track array, and the link tests that decide which
// untracked vertices may be suppressed.

#include <gtest/gtest.h>

#include <string>

#include "KyrCartesianPoint.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayMissingToTrackDataP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdIntersectionTest.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqVertex.h"

using namespace KyrSubdIntersectionTest;

namespace {

class KyrSubdIVScarsTest : public OwedMembersCheck {
 protected:
  KyrSubdIntersectionVertex* Solution() {
    return KyrSubdIntersectionVertex::CreateOnPoint(
        factory_.CreateCartesianPoint(KyrMathPoint(0, 0, 0)), nullptr, 9);
  }
  static void Collect(KyrSubdIntersectionVertex* vertex) {
    KyrSubdOccurence* dead = vertex;
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
  }
  KyrGeoFactory factory_;
};

TEST_F(KyrSubdIVScarsTest, HasAnyLink_CountsTheUnsetMarkerWhileHasConfusionLimitDoesNot) {
  KyrSubdIntersectionVertex v;
  // A new vertex's corners hold the unset marker.
  ASSERT_EQ(v.GetConfusionLimit(0), KyrSubdSession::GetUnsetCLV());
  EXPECT_EQ(KyrSubdIntersectionVertex::HasAnyLink(&v), KyrSubdBooleanTrue);
  EXPECT_EQ(v.HasConfusionLimit(), KyrSubdBooleanFalse);
  v.ClearUnsetConfusionLimits();
  EXPECT_EQ(KyrSubdIntersectionVertex::HasAnyLink(&v), KyrSubdBooleanFalse);
  for (int corner = 0; corner < 4; ++corner) {
    SCOPED_TRACE(corner);
    v.ReplaceConfusionLimit(corner, KyrSubdSession::GetUnsetCLV());
    EXPECT_EQ(KyrSubdIntersectionVertex::HasAnyLink(&v), KyrSubdBooleanTrue);
    EXPECT_EQ(v.HasConfusionLimit(), KyrSubdBooleanFalse);
    v.ReplaceConfusionLimit(corner, nullptr);
  }
  KyrSubdBoundingVertex bound;
  for (int side : {1, -1}) {
    SCOPED_TRACE(side);
    v.SetBoundingLink(side, &bound);
    EXPECT_EQ(KyrSubdIntersectionVertex::HasAnyLink(&v), KyrSubdBooleanTrue);
    v.ClearBoundingLink(side);
  }
  EXPECT_EQ(KyrSubdIntersectionVertex::HasAnyLink(&v), KyrSubdBooleanFalse);
}

TEST_F(KyrSubdIVScarsTest, UntrackedPointSolution_ByPartnerReportAndLevel) {
  KyrSubdIntersectionVertex* v = Solution();
  KyrSubdIntersectionVertex* report = Solution();
  KyrSubdIntersectionVertex* partner = Solution();
  KyrSoftwareConfiguration newest, older;
  older.SetOrxLevel("Orx_Versionning_Boolean_GarbageUsed",
                    KyrOrxVersionLevel_Boolean_GarbageUsed - 1);
  auto inSession = [&](KyrSoftwareConfiguration* configuration, int withReport) {
    KyrSubdBoolean answer = KyrSubdBooleanUnset;
    KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters* parameters) {
      parameters->SetConfiguration(configuration);
      answer = KyrSubdIntersectionVertex::IsUntrackedPointSolution(v, withReport);
    });
    return answer;
  };
  // Without report: TRUE when the report is not asked for, and from the level on.
  EXPECT_EQ(KyrSubdIntersectionVertex::IsUntrackedPointSolution(v, 0), KyrSubdBooleanTrue);
  EXPECT_EQ(KyrSubdIntersectionVertex::IsUntrackedPointSolution(v, 1), KyrSubdBooleanFalse);
  EXPECT_EQ(inSession(&newest, 1), KyrSubdBooleanTrue);
  EXPECT_EQ(inSession(&older, 1), KyrSubdBooleanFalse);
  // With a report that is a point solution without partner: TRUE below the level too.
  v->MergeReportRings(report);
  EXPECT_EQ(KyrSubdIntersectionVertex::IsUntrackedPointSolution(v, 1), KyrSubdBooleanTrue);
  EXPECT_EQ(inSession(&older, 1), KyrSubdBooleanTrue);
  // A report that has a partner is tracked.
  report->SetInterLink(partner);
  EXPECT_EQ(KyrSubdIntersectionVertex::IsUntrackedPointSolution(v, 1), KyrSubdBooleanFalse);
  EXPECT_EQ(KyrSubdIntersectionVertex::IsUntrackedPointSolution(v, 0), KyrSubdBooleanTrue);
  report->SetInterLink(nullptr);
  // A vertex with a partner, or that is no point solution, never is.
  v->SetInterLink(partner);
  EXPECT_EQ(KyrSubdIntersectionVertex::IsUntrackedPointSolution(v, 0), KyrSubdBooleanFalse);
  v->SetInterLink(nullptr);
  KyrSubdConfusionLimitVertex limit;
  limit.SetOriVsEdge(KyrSubdBooleanTrue);
  v->SetConfusionLimit(0, &limit);
  EXPECT_EQ(KyrSubdIntersectionVertex::IsUntrackedPointSolution(v, 0), KyrSubdBooleanFalse);
  v->UnlinkConfusionLimit(0);
  v->ClearReportRing();
  Collect(v);
  Collect(report);
  Collect(partner);
}

TEST_F(KyrSubdIVScarsTest, CloseScar_RefusesAMissingTrackArrayBeforeLooking) {
  KyrSubdIntersectionVertex* v = Solution();
  KyrSubdArrayMissingToTrackDataP vertexTracks;
  EXPECT_EQ(SubdCodeOf([&] {
              KyrSubdIntersectionVertex::CloseScarFromIntersect(v, 1, nullptr, &vertexTracks);
            }),
            kAbort);
  Collect(v);
}

// Along its edge the vertex looks at the cutting before it (side 1) or after it (side -1) and
// records a track to it: the neighbour lies on the same edge, so the track holds the neighbour
// itself, not owned, at the distance between the two points. Past an end of the edge the end
// vertex walks around its model vertex; finding nothing there, outside mode 1 nothing is recorded.
TEST_F(KyrSubdIVScarsTest, CloseScarOnEdge_LooksAtTheNeighbourOnItsSide) {
  EdgeWithEnds edge, before, after;
  before.end.SetAdjacentVertex(&edge.start);
  edge.start.SetAdjacentVertex(&before.end);
  edge.end.SetAdjacentVertex(&after.start);
  after.start.SetAdjacentVertex(&edge.end);
  KyrSubdIntersectionVertex cuts[3];
  for (int i = 0; i < 3; ++i) {
    cuts[i].SetSupportPoint(factory_.CreateCartesianPoint(KyrMathPoint(i * i, 0, 0)));
    edge.Place(cuts[i], 3);
  }
  ASSERT_EQ(edge.edge.GetLowerDimContentsCount(), 3);
  KyrSubdArrayMissingToTrackDataP tracks, vertexTracks;
  struct Row {
    int index, side;
    const char* owed;
    int neighbour;  // index of the tracked cutting, -1 for none
    double distance;
  };
  for (const Row& row : {Row{1, 1, "", 0, 1.0}, Row{1, -1, "", 2, 3.0},
                         Row{0, 1, "", -1, 0}, Row{2, -1, "", -1, 0}}) {
    SCOPED_TRACE(testing::Message() << row.index << " side " << row.side);
    const int before = tracks.GetCount();
    const int mode = row.neighbour < 0 ? -1 : 1;
    EXPECT_EQ(OwedMemberOf([&] {
                KyrSubdIntersectionVertex::CloseScarOnEdge(&cuts[row.index], row.side, mode,
                                                           &tracks, &vertexTracks);
              }),
              row.owed);
    if (row.neighbour < 0) {
      EXPECT_EQ(tracks.GetCount(), before);
      EXPECT_EQ(vertexTracks.GetCount(), 0);
      continue;
    }
    ASSERT_EQ(tracks.GetCount(), before + 1);
    KyrSubdMissingTrack* track = tracks[before];
    EXPECT_EQ(track->GetCell(), &cuts[row.neighbour]);
    EXPECT_EQ(track->GetCellOwned(), -1);
    EXPECT_EQ(track->otherCell, &cuts[row.index]);
    EXPECT_DOUBLE_EQ(track->distance, row.distance);
  }
  EXPECT_EQ(tracks.GetCount(), 2);
  EXPECT_EQ(SubdCodeOf([&] {
              KyrSubdIntersectionVertex::CloseScarOnEdge(&cuts[1], 2, 1, &tracks, &vertexTracks);
            }),
            kAbort);
  for (int i = 0; i < tracks.GetCount(); ++i) delete tracks[i];
  for (KyrSubdIntersectionVertex& v : cuts) {
    v.RemoveFromContainer();
    v.SetSupportPoint(nullptr);
  }
  for (KyrSubdBoundingVertex* v : {&before.end, &edge.start, &edge.end, &after.start})
    v->SetAdjacentVertex(nullptr);
}

// A confusion along the edge whose limit on the far side of the vertex already stands on the
// vertex's model vertex continues the scar: from the level on nothing is looked for there.
// Otherwise the walk past the end finds nothing and mode 1 goes on to record a new occurrence at
// that end, which needs the vertex-track array (not given here: an internal error).
TEST_F(KyrSubdIVScarsTest, CloseScarOnEdge_StopsWhereAConfusionContinuesTheScar) {
  KyrTestBrep brep(factory_);
  KyrVqVertex* mine = brep.Vertex(KyrMathPoint(0, 0, 0));
  KyrVqVertex* other = brep.Vertex(KyrMathPoint(1, 0, 0));
  EdgeWithEnds edge, before, after;
  before.end.SetAdjacentVertex(&edge.start);
  edge.start.SetAdjacentVertex(&before.end);
  edge.end.SetAdjacentVertex(&after.start);
  after.start.SetAdjacentVertex(&edge.end);
  KyrSubdIntersectionVertex missing;
  edge.Place(missing, 3);  // alone on the edge: both sides lead past an end
  missing.SetClass(mine);
  KyrSubdConfusedEdge confused;
  auto* start = new KyrSubdConfusionLimitVertex;
  auto* end = new KyrSubdConfusionLimitVertex;
  confused.LinkStart(start);
  confused.LinkEnd(end);
  KyrSubdIntersectionVertex first, last;
  start->SetLimit(&first);
  end->SetLimit(&last);
  edge.edge.LinkIsoDimContent(&confused, 0);
  KyrSubdArrayMissingToTrackDataP tracks;
  // The session's parameters hold a reference on their configuration until the session ends:
  // both configurations live on the heap and go with their last reference.
  auto* older = new KyrSoftwareConfiguration();
  older->SetOrxLevel("Orx_Versionning_Boolean_MissingWithContinuity",
                     KyrOrxVersionLevel_Boolean_MissingWithContinuity - 1);
  struct Row {
    const char* name;
    KyrVqVertex* atFirst;
    KyrVqVertex* atLast;
    bool older;
    int side;
    const char* owed;  // "" when the scar is continued, "?" for the internal error
  };
  const char* walk = "?";
  for (const Row& row : {Row{"EndLimitOnSide1", other, mine, false, 1, ""},
                         Row{"StartLimitOnSideMinus1", mine, other, false, -1, ""},
                         Row{"NearLimitDoesNotCount", mine, other, false, 1, walk},
                         Row{"OtherModelVertex", other, other, false, 1, walk},
                         Row{"BelowTheLevel", other, mine, true, 1, walk}}) {
    SCOPED_TRACE(row.name);
    first.SetClass(row.atFirst);
    last.SetClass(row.atLast);
    std::string owed;
    KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters* parameters) {
      auto* newest = new KyrSoftwareConfiguration();
      parameters->SetConfiguration(row.older ? older : newest);
      newest->Release();
      owed = OwedMemberOf([&] {
        KyrSubdIntersectionVertex::CloseScarOnEdge(&missing, row.side, 1, &tracks, nullptr);
      });
    });
    EXPECT_EQ(owed, row.owed);
  }
  older->Release();
  EXPECT_EQ(tracks.GetCount(), 0);
  edge.edge.UnlinkIsoDimContent(&confused, 0);
  start->SetLimit(nullptr);
  end->SetLimit(nullptr);
  // The confused edge stands on the stack, which leaves its limit vertices to the test.
  for (KyrSubdConfusionLimitVertex* limit : {start, end}) {
    KyrSubdOccurence* occurrence = limit;
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
  }
  for (KyrSubdIntersectionVertex* v : {&first, &last, &missing}) v->SetClass(nullptr);
  missing.RemoveFromContainer();
  for (KyrSubdBoundingVertex* v : {&before.end, &edge.start, &edge.end, &after.start})
    v->SetAdjacentVertex(nullptr);
}

TEST_F(KyrSubdIVScarsTest, CloseScarOnEdge_OfAVertexOnNoEdgeRecordsNothing) {
  KyrSubdIntersectionVertex* v = Solution();
  KyrSubdArrayMissingToTrackDataP tracks;
  KyrSubdIntersectionVertex::CloseScarOnEdge(v, 1, 1, &tracks, nullptr);
  KyrSubdIntersectionVertex::CloseScarOnEdge(v, -1, 1, &tracks, nullptr);
  EXPECT_EQ(tracks.GetCount(), 0);
  Collect(v);
}

}  // namespace
