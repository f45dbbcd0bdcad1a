// Coupling and confusion homogenisation of bounding edges: the guarded report entries and their
// user error, the homogenisation without tables, the non-manifold report and the coupling check.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "subdivision/edges/KyrSubdEdgeTestSession.h"
#include "KyrBody.h"
#include "KyrGeoFactory.h"
#include "KyrOrxDiagnosis.h"
#include "KyrOrxOutput.h"
#include "KyrSubdArrayConfusedEdgeP.h"
#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdHomogenizationTable.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopOpInError.h"
#include "KyrVqEdge.h"
#include "KyrVqLoop.h"
#include "KyrVqVertex.h"

using KyrSubdTest::CodeOf;
using KyrSubdTest::NotYetBuiltMember;

namespace {

constexpr unsigned kAbort = 0x2000d;

// Whether `owed` is a member of the absorption of redundant cuttings, which the homogenisations
// start with and which is built apart.
bool WaitsForAbsorption(const std::string& owed) {
  return owed == "KyrSubdBoundingEdge::AbsorbRedondantCutting" ||
         owed == "KyrSubdBoundingVertex::RetrieveCuttings";
}

// An edge curve on a loop given by the test, with its two bounding vertices.
class LoopEdge : public KyrSubdEdgeCurve {
 public:
  LoopEdge() {
    LinkStart(&start_);
    LinkEnd(&end_);
  }
  ~LoopEdge() override {
    SetStart(nullptr);
    SetEnd(nullptr);
  }
  KyrVqLoop* RetrieveLoop() override { return loop_; }
  KyrVqLoop* ReturnLoop() override { return loop_; }

  KyrVqLoop* loop_ = nullptr;
  KyrSubdBoundingVertex start_, end_;
};

class KyrSubdBoundingEdgeCouplingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    model_ = KyrTestModel::Make(factory_, &KyrVqEdge::CreationOrx)->CastToEdge();
    for (LoopEdge* e : {&a_, &b_}) {
      e->SetClass(model_);
      e->SetOriVsClass(KyrSubdBooleanTrue);
    }
  }
  void TearDown() override {
    for (LoopEdge* e : {&a_, &b_}) {
      for (KyrSubdBoundingVertex* v : {&e->start_, &e->end_})
        if (KyrVqVertex* cell = v->GetVqVertex()) cell->RemoveOccurence(v, 0);
      model_->RemoveOccurence(e, 0);
    }
    SetFactory(nullptr);
  }
  KyrVqLoop* Loop() { return KyrTestModel::Make(factory_, &KyrVqLoop::CreationOrx)->CastToLoop(); }
  // Gives each extremity of both edges a model vertex of its own.
  void GiveVertexClasses() {
    for (LoopEdge* e : {&a_, &b_})
      for (KyrSubdBoundingVertex* v : {&e->start_, &e->end_}) {
        KyrVqVertex* cell = KyrTestModel::Make(factory_, &KyrVqVertex::CreationOrx)->CastToVertex();
        v->SetClass(cell);
      }
  }

  KyrGeoFactory factory_;
  KyrVqEdge* model_ = nullptr;
  LoopEdge a_, b_;
};

}  // namespace

// ---- Guarded entries -------------------------------------------------------------------------

// An engine failure inside the report (here: an edge on no loop) deletes both tables, nulls the
// caller's pointers, traces the model edge's tag and becomes the user's impossible-report error,
// located on a body of its own.
TEST_F(KyrSubdBoundingEdgeCouplingTest, AdjacentVerticesCoupling_FailureBecomesImpossibleReport) {
  b_.loop_ = Loop();
  KyrSubdArrayIntersectionVertexP vertices;
  KyrSubdArrayOccurenceP occurrences;
  auto* tA = new KyrSubdHomogenizationTable(&a_);
  auto* tB = new KyrSubdHomogenizationTable(&b_);
  KyrOrxOutput::RedirectStandardToStrings(true);
  KyrOrxOutput::GetOut().ClearText();
  bool raised = false;
  RunInConfiguredSession([&] {
    try {
      a_.AdjacentVerticesCoupling(&b_, &occurrences, &vertices, &tA, &tB);
    } catch (const KyrTopOpInError& error) {
      raised = true;
      EXPECT_EQ(error.GetMessageId(), "TopObInBoolImpossibleReport_ERR_4506");
      ASSERT_EQ(error.GetDiagnosisCount(), 1);
      KyrOrxDiagnosis* diagnosis = error.GetDiagnosisList()[1];
      EXPECT_EQ(diagnosis->GetMessageId(), "TopObInBoolImpossibleReport_ERR_4506");
      EXPECT_EQ(diagnosis->GetCatalog(), "KyrTopologicalObjects");
      KyrListPtrKyrBody locations, inputs, contexts;
      diagnosis->GetLocationWithInputBodies(locations, inputs, contexts);
      EXPECT_EQ(locations.Size(), 1);
    }
  });
  const std::string trace = KyrOrxOutput::GetOut().GetText();
  KyrOrxOutput::RedirectStandardToStrings(false);
  EXPECT_TRUE(raised);
  EXPECT_EQ(tA, nullptr);
  EXPECT_EQ(tB, nullptr);
  const std::string line =
      ">>>>>>>>>>>>>> REPORT SUR BORD[" + std::to_string(model_->GetTag()) + "] KO <<<<<<<<<<<<";
  EXPECT_NE(trace.find(line), std::string::npos) << trace;
  EXPECT_TRUE(NoOwedMemberMet());
}

// The one-sided entry turns a failure (an edge outside any domain) into the same error with the
// free-border trace.
TEST_F(KyrSubdBoundingEdgeCouplingTest, VerticesCouplingOnOneSide_FailureTracesTheFreeBorder) {
  KyrSubdArrayIntersectionVertexP vertices;
  KyrSubdArrayOccurenceP occurrences;
  KyrSubdHomogenizationTable* table = nullptr;
  KyrOrxOutput::RedirectStandardToStrings(true);
  KyrOrxOutput::GetOut().ClearText();
  std::string message;
  RunInConfiguredSession([&] {
    try {
      a_.VerticesCouplingOnOneSide(&occurrences, &vertices, &table);
    } catch (const KyrTopOpInError& error) {
      message = error.GetMessageId();
    }
  });
  const std::string trace = KyrOrxOutput::GetOut().GetText();
  KyrOrxOutput::RedirectStandardToStrings(false);
  EXPECT_EQ(message, "TopObInBoolImpossibleReport_ERR_4506");
  EXPECT_NE(trace.find(">>>>>>>>>>>>>> REPORT SUR BORD LIBRE[" + std::to_string(model_->GetTag()) +
                       "] KO <<<<<<<<<<<<"),
            std::string::npos)
      << trace;
  EXPECT_TRUE(NoOwedMemberMet());
}

// A dead partner is refused before the guard: no user error is made of it.
TEST_F(KyrSubdBoundingEdgeCouplingTest, AdjacentVerticesCoupling_WithoutPartnerIsAnInternalError) {
  KyrSubdArrayIntersectionVertexP vertices;
  KyrSubdArrayOccurenceP occurrences;
  RunInConfiguredSession([&] {
    EXPECT_EQ(CodeOf([&] {
                a_.AdjacentVerticesCoupling(nullptr, &occurrences, &vertices, nullptr, nullptr);
              }),
              kAbort);
  });
}

// ---- Homogenisation without tables ------------------------------------------------------------

// Neither edge has a confused edge, so neither yields a table: the answer is FALSE and nothing is
// marked touched.
TEST_F(KyrSubdBoundingEdgeCouplingTest, HomogenizeConfusion_WithoutTablesAnswersFalse) {
  KyrVqLoop* loopA = Loop();
  KyrVqLoop* loopB = Loop();
  a_.loop_ = loopA;
  b_.loop_ = loopB;
  KyrSubdArrayIntersectionVertexP vertices, wA, wB;
  KyrSubdArrayOccurenceP occurrences;
  KyrSubdHomogenizationTable* tA = nullptr;
  KyrSubdHomogenizationTable* tB = nullptr;
  KyrSubdBoolean result = KyrSubdBooleanUnset;
  std::string owed;
  RunInConfiguredSession([&] {
    owed = NotYetBuiltMember(
        [&] { result = a_.HomogenizeConfusion(&b_, &occurrences, &tA, &tB, &vertices, &wA, &wB); });
  });
  if (WaitsForAbsorption(owed)) GTEST_SKIP() << "waits for the absorption of redundant cuttings";
  EXPECT_EQ(owed, "");
  EXPECT_EQ(result, KyrSubdBooleanFalse);
  EXPECT_EQ(tA, nullptr);
  EXPECT_EQ(tB, nullptr);
  EXPECT_FALSE(loopA->IsTouched());
  EXPECT_FALSE(loopB->IsTouched());
}

// Both edges must lie on loops, the partner must be live and the table addresses given.
TEST_F(KyrSubdBoundingEdgeCouplingTest, HomogenizeConfusion_RefusesEdgesOffLoops) {
  KyrSubdArrayIntersectionVertexP vertices, wA, wB;
  KyrSubdArrayOccurenceP occurrences;
  KyrSubdHomogenizationTable* tA = nullptr;
  KyrSubdHomogenizationTable* tB = nullptr;
  RunInConfiguredSession([&] {
    EXPECT_EQ(
        CodeOf([&] { a_.HomogenizeConfusion(&b_, &occurrences, &tA, &tB, &vertices, &wA, &wB); }),
        kAbort);
    a_.loop_ = Loop();
    b_.loop_ = Loop();
    EXPECT_EQ(CodeOf([&] {
                a_.HomogenizeConfusion(nullptr, &occurrences, &tA, &tB, &vertices, &wA, &wB);
              }),
              kAbort);
    EXPECT_EQ(CodeOf([&] {
                a_.HomogenizeConfusion(&b_, &occurrences, nullptr, &tB, &vertices, &wA, &wB);
              }),
              kAbort);
  });
  EXPECT_EQ(tA, nullptr);
  EXPECT_EQ(tB, nullptr);
}

// When the partner's table cannot be made (here: a confusion of the partner edge without
// limits), the table already made for this edge goes with the failure: both of the caller's
// pointers are null again and nothing is left behind.
TEST_F(KyrSubdBoundingEdgeCouplingTest, HomogenizeConfusion_SecondTableFailing_LetsTheFirstGo) {
  a_.loop_ = Loop();
  b_.loop_ = Loop();
  auto* confused = new KyrSubdConfusedEdge;
  KyrSubdConfusionLimitVertex start, end;
  confused->LinkStart(&start);
  confused->LinkEnd(&end);
  GiveVertexClasses();
  KyrSubdIntersectionVertex* limits[2] = {};
  for (int i : {0, 1}) {
    KyrSubdBoundingVertex& at = i == 0 ? a_.start_ : a_.end_;
    limits[i] = new KyrSubdIntersectionVertex;
    limits[i]->SetClass(at.GetVqVertex());
    at.LinkIsoDimContent(limits[i], 0);
  }
  start.SetLimit(limits[0]);
  end.SetLimit(limits[1]);
  a_.LinkIsoDimContent(confused, 0);
  auto* stray = new KyrSubdConfusedEdge;  // without limits
  b_.LinkIsoDimContent(stray, 0);

  KyrSubdArrayIntersectionVertexP vertices, wA, wB;
  KyrSubdArrayOccurenceP occurrences;
  KyrSubdHomogenizationTable* tA = nullptr;
  KyrSubdHomogenizationTable* tB = nullptr;
  unsigned code = 0;
  std::string owed;
  RunInConfiguredSession([&] {
    // This edge's own table is made: the failure below is the partner's.
    std::unique_ptr<KyrSubdHomogenizationTable> alone(
        a_.CreateHomogenizationTable(&occurrences, &vertices));
    EXPECT_NE(alone, nullptr);
    owed = NotYetBuiltMember([&] {
      code =
          CodeOf([&] { a_.HomogenizeConfusion(&b_, &occurrences, &tA, &tB, &vertices, &wA, &wB); });
    });
  });
  EXPECT_EQ(owed, "");
  EXPECT_EQ(code, 0x2000cu) << "the partner's confusion has no limit vertices";
  EXPECT_EQ(tA, nullptr);
  EXPECT_EQ(tB, nullptr);

  b_.UnlinkIsoDimContent(stray, 0);
  a_.UnlinkIsoDimContent(confused, 0);
  start.SetLimit(nullptr);
  end.SetLimit(nullptr);
  confused->SetStart(nullptr);
  confused->SetEnd(nullptr);
  for (KyrSubdIntersectionVertex* limit : limits) {
    limit->Isolate();
    limit->SetClass(nullptr);
    delete limit;
  }
  for (KyrSubdOccurence* dead :
       {static_cast<KyrSubdOccurence*>(confused), static_cast<KyrSubdOccurence*>(stray)})
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
}

// ---- Non-manifold report -------------------------------------------------------------------

// The session's delay switch stops the report once the tables are paired; a value other than TRUE
// and FALSE is an internal error.
TEST_F(KyrSubdBoundingEdgeCouplingTest, NonManifoldReport_DelaySwitch) {
  a_.loop_ = Loop();
  b_.loop_ = Loop();
  GiveVertexClasses();
  KyrSubdArrayIntersectionVertexP vertices;
  KyrSubdArrayOccurenceP occurrences;
  RunInConfiguredSession([&] {
    KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
    parameters->_NonManifoldReportDelayed = KyrSubdBooleanTrue;
    EXPECT_EQ(CodeOf([&] { a_.NonManifoldReport(&b_, nullptr, nullptr, &occurrences, &vertices); }),
              0u);
    parameters->_NonManifoldReportDelayed = KyrSubdBooleanUnset;
    EXPECT_EQ(CodeOf([&] { a_.NonManifoldReport(&b_, nullptr, nullptr, &occurrences, &vertices); }),
              kAbort);
    EXPECT_EQ(
        CodeOf([&] { a_.NonManifoldReport(nullptr, nullptr, nullptr, &occurrences, &vertices); }),
        kAbort);
  });
  EXPECT_TRUE(NoOwedMemberMet());
}

// Inner vertices are paired one to one: unequal counts raise.
TEST_F(KyrSubdBoundingEdgeCouplingTest, NonManifoldReport_UnequalCountsRaise) {
  a_.loop_ = Loop();
  b_.loop_ = Loop();
  GiveVertexClasses();
  KyrVqVertex* inner = KyrTestModel::Make(factory_, &KyrVqVertex::CreationOrx)->CastToVertex();
  auto* iv = new KyrSubdIntersectionVertex;
  iv->SetClass(inner);
  a_.LinkLowerDimContent(iv, 0);
  KyrSubdArrayIntersectionVertexP vertices;
  KyrSubdArrayOccurenceP occurrences;
  unsigned code = 0;
  std::string owed;
  RunInConfiguredSession([&] {
    owed = NotYetBuiltMember([&] {
      code = CodeOf([&] { a_.NonManifoldReport(&b_, nullptr, nullptr, &occurrences, &vertices); });
    });
  });
  a_.UnlinkLowerDimContent(iv, 0);
  iv->Isolate();
  iv->SetClass(nullptr);
  delete iv;
  if (WaitsForAbsorption(owed)) GTEST_SKIP() << "waits for the absorption of redundant cuttings";
  EXPECT_EQ(owed, "");
  EXPECT_EQ(code, kAbort);
}

// ---- Coupling check and tables of one edge ---------------------------------------------------

TEST_F(KyrSubdBoundingEdgeCouplingTest, CheckVerticesCoupling_UnequalCountsAreTraced) {
  a_.loop_ = Loop();
  b_.loop_ = Loop();
  KyrVqVertex* inner = KyrTestModel::Make(factory_, &KyrVqVertex::CreationOrx)->CastToVertex();
  auto* iv = new KyrSubdIntersectionVertex;
  iv->SetClass(inner);
  a_.LinkLowerDimContent(iv, 0);
  KyrOrxOutput::RedirectStandardToStrings(true);
  KyrOrxOutput::GetOut().ClearText();
  EXPECT_EQ(CodeOf([&] { a_.CheckVerticesCoupling(&b_, KyrSubdBooleanTrue); }), kAbort);
  const std::string trace = KyrOrxOutput::GetOut().GetText();
  KyrOrxOutput::RedirectStandardToStrings(false);
  EXPECT_NE(trace.find("CheckVerticesCoupling Nb disconnecteurs (1 != 0) incoherents sur Edge " +
                       std::to_string(model_->GetTag())),
            std::string::npos)
      << trace;
  // Off a loop nothing is checked.
  b_.loop_ = nullptr;
  EXPECT_EQ(CodeOf([&] { a_.CheckVerticesCoupling(&b_, KyrSubdBooleanTrue); }), 0u);
  a_.UnlinkLowerDimContent(iv, 0);
  iv->Isolate();
  iv->SetClass(nullptr);
  delete iv;
}

TEST_F(KyrSubdBoundingEdgeCouplingTest, TablesOfOneEdge_EmptyAndMissingArrays) {
  KyrSubdArrayOccurenceP none;
  EXPECT_EQ(a_.CreatePartHomogenizationTable(KyrSubdBooleanTrue, &none), nullptr);
  EXPECT_EQ(CodeOf([&] { a_.CreatePartHomogenizationTable(KyrSubdBooleanTrue, nullptr); }), kAbort);
  // A missing array is refused with 0x20002; an empty one leaves no interval to answer.
  KyrSubdArrayConfusedEdgeP empty;
  EXPECT_EQ(CodeOf([&] { a_.GetLimitFrom(nullptr, KyrSubdBooleanTrue); }), 0x20002u);
  EXPECT_EQ(CodeOf([&] { a_.GetLimitFrom(&empty, KyrSubdBooleanTrue); }), kAbort);
  // An edge without confused edge has no table of its own.
  KyrSubdArrayIntersectionVertexP vertices;
  RunInConfiguredSession(
      [&] { EXPECT_EQ(a_.CreateHomogenizationTable(&none, &vertices), nullptr); });
  EXPECT_TRUE(NoOwedMemberMet());
}
