// Local radii on a bone fillet of a box's live body: identifiers, ownership, the similarity
// test, copies and moves, the record and the dump.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "KyrBoneFillet.h"
#include "KyrCell.h"
#include "KyrCloneManager.h"
#include "KyrEnvironment.h"
#include "KyrGeoFactory.h"
#include "KyrIntersectionHVertex.h"
#include "KyrLiveBodyOrx.h"
#include "KyrManifoldLocalRadius.h"
#include "KyrManifoldLocalDescription.h"
#include "KyrMathTransformation.h"
#include "KyrOrxAttrId.h"
#include "KyrOrxIsUnderNox.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamImpl.h"
#include "KyrOrxnull.h"
#include "KyrRatioHVertex.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopOpIntError.h"
#include "KyrTransfoManager.h"
#include "KyrVqFace.h"
#include "live/KyrCellManifold.h"

namespace {

class KyrManifoldLocalRadiusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    solid_ = brep_.MakeClosedCube();
    live_ = dynamic_cast<KyrLiveBodyOrx*>(KyrLiveBodyOrx::CreateLiveBody(brep_.BodyItf(), nullptr));
    ASSERT_NE(live_, nullptr);
    for (KyrVqFace* face : solid_.faces) {
      KyrListPtrKyrCell cells;
      cells.Append(dynamic_cast<KyrCell*>(face->GetInterface()));
      cms_.push_back(live_->CreateCellManifold(cells));
    }
    bone_ = Bone();
    vertex_ = Vertex(1, 2);
    ForgetOwedMembersMet();
    KyrOrxnullHooks::Reset();
  }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }

  KyrBoneFillet* Bone() {
    KyrBoneFillet* bone = live_->CreateBoneFillet();
    KyrListPtrKyrCellManifold rep, contexts[2];
    rep.Append(cms_[0]);
    contexts[0].Append(cms_[1]);
    contexts[1].Append(cms_[2]);
    bone->Init(rep, contexts, 2.0);
    return bone;
  }
  // An intersection H-vertex whose contexts are the cell manifolds of faces `a` and `b`.
  KyrIntersectionHVertex* Vertex(int a, int b) {
    KyrIntersectionHVertex* vertex = live_->CreateIntersectionHVertex();
    KyrListPtrKyrCellManifold lists[2];
    lists[0].Append(cms_[static_cast<size_t>(a)]);
    lists[1].Append(cms_[static_cast<size_t>(b)]);
    EXPECT_EQ(vertex->SetContexts(2, lists), 0);
    return vertex;
  }
  std::vector<unsigned int> Ids(KyrDeclarativeManifold* manifold) {
    KyrListPtrKyrManifoldLocalSpec specs;
    KyrManifoldLocalSpec::GetOwnedBy(manifold, specs);
    std::vector<unsigned int> ids;
    for (int i = 1; i <= specs.Size(); ++i) ids.push_back(specs[i]->GetSpecId());
    return ids;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid solid_;
  KyrLiveBodyOrx* live_ = nullptr;
  std::vector<KyrCellManifold*> cms_;
  KyrBoneFillet* bone_ = nullptr;
  KyrIntersectionHVertex* vertex_ = nullptr;
};

TEST_F(KyrManifoldLocalRadiusTest, Registration_TheKindBelowTheAbstractBase) {
  const KyrOrxAttributeDef* base = KyrOrxAttrId::Find("KyrManifoldLocalSpec", "Orx_DRep");
  const KyrOrxAttributeDef* kind = KyrOrxAttrId::Find("KyrManifoldLocalRadius", "Orx_DRep");
  ASSERT_NE(base, nullptr);
  ASSERT_NE(kind, nullptr);
  EXPECT_EQ(kind->parent, base);
  EXPECT_EQ(base->creation(), nullptr);
  KyrOrxAttribute* made = kind->creation();
  auto* radius = dynamic_cast<KyrManifoldLocalRadius*>(made);
  ASSERT_NE(radius, nullptr);
  EXPECT_EQ(radius->GetSpecId(), 0u);
  EXPECT_EQ(radius->GetRadius(), 0.0);
  EXPECT_EQ(radius->GetAngle(), nullptr);
  EXPECT_EQ(radius->GetLocation(), nullptr);
  EXPECT_EQ(radius->GetAsManifoldLocalRadius(), radius);
  made->Release();
}

// The identifiers of a bone with radii 1, 2 and 5: a wanted identifier is kept when free, else
// the next after the largest.
TEST_F(KyrManifoldLocalRadiusTest, NewIds_WantedWhenFreeElseAfterTheLargest) {
  EXPECT_EQ(KyrManifoldLocalSpec::GetNewId(bone_, 0), 1u);
  EXPECT_EQ(KyrManifoldLocalSpec::GetNewId(bone_, 4), 4u);
  for (unsigned int id : {1u, 2u, 5u})
    ASSERT_NE(KyrManifoldLocalRadius::Create(bone_, vertex_, 3.0, nullptr, id), nullptr);
  EXPECT_EQ(KyrManifoldLocalSpec::GetNewId(bone_, 0), 6u);
  EXPECT_EQ(KyrManifoldLocalSpec::GetNewId(bone_, 3), 3u);
  EXPECT_EQ(KyrManifoldLocalSpec::GetNewId(bone_, 2), 6u);
  KyrManifoldLocalRadius* fresh = KyrManifoldLocalRadius::Create(bone_, vertex_, 4.0, nullptr, 0);
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->GetSpecId(), 6u);
  EXPECT_EQ(Ids(bone_), (std::vector<unsigned int>{1, 2, 5, 6}));
  EXPECT_EQ(KyrManifoldLocalSpec::RetreiveFromId(bone_, 5)->GetSpecId(), 5u);
  EXPECT_EQ(KyrManifoldLocalSpec::RetreiveFromId(bone_, 7), nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST_F(KyrManifoldLocalRadiusTest, Create_RefusesMissingInputsAndOwnerIsSetOnce) {
  EXPECT_EQ(KyrManifoldLocalRadius::Create(nullptr, vertex_, 1.0, nullptr, 1), nullptr);
  EXPECT_EQ(KyrManifoldLocalRadius::Create(bone_, nullptr, 1.0, nullptr, 1), nullptr);
  EXPECT_FALSE(KyrManifoldLocalSpec::HasOwnedSpecs(nullptr));
  EXPECT_TRUE(KyrManifoldLocalSpec::HasOwnedSpecs(bone_));
  double angle = 0.25;
  KyrManifoldLocalRadius* radius = KyrManifoldLocalRadius::Create(bone_, vertex_, 1.5, &angle, 3);
  ASSERT_NE(radius, nullptr);
  angle = 9.0;
  ASSERT_NE(radius->GetAngle(), nullptr);
  EXPECT_EQ(*radius->GetAngle(), 0.25) << "the angle is a copy";
  EXPECT_EQ(radius->GetLocation(), vertex_);
  EXPECT_EQ(radius->GetOwner(), bone_->GetImpl());
  try {
    radius->SetOwner(Bone());
    ADD_FAILURE() << "a second owner";
  } catch (KyrTopOpIntError& error) {
    EXPECT_EQ(error.GetMessageId(), "TopOpIntNotImplemented");
  }
  EXPECT_EQ(Ids(bone_), (std::vector<unsigned int>{3}));
}

// The through-joint context keeps the radius to the ribbons that pass through that context of
// the location's joint (its contexts: faces 1 and 2); lists are read up to the count only.
TEST_F(KyrManifoldLocalRadiusTest, IsInside_OnlyListsMeetingTheContextOfTheJoint) {
  KyrManifoldLocalRadius* radius = KyrManifoldLocalRadius::Create(bone_, vertex_, 2.0, nullptr, 1);
  ASSERT_NE(radius, nullptr);
  struct Row {
    const char* name;
    int context;
    std::vector<int> first, second;  // faces of the two lists
    int count;
    bool inside;
  };
  const Row rows[] = {
      {"no context", 0, {0}, {3}, 2, true},
      {"a context beyond the joint's", 3, {0}, {3}, 2, true},
      {"the first list meets context 1", 1, {0, 1}, {3}, 2, true},
      {"no list meets context 1", 1, {2}, {3}, 2, false},
      {"the second list meets context 2", 2, {0}, {4, 2}, 2, true},
      {"the list that meets it lies beyond the count", 2, {0}, {2}, 1, false},
      {"no list at all", 1, {}, {}, 0, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrListPtrKyrCellManifold lists[2];
    for (int face : row.first) lists[0].Append(cms_[static_cast<size_t>(face)]);
    for (int face : row.second) lists[1].Append(cms_[static_cast<size_t>(face)]);
    radius->SetThroughJointContext(row.context);
    EXPECT_EQ(radius->IsInside(lists, row.count), row.inside);
  }
  // A location that is no joint restricts nothing.
  KyrManifoldLocalRadius* onRatio =
      KyrManifoldLocalRadius::Create(bone_, live_->CreateRatioHVertex(), 2.0, nullptr, 2);
  ASSERT_NE(onRatio, nullptr);
  onRatio->SetThroughJointContext(1);
  KyrListPtrKyrCellManifold none[1];
  EXPECT_TRUE(onRatio->IsInside(none, 1));
}

// A local radius made with the readers' constructor, at any identifier.
struct NumberedRadius : KyrManifoldLocalRadius {
  NumberedRadius(KyrHVertex* location, double radius, unsigned int id)
      : KyrManifoldLocalRadius(location, radius, nullptr, id) {}
};

TEST_F(KyrManifoldLocalRadiusTest, ZeroId_ReportedWithALocationButInTheScaleTest) {
  NumberedRadius noLocation(nullptr, 1.0, 0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  NumberedRadius zero(vertex_, 2.0, 0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  EXPECT_EQ(zero.GetSpecId(), 0u) << "kept";
  KyrOrxIsUnderNox::SetUnderXScale(true);
  NumberedRadius scaled(vertex_, 2.0, 0);
  KyrOrxIsUnderNox::SetUnderXScale(false);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  // Without an identifier of its own, the identifiers are not compared.
  auto* other = KyrManifoldLocalRadius::Create(bone_, vertex_, 2.0, nullptr, 8);
  EXPECT_TRUE(zero.HasSimilarData(other, 0.1));
  EXPECT_FALSE(noLocation.HasSimilarData(other, 10.0)) << "no location";
  KyrOrxnullHooks::Reset();
}

struct SimilarRow {
  const char* name;
  unsigned int id1, id2;
  double radius2;
  bool angle1, angle2;
  double angleValue2;
  bool similar;
};
void PrintTo(const SimilarRow& row, std::ostream* os) { *os << row.name; }

class KyrManifoldLocalRadiusSimilarTest : public KyrManifoldLocalRadiusTest,
                                          public ::testing::WithParamInterface<SimilarRow> {};

TEST_P(KyrManifoldLocalRadiusSimilarTest, HasSimilarData) {
  const SimilarRow& row = GetParam();
  double a1 = 0.5, a2 = row.angleValue2;
  KyrBoneFillet* other = Bone();
  auto* first =
      KyrManifoldLocalRadius::Create(bone_, vertex_, 2.0, row.angle1 ? &a1 : nullptr, row.id1);
  auto* second = KyrManifoldLocalRadius::Create(other, vertex_, row.radius2,
                                                row.angle2 ? &a2 : nullptr, row.id2);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(first->HasSimilarData(second, 0.1), row.similar);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrManifoldLocalRadiusSimilarTest,
    ::testing::Values(SimilarRow{"SameIdsRadiiWithinTolerance", 4, 4, 2.05, false, false, 0.0,
                                 true},
                      SimilarRow{"RadiiAtTheTolerance", 4, 4, 2.1 + 1e-9, false, false, 0.0, false},
                      SimilarRow{"OtherIds", 4, 5, 2.0, false, false, 0.0, false},
                      SimilarRow{"OneAngleUnspecified", 4, 4, 2.0, true, false, 0.0, false},
                      SimilarRow{"EqualAngles", 4, 4, 2.0, true, true, 0.5, true},
                      SimilarRow{"DifferentAngles", 4, 4, 2.0, true, true, 0.6, false}),
    [](const ::testing::TestParamInfo<SimilarRow>& info) { return info.param.name; });

TEST_F(KyrManifoldLocalRadiusTest, HasSimilarData_MissingOtherAndThePermissiveSwitch) {
  auto* first = KyrManifoldLocalRadius::Create(bone_, vertex_, 2.0, nullptr, 1);
  KyrBoneFillet* other = Bone();
  auto* second = KyrManifoldLocalRadius::Create(other, vertex_, 2.0, nullptr, 2);
  EXPECT_FALSE(first->HasSimilarData(nullptr, 0.1));
  EXPECT_FALSE(first->HasSimilarData(second, 0.1));
  KyrOrxDebugAvailableHooks::Force(1);
  setenv("FilletRecog_PermissiveHGeometryMapping", "1", 1);
  EXPECT_TRUE(first->KyrManifoldLocalSpec::HasSimilarData(second, 0.1));
  EXPECT_TRUE(first->HasSimilarData(second, 0.1)) << "the ids are no longer compared";
  KyrOrxDebugAvailableHooks::Force(0);
  EXPECT_FALSE(first->HasSimilarData(second, 0.1)) << "read only when debugging is available";
  unsetenv("FilletRecog_PermissiveHGeometryMapping");
  KyrOrxDebugAvailableHooks::Force(-1);
}

struct RecordRow {
  const char* name;
  bool specified;
  double angle;
};
void PrintTo(const RecordRow& row, std::ostream* os) { *os << row.name; }

class KyrManifoldLocalRadiusRecordTest : public KyrManifoldLocalRadiusTest,
                                         public ::testing::WithParamInterface<RecordRow> {};

TEST_P(KyrManifoldLocalRadiusRecordTest, RoundTrip_KeepsTheAngleAsSpecifiedAndDropsTheContext) {
  const RecordRow& row = GetParam();
  double angle = row.angle;
  auto* radius =
      KyrManifoldLocalRadius::Create(bone_, vertex_, 2.5, row.specified ? &angle : nullptr, 7);
  radius->SetThroughJointContext(2);
  KyrOrxStream written;
  radius->Stream(written);
  std::vector<uint8_t> bytes = written.GetImpl()->TakeBytes();
  KyrOrxStream in;
  in.GetImpl()->StartReading(bytes.data(), bytes.size());
  KyrManifoldLocalRadius read;
  read.SetThroughJointContext(3);
  read.UnStream(in);
  EXPECT_EQ(in.GetNumberOfBytesToRead(), 0u);
  EXPECT_EQ(read.GetRadius(), 2.5);
  EXPECT_EQ(read.GetSpecId(), 7u);
  EXPECT_EQ(read.GetThroughJointContext(), 0);
  ASSERT_EQ(read.GetAngle() != nullptr, row.specified);
  if (row.specified) {
    EXPECT_EQ(*read.GetAngle(), row.angle);
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, KyrManifoldLocalRadiusRecordTest,
                         ::testing::Values(RecordRow{"Unspecified", false, 0.0},
                                           RecordRow{"SpecifiedZero", true, 0.0},
                                           RecordRow{"Specified", true, 0.75}),
                         [](const ::testing::TestParamInfo<RecordRow>& info) {
                           return info.param.name;
                         });

TEST_F(KyrManifoldLocalRadiusTest, Record_RefusesVersionsNoWriterWrites) {
  for (short version : {short{2}, short{-1}}) {
    KyrOrxStream written;
    written.WriteShort(version, "");
    std::vector<uint8_t> bytes = written.GetImpl()->TakeBytes();
    KyrOrxStream in;
    in.GetImpl()->StartReading(bytes.data(), bytes.size());
    KyrManifoldLocalRadius read;
    EXPECT_NE(RunStopOf([&] { read.UnStream(in); }), "") << version;
  }
  KyrOrxStream written;
  written.WriteShort(1, "");
  written.WriteULong(3, "Id");
  std::vector<uint8_t> bytes = written.GetImpl()->TakeBytes();
  KyrOrxStream in;
  in.GetImpl()->StartReading(bytes.data(), bytes.size());
  KyrManifoldLocalRadius read;
  EXPECT_NE(RunStopOf([&] { read.KyrManifoldLocalSpec::UnStream(in, &read); }), "")
      << "the base part is version 0";
}

TEST_F(KyrManifoldLocalRadiusTest, Copies_OnTheImageOfTheLocation) {
  double angle = 0.3;
  auto* radius = KyrManifoldLocalRadius::Create(bone_, vertex_, 2.0, &angle, 4);
  radius->SetThroughJointContext(2);
  {
    KyrCloneManager manager(&factory_, KyrCloneManager::kCloneType, nullptr);
    KyrIntersectionHVertex* image = Vertex(3, 4);
    manager.Add(static_cast<KyrIOrxObject*>(vertex_), static_cast<KyrIOrxObject*>(image));
    KyrManifoldLocalSpec* copy = radius->Clone(manager);
    ASSERT_NE(copy, nullptr);
    KyrManifoldLocalRadius* copied = copy->GetAsManifoldLocalRadius();
    EXPECT_EQ(copied->GetLocation(), image);
    EXPECT_EQ(copied->GetSpecId(), 4u);
    EXPECT_EQ(copied->GetRadius(), 2.0);
    EXPECT_EQ(*copied->GetAngle(), 0.3);
    EXPECT_EQ(copied->GetThroughJointContext(), 2);
    EXPECT_EQ(copied->GetOwner(), nullptr) << "not attached";
    copy->Release();
  }
  {
    const KyrMathTransformation scale(KyrMathVector(2, 0, 0), KyrMathVector(0, 2, 0),
                                      KyrMathVector(0, 0, 2), KyrMathVector());
    KyrTransfoManager manager(scale, &factory_, KyrTransfoManager::kCopyType, nullptr);
    KyrIntersectionHVertex* image = Vertex(3, 4);
    manager.Add(static_cast<KyrIOrxObject*>(vertex_), static_cast<KyrIOrxObject*>(image));
    KyrManifoldLocalSpec* moved = radius->CloneAndMove3D(manager);
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->GetAsManifoldLocalRadius()->GetRadius(), 4.0);
    EXPECT_EQ(*moved->GetAsManifoldLocalRadius()->GetAngle(), 0.3);
    EXPECT_EQ(moved->GetLocation(), image);
    moved->Release();
  }
  KyrBoneFillet* other = Bone();
  ASSERT_NE(KyrManifoldLocalRadius::Create(other, vertex_, 1.0, nullptr, 4), nullptr);
  KyrManifoldLocalSpec* kept = radius->Clone(other, true);
  KyrManifoldLocalSpec* renumbered = radius->Clone(other, false);
  ASSERT_NE(kept, nullptr);
  ASSERT_NE(renumbered, nullptr);
  EXPECT_EQ(Ids(other), (std::vector<unsigned int>{4, 4, 5}));
  EXPECT_EQ(renumbered->GetAsManifoldLocalRadius()->GetThroughJointContext(), 2);
}

TEST_F(KyrManifoldLocalRadiusTest, Dump_IdLocationRadiusAngleAndContext) {
  double angle = 0.5;
  auto* radius = KyrManifoldLocalRadius::Create(bone_, vertex_, 2.5, &angle, 3);
  KyrOrxOutput out;
  radius->Dump(out);
  const std::string location = std::string(vertex_->GetImplementation()->IsA()) + "#" +
                               std::to_string(vertex_->GetPersistentTag());
  EXPECT_EQ(out.GetText(), "KyrManifoldLocalRadius#3 " + location + "  Radius=2.5 Angle=0.5 ");
  radius->SetThroughJointContext(2);
  KyrManifoldLocalRadius plain;
  KyrOrxOutput second;
  plain.Dump(second);
  EXPECT_EQ(second.GetText(),
            "KyrManifoldLocalRadius#0 Null Location  Radius=0 Angle=unspecified ");
  KyrOrxOutput third;
  radius->Dump(third);
  EXPECT_NE(third.GetText().find(" ThroughJointContext=2 "), std::string::npos);
}

}  // namespace
