// Services of a body: the links it gives the platform (live bodies add theirs) and how its cells
// lie on another body.

#include <gtest/gtest.h>

#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrGeoFactory.h"
#include "KyrLiveBodyOrx.h"
#include "KyrMathPoint.h"
#include "KyrOrxAttribute.h"
#include "KyrOrxNonManifoldSensor.h"
#include "KyrRawColl.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdOccurence.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopology.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqVertexInFace.h"
#include "KyrVqVertexInVolume.h"
#include "KyrMathBox.h"
#include "KyrDomain.h"
#include "KyrVqVertex.h"

namespace {

// The links are the body's domains, whatever attributes it carries; a live body adds the links
// of its live data after them.
TEST(KyrVqBodyServices, GetLinksOrx_DomainsAndTheLiveBodyOnlyWhenLive) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  brep.MakeClosedCube();
  KyrVqBody* body = brep.Body();
  KyrOrxAttribute* other = KyrOrxNonManifoldSensor::CreateAttribute();
  body->AddAttribute(other);
  other->Release();
  ForgetOwedMembersMet();
  KyrListPtrKyrIOrxObject links;
  KyrRawCollint types;
  body->GetLinksOrx(links, KyrOrxLinkType{}, &types, nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
  ASSERT_EQ(links.Size(), 1);
  EXPECT_NE(links[1], nullptr);
  EXPECT_EQ(types.Size(), 1);

  // Live: the live body's links follow the domains, each of kind 2.
  KyrLiveBody* live = KyrLiveBodyOrx::CreateLiveBody(brep.BodyItf(), nullptr);
  ASSERT_NE(live, nullptr);
  KyrListPtrKyrCell face;
  face.Append(static_cast<KyrCell*>(brep.Faces()[0]->GetInterface()));
  ASSERT_NE(live->CreateCellManifold(face), nullptr);
  KyrListPtrKyrIOrxObject liveLinks;
  static_cast<KyrLiveBodyOrx*>(live)->GetLinksOrx(liveLinks, 0, nullptr, nullptr);
  ASSERT_GT(liveLinks.Size(), 0);
  ForgetOwedMembersMet();
  body->GetLinksOrx(links, KyrOrxLinkType{}, &types, nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
  ASSERT_EQ(links.Size(), 1 + liveLinks.Size());
  ASSERT_EQ(types.Size(), links.Size());
  EXPECT_EQ(types[1], 0);
  for (int i = 1; i <= liveLinks.Size(); ++i) {
    EXPECT_EQ(links[1 + i], liveLinks[i]);
    EXPECT_EQ(types[1 + i], 2);
  }
}

// Two cubes side by side; a vertex of the first lies in the face x = 1 of the second through an
// intersection vertex. Only the cells of each domain's own dimension are asked (the volumes of
// a solid), so the vertex's link does not make the solid lie on the other body; asking meets no
// owed member either way.
class KyrVqBodyLyingOnTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    first_.MakeClosedCube();
    second_.MakeClosedBox(KyrMathPoint(1, 0, 0), KyrMathPoint(2, 1, 1));
  }
  void TearDown() override {
    for (KyrSubdIntersectionVertex* iv : made_) {
      if (KyrVqCell* cell = iv->GetClass()) cell->RemoveUpwardLink(iv);
      iv->SetContainerAndDimension(nullptr, -1);
      iv->SetSupportPoint(nullptr);
      iv->SetClass(nullptr);
      KyrSubdOccurence* occurrence = iv;
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
    }
  }
  void LieIn(KyrVqVertex* vertex, KyrVqFace* face) {
    auto* iv = new KyrSubdIntersectionVertex();
    made_.push_back(iv);
    iv->SetSupportPoint(vertex->GetPoint());
    iv->SetContainerAndDimension(face->GetSubdFace(), 2);
    iv->SetLyingOn(KyrSubdBooleanTrue);
    vertex->LinkOccurence(iv);
  }
  KyrBody* Itf(KyrTestBrep& brep) { return static_cast<KyrBody*>(brep.Body()->GetInterface()); }

  KyrGeoFactory factory_;
  KyrTestBrep first_{factory_};
  KyrTestBrep second_{factory_};
  std::vector<KyrSubdIntersectionVertex*> made_;
};

TEST_F(KyrVqBodyLyingOnTest, OnlyTheCellsOfTheDomainsDimensionCount) {
  EXPECT_EQ(first_.Body()->IsLyingOn(Itf(second_)), KyrTopLyingOnNone);
  KyrVqFace* left = second_.Faces().empty() ? nullptr : second_.Faces().front();
  for (KyrVqFace* face : second_.Faces())
    if (KyrTestBrep::PLineOf(second_.Edge(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0)), face) &&
        KyrTestBrep::PLineOf(second_.Edge(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 0, 1)), face))
      left = face;
  ASSERT_NE(left, nullptr);
  ASSERT_NE(left->GetSubdFace(), nullptr);
  LieIn(first_.Vertex(KyrMathPoint(1, 0, 0)), left);
  EXPECT_EQ(first_.Body()->IsLyingOn(Itf(second_)), KyrTopLyingOnNone);
  EXPECT_EQ(second_.Body()->IsLyingOn(Itf(first_)), KyrTopLyingOnNone);
  EXPECT_TRUE(NoOwedMemberMet());
}

// A body whose own domains are two vertices in volume, beside a box: it lies partly on the box
// when one vertex lies in a face of the box, and wholly when both do.
class KyrVqBodyOfVerticesLyingOnTest : public KyrVqBodyLyingOnTest {
 protected:
  KyrTestBrep points_{factory_};
};

TEST_F(KyrVqBodyOfVerticesLyingOnTest, SomeOrAllVerticesInTheOtherBody_PartialThenTotal) {
  KyrVqVertex* a = points_.Vertex(KyrMathPoint(1.5, 0.5, 1));
  KyrVqVertex* b = points_.Vertex(KyrMathPoint(1.5, 0.5, 0));
  for (KyrVqVertex* vertex : {a, b}) {
    KyrVqVertexInVolume* domain = points_.Body()->CreateVertexInVolumeInContainer();
    domain->AddCellImpl(vertex, 1);
    points_.Body()->AddDomain(static_cast<KyrDomain*>(domain->GetInterface()), 3);
  }
  KyrVqFace* top = nullptr;
  KyrVqFace* bottom = nullptr;
  for (KyrVqFace* face : second_.Faces()) {
    const KyrMathBox box = face->GetBoundingBox();
    if (box.GetLow().GetZ() > 0.5) top = face;
    if (box.GetHigh().GetZ() < 0.5) bottom = face;
  }
  ASSERT_TRUE(top && bottom && top->GetSubdFace() && bottom->GetSubdFace());
  EXPECT_EQ(points_.Body()->IsLyingOn(Itf(second_)), KyrTopLyingOnNone);
  LieIn(a, top);
  EXPECT_EQ(points_.Body()->IsLyingOn(Itf(second_)), KyrTopLyingOnPartial);
  EXPECT_EQ(points_.Body()->IsLyingOn(Itf(first_)), KyrTopLyingOnNone);
  LieIn(b, bottom);
  EXPECT_EQ(points_.Body()->IsLyingOn(Itf(second_)), KyrTopLyingOnTotal);
  EXPECT_TRUE(NoOwedMemberMet());
}

// A domain lies on another when the cells of its dimension do: the vertex of a vertex-in-face
// domain lying in the top face of a box makes the domain lie wholly on the box's shell, and on
// nothing before.
class KyrVqDomainLyingOnTest : public KyrVqBodyLyingOnTest {
 protected:
  KyrTestBrep brep_{factory_};
  KyrTestBrep box_{factory_};
};

TEST_F(KyrVqDomainLyingOnTest, TheVertexOfAVertexInFaceLyingOnAShell) {
  const KyrTestBrep::FaceWithVertex made = brep_.MakeVertexInFace();
  const KyrTestBrep::Solid solid =
      box_.MakeClosedBox(KyrMathPoint(0, 0, -1), KyrMathPoint(1, 1, 0));
  auto* shell = static_cast<KyrDomain*>(solid.shells[0]->GetInterface());
  EXPECT_EQ(made.domain->IsLyingOn(shell), KyrTopLyingOnNone);
  KyrVqFace* top = solid.faces[1];  // z = hi
  ASSERT_NE(top->GetSubdFace(), nullptr);
  LieIn(made.vertex, top);
  EXPECT_EQ(made.domain->IsLyingOn(shell), KyrTopLyingOnTotal);
  EXPECT_EQ(made.domain->IsLyingOn(nullptr), KyrTopLyingOnNone);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
