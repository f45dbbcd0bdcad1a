// The pieces of the prolongations of laid-down wires that lie past the first wire they meet:
// the selection grown from the laid-down edges along the wire codes, at both versions of the
// rule.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HashTableAssocIntList.h"
#include "KyrAdaptiveHashTable.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayArrayVqEdgePP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdFirstIntersectionEdges.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"

namespace {

class KyrProlongationFirstIntersectionTest : public ::testing::Test {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override {
    for (int i = 0; i < wires_.GetCount(); ++i) delete wires_[i];
    for (int i = 0; i < prolongations_.GetCount(); ++i) delete prolongations_[i];
    ::SetFactory(nullptr);
    EXPECT_TRUE(NoOwedMemberMet());
  }

  KyrVqEdge* Edge(double x0, double y0, double x1, double y1) {
    return brep_.Edge(KyrMathPoint(x0, y0, 0), KyrMathPoint(x1, y1, 0));
  }
  static KyrSubdArrayVqEdgeP* Group(const std::vector<KyrVqEdge*>& edges) {
    auto* group = new KyrSubdArrayVqEdgeP(0);
    for (KyrVqEdge* edge : edges) group->Add(edge);
    return group;
  }
  /// Wire `i` with `edges`, each carrying both codes of the wire.
  void AddWire(int i, const std::vector<KyrVqEdge*>& edges) {
    wires_.Add(Group(edges));
    for (KyrVqEdge* edge : edges) {
      codes_.AddInt(edge, 2 * i);
      codes_.AddInt(edge, 2 * i + 1);
    }
  }
  /// The prolongation of the end `side` of wire `i`, cut into `pieces` (code 2i+side each).
  void AddProlongation(int i, int side, const std::vector<KyrVqEdge*>& pieces) {
    if (!prolongations_[i]) prolongations_[i] = new KyrSubdArrayVqEdgeP(0);
    for (KyrVqEdge* piece : pieces) {
      prolongations_[i]->Add(piece);
      codes_.AddInt(piece, 2 * i + side);
    }
  }
  std::vector<KyrVqEdge*> Beyond(int level) {
    KyrSoftwareConfiguration* configuration =
        level < 0 ? new KyrSoftwareConfiguration() : new KyrSoftwareConfiguration(level);
    KyrAdaptiveHashTable beyond;
    CollectEdgesBeyondFirstIntersection(configuration, &wires_, &prolongations_, beyond, codes_);
    configuration->Release();
    std::vector<KyrVqEdge*> edges;
    for (int i = 0; i < beyond.Size(); ++i) edges.push_back(static_cast<KyrVqEdge*>(beyond.Get(i)));
    return edges;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrSubdArrayArrayVqEdgePP wires_{0}, prolongations_{0};
  HashTableAssocIntList codes_;
};

struct LevelRow {
  const char* name;
  int level;  // -1: the current level
};
const LevelRow kLevels[] = {
    {"codes propagated", -1},
    {"selection grown by codes", KyrOrxVersionLevel_SSBW_CompleteSelectionInsideWeb_NewVersion - 1},
};

// Wire 0 runs from (0,0) to (1,0); its end is prolonged along y = 0 across wire 1 (x = 2) up to
// x = 3, and its start back to x = -1 where nothing meets it; wire 1's end is prolonged from
// (2,1) to (2,2). Only the piece of wire 0's prolongation past wire 1 lies beyond the first
// intersection; a prolongation that meets no wire keeps all its pieces.
TEST_F(KyrProlongationFirstIntersectionTest, OnlyThePiecesPastTheFirstCrossedWire) {
  KyrVqEdge* a = Edge(0, 0, 1, 0);
  KyrVqEdge* c1 = Edge(2, -1, 2, 0);
  KyrVqEdge* c2 = Edge(2, 0, 2, 1);
  KyrVqEdge* p1 = Edge(1, 0, 2, 0);
  KyrVqEdge* p2 = Edge(2, 0, 3, 0);
  KyrVqEdge* r1 = Edge(0, 0, -0.5, 0);
  KyrVqEdge* r2 = Edge(-0.5, 0, -1, 0);
  KyrVqEdge* q1 = Edge(2, 1, 2, 2);
  AddWire(0, {a});
  AddWire(1, {c1, c2});
  prolongations_.Add(nullptr);
  prolongations_.Add(nullptr);
  AddProlongation(0, 1, {p1, p2});
  AddProlongation(0, 0, {r1, r2});
  AddProlongation(1, 1, {q1});
  for (const LevelRow& row : kLevels) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(Beyond(row.level), std::vector<KyrVqEdge*>{p2});
  }
}

// A prolongation that reaches a wire at its first piece and runs on for two more pieces past it
// loses both of them; a wire edge met again in the prolongations stays reached.
TEST_F(KyrProlongationFirstIntersectionTest, EveryPiecePastTheCrossingAndNoWireEdge) {
  KyrVqEdge* a = Edge(0, 0, 1, 0);
  KyrVqEdge* c1 = Edge(1.5, -1, 1.5, 0);
  KyrVqEdge* c2 = Edge(1.5, 0, 1.5, 1);
  KyrVqEdge* p1 = Edge(1, 0, 1.5, 0);
  KyrVqEdge* p2 = Edge(1.5, 0, 2, 0);
  KyrVqEdge* p3 = Edge(2, 0, 3, 0);
  AddWire(0, {a});
  AddWire(1, {c1, c2});
  prolongations_.Add(nullptr);
  AddProlongation(0, 1, {p1, p2, p3});
  prolongations_[0]->Add(a);  // entered once in the adjacency
  for (const LevelRow& row : kLevels) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(Beyond(row.level), (std::vector<KyrVqEdge*>{p2, p3}));
  }
}

// A missing wire entry or family is the engine internal error; missing prolongation entries are
// not.
TEST_F(KyrProlongationFirstIntersectionTest, MissingEntries) {
  AddWire(0, {Edge(0, 0, 1, 0)});
  prolongations_.Add(nullptr);
  EXPECT_TRUE(Beyond(-1).empty());
  KyrSoftwareConfiguration configuration;
  KyrAdaptiveHashTable beyond;
  EXPECT_THROW(
      CollectEdgesBeyondFirstIntersection(&configuration, &wires_, nullptr, beyond, codes_),
      KyrSubdInternalError);
  wires_.Add(nullptr);
  EXPECT_THROW(
      CollectEdgesBeyondFirstIntersection(&configuration, &wires_, &prolongations_, beyond, codes_),
      KyrSubdInternalError);
  EXPECT_EQ(beyond.Size(), 0);
}

}  // namespace
