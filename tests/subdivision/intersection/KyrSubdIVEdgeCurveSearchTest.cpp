// The search for a piece of edge curve joining two vertices across two edges, and what the
// projection closings of missing vertices do with its answer, on vertices placed inside the
// edges of a unit cube with nothing projected onto them.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "KyrCartesianPoint.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrCrvParam.h"
#include "KyrCurve.h"
#include "KyrEdgeCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdArrayProjectionDataP.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdEdge.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdEdgeCurveComputation.h"
#include "KyrSubdFace.h"
#include "KyrSubdIntersectionTest.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdOperation.h"
#include "KyrSubdParameters.h"
#include "KyrSubdProjectionData.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestSessionConfiguration.h"
#include "KyrVqEdge.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"

using namespace KyrSubdIntersectionTest;

namespace {

constexpr const char* kSplitLevel = "Orx_Versionning_SplitWire_KeepSignOnSmoothEdges";
const int kOlder = KyrOrxVersionLevel_Projection_ProjEdgeEdge - 1;

// A vertex inside an edge, of a model vertex, at a point, for the length of a scope.
struct Placed {
  KyrSubdIntersectionVertex vertex;
  // `kind` 7 inside the edge, 1 on its start vertex, 2 on its end vertex.
  Placed(KyrGeoFactory& factory, KyrSubdEdge* edge, KyrVqVertex* model, const KyrMathPoint& at,
         int kind = 7) {
    vertex.SetCuttingKind(kind);
    vertex.LinkOnEdgeByKind(edge);
    vertex.SetClass(model);
    vertex.SetSupportPoint(factory.CreateCartesianPoint(at));
  }
  ~Placed() {
    vertex.SetSupportPoint(nullptr);
    vertex.ClearReportRing();
    vertex.SetClass(nullptr);
    vertex.RemoveFromContainer();
  }
  Placed(const Placed&) = delete;
  Placed& operator=(const Placed&) = delete;
};

class KyrSubdIVEdgeCurveSearchTest : public OwedMembersCheck {
 protected:
  void SetUp() override {
    OwedMembersCheck::SetUp();
    SetFactory(&factory_);
    shell_ = brep_.MakeOpenShell();  // the face x = 1 is missing
    KyrVqEdge* bottom = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
    e1_ = bottom->GetSubdEdges()[0];
    e2_ = bottom->GetSubdEdges()[1];
    elsewhere_ = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(0, 1, 0))->GetSubdEdges()[0];
    m1_ = brep_.Vertex(KyrMathPoint(0.5, 0, 0));
    m2_ = brep_.Vertex(KyrMathPoint(0.25, 0, 0));
  }
  // Runs `work` in a session of `operation` whose current shell is the open cube, with the
  // level of the split rules at `level` (none: the newest).
  void InShell(const std::function<void(KyrSubdParameters*)>& work,
               KyrSubdOperation operation = KyrSubdOperationProjection, int level = -1) {
    KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters* parameters) {
      KyrTestModel::SessionConfiguration configuration(parameters);
      if (level >= 0) parameters->_SoftwareConfiguration->SetOrxLevel(kSplitLevel, level);
      parameters->_OperationType = operation;
      parameters->_CurrentShell = shell_;
      work(parameters);
      parameters->_CurrentShell = nullptr;
    });
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrVqShell* shell_ = nullptr;
  KyrSubdEdge* e1_ = nullptr;
  KyrSubdEdge* e2_ = nullptr;
  KyrSubdEdge* elsewhere_ = nullptr;
  KyrVqVertex* m1_ = nullptr;
  KyrVqVertex* m2_ = nullptr;
};

// ---- The entry of the search ----------------------------------------------------------------

TEST_F(KyrSubdIVEdgeCurveSearchTest, SearchEdgeCurve_RefusesMissingInputs) {
  Placed v(factory_, e1_, m1_, KyrMathPoint(0.5, 0, 0));
  KyrSubdIntersectionVertex bare;  // no model vertex
  struct Row {
    const char* name;
    KyrSubdIntersectionVertex* v;
    KyrSubdEdge* e1;
    KyrSubdEdge* e2;
  };
  const Row rows[] = {
      {"no vertex", nullptr, e1_, e2_},
      {"a vertex without model vertex", &bare, e1_, e2_},
      {"no first edge", &v.vertex, nullptr, e2_},
      {"no second edge", &v.vertex, e1_, nullptr},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSubdEdgeCurveComputation sentinel;
    KyrSubdEdgeCurveComputation* record = &sentinel;
    EXPECT_EQ(SubdCodeOf([&] {
                InShell([&](KyrSubdParameters*) {
                  KyrSubdIntersectionVertex::SearchEdgeCurve(row.v, nullptr, row.e1, row.e2,
                                                             record);
                });
              }),
              kAbort);
    EXPECT_EQ(record, nullptr);
  }
  // The older rule searches between two vertices only.
  KyrSubdEdgeCurveComputation* record = nullptr;
  EXPECT_EQ(SubdCodeOf([&] {
              InShell([&](KyrSubdParameters*) {
                KyrSubdIntersectionVertex::SearchEdgeCurve(&v.vertex, nullptr, e1_, e2_, record);
              }, KyrSubdOperationProjection, kOlder);
            }),
            kAbort);
}

// ---- The older rule ----------------------------------------------------------------------------

TEST_F(KyrSubdIVEdgeCurveSearchTest, SplitOnEdgesBefore_WithoutProjectionDataThePlaceAnswers) {
  struct Row {
    const char* name;
    KyrSubdOperation operation;
    int level;
    bool sameModelVertex;
    KyrMathPoint wAt;
    KyrSubdBoolean expected;
    double gapOfFirstCurve = 0.0;  // the gap stored with the first edge's edge curve
  };
  const KyrMathPoint here(0.5, 0, 0), apart(0.25, 0, 0);
  const Row rows[] = {
      // The tolerance is the first edge's edge curve's: a stored gap wider than the distance
      // joins the two places, whatever the measured gap of the exact curves.
      {"two model vertices within the first edge curve's gap", KyrSubdOperationProjection, kOlder,
       false, apart, KyrSubdBooleanTrue, 0.3},
      {"two model vertices beyond the first edge curve's gap", KyrSubdOperationProjection, kOlder,
       false, apart, KyrSubdBooleanFalse, 0.2},
      {"one model vertex at two places", KyrSubdOperationProjection, kOlder, true, apart,
       KyrSubdBooleanTrue},
      {"two model vertices at one place", KyrSubdOperationProjection, kOlder, false, here,
       KyrSubdBooleanTrue},
      {"two model vertices at two places", KyrSubdOperationProjection, kOlder, false, apart,
       KyrSubdBooleanFalse},
      {"smart projection, older: one model vertex is not enough", KyrSubdOperationSmartProjection,
       kOlder, true, apart, KyrSubdBooleanFalse},
      {"smart projection, older: one place still answers", KyrSubdOperationSmartProjection, kOlder,
       false, here, KyrSubdBooleanTrue},
      {"smart projection with partial solutions: nothing projected pushes them apart",
       KyrSubdOperationSmartProjection, KyrOrxVersionLevel_SmartProject_PartialSolution, false,
       here, KyrSubdBooleanFalse},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ForgetOwedMembersMet();
    Placed v(factory_, e1_, m1_, here);
    Placed w(factory_, e2_, row.sameModelVertex ? m1_ : m2_, row.wAt);
    KyrEdgeCurve* firstCurve = e1_->GetVqEdge()->GetCurve();
    ASSERT_NE(firstCurve, nullptr);
    firstCurve->SetGap(row.gapOfFirstCurve);
    KyrSubdEdgeCurveComputation* record = nullptr;
    KyrSubdBoolean answer = KyrSubdBooleanUnset;
    InShell([&](KyrSubdParameters*) {
      answer = KyrSubdIntersectionVertex::SplitOnEdgesBefore(&v.vertex, &w.vertex, e1_, e2_,
                                                            record);
    }, row.operation, row.level);
    EXPECT_EQ(answer, row.expected);
    EXPECT_EQ(record, nullptr);
    EXPECT_TRUE(NoOwedMemberMet());
  }
}

// With projection data on both sides, the older rule walks the pairs of records: a pair whose
// two records name one confused edge projects nothing between the vertices and is passed over,
// so two vertices apart answer FALSE without a record; a record that names no live confused edge
// is an internal error.
TEST_F(KyrSubdIVEdgeCurveSearchTest, SplitOnEdgesBefore_WalksThePairsOfProjectionRecords) {
  struct Row {
    const char* name;
    bool confusedOnW;  // false: W's record names no confused edge
    bool fails;
  };
  const Row rows[] = {
      {"one confused edge on both sides", true, false},
      {"a record without confused edge", false, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ForgetOwedMembersMet();
    Placed v(factory_, e1_, m1_, KyrMathPoint(0.5, 0, 0));
    Placed w(factory_, e2_, m2_, KyrMathPoint(0.25, 0, 0));
    // An intersection edge in each vertex's face, ending on the vertex's model vertex, whose
    // projection records name the confused edge.
    auto* confused = new KyrSubdConfusedEdge();
    KyrSubdIntersectionEdge* wires[2] = {new KyrSubdIntersectionEdge(nullptr, nullptr, nullptr),
                                         new KyrSubdIntersectionEdge(nullptr, nullptr, nullptr)};
    KyrSubdIntersectionVertex* placed[2] = {&v.vertex, &w.vertex};
    for (int i = 0; i < 2; ++i) {
      wires[i]->SetContainerAndDimension(placed[i]->RetrieveFace(), 1);
      placed[i]->GetVqVertex()->LinkOccurence(wires[i]->GetStart());
      auto* records = new KyrSubdArrayProjectionDataP();
      records->Add(
          new KyrSubdProjectionData(nullptr, i == 1 && !row.confusedOnW ? nullptr : confused));
      wires[i]->SetProjectionSources(records);
    }
    KyrSubdEdgeCurveComputation* record = nullptr;
    KyrSubdBoolean answer = KyrSubdBooleanUnset;
    const std::function<void()> search = [&] {
      InShell(
          [&](KyrSubdParameters*) {
            answer = KyrSubdIntersectionVertex::SplitOnEdgesBefore(&v.vertex, &w.vertex, e1_, e2_,
                                                                   record);
          },
          KyrSubdOperationProjection, kOlder);
    };
    if (row.fails) {
      EXPECT_EQ(SubdCodeOf(search), kAbort);
    } else {
      search();
      EXPECT_EQ(answer, KyrSubdBooleanFalse);
    }
    EXPECT_EQ(record, nullptr);
    EXPECT_TRUE(NoOwedMemberMet());
    for (KyrSubdIntersectionEdge* wire : wires) {
      wire->SetProjectionSources(nullptr);
      wire->GetStart()->GetVqVertex()->RemoveOccurence(wire->GetStart(), 0);
      wire->GetStart()->SetClass(nullptr);
      wire->ResetContainer();
      wire->IsolateAndDelete();
    }
    confused->IsolateAndDelete();
  }
}

// Two vertices apart on the bottom edge, seen from its two faces, each the source of a confused
// edge of that edge projected onto an intersection edge: the limits of the two confused edges at
// the vertices' model vertices are the projected vertices, which share the bottom edge as their
// support; coupled along the bottom edge's curve, they give a record of the two vertices with
// the projected vertices as results and that curve as the piece. Projected at the vertices'
// places the piece has no end points; projected farther than the tolerance from both, its end
// points stand at the projections and both faces are to be homogenised.
TEST_F(KyrSubdIVEdgeCurveSearchTest, SplitOnEdgesBefore_CouplesTheProjectedPairAlongTheEdge) {
  KyrVqEdge* bottom = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrEdgeCurve* curve = bottom->GetCurve();
  const auto at = [&](double t) {
    return factory_.CreatePointOnEdgeCurve(curve, KyrCrvParam(t), curve);
  };
  struct Row {
    const char* name;
    double projectedV, projectedW;  // the parameters where the projections of V and W start
    bool ends;
  };
  const Row rows[] = {
      {"projected at the vertices", 0.5, 0.25, false},
      {"projected apart from them", 0.7, 0.1, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ForgetOwedMembersMet();
    KyrVqVertex* far1 = brep_.Vertex(KyrMathPoint(0.9, 0, 0));
    KyrVqVertex* far2 = brep_.Vertex(KyrMathPoint(0.15, 0.5, 0));
    KyrSubdIntersectionVertex* v = KyrSubdIntersectionVertex::Create(at(0.5), nullptr, 7);
    KyrSubdIntersectionVertex* w = KyrSubdIntersectionVertex::Create(at(0.25), nullptr, 7);
    v->LinkOnEdgeByKind(e1_);
    w->LinkOnEdgeByKind(e2_);
    v->SetClass(m1_);
    w->SetClass(m2_);
    // The confused edges, their start limits on the vertices' model vertices inside E1,
    // projected onto intersection edges between the same model vertices.
    struct Projection {
      KyrSubdConfusedEdge* confused;
      KyrSubdIntersectionEdge result;
      KyrSubdBoundingVertex start, end;
    };
    Projection projections[2];
    const double from[2] = {row.projectedV, row.projectedW}, to[2] = {0.9, 0.15};
    KyrVqVertex* starts[2] = {m1_, m2_};
    KyrVqVertex* ends[2] = {far1, far2};
    for (int i = 0; i < 2; ++i) {
      Projection& p = projections[i];
      p.confused = new KyrSubdConfusedEdge(curve, at(from[i]), at(to[i]), KyrSubdBooleanTrue);
      KyrVqVertex* models[2] = {starts[i], ends[i]};
      for (int k = 0; k < 2; ++k) {
        KyrSubdIntersectionVertex* limit = p.confused->GetExtremityLimit(k == 0 ? 1 : -1);
        limit->SetCuttingKind(7);
        limit->LinkOnEdgeByKind(e1_);
        limit->SetClass(models[k]);
      }
      p.confused->SetOriVsClass(KyrSubdBooleanTrue);
      p.result.LinkStart(&p.start);
      p.result.LinkEnd(&p.end);
      p.start.SetOriVsEdge(KyrSubdBooleanTrue);
      p.end.SetOriVsEdge(KyrSubdBooleanFalse);
      p.start.SetClass(starts[i]);
      p.end.SetClass(ends[i]);
      p.result.SetOriVsClass(KyrSubdBooleanTrue);
      p.confused->SetProjectionResult(&p.result);
    }
    // The intersection edges in the vertices' faces that record the projections.
    KyrSubdIntersectionEdge* wires[2] = {new KyrSubdIntersectionEdge(nullptr, nullptr, nullptr),
                                         new KyrSubdIntersectionEdge(nullptr, nullptr, nullptr)};
    KyrSubdIntersectionVertex* placed[2] = {v, w};
    KyrSubdFace* faces[2] = {v->RetrieveFace(), w->RetrieveFace()};
    const KyrSubdBoolean marks[2] = {faces[0]->GetHomogenize(), faces[1]->GetHomogenize()};
    for (int i = 0; i < 2; ++i) {
      wires[i]->SetContainerAndDimension(faces[i], 1);
      placed[i]->GetVqVertex()->LinkOccurence(wires[i]->GetStart());
      auto* records = new KyrSubdArrayProjectionDataP();
      records->Add(new KyrSubdProjectionData(nullptr, projections[i].confused));
      wires[i]->SetProjectionSources(records);
    }

    KyrSubdEdgeCurveComputation* record = nullptr;
    KyrSubdBoolean answer = KyrSubdBooleanUnset;
    InShell(
        [&](KyrSubdParameters*) {
          answer = KyrSubdIntersectionVertex::SplitOnEdgesBefore(v, w, e1_, e2_, record);
        },
        KyrSubdOperationProjection, kOlder);
    EXPECT_EQ(answer, KyrSubdBooleanTrue);
    EXPECT_TRUE(NoOwedMemberMet());
    if (record) {
      EXPECT_EQ(record->GetFirstInput(), v);
      EXPECT_EQ(record->GetSecondInput(), w);
      EXPECT_EQ(record->GetResultFor(v), projections[0].confused->GetExtremityLimit(1));
      EXPECT_EQ(record->GetResultFor(w), projections[1].confused->GetExtremityLimit(1));
      EXPECT_EQ(record->GetEdgeCurve(), e1_->RetrieveEdgeCurve(nullptr));
      KyrPointOnEdgeCurve* endV = record->GetGeometryFor(v);
      KyrPointOnEdgeCurve* endW = record->GetGeometryFor(w);
      EXPECT_EQ(endV != nullptr, row.ends);
      EXPECT_EQ(endW != nullptr, row.ends);
      if (endV && endW) {
        // At the projected vertices.
        const auto placeOf = [&](int i) {
          return projections[i].confused->GetExtremityLimit(1)->GetPOEC()->GetMathPoint();
        };
        EXPECT_NEAR(endV->GetMathPoint().DistanceTo(placeOf(0)), 0, 1e-9);
        EXPECT_NEAR(endW->GetMathPoint().DistanceTo(placeOf(1)), 0, 1e-9);
      }
      for (KyrSubdFace* face : faces)
        EXPECT_EQ(face->GetHomogenize() == KyrSubdBooleanTrue, row.ends) << "to be homogenised";
    } else {
      ADD_FAILURE() << "no record";
    }
    delete record;

    for (KyrSubdIntersectionEdge* wire : wires) {
      wire->SetProjectionSources(nullptr);
      wire->GetStart()->GetVqVertex()->RemoveOccurence(wire->GetStart(), 0);
      wire->GetStart()->SetClass(nullptr);
      wire->ResetContainer();
      wire->IsolateAndDelete();
    }
    for (int i = 0; i < 2; ++i) faces[i]->SetHomogenizeMark(static_cast<int8_t>(marks[i]));
    std::vector<KyrSubdOccurence*> dead{v, w};
    for (Projection& p : projections) {
      p.confused->SetProjectionResult(nullptr);
      p.start.SetClass(nullptr);
      p.end.SetClass(nullptr);
      p.result.SetStart(nullptr);
      p.result.SetEnd(nullptr);
      dead.push_back(p.confused);
      dead.push_back(p.confused->GetExtremityLimit(1));
      dead.push_back(p.confused->GetExtremityLimit(-1));
    }
    for (KyrSubdOccurence* occurrence : dead) occurrence->Isolate();
    for (KyrSubdOccurence* occurrence : dead)
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
  }
}

// ---- The newer rule ----------------------------------------------------------------------------

TEST_F(KyrSubdIVEdgeCurveSearchTest, SplitOnEdges_NothingProjectedGivesNoPiece) {
  struct Row {
    const char* name;
    bool withW;
  };
  const Row rows[] = {{"from the vertex alone", false}, {"between two vertices", true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Placed v(factory_, e1_, m1_, KyrMathPoint(0.5, 0, 0));
    Placed w(factory_, e2_, m1_, KyrMathPoint(0.5, 0, 0));
    KyrSubdEdgeCurveComputation* record = nullptr;
    int anything = 0;
    void* extra = &anything;
    KyrSubdBoolean answer = KyrSubdBooleanUnset;
    InShell([&](KyrSubdParameters*) {
      answer = KyrSubdIntersectionVertex::SearchEdgeCurveWithExtraOutput(
          &v.vertex, row.withW ? &w.vertex : nullptr, e1_, e2_, record, &extra);
    });
    EXPECT_EQ(answer, KyrSubdBooleanFalse);
    EXPECT_EQ(record, nullptr);
    EXPECT_EQ(extra, nullptr);
    EXPECT_TRUE(NoOwedMemberMet());
  }
}

TEST_F(KyrSubdIVEdgeCurveSearchTest, SplitOnEdges_AMissingReportEdgeIsAnErrorInsideItsWindow) {
  struct Row {
    const char* name;
    int level;
    unsigned int code;  // 0: answers FALSE
  };
  const Row rows[] = {
      {"inside the window", KyrOrxVersionLevel_RepportIV_Edge4faces - 1, kAbort},
      {"from the four-faces report on", KyrOrxVersionLevel_RepportIV_Edge4faces, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Placed v(factory_, elsewhere_, m1_, KyrMathPoint(0, 0.5, 0));  // on neither edge
    KyrSubdEdgeCurveComputation* record = nullptr;
    KyrSubdBoolean answer = KyrSubdBooleanUnset;
    const unsigned int code = SubdCodeOf([&] {
      InShell([&](KyrSubdParameters*) {
        answer = KyrSubdIntersectionVertex::SplitOnEdges(&v.vertex, nullptr, e1_, e2_, record,
                                                         nullptr);
      }, KyrSubdOperationProjection, row.level);
    });
    EXPECT_EQ(code, row.code);
    if (row.code == 0) {
      EXPECT_EQ(answer, KyrSubdBooleanFalse);
    }
    EXPECT_EQ(record, nullptr);
  }
}

// V and W stand at one place on the two uses of the bottom edge, each projected by a confused
// edge of the edge (0,0,0)-(0,1,0) that degenerated into a vertex: the limits of the two
// confused edges are the candidates of V and W. Before coupling, the limit confusion test of the
// projected vertices makes their model vertices one when their limits stand at one place. From
// the vertex-projection level on, a refused first pair gives way to another pair of candidates
// that passes: the far limit of V's projection, on V's model vertex too.
TEST_F(KyrSubdIVEdgeCurveSearchTest, SplitOnEdges_ProjectedLimitsAtOnePlaceBecomeOne) {
  const int newest = KyrOrxVersionLevel_Sewing_VertexProjection;
  struct Row {
    const char* name;
    int level;
    bool farOnV;  // the far limit of V's projection stands for V's model vertex too
    double wAt;   // where the limit of W's projection stands along the edge
    bool merged;  // the projected vertices end on one model vertex
  };
  const Row rows[] = {
      {"the two limits at one place", newest, false, 0.2, true},
      {"the two limits apart", newest, false, 0.6, false},
      {"apart, V's far limit at W's place: retried", newest, true, 0.6, true},
      {"apart, V's far limit at W's place, below the retry level", newest - 1, true, 0.6, false},
  };
  KyrVqEdge* side = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(0, 1, 0));
  KyrEdgeCurve* curve = side->GetCurve();
  KyrSubdEdge* x = side->GetSubdEdges()[0];
  // The point of the side edge at y = t.
  const auto at = [&](double t) {
    KyrPointOnEdgeCurve* origin = x->GetStart()->GetPOEC();
    KyrPointOnEdgeCurve* far = x->GetEnd()->GetPOEC();
    const double p0 = origin->GetParam().GetParam(), p1 = far->GetParam().GetParam();
    const double y0 = origin->GetMathPoint().GetY(), y1 = far->GetMathPoint().GetY();
    return factory_.CreatePointOnEdgeCurve(
        curve, KyrCrvParam(p0 + (t - y0) / (y1 - y0) * (p1 - p0)), curve);
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ForgetOwedMembersMet();
    // Model vertices of the row alone: a merge may take one away.
    const auto model = [&] {
      return KyrTestModel::Make(factory_, &KyrVqVertex::CreationOrx)->CastToVertex();
    };
    KyrVqVertex* mv = model();
    KyrVqVertex* mw = model();
    // V and W in the middle of the bottom edge.
    KyrEdgeCurve* bottom = e1_->RetrieveEdgeCurve(nullptr);
    const double middle = 0.5 * (e1_->GetStart()->GetPOEC()->GetParam().GetParam() +
                                 e1_->GetEnd()->GetPOEC()->GetParam().GetParam());
    KyrSubdIntersectionVertex* placed[2];
    KyrSubdEdge* uses[2] = {e1_, e2_};
    KyrVqVertex* models[2] = {mv, mw};
    for (int i = 0; i < 2; ++i) {
      placed[i] = KyrSubdIntersectionVertex::Create(
          factory_.CreatePointOnEdgeCurve(bottom, KyrCrvParam(middle), bottom), nullptr, 7);
      placed[i]->LinkOnEdgeByKind(uses[i]);
      models[i]->LinkOccurence(placed[i]);  // the model vertex hands its projection data over
    }
    KyrSubdIntersectionVertex resultA, resultB;  // what the projections degenerated into
    struct Limits {
      double from, to;
      KyrVqVertex* models[2];
    };
    const Limits limits[2] = {
        {0.2, 0.6, {mv, row.farOnV ? mv : model()}},
        {row.wAt, 0.95, {mw, model()}},
    };
    KyrSubdConfusedEdge* projections[2];
    KyrSubdIntersectionVertex* results[2] = {&resultA, &resultB};
    for (int i = 0; i < 2; ++i) {
      projections[i] =
          new KyrSubdConfusedEdge(curve, at(limits[i].from), at(limits[i].to), KyrSubdBooleanTrue);
      for (int k = 0; k < 2; ++k) {
        KyrSubdIntersectionVertex* limit = projections[i]->GetExtremityLimit(k == 0 ? 1 : -1);
        limit->SetCuttingKind(7);
        limit->LinkOnEdgeByKind(x);
        limits[i].models[k]->LinkOccurence(limit);
      }
      projections[i]->SetProjectionResult(results[i]);
      placed[i]->LinkProjectionData(new KyrSubdProjectionData(nullptr, projections[i]));
    }
    KyrSubdIntersectionVertex* onV[2] = {projections[0]->GetExtremityLimit(1),
                                         projections[0]->GetExtremityLimit(-1)};
    KyrSubdIntersectionVertex* onW = projections[1]->GetExtremityLimit(1);

    KyrSubdEdgeCurveComputation* record = nullptr;
    KyrSubdBoolean answer = KyrSubdBooleanUnset;
    InShell(
        [&](KyrSubdParameters*) {
          answer = KyrSubdIntersectionVertex::SplitOnEdges(placed[0], placed[1], e1_, e2_, record,
                                                           nullptr);
        },
        KyrSubdOperationProjection, row.level);
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(answer, KyrSubdBooleanFalse) << "the projected vertices lie off the bottom edge";
    EXPECT_EQ(record, nullptr);
    const bool merged =
        onW->GetVqVertex() == onV[0]->GetVqVertex() || onW->GetVqVertex() == onV[1]->GetVqVertex();
    EXPECT_EQ(merged, row.merged);
    EXPECT_EQ(onW->GetVqVertex() != mw, row.merged) << "W's model vertex is the one absorbed";
    delete record;

    std::vector<KyrSubdOccurence*> dead{placed[0], placed[1]};
    for (int i = 0; i < 2; ++i) {
      placed[i]->SetProjectionSources(nullptr);
      projections[i]->SetProjectionResult(nullptr);
      dead.push_back(projections[i]);
      dead.push_back(projections[i]->GetExtremityLimit(1));
      dead.push_back(projections[i]->GetExtremityLimit(-1));
    }
    for (KyrSubdOccurence* occurrence : dead) occurrence->Isolate();
    for (KyrSubdOccurence* occurrence : dead)
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
  }
}

// ---- What the projection closings do with the answer -----------------------------------------

TEST_F(KyrSubdIVEdgeCurveSearchTest, CloseMissingByProjection_OnePointOnOneCarrierIsLeftToTheMerge) {
  // Below the edge-to-edge level, two vertices of one edge at one place are joined by the older
  // rule and left to the merge of their model vertices (status 2), no report made.
  Placed a(factory_, e1_, m1_, KyrMathPoint(0.5, 0, 0));
  Placed b(factory_, e1_, m2_, KyrMathPoint(0.5, 0, 0));
  struct Row {
    const char* name;
    int level;
    double distance;
    int result;
    int status;
  };
  const Row rows[] = {
      {"older rule, within the resolution", kOlder, 0.0, 1, 2},
      {"newer rule, nothing projected", -1, 0.0, -1, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    int result = 0;
    int status = 0;
    InShell([&](KyrSubdParameters*) {
      result = KyrSubdIntersectionVertex::CloseMissingByProjection(
          &a.vertex, &b.vertex, e1_->GetVqEdge(), row.distance, status);
    }, KyrSubdOperationProjection, row.level);
    EXPECT_EQ(result, row.result);
    EXPECT_EQ(status, row.status);
    EXPECT_EQ(a.vertex.GetReport(), nullptr);
    EXPECT_TRUE(NoOwedMemberMet());
  }
}

TEST_F(KyrSubdIVEdgeCurveSearchTest, CloseMissingByProjection_TwoPlacesApartCloseNothing) {
  Placed a(factory_, e2_, m1_, KyrMathPoint(0.5, 0, 0));
  Placed b(factory_, e1_, m2_, KyrMathPoint(0.25, 0, 0));
  for (const int level : {kOlder, -1}) {
    SCOPED_TRACE(level);
    int result = 0;
    int status = 0;
    InShell([&](KyrSubdParameters*) {
      result = KyrSubdIntersectionVertex::CloseMissingByProjection(&a.vertex, &b.vertex,
                                                                   e1_->GetVqEdge(), 0.0, status);
    }, KyrSubdOperationProjection, level);
    EXPECT_EQ(result, -1);
    EXPECT_EQ(status, 1);
    EXPECT_TRUE(NoOwedMemberMet());
  }
}

TEST_F(KyrSubdIVEdgeCurveSearchTest, CloseAloneMissingByProjection_FindsNothingWithoutPiece) {
  // From the vertex alone only the newer rule searches; below its level nothing is found.
  for (const int level : {kOlder, -1}) {
    SCOPED_TRACE(level);
    Placed v(factory_, e1_, m1_, KyrMathPoint(0.5, 0, 0));
    v.vertex.SetPotentialMissing(KyrSubdBooleanTrue);
    KyrSubdIntersectionVertex* other = &v.vertex;
    int answer = 0;
    InShell([&](KyrSubdParameters*) {
      answer = KyrSubdIntersectionVertex::CloseAloneMissingByProjection(&v.vertex, shell_, other);
    }, KyrSubdOperationProjection, level);
    EXPECT_EQ(answer, -1);
    EXPECT_EQ(other, nullptr);
    EXPECT_EQ(v.vertex.GetPotentialMissing(), KyrSubdBooleanTrue);
    EXPECT_TRUE(NoOwedMemberMet());
  }
}

// ---- The common support of two projected vertices ---------------------------------------------

TEST_F(KyrSubdIVEdgeCurveSearchTest, FindCommonSupport_OneEdgeOrEdgesJoinedAtAVertex) {
  KyrSubdEdge* top = brep_.Edge(KyrMathPoint(0, 1, 0), KyrMathPoint(1, 1, 0))->GetSubdEdges()[0];
  KyrSubdBoundingVertex* corner = elsewhere_->GetStart();  // at the origin, like e1_'s start
  ASSERT_NE(corner, nullptr);
  KyrSubdBoundingVertex* beside = corner->GetAdjacentVertex();
  ASSERT_NE(beside, nullptr);
  KyrSubdEdge* besideEdge = beside->GetEdge();
  struct Row {
    const char* name;
    KyrSubdEdge* aEdge;
    int aKind;
    KyrSubdEdge* bEdge;
    int bKind;
    int level;
    KyrSubdBoolean expected;
    int flag;
    KyrSubdOccurence* edge0;
    KyrSubdOccurence* edge1;
    bool commonVertices;
  };
  const Row rows[] = {
      {"inside one edge", e1_, 7, e1_, 7, -1, KyrSubdBooleanTrue, -1, nullptr, nullptr, false},
      {"inside two edges", e1_, 7, elsewhere_, 7, -1, KyrSubdBooleanFalse, -1, nullptr, nullptr,
       false},
      {"older: inside two edges that meet", e1_, 7, elsewhere_, 7, kOlder, KyrSubdBooleanTrue, 1,
       e1_, elsewhere_, true},
      {"older: inside two edges apart", e1_, 7, top, 7, kOlder, KyrSubdBooleanFalse, -1, nullptr,
       nullptr, false},
      {"on one model vertex", elsewhere_, 1, besideEdge, beside == besideEdge->GetStart() ? 1 : 2,
       -1, KyrSubdBooleanTrue, 1, corner, beside, false},
      {"on a vertex of the edge the other is inside", elsewhere_, 1, elsewhere_, 7, -1,
       KyrSubdBooleanTrue, -1, nullptr, nullptr, false},
      {"on a vertex next to the edge the other is inside", elsewhere_, 1, besideEdge, 7, -1,
       KyrSubdBooleanTrue, 1, corner, beside, false},
      {"older: inside an edge next to the vertex the other is on", besideEdge, 7, elsewhere_, 1,
       kOlder, KyrSubdBooleanTrue, 1, beside, corner, false},
      {"on a vertex away from the edge", elsewhere_, 1, top, 7, -1, KyrSubdBooleanFalse, -1,
       nullptr, nullptr, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Placed a(factory_, row.aEdge, m1_, KyrMathPoint(0, 0, 0), row.aKind);
    Placed b(factory_, row.bEdge, m2_, KyrMathPoint(0, 0, 0), row.bKind);
    int flag = 0;
    KyrSubdOccurence *edge0 = nullptr, *edge1 = nullptr, *vertex0 = nullptr, *vertex1 = nullptr;
    KyrSubdBoolean answer = KyrSubdBooleanUnset;
    InShell([&](KyrSubdParameters*) {
      answer = KyrSubdIntersectionVertex::FindCommonSupport(&a.vertex, &b.vertex, flag, edge0,
                                                            edge1, vertex0, vertex1);
    }, KyrSubdOperationProjection, row.level);
    EXPECT_EQ(answer, row.expected);
    EXPECT_EQ(flag, row.flag);
    EXPECT_EQ(edge0, row.edge0);
    EXPECT_EQ(edge1, row.edge1);
    if (row.commonVertices) {
      ASSERT_NE(vertex0, nullptr);
      ASSERT_NE(vertex1, nullptr);
      EXPECT_EQ(vertex0->GetClass(), vertex1->GetClass());
    } else {
      EXPECT_EQ(vertex0, nullptr);
      EXPECT_EQ(vertex1, nullptr);
    }
    EXPECT_TRUE(NoOwedMemberMet());
  }
}

// ---- The shell's comparison of missing vertices by projection --------------------------------

// A point on the edge curve of `edge` at `fraction` of the way from its start to its end.
KyrPointOnEdgeCurve* PointAlong(KyrGeoFactory& factory, KyrSubdEdge* edge, double fraction) {
  KyrPointOnEdgeCurve* start = edge->GetStart()->GetPOEC();
  KyrPointOnEdgeCurve* end = edge->GetEnd()->GetPOEC();
  KyrCurve* curve = nullptr;
  KyrCrvParam from, to;
  if (!start || !end || !start->GetPair(1, curve, from) || !end->GetPair(1, curve, to))
    return nullptr;
  const double t = from.GetParam() + fraction * (to.GetParam() - from.GetParam());
  return factory.CreatePointOnEdgeCurve(curve, KyrCrvParam(t), start->GetEdgeCurve());
}

TEST_F(KyrSubdIVEdgeCurveSearchTest, CompareMissingWithMissing_AFailedComparisonKeepsHeldReports) {
  // v and w lie on the two engine edges of one model edge; w holds a report on v's edge from
  // earlier. Their comparison by projection fails (nothing projected): the report w held stays.
  KyrPointOnEdgeCurve* atV = PointAlong(factory_, e1_, 0.5);
  KyrPointOnEdgeCurve* atReport = PointAlong(factory_, e1_, 0.25);
  ASSERT_NE(atV, nullptr);
  ASSERT_NE(atReport, nullptr);
  Placed v(factory_, e1_, m1_, KyrMathPoint(0.5, 0, 0));
  v.vertex.SetSupportPoint(atV);
  Placed w(factory_, e2_, m2_, KyrMathPoint(0.75, 0, 0));
  auto* held = new KyrSubdIntersectionVertex();
  held->SetCuttingKind(7);
  held->LinkOnEdgeByKind(e1_);
  held->SetClass(m2_);
  held->SetSupportPoint(atReport);
  w.vertex.SetReport(held);
  held->SetReport(&w.vertex);
  v.vertex.SetPotentialMissing(KyrSubdBooleanFalse);
  w.vertex.SetPotentialMissing(KyrSubdBooleanFalse);

  KyrSubdGarbageCollector garbage;
  KyrSubdArrayIntersectionVertexP list;
  list.Add(&v.vertex);
  list.Add(&w.vertex);
  InShell([&](KyrSubdParameters* parameters) {
    parameters->_GarbageCollector = &garbage;
    shell_->CompareMissingWithMissing(list, nullptr);
    parameters->_GarbageCollector = nullptr;
  });
  EXPECT_TRUE(KyrSubdOccurence::IsLive(held));
  EXPECT_EQ(w.vertex.GetReport(), held);
  EXPECT_EQ(list.GetCount(), 2);  // nothing solved
  EXPECT_TRUE(NoOwedMemberMet());
  if (KyrSubdOccurence::IsLive(held)) {
    w.vertex.ClearReportRing();
    held->SetSupportPoint(nullptr);
    held->SetClass(nullptr);
    held->RemoveFromContainer();
    delete held;
  }
}

}  // namespace
