// Images and sources of cells across the journal of a real boolean: the union of the box
// A = [0, 2]^3 and the slab B = [1, 3] x [-1, 3] x [0.5, 1.5] run through the public operator.
// The slab crosses A's face x = 2 from side to side, so that face and the edges of A along z at
// x = 2 are split in two, B's face x = 1 is split in two by A, and A's faces y = 0 and y = 2
// are cut (a notch each) but stay one face; A's face x = 0 is met by nothing.
// Then a box with a rounded edge less a slab across its round.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxCellTrackerImp.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPoint.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestRoundedBox.h"
#include "KyrTopologicalOperator.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqVertex.h"
#include "boolean/KyrTestCheckedBoolean.h"

namespace {

using P = KyrMathPoint;
using Cells = KyrListPtrKyrCell;

// The box of the vertices of a cell: lo and hi corners.
struct Box {
  P lo, hi;
  bool operator==(const Box& other) const {
    return lo.SquareDistanceTo(other.lo) < 1e-20 && hi.SquareDistanceTo(other.hi) < 1e-20;
  }
  bool operator<(const Box& other) const {
    const double a[6] = {lo.GetX(), lo.GetY(), lo.GetZ(), hi.GetX(), hi.GetY(), hi.GetZ()};
    const double b[6] = {other.lo.GetX(), other.lo.GetY(), other.lo.GetZ(),
                         other.hi.GetX(), other.hi.GetY(), other.hi.GetZ()};
    return std::lexicographical_compare(a, a + 6, b, b + 6);
  }
};
void PrintTo(const Box& box, std::ostream* os) {
  *os << "[(" << box.lo.GetX() << ", " << box.lo.GetY() << ", " << box.lo.GetZ() << "), ("
      << box.hi.GetX() << ", " << box.hi.GetY() << ", " << box.hi.GetZ() << ")]";
}

Box BoxOf(KyrCell* cell) {
  KyrVqCell* vq = KyrOrxTopologyImpl::GetImplementVqCell(cell);
  KyrListPtrKyrCell vertices;
  if (vq->GetDimension() == 0)
    vertices.Append(cell);
  else
    vq->GetAllCells(vertices, 0);
  Box box{P(1e9, 1e9, 1e9), P(-1e9, -1e9, -1e9)};
  for (int i = 1; i <= vertices.Size(); ++i) {
    auto* vertex = static_cast<KyrVqVertex*>(KyrOrxTopologyImpl::GetImplementVqCell(vertices[i]));
    const P p = vertex->GetPoint()->GetMathPoint();
    box.lo = P(std::min(box.lo.GetX(), p.GetX()), std::min(box.lo.GetY(), p.GetY()),
               std::min(box.lo.GetZ(), p.GetZ()));
    box.hi = P(std::max(box.hi.GetX(), p.GetX()), std::max(box.hi.GetY(), p.GetY()),
               std::max(box.hi.GetZ(), p.GetZ()));
  }
  return box;
}

std::vector<Box> SortedBoxes(const Cells& cells) {
  std::vector<Box> boxes;
  for (int i = 1; i <= cells.Size(); ++i) boxes.push_back(BoxOf(cells[i]));
  std::sort(boxes.begin(), boxes.end());
  return boxes;
}

// The union of A and B, run once for the suite, and a tracker on its journal.
class KyrOrxCellTrackerBooleanTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    run_ = new Run();
    run_->a = run_->first.MakeClosedBox(P(0, 0, 0), P(2, 2, 2));
    run_->b = run_->second.MakeClosedBox(P(1, -1, 0.5), P(3, 3, 1.5));
    run_->first.Body()->Freeze();
    run_->second.Body()->Freeze();
    KyrVqBody* result = run_->boolean.Run(&KyrTopologicalOperator::Union, run_->first.BodyItf(),
                                          run_->second.BodyItf(), "KyrOrxCellTrackerBooleanTest");
    run_->result = result ? static_cast<KyrBody*>(result->GetInterface()) : nullptr;
  }
  static void TearDownTestSuite() {
    delete run_;
    run_ = nullptr;
    KyrSubdSettingsHooks::Reset();
  }
  void SetUp() override {
    ASSERT_NE(run_->result, nullptr);
    ForgetOwedMembersMet();
    configuration_ = new KyrSoftwareConfiguration(kKyrOrxCurrentVersionLevel);
    tracker_ =
        std::make_unique<KyrOrxCellTrackerImp>(configuration_, KyrOrxJournalMode_Reported, nullptr);
    tracker_->AddOutputBody(run_->result, &run_->boolean.Journal());
  }
  void TearDown() override {
    tracker_.reset();
    configuration_->Release();
    EXPECT_TRUE(NoOwedMemberMet());
  }

  static KyrCell* Itf(KyrVqTopology* topology) {
    return static_cast<KyrCell*>(topology->GetInterface());
  }
  // Face `f` of A (0) or B (1), in the box order z = lo, z = hi, y = lo, y = hi, x = lo, x = hi.
  static KyrCell* Face(int operand, int f) {
    return Itf((operand == 0 ? run_->a : run_->b).faces[static_cast<size_t>(f)]);
  }
  static KyrBody* Operand(int operand) {
    return operand == 0 ? run_->first.BodyItf() : run_->second.BodyItf();
  }
  static KyrBody* Result() { return run_->result; }

  struct Run {
    KyrGeoFactory factory;
    KyrTestBrep first{factory};
    KyrTestBrep second{factory};
    KyrTestBrep::Solid a;
    KyrTestBrep::Solid b;
    KyrTestCheckedBoolean boolean{factory};
    KyrBody* result = nullptr;
  };
  static Run* run_;
  KyrSoftwareConfiguration* configuration_ = nullptr;
  std::unique_ptr<KyrOrxCellTrackerImp> tracker_;
};
KyrOrxCellTrackerBooleanTest::Run* KyrOrxCellTrackerBooleanTest::run_ = nullptr;

// The faces of the operands that the union cuts are journaled in two steps: the operand's face
// is modified into a working face that no body holds, and that face is subdivided into the
// result's pieces (a piece inside the other operand deleted); the tracker follows the chain.
struct FaceRow {
  const char* name;
  int operand;  // 0: A, 1: B
  int face;     // in the box order
  std::vector<Box> images;
};
void PrintTo(const FaceRow& row, std::ostream* os) { *os << row.name; }

class KyrOrxCellTrackerBooleanFaceTest : public KyrOrxCellTrackerBooleanTest,
                                         public ::testing::WithParamInterface<FaceRow> {};

// A face of an operand has as images the faces of the union it became (each by its box), and
// every image has that face, once, as its source in the operand.
TEST_P(KyrOrxCellTrackerBooleanFaceTest, ImagesAndTheirSources) {
  const FaceRow& row = GetParam();
  KyrCell* face = Face(row.operand, row.face);
  Cells images;
  ASSERT_EQ(tracker_->GetImage(face, Operand(row.operand), Result(), images), 0);
  EXPECT_EQ(tracker_->GetEquivalenceDepth(), 0);
  EXPECT_EQ(SortedBoxes(images), row.images);
  for (int i = 1; i <= images.Size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(KyrOrxTopologyImpl::GetImplementVqCell(images[i])->GetDimension(), 2);
    Cells sources;
    ASSERT_EQ(tracker_->GetSource(images[i], Operand(row.operand), Result(), sources), 0);
    EXPECT_EQ(sources.Size(), 1);
    EXPECT_EQ(sources.Locate(face), 1);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Union, KyrOrxCellTrackerBooleanFaceTest,
    ::testing::Values(
        FaceRow{"SplitInTwo", 0, 5, {{P(2, 0, 0), P(2, 2, 0.5)}, {P(2, 0, 1.5), P(2, 2, 2)}}},
        FaceRow{"NotchedAtYLo", 0, 2, {{P(0, 0, 0), P(2, 0, 2)}}},
        FaceRow{"NotchedAtYHi", 0, 3, {{P(0, 2, 0), P(2, 2, 2)}}},
        FaceRow{"Untouched", 0, 4, {{P(0, 0, 0), P(0, 2, 2)}}},
        FaceRow{"UntouchedBottom", 0, 0, {{P(0, 0, 0), P(2, 2, 0)}}},
        FaceRow{"SlabFaceSplitInTwo",
                1,
                4,
                {{P(1, -1, 0.5), P(1, 0, 1.5)}, {P(1, 2, 0.5), P(1, 3, 1.5)}}},
        FaceRow{"SlabEndUntouched", 1, 5, {{P(3, -1, 0.5), P(3, 3, 1.5)}}},
        FaceRow{"SlabTopCut", 1, 1, {{P(1, -1, 1.5), P(3, 3, 1.5)}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The edges of A along z at x = 2 are cut by the slab into two pieces each: both pieces are the
// edge's equivalent cells in the union, and each piece comes from that edge.
TEST_F(KyrOrxCellTrackerBooleanTest, EdgeSplitInTwo_BothPiecesAndBack) {
  for (double y : {0.0, 2.0}) {
    SCOPED_TRACE(y);
    KyrCell* edge = Itf(run_->first.Edge(P(2, y, 0), P(2, y, 2)));
    Cells images;
    ASSERT_EQ(tracker_->GetImage(edge, Operand(0), Result(), images), 0);
    EXPECT_EQ(SortedBoxes(images),
              (std::vector<Box>{{P(2, y, 0), P(2, y, 0.5)}, {P(2, y, 1.5), P(2, y, 2)}}));
    for (int i = 1; i <= images.Size(); ++i) {
      Cells sources;
      ASSERT_EQ(tracker_->GetSource(images[i], Operand(0), Result(), sources), 0);
      EXPECT_EQ(sources.Size(), 1);
      EXPECT_EQ(sources.Locate(edge), 1);
    }
  }
}

// A's corners lie away from the slab: the image of each is the one vertex of the union at the
// same place, whose source is that corner.
TEST_F(KyrOrxCellTrackerBooleanTest, CornerAwayFromTheCut_OneVertexAndBack) {
  for (const P& at : {P(2, 0, 0), P(2, 2, 2), P(0, 0, 0)}) {
    KyrCell* vertex = Itf(run_->first.Vertex(at));
    Cells images;
    ASSERT_EQ(tracker_->GetImage(vertex, Operand(0), Result(), images), 0);
    ASSERT_EQ(images.Size(), 1);
    EXPECT_EQ(BoxOf(images[1]), (Box{at, at}));
    Cells sources;
    ASSERT_EQ(tracker_->GetSource(images[1], Operand(0), Result(), sources), 0);
    EXPECT_EQ(sources.Size(), 1);
    EXPECT_EQ(sources.Locate(vertex), 1);
  }
}

// The slab's edge x = 1, z = 0.5 along y runs through A: its images are the pieces outside A
// (y in [-1, 0] and [2, 3]); the piece inside went with the union.
TEST_F(KyrOrxCellTrackerBooleanTest, SlabEdgeThroughTheBox_ThePiecesOutside) {
  KyrCell* edge = Itf(run_->second.Edge(P(1, -1, 0.5), P(1, 3, 0.5)));
  Cells images;
  ASSERT_EQ(tracker_->GetImage(edge, Operand(1), Result(), images), 0);
  EXPECT_EQ(SortedBoxes(images),
            (std::vector<Box>{{P(1, -1, 0.5), P(1, 0, 0.5)}, {P(1, 2, 0.5), P(1, 3, 0.5)}}));
}

// The cells of `body` of dimension `dimension` whose vertices span `box`.
Cells CellsSpanning(KyrBody* body, short dimension, const Box& box) {
  Cells all, found;
  body->GetAllCells(all, dimension);
  for (int i = 1; i <= all.Size(); ++i)
    if (BoxOf(all[i]) == box) found.Append(all[i]);
  return found;
}

// The box [0, 10]^3 whose edge along z at x = y = 10 is rounded with radius 2, less the slab
// S = [5, 12] x [5, 12] x [4, 6]: the slab runs across the round, so the round is split in two
// (z in [0, 4] and [6, 10]) with its two tangent edges, while the faces x = 10 and y = 10 beside
// it are notched but stay one face each.
class KyrOrxCellTrackerRoundedBoxTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    run_ = new Run();
    run_->rounded = KyrMakeTestRoundedBox(run_->factory, 10, 10, 10, 2);
    run_->slab.MakeClosedBox(P(5, 5, 4), P(12, 12, 6));
    if (!run_->rounded.body) return;
    KyrOrxTopologyImpl::GetImplementVqBody(run_->rounded.body)->Freeze();
    run_->slab.Body()->Freeze();
    KyrVqBody* result = run_->boolean.Run(&KyrTopologicalOperator::Diff, run_->rounded.body,
                                          run_->slab.BodyItf(), "KyrOrxCellTrackerRoundedBoxTest");
    run_->result = result ? static_cast<KyrBody*>(result->GetInterface()) : nullptr;
  }
  static void TearDownTestSuite() {
    delete run_;
    run_ = nullptr;
    KyrSubdSettingsHooks::Reset();
  }
  void SetUp() override {
    ASSERT_NE(run_->result, nullptr);
    ForgetOwedMembersMet();
    configuration_ = new KyrSoftwareConfiguration(kKyrOrxCurrentVersionLevel);
    tracker_ =
        std::make_unique<KyrOrxCellTrackerImp>(configuration_, KyrOrxJournalMode_Reported, nullptr);
    tracker_->AddOutputBody(run_->result, &run_->boolean.Journal());
  }
  void TearDown() override {
    tracker_.reset();
    configuration_->Release();
    EXPECT_TRUE(NoOwedMemberMet());
  }

  static KyrCell* Itf(KyrVqTopology* topology) {
    return static_cast<KyrCell*>(topology->GetInterface());
  }
  static KyrBody* Operand() { return run_->rounded.body; }
  static KyrBody* Result() { return run_->result; }
  // The one cell of the operand or of the result spanning `box`, null (with a failure) when
  // there is not exactly one.
  static KyrCell* One(KyrBody* body, short dimension, const Box& box) {
    const Cells found = CellsSpanning(body, dimension, box);
    EXPECT_EQ(found.Size(), 1) << "dimension " << dimension;
    return found.Size() == 1 ? found[1] : nullptr;
  }

  struct Run {
    KyrGeoFactory factory;
    KyrTestRoundedBox rounded;
    KyrTestBrep slab{factory};
    KyrTestCheckedBoolean boolean{factory};
    KyrBody* result = nullptr;
  };
  static Run* run_;
  KyrSoftwareConfiguration* configuration_ = nullptr;
  std::unique_ptr<KyrOrxCellTrackerImp> tracker_;
};
KyrOrxCellTrackerRoundedBoxTest::Run* KyrOrxCellTrackerRoundedBoxTest::run_ = nullptr;

const Box kRoundLow{P(8, 8, 0), P(10, 10, 4)};
const Box kRoundHigh{P(8, 8, 6), P(10, 10, 10)};

// The round's images are its two pieces, on the round's own fillet surface (one run of the
// grouping by supports), and each piece comes from the round alone.
TEST_F(KyrOrxCellTrackerRoundedBoxTest, RoundSplitInTwo_PiecesOnItsSurfaceAndBack) {
  KyrCell* round = Itf(run_->rounded.round);
  Cells images;
  ASSERT_EQ(tracker_->GetImage(round, Operand(), Result(), images), 0);
  EXPECT_EQ(tracker_->GetEquivalenceDepth(), 0);
  EXPECT_EQ(SortedBoxes(images), (std::vector<Box>{kRoundLow, kRoundHigh}));
  Cells grouped;
  KyrRawCollint counts;
  KyrOrxCellTrackerImp::GroupCellsBySupports(images, grouped, counts);
  ASSERT_EQ(counts.Size(), 1);
  EXPECT_EQ(counts[1], 2);
  for (int i = 1; i <= images.Size(); ++i) {
    SCOPED_TRACE(i);
    Cells sources;
    ASSERT_EQ(tracker_->GetSource(images[i], Operand(), Result(), sources), 0);
    EXPECT_EQ(sources.Size(), 1);
    EXPECT_EQ(sources.Locate(round), 1);
  }
}

// The round's tangent edges are cut with it: each has the two pieces beside the round's pieces as
// its images, and each piece comes from it.
TEST_F(KyrOrxCellTrackerRoundedBoxTest, TangentEdgesSplitWithTheRound) {
  struct Row {
    P from, to;
  } rows[] = {{P(10, 8, 0), P(10, 8, 10)}, {P(8, 10, 0), P(8, 10, 10)}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.from.GetX());
    KyrCell* edge = One(Operand(), 1, Box{row.from, row.to});
    ASSERT_NE(edge, nullptr);
    Cells images;
    ASSERT_EQ(tracker_->GetImage(edge, Operand(), Result(), images), 0);
    const P lowTop(row.to.GetX(), row.to.GetY(), 4);
    const P highBottom(row.from.GetX(), row.from.GetY(), 6);
    EXPECT_EQ(SortedBoxes(images), (std::vector<Box>{{row.from, lowTop}, {highBottom, row.to}}));
    for (int i = 1; i <= images.Size(); ++i) {
      Cells sources;
      ASSERT_EQ(tracker_->GetSource(images[i], Operand(), Result(), sources), 0);
      EXPECT_EQ(sources.Size(), 1);
      EXPECT_EQ(sources.Locate(edge), 1);
    }
  }
}

// The common cells of the round's pieces and the faces beside them, in the operand and in the
// result: the tangent edge (or its piece) between the round and a side, the corner where the
// bottom meets them, nothing between the two pieces, which the cut left apart.
TEST_F(KyrOrxCellTrackerRoundedBoxTest, CommonCellsOfTheRoundAndItsNeighbours) {
  KyrCell* sideX = Itf(run_->rounded.sideX);
  Cells sideXImages;
  ASSERT_EQ(tracker_->GetImage(sideX, Operand(), Result(), sideXImages), 0);
  ASSERT_EQ(sideXImages.Size(), 1);
  KyrCell* low = One(Result(), 2, kRoundLow);
  KyrCell* high = One(Result(), 2, kRoundHigh);
  KyrCell* bottom = One(Result(), 2, Box{P(0, 0, 0), P(10, 10, 0)});
  ASSERT_TRUE(low && high && bottom);
  KyrCell* round = Itf(run_->rounded.round);
  KyrCell* operandBottom = One(Operand(), 2, Box{P(0, 0, 0), P(10, 10, 0)});
  struct Row {
    const char* what;
    std::vector<KyrCell*> faces;
    int dimension;  // 1: the common edges, 0: the common vertices
    std::vector<Box> expected;
  } rows[] = {
      {"the round and the side x = 10", {round, sideX}, 1, {{P(10, 8, 0), P(10, 8, 10)}}},
      {"the lower piece and the side", {low, sideXImages[1]}, 1, {{P(10, 8, 0), P(10, 8, 4)}}},
      {"the upper piece and the side", {high, sideXImages[1]}, 1, {{P(10, 8, 6), P(10, 8, 10)}}},
      {"the lower piece and the bottom", {low, bottom}, 1, {{P(8, 8, 0), P(10, 10, 0)}}},
      {"the two pieces", {low, high}, 1, {}},
      {"the round, the side and the bottom",
       {round, sideX, operandBottom},
       0,
       {{P(10, 8, 0), P(10, 8, 0)}}},
      {"the lower piece, the side and the bottom",
       {low, sideXImages[1], bottom},
       0,
       {{P(10, 8, 0), P(10, 8, 0)}}},
      {"the two pieces", {low, high}, 0, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Cells faces, common;
    for (KyrCell* face : row.faces) faces.Append(face);
    if (row.dimension == 1)
      tracker_->GetCommonEdgeOfFaces(faces, common);
    else
      tracker_->GetCommonVertexOfFaces(faces, common);
    EXPECT_EQ(SortedBoxes(common), row.expected);
  }
}

// The corners of the round away from the slab keep one vertex each in the result.
TEST_F(KyrOrxCellTrackerRoundedBoxTest, CornersOfTheRound_OneVertexAndBack) {
  for (const P& at : {P(10, 8, 0), P(8, 10, 10)}) {
    KyrCell* vertex = One(Operand(), 0, Box{at, at});
    ASSERT_NE(vertex, nullptr);
    Cells images;
    ASSERT_EQ(tracker_->GetImage(vertex, Operand(), Result(), images), 0);
    ASSERT_EQ(images.Size(), 1);
    EXPECT_EQ(BoxOf(images[1]), (Box{at, at}));
    Cells sources;
    ASSERT_EQ(tracker_->GetSource(images[1], Operand(), Result(), sources), 0);
    EXPECT_EQ(sources.Locate(vertex), 1);
  }
}

}  // namespace
