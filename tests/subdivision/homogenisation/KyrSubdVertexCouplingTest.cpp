// The intersection vertex's coupling members: the edge two vertices share, the representative of
// two vertices, the sides of reports, the coincidence by distance and the coupling criterion.

#include <gtest/gtest.h>

#include <vector>

#include "KyrCrvParam.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayMemVertexP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdEdgeCurveComputation.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdHomogenisationTest.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSurParam.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

using KyrTestModel::SubdCodeOf;

namespace {

constexpr unsigned kAbort = 0x2000d;

// Three edges along the x axis meeting end to end: e from 0 to 10, g from 10 to 20 (its start
// adjacent to e's end), and h apart from both; vertices made on them.
class KyrSubdVertexCouplingTest : public ::testing::Test, public KyrSubdLineFixture {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    for (KyrSubdEdgeCurve** edge : {&e_, &g_, &h_}) {
      *edge = new KyrSubdEdgeCurve(pline_, Point(0.0), Point(1.0));
    }
    e_->GetEnd()->SetAdjacentVertex(g_->GetStart());
  }
  void TearDown() override {
    ReleaseVertices();
    e_->GetEnd()->SetAdjacentVertex(nullptr);
    for (KyrSubdEdgeCurve* edge : {e_, g_, h_}) edge->IsolateAndDelete();
    EXPECT_TRUE(NoOwedMemberMet());
  }

  KyrVqVertex* Model() { return ModelVertex(); }
  // A vertex on `edge` at location `kind` (1 start, 2 end, 7 inside at `t`).
  KyrSubdIntersectionVertex* On(KyrSubdEdgeCurve* edge, int kind, double t = 0.5,
                                KyrVqVertex* model = nullptr) {
    return Vertex(edge, kind, t, model);
  }

  KyrSubdEdgeCurve* e_ = nullptr;
  KyrSubdEdgeCurve* g_ = nullptr;
  KyrSubdEdgeCurve* h_ = nullptr;
};

}  // namespace

TEST_F(KyrSubdVertexCouplingTest, FindCommonEdge_ByWhereEachVertexLies) {
  KyrSubdIntersectionVertex* inE = On(e_, 7);
  KyrSubdIntersectionVertex* alsoInE = On(e_, 7, 0.7);
  KyrSubdIntersectionVertex* inH = On(h_, 7);
  KyrSubdIntersectionVertex* atEndOfE = On(e_, 2, 1.0);     // on e's end, adjacent to g's start
  KyrSubdIntersectionVertex* atStartOfG = On(g_, 1, 0.0);   // the same place seen from g
  KyrSubdIntersectionVertex* inG = On(g_, 7);
  KyrSubdIntersectionVertex* atStartOfH = On(h_, 1, 0.0);
  struct Row {
    const char* name;
    KyrSubdIntersectionVertex* a;
    KyrSubdIntersectionVertex* b;
    KyrSubdEdge* expected;
  };
  const Row rows[] = {
      {"one edge", inE, alsoInE, e_},
      {"two edges", inE, inH, nullptr},
      {"in an edge and at its end", inE, atEndOfE, e_},
      {"at a vertex and in the edge of its adjacent vertex", atEndOfE, inG, g_},
      {"in an edge and at the end of another", inH, atEndOfE, nullptr},
      {"two vertices of one place", atEndOfE, atStartOfG, e_},
      {"two vertices apart", atEndOfE, atStartOfH, nullptr},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(KyrSubdIntersectionVertex::FindCommonEdge(row.a, row.b), row.expected);
    EXPECT_EQ(KyrSubdIntersectionVertex::FindCommonEdge(row.b, row.a) != nullptr,
              row.expected != nullptr);
  }
  // A vertex in a face shares no edge.
  KyrSubdFaceSurface face;
  KyrSubdIntersectionVertex inFace;
  inFace.SetContainerAndDimension(&face, 2);
  EXPECT_EQ(KyrSubdIntersectionVertex::FindCommonEdge(&inFace, inE), nullptr);
  inFace.ResetContainer();
  KyrSubdIntersectionVertex loose;
  EXPECT_EQ(SubdCodeOf([&] { KyrSubdIntersectionVertex::FindCommonEdge(&loose, inE); }), kAbort);
}

TEST_F(KyrSubdVertexCouplingTest, ChooseRepresentative_PrefersAVertexOnAVertex) {
  KyrVqVertex* shared = Model();
  e_->GetEnd()->SetClass(shared);
  g_->GetStart()->SetClass(shared);
  KyrSubdIntersectionVertex* atEndOfE = On(e_, 2, 1.0);
  KyrSubdIntersectionVertex* atStartOfG = On(g_, 1, 0.0);
  KyrSubdIntersectionVertex* atStartOfH = On(h_, 1, 0.0);
  KyrSubdIntersectionVertex* inE = On(e_, 7);
  EXPECT_EQ(KyrSubdIntersectionVertex::ChooseRepresentative(atEndOfE, atStartOfG), atEndOfE);
  EXPECT_EQ(KyrSubdIntersectionVertex::ChooseRepresentative(atEndOfE, atStartOfH), nullptr);
  EXPECT_EQ(KyrSubdIntersectionVertex::ChooseRepresentative(inE, atStartOfH), atStartOfH);
  EXPECT_EQ(KyrSubdIntersectionVertex::ChooseRepresentative(atStartOfH, inE), atStartOfH);
  // Both inside edges: the one bounded by more confused edges, the first on a tie.
  KyrSubdIntersectionVertex* inG = On(g_, 7);
  EXPECT_EQ(KyrSubdIntersectionVertex::ChooseRepresentative(inE, inG), inE);
  EXPECT_EQ(KyrSubdIntersectionVertex::ChooseRepresentative(inG, inE), inG);
  KyrSubdConfusionLimitVertex limit;
  limit.SetEdge(h_);
  limit.SetOriVsEdge(KyrSubdBooleanTrue);
  inG->SetConfusionLimit(0, &limit);
  EXPECT_EQ(KyrSubdIntersectionVertex::ChooseRepresentative(inE, inG), inG);
  inG->UnlinkConfusionLimit(0);
  limit.SetEdge(nullptr);
  e_->GetEnd()->SetClass(nullptr);
  g_->GetStart()->SetClass(nullptr);
}

TEST_F(KyrSubdVertexCouplingTest, CoupledEdgeEdge_WithoutStandInsComparesTheDistance) {
  SetFactory(&factory_);
  struct Unset {
    ~Unset() { SetFactory(nullptr); }
  } unset;
  const double r = GetFactoryResolution();
  KyrSubdIntersectionVertex* a = On(e_, 7, 0.5);
  struct Row {
    const char* name;
    double offset;  // along the edge, in model length (the edge is 10 long)
    int expected;
  };
  const Row rows[] = {
      {"same place", 0.0, 1},
      {"just inside the resolution", 0.9 * r, 1},
      {"beyond it", 1.1 * r, -1},
  };
  // Mode 1 adds the gap of the first edge's edge curve: none for a single p-line.
  KyrVqEdge* model = ModelEdge();
  model->SetGeometry(curve_, 1);
  e_->SetClass(model);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSubdIntersectionVertex* b = On(h_, 7, 0.5 + row.offset / 10.0);
    for (int mode : {0, 1}) {
      EXPECT_EQ(
          KyrSubdIntersectionVertex::AreCoupledEdgeEdge(a, e_, h_, b, nullptr, nullptr, mode),
          row.expected)
          << "mode " << mode;
    }
  }
  e_->SetClass(nullptr);
  EXPECT_EQ(SubdCodeOf([&] {
              KyrSubdIntersectionVertex::AreCoupledEdgeEdge(a, e_, nullptr, a, nullptr, nullptr,
                                                            0);
            }),
            kAbort);
}

// Stand-ins that are no intersection vertices would be deposited on the edges of their faces:
// a known stand-in lying in a face, or stand-ins without faces, leave nothing to compare on.
TEST_F(KyrSubdVertexCouplingTest, CoupledEdgeEdge_StandInsWithNothingToDepositOnAreApart) {
  SetFactory(&factory_);
  struct Unset {
    ~Unset() { SetFactory(nullptr); }
  } unset;
  KyrSubdIntersectionVertex* a = On(e_, 7, 0.5);
  KyrSubdIntersectionVertex* b = On(h_, 7, 0.5);
  KyrSubdFaceSurface face;
  KyrSubdIntersectionVertex inFace;
  inFace.SetContainerAndDimension(&face, 2);
  KyrSubdVertex* bare = h_->GetStart();  // a bounding vertex of an edge in no face
  struct Row {
    const char* name;
    KyrSubdVertex* x;
    KyrSubdVertex* y;
  };
  const Row rows[] = {
      {"the known one in a face", &inFace, bare},
      {"the known one in a face, second", bare, &inFace},
      {"both without faces", bare, g_->GetStart()},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(KyrSubdIntersectionVertex::AreCoupledEdgeEdge(a, e_, h_, b, row.x, row.y, 0), -1);
  }
  EXPECT_TRUE(NoOwedMemberMet());
  inFace.ResetContainer();
}

TEST_F(KyrSubdVertexCouplingTest, CouplingCriterion_ByTheModelVertices) {
  KyrVqVertex* shared = Model();
  KyrSubdIntersectionVertex* a = On(e_, 7, 0.5, shared);
  KyrSubdIntersectionVertex* b = On(h_, 7, 0.5, shared);
  KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters*) {
    KyrSubdEdgeCurveComputation* record = nullptr;
    EXPECT_EQ(KyrSubdIntersectionVertex::AreCompatibleForCoupling(a, nullptr, e_, h_, record),
              -1);
    EXPECT_EQ(KyrSubdIntersectionVertex::AreCompatibleForCoupling(a, b, e_, h_, record), 1);
    EXPECT_EQ(record, nullptr);
  });
  // Outside a session there are no parameters to read.
  KyrSubdEdgeCurveComputation* record = nullptr;
  EXPECT_EQ(SubdCodeOf([&] {
              KyrSubdIntersectionVertex::AreCompatibleForCoupling(a, b, e_, h_, record);
            }),
            kAbort);
}

TEST_F(KyrSubdVertexCouplingTest, SiblingsOnACell_AmongTheVerticesOfTheModelVertex) {
  KyrVqEdge* shared = ModelEdge();
  e_->SetClass(shared);
  h_->SetClass(shared);
  g_->SetClass(ModelEdge());
  KyrVqVertex* model = ModelVertex();
  KyrSubdIntersectionVertex* v = On(e_, 7, 0.5, model);
  KyrSubdIntersectionVertex* w = On(h_, 7, 0.5, model);
  KyrSubdArrayMemVertexP& siblings = model->GetSubdVertices();
  siblings.Add(v);
  siblings.Add(w);
  struct Row {
    const char* name;
    KyrSubdEdge* occurrence;
    KyrSubdBoolean onCell, onCellOnly;
  };
  const Row rows[] = {
      {"the sibling's own edge", h_, KyrSubdBooleanTrue, KyrSubdBooleanFalse},
      {"another occurrence of its model edge", e_, KyrSubdBooleanTrue, KyrSubdBooleanTrue},
      {"another model edge", g_, KyrSubdBooleanFalse, KyrSubdBooleanFalse},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(KyrSubdIntersectionVertex::HasSiblingOnCell(v, row.occurrence), row.onCell);
    EXPECT_EQ(KyrSubdIntersectionVertex::HasSiblingOnCellOnly(v, row.occurrence), row.onCellOnly);
  }
  EXPECT_EQ(SubdCodeOf([&] { KyrSubdIntersectionVertex::HasSiblingOnCell(v, nullptr); }), kAbort);
  siblings.Remove(v);
  siblings.Remove(w);
  for (KyrSubdEdgeCurve* edge : {e_, g_, h_}) edge->SetClass(nullptr);
}

TEST_F(KyrSubdVertexCouplingTest, CleanReportBetween_DropsTheLimitAndTheLinkToTheVertex) {
  KyrSubdIntersectionVertex* v = On(e_, 7, 0.5);
  KyrSubdConfusionLimitVertex limit;
  limit.SetEdge(h_);
  limit.SetOriVsEdge(KyrSubdBooleanTrue);
  v->SetConfusionLimit(0, &limit);
  KyrSubdBoundingVertex* w = g_->GetStart();
  v->SetBoundingLink(1, w);
  KyrSubdIntersectionVertex::CleanReportBetween(v, &limit, w);
  EXPECT_EQ(v->GetConfusionLimit(0), nullptr);
  EXPECT_EQ(limit.GetLimit(), nullptr);
  EXPECT_EQ(v->GetBoundingLink(1), nullptr);
  // A limit that no corner holds is a broken link.
  EXPECT_EQ(SubdCodeOf([&] { KyrSubdIntersectionVertex::CleanReportBetween(v, &limit, nullptr); }),
            0x2000cu);
  limit.SetEdge(nullptr);
}

TEST_F(KyrSubdVertexCouplingTest, ConnectionWithCandidateClass_WhoAsksAndWhenNothingConnects) {
  KyrSubdIntersectionVertex* v = On(e_, 7, 0.5);
  KyrSubdIntersectionVertex* report = On(h_, 7, 0.5);
  struct Row {
    const char* name;
    KyrSubdBoolean potentialMissing;
    bool withReport;
    KyrSubdOperation kind;
    int level;
    KyrSubdBoolean expected;
  };
  const int edgeEdge = KyrOrxVersionLevel_Projection_ProjEdgeEdge;
  const Row rows[] = {
      {"no missing mark, no report", KyrSubdBooleanFalse, false, KyrSubdOperationUnion, 0,
       KyrSubdBooleanTrue},
      {"potential missing, boolean", KyrSubdBooleanTrue, false, KyrSubdOperationUnion, edgeEdge,
       KyrSubdBooleanFalse},
      {"report, projecting from the level on", KyrSubdBooleanFalse, true,
       KyrSubdOperationProjection, edgeEdge, KyrSubdBooleanTrue},
      {"report, projecting below it", KyrSubdBooleanFalse, true, KyrSubdOperationProjection,
       edgeEdge - 1, KyrSubdBooleanFalse},
      {"potential missing without report, projecting", KyrSubdBooleanTrue, false,
       KyrSubdOperationProjection, edgeEdge, KyrSubdBooleanFalse},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    v->SetPotentialMissing(row.potentialMissing);
    if (row.withReport) v->MergeReportRings(report);
    KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters* parameters) {
      auto* configuration = new KyrSoftwareConfiguration();
      configuration->SetOrxLevel("Orx_Versionning_ComputeConnectionWithCandidatClass", row.level);
      parameters->SetConfiguration(configuration);
      configuration->Release();
      parameters->_OperationType = row.kind;
      EXPECT_EQ(KyrSubdIntersectionVertex::NeedsConnectionWithCandidateClass(v), row.expected);
    });
    if (row.withReport) v->ClearReportRing();
  }

  // Two vertices of one model vertex without limits: nothing connects, nothing changes.
  KyrSubdIntersectionVertex* w = On(h_, 7, 0.5, v->GetVqVertex());
  KyrSubdIntersectionVertex* stranger = On(g_, 7, 0.5);
  KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters* parameters) {
    auto* configuration = new KyrSoftwareConfiguration();
    parameters->SetConfiguration(configuration);
    configuration->Release();
    parameters->_OperationType = KyrSubdOperationProjection;
    KyrSubdIntersectionVertex::ComputeConnectionWithCandidateClass(v, w, nullptr);
    EXPECT_EQ(v->GetVqVertex(), w->GetVqVertex());
    EXPECT_EQ(SubdCodeOf([&] {
                KyrSubdIntersectionVertex::ComputeConnectionWithCandidateClass(v, stranger,
                                                                               nullptr);
              }),
              kAbort);  // another model vertex
    parameters->_OperationType = KyrSubdOperationUnion;
    EXPECT_EQ(SubdCodeOf([&] {
                KyrSubdIntersectionVertex::ComputeConnectionWithCandidateClass(v, w, nullptr);
              }),
              kAbort);  // not a projection
  });
}

TEST_F(KyrSubdVertexCouplingTest, AtAVertex_TheNextEdgeAroundCarriesToo) {
  KyrSubdIntersectionVertex* inE = On(e_, 7);
  KyrSubdIntersectionVertex* inG = On(g_, 7);
  KyrSubdIntersectionVertex* inH = On(h_, 7);
  KyrSubdIntersectionVertex* atEndOfE = On(e_, 2, 1.0);
  KyrSubdBoundingVertex* endOfE = e_->GetEnd();
  // The carrier shared with a bounding vertex: its own edge or the next edge around it.
  EXPECT_EQ(inE->FindCommonCarrier(endOfE), e_);
  EXPECT_EQ(inG->FindCommonCarrier(endOfE), g_);
  EXPECT_EQ(inH->FindCommonCarrier(endOfE), nullptr);

  // The parameter on an edge of a vertex lying on a vertex: that of the edge's end it reaches.
  struct Row {
    const char* name;
    KyrSubdEdgeCurve* edge;
    double parameter;
  };
  for (const Row& row : {Row{"its own edge's end", e_, 1.0},
                         Row{"the next edge's start", g_, 0.0}}) {
    SCOPED_TRACE(row.name);
    KyrCrvParam param;
    atEndOfE->GetParameterOnEdge(row.edge, param, 0);
    EXPECT_DOUBLE_EQ(param.GetParam(), row.parameter);
  }
  KyrCrvParam param;
  EXPECT_EQ(SubdCodeOf([&] { atEndOfE->GetParameterOnEdge(h_, param, 0); }), kAbort);

  // The point on an edge of a vertex lying on a vertex, below and from the projection level: its
  // own point when the next vertex around lies on the edge, then the point of the edge's end of
  // its class.
  EXPECT_EQ(atEndOfE->RetrievePOECOnEdge(e_, 1), atEndOfE->GetPOEC());
  KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters* parameters) {
    auto* configuration = new KyrSoftwareConfiguration();
    configuration->SetOrxLevel("Orx_Versionning_SplitWire_KeepSignOnSmoothEdges", 0);
    parameters->SetConfiguration(configuration);
    configuration->Release();
    EXPECT_EQ(atEndOfE->RetrievePOECOnEdge(g_, 1), atEndOfE->GetPOEC());
    EXPECT_EQ(atEndOfE->RetrievePOECOnEdge(h_, 0), nullptr);
    EXPECT_EQ(SubdCodeOf([&] { atEndOfE->RetrievePOECOnEdge(h_, 1); }), kAbort);
  });
}

TEST_F(KyrSubdVertexCouplingTest, IsGeometricallyConfused_OnVerticesWhenTheNextAroundIsTheOther) {
  SetFactory(&factory_);
  struct Unset {
    ~Unset() { SetFactory(nullptr); }
  } unset;
  KyrSubdIntersectionVertex* atEndOfE = On(e_, 2, 1.0);
  KyrSubdIntersectionVertex* atStartOfG = On(g_, 1, 0.0);
  KyrSubdIntersectionVertex* atStartOfH = On(h_, 1, 0.0);
  EXPECT_EQ(atEndOfE->IsGeometricallyConfused(atStartOfG, -1.0), KyrSubdBooleanTrue);
  EXPECT_EQ(atEndOfE->IsGeometricallyConfused(atStartOfH, -1.0), KyrSubdBooleanFalse);
  // Adjacency goes both ways, and h's start has nothing around it.
  EXPECT_EQ(atStartOfG->IsGeometricallyConfused(atEndOfE, -1.0), KyrSubdBooleanTrue);
  EXPECT_EQ(atStartOfH->IsGeometricallyConfused(atEndOfE, -1.0), KyrSubdBooleanFalse);
}

// With stand-ins inside two uses of one model edge the tolerance takes the 1.05 factor: 1.04
// resolutions apart coincide, 1.06 apart are left to the curve confusion test, which refuses two
// points farther than the tolerance unless they share a model vertex. Without stand-ins the
// largest gap is the tolerance as it stands: 1.03 resolutions apart do not coincide.
TEST_F(KyrSubdVertexCouplingTest, CoupledEdgeEdge_TheFactorOnlyForStandInsOnOneModelEdge) {
  SetFactory(&factory_);
  struct Unset {
    ~Unset() { SetFactory(nullptr); }
  } unset;
  const double r = GetFactoryResolution();
  KyrVqEdge* model = ModelEdge();
  model->SetGeometry(curve_, 1);
  e_->SetClass(model);
  h_->SetClass(model);
  struct Row {
    const char* name;
    double apart;  // in resolutions, along the line
    bool standIns;
    bool oneModelVertex;
    int expected;
  };
  const Row rows[] = {{"stand-ins, 1.04 apart", 1.04, true, false, 1},
                      {"stand-ins, 1.06 apart", 1.06, true, false, -1},
                      {"stand-ins, 1.06 apart, one model vertex", 1.06, true, true, 1},
                      {"no stand-ins, 0.99 apart", 0.99, false, false, 1},
                      {"no stand-ins, 1.03 apart", 1.03, false, false, -1}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSubdIntersectionVertex* a = On(e_, 7, 0.5);
    KyrSubdIntersectionVertex* b =
        On(h_, 7, 0.5 + row.apart * r / 10.0, row.oneModelVertex ? a->GetVqVertex() : nullptr);
    KyrSubdVertex* x = row.standIns ? a : nullptr;
    KyrSubdVertex* y = row.standIns ? b : nullptr;
    int answer = 0;
    KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters*) {
      answer = KyrSubdIntersectionVertex::AreCoupledEdgeEdge(a, e_, h_, b, x, y, 0);
    });
    EXPECT_EQ(answer, row.expected);
  }
  e_->SetClass(nullptr);
  h_->SetClass(nullptr);
}
