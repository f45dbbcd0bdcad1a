// The missing intersections at a vertex: the limits of the projections recorded on it, tied to
// the edge that carries each, without a target and against the projections of a target; the
// pruning of a model vertex reached through two confused edges; the refusals.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "KyrCrvParam.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayArrayEdgePP.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayProjectionDataP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdEdge.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionTest.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdProjectionData.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrVqWire.h"
#include "KyrTestSessionConfiguration.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

using namespace KyrSubdIntersectionTest;

namespace {

// An intersection edge between two model vertices, for a projection result.
struct ResultEdge {
  KyrSubdIntersectionEdge edge;
  KyrSubdBoundingVertex start, end;
  ResultEdge(KyrVqVertex* from, KyrVqVertex* to, KyrSubdBoolean orientation) {
    edge.LinkStart(&start);
    edge.LinkEnd(&end);
    start.SetOriVsEdge(KyrSubdBooleanTrue);
    end.SetOriVsEdge(KyrSubdBooleanFalse);
    start.SetClass(from);
    end.SetClass(to);
    edge.SetOriVsClass(orientation);
  }
  ~ResultEdge() {
    start.SetClass(nullptr);
    end.SetClass(nullptr);
    edge.SetStart(nullptr);
    edge.SetEnd(nullptr);
  }
  ResultEdge(const ResultEdge&) = delete;
  ResultEdge& operator=(const ResultEdge&) = delete;
};

// The bottom edge of the open cube (0, 0, 0)-(1, 0, 0) carries confused edges between two
// parameters, whose limits are placed inside it on model vertices of the test's choice.
class KyrSubdIVMissingOnVertexTest : public OwedMembersCheck {
 protected:
  enum class Result { kNone, kVertex, kEdge, kReversedEdge };

  void SetUp() override {
    OwedMembersCheck::SetUp();
    SetFactory(&factory_);
    brep_.MakeOpenShell();
    KyrVqEdge* bottom = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
    curve_ = bottom->GetCurve();
    edge_ = bottom->GetSubdEdges()[0];
    other_ = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(0, 1, 0))->GetSubdEdges()[0];
    for (double x : {0.2, 0.4, 0.6, 0.8}) models_.push_back(brep_.Vertex(KyrMathPoint(x, 0, 0)));
    result_ = KyrSubdIntersectionVertex::Create(At(0.5), nullptr, 7);
  }
  void TearDown() override {
    std::vector<KyrSubdOccurence*> dead;
    for (KyrSubdConfusedEdge* confused : confused_) {
      confused->SetProjectionResult(nullptr);
      dead.push_back(confused);
      dead.push_back(confused->GetExtremityLimit(1));
      dead.push_back(confused->GetExtremityLimit(-1));
    }
    dead.push_back(result_);
    for (KyrSubdOccurence* occurrence : dead) occurrence->Isolate();
    for (KyrSubdOccurence* occurrence : dead)
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
    for (KyrSubdProjectionData* record : records_) delete record;
    results_.clear();
    SetFactory(nullptr);
    OwedMembersCheck::TearDown();
  }
  KyrPointOnEdgeCurve* At(double t) {
    return factory_.CreatePointOnEdgeCurve(curve_, KyrCrvParam(t), curve_);
  }
  // A confused edge of the bottom edge from `from` to `to`, its limits inside the edge on the
  // model vertices `start` and `end`, projected as `result` says: onto nothing, onto a vertex,
  // or onto an intersection edge between the same model vertices (in the sense of its class,
  // or reversed against it with the confused edge); with `endApart` the end limit lies on
  // another edge than the start limit.
  KyrSubdConfusedEdge* Confused(double from, double to, KyrVqVertex* start, KyrVqVertex* end,
                                Result result = Result::kVertex, bool endApart = false) {
    auto* confused = new KyrSubdConfusedEdge(curve_, At(from), At(to), KyrSubdBooleanTrue);
    confused_.push_back(confused);
    KyrVqVertex* models[2] = {start, end};
    for (int k = 0; k < 2; ++k) {
      KyrSubdIntersectionVertex* limit = confused->GetExtremityLimit(k == 0 ? 1 : -1);
      limit->SetCuttingKind(7);
      limit->LinkOnEdgeByKind(k == 1 && endApart ? other_ : edge_);
      limit->SetClass(models[k]);
    }
    const bool reversed = result == Result::kReversedEdge;
    confused->SetOriVsClass(reversed ? KyrSubdBooleanFalse : KyrSubdBooleanTrue);
    if (result == Result::kVertex) confused->SetProjectionResult(result_);
    if (result == Result::kEdge || reversed) {
      results_.push_back(std::make_unique<ResultEdge>(
          start, end, reversed ? KyrSubdBooleanFalse : KyrSubdBooleanTrue));
      confused->SetProjectionResult(&results_.back()->edge);
    }
    return confused;
  }
  void Record(KyrSubdArrayProjectionDataP& list, KyrSubdConfusedEdge* confused) {
    records_.push_back(new KyrSubdProjectionData(nullptr, confused));
    list.Add(records_.back());
  }
  // FindMissingOnVertex at a vertex of `model` in a session of the default levels.
  void Find(KyrVqVertex* model, KyrSubdOccurence* target, KyrSubdArrayProjectionDataP& own,
            KyrSubdArrayProjectionDataP& others, KyrSubdArrayArrayEdgePP*& found) {
    result_->SetClass(model);
    KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters* parameters) {
      KyrTestModel::SessionConfiguration configuration(parameters);
      KyrSubdIntersectionVertex::FindMissingOnVertex(result_, &own, target, &others, found);
    });
    result_->SetClass(nullptr);
  }
  struct Triple {
    KyrSubdEdge* confused;
    KyrSubdEdge* receiving;
    KyrSubdEdge* carrier;
  };
  static std::vector<Triple> Read(KyrSubdArrayArrayEdgePP* found) {
    std::vector<Triple> triples;
    for (int i = 0; found && i < found->GetCount(); ++i) {
      KyrSubdArrayEdgeP* t = (*found)[i];
      EXPECT_EQ(t->GetCount(), 3);
      triples.push_back({(*t)[0], (*t)[1], (*t)[2]});
      delete t;
    }
    delete found;
    return triples;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrEdgeCurve* curve_ = nullptr;
  KyrSubdEdge* edge_ = nullptr;
  KyrSubdEdge* other_ = nullptr;  // carries the end limits placed apart
  std::vector<KyrVqVertex*> models_;
  KyrSubdIntersectionVertex* result_ = nullptr;
  std::vector<KyrSubdConfusedEdge*> confused_;
  std::vector<std::unique_ptr<ResultEdge>> results_;
  std::vector<KyrSubdProjectionData*> records_;
};

}  // namespace

// Without a target each limit of a projection onto a vertex gives one triple (the confused
// edge, no receiving edge, the edge carrying the limit); a confused edge projected onto an
// intersection edge gives the one limit at the vertex's model vertex (the end limit here, on
// its own edge), whatever the sense of the result against its class; a confused edge
// projected onto nothing gives none.
TEST_F(KyrSubdIVMissingOnVertexTest,
       WithoutTarget_TheLimitsOfEachProjectionAreMissingOnTheirCarrier) {
  struct Row {
    const char* name;
    Result result;
    std::vector<KyrSubdEdge*> carriers;
  };
  const Row rows[] = {
      {"nothing projected", Result::kNone, {}},
      {"onto a vertex", Result::kVertex, {edge_, other_}},
      {"onto an intersection edge", Result::kEdge, {other_}},
      {"onto an intersection edge reversed against its class", Result::kReversedEdge, {other_}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSubdConfusedEdge* confused = Confused(0.2, 0.4, models_[0], models_[1], row.result, true);
    KyrSubdArrayProjectionDataP own, others;
    Record(own, confused);
    KyrSubdArrayArrayEdgePP* found = nullptr;
    Find(models_[1], nullptr, own, others, found);
    ASSERT_NE(found, nullptr);
    std::vector<KyrSubdEdge*> carriers;
    for (const Triple& t : Read(found)) {
      EXPECT_EQ(t.confused, confused);
      EXPECT_EQ(t.receiving, nullptr);
      carriers.push_back(t.carrier);
    }
    EXPECT_EQ(carriers, row.carriers);
  }
}

// Without a target, a limit standing on the bounding vertex at a wire's extremity is no missing
// intersection: only the other limit of the projection, inside its edge, gives a triple.
TEST_F(KyrSubdIVMissingOnVertexTest, WithoutTarget_ALimitAtAWiresExtremityGivesNothing) {
  KyrTestBrep wires(factory_);
  KyrVqWire* wire = wires.MakeWire();
  const std::vector<KyrSubdBoundingEdge*> chain = KyrTestModel::ChainOf(wire);
  ASSERT_FALSE(chain.empty());
  KyrSubdBoundingEdge* first = chain.front();
  ASSERT_EQ(first->GetStart()->GetClass(), wire->GetStartVertex());
  KyrSubdConfusedEdge* confused =
      Confused(0.2, 0.4, models_[0], models_[1], Result::kVertex, true);
  KyrSubdIntersectionVertex* atExtremity = confused->GetExtremityLimit(1);
  atExtremity->RemoveFromContainer();
  atExtremity->SetCuttingKind(1);
  atExtremity->LinkOnEdgeByKind(first);
  ASSERT_EQ(atExtremity->GetContainer(), first->GetStart());
  KyrSubdArrayProjectionDataP own, others;
  Record(own, confused);
  KyrSubdArrayArrayEdgePP* found = nullptr;
  Find(models_[1], nullptr, own, others, found);
  ASSERT_NE(found, nullptr);
  std::vector<KyrSubdEdge*> carriers;
  for (const Triple& t : Read(found)) carriers.push_back(t.carrier);
  EXPECT_EQ(carriers, (std::vector<KyrSubdEdge*>{other_}));
}

// A model vertex reached through two confused edges keeps both entries: their pruning waits
// for the level 32000 of the switch, which no configuration reaches.
TEST_F(KyrSubdIVMissingOnVertexTest, AModelVertexReachedTwiceKeepsBothEntries) {
  KyrSubdConfusedEdge* first = Confused(0.2, 0.4, models_[0], models_[1]);
  KyrSubdConfusedEdge* second = Confused(0.4, 0.6, models_[1], models_[2]);
  KyrSubdArrayProjectionDataP own, others;
  Record(own, first);
  Record(own, second);
  KyrSubdArrayArrayEdgePP* found = nullptr;
  Find(models_[1], nullptr, own, others, found);
  std::vector<KyrSubdEdge*> kept;
  for (const Triple& t : Read(found)) kept.push_back(t.confused);
  EXPECT_EQ(kept, (std::vector<KyrSubdEdge*>{first, first, second, second}));
}

// Against a target: a record of the other list carrying the same confused edge is ignored; the
// limit of another projection at the target's model vertex that shares the carrier of the
// vertex's limit gives the triple with that projection as receiving edge and the carrier as
// third edge.
TEST_F(KyrSubdIVMissingOnVertexTest, WithTarget_OnlyOtherProjectionsSharingASupportCount) {
  KyrSubdConfusedEdge* mine = Confused(0.2, 0.4, models_[0], models_[1], Result::kEdge);
  KyrSubdConfusedEdge* theirs = Confused(0.6, 0.8, models_[2], models_[3], Result::kEdge);
  KyrSubdIntersectionVertex* target = theirs->GetExtremityLimit(1);  // on models_[2]
  struct Row {
    const char* name;
    bool sameEdgeOnly;
    size_t triples;
  };
  const Row rows[] = {{"the same confused edge", true, 0}, {"another projection", false, 1}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSubdArrayProjectionDataP own, others;
    Record(own, mine);
    Record(others, row.sameEdgeOnly ? mine : theirs);
    KyrSubdArrayArrayEdgePP* found = nullptr;
    Find(models_[1], target, own, others, found);
    const std::vector<Triple> triples = Read(found);
    ASSERT_EQ(triples.size(), row.triples);
    for (const Triple& t : triples) {
      EXPECT_EQ(t.confused, mine);
      EXPECT_EQ(t.receiving, theirs);
      EXPECT_EQ(t.carrier, edge_);
    }
  }
}

TEST_F(KyrSubdIVMissingOnVertexTest, Refusals) {
  KyrSubdConfusedEdge* confused = Confused(0.2, 0.4, models_[0], models_[1]);
  KyrSubdArrayProjectionDataP own, others, withNull;
  Record(own, confused);
  withNull.Add(nullptr);
  KyrSubdArrayArrayEdgePP given;
  struct Row {
    const char* name;
    std::function<void()> call;
  };
  const Row rows[] = {
      {"a result array on entry",
       [&] {
         KyrSubdArrayArrayEdgePP* found = &given;
         Find(models_[1], nullptr, own, others, found);
       }},
      {"a null record",
       [&] {
         KyrSubdArrayArrayEdgePP* found = nullptr;
         try {
           Find(models_[1], nullptr, withNull, others, found);
         } catch (...) {
           delete found;
           throw;
         }
       }},
      {"outside a session",
       [&] {
         KyrSubdArrayArrayEdgePP* found = nullptr;
         KyrSubdIntersectionVertex::FindMissingOnVertex(result_, &own, nullptr, &others, found);
       }},
  };
  for (const Row& row : rows) EXPECT_EQ(SubdCodeOf(row.call), kAbort) << row.name;
}
