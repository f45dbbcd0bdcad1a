// The wire decomposition at a vertex: the wires of its engine vertices (one per wire end at the
// vertex) may join it at most twice, and twice only for a closed wire.

#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"

namespace {

using P = KyrMathPoint;

struct DecompositionRow {
  const char* name;
  // The wires, each through its corners (a wire whose last corner is its first is closed).
  std::vector<std::vector<P>> wires;
  // Engine vertices expected at the origin, and the answer there.
  int ends;
  unsigned char answer;
  /// Names the row in the test output.
  friend void PrintTo(const DecompositionRow& row, std::ostream* os) { *os << row.name; }
};

class KyrVqVertexWireDecompositionTest : public ::testing::TestWithParam<DecompositionRow> {
 protected:
  void SetUp() override {
    SetFactory(&factory_);
    ForgetOwedMembersMet();
  }
  void TearDown() override {
    EXPECT_TRUE(NoOwedMemberMet());
    KyrSubdSettingsHooks::Reset();
  }

  KyrVqWire* WireThrough(const std::vector<P>& corners) {
    KyrVqWire* wire = brep_.Body()->CreateWireInContainer();
    for (std::size_t i = 1; i < corners.size(); ++i)
      wire->AddCellImpl(brep_.Edge(corners[i - 1], corners[i]), 1);
    brep_.Body()->AddDomain(static_cast<KyrDomain*>(wire->GetInterface()), 3);
    return wire;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

TEST_P(KyrVqVertexWireDecompositionTest, WiresMeetingAtTheOrigin) {
  const DecompositionRow& row = GetParam();
  for (const std::vector<P>& corners : row.wires) {
    KyrVqWire* wire = WireThrough(corners);
    ASSERT_FALSE(KyrTestModel::ChainOf(wire).empty());
  }
  KyrVqVertex* origin = brep_.Vertex(P(0, 0, 0));
  ASSERT_NE(origin, nullptr);
  ASSERT_EQ(origin->GetSubdVerticesCount(), row.ends);
  EXPECT_EQ(origin->CheckWireDecomposition(), row.answer);
}

const P kO(0, 0, 0), kX(1, 0, 0), kY(0, 1, 0), kZ(0, 0, 1), kXY(1, 1, 0), kMX(-1, 0, 0);

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrVqVertexWireDecompositionTest,
    ::testing::Values(
        DecompositionRow{"EndOfOneWire", {{kO, kX}}, 1, 1},
        DecompositionRow{"InsideOneOpenWire", {{kMX, kO, kX}}, 2, 1},
        DecompositionRow{"EndsOfTwoWires", {{kO, kX}, {kY, kO}}, 2, 0},
        DecompositionRow{"EndsOfThreeWires", {{kO, kX}, {kO, kY}, {kZ, kO}}, 3, 1},
        DecompositionRow{"InsideAnOpenWireAndEndOfAnother", {{kMX, kO, kX}, {kO, kY}}, 3, 0},
        DecompositionRow{"InsideAClosedWireAndEndOfAnother",
                         {{kO, kX, kXY, kO}, {kO, kZ}},
                         3,
                         1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
