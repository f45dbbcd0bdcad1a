// The activation of a body's vertices in faces: the shells that bound the volumes of its lumps
// come first, then the shells that are domains of the body; each vertex-in-face domain gives one
// engine vertex, even when its face lies in two shells.

#include <gtest/gtest.h>

#include <vector>

#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrMacroPoint.h"
#include "KyrMathPoint.h"
#include "KyrOrxnull.h"
#include "KyrPlane.h"
#include "KyrPointOnSurface.h"
#include "KyrSubdArrayVertexP.h"
#include "KyrSubdVertexInFace.h"
#include "KyrSurParam.h"
#include "KyrTestBrep.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqVertexInFace.h"

namespace {

class KyrVqBodyActivateVerticesInFaceTest : public ::testing::Test {
 protected:
  void SetUp() override { KyrOrxnullHooks::Reset(); }
  void TearDown() override {
    for (int i = activated_.GetCount() - 1; i >= 0; --i) activated_[i]->IsolateAndDelete();
  }

  // A vertex at `position` held by a new vertex-in-face domain of `face` (located 2) on the
  // point (u, v) of the face's plane.
  KyrVqVertexInFace* HoldVertex(KyrVqFace* face, const KyrMathPoint& position, double u,
                                double v) {
    KyrVqVertex* vertex = brep_.Vertex(position);
    KyrPointOnSurface* point =
        factory_.CreatePointOnSurface(KyrTestBrep::PlaneOf(face), KyrSurParam(u, v));
    static_cast<KyrMacroPoint*>(vertex->GetPoint())->AddPoint(point);
    KyrVqVertexInFace* domain = brep_.Body()->CreateVertexInFaceInContainer();
    domain->SetLocation(2);
    auto* domainItf = static_cast<KyrDomain*>(domain->GetInterface());
    face->AddDomain(domainItf, 2);
    face->AddBoundingCell(static_cast<KyrCell*>(vertex->GetInterface()), 0, domainItf, point);
    return domain;
  }
  // The domains the activated engine vertices stand for, in the order of the array.
  std::vector<KyrVqVertexInFace*> Activated() {
    std::vector<KyrVqVertexInFace*> domains;
    for (int i = 0; i < activated_.GetCount(); ++i) {
      auto* engine = dynamic_cast<KyrSubdVertexInFace*>(activated_[i]);
      domains.push_back(engine ? engine->GetVqVertexInFace() : nullptr);
    }
    return domains;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrSubdArrayVertexP activated_{5};
};

// A shell of the body that comes before a lump among its domains is still activated after the
// shells of the lump's volumes.
TEST_F(KyrVqBodyActivateVerticesInFaceTest, TheLumpsShellsComeBeforeTheBodysShells) {
  KyrTestBrep::FaceWithVertex skin = brep_.MakeVertexInFace();
  KyrVqShell* shell = brep_.Body()->CreateShellInContainer(3);
  shell->AddCellImpl(skin.face, 1);
  brep_.Body()->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
  KyrTestBrep::Solid box = brep_.MakeClosedBox(KyrMathPoint(5, 0, 0), KyrMathPoint(6, 1, 1));
  KyrVqVertexInFace* top = HoldVertex(box.faces[1], KyrMathPoint(5.5, 0.5, 1), 0.5, 0.5);
  ASSERT_EQ(brep_.Body()->GetNbDomains(), 2);

  brep_.Body()->ActivateVerticesInFace(activated_);
  EXPECT_EQ(Activated(), (std::vector<KyrVqVertexInFace*>{top, skin.domain}));
  EXPECT_EQ(top->RetrieveSubdVIF(), activated_[0]);
  EXPECT_EQ(skin.domain->RetrieveSubdVIF(), activated_[1]);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// The face that two volumes share is reached through both their shells: its vertex in face
// gets one engine vertex, linked once to its vertex.
TEST_F(KyrVqBodyActivateVerticesInFaceTest, AFaceOfTwoShellsActivatesItsVertexOnce) {
  KyrTestBrep::Solid cubes = brep_.MakeTwoCubes();
  KyrVqVertexInFace* shared = HoldVertex(cubes.faces[5], KyrMathPoint(1, 0.5, 0.5), 0.5, 0.5);
  const int before = shared->GetVertex()->GetSubdVerticesCount();

  brep_.Body()->ActivateVerticesInFace(activated_);
  EXPECT_EQ(Activated(), std::vector<KyrVqVertexInFace*>{shared});
  EXPECT_EQ(shared->GetVertex()->GetSubdVerticesCount(), before + 1);
}

}  // namespace
