// The record of the create-body operator: a run recorded and loaded back by its loader found by
// name builds a body with the same domains and locations; other versions are refused, domain
// tags that name no domain are left out, damaged counts are stream errors.

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrConstructionRecordsFixture.h"
#include "KyrDomain.h"
#include "KyrExtOrxReplay.h"
#include "KyrExtTopCreateBody.h"
#include "KyrGeoFactory.h"
#include "KyrLump.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamError.h"
#include "KyrOrxnull.h"
#include "KyrRawColl.h"
#include "KyrRecordFields.h"
#include "KyrShell.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestNamedRow.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopCreateBody.h"
#include "KyrTopData.h"
#include "KyrUnicodeString.h"
#include "KyrVqFace.h"
#include "KyrWire.h"

namespace {

using namespace KyrConstructionRecords;

// Both the name the loader is found by and the id the loaded operator must report.
constexpr const char* kId = "TopCreateBody";
// Marks a count or length that the row leaves alone. INT32_MIN keeps it apart from the damaged
// values the rows use, one of which is -1.
constexpr int32_t kAsWritten = INT32_MIN;

// Three domains that no body holds yet (a lump, a shell, a wire) with two locations, and the
// operator that makes a body of them from the fixture's body.
class KyrCreateBodyRecord : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    ForgetOwedMembersMet();
    // With the output held in strings, a failed load can show its messages through
    // GetErr().GetText().
    KyrOrxOutput::RedirectStandardToStrings(true);
    configuration_ = new KyrSoftwareConfiguration();
    KyrBody* maker = brep_.BodyItf();
    // The face belongs to the same body but is not put in domains_, so its tag is a real one that
    // names no domain.
    face_ = brep_.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
                           {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
    domains_.Append(maker->CreateLump());
    domains_.Append(maker->CreateShell(3));
    domains_.Append(maker->CreateWire());
    // Two locations for three domains: one domain is left without a location of its own.
    locations_.Append(1);
    locations_.Append(4);
    KyrListPtrKyrBody inputs;
    inputs.Append(maker);
    op_ = KyrCreateTopCreateBody(KyrUnicodeString("Result"), inputs, &factory_,
                                 KyrTopData(configuration_, nullptr), domains_, locations_);
    ASSERT_NE(op_, nullptr);
  }
  // Runs even when the assertion in SetUp fails, hence the null test on op_. The operator is
  // released before the configuration it was created with.
  void TearDown() override {
    if (op_) op_->Release();
    configuration_->Release();
    KyrOrxOutput::RedirectStandardToStrings(false);
    EXPECT_TRUE(NoOwedMemberMet());
  }

  // Reduces a body to (tag, location) pairs, so that bodies living in different factories can be
  // compared by value. Domains are numbered from 1; a null body gives an empty list.
  static std::vector<std::pair<int, short>> DomainsOf(KyrBody* body) {
    std::vector<std::pair<int, short>> domains;
    for (int i = 1; body && i <= body->GetNbDomains(); ++i) {
      short location = 0;
      KyrDomain* domain = body->GetDomain(i, &location);
      domains.emplace_back(TagOf(domain), location);
    }
    return domains;
  }

  // Declared before brep_, which is built on it: members are constructed in this order and
  // destroyed in reverse.
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrVqFace* face_ = nullptr;
  KyrListPtrKyrDomain domains_;
  KyrRawCollint locations_;
  KyrSoftwareConfiguration* configuration_ = nullptr;
  KyrTopCreateBody* op_ = nullptr;
};

TEST_F(KyrCreateBodyRecord, RecordedRun_LoadedByNameBuildsTheSameBody) {
  EXPECT_TRUE(op_->IsRecordable());
  KyrOrxStream out;
  Begin(out);
  // The input half goes out before Run, the output half after it, since the result exists only
  // then.
  op_->WriteInput(out);
  ASSERT_EQ(op_->Run(), 0);
  const std::vector<std::pair<int, short>> made = DomainsOf(op_->GetResult());
  // Fatal, because the next line reads the third entry.
  ASSERT_EQ(made.size(), 3u);
  EXPECT_EQ(made[2].second, 3);
  op_->WriteTopOutput(out);

  KyrExtOrxReplay replay;
  KyrOrxOperator* op = Load(kId, out.EndWrite(), replay);
  auto* loaded = dynamic_cast<KyrTopCreateBody*>(op);
  ASSERT_NE(loaded, nullptr) << KyrOrxOutput::GetErr().GetText();
  EXPECT_STREQ(loaded->GetOperatorId(), kId);
  // The loaded operator works in the replay's factory, not the fixture's, so the checks below
  // compare tags and not pointers.
  EXPECT_EQ(loaded->GetFactory(), replay.GetFactory());
  KyrExtTopCreateBody* ext = loaded->GetCreateBodyExtension();
  ASSERT_NE(ext, nullptr);
  EXPECT_STREQ(ext->GetRoleOfOutput().CastToCharPtr(), "Result");
  ASSERT_EQ(ext->GetInputBodies().Size(), 1);
  EXPECT_EQ(TagOf(ext->GetInputBodies()[1]), TagOf(brep_.BodyItf()));
  ASSERT_EQ(loaded->Run(), 0);
  EXPECT_EQ(DomainsOf(loaded->GetResult()), made);
  // Released while the replay that owns its factory is still open.
  op->Release();
  replay.Close();
}

// The own section written field by field after the recorded common section.
struct OwnRow {
  const char* name;
  short version = 1;
  std::string role = "Role";
  // When set, this length is written alone, with no characters after it.
  int32_t roleLength = kAsWritten;
  int32_t locationCount = kAsWritten;
  bool faceTag = false;  // a face's tag among the domain tags
  // Changes only the number written; the tags that follow stay the same.
  int32_t domainCount = kAsWritten;
  // Expectations.
  bool loads = true;
  bool throws = false;
  int domains = 3;
};
// GoogleTest calls this to print the parameter, so a failure shows the row's name.
void PrintTo(const OwnRow& row, std::ostream* os) { *os << row.name; }

class KyrCreateBodyOwnSection : public KyrCreateBodyRecord,
                                public ::testing::WithParamInterface<OwnRow> {};

TEST_P(KyrCreateBodyOwnSection, Load_DomainsOfTheRecordOrRefusal) {
  const OwnRow& row = GetParam();
  KyrOrxStream out;
  Begin(out);
  // The qualified call bypasses the override and writes the base class's section alone, leaving
  // the own section to be written by hand below.
  op_->KyrTopOperator::WriteInput(out);
  out.OpenWriteStreamHeader(1);
  out.WriteShort(row.version, "iVersion");
  if (row.roleLength == kAsWritten) {
    KyrWriteRecordText(out, row.role, "RoleOfOutput");
  } else {
    out.WriteLong(row.roleLength, "RoleOfOutput");
  }
  out.WriteLong(row.locationCount == kAsWritten ? locations_.Size() : row.locationCount,
                "nbLocations");
  // The real locations follow even when the count above is damaged.
  for (int i = 1; i <= locations_.Size(); ++i) out.WriteLong(locations_[i], "Location");
  std::vector<uint32_t> tags;
  for (KyrDomain* domain : domains_) tags.push_back(TagOf(domain));
  // Every row carries this null tag. By default 4 tags are written and 3 domains expected; with
  // the face's tag it is 5 tags, still 3 domains.
  tags.push_back(0);
  if (row.faceTag) tags.push_back(static_cast<uint32_t>(face_->GetTag()));
  out.WriteLong(row.domainCount == kAsWritten ? static_cast<int32_t>(tags.size()) : row.domainCount,
                "nbDomains");
  for (uint32_t tag : tags) out.WriteULong(tag, "DomainTag");
  out.CloseWriteStreamHeader();

  KyrExtOrxReplay replay;
  KyrOrxOperator* op = nullptr;
  // A false return ends the row before the checks that need a loaded operator.
  if (!LoadsAsTheRowSays(kId, out.EndWrite(), replay, row.throws, row.loads,
                         "OrxReplay Load TopCreateBody", op))
    return;
  auto* loaded = dynamic_cast<KyrTopCreateBody*>(op);
  ASSERT_NE(loaded, nullptr) << KyrOrxOutput::GetErr().GetText();
  ASSERT_NE(loaded->GetCreateBodyExtension(), nullptr);
  EXPECT_EQ(loaded->GetCreateBodyExtension()->GetDomains().Size(), row.domains);
  EXPECT_STREQ(loaded->GetCreateBodyExtension()->GetRoleOfOutput().CastToCharPtr(),
               row.role.c_str());
  op->Release();
  replay.Close();
}

// Builds a row from a name and an optional lambda that changes the defaults; "NullTag_LeftOut"
// runs them unchanged.
constexpr KyrTestNamedRow<OwnRow> Row{};

// Row names become test name suffixes, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Rows, KyrCreateBodyOwnSection,
    ::testing::Values(Row("NullTag_LeftOut"),
                      Row("TagOfAFace_LeftOut", [](OwnRow& r) { r.faceTag = true; }),
                      Row("EmptyRole", [](OwnRow& r) { r.role = ""; }),
                      Row("Version2_Refused", [](OwnRow& r) { r.version = 2, r.loads = false; }),
                      Row("Version0_Refused", [](OwnRow& r) { r.version = 0, r.loads = false; }),
                      Row("RoleLengthBeyondTheBytesLeft_StreamError",
                          [](OwnRow& r) { r.roleLength = 1 << 30, r.throws = true; }),
                      Row("NegativeLocationCount_StreamError",
                          [](OwnRow& r) { r.locationCount = -1, r.throws = true; }),
                      Row("DomainCountBeyondTheBytesLeft_StreamError",
                          [](OwnRow& r) { r.domainCount = 1 << 28, r.throws = true; })),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
