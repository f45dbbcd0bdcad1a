// Journal completion of one skin deletion body without keep body: its faces that vanished get a
// deletion item, its border edges that vanished with them another, its vertices none; edges that
// become borders of the result, or that the journal already accounts for, are not deleted.

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrListTypes.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrVqBody.h"
#include "KyrVqCompleteJournalUsingBodies.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"

namespace {

using Names = std::set<std::string>;

// An item as the tests read it: its type and its first objects by name.
struct ItemView {
  int type;
  Names firsts;
  bool operator==(const ItemView& o) const { return type == o.type && firsts == o.firsts; }
};
std::ostream& operator<<(std::ostream& os, const ItemView& v) {
  os << "{" << v.type << " [";
  for (const std::string& s : v.firsts) os << s << " ";
  return os << "]}";
}
ItemView Del(Names names) { return {KyrOrxJournal::Deletion, std::move(names)}; }

const Names kSkinFaces = {"z0", "z1", "y0", "y1", "x0"};
const Names kBorderEdges = {"b0", "b1", "b2", "b3"};

// The open shell of the unit cube without its face x = 1 (faces "z0", "z1", "y0", "y1", "x0";
// the border edges around the missing face "b0" to "b3", b0 the one of the face z = 0) and a
// second such shell of its own geometry.
class KyrScanTopoJournalSkinTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    skin_ = brep_.MakeOpenShell();
    otherSkin_ = otherBrep_.MakeOpenShell();
    const char* faces[] = {"z0", "z1", "y0", "y1", "x0"};
    for (int i = 0; i < 5; ++i) Name(skin_->GetFaceImpl(i + 1), faces[i]);
    const KyrMathPoint around[] = {{1, 0, 0}, {1, 1, 0}, {1, 1, 1}, {1, 0, 1}};
    for (int i = 0; i < 4; ++i)
      Name(brep_.Edge(around[i], around[(i + 1) % 4]), "b" + std::to_string(i));
  }
  void TearDown() override { configuration_->Release(); }

  /// A new body holding `shell`.
  KyrBody* BodyOf(KyrVqShell* shell) {
    KyrVqBody* body = KyrTestModel::Make(factory_, &KyrVqBody::CreationOrx)->CastToBody();
    body->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
    return static_cast<KyrBody*>(body->GetInterface());
  }
  /// A new body holding a new shell of the faces of the skin but the one at `missing` (1-based).
  KyrBody* SkinWithout(int missing) {
    KyrVqBody* body = KyrTestModel::Make(factory_, &KyrVqBody::CreationOrx)->CastToBody();
    KyrVqShell* shell = body->CreateShellInContainer(3);
    for (int i = 1; i <= skin_->GetNbFaces(); ++i)
      if (i != missing) shell->AddCellImpl(skin_->GetFaceImpl(i), 1);
    body->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
    return static_cast<KyrBody*>(body->GetInterface());
  }
  /// A new body holding a new shell of the faces of the skin, its bottom replaced by a new face
  /// on the same corners (so on the same edges).
  KyrBody* SkinWithNewBottom() {
    KyrVqFace* bottom = brep_.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                       KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
    KyrVqBody* body = KyrTestModel::Make(factory_, &KyrVqBody::CreationOrx)->CastToBody();
    KyrVqShell* shell = body->CreateShellInContainer(3);
    shell->AddCellImpl(bottom, 1);
    for (int i = 2; i <= skin_->GetNbFaces(); ++i) shell->AddCellImpl(skin_->GetFaceImpl(i), 1);
    body->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
    return static_cast<KyrBody*>(body->GetInterface());
  }
  KyrIOrxObject* Object(const std::string& name) const {
    for (const auto& [object, n] : names_)
      if (n == name) return object;
    return nullptr;
  }
  std::vector<ItemView> Views(const KyrOrxJournalList& journal) const {
    std::vector<KyrOrxJournalItem*> items;
    journal.CollectItems(items, true);
    std::vector<ItemView> views;
    for (KyrOrxJournalItem* item : items) {
      ItemView v{item->GetType(), {}};
      for (KyrIOrxObject* o : item->GetFirstObjs()) {
        const auto it = names_.find(o);
        v.firsts.insert(it == names_.end() ? "?" : it->second);
      }
      views.push_back(v);
    }
    return views;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep otherBrep_{factory_};
  KyrVqShell* skin_ = nullptr;
  KyrVqShell* otherSkin_ = nullptr;
  std::map<KyrIOrxObject*, std::string> names_;
  KyrSoftwareConfiguration* configuration_ =
      new KyrSoftwareConfiguration(KyrSoftwareConfiguration::GetCurrentLevel());

 private:
  void Name(KyrVqTopology* object, const std::string& name) {
    names_[object->GetInterface()] = name;
  }
};

enum class Result { kNone, kSameSkin, kWithoutBottom, kWithoutSide, kNewBottom, kOtherSkin };

struct SkinRow {
  const char* name;
  Result result;
  std::vector<std::string> modified;  ///< cells the journal already reports as modified
  std::vector<ItemView> added;        ///< the items the completion adds, in order
};
void PrintTo(const SkinRow& row, std::ostream* os) { *os << row.name; }

class KyrScanTopoJournalSkinCases : public KyrScanTopoJournalSkinTest,
                                    public ::testing::WithParamInterface<SkinRow> {};

TEST_P(KyrScanTopoJournalSkinCases, Complete_FacesThenVanishedBorderEdges) {
  const SkinRow& row = GetParam();
  KyrOrxJournalList journal(configuration_);
  for (const std::string& name : row.modified) {
    KyrListPtrKyrIOrxObject firsts;
    firsts.Append(Object(name));
    journal.Report(KyrOrxJournal::Modification, firsts, firsts);
  }
  const std::size_t before = Views(journal).size();
  KyrBody* result = row.result == Result::kSameSkin        ? BodyOf(skin_)
                    : row.result == Result::kWithoutBottom ? SkinWithout(1)
                    : row.result == Result::kWithoutSide   ? SkinWithout(5)
                    : row.result == Result::kNewBottom     ? SkinWithNewBottom()
                    : row.result == Result::kOtherSkin     ? BodyOf(otherSkin_)
                                                           : nullptr;
  KyrListPtrKyrBody deletions;
  deletions.Append(BodyOf(skin_));
  KyrListPtrKyrBody keeps;
  KyrVqCompleteJournalUsingBodies(journal, deletions, keeps, result);

  const std::vector<ItemView> views = Views(journal);
  ASSERT_GE(views.size(), before);
  EXPECT_EQ(std::vector<ItemView>(views.begin() + static_cast<long>(before), views.end()),
            row.added);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, KyrScanTopoJournalSkinCases,
    ::testing::Values(
        SkinRow{"NoResult_FacesThenBorderEdges",
                Result::kNone,
                {},
                {Del(kSkinFaces), Del(kBorderEdges)}},
        SkinRow{"ResultKeepsTheSkin_Nothing", Result::kSameSkin, {}, {}},
        SkinRow{"ResultLosesBottom_BottomAndItsBorderEdge",
                Result::kWithoutBottom,
                {},
                {Del({"z0"}), Del({"b0"})}},
        SkinRow{
            "ResultLosesInnerFace_NewBordersNotDeleted", Result::kWithoutSide, {}, {Del({"x0"})}},
        SkinRow{"ResultReplacesBottom_ItsEdgesStay", Result::kNewBottom, {}, {Del({"z0"})}},
        SkinRow{"OtherSkinAsResult_AllOfTheOldOnes",
                Result::kOtherSkin,
                {},
                {Del(kSkinFaces), Del(kBorderEdges)}},
        SkinRow{"AccountedFaceAndEdge_NotDeletedAgain",
                Result::kNone,
                {"z1", "b2"},
                {Del({"z0", "y0", "y1", "x0"}), Del({"b0", "b1", "b3"})}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
