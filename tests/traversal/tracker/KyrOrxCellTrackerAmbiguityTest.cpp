// Images of cells that the journal does not name, where the images of their neighbours leave a
// choice: neighbours gone into cells of another dimension, and several candidate edges that the
// end vertices of the edge decide between (or do not).

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "KyrOrxCellTrackerTestBodies.h"
#include "KyrOrxJournal.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"

namespace {

using P = KyrMathPoint;
using Cells = KyrListPtrKyrCell;

constexpr auto& List = KyrOrxCellTrackerTestBodies::List;

class KyrOrxCellTrackerAmbiguityTest : public KyrOrxCellTrackerFixture {};

// The three faces around the corner (0,0,0) each went into a vertex of the output: the images of
// the neighbourhood are vertices only, three of them, and the corner has no image, whether the
// tracker keeps one dimension or several.
TEST_F(KyrOrxCellTrackerAmbiguityTest, CornerWhoseFacesBecameVertices_HasNoImage) {
  bodies_.Report(KyrOrxJournal::Modification, {bodies_.Face(0, 0)},
                 {bodies_.Vertex(1, P(0, 0, 0))});
  bodies_.Report(KyrOrxJournal::Modification, {bodies_.Face(0, 2)},
                 {bodies_.Vertex(1, P(1, 0, 0))});
  bodies_.Report(KyrOrxJournal::Modification, {bodies_.Face(0, 4)},
                 {bodies_.Vertex(1, P(0, 1, 0))});
  KyrCell* corner = bodies_.Vertex(0, P(0, 0, 0));
  for (unsigned char multi : {0, 1}) {
    SCOPED_TRACE(testing::Message() << "multi-dimension " << int(multi));
    auto tracker = bodies_.Tracker();
    tracker->SetMultiDimensionTrack(multi);
    tracker->SetAllowMultipleRespIfAmbiguityPersistForVertex(1);
    Cells images = List({bodies_.Face(1, 5)});
    EXPECT_EQ(tracker->GetImage(corner, bodies_.Input(), bodies_.Output(), images), 0);
    EXPECT_EQ(images.Size(), 0);
    EXPECT_EQ(tracker->GetEquivalenceDepth(), 0);
  }
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// The three faces around the corner (0,0,0) went into one face of the output. Modified into it,
// the face stands for each edge between them and, through those edges, for the corner itself,
// although the tracker keeps one dimension only (those answers pass no dimension filter).
// Absorbed into it, the face swallowed the edges, which have no image, and nor has the corner.
TEST_F(KyrOrxCellTrackerAmbiguityTest, FacesOfACornerMergedIntoOne_TheFaceUnlessItAbsorbedThem) {
  struct Row {
    int type;
    bool answered;
  } rows[] = {{KyrOrxJournal::Modification, true}, {KyrOrxJournal::Absorption, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << "item type " << row.type);
    KyrOrxCellTrackerTestBodies bodies;
    KyrCell* merged = bodies.Face(1, 0);
    bodies.Report(row.type, {bodies.Face(0, 0), bodies.Face(0, 2), bodies.Face(0, 4)}, {merged});
    auto tracker = bodies.Tracker();
    ASSERT_EQ(tracker->IsMultiDimensionTrack(), 0);
    KyrCell* cells[] = {bodies.Edge(0, P(0, 0, 0), P(1, 0, 0)),
                        bodies.Edge(0, P(0, 0, 0), P(0, 0, 1)), bodies.Vertex(0, P(0, 0, 0))};
    for (KyrCell* cell : cells) {
      Cells images;
      EXPECT_EQ(tracker->GetImage(cell, bodies.Input(), bodies.Output(), images), 0);
      if (row.answered) {
        EXPECT_EQ(images, List({merged}));
      } else {
        EXPECT_EQ(images.Size(), 0);
      }
      EXPECT_EQ(tracker->GetEquivalenceDepth(), 0);
    }
  }
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// The edge (0,0,0)-(1,0,0) lies between the faces z = 0 and y = 0. The first went into the face
// z = 0 of the output, the second was split into its faces y = 0 and x = 0, so that two output
// edges are common to the two groups of images: A (0,0,0)-(1,0,0) and B (0,0,0)-(0,1,0), which
// meet at the output corner (0,0,0). The rows say what the journal makes of the two ends of
// the edge (an image, or nothing, in which case the faces around the end leave it none either)
// and how many answers the tracker allows when the ambiguity persists.
enum Answer { kNone, kEdgeA, kEdgeB, kBothEdges, kCorner };

struct EndsRow {
  const char* name;
  bool startTracked;
  P startImage;
  bool endTracked;
  P endImage;
  int allowMultiple;
  Answer answer;
  bool older = false;  // the search below the tracker enhancement level
};

void PrintTo(const EndsRow& row, std::ostream* os) { *os << row.name; }

class KyrOrxCellTrackerEndsTest : public KyrOrxCellTrackerFixture,
                                  public ::testing::WithParamInterface<EndsRow> {};

TEST_P(KyrOrxCellTrackerEndsTest, EdgeWithTwoCandidates_TheEndVerticesDecide) {
  const EndsRow& row = GetParam();
  const P o(0, 0, 0), x(1, 0, 0);
  KyrCell* edge = bodies_.Edge(0, o, x);
  bodies_.Report(KyrOrxJournal::Modification, {bodies_.Face(0, 0)}, {bodies_.Face(1, 0)});
  bodies_.Report(KyrOrxJournal::Subdivision, {bodies_.Face(0, 2)},
                 {bodies_.Face(1, 2), bodies_.Face(1, 4)});
  if (row.startTracked)
    bodies_.Report(KyrOrxJournal::Modification, {bodies_.Vertex(0, o)},
                   {bodies_.Vertex(1, row.startImage)});
  if (row.endTracked)
    bodies_.Report(KyrOrxJournal::Modification, {bodies_.Vertex(0, x)},
                   {bodies_.Vertex(1, row.endImage)});
  if (row.older)
    bodies_.Configuration()->SetOrxLevel("Orx_Versionning_CellTrackerEnhancement_001",
                                         KyrOrxVersionLevel_CellTrackerEnhancement_001 - 1);
  auto tracker = bodies_.Tracker();
  tracker->SetAllowMultipleRespIfAmbiguityPersist(static_cast<int16_t>(row.allowMultiple));
  Cells expected;
  KyrCell* a = bodies_.Edge(1, o, x);
  KyrCell* b = bodies_.Edge(1, o, P(0, 1, 0));
  switch (row.answer) {
    case kNone:
      break;
    case kEdgeA:
      expected = List({a});
      break;
    case kEdgeB:
      expected = List({b});
      break;
    case kBothEdges:
      expected = List({a, b});
      break;
    case kCorner:
      expected = List({bodies_.Vertex(1, o)});
      break;
  }
  Cells images = List({bodies_.Face(1, 5)});
  EXPECT_EQ(tracker->GetImage(edge, bodies_.Input(), bodies_.Output(), images), 0);
  // The candidates come in the order of the edges of the output face; that order is no part
  // of the answer.
  EXPECT_EQ(images.Size(), expected.Size());
  for (KyrCell* cell : expected) EXPECT_TRUE(images.Locate(cell));
  EXPECT_EQ(tracker->GetEquivalenceDepth(), 0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

const P kO(0, 0, 0), kX(1, 0, 0), kY(0, 1, 0), kFar(1, 1, 1);

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrOrxCellTrackerEndsTest,
    ::testing::Values(
        // Only the candidate that touches the tracked ends stays, even where both ends went
        // into one vertex (a vertex that one candidate only touches).
        EndsRow{"BothEndsOnTheFarEndOfA", true, kX, true, kX, 0, kEdgeA},
        EndsRow{"BothEndsOnTheFarEndOfB", true, kY, true, kY, 0, kEdgeB},
        EndsRow{"OneEndOnTheFarEndOfB", false, kO, true, kY, 0, kEdgeB},
        // Both ends went into the corner the two candidates share: the edge collapsed there.
        EndsRow{"BothEndsOnTheSharedCorner", true, kO, true, kO, 0, kCorner},
        // Tracked ends that both candidates touch: the ambiguity persists; 2 gives several
        // answers only when no end could be tracked.
        EndsRow{"EndsTouchBoth_Allow0", true, kO, true, kX, 0, kNone},
        EndsRow{"EndsTouchBoth_Allow1", true, kO, true, kX, 1, kBothEdges},
        EndsRow{"EndsTouchBoth_Allow2", true, kO, true, kX, 2, kNone},
        EndsRow{"EndsTouchBoth_Allow3", true, kO, true, kX, 3, kBothEdges},
        // Tracked ends that neither candidate touches leave both candidates as they were.
        EndsRow{"EndsTouchNeither_Allow1", true, kFar, true, kFar, 1, kBothEdges},
        EndsRow{"EndsTouchNeither_Allow2", true, kFar, true, kFar, 2, kNone},
        // No end tracked: every value but 0 gives both.
        EndsRow{"NoEndTracked_Allow0", false, kO, false, kO, 0, kNone},
        EndsRow{"NoEndTracked_Allow1", false, kO, false, kO, 1, kBothEdges},
        EndsRow{"NoEndTracked_Allow2", false, kO, false, kO, 2, kBothEdges},
        EndsRow{"NoEndTracked_Allow3", false, kO, false, kO, 3, kBothEdges},
        // The older search has one test for several answers: 2 behaves as 1.
        EndsRow{"Older_EndsTouchBoth_Allow0", true, kO, true, kX, 0, kNone, true},
        EndsRow{"Older_EndsTouchBoth_Allow1", true, kO, true, kX, 1, kBothEdges, true},
        EndsRow{"Older_EndsTouchBoth_Allow2", true, kO, true, kX, 2, kBothEdges, true},
        EndsRow{"Older_NoEndTracked_Allow2", false, kO, false, kO, 2, kBothEdges, true},
        EndsRow{"Older_BothEndsOnTheSharedCorner", true, kO, true, kO, 0, kCorner, true}),
    [](const ::testing::TestParamInfo<EndsRow>& info) { return std::string(info.param.name); });

}  // namespace
