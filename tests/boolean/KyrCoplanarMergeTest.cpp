// Booleans of axis-aligned boxes whose faces lie on shared planes, through the public boolean
// operator as kyrtopo and the benchmarks create it: boxes stacked face to face, a box stacked on
// part of another's top, stacks shifted along one or two axes, boxes overlapping with flush tops
// and bottoms, boxes sharing two or four planes. The result is the body a user expects: the
// faces of the two operands on one plane that meet are one face, the edges left on one line are
// one edge, and no vertex stays inside an edge. Each row runs in both operand orders (the
// bodies also made in the other order) and checks the counts, the lumps, closed shells, the
// model's check-up, no owed member met and the volume computed here from a grid of cells over
// the boxes' coordinates; both orders must give the same vertex positions.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "KyrBenchBoxes.h"
#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMathPoint.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPoint.h"
#include "KyrSubdSettings.h"
#include "KyrTestCheckedBoolean.h"
#include "KyrTestSolid.h"
#include "KyrVqBody.h"
#include "KyrVqVertex.h"

namespace {

struct Box {
  double lo[3], hi[3];
};

enum class Op { kUnion, kInter, kAMinusB, kBMinusA };

// One row: the two boxes, the operation and the result's vertices, edges, faces and lumps.
struct Case {
  const char* name;
  Box a, b;
  Op op;
  std::array<int, 4> counts;  // vertices, edges, faces, lumps
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

bool Inside(const Box& box, const double p[3]) {
  for (int k = 0; k < 3; ++k)
    if (p[k] < box.lo[k] || p[k] > box.hi[k]) return false;
  return true;
}

bool Keeps(Op op, bool inA, bool inB) {
  switch (op) {
    case Op::kUnion:
      return inA || inB;
    case Op::kInter:
      return inA && inB;
    case Op::kAMinusB:
      return inA && !inB;
    case Op::kBMinusA:
      return inB && !inA;
  }
  return false;
}

// The volume of the result, exactly: the boxes' coordinates cut space into cells that lie each
// wholly inside or outside either box; the cells the operation keeps are summed.
double ExactVolume(const Case& c) {
  std::vector<double> cuts[3];
  for (int k = 0; k < 3; ++k) {
    cuts[k] = {c.a.lo[k], c.a.hi[k], c.b.lo[k], c.b.hi[k]};
    std::sort(cuts[k].begin(), cuts[k].end());
  }
  double volume = 0;
  for (int i = 0; i + 1 < 4; ++i)
    for (int j = 0; j + 1 < 4; ++j)
      for (int l = 0; l + 1 < 4; ++l) {
        const double mid[3] = {(cuts[0][i] + cuts[0][i + 1]) / 2, (cuts[1][j] + cuts[1][j + 1]) / 2,
                               (cuts[2][l] + cuts[2][l + 1]) / 2};
        if (!Keeps(c.op, Inside(c.a, mid), Inside(c.b, mid))) continue;
        volume += (cuts[0][i + 1] - cuts[0][i]) * (cuts[1][j + 1] - cuts[1][j]) *
                  (cuts[2][l + 1] - cuts[2][l]);
      }
  return volume;
}

int LumpsOf(KyrVqBody* body) {
  int lumps = 0;
  for (int i = 1; i <= body->GetNbDomains(); ++i)
    if (KyrOrxTopologyImpl::GetImplementVqLump(body->GetDomain(i))) ++lumps;
  return lumps;
}

using Position = std::array<double, 3>;

// The positions of the body's vertices, sorted, rounded to a millionth so that two runs that
// put a vertex at one place compare equal.
std::vector<Position> VertexPositions(KyrVqBody* body) {
  KyrListPtrKyrCell vertices;
  body->GetAllCells(vertices, 0);
  std::vector<Position> positions;
  for (int i = 1; i <= vertices.Size(); ++i) {
    KyrVqVertex* vertex = KyrOrxTopologyImpl::GetImplementVqVertex(vertices[i]);
    KyrPoint* point = vertex ? vertex->GetPoint() : nullptr;
    if (!point) {
      ADD_FAILURE() << "a vertex without point";
      continue;
    }
    const KyrMathPoint p = point->GetMathPoint();
    positions.push_back({std::round(p.GetX() * 1e6) / 1e6, std::round(p.GetY() * 1e6) / 1e6,
                         std::round(p.GetZ() * 1e6) / 1e6});
  }
  std::sort(positions.begin(), positions.end());
  return positions;
}

class KyrCoplanarMergeTest : public ::testing::TestWithParam<Case> {
 protected:
  void TearDown() override { ::SetFactory(nullptr); }

  KyrBody* BuildBox(KyrGeoFactory& factory, const Box& box) {
    auto* bodyItf = dynamic_cast<KyrBody*>(KyrVqBody::CreationOrx(&factory));
    KyrVqBody* body = bodyItf ? KyrOrxTopologyImpl::GetImplementVqBody(bodyItf) : nullptr;
    if (!body) return nullptr;
    KyrBench::BoxesBuilder build(factory, body);
    build.Box(KyrMathPoint(box.lo[0], box.lo[1], box.lo[2]),
              KyrMathPoint(box.hi[0], box.hi[1], box.hi[2]));
    body->Freeze();
    return bodyItf;
  }

  // Runs the row in one order (`swapped`: B's body is made first and, for a union or an
  // intersection, is the first operand), checks the result and gives its vertex positions.
  std::vector<Position> RunOnce(const Case& c, bool swapped) {
    SCOPED_TRACE(swapped ? "B first" : "A first");
    KyrGeoFactory factory;
    KyrBody* first = BuildBox(factory, swapped ? c.b : c.a);
    KyrBody* second = BuildBox(factory, swapped ? c.a : c.b);
    if (!first || !second) {
      ADD_FAILURE() << "the boxes could not be made";
      return {};
    }
    KyrBody* a = swapped ? second : first;
    KyrBody* b = swapped ? first : second;
    KyrTestBooleanEntry entry = &KyrTopologicalOperator::Union;
    KyrBody* left = swapped ? b : a;
    KyrBody* right = swapped ? a : b;
    switch (c.op) {
      case Op::kUnion:
        break;
      case Op::kInter:
        entry = &KyrTopologicalOperator::Inter;
        break;
      case Op::kAMinusB:
        entry = &KyrTopologicalOperator::Diff;
        left = a;
        right = b;
        break;
      case Op::kBMinusA:
        entry = &KyrTopologicalOperator::Diff;
        left = b;
        right = a;
        break;
    }
    KyrTestCheckedBoolean run(factory);
    KyrVqBody* body = run.Run(entry, left, right, "coplanar merge");
    if (!body) return {};
    const KyrTestSolid got = KyrTestReadSolid(body);
    EXPECT_EQ((std::array<int, 4>{got.cells[0], got.cells[1], got.cells[2], LumpsOf(body)}),
              c.counts);
    EXPECT_NEAR(got.volume, ExactVolume(c), 1e-9);
    return VertexPositions(body);
  }
};

TEST_P(KyrCoplanarMergeTest, BothOrdersGiveTheMergedBody) {
  const Case& c = GetParam();
  const std::vector<Position> forwards = RunOnce(c, false);
  const std::vector<Position> backwards = RunOnce(c, true);
  EXPECT_EQ(forwards, backwards) << "the vertices lie elsewhere in the other order";
}

// The boxes, A first; counted by hand.
// - Stacked: [0,10]^3 and [10,20]x[0,10]^2 share a whole face; their union is the box
//   [0,20]x[0,10]^2 (8, 12, 6).
// - StackedOnPart: [0,5]x[0,10]x[10,20] stands on half of A's top, flush with A's sides x = 0,
//   y = 0 and y = 10: the union is an L-shaped prism (12, 18, 8), its sides x = 0, y = 0 and
//   y = 10 one face each; A's top keeps only the half B leaves free.
// - StackedInside: [2,7]^2 x [10,15] stands inside A's top, no side shared: A's top keeps the
//   footprint as a hole (16, 24, 11).
// - ShiftedStack: [5,15]x[0,10]x[10,20] is shifted along x: the union is a stair-shaped prism
//   (16, 24, 10) whose sides y = 0 and y = 10 are one face each.
// - ShiftedTwoWays: [5,15]^2 x [10,20] is shifted along x and y: nothing lies on a side of A; A's
//   top and B's bottom are L-shaped, meeting at (10,5,10) and (5,10,10) (18, 28, 12).
// - FlushTops: [5,15]^2 x [0,10] overlaps A's corner with the same top and bottom: the union is
//   the prism on an 8-gon (16, 24, 10), the intersection [5,10]^2 x [0,10], each difference the
//   prism on an L (12, 18, 8).
// - FourPlanes: [5,15]x[0,10]^2 overlaps A sharing y = 0, y = 10, z = 0 and z = 10: the union
//   is [0,15]x[0,10]^2, the intersection [5,10]x[0,10]^2, A-B [0,5]x[0,10]^2.
// - TwoPlanesUpright: [5,15]x[0,10]x[5,15] overlaps A sharing y = 0 and y = 10: the union and
//   the differences are prisms along y on an 8-gon and on L's.
const Box kA = {{0, 0, 0}, {10, 10, 10}};
const Case kCases[] = {
    {"StackedUnion", kA, {{10, 0, 0}, {20, 10, 10}}, Op::kUnion, {8, 12, 6, 1}},
    {"StackedAMinusB", kA, {{10, 0, 0}, {20, 10, 10}}, Op::kAMinusB, {8, 12, 6, 1}},
    {"StackedOnPartUnion", kA, {{0, 0, 10}, {5, 10, 20}}, Op::kUnion, {12, 18, 8, 1}},
    {"StackedInsideUnion", kA, {{2, 2, 10}, {7, 7, 15}}, Op::kUnion, {16, 24, 11, 1}},
    {"ShiftedStackUnion", kA, {{5, 0, 10}, {15, 10, 20}}, Op::kUnion, {16, 24, 10, 1}},
    {"ShiftedTwoWaysUnion", kA, {{5, 5, 10}, {15, 15, 20}}, Op::kUnion, {18, 28, 12, 1}},
    {"FlushTopsUnion", kA, {{5, 5, 0}, {15, 15, 10}}, Op::kUnion, {16, 24, 10, 1}},
    {"FlushTopsInter", kA, {{5, 5, 0}, {15, 15, 10}}, Op::kInter, {8, 12, 6, 1}},
    {"FlushTopsAMinusB", kA, {{5, 5, 0}, {15, 15, 10}}, Op::kAMinusB, {12, 18, 8, 1}},
    {"FlushTopsBMinusA", kA, {{5, 5, 0}, {15, 15, 10}}, Op::kBMinusA, {12, 18, 8, 1}},
    {"FourPlanesUnion", kA, {{5, 0, 0}, {15, 10, 10}}, Op::kUnion, {8, 12, 6, 1}},
    {"FourPlanesInter", kA, {{5, 0, 0}, {15, 10, 10}}, Op::kInter, {8, 12, 6, 1}},
    {"FourPlanesAMinusB", kA, {{5, 0, 0}, {15, 10, 10}}, Op::kAMinusB, {8, 12, 6, 1}},
    {"TwoPlanesUprightUnion", kA, {{5, 0, 5}, {15, 10, 15}}, Op::kUnion, {16, 24, 10, 1}},
    {"TwoPlanesUprightInter", kA, {{5, 0, 5}, {15, 10, 15}}, Op::kInter, {8, 12, 6, 1}},
    {"TwoPlanesUprightBMinusA", kA, {{5, 0, 5}, {15, 10, 15}}, Op::kBMinusA, {12, 18, 8, 1}},
};

// The faces of the operands that the operation does not reach stay the operands' own cells in the
// result: the difference of boxes in general position keeps A's three faces away from B, their
// union those of both boxes. (Simplifying the curves of the edges that end on the operands'
// corners once duplicated the whole result body, and every face became a copy.)
TEST(KyrCoplanarMergeUntouchedTest, FacesTheOperationDoesNotReach_StayTheOperandsCells) {
  const struct {
    const char* name;
    Case c;
    int carried;
  } rows[] = {
      {"general position, A-B",
       {"", kA, {{5, 5, 5}, {15, 15, 15}}, Op::kAMinusB, {14, 21, 9, 1}},
       3},
      {"general position, union",
       {"", kA, {{5, 5, 5}, {15, 15, 15}}, Op::kUnion, {20, 30, 12, 1}},
       6},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    KyrGeoFactory factory;
    KyrBody* bodies[2] = {nullptr, nullptr};
    const Box* boxes[2] = {&row.c.a, &row.c.b};
    for (int i = 0; i < 2; ++i) {
      auto* itf = dynamic_cast<KyrBody*>(KyrVqBody::CreationOrx(&factory));
      KyrVqBody* body = itf ? KyrOrxTopologyImpl::GetImplementVqBody(itf) : nullptr;
      ASSERT_NE(body, nullptr);
      KyrBench::BoxesBuilder build(factory, body);
      build.Box(KyrMathPoint(boxes[i]->lo[0], boxes[i]->lo[1], boxes[i]->lo[2]),
                KyrMathPoint(boxes[i]->hi[0], boxes[i]->hi[1], boxes[i]->hi[2]));
      body->Freeze();
      bodies[i] = itf;
    }
    KyrTestCheckedBoolean run(factory);
    KyrTestBooleanEntry entry =
        row.c.op == Op::kUnion ? &KyrTopologicalOperator::Union : &KyrTopologicalOperator::Diff;
    KyrVqBody* result = run.Run(entry, bodies[0], bodies[1], "untouched faces");
    ASSERT_NE(result, nullptr);
    const KyrTestSolid got = KyrTestReadSolid(result);
    EXPECT_EQ((std::array<int, 4>{got.cells[0], got.cells[1], got.cells[2], LumpsOf(result)}),
              row.c.counts);
    EXPECT_NEAR(got.volume, ExactVolume(row.c), 1e-9);
    KyrListPtrKyrCell resultFaces;
    result->GetAllCells(resultFaces, 2);
    int carried = 0;
    for (KyrBody* operand : bodies) {
      KyrListPtrKyrCell faces;
      KyrOrxTopologyImpl::GetImplementVqBody(operand)->GetAllCells(faces, 2);
      for (int i = 1; i <= faces.Size(); ++i)
        for (int k = 1; k <= resultFaces.Size(); ++k) carried += faces[i] == resultFaces[k];
    }
    EXPECT_EQ(carried, row.carried);
  }
}

INSTANTIATE_TEST_SUITE_P(Layouts, KyrCoplanarMergeTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
