// Booleans of two boxes stacked with their four sides coincident: A = [0,2]^3 and
// B = [0,2]x[0,2]x[1,3] share the slab [0,2]^2x[1,2]. The vertical edges of the two boxes lie
// along each other over z in [1, 2], so the intersection edges there go into the other box's edge
// classes, whose curves need not run their way. Each result is read as one solid (counts,
// enclosed volume, box of its vertices, one closed shell), checked by the model's check-up with
// both operands, and the operands come out as they went in.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrError.h"
#include "KyrExtGeoOperator.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMathPoint.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayVqShellP.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestCheckUp.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestSolid.h"
#include "KyrTopBooleanOperator.h"
#include "KyrTopData.h"
#include "KyrTopologicalOperator.h"
#include "KyrVqBody.h"
#include "KyrVqShell.h"

namespace {

using Entry = KyrBody* (KyrTopologicalOperator::*)(KyrBody*, KyrBody*,
                                                   KyrListPtrDynBoolSharedFaceData*);

struct Case {
  const char* what;
  Entry entry;
  bool aFirst;  // A is the first operand
  KyrTestSolid solid;
};

class KyrSubdStackedBoxesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    a_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
    a_.Body()->Freeze();
    b_.MakeClosedBox(KyrMathPoint(0, 0, 1), KyrMathPoint(2, 2, 3));
    b_.Body()->Freeze();
  }
  void TearDown() override {
    ::SetFactory(nullptr);
    ForgetOwedMembersMet();
  }

  // Runs the case through the public operator at the build's level and checks its result.
  void Run(const Case& c) {
    SCOPED_TRACE(c.what);
    KyrTestBrep& first = c.aFirst ? a_ : b_;
    KyrTestBrep& second = c.aFirst ? b_ : a_;
    auto* configuration = new KyrSoftwareConfiguration(kKyrOrxCurrentVersionLevel);
    auto journal = std::make_unique<KyrOrxJournalList>(configuration);
    auto data = std::make_unique<KyrTopData>(configuration, journal.get());
    configuration->Release();
    std::unique_ptr<KyrTopBooleanOperator> op(
        KyrCreateTopBooleanOperator(&factory_, data.get(), nullptr));
    ASSERT_NE(op, nullptr);
    op->RequireExtensible()->SetModeFlags(KyrExtGeoOperator::kFlagWarningOn);
    ForgetOwedMembersMet();
    KyrBody* result = (op.get()->*c.entry)(first.BodyItf(), second.BodyItf(), nullptr);
    EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
    KyrVqBody* body = result ? KyrOrxTopologyImpl::GetImplementVqBody(result) : nullptr;
    ASSERT_NE(body, nullptr);
    KyrTestExpectSolid(KyrTestReadSolid(body), c.solid);
    EXPECT_EQ(op->GetWarning(), nullptr);

    KyrSubdArrayVqShellP shells;
    body->GetShellDomains(shells);
    ASSERT_EQ(shells.GetCount(), 1);
    EXPECT_TRUE(shells[0]->IsClosed());

    KyrListPtrKyrIOrxObject checked;
    for (KyrVqBody* b : {body, a_.Body(), b_.Body()}) checked.Append(b->GetInterface());
    EXPECT_EQ(KyrTestCheckUpFaults(&factory_, checked, "stacked boxes"), 0);

    for (const KyrTestBrep* operand : {&a_, &b_}) {
      const KyrTestSolid s = KyrTestReadSolid(operand->Body());
      EXPECT_EQ(std::vector<int>(s.cells, s.cells + 3), (std::vector<int>{8, 12, 6}));
      EXPECT_TRUE(operand->Body()->IsFrozen());
    }
    ::SetFactory(nullptr);
  }

  KyrGeoFactory factory_;
  KyrTestBrep a_{factory_};
  KyrTestBrep b_{factory_};
};

// Every operation gives one box: the union the tall box, the intersection the shared slab, each
// difference the part of one box outside the other. Each operation passes the decomposition of
// the confused faces, the destruction of the outside pieces' confused loops, the redress of the
// kept confused faces, the cut of limit edges holding two vertices of one class at the corner
// of a box, the destruction of the piece that cut shrinks to one point, the transfer of twin
// cuttings in the report of the shells' vertices, the absorption of the degenerate intervals at
// the pairing of the twin tables, the gathering of the confused edges on the faces' boundaries
// and the join of the faces' point solutions to their cuttings (the four corner point solutions
// join none) and the copy of a separated confused face's pieces onto its twin (the limits of the
// twin's former loop along a piece's border go with that piece's copy), the destruction of the
// outside pieces' copies and the point solutions at the ends of a kept pair (an end of the
// linked edge without intersection vertex gives its own point on its face). The union's two
// pieces of each side are merged and the corners of the other box on its vertical edges go.
// Each operation runs after the one before it, on the same operands.
TEST_F(KyrSubdStackedBoxesTest, EachOperation_IsOneBox) {
  const Case cases[] = {
      {"union", &KyrTopologicalOperator::Union, true,
       {{8, 12, 6, 1}, 1, 12, {0, 0, 0}, {2, 2, 3}}},
      {"intersection", &KyrTopologicalOperator::Inter, true,
       {{8, 12, 6, 1}, 1, 4, {0, 0, 1}, {2, 2, 2}}},
      {"A-B", &KyrTopologicalOperator::Diff, true, {{8, 12, 6, 1}, 1, 4, {0, 0, 0}, {2, 2, 1}}},
      {"B-A", &KyrTopologicalOperator::Diff, false, {{8, 12, 6, 1}, 1, 4, {0, 0, 2}, {2, 2, 3}}},
  };
  for (const Case& c : cases) Run(c);
}

}  // namespace
