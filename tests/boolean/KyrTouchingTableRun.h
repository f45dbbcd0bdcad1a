#pragma once

// One row of the tables of axis-aligned booleans (a layout and an operation) run through the
// public operator and checked against its exact readings on the cell grid: both orders where the
// order must not matter, twice each in a fresh factory. Shared by the touching table and the
// lattice family, which differ only in the layouts they draw.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "KyrGeoFactory.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSubdSettings.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "boolean/KyrTestBoxGrid.h"
#include "boolean/KyrTouchingTableChecks.h"
#include "boolean/KyrTouchingTableRows.h"

namespace KyrTouchingTable {

/// Judges a row's faults against the fault it is listed with (null when it is not listed): a row
/// not listed must pass; a listed row that still shows its fault is skipped with its faults
/// named, and one that passes or fails otherwise fails, so that the list stays true as faults
/// are mended.
inline void ExpectAsListed(const std::string& faults, const std::string* known) {
  if (!known) {
    EXPECT_TRUE(faults.empty()) << "fails:\n" << faults;
    return;
  }
  if (faults.empty()) FAIL() << "now passes: remove it from the known failures";
  if (faults.find(*known) == std::string::npos)
    FAIL() << "fails otherwise than known (\"" << *known << "\"):\n" << faults;
  GTEST_SKIP() << "known failure: " << faults;
}

/// The fault `name` is listed with in `list`, null when it is not listed.
inline const std::string* ListedFault(const std::map<std::string, std::string>& list,
                                      const std::string& name) {
  const auto found = list.find(name);
  return found == list.end() ? nullptr : &found->second;
}

struct Row {
  Layout layout;
  Op op;
  std::string name;
  // The layout holds coordinates within the resolution of each other (a box moved a hair off
  // the lattice): each order may keep its own first operand's face where two merge, so the two
  // orders agree only within the resolution (the volumes within the resolution times the
  // operands' area, the vertices within the resolution).
  bool merged = false;
};

// The area of the boxes' faces.
inline double AreaOf(const Solid& solid) {
  double area = 0;
  for (const Box& box : solid) {
    const double x = box.hi[0] - box.lo[0], y = box.hi[1] - box.lo[1], z = box.hi[2] - box.lo[2];
    area += 2 * (x * y + y * z + z * x);
  }
  return area;
}

inline void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

// Runs the row and answers its faults, one a line, empty when it passes.
inline std::string FaultsOf(const Row& row) {
  std::vector<std::string> faults;
  const KyrTestBoxGrid::Operation op = GridOperationOf(row.op);
  const Solid& a = row.layout.a;
  const Solid& b = row.layout.b;
  // The difference's first operand comes first on the grid.
  const Solid& gridFirst = row.op == Op::kBMinusA ? b : a;
  const Solid& gridSecond = row.op == Op::kBMinusA ? a : b;
  double resolution = 0;
  {
    KyrGeoFactory factory;
    resolution = factory.GetResolution();
  }
  // The exact reading, and the one with the coordinates at the resolution from each other
  // merged (the same when there are none).
  const std::vector<KyrTestBoxGrid::Result> readings = {
      KyrTestBoxGrid::Exact(gridFirst, gridSecond, op, resolution * (1 - 1e-6)),
      KyrTestBoxGrid::Exact(gridFirst, gridSecond, op, resolution * (1 + 1e-6))};
  std::vector<std::array<double, 3>> positions[2];
  double volumes[2] = {0, 0};
  bool ran[2] = {false, false};
  for (bool bFirst : OrdersOf(row.op)) {
    const std::string order = bFirst ? "BA" : "AB";
    std::vector<uint8_t> bytes[2];
    bool failed = false;
    for (int repeat = 0; repeat < 2 && !failed; ++repeat) {
      KyrGeoFactory factory;
      KyrBody* bodyA = BuildSolid(factory, a);
      KyrBody* bodyB = BuildSolid(factory, b);
      if (!bodyA || !bodyB) {
        faults.push_back(order + ": the operands could not be made");
        return faults.front() + "\n";
      }
      ForgetOwedMembersMet();
      std::string error;
      KyrBody* result = RunBoolean(factory, EntryOf(row.op), bFirst ? bodyB : bodyA,
                                   bFirst ? bodyA : bodyB, error);
      if (!NoOwedMemberMet())
        faults.push_back(order +
                         ": met members not built yet: " + KyrNotYetBuiltHooks::MembersMet());
      if (!error.empty()) {
        faults.push_back(order + ": the boolean fails: " + error);
        failed = true;
      } else {
        KyrVqBody* body = result ? KyrOrxTopologyImpl::GetImplementVqBody(result) : nullptr;
        if (repeat == 0) {
          CheckResult(factory, result, bodyA, bodyB, readings, resolution, order + ": ", faults);
          if (body) positions[bFirst] = VertexPositions(body);
          if (body) volumes[bFirst] = ReadBody(body).volume;
          ran[bFirst] = true;
        }
        if (body) bytes[repeat] = BytesOf(body);
      }
      ::SetFactory(nullptr);
    }
    if (!failed && bytes[0] != bytes[1])
      faults.push_back(order + ": run again, the result writes other bytes");
  }
  const double volumeGap = row.merged ? resolution * (AreaOf(a) + AreaOf(b)) : 1e-12;
  if (ran[0] && ran[1] && std::abs(volumes[0] - volumes[1]) > volumeGap) {
    std::ostringstream os;
    os.precision(12);
    os << "AB and BA: other volumes (" << volumes[0] << " and " << volumes[1] << ")";
    faults.push_back(os.str());
  }
  if (ran[0] && ran[1]) {
    const auto& ab = positions[0];
    const auto& ba = positions[1];
    const Unmatched left = UnmatchedPositions(ab, ba, row.merged ? resolution : 1e-9);
    if (left.a >= 0 || left.b >= 0) {
      std::ostringstream os;
      os.precision(9);
      os << "AB and BA: other vertices (" << ab.size() << " and " << ba.size() << ")";
      auto at = [&](const std::array<double, 3>& p) {
        os << "(" << p[0] << "," << p[1] << "," << p[2] << ")";
      };
      if (left.a >= 0) {
        os << ", AB's ";
        at(ab[static_cast<std::size_t>(left.a)]);
        os << " not in BA";
      }
      if (left.b >= 0) {
        os << ", BA's ";
        at(ba[static_cast<std::size_t>(left.b)]);
        os << " not in AB";
      }
      faults.push_back(os.str());
    }
  }
  std::string text;
  for (const std::string& fault : faults) text += fault + "\n";
  return text;
}

}  // namespace KyrTouchingTable
