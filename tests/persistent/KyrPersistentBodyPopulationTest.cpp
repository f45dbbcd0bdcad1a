// A body becomes a persistent body: its faces, edges and vertices get persistent cells whose
// views hold them with the orientations their domains give them.

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "KyrCellHashTable.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrPersistentShell.h"
#include "KyrPersistentTestFixture.h"
#include "KyrVertex.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"

namespace {

// Each test builds a model in brep_, makes a persistent body of it, populates that body and reads
// the result back two ways: from persistent cell to body cell with RepOf or the typed getters, and
// from body cell to persistent cells with PCellsOf. The base fixture holds all the state, so the
// tests do not depend on one another.
class KyrPersistentBodyPopulation : public KyrPersistentTest {};

TEST_F(KyrPersistentBodyPopulation, ClosedCube_OnePersistentCellPerCellWithShellOrientations) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  // The last three flags ask for faces, edges and vertices, in that order. With all three set, the
  // cube gives 6 + 12 + 8 = 26 persistent cells.
  KyrPersistentBody* pb =
      factory_->CreatePersistentBodyHelper(context_, brep_.BodyItf(), false, true, true, true);
  ASSERT_NE(pb, nullptr);
  EXPECT_EQ(pb->GetBody(context_), brep_.BodyItf());
  EXPECT_TRUE(pb->IsModifiable());

  KyrListPtrKyrPersistentFace faces;
  KyrListPtrKyrPersistentEdge edges;
  KyrListPtrKyrPersistentVertex vertices;
  pb->GetAllFaces(faces);
  pb->GetAllEdges(edges);
  pb->GetAllVertices(vertices);
  EXPECT_EQ(faces.Size(), 6);
  EXPECT_EQ(edges.Size(), 12);
  EXPECT_EQ(vertices.Size(), 8);
  EXPECT_EQ(pb->GetPersistentCells().Size(), 26);
  // The factory counts the same 26 cells as the persistent body, so the population made none
  // outside it.
  EXPECT_EQ(factory_->GetPersistentCells().Size(), 26);
  EXPECT_TRUE(factory_->HasSomePersistentEdge());
  EXPECT_TRUE(factory_->HasSomePersistentVertex());
  // Faces first: the faces of the shell, in its order, with the shell's orientations.
  for (int i = 1; i <= 6; ++i) {
    KyrRawCollint orientations;
    KyrListPtrKyrCell rep = RepOf(faces[i], pb, &orientations);
    ASSERT_EQ(rep.Size(), 1);
    // Persistent lists count from 1 and cube.faces from 0, hence the i - 1.
    EXPECT_EQ(rep[1], CellOf(cube.faces[i - 1]));
    EXPECT_EQ(orientations[1], 1);
    EXPECT_EQ(faces[i]->GetFaceRepresentation(context_, pb), rep[1]);
    // The face finds its persistent face back through its attribute.
    KyrListPtrKyrPersistentCell back = PCellsOf(rep[1]);
    ASSERT_EQ(back.Size(), 1);
    EXPECT_EQ(back[1], faces[i]);
  }
  // The edges and vertices of a shell are held, not owned: orientation 0.
  for (KyrPersistentEdge* edge : edges) {
    KyrRawCollint orientations;
    // The orientation starts at 7, which no view has, so the 0 expected below can only have been
    // written by the call.
    int orientation = 7;
    KyrEdge* rep = edge->GetEdgeRepresentation(context_, pb, &orientation);
    ASSERT_NE(rep, nullptr);
    EXPECT_EQ(orientation, 0);
    // An edge is shared by two faces of the cube, yet it gets a single persistent cell, not one
    // per face.
    EXPECT_EQ(PCellsOf(rep).Size(), 1);
  }
  for (KyrPersistentVertex* vertex : vertices)
    EXPECT_NE(vertex->GetVertexRepresentation(context_, pb), nullptr);
  EXPECT_TRUE(pb->DoAllKyrFacesHaveAnAttachedPersistentFace(context_));
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST_F(KyrPersistentBodyPopulation, SecondPopulation_ReusesTheExistingPersistentCells) {
  brep_.MakeClosedCube();
  KyrPersistentBody* pb =
      factory_->CreatePersistentBodyHelper(context_, brep_.BodyItf(), false, true, true, false);
  const int made = factory_->GetPersistentCells().Size();
  // 6 faces and 12 edges make 18; the last flag is false, so the 8 vertices get none.
  ASSERT_EQ(made, 18);
  // The same kinds are asked for again. If the cells already made were not found and reused, the
  // count would grow from 18 to 36.
  pb->CreateCellsFromKyrBody(context_, true, true, false);
  EXPECT_EQ(factory_->GetPersistentCells().Size(), made);
  EXPECT_EQ(pb->GetPersistentCells().Size(), made);
  // A second persistent body of the same body gives the same persistent cells a second view.
  KyrPersistentBody* other =
      factory_->CreatePersistentBodyHelper(context_, brep_.BodyItf(), false, true, false, false);
  // The new persistent body lists six faces, yet the total stays at 18: its faces are the ones pb
  // already holds.
  EXPECT_EQ(factory_->GetPersistentCells().Size(), made);
  KyrListPtrKyrPersistentFace faces;
  other->GetAllFaces(faces);
  ASSERT_EQ(faces.Size(), 6);
  EXPECT_TRUE(pb->IsPersistentInside(faces[1]));
  // The face now has a view in pb and one in other, so pb is no longer its sole container.
  EXPECT_FALSE(faces[1]->HasOnlyRepresentationInTheBody(pb));
}

TEST_F(KyrPersistentBodyPopulation, OpenShell_BorderEdgesGetOrientationOne) {
  brep_.MakeOpenShell();
  // CreatePersistentBody makes a persistent body without cells, unlike the helper above, so the
  // population is a separate call.
  KyrPersistentBody* pb = factory_->CreatePersistentBody(context_, brep_.BodyItf(), false);
  ASSERT_NE(pb, nullptr);
  pb->CreateDomainDimAndBorderCellsFromBodyDomains(context_);
  KyrListPtrKyrPersistentFace faces;
  KyrListPtrKyrPersistentEdge edges;
  pb->GetAllFaces(faces);
  pb->GetAllEdges(edges);
  EXPECT_EQ(faces.Size(), 5);
  // Only the four edges around the missing face are borders of the open shell.
  ASSERT_EQ(edges.Size(), 4);
  for (KyrPersistentEdge* edge : edges) {
    int orientation = 0;
    KyrEdge* rep = edge->GetEdgeRepresentation(context_, pb, &orientation);
    ASSERT_NE(rep, nullptr);
    EXPECT_EQ(orientation, 1);
  }
  // Running it again adds nothing.
  pb->CreateDomainDimAndBorderCellsFromBodyDomains(context_);
  // 5 faces and 4 border edges make 9. The eight other edges of the open shell lie between two of
  // its faces and get no persistent cell.
  EXPECT_EQ(factory_->GetPersistentCells().Size(), 9);
}

TEST_F(KyrPersistentBodyPopulation, ClosedShell_NoBorderCells) {
  brep_.MakeClosedCube();
  KyrPersistentBody* pb = factory_->CreatePersistentBody(context_, brep_.BodyItf(), false);
  pb->CreateDomainDimAndBorderCellsFromBodyDomains(context_);
  KyrListPtrKyrPersistentEdge edges;
  pb->GetAllEdges(edges);
  // In a closed shell each edge lies between two faces, so there is no border to give a persistent
  // edge to, while the six faces still get theirs.
  EXPECT_EQ(edges.Size(), 0);
  KyrListPtrKyrPersistentFace faces;
  pb->GetAllFaces(faces);
  EXPECT_EQ(faces.Size(), 6);
}

TEST_F(KyrPersistentBodyPopulation, Wire_EdgesWithTheirOrientationAndExpectedExtremities) {
  KyrVqWire* wire = brep_.MakeWire();
  ASSERT_NE(wire, nullptr);
  KyrPersistentBody* pb = factory_->CreatePersistentBody(context_, brep_.BodyItf(), false);
  // The domain of this body is a wire, so the edges take the part that the faces have in a shell,
  // and the border is made of vertices.
  pb->CreateDomainDimAndBorderCellsFromBodyDomains(context_);
  KyrListPtrKyrPersistentEdge edges;
  KyrListPtrKyrPersistentVertex vertices;
  pb->GetAllEdges(edges);
  pb->GetAllVertices(vertices);
  ASSERT_EQ(edges.Size(), 3);
  for (KyrPersistentEdge* edge : edges) {
    int orientation = 0;
    ASSERT_NE(edge->GetEdgeRepresentation(context_, pb, &orientation), nullptr);
    // The wire owns its edges, so their views have orientation 1, not the 0 of edges merely held
    // by a shell.
    EXPECT_EQ(orientation, 1);
  }
  // The extremities that a journal must report get persistent vertices (at most the two ends).
  const KyrCellHashTable* expected = pb->GetExpectedCellsForReporting_NoDeleteHashTable(context_);
  ASSERT_NE(expected, nullptr);
  int expectedEnds = 0;
  for (KyrPersistentVertex* vertex : vertices) {
    KyrVertex* rep = vertex->GetVertexRepresentation(context_, pb);
    ASSERT_NE(rep, nullptr);
    // The table is keyed by body cells, so the vertex behind the persistent vertex is looked up,
    // not the persistent vertex itself.
    if (expected->Locate(rep)) ++expectedEnds;
  }
  EXPECT_EQ(expectedEnds, vertices.Size());
  // Three edges end to end have four vertices; the two inner ones join edges and get no persistent
  // vertex.
  EXPECT_EQ(vertices.Size(), 2) << "the two ends of the open wire";
}

TEST_F(KyrPersistentBodyPopulation, MissingBody_TwoErrorLinesAndNull) {
  brep_.MakeClosedCube();
  KyrPersistentBody* pb = factory_->CreatePersistentBody(context_, brep_.BodyItf(), false);
  // The body is asked for through a second thread context, not the one pb was created with. That
  // is what makes GetBody find no body and return null.
  KyrAutoBaseThreadContext other(geoFactory_, 1);
  // The count is cleared here so that the check at the end sees just the report of this one
  // GetBody call.
  KyrOrxnullHooks::Reset();
  std::string text = OutputOf([&] { EXPECT_EQ(pb->GetBody(other), nullptr); });
  EXPECT_EQ(text,
            "ERROR : KyrPersistentBody::GetBody() KyrPersistentCellInfra has already deleted the "
            "body.\nERROR : You have to call ProtectResultPersistentBodyFromDeletion().\n");
  // Two lines are printed but one report is counted.
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
}

}  // namespace

namespace {

// The border edges of an open shell take the orientation that their existing views agree on,
// 1 when they agree on none.
struct BorderCase {
  const char* name;
  std::vector<int> existing;  // one view of the border edge per other persistent body
  // Orientation expected for each view of the border edge in the newly populated persistent body.
  int orientation;
};
// GoogleTest finds this overload through the type of its argument and prints the case name instead
// of the raw bytes of the struct.
void PrintTo(const BorderCase& c, std::ostream* os) { *os << c.name; }

// WithParamInterface adds the parameter to an existing fixture. TestWithParam could not be used
// beside KyrPersistentTest, as it would bring in a second ::testing::Test base.
class KyrPersistentBorderOrientation : public KyrPersistentTest,
                                       public ::testing::WithParamInterface<BorderCase> {};

TEST_P(KyrPersistentBorderOrientation, AgreedByTheExistingViews) {
  const BorderCase& c = GetParam();
  brep_.MakeOpenShell();
  // The edge (1, 0, 0)-(1, 1, 0) borders the missing face x = 1.
  KyrCell* border = CellOf(brep_.Edge(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0)));
  for (int o : c.existing) {
    KyrPersistentBody* other = factory_->CreatePersistentBody(context_, brep_.BodyItf(), false);
    // Each pass makes a new persistent edge in a new persistent body, so n entries leave n
    // persistent edges on the same border edge, each with one view.
    factory_->CreatePersistentEdge()->SetRepresentationInContainer(context_, other, border, o,
                                                                   nullptr, 0);
  }
  // This persistent body is made after the loop and has no view of the border edge yet, so the
  // orientation it gets must come from the views in the other bodies.
  KyrPersistentBody* pb = factory_->CreatePersistentBody(context_, brep_.BodyItf(), false);
  pb->CreateDomainDimAndBorderCellsFromBodyDomains(context_);
  KyrListPtrKyrPersistentCell found;
  KyrPersistentCell::GetAllPersistentCellsFromKyrCellInPersistentBody(context_, factory_.get(),
                                                                       border, pb, found);
  ASSERT_GE(found.Size(), 1);
  for (KyrPersistentCell* p : found) {
    KyrRawCollint orientations;
    KyrListPtrKyrCell cells = RepOf(p, pb, &orientations);
    ASSERT_EQ(cells.Size(), 1);
    EXPECT_EQ(orientations[1], c.orientation);
  }
  // Existing persistent edges are reused and each gets a view in pb: two for TwoMinus and for
  // Disagreeing. With none, one new persistent edge is made.
  EXPECT_EQ(found.Size(), c.existing.empty() ? 1 : static_cast<int>(c.existing.size()));
}

// The value 1 is also the fallback, so the agreeing cases use -1: a result of -1 can only come
// from the existing views. In Disagreeing, 1 and -1 have no common value and both views in pb get
// 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, KyrPersistentBorderOrientation,
    ::testing::Values(BorderCase{"NoView", {}, 1}, BorderCase{"OneMinus", {-1}, -1},
                      BorderCase{"TwoMinus", {-1, -1}, -1},
                      BorderCase{"Disagreeing", {1, -1}, 1}),
    [](const ::testing::TestParamInfo<BorderCase>& info) { return info.param.name; });

}  // namespace
