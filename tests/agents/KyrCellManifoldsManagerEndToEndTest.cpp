// The cell-manifolds manager with the agents it makes itself: the make-live run of a box's body
// gives one cell manifold per face, each under a datum manifold, and a journal of their
// creations; the group run carries a group of a live input through the group carrier onto the
// images of its leaves, and through the splitter into one group per connected set of images.
//
// Each run goes along the manager's own road as far as the library allows; where the road meets
// a step not built yet, the test names that stop and runs the rest of the road by hand (the
// live body, the agent context and the agent loop that the run would start next).

#include <gtest/gtest.h>

#include <set>

#include "KyrCellManifoldCreator.h"
#include "KyrCellManifoldGroupCarrier.h"
#include "KyrCellManifoldGroupSplitterSCrt.h"
#include "KyrCellManifoldsManagerFixture.h"
#include "KyrDMAgentContext.h"
#include "KyrDRepNameCarrierAgent.h"
#include "KyrDatumManifoldCreator.h"
#include "KyrGMTessformUtilities.h"
#include "KyrOrxJournalItem.h"
#include "live/KyrCellManifoldGroupLayer.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrManifoldGroups.h"

namespace {
class KyrCellManifoldsManagerEndToEndTest : public KyrCellManifoldsManagerTest {
 protected:
  // The make-live road without inputs: the mandatory agents, the live body, the agent context
  // and the agent loop, through to the end without meeting a member not built yet. The code of
  // the run.
  long MakeLive(KyrOrxJournalList* journal) {
    Impl()->SetCanonicRecognizerMode(false);
    EXPECT_EQ(OutputLive(), nullptr);
    long code = -1;
    EXPECT_EQ(OwedMemberMetBy([&] { code = manager_->CreateImageManifolds(journal); }), "");
    EXPECT_NE(OutputLive(), nullptr);
    return code;
  }
  // The faces of `manifold`'s cells.
  static std::set<KyrCell*> CellsOf(KyrCellManifold* manifold) {
    KyrListPtrKyrCell cells;
    manifold->GetCells(cells);
    return std::set<KyrCell*>(cells.begin(), cells.end());
  }
};

TEST_F(KyrCellManifoldsManagerEndToEndTest, MakeLive_OneCellManifoldPerFaceUnderDatumManifolds) {
  MakeManager(KyrListPtrKyrBody());
  KyrOrxJournalList journal;
  ASSERT_EQ(MakeLive(&journal), 0);

  // The agents the road made, in priority order: the creator first, the datum creator after it,
  // the group carrier among them.
  KyrListPtrKyrDeclarativeManifoldAgent agents;
  manager_->GetDeclarativeManifoldAgents(agents);
  ASSERT_GE(agents.Size(), 3);
  EXPECT_NE(agents[1]->GetAsCellManifoldCreator(), nullptr);
  EXPECT_NE(Impl()->GetDatumManifoldCreator(), nullptr);
  EXPECT_NE(Impl()->GetCellManifoldGroupCarrier(), nullptr);

  KyrLiveBody* live = OutputLive();
  ASSERT_NE(live, nullptr);
  KyrListPtrKyrCellManifold faces;
  live->GetCellManifolds(faces, 2);
  ASSERT_EQ(faces.Size(), 6);
  // Each face of the box lies in exactly one cell manifold of one cell.
  std::set<KyrCell*> covered;
  for (int i = 1; i <= faces.Size(); ++i) {
    const std::set<KyrCell*> cells = CellsOf(faces[i]);
    ASSERT_EQ(cells.size(), 1u) << "cell manifold " << i;
    covered.insert(*cells.begin());
    // The datum creator gave each cell manifold without parent a declarative manifold.
    KyrDeclarativeManifold* declarative = faces[i]->GetDeclarativeManifold();
    ASSERT_NE(declarative, nullptr) << "cell manifold " << i;
    EXPECT_NE(declarative->GetAsDatumManifold(), nullptr) << "cell manifold " << i;
  }
  KyrListPtrKyrCell boxFaces;
  output_.BodyItf()->GetAllCells(boxFaces, 2);
  EXPECT_EQ(covered, std::set<KyrCell*>(boxFaces.begin(), boxFaces.end()));
  EXPECT_EQ(live->GetNbDeclarativeManifolds(), 6);

  // The made cell manifolds are those the manager lists as made without parent.
  KyrListPtrKyrCellManifold withoutParent;
  manager_->GetCreatedCellManifoldsWithoutParentOrWithDatumManifoldParents(withoutParent);
  for (int i = 1; i <= faces.Size(); ++i) EXPECT_NE(withoutParent.Locate(faces[i]), 0);

  // The caller's journal holds the creation of each of them.
  std::vector<KyrOrxJournalItem*> items;
  journal.CollectItems(items, true);
  std::set<KyrIOrxObject*> created;
  for (KyrOrxJournalItem* item : items) {
    const KyrListPtrKyrIOrxObject& lasts = item->GetLastObjs();
    for (int k = 1; k <= lasts.Size(); ++k) created.insert(lasts[k]);
  }
  for (int i = 1; i <= faces.Size(); ++i)
    EXPECT_EQ(created.count(faces[i]), 1u) << "cell manifold " << i;
}

TEST_F(KyrCellManifoldsManagerEndToEndTest,
       MakeLive_RoadRunsThroughToTheNameCarrierAndTheLiveBody) {
  // With or without the canonic recognizer mode, with or without inputs (the shared agent then
  // comes first), the road runs to its end: the name carrier closes the agent list and the
  // output body is live.
  struct Row {
    const char* name;
    bool canonic, withInput;
  };
  const std::vector<Row> rows = {
      {"NoInputNoCanonic", false, false},
      {"NoInputCanonic", true, false},
      {"WithInput", false, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    MakeManager(row.withInput ? LiveInput() : KyrListPtrKyrBody());
    Impl()->SetCanonicRecognizerMode(row.canonic);
    long code = -1;
    EXPECT_EQ(OwedMemberMetBy([&] { code = manager_->CreateImageManifolds(nullptr); }), "");
    EXPECT_EQ(code, 0);
    EXPECT_NE(OutputLive(), nullptr);
    KyrListPtrKyrDeclarativeManifoldAgent agents;
    manager_->GetDeclarativeManifoldAgents(agents);
    int names = 0;
    for (int i = 1; i <= agents.Size(); ++i)
      if (dynamic_cast<KyrDRepNameCarrierAgent*>(agents[i])) ++names;
    EXPECT_EQ(names, 1) << "one name carrier";
    // The next row starts again from a body that is not live.
    manager_.reset();
    if (auto* live = dynamic_cast<KyrLiveBodyOrx*>(OutputLive())) live->RemoveLiveBody();
  }
}
TEST_F(KyrCellManifoldsManagerEndToEndTest, GroupRun_CarriesAGroupOntoTheImagesOfItsLeaves) {
  // Both boxes made live by the manager's make-live road.
  ASSERT_NO_FATAL_FAILURE(MakeBothBoxesLive());
  KyrLiveBody* in = KyrLiveBody::GetLiveBody(input_.BodyItf());
  KyrLiveBody* out = OutputLive();
  ASSERT_NE(in, nullptr);
  ASSERT_NE(out, nullptr);
  auto inputCM = [&](int i) { return CellManifoldOfFace(in, inputSolid_, i); };
  auto outputCM = [&](int i) { return CellManifoldOfFace(out, outputSolid_, i); };
  // A group of the extrusion layer on two faces of the input box.
  KyrCellManifoldGroupLayer* layer =
      KyrCellManifoldGroupLayerCatalog::GetCellManifoldExtrusionLayer();
  KyrListPtrKyrCellManifold leaves;
  leaves.Append(inputCM(0));
  leaves.Append(inputCM(1));
  ASSERT_NE(in->CreateCellManifoldGroup(leaves, layer), nullptr);

  // The journal of cell manifolds of the operation: each input face's cell manifold became the
  // cell manifold of the same face of the output box.
  KyrOrxJournalList journal;
  for (int i = 0; i < 6; ++i) {
    KyrListPtrKyrIOrxObject firsts, lasts;
    firsts.Append(inputCM(i));
    lasts.Append(outputCM(i));
    journal.Report(23, firsts, lasts);
  }
  MakeManager(LiveInput());
  ForgetOwedMembersMet();
  EXPECT_EQ(manager_->CreateImageManifoldGroups(&journal, false), 0);
  EXPECT_TRUE(NoOwedMemberMet());
  ASSERT_NE(Impl()->GetCellManifoldGroupCarrier(), nullptr);

  KyrListPtrKyrCellManifoldGroup groups;
  out->GetCellManifoldGroups(layer, groups);
  ASSERT_EQ(groups.Size(), 1);
  KyrListPtrKyrCellManifold carried;
  groups[1]->GetLeaves(carried);
  ASSERT_EQ(carried.Size(), 2);
  EXPECT_NE(carried.Locate(outputCM(0)), 0);
  EXPECT_NE(carried.Locate(outputCM(1)), 0);
  // The input keeps its group.
  KyrListPtrKyrCellManifoldGroup inputGroups;
  in->GetCellManifoldGroups(layer, inputGroups);
  EXPECT_EQ(inputGroups.Size(), 1);
}
TEST_F(KyrCellManifoldsManagerEndToEndTest, Splitter_SplitsAGroupWhoseImagesFallApart) {
  ASSERT_NO_FATAL_FAILURE(MakeBothBoxesLive());
  KyrLiveBody* in = KyrLiveBody::GetLiveBody(input_.BodyItf());
  KyrLiveBody* out = OutputLive();
  auto inputCM = [&](int i) { return CellManifoldOfFace(in, inputSolid_, i); };
  auto outputCM = [&](int i) { return CellManifoldOfFace(out, outputSolid_, i); };
  // The face of the output box opposite face 0: the one that shares no edge with it.
  int opposite = -1;
  for (int j = 1; j < 6 && opposite < 0; ++j) {
    KyrListPtrKyrCellManifold first, second;
    first.Append(outputCM(0));
    second.Append(outputCM(j));
    if (!KyrGMTessformUtilities::AreConnected(first, second, false)) opposite = j;
  }
  ASSERT_GT(opposite, 0);
  // A group of one leaf of type 1; the operation made two images of it that do not touch.
  KyrCellManifoldGroupLayer* layer =
      KyrCellManifoldGroupLayerCatalog::GetCellManifoldExtrusionLayer();
  KyrListPtrKyrCellManifold leaves;
  leaves.Append(inputCM(0));
  KyrListValShort types;
  types.Append(1);
  ASSERT_NE(in->CreateCellManifoldGroup(leaves, types, layer), nullptr);
  KyrOrxJournalList journal;
  KyrListPtrKyrIOrxObject firsts, lasts;
  firsts.Append(inputCM(0));
  lasts.Append(outputCM(0));
  lasts.Append(outputCM(opposite));
  journal.Report(24, firsts, lasts);

  MakeManager(LiveInput());
  manager_->SetSplitterMode(0);
  manager_->SetDeclarativeApplication(9);
  ForgetOwedMembersMet();
  EXPECT_EQ(manager_->CreateImageManifoldGroups(&journal, false), 0);
  EXPECT_TRUE(NoOwedMemberMet());
  KyrListPtrKyrDeclarativeManifoldAgent agents;
  manager_->GetDeclarativeManifoldAgents(agents);
  ASSERT_EQ(agents.Size(), 1);
  EXPECT_NE(dynamic_cast<KyrCellManifoldGroupSplitterSCrt*>(agents[1]), nullptr);
  // Two groups, one per image, each of the leaf's type.
  KyrListPtrKyrCellManifoldGroup groups;
  out->GetCellManifoldGroups(layer, groups);
  ASSERT_EQ(groups.Size(), 2);
  std::set<KyrCellManifold*> seen;
  for (int g = 1; g <= groups.Size(); ++g) {
    KyrListPtrKyrCellManifold carried;
    KyrListValShort carriedTypes;
    groups[g]->GetLeaves(carried, carriedTypes);
    ASSERT_EQ(carried.Size(), 1) << "group " << g;
    ASSERT_EQ(carriedTypes.Size(), 1) << "group " << g;
    EXPECT_EQ(carriedTypes[1], 1) << "group " << g;
    seen.insert(carried[1]);
  }
  EXPECT_EQ(seen, (std::set<KyrCellManifold*>{outputCM(0), outputCM(opposite)}));
}
}  // namespace
