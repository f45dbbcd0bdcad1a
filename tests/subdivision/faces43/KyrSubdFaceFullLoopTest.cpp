// The decomposition graph of a face in full-loop mode (a compatible operation): the isolated
// vertices in face get connectors of their own, which the face building places in the new faces,
// and the engine vertices in face that stood for them wait in the session's pending list.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "subdivision/faces/KyrSubdFaceTestCuttings.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrMacroPoint.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxnull.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrPointOnSurface.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBar.h"
#include "KyrSubdConnector.h"
#include "KyrSubdFace.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdGraph.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdParameters.h"
#include "KyrSubdPath.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSurParam.h"
#include "KyrTestBrep.h"
#include "KyrTestLonePartners.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"
#include "KyrVqVertex.h"
#include "KyrVqVertexInFace.h"

using KyrSubdTest::NotYetBuiltMember;

namespace {

class KyrSubdFaceFullLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    cube_ = brep_.MakeClosedCube();
    // The bottom face of the cube: plane z = 0, u along y, v along x.
    model_ = cube_.faces[0];
    face_ = model_->GetSubdFace();
    ASSERT_NE(face_, nullptr);
  }
  void TearDown() override {
    KyrSubdSettingsHooks::Reset();
    SetFactory(nullptr);
  }

  KyrMathPoint At(const KyrSurParam& p) const {
    return KyrMathPoint(0, 0, 0) + KyrMathVector(0, 1, 0) * p.GetU() +
           KyrMathVector(1, 0, 0) * p.GetV();
  }
  // A cutting of the face on a new model edge from `from` to `to`, with its p-line and sides.
  KyrSubdIntersectionEdge* Cutting(const KyrSurParam& from, const KyrSurParam& to) {
    KyrSubdIntersectionEdge* edge = KyrSubdFaceTest::CuttingOnNewModelEdge(
        factory_, brep_, KyrTestBrep::PlaneOf(model_), At(from), At(to), from, to);
    edge->SetSidePositions(1, 0, 0, 1);
    partners_.PairWith(edge);
    face_->LinkLowerDimContent(edge, 0);
    return edge;
  }
  void Square(double lo, double hi) {
    const KyrSurParam corners[4] = {KyrSurParam(lo, lo), KyrSurParam(hi, lo), KyrSurParam(hi, hi),
                                    KyrSurParam(lo, hi)};
    for (int i = 0; i < 4; ++i) Cutting(corners[i], corners[(i + 1) % 4]);
  }
  // A vertex-in-face domain of the face holding a new vertex at `p`.
  KyrVqVertexInFace* VertexInFace(const KyrSurParam& p) {
    KyrVqVertex* vertex = brep_.Vertex(At(p));
    KyrPointOnSurface* point = factory_.CreatePointOnSurface(KyrTestBrep::PlaneOf(model_), p);
    static_cast<KyrMacroPoint*>(vertex->GetPoint())->AddPoint(point);
    KyrVqVertexInFace* domain = brep_.Body()->CreateVertexInFaceInContainer();
    domain->SetLocation(2);
    auto* domainItf = static_cast<KyrDomain*>(domain->GetInterface());
    model_->AddDomain(domainItf, 2);
    model_->AddBoundingCell(static_cast<KyrCell*>(vertex->GetInterface()), 0, domainItf, point);
    return domain;
  }

  // Runs `work` in a session of the fixture's operation; the parameters keep `pending` as their
  // pending list of vertices in face.
  template <class Work>
  void InSession(KyrSubdArrayOccurenceP* pending, Work&& work) {
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      auto* configuration = new KyrSoftwareConfiguration();
      parameters->SetConfiguration(configuration);
      configuration->Release();
      parameters->_OperationType = operation_;
      parameters->_ContainerBody = brep_.Body();
      parameters->_PendingVerticesInFace = pending;
      work(parameters);
      parameters->_PendingVerticesInFace = nullptr;
      parameters->_ContainerBody = nullptr;
    });
  }

  static std::vector<int> LoopSizes(KyrSubdArrayOccurenceP& results, int i) {
    std::vector<int> sizes;
    auto* face = dynamic_cast<KyrSubdFace*>(results[i]);
    KyrVqLocatedDomains* domains = face ? face->GetDomains() : nullptr;
    for (int j = 0; domains && j < domains->Size(); ++j) {
      KyrVqDomain* domain = nullptr;
      short location = 0;
      domains->Access(j, domain, location);
      KyrVqLoop* loop = domain ? domain->CastToLoop() : nullptr;
      if (loop) sizes.push_back(location == 1 ? loop->GetNbEdges() : -loop->GetNbEdges());
    }
    return sizes;
  }
  static std::vector<KyrVqDomain*> VerticesInFace(KyrSubdArrayOccurenceP& results, int i) {
    std::vector<KyrVqDomain*> found;
    auto* face = dynamic_cast<KyrSubdFace*>(results[i]);
    KyrVqLocatedDomains* domains = face ? face->GetDomains() : nullptr;
    for (int j = 0; domains && j < domains->Size(); ++j)
      if (dynamic_cast<KyrVqVertexInFace*>((*domains)[j])) found.push_back((*domains)[j]);
    return found;
  }

  KyrTestLonePartners partners_;  // goes after the factory
  KyrGeoFactory factory_;
  KyrSubdOperation operation_ = KyrSubdOperationCompatible;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid cube_;
  KyrVqFace* model_ = nullptr;
  KyrSubdFace* face_ = nullptr;
};

// A closed curve inside the face filled in a compatible operation: the answer is the closed
// curve's, and each isolated vertex in face waits in the preset list on a connector without
// bar; the split then sends each vertex in face to its side of the curve.
TEST_F(KyrSubdFaceFullLoopTest, ClosedCurve_IsolatedVerticesWaitInThePresetList) {
  KyrVqVertexInFace* inside = VertexInFace(KyrSurParam(0.5, 0.5));
  KyrVqVertexInFace* outside = VertexInFace(KyrSurParam(0.1, 0.9));
  Square(0.25, 0.75);
  KyrSubdArrayOccurenceP results(2);
  int32_t answer = 0;
  std::vector<KyrVqVertex*> preset;
  std::string stop;
  InSession(nullptr, [&](KyrSubdParameters*) {
    stop = NotYetBuiltMember([&] {
      KyrSubdBar::ResetNumbering();
      KyrSubdPath::ResetNumbering();
      KyrSubdGraph graph;
      answer = face_->FillDecompositionGraph(graph);
      for (int i = 0; i < graph._DanglingConnectors.GetCount(); ++i) {
        KyrSubdConnector* connector = graph._DanglingConnectors[i];
        EXPECT_EQ(connector->_Bars.GetCount(), 0) << i;
        EXPECT_EQ(connector->_Vertex->GetGraphObject(), connector) << i;
        preset.push_back(connector->_Vertex);
      }
      EXPECT_EQ(graph._Connectors.GetCount(), 1);
      if (answer == 1) face_->SplitAlongClosedCutting(graph, results);
      graph.Clean();
    });
  });
  EXPECT_EQ(stop, "");
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(answer, 1);
  EXPECT_EQ(preset, (std::vector<KyrVqVertex*>{inside->GetVertex(), outside->GetVertex()}));
  for (KyrVqVertexInFace* domain : {inside, outside})
    EXPECT_EQ(domain->GetVertex()->GetGraphObject(), nullptr) << "the clean-up unlinks them";
  ASSERT_EQ(results.GetCount(), 2);
  EXPECT_EQ(LoopSizes(results, 0), (std::vector<int>{4, -4}));
  EXPECT_EQ(LoopSizes(results, 1), std::vector<int>{4});
  EXPECT_EQ(VerticesInFace(results, 0), std::vector<KyrVqDomain*>{outside});
  EXPECT_EQ(VerticesInFace(results, 1), std::vector<KyrVqDomain*>{inside});
}

// The face surface's disconnection in a compatible operation: the vertices in face go to the
// result faces around them; their engine vertices in face leave the face and wait in the pending
// list, which the next fill of a graph in full-loop mode releases. Without a pending list they
// die with the disconnection.
TEST_F(KyrSubdFaceFullLoopTest, Disconnection_IsolatedVerticesGoToTheirFaceAndWait) {
  struct Row {
    const char* name;
    bool withPending;
    std::vector<std::vector<int>> sizes;
  };
  const Row rows[] = {
      {"closed curve, pending list", true, {{4, -4}, {4}}},
      {"closed curve, no pending list", false, {{4, -4}, {4}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    if (&row != rows) SetUp();
    // The fixture's vertices are keyed in quarters: these two stand apart from every corner.
    KyrVqVertexInFace* first = VertexInFace(KyrSurParam(0.5, 0.1));
    KyrVqVertexInFace* second = VertexInFace(KyrSurParam(0.5, 0.5));
    const int engineVertices = face_->GetLower2DimContentsCount();
    Square(0.25, 0.75);
    KyrSubdArrayOccurenceP pending(2);
    KyrSubdArrayOccurenceP results(2);
    KyrSubdStatus status = KyrSubdStatusUnset;
    std::string stop;
    int pendingAfter = -1;
    InSession(row.withPending ? &pending : nullptr, [&](KyrSubdParameters*) {
      stop = NotYetBuiltMember([&] { status = face_->DisconnectInterior(results); });
      pendingAfter = pending.GetCount();
      if (stop.empty() && row.withPending && pendingAfter > 0) {
        // The next fill in full-loop mode releases the pending vertices.
        stop = NotYetBuiltMember([&] {
          KyrSubdGraph graph;
          auto* next = static_cast<KyrSubdFace*>(results[0]);
          next->FillDecompositionGraph(graph);
          graph.Clean();
        });
        EXPECT_EQ(pending.GetCount(), 0);
      }
    });
    ASSERT_EQ(stop, "");
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(status, KyrSubdStatusReplaced);
    ASSERT_EQ(results.GetCount(), static_cast<int>(row.sizes.size()));
    std::vector<KyrVqDomain*> placed;
    for (int i = 0; i < results.GetCount(); ++i) {
      EXPECT_EQ(LoopSizes(results, i), row.sizes[i]) << i;
      for (KyrVqDomain* domain : VerticesInFace(results, i)) placed.push_back(domain);
    }
    EXPECT_EQ(placed.size(), 2u);
    for (KyrVqDomain* domain : {static_cast<KyrVqDomain*>(first), static_cast<KyrVqDomain*>(second)})
      EXPECT_NE(std::find(placed.begin(), placed.end(), domain), placed.end());
    EXPECT_EQ(face_->GetLower2DimContentsCount(), 0);
    EXPECT_EQ(pendingAfter, row.withPending ? engineVertices : 0);
  }
}

// A face cut across by a cutting from corner to corner, in a compatible operation: the graph
// builds the two triangles, and each isolated vertex in face goes to the triangle that holds it.
// Both triangles are searched in turn, each against its own outer loop.
TEST_F(KyrSubdFaceFullLoopTest, CutAcross_EachVertexInFaceGoesToItsHalf) {
  struct Row {
    const char* name;
    KyrSurParam first, second;
    bool sameHalf;
  };
  // The diagonal runs from (0, 0) to (1, 1): u > v below it, u < v above it.
  const Row rows[] = {
      {"one on each side", KyrSurParam(0.8, 0.2), KyrSurParam(0.2, 0.7), false},
      {"both below the cut", KyrSurParam(0.8, 0.2), KyrSurParam(0.6, 0.3), true},
      {"both above the cut", KyrSurParam(0.2, 0.8), KyrSurParam(0.1, 0.6), true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    if (&row != rows) SetUp();
    KyrVqVertexInFace* first = VertexInFace(row.first);
    KyrVqVertexInFace* second = VertexInFace(row.second);
    Cutting(KyrSurParam(0, 0), KyrSurParam(1, 1));
    KyrSubdArrayOccurenceP results(2);
    KyrSubdStatus status = KyrSubdStatusUnset;
    std::string stop;
    InSession(nullptr, [&](KyrSubdParameters*) {
      stop = NotYetBuiltMember([&] { status = face_->DisconnectInterior(results); });
    });
    ASSERT_EQ(stop, "");
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(status, KyrSubdStatusReplaced);
    ASSERT_EQ(results.GetCount(), 2);
    int firstIn = -1, secondIn = -1;
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(LoopSizes(results, i), std::vector<int>{3}) << i;
      for (KyrVqDomain* domain : VerticesInFace(results, i)) {
        if (domain == first) firstIn = i;
        if (domain == second) secondIn = i;
      }
    }
    ASSERT_NE(firstIn, -1);
    ASSERT_NE(secondIn, -1);
    EXPECT_EQ(firstIn == secondIn, row.sameHalf);
    const std::size_t other = row.sameHalf ? 0u : 1u;
    EXPECT_EQ(VerticesInFace(results, 1 - firstIn).size(), other);
  }
}

}  // namespace
