// The multi-volume stages in a session holding a face equality manager: two cubes whose shells
// hold the very same face object, the multi-volumes filled with the manager's working domains as
// the boolean fills them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KyrOrxVersionLevels.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdMultiVolumeSharedFaceSupport.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

namespace {

// Whether the session holds the manager (true) or not (false).
class KyrSubdMultiVolumeSharedFaceRowTest : public KyrSubdMultiVolumeSharedFaceTest,
                                            public ::testing::WithParamInterface<bool> {};

// The mutual disconnection marks the edges of the shared face scars before it disconnects, and
// no other edge; without the manager in the session those edges keep their state.
TEST_P(KyrSubdMultiVolumeSharedFaceRowTest, MutualDisconnect_MarksTheSharedFaceEdgesScars) {
  const bool held = GetParam();
  Run(Fill::WorkingDomains, held, [&] {
    const std::vector<KyrVqEdge*> shared = EdgesOfFace(5);
    const std::vector<KyrVqEdge*> away = EdgesOfFace(4);
    ASSERT_EQ(shared.size(), 4u);
    Mark(shared, -1);
    Mark(away, -1);
    EXPECT_EQ(OwedMemberMetBy([&] { mvA_.MutualDisconnectShells(&mvB_); }), "");
    for (KyrVqEdge* edge : shared) EXPECT_EQ(edge->GetIsScar(), held ? 1 : -1);
    for (KyrVqEdge* edge : away) EXPECT_EQ(edge->GetIsScar(), -1);
  });
}

// The intersection stage hands the manager its occurrences. On multi-volumes apart nothing is
// intersected and nothing along the four shared edges is left to repair: the stage runs through
// with or without the manager in the session, meets no member not yet built, and takes back the
// report-done mark the repair gives the edges of the shared face (FALSE with the manager; without
// it the edges keep their state). Their is-scar state is left alone.
TEST_P(KyrSubdMultiVolumeSharedFaceRowTest, IntersectionStage_OnBoxesApart_RunsThrough) {
  const bool held = GetParam();
  Run(Fill::BoxesApart, held, [&] {
    const std::vector<KyrVqEdge*> shared = EdgesOfFace(5);
    Mark(shared, 0);
    KyrSubdArrayOccurenceP list;
    KyrSubdBoolean answer = KyrSubdBooleanUnset;
    EXPECT_EQ(RunStopOf([&] { answer = mvA_.IntersectTopologyMulti(&mvB_, &list, nullptr); }), "");
    EXPECT_EQ(answer, KyrSubdBooleanFalse);
    for (KyrVqEdge* edge : shared) {
      EXPECT_EQ(edge->GetReportDone(), held ? KyrSubdBooleanFalse : 0);
      EXPECT_EQ(edge->GetIsScar(), 0);
    }
  });
}

INSTANTIATE_TEST_SUITE_P(ManagerHeldOrNot, KyrSubdMultiVolumeSharedFaceRowTest, ::testing::Bool());

// Before it marks the volumes touched, the stage takes back the report-done mark that the repair
// gives the edges of the shared faces: with a repair left nothing to do (every shared edge made
// incompatible, as an intersection vertex at a confusion limit on its curve makes it, and the
// shared vertices taken out of the manager's table) the stage runs through on multi-volumes
// apart and the four edges end FALSE, not TRUE as the repair leaves them.
TEST_F(KyrSubdMultiVolumeSharedFaceTest, IntersectionStage_TakesBackTheRepairsReportDoneMarks) {
  Run(Fill::BoxesApart, true, [&] {
    const std::vector<KyrVqEdge*> shared = EdgesOfFace(5);
    Mark(shared, 0);
    KyrBooleanFaceEqualityManager* manager = KyrBooleanFaceEqualityManager::GetCurrent();
    ASSERT_NE(manager, nullptr);
    for (KyrVqEdge* edge : shared) manager->GetIncompatibleCells()->Insert(edge->GetInterface());
    manager->GetSharedVertices()->RemoveAll();
    KyrSubdArrayOccurenceP list;
    KyrSubdBoolean answer = KyrSubdBooleanUnset;
    EXPECT_EQ(OwedMemberMetBy([&] { answer = mvA_.IntersectTopologyMulti(&mvB_, &list, nullptr); }),
              "");
    EXPECT_EQ(answer, KyrSubdBooleanFalse);
    for (KyrVqEdge* edge : shared) {
      EXPECT_EQ(edge->GetReportDone(), KyrSubdBooleanFalse);
      EXPECT_EQ(edge->GetIsScar(), 0);
    }
  });
}

// On the working domains the pairwise intersection meets the operands along the shared edges:
// the repair that follows receives those intersections, finds every intersection vertex on the
// cell its data name and nothing confused with a shared edge, and the stage runs through; the
// report-done marks the repair gives the shared face's edges are taken back by the stage.
TEST_F(KyrSubdMultiVolumeSharedFaceTest, IntersectionStage_TheRepairReceivesTheIntersections) {
  Run(Fill::WorkingDomains, true, [&] {
    const std::vector<KyrVqEdge*> shared = EdgesOfFace(5);
    Mark(shared, 0);
    KyrSubdArrayOccurenceP list;
    EXPECT_EQ(RunStopOf([&] { mvA_.IntersectTopologyMulti(&mvB_, &list, nullptr); }), "");
    EXPECT_GT(list.GetCount(), 0);
    for (KyrVqEdge* edge : shared) EXPECT_EQ(edge->GetReportDone(), KyrSubdBooleanFalse);
  });
}

// The older levels, below the one from which the loop duplication copies the model cells of a
// confused face's loops: the face-face intersection separates the shared face as a confused face
// on the loops' own cells, and the vertex merges it makes must move every edge that names a
// merged vertex, also an edge made where no upward links are kept whose end is a confusion limit
// (no upward link and no occurrence of the absorbed vertex leads to it). The stage then runs
// past the face-face intersection and past the repair, which finds nothing to move, destroy or
// merge at any of these levels (no level this low finds a shared edge incompatible either); it
// stops after them, in the report of the faces' vertices: the confused edge that these levels
// list among a shared edge's engine edges lies on no face and has no shells, and the report
// along the free border it leaves fails (an impossible report). The factory then closes without
// an error escaping.
struct SharedFaceLevelRow {
  const char* name;
  int level;
  const char* stop;
};
// Printed by its fields: the padding of the row is never read.
void PrintTo(const SharedFaceLevelRow& row, std::ostream* os) { *os << row.name; }

class KyrSubdMultiVolumeSharedFaceLevelTest
    : public KyrSubdMultiVolumeSharedFaceTest,
      public ::testing::WithParamInterface<SharedFaceLevelRow> {};

TEST_P(KyrSubdMultiVolumeSharedFaceLevelTest, IntersectionStage_RunsPastTheFaceFaceIntersection) {
  level_ = GetParam().level;
  Run(Fill::WorkingDomains, true, [&] {
    KyrSubdArrayOccurenceP list;
    EXPECT_EQ(RunStopOf([&] { mvA_.IntersectTopologyMulti(&mvB_, &list, nullptr); }),
              GetParam().stop);
  });
  EXPECT_NO_THROW(factory_.Close());
}

// The edges of the factory whose end is no vertex of it: a vertex removed from its factory, or,
// for an edge whose upward links are computed, one without an upward link back to the edge.
std::vector<KyrVqEdge*> EdgesOnAVertexGone(KyrGeoFactory& factory) {
  std::vector<KyrVqEdge*> edges;
  for (KyrOrxObject* object = factory.First(); object; object = factory.Next(object)) {
    KyrVqTopology* topology = object->CastToKyrVqTopology();
    KyrVqEdge* edge = topology ? topology->CastToEdge() : nullptr;
    if (!edge) continue;
    KyrVqVertex* ends[2] = {nullptr, nullptr};
    edge->GetVerticesImpl(&ends[0], &ends[1]);
    for (KyrVqVertex* vertex : ends) {
      if (!vertex) continue;
      bool linked = !edge->IsActive();
      for (int i = 0; !linked && i < vertex->GetNumberOfUpwardLinks(-1); ++i) {
        KyrVqTopology* upper = nullptr;
        KyrVqLinkType link;
        vertex->GetUpwardLink(i, upper, link);
        linked = upper == edge;
      }
      if (vertex->GetContainer() != &factory || vertex->IsBeingRemoved() || !linked) {
        edges.push_back(edge);
        break;
      }
    }
  }
  return edges;
}

// The corner merges of intersection vertices absorb model vertices: an edge made on a merged
// curve, whose ends are confusion limits and which no upward link ties to its vertices yet,
// names at its end a vertex that a merge absorbs after the limits at that end have come to
// stand for another vertex. When that other vertex is merged in turn, the edge takes the kept
// vertex: no edge is left on a vertex gone from the factory.
TEST_P(KyrSubdMultiVolumeSharedFaceLevelTest, IntersectionStage_LeavesNoEdgeOnAVertexGone) {
  level_ = GetParam().level;
  Run(Fill::WorkingDomains, true, [&] {
    KyrSubdArrayOccurenceP list;
    EXPECT_EQ(RunStopOf([&] { mvA_.IntersectTopologyMulti(&mvB_, &list, nullptr); }),
              GetParam().stop);
    EXPECT_EQ(EdgesOnAVertexGone(factory_).size(), 0u);
  });
  EXPECT_NO_THROW(factory_.Close());
}

// Where the older levels stop: the report along the free border beside the confused edge.
constexpr const char* kReportOnAFreeBorder = "TopObInBoolImpossibleReport_ERR_4506";

INSTANTIATE_TEST_SUITE_P(
    OlderLevels, KyrSubdMultiVolumeSharedFaceLevelTest,
    ::testing::Values(SharedFaceLevelRow{"BelowTheRepairMove",
                                         KyrOrxVersionLevel_BFE_EventuallyChangeIVsContainers - 1,
                                         kReportOnAFreeBorder},
                      SharedFaceLevelRow{"AtTheRepairMove",
                                         KyrOrxVersionLevel_BFE_EventuallyChangeIVsContainers,
                                         kReportOnAFreeBorder},
                      SharedFaceLevelRow{"BeforeSharedObjectsAreKept",
                                         KyrOrxVersionLevel_Boolean_KeepSharedObjects - 1,
                                         kReportOnAFreeBorder},
                      SharedFaceLevelRow{"LastOnTheLoopsOwnCells",
                                         KyrOrxVersionLevel_IntersectShell_DuplicateLoop - 1,
                                         kReportOnAFreeBorder}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
