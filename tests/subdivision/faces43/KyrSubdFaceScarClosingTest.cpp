// Closing a scar at a dangling end of a face's decomposition graph: where the reached model
// vertex stands in the face, and what the closing changes in the graph being filled.

#include <gtest/gtest.h>

#include <string>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdBottomFaceFixture.h"
#include "KyrSubdArrayConnectorP.h"
#include "KyrSubdBar.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConnector.h"
#include "KyrSubdFace.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdGraph.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdPath.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqVertex.h"

using KyrSubdTest::CodeOf;

namespace {

class KyrSubdFaceScarClosingTest : public KyrSubdBottomFaceFixture {
 protected:
  template <class Work>
  void InSession(Work&& work) {
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      auto* configuration = new KyrSoftwareConfiguration();
      parameters->SetConfiguration(configuration);
      configuration->Release();
      parameters->_ContainerBody = brep_.Body();
      work(parameters);
      parameters->_ContainerBody = nullptr;
    });
  }
};

// The face finds a vertex of its own loops as the end of one of its bounding edges, and no
// vertex that only other faces hold.
TEST_F(KyrSubdFaceScarClosingTest, BoundingVertexAtVertex_OnlyVerticesOfTheLoops) {
  struct Row {
    const char* name;
    KyrMathPoint at;
    KyrSubdBoolean answer;
  };
  const Row rows[] = {
      {"a corner of the face", KyrMathPoint(1, 1, 0), KyrSubdBooleanTrue},
      {"a corner of the opposite face", KyrMathPoint(1, 1, 1), KyrSubdBooleanFalse},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrVqVertex* vertex = brep_.Vertex(row.at);
    KyrSubdBoundingVertex* found = nullptr;
    EXPECT_EQ(face_->RetrieveBoundingVertexAtVertex(vertex, found), row.answer);
    if (row.answer != KyrSubdBooleanTrue) {
      EXPECT_EQ(found, nullptr);
      continue;
    }
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->GetClass(), static_cast<KyrVqCell*>(vertex));
    ASSERT_NE(found->GetEdge(), nullptr);
    EXPECT_EQ(found->GetEdge()->GetEnd(), found);
  }
}

// Each of the two faces that hold a model edge of the cube finds its own engine edge of it (the
// one of its loop), the opposite face finds none, and a missing model edge is refused.
TEST_F(KyrSubdFaceScarClosingTest, EdgeCurveOfEdge_TheOccurrenceInTheFacesLoops) {
  KyrVqLoop* loop = KyrTestBrep::Loops(cube_.faces[0])[0];
  KyrSubdBoundingEdge* own = loop->GetFirstEdge();
  ASSERT_NE(own, nullptr);
  KyrVqEdge* model = own->GetVqEdge();
  ASSERT_NE(model, nullptr);
  ASSERT_EQ(model->GetSubdEdgesCount(), 2);
  KyrSubdEdge* second =
      model->GetSubdEdges()[0] == own ? model->GetSubdEdges()[1] : model->GetSubdEdges()[0];
  auto* other = second->CastToBoundingEdge();
  ASSERT_NE(other, nullptr);
  auto* side = dynamic_cast<KyrSubdFace*>(other->ReturnLoop()->RetrieveFace());
  ASSERT_NE(side, nullptr);
  ASSERT_NE(side, face_);
  struct Row {
    const char* name;
    KyrSubdFace* face;
    KyrSubdBoolean answer;
    KyrSubdBoundingEdge* found;
  };
  const Row rows[] = {
      {"the face of the loop", face_, KyrSubdBooleanTrue, own},
      {"the neighbour across the edge", side, KyrSubdBooleanTrue, other},
      {"the opposite face", cube_.faces[1]->GetSubdFace(), KyrSubdBooleanFalse, nullptr},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSubdBoundingEdge* found = own;
    EXPECT_EQ(row.face->RetrieveEdgeCurveOfEdge(model, found), row.answer);
    EXPECT_EQ(found, row.found);
  }
  KyrSubdBoundingEdge* found = nullptr;
  EXPECT_EQ(CodeOf([&] { face_->RetrieveEdgeCurveOfEdge(nullptr, found); }), 0x2000du);
}

// A vertex can close a scar on a face when it stands in the face's loops (the bar of its edge
// is the one to split), or through an intersection vertex inside the face (no bar); a vertex
// of the loops whose edge has no bar is a broken state; any other vertex cannot, and the
// outputs stay as they were.
TEST_F(KyrSubdFaceScarClosingTest, ValidForClosingScar_InTheLoopsOrInsideTheFace) {
  // A corner of the face, with a bar on the edge that ends there.
  KyrVqVertex* corner = brep_.Vertex(KyrMathPoint(1, 1, 0));
  KyrSubdBoundingVertex* atCorner = nullptr;
  ASSERT_EQ(face_->RetrieveBoundingVertexAtVertex(corner, atCorner), KyrSubdBooleanTrue);
  KyrVqEdge* cornerEdge = atCorner->GetEdge()->GetVqEdge();
  ASSERT_NE(cornerEdge, nullptr);
  KyrSubdBar bar;
  cornerEdge->LinkGraphObject(&bar, 1);
  // A vertex inside the face through an intersection vertex that the face holds.
  KyrVqVertex* inside = brep_.Vertex(KyrMathPoint(0.5, 0.5, 0));
  auto* inter = new KyrSubdIntersectionVertex;
  face_->LinkLower2DimContent(inter, 0);
  inside->LinkOccurence(inter);
  // A corner of the opposite face.
  KyrVqVertex* elsewhere = brep_.Vertex(KyrMathPoint(1, 1, 1));

  KyrSubdBar sentinelBar;
  struct Row {
    const char* name;
    KyrVqVertex* vertex;
    KyrSubdBoolean answer;
    KyrSubdVertex* occurrence;
    KyrSubdBar* bar;
  };
  const Row rows[] = {
      {"a corner of the loops", corner, KyrSubdBooleanTrue, atCorner, &bar},
      {"an intersection vertex in the face", inside, KyrSubdBooleanTrue, inter, nullptr},
      {"a vertex the face does not hold", elsewhere, KyrSubdBooleanFalse, nullptr, &sentinelBar},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSubdVertex* occurrence = nullptr;
    KyrSubdBar* split = &sentinelBar;
    EXPECT_EQ(row.vertex->IsValidForClosingScar(face_, occurrence, split), row.answer);
    EXPECT_EQ(occurrence, row.occurrence);
    EXPECT_EQ(split, row.bar);
  }
  cornerEdge->UnlinkGraphObject(nullptr);
  KyrSubdVertex* occurrence = nullptr;
  KyrSubdBar* split = nullptr;
  EXPECT_EQ(CodeOf([&] { corner->IsValidForClosingScar(face_, occurrence, split); }), 0x2000du)
      << "a vertex of the loops whose edge is in no graph";
  face_->UnlinkLower2DimContent(inter, 0);
}

// The scar of a dangling end closed onto an existing vertex: a vertex that has its connector
// takes the dangling bar over (its opposite now ends there) and the dangling connector's vertex
// leaves the graph; a vertex outside the graph, with no bar to split, becomes a dangling end of
// its own, met later in the same walk.
TEST_F(KyrSubdFaceScarClosingTest, ClosedOntoAVertex_TheBarMovesOrTheVertexDangles) {
  for (const bool reachedHasConnector : {true, false}) {
    SCOPED_TRACE(reachedHasConnector ? "reached vertex with a connector" : "reached vertex alone");
    // Fresh vertices for each case: the merge may take the dangling one out of its factory.
    const double x = reachedHasConnector ? 0.25 : 0.75;
    KyrVqVertex* dangling = brep_.Vertex(KyrMathPoint(x, 0.5, 0));
    KyrVqVertex* reached = brep_.Vertex(KyrMathPoint(x, 0.9, 0));
    KyrVqVertex* far = brep_.Vertex(KyrMathPoint(x, 0.1, 0));
    auto* end = new KyrSubdConnector;
    dangling->LinkGraphObject(end, 0);
    auto* other = new KyrSubdConnector;
    far->LinkGraphObject(other, 0);
    KyrSubdConnector* target = nullptr;
    if (reachedHasConnector) {
      target = new KyrSubdConnector;
      reached->LinkGraphObject(target, 0);
    }
    // The dangling pair: b from the dangling end to the far connector, a back.
    auto* a = new KyrSubdBar;
    auto* b = new KyrSubdBar;
    a->SetConnector(other);
    a->_EndConnector = end;
    b->SetConnector(end);
    b->_EndConnector = other;
    b->LinkOpposite(a);
    KyrSubdGraph graph;
    KyrSubdArrayConnectorP danglingList(4), treated(4);
    danglingList.Add(end);
    std::string stop;
    InSession([&](KyrSubdParameters* parameters) {
      stop = KyrSubdTest::NotYetBuiltMember([&] {
        face_->ContinueClosedScar(graph, end, b, nullptr, nullptr, reached, 0,
                                  parameters->_SoftwareConfiguration, danglingList, treated);
      });
    });
    ASSERT_EQ(stop, "");
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(treated.GetCount(), 0);
    EXPECT_EQ(graph._Connectors.GetCount(), 0);
    if (reachedHasConnector) {
      EXPECT_EQ(b->_StartConnector, target);
      EXPECT_GE(target->_Bars.Find(b), 0);
      EXPECT_EQ(end->_Bars.Find(b), -1);
      EXPECT_EQ(a->_EndConnector, target);
      EXPECT_EQ(reached->GetGraphObject(), target);
      EXPECT_EQ(end->_Vertex, nullptr) << "the dangling vertex left the graph";
      EXPECT_EQ(danglingList.GetCount(), 1);
    } else {
      ASSERT_EQ(danglingList.GetCount(), 2);
      EXPECT_EQ(danglingList[1], reached->GetGraphObject());
      EXPECT_EQ(danglingList[1]->_Bars.GetCount(), 0);
      EXPECT_EQ(b->_StartConnector, end);
      EXPECT_EQ(dangling->GetGraphObject(), end);
      target = danglingList[1];
    }
    for (KyrSubdConnector* connector : {end, other, target}) {
      connector->Isolate();
      delete connector;
    }
    delete a;
    delete b;
  }
}

// Closed onto a vertex that lies on a bar of the graph: the dangling vertex takes the reached
// one over, its connector cuts that bar in two, and it is listed in the graph once, even when it
// was listed already (the graph's clean-up would free it twice). Each case runs on a cube of its
// own: the closing merges the reached corner away, so a second case on the same cube would ask
// the brep for a vertex that is gone.
class KyrSubdFaceScarClosingOntoABarTest : public KyrSubdFaceScarClosingTest,
                                           public ::testing::WithParamInterface<bool> {};

TEST_P(KyrSubdFaceScarClosingOntoABarTest, ClosedOntoAVertexOfABar_TheConnectorIsListedOnce) {
  {
    const bool listedBefore = GetParam();
    KyrSubdGraph graph;
    int fill = 0, listed = -1, splitInto = -1;
    std::string stop;
    InSession([&](KyrSubdParameters* parameters) {
      parameters->_OperationType = KyrSubdOperationUnion;
      stop = KyrSubdTest::NotYetBuiltMember([&] {
        fill = face_->FillDecompositionGraph(graph);
        ASSERT_EQ(graph._Paths.GetCount(), 1);
        KyrSubdBar* loopBar = graph._Paths[0]->_Bars[0];
        ASSERT_NE(loopBar, nullptr);
        // The loop's bar runs over the four sides: a corner inside it is the reached vertex.
        KyrVqVertex* reached = brep_.Vertex(KyrMathPoint(1, 0, 0));
        ASSERT_EQ(reached->GetGraphObject(), nullptr);
        KyrVqVertex* dangling = brep_.Vertex(KyrMathPoint(0.5, 0.5, 0));
        KyrVqVertex* far = brep_.Vertex(KyrMathPoint(0.5, 0.2, 0));
        auto* end = new KyrSubdConnector;
        dangling->LinkGraphObject(end, 0);
        auto* other = new KyrSubdConnector;
        far->LinkGraphObject(other, 0);
        graph._Connectors.Add(other);
        if (listedBefore) graph._Connectors.Add(end);
        auto* a = new KyrSubdBar;
        auto* b = new KyrSubdBar;
        a->SetConnector(other);
        a->_EndConnector = end;
        b->SetConnector(end);
        b->_EndConnector = other;
        b->LinkOpposite(a);
        KyrSubdArrayConnectorP danglingList(4), treated(4);
        danglingList.Add(end);
        const int bars = KyrSubdBar::LiveCount();
        face_->ContinueClosedScar(graph, end, b, nullptr, loopBar, reached, 0,
                                  parameters->_SoftwareConfiguration, danglingList, treated);
        splitInto = KyrSubdBar::LiveCount() - bars + 1;
        listed = 0;
        for (int i = 0; i < graph._Connectors.GetCount(); ++i)
          if (graph._Connectors[i] == end) ++listed;
        EXPECT_EQ(treated.GetCount(), 1);
      });
      graph.Clean();
    });
    ASSERT_EQ(stop, "");
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(fill, -1);
    EXPECT_EQ(listed, 1);
    EXPECT_EQ(splitInto, 2) << "the bar gave two pieces in its place";
  }
}

INSTANTIATE_TEST_SUITE_P(ListedOrNot, KyrSubdFaceScarClosingOntoABarTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "ListedBefore" : "NotListed");
                         });

}  // namespace
