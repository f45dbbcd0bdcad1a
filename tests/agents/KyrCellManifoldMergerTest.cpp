// The cell manifold merger on an output body that shares the open shell of its single input
// body: one output cell manifold for each input cell manifold, the split of an edge cell
// manifold by the face cell manifolds its edges bound (from the Larch level on), a declarative
// manifold handled once per call, confused cylinders merged, and nothing with two input bodies;
// on the same shell, the carrier's refresh of chamfer contexts.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "KyrBody.h"
#include "KyrBoneChamfer.h"
#include "KyrCell.h"
#include "KyrCellManifoldMerger.h"
#include "KyrCellManifoldsManager.h"
#include "KyrCellManifoldsManagerImpl.h"
#include "KyrContextualManifoldOrx.h"
#include "KyrDatumManifold.h"
#include "KyrDeclarativeManifoldCarrier.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrJointChamfer.h"
#include "KyrIOrxObject.h"
#include "KyrLiveBodyOrx.h"
#include "KyrMathDirection.h"
#include "KyrMathLine.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqWire.h"
#include "TopologicalBasic.h"
#include "live/KyrCellManifold.h"
#include "live/KyrCylinderManifold.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrLiveBody.h"

namespace {

// The merger with its per-domain step opened to the test.
class OpenMerger : public KyrCellManifoldMerger {
 public:
  void PerDomain(KyrDeclarativeManifoldAgent* agent, KyrListPtrKyrCell& cells, int dimension,
                 KyrListPtrKyrCellManifold& created) {
    CreateCellManifolds(agent, nullptr, cells, dimension, created);
  }
};

// An input body holding the open shell of the unit cube without its face x = 1 (or a wire of
// three edges), live, and an output body that holds the same domain.
class KyrCellManifoldMergerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UseDomain(dynamic_cast<KyrDomain*>(input_.MakeOpenShell()->GetInterface()));
  }
  void UseDomain(KyrDomain* domain) {
    output_.Body()->AddDomain(domain, 3);
    inputLive_ = KyrLiveBodyOrx::CreateLiveBody(input_.BodyItf(), nullptr);
    ForgetOwedMembersMet();
  }
  void TearDown() override {
    manager_.reset();
    if (auto* live = dynamic_cast<KyrLiveBodyOrx*>(KyrLiveBody::GetLiveBody(output_.BodyItf())))
      live->RemoveLiveBody();
    if (auto* live = dynamic_cast<KyrLiveBodyOrx*>(inputLive_)) live->RemoveLiveBody();
    EXPECT_TRUE(NoOwedMemberMet());
  }
  KyrCell* Face(size_t i) const {
    return dynamic_cast<KyrCell*>(input_.Faces()[i]->GetInterface());
  }
  // The edges of the open shell that bound one face only (around the missing face), in the
  // order of the body's edges.
  std::vector<KyrCell*> FreeEdges() const {
    KyrListPtrKyrCell edges;
    output_.BodyItf()->GetAllCells(edges, 1);
    std::vector<KyrCell*> free;
    for (int i = 1; i <= edges.Size(); ++i) {
      KyrListPtrKyrFace faces;
      TopologicalBasic::GetBnddFaces(static_cast<KyrEdge*>(edges[i]), output_.BodyItf(), faces);
      if (faces.Size() == 1) free.push_back(edges[i]);
    }
    return free;
  }
  // A datum manifold of the input live body over one cell manifold of `cells`; answers that
  // cell manifold.
  KyrCellManifold* InputDatum(const std::vector<KyrCell*>& cells) {
    return InputDatumOf({cells})[0];
  }
  // A datum manifold of the input live body over one cell manifold for each entry of `cells`.
  std::vector<KyrCellManifold*> InputDatumOf(const std::vector<std::vector<KyrCell*>>& cells) {
    KyrListPtrKyrCellManifold representation;
    std::vector<KyrCellManifold*> made;
    for (const std::vector<KyrCell*>& one : cells) {
      KyrListPtrKyrCell list;
      for (KyrCell* cell : one) list.Append(cell);
      made.push_back(inputLive_->CreateCellManifold(list));
      representation.Append(made.back());
    }
    inputLive_->CreateDatumManifold()->Init(representation);
    return made;
  }
  // The number of cells of each of `created`, in order.
  static std::vector<int> Sizes(const KyrListPtrKyrCellManifold& created) {
    std::vector<int> sizes;
    for (int i = 1; i <= created.Size(); ++i) {
      KyrListPtrKyrCell own;
      created[i]->GetCells(own);
      sizes.push_back(own.Size());
    }
    return sizes;
  }
  // The first objects of each item of `journal`, in order.
  static std::vector<std::vector<KyrIOrxObject*>> Parents(const KyrOrxJournalList& journal) {
    std::vector<KyrOrxJournalItem*> items;
    journal.CollectItems(items);
    std::vector<std::vector<KyrIOrxObject*>> parents;
    for (KyrOrxJournalItem* item : items) {
      const KyrListPtrKyrIOrxObject& firsts = item->GetFirstObjs();
      parents.emplace_back(firsts.begin(), firsts.end());
    }
    return parents;
  }
  // A manager from the input to the output body at `level`, with its output live body.
  void MakeManager(int level, bool twoInputs = false) {
    configuration_ = std::make_unique<KyrSoftwareConfiguration>(level);
    KyrListPtrKyrBody inputs;
    inputs.Append(input_.BodyItf());
    if (twoInputs) inputs.Append(other_.BodyItf());
    manager_.reset(new KyrCellManifoldsManager(&factory_, configuration_.get(), inputs,
                                               output_.BodyItf(), &journal_));
    outputLive_ = manager_->GetCMManagerImpl()->CreateLiveBodyWithDRepOptions();
    ASSERT_NE(outputLive_, nullptr);
    merger_.SetCellManifoldsManager(manager_.get());
    carrier_.SetCellManifoldsManager(manager_.get());
  }
  // The cell manifold of the output live body made of the given faces.
  KyrCellManifold* OutputFaces(const std::vector<size_t>& faces) {
    KyrListPtrKyrCell list;
    for (size_t f : faces) list.Append(Face(f));
    return outputLive_->CreateCellManifold(list);
  }

  KyrGeoFactory factory_;
  KyrTestBrep input_{factory_};
  KyrTestBrep output_{factory_};
  KyrTestBrep other_{factory_};
  KyrLiveBody* inputLive_ = nullptr;
  KyrLiveBody* outputLive_ = nullptr;
  std::unique_ptr<KyrSoftwareConfiguration> configuration_;
  KyrOrxJournalList journal_;
  std::unique_ptr<KyrCellManifoldsManager> manager_;
  OpenMerger merger_;
  KyrDeclarativeManifoldCarrier carrier_;
};

// An edge cell manifold of three free edges, two of them bounding faces of one output face
// cell manifold, is split in two from the Larch level on and kept whole below it.
TEST_F(KyrCellManifoldMergerTest, EdgeCellManifold_SplitByItsFaceCellManifoldsFromLarch) {
  const std::vector<KyrCell*> free = FreeEdges();
  ASSERT_EQ(free.size(), 4u);
  struct Row {
    const char* name;
    int level;
    int made;
  };
  const Row rows[] = {{"at Larch", KyrOrxVersionLevel_GMTessform_Larch_02, 2},
                      {"below Larch", KyrOrxVersionLevel_GMTessform_Larch_02 - 1, 1}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrCellManifold* edges = InputDatum({free[0], free[1], free[2]});
    MakeManager(row.level);
    KyrOrxJournalList cellManifoldJournal;
    carrier_.SetCellManifoldJournal(&cellManifoldJournal);
    // The faces bounded by the three edges, each one.
    std::vector<KyrFace*> bounded;
    for (size_t e = 0; e < 3; ++e) {
      KyrListPtrKyrFace faces;
      TopologicalBasic::GetBnddFaces(static_cast<KyrEdge*>(free[e]), output_.BodyItf(), faces);
      ASSERT_EQ(faces.Size(), 1);
      bounded.push_back(faces[1]);
    }
    // The first two edges' faces in one cell manifold, the third's in another.
    KyrListPtrKyrCell firstTwo, third;
    firstTwo.Append(bounded[0]);
    firstTwo.Append(bounded[1]);
    third.Append(bounded[2]);
    ASSERT_NE(outputLive_->CreateCellManifold(firstTwo), nullptr);
    ASSERT_NE(outputLive_->CreateCellManifold(third), nullptr);

    KyrListPtrKyrCell cells;
    for (size_t e = 0; e < 3; ++e) cells.Append(free[e]);
    KyrListPtrKyrCellManifold created;
    merger_.PerDomain(&carrier_, cells, 1, created);
    ASSERT_EQ(created.Size(), row.made);
    int held = 0;
    for (int i = 1; i <= created.Size(); ++i) {
      KyrListPtrKyrCell own;
      created[i]->GetCells(own);
      held += own.Size();
    }
    EXPECT_EQ(held, 3);
    if (row.made == 2) {
      EXPECT_EQ(outputLive_->GetCellManifoldFromCell(free[0]),
                outputLive_->GetCellManifoldFromCell(free[1]));
      EXPECT_NE(outputLive_->GetCellManifoldFromCell(free[0]),
                outputLive_->GetCellManifoldFromCell(free[2]));
    }
    // Each is reported as an image of the input edge cell manifold.
    std::vector<KyrOrxJournalItem*> items;
    cellManifoldJournal.CollectItems(items);
    ASSERT_EQ(static_cast<int>(items.size()), row.made);
    for (KyrOrxJournalItem* item : items) {
      ASSERT_EQ(item->GetFirstObjs().Size(), 1);
      EXPECT_EQ(item->GetFirstObjs()[1], edges);
    }
    carrier_.SetCellManifoldJournal(nullptr);
    manager_.reset();
    dynamic_cast<KyrLiveBodyOrx*>(outputLive_)->RemoveLiveBody();
    dynamic_cast<KyrLiveBodyOrx*>(inputLive_)->RemoveLiveBody();
    inputLive_ = KyrLiveBodyOrx::CreateLiveBody(input_.BodyItf(), nullptr);
  }
}

// A declarative manifold that several cells of one call lead to is handled once: one output
// cell manifold for each of its cell manifolds. With two input bodies nothing is made.
TEST_F(KyrCellManifoldMergerTest, DeclarativeManifoldOnce_AndNothingWithTwoInputs) {
  const std::vector<KyrCellManifold*> parts = InputDatumOf({{Face(0)}, {Face(2)}});
  MakeManager(KyrSoftwareConfiguration().GetOrxLevel(""));
  KyrOrxJournalList cellManifoldJournal;
  carrier_.SetCellManifoldJournal(&cellManifoldJournal);
  KyrListPtrKyrCell cells;
  for (size_t f : {0, 2, 0}) cells.Append(Face(f));
  KyrListPtrKyrCellManifold created;
  merger_.PerDomain(&carrier_, cells, 2, created);
  EXPECT_EQ(Sizes(created), (std::vector<int>{1, 1}));
  EXPECT_EQ(Parents(cellManifoldJournal),
            (std::vector<std::vector<KyrIOrxObject*>>{{parts[0]}, {parts[1]}}));
  // The agent is not a carrier: nothing.
  KyrCellManifoldMerger other;
  KyrListPtrKyrCellManifold none;
  merger_.PerDomain(&other, cells, 2, none);
  EXPECT_EQ(none.Size(), 0);
  carrier_.SetCellManifoldJournal(nullptr);
  manager_.reset();
  dynamic_cast<KyrLiveBodyOrx*>(outputLive_)->RemoveLiveBody();

  other_.MakeClosedCube();
  MakeManager(KyrSoftwareConfiguration().GetOrxLevel(""), true);
  KyrListPtrKyrCell face;
  face.Append(Face(4));
  InputDatum({Face(4)});
  merger_.PerDomain(&carrier_, face, 2, created);
  EXPECT_EQ(created.Size(), 0);
  EXPECT_EQ(outputLive_->GetCellManifoldFromCell(Face(4)), nullptr);
}

// A wire: an edge cell manifold whose first edge bounds no face gives one output cell manifold
// of all its edges, at every level.
class KyrCellManifoldMergerWireTest : public KyrCellManifoldMergerTest {
 protected:
  void SetUp() override { UseDomain(dynamic_cast<KyrDomain*>(input_.MakeWire()->GetInterface())); }
};

TEST_F(KyrCellManifoldMergerWireTest, WireEdges_OneCellManifoldAtEveryLevel) {
  KyrListPtrKyrCell edges;
  output_.BodyItf()->GetAllCells(edges, 1);
  ASSERT_EQ(edges.Size(), 3);
  for (int level :
       {KyrOrxVersionLevel_GMTessform_Larch_02 - 1, KyrOrxVersionLevel_GMTessform_Larch_02}) {
    SCOPED_TRACE(level);
    KyrCellManifold* parent = InputDatum({edges[1], edges[2], edges[3]});
    MakeManager(level);
    KyrOrxJournalList cellManifoldJournal;
    carrier_.SetCellManifoldJournal(&cellManifoldJournal);
    KyrListPtrKyrCellManifold created;
    merger_.PerDomain(&carrier_, edges, 1, created);
    EXPECT_EQ(Sizes(created), std::vector<int>{3});
    EXPECT_EQ(Parents(cellManifoldJournal), (std::vector<std::vector<KyrIOrxObject*>>{{parent}}));
    carrier_.SetCellManifoldJournal(nullptr);
    manager_.reset();
    dynamic_cast<KyrLiveBodyOrx*>(outputLive_)->RemoveLiveBody();
    dynamic_cast<KyrLiveBodyOrx*>(inputLive_)->RemoveLiveBody();
    inputLive_ = KyrLiveBodyOrx::CreateLiveBody(input_.BodyItf(), nullptr);
  }
}

// Two cylinders of the input live body over the cell manifolds of two faces: when they are the
// same cylinder and their faces touch, they are confused and merged into one output cell
// manifold of both faces, reported as the image of both input cell manifolds (the neighbour met
// later in the cells is not made again); another radius, or faces that do not touch, leave one
// output cell manifold each.
TEST_F(KyrCellManifoldMergerTest, ConfusedCylinders_MergedIntoOneCellManifold) {
  struct Row {
    const char* name;
    size_t second;
    double secondRadius;
    std::vector<int> sizes;
    size_t reports;
  };
  const std::vector<Row> rows = {
      {"touching faces, one cylinder", 2, 0.5, {2}, 1},
      {"touching faces, another radius", 2, 0.7, {1, 1}, 2},
      {"opposite faces, one cylinder", 1, 0.5, {1, 1}, 2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrListPtrKyrCellManifold first, second;
    KyrListPtrKyrCell one, other;
    one.Append(Face(0));
    other.Append(Face(row.second));
    first.Append(inputLive_->CreateCellManifold(one));
    second.Append(inputLive_->CreateCellManifold(other));
    const KyrMathLine axis(KyrMathPoint(0, 0, 0), KyrMathDirection(1, 0, 0));
    inputLive_->CreateCylinderManifold()->Init(first, axis, 0.5);
    inputLive_->CreateCylinderManifold()->Init(second, axis, row.secondRadius);
    MakeManager(KyrSoftwareConfiguration().GetOrxLevel(""));
    KyrOrxJournalList cellManifoldJournal;
    carrier_.SetCellManifoldJournal(&cellManifoldJournal);
    KyrListPtrKyrCell cells;
    cells.Append(Face(0));
    cells.Append(Face(row.second));
    KyrListPtrKyrCellManifold created;
    merger_.PerDomain(&carrier_, cells, 2, created);
    EXPECT_EQ(Sizes(created), row.sizes);
    const std::vector<std::vector<KyrIOrxObject*>> parents = Parents(cellManifoldJournal);
    ASSERT_EQ(parents.size(), row.reports);
    if (row.reports == 1) {
      std::vector<KyrIOrxObject*> both = parents[0];
      std::sort(both.begin(), both.end());
      std::vector<KyrIOrxObject*> expected = {first[1], second[1]};
      std::sort(expected.begin(), expected.end());
      EXPECT_EQ(both, expected) << "the image of both fillets' cell manifolds";
    }
    carrier_.SetCellManifoldJournal(nullptr);
    manager_.reset();
    dynamic_cast<KyrLiveBodyOrx*>(outputLive_)->RemoveLiveBody();
    dynamic_cast<KyrLiveBodyOrx*>(inputLive_)->RemoveLiveBody();
    inputLive_ = KyrLiveBodyOrx::CreateLiveBody(input_.BodyItf(), nullptr);
  }
}

// The carrier's refresh of chamfer contexts, on the same shared shell: a bone or a joint chamfer
// on face 0 whose contexts are the input cell manifolds of faces 2 (side 0) and 3 (side 1). The
// face analyzer of the refresh reads the face's geometry only (not its declarative manifold),
// and a planar face is no chamfer to it: the refresh of that chamfer is abandoned and its
// context stays as it was, even though the output cell manifold of face 2, a support owned by
// no declarative manifold, was created by the run.
class RefreshingCarrier : public KyrDeclarativeManifoldCarrier {
 public:
  using KyrDeclarativeManifoldCarrierBase::AppendCarried;
  using KyrDeclarativeManifoldCarrierBase::UpdateDeclarativeManifolds;
};

TEST_F(KyrCellManifoldMergerTest, ChamferContexts_KeptWhenTheAnalyzerSeesNoChamfer) {
  struct Row {
    const char* name;
    bool bone;
  };
  const std::vector<Row> rows = {{"bone chamfer", true}, {"joint chamfer", false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrCellManifold* side0 = InputDatum({Face(2)});
    KyrCellManifold* side1 = InputDatum({Face(3)});
    MakeManager(KyrSoftwareConfiguration().GetOrxLevel(""));
    KyrCellManifold* own = OutputFaces({0});
    KyrCellManifold* support = OutputFaces({2});
    OutputFaces({3});
    KyrListPtrKyrCellManifold ownList;
    ownList.Append(own);
    KyrListPtrKyrCellManifold left, right;
    left.Append(side0);
    right.Append(side1);
    KyrDeclarativeManifold* chamfer = nullptr;
    if (row.bone) {
      KyrBoneChamfer* bone = outputLive_->CreateBoneChamfer();
      ASSERT_NE(bone, nullptr);
      bone->Init(ownList, left, right, KyrLiveTypeChamferd1d2, 1.0, 1.0);
      chamfer = bone;
    } else {
      chamfer = outputLive_->CreateJointChamfer();
    }
    ASSERT_NE(chamfer, nullptr);
    auto* impl = dynamic_cast<KyrContextualManifoldOrx*>(chamfer->GetImplementation());
    ASSERT_NE(impl, nullptr);
    if (!row.bone) {
      impl->SetCellManifolds(ownList);
      KyrListPtrKyrCellManifold contexts;
      contexts.Append(side0);
      contexts.Append(side1);
      KyrRawCollint sides;
      sides.Append(0);
      sides.Append(1);
      impl->SetContextManifolds(sides, contexts);
    }
    ASSERT_EQ(own->GetDeclarativeManifold(), chamfer);

    KyrOrxJournalList cellManifoldJournal;
    KyrListPtrKyrIOrxObject none;
    cellManifoldJournal.ReportCreation(none, support, nullptr);
    RefreshingCarrier carrier;
    carrier.SetCellManifoldsManager(manager_.get());
    carrier.SetCellManifoldJournal(&cellManifoldJournal);
    KyrListPtrKyrDeclarativeManifold carried;
    carried.Append(chamfer);
    carrier.AppendCarried(carried);
    carrier.UpdateDeclarativeManifolds();
    KyrListPtrKyrCellManifold after0, after1;
    impl->GetContextManifoldsOfSide(0, after0);
    impl->GetContextManifoldsOfSide(1, after1);
    ASSERT_EQ(after0.Size(), 1);
    ASSERT_EQ(after1.Size(), 1);
    EXPECT_EQ(after0[1], side0);
    EXPECT_EQ(after1[1], side1);
    carrier.SetCellManifoldJournal(nullptr);
    manager_.reset();
    dynamic_cast<KyrLiveBodyOrx*>(outputLive_)->RemoveLiveBody();
    dynamic_cast<KyrLiveBodyOrx*>(inputLive_)->RemoveLiveBody();
    inputLive_ = KyrLiveBodyOrx::CreateLiveBody(input_.BodyItf(), nullptr);
  }
}

}  // namespace
