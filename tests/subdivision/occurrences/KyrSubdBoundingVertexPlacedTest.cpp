// The intersection vertices placed at a bounding vertex (preparation of the disconnection, the
// cutting lists, the hand-over to another vertex), the self-check of the vertex and its small
// operations and twin-data accessors.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrCartesianPoint.h"
#include "KyrCheckDiagnosis.h"
#include "KyrCheckDiagnosisList.h"
#include "KyrGeoFactory.h"
#include "KyrOrxOutput.h"
#include "KyrPCurve.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdArrayMemVertexP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayPCurveP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdCheckParameters.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdTwinVertexData.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestSessionConfiguration.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

using KyrSubdTest::CodeOf;
using KyrSubdTest::NotYetBuiltMember;

namespace {

constexpr unsigned kAbort = 0x2000d;
constexpr unsigned kNoTwinData = 0x2000c;

// Two edge curves of two model edges meeting at the model vertex `cell_`: `v_` ends the first,
// its adjacent vertex `a_` starts the second.
class KyrSubdBoundingVertexPlacedTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    cell_ = Vertex();
    ivClass_ = Vertex();
    int i = 0;
    for (KyrSubdEdgeCurve* edge : {&e0_, &e1_}) {
      models_[i] = KyrTestModel::Make(factory_, &KyrVqEdge::CreationOrx)->CastToEdge();
      edge->SetClass(models_[i++]);
    }
    e0_.LinkStart(&s0_);
    e0_.LinkEnd(&v_);
    e1_.LinkStart(&a_);
    e1_.LinkEnd(&s1_);
    cell_->LinkOccurence(&v_);
    cell_->LinkOccurence(&a_);
    v_.SetAdjacentVertex(&a_);
  }
  void TearDown() override {
    for (KyrSubdIntersectionVertex* iv : made_) {
      iv->Isolate();
      iv->SetClass(nullptr);
      delete iv;
    }
    for (KyrSubdBoundingVertex* vertex : {&v_, &a_, &link1_, &link2_})
      vertex->CleanTwin(KyrSubdBooleanTrue);
    for (KyrSubdBoundingVertex* vertex : {&v_, &a_})  // the cleaner's isolation removes them
      if (cell_->GetSubdVertices().Find(vertex) >= 0) cell_->RemoveOccurence(vertex, 0);
    for (KyrSubdEdgeCurve* edge : {&e0_, &e1_}) edge->SetClass(nullptr);
    EXPECT_TRUE(NoOwedMemberMet());
  }

  KyrVqVertex* Vertex() {
    return KyrTestModel::Make(factory_, &KyrVqVertex::CreationOrx)->CastToVertex();
  }
  // A new intersection vertex of class `model` placed at `at`, freed by the fixture.
  KyrSubdIntersectionVertex* Place(KyrSubdBoundingVertex& at, KyrVqVertex* model) {
    auto* iv = new KyrSubdIntersectionVertex;
    iv->SetClass(model);
    at.LinkIsoDimContent(iv, 0);
    made_.push_back(iv);
    return iv;
  }
  // Merges the intersection vertices of `v_`'s corner in a healing session (mode 8).
  void MergeInHealing() {
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      parameters->_OperationType = KyrSubdOperationHealing;
      KyrTestModel::SessionConfiguration configuration(parameters);
      v_.MergeIntersectionVerticesOfCorner();
    });
  }
  // Runs `work` in a session of `mode` whose projection flag is `flag`.
  template <class Work>
  void InSession(KyrSubdOperation mode, int flag, Work&& work) {
    KyrSubdSession::Run(KyrSubdBooleanFalse, 0, [&](KyrSubdParameters* parameters) {
      parameters->_OperationType = mode;
      parameters->_ProjectionFlag = flag;
      work();
    });
  }

  KyrGeoFactory factory_;
  KyrVqVertex* cell_ = nullptr;
  KyrVqVertex* ivClass_ = nullptr;
  KyrVqEdge* models_[2] = {};
  KyrSubdEdgeCurve e0_, e1_;
  KyrSubdBoundingVertex s0_, v_, a_, s1_, link1_, link2_;
  std::vector<KyrSubdIntersectionVertex*> made_;
};

TEST_F(KyrSubdBoundingVertexPlacedTest, PrepareDisconnection_NothingToPrepare) {
  KyrSubdArrayOccurenceP out;
  v_.CreateTwinData();
  v_.SetPosiVs2DDisco(8);
  EXPECT_EQ(v_.PrepareDisconnection(&out), -1) << "no intersection vertex";
  EXPECT_EQ(v_.RetrievePositionVs2DDisconnector(), 2) << "the position is unknown again";

  // The only intersection vertex holds a confusion limit: the position stays unknown.
  KyrSubdIntersectionVertex* limited = Place(v_, ivClass_);
  KyrSubdConfusionLimitVertex limit;
  limit.SetOriVsEdge(KyrSubdBooleanTrue);
  limited->SetConfusionLimit(0, &limit);
  v_.SetPosiVs2DDisco(8);
  EXPECT_EQ(v_.PrepareDisconnection(&out), -1);
  EXPECT_EQ(v_.RetrievePositionVs2DDisconnector(), 2);
  EXPECT_EQ(out.GetCount(), 0);
  limited->UnlinkConfusionLimit(0);

  // A twin placed at a vertex of another model vertex goes to the array.
  KyrSubdIntersectionVertex* twin = Place(s1_, nullptr);
  limited->SetTwin(twin);
  EXPECT_EQ(v_.PrepareDisconnection(&out), 1);
  ASSERT_EQ(out.GetCount(), 1);
  EXPECT_EQ(out[0], twin);
  limited->SetInterLink(nullptr);
  EXPECT_EQ(CodeOf([&] { v_.PrepareDisconnection(nullptr); }), kAbort);
}

// Which list each intersection vertex goes to, by the projection flag.
TEST_F(KyrSubdBoundingVertexPlacedTest, DistributeCuttings_ByProjectionFlag) {
  KyrSubdIntersectionVertex* free = Place(v_, ivClass_);
  KyrSubdIntersectionVertex* reported = Place(v_, ivClass_);
  KyrSubdIntersectionVertex* partner = Place(a_, ivClass_);
  reported->MergeReportRings(partner);
  KyrSubdIntersectionVertex* limited = Place(v_, ivClass_);
  KyrSubdConfusionLimitVertex limit;
  limit.SetOriVsEdge(KyrSubdBooleanTrue);
  limited->SetConfusionLimit(0, &limit);
  struct Row {
    int flag;
    std::vector<KyrSubdIntersectionVertex*> free, limited;
  };
  const Row rows[] = {
      {-1, {free, reported}, {limited}},  // reported or not, without limit: free
      {1, {free}, {reported, limited}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.flag);
    KyrSubdArrayIntersectionVertexP freeOut, limitedOut;
    // Several intersection vertices are homogenised first except under code 6.
    InSession(KyrSubdOperationSmartProjection, row.flag,
              [&] { v_.DistributeCuttings(nullptr, &freeOut, &limitedOut, nullptr); });
    ASSERT_EQ(freeOut.GetCount(), static_cast<int>(row.free.size()));
    for (int i = 0; i < freeOut.GetCount(); ++i) EXPECT_EQ(freeOut[i], row.free[i]);
    ASSERT_EQ(limitedOut.GetCount(), static_cast<int>(row.limited.size()));
    for (int i = 0; i < limitedOut.GetCount(); ++i) EXPECT_EQ(limitedOut[i], row.limited[i]);
  }
  KyrSubdArrayIntersectionVertexP freeOut, limitedOut;
  EXPECT_EQ(CodeOf([&] {
              InSession(KyrSubdOperationSmartProjection, 0,
                        [&] { v_.DistributeCuttings(nullptr, &freeOut, &limitedOut, nullptr); });
            }),
            kAbort)
      << "a projection flag other than 1 and -1";
  EXPECT_EQ(CodeOf([&] { v_.DistributeCuttings(nullptr, nullptr, &limitedOut, nullptr); }), kAbort);
  limited->UnlinkConfusionLimit(0);
}

TEST_F(KyrSubdBoundingVertexPlacedTest, MergeOfCorner_ASingleVertexDoesNothing) {
  KyrSubdIntersectionVertex* only = Place(a_, ivClass_);
  InSession(KyrSubdOperationPosage, 1, [&] { v_.MergeIntersectionVerticesOfCorner(); });
  EXPECT_EQ(a_.GetFirstOfClass(), only);
  EXPECT_EQ(v_.GetIsoDimContentsCount(), 0);
  EXPECT_EQ(a_.RetrieveUniqueIV(), only);

  KyrSubdArrayOccurenceP all;
  v_.RetrieveAllIV(&all);
  ASSERT_EQ(all.GetCount(), 1) << "those of the adjacent vertex too";
  EXPECT_EQ(all[0], only);
}

// Several intersection vertices at the vertex and its adjacent vertex, each of its own model
// vertex, come down to the first: one model vertex, the others collected (both vertices' lists
// lose them), and the preparation of the disconnection answers the other occurrences of the
// surviving model vertex.
TEST_F(KyrSubdBoundingVertexPlacedTest, MergeOfCorner_SeveralVerticesComeDownToTheFirst) {
  KyrSubdIntersectionVertex* first = Place(v_, ivClass_);
  KyrVqVertex* classes[3] = {Vertex(), Vertex(), Vertex()};
  const std::pair<KyrSubdBoundingVertex*, KyrVqVertex*> later[] = {
      {&v_, classes[0]}, {&v_, classes[1]}, {&a_, classes[2]}};
  for (const auto& [at, model] : later) {
    Place(*at, nullptr);
    model->LinkOccurence(made_.back());
    made_.pop_back();  // collected by the merge
  }
  KyrSubdIntersectionVertex* elsewhere = Place(s1_, nullptr);
  classes[2]->LinkOccurence(elsewhere);
  KyrSubdArrayOccurenceP out;
  int answer = 0;
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    parameters->_OperationType = KyrSubdOperationPosage;
    KyrTestModel::SessionConfiguration configuration(parameters);  // the model vertices merge
    answer = v_.PrepareDisconnection(&out);
  });
  EXPECT_EQ(answer, 1);
  ASSERT_EQ(v_.GetIsoDimContentsCount(), 1);
  EXPECT_EQ(v_.RetrieveUniqueIV(), first);
  EXPECT_EQ(a_.GetIsoDimContentsCount(), 0) << "the adjacent vertex's one is merged too";
  EXPECT_EQ(first->GetClass(), ivClass_);
  EXPECT_EQ(elsewhere->GetClass(), ivClass_) << "the later model vertices join the first's";
  ASSERT_EQ(out.GetCount(), 1);
  EXPECT_EQ(out[0], elsewhere);
}

// In a healing session with vertices on both sides, an intersection vertex of the adjacent
// vertex joins the merge unless it stands for one of the vertex's own: its twin is that vertex,
// or it is confused with it through a twin. A vertex without twin and without confused edges is
// no duplicate and is merged.
TEST_F(KyrSubdBoundingVertexPlacedTest, MergeOfCorner_HealingMergesAnAdjacentVertexOfItsOwn) {
  KyrSubdIntersectionVertex* own = Place(v_, ivClass_);
  Place(a_, nullptr);
  Vertex()->LinkOccurence(made_.back());
  made_.pop_back();  // collected by the merge
  MergeInHealing();
  ASSERT_EQ(v_.GetIsoDimContentsCount(), 1);
  EXPECT_EQ(v_.RetrieveUniqueIV(), own);
  EXPECT_EQ(own->GetClass(), ivClass_);
  EXPECT_EQ(a_.GetIsoDimContentsCount(), 0) << "the adjacent vertex's one is merged";
}

// One whose twin is the vertex's own is kept out, at its place and with its model vertex.
TEST_F(KyrSubdBoundingVertexPlacedTest, MergeOfCorner_HealingKeepsOutTheTwinOfAnOwnVertex) {
  KyrSubdIntersectionVertex* own = Place(v_, ivClass_);
  KyrVqVertex* adjacentClass = Vertex();
  KyrSubdIntersectionVertex* adjacent = Place(a_, nullptr);
  adjacentClass->LinkOccurence(adjacent);
  adjacent->SetTwin(own);
  MergeInHealing();
  adjacent->SetTwin(nullptr);
  EXPECT_EQ(v_.RetrieveUniqueIV(), own);
  ASSERT_EQ(a_.GetIsoDimContentsCount(), 1);
  EXPECT_EQ(a_.RetrieveUniqueIV(), adjacent);
  EXPECT_EQ(adjacent->GetClass(), adjacentClass) << "a duplicate keeps its model vertex";
}

// The twin test itself: neither or both having a twin is FALSE; a twin that is the other vertex
// is TRUE.
TEST_F(KyrSubdBoundingVertexPlacedTest, IsConfusedThroughTwin_OneTwinOnly) {
  KyrSubdIntersectionVertex* a = Place(v_, ivClass_);
  KyrSubdIntersectionVertex* b = Place(a_, ivClass_);
  KyrSubdIntersectionVertex* c = Place(s1_, ivClass_);
  EXPECT_EQ(KyrSubdIntersectionVertex::IsConfusedThroughTwin(a, b), KyrSubdBooleanFalse);
  a->SetTwin(b);
  EXPECT_EQ(KyrSubdIntersectionVertex::IsConfusedThroughTwin(a, b), KyrSubdBooleanTrue);
  EXPECT_EQ(KyrSubdIntersectionVertex::IsConfusedThroughTwin(b, a), KyrSubdBooleanTrue);
  c->SetTwin(b);
  EXPECT_EQ(KyrSubdIntersectionVertex::IsConfusedThroughTwin(a, c), KyrSubdBooleanFalse)
      << "both have a twin";
  a->SetTwin(nullptr);
  c->SetTwin(nullptr);
  EXPECT_EQ(CodeOf([&] { KyrSubdIntersectionVertex::IsConfusedThroughTwin(a, nullptr); }), kAbort);
}

TEST_F(KyrSubdBoundingVertexPlacedTest, TransferIsoDimContents_HandsOverOneVertex) {
  EXPECT_EQ(v_.TransferIsoDimContents(&a_), nullptr) << "nothing to hand over";

  KyrSubdIntersectionVertex* source = Place(a_, ivClass_);
  Place(a_, ivClass_);  // a copy of the same model vertex: dropped
  made_.pop_back();
  KyrSubdIntersectionVertex* mine = Place(v_, ivClass_);
  source->SetMultiConfused(KyrSubdBooleanTrue);
  EXPECT_EQ(v_.TransferIsoDimContents(&a_), mine);
  EXPECT_EQ(a_.GetIsoDimContentsCount(), 1);
  EXPECT_EQ(mine->GetMultiConfused(), KyrSubdBooleanTrue);

  // Two different model vertices cannot be handed over; a vertex here of another class is
  // refused.
  Place(a_, Vertex());
  EXPECT_EQ(CodeOf([&] { v_.TransferIsoDimContents(&a_); }), 0x20005u);
  EXPECT_EQ(a_.GetIsoDimContentsCount(), 2);
  mine->SetClass(Vertex());
  made_.back()->Isolate();
  EXPECT_EQ(CodeOf([&] { v_.TransferIsoDimContents(&a_); }), kAbort);
}

TEST_F(KyrSubdBoundingVertexPlacedTest, ModelEdgesAndResults) {
  KyrSubdArrayVqEdgeP edges;
  v_.MarkModelEdgesForReport(&edges);
  v_.MarkModelEdgesForReport(&edges);
  ASSERT_EQ(edges.GetCount(), 2) << "once each";
  for (KyrVqEdge* model : models_) {
    EXPECT_EQ(model->GetReportDone(), -1);
    model->SetReportDone(0);
    model->SetTouched(true);
  }
  // Outside a session the level is 0: the class keeps its mark, the model edges lose theirs.
  cell_->SetTouched(true);
  v_.ResetTouchedClass();
  EXPECT_TRUE(cell_->IsTouched());
  for (KyrVqEdge* model : models_) {
    EXPECT_FALSE(model->IsTouched());
    EXPECT_EQ(model->GetReportDone(), -1);
  }
  cell_->SetTouched(false);

  // The twins that are point solutions, once each.
  KyrSubdIntersectionVertex* first = Place(v_, ivClass_);
  KyrSubdIntersectionVertex* second = Place(v_, ivClass_);
  KyrSubdIntersectionVertex* solution = new KyrSubdIntersectionVertex;
  made_.push_back(solution);
  first->SetTwin(solution);
  second->SetInterLink(solution);
  KyrSubdArrayOccurenceP results;
  v_.RetrieveIntersectionResults(&results);
  ASSERT_EQ(results.GetCount(), 1);
  EXPECT_EQ(results[0], solution);
  first->SetInterLink(nullptr);
  second->SetInterLink(nullptr);
  solution->SetInterLink(nullptr);
}

// The first intersection vertex met over the class keeps its model vertex; the later ones merge
// their classes into it, then their points.
TEST_F(KyrSubdBoundingVertexPlacedTest, ClassesOfTheModelVertex_MergedIntoTheFirstPlaced) {
  Place(v_, ivClass_);
  v_.MergeClassesOfModelVertex();  // a single placed vertex: nothing to merge
  KyrSubdIntersectionVertex* second = Place(a_, ivClass_);
  EXPECT_EQ(NotYetBuiltMember([&] { v_.MergeClassesOfModelVertex(); }), "")
      << "two vertices of one class only merge their points";
  KyrVqVertex* other = Vertex();
  other->GetInterface()->AddRef();  // keeps it for the check once it has left its factory
  second->SetClass(other);
  // The cell merge takes its configuration from a TRUE session.
  auto* configuration = new KyrSoftwareConfiguration();
  EXPECT_EQ(NotYetBuiltMember([&] {
              KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters* parameters) {
                parameters->SetConfiguration(configuration);
                v_.MergeClassesOfModelVertex();
              });
            }),
            "");
  configuration->Release();
  EXPECT_TRUE(other->IsBeingRemoved());
  EXPECT_FALSE(ivClass_->IsBeingRemoved());
  other->GetInterface()->Release();
}

// A plane made over another surface: it is linked to that surface.
class KyrTestLinkedPlane : public KyrPlane {
 public:
  KyrTestLinkedPlane(KyrOrxContainer* container, KyrOrxObject* base)
      : KyrPlane(container), base_(base) {}

 protected:
  void GetLinkedObjects(std::vector<KyrOrxObject*>& linked) const override {
    linked.push_back(base_);
  }

 private:
  KyrOrxObject* base_;
};

// Two p-curves at one bounding vertex are each other's partners when the first one's surface is
// linked to the second one's; the walk follows the first surface's links only.
TEST_F(KyrSubdBoundingVertexPlacedTest, PartnerPCurves_ExchangedAcrossLinkedSurfaces) {
  KyrPlane* base = new KyrPlane(&factory_);
  KyrPlane* linked = new KyrTestLinkedPlane(&factory_, base);
  KyrPlane* alone = new KyrPlane(&factory_);
  struct Case {
    const char* what;
    KyrSurface* first;
    KyrSurface* second;
    bool exchanged;
  };
  const Case cases[] = {
      {"first linked to second", linked, base, true},
      {"second linked to first", base, linked, false},
      {"unlinked surfaces", base, alone, false},
      {"one surface", base, base, false},
  };
  KyrSubdArrayOccurenceP occurrences;
  occurrences.Add(Place(v_, ivClass_));
  occurrences.Add(Place(v_, ivClass_));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KyrPCurve* c1 = factory_.CreatePLine(c.first, KyrSurParam(0, 0), KyrSurParam(1, 0));
    KyrPCurve* c2 = factory_.CreatePLine(c.second, KyrSurParam(0, 0), KyrSurParam(0, 1));
    KyrSubdArrayPCurveP pcurves;
    pcurves.Add(c1);
    pcurves.Add(c2);
    KyrSubdArrayPCurveP* partners = v_.RetrievePartnerPCurves(&occurrences, &pcurves);
    ASSERT_NE(partners, nullptr);
    if (c.exchanged) {
      ASSERT_EQ(partners->GetCount(), 2);
      EXPECT_EQ((*partners)[0], c2);
      EXPECT_EQ((*partners)[1], c1);
    } else {
      EXPECT_EQ(partners->GetCount(), 0);
    }
    delete partners;
  }
  // Linked surfaces, but the two vertices stand at two different vertices: no pair.
  KyrSubdArrayOccurenceP apart;
  apart.Add(Place(v_, ivClass_));
  apart.Add(Place(s1_, ivClass_));
  KyrSubdArrayPCurveP pcurves;
  pcurves.Add(factory_.CreatePLine(linked, KyrSurParam(0, 0), KyrSurParam(1, 0)));
  pcurves.Add(factory_.CreatePLine(base, KyrSurParam(0, 0), KyrSurParam(0, 1)));
  KyrSubdArrayPCurveP* partners = v_.RetrievePartnerPCurves(&apart, &pcurves);
  ASSERT_NE(partners, nullptr);
  EXPECT_EQ(partners->GetCount(), 0) << "two containers";
  delete partners;
}

TEST_F(KyrSubdBoundingVertexPlacedTest, PartnerPCurves_OnlyForPairsWithBothCurves) {
  KyrSubdArrayOccurenceP occurrences;
  occurrences.Add(Place(v_, ivClass_));
  occurrences.Add(Place(v_, ivClass_));
  KyrSubdArrayPCurveP pcurves;
  pcurves.Add(nullptr);
  pcurves.Add(nullptr);
  KyrSubdArrayPCurveP* partners = v_.RetrievePartnerPCurves(&occurrences, &pcurves);
  ASSERT_NE(partners, nullptr);
  EXPECT_EQ(partners->GetCount(), 0) << "no pair has two p-curves";
  delete partners;
  occurrences.Add(nullptr);
  pcurves.Add(nullptr);
  EXPECT_EQ(CodeOf([&] { delete v_.RetrievePartnerPCurves(&occurrences, &pcurves); }), kAbort);
  EXPECT_EQ(CodeOf([&] { v_.RetrievePartnerPCurves(nullptr, &pcurves); }), kAbort);
}

TEST_F(KyrSubdBoundingVertexPlacedTest, Contacts_OnAnEdgeCurveOrAnUnpairedIntersectionEdge) {
  int sign = 0;
  EXPECT_EQ(v_.CheckContactsOnIntersectionEdge(0, sign, 0), 1);
  EXPECT_EQ(sign, -1);
  EXPECT_EQ(CodeOf([&] { KyrSubdBoundingVertex().CheckContactsOnIntersectionEdge(0, sign, 0); }),
            kAbort)
      << "without edge";
  KyrSubdIntersectionEdge edge;
  KyrSubdBoundingVertex start, end;
  edge.LinkStart(&start);
  edge.LinkEnd(&end);
  start.SetClass(cell_);
  EXPECT_EQ(start.CheckContactsOnIntersectionEdge(1, sign, 1), 1) << "no partner edge";
  EXPECT_EQ(sign, -1);
  EXPECT_EQ(start.RetrieveContainerForJournal(), nullptr) << "an intersection edge in nothing";
  start.SetClass(nullptr);
}

// ---- Small operations ----------------------------------------------------------------------

TEST_F(KyrSubdBoundingVertexPlacedTest, SmallOperations_OnTheEdgeAndTheAdjacentVertex) {
  EXPECT_EQ(v_.IsPositionnedByEdge(&e0_), 3);
  EXPECT_EQ(v_.IsPositionnedByEdge(&e1_), 4);
  EXPECT_EQ(v_.RetrieveContainerForJournal(), nullptr) << "not on an intersection edge";
  EXPECT_EQ(v_.RetrieveEdgeDomainLink(1), nullptr) << "the edge lies in no wire";
  EXPECT_EQ(v_.GetAdjacentVertexOrTwin(), &a_);
  EXPECT_EQ(KyrSubdBoundingVertex().RetrievePositionVs2DDisconnector(), 2);
  EXPECT_EQ(CodeOf([&] { KyrSubdBoundingVertex().PropagatePosition(); }), 0x20007u)
      << "neither twin data nor adjacent vertex";
  v_.CreateTwinData();
  v_.PropagatePosition();  // twin data: nothing to propagate
  v_.SetPosiVs2DDisco(8);
  EXPECT_EQ(v_.RetrievePositionVs2DDisconnector(), 8);

  // The cleaner's isolation leaves no link behind.
  EXPECT_EQ(v_.IsolateCleaner(), KyrSubdBooleanTrue);
  EXPECT_EQ(e0_.GetEnd(), nullptr);
  EXPECT_EQ(a_.GetAdjacentVertex(), nullptr);
  EXPECT_EQ(v_.GetTwinData(), nullptr);
  a_.SetOriVsEdge(KyrSubdBooleanUnset);
  EXPECT_EQ(a_.IsolateCleaner(), KyrSubdBooleanFalse) << "an unset orientation";
  a_.SetOriVsEdge(KyrSubdBooleanTrue);
}

TEST(KyrSubdBoundingVertexTwinAccess, WithoutTwinDataRaisesWithItReadsBack) {
  ForgetOwedMembersMet();
  KyrSubdBoundingVertex v, other;
  const std::pair<const char*, std::function<void()>> calls[] = {
      {"GetTwinVertex", [&] { v.GetTwinVertex(); }},
      {"SetTwinVertex", [&] { v.SetTwinVertex(&other); }},
      {"GetTwinLeft", [&] { v.GetTwinLeft(); }},
      {"SetTwinLeft", [&] { v.SetTwinLeft(&other); }},
      {"GetTwinRight", [&] { v.GetTwinRight(); }},
      {"SetTwinRight", [&] { v.SetTwinRight(&other); }},
      {"LinkTwin", [&] { v.LinkTwin(&other); }},
      {"SplitTwinInter", [&] { v.SplitTwinInter(nullptr); }},
      {"RemoveAssociatedGeometry", [&] { v.RemoveAssociatedGeometry(); }},
      {"PropagateMultiConfused", [&] { v.PropagateMultiConfused(KyrSubdBooleanTrue); }},
  };
  for (const auto& [name, call] : calls) EXPECT_EQ(CodeOf(call), kNoTwinData) << name;
  int sign = 0;
  EXPECT_EQ(v.EvaluateTwinClassForCleaner(nullptr, sign), 1);
  EXPECT_EQ(sign, -1);
  v.SetPosiVs2DDisco(8);  // nothing without twin data
  v.UnlinkTwinData();

  v.CreateTwinData();
  v.SetTwinLeft(&other);
  v.SetTwinRight(&v);
  EXPECT_EQ(v.GetTwinLeft(), &other);
  EXPECT_EQ(v.GetTwinRight(), &v);
  EXPECT_EQ(v.GetTwinVertex(), nullptr);
  v.SetTwinLeft(nullptr);
  v.SetTwinRight(nullptr);
  v.CleanTwin(KyrSubdBooleanTrue);
  EXPECT_TRUE(NoOwedMemberMet());
}

// ---- Self-check ------------------------------------------------------------------------

std::vector<std::string> Findings(KyrSubdCheckParameters& parameters) {
  std::vector<std::string> texts;
  KyrCheckDiagnosisList* list = parameters.GetDiagnosisList();
  if (!list) return texts;
  list->InitDiagnosis();
  for (int i = 0; i < list->GetNbDiagnoses(); ++i)
    texts.push_back(list->NextDiagnosis()->GetSpecificMessage());
  return texts;
}

TEST_F(KyrSubdBoundingVertexPlacedTest, Check_FindingsInOrder) {
  {
    SCOPED_TRACE("diagnosis mode off");
    KyrSubdCheckParameters parameters(&factory_, KyrSubdBooleanFalse, KyrSubdBooleanFalse, nullptr);
    KyrSubdBoundingVertex classless;
    classless._SubdCheck(&parameters);
    EXPECT_EQ(parameters.GetDiagnosisList(), nullptr);
  }
  struct Row {
    const char* name;
    std::function<void(KyrSubdBoundingVertex&)> prepare;
    std::vector<std::string> findings;
  };
  KyrVqVertex* cell = cell_;
  const Row rows[] = {
      {"no class", [](KyrSubdBoundingVertex&) {}, {"Vertex without class"}},
      {"class only",
       [cell](KyrSubdBoundingVertex& w) { cell->LinkOccurence(&w); },
       {"The vertex has no associated geometry", "The vertex has no backward link to the edge"}},
      {"not among the occurrences, with twin data",
       [this](KyrSubdBoundingVertex& w) {
         w.SetClass(ivClass_);
         w.CreateTwinData();
       },
       {"Vertex not in class", "The vertex has no associated geometry",
        "The vertex has no backward link to the edge", "Twin data remaining"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSubdCheckParameters parameters(&factory_, KyrSubdBooleanTrue, KyrSubdBooleanFalse, nullptr);
    KyrSubdBoundingVertex w;
    row.prepare(w);
    w._SubdCheck(&parameters);
    EXPECT_EQ(Findings(parameters), row.findings);
    if (w.GetClass() == cell_) cell_->RemoveOccurence(&w, 0);
    w.SetClass(nullptr);
    w.CleanTwin(KyrSubdBooleanTrue);
  }
  // On its edge: intersection vertices left, and an end that the edge does not name.
  KyrSubdCheckParameters parameters(&factory_, KyrSubdBooleanTrue, KyrSubdBooleanFalse, nullptr);
  Place(v_, ivClass_);
  e0_.SetEnd(nullptr);
  v_._SubdCheck(&parameters);
  EXPECT_EQ(Findings(parameters),
            (std::vector<std::string>{"Cutting info remaining on vertex",
                                      "The vertex has no associated geometry",
                                      "Inconsistent vertex position (end) vs. its edge"}));
  e0_.SetEnd(&v_);
}

// The cuttings at a vertex: a newline, then each placed intersection vertex's cutting line, its
// twin's after it with the label "Inter".
TEST_F(KyrSubdBoundingVertexPlacedTest, DumpCuttings_EachPlacedVertexThenItsTwin) {
  KyrSubdIntersectionVertex* alone = Place(v_, ivClass_);
  KyrSubdIntersectionVertex* paired = Place(v_, ivClass_);
  KyrSubdIntersectionVertex* twin = Place(a_, ivClass_);
  paired->SetInterLink(twin);
  KyrCartesianPoint* point = factory_.CreateCartesianPoint(KyrMathPoint(1, 2, 3));
  for (KyrSubdIntersectionVertex* iv : {alone, paired, twin}) iv->SetSupportPoint(point);
  KyrOrxOutput::RedirectStandardToStrings(true);
  KyrSubdBoundingVertex empty;
  empty.DumpCuttings();
  const std::string none = KyrOrxOutput::GetOut().GetText();
  KyrOrxOutput::GetOut().ClearText();
  v_.DumpCuttings();
  const std::string dumped = KyrOrxOutput::GetOut().GetText();
  KyrOrxOutput::GetOut().ClearText();
  KyrOrxOutput::GetOut() << "\n";
  alone->DumpCutting("");
  KyrOrxOutput::GetOut() << "\n";
  paired->DumpCutting("");
  KyrOrxOutput::GetOut() << "\n";
  twin->DumpCutting("Inter");
  KyrOrxOutput::GetOut() << "\n";
  const std::string expected = KyrOrxOutput::GetOut().GetText();
  KyrOrxOutput::RedirectStandardToStrings(false);
  paired->SetInterLink(nullptr);
  for (KyrSubdIntersectionVertex* iv : {alone, paired, twin}) iv->SetSupportPoint(nullptr);
  EXPECT_EQ(none, "\n");
  EXPECT_EQ(dumped, expected);
  EXPECT_NE(dumped.find("Inter["), std::string::npos) << dumped;
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrSubdBoundingVertexPlacedTest, SubdCheck_DumpsTheFindingsAndRaises) {
  SetFactory(&factory_);
  KyrSubdBoundingVertex classless;
  KyrOrxOutput::RedirectStandardToStrings(true);
  const unsigned code = CodeOf([&] { classless.SubdCheck(); });
  const std::string trace = KyrOrxOutput::GetOut().GetText();
  KyrOrxOutput::RedirectStandardToStrings(false);
  SetFactory(nullptr);
  EXPECT_EQ(code, kAbort);
  const std::string rule(47, 'X');
  EXPECT_EQ(trace.rfind(rule + "\n   Check of BoundingVertex 0:\n", 0), 0u) << trace;
  EXPECT_NE(trace.find("Vertex without class"), std::string::npos) << trace;
  EXPECT_EQ(trace.substr(trace.size() - rule.size() - 1), rule + "\n");
}

}  // namespace
