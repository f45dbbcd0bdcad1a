// The edge sharpness marker on the cube: declarations stored on the copies and read back with
// the static flag, declarations contradicting the evaluation refused in check mode, the
// setters' refusals, the journal of the faces and the input left unchanged.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrSharpnessEdgeMarker.h"
#include "KyrSharpnessTestShapes.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopSharpnessContexts.h"
#include "KyrTopData.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopSharpness.h"

namespace {

class KyrSharpnessEdgeMarkerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    ForgetOwedMembersMet();
    KyrOrxOutput::RedirectStandardToStrings(true);
    cube_ = brep_.MakeClosedCube();
    // Operators work on frozen inputs: the touched cells are copied, not changed.
    brep_.Body()->Freeze();
    configuration_ = new KyrSoftwareConfiguration();
  }
  void TearDown() override {
    KyrOrxOutput::RedirectStandardToStrings(false);
    configuration_->Release();
    EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
    EXPECT_TRUE(NoOwedMemberMet());
  }
  std::unique_ptr<KyrTopEdgeSharpnessMarker> Make(KyrOrxJournalList* journal = nullptr) {
    KyrTopData data(configuration_, journal);
    return std::unique_ptr<KyrTopEdgeSharpnessMarker>(
        KyrCreateEdgeSharpnessMarker(&factory_, &data, brep_.BodyItf(), 0.0087266463));
  }
  KyrEdge* E(double x0, double y0, double z0, double x1, double y1, double z1) {
    return EdgeItf(brep_.Edge(KyrMathPoint(x0, y0, z0), KyrMathPoint(x1, y1, z1)));
  }
  // The global sharpness of `edge` between its two faces in `body`, with the static flag.
  static KyrTopSharpness Read(KyrBody* body, KyrEdge* edge, unsigned char& isStatic) {
    KyrListPtrKyrFace first;
    KyrListPtrKyrFace second;
    KyrListPtrKyrShell shells;
    KyrTopGetSharpnessContextsForEdge(body, edge, first, second, shells);
    KyrTopSharpness s;
    isStatic = 9;
    if (first.Size() == 1)
      KyrOrxTopologyImpl::GetImplementVqEdge(edge)->EvalGlobalSharpness(first[1], second[1], s,
                                                                         nullptr, shells[1],
                                                                         &isStatic);
    return s;
  }
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid cube_;
  KyrSoftwareConfiguration* configuration_ = nullptr;
};

// A vertical edge declared smooth and a top edge declared sharp concave: their copies answer
// what was declared, with the static flag; the input edges still answer sharp convex, not
// static. Each marked context journals its two faces as modified.
TEST_F(KyrSharpnessEdgeMarkerTest, Declarations_ReadBackWithTheStaticFlag) {
  KyrOrxJournalList journal;
  auto marker = Make(&journal);
  KyrEdge* vertical = E(0, 0, 0, 0, 0, 1);
  KyrEdge* top = E(0, 0, 1, 1, 0, 1);
  KyrListPtrKyrEdge smooth;
  smooth.Append(vertical);
  smooth.Append(vertical);  // repeated: once
  marker->SetSmoothEdgesToMark(smooth);
  KyrTopSharpness concave{KyrTopSharpness::kSharp, KyrTopSharpness::kConcave};
  KyrListPtrKyrEdge sharp;
  sharp.Append(top);
  KyrListPtrOf<KyrTopSharpness> sharpnesses;
  sharpnesses.Append(&concave);
  marker->SetSharpEdgesToMark(sharp, sharpnesses);
  EXPECT_EQ(marker->Run(), 1);
  KyrBody* result = marker->GetResult();
  ASSERT_NE(result, nullptr);
  KyrListPtrKyrEdge marked;
  marker->GetMarkedEdges(marked);
  ASSERT_EQ(marked.Size(), 2);
  for (auto [input, expected] :
       {std::pair{vertical, KyrTopSharpness{KyrTopSharpness::kSmooth, 0}},
        std::pair{top, concave}}) {
    KyrCell* copy = nullptr;
    marker->GetDuplicatedCell(input, copy);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, input);
    unsigned char isStatic = 0;
    const KyrTopSharpness read = Read(result, dynamic_cast<KyrEdge*>(copy), isStatic);
    EXPECT_EQ(read.sharpness, expected.sharpness);
    EXPECT_EQ(read.convexity, expected.convexity);
    EXPECT_EQ(isStatic, 1);
    const KyrTopSharpness before = Read(brep_.BodyItf(), input, isStatic);
    EXPECT_EQ(before.sharpness, KyrTopSharpness::kSharp);
    EXPECT_EQ(before.convexity, KyrTopSharpness::kConvex);
    EXPECT_EQ(isStatic, 0);
  }
  std::vector<KyrOrxJournalItem*> items;
  journal.CollectItems(items);
  EXPECT_EQ(items.size(), 4u);
  // A second run only warns.
  KyrOrxOutput::GetOut().ClearText();
  EXPECT_EQ(marker->Run(), 1);
  EXPECT_NE(KyrOrxOutput::GetOut().GetText().find(
                " * * * WARNING : KyrTopEdgeSharpnessMarkerOrx::Run() already performed. * * *"),
            std::string::npos);
}

// Check mode: a sharp edge declared smooth is refused with the warning and keeps its
// evaluated sharpness in the result; a declaration that agrees is marked.
TEST_F(KyrSharpnessEdgeMarkerTest, CheckMode_RefusesASharpEdgeDeclaredSmooth) {
  auto marker = Make();
  marker->SetCheckMode(1);
  KyrEdge* vertical = E(0, 0, 0, 0, 0, 1);
  KyrEdge* top = E(0, 0, 1, 1, 0, 1);
  KyrListPtrKyrEdge smooth;
  smooth.Append(vertical);
  marker->SetSmoothEdgesToMark(smooth);
  KyrTopSharpness convex{KyrTopSharpness::kSharp, KyrTopSharpness::kConvex};
  KyrListPtrKyrEdge sharp;
  sharp.Append(top);
  KyrListPtrOf<KyrTopSharpness> sharpnesses;
  sharpnesses.Append(&convex);
  marker->SetSharpEdgesToMark(sharp, sharpnesses);
  marker->Run();
  EXPECT_NE(KyrOrxOutput::GetOut().GetText().find(
                "* * * WARNING : Not coherent with EvalGlobalSharpness -> this edge will NOT be "
                "marked * * *"),
            std::string::npos);
  KyrListPtrKyrEdge marked;
  marker->GetMarkedEdges(marked);
  ASSERT_EQ(marked.Size(), 1);
  EXPECT_EQ(marked[1], top);
  KyrCell* copy = nullptr;
  marker->GetDuplicatedCell(vertical, copy);
  ASSERT_NE(copy, nullptr);
  unsigned char isStatic = 9;
  const KyrTopSharpness read = Read(marker->GetResult(), dynamic_cast<KyrEdge*>(copy), isStatic);
  EXPECT_EQ(read.sharpness, KyrTopSharpness::kSharp);
  EXPECT_EQ(isStatic, 0);
}

// Setters: an edge both smooth and sharp, one sharp edge with two convexities, lists of
// different sizes raise 0x20010; no edges at all gives a full copy and says so.
TEST_F(KyrSharpnessEdgeMarkerTest, Setters_RefuseContradictions) {
  auto code = [](const std::function<void()>& work) { return KyrTestModel::CodeOf(work); };
  KyrEdge* top = E(0, 0, 1, 1, 0, 1);
  KyrTopSharpness convex{KyrTopSharpness::kSharp, KyrTopSharpness::kConvex};
  KyrTopSharpness concave{KyrTopSharpness::kSharp, KyrTopSharpness::kConcave};
  KyrListPtrKyrEdge one;
  one.Append(top);
  KyrListPtrKyrEdge twice;
  twice.Append(top);
  twice.Append(top);
  KyrListPtrOf<KyrTopSharpness> single;
  single.Append(&convex);
  KyrListPtrOf<KyrTopSharpness> both;
  both.Append(&convex);
  both.Append(&concave);
  EXPECT_EQ(code([&] { Make()->SetSharpEdgesToMark(one, both); }), 0x20010);
  EXPECT_EQ(code([&] { Make()->SetSharpEdgesToMark(twice, both); }), 0x20010);
  EXPECT_EQ(code([&] {
              auto m = Make();
              m->SetSharpEdgesToMark(one, single);
              m->SetSmoothEdgesToMark(one);
            }),
            0x20010);
  auto none = Make();
  EXPECT_EQ(none->Run(), 1);
  EXPECT_NE(KyrOrxOutput::GetOut().GetText().find(
                "1) Pas d'edges specifies : aucune edge ne sera marquee."),
            std::string::npos);
  KyrListPtrKyrCell faces;
  none->GetResult()->GetAllCells(faces, 2);
  EXPECT_EQ(faces.Size(), 6);
}

// One sharp edge given twice with one convexity is one declaration: it is marked once and its
// two faces are journalled once.
TEST_F(KyrSharpnessEdgeMarkerTest, SharpEdgeGivenTwiceWithOneConvexity_IsMarkedOnce) {
  KyrOrxJournalList journal;
  auto marker = Make(&journal);
  KyrEdge* top = E(0, 0, 1, 1, 0, 1);
  KyrTopSharpness concave{KyrTopSharpness::kSharp, KyrTopSharpness::kConcave};
  KyrListPtrKyrEdge twice;
  twice.Append(top);
  twice.Append(top);
  KyrListPtrOf<KyrTopSharpness> sharpnesses;
  sharpnesses.Append(&concave);
  sharpnesses.Append(&concave);
  marker->SetSharpEdgesToMark(twice, sharpnesses);
  EXPECT_EQ(marker->Run(), 1);
  KyrListPtrKyrEdge marked;
  marker->GetMarkedEdges(marked);
  ASSERT_EQ(marked.Size(), 1);
  EXPECT_EQ(marked[1], top);
  std::vector<KyrOrxJournalItem*> items;
  journal.CollectItems(items);
  EXPECT_EQ(items.size(), 2u);
}

// The unit cube and the box [1, 2] x [1, 2] x [0, 1], each a closed shell of one body, share
// the edge (1,1,0)-(1,1,1): it has a sharpness context in each shell, and a declaration marks
// its first context only, whose two faces alone are journalled.
TEST_F(KyrSharpnessEdgeMarkerTest, NonManifoldEdge_MarkedInItsFirstContextOnly) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  brep.MakeClosedCube();
  brep.MakeClosedBox(KyrMathPoint(1, 1, 0), KyrMathPoint(2, 2, 1));
  brep.Body()->Freeze();
  KyrEdge* shared = EdgeItf(brep.Edge(KyrMathPoint(1, 1, 0), KyrMathPoint(1, 1, 1)));
  KyrListPtrKyrFace first, second;
  KyrListPtrKyrShell shells;
  KyrTopGetSharpnessContextsForEdge(brep.BodyItf(), shared, first, second, shells);
  ASSERT_EQ(shells.Size(), 2) << "one context in each shell";
  KyrOrxJournalList journal;
  std::unique_ptr<KyrTopEdgeSharpnessMarker> marker;
  {
    KyrTopData data(configuration_, &journal);
    marker.reset(KyrCreateEdgeSharpnessMarker(&factory, &data, brep.BodyItf(), 0.0087266463));
  }
  KyrListPtrKyrEdge smooth;
  smooth.Append(shared);
  marker->SetSmoothEdgesToMark(smooth);
  EXPECT_EQ(marker->Run(), 1);
  KyrListPtrKyrEdge marked;
  marker->GetMarkedEdges(marked);
  ASSERT_EQ(marked.Size(), 1);
  std::vector<KyrOrxJournalItem*> items;
  journal.CollectItems(items);
  ASSERT_EQ(items.size(), 2u);
  std::set<KyrIOrxObject*> journalled;
  for (KyrOrxJournalItem* item : items)
    for (KyrIOrxObject* object : item->GetFirstObjs()) journalled.insert(object);
  EXPECT_EQ(journalled, (std::set<KyrIOrxObject*>{first[1], second[1]}));
}

// No edges to mark with a journal asked for: the journal gets no item.
TEST_F(KyrSharpnessEdgeMarkerTest, NoEdges_JournalsNoItem) {
  KyrOrxJournalList journal;
  auto marker = Make(&journal);
  EXPECT_EQ(marker->Run(), 1);
  ASSERT_NE(marker->GetResult(), nullptr);
  std::vector<KyrOrxJournalItem*> items;
  journal.CollectItems(items);
  EXPECT_TRUE(items.empty());
}

}  // namespace
