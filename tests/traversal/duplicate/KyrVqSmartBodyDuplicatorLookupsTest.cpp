// The lookups of the smart body duplicator after a run (GetDuplicatedDomain, the old-version cell
// lookup, GetTouchedCells), its log filter, the declaration of its inputs and output and its
// dump.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqLump.h"
#include "KyrVqShell.h"
#include "KyrVqSmartBodyDuplicator.h"
#include "KyrVqTopology.h"
#include "KyrVqduplicateManager.h"
#include "KyrReplayDump.h"

namespace {

// The dump's name of a lying-on mode of the duplicator.
const char* LyingOnName(int mode) {
  // A value that matches neither constant reads as NOCOPY, so an unexpected mode shows up as a
  // text mismatch and not as an error.
  if (mode == KyrVqduplicateManager::kDuplicateLyingOn) return "COPY";
  if (mode == KyrVqduplicateManager::kRelinkLyingOn) return "TRANSFERT";
  return "NOCOPY";
}

// A frozen closed cube whose face 2 is touched, duplicated into a new body.
class KyrVqSmartBodyDuplicatorLookups : public ::testing::Test {
 protected:
  // The hooks are reset first so that a later Count() holds only the reports of this test. The
  // cube is left unfrozen and untouched here: tests that never call Run() see a duplicator with no
  // copies yet.
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    cube_ = brep_.MakeClosedCube();
    result_ = KyrTestModel::Make(factory_, &KyrVqBody::CreationOrx)->CastToBody();
    smart_ = new KyrVqSmartBodyDuplicator(&factory_, brep_.Body(), result_, nullptr);
  }
  // TearDown comes before the members are destroyed, so the duplicator lets go of its bodies while
  // the factory and the cube still exist.
  void TearDown() override { smart_->Release(); }
  // The lump is completed before the face is touched, so the touch falls on a frozen cube.
  // RunOperator() answers 1 on success. A failed ASSERT here leaves only this helper; the calling
  // test goes on.
  void Run() {
    cube_.lump->Completed(1, "Lump::Freeze()", nullptr);
    cube_.faces[2]->Touch(brep_.BodyItf());
    ASSERT_EQ(smart_->RunOperator(), 1);
  }
  // The cast is unchecked: pass only topology whose interface is a KyrDomain, as the loops, shells
  // and lump are here.
  static KyrDomain* Itf(KyrVqTopology* domain) {
    return static_cast<KyrDomain*>(domain->GetInterface());
  }

  // Declared ahead of brep_, which is initialised from it; members are built in this order and
  // destroyed in reverse.
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid cube_;
  KyrVqBody* result_ = nullptr;
  KyrVqSmartBodyDuplicator* smart_ = nullptr;
};

TEST_F(KyrVqSmartBodyDuplicatorLookups, GetDuplicatedDomain_AnswersTheImageOfEachDomain) {
  Run();
  // The lookup answers an interface, so it is turned back into its implementation to be compared
  // with the face of the cube.
  auto* copyFace = KyrOrxTopologyImpl::GetImplementVqFace(
      smart_->GetDuplicatedCell(static_cast<KyrCell*>(cube_.faces[2]->GetInterface())));
  ASSERT_NE(copyFace, nullptr);
  ASSERT_NE(copyFace, cube_.faces[2]);

  // The loop of the touched face answers a loop of its copy; an untouched face's loop itself.
  const std::vector<KyrVqLoop*> loops = KyrTestBrep::Loops(cube_.faces[2]);
  const std::vector<KyrVqLoop*> copyLoops = KyrTestBrep::Loops(copyFace);
  // Both sizes are asserted before element 0 is read; with one loop on each side the pairing is
  // unambiguous.
  ASSERT_EQ(loops.size(), 1u);
  ASSERT_EQ(copyLoops.size(), 1u);
  EXPECT_EQ(smart_->GetDuplicatedDomain(Itf(loops[0])), Itf(copyLoops[0]));
  KyrVqLoop* untouched = KyrTestBrep::Loops(cube_.faces[0])[0];
  EXPECT_EQ(smart_->GetDuplicatedDomain(Itf(untouched)), Itf(untouched));

  // Every domain answers the interface of what FindNext gives, and the result body reaches it.
  std::vector<KyrVqTopology*> domains = {cube_.lump, cube_.shells[0]};
  for (KyrVqFace* face : cube_.faces)
    for (KyrVqLoop* loop : KyrTestBrep::Loops(face)) domains.push_back(loop);
  KyrListPtrKyrDomain shells;
  result_->GetAllDomains(2, 3, shells);
  for (KyrVqTopology* domain : domains) {
    EXPECT_EQ(smart_->GetDuplicatedDomain(Itf(domain)), Itf(smart_->FindNext(domain)));
  }
  ASSERT_EQ(shells.Size(), 1);
  // The Kyr lists count from 1 and the vectors of the cube from 0, so shells[1] and
  // cube_.shells[0] are both the first shell.
  EXPECT_EQ(smart_->GetDuplicatedDomain(Itf(cube_.shells[0])), shells[1]);

  // Null gives null without a report, so the hook count stays 0.
  EXPECT_EQ(smart_->GetDuplicatedDomain(nullptr), nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST_F(KyrVqSmartBodyDuplicatorLookups, OldVersionLookupAndTouchedCells_FollowTheCopies) {
  Run();
  for (short dimension = 0; dimension <= 3; ++dimension) {
    KyrListPtrKyrCell cells;
    brep_.Body()->GetAllCells(cells, dimension);
    for (int i = 1; i <= cells.Size(); ++i)
      EXPECT_EQ(smart_->GetDuplicatedCellOldVersion(cells[i]), smart_->GetDuplicatedCell(cells[i]));
  }
  EXPECT_EQ(smart_->GetDuplicatedCellOldVersion(nullptr), nullptr);

  // The inputs of the copies, the last copied first; each has a copy, and nothing else has one.
  KyrListPtrOf<KyrVqTopology> touched;
  // This stale entry shows that GetTouchedCells clears the list: if it were kept, the size would
  // be one more than the number of duplications.
  touched.Append(cube_.faces[0]);  // emptied first
  smart_->GetTouchedCells(touched);
  ASSERT_EQ(touched.Size(), smart_->GetNbDuplications());
  ASSERT_GE(touched.Size(), 2);  // the face and the volume at least
  bool faceListed = false;
  for (int i = 1; i <= touched.Size(); ++i) {
    EXPECT_NE(smart_->FindNext(touched[i]), touched[i]);
    faceListed = faceListed || touched[i] == cube_.faces[2];
  }
  EXPECT_TRUE(faceListed);
  KyrVqTopology* copyOfLast = KyrTestModel::Make(factory_, &KyrVqFace::CreationOrx);
  // Face 5 was not touched, so it gets its entry by hand. Being the newest, it must then come out
  // at index 1.
  smart_->LogDuplication(cube_.faces[5], copyOfLast);
  smart_->GetTouchedCells(touched);
  ASSERT_EQ(touched.Size(), smart_->GetNbDuplications());
  EXPECT_EQ(touched[1], cube_.faces[5]);
}

// The steps share one duplicator and build on each other, so their order matters: each count
// includes what the earlier steps left.
TEST_F(KyrVqSmartBodyDuplicatorLookups, LogFilter_KeepsAtMostFourteenDistinctValues) {
  struct Step {
    const char* name;
    unsigned value;  // 0: reset instead of add
    int answer;
    int count;
  };
  std::vector<Step> steps = {{"First", 7u, 1, 1}, {"Repeated", 7u, 1, 1}, {"Second", 9u, 1, 2}};
  // Two values are held already, so v = 100 brings the count to 100 - 97 = 3 and v = 111 brings it
  // to 14, the limit.
  for (unsigned v = 100; v < 112; ++v) steps.push_back({"Filling", v, 1, static_cast<int>(v - 97)});
  // At the limit a new value is refused with 0, while a value already held still answers 1; the
  // count stays 14 in both cases.
  steps.push_back({"FullNewValue", 500u, 0, 14});
  steps.push_back({"FullPresentValue", 9u, 1, 14});
  steps.push_back({"Reset", 0u, 0, 0});
  steps.push_back({"AfterReset", 500u, 1, 1});
  for (const Step& step : steps) {
    SCOPED_TRACE(std::string(step.name) + " " + std::to_string(step.value));
    // The answer of a reset row is not looked at; only its count is.
    if (step.value == 0) {
      smart_->ResetLogFilter();
    } else {
      EXPECT_EQ(smart_->AddLogFilter(step.value), step.answer);
    }
    EXPECT_EQ(smart_->GetNbLogFilters(), step.count);
  }
  // Filters are indexed from 0, unlike the Kyr lists. After the reset 500 is the only one, and an
  // index past the end or below zero gives 0.
  EXPECT_EQ(smart_->GetLogFilter(0), 500u);
  EXPECT_EQ(smart_->GetLogFilter(1), 0u);
  EXPECT_EQ(smart_->GetLogFilter(-1), 0u);
}

TEST_F(KyrVqSmartBodyDuplicatorLookups, Declaration_InitialBodiesInCopyModeAndTheResultOut) {
  // The declaration is called directly, without Run(), so the input and output bodies must be
  // known from construction alone.
  smart_->RequireDefinitionOfInputAndOutputObjects();
  EXPECT_TRUE(smart_->IsFullyDefinedForInputAndOutputObjects());
  KyrListPtrKyrBody inputs;
  smart_->GetInputBodies(inputs);
  ASSERT_EQ(inputs.Size(), 1);
  EXPECT_EQ(inputs[1], brep_.BodyItf());
  EXPECT_EQ(smart_->GetOutputBody(), result_->GetInterface());
}

TEST_F(KyrVqSmartBodyDuplicatorLookups, Dump_WritesTheOptionsAndTheCopies) {
  smart_->SetFullDuplication(1);
  smart_->SetDuplicateLyingOn(1);
  smart_->AddLogFilter(3);
  smart_->AddLogFilter(12);
  KyrOrxOutput out;
  smart_->Dump(out);
  // The lying-on and no-touch texts are built from the getters, so this checks that the dump
  // agrees with the current settings. The filters are expected in the order they were added, 3
  // then 12.
  const std::string own =
      " Body where copy is done  = " + std::to_string(KyrReplayDump::TagOf(smart_->GetResultBody())) +
      "\n Body copied =  { " + std::to_string(KyrReplayDump::TagOf(brep_.BodyItf())) +
      " }.\n Duplication mode of Edges/Vertices is FULL\n Duplication of LyingOn Links is " +
      LyingOnName(smart_->GetDuplicateLyingOn()) + "\n Filters = { 3 12 }.\n" +
      " OptimizedInCaseOfNoTouch  is " + (smart_->IsOptimizedInCaseOfNoTouch() ? "TRUE" : "FALSE") +
      "\n";
  const std::string text = out.GetText();
  // Guards the subtraction below: the sizes are unsigned, and a text shorter than the expected one
  // would wrap round to a huge start position.
  ASSERT_GE(text.size(), own.size());
  // Only the tail is compared exactly; of what precedes it, the test asks no more than that the
  // operator name appears somewhere.
  EXPECT_EQ(text.substr(text.size() - own.size()), own) << text;
  EXPECT_NE(text.find("TopSmartBodyDuplicator"), std::string::npos) << text;

  // No filter and the other lying-on modes.
  for (int mode : {0, KyrVqduplicateManager::kDuplicateLyingOn,
                   KyrVqduplicateManager::kRelinkLyingOn}) {
    // A fresh duplicator for each mode, because smart_ already carries filters and full
    // duplication, which would change the lines looked for.
    auto* plain = new KyrVqSmartBodyDuplicator(&factory_, brep_.Body(), result_, nullptr);
    plain->SetDuplicateLyingOn(mode);
    KyrOrxOutput dump;
    plain->Dump(dump);
    plain->Release();
    EXPECT_NE(dump.GetText().find(" Duplication mode of Edges/Vertices is DEFAULT\n"
                                  " Duplication of LyingOn Links is " +
                                  std::string(LyingOnName(mode)) + "\n No Filter defined.\n"),
              std::string::npos)
        << dump.GetText();
  }
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);

  // smart_ was never run in this test, so its table is still empty and the output is the count
  // line alone.
  KyrOrxOutput none;
  smart_->DumpOutput(none);
  EXPECT_EQ(none.GetText(), "NumberOfDuplications : 0\n");
  KyrVqTopology* copy = KyrTestModel::Make(factory_, &KyrVqFace::CreationOrx);
  // One logged pair adds one line, the tag of the input, an arrow and the tag of the copy, and
  // raises the count to 1.
  smart_->LogDuplication(cube_.faces[1], copy);
  KyrOrxOutput one;
  smart_->DumpOutput(one);
  EXPECT_EQ(one.GetText(), "NumberOfDuplications : 1\n  " +
                               std::to_string(cube_.faces[1]->GetTag()) + " -> " +
                               std::to_string(copy->GetTag()) + "\n");
}

}  // namespace
