// The fast-run attribute section of the body record: a body that carries the attribute keeps it
// through a save and a read at every level, a body without it writes the record it always wrote,
// a record without the section reads without attribute, and a damaged section is a stream error.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "KyrCellRecordBytes.h"
#include "KyrCellStreamFixture.h"
#include "KyrFastRunAttribute.h"
#include "KyrOrxAttrId.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamAttribute.h"
#include "KyrOrxStreamError.h"
#include "KyrOrxStreamFormatLevels.h"
#include "KyrTestBrep.h"
#include "KyrVqBody.h"

namespace {

constexpr int kBodyRecord = 500;

// Offsets in the payload of the section field ('{'): its version and length, then the section
// version, the entry's kind, the record's block (version, length), the record version and the
// buffer length, each field behind its kind byte.
constexpr std::size_t kSectionLengthAt = 2;
constexpr std::size_t kSectionVersionAt = 7;
constexpr std::size_t kKindAt = 10;
constexpr std::size_t kRecordLengthAt = 15;
constexpr std::size_t kRecordVersionAt = 20;
constexpr std::size_t kBufferLengthAt = 23;

struct Parameters {
  int32_t count = 100;
  double tolerance = 1e-3;
};

void WriteParameters(KyrOrxStream& stream, void* data) {
  const auto& parameters = *static_cast<const Parameters*>(data);
  stream.WriteLong(parameters.count, "");
  stream.WriteDouble(parameters.tolerance, "");
}

class KyrBodyFastRunSectionTest : public KyrCellStreamFixture {
 protected:
  void SetUp() override {
    KyrCellStreamFixture::SetUp();
    brep_.MakeClosedCube();
  }
  /// Hangs on the body a fast-run attribute filled with `parameters` (without buffer when
  /// `filled` is false) and answers it.
  KyrFastRunAttribute* HangAttribute(Parameters parameters, bool filled = true) {
    auto* attribute = new KyrFastRunAttribute;
    if (filled) {
      attribute->CreateBuffer(512);
      attribute->FillBuffer(&WriteParameters, &parameters);
    }
    brep_.Body()->AddAttribute(attribute);
    attribute->Release();
    return attribute;
  }
  static KyrFastRunAttribute* AttributeOn(const KyrOrxObject* body) {
    return KyrFastRunAttribute::Cast(
        KyrOrxStreamAttribute::FindOn(body, KyrFastRunAttribute::GetId()));
  }
  KyrVqBody* ReadBody() { return ReadObject<KyrVqBody>(kBodyRecord, brep_.Body()->GetTag()); }
  /// The offset in `bytes` of the payload of the section field of the body record.
  std::size_t SectionAt(const KyrCellRecordBytes& bytes) const {
    const auto& record = bytes.Find(kBodyRecord, brep_.Body()->GetTag());
    const auto fields = bytes.Fields(record);
    return fields.back().payload;
  }

  KyrTestBrep brep_{factory_};
};

struct LevelRow {
  const char* name;
  int level;
  const char* kinds;  ///< the fields of the body record with the section
};
void PrintTo(const LevelRow& row, std::ostream* os) { *os << row.name; }

class KyrBodyFastRunSectionLevelTest : public KyrBodyFastRunSectionTest,
                                       public ::testing::WithParamInterface<LevelRow> {};

TEST_P(KyrBodyFastRunSectionLevelTest, BodyWithAttribute_ReadBackWithIdenticalAttribute) {
  const LevelRow& row = GetParam();
  const KyrFastRunAttribute* written = HangAttribute({});
  const KyrCellRecordBytes bytes(Write({brep_.Body()}, row.level));
  EXPECT_EQ(bytes.Kinds(bytes.Find(kBodyRecord, brep_.Body()->GetTag())), row.kinds);

  ASSERT_EQ(OutcomeOf([&] { Read(bytes.Bytes()); }), "ok");
  ASSERT_NE(ReadBody(), nullptr);
  const KyrFastRunAttribute* read = AttributeOn(ReadBody());
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->GetRefCount(), 1u);
  EXPECT_EQ(read->GetStreamTool().GetLength(), written->GetStreamTool().GetLength());
  EXPECT_TRUE(KyrFastRunAttribute::AttributesAreIdentical(written, read));
  EXPECT_EQ(ReadBody()->GetNbDomains(), 1);
}

TEST_P(KyrBodyFastRunSectionLevelTest, BodyWithoutAttribute_RecordWithoutSection) {
  const LevelRow& row = GetParam();
  std::string kinds = row.kinds;
  kinds.pop_back();
  const KyrCellRecordBytes bytes(Write({brep_.Body()}, row.level));
  EXPECT_EQ(bytes.Kinds(bytes.Find(kBodyRecord, brep_.Body()->GetTag())), kinds);
  ASSERT_EQ(OutcomeOf([&] { Read(bytes.Bytes()); }), "ok");
  ASSERT_NE(ReadBody(), nullptr);
  EXPECT_EQ(AttributeOn(ReadBody()), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, KyrBodyFastRunSectionLevelTest,
    ::testing::Values(LevelRow{"Level1006", kKyrOrxStreamLevelFixedTrailingFields - 1, "lx{"},
                      LevelRow{"Level1010", kKyrOrxStreamLevelCellFlagBytes, "lx{"},
                      LevelRow{"Level1011", kKyrOrxStreamLevelBodyCompletedLevel, "lxh{"},
                      LevelRow{"Level1013", kKyrOrxStreamLevelModelBlocks, "lxh{"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KyrBodyFastRunSectionTest, DifferentParameters_ReadBackDifferent) {
  HangAttribute({});
  const std::vector<uint8_t> first = Write({brep_.Body()}, kKyrOrxStreamLevelModelBlocks);
  brep_.Body()->RemoveAttribute(AttributeOn(brep_.Body()));
  const KyrFastRunAttribute* changed = HangAttribute({101, 1e-3});
  Read(first);
  const KyrFastRunAttribute* read = AttributeOn(ReadBody());
  ASSERT_NE(read, nullptr);
  EXPECT_FALSE(KyrFastRunAttribute::AttributesAreIdentical(changed, read));
}

TEST_F(KyrBodyFastRunSectionTest, AttributeWithoutBuffer_ReadBackWithoutBuffer) {
  HangAttribute({}, false);
  Read(Write({brep_.Body()}, kKyrOrxStreamLevelModelBlocks));
  const KyrFastRunAttribute* read = AttributeOn(ReadBody());
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->GetStreamTool().GetBuffer(), nullptr);
}

TEST_F(KyrBodyFastRunSectionTest, RecordCutBeforeSection_ReadsWithoutAttribute) {
  HangAttribute({});
  KyrCellRecordBytes bytes(Write({brep_.Body()}, kKyrOrxStreamLevelModelBlocks));
  const auto& record = bytes.Find(kBodyRecord, brep_.Body()->GetTag());
  const std::size_t kept = SectionAt(bytes) - 1 - record.fields;
  bytes.CutFields(kBodyRecord, brep_.Body()->GetTag(), kept);
  ASSERT_EQ(OutcomeOf([&] { Read(bytes.Bytes()); }), "ok");
  ASSERT_NE(ReadBody(), nullptr);
  EXPECT_EQ(AttributeOn(ReadBody()), nullptr);
  EXPECT_EQ(ReadBody()->GetNbDomains(), 1);
}

// Damaged lengths and versions from later writers: a length beyond what its frame holds is a
// stream error; what a later version adds is skipped and the model reads on.
struct SectionRow {
  const char* name;
  std::size_t at;       ///< offset in the section payload of the value changed
  int width;            ///< 2 or 4 bytes
  int64_t delta;        ///< added to the value written there
  const char* outcome;  ///< of the read
  int attribute;        ///< when "ok": -1 none, 0 without buffer, 1 identical to the written one
};
void PrintTo(const SectionRow& row, std::ostream* os) { *os << row.name; }

class KyrBodyFastRunSectionDamageTest : public KyrBodyFastRunSectionTest,
                                        public ::testing::WithParamInterface<SectionRow> {};

TEST_P(KyrBodyFastRunSectionDamageTest, ChangedSection_ClearErrorOrSkipped) {
  const SectionRow& row = GetParam();
  const KyrFastRunAttribute* written = HangAttribute({});
  const KyrCellRecordBytes record(Write({brep_.Body()}, kKyrOrxStreamLevelModelBlocks));
  std::vector<uint8_t> bytes = record.Bytes();
  const std::size_t at = SectionAt(record) + row.at;
  uint32_t value = 0;
  for (int i = 0; i < row.width; ++i) value |= static_cast<uint32_t>(bytes[at + i]) << (8 * i);
  value = static_cast<uint32_t>(value + row.delta);
  for (int i = 0; i < row.width; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));

  ASSERT_EQ(OutcomeOf([&] { Read(bytes); }), row.outcome);
  if (std::string(row.outcome) != "ok") return;
  ASSERT_NE(ReadBody(), nullptr);
  const KyrFastRunAttribute* read = AttributeOn(ReadBody());
  if (row.attribute < 0) {
    EXPECT_EQ(read, nullptr);
    return;
  }
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->GetStreamTool().GetBuffer() != nullptr, row.attribute == 1);
  EXPECT_EQ(KyrFastRunAttribute::AttributesAreIdentical(written, read), row.attribute == 1);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrBodyFastRunSectionDamageTest,
    ::testing::Values(
        SectionRow{"BufferLengthBeyondRecord_EndOfData", kBufferLengthAt, 4, 1, "stream 1", 0},
        SectionRow{"BufferLengthHuge_EndOfData", kBufferLengthAt, 4, 0x7fffffff, "stream 1", 0},
        SectionRow{"RecordLengthBeyondSection_Overrun", kRecordLengthAt, 4, 1, "stream 7", 0},
        SectionRow{"SectionLengthBeyondBodyRecord_Overrun", kSectionLengthAt, 4, 1, "stream 7", 0},
        SectionRow{"LaterSectionVersion_NoAttribute", kSectionVersionAt, 2, 1, "ok", -1},
        SectionRow{"OtherKind_Skipped", kKindAt, 2, 1, "ok", -1},
        SectionRow{"LaterRecordVersion_AttributeWithoutBuffer", kRecordVersionAt, 2, 1, "ok", 0},
        SectionRow{"Unchanged_Identical", kBufferLengthAt, 4, 0, "ok", 1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
