// The exported entries of the grouping of cells: the single connected set of a list of faces of
// a cube (refused, with no set, when the faces make two sets), and the stabilised radial
// iterator of a cube corner, whose order does not depend on how the corner stores its uses.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrConnectedCellsIterator.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMathPoint.h"
#include "KyrOrxnull.h"
#include "KyrRawCollKyrLONG32.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayMemVertexP.h"
#include "KyrTestBrep.h"
#include "KyrVertex.h"
#include "KyrVertexIterator.h"
#include "KyrVqConnectedCells.h"
#include "KyrVqFace.h"
#include "KyrVqVertex.h"

namespace {

class KyrVqConnectedCellsExportedTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    solid_ = brep_.MakeClosedCube();
  }
  KyrListPtrKyrCell Faces(std::initializer_list<int> indices) const {
    KyrListPtrKyrCell faces;
    for (int i : indices) faces.Append(static_cast<KyrCell*>(solid_.faces[i]->GetInterface()));
    return faces;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid solid_;
};

// Faces 0 (z = 0) and 2 (y = 0) share an edge, face 1 (z = 1) is apart from face 0 but not from
// face 2: {0, 2} is one set, {0, 1} two.
TEST_F(KyrVqConnectedCellsExportedTest, GroupCells_OneSetOrRefusedWithNone) {
  struct Row {
    const char* name;
    std::vector<int> faces;
    long answer;
  };
  for (const Row& row : {Row{"adjacent", {0, 2}, 0}, Row{"one face", {3}, 0},
                         Row{"apart", {0, 1}, static_cast<long>(0x80004005)}}) {
    SCOPED_TRACE(row.name);
    KyrListPtrKyrCell faces;
    for (int f : row.faces) faces.Append(Faces({f})[1]);
    KyrConnectedCellsIterator* group = reinterpret_cast<KyrConnectedCellsIterator*>(8);
    EXPECT_EQ(GroupCells(brep_.BodyItf(), faces, nullptr, group), row.answer);
    if (row.answer != 0) {
      EXPECT_EQ(group, nullptr);
      continue;
    }
    ASSERT_NE(group, nullptr);
    std::unique_ptr<KyrConnectedCellsIterator> owned(group);
    ASSERT_EQ(group->Size(), faces.Size());
    for (KyrCell* face : faces) {
      bool found = false;
      for (int i = 1; i <= group->Size(); ++i) found = found || (*group)[i] == face;
      EXPECT_TRUE(found);
    }
  }
  // Orientations of another count than the cells are refused by the grouping itself.
  KyrRawCollKyrLONG32 orientations;
  orientations.Append(1);
  KyrConnectedCellsIterator* group = nullptr;
  EXPECT_ANY_THROW(GroupCells(brep_.BodyItf(), Faces({0, 2}), &orientations, group));
  EXPECT_EQ(group, nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST_F(KyrVqConnectedCellsExportedTest, StabilizedVertexIterator_OrderIgnoresTheStorageOfTheUses) {
  KyrVqVertex* corner = brep_.Vertex(KyrMathPoint(1, 0, 1));
  auto* vertex = static_cast<KyrVertex*>(corner->GetInterface());
  auto* configuration = new KyrSoftwareConfiguration();
  auto walk = [&]() {
    std::unique_ptr<KyrVertexIterator> iterator(
        CreateStabilizedVertexIterator(brep_.BodyItf(), vertex, configuration, 1));
    std::vector<KyrCell*> cells;
    if (!iterator) return cells;
    EXPECT_EQ(iterator->GetVertex(), vertex);
    EXPECT_EQ(iterator->GetBody(), brep_.BodyItf());
    while (KyrCell* cell = iterator->Next()) cells.push_back(cell);
    return cells;
  };
  const std::vector<KyrCell*> first = walk();
  ASSERT_EQ(first.size(), 6u);
  KyrSubdArrayMemVertexP& uses = corner->GetSubdVertices();
  for (int i = 0, j = uses.GetCount() - 1; i < j; ++i, --j) std::swap(uses[i], uses[j]);
  EXPECT_EQ(walk(), first);
  for (int i = 0, j = uses.GetCount() - 1; i < j; ++i, --j) std::swap(uses[i], uses[j]);

  EXPECT_EQ(CreateStabilizedVertexIterator(nullptr, vertex, configuration, 0), nullptr);
  EXPECT_EQ(CreateStabilizedVertexIterator(brep_.BodyItf(), nullptr, configuration, 0), nullptr);
  EXPECT_EQ(CreateStabilizedVertexIterator(brep_.BodyItf(), vertex, nullptr, 0), nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 3);
  configuration->Release();
}

}  // namespace
