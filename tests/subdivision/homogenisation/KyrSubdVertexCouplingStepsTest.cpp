// The steps of the vertex coupling that join, orient and compare vertices across two uses of
// one model edge: the coupling of a pair, the end of another use that stands for a bounding
// vertex, the coupling criterion without faces and the comparison of cutting faces.

#include <gtest/gtest.h>

#include <vector>

#include "KyrOrxVersionLevels.h"
#include "KyrSubdArrayIntersectionEdgeP.h"
#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVqCellP.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdConfusedLoop.h"
#include "KyrSubdConfusedFace.h"
#include "KyrSubdEdgeCurveComputation.h"
#include "KyrPointOnSurface.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdHomogenisationTest.h"
#include "KyrSubdHomogenizationTable.h"
#include "KyrSubdIntersectionLevels.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdReportIntError.h"
#include "KyrSubdOperation.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"

using KyrTestModel::SubdCodeOf;

namespace {

constexpr unsigned kAbort = 0x2000d;
constexpr unsigned kBrokenLink = 0x2000c;

class KyrSubdVertexCouplingStepsTest : public ::testing::Test, public KyrSubdLinkedVertexFixture {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetUpEdge();
  }
  void TearDown() override {
    for (KyrSubdIntersectionVertex* v : made_) v->SetInterLink(nullptr);
    TearDownEdge();
    EXPECT_TRUE(NoOwedMemberMet());
  }
  // A second edge along the line, released by the caller.
  KyrSubdEdgeCurve* NewEdge() { return new KyrSubdEdgeCurve(pline_, Point(0.0), Point(1.0)); }
  // Makes `a` and `b` each other's InterLink.
  static void Pair(KyrSubdIntersectionVertex* a, KyrSubdIntersectionVertex* b) {
    a->SetInterLink(b);
    b->SetInterLink(a);
  }
};

// The members of `v`'s report ring, `v` first.
std::vector<KyrSubdIntersectionVertex*> Ring(KyrSubdIntersectionVertex* v) {
  std::vector<KyrSubdIntersectionVertex*> members{v};
  for (KyrSubdIntersectionVertex* m = v->GetReport(); m && m != v; m = m->GetReport())
    members.push_back(m);
  return members;
}

}  // namespace

TEST_F(KyrSubdVertexCouplingStepsTest, CoupleWith_OneRingOneModelVertexOnePoint) {
  KyrSubdIntersectionVertex* a = Linked(0.3);
  KyrSubdIntersectionVertex* b = Linked(0.3);
  KyrSubdIntersectionVertex* c = Linked(0.6);
  KyrVqEdge* carrier = ModelEdge();
  edge_->SetClass(carrier);  // one model edge carries both: their points can be shared
  ASSERT_NE(a->GetVqVertex(), b->GetVqVertex());
  InSession([&] { a->CoupleWith(b); });
  EXPECT_EQ(a->GetVqVertex(), b->GetVqVertex());
  EXPECT_EQ(Ring(a).size(), 2u);
  EXPECT_EQ(a->GetReport(), b);
  EXPECT_EQ(a->GetSupportPoint(), b->GetSupportPoint());

  // Coupling the pair again, either way, keeps one ring of two: a joined ring is never split.
  InSession([&] {
    a->CoupleWith(b);
    b->CoupleWith(a);
  });
  EXPECT_EQ(Ring(a).size(), 2u);
  EXPECT_EQ(b->GetReport(), a);

  // A third use joins the same ring.
  InSession([&] { c->CoupleWith(b); });
  EXPECT_EQ(Ring(a).size(), 3u);
  EXPECT_EQ(c->GetVqVertex(), a->GetVqVertex());

  // Without a model vertex on either side the link is broken.
  KyrSubdIntersectionVertex* d = Linked(0.8);
  KyrVqVertex* model = d->GetVqVertex();
  model->RemoveOccurence(d, 0);
  d->SetClass(nullptr);
  EXPECT_EQ(SubdCodeOf([&] { InSession([&] { a->CoupleWith(d); }); }), kBrokenLink);
  EXPECT_EQ(SubdCodeOf([&] { InSession([&] { d->CoupleWith(a); }); }), kBrokenLink);
  EXPECT_EQ(d->GetReport(), nullptr) << "nothing joined before the check";
  model->LinkOccurence(d);
  edge_->SetClass(nullptr);
}

TEST_F(KyrSubdVertexCouplingStepsTest, ComputeOriVsEdge_TheEndChosenByTheThreeOrientations) {
  KyrSubdEdgeCurve* other = NewEdge();
  struct Row {
    KyrSubdBoolean first, second, vertex;
    bool start;
  };
  const KyrSubdBoolean T = KyrSubdBooleanTrue, F = KyrSubdBooleanFalse;
  const Row rows[] = {
      {T, T, T, true},  {T, T, F, false}, {T, F, T, false}, {F, T, T, false},
      {F, F, T, true},  {F, T, F, true},  {T, F, F, true},  {F, F, F, false},
  };
  KyrSubdBoundingVertex* vertex = edge_->GetStart();
  const KyrSubdBoolean ownEdge = edge_->GetOriVsClass();
  const KyrSubdBoolean ownVertex = vertex->GetOriVsEdge();
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << row.first << " " << row.second << " " << row.vertex);
    edge_->SetOriVsClass(row.first);
    other->SetOriVsClass(row.second);
    vertex->SetOriVsEdge(row.vertex);
    EXPECT_EQ(vertex->ComputeOriVsEdge(edge_, other), row.start ? other->GetStart()
                                                                 : other->GetEnd());
  }
  // Any unset orientation cannot be carried over.
  for (int unset = 0; unset < 3; ++unset) {
    SCOPED_TRACE(unset);
    edge_->SetOriVsClass(unset == 0 ? KyrSubdBooleanUnset : T);
    other->SetOriVsClass(unset == 1 ? KyrSubdBooleanUnset : T);
    vertex->SetOriVsEdge(unset == 2 ? KyrSubdBooleanUnset : T);
    EXPECT_EQ(SubdCodeOf([&] { vertex->ComputeOriVsEdge(edge_, other); }), kAbort);
  }
  EXPECT_EQ(SubdCodeOf([&] { vertex->ComputeOriVsEdge(edge_, nullptr); }), kAbort);
  edge_->SetOriVsClass(ownEdge);
  vertex->SetOriVsEdge(ownVertex);
  other->SetOriVsClass(T);
  other->IsolateAndDelete();
}

// Vertices of edges that bound no face: only the compatible operations look further, and only
// for two vertices that both have a partner and lie on wires.
TEST_F(KyrSubdVertexCouplingStepsTest, CouplingCriterion_WithoutFacesRefusesOutsideWires) {
  KyrSubdEdgeCurve* other = NewEdge();
  KyrSubdIntersectionVertex* a = Linked(0.3);
  KyrSubdIntersectionVertex* b = Linked(0.6);
  KyrSubdIntersectionVertex* partnerA = Linked(0.3);
  KyrSubdIntersectionVertex* partnerB = Linked(0.6);
  KyrVqShell* shell = KyrTestModel::Make(factory_, &KyrVqShell::CreationOrx)->CastToShell();
  struct Row {
    const char* name;
    KyrSubdOperation kind;
    bool partnerOfA, partnerOfB;
  };
  const Row rows[] = {
      {"boolean, no partner", KyrSubdOperationUnion, false, false},
      {"boolean, both partners", KyrSubdOperationUnion, true, true},
      {"compatible, no partner", KyrSubdOperationCompatible, false, false},
      {"compatible, one partner", KyrSubdOperationCompatible, true, false},
      {"compatible, the other partner", KyrSubdOperationCompatible, false, true},
      {"compatible, both partners but no wire", KyrSubdOperationCompatible, true, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    if (row.partnerOfA) Pair(a, partnerA);
    if (row.partnerOfB) Pair(b, partnerB);
    KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters* parameters) {
      parameters->SetConfiguration(configuration_);
      parameters->_OperationType = row.kind;
      parameters->_CurrentShell = shell;
      KyrSubdEdgeCurveComputation* record = nullptr;
      EXPECT_EQ(KyrSubdIntersectionVertex::AreCompatibleForCoupling(a, b, edge_, other, record),
                -1);
      EXPECT_EQ(record, nullptr);
    });
    a->SetInterLink(nullptr);
    b->SetInterLink(nullptr);
    partnerA->SetInterLink(nullptr);
    partnerB->SetInterLink(nullptr);
  }
  other->IsolateAndDelete();
}

TEST_F(KyrSubdVertexCouplingStepsTest, CompareCuttingFaces_AVertexWithoutFaceIsAReportError) {
  KyrSubdEdgeCurve* other = NewEdge();
  KyrSubdIntersectionVertex* a = Linked(0.3);
  KyrSubdIntersectionVertex* b = Linked(0.6);
  Pair(a, Linked(0.3));
  Pair(b, Linked(0.6));
  KyrSubdBoundingFace* faceA = nullptr;
  KyrSubdBoundingFace* faceB = nullptr;
  // From the level on, a vertex's face is only looked for through its partner.
  configuration_->SetOrxLevel("Orx_Versionning_MultiTrimWV_InterWV",
                              KyrOrxVersionLevel_MultiTrimWV_InterWV);
  KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters* parameters) {
    parameters->SetConfiguration(configuration_);
    EXPECT_EQ(SubdCodeOf([&] {
                KyrSubdIntersectionVertex::CompareCuttingFaces(a, edge_, other, b, faceA, faceB);
              }),
              kAbort);
  });
  EXPECT_EQ(faceA, nullptr);
  EXPECT_EQ(faceB, nullptr);
  // Two vertices of one model vertex need no face.
  KyrSubdIntersectionVertex* c = Linked(0.6);
  c->GetVqVertex()->RemoveOccurence(c, 0);
  b->GetVqVertex()->LinkOccurence(c);
  c->SetClass(b->GetVqVertex());
  EXPECT_EQ(KyrSubdIntersectionVertex::CompareCuttingFaces(b, edge_, other, c, faceA, faceB), 1);
  other->IsolateAndDelete();
}

// Two result vertices on different edges of a record, under a projection below the level of
// degenerated projections: no edge carries both, so they become one model vertex.
TEST_F(KyrSubdVertexCouplingStepsTest, IntersectWireWire_WithoutCarryingEdgeMergesTheEnds) {
  KyrSubdEdgeCurve* other = NewEdge();
  edge_->SetClass(ModelEdge());
  other->SetClass(ModelEdge());
  KyrSubdIntersectionVertex* a = Linked(0.3);
  KyrSubdIntersectionVertex* b = KyrSubdIntersectionVertex::Create(Point(0.3), pline_, 7);
  b->LinkOnEdgeByKind(other);
  ModelVertex()->LinkOccurence(b);
  Keep(b);
  KyrSubdEdgeCurveComputation record(a, b);
  record.SetFirstHolder(edge_);
  record.SetSecondHolder(other);
  record.SetFirstResult(a);
  record.SetSecondResult(b);
  configuration_->SetOrxLevel("Orx_Versionning_IntersectWW_PointJournal",
                              KyrOrxVersionLevel_Projection_DegeneratedProjected - 1);
  KyrSubdArrayOccurenceP pending;
  ASSERT_NE(a->GetVqVertex(), b->GetVqVertex());
  InSession([&] {
    KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
    parameters->_OperationType = KyrSubdOperationProjection;
    // Without a record nothing is done.
    EXPECT_EQ(KyrSubdIntersectionVertex::IntersectWireWire(a, b, nullptr, edge_, other, a), -1);
    EXPECT_NE(a->GetVqVertex(), b->GetVqVertex());
    // The list of pending occurrences is required.
    EXPECT_EQ(SubdCodeOf([&] {
                KyrSubdIntersectionVertex::IntersectWireWire(a, b, &record, edge_, other, a);
              }),
              kAbort);
    parameters->_CurrentOccurences = &pending;
    EXPECT_EQ(KyrSubdIntersectionVertex::IntersectWireWire(a, b, &record, edge_, other, a), -1);
    parameters->_CurrentOccurences = nullptr;
  });
  EXPECT_EQ(a->GetVqVertex(), b->GetVqVertex());
  EXPECT_EQ(pending.GetCount(), 0) << "a vertex source is no pending occurrence";
  record.SetFirstResult(nullptr);
  record.SetSecondResult(nullptr);
  record.SetFirstInput(nullptr);
  record.SetSecondInput(nullptr);
  edge_->SetClass(nullptr);
  other->SetClass(nullptr);
  b->RemoveFromContainer();  // the fixture releases it, not the edge
  other->IsolateAndDelete();
}

// While a shell is healed the homogenisation marks are not set: the marks leave at once, before
// looking at the vertex; the collection of cuttings refuses a side other than 1 and -1.
TEST_F(KyrSubdVertexCouplingStepsTest, HomogenisationMarks_NoneWhileHealing) {
  KyrSubdIntersectionVertex loose;  // no carrier, no model vertex
  InSession([&] {
    KyrSubdSession::GetParameters()->_OperationType = KyrSubdOperationHealing;
    KyrSubdIntersectionVertex::MarkHomogenizationOnFaces(&loose);
    KyrSubdIntersectionVertex::MarkCommonPairsWith(&loose, &loose);
    KyrSubdIntersectionVertex::MarkTangentPairsWith(&loose, &loose, 1);
    // The flattened pairs are marked in every operation.
    EXPECT_EQ(SubdCodeOf([&] { KyrSubdIntersectionVertex::MarkIncidentFlattenedPairs(&loose); }),
              kAbort);
    KyrSubdSession::GetParameters()->_OperationType = KyrSubdOperationUnion;
    EXPECT_EQ(SubdCodeOf([&] { KyrSubdIntersectionVertex::MarkHomogenizationOnFaces(&loose); }),
              kAbort);
  });
  KyrSubdArrayIntersectionEdgeP edges;
  KyrSubdIntersectionVertex* v = Linked(0.5);
  for (int side : {0, 2}) {
    SCOPED_TRACE(side);
    EXPECT_EQ(SubdCodeOf([&] { KyrSubdIntersectionVertex::RetrieveInterCuttings(v, side, &edges); }),
              kAbort);
  }
  EXPECT_EQ(SubdCodeOf([&] { KyrSubdIntersectionVertex::RetrieveInterCuttings(v, 1, nullptr); }),
            kAbort);
}

namespace {

KyrSubdBoolean Confused(KyrSubdIntersectionVertex*, KyrSubdIntersectionVertex*) {
  return KyrSubdBooleanTrue;
}

}  // namespace

// The vertex v lies inside the other edge; its report falls on the table's limit at the start
// vertex of the table's edge: v moves onto the vertex of its own edge that stands for that one,
// located by that vertex's end. (Under healing the pairs around are not marked.)
TEST_F(KyrSubdVertexCouplingStepsTest, HomogenizeCuttings_AVertexInsideMovesOntoTheCounterpart) {
  const KyrSubdBoolean T = KyrSubdBooleanTrue, F = KyrSubdBooleanFalse;
  struct Row {
    const char* name;
    KyrSubdBoolean other;  // the other edge's orientation against the class
    int location;
  };
  for (const Row& row : {Row{"along", T, 1}, Row{"against", F, 2}}) {
    SCOPED_TRACE(row.name);
    KyrSubdEdgeCurve* other = NewEdge();
    edge_->SetOriVsClass(T);
    other->SetOriVsClass(row.other);
    edge_->GetStart()->SetOriVsEdge(T);
    other->GetStart()->SetOriVsEdge(T);
    other->GetEnd()->SetOriVsEdge(F);
    const auto at = [&](KyrSubdEdge* edge, double t, int kind, bool keep) {
      KyrSubdIntersectionVertex* w = KyrSubdIntersectionVertex::Create(Point(t), pline_, kind);
      w->LinkOnEdgeByKind(edge);
      ModelVertex()->LinkOccurence(w);
      if (keep) Keep(w);
      return w;
    };
    KyrSubdIntersectionVertex* first = at(edge_, 0.0, 1, true);
    // The report is redundant with the table's limit: the step hands it to the collector.
    KyrSubdIntersectionVertex* report = at(edge_, 0.0, 1, false);
    KyrSubdIntersectionVertex* v = at(other, 0.0, 7, true);
    KyrSubdHomogenizationTable::SetConfusionTest(&Confused);
    KyrSubdHomogenizationTable table(edge_, 1);
    KyrSubdIntersectionVertex* found = nullptr;
    KyrSubdHomogenizationInterval* confusion = nullptr;
    KyrSubdBoolean status = KyrSubdBooleanUnset;
    table.InsertLimit(first, 1, found, confusion, status);  // the table's one limit so far
    KyrSubdHomogenizationTable own(other, 1);
    KyrSubdEdgeCurveComputation record(v, report);
    InSession([&] {
      KyrSubdSession::GetParameters()->_OperationType = KyrSubdOperationHealing;
      KyrSubdIntersectionVertex::HomogenizeCuttings(v, &record, edge_, other, &own, &table,
                                                    nullptr, found, confusion, status, 1);
    });
    KyrSubdHomogenizationTable::SetConfusionTest(nullptr);
    KyrSubdArrayOccurenceP* atStart = edge_->GetStart()->GetIsoDimContents();
    EXPECT_TRUE(atStart && atStart->Find(report) < 0) << "the redundant report left its vertex";
    EXPECT_EQ(found, first);
    EXPECT_EQ(confusion, nullptr);
    EXPECT_EQ(v->GetCuttingKind(), row.location);
    EXPECT_EQ(v->GetContainer(), row.location == 1 ? static_cast<KyrSubdOccurence*>(other->GetStart())
                                                   : other->GetEnd());
    EXPECT_EQ(v->GetIsoDimContainer(), KyrSubdBooleanTrue);
    EXPECT_EQ(v->GetVqVertex(), first->GetVqVertex());
    EXPECT_EQ(v->GetReport(), first) << "one ring of the two that stay";
    EXPECT_EQ(first->GetReport(), v);
    record.SetFirstInput(nullptr);
    record.SetSecondInput(nullptr);
    v->RemoveFromContainer();
    other->SetOriVsClass(T);
    other->IsolateAndDelete();
  }
}

TEST_F(KyrSubdVertexCouplingStepsTest, ComputeReportDistance_OnOneSupportWithinTheResolution) {
  KyrSubdEdgeCurve* other = NewEdge();
  KyrVqEdge* model = ModelEdge();
  edge_->SetClass(model);
  const double r = GetFactoryResolution();
  KyrSubdIntersectionVertex* a = Linked(0.5);
  struct Row {
    const char* name;
    double offset;  // along the edge, in length (the edge is 10 long)
    double extra;
    int level;      // of the report switch
    bool sameModelEdge;
    int expected;
  };
  const int gap = KyrOrxVersionLevel_SmartProjection_GapInShell;
  const Row rows[] = {
      {"one point", 0.0, -1.0, gap, true, 1},
      {"within the resolution", 0.5 * r, -1.0, gap, true, 1},
      {"beyond it", 3.0 * r, -1.0, gap, true, 0},
      {"beyond it, widened by the extra gap", 3.0 * r, 3.0 * r, gap, true, 1},
      {"beyond it, the extra gap below the level", 3.0 * r, 3.0 * r, gap - 1, true, 0},
      {"another support", 0.0, -1.0, gap, false, -1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    other->SetClass(row.sameModelEdge ? model : ModelEdge());
    KyrSubdIntersectionVertex* b = KyrSubdIntersectionVertex::Create(
        Point(0.5 + row.offset / 10.0), pline_, 7);
    b->LinkOnEdgeByKind(other);
    Keep(b);
    configuration_->SetOrxLevel("Orx_Versionning_GeodesicParallel_ReportInit", row.level);
    InSession([&] {
      EXPECT_EQ(a->ComputeReportDistance(b, row.extra), row.expected);
      EXPECT_EQ(b->ComputeReportDistance(a, row.extra), row.expected);
    });
    b->RemoveFromContainer();
  }
  EXPECT_EQ(SubdCodeOf([&] { a->ComputeReportDistance(nullptr, -1.0); }), kAbort);
  edge_->SetClass(nullptr);
  other->SetClass(nullptr);
  other->IsolateAndDelete();
}

TEST_F(KyrSubdVertexCouplingStepsTest, FindCommonCarrierVertex_TheFirstSiblingOnACarrierOfTheOther) {
  KyrSubdEdgeCurve* other = NewEdge();
  KyrSubdIntersectionVertex* v = Linked(0.2);
  KyrSubdIntersectionVertex* w = Linked(0.7);  // the other vertex, on the fixture's edge
  // Two more occurrences of v's model vertex: one on another edge, one on w's edge.
  KyrSubdIntersectionVertex* apart = KyrSubdIntersectionVertex::Create(Point(0.2), pline_, 7);
  apart->LinkOnEdgeByKind(other);
  Keep(apart);
  KyrSubdIntersectionVertex* sibling = KyrSubdIntersectionVertex::Create(Point(0.2), pline_, 7);
  sibling->LinkOnEdgeByKind(edge_);
  Keep(sibling);
  KyrVqVertex* model = v->GetVqVertex();
  KyrSubdIntersectionVertex* out = w;
  model->LinkOccurence(apart);
  v->FindCommonCarrierVertex(w, out);
  EXPECT_EQ(out, nullptr) << "no sibling on w's edge";
  model->LinkOccurence(sibling);
  v->FindCommonCarrierVertex(w, out);
  EXPECT_EQ(out, sibling);
  model->RemoveOccurence(apart, 0);
  model->RemoveOccurence(sibling, 0);
  apart->RemoveFromContainer();
  KyrSubdIntersectionVertex loose;
  EXPECT_EQ(SubdCodeOf([&] { loose.FindCommonCarrierVertex(w, out); }), kAbort);
  other->IsolateAndDelete();
}

// The self-check of a vertex and its partner of one model vertex: a list naming that model
// vertex validates it; below the level, without partner or for a partner of another model
// vertex it is not validated; a vertex whose containers reach no end of a listed vertex is
// passed over.
TEST_F(KyrSubdVertexCouplingStepsTest, GeometricValidation_ByTheListedModelVertices) {
  KyrSubdIntersectionVertex* v = Linked(0.4);
  KyrSubdIntersectionVertex* partner = Linked(0.4);
  KyrSubdIntersectionVertex* stranger = Linked(0.4);
  KyrVqVertex* model = v->GetVqVertex();
  partner->GetVqVertex()->RemoveOccurence(partner, 0);
  model->LinkOccurence(partner);
  KyrSubdArrayVqCellP own;
  own.Add(model);
  KyrSubdArrayVqCellP apart;
  apart.Add(ModelVertex());  // no end of the edge lies on it
  const int level = KyrOrxVersionLevel_AutoCheck_GeometricValidationForIV;
  struct Row {
    const char* name;
    int level;
    KyrSubdIntersectionVertex* link;
    KyrSubdArrayVqCellP* cells;
    KyrSubdBoolean expected;
  };
  const Row rows[] = {
      {"own model vertex listed", level, partner, &own, KyrSubdBooleanTrue},
      {"below the level", level - 1, partner, &own, KyrSubdBooleanFalse},
      {"no partner", level, nullptr, &own, KyrSubdBooleanFalse},
      {"a partner of another model vertex", level, stranger, &own, KyrSubdBooleanFalse},
      {"another vertex, not reached", level, partner, &apart, KyrSubdBooleanFalse},
      {"no list", level, partner, nullptr, KyrSubdBooleanFalse},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    v->SetInterLink(row.link);
    configuration_->SetOrxLevel("AutoCheck_GeometricValidationForIV", row.level);
    InSession([&] { EXPECT_EQ(v->GeometricValidationForAutocheck(row.cells), row.expected); });
    v->SetInterLink(nullptr);
  }
}

// Of the vertices of the array, those confused with the vertex and attached (a bounding link)
// are merged into it and leave the array; the others stay untouched.
TEST_F(KyrSubdVertexCouplingStepsTest, MergeConfusedFromArray_OnlyTheAttachedConfusedOnesMerge) {
  KyrSubdIntersectionVertex* v = Linked(0.5);
  KyrSubdIntersectionVertex* attached = Linked(0.5);
  KyrSubdIntersectionVertex* loose = Linked(0.5);
  KyrSubdIntersectionVertex* far = Linked(0.9);
  KyrSubdBoundingVertex* link = edge_->GetStart();
  attached->SetBoundingLink(1, link);
  far->SetBoundingLink(1, edge_->GetEnd());
  KyrSubdArrayIntersectionVertexP vertices;
  for (KyrSubdIntersectionVertex* w : {v, attached, loose, far}) vertices.Add(w);
  KyrVqVertex* kept = v->GetVqVertex();
  KyrVqVertex* looseModel = loose->GetVqVertex();
  KyrVqVertex* farModel = far->GetVqVertex();
  InSession([&] { v->MergeConfusedFromArray(&vertices); });
  ASSERT_EQ(vertices.GetCount(), 3);
  EXPECT_EQ(vertices.Find(attached), -1);
  EXPECT_EQ(attached->GetContainer(), nullptr) << "isolated";
  EXPECT_EQ(attached->GetBoundingLink(1), nullptr);
  EXPECT_EQ(v->GetBoundingLink(1), link) << "its link taken over";
  EXPECT_EQ(v->GetVqVertex(), kept);
  EXPECT_EQ(loose->GetVqVertex(), looseModel);
  EXPECT_EQ(far->GetVqVertex(), farModel);
  v->ClearBoundingLink(1);
  far->ClearBoundingLink(1);
  vertices.Add(nullptr);
  EXPECT_EQ(SubdCodeOf([&] { InSession([&] { v->MergeConfusedFromArray(&vertices); }); }), kAbort);
  EXPECT_EQ(SubdCodeOf([&] { v->MergeConfusedFromArray(nullptr); }), kAbort);
}

// Two vertices inside a face share no support, so their own confusion test is undecided: they
// are one when they lie closer than 1.05 times the largest of the resolution and their gaps.
TEST_F(KyrSubdVertexCouplingStepsTest, VerticesInAFace_OneWithinTheFactorOfTheResolution) {
  const double r = GetFactoryResolution();
  struct Row {
    const char* name;
    double apart;  // in units of the resolution
    bool merged;
  };
  for (const Row& row : {Row{"at 1.04", 1.04, true}, Row{"at 1.06", 1.06, false}}) {
    SCOPED_TRACE(row.name);
    KyrSubdFaceSurface face;
    const auto inFace = [&](double t) {
      // A point on the plane, at t along the line's direction.
      KyrPointOnSurface* point = factory_.CreatePointOnSurface(plane_, KyrSurParam(10.0 * t, 0));
      auto* w = new KyrSubdIntersectionVertex(point);
      face.LinkLower2DimContent(w, 0);
      ModelVertex()->LinkOccurence(w);
      return w;
    };
    KyrSubdIntersectionVertex* a = inFace(0.5);
    KyrSubdIntersectionVertex* b = inFace(0.5 + row.apart * r / 10.0);
    Keep(a);
    EXPECT_EQ(a->ComputeReportDistance(b, -1.0), -1) << "no common support";
    KyrVqVertex* ma = a->GetVqVertex();
    KyrVqVertex* mb = b->GetVqVertex();
    InSession([&] { face.MergeConfusedVerticesInFace(); });
    EXPECT_EQ(face.GetLower2DimContentsCount(), row.merged ? 1 : 2);
    if (row.merged) {
      EXPECT_EQ(a->GetVqVertex(), mb) << "the first joins the second's model vertex";
    } else {
      EXPECT_EQ(a->GetVqVertex(), ma);
      EXPECT_EQ(b->GetVqVertex(), mb);
      Keep(b);
    }
    for (KyrSubdIntersectionVertex* w : made_) w->RemoveFromContainer();
  }
}

// The gap of either model vertex (the spread of its occurrences) widens the distance: with a gap
// of ten resolutions on the first or on the second vertex's model vertex, vertices 10.4
// resolutions apart are one and 10.6 apart are not; without gaps neither is.
TEST_F(KyrSubdVertexCouplingStepsTest, VerticesInAFace_TheWiderGapOfEitherModelVertexCounts) {
  const double r = GetFactoryResolution();
  struct Row {
    const char* name;
    double apart;  // in units of the resolution
    int gapOn;     // 0 no gap, 1 on the first vertex's model vertex, 2 on the second's
    bool merged;
  };
  const Row rows[] = {
      {"10.4 without gap", 10.4, 0, false}, {"10.4 first's gap", 10.4, 1, true},
      {"10.6 first's gap", 10.6, 1, false}, {"10.4 second's gap", 10.4, 2, true},
      {"10.6 second's gap", 10.6, 2, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSubdFaceSurface face;
    const auto onPlane = [&](double x, double y) {
      KyrPointOnSurface* point = factory_.CreatePointOnSurface(plane_, KyrSurParam(x, y));
      return new KyrSubdIntersectionVertex(point);
    };
    const auto inFace = [&](double x) {
      KyrSubdIntersectionVertex* w = onPlane(x, 0);
      face.LinkLower2DimContent(w, 0);
      ModelVertex()->LinkOccurence(w);
      return w;
    };
    KyrSubdIntersectionVertex* a = inFace(5.0);
    KyrSubdIntersectionVertex* b = inFace(5.0 + row.apart * r);
    Keep(a);
    // Another occurrence of one model vertex, outside the face, ten resolutions off its vertex.
    KyrSubdIntersectionVertex* spread = nullptr;
    if (row.gapOn != 0) {
      KyrSubdIntersectionVertex* near = row.gapOn == 1 ? a : b;
      KyrMathPoint at;
      ASSERT_EQ(near->ComputeMathPoint(at), nullptr);
      spread = onPlane(at.GetX(), 10.0 * r);
      near->GetVqVertex()->LinkOccurence(spread);
      Keep(spread);
    }
    KyrVqVertex* ma = a->GetVqVertex();
    KyrVqVertex* mb = b->GetVqVertex();
    InSession([&] { face.MergeConfusedVerticesInFace(); });
    EXPECT_EQ(face.GetLower2DimContentsCount(), row.merged ? 1 : 2);
    if (row.merged) {
      EXPECT_EQ(a->GetVqVertex(), mb) << "the first joins the second's model vertex";
    } else {
      EXPECT_EQ(a->GetVqVertex(), ma);
      EXPECT_EQ(b->GetVqVertex(), mb);
      Keep(b);
    }
    EXPECT_TRUE(NoOwedMemberMet());
    for (KyrSubdIntersectionVertex* w : made_)
      if (w->GetContainer()) w->RemoveFromContainer();
  }
}

// Two vertices of different model vertices that lie on neither edge of the pair cannot be
// reported onto it: the report test raises the report error, whatever the receiver level.
TEST_F(KyrSubdVertexCouplingStepsTest, TestReport_NoReportEdgeIsAReportError) {
  KyrSubdEdgeCurve* a = NewEdge();
  KyrSubdEdgeCurve* b = NewEdge();
  KyrSubdIntersectionVertex* v0 = Linked(0.3);
  KyrSubdIntersectionVertex* v1 = Linked(0.6);
  for (int level : {KyrSubdNoThrowAdequatReceiverThreshold() - 1,
                    KyrSubdNoThrowAdequatReceiverThreshold()}) {
    SCOPED_TRACE(level);
    configuration_->SetOrxLevel("Orx_Versionning_Projection_NoThrowAdequatReceiver", level);
    void* out = v0;
    InSession([&] {
      EXPECT_EQ(SubdCodeOf([&] { KyrSubdIntersectionVertex::TestReport(v0, v1, a, b, out); }),
                kAbort);
    });
    EXPECT_EQ(out, nullptr);
  }
  // At the level the missing edge is answered, and the test itself raises its report error.
  configuration_->SetOrxLevel("Orx_Versionning_Projection_NoThrowAdequatReceiver",
                              KyrSubdNoThrowAdequatReceiverThreshold());
  bool reportError = false;
  InSession([&] {
    try {
      void* out = nullptr;
      KyrSubdIntersectionVertex::TestReport(v0, v1, a, b, out);
    } catch (KyrSubdReportIntError& error) {
      reportError = true;
      error.Flush();
    }
  });
  EXPECT_TRUE(reportError);
  a->IsolateAndDelete();
  b->IsolateAndDelete();
}

// Two vertices of one model vertex pass the report test at once: on edges that neither lies on,
// where two vertices of different model vertices raise the report error, they answer 1 and no
// report is made.
TEST_F(KyrSubdVertexCouplingStepsTest, TestReport_OneModelVertexAnswersAtOnce) {
  KyrSubdEdgeCurve* a = NewEdge();
  KyrSubdEdgeCurve* b = NewEdge();
  KyrSubdIntersectionVertex* v0 = Linked(0.3);
  KyrSubdIntersectionVertex* v1 = Linked(0.6);
  v1->GetVqVertex()->RemoveOccurence(v1, 0);
  v0->GetVqVertex()->LinkOccurence(v1);
  ASSERT_EQ(v0->GetVqVertex(), v1->GetVqVertex());
  int answer = 0;
  void* out = v0;
  InSession([&] { answer = KyrSubdIntersectionVertex::TestReport(v0, v1, a, b, out); });
  EXPECT_EQ(answer, 1);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(v0->GetReport(), nullptr);
  EXPECT_EQ(v1->GetReport(), nullptr);
  EXPECT_EQ(a->GetLowerDimContentsCount(), 0);
  EXPECT_EQ(b->GetLowerDimContentsCount(), 0);
  a->IsolateAndDelete();
  b->IsolateAndDelete();
}

// A vertex inside a cutting C of face F0, where two cuttings A and B of F0 on other model
// edges start at the vertex's model vertex, each linked to an edge of its own: the pair of A
// and B is marked for homogenisation only when exactly one of them has confusion faces (a
// confusion limit in the loop of a confused face); then B, the one without, F0 and A's
// confused face are marked. When both have confusion faces, or neither has, nothing is.
TEST_F(KyrSubdVertexCouplingStepsTest,
       MarkHomogenizationOnFaces_OnlyWhenOneOfThePairHasConfusionFaces) {
  struct Row {
    const char* name;
    bool aConfused;
    bool bConfused;
    bool marked;
  };
  const Row rows[] = {
      {"A only", true, false, true}, {"both", true, true, false}, {"neither", false, false, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSubdFaceSurface f0;
    KyrSubdFaceSurface holder;  // the face the confused faces lie on
    KyrVqVertex* corner = ModelVertex();
    std::vector<KyrSubdIntersectionEdge*> edges;
    const auto cutting = [&](double from) {
      auto* edge = new KyrSubdIntersectionEdge(pline_, Point(from), Point(1.0));
      ModelEdge()->LinkOccurence(edge);
      f0.LinkLowerDimContent(edge, 0);
      edges.push_back(edge);
      return edge;
    };
    KyrSubdIntersectionEdge* carrier = cutting(0.0);
    KyrSubdIntersectionVertex* v = KyrSubdIntersectionVertex::Create(Point(0.5), pline_, 7);
    v->LinkOnEdgeByKind(carrier);
    corner->LinkOccurence(v);
    Keep(v);
    KyrSubdIntersectionEdge* pair[2] = {cutting(0.5), cutting(0.5)};
    std::vector<KyrSubdConfusedFace*> confused;
    for (int k = 0; k < 2; ++k) {
      corner->LinkOccurence(pair[k]->GetStart());
      auto* linked = new KyrSubdIntersectionEdge(pline_, Point(0.5), Point(1.0));
      ModelEdge()->LinkOccurence(linked);
      pair[k]->SetInter(linked);
      linked->SetInter(pair[k]);
      edges.push_back(linked);
      if (!(k == 0 ? row.aConfused : row.bConfused)) continue;
      auto* face = new KyrSubdConfusedFace(nullptr);
      holder.LinkIsoDimContent(face, 0);
      auto* loop = new KyrSubdConfusedLoop(&factory_);
      auto* limit = new KyrSubdConfusionLimitEdge;
      loop->LinkBoundary(limit, KyrSubdBooleanTrue);
      face->AddExternalLoop(loop, 1);
      pair[k]->LL = limit;
      confused.push_back(face);
    }
    ASSERT_EQ(pair[0]->GetIsoDimContainer(), KyrSubdBooleanFalse);
    ASSERT_EQ(pair[1]->GetIsoDimContainer(), KyrSubdBooleanFalse);
    InSession([&] {
      KyrSubdSession::GetParameters()->_OperationType = KyrSubdOperationUnion;
      KyrSubdIntersectionVertex::MarkHomogenizationOnFaces(v);
    });
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(pair[1]->GetHomogenize() == KyrSubdBooleanTrue, row.marked) << "B";
    EXPECT_NE(pair[0]->GetHomogenize(), KyrSubdBooleanTrue) << "A";
    EXPECT_EQ(f0.GetHomogenize() == KyrSubdBooleanTrue, row.marked) << "F0";
    if (row.aConfused) {
      EXPECT_EQ(confused[0]->GetHomogenize() == KyrSubdBooleanTrue, row.marked) << "A's face";
    }

    for (KyrSubdIntersectionEdge* edge : {pair[0], pair[1]}) edge->LL = nullptr;
    KyrSubdGarbageCollector collector;
    InSession([&] {
      KyrSubdSession::GetParameters()->_GarbageCollector = &collector;
      for (KyrSubdConfusedFace* face : confused) {
        face->Isolate();
        KyrSubdOccurence* dead = face;
        KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
      }
      collector.Flush();
      KyrSubdSession::GetParameters()->_GarbageCollector = nullptr;
    });
    corner->RemoveOccurence(v, 0);
    ReleaseVertices();
    for (KyrSubdIntersectionEdge* edge : edges) {
      edge->SetInter(nullptr);
      if (KyrVqCell* start = edge->GetStart()->GetClass())
        start->RemoveOccurence(edge->GetStart(), 0);
      if (KyrVqCell* model = edge->GetClass()) model->RemoveOccurence(edge, 0);
      edge->IsolateAndDelete();
    }
  }
}
