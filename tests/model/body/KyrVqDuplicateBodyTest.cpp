// Duplication of a body: into another body (one domain per source domain, all located in 3D
// space, the source losing its touched flag) and in place (the same domain count, a replaced
// domain leaving the context, the keep-active bit restored on errors), the reuse of untouched
// domains, and the smart duplicators a body makes. The domains are fixture domains until the
// model's domains duplicate themselves; the tests with wires, loops and shells come with them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxSmartBodyDuplicator.h"
#include "KyrOrxnull.h"
#include "model/KyrTestDomain.h"
#include "KyrTestModel.h"
#include "KyrTopData.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqBody.h"
#include "KyrVqSmartBodyDuplicator.h"
#include "KyrVqduplicateManager.h"

namespace {

using KyrTestModel::CodeOf;
using Manager = KyrVqduplicateManager;

// A fixture domain that duplicates itself as the model's domains do: a frozen one into a new
// domain of its kind (location 3), an unfrozen one into itself. It counts its calls and can
// answer null or throw instead.
class DuplicatedDomain : public KyrTestDomain {
 public:
  DuplicatedDomain(KyrOrxContainer* container, short location)
      : KyrTestDomain(container, 3, 3, location) {}
  KyrVqTopology* duplicate(KyrVqBody*, KyrVqSmartBodyDuplicator*, KyrVqduplicateManager*) override {
    ++calls;
    if (fail) KYR_THROW(KyrTopObjInternalError(KyrTopObjInternalError::kBrokenInvariant));
    if (answerNull) return nullptr;
    if (!IsFrozen()) return this;
    copy = new DuplicatedDomain(GetContainer(), 3);
    return copy;
  }
  int calls = 0;
  bool fail = false;
  bool answerNull = false;
  DuplicatedDomain* copy = nullptr;
};

class KyrVqDuplicateBodyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    source_ = NewBody();
    target_ = NewBody();
  }
  KyrVqBody* NewBody() {
    return KyrTestModel::Make(factory_, &KyrVqBody::CreationOrx)->CastToBody();
  }
  /// A lump of the source body, frozen or not.
  DuplicatedDomain* AddDomain(bool frozen) {
    auto* domain = new DuplicatedDomain(&factory_, 3);
    source_->AddDomainImpl(domain, 3);
    if (frozen) domain->SetStateBits(KyrOrxObject::kFrozen1);
    return domain;
  }
  static std::vector<short> Locations(KyrVqBody* body) {
    std::vector<short> locations;
    for (int i = 1; i <= body->GetNumberOfDownwardLinks(0); ++i) {
      short location = 0;
      body->GetDomainImpl(i, &location);
      locations.push_back(location);
    }
    return locations;
  }

  KyrGeoFactory factory_;
  KyrVqBody* source_ = nullptr;
  KyrVqBody* target_ = nullptr;
};

TEST_F(KyrVqDuplicateBodyTest, IntoAnotherBody_OneDomainEachInSpaceAndSourceUntouched) {
  DuplicatedDomain* kept = AddDomain(false);
  DuplicatedDomain* copied = AddDomain(true);
  source_->SetTouched(true);
  Manager manager(target_, nullptr, Manager::kModelKind, source_, 2, 0);
  EXPECT_EQ(source_->duplicate(target_, nullptr, &manager), source_);
  ASSERT_EQ(target_->GetNumberOfDownwardLinks(0), 2);
  EXPECT_EQ(target_->GetDomainImpl(1), kept);
  ASSERT_NE(copied->copy, nullptr);
  EXPECT_EQ(target_->GetDomainImpl(2), copied->copy);
  EXPECT_EQ(Locations(target_), (std::vector<short>{3, 3}));
  EXPECT_TRUE(target_->IsActive());
  EXPECT_TRUE(copied->copy->HasUpwardLinksInContextOfBody(target_));
  EXPECT_FALSE(source_->IsTouched());
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST_F(KyrVqDuplicateBodyTest, InPlace_SameCountReplacedDomainLeavesTheContext) {
  DuplicatedDomain* kept = AddDomain(false);
  DuplicatedDomain* copied = AddDomain(true);
  source_->SetTouched(true);
  Manager manager(source_, nullptr, Manager::kModelKind, source_, 2, 0);
  EXPECT_EQ(source_->duplicate(source_, nullptr, &manager), source_);
  ASSERT_EQ(source_->GetNumberOfDownwardLinks(0), 2);
  EXPECT_EQ(source_->GetDomainImpl(1), kept);
  EXPECT_EQ(source_->GetDomainImpl(2), copied->copy);
  EXPECT_TRUE(source_->IsActive());
  EXPECT_FALSE(source_->IsKeepActiveOnLastRemoveFrom());
  EXPECT_FALSE(copied->HasUpwardLinksInContextOfBody(source_));
  EXPECT_TRUE(source_->IsTouched());  // only a duplication into another body clears it
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST_F(KyrVqDuplicateBodyTest, InPlaceFailure_KeepsTheDomainAndRestoresTheKeepActiveBit) {
  DuplicatedDomain* failing = AddDomain(true);
  failing->fail = true;
  Manager manager(source_, nullptr, Manager::kModelKind, source_, 2, 0);
  EXPECT_EQ(CodeOf([&] { source_->duplicate(source_, nullptr, &manager); }),
            KyrTopObjInternalError::kBrokenInvariant);
  EXPECT_FALSE(source_->IsKeepActiveOnLastRemoveFrom());
  ASSERT_EQ(source_->GetNumberOfDownwardLinks(0), 1);
  EXPECT_EQ(source_->GetDomainImpl(1), failing);

  failing->fail = false;
  failing->answerNull = true;
  EXPECT_EQ(source_->duplicate(source_, nullptr, &manager), nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  ASSERT_EQ(source_->GetNumberOfDownwardLinks(0), 1);
  EXPECT_EQ(source_->GetDomainImpl(1), failing);
  EXPECT_FALSE(source_->IsKeepActiveOnLastRemoveFrom());
}

TEST_F(KyrVqDuplicateBodyTest, NoDomainsMissingArgumentsOrNullResult_AnswerAtOnce) {
  Manager manager(target_, nullptr, Manager::kModelKind, source_, 2, 0);
  EXPECT_EQ(source_->duplicate(target_, nullptr, &manager), source_);  // no domains
  EXPECT_EQ(target_->GetNumberOfDownwardLinks(0), 0);
  EXPECT_EQ(source_->duplicate(nullptr, nullptr, &manager), nullptr);
  EXPECT_EQ(source_->duplicate(target_, nullptr, nullptr), nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 2);
  AddDomain(false)->answerNull = true;
  EXPECT_EQ(source_->duplicate(target_, nullptr, &manager), nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 3);
}

TEST_F(KyrVqDuplicateBodyTest, UntouchedDomain_ReusedWhenTheSmartDuplicatorAllowsIt) {
  for (const bool optimized : {false, true}) {
    KyrVqBody* target = NewBody();
    DuplicatedDomain* domain = AddDomain(false);
    auto* smart = new KyrVqSmartBodyDuplicator(&factory_, source_, target, nullptr);
    if (optimized) smart->SetOptimizedInCaseOfNoTouch();
    Manager manager(target, smart, Manager::kModelKind, source_, 2, 0);
    EXPECT_EQ(source_->duplicate(target, smart, &manager), source_);
    EXPECT_EQ(domain->calls, optimized ? 0 : 1);
    EXPECT_EQ(target->GetNumberOfDownwardLinks(0), source_->GetNumberOfDownwardLinks(0));
    smart->Release();
  }
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST_F(KyrVqDuplicateBodyTest, CreateSmartDuplicator_OfTheInputIntoThisBodyWithoutTouchTransfer) {
  KyrBody* input = static_cast<KyrBody*>(source_->GetInterface());
  KyrTopData data;
  auto* smart = static_cast<KyrVqSmartBodyDuplicator*>(target_->CreateSmartDuplicator(input, data));
  ASSERT_NE(smart, nullptr);
  EXPECT_FALSE(smart->TransferTouch());
  EXPECT_EQ(smart->GetDuplicatedVqBody(), target_);
  KyrListPtrKyrBody bodies;
  smart->GetInitialBodies(bodies);
  ASSERT_EQ(bodies.Size(), 1);
  EXPECT_EQ(bodies[1], input);
  EXPECT_EQ(smart->GetRefCount(), 1u);
  smart->Release();

  KyrIOrxSmartBodyDuplicator* itf = target_->CreateISmartDuplicator(input, nullptr);
  ASSERT_NE(itf, nullptr);
  EXPECT_EQ(itf->GetImplementation()->GetRefCount(), 1u);  // the interface holds the only one
  EXPECT_FALSE(itf->GetImplementation()->TransferTouch());
  itf->Release();

  EXPECT_EQ(target_->CreateSmartDuplicator(nullptr, data), nullptr);
  EXPECT_EQ(target_->CreateISmartDuplicator(nullptr, nullptr), nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 2);
}

}  // namespace
