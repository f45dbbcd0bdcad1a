// The record of the create-domains tool: a run recorded and loaded back by its loader found by
// name builds the same domains again; the old form and older versions load with their
// defaults; counts that do not match the inputs are refused, damaged counts are stream errors.

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrConstructionRecordsFixture.h"
#include "KyrCreateTopCreateDomains.h"
#include "KyrDomain.h"
#include "KyrExtOrxReplay.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathStreamImpl.h"
#include "KyrMathVector.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamError.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrRawColl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestNamedRow.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrTopToolsCreateDomains.h"
#include "KyrVqCell.h"
#include "KyrVqFace.h"
#include "KyrVqTopToolsCreateDomains.h"

namespace {

using namespace KyrConstructionRecords;

constexpr const char* kId = "TopCreateDomains";
// A count of the record written as the number of entries written.
constexpr int32_t kAsWritten = INT32_MIN;

KyrCell* Itf(KyrVqCell* cell) { return static_cast<KyrCell*>(cell->GetInterface()); }

class KyrCreateDomainsRecord : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    ForgetOwedMembersMet();
    KyrOrxOutput::RedirectStandardToStrings(true);
    configuration_ = new KyrSoftwareConfiguration();
  }
  void TearDown() override {
    configuration_->Release();
    KyrOrxOutput::RedirectStandardToStrings(false);
    EXPECT_TRUE(NoOwedMemberMet());
  }

  // The six faces of the unit cube as loose cells of the fixture's body.
  KyrListPtrKyrCell BoxCells() {
    KyrListPtrKyrCell cells;
    for (KyrVqFace* face : brep_.MakeUnitCube()) cells.Append(Itf(face));
    return cells;
  }

  static int DomainCount(KyrTopToolsCreateDomains* tool) {
    KyrListPtrKyrDomain domains;
    return tool->GetDomains(domains) == 0 ? domains.Size() : -1;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrSoftwareConfiguration* configuration_ = nullptr;
};

// The six faces of a cube give one closed shell, made a lump on request; the record of each
// option loads into a tool that builds the same kind of domain in the replay's factory.
TEST_F(KyrCreateDomainsRecord, RecordedRun_LoadedByNameBuildsTheSameDomains) {
  for (bool lump : {false, true}) {
    SCOPED_TRACE(lump ? "lump" : "shell");
    KyrGeoFactory factory;
    KyrTestBrep brep(factory);
    KyrListPtrKyrCell cells;
    for (KyrVqFace* face : brep.MakeUnitCube()) cells.Append(Itf(face));
    KyrRawCollint orientations;
    for (int i = 0; i < 6; ++i) orientations.Append(1);
    KyrTopToolsCreateDomains* tool = KyrCreateTopCreateDomains(
        brep.BodyItf(), cells, orientations, nullptr, 1, nullptr, configuration_, 0);
    ASSERT_NE(tool, nullptr);
    if (lump) tool->MakeClosedShellAsIsolatedLump();
    KyrOrxStream out;
    Begin(out);
    tool->WriteInput(out);
    ASSERT_EQ(tool->Run(), 0);
    const int domains = DomainCount(tool);
    ASSERT_EQ(domains, 1);
    tool->WriteTopOutput(out);
    const std::vector<uint8_t> bytes = out.EndWrite();

    KyrExtOrxReplay replay;
    KyrOrxOperator* op = Load(kId, bytes, replay);
    auto* loaded = dynamic_cast<KyrVqTopToolsCreateDomains*>(op);
    ASSERT_NE(loaded, nullptr) << KyrOrxOutput::GetErr().GetText();
    EXPECT_STREQ(loaded->GetOperatorId(), kId);
    EXPECT_EQ(loaded->GetFactory(), replay.GetFactory());
    EXPECT_NE(loaded->GetFactory(), &factory);
    EXPECT_EQ(loaded->GetAddDomain(), 1);
    EXPECT_EQ(loaded->GetMakeClosedShellAsIsolatedLump(), lump ? 1 : 0);
    ASSERT_NE(loaded->GetSoftwareConfiguration(), nullptr);
    EXPECT_EQ(loaded->GetSoftwareConfiguration()->GetGeneralLevel(),
              configuration_->GetGeneralLevel());
    EXPECT_EQ(TagOf(loaded->GetResult()), TagOf(brep.BodyItf()));

    EXPECT_EQ(loaded->Run(), 0);
    KyrListPtrKyrDomain made, replayed;
    tool->GetDomains(made);
    ASSERT_EQ(loaded->GetDomains(replayed), 0);
    ASSERT_EQ(replayed.Size(), domains);
    EXPECT_EQ(KyrOrxTopologyImpl::GetImplementVqLump(replayed[1]) != nullptr,
              KyrOrxTopologyImpl::GetImplementVqLump(made[1]) != nullptr);
    EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
    op->Release();
    tool->Release();
    replay.Close();
  }
}

// Records written field by field: the old form (no options), older versions, counts that do
// not match the inputs, damaged counts.
struct FormRow {
  const char* name;
  bool newForm = true;
  short version = 2;
  bool addDomain = true;
  bool lump = false;
  bool anyOrientation = true;
  bool withConfiguration = true;
  int cells = 2;          // cells written after the body
  bool bodyFirst = true;  // false: a cell in place of the body
  int32_t geometryCount = kAsWritten;
  std::vector<short> orientations{1};
  int32_t orientationCount = kAsWritten;
  // Expectations.
  bool loads = true;
  bool throws = false;
  const char* dump = nullptr;  // a text the loaded tool's dump holds
};
void PrintTo(const FormRow& row, std::ostream* os) { *os << row.name; }

class KyrCreateDomainsForms : public KyrCreateDomainsRecord,
                              public ::testing::WithParamInterface<FormRow> {};

TEST_P(KyrCreateDomainsForms, Load_OptionsOfTheFormOrRefusal) {
  const FormRow& row = GetParam();
  const KyrListPtrKyrCell box = BoxCells();
  KyrListPtrKyrIOrxObject geometry;
  geometry.Append(row.bodyFirst ? static_cast<KyrIOrxObject*>(brep_.BodyItf()) : box[6]);
  for (int i = 1; i <= row.cells; ++i) geometry.Append(box[i]);

  KyrOrxStream out;
  Begin(out);
  KyrOrxStreamImpl* impl = out.GetImpl();
  impl->OpenFactoryForWrite(&factory_, 1);
  if (row.newForm) {
    out.WriteLong(-1, "NewOption");
    out.OpenWriteStreamHeader(1);
    out.WriteShort(row.version, "Version");
    out.WriteBoolean(row.addDomain, "AddDomain");
    out.WriteBoolean(row.lump, "MakeClosedShellAsIsolatedLump");
    if (row.version >= 2) out.WriteBoolean(row.anyOrientation, "_AuthorizeAnyOrientation");
    out.WriteBoolean(row.withConfiguration, "withCfg");
    if (row.withConfiguration) out.WriteLong(configuration_->GetGeneralLevel(), "Cfg");
    out.CloseWriteStreamHeader();
  }
  out.WriteLong(row.geometryCount != kAsWritten ? row.geometryCount : geometry.Size(),
                "NbGeometry");
  impl->WriteListOfLinkedObjects(geometry, "InputGeometry", 0);
  const int32_t k = static_cast<int32_t>(row.orientations.size());
  out.WriteLong(row.orientationCount != kAsWritten ? row.orientationCount : k, "NbOrientations");
  if (k > 0) out.GetMathImpl()->WriteShortArray(row.orientations.data(), k, "Orientations");
  impl->CloseFactoryForWrite();
  const std::vector<uint8_t> bytes = out.EndWrite();

  KyrExtOrxReplay replay;
  KyrOrxOperator* op = nullptr;
  if (!LoadsAsTheRowSays(kId, bytes, replay, row.throws, row.loads,
                         "OrxReplay Load TopCreateDomains", op))
    return;
  auto* loaded = dynamic_cast<KyrVqTopToolsCreateDomains*>(op);
  ASSERT_NE(loaded, nullptr) << KyrOrxOutput::GetErr().GetText();
  const bool newForm = row.newForm;
  EXPECT_EQ(loaded->GetAddDomain(), newForm && row.addDomain ? 1 : 0);
  EXPECT_EQ(loaded->GetMakeClosedShellAsIsolatedLump(), newForm && row.lump ? 1 : 0);
  EXPECT_EQ(loaded->GetSoftwareConfiguration() != nullptr, newForm && row.withConfiguration);
  KyrOrxOutput dump;
  loaded->Dump(dump);
  const bool any = newForm && row.version >= 2 && row.anyOrientation;
  EXPECT_NE(
      dump.GetText().find(std::string("_AuthorizeAnyOrientation : ") + (any ? "TRUE" : "FALSE")),
      std::string::npos)
      << dump.GetText();
  if (row.dump) {
    EXPECT_NE(dump.GetText().find(row.dump), std::string::npos) << dump.GetText();
  }
  op->Release();
  replay.Close();
}

constexpr KyrTestNamedRow<FormRow> Row{};

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrCreateDomainsForms,
    ::testing::Values(
        Row("NewForm_AllOptions", [](FormRow& r) { r.lump = true; }),
        Row("NewFormWithoutConfiguration",
            [](FormRow& r) { r.withConfiguration = false, r.addDomain = false; }),
        // Version 1 has no flag for any orientation: it is not read and stays off.
        Row("Version1_NoAnyOrientationFlag", [](FormRow& r) { r.version = 1; }),
        // The version is not tested: a later one reads as the current one.
        Row("UntestedVersion_Loads", [](FormRow& r) { r.version = 7; }),
        Row("OldForm_NoOptionsNoConfiguration", [](FormRow& r) { r.newForm = false; }),
        Row("ThreeGeometriesOneOrientation_TwoCellsOneOrientation",
            [](FormRow& r) { r.dump = " 2 Cells { +"; }),
        Row("NoOrientation", [](FormRow& r) { r.orientations = {}, r.dump = " 2 Cells {  "; }),
        Row("MoreOrientationsThanCells_Refused",
            [](FormRow& r) {
              r.orientations = {1, 1, -1}, r.loads = false;
            }),
        Row("FirstGeometryNotABody_Refused",
            [](FormRow& r) { r.bodyFirst = false, r.loads = false; }),
        Row("GeometryCountOtherThanTheList_StreamError",
            [](FormRow& r) { r.geometryCount = 2, r.throws = true; }),
        Row("GeometryCountBeyondTheBytesLeft_StreamError",
            [](FormRow& r) { r.geometryCount = 100000000, r.throws = true; }),
        Row("OrientationCountBeyondTheBytesLeft_StreamError",
            [](FormRow& r) { r.orientationCount = 100000000, r.throws = true; }),
        Row("NegativeOrientationCount_StreamError",
            [](FormRow& r) { r.orientationCount = -5, r.throws = true; })),
    [](const auto& info) { return std::string(info.param.name); });

// The output record: the number of domains and the domains, read back in a factory block.
TEST_F(KyrCreateDomainsRecord, OutputRecord_HoldsTheDomainsBuilt) {
  const KyrListPtrKyrCell cells = BoxCells();
  KyrTopToolsCreateDomains* tool = KyrCreateTopCreateDomains(
      brep_.BodyItf(), cells, KyrRawCollint(), nullptr, 1, nullptr, configuration_, 0);
  ASSERT_NE(tool, nullptr);
  ASSERT_EQ(tool->Run(), 0);
  KyrListPtrKyrDomain made;
  ASSERT_EQ(tool->GetDomains(made), 0);
  KyrOrxStream out;
  Begin(out);
  tool->WriteTopOutput(out);
  KyrOrxStream in;
  in.BeginRead(out.EndWrite());
  KyrGeoFactory target;
  in.GetImpl()->OpenFactoryForRead(&target, 1);
  int32_t count = -1;
  in.ReadLong(count, "nbDomain");
  ASSERT_EQ(count, made.Size());
  KyrListPtrKyrIOrxObject domains;
  in.GetImpl()->ReadListOfLinkedObjects(domains, "OutputDomain", 0);
  in.GetImpl()->CloseFactoryForRead();
  ASSERT_EQ(domains.Size(), made.Size());
  EXPECT_EQ(TagOf(domains[1]), TagOf(made[1]));
  EXPECT_EQ(domains[1]->GetBoundImplementation()->GetFactory(), &target);
  tool->Release();
}

}  // namespace
