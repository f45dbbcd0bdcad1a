// Side positions of intersection vertices: merging two vertices' positions, reversal, positions
// left open at edge ends and spread across the InterLink, the corners cleared at edge ends, and
// the position-code conversions they rest on.

#include <gtest/gtest.h>

#include <array>
#include <ostream>

#include "KyrOrxHashTable.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdIntersectionTest.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdOperation.h"
#include "KyrSubdParameters.h"
#include "KyrSubdPositionCodes.h"
#include "KyrSubdSession.h"

using namespace KyrSubdIntersectionTest;

namespace {

constexpr unsigned kBadCode = 0x20008;
constexpr unsigned kBadOrientation = 0x20006;

using Positions = std::array<int, 4>;

Positions PositionsOf(const KyrSubdIntersectionVertex& v) {
  return {v.GetBeforeBefore(), v.GetBeforeAfter(), v.GetAfterBefore(), v.GetAfterAfter()};
}
void Set(KyrSubdIntersectionVertex& v, const Positions& p) {
  v.SetPositions(p[0], p[1], p[2], p[3]);
}

class KyrSubdIVPositionsTest : public OwedMembersCheck {};

// A pair of vertices joined by their InterLinks, each on an edge of its own.
struct Pair {
  EdgeWithEnds mineEdge, itsEdge;
  KyrSubdIntersectionVertex mine, its;
  Pair(int mineSide, int itsSide) {
    mineEdge.Place(mine, mineSide);
    itsEdge.Place(its, itsSide);
    mine.SetInterLink(&its);
    its.SetInterLink(&mine);
  }
  ~Pair() {
    mine.SetInterLink(nullptr);
    its.SetInterLink(nullptr);
    mine.RemoveFromContainer();
    its.RemoveFromContainer();
  }
};

struct EndsCase {
  const char* name;
  int mineSide, itsSide;
  Positions mine, its;  // from (0, 0, 0, 0) and (1, 1, 1, 1)
};
void PrintTo(const EndsCase& c, std::ostream* os) { *os << c.name; }
class KyrSubdIVEndsTest : public ::testing::TestWithParam<EndsCase> {};

}  // namespace

TEST_F(KyrSubdIVPositionsTest, MergePositions_UnknownTakesTheOtherAndConflictsRaiseUnlessTolerant) {
  KyrSubdIntersectionVertex a, b;
  Set(a, {4, 2, 4, 0});
  Set(b, {0, 2, 3, 4});
  a.MergePositions(&b, 0);
  EXPECT_EQ(PositionsOf(a), (Positions{0, 2, 3, 0}));
  EXPECT_EQ(PositionsOf(b), (Positions{0, 2, 3, 4}));  // the other vertex is left alone
  Set(a, {2, 4, 4, 4});
  Set(b, {0, 4, 1, 4});
  EXPECT_EQ(SubdCodeOf([&] { a.MergePositions(&b, 0); }), kAbort);
  Set(a, {2, 4, 4, 4});
  a.MergePositions(&b, 1);
  EXPECT_EQ(PositionsOf(a), (Positions{4, 4, 1, 4}));
}

TEST_F(KyrSubdIVPositionsTest, ReversePositions_TwiceGivesThePositionsBack) {
  KyrSubdIntersectionVertex v;
  for (int sign : {1, 2, 5}) {
    SCOPED_TRACE(sign);
    v.SetSign(sign);
    Set(v, {0, 1, 2, 3});
    v.ReversePositions(1);
    EXPECT_EQ(PositionsOf(v), (Positions{1, 0, 3, 2}));
    v.ReversePositions(1);
    EXPECT_EQ(PositionsOf(v), (Positions{0, 1, 2, 3}));
    v.ComputePositionsWithReversedSecondSign();  // nothing to reverse for these signs
    EXPECT_EQ(PositionsOf(v), (Positions{0, 1, 2, 3}));
  }
  v.SetSign(3);
  v.SetCrossing(2);
  EXPECT_EQ(SubdCodeOf([&] { v.ReversePositions(2); }), kBadOrientation);
  for (int sign : {0, 6}) {
    SCOPED_TRACE(sign);
    v.SetSign(sign);
    EXPECT_EQ(SubdCodeOf([&] { v.ReversePositions(1); }), kAbort);
    EXPECT_EQ(SubdCodeOf([&] { v.ComputePositionsWithReversedSecondSign(); }), kAbort);
  }
}

TEST_F(KyrSubdIVPositionsTest, ReversedSecondSign_ExchangesTheSplitHalves) {
  // Sign 3 with crossing 2 (main -1, secondary 1) splits its positions by halves; the other
  // secondary sign splits them the other way, and reversing with orientation -1 does the same.
  Pair pair(3, 3);
  pair.mine.SetSign(3);
  pair.mine.SetCrossing(2);
  pair.its.SetSign(3);
  pair.its.SetCrossing(3);  // main -1, secondary -1
  pair.mine.ComputePositionsFromCrossingPair();
  const Positions direct = PositionsOf(pair.mine);
  const Positions other = PositionsOf(pair.its);
  EXPECT_NE(direct, other);
  pair.mine.ComputePositionsWithReversedSecondSign();
  EXPECT_EQ(PositionsOf(pair.mine), other);
  // Sign 4 ("<>") reverses as sign 3 does: both orientations give back the two halves.
  pair.mine.SetSign(4);
  pair.mine.ReversePositions(1);
  EXPECT_EQ(PositionsOf(pair.mine), direct);
  pair.mine.ReversePositions(-1);
  EXPECT_EQ(PositionsOf(pair.mine), other);
}

TEST_P(KyrSubdIVEndsTest, SetUnknownPositionsAtEnds_OpensTheSidesThatLeaveTheEdges) {
  const EndsCase& c = GetParam();
  Pair pair(c.mineSide, c.itsSide);
  Set(pair.mine, {0, 0, 0, 0});
  Set(pair.its, {1, 1, 1, 1});
  pair.mine.SetUnknownPositionsAtEnds();
  EXPECT_EQ(PositionsOf(pair.mine), c.mine);
  EXPECT_EQ(PositionsOf(pair.its), c.its);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KyrSubdIVEndsTest,
    ::testing::Values(EndsCase{"StartStart", -1, -1, {4, 4, 4, 0}, {4, 4, 4, 1}},
                      EndsCase{"StartEnd", -1, 1, {4, 4, 0, 4}, {4, 1, 4, 4}},
                      EndsCase{"StartInside", -1, 3, {4, 4, 0, 0}, {4, 1, 4, 1}},
                      EndsCase{"EndEnd", 1, 1, {0, 4, 4, 4}, {1, 4, 4, 4}},
                      EndsCase{"InsideEnd", 3, 1, {0, 4, 0, 4}, {1, 1, 4, 4}},
                      EndsCase{"InsideInsideChangesNothing", 3, 3, {0, 0, 0, 0}, {1, 1, 1, 1}}),
    [](const ::testing::TestParamInfo<EndsCase>& info) { return info.param.name; });

TEST_F(KyrSubdIVPositionsTest, SpreadPositions_CopyWhatEachVertexKnowsIntoWhatItsEndOpens) {
  {
    Pair pair(1, 3);  // end of its edge against a vertex inside the other
    Set(pair.mine, {0, 4, 4, 4});
    Set(pair.its, {1, 4, 4, 4});
    pair.mine.SpreadPositionsAcrossInterLink();
    EXPECT_EQ(PositionsOf(pair.mine), (Positions{0, 4, 0, 0}));
    EXPECT_EQ(PositionsOf(pair.its), (Positions{1, 1, 4, 1}));
  }
  {
    Pair pair(-1, 1);  // start against end
    Set(pair.mine, {4, 4, 1, 4});
    Set(pair.its, {4, 0, 4, 4});
    pair.mine.SpreadPositionsAcrossInterLink();
    EXPECT_EQ(PositionsOf(pair.mine), (Positions{1, 4, 1, 4}));
    EXPECT_EQ(PositionsOf(pair.its), (Positions{0, 0, 4, 4}));
  }
  {
    Pair pair(3, 3);  // both inside their edges: no rule
    EXPECT_EQ(SubdCodeOf([&] { pair.mine.SpreadPositionsAcrossInterLink(); }), kAbort);
  }
  KyrSubdIntersectionVertex alone;
  EXPECT_EQ(SubdCodeOf([&] { alone.SpreadPositionsAcrossInterLink(); }), kAbort);
  EXPECT_EQ(SubdCodeOf([&] { alone.SetUnknownPositionsAtEnds(); }), kAbort);
}

TEST_F(KyrSubdIVPositionsTest, DetachFromContainerEnds_ClearsOnlyUnsetCornerPairs) {
  KyrSubdIntersectionVertex v, p;
  v.SetCuttingKind(1);
  p.SetCuttingKind(7);
  v.SetInterLink(&p);
  KyrSubdConfusionLimitVertex limit;
  limit.SetOriVsEdge(KyrSubdBooleanTrue);
  v.SetConfusionLimit(1, &limit);  // a real limit in one corner of the pairs (0, 0) and (1, 2)
  KyrSubdConfusionLimitVertex* unset = KyrSubdSession::GetUnsetCLV();
  v.DetachFromContainerEnds();
  EXPECT_EQ(v.GetConfusionLimit(0), nullptr);
  EXPECT_EQ(p.GetConfusionLimit(0), nullptr);
  EXPECT_EQ(v.GetConfusionLimit(1), &limit);  // never cleared
  EXPECT_EQ(p.GetConfusionLimit(2), unset);
  EXPECT_EQ(v.GetConfusionLimit(2), unset);  // not a pair of these locations
  EXPECT_EQ(v.GetConfusionLimit(3), unset);
  v.UnlinkConfusionLimit(1);
  p.SetCuttingKind(8);
  EXPECT_EQ(SubdCodeOf([&] { v.DetachFromContainerEnds(); }), kAbort);
  v.SetInterLink(nullptr);
}

TEST_F(KyrSubdIVPositionsTest, PositionCodes_MapEveryAcceptedValueAndRefuseTheOthers) {
  struct Decoded {
    int code, main, secondary;
  };
  for (const Decoded& d :
       {Decoded{1, 1, 2}, Decoded{2, -1, 1}, Decoded{3, -1, -1}, Decoded{4, -1, 0},
        Decoded{5, 0, 2}, Decoded{6, 2, 2}, Decoded{0, 77, 2}, Decoded{7, 77, 2}}) {
    SCOPED_TRACE(d.code);
    int32_t main = 77, secondary = 77;
    KyrSubdDecodePosition(d.code, main, secondary);
    EXPECT_EQ(main, d.main);
    EXPECT_EQ(secondary, d.secondary);
  }
  struct Side {
    int value, sign, index;
  };
  for (const Side& s : {Side{1, 1, 0}, Side{-1, -1, 1}, Side{3, 0, 2}, Side{4, 0, 3}, Side{5, 0, 4},
                        Side{0, 2, 5}}) {
    SCOPED_TRACE(s.value);
    EXPECT_EQ(KyrSubdPositionToSign(s.value), s.sign);
    EXPECT_EQ(KyrSubdPositionToIndex(s.value), s.index);
  }
  for (int code = 1; code <= 6; ++code) EXPECT_EQ(KyrSubdCodeToIndex(code), code - 1);
  EXPECT_EQ(SubdCodeOf([] { KyrSubdCodeToIndex(0); }), kBadCode);
  EXPECT_EQ(SubdCodeOf([] { KyrSubdCodeToIndex(-1); }), kBadCode);
  EXPECT_EQ(SubdCodeOf([] { KyrSubdPositionToSign(2); }), kBadCode);
  EXPECT_EQ(SubdCodeOf([] { KyrSubdPositionToIndex(6); }), kBadCode);
}

TEST_F(KyrSubdIVPositionsTest, Redress_OnlyAPairNotYetRedressed) {
  KyrSubdIntersectionVertex v, p;
  v.SetInterLink(&p);
  p.SetInterLink(&v);
  // In faces, the pair has no carrier, hence no orientation: every side is unknown.
  v.StoreContainerDimension(2);
  p.StoreContainerDimension(2);
  Set(v, {0, 1, 0, 1});
  Set(p, {1, 0, 1, 0});
  v.SetTopoStatus(1);
  EXPECT_EQ(SubdCodeOf([&] { v.Redress(); }), kAbort);  // the statuses differ
  p.SetTopoStatus(1);
  v.Redress();  // both redressed already: untouched
  EXPECT_EQ(PositionsOf(v), (Positions{0, 1, 0, 1}));
  v.SetTopoStatus(-1);
  p.SetTopoStatus(-1);
  v.Redress();
  EXPECT_EQ(PositionsOf(v), (Positions{4, 4, 4, 4}));
  EXPECT_EQ(PositionsOf(p), (Positions{4, 4, 4, 4}));
  EXPECT_EQ(v.GetTopoStatus(), 1);
  EXPECT_EQ(p.GetTopoStatus(), 1);
  v.SetInterLink(nullptr);
  p.SetInterLink(nullptr);
  KyrSubdIntersectionVertex alone;
  EXPECT_EQ(SubdCodeOf([&] { alone.Redress(); }), kAbort);
}

// The common support face of the two carriers is asked only while wires lying on a shell are
// intersected (the session's wires-on-shell mode), whatever the operation: without such a face
// every side of the pair is unknown. In any other intersection, the wire/shell one included,
// the sides come from the pair's sign and crossing codes.
TEST_F(KyrSubdIVPositionsTest, Redress_TheWiresOnShellModeAsksTheCommonSupportFace) {
  struct Row {
    const char* name;
    KyrSubdBoolean wiresOnShell;
    KyrSubdOperation operation;
    bool unknown;  // every side of both vertices ends unknown
  };
  const Row rows[] = {
      {"wires on a shell", KyrSubdBooleanTrue, KyrSubdOperationUnset, true},
      {"wires on a shell in a boolean session", KyrSubdBooleanTrue, KyrSubdOperationUnion, true},
      {"wires against a shell", KyrSubdBooleanFalse, KyrSubdOperationIntersectWireShell, false},
      {"a boolean", KyrSubdBooleanFalse, KyrSubdOperationUnion, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Pair pair(3, 3);
    for (KyrSubdIntersectionVertex* v : {&pair.mine, &pair.its}) {
      v->SetSign(3);
      v->SetCrossing(2);
      v->SetTopoStatus(-1);
    }
    KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters* parameters) {
      parameters->_WireOnShell = row.wiresOnShell;
      parameters->_OperationType = row.operation;
      pair.mine.Redress();
    });
    for (KyrSubdIntersectionVertex* v : {&pair.mine, &pair.its}) {
      EXPECT_EQ(v->GetTopoStatus(), 1);
      EXPECT_EQ(PositionsOf(*v) == (Positions{4, 4, 4, 4}), row.unknown)
          << PositionsOf(*v)[0] << PositionsOf(*v)[1] << PositionsOf(*v)[2] << PositionsOf(*v)[3];
    }
  }
}

TEST_F(KyrSubdIVPositionsTest, ReorderConfusionLimits_FollowsTheOrientations) {
  KyrSubdIntersectionVertex v;
  KyrSubdConfusionLimitVertex limits[4];
  for (int corner = 0; corner < 4; ++corner) {
    limits[corner].SetOriVsEdge(corner < 2 ? KyrSubdBooleanTrue : KyrSubdBooleanFalse);
    v.SetConfusionLimit(corner, &limits[corner]);
  }
  v.ReorderConfusionLimits(1, 1);  // the identity
  for (int corner = 0; corner < 4; ++corner)
    EXPECT_EQ(v.GetConfusionLimit(corner), &limits[corner]);
  v.ReorderConfusionLimits(-1, 1);  // the own edge reversed: start and end corners exchange
  EXPECT_EQ(v.GetConfusionLimit(0), &limits[2]);
  EXPECT_EQ(v.GetConfusionLimit(1), &limits[3]);
  EXPECT_EQ(v.GetConfusionLimit(2), &limits[0]);
  EXPECT_EQ(v.GetConfusionLimit(3), &limits[1]);
  EXPECT_EQ(SubdCodeOf([&] { v.ReorderConfusionLimits(2, 1); }), kAbort);
  v.ReorderConfusionLimits(-1, 1);
  KyrSubdConfusionLimitVertex* second = nullptr;
  KyrSubdConfusionLimitVertex* third = nullptr;
  EXPECT_EQ(v.GetConfusionLimitPair(second, third), &limits[0]);
  EXPECT_EQ(second, &limits[1]);
  EXPECT_EQ(third, &limits[3]);  // the fourth limit overwrites the third place
  for (int corner = 0; corner < 4; ++corner) v.UnlinkConfusionLimit(corner);
}

TEST_F(KyrSubdIVPositionsTest, ApplyCornerOrientations_RefusesAnUnknownOrientation) {
  Pair pair(3, 3);
  pair.mine.SetSign(1);
  pair.its.SetSign(1);
  Set(pair.mine, {0, 5, 0, 1});
  Set(pair.its, {1, 1, 5, 0});
  pair.mine.ApplyCornerOrientations(1, 1);  // both direct: only the unset sides are resolved
  EXPECT_EQ(PositionsOf(pair.mine), (Positions{0, 4, 0, 1}));
  EXPECT_EQ(PositionsOf(pair.its), (Positions{1, 1, 4, 0}));
  pair.mine.ApplyCornerOrientations(1, -1);  // each side takes its own orientation
  EXPECT_EQ(PositionsOf(pair.mine), (Positions{1, 4, 1, 0}));
  EXPECT_EQ(PositionsOf(pair.its), (Positions{0, 0, 4, 1}));
  EXPECT_EQ(SubdCodeOf([&] { pair.mine.ApplyCornerOrientations(2, 1); }), kAbort);
}

TEST_F(KyrSubdIVPositionsTest, FaceWalk_VisitsEachLinkedOccurrenceOnce) {
  KyrSubdIntersectionVertex a, b, c;
  a.MergeReportRings(&b);
  a.MergeReportRings(&c);  // a ring of three that leads back to a
  a.SetInterLink(&b);
  KyrOrxHashTable faces, visited;
  a._GetAllContainerFaces(0, faces, visited, 0);
  EXPECT_EQ(visited.Size(), 3);
  EXPECT_EQ(faces.Size(), 0);
  KyrOrxHashTable onlyLinks;
  a._GetAllContainerFaces(0, faces, onlyLinks, 1);  // flag 1: the ring is not walked
  EXPECT_EQ(onlyLinks.Size(), 2);
  a.SetInterLink(nullptr);
  a.ClearReportRing();
}

TEST_F(KyrSubdIVPositionsTest, ConfusionLimitOnSide_AnswersTheLimitOfThatSide) {
  KyrSubdIntersectionVertex v;
  KyrSubdConfusionLimitVertex limits[4];
  for (int corner = 0; corner < 4; ++corner)
    limits[corner].SetOriVsEdge(corner < 2 ? KyrSubdBooleanTrue : KyrSubdBooleanFalse);
  EXPECT_EQ(v.GetConfusionLimitOnSide(1), nullptr);  // unset corners count as absent
  v.SetConfusionLimit(1, &limits[1]);
  v.SetConfusionLimit(2, &limits[2]);
  EXPECT_EQ(v.GetConfusionLimitOnSide(1), &limits[1]);
  EXPECT_EQ(v.GetConfusionLimitOnSide(-1), &limits[2]);
  v.SetConfusionLimit(0, &limits[0]);
  v.SetConfusionLimit(3, &limits[3]);
  KyrSubdConfusionLimitVertex* second = &limits[0];
  EXPECT_EQ(v.GetConfusionLimitOnSide(1, &second), &limits[0]);
  EXPECT_EQ(second, &limits[1]);
  EXPECT_EQ(v.GetConfusionLimitOnSide(-1, &second), &limits[3]);
  EXPECT_EQ(second, &limits[2]);
  // Two limits and no place for the second: outside an operation that chooses, no answer.
  EXPECT_EQ(SubdCodeOf([&] { v.GetConfusionLimitOnSide(1); }), kAbort);
  EXPECT_EQ(SubdCodeOf([&] { v.GetConfusionLimitOnSide(0, &second); }), kAbort);
  EXPECT_EQ(second, nullptr);  // cleared first
  for (int corner = 0; corner < 4; ++corner) v.UnlinkConfusionLimit(corner);
}

TEST_F(KyrSubdIVPositionsTest, PairWith_MakesTwinsAndRedressesBoth) {
  KyrSubdIntersectionVertex a, b;
  Set(a, {0, 1, 0, 1});
  Set(b, {1, 1, 1, 1});
  a.PairWith(&b);
  EXPECT_EQ(a.GetInterLink(), &b);
  EXPECT_EQ(b.GetInterLink(), &a);
  for (KyrSubdIntersectionVertex* v : {&a, &b}) {
    EXPECT_EQ(PositionsOf(*v), (Positions{4, 4, 4, 4}));
    EXPECT_EQ(v->GetTopoStatus(), 1);
    EXPECT_EQ(v->GetOrigin(), KyrSubdBooleanTrue);
    for (int corner = 0; corner < 4; ++corner) EXPECT_EQ(v->GetConfusionLimit(corner), nullptr);
  }
  // Already paired: only the model vertices are made one, and two different ones are refused.
  KyrSubdIntersectionVertex c;
  a.PairWith(&c);
  EXPECT_EQ(a.GetInterLink(), &b);
  EXPECT_EQ(c.GetInterLink(), nullptr);
  EXPECT_EQ(SubdCodeOf([&] { a.PairWith(nullptr); }), kAbort);
  a.SetInterLink(nullptr);
  b.SetInterLink(nullptr);
}
