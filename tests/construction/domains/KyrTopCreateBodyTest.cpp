// The create-body operator: its creation forms, its run and its dumps.

#include <gtest/gtest.h>

#include <string>

#include "KyrBody.h"
#include "KyrDomain.h"
#include "KyrExtTopCreateBody.h"
#include "KyrGeoFactory.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrRawColl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrLump.h"
#include "KyrShell.h"
#include "KyrWire.h"
#include "KyrTopCreateBody.h"
#include "KyrTopData.h"
#include "KyrVqBody.h"

namespace {

// Checks the create-body operator from its creation functions, through its run, to the text its
// extension dumps. The fixture makes a lump, a shell and a wire that belong to no body, plus a
// list of two locations, and the tests combine these lists to get matching, short and empty input.
// Some tests go through the creation functions, which refuse an empty domain list, while others
// build the operator directly on an extension to get past that refusal. A result is read only
// after Run, and before the operator is released.
class KyrTopCreateBodyFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    configuration_ = new KyrSoftwareConfiguration();
    // Domains that no body holds yet, so that each may take the location it is given.
    KyrBody* maker = brep_.BodyItf();
    lump_ = maker->CreateLump();
    shell_ = maker->CreateShell(3);
    wire_ = maker->CreateWire();
    three_.Append(lump_);
    three_.Append(shell_);
    three_.Append(wire_);
    // One location fewer than there are domains: the mismatch tells the creation forms apart, and
    // leaves the wire, third in the list, without a location of its own.
    two_.Append(1);
    two_.Append(4);
  }
  void TearDown() override { configuration_->Release(); }
  KyrTopData Data() { return KyrTopData(configuration_, nullptr); }

  // Declared before brep_, whose initializer takes it: members are built in declaration order and
  // destroyed in reverse, so the factory also outlives the brep.
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrSoftwareConfiguration* configuration_ = nullptr;
  KyrDomain* lump_ = nullptr;
  KyrDomain* shell_ = nullptr;
  KyrDomain* wire_ = nullptr;
  KyrListPtrKyrDomain three_;
  KyrRawCollint two_;
};

// Which creation forms accept three domains with two locations, and none with no domain.
TEST_F(KyrTopCreateBodyFixture, Creation_RequiresDomainsAndMatchingLocations) {
  KyrListPtrKyrDomain none;
  KyrListPtrKyrBody inputs;
  inputs.Append(brep_.BodyItf());
  const KyrTopData data = Data();
  struct Row {
    const char* form;
    bool emptyMade;
    bool twoLocationsMade;
    // A plain function pointer, so the lambdas below capture nothing: everything they use comes in
    // as a parameter, and a form leaves unnamed those it does not take.
    KyrTopCreateBody* (*make)(KyrGeoFactory*, const KyrTopData&, const KyrListPtrKyrDomain&,
                              const KyrRawCollint&, const KyrListPtrKyrBody&, KyrBody*);
  };
  const Row rows[] = {
      {"role, bodies, domains", false, true,
       [](KyrGeoFactory* f, const KyrTopData& d, const KyrListPtrKyrDomain& doms,
          const KyrRawCollint&, const KyrListPtrKyrBody& b, KyrBody*) {
         // The locations are not passed on, so their number cannot make this form fail.
         return KyrCreateTopCreateBody(KyrUnicodeString("Result"), b, f, d, doms);
       }},
      {"role, bodies, domains, locations", false, true,
       [](KyrGeoFactory* f, const KyrTopData& d, const KyrListPtrKyrDomain& doms,
          const KyrRawCollint& l, const KyrListPtrKyrBody& b, KyrBody*) {
         // With a list of bodies, two locations for three domains are accepted; the forms with a
         // single body or with no body refuse the same lists.
         return KyrCreateTopCreateBody(KyrUnicodeString("Result"), b, f, d, doms, l);
       }},
      {"role, body, domains, locations", false, false,
       [](KyrGeoFactory* f, const KyrTopData& d, const KyrListPtrKyrDomain& doms,
          const KyrRawCollint& l, const KyrListPtrKyrBody&, KyrBody* body) {
         return KyrCreateTopCreateBody(KyrUnicodeString("Result"), body, f, d, doms, l);
       }},
      {"domains", false, true,
       [](KyrGeoFactory* f, const KyrTopData& d, const KyrListPtrKyrDomain& doms,
          const KyrRawCollint&, const KyrListPtrKyrBody&, KyrBody*) {
         return KyrCreateTopCreateBody(f, d, doms);
       }},
      {"domains, locations", false, false,
       [](KyrGeoFactory* f, const KyrTopData& d, const KyrListPtrKyrDomain& doms,
          const KyrRawCollint& l, const KyrListPtrKyrBody&, KyrBody*) {
         return KyrCreateTopCreateBody(f, d, doms, l);
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.form);
    // Cleared for each row, so that the count of 1 below comes from this row's refused empty list
    // alone.
    KyrOrxnullHooks::Reset();
    KyrTopCreateBody* empty = row.make(&factory_, data, none, two_, inputs, brep_.BodyItf());
    EXPECT_EQ(empty != nullptr, row.emptyMade);
    EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
    KyrTopCreateBody* op = row.make(&factory_, data, three_, two_, inputs, brep_.BodyItf());
    EXPECT_EQ(op != nullptr, row.twoLocationsMade);
    // Null is the expected answer in the rows that refuse the short location list, so there is
    // nothing to release there.
    if (op) {
      EXPECT_STREQ(op->GetOperatorId(), "TopCreateBody");
      op->Release();
    }
  }
}

// Locations pair with domains by rank: the lump gets 1, the shell 4, and the wire, past the end of
// the list, gets 3. The empty list of input bodies is accepted.
TEST_F(KyrTopCreateBodyFixture, Run_AddsTheDomainsWithTheirLocations_ThreeAfterTheLast) {
  KyrListPtrKyrBody inputs;
  KyrTopCreateBody* op =
      KyrCreateTopCreateBody(KyrUnicodeString("Result"), inputs, &factory_, Data(), three_, two_);
  ASSERT_NE(op, nullptr);
  EXPECT_EQ(op->Run(), 0);
  KyrBody* result = op->GetResult();
  ASSERT_NE(result, nullptr);
  EXPECT_NE(result, brep_.BodyItf());
  ASSERT_EQ(result->GetNbDomains(), 3);
  const short expected[] = {1, 4, 3};
  // Domains and three_ count from 1, the expected array from 0, hence i - 1.
  for (int i = 1; i <= 3; ++i) {
    short location = 0;
    EXPECT_EQ(result->GetDomain(i, &location), three_[i]) << i;
    EXPECT_EQ(location, expected[i - 1]) << i;
  }
  op->Release();
}

TEST_F(KyrTopCreateBodyFixture, Run_EmptyDomainListGivesAnEmptyBody) {
  KyrListPtrKyrDomain none;
  // Built directly, because the creation functions give null for an empty list and the run would
  // never be reached.
  auto* op = new KyrTopCreateBody(&factory_, Data(), new KyrExtTopCreateBody(none, nullptr));
  EXPECT_EQ(op->Run(), 0);
  ASSERT_NE(op->GetResult(), nullptr);
  EXPECT_EQ(op->GetResult()->GetNbDomains(), 0);
  op->Release();
}

// Recordable only with a domain that belongs to a factory: the fixture's domains make it
// recordable, an empty domain list does not.
TEST_F(KyrTopCreateBodyFixture, Recordable_OnlyWithADomainOfAFactory) {
  KyrListPtrKyrDomain none;
  auto* empty = new KyrTopCreateBody(&factory_, Data(), new KyrExtTopCreateBody(none, nullptr));
  EXPECT_FALSE(empty->IsRecordable());
  empty->Release();
  auto* made = new KyrTopCreateBody(&factory_, Data(), new KyrExtTopCreateBody(three_, nullptr));
  EXPECT_TRUE(made->IsRecordable());
  made->Release();
}

TEST_F(KyrTopCreateBodyFixture, Run_ForceActivateMakesTheBodyItsOwnContext) {
  for (unsigned char force : {0, 1}) {
    // Cast to int because an unsigned char would be traced as a character, not as 0 or 1.
    SCOPED_TRACE(static_cast<int>(force));
    KyrListPtrKyrDomain one;
    one.Append(shell_);
    KyrTopCreateBody* op = KyrCreateTopCreateBody(&factory_, Data(), one);
    ASSERT_NE(op, nullptr);
    op->ForceActivate(force);
    EXPECT_EQ(op->Run(), 0);
    KyrVqBody* body = KyrOrxTopologyImpl::GetImplementVqBody(op->GetResult());
    // Stops here on null, since the next check calls a method on the body.
    ASSERT_NE(body, nullptr);
    // The factory's body creation in mode 0 leaves the new body inactive.
    EXPECT_EQ(body->GetUpwardLinksBody() == body, force == 1);
    op->Release();
  }
}

TEST_F(KyrTopCreateBodyFixture, Dump_NamesRoleDomainsAndLocations) {
  KyrListPtrKyrBody inputs;
  inputs.Append(brep_.BodyItf());
  // The extension is dumped on its own, with no operator and no run.
  KyrExtTopCreateBody ext(KyrUnicodeString("Glued"), inputs, three_, &two_);
  KyrOrxOutput out;
  ext.Dump(out);
  const std::string& text = out.GetText();
  // Searching backwards from position 0 can match only at the start of the text, so this checks
  // that the banner comes first.
  EXPECT_EQ(text.rfind("# -----------------------------\n#       TopCreateBody          \n", 0), 0u);
  EXPECT_NE(text.find("_RoleOfOutput  : Glued\n"), std::string::npos);
  EXPECT_NE(text.find("_InputBodies : 1 element(s)\n"), std::string::npos);
  EXPECT_NE(text.find("_Domains : 3 element(s)\n"), std::string::npos);
  // The closing rule directly after the second location shows that no line is written for the
  // third domain, although the run gives it location 3.
  EXPECT_NE(text.find("_Locations [1]=1\n_Locations [2]=4\n#---"), std::string::npos);
}

}  // namespace
