// The two bases of group recognition and group specification: the recognizer's run answers its
// recognition, and the specification attribute's image needs a first parent and reads the
// declarative manifold of a group.

#include <gtest/gtest.h>

#include "KyrCell.h"
#include "KyrDatumManifold.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrGroupRecognizerBase.h"
#include "KyrGroupParameters.h"
#include "KyrLiveBodyOrx.h"
#include "KyrMathTransformation.h"
#include "KyrOrxAttrId.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"
#include "live/KyrCellManifold.h"
#include "live/KyrCellManifoldGroupLayer.h"
#include "live/KyrManifoldGroups.h"

namespace {

class KyrTestGroupRecognizer : public KyrGroupRecognizerBase {
 public:
  KyrTestGroupRecognizer() = default;
  KyrTestGroupRecognizer(const KyrTestGroupRecognizer& other) : KyrGroupRecognizerBase(other) {}
  const KyrOrxAttrId& GetOrxAttrId() const override { return KyrDeclarativeManifoldAgent::GetId(); }
  long RecognizeGroups() override { return status; }
  int GetPriority() override { return 5; }
  bool IsAllowedToWorkOnCellManifoldWithoutAdvancedParentDeclarativeManifold() override {
    return false;
  }
  KyrDeclarativeManifoldAgent* Clone() override { return new KyrTestGroupRecognizer; }
  long status = 0;
};

class KyrTestGroupParams : public KyrGroupSpecParams {
 public:
  // Keeps what it is given and answers `answer`.
  KyrManifoldAttribute* BuildImageAttribute(KyrCellManifoldsManager* manager,
                                            const KyrMathTransformation& transformation,
                                            const KyrListPtrKyrCellManifold& contexts,
                                            const KyrMathTransformation* second) override {
    ++builds;
    seenManager = manager;
    seenIdentity = transformation.IsIdentity();
    seenContexts = contexts;
    seenSecond = second;
    return answer;
  }
  long UpdateSpecificParameters() override { return 0; }
  int builds = 0;
  KyrCellManifoldsManager* seenManager = reinterpret_cast<KyrCellManifoldsManager*>(0x20);
  bool seenIdentity = false;
  KyrListPtrKyrCellManifold seenContexts;
  const KyrMathTransformation* seenSecond = reinterpret_cast<KyrMathTransformation*>(0x30);
  KyrManifoldAttribute* answer = nullptr;
};

class KyrGroupRecognizerBaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    solid_ = brep_.MakeClosedCube();
    live_ = dynamic_cast<KyrLiveBodyOrx*>(KyrLiveBodyOrx::CreateLiveBody(brep_.BodyItf(), nullptr));
    ForgetOwedMembersMet();
  }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }
  KyrCellManifold* FaceManifold(int face) {
    KyrListPtrKyrCell cells;
    cells.Append(dynamic_cast<KyrCell*>(solid_.faces[static_cast<size_t>(face)]->GetInterface()));
    return live_->CreateCellManifold(cells);
  }
  KyrCellManifoldGroup* Group(KyrListPtrKyrCellManifold leaves) {
    return live_->CreateCellManifoldGroup(
        leaves, KyrCellManifoldGroupLayerCatalog::GetCellManifoldPatternLayer());
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid solid_;
  KyrLiveBodyOrx* live_ = nullptr;
};

TEST_F(KyrGroupRecognizerBaseTest, Run_AnswersTheRecognitionStatus) {
  for (long status : {0L, -1L, 1L, static_cast<long>(0x80004005)}) {
    KyrTestGroupRecognizer recognizer;
    recognizer.status = status;
    EXPECT_EQ(recognizer.CreateImageManifolds(), status);
  }
  KyrTestGroupRecognizer first;
  KyrTestGroupRecognizer copy(first);
  EXPECT_EQ(copy.GetName(), "KyrGroupRecognizerBase");
  EXPECT_NE(copy.GetDebugTag(), first.GetDebugTag());
}

TEST_F(KyrGroupRecognizerBaseTest, SpecParams_IdentityAndMissingFirstParent) {
  const KyrOrxAttrId& id = KyrGroupSpecParams::GetId();
  EXPECT_TRUE(id.IsSecured());
  KyrTestGroupParams params;
  EXPECT_EQ(&params.GetOrxAttrId(), &id);
  EXPECT_EQ(params.GetValue(), 0);
  KyrListPtrKyrCellManifold leaves;
  leaves.Append(FaceManifold(0));
  KyrCellManifoldGroup* image = Group(leaves);
  KyrManifoldAttribute* result = reinterpret_cast<KyrManifoldAttribute*>(0x10);
  for (bool withNull : {false, true}) {
    KyrListPtrKyrCellManifoldGroup parents;
    if (withNull) parents.Append(nullptr);
    bool raised = false;
    try {
      params.CreateImageAttribute(parents, image, nullptr, result);
    } catch (const KyrError& error) {
      raised = error.GetMessageId() == "TopOpInAllTopo_ERR_7505";
    }
    EXPECT_TRUE(raised) << withNull;
  }
  EXPECT_EQ(params.builds, 0) << "refused before any image is built";
  // With a parent the derived kind builds the image: without input data of a live operation
  // no transformation is derived, so it receives the identity and no second transformation,
  // with the image group's contexts; its answer is the result.
  KyrListPtrKyrCellManifold contexts;
  contexts.Append(FaceManifold(1));
  KyrListPtrKyrCellManifold own;
  own.Append(FaceManifold(2));
  KyrCellManifoldGroup* withContexts = live_->CreateCellManifoldGroup(
      own, nullptr, contexts, nullptr,
      KyrCellManifoldGroupLayerCatalog::GetCellManifoldExtrusionLayer());
  ASSERT_NE(withContexts, nullptr);
  KyrListPtrKyrCellManifoldGroup parents;
  parents.Append(image);
  params.answer = &params;
  EXPECT_EQ(params.CreateImageAttribute(parents, withContexts, nullptr, result), 0);
  EXPECT_EQ(result, &params);
  EXPECT_EQ(params.builds, 1);
  EXPECT_EQ(params.seenManager, nullptr);
  EXPECT_TRUE(params.seenIdentity);
  EXPECT_EQ(params.seenContexts, contexts);
  EXPECT_EQ(params.seenSecond, nullptr);
}

TEST_F(KyrGroupRecognizerBaseTest, DeclarativeManifoldOfAGroup) {
  KyrCellManifold* bare = FaceManifold(0);
  KyrCellManifold* owned = FaceManifold(1);
  KyrDatumManifold* datum = live_->CreateDatumManifold();
  KyrListPtrKyrCellManifold representation;
  representation.Append(owned);
  datum->Init(representation);
  KyrListPtrKyrCellManifold withoutOwner;
  withoutOwner.Append(bare);
  EXPECT_EQ(KyrGroupSpecParams::GetDeclarativeManifoldFromCMGroup(Group(withoutOwner)), nullptr);
  // A cell manifold belongs to one group of a layer: the second group takes other leaves.
  KyrListPtrKyrCellManifold both;
  both.Append(FaceManifold(2));
  both.Append(owned);
  KyrCellManifoldGroup* group = Group(both);
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(KyrGroupSpecParams::GetDeclarativeManifoldFromCMGroup(group),
            owned->GetDeclarativeManifold());
  EXPECT_NE(owned->GetDeclarativeManifold(), nullptr);
  EXPECT_EQ(KyrGroupSpecParams::GetDeclarativeManifoldFromCMGroup(nullptr), nullptr);
}

}  // namespace
