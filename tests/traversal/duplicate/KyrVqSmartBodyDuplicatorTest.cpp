// The smart body duplicator: its options and the settings read at construction, the table of
// copies (FindNext, LogDuplication and the references it holds), the vertices with sharpness
// data, and the interface it presents.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "KyrBody.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxSmartBodyDuplicator.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestModel.h"
#include "KyrTopData.h"
#include "KyrVqBody.h"
#include "KyrVqSmartBodyDuplicator.h"
#include "KyrVqVertex.h"

namespace {

// Two separate empty bodies from one factory. Each test creates its own duplicator and must
// release it, since the fixture does not hold one.
class KyrVqSmartBodyDuplicatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    input_ = NewBody();
    result_ = NewBody();
  }
  KyrVqBody* NewBody() {
    return KyrTestModel::Make(factory_, &KyrVqBody::CreationOrx)->CastToBody();
  }
  KyrVqVertex* NewVertex() {
    return KyrTestModel::Make(factory_, &KyrVqVertex::CreationOrx)->CastToVertex();
  }

  KyrGeoFactory factory_;
  KyrVqBody* input_ = nullptr;
  KyrVqBody* result_ = nullptr;
};

TEST_F(KyrVqSmartBodyDuplicatorTest, Construction_ListsTheInputAndHoldsBothBodies) {
  // The counts are taken before construction, so the checks measure only what the duplicator adds:
  // one reference on each body, given back at its release.
  const unsigned long inputRefs = input_->GetRefCount();
  const unsigned long resultRefs = result_->GetRefCount();
  auto* smart = new KyrVqSmartBodyDuplicator(&factory_, input_, result_, KyrTopData());
  KyrListPtrKyrBody bodies;
  smart->GetInitialBodies(bodies);
  ASSERT_EQ(bodies.Size(), 1);
  EXPECT_EQ(bodies[1], input_->GetInterface());
  EXPECT_EQ(smart->GetDuplicatedVqBody(), result_);
  EXPECT_EQ(input_->GetRefCount(), inputRefs + 1);
  EXPECT_EQ(result_->GetRefCount(), resultRefs + 1);
  smart->AddInitialBody(static_cast<KyrBody*>(input_->GetInterface()));  // listed already
  smart->AddInitialBody(nullptr);
  // The same list is passed again. Its size stays 1, so the getter refills the list instead of
  // appending, and neither the repeated body nor the null was added.
  smart->GetInitialBodies(bodies);
  EXPECT_EQ(bodies.Size(), 1);
  EXPECT_EQ(smart->GetFullDuplication(), 0);
  EXPECT_TRUE(smart->TransferTouch());
  EXPECT_FALSE(smart->GetActivationVIF());
  smart->Release();
  EXPECT_EQ(input_->GetRefCount(), inputRefs);
  EXPECT_EQ(result_->GetRefCount(), resultRefs);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// The input is null here too, yet a single report is expected: only the missing result body
// counts. The object is still usable, and its getters answer null.
TEST_F(KyrVqSmartBodyDuplicatorTest, Construction_WithoutResultIsReported) {
  auto* smart = new KyrVqSmartBodyDuplicator(&factory_, nullptr, nullptr, KyrTopData());
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  EXPECT_EQ(smart->GetResultBody(), nullptr);
  EXPECT_EQ(smart->GetDuplicatedVqBody(), nullptr);
  smart->Release();
}

// The configuration levels decide the lying-on mode and the no-touch shortcut.
struct LevelRow {
  const char* name;
  // Only this field can select the case without a configuration; a -2 in optimizedLevel just means
  // that no level is set.
  int lyingOnLevel;    // -1: the configuration's own (newest) level; -2: no configuration
  int optimizedLevel;  // the same
  int lyingOnMode;
  bool optimized;
};
// GoogleTest finds this by argument lookup and prints the row's name in its messages instead of
// the raw bytes of the struct.
void PrintTo(const LevelRow& row, std::ostream* os) { *os << row.name; }

class KyrVqSmartBodyDuplicatorLevelTest : public KyrVqSmartBodyDuplicatorTest,
                                          public ::testing::WithParamInterface<LevelRow> {};

TEST_P(KyrVqSmartBodyDuplicatorLevelTest, Settings_FollowTheConfigurationLevels) {
  const LevelRow& row = GetParam();
  auto* configuration = new KyrSoftwareConfiguration();
  // Negative values skip the call, so the configuration keeps its own level.
  if (row.lyingOnLevel >= 0)
    configuration->SetOrxLevel("Orx_Versionning_SmartDuplicate_LyingOnLinks", row.lyingOnLevel);
  if (row.optimizedLevel >= 0)
    configuration->SetOrxLevel("Orx_Versionning_SmartDuplicate_OptimizedInCaseOfNoTouch",
                               row.optimizedLevel);
  // The configuration is created in every row and released at the end, even where the duplicator
  // is given none.
  KyrTopData data(row.lyingOnLevel == -2 ? nullptr : configuration);
  auto* smart = new KyrVqSmartBodyDuplicator(&factory_, input_, result_, data);
  EXPECT_EQ(smart->GetDuplicateLyingOn(), row.lyingOnMode);
  EXPECT_EQ(smart->IsOptimizedInCaseOfNoTouch(), row.optimized);
  smart->Release();
  configuration->Release();
}

// The lying-on level is inclusive: one below it gives mode 2, the level itself mode 1. Each row
// lowers at most one setting, so LyingOnBelow keeps the shortcut on and OptimizedBelow keeps mode
// 1. With no configuration both fall back, to mode 2 and no shortcut.
INSTANTIATE_TEST_SUITE_P(
    Cases, KyrVqSmartBodyDuplicatorLevelTest,
    ::testing::Values(
        LevelRow{"NoConfiguration", -2, -2, 2, false}, LevelRow{"Newest", -1, -1, 1, true},
        LevelRow{"LyingOnBelow", KyrOrxVersionLevel_SmartDuplicate_LyingOnLinks - 1, -1, 2, true},
        LevelRow{"LyingOnAt", KyrOrxVersionLevel_SmartDuplicate_LyingOnLinks, -1, 1, true},
        LevelRow{"OptimizedBelow", -1,
                 KyrOrxVersionLevel_SmartDuplicate_OptimizedInCaseOfNoTouch - 1, 1, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A null last argument selects the constructor that takes its initial shortcut setting from the
// environment, so the first check needs KyrSmartOptimizedInCaseOfNoTouch to be unset or 0.
TEST_F(KyrVqSmartBodyDuplicatorTest, Options_SetAndForbidTheShortcut) {
  auto* smart = new KyrVqSmartBodyDuplicator(&factory_, input_, result_, nullptr);
  EXPECT_FALSE(smart->IsOptimizedInCaseOfNoTouch());
  smart->SetOptimizedInCaseOfNoTouch();
  EXPECT_TRUE(smart->IsOptimizedInCaseOfNoTouch());
  KyrSmartBodyDuplicator_ForbidOptimizedInCaseOfNoTouch(smart);
  EXPECT_FALSE(smart->IsOptimizedInCaseOfNoTouch());
  // Null is accepted and does nothing.
  KyrSmartBodyDuplicator_ForbidOptimizedInCaseOfNoTouch(nullptr);
  smart->SetFullDuplication(1);
  smart->TransferTouch(false);
  smart->SetDuplicateLyingOn(1);
  EXPECT_EQ(smart->GetFullDuplication(), 1);
  EXPECT_FALSE(smart->TransferTouch());
  EXPECT_EQ(smart->GetDuplicateLyingOn(), 1);
  smart->Release();
}

TEST(KyrVqSmartBodyDuplicatorEnvironment, OlderConstructor_ReadsTheNoTouchVariableOnce) {
  struct Row {
    const char* value;
    // Serves both as the expected setting and as the exit code the child process must end with.
    int optimized;
  };
  for (const Row row : {Row{"1", 1}, Row{"10", 1}, Row{"0", 0}, Row{nullptr, 0}}) {
    // The body runs in a child process, so its changes to the environment do not reach the other
    // tests. For "10" the first duplicator has the shortcut on, the variable is then set to "0",
    // and the second must still have it on: exit code 1. Code 9 means the two differ, so the
    // variable was read again.
    EXPECT_EXIT(
        {
          if (row.value)
            ::setenv("KyrSmartOptimizedInCaseOfNoTouch", row.value, 1);
          else
            ::unsetenv("KyrSmartOptimizedInCaseOfNoTouch");
          KyrGeoFactory factory;
          KyrVqBody* body = KyrTestModel::Make(factory, &KyrVqBody::CreationOrx)->CastToBody();
          auto* first = new KyrVqSmartBodyDuplicator(&factory, nullptr, body, nullptr);
          ::setenv("KyrSmartOptimizedInCaseOfNoTouch", row.optimized ? "0" : "1", 1);
          auto* second = new KyrVqSmartBodyDuplicator(&factory, nullptr, body, nullptr);
          const bool same =
              first->IsOptimizedInCaseOfNoTouch() == second->IsOptimizedInCaseOfNoTouch();
          std::exit(same ? (first->IsOptimizedInCaseOfNoTouch() ? 1 : 0) : 9);
        },
        ::testing::ExitedWithCode(row.optimized), "")
        << (row.value ? row.value : "unset");
  }
}

// The table of copies --------------------------------------------------------------------------

TEST_F(KyrVqSmartBodyDuplicatorTest, LogDuplication_FirstCopyKeptWithOneReferenceEach) {
  auto* smart = new KyrVqSmartBodyDuplicator(&factory_, input_, result_, nullptr);
  KyrVqVertex* input = NewVertex();
  KyrVqVertex* copy = NewVertex();
  KyrVqVertex* other = NewVertex();
  const unsigned long inputRefs = input->GetRefCount();
  const unsigned long copyRefs = copy->GetRefCount();
  EXPECT_EQ(smart->FindNext(input), input);  // nothing recorded yet
  smart->LogDuplication(input, copy);
  // A second copy for the same input is dropped: FindNext keeps answering the first, and the
  // dropped one gains no reference.
  smart->LogDuplication(input, other);
  EXPECT_EQ(smart->FindNext(input), copy);
  // A copy is not itself an input of the table, so looking it up gives it back unchanged.
  EXPECT_EQ(smart->FindNext(copy), copy);
  EXPECT_EQ(smart->GetNbDuplications(), 1);
  EXPECT_EQ(input->GetRefCount(), inputRefs + 1);
  EXPECT_EQ(copy->GetRefCount(), copyRefs + 1);
  // Compared with copyRefs because both vertices were made the same way and so start with equal
  // counts.
  EXPECT_EQ(other->GetRefCount(), copyRefs);

  // A null input or an object logged as its own copy is skipped silently, without an entry or a
  // report.
  smart->LogDuplication(nullptr, copy);  // nothing
  smart->LogDuplication(other, other);   // nothing
  EXPECT_EQ(smart->GetNbDuplications(), 1);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  // The null lookup is different: it answers null and also adds one report.
  EXPECT_EQ(smart->FindNext(nullptr), nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);

  // Releasing the duplicator empties its table, so the references on the input and on the copy
  // both go back to where they started.
  smart->Release();
  EXPECT_EQ(input->GetRefCount(), inputRefs);
  EXPECT_EQ(copy->GetRefCount(), copyRefs);
}

TEST_F(KyrVqSmartBodyDuplicatorTest, LogDuplication_NullCopyIsReportedAndGivesTheObjectBack) {
  auto* smart = new KyrVqSmartBodyDuplicator(&factory_, input_, result_, nullptr);
  KyrVqVertex* input = NewVertex();
  smart->LogDuplication(input, nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  // The entry is made despite the null copy, so the number of duplications can exceed the number
  // of real copies. FindNext then falls back to the input and does not hand out null.
  EXPECT_EQ(smart->GetNbDuplications(), 1);
  EXPECT_EQ(smart->FindNext(input), input);
  smart->Release();
}

TEST_F(KyrVqSmartBodyDuplicatorTest, VerticesWithSharpnessData_NullIgnored) {
  auto* smart = new KyrVqSmartBodyDuplicator(&factory_, input_, result_, nullptr);
  ASSERT_NE(smart->GetListOfVerticesWithSharpnessData(), nullptr);
  KyrVqVertex* vertex = NewVertex();
  smart->AddVertexWithSharpnessData(vertex);
  smart->AddVertexWithSharpnessData(nullptr);
  // The size is asserted first, as the entry is read at index 1, the first position of these
  // lists.
  ASSERT_EQ(smart->GetListOfVerticesWithSharpnessData()->Size(), 1);
  EXPECT_EQ((*smart->GetListOfVerticesWithSharpnessData())[1], vertex);
  smart->Release();
}

TEST_F(KyrVqSmartBodyDuplicatorTest, QueryInterface_PresentsTheInterfaceCountedOnTheDuplicator) {
  auto* smart = new KyrVqSmartBodyDuplicator(&factory_, input_, result_, nullptr);
  void* out = nullptr;
  ASSERT_EQ(smart->QueryInterface(KyrIOrxSmartBodyDuplicator::ClassIID(), &out), KYR_S_OK);
  auto* itf = static_cast<KyrIOrxSmartBodyDuplicator*>(out);
  // One reference from new and one taken by QueryInterface: the interface has no count of its own.
  EXPECT_EQ(smart->GetRefCount(), 2u);
  EXPECT_EQ(itf->GetImplementation(), smart);
  // Set through the interface and read from both sides, which shows that the option is stored
  // once, in the duplicator.
  itf->SetFullDuplication(1);
  EXPECT_EQ(smart->GetFullDuplication(), 1);
  EXPECT_EQ(itf->GetFullDuplication(), 1);
  // Gives back the reference of the query and answers the 1 that remains, so smart is still alive
  // for the next call and needs its own release.
  EXPECT_EQ(itf->Release(), 1u);
  EXPECT_EQ(smart->QueryInterface(KyrGUID::FromName("IID_Nothing"), &out), KYR_E_NOINTERFACE);
  smart->Release();
}

}  // namespace
