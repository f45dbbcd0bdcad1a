// The platform's journal completion: its setters append or replace, GetResult hands the result
// journal over, the destructor frees an untaken result but never the given journal, and the
// creation function answers null while no library registers its maker.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "KyrListTypes.h"
#include "KyrOrxFunctionRegistry.h"
#include "KyrOrxJournalCompletion.h"
#include "KyrOrxJournalList.h"
#include "KyrSoftwareConfiguration.h"

class KyrBody;

namespace {

// A completion whose Run makes a new result journal when the journal is not modifiable.
class CopyingCompletion : public KyrOrxJournalCompletion {
 public:
  explicit CopyingCompletion(KyrSoftwareConfiguration* configuration) {
    SetConfiguration(configuration);
  }
  void Run() override {
    resultJournal_ = journalIsModifiable_ ? journal_ : new KyrOrxJournalList(configuration_);
  }
};

KyrBody* FakeBody(int i) { return reinterpret_cast<KyrBody*>(static_cast<std::intptr_t>(16 * i)); }

TEST(KyrOrxJournalCompletion, Setters_AppendBodiesAndReplaceTheRest) {
  CopyingCompletion completion(nullptr);
  KyrListPtrKyrBody two;
  two.Append(FakeBody(2));
  two.Append(FakeBody(3));
  completion.SetBody(FakeBody(1));
  completion.SetBodiesList(two);
  completion.SetOtherBodiesList(two);
  completion.SetOtherBodiesList(two);
  completion.SetOldOutput(FakeBody(4));
  completion.SetOldOutput(FakeBody(5));
  completion.SetOperationType(KyrOrxJournalCompletion::kForeignDeletionDeactivation);
  completion.SetJournalIsModifiable(1);
  ASSERT_EQ(completion.GetInputBodies().Size(), 3);
  EXPECT_EQ(completion.GetInputBodies()[1], FakeBody(1));
  EXPECT_EQ(completion.GetInputBodies()[3], FakeBody(3));
  EXPECT_EQ(completion.GetOtherBodies().Size(), 4);
  EXPECT_EQ(completion.GetOldOutput(), FakeBody(5));
  EXPECT_EQ(completion.GetOperationType(), 2);
  EXPECT_EQ(completion.GetJournalIsModifiable(), 1);
  EXPECT_EQ(completion.GetResultTaken(), 0);
}

TEST(KyrOrxJournalCompletion, ConfigurationReference_HeldUntilDestruction) {
  auto* configuration = new KyrSoftwareConfiguration();
  {
    CopyingCompletion completion(configuration);
    EXPECT_EQ(configuration->GetRefCount(), 2u);
  }
  EXPECT_EQ(configuration->GetRefCount(), 1u);
  configuration->Release();
}

// Which journal the destructor frees: an untaken copy only (the sanitizer build checks that
// the copy is freed and that the given journal survives).
TEST(KyrOrxJournalCompletion, Destructor_FreesUntakenCopyOnly) {
  KyrOrxJournalList given;
  for (const unsigned char modifiable : {0, 1}) {
    for (const bool take : {false, true}) {
      SCOPED_TRACE(testing::Message() << "modifiable " << int(modifiable) << " take " << take);
      std::unique_ptr<KyrOrxJournalList> taken;
      {
        CopyingCompletion completion(nullptr);
        completion.SetJournal(&given);
        completion.SetJournalIsModifiable(modifiable);
        completion.Run();
        if (take) {
          KyrOrxJournalList* result = completion.GetResult();
          EXPECT_EQ(completion.GetResultTaken(), 1);
          EXPECT_EQ(result == &given, modifiable == 1);
          if (!modifiable) taken.reset(result);
        }
      }
      EXPECT_EQ(given.GetNumberOfChildren(), 0);
    }
  }
}

TEST(KyrOrxJournalCompletion, NoRegisteredMaker_CreationAnswersNull) {
  void* maker =
      KyrOrxFunctionRegistry::Find(kKyrOrxJournalCompletionLibrary, kKyrOrxJournalCompletionMaker);
  KyrOrxFunctionRegistry::Register(kKyrOrxJournalCompletionLibrary, kKyrOrxJournalCompletionMaker,
                                   nullptr);
  KyrOrxJournalList journal;
  auto* configuration = new KyrSoftwareConfiguration();
  EXPECT_EQ(KyrCreateOrxJournalCompletion(KyrListPtrKyrBody(), nullptr, &journal, configuration),
            nullptr);
  KyrOrxFunctionRegistry::Register(kKyrOrxJournalCompletionLibrary, kKyrOrxJournalCompletionMaker,
                                   maker);
  configuration->Release();
}

}  // namespace
