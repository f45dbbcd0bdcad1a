// The loaders of the boolean trim, the relimitation by volume, the lay-down of wires, the
// in-place modification, the lump from shells, the clash and the sewing, through the replay's
// table: each is found by its operator identifier, loads the record its operator writes, and
// refuses the records it cannot read (a version it does not know, a section without version) or
// raises the stream's error on a record cut short, never anything else.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "KyrError.h"
#include "KyrExtOrxReplay.h"
#include "KyrLoaderRecordsFixture.h"
#include "KyrOrxOperator.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamImpl.h"
#include "KyrOrxnull.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopCheckJournal.h"

namespace {

using namespace KyrLoaderRecords;

// One loader: its identifier, the scene of its operator, the highest version it reads, and how
// its own section opens and carries its version.
struct LoaderRow {
  const char* identifier;
  std::function<void(Scene&)> scene;
  short highest;
  // True for a section in a factory block (the boolean trim), false for a header block.
  bool factoryBlock;
  const char* versionLabel;
  // False for the lump from shells, whose loader only reports a version it does not know.
  bool refusesVersions = true;
  // False where the scene's run cannot be made: the in-place modification's mapping is not
  // built, and the relimitation's run with its journal check deletes its journal twice.
  bool runs = true;
};
void PrintTo(const LoaderRow& row, std::ostream* os) { *os << row.identifier; }

const std::vector<LoaderRow>& Rows() {
  static const std::vector<LoaderRow> rows = {
      {"KyrTopBooleanTrimOrx", TrimScene, 2, true, "iVersion"},
      {"KyrTopRelimitByVolume", RelimitScene, 3, false, "", true, false},
      {"TopLayDownWiresOnShell", LayDownScene, 1, false, "iVersion"},
      {"TopModify", ModifyScene, 1, false, "iVersion", true, false},
      {"KyrTopClash", ClashScene, 3, false, "iVersion"},
      {"TopSewSkin", [](Scene& s) { SewScene(s); }, 4, false, "iVersion"},
      {"TopEdgePropagation", EdgePropagationScene, 2, false, "iVersion"},
      {"PositionPtVolOperator", [](Scene& s) { PositionScene(s, true); }, 1, false, "iVersion"},
      {"TopPropagationFace", [](Scene& s) { PropagationScene(s, true); }, 5, false, "iVersion"},
      {"TopLumpFromShells", LumpScene, 1, false, "", false},
      {"TopCompatible", [](Scene& s) { CompatibleScene(s, true); }, 7, false, "iVersion"},
      {"PositionPtFace", [](Scene& s) { PointsOnFaceScene(s, true); }, 1, false, "iVersion"},
  };
  return rows;
}

class KyrReplayLoaders : public ::testing::TestWithParam<LoaderRow> {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    ForgetOwedMembersMet();
    KyrOrxOutput::RedirectStandardToStrings(true);
    GetParam().scene(scene_);
    ASSERT_NE(scene_.Op(), nullptr);
  }
  void TearDown() override { KyrOrxOutput::RedirectStandardToStrings(false); }

  // The common section of the scene's operator, then the own section holding only `version`
  // (nothing when `withVersion` is false).
  std::vector<uint8_t> WithVersion(bool withVersion, short version) {
    const LoaderRow& row = GetParam();
    return scene_.CommonThen([&](KyrOrxStream& out) {
      if (row.factoryBlock) {
        out.GetImpl()->OpenFactoryForWrite(&scene_.Factory(), 1);
        if (withVersion) out.WriteShort(version, row.versionLabel);
        out.GetImpl()->CloseFactoryForWrite();
        return;
      }
      out.OpenWriteStreamHeader(1);
      if (withVersion) out.WriteShort(version, row.versionLabel);
      out.CloseWriteStreamHeader();
    });
  }

  Scene scene_;
};

// The record the operator writes is loaded back by the loader of its identifier, into an
// operator of that identifier on the replay's factory, meeting nothing that is not built.
TEST_P(KyrReplayLoaders, OwnRecord_LoadedByTheLoaderOfItsIdentifier) {
  const LoaderRow& row = GetParam();
  ASSERT_NE(LoaderOf(row.identifier), nullptr);
  KyrExtOrxReplay replay;
  KyrOrxOperator* op = Load(row.identifier, scene_.Record(), replay);
  ASSERT_NE(op, nullptr) << KyrOrxOutput::GetErr().GetText() << KyrOrxOutput::GetOut().GetText();
  EXPECT_STREQ(op->GetOperatorId(), row.identifier);
  EXPECT_EQ(op->GetFactory(), replay.GetFactory());
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
  op->Release();
  replay.Close();
}

// Version 0, the version above the highest one read, and a section without version (read as -1)
// are refused with the loader's line on the error output (the lump from shells only reports
// them).
TEST_P(KyrReplayLoaders, UnknownVersions_Refused) {
  const LoaderRow& row = GetParam();
  struct Case {
    const char* what;
    bool withVersion;
    short version;
  } cases[] = {{"version 0", true, 0},
               {"version beyond", true, static_cast<short>(row.highest + 1)},
               {"no version", false, 0}};
  for (const Case& c : cases) {
    KyrOrxOutput::GetErr().ClearText();
    KyrExtOrxReplay replay;
    KyrOrxOperator* op = Load(row.identifier, WithVersion(c.withVersion, c.version), replay);
    // The lump from shells reports the version and loads all the same.
    EXPECT_EQ(op == nullptr, row.refusesVersions) << c.what;
    EXPECT_NE(
        KyrOrxOutput::GetErr().GetText().find(std::string("OrxReplay Load ") + row.identifier),
        std::string::npos)
        << c.what << ": " << KyrOrxOutput::GetErr().GetText();
    if (op) op->Release();
    replay.Close();
  }
}

// Every prefix of the record gives no operator: the stream's error, or a refusal.
TEST_P(KyrReplayLoaders, CutRecord_NeverLoads) {
  const LoaderRow& row = GetParam();
  const std::vector<uint8_t> bytes = scene_.Record();
  ASSERT_GT(bytes.size(), 16u);
  for (std::size_t size = 0; size < bytes.size(); size += (size < bytes.size() - 40 ? 11 : 1)) {
    std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + size);
    KyrExtOrxReplay replay;
    KyrOrxOperator* op = nullptr;
    try {
      op = Load(row.identifier, cut, replay);
    } catch (const KyrError&) {
    }
    EXPECT_EQ(op, nullptr) << "cut at " << size << " of " << bytes.size();
    if (op) op->Release();
    replay.Close();
  }
}

// The output section the operator writes after its run is read back whole by the operator's
// reader: nothing of it is left for the replay to refuse as unread.
TEST_P(KyrReplayLoaders, OutputRecord_ReadBackWhole) {
  KyrTopOperator* op = scene_.Op();
  if (GetParam().runs) {
    // A run that ends in an error of its own still has an output section.
    try {
      op->Run();
    } catch (KyrError& error) {
      error.Flush();
    }
    EXPECT_TRUE(NoOwedMemberMet());
  }
  KyrOrxStream out;
  Begin(out);
  op->WriteTopOutput(out);
  KyrOrxStream in;
  in.BeginRead(out.EndWrite());
  KyrTopCheckJournal* reference = op->ReadTopOutput(in);
  EXPECT_EQ(in.GetNumberOfBytesToRead(), 0u);
  if (reference) reference->Release();
}

// Every operator of the library's table of loaders has its loader in the replay's table, under
// the library the stream factory names.
TEST(KyrReplayLoaderTable, EveryIdentifierHasItsLoader) {
  for (const char* identifier : {"KyrTopBooleanTrimOrx",   "KyrTopClash",
                                 "KyrTopRelimitByVolume",  "KyrTopSplitBySkin",
                                 "KyrCompareTopology",     "PositionPtFace",
                                 "PositionPtVolOperator",  "RecomposeShells",
                                 "TopBodyHealerOperator",  "TopCompatible",
                                 "TopCreateDomains",       "TopEdgePropagation",
                                 "TopLayDownWiresOnShell", "TopLumpFromShells",
                                 "KyrTopManifolder",       "TopModify",
                                 "TopPropagationFace",     "TopSewSkin",
                                 "TopSmartBodyDuplicator", "TopSplitShellByWires",
                                 "TopTouchDownSkin",       "TopWireMultiTrim"})
    EXPECT_NE(LoaderOf(identifier), nullptr) << identifier;
}

INSTANTIATE_TEST_SUITE_P(Loaders, KyrReplayLoaders, ::testing::ValuesIn(Rows()),
                         [](const auto& info) { return std::string(info.param.identifier); });

}  // namespace
