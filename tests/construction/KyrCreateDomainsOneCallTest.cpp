// The one-call forms of the create-domains tool: CallTopToolsCreateDomains, which answers a new
// body or null and leaves nothing behind when it fails, and KyrTopBodyTools::BuildBody, which
// fills (or makes) a body and freezes it on request.

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "CallTopToolsCreateDomains.h"
#include "KyrCreateDomainsFixture.h"
#include "KyrOrxOutput.h"
#include "KyrOrxPool.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTopBodyTools.h"
#include "KyrTopObjInternalError.h"

namespace {

using namespace KyrCreateDomainsFixture;

// Feeds the faces of a box to the two entry points in shuffled or chosen order, then examines the
// body that comes back, its domains and what stays alive afterwards. The tests share one fixture
// that supplies a factory, a box and a configuration. Leaks are found by reading the live counts
// of the pools, and at times the size of the factory, before a call and comparing them after it.
// Tables of rows drive the failure cases and the BuildBody variants, while refusals that raise are
// caught and checked by their code.
constexpr const char* kToolPool = "KyrVqTopToolsCreateDomains";
constexpr const char* kBodyPool = "KyrVqBody";

// The configuration is a raw pointer that starts with the reference taken by new, so the fixture
// itself has to give that reference back.
class KyrCreateDomainsOneCall : public ::testing::Test {
 protected:
  KyrCreateDomainsOneCall() : configuration_(new KyrSoftwareConfiguration()) {}
  // Runs before the members are destroyed, so the configuration is released while the box and its
  // factory still exist.
  ~KyrCreateDomainsOneCall() override { configuration_->Release(); }

  // Must stay declared above brep_: members are initialised in declaration order, and brep_ is
  // built on this factory.
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrSoftwareConfiguration* configuration_;
};

// Both algorithms give a new body, of the factory, holding the closed shell of the box.
TEST_F(KyrCreateDomainsOneCall, CallOnBoxFaces_NewBodyWithOneClosedShell) {
  for (const unsigned char generic : {0, 1}) {
    // The cast makes the trace print 0 or 1; streamed as an unsigned char, the value would come
    // out as a control character.
    SCOPED_TRACE(static_cast<int>(generic));
    // A factory and a box of its own for each round, so the second algorithm does not work on
    // faces that the first has already put into a body.
    KyrGeoFactory factory;
    KyrTestBrep brep(factory);
    const std::vector<KyrVqFace*> faces = BoxFaces(brep);
    // Baseline for the last check of the loop: the tool must be gone after the call although the
    // body it made lives on.
    const long tools = KyrOrxPoolStats::Live(kToolPool);
    KyrListPtrKyrDomain domains;
    // The six indices name each face once, but not in their natural order, so the shell cannot
    // depend on the order of the input.
    KyrBody* body =
        CallTopToolsCreateDomains(&factory, configuration_, Pick(faces, {4, 1, 3, 0, 2, 5}),
                                  KyrRawCollint(), generic, &domains);
    ASSERT_NE(body, nullptr);
    EXPECT_NE(body, brep.BodyItf());
    EXPECT_EQ(body->GetFactory(), &factory);
    // Stops the test here if the count is wrong, since the next line fetches domain 1; domains are
    // numbered from 1.
    ASSERT_EQ(body->GetNbDomains(), 1);
    KyrDomain* shell = body->GetDomain(1);
    EXPECT_EQ(KindOf(shell), Kind::kShell);
    EXPECT_TRUE(IsClosed(shell));
    EXPECT_TRUE(ConsistentlyOriented(shell, true));
    // The optional output list must name the very domain held by the body, compared by pointer,
    // not a copy of it.
    ASSERT_EQ(domains.Size(), 1);
    EXPECT_EQ(domains[1], shell);
    EXPECT_EQ(KyrOrxPoolStats::Live(kToolPool), tools);
  }
}

TEST_F(KyrCreateDomainsOneCall, CallWithoutFactoryOrConfiguration_NullAndNothingMade) {
  const std::vector<KyrVqFace*> faces = BoxFaces(brep_);
  // Both baselines are read after BoxFaces, so nothing made while the faces are collected can
  // disturb the comparison.
  const long bodies = KyrOrxPoolStats::Live(kBodyPool);
  const long tools = KyrOrxPoolStats::Live(kToolPool);
  EXPECT_EQ(CallTopToolsCreateDomains(&factory_, nullptr, Pick(faces, {0, 1}), KyrRawCollint(), 1),
            nullptr);
  EXPECT_EQ(
      CallTopToolsCreateDomains(nullptr, configuration_, Pick(faces, {0, 1}), KyrRawCollint(), 1),
      nullptr);
  EXPECT_EQ(KyrOrxPoolStats::Live(kBodyPool), bodies);
  EXPECT_EQ(KyrOrxPoolStats::Live(kToolPool), tools);
}

// A call that fails answers null, flushes the model error and leaves no body in the factory:
// neither before the tool exists (too many orientations) nor after its run made the body
// (orientations that the exact run cannot keep).
struct FailureRow {
  // Also becomes the suffix of the test name, so it may hold only letters, digits and underscores.
  const char* name;
  // One value per face is expected, in the order in which the faces are picked, 0 to 5.
  std::vector<int> orientations;
};
// Found by GoogleTest through argument-dependent lookup; without it a failing case would be shown
// as raw bytes.
void PrintTo(const FailureRow& row, std::ostream* os) { *os << row.name; }

class KyrCreateDomainsOneCallFailure : public KyrCreateDomainsOneCall,
                                       public ::testing::WithParamInterface<FailureRow> {};

TEST_P(KyrCreateDomainsOneCallFailure, FailedCall_NullAndNoBodyLeft) {
  const std::vector<KyrVqFace*> faces = BoxFaces(brep_);
  const long bodies = KyrOrxPoolStats::Live(kBodyPool);
  const long tools = KyrOrxPoolStats::Live(kToolPool);
  // Counts whatever the factory holds, so it also catches leftovers that are not bodies and that
  // the pool counts would miss.
  const int objects = factory_.Size();
  KyrListPtrKyrDomain domains;
  EXPECT_EQ(CallTopToolsCreateDomains(&factory_, configuration_, Pick(faces, {0, 1, 2, 3, 4, 5}),
                                      Ints(GetParam().orientations), 0, &domains),
            nullptr);
  // The output list has to stay empty too, or the caller would be left with domains of a body that
  // is gone.
  EXPECT_EQ(domains.Size(), 0);
  EXPECT_EQ(KyrOrxPoolStats::Live(kBodyPool), bodies);
  EXPECT_EQ(KyrOrxPoolStats::Live(kToolPool), tools);
  EXPECT_EQ(factory_.Size(), objects);
}

// Seven orientations for six faces fail on the count alone. Six alternating values have the right
// count, so they get further and fail on their contradiction.
INSTANTIATE_TEST_SUITE_P(
    Failures, KyrCreateDomainsOneCallFailure,
    ::testing::Values(FailureRow{"MoreOrientationsThanCells", {1, 1, 1, 1, 1, 1, 1}},
                      FailureRow{"InconsistentOrientations", {1, -1, 1, -1, 1, -1}}),
    [](const auto& info) { return std::string(info.param.name); });

// BuildBody, both forms, with and without freezing, through the dedicated tool or the older
// builder: the faces become one closed shell of the body, which is completed and frozen only
// with freeze mode 1. The dedicated tool, made without configuration, writes its warning line.
struct BuildRow {
  const char* name;
  // Selects the overload: true calls the form that takes orientations and a domain list, false the
  // form without them.
  bool withOrientations;
  KyrTopBodyTools::FreezeMode freeze;
  int legacy;
  // True passes the box's own body to be filled; false passes a null pointer that BuildBody must
  // replace.
  bool bodyGiven;
};
void PrintTo(const BuildRow& row, std::ostream* os) { *os << row.name; }

class KyrTopBodyToolsBuildBody : public KyrCreateDomainsOneCall,
                                 public ::testing::WithParamInterface<BuildRow> {};

TEST_P(KyrTopBodyToolsBuildBody, BoxFaces_ShellInTheBodyFrozenOnRequest) {
  const BuildRow& row = GetParam();
  const std::vector<KyrVqFace*> faces = BoxFaces(brep_);
  const KyrListPtrKyrCell cells = Pick(faces, {2, 5, 0, 3, 1, 4});
  KyrBody* body = row.bodyGiven ? brep_.BodyItf() : nullptr;
  KyrListPtrKyrDomain domains;
  // Standard output is captured around the call alone. The redirection ends before the first
  // ASSERT, because a failed ASSERT returns at once and would leave it on for later tests.
  KyrOrxOutput::RedirectStandardToStrings(true);
  if (row.withOrientations)
    KyrTopBodyTools::BuildBody(&factory_, cells, Ints({2, 2, 2, 2, 2, 2}), body, row.freeze,
                               &domains, row.legacy);
  else
    KyrTopBodyTools::BuildBody(&factory_, cells, body, row.freeze, row.legacy);
  // Copied into a string while the redirection is still on, so the check further down does not
  // depend on the stream's later state.
  const std::string output = KyrOrxOutput::GetOut().GetText();
  KyrOrxOutput::RedirectStandardToStrings(false);

  ASSERT_NE(body, nullptr);
  if (row.bodyGiven) {
    EXPECT_EQ(body, brep_.BodyItf());
  }
  EXPECT_EQ(body->GetFactory(), &factory_);
  ASSERT_EQ(body->GetNbDomains(), 1);
  KyrDomain* shell = body->GetDomain(1);
  EXPECT_EQ(KindOf(shell), Kind::kShell);
  EXPECT_EQ(UsesOf(shell).size(), 6u);
  EXPECT_TRUE(ConsistentlyOriented(shell, true));
  // The first form has no parameter for the list, so there it stays empty; the second form reports
  // its single shell.
  EXPECT_EQ(domains.Size(), row.withOrientations ? 1 : 0);
  EXPECT_EQ(output.find("!!  WARNING !!") != std::string::npos, row.legacy == 0);

  KyrVqBody* vqBody = KyrOrxTopologyImpl::GetImplementVqBody(body);
  ASSERT_NE(vqBody, nullptr);
  // Completion and freezing are checked separately, and both must follow the freeze mode,
  // whichever builder ran.
  EXPECT_EQ(vqBody->HasBeenCompletedAsNoMoreModifiable(), row.freeze == KyrTopBodyTools::Freeze);
  EXPECT_EQ(vqBody->IsFrozen(), row.freeze == KyrTopBodyTools::Freeze);
}

// The older builder appears once with Freeze and once with NoFreeze, so both modes are covered on
// that path as well as on the dedicated one.
INSTANTIATE_TEST_SUITE_P(
    Forms, KyrTopBodyToolsBuildBody,
    ::testing::Values(BuildRow{"FirstForm_Frozen", false, KyrTopBodyTools::Freeze, 0, true},
                      BuildRow{"FirstForm_Open", false, KyrTopBodyTools::NoFreeze, 0, true},
                      BuildRow{"FirstForm_NewBody", false, KyrTopBodyTools::NoFreeze, 0, false},
                      BuildRow{"FirstForm_Legacy", false, KyrTopBodyTools::Freeze, 1, true},
                      BuildRow{"SecondForm_Frozen", true, KyrTopBodyTools::Freeze, 0, true},
                      BuildRow{"SecondForm_Open", true, KyrTopBodyTools::NoFreeze, 0, true},
                      BuildRow{"SecondForm_NewBodyFrozen", true, KyrTopBodyTools::Freeze, 0, false},
                      BuildRow{"SecondForm_Legacy", true, KyrTopBodyTools::NoFreeze, 1, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KyrCreateDomainsOneCall, BuildBodyOrientationCountDiffers_Raises0x20010BeforeMaking) {
  const std::vector<KyrVqFace*> faces = BoxFaces(brep_);
  const long bodies = KyrOrxPoolStats::Live(kBodyPool);
  // Two faces are passed, so one orientation is too few and three are too many; both must be
  // refused alike.
  for (const std::vector<int>& given : {std::vector<int>{1}, std::vector<int>{1, 1, 1}}) {
    KyrBody* body = nullptr;
    try {
      KyrTopBodyTools::BuildBody(&factory_, Pick(faces, {0, 1}), Ints(given), body,
                                 KyrTopBodyTools::NoFreeze, nullptr, 0);
      // Reached only if BuildBody returns normally. An exception of another type is not caught
      // below and fails the test by itself.
      ADD_FAILURE() << "no error raised";
    } catch (const KyrTopObjInternalError& e) {
      EXPECT_EQ(static_cast<uint32_t>(e.GetCode()), 0x20010u);
    }
    // The caller's pointer must still be null, and the unchanged pool count shows that no body was
    // made and then lost.
    EXPECT_EQ(body, nullptr);
    EXPECT_EQ(KyrOrxPoolStats::Live(kBodyPool), bodies);
  }
}

}  // namespace
