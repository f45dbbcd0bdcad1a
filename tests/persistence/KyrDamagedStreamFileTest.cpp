// Damaged stream files: each row makes one structural change to a good file of the closed cube
// (a byte appended, a link retargeted to an object of another class, a record's type swapped
// for another type present in the file, the sense of one edge flipped in a loop), at each
// stream level that changes the records. Every damaged file is refused with a stream or model
// error, leaves nothing in the target factory, and makes no null report on the way: a damaged
// file never passes for a good one.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "KyrBodyStreamFixture.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamError.h"
#include "KyrOrxStreamFormatLevels.h"
#include "KyrOrxStreamImpl.h"
#include "KyrOrxnull.h"
#include "KyrSubdInternalError.h"
#include "KyrTestBrep.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqLump.h"
#include "KyrVqShell.h"
#include "KyrVqVolume.h"

namespace {

using Bytes = std::vector<uint8_t>;
using KyrBodyStreamFixture::FindRecord;
using KyrBodyStreamFixture::PutU32At;
using KyrBodyStreamFixture::Record;
using KyrBodyStreamFixture::Records;
using KyrBodyStreamFixture::U32At;

// The good file and the objects of the cube the rows aim at.
struct Cube {
  Bytes bytes;
  std::vector<Record> records;
  KyrOrxObject* body = nullptr;
  KyrOrxObject* lump = nullptr;
  KyrOrxObject* volume = nullptr;
  KyrOrxObject* shell = nullptr;
  KyrOrxObject* face = nullptr;
  KyrOrxObject* loop = nullptr;
  KyrOrxObject* edge = nullptr;

  const Record& RecordOf(const KyrOrxObject* object) const {
    const Record* record =
        FindRecord(records, static_cast<uint32_t>(object->GetType()), object->GetTag());
    if (!record) throw std::runtime_error("no record of the object");
    return *record;
  }
  // Offset of the tag of linked object `index` (from 0) of `object`'s record.
  std::size_t LinkAt(const KyrOrxObject* object, uint32_t index) const {
    const Record& record = RecordOf(object);
    if (index >= record.links) throw std::runtime_error("no such link");
    return record.linkCountOffset + 4 + 4 * index;
  }
};

// The closed unit cube made in `brep`'s body and written at `level`: the body, its lump, volume
// and shell, its first face, that face's first loop and the loop's first edge, and the bytes and
// records of the stream.
Cube CubeWritten(KyrTestBrep& brep, int level) {
  const KyrTestBrep::Solid solid = brep.MakeClosedCube();
  Cube cube;
  cube.body = brep.Body();
  cube.lump = solid.lump;
  cube.volume = solid.volumes.at(0);
  cube.shell = solid.shells.at(0);
  KyrVqFace* face = solid.faces.at(0);
  cube.face = face;
  KyrVqLoop* loop = KyrTestBrep::Loops(face).at(0);
  cube.loop = loop;
  cube.edge = loop->GetCellImplGeom(1);
  cube.bytes = KyrBodyStreamFixture::Write({brep.Body()}, level, 0).bytes;
  cube.records = Records(cube.bytes);
  return cube;
}

// Retargets linked object `index` of `from`'s record to `to`.
void Retarget(Cube& cube, const KyrOrxObject* from, uint32_t index, const KyrOrxObject* to) {
  PutU32At(cube.bytes, cube.LinkAt(from, index), static_cast<uint32_t>(to->GetTag()));
}

// Gives `object`'s record the record type of `as`.
void SwapType(Cube& cube, const KyrOrxObject* object, const KyrOrxObject* as) {
  PutU32At(cube.bytes, cube.RecordOf(object).start + 4, static_cast<uint32_t>(as->GetType()));
}

// Adds a byte at the end of `object`'s record, with the record's and the block's lengths grown.
void GrowRecord(Cube& cube, const KyrOrxObject* object) {
  const Record& record = cube.RecordOf(object);
  constexpr std::size_t kBlockLengthAt = 21;
  PutU32At(cube.bytes, record.start, U32At(cube.bytes, record.start) + 1);
  PutU32At(cube.bytes, kBlockLengthAt, U32At(cube.bytes, kBlockLengthAt) + 1);
  cube.bytes.insert(cube.bytes.begin() + static_cast<std::ptrdiff_t>(record.end), 0);
  cube.records = Records(cube.bytes);
}

// Flips the orientation against its edge of the first use of the loop: the loop's record holds
// "NbSubdEdges", "OriVsFace", "Location", "UselessHermetic", then the values of the uses (side,
// orientation, orientation in the loop), as shorts.
void FlipFirstEdgeSense(Cube& cube) {
  const Record& loop = cube.RecordOf(cube.loop);
  if (loop.fields.size() < 5 || loop.fields[4].second != 'H') {
    throw std::runtime_error("not the loop layout of option 0");
  }
  const std::size_t value = loop.fields[4].first + 1 + 4 + 2;
  const auto orientation = static_cast<int16_t>(cube.bytes[value] | (cube.bytes[value + 1] << 8));
  const auto flipped = static_cast<uint16_t>(-orientation);
  cube.bytes[value] = static_cast<uint8_t>(flipped & 0xFF);
  cube.bytes[value + 1] = static_cast<uint8_t>(flipped >> 8);
}

struct DamageRow {
  const char* name;
  std::function<void(Cube&)> damage;
  const char* outcome;  // "stream <number>" or "model" (the model's completion refuses)
};
void PrintTo(const DamageRow& row, std::ostream* os) { *os << row.name; }

const DamageRow kDamages[] = {
    {"ByteAppended", [](Cube& c) { c.bytes.push_back(0); }, "stream 10"},
    {"BodyLumpLinkToAFace", [](Cube& c) { Retarget(c, c.body, 0, c.face); }, "stream 4"},
    {"LumpVolumeLinkToAShell", [](Cube& c) { Retarget(c, c.lump, 0, c.shell); }, "stream 4"},
    {"VolumeShellLinkToAFace", [](Cube& c) { Retarget(c, c.volume, 0, c.face); }, "stream 4"},
    {"ShellFaceLinkToALoop", [](Cube& c) { Retarget(c, c.shell, 0, c.loop); }, "stream 4"},
    {"FaceLoopLinkToAnEdge", [](Cube& c) { Retarget(c, c.face, 1, c.edge); }, "stream 4"},
    // Linked objects of a loop: p-curve, edge for each use.
    {"LoopEdgeLinkToTheBody", [](Cube& c) { Retarget(c, c.loop, 1, c.body); }, "stream 4"},
    {"LoopPCurveLinkToAnEdge", [](Cube& c) { Retarget(c, c.loop, 0, c.edge); }, "stream 4"},
    // Linked objects of an edge: edge curve, start and end vertices, start and end points.
    {"EdgeVertexLinkToTheBody", [](Cube& c) { Retarget(c, c.edge, 1, c.body); }, "stream 4"},
    // A byte more at the end of the shell's record, lengths kept right.
    {"ByteAddedToARecord", [](Cube& c) { GrowRecord(c, c.shell); }, "stream 10"},
    // A body read as a volume hands the volume a lump, which the model refuses; a volume
    // read as a shell or as a body finds no fields; a face read as a loop finds fields of
    // other kinds; a shell read as a volume and a lump read as a body find links to objects
    // their readers do not take.
    {"BodyTypeSwappedToVolume", [](Cube& c) { SwapType(c, c.body, c.volume); }, "model 131085"},
    {"VolumeTypeSwappedToShell", [](Cube& c) { SwapType(c, c.volume, c.shell); }, "stream 1"},
    {"VolumeTypeSwappedToBody", [](Cube& c) { SwapType(c, c.volume, c.body); }, "stream 1"},
    {"FaceTypeSwappedToLoop", [](Cube& c) { SwapType(c, c.face, c.loop); }, "stream 2"},
    {"ShellTypeSwappedToVolume", [](Cube& c) { SwapType(c, c.shell, c.volume); }, "stream 4"},
    {"LumpTypeSwappedToBody", [](Cube& c) { SwapType(c, c.lump, c.body); }, "stream 4"},
    {"EdgeSenseFlippedInALoop", &FlipFirstEdgeSense, "model"},
};

const int kLevels[] = {kKyrOrxStreamLevelFixedTrailingFields - 1,
                       kKyrOrxStreamLevelFixedTrailingFields,
                       kKyrOrxStreamLevelLoopSurfaceBox,
                       kKyrOrxStreamLevelEdgeJunction,
                       kKyrOrxStreamLevelCellFlagBytes,
                       kKyrOrxStreamLevelBodyCompletedLevel,
                       kKyrOrxStreamLevelModelBlocks};

class KyrDamagedStreamFileTest : public ::testing::TestWithParam<std::tuple<DamageRow, int>> {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    KyrOrxOutput::RedirectStandardToStrings(true);
  }
  void TearDown() override { KyrOrxOutput::RedirectStandardToStrings(false); }
};

// What reading `bytes` ends with: "ok", "stream <number>", "model" for an error of the model's
// completion or checks; `target` receives what is read.
std::string OutcomeOf(const Bytes& bytes, KyrGeoFactory& target) {
  try {
    KyrBodyStreamFixture::Read(bytes, target);
  } catch (const KyrOrxStreamError& error) {
    return "stream " + std::to_string(error.GetNumber());
  } catch (const KyrSubdInternalError&) {
    return "model";
  } catch (const KyrTopObjInternalError& error) {
    return "model " + std::to_string(error.GetCode());
  }
  return "ok";
}

TEST_P(KyrDamagedStreamFileTest, OneStructuralChange_RefusedAndNothingLeft) {
  const DamageRow& row = std::get<0>(GetParam());
  const int level = std::get<1>(GetParam());
  KyrGeoFactory source;
  KyrTestBrep brep(source);
  Cube cube = CubeWritten(brep, level);
  ASSERT_FALSE(cube.records.empty());

  // The good file reads back without a null report.
  {
    KyrGeoFactory target;
    ASSERT_EQ(OutcomeOf(cube.bytes, target), "ok");
    ASSERT_EQ(KyrOrxnullHooks::Count(), 0);
  }

  row.damage(cube);
  KyrGeoFactory target;
  EXPECT_EQ(OutcomeOf(cube.bytes, target), row.outcome);
  EXPECT_EQ(target.Size(), 0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  const std::string err = KyrOrxOutput::GetErr().GetText();
  if (std::string(row.outcome) == "model") {
    EXPECT_NE(err.find(" **** ERROR in Loop->VqDone() tag=" + std::to_string(cube.loop->GetTag())),
              std::string::npos)
        << err;
  }
}

INSTANTIATE_TEST_SUITE_P(Damages, KyrDamagedStreamFileTest,
                         ::testing::Combine(::testing::ValuesIn(kDamages),
                                            ::testing::ValuesIn(kLevels)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + "_Level" +
                                  std::to_string(std::get<1>(info.param));
                         });

// Null links where an object is required: the readers skip them as their records say, and the
// stream counts each one dropped (or the reader reports it as a null report), so that a caller
// can tell the read from a complete one.
struct NullLinkRow {
  const char* name;
  KyrOrxObject* Cube::*from;
  uint32_t index;
  int dropped;      // links the stream counts as dropped
  long nullReports;  // null reports the readers make
};
void PrintTo(const NullLinkRow& row, std::ostream* os) { *os << row.name; }

class KyrNullLinkStreamFileTest : public ::testing::TestWithParam<NullLinkRow> {
 protected:
  void SetUp() override { KyrOrxnullHooks::Reset(); }
};

TEST_P(KyrNullLinkStreamFileTest, NullLink_ReadOnButToldAsLost) {
  const NullLinkRow& row = GetParam();
  KyrGeoFactory source;
  KyrTestBrep brep(source);
  Cube cube = CubeWritten(brep, kKyrOrxStreamLevelModelBlocks);
  PutU32At(cube.bytes, cube.LinkAt(cube.*row.from, row.index), 0);
  KyrGeoFactory target;
  KyrOrxStream in;
  in.BeginRead(cube.bytes);
  EXPECT_EQ(in.ReadObjects(target).size(), 1u);
  EXPECT_EQ(in.GetImpl()->GetDroppedLinkCount(), row.dropped);
  EXPECT_EQ(KyrOrxnullHooks::Count(), row.nullReports);
}

INSTANTIATE_TEST_SUITE_P(
    NullLinks, KyrNullLinkStreamFileTest,
    ::testing::Values(NullLinkRow{"BodyLump", &Cube::body, 0, 0, 1},
                      NullLinkRow{"LumpVolume", &Cube::lump, 0, 0, 1},
                      NullLinkRow{"VolumeShell", &Cube::volume, 0, 1, 0},
                      NullLinkRow{"ShellFace", &Cube::shell, 0, 1, 0},
                      NullLinkRow{"FaceLoop", &Cube::face, 1, 1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
