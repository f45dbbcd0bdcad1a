// The stream record and the dump of the typed cell sets.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "KyrEdgeHashTable.h"
#include "KyrError.h"
#include "KyrFaceHashTable.h"
#include "KyrFastRunCubeCells.h"
#include "KyrMathStreamImpl.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrTopOpInError.h"
#include "KyrVertexHashTable.h"

namespace {

// One trace entry is noted per field, so a test can check the kind of each field and not only the
// joined bytes. With the default null trace only the bytes come back.
std::vector<uint8_t> Record(const KyrCellHashTableOrx& set,
                            std::vector<KyrStreamFieldTrace>* trace = nullptr) {
  KyrOrxStream out;
  out.GetImpl()->StartWriting();
  out.GetImpl()->SetFieldTrace(trace);
  set.Write(out);
  return out.GetImpl()->TakeBytes();
}

// A record written field by field: version, dimension type, count and tags as given.
std::vector<uint8_t> HandRecord(short version, short dimension, uint32_t count,
                                const std::vector<uint32_t>& tags) {
  KyrOrxStream out;
  out.GetImpl()->StartWriting();
  out.WriteShort(version, "");
  out.WriteShort(dimension, "");
  // The count is written as given and not taken from the number of tags, so a record can announce
  // more cells than it holds.
  out.WriteULong(count, "");
  for (uint32_t tag : tags) out.WriteULong(tag, "");
  return out.GetImpl()->TakeBytes();
}

// Reads `bytes` into `set` from `container`; answers the bytes left unread.
std::size_t ReadInto(KyrCellHashTableOrx& set, const std::vector<uint8_t>& bytes,
                     KyrOrxContainer* container) {
  KyrOrxStream in;
  // The stream reads from the caller's bytes. A vector built in the call's argument list lives
  // until the whole call expression ends, so it outlasts the read.
  in.GetImpl()->StartReading(bytes.data(), bytes.size());
  set.Read(in, container);
  return in.GetNumberOfBytesToRead();
}

std::unique_ptr<KyrCellHashTableOrx> NewSetOfDimension(int dimension) {
  if (dimension == 2) return std::make_unique<KyrFaceHashTable>();
  if (dimension == 1) return std::make_unique<KyrEdgeHashTable>();
  // Any dimension other than 1 or 2 ends here, not just 0.
  return std::make_unique<KyrVertexHashTable>();
}

class KyrCellSetRecord : public ::testing::Test {
 protected:
  // A set of dimension `dimension` holding the cells of the given ranks.
  std::unique_ptr<KyrCellHashTableOrx> SetOf(int dimension, const std::vector<int>& ranks) {
    auto set = NewSetOfDimension(dimension);
    KyrListPtrKyrCell cells;
    // The order of the ranks matters: it becomes the order of positions in the set, which the
    // record and dump tests rely on.
    for (int r : ranks) cells.Append(cube_.cells[dimension][r]);
    set->Pickout(cells);
    return set;
  }

  // GoogleTest builds a new fixture for each test, so colours put on these cells in one test are
  // not seen by another.
  KyrFastRunCubeCells cube_;
};

TEST_F(KyrCellSetRecord, Write_VersionDimensionCountAndTagsInPositionOrder) {
  auto set = SetOf(1, {4, 0});
  std::vector<KyrStreamFieldTrace> trace;
  Record(*set, &trace);
  // Two shorts, the count and two tags make five fields. The check is fatal because the loop below
  // indexes the expected tables by the trace's size.
  ASSERT_EQ(trace.size(), 5u);
  const std::vector<char> kinds{'h', 'h', 'u', 'u', 'u'};
  // Low byte first: version 1, dimension 1 for edges, 2 cells, then the tags. Edge rank 4 has tag
  // 205 and rank 0 has tag 201, so the tags follow the set's positions and not their own order.
  const std::vector<std::vector<uint8_t>> payloads{
      {1, 0}, {1, 0}, {2, 0, 0, 0}, {205, 0, 0, 0}, {201, 0, 0, 0}};
  for (std::size_t i = 0; i < trace.size(); ++i) {
    EXPECT_EQ(trace[i].kind, kinds[i]) << i;
    EXPECT_EQ(trace[i].label, "") << i;
    EXPECT_EQ(trace[i].bytes, payloads[i]) << i;
  }
}

TEST_F(KyrCellSetRecord, RoundTrip_EachKindReadsBackTheSameCellsInOrder) {
  for (int dimension = 0; dimension <= 2; ++dimension) {
    // The ranks are deliberately unsorted: a reader that reordered the cells by tag would fail.
    auto written = SetOf(dimension, {3, 1, 2});
    auto read = NewSetOfDimension(dimension);
    EXPECT_EQ(ReadInto(*read, Record(*written), &cube_.factory), 0u) << dimension;
    ASSERT_EQ(read->Size(), 3) << dimension;
    // Pointers are compared: reading from the cube's own factory must find the very same cells,
    // not equal copies.
    for (int i = 0; i < 3; ++i) EXPECT_EQ((*read)[i], (*written)[i]) << dimension << " " << i;
  }
}

TEST_F(KyrCellSetRecord, Read_ZeroUnknownAndNonCellTagsAreSkipped) {
  const uint32_t faceTag = KyrFastRunCubeCells::TagOf(cube_.cells[2][4]);
  KyrFaceHashTable set;
  // 1 is the body's tag: an object of the container that is not a cell.
  EXPECT_EQ(ReadInto(set, HandRecord(1, 2, 4, {0, 999, 1, faceTag}), &cube_.factory), 0u);
  // All four announced tags are consumed, yet only the face is inserted, at position 0: skipped
  // tags leave no gap.
  ASSERT_EQ(set.Size(), 1);
  EXPECT_EQ(set[0], cube_.cells[2][4]);
}

struct BadRecordRow {
  const char* name;
  // A callable, so that each record is built only when its row runs.
  std::function<std::vector<uint8_t>()> bytes;
  // Dimension of the set that reads, which may differ from the one written in the record.
  int readerDimension;
  bool withContainer;
};

TEST_F(KyrCellSetRecord, Read_InvalidRecordThrowsTheInvalidDataErrorAndInsertsNothing) {
  const uint32_t faceTag = KyrFastRunCubeCells::TagOf(cube_.cells[2][0]);
  const std::vector<BadRecordRow> rows{
      {"face record into an edge set", [&] { return Record(*SetOf(2, {0})); }, 1, true},
      {"face record into a vertex set", [&] { return Record(*SetOf(2, {0})); }, 0, true},
      {"version 2", [&] { return HandRecord(2, 2, 1, {faceTag}); }, 2, true},
      {"version 0", [&] { return HandRecord(0, 2, 1, {faceTag}); }, 2, true},
      {"no container", [&] { return Record(*SetOf(2, {0})); }, 2, false},
  };
  for (const BadRecordRow& row : rows) {
    auto set = NewSetOfDimension(row.readerDimension);
    KyrOrxOutput::RedirectStandardToStrings(true);
    try {
      ReadInto(*set, row.bytes(), row.withContainer ? &cube_.factory : nullptr);
      // This failure is not fatal, so the output is still restored below and the remaining rows
      // run.
      ADD_FAILURE() << row.name << ": no error";
    } catch (const KyrTopOpInError& error) {
      EXPECT_EQ(error.GetMessageId(), "TopOpInAllTopo_ERR_7505") << row.name;
      EXPECT_EQ(error.GetCatalog(), "KyrTopologicalOperators") << row.name;
    }
    // The text is fetched while the redirection is still on.
    const std::string trace = KyrOrxOutput::GetOut().GetText();
    KyrOrxOutput::RedirectStandardToStrings(false);
    // The search stops at the parenthesis, so the number that follows the file name is left free.
    EXPECT_NE(trace.find("KyrCellHashTableOrx.cpp("), std::string::npos) << row.name;
    EXPECT_NE(trace.find("): TessformOperator Error -- Invalid internal data\n"), std::string::npos)
        << row.name;
    EXPECT_EQ(set->Size(), 0) << row.name;
  }
}

TEST_F(KyrCellSetRecord, Read_CountBeyondTheBytesLeftIsAStreamError) {
  const uint32_t faceTag = KyrFastRunCubeCells::TagOf(cube_.cells[2][0]);
  KyrFaceHashTable set;
  // A million tags would need 4,000,000 bytes, but only the 4 of one tag follow the count.
  EXPECT_THROW(ReadInto(set, HandRecord(1, 2, 1000000, {faceTag}), &cube_.factory), KyrError);
}

struct DumpRow {
  const char* name;
  int dimension;
  // Null selects the set's own type name and "Cell" for the lines; a given name replaces both.
  const char* setName;
  const char* expected;
};

TEST_F(KyrCellSetRecord, Dump_SizeLineCellLinesAndEmptyLine) {
  const std::vector<DumpRow> rows{
      {"faces", 2, nullptr,
       "  FaceHashTable.Size = 2\n  Cell[0] = Face tag302\n  Cell[1] = Face tag301\n\n"},
      {"edges", 1, nullptr,
       "  EdgeHashTable.Size = 2\n  Cell[0] = Edge tag202\n  Cell[1] = Edge tag201\n\n"},
      {"vertices", 0, nullptr,
       "  VertexHashTable.Size = 2\n  Cell[0] = Vertex tag102\n  Cell[1] = Vertex tag101\n\n"},
      {"named", 2, "Kept", "  Kept.Size =2\n  Kept[0] = Face tag302\n  Kept[1] = Face tag301\n\n"},
  };
  for (const DumpRow& row : rows) {
    auto set = SetOf(row.dimension, {1, 0});
    KyrOrxOutput out;
    set->Dump(out, row.setName);
    // The whole text is compared, so spacing counts: the size line has a space after the equals
    // sign without a name, and none with one.
    EXPECT_EQ(out.GetText(), row.expected) << row.name;
  }
  KyrFaceHashTable empty;
  KyrOrxOutput out;
  empty.Dump(out);
  EXPECT_EQ(out.GetText(), "  FaceHashTable.Size = 0\n\n");
}

}  // namespace

namespace {
TEST_F(KyrCellSetRecord, PutColor_ColoursEveryCellOfTheSetAndNoOther) {
  auto set = SetOf(2, {0, 2});
  set->PutColor(0, 14, 0);
  for (int r = 0; r < 6; ++r) {
    int red = -1, green = -1, blue = -1;
    KyrOrxObject* face = cube_.cells[2][r]->GetImpl(0);
    ASSERT_NE(face, nullptr);
    const bool coloured = face->GetColor(red, green, blue);
    // Checked for all six faces, so a colour spilling onto a face outside the set fails too.
    EXPECT_EQ(coloured, r == 0 || r == 2) << r;
    if (coloured) {
      EXPECT_EQ((std::vector<int>{red, green, blue}), (std::vector<int>{0, 14, 0}));
    }
  }
}
}  // namespace
