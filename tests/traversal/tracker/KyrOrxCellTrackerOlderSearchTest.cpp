// The equivalence search below the tracker enhancement level, where it answers otherwise than
// the current one: the chamfer and fillet rules as the last word backwards, a face without image
// ending a forward query, and the kinds of images it refuses.

#include <gtest/gtest.h>

#include "KyrOrxCellTrackerTestBodies.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"

namespace {

using P = KyrMathPoint;
using Cells = KyrListPtrKyrCell;
constexpr int kFailure = static_cast<int>(0x80004005u);

constexpr auto& List = KyrOrxCellTrackerTestBodies::List;

class KyrOrxCellTrackerOlderSearchTest : public KyrOrxCellTrackerFixture {
 protected:
  // Sets the enhancement level below (or at) the constant for the trackers made after it.
  void SetOlder(bool older) {
    bodies_.Configuration()->SetOrxLevel("Orx_Versionning_CellTrackerEnhancement_001",
                                         older ? KyrOrxVersionLevel_CellTrackerEnhancement_001 - 1
                                               : KyrOrxVersionLevel_CellTrackerEnhancement_001);
  }
};

// Backwards through a chamfer: the output face z = 0 comes from the input face z = 0, the
// output face y = 0 from three input faces that share a corner (y = 0, z = 1, x = 0). The rules
// of chamfers and fillets find nothing for the output edge between the two faces; below the
// enhancement level that is the answer (code 0, no source), where the current search goes on
// with its general rules and finds sources.
TEST_F(KyrOrxCellTrackerOlderSearchTest, ChamferBackwardWhereTheRulesFindNothing_NoSource) {
  bodies_.Report(KyrOrxJournal::Modification, {bodies_.Face(0, 0)}, {bodies_.Face(1, 0)});
  bodies_.Report(KyrOrxJournal::Modification,
                 {bodies_.Face(0, 2), bodies_.Face(0, 1), bodies_.Face(0, 4)},
                 {bodies_.Face(1, 2)});
  KyrCell* edge = bodies_.Edge(1, P(0, 0, 0), P(1, 0, 0));
  for (bool older : {true, false}) {
    SCOPED_TRACE(older ? "older" : "current");
    SetOlder(older);
    auto tracker = bodies_.Tracker("DynSolidChamfer");
    ASSERT_EQ(tracker->GetOperatorType(), 1);
    tracker->SetAllowMultipleRespIfAmbiguityPersist(1);
    Cells adjacentImages =
        List({bodies_.Face(0, 0), bodies_.Face(0, 2), bodies_.Face(0, 1), bodies_.Face(0, 4)});
    KyrRawCollint counts;
    counts.Append(1);
    counts.Append(3);
    Cells rule;
    EXPECT_EQ(tracker->ComputeCommonCellsOfEquivAdjacentFacesForFillet(
                  edge, bodies_.Output(), bodies_.Input(), &bodies_.Journal(),
                  KyrOrxJournalBackward, adjacentImages, counts, rule),
              0);
    Cells sources = List({bodies_.Face(0, 5)});
    EXPECT_EQ(tracker->GetSource(edge, bodies_.Input(), bodies_.Output(), sources), 0);
    if (older) {
      EXPECT_EQ(sources.Size(), 0);
    } else {
      EXPECT_GE(sources.Size(), 1);
    }
    EXPECT_EQ(tracker->GetEquivalenceDepth(), 0);
  }
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// A journal that is one item, not a list of them, answers no query: the query of each face
// fails after a null report and gives no image. Forwards, the query of the edge
// (0,0,0)-(1,0,0) then ends with code 0 and no image, whatever the faces' queries returned;
// backwards, the failure of the last face's query is the answer for the output edge.
TEST_F(KyrOrxCellTrackerOlderSearchTest, ForwardFaceWithoutImage_CodeZeroWhateverItsQueryGave) {
  SetOlder(true);
  KyrListPtrKyrIOrxObject from, to;
  from.Append(bodies_.Face(0, 0));
  to.Append(bodies_.Face(1, 0));
  auto* item = new KyrOrxJournalItem(KyrOrxJournal::Modification, from, to, nullptr);
  ASSERT_EQ(item->CastToReportList(), nullptr);
  {
    KyrOrxCellTrackerImp tracker(bodies_.Configuration());
    tracker.AddOutputBody(bodies_.Output(), item);
    KyrCell* edge = bodies_.Edge(0, P(0, 0, 0), P(1, 0, 0));
    Cells images;
    EXPECT_EQ(tracker.GetCellsByJournal(bodies_.Face(0, 0), bodies_.Input(), bodies_.Output(), item,
                                        KyrOrxJournalForward, images, nullptr, nullptr),
              kFailure);
    long reports = KyrOrxnullHooks::Count();
    EXPECT_GE(reports, 1);
    images = List({bodies_.Face(1, 5)});
    EXPECT_EQ(tracker.GetImage(edge, bodies_.Input(), bodies_.Output(), images), 0);
    EXPECT_EQ(images.Size(), 0);
    EXPECT_GT(KyrOrxnullHooks::Count(), reports);
    reports = KyrOrxnullHooks::Count();
    Cells sources = List({bodies_.Face(0, 5)});
    EXPECT_EQ(tracker.GetSource(bodies_.Edge(1, P(0, 0, 0), P(1, 0, 0)), bodies_.Input(),
                                bodies_.Output(), sources),
              kFailure);
    EXPECT_EQ(sources.Size(), 0);
    EXPECT_GT(KyrOrxnullHooks::Count(), reports);
    EXPECT_EQ(tracker.GetEquivalenceDepth(), 0);
  }
  item->RemoveReference();
}

// The faces around the edge (0,0,0)-(1,0,0) went into a face and a vertex (images of kind 5).
// With the search allowed on images that are not faces only, the older search fails on that
// kind; without it, it stops with no image.
TEST_F(KyrOrxCellTrackerOlderSearchTest, EdgeWhoseFacesWentIntoAFaceAndAVertex_FailsWhenAllowed) {
  SetOlder(true);
  bodies_.Report(KyrOrxJournal::Modification, {bodies_.Face(0, 0)}, {bodies_.Face(1, 0)});
  bodies_.Report(KyrOrxJournal::Modification, {bodies_.Face(0, 2)},
                 {bodies_.Vertex(1, P(0, 0, 0))});
  KyrCell* edge = bodies_.Edge(0, P(0, 0, 0), P(1, 0, 0));
  struct Row {
    unsigned char allowNotFaces;
    int code;
  } rows[] = {{1, kFailure}, {0, 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << "not faces allowed " << int(row.allowNotFaces));
    auto tracker = bodies_.Tracker();
    tracker->SetMultiDimensionTrack(1);
    tracker->SetAllowTrackIfImageAdjFacesNotFaces(row.allowNotFaces);
    Cells around = List({bodies_.Face(1, 0), bodies_.Vertex(1, P(0, 0, 0))});
    ASSERT_EQ(tracker->GetKindOfCellList(around), KyrOrxKindFacesVertices);
    Cells images = List({bodies_.Face(1, 5)});
    EXPECT_EQ(tracker->GetImage(edge, bodies_.Input(), bodies_.Output(), images), row.code);
    EXPECT_EQ(images.Size(), 0);
    EXPECT_EQ(tracker->GetEquivalenceDepth(), 0);
  }
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

}  // namespace
