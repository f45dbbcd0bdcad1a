// The subdivision recognizer on the live body of a cube whose faces are laid on patches of
// subdivision objects: the cell manifolds whose faces lie on one object that a given mesh stands
// for become subdivision manifolds holding the mesh and its shell; the meshes and shells it holds
// (references, the shell of a body, the clone) and its place among the agents.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "analysis/KyrTestSurfaceOnPlane.h"
#include "live/KyrCanonicalManifoldTestSupport.h"
#include "KyrCartesianPoint.h"
#include "KyrCellManifoldsManager.h"
#include "KyrCellManifoldsManagerImpl.h"
#include "KyrDomain.h"
#include "KyrFeatureAgentFactories.h"
#include "KyrGeoFactory.h"
#include "KyrOrxJournalList.h"
#include "KyrPlane.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdivisionGeometry.h"
#include "KyrSubdivisionManifoldOrx.h"
#include "KyrSubdivisionRecognizer.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "live/KyrSubdivisionManifold.h"

namespace {
using namespace kyr_canonical_test;

// A patch of a subdivision object, laid on a plane.
class PatchStandIn : public KyrTestOnPlane<KyrSubdivisionSurface> {
 public:
  PatchStandIn(KyrOrxContainer* container, KyrSurface* plane, KyrOrxObject* object)
      : KyrTestOnPlane<KyrSubdivisionSurface>(container, plane), object_(object) {}
  KyrOrxObject* GetSubdivisionObject() const override { return object_; }

 private:
  KyrOrxObject* object_;
};

// A mesh of the kind "KyrSubdivMesh" standing for a subdivision object.
class MeshStandIn : public KyrTestOnPlane<KyrSurface>, public KyrSubdivisionMeshGeometry {
 public:
  MeshStandIn(KyrOrxContainer* container, KyrSurface* plane, KyrOrxObject* object)
      : KyrTestOnPlane<KyrSurface>(container, plane), object_(object) {}
  unsigned int GetVolatileType() const override { return 0x6000003; }
  int IsAKindOf(const char* name) const override {
    return std::strcmp(name, "KyrSubdivMesh") == 0 || KyrTestOnPlane<KyrSurface>::IsAKindOf(name);
  }
  KyrOrxObject* GetSubdivisionObject() const override { return object_; }

 private:
  KyrOrxObject* object_;
};

class KyrSubdivisionRecognizerTest : public kyr_live_test::LiveBodyFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(MakeLiveBody());
    ForgetOwedMembersMet();
    object_ = factory_.CreateCartesianPoint(KyrMathPoint(5, 5, 5));
    another_ = factory_.CreateCartesianPoint(KyrMathPoint(6, 6, 6));
    plane_ = factory_.CreatePlane(KyrMathPoint(), KyrMathDirection(0, 0, 1));
    mesh_ = new MeshStandIn(&factory_, plane_, object_);
    // Faces 1, 2 and 5 lie on the object's patches, faces 3 and 4 on another object's; face 0
    // keeps its plane.
    Patch(1, object_);
    Patch(2, object_);
    Patch(5, object_);
    Patch(3, another_);
    Patch(4, another_);
    // The cube's only domain is its lump: the shell of the meshes is the only domain of a body
    // of its own.
    KyrVqShell* shell = sheet_.Body()->CreateShellInContainer(3);
    shell->AddCellImpl(sheet_.MakeFace(KyrMathPoint(), KyrMathVector(1, 0, 0),
                                       KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}}),
                       1);
    sheet_.Body()->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
    shell_ = shell;
  }
  void TearDown() override { manager_.reset(); }

  // A new cell manifold of the live body on the faces of ranks `faces`.
  KyrCellManifold* Manifold(std::initializer_list<int> faces) {
    KyrListPtrKyrCell cells;
    for (int i : faces) cells.Append(Face(i));
    return live_->CreateCellManifold(cells);
  }
  void Patch(int face, KyrOrxObject* of) {
    KyrVqFace* vq = solid_.faces[static_cast<size_t>(face)];
    short orientation = 1;
    KyrSurface* own = vq->GetSurface(&orientation);
    vq->SetSurface(new PatchStandIn(&factory_, own, of), orientation);
  }
  // `recognizer` given to a manager on the cube (the manager holds it).
  KyrSubdivisionRecognizer* OnManager(KyrSubdivisionRecognizer* recognizer) {
    manager_ = std::make_unique<KyrCellManifoldsManager>(
        &factory_, &configuration_, KyrListPtrKyrBody(), brep_.BodyItf(), &journal_);
    KyrDeclarativeManifoldAgent* held = recognizer;
    EXPECT_EQ(manager_->GetCMManagerImpl()->AddAgent(held), 0);
    return recognizer;
  }

  KyrTestBrep sheet_{factory_};
  KyrSoftwareConfiguration configuration_;
  KyrOrxJournalList journal_;
  std::unique_ptr<KyrCellManifoldsManager> manager_;
  KyrOrxObject* object_ = nullptr;
  KyrOrxObject* another_ = nullptr;
  KyrPlane* plane_ = nullptr;
  MeshStandIn* mesh_ = nullptr;
  KyrOrxObject* shell_ = nullptr;
};

// A cell manifold becomes a subdivision manifold only when all its faces lie on one object, a
// given mesh stands for that object and the mesh has a shell.
TEST_F(KyrSubdivisionRecognizerTest, CreateDeclaratifManifold_FacesOfTheObjectOfAGivenMesh) {
  KyrSubdivisionRecognizer* recognizer = OnManager(new KyrSubdivisionRecognizer);
  recognizer->SetSubdivMesh(mesh_, sheet_.BodyItf());
  ASSERT_EQ(recognizer->GetSubdivShells().Size(), 1);
  ASSERT_EQ(recognizer->GetSubdivShells()[1], shell_) << "the body's only domain, a shell";
  // The cube's only domain is no shell.
  recognizer->SetSubdivMesh(mesh_, brep_.BodyItf());
  ASSERT_EQ(recognizer->GetSubdivShells().Size(), 2);
  EXPECT_EQ(recognizer->GetSubdivShells()[2], nullptr);
  struct Row {
    const char* name;
    KyrCellManifold* manifold;
    bool made;
  };
  const Row rows[] = {{"TwoFacesOfTheObject", Manifold({1, 2}), true},
                      {"AFaceOfAnotherObject", Manifold({4, 5}), false},
                      {"OnlyAnotherObject", Manifold({3}), false},
                      {"APlainFace", Manifold({0}), false},
                      {"None", nullptr, false}};
  for (const Row& row : rows)
    if (row.name != std::string("None")) {
      ASSERT_NE(row.manifold, nullptr) << row.name;
    }
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrDeclarativeManifold* made = recognizer->CreateDeclaratifManifold(row.manifold);
    ASSERT_EQ(made != nullptr, row.made);
    if (!made) continue;
    KyrSubdivisionManifold* subdivision = made->GetAsSubdivisionManifold();
    ASSERT_NE(subdivision, nullptr);
    EXPECT_EQ(subdivision->GetSubdivMesh(), mesh_);
    auto* impl = dynamic_cast<KyrSubdivisionManifoldOrx*>(subdivision->GetImpl());
    ASSERT_NE(impl, nullptr);
    EXPECT_EQ(impl->GetSubdivShell(), shell_);
    KyrListPtrKyrCellManifold rep;
    subdivision->GetCellManifolds(rep);
    EXPECT_EQ(rep, List({row.manifold}));
  }
  // The forms with candidates answer as the one-manifold form.
  KyrCellManifold* plain = rows[3].manifold;
  KyrListPtrKyrCellManifold candidates = List({rows[0].manifold});
  EXPECT_EQ(recognizer->CreateDeclaratifManifold(plain, candidates), nullptr);
  KyrTFOHashTable<KyrCellManifold> table(4);
  EXPECT_EQ(recognizer->CreateDeclaratifManifold(plain, table), nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}

// A mesh of another object, a mesh without shell, or no output live body make nothing.
TEST_F(KyrSubdivisionRecognizerTest, CreateDeclaratifManifold_NeedsTheMeshItsShellAndTheOutput) {
  KyrPlane* plane = factory_.CreatePlane(KyrMathPoint(), KyrMathDirection(0, 0, 1));
  auto* otherMesh = new MeshStandIn(&factory_, plane, another_);
  // Without manager there is no output live body.
  std::unique_ptr<KyrSubdivisionRecognizer> alone(new KyrSubdivisionRecognizer);
  alone->SetSubdivMesh(mesh_, sheet_.BodyItf());
  KyrCellManifold* ofObject = Manifold({1});
  KyrCellManifold* ofAnother = Manifold({3});
  EXPECT_EQ(alone->CreateDeclaratifManifold(ofObject), nullptr);

  KyrSubdivisionRecognizer* recognizer = OnManager(new KyrSubdivisionRecognizer);
  recognizer->SetSubdivMesh(otherMesh, sheet_.BodyItf());
  EXPECT_EQ(recognizer->CreateDeclaratifManifold(ofObject), nullptr) << "no mesh of the object";
  recognizer->SetSubdivMesh(mesh_, nullptr);
  ASSERT_EQ(recognizer->GetSubdivShells().Size(), 2);
  EXPECT_EQ(recognizer->GetSubdivShells()[2], nullptr);
  EXPECT_EQ(recognizer->CreateDeclaratifManifold(ofObject), nullptr) << "the mesh has no shell";
  KyrTFOHashTable<KyrCellManifold> table(4);
  EXPECT_NE(recognizer->CreateDeclaratifManifold(ofAnother, table), nullptr)
      << "the other mesh has one";
  EXPECT_TRUE(NoOwedMemberMet());
}

// The recognizer holds one reference on each mesh and shell, gives them back when it goes, keeps
// no pair without mesh, and its clone holds the same pairs with references of its own.
TEST_F(KyrSubdivisionRecognizerTest, MeshesAndShells_HeldByTheRecognizerAndItsClone) {
  const unsigned meshUses = mesh_->GetUseCount();
  const unsigned shellUses = dynamic_cast<KyrOrxObject*>(shell_)->GetUseCount();
  {
    KyrSubdivisionRecognizer recognizer;
    recognizer.SetSubdivMesh(nullptr, sheet_.BodyItf());
    EXPECT_EQ(recognizer.GetSubdivMeshes().Size(), 0);
    recognizer.SetSubdivMesh(mesh_, sheet_.BodyItf());
    EXPECT_EQ(mesh_->GetUseCount(), meshUses + 1);
    EXPECT_EQ(shell_->GetUseCount(), shellUses + 1);
    std::unique_ptr<KyrDeclarativeManifoldAgent> clone(recognizer.Clone());
    KyrSubdivisionRecognizer* copy = clone->GetAsSubdivisionRecognizer();
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->GetSubdivMeshes().Size(), 1);
    EXPECT_EQ(copy->GetSubdivMeshes()[1], mesh_);
    EXPECT_EQ(copy->GetSubdivShells()[1], shell_);
    EXPECT_EQ(mesh_->GetUseCount(), meshUses + 2);
  }
  EXPECT_EQ(mesh_->GetUseCount(), meshUses);
  EXPECT_EQ(shell_->GetUseCount(), shellUses);
}

// A geometry that is no mesh leaves the clone with its shell.
TEST_F(KyrSubdivisionRecognizerTest, Clone_DropsAPairWhoseMeshIsOfAnotherKind) {
  KyrSubdivisionRecognizer recognizer;
  recognizer.SetSubdivMesh(plane_, sheet_.BodyItf());
  recognizer.SetSubdivMesh(mesh_, sheet_.BodyItf());
  std::unique_ptr<KyrDeclarativeManifoldAgent> clone(recognizer.Clone());
  KyrSubdivisionRecognizer* copy = clone->GetAsSubdivisionRecognizer();
  ASSERT_NE(copy, nullptr);
  ASSERT_EQ(copy->GetSubdivMeshes().Size(), 1);
  EXPECT_EQ(copy->GetSubdivMeshes()[1], mesh_);
}

// Its creation function and its identifier make an empty recognizer of priority 13.
TEST_F(KyrSubdivisionRecognizerTest, Creation_AnEmptyRecognizerOfPriority13) {
  std::unique_ptr<KyrDeclarativeManifoldAgent> made(KyrCreateSubdivisionRecognizer());
  ASSERT_NE(made, nullptr);
  KyrSubdivisionRecognizer* recognizer = made->GetAsSubdivisionRecognizer();
  ASSERT_NE(recognizer, nullptr);
  EXPECT_EQ(recognizer->GetPriority(), 13);
  EXPECT_EQ(recognizer->GetSubdivMeshes().Size(), 0);
  EXPECT_EQ(&recognizer->GetOrxAttrId(), &KyrSubdivisionRecognizer::GetId());
  const KyrOrxAttributeDef* def = KyrSubdivisionRecognizer::GetAttributeDef();
  ASSERT_NE(def, nullptr);
  ASSERT_NE(def->parent, nullptr);
  EXPECT_EQ(def->parent->name, "KyrDeclarativeManifoldAgent");
  KyrOrxAttribute* attribute = def->creation();
  ASSERT_NE(attribute, nullptr);
  auto* agent = dynamic_cast<KyrDeclarativeManifoldAgent*>(attribute);
  ASSERT_NE(agent, nullptr);
  EXPECT_NE(agent->GetAsSubdivisionRecognizer(), nullptr);
  attribute->Release();
  EXPECT_TRUE(NoOwedMemberMet());
}
}  // namespace
