// The four booleans of two boxes that hold the very same cell objects (operands cut out of one
// model, the booleans' kept-object mode): the unit cube A and a box B made on A's vertices and
// edges, holding A's face x = 1 (reversed from beside A, or the same way from inside A), only A's
// edge x = y = 1, only A's vertex (1, 1, 1), or A's face x = 1 beside a face of its own on that
// plane; the same boxes holding, in the place of A's face, a face of B's own on A's edges and
// vertices; and a box inside A holding only A's edge x = 1, y = 0 (three sides on A's planes) or
// only A's corner (1, 1, 1) (its edges there along A's). Each runs through the public operator at
// the build's level, union and intersection in both orders, and checks the exact lumps and volume
// (the cell grid of the boxes' coordinates), the cells of the merged reading, closed shells, no
// dangling edge, the check-up, no member met that is not built yet, two runs writing the same
// bytes, and both orders giving the same vertices. At the oldest level the repair after the
// intersection names, the operands cannot keep their shared cells (the activation replaces the
// first by a copy of its own): there the same layouts give what the same boxes made apart give.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "KyrBody.h"
#include "KyrDomain.h"
#include "KyrError.h"
#include "KyrExtGeoOperator.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopBooleanOperator.h"
#include "KyrTopData.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqLump.h"
#include "KyrVqShell.h"
#include "KyrVqVolume.h"
#include "boolean/KyrTestBoxGrid.h"
#include "boolean/KyrTouchingTableChecks.h"
#include "boolean/KyrTouchingTableRows.h"

namespace {

using KyrTestBoxGrid::Box;
using KyrTouchingTable::Op;

// A rectangle on the plane `axis` = `at`, facing `out` (1 along the axis, -1 against it),
// spanning [lo, hi] on the two other axes, taken in the order axis + 1, axis + 2.
struct Rect {
  int axis;
  double at;
  int out;
  std::array<double, 2> lo, hi;
  bool SamePlace(const Rect& r) const {
    return axis == r.axis && at == r.at && lo == r.lo && hi == r.hi;
  }
};

// The six faces of `box`, outwards.
std::vector<Rect> FacesOf(const Box& box) {
  std::vector<Rect> faces;
  for (int k = 0; k < 3; ++k) {
    const int i = (k + 1) % 3, j = (k + 2) % 3;
    for (int side : {-1, 1})
      faces.push_back({k,
                       side < 0 ? box.lo[k] : box.hi[k],
                       side,
                       {box.lo[i], box.lo[j]},
                       {box.hi[i], box.hi[j]}});
  }
  return faces;
}

std::array<double, 3> Corner(const Rect& r, double s, double t) {
  std::array<double, 3> p{};
  p[r.axis] = r.at;
  p[(r.axis + 1) % 3] = s;
  p[(r.axis + 2) % 3] = t;
  return p;
}

// Makes the face of `r` in `brep`: its outer loop runs through its four corners and through
// every point of `points` lying inside one of its sides, so that a face beside a smaller one on
// a side meets it at its vertices.
KyrVqFace* MakeRectFace(KyrTestBrep& brep, const Rect& r,
                        const std::vector<std::array<double, 3>>& points) {
  const int i = (r.axis + 1) % 3, j = (r.axis + 2) % 3;
  KyrMathVector eI(i == 0, i == 1, i == 2), eJ(j == 0, j == 1, j == 2);
  // u x v is the outward normal: (e_i, e_j) facing along the axis, (e_j, e_i) against it.
  const KyrMathVector u = r.out > 0 ? eI : eJ, v = r.out > 0 ? eJ : eI;
  const int ui = r.out > 0 ? i : j, vi = r.out > 0 ? j : i;
  std::array<double, 3> o{};
  o[r.axis] = r.at;
  const KyrMathPoint origin(o[0], o[1], o[2]);
  const double u0 = r.out > 0 ? r.lo[0] : r.lo[1], u1 = r.out > 0 ? r.hi[0] : r.hi[1];
  const double v0 = r.out > 0 ? r.lo[1] : r.lo[0], v1 = r.out > 0 ? r.hi[1] : r.hi[0];
  const std::array<std::pair<double, double>, 4> corners = {
      {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}}};
  std::vector<std::pair<double, double>> loop;
  for (int c = 0; c < 4; ++c) {
    const auto from = corners[c], to = corners[(c + 1) % 4];
    loop.push_back(from);
    std::vector<std::pair<double, double>> inside;
    for (const auto& p : points) {
      if (p[r.axis] != r.at) continue;
      const std::pair<double, double> q = {p[ui], p[vi]};
      const bool alongU = from.second == to.second && q.second == from.second &&
                          q.first > std::min(from.first, to.first) &&
                          q.first < std::max(from.first, to.first);
      const bool alongV = from.first == to.first && q.first == from.first &&
                          q.second > std::min(from.second, to.second) &&
                          q.second < std::max(from.second, to.second);
      if ((alongU || alongV) && std::find(inside.begin(), inside.end(), q) == inside.end())
        inside.push_back(q);
    }
    const auto distance = [&](const std::pair<double, double>& q) {
      return std::abs(q.first - from.first) + std::abs(q.second - from.second);
    };
    std::sort(inside.begin(), inside.end(),
              [&](const auto& x, const auto& y) { return distance(x) < distance(y); });
    loop.insert(loop.end(), inside.begin(), inside.end());
  }
  return brep.MakeFace(origin, u, v, {loop});
}

// A closed solid in `body` of one lump, one volume and the outer shell of `faces` (each with its
// orientation in the shell).
void Enclose(KyrVqBody* body, const std::vector<std::pair<KyrVqFace*, short>>& faces) {
  KyrVqShell* shell = body->CreateShellInContainer(1);
  for (const auto& f : faces) shell->AddCellImpl(f.first, f.second);
  KyrVqLump* lump = body->CreateLumpInContainer();
  KyrVqVolume* volume = KyrOrxTopologyImpl::GetImplementVqVolume(body->CreateVolume());
  volume->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 1);
  lump->AddCellImpl(volume, 1);
  body->AddDomain(static_cast<KyrDomain*>(lump->GetInterface()), 3);
}

// A layout: A = [0,1]^3 and the box `b` (as a solid, for the exact result), whose faces are
// `bFaces` (the six of `b`, a side given as several rectangles where said); a rectangle of B in
// the place of one of A's is A's face object.
struct Layout {
  const char* name;
  Box b;
  std::vector<Rect> bFaces;
  // B's rectangles in the place of A's faces are faces of B's own, on A's edges and vertices.
  bool ownFaces;
};

const Box kA = {{0, 0, 0}, {1, 1, 1}};

std::vector<Layout> Layouts() {
  const Box holding = {{1, 0, 0}, {2, 1, 1}};
  const Box inside = {{0.5, 0, 0}, {1, 1, 1}};
  const Box alongEdge = {{1, 1, 0}, {2, 2, 1}};
  const Box atCorner = {{1, 1, 1}, {2, 2, 2}};
  const Box shifted = {{1, 0, 0}, {2, 2, 1}};
  const Box alongEdgeInside = {{0.5, 0, 0}, {1, 0.5, 1}};
  const Box cornerInside = {{0.5, 0.5, 0.5}, {1, 1, 1}};
  std::vector<Rect> shiftedFaces = FacesOf(shifted);
  // B's side x = 1 as A's face (y in [0,1]) and a face of its own (y in [1,2]).
  shiftedFaces[0] = {0, 1, -1, {0, 0}, {1, 1}};
  shiftedFaces.push_back({0, 1, -1, {1, 0}, {2, 1}});
  return {
      {"HoldingOneFace", holding, FacesOf(holding), false},
      {"InsideOnOneFace", inside, FacesOf(inside), false},
      {"SharingAnEdge", alongEdge, FacesOf(alongEdge), false},
      {"SharingAVertex", atCorner, FacesOf(atCorner), false},
      {"ShiftedHoldingOneFace", shifted, shiftedFaces, false},
      {"OwnFaceOnTheSharedEdges", holding, FacesOf(holding), true},
      {"OwnFaceInsideOnTheSharedEdges", inside, FacesOf(inside), true},
      {"ShiftedOwnFaceOnTheSharedEdges", shifted, shiftedFaces, true},
      {"InsideAlongASharedEdge", alongEdgeInside, FacesOf(alongEdgeInside), false},
      {"InsideAtASharedCorner", cornerInside, FacesOf(cornerInside), false},
  };
}

// The two operands of `layout` in one factory: A in `a`, B in `b`, B made on A's vertices and
// edges and holding A's face where one of its rectangles is in that face's place; with `share`
// false, B made apart, on cells of its own.
void MakeOperands(const Layout& layout, KyrTestBrep& a, KyrTestBrep& b, bool share = true) {
  const std::vector<Rect> aFaces = FacesOf(kA);
  std::vector<std::array<double, 3>> aPoints, bPoints;
  for (const Rect& r : aFaces)
    for (double s : {r.lo[0], r.hi[0]})
      for (double t : {r.lo[1], r.hi[1]}) aPoints.push_back(Corner(r, s, t));
  for (const Rect& r : layout.bFaces)
    for (double s : {r.lo[0], r.hi[0]})
      for (double t : {r.lo[1], r.hi[1]}) bPoints.push_back(Corner(r, s, t));
  std::vector<std::pair<KyrVqFace*, short>> made;
  for (const Rect& r : aFaces) made.push_back({MakeRectFace(a, r, aPoints), 1});
  Enclose(a.Body(), made);
  std::vector<std::pair<KyrVqFace*, short>> bMade;
  for (const Rect& r : layout.bFaces) {
    std::pair<KyrVqFace*, short> face = {nullptr, 1};
    for (std::size_t k = 0; share && !layout.ownFaces && k < aFaces.size() && !face.first; ++k)
      if (aFaces[k].SamePlace(r)) face = {made[k].first, aFaces[k].out == r.out ? 1 : -1};
    if (!face.first) face.first = MakeRectFace(share ? a : b, r, bPoints);
    bMade.push_back(face);
  }
  Enclose(b.Body(), bMade);
  a.Body()->Freeze();
  b.Body()->Freeze();
}

// A boolean operator on `factory` at `level`, with a journal of its own, warnings on.
struct Operator {
  Operator(KyrGeoFactory& factory, int level) {
    auto* configuration = new KyrSoftwareConfiguration(level);
    journal = std::make_unique<KyrOrxJournalList>(configuration);
    data = std::make_unique<KyrTopData>(configuration, journal.get());
    configuration->Release();
    op.reset(KyrCreateTopBooleanOperator(&factory, data.get(), nullptr));
    if (op) op->RequireExtensible()->SetModeFlags(KyrExtGeoOperator::kFlagWarningOn);
  }
  std::unique_ptr<KyrOrxJournalList> journal;
  std::unique_ptr<KyrTopData> data;
  std::unique_ptr<KyrTopBooleanOperator> op;
};

struct Row {
  Layout layout;
  Op op;
  std::string name;
  friend void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }
};

// What one run gives: the faults its checks found, its bytes and its vertices.
struct Outcome {
  std::vector<std::string> faults;
  std::vector<uint8_t> bytes;
  std::vector<std::array<double, 3>> vertices;
};

Outcome RunOnce(const Row& row, bool bFirst) {
  Outcome run;
  KyrGeoFactory factory;
  KyrTestBrep a(factory);
  KyrTestBrep b(factory);
  MakeOperands(row.layout, a, b);
  const std::string tag = std::string(bFirst ? "B first: " : "A first: ");
  Operator t(factory, kKyrOrxCurrentVersionLevel);
  if (!t.op) {
    run.faults.push_back(tag + "no operator");
    return run;
  }
  KyrBody* first = bFirst ? b.BodyItf() : a.BodyItf();
  KyrBody* second = bFirst ? a.BodyItf() : b.BodyItf();
  ForgetOwedMembersMet();
  KyrBody* result = nullptr;
  try {
    result = (t.op.get()->*KyrTouchingTable::EntryOf(row.op))(first, second, nullptr);
  } catch (const KyrError& error) {
    run.faults.push_back(tag + "the boolean failed: " + KyrTouchingTable::TextOf(error));
  }
  if (!NoOwedMemberMet())
    run.faults.push_back(tag + "members not yet built met: " + KyrNotYetBuiltHooks::MembersMet());
  ForgetOwedMembersMet();
  if (!run.faults.empty()) return run;
  const Box& boxB = row.layout.b;
  const KyrTestBoxGrid::Solid sa = {kA}, sb = {boxB};
  KyrTestBoxGrid::Result exact =
      bFirst ? KyrTestBoxGrid::Exact(sb, sa, KyrTouchingTable::GridOperationOf(row.op))
             : KyrTestBoxGrid::Exact(sa, sb, KyrTouchingTable::GridOperationOf(row.op));
  KyrTouchingTable::CheckResult(factory, result, first, second, {exact, exact}, 1e-3, tag,
                                run.faults);
  if (KyrVqBody* body = result ? KyrOrxTopologyImpl::GetImplementVqBody(result) : nullptr) {
    run.bytes = KyrTouchingTable::BytesOf(body);
    run.vertices = KyrTouchingTable::VertexPositions(body);
  }
  return run;
}

class KyrSharedCellLayoutsTest : public ::testing::TestWithParam<Row> {};

TEST_P(KyrSharedCellLayoutsTest, FourBooleans_ExactValidAndRepeatable) {
  const Row& row = GetParam();
  std::vector<bool> orders = KyrTouchingTable::OrdersOf(row.op);
  std::vector<Outcome> firstRuns;
  for (bool bFirst : orders) {
    Outcome one = RunOnce(row, bFirst);
    Outcome two = RunOnce(row, bFirst);
    for (const std::string& fault : one.faults) ADD_FAILURE() << fault;
    EXPECT_EQ(one.bytes, two.bytes)
        << (bFirst ? "B first" : "A first") << ": two runs write different bytes";
    firstRuns.push_back(std::move(one));
  }
  if (firstRuns.size() == 2 && firstRuns[0].faults.empty() && firstRuns[1].faults.empty()) {
    const KyrTouchingTable::Unmatched left =
        KyrTouchingTable::UnmatchedPositions(firstRuns[0].vertices, firstRuns[1].vertices, 1e-9);
    EXPECT_TRUE(left.a < 0 && left.b < 0) << "the two orders give different vertices";
  }
}

std::vector<Row> Rows() {
  std::vector<Row> rows;
  for (const Layout& layout : Layouts())
    for (Op op : KyrTouchingTable::kOps)
      rows.push_back({layout, op, std::string(layout.name) + "_" + KyrTouchingTable::NameOf(op)});
  return rows;
}

INSTANTIATE_TEST_SUITE_P(Layouts, KyrSharedCellLayoutsTest, ::testing::ValuesIn(Rows()),
                         [](const ::testing::TestParamInfo<Row>& info) { return info.param.name; });

// What a run of `row` at `level` gives, in words: the error it raises, or the result's cells,
// lumps and volume (to 1e-9); with `share` false the boxes are made apart.
std::string OutcomeAt(const Row& row, int level, bool share, bool bFirst) {
  KyrGeoFactory factory;
  KyrTestBrep a(factory);
  KyrTestBrep b(factory);
  MakeOperands(row.layout, a, b, share);
  Operator t(factory, level);
  if (!t.op) return "no operator";
  KyrBody* first = bFirst ? b.BodyItf() : a.BodyItf();
  KyrBody* second = bFirst ? a.BodyItf() : b.BodyItf();
  KyrBody* result = nullptr;
  try {
    result = (t.op.get()->*KyrTouchingTable::EntryOf(row.op))(first, second, nullptr);
  } catch (const KyrError& error) {
    return "error " + KyrTouchingTable::TextOf(error);
  }
  KyrVqBody* body = result ? KyrOrxTopologyImpl::GetImplementVqBody(result) : nullptr;
  if (!body) return "empty";
  const KyrTouchingTable::Reading got = KyrTouchingTable::ReadBody(body);
  return std::to_string(got.vertices) + "V " + std::to_string(got.edges) + "E " +
         std::to_string(got.faces) + "F " + std::to_string(got.lumps) + " lumps, volume " +
         std::to_string(std::round(got.volume * 1e9) / 1e9);
}

class KyrSharedCellLayoutsOlderLevelTest : public ::testing::TestWithParam<Row> {};

TEST_P(KyrSharedCellLayoutsOlderLevelTest, AtTheRepairsOldestLevel_AsTheBoxesMadeApart) {
  const Row& row = GetParam();
  for (bool bFirst : KyrTouchingTable::OrdersOf(row.op)) {
    SCOPED_TRACE(bFirst ? "B first" : "A first");
    ForgetOwedMembersMet();
    EXPECT_EQ(OutcomeAt(row, KyrOrxVersionLevel_BFE_DetectAutoIntersections, true, bFirst),
              OutcomeAt(row, KyrOrxVersionLevel_BFE_DetectAutoIntersections, false, bFirst));
    EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
  }
}

INSTANTIATE_TEST_SUITE_P(Layouts, KyrSharedCellLayoutsOlderLevelTest, ::testing::ValuesIn(Rows()),
                         [](const ::testing::TestParamInfo<Row>& info) { return info.param.name; });

}  // namespace
