// Dead ends of intersection edges: which edges the rebuilding of the cells cannot hold, known
// sides, and the coupling that a dead-end pair passes on.

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "subdivision/edges/KyrSubdEdgeTestSession.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayProjectionDataP.h"
#include "KyrSubdArrayIntersectionEdgeP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdFace.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionTest.h"
#include "KyrSubdProjectionData.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

namespace {

using KyrSubdIntersectionTest::kAbort;
using KyrSubdIntersectionTest::OwedMembersCheck;
using KyrTestModel::SubdCodeOf;
using Sides = std::array<int32_t, 4>;

void Put(KyrSubdIntersectionEdge& e, const Sides& s) { e.SetPositions(s[0], s[1], s[2], s[3]); }

// A linked pair of intersection edges between two model vertices, each in a face.
class KyrSubdIEDeadEnds : public OwedMembersCheck {
 protected:
  void SetUp() override {
    OwedMembersCheck::SetUp();
    SetFactory(&factory_);
    first_ = brep_.Vertex(KyrMathPoint(0, 0, 0));
    second_ = brep_.Vertex(KyrMathPoint(1, 0, 0));
    KyrSubdIntersectionEdge* edges[2] = {&mine_, &its_};
    for (int k = 0; k < 2; ++k) {
      ends_[2 * k].SetClass(first_);
      ends_[2 * k + 1].SetClass(second_);
      edges[k]->LinkStart(&ends_[2 * k]);
      edges[k]->LinkEnd(&ends_[2 * k + 1]);
      edges[k]->SetContainerAndDimension(&faces_[k], 1);
    }
    mine_.SetInter(&its_);
    its_.SetInter(&mine_);
  }
  void TearDown() override {
    mine_.LL = nullptr;
    for (KyrSubdIntersectionEdge* e : {&mine_, &its_}) {
      e->ResetContainer();
      e->SetStart(nullptr);
      e->SetEnd(nullptr);
    }
    for (KyrSubdBoundingVertex& end : ends_) end.SetClass(nullptr);
    SetFactory(nullptr);
    OwedMembersCheck::TearDown();
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrVqVertex* first_ = nullptr;
  KyrVqVertex* second_ = nullptr;
  KyrSubdFace faces_[2];
  KyrSubdBoundingVertex ends_[4];
  KyrSubdIntersectionEdge mine_, its_;
};

TEST_F(KyrSubdIEDeadEnds, AnEdgeWithoutLinkedEdgeIsOne) {
  KyrSubdIntersectionEdge alone;
  KyrSubdBoolean verdict = KyrSubdBooleanUnset;
  alone.DeadEndCriteria(verdict);
  EXPECT_EQ(verdict, KyrSubdBooleanTrue);
  EXPECT_EQ(alone.IsADeadEnd(), KyrSubdBooleanTrue);
}

TEST_F(KyrSubdIEDeadEnds, AnEdgeWithAConfusionLimitNeverIs) {
  KyrSubdConfusionLimitEdge limit;
  mine_.LL = &limit;
  // Sides that would make it a dead end otherwise.
  Put(mine_, {4, 4, 4, 4});
  Put(its_, {4, 4, 4, 4});
  EXPECT_EQ(mine_.IsADeadEnd(), KyrSubdBooleanFalse);
  mine_.LL = nullptr;
  EXPECT_EQ(mine_.IsADeadEnd(), KyrSubdBooleanTrue);
}

struct SidesRow {
  std::string name;
  Sides mine, its;
  KyrSubdBoolean deadEnd;
};
void PrintTo(const SidesRow& row, std::ostream* os) { *os << row.name; }

class KyrSubdIEDeadEndsBySides : public KyrSubdIEDeadEnds,
                                 public ::testing::WithParamInterface<SidesRow> {};

TEST_P(KyrSubdIEDeadEndsBySides, AnEdgeIsADeadEndWhenEitherEdgeOfThePairHasCoherentSides) {
  Put(mine_, GetParam().mine);
  Put(its_, GetParam().its);
  KyrSubdBoolean verdict = KyrSubdBooleanUnset;
  mine_.DeadEndCriteria(verdict);
  EXPECT_EQ(verdict, GetParam().deadEnd);
}

// All POSITIVE is raw-before IN and after OUT: an ordinary crossing, never a dead end.
INSTANTIATE_TEST_SUITE_P(
    Table, KyrSubdIEDeadEndsBySides,
    ::testing::Values(SidesRow{"OrdinaryCrossing", {0, 0, 0, 0}, {0, 0, 0, 0}, KyrSubdBooleanFalse},
                      SidesRow{"UnknownHere", {4, 4, 0, 0}, {0, 0, 0, 0}, KyrSubdBooleanTrue},
                      SidesRow{"UnknownOnLinked", {0, 0, 0, 0}, {0, 0, 4, 4}, KyrSubdBooleanTrue},
                      SidesRow{"AllUnknown", {4, 4, 4, 4}, {4, 4, 4, 4}, KyrSubdBooleanTrue}),
    [](const auto& info) { return info.param.name; });

TEST_F(KyrSubdIEDeadEnds, BothEndsOnOneModelVertexAndUnsetSidesAreRefused) {
  Put(mine_, {0, 0, 0, 0});
  Put(its_, {0, 0, 0, 0});
  ends_[1].SetClass(first_);
  EXPECT_EQ(SubdCodeOf([&] { mine_.IsADeadEnd(); }), kAbort);
  ends_[1].SetClass(second_);
  Put(its_, {0, 0, 5, 0});
  EXPECT_EQ(SubdCodeOf([&] { mine_.IsADeadEnd(); }), kAbort);
}

TEST_F(KyrSubdIEDeadEnds, OnlyFourUnknownSidesAreUnknown) {
  Put(mine_, {4, 4, 4, 4});
  EXPECT_EQ(mine_.HasKnownSidePosition(), -1);
  for (int k = 0; k < 4; ++k) {
    Sides sides = {4, 4, 4, 4};
    sides[k] = 5;
    Put(mine_, sides);
    EXPECT_EQ(mine_.HasKnownSidePosition(), 1) << k;
  }
}

TEST_F(KyrSubdIEDeadEnds, CouplingPassesOnlyThroughADeadEnd) {
  KyrSubdArrayVqEdgeP edges;
  // No linked edge: nothing to pass.
  KyrSubdIntersectionEdge alone;
  EXPECT_EQ(alone.PropagateCoupling(&edges), 1);
  // An ordinary crossing is not a dead end.
  Put(mine_, {0, 0, 0, 0});
  Put(its_, {0, 0, 0, 0});
  EXPECT_EQ(mine_.PropagateCoupling(&edges), 1);
  EXPECT_EQ(edges.GetCount(), 0);
  // A linked edge neither inside a face nor confused is refused.
  its_.ResetContainer();
  EXPECT_EQ(SubdCodeOf([&] { mine_.PropagateCoupling(&edges); }), kAbort);
}

// From the keep-inter level on, a dead end whose model edge carries three intersection edges and
// no confused edge passes no coupling: the linked edge keeps its reports. Below it the dead end
// passes it.
TEST_F(KyrSubdIEDeadEnds, CouplingStopsAtAModelEdgeOfThreeIntersectionEdges) {
  KyrVqEdge* model = KyrTestModel::Make(factory_, &KyrVqEdge::CreationOrx)->CastToEdge();
  KyrSubdIntersectionEdge third;
  for (KyrSubdIntersectionEdge* e : {&mine_, &its_, &third}) model->LinkOccurence(e);
  Put(mine_, {4, 4, 0, 0});
  Put(its_, {0, 0, 0, 0});
  KyrSubdArrayVqEdgeP edges;
  int newest = 0, older = 0;
  RunInConfiguredSession([&] { newest = mine_.PropagateCoupling(&edges); });
  RunInConfiguredSession([&] { older = mine_.PropagateCoupling(&edges); },
                         KyrOrxVersionLevel_Boolean_KeepInter - 1);
  EXPECT_EQ(newest, 1);
  EXPECT_EQ(older, 2);
  for (KyrSubdIntersectionEdge* e : {&mine_, &its_, &third}) model->RemoveOccurence(e, 1);
}

TEST_F(KyrSubdIEDeadEnds, InitialOrderOfEdgesInsideFacesStaysUnlessAfterBefore) {
  mine_.SetInitialOrder(KyrSubdIntersectionEdge::kOrderBefore);
  its_.SetInitialOrder(KyrSubdIntersectionEdge::kOrderAfterBefore);
  Put(mine_, {0, 1, 2, 3});
  Put(its_, {0, 1, 2, 3});
  mine_.UpdateInitialOrder(1);
  EXPECT_EQ(mine_.GetInitialOrder(), KyrSubdIntersectionEdge::kOrderBefore);
  EXPECT_EQ(its_.GetInitialOrder(), KyrSubdIntersectionEdge::kOrderAfterBefore);
  EXPECT_EQ(mine_.BeforVsBefor, 0);
  // An unset order is left alone without looking at the border.
  KyrSubdIntersectionEdge alone;
  alone.UpdateInitialOrder(1);
  EXPECT_EQ(alone.GetInitialOrder(), KyrSubdIntersectionEdge::kOrderUnset);
}

TEST_F(KyrSubdIEDeadEnds, OnlyAnUnknownConfusedEdgeCanBeCoveredByAChain) {
  // Any known side: not covered.
  for (int k = 0; k < 4; ++k) {
    Sides sides = {4, 4, 4, 4};
    sides[k] = 0;
    Put(mine_, sides);
    EXPECT_EQ(mine_.IsCoveredByAdjacentChain(3, 0), -1) << k;
  }
  // All unknown but inside a face rather than on a confusion: not covered either.
  Put(mine_, {4, 4, 4, 4});
  EXPECT_EQ(mine_.IsCoveredByAdjacentChain(3, 0), -1);
}

// The intersection edges met at the ends of an edge: the edges of its highest domain whose end
// vertices stand for the model vertex of an end, but the edge itself, its linked edge and the
// excluded ones; none at all when the linked edge lies in the same highest domain.
TEST_F(KyrSubdIEDeadEnds, CollectAdjacentIEs_TheOtherEdgesAtTheModelVerticesOfItsEnds) {
  KyrVqVertex* corners[3] = {brep_.Vertex(KyrMathPoint(0, 1, 0)),
                             brep_.Vertex(KyrMathPoint(1, 1, 0)),
                             brep_.Vertex(KyrMathPoint(2, 1, 0))};
  KyrSubdBoundingFace face;
  // a: 0 -> 1, b: 1 -> 2, c: 2 -> 0, d: 0 -> 1 (a's linked edge in the last row).
  KyrSubdIntersectionEdge a, b, c, d;
  KyrSubdIntersectionEdge* edges[4] = {&a, &b, &c, &d};
  const int from[4] = {0, 1, 2, 0};
  const int to[4] = {1, 2, 0, 1};
  KyrSubdBoundingVertex ends[8];
  for (int k = 0; k < 4; ++k) {
    corners[from[k]]->LinkOccurence(&ends[2 * k]);
    corners[to[k]]->LinkOccurence(&ends[2 * k + 1]);
    edges[k]->LinkStart(&ends[2 * k]);
    edges[k]->LinkEnd(&ends[2 * k + 1]);
    edges[k]->SetContainerAndDimension(&face, 1);
  }
  KyrSubdArrayIntersectionEdgeP onlyC;
  onlyC.Add(&c);
  struct Case {
    const char* what;
    KyrSubdBoundingVertex* vertex;
    KyrSubdArrayIntersectionEdgeP* exclusions;
    std::vector<KyrSubdIntersectionEdge*> expected;
  };
  const Case cases[] = {
      {"both ends, d at each", nullptr, nullptr, {&c, &d, &b, &d}},
      {"the start", a.GetStart(), nullptr, {&c, &d}},
      {"the end", a.GetEnd(), nullptr, {&b, &d}},
      {"a vertex of another edge", b.GetStart(), nullptr, {}},
      {"c excluded", nullptr, &onlyC, {&d, &b, &d}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    KyrSubdArrayIntersectionEdgeP adjacent;
    a.CollectAdjacentIEs(adjacent, k.vertex, k.exclusions);
    std::vector<KyrSubdIntersectionEdge*> got;
    for (int i = 0; i < adjacent.GetCount(); ++i) got.push_back(adjacent[i]);
    EXPECT_EQ(got, k.expected);
  }
  a.SetInter(&d);
  d.SetInter(&a);
  KyrSubdArrayIntersectionEdgeP adjacent;
  a.CollectAdjacentIEs(adjacent, nullptr, nullptr);
  EXPECT_EQ(adjacent.GetCount(), 0) << "the linked edge in the same domain";
  d.CollectAdjacentIEs(adjacent, nullptr, nullptr);
  EXPECT_EQ(adjacent.GetCount(), 0);
  a.SetInter(nullptr);
  d.SetInter(nullptr);
  for (int k = 0; k < 4; ++k) {
    edges[k]->ResetContainer();
    edges[k]->SetStart(nullptr);
    edges[k]->SetEnd(nullptr);
  }
  for (KyrSubdBoundingVertex& end : ends) {
    end.GetVqVertex()->RemoveUpwardLink(&end);
    end.SetClass(nullptr);
  }
}

TEST_F(KyrSubdIEDeadEnds, ContentsBetweenEndsAndLimitChecksNeedAnEdgeContainer) {
  // The edges lie in faces: there is no edge container to read.
  KyrSubdArrayOccurenceP contents;
  EXPECT_EQ(mine_.CollectContentsBetweenEnds(&contents), 2);
  EXPECT_EQ(contents.GetCount(), 0);
  EXPECT_EQ(mine_.CheckMultiConfusedLimitVertices(), nullptr);
  KyrSubdIntersectionEdge alone;
  EXPECT_EQ(alone.CollectContentsBetweenEnds(&contents), 2);
  EXPECT_EQ(alone.CheckMultiConfusedLimitVertices(), nullptr);
}

struct DepositRow {
  std::string name;
  double stored;    // in units of the factory resolution
  bool newest;      // the configuration reaches the deposit-point level
  double expected;  // in units of the factory resolution
};
void PrintTo(const DepositRow& row, std::ostream* os) { *os << row.name; }

class KyrSubdIEDepositDistance : public KyrSubdIEDeadEnds,
                                 public ::testing::WithParamInterface<DepositRow> {};

// An edge projected without a mapping keeps the distance its projection stored, when that is
// above the resolution and the configuration knows of it; otherwise it lies on the edge.
TEST_P(KyrSubdIEDepositDistance, WithoutMappingTheStoredDistanceOrNothing) {
  const DepositRow& row = GetParam();
  const double resolution = GetFactoryResolution();
  KyrSubdConfusedEdge source;
  source.SetDistance(row.stored * resolution);
  auto* records = new KyrSubdArrayProjectionDataP;
  records->Add(new KyrSubdProjectionData(nullptr, &source));
  mine_.SetProjectionSources(records);
  double distance = -1;
  RunInConfiguredSession([&] { mine_.ComputeDepositDistance(nullptr, distance); },
                         row.newest ? -1 : 0);
  EXPECT_DOUBLE_EQ(distance, row.expected * resolution);
  EXPECT_DOUBLE_EQ(source.GetDistance(), row.expected * resolution);
  mine_.SetProjectionSources(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Table, KyrSubdIEDepositDistance,
                         ::testing::Values(DepositRow{"AboveResolution", 5, true, 5},
                                           DepositRow{"AtResolution", 1, true, 0},
                                           DepositRow{"BelowResolution", 0.5, true, 0},
                                           DepositRow{"OlderLevel", 5, false, 0}),
                         [](const auto& info) { return info.param.name; });

TEST_F(KyrSubdIEDeadEnds, ADepositDistanceNeedsProjectionRecords) {
  double distance = 0;
  EXPECT_EQ(SubdCodeOf([&] { mine_.ComputeDepositDistance(nullptr, distance); }), kAbort);
  auto* records = new KyrSubdArrayProjectionDataP;
  records->Add(new KyrSubdProjectionData(nullptr, nullptr));
  mine_.SetProjectionSources(records);
  EXPECT_EQ(SubdCodeOf([&] { mine_.ComputeDepositDistance(nullptr, distance); }), kAbort);
  mine_.SetProjectionSources(nullptr);
}

}  // namespace
