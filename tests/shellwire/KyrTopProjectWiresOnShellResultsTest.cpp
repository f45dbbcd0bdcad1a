// The results of the projection of wires on a shell after a run: none without a journal, the
// body with one; the operator's journal inserted into the first journal asked with and
// duplicated into a later one.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrRawColl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopCheckJournal.h"
#include "KyrTopCheckJournalType.h"
#include "KyrTopData.h"
#include "KyrTopProjectWiresOnShellOrx.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqDomain.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqWire.h"

namespace {

class KyrTopProjectWiresOnShellResultsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    // The operator is made below the level from which the creation answers none.
    configuration_->SetOrxLevel("Orx_Versionning_IntersectShell_Orientation",
                                KyrOrxVersionLevel_ProjectWithInit - 1);
    configuration_->Release();  // the journals hold their references
    cube_ = shell_.MakeClosedCube();
  }
  void TearDown() override {
    if (op_) op_->Release();
    ::SetFactory(nullptr);
    EXPECT_TRUE(NoOwedMemberMet());
  }

  /// A wire of one straight edge from `from` to `to`.
  KyrVqWire* MakeWire(const KyrMathPoint& from, const KyrMathPoint& to) {
    KyrVqWire* wire = wires_.Body()->CreateWireInContainer();
    wire->AddCellImpl(wires_.Edge(from, to), 1);
    wires_.Body()->AddDomain(static_cast<KyrDomain*>(wire->GetInterface()), 3);
    return wire;
  }

  void Run() {
    op_ = static_cast<KyrTopProjectWiresOnShellOrx*>(KyrCreateTopProjectWiresOnShell(
        &factory_, &data_, nullptr, static_cast<KyrBody*>(wires_.Body()->GetInterface()),
        static_cast<KyrBody*>(shell_.Body()->GetInterface())));
    ASSERT_NE(op_, nullptr);
    KyrOrxOutput::RedirectStandardToStrings(true);
    EXPECT_EQ(RunStopOf([&] { op_->Run(); }), "");
    KyrOrxOutput::RedirectStandardToStrings(false);
  }

  /// Takes the result with a journal and checks it: every item active, every edge of the
  /// result's domains named by a creation item, and the journal's check against the two input
  /// bodies (as given, not copied) passes.
  void ExpectEveryResultEdgeCreated() {
    KyrOrxJournalList journal(configuration_);
    KyrBody* result = op_->GetResult(&journal);
    ASSERT_NE(result, nullptr);
    std::vector<KyrOrxJournalItem*> all;
    std::vector<KyrOrxJournalItem*> active;
    journal.CollectItems(all, true);
    journal.CollectItems(active);
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(active.size(), all.size());
    KyrVqBody* body = KyrOrxTopologyImpl::GetImplementVqBody(result);
    ASSERT_NE(body, nullptr);
    int edges = 0;
    for (int d = 1; d <= body->GetNbDomains(); ++d) {
      KyrVqDomain* domain = body->GetDomainImpl(d);
      ASSERT_NE(domain, nullptr);
      for (int c = 1; c <= domain->GetNbCellUses(); ++c) {
        KyrVqCell* cell = domain->GetCellImpl(c);
        if (!dynamic_cast<KyrVqEdge*>(cell)) continue;
        ++edges;
        bool created = false;
        for (KyrOrxJournalItem* item : all) {
          if (item->GetType() == KyrOrxJournal::Creation &&
              item->GetConstructedObject() == cell->GetInterface()) {
            created = true;
          }
        }
        EXPECT_TRUE(created) << "edge " << c << " of domain " << d;
      }
    }
    EXPECT_GT(edges, 0);
    journal.Tass();
    auto* checker = new KyrTopCheckJournal(&journal, result);
    checker->AddInputBody(shell_.BodyItf(), KyrTopCheckJournalType_NoCopyMode);
    checker->AddInputBody(wires_.BodyItf(), KyrTopCheckJournalType_NoCopyMode);
    KyrTopCheckJournal::SetThrowOnError(2);
    KyrOrxOutput::RedirectStandardToStrings(true);
    EXPECT_EQ(RunStopOf([&] { checker->Check(); }), "");
    KyrOrxOutput::RedirectStandardToStrings(false);
    KyrTopCheckJournal::UnsetThrowOnError();
    checker->Release();
  }

  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
  KyrOrxJournalList journal_{configuration_};
  KyrTopData data_{configuration_, &journal_};
  KyrGeoFactory factory_;
  KyrTestBrep shell_{factory_};
  KyrTestBrep::Solid cube_;
  KyrTestBrep wires_{factory_};
  KyrTopProjectWiresOnShellOrx* op_ = nullptr;
};

// After a run, the result asked without journal is none; asked with a journal it is the body,
// the operator's own journal going into that journal; asked again with another journal, the
// same body, and that journal gets a copy of the operator's journal while the first keeps it.
TEST_F(KyrTopProjectWiresOnShellResultsTest, GetResult_NoneWithoutJournalThenInsertedThenCopied) {
  MakeWire(KyrMathPoint(0.25, 0.5, 2), KyrMathPoint(0.75, 0.5, 2));
  Run();
  EXPECT_EQ(op_->GetResult(), nullptr);
  KyrOrxJournalList first(configuration_);
  KyrBody* result = op_->GetResult(&first);
  ASSERT_NE(result, nullptr);
  ASSERT_EQ(first.GetNumberOfChildren(), 1);
  KyrOrxJournal* own = first.Next(nullptr);
  ASSERT_NE(own, nullptr);
  ASSERT_NE(own->CastToReportList(), nullptr);
  KyrOrxJournalList second(configuration_);
  EXPECT_EQ(op_->GetResult(&second), result);
  ASSERT_EQ(second.GetNumberOfChildren(), 1);
  KyrOrxJournal* copy = second.Next(nullptr);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, own);
  ASSERT_NE(copy->CastToReportList(), nullptr);
  EXPECT_EQ(copy->CastToReportList()->GetNumberOfChildren(),
            own->CastToReportList()->GetNumberOfChildren());
  EXPECT_EQ(first.GetNumberOfChildren(), 1);
  EXPECT_EQ(first.Next(nullptr), own);
  EXPECT_EQ(op_->IsResultTaken(), 1);
}

// The journal handed over names every edge of the projected wires as created, every item
// being active, and passes its check against the bodies as given: below the level from which
// the wire creation writes into a journal of its own, and from that level on, where that
// journal is merged into the operator's.
TEST_F(KyrTopProjectWiresOnShellResultsTest, BelowCreationJournal_EveryResultEdgeReportedCreated) {
  for (const char* name : {"Vb yu v kqgn !", "Orx_Versionning_Projection_BooleanStabilization"})
    configuration_->SetOrxLevel(name, KyrOrxVersionLevel_SmartProject_Journal - 1);
  MakeWire(KyrMathPoint(0.25, 0.5, 2), KyrMathPoint(0.75, 0.5, 2));
  Run();
  ExpectEveryResultEdgeCreated();
}

TEST_F(KyrTopProjectWiresOnShellResultsTest, CreationJournal_EveryResultEdgeReportedCreated) {
  MakeWire(KyrMathPoint(0.25, 0.5, 2), KyrMathPoint(0.75, 0.5, 2));
  Run();
  ExpectEveryResultEdgeCreated();
}

// A wire resting on the cube's top face, with no lying-on link, projected without direction nor
// maximum distance: it lands on the top face where it stands, and on the faces within reach,
// some of them only along their border (the side faces meet its plane at the top edges, where
// the projection runs along an edge of the cube or shrinks to a point on it). Every result names
// a face of the cube it landed on.
TEST_F(KyrTopProjectWiresOnShellResultsTest, Run_AWireRestingOnTheTopFaceLandsThere) {
  KyrVqWire* wire = MakeWire(KyrMathPoint(0.25, 0.5, 1), KyrMathPoint(0.75, 0.5, 1));
  KyrCell* edge = static_cast<KyrCell*>(wire->GetCellImpl(1)->GetInterface());
  Run();
  KyrOrxJournalList journal(configuration_);
  ASSERT_NE(op_->GetResult(&journal), nullptr);
  KyrListPtrKyrCell projected, sources, faces;
  KyrRawColldouble distances;
  op_->GetProjectionResults(projected, sources, faces, distances);
  ASSERT_EQ(faces.Size(), distances.Size());
  int onTop = 0;
  for (int i = 1; i <= faces.Size(); ++i) {
    auto* face = dynamic_cast<KyrVqFace*>(KyrOrxTopologyImpl::GetImplementVqCell(faces[i]));
    EXPECT_NE(std::find(cube_.faces.begin(), cube_.faces.end(), face), cube_.faces.end());
    EXPECT_EQ(sources[i], edge);
    if (face == cube_.faces[1]) {
      ++onTop;
      EXPECT_LT(distances[i], factory_.GetResolution());
    }
  }
  EXPECT_EQ(onTop, 1);
}

}  // namespace
