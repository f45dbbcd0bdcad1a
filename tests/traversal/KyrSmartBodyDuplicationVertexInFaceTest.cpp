// The smart body duplicator with the activation of vertices in faces: a frozen cube whose face
// holds a vertex-in-face domain, its vertex touched (so are the domain and the face). The
// activation gives the domain the engine vertex that its
// duplication needs, so the domain is copied into the copy of the face; the engine vertex is
// dissolved after the run. Without activation the domain cannot be copied (null report).

#include <gtest/gtest.h>

#include <string>

#include "KyrBody.h"
#include "KyrCartesianPoint.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrMacroPoint.h"
#include "KyrMathPoint.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrPlane.h"
#include "KyrPointOnSurface.h"
#include "KyrSubdArrayVertexP.h"
#include "KyrSubdVertexInFace.h"
#include "KyrSurParam.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLump.h"
#include "KyrVqSmartBodyDuplicator.h"
#include "KyrVqVertex.h"
#include "KyrVqVertexInFace.h"

namespace {

// A closed cube whose face 0 holds a vertex at its middle through a vertex-in-face domain
// (located 2) resting on a point of the face's plane; then frozen as a completed input.
class KyrSmartBodyDuplicationVertexInFace : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    cube_ = brep_.MakeClosedCube();
    face_ = cube_.faces[0];
    vertex_ = brep_.Vertex(KyrMathPoint(0.5, 0.5, 0));
    point_ = factory_.CreatePointOnSurface(KyrTestBrep::PlaneOf(face_), KyrSurParam(0.5, 0.5));
    static_cast<KyrMacroPoint*>(vertex_->GetPoint())->AddPoint(point_);
    domain_ = brep_.Body()->CreateVertexInFaceInContainer();
    domain_->SetLocation(2);
    auto* domainItf = static_cast<KyrDomain*>(domain_->GetInterface());
    face_->AddDomain(domainItf, 2);
    face_->AddBoundingCell(static_cast<KyrCell*>(vertex_->GetInterface()), 0, domainItf, point_);
    cube_.lump->Completed(1, "Lump::Freeze()", nullptr);
    result_ = KyrTestModel::Make(factory_, &KyrVqBody::CreationOrx)->CastToBody();
  }
  // Whether `face` lists `domain` among its located domains.
  static bool Holds(KyrVqFace* face, KyrVqTopology* domain) {
    const KyrVqLocatedDomains* domains = face->GetDomains();
    for (int i = 0; domains && i < domains->Size(); ++i)
      if ((*domains)[i] == domain) return true;
    return false;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid cube_;
  KyrVqFace* face_ = nullptr;
  KyrVqVertex* vertex_ = nullptr;
  KyrPointOnSurface* point_ = nullptr;
  KyrVqVertexInFace* domain_ = nullptr;
  KyrVqBody* result_ = nullptr;
};

TEST_F(KyrSmartBodyDuplicationVertexInFace,
       Activation_EngineVertexOnTheDomainsPointUntilDissolved) {
  KyrSubdArrayVertexP activated(5);
  brep_.Body()->ActivateVerticesInFace(activated);
  ASSERT_EQ(activated.GetCount(), 1);
  KyrSubdVertexInFace* engine = domain_->RetrieveSubdVIF();
  ASSERT_NE(engine, nullptr);
  EXPECT_EQ(activated[0], engine);
  EXPECT_EQ(engine->GetVqVertexInFace(), domain_);
  EXPECT_EQ(engine->GetPoint(), point_);
  // An active domain is not activated twice.
  KyrSubdArrayVertexP again(5);
  brep_.Body()->ActivateVerticesInFace(again);
  EXPECT_EQ(again.GetCount(), 0);
  activated[0]->IsolateAndDelete();
  EXPECT_EQ(domain_->RetrieveSubdVIF(), nullptr);
}

// A domain without point on the surface is given the point of the face's surface where its
// vertex lies, and the engine vertex rests on it.
TEST(KyrVqBodyActivateVerticesInFace, DomainWithoutPointOnTheSurface_PlacedWhereItsVertexLies) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  KyrVqFace* face = brep.MakeClosedCube().faces[1];  // z = 1
  KyrVqVertex* vertex = brep.Vertex(KyrMathPoint(0.25, 0.75, 1));
  static_cast<KyrMacroPoint*>(vertex->GetPoint())
      ->AddPoint(factory.CreateCartesianPoint(KyrMathPoint(0.25, 0.75, 1)));
  KyrVqVertexInFace* domain = brep.Body()->CreateVertexInFaceInContainer();
  domain->SetLocation(2);
  auto* domainItf = static_cast<KyrDomain*>(domain->GetInterface());
  face->AddDomain(domainItf, 2);
  face->AddBoundingCell(static_cast<KyrCell*>(vertex->GetInterface()), 0, domainItf, nullptr);
  ASSERT_EQ(domain->GetPointOnSurface(), nullptr);
  KyrSubdArrayVertexP activated(5);
  brep.Body()->ActivateVerticesInFace(activated);
  ASSERT_EQ(activated.GetCount(), 1);
  KyrPointOnSurface* placed = domain->GetPointOnSurface();
  ASSERT_NE(placed, nullptr);
  EXPECT_EQ(placed->GetSurface(), face->GetSurface());
  EXPECT_LT(placed->GetMathPoint().DistanceTo(KyrMathPoint(0.25, 0.75, 1)), 1e-12);
  EXPECT_EQ(static_cast<KyrSubdVertexInFace*>(activated[0])->GetPoint(), placed);
  activated[0]->IsolateAndDelete();
}

// One run per case on a fresh fixture (the run changes the input: copied cells lose their marks).
class KyrSmartBodyDuplicationVertexInFaceRun : public KyrSmartBodyDuplicationVertexInFace,
                                               public ::testing::WithParamInterface<bool> {};

TEST_P(KyrSmartBodyDuplicationVertexInFaceRun, TouchedVertex_DomainCopiedOnlyWithActivation) {
  const bool activation = GetParam();
  vertex_->Touch(brep_.BodyItf());
  ASSERT_TRUE(domain_->IsTouched());
  auto* smart = new KyrVqSmartBodyDuplicator(&factory_, brep_.Body(), result_, nullptr);
  smart->SetActivationVIF(activation);
  ASSERT_EQ(smart->RunOperator(), 1);
  KyrVqTopology* copy = smart->FindNext(domain_);
  if (activation) {
    auto* copyFace = smart->FindNext(face_)->CastToFace();
    ASSERT_NE(copyFace, nullptr);
    ASSERT_NE(copyFace, face_);
    ASSERT_NE(copy, domain_);
    KyrVqVertexInFace* copyDomain = copy->CastToVertexInFace();
    ASSERT_NE(copyDomain, nullptr);
    EXPECT_TRUE(Holds(copyFace, copyDomain));
    EXPECT_EQ(copyDomain->GetVertex(), smart->FindNext(vertex_));
    EXPECT_EQ(copyDomain->GetPointOnSurface(), point_);
    EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  } else {
    EXPECT_EQ(copy, domain_);
    EXPECT_GE(KyrOrxnullHooks::Count(), 1);
  }
  // The activation is undone: the input domain has no engine vertex left.
  EXPECT_EQ(domain_->RetrieveSubdVIF(), nullptr);
  smart->Release();
}

INSTANTIATE_TEST_SUITE_P(Activation, KyrSmartBodyDuplicationVertexInFaceRun, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "On" : "Off"); });

}  // namespace
