// The four booleans of two boxes in the placements a user meets beside the plain overlaps: a box
// turned about z by 45 degrees through the top and bottom of another, a bar turned by 30
// degrees through two opposite sides, a box standing on one corner that pokes through a face,
// a turned box lying on one of its edges in a face, turned boxes standing on the other's top
// (inside the face and over its edge), boxes that touch along one edge only or at one vertex
// only, a box inside another touching one face from inside, a cross of two bars sharing their
// top and bottom planes, and three boxes chained (the union of two boxes as the operand of the
// next boolean). Each row runs one operation through the public boolean operator and checks the
// result's cell counts, lumps, enclosed volume and box of vertices, its closed shells, the
// model's check-up, the warning of mode 701, that the operands come out as they went in and
// that no owed member was met. An empty result is no body.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "KyrBenchBoxes.h"
#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrError.h"
#include "KyrExtGeoOperator.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayVqShellP.h"
#include "KyrSubdSettings.h"
#include "KyrTestCheckUp.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestSolid.h"
#include "KyrTopBooleanOperator.h"
#include "KyrTopData.h"
#include "KyrTopOpInError.h"
#include "KyrVqBody.h"
#include "KyrVqLump.h"
#include "KyrVqShell.h"

namespace {

using Solid = KyrTestSolid;
using Entry = KyrBody* (KyrTopologicalOperator::*)(KyrBody*, KyrBody*,
                                                   KyrListPtrDynBoolSharedFaceData*);

const Entry kUnion = &KyrTopologicalOperator::Union;
const Entry kInter = &KyrTopologicalOperator::Inter;
const Entry kDiff = &KyrTopologicalOperator::Diff;

// A box of corner `lo` and orthogonal sides `a`, `b`, `c` (a right-handed frame).
struct Block {
  KyrMathPoint lo;
  KyrMathVector a, b, c;
};

Block AxisBox(double x0, double y0, double z0, double x1, double y1, double z1) {
  return {KyrMathPoint(x0, y0, z0), KyrMathVector(x1 - x0, 0, 0), KyrMathVector(0, y1 - y0, 0),
          KyrMathVector(0, 0, z1 - z0)};
}

// An operand: one box, or (two blocks) the union of two boxes computed first.
using Operand = std::vector<Block>;

// Two operands placed against each other.
struct Placement {
  Operand a, b;
};

const double kRoot3 = std::sqrt(3.0);

// A = [0,2]^3 throughout, but for the cross of bars.
const Block kA = AxisBox(0, 0, 0, 2, 2, 2);

// A square turned by 45 degrees about z: the diamond of corners (x0, y0), (x0+h, y0-h),
// (x0+2h, y0), (x0+h, y0+h), from z0 to z1.
Block Diamond(double x0, double y0, double h, double z0, double z1) {
  return {KyrMathPoint(x0, y0, z0), KyrMathVector(h, -h, 0), KyrMathVector(h, h, 0),
          KyrMathVector(0, 0, z1 - z0)};
}

// The bar of length 4, width 1/2 and height 1 centred at (1,1,1), turned by 30 degrees about z:
// its long sides run along d = (cos 30, sin 30, 0), its short ones along n = (-sin 30, cos 30).
Block TurnedBar() {
  const KyrMathVector d(kRoot3 / 2, 0.5, 0), n(-0.5, kRoot3 / 2, 0);
  const KyrMathPoint lo = KyrMathPoint(1, 1, 0.5) - d * 2 - n * 0.25;
  return {lo, d * 4, n * 0.5, KyrMathVector(0, 0, 1)};
}

// The cube of side 3/2 standing on its corner `p`, its three sides from p going up along
// (1, 1, 1/2), (-1, 1/2, 1) and (1/2, -1, 1) (orthogonal, each of length 3/2): p is its only
// lowest point, every other corner lies at least 1/2 above it.
Block OnItsCorner(double x, double y, double z) {
  return {KyrMathPoint(x, y, z), KyrMathVector(1, 1, 0.5), KyrMathVector(-1, 0.5, 1),
          KyrMathVector(0.5, -1, 1)};
}

// The bar [1/2, 3/2] along x whose square section is turned by 45 degrees about x: its lowest
// edge lies on y = 1, z = 2 (in A's top face), its section has the corners (y, z) = (1, 2),
// (3/2, 5/2), (1, 3), (1/2, 5/2).
Block OnItsEdge() {
  return {KyrMathPoint(0.5, 1, 2), KyrMathVector(1, 0, 0), KyrMathVector(0, 0.5, 0.5),
          KyrMathVector(0, -0.5, 0.5)};
}

// The placements (A first).
// The diamond of half-diagonal 1/2 centred on (1,1), from z = -1 to 3, through A's bottom and
// top; its section has area 1/2.
const Placement kTurned45Through = {{kA}, {Diamond(0.5, 1, 0.5, -1, 3)}};
// The bar turned by 30 degrees through A's sides x = 0 and x = 2 (it meets x = 0 on y in
// [1 - sqrt3/2, 1 - sqrt3/6] and x = 2 on y in [1 + sqrt3/6, 1 + sqrt3/2]).
const Placement kTurned30Bar = {{kA}, {TurnedBar()}};
// The diamond of corners (3/2,1), (9/4,1/4), (3,1), (9/4,7/4) from z = 0 to 1: it stands on A's
// floor plane and crosses A's face x = 2 along y in [1/2,3/2]; the bottoms overlap on the
// triangle (3/2,1), (2,1/2), (2,3/2).
const Placement kTurnedOnTheFloor = {{kA}, {Diamond(1.5, 1, 0.75, 0, 1)}};
// The cube on its corner (1, 1, 7/4): only that corner lies below A's top face.
const Placement kCornerPoking = {{kA}, {OnItsCorner(1, 1, 1.75)}};
// The bar lying on its edge in A's top face.
const Placement kEdgeInFace = {{kA}, {OnItsEdge()}};
// The diamond of half-diagonal 1/2 on (1,1), from z = 2 to 3: standing inside A's top face.
const Placement kTurnedOnTop = {{kA}, {Diamond(0.5, 1, 0.5, 2, 3)}};
// The diamond of corners (7/4,1), (9/4,1/2), (11/4,1), (9/4,3/2) from z = 2 to 3: standing on
// A's top over its edge x = 2, which crosses the diamond at (2, 3/4) and (2, 5/4).
const Placement kTurnedOverTheEdge = {{kA}, {Diamond(1.75, 1, 0.5, 2, 3)}};
// The diamond of corners (2,2), (5/2,5/2), (2,3), (3/2,5/2) from z = 0 to 2: it meets A on A's
// whole edge x = y = 2 only.
const Placement kTurnedAlongAnEdge = {{kA},
                                      {{KyrMathPoint(2, 2, 0), KyrMathVector(0.5, 0.5, 0),
                                        KyrMathVector(-0.5, 0.5, 0), KyrMathVector(0, 0, 2)}}};
// B = [2,4]x[2,4]x[1/2,3/2]: it meets A on the middle of A's edge x = y = 2.
const Placement kAlongPartOfAnEdge = {{kA}, {AxisBox(2, 2, 0.5, 4, 4, 1.5)}};
// The cube on its corner at A's corner (2,2,2): they meet at that vertex only.
const Placement kCornerOnCorner = {{kA}, {OnItsCorner(2, 2, 2)}};
// The cube on its corner at (1,1,2): its corner stands inside A's top face.
const Placement kCornerOnFace = {{kA}, {OnItsCorner(1, 1, 2)}};
// B = [1/2,3/2]^2 x [1/2,2] inside A, its top in A's top face.
const Placement kInsideUnderTheTop = {{kA}, {AxisBox(0.5, 0.5, 0.5, 1.5, 1.5, 2)}};
// A = [0,3]x[1,2]x[0,1] and B = [1,2]x[0,3]x[0,1]: B crosses A's sides y = 1 and y = 2, and
// their tops and bottoms lie on the same planes.
const Placement kCrossOfBars = {{AxisBox(0, 1, 0, 3, 2, 1)}, {AxisBox(1, 0, 0, 2, 3, 1)}};
// ([0,2]^3 union [1,3]^3) against C = [2,4]^3: C overlaps the union in [2,3]^3 and reaches
// [0,2]^3 at the point (2,2,2) only, which lies inside [1,3]^3.
const Placement kChained = {{kA, AxisBox(1, 1, 1, 3, 3, 3)}, {AxisBox(2, 2, 2, 4, 4, 4)}};
// (A union the diamond through it) against the bar [-1,3]x[3/4,5/4]x[1/2,3/2] through A's sides
// x = 0 and x = 2, which crosses the diamond inside A, where the union has no face.
const Placement kChainedBar = {{kA, Diamond(0.5, 1, 0.5, -1, 3)},
                               {AxisBox(-1, 0.75, 0.5, 3, 1.25, 1.5)}};
// ([0,2]^3 union [1,3]^3) against the cube on its corner (5/2,5/2,11/4): the corner pokes
// through the union's top z = 3 and its side along (1,1,1/2) leaves through the union's corner
// (3,3,3), so the triangle it cuts in the top face reaches that corner.
const Placement kChainedCornerPoking = {{kA, AxisBox(1, 1, 1, 3, 3, 3)},
                                        {OnItsCorner(2.5, 2.5, 2.75)}};

// The checks of a row that a known fault makes wrong, and that are left out until it is mended.
enum Checks {
  kCellCounts = 1,  // the vertices, edges and faces (lumps, volume and box are still checked)
  kContact = 2,     // the vertices that two lumps share
  kWarning = 4,     // the non-manifold warning
};

// One row: the placement, the operation, whether B is the first operand, and what it gives.
struct Case {
  const char* name;
  const Placement* placement;
  Entry entry;
  bool bFirst;
  bool empty;  // no result body
  Solid solid;
  int shells = 1;
  bool warned = false;
  int contact = 0;             // the vertices that two lumps of the result share
  const char* skip = nullptr;  // why the row cannot run yet: the stop it meets and its cause
  int disabled = 0;            // the checks left out (Checks), for the fault `why`
  const char* why = nullptr;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

Solid BoxSolid(double x0, double y0, double z0, double x1, double y1, double z1) {
  return {{8, 12, 6, 1}, 1, (x1 - x0) * (y1 - y0) * (z1 - z0), {x0, y0, z0}, {x1, y1, z1}};
}

const Solid kNone = {{-1, -1, -1, -1}, -1, 0, {0, 0, 0}, {0, 0, 0}};
const Solid kSolidA = BoxSolid(0, 0, 0, 2, 2, 2);

class KyrSubdBoxPlacementsTest : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override {
    ::SetFactory(nullptr);
    ForgetOwedMembersMet();
  }

  // A boolean operator on the factory with a journal of its own, at the build's level and with
  // warnings on (mode 701).
  struct Operator {
    explicit Operator(KyrGeoFactory& factory) {
      auto* configuration = new KyrSoftwareConfiguration(kKyrOrxCurrentVersionLevel);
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

  // A frozen body of one block, made as the benchmarks make them.
  KyrBody* BuildBlock(const Block& block) {
    auto* bodyItf = dynamic_cast<KyrBody*>(KyrVqBody::CreationOrx(&factory_));
    KyrVqBody* body = bodyItf ? KyrOrxTopologyImpl::GetImplementVqBody(bodyItf) : nullptr;
    if (!body) return nullptr;
    KyrBench::BoxesBuilder build(factory_, body);
    build.Block(block.lo, block.a, block.b, block.c);
    body->Freeze();
    return bodyItf;
  }

  // The operand's body: its block, or the union of its two blocks (which must succeed).
  KyrBody* Build(const Operand& operand) {
    if (operand.size() == 1) return BuildBlock(operand[0]);
    KyrBody* first = BuildBlock(operand[0]);
    KyrBody* second = BuildBlock(operand[1]);
    if (!first || !second) return nullptr;
    Operator t(factory_);
    if (!t.op) return nullptr;
    KyrBody* united = t.op->Union(first, second, nullptr);
    KyrVqBody* body = united ? KyrOrxTopologyImpl::GetImplementVqBody(united) : nullptr;
    if (body && !body->IsFrozen()) body->Freeze();
    return united;
  }

  KyrGeoFactory factory_;
};

// The vertices that belong to two lumps of `body` or more: where lumps touch, they share cells.
int SharedVertices(KyrVqBody* body) {
  std::map<KyrCell*, int> lumps;
  for (int i = 1; i <= body->GetNbDomains(); ++i) {
    KyrVqLump* lump = KyrOrxTopologyImpl::GetImplementVqLump(body->GetDomain(i));
    if (!lump) continue;
    KyrListPtrKyrCell vertices;
    lump->GetAllCells(vertices, 0);
    for (int k = 1; k <= vertices.Size(); ++k) ++lumps[vertices[k]];
  }
  int shared = 0;
  for (const auto& entry : lumps) shared += entry.second > 1 ? 1 : 0;
  return shared;
}

TEST_P(KyrSubdBoxPlacementsTest, GivesItsSolid) {
  const Case& c = GetParam();
  if (c.skip) GTEST_SKIP() << c.skip;
  if (c.why) std::cout << "[ LEFT OUT ] " << c.why << std::endl;
  KyrBody* a = Build(c.placement->a);
  KyrBody* b = Build(c.placement->b);
  ASSERT_TRUE(a && b);
  KyrBody* first = c.bFirst ? b : a;
  KyrBody* second = c.bFirst ? a : b;
  const Solid before[2] = {KyrTestReadSolid(KyrOrxTopologyImpl::GetImplementVqBody(a)),
                           KyrTestReadSolid(KyrOrxTopologyImpl::GetImplementVqBody(b))};

  Operator t(factory_);
  ASSERT_NE(t.op, nullptr);
  const int bodies = KyrTestBodiesIn(factory_);
  ForgetOwedMembersMet();
  KyrBody* result = nullptr;
  try {
    result = (t.op.get()->*c.entry)(first, second, nullptr);
  } catch (KyrError& error) {
    FAIL() << "the boolean failed: " << error.GetText() << " " << KyrNotYetBuiltHooks::MembersMet();
  }
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
  std::unique_ptr<KyrTopOpInError> warning(t.op->GetWarning());
  if (!(c.disabled & kWarning)) {
    EXPECT_EQ(warning != nullptr, c.warned) << "a warning in mode 701";
  }

  // The operands as they went in.
  KyrBody* operands[2] = {a, b};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i == 0 ? "operand A" : "operand B");
    KyrVqBody* body = KyrOrxTopologyImpl::GetImplementVqBody(operands[i]);
    KyrTestExpectSolid(KyrTestReadSolid(body), before[i]);
    EXPECT_TRUE(body->IsFrozen());
  }

  if (c.empty) {
    EXPECT_EQ(result, nullptr) << "an empty result is no body";
    EXPECT_EQ(KyrTestBodiesIn(factory_), bodies) << "no body left behind";
    return;
  }
  KyrVqBody* body = result ? KyrOrxTopologyImpl::GetImplementVqBody(result) : nullptr;
  ASSERT_NE(body, nullptr) << "no result";
  const Solid got = KyrTestReadSolid(body);
  Solid expected = c.solid;
  if (c.disabled & kCellCounts) std::copy(got.cells, got.cells + 3, expected.cells);
  KyrTestExpectSolid(got, expected, 1e-9);
  if (!(c.disabled & kContact)) {
    EXPECT_EQ(SharedVertices(body), c.contact) << "lumps in contact";
  }

  KyrSubdArrayVqShellP domains;
  body->GetShellDomains(domains);
  EXPECT_EQ(domains.GetCount(), c.shells);
  for (int i = 0; i < domains.GetCount(); ++i) EXPECT_TRUE(domains[i]->IsClosed()) << i;

  KyrListPtrKyrIOrxObject checked;
  for (KyrBody* checkedBody : {result, a, b}) checked.Append(checkedBody);
  EXPECT_EQ(KyrTestCheckUpFaults(&factory_, checked, "box placements"), 0);
}

// Counted by hand (V, E, F, volumes; lumps; volume; box of the vertices).
// - Turned45Through: like a square bar through a box: the union has A's 8 corners, the two
//   diamond holes (8 V, 8 E), B's two ends (8 V, 8 E) and B's side edges above and below A
//   (8 E): 24 V, 36 E, 6 + 5 + 5 F, volume 8 + 1; A-B has a diamond through hole (genus 1: 16 V,
//   24 E, 10 F), volume 7; B-A is the two ends, two lumps; the intersection the diamond prism
//   from z = 0 to 2.
// - Turned30Bar: the same counts through the sides x = 0 and x = 2. The part of the bar inside
//   A is a prism on the parallelogram cut from the strip of width 1/2 by x = 0 and x = 2: area
//   1/2 * 2 / cos 30 = 2/sqrt3, height 1. The bar holds 2. Its corners lie at x = 1 -+ (sqrt3 +
//   1/8) and y = 1 -+ (1 + sqrt3/8).
// - TurnedOnTheFloor: the union's floor is one face, A's square and the part of the diamond
//   beyond x = 2 (the faces of the two operands on one plane are merged): its 9 corners (A's 4,
//   the 2 crossings on A's edge x = 2, z = 0, B's 3 outer corners), A's 4 top corners and B's
//   top piece's 5 (B's 3 outer corners and the 2 crossings at the top of the notch in A's face
//   x = 2) (18 V); the floor's 9 edges, A's top 4 and uprights 4, the notch's 3, B's top piece
//   4 and B's 3 outer uprights (27 E); the floor, A's top and 4 sides, B's top piece and 4 sides
//   (11 F); volume 8 + 9/8 - 1/4. The intersection is the prism on the
//   triangle; A-B is A notched by it (14 V, 21 E, 9 F), B-A is B cut at x = 2 (10 V, 15 E, 7 F).
// - CornerPoking: B's corner p = (1,1,7/4) is the only part of B in A; B's sides from p cross
//   A's top at (3/2,3/2), (3/4,9/8) and (9/8,3/4), the triangle T. A and B share the corner
//   tetrahedron {0.5s + t + u <= 1/4} of B: (27/8) * (1/2 * 1/4 * 1/4) / 6 = 9/512. B holds
//   27/8; its corners reach x and y from 0 to 5/2 and z up to 7/4 + 5/2.
//   Union: A's 8, B's 7 and T's 3 corners (18 V); A's 12, B's 12 (3 of them cut back) and T's
//   3 (27 E); A's top with T as a hole and B's 6, three of them notched (12 F).
//   A-B: 8 + 3 + p (12 V), 12 + 3 + the 3 pieces of B's sides in A (18 E), A's 6 and the three
//   walls of the dent (9 F). B-A: 7 + 3 (10 V), 12 + 3 (15 E), 6 + T (7 F).
// - EdgeInFace: the bar lies on its edge in A's top face (from (1/2,1,2) to (3/2,1,2)): no
//   common volume. The union is two lumps sharing that edge (held inside A's top face), which
//   then bounds 4 faces: 16 V, 24 E, 12 F and the non-manifold warning. The bar holds 1/2.
// - TurnedOnTop: A's top keeps the diamond as a hole, B's bottom goes: 16 V, 24 E, 11 F;
//   the differences give each operand back whole.
// - TurnedOverTheEdge: as a box over the edge: the union has A's 8, B's 8 and the 2 crossings
//   (18 V), A's edge split in 3 and B's two bottom edges that cross it split in 2 (28 E), A's
//   top notched by the triangle (7/4,1), (2,3/4), (2,5/4) and B's bottom beyond x = 2 (12 F).
//   Each difference gives its operand back whole: the pieces of its face on z = 2 cut along the
//   other's outline lie on one plane and are merged again (8 V, 12 E, 6 F).
// - TurnedAlongAnEdge: two lumps sharing A's edge x = y = 2 (bounding 4 faces: the warning):
//   14 V, 23 E, 12 F. B holds 1.
// - AlongPartOfAnEdge: the shared edge is the middle of A's edge, which is split in 3: A's 8 +
//   2 and B's 8 - 2 (16 V), A's 12 + 2 and B's 12 - 1 (25 E), 12 F, the warning.
// - CornerOnCorner: two lumps sharing the vertex (2,2,2): 15 V, 24 E, 12 F. B's corners reach
//   x and y from 1 to 7/2, z up to 9/2.
// - CornerOnFace: two lumps sharing B's corner, held inside A's top face: 16 V, 24 E, 12 F.
// - InsideUnderTheTop: the union is A, the intersection B; A-B is A with a pocket under its top
//   (16 V, 24 E, 11 F); B-A is empty.
// - CrossOfBars: the union is the plus-shaped prism: 24 V, 12 side faces, and on each of the
//   two shared planes one face, the plus, where the faces of the two operands meet (they are
//   merged): 36 E, 12 + 1 + 1 F. A-B and B-A are two bar
//   ends each, the intersection the unit square prism.
// - ChainedBar: the first union is the diamond through A (24 V, 36 E, 16 F); the bar adds its
//   two holes, its ends and its side edges outside A as through a box (+16 V, +24 E, +10 F); the
//   union less the bar has a square tunnel (+8 V, +12 E, +4 F); the bar less the union is its two
//   ends.
// - ChainedCornerPoking: as CornerPoking on the top of [1,3]^3, but one of the three crossings is
//   the union's corner (3,3,3), already a vertex, and the triangle notches the top face instead
//   of holing it: the union 20 + 7 + 2 V, 30 + 15 E, 12 + 6 F; the union less C 20 + 3 V,
//   30 + 6 E, 12 + 3 F; C less the union as before.
// - Chained: the union of the three boxes is the two-box union twice over: 7 + 6 + 6 + 6 + 7
//   V (A's 7, the crossings on A and B, B's 6, the crossings on B and C, C's 7), 48 E, 18 F,
//   volume 8 + 8 + 8 - 1 - 1. The union minus C is the union with [2,3]^3 cut out of B's
//   corner (26 V, 39 E, 15 F); C minus the union is C minus B.
// The stops and the wrong results met, with their causes.
const Case kCases[] = {
    {"Turned45ThroughUnion",
     &kTurned45Through,
     kUnion,
     false,
     false,
     {{24, 36, 16, 1}, 1, 9, {0, 0, -1}, {2, 2, 3}}},
    {"Turned45ThroughInter",
     &kTurned45Through,
     kInter,
     false,
     false,
     {{8, 12, 6, 1}, 1, 1, {0.5, 0.5, 0}, {1.5, 1.5, 2}}},
    {"Turned45ThroughAMinusB",
     &kTurned45Through,
     kDiff,
     false,
     false,
     {{16, 24, 10, 1}, 1, 7, {0, 0, 0}, {2, 2, 2}}},
    {"Turned45ThroughBMinusA",
     &kTurned45Through,
     kDiff,
     true,
     false,
     {{16, 24, 12, 2}, 2, 1, {0.5, 0.5, -1}, {1.5, 1.5, 3}},
     2},

    {"Turned30BarUnion",
     &kTurned30Bar,
     kUnion,
     false,
     false,
     {{24, 36, 16, 1},
      1,
      10 - 2 / kRoot3,
      {1 - kRoot3 - 0.125, -kRoot3 / 8, 0},
      {1 + kRoot3 + 0.125, 2 + kRoot3 / 8, 2}}},
    {"Turned30BarInter",
     &kTurned30Bar,
     kInter,
     false,
     false,
     {{8, 12, 6, 1}, 1, 2 / kRoot3, {0, 1 - kRoot3 / 2, 0.5}, {2, 1 + kRoot3 / 2, 1.5}}},
    {"Turned30BarAMinusB",
     &kTurned30Bar,
     kDiff,
     false,
     false,
     {{16, 24, 10, 1}, 1, 8 - 2 / kRoot3, {0, 0, 0}, {2, 2, 2}}},
    {"Turned30BarBMinusA",
     &kTurned30Bar,
     kDiff,
     true,
     false,
     {{16, 24, 12, 2},
      2,
      2 - 2 / kRoot3,
      {1 - kRoot3 - 0.125, -kRoot3 / 8, 0.5},
      {1 + kRoot3 + 0.125, 2 + kRoot3 / 8, 1.5}},
     2},

    {"TurnedOnTheFloorUnion",
     &kTurnedOnTheFloor,
     kUnion,
     false,
     false,
     {{18, 27, 11, 1}, 1, 8.875, {0, 0, 0}, {3, 2, 2}}},
    {"TurnedOnTheFloorInter",
     &kTurnedOnTheFloor,
     kInter,
     false,
     false,
     {{6, 9, 5, 1}, 1, 0.25, {1.5, 0.5, 0}, {2, 1.5, 1}}},
    {"TurnedOnTheFloorAMinusB",
     &kTurnedOnTheFloor,
     kDiff,
     false,
     false,
     {{14, 21, 9, 1}, 1, 7.75, {0, 0, 0}, {2, 2, 2}}},
    {"TurnedOnTheFloorBMinusA",
     &kTurnedOnTheFloor,
     kDiff,
     true,
     false,
     {{10, 15, 7, 1}, 1, 0.875, {2, 0.25, 0}, {3, 1.75, 1}}},

    {"CornerPokingUnion",
     &kCornerPoking,
     kUnion,
     false,
     false,
     {{18, 27, 12, 1}, 1, 8 + 3.375 - 9.0 / 512, {0, 0, 0}, {2.5, 2.5, 4.25}}},
    {"CornerPokingInter",
     &kCornerPoking,
     kInter,
     false,
     false,
     {{4, 6, 4, 1}, 1, 9.0 / 512, {0.75, 0.75, 1.75}, {1.5, 1.5, 2}}},
    {"CornerPokingAMinusB",
     &kCornerPoking,
     kDiff,
     false,
     false,
     {{12, 18, 9, 1}, 1, 8 - 9.0 / 512, {0, 0, 0}, {2, 2, 2}}},
    {"CornerPokingBMinusA",
     &kCornerPoking,
     kDiff,
     true,
     false,
     {{10, 15, 7, 1}, 1, 3.375 - 9.0 / 512, {0, 0, 2}, {2.5, 2.5, 4.25}}},

    {"EdgeInFaceUnion",
     &kEdgeInFace,
     kUnion,
     false,
     false,
     {{16, 24, 12, 2}, 2, 8.5, {0, 0, 0}, {2, 2, 3}},
     2,
     true,
     2},
    {"EdgeInFaceInter", &kEdgeInFace, kInter, false, true, kNone},
    {"EdgeInFaceAMinusB", &kEdgeInFace, kDiff, false, false, kSolidA},
    {"EdgeInFaceBMinusA",
     &kEdgeInFace,
     kDiff,
     true,
     false,
     {{8, 12, 6, 1}, 1, 0.5, {0.5, 0.5, 2}, {1.5, 1.5, 3}}},

    {"TurnedOnTopUnion",
     &kTurnedOnTop,
     kUnion,
     false,
     false,
     {{16, 24, 11, 1}, 1, 8.5, {0, 0, 0}, {2, 2, 3}}},
    {"TurnedOnTopInter", &kTurnedOnTop, kInter, false, true, kNone},
    {"TurnedOnTopAMinusB", &kTurnedOnTop, kDiff, false, false, kSolidA},
    {"TurnedOnTopBMinusA",
     &kTurnedOnTop,
     kDiff,
     true,
     false,
     {{8, 12, 6, 1}, 1, 0.5, {0.5, 0.5, 2}, {1.5, 1.5, 3}}},

    {"TurnedOverTheEdgeUnion",
     &kTurnedOverTheEdge,
     kUnion,
     false,
     false,
     {{18, 28, 12, 1}, 1, 8.5, {0, 0, 0}, {2.75, 2, 3}}},
    {"TurnedOverTheEdgeInter", &kTurnedOverTheEdge, kInter, false, true, kNone},
    {"TurnedOverTheEdgeAMinusB",
     &kTurnedOverTheEdge,
     kDiff,
     false,
     false,
     kSolidA},
    {"TurnedOverTheEdgeBMinusA",
     &kTurnedOverTheEdge,
     kDiff,
     true,
     false,
     {{8, 12, 6, 1}, 1, 0.5, {1.75, 0.5, 2}, {2.75, 1.5, 3}}},

    {"TurnedAlongAnEdgeUnion",
     &kTurnedAlongAnEdge,
     kUnion,
     false,
     false,
     {{14, 23, 12, 2}, 2, 9, {0, 0, 0}, {2.5, 3, 2}},
     2,
     true,
     2},
    {"TurnedAlongAnEdgeInter", &kTurnedAlongAnEdge, kInter, false, true, kNone, 1, false, 0},
    {"TurnedAlongAnEdgeAMinusB", &kTurnedAlongAnEdge, kDiff, false, false, kSolidA, 1, false, 0},
    {"TurnedAlongAnEdgeBMinusA",
     &kTurnedAlongAnEdge,
     kDiff,
     true,
     false,
     {{8, 12, 6, 1}, 1, 1, {1.5, 2, 0}, {2.5, 3, 2}},
     1,
     false,
     0},

    {"AlongPartOfAnEdgeUnion",
     &kAlongPartOfAnEdge,
     kUnion,
     false,
     false,
     {{16, 25, 12, 2}, 2, 12, {0, 0, 0}, {4, 4, 2}},
     2,
     true,
     2},
    {"AlongPartOfAnEdgeInter", &kAlongPartOfAnEdge, kInter, false, true, kNone},
    {"AlongPartOfAnEdgeAMinusB", &kAlongPartOfAnEdge, kDiff, false, false, kSolidA, 1, false, 0},
    {"AlongPartOfAnEdgeBMinusA", &kAlongPartOfAnEdge, kDiff, true, false,
     BoxSolid(2, 2, 0.5, 4, 4, 1.5)},

    {"CornerOnCornerUnion",
     &kCornerOnCorner,
     kUnion,
     false,
     false,
     {{15, 24, 12, 2}, 2, 8 + 3.375, {0, 0, 0}, {3.5, 3.5, 4.5}},
     2,
     false,
     1},
    {"CornerOnCornerInter", &kCornerOnCorner, kInter, false, true, kNone},
    {"CornerOnCornerAMinusB", &kCornerOnCorner, kDiff, false, false, kSolidA},
    {"CornerOnCornerBMinusA",
     &kCornerOnCorner,
     kDiff,
     true,
     false,
     {{8, 12, 6, 1}, 1, 3.375, {1, 1, 2}, {3.5, 3.5, 4.5}}},

    {"CornerOnFaceUnion",
     &kCornerOnFace,
     kUnion,
     false,
     false,
     {{16, 24, 12, 2}, 2, 8 + 3.375, {0, 0, 0}, {2.5, 2.5, 4.5}},
     2,
     false,
     1},
    {"CornerOnFaceInter", &kCornerOnFace, kInter, false, true, kNone},
    {"CornerOnFaceAMinusB", &kCornerOnFace, kDiff, false, false, kSolidA},
    {"CornerOnFaceBMinusA",
     &kCornerOnFace,
     kDiff,
     true,
     false,
     {{8, 12, 6, 1}, 1, 3.375, {0, 0, 2}, {2.5, 2.5, 4.5}}},

    {"InsideUnderTheTopUnion", &kInsideUnderTheTop, kUnion, false, false, kSolidA},
    {"InsideUnderTheTopInter", &kInsideUnderTheTop, kInter, false, false,
     BoxSolid(0.5, 0.5, 0.5, 1.5, 1.5, 2)},
    {"InsideUnderTheTopAMinusB",
     &kInsideUnderTheTop,
     kDiff,
     false,
     false,
     {{16, 24, 11, 1}, 1, 6.5, {0, 0, 0}, {2, 2, 2}}},
    {"InsideUnderTheTopBMinusA", &kInsideUnderTheTop, kDiff, true, true, kNone},

    {"CrossOfBarsUnion",
     &kCrossOfBars,
     kUnion,
     false,
     false,
     {{24, 36, 14, 1}, 1, 5, {0, 0, 0}, {3, 3, 1}}},
    {"CrossOfBarsInter", &kCrossOfBars, kInter, false, false, BoxSolid(1, 1, 0, 2, 2, 1)},
    {"CrossOfBarsAMinusB",
     &kCrossOfBars,
     kDiff,
     false,
     false,
     {{16, 24, 12, 2}, 2, 2, {0, 1, 0}, {3, 2, 1}},
     2},
    {"CrossOfBarsBMinusA",
     &kCrossOfBars,
     kDiff,
     true,
     false,
     {{16, 24, 12, 2}, 2, 2, {1, 0, 0}, {2, 3, 1}},
     2},

    {"ChainedUnion",
     &kChained,
     kUnion,
     false,
     false,
     {{32, 48, 18, 1}, 1, 22, {0, 0, 0}, {4, 4, 4}}},
    {"ChainedInter", &kChained, kInter, false, false, BoxSolid(2, 2, 2, 3, 3, 3)},
    {"ChainedAMinusB",
     &kChained,
     kDiff,
     false,
     false,
     {{26, 39, 15, 1}, 1, 14, {0, 0, 0}, {3, 3, 3}}},
    {"ChainedBMinusA", &kChained, kDiff, true, false, {{14, 21, 9, 1}, 1, 7, {2, 2, 2}, {4, 4, 4}}},

    {"ChainedBarUnion",
     &kChainedBar,
     kUnion,
     false,
     false,
     {{40, 60, 26, 1}, 1, 10, {-1, 0, -1}, {3, 2, 3}}},
    {"ChainedBarInter", &kChainedBar, kInter, false, false, BoxSolid(0, 0.75, 0.5, 2, 1.25, 1.5)},
    {"ChainedBarAMinusB",
     &kChainedBar,
     kDiff,
     false,
     false,
     {{32, 48, 20, 1}, 1, 8, {0, 0, -1}, {2, 2, 3}}},
    {"ChainedBarBMinusA",
     &kChainedBar,
     kDiff,
     true,
     false,
     {{16, 24, 12, 2}, 2, 1, {-1, 0.75, 0.5}, {3, 1.25, 1.5}},
     2},

    {"ChainedCornerPokingUnion",
     &kChainedCornerPoking,
     kUnion,
     false,
     false,
     {{29, 45, 18, 1}, 1, 15 + 3.375 - 9.0 / 512, {0, 0, 0}, {4, 4, 5.25}}},
    {"ChainedCornerPokingInter",
     &kChainedCornerPoking,
     kInter,
     false,
     false,
     {{4, 6, 4, 1}, 1, 9.0 / 512, {2.25, 2.25, 2.75}, {3, 3, 3}}},
    {"ChainedCornerPokingAMinusB",
     &kChainedCornerPoking,
     kDiff,
     false,
     false,
     {{23, 36, 15, 1}, 1, 15 - 9.0 / 512, {0, 0, 0}, {3, 3, 3}}},
    {"ChainedCornerPokingBMinusA",
     &kChainedCornerPoking,
     kDiff,
     true,
     false,
     {{10, 15, 7, 1}, 1, 3.375 - 9.0 / 512, {1.5, 1.5, 3}, {4, 4, 5.25}}},
};

INSTANTIATE_TEST_SUITE_P(Boxes, KyrSubdBoxPlacementsTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
