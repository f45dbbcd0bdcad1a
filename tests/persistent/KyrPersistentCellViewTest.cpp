// The views of persistent cells: the only-cell and list forms, the hash table from the tenth
// cell, types combined by level, orientations, clones.

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "KyrCloneManager.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPersistentCellView.h"
#include "KyrPersistentTestFixture.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"

namespace {

// Drives a KyrPersistentCellView with the edges of a cube and checks what it reports back. Cells
// go in through SetCells with a list of orientations, and sometimes one of types, matched to the
// cells by place; the getters then return lists that are compared in order. The parameterised
// suite below derives from this fixture to reuse its helpers.
class KyrPersistentCellViewTest : public KyrPersistentTest {
 protected:
  /// The 12 edges of the unit cube.
  std::vector<KyrCell*> CubeEdges() {
    brep_.MakeClosedCube();
    KyrListPtrKyrCell edges;
    brep_.BodyItf()->GetAllCells(edges, 1);
    // Copied into a vector, so the tests index edges from 0, while the positions a view reports
    // start at 1. The vector holds plain pointers and takes no reference of its own.
    return std::vector<KyrCell*>(edges.begin(), edges.end());
  }
  static KyrListPtrKyrCell ListOf(std::initializer_list<KyrCell*> cells) {
    KyrListPtrKyrCell list;
    for (KyrCell* c : cells) list.Append(c);
    return list;
  }
  static KyrRawCollint Ints(std::initializer_list<int> values) {
    KyrRawCollint list;
    for (int v : values) list.Append(v);
    return list;
  }
};

TEST_F(KyrPersistentCellViewTest, SecondDistinctCell_SwitchesToTheListForGood) {
  std::vector<KyrCell*> e = CubeEdges();
  KyrPersistentCellView view(*factory_, context_);
  view.SetCells(ListOf({e[0]}), Ints({-1}));
  EXPECT_EQ(view.GetOnlyCell(), e[0]);
  view.SetCells(ListOf({e[0]}), Ints({1}));  // the same cell again changes nothing
  EXPECT_EQ(view.GetOnlyCell(), e[0]);
  // The orientation 1 given with the repeated e[0] was dropped, so the list read below is -1, 1.
  view.SetCells(ListOf({e[1]}), Ints({1}));
  EXPECT_EQ(view.GetOnlyCell(), nullptr);
  KyrListPtrKyrCell cells;
  view.GetCells(cells);
  EXPECT_EQ(cells, ListOf({e[0], e[1]}));
  KyrRawCollint orientations;
  view.GetOrientations(orientations);
  EXPECT_EQ(orientations, Ints({-1, 1}));
  int position = 0;
  EXPECT_TRUE(view.IsContainingCell(e[1], &position));
  EXPECT_EQ(position, 2);
  view.RemoveCell(e[1]);
  // One cell is left, yet the only-cell form does not come back: a null GetOnlyCell does not mean
  // an empty view, and GetNbCells has to tell.
  EXPECT_EQ(view.GetOnlyCell(), nullptr);
  EXPECT_EQ(view.GetNbCells(), 1);
  EXPECT_TRUE(view.IsContainingCell(e[0], &position));
  EXPECT_EQ(position, 1);
}

TEST_F(KyrPersistentCellViewTest, TenthCell_MakesTheHashTable) {
  std::vector<KyrCell*> e = CubeEdges();
  KyrPersistentCellView view(*factory_, context_);
  for (int i = 0; i < 9; ++i) view.SetCells(ListOf({e[i]}), Ints({1}));
  // No position can be -5, so finding it unchanged after a call proves that the position was not
  // written.
  int position = -5;
  EXPECT_TRUE(view.IsContainingCell(e[8], &position));
  EXPECT_EQ(position, 9);
  view.SetCells(ListOf({e[9]}), Ints({1}));
  // Set again because the search in the list left 9 here.
  position = -5;
  EXPECT_TRUE(view.IsContainingCell(e[9], &position));
  EXPECT_EQ(position, -5) << "answered from the hash table";
  EXPECT_FALSE(view.IsContainingCell(e[10], &position));
  view.RemoveCell(e[3]);
  EXPECT_FALSE(view.IsContainingCell(e[3]));
  EXPECT_TRUE(view.IsContainingCell(e[4]));
  EXPECT_EQ(view.GetNbCells(), 9);
}

TEST_F(KyrPersistentCellViewTest, InvertTwice_RestoresEveryOrientation) {
  std::vector<KyrCell*> e = CubeEdges();
  KyrPersistentCellView view(*factory_, context_);
  // The third orientation, 0, has no opposite and must stay 0 through both inversions.
  view.SetCells(ListOf({e[0], e[1], e[2]}), Ints({1, -1, 0}));
  view.InvertOrientations();
  KyrRawCollint once;
  view.GetOrientations(once);
  EXPECT_EQ(once, Ints({-1, 1, 0}));
  view.InvertOrientations();
  KyrRawCollint twice;
  view.GetOrientations(twice);
  EXPECT_EQ(twice, Ints({1, -1, 0}));
}

TEST_F(KyrPersistentCellViewTest, FirstTypedCell_EarlierCellsGetTypeZero) {
  std::vector<KyrCell*> e = CubeEdges();
  KyrPersistentCellView view(*factory_, context_);
  view.SetCells(ListOf({e[0], e[1]}), Ints({1, 1}));
  EXPECT_FALSE(view.IsCellsTypeDefined());
  KyrRawCollint four = Ints({4});
  // The first typed cell makes the view fill in 0 for the two cells before it, which keeps types
  // and cells matched by place.
  view.SetCells(ListOf({e[2]}), Ints({1}), &four);
  KyrRawCollint types;
  view.GetTypes(types);
  EXPECT_EQ(types, Ints({0, 0, 4}));
  view.SetCells(ListOf({e[3]}), Ints({1}));
  // The list still holds the three types read before; four entries afterwards show that GetTypes
  // replaces the content instead of appending to it.
  view.GetTypes(types);
  EXPECT_EQ(types, Ints({0, 0, 4, 0}));
  int common = -2;
  view.GetCommonType(e[2], common);
  EXPECT_EQ(common, 4);
  // The stored type 0 of e[0] is answered as -1 here, unlike in GetTypes, which gives the 0
  // itself.
  view.GetCommonType(e[0], common);
  EXPECT_EQ(common, -1);
}

// A cell added again to a view: its type combined with the new one, by level.
struct TypeCase {
  const char* name;
  bool newLevel;  // at or above the level that orders types
  int first;      // type of the first addition (-100: none)
  int second;     // type of the second addition (-100: none)
  int stored;     // -100: the view has no types
};
// GoogleTest finds this by argument lookup, so it has to stay in the namespace of TypeCase;
// without it a failing case would be printed as raw bytes.
void PrintTo(const TypeCase& c, std::ostream* os) { *os << c.name; }

class KyrPersistentViewTypes : public KyrPersistentCellViewTest,
                               public ::testing::WithParamInterface<TypeCase> {};

TEST_P(KyrPersistentViewTypes, SameCellTwice) {
  const TypeCase& c = GetParam();
  // One below the threshold is the highest level with the old rule. It is set before the view
  // exists, so both additions run under it.
  if (!c.newLevel) UseLevel("DifferentTypesOrders", KyrOrxVersionLevel_GMTessform_Cobalt_10 - 1);
  std::vector<KyrCell*> e = CubeEdges();
  KyrPersistentCellView view(*factory_, context_);
  KyrRawCollint first = Ints({c.first});
  KyrRawCollint second = Ints({c.second});
  view.SetCells(ListOf({e[0]}), Ints({1}), c.first == -100 ? nullptr : &first);
  // The opposite orientation is given on purpose, to show that the first one wins.
  view.SetCells(ListOf({e[0]}), Ints({-1}), c.second == -100 ? nullptr : &second);
  EXPECT_EQ(view.GetNbCells(), 1);
  KyrRawCollint orientations;
  view.GetOrientations(orientations);
  EXPECT_EQ(orientations, Ints({1})) << "the orientation stays";
  // A pointer separates a view without types, which leaves it null, from a stored type 0.
  int* type = nullptr;
  view.GetTypeOfCell(e[0], type);
  if (c.stored == -100) {
    EXPECT_EQ(type, nullptr);
    return;
  }
  ASSERT_NE(type, nullptr);
  EXPECT_EQ(*type, c.stored);
}

// At the new level the rows fit keeping the smaller type, with a missing one counted as 0: 3 and 5
// give 3 in either order, 3 and none give 0, -4 and none give -4. At the old level two different
// types give -1. Two untyped additions leave the view without types.
INSTANTIATE_TEST_SUITE_P(Cases, KyrPersistentViewTypes,
                         ::testing::Values(TypeCase{"ThreeThenFive", true, 3, 5, 3},
                                           TypeCase{"FiveThenThree", true, 5, 3, 3},
                                           TypeCase{"ThreeThenFiveOldLevel", false, 3, 5, -1},
                                           TypeCase{"SameType", false, 3, 3, 3},
                                           TypeCase{"PositiveThenNone", true, 3, -100, 0},
                                           TypeCase{"NegativeThenNone", true, -4, -100, -4},
                                           TypeCase{"PositiveThenNoneOldLevel", false, 3, -100, -1},
                                           TypeCase{"NoneThenNone", true, -100, -100, -100},
                                           TypeCase{"NoneThenFive", true, -100, 5, 0},
                                           TypeCase{"NoneThenFiveOldLevel", false, -100, 5, -1}),
                         [](const ::testing::TestParamInfo<TypeCase>& info) {
                           // The name becomes part of the test's name, so it must be unique and
                           // hold no spaces.
                           return info.param.name;
                         });

TEST_F(KyrPersistentCellViewTest, Clone_IndependentCopyWithReportedOrientationsAndTypes) {
  std::vector<KyrCell*> e = CubeEdges();
  KyrPersistentCellView view(*factory_, context_);
  KyrRawCollint types = Ints({2, 3});
  view.SetCells(ListOf({e[0], e[1]}), Ints({1, -1}), &types);
  KyrAutoBaseThreadContext other(geoFactory_, 1);
  KyrPersistentCellView* clone = view.Clone(nullptr, &other);
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(clone->GetThreadContext(), &other);
  // The original is emptied before the clone is read, so storage shared between them would show up
  // as missing cells.
  view.Clear();
  KyrListPtrKyrCell cells;
  clone->GetCells(cells);
  EXPECT_EQ(cells, ListOf({e[0], e[1]}));
  KyrRawCollint orientations;
  clone->GetOrientations(orientations);
  EXPECT_EQ(orientations, Ints({1, -1}));
  KyrRawCollint cloneTypes;
  clone->GetTypes(cloneTypes);
  EXPECT_EQ(cloneTypes, Ints({2, 3}));
  // The caller owns the clone, and must delete it while the context it was given, a local of this
  // test, still exists.
  delete clone;
}

TEST_F(KyrPersistentCellViewTest, HeldCells_KeepAReferenceUntilCleared) {
  std::vector<KyrCell*> e = CubeEdges();
  // AddRef returns the count after the increment, so subtracting 1 gives the count before the
  // call; the Release that follows each reading undoes it.
  const unsigned long before = e[0]->AddRef() - 1;
  e[0]->Release();
  {
    // The inner block ends the view's life, so its destructor alone has to give the references
    // back.
    KyrPersistentCellView view(*factory_, context_);
    view.SetCells(ListOf({e[0], e[1]}), Ints({1, 1}));
    EXPECT_EQ(e[0]->AddRef() - 1, before + 1);
    e[0]->Release();
  }
  EXPECT_EQ(e[0]->AddRef() - 1, before);
  e[0]->Release();
}

}  // namespace
