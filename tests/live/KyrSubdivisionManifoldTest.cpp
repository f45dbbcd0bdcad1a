// The subdivision manifold on the live body of a box: its factory and casts, Init and its check,
// the mesh and shell links, the dump, the confusion answer and its flag, the support body, the
// copies, and the agreement of the antecedents that its image creation asks for.

#include <gtest/gtest.h>

#include <string>

#include "analysis/KyrTestSurfaceOnPlane.h"
#include "KyrBody.h"
#include "KyrCanonicalManifoldTestSupport.h"
#include "KyrCartesianPoint.h"
#include "KyrCell.h"
#include "KyrCloneManager.h"
#include "KyrDomain.h"
#include "KyrMathBox.h"
#include "KyrOrxOutput.h"
#include "KyrPlane.h"
#include "KyrRawColl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrString.h"
#include "KyrSubdivisionGeometry.h"
#include "KyrSubdivisionManifoldOrx.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqEdge.h"
#include "KyrVqShell.h"
#include "live/KyrSubdivisionManifold.h"

namespace {
using namespace kyr_canonical_test;

class KyrSubdivisionManifoldTest : public LiveCubeTest {
 protected:
  void SetUp() override {
    LiveCubeTest::SetUp();
    mesh_ = factory_.CreateCartesianPoint(KyrMathPoint(0, 0, 0));
    otherMesh_ = factory_.CreateCartesianPoint(KyrMathPoint(1, 0, 0));
    ASSERT_NE(mesh_, nullptr);
    shell_ = solid_.shells[0];
  }

  KyrSubdivisionManifold* Subdivision(std::initializer_list<KyrCellManifold*> rep,
                                      KyrOrxObject* mesh, KyrOrxObject* shell) {
    KyrSubdivisionManifold* manifold = live_->CreateSubdivisionManifold();
    EXPECT_NE(manifold, nullptr);
    KyrListPtrKyrCellManifold list = List(rep);
    if (manifold) manifold->Init(list, mesh, shell);
    return manifold;
  }
  static KyrSubdivisionManifoldOrx* Impl(KyrSubdivisionManifold* manifold) {
    return dynamic_cast<KyrSubdivisionManifoldOrx*>(manifold->GetImpl());
  }

  KyrOrxObject* mesh_ = nullptr;
  KyrOrxObject* otherMesh_ = nullptr;
  KyrOrxObject* shell_ = nullptr;
};

TEST_F(KyrSubdivisionManifoldTest, Init_KeepsTheCellManifoldsTheMeshAndTheShell) {
  KyrSubdivisionManifold* manifold = Subdivision({cms_[0], cms_[1]}, mesh_, shell_);
  ASSERT_NE(manifold, nullptr);
  EXPECT_EQ(live_->GetNbDeclarativeManifolds(), 1);
  KyrOrxObject* impl = manifold->GetImpl();
  EXPECT_EQ(impl->GetVolatileType(), 0x1612106u);
  EXPECT_EQ(impl->GetType(), 571);
  EXPECT_TRUE(manifold->IsATypeOf(0x1612005u));
  EXPECT_EQ(manifold->GetAsSubdivisionManifold(), manifold);
  EXPECT_EQ(static_cast<KyrDeclarativeManifold*>(manifold->GetAsGeometricManifold()),
            static_cast<KyrDeclarativeManifold*>(manifold));
  EXPECT_EQ(manifold->GetAsPlaneManifold(), nullptr);
  EXPECT_EQ(manifold->GetSubdivMesh(), mesh_);
  EXPECT_EQ(Impl(manifold)->GetSubdivShell(), shell_);
  EXPECT_EQ(cms_[1]->GetDeclarativeManifold(), manifold);
  KyrListPtrKyrManifoldParameter parameters;
  EXPECT_EQ(manifold->GetManifoldParameters(nullptr, parameters), KYR_E_FAIL);

  // Links: the representation, then the mesh and the shell.
  KyrListPtrKyrIOrxObject links;
  KyrRawCollint integers;
  KyrListValKyrString names;
  Impl(manifold)->GetLinksOrx(links, &integers, &names);
  ASSERT_EQ(links.Size(), 4);
  EXPECT_EQ(links[3], mesh_->GetInterface());
  EXPECT_EQ(links[4], shell_->GetInterface());
  EXPECT_EQ(std::string(names[3].CastToCharPtr()), "SubdivMesh ");
  EXPECT_EQ(std::string(names[4].CastToCharPtr()), "SubdivShell ");
  EXPECT_EQ(integers.Size(), 4);

  KyrOrxOutput out;
  impl->Dump(out);
  const std::string expected =
      " KyrSubdivisionManifoldOrx_" + std::to_string(impl->GetTag()) + " Rep={KyrCellManifoldOrx#" +
      std::to_string(cms_[0]->GetImpl()->GetTag()) + ", KyrCellManifoldOrx#" +
      std::to_string(cms_[1]->GetImpl()->GetTag()) + "}\n" + "       SubdivMesh : " + mesh_->IsA() +
      " " + std::to_string(mesh_->GetTag()) + "\n" + "       SubdivShell : " + shell_->IsA() + " " +
      std::to_string(shell_->GetTag()) + "\n";
  EXPECT_EQ(out.GetText(), expected);
  int r = -1, g = -1, b = -1;
  ASSERT_TRUE(solid_.faces[1]->GetColor(r, g, b));
  EXPECT_EQ(std::vector<int>({r, g, b}), std::vector<int>({14, 0, 8}));

  // Cleared, it keeps nothing.
  impl->Clear();
  EXPECT_EQ(manifold->GetSubdivMesh(), nullptr);
  EXPECT_EQ(Impl(manifold)->GetSubdivShell(), nullptr);
  EXPECT_EQ(cms_[0]->GetDeclarativeManifold(), nullptr);
  out.ClearText();
  impl->Dump(out);
  EXPECT_NE(out.GetText().find("SubdivMesh : NULL! \n"), std::string::npos);
}

// Init through the interface checks its input: an empty list or a null mesh is the model error
// 0x20009 and changes nothing; a null shell is accepted.
TEST_F(KyrSubdivisionManifoldTest, Init_RefusesAnEmptyListOrANullMesh) {
  KyrSubdivisionManifold* manifold = live_->CreateSubdivisionManifold();
  ASSERT_NE(manifold, nullptr);
  KyrListPtrKyrCellManifold none;
  KyrListPtrKyrCellManifold one = List({cms_[0]});
  for (auto [list, mesh] : {std::pair{&none, mesh_}, std::pair{&one, (KyrOrxObject*)nullptr}}) {
    try {
      manifold->Init(*list, mesh, shell_);
      ADD_FAILURE() << "accepted";
    } catch (const KyrTopObjInternalError& error) {
      EXPECT_EQ(error.GetCode(), 0x20009);
    }
  }
  EXPECT_EQ(cms_[0]->GetDeclarativeManifold(), nullptr);
  EXPECT_EQ(manifold->GetSubdivMesh(), nullptr);
  manifold->Init(one, mesh_, nullptr);
  EXPECT_EQ(manifold->GetSubdivMesh(), mesh_);
  EXPECT_EQ(Impl(manifold)->GetSubdivShell(), nullptr);
  // Replacing a link lets the former object go.
  Impl(manifold)->SetSubdivMesh(otherMesh_);
  EXPECT_EQ(manifold->GetSubdivMesh(), otherMesh_);
}

// Never confused; the flag tells a subdivision manifold from anything else.
TEST_F(KyrSubdivisionManifoldTest, IsConfused_IsFalseAndTheFlagTellsTheKind) {
  KyrSubdivisionManifold* a = Subdivision({cms_[0]}, mesh_, nullptr);
  KyrSubdivisionManifold* b = Subdivision({cms_[1]}, mesh_, nullptr);
  KyrPlaneManifold* plane = Plane(KyrMathPoint(0, 0, 0), KyrMathVector(0, 0, 1), {cms_[2]});
  struct Row {
    KyrDeclarativeManifold* other;
    bool flag;
  };
  for (const Row& row : {Row{b, false}, Row{a, false}, Row{plane, true}, Row{nullptr, true}}) {
    bool flag = !row.flag;
    EXPECT_FALSE(a->IsConfused(row.other, 1.0, 1.0, flag, nullptr));
    EXPECT_EQ(flag, row.flag);
  }
}

// The support body: none without shell; with a shell, a new completed body of the factory whose
// only domain is that shell.
TEST_F(KyrSubdivisionManifoldTest, CreateSupportGeometry_MakesABodyOfTheShell) {
  KyrSubdivisionManifold* bare = Subdivision({cms_[0]}, mesh_, nullptr);
  EXPECT_EQ(bare->CreateSupportGeometry(), nullptr);
  KyrSubdivisionManifold* manifold = Subdivision({cms_[1]}, mesh_, shell_);
  KyrBody* body = manifold->CreateSupportGeometry();
  ASSERT_NE(body, nullptr);
  EXPECT_NE(body, brep_.BodyItf());
  EXPECT_EQ(body->GetImpl()->GetFactory(), &factory_);
  ASSERT_EQ(body->GetNbDomains(), 1);
  EXPECT_EQ(static_cast<KyrIOrxObject*>(body->GetDomain(1)), shell_->GetInterface());
}

// A copy into another factory holds the images of its cell manifolds, of its mesh and of its
// shell.
TEST_F(KyrSubdivisionManifoldTest, Clone_TakesTheImagesOfTheMeshAndTheShell) {
  KyrSubdivisionManifold* manifold = Subdivision({cms_[0]}, mesh_, shell_);
  KyrGeoFactory target;
  KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
  {
    KyrCloneManager manager(&target, 1, configuration);
    KyrIOrxObject* copy = manager.ComputeImage(static_cast<KyrIOrxObject*>(manifold));
    auto* image = dynamic_cast<KyrSubdivisionManifold*>(copy);
    ASSERT_NE(image, nullptr);
    EXPECT_NE(image, manifold);
    KyrOrxObject* imageMesh = image->GetSubdivMesh();
    ASSERT_NE(imageMesh, nullptr);
    EXPECT_NE(imageMesh, mesh_);
    EXPECT_EQ(imageMesh->GetFactory(), &target);
    EXPECT_EQ(imageMesh->GetInterface(), manager.ReadImage(mesh_->GetInterface()));
    EXPECT_EQ(Impl(image)->GetSubdivShell()->GetInterface(),
              manager.ReadImage(shell_->GetInterface()));
    KyrListPtrKyrCellManifold rep;
    image->GetCellManifolds(rep);
    ASSERT_EQ(rep.Size(), 1);
    EXPECT_EQ(rep[1]->GetImpl()->GetFactory(), &target);
  }
  configuration->Release();
}

// The image creation asks the antecedents for one mesh and one shell: the first shell met is the
// common one, a later source without it breaks the agreement, an earlier one does not. When they
// agree, the next step asks the mesh for its subdivision object.
TEST_F(KyrSubdivisionManifoldTest, CreateImageManifolds_NeedsAntecedentsThatAgree) {
  KyrSubdivisionManifold* bare = Subdivision({cms_[0]}, mesh_, nullptr);
  KyrSubdivisionManifold* shelled = Subdivision({cms_[1]}, mesh_, shell_);
  KyrSubdivisionManifold* other = Subdivision({cms_[2]}, otherMesh_, nullptr);
  KyrPlaneManifold* plane = Plane(KyrMathPoint(0, 0, 0), KyrMathVector(0, 0, 1), {cms_[3]});
  struct Row {
    const char* name;
    std::vector<KyrDeclarativeManifold*> antecedents;
    bool agree;
  };
  const Row rows[] = {
      {"BareThenShelled", {bare, shelled}, true},
      {"ShelledThenBare", {shelled, bare}, false},
      {"ShelledTwice", {shelled, shelled}, true},
      {"TwoMeshes", {bare, other}, false},
      {"APlane", {bare, plane}, false},
      {"ANull", {bare, nullptr}, false},
      {"None", {}, false},
  };
  KyrListPtrKyrCellManifold images = List({cms_[4]});
  for (const Row& row : rows) {
    KyrListPtrKyrDeclarativeManifold antecedents, result;
    for (KyrDeclarativeManifold* m : row.antecedents) antecedents.Append(m);
    result.Append(plane);
    const std::string stop = OwedMemberMetBy(
        [&] { Impl(bare)->CreateImageManifolds(live_, antecedents, images, nullptr, result); });
    EXPECT_EQ(result.Size(), 0) << row.name << ": a point is no subdivision mesh";
    EXPECT_EQ(stop, "") << row.name;
  }
}

// Surfaces and a mesh of a subdivision object, laid on a plane (the platform makes none).
class PatchStandIn : public KyrTestOnPlane<KyrSubdivisionSurface> {
 public:
  PatchStandIn(KyrOrxContainer* container, KyrSurface* plane, KyrOrxObject* object)
      : KyrTestOnPlane<KyrSubdivisionSurface>(container, plane), object_(object) {}
  KyrOrxObject* GetSubdivisionObject() const override { return object_; }

 private:
  KyrOrxObject* object_;
};

class MeshStandIn : public KyrTestOnPlane<KyrSurface>, public KyrSubdivisionMeshGeometry {
 public:
  MeshStandIn(KyrOrxContainer* container, KyrSurface* plane, KyrOrxObject* object)
      : KyrTestOnPlane<KyrSurface>(container, plane), object_(object) {}
  unsigned int GetVolatileType() const override { return 0x6000003; }
  KyrOrxObject* GetSubdivisionObject() const override { return object_; }

 private:
  KyrOrxObject* object_;
};

// The image is a new subdivision manifold on the image cell manifolds, the mesh and the shell
// when every image face lies on a subdivision surface of the mesh's own object.
TEST_F(KyrSubdivisionManifoldTest, CreateImageManifolds_OnFacesOfTheMeshsObject) {
  KyrOrxObject* object = factory_.CreateCartesianPoint(KyrMathPoint(5, 5, 5));
  KyrOrxObject* another = factory_.CreateCartesianPoint(KyrMathPoint(6, 6, 6));
  KyrPlane* plane = factory_.CreatePlane(KyrMathPoint(), KyrMathDirection(0, 0, 1));
  auto* mesh = new MeshStandIn(&factory_, plane, object);
  const auto patch = [&](int face, KyrOrxObject* of) {
    KyrVqFace* vq = solid_.faces[static_cast<size_t>(face)];
    short orientation = 1;
    KyrSurface* own = vq->GetSurface(&orientation);
    vq->SetSurface(new PatchStandIn(&factory_, own, of), orientation);
  };
  patch(1, object);
  patch(2, object);
  patch(3, another);
  KyrSubdivisionManifold* source = Subdivision({cms_[0]}, mesh, shell_);
  KyrListPtrKyrDeclarativeManifold antecedents;
  antecedents.Append(source);
  struct Row {
    const char* name;
    KyrListPtrKyrCellManifold images;
    bool made;
  };
  KyrListPtrKyrCell edgeCells;
  edgeCells.Append(dynamic_cast<KyrCell*>(
      brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0))->GetInterface()));
  KyrCellManifold* onEdge = live_->CreateCellManifold(edgeCells);
  ASSERT_NE(onEdge, nullptr);
  const Row rows[] = {{"FacesOfTheObject", List({cms_[1], cms_[2], nullptr}), true},
                      {"AFaceOfAnother", List({cms_[1], cms_[3]}), false},
                      {"APlainFace", List({cms_[1], cms_[4]}), false},
                      {"AnEdge", List({cms_[1], cms_[2], onEdge}), false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrListPtrKyrDeclarativeManifold result;
    KyrListPtrKyrCellManifold images = row.images;
    Impl(source)->CreateImageManifolds(live_, antecedents, images, nullptr, result);
    ASSERT_EQ(result.Size(), row.made ? 1 : 0);
    if (!row.made) continue;
    KyrSubdivisionManifold* image = result[1] ? result[1]->GetAsSubdivisionManifold() : nullptr;
    ASSERT_NE(image, nullptr);
    EXPECT_NE(image, source);
    EXPECT_EQ(image->GetSubdivMesh(), mesh);
    EXPECT_EQ(Impl(image)->GetSubdivShell(), shell_);
    KyrListPtrKyrCellManifold rep;
    image->GetCellManifolds(rep);
    EXPECT_EQ(rep, List({cms_[1], cms_[2]}));
  }
  EXPECT_TRUE(NoOwedMemberMet());
}
}  // namespace
