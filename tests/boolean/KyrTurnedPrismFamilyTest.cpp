// The four booleans of the unit cube A and a block B turned about the vertical by an angle drawn
// at random, beyond the layouts the turned-in-plane table names: B's corner, sides and angle are
// drawn by a fixed generator (the same rows on every machine), and its height from a short list
// of spans that share A's bottom or top plane, stand on A's top, hang below A's bottom or cross
// A whole, so that the pairs cut each other's sides at arbitrary places with tops and bottoms on
// one plane. Each result is checked for its enclosed volume against the exact one (the convex
// footprints are clipped exactly: each volume is an area times a height), its lumps where they
// are known, closed shells of positive volume, no dangling edge, the check-up and no member met
// that is not built yet; run again it writes the same bytes, and a union or an intersection has
// the same volume and vertices with either operand first. A row runs in a child process, so
// that a crash fails that row only.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrBoxesBuilder.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSubdArrayVqShellP.h"
#include "KyrSubdSettings.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestSolid.h"
#include "KyrVqBody.h"
#include "KyrVqShell.h"
#include "boolean/KyrTestConvexClip.h"
#include "boolean/KyrTestDraws.h"
#include "boolean/KyrTestFootprints.h"
#include "boolean/KyrTouchingTableChecks.h"
#include "boolean/KyrTouchingTableRows.h"
#include "boolean/KyrTouchingTableRun.h"

namespace {

using namespace KyrTestFootprints;
using KyrTouchingTable::Op;

constexpr double kPi = 3.14159265358979323846;

// The rows that fail today, each with the start of one fault it shows. Such a row still runs:
// showing that fault, it is skipped with its faults named; without it, it fails, so that the list
// stays true as faults are mended.
const std::map<std::string, std::string> kKnownFailures = {};

using Draws = KyrTestDraws;

// B: corner O, sides L u and W v in the plane (u at `degrees` from x, v a quarter turn on), from
// z = z0 to z = z1.
struct Block {
  Point2 o;
  double degrees, length, width, z0, z1;
  // A tilted block is this one turned about its centre by `tilt` degrees about the direction
  // `axis` (unit); 0 for an upright one.
  double tilt = 0;
  KyrTestConvexClip::Point axis{0, 0, 1};

  // Its corner and edges in space.
  std::array<KyrTestConvexClip::Point, 4> Frame() const {
    using namespace KyrTestConvexClip;
    const Point2 d = U();
    Point corner{o.x, o.y, z0};
    Point edges[3] = {{length * d.x, length * d.y, 0}, {-width * d.y, width * d.x, 0},
                      {0, 0, z1 - z0}};
    if (tilt != 0) {
      // Rodrigues' turn of each edge and of the corner about the centre.
      const double a = tilt * kPi / 180, c = std::cos(a), s = std::sin(a);
      auto turn = [&](const Point& x) {
        return Add(Add(Scale(x, c), Scale(Cross(axis, x), s)), Scale(axis, Dot(axis, x) * (1 - c)));
      };
      const Point centre = Add(corner, Scale(Add(Add(edges[0], edges[1]), edges[2]), 0.5));
      corner = Add(centre, turn(Sub(corner, centre)));
      for (Point& e : edges) e = turn(e);
    }
    return {corner, edges[0], edges[1], edges[2]};
  }

  Point2 U() const { return {std::cos(degrees * kPi / 180), std::sin(degrees * kPi / 180)}; }
  Polygon Footprint() const {
    const Point2 u = U(), v{-u.y, u.x};
    return {o,
            {o.x + length * u.x, o.y + length * u.y},
            {o.x + length * u.x + width * v.x, o.y + length * u.y + width * v.y},
            {o.x + width * v.x, o.y + width * v.y}};
  }
};

struct Row {
  std::string name;
  Block b;
  Op op;
};

// One drawn block, run in the four operations.
struct DrawnBlock {
  std::string name;
  Block b;
};

void PrintTo(const DrawnBlock& block, std::ostream* os) { *os << block.name; }

const Polygon kSquare = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};

// The heights drawn for B: A's own span, its lower or upper half, standing on A's top, hanging
// below A's bottom, and through A from below to above.
const std::array<std::array<double, 2>, 6> kSpans = {
    {{0, 1}, {0, 0.5}, {0.5, 1}, {1, 1.5}, {-0.5, 0}, {-0.25, 1.25}}};

// The first `count` blocks drawn, and the later draws in `kept` (found to fail when the family
// was run at a larger count).
std::vector<DrawnBlock> Blocks(int count, const std::vector<int>& kept) {
  std::vector<DrawnBlock> blocks;
  Draws draws(0x7075726e);
  const int last = kept.empty() ? count : std::max(count, *std::max_element(kept.begin(), kept.end()));
  for (int n = 1; n <= last; ++n) {
    Block b;
    b.degrees = draws.In(1, 89);
    b.length = draws.In(0.3, 1.5);
    b.width = draws.In(0.3, 1.5);
    b.o = {draws.In(-0.6, 1.2), draws.In(-0.6, 1.2)};
    const auto& span = kSpans[static_cast<std::size_t>(draws.Below(static_cast<int>(kSpans.size())))];
    b.z0 = span[0];
    b.z1 = span[1];
    if (n > count && std::find(kept.begin(), kept.end(), n) == kept.end()) continue;
    blocks.push_back({"Block" + std::to_string(n), b});
  }
  return blocks;
}

KyrBody* BuildA(KyrGeoFactory& factory) {
  return KyrTouchingTable::BuildSolid(factory, {KyrTouchingTable::MakeBox(0, 0, 0, 1, 1, 1)});
}

KyrBody* BuildB(KyrGeoFactory& factory, const Block& b) {
  auto* bodyItf = dynamic_cast<KyrBody*>(KyrVqBody::CreationOrx(&factory));
  KyrVqBody* body = bodyItf ? KyrOrxTopologyImpl::GetImplementVqBody(bodyItf) : nullptr;
  if (!body) return nullptr;
  const auto f = b.Frame();
  auto vector = [](const KyrTestConvexClip::Point& p) { return KyrMathVector(p[0], p[1], p[2]); };
  KyrBoxesBuilder(factory, body)
      .Block(KyrMathPoint(f[0][0], f[0][1], f[0][2]), vector(f[1]), vector(f[2]), vector(f[3]));
  body->Freeze();
  return bodyItf;
}

// The exact volume of the row's result with B first or not, and the lumps when they are known
// (-1 otherwise): the union of two prisms that meet is one lump, their intersection one lump
// when it has volume (both are convex) and none otherwise. Where the footprints share a part no
// wider than the resolution, the prisms meet there or not by the reading of that width, and
// either count of lumps is right (the volume tells nothing apart either).
struct Expected {
  double volume;
  int lumps;
};

Expected ExpectedOf(const Row& row, double resolution) {
  const Block& b = row.b;
  const double vb = b.length * b.width * (b.z1 - b.z0), va = 1;
  double vab = 0;
  bool touch = false, thin = false;
  if (b.tilt == 0) {
    const Polygon shared = Clip(b.Footprint(), kSquare);
    const double common = std::max(0.0, Area(shared));
    const double overlap = std::max(0.0, std::min(1.0, b.z1) - std::max(0.0, b.z0));
    vab = common * overlap;
    touch = common > 0 && std::min(1.0, b.z1) >= std::max(0.0, b.z0);
    thin = touch && Width(shared) <= resolution;
  } else {
    // A tilted block meets the cube in general position: it touches it only where they
    // overlap.
    using namespace KyrTestConvexClip;
    const auto f = b.Frame();
    vab = std::max(0.0, Volume(ClipByBlock(BlockOf({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}),
                                           f[0], f[1], f[2], f[3])));
    touch = vab > 0;
  }
  switch (row.op) {
    case Op::kUnion:
      return {va + vb - vab, thin ? -1 : touch ? 1 : 2};
    case Op::kInter:
      return {vab, thin ? -1 : vab > 0 ? 1 : 0};
    case Op::kAMinusB:
      return {va - vab, -1};
    case Op::kBMinusA:
      return {vb - vab, -1};
  }
  return {0, -1};
}

// Runs the row (both orders for a union or an intersection, twice each) and answers its faults,
// one a line, empty when it passes.
std::string FaultsOf(const Row& row) {
  std::vector<std::string> faults;
  const Expected expected = ExpectedOf(row, KyrGeoFactory().GetResolution());
  const double faceAreas =
      6 + 2 * row.b.length * row.b.width + 2 * (row.b.length + row.b.width) * (row.b.z1 - row.b.z0);
  double volumes[2] = {0, 0};
  std::vector<std::array<double, 3>> positions[2];
  bool ran[2] = {false, false};
  for (bool bFirst : KyrTouchingTable::OrdersOf(row.op)) {
    const std::string order = bFirst ? "BA: " : "AB: ";
    std::vector<uint8_t> bytes[2];
    for (int repeat = 0; repeat < 2; ++repeat) {
      KyrGeoFactory factory;
      const double resolution = factory.GetResolution();
      KyrBody* a = BuildA(factory);
      KyrBody* b = BuildB(factory, row.b);
      if (!a || !b) return order + "the operands could not be made\n";
      ForgetOwedMembersMet();
      std::string error;
      KyrBody* result = KyrTouchingTable::RunBoolean(factory, KyrTouchingTable::EntryOf(row.op),
                                                     bFirst ? b : a, bFirst ? a : b, error);
      if (!NoOwedMemberMet())
        faults.push_back(order + "met members not built yet: " + KyrNotYetBuiltHooks::MembersMet());
      if (!error.empty()) {
        faults.push_back(order + "the boolean fails: " + error);
        ::SetFactory(nullptr);
        break;
      }
      KyrVqBody* body = result ? KyrOrxTopologyImpl::GetImplementVqBody(result) : nullptr;
      if (repeat == 0) {
        std::ostringstream os;
        os.precision(12);
        if (!body) {
          if (expected.volume > faceAreas * resolution)
            faults.push_back(order + "no result body");
        } else {
          const KyrTestSolid solid = KyrTestReadSolid(body);
          if (!(std::abs(solid.volume - expected.volume) <= faceAreas * resolution)) {
            os << order << "volume " << solid.volume << ", expected " << expected.volume;
            faults.push_back(os.str());
          }
          if (expected.lumps >= 0 && solid.lumps != expected.lumps)
            faults.push_back(order + std::to_string(solid.lumps) + " lumps, expected " +
                             std::to_string(expected.lumps));
          KyrSubdArrayVqShellP shells;
          body->GetShellDomains(shells);
          for (int i = 0; i < shells.GetCount(); ++i) {
            if (!shells[i]->IsClosed()) faults.push_back(order + "a shell is open");
            if (!(KyrTestEnclosedVolume(shells[i]) > 0))
              faults.push_back(order + "a shell encloses no volume");
          }
          if (const int dangling = KyrTouchingTable::DanglingEdges(body))
            faults.push_back(order + std::to_string(dangling) + " dangling edges");
          KyrListPtrKyrIOrxObject checked;
          for (KyrBody* checkedBody : {result, a, b}) checked.Append(checkedBody);
          if (const int found = KyrTestCheckUpFaults(&factory, checked, "turned prisms"))
            faults.push_back(order + "the check-up finds " + std::to_string(found) + " faults");
          volumes[bFirst] = solid.volume;
          positions[bFirst] = KyrTouchingTable::VertexPositions(body);
          ran[bFirst] = true;
        }
      }
      if (body) bytes[repeat] = KyrTouchingTable::BytesOf(body);
      ::SetFactory(nullptr);
      if (repeat == 1 && bytes[0] != bytes[1])
        faults.push_back(order + "run again, the result writes other bytes");
    }
  }
  if (ran[0] && ran[1]) {
    if (std::abs(volumes[0] - volumes[1]) > 1e-12) faults.push_back("AB and BA: other volumes");
    const KyrTouchingTable::Unmatched left =
        KyrTouchingTable::UnmatchedPositions(positions[0], positions[1], 1e-9);
    if (left.a >= 0 || left.b >= 0) {
      std::ostringstream os;
      os.precision(9);
      os << "AB and BA: other vertices (" << positions[0].size() << " and "
         << positions[1].size() << ")";
      auto at = [&](const char* which, const std::array<double, 3>& p) {
        os << ", " << which << " (" << p[0] << "," << p[1] << "," << p[2] << ")";
      };
      if (left.a >= 0) at("AB's", positions[0][static_cast<std::size_t>(left.a)]);
      if (left.b >= 0) at("BA's", positions[1][static_cast<std::size_t>(left.b)]);
      faults.push_back(os.str());
    }
  }
  std::string text;
  for (const std::string& fault : faults) text += fault + "\n";
  if (!text.empty()) {
    std::ostringstream os;
    os.precision(17);
    os << "B: corner (" << row.b.o.x << "," << row.b.o.y << "), " << row.b.degrees << " degrees, "
       << row.b.length << " x " << row.b.width << ", z " << row.b.z0 << " to " << row.b.z1;
    if (row.b.tilt != 0)
      os << ", tilted " << row.b.tilt << " degrees about (" << row.b.axis[0] << "," << row.b.axis[1]
         << "," << row.b.axis[2] << ")";
    os << "\n";
    text += os.str();
  }
  return text;
}

// The faults of the four operations on the block, each line led by its operation.
std::string FaultsOfBlock(const DrawnBlock& block) {
  std::string text;
  for (Op op : KyrTouchingTable::kOps) {
    std::istringstream lines(FaultsOf({block.name, block.b, op}));
    for (std::string line; std::getline(lines, line);)
      if (!line.empty()) text += std::string(KyrTouchingTable::NameOf(op)) + ": " + line + "\n";
  }
  return text;
}

class KyrTurnedPrismFamilyTest : public ::testing::TestWithParam<DrawnBlock> {
 protected:
  void TearDown() override { ::SetFactory(nullptr); }
};

// The four operations of a block run in one child process, one test per block.
TEST_P(KyrTurnedPrismFamilyTest, EveryOperationBothOrdersTwice_GivesTheExactVolumeAndTheSameBytes) {
  const DrawnBlock& block = GetParam();
  const std::string faults =
      KyrTouchingTable::Isolated([&block] { return FaultsOfBlock(block); }, 300);
  KyrTouchingTable::ExpectAsListed(faults,
                                   KyrTouchingTable::ListedFault(kKnownFailures, block.name));
}

// Blocks turned about a drawn direction by 2 to 60 degrees about their centre, placed across the
// cube's faces, edges and corners: the two meet in general position (every volume by the exact
// clipping of the cube by the block).
std::vector<DrawnBlock> TiltedBlocks(int count) {
  std::vector<DrawnBlock> blocks;
  Draws draws(0x74696c74);
  for (int n = 1; n <= count; ++n) {
    Block b;
    b.degrees = draws.In(0, 90);
    b.length = draws.In(0.3, 1.2);
    b.width = draws.In(0.3, 1.2);
    b.o = {draws.In(-0.5, 1.0), draws.In(-0.5, 1.0)};
    b.z0 = draws.In(-0.5, 1.0);
    b.z1 = b.z0 + draws.In(0.3, 1.2);
    b.tilt = draws.In(2, 60);
    const double theta = draws.In(0, kPi), phi = draws.In(0, 2 * kPi);
    b.axis = {std::sin(theta) * std::cos(phi), std::sin(theta) * std::sin(phi), std::cos(theta)};
    blocks.push_back({"TiltedBlock" + std::to_string(n), b});
  }
  return blocks;
}

// Blocks laid by hand on A's bottom plane, B's first side ending at a corner beyond A's side
// y = 1 by a tenth of the resolution to less than the whole, and crossing A's edge there farther
// than the resolution from that corner: the short piece of B's side between the crossing and the
// corner runs within the resolution of A's edge, leaving it at the side's turn. Each is named by
// that turn and the corner's distance from A's edge (in units of 1e-6).
std::vector<DrawnBlock> CornersBesideTheEdge() {
  struct Layout {
    double degrees, outside;
  };
  // Beyond half the resolution (up to 0.5 / 0.95 of it the side's samples, the last at 95% of
  // its length, still read on A's edge while its corner does not), within it, and at 8e-4, where
  // that sample is beside the edge too.
  const Layout layouts[] = {{26, 5.2e-4}, {20, 5.1e-4}, {15, 5.25e-4}, {26, 8e-4},
                            {10, 3e-4},   {8, 2e-4},    {6, 1.5e-4}};
  std::vector<DrawnBlock> blocks;
  for (const Layout& layout : layouts) {
    Block b;
    b.degrees = layout.degrees;
    b.length = 0.48;
    b.width = 1.1;
    const Point2 u = b.U();
    b.o = {0.5 - b.length * u.x, 1 + layout.outside - b.length * u.y};
    b.z0 = 0;
    b.z1 = 0.5;
    blocks.push_back({"Turned" + std::to_string(static_cast<int>(layout.degrees)) + "_Outside" +
                          std::to_string(static_cast<int>(std::lround(layout.outside * 1e6))) +
                          "em6",
                      b});
  }
  return blocks;
}

INSTANTIATE_TEST_SUITE_P(Hand, KyrTurnedPrismFamilyTest, ::testing::ValuesIn(CornersBesideTheEdge()),
                         [](const ::testing::TestParamInfo<DrawnBlock>& info) {
                           return info.param.name;
                         });
INSTANTIATE_TEST_SUITE_P(Tilted, KyrTurnedPrismFamilyTest, ::testing::ValuesIn(TiltedBlocks(60)),
                         [](const ::testing::TestParamInfo<DrawnBlock>& info) {
                           return info.param.name;
                         });
INSTANTIATE_TEST_SUITE_P(Drawn, KyrTurnedPrismFamilyTest, ::testing::ValuesIn(Blocks(200, {515})),
                         [](const ::testing::TestParamInfo<DrawnBlock>& info) {
                           return info.param.name;
                         });

}  // namespace
