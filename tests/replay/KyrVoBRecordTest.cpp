/*
 * Checks that the VoB check options, tools and results survive a trip through a stream, and that
 * their text dumps match exactly. The record tests fill an object, write it to one stream, take
 * the bytes out, sometimes damage them, and read them through a second stream into another object.
 * Cells travel as tags and are looked up again in a factory, so the result tests share a fixture
 * whose factory holds a cube. Truncated or miscounted records must raise KyrOrxStreamError. The
 * option control test at the end uses no stream and checks only bit arithmetic.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "KyrCell.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamError.h"
#include "KyrOrxVoBCheckOptions.h"
#include "KyrOrxVoBOptionControl.h"
#include "KyrOrxVoBResult.h"
#include "KyrOrxVoBTool.h"
#include "KyrTestBrep.h"
#include "KyrVoBRecord.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqVertex.h"

namespace {

// Gives null when the interface behind the implementation is not a KyrCell; `impl` itself is
// dereferenced unchecked and must not be null.
KyrCell* CellOf(KyrOrxObject* impl) { return dynamic_cast<KyrCell*>(impl->GetInterface()); }

// A stream whose writes are handed to a reading stream.
std::vector<uint8_t> Bytes(KyrOrxStream& out) { return out.GetImpl()->TakeBytes(); }
// Passes a raw pointer into the vector, so give it a named vector that outlives the stream, as the
// tests here do, rather than a temporary.
void StartReading(KyrOrxStream& in, const std::vector<uint8_t>& bytes) {
  in.GetImpl()->StartReading(bytes.data(), bytes.size());
}

KyrOrxVoBCheckOptions Options(bool a, bool b, bool c) {
  KyrOrxVoBCheckOptions options;
  options.intersectionBetweenCells = a;
  options.geometricSelfIntersection = b;
  options.nonManifoldCreation = c;
  return options;
}

// Compares the flags by truth, not by value: 1 and 7 count as the same setting, so a reader may
// store any nonzero number for "on".
bool Same(const KyrOrxVoBCheckOptions& x, const KyrOrxVoBCheckOptions& y) {
  return (x.intersectionBetweenCells != 0) == (y.intersectionBetweenCells != 0) &&
         (x.geometricSelfIntersection != 0) == (y.geometricSelfIntersection != 0) &&
         (x.nonManifoldCreation != 0) == (y.nonManifoldCreation != 0);
}

class KyrVoBRecordFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // The builder is local to SetUp, yet the cells are used after it is gone; they are reached
    // through factory_, which lives as long as the fixture.
    KyrTestBrep brep(factory_);
    brep.MakeClosedCube();
    face_ = CellOf(brep.Faces()[0]);
    edge_ = CellOf(brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0)));
    vertex_ = CellOf(brep.Vertex(KyrMathPoint(1, 1, 1)));
  }
  KyrGeoFactory factory_;
  KyrCell* face_ = nullptr;
  KyrCell* edge_ = nullptr;
  KyrCell* vertex_ = nullptr;
};

TEST(KyrVoBRecord, OptionsAndToolRoundTrip_EveryCombination) {
  // The low three bits are the options and bit 3 the background: bits = 5 gives a and c on, b off,
  // background 0.
  for (int bits = 0; bits < 16; ++bits) {
    KyrOrxVoBTool tool;
    tool.options = Options(bits & 1, bits & 2, bits & 4);
    tool.background = (bits & 8) ? 1 : 0;
    KyrOrxStream out;
    WriteVoBTool(tool, &out);
    WriteVoBCheckOptions(tool.options, &out);
    const std::vector<uint8_t> bytes = Bytes(out);
    KyrOrxStream in;
    StartReading(in, bytes);
    KyrOrxVoBTool read;
    // Starts from a nonzero value that is never written, so the rows with the background off fail
    // if the reader leaves the field alone.
    read.background = 7;
    ReadVoBTool(&read, &in);
    // Starts as the exact opposite of what was recorded, so each flag has to be overwritten for
    // the comparison to hold.
    KyrOrxVoBCheckOptions alone = Options(!(bits & 1), !(bits & 2), !(bits & 4));
    ReadVoBCheckOptions(&alone, &in);
    EXPECT_TRUE(Same(read.options, tool.options)) << "bits " << bits;
    EXPECT_EQ(read.background != 0, (bits & 8) != 0) << "bits " << bits;
    EXPECT_TRUE(Same(alone, tool.options)) << "bits " << bits;
    // Tool and options were written back to back; zero bytes left shows that each reader consumed
    // exactly what its writer produced.
    EXPECT_EQ(in.GetNumberOfBytesToRead(), 0u) << "bits " << bits;
  }
}

TEST(KyrVoBRecord, NullStreamOrObject_NothingWrittenOrRead) {
  KyrOrxVoBTool tool;
  tool.background = 1;
  WriteVoBTool(tool, nullptr);
  WriteVoBCheckOptions(tool.options, nullptr);
  WriteVoBResult(KyrOrxVoBResult(), nullptr);
  KyrOrxStream out;
  WriteVoBTool(tool, &out);
  const std::vector<uint8_t> bytes = Bytes(out);
  KyrOrxStream in;
  StartReading(in, bytes);
  ReadVoBTool(nullptr, &in);
  ReadVoBResult(nullptr, &in, nullptr);
  ReadVoBCheckOptions(nullptr, &in);
  // All three null-object reads share this stream, so a full count proves that none of them moved
  // the read position.
  EXPECT_EQ(in.GetNumberOfBytesToRead(), bytes.size());
  ReadVoBTool(&tool, nullptr);
  EXPECT_EQ(tool.background, 1);
}

TEST_F(KyrVoBRecordFixture, ResultRoundTrip_FindsTheCellsAgainAndKeepsNullEntries) {
  KyrOrxVoBResult result;
  result.options = Options(true, false, true);
  result.failureCells.Append(face_);
  result.failureCells.Append(nullptr);
  result.failureCells.Append(edge_);
  result.failureCells.Append(vertex_);
  KyrOrxStream out;
  WriteVoBResult(result, &out);
  const std::vector<uint8_t> bytes = Bytes(out);

  // The list is appended to: what it held stays in front.
  KyrOrxVoBResult read;
  read.failureCells.Append(vertex_);
  KyrOrxStream in;
  StartReading(in, bytes);
  ReadVoBResult(&read, &in, &factory_);
  EXPECT_TRUE(Same(read.options, result.options));
  ASSERT_EQ(read.failureCells.Size(), 5);
  // The list is indexed from 1: the entry already there is [1] and the four recorded ones follow
  // as [2] to [5].
  EXPECT_EQ(read.failureCells[1], vertex_);
  EXPECT_EQ(read.failureCells[2], face_);
  EXPECT_EQ(read.failureCells[3], nullptr);
  EXPECT_EQ(read.failureCells[4], edge_);
  EXPECT_EQ(read.failureCells[5], vertex_);

  // Without a factory every recorded tag gives a null entry.
  KyrOrxVoBResult lost;
  KyrOrxStream again;
  StartReading(again, bytes);
  ReadVoBResult(&lost, &again, nullptr);
  // The size still equals the recorded count, so a tag that cannot be resolved keeps its place
  // instead of shortening the list.
  ASSERT_EQ(lost.failureCells.Size(), 4);
  for (KyrCell* cell : lost.failureCells) EXPECT_EQ(cell, nullptr);

  // A factory that lacks the cells gives null entries too.
  KyrGeoFactory other;
  KyrOrxVoBResult elsewhere;
  KyrOrxStream third;
  StartReading(third, bytes);
  ReadVoBResult(&elsewhere, &third, &other);
  ASSERT_EQ(elsewhere.failureCells.Size(), 4);
  for (KyrCell* cell : elsewhere.failureCells) EXPECT_EQ(cell, nullptr);
}

TEST_F(KyrVoBRecordFixture, TagOfANonCell_ReadsAsNull) {
  // The body is no cell: a tag naming it must not come back as a cell.
  KyrOrxVoBResult result;
  result.failureCells.Append(face_);
  KyrOrxStream out;
  WriteVoBResult(result, &out);
  std::vector<uint8_t> bytes = Bytes(out);
  // The last field is the face's tag (kind byte, then 4 bytes): point it at the factory's first
  // object, the body.
  const uint32_t bodyTag = static_cast<uint32_t>(factory_.First()->GetTag());
  // If the first object did match this type, the reader could rightly return it and the null
  // expected below would prove nothing.
  ASSERT_FALSE(factory_.First()->IsATypeOf(0x8010004));
  // Overwrites the tag lowest byte first and leaves its kind byte alone: a tag of 0x0102 becomes
  // 02 01 00 00. This works only while the tag is the last field of the record.
  for (int i = 0; i < 4; ++i) bytes[bytes.size() - 4 + i] = (bodyTag >> (8 * i)) & 0xff;
  KyrOrxVoBResult read;
  KyrOrxStream in;
  StartReading(in, bytes);
  ReadVoBResult(&read, &in, &factory_);
  ASSERT_EQ(read.failureCells.Size(), 1);
  EXPECT_EQ(read.failureCells[1], nullptr);
}

// Damaged result records: the count of cells, or the record cut short.
struct DamagedResult {
  const char* name;
  int32_t count;     // the count written in place of the true one (the true one when -2)
  std::size_t keep;  // bytes of the record kept (all when 0)
};
// GoogleTest finds this by argument-dependent lookup and prints the row's name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const DamagedResult& row, std::ostream* os) { *os << row.name; }

// Takes WithParamInterface rather than TestWithParam because the fixture already derives from
// ::testing::Test, and a second Test base would be ambiguous.
class KyrVoBDamagedResult : public KyrVoBRecordFixture,
                            public ::testing::WithParamInterface<DamagedResult> {};

TEST_P(KyrVoBDamagedResult, Read_StreamErrorAndNothingAppended) {
  const DamagedResult& row = GetParam();
  KyrOrxVoBResult result;
  result.failureCells.Append(face_);
  result.failureCells.Append(edge_);
  KyrOrxStream out;
  // The record is built by hand so that the count can disagree with the tags. The order of fields
  // has to match what ReadVoBResult expects; otherwise the rows would throw for a reason other
  // than the damage they name.
  out.OpenWriteStreamHeader(1);
  out.WriteShort(1, "iVersion");
  WriteVoBCheckOptions(result.options, &out);
  out.WriteLong(row.count == -2 ? 2 : row.count, "");
  for (KyrCell* cell : result.failureCells) {
    out.WriteULong(static_cast<uint32_t>(cell->GetBoundImplementation()->GetTag()), "");
  }
  out.CloseWriteStreamHeader();
  std::vector<uint8_t> bytes = Bytes(out);
  if (row.keep) bytes.resize(row.keep);
  KyrOrxVoBResult read;
  KyrOrxStream in;
  StartReading(in, bytes);
  EXPECT_THROW(ReadVoBResult(&read, &in, &factory_), KyrOrxStreamError);
  // The read must be all or nothing: with a count of 3 and two tags present, the two good cells
  // must not be left in the list.
  EXPECT_EQ(read.failureCells.Size(), 0);
}

// A count of -1 is a real damaged value, which is why -2 marks "use the true count". The lengths
// 12 and 35 are byte positions in the record, so a change to its layout means choosing them again.
INSTANTIATE_TEST_SUITE_P(Rows, KyrVoBDamagedResult,
                         ::testing::Values(DamagedResult{"NegativeCount", -1, 0},
                                           DamagedResult{"CountBeyondTheRecord", 3, 0},
                                           DamagedResult{"HugeCount", 0x7fffffff, 0},
                                           DamagedResult{"CutInTheOptions", -2, 12},
                                           DamagedResult{"CutInTheTags", -2, 35}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(KyrVoBRecord, CutToolRecord_StreamError) {
  KyrOrxVoBTool tool;
  KyrOrxStream out;
  WriteVoBTool(tool, &out);
  std::vector<uint8_t> bytes = Bytes(out);
  // Tries every proper prefix, from no bytes at all to one byte short, so each field of the record
  // is cut at each of its bytes.
  for (std::size_t keep = 0; keep < bytes.size(); ++keep) {
    std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + keep);
    KyrOrxStream in;
    StartReading(in, cut);
    KyrOrxVoBTool read;
    EXPECT_THROW(ReadVoBTool(&read, &in), KyrOrxStreamError) << "kept " << keep;
  }
}

// Dumps of options and tools.
struct ToolDump {
  const char* name;
  bool a, b, c, background;
  const char* text;
};
void PrintTo(const ToolDump& row, std::ostream* os) { *os << row.name; }

class KyrVoBToolDump : public ::testing::TestWithParam<ToolDump> {};

TEST_P(KyrVoBToolDump, Dump_GivesTheLines) {
  const ToolDump& row = GetParam();
  KyrOrxVoBTool tool;
  tool.options = Options(row.a, row.b, row.c);
  tool.background = row.background;
  KyrOrxOutput out;
  DumpVoBTool(&tool, out);
  EXPECT_EQ(out.GetText(), row.text);
}

// The text is compared whole, so trailing spaces, blank lines and odd capitals all count. The "No
// Check activated" line appears only when all three options are off.
INSTANTIATE_TEST_SUITE_P(
    Rows, KyrVoBToolDump,
    ::testing::Values(
        ToolDump{"NothingOn", false, false, false, false,
                 "No Check activated \n\nVoB No BackGround"},
        ToolDump{"TwoOptions", true, false, true, false,
                 "Intersection BetWeen Cells activated \n\nNon manifold creation activated "
                 "\n\nVoB No BackGround"},
        ToolDump{"AllOnInBackground", true, true, true, true,
                 "Intersection BetWeen Cells activated \n\nGeometric Selfintersection "
                 "activated \n\nNon manifold creation activated \n\nVoB BackGround activated "}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KyrVoBRecord, DumpNullTool_WritesNothing) {
  KyrOrxOutput out;
  DumpVoBTool(nullptr, out);
  EXPECT_EQ(out.GetText(), "");
}

TEST_F(KyrVoBRecordFixture, DumpResults_NamesEachCellAndSkipsNulls) {
  KyrOrxOutput none;
  // Comparing addresses shows that the dump returns the very output it was given, which lets calls
  // be chained.
  EXPECT_EQ(&DumpVoBResults(none, KyrListPtrKyrOrxVoBResult()), &none);
  EXPECT_EQ(none.GetText(), "VoBTool has NOT found any diagnostic\n");

  KyrOrxVoBResult first;
  first.options = Options(false, true, false);
  first.failureCells.Append(face_);
  first.failureCells.Append(nullptr);
  first.failureCells.Append(edge_);
  first.failureCells.Append(vertex_);
  KyrListPtrKyrOrxVoBResult results;
  results.Append(&first);
  // A null result still counts and takes a number: the dump announces 2 diagnostics and prints a
  // bare heading for the second.
  results.Append(nullptr);
  KyrOrxOutput out;
  DumpVoBResults(out, results);
  // Tags are assigned at run time, so the expected text is assembled from the cells' real tags.
  auto tag = [](KyrCell* cell) { return std::to_string(cell->GetBoundImplementation()->GetTag()); };
  // The null cell is included in NbFailureCells = 4 but gets no line, and the others keep their
  // list positions, so the numbering goes 1, 3, 4.
  EXPECT_EQ(out.GetText(),
            "VoBTool has found 2diagnostics \n"
            "1eme diagnostic : Geometric Selfintersection activated \n"
            "NbFailureCells = 4\n"
            "- 1.) Face : Tag = " +
                tag(face_) +
                "\n"
                "- 3.) Edge : Tag = " +
                tag(edge_) +
                "\n"
                "- 4.) Vertex : Tag = " +
                tag(vertex_) +
                "\n"
                "\n"
                "2eme diagnostic : \n");
}

TEST(KyrOrxVoBOptionControl, SetRunOptions_TurnsItsBitsOnAndKeepsTheOthers) {
  KyrOrxVoBOptionControl control;
  EXPECT_EQ(control.GetWord(), 0u);
  control.SetRunOptions();
  EXPECT_EQ(control.GetWord(), 0x3F5u);
  // A second call must change nothing; toggling the bits instead of setting them would bring the
  // word back to 0 here.
  control.SetRunOptions();
  EXPECT_EQ(control.GetWord(), 0x3F5u);
  KyrOrxVoBOptionControl preset;
  preset.SetWord(0x80000002u);
  preset.SetRunOptions();
  // 0x80000002 combined by OR with 0x3F5 gives 0x800003F7: bits 31 and 1 are outside the run
  // options and survive.
  EXPECT_EQ(preset.GetWord(), 0x800003F7u);
}

}  // namespace
