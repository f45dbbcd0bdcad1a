// The gap edge of a hermetic loop in the subdivision: its box spans its two ends on the face's
// surface, it is intersected only with edges and gaps of that surface whose boxes meet its own,
// a gap between neighbours off any common surface has no box and meets nothing, and its
// positioning and separation hand the question to the other occurrence.

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "KyrCrvParam.h"
#include "KyrCurve.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxOutput.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingBoxS.h"
#include "KyrSubdBoundingBoxUV.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedLoop.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdVirtualEdge.h"
#include "KyrSurLimits.h"
#include "KyrTestBrep.h"
#include "KyrTestEdgeDomainChain.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestSessionConfiguration.h"
#include "KyrTolerance.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqWire.h"

namespace {

using KyrTestEdgeDomainChain::EndLimit;
using KyrTestEdgeDomainChain::MoveLimit;
using KyrTestEdgeDomainChain::StartLimit;
using KyrTestEdgeDomainChain::StoredChain;

using KyrTestModel::SubdCodeOf;

constexpr unsigned kAbort = 0x2000d;

class KyrSubdVirtualEdgeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
  }
  void TearDown() override { SetFactory(nullptr); }

  double Resolution() const { return factory_.GetTolerance().GetResolution(); }

  // The loop of the square [shift, shift + 1] x [0, 1] of a new face on the plane z = 0.
  KyrVqLoop* UnitSquareLoop(double shift = 0) {
    KyrVqFace* face =
        brep_.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
                       {{{shift, 0}, {shift + 1, 0}, {shift + 1, 1}, {shift, 1}}});
    return KyrTestBrep::Loops(face)[0];
  }

  // Moves `limit` by `distance` along its curve, out of its edge.
  void Move(KyrSubdBoundingVertex* limit, double distance) {
    MoveLimit(factory_, limit, distance);
  }

  // A hermetic square loop whose second edge starts three resolutions short of the first
  // edge's end (at the corner (1, 0)): one gap, from (1, 0) down to (1, -3 resolutions).
  KyrSubdVirtualEdge* GappedLoop(KyrVqLoop*& loop) {
    loop = UnitSquareLoop();
    Move(StartLimit(StoredChain(loop)[1]), 3 * Resolution());
    loop->Hermetise(nullptr);
    EXPECT_EQ(loop->GetNbGaps(), 1);
    return static_cast<KyrSubdVirtualEdge*>(loop->GetFirstGap());
  }

  // Runs `work` in a subdivision session; answers the engine error's code, 0 without.
  template <class Work>
  unsigned InSession(Work&& work, KyrSubdBoolean reintersection = KyrSubdBooleanFalse) {
    return SubdCodeOf([&] {
      KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* p) {
        p->_ReIntersectionMode = reintersection;
        work(p);
      });
    });
  }

  // What a confusion calculation answers, with the engine error's code (0 without) and what it
  // gives back: the vertex found, the two points and the result.
  struct Confusion {
    unsigned code = 0;
    KyrSubdBoolean answer = KyrSubdBooleanUnset;
    KyrSubdBoolean result = KyrSubdBooleanUnset;
    KyrSubdIntersectionVertex* vertex = nullptr;
    KyrPointOnEdgeCurve* a = nullptr;
    KyrPointOnEdgeCurve* b = nullptr;
  };
  // Runs `calculate(vertex, a, b, result)` in a configured session on the brep's body.
  template <class Calculate>
  Confusion Calculated(Calculate&& calculate) {
    Confusion c;
    c.code = InSession([&](KyrSubdParameters* p) {
      KyrTestModel::SessionConfiguration configuration(p);
      p->_ContainerBody = brep_.Body();
      c.answer = calculate(c.vertex, c.a, c.b, c.result);
      p->_ContainerBody = nullptr;
    });
    return c;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

// Answers the positioning and separation by a gap with set values, counting its destructions.
class Separated : public KyrSubdIntersectionVertex {
 public:
  ~Separated() override { ++destroyed; }
  KyrSubdPosition IsPositionnedByVirtualEdge(KyrSubdVirtualEdge* edge) override {
    asker = edge;
    return position;
  }
  KyrSubdStatus IsSeparatedByVirtualEdge(KyrSubdVirtualEdge* edge,
                                         KyrSubdArrayOccurenceP& pieces) override {
    asker = edge;
    pieces.Add(nullptr);
    return status;
  }
  static int destroyed;
  KyrSubdPosition position = KyrSubdPosition(3);
  KyrSubdStatus status = KyrSubdStatus(1);
  KyrSubdVirtualEdge* asker = nullptr;
};
int Separated::destroyed = 0;

}  // namespace

TEST_F(KyrSubdVirtualEdgeTest, Box_SpansTheTwoEndsOnTheSurfaceAndIsKept) {
  KyrVqLoop* loop = nullptr;
  KyrSubdVirtualEdge* gap = GappedLoop(loop);
  ASSERT_NE(gap, nullptr);
  EXPECT_EQ(gap->NeighboursOnSameSurface(), KyrSubdBooleanTrue);
  KyrSubdBoundingBox* box = gap->CalculateBoxOnSupport();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(gap->CalculateBoxOnSupport(), box);
  EXPECT_EQ(gap->GetBox(), box);
  KyrSubdBoundingBoxS* limits = box->GetBoxS();
  ASSERT_NE(limits, nullptr);
  EXPECT_EQ(limits->GetStart(), gap->GetStart()->GetPOEC());
  EXPECT_EQ(limits->GetEnd(), gap->GetEnd()->GetPOEC());
  KyrSubdBoundingBoxUV* interval = box->GetBoxUV();
  ASSERT_NE(interval, nullptr);
  double lowU = 0, lowV = 0, highU = 0, highV = 0;
  interval->GetLimits().GetExtremities(lowU, lowV, highU, highV);
  const double r = Resolution();
  EXPECT_NEAR(lowU, 1, r / 10);
  EXPECT_NEAR(highU, 1, r / 10);
  EXPECT_NEAR(lowV, -3 * r, r / 10);
  EXPECT_NEAR(highV, 0, r / 10);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The gap's dump ends with the line of its gap data, null while no confusion along it made one;
// the short form has no such line.
TEST_F(KyrSubdVirtualEdgeTest, Dump_EndsWithTheGapDataLine) {
  KyrVqLoop* loop = nullptr;
  KyrSubdVirtualEdge* gap = GappedLoop(loop);
  ASSERT_NE(gap, nullptr);
  KyrOrxOutput::RedirectStandardToStrings(true);
  KyrOrxOutput::GetOut().ClearText();
  gap->SubdDumpDebug(KyrSubdBooleanFalse);
  std::string text = KyrOrxOutput::GetOut().GetText();
  const std::size_t next = text.find("  _NextInEdgeDomain     :  ");
  const std::size_t data = text.find("  _GapData              :  (NULL)\n");
  EXPECT_NE(next, std::string::npos) << text;
  EXPECT_NE(data, std::string::npos) << text;
  EXPECT_LT(next, data);
  KyrOrxOutput::GetOut().ClearText();
  gap->SubdDumpDebug(KyrSubdBooleanTrue);
  text = KyrOrxOutput::GetOut().GetText();
  EXPECT_EQ(text.find("_GapData"), std::string::npos) << text;
  KyrOrxOutput::RedirectStandardToStrings(false);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The name in a line is the short one; any other flag, 0 among them, gives the full one.
TEST_F(KyrSubdVirtualEdgeTest, GetName_ShortInALineFullOtherwise) {
  KyrVqLoop* loop = nullptr;
  KyrSubdVirtualEdge* gap = GappedLoop(loop);
  ASSERT_NE(gap, nullptr);
  const std::pair<KyrSubdBoolean, const char*> rows[] = {
      {KyrSubdBooleanTrue, "VE"},
      {static_cast<KyrSubdBoolean>(0), "SubdVirtualEdge"},
      {KyrSubdBooleanFalse, "SubdVirtualEdge"}};
  for (const auto& [flag, expected] : rows) {
    char name[64] = {};
    gap->GetName(name, flag);
    EXPECT_STREQ(name, expected) << static_cast<int>(flag);
  }
}

// A gap leaves its neighbours tangentially whatever their directions: the edge ending at the
// gap's start turns a corner there, yet it and the gap are tangent both ways; the corner at
// (1, 1) between two edges of the loop is not.
TEST_F(KyrSubdVirtualEdgeTest, IsTangent_AGapIsTangentToItsNeighbours) {
  KyrVqLoop* loop = nullptr;
  KyrSubdVirtualEdge* gap = GappedLoop(loop);
  ASSERT_NE(gap, nullptr);
  const std::vector<KyrSubdBoundingEdge*> chain = StoredChain(loop);
  ASSERT_EQ(chain[1], gap);
  auto point = [](KyrSubdBoundingVertex* vertex) { return vertex->GetSupportPoint(); };
  KyrSubdBoundingEdge* before = chain[0];
  EXPECT_EQ(before->IsTangent(gap, point(gap->GetStart()), point(before->GetEnd()),
                              point(before->GetStart()), KyrSubdBooleanFalse),
            KyrSubdBooleanTrue);
  EXPECT_EQ(gap->IsTangent(before, point(before->GetEnd()), point(gap->GetStart()),
                           point(gap->GetEnd()), KyrSubdBooleanFalse),
            KyrSubdBooleanTrue);
  KyrSubdBoundingEdge* up = chain[2];
  KyrSubdBoundingEdge* left = chain[3];
  EXPECT_EQ(up->IsTangent(left, point(left->GetStart()), point(up->GetEnd()),
                          point(up->GetStart()), KyrSubdBooleanFalse),
            KyrSubdBooleanFalse);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrSubdVirtualEdgeTest, WireGap_HasNoBoxAndMeetsNothing) {
  KyrVqWire* wire = brep_.MakeWire();
  Move(StartLimit(StoredChain(wire)[2]), 2 * Resolution());
  wire->Hermetise(nullptr);
  ASSERT_EQ(wire->GetNbGaps(), 1);
  auto* gap = static_cast<KyrSubdVirtualEdge*>(wire->GetFirstGap());
  KyrSubdBoundingEdge* neighbour = StoredChain(wire)[0];
  EXPECT_EQ(gap->NeighboursOnSameSurface(), KyrSubdBooleanFalse);
  EXPECT_EQ(SubdCodeOf([&] { gap->CalculateBoxOnSupport(); }), kAbort);
  KyrSubdArrayOccurenceP results;
  EXPECT_EQ(InSession([&](KyrSubdParameters*) {
              gap->IsIntersectedByEdge(neighbour, results);
              gap->IsIntersectedByVirtualEdge(gap, results);
              gap->IntersectGeometry(neighbour, results);
            }),
            0u);
  EXPECT_EQ(results.GetCount(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The edges of the loop and of another face against the gap at the corner (1, 0): only the
// edges of the loop's surface whose boxes meet the gap's are intersected with it, each giving
// one twin pair per gap end it passes through; the edge ending at the gap's vertex is not asked
// again in re-intersection mode.
TEST_F(KyrSubdVirtualEdgeTest, IntersectTopology_ReachesOnlyEdgesOfTheSurfaceWhoseBoxesMeet) {
  KyrVqLoop* loop = nullptr;
  KyrSubdVirtualEdge* gap = GappedLoop(loop);
  ASSERT_NE(gap, nullptr);
  // The stored chain: the first edge, the gap, then the three other edges.
  const std::vector<KyrSubdBoundingEdge*> chain = StoredChain(loop);
  ASSERT_EQ(chain[1], gap);
  KyrSubdBoundingEdge* elsewhere = StoredChain(UnitSquareLoop(0.5))[0];
  struct Row {
    const char* name;
    KyrSubdOccurence* other;
    bool gapAsks;
    int pairs;  // the twin pairs made
    KyrSubdBoolean reintersection = KyrSubdBooleanFalse;
  };
  const Row rows[] = {
      {"the edge the gap starts from, asked by the gap", chain[0], true, 1},
      {"the edge the gap starts from, asking the gap", chain[0], false, 1},
      {"the edge across the square, its box apart", chain[3], true, 0},
      {"the edge across the square, asking", chain[3], false, 0},
      {"an edge of another face over the gap", elsewhere, true, 0},
      {"an edge of another face over the gap, asking", elsewhere, false, 0},
      {"the gap against itself", gap, true, 2},
      {"re-intersection: the edge ending at the gap's vertex is not asked again", chain[0], true, 0,
       KyrSubdBooleanTrue},
      {"re-intersection: the edge starting there, asking", chain[2], false, 0, KyrSubdBooleanTrue},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ForgetOwedMembersMet();
    KyrSubdArrayOccurenceP results;
    const unsigned code = InSession(
        [&](KyrSubdParameters* p) {
          KyrTestModel::SessionConfiguration configuration(p);
          p->_ContainerBody = brep_.Body();
          if (row.gapAsks)
            gap->IntersectTopology(row.other, &results);
          else
            row.other->IntersectTopology(gap, &results);
          p->_ContainerBody = nullptr;
        },
        row.reintersection);
    EXPECT_EQ(code, 0u);
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(results.GetCount(), row.pairs);
  }
}

// The twin pairs an edge or a gap makes with the gap stand at the gap's ends: the gap-side
// vertex rests on the point of the gap's vertex at that end and has its side code (1 at the
// start, 2 at the end); the other vertex has its place on the edge between the edge's limits
// (1 at its start, 2 at its end, 7 inside). Signatures and crossings say how the supports meet:
// the edge ending at the gap's start crosses it, the moved edge runs along it the other way,
// and a gap meets itself running the same way.
TEST_F(KyrSubdVirtualEdgeTest, Intersections_MakeTwinPairsAtTheGapEnds) {
  KyrVqLoop* loop = nullptr;
  KyrSubdVirtualEdge* gap = GappedLoop(loop);
  ASSERT_NE(gap, nullptr);
  const std::vector<KyrSubdBoundingEdge*> chain = StoredChain(loop);
  struct Pair {
    int side;  // the gap-side vertex's side code
    int kind;  // the other vertex's place on the edge (for a gap: its side code)
    int sign, gapSign;
    int crossing;
  };
  struct Row {
    const char* name;
    KyrSubdEdge* other;
    std::vector<Pair> pairs;
  };
  const Row rows[] = {
      {"the edge ending at the gap's start", chain[0], {{1, 2, 2, 1, 1}}},
      {"the moved edge through both ends", chain[2], {{1, 7, 4, 4, 4}, {2, 1, 4, 4, 4}}},
      {"the gap against itself", gap, {{1, 1, 3, 3, 4}, {2, 2, 3, 3, 4}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ForgetOwedMembersMet();
    KyrSubdArrayOccurenceP results;
    const unsigned code = InSession([&](KyrSubdParameters* p) {
      p->_ContainerBody = brep_.Body();
      if (row.other == gap)
        gap->IntersectWithVirtualEdgeOnSurface(gap, results);
      else
        gap->IntersectWithEdgeOnSurface(row.other, results);
      p->_ContainerBody = nullptr;
    });
    ASSERT_EQ(code, 0u);
    EXPECT_TRUE(NoOwedMemberMet());
    ASSERT_EQ(results.GetCount(), static_cast<int>(row.pairs.size()));
    for (size_t i = 0; i < row.pairs.size(); ++i) {
      SCOPED_TRACE(i);
      const Pair& expected = row.pairs[i];
      KyrSubdIntersectionVertex* made = results[static_cast<int>(i)]->CastToIntersectionVertex();
      ASSERT_NE(made, nullptr);
      KyrSubdVertex* link = made->GetInterLink();
      KyrSubdIntersectionVertex* onGap = link ? link->CastToIntersectionVertex() : nullptr;
      ASSERT_NE(onGap, nullptr);
      EXPECT_EQ(onGap->GetInterLink(), made);
      KyrSubdBoundingVertex* end = expected.side == 1 ? gap->GetStart() : gap->GetEnd();
      EXPECT_EQ(onGap->GetSupportPoint(), end->GetPOEC());
      EXPECT_EQ(onGap->GetCuttingKind(), expected.side);
      EXPECT_EQ(made->GetCuttingKind(), expected.kind);
      EXPECT_EQ(made->GetSign(), expected.sign);
      EXPECT_EQ(onGap->GetSign(), expected.gapSign);
      EXPECT_EQ(made->GetCrossing(), expected.crossing);
      EXPECT_EQ(onGap->GetCrossing(), expected.crossing);
    }
  }
}

TEST_F(KyrSubdVirtualEdgeTest, Dispatch_RefusesDeadOrMissingPartners) {
  KyrVqLoop* loop = nullptr;
  KyrSubdVirtualEdge* gap = GappedLoop(loop);
  ASSERT_NE(gap, nullptr);
  KyrSubdArrayOccurenceP results;
  KyrSubdPosition position = KyrSubdPosition(4);
  KyrSubdOccurence* none = nullptr;
  EXPECT_EQ(InSession([&](KyrSubdParameters*) { gap->IntersectGeometry(nullptr, results); }),
            kAbort);
  EXPECT_EQ(InSession([&](KyrSubdParameters*) { gap->IsIntersectedByEdge(nullptr, results); }),
            kAbort);
  EXPECT_EQ(
      InSession([&](KyrSubdParameters*) { gap->IsIntersectedByVirtualEdge(nullptr, results); }),
      kAbort);
  EXPECT_EQ(SubdCodeOf([&] { gap->Position(nullptr, position); }), kAbort);
  EXPECT_EQ(SubdCodeOf([&] { gap->Separate(none, results); }), kAbort);
  EXPECT_EQ(results.GetCount(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrSubdVirtualEdgeTest, PositionAndSeparate_AskTheOtherOccurrence) {
  KyrVqLoop* loop = nullptr;
  KyrSubdVirtualEdge* gap = GappedLoop(loop);
  ASSERT_NE(gap, nullptr);
  Separated other;
  KyrSubdPosition position = KyrSubdPosition(4);
  EXPECT_EQ(gap->Position(&other, position), KyrSubdPosition(3));
  EXPECT_EQ(position, KyrSubdPosition(3));
  EXPECT_EQ(other.asker, gap);

  // Kept (1): the holder still holds it. Cut (2): it is deleted at once and the holder cleared.
  Separated::destroyed = 0;
  auto* cut = new Separated;
  KyrSubdOccurence* holder = cut;
  KyrSubdArrayOccurenceP pieces;
  cut->status = KyrSubdStatus(1);
  EXPECT_EQ(gap->Separate(holder, pieces), KyrSubdStatus(1));
  EXPECT_EQ(holder, cut);
  EXPECT_EQ(cut->asker, gap);
  EXPECT_EQ(Separated::destroyed, 0);
  cut->status = KyrSubdStatus(2);
  EXPECT_EQ(gap->Separate(holder, pieces), KyrSubdStatus(2));
  EXPECT_EQ(holder, nullptr);
  EXPECT_EQ(Separated::destroyed, 1);
  EXPECT_EQ(pieces.GetCount(), 2);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The confusions grown along the gap: the out result is FALSE from the start, a limit type that
// names no corner and a dead partner are refused before anything is made, and the propagation
// along the gap needs the session's configuration.
TEST_F(KyrSubdVirtualEdgeTest, Confusions_CheckTheirPartnersAndLimitTypeFirst) {
  KyrVqLoop* loop = nullptr;
  KyrSubdVirtualEdge* gap = GappedLoop(loop);
  ASSERT_NE(gap, nullptr);
  KyrSubdBoundingEdge* edge = StoredChain(loop)[0];
  KyrPointOnEdgeCurve* p = gap->GetStart()->GetPOEC();
  KyrPointOnEdgeCurve* q = gap->GetEnd()->GetPOEC();
  struct Row {
    const char* name;
    bool withGap;
    bool live;
    int limitType;
    unsigned code;
    const char* stop;
  };
  const Row rows[] = {
      {"an edge, no partner", false, false, 0, kAbort, ""},
      {"a gap, no partner", true, false, 0, kAbort, ""},
      {"an edge, a limit type naming no corner", false, true, 4, kAbort, ""},
      {"a gap, a limit type naming no corner", true, true, 5, kAbort, ""},
      {"an edge, corner 0, a session without configuration", false, true, 0, kAbort, ""},
      {"a gap, corner 3, a session without configuration", true, true, 3, kAbort, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSubdIntersectionVertex* vertex = nullptr;
    KyrPointOnEdgeCurve* a = nullptr;
    KyrPointOnEdgeCurve* b = nullptr;
    KyrSubdBoolean result = KyrSubdBooleanUnset;
    unsigned code = 0;
    const std::string met = OwedMemberMetBy([&] {
      code = InSession([&](KyrSubdParameters*) {
        if (row.withGap)
          gap->ConfusionIsCalculatedOnVirtualEdge(row.live ? gap : nullptr, p, q, p, q, nullptr,
                                                  row.limitType, vertex, a, b, result);
        else
          gap->ConfusionIsCalculatedOnEdge(row.live ? edge : nullptr, p, q, p, q, nullptr,
                                           row.limitType, vertex, a, b, result);
      });
    });
    EXPECT_EQ(code, row.code);
    EXPECT_EQ(met, row.stop);
    EXPECT_EQ(vertex, nullptr);
    EXPECT_EQ(result, row.live ? KyrSubdBooleanFalse : KyrSubdBooleanUnset);
  }
}

namespace {

// The limit type whose corner walks this side with `mine` and the other with `theirs`, so that
// each confusion runs along its edge's material (both orientations 1).
// `sense` -1 walks both against their material; `theirSense` (when not 0) walks the other side
// so.
int LimitTypeAlong(KyrSubdOccurence* mine, KyrSubdOccurence* theirs, int sense = 1,
                   int theirSense = 0) {
  const int corner = KyrSubdOrientationPairToCorner(
      static_cast<KyrSubdBoolean>(sense * mine->RetrieveOriVsMaterial()),
      static_cast<KyrSubdBoolean>((theirSense ? theirSense : sense) *
                                  theirs->RetrieveOriVsMaterial()));
  return KyrSubdLimitSideReverse(corner);
}

// The twin of an intersection vertex.
KyrSubdIntersectionVertex* TwinOf(KyrSubdIntersectionVertex* vertex) {
  KyrSubdVertex* link = vertex ? vertex->GetInterLink() : nullptr;
  return link ? link->CastToIntersectionVertex() : nullptr;
}

// The dump line of the gap's data.
std::string GapDataLine(KyrSubdVirtualEdge* gap) {
  KyrOrxOutput::RedirectStandardToStrings(true);
  KyrOrxOutput::GetOut().ClearText();
  gap->SubdDumpDebug(KyrSubdBooleanFalse);
  const std::string text = KyrOrxOutput::GetOut().GetText();
  KyrOrxOutput::RedirectStandardToStrings(false);
  const std::size_t at = text.find("  _GapData              :  ");
  if (at == std::string::npos) return "";
  return text.substr(at, text.find('\n', at) - at);
}

}  // namespace

// An edge of another face of the plane against the gap from (1, 0) down to (1, -3 resolutions),
// both walked from (1, 0): only an edge that runs along the gap the same way is confused with
// it, up to the gap's end. There the gap's vertex rests on the gap's end point (its end, place
// 2) and its twin on a new point of the edge three resolutions down (inside the edge, place 7);
// the projection ends are that point on the edge and the gap's end. The out result stays FALSE.
TEST_F(KyrSubdVirtualEdgeTest, EdgeConfusion_OnlyAnEdgeRunningAlongTheGapIsConfused) {
  KyrVqLoop* loop = nullptr;
  KyrSubdVirtualEdge* gap = GappedLoop(loop);
  ASSERT_NE(gap, nullptr);
  const double r = Resolution();
  struct Row {
    const char* name;
    std::vector<std::pair<double, double>> polygon;
    int edge;         // the edge of the polygon's loop
    bool fromItsEnd;  // walked from its end limit (at (1, 0) or beside it) towards its start
    bool confused;
  };
  const Row rows[] = {
      {"along the gap, the same way", {{1, 0}, {1, -1}, {2, -1}, {2, 0}}, 0, false, true},
      {"along the gap, the other way", {{1, 0}, {2, 0}, {2, 1}, {1, 1}}, 3, true, false},
      {"square to the gap at its start", {{1, 0}, {2, 0}, {2, 1}, {1, 1}}, 0, false, false},
      {"starting apart from the gap", {{1.5, 0}, {2, 0}, {2, 1}, {1.5, 1}}, 0, false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ForgetOwedMembersMet();
    KyrVqFace* face = brep_.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                     KyrMathVector(0, 1, 0), {row.polygon});
    KyrSubdBoundingEdge* edge = StoredChain(KyrTestBrep::Loops(face)[0])[row.edge];
    KyrSubdBoundingVertex* start = nullptr;
    KyrSubdBoundingVertex* end = nullptr;
    edge->RetrieveLimitsVsEdgeDomain(start, end);
    KyrPointOnEdgeCurve* p2 = (row.fromItsEnd ? end : start)->GetPOEC();
    KyrPointOnEdgeCurve* q2 = (row.fromItsEnd ? start : end)->GetPOEC();
    KyrPointOnEdgeCurve* p1 = gap->GetStart()->GetPOEC();
    KyrPointOnEdgeCurve* q1 = gap->GetEnd()->GetPOEC();
    const auto [code, answer, result, vertex, a, b] =
        Calculated([&](KyrSubdIntersectionVertex*& vertex, KyrPointOnEdgeCurve*& a,
                       KyrPointOnEdgeCurve*& b, KyrSubdBoolean& result) {
          return gap->ConfusionIsCalculatedOnEdge(edge, p1, q1, p2, q2, nullptr,
                                                  LimitTypeAlong(gap, edge), vertex, a, b, result);
        });
    ASSERT_EQ(code, 0u);
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(result, KyrSubdBooleanFalse);
    if (!row.confused) {
      EXPECT_EQ(answer, KyrSubdBooleanFalse);
      EXPECT_EQ(vertex, nullptr);
      EXPECT_EQ(a, nullptr);
      EXPECT_EQ(b, nullptr);
      continue;
    }
    EXPECT_EQ(answer, KyrSubdBooleanTrue);
    ASSERT_NE(vertex, nullptr);
    KyrSubdIntersectionVertex* twin = TwinOf(vertex);
    ASSERT_NE(twin, nullptr);
    EXPECT_EQ(vertex->GetSupportPoint(), q1);
    EXPECT_EQ(vertex->GetCuttingKind(), 2);
    EXPECT_EQ(twin->GetCuttingKind(), 7);
    ASSERT_NE(twin->GetPOEC(), nullptr);
    EXPECT_LT(twin->GetPOEC()->GetMathPoint().DistanceTo(KyrMathPoint(1, -3 * r, 0)), r / 10);
    for (KyrSubdIntersectionVertex* made : {vertex, twin}) {
      EXPECT_EQ(made->GetBeforeBefore(), 4);
      EXPECT_EQ(made->GetAfterAfter(), 4);
      EXPECT_EQ(made->GetTopoStatus(), 1);
    }
    ASSERT_NE(a, nullptr);
    EXPECT_NE(a, p2);
    EXPECT_LT(a->GetMathPoint().DistanceTo(KyrMathPoint(1, -3 * r, 0)), r / 10);
    EXPECT_EQ(b, q1);
  }
}

// Two gaps: the same gap of a second loop (another surface of the plane) runs along it all the
// way, and both gaps' vertices rest on their own ends; a gap apart from it is not confused.
TEST_F(KyrSubdVirtualEdgeTest, GapConfusion_TheSameGapElsewhereIsConfusedAllAlong) {
  KyrVqLoop* loop = nullptr;
  KyrSubdVirtualEdge* gap = GappedLoop(loop);
  ASSERT_NE(gap, nullptr);
  struct Row {
    const char* name;
    double shift;
    bool confused;
  };
  const Row rows[] = {
      {"the same gap of another loop", 0, true},
      {"the gap of a loop half a unit along", 0.5, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ForgetOwedMembersMet();
    KyrVqLoop* otherLoop = UnitSquareLoop(row.shift);
    Move(StartLimit(StoredChain(otherLoop)[1]), 3 * Resolution());
    otherLoop->Hermetise(nullptr);
    ASSERT_EQ(otherLoop->GetNbGaps(), 1);
    auto* other = static_cast<KyrSubdVirtualEdge*>(otherLoop->GetFirstGap());
    KyrPointOnEdgeCurve* p1 = gap->GetStart()->GetPOEC();
    KyrPointOnEdgeCurve* q1 = gap->GetEnd()->GetPOEC();
    KyrPointOnEdgeCurve* p2 = other->GetStart()->GetPOEC();
    KyrPointOnEdgeCurve* q2 = other->GetEnd()->GetPOEC();
    const auto [code, answer, result, vertex, a, b] =
        Calculated([&](KyrSubdIntersectionVertex*& vertex, KyrPointOnEdgeCurve*& a,
                       KyrPointOnEdgeCurve*& b, KyrSubdBoolean& result) {
          return gap->ConfusionIsCalculatedOnVirtualEdge(
              other, p1, q1, p2, q2, nullptr, LimitTypeAlong(gap, other), vertex, a, b, result);
        });
    ASSERT_EQ(code, 0u);
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(result, KyrSubdBooleanFalse);
    // Both gaps keep the curve made for them.
    EXPECT_NE(GapDataLine(gap).find("KyrPLine["), std::string::npos) << GapDataLine(gap);
    EXPECT_NE(GapDataLine(other).find("KyrPLine["), std::string::npos) << GapDataLine(other);
    if (!row.confused) {
      EXPECT_EQ(answer, KyrSubdBooleanFalse);
      EXPECT_EQ(vertex, nullptr);
      continue;
    }
    EXPECT_EQ(answer, KyrSubdBooleanTrue);
    ASSERT_NE(vertex, nullptr);
    KyrSubdIntersectionVertex* twin = TwinOf(vertex);
    ASSERT_NE(twin, nullptr);
    EXPECT_EQ(vertex->GetSupportPoint(), q1);
    EXPECT_EQ(twin->GetSupportPoint(), q2);
    EXPECT_EQ(vertex->GetCuttingKind(), 2);
    EXPECT_EQ(twin->GetCuttingKind(), 2);
    EXPECT_EQ(a, q2);
    EXPECT_EQ(b, q1);
  }
}

// The gap's curve is made by the first confusion along it (a p-line of the loop's plane, with
// its two points) and kept: the next confusion reuses it, whichever end it starts from.
TEST_F(KyrSubdVirtualEdgeTest, GapData_MadeByTheFirstConfusionAndKept) {
  KyrVqLoop* loop = nullptr;
  KyrSubdVirtualEdge* gap = GappedLoop(loop);
  ASSERT_NE(gap, nullptr);
  EXPECT_EQ(GapDataLine(gap), "  _GapData              :  (NULL)");
  KyrVqFace* face = brep_.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                   KyrMathVector(0, 1, 0), {{{1, 0}, {1, -1}, {2, -1}, {2, 0}}});
  KyrSubdBoundingEdge* edge = StoredChain(KyrTestBrep::Loops(face)[0])[0];
  KyrSubdBoundingVertex* start = nullptr;
  KyrSubdBoundingVertex* end = nullptr;
  edge->RetrieveLimitsVsEdgeDomain(start, end);
  KyrPointOnEdgeCurve* p1 = gap->GetStart()->GetPOEC();
  KyrPointOnEdgeCurve* q1 = gap->GetEnd()->GetPOEC();
  std::vector<std::string> lines;
  std::vector<KyrSubdBoolean> answers;
  const unsigned code = InSession([&](KyrSubdParameters* p) {
    KyrTestModel::SessionConfiguration configuration(p);
    p->_ContainerBody = brep_.Body();
    const int along = LimitTypeAlong(gap, edge);
    KyrSubdIntersectionVertex* vertex = nullptr;
    KyrPointOnEdgeCurve* a = nullptr;
    KyrPointOnEdgeCurve* b = nullptr;
    KyrSubdBoolean result = KyrSubdBooleanUnset;
    answers.push_back(gap->ConfusionIsCalculatedOnEdge(
        edge, p1, q1, start->GetPOEC(), end->GetPOEC(), nullptr, along, vertex, a, b, result));
    lines.push_back(GapDataLine(gap));
    // From the gap's end up, against the edge walked up from its far end: apart at their first
    // points, along the curve already made.
    vertex = nullptr;
    a = b = nullptr;
    answers.push_back(
        gap->ConfusionIsCalculatedOnEdge(edge, q1, p1, end->GetPOEC(), start->GetPOEC(), nullptr,
                                         LimitTypeAlong(gap, edge, -1), vertex, a, b, result));
    lines.push_back(GapDataLine(gap));
    p->_ContainerBody = nullptr;
  });
  ASSERT_EQ(code, 0u);
  EXPECT_TRUE(NoOwedMemberMet());
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(answers[0], KyrSubdBooleanTrue);
  EXPECT_EQ(answers[1], KyrSubdBooleanFalse);
  std::smatch tags;
  ASSERT_TRUE(std::regex_match(lines[0], tags,
                               std::regex("  _GapData              :  KyrPLine\\[([0-9]+)\\]"
                                          "  StartPoec\\[([0-9]+)\\] -> EndPoec\\[([0-9]+)\\]")))
      << lines[0];
  EXPECT_NE(tags[1], tags[2]);
  EXPECT_NE(tags[2], tags[3]);
  EXPECT_EQ(lines[1], lines[0]);
}

// A wire's gap, from (1, 1, 0) down to the moved start of the last edge, (1, 1, -2
// resolutions), grown from its end against that edge walked up from its start: they run together
// all along the gap, whose curve is a line in space (the neighbours lie on no common surface).
// The gap's vertex rests on the gap's start (place 1, the gap walked against its sense), its
// twin on a new point of the edge at (1, 1, 0).
TEST_F(KyrSubdVirtualEdgeTest, WireGapConfusion_WalkedBackAlongItsNextEdge) {
  KyrVqWire* wire = brep_.MakeWire();
  KyrSubdBoundingEdge* last = StoredChain(wire)[2];
  Move(StartLimit(last), 2 * Resolution());
  wire->Hermetise(nullptr);
  ASSERT_EQ(wire->GetNbGaps(), 1);
  auto* gap = static_cast<KyrSubdVirtualEdge*>(wire->GetFirstGap());
  KyrSubdBoundingVertex* start = nullptr;
  KyrSubdBoundingVertex* end = nullptr;
  last->RetrieveLimitsVsEdgeDomain(start, end);
  KyrPointOnEdgeCurve* p1 = gap->GetEnd()->GetPOEC();
  KyrPointOnEdgeCurve* q1 = gap->GetStart()->GetPOEC();
  const auto [code, answer, result, vertex, a, b] =
      Calculated([&](KyrSubdIntersectionVertex*& vertex, KyrPointOnEdgeCurve*& a,
                     KyrPointOnEdgeCurve*& b, KyrSubdBoolean& result) {
        return gap->ConfusionIsCalculatedOnEdge(last, p1, q1, start->GetPOEC(), end->GetPOEC(),
                                                nullptr, LimitTypeAlong(gap, last, -1, 1), vertex,
                                                a, b, result);
      });
  ASSERT_EQ(code, 0u);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(answer, KyrSubdBooleanTrue);
  EXPECT_EQ(result, KyrSubdBooleanFalse);
  EXPECT_NE(GapDataLine(gap).find("KyrLine["), std::string::npos) << GapDataLine(gap);
  ASSERT_NE(vertex, nullptr);
  KyrSubdIntersectionVertex* twin = TwinOf(vertex);
  ASSERT_NE(twin, nullptr);
  EXPECT_EQ(vertex->GetSupportPoint(), q1);
  EXPECT_EQ(vertex->GetCuttingKind(), 1);
  EXPECT_EQ(twin->GetCuttingKind(), 7);
  EXPECT_LT(twin->GetPOEC()->GetMathPoint().DistanceTo(KyrMathPoint(1, 1, 0)), Resolution() / 10);
  EXPECT_EQ(b, q1);
}
