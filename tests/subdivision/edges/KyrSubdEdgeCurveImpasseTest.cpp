// The removal of an edge curve that became a dead end (with its twin, and what it takes of its
// class), and the degeneration of a face along an edge curve and an intersection edge.

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrGeoFactory.h"
#include "KyrOrxPool.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdOperation.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdTwinEdgeData.h"
#include "KyrTestHeldCells.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqLoop.h"
#include "KyrVqVertex.h"

using KyrSubdTest::CodeOf;
using KyrSubdTest::NotYetBuiltMember;

namespace {

constexpr unsigned kAbort = 0x2000d;
constexpr unsigned kNoTwinData = 0x2000c;

class KyrSubdEdgeCurveImpasseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    curves_ = KyrOrxPoolStats::Live("KyrSubdEdgeCurve");
  }
  // New model cells for a run.
  void Fresh() {
    start_ = held_(Vertex());
    end_ = held_(Vertex());
    class_ = held_(KyrTestModel::Make(factory_, &KyrVqEdge::CreationOrx)->CastToEdge());
    loop_ = KyrTestModel::Make(factory_, &KyrVqLoop::CreationOrx)->CastToLoop();
    made_.clear();
    inters_.clear();
    dropped_.Reset();
  }
  void TearDown() override {
    EXPECT_TRUE(NoOwedMemberMet());
    // Every edge curve made went, collected by the removal or by the run's end.
    EXPECT_EQ(KyrOrxPoolStats::Live("KyrSubdEdgeCurve"), curves_);
  }

  KyrVqVertex* Vertex() {
    return KyrTestModel::Make(factory_, &KyrVqVertex::CreationOrx)->CastToVertex();
  }
  // An edge curve of the test's model edge between the two model vertices, with twin data made
  // with `side` unless `side` is 0.
  KyrSubdEdgeCurve* Curve(int side) {
    auto* curve = new KyrSubdEdgeCurve(nullptr, nullptr, nullptr);
    curve->SetIsModifiable(KyrSubdBooleanTrue);
    start_->LinkOccurence(curve->GetStart());
    end_->LinkOccurence(curve->GetEnd());
    curve->SetOriVsClass(KyrSubdBooleanTrue);
    class_->LinkOccurence(curve);
    if (side != 0) curve->BecomeTwin(side);
    made_.push_back(curve);
    return curve;
  }
  // An edge curve and its twin, linked both ways.
  KyrSubdEdgeCurve* DeadEnd() {
    KyrSubdEdgeCurve* curve = Curve(1);
    KyrSubdEdgeCurve* twin = Curve(-1);
    curve->LinkTwin(twin);
    return curve;
  }
  // An intersection edge of the test's model edge, outside any container.
  KyrSubdIntersectionEdge* Inter() {
    auto* edge = new KyrSubdIntersectionEdge;
    class_->LinkOccurence(edge);
    inters_.push_back(edge);
    return edge;
  }

  // Runs `body` in a session of `operation` that collects what dies and holds the test's
  // arrays of dropped intersection edges; whatever the test made and is still alive goes at
  // the end of the run.
  void Run(KyrSubdOperation operation, const std::function<void(KyrSubdParameters*)>& body) {
    Fresh();
    KyrSubdGarbageCollector garbage;
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      auto* configuration = new KyrSoftwareConfiguration();
      parameters->SetConfiguration(configuration);
      configuration->Release();
      parameters->_OperationType = operation;
      parameters->_GarbageCollector = &garbage;
      parameters->_DroppedIntersectionEdges = &dropped_;
      try {
        body(parameters);
      } catch (...) {
        ForgetOwedMembersMet();
        Sweep();
        parameters->_GarbageCollector = nullptr;
        garbage.Flush();
        throw;
      }
      Sweep();
      parameters->_GarbageCollector = nullptr;
    });
    garbage.Flush();
  }
  void Sweep() {
    for (KyrSubdEdgeCurve* curve : made_)
      if (KyrSubdOccurence::IsLive(curve)) {
        if (curve->ReturnEdgeDomain()) curve->SetEdgeDomain(nullptr);
        curve->Isolate();
        KyrSubdOccurence* held = curve;
        KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(held);
      }
    for (KyrSubdIntersectionEdge* edge : inters_)
      if (KyrSubdOccurence::IsLive(edge)) {
        edge->Isolate();
        KyrSubdOccurence* held = edge;
        KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(held);
      }
  }

  KyrGeoFactory factory_;
  KyrTestModel::HeldCells held_;
  long curves_ = 0;
  KyrVqVertex* start_ = nullptr;
  KyrVqVertex* end_ = nullptr;
  KyrVqEdge* class_ = nullptr;
  KyrVqLoop* loop_ = nullptr;
  KyrSubdArrayOccurenceP dropped_;
  std::vector<KyrSubdEdgeCurve*> made_;
  std::vector<KyrSubdIntersectionEdge*> inters_;
};

}  // namespace

TEST_F(KyrSubdEdgeCurveImpasseTest, DestroyImpasse_RefusesAnEdgeCurveOffTheIntersection) {
  struct Row {
    const char* name;
    int side;        // twin data of the dead end (0: none)
    bool linked;     // a twin linked to it
    bool dropArray;  // the session holds the array of dropped intersection edges
    KyrSubdBoolean flag;
    unsigned code;
  };
  const Row rows[] = {
      {"no twin data", 0, false, true, KyrSubdBooleanTrue, kNoTwinData},
      {"twin data without twin", 1, false, true, KyrSubdBooleanTrue, kAbort},
      {"flag FALSE without dropped edges", 1, true, false, KyrSubdBooleanFalse, kAbort},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Run(KyrSubdOperationCompatible, [&](KyrSubdParameters* parameters) {
      KyrSubdEdgeCurve* curve = row.linked ? DeadEnd() : Curve(row.side);
      if (!row.dropArray) parameters->_DroppedIntersectionEdges = nullptr;
      EXPECT_EQ(CodeOf([&] { curve->DestroyImpasse(KyrSubdBooleanTrue, start_, end_, row.flag); }),
                row.code);
    });
  }
}

// Flag FALSE and mode FALSE take the edge curve and its twin only: the class's other edge curves
// keep their twin data and the model vertices their twin-cleaned mark; without flag the loose
// intersection edges of the class are set aside, those in a container are not.
TEST_F(KyrSubdEdgeCurveImpasseTest, DestroyImpasse_FlagOrModeFalseRemovesTheCurveAndItsTwinOnly) {
  struct Row {
    const char* name;
    int mode;
    KyrSubdBoolean flag;
    int dropped;
  };
  for (const Row& row : {Row{"flag FALSE", KyrSubdBooleanTrue, KyrSubdBooleanFalse, 1},
                         Row{"mode FALSE", KyrSubdBooleanFalse, KyrSubdBooleanTrue, 0}}) {
    SCOPED_TRACE(row.name);
    Run(KyrSubdOperationCompatible, [&](KyrSubdParameters*) {
      KyrSubdEdgeCurve* curve = DeadEnd();
      KyrSubdEdgeCurve* twin = curve->GetTwin(KyrSubdBooleanTrue);
      KyrSubdEdgeCurve* other = Curve(1);
      KyrSubdIntersectionEdge* loose = Inter();
      start_->SetCleanedTwinTrue();
      curve->DestroyImpasse(row.mode, start_, end_, row.flag);
      EXPECT_EQ(curve->GetTwinData(), nullptr);
      EXPECT_LT(class_->GetSubdEdges().Find(curve), 0);
      EXPECT_FALSE(KyrSubdOccurence::IsLive(twin));
      EXPECT_NE(other->GetTwinData(), nullptr);
      EXPECT_EQ(start_->GetCleanedTwin(), 1);
      ASSERT_EQ(dropped_.GetCount(), row.dropped);
      if (row.dropped) {
        EXPECT_EQ(dropped_[0], loose);
      }
    });
  }
}

// Without intersection edge on the class, the class's edge curves that no skin shares drop their
// twin data and both model vertices forget their twins.
TEST_F(KyrSubdEdgeCurveImpasseTest, DestroyImpasse_WithoutIntersectionEdgeCleansTheClassTwins) {
  Run(KyrSubdOperationCompatible, [&](KyrSubdParameters*) {
    KyrSubdEdgeCurve* curve = DeadEnd();
    KyrSubdEdgeCurve* other = Curve(1);
    other->SetEdgeDomain(loop_);  // its scar skin is looked for through its loop, which has none
    start_->SetCleanedTwinTrue();
    end_->SetCleanedTwinTrue();
    curve->DestroyImpasse(KyrSubdBooleanTrue, start_, end_, KyrSubdBooleanTrue);
    EXPECT_EQ(other->GetTwinData(), nullptr);
    EXPECT_EQ(start_->GetCleanedTwin(), -1);
    EXPECT_EQ(end_->GetCleanedTwin(), -1);
  });
}

// Several intersection edges on the class are merged only when none runs against its limit,
// which the intersection edge tells.
TEST_F(KyrSubdEdgeCurveImpasseTest, DestroyImpasse_SeveralIntersectionEdgesAskTheirOrientation) {
  Run(KyrSubdOperationCompatible, [&](KyrSubdParameters*) {
    KyrSubdEdgeCurve* curve = DeadEnd();
    Inter();
    Inter();
    // Their orientation against a limit is asked; an intersection edge that no container
    // holds has none, and the destruction is refused.
    EXPECT_EQ(CodeOf([&] {
                curve->DestroyImpasse(KyrSubdBooleanTrue, start_, end_, KyrSubdBooleanTrue);
              }),
              kAbort);
    EXPECT_TRUE(NoOwedMemberMet());
  });
}

TEST_F(KyrSubdEdgeCurveImpasseTest, DegenerateFace_TakesTheCurveAndItsPartnerOut) {
  Run(KyrSubdOperationCompatible, [&](KyrSubdParameters*) {
    // A missing intersection edge is refused.
    KyrSubdEdgeCurve* lone = Curve(0);
    KyrSubdEdge* none = nullptr;
    EXPECT_EQ(CodeOf([&] { lone->DegenerateFace(none); }), kAbort);

    // The intersection edge confused with the edge curve goes with it, once.
    KyrSubdEdgeCurve* curve = Curve(0);
    loop_->LinkBoundary(curve, KyrSubdBooleanTrue);
    KyrSubdIntersectionEdge* partner = Inter();
    curve->SetConfusedEdge(partner);
    partner->SetConfusedEdge(curve);
    KyrSubdEdge* given = partner;
    EXPECT_EQ(curve->DegenerateFace(given), nullptr);
    EXPECT_EQ(given, nullptr);
    EXPECT_FALSE(KyrSubdOccurence::IsLive(partner));
    EXPECT_EQ(curve->ReturnEdgeDomain(), nullptr);
    EXPECT_LT(class_->GetSubdEdges().Find(curve), 0);

    // Any other intersection edge leaves its own confusion and goes too.
    KyrSubdEdgeCurve* third = Curve(0);
    KyrSubdIntersectionEdge* other = Inter();
    KyrSubdEdge* asked = other;
    EXPECT_EQ(NotYetBuiltMember([&] { third->DegenerateFace(asked); }), "");
    EXPECT_EQ(asked, nullptr);
    EXPECT_FALSE(KyrSubdOccurence::IsLive(other));
    ForgetOwedMembersMet();
  });
}

namespace {

// A confusion limit that records how it was taken out of its confusion and then isolates
// itself, as every limit does on that path. It adds no field, so the limits' pool fits it.
class RecordingLimit : public KyrSubdConfusionLimitEdge {
 public:
  static std::vector<std::pair<int, KyrSubdIntersectionEdge*>>& Calls() {
    static std::vector<std::pair<int, KyrSubdIntersectionEdge*>> calls;
    return calls;
  }
  KyrSubdIntersectionEdge* IsolateMultiConfused(int mode, KyrSubdIntersectionEdge* keep) override {
    Calls().emplace_back(mode, keep);
    Isolate();
    return nullptr;
  }
};
static_assert(sizeof(RecordingLimit) == sizeof(KyrSubdConfusionLimitEdge));

}  // namespace

// The edge curve leaves its loop with its intersection-edge partner. A multi-confused partner
// hands the limits at its corners (here three of four) out of their confusions with the mode
// and no limit to keep, and they are collected with it; a partner confused with this edge
// curve alone is isolated, its limits going with it without being asked.
TEST_F(KyrSubdEdgeCurveImpasseTest, IsolateMultiConfused_TakesTheMultiConfusedPartnersLimitsOut) {
  struct Row {
    const char* name;
    bool multiConfused;
    int mode;
  };
  const Row rows[] = {
      {"multi-confused, mode FALSE", true, KyrSubdBooleanFalse},
      {"multi-confused, mode TRUE", true, KyrSubdBooleanTrue},
      {"confused with this edge curve alone", false, KyrSubdBooleanFalse},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    RecordingLimit::Calls().clear();
    std::vector<KyrSubdConfusionLimitEdge*> limits;
    Run(KyrSubdOperationCompatible, [&](KyrSubdParameters*) {
      KyrSubdEdgeCurve* curve = Curve(0);
      loop_->LinkBoundary(curve, KyrSubdBooleanTrue);
      auto* partner = new KyrSubdIntersectionEdge(nullptr, nullptr, nullptr);
      class_->LinkOccurence(partner);
      inters_.push_back(partner);
      curve->SetConfusedEdge(partner);
      partner->SetConfusedEdge(curve);
      for (int corner : {0, 1, 3}) {
        auto* limit = new RecordingLimit;
        partner->LinkConfusionLimit(corner, limit);
        limits.push_back(limit);
      }
      if (row.multiConfused) partner->KyrSubdEdge::SetMultiConfused(KyrSubdBooleanTrue);

      EXPECT_EQ(curve->IsolateMultiConfused(row.mode, partner), nullptr);
      EXPECT_TRUE(NoOwedMemberMet());
      EXPECT_EQ(curve->ReturnEdgeDomain(), nullptr);
      EXPECT_EQ(loop_->GetNbEdges(), 0);
      EXPECT_FALSE(KyrSubdOccurence::IsLive(partner));
      const std::size_t asked = row.multiConfused ? 3 : 0;
      ASSERT_EQ(RecordingLimit::Calls().size(), asked);
      for (const auto& call : RecordingLimit::Calls()) {
        EXPECT_EQ(call.first, row.mode);
        EXPECT_EQ(call.second, nullptr) << "no limit to keep";
      }
      for (KyrSubdConfusionLimitEdge* limit : limits) EXPECT_FALSE(KyrSubdOccurence::IsLive(limit));
    });
  }
}
