// Every shipped record, damaged: copies cut at many lengths and copies with one byte changed are
// read and replayed as the command-line tool replays a file. A damaged record never crashes the
// reader or the replay driver and never lets an exception escape other than the platform's
// errors; a cut record is refused or counted as an anomaly, and never replays with a validation
// that succeeds.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "KyrError.h"
#include "KyrExtOrxReplay.h"
#include "KyrIOrxStreamFactory.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxnull.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqDebugReplay.h"

namespace {

namespace fs = std::filesystem;

// The steps of the tool's default replay: input check, run, dump of the result, output check,
// dump of the reference and validation.
constexpr unsigned kDefaultMode =
    KyrVqDebugReplay::kModeCheckInput | KyrVqDebugReplay::kModeRun |
    KyrVqDebugReplay::kModeDumpResult | KyrVqDebugReplay::kModeCheckOutput |
    KyrVqDebugReplay::kModeDumpReference | KyrVqDebugReplay::kModeValidate;
// The run and the validation alone.
constexpr unsigned kRunAndValidate = KyrVqDebugReplay::kModeRun | KyrVqDebugReplay::kModeValidate;

// Every byte of the first and last kEdgeBytes lengths is a cut; a cut every kCutStride bytes in
// between.
constexpr std::size_t kEdgeBytes = 256;
constexpr std::size_t kCutStride = 29;
// Positions of the changed bytes: kChangedPositions spread evenly over the record, and every one
// of the last kChangedTail (the output half ends with the optional fields of the common
// section). The masks each is changed with: the lowest bit (a count or a tag one off), the
// highest bit (a count made negative or huge when it is the top byte of a little-endian long),
// every bit.
constexpr std::size_t kChangedPositions = 64;
constexpr std::size_t kChangedTail = 32;
constexpr uint8_t kMasks[] = {0x01, 0x80, 0xFF};

// The folder of the shipped records, beside this file in the source tree.
fs::path RecordsFolder() { return fs::path(KYR_TEST_SOURCE_DIR) / "replay" / "records"; }

std::vector<fs::path> ShippedRecords() {
  std::vector<fs::path> records;
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(RecordsFolder(), error)) {
    if (entry.path().extension() == ".rec") records.push_back(entry.path());
  }
  std::sort(records.begin(), records.end());
  return records;
}

// What the replay of one copy of a record gave.
struct Outcome {
  bool held = false;         // the reader left an operator in the replay
  int anomalies = 0;         // the anomaly of an unread part plus the driver's count
  bool validated = false;    // the driver wrote a successful validation
  bool noReference = false;  // the driver found no recorded reference to validate against
  std::string escaped;       // an exception of no platform error class met, empty when none
};

// Reads `bytes` into a new replay and replays it with `mode`, as the tool's replay command does:
// a damaged record (an input error) leaves the replay without operator; another platform error
// or a refused output half after the operator was made counts one anomaly.
Outcome Replay(const std::vector<uint8_t>& bytes, unsigned mode) {
  Outcome outcome;
  KyrExtOrxReplay* replay = KyrExtOrxReplay::CreateReplay();
  KyrIOrxStreamFactory* factory =
      replay ? KyrExtOrxReplay::GetStreamFactoryInterface(replay) : nullptr;
  if (!replay || !factory) {
    outcome.escaped = "no stream factory of operators";
    if (replay) replay->Release();
    return outcome;
  }
  try {
    KyrOrxStream in;
    in.BeginRead(bytes);
    if (KyrExtOrxReplay::Failed(replay->ReadOperator(in)) && replay->GetOperator())
      outcome.anomalies = 1;
  } catch (const KyrInputError&) {
    replay->Close();
  } catch (const KyrError&) {
    if (replay->GetOperator()) outcome.anomalies = 1;
  } catch (const std::exception& error) {
    outcome.escaped = std::string("read: ") + error.what();
  } catch (...) {
    outcome.escaped = "read: an exception of no standard class";
  }
  outcome.held = replay->GetOperator() != nullptr;
  if (outcome.escaped.empty()) {
    KyrOrxOutput os;
    long result = 0;
    try {
      outcome.anomalies += KyrVqDebugReplay::ReplayFull(os, factory, result, mode);
    } catch (const KyrError&) {
      ++outcome.anomalies;
    } catch (const std::exception& error) {
      outcome.escaped = std::string("replay: ") + error.what();
    } catch (...) {
      outcome.escaped = "replay: an exception of no standard class";
    }
    outcome.validated = os.GetText().find("ValidateOutput = SUCCEEDED") != std::string::npos;
    outcome.noReference = os.GetText().find("NO Referential Found") != std::string::npos;
  }
  factory->Release();
  replay->Close();
  replay->Release();
  KyrOrxOutput::GetOut().ClearText();
  KyrOrxOutput::GetErr().ClearText();
  return outcome;
}

// The lengths a record of `size` bytes is cut at: every length of the first and last
// kEdgeBytes, every kCutStride-th in between; the whole length is not among them.
std::vector<std::size_t> CutLengths(std::size_t size) {
  std::vector<std::size_t> lengths;
  for (std::size_t length = 0; length < size; ++length) {
    if (length < kEdgeBytes || length + kEdgeBytes >= size || length % kCutStride == 0)
      lengths.push_back(length);
  }
  return lengths;
}

// The positions a record of `size` bytes has a byte changed at, in increasing order.
std::vector<std::size_t> ChangedPositions(std::size_t size) {
  std::vector<std::size_t> positions;
  for (std::size_t i = 0; i < kChangedPositions; ++i)
    positions.push_back(i * size / kChangedPositions);
  for (std::size_t position = size > kChangedTail ? size - kChangedTail : 0; position < size;
       ++position) {
    if (positions.empty() || position > positions.back()) positions.push_back(position);
  }
  return positions;
}

class KyrShippedRecordsSweep : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxOutput::RedirectStandardToStrings(true);
    // A damaged record legitimately meets null reports; they must return, as in the tool.
    nullReportsThrew_ = KyrOrxnullHooks::ThrowOnReport();
    KyrOrxnullHooks::SetThrowOnReport(false);
    records_ = ShippedRecords();
    ASSERT_FALSE(records_.empty()) << "no record in " << RecordsFolder();
  }
  void TearDown() override {
    KyrOrxnullHooks::SetThrowOnReport(nullReportsThrew_);
    KyrOrxOutput::RedirectStandardToStrings(false);
  }

  // The bytes of `path`, with a failure when they cannot be read or the intact record does not
  // replay with a successful validation, no anomaly and no not-yet-built member met on the way
  // (the state the damage is measured from).
  std::vector<uint8_t> IntactRecord(const fs::path& path) {
    std::vector<uint8_t> bytes;
    try {
      bytes = KyrOrxStream::LoadFile(path.string().c_str());
    } catch (const KyrError& error) {
      ADD_FAILURE() << error.GetText();
      return {};
    }
    ForgetOwedMembersMet();
    const Outcome intact = Replay(bytes, kRunAndValidate);
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_TRUE(intact.held);
    EXPECT_EQ(intact.anomalies, 0);
    EXPECT_TRUE(intact.validated);
    EXPECT_EQ(intact.escaped, "");
    return bytes;
  }

  std::vector<fs::path> records_;
  bool nullReportsThrew_ = false;
};

// The reader treats one part of a record as optional: the output half (the recorded result and
// journal) after the input half. A record cut exactly there has lost the reference its operator's
// records carry: the replay validates nothing and counts that as an anomaly. A cut anywhere else
// leaves a field or a counted block short, which the reader refuses, and the driver counts the
// missing operator.
TEST_F(KyrShippedRecordsSweep, CutRecords_RefusedOrAnomalyNeverAValidatedReplay) {
  for (const fs::path& path : records_) {
    SCOPED_TRACE(path.filename().string());
    const std::vector<uint8_t> bytes = IntactRecord(path);
    ASSERT_FALSE(bytes.empty());
    int withoutAnomaly = 0;
    for (std::size_t length : CutLengths(bytes.size())) {
      const std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<long>(length));
      const Outcome outcome = Replay(cut, kDefaultMode);
      EXPECT_EQ(outcome.escaped, "") << "cut at " << length;
      EXPECT_FALSE(outcome.validated) << "cut at " << length << " of " << bytes.size();
      if (outcome.anomalies > 0) continue;
      ++withoutAnomaly;
      ADD_FAILURE() << "cut at " << length << " of " << bytes.size()
                    << " replays without anomaly (no reference: " << outcome.noReference << ")";
    }
    EXPECT_EQ(withoutAnomaly, 0);
  }
}

TEST_F(KyrShippedRecordsSweep, ChangedBytes_NoCrashNorForeignException) {
  for (const fs::path& path : records_) {
    SCOPED_TRACE(path.filename().string());
    const std::vector<uint8_t> bytes = IntactRecord(path);
    ASSERT_FALSE(bytes.empty());
    int noticed = 0;
    for (std::size_t position : ChangedPositions(bytes.size())) {
      for (uint8_t mask : kMasks) {
        std::vector<uint8_t> changed = bytes;
        changed[position] ^= mask;
        const Outcome outcome = Replay(changed, kDefaultMode);
        EXPECT_EQ(outcome.escaped, "")
            << "byte " << position << " changed with mask " << static_cast<int>(mask);
        // A copy that replays validates, or the replay says why not: a replay without anomaly
        // that validated nothing would pass a damaged record for a good one.
        EXPECT_FALSE(outcome.held && outcome.anomalies == 0 && !outcome.validated)
            << "byte " << position << " changed with mask " << static_cast<int>(mask)
            << " replays without anomaly and validates nothing";
        if (!outcome.held || outcome.anomalies > 0 || !outcome.validated) ++noticed;
      }
    }
    // The first change is in the container's magic, which the reader refuses: a sweep that sees
    // no damage at all replays something other than the changed copies.
    EXPECT_GT(noticed, 0);
  }
}

}  // namespace
