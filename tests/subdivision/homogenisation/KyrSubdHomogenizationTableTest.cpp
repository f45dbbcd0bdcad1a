// The homogenisation table: ordered filling, insertion of limits (singleton, ends, bisection,
// probes, healing bounds, the KO trace), extraction, coverage, gaps and limit upkeep.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "KyrCrvParam.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrOrxOutput.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdArrayIntervalP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdHomogenisationTest.h"
#include "KyrSubdHomogenizationTable.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSurParam.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

using KyrTestModel::SubdCodeOf;

namespace {

constexpr unsigned kAbort = 0x2000d;
constexpr unsigned kOrientation = 0x20006;

// Two limits stand for one place when their parameters on their p-curve agree within 1e-9.
KyrSubdBoolean SameParameter(KyrSubdIntersectionVertex* a, KyrSubdIntersectionVertex* b) {
  KyrCrvParam pa, pb;
  a->GetCurveParameter(pa);
  b->GetCurveParameter(pb);
  return std::fabs(pa.GetParam() - pb.GetParam()) < 1e-9 ? KyrSubdBooleanTrue
                                                         : KyrSubdBooleanFalse;
}

KyrSubdBoolean NeverConfused(KyrSubdIntersectionVertex*, KyrSubdIntersectionVertex*) {
  return KyrSubdBooleanFalse;
}

// A reference edge on the segment from (0,0,0) to (10,0,0) of a plane, parameters 0 to 1, its
// two bounding vertices on model vertices of their own, and limits made along it.
class KyrSubdHomogenizationTableTest : public ::testing::Test, public KyrSubdLineFixture {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    KyrSubdHomogenizationTable::SetConfusionTest(&SameParameter);
    edge_ = new KyrSubdEdgeCurve(pline_, Point(0.0), Point(1.0));
    edge_->GetStart()->SetClass(ModelVertex());
    edge_->GetEnd()->SetClass(ModelVertex());
  }
  void TearDown() override {
    KyrSubdHomogenizationTable::SetConfusionTest(nullptr);
    ReleaseVertices();
    edge_->GetStart()->SetClass(nullptr);
    edge_->GetEnd()->SetClass(nullptr);
    edge_->IsolateAndDelete();
    if (!reachesOwedMembers_) {
      EXPECT_TRUE(NoOwedMemberMet());
    }
  }

  KyrVqVertex* Model() { return ModelVertex(); }
  // A limit inside the edge at `t`, on a model vertex of its own (or `model`).
  KyrSubdIntersectionVertex* Inside(double t, KyrVqVertex* model = nullptr) {
    return Vertex(edge_, 7, t, model);
  }
  // A limit on the start (`side` 1) or end (-1) vertex of the edge, on that vertex's model.
  KyrSubdIntersectionVertex* AtEnd(int side) {
    KyrSubdBoundingVertex* end = side == 1 ? edge_->GetStart() : edge_->GetEnd();
    return Vertex(edge_, side == 1 ? 1 : 2, side == 1 ? 0.0 : 1.0, end->GetVqVertex());
  }
  // The limits of the table's intervals as (inf, sup) pairs.
  static std::vector<std::pair<KyrSubdIntersectionVertex*, KyrSubdIntersectionVertex*>> Chain(
      KyrSubdHomogenizationTable& table) {
    std::vector<std::pair<KyrSubdIntersectionVertex*, KyrSubdIntersectionVertex*>> chain;
    for (int i = 0; i < table.GetIntervals().GetCount(); ++i) {
      chain.emplace_back(table.GetIntervals()[i]->InfLimit, table.GetIntervals()[i]->SupLimit);
    }
    return chain;
  }
  using Chain_t = std::vector<std::pair<KyrSubdIntersectionVertex*, KyrSubdIntersectionVertex*>>;
  // The chain of a table along `direction` filled with an interval for each pair of `filled`,
  // in that order.
  Chain_t FilledChain(int direction, const Chain_t& filled) {
    KyrSubdHomogenizationTable table(edge_, direction);
    for (const auto& limits : filled) {
      table.Fill(new KyrSubdHomogenizationInterval(limits.first, limits.second));
    }
    return Chain(table);
  }

  struct Insertion {
    KyrSubdIntersectionVertex* found = nullptr;
    KyrSubdHomogenizationInterval* confusion = nullptr;
    KyrSubdBoolean status = KyrSubdBooleanUnset;
  };
  static Insertion Insert(KyrSubdHomogenizationTable& table, KyrSubdIntersectionVertex* v,
                          int mode) {
    Insertion result;
    table.InsertLimit(v, mode, result.found, result.confusion, result.status);
    return result;
  }

  KyrSubdEdgeCurve* edge_ = nullptr;
  bool reachesOwedMembers_ = false;
};

}  // namespace

// ---- Fill -------------------------------------------------------------------------------------

TEST_F(KyrSubdHomogenizationTableTest, Fill_OrdersByKeyLimitAlongTheDirection) {
  KyrSubdIntersectionVertex* a = Inside(0.2);
  KyrSubdIntersectionVertex* b = Inside(0.4);
  KyrSubdIntersectionVertex* c = Inside(0.6);
  KyrSubdIntersectionVertex* d = Inside(0.8);
  struct Row {
    const char* name;
    int direction;
    std::vector<std::pair<KyrSubdIntersectionVertex*, KyrSubdIntersectionVertex*>> filled;
    Chain_t expected;
  };
  const Row rows[] = {
      {"along, in order", 1, {{a, b}, {c, d}}, {{a, b}, {c, d}}},
      {"along, reversed", 1, {{c, d}, {a, b}}, {{a, b}, {c, d}}},
      {"along, one inside the other's span", 1, {{a, d}, {b, c}}, {{a, d}, {b, c}}},
      // Against the edge the superior limit is the key and the larger parameters come first.
      {"against, in order", -1, {{c, d}, {a, b}}, {{c, d}, {a, b}}},
      {"against, reversed", -1, {{a, b}, {c, d}}, {{c, d}, {a, b}}},
      // A key limit that ends an interval already there goes after that interval.
      {"chained", 1, {{b, c}, {a, b}}, {{a, b}, {b, c}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(FilledChain(row.direction, row.filled), row.expected);
  }
}

TEST_F(KyrSubdHomogenizationTableTest, Fill_KeyOfTheSameClassGoesFirst) {
  KyrVqVertex* shared = Model();
  KyrSubdIntersectionVertex* a = Inside(0.5, shared);
  KyrSubdIntersectionVertex* b = Inside(0.7);
  KyrSubdIntersectionVertex* a2 = Inside(0.5000001, shared);  // further, but one model vertex
  KyrSubdIntersectionVertex* c = Inside(0.9);
  KyrSubdHomogenizationTable table(edge_);
  table.Fill(new KyrSubdHomogenizationInterval(a, b));
  table.Fill(new KyrSubdHomogenizationInterval(a2, c));
  EXPECT_EQ(Chain(table), (Chain_t{{a2, c}, {a, b}}));
}

TEST_F(KyrSubdHomogenizationTableTest, Fill_KeyOnAVertexGoesFirstOrLastByItsEnd) {
  KyrSubdIntersectionVertex* start = AtEnd(1);
  KyrSubdIntersectionVertex* end = AtEnd(-1);
  KyrSubdIntersectionVertex* a = Inside(0.3);
  KyrSubdIntersectionVertex* b = Inside(0.6);

  KyrSubdHomogenizationTable along(edge_);
  along.Fill(new KyrSubdHomogenizationInterval(a, b));
  along.Fill(new KyrSubdHomogenizationInterval(start, a));
  EXPECT_EQ(Chain(along), (Chain_t{{start, a}, {a, b}}));

  // Against the edge the end vertex is where the table starts.
  KyrSubdHomogenizationTable against(edge_, -1);
  against.Fill(new KyrSubdHomogenizationInterval(a, b));
  against.Fill(new KyrSubdHomogenizationInterval(b, end));
  EXPECT_EQ(Chain(against), (Chain_t{{b, end}, {a, b}}));

  // A key on the far end: appended from the level on or while projecting, refused below.
  struct Row {
    const char* name;
    int level;
    KyrSubdOperation kind;
    bool appended;
  };
  const Row rows[] = {
      {"from the level on", KyrOrxVersionLevel_RemoveUnusefulMissing, KyrSubdOperationUnion, true},
      {"below, projecting", 0, KyrSubdOperationProjection, true},
      {"below, smart projection", 0, KyrSubdOperationSmartProjection, true},
      {"below, union", KyrOrxVersionLevel_RemoveUnusefulMissing - 1, KyrSubdOperationUnion, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters* parameters) {
      auto* configuration = new KyrSoftwareConfiguration(row.level);
      parameters->SetConfiguration(configuration);
      configuration->Release();
      parameters->_OperationType = row.kind;
      KyrSubdHomogenizationTable table(edge_);
      table.Fill(new KyrSubdHomogenizationInterval(a, b));
      auto* last = new KyrSubdHomogenizationInterval(end, end);
      if (row.appended) {
        table.Fill(last);
        EXPECT_EQ(Chain(table), (Chain_t{{a, b}, {end, end}}));
      } else {
        EXPECT_EQ(SubdCodeOf([&] { table.Fill(last); }), kAbort);
        delete last;
        EXPECT_EQ(table.GetIntervals().GetCount(), 1);
      }
    });
  }
  KyrSubdHomogenizationTable table(edge_);
  EXPECT_EQ(SubdCodeOf([&] { table.Fill(nullptr); }), kAbort);
}

// An interval of no length at a point (both limits on the start vertex, or of one class inside
// the edge) comes before an interval that leaves the point, whichever is filled first: the next
// interval starts where the previous one ends, so the gaps between them run along the edge.
TEST_F(KyrSubdHomogenizationTableTest, Fill_AnIntervalOfNoLengthAtAPointGoesBeforeOneLeavingIt) {
  KyrSubdIntersectionVertex* start = AtEnd(1);
  KyrSubdIntersectionVertex* start2 = AtEnd(1);
  KyrSubdIntersectionVertex* start3 = AtEnd(1);
  KyrVqVertex* shared = Model();
  KyrSubdIntersectionVertex* p = Inside(0.5, shared);
  KyrSubdIntersectionVertex* p2 = Inside(0.5, shared);
  KyrSubdIntersectionVertex* p3 = Inside(0.5, shared);
  KyrSubdIntersectionVertex* b = Inside(0.7);
  KyrSubdIntersectionVertex* c = Inside(0.9);
  using Pair = std::pair<KyrSubdIntersectionVertex*, KyrSubdIntersectionVertex*>;
  struct Row {
    const char* name;
    Pair point;    // the interval of no length
    Pair leaving;  // the interval that leaves the point
  };
  const Row rows[] = {
      {"on the start vertex", {start, start2}, {start3, b}},
      {"inside the edge", {p, p2}, {p3, c}},
  };
  for (const Row& row : rows) {
    for (const bool pointFirst : {true, false}) {
      SCOPED_TRACE(std::string(row.name) + (pointFirst ? ", point filled first" : ", point last"));
      KyrSubdHomogenizationTable table(edge_);
      const Pair order[2] = {pointFirst ? row.point : row.leaving,
                             pointFirst ? row.leaving : row.point};
      for (const Pair& limits : order)
        table.Fill(new KyrSubdHomogenizationInterval(limits.first, limits.second));
      EXPECT_EQ(Chain(table), (Chain_t{row.point, row.leaving}));
    }
  }
}

// An interval that starts where the table starts but has a length goes after the intervals of no
// length on that vertex, whichever came first: the table keeps its order along the edge, and a
// limit inserted beyond the intervals then extends the last one (before, a zone of no length
// filled first came last, and the limit made a gap from the start vertex over the zone).
TEST_F(KyrSubdHomogenizationTableTest, Fill_AZoneFromTheStartGoesAfterTheZonesOfNoLengthThere) {
  KyrSubdIntersectionVertex* s1 = AtEnd(1);
  KyrSubdIntersectionVertex* s2 = AtEnd(1);
  KyrSubdIntersectionVertex* s3 = AtEnd(1);
  KyrSubdIntersectionVertex* e1 = AtEnd(-1);
  KyrSubdIntersectionVertex* e2 = AtEnd(-1);
  KyrSubdIntersectionVertex* e3 = AtEnd(-1);
  KyrSubdIntersectionVertex* a = Inside(0.4);
  KyrSubdIntersectionVertex* b = Inside(0.6);
  struct Row {
    const char* name;
    int direction;
    Chain_t filled;
    Chain_t expected;
  };
  const Row rows[] = {
      {"no length first", 1, {{s1, s2}, {s3, a}}, {{s1, s2}, {s3, a}}},
      {"with a length first", 1, {{s3, a}, {s1, s2}}, {{s1, s2}, {s3, a}}},
      {"two of no length first", 1, {{s1, s2}, {s2, s1}, {s3, a}}, {{s2, s1}, {s1, s2}, {s3, a}}},
      // Against the edge the table starts at the end vertex.
      {"against, no length first", -1, {{e1, e2}, {b, e3}}, {{e1, e2}, {b, e3}}},
      // Two zones with a length from the start: the later still goes first.
      {"two with a length", 1, {{s1, a}, {s3, b}}, {{s3, b}, {s1, a}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(FilledChain(row.direction, row.filled), row.expected);
  }

  KyrSubdHomogenizationTable table(edge_);
  table.Fill(new KyrSubdHomogenizationInterval(s1, s2));
  table.Fill(new KyrSubdHomogenizationInterval(s3, a));
  const Insertion inserted = Insert(table, b, 1);
  EXPECT_EQ(inserted.status, KyrSubdBooleanTrue);
  EXPECT_EQ(Chain(table), (Chain_t{{s1, s2}, {s3, a}, {a, b}}));
}

// ---- InsertLimit ------------------------------------------------------------------------------

TEST_F(KyrSubdHomogenizationTableTest, InsertLimit_TheFirstLimitsMakeTheSingletonThenAnInterval) {
  KyrSubdIntersectionVertex* v = Inside(0.6);
  KyrSubdIntersectionVertex* twin = Inside(0.6);  // confused with v
  KyrSubdIntersectionVertex* w = Inside(0.3);

  KyrSubdHomogenizationTable table(edge_);
  EXPECT_EQ(table.IsEmpty(), KyrSubdBooleanTrue);
  Insertion first = Insert(table, v, 1);
  EXPECT_EQ(first.status, KyrSubdBooleanFalse);
  EXPECT_EQ(table.GetSingleton(), v);
  EXPECT_EQ(table.IsEmpty(), KyrSubdBooleanFalse);
  EXPECT_EQ(table.HasLimit(v), KyrSubdBooleanFalse);  // a singleton bounds nothing yet

  Insertion again = Insert(table, v, 1);
  EXPECT_EQ(again.found, nullptr);
  EXPECT_EQ(again.status, KyrSubdBooleanFalse);
  Insertion confused = Insert(table, twin, 1);
  EXPECT_EQ(confused.found, v);
  EXPECT_EQ(confused.status, KyrSubdBooleanFalse);

  // A probe says it would cut and leaves the singleton.
  Insertion probe = Insert(table, w, -1);
  EXPECT_EQ(probe.status, KyrSubdBooleanTrue);
  EXPECT_EQ(table.GetSingleton(), v);
  EXPECT_EQ(table.GetIntervals().GetCount(), 0);

  // The second distinct limit makes one gap interval ordered by parameter.
  Insertion second = Insert(table, w, 1);
  EXPECT_EQ(second.status, KyrSubdBooleanTrue);
  EXPECT_EQ(table.GetSingleton(), nullptr);
  EXPECT_EQ(Chain(table), (Chain_t{{w, v}}));
  EXPECT_EQ(table.GetIntervals()[0]->ToHomogenize, KyrSubdBooleanFalse);
  EXPECT_EQ(table.GetIntervals()[0]->Confusion, nullptr);
}

TEST_F(KyrSubdHomogenizationTableTest, InsertLimit_OutsideTheChainExtendsItAtEitherEnd) {
  KyrSubdIntersectionVertex* a = Inside(0.4);
  KyrSubdIntersectionVertex* b = Inside(0.6);
  struct Row {
    const char* name;
    double at;
    int mode;
    bool before;
    bool added;
  };
  const Row rows[] = {
      {"below, inserted", 0.1, 1, true, true},
      {"below, probed", 0.1, -1, true, false},
      {"beyond, inserted", 0.9, 1, false, true},
      {"beyond, other mode", 0.9, 0, false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSubdHomogenizationTable table(edge_);
    table.AddInterval(a, b, 0);
    KyrSubdIntersectionVertex* v = Inside(row.at);
    Insertion result = Insert(table, v, row.mode);
    EXPECT_EQ(result.status, KyrSubdBooleanTrue);
    Chain_t expected{{a, b}};
    if (row.added) {
      if (row.before) {
        expected.insert(expected.begin(), {v, a});
      } else {
        expected.push_back({b, v});
      }
    }
    EXPECT_EQ(Chain(table), expected);
  }
  // A limit of the chain, or one confused with an end of it, changes nothing.
  KyrSubdHomogenizationTable table(edge_);
  table.AddInterval(a, b, 0);
  EXPECT_EQ(Insert(table, b, 1).status, KyrSubdBooleanFalse);
  Insertion confused = Insert(table, Inside(0.4), 1);
  EXPECT_EQ(confused.found, a);
  EXPECT_EQ(confused.status, KyrSubdBooleanFalse);
  EXPECT_EQ(Chain(table), (Chain_t{{a, b}}));
}

TEST_F(KyrSubdHomogenizationTableTest, InsertLimit_InAGapFoundByBisection) {
  KyrSubdIntersectionVertex* a = Inside(0.1);
  KyrSubdIntersectionVertex* b = Inside(0.3);
  KyrSubdIntersectionVertex* c = Inside(0.5);
  KyrSubdIntersectionVertex* d = Inside(0.7);
  KyrSubdIntersectionVertex* e = Inside(0.8);
  KyrSubdIntersectionVertex* f = Inside(0.9);
  // Three intervals with gaps between them: [a,b] [c,d] [e,f].
  const auto build = [&](KyrSubdHomogenizationTable& table) {
    table.AddInterval(a, b, 0);
    table.AddInterval(c, d, 1);
    table.AddInterval(e, f, 2);
  };
  {
    // Inserted: the gap [b,c] is made and split at the vertex.
    KyrSubdHomogenizationTable table(edge_);
    build(table);
    KyrSubdIntersectionVertex* v = Inside(0.4);
    Insertion result = Insert(table, v, 1);
    EXPECT_EQ(result.status, KyrSubdBooleanTrue);
    EXPECT_EQ(Chain(table), (Chain_t{{a, b}, {b, v}, {v, c}, {c, d}, {e, f}}));
  }
  {
    // Probed: the gap made by the search goes again, the table is as it was.
    KyrSubdHomogenizationTable table(edge_);
    build(table);
    Insertion result = Insert(table, Inside(0.75), -1);
    EXPECT_EQ(result.status, KyrSubdBooleanTrue);
    EXPECT_EQ(Chain(table), (Chain_t{{a, b}, {c, d}, {e, f}}));
  }
  {
    // Inside an interval of the chain: split in two halves.
    KyrSubdHomogenizationTable table(edge_);
    build(table);
    KyrSubdIntersectionVertex* v = Inside(0.6);
    EXPECT_EQ(Insert(table, v, 1).status, KyrSubdBooleanTrue);
    EXPECT_EQ(Chain(table), (Chain_t{{a, b}, {c, v}, {v, d}, {e, f}}));
    // Confused with a bound found by the search: that bound, nothing changed.
    Insertion confused = Insert(table, Inside(0.6), 1);
    EXPECT_EQ(confused.found, v);
    EXPECT_EQ(confused.status, KyrSubdBooleanFalse);
    // Confused with a bound of a gap that the probe made: found, and the gap goes again.
    Insertion probe = Insert(table, Inside(0.3), -1);
    EXPECT_EQ(probe.found, b);
    EXPECT_EQ(Chain(table), (Chain_t{{a, b}, {c, v}, {v, d}, {e, f}}));
  }
}

TEST_F(KyrSubdHomogenizationTableTest, InsertLimit_IntoAConfusionIntervalAnswersIt) {
  KyrSubdIntersectionVertex* a = Inside(0.2);
  KyrSubdIntersectionVertex* b = Inside(0.8);
  auto* confused = new KyrSubdConfusedEdge();
  KyrSubdHomogenizationTable table(edge_);
  KyrSubdHomogenizationInterval* interval = table.AddInterval(a, b, 0);
  interval->Confusion = confused;
  Insertion result = Insert(table, Inside(0.5), 1);
  EXPECT_EQ(result.confusion, interval);
  EXPECT_EQ(result.status, KyrSubdBooleanFalse);
  EXPECT_EQ(Chain(table), (Chain_t{{a, b}}));
  interval->Confusion = nullptr;
  KyrSubdOccurence* dead = confused;
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
}

TEST_F(KyrSubdHomogenizationTableTest, InsertLimit_OnABoundIsAcceptedOnlyWhileHealing) {
  KyrSubdHomogenizationTable::SetConfusionTest(&NeverConfused);
  KyrSubdIntersectionVertex* a = Inside(0.2);
  KyrSubdIntersectionVertex* b = Inside(0.8);
  for (KyrSubdOperation kind : {KyrSubdOperationHealing, KyrSubdOperationUnion}) {
    SCOPED_TRACE(kind);
    KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters* parameters) {
      parameters->_OperationType = kind;
      KyrSubdHomogenizationTable table(edge_);
      table.AddInterval(a, b, 0);
      KyrSubdIntersectionVertex* v = Inside(0.8);  // at b's parameter, not confused with it
      if (kind == KyrSubdOperationHealing) {
        EXPECT_EQ(Insert(table, v, 1).status, KyrSubdBooleanTrue);
        EXPECT_EQ(Chain(table), (Chain_t{{a, v}, {v, b}}));
        return;
      }
      KyrOrxOutput::RedirectStandardToStrings(true);
      const unsigned code = SubdCodeOf([&] { Insert(table, v, 1); });
      const std::string trace = KyrOrxOutput::GetOut().GetText();
      KyrOrxOutput::RedirectStandardToStrings(false);
      EXPECT_EQ(code, kAbort);
      EXPECT_EQ(trace.rfind("======   KyrSubdHomogenizationTable::InsertLimit KO   ===========\n"
                            " HomogenizationTable : ",
                            0),
                0u)
          << trace;
      EXPECT_NE(trace.find("      Interval[1] : "), std::string::npos) << trace;
      EXPECT_NE(trace.find("          Limit            : ["), std::string::npos) << trace;
      EXPECT_EQ(Chain(table), (Chain_t{{a, b}}));
    });
  }
}

TEST_F(KyrSubdHomogenizationTableTest, InsertLimit_OnAnEndVertexOfTheEdge) {
  KyrSubdIntersectionVertex* a = Inside(0.3);
  KyrSubdIntersectionVertex* b = Inside(0.6);
  {
    // The chain does not reach the ends yet: a gap joins the vertex to it.
    KyrSubdHomogenizationTable table(edge_);
    table.AddInterval(a, b, 0);
    KyrSubdIntersectionVertex* start = AtEnd(1);
    KyrSubdIntersectionVertex* end = AtEnd(-1);
    EXPECT_EQ(Insert(table, start, 1).status, KyrSubdBooleanTrue);
    EXPECT_EQ(Insert(table, end, -1).status, KyrSubdBooleanTrue);  // probed only
    EXPECT_EQ(Insert(table, end, 1).status, KyrSubdBooleanTrue);
    EXPECT_EQ(Chain(table), (Chain_t{{start, a}, {a, b}, {b, end}}));
    // Once the chain starts at the vertex: the limit there is found, nothing added.
    KyrSubdIntersectionVertex* other = AtEnd(1);
    Insertion found = Insert(table, other, 1);
    EXPECT_EQ(found.found, start);
    EXPECT_EQ(found.status, KyrSubdBooleanFalse);
    EXPECT_EQ(Insert(table, start, 1).found, nullptr);
    EXPECT_EQ(table.GetExtremityLimitOnVertex(1), start);
    EXPECT_EQ(table.GetExtremityLimitOnVertex(-1), end);
    // Only the two ends of the edge have an extremity limit: another side is a broken caller,
    // whether or not the table is empty.
    KyrSubdHomogenizationTable empty(edge_);
    EXPECT_EQ(empty.GetExtremityLimitOnVertex(1), nullptr);
    for (int side : {0, 2, -2}) {
      EXPECT_EQ(SubdCodeOf([&] { table.GetExtremityLimitOnVertex(side); }), kAbort) << side;
      EXPECT_EQ(SubdCodeOf([&] { empty.GetExtremityLimitOnVertex(side); }), kAbort) << side;
    }
  }
  {
    // A limit on a vertex that is neither end of the edge: the KO trace and 0x20006.
    auto* other = new KyrSubdEdgeCurve(pline_, Point(0.0), Point(1.0));
    KyrSubdIntersectionVertex* stranger = KyrSubdIntersectionVertex::Create(Point(0.0), pline_, 1);
    stranger->LinkOnEdgeByKind(other);
    Keep(stranger);
    KyrSubdHomogenizationTable table(edge_);
    table.AddInterval(a, b, 0);
    KyrOrxOutput::RedirectStandardToStrings(true);
    EXPECT_EQ(SubdCodeOf([&] { Insert(table, stranger, 1); }), kOrientation);
    const std::string trace = KyrOrxOutput::GetOut().GetText();
    KyrOrxOutput::RedirectStandardToStrings(false);
    EXPECT_NE(trace.find("InsertLimit KO"), std::string::npos) << trace;
    stranger->RemoveFromContainer();
    other->IsolateAndDelete();
  }
}

// A limit at an end of the edge while the table's limit at that side lies on another vertex
// that is not adjacent to the limit's vertex (a chain whose first limit stands at the far end)
// is a broken orientation: the KO trace and 0x20006.
TEST_F(KyrSubdHomogenizationTableTest, InsertLimit_AtAnEndTheChainStartsOnAnotherVertex) {
  KyrSubdIntersectionVertex* far = AtEnd(-1);
  KyrSubdIntersectionVertex* b = Inside(0.6);
  KyrSubdHomogenizationTable table(edge_);
  table.AddInterval(far, b, 0);
  KyrSubdIntersectionVertex* start = AtEnd(1);
  KyrOrxOutput::RedirectStandardToStrings(true);
  EXPECT_EQ(SubdCodeOf([&] { Insert(table, start, 1); }), kOrientation);
  const std::string trace = KyrOrxOutput::GetOut().GetText();
  KyrOrxOutput::RedirectStandardToStrings(false);
  EXPECT_NE(trace.find("InsertLimit KO"), std::string::npos) << trace;
  EXPECT_EQ(Chain(table), (Chain_t{{far, b}}));
}

// A reference edge closed on one vertex (both ends on one model vertex), with a whole turn from
// that vertex back to it: a lower limit there stands at the start, an upper limit at the end, so
// a limit inside the edge falls inside the turn instead of past its end.
TEST_F(KyrSubdHomogenizationTableTest, InsertLimit_InsideTheWholeTurnOfAClosedEdge) {
  KyrVqVertex* own = edge_->GetEnd()->GetVqVertex();
  edge_->GetEnd()->SetClass(edge_->GetStart()->GetVqVertex());
  KyrSubdIntersectionVertex* v = AtEnd(1);
  {
    // No confusion: the turn is cut at the limit.
    KyrSubdHomogenizationTable table(edge_);
    table.AddInterval(v, v, 0);
    KyrSubdIntersectionVertex* m = Inside(0.5);
    Insertion result = Insert(table, m, 1);
    EXPECT_EQ(result.status, KyrSubdBooleanTrue);
    EXPECT_EQ(result.confusion, nullptr);
    EXPECT_EQ(Chain(table), (Chain_t{{v, m}, {m, v}}));
    // Bisection over the two halves finds the one that holds the next limit.
    KyrSubdIntersectionVertex* q = Inside(0.75);
    EXPECT_EQ(Insert(table, q, 1).status, KyrSubdBooleanTrue);
    EXPECT_EQ(Chain(table), (Chain_t{{v, m}, {m, q}, {q, v}}));
  }
  {
    // A confused whole turn answers its interval.
    auto* confused = new KyrSubdConfusedEdge();
    KyrSubdHomogenizationTable table(edge_);
    KyrSubdHomogenizationInterval* turn = table.AddInterval(v, v, 0);
    turn->Confusion = confused;
    Insertion result = Insert(table, Inside(0.5), 1);
    EXPECT_EQ(result.confusion, turn);
    EXPECT_EQ(result.status, KyrSubdBooleanFalse);
    EXPECT_EQ(Chain(table), (Chain_t{{v, v}}));
    turn->Confusion = nullptr;
    KyrSubdOccurence* dead = confused;
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
  }
  edge_->GetEnd()->SetClass(own);
}

// On a reference edge closed on one vertex, a zone that leaves that vertex or reaches it runs
// from the start of the edge or to its end, whichever of the two bounding vertices holds its
// limit there: a missing vertex inside the edge between that limit and the zone's other limit
// falls inside the zone and is listed with it. The zone on the vertex's side is the second of
// two, so that the walk has to reach it.
TEST_F(KyrSubdHomogenizationTableTest, MatchMissingVertex_InsideAZoneAtTheVertexOfAClosedEdge) {
  KyrVqVertex* own = edge_->GetEnd()->GetVqVertex();
  edge_->GetEnd()->SetClass(edge_->GetStart()->GetVqVertex());
  struct Row {
    const char* name;
    int holder;          // the bounding vertex that holds the limit: 1 the start, -1 the end
    bool leavesVertex;   // the zone runs from the vertex (else to it)
  };
  const Row rows[] = {{"leaving the start vertex", 1, true},
                      {"leaving the end vertex", -1, true},
                      {"reaching the start vertex", 1, false},
                      {"reaching the end vertex", -1, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSubdIntersectionVertex* v = AtEnd(row.holder);
    KyrSubdHomogenizationTable table(edge_);
    KyrSubdHomogenizationInterval* zone = nullptr;
    if (row.leavesVertex) {
      zone = new KyrSubdHomogenizationInterval(v, Inside(0.75));
      table.Fill(zone);
      table.Fill(new KyrSubdHomogenizationInterval(Inside(0.8), Inside(0.9)));
    } else {
      table.Fill(new KyrSubdHomogenizationInterval(Inside(0.1), Inside(0.2)));
      zone = new KyrSubdHomogenizationInterval(Inside(0.25), v);
      table.Fill(zone);
    }
    ASSERT_EQ(table.GetIntervals()[row.leavesVertex ? 0 : 1], zone);
    std::unique_ptr<KyrSubdArrayIntervalP> split(table.MatchMissingVertex(Inside(0.5), -1));
    if (!split) {
      ADD_FAILURE() << "the vertex splits no zone";
      continue;
    }
    ASSERT_EQ(split->GetCount(), 1);
    EXPECT_EQ((*split)[0], zone);
  }
  edge_->GetEnd()->SetClass(own);
}

// Taking out a whole turn leaves its vertex as the lone limit of the emptied table; the pieces
// that replace the turn end at that vertex, so filling them makes it their limit and the table
// takes further limits.
TEST_F(KyrSubdHomogenizationTableTest, Fill_TheLoneLimitOfAnEmptiedTableJoinsThePiecesAtIt) {
  KyrVqVertex* own = edge_->GetEnd()->GetVqVertex();
  edge_->GetEnd()->SetClass(edge_->GetStart()->GetVqVertex());
  KyrSubdIntersectionVertex* v = AtEnd(1);
  KyrSubdIntersectionVertex* m = Inside(0.5);
  KyrSubdHomogenizationTable table(edge_);
  table.RemoveInterval(table.AddInterval(v, v, 0));
  EXPECT_EQ(table.GetSingleton(), v);
  table.Fill(new KyrSubdHomogenizationInterval(v, m));
  table.Fill(new KyrSubdHomogenizationInterval(m, v));
  EXPECT_EQ(table.GetSingleton(), nullptr);
  EXPECT_EQ(Chain(table), (Chain_t{{v, m}, {m, v}}));
  KyrSubdIntersectionVertex* q = Inside(0.25);
  EXPECT_EQ(SubdCodeOf([&] { Insert(table, q, 1); }), 0u);
  EXPECT_EQ(Chain(table), (Chain_t{{v, q}, {q, m}, {m, v}}));
  edge_->GetEnd()->SetClass(own);
}

// ---- Extraction, replacement, removal ---------------------------------------------------------

TEST_F(KyrSubdHomogenizationTableTest, ExtractLimits_GivesTheChainOnceAndEmptiesTheTable) {
  KyrSubdIntersectionVertex* a = Inside(0.2);
  KyrSubdIntersectionVertex* b = Inside(0.5);
  KyrSubdIntersectionVertex* c = Inside(0.7);
  KyrSubdIntersectionVertex* d = Inside(0.9);
  struct Row {
    const char* name;
    Chain_t intervals;
    std::vector<KyrSubdIntersectionVertex*> expected;
  };
  const Row rows[] = {
      {"chained", {{a, b}, {b, c}}, {a, b, c}},
      {"apart", {{a, b}, {c, d}}, {a, b, c, d}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSubdHomogenizationTable table(edge_);
    for (const auto& limits : row.intervals) {
      table.AddInterval(limits.first, limits.second, table.GetIntervals().GetCount());
    }
    KyrSubdArrayIntersectionVertexP vertices;
    table.ExtractLimits(&vertices);
    std::vector<KyrSubdIntersectionVertex*> got;
    for (int i = 0; i < vertices.GetCount(); ++i) got.push_back(vertices[i]);
    EXPECT_EQ(got, row.expected);
    EXPECT_EQ(table.IsEmpty(), KyrSubdBooleanTrue);
  }
  KyrSubdHomogenizationTable single(edge_);
  KyrSubdIntersectionVertex* found = nullptr;
  KyrSubdHomogenizationInterval* confusion = nullptr;
  KyrSubdBoolean status = KyrSubdBooleanUnset;
  single.InsertLimit(a, 1, found, confusion, status);
  KyrSubdArrayIntersectionVertexP vertices;
  single.ExtractLimits(&vertices);
  ASSERT_EQ(vertices.GetCount(), 1);
  EXPECT_EQ(vertices[0], a);
  EXPECT_EQ(single.GetSingleton(), nullptr);
  EXPECT_EQ(SubdCodeOf([&] { single.ExtractLimits(nullptr); }), kAbort);

  // A confusion interval may not be drained.
  auto* confused = new KyrSubdConfusedEdge();
  KyrSubdHomogenizationTable withConfusion(edge_);
  withConfusion.AddInterval(a, b, 0)->Confusion = confused;
  EXPECT_EQ(SubdCodeOf([&] { withConfusion.ExtractLimits(&vertices); }), kAbort);
  withConfusion.GetIntervals()[0]->Confusion = nullptr;
  KyrSubdOccurence* dead = confused;
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
}

TEST_F(KyrSubdHomogenizationTableTest, ReplaceRemoveAndLookups) {
  KyrSubdIntersectionVertex* a = Inside(0.2);
  KyrSubdIntersectionVertex* b = Inside(0.5);
  KyrSubdIntersectionVertex* c = Inside(0.7);
  KyrSubdIntersectionVertex* n = Inside(0.51);
  KyrSubdHomogenizationTable table(edge_);
  KyrSubdHomogenizationInterval* first = table.AddInterval(a, b, 0);
  KyrSubdHomogenizationInterval* second = table.AddInterval(b, c, 1);
  EXPECT_EQ(table.FindIntervalByInf(b), second);
  EXPECT_EQ(table.FindIntervalBySup(b), first);
  EXPECT_EQ(table.FindIntervalByInf(c), nullptr);
  EXPECT_TRUE(table.IsInside(Inside(0.6)));
  EXPECT_TRUE(table.IsInside(Inside(0.7)));  // bounds included
  EXPECT_FALSE(table.IsInside(Inside(0.1)));

  table.ReplaceLimit(b, n);
  EXPECT_EQ(Chain(table), (Chain_t{{a, n}, {n, c}}));
  EXPECT_EQ(table.HasLimit(b), KyrSubdBooleanFalse);
  EXPECT_EQ(table.HasLimit(n), KyrSubdBooleanTrue);

  table.RemoveInterval(first);
  EXPECT_EQ(Chain(table), (Chain_t{{n, c}}));
  // A degenerate interval gives its vertex back to the table as a limit.
  KyrSubdHomogenizationInterval* degenerate = table.AddInterval(a, a, 0);
  table.RemoveInterval(degenerate);
  EXPECT_EQ(Chain(table), (Chain_t{{a, n}, {n, c}}));
  EXPECT_EQ(SubdCodeOf([&] { table.RemoveInterval(nullptr); }), kAbort);

  // The singleton is replaced alone.
  KyrSubdHomogenizationTable single(edge_);
  Insert(single, a, 1);
  single.ReplaceLimit(a, b);
  EXPECT_EQ(single.GetSingleton(), b);

  // A table whose array holds a null slot is still destroyed without raising.
  auto* holed = new KyrSubdHomogenizationTable(edge_);
  holed->AddInterval(a, b, 0);
  delete holed->GetIntervals()[0];
  holed->GetIntervals()[0] = nullptr;
  holed->AddInterval(b, c, 1);
  EXPECT_EQ(SubdCodeOf([&] { holed->HasLimit(c); }), kAbort);  // a walk refuses the hole
  delete holed;
}

TEST_F(KyrSubdHomogenizationTableTest, InsertInHomogenizationTable_AbsorbsTheLimitAtItsPlace) {
  KyrVqVertex* shared = Model();
  KyrSubdIntersectionVertex* a = Inside(0.2);
  KyrSubdIntersectionVertex* b = Inside(0.5, shared);
  KyrSubdIntersectionVertex* reportOfB = Inside(0.5, shared);
  b->MergeReportRings(reportOfB);
  KyrSubdIntersectionVertex* n = Inside(0.5, shared);
  KyrSubdIntersectionVertex* sentinel = Inside(0.9);

  // A place no limit holds: the vertex goes in and the out vertex is left alone.
  KyrSubdHomogenizationTable single(edge_);
  KyrSubdIntersectionVertex* out = sentinel;
  a->InsertInHomogenizationTable(&single, out);
  EXPECT_EQ(single.GetSingleton(), a);
  EXPECT_EQ(out, sentinel);

  // A limit at the vertex's place is absorbed, replaced by the vertex and handed back; the
  // vertex joins the absorbed limit's report ring.
  KyrSubdHomogenizationTable table(edge_);
  table.AddInterval(a, b, 0);
  n->InsertInHomogenizationTable(&table, out);
  EXPECT_EQ(out, b);
  EXPECT_EQ(Chain(table), (Chain_t{{a, n}}));
  EXPECT_EQ(table.HasLimit(b), KyrSubdBooleanFalse);
  ASSERT_NE(n->GetReport(), nullptr);
  bool ringHoldsReport = false;
  KyrSubdIntersectionVertex* member = n;
  do {
    ringHoldsReport = ringHoldsReport || member == reportOfB;
    member = member->GetReport();
  } while (member && member != n);
  EXPECT_TRUE(ringHoldsReport);

  EXPECT_EQ(SubdCodeOf([&] { n->InsertInHomogenizationTable(nullptr, out); }), kAbort);
}

TEST_F(KyrSubdHomogenizationTableTest, MergeInto_PutsTheKeptVertexInTheAbsorbedOnesPlace) {
  KyrVqVertex* shared = Model();
  KyrSubdIntersectionVertex* a = Inside(0.2);
  KyrSubdIntersectionVertex* absorbed = Inside(0.5, shared);
  KyrSubdIntersectionVertex* kept = Inside(0.5, shared);
  // Both bound intersection edges, so that neither is a point solution.
  KyrSubdBoundingVertex keptLink(1), absorbedLink(1);
  kept->LinkBoundingVertex(&keptLink);
  absorbed->LinkBoundingVertex(&absorbedLink);
  KyrSubdHomogenizationTable table(edge_);
  table.AddInterval(a, absorbed, 0);
  // The absorbed vertex is discarded by the merge: it leaves the vertices released at the end.
  made_.erase(std::find(made_.begin(), made_.end(), absorbed));
  KyrSubdIntersectionVertex* alias = absorbed;
  EXPECT_EQ(kept->MergeInto(alias, &table), 1);
  EXPECT_EQ(alias, nullptr);
  EXPECT_EQ(Chain(table), (Chain_t{{a, kept}}));
  kept->UnlinkBoundingVertices();
}

// ---- Coverage and gaps ------------------------------------------------------------------------

TEST_F(KyrSubdHomogenizationTableTest, IsEdgeCovered_FromTheStartVertexToTheEndVertex) {
  KyrSubdIntersectionVertex* s = AtEnd(1);
  KyrSubdIntersectionVertex* e = AtEnd(-1);
  KyrSubdIntersectionVertex* x = Inside(0.4);
  KyrSubdIntersectionVertex* x2 = Inside(0.4);  // confused with x
  KyrSubdIntersectionVertex* y = Inside(0.6);
  KyrSubdIntersectionVertex* z = Inside(0.8);
  struct Row {
    const char* name;
    Chain_t intervals;
    KyrSubdBoolean covered;
  };
  const Row rows[] = {
      {"empty", {}, KyrSubdBooleanFalse},
      {"one, end to end", {{s, e}}, KyrSubdBooleanTrue},
      {"one, short of the end", {{s, y}}, KyrSubdBooleanFalse},
      {"first does not start at the start", {{x, y}, {y, e}}, KyrSubdBooleanFalse},
      {"chained", {{s, x}, {x, y}, {y, e}}, KyrSubdBooleanTrue},
      {"joined at confused limits", {{s, x}, {x2, e}}, KyrSubdBooleanTrue},
      {"overlapping", {{s, y}, {x, z}, {z, e}}, KyrSubdBooleanTrue},
      {"a gap", {{s, x}, {y, e}}, KyrSubdBooleanFalse},
      {"never reaches the end", {{s, x}, {x, y}}, KyrSubdBooleanFalse},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSubdHomogenizationTable table(edge_);
    for (const auto& limits : row.intervals) {
      table.AddInterval(limits.first, limits.second, table.GetIntervals().GetCount());
    }
    EXPECT_EQ(table.IsEdgeCovered(), row.covered);
  }
}

TEST_F(KyrSubdHomogenizationTableTest, FillGaps_JoinsIntervalsThatDoNotMeet) {
  KyrVqVertex* shared = Model();
  KyrSubdIntersectionVertex* a = Inside(0.1);
  KyrSubdIntersectionVertex* b = Inside(0.3, shared);
  KyrSubdIntersectionVertex* b2 = Inside(0.3, shared);  // another vertex of b's model vertex
  KyrSubdIntersectionVertex* c = Inside(0.5);
  KyrSubdIntersectionVertex* d = Inside(0.7);
  KyrSubdIntersectionVertex* e = Inside(0.9);
  struct Row {
    const char* name;
    int level;  // of "Orx_Versionning_Projection_JoinCE"; -1 outside a session
    Chain_t intervals;
    Chain_t expected;
  };
  const int fill = KyrOrxVersionLevel_IntersectWS_FillDegenerate;
  const Row rows[] = {
      {"one interval", -1, {{a, b}}, {{a, b}}},
      {"meeting", -1, {{a, b}, {b, c}}, {{a, b}, {b, c}}},
      {"apart", -1, {{a, b}, {c, d}, {d, e}}, {{a, b}, {b, c}, {c, d}, {d, e}}},
      {"one class, below the level", fill - 1, {{a, b}, {b2, c}}, {{a, b}, {b, b2}, {b2, c}}},
      {"one class, from the level on", fill, {{a, b}, {b2, c}}, {{a, b}, {b2, c}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const auto run = [&] {
      KyrSubdHomogenizationTable table(edge_);
      for (const auto& limits : row.intervals) {
        table.AddInterval(limits.first, limits.second, table.GetIntervals().GetCount());
      }
      table.FillGaps();
      EXPECT_EQ(Chain(table), row.expected);
      for (int i = 0; i < table.GetIntervals().GetCount(); ++i) {
        EXPECT_EQ(table.GetIntervals()[i]->ToHomogenize, KyrSubdBooleanFalse);
      }
    };
    if (row.level < 0) {
      run();
      continue;
    }
    KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters* parameters) {
      auto* configuration = new KyrSoftwareConfiguration();
      configuration->SetOrxLevel("Orx_Versionning_Projection_JoinCE", row.level);
      parameters->SetConfiguration(configuration);
      configuration->Release();
      run();
    });
  }
}

TEST_F(KyrSubdHomogenizationTableTest, MoveLimitsOntoVertex_TheLimitsBeyondTheVertexJoinIt) {
  KyrSubdIntersectionVertex* s = AtEnd(1);
  // a and b stand on either side of s in the table and already share its model vertex.
  KyrSubdIntersectionVertex* a = Inside(0.4, s->GetVqVertex());
  KyrSubdIntersectionVertex* b = Inside(0.5, s->GetVqVertex());
  KyrSubdHomogenizationTable table(edge_);
  table.AddInterval(a, s, 0);
  table.AddInterval(s, b, 1);
  EXPECT_EQ(SubdCodeOf([&] { table.MoveLimitsOntoVertex(a, 1); }), kAbort);
  table.MoveLimitsOntoVertex(s, 2);  // no direction: nothing moves
  EXPECT_EQ(b->GetContainer(), edge_);
  table.MoveLimitsOntoVertex(s, 1);  // the superior limits after s: b
  EXPECT_EQ(b->GetContainer(), edge_->GetStart());
  EXPECT_EQ(b->GetIsoDimContainer(), KyrSubdBooleanTrue);
  EXPECT_EQ(a->GetContainer(), edge_);
  table.MoveLimitsOntoVertex(s, -1);  // the inferior limits before s, walking back: a
  EXPECT_EQ(a->GetContainer(), edge_->GetStart());
  EXPECT_EQ(s->GetContainer(), edge_->GetStart());
  // A limit lying on another vertex may not be moved.
  KyrSubdHomogenizationTable other(edge_);
  other.AddInterval(s, AtEnd(-1), 0);
  other.AddInterval(s, s, 0);
  EXPECT_EQ(SubdCodeOf([&] { other.MoveLimitsOntoVertex(s, 1); }), kAbort);
}

TEST_F(KyrSubdHomogenizationTableTest, Intervals_FromAConfusedEdgeNeedItsLimits) {
  EXPECT_EQ(SubdCodeOf([] { KyrSubdHomogenizationInterval::CreateForEdge(nullptr); }), kAbort);
  auto* confused = new KyrSubdConfusedEdge();
  // No limit vertices: refused, the half-made interval is not left behind.
  EXPECT_NE(SubdCodeOf([&] { KyrSubdHomogenizationInterval::CreateForEdge(confused); }), 0u);
  KyrSubdOccurence* dead = confused;
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);

  KyrSubdHomogenizationInterval gap(Inside(0.1), Inside(0.2));
  EXPECT_EQ(gap.ToHomogenize, KyrSubdBooleanTrue);
  EXPECT_EQ(gap.IsOnWire(), 0);
  // Limits without reports on the edge: still to be homogenised.
  gap.UpdateToHomogenize(edge_);
  EXPECT_EQ(gap.ToHomogenize, KyrSubdBooleanTrue);
}

// A confusion lies on a wire when its model edge belongs to one; a confusion without model edge
// is refused.
TEST_F(KyrSubdHomogenizationTableTest, IsOnWire_AsksTheConfusionsModelEdge) {
  KyrGeoFactory factory;
  KyrTestBrep wires(factory);
  wires.MakeWire();
  KyrTestBrep cubes(factory);
  cubes.MakeClosedCube();
  KyrSubdHomogenizationInterval interval(Inside(0.1), Inside(0.2));
  auto* zone = new KyrSubdConfusedEdge();
  interval.Confusion = zone;
  EXPECT_EQ(SubdCodeOf([&] { interval.IsOnWire(); }), kAbort);
  struct Row {
    const char* name;
    KyrVqEdge* model;
    int answer;
  };
  const Row rows[] = {
      {"edge of a wire", wires.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0)), 1},
      {"edge of a closed shell", cubes.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0)), 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ASSERT_NE(row.model, nullptr);
    zone->SetClass(row.model);
    EXPECT_EQ(interval.IsOnWire(), row.answer);
  }
  EXPECT_TRUE(NoOwedMemberMet());
  zone->SetClass(nullptr);
  interval.Confusion = nullptr;
  KyrSubdOccurence* dead = zone;
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
}

TEST_F(KyrSubdHomogenizationTableTest, Dump_PrintsTheSingletonOrEachInterval) {
  KyrSubdIntersectionVertex* a = Inside(0.2);
  KyrSubdIntersectionVertex* b = Inside(0.4);
  KyrSubdHomogenizationTable table(edge_);
  Insert(table, a, 1);
  KyrOrxOutput::RedirectStandardToStrings(true);
  table.Dump();
  std::string text = KyrOrxOutput::GetOut().GetText();
  KyrOrxOutput::RedirectStandardToStrings(false);
  EXPECT_EQ(text.rfind(" HomogenizationTable : ", 0), 0u) << text;
  EXPECT_NE(text.find(", ReferenceEdge[0] ("), std::string::npos) << text;
  EXPECT_NE(text.find("         Singleton : ["), std::string::npos) << text;
  // Limits print through the vertex's own cutting line: where it lies and on which edge.
  EXPECT_NE(text.find(", IsoDim=-1, SolPt=1, Reported=N"), std::string::npos) << text;
  EXPECT_NE(text.find(", sur Edge["), std::string::npos) << text;

  Insert(table, b, 1);
  KyrOrxOutput::RedirectStandardToStrings(true);
  table.Dump();
  text = KyrOrxOutput::GetOut().GetText();
  KyrOrxOutput::RedirectStandardToStrings(false);
  EXPECT_NE(text.find("      Interval[1] : "), std::string::npos) << text;
  EXPECT_NE(text.find("         InfLimit  : ["), std::string::npos) << text;
  EXPECT_NE(text.find("         SupLimit  : ["), std::string::npos) << text;
  EXPECT_NE(text.find("         Confusion : "), std::string::npos) << text;
  EXPECT_EQ(text.find("Interval[2]"), std::string::npos) << text;
}
