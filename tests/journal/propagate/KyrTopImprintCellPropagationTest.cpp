// Imprints carried by the imprint cell manager from hand-made records of ancestors, and the
// services over bodies: removal with journal, incidence of a vertex to imprint cells, the pairing
// of a wire with the body it is imprinted on.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <numbers>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrCellHashTable.h"
#include "KyrCircle.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrLine.h"
#include "KyrCurve.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrMacroPoint.h"
#include "KyrMathDirection.h"
#include "KyrMathVector.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrCrvParam.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrListTypes.h"
#include "KyrMathPoint.h"
#include "KyrOrxHashTable.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrPropagateTestSupport.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopCellWithOrxAttribute.h"
#include "KyrTopHashTableOfCellWithOrxAttributesState.h"
#include "KyrTopImprintAttributeDecorator.h"
#include "KyrTopImprintCellAttribute.h"
#include "KyrTopImprintCellManager.h"
#include "KyrTopImprintCellServices.h"
#include "KyrTopOrxAttributeLabel.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqEdge.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"

using KyrPropagateTest::Itf;

namespace {
constexpr int kOld = KyrTopOrxAttributeLabel_OldImprint;
constexpr int kNew = KyrTopOrxAttributeLabel_Imprint;

// An output open box and an input open box in one factory: the propagation of one output edge
// from records on edges of the input.
class KyrTopImprintCellPropagationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    input_.MakeOpenShell();
    output_.MakeOpenShell();
    cells_.Insert(OutEdge());
    ForgetOwedMembersMet();
  }
  void TearDown() override {
    for (KyrTopCellWithOrxAttribute* record : records_) delete record;
    EXPECT_TRUE(NoOwedMemberMet());
  }
  KyrCell* InEdge(const KyrMathPoint& a, const KyrMathPoint& b) { return Itf(input_.Edge(a, b)); }
  KyrCell* OutEdge() { return Itf(output_.Edge({0, 0, 0}, {1, 0, 0})); }
  KyrTopCellWithOrxAttribute* NewRecord() {
    records_.Append(new KyrTopCellWithOrxAttribute());
    return records_[records_.Size()];
  }
  bool Propagate(KyrTopOrxAttributePropagateOption option = 0) {
    return KyrTopImprintCellManager::PropagateOrxAttribute(option, OutEdge(), output_.BodyItf(),
                                                           &cells_, records_, &faces_, &edges_,
                                                           &others_);
  }

  KyrGeoFactory factory_;
  KyrTestBrep input_{factory_};
  KyrTestBrep output_{factory_};
  KyrCellHashTable cells_{32};
  KyrListPtrKyrTopCellWithOrxAttribute records_;
  KyrTopHashTableOfCellWithOrxAttributesState faces_{32};
  KyrTopHashTableOfCellWithOrxAttributesState edges_{32};
  KyrTopHashTableOfCellWithOrxAttributesState others_{32};
};

// Every candidate edge carried the imprint: the output edge gets it and the ancestor is marked;
// the answer stays false (the attribute came after the scan).
TEST_F(KyrTopImprintCellPropagationTest, EveryAncestorEdgeImprinted_ImprintsAndMarksAncestors) {
  KyrCell* a = InEdge({0, 0, 0}, {1, 0, 0});
  KyrCell* b = InEdge({1, 0, 0}, {1, 1, 0});
  ASSERT_EQ(KyrTopImprintCellServices::SetImprint(a), 0);
  ASSERT_EQ(KyrTopImprintCellServices::SetImprint(b), 0);
  KyrTopCellWithOrxAttribute* record = NewRecord();
  record->AddCell(a, kNew);
  record->AddCell(b, kNew);
  EXPECT_FALSE(Propagate());
  EXPECT_TRUE(KyrTopImprintCellServices::HasImprintAttribut(OutEdge()));
  KyrListPtrKyrCell marked;
  record->GetCellsWithMark(kNew, marked);
  EXPECT_EQ(marked.Size(), 2);
}

// One candidate without the imprint: nothing is imprinted, nothing marked.
TEST_F(KyrTopImprintCellPropagationTest, OneAncestorEdgeNotImprinted_ImprintsNothing) {
  KyrCell* a = InEdge({0, 0, 0}, {1, 0, 0});
  ASSERT_EQ(KyrTopImprintCellServices::SetImprint(a), 0);
  KyrTopCellWithOrxAttribute* record = NewRecord();
  record->AddCell(a, kNew);
  record->AddCell(InEdge({1, 0, 0}, {1, 1, 0}), 0);
  EXPECT_FALSE(Propagate());
  EXPECT_FALSE(KyrTopImprintCellServices::HasImprintAttribut(OutEdge()));
  KyrListPtrKyrCell marked;
  record->GetCellsWithMark(kNew, marked);
  EXPECT_EQ(marked.Size(), 0);
}

// The older label puts the ancestor's own attribute object on the output cell.
TEST_F(KyrTopImprintCellPropagationTest, OldImprintLabel_PutsTheAncestorsAttributeOnTheCell) {
  KyrCell* a = InEdge({0, 0, 0}, {1, 0, 0});
  ASSERT_EQ(KyrTopImprintCellServices::SetImprint(a), 0);
  NewRecord()->AddCell(a, kOld);
  EXPECT_TRUE(Propagate());
  KyrOrxAttribute* onOutput = nullptr;
  KyrOrxAttribute* onInput = nullptr;
  ASSERT_TRUE(KyrTopImprintCellManager::IsImprintCell(OutEdge(), onOutput));
  ASSERT_TRUE(KyrTopImprintCellManager::IsImprintCell(a, onInput));
  EXPECT_EQ(onOutput, onInput);
}

TEST_F(KyrTopImprintCellPropagationTest, NoRecordOrMissingTable_AnswersFalse) {
  EXPECT_FALSE(Propagate());
  NewRecord()->AddCell(InEdge({0, 0, 0}, {1, 0, 0}), kNew);
  EXPECT_FALSE(KyrTopImprintCellManager::PropagateOrxAttribute(
      0, OutEdge(), output_.BodyItf(), &cells_, records_, &faces_, nullptr, &others_));
  EXPECT_FALSE(KyrTopImprintCellServices::HasImprintAttribut(OutEdge()));
}

// Two imprinted edges taken off with a journal give two deletions in its internal journal, each
// with the edge as first and last object.
TEST(KyrTopImprintCellServicesBodyTest, UnSetImprintOfBodyWithJournal_ReportsOneDeletionPerEdge) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  brep.MakeWire();
  KyrCell* first = Itf(brep.Edge({0, 0, 0}, {1, 0, 0}));
  KyrCell* second = Itf(brep.Edge({1, 1, 0}, {1, 1, 1}));
  ASSERT_EQ(KyrTopImprintCellServices::SetImprint(first), 0);
  ASSERT_EQ(KyrTopImprintCellServices::SetImprint(second), 0);
  auto* configuration = new KyrSoftwareConfiguration();
  {
    KyrOrxJournalList journal(configuration);
    EXPECT_EQ(KyrTopImprintCellServices::UnSetImprint(brep.BodyItf(), &journal, 1), 0);
    EXPECT_FALSE(KyrTopImprintCellServices::HasImprintAttribut(first));
    EXPECT_FALSE(KyrTopImprintCellServices::HasImprintAttribut(second));
    ASSERT_NE(journal.GetInternalJournal(), nullptr);
    std::vector<KyrOrxJournalItem*> items;
    journal.GetInternalJournal()->CollectItems(items);
    ASSERT_EQ(items.size(), 2u);
    for (KyrOrxJournalItem* item : items) {
      EXPECT_EQ(item->GetType(), KyrOrxJournal::Deletion);
      ASSERT_EQ(item->GetFirstObjs().Size(), 1);
      ASSERT_EQ(item->GetLastObjs().Size(), 1);
      EXPECT_EQ(item->GetFirstObjs()[1], item->GetLastObjs()[1]);
    }
    EXPECT_EQ(KyrTopImprintCellServices::UnSetImprint(brep.BodyItf(), &journal, 3),
              KyrTopImprintCellServices::kFailure);
    EXPECT_EQ(KyrTopImprintCellServices::UnSetImprint(nullptr, &journal, 1),
              KyrTopImprintCellServices::kFailure);
  }
  configuration->Release();
}

// The only imprinted edge at the vertex bounds one face of the open box: incident without the
// border check, not with it; an inner imprinted edge passes both.
TEST(KyrTopImprintCellServicesBodyTest, IncidenceToImprintCell_BorderCheckWantsAnInnerEdge) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  brep.MakeOpenShell();
  KyrCell* vertex = Itf(brep.Vertex({1, 0, 1}));
  KyrCell* border = Itf(brep.Edge({1, 0, 1}, {1, 1, 1}));
  ASSERT_EQ(KyrTopImprintCellServices::SetImprint(border), 0);
  EXPECT_TRUE(KyrTopImprintCellServices::IsCellIncidentToImprintCell(vertex, brep.BodyItf(), 0));
  EXPECT_FALSE(KyrTopImprintCellServices::IsCellIncidentToImprintCell(vertex, brep.BodyItf(), 1));
  ASSERT_EQ(KyrTopImprintCellServices::SetImprint(Itf(brep.Edge({0, 0, 1}, {1, 0, 1}))), 0);
  EXPECT_TRUE(KyrTopImprintCellServices::IsCellIncidentToImprintCell(vertex, brep.BodyItf(), 1));
  EXPECT_FALSE(KyrTopImprintCellServices::IsCellIncidentToImprintCell(border, brep.BodyItf(), 0));
}

TEST(KyrTopImprintCellServicesBodyTest, ExtractWireAndBody_PairsAWireWithASolidOnly) {
  KyrGeoFactory factory;
  KyrTestBrep wireA(factory);
  wireA.MakeWire();
  KyrTestBrep wireB(factory);
  wireB.MakeWire();
  KyrTestBrep cube(factory);
  cube.MakeClosedCube();
  KyrBody* wire = cube.BodyItf();
  KyrBody* body = cube.BodyItf();
  KyrTopImprintAttributeDecorator::ExtractWireAndBodyToImprint(wireA.BodyItf(), wireB.BodyItf(),
                                                               wire, body);
  EXPECT_EQ(wire, nullptr);
  EXPECT_EQ(body, nullptr);
  KyrTopImprintAttributeDecorator::ExtractWireAndBodyToImprint(cube.BodyItf(), wireA.BodyItf(),
                                                               wire, body);
  EXPECT_EQ(wire, wireA.BodyItf());
  EXPECT_EQ(body, cube.BodyItf());
}
}  // namespace

namespace {
// A cube has no loop or wire of two edges: no seam vertex, and no table made.
TEST(KyrTopImprintCellServicesBodyTest, SeamVertices_NoneOnACubeFailureOnNulls) {
  KyrGeoFactory factory;
  KyrTestBrep cube(factory);
  cube.MakeClosedCube();
  auto* configuration = new KyrSoftwareConfiguration();
  KyrOrxHashTable* table = nullptr;
  ForgetOwedMembersMet();
  EXPECT_EQ(KyrTopImprintCellServices::GetSeamVerticesOfBody(configuration, cube.BodyItf(), table),
            0);
  EXPECT_EQ(table, nullptr);
  EXPECT_EQ(KyrTopImprintCellServices::GetSeamVerticesOfBody(nullptr, cube.BodyItf(), table),
            KyrTopImprintCellServices::kFailure);
  EXPECT_EQ(KyrTopImprintCellServices::GetSeamVerticesOfBody(configuration, nullptr, table),
            KyrTopImprintCellServices::kFailure);
  EXPECT_TRUE(NoOwedMemberMet());
  configuration->Release();
}
}  // namespace

namespace {
// Mode 0 lays one older attribute over each group of edges of a wire and says so; laid again, it
// finds them and fails without a second attribute; the newer attribute is not laid. A solid is
// not decorated.
TEST(KyrTopImprintAttributeDecoratorTest, WireBodyMode0_OlderAttributeOnceThenFailure) {
  ForgetOwedMembersMet();
  KyrOrxOutput::RedirectStandardToStrings(true);
  KyrGeoFactory factory;
  KyrTestBrep wire(factory);
  wire.MakeWire();
  KyrTestBrep cube(factory);
  cube.MakeClosedCube();
  const std::vector<KyrCell*> edges = {Itf(wire.Edge({0, 0, 0}, {1, 0, 0})),
                                       Itf(wire.Edge({1, 0, 0}, {1, 1, 0})),
                                       Itf(wire.Edge({1, 1, 0}, {1, 1, 1}))};
  auto count = [](const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  };

  EXPECT_TRUE(KyrTopImprintAttributeDecorator::DecorateWireBody(wire.BodyItf(), 0));
  std::vector<KyrOrxAttribute*> laid;
  for (KyrCell* edge : edges) {
    KyrOrxAttribute* attribute = nullptr;
    EXPECT_TRUE(KyrTopImprintCellManager::IsImprintCell(edge, attribute));
    EXPECT_FALSE(KyrTopImprintCellServices::HasImprintAttribut(edge));
    laid.push_back(attribute);
  }
  std::vector<KyrOrxAttribute*> distinct = laid;
  std::sort(distinct.begin(), distinct.end());
  distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
  const std::string first = KyrOrxOutput::GetOut().GetText();
  EXPECT_EQ(count(first, "******* Imprint Creation and Laying : SUCCEEDED ******** \n"),
            static_cast<int>(distinct.size()))
      << first;
  EXPECT_EQ(count(first, "Imprint Laying : FAILED"), 0) << first;

  EXPECT_TRUE(KyrTopImprintAttributeDecorator::DecorateWireBody(wire.BodyItf(), 0));
  const std::string second = KyrOrxOutput::GetOut().GetText().substr(first.size());
  EXPECT_EQ(count(second, "******* Imprint Laying : FAILED ******** \n"),
            static_cast<int>(distinct.size()))
      << second;
  EXPECT_EQ(count(second, "SUCCEEDED"), 0) << second;
  for (size_t i = 0; i < edges.size(); ++i) {
    KyrOrxAttribute* attribute = nullptr;
    EXPECT_TRUE(KyrTopImprintCellManager::IsImprintCell(edges[i], attribute));
    EXPECT_EQ(attribute, laid[i]);
  }

  EXPECT_FALSE(KyrTopImprintAttributeDecorator::DecorateWireBody(cube.BodyItf(), 0));
  EXPECT_FALSE(KyrTopImprintAttributeDecorator::DecorateWireBody(nullptr, 0));
  KyrOrxOutput::RedirectStandardToStrings(false);
  EXPECT_TRUE(NoOwedMemberMet());
}
}  // namespace

namespace {
// A closed wire of two edges on one edge curve of `reference`: the first edge runs from the
// parameter 0 to `mid`, the second from `mid` to `end` (against the curve when `end` is 0, back
// to the start).
struct TwoEdgeWire {
  KyrCell* start = nullptr;
  KyrCell* middle = nullptr;
};
TwoEdgeWire MakeTwoEdgeWire(KyrGeoFactory& factory, KyrTestBrep& brep, KyrCurve* reference,
                            double mid, double end) {
  KyrEdgeCurve* curve = factory.CreateEdgeCurve(reference);
  KyrVqVertex* a = brep.Vertex(reference->EvalPoint(KyrCrvParam(0)));
  KyrVqVertex* b = brep.Vertex(reference->EvalPoint(KyrCrvParam(mid)));
  KyrVqWire* wire = brep.Body()->CreateWireInContainer();
  auto addEdge = [&](KyrVqVertex* from, KyrVqVertex* to, double t0, double t1) {
    KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(brep.Body()->CreateEdge());
    const short orientation = t1 > t0 ? 1 : -1;
    edge->SetCurve(curve, orientation);
    edge->SetStartVertex(from, 1);
    edge->SetEndVertex(to, 1);
    KyrPointOnEdgeCurve* p0 = factory.CreatePointOnEdgeCurve(reference, KyrCrvParam(t0), curve);
    KyrPointOnEdgeCurve* p1 = factory.CreatePointOnEdgeCurve(reference, KyrCrvParam(t1), curve);
    edge->SetVerticesPointsOnEdgeCurve(p0, p1);
    static_cast<KyrMacroPoint*>(from->GetPoint())->AddPoint(p0);
    static_cast<KyrMacroPoint*>(to->GetPoint())->AddPoint(p1);
    wire->AddCellImpl(edge, 1);
  };
  addEdge(a, b, 0, mid);
  addEdge(b, a, mid, end);
  brep.Body()->AddDomain(static_cast<KyrDomain*>(wire->GetInterface()), 3);
  return {Itf(a), Itf(b)};
}

// The seam vertices found in `body`, each at most once.
std::vector<KyrCell*> SeamVertices(KyrBody* body, bool& ok) {
  auto* configuration = new KyrSoftwareConfiguration();
  KyrOrxHashTable* table = nullptr;
  ok = KyrTopImprintCellServices::GetSeamVerticesOfBody(configuration, body, table) == 0;
  std::vector<KyrCell*> found;
  if (table) {
    for (int i = 0; i < table->Size(); ++i) found.push_back(static_cast<KyrCell*>(table->Get(i)));
  }
  delete table;
  configuration->Release();
  return found;
}

// A circle cut in two arcs of its one edge curve: the wire is smooth at both vertices, which are
// its seam vertices. Two edges running forth and back on one line meet sharply: no seam vertex.
TEST(KyrTopImprintCellServicesBodyTest, SeamVertices_TwoArcsOfOneCircleSmoothAtBothEnds) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrTestBrep round(factory);
  KyrCircle* circle = factory.CreateCircle(KyrMathPoint(0, 0, 0),
                                           KyrMathDirection(KyrMathVector(0, 0, 1)), 1.0);
  const TwoEdgeWire arcs = MakeTwoEdgeWire(factory, round, circle, std::numbers::pi,
                                           2 * std::numbers::pi);
  bool ok = false;
  std::vector<KyrCell*> found = SeamVertices(round.BodyItf(), ok);
  EXPECT_TRUE(ok);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_NE(std::find(found.begin(), found.end(), arcs.start), found.end());
  EXPECT_NE(std::find(found.begin(), found.end(), arcs.middle), found.end());

  KyrTestBrep folded(factory);
  MakeTwoEdgeWire(factory, folded, factory.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0)),
                  1.0, 0.0);
  EXPECT_TRUE(SeamVertices(folded.BodyItf(), ok).empty());
  EXPECT_TRUE(ok);
  EXPECT_TRUE(NoOwedMemberMet());
}

// With "Imprint_SharpEdges" defined (in a process of its own), the folded wire's two vertices
// are seam vertices whatever the sharpness.
TEST(KyrTopImprintCellServicesSwitch, SeamVerticesWithSharpEdges_TakenWhateverTheSharpness) {
  ::setenv("Imprint_SharpEdges", "", 1);
  EXPECT_EXIT(
      {
        KyrGeoFactory factory;
        KyrTestBrep folded(factory);
        const TwoEdgeWire ends = MakeTwoEdgeWire(
            factory, folded, factory.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0)),
            1.0, 0.0);
        bool ok = false;
        std::vector<KyrCell*> found = SeamVertices(folded.BodyItf(), ok);
        const bool both = found.size() == 2 &&
                          std::find(found.begin(), found.end(), ends.start) != found.end() &&
                          std::find(found.begin(), found.end(), ends.middle) != found.end();
        std::exit(ok && both ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
  ::unsetenv("Imprint_SharpEdges");
}

// With inputs decorated at every level and "Imprint_ElemToDecorate_Start" 2 and
// "Imprint_ElemToDecorate_End" 3 (in a process of its own), only the second and third manifold
// edges of the open box, in the body's order of edges, are imprinted; its border edges are no
// candidates.
TEST(KyrTopImprintCellServicesSwitch, DecorateForTestsFromTwoToThree_OnlyThoseManifoldEdges) {
  ::setenv("Imprint_ElemToDecorate_Start", "2", 1);
  ::setenv("Imprint_ElemToDecorate_End", "3", 1);
  EXPECT_EXIT(
      {
        KyrOrxVersionningHooks::Force("Imprint_DecorateOrxReplayInputs", 0);
        KyrGeoFactory factory;
        KyrTestBrep box(factory);
        box.MakeOpenShell();
        KyrListPtrKyrCell edges;
        box.BodyItf()->GetAllCells(edges, 1);
        KyrListPtrKyrIOrxObject bodies;
        bodies.Append(box.BodyItf());
        KyrTopImprintCellServices::DecorateForTests(bodies, 1);
        int manifold = 0;
        bool ok = edges.Size() == 12;
        for (KyrCell* edge : edges) {
          const bool inner =
              KyrOrxTopologyImpl::GetImplementVqCell(edge)->GetNbBoundedCells(box.BodyItf(), 1) == 2;
          if (inner) ++manifold;
          const bool expected = inner && (manifold == 2 || manifold == 3);
          if (KyrTopImprintCellServices::HasImprintAttribut(edge) != expected) ok = false;
        }
        std::exit(ok && manifold == 8 ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
  ::unsetenv("Imprint_ElemToDecorate_Start");
  ::unsetenv("Imprint_ElemToDecorate_End");
}

// "Imprint_ElemToDecorate_Uniq" names one manifold edge of the open box by its persistent tag:
// that edge alone is imprinted.
TEST(KyrTopImprintCellServicesSwitch, DecorateForTestsUnique_TheEdgeOfThatPersistentTag) {
  KyrOrxVersionningHooks::Force("Imprint_DecorateOrxReplayInputs", 0);
  ::setenv("Imprint_ElemToDecorate_Uniq", "7777", 1);
  KyrReadOnceHooks::ForgetAll();
  KyrGeoFactory factory;
  KyrTestBrep box(factory);
  box.MakeOpenShell();
  KyrListPtrKyrCell edges;
  box.BodyItf()->GetAllCells(edges, 1);
  KyrCell* chosen = nullptr;
  int manifold = 0;
  for (KyrCell* edge : edges)
    if (KyrOrxTopologyImpl::GetImplementVqCell(edge)->GetNbBoundedCells(box.BodyItf(), 1) == 2 &&
        ++manifold == 4)
      chosen = edge;
  ASSERT_NE(chosen, nullptr);
  chosen->GetBoundImplementation()->SetPersistentTag(7777);
  KyrListPtrKyrIOrxObject bodies;
  bodies.Append(box.BodyItf());
  KyrTopImprintCellServices::DecorateForTests(bodies, 1);
  for (KyrCell* edge : edges) {
    EXPECT_EQ(KyrTopImprintCellServices::HasImprintAttribut(edge), edge == chosen);
  }
  ::unsetenv("Imprint_ElemToDecorate_Uniq");
  KyrOrxVersionningHooks::Unforce("Imprint_DecorateOrxReplayInputs");
  KyrReadOnceHooks::ForgetAll();
}

// The decoration window is read from the environment once per process and read again after the
// process-wide "read again" (as a new process would): two windows in one process each imprint
// their own manifold edges of the open box.
TEST(KyrTopImprintCellServicesSwitch, DecorateForTestsWindow_ReadAgainAfterTheSwitchesChange) {
  struct Window {
    const char* start;
    const char* end;
    int first;
    int last;
  };
  const Window windows[] = {{"2", "3", 2, 3}, {"5", "5", 5, 5}};
  KyrOrxVersionningHooks::Force("Imprint_DecorateOrxReplayInputs", 0);
  for (const Window& window : windows) {
    SCOPED_TRACE(std::string("window ") + window.start + "-" + window.end);
    ::setenv("Imprint_ElemToDecorate_Start", window.start, 1);
    ::setenv("Imprint_ElemToDecorate_End", window.end, 1);
    KyrReadOnceHooks::ForgetAll();
    KyrGeoFactory factory;
    KyrTestBrep box(factory);
    box.MakeOpenShell();
    KyrListPtrKyrCell edges;
    box.BodyItf()->GetAllCells(edges, 1);
    KyrListPtrKyrIOrxObject bodies;
    bodies.Append(box.BodyItf());
    KyrTopImprintCellServices::DecorateForTests(bodies, 1);
    int manifold = 0;
    for (KyrCell* edge : edges) {
      const bool inner =
          KyrOrxTopologyImpl::GetImplementVqCell(edge)->GetNbBoundedCells(box.BodyItf(), 1) == 2;
      if (inner) ++manifold;
      const bool expected = inner && manifold >= window.first && manifold <= window.last;
      EXPECT_EQ(KyrTopImprintCellServices::HasImprintAttribut(edge), expected)
          << "manifold edge " << manifold;
    }
    EXPECT_EQ(manifold, 8);
  }
  ::unsetenv("Imprint_ElemToDecorate_Start");
  ::unsetenv("Imprint_ElemToDecorate_End");
  KyrOrxVersionningHooks::Unforce("Imprint_DecorateOrxReplayInputs");
  KyrReadOnceHooks::ForgetAll();
}
}  // namespace
