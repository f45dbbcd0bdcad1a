// The four booleans of two axis-aligned boxes drawn on a coarse lattice, beyond the layouts the
// touching table names: every coordinate is a multiple of 1/4 in [0, 2], so the pairs share whole
// faces, parts of faces, edges and vertices, lie inside one another with faces in common, or cross
// through, in every combination the lattice allows. The pairs are drawn by a fixed generator (the
// same rows on every machine), keeping only boxes that meet (their closures intersect: disjoint
// pairs say nothing new), and each row is checked as the touching table checks its rows: against
// the exact result on the cell grid (lumps, volume, vertices, edges and faces), closed shells, no
// dangling edge, the model's check-up, no member met that is not built yet, the same bytes twice
// and the same vertices in both orders. A second family draws the second box as the first moved
// by a quarter step on one axis, so that faces lie a quarter apart, overlap by a quarter or meet.

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "KyrGeoFactory.h"
#include "KyrSubdSettings.h"
#include "boolean/KyrTestBoxGrid.h"
#include "boolean/KyrTestDraws.h"
#include "boolean/KyrTouchingTableRows.h"
#include "boolean/KyrTouchingTableRun.h"

namespace {

using namespace KyrTouchingTable;

// The rows that fail today, each with the start of one fault it shows. Such a row still runs:
// showing that fault, it is skipped with its faults named; without it, it fails, so that the list
// stays true as faults are mended.
// The suffix of the name of a hand chain moved by the symmetry `k` (1 to 15; see Symmetric).
std::string SymmetrySuffix(int k) {
  return "_Turns" + std::to_string(k % 4) + ((k & 4) ? "Mirrored" : "") +
         ((k & 8) ? "Flipped" : "");
}

const std::map<std::string, std::string> kKnownFailures = [] {
  std::map<std::string, std::string> list = {
    // The hand and reduced chains with one box moved by less than the resolution. Two lumps
    // that touch at a corner, one moved off it by a hair: the two corners stay two vertices:
    {"LumpsAtAPointThenBoxUnderOne_SecondXUp",
     "step 1: cells: expected 15V 24E 12F, got 16V 24E 12F"},
    {"LumpsAtAPointThenBoxUnderOne_SecondYDown",
     "step 1: cells: expected 15V 24E 12F, got 16V 24E 12F"},
    {"LumpsAtAPointThenBoxUnderOne_SecondZUp",
     "step 1: cells: expected 15V 24E 12F, got 16V 24E 12F"},
    // Two lumps that touch along an edge or at a corner, one moved off by a hair: the edges
    // there are not made one edge (or one edge split) as the merged reading makes them:
    {"ThreeLumpsAtAPointThenBoxOnOne_SecondXUp",
     "step 1: cells: expected 14V 23E 12F, got 14V 24E 12F"},
    {"ThreeLumpsAtAPointThenBoxOnOne_SecondYUp",
     "step 1: cells: expected 14V 23E 12F, got 14V 24E 12F"},
    {"ThreeLumpsAtAPointThenBoxOnOne_SecondZDown",
     "step 2: cells: expected 19V 33E 18F, got 19V 34E 18F"},
    {"LumpsOnAnEdgeThenBoxHoldingOne_SecondXUp",
     "step 1: cells: expected 16V 25E 12F, got 16V 24E 12F"},
    {"LumpsOnAnEdgeThenBoxHoldingOne_SecondZUp",
     "step 1: cells: expected 16V 25E 12F, got 16V 24E 12F"},
    {"TwoBoxesOnATopThenBoxUnderTheirCorner_SecondXDown",
     "step 2: cells: expected 20V 32E 14F, got 20V 33E 14F"},
    {"TwoBoxesOnATopThenBoxUnderTheirCorner_SecondYUp",
     "step 2: cells: expected 20V 32E 14F, got 20V 33E 14F"},
    // Two boxes on an edge in common, one moved off it by a hair, then a box touching both
    // there: the homogenisation of the confusions goes through, and the report of a vertex
    // whose intersection only touches one shell finds no live neighbouring edge to carry it
    // onto (KyrVqShell::MonoCouplingAndTouchAndGo):
    {"BoxesOnAnUprightEdgeThenBoxInTheirCorner_SecondXDown",
     "step 2: the boolean fails: Abort"},
    {"BoxesOnAnUprightEdgeThenBoxInTheirCorner_SecondYDown",
     "step 2: the boolean fails: Abort"},
    {"BoxesOnALevelEdgeThenBoxUnderOne_SecondXUp",
     "step 2: the boolean fails: Abort"},
    {"BoxesOnALevelEdgeThenBoxUnderOne_SecondZUp",
     "step 2: the boolean fails: Abort"},
    // The box lying in the pocket moved a hair into the pocket's wall over the four-face edge:
    {"PocketAndTunnelOnAnEdgeThenBoxInThePocket_LastYDown", "step 3: the boolean fails: Abort"},
    // Pairs of lumps that touch at a corner or along an edge, the second box moved a hair off
    // (their faces within the resolution, their boxes apart): the corners stay two vertices,
    // the edges two edges:
    {"NudgedPair5_Union", "AB: cells: expected 15V 24E 12F, got 16V 24E 12F"},
    {"NudgedPair71_Union", "AB: cells: expected 16V 25E 12F, got 16V 24E 12F"},
    {"NudgedPair86_Union", "AB: cells: expected 16V 25E 12F, got 16V 24E 12F"},
  };
  return list;
}();

using Draws = KyrTestDraws;

// A box whose corners lie on the lattice of step `step` in [0, cells * step] on each axis.
Box LatticeBox(Draws& draws, int cells, double step) {
  Box box;
  for (int axis = 0; axis < 3; ++axis) {
    int lo = draws.Below(cells), hi = draws.Below(cells);
    if (lo == hi) hi = lo + 1;
    if (lo > hi) std::swap(lo, hi);
    box.lo[axis] = lo * step;
    box.hi[axis] = hi * step;
  }
  return box;
}

bool Meet(const Box& a, const Box& b) {
  for (int axis = 0; axis < 3; ++axis)
    if (a.hi[axis] < b.lo[axis] || b.hi[axis] < a.lo[axis]) return false;
  return true;
}

std::string Key(const Box& a, const Box& b) {
  std::string key;
  for (const Box* box : {&a, &b})
    for (int axis = 0; axis < 3; ++axis)
      key += std::to_string(box->lo[axis]) + "," + std::to_string(box->hi[axis]) + ";";
  return key;
}

void AddRows(std::vector<Row>& rows, const std::string& name, const Box& a, const Box& b) {
  const Layout layout{name, {a}, {b}};
  for (Op op : kOps) rows.push_back({layout, op, name + "_" + NameOf(op)});
}

// `count` distinct pairs of meeting boxes on the quarter-unit lattice of [0, 2].
std::vector<Row> LatticeRows(int count) {
  std::vector<Row> rows;
  std::set<std::string> seen;
  Draws draws(20270104);
  for (int n = 0; static_cast<int>(seen.size()) < count && n < 100 * count; ++n) {
    const Box a = LatticeBox(draws, 9, 0.25);
    const Box b = LatticeBox(draws, 9, 0.25);
    if (!Meet(a, b) || !seen.insert(Key(a, b)).second) continue;
    AddRows(rows, "Pair" + std::to_string(seen.size()), a, b);
  }
  return rows;
}

// `count` pairs: a box of the half-unit lattice and the same box moved by a quarter, a half or
// three quarters along one axis, either way (faces a quarter apart, overlapping, or in common).
std::vector<Row> ShiftedRows(int count) {
  std::vector<Row> rows;
  Draws draws(4096);
  for (int n = 1; n <= count; ++n) {
    const Box a = LatticeBox(draws, 5, 0.5);
    Box b = a;
    const int axis = draws.Below(3);
    const double shift = (draws.Below(3) + 1) * 0.25 * (draws.Below(2) ? 1 : -1);
    b.lo[axis] += shift;
    b.hi[axis] += shift;
    AddRows(rows, "Shifted" + std::to_string(n), a, b);
  }
  return rows;
}

// The first `count` lattice pairs with the second box moved by less than the resolution (1e-3)
// along one drawn axis, either way, by a drawn amount from 1.5e-4 to 9e-4: faces, edges and
// corners the lattice puts in common or a quarter apart then come within the resolution of
// each other without meeting, or overlap by as little. The exact reading reads coordinates within
// the resolution as one, so each row must give the lattice pair's body with the moved faces
// merged onto the others; each order may keep its own first operand's face where two merge.
std::vector<Row> NudgedRows(int count) {
  static constexpr double kNudges[] = {1.5e-4, 3e-4, 5e-4, 7e-4, 9e-4};
  std::vector<Row> rows;
  std::set<std::string> seen;
  Draws lattice(20270104);
  Draws nudges(20270105);
  for (int n = 0; static_cast<int>(seen.size()) < count && n < 100 * count; ++n) {
    const Box a = LatticeBox(lattice, 9, 0.25);
    Box b = LatticeBox(lattice, 9, 0.25);
    if (!Meet(a, b) || !seen.insert(Key(a, b)).second) continue;
    const int axis = nudges.Below(3);
    const double nudge = kNudges[nudges.Below(5)] * (nudges.Below(2) ? 1 : -1);
    b.lo[axis] += nudge;
    b.hi[axis] += nudge;
    const std::size_t first = rows.size();
    AddRows(rows, "NudgedPair" + std::to_string(seen.size()), a, b);
    for (std::size_t k = first; k < rows.size(); ++k) rows[k].merged = true;
  }
  return rows;
}

class KyrBoxLatticeFamilyTest : public ::testing::TestWithParam<Row> {
 protected:
  void TearDown() override { ::SetFactory(nullptr); }
};

TEST_P(KyrBoxLatticeFamilyTest, BothOrdersTwice_GiveTheExactSolidAndTheSameBytes) {
  const Row& row = GetParam();
  const std::string faults = Isolated([&row] { return FaultsOf(row); });
  ExpectAsListed(faults, ListedFault(kKnownFailures, row.name));
}

INSTANTIATE_TEST_SUITE_P(Lattice, KyrBoxLatticeFamilyTest, ::testing::ValuesIn(LatticeRows(100)),
                         [](const ::testing::TestParamInfo<Row>& info) { return info.param.name; });
INSTANTIATE_TEST_SUITE_P(Shifted, KyrBoxLatticeFamilyTest, ::testing::ValuesIn(ShiftedRows(32)),
                         [](const ::testing::TestParamInfo<Row>& info) { return info.param.name; });
INSTANTIATE_TEST_SUITE_P(Nudged, KyrBoxLatticeFamilyTest, ::testing::ValuesIn(NudgedRows(100)),
                         [](const ::testing::TestParamInfo<Row>& info) { return info.param.name; });

// --- Chains: each result taken by the next boolean. ---

// A union chain unites drawn boxes one at a time into the running result, each box meeting one
// united before it; a difference chain punches drawn boxes one at a time out of a slab. After
// every step the running result is checked against the exact union of the boxes so far, or the
// slab without them.
struct Chain {
  std::string name;
  std::vector<Box> boxes;  // the first is the start (the slab of a difference chain)
  Op op;
};

void PrintTo(const Chain& chain, std::ostream* os) { *os << chain.name; }

// `unions` union chains and `differences` difference chains of `length` boxes, drawn from the
// seed `seed`, each named after `prefix` and its kind and number.
std::vector<Chain> Chains(int unions, int differences, int length, uint64_t seed,
                          const std::string& prefix) {
  std::vector<Chain> chains;
  Draws draws(seed);
  for (int n = 1; n <= unions; ++n) {
    Chain chain{
        prefix + "UnionChain" + std::to_string(n), {LatticeBox(draws, 9, 0.25)}, Op::kUnion};
    while (static_cast<int>(chain.boxes.size()) < length) {
      const Box next = LatticeBox(draws, 9, 0.25);
      bool meets = false;
      for (const Box& box : chain.boxes) meets = meets || Meet(box, next);
      if (meets) chain.boxes.push_back(next);
    }
    chains.push_back(chain);
  }
  for (int n = 1; n <= differences; ++n) {
    Chain chain{prefix + "DifferenceChain" + std::to_string(n), {MakeBox(0, 0, 0, 2, 2, 0.75)},
                Op::kAMinusB};
    while (static_cast<int>(chain.boxes.size()) < length) {
      Box next = LatticeBox(draws, 9, 0.25);
      if (Meet(chain.boxes.front(), next)) chain.boxes.push_back(next);
    }
    chains.push_back(chain);
  }
  return chains;
}

// Runs the chain and answers its faults, one a line, empty when it passes.
std::string FaultsOfChain(const Chain& chain) {
  std::vector<std::string> faults;
  KyrGeoFactory factory;
  const double resolution = factory.GetResolution();
  KyrBody* running = BuildSolid(factory, {chain.boxes.front()});
  const KyrTestBoxGrid::Operation op = GridOperationOf(chain.op);
  for (std::size_t k = 1; k < chain.boxes.size() && running && faults.empty(); ++k) {
    const std::string tag = "step " + std::to_string(k) + ": ";
    KyrBody* box = BuildSolid(factory, {chain.boxes[k]});
    // The exact result so far: the union of the boxes up to this one, or the slab without them.
    const Solid before(chain.boxes.begin(), chain.boxes.begin() + static_cast<long>(k));
    const Solid punched(chain.boxes.begin() + 1, chain.boxes.begin() + static_cast<long>(k) + 1);
    const Solid first = chain.op == Op::kUnion ? before : Solid{chain.boxes.front()};
    const Solid second = chain.op == Op::kUnion ? Solid{chain.boxes[k]} : punched;
    const std::vector<KyrTestBoxGrid::Result> readings = {
        KyrTestBoxGrid::Exact(first, second, op, resolution * (1 - 1e-6)),
        KyrTestBoxGrid::Exact(first, second, op, resolution * (1 + 1e-6))};
    ForgetOwedMembersMet();
    std::string error;
    KyrBody* result = RunBoolean(factory, EntryOf(chain.op), running, box, error);
    if (!NoOwedMemberMet())
      faults.push_back(tag + "met members not built yet: " + KyrNotYetBuiltHooks::MembersMet());
    if (!error.empty()) {
      faults.push_back(tag + "the boolean fails: " + error);
      break;
    }
    CheckResult(factory, result, running, box, readings, resolution, tag, faults);
    running = result;
  }
  ::SetFactory(nullptr);
  std::string text;
  for (const std::string& fault : faults) text += fault + "\n";
  return text;
}

class KyrBoxLatticeChainTest : public ::testing::TestWithParam<Chain> {
 protected:
  void TearDown() override { ::SetFactory(nullptr); }
};

TEST_P(KyrBoxLatticeChainTest, EachStep_GivesTheExactSolidSoFar) {
  const Chain& chain = GetParam();
  const std::string faults = Isolated([&chain] { return FaultsOfChain(chain); });
  ExpectAsListed(faults, ListedFault(kKnownFailures, chain.name));
}

// Chains drawn by hand, each the smallest that shows one fault. PocketThenBoxAgainstItsWall: a
// pocket punched in the slab leaves its wall at x = 1.75 as a tool face kept reversed; a box
// standing in the pocket against that wall, its top at the slab's top, removes nothing.
// LumpsOnAnEdgeThenBoxUnderOne and LumpsAtAPointThenBoxUnderOne: the first union is two lumps
// that touch along an edge (the second box's corner inside an edge of the first) or at one
// corner; the third box, under the second only, changes one lump and leaves the other as it
// was, which must still share that edge and vertex with the changed one (one vertex and one
// edge at each place, not a copy for each lump). ThreeLumpsAtAPointThenBoxOnOne: three lumps
// meet at one corner and the last box, on the top of one, leaves two of them as they were.
// NotchThenPocketBesideIt: a pocket punched beside an earlier notch has its back wall on the
// plane of the notch's back wall, the two meeting along an edge with their material on one
// side: they make one face, though each keeps a corner of its own operand untouched (frozen).
// PocketAndSlotThenHoleAtTheirCorner: a hole through the slab whose corner edge runs along the
// corner edge of an earlier pocket (the two meet along that line only, on two planes each)
// and whose side lies on the wall of an earlier slot open to the back.
// PocketsOnAnUprightEdgeThenHollowUnderBoth: two pockets of different depths meet along a
// vertical edge only (an edge of four faces), then a hollow under the top joins them under
// both; the fan of faces round a corner of that edge is walked through its counterparts.
// SlotAndPocketThenBoxOverTheirCorner: a slot open to the front and a pocket whose rims meet at
// one corner of the top, then a box standing on the top over that corner: the box's bottom and
// the top overlap in a region pinched at the corner. HoleAndSlotThenBoxOnTheirCorner and
// NotchAndHoleThenBoxOverTheirCorner: a hole and a slot (or a notch along the front) whose rims
// meet at one corner of the top, then a box standing on the top at that corner, its bottom
// touching the top in a square with a corner there. LumpsOnAnEdgeThenBoxHoldingOne: two lumps
// that touch along an edge, then a box that holds the upper lump whole (their bottoms on one
// plane) and stands on the top of the lower one: its bottom meets both along that edge.
// TwoBoxesOnATopThenBoxUnderTheirCorner: two boxes standing on a block's top, their feet
// meeting at one corner, then a box inside the block with its top on the block's top over that
// corner: the two tops overlap in a region pinched there, as in the first of these chains.
std::vector<Chain> HandChains() {
  return {{"PocketThenBoxAgainstItsWall",
           {MakeBox(0, 0, 0, 2, 2, 0.75), MakeBox(0, 0, 0.25, 1.75, 1.5, 1.25),
            MakeBox(0, 0.25, 0.25, 1.75, 1.25, 0.75)},
           Op::kAMinusB},
          {"LumpsOnAnEdgeThenBoxUnderOne",
           {MakeBox(0, 1, 0, 1, 2, 1), MakeBox(1, 0, 0.5, 2, 1, 1),
            MakeBox(0.5, 0, 0, 2.5, 0.5, 0.5)},
           Op::kUnion},
          {"LumpsAtAPointThenBoxUnderOne",
           {MakeBox(0, 1, 0, 1, 2, 1), MakeBox(1, 0, 1, 2, 1, 2),
            MakeBox(1.5, 0, 0.5, 2.5, 1, 1)},
           Op::kUnion},
          {"ThreeLumpsAtAPointThenBoxOnOne",
           {MakeBox(0, 0, 0, 1, 1, 1), MakeBox(1, 1, 0, 2, 2, 1), MakeBox(1, 0, 1, 2, 1, 2),
            MakeBox(1.25, 0, 2, 2, 1, 3)},
           Op::kUnion},
          {"NotchThenPocketBesideIt",
           {MakeBox(0, 0, 0, 2, 2, 0.75), MakeBox(0.75, 0, 0.5, 1.25, 1, 1.25),
            MakeBox(0.25, 0.25, 0.25, 0.75, 1, 0.75)},
           Op::kAMinusB},
          {"PocketAndSlotThenHoleAtTheirCorner",
           {MakeBox(0, 0, 0, 2, 2, 0.75), MakeBox(1, 0.25, 0.25, 1.75, 1, 1.25),
            MakeBox(1, 1.25, 0, 1.25, 2, 1), MakeBox(0.25, 1, 0, 1, 1.5, 2)},
           Op::kAMinusB},
          {"PocketsOnAnUprightEdgeThenHollowUnderBoth",
           {MakeBox(0, 0, 0, 2, 2, 0.75), MakeBox(1.5, 1, 0.25, 1.75, 1.25, 0.75),
            MakeBox(1.25, 0.75, 0.5, 1.5, 1, 0.75), MakeBox(1.25, 0.75, 0.25, 1.75, 1.25, 0.5)},
           Op::kAMinusB},
          {"SlotAndPocketThenBoxOverTheirCorner",
           {MakeBox(0, 0, 0, 2, 2, 0.75), MakeBox(1, 0, 0.5, 1.25, 1, 2),
            MakeBox(0.75, 1, 0.5, 1, 1.5, 1.25), MakeBox(0.75, 0.75, 0.75, 2, 1.25, 2)},
           Op::kAMinusB},
          {"HoleAndSlotThenBoxOnTheirCorner",
           {MakeBox(0, 0, 0, 2, 2, 0.75), MakeBox(0.5, 0.5, 0, 1.5, 1.25, 1.25),
            MakeBox(0, 0.25, 0, 0.5, 0.5, 2), MakeBox(0.25, 0.5, 0.75, 0.5, 0.75, 1.75)},
           Op::kAMinusB},
          {"NotchAndHoleThenBoxOverTheirCorner",
           {MakeBox(0, 0, 0, 2, 2, 0.75), MakeBox(0.75, 0, 0.25, 1.5, 0.25, 2),
            MakeBox(0.25, 0.25, 0, 0.75, 1.5, 1), MakeBox(0.5, 0, 0.75, 0.75, 0.5, 1.5)},
           Op::kAMinusB},
          {"LumpsOnAnEdgeThenBoxHoldingOne",
           {MakeBox(0, 0, 0, 0.5, 0.75, 1), MakeBox(0.5, 0.25, 1, 0.75, 1.25, 1.25),
            MakeBox(0.25, 0, 1, 1.5, 1.25, 1.5)},
           Op::kUnion},
          {"TwoBoxesOnATopThenBoxUnderTheirCorner",
           {MakeBox(0.25, 0, 0, 2, 1.25, 1.25), MakeBox(0.5, 0.25, 1.25, 1.25, 0.75, 2),
            MakeBox(1.25, 0, 1.25, 2, 0.25, 2), MakeBox(0.75, 0, 0, 2, 1.25, 1.25)},
           Op::kUnion}};
}

INSTANTIATE_TEST_SUITE_P(Hand, KyrBoxLatticeChainTest, ::testing::ValuesIn(HandChains()),
                         [](const ::testing::TestParamInfo<Chain>& info) {
                           return info.param.name;
                         });

// The smallest chains of the wide chains that stopped on an error, each failing at its last
// step when it was made. Most hold two cells (boxes united, or holes punched) that meet along
// one edge only, and a last box whose faces lie on faces of both, at that edge.
// BoxesOnAnUprightEdgeThenBoxInTheirCorner:
// the last box fills the corner between two boxes standing on a vertical edge in common;
// BoxesOnALevelEdgeThenBoxUnderOne: two boxes on a level edge, the last under the upper one and
// beside the lower. TunnelAndPocketOnAnEdgeThenWiderPocket: a tunnel from the back under the top
// and a pocket from the top meet along an edge, then a wider pocket takes in the first and stands
// over that edge. PocketAndCavityOnAnEdgeThenDeeperPocket: a pocket and a cavity inside the slab
// meet along an edge, then a deeper and longer pocket through the first has its side on that
// edge. BlocksOnABarThenBlockAroundTheBar: two blocks stand on a bar, then a block holding the
// bar is united. PocketAndTunnelOnAnEdgeThenBoxInThePocket: a pocket and a tunnel under it meet
// along an edge, then a box lying in the pocket against its wall over that edge removes nothing.
// BoxOnASideAndBlockOnTopThenBlockAroundTheBase: a box against the back of a base and a block on
// the base's top meet along one edge, then a block holding the base has its top on the base's
// top. NotchesOnAnEdgeThenCutThroughOne: two notches, one from the top and one from the bottom,
// meet along an edge, then a cut through the slab takes the upper one and has its side on that
// edge. In the last two, as in BlocksOnABarThenBlockAroundTheBar, the last box's face lies on a
// face of the body up to a concave edge of the body (the face beyond such an edge lies on the
// other side of the last box's face than the face beyond a convex edge).
std::vector<Chain> ReducedChains() {
  return {{"BoxesOnAnUprightEdgeThenBoxInTheirCorner",
           {MakeBox(1, 1, 1, 1.25, 1.25, 1.5), MakeBox(0.75, 0.75, 1.25, 1, 1, 1.5),
            MakeBox(1, 0.75, 1, 1.25, 1, 1.5)},
           Op::kUnion},
          {"BoxesOnALevelEdgeThenBoxUnderOne",
           {MakeBox(0.75, 1.5, 1, 1, 1.75, 1.25), MakeBox(1, 1.25, 1.25, 1.25, 1.75, 1.5),
            MakeBox(1, 1.25, 1, 1.25, 1.75, 1.25)},
           Op::kUnion},
          {"TunnelAndPocketOnAnEdgeThenWiderPocket",
           {MakeBox(0, 0, 0, 2, 2, 0.75), MakeBox(1.25, 1.75, 0.25, 1.75, 2, 0.5),
            MakeBox(1.25, 1.5, 0.5, 1.5, 1.75, 0.75), MakeBox(1.25, 1.5, 0.5, 1.75, 1.75, 0.75)},
           Op::kAMinusB},
          {"PocketAndCavityOnAnEdgeThenDeeperPocket",
           {MakeBox(0, 0, 0, 2, 2, 0.75), MakeBox(1, 0.5, 0.5, 1.25, 0.75, 0.75),
            MakeBox(1.25, 0.5, 0.25, 1.5, 0.75, 0.5), MakeBox(1, 0.25, 0.25, 1.25, 1, 1)},
           Op::kAMinusB},
          {"BlocksOnABarThenBlockAroundTheBar",
           {MakeBox(0.25, 1.25, 1.5, 0.5, 1.75, 1.75), MakeBox(0.25, 1.25, 1.25, 1.5, 1.5, 1.5),
            MakeBox(1, 1.25, 1.5, 1.25, 1.75, 1.75), MakeBox(0, 1.25, 1, 1.75, 1.5, 1.5)},
           Op::kUnion},
          {"PocketAndTunnelOnAnEdgeThenBoxInThePocket",
           {MakeBox(0, 0, 0, 2, 2, 0.75), MakeBox(0.25, 1.5, 0.5, 0.75, 1.75, 0.75),
            MakeBox(0.25, 1.75, 0.25, 0.75, 2, 0.5), MakeBox(0.5, 1.5, 0.5, 0.75, 1.75, 0.75)},
           Op::kAMinusB},
          {"BoxOnASideAndBlockOnTopThenBlockAroundTheBase",
           {MakeBox(0.25, 1.5, 1.25, 0.5, 1.75, 1.5), MakeBox(0.25, 1.25, 1, 0.75, 1.5, 1.5),
            MakeBox(0.5, 1.25, 1.5, 1, 1.75, 1.75), MakeBox(0, 1.25, 0.75, 1, 1.5, 1.5)},
           Op::kUnion},
          {"NotchesOnAnEdgeThenCutThroughOne",
           {MakeBox(1, 0.75, 0.25, 1.5, 1.25, 0.75), MakeBox(1, 0.75, 0.5, 1.25, 1, 0.75),
            MakeBox(1.25, 0.75, 0.25, 1.5, 1, 0.5), MakeBox(1, 0.5, 0.25, 1.25, 1.25, 1)},
           Op::kAMinusB}};
}

INSTANTIATE_TEST_SUITE_P(Reduced, KyrBoxLatticeChainTest, ::testing::ValuesIn(ReducedChains()),
                         [](const ::testing::TestParamInfo<Chain>& info) {
                           return info.param.name;
                         });

// The box `box` under the symmetry `k` (1 to 15) of the hand chains' layouts: `k % 4` quarter
// turns about the vertical line through (1, 1), after a mirror x -> 2 - x when bit 2 is set, and
// the flip z -> 0.75 - z when bit 3 is set (the slab of the difference chains onto itself).
Box Symmetric(const Box& box, int k) {
  Box moved = box;
  for (int corner = 0; corner < 2; ++corner) {
    const auto& from = corner ? box.hi : box.lo;
    auto& to = corner ? moved.hi : moved.lo;
    double x = (k & 4) ? 2 - from[0] : from[0], y = from[1];
    for (int turn = 0; turn < k % 4; ++turn) {
      const double turned = 2 - y;
      y = x;
      x = turned;
    }
    to = {x, y, (k & 8) ? 0.75 - from[2] : from[2]};
  }
  for (int axis = 0; axis < 3; ++axis)
    if (moved.lo[axis] > moved.hi[axis]) std::swap(moved.lo[axis], moved.hi[axis]);
  return moved;
}

// Each of `sources` under the fifteen other symmetries of the hand chains' layouts (see
// Symmetric), named after the chain and the symmetry.
std::vector<Chain> SymmetricImages(const std::vector<Chain>& sources) {
  std::vector<Chain> chains;
  for (const Chain& chain : sources) {
    for (int k = 1; k < 16; ++k) {
      Chain moved{chain.name + SymmetrySuffix(k), {}, chain.op};
      for (const Box& box : chain.boxes) moved.boxes.push_back(Symmetric(box, k));
      chains.push_back(moved);
    }
  }
  return chains;
}

// Each hand chain under the fifteen other symmetries of its layout: a fault that depends on the
// direction a face's graph is walked or on which corner of a face a contact lies at shows in
// some of them, and the exact result moves with the boxes.
INSTANTIATE_TEST_SUITE_P(HandMoved, KyrBoxLatticeChainTest,
                         ::testing::ValuesIn(SymmetricImages(HandChains())),
                         [](const ::testing::TestParamInfo<Chain>& info) {
                           return info.param.name;
                         });

// Each reduced chain under the fifteen other symmetries of the hand chains' layouts, as the hand
// chains are moved above: the edges of four faces they hold then run along each axis and each
// way, and the walks round them start from each side.
INSTANTIATE_TEST_SUITE_P(ReducedMoved, KyrBoxLatticeChainTest,
                         ::testing::ValuesIn(SymmetricImages(ReducedChains())),
                         [](const ::testing::TestParamInfo<Chain>& info) {
                           return info.param.name;
                         });

// The hand and reduced chains with one box moved by less than the resolution (4e-4, the
// resolution being 1e-3) along one axis, either way: the second box (the first united or
// punched, whose faces the running result then keeps a hair off the lattice) or the last. The
// exact result reads coordinates within the resolution as one, so each step must give the
// lattice chain's body with the moved faces merged onto the others.
std::vector<Chain> NudgedChains() {
  constexpr double kNudge = 4e-4;
  std::vector<Chain> chains;
  std::vector<Chain> sources = HandChains();
  for (const Chain& chain : ReducedChains()) sources.push_back(chain);
  for (const Chain& chain : sources) {
    for (const std::size_t moved : {std::size_t{1}, chain.boxes.size() - 1}) {
      for (int axis = 0; axis < 3; ++axis) {
        for (const double step : {kNudge, -kNudge}) {
          Chain nudged = chain;
          nudged.name += std::string(moved == 1 ? "_Second" : "_Last") + "XYZ"[axis] +
                         (step > 0 ? "Up" : "Down");
          nudged.boxes[moved].lo[axis] += step;
          nudged.boxes[moved].hi[axis] += step;
          chains.push_back(nudged);
        }
      }
    }
  }
  return chains;
}

INSTANTIATE_TEST_SUITE_P(Nudged, KyrBoxLatticeChainTest, ::testing::ValuesIn(NudgedChains()),
                         [](const ::testing::TestParamInfo<Chain>& info) {
                           return info.param.name;
                         });

INSTANTIATE_TEST_SUITE_P(Lattice, KyrBoxLatticeChainTest,
                         ::testing::ValuesIn(Chains(30, 30, 6, 77, "")),
                         [](const ::testing::TestParamInfo<Chain>& info) {
                           return info.param.name;
                         });

// More chains from another seed: a wrong body that a step reports as success shows against the
// grid in whichever chain draws its layout.
INSTANTIATE_TEST_SUITE_P(Wide, KyrBoxLatticeChainTest,
                         ::testing::ValuesIn(Chains(80, 120, 6, 4242, "Wide")),
                         [](const ::testing::TestParamInfo<Chain>& info) {
                           return info.param.name;
                         });

}  // namespace
