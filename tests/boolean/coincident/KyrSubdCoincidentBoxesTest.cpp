// Booleans of boxes whose faces coincide: a box with a copy of itself, with the very same body
// twice, and with boxes that share one face, overlap along four faces or are stacked on it. Each
// result is read as a solid (counts, enclosed volume, box of its vertices, one closed shell),
// checked by the model's check-up around the result and both operands, and the operands come
// out as they went in.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrError.h"
#include "KyrExtGeoOperator.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMacroPoint.h"
#include "KyrMathPoint.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPlane.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayVqShellP.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestCheckUp.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestSolid.h"
#include "KyrTopBooleanOperator.h"
#include "KyrTopData.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"

namespace {

using Solid = KyrTestSolid;
using Entry = KyrBody* (KyrTopologicalOperator::*)(KyrBody*, KyrBody*,
                                                   KyrListPtrDynBoolSharedFaceData*);

// A boolean operator on the factory with a journal of its own, at the build's level.
struct Operator {
  explicit Operator(KyrGeoFactory& factory) {
    auto* configuration = new KyrSoftwareConfiguration(kKyrOrxCurrentVersionLevel);
    journal = std::make_unique<KyrOrxJournalList>(configuration);
    data = std::make_unique<KyrTopData>(configuration, journal.get());
    configuration->Release();
    op.reset(KyrCreateTopBooleanOperator(&factory, data.get(), nullptr));
    if (op) op->RequireExtensible()->SetModeFlags(KyrExtGeoOperator::kFlagWarningOn);
  }
  std::unique_ptr<KyrOrxJournalList> journal;
  std::unique_ptr<KyrTopData> data;
  std::unique_ptr<KyrTopBooleanOperator> op;
};

class KyrSubdCoincidentBoxesTest : public ::testing::Test {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override {
    ::SetFactory(nullptr);
    ForgetOwedMembersMet();
  }

  // Runs `entry` on (first, second) and checks the result is `expected`, with no marker met,
  // `shellCount` closed shells, the check-up passing and both operands unchanged. Any error fails.
  void ExpectOperation(Entry entry, KyrTestBrep& first, KyrTestBrep& second,
                       const Solid& expected, int shellCount = 1) {
    Operator t(factory_);
    ASSERT_NE(t.op, nullptr);
    ForgetOwedMembersMet();
    KyrBody* result = (t.op.get()->*entry)(first.BodyItf(), second.BodyItf(), nullptr);
    EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
    KyrVqBody* body = result ? KyrOrxTopologyImpl::GetImplementVqBody(result) : nullptr;
    ASSERT_NE(body, nullptr);
    KyrTestExpectSolid(KyrTestReadSolid(body), expected);
    EXPECT_EQ(t.op->GetWarning(), nullptr);

    KyrSubdArrayVqShellP shells;
    body->GetShellDomains(shells);
    ASSERT_EQ(shells.GetCount(), shellCount);
    for (int i = 0; i < shellCount; ++i) EXPECT_TRUE(shells[i]->IsClosed());

    KyrListPtrKyrIOrxObject checked;
    for (KyrVqBody* b : {body, first.Body(), second.Body()}) checked.Append(b->GetInterface());
    EXPECT_EQ(KyrTestCheckUpFaults(&factory_, checked, "coincident boxes"), 0);

    for (const KyrTestBrep* operand : {&first, &second}) {
      const Solid s = KyrTestReadSolid(operand->Body());
      EXPECT_EQ(std::vector<int>(s.cells, s.cells + 3), (std::vector<int>{8, 12, 6}));
      EXPECT_TRUE(operand->Body()->IsFrozen());
    }
  }

  // Both operands come out of a run as they went in: whole boxes, frozen, passing the check-up.
  void ExpectOperandsUnchanged(KyrTestBrep& first, KyrTestBrep& second) {
    KyrListPtrKyrIOrxObject checked;
    for (const KyrTestBrep* operand : {&first, &second}) {
      const Solid s = KyrTestReadSolid(operand->Body());
      EXPECT_EQ(std::vector<int>(s.cells, s.cells + 3), (std::vector<int>{8, 12, 6}));
      EXPECT_TRUE(operand->Body()->IsFrozen());
      checked.Append(operand->Body()->GetInterface());
    }
    EXPECT_EQ(KyrTestCheckUpFaults(&factory_, checked, "coincident boxes"), 0);
  }

  // Runs `entry` on (first, second) and expects no body and no error: the operands have no
  // volume in common.
  void ExpectNoBody(Entry entry, KyrTestBrep& first, KyrTestBrep& second) {
    Operator t(factory_);
    ASSERT_NE(t.op, nullptr);
    ForgetOwedMembersMet();
    KyrBody* result = (t.op.get()->*entry)(first.BodyItf(), second.BodyItf(), nullptr);
    EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
    EXPECT_EQ(result, nullptr);
    ExpectOperandsUnchanged(first, second);
  }

  // Runs `entry` on (first, second) and expects it to stop with the error `messageId`, having
  // met no marker on the way, and to leave the operands as they were.
  void ExpectError(Entry entry, KyrTestBrep& first, KyrTestBrep& second, const char* messageId) {
    Operator t(factory_);
    ASSERT_NE(t.op, nullptr);
    ForgetOwedMembersMet();
    std::string met = "no error";
    try {
      (t.op.get()->*entry)(first.BodyItf(), second.BodyItf(), nullptr);
    } catch (const KyrError& error) {
      met = error.GetMessageId();
    }
    EXPECT_EQ(met, messageId);
    EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
    ExpectOperandsUnchanged(first, second);
  }

  // One operation of a table of cases: its result is a solid, no body, or an error.
  struct Row {
    const char* what;
    Entry entry;
    bool aFirst;
    Solid solid;        // when neither `noBody` nor `error`
    bool noBody;
    const char* error;  // the message the run stops with, or null
    int shells = 1;     // the closed shells of the solid
  };
  void ExpectRows(const std::vector<Row>& rows) {
    for (const Row& row : rows) {
      SCOPED_TRACE(row.what);
      KyrTestBrep& first = row.aFirst ? a_ : b_;
      KyrTestBrep& second = row.aFirst ? b_ : a_;
      if (row.error)
        ExpectError(row.entry, first, second, row.error);
      else if (row.noBody)
        ExpectNoBody(row.entry, first, second);
      else
        ExpectOperation(row.entry, first, second, row.solid, row.shells);
    }
  }

  KyrTestBrep& Box(KyrTestBrep& brep, const KyrMathPoint& lo, const KyrMathPoint& hi) {
    brep.MakeClosedBox(lo, hi);
    brep.Body()->Freeze();
    return brep;
  }

  KyrGeoFactory factory_;
  KyrTestBrep a_{factory_};
  KyrTestBrep b_{factory_};
};

const Solid kBoxA = {{8, 12, 6, 1}, 1, 8, {0, 0, 0}, {2, 2, 2}};

// A box and a copy of it on other cells: the union is the box again. The run goes through the
// flattening of the confusion limit edges, the confused faces' redress against their geometry,
// the absorption of coincident confused edges, the shrinking of confused faces, the scar
// position report along the confused faces' borders, the removal of their loops' dead ends, the
// take-over of the confused faces by the pieces of the shells' disconnection, the flattening of
// the confused faces' loops (the twin data's position read at a limit held by a confused face)
// and the propagation of positions over the skins.
TEST_F(KyrSubdCoincidentBoxesTest, UnionOfABoxAndItsCopy_IsTheBox) {
  Box(a_, KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
  Box(b_, KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
  ExpectOperation(&KyrTopologicalOperator::Union, a_, b_, kBoxA);
}

// The very same body given as both operands.
TEST_F(KyrSubdCoincidentBoxesTest, UnionOfABoxWithItself_IsTheBox) {
  Box(a_, KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
  ExpectOperation(&KyrTopologicalOperator::Union, a_, a_, kBoxA);
}

// Two boxes side by side on the whole face x = 2: the union is the 4x2x2 box, its faces on
// either side of the shared face merged into one (8 vertices, 12 edges, 6 faces), whichever
// operand comes first. The run passes the flattening of the confusion limit edges, the
// absorption of coincident confused edges and the shrinking of confused faces, the scar
// position report, the removal of the loops' dead ends and the flattening of the confused
// faces' loops; the faces beyond the shared face take their side from the confusion limits.
TEST_F(KyrSubdCoincidentBoxesTest, UnionOfBoxesSharingOneFace_IsOneBox) {
  Box(a_, KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
  Box(b_, KyrMathPoint(2, 0, 0), KyrMathPoint(4, 2, 2));
  const Solid joined = {{8, 12, 6, 1}, 1, 16, {0, 0, 0}, {4, 2, 2}};
  {
    SCOPED_TRACE("A+B");
    ExpectOperation(&KyrTopologicalOperator::Union, a_, b_, joined);
  }
  {
    SCOPED_TRACE("B+A");
    ExpectOperation(&KyrTopologicalOperator::Union, b_, a_, joined);
  }
}

// The differences of the same two boxes leave the first operand whole.
TEST_F(KyrSubdCoincidentBoxesTest, DifferenceOfBoxesSharingOneFace_IsTheFirstBox) {
  Box(a_, KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
  Box(b_, KyrMathPoint(2, 0, 0), KyrMathPoint(4, 2, 2));
  {
    SCOPED_TRACE("A-B");
    ExpectOperation(&KyrTopologicalOperator::Diff, a_, b_, kBoxA);
  }
  {
    SCOPED_TRACE("B-A");
    ExpectOperation(&KyrTopologicalOperator::Diff, b_, a_,
                    {{8, 12, 6, 1}, 1, 8, {2, 0, 0}, {4, 2, 2}});
  }
}

// B = [1,3]x[0,2]x[0,2] overlaps A along four coincident face pairs. The runs pass the
// decomposition of the confused faces cut by an intersection edge, the destruction of the
// outside pieces' confused loops, the redress of the kept confused faces, the cut of limit edges
// holding two vertices of one class at a corner of B (the piece up to the corner takes the
// confusion that ends there), the destruction of the pieces it shrinks to one point, the pairing
// of the twin homogenisation tables (an interval of no length at a corner ordered before the one
// leaving it), the gathering of the confused edges on the faces' boundaries and the
// intersection of the confused faces' loops by the cuttings, the validation of an intersection
// edge against a confused face (valid: the edge holds a confusion) and the class disconnection of
// the confused faces' loops (a limit edge's model edge is its limit's class), and the copy of a
// separated confused face's pieces onto its twin: the twin's intersection edges along its border
// are taken as they are (before, they were projected again, and the report dropped those
// duplicates with the limits they held), and the limits the twin's former loop holds there go
// with the piece's copy, and the destruction of the copies of the outside pieces (where nothing
// continues the border, the link stays), and the search of the piece that carries a confusion
// on (a confusion limit edge of the reference face stands for its limit's class). The union is
// the box [0,3]x[0,2]x[0,2]: the pieces of each side are merged and the corners of the other
// box on its long edges go (8 vertices, 12 edges and 6 faces).
TEST_F(KyrSubdCoincidentBoxesTest, BoxesOverlappingAlongFourFaces) {
  Box(a_, KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
  Box(b_, KyrMathPoint(1, 0, 0), KyrMathPoint(3, 2, 2));
  ExpectRows({
      {"union",
       &KyrTopologicalOperator::Union,
       true,
       {{8, 12, 6, 1}, 1, 12, {0, 0, 0}, {3, 2, 2}},
       false,
       nullptr},
      {"intersection",
       &KyrTopologicalOperator::Inter,
       true,
       {{8, 12, 6, 1}, 1, 4, {1, 0, 0}, {2, 2, 2}},
       false,
       nullptr},
      {"A-B",
       &KyrTopologicalOperator::Diff,
       true,
       {{8, 12, 6, 1}, 1, 4, {0, 0, 0}, {1, 2, 2}},
       false,
       nullptr},
      {"B-A",
       &KyrTopologicalOperator::Diff,
       false,
       {{8, 12, 6, 1}, 1, 4, {2, 0, 0}, {3, 2, 2}},
       false,
       nullptr},
  });
}

// B = [0,2]x[0,2]x[1,3] stacked on A with its four sides coincident with A's. The run passes the
// decomposition of the confused faces, the cut of a limit edge holding two vertices of one class
// and the destruction of the piece it shrinks to one point, the separation of every confused
// face, the transfer of twin cuttings in the report of the shells' vertices, the absorption of
// the degenerate intervals at the pairing of the twin tables and the gathering of the confused
// edges on the faces' boundaries, the absorption of homogenised cuttings and the point solutions
// joined to the edges of a face, the destruction of the outside pieces' copies and the point
// solutions at the ends of a kept pair (an end of the linked edge without intersection vertex
// gives its own point on its face). The union is the box [0,2]x[0,2]x[0,3]: the two pieces of
// each side are merged and the corners of the other box on its vertical edges go (8 vertices,
// 12 edges and 6 faces).
TEST_F(KyrSubdCoincidentBoxesTest, StackedBoxes_UnionIsOneBox) {
  Box(a_, KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
  Box(b_, KyrMathPoint(0, 0, 1), KyrMathPoint(2, 2, 3));
  ExpectOperation(&KyrTopologicalOperator::Union, a_, b_,
                  {{8, 12, 6, 1}, 1, 12, {0, 0, 0}, {2, 2, 3}});
}

// A box [1,4] x [0,2] x [0,1] against A = [0,2]^3, sharing A's bottom, front and back planes in
// part: the union is the L-shaped prism of volume 12 (its faces on the shared planes merged: 12
// vertices, 18 edges, 8 faces). It once came out as a wrong solid of volume 9.33.
TEST_F(KyrSubdCoincidentBoxesTest, UnionWithABoxAlongItsBottom_IsTheLShapedPrism) {
  Box(a_, KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
  Box(b_, KyrMathPoint(1, 0, 0), KyrMathPoint(4, 2, 1));
  ExpectOperation(&KyrTopologicalOperator::Union, a_, b_,
                  {{12, 18, 8, 1}, 1, 12, {0, 0, 0}, {4, 2, 2}});
}

// B = [1,3]x[1,3]x[0,2] shares only the planes z = 0 and z = 2 with A, over the square [1,2]^2.
// A's bottom and top faces are confused with B's in part: their copies carry new model vertices
// at A's corners, which absorb A's own, and the frozen vertical edges of A's untouched sides at
// those corners are replaced by copies on the new vertices (and B's likewise), so that every loop
// chains. Kept on the old vertices, the loops of those sides did not chain and bounded nothing:
// the union came out with 30 vertices and volume 6, A-B with 18 vertices. The union's top and
// bottom are each one face, A's and the L-shaped rest of B's merged: the prism on an 8-gon.
TEST_F(KyrSubdCoincidentBoxesTest, BoxesSharingTheirTopAndBottomPlanes) {
  Box(a_, KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
  Box(b_, KyrMathPoint(1, 1, 0), KyrMathPoint(3, 3, 2));
  ExpectRows({
      {"union",
       &KyrTopologicalOperator::Union,
       true,
       {{16, 24, 10, 1}, 1, 14, {0, 0, 0}, {3, 3, 2}},
       false,
       nullptr},
      {"intersection",
       &KyrTopologicalOperator::Inter,
       true,
       {{8, 12, 6, 1}, 1, 2, {1, 1, 0}, {2, 2, 2}},
       false,
       nullptr},
      {"A-B",
       &KyrTopologicalOperator::Diff,
       true,
       {{12, 18, 8, 1}, 1, 6, {0, 0, 0}, {2, 2, 2}},
       false,
       nullptr},
      {"B-A",
       &KyrTopologicalOperator::Diff,
       false,
       {{12, 18, 8, 1}, 1, 6, {1, 1, 0}, {3, 3, 2}},
       false,
       nullptr},
  });
}

// A slab [0,2]^2 x [0.5,1.5] across A, its four sides on A's and facing the same way: A minus
// the slab is two boxes, each a lump of its own with its own closed shell; the union is A, in
// either order (the cuts of A's sides at the slab's top and bottom go with the merge of the
// pieces of each side); the intersection is the slab. At the confusion limits along A's sides the slab's top and bottom
// lie inside A (the confused faces run the same way), where beside a shared face the faces
// beyond it lie outside the other box.
TEST_F(KyrSubdCoincidentBoxesTest, BoxAndASlabAcrossIt) {
  Box(a_, KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
  Box(b_, KyrMathPoint(0, 0, 0.5), KyrMathPoint(2, 2, 1.5));
  const Solid slab = {{8, 12, 6, 1}, 1, 4, {0, 0, 0.5}, {2, 2, 1.5}};
  ExpectRows({
      {"A-B",
       &KyrTopologicalOperator::Diff,
       true,
       {{16, 24, 12, 2}, 2, 4, {0, 0, 0}, {2, 2, 2}},
       false,
       nullptr,
       2},
      {"union",
       &KyrTopologicalOperator::Union,
       true,
       kBoxA,
       false,
       nullptr,
       1},
      {"B union A",
       &KyrTopologicalOperator::Union,
       false,
       kBoxA,
       false,
       nullptr,
       1},
      {"intersection", &KyrTopologicalOperator::Inter, true, slab, false, nullptr, 1},
      {"B inter A", &KyrTopologicalOperator::Inter, false, slab, false, nullptr, 1},
  });
}

// Boxes resting on part of a face of A = [0,2]^3. Whichever operand comes first, each operation
// gives its solid, or no body where the boxes share no volume, or stops with the error named.

// B = [0,4] x [0,2] x [0,1] overlaps A's lower half and goes on beside it, sharing A's bottom
// and its front and back planes in part: the union is the L-shaped prism (its faces on the
// shared planes merged: 12 vertices, 18 edges, 8 faces); the intersection is A's lower half,
// A-B its upper half and B-A the rest of B beside A.
TEST_F(KyrSubdCoincidentBoxesTest, BoxOverlappingAlongTheBottomAndBeyondIt) {
  Box(a_, KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
  Box(b_, KyrMathPoint(0, 0, 0), KyrMathPoint(4, 2, 1));
  ExpectRows({
      {"union", &KyrTopologicalOperator::Union, true,
       {{12, 18, 8, 1}, 1, 12, {0, 0, 0}, {4, 2, 2}}, false, nullptr},
      {"intersection", &KyrTopologicalOperator::Inter, true,
       {{8, 12, 6, 1}, 1, 4, {0, 0, 0}, {2, 2, 1}}, false, nullptr},
      {"A-B", &KyrTopologicalOperator::Diff, true,
       {{8, 12, 6, 1}, 1, 4, {0, 0, 1}, {2, 2, 2}}, false, nullptr},
      {"B-A", &KyrTopologicalOperator::Diff, false,
       {{8, 12, 6, 1}, 1, 4, {2, 0, 0}, {4, 2, 1}}, false, nullptr},
  });
}

// B = [0.5,1.5]^2 x [2,3] stands inside A's top face: the union is A with B on it (A's top keeps
// B's footprint as a hole loop: 11 faces); the intersection has no volume and gives no body;
// A-B is A and B-A is B. B's bottom is wholly confused with A's top: its own edges at the
// confusion limits stay of unknown side, like those of A's piece under it, and both stand on the
// other box as boundary skins. Given a side there (inside A), B's bottom was removed when
// classified first, and B-A stopped where A's piece found its confused skin no boundary.
TEST_F(KyrSubdCoincidentBoxesTest, BoxStandingInsideTheTopFace) {
  Box(a_, KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
  Box(b_, KyrMathPoint(0.5, 0.5, 2), KyrMathPoint(1.5, 1.5, 3));
  ExpectRows({
      {"union", &KyrTopologicalOperator::Union, true,
       {{16, 24, 11, 1}, 1, 9, {0, 0, 0}, {2, 2, 3}}, false, nullptr},
      {"intersection", &KyrTopologicalOperator::Inter, true, {}, true, nullptr},
      {"A-B", &KyrTopologicalOperator::Diff, true, kBoxA, false, nullptr},
      {"B-A", &KyrTopologicalOperator::Diff, false,
       {{8, 12, 6, 1}, 1, 1, {0.5, 0.5, 2}, {1.5, 1.5, 3}}, false, nullptr},
  });
}

// B = [2,4] x [0,2] x [0,1] beside A, its face x = 2 on the lower half of A's: the union is the
// L-shaped solid (A's side keeps its upper half, the faces on the shared planes merged: 12
// vertices, 18 edges, 8 faces), the intersection has no volume and gives no body, A-B is A and B-A is B.
// The runs pass the copies of the confused loops (a limit taken over from the replaced loop
// keeps the way its source runs the model edge), the dissolution of the pairs that were only a
// confusion (a border point already held stays with its vertex, and a vertex that holds the
// continuation already keeps it once: held on both sides, the homogenisation of the two uses of
// A's edge at (2,0,1) moved one side to the kept cutting and left the other behind, and the
// discarded cutting stopped the run), the decomposition of the confused faces whose loops run
// against them, the pieces of the plane x = 2 judged with their turning and the report of the
// confused edges onto the bounding edges.
TEST_F(KyrSubdCoincidentBoxesTest, BoxBesideTheLowerHalfOfASide) {
  Box(a_, KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
  Box(b_, KyrMathPoint(2, 0, 0), KyrMathPoint(4, 2, 1));
  ExpectRows({
      {"union", &KyrTopologicalOperator::Union, true,
       {{12, 18, 8, 1}, 1, 12, {0, 0, 0}, {4, 2, 2}}, false, nullptr},
      {"intersection", &KyrTopologicalOperator::Inter, true, {}, true, nullptr},
      {"A-B", &KyrTopologicalOperator::Diff, true, kBoxA, false, nullptr},
      {"B-A", &KyrTopologicalOperator::Diff, false,
       {{8, 12, 6, 1}, 1, 4, {2, 0, 0}, {4, 2, 1}}, false, nullptr},
  });
}

// B = [1,3] x [0.5,1.5] x [2,3] stands on A's top and overhangs its edge x = 2: the union is A
// with B on it (A's top keeps the notch under B, B's bottom the part beyond A: 12 faces); the
// intersection has no volume and gives no body; A-B is A and B-A is B (the pieces of A's top
// cut along B's footprint, and of B's bottom cut along A's edge, are merged again). The faces run opposite ways, so the copy of
// A's top loop is reversed in B's bottom; its decomposition walks it backwards with its edges
// turned (walked one way with the edges read the other, a bar began and ended off its
// connectors), and the pieces it gives turn against their location: each piece is judged
// inside or outside B's bottom with its edges read reversed (read as they run, the part of A's
// top beyond B was taken for the coincident part and the coincident part for the rest).
TEST_F(KyrSubdCoincidentBoxesTest, BoxStandingOnTheTopOverAnEdge) {
  Box(a_, KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
  Box(b_, KyrMathPoint(1, 0.5, 2), KyrMathPoint(3, 1.5, 3));
  ExpectRows({
      {"union", &KyrTopologicalOperator::Union, true,
       {{18, 28, 12, 1}, 1, 10, {0, 0, 0}, {3, 2, 3}}, false, nullptr},
      {"intersection", &KyrTopologicalOperator::Inter, true, {}, true, nullptr},
      {"A-B", &KyrTopologicalOperator::Diff, true,
       kBoxA, false, nullptr},
      {"B-A", &KyrTopologicalOperator::Diff, false,
       {{8, 12, 6, 1}, 1, 2, {1, 0.5, 2}, {3, 1.5, 3}}, false, nullptr},
  });
}

}  // namespace
