// The tests that accept an intersection element of the geometric check after all: a confused
// face lying on the common edges of two adjacent faces, and an intersection edge lying apart
// from its pair.

#include <gtest/gtest.h>

#include <string>

#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxOutput.h"
#include "KyrSubdArrayVqCellP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdOccurrenceCheckTests.h"
#include "KyrSubdTestOccurrence.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

using KyrSubdTest::CodeOf;

namespace {

// The code both null-argument checks expect from CodeOf. It equals the code of the error that an
// Extremity without a point returns.
constexpr unsigned kAbort = 0x2000d;

// The trace written by `work`.
std::string TraceOf(const std::function<void()>& work) {
  // The redirection has to be on before the work runs, and the text is copied into a string before
  // it is switched off again, so the result does not depend on the redirected output.
  KyrOrxOutput::RedirectStandardToStrings(true);
  work();
  const std::string trace = KyrOrxOutput::GetOut().GetText();
  KyrOrxOutput::RedirectStandardToStrings(false);
  return trace;
}

// Acceptance needs at least one boundary, and every boundary has to carry a cell that is an edge
// listed in the common array. One boundary that fails this refuses the whole face.
TEST(ConfusedFaceOnCommonEdge, OnlyBoundariesOnCommonEdgesAccept) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrVqCell* shared = KyrTestModel::Make(factory, &KyrVqEdge::CreationOrx)->CastToEdge();
  KyrVqCell* sharedToo = KyrTestModel::Make(factory, &KyrVqEdge::CreationOrx)->CastToEdge();
  KyrVqCell* elsewhere = KyrTestModel::Make(factory, &KyrVqEdge::CreationOrx)->CastToEdge();
  KyrVqCell* vertex = KyrTestModel::Make(factory, &KyrVqVertex::CreationOrx)->CastToVertex();
  KyrSubdArrayVqCellP common;
  common.Add(shared);
  common.Add(sharedToo);
  // The vertex is put among the common cells on purpose: the OnACommonVertex row then shows that
  // being listed is not enough when the cell is not an edge.
  common.Add(vertex);
  struct Row {
    const char* name;
    std::vector<KyrVqCell*> boundaries;
    KyrSubdBoolean expected;
  };
  // Two boundaries may share one common edge, as in the first row. The empty row guards against a
  // loop that accepts simply because it found nothing to refuse.
  const Row rows[] = {
      {"AlongOneCommonEdge", {shared, shared}, KyrSubdBooleanTrue},
      {"AlongTwoCommonEdges", {shared, sharedToo}, KyrSubdBooleanTrue},
      {"OneBoundaryElsewhere", {shared, elsewhere}, KyrSubdBooleanFalse},
      {"OnACommonVertex", {vertex}, KyrSubdBooleanFalse},
      {"BoundaryWithoutCell", {shared, nullptr}, KyrSubdBooleanFalse},
      {"NoBoundary", {}, KyrSubdBooleanFalse},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSubdTest::Occurrence face("cf", 2);
    // The face is handed raw pointers, so each boundary is allocated separately and keeps its
    // address when the vector grows.
    std::vector<std::unique_ptr<KyrSubdTest::Occurrence>> edges;
    for (KyrVqCell* cell : row.boundaries) {
      edges.push_back(std::make_unique<KyrSubdTest::Occurrence>("b", 1));
      edges.back()->SetClass(cell);
      face.AddBoundary(edges.back().get());
    }
    // Starts at a value that no row expects, so an answer that was never assigned cannot pass.
    KyrSubdBoolean answer = KyrSubdBooleanUnset;
    const std::string trace =
        TraceOf([&] { answer = KyrSubdConfusedFaceOnCommonEdgeTest(&face, &common); });
    EXPECT_EQ(answer, row.expected);
    // Accepting writes exactly this one line, while refusing must leave the trace empty.
    EXPECT_EQ(trace, row.expected == KyrSubdBooleanTrue ? "ConfusedFaceOnCommonEdge\n" : "");
  }
  KyrSubdTest::Occurrence face("cf", 2);
  EXPECT_EQ(CodeOf([&] { KyrSubdConfusedFaceOnCommonEdgeTest(nullptr, &common); }), kAbort);
  EXPECT_EQ(CodeOf([&] { KyrSubdConfusedFaceOnCommonEdgeTest(&face, nullptr); }), kAbort);
  EXPECT_TRUE(NoOwedMemberMet());
}

// An extremity at a given point, or without point.
class Extremity : public KyrSubdBoundingVertex {
 public:
  Extremity() = default;
  explicit Extremity(const KyrMathPoint& point) : point_(point), hasPoint_(true) {}
  // Without a point, the caller gets an error and its argument is left unchanged.
  KyrError* GetMathPoint(KyrMathPoint& point) override {
    if (!hasPoint_) return new KyrSubdInternalError(0x2000d);
    point = point_;
    return nullptr;
  }

 private:
  KyrMathPoint point_;
  bool hasPoint_ = false;
};

// The edge is accepted only when its pair is live, outside any container, has points, and neither
// end of one coincides with an end of the other within the resolution.
TEST(IntersectionEdgeTooLarge, AcceptsAnEdgeLyingApartFromItsPair) {
  ForgetOwedMembersMet();
  constexpr double kResolution = 1e-3;
  const KyrMathPoint a(0, 0, 0), b(1, 0, 0);
  const KyrMathVector apart(0, 2 * kResolution, 0);  // both ends moved by twice the resolution
  // Half the resolution, 0.0005 against 0.001, so the moved ends still count as coincident.
  const KyrMathVector near(0, kResolution / 2, 0);
  struct Row {
    const char* name;
    bool pair, deadPair, containedPair;
    KyrMathPoint pairStart, pairEnd;
    // When false, both pair ends are built without a point and the coordinates of the row are
    // ignored.
    bool pairPoints;
    KyrSubdBoolean expected;
  };
  // The dead and contained pairs lie apart like the accepted PairApart, so only their state can
  // explain the refusal. In ReversedPairOnTheEdge the two starts are 1 apart, yet the answer is
  // false: ends must also be compared crosswise. OneEndShared has distances 0 and 0.002, and the
  // single coinciding end is enough to refuse.
  const Row rows[] = {
      {"NoPair", false, false, false, a, b, true, KyrSubdBooleanFalse},
      {"DeadPair", true, true, false, a + apart, b + apart, true, KyrSubdBooleanFalse},
      {"PairInAContainer", true, false, true, a + apart, b + apart, true, KyrSubdBooleanFalse},
      {"PairOnTheEdge", true, false, false, a, b, true, KyrSubdBooleanFalse},
      {"ReversedPairOnTheEdge", true, false, false, b, a, true, KyrSubdBooleanFalse},
      {"PairWithinTheResolution", true, false, false, a + near, b + near, true,
       KyrSubdBooleanFalse},
      {"OneEndShared", true, false, false, a, b + apart, true, KyrSubdBooleanFalse},
      {"PairApart", true, false, false, a + apart, b + apart, true, KyrSubdBooleanTrue},
      {"ReversedPairApart", true, false, false, b + apart, a + apart, true, KyrSubdBooleanTrue},
      {"PairWithoutPoints", true, false, false, a, b, false, KyrSubdBooleanFalse},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Extremity start(a), end(b);
    Extremity pairStart = row.pairPoints ? Extremity(row.pairStart) : Extremity();
    Extremity pairEnd = row.pairPoints ? Extremity(row.pairEnd) : Extremity();
    KyrSubdIntersectionEdge edge, pair;
    KyrSubdTest::Occurrence container("container", 2);
    edge.SetStart(&start);
    edge.SetEnd(&end);
    pair.SetStart(&pairStart);
    pair.SetEnd(&pairEnd);
    // In the NoPair row the pair is still built but never linked, so the edge has nothing to be
    // compared with.
    if (row.pair) edge.SetInter(&pair);
    if (row.deadPair) pair.SetCollectorMark(1);
    if (row.containedPair) pair.SetContainerAndDimension(&container, 1);
    EXPECT_EQ(KyrSubdIntersectionEdgeTooLargeTest(&edge, kResolution), row.expected);
    // Locals are destroyed in reverse order, so the container would go before the pair. The links
    // are therefore undone here, while every object they refer to is still alive.
    if (row.containedPair) pair.ResetContainer();
    pair.SetCollectorMark(0);
    edge.SetInter(nullptr);
    for (KyrSubdIntersectionEdge* e : {&edge, &pair}) {
      e->SetStart(nullptr);
      e->SetEnd(nullptr);
    }
  }
  EXPECT_EQ(CodeOf([&] { KyrSubdIntersectionEdgeTooLargeTest(nullptr, kResolution); }), kAbort);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
