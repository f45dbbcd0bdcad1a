// Duplication of a completed (frozen) closed cube whose one face was touched, into another body
// and in place: the untouched cells are shared, the touched face and what holds it (shell,
// volume, lump) are copied, the result is a complete closed body with the counts, shell and
// orientations of the source, and the source keeps its own cells.

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "KyrBody.h"
#include "KyrCellHashTable.h"
#include "KyrGeoFactory.h"
#include "KyrLocation.h"
#include "KyrOrxnull.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdVolume.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"
#include "KyrVqLump.h"
#include "KyrVqShell.h"
#include "KyrVqVolume.h"
#include "KyrVqduplicateManager.h"

namespace {

using Manager = KyrVqduplicateManager;

/// What a one-volume solid body holds, read through its links.
struct Shape {
  KyrVqLump* lump = nullptr;
  KyrVqVolume* volume = nullptr;
  KyrVqShell* shell = nullptr;
  short shellLocation = 0;
  std::vector<std::pair<KyrVqFace*, short>> faces;
  std::vector<std::vector<KyrVqLoop*>> loops;
};

Shape ShapeOf(KyrVqBody* body) {
  Shape shape;
  if (body->GetNumberOfDownwardLinks(0) != 1) return shape;
  KyrVqDomain* domain = body->GetDomainImpl(1);
  shape.lump = domain ? domain->CastToLump() : nullptr;
  if (!shape.lump || shape.lump->GetNbCellUses() != 1) return shape;
  shape.volume = shape.lump->GetCellImpl(1)->CastToVolume();
  KyrVqLocatedDomains* domains = shape.volume->GetSubdVolume()->GetDomains();
  if (domains->Size() != 1) return shape;
  KyrVqDomain* held = nullptr;
  domains->Access(0, held, shape.shellLocation);
  shape.shell = held->CastToShell();
  for (int i = 0; i < shape.shell->GetOrientedFaces().Size(); ++i) {
    KyrVqFace* face = nullptr;
    short orientation = 0;
    shape.shell->GetOrientedFaces().Access(i, face, orientation);
    shape.faces.emplace_back(face, orientation);
    shape.loops.push_back(KyrTestBrep::Loops(face));
  }
  return shape;
}

/// The number of cells of each dimension 0 to 3 below `body`.
std::vector<int> CountsOf(KyrVqBody* body) {
  std::vector<int> counts;
  for (short dimension = 0; dimension <= 3; ++dimension) {
    std::unique_ptr<KyrCellHashTable> cells(body->GetAllCells(dimension));
    counts.push_back(cells->Size());
  }
  return counts;
}

const std::vector<int> kCubeCounts{8, 12, 6, 1};
constexpr int kTouchedFace = 2;

class KyrVqBodyFrozenDuplicateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    cube_ = brep_.MakeClosedCube();
    Complete();
    cube_.faces[kTouchedFace]->Touch(brep_.BodyItf());
    before_ = ShapeOf(brep_.Body());
    ASSERT_NE(before_.shell, nullptr);
    ASSERT_EQ(CountsOf(brep_.Body()), kCubeCounts);
  }

  /// Completes the cube as frozen: the whole body here.
  virtual void Complete() { brep_.Body()->Freeze(); }

  /// Checks that `copy` is the cube again: new lump, volume, shell and touched face, the other
  /// faces and every loop shared, the same orientations, closed.
  void ExpectCopiedCube(const Shape& copy) {
    ASSERT_NE(copy.shell, nullptr);
    EXPECT_NE(copy.lump, before_.lump);
    EXPECT_NE(copy.volume, before_.volume);
    EXPECT_NE(copy.shell, before_.shell);
    EXPECT_EQ(copy.shellLocation, KyrLocationOuter);
    EXPECT_EQ(copy.shell->GetOriVsFederator(), before_.shell->GetOriVsFederator());
    EXPECT_TRUE(copy.shell->IsClosed());
    ASSERT_EQ(copy.faces.size(), before_.faces.size());
    for (std::size_t i = 0; i < copy.faces.size(); ++i) {
      SCOPED_TRACE(i);
      const auto& [face, orientation] = copy.faces[i];
      EXPECT_EQ(orientation, before_.faces[i].second);
      if (i == kTouchedFace) {
        EXPECT_NE(face, before_.faces[i].first);
        EXPECT_EQ(face->GetSurface(), before_.faces[i].first->GetSurface());
        EXPECT_EQ(face->GetGeometryOrientation(), before_.faces[i].first->GetGeometryOrientation());
        EXPECT_EQ(face->GetSubdFace()->GetVqFace(), face);
        EXPECT_EQ(face->GetSubdFace()->GetLeftShell(), copy.shell);
        EXPECT_DOUBLE_EQ(face->CalcArea(), 1.0);
      } else {
        EXPECT_EQ(face, before_.faces[i].first);
      }
      EXPECT_EQ(copy.loops[i], before_.loops[i]);
    }
  }

  /// Checks that the source's lump, volume, shell and faces still hold what they held.
  void ExpectSourceCellsKept() {
    EXPECT_EQ(before_.lump->GetNbCellUses(), 1);
    EXPECT_EQ(before_.lump->GetCellImpl(1), before_.volume);
    KyrVqLocatedDomains* domains = before_.volume->GetSubdVolume()->GetDomains();
    ASSERT_EQ(domains->Size(), 1);
    EXPECT_EQ((*domains)[0], before_.shell);
    ASSERT_EQ(before_.shell->GetOrientedFaces().Size(), 6);
    for (int i = 0; i < 6; ++i) {
      KyrVqFace* face = nullptr;
      short orientation = 0;
      before_.shell->GetOrientedFaces().Access(i, face, orientation);
      EXPECT_EQ(face, before_.faces[i].first) << i;
      EXPECT_EQ(orientation, before_.faces[i].second) << i;
      EXPECT_EQ(KyrTestBrep::Loops(face).size(), before_.loops[i].size()) << i;
    }
    EXPECT_TRUE(before_.shell->IsFrozen());
    EXPECT_FALSE(before_.shell->IsTouched());
    EXPECT_FALSE(before_.faces[kTouchedFace].first->IsTouched());
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid cube_;
  Shape before_;
};

TEST_F(KyrVqBodyFrozenDuplicateTest, IntoAnotherBody_TouchedFaceAndItsHoldersCopiedRestShared) {
  KyrVqBody* target = KyrTestModel::Make(factory_, &KyrVqBody::CreationOrx)->CastToBody();
  Manager manager(target, nullptr, Manager::kModelKind, brep_.Body(), 1, 0);
  // A list of clonable-attribute records makes the manager keep its associations.
  manager.AddClonableAttributes(nullptr, nullptr, nullptr);
  EXPECT_EQ(brep_.Body()->duplicate(target, nullptr, &manager), brep_.Body());
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);

  const Shape copy = ShapeOf(target);
  ExpectCopiedCube(copy);
  EXPECT_EQ(CountsOf(target), kCubeCounts);
  EXPECT_TRUE(copy.faces[kTouchedFace].first->IsTouched());
  EXPECT_TRUE(copy.shell->IsTouched());
  EXPECT_FALSE(brep_.Body()->IsTouched());
  ExpectSourceCellsKept();
  EXPECT_EQ(ShapeOf(brep_.Body()).faces, before_.faces);
  EXPECT_EQ(CountsOf(brep_.Body()), kCubeCounts);

  // Every copied object is recorded with its source.
  struct Pair {
    const char* name;
    const void* from;
    const void* to;
  };
  const Pair pairs[] = {
      {"lump", before_.lump, copy.lump},
      {"volume", before_.volume, copy.volume},
      {"volume occurrence", before_.volume->GetSubdVolume(), copy.volume->GetSubdVolume()},
      {"shell", before_.shell, copy.shell},
      {"face", before_.faces[kTouchedFace].first, copy.faces[kTouchedFace].first},
      {"face occurrence", before_.faces[kTouchedFace].first->GetSubdFace(),
       copy.faces[kTouchedFace].first->GetSubdFace()}};
  for (const Pair& pair : pairs) {
    SCOPED_TRACE(pair.name);
    Manager::Association key;
    key.oldObject = pair.from;
    const Manager::Association* found = manager.GetAssociated(key);
    EXPECT_NE(found, nullptr);
    if (found) {
      EXPECT_EQ(found->newObject, pair.to);
    }
  }
}

// A body being modified in place holds a completed solid: the lump is frozen, the body is not.
class KyrVqBodyFrozenLumpDuplicateTest : public KyrVqBodyFrozenDuplicateTest {
 protected:
  void Complete() override { cube_.lump->Completed(1, "Lump::Freeze()", nullptr); }
};

TEST_F(KyrVqBodyFrozenLumpDuplicateTest, InPlace_BodyHoldsTheCopyAndTheOldCellsKeepTheirs) {
  ASSERT_FALSE(brep_.Body()->IsFrozen());
  ASSERT_TRUE(before_.faces[0].first->IsFrozen());
  KyrVqBody* body = brep_.Body();
  Manager manager(body, nullptr, Manager::kModelKind, body, 1, 0);
  EXPECT_EQ(body->duplicate(body, nullptr, &manager), body);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);

  const Shape copy = ShapeOf(body);
  ExpectCopiedCube(copy);
  EXPECT_EQ(CountsOf(body), kCubeCounts);
  EXPECT_TRUE(body->IsActive());
  EXPECT_FALSE(body->IsKeepActiveOnLastRemoveFrom());
  EXPECT_FALSE(before_.lump->HasUpwardLinksInContextOfBody(body));
  ExpectSourceCellsKept();
}

// Without a touched face nothing below the body needs a copy: the frozen lump is copied (it is
// frozen), but its volume, shell and faces are the source's.
TEST_F(KyrVqBodyFrozenDuplicateTest, NothingTouched_OnlyTheLumpIsNew) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  brep.MakeClosedCube();
  brep.Body()->Freeze();
  const Shape source = ShapeOf(brep.Body());
  KyrVqBody* target = KyrTestModel::Make(factory, &KyrVqBody::CreationOrx)->CastToBody();
  Manager manager(target, nullptr, Manager::kModelKind, brep.Body(), 1, 0);
  EXPECT_EQ(brep.Body()->duplicate(target, nullptr, &manager), brep.Body());
  const Shape copy = ShapeOf(target);
  ASSERT_NE(copy.shell, nullptr);
  EXPECT_NE(copy.lump, source.lump);
  EXPECT_EQ(copy.volume, source.volume);
  EXPECT_EQ(copy.shell, source.shell);
  EXPECT_EQ(copy.faces, source.faces);
  EXPECT_EQ(CountsOf(target), kCubeCounts);
}

}  // namespace
