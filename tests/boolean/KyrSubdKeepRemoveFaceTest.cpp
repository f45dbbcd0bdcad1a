// The engine face that stands for a keep/remove cell of a trim, the engine edges added to a loop
// one by one from p-curves, and the table of public cells of the erasure of degenerate confused
// faces.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "KyrBooleanFaceEqualityManager.h"
#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrLoop.h"
#include "KyrDomain.h"
#include "KyrMacroPoint.h"
#include "KyrCartesianPoint.h"
#include <functional>
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxDiagnosis.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVqShellP.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedFace.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdMultiVolume.h"
#include "KyrSubdOccurence.h"
#include "KyrSubdOperation.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopOpInError.h"
#include "KyrVertex.h"
#include "KyrVolume.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqVolume.h"

namespace {

using KyrTestModel::SubdCodeOf;

template <class Itf, class Impl>
Itf* ItfOf(Impl* impl) {
  return dynamic_cast<Itf*>(impl->GetInterface());
}

// The unit cube, filled into the engine while a test's work runs in a union session.
class KyrSubdRetrieveFaceForKeepRemoveTest : public ::testing::Test {
 protected:
  KyrSubdRetrieveFaceForKeepRemoveTest() : solid_(brep_.MakeClosedCube()) {}
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }

  // The engine works in the fixture's factory for the session, as a trim sets it.
  template <class Work>
  void InSession(Work work) {
    SetFactory(&factory_);
    struct Unset {
      ~Unset() { SetFactory(nullptr); }
    } unset;
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      parameters->_OperationType = KyrSubdOperationUnion;
      parameters->_ContainerBody = brep_.Body();
      KyrSubdMultiVolume multiVolume;
      multiVolume.FillWithBody(brep_.Body());
      KyrSubdArrayVqShellP shells;
      shells.Add(solid_.shells[0]);
      work(shells);
    });
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid solid_;
};

// Cells that the engine knows: a face stands for itself, a volume for the first face of its
// first shell, an edge and a vertex for the face of their first occurrence.
TEST_F(KyrSubdRetrieveFaceForKeepRemoveTest, CellsOfTheEngine_GiveTheirFaces) {
  InSession([&](KyrSubdArrayVqShellP& shells) {
    EXPECT_EQ(KyrSubdBooleanOperators::RetrieveFaceForKeepRemove(nullptr, nullptr, &shells),
              nullptr);
    KyrVqFace* face = solid_.faces[2];
    EXPECT_EQ(KyrSubdBooleanOperators::RetrieveFaceForKeepRemove(ItfOf<KyrCell>(face), nullptr,
                                                                 &shells),
              static_cast<KyrSubdOccurence*>(face->GetSubdFace()));
    EXPECT_EQ(KyrSubdBooleanOperators::RetrieveFaceForKeepRemove(
                  ItfOf<KyrCell>(solid_.volumes[0]), nullptr, &shells),
              static_cast<KyrSubdOccurence*>(solid_.faces[0]->GetSubdFace()));

    KyrVqEdge* edge = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
    KyrVqVertex* vertex = brep_.Vertex(KyrMathPoint(1, 1, 1));
    for (KyrVqCell* cell : std::vector<KyrVqCell*>{edge, vertex}) {
      KyrSubdOccurence* occurrence = GetOccurence(cell);
      ASSERT_NE(occurrence, nullptr);
      KyrSubdOccurence* answer = KyrSubdBooleanOperators::RetrieveFaceForKeepRemove(
          ItfOf<KyrCell>(cell), nullptr, &shells);
      ASSERT_NE(answer, nullptr);
      EXPECT_EQ(answer, static_cast<KyrSubdOccurence*>(occurrence->RetrieveFace()));
      // A face of the cube that the cell bounds.
      KyrVqCell* model = answer->GetClass();
      ASSERT_NE(model, nullptr);
      KyrListPtrKyrCell below;
      model->GetAllCells(below, cell->GetDimension());
      EXPECT_TRUE(below.Locate(ItfOf<KyrCell>(cell))) << "dimension " << cell->GetDimension();
    }
  });
}

// A vertex of no edge, on a point at `position`, in a body of its own: the engine knows nothing
// of it.
KyrVqVertex* LoneVertex(KyrGeoFactory& factory, const KyrMathPoint& position) {
  KyrBody* body = factory.CreateBody(1, "", __FILE__, __LINE__);
  KyrVqVertex* vertex = KyrOrxTopologyImpl::GetImplementVqVertex(body->CreateVertex());
  KyrMacroPoint* point = factory.CreateMacroPoint();
  point->AddPoint(factory.CreateCartesianPoint(position));
  vertex->SetPoint(point, 1);
  return vertex;
}

// The message of the KyrTopOpInError that `work` throws, empty when it throws none.
std::string InputErrorOf(const std::function<void()>& work) {
  try {
    work();
  } catch (KyrTopOpInError& error) {
    return error.GetMessageId();
  }
  return "";
}

// A vertex that the engine does not know is placed against the shells: inside (or on) a shell
// it gets that shell's first face; outside every shell the specification is ambiguous, and the
// error locates a body holding the vertex alone.
TEST_F(KyrSubdRetrieveFaceForKeepRemoveTest, VertexOutsideTheEngine_PlacedAgainstTheShells) {
  KyrVqVertex* inside = LoneVertex(factory_, KyrMathPoint(0.25, 0.5, 0.75));
  KyrVqVertex* onFace = LoneVertex(factory_, KyrMathPoint(0.5, 0.5, 1));
  KyrVqVertex* outside = LoneVertex(factory_, KyrMathPoint(4, 4, 4));
  InSession([&](KyrSubdArrayVqShellP& shells) {
    for (KyrVqVertex* vertex : {inside, onFace}) {
      ASSERT_EQ(GetOccurence(vertex), nullptr);
      EXPECT_EQ(KyrSubdBooleanOperators::RetrieveFaceForKeepRemove(ItfOf<KyrCell>(vertex),
                                                                   nullptr, &shells),
                static_cast<KyrSubdOccurence*>(solid_.faces[0]->GetSubdFace()));
    }

    bool thrown = false;
    try {
      KyrSubdBooleanOperators::RetrieveFaceForKeepRemove(ItfOf<KyrCell>(outside), nullptr,
                                                         &shells);
    } catch (KyrTopOpInError& error) {
      thrown = true;
      EXPECT_EQ(error.GetMessageId(), "TopOpInHybOpInvalidKeepRemoveAmbiguous_ERR_6608");
      EXPECT_EQ(error.GetCatalog(), "KyrTopologicalOperators");
      ASSERT_EQ(error.GetDiagnosisCount(), 1);
      KyrOrxDiagnosis* diagnosis = error.GetDiagnosisList()[1];
      EXPECT_EQ(diagnosis->GetMessageId(), "TopOpInHybOpInvalidKeepRemoveAmbiguous_ERR_6608");
      KyrListPtrKyrBody locations, inputs, contexts;
      diagnosis->GetLocationWithInputBodies(locations, inputs, contexts);
      ASSERT_EQ(locations.Size(), 1);
      KyrListPtrKyrCell cells;
      locations[1]->GetAllCells(cells, -1);
      ASSERT_EQ(cells.Size(), 1);
      EXPECT_EQ(cells[1], ItfOf<KyrCell>(outside));
    }
    EXPECT_TRUE(thrown);
    // Without shells to place it against, the vertex is an inconsistency.
    EXPECT_NE(SubdCodeOf([&] {
                KyrSubdBooleanOperators::RetrieveFaceForKeepRemove(ItfOf<KyrCell>(inside),
                                                                   nullptr, nullptr);
              }),
              0u);
  });
}

// A vertex whose occurrence is an intersection vertex in a face stands for that face when the
// face belongs to the session's body; in another body's face, the vertex is placed against the
// shells instead (here on the top face: the shell's first face).
TEST_F(KyrSubdRetrieveFaceForKeepRemoveTest, IntersectionVertex_ItsFaceOnlyInTheSessionBody) {
  KyrVqVertex* vertex = LoneVertex(factory_, KyrMathPoint(0.5, 0.5, 1));
  KyrTestBrep elsewhere(factory_);
  elsewhere.MakeClosedBox(KyrMathPoint(4, 4, 4), KyrMathPoint(5, 5, 5));
  InSession([&](KyrSubdArrayVqShellP& shells) {
    KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
    KyrSubdFaceSurface* top = solid_.faces[1]->GetSubdFace();
    auto* iv = new KyrSubdIntersectionVertex;
    iv->SetContainerAndDimension(top, 2);
    vertex->LinkOccurence(iv);
    ASSERT_EQ(GetOccurence(vertex), static_cast<KyrSubdOccurence*>(iv));
    struct Row {
      const char* name;
      KyrVqBody* sessionBody;
      KyrSubdOccurence* face;
    };
    for (const Row& row : {Row{"face of the session's body", brep_.Body(), top},
                           Row{"face of another body", elsewhere.Body(),
                               solid_.faces[0]->GetSubdFace()}}) {
      SCOPED_TRACE(row.name);
      parameters->_ContainerBody = row.sessionBody;
      EXPECT_EQ(KyrSubdBooleanOperators::RetrieveFaceForKeepRemove(ItfOf<KyrCell>(vertex),
                                                                   nullptr, &shells),
                row.face);
    }
    // Without a body in the session there is nothing to compare with.
    parameters->_ContainerBody = nullptr;
    EXPECT_EQ(SubdCodeOf([&] {
                KyrSubdBooleanOperators::RetrieveFaceForKeepRemove(ItfOf<KyrCell>(vertex),
                                                                   nullptr, &shells);
              }),
              0x2000du);
    vertex->RemoveOccurence(iv, 0);
    iv->SetContainerAndDimension(nullptr, 0);
    KyrSubdOccurence* dead = iv;
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
  });
}

// A vertex whose macro point holds no point yet is placed by the support point of its engine
// vertex: inside the cube it gets the shell's first face, beyond it the specification is
// ambiguous; with no support point either, its centre cannot be found.
TEST_F(KyrSubdRetrieveFaceForKeepRemoveTest, VertexWithoutPoints_PlacedByItsEngineVertex) {
  KyrBody* own = factory_.CreateBody(1, "", __FILE__, __LINE__);
  KyrVqVertex* vertex = KyrOrxTopologyImpl::GetImplementVqVertex(own->CreateVertex());
  vertex->SetPoint(factory_.CreateMacroPoint(), 1);
  KyrTestBrep elsewhere(factory_);
  elsewhere.MakeClosedBox(KyrMathPoint(4, 4, 4), KyrMathPoint(5, 5, 5));
  InSession([&](KyrSubdArrayVqShellP& shells) {
    KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
    parameters->_ContainerBody = elsewhere.Body();
    auto* iv = new KyrSubdIntersectionVertex;
    iv->SetContainerAndDimension(solid_.faces[1]->GetSubdFace(), 2);
    vertex->LinkOccurence(iv);
    auto retrieve = [&] {
      return KyrSubdBooleanOperators::RetrieveFaceForKeepRemove(ItfOf<KyrCell>(vertex), nullptr,
                                                                &shells);
    };
    iv->SetSupportPoint(factory_.CreateCartesianPoint(KyrMathPoint(0.5, 0.5, 1)));
    EXPECT_EQ(retrieve(), static_cast<KyrSubdOccurence*>(solid_.faces[0]->GetSubdFace()));
    iv->SetSupportPoint(factory_.CreateCartesianPoint(KyrMathPoint(7, 7, 7)));
    EXPECT_EQ(InputErrorOf([&] { retrieve(); }),
              "TopOpInHybOpInvalidKeepRemoveAmbiguous_ERR_6608");
    iv->SetSupportPoint(nullptr);
    EXPECT_NE(SubdCodeOf([&] { retrieve(); }), 0u);
    vertex->RemoveOccurence(iv, 0);
    iv->SetContainerAndDimension(nullptr, 0);
    KyrSubdOccurence* dead = iv;
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
  });
}

// A cell other than a vertex that the engine does not know names nothing: an edge of no domain.
TEST_F(KyrSubdRetrieveFaceForKeepRemoveTest, EdgeOutsideTheEngine_IsAmbiguous) {
  KyrBody* body = factory_.CreateBody(1, "", __FILE__, __LINE__);
  KyrEdge* edge = body->CreateEdge();
  InSession([&](KyrSubdArrayVqShellP& shells) {
    ASSERT_EQ(GetOccurence(KyrOrxTopologyImpl::GetImplementVqCell(edge)), nullptr);
    EXPECT_EQ(InputErrorOf([&] {
                KyrSubdBooleanOperators::RetrieveFaceForKeepRemove(edge, nullptr, &shells);
              }),
              "TopOpInHybOpInvalidKeepRemoveAmbiguous_ERR_6608");
  });
}

// A volume of the engine whose first shell has no face gives no face: an inconsistency.
TEST_F(KyrSubdRetrieveFaceForKeepRemoveTest, VolumeWithAnEmptyShell) {
  KyrVqShell* empty = brep_.Body()->CreateShellInContainer(1);
  KyrVqVolume* volume = KyrOrxTopologyImpl::GetImplementVqVolume(brep_.Body()->CreateVolume());
  volume->AddDomain(static_cast<KyrDomain*>(empty->GetInterface()), 1);
  InSession([&](KyrSubdArrayVqShellP& shells) {
    auto call = [&] {
      KyrSubdBooleanOperators::RetrieveFaceForKeepRemove(ItfOf<KyrCell>(volume), nullptr,
                                                         &shells);
    };
    ASSERT_NE(GetOccurence(volume), nullptr);
    EXPECT_EQ(SubdCodeOf(call), 0x2000du);
  });
}

// Engine edges added one by one to an empty loop of a face from the p-lines of a square's
// edges: each edge curve stands for its model edge, its ends join the edge's vertices on their
// points on the edge's curve, its orientation in the loop is the caller's times the face's (2
// stays undetermined), and consecutive ends on one model vertex are made adjacent.
class KyrSubdAddBoundingEdgeInLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    const KyrMathPoint origin(0, 0, 0);
    const KyrMathVector u(1, 0, 0), v(0, 1, 0);
    plane_ = factory_.CreatePlane(origin, u, v);
    square_ = brep_.MakeFaceOnPlane(plane_, origin, u, v, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
  }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }

  // A new face on the square's plane, with `orientation` against it, and one empty loop.
  KyrVqLoop* NewLoop(short orientation) {
    KyrVqFace* face = KyrOrxTopologyImpl::GetImplementVqFace(brep_.Body()->CreateFace());
    face->SetSurface(plane_, orientation);
    KyrLoop* itf = brep_.Body()->CreateLoop(1);
    face->AddDomain(itf, 1);
    return KyrOrxTopologyImpl::GetImplementVqLoop(itf);
  }
  // The square's edges in its loop's order.
  std::vector<KyrVqEdge*> SquareEdges() {
    const std::array<KyrMathPoint, 4> corners{KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0),
                                              KyrMathPoint(1, 1, 0), KyrMathPoint(0, 1, 0)};
    std::vector<KyrVqEdge*> edges;
    for (int i = 0; i < 4; ++i) edges.push_back(brep_.Edge(corners[i], corners[(i + 1) % 4]));
    return edges;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrPlane* plane_ = nullptr;
  KyrVqFace* square_ = nullptr;
};

TEST_F(KyrSubdAddBoundingEdgeInLoopTest, EdgesOfASquare_TheirEndsAndOrientations) {
  struct Row {
    const char* name;
    short faceOrientation;
    short orientation;
    KyrSubdBoolean inLoop;
  };
  const Row rows[] = {
      {"with the face", 1, 1, KyrSubdBooleanTrue},
      {"against the face", 1, -1, KyrSubdBooleanFalse},
      {"face against its plane", -1, 1, KyrSubdBooleanFalse},
      {"both against", -1, -1, KyrSubdBooleanTrue},
      {"undetermined", 1, 2, KyrSubdBooleanUnset},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrVqLoop* loop = NewLoop(row.faceOrientation);
    std::vector<KyrSubdEdgeCurve*> made;
    for (KyrVqEdge* edge : SquareEdges()) {
      const int before = edge->GetSubdEdgesCount();
      KyrSubdEdgeCurve* curve = KyrSubdBooleanOperators::AddBoundingEdgeInLoop(
          edge, loop, KyrTestBrep::PLineOf(edge, square_), row.orientation);
      ASSERT_NE(curve, nullptr);
      made.push_back(curve);
      EXPECT_EQ(curve->GetVqEdge(), edge);
      EXPECT_EQ(edge->GetSubdEdgesCount(), before + 1);
      EXPECT_EQ(curve->RetrieveLoop(), loop);
      EXPECT_EQ(curve->GetOriVsClass(), KyrSubdBooleanTrue);
      EXPECT_EQ(curve->GetOriVsEdgeDomain(), row.inLoop);
      EXPECT_EQ(curve->GetSupportCurve(), static_cast<KyrCurve*>(KyrTestBrep::PLineOf(edge, square_)));
      EXPECT_EQ(curve->IsModifiable(), KyrSubdBooleanTrue);
      KyrVqVertex *from = nullptr, *to = nullptr;
      edge->GetVerticesImpl(&from, &to);
      KyrPointOnEdgeCurve *startPoint = nullptr, *endPoint = nullptr;
      edge->GetVerticesPointsOnEdgeCurve(&startPoint, &endPoint);
      EXPECT_EQ(curve->GetStart()->GetClass(), from);
      EXPECT_EQ(curve->GetEnd()->GetClass(), to);
      EXPECT_EQ(curve->GetStart()->GetSupportPoint(), static_cast<KyrPoint*>(startPoint));
      EXPECT_EQ(curve->GetEnd()->GetSupportPoint(), static_cast<KyrPoint*>(endPoint));
    }
    EXPECT_EQ(loop->GetNbEdges(), 4);
    // Each junction of the square links the end of one edge curve with the start of the next.
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(made[i]->GetEnd()->GetAdjacentVertex(), made[(i + 1) % 4]->GetStart())
          << "junction " << i;
  }
}

// The inputs the edge curve needs: the edge, the loop, a p-curve of the edge's curve, a face.
TEST_F(KyrSubdAddBoundingEdgeInLoopTest, MissingOrForeignInputs_AreInternalErrors) {
  std::vector<KyrVqEdge*> edges = SquareEdges();
  KyrVqLoop* loop = NewLoop(1);
  KyrPLine* pline = KyrTestBrep::PLineOf(edges[0], square_);
  KyrPLine* foreign = KyrTestBrep::PLineOf(edges[1], square_);
  KyrVqLoop* faceless = KyrOrxTopologyImpl::GetImplementVqLoop(brep_.Body()->CreateLoop(1));
  const std::function<void()> calls[] = {
      [&] { KyrSubdBooleanOperators::AddBoundingEdgeInLoop(nullptr, loop, pline, 1); },
      [&] { KyrSubdBooleanOperators::AddBoundingEdgeInLoop(edges[0], nullptr, pline, 1); },
      [&] { KyrSubdBooleanOperators::AddBoundingEdgeInLoop(edges[0], loop, nullptr, 1); },
      [&] { KyrSubdBooleanOperators::AddBoundingEdgeInLoop(edges[0], loop, foreign, 1); },
      [&] { KyrSubdBooleanOperators::AddBoundingEdgeInLoop(edges[0], faceless, pline, 1); },
  };
  for (size_t i = 0; i < sizeof(calls) / sizeof(calls[0]); ++i)
    EXPECT_NE(SubdCodeOf(calls[i]), 0u) << "call " << i;
  EXPECT_EQ(loop->GetNbEdges(), 0);
}

// The public cells of the erasure are the shared edges of the session's face equality manager:
// without manager nothing is erased; with one, its shared edges are asked for.
TEST(KyrSubdEraseDegeneratedConfusedFacesTest, PublicCellsComeFromTheFaceEqualityManager) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  KyrTestBrep::Solid solid = brep.MakeClosedCube();
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    auto* confused = new KyrSubdConfusedFace(KyrTestBrep::PlaneOf(solid.faces[0]));
    KyrSubdArrayOccurenceP occurrences;
    occurrences.Add(confused);
    KyrSubdBooleanOperators::EraseDegeneratedConfusedFaces(occurrences);
    EXPECT_EQ(occurrences.GetCount(), 1);
    EXPECT_TRUE(NoOwedMemberMet());

    // A manager without shared edges gives no public cell: the face stays.
    KyrBooleanFaceEqualityManager manager;
    parameters->_FaceEqualityManager = &manager;
    KyrSubdBooleanOperators::EraseDegeneratedConfusedFaces(occurrences);
    EXPECT_EQ(occurrences.GetCount(), 1);
    EXPECT_TRUE(NoOwedMemberMet());
    parameters->_FaceEqualityManager = nullptr;
    occurrences.Remove(confused);
    delete confused;
  });
}

}  // namespace
