// The face order of a result: faces listed in input and journal order, whatever order the
// computation made them in; split faces ordered by geometry; orphans first; frozen outputs.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrFaceOrder.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMathPoint.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrRawColl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqOrientedFaces.h"
#include "KyrVqShell.h"

namespace {

// The faces of `shell` in its order.
std::vector<KyrVqFace*> FacesOf(KyrVqShell* shell) {
  std::vector<KyrVqFace*> faces;
  const KyrVqOrientedFaces& list = shell->GetOrientedFaces();
  for (int i = 0; i < list.Size(); ++i) faces.push_back(list[i]);
  return faces;
}

// Lists the faces of `shell` in the order `order` (positions into the current list), keeping
// each face's orientation: the order in which a computation could have made them.
void Permute(KyrVqShell* shell, const std::vector<int>& order) {
  auto& list = const_cast<KyrVqOrientedFaces&>(shell->GetOrientedFaces());
  std::vector<KyrVqFace*> faces;
  std::vector<short> orientations;
  for (int i = 0; i < list.Size(); ++i) {
    KyrVqFace* face = nullptr;
    short orientation = 0;
    list.Access(i, face, orientation);
    faces.push_back(face);
    orientations.push_back(orientation);
  }
  for (size_t p = 0; p < order.size(); ++p)
    list.SimpleReplaceByIndex(static_cast<int>(p), faces[order[p]], orientations[order[p]], 0);
}

KyrListPtrKyrIOrxObject One(KyrVqFace* face) {
  KyrListPtrKyrIOrxObject list;
  if (face) list.Append(face->GetInterface());
  return list;
}

class KyrFaceOrderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    KyrOrxnullHooks::Reset();
    input_ = in_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
    output_ = out_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
    configuration_ = new KyrSoftwareConfiguration();
    journal_ = new KyrOrxJournalList(configuration_);
  }
  void TearDown() override {
    delete journal_;
    configuration_->Release();
    EXPECT_TRUE(NoOwedMemberMet());
  }
  // Journals every input face as modified into the output face of the same place.
  void ModifyEachFace() {
    for (size_t i = 0; i < input_.faces.size(); ++i)
      journal_->ReportUnspecModify(One(input_.faces[i]), One(output_.faces[i]));
  }
  void Run(KyrFaceOrder& order) {
    order.AddInputBody(in_.BodyItf());
    order.SetJournal(journal_);
    order.SetOutputBody(out_.BodyItf());
    order.Run();
  }
  KyrVqShell* OutShell() const { return output_.shells[0]; }
  // Splits input face 0 into output faces 4 and 5 and runs the order on `configuration` for
  // two orders of making.
  void PiecesInEitherOrder(KyrSoftwareConfiguration* configuration);

  KyrGeoFactory factory_;
  KyrTestBrep in_{factory_};
  KyrTestBrep out_{factory_};
  KyrTestBrep::Solid input_;
  KyrTestBrep::Solid output_;
  KyrSoftwareConfiguration* configuration_ = nullptr;
  KyrOrxJournalList* journal_ = nullptr;
};

// One result whose faces were made in different orders lists them in one order: the order of
// the input faces they come from.
TEST_F(KyrFaceOrderTest, FacesMadeInAnyOrder_AreListedInTheOrderOfTheirInputFaces) {
  const std::vector<std::vector<int>> orders = {
      {0, 1, 2, 3, 4, 5}, {5, 4, 3, 2, 1, 0}, {2, 0, 5, 1, 4, 3}};
  for (const auto& made : orders) {
    SCOPED_TRACE(::testing::PrintToString(made));
    Permute(OutShell(), made);
    journal_->ClearFrom(nullptr);
    ModifyEachFace();
    KyrFaceOrder order(configuration_);
    Run(order);
    EXPECT_EQ(order.GetResult(), out_.BodyItf());
    EXPECT_EQ(FacesOf(OutShell()), output_.faces);
    EXPECT_EQ(order.GetIndexCount(), 8);  // indexes 2..7 and the next one
  }
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// Two pieces of one input face share its index and are ordered by their geometry (they lie on
// two planes: their boundaries and boxes in space), at each level of the sort: the same in
// either order of making.
TEST_F(KyrFaceOrderTest, PiecesOfOneInputFace_AreOrderedByGeometryWhateverTheirOrder) {
  for (int level : {kKyrOrxCurrentVersionLevel, KyrOrxVersionLevel_FaceOrder_ErrorSort1 - 1,
                    KyrOrxVersionLevel_FaceOrder_NewEqualIndexSort - 1}) {
    SCOPED_TRACE(level);
    auto* configuration = new KyrSoftwareConfiguration(level);
    PiecesInEitherOrder(configuration);
    configuration->Release();
  }
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

void KyrFaceOrderTest::PiecesInEitherOrder(KyrSoftwareConfiguration* configuration) {
  // Input face 0 splits into output faces 4 (x = 0) and 5 (x = 2); input faces 4 and 5 vanish.
  KyrListPtrKyrIOrxObject pieces = One(output_.faces[5]);
  pieces.Append(output_.faces[4]->GetInterface());
  std::vector<std::vector<KyrVqFace*>> results;
  for (const auto& made : std::vector<std::vector<int>>{{5, 4, 3, 2, 1, 0}, {4, 5, 0, 1, 2, 3}}) {
    SCOPED_TRACE(::testing::PrintToString(made));
    Permute(OutShell(), made);
    journal_->ClearFrom(nullptr);
    journal_->Report(24, One(input_.faces[0]), pieces);
    for (int i = 1; i <= 3; ++i)
      journal_->ReportUnspecModify(One(input_.faces[i]), One(output_.faces[i]));
    journal_->ReportUnspecModify(One(input_.faces[1]), One(output_.faces[0]));
    KyrFaceOrder order(configuration);
    Run(order);
    results.push_back(FacesOf(OutShell()));
    // Index 2 (input face 0): its pieces x = 0 before x = 2; index 3 (input face 1): the faces
    // z = 0 and z = 2 in an order of their own; then the faces of indexes 4 and 5.
    const std::vector<KyrVqFace*>& got = results.back();
    ASSERT_EQ(got.size(), 6u);
    EXPECT_EQ(got[0], output_.faces[4]);
    EXPECT_EQ(got[1], output_.faces[5]);
    EXPECT_TRUE((got[2] == output_.faces[0] && got[3] == output_.faces[1]) ||
                (got[2] == output_.faces[1] && got[3] == output_.faces[0]));
    EXPECT_EQ(got[4], output_.faces[2]);
    EXPECT_EQ(got[5], output_.faces[3]);
  }
  EXPECT_EQ(results[0], results[1]);
}

// Twelve input boxes (72 faces, numbered 2 to 73 in input order) and an output whose faces come
// from the last box's faces: in every order of making they are listed in the order of those
// faces, the numbers of the last inputs held as well as those of the first ones.
TEST_F(KyrFaceOrderTest, ManyInputBodies_TheLastFacesKeepTheirNumbers) {
  std::vector<std::unique_ptr<KyrTestBrep>> inputs;
  KyrTestBrep::Solid last;
  for (int b = 0; b < 12; ++b) {
    inputs.push_back(std::make_unique<KyrTestBrep>(factory_));
    last = inputs.back()->MakeClosedBox(KyrMathPoint(3 * b, 0, 0), KyrMathPoint(3 * b + 2, 2, 2));
  }
  for (const auto& made : std::vector<std::vector<int>>{{5, 4, 3, 2, 1, 0}, {2, 0, 5, 1, 4, 3}}) {
    SCOPED_TRACE(::testing::PrintToString(made));
    Permute(OutShell(), made);
    journal_->ClearFrom(nullptr);
    for (size_t i = 0; i < last.faces.size(); ++i)
      journal_->ReportUnspecModify(One(last.faces[i]), One(output_.faces[i]));
    KyrFaceOrder order(configuration_);
    for (const auto& input : inputs) order.AddInputBody(input->BodyItf());
    order.SetJournal(journal_);
    order.SetOutputBody(out_.BodyItf());
    order.Run();
    EXPECT_EQ(order.GetIndexCount(), 74);
    EXPECT_EQ(FacesOf(OutShell()), output_.faces);
    for (size_t i = 0; i < last.faces.size(); ++i) {
      KyrRawCollint* indexes = order.GetIndexes(output_.faces[i]);
      ASSERT_NE(indexes, nullptr);
      ASSERT_EQ(indexes->Size(), 1);
      EXPECT_EQ((*indexes)[1], 68 + static_cast<int>(i));
    }
  }
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// Three input faces each split in two (the output faces 2k and 2k + 1 come from input face k;
// input faces 3 to 5 vanish): in every order of making the six faces, each pair stands together,
// the pairs in the order of their input faces, and the list is the same for every order.
TEST_F(KyrFaceOrderTest, SplitFacesMadeInEveryOrder_StayTogetherInInputOrder) {
  std::vector<int> made = {0, 1, 2, 3, 4, 5};
  std::vector<KyrVqFace*> first;
  int orders = 0;
  do {
    SCOPED_TRACE(::testing::PrintToString(made));
    Permute(OutShell(), made);
    journal_->ClearFrom(nullptr);
    for (int k = 0; k < 3; ++k) {
      KyrListPtrKyrIOrxObject pieces = One(output_.faces[2 * k]);
      pieces.Append(output_.faces[2 * k + 1]->GetInterface());
      journal_->Report(24, One(input_.faces[k]), pieces);
    }
    KyrFaceOrder order(configuration_);
    Run(order);
    const std::vector<KyrVqFace*> got = FacesOf(OutShell());
    ASSERT_EQ(got.size(), 6u);
    for (int p = 0; p < 6; ++p) {
      const auto at = std::find(output_.faces.begin(), output_.faces.end(), got[p]);
      ASSERT_NE(at, output_.faces.end());
      EXPECT_EQ((at - output_.faces.begin()) / 2, p / 2) << "position " << p;
    }
    if (first.empty()) first = got;
    EXPECT_EQ(got, first);
    ++orders;
  } while (std::next_permutation(made.begin(), made.end()));
  EXPECT_EQ(orders, 720);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// A face that the journal creates from nothing indexed: index 1 and first in its shell when
// orphans are accepted; otherwise it has no index, is reported, and still stays in the shell
// once, after the ordered faces.
TEST_F(KyrFaceOrderTest, OrphanedFace_ComesFirstWhenAcceptedAndIsReportedOtherwise) {
  Permute(OutShell(), {5, 4, 3, 2, 1, 0});
  for (int i = 0; i < 5; ++i)
    journal_->ReportUnspecModify(One(input_.faces[i]), One(output_.faces[i]));
  journal_->ReportCreation(KyrListPtrKyrIOrxObject(), output_.faces[5]->GetInterface());
  {
    KyrFaceOrder order(configuration_);
    order.SetAcceptOrphanedFace(1);
    Run(order);
    const std::vector<KyrVqFace*> expected = {output_.faces[5], output_.faces[0], output_.faces[1],
                                              output_.faces[2], output_.faces[3], output_.faces[4]};
    EXPECT_EQ(FacesOf(OutShell()), expected);
    ASSERT_NE(order.GetIndexes(output_.faces[5]), nullptr);
    EXPECT_EQ((*order.GetIndexes(output_.faces[5]))[1], 1);
    EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  }
  Permute(OutShell(), {5, 4, 3, 2, 1, 0});
  KyrFaceOrder order(configuration_);
  Run(order);
  EXPECT_EQ(FacesOf(OutShell()), output_.faces);
  EXPECT_GE(KyrOrxnullHooks::Count(), 1);
}

// A frozen output is reported and left as it is, unless frozen bodies are accepted: then the
// result is a copy with shells of its own, reordered, and the output keeps its order.
TEST_F(KyrFaceOrderTest, FrozenOutput_IsReportedWithoutAcceptanceAndCopiedWithIt) {
  Permute(OutShell(), {5, 4, 3, 2, 1, 0});
  const std::vector<KyrVqFace*> made = FacesOf(OutShell());
  ModifyEachFace();
  out_.Body()->Completed(1, "KyrFaceOrderTest", nullptr);
  ASSERT_TRUE(out_.Body()->IsFrozen());
  {
    KyrFaceOrder order(configuration_);
    Run(order);
    EXPECT_EQ(order.GetResult(), nullptr);
    EXPECT_EQ(FacesOf(OutShell()), made);
    EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  }
  KyrOrxnullHooks::Reset();
  KyrFaceOrder order(configuration_);
  order.SetAcceptFrozenBody(1);
  Run(order);
  KyrBody* copy = order.GetResult();
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(copy, out_.BodyItf());
  EXPECT_EQ(FacesOf(OutShell()), made);
  std::vector<KyrVqShell*> shells;
  KyrVqBody* vq = KyrOrxTopologyImpl::GetImplementVqBody(copy);
  ASSERT_NE(vq, nullptr);
  for (int d = 1; d <= vq->GetNbDomains(); ++d) {
    KyrVqDomain* domain = vq->GetDomainImpl(d);
    if (!domain || !domain->CastToLump()) continue;
    for (int c = 1; c <= domain->GetNbCellUses(); ++c) {
      KyrVqCell* volume = domain->GetCellImpl(c);
      KyrVqLocatedDomains* bounding = volume ? volume->GetDomains() : nullptr;
      for (int s = 0; bounding && s < bounding->Size(); ++s)
        if (KyrVqShell* shell = (*bounding)[s]->CastToShell()) shells.push_back(shell);
    }
  }
  ASSERT_EQ(shells.size(), 1u);
  EXPECT_NE(shells[0], OutShell());
  EXPECT_EQ(FacesOf(shells[0]), output_.faces);
}

// An input face met twice (the same body given twice) keeps both indexes from the level of the
// index-list sort on, and only its first below it.
TEST_F(KyrFaceOrderTest, InputFaceMetTwice_KeepsBothIndexesFromTheIndexListLevel) {
  const struct {
    const char* what;
    int level;
    std::vector<int> indexes;
  } rows[] = {
      {"newest", kKyrOrxCurrentVersionLevel, {2, 8}},
      {"below the index-list sort", KyrOrxVersionLevel_FaceOrder_NewEqualIndexSort - 1, {2}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    auto* configuration = new KyrSoftwareConfiguration(row.level);
    KyrFaceOrder order(configuration);
    configuration->Release();
    order.AddInputBody(in_.BodyItf());
    order.AddInputBody(in_.BodyItf());
    order.Run_IndexingOfInputs();
    KyrRawCollint* indexes = order.GetIndexes(input_.faces[0]);
    ASSERT_NE(indexes, nullptr);
    std::vector<int> got;
    for (int i = 1; i <= indexes->Size(); ++i) got.push_back((*indexes)[i]);
    EXPECT_EQ(got, row.indexes);
    EXPECT_EQ(order.GetIndexCount(), 14);
  }
}

// The full constructor orders like the step-by-step settings.
TEST_F(KyrFaceOrderTest, ConstructedWithEverything_OrdersTheOutput) {
  Permute(OutShell(), {3, 5, 1, 4, 0, 2});
  ModifyEachFace();
  KyrListPtrKyrBody inputs;
  inputs.Append(in_.BodyItf());
  KyrFaceOrder order(configuration_, &inputs, journal_, out_.BodyItf());
  EXPECT_EQ(order.GetLevel(), static_cast<short>(kKyrOrxCurrentVersionLevel));
  order.Run();
  EXPECT_EQ(FacesOf(OutShell()), output_.faces);
}

// An assigned order takes the source's configuration and settings and starts its own index
// tables, so that each object frees only its own: both die cleanly in either order.
TEST_F(KyrFaceOrderTest, Assignment_SharesTheSettingsNotTheIndexTables) {
  Permute(OutShell(), {5, 4, 3, 2, 1, 0});
  ModifyEachFace();
  auto* source = new KyrFaceOrder(configuration_);
  source->AddInputBody(in_.BodyItf());
  source->SetJournal(journal_);
  source->SetOutputBody(out_.BodyItf());
  source->Run_IndexingOfInputs();
  KyrFaceOrder target;
  target = *source;
  EXPECT_EQ(target.GetLevel(), source->GetLevel());
  EXPECT_EQ(target.GetIndexes(input_.faces[0]), nullptr);
  delete source;
  target.Run();
  EXPECT_EQ(FacesOf(OutShell()), output_.faces);
}

// Run does nothing without an input, a journal or an output; Reset lets the object serve again.
TEST_F(KyrFaceOrderTest, MissingSetting_RunDoesNothing_ResetServesAgain) {
  Permute(OutShell(), {5, 4, 3, 2, 1, 0});
  const std::vector<KyrVqFace*> made = FacesOf(OutShell());
  ModifyEachFace();
  KyrFaceOrder order(configuration_);
  order.SetJournal(journal_);
  order.SetOutputBody(out_.BodyItf());
  order.Run();  // no input
  EXPECT_EQ(order.GetIndexCount(), 0);
  EXPECT_EQ(FacesOf(OutShell()), made);
  order.AddInputBody(in_.BodyItf());
  order.SetJournal(nullptr);
  order.Run();  // no journal
  EXPECT_EQ(FacesOf(OutShell()), made);
  order.Reset();
  EXPECT_EQ(order.GetIndexes(input_.faces[0]), nullptr);
  Run(order);
  EXPECT_EQ(FacesOf(OutShell()), output_.faces);
}

// A parent that is no indexed face (an edge here) passes on the indexes of the faces associated
// with it; an item whose parents give nothing and no association leaves its child without index.
TEST_F(KyrFaceOrderTest, ParentWithoutIndex_PassesOnTheIndexesOfItsAssociatedFace) {
  KyrVqEdge* edge = in_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 0, 0));
  ASSERT_NE(edge, nullptr);
  auto* edgeItf = dynamic_cast<KyrCell*>(edge->GetInterface());
  ASSERT_NE(edgeItf, nullptr);
  KyrListPtrKyrIOrxObject parents;
  parents.Append(edgeItf);
  journal_->ReportUnspecModify(parents, One(output_.faces[0]));
  KyrFaceOrder order(configuration_);
  order.SetAssocForJournalIndexing(edgeItf, dynamic_cast<KyrFace*>(input_.faces[3]->GetInterface()));
  order.AddInputBody(in_.BodyItf());
  order.SetJournal(journal_);
  order.Run_IndexingOfInputs();
  order.Run_IndexingOfJournal();
  KyrRawCollint* indexes = order.GetIndexes(output_.faces[0]);
  ASSERT_NE(indexes, nullptr);
  ASSERT_EQ(indexes->Size(), 1);
  EXPECT_EQ((*indexes)[1], 5);  // input face 3
  EXPECT_EQ(order.GetIndexes(output_.faces[1]), nullptr);
}

// A shell that refuses the rewriting (frozen inside an unfrozen body) throws the freeze error
// to the caller; the shell still holds each of its faces once.
TEST_F(KyrFaceOrderTest, FrozenShellOfAnUnfrozenBody_ThrowsTheFreezeError) {
  Permute(OutShell(), {5, 4, 3, 2, 1, 0});
  ModifyEachFace();
  OutShell()->Completed(1, "KyrFaceOrderTest", nullptr);
  ASSERT_TRUE(OutShell()->IsFrozen());
  ASSERT_FALSE(out_.Body()->IsFrozen());
  KyrFaceOrder order(configuration_);
  EXPECT_THROW(Run(order), KyrError);
  std::vector<KyrVqFace*> faces = FacesOf(OutShell());
  std::sort(faces.begin(), faces.end());
  std::vector<KyrVqFace*> expected = output_.faces;
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(faces, expected);
}

// The stabilised sort rounds values to the power of ten of the first input's resolution
// (0.001 by default); below its level, or without an input, values pass unchanged.
TEST_F(KyrFaceOrderTest, DiscretizeValue_RoundsToTheResolutionOnlyWhenStabilised) {
  const struct {
    const char* what;
    int level;
    bool withInput;
    double expected;
  } rows[] = {
      {"stabilised", kKyrOrxCurrentVersionLevel, true, 1.235},
      {"without input", kKyrOrxCurrentVersionLevel, false, 1.23456},
      {"below the stabilised sort", KyrOrxVersionLevel_FaceOrder_StabilizeSort - 1, true, 1.23456},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    auto* configuration = new KyrSoftwareConfiguration(row.level);
    KyrFaceOrder order(configuration);
    configuration->Release();
    if (row.withInput) order.AddInputBody(in_.BodyItf());
    EXPECT_DOUBLE_EQ(order.DiscretizeValue(1.23456), row.expected);
  }
}

}  // namespace
