// Positioning of intersection edges against face surfaces: the answer of a confused edge, the
// answer read from the end vertices, and the double dispatch of positions and separations.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdArrayVqVertexP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFace.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionTest.h"
#include "KyrSubdSettings.h"
#include "KyrSubdTwinVertexData.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrVqVertex.h"

namespace {

using KyrSubdIntersectionTest::kAbort;
using KyrSubdIntersectionTest::OwedMembersCheck;
using KyrTestModel::SubdCodeOf;

// An intersection edge between two model vertices whose end vertices carry positions against
// the 2D disconnection of the face surface.
class KyrSubdIEPositioning : public OwedMembersCheck {
 protected:
  // The ends get distinct model vertices, one unit apart on the x axis, and are linked to the
  // edge. They carry no twin data yet, so a test that needs positions on them calls Positions
  // first.
  void SetUp() override {
    OwedMembersCheck::SetUp();
    SetFactory(&factory_);
    ends_[0].SetClass(brep_.Vertex(KyrMathPoint(0, 0, 0)));
    ends_[1].SetClass(brep_.Vertex(KyrMathPoint(1, 0, 0)));
    edge_.LinkStart(&ends_[0]);
    edge_.LinkEnd(&ends_[1]);
  }
  // The edge, its ends and the surface are members held by value, so the links between them are
  // cut by hand before the destructors run. The factory is withdrawn only after the last of them
  // has let go.
  void TearDown() override {
    const KyrSubdArrayOccurenceP* contents = surface_.GetLowerDimContents();
    // A test whose edge was answered In leaves it among the surface's contents, while other tests
    // leave it out or leave no list at all. Hence the null test and the search before unlinking.
    if (contents && contents->Find(&edge_) >= 0) surface_.UnlinkLowerDimContent(&edge_, 0);
    // Some tests put the edge in a face that is local to the test body, so the container is
    // dropped here for them.
    edge_.ResetContainer();
    edge_.SetConfusedEdge(nullptr);
    edge_.SetStart(nullptr);
    edge_.SetEnd(nullptr);
    for (KyrSubdBoundingVertex& end : ends_) end.SetClass(nullptr);
    SetFactory(nullptr);
    OwedMembersCheck::TearDown();
  }
  // Gives the end vertices the positions `start` and `end` (KyrSubdPosition codes).
  void Positions(int start, int end) {
    const int codes[2] = {start, end};
    for (int k = 0; k < 2; ++k) {
      // The twin data has to exist before its position code can be written through the pointer.
      ends_[k].CreateTwinData();
      // The code is stored unsigned: a position of -1 goes in as 0xFFFFFFFF.
      ends_[k].GetTwinData()->SetPositionCode(static_cast<uint32_t>(codes[k]));
    }
  }

  // Declaration order matters: brep_ is built from factory_, and since members die in reverse
  // order, the edge goes first and the factory last.
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrSubdFaceSurface surface_;
  KyrSubdBoundingVertex ends_[2];
  KyrSubdIntersectionEdge edge_;
};

TEST_F(KyrSubdIEPositioning, AnEdgeWithAConfusedEdgeIsOnTheBoundary) {
  KyrSubdConfusedEdge confused;
  edge_.SetConfusedEdge(&confused);
  // Whatever its ends say.
  Positions(1, -1);
  // The ends 1 and -1 alone would raise 0x20006, as the StartInEndOut row shows. Getting Boundary
  // here proves that the confused edge is looked at before the ends.
  EXPECT_EQ(edge_.IsPositionnedByFaceSurface(&surface_), KyrSubdPositionBoundary);
  EXPECT_EQ(edge_.GetContainerDimension(), 0);
  // The same answer through the double dispatch of a confusion: a confused face, or a confused
  // edge asking through its Position.
  edge_.SetContainerDimension(-1);
  EXPECT_EQ(edge_.IsPositionnedByConfusion(&surface_), KyrSubdPositionBoundary);
  EXPECT_EQ(edge_.GetContainerDimension(), 0);
  // Set back to -1 so that the 0 read below can only come from the next call, not from the one
  // before.
  edge_.SetContainerDimension(-1);
  KyrSubdPosition position = KyrSubdPositionUnset;
  // The position comes back twice, as the return value and in the second argument, which starts
  // unset so that a missing write shows.
  EXPECT_EQ(confused.Position(&edge_, position), KyrSubdPositionBoundary);
  EXPECT_EQ(position, KyrSubdPositionBoundary);
  EXPECT_EQ(edge_.GetContainerDimension(), 0);
}

TEST_F(KyrSubdIEPositioning, PositioningByAConfusionNeedsAConfusedEdge) {
  KyrSubdConfusedEdge asker;
  // The asker is never attached to the edge. Both calls abort because the edge has no confused
  // edge of its own, whoever is asking.
  EXPECT_EQ(SubdCodeOf([&] { edge_.IsPositionnedByConfusion(&surface_); }), kAbort);
  EXPECT_EQ(SubdCodeOf([&] { edge_.IsPositionnedByConfusedEdge(&asker); }), kAbort);
}

struct EndsRow {
  std::string name;
  int start, end;
  // Since 0 selects the error branch, a row cannot expect a position whose code is 0.
  int answer;      // the position answered, 0 for an error
  unsigned error;  // the error code when no answer
  bool linked;     // the edge became a content of the face surface
};
void PrintTo(const EndsRow& row, std::ostream* os) { *os << row.name; }

class KyrSubdIEPositioningByEnds : public KyrSubdIEPositioning,
                                   public ::testing::WithParamInterface<EndsRow> {};

TEST_P(KyrSubdIEPositioningByEnds, TheEndsDecideWhenOneOfThemIsInOrOut) {
  const EndsRow& row = GetParam();
  Positions(row.start, row.end);
  if (row.answer != 0) {
    EXPECT_EQ(edge_.IsPositionnedByFaceSurface(&surface_), row.answer);
  } else {
    EXPECT_EQ(SubdCodeOf([&] { edge_.IsPositionnedByFaceSurface(&surface_); }), row.error);
  }
  // Read after both branches, so the error rows also prove that a refused edge was not linked
  // before the error was raised.
  const KyrSubdArrayOccurenceP* contents = surface_.GetLowerDimContents();
  const bool linked = contents && contents->Find(&edge_) >= 0;
  EXPECT_EQ(linked, row.linked);
}

// The start is not treated like the end. Boundary at the end after an In start (1, 3) aborts,
// while the reverse (3, 1) gives 0x20010. An unknown or unset start (2 or 4) gives way to an In
// end: the answer is 1 and the edge is linked.
INSTANTIATE_TEST_SUITE_P(Table, KyrSubdIEPositioningByEnds,
                         ::testing::Values(EndsRow{"StartInEndOut", 1, -1, 0, 0x20006u, false},
                                           EndsRow{"StartOutEndIn", -1, 1, 0, 0x20006u, false},
                                           EndsRow{"StartInEndBoundary", 1, 3, 0, kAbort, false},
                                           EndsRow{"StartInEndIn", 1, 1, 1, 0, true},
                                           EndsRow{"StartInEndUnknown", 1, 2, 1, 0, true},
                                           EndsRow{"StartUnknownEndIn", 2, 1, 1, 0, true},
                                           EndsRow{"StartUnsetEndIn", 4, 1, 1, 0, true},
                                           EndsRow{"StartBoundary", 3, 1, 0, 0x20010u, false},
                                           EndsRow{"StartError", 5, 2, 0, 0x20010u, false}),
                         [](const auto& info) { return info.param.name; });

// The table compares only the code 0x20006 for this pair; here the class of the error is checked
// as well.
TEST_F(KyrSubdIEPositioning, StartInAndEndOutIsAPropagationError) {
  Positions(1, -1);
  try {
    edge_.IsPositionnedByFaceSurface(&surface_);
    ADD_FAILURE() << "no error";
  } catch (const KyrSubdInternalError& e) {
    EXPECT_TRUE(e.IsAKindOf("KyrSubdPropagatePositionIntError"));
  }
}

TEST_F(KyrSubdIEPositioning, ADeadOrMissingArgumentIsRefused) {
  KyrSubdArrayOccurenceP pieces;
  KyrSubdOccurence* none = nullptr;
  KyrSubdPosition position = KyrSubdPositionUnset;
  EXPECT_EQ(SubdCodeOf([&] { edge_.IsPositionnedByFaceSurface(nullptr); }), kAbort);
  EXPECT_EQ(SubdCodeOf([&] { edge_.Position(nullptr, position); }), kAbort);
  EXPECT_EQ(SubdCodeOf([&] { edge_.Separate(none, pieces); }), kAbort);
  EXPECT_EQ(SubdCodeOf([&] { edge_.ValidateIntersection(nullptr, pieces); }), kAbort);
  KyrSubdStatus status = KyrSubdStatusUnset;
  KyrSubdBoolean cleaning = KyrSubdBooleanUnset;
  KyrSubdArrayOccurenceP selection;
  EXPECT_EQ(SubdCodeOf([&] {
              edge_.IntersectAndSelect(none, nullptr, 1, status, &pieces, selection, &cleaning);
            }),
            kAbort);
  // The call above lacks the occurrence. This one supplies it and leaves out the cleaning flag
  // instead.
  KyrSubdOccurence* holder = &surface_;
  EXPECT_EQ(SubdCodeOf([&] {
              edge_.IntersectAndSelect(holder, nullptr, 1, status, &pieces, selection, nullptr);
            }),
            kAbort);
  EXPECT_EQ(
      SubdCodeOf([&] { edge_.IsHomogenizationSelectedByConfusedFace(nullptr, status, pieces); }),
      kAbort);
}

// A face that answers 2 (separated away) once its flattened count is raised, 1 before (no
// data of its own, so that it fits the pool of its class).
class SeparatedFace : public KyrSubdFace {
 public:
  KyrSubdStatus IsSeparatedByIntersectionEdge(KyrSubdIntersectionEdge*,
                                              KyrSubdArrayOccurenceP& pieces) override {
    // The face lists itself whichever answer it gives, so the number of pieces counts the calls.
    pieces.Add(this);
    return GetFlattened() > 0 ? KyrSubdStatusReplaced : KyrSubdStatusKept;
  }
};

TEST_F(KyrSubdIEPositioning, AnOccurrenceThatIsSeparatedAwayGoesToTheGarbage) {
  KyrSubdArrayOccurenceP pieces;
  // Allocated with new because the garbage deletes it once it is separated away; the test must not
  // delete it itself.
  auto* kept = new SeparatedFace;
  // Separate may null the pointer it is given, so it works on this second one while kept still
  // reaches the face.
  KyrSubdOccurence* treated = kept;
  EXPECT_EQ(edge_.Separate(treated, pieces), KyrSubdStatusKept);
  EXPECT_EQ(treated, kept);
  kept->UpdateFlattened(1);
  // Outside a session the garbage deletes it at once.
  EXPECT_EQ(edge_.Separate(treated, pieces), KyrSubdStatusReplaced);
  // From here on kept points to a deleted face, and pieces holds that address twice, once per
  // call. Only the count may be read.
  EXPECT_EQ(treated, nullptr);
  EXPECT_EQ(pieces.GetCount(), 2);
}

TEST_F(KyrSubdIEPositioning, AnEdgeCurveSeparatesOnlyAnEdgeConfusedWithOneOfItsEdges) {
  KyrSubdEdgeCurve curve;
  KyrSubdConfusedEdge confused;
  KyrSubdArrayOccurenceP pieces;
  EXPECT_EQ(SubdCodeOf([&] { edge_.IsSeparatedByEdgeCurve(&curve, pieces); }), kAbort);
  edge_.SetConfusedEdge(&confused);
  EXPECT_EQ(SubdCodeOf([&] { edge_.IsSeparatedByEdgeCurve(&curve, pieces); }), kAbort);
  // The third state is the accepted one: no confused edge aborts, a confused edge without a
  // container aborts, and one contained in this very curve is kept, with the edge itself as the
  // single piece.
  confused.SetContainer(&curve);
  EXPECT_EQ(edge_.IsSeparatedByEdgeCurve(&curve, pieces), KyrSubdStatusKept);
  ASSERT_EQ(pieces.GetCount(), 1);
  EXPECT_EQ(pieces[0], &edge_);
  confused.SetContainer(nullptr);
}

TEST_F(KyrSubdIEPositioning, APairInsideFacesIsNoValidIntersectionOfTwoFaces) {
  KyrSubdIntersectionEdge inter;
  KyrSubdFace faceA, faceB;
  edge_.SetInter(&inter);
  inter.SetInter(&edge_);
  // Dimension 1 places each edge inside its face, as opposed to the 0 that a confused edge gives
  // on the boundary.
  edge_.SetContainerAndDimension(&faceA, 1);
  inter.SetContainerAndDimension(&faceB, 1);
  KyrSubdArrayVqVertexP vertices;
  KyrSubdArrayVqEdgeP edges;
  EXPECT_EQ(edge_.IsValidIntersection(&faceA, &faceB, vertices, edges), KyrSubdBooleanFalse);
  // Without its linked edge the pair cannot be tested.
  edge_.SetInter(nullptr);
  EXPECT_EQ(SubdCodeOf([&] { edge_.IsValidIntersection(&faceA, &faceB, vertices, edges); }),
            kAbort);
  // The faces are declared after inter and so are destroyed before it; its container must be
  // dropped while they still exist. TearDown does the same for edge_.
  inter.ResetContainer();
  inter.SetInter(nullptr);
}

}  // namespace
