// A live body following a copy of its box: the duplication into another factory clones every
// manifold object and reports each cloned cell manifold; the duplication into the same factory
// shares them; the attribute clone gives the image body a live body of images.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCloneManager.h"
#include "KyrDRepBehavior.h"
#include "KyrDRepOptions.h"
#include "KyrDatumManifold.h"
#include "KyrGeoFactory.h"
#include "KyrLiveBodyFixture.h"
#include "KyrLiveBodyOrx.h"
#include "KyrMathTransformation.h"
#include "KyrMathVector.h"
#include "KyrOrxAttrId.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxPlatformInterfaces.h"
#include "KyrOrxStreamAttribute.h"
#include "live/KyrOrxXVMAttribute.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTextStampOrx.h"
#include "KyrTolerance.h"
#include "KyrUnicodeString.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrtfoCopyPasteAttribut.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDeclarativeContext.h"
#include "live/KyrDeclarativeManifold.h"

namespace {
class KyrLiveBodyCloneTest : public kyr_live_test::LiveBodyFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(MakeLiveBody());
    live_->SetDRepOptions(new KyrDRepOptions(4, 1, 2, 0));
    for (int i = 0; i < 2; ++i) cms_.push_back(MakeFaceManifold(i));
    datum_ = MakeDatum({cms_[0], cms_[1]});
    ForgetOwedMembersMet();
  }

  std::vector<KyrCellManifold*> cms_;
  KyrDatumManifold* datum_ = nullptr;
  KyrSoftwareConfiguration configuration_;
};

TEST_F(KyrLiveBodyCloneTest, Duplicate_IntoAnotherFactory_ClonesEveryManifoldObject) {
  KyrGeoFactory target;
  KyrOrxJournalList journal;
  KyrBody* copy = nullptr;
  EXPECT_EQ(live_->Duplicate(&target, &configuration_, nullptr, copy, &journal, false), 0);
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(copy, brep_.BodyItf());
  auto* live = dynamic_cast<KyrLiveBodyOrx*>(KyrLiveBody::GetLiveBody(copy));
  ASSERT_NE(live, nullptr);
  EXPECT_EQ(live->GetBody(), copy);
  EXPECT_EQ(live->GetNbCellManifolds(), 2);
  EXPECT_EQ(live->GetNbDeclarativeManifolds(), 1);
  ASSERT_NE(live->GetDRepOptions(), nullptr);
  EXPECT_EQ(live->GetDRepOptions()->GetDeclarativeContextIndustry(), -1);
  KyrCellManifold* image = live->GetCellManifold(1);
  ASSERT_NE(image, nullptr);
  EXPECT_NE(image, cms_[0]);
  EXPECT_EQ(image->GetImpl()->GetFactory(), &target);
  KyrListPtrKyrCell cells;
  image->GetCells(cells);
  ASSERT_EQ(cells.Size(), 1);
  EXPECT_EQ(cells[1]->GetImpl()->GetFactory(), &target);
  EXPECT_EQ(live->GetCellManifoldFromCell(cells[1]), image);
  // The datum's image owns the images of its cell manifolds.
  KyrDeclarativeManifold* datumImage = live->GetDeclarativeManifold(1);
  ASSERT_NE(datumImage, nullptr);
  EXPECT_NE(datumImage, static_cast<KyrDeclarativeManifold*>(datum_));
  EXPECT_EQ(image->GetDeclarativeManifold(), datumImage);
  // One creation report per cloned cell manifold.
  EXPECT_EQ(journal.GetNumberOfChildren(), 2);
  // The source is untouched.
  EXPECT_EQ(live_->GetNbCellManifolds(), 2);
  EXPECT_EQ(cms_[0]->GetDeclarativeManifold(), static_cast<KyrDeclarativeManifold*>(datum_));
}

TEST_F(KyrLiveBodyCloneTest, Duplicate_IntoTheSameFactory_SharesTheManifoldObjects) {
  KyrBody* copy = nullptr;
  EXPECT_EQ(live_->Duplicate(&factory_, &configuration_, nullptr, copy, nullptr, false), 0);
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(copy, brep_.BodyItf());
  auto* live = dynamic_cast<KyrLiveBodyOrx*>(KyrLiveBody::GetLiveBody(copy));
  ASSERT_NE(live, nullptr);
  EXPECT_EQ(live->GetCellManifold(1), cms_[0]);
  EXPECT_EQ(live->GetCellManifold(2), cms_[1]);
  EXPECT_EQ(live->GetDeclarativeManifold(1), static_cast<KyrDeclarativeManifold*>(datum_));
}

// Within the source's factory: without transformation the copy's live body links the source's
// very manifold objects and reports nothing; with one, every manifold object is cloned through
// the transformation and each cloned cell manifold is reported as created.
TEST_F(KyrLiveBodyCloneTest, Duplicate_InTheSameFactory_SharedWithoutTransformationClonedWithOne) {
  const KyrMathTransformation shift(KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
                                    KyrMathVector(0, 0, 1), KyrMathVector(5, 0, 0));
  struct Row {
    const char* name;
    const KyrMathTransformation* transformation;
    bool shared;
    int reports;
  };
  const Row rows[] = {{"no transformation", nullptr, true, 0},
                      {"a translation", &shift, false, 2}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrOrxJournalList journal;
    KyrBody* copy = nullptr;
    EXPECT_EQ(live_->Duplicate(&factory_, &configuration_, row.transformation, copy, &journal,
                               false),
              0);
    ASSERT_NE(copy, nullptr);
    auto* live = dynamic_cast<KyrLiveBodyOrx*>(KyrLiveBody::GetLiveBody(copy));
    ASSERT_NE(live, nullptr);
    ASSERT_NE(live, live_);
    EXPECT_EQ(live->GetNbCellManifolds(), 2);
    EXPECT_EQ(live->GetNbDeclarativeManifolds(), 1);
    EXPECT_EQ(live->GetCellManifold(1) == cms_[0], row.shared);
    EXPECT_EQ(live->GetCellManifold(2) == cms_[1], row.shared);
    EXPECT_EQ(live->GetDeclarativeManifold(1) == static_cast<KyrDeclarativeManifold*>(datum_),
              row.shared);
    EXPECT_EQ(journal.GetNumberOfChildren(), row.reports);
    if (!row.shared) {
      KyrListPtrKyrCell cells;
      ASSERT_NE(live->GetCellManifold(1), nullptr);
      live->GetCellManifold(1)->GetCells(cells);
      ASSERT_EQ(cells.Size(), 1);
      EXPECT_EQ(live->GetCellManifoldFromCell(cells[1]), live->GetCellManifold(1));
    }
  }
}

// Failures leave no body: a missing configuration, another scale, an XVM attribute that the
// platform does not know.
TEST_F(KyrLiveBodyCloneTest, Duplicate_Refusals_GiveNoBody) {
  KyrGeoFactory target;
  KyrBody* copy = brep_.BodyItf();
  EXPECT_EQ(live_->Duplicate(&target, nullptr, nullptr, copy, nullptr, false), KYR_E_FAIL);
  EXPECT_EQ(copy, nullptr);
  const int before = target.Size();
  EXPECT_EQ(live_->DuplicateWithCellManifoldCells(&target, &configuration_, copy, nullptr),
            KYR_E_FAIL);
  EXPECT_EQ(copy, nullptr);
  EXPECT_EQ(live_->Duplicate(nullptr, &configuration_, nullptr, copy, nullptr, false), KYR_E_FAIL);
  (void)before;
}

// The duplication takes a factory of the body's scale within the relative tolerance: a
// resolution that differs from the body's by rounding only is the same scale.
TEST_F(KyrLiveBodyCloneTest, Duplicate_IntoAFactoryOfTheSameScaleUpToRounding) {
  struct Row {
    const char* name;
    double resolution;
    bool copied;
  };
  const double own = factory_.GetTolerance().GetResolution();
  const Row rows[] = {
      {"the same resolution", own, true},
      {"a resolution off by rounding", own * (1.0 + 1.0e-13), true},
      {"a resolution off by more than the relative tolerance", own * (1.0 + 1.0e-9), false},
      {"a scale ten times larger", own * 10.0, false},
  };
  for (const Row& row : rows) {
    KyrTolerance tolerance = factory_.GetTolerance();
    tolerance.SetResolution(row.resolution);
    KyrGeoFactory target(tolerance);
    ForgetOwedMembersMet();
    KyrBody* copy = nullptr;
    EXPECT_EQ(live_->Duplicate(&target, &configuration_, nullptr, copy, nullptr, false),
              row.copied ? 0 : KYR_E_FAIL)
        << row.name;
    EXPECT_EQ(copy != nullptr, row.copied) << row.name;
    EXPECT_TRUE(NoOwedMemberMet()) << row.name;
  }
}

// The attribute clone: a manager that copies the body gives its image a live body of images;
// a manager that maps the body onto itself makes nothing.
TEST_F(KyrLiveBodyCloneTest, Clone_GivesTheImageBodyALiveBodyOfImages) {
  KyrGeoFactory target;
  KyrCloneManager manager(&target, 1, &configuration_);
  manager.Add(static_cast<KyrIOrxObject*>(brep_.BodyItf()));
  manager.Run();
  KyrLiveBodyImageMap map;
  KyrIOrxObject* image = live_->Clone(manager, &map);
  ASSERT_NE(image, nullptr);
  ASSERT_NE(image, static_cast<KyrIOrxObject*>(brep_.BodyItf()));
  auto* live = dynamic_cast<KyrLiveBodyOrx*>(KyrLiveBody::GetLiveBody(dynamic_cast<KyrBody*>(image)));
  ASSERT_NE(live, nullptr);
  EXPECT_EQ(live->GetNbCellManifolds(), 2);
  EXPECT_EQ(live->GetNbDeclarativeManifolds(), 1);
  EXPECT_EQ(map.size(), 3u);
  EXPECT_EQ(map[static_cast<KyrIOrxObject*>(cms_[0])], static_cast<KyrIOrxObject*>(live->GetCellManifold(1)));

  KyrCloneManager onItself(&factory_, 1, &configuration_);
  onItself.Add(static_cast<KyrIOrxObject*>(brep_.BodyItf()), brep_.BodyItf());
  EXPECT_EQ(live_->Clone(onItself, nullptr), static_cast<KyrIOrxObject*>(brep_.BodyItf()));
}

// An attribute of the XVM class registered by the test (the platform registers none). It answers
// the reference query when `answers` is set, with the data it shares with its shares; it records
// the journal and the object it is given, and a share refuses what `refusal` names.
struct KyrTestXVMData : KyrBaseUnknown {};
class KyrTestXVMAttribute : public KyrOrxXVMAttribute {
 public:
  enum Refusal { kNone, kShare, kJournal, kAttach };
  KyrTestXVMAttribute(const KyrOrxAttrId& id, bool answers, Refusal refusal,
                      KyrTestXVMData* data = nullptr)
      : KyrOrxXVMAttribute("XVMOrxAttribute"),
        id_(id),
        answers_(answers),
        refusal_(refusal),
        data_(data ? data : new KyrTestXVMData) {
    if (data) data->AddRef();
  }
  ~KyrTestXVMAttribute() override { data_->Release(); }
  const KyrOrxAttrId& GetOrxAttrId() const override { return id_; }
  long QueryInterface(const KyrIID& iid, void** out) override {
    if (!answers_) return KyrOrxXVMAttribute::QueryInterface(iid, out);
    data_->AddRef();
    *out = static_cast<KyrBaseUnknown*>(data_);
    return KYR_S_OK;
  }
  KyrOrxXVMAttribute* Share() override {
    return refusal_ == kShare ? nullptr : new KyrTestXVMAttribute(id_, answers_, refusal_, data_);
  }
  long SetJournal(KyrOrxJournalList* journal, void* second) override {
    journal_ = journal;
    second_ = second;
    return refusal_ == kJournal ? KYR_E_FAIL : KYR_S_OK;
  }
  long Attach(KyrIOrxObject* object) override {
    object_ = object;
    return refusal_ == kAttach ? KYR_E_FAIL : KYR_S_OK;
  }
  KyrTestXVMData* Data() const { return data_; }
  KyrOrxJournalList* journal_ = nullptr;
  void* second_ = &second_;
  KyrIOrxObject* object_ = nullptr;

 private:
  const KyrOrxAttrId& id_;
  bool answers_;
  Refusal refusal_;
  KyrTestXVMData* data_;
};

// The rows of the test below, run in the child process: the failures met, empty when none.
std::string XVMRows(KyrLiveBodyOrx* live, KyrTestBrep& brep,
                    KyrSoftwareConfiguration& configuration) {
  std::string failures;
  static KyrOrxAttrId id;
  const KyrOrxAttributeDef* definition = nullptr;
  id.SecureInit("XVMOrxAttribute", "XVMOrxAttribute", KyrOrxAttrId::Root("KyrOrxStreamAttribute"),
                1, nullptr, 0, definition);
  KyrOrxObject* source = brep.BodyItf()->GetImpl();
  struct Row {
    const char* name;
    bool carries, answers, withJournal;
    KyrTestXVMAttribute::Refusal refusal;
    long expected;  // the duplication's answer
  };
  using R = KyrTestXVMAttribute;
  const Row rows[] = {
      {"no attribute on the source", false, false, false, R::kNone, KYR_S_OK},
      {"an attribute that answers no reference", true, false, false, R::kNone, KYR_S_OK},
      {"an answering attribute, no journal", true, true, false, R::kNone, KYR_S_OK},
      {"an answering attribute and a journal", true, true, true, R::kNone, KYR_S_OK},
      {"a share refused", true, true, true, R::kShare, KYR_E_FAIL},
      {"a share that refuses the journal", true, true, true, R::kJournal, KYR_E_FAIL},
      {"a share that refuses its body", true, true, false, R::kAttach, KYR_E_FAIL},
  };
  for (const Row& row : rows) {
    const std::string name = std::string(row.name) + ": ";
    R* attribute = row.carries ? new R(id, row.answers, row.refusal) : nullptr;
    if (attribute) {
      source->AddAttribute(attribute);
      attribute->Release();
    }
    void* reference = &failures;
    const long answer = live->GetXVMRef(&reference, KyrOrxInterfaceId("KyrBaseUnknown"));
    const long expected = !row.carries ? 1 : !row.answers ? KYR_E_NOINTERFACE : KYR_S_OK;
    if (answer != expected || (reference != nullptr) != row.answers)
      failures += name + "the reference query gave " + std::to_string(answer) + "\n";
    if (reference) static_cast<KyrBaseUnknown*>(reference)->Release();
    KyrGeoFactory target;
    KyrOrxJournalList journal;
    KyrBody* copy = nullptr;
    long result = -1;
    const std::string marker = OwedMemberMetBy([&] {
      result = live->DuplicateWithCellManifoldCells(&target, &configuration, copy,
                                                    row.withJournal ? &journal : nullptr);
    });
    if (!marker.empty()) failures += name + "met " + marker + "\n";
    if (result != row.expected || (copy != nullptr) != (row.expected == KYR_S_OK))
      failures += name + "the duplication gave " + std::to_string(result) + "\n";
    auto* share =
        copy ? dynamic_cast<R*>(KyrOrxStreamAttribute::FindOn(copy->GetImpl(), id)) : nullptr;
    const bool shared = row.answers && row.expected == KYR_S_OK;
    if ((share != nullptr) != shared)
      failures += name + (shared ? "the copy carries no share\n" : "the copy carries one\n");
    if (share) {
      if (share == attribute || share->Data() != attribute->Data())
        failures += name + "the share is not over the source's data\n";
      if (share->object_ != static_cast<KyrIOrxObject*>(copy))
        failures += name + "the share was not told the copy\n";
      if (share->journal_ != (row.withJournal ? &journal : nullptr) ||
          (row.withJournal && share->second_ != nullptr))
        failures += name + "the share's journal is not the duplication's\n";
    }
    if (attribute && KyrOrxStreamAttribute::FindOn(source, id) != attribute)
      failures += name + "the source lost its attribute\n";
    if (attribute) source->RemoveAttribute(attribute);
  }
  return failures;
}

// With the XVM class known, the live body's reference query answers 1 for a body that carries no
// attribute of it, else the attribute's own answer. Such a body, or one whose attribute answers
// no reference, has nothing to share: the duplication that copies the XVM attribute succeeds and
// the copy carries no such attribute. An answering attribute is shared: the copy carries a share
// over the same data, told the copy and given the duplication's journal (null as second
// argument) when there is one; the source keeps its own. A share refused, or one that refuses
// its journal or its body, fails the duplication and leaves no copy. The class's registration is
// for the process: the rows run in a child process so that the other tests still see a platform
// without it.
TEST_F(KyrLiveBodyCloneTest, XVM_WithTheClassKnown_TheReferenceAndTheCopyFollowTheSource) {
  EXPECT_EXIT(
      {
        const std::string failures = XVMRows(live_, brep_, configuration_);
        std::fprintf(stderr, "%s", failures.c_str());
        std::exit(failures.empty() ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}
}  // namespace

// The duplicate gets its own copy of the source's copy-paste attribute; the source keeps its
// whole attribute chain, the attributes hung after the copy-paste one included.
TEST_F(KyrLiveBodyCloneTest, Duplicate_CopiesTheCopyPasteAttributeAndKeepsTheSourceChain) {
  KyrDeclarativeContext* context = KyrDeclarativeContext::KyrCreateDeclarativeContext(1, nullptr);
  ASSERT_EQ(AttachContextForCopy(brep_.BodyItf(), context, &configuration_), 0);
  auto* after = new KyrTextStampOrx(KyrUnicodeString("after"));
  after->PutOn(brep_.BodyItf());
  after->Release();
  ForgetOwedMembersMet();
  KyrGeoFactory target;
  KyrBody* copy = nullptr;
  ASSERT_EQ(live_->Duplicate(&target, &configuration_, nullptr, copy, nullptr, false), 0);
  EXPECT_TRUE(NoOwedMemberMet());
  ASSERT_NE(copy, nullptr);
  KyrtfoCopyPasteAttribut* source = KyrtfoCopyPasteAttribut::FindOn(brep_.BodyItf()->GetImpl());
  KyrtfoCopyPasteAttribut* made = KyrtfoCopyPasteAttribut::FindOn(copy->GetImpl());
  ASSERT_NE(source, nullptr);
  ASSERT_NE(made, nullptr);
  EXPECT_NE(made, source);
  ASSERT_NE(made->GetContext(), nullptr);
  EXPECT_TRUE(made->GetContext()->IsEqual(context));
  KyrUnicodeString stamps;
  KyrTextStampOrx::Dump(brep_.BodyItf(), stamps);
  EXPECT_STREQ(stamps.CastToCharPtr(), "after");
  context->Release();
}
