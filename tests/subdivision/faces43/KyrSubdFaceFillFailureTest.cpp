// A decomposition graph whose fill fails while a dangling end is being closed: the dangling
// connector dies with the fill (its vertex holds no graph object any more, no listed connector
// stands for it), the others are listed for the graph's clean-up, and the face keeps no cutting
// edge. A cutting that separates and is left dangling makes the face not disconnectable.

#include <gtest/gtest.h>

#include <string>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "subdivision/faces/KyrSubdFaceTestCuttings.h"
#include "KyrSubdFaceUnionCuttings.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrVqLocatedDomains.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdBar.h"
#include "KyrSubdConnector.h"
#include "KyrSubdFace.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdGraph.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdImportGraphIntError.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrVqBody.h"
#include "KyrListTypes.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSurParam.h"
#include "KyrTestBrep.h"
#include "KyrTestLonePartners.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqVolume.h"
#include "KyrSubdVolume.h"

namespace {

// On a factory of its own, made the current one until the scene goes: the unit cube and, in its
// bottom face, a dangling cutting from the corner (0, 0, 0) to the face's middle, paired with a
// partner that lies in a face of the other side. A cutting that separates has material on one
// side and not on the other, on both faces, its partner stands on the same model edge, and the
// positions of its sides are read against the volume that federates the shell; one that does
// not separate is a dead end that may be destroyed.
struct DanglingCuttingWithAPartner {
  ~DanglingCuttingWithAPartner() { SetFactory(nullptr); }
  // Builds it, the null reports and owed members met forgotten first.
  void Make(bool separates) {
    KyrSubdFaceTest::StartOnTheCube(factory, brep, cube, face);
    cutting = KyrSubdFaceTest::BottomCutting(factory, brep, cube.faces[0], 0, 0, 0.5, 0.5, model);
    if (separates)
      cutting->SetSidePositions(0, 0, 0, 0);
    else
      cutting->SetSidePositions(1, 0, 0, 1);
    other = new KyrSubdIntersectionEdge();
    if (separates) {
      KyrSubdFaceTest::LinkEndsOnModelEdge(other, model);
      other->SetSidePositions(0, 0, 0, 0);
    }
    cutting->SetInter(other);
    other->SetInter(cutting);
    face->LinkLowerDimContent(cutting, 0);
    cube.faces[2]->GetSubdFace()->LinkLowerDimContent(other, 0);
    if (separates) cube.shells[0]->SetFederator(cube.volumes[0]->GetSubdVolume());
  }
  KyrGeoFactory factory;
  KyrTestBrep brep{factory};
  KyrTestBrep::Solid cube;
  KyrSubdFace* face = nullptr;
  KyrVqEdge* model = nullptr;
  KyrSubdIntersectionEdge* cutting = nullptr;
  KyrSubdIntersectionEdge* other = nullptr;
};

TEST(KyrSubdFaceFillFailure, FailureWhileClosingADanglingEnd_TheEndDiesWithTheFill) {
  KyrSubdFaceTest::DanglingCuttingOnALostVertex scene;
  ASSERT_NO_FATAL_FAILURE(scene.Make());
  auto& [partners, factory, brep, cube, face, model, cutting, inner, lost] = scene;

  KyrSubdGraph graph;
  unsigned code = 0;
  std::string stop;
  int listed = 0;
  KyrSubdGraphObject* graphObject = nullptr;
  int listedForInner = 0;
  KyrSubdFaceTest::InUnionSession([&](KyrSubdParameters* parameters) {
    parameters->_CurrentShell = cube.shells[0];
    stop = KyrSubdTest::NotYetBuiltMember([&] {
      try {
        face->FillDecompositionGraph(graph);
      } catch (const KyrSubdInternalError& error) {
        code = error.GetId();
      }
    });
    parameters->_CurrentShell = nullptr;
    graphObject = inner->GetGraphObject();
    for (int i = 0; i < graph._Connectors.GetCount(); ++i)
      if (graph._Connectors[i]->_Vertex == inner) ++listedForInner;
    // The graph's clean-up frees what the fill left, as the face's disconnection does.
    listed = graph._Connectors.GetCount();
    // The graph's clean-up, as the face's disconnection runs it.
    KyrSubdTest::NotYetBuiltMember([&] { graph.Clean(); });
    inner->RemoveOccurence(lost, 0);
    KyrSubdOccurence* dead = lost;
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
  });
  ASSERT_EQ(stop, "");
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(code, 0x2000du);
  EXPECT_EQ(graphObject, nullptr) << "the dangling connector died";
  EXPECT_EQ(listedForInner, 0) << "no listed connector stands for it";
  EXPECT_EQ(face->GetLowerDimContentsCount(), 0) << "the cutting left the face";
  EXPECT_EQ(listed, 1) << "the corner's connector is left to the clean-up";
}

}  // namespace

namespace {

// A dangling cutting whose dead end may be destroyed: the dead end goes, and with it the last
// use of its inner model vertex; the vertex lets its connector go before it dies (its connector
// used to reach it after the dead end's destruction had freed it).
TEST(KyrSubdFaceFillFailure, DestroyedDeadEnd_ItsVertexOutlivesItsConnector) {
  DanglingCuttingWithAPartner scene;
  scene.Make(false);
  auto& [factory, brep, cube, face, model, cutting, other] = scene;
  const KyrVqVertex* inner = brep.Vertex(KyrMathPoint(0.5, 0.5, 0));

  KyrSubdGraph graph;
  int answer = 0;
  int listedForInner = 0;
  std::string stop;
  KyrSubdFaceTest::InUnionSession([&](KyrSubdParameters*) {
    stop = KyrSubdTest::NotYetBuiltMember([&] { answer = face->FillDecompositionGraph(graph); });
    for (int i = 0; i < graph._Connectors.GetCount(); ++i)
      if (graph._Connectors[i]->_Vertex == inner) ++listedForInner;
    KyrSubdTest::NotYetBuiltMember([&] { graph.Clean(); });
  });
  ASSERT_EQ(stop, "");
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(answer, -1);
  EXPECT_EQ(listedForInner, 0) << "the dead end's connector died";
  EXPECT_EQ(face->GetLowerDimContentsCount(), 0);
  // The partner stays in its face of the other side, which no disconnection here takes.
  other->IsolateAndDelete();
}

}  // namespace

namespace {

// The face surface a destroyed dead end went from is recorded as touched when the session keeps
// touched faces; without the array nothing is recorded. (In an intersection: a union keeps a
// dead end where the operands may touch.)
TEST(KyrSubdFaceFillFailure, DestroyedDeadEnd_RecordsItsFaceAsTouched) {
  for (const bool keep : {true, false}) {
    SCOPED_TRACE(keep ? "touched faces kept" : "no touched faces");
    DanglingCuttingWithAPartner scene;
    scene.Make(false);
    auto& [factory, brep, cube, face, model, cutting, other] = scene;
    KyrSubdGraph graph;
    KyrSubdArrayOccurenceP touched(2);
    int answer = 0;
    std::string stop;
    KyrSubdFaceTest::InUnionSession([&](KyrSubdParameters* parameters) {
      parameters->_OperationType = KyrSubdOperationIntersection;
      if (keep) parameters->_TouchedFaces = &touched;
      stop = KyrSubdTest::NotYetBuiltMember([&] { answer = face->FillDecompositionGraph(graph); });
      parameters->_TouchedFaces = nullptr;
      KyrSubdTest::NotYetBuiltMember([&] { graph.Clean(); });
    });
    ASSERT_EQ(stop, "");
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(answer, -1);
    if (keep) {
      ASSERT_EQ(touched.GetCount(), 1);
      EXPECT_EQ(touched[0], face);
    } else {
      EXPECT_EQ(touched.GetCount(), 0);
    }
    other->IsolateAndDelete();
  }
}

}  // namespace

namespace {

// A dangling cutting that does separate the sides (its edge is no dead end) cannot be destroyed:
// nothing else frees it, so the face is written out as not disconnectable and the fill raises
// the import-graph error 0x20004 on the face, with a body holding copies of the cutting edges.
TEST(KyrSubdFaceFillFailure, DeadEndThatSeparates_TheFaceIsNotDisconnectable) {
  DanglingCuttingWithAPartner scene;
  scene.Make(true);
  auto& [factory, brep, cube, face, model, cutting, other] = scene;

  KyrSubdGraph graph;
  unsigned code = 0;
  KyrVqFace* notDisconnectable = nullptr;
  KyrVqBody* cuttingEdges = nullptr;
  std::string stop;
  std::string trace;
  KyrSubdFaceTest::InUnionSession([&](KyrSubdParameters*) {
    KyrOrxOutput::RedirectStandardToStrings(true);
    stop = KyrSubdTest::NotYetBuiltMember([&] {
      try {
        face->FillDecompositionGraph(graph);
      } catch (const KyrSubdImportGraphIntError& error) {
        code = error.GetId();
        notDisconnectable = error.GetNotDisconnectableFace();
        cuttingEdges = error.GetCuttingEdges();
      }
    });
    trace = KyrOrxOutput::GetOut().GetText();
    KyrOrxOutput::RedirectStandardToStrings(false);
    KyrSubdTest::NotYetBuiltMember([&] { graph.Clean(); });
  });
  cube.shells[0]->SetFederator(nullptr);
  ASSERT_EQ(stop, "");
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(code, 0x20004u);
  EXPECT_EQ(notDisconnectable, face->RetrieveInputFace()) << "the face it comes from";
  ASSERT_NE(cuttingEdges, nullptr) << "the cutting edges are shown on a body of their own";
  EXPECT_NE(cuttingEdges, brep.Body());
  EXPECT_GT(cuttingEdges->GetDomains()->Size(), 0);
  const std::string expected = "@@ Face[" + std::to_string(cube.faces[0]->GetTag()) + "] issue de : [";
  EXPECT_NE(trace.find(expected), std::string::npos) << trace;
  EXPECT_NE(trace.find("] Non Disconnectable. "), std::string::npos) << trace;
}

// The same separating dead end met by the interior disconnection: the import-graph error
// reaches the caller as it is, after the trace of the face that could not be disconnected, and
// no result is made.
TEST(KyrSubdFaceFillFailure, DeadEndThatSeparates_TheDisconnectionPassesTheErrorOn) {
  DanglingCuttingWithAPartner scene;
  scene.Make(true);
  auto& [factory, brep, cube, face, model, cutting, other] = scene;

  KyrSubdArrayOccurenceP results(2), extra(2);
  unsigned code = 0;
  std::string stop;
  std::string trace;
  KyrSubdFaceTest::InUnionSession([&](KyrSubdParameters*) {
    KyrOrxOutput::RedirectStandardToStrings(true);
    stop = KyrSubdTest::NotYetBuiltMember([&] {
      try {
        face->DisconnectInteriorByGraph(results, extra);
      } catch (const KyrSubdImportGraphIntError& error) {
        code = error.GetId();
      }
    });
    trace = KyrOrxOutput::GetOut().GetText();
    KyrOrxOutput::RedirectStandardToStrings(false);
  });
  cube.shells[0]->SetFederator(nullptr);
  ASSERT_EQ(stop, "");
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(code, 0x20004u);
  EXPECT_EQ(results.GetCount(), 0);
  EXPECT_EQ(extra.GetCount(), 0);
  const KyrVqFace* input = face->RetrieveInputFace();
  EXPECT_NE(trace.find("Disconnection face issue de face " +
                       std::to_string(input ? input->GetTag() : 0) + " KO."),
            std::string::npos)
      << trace;
}

}  // namespace
