// The record of a face shared by the operands of a dynamic boolean: its creation from the
// shared-face data through the duplication of the operands (sides kept, swapped or refused), its
// link with its face, and the faces the decomposition adds to it.

#include <gtest/gtest.h>

#include <cstdint>

#include "KyrDynBooleanSharedFaceSubdData.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrOrxJournalList.h"
#include "KyrSubdArrayBoundingFaceP.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdSharedFaceRecord.h"
#include "KyrSubdUpperDimContainer.h"
#include "KyrSubdVolume.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVolume.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqSmartBodyDuplicator.h"
#include "KyrVqVolume.h"

namespace {

using KyrTestModel::SubdCodeOf;

AdjVolOperationType Type(int32_t value) { return static_cast<AdjVolOperationType>(value); }

// Two cubes of one lump sharing the face x = 1 (faces[5]), and a copy of them logged as their
// duplication; the copied shared face lies with its left side on the first copied volume and
// its right side on the second.
class KyrDynBooleanSharedFaceSubdDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    input_ = inputBrep_.MakeTwoCubes();
    copy_ = copyBrep_.MakeTwoCubes();
    for (size_t i = 0; i < copy_.faces.size(); ++i)
      duplicator_.LogDuplication(input_.faces[i], copy_.faces[i]);
    for (size_t i = 0; i < 2; ++i) {
      duplicator_.LogDuplication(input_.volumes[i], copy_.volumes[i]);
      federator_[i] = copy_.volumes[i]->GetSubdVolume();
      formerFederator_[i] = copy_.shells[i]->GetFederator();
      copy_.shells[i]->SetFederator(federator_[i]);
    }
    face_ = copy_.faces[5]->GetSubdFace();
    formerLeft_ = face_->GetLeftShell();
    formerRight_ = face_->GetRightShell();
    face_->SetLeftShell(copy_.shells[0]);
    face_->SetRightShell(copy_.shells[1]);
  }
  void TearDown() override {
    face_->SetSharedFaceSubdData(nullptr);
    face_->SetLeftShell(formerLeft_);
    face_->SetRightShell(formerRight_);
    for (size_t i = 0; i < 2; ++i) copy_.shells[i]->SetFederator(formerFederator_[i]);
  }
  KyrFace* InputFace(size_t i) { return static_cast<KyrFace*>(KyrTestModel::Itf(input_.faces[i])); }
  KyrVolume* InputVolume(size_t i) {
    return static_cast<KyrVolume*>(KyrTestModel::Itf(input_.volumes[i]));
  }

  KyrGeoFactory factory_;
  KyrTestBrep inputBrep_{factory_};
  KyrTestBrep copyBrep_{factory_};
  KyrTestBrep::Solid input_, copy_;
  KyrVqSmartBodyDuplicator duplicator_{&factory_, inputBrep_.Body(), copyBrep_.Body(),
                                       static_cast<KyrOrxJournalList*>(nullptr)};
  KyrSubdVolume* federator_[2] = {nullptr, nullptr};
  KyrSubdUpperDimContainer* formerFederator_[2] = {nullptr, nullptr};
  KyrSubdFaceSurface* face_ = nullptr;
  KyrVqShell* formerLeft_ = nullptr;
  KyrVqShell* formerRight_ = nullptr;
};

// The record names the copied face and each side's federator with the operation type given for
// its volume: data whose volumes lie the other way round give the two sides swapped; volumes
// that match neither order are refused, and no record is left on the face.
TEST_F(KyrDynBooleanSharedFaceSubdDataTest, Create_KeepsSwapsOrRefusesTheSides) {
  ASSERT_NE(face_, nullptr);
  ASSERT_NE(federator_[0], nullptr);
  ASSERT_NE(federator_[1], nullptr);
  ASSERT_NE(federator_[0], federator_[1]);
  struct Row {
    const char* what;
    size_t volume1, volume2;
    bool made;
    int32_t type1, type2;  // of the record's sides (first: the left shell's volume)
  };
  const Row rows[] = {
      {"in the order of the shells", 0, 1, true, 3, 4},
      {"the other way round", 1, 0, true, 4, 3},
      {"one volume on both sides", 0, 0, false, 0, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    KyrDynBooleanSharedFaceData data(InputFace(5), InputVolume(row.volume1), Type(3),
                                     InputVolume(row.volume2), Type(4));
    KyrDynBooleanSharedFaceSubdData* record = nullptr;
    const unsigned code =
        SubdCodeOf([&] { record = CreateSharedFaceSubdData(&duplicator_, &data); });
    EXPECT_TRUE(NoOwedMemberMet());
    if (!row.made) {
      EXPECT_EQ(code, 0x2000du);
      EXPECT_EQ(record, nullptr);
      EXPECT_EQ(face_->GetBoundingLink(), nullptr);
      continue;
    }
    ASSERT_EQ(code, 0u);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->GetFace(), static_cast<KyrSubdFace*>(face_));
    EXPECT_EQ(record->GetVolume1(), federator_[0]);
    EXPECT_EQ(record->GetOperType1(), row.type1);
    EXPECT_EQ(record->GetVolume2(), federator_[1]);
    EXPECT_EQ(record->GetOperType2(), row.type2);
    EXPECT_EQ(record->GetBoundingFaces(), nullptr);
    EXPECT_EQ(face_->GetBoundingLink(), record) << "the record is attached to its face";
    delete record;
    EXPECT_EQ(face_->GetBoundingLink(), nullptr) << "a deleted record leaves its face";
  }
}

// A face that has no image, or an image missing one of its side shells, gives no record.
TEST_F(KyrDynBooleanSharedFaceSubdDataTest, Create_MissingImageOrFederatorIsRefused) {
  KyrTestBrep otherBrep{factory_};
  KyrTestBrep::Solid other = otherBrep.MakeClosedCube();
  KyrDynBooleanSharedFaceData notCopied(static_cast<KyrFace*>(KyrTestModel::Itf(other.faces[0])),
                                        InputVolume(0), Type(1), InputVolume(1), Type(1));
  KyrDynBooleanSharedFaceSubdData* record = nullptr;
  EXPECT_EQ(SubdCodeOf([&] { record = CreateSharedFaceSubdData(&duplicator_, &notCopied); }),
            0x2000du);
  EXPECT_EQ(record, nullptr);

  face_->SetRightShell(nullptr);
  KyrDynBooleanSharedFaceData data(InputFace(5), InputVolume(0), Type(1), InputVolume(1), Type(1));
  EXPECT_EQ(SubdCodeOf([&] { record = CreateSharedFaceSubdData(&duplicator_, &data); }), 0x2000du);
  EXPECT_EQ(record, nullptr);
  EXPECT_EQ(face_->GetBoundingLink(), nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The engine record's entry of the driver is the same creation: the record it answers is the
// one attached to the face, and the faces added to it are its bounding faces in order; numbers
// grow from record to record.
TEST_F(KyrDynBooleanSharedFaceSubdDataTest, MakeFromDynamicData_IsTheAttachedRecord) {
  KyrDynBooleanSharedFaceData data(InputFace(5), InputVolume(0), Type(-1), InputVolume(1), Type(1));
  KyrSubdSharedFaceData* made = nullptr;
  ASSERT_EQ(
      SubdCodeOf([&] { made = KyrSubdSharedFaceData::MakeFromDynamicData(&data, &duplicator_); }),
      0u);
  EXPECT_TRUE(NoOwedMemberMet());
  ASSERT_NE(made, nullptr);
  KyrDynBooleanSharedFaceSubdData* record = face_->GetBoundingLink();
  ASSERT_EQ(static_cast<KyrSubdSharedFaceData*>(record), made);
  EXPECT_EQ(made->GetOperType1(), -1);
  EXPECT_EQ(made->GetOperType2(), 1);
  KyrDynBooleanSharedFaceSubdData later;
  EXPECT_GT(later.GetNumber(), record->GetNumber());

  KyrSubdBoundingFace* first = copy_.faces[0]->GetSubdFace();
  KyrSubdBoundingFace* second = copy_.faces[1]->GetSubdFace();
  record->AddFace(first);
  record->AddFace(second);
  EXPECT_EQ(SubdCodeOf([&] { record->AddFace(nullptr); }), 0x2000du);
  ASSERT_NE(made->GetBoundingFaces(), nullptr);
  ASSERT_EQ(made->GetBoundingFaces()->GetCount(), 2);
  EXPECT_EQ((*made->GetBoundingFaces())[0], first);
  EXPECT_EQ((*made->GetBoundingFaces())[1], second);
  delete made;  // through the engine record, as the driver frees them
  EXPECT_EQ(face_->GetBoundingLink(), nullptr);
}

}  // namespace
