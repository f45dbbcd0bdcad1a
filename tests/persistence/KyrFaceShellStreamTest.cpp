// The records of faces, volumes, lumps and shells: what each writes at the levels and options that
// change it, the packed orientations of shells, the incremental block layout, the old formats,
// the debug reorders and the checks of counts read.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "KyrBodyStreamFixture.h"
#include "KyrDomain.h"
#include "KyrEnvironment.h"
#include "KyrFace.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxDynObject.h"
#include "KyrOrxIncrementalStreamGlobalData.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamBinder.h"
#include "KyrOrxStreamFormatLevels.h"
#include "KyrOrxStreamImpl.h"
#include "KyrOrxTopoVqMODEL.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrPCurve.h"
#include "KyrPlane.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrVq_MEMORY.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"
#include "KyrVqLump.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqVertexInFace.h"
#include "KyrVqVertexInVolume.h"
#include "KyrVqVolume.h"

namespace {

using KyrBodyStreamFixture::BytesNamed;
using KyrBodyStreamFixture::FieldsNamed;
using KyrBodyStreamFixture::Read;
using KyrBodyStreamFixture::Write;

// Option bits and default level shared by the tests below. With 0x40000 a face record leaves out
// its surface, so the bare faces of RecordModel can be written without one. 0x400 replaces a
// shell's count, location and orientation shorts by packed bytes. Both are bits of one options
// word and are combined with a bitwise or.
constexpr uint32_t kNoFaceSurface = 0x40000;
constexpr uint32_t kPackedOrientations = 0x400;
constexpr int kLevel = kKyrOrxStreamLevelModelBlocks;

// Faces, shells, volumes and lumps made bare (faces without surface or loops) in a body of a
// factory, so that a record is written with only the objects it names.
class RecordModel {
 public:
  RecordModel() : brep_(factory_) {}
  KyrGeoFactory& Factory() { return factory_; }
  KyrTestBrep& Brep() { return brep_; }
  KyrVqBody* Body() { return brep_.Body(); }
  // CreateFace answers the public interface of the face, while the tests need the model object
  // behind it for its tag, domains and state bits, hence the conversion.
  KyrVqFace* BareFace() {
    return KyrOrxTopologyImpl::GetImplementVqFace(Body()->CreateFace());
  }
  // Builds a shell in the body, adding the faces in list order, so the position in `faces` becomes
  // the position in the record. `orientations` must be at least as long as `faces`, since it is
  // indexed without a check. The value 1 gives a plus face and every other value a minus face, so
  // tables use 1 and -1.
  KyrVqShell* ShellOf(const std::vector<KyrVqFace*>& faces, const std::vector<short>& orientations,
                      short location) {
    KyrVqShell* shell = Body()->CreateShellInContainer(location);
    for (std::size_t i = 0; i < faces.size(); ++i)
      shell->AddFace(faces[i], orientations[i] == 1 ? KyrSubdBooleanTrue : KyrSubdBooleanFalse);
    return shell;
  }
  std::vector<KyrVqFace*> BareFaces(std::size_t n) {
    std::vector<KyrVqFace*> faces;
    for (std::size_t i = 0; i < n; ++i) faces.push_back(BareFace());
    return faces;
  }

 private:
  // The factory must stay declared before the brep: members are constructed in declaration order
  // and destroyed in reverse, and `brep_` is built from `factory_`. Swapped, the brep would be
  // given a factory that does not exist yet.
  KyrGeoFactory factory_;
  KyrTestBrep brep_;
};

// The faces of `shell` as (tag, orientation) pairs.
std::vector<std::pair<int, short>> FacesOf(const KyrVqShell* shell) {
  // A shell read back lives in another factory with other face objects, so pointers can't be
  // compared with those of the shell written. Tags can, because the reader keeps them. The order
  // of the pairs is the shell's own, which makes a comparison of two results sensitive to permuted
  // faces as well as to lost ones. A missing face appears as tag 0.
  std::vector<std::pair<int, short>> faces;
  const KyrVqOrientedFaces& list = shell->GetOrientedFaces();
  for (int i = 0; i < list.Size(); ++i) {
    KyrVqFace* face = nullptr;
    short orientation = 0;
    list.Access(i, face, orientation);
    faces.emplace_back(face ? face->GetTag() : 0, orientation);
  }
  return faces;
}

// Answers null in three cases: no object, an object that is not a topology, and a topology of
// another class than T. The tests therefore check the result with ASSERT_NE before using it, and
// one check covers a wrong root as well as an absent one.
template <class T>
T* AsModel(KyrOrxObject* object) {
  KyrVqTopology* topology = object ? object->CastToKyrVqTopology() : nullptr;
  return topology ? dynamic_cast<T*>(topology) : nullptr;
}

// Base of the tests that touch process-wide state. The null reports are reset before each test, so
// that a count of 0 at its end speaks of that test alone. The four reorder switches and the output
// redirection are put back in TearDown, which runs even when an ASSERT leaves the test early; a
// switch left on would permute what later tests read.
class StreamTest : public ::testing::Test {
 protected:
  void SetUp() override { KyrOrxnullHooks::Reset(); }
  void TearDown() override {
    for (int i = 0; i < 4; ++i) KyrVq_MEMORY::SetReOrderForTest(i, false);
    KyrOrxOutput::RedirectStandardToStrings(false);
  }
};

// Packed orientations (option 0x400) --------------------------------------------------------

struct PackedRow {
  const char* name;
  short location;
  std::vector<short> orientations;
  std::vector<uint8_t> bytes;
};
// Found by gtest through argument-dependent lookup and used in the messages about a parameter.
// Without it gtest would print the raw bytes of the row. The same holds for the PrintTo of the
// other row types.
void PrintTo(const PackedRow& row, std::ostream* os) { *os << row.name; }

// The parentheses matter: they make twelve entries of -1, where braces would make the two entries
// 12 and -1. The vector is defined before the table that copies it because objects of one source
// file are initialised in order of definition; below the table, it would be copied before it was
// constructed.
const std::vector<short> kTwelveMinus(12, -1);

// The low four bits of the first byte hold the location, and -1 is stored there as 8. The faces
// follow one bit each, lowest bit first, set for plus: four in the rest of the first byte, then
// eight per byte. For NineFacesMixed, faces -1 1 1 1 give 1110 above location 3, so 0xE3; the
// other five, 1 -1 1 -1 1, give 10101, so 0x15. Twelve faces fill two bytes exactly, and the
// thirteenth opens a third.
const PackedRow kPackedRows[] = {
    {"FiveFacesOuterAllPlus", 1, {1, 1, 1, 1, 1}, {0xF1, 0x01}},
    {"NoFaceLocationByteOnly", 3, {}, {0x03}},
    {"InnerFourFacesAlternating", -1, {1, -1, 1, -1}, {0x58}},
    {"NineFacesMixed", 3, {-1, 1, 1, 1, 1, -1, 1, -1, 1}, {0xE3, 0x15}},
    {"TwelveFacesFillTwoBytes", 2, kTwelveMinus, {0x02, 0x00}},
    {"ThirteenFacesStartAThirdByte", 1, {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 1},
     {0x01, 0x00, 0x01}},
};

class ShellPackedOrientationsTest : public StreamTest,
                                    public ::testing::WithParamInterface<PackedRow> {};

// Checks the bytes against the table and then the round trip. The absence of "NbFaces" is part of
// the format: two bytes serve any count from five to twelve, so the reader cannot get the number
// of faces from the length of the bytes alone. The rows with five, nine and twelve faces all share
// that length.
TEST_P(ShellPackedOrientationsTest, Packed_BytesExactAndReadBack) {
  const PackedRow& row = GetParam();
  RecordModel model;
  KyrVqShell* shell =
      model.ShellOf(model.BareFaces(row.orientations.size()), row.orientations, row.location);
  const auto written = Write({shell}, kLevel, kPackedOrientations | kNoFaceSurface);
  EXPECT_EQ(BytesNamed(written.fields, "Orientations"), row.bytes);
  EXPECT_TRUE(FieldsNamed(written.fields, "NbFaces").empty());
  EXPECT_TRUE(FieldsNamed(written.fields, "Location").empty());

  KyrGeoFactory target;
  const auto roots = Read(written.bytes, target);
  ASSERT_EQ(roots.size(), 1u);
  KyrVqShell* read = AsModel<KyrVqShell>(roots[0]);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(FacesOf(read), FacesOf(shell));
  EXPECT_EQ(read->GetLocation(), row.location);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// Without the option the same shells write "NbFaces", "Location" and one short per face.
TEST_P(ShellPackedOrientationsTest, Unpacked_ShortsAndReadBack) {
  const PackedRow& row = GetParam();
  RecordModel model;
  KyrVqShell* shell =
      model.ShellOf(model.BareFaces(row.orientations.size()), row.orientations, row.location);
  const auto written = Write({shell}, kLevel, kNoFaceSurface);
  EXPECT_EQ(KyrBodyStreamFixture::ULongNamed(written.fields, "NbFaces"),
            static_cast<long long>(row.orientations.size()));
  // The shorts go out as a single array field, whatever their number, and an empty shell writes no
  // such field at all. That differs from the packed form, where the shell without faces still
  // writes one byte for its location.
  EXPECT_EQ(FieldsNamed(written.fields, "Orientations").size(),
            row.orientations.empty() ? 0u : 1u);
  KyrGeoFactory target;
  const auto roots = Read(written.bytes, target);
  ASSERT_EQ(roots.size(), 1u);
  KyrVqShell* read = AsModel<KyrVqShell>(roots[0]);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(FacesOf(read), FacesOf(shell));
  EXPECT_EQ(read->GetLocation(), row.location);
}

// The generator turns the row's name into the test's name. gtest accepts only letters, digits and
// underscores there and wants the names unique within the suite, so a new row needs a name of that
// form. The same applies to the other tables.
INSTANTIATE_TEST_SUITE_P(Rows, ShellPackedOrientationsTest, ::testing::ValuesIn(kPackedRows),
                         [](const auto& info) { return std::string(info.param.name); });

// The incremental block layout --------------------------------------------------------------

constexpr int kNew = -1;

// One shell derived from the ten-face old shell, with the record expected for it. The three
// vectors run in parallel: entry k of each describes block k by its length, its start in the old
// shell and its start in the new one. `shared` is handed to the shell as it stands and not
// computed from `layout`, so a new row has to keep the two in agreement.
struct IncrementalRow {
  const char* name;
  int level;
  std::vector<int> layout;  // per face of the new shell: its position in the old shell, or kNew
  int shared;               // the shared-face count the deriving operation recorded
  bool newShellTracked;     // the new shell belongs to an earlier save too
  bool blocks;              // the block layout is written
  std::vector<uint32_t> lengths, oldStarts, newStarts;
  const char* output;  // what the standard output receives
};
void PrintTo(const IncrementalRow& row, std::ostream* os) { *os << row.name; }

// The texts are compared whole, line ends included. The first line appears when the block layout
// is tried; the second follows when no usable block was found and the ordinary layout is written
// instead. An empty expected output thus means that the blocks were not even tried.
const char kActive[] = "IncrementalShellActive\n";
const char kNoBlockText[] =
    "IncrementalShellActive\nShell incremental stream format error : NbNewFaceToStream >= "
    "NbAllFaces\n";

// Blocks are tried when 8 of 10 faces are shared and not when 7 are. A block is a run of
// consecutive old positions: runs of 4 and 5 are taken, runs of 3 are not. In the first row new
// positions 0 to 7 hold old positions 2 to 9, giving length 8, old start 2 and new start 0. In
// RunsOfThreeOnly no run reaches 4, so all 10 faces would have to be streamed as new, 10 >= 10,
// and the writer falls back. The empty shell falls back on 0 >= 0.
const IncrementalRow kIncrementalRows[] = {
    {"OneBlockOfEightThenTwoNew",
     kKyrOrxStreamLevelIncrementalShell,
     {2, 3, 4, 5, 6, 7, 8, 9, kNew, kNew},
     8,
     false,
     true,
     {8},
     {2},
     {0},
     kActive},
    {"TwoNewThenBlockAtTheThreshold",
     1800,
     {kNew, kNew, 0, 1, 2, 3, 4, 5, 6, 7},
     8,
     false,
     true,
     {8},
     {0},
     {2},
     kActive},
    {"TwoBlocksAroundANewFace",
     kKyrOrxStreamLevelIncrementalShell,
     {0, 1, 2, 3, kNew, 5, 6, 7, 8, 9},
     9,
     false,
     true,
     {4, 5},
     {0, 5},
     {0, 5},
     kActive},
    {"RunsOfThreeOnly",
     kKyrOrxStreamLevelIncrementalShell,
     {0, 1, 2, 6, 7, 8, 3, 4, 5, 9},
     10,
     false,
     false,
     {},
     {},
     {},
     kNoBlockText},
    {"SevenOfTenShared",
     kKyrOrxStreamLevelIncrementalShell,
     {0, 1, 2, 3, 4, 5, 6, kNew, kNew, kNew},
     7,
     false,
     false,
     {},
     {},
     {},
     ""},
    {"NewShellOfAnEarlierSave",
     kKyrOrxStreamLevelIncrementalShell,
     {2, 3, 4, 5, 6, 7, 8, 9, kNew, kNew},
     8,
     true,
     false,
     {},
     {},
     {},
     ""},
    {"EmptyShellFallsBack",
     kKyrOrxStreamLevelIncrementalShell,
     {},
     0,
     false,
     false,
     {},
     {},
     {},
     kNoBlockText},
    {"Level1707",
     kKyrOrxStreamLevelIncrementalShell - 1,
     {2, 3, 4, 5, 6, 7, 8, 9, kNew, kNew},
     8,
     false,
     false,
     {},
     {},
     {},
     ""},
};

// An old shell of ten bare faces written in an earlier save, and a shell derived from it.
struct IncrementalModel {
  RecordModel model;
  KyrVqShell* oldShell = nullptr;
  KyrVqShell* newShell = nullptr;

  // `layout` lists, per new position, an old position from 0 to 9 or kNew. Other values would
  // index outside the ten old faces.
  IncrementalModel(const std::vector<int>& layout, int shared, bool newShellTracked) {
    std::vector<KyrVqFace*> oldFaces = model.BareFaces(10);
    std::vector<short> oldOrientations;
    // Old positions 0, 3, 6 and 9 are minus and the others plus. The uneven pattern makes a block
    // copied from a shifted position show up as wrong orientations. A shared face keeps its old
    // orientation below, since a block refers to the old shell's faces together with their
    // orientations.
    for (int i = 0; i < 10; ++i) oldOrientations.push_back(i % 3 == 0 ? -1 : 1);
    oldShell = model.ShellOf(oldFaces, oldOrientations, 1);
    Track(oldShell);
    std::vector<KyrVqFace*> faces;
    std::vector<short> orientations;
    for (int p : layout) {
      faces.push_back(p == kNew ? model.BareFace() : oldFaces[static_cast<std::size_t>(p)]);
      orientations.push_back(p == kNew ? 1 : oldOrientations[static_cast<std::size_t>(p)]);
    }
    newShell = model.ShellOf(faces, orientations, 1);
    // Only the old shell counts as saved earlier unless the row asks otherwise. A new shell that
    // is tracked too gets the ordinary layout, even with a layout and shared count that would
    // otherwise give a block.
    if (newShellTracked) Track(newShell);
    // The link to the old shell is what a later incremental write starts from. That write clears
    // it, so one IncrementalModel serves one incremental write; a second one needs the link set
    // again.
    newShell->SetIncrementalOldShell(oldShell, shared);
  }
  // Marks a shell as belonging to an earlier save. The dynamic object is created on demand, and
  // the flag is or-ed into the present ones so that others already set are kept.
  static void Track(KyrVqShell* shell) {
    if (!shell->GetDynObject()) shell->CreateDynObject();
    shell->GetDynObject()->SetFlags(shell->GetDynObject()->GetFlags() |
                                    KyrOrxDynObject::kDifferenceTracking);
  }
};

class ShellIncrementalTest : public StreamTest,
                             public ::testing::WithParamInterface<IncrementalRow> {};

// Writes the old shell as an earlier save, then the derived shell as an incremental one, and
// checks the output, the fields, the state left on the written shell and the faces read back. The
// steps are ordered: the text must be taken before the redirection ends, and the earlier bytes
// must be read into the target before a record with blocks.
TEST_P(ShellIncrementalTest, Layout_FieldsAndFacesReadBack) {
  const IncrementalRow& row = GetParam();
  IncrementalModel made(row.layout, row.shared, row.newShellTracked);
  const auto expected = FacesOf(made.newShell);

  // The earlier save holds the old shell; the incremental save is read on top of it.
  const auto earlier = Write({made.oldShell}, row.level, kNoFaceSurface);
  KyrOrxIncrementalStreamGlobalData global;
  global.SetNumberOfIncrementalSave(1);
  KyrOrxOutput::RedirectStandardToStrings(true);
  const auto written = Write({made.newShell}, row.level, kNoFaceSurface, &global);
  const std::string output = KyrOrxOutput::GetOut().GetText();
  KyrOrxOutput::RedirectStandardToStrings(false);
  EXPECT_EQ(output, row.output);

  // From the incremental level on, the one-byte field is present in every case and tells the
  // reader which layout follows: 1 for blocks, 0 for the ordinary one. Below that level the field
  // is absent, so a reader of those levels finds the record it knows.
  const auto format = FieldsNamed(written.fields, "IncrementalStreamFormat");
  if (row.level < kKyrOrxStreamLevelIncrementalShell) {
    EXPECT_TRUE(format.empty());
  } else {
    ASSERT_EQ(format.size(), 1u);
    EXPECT_EQ(format[0].bytes, std::vector<uint8_t>{static_cast<uint8_t>(row.blocks ? 1 : 0)});
  }
  using KyrBodyStreamFixture::ULongArrayNamed;
  using KyrBodyStreamFixture::ULongNamed;
  if (row.blocks) {
    EXPECT_EQ(ULongNamed(written.fields, "ULongNbFaces"), 10);
    EXPECT_EQ(ULongNamed(written.fields, "OldShellTag"), made.oldShell->GetTag());
    EXPECT_EQ(ULongNamed(written.fields, "NbBlocks"),
              static_cast<long long>(row.lengths.size()));
    EXPECT_EQ(ULongArrayNamed(written.fields, "ListOfNbFacesInBlock"), row.lengths);
    EXPECT_EQ(ULongArrayNamed(written.fields, "ListOfStartPosOfBlockInShell_old"),
              row.oldStarts);
    EXPECT_EQ(ULongArrayNamed(written.fields, "ListOfStartPosOfBlockInShell_new"),
              row.newStarts);
    // Faces inside a block are named by position in the old shell and need no link. The record
    // then links the new faces alone: with two kNew entries, as in the first row, 2 links for a
    // shell of 10 faces.
    int fresh = 0;
    for (int p : row.layout) fresh += p == kNew ? 1 : 0;
    const auto records = KyrBodyStreamFixture::Records(written.bytes);
    const auto* record = KyrBodyStreamFixture::FindRecord(records, 520, made.newShell->GetTag());
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->links, static_cast<uint32_t>(fresh));
  } else {
    EXPECT_TRUE(FieldsNamed(written.fields, "OldShellTag").empty());
  }
  // Both checks hold for every row, blocks or not. The link to the old shell is dropped once the
  // shell is written, and the shell is entered in the list of topology handled by this save.
  EXPECT_EQ(made.newShell->GetIncrementalOldShell(), nullptr);
  const auto& appended = global.GetTopoNoFrozen();
  EXPECT_NE(std::find(appended.begin(), appended.end(), made.newShell), appended.end());

  // The block layout is read on top of the earlier save; the ordinary one stands alone.
  KyrGeoFactory target;
  // For a record without blocks the target stays empty on purpose: if such a record still relied
  // on the old shell, its faces would be missing here.
  if (row.blocks) Read(earlier.bytes, target);
  const auto roots = Read(written.bytes, target);
  ASSERT_EQ(roots.size(), 1u);
  KyrVqShell* read = AsModel<KyrVqShell>(roots[0]);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(FacesOf(read), expected);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

INSTANTIATE_TEST_SUITE_P(Rows, ShellIncrementalTest, ::testing::ValuesIn(kIncrementalRows),
                         [](const auto& info) { return std::string(info.param.name); });

// An incremental record whose old shell is not in the target: a null report, and the blocks'
// positions stay empty.
TEST_F(StreamTest, ShellIncremental_OldShellMissing_NullReportAndNewFacesOnly) {
  // The old shell is never read into the target, so the eight positions of the block have nothing
  // to refer to. The record is not refused: the shell comes back with the two faces it links
  // itself, and the loss is reported through the null hooks.
  IncrementalModel made({2, 3, 4, 5, 6, 7, 8, 9, kNew, kNew}, 8, false);
  KyrOrxIncrementalStreamGlobalData global;
  global.SetNumberOfIncrementalSave(1);
  KyrOrxOutput::RedirectStandardToStrings(true);
  const auto written =
      Write({made.newShell}, kKyrOrxStreamLevelIncrementalShell, kNoFaceSurface, &global);
  KyrOrxOutput::RedirectStandardToStrings(false);
  KyrGeoFactory target;
  const auto roots = Read(written.bytes, target);
  KyrVqShell* read = AsModel<KyrVqShell>(roots.at(0));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->GetNbFaces(), 2);
  // The new faces keep their own positions' orientations, not those of the blocks' positions.
  const auto writtenFaces = FacesOf(made.newShell);
  // The last two entries are the new faces, both plus. Positions 0 and 1 of the new shell hold old
  // faces 2 and 3, which are plus and minus. Had the reader given the new faces the first
  // orientations it found, the second one would come back minus and the comparison would fail.
  const std::vector<std::pair<int, short>> newFaces(writtenFaces.end() - 2, writtenFaces.end());
  EXPECT_EQ(FacesOf(read), newFaces);
  EXPECT_GE(KyrOrxnullHooks::Count(), 1);
}

// The switch is read once per process: the scenario runs in a child of its own.
bool WritesOrdinaryLayoutWithoutField() {
  // Answers a bool instead of using EXPECT macros because it runs in a death-test child, whose
  // failures reach the parent only through the exit code. The layout is the one that gives a block
  // of eight in the table, so an ordinary record here is due to the switch and not to the shell.
  IncrementalModel made({2, 3, 4, 5, 6, 7, 8, 9, kNew, kNew}, 8, false);
  KyrOrxIncrementalStreamGlobalData global;
  global.SetNumberOfIncrementalSave(1);
  KyrOrxOutput::RedirectStandardToStrings(true);
  const auto written =
      Write({made.newShell}, kKyrOrxStreamLevelIncrementalShell, kNoFaceSurface, &global);
  const bool quiet = KyrOrxOutput::GetOut().GetText().empty();
  KyrOrxOutput::RedirectStandardToStrings(false);
  if (!quiet || !FieldsNamed(written.fields, "IncrementalStreamFormat").empty()) return false;
  if (!FieldsNamed(written.fields, "OldShellTag").empty()) return false;
  KyrGeoFactory target;
  const auto roots = Read(written.bytes, target);
  KyrVqShell* read = roots.size() == 1 ? AsModel<KyrVqShell>(roots[0]) : nullptr;
  return read && FacesOf(read) == FacesOf(made.newShell);
}

TEST(ShellIncrementalSwitchDeathTest, DesactiveIncrementalShell_NoFieldNoBlocks) {
  // The threadsafe style starts the test program anew for the child. A plain fork would inherit a
  // switch that an earlier test of this process had already caused to be read, and setting the
  // variable afterwards would change nothing. For the same reason setenv comes before the first
  // write in the child.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        setenv("DesactiveIncrementalShell", "1", 1);
        std::exit(WritesOrdinaryLayoutWithoutField() ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

// Counts of a shell record ------------------------------------------------------------------

struct ShellCountRow {
  const char* name;
  uint32_t options;
  const char* field;   // the unsigned field mutated
  int64_t value;       // its new value; a negative one is stored as its 32-bit pattern
};
void PrintTo(const ShellCountRow& row, std::ostream* os) { *os << row.name; }

// The record mutated is that of a ten-face shell with one block of eight, so "NbBlocks" is raised
// from 1 to 2. The large values are ones that overflow or turn negative when multiplied by an
// element size or converted to a signed 32-bit integer.
const ShellCountRow kShellCountRows[] = {
    {"NbFacesOneMore", 0, "NbFaces", 11},
    {"NbFacesHuge", 0, "NbFaces", 0x7fffffff},
    {"NbFacesAllBits", 0, "NbFaces", 0xffffffff},
    {"NbBlocksHuge", 0, "NbBlocks", 0x7fffffff},
    {"NbBlocksOneMore", 0, "NbBlocks", 2},
    {"ULongNbFacesHuge", 0, "ULongNbFaces", 0xfffffff0},
    {"ULongNbFacesHugePacked", kPackedOrientations, "ULongNbFaces", 0x7fffffff},
};

class ShellCountTest : public StreamTest, public ::testing::WithParamInterface<ShellCountRow> {};

// Each mutated count gives a stream error (or the model's error), never a crash or a read past
// the record.
TEST_P(ShellCountTest, MutatedCount_ClearError) {
  const ShellCountRow& row = GetParam();
  IncrementalModel made({2, 3, 4, 5, 6, 7, 8, 9, kNew, kNew}, 8, false);
  const auto earlier =
      Write({made.oldShell}, kKyrOrxStreamLevelIncrementalShell, kNoFaceSurface | row.options);
  KyrOrxIncrementalStreamGlobalData global;
  global.SetNumberOfIncrementalSave(1);
  KyrOrxOutput::RedirectStandardToStrings(true);
  auto written = Write({made.newShell}, kKyrOrxStreamLevelIncrementalShell,
                       kNoFaceSurface | row.options, &global);
  KyrOrxOutput::RedirectStandardToStrings(false);

  // The field's place: the ordinal of the labelled field among the record's fields.
  const auto records = KyrBodyStreamFixture::Records(written.bytes);
  const auto* record = KyrBodyStreamFixture::FindRecord(records, 520, made.newShell->GetTag());
  ASSERT_NE(record, nullptr);
  // The trace names the fields but covers the whole closure, while the parsed record knows offsets
  // but no names. The labels are searched backwards for the last "IncrementalStreamFormat", which
  // opens the new shell's record, and the fields are counted from there. After the loop `first` is
  // one past that label, so 0 means not found and `first - 1` is ordinal 0. Adding a field before
  // this label in the record would shift the ordinals.
  std::vector<std::string> labels;
  for (const auto& f : written.fields) labels.push_back(f.label);
  // The new shell's fields are the last ones written (its record is the last to be written).
  std::size_t first = labels.size();
  while (first > 0 && labels[first - 1] != "IncrementalStreamFormat") --first;
  ASSERT_GT(first, 0u);
  std::size_t ordinal = 0;
  bool found = false;
  for (std::size_t i = first - 1; i < labels.size(); ++i, ++ordinal) {
    if (labels[i] == row.field) {
      found = true;
      break;
    }
  }
  ASSERT_TRUE(found);
  ASSERT_LT(ordinal, record->fields.size());
  // A field's offset points at its one-byte kind, and the value follows; the + 1 skips the kind so
  // that the field still reads as an unsigned number and only the count is wrong.
  KyrBodyStreamFixture::PutU32At(written.bytes, record->fields[ordinal].first + 1,
                                 static_cast<uint32_t>(row.value));

  KyrGeoFactory target;
  Read(earlier.bytes, target);
  // The size is taken after the earlier save is read, since its objects stay. The failed read must
  // add nothing to them: objects already created for the damaged stream have to be removed again
  // before the error leaves the reader.
  const int before = target.Size();
  EXPECT_THROW(Read(written.bytes, target), KyrError);
  EXPECT_EQ(target.Size(), before);
}

INSTANTIATE_TEST_SUITE_P(Rows, ShellCountTest, ::testing::ValuesIn(kShellCountRows),
                         [](const auto& info) { return std::string(info.param.name); });

// Debug reorders ----------------------------------------------------------------------------

TEST_F(StreamTest, ShellReorderByte3_FacesAttachedInPermutedOrder) {
  RecordModel model;
  KyrVqShell* shell = model.ShellOf(model.BareFaces(5), {1, -1, 1, 1, -1}, 1);
  const auto written = Write({shell}, kLevel, kNoFaceSurface);
  // The switch is on only around the read. ReOrderRange then gives the expected permutation, which
  // relies on it answering the same order each time for the same count. Entry k of the result is
  // the original face at permutation[k]. Unlike the operator setting tested next, this switch
  // leaves no mark on the shell, so a later undo would not touch it.
  KyrVq_MEMORY::SetReOrderForTest(3, true);
  KyrGeoFactory target;
  const auto roots = Read(written.bytes, target);
  KyrVq_MEMORY::SetReOrderForTest(3, false);
  KyrVqShell* read = AsModel<KyrVqShell>(roots.at(0));
  ASSERT_NE(read, nullptr);
  std::vector<int> permutation(5);
  KyrVq_MEMORY::ReOrderRange(5, permutation.data());
  const auto original = FacesOf(shell);
  std::vector<std::pair<int, short>> expected;
  for (int p : permutation) expected.push_back(original[static_cast<std::size_t>(p)]);
  EXPECT_EQ(FacesOf(read), expected);
  EXPECT_FALSE(KyrOrxTopoVqMODEL::IsReorderedShell(read));
}

// The operator setting (bit 2 of "KyrTopOperator_ReOrderShells_Activation", read once and only
// with debugging available) permutes the faces read and marks a shell of more than one face.
bool OperatorReorderPermutesAndMarks() {
  // Two shells go through one read: with a single face there is nothing to permute, so that shell
  // must come back unchanged and unmarked, while the one of three faces must be permuted and
  // marked. The result is a bool for the exit code of the child process.
  RecordModel model;
  KyrVqShell* three = model.ShellOf(model.BareFaces(3), {1, -1, 1}, 1);
  KyrVqShell* one = model.ShellOf(model.BareFaces(1), {-1}, 1);
  const auto written = Write({three, one}, kLevel, kNoFaceSurface);
  KyrGeoFactory target;
  const auto roots = Read(written.bytes, target);
  if (roots.size() != 2) return false;
  KyrVqShell* readThree = AsModel<KyrVqShell>(roots[0]);
  KyrVqShell* readOne = AsModel<KyrVqShell>(roots[1]);
  if (!readThree || !readOne) return false;
  std::vector<int> permutation(3);
  KyrVq_MEMORY::ReOrderRange(3, permutation.data());
  const auto original = FacesOf(three);
  std::vector<std::pair<int, short>> expected;
  for (int p : permutation) expected.push_back(original[static_cast<std::size_t>(p)]);
  return FacesOf(readThree) == expected && KyrOrxTopoVqMODEL::IsReorderedShell(readThree) &&
         FacesOf(readOne) == FacesOf(one) && !KyrOrxTopoVqMODEL::IsReorderedShell(readOne);
}

TEST(ShellReorderSettingDeathTest, OperatorSettingBit2_PermutesAndMarks) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        KyrOrxDebugAvailableHooks::Force(1);
        setenv("KyrTopOperator_ReOrderShells_Activation", "2", 1);
        std::exit(OperatorReorderPermutesAndMarks() ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(StreamTest, ShellDoUnDoReOrder_ReordersOnceAndUndoesOnce) {
  // Argument 0 reorders and 1 undoes, and the mark on the shell decides whether either has an
  // effect. Undoing must apply the inverse permutation: with entry k taken from permutation[k],
  // the way back puts entry k at permutation[k]. Applying the same permutation twice would restore
  // the original only if it happened to be its own inverse.
  RecordModel model;
  KyrVqShell* shell = model.ShellOf(model.BareFaces(4), {1, -1, -1, 1}, 1);
  const auto original = FacesOf(shell);
  std::vector<int> permutation(4);
  KyrVq_MEMORY::ReOrderRange(4, permutation.data());
  std::vector<std::pair<int, short>> reordered;
  for (int p : permutation) reordered.push_back(original[static_cast<std::size_t>(p)]);

  shell->DoUnDoReOrder(1);  // not marked: nothing to undo
  EXPECT_EQ(FacesOf(shell), original);
  shell->DoUnDoReOrder(0);
  EXPECT_EQ(FacesOf(shell), reordered);
  EXPECT_TRUE(KyrOrxTopoVqMODEL::IsReorderedShell(shell));
  shell->DoUnDoReOrder(0);  // marked: not reordered twice
  EXPECT_EQ(FacesOf(shell), reordered);
  shell->DoUnDoReOrder(1);
  EXPECT_EQ(FacesOf(shell), original);
  EXPECT_FALSE(KyrOrxTopoVqMODEL::IsReorderedShell(shell));
}

// The shell's old format ----------------------------------------------------------------------

void RegisterOldFormats() {
  // Binds the old format's writers and readers for shells (520), faces (512) and volumes (513).
  // All three are needed even for one test, because the closure of a volume holds its shells and
  // theirs the faces, each written in the stream's format. The registry is global, and the
  // old-format fixture fills it before every test.
  const int f = KyrOrxStreamImpl::kFormatV2R0;
  KyrOrxStreamBinder::RegisterStreaming(f, 520, &KyrVqShell::StreamV2R0);
  KyrOrxStreamBinder::RegisterUnstreaming(f, 520, &KyrVqShell::UnStreamV2R0);
  KyrOrxStreamBinder::RegisterStreaming(f, 512, &KyrVqFace::StreamV2R0);
  KyrOrxStreamBinder::RegisterUnstreaming(f, 512, &KyrVqFace::UnStreamV2R0);
  KyrOrxStreamBinder::RegisterStreaming(f, 513, &KyrVqVolume::StreamV2R0);
  KyrOrxStreamBinder::RegisterUnstreaming(f, 513, &KyrVqVolume::UnStreamV2R0);
}

struct OldLevelRow {
  const char* name;
  int level;
  bool trailingRead;  // the closed flag of a shell, the infinite flag of a face
};
void PrintTo(const OldLevelRow& row, std::ostream* os) { *os << row.name; }

// The change lies between 1006 and 1007: up to 1006 the trailing field is taken from the stream,
// from 1007 on the object read keeps its default. The third row shows that later levels stay that
// way.
const OldLevelRow kOldLevelRows[] = {
    {"Level1006ReadsTrailingFields", kKyrOrxStreamLevelFixedTrailingFields - 1, true},
    {"Level1007LeavesThem", kKyrOrxStreamLevelFixedTrailingFields, false},
    {"Level1013LeavesThem", kKyrOrxStreamLevelModelBlocks, false},
};

class OldFormatTest : public StreamTest, public ::testing::WithParamInterface<OldLevelRow> {
 protected:
  void SetUp() override {
    // The base version must be called explicitly, as overriding replaces it; otherwise the null
    // reports of an earlier test would remain counted.
    StreamTest::SetUp();
    RegisterOldFormats();
  }
};

TEST_P(OldFormatTest, ShellV2R0_FacesLocationAndClosedFlagByLevel) {
  RecordModel model;
  KyrVqShell* shell = model.ShellOf(model.BareFaces(3), {1, -1, 1}, -1);
  // The stream is driven directly so that the format can be given to BeginWrite. The Read call
  // below is given no format, which means the reader has to find it in the bytes.
  KyrOrxStream out;
  out.BeginWrite(GetParam().level, 0, KyrOrxStreamImpl::kFormatV2R0);
  out.WriteObjects({shell});
  const std::vector<uint8_t> bytes = out.EndWrite();
  const auto records = KyrBodyStreamFixture::Records(bytes);
  const auto* record = KyrBodyStreamFixture::FindRecord(records, 520, shell->GetTag());
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->links, 4u);  // the faces, then the shell itself closing the old chain

  KyrGeoFactory target;
  const auto roots = Read(bytes, target);
  KyrVqShell* read = AsModel<KyrVqShell>(roots.at(0));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(FacesOf(read), FacesOf(shell));
  EXPECT_EQ(read->GetLocation(), -1);
  // The closed flag is a cached answer, so a shell read without it holds "unknown" and not a wrong
  // value. The test asks whether the flag arrived, not which value it has.
  EXPECT_EQ(read->GetClosedCache() != KyrVqShell::kClosedUnknown, GetParam().trailingRead);
}

TEST_P(OldFormatTest, FaceV2R0_InfiniteFlagByLevel) {
  RecordModel model;
  KyrVqFace* face = model.BareFace();
  // The flag is set to 1 because 0 is what a face has when the flag isn't read; a 0 here could not
  // tell the two cases apart.
  face->SetInfinite(1);
  KyrOrxStream out;
  out.BeginWrite(GetParam().level, 0, KyrOrxStreamImpl::kFormatV2R0);
  out.WriteObjects({face});
  const std::vector<uint8_t> bytes = out.EndWrite();
  const auto records = KyrBodyStreamFixture::Records(bytes);
  const auto* record = KyrBodyStreamFixture::FindRecord(records, 512, face->GetTag());
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->links, 2u);
  KyrGeoFactory target;
  const auto roots = Read(bytes, target);
  KyrVqFace* read = AsModel<KyrVqFace>(roots.at(0));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->GetInfinite(), GetParam().trailingRead ? 1 : 0);
}

TEST_P(OldFormatTest, VolumeV2R0_DomainsReadBack) {
  RecordModel model;
  KyrVqVolume* volume = model.Body()->CreateVolumeInContainer();
  KyrVqShell* shell = model.ShellOf(model.BareFaces(2), {1, -1}, 1);
  // The volume holds the shell as a domain, so writing the volume alone brings along the shell and
  // its two faces. The check goes down all three levels: the domain count, the shell's location
  // and the oriented faces.
  volume->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
  KyrOrxStream out;
  out.BeginWrite(GetParam().level, 0, KyrOrxStreamImpl::kFormatV2R0);
  out.WriteObjects({volume});
  const std::vector<uint8_t> bytes = out.EndWrite();
  KyrGeoFactory target;
  const auto roots = Read(bytes, target);
  KyrVqVolume* read = AsModel<KyrVqVolume>(roots.at(0));
  ASSERT_NE(read, nullptr);
  ASSERT_EQ(read->GetDomains()->Size(), 1);
  KyrVqShell* readShell = (*read->GetDomains())[0]->CastToShell();
  ASSERT_NE(readShell, nullptr);
  EXPECT_EQ(FacesOf(readShell), FacesOf(shell));
  EXPECT_EQ(readShell->GetLocation(), 1);
}

INSTANTIATE_TEST_SUITE_P(Rows, OldFormatTest, ::testing::ValuesIn(kOldLevelRows),
                         [](const auto& info) { return std::string(info.param.name); });

// Faces ---------------------------------------------------------------------------------------

struct InfiniteRow {
  const char* name;
  int level;
  bool written;
};
void PrintTo(const InfiniteRow& row, std::ostream* os) { *os << row.name; }

// The limit here differs from that of the old format: level 1007 still writes the flag and gives
// it back, and 1008 is the first level without it. A face written at 1008 or above therefore loses
// its infinite state and reads back as 0.
const InfiniteRow kInfiniteRows[] = {
    {"Level1006", kKyrOrxStreamLevelFixedTrailingFields - 1, true},
    {"Level1007", kKyrOrxStreamLevelFixedTrailingFields, true},
    {"Level1008", kKyrOrxStreamLevelLoopSurfaceBox, false},
    {"Level1013", kKyrOrxStreamLevelModelBlocks, false},
};

class FaceInfiniteTest : public StreamTest, public ::testing::WithParamInterface<InfiniteRow> {};

TEST_P(FaceInfiniteTest, IsInfinite_OnlyBelow1008) {
  RecordModel model;
  KyrVqFace* face = model.BareFace();
  face->SetInfinite(1);
  const auto written = Write({face}, GetParam().level, kNoFaceSurface);
  EXPECT_EQ(FieldsNamed(written.fields, "IsInfinite").size(), GetParam().written ? 1u : 0u);
  EXPECT_EQ(FieldsNamed(written.fields, "SurfaceOrientation").size(), 1u);
  KyrGeoFactory target;
  const auto roots = Read(written.bytes, target);
  KyrVqFace* read = AsModel<KyrVqFace>(roots.at(0));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->GetInfinite(), GetParam().written ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Rows, FaceInfiniteTest, ::testing::ValuesIn(kInfiniteRows),
                         [](const auto& info) { return std::string(info.param.name); });

// A face with two loops: its surface first and its loops (3 linked objects), or, with option
// 0x40000, its loops only, the reader taking the surface from the first loop's first p-curve.
struct TwoLoopRow {
  const char* name;
  uint32_t options;
  uint32_t links;
};
void PrintTo(const TwoLoopRow& row, std::ostream* os) { *os << row.name; }

const TwoLoopRow kTwoLoopRows[] = {
    {"SurfaceWritten", 0, 3},
    {"SurfaceFromTheLoops", kNoFaceSurface, 2},
};

class FaceTwoLoopsTest : public StreamTest, public ::testing::WithParamInterface<TwoLoopRow> {};

TEST_P(FaceTwoLoopsTest, FaceWithHole_LinksAndSurfaceReadBack) {
  RecordModel model;
  KyrVqFace* face = model.Brep().MakeFaceWithHole();
  // The tag of the plane is noted from the source because the surface read is another object. In
  // the second row no surface is linked to the face, so finding the same tag proves that the
  // reader reached the same plane through the loops. The area is compared as well, since it would
  // change if the hole's loop were lost or taken for an outer one.
  const int planeTag = KyrTestBrep::PlaneOf(face)->GetTag();
  const auto written = Write({face}, kLevel, GetParam().options);
  const auto records = KyrBodyStreamFixture::Records(written.bytes);
  const auto* record = KyrBodyStreamFixture::FindRecord(records, 512, face->GetTag());
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->links, GetParam().links);

  KyrGeoFactory target;
  const auto roots = Read(written.bytes, target);
  KyrVqFace* read = AsModel<KyrVqFace>(roots.at(0));
  ASSERT_NE(read, nullptr);
  ASSERT_NE(read->GetSurface(), nullptr);
  EXPECT_EQ(read->GetSurface()->GetTag(), planeTag);
  EXPECT_EQ(read->GetGeometryOrientation(), face->GetGeometryOrientation());
  EXPECT_EQ(KyrTestBrep::Loops(read).size(), 2u);
  EXPECT_DOUBLE_EQ(read->CalcArea(), face->CalcArea());
}

INSTANTIATE_TEST_SUITE_P(Rows, FaceTwoLoopsTest, ::testing::ValuesIn(kTwoLoopRows),
                         [](const auto& info) { return std::string(info.param.name); });

// A streamed orientation other than 1 and -1 is refused (0x2000b), not kept.
TEST_F(StreamTest, FaceOrientationDamaged_ModelError) {
  RecordModel model;
  KyrVqFace* face = model.BareFace();
  auto written = Write({face}, kLevel, kNoFaceSurface);
  const auto records = KyrBodyStreamFixture::Records(written.bytes);
  const auto* record = KyrBodyStreamFixture::FindRecord(records, 512, face->GetTag());
  ASSERT_NE(record, nullptr);
  // At this level, with no surface and no infinite flag, the orientation is the only field of a
  // bare face, so index 0 is sure to be it; the assertion guards that. Past the kind byte,
  // changing just the first byte of the value to 5 is enough to make it neither 1 nor -1.
  ASSERT_EQ(record->fields.size(), 1u);
  written.bytes[record->fields[0].first + 1] = 5;
  KyrGeoFactory target;
  EXPECT_EQ(KyrTestModel::CodeOf([&] { Read(written.bytes, target); }), 0x2000b);
  EXPECT_EQ(target.Size(), 0);
}

// Lumps ---------------------------------------------------------------------------------------

struct LumpRow {
  const char* name;
  int volumes;
  int capacity;  // of the read lump's storage: 0 while the inline slot serves
};
void PrintTo(const LumpRow& row, std::ostream* os) { *os << row.name; }

// A lump keeps its first volume in an inline slot and reports capacity 0 for it, the same as when
// empty. Three volumes go into a block of exactly three, so the reader sizes the storage from the
// count and does not grow it step by step.
const LumpRow kLumpRows[] = {
    {"NoVolume", 0, 0},
    {"OneVolumeInline", 1, 0},
    {"ThreeVolumesInABlockOfThree", 3, 3},
};

// Adds the volumes in creation order with orientation 1. The location 3 is set explicitly so that
// the round trip can show it was streamed.
KyrVqLump* LumpOf(RecordModel& model, int volumes) {
  KyrVqLump* lump = model.Body()->CreateLumpInContainer();
  for (int i = 0; i < volumes; ++i)
    lump->AddCellImpl(model.Body()->CreateVolumeInContainer(), 1);
  lump->SetLocation(3);
  return lump;
}

std::vector<int> VolumeTags(KyrVqLump* lump) {
  std::vector<int> tags;
  // Cells are numbered from 1, unlike the faces in FacesOf, which start at 0. The order is kept,
  // so the reorder test can compare against a permuted list.
  for (int i = 1; i <= lump->GetNbVolumes(); ++i) tags.push_back(lump->GetCellImpl(i)->GetTag());
  return tags;
}

class LumpStorageTest : public StreamTest, public ::testing::WithParamInterface<LumpRow> {};

TEST_P(LumpStorageTest, Lump_VolumesStorageAndLocationReadBack) {
  RecordModel model;
  KyrVqLump* lump = LumpOf(model, GetParam().volumes);
  const auto written = Write({lump}, kLevel, 0);
  ASSERT_EQ(FieldsNamed(written.fields, "NbVolumes").size(), 1u);
  KyrGeoFactory target;
  const auto roots = Read(written.bytes, target);
  KyrVqLump* read = AsModel<KyrVqLump>(roots.at(0));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(VolumeTags(read), VolumeTags(lump));
  EXPECT_EQ(read->GetCapacity(), GetParam().capacity);
  EXPECT_EQ(read->GetLocation(), 3);
}

INSTANTIATE_TEST_SUITE_P(Rows, LumpStorageTest, ::testing::ValuesIn(kLumpRows),
                         [](const auto& info) { return std::string(info.param.name); });

struct LumpCountRow {
  const char* name;
  int32_t value;
};
void PrintTo(const LumpCountRow& row, std::ostream* os) { *os << row.name; }

// The lump has 3 volumes, so 4 is the smallest count too large. -1 is written as the bit pattern
// 0xffffffff and read back as a negative number, since the field is signed; a check for "greater
// than linked" alone would let it through. All three must end in the same model error, with
// nothing left in the target.
const LumpCountRow kLumpCountRows[] = {
    {"OneMoreThanLinked", 4},
    {"Negative", -1},
    {"Huge", 0x7fffffff},
};

class LumpCountTest : public StreamTest, public ::testing::WithParamInterface<LumpCountRow> {};

TEST_P(LumpCountTest, NbVolumesBeyondLinked_ModelError0x20009) {
  RecordModel model;
  KyrVqLump* lump = LumpOf(model, 3);
  auto written = Write({lump}, kLevel, 0);
  const auto records = KyrBodyStreamFixture::Records(written.bytes);
  const auto* record = KyrBodyStreamFixture::FindRecord(records, 525, lump->GetTag());
  ASSERT_NE(record, nullptr);
  ASSERT_EQ(record->fields.size(), 2u);
  // Kind 'l' confirms that the first of the two fields is the signed count before its four bytes
  // are overwritten.
  ASSERT_EQ(record->fields[0].second, 'l');
  KyrBodyStreamFixture::PutU32At(written.bytes, record->fields[0].first + 1,
                                 static_cast<uint32_t>(GetParam().value));
  KyrGeoFactory target;
  EXPECT_EQ(KyrTestModel::CodeOf([&] { Read(written.bytes, target); }), 0x20009);
  EXPECT_EQ(target.Size(), 0);
}

INSTANTIATE_TEST_SUITE_P(Rows, LumpCountTest, ::testing::ValuesIn(kLumpCountRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StreamTest, LumpReorderByte2_VolumesInPermutedOrder) {
  RecordModel model;
  KyrVqLump* lump = LumpOf(model, 3);
  const auto written = Write({lump}, kLevel, 0);
  // Lumps have their own reorder switch, number 2, beside number 3 for shells. Only the lump's
  // volumes are permuted; the written bytes were made before the switch was set and hold the
  // original order.
  KyrVq_MEMORY::SetReOrderForTest(2, true);
  KyrGeoFactory target;
  const auto roots = Read(written.bytes, target);
  KyrVq_MEMORY::SetReOrderForTest(2, false);
  KyrVqLump* read = AsModel<KyrVqLump>(roots.at(0));
  ASSERT_NE(read, nullptr);
  std::vector<int> permutation(3);
  KyrVq_MEMORY::ReOrderRange(3, permutation.data());
  const auto original = VolumeTags(lump);
  std::vector<int> expected;
  for (int p : permutation) expected.push_back(original[static_cast<std::size_t>(p)]);
  EXPECT_EQ(VolumeTags(read), expected);
}

// Volumes -------------------------------------------------------------------------------------

// A vertex in volume located full is left out while the model does not authorise full vertices
// in volumes (the default level); a full shell is added.
TEST_F(StreamTest, VolumeFullVertexInVolume_LeftOutFullShellKept) {
  RecordModel model;
  KyrVqVolume* volume = model.Body()->CreateVolumeInContainer();
  KyrVqShell* shell = model.ShellOf(model.BareFaces(2), {1, 1}, 2);
  volume->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
  KyrVqVertexInVolume* vertex = model.Body()->CreateVertexInVolumeInContainer();
  vertex->AddCellImpl(model.Brep().Vertex(KyrMathPoint(2, 0, 0)), 1);
  vertex->SetLocation(2);
  // The vertex goes straight into the domain list, while the shell is added through AddDomain. The
  // size of 2 checked next proves that both are present before writing, so the single domain found
  // after reading was lost on the way through the stream and not while the model was built.
  volume->GetDomains()->Add(vertex, 2, 1);
  ASSERT_EQ(volume->GetDomains()->Size(), 2);

  const auto written = Write({volume}, kLevel, kNoFaceSurface);
  KyrGeoFactory target;
  const auto roots = Read(written.bytes, target);
  KyrVqVolume* read = AsModel<KyrVqVolume>(roots.at(0));
  ASSERT_NE(read, nullptr);
  ASSERT_EQ(read->GetDomains()->Size(), 1);
  KyrVqDomain* domain = (*read->GetDomains())[0];
  ASSERT_NE(domain, nullptr);
  EXPECT_EQ(domain->GetTag(), shell->GetTag());
  EXPECT_NE(domain->CastToShell(), nullptr);
}

// Incremental saves: the face and the shell append themselves unless completed; the volume and
// the lump never do.
TEST_F(StreamTest, IncrementalSave_FaceAndShellAppendedUnlessCompleted) {
  struct Row {
    const char* name;
    bool completed;
  };
  for (const Row row : {Row{"Plain", false}, Row{"Completed", true}}) {
    // Each pass builds a fresh model and writes only the lump; the volume, shell and face are
    // reached through it as parts of its closure. The two passes differ in the frozen bit alone.
    RecordModel model;
    KyrVqFace* face = model.BareFace();
    KyrVqShell* shell = model.ShellOf({face}, {1}, 1);
    KyrVqVolume* volume = model.Body()->CreateVolumeInContainer();
    volume->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
    KyrVqLump* lump = model.Body()->CreateLumpInContainer();
    lump->AddCellImpl(volume, 1);
    if (row.completed) {
      face->SetStateBits(KyrOrxObject::kFrozen1);
      shell->SetStateBits(KyrOrxObject::kFrozen1);
    }
    KyrOrxIncrementalStreamGlobalData global;
    Write({lump}, kLevel, kNoFaceSurface, &global);
    const auto& appended = global.GetTopoNoFrozen();
    // The list holds the objects of the source model, so pointers are compared here and not tags.
    auto has = [&](const KyrOrxObject* o) {
      return std::find(appended.begin(), appended.end(), o) != appended.end();
    };
    EXPECT_EQ(has(face), !row.completed) << row.name;
    EXPECT_EQ(has(shell), !row.completed) << row.name;
    EXPECT_FALSE(has(volume)) << row.name;
    EXPECT_FALSE(has(lump)) << row.name;
    // The bits are cleared again before the model goes out of scope at the end of the pass. In the
    // plain pass this changes nothing.
    face->ClearStateBits(KyrOrxObject::kFrozen1);
    shell->ClearStateBits(KyrOrxObject::kFrozen1);
  }
}

// Sizes on disk -------------------------------------------------------------------------------

struct SmallRow {
  const char* name;
  int kind;  // 0 face (vertex-in-face domains), 1 volume (inner shells), 2 lump (volumes), 3 body
             // (shells)
  int count;
  bool small;
};
void PrintTo(const SmallRow& row, std::ostream* os) { *os << row.name; }

// Each kind of object has a pair of rows around the same limit: 15 dependents still count as small
// and 16 no longer do. The answer is an estimate made from the number of domains or volumes, not
// from bytes written, so nothing is streamed in this test.
const SmallRow kSmallRows[] = {
    {"FaceFifteenDomains", 0, 15, true},   {"FaceSixteenDomains", 0, 16, false},
    {"VolumeFifteenDomains", 1, 15, true}, {"VolumeSixteenDomains", 1, 16, false},
    {"LumpFifteenVolumes", 2, 15, true},   {"LumpSixteenVolumes", 2, 16, false},
    {"BodyFifteenDomains", 3, 15, true},   {"BodySixteenDomains", 3, 16, false},
};

class SmallerThan255Test : public StreamTest, public ::testing::WithParamInterface<SmallRow> {};

TEST_P(SmallerThan255Test, Count_AnswersBelowSixteen) {
  const SmallRow& row = GetParam();
  RecordModel model;
  KyrOrxObject* object = nullptr;
  if (row.kind == 0) {
    KyrVqFace* face = model.BareFace();
    for (int i = 0; i < row.count; ++i)
      face->GetDomains()->Add(model.Body()->CreateVertexInFaceInContainer(), 2, 1);
    object = face;
  } else if (row.kind == 1) {
    KyrVqVolume* volume = model.Body()->CreateVolumeInContainer();
    for (int i = 0; i < row.count; ++i)
      volume->GetDomains()->Add(model.Body()->CreateShellInContainer(-1), -1, 1);
    object = volume;
  } else if (row.kind == 2) {
    object = LumpOf(model, row.count);
  } else {
    KyrVqBody* body = model.Body();
    // The loop starts from the domains the body already has, so `count` is the total reached and
    // not the number added. The other kinds start from a new, empty object and can count from 0.
    for (int i = body->GetDomains()->Size(); i < row.count; ++i)
      body->GetDomains()->Add(body->CreateShellInContainer(-1), 3, 1);
    object = body;
  }
  EXPECT_EQ(object->IsSmallerThan255BytesOnDisk(), row.small);
}

INSTANTIATE_TEST_SUITE_P(Rows, SmallerThan255Test, ::testing::ValuesIn(kSmallRows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
