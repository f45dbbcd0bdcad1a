// Report of intersection vertices between the bounding edges of one model edge: the report onto
// the empty occurrences of a non-manifold edge, the level and the counts that let it run, and
// the release of the session's state when the coupling stops.

#include <gtest/gtest.h>

#include <ostream>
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
#include "KyrSubdHomogenizationTable.h"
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

// A use that notes the session's orientation-comparison switch when an exchange first asks for
// its loop, and has none, so that the exchange is refused there.
class SwitchProbeEdge : public KyrSubdBoundingEdge {
 public:
  KyrVqLoop* RetrieveLoop() override {
    if (KyrSubdParameters* parameters = KyrSubdSession::GetParameters())
      seen.push_back(parameters->_OrientationComparisonSwitch);
    return nullptr;
  }
  std::vector<KyrSubdBoolean> seen;
};

// The exchanges run with the orientation comparison off, and the report leaves it on whatever
// it was before and however it ends: after a run with nothing to exchange and after a refused
// exchange.
TEST_F(KyrSubdBoundingEdgeReportTest, NonManifoldEdgeReport_ComparisonOffForTheExchangesOnAfter) {
  struct Row {
    const char* name;
    bool exchange;    // one further edge to exchange with the first use (else a lone pair)
    unsigned code;    // what the run raises
  };
  const Row rows[] = {{"nothing to exchange", false, 0u}, {"a refused exchange", true, kAbort}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    SwitchProbeEdge e0, e1, f;
    KyrSubdArrayBoundingEdgeP edges;
    edges.Add(&e0);
    if (!row.exchange) edges.Add(&e1);
    KyrSubdArrayEdgeP further;
    if (row.exchange) further.Add(&f);
    KyrSubdArrayHomogenizationTableP edgeTables, furtherTables;
    KyrSubdArrayIntersectionVertexP vertices;
    KyrSubdArrayOccurenceP occurrences;
    KyrSubdBoolean after = KyrSubdBooleanUnset;
    unsigned code = 1u;
    KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters* parameters) {
      EXPECT_EQ(parameters->_OrientationComparisonSwitch, KyrSubdBooleanTrue) << "by default";
      parameters->_OrientationComparisonSwitch = KyrSubdBooleanFalse;
      code = SubdCodeOf([&] {
        KyrSubdNonManifoldEdgeReport(&edges, &further, &edgeTables, &furtherTables, &vertices,
                                     &occurrences);
      });
      after = parameters->_OrientationComparisonSwitch;
    });
    EXPECT_EQ(code, row.code);
    EXPECT_EQ(after, KyrSubdBooleanTrue);
    if (row.exchange) {
      EXPECT_EQ(e0.seen, std::vector<KyrSubdBoolean>{KyrSubdBooleanFalse});
    } else {
      EXPECT_TRUE(e0.seen.empty());
    }
    edgeTables.DeleteAll();
    furtherTables.DeleteAll();
  }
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

namespace {

// Which pair exchanges: the tables the report creates show it, a table being made for the side
// of an exchange that lacks one. The edge x = y = 1, z in [0, 1] bounds four faces: two of the
// unit cube and two of the box [1, 2] x [1, 2] x [0, 1], made in one body so that they share it;
// its four uses, none cut (all of weight 0), are laid out as the bounding edges and further edges
// of each case; `tables` are the slots that hold a table before the run.
struct PairCase {
  const char* name;
  std::vector<int> edges;    // uses, as the bounding edges
  std::vector<int> further;  // uses, as the further edges
  bool atLevel;              // the session's configuration at the newest level (else none)
  std::vector<int> tables;   // bounding-edge slots with a table before the run
  std::vector<int> furtherTables;
  std::vector<int> expected;         // bounding-edge slots with a table after the run
  std::vector<int> expectedFurther;  // further-edge slots with a table after the run
};
void PrintTo(const PairCase& c, std::ostream* os) { *os << c.name; }

class KyrSubdNonManifoldEdgeReportPairTest : public OwedMembersCheck,
                                             public ::testing::WithParamInterface<PairCase> {
 protected:
  void SetUp() override {
    OwedMembersCheck::SetUp();
    brep_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 1));
    brep_.MakeClosedBox(KyrMathPoint(1, 1, 0), KyrMathPoint(2, 2, 1));
    model_ = brep_.Edge(KyrMathPoint(1, 1, 0), KyrMathPoint(1, 1, 1));
  }
  // Use `index` of the shared edge.
  KyrSubdBoundingEdge* Use(int index) const {
    return model_->GetSubdEdges()[index]->CastToBoundingEdge();
  }
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrVqEdge* model_ = nullptr;
};

std::vector<int> SlotsWithTable(const KyrSubdArrayHomogenizationTableP& tables) {
  std::vector<int> slots;
  for (int i = 0; i < tables.GetCount(); ++i)
    if (tables[i]) slots.push_back(i);
  return slots;
}

TEST_P(KyrSubdNonManifoldEdgeReportPairTest, TablesMadeForTheExchangedSides) {
  const PairCase& c = GetParam();
  ASSERT_NE(model_, nullptr);
  ASSERT_EQ(model_->GetSubdEdgesCount(), 4);
  KyrSubdArrayBoundingEdgeP edges;
  for (int use : c.edges) edges.Add(Use(use));
  KyrSubdArrayEdgeP further;
  for (int use : c.further) further.Add(Use(use));
  KyrSubdArrayHomogenizationTableP edgeTables, furtherTables;
  for (size_t i = 0; i < c.edges.size(); ++i) edgeTables.Add(nullptr);
  for (size_t i = 0; i < c.further.size(); ++i) furtherTables.Add(nullptr);
  for (int slot : c.tables) edgeTables[slot] = new KyrSubdHomogenizationTable(edges[slot], 1);
  for (int slot : c.furtherTables)
    furtherTables[slot] = new KyrSubdHomogenizationTable(further[slot], 1);
  KyrSubdHomogenizationTable* firstFurther =
      furtherTables.GetCount() > 0 ? furtherTables[0] : nullptr;
  KyrSubdArrayIntersectionVertexP vertices;
  KyrSubdArrayOccurenceP occurrences;
  KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
  KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters* parameters) {
    if (c.atLevel) parameters->SetConfiguration(configuration);
    EXPECT_EQ(OwedMemberOf([&] {
                KyrSubdNonManifoldEdgeReport(&edges, &further, &edgeTables, &furtherTables,
                                             &vertices, &occurrences);
              }),
              "");
  });
  configuration->Release();
  EXPECT_EQ(SlotsWithTable(edgeTables), c.expected);
  EXPECT_EQ(SlotsWithTable(furtherTables), c.expectedFurther);
  if (c.edges.empty() && firstFurther) {
    EXPECT_EQ(furtherTables[0], firstFurther) << "the reference keeps its own table";
  }
  edgeTables.DeleteAll();
  furtherTables.DeleteAll();
}
INSTANTIATE_TEST_SUITE_P(
    Cases, KyrSubdNonManifoldEdgeReportPairTest,
    ::testing::Values(
        // The second pair shares use 0 with the first: the two uses not shared exchange.
        PairCase{"SharedEdge_TheTwoOthersExchange", {0, 1, 2, 0}, {}, true, {1}, {}, {1, 2}, {}},
        // Nothing shared, below the level: the first use and the third; the second use is not
        // the reference, so its table meets no partner.
        PairCase{"NoneShared_BelowTheLevel_FirstAndThird", {0, 1, 2, 3}, {}, false, {0}, {},
                 {0, 2}, {}},
        PairCase{"NoneShared_BelowTheLevel_SecondIsNoReference", {0, 1, 2, 3}, {}, false, {1}, {},
                 {1}, {}},
        // At the level, equal weights: the first use and the third.
        PairCase{"NoneShared_AtTheLevel_EqualWeights", {0, 1, 2, 3}, {}, true, {0}, {}, {0, 2},
                 {}},
        // No table on either side: the exchange gets two null tables, none is made.
        PairCase{"NoTables_NoneMade", {0, 1, 2, 3}, {}, true, {}, {}, {}, {}},
        // One pair: every further edge takes the first bounding edge's reports.
        PairCase{"OnePair_FurtherEdgesFromTheFirst", {0, 1}, {2, 3}, true, {0}, {}, {0}, {0, 1}},
        // No bounding edge: the first further edge is the reference and keeps its table.
        PairCase{"NoBoundingEdge_FirstFurtherIsTheReference", {}, {1, 2, 3}, true, {}, {0}, {},
                 {0, 1, 2}}),
    [](const ::testing::TestParamInfo<PairCase>& info) { return std::string(info.param.name); });

}  // namespace
