// The cut of an edge class and of one occurrence at its cutting vertices: the new model edges
// and the journal, the pieces and the bounding vertices between them, the binding of pieces to
// new model edges in the sense of the model edge, the absorption of a confused edge, and the
// failures of a cut whose counts do not agree.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrLine.h"
#include "KyrListTypes.h"
#include "KyrMathPoint.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPoint.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdAdjacentLink.h"
#include "KyrSubdArrayBoundingEdgeP.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdCutting.h"
#include "KyrSubdEdge.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdEdgeTestSession.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdOperation.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdTwinVertexData.h"
#include "KyrTestBrep.h"
#include "KyrTestModifiableEdge.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"

using KyrSubdTest::CodeOf;
using KyrSubdTest::NotYetBuiltMember;

namespace {

constexpr unsigned kDisconnectFailure = 0x20004;
constexpr unsigned kCuttingFailure = 0x20001;
constexpr int kSubdivisionItem = 24;

using Piece = KyrTestModifiableEdge;

class KyrSubdEdgeCutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    model_ = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(10, 0, 0));
  }
  void TearDown() override { SetFactory(nullptr); }

  // An occurrence of the model edge between bounding vertices of its two model vertices, with
  // `orientation` against it.
  Piece* Occurrence(KyrSubdBoolean orientation = KyrSubdBooleanTrue, bool withEnds = true) {
    auto* edge = new Piece();
    KyrVqVertex *start = nullptr, *end = nullptr;
    model_->GetVerticesImpl(&start, &end);
    KyrPointOnEdgeCurve *startPoint = nullptr, *endPoint = nullptr;
    model_->GetVerticesPointsOnEdgeCurve(&startPoint, &endPoint);
    if (orientation == KyrSubdBooleanFalse) {
      std::swap(start, end);
      std::swap(startPoint, endPoint);
    }
    for (int side = 0; withEnds && side < 2; ++side) {
      auto* bounding = new KyrSubdBoundingVertex();
      (side == 0 ? start : end)->LinkOccurence(bounding);
      bounding->SetSupportPoint(side == 0 ? startPoint : endPoint);
      if (side == 0)
        edge->LinkStart(bounding);
      else
        edge->LinkEnd(bounding);
    }
    edge->SetOriVsClass(orientation);
    model_->LinkOccurence(edge);
    return edge;
  }
  // A confusion zone of the model edge, without limit vertices.
  KyrSubdConfusedEdge* Zone() {
    auto* zone = new KyrSubdConfusedEdge();
    zone->SetOriVsClass(KyrSubdBooleanTrue);
    model_->LinkOccurence(zone);
    return zone;
  }
  // A cutting vertex of `edge` standing for a new model vertex at `x` along the model edge (its
  // point is not what the cut looks at: it has none).
  KyrSubdIntersectionVertex* Cutting(KyrSubdEdge* edge, double x) {
    return Cutting(edge, brep_.Vertex(KyrMathPoint(x, 0, 0)));
  }
  // A cutting vertex of `edge` standing for the model vertex `vertex`.
  KyrSubdIntersectionVertex* Cutting(KyrSubdEdge* edge, KyrVqVertex* vertex) {
    auto* cutting = new KyrSubdIntersectionVertex();
    cutting->SetClass(vertex);
    cutting->SetPositions(4, 4, 4, 4);
    edge->LinkLowerDimContent(cutting, 0);
    return cutting;
  }
  // Runs `work` in a session whose result body is the fixture's body and whose journal, when
  // asked, is `journal_`.
  template <class Work>
  void InSession(Work&& work, bool withJournal = true, int level = -1) {
    RunInConfiguredSession(
        [&] {
          KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
          parameters->_ContainerBody = brep_.Body();
          parameters->_Journal = withJournal ? &journal_ : nullptr;
          work(parameters);
        },
        level);
  }
  std::vector<KyrIOrxObject*> NewEdgesOf(const KyrSubdArrayOccurenceP& pieces) {
    std::vector<KyrIOrxObject*> classes;
    for (int i = 0; i < pieces.GetCount(); ++i)
      classes.push_back(pieces[i]->GetClass() ? pieces[i]->GetClass()->GetInterface() : nullptr);
    return classes;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrVqEdge* model_ = nullptr;
  KyrOrxJournalList journal_;
};

std::vector<KyrIOrxObject*> ItemObjects(const KyrListPtrKyrIOrxObject& list) {
  std::vector<KyrIOrxObject*> objects;
  for (int i = 1; i <= list.Size(); ++i) objects.push_back(list[i]);
  return objects;
}

}  // namespace

// ---- No cutting vertex ------------------------------------------------------------------------

TEST_F(KyrSubdEdgeCutTest, NoCuttingVertex_KeepsTheEdgeAndMakesNoModelEdgeNorJournal) {
  Piece* edge = Occurrence();
  const int cellsBefore = factory_.Size();
  KyrSubdArrayOccurenceP pieces;
  InSession([&](KyrSubdParameters*) {
    EXPECT_EQ(edge->CutClass(KyrSubdBooleanFalse, &pieces), KyrSubdStatusKept);
  });
  ASSERT_EQ(pieces.GetCount(), 1);
  EXPECT_EQ(pieces[0], edge);
  EXPECT_EQ(edge->GetClass(), model_);
  EXPECT_EQ(factory_.Size(), cellsBefore);
  EXPECT_EQ(journal_.GetNumberOfChildren(), 0);
  EXPECT_FALSE(model_->IsTouched());
  EXPECT_EQ(model_->GetReportDone(), -1);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrSubdEdgeCutTest, DisconnectClass_WithoutClassFailsTheDisconnection) {
  Piece edge;
  KyrSubdArrayOccurenceP pieces;
  InSession([&](KyrSubdParameters*) {
    EXPECT_EQ(CodeOf([&] { edge.DisconnectClass(KyrSubdBooleanTrue, &pieces); }),
              kDisconnectFailure);
  });
  EXPECT_EQ(pieces.GetCount(), 0);
}

// ---- n cutting vertices -----------------------------------------------------------------------

struct CutRow {
  const char* name;
  int cuttings;
  KyrSubdBoolean orientation;
};
void PrintTo(const CutRow& row, std::ostream* os) { *os << row.name; }

class KyrSubdEdgeCutRows : public KyrSubdEdgeCutTest,
                           public ::testing::WithParamInterface<CutRow> {};

// n cutting vertices give n + 1 pieces bound to n + 1 new model edges on the class curve, one
// subdivision item from the class to them, and new twin bounding vertices between the pieces. A
// reversed occurrence binds piece i to the new model edge of the mirrored index.
TEST_P(KyrSubdEdgeCutRows, CuttingVertices_GiveOnePieceAndOneModelEdgeMore) {
  const CutRow& row = GetParam();
  Piece* edge = Occurrence(row.orientation);
  KyrSubdBoundingVertex* start = edge->GetStart();
  KyrSubdBoundingVertex* end = edge->GetEnd();
  for (int i = 0; i < row.cuttings; ++i) {
    const double x = 10.0 * (i + 1) / (row.cuttings + 1);
    Cutting(edge, row.orientation == KyrSubdBooleanTrue ? x : 10.0 - x);
  }
  KyrSubdArrayOccurenceP pieces;
  InSession([&](KyrSubdParameters*) {
    EXPECT_EQ(edge->CutClass(KyrSubdBooleanFalse, &pieces), KyrSubdStatusReplaced);
  });
  ASSERT_TRUE(NoOwedMemberMet());
  const int n = row.cuttings;
  ASSERT_EQ(pieces.GetCount(), n + 1);
  EXPECT_EQ(edge->GetLowerDimContentsCount(), 0);
  EXPECT_EQ(pieces[0]->CastToEdge()->GetStart(), start);
  EXPECT_EQ(pieces[n]->CastToEdge()->GetEnd(), end);
  for (int i = 0; i < n; ++i) {
    KyrSubdBoundingVertex* before = pieces[i]->CastToEdge()->GetEnd();
    KyrSubdBoundingVertex* after = pieces[i + 1]->CastToEdge()->GetStart();
    ASSERT_NE(before, nullptr);
    ASSERT_NE(after, nullptr);
    EXPECT_NE(before, after);
    ASSERT_NE(after->GetTwinData(), nullptr);
    EXPECT_EQ(after->GetTwinData()->GetTwin(), before) << "between pieces " << i << ", " << i + 1;
    EXPECT_EQ(before->GetClass(), after->GetClass());
  }

  // The journal: one subdivision item from the class to the new model edges in the sense of
  // the model edge, which the pieces follow in their own sense.
  ASSERT_EQ(journal_.GetNumberOfChildren(), 1);
  std::vector<KyrOrxJournalItem*> items;
  journal_.CollectItems(items);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0]->GetType(), kSubdivisionItem);
  EXPECT_EQ(ItemObjects(items[0]->GetFirstObjs()),
            std::vector<KyrIOrxObject*>{model_->GetInterface()});
  std::vector<KyrIOrxObject*> classes = NewEdgesOf(pieces);
  if (row.orientation == KyrSubdBooleanFalse) std::reverse(classes.begin(), classes.end());
  EXPECT_EQ(ItemObjects(items[0]->GetLastObjs()), classes);
  for (int i = 0; i < pieces.GetCount(); ++i) {
    auto* made = pieces[i]->GetClass()->CastToEdge();
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made, model_);
    EXPECT_EQ(made->GetCurve(), model_->GetCurve());
  }
  EXPECT_FALSE(model_->IsTouched());
}

INSTANTIATE_TEST_SUITE_P(Counts, KyrSubdEdgeCutRows,
                         ::testing::Values(CutRow{"One", 1, KyrSubdBooleanTrue},
                                           CutRow{"Three", 3, KyrSubdBooleanTrue},
                                           CutRow{"OneReversed", 1, KyrSubdBooleanFalse},
                                           CutRow{"ThreeReversed", 3, KyrSubdBooleanFalse}),
                         [](const ::testing::TestParamInfo<CutRow>& info) {
                           return info.param.name;
                         });

// ---- Journal of the compatible operation -------------------------------------------------------

struct JournalRow {
  const char* name;
  int level;
  KyrSubdOperation operation;
  bool creations;  // n + 1 creations and one deletion, else one subdivision item
};
void PrintTo(const JournalRow& row, std::ostream* os) { *os << row.name; }

class KyrSubdEdgeCutJournalRows : public KyrSubdEdgeCutTest,
                                  public ::testing::WithParamInterface<JournalRow> {};

// Inside the window of the compatible journal, the compatible operation reports every new model
// edge as created from the class and then the class as deleted; at the window's ends, or for
// another operation, one subdivision item reports the class as the source of the new edges.
TEST_P(KyrSubdEdgeCutJournalRows, CompatibleOperationInsideTheWindow_ReportsCreationsAndDeletion) {
  const JournalRow& row = GetParam();
  ASSERT_LT(KyrOrxVersionLevel_Compatible_Journal, KyrOrxVersionLevel_BooleanFace_ThroughCompatible)
      << "the window is empty";
  constexpr int n = 2;
  Piece* edge = Occurrence();
  Cutting(edge, 2.5);
  Cutting(edge, 7.5);
  KyrSubdArrayOccurenceP pieces;
  InSession(
      [&](KyrSubdParameters* parameters) {
        parameters->_OperationType = row.operation;
        EXPECT_EQ(edge->CutClass(KyrSubdBooleanFalse, &pieces), KyrSubdStatusReplaced);
      },
      true, row.level);
  ASSERT_TRUE(NoOwedMemberMet());
  ASSERT_EQ(pieces.GetCount(), n + 1);
  const std::vector<KyrIOrxObject*> made = NewEdgesOf(pieces);
  const std::vector<KyrIOrxObject*> source{model_->GetInterface()};
  std::vector<KyrOrxJournalItem*> items;
  journal_.CollectItems(items);
  if (!row.creations) {
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]->GetType(), kSubdivisionItem);
    EXPECT_EQ(ItemObjects(items[0]->GetFirstObjs()), source);
    EXPECT_EQ(ItemObjects(items[0]->GetLastObjs()), made);
    return;
  }
  ASSERT_EQ(items.size(), static_cast<size_t>(n + 2));
  for (int i = 0; i <= n; ++i) {
    EXPECT_EQ(items[i]->GetType(), KyrOrxJournal::Creation) << i;
    EXPECT_EQ(ItemObjects(items[i]->GetFirstObjs()), source) << i;
    EXPECT_EQ(ItemObjects(items[i]->GetLastObjs()), std::vector<KyrIOrxObject*>{made[i]}) << i;
  }
  EXPECT_EQ(items[n + 1]->GetType(), KyrOrxJournal::Deletion);
  EXPECT_EQ(ItemObjects(items[n + 1]->GetFirstObjs()), source);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, KyrSubdEdgeCutJournalRows,
    ::testing::Values(
        JournalRow{"CompatibleAtTheWindowStart", KyrOrxVersionLevel_Compatible_Journal,
                   KyrSubdOperationCompatible, true},
        JournalRow{"CompatibleAtTheWindowTop", KyrOrxVersionLevel_BooleanFace_ThroughCompatible - 1,
                   KyrSubdOperationCompatible, true},
        JournalRow{"CompatibleBelowTheWindow", KyrOrxVersionLevel_Compatible_Journal - 1,
                   KyrSubdOperationCompatible, false},
        JournalRow{"CompatibleAtTheWindowEnd", KyrOrxVersionLevel_BooleanFace_ThroughCompatible,
                   KyrSubdOperationCompatible, false},
        JournalRow{"UnionInsideTheWindow", KyrOrxVersionLevel_Compatible_Journal,
                   KyrSubdOperationUnion, false}),
    [](const ::testing::TestParamInfo<JournalRow>& info) { return info.param.name; });

// ---- Adjacent bounding edges of one shell ------------------------------------------------------

// The two edge curves of a cube edge face each other across the cube's shell. Cut together at one
// vertex, their pieces face each other piece by piece across that shell; when the first carries
// twin data, the facing pieces are twins too.
struct PairRow {
  const char* name;
  bool twins;
};
void PrintTo(const PairRow& row, std::ostream* os) { *os << row.name; }

class KyrSubdEdgeCutPairRows : public KyrSubdEdgeCutTest,
                               public ::testing::WithParamInterface<PairRow> {};

TEST_P(KyrSubdEdgeCutPairRows, AdjacentEdgeCurves_GivePiecesFacingEachOther) {
  const PairRow& row = GetParam();
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrVqShell* shell = cube.shells[0];
  KyrVqEdge* model = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  ASSERT_EQ(model->GetSubdEdgesCount(), 2);
  auto* a = static_cast<KyrSubdEdgeCurve*>(model->GetSubdEdges()[0]);
  auto* b = static_cast<KyrSubdEdgeCurve*>(model->GetSubdEdges()[1]);
  ASSERT_NE(a->CastToEdgeCurve(), nullptr);
  ASSERT_NE(b->CastToEdgeCurve(), nullptr);
  ASSERT_EQ(KyrSubdEdgeCheckAdjacency(a, b, shell), 0);
  if (row.twins) a->BecomeTwin(1);
  for (KyrSubdEdgeCurve* e : {a, b}) Cutting(e, 0.5);
  KyrSubdArrayOccurenceP pieces;
  InSession([&](KyrSubdParameters* parameters) {
    parameters->_CurrentShell = shell;
    EXPECT_EQ(a->CutClass(KyrSubdBooleanFalse, &pieces), KyrSubdStatusReplaced);
  });
  ASSERT_TRUE(NoOwedMemberMet());
  ASSERT_EQ(pieces.GetCount(), 2);
  std::vector<KyrSubdEdgeCurve*> theirs;
  for (int i = 0; i < 2; ++i) {
    KyrSubdEdgeCurve* mine = pieces[i]->CastToEdgeCurve();
    ASSERT_NE(mine, nullptr);
    KyrSubdEdgeCurve* facing = KyrSubdEdgeGetAdjacentEdge(mine, shell, 0);
    ASSERT_NE(facing, nullptr) << "piece " << i;
    EXPECT_NE(facing, mine);
    EXPECT_EQ(facing->GetClass(), mine->GetClass()) << "piece " << i;
    EXPECT_EQ(KyrSubdEdgeGetAdjacentEdge(facing, shell, 0), mine) << "piece " << i;
    theirs.push_back(facing);
    if (row.twins) {
      ASSERT_NE(mine->GetTwinData(), nullptr) << "piece " << i;
      ASSERT_NE(facing->GetTwinData(), nullptr) << "piece " << i;
      EXPECT_EQ(mine->GetTwin(KyrSubdBooleanTrue), facing) << "piece " << i;
      EXPECT_EQ(facing->GetTwin(KyrSubdBooleanTrue), mine) << "piece " << i;
    } else {
      EXPECT_EQ(facing->GetTwinData(), nullptr) << "piece " << i;
    }
  }
  EXPECT_NE(theirs[0], theirs[1]);
  // The replaced edge curve is the caller's to collect.
  KyrSubdOccurence* replaced = a;
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(replaced);
}

INSTANTIATE_TEST_SUITE_P(Rows, KyrSubdEdgeCutPairRows,
                         ::testing::Values(PairRow{"Adjacent", false},
                                           PairRow{"AdjacentTwins", true}),
                         [](const ::testing::TestParamInfo<PairRow>& info) {
                           return info.param.name;
                         });

// An edge curve of a face's loop cut at a free solution point (a cutting vertex that ends no
// edge) keeps no twin links there: the two ends between its pieces are occurrences of one model
// vertex, adjacent to each other, without twin data. At a vertex that ends another edge they
// are twins.
class KyrSubdEdgeCutFreeRows : public KyrSubdEdgeCutTest,
                               public ::testing::WithParamInterface<bool> {};

TEST_P(KyrSubdEdgeCutFreeRows, EdgeCurveCutAtAFreeSolutionPoint_LeavesItsInnerEndsUntwinned) {
  const bool free = GetParam();
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrVqEdge* model = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  ASSERT_EQ(model->GetSubdEdgesCount(), 2);
  auto* a = static_cast<KyrSubdEdgeCurve*>(model->GetSubdEdges()[0]);
  auto* b = static_cast<KyrSubdEdgeCurve*>(model->GetSubdEdges()[1]);
  ASSERT_EQ(a->NeedCleanTwin(), KyrSubdBooleanTrue);
  KyrSubdIntersectionVertex* at = Cutting(a, 0.5);
  Cutting(b, 0.5);
  if (!free) {
    // The cutting vertex ends an intersection edge along the edge, which outlives the test's
    // model as the engine's edges outlive their session.
    KyrPointOnEdgeCurve *from = nullptr, *to = nullptr;
    model->GetVerticesPointsOnEdgeCurve(&from, &to);
    auto* along = new KyrSubdIntersectionEdge(a->RetrieveCurve(), from, to);
    at->LinkBoundingVertex(along->GetStart());
  }
  KyrSubdArrayOccurenceP pieces;
  InSession([&](KyrSubdParameters* parameters) {
    parameters->_CurrentShell = cube.shells[0];
    EXPECT_EQ(a->CutClass(KyrSubdBooleanFalse, &pieces), KyrSubdStatusReplaced);
  });
  ASSERT_TRUE(NoOwedMemberMet());
  ASSERT_EQ(pieces.GetCount(), 2);
  KyrSubdBoundingVertex* before = pieces[0]->CastToEdge()->GetEnd();
  KyrSubdBoundingVertex* after = pieces[1]->CastToEdge()->GetStart();
  ASSERT_NE(before, nullptr);
  ASSERT_NE(after, nullptr);
  EXPECT_EQ(before->GetClass(), after->GetClass());
  if (free) {
    EXPECT_EQ(before->GetTwinData(), nullptr);
    EXPECT_EQ(after->GetTwinData(), nullptr);
    EXPECT_EQ(before->GetAdjacentVertex(), after);
    EXPECT_EQ(after->GetAdjacentVertex(), before);
  } else {
    ASSERT_NE(before->GetTwinData(), nullptr);
    ASSERT_NE(after->GetTwinData(), nullptr);
    EXPECT_EQ(after->GetTwinData()->GetTwin(), before);
  }
  KyrSubdOccurence* replaced = a;
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(replaced);
}

INSTANTIATE_TEST_SUITE_P(Rows, KyrSubdEdgeCutFreeRows, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "Free" : "EndingAnotherEdge";
                         });

// ---- Reports onto the other occurrences ---------------------------------------------------------

// Reported onto the other occurrences of its model edge, an edge's contents go through the edge
// report of each other occurrence; the copy of the cutting vertices themselves is owed by the
// occurrence report, which the edge itself is never asked for.
TEST_F(KyrSubdEdgeCutTest, ReportOnEdges_AsksEveryOtherOccurrenceForTheReport) {
  Piece* edge = Occurrence();
  Piece* other = Occurrence(KyrSubdBooleanFalse);
  KyrSubdIntersectionVertex* cutting = Cutting(edge, 4.0);
  // The report needs a point of the cutting to project.
  cutting->SetSupportPoint(static_cast<KyrVqVertex*>(cutting->GetClass())->GetPoint());
  KyrSubdArrayEdgeP self, all;
  self.Add(edge);
  all.Add(edge);
  all.Add(other);
  InSession([&](KyrSubdParameters*) {
    KyrSubdCuttingReportOnEdges(self, edge, 1, 0);
    EXPECT_TRUE(NoOwedMemberMet());
    // The other occurrence reports the cutting onto itself, as far as the deposit of the
    // cutting's point on its support, which an occurrence without support box refuses.
    EXPECT_EQ(CodeOf([&] { KyrSubdCuttingReportOnEdges(all, edge, 1, 0); }), 0x2000du);
    EXPECT_TRUE(NoOwedMemberMet());
  });
  EXPECT_EQ(other->GetLowerDimContentsCount(), 0);
}

// ---- Counts that do not agree -----------------------------------------------------------------

TEST_F(KyrSubdEdgeCutTest, UnequalCountsOfTheClassOccurrences_StopTheCutWithTheirCounts) {
  Piece* edge = Occurrence();
  Occurrence();
  Cutting(edge, 5.0);
  KyrSubdArrayOccurenceP pieces;
  KyrOrxOutput::RedirectStandardToStrings(true);
  unsigned code = 0;
  InSession([&](KyrSubdParameters* parameters) {
    parameters->_UnequalCuttingCounts = KyrSubdBooleanFalse;
    code = CodeOf([&] { edge->CutClass(KyrSubdBooleanFalse, &pieces); });
  });
  const std::string text = KyrOrxOutput::GetOut().GetText();
  KyrOrxOutput::RedirectStandardToStrings(false);
  EXPECT_EQ(code, kDisconnectFailure);
  EXPECT_NE(text.find("Nb vertices coupants sur this        : 0\n"
                      "Nb vertices coupants sur la reference: 1\n"),
            std::string::npos)
      << text;
  EXPECT_EQ(pieces.GetCount(), 0);
}

// One cut read twice: an occurrence holds two cutting vertices of one model vertex, in one
// report ring with the single one of the other occurrence (the model vertices of two near
// contacts were joined after the cuts were laid). The class is cut there once, whether the
// occurrence asked to cut the class holds the pair or the other one does, and the vertex of the
// pair that holds nothing of its own goes.
class KyrSubdEdgeCutReadTwiceRows : public KyrSubdEdgeCutTest,
                                    public ::testing::WithParamInterface<bool> {};

TEST_P(KyrSubdEdgeCutReadTwiceRows, CutReadTwiceOnOneOccurrence_CutsTheClassOnce) {
  const bool pairOnReference = GetParam();
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrVqEdge* model = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  ASSERT_EQ(model->GetSubdEdgesCount(), 2);
  auto* reference = static_cast<KyrSubdEdgeCurve*>(model->GetSubdEdges()[0]);
  auto* other = static_cast<KyrSubdEdgeCurve*>(model->GetSubdEdges()[1]);
  KyrSubdEdgeCurve* single = pairOnReference ? other : reference;
  KyrSubdEdgeCurve* pair = pairOnReference ? reference : other;
  KyrVqVertex* joined = brep_.Vertex(KyrMathPoint(0.5, 0, 0));
  // Occurrences of the model vertex, as the engine's intersection vertices are.
  auto cut = [&](KyrSubdEdgeCurve* edge) {
    KyrSubdIntersectionVertex* cutting = Cutting(edge, joined);
    joined->LinkOccurence(cutting);
    return cutting;
  };
  KyrSubdIntersectionVertex* alone = cut(single);
  KyrSubdIntersectionVertex* first = cut(pair);
  KyrSubdIntersectionVertex* second = cut(pair);
  alone->SetReport(first);
  first->SetReport(second);
  second->SetReport(alone);
  KyrSubdArrayOccurenceP pieces;
  unsigned code = 0;
  // The vertex that goes is collected as the boolean's session collects it.
  KyrSubdGarbageCollector garbage;
  InSession([&](KyrSubdParameters* parameters) {
    parameters->_GarbageCollector = &garbage;
    parameters->_CurrentShell = cube.shells[0];
    code = CodeOf([&] { reference->CutClass(KyrSubdBooleanFalse, &pieces); });
    parameters->_GarbageCollector = nullptr;
  });
  garbage.Flush();
  ASSERT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(code, 0u);
  ASSERT_EQ(pieces.GetCount(), 2);
  KyrSubdBoundingVertex* before = pieces[0]->CastToEdge()->GetEnd();
  KyrSubdBoundingVertex* after = pieces[1]->CastToEdge()->GetStart();
  ASSERT_NE(before, nullptr);
  ASSERT_NE(after, nullptr);
  EXPECT_EQ(before->GetClass(), after->GetClass());
  KyrSubdOccurence* replaced = reference;
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(replaced);
}

INSTANTIATE_TEST_SUITE_P(Rows, KyrSubdEdgeCutReadTwiceRows, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "PairOnTheReference" : "PairOnTheOther";
                         });

TEST_F(KyrSubdEdgeCutTest, CutOccurence_WithAnotherCountThanAsked_TracesAndFails) {
  Piece* edge = Occurrence();
  Cutting(edge, 5.0);
  KyrSubdArrayVqEdgeP newEdges;
  KyrSubdArrayOccurenceP pieces;
  KyrSubdStatus shared = KyrSubdStatusUnset;
  KyrOrxOutput::RedirectStandardToStrings(true);
  unsigned code = 0;
  InSession([&](KyrSubdParameters*) {
    code = CodeOf([&] { edge->CutOccurence(edge, 2, &newEdges, shared, &pieces); });
  });
  const std::string text = KyrOrxOutput::GetOut().GetText();
  KyrOrxOutput::RedirectStandardToStrings(false);
  EXPECT_EQ(code, kDisconnectFailure);
  EXPECT_NE(text.find("==== Disconnect KO Edge [" + std::to_string(model_->GetTag()) +
                      "]\nNb IV in this : 2 Nb intervales : 0\n"),
            std::string::npos)
      << text;
  EXPECT_EQ(edge->GetLowerDimContentsCount(), 1);
  EXPECT_TRUE(NoOwedMemberMet());
}

// An occurrence that may not change fails its cut: the new model edges of the class cut leave the
// factory again, and the edge keeps its vertices and its cutting vertex.
TEST_F(KyrSubdEdgeCutTest, FailedOccurrenceCut_TakesTheNewModelEdgesOutOfTheFactory) {
  struct Frozen : Piece {
    KyrSubdBoolean IsModifiable() override { return KyrSubdBooleanFalse; }
  };
  auto* edge = new Frozen();
  KyrSubdBoundingVertex* start = new KyrSubdBoundingVertex();
  KyrSubdBoundingVertex* end = new KyrSubdBoundingVertex();
  edge->LinkStart(start);
  edge->LinkEnd(end);
  edge->SetOriVsClass(KyrSubdBooleanTrue);
  model_->LinkOccurence(edge);
  Cutting(edge, 5.0);
  const int cells = factory_.Size();
  KyrSubdArrayOccurenceP pieces;
  InSession([&](KyrSubdParameters*) {
    EXPECT_EQ(CodeOf([&] { edge->CutClass(KyrSubdBooleanFalse, &pieces); }), 0x2000du);
  });
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(factory_.Size(), cells);
  EXPECT_EQ(pieces.GetCount(), 0);
  EXPECT_EQ(edge->GetStart(), start);
  EXPECT_EQ(edge->GetEnd(), end);
  EXPECT_EQ(edge->GetLowerDimContentsCount(), 1);
}

// ---- Confused edges on an uncut edge ----------------------------------------------------------

TEST_F(KyrSubdEdgeCutTest, OneConfusedEdge_IsAbsorbedByTheUncutEdge) {
  Piece* edge = Occurrence();
  KyrSubdConfusedEdge* zone = Zone();
  Piece* partner = Occurrence(KyrSubdBooleanTrue, false);
  zone->SetConfusedEdge(partner);
  partner->SetConfusedEdge(zone);
  edge->LinkIsoDimContent(zone, 0);
  KyrSubdArrayOccurenceP pieces;
  InSession([&](KyrSubdParameters* parameters) {
    EXPECT_EQ(edge->CutSelfOnVertices(parameters, &pieces, KyrSubdBooleanFalse), KyrSubdStatusKept);
  });
  EXPECT_TRUE(NoOwedMemberMet());
  ASSERT_EQ(pieces.GetCount(), 1);
  EXPECT_EQ(pieces[0], edge);
  EXPECT_EQ(edge->GetIsoDimContentsCount(), 0);
  EXPECT_EQ(edge->GetConfusedEdge(), partner);
  EXPECT_EQ(partner->GetConfusedEdge(), edge);
  EXPECT_EQ(edge->GetClass(), model_);
}

// An edge curve that absorbs the confusion zone lying along it stands on a scar from then on: it
// gets twin data, its side against the 3D disconnector not known yet.
TEST_F(KyrSubdEdgeCutTest, OneConfusedEdge_AbsorbedByAnEdgeCurveMakesItATwin) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrVqEdge* model = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  ASSERT_GT(model->GetSubdEdgesCount(), 0);
  KyrSubdEdgeCurve* curve = model->GetSubdEdges()[0]->CastToEdgeCurve();
  ASSERT_NE(curve, nullptr);
  ASSERT_EQ(curve->GetTwinData(), nullptr);
  auto* zone = new KyrSubdConfusedEdge();
  zone->SetOriVsClass(KyrSubdBooleanTrue);
  model->LinkOccurence(zone);
  curve->LinkIsoDimContent(zone, 0);
  KyrSubdArrayOccurenceP pieces;
  InSession([&](KyrSubdParameters* parameters) {
    EXPECT_EQ(curve->CutSelfOnVertices(parameters, &pieces, KyrSubdBooleanFalse),
              KyrSubdStatusKept);
  });
  EXPECT_TRUE(NoOwedMemberMet());
  ASSERT_EQ(pieces.GetCount(), 1);
  EXPECT_EQ(pieces[0], curve);
  EXPECT_EQ(curve->GetIsoDimContentsCount(), 0);
  ASSERT_NE(curve->GetTwinData(), nullptr);
  EXPECT_EQ(curve->RetrievePositionVs3DDisconnector(), KyrSubdPositionUnknown);
}

// An edge along an edge that one face uses twice and the other once holds a confused copy of
// each use, each bound to its partner: the uncut edge takes them all, keeps the first partner
// and its class takes in the others.
TEST_F(KyrSubdEdgeCutTest, ConfusedEdgesBoundToPartners_AreAllAbsorbedByTheUncutEdge) {
  for (int copies : {2, 3}) {
    SCOPED_TRACE(copies);
    Piece* edge = Occurrence();
    std::vector<KyrSubdConfusedEdge*> zones;
    std::vector<Piece*> partners;
    for (int i = 0; i < copies; ++i) {
      KyrSubdConfusedEdge* zone = Zone();
      Piece* partner = Occurrence(KyrSubdBooleanTrue, false);
      zone->SetConfusedEdge(partner);
      partner->SetConfusedEdge(zone);
      edge->LinkIsoDimContent(zone, 0);
      zones.push_back(zone);
      partners.push_back(partner);
    }
    KyrSubdArrayOccurenceP pieces;
    InSession([&](KyrSubdParameters* parameters) {
      EXPECT_EQ(edge->CutSelfOnVertices(parameters, &pieces, KyrSubdBooleanFalse),
                KyrSubdStatusKept);
    });
    EXPECT_TRUE(NoOwedMemberMet());
    ASSERT_EQ(pieces.GetCount(), 1);
    EXPECT_EQ(pieces[0], edge);
    EXPECT_EQ(edge->GetIsoDimContentsCount(), 0);
    EXPECT_EQ(edge->GetConfusedEdge(), partners[0]);
    EXPECT_EQ(partners[0]->GetConfusedEdge(), edge);
    for (int i = 1; i < copies; ++i) EXPECT_EQ(partners[i]->GetConfusedEdge(), nullptr) << i;
    for (Piece* partner : partners) EXPECT_EQ(partner->GetClass(), model_);
    EXPECT_EQ(edge->GetClass(), model_);
  }
}

// A copy bound to no partner beside one that is cannot be shared out: the cut fails and the
// edge keeps both.
TEST_F(KyrSubdEdgeCutTest, ConfusedEdgeWithoutPartnerBesideABoundOne_FailsTheCut) {
  Piece* edge = Occurrence();
  KyrSubdConfusedEdge* bound = Zone();
  Piece* partner = Occurrence(KyrSubdBooleanTrue, false);
  bound->SetConfusedEdge(partner);
  partner->SetConfusedEdge(bound);
  edge->LinkIsoDimContent(bound, 0);
  edge->LinkIsoDimContent(Zone(), 0);
  KyrSubdArrayOccurenceP pieces;
  InSession([&](KyrSubdParameters*) {
    EXPECT_EQ(CodeOf([&] { edge->CutClass(KyrSubdBooleanFalse, &pieces); }), kCuttingFailure);
  });
  EXPECT_EQ(pieces.GetCount(), 0);
  EXPECT_EQ(edge->GetIsoDimContentsCount(), 2);
  EXPECT_EQ(partner->GetConfusedEdge(), bound);
}

TEST_F(KyrSubdEdgeCutTest, TwoConfusedEdges_OnAnUncutEdgeFailTheCut) {
  Piece* edge = Occurrence();
  for (int i = 0; i < 2; ++i) {
    KyrSubdConfusedEdge* zone = Zone();
    edge->LinkIsoDimContent(zone, 0);
  }
  KyrSubdArrayOccurenceP pieces;
  InSession([&](KyrSubdParameters*) {
    EXPECT_EQ(CodeOf([&] { edge->CutClass(KyrSubdBooleanFalse, &pieces); }), kCuttingFailure);
  });
  EXPECT_EQ(pieces.GetCount(), 0);
  EXPECT_EQ(edge->GetIsoDimContentsCount(), 2);
}

// ---- Isolation in a session -------------------------------------------------------------------

TEST_F(KyrSubdEdgeCutTest, IsolateInASession_RemovesAClassThatLostItsLastOccurrence) {
  KyrVqEdge* other = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(0, 10, 0));
  other->AddRef();  // kept alive to be looked at once the factory let it go
  auto* last = new Piece();
  other->LinkOccurence(last);
  Piece* kept = Occurrence(KyrSubdBooleanTrue, false);
  Occurrence(KyrSubdBooleanTrue, false);
  InSession([&](KyrSubdParameters*) {
    kept->IsolateAndDelete();
    EXPECT_EQ(model_->GetContainer(), &factory_);
    last->IsolateAndDelete();
  });
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(model_->GetSubdEdgesCount(), 1);
  EXPECT_EQ(other->GetContainer(), nullptr);
  other->Release();
}

// ---- Sorting of the occurrences and the older entry -------------------------------------------

// Outside any shell an occurrence that is no edge curve is off-shell and an edge curve is single
// in the shell, unless a wire is given that is not its own.
TEST_F(KyrSubdEdgeCutTest, OccurrencesInNoShell_AreSortedByKindAndWire) {
  Piece* piece = Occurrence(KyrSubdBooleanTrue, false);
  auto* curve = new KyrSubdEdgeCurve();
  model_->LinkOccurence(curve);
  KyrVqWire* wire = brep_.MakeWire();
  for (KyrVqWire* given : {static_cast<KyrVqWire*>(nullptr), wire}) {
    SCOPED_TRACE(given ? "with a wire" : "without wire");
    KyrSubdArrayBoundingEdgeP binomials;
    KyrSubdArrayEdgeP inShell, offShell;
    InSession([&](KyrSubdParameters*) {
      EXPECT_EQ(model_->RetrieveBinomialAndMonomialEdges(&binomials, &inShell, &offShell, nullptr,
                                                         given, KyrSubdBooleanTrue, piece),
                KyrSubdBooleanFalse);
    });
    EXPECT_EQ(binomials.GetCount(), 0);
    ASSERT_EQ(offShell.GetCount(), 1);
    EXPECT_EQ(offShell[0], piece);
    ASSERT_EQ(inShell.GetCount(), given ? 0 : 1);
    if (!given) {
      EXPECT_EQ(inShell[0], curve);
    }
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrSubdEdgeCutTest, OlderEntry_KeepsAnUntouchedEdgeAndDisconnectsATouchedOne) {
  Piece* edge = Occurrence();
  KyrSubdArrayOccurenceP pieces;
  EXPECT_EQ(edge->_DisconnectClass(&pieces), KyrSubdStatusKept);
  ASSERT_EQ(pieces.GetCount(), 1);
  EXPECT_EQ(pieces[0], edge);
  EXPECT_TRUE(NoOwedMemberMet());

  // A touched edge is handed to its model edge's disconnection, which asks the edge for its
  // boundary first: the plain engine edge of this fixture refuses it.
  Cutting(edge, 5.0);
  InSession([&](KyrSubdParameters*) {
    EXPECT_EQ(CodeOf([&] { edge->_DisconnectClass(&pieces); }), 0x20002u);
  });
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(pieces.GetCount(), 1);
}

// ---- Report of a confusion zone ---------------------------------------------------------------

// A zone whose class already has a confused edge on the target gives that edge back when it is
// searched for, and a zone with projection data is not reported from a shell.
TEST_F(KyrSubdEdgeCutTest, ReportIsoDim_FindsTheConfusedEdgeOfTheZoneClass) {
  Piece* edge = Occurrence();
  KyrSubdConfusedEdge* present = Zone();
  edge->LinkIsoDimContent(present, 0);
  KyrSubdConfusedEdge* source = Zone();
  EXPECT_EQ(edge->ReportIsoDim(source, KyrSubdBooleanTrue, 0, KyrSubdBooleanTrue), present);
  EXPECT_EQ(edge->GetIsoDimContentsCount(), 1);
  EXPECT_EQ(CodeOf([&] { edge->ReportIsoDim(source, KyrSubdBooleanTrue, 0, KyrSubdBooleanUnset); }),
            0x20006u);

  source->SetProjectionResult(present);
  EXPECT_EQ(edge->ReportIsoDim(source, KyrSubdBooleanTrue, 1, KyrSubdBooleanTrue), nullptr);
  source->SetProjectionResult(nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}

// A zone without a confused edge of its class on the target is made there: a new confused edge
// of the class among the target's iso contents, on the target's support, its limits taking the
// source's points in the order of the orientation. Ends without intersection vertex have no
// image, so its limits stay unbound.
TEST_F(KyrSubdEdgeCutTest, ReportIsoDim_MakesTheZoneOnTheTarget) {
  for (KyrSubdBoolean orientation : {KyrSubdBooleanTrue, KyrSubdBooleanFalse}) {
    SCOPED_TRACE(orientation);
    ForgetOwedMembersMet();
    Piece* edge = Occurrence();
    Piece* holder = Occurrence();
    KyrLine* line = factory_.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(10, 0, 0));
    edge->SetSupportCurve(line);
    KyrSubdConfusedEdge* source = Zone();
    source->CreateLimitVertices(line, nullptr, nullptr, KyrSubdBooleanTrue);
    KyrPointOnEdgeCurve *startPoint = nullptr, *endPoint = nullptr;
    model_->GetVerticesPointsOnEdgeCurve(&startPoint, &endPoint);
    source->GetStart()->SetSupportPoint(startPoint);
    source->GetEnd()->SetSupportPoint(endPoint);
    holder->LinkIsoDimContent(source, 0);
    KyrSubdOccurence* made = nullptr;
    InSession([&](KyrSubdParameters*) {
      made = edge->ReportIsoDim(source, orientation, 0, KyrSubdBooleanTrue);
    });
    ASSERT_NE(made, nullptr);
    KyrSubdConfusedEdge* zone = made->CastToConfusedEdge();
    ASSERT_NE(zone, nullptr);
    EXPECT_NE(zone, source);
    EXPECT_EQ(zone->GetClass(), model_);
    EXPECT_EQ(zone->GetContainer(), edge);
    EXPECT_EQ(zone->GetSupportCurve(), static_cast<KyrCurve*>(line));
    EXPECT_EQ(zone->GetOriVsClass(), orientation);
    const bool along = orientation == KyrSubdBooleanTrue;
    EXPECT_EQ(zone->GetStart()->GetSupportPoint(),
              static_cast<KyrPoint*>(along ? startPoint : endPoint));
    EXPECT_EQ(zone->GetEnd()->GetSupportPoint(),
              static_cast<KyrPoint*>(along ? endPoint : startPoint));
    EXPECT_TRUE(NoOwedMemberMet());
  }
}

// ---- Two occurrences of opposite senses -------------------------------------------------------

// Two confused occurrences of the class running in opposite senses are cut together: piece i of
// the first and piece count - 1 - i of the second stand for the same new model edge, and the
// first's pieces take the second's facing pieces as confused edges.
TEST_F(KyrSubdEdgeCutTest, OppositeOccurrences_PairPieceIWithTheMirroredPiece) {
  Piece* edge = Occurrence(KyrSubdBooleanTrue);
  Piece* other = Occurrence(KyrSubdBooleanFalse);
  edge->SetConfusedEdge(other);
  other->SetConfusedEdge(edge);
  Cutting(edge, 4.0);
  Cutting(other, 6.0);
  KyrSubdBoundingVertex* otherStart = other->GetStart();
  KyrSubdBoundingVertex* otherEnd = other->GetEnd();
  KyrSubdArrayOccurenceP pieces;
  InSession([&](KyrSubdParameters*) {
    EXPECT_EQ(edge->CutClass(KyrSubdBooleanFalse, &pieces), KyrSubdStatusReplaced);
  });
  ASSERT_TRUE(NoOwedMemberMet());
  ASSERT_EQ(pieces.GetCount(), 2);
  std::vector<KyrSubdEdge*> theirs;
  for (int i = 0; i < 2; ++i) {
    KyrSubdEdge* mine = pieces[i]->CastToEdge();
    KyrSubdEdge* facing = mine->GetConfusedEdge();
    ASSERT_NE(facing, nullptr) << "piece " << i;
    EXPECT_EQ(facing->GetClass(), mine->GetClass()) << "piece " << i;
    EXPECT_NE(facing, mine);
    theirs.push_back(facing);
  }
  EXPECT_NE(theirs[0], theirs[1]);
  EXPECT_NE(pieces[0]->GetClass(), pieces[1]->GetClass());
  // The second occurrence's pieces run from its own start: its first piece faces the last one.
  EXPECT_EQ(theirs[1]->GetStart(), otherStart);
  EXPECT_EQ(theirs[0]->GetEnd(), otherEnd);
}
