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
const std::map<std::string, std::string> kKnownFailures = {};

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

class KyrBoxLatticeFamilyTest : public ::testing::TestWithParam<Row> {
 protected:
  void TearDown() override { ::SetFactory(nullptr); }
};

TEST_P(KyrBoxLatticeFamilyTest, BothOrdersTwice_GiveTheExactSolidAndTheSameBytes) {
  const Row& row = GetParam();
  const std::string faults = Isolated([&row] { return FaultsOf(row); });
  const auto known = kKnownFailures.find(row.name);
  if (known == kKnownFailures.end()) {
    EXPECT_TRUE(faults.empty()) << "fails:\n" << faults;
    return;
  }
  if (faults.empty()) FAIL() << "row now passes: remove it from the known failures";
  if (faults.find(known->second) == std::string::npos)
    FAIL() << "fails otherwise than known (\"" << known->second << "\"):\n" << faults;
  GTEST_SKIP() << "known failure: " << faults;
}

INSTANTIATE_TEST_SUITE_P(Lattice, KyrBoxLatticeFamilyTest, ::testing::ValuesIn(LatticeRows(100)),
                         [](const ::testing::TestParamInfo<Row>& info) { return info.param.name; });
INSTANTIATE_TEST_SUITE_P(Shifted, KyrBoxLatticeFamilyTest, ::testing::ValuesIn(ShiftedRows(32)),
                         [](const ::testing::TestParamInfo<Row>& info) { return info.param.name; });

}  // namespace
