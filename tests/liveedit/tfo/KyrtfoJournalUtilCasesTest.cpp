// Journal queries and edits at their borders: the last cell manifolds of a journal by request,
// a plain face among the after objects emptying them, faces on one plane compared by their
// vertices in both modes of the comparison, and the records kept by a copy without those of
// the modifications.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KyrCell.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrLiveBodyOrx.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxJournalInfo.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPlane.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"
#include "KyrtfoJournalUtil.h"
#include "KyrtfoJournalUtilTestSupport.h"
#include "live/KyrCellManifold.h"
#include "live/KyrLiveBody.h"

namespace {

using J = KyrtfoJournalUtil;

KyrListPtrKyrIOrxObject Objs(std::initializer_list<KyrIOrxObject*> objects) {
  KyrListPtrKyrIOrxObject list;
  for (KyrIOrxObject* o : objects) list.Append(o);
  return list;
}

// A cube with one cell manifold per face.
class KyrtfoJournalUtilManifolds : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    cube_ = brep_.MakeClosedCube();
    KyrLiveBody* live = KyrLiveBodyOrx::CreateLiveBody(brep_.BodyItf(), nullptr);
    ASSERT_NE(live, nullptr);
    for (int i = 0; i < 6; ++i) {
      KyrListPtrKyrCell cells;
      cells.Append(Face(i));
      cms_.push_back(live->CreateCellManifold(cells));
    }
  }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }
  KyrFace* Face(int i) const { return static_cast<KyrFace*>(cube_.faces[i]->GetInterface()); }
  std::vector<KyrCellManifold*> Last(KyrOrxJournalList& journal, int request) {
    KyrListPtrKyrCellManifold out;
    out.Append(cms_[5]);  // emptied first
    J::FindLastManifold(&journal, out, request);
    return std::vector<KyrCellManifold*>(out.begin(), out.end());
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid cube_;
  std::vector<KyrCellManifold*> cms_;
};

// Items: a creation of cell manifold 0, a modification of 1 into 2, a deletion of 3. Each
// request keeps the after manifolds of its items; a deletion is never used.
TEST_F(KyrtfoJournalUtilManifolds, FindLastManifold_ItemsByRequest) {
  KyrOrxJournalList journal;
  journal.Report(KyrOrxJournal::Creation, Objs({}), Objs({cms_[0]}));
  journal.Report(KyrOrxJournal::Modification, Objs({cms_[1]}), Objs({cms_[2]}));
  journal.ReportDeletion(Objs({cms_[3]}));
  using CMs = std::vector<KyrCellManifold*>;
  EXPECT_EQ(Last(journal, 1), (CMs{cms_[0], cms_[2]}));
  EXPECT_EQ(Last(journal, 2), (CMs{cms_[0], cms_[2]}));
  EXPECT_EQ(Last(journal, 0), (CMs{cms_[2]}));
  EXPECT_EQ(Last(journal, 3), (CMs{cms_[2]}));
  EXPECT_EQ(Last(journal, 4), (CMs{cms_[0]}));
  EXPECT_EQ(Last(journal, 5), CMs{}) << "a request that uses no item";
}

// A second creation that makes a plain face empties what the first one gave.
TEST_F(KyrtfoJournalUtilManifolds, FindLastManifold_APlainFaceEmptiesTheOutput) {
  KyrOrxJournalList journal;
  journal.Report(KyrOrxJournal::Creation, Objs({}), Objs({cms_[0], cms_[1]}));
  journal.Report(KyrOrxJournal::Creation, Objs({}), Objs({Face(2)}));
  EXPECT_EQ(Last(journal, 4), std::vector<KyrCellManifold*>{});
  // After the face, a later item's manifolds are gathered again.
  journal.Report(KyrOrxJournal::Creation, Objs({}), Objs({cms_[4]}));
  EXPECT_EQ(Last(journal, 4), std::vector<KyrCellManifold*>{cms_[4]});
}

// Two faces on one plane whose loops share the corners of a square, the second having two
// vertices more: equal in the first mode; in the second, only when the first face's box holds
// the second's, else false with a trace line.
TEST(KyrtfoJournalUtilCases, AreGeometricalyEqual_UnmatchedVerticesByMode) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrTestBrep a(factory), b(factory), c(factory), d(factory);
  KyrVqFace* square = a.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                 KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
  KyrPlane* plane = KyrTestBrep::PlaneOf(square);
  KyrVqFace* wide =
      b.MakeFaceOnPlane(plane, KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                        KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}, {2, 0}, {2, 1}, {1, 1}, {0, 1}}});
  // A square of side 2, and the same square with its two sides along x cut at their middles.
  KyrVqFace* big = c.MakeFaceOnPlane(plane, KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                     KyrMathVector(0, 1, 0), {{{0, 0}, {2, 0}, {2, 2}, {0, 2}}});
  KyrVqFace* cut =
      d.MakeFaceOnPlane(plane, KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                        KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}, {2, 0}, {2, 2}, {1, 2}, {0, 2}}});
  auto* f1 = static_cast<KyrFace*>(square->GetInterface());
  auto* f2 = static_cast<KyrFace*>(wide->GetInterface());
  auto* f3 = static_cast<KyrFace*>(big->GetInterface());
  auto* f4 = static_cast<KyrFace*>(cut->GetInterface());
  KyrSoftwareConfiguration* older =
      new KyrSoftwareConfiguration(KyrOrxVersionLevel_AreGeometricalyEqual_Level2 - 1);
  KyrSoftwareConfiguration* newest = new KyrSoftwareConfiguration();
  EXPECT_TRUE(J::AreGeometricalyEqual(f1, f2, &factory, older)) << "the first mode";
  KyrOrxOutput::RedirectStandardToStrings(true);
  KyrOrxOutput::GetOut().ClearText();
  const bool second = J::AreGeometricalyEqual(f1, f2, &factory, newest);
  const std::string said = KyrOrxOutput::GetOut().GetText();
  KyrOrxOutput::GetOut().ClearText();
  const bool held = J::AreGeometricalyEqual(f3, f4, &factory, newest);
  const std::string quiet = KyrOrxOutput::GetOut().GetText();
  KyrOrxOutput::RedirectStandardToStrings(false);
  EXPECT_FALSE(second) << "the wider face's box is not held by the square's";
  EXPECT_NE(said.find("UBBox Face1: "), std::string::npos) << said;
  EXPECT_NE(said.find(" - Face2: "), std::string::npos) << said;
  EXPECT_TRUE(held) << "the cut square's box is held by the square's";
  EXPECT_EQ(quiet, "");
  older->Release();
  newest->Release();
  EXPECT_TRUE(NoOwedMemberMet());
}

// Of every kind of item, only a creation keeps its record in the copy; every record is the
// item's own.
TEST_F(KyrtfoJournalUtilManifolds, RemoveModificationInfos_OnlyCreationsKeepTheirRecords) {
  using kyr_test::Record;
  KyrOrxJournalList journal;
  journal.Report(KyrOrxJournal::Creation, Objs({}), Objs({Face(0)}), Record(1));
  journal.Report(KyrOrxJournal::Modification, Objs({Face(1)}), Objs({Face(2)}), Record(2));
  journal.Report(KyrOrxJournal::Subdivision, Objs({Face(3)}), Objs({Face(4), Face(5)}), Record(3));
  journal.Report(KyrOrxJournal::Absorption, Objs({Face(4), Face(5)}), Objs({Face(3)}), Record(4));
  journal.ReportDeletion(Objs({Face(2)}), Record(5));
  KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
  KyrOrxJournalList* source = &journal;
  KyrOrxJournalList* copy = J::RemoveModificationInfosFromJournal(source, configuration);
  ASSERT_NE(copy, nullptr);
  copy->Tass();
  std::vector<KyrOrxJournalItem*> items;
  for (KyrOrxJournal* e = copy->Next(nullptr); e; e = copy->Next(e))
    if (KyrOrxJournalItem* item = e->CastToReportItem()) items.push_back(item);
  ASSERT_EQ(items.size(), 5u);
  ASSERT_NE(items[0]->GetAssociatedInfo(), nullptr);
  EXPECT_EQ(items[0]->GetAssociatedInfo()->GetNumber(), 1);
  for (size_t i = 1; i < items.size(); ++i) {
    EXPECT_EQ(items[i]->GetAssociatedInfo(), nullptr) << "item " << i;
  }
  delete copy;
  configuration->Release();
}

}  // namespace
