// Activation traces: what they collect, what they write and where.

#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "KyrCell.h"
#include "KyrGeoFactory.h"
#include "KyrOrxIsUnderNox.h"
#include "KyrTestBrep.h"
#include "model/KyrTestCubeShell.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrUnicodeString.h"
#include "KyrVqActivateTraces.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"

namespace {

// Lists subdirectories as well as files, in the order readdir gives them. A directory that cannot
// be opened yields an empty list, just like an empty one, so an empty result alone does not prove
// that the directory exists.
std::vector<std::string> FilesIn(const std::string& directory) {
  std::vector<std::string> names;
  if (DIR* dir = opendir(directory.c_str())) {
    while (dirent* entry = readdir(dir)) {
      const std::string name = entry->d_name;
      if (name != "." && name != "..") names.push_back(name);
    }
    closedir(dir);
  }
  return names;
}

// The content of the one file of `directory` whose name ends with `suffix`, or "" with a failure.
std::string FileEndingWith(const std::string& directory, const std::string& suffix) {
  // Stops at the first match, so a second file with the same ending would go unnoticed here; tests
  // that care check the number of files themselves.
  for (const std::string& name : FilesIn(directory)) {
    // The length test must come first: the subtraction is unsigned and would wrap for a name
    // shorter than the suffix, and compare would then throw.
    if (name.size() >= suffix.size() &&
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0) {
      std::ifstream in(directory + "/" + name);
      std::stringstream text;
      text << in.rdbuf();
      return text.str();
    }
  }
  ADD_FAILURE() << "no file ending with " << suffix;
  return "";
}

// Overlapping matches count separately because the search resumes one character after the last
// hit: "aa" occurs twice in "aaa".
int Occurrences(const std::string& text, const std::string& part) {
  int count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// Gives each test a fresh temporary directory, a factory for its bodies and trace switches in a
// known state. The switches, the scenario names and the body trace flag are process-wide, so
// TearDown has to put them back or a later test would inherit them.
class KyrVqActivateTracesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A writable array is required, since mkdtemp replaces the trailing X characters in place.
    char pattern[] = "/tmp/kyrtracesXXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    // The traces get a subdirectory rather than the root itself, so a file written one level too
    // high shows up beside "out" and a test can detect it.
    directory_ = root_ + "/out";
    ASSERT_EQ(mkdir(directory_.c_str(), 0700), 0);
    // Read before any body is made here, so TearDown restores the value found on entry and not one
    // set by the construction below.
    bodyTraces_ = KyrVqBody::_KyrVqActivateTraces;
    // The first body of the process reads the switches into the body trace flag: it is made
    // here, before a test sets them, and the flag is then the test's to set.
    NewBody();
    KyrVqBody::_KyrVqActivateTraces = 0;
    ForgetOwedMembersMet();
  }
  // GoogleTest runs this even when an assertion in SetUp has failed. The paths may then still be
  // empty, in which case FilesIn finds nothing to unlink.
  void TearDown() override {
    KyrVqActivateTraces::ForgetSwitchesForTest();
    KyrOrxIsUnderNox::SetNames(nullptr, nullptr, nullptr);
    KyrVqBody::_KyrVqActivateTraces = bodyTraces_;
    EXPECT_TRUE(NoOwedMemberMet());
    // The order matters: rmdir accepts only an empty directory, and unlink does not remove "out",
    // so the inner directory is emptied and removed before the root.
    for (const std::string& name : FilesIn(directory_)) unlink((directory_ + "/" + name).c_str());
    rmdir(directory_.c_str());
    for (const std::string& name : FilesIn(root_)) unlink((root_ + "/" + name).c_str());
    rmdir(root_.c_str());
  }
  // The default follow tag of -1 means that no body is followed.
  void SwitchOn(bool traces, bool statistics, bool full, int followTag = -1) {
    KyrVqActivateTraces::SetSwitchesForTest(traces, statistics, full, followTag, directory_);
  }
  // The null topologies only raise the body's topology count, which the statistics use as a
  // weight; NewBody(10) is reported with 10 topologies without any geometry being built.
  KyrVqBody* NewBody(int nbTopologies = 0) {
    auto* body = KyrTestModel::Make(factory_, &KyrVqBody::CreationOrx)->CastToBody();
    for (int i = 0; i < nbTopologies; ++i) body->AddUpwardTopology(nullptr);
    return body;
  }

  KyrGeoFactory factory_;
  std::string root_, directory_;
  unsigned char bodyTraces_ = 0;
};

TEST_F(KyrVqActivateTracesTest, SwitchesOff_CollectNothingAndWriteNoFile) {
  // The directory passed is a usable one, so the absence of files below can only come from the
  // switches being off.
  KyrVqActivateTraces::SetSwitchesForTest(false, false, false, -1, directory_);
  KyrVqBody* body = NewBody(10);
  KyrVqActivateTraces::FullSteps_CreateBody(1, body, "made", 3);
  KyrVqActivateTraces::FullSteps_Freeze(body);
  KyrVqActivateTraces::Slow(body, body, nullptr, "IsInside");
  KyrVqActivateTraces::IsRunningTessOperator(body);
  KyrVqActivateTraces::Activate(body);
  EXPECT_FALSE(KyrVqActivateTraces::IsSwitchedOn());
  // With no activation recorded the ratio is 1, not 0 or a division by zero.
  EXPECT_DOUBLE_EQ(KyrVqActivateTraces::GetRatioActivate(), 1.0);
  // Later tests read index 0 for steps, 2 for slow calls and 3 for inverse cache lines.
  for (int which = 0; which < 4; ++which)
    EXPECT_EQ(KyrVqActivateTraces::BufferForTest(which), "") << which;
  KyrVqActivateTraces::Dump();
  KyrVqActivateTraces::AtExit();
  EXPECT_TRUE(FilesIn(directory_).empty());
  EXPECT_TRUE(FilesIn(root_) == std::vector<std::string>{"out"});
}

TEST_F(KyrVqActivateTracesTest, NoActivation_WritesNoFileEvenWithStepsAndSlowCalls) {
  SwitchOn(true, true, true);
  KyrVqBody* body = NewBody(4);
  KyrVqActivateTraces::FullSteps_CreateBody(0, body, nullptr, 0);
  KyrVqActivateTraces::Slow(body, body, nullptr, "IsInside");
  // Both buffers must hold text first; otherwise the missing files would only show that nothing
  // had been collected, not that Dump waits for an activation.
  EXPECT_NE(KyrVqActivateTraces::BufferForTest(0), "");
  EXPECT_NE(KyrVqActivateTraces::BufferForTest(2), "");
  KyrVqActivateTraces::Dump();
  EXPECT_TRUE(FilesIn(directory_).empty());
}

TEST_F(KyrVqActivateTracesTest, Ratios_TwoActivationsOfTenAndOneOfThirty) {
  SwitchOn(false, true, false);
  KyrVqBody* small = NewBody(10);
  KyrVqBody* large = NewBody(30);
  KyrVqActivateTraces::Activate(small);
  KyrVqActivateTraces::Activate(small);
  KyrVqActivateTraces::Activate(large);
  KyrVqActivateTraces::Slow(large, large, nullptr, "GetCellOrientation");
  // The ratio is weighted by topologies, not a plain mean of activations per body: (10 * 2 + 30 *
  // 1) / (10 + 30) = 50 / 40 = 1.25, where three activations over two bodies would give 1.5.
  EXPECT_DOUBLE_EQ(KyrVqActivateTraces::GetRatioActivate(), 1.25);

  KyrVqActivateTraces::AtExit();
  const std::string bodies = FileEndingWith(directory_, ".KyrOrxActivateStatistics.Bodies.csv");
  EXPECT_EQ(bodies.rfind("Factory,Body,NbTopology,NbActivate,NbSlow\n", 0), 0u);
  // A body without slow calls has an empty last column, not a zero.
  EXPECT_NE(bodies.find(",10,2,,"), std::string::npos) << bodies;
  EXPECT_NE(bodies.find(",30,1,1,"), std::string::npos) << bodies;
  EXPECT_NE(bodies.find(",,,,ActivateRatio,   1.25,\n"), std::string::npos) << bodies;
  // Complexity sums topologies times calls: 10 * 2 + 30 * 1 = 50 for activations, and 30 * 1 = 30
  // for the single slow call on the large body.
  EXPECT_NE(bodies.find(",,,,ActivateComplexity,50,\n"), std::string::npos) << bodies;
  EXPECT_NE(bodies.find(",,,,SlowComplexity,30,\n"), std::string::npos) << bodies;
  // Compares the whole file, so the header, the three leading blanks before 1.25 and the final
  // newline are all part of the expected format.
  EXPECT_EQ(FileEndingWith(directory_, ".KyrOrxActivateStatistics.Global.csv"),
            "_Scenario,ActivateRatio,ActivateComplexity,SlowComplexity\n\"\",   1.25,50,30,\n");
  const std::string steps = FileEndingWith(directory_, ".KyrOrxActivateStatistics.Steps.csv");
  // One step per activation; the slow call adds no Activate step.
  EXPECT_EQ(Occurrences(steps, ",Activate,"), 3);
  // Statistics alone write no per-activation dump and no slow file.
  EXPECT_EQ(FilesIn(directory_).size(), 3u);
  // The exit routine cleaned: a second dump has nothing to write.
  EXPECT_DOUBLE_EQ(KyrVqActivateTraces::GetRatioActivate(), 1.0);
}

TEST_F(KyrVqActivateTracesTest, Dump_FirstWriteTruncatesLaterOnesAppend) {
  SwitchOn(true, true, false);
  KyrVqBody* body = NewBody(2);
  KyrVqActivateTraces::Activate(body);
  KyrVqActivateTraces::Dump();
  // Drops the recorded activation, which is why the next Dump has nothing to write.
  KyrVqActivateTraces::Clean();
  KyrVqActivateTraces::Dump();  // nothing: no activation since the clean
  KyrVqActivateTraces::Activate(body);
  KyrVqActivateTraces::Dump();
  const std::string global = FileEndingWith(directory_, ".KyrOrxActivateStatistics.Global.csv");
  // Each effective dump writes its own header. Two headers show that the third Dump kept the text
  // of the first, and that the second Dump wrote nothing, as it would have made them three.
  EXPECT_EQ(Occurrences(global, "_Scenario,"), 2);
  const std::string dump = FileEndingWith(directory_, ".KyrOrxActivateTraces.Dump.csv");
  EXPECT_EQ(Occurrences(dump, "Body,Freeze,NbUpLinks,Step,Role"), 2);
  // Read against the header: the freeze field is empty, there are 2 up links, the step is 1, and a
  // body without a name has the role UnKnownBody.
  EXPECT_NE(dump.find(",,2,1,UnKnownBody,\n"), std::string::npos) << dump;
}

TEST_F(KyrVqActivateTracesTest, Files_LandInsideTheDirectoryWhateverTheScenarioNames) {
  // Two of the names carry ".." and slashes that would lead out of the directory if they were used
  // as path parts; the middle one is null.
  KyrOrxIsUnderNox::SetNames("../fw", nullptr, "../../up/scenario");
  SwitchOn(true, true, false);
  KyrVqBody* body = NewBody(1);
  KyrVqActivateTraces::Activate(body);
  KyrVqActivateTraces::Slow(body, body, nullptr, "IsInside");
  KyrVqActivateTraces::Dump();
  const std::vector<std::string> files = FilesIn(directory_);
  // Three statistics files, the activation dump and the slow file.
  EXPECT_EQ(files.size(), 5u);
  // Slashes become underscores and the null name leaves no gap: "../fw" gives ".._fw", then come a
  // dot and ".._.._up_scenario". The dots that remain are harmless without a slash.
  for (const std::string& name : files)
    EXPECT_EQ(name.rfind(".._fw..._.._up_scenario._", 0), 0u) << name;
  EXPECT_TRUE(FilesIn(root_) == std::vector<std::string>{"out"});
  const std::string slow = FileEndingWith(directory_, ".KyrOrxActivateTraces.Slow.csv");
  EXPECT_EQ(slow.rfind("Body,Owner,Inside,Context,Step\n", 0), 0u);
  // The null argument of Slow leaves the Inside column empty, just before the context IsInside and
  // step 1.
  EXPECT_NE(slow.find(",,IsInside,1,UnKnownBody,\n"), std::string::npos) << slow;
}

TEST_F(KyrVqActivateTracesTest, Dump_WithoutAUsableDirectoryWritesNothingAndCreatesNone) {
  for (const std::string& directory : {std::string(), root_ + "/missing"}) {
    KyrVqActivateTraces::SetSwitchesForTest(true, true, true, -1, directory);
    KyrVqActivateTraces::Activate(NewBody(1));
    KyrVqActivateTraces::AtExit();
    // This is the check that counts for the missing path: a directory created on the way would
    // appear next to "out", whereas FilesIn also answers empty for a directory that does not
    // exist.
    EXPECT_TRUE(FilesIn(root_) == std::vector<std::string>{"out"}) << directory;
    EXPECT_TRUE(FilesIn(directory_).empty());
  }
}

TEST_F(KyrVqActivateTracesTest, FullStepsCreateBody_KindNameAndRole) {
  SwitchOn(false, true, false);
  KyrVqBody* body = NewBody();
  struct Case {
    int kind;
    const char* name;
    int number;
    // Only kind 1 is written as Working; 0 and 2 both come out as Delayed.
    const char* expected;
  } cases[] = {
      {1, "Boolean", 7, "KyrGeoCreateBody(Working),"},
      {0, nullptr, 0, "KyrGeoCreateBody(Delayed),"},
      {2, "x", 1, "KyrGeoCreateBody(Delayed),"},
  };
  // Steps are numbered from 1 after the switches are set, so the three cases must start with "1,",
  // "2," and "3,".
  int step = 0;
  for (const Case& c : cases) {
    KyrVqActivateTraces::FullSteps_CreateBody(c.kind, body, c.name, c.number);
    const std::string& steps = KyrVqActivateTraces::BufferForTest(0);
    // Takes the last line with its newline. Starting at size - 2 skips the final newline: in
    // "a\nbc\n" the search starts at 3, finds 1 and yields "bc\n". For the very first line rfind
    // returns npos, and npos + 1 wraps to 0.
    const std::string line = steps.substr(steps.rfind('\n', steps.size() - 2) + 1);
    const std::string head = std::to_string(++step) + "," + c.expected;
    EXPECT_EQ(line.rfind(head, 0), 0u) << line;
    // The number is written even when it is 0, while a null name leaves an empty field.
    const std::string tail = ",UnKnownBody," + std::to_string(c.number) + "," +
                             (c.name ? c.name : "") + ",\n";
    EXPECT_EQ(line.substr(line.size() - tail.size()), tail) << line;
  }
  // A null body is ignored: the buffer still holds the three lines of the cases.
  KyrVqActivateTraces::FullSteps_CreateBody(1, nullptr, "none", 0);
  EXPECT_EQ(Occurrences(KyrVqActivateTraces::BufferForTest(0), "\n"), 3);
}

// A body made while the body trace flag is on gets its debug name and tells the traces.
TEST_F(KyrVqActivateTracesTest, BodyConstruction_WithTheTraceFlagIsNamedAndTraced) {
  SwitchOn(false, true, false);
  KyrVqBody::_KyrVqActivateTraces = 1;
  KyrVqBody* body = NewBody();
  ASSERT_NE(body->GetName(), nullptr);
  const std::string name = body->GetName()->CastToCharPtr();
  EXPECT_EQ(name.rfind("Unstream_#", 0), 0u);
  const std::string& steps = KyrVqActivateTraces::BufferForTest(0);
  EXPECT_NE(steps.find("KyrGeoCreateBody(Delayed),"), std::string::npos) << steps;
  // The debug name stands in the field that reads UnKnownBody for bodies made with the flag off,
  // followed by number 0 and no name.
  EXPECT_NE(steps.find("," + name + ",0,,\n"), std::string::npos) << steps;
}

TEST_F(KyrVqActivateTracesTest, FullStepsFreeze_ComparesWithEachOrigin) {
  SwitchOn(false, true, false);
  KyrVqBody::_KyrVqActivateTraces = 1;
  KyrVqBody* origin = NewBody();
  KyrVqBody* frozen = NewBody();
  frozen->AddOriginOfSmartLegacy(origin);  // not frozen yet: no step
  // Marks the end of the text written so far, so the substring below holds only what Freeze and
  // the second AddOriginOfSmartLegacy add.
  const size_t before = KyrVqActivateTraces::BufferForTest(0).size();
  frozen->Freeze();
  frozen->AddOriginOfSmartLegacy(frozen);  // frozen: the step is written
  const std::string line = KyrVqActivateTraces::BufferForTest(0).substr(before);
  EXPECT_NE(line.find(",FreezingCreated,"), std::string::npos) << line;
  // One comparison block for each origin: the other body and the frozen body itself. Both go on
  // the same line, hence the single newline expected below.
  EXPECT_EQ(Occurrences(line, " # ( "), 2) << line;
  // Against itself everything is common; against the other body nothing is.
  EXPECT_NE(line.find("with ChangeSet=(Common=0 New="), std::string::npos) << line;
  EXPECT_NE(line.find("New=0) "), std::string::npos) << line;
  EXPECT_NE(line.find("SmallCommonSet={ "), std::string::npos) << line;
  EXPECT_EQ(line.back(), '\n');
  EXPECT_EQ(Occurrences(line, "\n"), 1);
  frozen->Clear();
}

TEST_F(KyrVqActivateTracesTest, InverseCacheLine_ClosedBySummaryWithDeactivations) {
  SwitchOn(false, false, true);
  KyrVqBody* body = NewBody(3);
  KyrVqBody* other = NewBody(5);
  // Opens a line that stays unfinished; the observer calls feed its count and DeactivationSummary
  // ends it, so the calls must come in this order.
  KyrVqActivateTraces::FullSteps_EnsureInverseCache(body, "IsInside", nullptr);
  KyrVqActivateTraces::DeactivationObserver(other, body, nullptr);
  KyrVqActivateTraces::DeactivationObserver(other, body, nullptr);  // counted once
  KyrVqActivateTraces::DeactivationSummary(body);
  const std::string& text = KyrVqActivateTraces::BufferForTest(3);
  EXPECT_EQ(text.rfind("1,EnsureInverseCache,", 0), 0u) << text;
  EXPECT_NE(text.find(",UnKnownBody,3,IsInside,"), std::string::npos) << text;
  // The same body is passed to the observer twice and the total is still 2, so it counts calls and
  // not distinct bodies.
  EXPECT_EQ(Occurrences(text, "2 deactivations,"), 1) << text;
  EXPECT_EQ(text.back(), '\n');
  // Without a follow tag no body is followed.
  int reset = -1, modified = -1;
  // The counters start at -1, so the zeros checked next must have been written by this call.
  KyrVqActivateTraces::FollowCountsForTest(reset, modified);
  EXPECT_EQ(reset, 0);
  EXPECT_EQ(modified, 0);
}

// The orientation of a face in a shell that has no upward context is found by a downward search
// from the shell: a slow containment test. In the body's context it is read upward, untraced.
TEST_F(KyrVqActivateTracesTest, GetCellOrientation_OnlyTheDownwardSearchIsTracedAsSlow) {
  KyrTestBrep brep(factory_);
  const std::array<KyrVqFace*, 6> cube = brep.MakeUnitCube();
  KyrVqShell* shell = KyrTestCloseInShell(brep, cube);
  auto* face = static_cast<KyrCell*>(cube[2]->GetInterface());
  // Tracing starts only after the cube and shell are built, which keeps their construction out of
  // the buffers.
  SwitchOn(true, true, false);
  KyrVqBody::_KyrVqActivateTraces = 1;
  // A reference to the live buffer, not a copy: the same variable is empty after the first query
  // and filled after the second.
  const std::string& slow = KyrVqActivateTraces::BufferForTest(2);

  // Prepares the upward links in the body's context, so that the first query can be answered from
  // them and leaves the slow buffer empty.
  brep.Body()->EnsureInverseCache(brep.Body(), "Test", 0);
  short orientation = 0;
  EXPECT_TRUE(shell->GetCellOrientation(face, orientation, nullptr));
  EXPECT_EQ(orientation, 1);
  EXPECT_EQ(slow, "");

  // Takes the shell out of its upward context, which forces the second query onto the downward
  // search. The answer must stay the same.
  shell->Inactivate(1);
  ASSERT_FALSE(shell->IsActive());
  // Reset so that the 1 expected below has to come from the second query.
  orientation = 0;
  EXPECT_TRUE(shell->GetCellOrientation(face, orientation, nullptr));
  EXPECT_EQ(orientation, 1);
  EXPECT_EQ(Occurrences(slow, "\n"), 2) << slow;
  EXPECT_NE(slow.find(",GetCellOrientation,1,"), std::string::npos) << slow;
}

TEST_F(KyrVqActivateTracesTest, FollowTag_CountsTopologiesOfTheFollowedBody) {
  // Made before the switches are set, because its tag is needed as the follow tag.
  KyrVqBody* followed = NewBody();
  KyrVqBody* body = NewBody();
  SwitchOn(false, false, true, followed->GetTag());
  KyrVqActivateTraces::FullSteps_EnsureInverseCache(body, "Test", nullptr);
  // With a body as second argument the call counts as modified; the next two pass null there and
  // count as reset, giving 1 and 2.
  KyrVqActivateTraces::DeactivationObserver(followed, body, followed);
  KyrVqActivateTraces::DeactivationObserver(followed, nullptr, followed);
  KyrVqActivateTraces::DeactivationObserver(followed, nullptr, followed);
  // The third argument decides whether a call is counted: the followed body is passed first here
  // too, yet neither counter moves.
  KyrVqActivateTraces::DeactivationObserver(followed, nullptr, body);  // not followed
  int reset = 0, modified = 0;
  KyrVqActivateTraces::FollowCountsForTest(reset, modified);
  EXPECT_EQ(reset, 2);
  EXPECT_EQ(modified, 1);
}

}  // namespace
