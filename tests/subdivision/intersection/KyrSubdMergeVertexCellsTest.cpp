// The engine's merge of two model vertices: the one that may change absorbs the other.

#include <gtest/gtest.h>

#include <vector>

#include "KyrGeoFactory.h"
#include "KyrOrxObject.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqThrowModelError.h"
#include "KyrVqVertex.h"

namespace {

using KyrTestModel::SubdCodeOf;

constexpr unsigned kAbort = 0x2000d;

class KyrSubdMergeVertexCellsTest : public ::testing::Test {
 protected:
  void TearDown() override {
    for (KyrSubdIntersectionVertex* v : made_) {
      if (KyrVqVertex* model = v->GetVqVertex()) model->RemoveOccurence(v, 0);
      KyrSubdOccurence* dead = v;
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
    }
    configuration_->Release();
  }
  // A model vertex holding one intersection vertex, frozen or not.
  KyrVqVertex* Holding(bool frozen, KyrSubdIntersectionVertex*& iv) {
    auto* model = KyrTestModel::Make(factory_, &KyrVqVertex::CreationOrx)->CastToVertex();
    iv = new KyrSubdIntersectionVertex;
    made_.push_back(iv);
    model->LinkOccurence(iv);
    if (frozen) model->SetStateBits(KyrOrxObject::kFrozen1);
    return model;
  }
  // Runs `f` in a running engine session that carries a configuration, where the occurrences
  // of an absorbed vertex may move.
  template <typename F>
  void InSession(F f) {
    KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters* parameters) {
      parameters->SetConfiguration(configuration_);
      f();
    });
  }

  KyrGeoFactory factory_;
  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
  std::vector<KyrSubdIntersectionVertex*> made_;
};

TEST_F(KyrSubdMergeVertexCellsTest, TheVertexThatIsNotFrozenAbsorbsTheOther) {
  struct Row {
    const char* name;
    bool frozen0, frozen1;
    int keeper;  // 0: the first vertex absorbs, 1: the second
  };
  const Row rows[] = {
      {"neither frozen: the first absorbs", false, false, 0},
      {"first frozen: the second absorbs", true, false, 1},
      {"second frozen: the first absorbs", false, true, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ForgetOwedMembersMet();
    KyrSubdIntersectionVertex* v0 = nullptr;
    KyrSubdIntersectionVertex* v1 = nullptr;
    KyrVqVertex* m0 = Holding(row.frozen0, v0);
    KyrVqVertex* m1 = Holding(row.frozen1, v1);
    KyrVqVertex* kept = row.keeper == 0 ? m0 : m1;
    InSession([&] { KyrSubdMergeVertexCells(m0, m1); });
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(v0->GetVqVertex(), kept);
    EXPECT_EQ(v1->GetVqVertex(), kept);
    EXPECT_EQ(kept->GetSubdVerticesCount(), 2);
    EXPECT_NE(v0->GetLyingOnId(), v1->GetLyingOnId());
  }
}

TEST_F(KyrSubdMergeVertexCellsTest, RefusedOrNothingToDo) {
  KyrSubdIntersectionVertex* v0 = nullptr;
  KyrSubdIntersectionVertex* v1 = nullptr;
  KyrVqVertex* m0 = Holding(true, v0);
  KyrVqVertex* m1 = Holding(true, v1);
  InSession([&] {
    // Two frozen vertices cannot become one: the second is asked to absorb the first and its
    // merge refuses a frozen receiver with the model's invalid-input error; both keep their
    // occurrences.
    unsigned modelCode = 0;
    try {
      KyrSubdMergeVertexCells(m0, m1);
    } catch (const KyrTopObjInternalError& e) {
      modelCode = static_cast<unsigned>(e.GetCode());
    }
    EXPECT_EQ(modelCode, static_cast<unsigned>(KyrVqModelErrorInvalidInput));
    EXPECT_EQ(v0->GetVqVertex(), m0);
    EXPECT_EQ(v1->GetVqVertex(), m1);
    EXPECT_EQ(SubdCodeOf([&] { KyrSubdMergeVertexCells(nullptr, m1); }), kAbort);
    EXPECT_EQ(SubdCodeOf([&] { KyrSubdMergeVertexCells(m0, nullptr); }), kAbort);
    // A vertex merged with itself stays as it is.
    m0->ClearStateBits(KyrOrxObject::kFrozen1);
    KyrSubdMergeVertexCells(m0, m0);
    EXPECT_EQ(v0->GetVqVertex(), m0);
    EXPECT_EQ(m0->GetSubdVerticesCount(), 1);
  });
}

}  // namespace
