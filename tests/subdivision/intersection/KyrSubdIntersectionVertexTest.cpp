// The intersection vertex: defaults, packed flags, location and dimension, corners, links,
// report rings, container, isolation and registration.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "KyrCartesianPoint.h"
#include "KyrCrvParam.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrOrxOutput.h"
#include "KyrOrxPool.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayFaceP.h"
#include "KyrSubdArrayVqVertexP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdIntersectionLevels.h"
#include "KyrSubdIntersectionTest.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdTwinVertexData.h"
#include "KyrSubdVirtualEdge.h"
#include "KyrSurParam.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"

using namespace KyrSubdIntersectionTest;

namespace {

// Checks the intersection vertex from its packed flags up to its links with edges, limits,
// bounding vertices, partners and report rings. Most tests build a vertex by hand, call one
// operation and read both sides of each link, since some setters write one side only and others
// both. The cutting kind drives much of this: 1 and 2 place the vertex at an edge's start and end,
// 7 inside it. Behaviour that depends on a level is run at or above the threshold and one below
// it. As in the edge tests, refusals are compared as codes and links are undone before the objects
// go.
class KyrSubdIntersectionVertexTest : public OwedMembersCheck {};

// The shared marker that fills the corners of a new vertex. It is not null: null in a corner means
// that a limit was unlinked or the marker cleared, so tests must tell the two apart.
KyrSubdConfusionLimitVertex* Unset() { return KyrSubdSession::GetUnsetCLV(); }

// Stands `limit` at the end of its edge that suits `corner`: the start for the start corners 0
// and 1, the end for 2 and 3. A bound limit's side must agree with that end.
void StandAtCorner(KyrSubdConfusionLimitVertex& limit, int corner) {
  limit.SetOriVsEdge(corner < 2 ? KyrSubdBooleanTrue : KyrSubdBooleanFalse);
}

}  // namespace

// ---- Defaults and identity ----------------------------------------------------------------

TEST_F(KyrSubdIntersectionVertexTest, NewVertex_HasTheDefaultsOfItsConstructor) {
  struct Row {
    const char* name;
    bool onPoint;
    uint32_t wordA;
  };
  // The two constructors differ only in crossing and sign, 5 on an empty vertex and 6 on one made
  // with a point. Both are packed in the first word: 5 and 6 differ by the bits of 3, and the two
  // words differ by exactly 3 at bit 18 and 3 at bit 21. The second word is the same for both.
  for (const Row& row : {Row{"empty", false, 0x2db52e7fu}, Row{"on a point", true, 0x2dd92e7fu}}) {
    SCOPED_TRACE(row.name);
    KyrSubdIntersectionVertex* v =
        row.onPoint ? new KyrSubdIntersectionVertex(nullptr) : new KyrSubdIntersectionVertex;
    EXPECT_EQ(v->GetFlagWordA(), row.wordA);
    EXPECT_EQ(v->GetFlagWordB(), 0x1fa6du);
    EXPECT_EQ(v->GetContainerDimension(), -1);
    EXPECT_EQ(v->GetCuttingKind(), 9);
    for (int corner = 0; corner < 4; ++corner) {
      // The plain getter hands out the marker, while GetSetConfusionLimit turns it into null, for
      // callers that want a real limit or nothing.
      EXPECT_EQ(v->GetConfusionLimit(corner), Unset());
      EXPECT_EQ(v->GetSetConfusionLimit(corner), nullptr);
    }
    // With no bounding vertex and no limit in a corner the vertex stands as a point solution;
    // binding a limit to a corner, as the corner test does, makes this FALSE.
    EXPECT_EQ(v->IsPointSolution(), KyrSubdBooleanTrue);
    EXPECT_EQ(v->CountLinks(), 0);
    EXPECT_EQ(v->HasConfusionLimit(), KyrSubdBooleanFalse);
    EXPECT_EQ(v->GetBeforeBefore(), 5);
    EXPECT_EQ(v->GetAfterAfter(), 5);
    EXPECT_EQ(v->GetMultiConfused(), KyrSubdBooleanFalse);
    EXPECT_EQ(v->GetPositionMerge(), KyrSubdBooleanTrue);
    EXPECT_EQ(v->GetOrigin(), KyrSubdBooleanUnset);
    EXPECT_EQ(v->GetTopoStatus(), 2);
    EXPECT_EQ(v->GetCrossing(), row.onPoint ? 6 : 5);
    EXPECT_EQ(v->GetSign(), row.onPoint ? 6 : 5);
    EXPECT_EQ(v->IsLyingOn(), KyrSubdBooleanFalse);
    EXPECT_EQ(v->GetInterLink(), nullptr);
    EXPECT_EQ(v->GetReport(), nullptr);
    KyrSubdOccurence* dead = v;
    EXPECT_EQ(KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead), KyrSubdBooleanTrue);
  }
}

TEST_F(KyrSubdIntersectionVertexTest, Identity_AndPool) {
  const long before = KyrOrxPoolStats::Live("KyrSubdIntersectionVertex");
  auto* v = new KyrSubdIntersectionVertex;
  EXPECT_EQ(KyrOrxPoolStats::Live("KyrSubdIntersectionVertex"), before + 1);
  EXPECT_EQ(KyrOrxPoolStats::BlockCount("KyrSubdIntersectionVertex"), 150);
  EXPECT_EQ(v->GetSubdType(), 0x10000001u);
  EXPECT_STREQ(v->IsA(), "KyrSubdIntersectionVertex");
  EXPECT_EQ(v->GetOrxSubdType(), 666);
  EXPECT_EQ(v->GetStaticMemoryBytes(), sizeof(KyrSubdIntersectionVertex));
  EXPECT_EQ(v->IsModifiable(), KyrSubdBooleanTrue);
  char buffer[64] = "";
  v->GetName(buffer, KyrSubdBooleanTrue);
  EXPECT_STREQ(buffer, "IV");
  v->GetName(buffer, KyrSubdBooleanFalse);
  EXPECT_STREQ(buffer, "SubdIntersectionVertex");
  v->GetName(nullptr, KyrSubdBooleanTrue);  // nothing written, nothing raised
  // Deleted directly instead of through the collector call; the pool gets its block back either
  // way, and the live count returns to `before`.
  delete v;
  EXPECT_EQ(KyrOrxPoolStats::Live("KyrSubdIntersectionVertex"), before);
}

// ---- Packed flags ---------------------------------------------------------------------------

TEST_F(KyrSubdIntersectionVertexTest, TriStates_AreStoredInThreeBitsWithoutTouchingTheOthers) {
  using Setter = void (KyrSubdIntersectionVertex::*)(KyrSubdBoolean);
  using Getter = KyrSubdBoolean (KyrSubdIntersectionVertex::*)() const;
  // One flag under test: its setter and getter, the word that holds it and the lowest of its three
  // bits.
  struct Field {
    const char* name;
    Setter set;
    Getter get;
    bool wordA;
    int shift;
  };
  const Field fields[] = {
      {"MultiConfused", &KyrSubdIntersectionVertex::SetMultiConfused,
       &KyrSubdIntersectionVertex::GetMultiConfused, true, 3},
      {"PositionMerge", &KyrSubdIntersectionVertex::SetPositionMerge,
       &KyrSubdIntersectionVertex::GetPositionMerge, true, 6},
      {"Mixed", &KyrSubdIntersectionVertex::SetMixed, &KyrSubdIntersectionVertex::GetMixed, true,
       9},
      {"Origin", &KyrSubdIntersectionVertex::SetOrigin, &KyrSubdIntersectionVertex::GetOrigin, true,
       15},
      {"Coincidence", &KyrSubdIntersectionVertex::SetCoincidence,
       &KyrSubdIntersectionVertex::GetCoincidence, false, 11},
      {"PotentialMissing", &KyrSubdIntersectionVertex::SetPotentialMissing,
       &KyrSubdIntersectionVertex::GetPotentialMissing, false, 14},
  };
  struct Value {
    int written;
    uint32_t stored;
    KyrSubdBoolean read;
  };
  // FALSE is -1, which three bits can only hold as 7, so the getter has to turn 7 back into -1.
  // UNSET is stored as 2, and a value outside the known ones, such as 5, is stored as UNSET too
  // instead of being cut to its low bits.
  const Value values[] = {{1, 1, KyrSubdBooleanTrue},
                          {-1, 7, KyrSubdBooleanFalse},
                          {0, 0, static_cast<KyrSubdBoolean>(0)},
                          {2, 2, KyrSubdBooleanUnset},
                          {5, 2, KyrSubdBooleanUnset}};
  for (const Field& field : fields) {
    for (const Value& value : values) {
      SCOPED_TRACE(std::string(field.name) + " " + std::to_string(value.written));
      KyrSubdIntersectionVertex v;
      // Both words are read before the setter runs, so that the checks below can show that nothing
      // but the flag's own bits moved.
      const uint32_t otherA = v.GetFlagWordA(), otherB = v.GetFlagWordB();
      (v.*field.set)(static_cast<KyrSubdBoolean>(value.written));
      EXPECT_EQ((v.*field.get)(), value.read);
      const uint32_t word = field.wordA ? v.GetFlagWordA() : v.GetFlagWordB();
      EXPECT_EQ((word >> field.shift) & 7u, value.stored);
      // For Origin, at shift 15, the mask leaves out bits 15 to 17. Every other bit of that word
      // must equal what was read before, and the other word must be unchanged as a whole.
      const uint32_t mask = ~(7u << field.shift);
      EXPECT_EQ(word & mask, (field.wordA ? otherA : otherB) & mask);
      EXPECT_EQ(field.wordA ? v.GetFlagWordB() : v.GetFlagWordA(), field.wordA ? otherB : otherA);
    }
  }
}

TEST_F(KyrSubdIntersectionVertexTest, SidePositions_CombineInPairsThroughThePositionTable) {
  KyrSubdIntersectionVertex v;
  EXPECT_EQ(SubdCodeOf([&] { v.GetBeforePosition(); }), kAbort);  // still UNSET
  EXPECT_EQ(SubdCodeOf([&] { v.GetAfterPosition(); }), kAbort);
  // The arguments go BeforeBefore, BeforeAfter, AfterBefore, AfterAfter; the before position reads
  // the first two and the after position the last two.
  v.SetPositions(0, 0, 1, 1);
  EXPECT_EQ(v.GetBeforePosition(), KyrSubdPositionIn);
  EXPECT_EQ(v.GetAfterPosition(), KyrSubdPositionIn);  // NEGATIVE twice, seen from the other side
  // Before is the raw entry at (BeforeBefore, BeforeAfter): OPPOSITE_DIRECTION then POSITIVE is
  // IN. After is the transposed entry reversed: (POSITIVE, OPPOSITE_DIRECTION) reads the same IN
  // and answers OUT; the raw entry there would be UNKNOWN.
  v.SetPositions(3, 0, 0, 3);
  EXPECT_EQ(v.GetBeforePosition(), KyrSubdPositionIn);
  EXPECT_EQ(v.GetAfterPosition(), KyrSubdPositionOut);
  // Each pair is now the other way round. Before reads the raw entry for POSITIVE then
  // OPPOSITE_DIRECTION, which is UNKNOWN; after reads the transposed entry, the same one, and
  // reversing UNKNOWN leaves it UNKNOWN.
  v.SetPositions(0, 3, 3, 0);
  EXPECT_EQ(v.GetBeforePosition(), KyrSubdPositionUnknown);
  EXPECT_EQ(v.GetAfterPosition(), KyrSubdPositionUnknown);
  // One UNSET, 5, in a pair is enough to refuse it. ResolveUnsetPositions turns each 5 into 4 and
  // leaves the 1 alone; the pair then reads (4, 1), which has an entry and answers UNKNOWN.
  v.SetPositions(5, 1, 5, 5);
  EXPECT_EQ(SubdCodeOf([&] { v.GetBeforePosition(); }), kAbort);
  v.ResolveUnsetPositions();
  EXPECT_EQ(v.GetBeforeBefore(), 4);
  EXPECT_EQ(v.GetBeforeAfter(), 1);
  EXPECT_EQ(v.GetAfterBefore(), 4);
  EXPECT_EQ(v.GetAfterAfter(), 4);
  EXPECT_EQ(v.GetBeforePosition(), KyrSubdPositionUnknown);
  EXPECT_EQ(KyrSubdVertexGetAfterPosition(&v), KyrSubdPositionUnknown);
}

// ---- Location and dimension ---------------------------------------------------------------

TEST_F(KyrSubdIntersectionVertexTest, CuttingKind_DecidesTheContainerDimension) {
  struct Row {
    int dimensionBefore;
    int location;
    unsigned error;
    int dimensionAfter;
  };
  // Kinds 1 and 2 store dimension 0 and kind 7 stores 1, over what was there: in the last row 2
  // becomes 0. Kind 8 keeps the dimension it finds. Kind 9 is accepted only while the dimension is
  // still -1, and 3 and 0 are refused without touching it.
  const Row rows[] = {
      {-1, 1, 0, 0},     {-1, 2, 0, 0},       {-1, 7, 0, 1},       {-1, 8, 0, -1},
      {1, 8, 0, 1},      {0, 8, 0, 0},        {-1, 9, 0, -1},      {0, 9, kAbort, 0},
      {1, 9, kAbort, 1}, {-1, 3, kAbort, -1}, {-1, 0, kAbort, -1}, {2, 1, 0, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.dimensionBefore) + " / " + std::to_string(row.location));
    KyrSubdIntersectionVertex v;
    v.StoreContainerDimension(row.dimensionBefore);
    EXPECT_EQ(SubdCodeOf([&] { v.SetCuttingKind(row.location); }), row.error);
    EXPECT_EQ(v.GetContainerDimension(), row.dimensionAfter);
    EXPECT_EQ(v.GetCuttingKind(), row.location);  // stored before it is judged
    // The check answers 1 for the stored kind and 0 for a different one. It looks at the stored
    // value only, so it also answers 1 for a kind that SetCuttingKind has just refused.
    EXPECT_EQ(v.CheckLocation(row.location), 1);
    EXPECT_EQ(v.CheckLocation(row.location + 1), 0);
  }
}

// The relimitation keeps a vertex inside its support edge or at one of its ends and dissolves
// the partner of one beyond the ends; an unset location is refused.
TEST_F(KyrSubdIntersectionVertexTest, RedressGeomVsTopo_FollowsTheLocationOnTheSupportEdge) {
  struct Row {
    int location;
    unsigned error;
    KyrSubdStatus answer;
  };
  const Row rows[] = {{1, 0, KyrSubdStatusKept},
                      {2, 0, KyrSubdStatusKept},
                      {7, 0, KyrSubdStatusKept},
                      {8, 0, KyrSubdStatusReplaced},
                      {9, kAbort, KyrSubdStatusUnset}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.location);
    KyrSubdIntersectionVertex v;
    // Kind 9 can be set only while the dimension is -1, so this keeps the setter from raising in
    // the last row and leaves the refusal to RedressGeomVsTopo.
    v.StoreContainerDimension(-1);
    v.SetCuttingKind(row.location);
    // Starts at UNSET so that the row of kind 9, where the call raises before anything is
    // assigned, can be compared like the others.
    KyrSubdStatus answer = KyrSubdStatusUnset;
    EXPECT_EQ(SubdCodeOf([&] { answer = v.RedressGeomVsTopo(); }), row.error);
    EXPECT_EQ(answer, row.answer);
  }
}

// Only edges compute a healed result: a vertex answers as every occurrence does, "not offered"
// (0x20002), and meets no marker on the way.
TEST_F(KyrSubdIntersectionVertexTest, ComputeHealedResult_IsNotOfferedByAVertex) {
  KyrSubdIntersectionVertex v;
  KyrSubdIntersectionVertex other;
  EXPECT_EQ(SubdCodeOf([&] { v.ComputeHealedResult(&other, &other, 1); }), 0x20002u);
}

TEST_F(KyrSubdIntersectionVertexTest, ExtremityKind_IsInsideUnlessTheSupportPointIsGiven) {
  KyrSubdIntersectionVertex v;
  EXPECT_EQ(SubdCodeOf([&] { v.SetExtremityKind(nullptr, 1); }), kAbort);
  // A point that is not the support point: inside the edge, whatever the orientation.
  KyrPoint* other = reinterpret_cast<KyrPoint*>(&v);  // compared only, never read
  v.SetExtremityKind(other, 1);
  // Inside means kind 7, and dimension 1 comes with it, just as when the kind is set directly.
  EXPECT_EQ(v.GetCuttingKind(), 7);
  EXPECT_EQ(v.GetContainerDimension(), 1);
}

// ---- Corners ------------------------------------------------------------------------------

TEST_F(KyrSubdIntersectionVertexTest, Corners_LinkBackAndRefuseToDropABoundLimit) {
  KyrSubdIntersectionVertex v;
  KyrSubdConfusionLimitVertex a, b;
  EXPECT_EQ(SubdCodeOf([&] { v.GetConfusionLimit(4); }), kAbort);
  EXPECT_EQ(SubdCodeOf([&] { v.GetConfusionLimit(-1); }), kAbort);
  // The limit has to stand at the right end of its edge before it is bound: corner 2 is an end
  // corner, so its orientation is made FALSE first.
  StandAtCorner(a, 2);
  // Binding writes both sides: the corner holds a, and a names v and takes 2 as its side.
  v.SetConfusionLimit(2, &a);
  EXPECT_EQ(a.GetLimit(), &v);
  EXPECT_EQ(a.GetSide(), 2);  // an undecided side takes the corner
  EXPECT_EQ(v.GetConfusionLimit2(), &a);
  EXPECT_EQ(v.FindConfusionLimitCorner(&a), 2);
  EXPECT_EQ(SubdCodeOf([&] { v.FindConfusionLimitCorner(&b); }), kBrokenLink);
  EXPECT_EQ(v.CountConfusionLimits(), 1);
  EXPECT_EQ(v.IsPointSolution(), KyrSubdBooleanFalse);
  EXPECT_EQ(KyrSubdVertexHasConfusionLimit(&v), KyrSubdBooleanTrue);
  // a still points back: it may not be replaced.
  EXPECT_EQ(SubdCodeOf([&] { v.SetConfusionLimit(2, &b); }), kAbort);
  // Writes the corner and nothing else, so for a moment v holds b while a still names v. Putting a
  // back restores the agreement before UnlinkConfusionLimit undoes both sides.
  v.ReplaceConfusionLimit(2, &b);  // no back link is touched
  EXPECT_EQ(a.GetLimit(), &v);
  EXPECT_EQ(b.GetLimit(), nullptr);
  v.ReplaceConfusionLimit(2, &a);
  v.UnlinkConfusionLimit(2);
  EXPECT_EQ(a.GetLimit(), nullptr);
  // An unlinked corner becomes null and does not go back to the marker; a second unlink at the
  // same corner then finds no limit and is refused.
  EXPECT_EQ(v.GetConfusionLimit(2), nullptr);
  EXPECT_EQ(SubdCodeOf([&] { v.UnlinkConfusionLimit(2); }), kAbort);
  // The three corners that were never used still hold the marker; this turns them into null, so
  // that all four now read the same.
  v.ClearUnsetConfusionLimits();
  for (int corner = 0; corner < 4; ++corner) EXPECT_EQ(v.GetConfusionLimit(corner), nullptr);
}

// Unlinking names a corner; an index outside the four corners names none and does nothing, and
// the limits in the corners stay.
TEST_F(KyrSubdIntersectionVertexTest, UnlinkConfusionLimit_OutsideTheCornersDoesNothing) {
  KyrSubdIntersectionVertex v;
  KyrSubdConfusionLimitVertex a;
  StandAtCorner(a, 1);
  v.SetConfusionLimit(1, &a);
  for (int corner : {-1, 4, 5}) {
    SCOPED_TRACE(corner);
    // The answer depends on the kind of index: outside 0 to 3 this call is silent, whereas
    // GetConfusionLimit raises for such an index and UnlinkConfusionLimit itself raises for a
    // valid corner that holds null.
    EXPECT_EQ(SubdCodeOf([&] { v.UnlinkConfusionLimit(corner); }), 0u);
    EXPECT_EQ(v.GetConfusionLimit(1), &a);
    EXPECT_EQ(a.GetLimit(), &v);
  }
  v.UnlinkConfusionLimit(1);
  EXPECT_EQ(a.GetLimit(), nullptr);
}

TEST_F(KyrSubdIntersectionVertexTest, StartAndEndCorners_FollowTheOrientation) {
  struct Row {
    bool start;
    int orientation;
    int corner;
  };
  // The corner is 0 for a start and 2 for an end, plus 1 when the orientation is -1. An end with
  // orientation -1 therefore lands in corner 3, and the limit takes 3 as its side.
  for (const Row& row : {Row{true, 1, 0}, Row{true, -1, 1}, Row{false, 1, 2}, Row{false, -1, 3}}) {
    KyrSubdIntersectionVertex v;
    KyrSubdConfusionLimitVertex limit;
    StandAtCorner(limit, row.corner);
    if (row.start)
      v.SetStartConfusionLimits(&limit, row.orientation);
    else
      v.SetEndConfusionLimits(&limit, row.orientation);
    EXPECT_EQ(v.GetConfusionLimit(row.corner), &limit) << row.corner;
    EXPECT_EQ(limit.GetLimit(), &v);
    EXPECT_EQ(limit.GetSide(), row.corner);
    limit.SetLimit(nullptr);
  }
  KyrSubdIntersectionVertex v;
  KyrSubdConfusionLimitVertex limit;
  StandAtCorner(limit, 0);
  v.SetStartConfusionLimits(&limit, 1);
  // The call has to notice that the limit is already there. Taken for a former limit being
  // replaced, it would move to corner 1 as the next test shows, and stand in two corners.
  v.SetStartConfusionLimits(&limit, 1);  // the same limit again stays at corner 0 only
  EXPECT_EQ(v.GetConfusionLimit(0), &limit);
  EXPECT_EQ(v.GetConfusionLimit(1), Unset());
  EXPECT_EQ(v.CountConfusionLimits(), 1);
  // Orientations other than 1 and -1 choose no corner and are refused, as is a null limit.
  EXPECT_EQ(SubdCodeOf([&] { v.SetStartConfusionLimits(&limit, 2); }), kAbort);
  EXPECT_EQ(SubdCodeOf([&] { v.SetEndConfusionLimits(nullptr, 1); }), kAbort);
}

TEST_F(KyrSubdIntersectionVertexTest, CornerZeroSetTwice_MovesOrDropsTheFirstLimitByLevel) {
  // From "Laydown_VertexOnMissing" on, the first limit moves to corner 1 when that is free;
  // otherwise, and below the level, it loses its back link and stays nowhere.
  KyrSoftwareConfiguration newest;
  KyrSoftwareConfiguration atLevel;
  atLevel.SetOrxLevel("", KyrSubdLaydownVertexOnMissingThreshold());
  KyrSoftwareConfiguration older;
  older.SetOrxLevel("", KyrSubdLaydownVertexOnMissingThreshold() - 1);
  // Makes sure that the older configuration really reads below the threshold; otherwise its row
  // would run the same branch as the other three.
  ASSERT_LT(older.GetOrxLevel(""), KyrSubdLaydownVertexOnMissingThreshold());
  struct Row {
    const char* name;
    KyrSoftwareConfiguration* configuration;
    bool cornerOneTaken;
    bool moved;
  };
  // The rows separate the two conditions for a move: the level must be reached and corner 1 must
  // be free. The row exactly at the threshold shows that the level itself already counts as
  // reached.
  const Row rows[] = {{"newest, corner 1 free", &newest, false, true},
                      {"newest, corner 1 taken", &newest, true, false},
                      {"at the level, corner 1 free", &atLevel, false, true},
                      {"older, corner 1 free", &older, false, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSubdIntersectionVertex v;
    KyrSubdConfusionLimitVertex first, second, taken;
    // All three stand at the start of their edges, which suits corner 0 as well as corner 1:
    // `first` may move from one to the other, and `taken` goes straight to corner 1.
    for (KyrSubdConfusionLimitVertex* limit : {&first, &second, &taken}) StandAtCorner(*limit, 0);
    if (row.cornerOneTaken) v.SetConfusionLimit(1, &taken);
    v.SetStartConfusionLimits(&first, 1, row.configuration);
    v.SetStartConfusionLimits(&second, 1, row.configuration);
    EXPECT_EQ(v.GetConfusionLimit(0), &second);
    if (row.moved) {
      EXPECT_EQ(v.GetConfusionLimit(1), &first);
      EXPECT_EQ(first.GetLimit(), &v);
    } else {
      EXPECT_EQ(first.GetLimit(), nullptr);
      // Corner 1 must hold what it held before: `taken`, or else the marker. Searching for the
      // marker gives 1 because corner 0 holds `second`, so 1 is the first corner where the marker
      // stands.
      EXPECT_EQ(v.FindConfusionLimitCorner(row.cornerOneTaken ? &taken : Unset()), 1);
    }
    for (KyrSubdConfusionLimitVertex* limit : {&first, &second, &taken}) limit->SetLimit(nullptr);
  }
}

// ---- InterLink and bounding links ---------------------------------------------------------

TEST_F(KyrSubdIntersectionVertexTest, InterLink_FormerPartnerForgetsItFromTheLevelOn) {
  struct Row {
    const char* name;
    bool older;
    bool formerStillPointsBack;
  };
  for (const Row& row : {Row{"newest", false, false}, Row{"older", true, true}}) {
    SCOPED_TRACE(row.name);
    KyrSubdIntersectionVertex a, b, c;
    KyrSoftwareConfiguration configuration;
    if (row.older)
      configuration.SetOrxLevel("SubdIV_CheckInterLink", KyrSubdCheckInterLinkThreshold() - 1);
    KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters* parameters) {
      // The level is looked up through the session parameters, so the configuration has to be in
      // place before the links are made. It is a local object and is taken off again before the
      // session closes.
      parameters->SetConfiguration(&configuration);
      // Each side of the pair is written by its own call. After the next line a and b name each
      // other, which is the state in which the third call has a former partner to deal with.
      a.SetInterLink(&b);
      b.SetInterLink(&a);
      a.SetInterLink(&c);
      parameters->SetConfiguration(nullptr);
    });
    // Every way of asking for the partner must agree on c, whatever the level; the level only
    // decides what is left on b's side.
    EXPECT_EQ(a.GetInterLink(), &c);
    EXPECT_EQ(a.GetTwin(), &c);
    EXPECT_EQ(a.RetrieveIntersector(), &c);
    EXPECT_EQ(b.GetInterLink(), row.formerStillPointsBack ? &a : nullptr);
    EXPECT_EQ(KyrSubdIntersectionVertexGetInter(&a), &c);
  }
}

TEST_F(KyrSubdIntersectionVertexTest, BoundingLinks_FillTheFreeSidesAndPointBack) {
  KyrSubdIntersectionVertex v;
  KyrSubdBoundingVertex first, second, third;
  // The first bounding vertex goes to side 1 and a second one to side -1. The twin data of the
  // bounding vertex carries the link back to v.
  v.LinkBoundingVertex(&first);
  ASSERT_NE(first.GetTwinData(), nullptr);  // made on the way
  EXPECT_EQ(first.GetTwinData()->GetInter(), &v);
  EXPECT_EQ(KyrSubdIntersectionVertexGetBoundingVertex(&v, 1), &first);
  v.LinkBoundingVertex(&first);  // holds an intersection vertex already: nothing
  EXPECT_EQ(v.GetBoundingLink(-1), nullptr);
  v.LinkBoundingVertex(&second);
  EXPECT_EQ(v.GetBoundingLink(-1), &second);
  EXPECT_EQ(v.CountLinks(), 2);
  EXPECT_EQ(KyrSubdIntersectionVertexIsFree(&v), KyrSubdBooleanFalse);
  v.LinkBoundingVertex(&third);  // no side left: the vertex only points to it
  EXPECT_EQ(third.GetTwinData()->GetInter(), &v);
  EXPECT_EQ(v.CountLinks(), 2);
  int status = 0;
  // The status tells what was found: 2 while both sides are taken, 1 once a side is empty. Only in
  // the second case is anything written.
  v.MarkBoundingLinkUnset(nullptr, status);
  EXPECT_EQ(status, 2);  // both links set: they stay
  // Clears side 1 of v and the link back in the twin data together. Side 1 is then the empty side
  // that takes the marker in the next call.
  v.UnlinkBoundingVertex(&first);
  EXPECT_EQ(v.GetBoundingLink(1), nullptr);
  EXPECT_EQ(first.GetTwinData()->GetInter(), nullptr);
  v.MarkBoundingLinkUnset(nullptr, status);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(v.GetBoundingLink(1), Unset());
  // Side 1 now holds the marker, which is not null, and side -1 still holds `second`. Both are
  // emptied, with the member call and with the free function, before the vertex is asked whether
  // it is free.
  v.ClearBoundingLink(1);
  v.ClearBoundingLink(3);  // another side: nothing
  KyrSubdIntersectionVertexSetBoundingVertex(&v, -1, nullptr);
  EXPECT_EQ(v.IsFree(), KyrSubdBooleanTrue);
  // `third` never had a side in v, so no unlinking by side could reach its twin data. The back
  // links that may remain are cleared by hand before the twin data themselves are cleaned away.
  third.GetTwinData()->SetInter(nullptr);
  second.GetTwinData()->SetInter(nullptr);
  for (KyrSubdBoundingVertex* b : {&first, &second, &third}) b->CleanTwin(KyrSubdBooleanTrue);
}

// ---- Report rings -------------------------------------------------------------------------

namespace {
// The members of the ring through `start`, in ring order from `start`.
std::vector<KyrSubdIntersectionVertex*> Ring(KyrSubdIntersectionVertex* start) {
  // A vertex outside any ring gives a list of just itself. The walk stops at null or on coming
  // back to `start`, and gives up beyond 20 members, so links that loop without passing through
  // `start` again end in a failed comparison and not in an endless loop.
  std::vector<KyrSubdIntersectionVertex*> members{start};
  for (KyrSubdIntersectionVertex* m = start->GetReport(); m && m != start; m = m->GetReport()) {
    members.push_back(m);
    if (members.size() > 20) break;
  }
  return members;
}
bool Holds(const std::vector<KyrSubdIntersectionVertex*>& ring, KyrSubdIntersectionVertex* v) {
  // Counts instead of searching, because a member listed twice is as wrong as one that is absent.
  int count = 0;
  for (KyrSubdIntersectionVertex* m : ring) count += m == v ? 1 : 0;
  return count == 1;
}
}  // namespace

TEST_F(KyrSubdIntersectionVertexTest, ReportRings_JoinLeaveAndMerge) {
  KyrSubdIntersectionVertex a, b, c, d, e;
  // A vertex may not be its own ring: linking it to itself is refused by both calls, and merging
  // with null is refused as well.
  EXPECT_EQ(SubdCodeOf([&] { a.SetReport(&a); }), kAbort);
  EXPECT_EQ(SubdCodeOf([&] { a.MergeReportRings(&a); }), kAbort);
  EXPECT_EQ(SubdCodeOf([&] { a.MergeReportRings(nullptr); }), kAbort);

  a.MergeReportRings(&b);  // neither in a ring: a ring of two
  EXPECT_EQ(a.GetReport(), &b);
  EXPECT_EQ(b.GetReport(), &a);
  b.LeaveReportRing();  // leaving a ring of two leaves both alone
  EXPECT_EQ(a.GetReport(), nullptr);
  EXPECT_EQ(b.GetReport(), nullptr);

  a.MergeReportRings(&b);
  a.MergeReportRings(&c);  // only a in a ring: c right after a
  EXPECT_EQ(Ring(&a), (std::vector<KyrSubdIntersectionVertex*>{&a, &c, &b}));
  d.MergeReportRings(&a);  // only a in a ring: d right after a
  EXPECT_EQ(Ring(&a), (std::vector<KyrSubdIntersectionVertex*>{&a, &d, &c, &b}));
  c.LeaveReportRing();
  EXPECT_EQ(Ring(&a), (std::vector<KyrSubdIntersectionVertex*>{&a, &d, &b}));
  EXPECT_EQ(c.GetReport(), nullptr);

  // A lone edge merged into a ring of three, then two rings merged: every member once.
  c.MergeReportRings(&e);
  // The rings a, d, b and c, e give 3 + 2 = 5 members. Only size and membership are checked here;
  // the order after joining two rings has its own test.
  a.MergeReportRings(&c);
  const std::vector<KyrSubdIntersectionVertex*> ring = Ring(&a);
  EXPECT_EQ(ring.size(), 5u);
  for (KyrSubdIntersectionVertex* v : {&a, &b, &c, &d, &e}) EXPECT_TRUE(Holds(ring, v));

  // Called on one member, it empties the report link of every vertex in the ring.
  a.ClearReportRing();
  for (KyrSubdIntersectionVertex* v : {&a, &b, &c, &d, &e}) EXPECT_EQ(v->GetReport(), nullptr);
}

// Two vertices already in one ring are joined: merging them again changes nothing, in a ring
// of two (which the moves would break into a chain) as in a larger one, from either side.
TEST_F(KyrSubdIntersectionVertexTest, ReportRings_MergingTwoMembersOfOneRingKeepsIt) {
  KyrSubdIntersectionVertex a, b, c;
  a.MergeReportRings(&b);
  a.MergeReportRings(&b);
  b.MergeReportRings(&a);
  EXPECT_EQ(a.GetReport(), &b);
  EXPECT_EQ(b.GetReport(), &a);
  a.MergeReportRings(&c);
  const std::vector<KyrSubdIntersectionVertex*> three = Ring(&a);
  // The ring is a -> c -> b. In each pair the second vertex lies two steps after the first, so
  // looking only at the first one's next member would not find it: the ring has to be walked to
  // see that the two are already joined.
  for (auto pair : {std::make_pair(&a, &b), std::make_pair(&b, &c), std::make_pair(&c, &a)}) {
    pair.first->MergeReportRings(pair.second);
    EXPECT_EQ(Ring(&a), three);
    // Ring also stops at null, so equal lists do not yet prove a ring. The link from the last
    // member back to a does.
    EXPECT_EQ(Ring(&a).back()->GetReport(), &a);
  }
  b.LeaveReportRing();  // the ring still leads back to each member
  EXPECT_EQ(Ring(&a), (std::vector<KyrSubdIntersectionVertex*>{&a, &c}));
  a.ClearReportRing();
}

// Joining two rings: the members of B's ring, taken from B on, each go right after A, so that
// B's former members follow A (in the reverse of their walk) before A's former successors.
TEST_F(KyrSubdIntersectionVertexTest, ReportRings_TheOtherRingFollowsTheVertex) {
  KyrSubdIntersectionVertex a, b, c, d, e, f;
  a.MergeReportRings(&b);
  a.MergeReportRings(&c);  // a -> c -> b
  d.MergeReportRings(&e);
  d.MergeReportRings(&f);  // d -> f -> e
  ASSERT_EQ(Ring(&a), (std::vector<KyrSubdIntersectionVertex*>{&a, &c, &b}));
  ASSERT_EQ(Ring(&d), (std::vector<KyrSubdIntersectionVertex*>{&d, &f, &e}));
  // The members are taken in the order d, f, e, each placed right after a: first a, d, c, b, then
  // a, f, d, c, b, and at last a, e, f, d, c, b.
  a.MergeReportRings(&d);
  EXPECT_EQ(Ring(&a), (std::vector<KyrSubdIntersectionVertex*>{&a, &e, &f, &d, &c, &b}));
  a.ClearReportRing();
}

TEST_F(KyrSubdIntersectionVertexTest, ReportRing_ThatDoesNotLeadBackIsRefused) {
  KyrSubdIntersectionVertex a, b, c;
  // SetReport writes a single link and leaves the other vertex alone, which allows an open chain
  // that merging would not build.
  a.SetReport(&b);
  b.SetReport(&c);  // c ends the chain: a is not reached again
  // To leave, a has to find the member that points to it, so that this one can be linked to a's
  // successor. The walk goes to b, then c, then null, without meeting a.
  EXPECT_EQ(SubdCodeOf([&] { a.LeaveReportRing(); }), kAbort);
  b.SetReport(nullptr);
  a.SetReport(nullptr);
}

// ---- Container ----------------------------------------------------------------------------

TEST_F(KyrSubdIntersectionVertexTest, Container_DimensionMustFitAndAContainedVertexStays) {
  KyrSubdEdgeCurve edge;
  KyrSubdBoundingVertex vertex;
  KyrSubdIntersectionVertex v;
  EXPECT_EQ(SubdCodeOf([&] { v.GetIsoDimContainer(); }), kAbort);  // dimension unset
  EXPECT_EQ(SubdCodeOf([&] { v.IsPlacedAtVertex(); }), kAbort);
  v.SetContainerDimension(0);
  EXPECT_EQ(SubdCodeOf([&] { v.SetContainer(&edge); }), kAbort);  // an edge is not dimension 0
  v.SetContainer(&vertex);
  EXPECT_EQ(v.GetContainer(), &vertex);
  EXPECT_EQ(v.GetSupportOccurence(), &vertex);
  EXPECT_EQ(v.IsPlacedAtVertex(), KyrSubdBooleanTrue);
  // The bounding vertex is still the container and fits only dimension 0. Moving to the edge
  // therefore takes the call that changes both together.
  EXPECT_EQ(SubdCodeOf([&] { v.SetContainerDimension(1); }), kAbort);
  v.SetContainerAndDimension(&edge, 1);
  EXPECT_EQ(v.GetIsoDimContainer(), KyrSubdBooleanFalse);
  EXPECT_EQ(v.GetCarrier(), &edge);
  v.ResetContainer();
  EXPECT_EQ(v.GetContainer(), nullptr);
  EXPECT_EQ(v.GetContainerDimension(), -1);

  v.SetCuttingKind(7);
  // Unlike SetContainer, this also enters the vertex in the edge's contents. From then on the
  // container is held on both sides, and a plain SetContainer, which would change only one, is
  // refused.
  v.LinkOnEdgeByKind(&edge);
  EXPECT_EQ(v.GetContainer(), &edge);
  EXPECT_EQ(v.IsContainedInSomeDimContents(), 1);
  EXPECT_EQ(edge.GetLowerDimContentsCount(), 1);
  EXPECT_EQ(SubdCodeOf([&] { v.SetContainer(&vertex); }), kAbort);  // contained
  // The container of a contained vertex changes only from the current one, at its dimension.
  KyrSubdEdgeCurve next;
  // The first call names `next` as the current container although it is `edge`; the second names
  // the right one but gives dimension 0, which does not fit an edge.
  EXPECT_EQ(SubdCodeOf([&] { v.ChangeContainerOfContent(&next, &edge, 1); }), kAbort);
  EXPECT_EQ(SubdCodeOf([&] { v.ChangeContainerOfContent(&edge, &next, 0); }), kAbort);
  v.ChangeContainerOfContent(&edge, &next, 1);
  EXPECT_EQ(v.GetContainer(), &next);
  // Moved back, so that `edge` is the container again when the vertex leaves the contents below.
  v.ChangeContainerOfContent(&next, &edge, 1);
  // Leaving the contents keeps the container; adding back sets the contained mark again.
  v.RemoveFromContainerContents();
  EXPECT_EQ(edge.GetLowerDimContentsCount(), 0);
  EXPECT_EQ(v.IsContainedInSomeDimContents(), 0);
  EXPECT_EQ(v.GetContainer(), &edge);
  // The same move that went through before is refused now, because the vertex is no longer listed
  // in its container's contents.
  EXPECT_EQ(SubdCodeOf([&] { v.ChangeContainerOfContent(&edge, &next, 1); }), kAbort);
  v.AddInContainerContents();
  EXPECT_EQ(edge.GetLowerDimContentsCount(), 1);
  EXPECT_EQ(v.IsContainedInSomeDimContents(), 1);
  // Does both steps in one: the edge's contents lose the vertex, and the container field is
  // cleared, which RemoveFromContainerContents left set.
  v.RemoveFromContainer();
  EXPECT_EQ(edge.GetLowerDimContentsCount(), 0);
  EXPECT_EQ(v.GetContainer(), nullptr);
  EXPECT_EQ(v.IsContainedInSomeDimContents(), 0);
}

TEST_F(KyrSubdIntersectionVertexTest, LinkOnEdgeByKind_PlacesTheVertexByItsLocation) {
  struct Row {
    int location;
    int where;  // 0 start vertex, 1 end vertex, 2 the edge
  };
  for (const Row& row : {Row{1, 0}, Row{2, 1}, Row{7, 2}}) {
    SCOPED_TRACE(row.location);
    KyrSubdEdgeCurve edge;
    KyrSubdBoundingVertex start, end;
    edge.LinkStart(&start);
    edge.LinkEnd(&end);
    KyrSubdIntersectionVertex v;
    v.SetCuttingKind(row.location);
    v.LinkOnEdgeByKind(&edge);
    // At kinds 1 and 2 the container is the bounding vertex at that end, at kind 7 the edge
    // itself. The carrier is the edge in all three rows, reached through the bounding vertex in
    // the first two.
    KyrSubdOccurence* expected = row.where == 0   ? static_cast<KyrSubdOccurence*>(&start)
                                 : row.where == 1 ? static_cast<KyrSubdOccurence*>(&end)
                                                  : &edge;
    EXPECT_EQ(v.GetContainer(), expected);
    EXPECT_EQ(v.GetCarrier(), &edge);
    v.RemoveFromContainer();
    edge.SetStart(nullptr);
    edge.SetEnd(nullptr);
  }
  KyrSubdEdgeCurve edge;
  KyrSubdIntersectionVertex v;
  // Kind 8 lies beyond the ends of the edge, so there is neither a vertex nor an interior to place
  // it on.
  v.SetCuttingKind(8);
  EXPECT_EQ(SubdCodeOf([&] { v.LinkOnEdgeByKind(&edge); }), kAbort);
  EXPECT_EQ(SubdCodeOf([&] { v.LinkOnEdgeByKind(nullptr); }), kAbort);
}

// ---- Isolation ----------------------------------------------------------------------------

TEST_F(KyrSubdIntersectionVertexTest, Isolate_DropsEveryLinkThatPointsBack) {
  KyrSubdEdgeCurve edge;
  KyrSubdBoundingVertex bounding;
  KyrSubdConfusionLimitVertex limit;
  KyrSubdIntersectionVertex partner, other;
  auto* v = new KyrSubdIntersectionVertex;
  // From here v gets one link of each sort: a container that lists it, a corner limit, a bounding
  // vertex, a partner that names it back and a report ring of two.
  v->SetCuttingKind(7);
  v->LinkOnEdgeByKind(&edge);
  StandAtCorner(limit, 3);
  v->SetConfusionLimit(3, &limit);
  v->LinkBoundingVertex(&bounding);
  v->SetInterLink(&partner);
  partner.SetInterLink(v);
  v->MergeReportRings(&other);
  v->Isolate();
  // The checks read the other side of each link, since what matters before a vertex goes is that
  // no other object still names it.
  EXPECT_EQ(edge.GetLowerDimContentsCount(), 0);
  EXPECT_EQ(limit.GetLimit(), nullptr);
  EXPECT_EQ(bounding.GetTwinData()->GetInter(), nullptr);
  EXPECT_EQ(partner.GetInterLink(), nullptr);
  EXPECT_EQ(other.GetReport(), nullptr);
  EXPECT_EQ(v->GetReport(), nullptr);
  // Isolate keeps the vertex's own corner and link fields.
  EXPECT_EQ(v->GetConfusionLimit(3), &limit);
  EXPECT_EQ(v->GetInterLink(), &partner);
  // What Isolate leaves on v itself is emptied by hand before v is dissolved. The bounding vertex
  // is on side 1, the first one LinkBoundingVertex fills.
  v->ReplaceConfusionLimit(3, nullptr);
  v->SetInterLink(nullptr);
  v->ClearBoundingLink(1);
  KyrSubdOccurence* dead = v;
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
  bounding.CleanTwin(KyrSubdBooleanTrue);
}

TEST_F(KyrSubdIntersectionVertexTest, Isolate_RefusesALinkThatDoesNotPointBack) {
  struct Row {
    const char* name;
    int which;  // 0 corner limit, 1 InterLink, 2 bounding vertex
  };
  for (const Row& row : {Row{"limit", 0}, Row{"InterLink", 1}, Row{"bounding", 2}}) {
    SCOPED_TRACE(row.name);
    KyrSubdConfusionLimitVertex limit;
    KyrSubdIntersectionVertex partner, stranger;
    KyrSubdBoundingVertex bounding(1);
    KyrSubdIntersectionVertex v;
    if (row.which == 0) {
      StandAtCorner(limit, 0);
      v.SetConfusionLimit(0, &limit);
      // The limit is bound properly first and its back link turned to another vertex afterwards,
      // so that only the way back disagrees.
      limit.SetLimit(&stranger);
    } else if (row.which == 1) {
      v.SetInterLink(&partner);
      partner.SetInterLink(&stranger);
    } else {
      v.SetBoundingLink(1, &bounding);  // its twin data names nobody
    }
    // Isolate reports the disagreement and leaves it in place: the cleaner called next still meets
    // it, which its FALSE answer shows.
    EXPECT_EQ(SubdCodeOf([&] { v.Isolate(); }), kBrokenLink);
    // The cleaner does not raise: it answers FALSE and clears the vertex's own fields.
    EXPECT_EQ(v.IsolateCleaner(), KyrSubdBooleanFalse);
    EXPECT_EQ(v.GetConfusionLimit(0), nullptr);
    EXPECT_EQ(v.GetInterLink(), nullptr);
    EXPECT_EQ(v.GetBoundingLink(1), nullptr);
    limit.SetLimit(nullptr);
    bounding.CleanTwin(KyrSubdBooleanTrue);
  }
  KyrSubdIntersectionVertex alone;
  // With no link to check there is nothing that could disagree, so the cleaner answers TRUE.
  EXPECT_EQ(alone.IsolateCleaner(), KyrSubdBooleanTrue);
}

// ---- Registration -------------------------------------------------------------------------

TEST_F(KyrSubdIntersectionVertexTest, Registration_OnlyInsideASessionThatKeepsTheList) {
  KyrSubdArrayEdgeP edges;
  KyrSubdArrayIntersectionVertexP vertices;
  KyrSubdGarbageCollector garbage;
  auto* outside = new KyrSubdIntersectionVertex;
  EXPECT_EQ(vertices.GetCount(), 0);
  InSession({true, false, false}, edges, vertices, garbage, [&](KyrSubdParameters*) {
    // A session alone is not enough to register the vertex; its parameters must also carry the
    // list, which the flags above leave out.
    KyrSubdIntersectionVertex without;  // no list in the parameters
  });
  EXPECT_EQ(vertices.GetCount(), 0);
  InSession({false, true, false}, edges, vertices, garbage, [&](KyrSubdParameters*) {
    // A null point is refused before any vertex is made: nothing is registered.
    EXPECT_EQ(SubdCodeOf([&] { KyrSubdIntersectionVertex::Create(nullptr, nullptr, 7); }), kAbort);
    EXPECT_EQ(SubdCodeOf([&] { KyrSubdIntersectionVertex::CreateOnPoint(nullptr, nullptr, 7); }),
              kAbort);
  });
  EXPECT_EQ(vertices.GetCount(), 0);
  vertices.Reset();
  InSession({false, true, false}, edges, vertices, garbage, [&](KyrSubdParameters*) {
    // The constructor itself enters the vertex in the list; no further call is needed.
    auto* inside = new KyrSubdIntersectionVertex;
    ASSERT_EQ(vertices.GetCount(), 1);
    EXPECT_EQ(vertices[0], inside);
    KyrSubdOccurence* dead = inside;
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);  // no collector: deleted now
    EXPECT_EQ(dead, nullptr);
    EXPECT_EQ(vertices.GetCount(), 0);  // it left the list on its way out
  });
  delete outside;
}

// ---- Cached geometry ------------------------------------------------------------------------

TEST_F(KyrSubdIntersectionVertexTest, ComputePoint_IsEvaluatedOnceUntilTheSupportPointChanges) {
  KyrGeoFactory factory;
  KyrPlane* plane = factory.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1));
  KyrPLine* pline = factory.CreatePLine(plane, KyrSurParam(0, 0), KyrSurParam(2, 4));
  KyrEdgeCurve* curve = factory.CreateEdgeCurve(pline);
  KyrPointOnEdgeCurve* middle = factory.CreatePointOnEdgeCurve(pline, KyrCrvParam(0.5), curve);
  KyrPointOnEdgeCurve* end = factory.CreatePointOnEdgeCurve(pline, KyrCrvParam(1.0), curve);
  // Both points are needed below, and Create refuses a null one, so the test stops here if the
  // factory gave none.
  ASSERT_NE(middle, nullptr);
  ASSERT_NE(end, nullptr);

  // Create decides more than the constructor does: the topological status is -1 instead of 2, the
  // origin FALSE instead of UNSET and the sides 4 instead of 5, while kind 7 brings dimension 1.
  // The crossing keeps the 5 of an empty vertex.
  KyrSubdIntersectionVertex* v = KyrSubdIntersectionVertex::Create(middle, pline, 7);
  EXPECT_EQ(v->GetSupportPoint(), middle);
  EXPECT_EQ(v->GetContainerDimension(), 1);
  EXPECT_EQ(v->GetTopoStatus(), -1);
  EXPECT_EQ(v->GetCrossing(), 5);
  EXPECT_EQ(v->GetOrigin(), KyrSubdBooleanFalse);
  EXPECT_EQ(v->GetBeforeBefore(), 4);
  EXPECT_EQ(v->GetAfterAfter(), 4);
  EXPECT_EQ(v->GetPOEC(), middle);
  EXPECT_EQ(v->GetCheckedPCurve(), pline);
  // A vertex has its point once: the cutting data are refused a second time.
  EXPECT_EQ(SubdCodeOf([&] { v->SetCuttingData(end, pline, 5, 7, KyrSubdBooleanFalse); }), kAbort);

  // Creating the vertex evaluates nothing; the first ComputePoint fills the cache. Its null answer
  // means that there was no error.
  EXPECT_FALSE(v->HasCachedPoint());
  KyrMathPoint point;
  EXPECT_EQ(v->ComputePoint(point), nullptr);
  EXPECT_TRUE(v->HasCachedPoint());
  // The expected point comes from the p-line's own evaluation, so the test does not depend on how
  // the plane lays out its parameters.
  const KyrMathPoint expected = pline->EvalPoint(KyrCrvParam(0.5));
  EXPECT_DOUBLE_EQ(point.GetX(), expected.GetX());
  EXPECT_DOUBLE_EQ(point.GetY(), expected.GetY());
  EXPECT_DOUBLE_EQ(point.GetZ(), expected.GetZ());
  KyrCrvParam param;
  v->GetCurveParameter(param);
  EXPECT_DOUBLE_EQ(param.GetParam(), 0.5);

  // A new support point empties both caches; the next point is the new one's.
  v->SetSupportPoint(end);
  EXPECT_FALSE(v->HasCachedPoint());
  EXPECT_EQ(v->ComputePoint(point), nullptr);
  const KyrMathPoint last = pline->EvalPoint(KyrCrvParam(1.0));
  EXPECT_DOUBLE_EQ(point.GetX(), last.GetX());
  EXPECT_DOUBLE_EQ(point.GetY(), last.GetY());

  EXPECT_EQ(v->GetSupportSurface(), plane);
  KyrOrxOutput::RedirectStandardToStrings(true);
  v->PrintPoint("at ");
  v->SubdDump();
  const std::string written = KyrOrxOutput::GetOut().GetText();
  KyrOrxOutput::RedirectStandardToStrings(false);
  // With position 0, rfind can match only at the very beginning, so this checks how the text
  // starts and leaves the coordinates themselves open.
  EXPECT_EQ(written.rfind("at (", 0), 0u) << written;
  EXPECT_NE(written.find("F(?,.?.)]"), std::string::npos) << written;

  KyrSubdOccurence* dead = v;
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
}

TEST_F(KyrSubdIntersectionVertexTest, ComputePoint_OfAPlainPointIsItsPosition) {
  KyrGeoFactory factory;
  KyrPoint* point = factory.CreateCartesianPoint(KyrMathPoint(1, 2, 3));
  // A vertex made this way has the origin TRUE, where Create gave FALSE. Kind 9 is accepted
  // because no dimension has been stored yet.
  KyrSubdIntersectionVertex* v = KyrSubdIntersectionVertex::CreateOnPoint(point, nullptr, 9);
  EXPECT_EQ(v->GetOrigin(), KyrSubdBooleanTrue);
  EXPECT_EQ(v->GetPoint(), point);
  // A cartesian point is no point on an edge curve, so the vertex has its point but no POEC.
  EXPECT_EQ(v->GetPOEC(), nullptr);
  KyrMathPoint position;
  EXPECT_EQ(v->ComputePoint(position), nullptr);
  EXPECT_DOUBLE_EQ(position.GetX(), 1.0);
  EXPECT_DOUBLE_EQ(position.GetY(), 2.0);
  EXPECT_DOUBLE_EQ(position.GetZ(), 3.0);
  KyrSubdOccurence* dead = v;
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
}

TEST_F(KyrSubdIntersectionVertexTest, ComputePoint_AnswersAnErrorInsteadOfRaising) {
  KyrSubdIntersectionVertex v;  // neither point nor p-curve
  EXPECT_EQ(SubdCodeOf([&] { v.GetSupportSurface(); }), kAbort);
  KyrMathPoint point;
  // The error is returned instead of raised, and the caller owns it, so the test deletes it.
  // PrintPoint has no way to return one and raises.
  KyrError* error = v.ComputePoint(point);
  ASSERT_NE(error, nullptr);
  delete error;
  EXPECT_EQ(SubdCodeOf([&] { v.PrintPoint("x"); }), kAbort);  // the printer raises it
}

TEST_F(KyrSubdIntersectionVertexTest, Carrier_OfAVertexOnAVertexIsItsEdge) {
  KyrSubdEdgeCurve edge;
  KyrSubdBoundingVertex start;
  edge.LinkStart(&start);
  KyrSubdIntersectionVertex v;
  v.SetCuttingKind(1);
  EXPECT_EQ(SubdCodeOf([&] { v.GetCarrier(); }), kAbort);  // on a vertex, but no container
  // Kind 1 puts the vertex on the start vertex of the edge, so the container is that bounding
  // vertex and the carrier is found through it.
  v.LinkOnEdgeByKind(&edge);
  EXPECT_EQ(v.GetCarrier(), &edge);
  EXPECT_EQ(v.GetCarrierEdge(), &edge);
  EXPECT_EQ(v.GetEndSide(), -1);  // the edge's start limit
  EXPECT_EQ(v.RetrieveContactOn(&edge), &edge);
  // The report edge of a vertex on a vertex needs the vertex's adjacent vertex.
  EXPECT_EQ(SubdCodeOf([&] { v.FindReportEdge(&edge, nullptr); }), kAbort);
  v.RemoveFromContainer();
  // A container of dimension 0 that is no bounding vertex carries nothing.
  KyrSubdIntersectionVertex plain;
  v.SetContainerAndDimension(&plain, 0);
  EXPECT_EQ(v.GetCarrier(), nullptr);
  v.ResetContainer();
  edge.SetStart(nullptr);
}

TEST_F(KyrSubdIntersectionVertexTest, FindReportOnEdge_WalksTheRingOnly) {
  KyrSubdEdgeCurve edge, other;
  KyrSubdIntersectionVertex v, w, x;
  EXPECT_EQ(v.FindReportOnEdge(&edge), nullptr);  // outside any ring: no walk
  // The null edge is refused even though v is in no ring, so the argument is checked before the
  // ring is looked at.
  EXPECT_EQ(SubdCodeOf([&] { v.FindReportOnEdge(nullptr); }), kAbort);
  w.SetCuttingKind(7);
  w.LinkOnEdgeByKind(&edge);
  x.SetCuttingKind(7);
  x.LinkOnEdgeByKind(&other);
  // w is merged last and goes right after v, which gives v -> w -> x. v has no container of its
  // own, so the answers must come from the other members, and w finds x by going on round the
  // ring.
  v.MergeReportRings(&x);
  v.MergeReportRings(&w);
  EXPECT_EQ(v.FindReportOnEdge(&edge), &w);
  EXPECT_EQ(v.FindReportOnEdge(&other), &x);
  EXPECT_EQ(w.FindReportOnEdge(&other), &x);
  v.ClearReportRing();
  w.RemoveFromContainer();
  x.RemoveFromContainer();
}

namespace {
// A point on an edge curve over a p-line of a plane, made in the fixture's factory.
struct OnALine {
  // The p-line and the point are made by this factory, so a test keeps the struct in scope for as
  // long as its vertices use them.
  KyrGeoFactory factory;
  KyrPLine* pline = nullptr;
  KyrPointOnEdgeCurve* point = nullptr;
  OnALine() {
    KyrPlane* plane = factory.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1));
    pline = factory.CreatePLine(plane, KyrSurParam(0, 0), KyrSurParam(1, 0));
    point =
        factory.CreatePointOnEdgeCurve(pline, KyrCrvParam(0.25), factory.CreateEdgeCurve(pline));
  }
};
}  // namespace

TEST_F(KyrSubdIntersectionVertexTest, CuttingOnEdge_SaysWhereAndHowTheVertexCutsAnEdge) {
  OnALine geometry;
  KyrSubdEdgeCurve edge, other;
  KyrSubdBoundingVertex start;
  edge.LinkStart(&start);

  KyrSubdIntersectionVertex* inside = KyrSubdIntersectionVertex::Create(geometry.point, nullptr, 7);
  inside->LinkOnEdgeByKind(&edge);
  KyrSubdEdge* outEdge = nullptr;
  KyrPointOnEdgeCurve* outPoint = nullptr;
  int kind = 0;
  // The answer comes in three output arguments: the edge that is cut, the point on it and the
  // cutting kind. They are used again by the later calls, so a null found there was written by the
  // call and is not left over.
  inside->RetrieveCuttingOnEdge(&edge, nullptr, outEdge, outPoint, kind);
  EXPECT_EQ(outEdge, &edge);
  EXPECT_EQ(outPoint, geometry.point);
  EXPECT_EQ(kind, 7);
  inside->RetrieveCuttingOnEdge(&other, nullptr, outEdge, outPoint, kind);
  EXPECT_EQ(outEdge, nullptr);  // not its container: the point only
  EXPECT_EQ(outPoint, geometry.point);
  inside->RetrieveCuttingOnEdge(&other, &edge, outEdge, outPoint, kind);
  EXPECT_EQ(outEdge, &edge);  // the alternative is its container
  // Inside an edge the vertex answers its own point even for an edge it does not lie on, while the
  // contact on that edge is null.
  EXPECT_EQ(inside->RetrievePOECOnEdge(&other, 1), geometry.point);
  EXPECT_EQ(inside->RetrieveContactOn(&other), nullptr);
  inside->RemoveFromContainer();

  KyrSubdIntersectionVertex* atStart =
      KyrSubdIntersectionVertex::Create(geometry.point, nullptr, 1);
  atStart->LinkOnEdgeByKind(&edge);
  // The container is the start vertex, not the edge, so the match is made through the edge that
  // this vertex bounds.
  atStart->RetrieveCuttingOnEdge(&edge, nullptr, outEdge, outPoint, kind);
  EXPECT_EQ(outEdge, &edge);
  EXPECT_EQ(kind, 1);  // at the start of the edge
  EXPECT_EQ(atStart->RetrievePOECOnEdge(&edge, 1), geometry.point);
  // Neither the container vertex's edge nor an adjacent one: nothing from the level on.
  atStart->RetrieveCuttingOnEdge(&other, nullptr, outEdge, outPoint, kind);
  // All three outputs are reset: no edge, no point and kind 9. A vertex inside an edge kept its
  // point in the same situation.
  EXPECT_EQ(outEdge, nullptr);
  EXPECT_EQ(outPoint, nullptr);
  EXPECT_EQ(kind, 9);
  atStart->RemoveFromContainer();
  edge.SetStart(nullptr);
  for (KyrSubdIntersectionVertex* v : {inside, atStart}) {
    KyrSubdOccurence* dead = v;
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
  }
}

TEST_F(KyrSubdIntersectionVertexTest, ReportEdge_OnNeitherEdgeIsAnErrorOnlyBelowTheLevel) {
  KyrSubdEdgeCurve edge, a, b;
  KyrSubdIntersectionVertex v;
  v.SetCuttingKind(7);
  v.LinkOnEdgeByKind(&edge);
  // The answer is the argument on which the vertex does not lie: b when it lies on the first edge,
  // a when it lies on the second.
  EXPECT_EQ(v.FindReportEdge(&edge, &b), &b);
  EXPECT_EQ(v.FindReportEdge(&a, &edge), &a);
  struct Row {
    const char* name;
    bool older;
    unsigned error;
  };
  for (const Row& row : {Row{"newest", false, 0}, Row{"older", true, kAbort}}) {
    SCOPED_TRACE(row.name);
    KyrSoftwareConfiguration configuration;
    if (row.older)
      configuration.SetOrxLevel("Orx_Versionning_Projection_NoThrowAdequatReceiver",
                                KyrSubdNoThrowAdequatReceiverThreshold() - 1);
    KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters* parameters) {
      parameters->SetConfiguration(&configuration);
      // Starts at a real edge so that a null found afterwards must have been written by the
      // assignment. When the call raises, nothing is assigned, and the value is not checked.
      KyrSubdEdge* found = &edge;
      EXPECT_EQ(SubdCodeOf([&] { found = v.FindReportEdge(&a, &b); }), row.error);
      if (!row.older) {
        EXPECT_EQ(found, nullptr);
      }
      parameters->SetConfiguration(nullptr);
    });
  }
  v.RemoveFromContainer();
}

TEST_F(KyrSubdIntersectionVertexTest, Dump_WritesTheFourItems) {
  KyrSubdEdgeCurve edge;
  KyrSubdIntersectionVertex v, partner;
  v.SetCuttingKind(7);
  v.LinkOnEdgeByKind(&edge);
  // Four different values, so that two positions printed in each other's place would show in the
  // second item.
  v.SetPositions(0, 1, 2, 3);
  KyrOrxOutput::RedirectStandardToStrings(true);
  // Dumped once without a partner and once with one; both texts are gathered and searched
  // together.
  v.Dump(KyrOrxOutput::GetOut());
  v.SetInterLink(&partner);
  v.Dump(KyrOrxOutput::GetOut());
  const std::string written = KyrOrxOutput::GetOut().GetText();
  KyrOrxOutput::RedirectStandardToStrings(false);
  for (const char* line :
       {" with Support = (NULL)\n", " 1) IV in Container [ SubdEdgeCurve ] LyingOn False.\n",
        " 2) IV MultiConfused=False BeforeBefore=0 BeforeAfter=1 AfterBefore=2 AfterAfter=3.\n",
        " 3) IV Crossing=.?. Sign=? TopoStatusUnset LocationVsEdgeRelimitedSupport=Interior.\n",
        " 4) IV InterLink with SubdIntersectionVertex.\n"})
    EXPECT_NE(written.find(line), std::string::npos) << line << "in\n" << written;
  // The first and the last place of the text are the same, so it occurs once in the two dumps.
  EXPECT_EQ(written.find(" 4) IV"), written.rfind(" 4) IV"));  // only once it had a partner
  v.SetInterLink(nullptr);
  v.RemoveFromContainer();
}

TEST_F(KyrSubdIntersectionVertexTest, MarkPotentialMissing_OnlyAPointSolutionFacingABoundVertex) {
  OnALine geometry;
  KyrVqVertex* m0 = KyrTestModel::Make(geometry.factory, &KyrVqVertex::CreationOrx)->CastToVertex();
  KyrVqVertex* m1 = KyrTestModel::Make(geometry.factory, &KyrVqVertex::CreationOrx)->CastToVertex();
  struct Row {
    const char* name;
    bool sameEdge;
    bool bound0, bound1;
    bool marked;
    bool sharedModel = false;
  };
  // A pair is marked when exactly one of its vertices has a bounding link and the two lie on
  // different edges. Sharing a model vertex does not prevent it in the last two rows, since
  // nothing there accounts for the point solution.
  const Row rows[] = {
      {"point solution and bound vertex", false, false, true, true},
      {"bound vertex and point solution", false, true, false, true},
      {"two point solutions", false, false, false, false},
      {"two bound vertices", false, true, true, false},
      {"one edge", true, false, true, false},
      // No intersection edge at the shared model vertex explains the point solution.
      {"one model vertex, point solution first", false, false, true, true, true},
      {"one model vertex, point solution second", false, true, false, true, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSubdEdgeCurve e, f;
    KyrSubdBoundingVertex link;
    KyrSubdIntersectionVertex* v0 = KyrSubdIntersectionVertex::Create(geometry.point, nullptr, 7);
    KyrSubdIntersectionVertex* v1 = KyrSubdIntersectionVertex::Create(geometry.point, nullptr, 7);
    v0->LinkOnEdgeByKind(&e);
    v1->LinkOnEdgeByKind(row.sameEdge ? &e : &f);
    v0->SetClass(m0);
    v1->SetClass(row.sharedModel ? m0 : m1);
    // Writes the vertex's side only, so the one bounding vertex can serve either vertex and its
    // own data stay untouched.
    if (row.bound0) v0->SetBoundingLink(1, &link);
    if (row.bound1) v1->SetBoundingLink(1, &link);
    KyrSubdArrayIntersectionVertexP list;
    KyrSubdIntersectionVertex::MarkPotentialMissing(v0, v1, &e, &f, &list);
    KyrSubdIntersectionVertex::MarkPotentialMissing(v0, v1, &e, &f, &list);  // listed once
    const KyrSubdBoolean expected = row.marked ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
    EXPECT_EQ(v0->GetPotentialMissing(), expected);
    EXPECT_EQ(v1->GetPotentialMissing(), expected);
    ASSERT_EQ(list.GetCount(), row.marked ? 1 : 0);
    if (row.marked) {
      // Both vertices get the mark, but only the one with the bounding link is listed. In the
      // first row that is v1, in the second v0.
      EXPECT_EQ(list[0], row.bound0 ? v0 : v1);  // the one that is no solution
    }
    for (KyrSubdIntersectionVertex* v : {v0, v1}) {
      // This link was never written on the bounding vertex's side, the kind of link that Isolate
      // refuses, so it is cleared before the vertex is dissolved.
      v->ClearBoundingLink(1);
      v->RemoveFromContainer();
      KyrSubdOccurence* dead = v;
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
    }
  }
  KyrSubdEdgeCurve e;
  KyrSubdIntersectionVertex plain;
  EXPECT_EQ(SubdCodeOf([&] {
              KyrSubdIntersectionVertex::MarkPotentialMissing(&plain, &plain, &e, &e, nullptr);
            }),
            kAbort);  // the second vertex has no model vertex
}

TEST_F(KyrSubdIntersectionVertexTest,
       CuttingFaces_OfAVertexInsideAnEdgeAreItsFaceWithTheParameter) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  KyrTestBrep::Solid cube = brep.MakeClosedCube();
  KyrVqLoop* loop = KyrTestBrep::Loops(cube.faces[0]).front();
  KyrSubdBoundingEdge* edge = loop->GetFirstEdge();
  ASSERT_NE(edge, nullptr);
  // The start point of the edge is borrowed as the vertex's point. The kind still says inside,
  // which is what selects the faces; the point is only needed for a parameter on the edge's
  // p-curve.
  KyrPointOnEdgeCurve* point = edge->GetStart()->GetPOEC();
  ASSERT_NE(point, nullptr);
  KyrSubdIntersectionVertex* v = KyrSubdIntersectionVertex::Create(point, nullptr, 7);
  v->LinkOnEdgeByKind(edge);
  KyrSubdArrayFaceP faces;
  KyrListPtrKyrSurParam parameters;
  EXPECT_EQ(SubdCodeOf([&] { v->RetrieveCuttingFaces(nullptr, &faces, &parameters); }), kAbort);
  v->RetrieveCuttingFaces(cube.shells[0], &faces, &parameters);
  // The edge's face, then the face of the edge facing it across the shell.
  KyrSubdEdge* adjacent = edge->GetAdjacentEdge(cube.shells[0], 0);
  ASSERT_NE(adjacent, nullptr);
  ASSERT_EQ(faces.GetCount(), 2);
  EXPECT_EQ(faces[0], edge->RetrieveFace());
  EXPECT_EQ(faces[1], adjacent->RetrieveFace());
  // The list of parameters is counted from 1 and the array of faces from 0, so the entry at 1
  // belongs to faces[0].
  ASSERT_EQ(parameters.Size(), 2);
  KyrCrvParam param;
  // The expected value is built in two steps: the point's parameter on the edge's p-curve, then
  // the surface parameter of the curve there.
  ASSERT_TRUE(point->GetParam(edge->ReturnPCurve(), param));
  const KyrSurParam expected = edge->ReturnPCurve()->EvalParam(param);
  EXPECT_DOUBLE_EQ(parameters[1]->GetU(), expected.GetU());
  EXPECT_DOUBLE_EQ(parameters[1]->GetV(), expected.GetV());
  // The entries were allocated for the caller, who deletes them.
  delete parameters[1];
  delete parameters[2];
  v->RemoveFromContainer();
  KyrSubdOccurence* dead = v;
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
}

TEST_F(KyrSubdIntersectionVertexTest, PointTowards_IsTheOwnPointUnlessTheEdgeIsAGapWithEnds) {
  OnALine geometry;
  KyrSubdIntersectionVertex* v = KyrSubdIntersectionVertex::Create(geometry.point, nullptr, 7);
  KyrSubdEdgeCurve supported;
  // An edge with a support curve is no gap, so the vertex's own point is the answer.
  supported.SetSupportCurve(geometry.pline);
  EXPECT_EQ(v->GetPointTowards(&supported, 1), geometry.point);
  supported.SetSupportCurve(nullptr);
  KyrSubdBoundingVertex start, end;
  auto* gap = new KyrSubdVirtualEdge(&start, &end);
  EXPECT_EQ(v->GetPointTowards(gap, -1), geometry.point);  // its ends rest on no point
  KyrPointOnEdgeCurve* other = geometry.factory.CreatePointOnEdgeCurve(
      geometry.pline, KyrCrvParam(0.75), geometry.point->GetEdgeCurve());
  // Both ends now rest on a point. Side 1 matches the material side and gives the start's point,
  // which here is also the vertex's own; side -1 gives the end's, so that check is the one that
  // shows the ends being used.
  start.SetSupportPoint(geometry.point);
  end.SetSupportPoint(other);
  // With both ends, the gap's material side chooses: outside any domain it is 1.
  EXPECT_EQ(v->GetPointTowards(gap, 1), geometry.point);
  EXPECT_EQ(v->GetPointTowards(gap, -1), other);
  EXPECT_EQ(SubdCodeOf([&] { v->GetPointTowards(gap, 2); }), kAbort);
  EXPECT_EQ(SubdCodeOf([&] { v->GetPointTowards(nullptr, 1); }), kAbort);
  // Points and ends are taken off before the gap is dissolved, since the two bounding vertices are
  // on the stack and the gap is not.
  start.SetSupportPoint(nullptr);
  end.SetSupportPoint(nullptr);
  gap->SetStart(nullptr);
  gap->SetEnd(nullptr);
  KyrSubdOccurence* dead = gap;
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
  dead = v;
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
}

// ---- Missing candidates -------------------------------------------------------------------

namespace {

// Whether the shell's comparisons of missing vertices treat a vertex: a plain missing vertex
// unreported always; reported, only in the projection operations (codes 4 to 8) from the level
// of the edge/edge projection on; a potential missing never.
struct MissingCandidateRow {
  std::string name;
  KyrSubdBoolean potentialMissing;
  bool reported;
  KyrSubdOperation operation;
  bool atLevel;  // the level of "Projection_ProjEdgeEdge" reached, else one below it
  KyrSubdBoolean expected;
};
// GoogleTest finds this by its name and prints the row's name when a case fails; without it the
// parameter would appear as raw bytes.
void PrintTo(const MissingCandidateRow& row, std::ostream* os) { *os << row.name; }

// Joins the fixture, with its check for owed members, to the row passed as parameter, so that each
// row runs as a test of its own.
class KyrSubdIVMissingCandidate : public KyrSubdIntersectionVertexTest,
                                  public ::testing::WithParamInterface<MissingCandidateRow> {};

constexpr KyrSubdBoolean kT = KyrSubdBooleanTrue;
constexpr KyrSubdBoolean kF = KyrSubdBooleanFalse;
constexpr KyrSubdBoolean kU = KyrSubdBooleanUnset;

}  // namespace

TEST_P(KyrSubdIVMissingCandidate, PlainUnreportedOrReportedInProjectionFromTheLevel) {
  const MissingCandidateRow& row = GetParam();
  KyrSubdIntersectionVertex v, partner;
  v.SetPotentialMissing(row.potentialMissing);
  // Being reported means being in a report ring, so a ring of two with a partner is enough.
  // Without it the vertex stands alone.
  if (row.reported) v.MergeReportRings(&partner);
  const int level = row.atLevel ? KyrOrxVersionLevel_Projection_ProjEdgeEdge
                                : KyrOrxVersionLevel_Projection_ProjEdgeEdge - 1;
  EXPECT_EQ(v.IsMissingCandidate(row.operation, level), row.expected);
  // Takes the partner out as well, before either vertex goes out of scope; in the rows without a
  // ring there is nothing to undo.
  v.ClearReportRing();
}

// The projection codes are tried at both ends and one step beyond each, so moving either bound by
// one fails a row. The level matters only to a reported vertex: the unreported ones are candidates
// below it too. UNSET counts as not plain and is turned down like TRUE.
INSTANTIATE_TEST_SUITE_P(
    Rows, KyrSubdIVMissingCandidate,
    ::testing::Values(MissingCandidateRow{"PlainUnreportedInBoolean", kF, false,
                                          KyrSubdOperationUnion, false, kT},
                      MissingCandidateRow{"PlainUnreportedInProjection", kF, false,
                                          KyrSubdOperationProjection, false, kT},
                      MissingCandidateRow{"ReportedInBooleanAtTheLevel", kF, true,
                                          KyrSubdOperationUnion, true, kF},
                      MissingCandidateRow{"ReportedInProjectionAtTheLevel", kF, true,
                                          KyrSubdOperationProjection, true, kT},
                      MissingCandidateRow{"ReportedInProjectionBelowTheLevel", kF, true,
                                          KyrSubdOperationProjection, false, kF},
                      MissingCandidateRow{"ReportedInLayDownFirstProjectionCode", kF, true,
                                          KyrSubdOperationPosage, true, kT},
                      MissingCandidateRow{"ReportedInHealingLastProjectionCode", kF, true,
                                          KyrSubdOperationHealing, true, kT},
                      MissingCandidateRow{"ReportedInDeltaJustBelowTheCodes", kF, true,
                                          KyrSubdOperationDelta, true, kF},
                      MissingCandidateRow{"ReportedInSelfCheckJustAboveTheCodes", kF, true,
                                          KyrSubdOperationCheckAutoIntersection, true, kF},
                      MissingCandidateRow{"PotentialMissingUnreported", kT, false,
                                          KyrSubdOperationUnion, true, kF},
                      MissingCandidateRow{"PotentialMissingReportedInProjection", kT, true,
                                          KyrSubdOperationProjection, true, kF},
                      MissingCandidateRow{"UnsetPotentialMissing", kU, false, KyrSubdOperationUnion,
                                          true, kF}));
