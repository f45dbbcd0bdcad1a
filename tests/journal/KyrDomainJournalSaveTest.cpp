// The debug save of the journal-of-domains run: with the save switch on, the output body and the
// input bodies are written to the test scenario's output before the journal is computed, and a
// save that cannot be made stops the run.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrEnvironment.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObjectsLoad.h"
#include "KyrListTypes.h"
#include "KyrOrxIsUnderNox.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxMemoryStream.h"
#include "KyrOrxOutput.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopJournalTools.h"
#include "KyrVqFace.h"

namespace {

// The breps hand out implementation faces, while the journal and the body lists work with
// interface objects, so each face goes through this cast before it is reported.
KyrCell* Itf(KyrVqFace* face) { return static_cast<KyrCell*>(face->GetInterface()); }

// Two cubes stand for the inputs and a third for the output of an operation. The journal ties them
// together face by face, and both tests run the same computation on it, differing only in whether
// a scenario output is set.
class KyrDomainJournalSaveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    KyrOrxDebugAvailableHooks::Force(1);
    setenv("KyrComputeJournalOfDomains_Save", "1", 1);
    // Must follow the setenv: switch values remembered from an earlier read are dropped here, so
    // the next read sees the new one. TearDown repeats it after unsetenv for the same reason.
    KyrReadOnceHooks::ForgetAll();
    // The process id keeps test processes running at the same time out of each other's directory.
    directory_ =
        std::filesystem::temp_directory_path() / ("journal50_save_" + std::to_string(::getpid()));
    std::filesystem::create_directories(directory_);
    first_.MakeClosedCube();
    second_.MakeClosedCube();
    merged_.MakeClosedCube();
    configuration_ = new KyrSoftwareConfiguration();
    journal_ = std::make_unique<KyrOrxJournalList>(configuration_);
    // The three cubes are built by the same call, so index f names the matching face in each. For
    // f = 0, face 0 of both inputs is reported as absorbed into face 0 of the merged cube.
    for (size_t f = 0; f < merged_.Faces().size(); ++f) {
      KyrListPtrKyrIOrxObject olds;
      olds.Append(Itf(first_.Faces()[f]));
      olds.Append(Itf(second_.Faces()[f]));
      KyrListPtrKyrIOrxObject news;
      news.Append(Itf(merged_.Faces()[f]));
      journal_->Report(KyrOrxJournal::Absorption, olds, news);
    }
    inputs_.Append(first_.BodyItf());
    inputs_.Append(second_.BodyItf());
    KyrOrxOutput::RedirectStandardToStrings(true);
  }
  void TearDown() override {
    KyrOrxOutput::RedirectStandardToStrings(false);
    // Clears the stem set by a test; the test without scenario output relies on none being left
    // over.
    KyrOrxIsUnderNox::SetOutput(nullptr);
    unsetenv("KyrComputeJournalOfDomains_Save");
    KyrOrxDebugAvailableHooks::Force(-1);
    KyrReadOnceHooks::ForgetAll();
    // The journal was built on the configuration, so it goes before the fixture gives up its
    // reference.
    journal_.reset();
    configuration_->Release();
    std::filesystem::remove_all(directory_);
    EXPECT_TRUE(NoOwedMemberMet());
  }

  // Ownership of the journal made passes to the caller's pointer, which ends up null when the run
  // makes none.
  int Compute(std::unique_ptr<KyrOrxJournalList>& domains) {
    KyrOrxJournalList* made = nullptr;
    const int answer = KyrTopJournalTools::ComputeJournalOfDomains(inputs_, merged_.BodyItf(),
                                                                   journal_.get(), made);
    domains.reset(made);
    return answer;
  }

  std::filesystem::path directory_;
  // Declared before the breps, which take it in their initializers; members are destroyed in
  // reverse order, so it also outlives them.
  KyrGeoFactory factory_;
  KyrTestBrep first_{factory_};
  KyrTestBrep second_{factory_};
  KyrTestBrep merged_{factory_};
  KyrSoftwareConfiguration* configuration_ = nullptr;
  std::unique_ptr<KyrOrxJournalList> journal_;
  KyrListPtrKyrBody inputs_;
};

// The saved file reads back as three bodies (the output, then both inputs), and the journal of
// domains is computed all the same.
TEST_F(KyrDomainJournalSaveTest, TheBodiesAreSavedUnderTheScenarioOutput) {
  // A file name prefix, not a directory: the save appends to it, giving
  // "run_ComputeJournalOfDomains.NOrx" inside the test directory.
  const std::string stem = (directory_ / "run").string();
  KyrOrxIsUnderNox::SetOutput(stem.c_str());
  std::unique_ptr<KyrOrxJournalList> domains;
  ASSERT_EQ(Compute(domains), 0);
  ASSERT_NE(domains, nullptr);
  const std::string trace = KyrOrxOutput::GetOut().GetText();
  const std::string name = stem + "_ComputeJournalOfDomains.NOrx";
  EXPECT_NE(trace.find("<< STREAM INPUTS AND RESULT BODIES  >>"), std::string::npos) << trace;
  EXPECT_NE(trace.find("Save In File : " + name + " :  SUCCEEDED "), std::string::npos) << trace;

  std::ifstream file(name, std::ios::binary);
  ASSERT_TRUE(file.good());
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                             std::istreambuf_iterator<char>());
  KyrOrxMemoryStream stream(bytes.data(), bytes.size());
  // A separate factory receives the loaded objects, apart from the one that holds the saved
  // bodies.
  KyrGeoFactory target;
  KyrListPtrKyrIOrxObject loaded;
  ASSERT_EQ(KyrIOrxObjectsLoad::Load(stream, target, loaded), KyrIOrxObjectsLoad::kLoaded);
  ASSERT_EQ(loaded.Size(), 3);
  for (KyrIOrxObject* object : loaded) EXPECT_NE(dynamic_cast<KyrBody*>(object), nullptr);
}

// Without a scenario output there is nowhere to save: the run stops, nothing is computed and
// no file is written.
TEST_F(KyrDomainJournalSaveTest, WithoutScenarioOutputTheRunStops) {
  std::unique_ptr<KyrOrxJournalList> domains;
  EXPECT_NE(Compute(domains), 0);
  EXPECT_EQ(domains, nullptr);
  const std::string trace = KyrOrxOutput::GetOut().GetText();
  // With no stem the name starts at the underscore, making it a relative path; the check below
  // therefore looks in the working directory.
  EXPECT_NE(trace.find("Save In File : _ComputeJournalOfDomains.NOrx :  FAILED "),
            std::string::npos)
      << trace;
  EXPECT_FALSE(std::filesystem::exists("_ComputeJournalOfDomains.NOrx"));
}

}  // namespace
