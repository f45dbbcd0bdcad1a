// The one confused content of a face that nothing cuts: the face takes over its confused
// partner, or the content dies when it has none; either way the face keeps no content.

#include <gtest/gtest.h>

#include <string>

#include "../core/KyrSubdTestOccurrence.h"
#include "KyrGeoFactory.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdConfusedFace.h"
#include "KyrSubdFace.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"

namespace {

class KyrSubdFaceConfusedContentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    cube_ = brep_.MakeClosedCube();
    face_ = cube_.faces[0]->GetSubdFace();
    ASSERT_NE(face_, nullptr);
  }
  void TearDown() override {
    KyrSubdSettingsHooks::Reset();
    SetFactory(nullptr);
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid cube_;
  KyrSubdFace* face_ = nullptr;
};

TEST_F(KyrSubdFaceConfusedContentTest, UncutFace_TakesOverTheContentsPartnerOrDropsTheContent) {
  for (const bool withPartner : {true, false}) {
    SCOPED_TRACE(withPartner ? "content with a confused partner" : "content alone");
    auto* content = new KyrSubdConfusedFace(nullptr);
    // The partner is the other operand's confused face, facing the content.
    KyrSubdConfusedFace partner(nullptr);
    content->SetOriVsClass(KyrSubdBooleanTrue);
    partner.SetOriVsClass(KyrSubdBooleanFalse);
    face_->SetOriVsClass(KyrSubdBooleanTrue);
    if (withPartner) {
      content->SetConfusedFace(&partner);
      partner.SetConfusedFace(content);
    }
    face_->LinkIsoDimContent(content, 0);
    KyrSubdArrayOccurenceP results(2), extra(2);
    KyrSubdStatus status = KyrSubdStatusUnset;
    std::string stop;
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      auto* configuration = new KyrSoftwareConfiguration();
      parameters->SetConfiguration(configuration);
      configuration->Release();
      parameters->_OperationType = KyrSubdOperationUnion;
      stop = KyrSubdTest::NotYetBuiltMember(
          [&] { status = face_->DisconnectInteriorByGraph(results, extra); });
    });
    ASSERT_EQ(stop, "");
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(status, KyrSubdStatusKept);
    ASSERT_EQ(results.GetCount(), 1);
    EXPECT_EQ(results[0], face_);
    EXPECT_EQ(face_->GetIsoDimContentsCount(), 0);
    EXPECT_EQ(face_->GetConfusedFace(), withPartner ? &partner : nullptr);
    if (withPartner) {
      EXPECT_EQ(partner.GetConfusedFace(), face_);
      EXPECT_EQ(face_->GetOriVsClass() * partner.GetOriVsClass(), -1);
    }
    face_->SetConfusedFace(nullptr);
    partner.SetConfusedFace(nullptr);
  }
}

}  // namespace
