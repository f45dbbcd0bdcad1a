// The run of the sewing of a skin against the levels it reads: the free edges of the skin are
// journalled from the shell journal's level on only, and a skin whose boundary lies on nothing
// is refused by the touch-down on a trimming body of lumps, at any level, and by the sewing of
// its skin on a trimming body of shells. A lid over a part of an open body's opening leaves a
// journal that passes the run's own check, also when the lid shares cells with the body and is
// sewn on a copy.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPoint.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestSolid.h"
#include "KyrTopData.h"
#include "KyrTopSewSkin.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"

namespace {

// The name under which the sewing reads its level.
constexpr const char* kSewingLevel = "Orx_Versionning_Sewing_KeepAbsorptionOrder";

class KyrTopSewSkinRunJournalTest : public ::testing::Test {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override {
    if (op_) op_->Release();
    configuration_->Release();
    ForgetOwedMembersMet();
  }

  // The square [lo, hi]^2 of the plane x = `x` (in y and z) as the one face of the skin.
  void MakeSkin(double x, double lo, double hi) { MakeSkin(x, lo, hi, lo, hi); }
  // The rectangle [y0, y1] x [z0, z1] of the plane x = `x` as the one face of the skin.
  void MakeSkin(double x, double y0, double y1, double z0, double z1) {
    KyrVqFace* face =
        skin_.MakeFace(KyrMathPoint(x, 0, 0), KyrMathVector(0, 1, 0), KyrMathVector(0, 0, 1),
                       {{{y0, z0}, {y1, z0}, {y1, z1}, {y0, z1}}});
    KyrVqShell* shell = skin_.Body()->CreateShellInContainer(3);
    shell->AddCellImpl(face, 1);
    skin_.Body()->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
  }
  KyrTopSewSkin* Make() {
    op_ = KyrCreateSewSkin(&factory_, &data_, trimming_.BodyItf(), skin_.BodyItf());
    return op_;
  }

  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
  KyrOrxJournalList journal_{configuration_};
  KyrTopData data_{configuration_, &journal_};
  KyrGeoFactory factory_;
  KyrTestBrep trimming_{factory_};
  KyrTestBrep skin_{factory_};
  KyrTopSewSkin* op_ = nullptr;
};

// The active items of `journal` of `type`.
std::vector<KyrOrxJournalItem*> ItemsOf(const KyrOrxJournalList& journal, int type) {
  std::vector<KyrOrxJournalItem*> items, found;
  journal.CollectItems(items);
  for (KyrOrxJournalItem* item : items)
    if (item && item->GetType() == type) found.push_back(item);
  return found;
}

// The positions of the two ends of `edge`.
std::vector<KyrMathPoint> EndsOf(KyrVqEdge* edge) {
  KyrVqVertex* ends[2] = {nullptr, nullptr};
  edge->GetVerticesImpl(&ends[0], &ends[1]);
  std::vector<KyrMathPoint> points;
  for (KyrVqVertex* end : ends)
    if (end) points.push_back(end->GetPoint()->GetMathPoint());
  return points;
}

struct FreeEdgeCase {
  const char* what;
  int levelBelowShellJournal;  // 0: the newest level; 1: one below the shell journal's level
  int reported;                // free edges journalled
};
void PrintTo(const FreeEdgeCase& c, std::ostream* os) { *os << c.what; }

class KyrTopSewSkinFreeEdgesTest : public KyrTopSewSkinRunJournalTest,
                                   public ::testing::WithParamInterface<FreeEdgeCase> {};

// A quarter of the open cube's opening (the square [0, 0.5]^2 of the plane x = 1) is sewn on
// the open cube along the two borders it lies on; its two other edges stay free. The engine
// gives each of them a modifiable copy, since the skin is frozen for the run and their ends are
// sewn. From the shell journal's level on each copy is journalled as the skin edge it replaces
// modified (an edge of the result lying inside the opening, between the same points), not as a
// cell kept: no keep item names it; below that level neither is written.
TEST_P(KyrTopSewSkinFreeEdgesTest, FreeEdgesOfTheSkinAreJournalledFromTheShellJournalLevelOn) {
  const FreeEdgeCase& c = GetParam();
  if (c.levelBelowShellJournal)
    configuration_->SetOrxLevel(kSewingLevel, KyrOrxVersionLevel_Sewing_JournalShellShell - 1);
  trimming_.MakeOpenShell();
  MakeSkin(1, 0, 0.5);
  KyrListPtrKyrCell skinEdges;
  skin_.Body()->GetAllCells(skinEdges, 1);
  ASSERT_NE(Make(), nullptr);
  EXPECT_EQ(RunStopOf([&] { op_->Run(); }), "");
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_FALSE(op_->ResultIsClosed());
  KyrOrxJournalList journal(configuration_);
  KyrOrxJournalList* taken = &journal;
  KyrBody* result = op_->GetResult(taken);
  ASSERT_NE(result, nullptr);
  KyrListPtrKyrCell resultEdges;
  KyrOrxTopologyImpl::GetImplementVqBody(result)->GetAllCells(resultEdges, 1);
  EXPECT_TRUE(ItemsOf(journal, 27).empty());
  int reported = 0;
  for (KyrOrxJournalItem* item : ItemsOf(journal, 23)) {
    if (item->GetFirstObjs().Size() != 1) continue;
    auto* old = dynamic_cast<KyrCell*>(item->GetFirstObjs()[1]);
    if (!old || skinEdges.Locate(old) == 0) continue;
    ++reported;
    ASSERT_EQ(item->GetLastObjs().Size(), 1);
    auto* edge = dynamic_cast<KyrCell*>(item->GetLastObjs()[1]);
    ASSERT_NE(edge, nullptr);
    EXPECT_GT(resultEdges.Locate(edge), 0);
    KyrVqEdge* model = KyrOrxTopologyImpl::GetImplementVqEdge(edge);
    KyrVqEdge* skinEdge = KyrOrxTopologyImpl::GetImplementVqEdge(old);
    ASSERT_NE(model, nullptr);
    ASSERT_NE(skinEdge, nullptr);
    const std::vector<KyrMathPoint> ends = EndsOf(model);
    const std::vector<KyrMathPoint> skinEnds = EndsOf(skinEdge);
    ASSERT_EQ(ends.size(), 2u);
    ASSERT_EQ(skinEnds.size(), 2u);
    for (int e = 0; e < 2; ++e) {
      const KyrMathPoint& p = ends[e];
      // On the plane of the lid, on one of the lines y = 0.5 or z = 0.5, inside the quarter.
      EXPECT_NEAR(p.GetX(), 1.0, 1e-9);
      EXPECT_TRUE(std::abs(p.GetY() - 0.5) < 1e-9 || std::abs(p.GetZ() - 0.5) < 1e-9)
          << p.GetY() << " " << p.GetZ();
      EXPECT_LT(p.GetY(), 0.5 + 1e-9);
      EXPECT_LT(p.GetZ(), 0.5 + 1e-9);
      // At an end of the skin edge it replaces.
      EXPECT_NEAR(std::min(p.DistanceTo(skinEnds[0]), p.DistanceTo(skinEnds[1])), 0.0, 1e-9);
    }
  }
  EXPECT_EQ(reported, c.reported);
}

INSTANTIATE_TEST_SUITE_P(Cases, KyrTopSewSkinFreeEdgesTest,
                         ::testing::Values(FreeEdgeCase{"NewestLevel", 0, 2},
                                           FreeEdgeCase{"BelowTheShellJournal", 1, 0}),
                         [](const ::testing::TestParamInfo<FreeEdgeCase>& info) {
                           return info.param.what;
                         });

struct LidCase {
  const char* what;
  double y1, z1;  // the lid: the rectangle [0, y1] x [0, z1] of the plane x = 1
  int closed;     // border edges of the open cube that the lid closes whole
  int split;      // border edges that it closes over a part
};
void PrintTo(const LidCase& c, std::ostream* os) { *os << c.what; }

class KyrTopSewSkinLidJournalTest : public KyrTopSewSkinRunJournalTest,
                                    public ::testing::WithParamInterface<LidCase> {};

// A lid over a part of the open cube's opening, sewn with the journal check on: the check
// passes. A border edge that the lid covers over a part is subdivided into the piece that stays
// a border (the piece under the lid, merged into the sewn edge, is no cell of the result and
// leaves the item) and is not reported deleted; a border edge covered whole leaves the result
// and is reported deleted; the others stay as they are.
TEST_P(KyrTopSewSkinLidJournalTest, PartialLid_TheJournalPassesItsCheck) {
  const LidCase& c = GetParam();
  trimming_.MakeOpenShell();
  MakeSkin(1, 0, c.y1, 0, c.z1);
  KyrListPtrKyrCell edges;
  trimming_.Body()->GetAllCells(edges, 1);
  std::vector<KyrCell*> borders;
  for (int i = 1; i <= edges.Size(); ++i) {
    KyrVqCell* edge = KyrOrxTopologyImpl::GetImplementVqCell(edges[i]);
    ASSERT_NE(edge, nullptr);
    if (edge->GetNbBoundedCells(trimming_.BodyItf(), 1) >= 2) continue;
    edges[i]->AddRef();  // the sewing may absorb a border edge: it stays readable here
    borders.push_back(edges[i]);
  }
  ASSERT_EQ(borders.size(), 4u);
  ASSERT_NE(Make(), nullptr);
  op_->SetCheckJournal(1);
  EXPECT_EQ(RunStopOf([&] { op_->Run(); }), "");
  EXPECT_TRUE(NoOwedMemberMet());
  KyrOrxJournalList journal(configuration_);
  KyrOrxJournalList* taken = &journal;
  KyrBody* result = op_->GetResult(taken);
  ASSERT_NE(result, nullptr);
  KyrVqBody* body = KyrOrxTopologyImpl::GetImplementVqBody(result);
  KyrListPtrKyrCell resultEdges;
  body->GetAllCells(resultEdges, 1);
  int closed = 0, split = 0;
  for (KyrCell* border : borders) {
    if (resultEdges.Locate(border) > 0) continue;
    KyrListPtrKyrIOrxObject lasts;
    journal.FindLasts(border, lasts);
    if (journal.IsDeleted(border)) {
      ++closed;
      EXPECT_EQ(lasts.Size(), 0);
      continue;
    }
    ++split;
    ASSERT_EQ(lasts.Size(), 1);
    auto* piece = dynamic_cast<KyrCell*>(lasts[1]);
    ASSERT_NE(piece, nullptr);
    EXPECT_GT(resultEdges.Locate(piece), 0);
    KyrVqCell* model = KyrOrxTopologyImpl::GetImplementVqCell(piece);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->GetNbBoundedCells(result, 1), 1);
  }
  EXPECT_EQ(closed, c.closed);
  EXPECT_EQ(split, c.split);
  op_->Release();
  op_ = nullptr;
  for (KyrCell* border : borders) border->Release();
}

INSTANTIATE_TEST_SUITE_P(Lids, KyrTopSewSkinLidJournalTest,
                         ::testing::Values(LidCase{"QuarterOfTheOpening", 0.5, 0.5, 0, 2},
                                           LidCase{"HalfOfTheOpening", 1, 0.5, 1, 2}),
                         [](const ::testing::TestParamInfo<LidCase>& info) {
                           return info.param.what;
                         });

class KyrTopSewSkinSharedLidJournalTest : public KyrTopSewSkinRunJournalTest,
                                          public ::testing::WithParamInterface<LidCase> {};

// A lid made on the open cube's own cells (the edges and vertices of the opening that it lies
// on are the cube's) shares them with the trimming body, so the activation sews a copy of the
// skin. The journal still passes the check against the bodies as given: one face of the result
// is traced back to the lid given (beside the copy that the activation made of it).
TEST_P(KyrTopSewSkinSharedLidJournalTest, SewnOnACopy_TheJournalPassesItsCheck) {
  const LidCase& c = GetParam();
  trimming_.MakeOpenShell();
  KyrVqFace* lid =
      trimming_.MakeFace(KyrMathPoint(1, 0, 0), KyrMathVector(0, 1, 0), KyrMathVector(0, 0, 1),
                         {{{0, 0}, {c.y1, 0}, {c.y1, c.z1}, {0, c.z1}}});
  KyrVqShell* shell = skin_.Body()->CreateShellInContainer(3);
  shell->AddCellImpl(lid, 1);
  skin_.Body()->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
  trimming_.Body()->Completed(1, "Test", &data_);
  skin_.Body()->Completed(1, "Test", &data_);
  ASSERT_NE(Make(), nullptr);
  op_->SetCheckJournal(1);
  EXPECT_EQ(RunStopOf([&] { op_->Run(); }), "");
  EXPECT_TRUE(NoOwedMemberMet());
  KyrOrxJournalList journal(configuration_);
  KyrOrxJournalList* taken = &journal;
  KyrBody* result = op_->GetResult(taken);
  ASSERT_NE(result, nullptr);
  KyrListPtrKyrCell faces;
  result->GetAllCells(faces, 2);
  KyrListPtrKyrIOrxObject lasts;
  journal.FindLasts(lid->GetInterface(), lasts);
  int inResult = 0;
  for (int i = 1; i <= lasts.Size(); ++i)
    inResult += faces.Locate(dynamic_cast<KyrCell*>(lasts[i])) > 0 ? 1 : 0;
  EXPECT_EQ(inResult, 1);
}

INSTANTIATE_TEST_SUITE_P(Lids, KyrTopSewSkinSharedLidJournalTest,
                         ::testing::Values(LidCase{"QuarterOfTheOpening", 0.5, 0.5, 0, 2},
                                           LidCase{"HalfOfTheOpening", 1, 0.5, 1, 2},
                                           LidCase{"WholeOpening", 1, 1, 4, 0}),
                         [](const ::testing::TestParamInfo<LidCase>& info) {
                           return info.param.what;
                         });

struct DisconnectionCase {
  const char* what;
  bool lumps;               // a trimming body of lumps (the closed cube), else of shells
  bool belowDisconnection;  // the level one below the disconnection's
  const char* error;        // the message identifier of the error raised
  const char* stoppedIn;    // the source file that raised the error
};
void PrintTo(const DisconnectionCase& c, std::ostream* os) { *os << c.what; }

class KyrTopSewSkinDisconnectionTest : public KyrTopSewSkinRunJournalTest,
                                       public ::testing::WithParamInterface<DisconnectionCase> {};

// A square larger than the cube, across it: its boundary lies on nothing. On a trimming body of
// lumps the touch-down checks that every free edge of the skin was laid down and refuses the
// lay-down as incomplete, below the disconnection's level as from it; a trimming body of shells,
// which has no volume, skips that check, and the sewing fails with "boundary not laid" when the
// skin is sewn. The inputs stay as they were and no run is counted.
TEST_P(KyrTopSewSkinDisconnectionTest, ABoundaryLaidOnNothing_RefusedByTheTouchDownOrTheSewing) {
  const DisconnectionCase& c = GetParam();
  if (c.belowDisconnection)
    configuration_->SetOrxLevel(kSewingLevel, KyrOrxVersionLevel_SewSkin_via_Disco3D - 1);
  if (c.lumps)
    trimming_.MakeClosedCube();
  else
    trimming_.MakeOpenShell();
  MakeSkin(0.5, -1, 2);
  ASSERT_NE(Make(), nullptr);
  const int bodies = KyrTestBodiesIn(factory_);
  std::string id, file;
  try {
    op_->Run();
  } catch (KyrError& error) {
    id = error.GetMessageId();
    file = error.GetSourceFile() ? error.GetSourceFile() : "";
  }
  EXPECT_EQ(id, c.error);
  EXPECT_NE(file.find(c.stoppedIn), std::string::npos) << file;
  EXPECT_TRUE(NoOwedMemberMet());
  op_->Release();
  op_ = nullptr;
  EXPECT_EQ(KyrTestBodiesIn(factory_), bodies);
  EXPECT_EQ(skin_.Body()->GetNbDomains(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KyrTopSewSkinDisconnectionTest,
    ::testing::Values(DisconnectionCase{"Lumps", true, false,
                                        "TopObInBoolIncompleteLayDown_ERR_4504",
                                        "KyrSubdMultiVolume_SewingTouchDown.cpp"},
                      DisconnectionCase{"LumpsBelowTheLevel", true, true,
                                        "TopObInBoolIncompleteLayDown_ERR_4504",
                                        "KyrSubdMultiVolume_SewingTouchDown.cpp"},
                      DisconnectionCase{"Shells", false, false,
                                        "TopOpInSewSkinBoundaryNoLaid_ERR_6451",
                                        "KyrSubdIntersectionSkin_Sew.cpp"}),
    [](const ::testing::TestParamInfo<DisconnectionCase>& info) { return info.param.what; });

}  // namespace
