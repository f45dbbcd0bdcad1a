// A face of the closed unit cube cut across by a cutting of the other operand: the face is
// rebuilt as two result faces on either side of the cutting.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCrvLimits.h"
#include "KyrCrvParam.h"
#include "KyrDomain.h"
#include "KyrDynBooleanSharedFaceSubdData.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrGeometricTypes.h"
#include "KyrMacroPoint.h"
#include "KyrIOrxObject.h"
#include "KyrLine.h"
#include "KyrOrxJournalList.h"
#include "KyrMathBox.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPCurve.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrPointOnSurface.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayBoundingFaceP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBar.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConnector.h"
#include "KyrSubdFace.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdFaceTestCuttings.h"
#include "KyrSubdGraph.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdParameters.h"
#include "KyrSubdPath.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSurLimits.h"
#include "KyrSurParam.h"
#include "KyrTestArcPCurve.h"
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

using KyrSubdTest::CodeOf;
using KyrSubdTest::NotYetBuiltMember;

namespace {

constexpr const char* kPointRemoval = "KyrVqVertex::RemovePointIfUnused";

class KyrSubdFaceDisconnectCutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    cube_ = brep_.MakeClosedCube();
    // The bottom face of the cube: plane z = 0, u along y, v along x.
    UseFace(cube_.faces[0], KyrMathPoint(0, 0, 0), KyrMathVector(0, 1, 0), KyrMathVector(1, 0, 0));
  }
  void TearDown() override {
    KyrSubdSettingsHooks::Reset();
    SetFactory(nullptr);
  }

  // The face the cuttings are laid in, on its plane through `origin` spanned by `u` and `v`.
  void UseFace(KyrVqFace* face, const KyrMathPoint& origin, const KyrMathVector& u,
               const KyrMathVector& v) {
    model_ = face;
    face_ = face->GetSubdFace();
    ASSERT_NE(face_, nullptr);
    origin_ = origin;
    u_ = u;
    v_ = v;
  }
  KyrMathPoint At(const KyrSurParam& p) const { return origin_ + u_ * p.GetU() + v_ * p.GetV(); }

  // A cutting of the face on the model edge between `from` and `to` (given on the face's
  // plane): bounding vertices on the model edge's vertices and their points, its p-line, the
  // orientation 1 against the model edge, its sides and a partner intersection edge.
  KyrSubdIntersectionEdge* Cutting(const KyrSurParam& from, const KyrSurParam& to) {
    KyrSubdIntersectionEdge* edge = KyrSubdFaceTest::CuttingOnNewModelEdge(
        factory_, brep_, KyrTestBrep::PlaneOf(model_), At(from), At(to), from, to);
    edge->SetSidePositions(1, 0, 0, 1);
    partners_.PairWith(edge);
    face_->LinkLowerDimContent(edge, 0);
    return edge;
  }
  // The closed curve of four cuttings around the square [lo, hi] x [lo, hi] of the plane.
  void Square(double lo, double hi) {
    const KyrSurParam corners[4] = {KyrSurParam(lo, lo), KyrSurParam(hi, lo), KyrSurParam(hi, hi),
                                    KyrSurParam(lo, hi)};
    for (int i = 0; i < 4; ++i) Cutting(corners[i], corners[(i + 1) % 4]);
  }

  // Runs `work` in a union session with a default configuration.
  template <class Work>
  void InSession(Work&& work) {
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      auto* configuration = new KyrSoftwareConfiguration();
      for (const auto& [name, level] : levels_) configuration->SetOrxLevel(name, level);
      parameters->SetConfiguration(configuration);
      configuration->Release();
      parameters->_OperationType = operation_;
      parameters->_ContainerBody = brep_.Body();
      work();
      parameters->_ContainerBody = nullptr;
    });
  }

  // Disconnects the face's interior as the engine does (the face surface's own disconnection)
  // into `results`, its status in `status`. Answers false when it stopped at a member not
  // built yet. The cutting dies once its two sides stand in the graph, and its vertices give
  // their points back to the model vertices then.
  bool Disconnect(KyrSubdArrayOccurenceP& results, KyrSubdStatus& status) {
    status = KyrSubdStatusUnset;
    std::string stop;
    InSession(
        [&] { stop = NotYetBuiltMember([&] { status = face_->DisconnectInterior(results); }); });
    if (stop.empty()) return true;
    EXPECT_EQ(stop, kPointRemoval);
    return false;
  }

  // The edge counts of the loops of result `i`, in the order of its domains (outer first).
  static std::vector<int> LoopSizes(KyrSubdArrayOccurenceP& results, int i) {
    std::vector<int> sizes;
    auto* face = dynamic_cast<KyrSubdFace*>(results[i]);
    if (!face) return sizes;
    KyrVqLocatedDomains* domains = face->GetDomains();
    for (int j = 0; domains && j < domains->Size(); ++j) {
      KyrVqDomain* domain = nullptr;
      short location = 0;
      domains->Access(j, domain, location);
      KyrVqLoop* loop = domain ? domain->CastToLoop() : nullptr;
      if (!loop) continue;
      const int count = loop->GetNbEdges();
      sizes.push_back(location == 1 ? count : -count);
    }
    return sizes;
  }

  // A vertex-in-face domain of the face holding a new vertex at `p`, the domain's point on the
  // face's plane also held by the vertex's macro point.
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
  // The vertex-in-face domains of result `i`.
  static std::vector<KyrVqDomain*> VerticesInFace(KyrSubdArrayOccurenceP& results, int i) {
    std::vector<KyrVqDomain*> found;
    auto* face = dynamic_cast<KyrSubdFace*>(results[i]);
    KyrVqLocatedDomains* domains = face ? face->GetDomains() : nullptr;
    for (int j = 0; domains && j < domains->Size(); ++j)
      if (dynamic_cast<KyrVqVertexInFace*>((*domains)[j])) found.push_back((*domains)[j]);
    return found;
  }

  // A cutting of the face along a closed model edge of one vertex: the circle drawn on the
  // face's plane about `centre` of radius `radius`, from angle 0 round to 2 pi;
  // its two bounding vertices are occurrences of the one model vertex at angle 0.
  KyrSubdIntersectionEdge* CircleCutting(const KyrSurParam& centre, double radius) {
    auto* circle = new KyrTestArcPCurve(&factory_, KyrTestBrep::PlaneOf(model_), centre, radius,
                                        2 * std::numbers::pi);
    KyrEdgeCurve* curve = factory_.CreateEdgeCurve(circle);
    KyrVqEdge* model = KyrOrxTopologyImpl::GetImplementVqEdge(brep_.Body()->CreateEdge());
    model->SetCurve(curve, 1);
    KyrVqVertex* vertex = brep_.Vertex(circle->EvalPoint(KyrCrvParam(0)));
    model->SetStartVertex(vertex, 1);
    model->SetEndVertex(vertex, 1);
    KyrPointOnEdgeCurve* p0 = factory_.CreatePointOnEdgeCurve(circle, KyrCrvParam(0), curve);
    KyrPointOnEdgeCurve* p1 =
        factory_.CreatePointOnEdgeCurve(circle, KyrCrvParam(2 * std::numbers::pi), curve);
    model->SetVerticesPointsOnEdgeCurve(p0, p1);
    static_cast<KyrMacroPoint*>(vertex->GetPoint())->AddPoint(p0);
    static_cast<KyrMacroPoint*>(vertex->GetPoint())->AddPoint(p1);
    auto* edge = new KyrSubdIntersectionEdge();
    KyrSubdFaceTest::LinkEndsOnModelEdge(edge, model);
    edge->SetOriVsClass(KyrSubdBooleanTrue);
    edge->SetSupportCurve(circle);
    edge->SetSidePositions(1, 0, 0, 1);
    partners_.PairWith(edge);
    face_->LinkLowerDimContent(edge, 0);
    return edge;
  }

  // What the fill of the face's graph left: its answer, its connectors, and for a single
  // connector its bars, whether they are each other's opposites and loop on it, their edges.
  struct Fill {
    int32_t answer = 0;
    int connectors = -1, bars = -1, edges[2] = {-1, -1};
    bool opposites = false, looped = false;
    std::string stop;
  };
  Fill FillGraph() {
    Fill fill;
    InSession([&] {
      fill.stop = NotYetBuiltMember([&] {
        KyrSubdGraph graph;
        fill.answer = face_->FillDecompositionGraph(graph);
        fill.connectors = graph._Connectors.GetCount();
        if (fill.connectors == 1) {
          KyrSubdConnector* connector = graph._Connectors[0];
          fill.bars = connector->_Bars.GetCount();
          if (fill.bars == 2) {
            KyrSubdBar* first = connector->_Bars[0];
            KyrSubdBar* second = connector->_Bars[1];
            fill.opposites = first->_Opposite == second && second->_Opposite == first;
            fill.looped = first->_StartConnector == connector && first->_EndConnector == connector;
            fill.edges[0] = first->GetEdgeCount();
            fill.edges[1] = second->GetEdgeCount();
          }
        }
        graph.Clean();
      });
    });
    return fill;
  }

  KyrTestLonePartners partners_;  // goes after the factory
  KyrGeoFactory factory_;
  std::vector<std::pair<const char*, int>> levels_;
  KyrSubdOperation operation_ = KyrSubdOperationUnion;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid cube_;
  KyrVqFace* model_ = nullptr;
  KyrSubdFace* face_ = nullptr;
  KyrMathPoint origin_;
  KyrMathVector u_, v_;
};

// The diagonal from corner to corner cuts the square into two triangles: the face is rebuilt
// (status 2) as two new faces of three edges each.
TEST_F(KyrSubdFaceDisconnectCutTest, CutAcross_GivesTwoFaces) {
  Cutting(KyrSurParam(0, 0), KyrSurParam(1, 1));
  KyrSubdArrayOccurenceP results(2);
  KyrSubdStatus status = KyrSubdStatusUnset;
  ASSERT_TRUE(Disconnect(results, status));
  EXPECT_EQ(status, KyrSubdStatusReplaced);
  EXPECT_TRUE(NoOwedMemberMet());
  ASSERT_EQ(results.GetCount(), 2);
  for (int i = 0; i < 2; ++i) {
    EXPECT_NE(results[i], face_) << i;
    EXPECT_EQ(LoopSizes(results, i), std::vector<int>{3}) << i;
  }
  EXPECT_EQ(face_->GetLowerDimContentsCount(), 0);
}

// A face shared by the operands of a dynamic boolean carries its record: the faces it is cut
// into are added to the record, in the order of the results, and the record's number becomes 0.
TEST_F(KyrSubdFaceDisconnectCutTest, CutAcrossASharedFace_TheRecordLearnsTheResults) {
  KyrDynBooleanSharedFaceSubdData record;
  record.SetFace(face_);
  KyrSubdBoundingFace* bounding = face_->CastToBoundingFace();
  ASSERT_NE(bounding, nullptr);
  bounding->SetSharedFaceSubdData(&record);
  ASSERT_EQ(face_->GetBoundingLink(), &record);
  Cutting(KyrSurParam(0, 0), KyrSurParam(1, 1));
  KyrSubdArrayOccurenceP results(2);
  KyrSubdStatus status = KyrSubdStatusUnset;
  ASSERT_TRUE(Disconnect(results, status));
  EXPECT_EQ(status, KyrSubdStatusReplaced);
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
  ASSERT_EQ(results.GetCount(), 2);
  KyrSubdArrayBoundingFaceP* faces = record.GetBoundingFaces();
  ASSERT_NE(faces, nullptr);
  ASSERT_EQ(faces->GetCount(), 2);
  for (int i = 0; i < 2; ++i)
    EXPECT_EQ((*faces)[i], dynamic_cast<KyrSubdFace*>(results[i])->CastToBoundingFace()) << i;
  EXPECT_EQ(record.GetNumber(), 0);
  bounding->SetSharedFaceSubdData(nullptr);
}

// A closed curve strictly inside the face: the outside face keeps the outer loop and has the
// curve as a hole (sizes: outer loops positive, holes negative), the inside face is bounded by
// the curve; a hole of the face goes with the side of the curve it lies in.
TEST_F(KyrSubdFaceDisconnectCutTest, ClosedCurveInside_GivesTheFaceWithAHoleAndTheInsideFace) {
  struct Row {
    const char* name;
    bool withHole;
    double lo, hi;
    std::vector<int> outside, inside;
  };
  const Row rows[] = {
      {"square inside the unit face", false, 0.25, 0.75, {4, -4}, {4}},
      {"curve around the hole", true, 0.5, 2.5, {4, -4}, {4, -4}},
      {"curve beside the hole", true, 0.2, 0.8, {4, -4, -4}, {4}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    if (row.withHole) {
      KyrTestBrep other(factory_);
      const KyrMathPoint origin(0, 0, 5);
      KyrVqFace* face =
          other.MakeFace(origin, KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
                         {{{0, 0}, {3, 0}, {3, 3}, {0, 3}}, {{1, 1}, {1, 2}, {2, 2}, {2, 1}}});
      UseFace(face, origin, KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0));
    }
    ForgetOwedMembersMet();
    Square(row.lo, row.hi);
    KyrSubdArrayOccurenceP results(2);
    KyrSubdStatus status = KyrSubdStatusUnset;
    ASSERT_TRUE(Disconnect(results, status));
    EXPECT_EQ(status, KyrSubdStatusReplaced);
    EXPECT_TRUE(NoOwedMemberMet());
    ASSERT_EQ(results.GetCount(), 2);
    EXPECT_EQ(LoopSizes(results, 0), row.outside);
    EXPECT_EQ(LoopSizes(results, 1), row.inside);
    EXPECT_NE(results[0], face_) << "a face surface's results are new faces";
  }
}

// In a compatible operation the vertices in face go with the side of the curve they lie in; one
// on the curve stays with the face, which a face surface leaves behind. The graph is filled in a
// union (the compatible operation's own fill lays full loops first) and split as compatible.
TEST_F(KyrSubdFaceDisconnectCutTest, SplitAlongClosedCutting_VerticesInFaceGoToTheirSide) {
  KyrVqDomain* inside = VertexInFace(KyrSurParam(0.5, 0.5));
  KyrVqDomain* outside = VertexInFace(KyrSurParam(0.1, 0.9));
  KyrVqDomain* onCurve = VertexInFace(KyrSurParam(0.5, 0.25));
  Square(0.25, 0.75);
  KyrSubdArrayOccurenceP results(2);
  int32_t answer = 0;
  std::string stop;
  InSession([&] {
    stop = NotYetBuiltMember([&] {
      KyrSubdBar::ResetNumbering();
      KyrSubdPath::ResetNumbering();
      KyrSubdGraph graph;
      answer = face_->FillDecompositionGraph(graph);
      if (answer == 1) {
        KyrSubdSession::GetParameters()->_OperationType = KyrSubdOperationCompatible;
        face_->SplitAlongClosedCutting(graph, results);
      }
      graph.Clean();
    });
  });
  EXPECT_EQ(stop, "");
  EXPECT_EQ(answer, 1);
  ASSERT_EQ(results.GetCount(), 2);
  EXPECT_EQ(LoopSizes(results, 0), (std::vector<int>{4, -4}));
  EXPECT_EQ(LoopSizes(results, 1), std::vector<int>{4});
  EXPECT_EQ(VerticesInFace(results, 0), std::vector<KyrVqDomain*>{outside});
  EXPECT_EQ(VerticesInFace(results, 1), std::vector<KyrVqDomain*>{inside});
  const KyrVqLocatedDomains* left = face_->GetDomains();
  bool stayed = false;
  for (int j = 0; left && j < left->Size(); ++j) stayed = stayed || (*left)[j] == onCurve;
  EXPECT_TRUE(stayed) << "the vertex on the curve left the face";
}

// In a compatible operation with a journal, the point on edge curve of a vertex in face lying
// on the closed curve is reported deleted.
TEST_F(KyrSubdFaceDisconnectCutTest, SplitAlongClosedCutting_AVertexOnTheCurveIsJournalled) {
  VertexInFace(KyrSurParam(0.5, 0.25));
  KyrVqVertex* vertex = brep_.Vertex(At(KyrSurParam(0.5, 0.25)));
  KyrLine* line = factory_.CreateLine(At(KyrSurParam(0.25, 0.25)), At(KyrSurParam(0.75, 0.25)));
  KyrEdgeCurve* curve = factory_.CreateEdgeCurve(line);
  KyrPointOnEdgeCurve* point = factory_.CreatePointOnEdgeCurve(line, KyrCrvParam(0.5), curve);
  static_cast<KyrMacroPoint*>(vertex->GetPoint())->AddPoint(point);
  Square(0.25, 0.75);
  KyrSubdArrayOccurenceP results(2);
  int32_t answer = 0;
  bool deleted = false;
  std::string stop;
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    auto* configuration = new KyrSoftwareConfiguration();
    parameters->SetConfiguration(configuration);
    KyrOrxJournalList journal(configuration);
    configuration->Release();
    parameters->_OperationType = KyrSubdOperationUnion;
    parameters->_ContainerBody = brep_.Body();
    parameters->_Journal = &journal;
    stop = NotYetBuiltMember([&] {
      KyrSubdBar::ResetNumbering();
      KyrSubdPath::ResetNumbering();
      KyrSubdGraph graph;
      answer = face_->FillDecompositionGraph(graph);
      if (answer == 1) {
        parameters->_OperationType = KyrSubdOperationCompatible;
        face_->SplitAlongClosedCutting(graph, results);
      }
      graph.Clean();
    });
    deleted = journal.IsDeleted(static_cast<KyrIOrxObject*>(point->GetInterface()));
    parameters->_Journal = nullptr;
    parameters->_ContainerBody = nullptr;
  });
  EXPECT_EQ(stop, "");
  EXPECT_EQ(answer, 1);
  EXPECT_EQ(results.GetCount(), 2);
  EXPECT_TRUE(deleted);
}

// A closed cutting strictly inside the face, of four edges: the fill answers 1 with a single
// connector, which holds the curve's bar and its opposite, both running over the four edges.
TEST_F(KyrSubdFaceDisconnectCutTest, FillOfAClosedCurveInside_OneConnectorBetweenTwoOpposites) {
  Square(0.25, 0.75);
  int32_t answer = 0;
  int connectors = -1, bars = -1, edges[2] = {-1, -1};
  bool opposites = false, looped = false;
  std::string stop;
  InSession([&] {
    stop = NotYetBuiltMember([&] {
      KyrSubdGraph graph;
      answer = face_->FillDecompositionGraph(graph);
      connectors = graph._Connectors.GetCount();
      if (connectors == 1) {
        KyrSubdConnector* connector = graph._Connectors[0];
        bars = connector->_Bars.GetCount();
        if (bars == 2) {
          KyrSubdBar* first = connector->_Bars[0];
          KyrSubdBar* second = connector->_Bars[1];
          opposites = first->_Opposite == second && second->_Opposite == first;
          looped = first->_StartConnector == connector && first->_EndConnector == connector;
          edges[0] = first->GetEdgeCount();
          edges[1] = second->GetEdgeCount();
        }
      }
      graph.Clean();
    });
  });
  EXPECT_EQ(stop, "");
  EXPECT_EQ(answer, 1);
  EXPECT_EQ(connectors, 1);
  EXPECT_EQ(bars, 2);
  EXPECT_TRUE(opposites);
  EXPECT_TRUE(looped) << "the bar starts and ends at the one connector";
  EXPECT_EQ(edges[0], 4);
  EXPECT_EQ(edges[1], 4);
}

// A closed cutting of one edge, a circle inside the face from its one vertex round to it, is no
// degenerate edge at any level (its two ends are a whole turn apart along it, and from the level
// that calls an edge from a vertex back to itself degenerate a closed edge with a length is still
// kept): the fill answers 1 with a single connector holding the circle's bar and its opposite,
// one edge each.
TEST_F(KyrSubdFaceDisconnectCutTest, FillOfAClosedCurveOfOneEdge_ByLevel) {
  struct Row {
    const char* name;
    int level;
    // One circle a row, at its own vertex: the model vertex of a circle dies with its edge.
    double v, radius;
  };
  const Row rows[] = {
      {"below the degenerate-edge level", KyrOrxVersionLevel_EliminateDegeneratedEdge_New - 1, 0.5,
       0.25},
      {"at the degenerate-edge level", KyrOrxVersionLevel_EliminateDegeneratedEdge_New, 0.4, 0.1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ForgetOwedMembersMet();
    levels_ = {{"Orx_Versionning_Projection_DepositPoint", row.level}};
    CircleCutting(KyrSurParam(row.v, 0.5), row.radius);
    const Fill fill = FillGraph();
    EXPECT_EQ(fill.stop, "");
    EXPECT_EQ(fill.answer, 1);
    EXPECT_EQ(face_->GetLowerDimContentsCount(), 0) << "the cutting left the face";
    EXPECT_EQ(fill.connectors, 1);
    EXPECT_EQ(fill.bars, 2);
    EXPECT_TRUE(fill.opposites);
    EXPECT_TRUE(fill.looped) << "the bar starts and ends at the one connector";
    EXPECT_EQ(fill.edges[0], 1);
    EXPECT_EQ(fill.edges[1], 1);
  }
}

// The split needs the graph a closed curve leaves: one connector between two bars.
TEST_F(KyrSubdFaceDisconnectCutTest, SplitAlongClosedCutting_RefusesAnotherGraph) {
  KyrSubdGraph graph;
  KyrSubdArrayOccurenceP results(2);
  unsigned code = 0;
  InSession([&] { code = CodeOf([&] { face_->SplitAlongClosedCutting(graph, results); }); });
  EXPECT_EQ(code, 0x2000du);
  EXPECT_EQ(results.GetCount(), 0);
}

}  // namespace
