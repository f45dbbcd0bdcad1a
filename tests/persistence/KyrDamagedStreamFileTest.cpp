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

#include "KyrBody.h"
#include "KyrBodyStreamFixture.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrMathBox.h"
#include "KyrMathPoint.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamError.h"
#include "KyrOrxStreamFormatLevels.h"
#include "KyrOrxStreamImpl.h"
#include "KyrOrxnull.h"
#include "KyrSolidMeasures.h"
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
#include "KyrVqWire.h"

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

// The payload offset of field `index` (from 0) of `object`'s record, checked to be of `kind`.
std::size_t FieldAt(const Cube& cube, const KyrOrxObject* object, std::size_t index, char kind) {
  const Record& record = cube.RecordOf(object);
  if (index >= record.fields.size() || record.fields[index].second != kind) {
    throw std::runtime_error("not the field layout expected");
  }
  return record.fields[index].first + 1;
}

void PutShortAt(Cube& cube, std::size_t offset, int16_t value) {
  const auto bits = static_cast<uint16_t>(value);
  cube.bytes[offset] = static_cast<uint8_t>(bits & 0xFF);
  cube.bytes[offset + 1] = static_cast<uint8_t>(bits >> 8);
}

// Sets Short field `index` of `object`'s record to `value`.
void PutShortField(Cube& cube, const KyrOrxObject* object, std::size_t index, int16_t value) {
  PutShortAt(cube, FieldAt(cube, object, index, 'h'), value);
}

// Sets the count that opens `object`'s record (a Long) to `value`.
void PutCount(Cube& cube, const KyrOrxObject* object, uint32_t value) {
  PutU32At(cube.bytes, FieldAt(cube, object, 0, 'l'), value);
}

// Sets linked object `index` of `from`'s record to null.
void NullLink(Cube& cube, const KyrOrxObject* from, uint32_t index) {
  PutU32At(cube.bytes, cube.LinkAt(from, index), 0);
}

// Gives the cube's edge the edge curve of another edge of the cube, whose points it does not hold.
void EdgeCurveOfAnotherEdge(Cube& cube) {
  const Record& edge = cube.RecordOf(cube.edge);
  const uint32_t curve = U32At(cube.bytes, cube.LinkAt(cube.edge, 0));
  for (const Record& other : cube.records) {
    if (other.type != edge.type || other.tag == edge.tag) continue;
    const uint32_t otherCurve = U32At(cube.bytes, other.linkCountOffset + 4);
    if (otherCurve == curve) continue;
    PutU32At(cube.bytes, cube.LinkAt(cube.edge, 0), otherCurve);
    return;
  }
  throw std::runtime_error("no other edge");
}

// Points the root list, after the last record, at the first p-curve of the loop instead of the
// body: raw byte 'R', the count, then the tags.
void RootToAPCurve(Cube& cube) {
  const std::size_t list = cube.records.back().end;
  if (cube.bytes.at(list) != 'R' || U32At(cube.bytes, list + 1) != 1) {
    throw std::runtime_error("not a root list of one object");
  }
  PutU32At(cube.bytes, list + 5, U32At(cube.bytes, cube.LinkAt(cube.loop, 0)));
}

struct DamageRow {
  const char* name;
  std::function<void(Cube&)> damage;
  const char* outcome;          // "stream <number>" or "model" (the model's completion refuses)
  const char* fault = nullptr;  // what the error's text names, when the row says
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
    // One field or link of a record changed into a value its reader takes, which leaves a model
    // that is not sound: the reader or the model's check after reading refuses it.
    {"LumpVolumeCountZero", [](Cube& c) { PutCount(c, c.lump, 0); }, "model 131081",
     "NbVolumes 0 for 1 linked volume(s)"},
    {"BodyDomainCountZero", [](Cube& c) { PutCount(c, c.body, 0); }, "model 131081",
     "NbDomains 0 for 1 linked domain(s)"},
    // The loop's "OriVsFace": the face's outer loop runs the other way round.
    {"LoopSenseFlipped", [](Cube& c) { PutShortField(c, c.loop, 1, -1); }, "model 131081",
     "runs against the face (area -1"},
    {"LoopSenseOutOfRange", [](Cube& c) { PutShortField(c, c.loop, 1, 5); }, "model 131081",
     "sense 5 against its face"},
    {"FaceSurfaceLinkNull", [](Cube& c) { NullLink(c, c.face, 0); }, "model 131081",
     "loops but no support surface"},
    // Linked objects of an edge: edge curve, start and end vertices, start and end points.
    {"EdgeStartPointLinkNull", [](Cube& c) { NullLink(c, c.edge, 3); }, "model 131081",
     "no point on its edge curve at its start vertex"},
    {"EdgeCurveOfAnotherEdge", &EdgeCurveOfAnotherEdge, "model 131081",
     "point lies on another edge curve"},
    {"RootListToAPCurve", &RootToAPCurve, "stream 4",
     "tag 1: neither a root nor linked by any other record"},
    {"LumpLocationOutOfRange", [](Cube& c) { PutShortField(c, c.lump, 1, 9); }, "model 131081",
     "location 9 out of range"},
    {"ShellLocationOutOfRange", [](Cube& c) { PutShortField(c, c.shell, 1, 9); }, "model 131081",
     "location 9 out of range"},
    {"LoopLocationOutOfRange", [](Cube& c) { PutShortField(c, c.loop, 2, 9); }, "model 131081",
     "location 9 out of range"},
    // The orientation of the first use of the loop, among its "MatterSidesAndOris".
    {"LoopUseOrientationOutOfRange",
     [](Cube& c) { PutShortAt(c, FieldAt(c, c.loop, 4, 'H') + 4 + 2, 2); }, "model 131081",
     "value 2 of use 1 is neither +1 nor -1"},
    {"ShellFaceOrientationOutOfRange",
     [](Cube& c) { PutShortAt(c, FieldAt(c, c.shell, 2, 'H') + 4, 2); }, "model 131081",
     "orientation 2 of face 1 is neither +1 nor -1"},
    {"FaceSurfaceOrientationOutOfRange", [](Cube& c) { PutShortField(c, c.face, 0, 2); },
     "model 131083", "surface orientation 2 is neither +1 nor -1"},
    // The orientation of the shell's first face turned: that face runs its edges the way its
    // neighbours do.
    {"ShellFaceOrientationTurned",
     [](Cube& c) { PutShortAt(c, FieldAt(c, c.shell, 2, 'H') + 4, -1); }, "model 131081",
     "its faces are not oriented alike: edge"},
    // Every face of the shell turned: the faces are oriented alike, the shell inside out.
    {"ShellAllFacesTurned",
     [](Cube& c) {
       for (std::size_t i = 0; i < 6; ++i)
         PutShortAt(c, FieldAt(c, c.shell, 2, 'H') + 4 + 2 * i, -1);
     },
     "model 131081", "outer shell enclosing a volume of -1.000000, turned inside out"},
    // The face's "SurfaceOrientation" turned alone: its loops run against the face.
    {"FaceSurfaceOrientationTurned", [](Cube& c) { PutShortField(c, c.face, 0, -1); },
     "model 131081", "runs against the face (area -1"},
    // The shell's "IsClosed": the closed cube's shell stored open, or with no flag value.
    {"ShellClosedFlagCleared", [](Cube& c) { PutShortField(c, c.shell, 3, 0); }, "model 131081",
     "stored as open while its faces make it closed"},
    {"ShellClosedFlagOutOfRange", [](Cube& c) { PutShortField(c, c.shell, 3, 7); }, "model 131081",
     "closed flag 7 out of range"},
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
std::string OutcomeOf(const Bytes& bytes, KyrGeoFactory& target, std::string* text = nullptr) {
  try {
    KyrBodyStreamFixture::Read(bytes, target);
  } catch (const KyrOrxStreamError& error) {
    if (text) *text = error.GetText();
    return "stream " + std::to_string(error.GetNumber());
  } catch (const KyrSubdInternalError& error) {
    if (text) *text = error.GetText();
    return "model";
  } catch (const KyrTopObjInternalError& error) {
    if (text) *text = error.GetText();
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
  std::string text;
  EXPECT_EQ(OutcomeOf(cube.bytes, target, &text), row.outcome);
  if (row.fault) {
    EXPECT_NE(text.find(row.fault), std::string::npos) << text;
  }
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

// A wire is a chain of edges: its uses join end to start in the order of its record. A record
// whose uses do not join (one use's way turned, two uses swapped) is refused with the use that
// does not join named, at every level; the good file reads back with the same chain.
struct WireDamageRow {
  const char* name;
  std::function<void(Bytes&, const Record&)> damage;
  const char* fault;
};
void PrintTo(const WireDamageRow& row, std::ostream* os) { *os << row.name; }

// The wire record's "MatterSidesAndOris" holds per use its orientation against the edge and its
// orientation in the wire, as shorts after the array's count.
void TurnSecondUse(Bytes& bytes, const Record& wire) {
  if (wire.fields.size() < 2 || wire.fields[1].second != 'H') {
    throw std::runtime_error("not the wire layout");
  }
  const std::size_t value = wire.fields[1].first + 1 + 4 + 3 * 2;
  bytes[value] = 0xFF;
  bytes[value + 1] = 0xFF;
}

void SwapFirstTwoUses(Bytes& bytes, const Record& wire) {
  if (wire.links < 2) throw std::runtime_error("not a wire of two uses or more");
  const std::size_t first = wire.linkCountOffset + 4;
  const uint32_t tag = U32At(bytes, first);
  PutU32At(bytes, first, U32At(bytes, first + 4));
  PutU32At(bytes, first + 4, tag);
}

class KyrDamagedWireStreamFileTest
    : public ::testing::TestWithParam<std::tuple<WireDamageRow, int>> {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    KyrOrxOutput::RedirectStandardToStrings(true);
  }
  void TearDown() override { KyrOrxOutput::RedirectStandardToStrings(false); }
};

TEST_P(KyrDamagedWireStreamFileTest, UsesThatDoNotJoin_RefusedAndNothingLeft) {
  const WireDamageRow& row = std::get<0>(GetParam());
  const int level = std::get<1>(GetParam());
  KyrGeoFactory source;
  KyrTestBrep brep(source);
  KyrVqWire* wire = brep.MakeWire();
  Bytes bytes = KyrBodyStreamFixture::Write({brep.Body()}, level, 0).bytes;
  const std::vector<Record> records = Records(bytes);
  const Record* record =
      FindRecord(records, static_cast<uint32_t>(wire->GetType()), wire->GetTag());
  ASSERT_NE(record, nullptr);
  {
    KyrGeoFactory target;
    ASSERT_EQ(OutcomeOf(bytes, target), "ok");
    ASSERT_EQ(KyrOrxnullHooks::Count(), 0);
  }

  row.damage(bytes, *record);
  KyrGeoFactory target;
  std::string text;
  EXPECT_EQ(OutcomeOf(bytes, target, &text), "model 131081");
  EXPECT_NE(text.find("damaged wire " + std::to_string(wire->GetTag()) + ": " + row.fault),
            std::string::npos)
      << text;
  EXPECT_EQ(target.Size(), 0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Wires, KyrDamagedWireStreamFileTest,
    ::testing::Combine(
        ::testing::Values(WireDamageRow{"SecondUseTurned", &TurnSecondUse,
                                        "use 2 does not start where the use before it ends"},
                          WireDamageRow{"FirstTwoUsesSwapped", &SwapFirstTwoUses,
                                        "use 2 does not start where the use before it ends"}),
        ::testing::ValuesIn(kLevels)),
    [](const auto& info) {
      return std::string(std::get<0>(info.param).name) + "_Level" +
             std::to_string(std::get<1>(info.param));
    });

// The body's "CompletedLevel" (from level 1011) is the level of its configuration it was
// completed at, or -1 when it is not completed yet: any level from -1 up reads back as it was
// written, one below -1 is refused.
struct CompletedLevelRow {
  const char* name;
  int16_t value;
  bool refused;
};
void PrintTo(const CompletedLevelRow& row, std::ostream* os) { *os << row.name; }

class KyrDamagedBodyCompletedLevelTest
    : public ::testing::TestWithParam<std::tuple<CompletedLevelRow, int>> {
 protected:
  void SetUp() override { KyrOrxnullHooks::Reset(); }
};

TEST_P(KyrDamagedBodyCompletedLevelTest, CompletedLevel_ReadAsWrittenOrRefused) {
  const CompletedLevelRow& row = std::get<0>(GetParam());
  const int level = std::get<1>(GetParam());
  KyrGeoFactory source;
  KyrTestBrep brep(source);
  Cube cube = CubeWritten(brep, level);
  PutShortField(cube, cube.body, 2, row.value);
  KyrGeoFactory target;
  std::string text;
  if (row.refused) {
    EXPECT_EQ(OutcomeOf(cube.bytes, target, &text), "model 131081");
    EXPECT_NE(text.find("damaged body " + std::to_string(cube.body->GetTag()) +
                        ": completed level " + std::to_string(row.value) + " out of range"),
              std::string::npos)
        << text;
    EXPECT_EQ(target.Size(), 0);
  } else {
    const std::vector<KyrOrxObject*> roots = KyrBodyStreamFixture::Read(cube.bytes, target);
    ASSERT_EQ(roots.size(), 1u);
    KyrVqTopology* topology = roots[0] ? roots[0]->CastToKyrVqTopology() : nullptr;
    KyrVqBody* read = topology ? topology->CastToBody() : nullptr;
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetCompletedLevel(), row.value);
  }
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    CompletedLevels, KyrDamagedBodyCompletedLevelTest,
    ::testing::Combine(::testing::Values(CompletedLevelRow{"NotCompleted", -1, false},
                                         CompletedLevelRow{"Zero", 0, false},
                                         CompletedLevelRow{"HighestLevel", 32767, false},
                                         CompletedLevelRow{"MinusTwo", -2, true},
                                         CompletedLevelRow{"Lowest", -32768, true}),
                       ::testing::Values(kKyrOrxStreamLevelBodyCompletedLevel,
                                         kKyrOrxStreamLevelModelBlocks)),
    [](const auto& info) {
      return std::string(std::get<0>(info.param).name) + "_Level" +
             std::to_string(std::get<1>(info.param));
    });

// Sound cubes whose faces are turned over on their planes (the model turns the face's loops and
// its orientation in its shell with it) read back at every level, with their volume: the checks
// after reading judge a face as it sees itself, not as its plane does.
struct TurnedOverRow {
  const char* name;
  std::vector<int> faces;  // the faces of the cube turned over
};
void PrintTo(const TurnedOverRow& row, std::ostream* os) { *os << row.name; }

class KyrTurnedOverFaceStreamFileTest
    : public ::testing::TestWithParam<std::tuple<TurnedOverRow, int>> {
 protected:
  void SetUp() override { KyrOrxnullHooks::Reset(); }
};

TEST_P(KyrTurnedOverFaceStreamFileTest, SoundCube_ReadsBackWithItsVolume) {
  const TurnedOverRow& row = std::get<0>(GetParam());
  const int level = std::get<1>(GetParam());
  KyrGeoFactory source;
  KyrTestBrep brep(source);
  const KyrTestBrep::Solid solid = brep.MakeClosedCube();
  for (int i : row.faces) solid.faces.at(static_cast<std::size_t>(i))->SetGeometryOrientation(-1);
  ASSERT_DOUBLE_EQ(KyrMeasureSolid(static_cast<KyrBody*>(brep.Body()->GetInterface())).volume, 1.0);
  const Bytes bytes = KyrBodyStreamFixture::Write({brep.Body()}, level, 0).bytes;
  KyrGeoFactory target;
  ASSERT_EQ(OutcomeOf(bytes, target), "ok");
  const std::vector<KyrOrxObject*> roots = KyrBodyStreamFixture::Read(bytes, target);
  ASSERT_EQ(roots.size(), 1u);
  KyrVqTopology* topology = roots[0] ? roots[0]->CastToKyrVqTopology() : nullptr;
  KyrVqBody* read = topology ? topology->CastToBody() : nullptr;
  ASSERT_NE(read, nullptr);
  const KyrSolidMeasures measures = KyrMeasureSolid(static_cast<KyrBody*>(read->GetInterface()));
  EXPECT_DOUBLE_EQ(measures.volume, 1.0);
  EXPECT_EQ(measures.openShells, 0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    TurnedOver, KyrTurnedOverFaceStreamFileTest,
    ::testing::Combine(::testing::Values(TurnedOverRow{"OneFace", {0}},
                                         TurnedOverRow{"TwoOppositeFaces", {0, 1}},
                                         TurnedOverRow{"EveryFace", {0, 1, 2, 3, 4, 5}}),
                       ::testing::ValuesIn(kLevels)),
    [](const auto& info) {
      return std::string(std::get<0>(info.param).name) + "_Level" +
             std::to_string(std::get<1>(info.param));
    });

// The 3D box of a body is a cache: a stored box that does not hold the body's domains (the
// closed cube's empty box with its emptiness flag lost reads as a box of zeros, or a box moved
// away) is recomputed from the domains, at every level; a stored box that holds them is kept.
struct BoxRow {
  const char* name;
  bool emptyFlagCleared;  // else the box is the cube's own, moved by `shift` along x
  double shift;
  bool kept;
};
void PrintTo(const BoxRow& row, std::ostream* os) { *os << row.name; }

class KyrDamagedBodyBoxTest : public ::testing::TestWithParam<std::tuple<BoxRow, int>> {};

TEST_P(KyrDamagedBodyBoxTest, StoredBox_RecomputedWhenItDoesNotHoldTheDomains) {
  const BoxRow& row = std::get<0>(GetParam());
  const int level = std::get<1>(GetParam());
  KyrGeoFactory source;
  KyrTestBrep brep(source);
  brep.MakeClosedCube();
  KyrVqBody* body = brep.Body();
  ASSERT_NE(body, nullptr);
  KyrMathBox cubeBox;
  body->_GetBoundingBox(cubeBox);
  ASSERT_FALSE(cubeBox.IsEmpty());
  if (row.emptyFlagCleared) {
    body->ResetCachedBox();
  } else {
    const KyrMathPoint& lo = cubeBox.GetLow();
    const KyrMathPoint& hi = cubeBox.GetHigh();
    body->SetBox3D(KyrMathBox(KyrMathPoint(lo.GetX() + row.shift, lo.GetY(), lo.GetZ()),
                              KyrMathPoint(hi.GetX() + row.shift, hi.GetY(), hi.GetZ())));
  }
  const KyrMathBox stored = body->GetBox3D();
  Bytes bytes = KyrBodyStreamFixture::Write({body}, level, 0).bytes;
  const std::vector<Record> records = Records(bytes);
  const Record* record = FindRecord(records, static_cast<uint32_t>(body->GetType()), body->GetTag());
  ASSERT_NE(record, nullptr);
  ASSERT_GE(record->fields.size(), 2u);
  ASSERT_EQ(record->fields[1].second, 'x');
  // The box's payload: its emptiness byte, then six doubles.
  if (row.emptyFlagCleared) bytes[record->fields[1].first + 1] = 0;

  KyrGeoFactory target;
  const std::vector<KyrOrxObject*> roots = KyrBodyStreamFixture::Read(bytes, target);
  ASSERT_EQ(roots.size(), 1u);
  KyrVqTopology* topology = roots[0] ? roots[0]->CastToKyrVqTopology() : nullptr;
  KyrVqBody* read = topology ? topology->CastToBody() : nullptr;
  ASSERT_NE(read, nullptr);
  EXPECT_TRUE(read->GetBox3D() == (row.kept ? stored : cubeBox));
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, KyrDamagedBodyBoxTest,
    ::testing::Combine(::testing::Values(BoxRow{"EmptyFlagCleared", true, 0.0, false},
                                         BoxRow{"MovedAway", false, 5.0, false},
                                         BoxRow{"TheCubesOwn", false, 0.0, true}),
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
