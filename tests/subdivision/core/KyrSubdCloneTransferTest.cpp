// Engine data on the copy of a model: the occurrence map handed to each object's copy.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "KyrCloneManager.h"
#include "KyrCurve.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrPoint.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdCloneTransfer.h"
#include "KyrSubdTestOccurrence.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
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
