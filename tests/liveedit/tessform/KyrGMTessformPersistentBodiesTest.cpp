// Closed skins, merges, surfacic extracts and per-domain bodies of persistent bodies, on the
// input persistent body of an operator run on a closed box and on an open shell.

#include <gtest/gtest.h>

#include "persistent/KyrPersistentTestFixture.h"
#include "KyrBody.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGMTessformUtilities.h"
#include "KyrMathPoint.h"
#include "KyrOrxJournalList.h"
#include "KyrPersistentBody.h"
#include "KyrPersistentCellInfra.h"
#include "KyrPersistentExtTopOperator.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrTopOperator.h"
#include "KyrVqFace.h"
#include "KyrtfoPersistentContext.h"

namespace {
class IdleExtension : public KyrPersistentExtTopOperator {
 public:
  using KyrPersistentExtTopOperator::KyrPersistentExtTopOperator;
  int RunPersistentOperator() override { return 0; }
};

class PlainOperator : public KyrTopOperator {
 public:
  PlainOperator(KyrGeoFactory* factory, const KyrTopData& data, KyrPersistentExtTopOperator* ext)
      : KyrTopOperator(factory, &data, KyrBodyFreezeMode_On, ext, "PlainOperator") {}
};

class InfraOf : public KyrPersistentCellInfra {
 public:
  using KyrPersistentCellInfra::KyrPersistentCellInfra;
};

class PersistentBodies : public KyrPersistentTest {
 protected:
  // The input persistent body of an operator on the body of `brep`.
  void Start(KyrTestBrep& brep) {
    infra_ = new InfraOf(geoFactory_, configuration_, nullptr);
    journal_ = new KyrOrxJournalList(configuration_);
    ext_ = new IdleExtension(&geoFactory_, brep.BodyItf(), configuration_, infra_, false, true);
    op_ = new PlainOperator(&geoFactory_, KyrTopData(configuration_, journal_), ext_);
    input_ = ext_->GetInputPersistentBody(1, 1);
    ASSERT_NE(input_, nullptr);
  }
  void TearDown() override {
    if (op_) op_->Release();
    delete infra_;
    delete journal_;
    KyrPersistentTest::TearDown();
  }
  KyrtfoPersistentContext& Context() { return *ext_->GetPersistentContext(); }
  KyrTestBrep brep_{geoFactory_};
  InfraOf* infra_ = nullptr;
  KyrOrxJournalList* journal_ = nullptr;
  KyrPersistentExtTopOperator* ext_ = nullptr;
  PlainOperator* op_ = nullptr;
  KyrPersistentBody* input_ = nullptr;
};

TEST_F(PersistentBodies, ClosedSkinOfAClosedBox) {
  brep_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 1, 1));
  Start(brep_);
  EXPECT_EQ(KyrGMTessformUtilities::IsClosedSkin(input_, Context()), 1);
  EXPECT_EQ(KyrGMTessformUtilities::IsClosedSkinExist(input_, Context()), 1);
  EXPECT_EQ(KyrGMTessformUtilities::IsClosedSkin(nullptr, Context()), 0) << "no body behind it";
  EXPECT_EQ(KyrGMTessformUtilities::IsClosedSkinExist(nullptr, Context()), 0);

  // One persistent body merges into itself.
  KyrListPtrKyrPersistentBody one;
  one.Append(input_);
  EXPECT_EQ(KyrGMTessformUtilities::CreateNewPersistentBodyByMergingPersistentBodyList(
                one, &Context(), false, nullptr),
            input_);
  EXPECT_EQ(KyrGMTessformUtilities::CreateNewPersistentBodyByMergingPersistentBodyList(
                KyrListPtrKyrPersistentBody(), &Context(), false, nullptr),
            nullptr);

  // A single domain is its own live body, with no journal.
  KyrListPtrKyrPersistentBody bodies;
  KyrListPtrKyrOrxJournalList journals;
  KyrGMTessformUtilities::GetAllDomainLiveBodies(input_, Context(), bodies, journals);
  ASSERT_EQ(bodies.Size(), 1);
  EXPECT_EQ(bodies[1], input_);
  EXPECT_EQ(journals.Size(), 0);
}

// Without a persistent body or a context there is nothing to extract.
TEST_F(PersistentBodies, SurfacicExtractNeedsABodyAndAContext) {
  brep_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 1, 1));
  Start(brep_);
  EXPECT_EQ(KyrGMTessformUtilities::ExtractVolumicToSurfacic(nullptr, &Context(), false), nullptr);
  EXPECT_EQ(KyrGMTessformUtilities::ExtractVolumicToSurfacic(input_, nullptr, false), nullptr);
}

// An open shell is not closed; a body without volume gives no surfacic extract.
TEST_F(PersistentBodies, OpenShellIsNoClosedSkin) {
  brep_.MakeOpenShell();
  Start(brep_);
  EXPECT_EQ(KyrGMTessformUtilities::IsClosedSkin(input_, Context()), 0);
  EXPECT_EQ(KyrGMTessformUtilities::IsClosedSkinExist(input_, Context()), 0);
  KyrOrxnullHooks::Reset();
  EXPECT_EQ(KyrGMTessformUtilities::ExtractVolumicToSurfacic(input_, &Context(), false), nullptr);
  KyrOrxnullHooks::Reset();
}

// Within one persistent body each face stands for itself, created faces or not; a target whose
// body is not live has no image of cell manifolds.
TEST_F(PersistentBodies, RepresentationsInTheSameBodyAndImagesInABodyThatIsNotLive) {
  KyrTestBrep::Solid box = brep_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 1, 1));
  Start(brep_);
  KyrListPtrKyrFace faces;
  faces.Append(static_cast<KyrFace*>(box.faces[0]->GetInterface()));
  faces.Append(static_cast<KyrFace*>(box.faces[3]->GetInterface()));
  for (bool withCreated : {false, true}) {
    KyrListPtrKyrFace out;
    KyrGMTessformUtilities::GetNewRepresentation(faces, input_, input_, infra_, out, withCreated);
    ASSERT_EQ(out.Size(), 2) << withCreated;
    EXPECT_NE(out.Locate(faces[1]), 0) << withCreated;
    EXPECT_NE(out.Locate(faces[2]), 0) << withCreated;
  }
  KyrListPtrKyrFace out;
  EXPECT_THROW(
      KyrGMTessformUtilities::GetNewRepresentation(faces, input_, nullptr, infra_, out, false),
      KyrError);

  KyrListPtrKyrCellManifold manifolds, images;
  images.Append(nullptr);
  EXPECT_EQ(KyrGMTessformUtilities::GetImageCellManifoldWithType(manifolds, infra_, input_, input_,
                                                                 images, 1),
            static_cast<long>(0x80004005));
  EXPECT_EQ(images.Size(), 0) << "emptied first";
}
}  // namespace
