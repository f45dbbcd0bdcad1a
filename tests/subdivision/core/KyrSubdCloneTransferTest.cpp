// Engine data on the copy of a model: the occurrence map handed to each object's copy.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "KyrCloneManager.h"
#include "KyrCurve.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxContainer.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxOutput.h"
#include "KyrPLine.h"
#include "KyrPoint.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdCloneTransfer.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdTestOccurrence.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"

namespace {

// An occurrence that records the size of the map its copy operation is given.
class Copied : public KyrSubdTest::Occurrence {
 public:
  Copied() : KyrSubdTest::Occurrence("copied", 1) {}
  KyrSubdOccurence* Clone(KyrCloneManager& manager, KyrOrxHashTableWithAssoc& map) override {
    mapSizes.push_back(map.Size());
    if (onClone) onClone(map);
    return KyrSubdTest::Occurrence::Clone(manager, map);
  }
  std::vector<int> mapSizes;
  std::function<void(KyrOrxHashTableWithAssoc&)> onClone;
};

TEST(CloneTransfer, FirstObjectWithoutContainer_EveryCopyGetsAnEmptyMap) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrCloneManager cloner(&factory, KyrCloneManager::kCloneType, nullptr);
  Copied first;
  Copied second;
  KyrSubdTest::Occurrence container("container", 2);
  second.SetContainer(&container);
  KyrSubdArrayOccurenceP objects;
  objects.Add(&first);
  objects.Add(nullptr);
  objects.Add(&second);
  KyrSubdTransferEngineDataToClones(&cloner, &objects);
  EXPECT_EQ(first.mapSizes, std::vector<int>{0});
  EXPECT_EQ(second.mapSizes, std::vector<int>{0});
  // Without cloner or objects nothing is asked.
  KyrSubdTransferEngineDataToClones(nullptr, &objects);
  KyrSubdArrayOccurenceP none;
  KyrSubdTransferEngineDataToClones(&cloner, &none);
  EXPECT_EQ(first.mapSizes.size(), 1u);
  second.SetContainer(nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}

// An engine object that rests on a bounding edge of a square; the copy is a second square whose
// cells, loop and geometry the clone manager is told are the images of the first one's. The map
// pairs every bounding edge of the loop, and its extremities, with its copy.
TEST(CloneTransfer, ObjectOnALoop_MapPairsTheEdgesOfTheLoop) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  const std::vector<std::vector<std::pair<double, double>>> square = {
      {{0, 0}, {1, 0}, {1, 1}, {0, 1}}};
  KyrVqFace* source =
      brep.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0), square);
  KyrVqFace* copy =
      brep.MakeFace(KyrMathPoint(0, 0, 5), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0), square);
  KyrVqLoop* loop = KyrTestBrep::Loops(source).front();
  KyrVqLoop* copyLoop = KyrTestBrep::Loops(copy).front();
  KyrCloneManager cloner(&factory, KyrCloneManager::kCloneType, nullptr);
  cloner.Add(loop, copyLoop);
  cloner.Add(source, copy);
  std::vector<std::pair<KyrSubdBoundingEdge*, KyrSubdBoundingEdge*>> edges;
  KyrSubdBoundingEdge* a = loop->GetFirstEdgeNoExpand();
  KyrSubdBoundingEdge* b = copyLoop->GetFirstEdgeNoExpand();
  for (int i = 0; i < 4; ++i, a = a->GetNextLink(), b = b->GetNextLink()) {
    edges.push_back({a, b});
    cloner.Add(a->GetClass(), b->GetClass());
    cloner.Add(a->GetSupportCurve(), b->GetSupportCurve());
    cloner.Add(a->GetStart()->GetClass(), b->GetStart()->GetClass());
    cloner.Add(a->GetStart()->GetSupportPoint(), b->GetStart()->GetSupportPoint());
    cloner.Add(a->GetEnd()->GetSupportPoint(), b->GetEnd()->GetSupportPoint());
  }
  Copied object;
  object.SetContainer(edges[0].first);
  std::vector<std::pair<void*, void*>> seen;
  object.onClone = [&](KyrOrxHashTableWithAssoc& map) {
    for (int i = 0; i < map.Size(); ++i) seen.push_back({map.GetKey(i), map.GetAssoc(i)});
  };
  KyrSubdArrayOccurenceP objects;
  objects.Add(&object);
  KyrSubdTransferEngineDataToClones(&cloner, &objects);
  for (auto& [from, to] : edges) {
    SCOPED_TRACE("edge");
    EXPECT_NE(std::find(seen.begin(), seen.end(), std::make_pair<void*, void*>(from, to)),
              seen.end());
    EXPECT_NE(std::find(seen.begin(), seen.end(),
                        std::make_pair<void*, void*>(from->GetStart(), to->GetStart())),
              seen.end());
  }
  // Four edges and their eight bounding vertices.
  EXPECT_EQ(seen.size(), 12u);

  // A copy whose support curves are not the images of the source's matches no edge.
  KyrCloneManager partial(&factory, KyrCloneManager::kCloneType, nullptr);
  partial.Add(loop, copyLoop);
  partial.Add(source, copy);
  for (auto& [from, to] : edges) {
    partial.Add(from->GetClass(), to->GetClass());
    partial.Add(from->GetStart()->GetClass(), to->GetStart()->GetClass());
  }
  seen.clear();
  KyrSubdTransferEngineDataToClones(&partial, &objects);
  EXPECT_TRUE(seen.empty());
  object.SetContainer(nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace

namespace {

// A cube whose edge (0,0,0)-(1,0,0) carries a confused edge on its loop use: the factory's weak
// lying-on link table registers the edge. A second cube, in a factory of its own, has no lying-on
// data.
class LyingOnTransfer : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    const KyrTestBrep::Solid solid = brep_.MakeClosedCube();
    KyrVqFace* bottom = solid.faces[0];
    KyrVqEdge* edge = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
    KyrPLine* curve = KyrTestBrep::PLineOf(edge, bottom);
    KyrSubdIntersectionEdge* inFace = edge->CreateIntersectionEdge(
        bottom->GetSubdFace(), curve, KyrSubdBooleanTrue, -1, 0, 1, 3, 4);
    KyrSubdIntersectionEdge* confusedWith =
        edge->CreateIntersectionEdge(nullptr, curve, static_cast<KyrSubdBoolean>(0), 5, 4, 4, 4, 4);
    ASSERT_TRUE(inFace && confusedWith);
    KyrSubdEdge* on = nullptr;
    for (int i = 0; i < edge->GetOccurences().GetCount() && !on; ++i)
      if (edge->GetOccurences()[i]->ReturnLoop()) on = edge->GetOccurences()[i];
    ASSERT_NE(on, nullptr);
    ASSERT_NE(edge->CreateConfusedEdge(on, confusedWith), nullptr);
    inFace->SetInter(confusedWith);
    confusedWith->SetInter(inFace);
    plain_.MakeClosedCube();
    ASSERT_TRUE(NoOwedMemberMet());
  }
  // The trace and the answer of the check from `source` to `copy`, without cloner (each object
  // is its own copy).
  std::pair<std::string, unsigned> Check(KyrOrxContainer* source, KyrOrxContainer* copy) {
    KyrOrxOutput::RedirectStandardToStrings(true);
    KyrOrxOutput::GetOut().ClearText();
    const unsigned answer = KyrSubdCheckLyingOnTransfer(source, copy, nullptr);
    const std::string text = KyrOrxOutput::GetOut().GetText();
    KyrOrxOutput::RedirectStandardToStrings(false);
    return {text, answer};
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrGeoFactory plainFactory_;
  KyrTestBrep plain_{plainFactory_};
};

}  // namespace

// Every record of the source found again in the copy: nothing is reported and the answer is 0.
TEST_F(LyingOnTransfer, EveryRecordFound_AnswersZero) {
  KyrOrxContainer* container = brep_.Body()->GetContainer();
  ASSERT_NE(container, nullptr);
  const auto [text, answer] = Check(container, container);
  EXPECT_EQ(answer, 0u) << text;
  EXPECT_EQ(text.rfind("LyingOn Info Treatment\n", 0), 0u) << text;
  EXPECT_NE(text.find(" LyingOn Info transfer for "), std::string::npos) << text;
  EXPECT_EQ(text.find("not Cloned"), std::string::npos) << text;
  EXPECT_EQ(text.find("not present in input"), std::string::npos) << text;
}

// A copy that holds records the source has not: each is reported and the check fails, though no
// record of the source is missing.
TEST_F(LyingOnTransfer, ExtraRecordInTheCopy_IsReportedAndFails) {
  KyrOrxContainer* withLinks = brep_.Body()->GetContainer();
  KyrOrxContainer* without = plain_.Body()->GetContainer();
  ASSERT_TRUE(withLinks && without);
  const auto [text, answer] = Check(without, withLinks);
  EXPECT_EQ(answer, 0x80004005u) << text;
  EXPECT_EQ(text.find("LyingOn not Cloned Found"), std::string::npos) << text;
  EXPECT_NE(text.find("Found LyingOn in output not present in input\n"), std::string::npos) << text;
}
