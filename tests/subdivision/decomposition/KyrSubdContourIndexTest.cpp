// The placing of many contours in one region, where the region finds the children to test
// through its index of boxes and first points: every layout gives the tree that the squares'
// nesting gives, in the children's order and with the bars' positions left as the placing
// without quick answers leaves them (the same layout run again far away, outside any placing
// scope, where each position is worked out).

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "../core/KyrSubdTestOccurrence.h"
#include "KyrSubdBar.h"
#include "KyrSubdConnector.h"
#include "KyrSubdContour.h"
#include "KyrSubdLaidBarsFixture.h"
#include "KyrSubdPath.h"

using KyrSubdTest::CodeOf;

namespace {

// A square: its low corner and its side.
struct Square {
  double x;
  double y;
  double side;
};

struct IndexRow {
  const char* name;
  std::vector<Square> squares;  // in the order they are placed
  int regionless = 0;           // the first ones have no region (nothing descends into them)
};
void PrintTo(const IndexRow& row, std::ostream* os) { *os << row.name; }

// Unit squares at pitch 2 over `n` x `n` cells from (x, y).
std::vector<Square> Holes(int n, double x = 0, double y = 0) {
  std::vector<Square> squares;
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) squares.push_back({x + 2.0 * i, y + 2.0 * j, 1.0});
  return squares;
}

std::vector<Square> Join(std::vector<std::vector<Square>> parts) {
  std::vector<Square> all;
  for (auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// The squares in a fixed scrambled order (a stride prime to their count).
std::vector<Square> Scrambled(const std::vector<Square>& squares) {
  std::vector<Square> out;
  const std::size_t n = squares.size();
  std::size_t stride = 7;
  while (n % stride == 0) ++stride;
  for (std::size_t k = 0; k < n; ++k) out.push_back(squares[(k * stride) % n]);
  return out;
}

// Containers of 4 x 4 holes (side 7.6 from 0.2 before the block's first hole).
std::vector<Square> Blocks(int n) {
  std::vector<Square> squares;
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) squares.push_back({8.0 * i - 0.2, 8.0 * j - 0.2, 7.6});
  return squares;
}

// Containers of side 1.5 at pitch 3 over `n` x `n`, and in each two holes near opposite
// corners, placed after the containers.
std::vector<Square> Cornered(int n) {
  std::vector<Square> squares;
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) squares.push_back({3.0 * i, 3.0 * j, 1.5});
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      squares.push_back({3.0 * i + 0.01, 3.0 * j + 0.01, 0.5});
      squares.push_back({3.0 * i + 1.2, 3.0 * j + 1.2, 0.25});
    }
  return squares;
}

const IndexRow kRows[] = {
    {"DisjointHoles", Holes(8)},
    {"HolesThenAContainerOverAQuarter", Join({Holes(8), {{-0.5, -0.5, 7.8}}})},
    {"HolesThenContainersOfBlocks", Join({Holes(8), Blocks(2)})},
    {"FarHolesThenContainersThenTheirHoles", Join({Holes(6, 100, 0), Blocks(2), Holes(8)})},
    {"AContainerFirstThenItsHoles", Join({{{-1, -1, 17}}, Holes(8)})},
    {"ThreeLevelsScrambled", Scrambled(Join({Holes(8), Blocks(2), {{-1, -1, 17}}}))},
    {"AllHolesOnOneContainerPlacedMidway",
     Join({Holes(4, 40, 40), Holes(8), {{-0.5, -0.5, 16}}, Holes(4, 60, 60)})},
    {"HolesAtTheEdgesOfSmallContainers", Join({Holes(6, 100, 0), Cornered(4)})},
    {"RegionlessHolesThenAContainerOverAQuarter", Join({Holes(8), Blocks(1)}), 64},
    {"RegionlessHolesThenAContainerOverOne", Join({Holes(8), {{-0.2, -0.2, 1.4}}}), 64},
    {"RegionlessHolesThenNestedContainers", Join({Holes(8), Blocks(2), {{-1, -1, 17}}}), 64},
};

class KyrSubdContourIndexTest : public KyrSubdLaidBarsTest,
                                public ::testing::WithParamInterface<IndexRow> {
 protected:
  // A contour max around the square moved by `dx`, with one region of its own.
  KyrSubdContourMax* Max(const Square& s, double dx, bool region) {
    const double x = s.x + dx;
    auto* contour = new KyrSubdContourMax(
        PathAround({{x, s.y}, {x + s.side, s.y}, {x + s.side, s.y + s.side}, {x, s.y + s.side}}),
        1);
    if (region) {
      regions_.push_back(std::make_unique<KyrSubdContourMin>(nullptr));
      contour->_Regions.Add(regions_.back().get());
    }
    made_.emplace_back(contour);
    return contour;
  }
  // The tree below `region` as the squares' numbers, children in order.
  static std::string Tree(KyrSubdContourMin* region, const std::map<KyrSubdContour*, int>& number) {
    std::string out = "(";
    for (int i = 0; i < region->_Children.GetCount(); ++i) {
      KyrSubdContourMax* child = region->_Children[i];
      out += std::to_string(number.at(child));
      for (int r = 0; r < child->_Regions.GetCount(); ++r) out += Tree(child->_Regions[r], number);
      out += " ";
    }
    return out + ")";
  }
  // The positions of the bars and of their start connectors, contour by contour.
  static std::string Positions(const std::vector<KyrSubdContourMax*>& contours) {
    std::string out;
    for (KyrSubdContourMax* contour : contours) {
      for (int i = 0; i < contour->_Path->GetBarCount(); ++i) {
        const KyrSubdBar* bar = contour->_Path->GetBar(i);
        out += std::to_string(static_cast<int>(bar->_Position));
        out += std::to_string(static_cast<int>(bar->_StartConnector->_Position));
      }
      out += "|";
    }
    return out;
  }

  std::vector<std::unique_ptr<KyrSubdContourMin>> regions_;
  std::vector<std::unique_ptr<KyrSubdContourMax>> made_;
};

TEST_P(KyrSubdContourIndexTest, Insert_GivesTheNestingOfTheSquaresAsWithoutQuickAnswers) {
  const std::vector<Square>& squares = GetParam().squares;
  const int n = static_cast<int>(squares.size());
  ASSERT_GE(n, 40) << "enough children for the index";
  // The same layout twice: placed in a placing scope, and far away without one.
  std::vector<KyrSubdContourMax*> placed, worked;
  std::map<KyrSubdContour*, int> number;
  for (int k = 0; k < n; ++k) {
    const bool region = k >= GetParam().regionless;
    placed.push_back(Max(squares[k], 0.0, region));
    worked.push_back(Max(squares[k], 1000.0, region));
    number[placed.back()] = number[worked.back()] = k;
  }
  // Positions set by the carving; the placing resets those of the paths it asks about.
  for (auto* list : {&placed, &worked})
    for (KyrSubdContourMax* contour : *list)
      for (int i = 0; i < contour->_Path->GetBarCount(); ++i) {
        KyrSubdBar* bar = contour->_Path->GetBar(i);
        bar->_Position = KyrSubdPositionIn;
        bar->_StartConnector->_Position = KyrSubdPositionIn;
      }
  KyrSubdContourMin withScope(nullptr), withoutScope(nullptr);
  InSession([&] {
    {
      const KyrSubdPath::PlacingScope placing;
      for (KyrSubdContourMax* contour : placed)
        ASSERT_EQ(CodeOf([&] { withScope.Insert(contour); }), 0u);
    }
    for (KyrSubdContourMax* contour : worked)
      ASSERT_EQ(CodeOf([&] { withoutScope.Insert(contour); }), 0u);
  });
  // Each square lies in the region of the smallest square holding it.
  std::map<KyrSubdContour*, KyrSubdContour*> parentOf;
  std::vector<KyrSubdContourMin*> regions = {&withScope};
  std::map<KyrSubdContourMin*, KyrSubdContour*> ownerOf = {{&withScope, nullptr}};
  while (!regions.empty()) {
    KyrSubdContourMin* region = regions.back();
    regions.pop_back();
    for (int i = 0; i < region->_Children.GetCount(); ++i) {
      KyrSubdContourMax* child = region->_Children[i];
      parentOf[child] = ownerOf[region];
      for (int r = 0; r < child->_Regions.GetCount(); ++r) {
        ownerOf[child->_Regions[r]] = child;
        regions.push_back(child->_Regions[r]);
      }
    }
  }
  ASSERT_EQ(static_cast<int>(parentOf.size()), n);
  for (int k = 0; k < n; ++k) {
    const Square& s = squares[k];
    int expected = -1;
    for (int m = 0; m < n; ++m) {
      const Square& o = squares[m];
      if (m == k || m < GetParam().regionless || o.side <= s.side) continue;
      if (o.x < s.x && o.y < s.y && o.x + o.side > s.x + s.side && o.y + o.side > s.y + s.side &&
          (expected < 0 || o.side < squares[expected].side))
        expected = m;
    }
    KyrSubdContour* parent = parentOf[placed[k]];
    EXPECT_EQ(parent ? number[parent] : -1, expected) << "square " << k;
  }
  EXPECT_EQ(Tree(&withScope, number), Tree(&withoutScope, number));
  EXPECT_EQ(Positions(placed), Positions(worked));
}

INSTANTIATE_TEST_SUITE_P(Layouts, KyrSubdContourIndexTest, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
