// The choice among a wire's projection solutions and the tests it relies on: the chaining of a
// slot's confused edges, shared projections, closed and doubled solutions, the comparison of
// two solutions by their slots, the moves of slot arrays, the choice itself on a single or on
// equal solutions, and the wire's selection of cuttings with the hand-over of its results.

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrMathConstants.h"
#include "KyrMathPoint.h"
#include "KyrOrxOutput.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayArrayConfusedEdgePP.h"
#include "KyrSubdArrayArrayIntersectionVertexPP.h"
#include "KyrSubdArrayConfusedEdgeP.h"
#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayProjectionDataP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdProjectionData.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopOpInError.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"
#include "KyrVqWireProjectionTest.h"

using Solution = KyrSubdArrayArrayConfusedEdgePP;
using Slot = KyrSubdArrayConfusedEdgeP;

// Reaches the wire's private members that judge and choose solutions.
class KyrVqWireProjectionChoiceTestPeer {
 public:
  explicit KyrVqWireProjectionChoiceTestPeer(KyrVqWire* wire) : wire_(wire) {}
  void Chain(Slot* slot) { wire_->ChainConfusedEdgeSlot(slot); }
  void ChainAll(Solution* solution) { wire_->ChainSolutionSlots(solution); }
  KyrSubdBoolean Common(Solution* a, Solution* b) { return wire_->FirstHasCommonProjections(a, b); }
  KyrSubdBoolean Narrow(Solution* a, Solution* b) { return wire_->FirstIsNarrow(a, b); }
  KyrSubdBoolean Closed(Solution* s) { return wire_->IsClosedSolution(s); }
  KyrSubdBoolean Double(Solution* s) { return wire_->HasDoubleSolution(s); }
  KyrSubdBoolean DoubledIn(Solution* a, Solution* b) { return wire_->IsDoubledIn(a, b); }
  KyrSubdBoolean Recovered(Solution* s, int strictness) {
    return wire_->IsRecovered(s, strictness);
  }
  double MaxDistance(Solution* s) { return wire_->ComputeMaxDistance(s); }
  KyrSubdBoolean CommonVertices(Solution* a, Solution* b,
                                KyrSubdArrayArrayIntersectionVertexPP*& common) {
    return wire_->GetCommonProjectionVertices(a, b, common);
  }
  void Merge(Solution* a, Solution* b, KyrSubdArrayArrayIntersectionVertexPP* common,
             Solution*& merged) {
    wire_->BuildMergedSolution(a, b, common, merged);
  }
  void Choose(std::vector<Solution*>& solutions, Solution* cuttings, int mode, double* distance) {
    wire_->ChooseCuttings(static_cast<int>(solutions.size()), solutions.data(), cuttings, mode,
                          distance);
  }

 private:
  KyrVqWire* wire_;
};

namespace {

using KyrTestModel::SubdCodeOf;

constexpr unsigned kAbort = 0x2000d;
constexpr const char* kChainLevel = "Orx_Versionning_SmartProject_RI51097";
constexpr const char* kChoiceLevel = "GxR8RI3 Orx Level";

class KyrVqWireProjectionChoiceTest : public KyrVqWireProjectionTest {
 protected:
  void TearDown() override {
    // A result lets its projection records go (the edge deleted without its clean-up keeps
    // them), while their confused edges are still there.
    for (KyrSubdIntersectionEdge* result : results_) {
      result->SetProjectionSources(nullptr);
      delete result;
    }
    for (KyrSubdConfusedEdge* confused : confused_) {
      confused->SetProjectionResult(nullptr);
      confused->SetStart(nullptr);
      confused->SetEnd(nullptr);
      delete confused;
    }
    for (KyrSubdConfusionLimitVertex* limit : limits_) {
      limit->SetLimit(nullptr);
      limit->SetSupportPoint(nullptr);
      delete limit;
    }
    for (KyrSubdIntersectionVertex* vertex : vertices_) {
      for (int corner = 0; corner < 4; ++corner) vertex->ReplaceConfusionLimit(corner, nullptr);
      if (auto* cell = dynamic_cast<KyrVqVertex*>(vertex->GetClass()))
        cell->RemoveOccurence(vertex, 0);
      if (vertex->GetContainer()) vertex->Isolate();
      vertex->SetClass(nullptr);
      delete vertex;
    }
    for (Solution* solution : solutions_) {
      for (int k = 0; k < solution->GetCount(); ++k) delete (*solution)[k];
      delete solution;
    }
    KyrVqWireProjectionTest::TearDown();
  }

  // A key: a model vertex standing for one place of the shell, made on first use.
  KyrVqVertex* Key(char name) {
    KyrVqVertex*& key = keys_[static_cast<unsigned char>(name)];
    if (!key) key = Vertex();
    return key;
  }
  KyrSubdConfusionLimitVertex* LimitAt(char key) {
    auto* vertex = new KyrSubdIntersectionVertex;
    vertex->SetClass(Key(key));
    vertices_.push_back(vertex);
    auto* limit = new KyrSubdConfusionLimitVertex;
    limit->SetLimit(vertex);
    limits_.push_back(limit);
    return limit;
  }
  // A confused edge from key `start` to key `end`.
  KyrSubdConfusedEdge* Confused(char start, char end) {
    auto* confused = new KyrSubdConfusedEdge;
    confused->SetStart(LimitAt(start));
    confused->SetEnd(LimitAt(end));
    confused_.push_back(confused);
    return confused;
  }
  // Places the limit of `confused` on `side` at the bounding vertex `at`, in the ring of its
  // model vertex, holding the confused edge in corner `corner`.
  KyrSubdIntersectionVertex* Place(KyrSubdConfusedEdge* confused, int side,
                                   KyrSubdBoundingVertex* at, int corner = 0) {
    KyrSubdBoundingVertex* end = side == 1 ? confused->GetStart() : confused->GetEnd();
    KyrSubdIntersectionVertex* limit = end->CastToCLV()->GetLimit();
    if (side == 1)
      confused->LinkStart(end);
    else
      confused->LinkEnd(end);
    at->LinkIsoDimContent(limit, 0);
    if (auto* cell = dynamic_cast<KyrVqVertex*>(limit->GetClass())) cell->LinkOccurence(limit);
    limit->ReplaceConfusionLimit(corner, end->CastToCLV());
    return limit;
  }
  // A confused edge projected onto the wire's vertex at the origin at distance `distance`: its
  // limit vertices stand on the point they project onto, so that the stored distance is its
  // projection distance.
  KyrSubdConfusedEdge* Distant(double distance) {
    KyrSubdConfusedEdge* confused = Confused('P', 'Q');
    confused->LinkStart(confused->GetStart());
    confused->LinkEnd(confused->GetEnd());
    ProjectOntoOrigin(confused, distance);
    return confused;
  }
  // Projects `confused` onto the wire's vertex at the origin at `distance` of both its limits,
  // which are set on that vertex's point.
  void ProjectOntoOrigin(KyrSubdConfusedEdge* confused, double distance) {
    KyrVqVertex* image = brep_.Vertex(KyrMathPoint(0, 0, 0));
    for (KyrSubdBoundingVertex* end : {confused->GetStart(), confused->GetEnd()})
      end->SetSupportPoint(image->GetPoint());
    auto* result = new KyrSubdIntersectionVertex;
    result->SetClass(image);
    vertices_.push_back(result);
    confused->SetProjectionResult(result);
    confused->SetDistance(distance);
  }
  // A confused edge from key A to key B lying on `edge`, its start limit placed at the edge's
  // start, its end limit at the edge's end in corner 2; its start limit goes to `start` when
  // asked.
  KyrSubdConfusedEdge* PieceOn(KyrSubdBoundingEdge* edge,
                               KyrSubdIntersectionVertex** start = nullptr) {
    KyrSubdBoundingVertex* from = nullptr;
    KyrSubdBoundingVertex* to = nullptr;
    edge->RetrieveLimitsVsEdgeDomain(from, to);
    KyrSubdConfusedEdge* piece = Confused('A', 'B');
    edge->LinkIsoDimContent(piece, 0);
    KyrSubdIntersectionVertex* placed = Place(piece, 1, from);
    if (start) *start = placed;
    Place(piece, -1, to, 2);
    return piece;
  }
  using Linked = std::vector<std::pair<KyrSubdBoundingEdge*, KyrSubdConfusedEdge*>>;
  // A confused edge of a class of its own from key `from` at the start of slot `k`'s edge of
  // `wire` to key `to` at its end, recorded in `linked`.
  KyrSubdConfusedEdge* Along(KyrVqWire* wire, int k, char from, char to, Linked& linked) {
    KyrSubdBoundingEdge* edge = EdgeOf(wire, k);
    KyrSubdBoundingVertex* start = nullptr;
    KyrSubdBoundingVertex* end = nullptr;
    edge->RetrieveLimitsVsEdgeDomain(start, end);
    KyrSubdConfusedEdge* confused = Confused(from, to);
    confused->SetClass(KyrTestModel::Make(factory_, &KyrVqEdge::CreationOrx)->CastToEdge());
    edge->LinkIsoDimContent(confused, 0);
    linked.emplace_back(edge, confused);
    Place(confused, 1, start);
    Place(confused, -1, end, 2);
    return confused;
  }
  // Takes the confused edges of `linked` off their edges and their classes.
  static void Unlink(Linked& linked) {
    for (auto& [edge, confused] : linked) {
      edge->RemoveIsoContents(confused);
      confused->SetClass(nullptr);
    }
  }
  // A solution of `slots` slots, slot k holding `contents[k]` (none: a null slot).
  Solution* MakeSolution(std::initializer_list<std::vector<KyrSubdConfusedEdge*>> contents,
                         std::initializer_list<int> nullSlots = {}) {
    auto* solution = new Solution;
    int k = 0;
    for (const std::vector<KyrSubdConfusedEdge*>& slot : contents) {
      bool isNull = false;
      for (int n : nullSlots) isNull = isNull || n == k;
      if (isNull) {
        (*solution)[k] = nullptr;
      } else {
        auto* array = new Slot;
        for (KyrSubdConfusedEdge* confused : slot) array->Add(confused);
        (*solution)[k] = array;
      }
      ++k;
    }
    solutions_.push_back(solution);
    return solution;
  }
  // Gives `confused` a projection result reached from `sources` (the confused edges named by
  // its projection records).
  void ProjectFrom(KyrSubdConfusedEdge* confused, std::vector<KyrSubdConfusedEdge*> sources) {
    auto* result = new KyrSubdIntersectionEdge;
    results_.push_back(result);
    for (KyrSubdConfusedEdge* source : sources)
      result->LinkProjectionData(new KyrSubdProjectionData(nullptr, source));
    confused->SetProjectionResult(result);
  }
  KyrVqVertex* keys_[256] = {};
  std::vector<KyrSubdConfusedEdge*> confused_;
  std::vector<KyrSubdConfusionLimitVertex*> limits_;
  std::vector<KyrSubdIntersectionVertex*> vertices_;
  std::vector<KyrSubdIntersectionEdge*> results_;
  std::vector<Solution*> solutions_;
};

// ---- Chaining of a slot ----------------------------------------------------------------------

struct ChainCase {
  const char* name;
  bool newer;
  std::vector<const char*> edges;  // start and end keys of c0, c1, ...
  std::vector<int> order;          // the slot afterwards, by the indices of the confused edges
  /// Names the row in the test output.
  friend void PrintTo(const ChainCase& row, std::ostream* os) { *os << row.name; }
};

class KyrVqWireSlotChainingTest : public KyrVqWireProjectionChoiceTest,
                                  public ::testing::WithParamInterface<ChainCase> {};

TEST_P(KyrVqWireSlotChainingTest, ReordersTouchingConfusedEdges) {
  const ChainCase& c = GetParam();
  configuration_->SetOrxLevel(kChainLevel, c.newer ? KyrOrxVersionLevel_SmartProject_RI51097
                                                   : KyrOrxVersionLevel_SmartProject_RI51097 - 1);
  KyrVqWire* wire = ThreeEdgeWire();
  std::vector<KyrSubdConfusedEdge*> made;
  Slot slot;
  for (const char* keys : c.edges) {
    made.push_back(Confused(keys[0], keys[1]));
    slot.Add(made.back());
  }
  EXPECT_EQ(CodeInSession([&] { KyrVqWireProjectionChoiceTestPeer(wire).Chain(&slot); }), 0u);
  ASSERT_EQ(slot.GetCount(), static_cast<int>(c.order.size()));
  for (size_t i = 0; i < c.order.size(); ++i)
    EXPECT_EQ(slot[static_cast<int>(i)], made[c.order[i]]) << "position " << i;
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(
    Slots, KyrVqWireSlotChainingTest,
    ::testing::Values(ChainCase{"TwoAreLeftAlone", true, {"AB", "XY"}, {0, 1}},
                      ChainCase{"AlreadyChained", true, {"AB", "BC", "CD"}, {0, 1, 2}},
                      ChainCase{"FrontBeforeChain", true, {"AB", "BC", "AD"}, {2, 0, 1}},
                      ChainCase{"FrontBeforeChainOlder", false, {"AB", "BC", "AD"}, {2, 0, 1}},
                      ChainCase{"FrontReversed", true, {"AB", "BC", "AX", "XY"}, {3, 2, 0, 1}},
                      ChainCase{"HeadThenTailOlder", false, {"AB", "BC", "AX", "XY"}, {2, 0, 1, 3}},
                      ChainCase{
                          "SecondChainWithItsFront", true, {"AB", "CD", "DE", "CF"}, {0, 3, 1, 2}},
                      ChainCase{"LoneLastComesLast", true, {"AB", "BC", "XY"}, {0, 1, 2}},
                      ChainCase{"SetAsideKeepsOrderOlder", false, {"AB", "CD", "AE"}, {0, 1, 2}},
                      // Touching both the chain keys and the front keys, it joins the chain.
                      ChainCase{"ChainBeforeFront", true, {"AB", "BC", "CA"}, {0, 1, 2}}),
    [](const ::testing::TestParamInfo<ChainCase>& info) { return std::string(info.param.name); });

// Every check is made before an entry moves: a confused edge without limit fails the slot,
// which keeps its order; a slot of two is not looked at (no session needed).
TEST_F(KyrVqWireProjectionChoiceTest, ChainingChecksEveryEntryFirst) {
  KyrVqWire* wire = ThreeEdgeWire();
  KyrSubdConfusedEdge* a = Confused('A', 'B');
  KyrSubdConfusedEdge* b = Confused('B', 'C');
  KyrSubdConfusedEdge* broken = Confused('A', 'D');
  broken->GetEnd()->CastToCLV()->SetLimit(nullptr);
  Slot slot;
  slot.Add(a);
  slot.Add(b);
  slot.Add(broken);
  KyrVqWireProjectionChoiceTestPeer peer(wire);
  EXPECT_EQ(CodeInSession([&] { peer.Chain(&slot); }), kAbort);
  EXPECT_EQ(slot[0], a);
  EXPECT_EQ(slot[2], broken);
  Slot two;
  two.Add(b);
  two.Add(a);
  EXPECT_EQ(SubdCodeOf([&] { peer.Chain(&two); }), 0u);
  EXPECT_EQ(two[0], b);
  EXPECT_EQ(SubdCodeOf([&] { peer.ChainAll(nullptr); }), kAbort);
  EXPECT_TRUE(NoOwedMemberMet());
}

// ---- Predicates on solutions -----------------------------------------------------------------

TEST_F(KyrVqWireProjectionChoiceTest, SharedProjectionsAndClosedSolutions) {
  KyrVqWire* wire = ThreeEdgeWire();
  KyrVqWireProjectionChoiceTestPeer peer(wire);
  KyrSubdConfusedEdge* c1 = Confused('A', 'B');
  KyrSubdConfusedEdge* c2 = Confused('B', 'C');
  KyrSubdConfusedEdge* c3 = Confused('C', 'D');
  Solution* a = MakeSolution({{c1}, {c2, c3}, {}}, {2});
  Solution* sameInAnotherSlot = MakeSolution({{c2}, {}, {c1}});
  Solution* sharing = MakeSolution({{}, {c3}, {}}, {0, 2});
  Solution* none = MakeSolution({});
  InSession([&] {
    EXPECT_EQ(peer.Common(a, sameInAnotherSlot), KyrSubdBooleanFalse);
    EXPECT_EQ(peer.Common(a, sharing), KyrSubdBooleanTrue);
    EXPECT_EQ(peer.Common(none, a), KyrSubdBooleanFalse);
    // A slot of exactly one confused edge opens the solution; null and empty slots do not.
    EXPECT_EQ(peer.Closed(a), KyrSubdBooleanFalse);
    Solution* closed = MakeSolution({{c1, c2}, {}, {c2, c3}}, {1});
    EXPECT_EQ(peer.Closed(closed), KyrSubdBooleanTrue);
    EXPECT_EQ(peer.Closed(none), KyrSubdBooleanFalse);
  });
  EXPECT_EQ(CodeInSession([&] { peer.Common(nullptr, a); }), kAbort);
  EXPECT_TRUE(NoOwedMemberMet());
}

// A projection result reached from two sources makes a double solution; it is doubled in
// another solution that holds the other source in the slot of its own edge.
TEST_F(KyrVqWireProjectionChoiceTest, DoubleSolutionsAndDoubledIn) {
  KyrVqWire* wire = ThreeEdgeWire();
  KyrVqWireProjectionChoiceTestPeer peer(wire);
  KyrSubdBoundingEdge* second = wire->GetNextEdgeInDomain(wire->GetFirstEdge());
  ASSERT_NE(second, nullptr);
  KyrSubdConfusedEdge* mine = Confused('A', 'B');
  KyrSubdConfusedEdge* twin = Confused('A', 'B');
  KyrSubdConfusedEdge* single = Confused('C', 'D');
  second->LinkIsoDimContent(twin, 0);
  ProjectFrom(mine, {mine, twin});
  ProjectFrom(single, {single});
  Solution* doubled = MakeSolution({{mine}, {}, {}}, {1, 2});
  Solution* holdsTwin = MakeSolution({{}, {twin}, {}}, {0, 2});
  Solution* twinElsewhere = MakeSolution({{twin}, {}, {}}, {1, 2});
  Solution* withSingle = MakeSolution({{mine}, {single}, {}}, {2});
  Solution* empty = MakeSolution({{}, {}, {}}, {0, 1, 2});
  InSession([&] {
    EXPECT_EQ(peer.Double(doubled), KyrSubdBooleanTrue);
    EXPECT_EQ(peer.Double(withSingle), KyrSubdBooleanFalse);
    EXPECT_EQ(peer.Double(empty), KyrSubdBooleanTrue);
    EXPECT_EQ(peer.DoubledIn(doubled, holdsTwin), KyrSubdBooleanTrue);
    // The twin counts only in the slot of its own bounding edge.
    EXPECT_EQ(peer.DoubledIn(doubled, twinElsewhere), KyrSubdBooleanFalse);
    EXPECT_EQ(peer.DoubledIn(withSingle, holdsTwin), KyrSubdBooleanFalse);
    EXPECT_EQ(peer.DoubledIn(empty, holdsTwin), KyrSubdBooleanTrue);
  });
  second->RemoveIsoContents(twin);
  EXPECT_TRUE(NoOwedMemberMet());
}

// With strictness 1 an empty slot fails the recovery; with 0 it is skipped.
TEST_F(KyrVqWireProjectionChoiceTest, RecoveryOfEmptySlots) {
  KyrVqWire* wire = ThreeEdgeWire();
  KyrVqWireProjectionChoiceTestPeer peer(wire);
  Solution* empty = MakeSolution({{}, {}, {}}, {1});
  Solution* none = MakeSolution({});
  InSession([&] {
    EXPECT_EQ(peer.Recovered(empty, 1), KyrSubdBooleanFalse);
    EXPECT_EQ(peer.Recovered(empty, 0), KyrSubdBooleanTrue);
    EXPECT_EQ(peer.Recovered(none, 1), KyrSubdBooleanTrue);
  });
  EXPECT_EQ(SubdCodeOf([&] { peer.Recovered(empty, 0); }), kAbort);
  EXPECT_TRUE(NoOwedMemberMet());
}

// ---- Common projection vertices and the merged solution -----------------------------------

// A limit of B that stands for one of A (same model vertex at one wire position) is returned
// once, at that position; solutions that touch nowhere give none.
TEST_F(KyrVqWireProjectionChoiceTest, CommonProjectionVerticesAndTheirMerge) {
  KyrVqWire* wire = ThreeEdgeWire();
  KyrVqWireProjectionChoiceTestPeer peer(wire);
  KyrSubdBoundingEdge* second = wire->GetNextEdgeInDomain(wire->GetFirstEdge());
  KyrSubdBoundingVertex* from = nullptr;
  KyrSubdBoundingVertex* to = nullptr;
  second->RetrieveLimitsVsEdgeDomain(from, to);
  KyrSubdConfusedEdge* ca = Confused('A', 'V');
  KyrSubdConfusedEdge* cb = Confused('B', 'V');
  KyrSubdConfusedEdge* apart = Confused('C', 'D');
  KyrSubdConfusedEdge* alsoA = Confused('E', 'V');
  for (KyrSubdConfusedEdge* c : {ca, cb, apart, alsoA}) second->LinkIsoDimContent(c, 0);
  Place(ca, 1, from);
  Place(ca, -1, to, 2);
  Place(alsoA, 1, from);
  Place(alsoA, -1, to, 1);
  Place(cb, 1, from);
  KyrSubdIntersectionVertex* meeting = Place(cb, -1, to, 3);
  Place(apart, 1, from);
  Place(apart, -1, from, 2);
  Solution* a = MakeSolution({{}, {ca}, {}}, {0, 2});
  Solution* b = MakeSolution({{}, {cb}, {}}, {0, 2});
  Solution* c = MakeSolution({{}, {apart}, {}}, {0, 2});
  KyrSubdArrayArrayIntersectionVertexPP* common = nullptr;
  auto drop = [&] {
    for (int p = 0; p < common->GetCount(); ++p) delete (*common)[p];
    delete common;
    common = nullptr;
  };
  InSession([&] {
    ASSERT_EQ(peer.CommonVertices(a, b, common), KyrSubdBooleanTrue);
    ASSERT_EQ(common->GetCount(), 7);
    for (int p = 0; p < 7; ++p) {
      SCOPED_TRACE(p);
      if (p == 4) {
        ASSERT_NE((*common)[p], nullptr);
        ASSERT_EQ((*common)[p]->GetCount(), 1);
        EXPECT_EQ((*(*common)[p])[0], meeting);
      } else {
        EXPECT_EQ((*common)[p], nullptr);
      }
    }
    drop();
    // Two limits of A of the class V at that vertex: B's limit there is listed once.
    Solution* twice = MakeSolution({{}, {ca, alsoA}, {}}, {0, 2});
    ASSERT_EQ(peer.CommonVertices(twice, b, common), KyrSubdBooleanTrue);
    ASSERT_NE((*common)[4], nullptr);
    ASSERT_EQ((*common)[4]->GetCount(), 1);
    EXPECT_EQ((*(*common)[4])[0], meeting);
    drop();
    EXPECT_EQ(peer.CommonVertices(a, c, common), KyrSubdBooleanFalse);
    ASSERT_EQ(common->GetCount(), 7);
    for (int p = 0; p < 7; ++p) EXPECT_EQ((*common)[p], nullptr);
    drop();

    // Two solutions that hold the same confused edge at their common vertex: the merged
    // solution holds exactly that confused edge, in its slot.
    Solution* sameA = MakeSolution({{}, {cb}, {}}, {0, 2});
    ASSERT_EQ(peer.CommonVertices(sameA, b, common), KyrSubdBooleanTrue);
    Solution* merged = nullptr;
    peer.Merge(sameA, b, common, merged);
    drop();
    ASSERT_NE(merged, nullptr);
    solutions_.push_back(merged);
    ASSERT_EQ(merged->GetCount(), 3);
    EXPECT_EQ((*merged)[0], nullptr);
    EXPECT_EQ((*merged)[2], nullptr);
    ASSERT_NE((*merged)[1], nullptr);
    ASSERT_EQ((*merged)[1]->GetCount(), 1);
    EXPECT_EQ((*(*merged)[1])[0], cb);
  });
  EXPECT_EQ(CodeInSession([&] { peer.CommonVertices(nullptr, b, common); }), kAbort);
  for (KyrSubdConfusedEdge* c2 : {ca, cb, apart, alsoA}) second->RemoveIsoContents(c2);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The merge around a common vertex V on the wire vertex between the first two edges: A runs
// from V along the second edge, B comes to V along the first; each direction where only one
// solution has a chain takes that chain, whatever the other does on the other side. A chain of
// A that reaches a vertex where two confused edges of A go on forks and is refused.
TEST_F(KyrVqWireProjectionChoiceTest, MergedSolutionTakesTheOnlyChainOfEachDirection) {
  KyrVqWire* wire = ThreeEdgeWire();
  KyrVqWireProjectionChoiceTestPeer peer(wire);
  Linked linked;
  auto along = [&](int k, char from, char to) { return Along(wire, k, from, to, linked); };
  KyrSubdConfusedEdge* afterV = along(1, 'V', 'X');
  KyrSubdConfusedEdge* beforeV = along(0, 'Y', 'V');
  Solution* a = MakeSolution({{}, {afterV}, {}}, {0, 2});
  Solution* b = MakeSolution({{beforeV}, {}, {}}, {1, 2});
  KyrSubdArrayArrayIntersectionVertexPP* common = nullptr;
  auto drop = [&] {
    for (int p = 0; p < common->GetCount(); ++p) delete (*common)[p];
    delete common;
    common = nullptr;
  };
  InSession([&] {
    ASSERT_EQ(peer.CommonVertices(a, b, common), KyrSubdBooleanTrue);
    ASSERT_NE((*common)[2], nullptr);
    ASSERT_EQ((*common)[2]->GetCount(), 1);
    Solution* merged = nullptr;
    peer.Merge(a, b, common, merged);
    ASSERT_NE(merged, nullptr);
    solutions_.push_back(merged);
    ASSERT_EQ(merged->GetCount(), 3);
    ASSERT_NE((*merged)[0], nullptr);
    ASSERT_EQ((*merged)[0]->GetCount(), 1);
    EXPECT_EQ((*(*merged)[0])[0], beforeV);
    ASSERT_NE((*merged)[1], nullptr);
    ASSERT_EQ((*merged)[1]->GetCount(), 1);
    EXPECT_EQ((*(*merged)[1])[0], afterV);
    EXPECT_EQ((*merged)[2], nullptr);
  });
  // Two confused edges of A leave X along the third edge: the chain from V forks there.
  KyrSubdConfusedEdge* one = along(2, 'X', 'Z');
  KyrSubdConfusedEdge* other = along(2, 'X', 'W');
  Solution* forked = MakeSolution({{}, {afterV}, {one, other}}, {0});
  EXPECT_EQ(CodeInSession([&] {
              Solution* merged = nullptr;
              peer.Merge(forked, b, common, merged);
              if (merged) solutions_.push_back(merged);
            }),
            kAbort);
  drop();
  Unlink(linked);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The merge around a common vertex V when both solutions go on from it in one direction along the
// second edge: A stops at that edge's far end, B runs on along the next edge. The chain reaching
// farther is taken: after V (V at the second edge's start, B going on along the third edge) the
// one ending farther along the wire, before V (V at its end, B coming from the first edge) the
// one starting farther back.
class KyrVqWireMergeReachTest : public KyrVqWireProjectionChoiceTest,
                                public ::testing::WithParamInterface<bool> {};

TEST_P(KyrVqWireMergeReachTest, TheChainReachingFartherIsTaken) {
  const bool afterTheNode = GetParam();
  KyrVqWire* wire = ThreeEdgeWire();
  KyrVqWireProjectionChoiceTestPeer peer(wire);
  Linked linked;
  auto along = [&](int k, char from, char to) { return Along(wire, k, from, to, linked); };
  KyrSubdConfusedEdge* aAtV = afterTheNode ? along(1, 'V', 'X') : along(1, 'X', 'V');
  KyrSubdConfusedEdge* bAtV = afterTheNode ? along(1, 'V', 'Q') : along(1, 'Q', 'V');
  KyrSubdConfusedEdge* bOn = afterTheNode ? along(2, 'Q', 'Z') : along(0, 'Z', 'Q');
  const int beyond = afterTheNode ? 2 : 0;
  Solution* a = MakeSolution({{}, {aAtV}, {}}, {0, 2});
  Solution* b = afterTheNode ? MakeSolution({{}, {bAtV}, {bOn}}, {0})
                             : MakeSolution({{bOn}, {bAtV}, {}}, {2});
  KyrSubdArrayArrayIntersectionVertexPP* common = nullptr;
  Solution* merged = nullptr;
  EXPECT_EQ(CodeInSession([&] {
              ASSERT_EQ(peer.CommonVertices(a, b, common), KyrSubdBooleanTrue);
              peer.Merge(a, b, common, merged);
            }),
            0u);
  if (common) {
    for (int p = 0; p < common->GetCount(); ++p) delete (*common)[p];
    delete common;
  }
  // The slot's confused edges, empty for a missing slot.
  auto slotOf = [&](int k) {
    std::vector<KyrSubdConfusedEdge*> held;
    Slot* slot = merged && k < merged->GetCount() ? (*merged)[k] : nullptr;
    for (int i = 0; slot && i < slot->GetCount(); ++i) held.push_back((*slot)[i]);
    return held;
  };
  EXPECT_NE(merged, nullptr);
  if (merged) solutions_.push_back(merged);
  EXPECT_EQ(slotOf(2 - beyond), std::vector<KyrSubdConfusedEdge*>{});
  EXPECT_EQ(slotOf(1), std::vector<KyrSubdConfusedEdge*>{bAtV});
  EXPECT_EQ(slotOf(beyond), std::vector<KyrSubdConfusedEdge*>{bOn});
  Unlink(linked);
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(Rows, KyrVqWireMergeReachTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "AfterTheNode" : "BeforeTheNode");
                         });

// The merge needs the engine-wide geometry factory (its tolerance scales the distance of a chain
// without projection): without one it is the internal error, not a dereference of nothing; so
// is a missing solution.
TEST_F(KyrVqWireProjectionChoiceTest, MergedSolution_WithoutFactoryOrSolution_InternalError) {
  KyrVqWire* wire = ThreeEdgeWire();
  KyrVqWireProjectionChoiceTestPeer peer(wire);
  Solution* a = MakeSolution({{}, {}, {}}, {});
  Solution* b = MakeSolution({{}, {}, {}}, {});
  const struct {
    const char* what;
    bool factory;
    bool solutions;
  } cases[] = {{"no factory", false, true}, {"no first solution", true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Solution* merged = nullptr;
    EXPECT_EQ(CodeInSession([&] {
                if (!c.factory) ::SetFactory(nullptr);
                try {
                  peer.Merge(c.solutions ? a : nullptr, b, nullptr, merged);
                } catch (...) {
                  ::SetFactory(&factory_);
                  throw;
                }
                ::SetFactory(&factory_);
              }),
              kAbort);
    EXPECT_EQ(merged, nullptr);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// The merge of a wire's limits as on the shell: an interval whose confusion projects nothing
// goes with its confusion; a confusion that projects an edge stays.
TEST_F(KyrVqWireProjectionChoiceTest, MergeLimitsAsOnShellDropsConfusionsProjectingNothing) {
  KyrVqWire* wire = ThreeEdgeWire();
  KyrSubdBoundingEdge* first = wire->GetFirstEdge();
  KyrSubdConfusedEdge* nothing = PieceOn(first);
  configuration_->SetOrxLevel("Orx_Versionning_Projection_JoinCE",
                              KyrOrxVersionLevel_Projection_JoinCE - 1);
  // The confused edge goes with its limit vertices and their vertices: the engine owns them
  // from now on.
  auto* startLimit = nothing->GetStart()->CastToCLV();
  auto* endLimit = nothing->GetEnd()->CastToCLV();
  for (KyrSubdConfusionLimitVertex* limit : {startLimit, endLimit}) {
    vertices_.erase(std::find(vertices_.begin(), vertices_.end(), limit->GetLimit()));
    limits_.erase(std::find(limits_.begin(), limits_.end(), limit));
  }
  confused_.erase(std::find(confused_.begin(), confused_.end(), nothing));
  EXPECT_EQ(CodeInSession([&] { wire->MergeLimitsAsOnShell(); }), 0u);
  EXPECT_EQ(first->GetIsoDimContentsCount(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

// ---- Comparison and moves of slot arrays ----------------------------------------------------

// Slots that only one solution fills choose that one; with neither an identical nor a joined
// slot nothing moves and the answer is 2. Two null slots keep the previous slot's choice.
TEST_F(KyrVqWireProjectionChoiceTest, CompareWithoutCommonSlotsLeavesBothAsTheyAre) {
  KyrVqWire* wire = ThreeEdgeWire();
  KyrSubdConfusedEdge* x = Confused('A', 'B');
  KyrSubdConfusedEdge* y = Confused('C', 'D');
  Solution* a = MakeSolution({{}, {x}, {}}, {0, 2});
  Solution* b = MakeSolution({{y}, {}, {}}, {1, 2});
  Slot* aSlot = (*a)[1];
  Slot* bSlot = (*b)[0];
  int answer = -1;
  EXPECT_EQ(CodeInSession([&] { answer = wire->Compare(a, b); }), 0u);
  EXPECT_EQ(answer, 2);
  EXPECT_EQ((*a)[1], aSlot);
  EXPECT_EQ((*b)[0], bSlot);
  EXPECT_EQ((*b)[1], nullptr);
  Solution* shorter = MakeSolution({{x}, {}}, {1});
  EXPECT_EQ(CodeInSession([&] { wire->Compare(a, shorter); }), kAbort);
  EXPECT_TRUE(NoOwedMemberMet());
}

// A slot both solutions fill alike is identical, which makes the comparison hand its choices
// over: the slot only the first solution fills moves into the second (the first keeps the
// second's null), the identical slot keeps the second's array, and a slot neither fills takes
// the previous slot's choice, which finds nothing to move. No slot is apart: the answer is 2.
TEST_F(KyrVqWireProjectionChoiceTest, CompareWithAnIdenticalSlotMovesTheSlotsOnlyTheFirstFills) {
  KyrVqWire* wire = ThreeEdgeWire();
  std::vector<KyrSubdBoundingEdge*> edges;
  std::vector<KyrSubdConfusedEdge*> pieces;
  KyrSubdBoundingEdge* first = wire->GetFirstEdge();
  for (KyrSubdBoundingEdge* edge = first; edge && edges.size() < 3;
       edge = wire->GetNextEdgeInDomain(edge)) {
    edges.push_back(edge);
    pieces.push_back(PieceOn(edge));
  }
  ASSERT_EQ(pieces.size(), 3u);
  Solution* a = MakeSolution({{pieces[0]}, {pieces[1]}, {}}, {2});
  Solution* b = MakeSolution({{pieces[0]}, {}, {}}, {1, 2});
  Slot* a0 = (*a)[0];
  Slot* a1 = (*a)[1];
  Slot* b0 = (*b)[0];
  int answer = -1;
  EXPECT_EQ(CodeInSession([&] { answer = wire->Compare(a, b); }), 0u);
  EXPECT_EQ(answer, 2);
  EXPECT_EQ((*b)[0], b0);
  EXPECT_EQ((*a)[0], a0);
  EXPECT_EQ((*b)[1], a1);
  EXPECT_EQ((*a)[1], nullptr);
  EXPECT_EQ((*a)[2], nullptr);
  EXPECT_EQ((*b)[2], nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
  for (size_t i = 0; i < edges.size(); ++i) edges[i]->RemoveIsoContents(pieces[i]);
}

TEST_F(KyrVqWireProjectionChoiceTest, NewSolutionMovesTheChosenSlots) {
  KyrVqWire* wire = ThreeEdgeWire();
  KyrSubdConfusedEdge* x = Confused('A', 'B');
  KyrSubdConfusedEdge* y = Confused('C', 'D');
  Solution* first = MakeSolution({{x}, {x}, {x}});
  Solution* second = MakeSolution({{y}, {}, {y}});
  Slot* f0 = (*first)[0];
  Slot* s0 = (*second)[0];
  Slot* s1 = (*second)[1];
  Slot* s2 = (*second)[2];
  // Choice 2 everywhere keeps both solutions; the empty chosen slot answers 1.
  const int keep[] = {2, 2, 2};
  EXPECT_EQ(wire->NewSolution(first, second, keep), 1);
  EXPECT_EQ((*second)[0], s0);
  EXPECT_EQ((*second)[2], s2);
  // Choice 1 swaps the slot arrays; choice 0 leaves the slot and answers 1.
  const int swap[] = {1, 0, 2};
  EXPECT_EQ(wire->NewSolution(first, second, swap), 1);
  EXPECT_EQ((*second)[0], f0);
  EXPECT_EQ((*first)[0], s0);
  EXPECT_EQ((*second)[1], s1);
  const int full[] = {2, 1, 2};
  EXPECT_EQ(wire->NewSolution(first, second, full), 0);
  const int* none = nullptr;
  EXPECT_EQ(SubdCodeOf([&] { wire->NewSolution(first, second, none); }), kAbort);

  Slot reversed;
  KyrSubdConfusedEdge* z = Confused('E', 'F');
  for (KyrSubdConfusedEdge* c : {x, y, z}) reversed.Add(c);
  wire->ReverseConfusedEdgeArray(&reversed);
  EXPECT_EQ(reversed[0], z);
  EXPECT_EQ(reversed[1], y);
  EXPECT_EQ(reversed[2], x);
  Slot empty;
  EXPECT_EQ(SubdCodeOf([&] { wire->ReverseConfusedEdgeArray(&empty); }), kAbort);
  EXPECT_TRUE(NoOwedMemberMet());
}

// ---- The choice -------------------------------------------------------------------------------

// One solution is chosen as it stands: its filled slots are appended to the cuttings, creating
// the slots that are null; mode 1 refuses it when a slot stays empty.
TEST_F(KyrVqWireProjectionChoiceTest, ChooseCuttings_OneSolution) {
  KyrVqWire* wire = ThreeEdgeWire();
  KyrVqWireProjectionChoiceTestPeer peer(wire);
  KyrSubdConfusedEdge* x = Confused('A', 'B');
  KyrSubdConfusedEdge* y = Confused('B', 'C');
  KyrSubdConfusedEdge* kept = Confused('X', 'Y');
  std::vector<Solution*> one{MakeSolution({{x, y}, {}, {y}}, {1})};
  Solution* cuttings = MakeSolution({{kept}, {}, {}}, {1, 2});
  EXPECT_EQ(CodeInSession([&] { peer.Choose(one, cuttings, 0, nullptr); }), 0u);
  ASSERT_EQ(cuttings->GetCount(), 3);
  ASSERT_EQ((*cuttings)[0]->GetCount(), 3);
  EXPECT_EQ((*(*cuttings)[0])[0], kept);
  EXPECT_EQ((*(*cuttings)[0])[1], x);
  EXPECT_EQ((*(*cuttings)[0])[2], y);
  EXPECT_EQ((*cuttings)[1], nullptr);
  ASSERT_NE((*cuttings)[2], nullptr);
  EXPECT_EQ((*(*cuttings)[2])[0], y);

  Solution* again = MakeSolution({{}, {}, {}}, {0, 1, 2});
  std::vector<Solution*> gap{MakeSolution({{}, {x}, {}}, {0, 2})};
  EXPECT_EQ(InputErrorOf([&] { peer.Choose(gap, again, 1, nullptr); }),
            "TopObInSmartProjIncompleteSolution_ERR_4522");
  EXPECT_EQ((*again)[1], nullptr);
  // The largest distance of the solution is measured at the limits of its confused edges,
  // which are bound to no confused edge here.
  double distance = 0.0;
  EXPECT_TRUE(EndsInTheEngineInternalError(
      [&] { InSession([&] { peer.Choose(one, again, 0, &distance); }); }));
}

// Two solutions at one distance: below every newer stage the pass ends with two candidates;
// from the doubled stage on, a candidate doubled in the other one is set aside.
TEST_F(KyrVqWireProjectionChoiceTest, ChooseCuttings_EqualSolutions) {
  KyrVqWire* wire = ThreeEdgeWire();
  KyrVqWireProjectionChoiceTestPeer peer(wire);
  std::vector<Solution*> two{MakeSolution({{}, {}, {}}, {0, 1, 2}),
                             MakeSolution({{}, {}, {}}, {0, 1, 2})};
  Solution* cuttings = MakeSolution({{}, {}, {}}, {0, 1, 2});
  configuration_->SetOrxLevel(kChoiceLevel, KyrOrxVersionLevel_SmartProject_Complete - 1);
  double distance = 0.0;
  EXPECT_EQ(InputErrorOf([&] { peer.Choose(two, cuttings, 0, &distance); }),
            "TopObInSmartProjEqualSolution_ERR_4520");
  configuration_->SetOrxLevel(kChoiceLevel, kKyrOrxCurrentVersionLevel);
  EXPECT_EQ(CodeInSession([&] { peer.Choose(two, cuttings, 0, &distance); }), 0u);
  EXPECT_EQ(distance, 0.0);
  EXPECT_TRUE(NoOwedMemberMet());
  std::vector<Solution*> none;
  EXPECT_EQ(CodeInSession([&] { peer.Choose(none, cuttings, 0, nullptr); }), kAbort);
  EXPECT_EQ(CodeInSession([&] { peer.Choose(two, nullptr, 0, nullptr); }), kAbort);
}

// ---- Single edge curves ----------------------------------------------------------------------

// A vertex carried by the wire's edge, whose model edge holds that one edge curve, is on a
// single edge curve; one carried by nothing is not. A twin on the report ring with the same
// model vertex answers for the vertex.
TEST_F(KyrVqWireProjectionChoiceTest, SingleEdgeCurvesAndTwins) {
  KyrVqWire* wire = ThreeEdgeWire();
  KyrSubdBoundingEdge* first = wire->GetFirstEdge();
  KyrSubdBoundingVertex* from = nullptr;
  KyrSubdBoundingVertex* to = nullptr;
  first->RetrieveLimitsVsEdgeDomain(from, to);
  KyrSubdConfusedEdge* carried = Confused('A', 'B');
  KyrSubdIntersectionVertex* onEdge = Place(carried, 1, from);
  KyrSubdIntersectionVertex* loose = carried->GetEnd()->CastToCLV()->GetLimit();
  auto* mate = new KyrSubdIntersectionVertex;
  mate->SetClass(loose->GetVqVertex());
  vertices_.push_back(mate);
  to->LinkIsoDimContent(mate, 0);
  InSession([&] {
    EXPECT_EQ(onEdge->IsOnSingleEdgeCurve(), KyrSubdBooleanTrue);
    EXPECT_EQ(loose->IsOnSingleEdgeCurve(), KyrSubdBooleanFalse);
    EXPECT_EQ(loose->HasTwinOnSingleEdgeCurve(configuration_), KyrSubdBooleanFalse);
    // A twin of another model vertex does not count; one of the same, carried by the edge, does.
    loose->SetReport(onEdge);
    onEdge->SetReport(loose);
    EXPECT_EQ(loose->HasTwinOnSingleEdgeCurve(configuration_), KyrSubdBooleanFalse);
    onEdge->SetReport(mate);
    mate->SetReport(loose);
    EXPECT_EQ(loose->HasTwinOnSingleEdgeCurve(configuration_), KyrSubdBooleanTrue);
    for (KyrSubdIntersectionVertex* v : {loose, onEdge, mate}) v->SetReport(nullptr);
  });
  EXPECT_EQ(SubdCodeOf([&] { onEdge->IsOnSingleEdgeCurve(); }), kAbort);
  EXPECT_TRUE(NoOwedMemberMet());
}

// Solutions are ranked by their largest projection distance: ties are judged against the first
// minimum met, within the resolution (0.001 here); a strictly smaller distance met after tied
// candidates leaves it alone. Below the newer stages a tie is an ambiguous choice.
struct RankCase {
  const char* name;
  std::vector<double> distances;
  int chosen;  // -1: the choice is ambiguous
  /// Names the row in the test output.
  friend void PrintTo(const RankCase& row, std::ostream* os) { *os << row.name; }
};

class KyrVqWireSolutionRankTest : public KyrVqWireProjectionChoiceTest,
                                  public ::testing::WithParamInterface<RankCase> {};

TEST_P(KyrVqWireSolutionRankTest, NearestSolutionIsChosen) {
  const RankCase& c = GetParam();
  KyrVqWire* wire = ThreeEdgeWire();
  ASSERT_NE(brep_.Vertex(KyrMathPoint(0, 0, 0))->GetPoint(), nullptr);
  configuration_->SetOrxLevel(kChoiceLevel, KyrOrxVersionLevel_Projection_ProjEdgeEdge - 1);
  std::vector<Solution*> solutions;
  std::vector<KyrSubdConfusedEdge*> pieces;
  for (double distance : c.distances) {
    pieces.push_back(Distant(distance));
    solutions.push_back(MakeSolution({{pieces.back()}, {}, {}}, {1, 2}));
  }
  Solution* cuttings = MakeSolution({{}, {}, {}}, {0, 1, 2});
  double distance = -1.0;
  KyrVqWireProjectionChoiceTestPeer peer(wire);
  if (c.chosen < 0) {
    EXPECT_EQ(InputErrorOf([&] { peer.Choose(solutions, cuttings, 0, &distance); }),
              "TopObInSmartProjEqualSolution_ERR_4520");
  } else {
    EXPECT_EQ(CodeInSession([&] { peer.Choose(solutions, cuttings, 0, &distance); }), 0u);
    EXPECT_DOUBLE_EQ(distance, c.distances[c.chosen]);
    ASSERT_NE((*cuttings)[0], nullptr);
    ASSERT_EQ((*cuttings)[0]->GetCount(), 1);
    EXPECT_EQ((*(*cuttings)[0])[0], pieces[c.chosen]);
    EXPECT_EQ((*cuttings)[1], nullptr);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(
    Distances, KyrVqWireSolutionRankTest,
    ::testing::Values(RankCase{"NearestAlone", {2.0, 1.0, 3.0}, 1},
                      RankCase{"StrictlySmallerAfterTies", {1.0, 1.0, 0.5}, 2},
                      RankCase{"WithinResolutionOfTheFirstMinimum", {1.0, 1.0005, 0.9996}, -1},
                      RankCase{"TwoEqual", {1.0, 1.0}, -1},
                      RankCase{"ApartByMoreThanTheResolution", {1.0, 1.002}, 0}),
    [](const ::testing::TestParamInfo<RankCase>& info) { return std::string(info.param.name); });

// The largest projection distance of a solution: from the extremity level on, the point
// projections at the start of its first projected slot and at the end of its last do not
// count, unless nothing would remain of those slots.
TEST_F(KyrVqWireProjectionChoiceTest, MaxDistanceLeavesOutPointProjectionsAtTheEnds) {
  KyrVqWire* wire = ThreeEdgeWire();
  KyrVqWireProjectionChoiceTestPeer peer(wire);
  Solution* trimmed =
      MakeSolution({{Distant(5.0), Distant(1.0)}, {Distant(2.0)}, {Distant(1.5), Distant(7.0)}});
  Solution* single = MakeSolution({{Distant(5.0)}, {Distant(2.0)}, {Distant(7.0)}});
  Solution* inner = MakeSolution({{}, {Distant(4.0), Distant(3.0)}, {}}, {0, 2});
  Solution* middle = MakeSolution({{}, {Distant(4.0), Distant(3.0), Distant(1.0)}, {}}, {0, 2});
  struct Row {
    const char* name;
    Solution* solution;
    int level;
    double distance;
  };
  const int extremity = KyrOrxVersionLevel_SmartProjection_ExtremityDistance;
  const Row rows[] = {
      {"TrimmedEnds", trimmed, extremity, 2.0},
      {"EveryPieceBelowTheLevel", trimmed, extremity - 1, 7.0},
      {"NothingLeftAfterTrimming", single, extremity, 7.0},
      // A run of one slot before an empty last slot: its first and last pieces would both be
      // left out, so every piece counts.
      {"OneSlotRunBeforeAnEmptyLastSlot", inner, extremity, 4.0},
      {"MiddlePieceOfAOneSlotRun", middle, extremity, 3.0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    configuration_->SetOrxLevel(kChoiceLevel, row.level);
    double distance = -1.0;
    EXPECT_EQ(CodeInSession([&] { distance = peer.MaxDistance(row.solution); }), 0u);
    EXPECT_DOUBLE_EQ(distance, row.distance);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// The extremity slots of the projected run, which lose their outer point projections: on an open
// wire the first filled slot and the slot before the first empty one after it; on a closed wire
// whose first slot touches the start vertex, the run goes on from the last slots, so it starts at
// the first filled slot after the gap and ends before the gap; a closed wire filled all round
// has no extremity slots and every piece counts.
TEST_F(KyrVqWireProjectionChoiceTest, MaxDistanceFindsTheEndsOfTheProjectedRun) {
  KyrVqWire* open =
      WireThrough({KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0), KyrMathPoint(2, 0, 0),
                   KyrMathPoint(3, 0, 0), KyrMathPoint(4, 0, 0), KyrMathPoint(5, 0, 0)});
  KyrVqWire* closed =
      WireThrough({KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0),
                   KyrMathPoint(0, 1, 0), KyrMathPoint(0, 0, 0)});
  ASSERT_EQ(open->GetNbCellUses(), 5);
  ASSERT_EQ(closed->GetNbCellUses(), 4);
  ASSERT_TRUE(closed->IsClosed());
  KyrSubdBoundingVertex* startOfClosed = nullptr;
  KyrSubdBoundingVertex* unused = nullptr;
  EdgeOf(closed, 0)->RetrieveLimitsVsEdgeDomain(startOfClosed, unused);
  ASSERT_NE(startOfClosed, nullptr);
  // A point projection at `distance` whose start limit lies on the closed wire's start vertex.
  auto touching = [&](double distance) {
    KyrSubdConfusedEdge* confused = Distant(distance);
    Place(confused, 1, startOfClosed);
    return confused;
  };
  struct Row {
    const char* name;
    KyrVqWire* wire;
    Solution* solution;
    double distance;
  };
  const Row rows[] = {
      // Extremity slots 2 and 4: the 9 at the start of slot 2 and the 8 at the end of slot 4
      // are left out.
      {"SlotsTwoToFourOfFive", open,
       MakeSolution(
           {{}, {Distant(9.0), Distant(1.0)}, {Distant(2.0)}, {Distant(3.0), Distant(8.0)}, {}},
           {0, 4}),
       3.0},
      // Slots 3 and 4, then 1: the run starts at slot 3 (its 8 is left out) and ends at slot 1
      // (its 9 is left out).
      {"ClosedRunThroughTheStartVertex", closed,
       MakeSolution(
           {{touching(2.0), Distant(9.0)}, {}, {Distant(8.0), Distant(1.0)}, {Distant(3.0)}}, {1}),
       3.0},
      // Slots 1 and 2 from the start vertex, then nothing: the run starts at slot 1 (its 9 is
      // left out) and ends at slot 2 (its 8 is left out).
      {"ClosedRunFromTheStartVertexOnly", closed,
       MakeSolution({{touching(9.0), Distant(2.0)}, {Distant(1.0), Distant(8.0)}, {}, {}}, {2, 3}),
       2.0},
      {"ClosedWireFilledAllRound", closed,
       MakeSolution({{touching(9.0), Distant(2.0)},
                     {Distant(1.0)},
                     {Distant(1.0)},
                     {Distant(1.0), Distant(8.0)}}),
       9.0},
  };
  configuration_->SetOrxLevel(kChoiceLevel, KyrOrxVersionLevel_SmartProjection_ExtremityDistance);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrVqWireProjectionChoiceTestPeer peer(row.wire);
    double distance = -1.0;
    EXPECT_EQ(CodeInSession([&] { distance = peer.MaxDistance(row.solution); }), 0u);
    EXPECT_DOUBLE_EQ(distance, row.distance);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// ---- The wire's side of the flow ------------------------------------------------------------

// The solutions path starts by removing the degenerated connected pieces; a wire without
// projected pieces has no solution and keeps nothing, with the infinite distance. The older
// path finds no start there and raises its input error after the pieces not selected are
// removed.
TEST_F(KyrVqWireProjectionChoiceTest, SelectCuttings_WithoutProjectedPieces) {
  KyrVqWire* wire = ThreeEdgeWire();
  double distance = 0.0;
  EXPECT_EQ(CodeInSession([&] { wire->SelectCuttings(0, distance); }), 0u);
  EXPECT_EQ(distance, KyrMathInfinite);
  configuration_->SetOrxLevel(kChoiceLevel, KyrOrxVersionLevel_SmartProject_PartialSolution - 1);
  EXPECT_EQ(InputErrorOf([&] { wire->SelectCuttings(0, distance); }),
            "TopObInSmartProjNoInitialisation_ERR_4514");
  // Mode 2 takes the solutions path at every level.
  distance = 0.0;
  EXPECT_EQ(CodeInSession([&] { wire->SelectCuttings(2, distance); }), 0u);
  EXPECT_EQ(distance, KyrMathInfinite);
  KyrVqWire* empty = brep_.Body()->CreateWireInContainer();
  EXPECT_EQ(CodeInSession([&] { empty->SelectCuttings(0, distance); }), kAbort);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The start of the next solution: the first free interval of the first edge that holds more
// projected pieces than the solutions so far use there. Which pieces count as used follows the
// face-ordering level: the covering arrays from it on (none without them), the slots of the
// solutions below it.
TEST_F(KyrVqWireProjectionChoiceTest, FindFirstCuttings_SkipsTheUsedPieces) {
  KyrVqWire* wire = ThreeEdgeWire();
  KyrSubdBoundingEdge* first = wire->GetFirstEdge();
  KyrSubdIntersectionVertex* start = nullptr;
  KyrSubdConfusedEdge* piece = PieceOn(first, &start);
  Solution* using_ = MakeSolution({{piece}, {}, {}}, {1, 2});
  Slot covered;
  covered.Add(piece);
  Slot* covering[3] = {&covered, nullptr, nullptr};
  Slot* uncovered[3] = {nullptr, nullptr, nullptr};
  const int ordering = KyrOrxVersionLevel_SmartProjection_FaceOrdering;
  struct Row {
    const char* name;
    int level;
    int count;
    Slot** covering;
    bool found;
  };
  const Row rows[] = {
      {"NothingUsedYet", ordering, 0, nullptr, true},
      {"CoveredFromTheLevelOn", ordering, 1, covering, false},
      {"NotCoveredFromTheLevelOn", ordering, 1, uncovered, true},
      // From the level on the solutions themselves do not count.
      {"SolutionsIgnoredFromTheLevelOn", ordering, 1, nullptr, true},
      {"UsedBySolutionBelowTheLevel", ordering - 1, 1, nullptr, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    configuration_->SetOrxLevel(kChoiceLevel, row.level);
    Solution* solutions[1] = {using_};
    KyrSubdBoundingEdge* edge = nullptr;
    int index = 0;
    KyrSubdConfusedEdge* confused = nullptr;
    KyrSubdIntersectionVertex* found = nullptr;
    EXPECT_EQ(CodeInSession([&] {
                found = wire->FindFirstCuttings(row.count, solutions, row.covering, edge, index,
                                                &confused);
              }),
              0u);
    EXPECT_EQ(found, row.found ? start : nullptr);
    EXPECT_EQ(edge, row.found ? first : nullptr);
    EXPECT_EQ(index, row.found ? 1 : 0);
    EXPECT_EQ(confused, row.found ? piece : nullptr);
  }
  EXPECT_TRUE(NoOwedMemberMet());
  first->RemoveIsoContents(piece);
}

// One projected piece on the first edge gives one solution holding it in the first slot; the
// other slots, left empty, are null. No further start exists once the piece is covered.
TEST_F(KyrVqWireProjectionChoiceTest, ComputeSolutions_OnePieceOneSolution) {
  KyrVqWire* wire = ThreeEdgeWire();
  KyrSubdBoundingEdge* first = wire->GetFirstEdge();
  KyrSubdConfusedEdge* piece = PieceOn(first);
  int count = 0;
  Solution** solutions = nullptr;
  EXPECT_EQ(CodeInSession([&] { wire->ComputeSolutions(count, solutions); }), 0u);
  ASSERT_EQ(count, 1);
  ASSERT_NE(solutions, nullptr);
  solutions_.push_back(solutions[0]);
  delete[] solutions;
  Solution* only = solutions_.back();
  ASSERT_EQ(only->GetCount(), 3);
  ASSERT_NE((*only)[0], nullptr);
  ASSERT_EQ((*only)[0]->GetCount(), 1);
  EXPECT_EQ((*(*only)[0])[0], piece);
  EXPECT_EQ((*only)[1], nullptr);
  EXPECT_EQ((*only)[2], nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
  first->RemoveIsoContents(piece);
}

// Two free intervals that start at one point: from the level of degenerated projections on, the
// piece of smaller distance starts the solution; below it the first in table order does.
TEST_F(KyrVqWireProjectionChoiceTest, FindFirstCuttings_SamePointTakesTheSmallerDistance) {
  KyrVqWire* wire = ThreeEdgeWire();
  KyrSubdBoundingEdge* first = wire->GetFirstEdge();
  KyrPoint* origin = brep_.Vertex(KyrMathPoint(0, 0, 0))->GetPoint();
  // Contents are linked in front: the far piece comes first in the table.
  KyrSubdIntersectionVertex* nearStart = nullptr;
  KyrSubdIntersectionVertex* farStart = nullptr;
  KyrSubdConfusedEdge* near = PieceOn(first, &nearStart);
  KyrSubdConfusedEdge* far = PieceOn(first, &farStart);
  far->SetDistance(2.0);
  near->SetDistance(1.0);
  nearStart->SetSupportPoint(origin);
  farStart->SetSupportPoint(origin);
  const int degenerated = KyrOrxVersionLevel_Projection_DegeneratedProjected;
  std::vector<KyrSubdConfusedEdge*> answers;
  for (int level : {degenerated - 1, degenerated}) {
    configuration_->SetOrxLevel(kChoiceLevel, level);
    KyrSubdBoundingEdge* edge = nullptr;
    int index = 0;
    KyrSubdConfusedEdge* confused = nullptr;
    EXPECT_EQ(CodeInSession(
                  [&] { wire->FindFirstCuttings(0, nullptr, nullptr, edge, index, &confused); }),
              0u);
    answers.push_back(confused);
  }
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_EQ(answers[0], far);
  EXPECT_EQ(answers[1], near);
  EXPECT_TRUE(NoOwedMemberMet());
  first->RemoveIsoContents(far);
  first->RemoveIsoContents(near);
}

// The start of the newer level among two free pieces starting on the first edge's start vertex:
// the second in table order replaces the first only when its distance is strictly smaller.
struct StartChoiceRow {
  const char* name;
  double firstDistance;
  double secondDistance;
  bool secondStarts;
};

void PrintTo(const StartChoiceRow& row, std::ostream* out) { *out << row.name; }

class KyrVqWireStartChoiceTest : public KyrVqWireProjectionChoiceTest,
                                 public ::testing::WithParamInterface<StartChoiceRow> {};

TEST_P(KyrVqWireStartChoiceTest, FindFirstCuttings_OnlyAStrictlySmallerDistanceReplaces) {
  const StartChoiceRow& row = GetParam();
  KyrVqWire* wire = ThreeEdgeWire();
  KyrSubdBoundingEdge* first = wire->GetFirstEdge();
  // Contents are linked in front: the piece linked last comes first in the table.
  KyrSubdIntersectionVertex* secondStart = nullptr;
  KyrSubdIntersectionVertex* firstStart = nullptr;
  KyrSubdConfusedEdge* second = PieceOn(first, &secondStart);
  KyrSubdConfusedEdge* firstPiece = PieceOn(first, &firstStart);
  firstPiece->SetDistance(row.firstDistance);
  second->SetDistance(row.secondDistance);
  KyrPoint* origin = brep_.Vertex(KyrMathPoint(0, 0, 0))->GetPoint();
  firstStart->SetSupportPoint(origin);
  secondStart->SetSupportPoint(origin);
  configuration_->SetOrxLevel(kChoiceLevel, KyrOrxVersionLevel_Projection_DegeneratedProjected);
  KyrSubdBoundingEdge* edge = nullptr;
  int index = 0;
  KyrSubdConfusedEdge* confused = nullptr;
  KyrSubdIntersectionVertex* start = nullptr;
  EXPECT_EQ(CodeInSession([&] {
              start = wire->FindFirstCuttings(0, nullptr, nullptr, edge, index, &confused);
            }),
            0u);
  EXPECT_EQ(confused, row.secondStarts ? second : firstPiece);
  EXPECT_EQ(start, row.secondStarts ? secondStart : firstStart);
  EXPECT_EQ(edge, first);
  EXPECT_EQ(index, 1);
  EXPECT_TRUE(NoOwedMemberMet());
  first->RemoveIsoContents(firstPiece);
  first->RemoveIsoContents(second);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrVqWireStartChoiceTest,
    ::testing::Values(StartChoiceRow{"SmallerSecondStarts", 2.0, 1.0, true},
                      StartChoiceRow{"EqualDistances_TheFirstStays", 1.0, 1.0, false},
                      StartChoiceRow{"LargerSecond_TheFirstStays", 1.0, 2.0, false}),
    [](const ::testing::TestParamInfo<StartChoiceRow>& info) { return info.param.name; });

// The enumeration hands the choice its one solution on a projected piece: the piece becomes the
// cutting of the first edge.
TEST_F(KyrVqWireProjectionChoiceTest, ComputeSolutions_TheChoiceTakesTheOnePiece) {
  KyrVqWire* wire = ThreeEdgeWire();
  KyrSubdBoundingEdge* first = wire->GetFirstEdge();
  KyrSubdConfusedEdge* piece = PieceOn(first);
  // Its projection, at distance 0.5 of both its limits.
  ProjectOntoOrigin(piece, 0.5);
  double distance = -1.0;
  int count = 0;
  Solution** solutions = nullptr;
  Solution cuttings;
  for (int k = 0; k < 3; ++k) cuttings.Add(nullptr);
  KyrVqWireProjectionChoiceTestPeer peer(wire);
  EXPECT_EQ(CodeInSession([&] {
              wire->ComputeSolutions(count, solutions);
              std::vector<Solution*> all(solutions, solutions + count);
              peer.Choose(all, &cuttings, 0, &distance);
            }),
            0u);
  ASSERT_EQ(count, 1);
  solutions_.push_back(solutions[0]);
  delete[] solutions;
  ASSERT_NE(cuttings[0], nullptr);
  EXPECT_EQ(cuttings[0]->GetCount(), 1);
  for (int k = 0; k < 3; ++k) delete cuttings[k];
  EXPECT_TRUE(NoOwedMemberMet());
  first->RemoveIsoContents(piece);
}

// A piece on a later edge of an open wire: the solution starts there, the walk forwards and the
// backward phase find nothing more, and only that edge's slot is filled. The older single walk
// with the incompleteness flag refuses the projection that stops after it.
TEST_F(KyrVqWireProjectionChoiceTest, ComputeSolutions_PieceOnALaterEdge) {
  for (int slot : {1, 2}) {
    SCOPED_TRACE(slot);
    KyrVqWire* wire = ThreeEdgeWire();
    KyrSubdBoundingEdge* edge = EdgeOf(wire, slot);
    KyrSubdIntersectionVertex* start = nullptr;
    KyrSubdConfusedEdge* piece = PieceOn(edge, &start);
    int count = 0;
    Solution** solutions = nullptr;
    EXPECT_EQ(CodeInSession([&] { wire->ComputeSolutions(count, solutions); }), 0u);
    ASSERT_EQ(count, 1);
    solutions_.push_back(solutions[0]);
    delete[] solutions;
    Solution* only = solutions_.back();
    for (int k = 0; k < 3; ++k) {
      if (k == slot) {
        ASSERT_NE((*only)[k], nullptr);
        EXPECT_EQ((*only)[k]->GetCount(), 1);
      } else {
        EXPECT_EQ((*only)[k], nullptr) << "slot " << k;
      }
    }
    if (slot == 1) {
      Solution* cuttings = MakeSolution({{}, {}, {}}, {0, 1, 2});
      EXPECT_EQ(InputErrorOf([&] {
                  wire->ComputeConnectedCutting(start, edge, nullptr, slot + 1, cuttings, 1);
                }),
                "TopObInSmartProjIncompleteSolution_ERR_4513");
    }
    EXPECT_TRUE(NoOwedMemberMet());
    edge->RemoveIsoContents(piece);
  }
}

TEST_F(KyrVqWireProjectionChoiceTest, DeleteNonCuttingsEmptiesEverySlot) {
  KyrVqWire* wire = ThreeEdgeWire();
  KyrSubdBoundingEdge* first = wire->GetFirstEdge();
  KyrSubdConfusedEdge* kept = Confused('A', 'B');
  Solution* cuttings = MakeSolution({{kept}, {}, {}}, {1, 2});
  EXPECT_EQ(CodeInSession([&] { wire->DeleteNonCuttings(cuttings); }), 0u);
  ASSERT_EQ(cuttings->GetCount(), 3);
  for (int k = 0; k < 3; ++k) EXPECT_EQ((*cuttings)[k], nullptr);
  EXPECT_EQ(first->GetIsoDimContentsCount(), 0);
  EXPECT_EQ(CodeInSession([&] { wire->DeleteNonCuttings(nullptr); }), kAbort);
  EXPECT_TRUE(NoOwedMemberMet());
}

// Results are gathered edge by edge; a wire without edges gives nothing, a null array is
// refused; the dump writes the wire's header alone.
TEST_F(KyrVqWireProjectionChoiceTest, ResultsAndDump) {
  KyrVqWire* wire = ThreeEdgeWire();
  KyrVqWire* empty = brep_.Body()->CreateWireInContainer();
  KyrSubdArrayOccurenceP results;
  EXPECT_EQ(CodeInSession([&] {
              wire->RetrieveProjectionResults(&results);
              wire->RetrieveIntersectionResults(&results);
              empty->RetrieveProjectionResults(&results);
              empty->MergeLimitsAsOnShell();
              wire->MergeLimitsAsOnShell();
            }),
            0u);
  EXPECT_EQ(results.GetCount(), 0);
  EXPECT_EQ(CodeInSession([&] { wire->RetrieveProjectionResults(nullptr); }), kAbort);
  EXPECT_EQ(CodeInSession([&] { empty->RetrieveIntersectionResults(nullptr); }), kAbort);

  std::ostringstream stream;
  KyrOrxOutput out(stream);
  wire->DumpProjectionData(out);
  EXPECT_EQ(stream.str(), " =============== ProjectionCoupling sur Wire[" +
                              std::to_string(static_cast<unsigned>(wire->GetTag())) +
                              "] ===============\n");
  EXPECT_TRUE(NoOwedMemberMet());
}

// Choice 2 everywhere with every slot of the second solution filled: nothing moves and the answer
// is 0.
TEST_F(KyrVqWireProjectionChoiceTest, NewSolutionKeepsBothWhenTheSecondIsFull) {
  KyrVqWire* wire = ThreeEdgeWire();
  KyrSubdConfusedEdge* x = Confused('A', 'B');
  KyrSubdConfusedEdge* y = Confused('C', 'D');
  Solution* first = MakeSolution({{x}, {x}, {x}});
  Solution* second = MakeSolution({{y}, {y}, {y}});
  std::vector<Slot*> before;
  for (Solution* solution : {first, second})
    for (int i = 0; i < 3; ++i) before.push_back((*solution)[i]);
  const int keep[] = {2, 2, 2};
  EXPECT_EQ(wire->NewSolution(first, second, keep), 0);
  int k = 0;
  for (Solution* solution : {first, second})
    for (int i = 0; i < 3; ++i) EXPECT_EQ((*solution)[i], before[k++]) << i;
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace

namespace {

// A wire without first bounding edge: the couplings and the selection of cuttings are refused;
// the dump writes its header alone and the clean-up only clears the touched state.
TEST_F(KyrVqWireProjectionChoiceTest, WireWithoutEdges_CouplingsRefusedCleanUpUntouches) {
  KyrVqWire* empty = brep_.Body()->CreateWireInContainer();
  double maxDistance = 0.0;
  EXPECT_EQ(CodeInSession([&] { empty->ProjectionCoupling(); }), kAbort);
  EXPECT_EQ(CodeInSession([&] { empty->SecondProjectionCoupling(); }), kAbort);
  EXPECT_EQ(CodeInSession([&] { empty->SelectCuttings(0, maxDistance); }), kAbort);
  std::ostringstream stream;
  KyrOrxOutput out(stream);
  empty->DumpProjectionData(out);
  EXPECT_EQ(stream.str(), " =============== ProjectionCoupling sur Wire[" +
                              std::to_string(static_cast<unsigned>(empty->GetTag())) +
                              "] ===============\n");
  empty->SetTouched(true);
  EXPECT_EQ(CodeInSession([&] { empty->CleanProjectionData(KyrSubdBooleanTrue); }), 0u);
  EXPECT_FALSE(empty->IsTouched());
  EXPECT_EQ(empty->GetNbEdges(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

// Identical solutions are not narrow one of the other, yet share their projections; a solution
// that projects a strict part of another's slots, with the same limits on the slots they share,
// is narrow and narrow partial against it, and the wider one is neither against the narrow one.
TEST_F(KyrVqWireProjectionChoiceTest, NarrowSolutions_IdenticalAndStrictSubset) {
  KyrVqWire* wire = ThreeEdgeWire();
  KyrVqWireProjectionChoiceTestPeer peer(wire);
  std::vector<KyrSubdBoundingEdge*> edges;
  std::vector<KyrSubdConfusedEdge*> pieces;
  KyrSubdBoundingEdge* first = wire->GetFirstEdge();
  for (KyrSubdBoundingEdge* edge = first; edge && edges.size() < 3;
       edge = wire->GetNextEdgeInDomain(edge)) {
    edges.push_back(edge);
    pieces.push_back(PieceOn(edge));
  }
  ASSERT_EQ(pieces.size(), 3u);
  Solution* a = MakeSolution({{pieces[0]}, {pieces[1]}, {pieces[2]}});
  Solution* same = MakeSolution({{pieces[0]}, {pieces[1]}, {pieces[2]}});
  Solution* part = MakeSolution({{pieces[0]}, {}, {}});
  InSession([&] {
    EXPECT_EQ(peer.Narrow(a, same), KyrSubdBooleanFalse);
    EXPECT_EQ(wire->IsNarrowPartial(a, same), KyrSubdBooleanFalse);
    EXPECT_EQ(peer.Common(a, same), KyrSubdBooleanTrue);
    EXPECT_EQ(peer.Narrow(part, a), KyrSubdBooleanTrue);
    EXPECT_EQ(wire->IsNarrowPartial(part, a), KyrSubdBooleanTrue);
    EXPECT_EQ(peer.Narrow(a, part), KyrSubdBooleanFalse);
    EXPECT_EQ(wire->IsNarrowPartial(a, part), KyrSubdBooleanFalse);
  });
  EXPECT_TRUE(NoOwedMemberMet());
  for (size_t i = 0; i < edges.size(); ++i) edges[i]->RemoveIsoContents(pieces[i]);
}

}  // namespace
