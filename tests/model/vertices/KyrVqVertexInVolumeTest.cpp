// The vertex in volume: the volume that holds it, the propagation of queries, and its
// duplication, copy and move.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "KyrCartesianPoint.h"
#include "KyrCloneManager.h"
#include "KyrGeoFactory.h"
#include "KyrLocation.h"
#include "KyrMacroPoint.h"
#include "KyrMathPoint.h"
#include "KyrMathTransformation.h"
#include "KyrOrxQueryManager.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrTestModel.h"
#include "KyrTransfoManager.h"
#include "KyrVqBody.h"
#include "KyrVqSmartBodyDuplicator.h"
#include "KyrVqVertex.h"
#include "KyrVqVertexInVolume.h"
#include "KyrVqVolume.h"
#include "KyrVqduplicateManager.h"

namespace {
using KyrTestModel::Make;

// Exercises a vertex domain taken out of any full body: a fixture builds one domain over one
// vertex plus an empty target body, and the tests drive it directly. The cases cover the record of
// the owning volume, the propagation of a query down to the vertex, and the three ways to get
// another domain or vertex: duplication, cloning and moving. The null report counter is shared
// state, reset before a test begins, so the exact counts checked at the end belong to that test
// alone. Results are compared by object identity, not by position.
class KyrVqVertexInVolumeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    vertex_ = NewVertex();
    domain_ = Make(factory_, &KyrVqVertexInVolume::CreationOrx)->CastToVertexInVolume();
    domain_->AddCellImpl(vertex_, 1);
    target_ = Make(factory_, &KyrVqBody::CreationOrx)->CastToBody();
  }
  void TearDown() override {
    // Set only by the duplicate rows that ask for a smart duplicator. Releasing it here rather
    // than in the test body also covers a failed ASSERT, which leaves the body early, and it
    // happens while factory_ still exists.
    if (smart_) smart_->Release();
  }
  // Every vertex made here sits at (1, 2, 3), so two of them differ as objects only; a test that
  // swaps one for the other has to compare pointers.
  KyrVqVertex* NewVertex() {
    KyrVqVertex* vertex = Make(factory_, &KyrVqVertex::CreationOrx)->CastToVertex();
    KyrMacroPoint* point = factory_.CreateMacroPoint();
    point->AddPoint(factory_.CreateCartesianPoint(KyrMathPoint(1, 2, 3)));
    vertex->SetPoint(point, 1);
    return vertex;
  }

  KyrGeoFactory factory_;
  KyrVqVertex* vertex_ = nullptr;
  KyrVqVertexInVolume* domain_ = nullptr;
  KyrVqBody* target_ = nullptr;
  KyrVqSmartBodyDuplicator* smart_ = nullptr;
};

TEST_F(KyrVqVertexInVolumeTest, UpwardLinkFromAVolume_KeepsTheVolumeWhileItIsActive) {
  KyrVqVolume* volume = Make(factory_, &KyrVqVolume::CreationOrx)->CastToVolume();
  const KyrVqLinkType link = KyrVqLinkType::Located(KyrLocationFull);
  domain_->AddOwningCellOrBody(volume, link);
  domain_->AddUpwardLink(volume, link);
  EXPECT_EQ(domain_->GetOwningVolume(), volume);
  domain_->RemoveUpwardLink(volume, link);
  EXPECT_EQ(domain_->GetOwningVolume(), nullptr);
  domain_->AddUpwardLink(volume, link);
  domain_->RemoveAllUpwardLink();
  EXPECT_EQ(domain_->GetOwningVolume(), nullptr);

  // An owner that is not a volume leaves the record alone.
  KyrVqVertex* other = NewVertex();
  // The volume is linked again because RemoveAllUpwardLink has just emptied the record; the last
  // check needs a volume there that the other owner could wrongly replace or clear.
  domain_->AddUpwardLink(volume, link);
  domain_->AddOwningCellOrBody(other, link);
  domain_->AddUpwardLink(other, link);
  domain_->RemoveUpwardLink(other, link);
  EXPECT_EQ(domain_->GetOwningVolume(), volume);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// Records the pair it is asked about and then refuses it, so propagation goes no further than the
// question and the test sees exactly which step was proposed.
class RefusingQueryManager : public KyrOrxQueryManager {
 public:
  RefusingQueryManager() : KyrOrxQueryManager(kUsefulDependencies) {}
  bool AcceptPropagation(KyrIOrxUnknown* from, KyrIOrxUnknown* to) override {
    asked.emplace_back(from, to);
    return false;
  }
  std::vector<std::pair<KyrIOrxUnknown*, KyrIOrxUnknown*>> asked;
};

TEST_F(KyrVqVertexInVolumeTest, PropagateQuery_AsksForTheVertexFromTheDomain) {
  RefusingQueryManager manager;
  domain_->PropagateQuery(nullptr, &manager);
  ASSERT_EQ(manager.asked.size(), 1u);
  EXPECT_EQ(manager.asked[0].first, domain_->GetInterface());
  EXPECT_EQ(manager.asked[0].second, vertex_->GetInterface());
}

// A frozen domain gets a new domain in the target, an unfrozen one stays; either holds the
// vertex's duplicate: the vertex itself when untouched, a copy when touched and frozen.
struct DuplicateRow {
  const char* name;
  bool frozen;
  // Serves as both input and expectation: it makes the vertex touched and frozen before the call,
  // and tells whether the result must hold another vertex.
  bool vertexCopied;
  int smart;  // 0 none, 1 transferring touches, 2 not transferring
};
// GoogleTest finds this by argument lookup and prints the row's name instead of its raw bytes.
void PrintTo(const DuplicateRow& row, std::ostream* os) { *os << row.name; }

class KyrVqVertexInVolumeDuplicateTest : public KyrVqVertexInVolumeTest,
                                         public ::testing::WithParamInterface<DuplicateRow> {};

TEST_P(KyrVqVertexInVolumeDuplicateTest, Duplicate_KeepsOrRemakesTheDomainOnTheVertexDuplicate) {
  const DuplicateRow& row = GetParam();
  // Touched in every row so that the fate of the mark shows. An unfrozen domain keeps it. A frozen
  // one loses it, and the new domain receives it unless smart is 2, in which case neither ends up
  // touched.
  domain_->SetTouched(true);
  if (row.frozen) domain_->SetStateBits(KyrOrxObject::kFrozen1);
  if (row.vertexCopied) {
    vertex_->SetTouched(true);
    vertex_->SetStateBits(KyrOrxObject::kFrozen1);
  }
  if (row.smart) {
    smart_ = new KyrVqSmartBodyDuplicator(&factory_, nullptr, target_, nullptr);
    smart_->TransferTouch(row.smart == 1);
  }
  KyrVqduplicateManager manager(target_, smart_, KyrVqduplicateManager::kModelKind, domain_, 2, 0);

  KyrVqTopology* answer = domain_->duplicate(target_, smart_, &manager);
  ASSERT_NE(answer, nullptr);
  KyrVqVertexInVolume* result = answer->CastToVertexInVolume();
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result != domain_, row.frozen);
  EXPECT_EQ(result->GetVertex() != vertex_, row.vertexCopied);
  // Needed beside the comparison above: in a row with vertexCopied, a null vertex also differs
  // from vertex_ and would pass it.
  ASSERT_NE(result->GetVertex(), nullptr);
  if (row.frozen) {
    EXPECT_EQ(domain_->GetVertex(), vertex_);
    EXPECT_EQ(result->IsTouched(), row.smart != 2);
    EXPECT_FALSE(domain_->IsTouched());
    if (smart_) {
      // The smart duplicator must also have recorded the step from the old domain to the new one.
      EXPECT_EQ(smart_->FindNext(domain_), result);
    }
  } else {
    EXPECT_TRUE(domain_->IsTouched());
  }
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrVqVertexInVolumeDuplicateTest,
    ::testing::Values(DuplicateRow{"UnfrozenOnAnUntouchedVertex", false, false, 0},
                      DuplicateRow{"UnfrozenOnACopiedVertex", false, true, 0},
                      DuplicateRow{"FrozenOnAnUntouchedVertex", true, false, 0},
                      DuplicateRow{"FrozenOnACopiedVertex", true, true, 0},
                      DuplicateRow{"FrozenWithSmartTransferringTouches", true, true, 1},
                      DuplicateRow{"FrozenWithSmartKeepingTouches", true, false, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// One argument is missing in each call, giving two reports in all. The null smart duplicator is
// not one of them, since the rows with smart 0 pass null too and expect a count of 0.
TEST_F(KyrVqVertexInVolumeTest, Duplicate_WithoutTargetOrManagerIsANullReport) {
  KyrVqduplicateManager manager(target_, nullptr, KyrVqduplicateManager::kModelKind, domain_, 2, 0);
  EXPECT_EQ(domain_->duplicate(nullptr, nullptr, &manager), nullptr);
  EXPECT_EQ(domain_->duplicate(target_, nullptr, nullptr), nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 2);
}

TEST_F(KyrVqVertexInVolumeTest, Clone_TakesTheImageOfTheVertexAtTheSameLocation) {
  domain_->SetLocation(KyrLocationFull);
  KyrGeoFactory target;
  KyrVqVertex* image = Make(target, &KyrVqVertex::CreationOrx)->CastToVertex();
  KyrCloneManager manager(&target, 0, nullptr);
  // The vertex is paired with its image beforehand, so the clone has to pick up this very image,
  // which lives in the target factory, while the source domain keeps its own vertex.
  manager.Add(vertex_->GetInterface(), image->GetInterface());
  KyrVqVertexInVolume* copy =
      KyrOrxTopologyImpl::GetImplementVqVertexInVolume(domain_->Clone(manager));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetContainer(), &target);
  EXPECT_EQ(copy->GetLocation(), KyrLocationFull);
  EXPECT_EQ(copy->GetVertex(), image);
  EXPECT_EQ(domain_->GetVertex(), vertex_);
}

TEST_F(KyrVqVertexInVolumeTest, Move3D_ReplacesTheVertexByItsImage) {
  KyrVqVertex* image = NewVertex();
  // Read before the move so that the drop by one shows the domain gave up its use of the old
  // vertex, not merely that it points to the new one.
  const unsigned uses = vertex_->GetUseCount();
  KyrTransfoManager manager(KyrMathTransformation(), &factory_, KyrTransfoManager::kMoveType,
                            nullptr);
  manager.Add(vertex_->GetInterface(), image->GetInterface());
  domain_->Move3D(manager);
  EXPECT_EQ(domain_->GetVertex(), image);
  EXPECT_EQ(vertex_->GetUseCount(), uses - 1);
}

}  // namespace
