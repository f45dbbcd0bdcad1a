// Damaged operator records: each row makes one structural change to a shipped record (its
// "HasOutput" flag set false, a byte appended, a body's link to its lump retargeted to a face,
// a record type swapped for another type present, the sense of one edge flipped in a loop, the
// recorded configuration's level changed or its presence flag cleared), in
// the input half and in the output half where the change has a place in both. Every damaged
// copy is refused by the record reader with a stream or model error, and the replay as the
// command-line tool runs it counts at least one anomaly: a damaged record never passes for a
// good one.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "KyrError.h"
#include "KyrExtOrxReplay.h"
#include "KyrIOrxStreamFactory.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxnull.h"
#include "KyrVqDebugReplay.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// Record types of the model objects in the records' factory blocks.
constexpr uint32_t kBodyType = 500;
constexpr uint32_t kFaceType = 512;
constexpr uint32_t kVolumeType = 513;
constexpr uint32_t kShellType = 520;
constexpr uint32_t kLoopType = 521;

uint32_t U32At(const Bytes& b, std::size_t at) {
  return static_cast<uint32_t>(b[at]) | (static_cast<uint32_t>(b[at + 1]) << 8) |
         (static_cast<uint32_t>(b[at + 2]) << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}
void PutU32(Bytes& b, std::size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i)
    b[at + static_cast<std::size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
}

// One object record of a factory block inside an operator record.
struct ObjectRecord {
  std::size_t start = 0;  // its length word
  uint32_t type = 0;
  int32_t tag = 0;
  uint32_t links = 0;
  std::size_t fields = 0;  // its first field
};

// A factory block of the record: a kind byte 'F', its length, its number of records, the
// records (each a length, type, tag, two extra bytes, a link count and tags, then fields).
struct Block {
  std::size_t start = 0;
  std::vector<ObjectRecord> records;
  const ObjectRecord* First(uint32_t type) const {
    for (const ObjectRecord& r : records)
      if (r.type == type) return &r;
    return nullptr;
  }
};

// The block that starts at `at`, when the bytes there lay one out whole.
std::optional<Block> BlockAt(const Bytes& b, std::size_t at) {
  if (b[at] != 'F' || at + 9 > b.size()) return std::nullopt;
  const std::size_t end = at + 5 + U32At(b, at + 1);
  const uint32_t count = U32At(b, at + 5);
  if (end > b.size() || count == 0 || count > 100000) return std::nullopt;
  Block block;
  block.start = at;
  std::size_t r = at + 9;
  for (uint32_t i = 0; i < count; ++i) {
    if (r + 18 > end) return std::nullopt;
    const std::size_t length = U32At(b, r);
    if (length < 14 || r + 4 + length > end) return std::nullopt;
    ObjectRecord record;
    record.start = r;
    record.type = U32At(b, r + 4);
    record.tag = static_cast<int32_t>(U32At(b, r + 8));
    record.links = U32At(b, r + 14);
    record.fields = r + 18 + 4 * static_cast<std::size_t>(record.links);
    if (record.fields > r + 4 + length) return std::nullopt;
    block.records.push_back(record);
    r += 4 + length;
  }
  return block;
}

// The factory blocks of a record, in order (the input half's, then the output half's).
std::vector<Block> BlocksOf(const Bytes& b) {
  std::vector<Block> blocks;
  for (std::size_t at = 0; at < b.size(); ++at) {
    if (std::optional<Block> block = BlockAt(b, at)) {
      const std::size_t end = at + 5 + U32At(b, at + 1);
      blocks.push_back(*block);
      at = end - 1;
    }
  }
  return blocks;
}

// Reads `bytes` into `replay`: answers "ok", "failed" (the reader answered a failure) or the
// class of the error it raised.
std::string ReadInto(KyrExtOrxReplay& replay, const Bytes& bytes) {
  try {
    KyrOrxStream in;
    in.BeginRead(bytes);
    return KyrExtOrxReplay::Failed(replay.ReadOperator(in)) ? "failed" : "ok";
  } catch (const KyrError& error) {
    return error.ClassName();
  }
}

// Replays `bytes` as the tool does (read, then the run and the validation): the anomalies
// counted, the null reports of the read among them, and the outcome of the read.
struct Outcome {
  std::string read;
  int anomalies = 0;
  bool validated = false;
};
Outcome Replay(const Bytes& bytes) {
  Outcome outcome;
  KyrExtOrxReplay* replay = KyrExtOrxReplay::CreateReplay();
  KyrIOrxStreamFactory* factory = KyrExtOrxReplay::GetStreamFactoryInterface(replay);
  const long nulls = KyrOrxnullHooks::Count();
  outcome.read = ReadInto(*replay, bytes);
  outcome.anomalies = static_cast<int>(KyrOrxnullHooks::Count() - nulls);
  if (outcome.read != "ok") {
    if (replay->GetOperator()) ++outcome.anomalies;
    replay->Close();
  }
  KyrOrxOutput os;
  long result = 0;
  try {
    outcome.anomalies += KyrVqDebugReplay::ReplayFull(
        os, factory, result, KyrVqDebugReplay::kModeRun | KyrVqDebugReplay::kModeValidate);
  } catch (const KyrError&) {
    ++outcome.anomalies;
  }
  outcome.validated = os.GetText().find("ValidateOutput = SUCCEEDED") != std::string::npos;
  factory->Release();
  replay->Close();
  replay->Release();
  return outcome;
}

// The offset of the "HasOutput" flag's value: the Boolean field that the input half ends at,
// found as the one place where the record cut before it reads whole without output.
std::optional<std::size_t> HasOutputAt(const Bytes& bytes) {
  for (std::size_t at = bytes.size() - 2; at > 20; --at) {
    if (bytes[at] != 'b' || bytes[at + 1] != 1) continue;
    KyrExtOrxReplay* replay = KyrExtOrxReplay::CreateReplay();
    const std::string read =
        ReadInto(*replay, Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(at)));
    const bool inputHalf = read == "ok" && !replay->HasRecordedOutput();
    replay->Close();
    replay->Release();
    if (inputHalf) return at + 1;
  }
  return std::nullopt;
}

// A damage: changes `bytes` and answers true, or false when the record has no place for it.
// `half` is 0 for the input half's block, 1 for the output half's.
struct DamageRow {
  const char* name;
  int half;
  bool (*damage)(Bytes& bytes, int half);
};
void PrintTo(const DamageRow& row, std::ostream* os) { *os << row.name; }

// The first block of the question (half 0) or of the recorded answer (half 1): a half may hold
// several blocks (a service writes its cells in one of their own after the operator's).
const Block* BlockOfHalf(const Bytes& bytes, const std::vector<Block>& blocks, int half) {
  if (blocks.empty()) return nullptr;
  if (half == 0) return &blocks.front();
  const std::optional<std::size_t> output = HasOutputAt(bytes);
  if (!output) return nullptr;
  for (const Block& block : blocks)
    if (block.start > *output) return &block;
  return nullptr;
}

bool HasOutputFalse(Bytes& bytes, int) {
  const std::optional<std::size_t> at = HasOutputAt(bytes);
  if (!at) return false;
  bytes[*at] = 0;
  return true;
}

bool ByteAppended(Bytes& bytes, int) {
  bytes.push_back(0);
  return true;
}

bool BodyLinkToAFace(Bytes& bytes, int half) {
  const std::vector<Block> blocks = BlocksOf(bytes);
  const Block* block = BlockOfHalf(bytes, blocks, half);
  const ObjectRecord* body = block ? block->First(kBodyType) : nullptr;
  const ObjectRecord* face = block ? block->First(kFaceType) : nullptr;
  if (!body || !face || body->links == 0) return false;
  PutU32(bytes, body->start + 18, static_cast<uint32_t>(face->tag));
  return true;
}

bool ShellTypeSwappedToVolume(Bytes& bytes, int half) {
  const std::vector<Block> blocks = BlocksOf(bytes);
  const Block* block = BlockOfHalf(bytes, blocks, half);
  const ObjectRecord* shell = block ? block->First(kShellType) : nullptr;
  if (!shell || !block->First(kVolumeType)) return false;
  PutU32(bytes, shell->start + 4, kVolumeType);
  return true;
}

// The loop's fields: "NbSubdEdges", "OriVsFace", "Location", "UselessHermetic", then the array
// of the uses' values (side, orientation, orientation in the loop).
bool EdgeSenseFlippedInALoop(Bytes& bytes, int half) {
  const std::vector<Block> blocks = BlocksOf(bytes);
  const Block* block = BlockOfHalf(bytes, blocks, half);
  const ObjectRecord* loop = block ? block->First(kLoopType) : nullptr;
  if (!loop) return false;
  const std::size_t array = loop->fields + 5 + 3 * 3;
  if (bytes[array] != 'H' || U32At(bytes, array + 1) < 3) return false;
  const std::size_t value = array + 5 + 2;
  const auto orientation = static_cast<int16_t>(bytes[value] | (bytes[value + 1] << 8));
  const auto flipped = static_cast<uint16_t>(-orientation);
  bytes[value] = static_cast<uint8_t>(flipped & 0xFF);
  bytes[value + 1] = static_cast<uint8_t>(flipped >> 8);
  return true;
}

// The recorded software configuration of a half: a stream header (kind byte '{', a version
// short and a length word) that opens with Boolean "ConfigurationPresent" true and Long
// "GeneralLevel". The first one of the half is the operator's.
std::optional<std::size_t> ConfigurationAt(Bytes& bytes, int half) {
  std::size_t from = 7;
  if (half == 1) {
    const std::optional<std::size_t> output = HasOutputAt(bytes);
    if (!output) return std::nullopt;
    from = *output;
  }
  for (std::size_t at = from; at + 7 < bytes.size(); ++at) {
    if (bytes[at - 7] == '{' && bytes[at] == 'b' && bytes[at + 1] == 1 && bytes[at + 2] == 'l')
      return at;
  }
  return std::nullopt;
}

// The configuration's level moved to the level below: the replay would run at another level.
bool ConfigurationLevelChanged(Bytes& bytes, int half) {
  const std::optional<std::size_t> at = ConfigurationAt(bytes, half);
  if (!at) return false;
  PutU32(bytes, *at + 3, U32At(bytes, *at + 3) - 10);
  return true;
}

// The "ConfigurationPresent" flag cleared: the level that follows is read as the next field.
bool ConfigurationDropped(Bytes& bytes, int half) {
  const std::optional<std::size_t> at = ConfigurationAt(bytes, half);
  if (!at) return false;
  bytes[*at + 1] = 0;
  return true;
}

// The configuration of the first journal that the input half records after the operator's own
// configuration (the smartification operators record their bodies' journals, each with its
// configuration).
std::optional<std::size_t> JournalConfigurationAt(Bytes& bytes) {
  const std::optional<std::size_t> own = ConfigurationAt(bytes, 0);
  const std::optional<std::size_t> output = HasOutputAt(bytes);
  if (!own || !output) return std::nullopt;
  for (std::size_t at = *own + 1; at + 7 < *output; ++at) {
    if (bytes[at - 7] == '{' && bytes[at] == 'b' && bytes[at + 1] == 1 && bytes[at + 2] == 'l')
      return at;
  }
  return std::nullopt;
}

// A journal's configuration level moved to the level below: the journal would replay at a level
// the recorded run did not have.
bool JournalConfigurationLevelChanged(Bytes& bytes, int) {
  const std::optional<std::size_t> at = JournalConfigurationAt(bytes);
  if (!at) return false;
  PutU32(bytes, *at + 3, U32At(bytes, *at + 3) - 10);
  return true;
}

// A journal's "ConfigurationPresent" flag cleared.
bool JournalConfigurationDropped(Bytes& bytes, int) {
  const std::optional<std::size_t> at = JournalConfigurationAt(bytes);
  if (!at) return false;
  bytes[*at + 1] = 0;
  return true;
}

const DamageRow kDamages[] = {
    {"HasOutputFalse", 0, &HasOutputFalse},
    {"ByteAppended", 0, &ByteAppended},
    {"BodyLinkToAFace_Input", 0, &BodyLinkToAFace},
    {"BodyLinkToAFace_Output", 1, &BodyLinkToAFace},
    {"ShellTypeSwappedToVolume_Input", 0, &ShellTypeSwappedToVolume},
    {"ShellTypeSwappedToVolume_Output", 1, &ShellTypeSwappedToVolume},
    {"EdgeSenseFlippedInALoop_Input", 0, &EdgeSenseFlippedInALoop},
    {"EdgeSenseFlippedInALoop_Output", 1, &EdgeSenseFlippedInALoop},
    {"ConfigurationLevelChanged_Input", 0, &ConfigurationLevelChanged},
    {"ConfigurationLevelChanged_Output", 1, &ConfigurationLevelChanged},
    {"ConfigurationDropped_Input", 0, &ConfigurationDropped},
    {"ConfigurationDropped_Output", 1, &ConfigurationDropped},
    {"JournalConfigurationLevelChanged", 0, &JournalConfigurationLevelChanged},
    {"JournalConfigurationDropped", 0, &JournalConfigurationDropped},
};

std::vector<fs::path> ShippedRecords() {
  std::vector<fs::path> records;
  std::error_code error;
  for (const auto& entry :
       fs::directory_iterator(fs::path(KYR_TEST_SOURCE_DIR) / "replay" / "records", error)) {
    if (entry.path().extension() == ".rec") records.push_back(entry.path());
  }
  std::sort(records.begin(), records.end());
  return records;
}

class KyrDamagedRecordTest : public ::testing::TestWithParam<DamageRow> {
 protected:
  void SetUp() override {
    KyrOrxOutput::RedirectStandardToStrings(true);
    threw_ = KyrOrxnullHooks::ThrowOnReport();
    KyrOrxnullHooks::SetThrowOnReport(false);
  }
  void TearDown() override {
    KyrOrxnullHooks::SetThrowOnReport(threw_);
    KyrOrxOutput::RedirectStandardToStrings(false);
  }
  bool threw_ = false;
};

TEST_P(KyrDamagedRecordTest, OneStructuralChange_RefusedAndCountedAsAnomaly) {
  const DamageRow& row = GetParam();
  const std::vector<fs::path> records = ShippedRecords();
  ASSERT_FALSE(records.empty());
  int damaged = 0;
  for (const fs::path& path : records) {
    SCOPED_TRACE(path.filename().string());
    const Bytes good = KyrOrxStream::LoadFile(path.string().c_str());
    Bytes bytes = good;
    if (!row.damage(bytes, row.half)) continue;
    ++damaged;
    const Outcome intact = Replay(good);
    ASSERT_EQ(intact.read, "ok");
    ASSERT_EQ(intact.anomalies, 0);
    ASSERT_TRUE(intact.validated);
    const Outcome outcome = Replay(bytes);
    EXPECT_TRUE(outcome.read == "KyrOrxStreamError" || outcome.read == "KyrSubdInternalError")
        << outcome.read;
    EXPECT_GT(outcome.anomalies, 0);
    EXPECT_FALSE(outcome.validated);
  }
  // Every damage has its place in at least one shipped record.
  EXPECT_GT(damaged, 0);
}

INSTANTIATE_TEST_SUITE_P(Damages, KyrDamagedRecordTest, ::testing::ValuesIn(kDamages),
                         [](const auto& info) { return std::string(info.param.name); });

// A record without its output half (cut where the input half ends, as a run that did not run
// writes it) holds no reference to check the run against: its replay counts an anomaly and does
// not validate, and so does one whose configuration or journal configuration was changed as
// well, which the reader cannot compare with an output.
TEST_F(KyrDamagedRecordTest, RecordWithoutOutputHalf_CountedAsAnomalyAndNotValidated) {
  int cut = 0;
  for (const fs::path& path : ShippedRecords()) {
    SCOPED_TRACE(path.filename().string());
    const Bytes bytes = KyrOrxStream::LoadFile(path.string().c_str());
    const std::optional<std::size_t> output = HasOutputAt(bytes);
    ASSERT_TRUE(output.has_value());
    ++cut;
    // The input half ends before the "HasOutput" field's kind byte.
    const Bytes inputHalf(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(*output - 1));
    std::vector<Bytes> copies = {inputHalf};
    Bytes levelChanged = bytes;
    if (ConfigurationLevelChanged(levelChanged, 0)) {
      levelChanged.resize(inputHalf.size());
      copies.push_back(levelChanged);
    }
    Bytes journalLevelChanged = bytes;
    if (JournalConfigurationLevelChanged(journalLevelChanged, 0)) {
      journalLevelChanged.resize(inputHalf.size());
      copies.push_back(journalLevelChanged);
    }
    for (const Bytes& copy : copies) {
      const Outcome outcome = Replay(copy);
      EXPECT_GT(outcome.anomalies, 0);
      EXPECT_FALSE(outcome.validated);
    }
  }
  EXPECT_GT(cut, 0);
}

}  // namespace
