// The order of wires and their reference edges: the reference edge of each kind of wire, with
// the chord and centre tie breaks and the older chord rule; the ranks of sets of wires under
// every permutation of the input (ties on every criterion keep the input positions), with the
// older level that splits one tied group per criterion.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>
#include <ostream>
#include <string>
#include <vector>

#include "KyrEdge.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMathPoint.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrRawColl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestWires.h"
#include "KyrTopData.h"
#include "KyrVqEdge.h"
#include "KyrVqTools.h"
#include "KyrVqWire.h"
#include "KyrWire.h"

namespace {

using Points = std::vector<KyrMathPoint>;

KyrWire* Itf(KyrVqWire* wire) { return static_cast<KyrWire*>(wire->GetInterface()); }
KyrEdge* EdgeAt(KyrVqWire* wire, int index) { return static_cast<KyrEdge*>(wire->GetCell(index)); }

// Topological data whose level for the wire order is `level` (-1: the newest).
class LevelData {
 public:
  explicit LevelData(int level) : configuration_(new KyrSoftwareConfiguration()) {
    if (level >= 0) configuration_->SetOrxLevel("inutile", level);
    data_.SetSoftwareConfiguration(configuration_);
  }
  ~LevelData() { configuration_->Release(); }
  const KyrTopData& Data() const { return data_; }

 private:
  KyrSoftwareConfiguration* configuration_;
  KyrTopData data_;
};

class KyrVqToolsWireOrderFixture {
 protected:
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestWires wires_{factory_, brep_.Body()};
};

// ---- Reference edges -------------------------------------------------------------------------

struct ReferenceCase {
  const char* name;
  Points points;
  bool closed;
  int level;
  int expectedEdge;  // position of the reference edge in the wire, from 1
};
void PrintTo(const ReferenceCase& c, std::ostream* os) { *os << c.name; }

// The triangle A B C with AB = 5, BC = 5 - res/2 and CA = 1 (res the default resolution).
Points NearTiedTriangle() {
  const double eps = 0.0005;
  const double x = (1 + 10 * eps - eps * eps) / 10;
  return {{0, 0, 0}, {5, 0, 0}, {x, std::sqrt(1 - x * x), 0}};
}

class KyrVqToolsReferenceEdge : public KyrVqToolsWireOrderFixture,
                                public ::testing::TestWithParam<ReferenceCase> {};

TEST_P(KyrVqToolsReferenceEdge, Wire_ReferenceEdgeChosen) {
  const ReferenceCase& c = GetParam();
  KyrVqWire* wire = wires_.Polyline(c.points, c.closed);
  ASSERT_EQ(wire->IsClosed() != 0, c.closed);
  LevelData level(c.level);
  KyrListPtrKyrWire wires;
  wires.Append(Itf(wire));
  KyrRawCollint order;
  KyrListPtrKyrEdge references;
  KyrVqTools::GetWireOrderAndReferenceEdge(level.Data(), wires, order, references);
  ASSERT_EQ(order.Size(), 1);
  EXPECT_EQ(order[1], 1);
  ASSERT_EQ(references.Size(), 1);
  EXPECT_EQ(references[1], EdgeAt(wire, c.expectedEdge));
}

// Chords run in wire order. Equal longest chords tie on the centre x, then y, then z; the first
// tied edge sets the runner-up one unit below itself, so it keeps the choice on a coordinate
// where it is the largest even by less than 2 resolutions.
INSTANTIATE_TEST_SUITE_P(
    Table, KyrVqToolsReferenceEdge,
    ::testing::Values(
        ReferenceCase{"OpenWire_FirstEdgeNotLongest",
                      {{0, 0, 0}, {1, 0, 0}, {1, 5, 0}, {1, 5, 9}},
                      false,
                      -1,
                      1},
        ReferenceCase{"Closed_LongestChord", {{4, 0, 0}, {4, 3, 0}, {0, 0, 0}}, true, -1, 2},
        ReferenceCase{"Chords10_10_4_LaterLargerCentreX",
                      {{9.2, std::sqrt(15.36), 0}, {0, 0, 0}, {10, 0, 0}},
                      true,
                      -1,
                      2},
        ReferenceCase{"Chords10_4_10_FirstLargerCentreX",
                      {{0, 0, 0}, {10, 0, 0}, {9.2, std::sqrt(15.36), 0}},
                      true,
                      -1,
                      1},
        ReferenceCase{"Chords10_10_4_BelowFPControl_EqualChordTakesOver",
                      {{9.2, std::sqrt(15.36), 0}, {0, 0, 0}, {10, 0, 0}},
                      true,
                      KyrOrxVersionLevel_EdgeOrder_FPControl - 1,
                      2},
        ReferenceCase{"TiedChordsEqualX_LargerY", {{0, 0, 0}, {2, 1, 0}, {0, 2, 0}}, true, -1, 2},
        ReferenceCase{
            "TiedChordsEqualXY_LargerZ", {{0, 0, 0}, {2, 0, 0}, {2, 0, 1}, {0, 0, 1}}, true, -1, 3},
        ReferenceCase{"TiedOnEveryCoordinate_FirstEdge", {{0, 0, 0}, {3, 0, 0}}, true, -1, 1},
        ReferenceCase{"NearTiedBelowFPControl_FirstChordKept", NearTiedTriangle(), true,
                      KyrOrxVersionLevel_EdgeOrder_FPControl - 1, 1},
        ReferenceCase{"NearTiedAtFPControl_CentreXDecides", NearTiedTriangle(), true,
                      KyrOrxVersionLevel_EdgeOrder_FPControl, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Order of wires --------------------------------------------------------------------------

using Builder = std::function<std::vector<KyrVqWire*>(KyrTestWires&)>;

Points Square(double side, double x, double y, double z) {
  const double h = side / 2;
  return {{x - h, y - h, z}, {x + h, y - h, z}, {x + h, y + h, z}, {x - h, y + h, z}};
}
// A triangle centred on the origin of the plane z = 0, symmetric about the y axis.
Points Triangle(double size) {
  const double s = std::sqrt(3.0) * size;
  return {{0, 2 * size, 0}, {-s, -size, 0}, {s, -size, 0}};
}

struct OrderCase {
  const char* name;
  Builder build;
  int level;
  // The rank of each wire as built; empty when every permutation answers the input positions.
  std::vector<int> ranks;
};
void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }

class KyrVqToolsWireOrder : public KyrVqToolsWireOrderFixture,
                            public ::testing::TestWithParam<OrderCase> {};

// The ranks follow the wires whatever their input order, and so do the reference edges.
TEST_P(KyrVqToolsWireOrder, EveryPermutation_RanksFollowTheWires) {
  const OrderCase& c = GetParam();
  const std::vector<KyrVqWire*> built = c.build(wires_);
  const int n = static_cast<int>(built.size());
  LevelData level(c.level);

  std::vector<KyrEdge*> references;
  std::vector<int> permutation(n);
  std::iota(permutation.begin(), permutation.end(), 0);
  do {
    KyrListPtrKyrWire wires;
    for (const int w : permutation) wires.Append(Itf(built[w]));
    KyrRawCollint order;
    KyrListPtrKyrEdge edges;
    KyrVqTools::GetWireOrderAndReferenceEdge(level.Data(), wires, order, edges);
    ASSERT_EQ(order.Size(), n);
    ASSERT_EQ(edges.Size(), n);
    if (references.empty()) {
      references.resize(n);
      for (int k = 0; k < n; ++k) references[permutation[k]] = edges[k + 1];
    }
    for (int k = 0; k < n; ++k) {
      SCOPED_TRACE(::testing::Message() << "wire " << permutation[k] << " at position " << k + 1);
      EXPECT_EQ(order[k + 1], c.ranks.empty() ? k + 1 : c.ranks[permutation[k]]);
      EXPECT_EQ(edges[k + 1], references[permutation[k]]);
    }
  } while (std::next_permutation(permutation.begin(), permutation.end()));
}

INSTANTIATE_TEST_SUITE_P(
    Table, KyrVqToolsWireOrder,
    ::testing::Values(
        OrderCase{"SingleWire",
                  [](KyrTestWires& w) {
                    return std::vector<KyrVqWire*>{w.Polyline(Square(1, 0, 0, 0), true)};
                  },
                  -1,
                  {1}},
        OrderCase{"MoreEdgesFirst",
                  [](KyrTestWires& w) {
                    return std::vector<KyrVqWire*>{
                        w.Polyline({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {2, 1, 0}}, false),
                        w.Polyline(
                            {{0, 5, 0}, {1, 5, 0}, {1, 6, 0}, {2, 6, 0}, {2, 7, 0}, {3, 7, 0}},
                            false)};
                  },
                  -1,
                  {2, 1}},
        OrderCase{"LongerChordsFirst",
                  [](KyrTestWires& w) {
                    return std::vector<KyrVqWire*>{w.Polyline(Square(1, 0, 0, 0), true),
                                                   w.Polyline(Square(3, 10, 0, 0), true),
                                                   w.Polyline(Square(2, 20, 0, 0), true)};
                  },
                  -1,
                  {3, 1, 2}},
        OrderCase{"LargerMeanVertexX",
                  [](KyrTestWires& w) {
                    return std::vector<KyrVqWire*>{w.Polyline(Square(1, 0, 0, 0), true),
                                                   w.Polyline(Square(1, 5, 0, 0), true),
                                                   w.Polyline(Square(1, -5, 0, 0), true)};
                  },
                  -1,
                  {2, 1, 3}},
        OrderCase{"LargerMeanVertexZ",
                  [](KyrTestWires& w) {
                    return std::vector<KyrVqWire*>{w.Polyline(Square(1, 0, 0, 0), true),
                                                   w.Polyline(Square(1, 0, 0, 2), true)};
                  },
                  -1,
                  {2, 1}},
        // Same chords and vertex means; the mean of the edge centres differs in y.
        OrderCase{"LargerMeanEdgeCentreY",
                  [](KyrTestWires& w) {
                    return std::vector<KyrVqWire*>{
                        w.Polyline({{-1, 0, 0}, {0, 1, 0}, {1, 0, 0}}, false),
                        w.Polyline({{-1, 2.0 / 3, 0}, {0, -1.0 / 3, 0}, {1, 2.0 / 3, 0}}, false)};
                  },
                  -1,
                  {1, 2}},
        // One edge each, same chord: the end vertex of an open wire counts in its mean.
        OrderCase{"OpenWireMeanHoldsItsEndVertex",
                  [](KyrTestWires& w) {
                    return std::vector<KyrVqWire*>{w.Polyline({{0.6, 0, 0}, {-0.4, 0, 0}}, false),
                                                   w.Polyline({{0, 0, 0}, {1, 0, 0}}, false)};
                  },
                  -1,
                  {2, 1}},
        // The same triangle, once with its second edge used backwards: the vertices met are
        // the same, so the two stay tied to the end.
        OrderCase{"BackwardUse_StartsAtItsEndVertex",
                  [](KyrTestWires& w) {
                    const KyrMathPoint a(0, 0, 0), b(4, 0, 0), c(1, 3, 0);
                    return std::vector<KyrVqWire*>{
                        w.Polyline({a, b, c}, true),
                        w.Chain({w.NewEdge(a, b), w.NewEdge(c, b), w.NewEdge(c, a)}, {1, -1, 1})};
                  },
                  -1,
                  {}},
        // Two tied groups, each split by the chords only: the newer level splits both.
        OrderCase{"TwoTiedGroups_BothSplit",
                  [](KyrTestWires& w) {
                    return std::vector<KyrVqWire*>{
                        w.Polyline(Square(1, 0, 0, 0), true), w.Polyline(Square(2, 0, 0, 0), true),
                        w.Polyline(Triangle(1), true), w.Polyline(Triangle(2), true)};
                  },
                  -1,
                  {2, 1, 4, 3}},
        // Below the level, one tied group is split per criterion: the squares, tied after the
        // chords split the triangles, stay tied to the end and every wire keeps its position.
        OrderCase{"TwoTiedGroups_OlderLevelLeavesATie",
                  [](KyrTestWires& w) {
                    return std::vector<KyrVqWire*>{
                        w.Polyline(Square(1, 0, 0, 0), true), w.Polyline(Square(2, 0, 0, 0), true),
                        w.Polyline(Triangle(1), true), w.Polyline(Triangle(2), true)};
                  },
                  KyrOrxVersionLevel_Wires_Order - 1,
                  {}},
        // Translated by less than min(0.5, 4 x res): tied on every criterion.
        OrderCase{"IdenticalWires_InputPositions",
                  [](KyrTestWires& w) {
                    return std::vector<KyrVqWire*>{w.Polyline(Square(1, 0, 0, 0), true),
                                                   w.Polyline(Square(1, 1e-4, 0, 0), true),
                                                   w.Polyline(Square(2, 0, 0, 0), true)};
                  },
                  -1,
                  {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KyrVqToolsWireOrderInput, NullWire_NullReportAndEmptyOutputs) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  KyrTestWires made(factory, brep.Body());
  KyrListPtrKyrWire wires;
  wires.Append(Itf(made.Polyline(Square(1, 0, 0, 0), true)));
  wires.Append(nullptr);
  KyrRawCollint order;
  order.Append(7);
  KyrListPtrKyrEdge edges;
  edges.Append(nullptr);
  KyrOrxnullHooks::Reset();
  KyrVqTools::GetWireOrderAndReferenceEdge(KyrTopData(), wires, order, edges);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  EXPECT_EQ(order.Size(), 0);
  EXPECT_EQ(edges.Size(), 0);
}

}  // namespace
