// The location a copy of an intersection vertex takes against its edge, beside the container and
// the container dimension it copied: every pair an original can hold comes out as it went in.

#include <gtest/gtest.h>

#include <memory>

#include "KyrGeoFactory.h"
#include "KyrOrxTopoWeakLink.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdFace.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionTest.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrTestModel.h"
#include "KyrVqBody.h"
#include "KyrVqVertex.h"
#include "KyrVqduplicateManager.h"

using namespace KyrSubdIntersectionTest;

namespace {

class KyrSubdIVDuplicateLocationTest : public OwedMembersCheck {
 protected:
  void SetUp() override {
    OwedMembersCheck::SetUp();
    body_ = KyrTestModel::Make(factory_, &KyrVqBody::CreationOrx)->CastToBody();
    // A weak lying-on registration makes the managers active.
    KyrOrxTopoWeakLink::GetOrCreate(&factory_)->CreateEntry(
        KyrTestModel::Make(factory_, &KyrVqVertex::CreationOrx)->CastToVertex());
  }
  std::unique_ptr<KyrVqduplicateManager> NewManager() {
    return std::make_unique<KyrVqduplicateManager>(body_, nullptr,
                                                   KyrVqduplicateManager::kModelKind, body_,
                                                   KyrVqduplicateManager::kDuplicateLyingOn, 0);
  }
  // The copy `manager` made of `original`, taken off its container and deleted.
  static void DropCopyOf(KyrVqduplicateManager& manager, KyrSubdIntersectionVertex& original) {
    KyrVqduplicateManager::Association key;
    key.oldObject = &original;
    const KyrVqduplicateManager::Association* found = manager.GetAssociated(key);
    if (!found) return;
    auto* copy = static_cast<KyrSubdIntersectionVertex*>(const_cast<void*>(found->newObject));
    if (copy->GetContainer()) copy->ResetContainer();
    delete copy;
  }

  KyrGeoFactory factory_;
  KyrVqBody* body_ = nullptr;
};

// The pairs of location and container an original holds: at an end of its edge on a bounding
// vertex, inside an edge, outside its edge's relimitation (with or without container), and the
// unset location of a vertex not placed yet, of one lying in a face (a point laid down inside a
// face) and of one whose edge container came before its kind. The copy keeps each pair, and the
// original is left as it was. A face-side code (3) is no location of a vertex: the copy refuses
// it as the setter does.
TEST_F(KyrSubdIVDuplicateLocationTest, TheCopyKeepsEachLocationWithItsContainer) {
  KyrSubdBoundingVertex atVertex;
  KyrSubdIntersectionEdge onEdge;
  KyrSubdFace inFace;
  struct Row {
    const char* name;
    int location;
    KyrSubdOccurence* container;
    int dimension;
    bool accepted;
  };
  const Row rows[] = {
      {"start, at a bounding vertex", 1, &atVertex, 0, true},
      {"end, at a bounding vertex", 2, &atVertex, 0, true},
      {"inside an edge", 7, &onEdge, 1, true},
      {"outside, in a face", 8, &inFace, 2, true},
      {"outside, without container", 8, nullptr, -1, true},
      {"unset, not placed", 9, nullptr, -1, true},
      {"unset, in a face", 9, &inFace, 2, true},
      {"unset, on an edge before its kind", 9, &onEdge, 1, true},
      {"a face side", 3, &inFace, 2, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSubdIntersectionVertex original;
    if (row.location != 9) {
      if (row.accepted)
        original.SetCuttingKind(row.location);
      else  // the code is stored before the setter refuses it
        EXPECT_THROW(original.SetCuttingKind(row.location), KyrSubdInternalError);
    }
    if (row.container) original.SetContainerAndDimension(row.container, row.dimension);
    ASSERT_EQ(original.GetCuttingKind(), row.location);
    ASSERT_EQ(original.GetContainerDimension(), row.dimension);

    std::unique_ptr<KyrVqduplicateManager> manager = NewManager();
    if (!row.accepted) {
      EXPECT_THROW(original.CreateSubd(manager.get()), KyrSubdInternalError);
    } else {
      auto* copy = static_cast<KyrSubdIntersectionVertex*>(original.CreateSubd(manager.get()));
      ASSERT_NE(copy, nullptr);
      EXPECT_EQ(copy->GetCuttingKind(), row.location);
      EXPECT_EQ(copy->GetContainerDimension(), row.dimension);
      EXPECT_EQ(copy->GetContainer(), row.container);
      EXPECT_EQ(original.GetCuttingKind(), row.location);
      EXPECT_EQ(original.GetContainerDimension(), row.dimension);
    }
    DropCopyOf(*manager, original);
    if (original.GetContainer()) original.ResetContainer();
  }
}

}  // namespace
