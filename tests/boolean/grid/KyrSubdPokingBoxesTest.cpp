// Booleans of a box and boxes that poke through its faces: the intersection of the two
// boundaries is a closed square strictly inside a face, so that face of the result keeps an
// inner loop (a hole) around the other box's sides. One box through the top face, one box
// through the top and bottom faces (a through hole), one box strictly inside the other (no face
// cut), the deltas, and the slab against an N x N grid of boxes through its top face, each run
// through the public boolean operator and checked for its counts, its enclosed volume, its box,
// closed shells, the factory check-up, operands left whole, the journal and no owed member.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>
#include <utility>
#include <vector>

#include "KyrBenchBoxes.h"
#include "boolean/KyrTestCheckedBoolean.h"
#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMacroPoint.h"
#include "KyrMathPoint.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPlane.h"
#include "KyrSubdArrayVqShellP.h"
#include "KyrSubdSettings.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestSolid.h"
#include "KyrTopOpInError.h"
#include "KyrTopBooleanOperator.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqVertex.h"

namespace {

using Solid = KyrTestSolid;
using Entry = KyrTestBooleanEntry;
using Box = std::pair<KyrMathPoint, KyrMathPoint>;

// A frozen body of the given boxes, each its own lump, made as the benchmarks make them.
KyrBody* BuildBoxes(KyrGeoFactory& factory, const std::vector<Box>& boxes) {
  auto* bodyItf = dynamic_cast<KyrBody*>(KyrVqBody::CreationOrx(&factory));
  KyrVqBody* body = bodyItf ? KyrOrxTopologyImpl::GetImplementVqBody(bodyItf) : nullptr;
  if (!body) return nullptr;
  KyrBench::BoxesBuilder build(factory, body);
  for (const Box& box : boxes) build.Box(box.first, box.second);
  body->Freeze();
  return bodyItf;
}

class KyrSubdPokingBoxesTest : public ::testing::Test {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override {
    ::SetFactory(nullptr);
    ForgetOwedMembersMet();
  }

  // Runs `entry` on the two operands with an operator and a journal of its own, at the build's
  // level with warnings on (mode 701), and checks what every result must be: no owed member
  // met, `shells` shells all closed, a warning only when `warned`, the factory check-up clean
  // around the result and both operands, both operands still frozen, every face traced by the
  // journal. Returns the result (null on failure).
  KyrVqBody* Run(Entry entry, KyrBody* first, KyrBody* second, int shells, bool warned = false) {
    KyrTestCheckedBoolean run(factory_);
    KyrVqBody* body = run.Run(entry, first, second, "poking boxes");
    if (!body) return nullptr;
    KyrBody* result = static_cast<KyrBody*>(body->GetInterface());
    KyrOrxJournalList* journal = &run.Journal();
    std::unique_ptr<KyrTopOpInError> warning(run.Operator()->GetWarning());
    EXPECT_EQ(warning != nullptr, warned) << "a warning in mode 701";
    KyrSubdArrayVqShellP domains;
    body->GetShellDomains(domains);
    EXPECT_EQ(domains.GetCount(), shells);
    for (KyrBody* operand : {first, second})
      EXPECT_TRUE(KyrOrxTopologyImpl::GetImplementVqBody(operand)->IsFrozen());

    // The journal: every result face is an input face or comes from one; every input face is
    // in the result, has its last images there or is reported deleted.
    std::vector<KyrIOrxObject*> inputs = KyrTestFacesOf(first);
    for (KyrIOrxObject* face : KyrTestFacesOf(second)) inputs.push_back(face);
    const std::vector<KyrIOrxObject*> outputs = KyrTestFacesOf(result);
    for (KyrIOrxObject* face : outputs) {
      if (std::find(inputs.begin(), inputs.end(), face) != inputs.end()) continue;
      KyrListPtrKyrIOrxObject firsts;
      journal->FindFirsts(face, firsts);
      EXPECT_TRUE(KyrTestAnyIn(firsts, inputs)) << "a result face of no input face";
    }
    for (KyrIOrxObject* face : inputs) {
      if (std::find(outputs.begin(), outputs.end(), face) != outputs.end()) continue;
      KyrListPtrKyrIOrxObject lasts;
      journal->FindLasts(face, lasts);
      EXPECT_TRUE(KyrTestAnyIn(lasts, outputs) || journal->IsDeleted(face))
          << "an input face neither kept, nor followed, nor deleted";
    }
    return body;
  }

  KyrGeoFactory factory_;
};

const Entry kUnion = &KyrTopologicalOperator::Union;
const Entry kInter = &KyrTopologicalOperator::Inter;
const Entry kDiff = &KyrTopologicalOperator::Diff;
const Entry kDelta = &KyrTopologicalOperator::Delta;

// A = [0,4]x[0,4]x[0,2] against B = [1,2]x[1,2]x[1,3] (B pokes up through A's top face) and
// against B = [1,2]x[1,2]x[-1,3] (B goes through A's top and bottom faces). Counted by hand:
// - poking union: A's 8 vertices, B's top 4 and the 4 where B's side edges cross A's top (16);
//   A's 12 edges, the hole's 4, B's 4 upper side halves and B's top 4 (24); A's 6 faces, the
//   top one with a square hole, B's 4 side faces cut to their upper half and B's top (11);
//   volume 32 + 1.
// - poking A-B: A with a square pocket, the 4 hole corners and the 4 pocket bottom corners
//   added (16 V), 4 hole edges, 4 pocket side edges, 4 pocket bottom edges (24 E), 4 pocket
//   walls and the pocket bottom (11 F); volume 32 - 1. B-A is [1,2]x[1,2]x[2,3].
// - through union: both holes (8 V, 8 E), B's top and bottom (8 V, 8 E), B's side edges
//   above and below A (8 E); faces 6 + 5 above + 5 below; volume 32 + 2.
// - through A-B: A with a square through hole: 16 V, 24 E, 10 F, genus 1; volume 30. B-A is
//   the two boxes above and below A, two lumps.
// One row: B = [1,2]x[1,2]x[bottomOfB,topOfB] against A, A first or B first; the result's
// solid, its number of shells and whether it warns (non-manifold edges).
struct OneBoxCase {
  const char* what;
  double bottomOfB, topOfB;
  Entry entry;
  bool aFirst;
  Solid solid;
  int shells = 1;
  bool warned = false;
};

TEST_F(KyrSubdPokingBoxesTest, OneBoxThroughOneOrTwoFaces_EachOperationGivesItsSolid) {
  const OneBoxCase cases[] = {
      {"poking union", 1, 3, kUnion, true, {{16, 24, 11, 1}, 1, 33, {0, 0, 0}, {4, 4, 3}}},
      {"poking intersection", 1, 3, kInter, true, {{8, 12, 6, 1}, 1, 1, {1, 1, 1}, {2, 2, 2}}},
      {"poking A-B", 1, 3, kDiff, true, {{16, 24, 11, 1}, 1, 31, {0, 0, 0}, {4, 4, 2}}},
      {"poking B-A", 1, 3, kDiff, false, {{8, 12, 6, 1}, 1, 1, {1, 1, 2}, {2, 2, 3}}},
      {"through union", -1, 3, kUnion, true, {{24, 36, 16, 1}, 1, 34, {0, 0, -1}, {4, 4, 3}}},
      {"through intersection", -1, 3, kInter, true, {{8, 12, 6, 1}, 1, 2, {1, 1, 0}, {2, 2, 2}}},
      {"through A-B", -1, 3, kDiff, true, {{16, 24, 10, 1}, 1, 30, {0, 0, 0}, {4, 4, 2}}},
      {"through B-A", -1, 3, kDiff, false, {{16, 24, 12, 2}, 2, 2, {1, 1, -1}, {2, 2, 3}}, 2},
      // The delta of the poking boxes is the pocketed A and B's top, two lumps that meet on
      // the 4 hole edges (each then bounds 4 faces: the non-manifold warning): 16 + 8 - 4
      // vertices, 24 + 12 - 4 edges, 11 + 6 faces.
      {"poking delta", 1, 3, kDelta, true, {{20, 32, 17, 2}, 2, 32, {0, 0, 0}, {4, 4, 3}}, 2, true},
      // B strictly inside A: no face is cut. The union is A, the intersection B, A-B and the
      // delta are A with B as a cavity; none may touch the operands (they share their cells).
      {"inside union", 0.5, 1.5, kUnion, true, {{8, 12, 6, 1}, 1, 32, {0, 0, 0}, {4, 4, 2}}},
      {"inside intersection",
       0.5,
       1.5,
       kInter,
       true,
       {{8, 12, 6, 1}, 1, 1, {1, 1, 0.5}, {2, 2, 1.5}}},
      {"inside A-B", 0.5, 1.5, kDiff, true, {{16, 24, 12, 1}, 1, 31, {0, 0, 0}, {4, 4, 2}}, 2},
      {"inside delta", 0.5, 1.5, kDelta, true, {{16, 24, 12, 1}, 1, 31, {0, 0, 0}, {4, 4, 2}}, 2},
  };
  for (const OneBoxCase& c : cases) {
    SCOPED_TRACE(c.what);
    KyrBody* a = BuildBoxes(factory_, {{KyrMathPoint(0, 0, 0), KyrMathPoint(4, 4, 2)}});
    KyrBody* b =
        BuildBoxes(factory_, {{KyrMathPoint(1, 1, c.bottomOfB), KyrMathPoint(2, 2, c.topOfB)}});
    ASSERT_TRUE(a && b);
    KyrVqBody* result =
        c.aFirst ? Run(c.entry, a, b, c.shells, c.warned) : Run(c.entry, b, a, c.shells, c.warned);
    KyrTestExpectSolid(KyrTestReadSolid(result), c.solid);
    // The operands as they went in.
    for (KyrBody* operand : {a, b}) {
      const Solid s = KyrTestReadSolid(KyrOrxTopologyImpl::GetImplementVqBody(operand));
      EXPECT_EQ(std::vector<int>(s.cells, s.cells + 3), (std::vector<int>{8, 12, 6}));
    }
  }
}

// The delta by nesting parity, on A = [0,6]^3 with the cavity [1,5]^3 (itself a difference):
// a box in the cavity lies outside A, at depth 2 under A's outer shell, and stays a solid of its
// own (A and the box: 2 lumps, 3 shells); a box [0.5,5.5]^3 around the cavity leaves the rind
// between it and A's outside (1 lump of 2 shells) and the cavity filled (a lump of its own).
TEST_F(KyrSubdPokingBoxesTest, DeltaWithABoxWithACavity_FollowsTheNestingParity) {
  struct Case {
    const char* what;
    double lo, hi;
    Solid solid;
    int shells;
  };
  const Case cases[] = {
      {"box in the cavity", 2, 4, {{24, 36, 18, 2}, 2, 216 - 64 + 8, {0, 0, 0}, {6, 6, 6}}, 3},
      {"box around the cavity",
       0.5,
       5.5,
       {{24, 36, 18, 2}, 2, 216 - 125 + 64, {0, 0, 0}, {6, 6, 6}},
       3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KyrBody* big = BuildBoxes(factory_, {{KyrMathPoint(0, 0, 0), KyrMathPoint(6, 6, 6)}});
    KyrBody* hole = BuildBoxes(factory_, {{KyrMathPoint(1, 1, 1), KyrMathPoint(5, 5, 5)}});
    KyrVqBody* hollow = Run(kDiff, big, hole, 2);
    ASSERT_NE(hollow, nullptr);
    KyrTestExpectSolid(KyrTestReadSolid(hollow),
                       {{16, 24, 12, 1}, 1, 216 - 64, {0, 0, 0}, {6, 6, 6}});
    KyrBody* box =
        BuildBoxes(factory_, {{KyrMathPoint(c.lo, c.lo, c.lo), KyrMathPoint(c.hi, c.hi, c.hi)}});
    KyrTestExpectSolid(
        KyrTestReadSolid(Run(kDelta, static_cast<KyrBody*>(hollow->GetInterface()), box, c.shells)),
        c.solid);
  }
}

// The slab [0,100]x[0,100]x[0,10] against N x N boxes of side c/2 centred in the cells of
// side c = 100/N, z from 7.5 to 12.5, each poking through the slab's top face. Per box the
// union adds its 4 upper side halves and its top (5 faces, 8 vertices, 12 edges: 4 top
// corners, 4 crossings on the slab's top, 4 top edges, 4 upper side edges, 4 hole edges);
// the difference adds a pocket of 4 walls and a bottom (same counts); the intersection is N x N
// boxes from 7.5 to 10, one lump each. The volumes do not depend on N: the boxes hold
// N^2 (50/N)^2 2.5 = 6250 in all, of which all of it lies inside the slab.
TEST_F(KyrSubdPokingBoxesTest, SlabAgainstAGridOfBoxes_FaceCountsFollowTheGrid) {
  struct Case {
    const char* what;
    Entry entry;
    // per box and fixed part: vertices, edges, faces, volumes, lumps
    int perBox[5];
    int fixed[5];
    double volume;
    double hiZ;
  };
  const Case cases[] = {
      {"union", kUnion, {8, 12, 5, 0, 0}, {8, 12, 6, 1, 1}, 100000 + 6250, 12.5},
      {"intersection", kInter, {8, 12, 6, 1, 1}, {0, 0, 0, 0, 0}, 6250, 10},
      {"difference", kDiff, {8, 12, 5, 0, 0}, {8, 12, 6, 1, 1}, 100000 - 6250, 10},
  };
  for (int n : {2, 4}) {
    const double cell = 100.0 / n;
    std::vector<Box> grid;
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j)
        grid.push_back({KyrMathPoint(cell * i + cell / 4, cell * j + cell / 4, 7.5),
                        KyrMathPoint(cell * i + 3 * cell / 4, cell * j + 3 * cell / 4, 12.5)});
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << c.what << " N = " << n);
      KyrBody* slab = BuildBoxes(factory_, {{KyrMathPoint(0, 0, 0), KyrMathPoint(100, 100, 10)}});
      KyrBody* boxes = BuildBoxes(factory_, grid);
      ASSERT_TRUE(slab && boxes);
      Solid expected{{0, 0, 0, 0}, 0, c.volume, {0, 0, 0}, {100, 100, c.hiZ}};
      for (int k = 0; k < 4; ++k) expected.cells[k] = c.fixed[k] + c.perBox[k] * n * n;
      expected.lumps = c.fixed[4] + c.perBox[4] * n * n;
      if (c.entry == kInter) {
        expected.lo[0] = expected.lo[1] = cell / 4;
        expected.hi[0] = expected.hi[1] = 100 - cell / 4;
        expected.lo[2] = 7.5;
      }
      KyrTestExpectSolid(KyrTestReadSolid(Run(c.entry, slab, boxes, expected.lumps)), expected,
                         1e-6);
    }
  }
}

}  // namespace
