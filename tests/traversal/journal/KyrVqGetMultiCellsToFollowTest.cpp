// The cells to follow of several bodies in one scan: a solid gives its faces, a skin its faces
// and border edges, a wire its edges and end vertices; each body keyed in list order, nulls and
// repeats skipped; the exported entry gives the same table.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "HashTableAssocTable.h"
#include "KyrAdaptiveHashTable.h"
#include "KyrBody.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrListTypes.h"
#include "KyrMathPoint.h"
#include "KyrSubdPrivateExported.h"
#include "KyrTestBrep.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqGetMultiCellsToFollow.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrVqTopology.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"

namespace {

using Objects = std::set<KyrIOrxObject*>;

// A cube, an open shell and a wire, each in a body of its own, and the cells each must give.
class Models {
 public:
  Models() {
    for (KyrVqFace* face : cube_.MakeClosedCube().faces) cubeCells_.insert(face->GetInterface());

    KyrVqShell* shell = skin_.MakeOpenShell();
    std::map<KyrVqEdge*, int> uses;
    for (int i = 1; i <= shell->GetNbFaces(); ++i) {
      KyrVqFace* face = shell->GetFaceImpl(i);
      skinCells_.insert(face->GetInterface());
      for (KyrVqLoop* loop : KyrTestBrep::Loops(face))
        for (int j = 1; j <= loop->GetNbCellUses(); ++j)
          ++uses[static_cast<KyrVqEdge*>(loop->GetCellImpl(j))];
    }
    for (const auto& [edge, count] : uses)
      if (count == 1) skinCells_.insert(edge->GetInterface());

    wire_.MakeWire();
    const KyrMathPoint corners[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {1, 1, 1}};
    for (int i = 0; i < 3; ++i)
      wireCells_.insert(wire_.Edge(corners[i], corners[i + 1])->GetInterface());
    wireCells_.insert(wire_.Vertex(corners[0])->GetInterface());
    wireCells_.insert(wire_.Vertex(corners[3])->GetInterface());
  }

  KyrGeoFactory factory_;
  KyrTestBrep cube_{factory_};
  KyrTestBrep skin_{factory_};
  KyrTestBrep wire_{factory_};
  Objects cubeCells_;
  Objects skinCells_;
  Objects wireCells_;
};

// The set of `key` in `table` as objects, in the table's order.
std::vector<KyrIOrxObject*> CellsOf(const HashTableAssocTable& table, void* key) {
  std::vector<KyrIOrxObject*> cells;
  const KyrAdaptiveHashTable* set = table.GetTable(key);
  for (int i = 0; set && i < set->Size(); ++i)
    cells.push_back(static_cast<KyrIOrxObject*>(set->Get(i)));
  return cells;
}

int DimensionOf(KyrIOrxObject* object) {
  return static_cast<KyrVqTopology*>(object->GetBoundImplementation())->GetDimension();
}

struct BodiesRow {
  const char* name;
  std::vector<char> bodies;  ///< 'C' cube, 'S' skin, 'W' wire, '0' null, in list order
  std::vector<char> keys;    ///< the bodies keyed in the table, in its order
};
void PrintTo(const BodiesRow& row, std::ostream* os) { *os << row.name; }

class KyrVqGetMultiCellsToFollowTest : public ::testing::TestWithParam<BodiesRow> {
 protected:
  KyrBody* BodyOf(char letter) const {
    return letter == 'C'   ? models_.cube_.BodyItf()
           : letter == 'S' ? models_.skin_.BodyItf()
           : letter == 'W' ? models_.wire_.BodyItf()
                           : nullptr;
  }
  const Objects& CellsExpected(char letter) const {
    return letter == 'C'   ? models_.cubeCells_
           : letter == 'S' ? models_.skinCells_
                           : models_.wireCells_;
  }
  Models models_;
};

TEST_P(KyrVqGetMultiCellsToFollowTest, Bodies_EachKeyedWithItsCellsFacesFirst) {
  const BodiesRow& row = GetParam();
  KyrListPtrKyrBody bodies;
  for (char letter : row.bodies) bodies.Append(BodyOf(letter));
  HashTableAssocTable table(31);
  KyrVqGetMultiCellsToFollow(bodies, table);

  ASSERT_EQ(table.Size(), static_cast<int>(row.keys.size()));
  for (int i = 0; i < table.Size(); ++i) {
    const char letter = row.keys[static_cast<std::size_t>(i)];
    SCOPED_TRACE(std::string(1, letter));
    ASSERT_EQ(table.Get(i), static_cast<void*>(BodyOf(letter)));
    const std::vector<KyrIOrxObject*> cells = CellsOf(table, BodyOf(letter));
    EXPECT_EQ(Objects(cells.begin(), cells.end()), CellsExpected(letter));
    EXPECT_EQ(cells.size(), CellsExpected(letter).size());
    for (std::size_t j = 1; j < cells.size(); ++j)
      EXPECT_GE(DimensionOf(cells[j - 1]), DimensionOf(cells[j]));
  }

  HashTableAssocTable exported(31);
  KyrSubdPrivateExported::GetMultiCellsToFollow(bodies, exported);
  ASSERT_EQ(exported.Size(), table.Size());
  for (int i = 0; i < table.Size(); ++i)
    EXPECT_EQ(CellsOf(exported, table.Get(i)), CellsOf(table, table.Get(i)));
}

INSTANTIATE_TEST_SUITE_P(
    Lists, KyrVqGetMultiCellsToFollowTest,
    ::testing::Values(BodiesRow{"Solid_Faces", {'C'}, {'C'}},
                      BodiesRow{"Skin_FacesAndBorderEdges", {'S'}, {'S'}},
                      BodiesRow{"Wire_EdgesAndEndVertices", {'W'}, {'W'}},
                      BodiesRow{"ThreeBodies_ListOrder", {'W', 'C', 'S'}, {'W', 'C', 'S'}},
                      BodiesRow{"NullAndRepeat_Skipped", {'0', 'S', 'C', 'S', '0'}, {'S', 'C'}},
                      BodiesRow{"Empty_Nothing", {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
