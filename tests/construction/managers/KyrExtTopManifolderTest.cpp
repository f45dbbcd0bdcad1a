// The manifolder's run on small bodies: a manifold body stays its own only result, a full vertex
// in a face of a solid goes into a body of its own while the solid stays, with the journals of
// both results; the algorithm and the error levels; the records of the full domains.

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrEdgeCurve.h"
#include "KyrExtTopManifolder.h"
#include "KyrGeoFactory.h"
#include "KyrLoop.h"
#include "KyrMacroPoint.h"
#include "KyrManifolderFullDomData.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrPointOnSurface.h"
#include "KyrReadOnce.h"
#include "KyrShell.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayFullDomDataP.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdVolume.h"
#include "KyrSurParam.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestSolid.h"
#include "KyrTopBooleanOperator.h"
#include "KyrTopData.h"
#include "KyrTopManifolder.h"
#include "KyrTopObInError.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqLump.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqVertexInFace.h"
#include "KyrVqVolume.h"
#include "KyrVqWire.h"

namespace {

// A vertex held by a full vertex-in-face domain of `face`, at `position` on the face's plane
// (at the plane's parameters (u, v)).
KyrVqVertex* AddVertexInFace(KyrGeoFactory& factory, KyrTestBrep& brep, KyrVqFace* face,
                             const KyrMathPoint& position, double u, double v) {
  KyrVqVertex* vertex = brep.Vertex(position);
  KyrPointOnSurface* point =
      factory.CreatePointOnSurface(KyrTestBrep::PlaneOf(face), KyrSurParam(u, v));
  static_cast<KyrMacroPoint*>(vertex->GetPoint())->AddPoint(point);
  KyrVqVertexInFace* domain = brep.Body()->CreateVertexInFaceInContainer();
  domain->SetLocation(2);
  auto* domainItf = static_cast<KyrDomain*>(domain->GetInterface());
  face->AddDomain(domainItf, 2);
  face->AddBoundingCell(static_cast<KyrCell*>(vertex->GetInterface()), 0, domainItf, point);
  return vertex;
}

// A full edge domain (the edge used once each way) of `face` along the edge from `a` to `b`.
KyrVqEdge* AddFullEdge(KyrGeoFactory& factory, KyrTestBrep& brep, KyrVqFace* face,
                       const KyrMathPoint& a, const KyrMathPoint& b) {
  KyrVqEdge* edge = brep.Edge(a, b);
  KyrPlane* plane = KyrTestBrep::PlaneOf(face);
  auto uvOf = [&](const KyrMathPoint& p) {
    return KyrSurParam((p - plane->GetOrigin()).Dot(plane->GetFirstDirection()),
                       (p - plane->GetOrigin()).Dot(plane->GetSecondDirection()));
  };
  KyrPLine* pline = factory.CreatePLine(plane, uvOf(a), uvOf(b));
  static_cast<KyrEdgeCurve*>(edge->GetGeometry())->AddCurve(pline);
  KyrLoop* loop = brep.Body()->CreateLoop(2);
  face->AddDomain(loop, 2);
  face->AddBoundingCell(static_cast<KyrCell*>(edge->GetInterface()), 1, loop, pline);
  face->AddBoundingCell(static_cast<KyrCell*>(edge->GetInterface()), -1, loop, pline);
  KyrOrxTopologyImpl::GetImplementVqLoop(loop)->VqDone();
  return edge;
}

class KyrExtTopManifolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    KyrOrxnullHooks::Reset();
    configuration_ = new KyrSoftwareConfiguration();
  }
  void TearDown() override {
    if (op_) op_->Release();
    configuration_->Release();
  }

  // The operator on `body`, in place of the one made before (released).
  KyrTopManifolder* Make(KyrBody* body) {
    if (op_) op_->Release();
    KyrTopData data(configuration_, nullptr);
    op_ = KyrCreateTopManifolder(&factory_, &data, body);
    return op_;
  }
  KyrExtTopManifolder* Ext() const {
    return dynamic_cast<KyrExtTopManifolder*>(op_->GetExtensible());
  }
  // Result `number` (1-based) and its journal (lent: the operator deletes it).
  KyrBody* Result(int number, KyrOrxJournalList** journal = nullptr) {
    KyrOrxJournalList* held = Ext()->GetNumReport(number);
    if (journal) *journal = held;
    return Ext()->GetNumBody(number);
  }
  // Two results: the closed unit cube, rebuilt without full cells, and a wire body of one edge
  // and its two vertices.
  void ExpectTheCubeAndAWireOfOneEdge() {
    ASSERT_EQ(op_->GetNumberOfResults(), 2);
    KyrBody* main = Result(1);
    KyrBody* wire = Result(2);
    KyrTestExpectSolid(Read(main), {{8, 12, 6, 1}, 1, 1.0, {0, 0, 0}, {1, 1, 1}});
    EXPECT_EQ(KyrSubdBooleanOperators::IsBodyWithoutFull(main), 1);
    int counts[4] = {0, 0, 0, 0};
    wire->GetCellNumbers(&counts[0], &counts[1], &counts[2], &counts[3]);
    EXPECT_EQ(counts[0], 2);
    EXPECT_EQ(counts[1], 1);
    EXPECT_EQ(counts[2] + counts[3], 0);
  }
  static KyrTestSolid Read(KyrBody* body) {
    return KyrTestReadSolid(KyrOrxTopologyImpl::GetImplementVqBody(body));
  }
  static std::vector<KyrOrxJournalItem*> Items(KyrOrxJournalList* journal) {
    std::vector<KyrOrxJournalItem*> items;
    if (journal) journal->CollectItems(items);
    return items;
  }

  KyrSoftwareConfiguration* configuration_ = nullptr;
  KyrGeoFactory factory_;
  KyrTopManifolder* op_ = nullptr;
};

// A body without full domain is its own only result, with an empty journal: the closed cube
// and two cubes sharing a face alike, at the level of either algorithm.
TEST_F(KyrExtTopManifolderTest, ManifoldBodiesAreTheirOwnOnlyResult) {
  struct Row {
    const char* name;
    bool twoCubes;
    int level;  // of "Orx_Versionning_ErrorInManifolder"; 0: the configuration's own
  };
  const Row rows[] = {
      {"cube", false, 0},
      {"two cubes", true, 0},
      {"cube, old algorithm", false, KyrOrxVersionLevel_TopManifolder_NewAlgo - 1},
      {"two cubes, old algorithm", true, KyrOrxVersionLevel_TopManifolder_NewAlgo - 1}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    if (row.level)
      configuration_->SetOrxLevel("Orx_Versionning_ErrorInManifolder", row.level);
    else
      configuration_->ResetOrxLevel("Orx_Versionning_ErrorInManifolder");
    KyrTestBrep brep(factory_);
    if (row.twoCubes)
      brep.MakeTwoCubes();
    else
      brep.MakeClosedCube();
    ASSERT_NE(Make(brep.BodyItf()), nullptr);
    EXPECT_EQ(op_->Run(), 0);
    EXPECT_TRUE(Ext()->IsInputManifold());
    ASSERT_EQ(op_->GetNumberOfResults(), 1);
    KyrOrxJournalList* journal = nullptr;
    EXPECT_EQ(Result(1, &journal), brep.BodyItf());
    ASSERT_NE(journal, nullptr);
    EXPECT_TRUE(Items(journal).empty());
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// The input given back as the only result stays the caller's: releasing the operator without
// taking the result leaves the body in its factory.
TEST_F(KyrExtTopManifolderTest, AManifoldInputOutlivesTheOperator) {
  KyrTestBrep brep(factory_);
  brep.MakeClosedCube();
  const int bodies = KyrTestBodiesIn(factory_);
  ASSERT_NE(Make(brep.BodyItf()), nullptr);
  EXPECT_EQ(op_->Run(), 0);
  ASSERT_EQ(op_->GetNumberOfResults(), 1);
  op_->Release();
  op_ = nullptr;
  EXPECT_EQ(KyrTestBodiesIn(factory_), bodies);
}

// A full vertex in the bottom face of a cube: the vertex goes into a body of its own, the main
// result keeps the solid (a copy of the bottom face without the vertex), and each journal speaks
// of the input's cells.
TEST_F(KyrExtTopManifolderTest, AVertexInAFaceOfASolidGoesIntoABodyOfItsOwn) {
  KyrTestBrep brep(factory_);
  KyrTestBrep::Solid cube = brep.MakeClosedCube();
  KyrVqVertex* vertex =
      AddVertexInFace(factory_, brep, cube.faces[0], KyrMathPoint(0.5, 0.5, 0), 0.5, 0.5);
  ASSERT_EQ(KyrSubdBooleanOperators::IsBodyWithoutFull(brep.BodyItf()), 0);
  ASSERT_NE(Make(brep.BodyItf()), nullptr);
  EXPECT_EQ(op_->Run(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_FALSE(Ext()->IsInputManifold());
  ASSERT_NE(Ext()->GetFullVerticesInFace(), nullptr);
  EXPECT_EQ(Ext()->GetFullVerticesInFace()->GetCount(), 1);
  ASSERT_EQ(op_->GetNumberOfResults(), 2);

  KyrOrxJournalList* mainJournal = nullptr;
  KyrOrxJournalList* vertexJournal = nullptr;
  KyrBody* main = Result(1, &mainJournal);
  KyrBody* alone = Result(2, &vertexJournal);
  ASSERT_NE(main, nullptr);
  ASSERT_NE(alone, nullptr);
  EXPECT_NE(main, brep.BodyItf());
  KyrTestExpectSolid(Read(main), {{8, 12, 6, 1}, 1, 1.0, {0, 0, 0}, {1, 1, 1}});
  EXPECT_EQ(KyrSubdBooleanOperators::IsBodyWithoutFull(main), 1);
  int counts[4] = {0, 0, 0, 0};
  alone->GetCellNumbers(&counts[0], &counts[1], &counts[2], &counts[3]);
  EXPECT_EQ(counts[0], 1);
  EXPECT_EQ(counts[1] + counts[2] + counts[3], 0);
  // The input is left as it was.
  EXPECT_EQ(KyrSubdBooleanOperators::IsBodyWithoutFull(brep.BodyItf()), 0);

  // A solid reports its faces: the main result's journal has the bottom face modified into its
  // copy and nothing else; the vertex's body has every input face deleted, and its vertex, shared
  // with the input that does not report it, is neither new nor modified.
  auto* bottom = static_cast<KyrIOrxObject*>(cube.faces[0]->GetInterface());
  const std::vector<KyrOrxJournalItem*> mainItems = Items(mainJournal);
  ASSERT_EQ(mainItems.size(), 1u);
  EXPECT_EQ(mainItems[0]->GetType(), 23);
  EXPECT_EQ(mainItems[0]->GetFirstObjs().Size(), 1);
  EXPECT_TRUE(mainItems[0]->GetFirstObjs().Locate(bottom));
  const std::vector<KyrOrxJournalItem*> aloneItems = Items(vertexJournal);
  ASSERT_EQ(aloneItems.size(), 1u);
  EXPECT_EQ(aloneItems[0]->GetType(), 26);
  EXPECT_EQ(aloneItems[0]->GetFirstObjs().Size(), 6);
  EXPECT_FALSE(
      aloneItems[0]->GetFirstObjs().Locate(static_cast<KyrIOrxObject*>(vertex->GetInterface())));
}

// Full domains that are not inside a face or a volume are no business of the manifolder: a wire
// lying in the body beside a cube, and a face hanging on an edge of a cube, leave the body as it
// is.
TEST_F(KyrExtTopManifolderTest, DomainsLyingInTheBodyCountAsManifold) {
  for (bool wire : {true, false}) {
    SCOPED_TRACE(wire ? "wire" : "dangling face");
    KyrTestBrep brep(factory_);
    brep.MakeClosedCube();
    if (wire) {
      brep.MakeWire();
    } else {
      KyrVqShell* shell = brep.Body()->CreateShellInContainer(3);
      shell->AddCellImpl(brep.MakeFace(KyrMathPoint(1, 0, 0), KyrMathVector(1, 0, 0),
                                       KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}}),
                         1);
      brep.Body()->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
    }
    ASSERT_NE(Make(brep.BodyItf()), nullptr);
    EXPECT_EQ(op_->Run(), 0);
    EXPECT_TRUE(Ext()->IsInputManifold());
    ASSERT_EQ(op_->GetNumberOfResults(), 1);
    EXPECT_EQ(Result(1), brep.BodyItf());
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// A full edge inside the bottom face of a cube, its ends off the face's boundary: the edge goes
// into a wire body of its own; the main result keeps the solid without it.
TEST_F(KyrExtTopManifolderTest, AFullEdgeInAFaceOfASolidGoesIntoAWireBody) {
  KyrTestBrep brep(factory_);
  KyrTestBrep::Solid cube = brep.MakeClosedCube();
  AddFullEdge(factory_, brep, cube.faces[0], KyrMathPoint(0.25, 0.5, 0),
              KyrMathPoint(0.75, 0.5, 0));
  ASSERT_EQ(KyrSubdBooleanOperators::IsBodyWithoutFull(brep.BodyItf()), 0);

  ASSERT_NE(Make(brep.BodyItf()), nullptr);
  EXPECT_EQ(op_->Run(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
  ASSERT_NE(Ext()->GetFullWires(), nullptr);
  ASSERT_EQ(Ext()->GetFullWires()->GetCount(), 1);
  KyrManifolderFullWireInFaceData* record = (*Ext()->GetFullWires())[0]->AsWireData();
  ASSERT_NE(record, nullptr);
  EXPECT_TRUE(record->IsolatesCell());
  ASSERT_NE(record->GetSides(), nullptr);
  EXPECT_NE(record->GetSides()->side1, nullptr);
  ExpectTheCubeAndAWireOfOneEdge();
}

// A vertex in a face of a shell that bounds no volume: the vertex goes into a body of its own,
// the shell stays in the main result, whose domains are rebuilt (the vertex had no side volume).
TEST_F(KyrExtTopManifolderTest, AVertexInAFaceOfAnOpenShellGoesIntoABodyOfItsOwn) {
  KyrTestBrep brep(factory_);
  KyrVqShell* shell = brep.MakeOpenShell();
  KyrVqFace* bottom = shell->GetFaceImpl(1);
  AddVertexInFace(factory_, brep, bottom, KyrMathPoint(0.5, 0.5, 0), 0.5, 0.5);
  ASSERT_NE(Make(brep.BodyItf()), nullptr);
  EXPECT_EQ(op_->Run(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
  ASSERT_EQ(op_->GetNumberOfResults(), 2);
  KyrBody* main = Result(1);
  KyrBody* alone = Result(2);
  int counts[4] = {0, 0, 0, 0};
  main->GetCellNumbers(&counts[0], &counts[1], &counts[2], &counts[3]);
  EXPECT_EQ(counts[0], 8);
  EXPECT_EQ(counts[1], 12);
  EXPECT_EQ(counts[2], 5);
  EXPECT_EQ(main->GetNbDomains(), 1);
  EXPECT_EQ(KyrSubdBooleanOperators::IsBodyWithoutFull(main), 1);
  alone->GetCellNumbers(&counts[0], &counts[1], &counts[2], &counts[3]);
  EXPECT_EQ(counts[0], 1);
  EXPECT_EQ(counts[1] + counts[2], 0);
}

// Two vertices in face on one vertex, in the faces of two shells: each record finds the other's
// face, so the vertex is not isolated; the two shells, connected only through the vertex, go
// into two bodies and the emptied main result body goes.
TEST_F(KyrExtTopManifolderTest, TwoVerticesInFaceOnOneVertexSeparateTheirShells) {
  KyrTestBrep brep(factory_);
  KyrVqFace* faces[2] = {
      brep.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
                    {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}}),
      brep.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 0, 1),
                    {{{0, -1}, {1, -1}, {1, 1}, {0, 1}}})};
  for (KyrVqFace* face : faces) {
    KyrVqShell* shell = brep.Body()->CreateShellInContainer(3);
    shell->AddCellImpl(face, 1);
    brep.Body()->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
  }
  KyrVqVertex* first =
      AddVertexInFace(factory_, brep, faces[0], KyrMathPoint(0.5, 0.5, 0), 0.5, 0.5);
  KyrVqVertex* second =
      AddVertexInFace(factory_, brep, faces[1], KyrMathPoint(0.5, 0.5, 0), 0.5, 0);
  ASSERT_EQ(first, second);
  ASSERT_NE(Make(brep.BodyItf()), nullptr);
  EXPECT_EQ(op_->Run(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
  ASSERT_EQ(Ext()->GetFullVerticesInFace()->GetCount(), 2);
  for (int i = 0; i < 2; ++i) {
    auto* record = (*Ext()->GetFullVerticesInFace())[i]->AsVIFData();
    ASSERT_NE(record, nullptr);
    EXPECT_FALSE(record->IsolatesCell());
    EXPECT_EQ(record->GetAnalysisState(), 1);
  }
  ASSERT_EQ(op_->GetNumberOfResults(), 2);
  for (int r = 1; r <= 2; ++r) {
    SCOPED_TRACE(r);
    KyrBody* body = Result(r);
    ASSERT_NE(body, nullptr);
    int counts[4] = {0, 0, 0, 0};
    body->GetCellNumbers(&counts[0], &counts[1], &counts[2], &counts[3]);
    EXPECT_EQ(counts[2], 1);
    EXPECT_EQ(counts[0], 4);
    EXPECT_EQ(KyrSubdBooleanOperators::IsBodyWithoutFull(body), 1);
  }
}

// A full edge whose end vertex is a corner of its face's outer loop is no inconsistency (unlike
// a vertex in face there): the analysis goes on, that end brings no face, and the edge still
// goes into a wire body of its own, its corner with it, the solid staying whole.
TEST_F(KyrExtTopManifolderTest, AFullEdgeEndingOnItsFacesOuterLoopGoesOn) {
  KyrTestBrep brep(factory_);
  KyrTestBrep::Solid cube = brep.MakeClosedCube();
  AddFullEdge(factory_, brep, cube.faces[0], KyrMathPoint(0, 0, 0), KyrMathPoint(0.5, 0.5, 0));
  ASSERT_NE(Make(brep.BodyItf()), nullptr);
  EXPECT_EQ(op_->Run(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
  ASSERT_NE(Ext()->GetFullWires(), nullptr);
  ASSERT_EQ(Ext()->GetFullWires()->GetCount(), 1);
  KyrManifolderFullWireInFaceData* record = (*Ext()->GetFullWires())[0]->AsWireData();
  ASSERT_NE(record, nullptr);
  EXPECT_TRUE(record->IsolatesCell());
  ExpectTheCubeAndAWireOfOneEdge();
}

// The full cells inside a face that the old algorithm follows: a full edge with an end inside
// the face gives that end; one whose two ends lie on the face's boundary (the diagonal of the
// cube's bottom face) gives the edge itself, but only from the level of full cutting edges.
TEST_F(KyrExtTopManifolderTest, FullCuttingEdgeOfAFace_FromItsLevelOnly) {
  struct Row {
    const char* name;
    KyrMathPoint to;
    int level;
    bool edgeListed;
    bool endListed;
  };
  const Row rows[] = {
      {"DiagonalAtTheLevel", KyrMathPoint(1, 1, 0), KyrOrxVersionLevel_IR172001_FullEdgeCuttingFace,
       true, false},
      {"DiagonalBelowIt", KyrMathPoint(1, 1, 0),
       KyrOrxVersionLevel_IR172001_FullEdgeCuttingFace - 1, false, false},
      {"EndInside", KyrMathPoint(0.5, 0.5, 0), KyrOrxVersionLevel_IR172001_FullEdgeCuttingFace,
       false, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrTestBrep brep(factory_);
    KyrTestBrep::Solid cube = brep.MakeClosedCube();
    KyrVqEdge* full = AddFullEdge(factory_, brep, cube.faces[0], KyrMathPoint(0, 0, 0), row.to);
    configuration_->SetOrxLevel("Orx_Versionning_IR172001_FullEdgeCuttingFace", row.level);
    ASSERT_NE(Make(brep.BodyItf()), nullptr);
    KyrListPtrKyrCell cells;
    Ext()->RetrieveInternsVerticesAndFullCuttingEdges(
        static_cast<KyrCell*>(cube.faces[0]->GetInterface()), cells);
    EXPECT_EQ(cells.Size(), row.edgeListed || row.endListed ? 1 : 0);
    if (cells.Size() == 1) {
      EXPECT_EQ(cells[1], row.edgeListed
                              ? static_cast<KyrCell*>(full->GetInterface())
                              : static_cast<KyrCell*>(brep.Vertex(row.to)->GetInterface()));
    }
  }
  configuration_->ResetOrxLevel("Orx_Versionning_IR172001_FullEdgeCuttingFace");
}

// The sides of a full domain's record take two volumes of one lump: the volume already on a side
// again changes nothing, a second volume of the lump fills the other side, a third is the
// engine's internal error, and so is a volume of another lump.
TEST_F(KyrExtTopManifolderTest, SideVolumes_TwoOfOneLumpAtMost) {
  KyrTestBrep brep(factory_);
  KyrTestBrep::Solid cube = brep.MakeClosedCube();
  AddFullEdge(factory_, brep, cube.faces[0], KyrMathPoint(0.25, 0.5, 0),
              KyrMathPoint(0.75, 0.5, 0));
  ASSERT_NE(Make(brep.BodyItf()), nullptr);
  EXPECT_EQ(op_->Run(), 0);
  ASSERT_NE(Ext()->GetFullWires(), nullptr);
  ASSERT_EQ(Ext()->GetFullWires()->GetCount(), 1);
  KyrManifolderFullWireInFaceData* record = (*Ext()->GetFullWires())[0]->AsWireData();
  ASSERT_NE(record, nullptr);
  ASSERT_NE(record->GetSides(), nullptr);
  KyrVqLump* lump = record->GetSides()->lump;
  KyrSubdVolume* first = record->GetSides()->side1;
  ASSERT_NE(lump, nullptr);
  ASSERT_NE(first, nullptr);
  ASSERT_EQ(record->GetSides()->side2, nullptr);
  KyrSubdVolume second, third;
  record->RegisterSideVolume(first, lump);
  EXPECT_EQ(record->GetSides()->side2, nullptr);
  KyrTestBrep other(factory_);
  KyrTestBrep::Solid otherCube = other.MakeClosedCube();
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { record->RegisterSideVolume(&second, otherCube.lump); }),
            0x2000du);
  record->RegisterSideVolume(&second, lump);
  EXPECT_EQ(record->GetSides()->side1, first);
  EXPECT_EQ(record->GetSides()->side2, &second);
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { record->RegisterSideVolume(&third, lump); }), 0x2000du);
  EXPECT_EQ(record->GetSides()->side2, &second);
}

// A vertex in face of the cube's bottom face held also by a vertex in face of another face: the
// record of the cube's vertex, which has the cube's volume on its side, reads the sides of that
// face. A face whose shell bounds no volume marks the vertex as met on no volume (its shells are
// then separated); the face of another solid marks it as met on a volume (and the other solid's
// vertex likewise), and neither takes a volume off its side.
TEST_F(KyrExtTopManifolderTest, VertexInFaceSharedWithAnotherFace_ReadsThatFacesSides) {
  const KyrMathPoint at(0.5, 0.5, 0);
  struct Row {
    const char* name;
    std::function<KyrVqFace*(KyrTestBrep&)> other;  // the other face, its vertex at `at`
    bool onNoVolume, onAVolume;
    int sided;  // the records with a side volume: the cube's, and the other solid's
  };
  const Row rows[] = {
      {"FaceOfAShellBoundingNoVolume",
       [](KyrTestBrep& brep) {
         KyrVqFace* face =
             brep.MakeFace(KyrMathPoint(0, 0.5, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 0, 1),
                           {{{0.25, -0.25}, {0.75, -0.25}, {0.75, 0.25}, {0.25, 0.25}}});
         KyrVqShell* shell = brep.Body()->CreateShellInContainer(3);
         shell->AddCellImpl(face, 1);
         brep.Body()->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
         return face;
       },
       true, false, 1},
      {"TopFaceOfAnotherSolid",
       [](KyrTestBrep& brep) {
         return brep.MakeClosedBox(KyrMathPoint(0.25, 0.25, -0.5), KyrMathPoint(0.75, 0.75, 0))
             .faces[1];
       },
       false, true, 2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrTestBrep brep(factory_);
    KyrTestBrep::Solid cube = brep.MakeClosedCube();
    KyrVqFace* other = row.other(brep);
    KyrPlane* plane = KyrTestBrep::PlaneOf(other);
    const double u = (at - plane->GetOrigin()).Dot(plane->GetFirstDirection());
    const double v = (at - plane->GetOrigin()).Dot(plane->GetSecondDirection());
    KyrVqVertex* first = AddVertexInFace(factory_, brep, cube.faces[0], at, 0.5, 0.5);
    KyrVqVertex* second = AddVertexInFace(factory_, brep, other, at, u, v);
    ASSERT_EQ(first, second);
    ASSERT_NE(Make(brep.BodyItf()), nullptr);
    EXPECT_EQ(op_->Run(), 0);
    EXPECT_TRUE(NoOwedMemberMet());
    ASSERT_NE(Ext()->GetFullVerticesInFace(), nullptr);
    // The run works on a copy of the body: the records are told apart by their sides.
    int sided = 0;
    for (int i = 0; i < Ext()->GetFullVerticesInFace()->GetCount(); ++i) {
      auto* record = (*Ext()->GetFullVerticesInFace())[i]->AsVIFData();
      ASSERT_NE(record, nullptr);
      EXPECT_FALSE(record->IsolatesCell());
      const KyrManifolderFaceSides* sides = record->GetSides();
      if (!sides) continue;
      ++sided;
      EXPECT_NE(sides->side1, nullptr);
      EXPECT_EQ(sides->onNoVolume, row.onNoVolume);
      EXPECT_EQ(sides->onAVolume, row.onAVolume);
      EXPECT_EQ(sides->detached1, nullptr);
      EXPECT_FALSE(record->IsConnectedInOwnVolume());
    }
    EXPECT_EQ(sided, row.sided);
  }
}

// A vertex in face that is also a corner of its face is a model inconsistency: the run fails
// with the engine's internal error and hands back no result.
TEST_F(KyrExtTopManifolderTest, AVertexInFaceOnTheBoundaryOfItsFaceFails) {
  KyrTestBrep brep(factory_);
  KyrTestBrep::Solid cube = brep.MakeClosedCube();
  AddVertexInFace(factory_, brep, cube.faces[0], KyrMathPoint(0, 0, 0), 0, 0);
  ASSERT_NE(Make(brep.BodyItf()), nullptr);
  EXPECT_THROW(op_->Run(), KyrSubdInternalError);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(op_->GetNumberOfResults(), 0);
}

// With volumes journalled, the main result's volume is reported modified into its copy, and the
// input volume that the vertex's body does not hold is not reported deleted there. Under the
// switch "Use_Manifolder_CheckJournal" each result journal is written out before and after its
// compaction, numbered from 0.
TEST_F(KyrExtTopManifolderTest, VolumesJournalledAndJournalsWrittenUnderTheSwitch) {
  KyrTestBrep brep(factory_);
  KyrTestBrep::Solid cube = brep.MakeClosedCube();
  AddVertexInFace(factory_, brep, cube.faces[0], KyrMathPoint(0.5, 0.5, 0), 0.5, 0.5);
  ASSERT_NE(Make(brep.BodyItf()), nullptr);
  op_->SetVolumeJournalling(1);
  ::setenv("Use_Manifolder_CheckJournal", "1", 1);
  KyrReadOnceHooks::ForgetAll();
  KyrOrxOutput::RedirectStandardToStrings(true);
  EXPECT_EQ(op_->Run(), 0);
  const std::string text = KyrOrxOutput::GetOut().GetText();
  KyrOrxOutput::RedirectStandardToStrings(false);
  ::unsetenv("Use_Manifolder_CheckJournal");
  KyrReadOnceHooks::ForgetAll();
  EXPECT_TRUE(NoOwedMemberMet());
  for (const char* line : {"Journal du Manifolder avant Tass du body 0:",
                           "Journal du Manifolder apres Tass du body 0:",
                           "Journal du Manifolder avant Tass du body 1:",
                           "Journal du Manifolder apres Tass du body 1:"})
    EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;

  ASSERT_EQ(op_->GetNumberOfResults(), 2);
  KyrOrxJournalList* mainJournal = nullptr;
  KyrOrxJournalList* vertexJournal = nullptr;
  Result(1, &mainJournal);
  Result(2, &vertexJournal);
  auto* volume = static_cast<KyrIOrxObject*>(cube.volumes[0]->GetInterface());
  int volumeModified = 0;
  for (KyrOrxJournalItem* item : Items(mainJournal))
    if (item->GetType() == 23 && item->GetFirstObjs().Locate(volume)) ++volumeModified;
  EXPECT_EQ(volumeModified, 1);
  for (KyrOrxJournalItem* item : Items(vertexJournal))
    EXPECT_FALSE(item->GetFirstObjs().Locate(volume));
}

// The old algorithm on a cube with a vertex in its top face: the lump is rebuilt in the main
// result body with its shell cleaned of the vertex, which goes into a body of wire domains of its
// own; the main result comes last. Both ways of building the journals run through.
TEST_F(KyrExtTopManifolderTest, TheOldAlgorithmCleansTheShellAndGathersTheFullCells) {
  for (bool oldJournals : {false, true}) {
    SCOPED_TRACE(oldJournals ? "journals of the old way" : "journals of the new way");
    KyrTestBrep brep(factory_);
    KyrTestBrep::Solid cube = brep.MakeClosedCube();
    AddVertexInFace(factory_, brep, cube.faces[1], KyrMathPoint(0.5, 0.5, 1), 0.5, 0.5);
    configuration_->SetOrxLevel("Orx_Versionning_ErrorInManifolder",
                                KyrOrxVersionLevel_TopManifolder_NewAlgo - 1);
    if (oldJournals)
      configuration_->SetOrxLevel("TopManifolder_FixResultJournal",
                                  KyrOrxVersionLevel_TopManifolder_FixBuildOfJournals - 1);
    else
      configuration_->ResetOrxLevel("TopManifolder_FixResultJournal");
    ASSERT_NE(Make(brep.BodyItf()), nullptr);
    EXPECT_EQ(op_->Run(), 0);
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_FALSE(Ext()->IsInputManifold());
    ASSERT_EQ(op_->GetNumberOfResults(), 2);
    KyrBody* wires = Result(1);
    KyrBody* main = Result(2);
    int counts[4] = {0, 0, 0, 0};
    wires->GetCellNumbers(&counts[0], &counts[1], &counts[2], &counts[3]);
    EXPECT_EQ(counts[0], 1);
    EXPECT_EQ(counts[1] + counts[2] + counts[3], 0);
    KyrTestExpectSolid(Read(main), {{8, 12, 6, 1}, 1, 1.0, {0, 0, 0}, {1, 1, 1}});
    EXPECT_EQ(KyrSubdBooleanOperators::IsBodyWithoutFull(main), 1);
    EXPECT_EQ(KyrSubdBooleanOperators::IsBodyWithoutFull(brep.BodyItf()), 0);
  }
}

// Two faces of one shell linked through a vertex in both: the old algorithm isolates both faces,
// each into a body of its own, and gathers the vertex into a body of wire domains. What stays of
// the shell goes to the main result body, last, as one shell per connected group of faces when the
// isolated faces held it together; a shell left without face is dropped.
TEST_F(KyrExtTopManifolderTest, TheOldAlgorithmIsolatesFacesLinkedInTheirShell) {
  struct Row {
    const char* name;
    bool withNeighbours;  // two squares on either side of the first linked face
    int results;
    int mainShells;
  };
  for (const Row& row : {Row{"the two faces alone", false, 3, 0},
                         Row{"the first face between two squares", true, 4, 2}}) {
    SCOPED_TRACE(row.name);
    KyrTestBrep brep(factory_);
    const std::vector<std::vector<std::pair<double, double>>> square{
        {{0, 0}, {1, 0}, {1, 1}, {0, 1}}};
    KyrVqFace* linked = brep.MakeFace(KyrMathPoint(1, 0, 0), KyrMathVector(1, 0, 0),
                                      KyrMathVector(0, 1, 0), square);
    KyrVqFace* across = brep.MakeFace(KyrMathPoint(1.5, 0, -0.5), KyrMathVector(0, 1, 0),
                                      KyrMathVector(0, 0, 1), square);
    KyrVqShell* shell = brep.Body()->CreateShellInContainer(3);
    shell->AddCellImpl(linked, 1);
    shell->AddCellImpl(across, 1);
    if (row.withNeighbours) {
      for (double x : {0.0, 2.0})
        shell->AddCellImpl(brep.MakeFace(KyrMathPoint(x, 0, 0), KyrMathVector(1, 0, 0),
                                         KyrMathVector(0, 1, 0), square),
                           1);
    }
    brep.Body()->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
    AddVertexInFace(factory_, brep, linked, KyrMathPoint(1.5, 0.5, 0), 0.5, 0.5);
    AddVertexInFace(factory_, brep, across, KyrMathPoint(1.5, 0.5, 0), 0.5, 0.5);
    configuration_->SetOrxLevel("Orx_Versionning_ErrorInManifolder",
                                KyrOrxVersionLevel_TopManifolder_NewAlgo - 1);
    ASSERT_NE(Make(brep.BodyItf()), nullptr);
    EXPECT_EQ(op_->Run(), 0);
    EXPECT_TRUE(NoOwedMemberMet());
    ASSERT_EQ(op_->GetNumberOfResults(), row.results);
    for (int r = 1; r <= 3; ++r) {
      SCOPED_TRACE(r);
      int counts[4] = {0, 0, 0, 0};
      Result(r)->GetCellNumbers(&counts[0], &counts[1], &counts[2], &counts[3]);
      EXPECT_EQ(counts[2], r < 3 ? 1 : 0);
      EXPECT_EQ(counts[0], r < 3 ? 4 : 1);
    }
    if (row.results == 4) {
      KyrBody* main = Result(4);
      EXPECT_EQ(main->GetNbDomains(), row.mainShells);
      int counts[4] = {0, 0, 0, 0};
      main->GetCellNumbers(&counts[0], &counts[1], &counts[2], &counts[3]);
      EXPECT_EQ(counts[2], 2);
      EXPECT_EQ(KyrSubdBooleanOperators::IsBodyWithoutFull(main), 1);
    }
  }
}

// The boolean operator's full cleaner of a shell: a copy in the target body without the vertex
// in face, nothing for a shell without full domain, the internal error for a missing argument.
TEST_F(KyrExtTopManifolderTest, TheFullCleanerCopiesAShellWithoutItsFullDomains) {
  KyrTestBrep brep(factory_);
  KyrTestBrep::Solid cube = brep.MakeClosedCube();
  KyrTestBrep plain(factory_);
  KyrTestBrep::Solid other = plain.MakeClosedBox(KyrMathPoint(3, 0, 0), KyrMathPoint(4, 1, 1));
  AddVertexInFace(factory_, brep, cube.faces[1], KyrMathPoint(0.5, 0.5, 1), 0.5, 0.5);
  KyrBody* target = factory_.CreateBody(1, "");
  ASSERT_NE(target, nullptr);
  KyrTopData data(configuration_, nullptr);
  auto* cleaner = new KyrTopBooleanOperator(&factory_, &data, nullptr);
  auto* shell = static_cast<KyrShell*>(cube.shells[0]->GetInterface());
  KyrShell* cleaned = cleaner->FullCleanerForShell(shell, brep.BodyItf(), target, nullptr, nullptr);
  ASSERT_NE(cleaned, nullptr);
  EXPECT_NE(cleaned, shell);
  KyrVqShell* copy = KyrOrxTopologyImpl::GetImplementVqShell(cleaned);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetNbFaces(), 6);
  target->AddDomainWithLocation(cleaned, 3);
  EXPECT_EQ(KyrSubdBooleanOperators::IsBodyWithoutFull(target), 1);
  EXPECT_EQ(KyrSubdBooleanOperators::IsBodyWithoutFull(brep.BodyItf()), 0);

  auto* plainShell = static_cast<KyrShell*>(other.shells[0]->GetInterface());
  EXPECT_EQ(cleaner->FullCleanerForShell(plainShell, plain.BodyItf(), target, nullptr, nullptr),
            nullptr);
  EXPECT_THROW(cleaner->FullCleanerForShell(nullptr, brep.BodyItf(), target, nullptr, nullptr),
               KyrSubdInternalError);
  cleaner->Release();
  EXPECT_TRUE(NoOwedMemberMet());
}

// A result that still holds full cells in a face: below the level of the full edges cutting
// faces, the older algorithm sees no link from a full edge whose two ends lie on the face's
// boundary, so the cube keeps it in the main result. From the level of the error in the
// manifolder on, the run fails with "TopObInBoolFullResult_ERR_4523"; below it, the error is
// discarded and the run gives its results.
TEST_F(KyrExtTopManifolderTest, AResultStillHoldingFullCellsFailsFromTheErrorLevel) {
  for (bool error : {true, false}) {
    SCOPED_TRACE(error ? "from the error level" : "below the error level");
    KyrTestBrep brep(factory_);
    KyrTestBrep::Solid cube = brep.MakeClosedCube();
    AddFullEdge(factory_, brep, cube.faces[0], KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 0));
    configuration_->SetOrxLevel("Orx_Versionning_ErrorInManifolder",
                                error ? KyrOrxVersionLevel_TopManifolder_NewAlgo - 1
                                      : KyrOrxVersionLevel_ErrorInManifolder - 1);
    configuration_->SetOrxLevel("Orx_Versionning_IR172001_FullEdgeCuttingFace",
                                KyrOrxVersionLevel_IR172001_FullEdgeCuttingFace - 1);
    ASSERT_NE(Make(brep.BodyItf()), nullptr);
    if (error) {
      try {
        op_->Run();
        ADD_FAILURE() << "no error";
      } catch (const KyrTopObInError& thrown) {
        EXPECT_NE(thrown.GetText().find("TopObInBoolFullResult_ERR_4523"), std::string::npos)
            << thrown.GetText();
      }
      EXPECT_EQ(op_->GetNumberOfResults(), 0);
    } else {
      EXPECT_EQ(op_->Run(), 0);
      ASSERT_EQ(op_->GetNumberOfResults(), 2);
      EXPECT_EQ(KyrSubdBooleanOperators::IsBodyWithoutFull(Result(2)), 0);
    }
  }
  configuration_->ResetOrxLevel("Orx_Versionning_IR172001_FullEdgeCuttingFace");
  EXPECT_TRUE(NoOwedMemberMet());
}

// A wire inside the cube's volume, located full: the old algorithm seeks only the full cells of
// domains inside faces, so for it the body is manifold and is its own only result; the new
// algorithm registers the full wire and the body is not manifold.
TEST_F(KyrExtTopManifolderTest, AFullWireInAVolumeIsManifoldForTheOldAlgorithmOnly) {
  for (bool oldAlgorithm : {true, false}) {
    SCOPED_TRACE(oldAlgorithm ? "old algorithm" : "new algorithm");
    KyrTestBrep brep(factory_);
    const KyrTestBrep::Solid cube = brep.MakeClosedCube();
    KyrVqWire* wire = brep.Body()->CreateWireInContainer();
    wire->AddCellImpl(brep.Edge(KyrMathPoint(0.25, 0.5, 0.5), KyrMathPoint(0.75, 0.5, 0.5)), 1);
    wire->SetLocation(2);
    cube.volumes[0]->AddDomain(static_cast<KyrDomain*>(wire->GetInterface()), 2);
    if (oldAlgorithm)
      configuration_->SetOrxLevel("Orx_Versionning_ErrorInManifolder",
                                  KyrOrxVersionLevel_TopManifolder_NewAlgo - 1);
    else
      configuration_->ResetOrxLevel("Orx_Versionning_ErrorInManifolder");
    ASSERT_NE(Make(brep.BodyItf()), nullptr);
    op_->Run();
    EXPECT_EQ(Ext()->IsInputManifold(), oldAlgorithm);
    if (oldAlgorithm) {
      ASSERT_EQ(op_->GetNumberOfResults(), 1);
      KyrOrxJournalList* journal = nullptr;
      EXPECT_EQ(Result(1, &journal), brep.BodyItf());
      EXPECT_TRUE(Items(journal).empty());
    }
  }
}

// The extension refuses to run without input body, and its own Run is no way in.
TEST_F(KyrExtTopManifolderTest, WithoutInputBodyNothingRuns) {
  KyrTopData data(configuration_, nullptr);
  auto* ext = new KyrExtTopManifolder(&factory_, &data, nullptr, nullptr);
  auto* op = new KyrTopManifolder(&factory_, &data, nullptr, ext);
  EXPECT_EQ(ext->RunOperator(), 1);
  EXPECT_EQ(ext->Run(), 0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 2);
  EXPECT_EQ(ext->GetNbResults(), 0);
  EXPECT_STREQ(ext->GetOperatorId(), "KyrTopManifolder");
  op->Release();
}

// The options of the extension and their forwarding by the operator.
TEST_F(KyrExtTopManifolderTest, OptionsReachTheOperator) {
  KyrTestBrep brep(factory_);
  brep.MakeClosedCube();
  ASSERT_NE(Make(brep.BodyItf()), nullptr);
  EXPECT_EQ(op_->GetVolumeJournalling(), 0);
  op_->SetVolumeJournalling(1);
  EXPECT_EQ(Ext()->GetVolumeJournalling(), 1);
  EXPECT_FALSE(op_->IsAllCellsJournalExpected());
  Ext()->SetAllCellsJournalExpected(5);
  EXPECT_EQ(Ext()->GetAllCellsJournalExpected(), 5);
  EXPECT_TRUE(op_->IsAllCellsJournalExpected());
  EXPECT_TRUE(op_->AreAllCellsReported());
  EXPECT_FALSE(op_->InvalidResultsAreTolerated());
  Ext()->DeclareInvaliditiesToExpect();
  EXPECT_TRUE(op_->InvalidResultsAreTolerated());
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

}  // namespace
