// Images and sources of cells across hand-made journals: what the journal names, what the
// neighbourhood gives for what it does not name, and the answers that must stay empty.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "KyrMathVector.h"
#include "KyrOrxCellTrackerTestBodies.h"
#include "KyrOrxJournal.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPlane.h"
#include "KyrRawColl.h"
#include "KyrRawCollKyrLONG32.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqShell.h"

namespace {

using P = KyrMathPoint;
using Cells = KyrListPtrKyrCell;
constexpr int kFailure = static_cast<int>(0x80004005u);

constexpr auto& List = KyrOrxCellTrackerTestBodies::List;

class KyrOrxCellTrackerImagesTest : public KyrOrxCellTrackerFixture {
 protected:
};

TEST_F(KyrOrxCellTrackerImagesTest, IdentityCopy_EveryCellIsItsOwnImageAndSource) {
  auto tracker = std::make_unique<KyrOrxCellTrackerImp>(bodies_.Configuration());
  KyrBody* copy = bodies_.SharingInput();
  tracker->AddOutputBody(copy, &bodies_.Journal());
  KyrCell* cells[] = {bodies_.Face(0, 2), bodies_.Edge(0, P(0, 0, 0), P(1, 0, 0)),
                      bodies_.Vertex(0, P(1, 1, 1))};
  for (KyrCell* cell : cells) {
    Cells images, sources;
    EXPECT_EQ(tracker->GetImage(cell, bodies_.Input(), copy, images), 0);
    EXPECT_EQ(images, List({cell}));
    EXPECT_EQ(tracker->GetSource(cell, bodies_.Input(), copy, sources), 0);
    EXPECT_EQ(sources, List({cell}));
    EXPECT_EQ(tracker->GetEquivalenceDepth(), 0);
  }
}

TEST_F(KyrOrxCellTrackerImagesTest, FaceSplitInTwo_ImagesAreBothPiecesAndEachPieceComesFromIt) {
  bodies_.Report(KyrOrxJournal::Subdivision, {bodies_.Face(0, 0)},
                 {bodies_.Face(1, 0), bodies_.Face(1, 1)});
  auto tracker = bodies_.Tracker();
  Cells images;
  EXPECT_EQ(tracker->GetImage(bodies_.Face(0, 0), bodies_.Input(), bodies_.Output(), images), 0);
  EXPECT_EQ(images, List({bodies_.Face(1, 0), bodies_.Face(1, 1)}));
  for (int piece : {0, 1}) {
    Cells sources;
    EXPECT_EQ(tracker->GetSource(bodies_.Face(1, piece), bodies_.Input(), bodies_.Output(),
                                 sources),
              0);
    EXPECT_EQ(sources, List({bodies_.Face(0, 0)}));
  }
}

// Faces A (z = 0) and B (y = 0) absorbed into one face: each gives the merged face; the edge
// between them was swallowed by it and has no image of its own.
TEST_F(KyrOrxCellTrackerImagesTest, TwoFacesMerged_GiveTheMergedFaceAndTheirCommonEdgeNothing) {
  KyrCell* merged = bodies_.Face(1, 0);
  bodies_.Report(KyrOrxJournal::Absorption, {bodies_.Face(0, 0), bodies_.Face(0, 2)}, {merged});
  auto tracker = bodies_.Tracker();
  for (int f : {0, 2}) {
    Cells images;
    EXPECT_EQ(tracker->GetImage(bodies_.Face(0, f), bodies_.Input(), bodies_.Output(), images),
              0);
    EXPECT_EQ(images, List({merged}));
  }
  Cells images;
  tracker->GetImage(bodies_.Edge(0, P(0, 0, 0), P(1, 0, 0)), bodies_.Input(), bodies_.Output(),
                    images);
  EXPECT_EQ(images.Size(), 0);
  EXPECT_TRUE(tracker->IsCellAbsorbedInJournal(merged));
}

// Every face modified one to one, nothing said of edges and vertices: an edge is the edge common
// to the images of its two faces, a vertex the vertex common to the images of its three faces,
// and backwards the same.
TEST_F(KyrOrxCellTrackerImagesTest, CellsTheJournalDoesNotName_AreFoundThroughTheirFaces) {
  bodies_.ModifyEveryFace();
  auto tracker = bodies_.Tracker();
  struct Case {
    KyrCell* input;
    KyrCell* output;
  } cases[] = {
      {bodies_.Edge(0, P(0, 0, 0), P(1, 0, 0)), bodies_.Edge(1, P(0, 0, 0), P(1, 0, 0))},
      {bodies_.Edge(0, P(1, 1, 0), P(1, 1, 1)), bodies_.Edge(1, P(1, 1, 0), P(1, 1, 1))},
      {bodies_.Vertex(0, P(0, 0, 0)), bodies_.Vertex(1, P(0, 0, 0))},
      {bodies_.Vertex(0, P(1, 1, 1)), bodies_.Vertex(1, P(1, 1, 1))},
  };
  for (const Case& c : cases) {
    Cells images, sources;
    EXPECT_EQ(tracker->GetImage(c.input, bodies_.Input(), bodies_.Output(), images), 0);
    EXPECT_EQ(images, List({c.output}));
    EXPECT_EQ(tracker->GetSource(c.output, bodies_.Input(), bodies_.Output(), sources), 0);
    EXPECT_EQ(sources, List({c.input}));
  }
}

// A deletion of an edge whose faces live on still lets the faces tell its image; the journal's
// own answer (none) is not taken as the last word for a deleted edge.
TEST_F(KyrOrxCellTrackerImagesTest, DeletedEdgeBetweenModifiedFaces_FindsTheirCommonEdge) {
  KyrCell* edge = bodies_.Edge(0, P(0, 0, 0), P(1, 0, 0));
  bodies_.ModifyEveryFace();
  bodies_.Report(KyrOrxJournal::Deletion, {edge}, {});
  auto tracker = bodies_.Tracker();
  EXPECT_TRUE(tracker->IsCellDeletedInJournal(edge));
  Cells images;
  EXPECT_EQ(tracker->GetImage(edge, bodies_.Input(), bodies_.Output(), images), 0);
  EXPECT_EQ(images, List({bodies_.Edge(1, P(0, 0, 0), P(1, 0, 0))}));
}

TEST_F(KyrOrxCellTrackerImagesTest, ThreeFirstObjectsWithOneInformation_GiveThreeSourcesWithIt) {
  KyrCell* result = bodies_.Face(1, 0);
  bodies_.Report(KyrOrxJournal::Absorption,
                 {bodies_.Face(0, 0), bodies_.Face(0, 2), bodies_.Face(0, 4)}, {result}, 7);
  auto tracker = bodies_.Tracker();
  Cells sources;
  KyrRawCollint flags;
  KyrRawCollKyrLONG32 numbers;
  EXPECT_EQ(tracker->GetSource(result, bodies_.Input(), bodies_.Output(), sources, &flags,
                               &numbers),
            0);
  EXPECT_EQ(sources, List({bodies_.Face(0, 0), bodies_.Face(0, 2), bodies_.Face(0, 4)}));
  ASSERT_EQ(flags.Size(), 3);
  ASSERT_EQ(numbers.Size(), 3);
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(flags[i], 1);
    EXPECT_EQ(numbers[i], 7);
  }
  // Asked again, the cached answer carries the same information.
  KyrRawCollint again;
  KyrRawCollKyrLONG32 againNumbers;
  tracker->GetSource(result, bodies_.Input(), bodies_.Output(), sources, &again, &againNumbers);
  EXPECT_EQ(again, flags);
  EXPECT_EQ(againNumbers, numbers);
}

// A face split in two asked forward twice over one image: the duplicates go, and the
// information entries stay parallel to the cells.
TEST_F(KyrOrxCellTrackerImagesTest, RepeatedImages_LeaveOnceWithTheirInformation) {
  KyrCell* face = bodies_.Face(0, 0);
  bodies_.Report(KyrOrxJournal::Modification, {face}, {bodies_.Face(1, 0)}, 3);
  bodies_.Report(KyrOrxJournal::Subdivision, {face}, {bodies_.Face(1, 0), bodies_.Face(1, 1)}, 4);
  auto tracker = bodies_.Tracker();
  Cells images;
  KyrRawCollint flags;
  KyrRawCollKyrLONG32 numbers;
  EXPECT_EQ(tracker->GetImage(face, bodies_.Input(), bodies_.Output(), images, &flags, &numbers),
            0);
  EXPECT_EQ(images, List({bodies_.Face(1, 0), bodies_.Face(1, 1)}));
  EXPECT_EQ(flags.Size(), images.Size());
  EXPECT_EQ(numbers.Size(), images.Size());
}

TEST_F(KyrOrxCellTrackerImagesTest, FreeBorderEdgeOfAnOpenShell_HasNoImage) {
  KyrBody* skin = bodies_.Skin();
  for (int f = 0; f < 5; ++f)
    bodies_.Report(KyrOrxJournal::Modification, {bodies_.SkinFace(f)}, {bodies_.Face(1, f)});
  KyrOrxCellTrackerImp tracker(bodies_.Configuration());
  tracker.AddOutputBody(bodies_.Output(), &bodies_.Journal());
  // The edge (1,0,0)-(1,1,0) lay on the missing face x = 1 only.
  KyrCell* border = bodies_.SkinEdge(P(1, 0, 0), P(1, 1, 0));
  ASSERT_EQ(tracker.ComputeAdjacentCellList(border, skin), 0);
  ASSERT_EQ(tracker.GetAdjacentCells().Size(), 1);
  Cells images;
  EXPECT_EQ(tracker.GetImage(border, skin, bodies_.Output(), images), 0);
  EXPECT_EQ(images.Size(), 0);
}

// The free end of a wire, which bounds one edge and no face and that nothing names, has no
// image.
TEST_F(KyrOrxCellTrackerImagesTest, FreeEndOfAWire_HasNoImage) {
  KyrGeoFactory factory;
  KyrTestBrep wire(factory);
  wire.MakeWire();
  bodies_.ModifyEveryFace();
  KyrOrxCellTrackerImp tracker(bodies_.Configuration());
  tracker.AddOutputBody(bodies_.Output(), &bodies_.Journal());
  KyrCell* end = static_cast<KyrCell*>(wire.Vertex(P(0, 0, 0))->GetInterface());
  ASSERT_EQ(tracker.ComputeAdjacentCellList(end, wire.BodyItf()), 0);
  ASSERT_EQ(tracker.GetAdjacentEdges().Size(), 1);
  Cells images;
  EXPECT_EQ(tracker.GetImage(end, wire.BodyItf(), bodies_.Output(), images), 0);
  EXPECT_EQ(images.Size(), 0);
}

// The chamfer of an edge turns it into a face: a mono-dimension tracker drops the face, a
// multi-dimension one gives it, and backwards the face comes from the edge.
TEST_F(KyrOrxCellTrackerImagesTest, ChamferedEdgeBecomesAFace_OnlyWithMultiDimensionTracking) {
  KyrCell* edge = bodies_.Edge(0, P(0, 0, 0), P(1, 0, 0));
  KyrCell* chamfer = bodies_.Face(1, 2);
  KyrListPtrKyrIOrxObject parents;
  parents.Append(edge);
  bodies_.Journal().ReportCreation(parents, chamfer);
  auto tracker = bodies_.Tracker("DynSolidChamfer");
  EXPECT_EQ(tracker->GetOperatorType(), 1);
  Cells images;
  EXPECT_EQ(tracker->GetImage(edge, bodies_.Input(), bodies_.Output(), images), 0);
  EXPECT_EQ(images.Size(), 0);
  tracker->SetMultiDimensionTrack(1);
  EXPECT_EQ(tracker->GetImage(edge, bodies_.Input(), bodies_.Output(), images), 0);
  EXPECT_EQ(images, List({chamfer}));
  Cells sources;
  EXPECT_EQ(tracker->GetSource(chamfer, bodies_.Input(), bodies_.Output(), sources), 0);
  EXPECT_EQ(sources, List({edge}));
}

// Backwards, a cell that persists in the to-body is its own source even when the journal names
// it as the first object of an item.
TEST_F(KyrOrxCellTrackerImagesTest, PersistingCellBackward_IsItselfWhateverTheJournalSays) {
  KyrCell* face = bodies_.Face(0, 2);
  bodies_.Report(KyrOrxJournal::Modification, {face}, {bodies_.Face(1, 2)});
  bodies_.Report(KyrOrxJournal::Modification, {bodies_.Face(0, 3)}, {face});
  KyrOrxCellTrackerImp tracker(bodies_.Configuration());
  KyrBody* copy = bodies_.SharingInput();
  tracker.AddOutputBody(copy, &bodies_.Journal());
  Cells result;
  EXPECT_EQ(tracker.GetEquivalentCells(face, copy, bodies_.Input(), &bodies_.Journal(),
                                       KyrOrxJournalBackward, result, nullptr, nullptr),
            0);
  EXPECT_EQ(result, List({face}));
}

// A volume, without the complete journal, is no cell the search follows: code 0, the result as
// it was.
TEST_F(KyrOrxCellTrackerImagesTest, Volume_AnswersZeroAndLeavesTheResult) {
  bodies_.Report(KyrOrxJournal::Modification, {bodies_.Volume(0)}, {bodies_.Volume(1)});
  auto tracker = bodies_.Tracker();
  Cells result = List({bodies_.Face(1, 0)});
  EXPECT_EQ(tracker->GetEquivalentCells(bodies_.Volume(0), bodies_.Input(), bodies_.Output(),
                                        &bodies_.Journal(), KyrOrxJournalForward, result, nullptr,
                                        nullptr),
            0);
  EXPECT_EQ(result, List({bodies_.Face(1, 0)}));
}

TEST_F(KyrOrxCellTrackerImagesTest, FailuresAndTheDepthOfTheSearch) {
  auto tracker = bodies_.Tracker();
  KyrCell* face = bodies_.Face(0, 0);
  Cells kept = List({face});
  // A null cell fails without touching the result; an unregistered body fails with it emptied.
  EXPECT_EQ(tracker->GetImage(nullptr, bodies_.Input(), bodies_.Output(), kept), kFailure);
  EXPECT_EQ(kept.Size(), 1);
  EXPECT_EQ(tracker->GetImage(face, bodies_.Output(), bodies_.Input(), kept), kFailure);
  EXPECT_EQ(kept.Size(), 0);
  EXPECT_EQ(tracker->GetSource(face, bodies_.Output(), bodies_.Input(), kept), kFailure);
  // The top query and one level below it work; the next level answers nothing at once.
  for (int depth = 1; depth <= 3; ++depth) {
    Cells result;
    EXPECT_EQ(tracker->GetEquivalentCells(face, bodies_.Input(), bodies_.Input(),
                                          &bodies_.Journal(), KyrOrxJournalForward, result,
                                          nullptr, nullptr),
              0);
    EXPECT_EQ(result.Size(), depth <= 2 ? 1 : 0) << depth;
  }
  Cells images;
  tracker->GetImage(face, bodies_.Input(), bodies_.Output(), images);
  EXPECT_EQ(tracker->GetEquivalenceDepth(), 0);
}

// Two faces merged into one: the edge between them has no image in the current search; the
// older one, allowed a single answer on one equivalent face and several dimensions, answers
// the merged face.
TEST_F(KyrOrxCellTrackerImagesTest, BelowTheEnhancementLevel_TheOlderSearchAnswers) {
  KyrCell* merged = bodies_.Face(1, 0);
  KyrCell* edge = bodies_.Edge(0, P(0, 0, 0), P(1, 0, 0));
  bodies_.Report(KyrOrxJournal::Absorption, {bodies_.Face(0, 0), bodies_.Face(0, 2)}, {merged});
  struct Row {
    int level;
    int images;
  } rows[] = {{KyrOrxVersionLevel_CellTrackerEnhancement_001, 0},
              {KyrOrxVersionLevel_CellTrackerEnhancement_001 - 1, 1}};
  for (const Row& row : rows) {
    bodies_.Configuration()->SetOrxLevel("Orx_Versionning_CellTrackerEnhancement_001", row.level);
    auto tracker = bodies_.Tracker();
    tracker->SetMultiDimensionTrack(1);
    tracker->SetSingleRespIfCardEquivAdjacFacesEqualOne(1);
    Cells images;
    EXPECT_EQ(tracker->GetImage(bodies_.Face(0, 2), bodies_.Input(), bodies_.Output(), images), 0);
    EXPECT_EQ(images, List({merged}));
    EXPECT_EQ(tracker->GetImage(edge, bodies_.Input(), bodies_.Output(), images), 0);
    EXPECT_EQ(images.Size(), row.images) << row.level;
    if (row.images == 1) {
      EXPECT_EQ(images, List({merged}));
    }
    EXPECT_EQ(tracker->GetCellTrackerEnhancementLevel(), row.level);
    EXPECT_EQ(tracker->GetEquivalenceDepth(), 0);
  }
}

// The same merge under the older search: without a single answer allowed on one equivalent
// face, the edge's single distinct image is not given.
TEST_F(KyrOrxCellTrackerImagesTest, OlderSearchWithoutSingleAnswer_EdgeHasNoImage) {
  KyrCell* merged = bodies_.Face(1, 0);
  KyrCell* edge = bodies_.Edge(0, P(0, 0, 0), P(1, 0, 0));
  bodies_.Report(KyrOrxJournal::Absorption, {bodies_.Face(0, 0), bodies_.Face(0, 2)}, {merged});
  bodies_.Configuration()->SetOrxLevel("Orx_Versionning_CellTrackerEnhancement_001",
                                       KyrOrxVersionLevel_CellTrackerEnhancement_001 - 1);
  auto tracker = bodies_.Tracker();
  tracker->SetMultiDimensionTrack(1);
  tracker->SetSingleRespIfCardEquivAdjacFacesEqualOne(0);
  Cells images = List({bodies_.Face(1, 3)});
  EXPECT_EQ(tracker->GetImage(edge, bodies_.Input(), bodies_.Output(), images), 0);
  EXPECT_EQ(images.Size(), 0);
  EXPECT_EQ(tracker->GetEquivalenceDepth(), 0);
}

// The same merge under the older search with the options left as the tracker makes them: a
// single answer on one equivalent face is allowed by default, so the edge's image is the merged
// face.
TEST_F(KyrOrxCellTrackerImagesTest, OlderSearchWithDefaultOptions_EdgeHasTheMergedFace) {
  KyrCell* merged = bodies_.Face(1, 0);
  KyrCell* edge = bodies_.Edge(0, P(0, 0, 0), P(1, 0, 0));
  bodies_.Report(KyrOrxJournal::Absorption, {bodies_.Face(0, 0), bodies_.Face(0, 2)}, {merged});
  bodies_.Configuration()->SetOrxLevel("Orx_Versionning_CellTrackerEnhancement_001",
                                       KyrOrxVersionLevel_CellTrackerEnhancement_001 - 1);
  auto tracker = bodies_.Tracker();
  tracker->SetMultiDimensionTrack(1);
  Cells images;
  EXPECT_EQ(tracker->GetImage(edge, bodies_.Input(), bodies_.Output(), images), 0);
  EXPECT_EQ(images, List({merged}));
  EXPECT_EQ(tracker->GetEquivalenceDepth(), 0);
}

}  // namespace

namespace {

// Two faces side by side on the plane z = 0, [0,1]x[0,1] and [1,2]x[0,1], in one open shell.
std::vector<KyrVqFace*> TwoFaceSheet(KyrGeoFactory& factory, KyrTestBrep& brep) {
  const KyrMathVector u(1, 0, 0), v(0, 1, 0);
  KyrPlane* plane = factory.CreatePlane(P(0, 0, 0), u, v);
  KyrVqShell* shell = brep.Body()->CreateShellInContainer(3);
  std::vector<KyrVqFace*> faces;
  for (const std::vector<std::pair<double, double>>& corners :
       {std::vector<std::pair<double, double>>{{0, 0}, {1, 0}, {1, 1}, {0, 1}},
        std::vector<std::pair<double, double>>{{1, 0}, {2, 0}, {2, 1}, {1, 1}}}) {
    faces.push_back(brep.MakeFaceOnPlane(plane, P(0, 0, 0), u, v, {corners}));
    shell->AddCellImpl(faces.back(), 1);
  }
  brep.Body()->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
  return faces;
}

}  // namespace

// A corner of a sheet bounds one face only: with the search through adjacent edges allowed, its
// image is the vertex common to the images of its two edges, at the current level and below
// the enhancement level alike; without that search the older level finds nothing.
TEST(KyrOrxCellTrackerSheetTest, CornerOfOneFace_IsFoundThroughTheImagesOfItsEdges) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrTestBrep input(factory), output(factory);
  const std::vector<KyrVqFace*> inputFaces = TwoFaceSheet(factory, input);
  const std::vector<KyrVqFace*> outputFaces = TwoFaceSheet(factory, output);
  auto* configuration = new KyrSoftwareConfiguration();
  {
    KyrOrxJournalList journal(configuration);
    const P a(0, 0, 0), b(1, 0, 0), c(0, 1, 0);
    for (const std::pair<P, P>& ends : {std::pair<P, P>{a, b}, std::pair<P, P>{a, c}}) {
      KyrListPtrKyrIOrxObject from, to;
      from.Append(KyrOrxCellTrackerTestBodies::Itf(input.Edge(ends.first, ends.second)));
      to.Append(KyrOrxCellTrackerTestBodies::Itf(output.Edge(ends.first, ends.second)));
      journal.Report(KyrOrxJournal::Modification, from, to);
    }
    for (std::size_t f = 0; f < 2; ++f) {
      KyrListPtrKyrIOrxObject from, to;
      from.Append(KyrOrxCellTrackerTestBodies::Itf(inputFaces[f]));
      to.Append(KyrOrxCellTrackerTestBodies::Itf(outputFaces[f]));
      journal.Report(KyrOrxJournal::Modification, from, to);
    }
    KyrCell* corner = KyrOrxCellTrackerTestBodies::Itf(input.Vertex(a));
    KyrCell* image = KyrOrxCellTrackerTestBodies::Itf(output.Vertex(a));
    // throughEdges -1 leaves the option as the tracker makes it (allowed).
    struct Row {
      int level;
      int throughEdges;
      int images;
    } rows[] = {{KyrOrxVersionLevel_CellTrackerEnhancement_001, 1, 1},
                {KyrOrxVersionLevel_CellTrackerEnhancement_001 - 1, 1, 1},
                {KyrOrxVersionLevel_CellTrackerEnhancement_001 - 1, 0, 0},
                {KyrOrxVersionLevel_CellTrackerEnhancement_001 - 1, -1, 1}};
    for (const Row& row : rows) {
      SCOPED_TRACE(testing::Message() << row.level << " " << row.throughEdges);
      configuration->SetOrxLevel("Orx_Versionning_CellTrackerEnhancement_001", row.level);
      KyrOrxCellTrackerImp tracker(configuration, KyrOrxJournalMode_Reported, nullptr);
      tracker.AddOutputBody(output.BodyItf(), &journal);
      if (row.throughEdges >= 0)
        tracker.SetAllowTrackVertexByAdjEdges(static_cast<unsigned char>(row.throughEdges));
      else
        EXPECT_EQ(tracker.IsAllowTrackVertexByAdjEdges(), 1);
      Cells images;
      EXPECT_EQ(tracker.GetImage(corner, input.BodyItf(), output.BodyItf(), images), 0);
      EXPECT_EQ(images.Size(), row.images);
      if (row.images == 1) {
        EXPECT_EQ(images, List({image}));
      }
    }
  }
  configuration->Release();
  EXPECT_TRUE(NoOwedMemberMet());
}
