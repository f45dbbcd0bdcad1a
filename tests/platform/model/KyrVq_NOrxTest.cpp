// The model-dump facility: which switches its setting turns on, dumps that read back as model
// streams, and the names and places it refuses to write.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrListPtrOf.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrTestBrep.h"
#include "KyrTestModelDump.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqTopology.h"
#include "KyrVq_NOrx.h"

namespace fs = std::filesystem;

namespace {

using KyrTestModelDump::FilesIn;
using KyrTestModelDump::ReadDump;
using KyrTestModelDump::ScopedDirectory;
using KyrTestModelDump::ScopedSetting;
using KyrTestModelDump::SettingFor;

// Takes the common base, so the tests can pass a face or a shell alike where a save wants an
// interface.
KyrIOrxObject* Itf(KyrOrxObject* object) { return object->GetInterface(); }

// Setting rows: the value of the variable (with "@" standing for the dump directory) and the
// switches it must turn on and off.
struct SettingRow {
  const char* name;
  const char* value;  // null: unset
  // Switch names for which GetDebug must answer a handle carrying that same name.
  std::vector<const char*> on;
  // Names for which GetDebug must answer null. An entry may itself be a null pointer, as in the
  // "All" row.
  std::vector<const char*> off;
};

// gtest finds this by overload and prints the row's name in its messages instead of the raw bytes
// of the struct.
void PrintTo(const SettingRow& row, std::ostream* os) { *os << row.name; }

class KyrVq_NOrxSettingTest : public ::testing::TestWithParam<SettingRow> {};

TEST_P(KyrVq_NOrxSettingTest, GetDebug_AnswersOnlyTheSwitchesTheSettingTurnsOn) {
  const SettingRow& row = GetParam();
  // Declared before the setting, so it is destroyed after it: the setting never outlives the
  // directory it names.
  ScopedDirectory directory;
  // Stays empty for a null row value, which keeps "unset" apart from the "Empty" row, where the
  // variable is set to an empty string.
  std::optional<std::string> value;
  if (row.value) {
    value = row.value;
    // Each pass replaces one "@" with the path until none is left, which relies on the path
    // holding no "@" itself.
    for (std::size_t at; (at = value->find('@')) != std::string::npos;)
      value->replace(at, 1, directory.Path().string());
  }
  ScopedSetting setting(value ? value->c_str() : nullptr);
  for (const char* name : row.on) {
    KyrVq_NOrx* handle = KyrVq_NOrx::GetDebug(name, "", 0);
    // Fatal, because the next line calls a method on the handle.
    ASSERT_NE(handle, nullptr) << name;
    EXPECT_STREQ(handle->GetName(), name);
    // The second argument differs from the first call, yet the same pointer must come back: the
    // handle belongs to the switch name alone.
    EXPECT_EQ(KyrVq_NOrx::GetDebug(name, "VqMODEL", 0), handle) << "one handle per switch";
  }
  for (const char* name : row.off) EXPECT_EQ(KyrVq_NOrx::GetDebug(name, "", 0), nullptr) << name;
}

// The rows before "All" each spoil one condition: no variable, no text, no directory, an empty
// directory, no "1", a closing "0", or neither "all" nor "keep". "AllButKept" shows that a "keep"
// narrows "all" to the kept name. "TwoKept" shows that blanks around the items are ignored and
// that a name must match whole and in case, so "Error" and "errordoubletrace" stay off.
INSTANTIATE_TEST_SUITE_P(
    Rows, KyrVq_NOrxSettingTest,
    ::testing::Values(
        SettingRow{"Unset", nullptr, {}, {"ErrorDoubleTrace", "GroupCellsBefore"}},
        SettingRow{"Empty", "", {}, {"ErrorDoubleTrace"}},
        SettingRow{"NoDirectory", "1,all,keep=ErrorDoubleTrace", {}, {"ErrorDoubleTrace"}},
        SettingRow{"EmptyDirectory", "1,home=,all", {}, {"ErrorDoubleTrace"}},
        SettingRow{"NotSwitchedOn", "home=@,all,keep=ErrorDoubleTrace", {}, {"ErrorDoubleTrace"}},
        SettingRow{"SwitchedOff", "1,home=@,all,0", {}, {"ErrorDoubleTrace"}},
        SettingRow{"NoSwitchNamed", "1,home=@", {}, {"ErrorDoubleTrace"}},
        SettingRow{"All", "1,home=@,all", {"ErrorDoubleTrace", "GroupCellsBefore"}, {"", nullptr}},
        SettingRow{"AllButKept",
                   "1,home=@,all,keep=BadIntersectionSkin",
                   {"BadIntersectionSkin"},
                   {"ErrorDoubleTrace"}},
        SettingRow{"TwoKept",
                   " 1 , home=@ , keep=ErrorDoubleTrace , keep=GroupCellsBefore ",
                   {"ErrorDoubleTrace", "GroupCellsBefore"},
                   {"Error", "ErrorDoubleTraceX", "errordoubletrace"}}),
    [](const ::testing::TestParamInfo<SettingRow>& info) { return info.param.name; });

class KyrVq_NOrxSaveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Clears what earlier tests met, so the check in TearDown speaks for this test alone.
    ForgetOwedMembersMet();
    // A fatal failure here skips the test body, but gtest still runs TearDown, which therefore has
    // to cope with an empty setting_.
    ASSERT_FALSE(directory_.Path().empty());
    setting_.emplace(SettingFor(directory_.Path()).c_str());
    KyrOrxOutput::RedirectStandardToStrings(true);
  }
  // Undoes SetUp in reverse: the output first, then the setting, while directory_ still exists.
  // The owed-member check comes last and covers the whole test body.
  void TearDown() override {
    KyrOrxOutput::RedirectStandardToStrings(false);
    setting_.reset();
    EXPECT_TRUE(NoOwedMemberMet());
  }
  // The text gathers over the whole test, so a test that expects several messages clears it before
  // each save.
  static std::string Trace() { return KyrOrxOutput::GetOut().GetText(); }

  ScopedDirectory directory_;
  // Optional so that a test can put another setting in force with emplace, which destroys the held
  // setting before it makes the new one.
  std::optional<ScopedSetting> setting_;
  // Must stand before brep_, which is built from it; members are made in this order and destroyed
  // in the reverse one.
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

// A body saved under a switch reads back from "<directory>/<switch>.NOrx" as the same body.
TEST_F(KyrVq_NOrxSaveTest, SavedBody_ReadsBackAsAModelStream) {
  const KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrVq_NOrx* dump = KyrVq_NOrx::GetDebug("ErrorDoubleTrace", "", 0);
  ASSERT_NE(dump, nullptr);
  // The second object is null and the name empty: the dump then has one root and takes the
  // switch's name for its file.
  EXPECT_EQ(dump->Save(brep_.BodyItf(), nullptr, "", 1), KyrVq_NOrx::kSaved) << Trace();
  EXPECT_EQ(Trace(), "");
  // The whole listing is compared, so a leftover working file would fail here too.
  EXPECT_EQ(FilesIn(directory_.Path()), std::vector<std::string>{"ErrorDoubleTrace.NOrx"});

  KyrGeoFactory target;
  const std::vector<KyrOrxObject*> roots =
      ReadDump(directory_.Path() / "ErrorDoubleTrace.NOrx", target);
  ASSERT_EQ(roots.size(), 1u);
  KyrVqTopology* topology = roots[0]->CastToKyrVqTopology();
  KyrVqBody* body = topology ? topology->CastToBody() : nullptr;
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->GetTag(), brep_.Body()->GetTag());
  KyrListPtrKyrCell faces;
  // Dimension 2 asks for the faces, whose number is compared with that of the cube built above.
  body->GetAllCells(faces, 2);
  EXPECT_EQ(faces.Size(), static_cast<int>(cube.faces.size()));
  // The stream must bring back as many objects as the source factory holds, not just the root
  // body.
  EXPECT_EQ(target.Size(), factory_.Size());
}

// The three saves put their roots in the order they say, under the name given (or the switch's),
// and a later save of one name replaces the earlier file.
TEST_F(KyrVq_NOrxSaveTest, EverySave_WritesItsRootsInOrderUnderItsName) {
  const KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrIOrxObject* body = brep_.BodyItf();
  KyrIOrxObject* face = Itf(cube.faces.at(0));
  KyrIOrxObject* shell = Itf(cube.shells.at(0));
  KyrVq_NOrx* dump = KyrVq_NOrx::GetDebug("GroupCellsBefore", "VqMODEL", 0);
  ASSERT_NE(dump, nullptr);
  KyrListPtrKyrIOrxObject list;
  list.Append(face);
  // A null between two objects must be passed over: the expected roots go from face straight to
  // shell.
  list.Append(nullptr);
  list.Append(shell);

  struct Case {
    const char* what;
    std::function<int()> save;
    const char* file;
    // The expected roots in file order. SaveFederator puts its second argument, the body, before
    // the list.
    std::vector<KyrIOrxObject*> roots;
  };
  const std::vector<Case> cases = {
      {"Save", [&] { return dump->Save(face, body, "Pair", 1); }, "Pair.NOrx", {face, body}},
      {"SaveObjects",
       [&] { return dump->SaveObjects(list, "", 1); },
       "GroupCellsBefore.NOrx",
       {face, shell}},
      {"SaveFederator",
       [&] { return dump->SaveFederator(list, body, "Pair", 1); },
       "Pair.NOrx",
       {body, face, shell}},
  };
  // "Pair.NOrx" is written by the first and the last case, so each file is read back before the
  // next save can replace it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(c.save(), KyrVq_NOrx::kSaved) << Trace();
    KyrGeoFactory target;
    const std::vector<KyrOrxObject*> roots = ReadDump(directory_.Path() / c.file, target);
    ASSERT_EQ(roots.size(), c.roots.size());
    // The objects read are new ones in another factory, so they are matched by tag and not by
    // pointer.
    for (std::size_t i = 0; i < roots.size(); ++i)
      EXPECT_EQ(roots[i]->GetTag(), c.roots[i]->GetBoundImplementation()->GetTag()) << i;
  }
  // Three saves leave two files, because the federator's dump took the place of the first
  // "Pair.NOrx".
  EXPECT_EQ(FilesIn(directory_.Path()),
            (std::vector<std::string>{"GroupCellsBefore.NOrx", "Pair.NOrx"}));
  EXPECT_EQ(Trace(), "");
}

// Names that would leave the dump directory are refused before anything is written, and the
// refusal is told, not thrown.
TEST_F(KyrVq_NOrxSaveTest, UnsafeName_RefusedWithATraceAndNothingWritten) {
  brep_.MakeClosedCube();
  // The dump directory lies one level down, so a file escaping through "../" would land in
  // directory_, which is listed at the end.
  const fs::path inner = directory_.Path() / "inner";
  fs::create_directory(inner);
  setting_.emplace(SettingFor(inner).c_str());
  KyrVq_NOrx* dump = KyrVq_NOrx::GetDebug("ErrorDoubleTrace", "", 0);
  ASSERT_NE(dump, nullptr);
  const std::string outside = (directory_.Path() / "escaped").string();
  // The rule is wider than leaving the directory: either kind of slash is refused, and so is ".."
  // inside a name, as in "x..y".
  for (const std::string& name : {std::string("../escaped"), std::string(".."), std::string("a/b"),
                                  std::string("a\\b"), outside, std::string("x..y")}) {
    SCOPED_TRACE(name);
    KyrOrxOutput::GetOut().ClearText();
    EXPECT_EQ(dump->Save(brep_.BodyItf(), nullptr, name.c_str(), 1), KyrVq_NOrx::kUnsafeName);
    EXPECT_EQ(Trace(),
              "KyrVq_NOrx: " + name + ": not a file name of the dump directory, nothing saved\n");
  }
  EXPECT_EQ(FilesIn(directory_.Path()), std::vector<std::string>{"inner"});
  EXPECT_TRUE(FilesIn(inner).empty());
}

// The dump's name in the directory may be a link to a file elsewhere: the save replaces the
// link, the file it pointed to stays as it was.
TEST_F(KyrVq_NOrxSaveTest, LinkAtTheDumpName_ReplacedNotWrittenThrough) {
  brep_.MakeClosedCube();
  const fs::path inner = directory_.Path() / "inner";
  fs::create_directory(inner);
  const fs::path victim = directory_.Path() / "victim.txt";
  // The temporary stream closes at the end of this statement, so the text is in the file before
  // the save runs.
  std::ofstream(victim) << "keep me";
  fs::create_symlink(victim, inner / "ErrorDoubleTrace.NOrx");
  setting_.emplace(SettingFor(inner).c_str());

  KyrVq_NOrx* dump = KyrVq_NOrx::GetDebug("ErrorDoubleTrace", "", 0);
  ASSERT_NE(dump, nullptr);
  ASSERT_EQ(dump->Save(brep_.BodyItf(), nullptr, "", 1), KyrVq_NOrx::kSaved) << Trace();
  std::ifstream kept(victim);
  std::string text;
  std::getline(kept, text);
  EXPECT_EQ(text, "keep me");
  EXPECT_FALSE(fs::is_symlink(inner / "ErrorDoubleTrace.NOrx"));
  KyrGeoFactory target;
  EXPECT_EQ(ReadDump(inner / "ErrorDoubleTrace.NOrx", target).size(), 1u);
  // The link's name is the only entry left, so the replacement leaves no second file beside it.
  EXPECT_EQ(FilesIn(inner), std::vector<std::string>{"ErrorDoubleTrace.NOrx"});
}

// Saves that cannot be made answer their code and tell why on the trace output; none throws,
// and none makes the missing directory.
TEST_F(KyrVq_NOrxSaveTest, FailedSave_ToldOnTheTraceNeverThrown) {
  brep_.MakeClosedCube();
  KyrVq_NOrx* dump = KyrVq_NOrx::GetDebug("ErrorDoubleTrace", "", 0);
  ASSERT_NE(dump, nullptr);
  // A list that holds nothing but a null counts as empty.
  KyrListPtrKyrIOrxObject nothing;
  nothing.Append(nullptr);
  EXPECT_EQ(dump->SaveObjects(nothing, "", 1), KyrVq_NOrx::kNothingToSave);
  EXPECT_EQ(Trace(), "KyrVq_NOrx: ErrorDoubleTrace: no object to save\n");

  const fs::path missing = directory_.Path() / "missing";
  // The handle is not asked for again: Save has to go by the setting in force when it is called,
  // as the path in the message below proves.
  setting_.emplace(SettingFor(missing).c_str());
  KyrOrxOutput::GetOut().ClearText();
  EXPECT_EQ(dump->Save(brep_.BodyItf(), nullptr, "", 1), KyrVq_NOrx::kWriteFailed);
  // rfind with position 0 tests for a prefix, so whatever the message says after the path is left
  // open.
  EXPECT_EQ(Trace().rfind("KyrVq_NOrx: ErrorDoubleTrace: cannot write in " + missing.string(), 0),
            0u)
      << Trace();
  EXPECT_FALSE(fs::exists(missing));

  // A handle kept after the setting turned its switch off saves nothing.
  setting_.emplace(SettingFor(directory_.Path(), {"Other"}).c_str());
  KyrOrxOutput::GetOut().ClearText();
  EXPECT_EQ(dump->Save(brep_.BodyItf(), nullptr, "", 1), KyrVq_NOrx::kFacilityOff);
  EXPECT_EQ(Trace(),
            "KyrVq_NOrx: ErrorDoubleTrace: the switch ErrorDoubleTrace is off, nothing "
            "saved\n");
  EXPECT_TRUE(FilesIn(directory_.Path()).empty());
}

}  // namespace
