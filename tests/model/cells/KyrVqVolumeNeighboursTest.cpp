// The common borders of two volumes, on two cubes sharing a face.

#include <gtest/gtest.h>

#include "KyrCell.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrOrxnull.h"
#include "KyrTestBrep.h"
#include "KyrVqVolume.h"

namespace {

// One case of the table. The depth is how far below the volumes the common cells are sought: 1
// reaches the faces, 2 the edges as well, 3 the vertices too. The dimension keeps the cells of
// that dimension, and -1 filters nothing.
struct BorderRow {
  const char* name;
  short depth;
  short dimension;
  bool itself;
  int count;
};
void PrintTo(const BorderRow& row, std::ostream* os) { *os << row.name; }

class KyrVqVolumeBordersTest : public ::testing::TestWithParam<BorderRow> {};

TEST_P(KyrVqVolumeBordersTest, CommonBorderCells_CountsByDepthAndDimension) {
  KyrOrxnullHooks::Reset();
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  const KyrTestBrep::Solid cubes = brep.MakeTwoCubes();
  ASSERT_EQ(cubes.volumes.size(), 2u);
  const BorderRow& row = GetParam();
  KyrVqVolume* first = cubes.volumes[0];
  // A volume paired with itself shares its whole border, so those rows expect the counts of a full
  // cube.
  KyrVqVolume* second = row.itself ? first : cubes.volumes[1];
  KyrListPtrKyrCell cells;
  first->GetCommonBorderCells(static_cast<KyrCell*>(second->GetInterface()), row.depth, cells,
                              row.dimension);
  EXPECT_EQ(cells.Size(), row.count);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// The cubes share 1 face with its 4 edges and 4 vertices: depth 2 unfiltered gives 1 + 4 = 5,
// which dimensions 1 and 2 split into 4 and 1. The 12 edges of a cube against itself show that an
// edge reached from two faces counts once.
INSTANTIATE_TEST_SUITE_P(
    TwoCubes, KyrVqVolumeBordersTest,
    ::testing::Values(BorderRow{"SharedFace", 1, -1, false, 1},
                      BorderRow{"SharedFaceAndItsEdges", 2, -1, false, 5},
                      BorderRow{"EdgesOnly", 2, 1, false, 4},
                      BorderRow{"FacesOnlyAtDepthTwo", 2, 2, false, 1},
                      BorderRow{"VerticesAtDepthThree", 3, 0, false, 4},
                      BorderRow{"ItselfFaces", 1, -1, true, 6},
                      BorderRow{"ItselfEdges", 2, 1, true, 12},
                      BorderRow{"ItselfVertices", 3, 0, true, 8}),
    [](const ::testing::TestParamInfo<BorderRow>& info) { return info.param.name; });

}  // namespace
