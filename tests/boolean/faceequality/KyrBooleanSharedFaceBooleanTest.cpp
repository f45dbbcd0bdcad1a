// A whole boolean of two cubes that hold the very same face object (operands cut out of one
// model): the activation makes the face equality manager and the pipeline runs on its working
// body.

#include <gtest/gtest.h>

#include <memory>
#include <string>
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
#include "KyrSubdArrayVqShellP.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestSolid.h"
#include "KyrTopBooleanOperator.h"
#include "KyrTopData.h"
#include "KyrTopObjInternalError.h"
#include "KyrVolume.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqLog.h"
#include "KyrVqLump.h"
#include "KyrVqShell.h"
#include "KyrVqVolume.h"

namespace {

using Entry = KyrBody* (KyrTopologicalOperator::*)(KyrBody*, KyrBody*,
                                                   KyrListPtrDynBoolSharedFaceData*);

// The unit cube A of `a` and the cube B = [1,2]x[0,1]x[0,1] of `b` whose face x = 1 is A's own
// face object, used reversed; B's other faces are made in `a` so that they share its edges.
void MakeCubesHoldingOneFace(KyrTestBrep& a, KyrTestBrep& b) {
  KyrTestBrep::Solid cube = a.MakeClosedCube();
  KyrVqShell* shell = b.Body()->CreateShellInContainer(1);
  shell->AddCellImpl(cube.faces[5], -1);
  const KyrMathVector x(1, 0, 0), y(0, 1, 0), z(0, 0, 1), none(0, 0, 0);
  const KyrMathPoint lo(1, 0, 0);
  const struct {
    KyrMathVector offset, u, v;
  } kFaces[5] = {{none, y, x}, {z, x, y}, {none, x, z}, {y, z, x}, {x, y, z}};
  for (const auto& f : kFaces)
    shell->AddCellImpl(a.MakeFace(lo + f.offset, f.u, f.v, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}}), 1);
  KyrVqLump* lump = b.Body()->CreateLumpInContainer();
  KyrVqVolume* volume = KyrOrxTopologyImpl::GetImplementVqVolume(b.Body()->CreateVolume());
  volume->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 1);
  lump->AddCellImpl(volume, 1);
  b.Body()->AddDomain(static_cast<KyrDomain*>(lump->GetInterface()), 3);
}

// A boolean operator on `factory` with a journal of its own, warnings on.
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

// Runs `entry` on the two cubes; a run that meets a member still owed skips, naming it.
KyrBody* RunOnCubes(Operator& t, Entry entry, KyrTestBrep& a, KyrTestBrep& b, bool& skipped) {
  ForgetOwedMembersMet();
  KyrBody* result = nullptr;
  try {
    result = (t.op.get()->*entry)(a.BodyItf(), b.BodyItf(), nullptr);
  } catch (const KyrError& error) {
    skipped = KyrTopObjInternalError::IsNotYetBuilt(error);
    if (!skipped) ADD_FAILURE() << error.what();
    return nullptr;
  }
  skipped = !std::string(KyrNotYetBuiltHooks::MembersMet()).empty();
  return result;
}

// The union passes the coupling of the skins' corner vertices in the report of the shells'
// vertices, and gives the 2x1x1 box: the faces on either side of the shared face stay two.
TEST(KyrBooleanSharedFaceBooleanTest, UnionOfTwoCubesHoldingOneFace) {
  KyrGeoFactory factory;
  KyrTestBrep a(factory);
  KyrTestBrep b(factory);
  MakeCubesHoldingOneFace(a, b);
  Operator t(factory);
  ASSERT_NE(t.op, nullptr);
  bool skipped = false;
  KyrBody* result = RunOnCubes(t, &KyrTopologicalOperator::Union, a, b, skipped);
  if (skipped) GTEST_SKIP() << "stops at " << KyrNotYetBuiltHooks::MembersMet();
  ASSERT_NE(result, nullptr);
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
  KyrVqBody* body = KyrOrxTopologyImpl::GetImplementVqBody(result);
  ASSERT_NE(body, nullptr);
  KyrTestExpectSolid(KyrTestReadSolid(body), {{12, 20, 10, 1}, 1, 2, {0, 0, 0}, {2, 1, 1}});
  EXPECT_EQ(t.op->GetWarning(), nullptr);
  KyrSubdArrayVqShellP shells;
  body->GetShellDomains(shells);
  ASSERT_EQ(shells.GetCount(), 1);
  EXPECT_TRUE(shells[0]->IsClosed());
  KyrListPtrKyrIOrxObject checked;
  checked.Append(body->GetInterface());
  EXPECT_EQ(KyrVqLog::check(&factory, checked, "cubes holding one face"), 0);
}

// The cubes meet only on the face they hold: their intersection encloses no volume. The run
// ends without error, warning or owed member, the empty result body leaves the factory and
// the operator answers null.
TEST(KyrBooleanSharedFaceBooleanTest, IntersectionOfTwoCubesHoldingOneFace_IsEmpty) {
  KyrGeoFactory factory;
  KyrTestBrep a(factory);
  KyrTestBrep b(factory);
  MakeCubesHoldingOneFace(a, b);
  const int bodies = KyrTestBodiesIn(factory);
  Operator t(factory);
  ASSERT_NE(t.op, nullptr);
  bool skipped = false;
  KyrBody* result = RunOnCubes(t, &KyrTopologicalOperator::Inter, a, b, skipped);
  if (skipped) GTEST_SKIP() << "stops at " << KyrNotYetBuiltHooks::MembersMet();
  EXPECT_EQ(result, nullptr);
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
  EXPECT_EQ(t.op->GetWarning(), nullptr);
  EXPECT_EQ(KyrTestBodiesIn(factory), bodies);
}

// Each difference gives its first operand whole: the shared face goes back into the first
// operand's working shell and keeps its skin, the second operand's other faces, outside the
// first, go. The face is held as it is, not inserted and left to the positioning, whose point
// on it would meet the second operand's working shell open along that face (B-A came out right
// by the ray's direction, A-B empty). Both operands come out as they went in.
TEST(KyrBooleanSharedFaceBooleanTest, DifferencesOfTwoCubesHoldingOneFace_GiveTheFirstCube) {
  const struct {
    const char* name;
    bool firstIsA;
    KyrTestSolid expected;
  } kCases[] = {
      {"A-B", true, {{8, 12, 6, 1}, 1, 1, {0, 0, 0}, {1, 1, 1}}},
      {"B-A", false, {{8, 12, 6, 1}, 1, 1, {1, 0, 0}, {2, 1, 1}}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    KyrGeoFactory factory;
    KyrTestBrep a(factory);
    KyrTestBrep b(factory);
    MakeCubesHoldingOneFace(a, b);
    KyrTestBrep& first = c.firstIsA ? a : b;
    KyrTestBrep& second = c.firstIsA ? b : a;
    Operator t(factory);
    ASSERT_NE(t.op, nullptr);
    bool skipped = false;
    KyrBody* result = RunOnCubes(t, &KyrTopologicalOperator::Diff, first, second, skipped);
    ASSERT_FALSE(skipped) << "stops at " << KyrNotYetBuiltHooks::MembersMet();
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
    KyrVqBody* body = KyrOrxTopologyImpl::GetImplementVqBody(result);
    ASSERT_NE(body, nullptr);
    KyrTestExpectSolid(KyrTestReadSolid(body), c.expected);
    EXPECT_EQ(t.op->GetWarning(), nullptr);
    KyrSubdArrayVqShellP shells;
    body->GetShellDomains(shells);
    ASSERT_EQ(shells.GetCount(), 1);
    EXPECT_TRUE(shells[0]->IsClosed());
    KyrListPtrKyrIOrxObject checked;
    for (KyrVqBody* checkedBody : {body, a.Body(), b.Body()})
      checked.Append(checkedBody->GetInterface());
    EXPECT_EQ(KyrVqLog::check(&factory, checked, "difference of cubes holding one face"), 0);
    for (const KyrTestBrep* operand : {&a, &b}) {
      const KyrTestSolid s = KyrTestReadSolid(operand->Body());
      EXPECT_EQ(std::vector<int>(s.cells, s.cells + 4), (std::vector<int>{8, 12, 6, 1}));
      EXPECT_NEAR(s.volume, 1, 1e-9);
    }
  }
}

}  // namespace
