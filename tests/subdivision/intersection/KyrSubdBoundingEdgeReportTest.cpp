// Report of intersection vertices between the bounding edges of one model edge: the report onto
// the empty occurrences of a non-manifold edge, the level and the counts that let it run, and
// the release of the session's state when the coupling stops.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KyrCrvParam.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayBoundingEdgeP.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayHomogenizationTableP.h"
#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingEdgeReport.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdIntersectionTest.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSurParam.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqEdge.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"

using namespace KyrSubdIntersectionTest;

namespace {

/// One model edge on a line segment of the plane z = 0, with `count` engine occurrences (the
/// first a bounding edge, the others edge curves), all on the same p-line and oriented with the
/// model edge. Vertices placed inside an occurrence are cut vertices of it.
class NonManifoldEdge {
 public:
  explicit NonManifoldEdge(int count) : brep_(factory_) {
    KyrPlane* plane = factory_.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1));
    pline_ = factory_.CreatePLine(plane, KyrSurParam(0, 0), KyrSurParam(1, 0));
    curve_ = factory_.CreateEdgeCurve(pline_);
    model_ = KyrTestModel::Make(factory_, &KyrVqEdge::CreationOrx)->CastToEdge();
    occurrences_.push_back(&bounding_);
    for (int i = 1; i < count; ++i) others_.push_back(new KyrSubdEdgeCurve);
    for (KyrSubdEdgeCurve* e : others_) occurrences_.push_back(e);
    for (KyrSubdEdge* e : occurrences_) {
      e->SetSupportCurve(pline_);
      e->SetOriVsClass(KyrSubdBooleanTrue);
      model_->LinkOccurence(e);
    }
  }
  ~NonManifoldEdge() {
    for (KyrSubdEdge* e : occurrences_) {
      // Vertices made by the reports are released with the edge.
      while (e->GetLowerDimContentsCount() > 0) {
        KyrSubdIntersectionVertex* v =
            (*e->GetLowerDimContents())[0]->CastToIntersectionVertex();
        v->ClearReportRing();
        v->RemoveFromContainer();
        if (KyrVqVertex* m = v->GetVqVertex()) m->RemoveOccurence(v, 0);
        v->SetClass(nullptr);
        KyrSubdOccurence* dead = v;
        KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
      }
      model_->RemoveOccurence(e, 0);
    }
    for (KyrSubdEdgeCurve* e : others_) delete e;
  }
  NonManifoldEdge(const NonManifoldEdge&) = delete;
  NonManifoldEdge& operator=(const NonManifoldEdge&) = delete;

  /// A vertex of a model vertex of its own at parameter `t`, cut inside occurrence `index`.
  KyrSubdIntersectionVertex* CutAt(int index, double t) {
    KyrSubdIntersectionVertex* v = KyrSubdIntersectionVertex::Create(
        factory_.CreatePointOnEdgeCurve(pline_, KyrCrvParam(t), curve_), pline_, 7);
    v->LinkOnEdgeByKind(occurrences_[index]);
    KyrVqVertex* model = brep_.Vertex(KyrMathPoint(t, 0, 0));
    v->SetClass(model);
    model->LinkOccurence(v);
    return v;
  }
  int Cuts(int index) const { return occurrences_[index]->GetLowerDimContentsCount(); }
  KyrSubdIntersectionVertex* Cut(int index, int k) const {
    return (*occurrences_[index]->GetLowerDimContents())[k]->CastToIntersectionVertex();
  }
  KyrSubdBoundingEdge* Entry() { return &bounding_; }
  KyrVqEdge* Model() const { return model_; }

 private:
  KyrGeoFactory factory_;
  KyrTestBrep brep_;
  KyrPLine* pline_ = nullptr;
  KyrEdgeCurve* curve_ = nullptr;
  KyrVqEdge* model_ = nullptr;
  KyrSubdBoundingEdge bounding_;
  std::vector<KyrSubdEdgeCurve*> others_;
  std::vector<KyrSubdEdge*> occurrences_;
};

class KyrSubdBoundingEdgeReportTest : public OwedMembersCheck {};

TEST_F(KyrSubdBoundingEdgeReportTest, NonManifold_FirstSingleVertexGoesOntoTheEmptyOccurrences) {
  NonManifoldEdge edge(4);
  KyrSubdIntersectionVertex* first = edge.CutAt(1, 0.25);
  KyrSubdIntersectionVertex* second = edge.CutAt(3, 0.75);
  KyrSubdReportIVOnNonManifoldEdge(edge.Entry());
  ASSERT_EQ(edge.Cuts(0), 1);
  ASSERT_EQ(edge.Cuts(2), 1);
  EXPECT_EQ(edge.Cuts(1), 1);
  EXPECT_EQ(edge.Cuts(3), 1);
  for (int index : {0, 2}) {
    SCOPED_TRACE(index);
    KyrSubdIntersectionVertex* reported = edge.Cut(index, 0);
    EXPECT_NE(reported, first);
    EXPECT_EQ(reported->GetVqVertex(), first->GetVqVertex());  // the first carrier's vertex
    EXPECT_EQ(first->FindReportOnEdge(reported->GetSupportEdge()), reported);
  }
  EXPECT_EQ(second->GetReport(), nullptr);
}

TEST_F(KyrSubdBoundingEdgeReportTest, NonManifold_NothingOnAManifoldEdgeOrBesideARicherOccurrence) {
  struct Row {
    const char* name;
    int occurrences;
    std::vector<std::vector<double>> cuts;  // per occurrence
  };
  for (const Row& row : {Row{"TwoOccurrences", 2, {{0.5}, {}}},
                         Row{"OneCarriesTwo", 4, {{}, {0.25}, {0.5, 0.75}, {}}},
                         Row{"NoneCarries", 3, {{}, {}, {}}},
                         Row{"AllCarry", 3, {{0.25}, {0.5}, {0.75}}}}) {
    SCOPED_TRACE(row.name);
    NonManifoldEdge edge(row.occurrences);
    std::vector<int> before;
    for (int i = 0; i < row.occurrences; ++i) {
      for (double t : row.cuts[i]) edge.CutAt(i, t);
      before.push_back(edge.Cuts(i));
    }
    KyrSubdReportIVOnNonManifoldEdge(edge.Entry());
    for (int i = 0; i < row.occurrences; ++i) EXPECT_EQ(edge.Cuts(i), before[i]) << i;
  }
}

TEST_F(KyrSubdBoundingEdgeReportTest, NonManifold_RefusesAnEntryWithoutModelEdge) {
  KyrSubdBoundingEdge alone;
  EXPECT_EQ(SubdCodeOf([&] { KyrSubdReportIVOnNonManifoldEdge(&alone); }), kAbort);
  EXPECT_EQ(SubdCodeOf([&] { KyrSubdReportIVOnNonManifoldEdge(nullptr); }), kAbort);
}

TEST_F(KyrSubdBoundingEdgeReportTest, NonManifoldReportDue_FromTheLevelOnForNonManifoldCounts) {
  struct Row {
    int paired, singles;
    bool due;
  };
  const int at = KyrOrxVersionLevel_RepportIV_Edge4faces;
  for (const Row& row : {Row{0, 0, false}, Row{0, 3, false}, Row{1, 0, false}, Row{1, 1, false},
                         Row{2, 0, false}, Row{2, 1, true}, Row{2, 2, true}, Row{3, 0, true},
                         Row{1, 2, true}, Row{4, 1, true}}) {
    SCOPED_TRACE(testing::Message() << row.paired << " paired, " << row.singles << " singles");
    EXPECT_EQ(KyrSubdIsNonManifoldReportDue(at, row.paired, row.singles), row.due);
    EXPECT_FALSE(KyrSubdIsNonManifoldReportDue(at - 1, row.paired, row.singles));
  }
}

// The whole step: a single without loop must have a wire; the session's report flag is set and
// its current shell left as it was; the multi-volume report that closes the step is owed.
TEST_F(KyrSubdBoundingEdgeReportTest, Report_RefusesALooseSingleAndKeepsTheSessionShell) {
  NonManifoldEdge edge(3);
  KyrSubdArrayBoundingEdgeP pairs;
  KyrSubdArrayIntersectionVertexP vertices;
  KyrSubdArrayOccurenceP occurrences;
  KyrSubdEdgeCurve loose;  // neither loop nor wire
  KyrSubdArrayEdgeP singles;
  singles.Add(&loose);
  KyrGeoFactory factory;
  KyrVqShell* shell = KyrTestModel::Make(factory, &KyrVqShell::CreationOrx)->CastToShell();
  ASSERT_NE(shell, nullptr);
  KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters* parameters) {
    parameters->_CurrentShell = shell;
    EXPECT_EQ(SubdCodeOf([&] {
                KyrSubdBoundingEdgeReport(&pairs, &singles, &vertices, &occurrences);
              }),
              kAbort);
    EXPECT_EQ(parameters->_ReportFlag, 1);
    EXPECT_EQ(parameters->_CurrentShell, shell);
    // Without pair or single, the step runs through the non-manifold report, which has
    // nothing to exchange.
    singles.Reset();
    EXPECT_EQ(OwedMemberOf([&] {
                KyrSubdBoundingEdgeReport(&pairs, &singles, &vertices, &occurrences);
              }),
              "");
    parameters->_CurrentShell = nullptr;
  });
}

// A single edge of a wire has no loop: the coupling drops it from the single array, whatever
// stands after it, and makes no table for it; the edges of loops stay.
TEST_F(KyrSubdBoundingEdgeReportTest, Couple_DropsTheSinglesOfWires) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  KyrVqWire* wire = brep.MakeWire();
  const std::vector<KyrSubdBoundingEdge*> chain = KyrTestModel::ChainOf(wire);
  ASSERT_EQ(chain.size(), 3u);
  KyrSubdArrayBoundingEdgeP pairs;
  KyrSubdArrayIntersectionVertexP vertices;
  KyrSubdArrayOccurenceP occurrences;
  KyrSubdArrayEdgeP singles;
  for (KyrSubdBoundingEdge* edge : chain) singles.Add(edge);
  KyrSubdArrayHomogenizationTableP pairTables, singleTables;
  KyrSubdBoolean answer = KyrSubdBooleanUnset;
  KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters*) {
    answer = KyrSubdCoupleBoundingEdges(&pairs, &singles, &vertices, &occurrences, &pairTables,
                                        &singleTables);
  });
  EXPECT_EQ(answer, KyrSubdBooleanFalse);
  EXPECT_EQ(singles.GetCount(), 0);
  EXPECT_EQ(pairTables.GetCount(), 0);
  EXPECT_EQ(singleTables.GetCount(), 0);
}

// The non-manifold report: a manifold edge (one pair) and no further edge exchange nothing and
// only give every edge its table slot; a pair left incomplete past the first, missing arrays
// and a missing session are refused.
TEST_F(KyrSubdBoundingEdgeReportTest, NonManifoldEdgeReport_NothingOnOnePairRefusesAnIncompletePair) {
  KyrSubdBoundingEdge e0, e1, a;
  KyrSubdArrayIntersectionVertexP vertices;
  KyrSubdArrayOccurenceP occurrences;
  KyrSubdArrayEdgeP further;
  KyrSubdArrayHomogenizationTableP edgeTables, furtherTables;
  KyrSubdArrayBoundingEdgeP pair;
  pair.Add(&e0);
  pair.Add(&e1);
  KyrSubdArrayBoundingEdgeP incomplete;
  for (KyrSubdBoundingEdge* edge : {&e0, &e1, &a}) incomplete.Add(edge);
  EXPECT_EQ(SubdCodeOf([&] {
              KyrSubdNonManifoldEdgeReport(&pair, &further, &edgeTables, &furtherTables, &vertices,
                                           &occurrences);
            }),
            kAbort)
      << "outside a session";
  KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters*) {
    EXPECT_EQ(OwedMemberOf([&] {
                KyrSubdNonManifoldEdgeReport(&pair, &further, &edgeTables, &furtherTables,
                                             &vertices, &occurrences);
              }),
              "");
    EXPECT_EQ(edgeTables.GetCount(), 2);
    EXPECT_EQ(edgeTables[0], nullptr);
    EXPECT_EQ(edgeTables[1], nullptr);
    EXPECT_EQ(furtherTables.GetCount(), 0);
    struct Row {
      const char* name;
      KyrSubdArrayBoundingEdgeP* edges;
      KyrSubdArrayEdgeP* further;
      KyrSubdArrayHomogenizationTableP* tables;
    };
    const Row rows[] = {
        {"an incomplete second pair", &incomplete, &further, &edgeTables},
        {"no further array", &pair, nullptr, &edgeTables},
        {"no table array", &pair, &further, nullptr},
    };
    for (const Row& row : rows) {
      SCOPED_TRACE(row.name);
      EXPECT_EQ(SubdCodeOf([&] {
                  KyrSubdNonManifoldEdgeReport(row.edges, row.further, row.tables, &furtherTables,
                                               &vertices, &occurrences);
                }),
                kAbort);
    }
  });
  edgeTables.DeleteAll();
}

TEST_F(KyrSubdBoundingEdgeReportTest, DeleteAll_DeletesEveryTableAndSkipsNullSlots) {
  KyrSubdEdgeCurve edge;
  KyrSubdArrayHomogenizationTableP tables;
  for (int i = 0; i < 6; ++i) tables.Add(i == 2 ? nullptr : new KyrSubdHomogenizationTable(&edge));
  EXPECT_EQ(tables.GetCount(), 6);  // past the four inline slots
  tables.DeleteAll();
  EXPECT_EQ(tables.GetCount(), 0);
  try {
    tables[-1];
    ADD_FAILURE() << "a negative index is refused";
  } catch (const KyrTopObjInternalError& error) {
    EXPECT_EQ(error.GetCode(), 0x20009);
  }
}

}  // namespace
