// The closing of a scar at a model vertex after a shell/shell intersection, on the paths that
// need no intersection: its refusals, and a model vertex that carries no intersection vertex on
// either shell, which closes nothing and changes nothing.

#include <gtest/gtest.h>

#include "KyrGeoFactory.h"
#include "KyrNotYetBuilt.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdArrayVqVertexP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqCloseScarFromIntersect.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"

namespace {

class KyrVqVertexCloseScarFromIntersectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    a_ = first_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
    b_ = second_.MakeClosedBox(KyrMathPoint(1, 1, 1), KyrMathPoint(3, 3, 3));
  }
  void TearDown() override {
    SetFactory(nullptr);
    EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
  }

  // Runs `work` in a session of the newest configuration.
  template <class Work>
  static void InSession(Work&& work) {
    auto* configuration = new KyrSoftwareConfiguration();
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      parameters->SetConfiguration(configuration);
      work(parameters);
    });
    configuration->Release();
  }

  // A model vertex of `solid`: the start of its first face's first edge.
  static KyrVqVertex* CornerOf(const KyrTestBrep::Solid& solid) {
    return KyrTestModel::ChainOf(KyrTestBrep::Loops(solid.faces[0]).at(0))
        .at(0)
        ->GetStart()
        ->GetVqVertex();
  }

  KyrGeoFactory factory_;
  KyrTestBrep first_{factory_};
  KyrTestBrep second_{factory_};
  KyrTestBrep::Solid a_;
  KyrTestBrep::Solid b_;
};

TEST_F(KyrVqVertexCloseScarFromIntersectTest, NoIntersectionVertex_ClosesNothing) {
  KyrVqVertex* vertex = CornerOf(a_);
  InSession([&](KyrSubdParameters* parameters) {
    parameters->_CurrentShell = b_.shells[0];
    KyrVqVertex* end = vertex;
    KyrSubdIntersectionEdge* edge = nullptr;
    KyrSubdArrayIntersectionVertexP used;
    KyrSubdArrayVqVertexP models;
    models.Add(vertex);
    int reached = 7;
    EXPECT_EQ(vertex->CloseScarFromIntersect(a_.shells[0], b_.shells[0], end, edge, &used, &models,
                                             reached),
              KyrSubdBooleanFalse);
    EXPECT_EQ(end, nullptr);
    EXPECT_EQ(edge, nullptr);
    EXPECT_EQ(reached, KyrSubdBooleanFalse);
    EXPECT_EQ(used.GetCount(), 0);
    ASSERT_EQ(models.GetCount(), 1) << "the caller's model vertices are left alone";
    EXPECT_EQ(parameters->_CurrentShell, b_.shells[0]) << "the current shell is restored";
  });
}

TEST_F(KyrVqVertexCloseScarFromIntersectTest, Refusals) {
  KyrVqVertex* vertex = CornerOf(a_);
  KyrVqVertex* end = nullptr;
  KyrSubdIntersectionEdge* edge = nullptr;
  KyrSubdArrayVqVertexP models;
  int reached = 0;
  struct Case {
    const char* name;
    KyrVqShell* first;
    KyrVqShell* second;
    KyrSubdArrayVqVertexP* models;
  };
  const Case cases[] = {
      {"no first shell", nullptr, b_.shells[0], &models},
      {"no second shell", a_.shells[0], nullptr, &models},
      {"no array of model vertices", a_.shells[0], b_.shells[0], nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InSession([&](KyrSubdParameters*) {
      EXPECT_EQ(KyrTestModel::SubdCodeOf([&] {
                  vertex->CloseScarFromIntersect(c.first, c.second, end, edge, nullptr, c.models,
                                                 reached);
                }),
                0x2000du);
    });
  }
  // Outside a session there is no configuration to read the level from.
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] {
              vertex->CloseScarFromIntersect(a_.shells[0], b_.shells[0], end, edge, nullptr,
                                             &models, reached);
            }),
            0x2000du);
}

// An intersection vertex of the model vertex that lies inside a face of the other box (not on
// one of its vertices or edges) is not gathered: nothing is closed, the vertex stays where it
// is, and the caller's arrays are left alone.
TEST_F(KyrVqVertexCloseScarFromIntersectTest, IntersectionVertexInsideAFace_ClosesNothing) {
  KyrVqVertex* vertex = CornerOf(a_);
  KyrSubdFaceSurface* inside = b_.faces[0]->GetSubdFace();
  ASSERT_NE(inside, nullptr);
  KyrSubdIntersectionVertex iv;
  iv.SetContainerAndDimension(inside, 2);
  vertex->GetSubdVertices().Add(&iv);  // listed without the class link
  InSession([&](KyrSubdParameters*) {
    KyrVqVertex* end = vertex;
    KyrSubdIntersectionEdge* edge = nullptr;
    KyrSubdArrayIntersectionVertexP used;
    KyrSubdArrayVqVertexP models;
    models.Add(vertex);
    int reached = 7;
    EXPECT_EQ(vertex->CloseScarFromIntersect(a_.shells[0], b_.shells[0], end, edge, &used, &models,
                                             reached),
              KyrSubdBooleanFalse);
    EXPECT_EQ(end, nullptr);
    EXPECT_EQ(edge, nullptr);
    EXPECT_EQ(used.GetCount(), 0);
    EXPECT_EQ(models.GetCount(), 1);
  });
  EXPECT_EQ(iv.GetContainer(), inside);
  EXPECT_EQ(iv.GetContainerDimension(), 2);
  vertex->GetSubdVertices().Remove(&iv);
  iv.SetContainerAndDimension(nullptr, -1);
}

// The closing places of a side leave out the intersection vertices on an edge curve whose model
// edge has three or more edge-curve uses (an edge of the face that two cubes share): they go,
// wherever they stand in the list; one on an edge of two uses and one lying on nothing stay, in
// their order.
TEST_F(KyrVqVertexCloseScarFromIntersectTest, RemoveIVsOnNonManifoldEdges_OnlyEdgesOfThreeUsesGo) {
  KyrTestBrep cubes(factory_);
  const KyrTestBrep::Solid two = cubes.MakeTwoCubes();
  // The face x = 1 is shared: each of its edges bounds it and one face of each cube.
  const std::vector<KyrSubdBoundingEdge*> shared =
      KyrTestModel::ChainOf(KyrTestBrep::Loops(two.faces[5]).at(0));
  // The face x = 0 of the first cube: each of its edges bounds two faces.
  const std::vector<KyrSubdBoundingEdge*> single =
      KyrTestModel::ChainOf(KyrTestBrep::Loops(two.faces[4]).at(0));
  ASSERT_GE(shared.size(), 2u);
  ASSERT_GE(single.size(), 1u);
  std::vector<KyrSubdIntersectionVertex*> made;
  // A vertex lying on `on` (on nothing when `lying` is false).
  auto vertexOn = [&](KyrSubdBoundingEdge* on, bool lying) {
    auto* v = new KyrSubdIntersectionVertex();
    if (lying) v->SetContainerAndDimension(on, 1);
    made.push_back(v);
    return v;
  };
  KyrSubdIntersectionVertex* first = vertexOn(shared[0], true);
  KyrSubdIntersectionVertex* kept = vertexOn(single[0], true);
  KyrSubdIntersectionVertex* second = vertexOn(shared[1], true);
  KyrSubdIntersectionVertex* third = vertexOn(shared[0], true);
  KyrSubdIntersectionVertex* free = vertexOn(single[0], false);
  KyrSubdArrayIntersectionVertexP vertices;
  for (KyrSubdIntersectionVertex* v : {first, kept, second, third, free}) vertices.Add(v);
  KyrSubdRemoveIVsOnNonManifoldEdges(vertices);
  ASSERT_EQ(vertices.GetCount(), 2);
  EXPECT_EQ(vertices[0], kept);
  EXPECT_EQ(vertices[1], free);
  for (KyrSubdIntersectionVertex* v : made) {
    v->SetContainerAndDimension(nullptr, -1);
    delete v;
  }
}

}  // namespace
