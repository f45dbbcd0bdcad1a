// The records of loops and wires: the uses with their tag bits, the packed loop fields, the
// surface and cached box of level 1008, the compact surface limits, the linked-object counts the
// reader accepts, empty domains, damaged counts, the debug rotation and the connectivity trace.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "KyrBodyStreamFixture.h"
#include "KyrEdgeDomainStreamTestSupport.h"
#include "KyrError.h"
#include "KyrMathBox.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxIncrementalStreamGlobalData.h"
#include "KyrOrxStreamError.h"
#include "KyrOrxStreamFormatLevels.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdBoundingBoxUV.h"
#include "KyrSubdBoundingBoxXYZ.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdFace.h"
#include "KyrSubdInternalError.h"
#include "KyrSurLimits.h"
#include "KyrSurParam.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqVertex.h"
#include "KyrVq_MEMORY.h"
#include "KyrYbnMeasure.h"

namespace {

/// The payload of a field as bytes.
std::vector<uint8_t> B(std::initializer_list<int> values) {
  // The values come as int so that callers can mix small numbers and 0xFF. The cast keeps the low
  // byte, so a 16-bit -1 is spelled as the two entries 0xFF, 0xFF and a 32-bit 3 as 3, 0, 0, 0,
  // low byte first.
  std::vector<uint8_t> bytes;
  for (int v : values) bytes.push_back(static_cast<uint8_t>(v));
  return bytes;
}

/// The model error code that `f` throws, 0 when it throws none.
int ModelCode(const std::function<void()>& f) { return KyrTestModel::CodeOf(f); }

}  // namespace

// Gives the tests that take no parameter their own suite. Google Test wants one fixture class per
// suite, so the parameterised tests below derive their own classes from the same base instead of
// using this one.
class KyrEdgeDomainStreamTest : public KyrEdgeDomainStreamFixture {};

// Wires ----------------------------------------------------------------------------------------

struct WireRow {
  // Also used as the suffix of the test's name by the generator lambda of the instantiation, so it
  // may hold only letters, digits and underscores and must differ between the rows.
  const char* name;
  int level;
  // When true the wire is turned into its compact form before it is written, otherwise it is
  // written from its chain of bounding edges. The test expects the same bytes either way, so the
  // form in memory must not show in the record.
  bool compactSource;
};
// Google Test finds this by argument lookup and prints the row's name in failure messages; without
// it the row would be shown as a dump of its raw bytes. The other row types have the same helper
// for the same reason.
void PrintTo(const WireRow& row, std::ostream* os) { *os << row.name; }

class KyrEdgeDomainStreamWireTest : public KyrEdgeDomainStreamFixture,
                                    public ::testing::WithParamInterface<WireRow> {};

// Checks the record twice: first field by field through the trace taken while writing, then by
// reading the bytes into the target factory and comparing the uses. A mistake that writer and
// reader share would pass the second check but not the first.
TEST_P(KyrEdgeDomainStreamWireTest, WireOfThree_WritesItsUsesAndReadsBackTheSameEdges) {
  KyrVqWire* wire = brep_.MakeWire();
  if (GetParam().compactSource) wire->CompactDefinition();
  Trace trace;
  const std::vector<uint8_t> bytes = Write(wire, GetParam().level, 0, &trace);

  const int at = FieldIndex(trace, "NbSubdEdges");
  ASSERT_GE(at, 0);
  // The checks below index up to at + 3, so four entries from "NbSubdEdges" on must exist. ASSERT
  // ends the test here instead of letting the index run past the trace.
  ASSERT_GE(trace.size(), static_cast<std::size_t>(at + 4));
  EXPECT_EQ(trace[at].bytes, B({3, 0, 0, 0}));
  EXPECT_EQ(trace[at + 1].label, "MatterSidesAndOris");
  // Three uses, each forwards along its edge; the cube's edges run against the wire, so each
  // use runs against the domain: +1, -1 per use after the array's count.
  EXPECT_EQ(trace[at + 1].bytes,
            B({6, 0, 0, 0, 1, 0, 0xFF, 0xFF, 1, 0, 0xFF, 0xFF, 1, 0, 0xFF, 0xFF}));
  // The fields after the uses are shorts, low byte first: orientation 1 gives 1, 0 and location 3
  // gives 3, 0. Their order is part of the format, which is why they are checked by position and
  // not only by label.
  EXPECT_EQ(trace[at + 2].label, "KyrOrientationPositive");
  EXPECT_EQ(trace[at + 2].bytes, B({1, 0}));
  EXPECT_EQ(trace[at + 3].label, "Location");
  EXPECT_EQ(trace[at + 3].bytes, B({3, 0}));

  // Compacting only after the write keeps the chain rows honest, since they must be written from
  // the chain. It brings the source into the form the reader builds, so that the slots of both can
  // be compared one by one.
  wire->CompactDefinition();
  const std::vector<KyrTestUseSlot> expected = SlotsOf(wire);
  KyrVqEdgeDomain* read = Read(bytes);
  ASSERT_NE(read, nullptr);
  EXPECT_NE(dynamic_cast<KyrVqWire*>(read), nullptr);
  // The reader puts the uses straight into a compact block. The wire is therefore compact, yet
  // does not count as one whose definition was compacted from a chain; the two queries answer
  // differently on purpose.
  EXPECT_EQ(read->IsCompactFirstEdge(), 1);
  EXPECT_EQ(read->DefinitionWasCompacted(), 0);
  EXPECT_EQ(read->GetLocation(), 3);
  EXPECT_EQ(SlotsOf(read), expected);
  EXPECT_EQ(read->GetNbCellUses(), 3);
  // Nothing in a complete record should make the reader report a missing object, so the hook's
  // counter has to stay at zero.
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, KyrEdgeDomainStreamWireTest,
    ::testing::Values(WireRow{"Level1007Chain", kKyrOrxStreamLevelLoopSurfaceBox - 1, false},
                      WireRow{"Level1007Compact", kKyrOrxStreamLevelLoopSurfaceBox - 1, true},
                      WireRow{"Level1013Chain", kKyrOrxStreamLevelModelBlocks, false},
                      WireRow{"Level1013Compact", kKyrOrxStreamLevelModelBlocks, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Loops: packed and unpacked fields ------------------------------------------------------------

struct PackedRow {
  // Each row describes one loop and what both record layouts must hold for it: the packed test
  // uses the flag and the "TabShorts" bytes, the unpacked one the sense. Keep the expected values
  // of a row in step with its uses.
  const char* name;
  std::vector<std::pair<int, unsigned>> uses;  // edge index, tag bits
  short location;
  // The sense asked for on the source loop. For a loop at location 2 it has no effect: that row
  // sets it to true, and both layouts must read back as not reversed.
  bool reversed;
  bool hermetic;
  uint32_t countWritten;
  int flag;                    // expected "Flag"
  // One bit per value and three values per use, the first use in the lowest bits. Four uses need
  // 12 bits and so two bytes; eight uses need 24 bits and fill exactly three, with no further byte
  // after them.
  std::vector<int> tabShorts;  // expected "TabShorts" bytes
  // Follows from location and reversal: 1 for the outer loop that is not reversed, -1 for the
  // reversed inner one, and 0 for the loop at location 2, whatever its reversal was set to.
  short oriVsFace;             // expected "OriVsFace" of the unpacked record
};
void PrintTo(const PackedRow& row, std::ostream* os) { *os << row.name; }

class KyrEdgeDomainStreamPackedTest : public KyrEdgeDomainStreamFixture,
                                      public ::testing::WithParamInterface<PackedRow> {
 protected:
  // Builds the source loop directly from a compact block, so a row can give any tag bits without a
  // face that would produce them. Hermetic is set only when the row asks for it, leaving the
  // loop's own default in the other rows.
  KyrVqLoop* MakeRowLoop() {
    const PackedRow& row = GetParam();
    KyrVqLoop* loop = NewLoop();
    InstallBlock(loop, row.uses);
    loop->SetLocation(row.location);
    loop->SetReversedInFace(row.reversed);
    if (row.hermetic) loop->SetIsHermetic();
    return loop;
  }
};

// Option 0x100 selects the packed layout, where "Flag" stands in place of the separate sense,
// location and hermetic fields. The level just below that of the loop's surface keeps the surface
// and box fields out of the record.
TEST_P(KyrEdgeDomainStreamPackedTest, PackedLoop_WritesFlagAndTabShortsBytes) {
  const PackedRow& row = GetParam();
  KyrVqLoop* loop = MakeRowLoop();
  Trace trace;
  const std::vector<uint8_t> bytes =
      Write(loop, kKyrOrxStreamLevelLoopSurfaceBox - 1, 0x100, &trace);

  const int at = FieldIndex(trace, "NbSubdEdges");
  ASSERT_GE(at, 0);
  uint32_t written = 0;
  // Puts the count together from its low byte up, so that the comparison does not depend on the
  // byte order of the machine: 8, 0, 0, 0 gives 8.
  for (int k = 0; k < 4; ++k) written |= static_cast<uint32_t>(trace[at].bytes[k]) << (8 * k);
  EXPECT_EQ(written, row.countWritten);
  ASSERT_EQ(trace[at + 1].label, "Flag");
  EXPECT_EQ(trace[at + 1].bytes, B({row.flag}));
  std::vector<int> tab;
  // The packed values come as one trace entry per byte, all with the same label. The loop stops at
  // the first other label, so a missing byte and a surplus one both show up as a different length
  // of the collected list.
  for (std::size_t i = at + 2; i < trace.size() && trace[i].label == "TabShorts"; ++i)
    tab.push_back(trace[i].bytes.at(0));
  EXPECT_EQ(tab, row.tabShorts);

  const std::vector<KyrTestUseSlot> expected = SlotsOf(loop);
  KyrVqEdgeDomain* read = Read(bytes);
  ASSERT_NE(read, nullptr);
  // In the full-loop row the third use starts at bit 6. Its values - - + set only bit 8, and those
  // of the fourth use only bit 11, which gives 0x09 in the second byte after 0x3F. Reading must
  // turn these bits back into the same tags.
  EXPECT_EQ(SlotsOf(read), expected);
  EXPECT_EQ(read->GetLocation(), row.location);
  // A loop at location 2 has no sense in its face, so the reversal asked for in that row must be
  // gone after reading, while the reversed inner loop has to keep it.
  EXPECT_EQ(read->IsReversedInFace(), row.reversed && row.location != 2);
  // Expected for every row, including the one whose source is hermetic: reading a packed record
  // leaves the loop not hermetic. The flag value written for that row is checked above, so only
  // the read side is covered here.
  EXPECT_EQ(read->IsHermetic(), KyrSubdBooleanFalse);
}

// Writes the same loops with option 0, where sense, location and hermetic are separate shorts and
// the use values are a plain array. Reading must give the same uses as from the packed layout.
TEST_P(KyrEdgeDomainStreamPackedTest, UnpackedLoop_WritesSenseLocationHermeticAndValues) {
  const PackedRow& row = GetParam();
  KyrVqLoop* loop = MakeRowLoop();
  Trace trace;
  const std::vector<uint8_t> bytes = Write(loop, kKyrOrxStreamLevelLoopSurfaceBox - 1, 0, &trace);

  const int at = FieldIndex(trace, "NbSubdEdges");
  ASSERT_GE(at, 0);
  EXPECT_EQ(trace[at + 1].label, "OriVsFace");
  // Masks and shifts split the short into its two bytes: 1 becomes 1, 0 and -1 becomes 0xFF, 0xFF.
  // The location in the next line is split in the same way.
  EXPECT_EQ(trace[at + 1].bytes, B({row.oriVsFace & 0xFF, (row.oriVsFace >> 8) & 0xFF}));
  EXPECT_EQ(trace[at + 2].bytes, B({row.location & 0xFF, (row.location >> 8) & 0xFF}));
  EXPECT_EQ(trace[at + 3].label, "IsHermetic");
  // The negative answer is stored as -1, not as 0, so a loop that is not hermetic shows 0xFF, 0xFF
  // here.
  EXPECT_EQ(trace[at + 3].bytes, row.hermetic ? B({1, 0}) : B({0xFF, 0xFF}));
  EXPECT_EQ(trace[at + 4].label, "MatterSidesAndOris");
  // Four bytes for the array's own count, then three shorts per use: 4 + 2 * 3 * 4 = 28 bytes for
  // four uses and 52 for eight. A wire has only two shorts per use, since it has no matter side.
  EXPECT_EQ(trace[at + 4].bytes.size(), 4 + 2 * 3 * static_cast<std::size_t>(row.countWritten));

  const std::vector<KyrTestUseSlot> expected = SlotsOf(loop);
  KyrVqEdgeDomain* read = Read(bytes);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(SlotsOf(read), expected);
  EXPECT_EQ(read->IsReversedInFace(), row.reversed && row.location != 2);
}

// Tag bits: 1 orientation -1, 2 orientation in the loop -1, 4 side -1. Values of a use in the
// record: side, orientation, orientation in the loop; a value +1 sets its bit. The uses of each
// row join at the cube's vertices, as a loop must (the fixture's edges 0 to 3 bound the first
// face; bits 1 and 2 together keep a use's direction, one of them alone reverses it).
INSTANTIATE_TEST_SUITE_P(
    Rows, KyrEdgeDomainStreamPackedTest,
    ::testing::Values(
        // Values + + +, + - -, - + +, - - -: bits 0 1 2 3 7 of the first byte, bit 0 of the
        // second.
        PackedRow{"FourUsesOuter",
                  {{0, 0}, {1, 3}, {2, 4}, {3, 7}},
                  1,
                  false,
                  false,
                  4,
                  0x41,
                  {0x8F, 0x01},
                  1},
        // 24 values +1: exactly three bytes; sense -1, hermetic, location -1. The eight edges
        // run through every corner of the cube once.
        PackedRow{"EightUsesInnerReversedHermetic",
                  {{0, 0}, {10, 0}, {7, 0}, {4, 0}, {5, 0}, {11, 0}, {2, 0}, {3, 0}},
                  -1,
                  true,
                  true,
                  8,
                  0xF0,
                  {0xFF, 0xFF, 0xFF},
                  -1},
        // A full loop runs along both sides of its edges: two edges, four entries; sense 0.
        // Along the two edges and back: values + + + twice, then - - + twice.
        PackedRow{"FullLoopOfTwoEdges",
                  {{0, 0}, {1, 0}, {1, 5}, {0, 5}},
                  2,
                  true,
                  false,
                  4,
                  0x02,
                  {0x3F, 0x09},
                  0}),
    [](const auto& info) { return std::string(info.param.name); });

// Loops of a face, written from their chain ----------------------------------------------------

struct FaceLoopRow {
  const char* name;
  // The levels lie on both sides of the one at which a loop's record gains its surface and
  // "Flags"; the test compares this value with that level to decide whether the field must be
  // there.
  int level;
  // Option bits for the writer. 0x100 packs the uses, 0x80000 leaves the surface out of the linked
  // objects and 0x800 selects the compact limits; one row joins the first two as 0x80100, another
  // the first and the last as 0x900.
  uint32_t options;
  int face;  // index in the cube's faces
};
void PrintTo(const FaceLoopRow& row, std::ostream* os) { *os << row.name; }

class KyrEdgeDomainStreamFaceLoopTest : public KyrEdgeDomainStreamFixture,
                                        public ::testing::WithParamInterface<FaceLoopRow> {};

// Covers the loops as the model builds them, as chains of bounding edges, whereas the packed and
// unpacked tests start from a block installed by hand. The rows take different faces of the cube,
// so the uses differ from row to row.
TEST_P(KyrEdgeDomainStreamFaceLoopTest, CubeFaceLoop_ReadsBackTheUsesOfItsChain) {
  const FaceLoopRow& row = GetParam();
  KyrVqLoop* loop = KyrTestBrep::Loops(faces_[static_cast<std::size_t>(row.face)]).front();
  // The row is only worth something if the loop is still a chain when it is written. Should the
  // model begin to build compact loops, this stops the test instead of letting it repeat the
  // compact case.
  ASSERT_EQ(loop->IsCompactFirstEdge(), 0);
  Trace trace;
  const std::vector<uint8_t> bytes = Write(loop, row.level, row.options, &trace);
  // Must come after the write, as it replaces the chain the writer is meant to walk. From then on
  // the source has slots that can be compared with those of the loop read.
  loop->CompactDefinition();
  const std::vector<KyrTestUseSlot> expected = SlotsOf(loop);
  ASSERT_EQ(expected.size(), 4u);
  KyrVqEdgeDomain* read = Read(bytes);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(SlotsOf(read), expected);
  EXPECT_EQ(read->GetLocation(), 1);
  EXPECT_EQ(read->IsReversedInFace(), loop->IsReversedInFace());
  // From level 1008 the loop's plane follows the uses and "Flags" is 0.
  const int flags = FieldIndex(trace, "Flags");
  // An equivalence, so it fails both when the field is missing at level 1008 or above and when it
  // appears below that level, where a reader would not expect it.
  EXPECT_EQ(flags >= 0, row.level >= kKyrOrxStreamLevelLoopSurfaceBox);
  if (flags >= 0) {
    EXPECT_EQ(trace[static_cast<std::size_t>(flags)].bytes, B({0, 0}));
  }
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrEdgeDomainStreamFaceLoopTest,
    ::testing::Values(
        FaceLoopRow{"Level1007Unpacked", kKyrOrxStreamLevelLoopSurfaceBox - 1, 0, 0},
        FaceLoopRow{"Level1007Packed", kKyrOrxStreamLevelLoopSurfaceBox - 1, 0x100, 1},
        FaceLoopRow{"Level1008Unpacked", kKyrOrxStreamLevelLoopSurfaceBox, 0, 2},
        FaceLoopRow{"Level1008PackedNoSurfaceLink", kKyrOrxStreamLevelLoopSurfaceBox, 0x80100, 3},
        FaceLoopRow{"Level1013CompactLimits", kKyrOrxStreamLevelModelBlocks, 0x900, 5}),
    [](const auto& info) { return std::string(info.param.name); });

// Level 1008: surface and cached box -----------------------------------------------------------

using KyrEdgeDomainStreamBoxTest = KyrEdgeDomainStreamFixture;

// The box is defined on the very surface of the loop's first p-curve, so it is not left out for
// belonging elsewhere: on a plane the writer stores no box, only a zero "Flags".
TEST_F(KyrEdgeDomainStreamBoxTest, PlaneLoopWithCachedBox_WritesFlagsZeroAndNoLimits) {
  KyrVqLoop* loop = NewLoop();
  InstallBlock(loop, {{0, 0}, {1, 0}, {2, 0}});
  loop->SetLocation(1);
  // The loop's surface is reached through its first p-curve. The pointer is dereferenced just
  // below, so a block without p-curves must end the test here.
  KyrPCurve* first = loop->GetFirstPCurve();
  ASSERT_NE(first, nullptr);
  loop->DefineBoxFromStream(KyrSurLimits(0, 0, 1, 1), first->GetSurface(), 0,
                            KyrMathBox(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 0)));
  Trace trace;
  Write(loop, kKyrOrxStreamLevelLoopSurfaceBox, 0, &trace);
  const int at = FieldIndex(trace, "Flags");
  ASSERT_GE(at, 0);
  EXPECT_EQ(trace[at].bytes, B({0, 0}));
  // FieldIndex answers -1 for a label that is not in the trace. Both checks are needed, since
  // limits without a box, or a box without limits, would also break the agreement with a zero
  // "Flags".
  EXPECT_EQ(FieldIndex(trace, "SurLimits"), -1);
  EXPECT_EQ(FieldIndex(trace, "Box3D"), -1);
}

struct BoxRow {
  const char* name;
  // Given to the cached box, written with it and expected back unchanged. It also shows in
  // "Flags": the row with mode 0 has 1 there and the row with mode 1 has 3.
  int mode;
  uint32_t options;
  int flags;
  // The label of the first field after "Flags": "SurLimits" for the four limits in one field, or
  // "InfoSurLimits" when option 0x800 selects the compact form.
  const char* limitsLabel;
};
void PrintTo(const BoxRow& row, std::ostream* os) { *os << row.name; }

class KyrEdgeDomainStreamBoxRowTest : public KyrEdgeDomainStreamBoxTest,
                                      public ::testing::WithParamInterface<BoxRow> {};

// Follows a cached box through a whole cycle. It is set on the source loop, found in the trace as
// limits and "Box3D", and then recovered from the loop read, with the same numbers but on the
// surface object that the read created.
TEST_P(KyrEdgeDomainStreamBoxRowTest, CurvedLoop_WritesItsBoxAndReadsItBackOnTheReadSurface) {
  const BoxRow& row = GetParam();
  KyrVqLoop* loop = MakeCurvedLoop();
  // The arguments are the low U and V, then the high U and V, so this is U from 0.25 to 3 and V
  // from 0.5 to 4. Four different values make a swap of two of them visible after reading.
  const KyrSurLimits limits(0.25, 0.5, 3.0, 4.0);
  const KyrMathBox box(KyrMathPoint(0, 0, 0), KyrMathPoint(3, 4, 0));
  loop->DefineBoxFromStream(limits, surface_, row.mode, box);
  Trace trace;
  const std::vector<uint8_t> bytes =
      Write(loop, kKyrOrxStreamLevelLoopSurfaceBox, row.options, &trace);

  const int at = FieldIndex(trace, "Flags");
  ASSERT_GE(at, 0);
  EXPECT_EQ(trace[at].bytes, B({row.flags, 0}));
  EXPECT_EQ(trace[at + 1].label, row.limitsLabel);
  // Counts the fields between "Flags" and "Box3D". Limits in one field put the box at at + 2. The
  // compact form takes an info byte and four parameters, five fields, and puts it at at + 6; a
  // parameter left out would shift it.
  EXPECT_EQ(FieldIndex(trace, "Box3D", at), at + 1 + (row.options & 0x800 ? 5 : 1));

  KyrVqEdgeDomain* read = Read(bytes);
  auto* readLoop = dynamic_cast<KyrVqLoop*>(read);
  ASSERT_NE(readLoop, nullptr);
  // Asks for the box already cached and does not compute one, so a null here means that the reader
  // failed to restore it.
  KyrSubdBoundingBox* cached = readLoop->HasAlreadyBox();
  ASSERT_NE(cached, nullptr);
  KyrSubdBoundingBoxUV* boxUV = cached->CastToBoxUV();
  ASSERT_NE(boxUV, nullptr);
  EXPECT_EQ(boxUV->GetLimits(), limits);
  EXPECT_EQ(boxUV->GetMode(), row.mode);
  ASSERT_NE(boxUV->GetBoxXYZ(), nullptr);
  EXPECT_EQ(boxUV->GetBoxXYZ()->GetBox(), box);
  // The box lies on the surface read as the record's last linked object, which the p-curves
  // read share.
  ASSERT_NE(readLoop->GetFirstPCurve(), nullptr);
  EXPECT_EQ(boxUV->GetSurface(), readLoop->GetFirstPCurve()->GetSurface());
  // A box that still pointed to the source's surface would hold the right numbers and yet tie the
  // model read to the factory it was written from.
  EXPECT_NE(boxUV->GetSurface(), surface_);
  KyrSurLimits outLimits;
  KyrSurface* outSurface = nullptr;
  int outMode = -1;
  KyrMathBox outBox;
  // The box read must also count as made for the loop's current surface. If it did not, saving the
  // loop again would lose the box without any error.
  EXPECT_TRUE(readLoop->HasStreamableBox(outLimits, outSurface, outMode, outBox));
}

INSTANTIATE_TEST_SUITE_P(Rows, KyrEdgeDomainStreamBoxRowTest,
                         ::testing::Values(BoxRow{"ModeZeroWithLimitsField", 0, 0, 1, "SurLimits"},
                                           BoxRow{"ModeOneCompactLimits", 1, 0x800, 3,
                                                  "InfoSurLimits"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Goes through the reasons a box is not written: there is none, it lies on another surface, or the
// surface's tag has changed since the box was made. The one good case in between also checks the
// four output arguments.
TEST_F(KyrEdgeDomainStreamBoxTest, HasStreamableBox_OnlyForABoxMadeForTheCurrentSurface) {
  KyrVqLoop* loop = MakeCurvedLoop();
  KyrSurLimits limits;
  KyrSurface* surface = nullptr;
  int mode = 0;
  KyrMathBox box;
  EXPECT_FALSE(loop->HasStreamableBox(limits, surface, mode, box));
  // A box on another surface.
  loop->DefineBoxFromStream(KyrSurLimits(0, 0, 1, 1), edges_[0].second->GetSurface(), 0,
                            KyrMathBox());
  EXPECT_FALSE(loop->HasStreamableBox(limits, surface, mode, box));
  // A box on the loop's surface, then the surface no longer the one the box was made for.
  const KyrMathBox made(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 2, 3));
  loop->DefineBoxFromStream(KyrSurLimits(0, 0, 1, 2), surface_, 1, made);
  EXPECT_TRUE(loop->HasStreamableBox(limits, surface, mode, box));
  EXPECT_EQ(limits, KyrSurLimits(0, 0, 1, 2));
  EXPECT_EQ(surface, surface_);
  EXPECT_EQ(mode, 1);
  EXPECT_EQ(box, made);
  const int tag = surface_->GetTag();
  // The surface is the same object as before and only its tag differs, yet the box no longer
  // counts. The comparison therefore rests on the tag stored with the box, and code that retags
  // surfaces makes their cached boxes stale.
  surface_->SetTag(tag + 1000);
  EXPECT_FALSE(loop->HasStreamableBox(limits, surface, mode, box));
  // The fixture still owns the surface and uses it after this check, so the tag is put back.
  surface_->SetTag(tag);
}

// Compact surface limits -----------------------------------------------------------------------

struct LimitsRow {
  const char* name;
  // The limits to write and to read back. For the row that starts on the plane's start they are
  // worked out in the test, because the plane's own range is known only once the fixture exists.
  KyrSurLimits limits;
  // Selects the surface handed to the writer and the reader: the plane of the fixture's first
  // edge, or none, in which case the omitted values are the defaults.
  bool onPlane;
  // The low four bits mark the omitted values. 0xF0 omits none; 0xF3 omits both start values; 0xFB
  // also has bit 3 set for the omitted end V, while bit 2 is clear because "EndParamU" is written.
  // The upper four bits are set in each row.
  int info;
  std::vector<std::string> labels;  // the fields written after "InfoSurLimits"
};
void PrintTo(const LimitsRow& row, std::ostream* os) { *os << row.name; }

class KyrEdgeDomainStreamLimitsTest : public KyrEdgeDomainStreamFixture,
                                      public ::testing::WithParamInterface<LimitsRow> {};

TEST_P(KyrEdgeDomainStreamLimitsTest, CompactLimits_OmitTheValuesEqualToTheSurfaces) {
  const LimitsRow& row = GetParam();
  KyrSurface* surface = row.onPlane ? edges_[0].second->GetSurface() : nullptr;
  KyrSurLimits limits = row.limits;
  // The info byte picks out the one row that shares its start with the plane. Taking the start
  // from the plane itself makes the two values exactly equal, which is what lets the writer omit
  // them; 1.0 and 2.0 remain as ends to be written.
  if (row.onPlane && row.info == 0xF3) {
    KyrSurLimits own;
    surface->GetLimits(own);
    double lowU = 0, lowV = 0, highU = 0, highV = 0;
    own.GetExtremities(lowU, lowV, highU, highV);
    limits = KyrSurLimits(lowU, lowV, 1.0, 2.0);
  }
  KyrOrxStreamImpl out;
  out.StartWriting();
  Trace trace;
  out.SetFieldTrace(&trace);
  KyrVqEdgeDomain::WriteSurLimitsCompact(out, limits, surface);
  // Detaches the local trace so that the stream keeps no pointer to it. The trace is declared
  // after the stream and is therefore destroyed before it.
  out.SetFieldTrace(nullptr);
  ASSERT_FALSE(trace.empty());
  EXPECT_EQ(trace[0].label, "InfoSurLimits");
  EXPECT_EQ(trace[0].bytes, B({row.info}));
  std::vector<std::string> labels;
  for (std::size_t i = 1; i < trace.size(); ++i) labels.push_back(trace[i].label);
  EXPECT_EQ(labels, row.labels);

  KyrOrxStreamImpl in;
  in.StartReading(out.GetBytes().data(), out.GetBytes().size());
  KyrSurLimits read;
  // Gets the same surface as the writer, because an omitted value is not in the stream and has to
  // be taken from there. With another surface the reader would return other limits and have no
  // means to notice it.
  KyrVqEdgeDomain::ReadSurLimitsCompact(in, read, surface);
  EXPECT_EQ(read, limits);
  // No byte may be left over. The reader must skip just the parameters the info byte marks as
  // omitted, or the next field of a real record would be read from the wrong place.
  EXPECT_EQ(in.GetNumberOfBytesToRead(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrEdgeDomainStreamLimitsTest,
    ::testing::Values(
        LimitsRow{"StartOnThePlanesStart", KyrSurLimits(), true, 0xF3, {"EndParamU", "EndParamV"}},
        LimitsRow{"NothingShared",
                  KyrSurLimits(0.5, 0.25, 1, 2),
                  true,
                  0xF0,
                  {"StartParamU", "StartParamV", "EndParamU", "EndParamV"}},
        LimitsRow{
            "NoSurfaceStartAtDefaults", KyrSurLimits(0, 0, 1, 0), false, 0xFB, {"EndParamU"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Linked-object counts and damaged counts ------------------------------------------------------

struct CountRow {
  const char* name;
  bool loop;       // a loop of 4 uses (written with option 0x80000, 8 linked objects) or the
                   // wire of 3
  uint32_t count;  // the "NbSubdEdges" put in the record
};
void PrintTo(const CountRow& row, std::ostream* os) { *os << row.name; }

class KyrEdgeDomainStreamCountTest : public KyrEdgeDomainStreamFixture,
                                     public ::testing::WithParamInterface<CountRow> {};

// Writes a good record, overwrites its use count and expects the read to fail with the model's
// error. The reader has to compare the count with the linked objects before it sizes or fills
// anything by it, or the huge counts would ask for enormous blocks.
TEST_P(KyrEdgeDomainStreamCountTest, MutatedCount_RaisesTheModelErrorAndLeavesNothingRead) {
  const CountRow& row = GetParam();
  std::vector<uint8_t> bytes;
  std::size_t offset = std::string::npos;
  if (row.loop) {
    KyrVqLoop* loop = NewLoop();
    InstallBlock(loop, {{0, 0}, {1, 0}, {2, 0}, {3, 0}});
    loop->SetLocation(1);
    bytes = Write(loop, kKyrOrxStreamLevelLoopSurfaceBox, 0x80100);
    // Finds the count by its value and by the kind of the field behind it: 'c' for the packed
    // loop's flag byte, 'H' for the wire's array of shorts. The value alone could match other
    // bytes of the stream.
    offset = CountOffset(bytes, 4, 'c');
  } else {
    bytes = Write(brep_.MakeWire(), kKyrOrxStreamLevelLoopSurfaceBox, 0);
    offset = CountOffset(bytes, 3, 'H');
  }
  ASSERT_NE(offset, std::string::npos);
  Patch(bytes, offset, row.count);
  const int before = target_.Size();
  // For the loop with its eight linked objects only n = 4 fits, as 2n. A count of 3 would leave
  // two objects over and 5 would need ten. Each mismatch ends in the same error code, whatever its
  // size.
  EXPECT_EQ(ModelCode([&] { Read(bytes); }), KyrTopObjInternalError::kInvalidUpwardModelling);
  // Compares with the size before the read: objects created before the damaged record was met must
  // be gone again, so a refused stream leaves no half-built model in the factory.
  EXPECT_EQ(target_.Size(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrEdgeDomainStreamCountTest,
    ::testing::Values(CountRow{"WireOneMore", false, 4}, CountRow{"WireOneLess", false, 2},
                      CountRow{"WireZero", false, 0}, CountRow{"WireHuge", false, 0xFFFFFFFFu},
                      CountRow{"WireNegativeAsLong", false, 0x80000000u},
                      // 2n + 2 linked objects: refused even from level 1008.
                      CountRow{"LoopTwoNPlusTwo", true, 3}, CountRow{"LoopOneMore", true, 5},
                      // 2n and 3n would wrap to 8 and 12 in 32 bits.
                      CountRow{"LoopWrapsIn32Bits", true, 0x80000004u},
                      CountRow{"LoopHuge", true, 0xFFFFFFFFu}),
    [](const auto& info) { return std::string(info.param.name); });

// The loop has three uses and is written at level 1008, so its record links 2 * 3 + 1 = 7 objects,
// the last being the surface. Only the level in the stream is then lowered, and the reader must
// not accept the seventh object there.
TEST_F(KyrEdgeDomainStreamTest, LoopAtLevel1007_RefusesTheSurfaceAsAnExtraLinkedObject) {
  KyrVqLoop* loop = NewLoop();
  InstallBlock(loop, {{0, 0}, {1, 0}, {2, 0}});
  loop->SetLocation(1);
  std::vector<uint8_t> bytes = Write(loop, kKyrOrxStreamLevelLoopSurfaceBox, 0);
  // The same record read as one of level 1007 has 2n + 1 linked objects.
  Patch(bytes, 8, kKyrOrxStreamLevelLoopSurfaceBox - 1);
  EXPECT_EQ(ModelCode([&] { Read(bytes); }), KyrTopObjInternalError::kInvalidUpwardModelling);
}

// Empty domains and missing edges --------------------------------------------------------------

TEST_F(KyrEdgeDomainStreamTest, EmptyDomains_WriteNoUseAndReadBackWithoutEdges) {
  KyrVqLoop* loop = NewLoop();
  loop->SetLocation(1);
  auto* wire = static_cast<KyrVqWire*>(KyrTestModel::Make(factory_, &KyrVqWire::CreationOrx));
  // A wire needs no edge to hold a location: the null first edge makes it empty and 3 is the
  // location that has to survive the trip.
  wire->Set(nullptr, 3);
  for (KyrVqEdgeDomain* domain :
       {static_cast<KyrVqEdgeDomain*>(loop), static_cast<KyrVqEdgeDomain*>(wire)}) {
    Trace trace;
    const std::vector<uint8_t> bytes =
        Write(domain, kKyrOrxStreamLevelLoopSurfaceBox, 0x100, &trace);
    const int at = FieldIndex(trace, "NbSubdEdges");
    ASSERT_GE(at, 0);
    EXPECT_EQ(trace[at].bytes, B({0, 0, 0, 0}));
    EXPECT_EQ(FieldIndex(trace, "TabShorts"), -1);
    KyrVqEdgeDomain* read = Read(bytes);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetNbCellUses(), 0);
    // No uses must mean no block, not a block of length zero, so code that tests the pointer sees
    // the domain as empty.
    EXPECT_EQ(read->GetCompactBlock(), nullptr);
    EXPECT_EQ(read->GetLocation(), domain->GetLocation());
  }
}

// Debug rotation and the connectivity trace ----------------------------------------------------

TEST_F(KyrEdgeDomainStreamTest, ReorderByteOne_RotatesTheReadLoopByOneUse) {
  // The first face's edges, with tag bits that keep each use's direction.
  KyrVqLoop* loop = NewLoop();
  InstallBlock(loop, {{0, 0}, {1, 4}, {2, 3}, {3, 0}});
  loop->SetLocation(1);
  const std::vector<uint8_t> bytes = Write(loop, kKyrOrxStreamLevelLoopSurfaceBox - 1, 0);
  const std::vector<KyrTestUseSlot> source = SlotsOf(loop);
  // A static switch that outlives this test. It is turned on only after the source is written and
  // its slots are taken, so that the rotation can come from the read alone.
  KyrVq_MEMORY::SetReOrderForTest(1, true);
  KyrVqEdgeDomain* read = nullptr;
  // Read may throw, and the switch must be off again on that path too, or the loops read by later
  // tests would come out rotated. The exception is passed on so that the test still fails with its
  // real cause.
  try {
    read = Read(bytes);
  } catch (...) {
    KyrVq_MEMORY::SetReOrderForTest(1, false);
    throw;
  }
  KyrVq_MEMORY::SetReOrderForTest(1, false);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(SlotsOf(read),
            (std::vector<KyrTestUseSlot>{source[1], source[2], source[3], source[0]}));
}

// Reads a connected loop first and expects silence, then one whose uses do not join and expects
// the trace. Without the first half, a check that complained about each loop would pass as well.
TEST_F(KyrEdgeDomainStreamTest, ConnectivityCheck_TracesEachUseThatDoesNotFollowItsPrevious) {
  // The cube face z = 0 read back connected, then three edges that do not follow each other.
  KyrVqLoop* face = KyrTestBrep::Loops(faces_[0]).front();
  const std::vector<uint8_t> connected = Write(face, kKyrOrxStreamLevelLoopSurfaceBox - 1, 0);
  KyrVqLoop* broken = NewLoop();
  // The first edge ends at (1, 0, 0) or (0, 0, 0), and the second touches neither point. IndexOf
  // looks the edges up by their end points, so the case does not depend on the order of the
  // fixture's edges.
  InstallBlock(broken, {{IndexOf(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0)), 0},
                        {IndexOf(KyrMathPoint(0, 1, 1), KyrMathPoint(1, 1, 1)), 0},
                        {IndexOf(KyrMathPoint(0, 0, 1), KyrMathPoint(0, 1, 1)), 0}});
  broken->SetLocation(1);
  const std::vector<uint8_t> disconnected = Write(broken, kKyrOrxStreamLevelLoopSurfaceBox - 1, 0);

  // Turns the check on for the reads that follow. It has to come before both of them, since the
  // reader does the check while it rebuilds the uses.
  KyrVqEdgeDomain::ForceUnstreamConnectivityCheck(1);
  KyrOrxOutput::RedirectStandardToStrings(true);
  KyrOrxStream in;
  ASSERT_NE(Read(connected, &in), nullptr);
  EXPECT_EQ(KyrOrxOutput::GetErr().GetText(), "");
  EXPECT_EQ(in.GetImpl()->GetErrorReportCount(), 0);

  // A second factory, because the target already holds the loop read just before. Only an empty
  // one can show with a plain size of zero that the refused stream left nothing.
  KyrGeoFactory other;
  KyrOrxStream in2;
  in2.BeginRead(disconnected);
  // The loop whose uses do not join is one the model's completion refuses: after the traces,
  // the completion's line and the completion's error, and nothing of the stream stays.
  bool refused = false;
  try {
    in2.ReadObjects(other);
  } catch (const KyrSubdInternalError&) {
    refused = true;
  }
  EXPECT_TRUE(refused);
  EXPECT_EQ(other.Size(), 0);
  const std::string text = KyrOrxOutput::GetErr().GetText();
  EXPECT_NE(text.find("<**KyrVqEdgeDomain::UnStream() NON CONNECTED EDGE [ 1 ] KyrVqLoop_"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find(" **** ERROR in Loop->VqDone() tag="), std::string::npos) << text;
  // Besides the text, the stream itself must have counted a report, which is how a caller who does
  // not look at the error output can learn of it.
  EXPECT_GE(in2.GetImpl()->GetErrorReportCount(), 1);
}

// Queries of the stream framework --------------------------------------------------------------

TEST_F(KyrEdgeDomainStreamTest, SizeAndRank_FewerThanEightUsesStayUnder255Bytes) {
  // Compact blocks of 7 and 8 uses, and chains of the outer loops of a 7-gon and an 8-gon.
  for (int uses : {7, 8}) {
    KyrVqLoop* loop = NewLoop();
    std::vector<std::pair<int, unsigned>> entries;
    // The edges are simply taken in order and need not join: the loop is only asked about its size
    // and rank and is not written or completed.
    for (int i = 0; i < uses; ++i) entries.emplace_back(i, 0);
    InstallBlock(loop, entries);
    EXPECT_EQ(loop->IsSmallerThan255BytesOnDisk(), uses < 8) << uses;
    EXPECT_EQ(loop->GetStreamPreferedRank(), 14);
  }
  const std::vector<std::pair<double, double>> heptagon = {{0, 0}, {2, 0}, {3, 1}, {3, 2},
                                                           {2, 3}, {0, 3}, {-1, 1}};
  std::vector<std::pair<double, double>> octagon = heptagon;
  // Inserts (3, 2.5) between (3, 2) and (2, 3), so the octagon is the heptagon with one more
  // corner, still in order round the outline.
  octagon.insert(octagon.begin() + 4, {3, 2.5});
  for (const auto& corners : {heptagon, octagon}) {
    // The height depends on the number of corners, 12 for the heptagon and 13 for the octagon,
    // which keeps the two faces apart and clear of the cube, so they share no vertices or edges.
    KyrVqFace* face = brep_.MakeFace(KyrMathPoint(0, 0, 5 + corners.size()), KyrMathVector(1, 0, 0),
                                     KyrMathVector(0, 1, 0), {corners});
    KyrVqLoop* loop = KyrTestBrep::Loops(face).front();
    ASSERT_EQ(loop->IsCompactFirstEdge(), 0);
    EXPECT_EQ(loop->IsSmallerThan255BytesOnDisk(), corners.size() < 8) << corners.size();
  }
  EXPECT_EQ(brep_.MakeWire()->GetStreamPreferedRank(), 14);
}

// The first p-curve is that of the first use in the block, here the one at fixture index 2, and
// not the first in the fixture. An empty loop has none and must answer null.
TEST_F(KyrEdgeDomainStreamTest, FirstPCurveAndPCurveOnSupport_FindTheEdgesPLine) {
  KyrVqLoop* loop = NewLoop();
  InstallBlock(loop, {{2, 0}, {3, 0}});
  EXPECT_EQ(loop->GetFirstPCurve(), edges_[2].second);
  EXPECT_EQ(NewLoop()->GetFirstPCurve(), nullptr);

  KyrVqEdge* edge = edges_[0].first;
  KyrPCurve* expected = edges_[0].second;
  KyrPCurve* found = nullptr;
  auto* edgeItf = static_cast<KyrEdge*>(edge->GetInterface());
  EXPECT_TRUE(KyrVqEdgeDomain::FindPCOnSupport(edgeItf, expected->GetSurface(), found));
  EXPECT_EQ(found, expected);
  // The variable still holds the p-curve found just before. The failing call must reset it as well
  // as answer false, so a caller that looks only at the pointer does not use an old result.
  EXPECT_FALSE(KyrVqEdgeDomain::FindPCOnSupport(nullptr, expected->GetSurface(), found));
  EXPECT_EQ(found, nullptr);
}

// Applies the header's extra byte to a loop that is already expanded and checks each bounding
// edge. 2 comes first and 0 second, so the second pass shows that the mark is also taken away, not
// only set.
TEST_F(KyrEdgeDomainStreamTest, ExtraBits_MakeTheBoundingEdgesOfAnExpandedLoopFixedOrFree) {
  KyrVqLoop* loop = KyrTestBrep::Loops(faces_[0]).front();
  ASSERT_EQ(loop->IsCompactFirstEdge(), 0);
  for (int byte : {2, 0}) {
    KyrOrxHeaderExtraBits bits;
    bits.bytes[0] = static_cast<unsigned char>(byte);
    loop->UpdateUnstreamExtraBits(bits);
    KyrSubdBoundingEdge* first = loop->GetFirstEdgeNoExpand();
    ASSERT_NE(first, nullptr);
    KyrSubdBoundingEdge* edge = first;
    // Walks the chain once round. It ends when it is back at the first edge, or at a null in a
    // chain that is not closed; the body runs first because the edge equals the first one at the
    // start.
    do {
      EXPECT_EQ(edge->IsModifiable(), byte ? KyrSubdBooleanFalse : KyrSubdBooleanTrue);
      edge = loop->GetNextEdgeInDomain(edge);
    } while (edge && edge != first);
  }
}

// Recovery of p-curves -------------------------------------------------------------------------

struct RattrapRow {
  // Each row places the two ends of one edge on some of its two candidate p-curves. A p-curve can
  // be recovered only if exactly one of them carries both ends; none or two leave the question
  // open.
  const char* name;
  std::vector<int>
      atStart;  // p-curves placed on the start point: 0 the first face's, 1 the other's
  std::vector<int> atEnd;
  bool recovered;
  // The complete error text for the rows without recovery. For the recovered row it is only the
  // beginning, because the tag of the p-curve is known at run time and is appended in the test.
  const char* text;
};
void PrintTo(const RattrapRow& row, std::ostream* os) { *os << row.name; }

class KyrEdgeDomainStreamRattrapTest : public KyrEdgeDomainStreamFixture,
                                       public ::testing::WithParamInterface<RattrapRow> {};

// The edge from (0, 0, 0) to (1, 0, 0) has a p-curve on each of its two faces, and these two are
// the candidates. New end points are given to the edge, and the loop must deduce the missing
// p-curve from the curves those points name.
TEST_P(KyrEdgeDomainStreamRattrapTest, MissingPCurve_IsTheOneBothEndsLieOn) {
  const RattrapRow& row = GetParam();
  KyrVqEdge* edge = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrEdgeCurve* curve = edge->GetCurve();
  KyrPCurve* candidates[2] = {KyrTestBrep::PLineOf(edge, faces_[0]),
                              KyrTestBrep::PLineOf(edge, faces_[2])};
  ASSERT_NE(candidates[0], nullptr);
  ASSERT_NE(candidates[1], nullptr);
  // Makes a point that lies on the edge's curve and on the p-curves listed by `on`, with the same
  // parameter on each. Listing a candidate at both ends is what makes it common to them.
  auto point = [&](const std::vector<int>& on, double at) {
    std::vector<KyrCurve*> curves;
    std::vector<KyrCrvParam> params;
    for (int i : on) {
      curves.push_back(candidates[i]);
      params.push_back(KyrCrvParam(at));
    }
    return new KyrPointOnEdgeCurve(&factory_, curve, static_cast<int>(curves.size()), curves.data(),
                                   params.data());
  };
  // Replaces the ends the edge got from the model, which would name p-curves of their own. Only
  // with these points does the row decide what the two ends have in common.
  edge->SetStartPointOnEdgeCurve(point(row.atStart, 0.0), 0, 0);
  edge->SetEndPointOnEdgeCurve(point(row.atEnd, 1.0), 0, 0);

  KyrOrxOutput::RedirectStandardToStrings(true);
  // The counter is shared and may hold reports from the setup, so it is cleared right before the
  // call whose reports are counted at the end.
  KyrOrxnullHooks::Reset();
  KyrOrxStream stream;
  KyrPCurve* found = nullptr;
  NewLoop()->UnStream_OldRattrap(stream, edge, found);
  // In the recovered row the ends name {0, 1} and {0}, so candidate 0 is the only one in both.
  // With {0, 1} and {1, 0} both qualify, and the loop must return null rather than pick one.
  EXPECT_EQ(found, row.recovered ? candidates[0] : nullptr);
  std::string expected = row.text;
  if (row.recovered) expected += std::to_string(candidates[0]->GetTag()) + "\n";
  EXPECT_EQ(KyrOrxOutput::GetErr().GetText(), expected);
  EXPECT_EQ(KyrOrxnullHooks::Count(), row.recovered ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrEdgeDomainStreamRattrapTest,
    ::testing::Values(
        RattrapRow{"OneCommon",
                   {0, 1},
                   {0},
                   true,
                   "<<< KyrVqEdgeDomain::UnStream() RATRAP with PCurve = "},
        RattrapRow{"TwoCommon",
                   {0, 1},
                   {1, 0},
                   false,
                   "<** KyrVqEdgeDomain::UnStream() NO RATRAP with NULL PCurve, NbPCurves = 2\n"},
        RattrapRow{"NoneCommon",
                   {0},
                   {1},
                   false,
                   "<** KyrVqEdgeDomain::UnStream() NO RATRAP with NULL PCurve, NbPCurves = 0\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// Takes the recovery through a real read: the record names two edges but no p-curves. The search
// fails for both, yet the read goes on, and the uses stay in the loop without p-curves.
TEST_F(KyrEdgeDomainStreamTest, LoopRecordWithoutPCurves_RecoversThemWhileReading) {
  KyrVqLoop* loop = NewLoop();
  InstallBlock(loop, {{0, 0}, {1, 0}}, {nullptr, nullptr});
  loop->SetLocation(1);
  const std::vector<uint8_t> bytes = Write(loop, kKyrOrxStreamLevelLoopSurfaceBox - 1, 0);
  KyrOrxOutput::RedirectStandardToStrings(true);
  KyrVqEdgeDomain* read = Read(bytes);
  ASSERT_NE(read, nullptr);
  // The fixture's points lie on the edges' lines only: no candidate, traced once per use.
  const std::string text = KyrOrxOutput::GetErr().GetText();
  EXPECT_NE(text.find("NO RATRAP with NULL PCurve, NbPCurves = 0"), std::string::npos) << text;
  EXPECT_EQ(SlotsOf(read).size(), 2u);
}

// Old format -----------------------------------------------------------------------------------

class KyrEdgeDomainStreamV2R0Test : public KyrEdgeDomainStreamFixture {
 protected:
  // Hides the base's function of the same name, so the base's setup must be called here by hand,
  // and first. It then registers the writer and reader of the old layout for wires, type 502.
  static void SetUpTestSuite() {
    KyrEdgeDomainStreamFixture::SetUpTestSuite();
    KyrOrxStreamBinder::RegisterStreaming(KyrOrxStreamImpl::kFormatV2R0, 502,
                                          &KyrVqEdgeDomain::StreamV2R0);
    KyrOrxStreamBinder::RegisterUnstreaming(KyrOrxStreamImpl::kFormatV2R0, 502,
                                            &KyrVqEdgeDomain::UnStreamV2R0);
  }
  /// The old layouts of a face's loop (type 521) and of the face itself, for the tests that write
  /// a face loop in the old format.
  void RegisterOldLoopAndFaceLayouts() {
    KyrOrxStreamBinder::RegisterStreaming(KyrOrxStreamImpl::kFormatV2R0, 521,
                                          &KyrVqEdgeDomain::StreamV2R0);
    KyrOrxStreamBinder::RegisterUnstreaming(KyrOrxStreamImpl::kFormatV2R0, 521,
                                            &KyrVqEdgeDomain::UnStreamV2R0);
    KyrOrxStreamBinder::RegisterStreaming(KyrOrxStreamImpl::kFormatV2R0, faces_[0]->GetType(),
                                          &KyrVqFace::StreamV2R0);
    KyrOrxStreamBinder::RegisterUnstreaming(KyrOrxStreamImpl::kFormatV2R0, faces_[0]->GetType(),
                                            &KyrVqFace::UnStreamV2R0);
  }
};

// Notes the edges and their orientations before writing and compares them after reading. The old
// reader must bring back a chain with the same uses in the same order, and neither direction may
// print an error.
TEST_F(KyrEdgeDomainStreamV2R0Test, Wire_WritesFiveLinksPerUseAndRebuildsItsChain) {
  KyrVqWire* wire = brep_.MakeWire();
  std::vector<int> tags;
  std::vector<short> orientations;
  // Uses are numbered from 1 here, while the vectors start at 0, hence the i - 1 in the comparison
  // further down.
  for (int i = 1; i <= 3; ++i) {
    short orientation = 0;
    tags.push_back(wire->GetCellImplGeom(i, &orientation)->GetTag());
    orientations.push_back(orientation);
  }
  // The cube's edges run against the wire: each is used backwards.
  EXPECT_EQ(orientations, std::vector<short>({-1, -1, -1}));
  Trace trace;
  KyrOrxOutput::RedirectStandardToStrings(true);
  const std::vector<uint8_t> bytes = Write(wire, kKyrOrxStreamLevelFixedTrailingFields - 1, 0,
                                           &trace, KyrOrxStreamImpl::kFormatV2R0);
  EXPECT_EQ(KyrOrxOutput::GetErr().GetText(), "");
  // The root's record is written first: n, the six values (each use forwards along its edge and
  // against the domain), 1 and the location, unlabelled.
  ASSERT_GE(trace.size(), 4u);
  EXPECT_EQ(trace[0].kind, 'u');
  EXPECT_EQ(trace[0].bytes, B({3, 0, 0, 0}));
  EXPECT_EQ(trace[1].bytes, B({6, 0, 0, 0, 1, 0, 0xFF, 0xFF, 1, 0, 0xFF, 0xFF, 1, 0, 0xFF, 0xFF}));
  EXPECT_EQ(trace[2].bytes, B({1, 0}));
  EXPECT_EQ(trace[3].bytes, B({3, 0}));
  for (int i = 0; i < 4; ++i) EXPECT_EQ(trace[static_cast<std::size_t>(i)].label, "");
  KyrVqEdgeDomain* read = Read(bytes);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(KyrOrxOutput::GetErr().GetText(), "");
  // Unlike the newer layouts, which are read into a compact block, the old one is rebuilt as a
  // chain, so its first bounding edge must exist without expanding anything.
  EXPECT_EQ(read->IsCompactFirstEdge(), 0);
  ASSERT_NE(read->GetFirstEdgeNoExpand(), nullptr);
  ASSERT_EQ(read->GetNbCellUses(), 3);
  EXPECT_EQ(read->GetLocation(), 3);
  for (int i = 1; i <= 3; ++i) {
    short orientation = 0;
    KyrVqEdge* edge = read->GetCellImplGeom(i, &orientation);
    ASSERT_NE(edge, nullptr);
    EXPECT_EQ(edge->GetTag(), tags[static_cast<std::size_t>(i - 1)]);
    EXPECT_EQ(orientation, orientations[static_cast<std::size_t>(i - 1)]);
  }
  EXPECT_EQ(read->IsClosed(), 0);
}

// An old-format wire record whose second use is turned against the wire (its orientation in the
// wire negated) does not join its first use: refused with the model error naming the use.
TEST_F(KyrEdgeDomainStreamV2R0Test, WireWithATurnedUse_RefusedNamingTheUse) {
  KyrVqWire* wire = brep_.MakeWire();
  std::vector<uint8_t> bytes = Write(wire, kKyrOrxStreamLevelFixedTrailingFields - 1, 0, nullptr,
                                     KyrOrxStreamImpl::kFormatV2R0);
  const std::size_t offset = CountOffset(bytes, 3, 'H');
  ASSERT_NE(offset, std::string::npos);
  // The values: after n, the array's kind byte and its count, two shorts per use.
  const std::size_t value = offset + 4 + 1 + 4 + 3 * 2;
  // Joins the two bytes low first, reads them as a signed short and negates it: the stored 0xFFFF
  // is -1 and becomes 1. Changing the value in place keeps the record's length and the offsets
  // behind it valid.
  const auto turned =
      static_cast<uint16_t>(-static_cast<int16_t>(bytes[value] | (bytes[value + 1] << 8)));
  bytes[value] = static_cast<uint8_t>(turned & 0xFF);
  bytes[value + 1] = static_cast<uint8_t>(turned >> 8);
  KyrOrxOutput::RedirectStandardToStrings(true);
  std::string text;
  try {
    Read(bytes);
  } catch (const KyrTopObjInternalError& error) {
    EXPECT_EQ(error.GetCode(), KyrTopObjInternalError::kInvalidUpwardModelling);
    text = error.GetText();
  }
  KyrOrxOutput::RedirectStandardToStrings(false);
  // The text stays empty if the read throws nothing, so this also fails when the turned use is
  // accepted. The uses are counted from 1, and the one changed above is the second.
  EXPECT_NE(text.find("use 2 does not start where the use before it ends"), std::string::npos)
      << text;
}

// Tries one use fewer, one more and two huge counts on the old layout. Each count is patched into
// a fresh copy of the good bytes, so the cases do not affect each other.
TEST_F(KyrEdgeDomainStreamV2R0Test, WireWithAnotherCount_RaisesTheModelError) {
  std::vector<uint8_t> bytes = Write(brep_.MakeWire(), kKyrOrxStreamLevelFixedTrailingFields - 1, 0,
                                     nullptr, KyrOrxStreamImpl::kFormatV2R0);
  const std::size_t offset = CountOffset(bytes, 3, 'H');
  ASSERT_NE(offset, std::string::npos);
  for (uint32_t count : {2u, 4u, 0x80000000u, 0xFFFFFFFFu}) {
    std::vector<uint8_t> damaged = bytes;
    Patch(damaged, offset, count);
    EXPECT_EQ(ModelCode([&] { Read(damaged); }), KyrTopObjInternalError::kInvalidUpwardModelling)
        << count;
  }
}

// Dump -----------------------------------------------------------------------------------------

TEST_F(KyrEdgeDomainStreamTest, Dump_OfACompactWireListsItsUsesBeforeTheCommonDump) {
  KyrVqWire* wire = brep_.MakeWire();
  wire->CompactDefinition();
  std::string expected = "In 3D\nCompact Memory Representation of 3 Edges \n";
  for (int i = 1; i <= 3; ++i)
    expected += " [ " + std::to_string(i) + " ]  +  Edge_" +
                std::to_string(wire->GetCellImplGeom(i)->GetTag()) + "\n";
  KyrOrxOutput out;
  wire->Dump(out);
  EXPECT_EQ(out.GetText().substr(0, expected.size()), expected);
}

// Dumps the same loop three times: without a box, with one, and in brief mode. A search that must
// succeed at position 0 checks that the text begins with the expected lines, so nothing may stand
// before "Outer".
TEST_F(KyrEdgeDomainStreamBoxTest, Dump_OfACurvedLoopShowsItsBoxOrTellsItIsNotComputed) {
  KyrVqLoop* loop = MakeCurvedLoop();
  loop->SetReversedInFace(true);
  KyrOrxOutput before;
  loop->Dump(before);
  EXPECT_EQ(before.GetText().rfind("Outer\n Inverse Trigonometric Sense\n not computed Box UV or "
                                   "XYZ\nCompact Memory Representation of 4 Edges \n",
                                   0),
            0u)
      << before.GetText();
  loop->DefineBoxFromStream(KyrSurLimits(0.25, 0.5, 3, 4), surface_, 0,
                            KyrMathBox(KyrMathPoint(0, 0, 0), KyrMathPoint(3, 4, 2)));
  KyrOrxOutput after;
  loop->Dump(after);
  const std::string text = after.GetText();
  // The numbers follow from the box set above: extents 3, 4 and 2 give the volume 3 * 4 * 2 = 24,
  // and the limits are shown as a U range followed by a V range.
  EXPECT_NE(text.find(" Box UV  : [ 0.25 , 3 ] x [ 0.5 , 4 ]\n Box XYZ :  Volume = 24\n"
                      "    X = [ 0 , 3 ]  Depth = 3\n    Y = [ 0 , 4 ]  Width = 4\n"
                      "    Z = [ 0 , 2 ]  Height = 2\n"),
            std::string::npos)
      << text;
  // The first use runs along its p-line from (0, 0) to (1, 0) of the surface.
  EXPECT_NE(text.find(" [ 1 ]  + "), std::string::npos) << text;
  KyrOrxOutput brief;
  brief.SetBrief(true);
  loop->Dump(brief);
  // Brief mode must leave out the box as well as the list of uses, although the loop has both at
  // this point.
  EXPECT_EQ(brief.GetText().find("Box UV"), std::string::npos);
  EXPECT_EQ(brief.GetText().find("Memory Representation"), std::string::npos);
}

// Incremental saves, registrations and the stream-measure mode ---------------------------------

TEST_F(KyrEdgeDomainStreamTest, IncrementalSave_AppendsTheDomainUnlessItIsCompleted) {
  for (bool completed : {false, true}) {
    KyrVqWire* wire = brep_.MakeWire();
    if (completed) wire->SetStateBits(KyrOrxObject::kFrozen1);
    KyrOrxIncrementalStreamGlobalData data;
    KyrOrxStream out;
    out.BeginWrite(kKyrOrxStreamLevelModelBlocks, 0);
    out.GetImpl()->SetIncrementalSave(true, &data);
    out.WriteObjects({wire});
    out.EndWrite();
    const std::vector<KyrOrxObject*>& appended = data.GetTopoNoFrozen();
    const bool found = std::find(appended.begin(), appended.end(), wire) != appended.end();
    EXPECT_EQ(found, !completed) << completed;
    // Takes the mark off again, so that the wire is left as the model made it. In the pass that
    // did not set the bit this changes nothing.
    wire->ClearStateBits(KyrOrxObject::kFrozen1);
  }
}

// The box is in the record, so its absence after reading can only come from the measure mode
// active during the read. The uses must still arrive complete.
TEST_F(KyrEdgeDomainStreamBoxTest,
       Level1008Loop_RegistersItsTypeBothWaysAndMeasureModeDropsTheBox) {
  KyrVqLoop* loop = MakeCurvedLoop();
  loop->DefineBoxFromStream(KyrSurLimits(0, 0, 1, 1), surface_, 0,
                            KyrMathBox(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 1)));
  KyrOrxStream out;
  out.BeginWrite(kKyrOrxStreamLevelLoopSurfaceBox, 0);
  out.GetImpl()->SetGeomUtilRegistration(true);
  out.WriteObjects({loop});
  EXPECT_GE(out.GetImpl()->GetGeomUtilRegistrationCount(), 1);
  const std::vector<uint8_t> bytes = out.EndWrite();

  KyrOrxStream in;
  in.BeginRead(bytes);
  in.GetImpl()->SetGeomUtilRegistration(true);
  // Stream measuring is a static setting, so it is turned on only for the read and reset on the
  // normal and on the throwing path. Left on, it would strip the boxes from loops read by other
  // tests.
  KyrYbnMeasure::SetStreamActive(true);
  KyrYbnMeasure::SetOptions(32);
  std::vector<KyrOrxObject*> roots;
  try {
    roots = in.ReadObjects(target_);
  } catch (...) {
    KyrYbnMeasure::Reset();
    throw;
  }
  KyrYbnMeasure::Reset();
  EXPECT_GE(in.GetImpl()->GetGeomUtilRegistrationCount(), 1);
  ASSERT_EQ(roots.size(), 1u);
  auto* read = dynamic_cast<KyrVqLoop*>(roots.front()->CastToKyrVqTopology());
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->HasAlreadyBox(), nullptr);
  EXPECT_EQ(SlotsOf(read).size(), 4u);
}

// Makes the bounding vertex at the start of the first use name a vertex that the edge does not
// have. The old writer must report it, giving the edge, the vertex it has and the one the use
// names, in this order.
TEST_F(KyrEdgeDomainStreamV2R0Test, UseEndingElsewhereThanItsEdge_IsTracedAndWrittenUnchanged) {
  KyrVqWire* wire = brep_.MakeWire();
  KyrSubdBoundingEdge* first = wire->GetFirstEdge();
  ASSERT_NE(first, nullptr);
  KyrVqVertex* own = first->GetStart()->GetVqVertex();
  KyrVqVertex* other = brep_.Vertex(KyrMathPoint(0, 1, 1));
  ASSERT_NE(own, nullptr);
  // The two vertices have to differ, or nothing would be ambiguous and the expected message would
  // not appear.
  ASSERT_NE(own, other);
  first->GetStart()->SetClass(other);
  KyrOrxOutput::RedirectStandardToStrings(true);
  Write(wire, kKyrOrxStreamLevelFixedTrailingFields - 1, 0, nullptr, KyrOrxStreamImpl::kFormatV2R0);
  // Restored at once, before the expected text is built, so that the chain is consistent again for
  // whatever still uses the model.
  first->GetStart()->SetClass(own);
  const std::string expected = "<***Stream::EdgeDomain, StartVertex Ambiguity for Edge " +
                               std::to_string(first->GetVqEdge()->GetTag()) + " [ " +
                               std::to_string(own->GetTag()) + " , " +
                               std::to_string(other->GetTag()) + " ] \n";
  EXPECT_EQ(KyrOrxOutput::GetErr().GetText(), expected);
}

// A loop of the old layout belongs to a face, so reading it must also bring the face and put the
// loop into it. The uses are then checked for the links that only the completion step adds.
TEST_F(KyrEdgeDomainStreamV2R0Test, CubeFaceLoop_RebuildsItsUsesOnItsFaceAndCompletesThem) {
  RegisterOldLoopAndFaceLayouts();
  KyrVqLoop* loop = KyrTestBrep::Loops(faces_[0]).front();
  std::vector<int> tags;
  for (int i = 1; i <= 4; ++i) tags.push_back(loop->GetCellImplGeom(i)->GetTag());
  KyrOrxOutput::RedirectStandardToStrings(true);
  const std::vector<uint8_t> bytes = Write(loop, kKyrOrxStreamLevelFixedTrailingFields - 1, 0,
                                           nullptr, KyrOrxStreamImpl::kFormatV2R0);
  auto* read = dynamic_cast<KyrVqLoop*>(Read(bytes));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(KyrOrxOutput::GetErr().GetText(), "");
  EXPECT_EQ(read->IsCompactFirstEdge(), 0);
  ASSERT_EQ(read->GetNbCellUses(), 4);
  ASSERT_NE(read->GetOwningSubdFace(), nullptr);
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(read->GetCellImplGeom(i)->GetTag(), tags[i - 1]);
  // Completed: the facing bounding vertices of consecutive uses are adjacent all round.
  KyrSubdBoundingEdge* first = read->GetFirstEdgeNoExpand();
  ASSERT_NE(first, nullptr);
  KyrSubdBoundingEdge* edge = first;
  do {
    KyrSubdBoundingVertex* start = nullptr;
    KyrSubdBoundingVertex* end = nullptr;
    // Gives the two bounding vertices as seen in the loop's direction, which may be the reverse of
    // the edge's own. Checking the end of each use is enough to cover every joint once on the way
    // round.
    edge->RetrieveLimitsVsEdgeDomain(start, end);
    EXPECT_NE(end->GetAdjacentVertex(), nullptr);
    edge = read->GetNextEdgeInDomain(edge);
  } while (edge && edge != first);
}

// Damaged old-format records of the cube's first face loop: each row changes the record in one
// place, and the reader refuses it (a stream error naming the record, or the completion's error
// after its report).
struct V2R0DamageRow {
  const char* name;
  // A plain function pointer, so the lambdas of the rows must not capture anything. The record's
  // offsets are those of the undamaged bytes; a row may overwrite bytes but not insert or remove
  // any.
  void (*damage)(std::vector<uint8_t>& bytes, const KyrBodyStreamFixture::Record& loop);
  // Compared with a text the test builds: "stream" with the error's number when the reader itself
  // refuses the record, "completion" when the record is read but the finished loop is not valid.
  const char* outcome;  // "stream <number>" or "completion"
};
void PrintTo(const V2R0DamageRow& row, std::ostream* os) { *os << row.name; }

// Offset of the tag of linked object `index` (from 0) of `record`.
std::size_t LinkAt(const KyrBodyStreamFixture::Record& record, uint32_t index) {
  // The links follow their 4-byte count, four bytes each. Index 0 is therefore 4 bytes behind the
  // start of the count and index 25 is 104 bytes behind it.
  return record.linkCountOffset + 4 + 4 * static_cast<std::size_t>(index);
}

// Exchanges two 4-byte words without decoding them, so the byte order does not matter. Used on
// tags of linked objects of the same kind, it leaves the record well formed and changes only its
// meaning.
void SwapWords(std::vector<uint8_t>& bytes, std::size_t a, std::size_t b) {
  for (std::size_t k = 0; k < 4; ++k) std::swap(bytes[a + k], bytes[b + k]);
}

class KyrEdgeDomainStreamV2R0DamageTest : public KyrEdgeDomainStreamV2R0Test,
                                          public ::testing::WithParamInterface<V2R0DamageRow> {};

// Writes a good loop, lets the row damage it in one place and turns the result of the read into a
// word. Starting from "ok" makes an accepted record show up as a plain mismatch.
TEST_P(KyrEdgeDomainStreamV2R0DamageTest, CubeFaceLoop_DamagedRecordRefused) {
  RegisterOldLoopAndFaceLayouts();
  KyrVqLoop* loop = KyrTestBrep::Loops(faces_[0]).front();
  KyrOrxOutput::RedirectStandardToStrings(true);
  std::vector<uint8_t> bytes = Write(loop, kKyrOrxStreamLevelFixedTrailingFields - 1, 0, nullptr,
                                     KyrOrxStreamImpl::kFormatV2R0);
  const std::vector<KyrBodyStreamFixture::Record> records = KyrBodyStreamFixture::Records(bytes);
  const KyrBodyStreamFixture::Record* record =
      KyrBodyStreamFixture::FindRecord(records, 521, loop->GetTag());
  ASSERT_NE(record, nullptr);
  GetParam().damage(bytes, *record);
  std::string outcome = "ok";
  try {
    Read(bytes);
  } catch (const KyrOrxStreamError& error) {
    outcome = "stream " + std::to_string(error.GetNumber());
  } catch (const KyrSubdInternalError&) {
    outcome = "completion";
  }
  EXPECT_EQ(outcome, GetParam().outcome);
  // Holds for both kinds of refusal. The completion fails late, when the objects already exist,
  // and they must be removed just as after an early stream error.
  EXPECT_EQ(target_.Size(), 0);
  if (outcome == "completion") {
    const std::string err = KyrOrxOutput::GetErr().GetText();
    EXPECT_NE(err.find(" **** ERROR in Loop->VqDone() tag=" + std::to_string(loop->GetTag())),
              std::string::npos)
        << err;
  }
}

// Linked objects of a use: p-curve, edge, start point, start vertex, end point, end vertex; then
// the next domain and the face. Values of a use: side, orientation, orientation in the loop.
INSTANTIATE_TEST_SUITE_P(
    Rows, KyrEdgeDomainStreamV2R0DamageTest,
    ::testing::Values(
        V2R0DamageRow{"EdgeLinkToTheFace",
                      [](std::vector<uint8_t>& b, const KyrBodyStreamFixture::Record& r) {
                        // A loop of four uses has 4 * 6 = 24 links, 0 to 23. Index 24 is then the
                        // next domain and 25 the face, whose tag is put where the first use's edge
                        // belongs.
                        const uint32_t face = KyrBodyStreamFixture::U32At(b, LinkAt(r, 6 * 4 + 1));
                        KyrBodyStreamFixture::PutU32At(b, LinkAt(r, 1), face);
                      },
                      "stream 4"},
        V2R0DamageRow{"StartVertexLinkToAPCurve",
                      [](std::vector<uint8_t>& b, const KyrBodyStreamFixture::Record& r) {
                        // The tag names an object that does exist in the stream but is of the
                        // wrong type, so the reader has to check the type of what it finds and not
                        // only that it finds something.
                        const uint32_t pcurve = KyrBodyStreamFixture::U32At(b, LinkAt(r, 0));
                        KyrBodyStreamFixture::PutU32At(b, LinkAt(r, 3), pcurve);
                      },
                      "stream 4"},
        // The first use reversed with its ends: consistent on its own, it no longer joins its
        // neighbours, and the completion refuses the loop.
        V2R0DamageRow{"FirstUseReversedWithItsEnds",
                      [](std::vector<uint8_t>& b, const KyrBodyStreamFixture::Record& r) {
                        // Start and end are exchanged for the points and the vertices alike, and
                        // the orientation is negated below. With only one of these changes the use
                        // would contradict itself and be refused for another reason than the one
                        // meant here.
                        SwapWords(b, LinkAt(r, 2), LinkAt(r, 4));
                        SwapWords(b, LinkAt(r, 3), LinkAt(r, 5));
                        ASSERT_GE(r.fields.size(), 5u);
                        ASSERT_EQ(r.fields[4].second, 'H');
                        // Field 4 is the array, after the count, the sense, the location and the
                        // hermetic value. From its start come the kind byte, the array's count and
                        // the first use's side, so this is that use's orientation, 7 bytes on.
                        const std::size_t value = r.fields[4].first + 1 + 4 + 2;
                        const auto orientation =
                            static_cast<int16_t>(b[value] | (b[value + 1] << 8));
                        const auto flipped = static_cast<uint16_t>(-orientation);
                        b[value] = static_cast<uint8_t>(flipped & 0xFF);
                        b[value + 1] = static_cast<uint8_t>(flipped >> 8);
                      },
                      "completion"}),
    [](const auto& info) { return std::string(info.param.name); });

// Two old loop records of neighbouring faces of the cube, the second naming the ends of the edge
// they share the other way round (its start and end vertices swapped, its points kept): the edge
// took its ends from the first loop, the second loop's use is traced as ambiguous and cannot be
// completed, and the read refuses it, naming the use, rather than leaving it uncompleted.
TEST_F(KyrEdgeDomainStreamV2R0Test, SharedEdgeNamedWithOtherEnds_RefusedNamingTheUse) {
  RegisterOldLoopAndFaceLayouts();
  KyrVqLoop* loops[2] = {nullptr, nullptr};
  KyrVqEdge* shared = nullptr;
  // Looks for a face whose loop has an edge in common with the first face's loop. The tests on
  // `shared` end all three loops at the first hit, so the edge and the two loops belong together.
  for (std::size_t f = 1; f < faces_.size() && !shared; ++f) {
    KyrVqLoop* first = KyrTestBrep::Loops(faces_[0]).front();
    KyrVqLoop* other = KyrTestBrep::Loops(faces_[f]).front();
    for (int i = 1; i <= first->GetNbCellUses() && !shared; ++i)
      for (int k = 1; k <= other->GetNbCellUses() && !shared; ++k)
        if (first->GetCellImplGeom(i) == other->GetCellImplGeom(k)) {
          shared = first->GetCellImplGeom(i);
          loops[0] = first;
          loops[1] = other;
        }
  }
  ASSERT_NE(shared, nullptr);
  KyrOrxOutput::RedirectStandardToStrings(true);
  KyrOrxStream out;
  out.BeginWrite(kKyrOrxStreamLevelFixedTrailingFields - 1, 0, KyrOrxStreamImpl::kFormatV2R0);
  // Both loops go into one stream, so the shared edge is a single object that both records link.
  // That is the condition for the first one read to fix its ends before the second one names them.
  out.WriteObjects({loops[0], loops[1]});
  std::vector<uint8_t> bytes = out.EndWrite();
  ASSERT_EQ(KyrOrxOutput::GetErr().GetText(), "");
  const std::vector<KyrBodyStreamFixture::Record> records = KyrBodyStreamFixture::Records(bytes);
  // Records of one rank come by tag: the loop of the greater tag is read second.
  KyrVqLoop* second = loops[0]->GetTag() > loops[1]->GetTag() ? loops[0] : loops[1];
  const KyrBodyStreamFixture::Record* record =
      KyrBodyStreamFixture::FindRecord(records, 521, second->GetTag());
  ASSERT_NE(record, nullptr);
  // Linked objects of a use: p-curve, edge, start point, start vertex, end point, end vertex.
  uint32_t use = 0;
  // Finds which use of the second loop lies on the shared edge by comparing the edge links, at 6 *
  // use + 1, with the edge's tag. The limit of 4 keeps the search within the uses.
  while (use < 4 && KyrBodyStreamFixture::U32At(bytes, LinkAt(*record, 6 * use + 1)) !=
                        static_cast<uint32_t>(shared->GetTag()))
    ++use;
  ASSERT_LT(use, 4u);
  // Exchanges only the two vertices and leaves the points at offsets 2 and 4 alone. This is a
  // contradiction with the edge, unlike the fully reversed use of the damage rows.
  SwapWords(bytes, LinkAt(*record, 6 * use + 3), LinkAt(*record, 6 * use + 5));

  std::string text;
  try {
    Read(bytes);
  } catch (const KyrTopObjInternalError& error) {
    text = error.GetText();
  }
  EXPECT_NE(text.find("damaged loop " + std::to_string(second->GetTag()) + ": use " +
                      std::to_string(use + 1) + " names StartVertex"),
            std::string::npos)
      << text;
  EXPECT_NE(KyrOrxOutput::GetErr().GetText().find("<***Unstream::EdgeDomain, StartVertex "
                                                   "Ambiguity for Edge " +
                                                   std::to_string(shared->GetTag())),
            std::string::npos);
  EXPECT_EQ(target_.Size(), 0);
}

// An old loop record enters its face as an outer loop for location 1, an inner one for -1, and
// as a full loop for any other location.
TEST_F(KyrEdgeDomainStreamV2R0Test, LoopRecordLocation_OuterInnerOrFullInItsFace) {
  RegisterOldLoopAndFaceLayouts();
  KyrVqLoop* loop = KyrTestBrep::Loops(faces_[0]).front();
  KyrOrxOutput::RedirectStandardToStrings(true);
  const std::vector<uint8_t> written = Write(loop, kKyrOrxStreamLevelFixedTrailingFields - 1, 0,
                                             nullptr, KyrOrxStreamImpl::kFormatV2R0);
  // The loop's fields, each after its type byte: ULong 4 (117), then the Shorts (104) sense,
  // location (1) and hermetic value.
  std::size_t location = std::string::npos;
  // Searches for the run of fields by their type bytes: the count at i, the sense at i + 5, the
  // location at i + 8 and the hermetic value at i + 11. The location's own value follows its type
  // byte, at i + 9.
  for (std::size_t i = 0; location == std::string::npos && i + 14 <= written.size(); ++i) {
    const bool count = written[i] == 117 && written[i + 1] == 4 && !written[i + 2] &&
                       !written[i + 3] && !written[i + 4];
    if (count && written[i + 5] == 104 && written[i + 8] == 104 && written[i + 9] == 1 &&
        written[i + 10] == 0 && written[i + 11] == 104)
      location = i + 9;
  }
  ASSERT_NE(location, std::string::npos);
  struct Row {
    short read;
    short inFace;
  };
  // First the value put in the record, then the one expected after reading. 0, 10 and 2 all end as
  // 2, which shows that whatever is neither 1 nor -1 is taken as a full loop and stored as such.
  for (const Row row : {Row{1, 1}, Row{-1, -1}, Row{0, 2}, Row{10, 2}, Row{2, 2}}) {
    SCOPED_TRACE(row.read);
    std::vector<uint8_t> bytes = written;
    bytes[location] = static_cast<uint8_t>(row.read & 0xFF);
    // The high byte is needed for -1, which is 0xFF, 0xFF; with the low byte alone the record
    // would hold 255 and be read as a full loop.
    bytes[location + 1] = static_cast<uint8_t>((row.read >> 8) & 0xFF);
    auto* read = dynamic_cast<KyrVqLoop*>(Read(bytes));
    ASSERT_NE(read, nullptr);
    ASSERT_NE(read->GetOwningSubdFace(), nullptr);
    EXPECT_EQ(read->GetLocation(), row.inFace);
    short inFace = 0;
    // Locate gives the position in the face's list, negative if the loop is not there, and fills
    // in the location the face holds for it, which is compared separately.
    EXPECT_GE(read->GetOwningSubdFace()->GetDomains()->Locate(read, inFace), 0);
    EXPECT_EQ(inFace, row.inFace);
  }
}

// The record stays well formed and keeps its count of 3, but one edge link becomes zero. The read
// must succeed and give a wire with its location and no uses at all, rather than one with a gap.
TEST_F(KyrEdgeDomainStreamTest, RecordWithAMissingEdge_LeavesTheDomainWithoutUses) {
  KyrVqWire* wire = brep_.MakeWire();
  std::vector<uint8_t> bytes = Write(wire, kKyrOrxStreamLevelModelBlocks, 0);
  // The wire's record header: type 502, its tag, two extra bytes, 3 linked objects, their tags.
  std::size_t links = std::string::npos;
  // Looks at 18 bytes at a time: type (4), tag (4), extra bytes (2), link count (4) and the first
  // link (4). 0xF6, 0x01 is 502 with the low byte first, and the links begin 14 bytes behind the
  // type.
  for (std::size_t i = 0; i + 18 <= bytes.size(); ++i) {
    const bool type =
        bytes[i] == 0xF6 && bytes[i + 1] == 0x01 && bytes[i + 2] == 0 && bytes[i + 3] == 0;
    const bool count =
        bytes[i + 10] == 3 && bytes[i + 11] == 0 && bytes[i + 12] == 0 && bytes[i + 13] == 0;
    if (type && count) links = i + 14;
  }
  ASSERT_NE(links, std::string::npos);
  // Four bytes past the first link is the second one, so it is the middle of the three edges that
  // is missing. Tag 0 names no object.
  Patch(bytes, links + 4, 0);
  KyrVqEdgeDomain* read = Read(bytes);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->GetCompactBlock(), nullptr);
  EXPECT_EQ(read->GetNbCellUses(), 0);
  EXPECT_EQ(read->GetLocation(), 3);
}

namespace {
/// A plane whose parameter range cannot be asked: GetLimits raises a platform error.
class KyrTestFailingSurface : public KyrPlane {
 public:
  using KyrPlane::KyrPlane;
  // Throws as soon as the limits are asked for, which lets the test below see how the writer and
  // the reader each deal with a surface that fails.
  void GetLimits(KyrSurLimits&) const override { throw KyrError("SurfaceLimits", "KyrTest"); }
};
}  // namespace

// The two directions differ on purpose: the writer lets the surface's error through, while the
// reader goes on with the default parameters, so a failing surface does not make a stored record
// unreadable.
TEST_F(KyrEdgeDomainStreamTest, CompactLimitsOnASurfaceThatFails_ReadWithTheDefaultParameters) {
  auto* failing = new KyrTestFailingSurface(&factory_, KyrMathPoint(0, 0, 0),
                                            KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0));
  // Written against no surface: start (0, 0) and every patch number take the defaults.
  KyrOrxStreamImpl out;
  out.StartWriting();
  KyrVqEdgeDomain::WriteSurLimitsCompact(out, KyrSurLimits(0, 0, 2, 3), nullptr);
  // Needs the surface's range to decide what it may omit, so it cannot go on without it. The bytes
  // of the call before stay at the front of the stream, and these are what is read below.
  EXPECT_THROW(KyrVqEdgeDomain::WriteSurLimitsCompact(out, KyrSurLimits(0, 0, 2, 3), failing),
               KyrError);
  KyrOrxStreamImpl in;
  in.StartReading(out.GetBytes().data(), out.GetBytes().size());
  KyrSurLimits read;
  // The start values are omitted in the stream and the surface cannot supply them, so they come
  // from the defaults, 0 and 0. The ends 2 and 3 are in the stream and do not depend on the
  // surface.
  KyrVqEdgeDomain::ReadSurLimitsCompact(in, read, failing);
  EXPECT_EQ(read, KyrSurLimits(0, 0, 2, 3));
}
