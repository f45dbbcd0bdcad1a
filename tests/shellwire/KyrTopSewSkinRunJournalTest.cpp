// The run of the sewing of a skin against the levels it reads: the free edges of the skin are
// reported kept from the shell journal's level on only, and a trimming body of lumps is sewn
// through the three-dimensional disconnection (the scars of the skin checked before the
// selection) from that level on only.

#include <gtest/gtest.h>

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
  void MakeSkin(double x, double lo, double hi) {
    KyrVqFace* face =
        skin_.MakeFace(KyrMathPoint(x, 0, 0), KyrMathVector(0, 1, 0), KyrMathVector(0, 0, 1),
                       {{{lo, lo}, {hi, lo}, {hi, hi}, {lo, hi}}});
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

// The active keep items of `journal`.
std::vector<KyrOrxJournalItem*> KeepItemsOf(const KyrOrxJournalList& journal) {
  std::vector<KyrOrxJournalItem*> items, keeps;
  journal.CollectItems(items);
  for (KyrOrxJournalItem* item : items)
    if (item && item->GetType() == 27) keeps.push_back(item);
  return keeps;
}

struct FreeEdgeCase {
  const char* what;
  int levelBelowShellJournal;  // 0: the newest level; 1: one below the shell journal's level
  int kept;                    // keep items expected
};
void PrintTo(const FreeEdgeCase& c, std::ostream* os) { *os << c.what; }

class KyrTopSewSkinFreeEdgesTest : public KyrTopSewSkinRunJournalTest,
                                   public ::testing::WithParamInterface<FreeEdgeCase> {};

// A quarter of the open cube's opening (the square [0, 0.5]^2 of the plane x = 1) is sewn on
// the open cube along the two borders it lies on; its two other edges stay free. From the shell
// journal's level on each of them is reported kept, as an edge of the result lying inside the
// opening; below that level no edge is reported kept.
TEST_P(KyrTopSewSkinFreeEdgesTest, FreeEdgesOfTheSkinAreKeptFromTheShellJournalLevelOn) {
  const FreeEdgeCase& c = GetParam();
  if (c.levelBelowShellJournal)
    configuration_->SetOrxLevel(kSewingLevel, KyrOrxVersionLevel_Sewing_JournalShellShell - 1);
  trimming_.MakeOpenShell();
  MakeSkin(1, 0, 0.5);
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
  const std::vector<KyrOrxJournalItem*> keeps = KeepItemsOf(journal);
  ASSERT_EQ(static_cast<int>(keeps.size()), c.kept);
  for (KyrOrxJournalItem* item : keeps) {
    ASSERT_EQ(item->GetFirstObjs().Size(), 1);
    auto* edge = dynamic_cast<KyrCell*>(item->GetFirstObjs()[1]);
    ASSERT_NE(edge, nullptr);
    EXPECT_GT(resultEdges.Locate(edge), 0);
    KyrVqEdge* model = KyrOrxTopologyImpl::GetImplementVqEdge(edge);
    ASSERT_NE(model, nullptr);
    KyrVqVertex* ends[2] = {nullptr, nullptr};
    model->GetVerticesImpl(&ends[0], &ends[1]);
    for (KyrVqVertex* end : ends) {
      ASSERT_NE(end, nullptr);
      const KyrMathPoint p = end->GetPoint()->GetMathPoint();
      // On the plane of the lid, on one of the lines y = 0.5 or z = 0.5, inside the quarter.
      EXPECT_NEAR(p.GetX(), 1.0, 1e-9);
      EXPECT_TRUE(std::abs(p.GetY() - 0.5) < 1e-9 || std::abs(p.GetZ() - 0.5) < 1e-9)
          << p.GetY() << " " << p.GetZ();
      EXPECT_LT(p.GetY(), 0.5 + 1e-9);
      EXPECT_LT(p.GetZ(), 0.5 + 1e-9);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, KyrTopSewSkinFreeEdgesTest,
                         ::testing::Values(FreeEdgeCase{"NewestLevel", 0, 2},
                                           FreeEdgeCase{"BelowTheShellJournal", 1, 0}),
                         [](const ::testing::TestParamInfo<FreeEdgeCase>& info) {
                           return info.param.what;
                         });

struct DisconnectionCase {
  const char* what;
  bool lumps;               // a trimming body of lumps (the closed cube), else of shells
  bool belowDisconnection;  // the level one below the disconnection's
  const char* stoppedIn;    // the source file that raised the error
};
void PrintTo(const DisconnectionCase& c, std::ostream* os) { *os << c.what; }

class KyrTopSewSkinDisconnectionTest : public KyrTopSewSkinRunJournalTest,
                                       public ::testing::WithParamInterface<DisconnectionCase> {};

// A square larger than the cube, across it: its boundary lies on nothing, so the sewing fails
// with "boundary not laid". Through the disconnection (a trimming body of lumps from its level
// on) the sewing checks the skin's scars before it selects, and fails there; otherwise (below
// the level, or a trimming body of shells, which has no volume) it fails only when the skin is
// sewn. The inputs stay as they were and no run is counted.
TEST_P(KyrTopSewSkinDisconnectionTest, LumpsAreSewnThroughTheDisconnectionFromItsLevelOn) {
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
  EXPECT_EQ(id, "TopOpInSewSkinBoundaryNoLaid_ERR_6451");
  EXPECT_NE(file.find(c.stoppedIn), std::string::npos) << file;
  EXPECT_TRUE(NoOwedMemberMet());
  op_->Release();
  op_ = nullptr;
  EXPECT_EQ(KyrTestBodiesIn(factory_), bodies);
  EXPECT_EQ(skin_.Body()->GetNbDomains(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KyrTopSewSkinDisconnectionTest,
    ::testing::Values(DisconnectionCase{"Lumps", true, false, "KyrSubdMultiVolume_Sewing.cpp"},
                      DisconnectionCase{"LumpsBelowTheLevel", true, true,
                                        "KyrSubdIntersectionSkin_Sew.cpp"},
                      DisconnectionCase{"Shells", false, false, "KyrSubdIntersectionSkin_Sew.cpp"}),
    [](const ::testing::TestParamInfo<DisconnectionCase>& info) { return info.param.what; });

}  // namespace
