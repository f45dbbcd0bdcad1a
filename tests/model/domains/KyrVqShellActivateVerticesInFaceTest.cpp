// The engine vertices in faces that a shell makes for the vertices lying inside its faces.

#include <gtest/gtest.h>

#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxnull.h"
#include "KyrSubdArrayVertexP.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdVertexInFace.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqVertexInFace.h"

namespace {

// Checks that a shell walks its faces in their stored order and appends one engine vertex to the
// caller's array for each vertex lying inside a face. The fixture builds faces with and without
// such a vertex, adds them to a shell and then follows each engine vertex back to its domain and
// its model vertex.
class KyrVqShellActivateVerticesInFaceTest : public ::testing::Test {
 protected:
  void SetUp() override { KyrOrxnullHooks::Reset(); }
  KyrGeoFactory factory_;
  // Built from factory_, so it must stay declared after it: members are initialised in declaration
  // order.
  KyrTestBrep brep_{factory_};
};

TEST_F(KyrVqShellActivateVerticesInFaceTest, ActivateVerticesInFace_FollowsTheFacesInOrder) {
  KyrTestBrep::FaceWithVertex first = brep_.MakeVertexInFace();
  KyrVqFace* plain = brep_.MakeFace(KyrMathPoint(0, 0, 1), KyrMathVector(1, 0, 0),
                                    KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
  KyrTestBrep::FaceWithVertex second = brep_.MakeVertexInFace();
  KyrVqShell* shell = brep_.Body()->CreateShellInContainer(3);
  // The faces go in against their order of creation, so the result can only match if it follows
  // the shell. The -1 on the last one shows that a reversed face still yields its vertex.
  shell->AddCellImpl(second.face, 1);
  shell->AddCellImpl(plain, 1);
  shell->AddCellImpl(first.face, -1);

  KyrSubdArrayVertexP vertices(0);
  shell->ActivateVerticesInFace(&vertices);
  ASSERT_EQ(vertices.GetCount(), 2)
      << "one engine vertex per vertex in face, none for the plain face";
  const KyrTestBrep::FaceWithVertex* expected[2] = {&second, &first};
  for (int i = 0; i < 2; ++i) {
    auto* engineVertex = dynamic_cast<KyrSubdVertexInFace*>(vertices[i]);
    ASSERT_NE(engineVertex, nullptr) << i;
    EXPECT_EQ(engineVertex->GetVqVertexInFace(), expected[i]->domain) << i;
    EXPECT_EQ(engineVertex->GetClass(), static_cast<KyrVqCell*>(expected[i]->vertex)) << i;
    // Find answers a position, so 0 or more means that the model vertex lists this engine vertex,
    // the link seen from the other end.
    EXPECT_GE(expected[i]->vertex->GetSubdVertices().Find(engineVertex), 0)
        << "linked to its vertex " << i;
  }
}

TEST_F(KyrVqShellActivateVerticesInFaceTest, ActivateVerticesInFace_NeedsAnArray) {
  KyrTestBrep::FaceWithVertex fixture = brep_.MakeVertexInFace();
  KyrVqShell* shell = brep_.Body()->CreateShellInContainer(3);
  shell->AddCellImpl(fixture.face, 1);
  // The missing array is refused before the face is handled, so the vertex gains no engine vertex
  // that nobody would receive.
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { shell->ActivateVerticesInFace(nullptr); }), 0x2000du);
  EXPECT_EQ(fixture.vertex->GetSubdVertices().GetCount(), 0) << "nothing made";

  KyrSubdArrayVertexP vertices(0);
  KyrTestModel::Make(factory_, &KyrVqShell::CreationOrx)
      ->CastToShell()
      ->ActivateVerticesInFace(&vertices);
  EXPECT_EQ(vertices.GetCount(), 0) << "a shell without faces";
}

}  // namespace
