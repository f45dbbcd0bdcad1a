// The four booleans of A = [0,2]^3 against a box B in the configurations that are hard for the
// subdivision: B sharing face planes with A (coplanar overlapping faces), touching A face to
// face, along an edge only and at a vertex only, lying strictly inside A, identical to A,
// crossing A through two opposite faces, and turned by 45 degrees about z. Each row runs one
// operation through the public boolean operator and checks the result's counts, lumps, enclosed
// volume and box, closed shells, the model's check-up around the result and both operands, the
// warning of mode 701, the operands left whole, the journal and that no owed member was met.
// An empty result is no body: the operation answers null and leaves no body in the factory.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "KyrBenchBoxes.h"
#include "KyrBody.h"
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
#include "KyrVqShell.h"

namespace {

using Solid = KyrTestSolid;
using Entry = KyrBody* (KyrTopologicalOperator::*)(KyrBody*, KyrBody*,
                                                   KyrListPtrDynBoolSharedFaceData*);

const Entry kUnion = &KyrTopologicalOperator::Union;
const Entry kInter = &KyrTopologicalOperator::Inter;
const Entry kDiff = &KyrTopologicalOperator::Diff;

// The second operand: an axis-aligned box [lo, hi], or (turned) the block of corner `lo` and
// sides x, y, z.
struct Operand {
  KyrMathPoint lo, hi;
  bool turned = false;
  KyrMathVector x, y, z;
};

Operand AxisBox(double x0, double y0, double z0, double x1, double y1, double z1) {
  Operand b;
  b.lo = KyrMathPoint(x0, y0, z0);
  b.hi = KyrMathPoint(x1, y1, z1);
  return b;
}

// B on the diamond of corners (1.5,1), (2.25,0.25), (3,1), (2.25,1.75) (a square turned by 45
// degrees about z), from z = 1 to 3: it crosses A's face x = 2 and A's top face.
Operand TurnedBox() {
  Operand b;
  b.lo = KyrMathPoint(1.5, 1, 1);
  b.turned = true;
  b.x = KyrMathVector(0.75, -0.75, 0);
  b.y = KyrMathVector(0.75, 0.75, 0);
  b.z = KyrMathVector(0, 0, 2);
  return b;
}

// One row: the operation, whether A is the first operand, and what it must give.
struct Case {
  const char* name;
  Operand b;
  Entry entry;
  bool aFirst;
  bool empty;  // no result body
  Solid solid;
  int shells = 1;
  bool warned = false;
  const char* skip = nullptr;  // why the row cannot run yet: the stop it meets
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// The solid of a box, one lump of one volume.
Solid BoxSolid(double x0, double y0, double z0, double x1, double y1, double z1) {
  return {{8, 12, 6, 1}, 1, (x1 - x0) * (y1 - y0) * (z1 - z0), {x0, y0, z0}, {x1, y1, z1}};
}

const Solid kA = BoxSolid(0, 0, 0, 2, 2, 2);
const Solid kNone = {{-1, -1, -1, -1}, -1, 0, {0, 0, 0}, {0, 0, 0}};

// A frozen body of one box, made as the benchmarks make them.
KyrBody* BuildOperand(KyrGeoFactory& factory, const Operand& box) {
  auto* bodyItf = dynamic_cast<KyrBody*>(KyrVqBody::CreationOrx(&factory));
  KyrVqBody* body = bodyItf ? KyrOrxTopologyImpl::GetImplementVqBody(bodyItf) : nullptr;
  if (!body) return nullptr;
  KyrBench::BoxesBuilder build(factory, body);
  if (box.turned)
    build.Block(box.lo, box.x, box.y, box.z);
  else
    build.Box(box.lo, box.hi);
  body->Freeze();
  return bodyItf;
}

// Whether the journal follows `object` into `outputs` or to its deletion: it is reported
// deleted, or each of its direct images is in `outputs` or followed there or to its deletion in
// turn (a face copied for the run and then dropped is deleted through its copy); an item that
// reports a face modified into itself traces it no further.
bool EndsInTheResultOrDeleted(const KyrOrxJournalList& journal, KyrIOrxObject* object,
                              const std::vector<KyrIOrxObject*>& outputs, int depth = 0) {
  if (journal.IsDeleted(object)) return true;
  KyrListPtrKyrIOrxObject images;
  journal.FindLasts(object, images, 1);
  if (depth > 8) return false;
  int followed = 0;
  for (int i = 1; i <= images.Size(); ++i) {
    if (images[i] == object) continue;  // a face reported modified in place
    ++followed;
    if (std::find(outputs.begin(), outputs.end(), images[i]) != outputs.end()) continue;
    if (!EndsInTheResultOrDeleted(journal, images[i], outputs, depth + 1)) return false;
  }
  return followed > 0;
}

class KyrSubdHardBoxCasesTest : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override {
    ::SetFactory(nullptr);
    ForgetOwedMembersMet();
  }
  KyrGeoFactory factory_;
};

TEST_P(KyrSubdHardBoxCasesTest, GivesItsSolid) {
  const Case& c = GetParam();
  if (c.skip) GTEST_SKIP() << c.skip;
  KyrBody* a = BuildOperand(factory_, AxisBox(0, 0, 0, 2, 2, 2));
  KyrBody* b = BuildOperand(factory_, c.b);
  ASSERT_TRUE(a && b);
  KyrBody* first = c.aFirst ? a : b;
  KyrBody* second = c.aFirst ? b : a;

  auto* configuration = new KyrSoftwareConfiguration(kKyrOrxCurrentVersionLevel);
  auto journal = std::make_unique<KyrOrxJournalList>(configuration);
  auto data = std::make_unique<KyrTopData>(configuration, journal.get());
  configuration->Release();
  std::unique_ptr<KyrTopBooleanOperator> op(
      KyrCreateTopBooleanOperator(&factory_, data.get(), nullptr));
  ASSERT_NE(op, nullptr);
  op->RequireExtensible()->SetModeFlags(KyrExtGeoOperator::kFlagWarningOn);

  const int bodies = KyrTestBodiesIn(factory_);
  ForgetOwedMembersMet();
  KyrBody* result = nullptr;
  try {
    result = (op.get()->*c.entry)(first, second, nullptr);
  } catch (KyrError& error) {
    FAIL() << "the boolean failed: " << error.GetText() << " " << KyrNotYetBuiltHooks::MembersMet();
  }
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
  std::unique_ptr<KyrTopOpInError> warning(op->GetWarning());
  EXPECT_EQ(warning != nullptr, c.warned) << "a warning in mode 701";

  // The operands as they went in.
  for (KyrBody* operand : {a, b}) {
    KyrVqBody* body = KyrOrxTopologyImpl::GetImplementVqBody(operand);
    const Solid s = KyrTestReadSolid(body);
    EXPECT_EQ(std::vector<int>(s.cells, s.cells + 3), (std::vector<int>{8, 12, 6}));
    EXPECT_TRUE(body->IsFrozen());
  }

  if (c.empty) {
    EXPECT_EQ(result, nullptr) << "an empty result is no body";
    EXPECT_EQ(KyrTestBodiesIn(factory_), bodies) << "no body left behind";
    return;
  }
  KyrVqBody* body = result ? KyrOrxTopologyImpl::GetImplementVqBody(result) : nullptr;
  ASSERT_NE(body, nullptr) << "no result";
  KyrTestExpectSolid(KyrTestReadSolid(body), c.solid, 1e-9);
  // The non-manifold warning locates its edges on a body of its own.
  EXPECT_EQ(KyrTestBodiesIn(factory_), bodies + 1 + (c.warned ? 1 : 0)) << "one new body";

  KyrSubdArrayVqShellP domains;
  body->GetShellDomains(domains);
  EXPECT_EQ(domains.GetCount(), c.shells);
  for (int i = 0; i < domains.GetCount(); ++i) EXPECT_TRUE(domains[i]->IsClosed()) << i;

  KyrListPtrKyrIOrxObject checked;
  for (KyrBody* checkedBody : {result, a, b}) checked.Append(checkedBody);
  EXPECT_EQ(KyrTestCheckUpFaults(&factory_, checked, "hard box cases"), 0);

  // Every result face is an input face or comes from one; every input face is in the result,
  // has its last images there or is reported deleted.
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
    EXPECT_TRUE(EndsInTheResultOrDeleted(*journal, face, outputs))
        << "an input face neither kept, nor followed, nor deleted";
  }
}

// Counted by hand, A = [0,2]^3 throughout.
// - Coplanar: B = [1,3]x[0,2]x[0,2] shares A's planes y = 0, y = 2, z = 0, z = 2. The
//   intersection and the differences are boxes: an operand's face cut only by the other's
//   confused boundary is merged back whole. In the union, the faces of A and B on a shared
//   plane are merged too (the boolean simplifies its result through the journal): the box
//   [0,3]x[0,2]x[0,2] (8 V, 12 E, 6 F).
// - Face to face: B = [2,4]x[0,2]x[0,2]; the union is the box [0,4]x[0,2]x[0,2], the faces of A
//   and B on each side plane merged as above (8 V, 12 E, 6 F). The intersection is empty, each difference gives its first operand back.
// - Along an edge: B = [2,4]x[2,4]x[0,2] meets A on the edge x = y = 2 only (A's and B's faces
//   on x = 2, and on y = 2, lie on one plane side by side and coincide nowhere); the union is
//   two volumes, two lumps that share that edge (it bounds 4 faces: the non-manifold warning):
//   8 + 8 - 2 vertices, 12 + 12 - 1 edges, 12 faces.
// - At a vertex: B = [2,4]^3 meets A at (2,2,2) only; the union is two lumps sharing one
//   vertex: 15 vertices, 24 edges, 12 faces.
// - Inside: B = [0.5,1.5]^3; A-B is A with B as a cavity (2 shells), B-A is empty.
// - Identical: B = A made again; the union and the intersection are A, both differences empty.
// - Bar: B = [-1,3]x[0.5,1.5]x[0.5,1.5] goes through A's faces x = 0 and x = 2: the union has
//   both holes (8 V, 8 E), B's ends (8 V, 8 E) and B's side edges outside A (8 E), faces 6 + 5
//   + 5; A-B has a square through hole (genus 1: 16 V, 24 E, 10 F); B-A is the two bar ends.
// - Turned: B's diamond meets A's face x = 2 along y in [0.5,1.5] and A's top face on the
//   triangle T of corners (1.5,1), (2,0.5), (2,1.5) (area 1/4); B holds 2.25, A and B share
//   T x [1,2]. The curve where the boundaries meet has 5 vertices: B's side edge through A's
//   top at (1.5,1,2), B's bottom edges through x = 2 at (2,0.5,1) and (2,1.5,1), and A's edge
//   x = z = 2 through B's sides at (2,0.5,2) and (2,1.5,2); and 5 edges besides the piece of
//   A's edge between them. Union: 8 + 7 + 5 vertices; A's 12 edges with that one split in 3
//   and the middle piece gone (13), B's 12 edges cut back outside A, 5 new edges (30); A's 6
//   faces and B's 6, each notched (12). A-B: 8 + 5 + B's corner (1.5,1,1) (14); 13 + 5 + 3
//   (21); A's 6 and the notch's 3 walls (9). B-A: 7 + 5 (12); 12 + 5 + the middle piece (18);
//   B's 6 and A's 2 pieces inside B (8). The intersection is the prism T x [1,2].
const Case kCases[] = {
    {"CoplanarUnion",
     AxisBox(1, 0, 0, 3, 2, 2),
     kUnion,
     true,
     false,
     BoxSolid(0, 0, 0, 3, 2, 2)},
    {"CoplanarInter", AxisBox(1, 0, 0, 3, 2, 2), kInter, true, false, BoxSolid(1, 0, 0, 2, 2, 2)},
    {"CoplanarAMinusB", AxisBox(1, 0, 0, 3, 2, 2), kDiff, true, false, BoxSolid(0, 0, 0, 1, 2, 2)},
    {"CoplanarBMinusA", AxisBox(1, 0, 0, 3, 2, 2), kDiff, false, false, BoxSolid(2, 0, 0, 3, 2, 2)},

    {"FaceToFaceUnion",
     AxisBox(2, 0, 0, 4, 2, 2),
     kUnion,
     true,
     false,
     BoxSolid(0, 0, 0, 4, 2, 2)},
    {"FaceToFaceInter", AxisBox(2, 0, 0, 4, 2, 2), kInter, true, true, kNone},
    {"FaceToFaceAMinusB", AxisBox(2, 0, 0, 4, 2, 2), kDiff, true, false, kA},
    {"FaceToFaceBMinusA", AxisBox(2, 0, 0, 4, 2, 2), kDiff, false, false,
     BoxSolid(2, 0, 0, 4, 2, 2)},

    {"AlongAnEdgeUnion",
     AxisBox(2, 2, 0, 4, 4, 2),
     kUnion,
     true,
     false,
     {{14, 23, 12, 2}, 2, 16, {0, 0, 0}, {4, 4, 2}},
     2,
     true},
    {"AlongAnEdgeInter", AxisBox(2, 2, 0, 4, 4, 2), kInter, true, true, kNone},
    {"AlongAnEdgeAMinusB", AxisBox(2, 2, 0, 4, 4, 2), kDiff, true, false, kA},
    {"AlongAnEdgeBMinusA", AxisBox(2, 2, 0, 4, 4, 2), kDiff, false, false,
     BoxSolid(2, 2, 0, 4, 4, 2)},

    {"AtAVertexUnion",
     AxisBox(2, 2, 2, 4, 4, 4),
     kUnion,
     true,
     false,
     {{15, 24, 12, 2}, 2, 16, {0, 0, 0}, {4, 4, 4}},
     2},
    {"AtAVertexInter", AxisBox(2, 2, 2, 4, 4, 4), kInter, true, true, kNone},
    {"AtAVertexAMinusB", AxisBox(2, 2, 2, 4, 4, 4), kDiff, true, false, kA},
    {"AtAVertexBMinusA", AxisBox(2, 2, 2, 4, 4, 4), kDiff, false, false,
     BoxSolid(2, 2, 2, 4, 4, 4)},

    {"InsideUnion", AxisBox(0.5, 0.5, 0.5, 1.5, 1.5, 1.5), kUnion, true, false, kA},
    {"InsideInter", AxisBox(0.5, 0.5, 0.5, 1.5, 1.5, 1.5), kInter, true, false,
     BoxSolid(0.5, 0.5, 0.5, 1.5, 1.5, 1.5)},
    {"InsideAMinusB",
     AxisBox(0.5, 0.5, 0.5, 1.5, 1.5, 1.5),
     kDiff,
     true,
     false,
     {{16, 24, 12, 1}, 1, 7, {0, 0, 0}, {2, 2, 2}},
     2},
    {"InsideBMinusA", AxisBox(0.5, 0.5, 0.5, 1.5, 1.5, 1.5), kDiff, false, true, kNone},

    {"IdenticalUnion", AxisBox(0, 0, 0, 2, 2, 2), kUnion, true, false, kA},
    {"IdenticalInter", AxisBox(0, 0, 0, 2, 2, 2), kInter, true, false, kA},
    {"IdenticalAMinusB", AxisBox(0, 0, 0, 2, 2, 2), kDiff, true, true, kNone},
    {"IdenticalBMinusA", AxisBox(0, 0, 0, 2, 2, 2), kDiff, false, true, kNone},

    {"BarUnion",
     AxisBox(-1, 0.5, 0.5, 3, 1.5, 1.5),
     kUnion,
     true,
     false,
     {{24, 36, 16, 1}, 1, 10, {-1, 0, 0}, {3, 2, 2}}},
    {"BarInter", AxisBox(-1, 0.5, 0.5, 3, 1.5, 1.5), kInter, true, false,
     BoxSolid(0, 0.5, 0.5, 2, 1.5, 1.5)},
    {"BarAMinusB",
     AxisBox(-1, 0.5, 0.5, 3, 1.5, 1.5),
     kDiff,
     true,
     false,
     {{16, 24, 10, 1}, 1, 6, {0, 0, 0}, {2, 2, 2}}},
    {"BarBMinusA",
     AxisBox(-1, 0.5, 0.5, 3, 1.5, 1.5),
     kDiff,
     false,
     false,
     {{16, 24, 12, 2}, 2, 2, {-1, 0.5, 0.5}, {3, 1.5, 1.5}},
     2},

    {"TurnedUnion",
     TurnedBox(),
     kUnion,
     true,
     false,
     {{20, 30, 12, 1}, 1, 10, {0, 0, 0}, {3, 2, 3}}},
    {"TurnedInter",
     TurnedBox(),
     kInter,
     true,
     false,
     {{6, 9, 5, 1}, 1, 0.25, {1.5, 0.5, 1}, {2, 1.5, 2}}},
    {"TurnedAMinusB",
     TurnedBox(),
     kDiff,
     true,
     false,
     {{14, 21, 9, 1}, 1, 7.75, {0, 0, 0}, {2, 2, 2}}},
    {"TurnedBMinusA",
     TurnedBox(),
     kDiff,
     false,
     false,
     {{12, 18, 8, 1}, 1, 2, {1.5, 0.25, 1}, {3, 1.75, 3}}},
};

INSTANTIATE_TEST_SUITE_P(Boxes, KyrSubdHardBoxCasesTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
