// The decomposition graph of a cut face of the unit cube: an uncut face gives the general
// answer and only its loop's objects, a cutting edge whose model edge is in the graph already
// is not laid twice, and every cutting edge leaves the face; the loop-wide steps of the face.

#include <gtest/gtest.h>

#include <vector>

#include <array>
#include <string>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxDiagnosis.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrBody.h"
#include "KyrTopOpInError.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdBar.h"
#include "KyrSubdArrayBoundingEdgeP.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedFace.h"
#include "KyrSubdConnector.h"
#include "KyrSubdFace.h"
#include "KyrSubdGraph.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdParameters.h"
#include "KyrSubdPath.h"
#include "KyrVqLoop.h"
#include "KyrVqLocatedDomains.h"
#include "KyrLocation.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdFaceSurface.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqVertex.h"

using KyrSubdTest::CodeOf;

namespace {

KyrSubdEdge* EdgeOf(KyrSubdBoundingEdge* edge) { return edge; }

class KyrSubdFaceDecomposeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    cube_ = brep_.MakeUnitCube();
    face_ = cube_[0]->GetSubdFace();
    ASSERT_NE(face_, nullptr);
    bars_ = KyrSubdBar::LiveCount();
    connectors_ = KyrSubdConnector::LiveCount();
    paths_ = KyrSubdPath::LiveCount();
  }
  void TearDown() override {
    graph_.Clean();
    KyrSubdSettingsHooks::Reset();
    EXPECT_EQ(KyrSubdBar::LiveCount(), bars_);
    EXPECT_EQ(KyrSubdConnector::LiveCount(), connectors_);
    EXPECT_EQ(KyrSubdPath::LiveCount(), paths_);
    EXPECT_TRUE(NoOwedMemberMet());
  }

  // Fills the graph inside a boolean session of `operation`; answers the fill's result.
  int Fill(KyrSubdOperation operation = KyrSubdOperationUnion) {
    int result = 0;
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      auto* configuration = new KyrSoftwareConfiguration();
      parameters->SetConfiguration(configuration);
      configuration->Release();
      parameters->_OperationType = operation;
      result = face_->FillDecompositionGraph(graph_);
    });
    return result;
  }

  // A cutting edge of the face between two of its corners on `model`, made on the heap: the
  // fill hands it to the session's garbage when it is redundant.
  KyrSubdIntersectionEdge* Cutting(KyrVqEdge* model, const KyrMathPoint& from,
                                   const KyrMathPoint& to) {
    auto* edge = new KyrSubdIntersectionEdge;
    auto* start = new KyrSubdBoundingVertex;
    auto* end = new KyrSubdBoundingVertex;
    start->SetClass(brep_.Vertex(from));
    end->SetClass(brep_.Vertex(to));
    edge->LinkStart(start);
    edge->LinkEnd(end);
    edge->SetClass(model);
    face_->LinkLowerDimContent(edge, 0);
    return edge;
  }

  // Runs `work` in a boolean session of `operation` with a default configuration.
  template <class Work>
  void InSession(Work&& work, KyrSubdOperation operation = KyrSubdOperationUnion) {
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      auto* configuration = new KyrSoftwareConfiguration();
      parameters->SetConfiguration(configuration);
      configuration->Release();
      parameters->_OperationType = operation;
      work();
    });
  }

  // Bars reachable from the graph's connectors and paths.
  int PathBars() const {
    int count = 0;
    for (int i = 0; i < graph_._Paths.GetCount(); ++i) count += graph_._Paths[i]->GetBarCount();
    return count;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  std::array<KyrVqFace*, 6> cube_{};
  KyrSubdFace* face_ = nullptr;
  KyrSubdGraph graph_;
  long bars_ = 0, connectors_ = 0, paths_ = 0;
};

// Without cutting edges the general path is taken and only the outer loop lays its objects:
// one path around the face, one exterior bar over its four sides (no corner is a junction).
TEST_F(KyrSubdFaceDecomposeTest, UncutFace_GeneralAnswerWithOnlyTheLoopsObjects) {
  const long bars = KyrSubdBar::LiveCount();
  EXPECT_EQ(Fill(), -1);
  ASSERT_EQ(graph_._Paths.GetCount(), 1);
  ASSERT_EQ(PathBars(), 1);
  EXPECT_EQ(graph_._Paths[0]->_Bars[0]->GetEdgeCount(), 4);
  EXPECT_EQ(KyrSubdBar::LiveCount() - bars, 1);
  for (int i = 0; i < graph_._Connectors.GetCount(); ++i)
    EXPECT_EQ(graph_._Connectors.Find(graph_._Connectors[i]), i) << "listed twice";
  EXPECT_EQ(face_->GetLowerDimContentsCount(), 0);
}

// A hole located Full, without cuttings: outside full-loop mode (which, without an override of
// "Boolean_ConsiderFullLoop", no boolean has) a Full loop is an internal error in a boolean; a
// self-intersection check or a volume expansion tolerates it and lays nothing on it.
TEST_F(KyrSubdFaceDecomposeTest, FullLoop_RefusedOutsideFullLoopModeUnlessTolerated) {
  KyrOrxVersionningHooks::UnforceAll();
  struct Row {
    const char* name;
    KyrSubdOperation operation;
    unsigned code;  // 0: no error
  };
  const Row rows[] = {
      {"intersection", KyrSubdOperationIntersection, 0x2000du},
      {"union", KyrSubdOperationUnion, 0x2000du},
      {"self-intersection check", KyrSubdOperationCheckAutoIntersection, 0},
      {"volume expansion", KyrSubdOperationVolumeExpansion, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrVqFace* holed = brep_.MakeFaceWithHole();
    face_ = holed->GetSubdFace();
    std::vector<KyrVqLoop*> loops = KyrTestBrep::Loops(holed);
    ASSERT_EQ(loops.size(), 2u);
    KyrVqLoop* hole = loops[1];
    const bool reversed = hole->IsReversedInFace();
    hole->AddRef();
    face_->UnlinkLoop(hole);
    face_->AddFullLoop(hole);
    hole->Release();
    ASSERT_EQ(hole->GetLocation(), KyrLocationFull);
    unsigned code = 0;
    bool laid = false;
    InSession(
        [&] {
          code = CodeOf([&] { face_->FillDecompositionGraph(graph_); });
          KyrSubdBoundingEdge* first = hole->GetFirstEdge();
          laid = first->GetVqEdge()->GetGraphObject() != nullptr;
          graph_.Clean();
        },
        row.operation);
    EXPECT_EQ(code, row.code);
    EXPECT_FALSE(laid) << "nothing is laid on the full loop";
    hole->AddRef();
    face_->UnlinkLoop(hole);
    face_->AddInternalLoop(hole, reversed ? -1 : 1);
    hole->Release();
  }
}

// A cutting edge whose model edge already holds a graph object is not laid a second time: it
// leaves the face and dies with the session's garbage; the graph holds the loop's bars only.
TEST_F(KyrSubdFaceDecomposeTest, RedundantCutting_IsNotLaidTwiceAndLeavesTheFace) {
  KyrVqEdge* model = KyrTestModel::Make(factory_, &KyrVqEdge::CreationOrx)->CastToEdge();
  model->AddRef();  // the model edge outlives its dead occurrence for the checks below
  KyrSubdBar placeholder;
  model->LinkGraphObject(&placeholder, 1);
  Cutting(model, KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 0));
  const long bars = KyrSubdBar::LiveCount();
  EXPECT_EQ(Fill(), -1);
  EXPECT_EQ(face_->GetLowerDimContentsCount(), 0);
  EXPECT_EQ(KyrSubdBar::LiveCount() - bars, 1);
  EXPECT_EQ(PathBars(), 1);
  EXPECT_EQ(model->GetSubdEdgesCount(), 0);
  EXPECT_EQ(model->GetGraphObject(), &placeholder);
  model->UnlinkGraphObject(&placeholder);
  model->Release();
}

// A cutting edge whose two ends lie on one model vertex is degenerate: it never becomes a bar,
// and the other occurrence of its model edge (no confused edge) is destroyed with it.
TEST_F(KyrSubdFaceDecomposeTest, DegenerateCutting_IsDestroyedWithItsPartnerOccurrences) {
  KyrVqEdge* model = KyrTestModel::Make(factory_, &KyrVqEdge::CreationOrx)->CastToEdge();
  model->AddRef();  // the model edge outlives its dead occurrences for the checks below
  KyrSubdIntersectionEdge* cutting = Cutting(model, KyrMathPoint(1, 1, 0), KyrMathPoint(1, 1, 0));
  model->LinkOccurence(cutting);
  auto* partner = new KyrSubdIntersectionEdge;
  auto* start = new KyrSubdBoundingVertex;
  auto* end = new KyrSubdBoundingVertex;
  start->SetClass(brep_.Vertex(KyrMathPoint(1, 1, 0)));
  end->SetClass(brep_.Vertex(KyrMathPoint(1, 1, 0)));
  partner->LinkStart(start);
  partner->LinkEnd(end);
  model->LinkOccurence(partner);
  ASSERT_EQ(model->GetSubdEdgesCount(), 2);
  const long bars = KyrSubdBar::LiveCount();
  EXPECT_EQ(Fill(), -1);
  EXPECT_EQ(face_->GetLowerDimContentsCount(), 0);
  EXPECT_EQ(KyrSubdBar::LiveCount() - bars, 1) << "the loop's bar only";
  EXPECT_EQ(PathBars(), 1);
  EXPECT_EQ(model->GetSubdEdgesCount(), 0);
  EXPECT_EQ(model->GetGraphObject(), nullptr);
  model->Release();
}

// The confused edge of a redundant cutting goes with it: nothing else would free it once the
// cutting has left the face.
TEST_F(KyrSubdFaceDecomposeTest, RedundantCutting_TakesItsConfusedEdgeAlong) {
  KyrVqEdge* model = KyrTestModel::Make(factory_, &KyrVqEdge::CreationOrx)->CastToEdge();
  KyrVqEdge* confusedModel = KyrTestModel::Make(factory_, &KyrVqEdge::CreationOrx)->CastToEdge();
  for (KyrVqEdge* edge : {model, confusedModel}) edge->AddRef();  // outlive their occurrences
  KyrSubdBar placeholder;
  model->LinkGraphObject(&placeholder, 1);
  KyrSubdIntersectionEdge* cutting = Cutting(model, KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 0));
  auto* confused = new KyrSubdConfusedEdge;
  confusedModel->LinkOccurence(confused);
  cutting->SetConfusedEdge(confused);
  ASSERT_EQ(confusedModel->GetSubdEdgesCount(), 1);
  EXPECT_EQ(Fill(), -1);
  EXPECT_EQ(face_->GetLowerDimContentsCount(), 0);
  EXPECT_EQ(confusedModel->GetSubdEdgesCount(), 0) << "the confused edge was collected";
  model->UnlinkGraphObject(&placeholder);
  for (KyrVqEdge* edge : {model, confusedModel}) edge->Release();
}

// A degenerate cutting's model edge keeps no confused edge that has neither a confused partner
// nor a projection result: once the cutting and its partner occurrences died, such a confused
// edge of the model edge goes too.
TEST_F(KyrSubdFaceDecomposeTest, DegenerateCutting_CollectsTheOrphanConfusedEdgesOfItsModelEdge) {
  KyrVqEdge* model = KyrTestModel::Make(factory_, &KyrVqEdge::CreationOrx)->CastToEdge();
  model->AddRef();  // the model edge outlives its dead occurrences for the checks below
  KyrSubdIntersectionEdge* cutting = Cutting(model, KyrMathPoint(1, 1, 0), KyrMathPoint(1, 1, 0));
  model->LinkOccurence(cutting);
  auto* orphan = new KyrSubdConfusedEdge;
  model->LinkOccurence(orphan);
  ASSERT_EQ(model->GetSubdEdgesCount(), 2);
  EXPECT_EQ(Fill(), -1);
  EXPECT_EQ(face_->GetLowerDimContentsCount(), 0);
  EXPECT_EQ(model->GetSubdEdgesCount(), 0) << "the orphan confused edge was collected";
  model->Release();
}

// A face that nothing cuts keeps its loops and is its own only result.
TEST_F(KyrSubdFaceDecomposeTest, UncutFace_IsKeptAsItsOnlyResult) {
  KyrSubdArrayOccurenceP results(2), extra(2);
  KyrSubdStatus status = KyrSubdStatusUnset;
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    auto* configuration = new KyrSoftwareConfiguration();
    parameters->SetConfiguration(configuration);
    configuration->Release();
    parameters->_OperationType = KyrSubdOperationUnion;
    status = face_->DisconnectInteriorByGraph(results, extra);
  });
  EXPECT_EQ(status, KyrSubdStatusKept);
  ASSERT_EQ(results.GetCount(), 1);
  EXPECT_EQ(results[0], face_);
  EXPECT_EQ(extra.GetCount(), 0);
  ASSERT_NE(face_->GetFirstOuterLoop(), nullptr);
  EXPECT_EQ(face_->GetNbEdges(), 4);
}

// Two confused contents on a face that nothing cuts cannot both be handed over.
TEST_F(KyrSubdFaceDecomposeTest, UncutFaceWithTwoConfusedContents_RaisesTheCuttingError) {
  KyrSubdConfusedFace first(nullptr), second(nullptr);
  face_->LinkIsoDimContent(&first, 0);
  face_->LinkIsoDimContent(&second, 0);
  KyrSubdArrayOccurenceP results(2), extra(2);
  unsigned code = 0;
  InSession([&] { code = CodeOf([&] { face_->DisconnectInteriorByGraph(results, extra); }); });
  EXPECT_EQ(code, 0x20001u);
  EXPECT_EQ(results.GetCount(), 0);
  face_->UnlinkIsoDimContent(&second, 0);
  face_->UnlinkIsoDimContent(&first, 0);
}

// Loops without degenerate edges: nothing is destroyed and every bounding edge is kept, in loop
// order; a missing output array is a broken state.
TEST_F(KyrSubdFaceDecomposeTest, DestroyDegeneratedEdges_KeepsEveryEdgeOfCleanLoops) {
  KyrSubdArrayEdgeP kept(10), multiConfused(10);
  int32_t destroyed = -1;
  InSession([&] { destroyed = face_->DestroyDegeneratedEdges(&kept, &multiConfused); });
  EXPECT_EQ(destroyed, 0);
  EXPECT_EQ(multiConfused.GetCount(), 0);
  KyrSubdArrayBoundingEdgeP edges;
  face_->ComputeEdges(edges);
  ASSERT_EQ(kept.GetCount(), 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(kept[i], EdgeOf(edges[i])) << i;

  unsigned missing = 0;
  InSession([&] {
    missing = CodeOf([&] { face_->DestroyDegeneratedEdges(nullptr, &multiConfused); });
  });
  EXPECT_EQ(missing, 0x2000du);
}

// A failure while the graph is filled is shown to the user as an impossible cut, on a body
// holding a copy of the face, after the trace of the face; the cutting still leaves the face.
TEST_F(KyrSubdFaceDecomposeTest, FailureInTheGraph_BecomesTheImpossibleCutOnACopyOfTheFace) {
  // Without model edge the cutting is a broken state.
  KyrSubdOccurence* cutting = Cutting(nullptr, KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 0));
  KyrSubdArrayOccurenceP results(2), extra(2);
  std::string key, diagnosisKey;
  int located = -1;
  std::string trace;
  InSession([&] {
    KyrSubdSession::GetParameters()->_ContainerBody = brep_.Body();
    KyrOrxOutput::RedirectStandardToStrings(true);
    try {
      face_->DisconnectInteriorByGraph(results, extra);
    } catch (const KyrTopOpInError& error) {
      key = error.GetMessageId();
      if (error.GetDiagnosisCount() > 0) {
        KyrOrxDiagnosis* diagnosis = error.GetDiagnosisList()[1];
        diagnosisKey = diagnosis->GetMessageId();
        KyrListPtrKyrBody shown, inputs, contexts;
        diagnosis->GetLocationWithInputBodies(shown, inputs, contexts);
        located = shown.Size();
      }
    }
    trace = KyrOrxOutput::GetOut().GetText();
    KyrOrxOutput::RedirectStandardToStrings(false);
    KyrSubdSession::GetParameters()->_ContainerBody = nullptr;
  });
  EXPECT_EQ(key, "TopObInBoolImpossibleCut_ERR_4512");
  const KyrVqFace* input = face_->RetrieveInputFace();
  EXPECT_NE(trace.find("Disconnection face issue de face " +
                       std::to_string(input ? input->GetTag() : 0) + " KO."),
            std::string::npos)
      << trace;
  EXPECT_EQ(diagnosisKey, "TopObInBoolImpossibleCut_ERR_4512");
  EXPECT_EQ(located, 1);
  EXPECT_EQ(face_->GetLowerDimContentsCount(), 0);
  EXPECT_EQ(results.GetCount(), 0);
  cutting->IsolateAndDelete();  // with its bounding vertices
}

// A face that is not flattened needs no treatment: its loops stay as they are.
TEST_F(KyrSubdFaceDecomposeTest, FlattenTreatment_LeavesAFaceThatIsNotFlattened) {
  ASSERT_EQ(face_->GetFlattened(), 0);
  InSession([&] { face_->FlattenTreatment(nullptr); });
  EXPECT_EQ(face_->GetNbEdges(), 4);
}

}  // namespace
