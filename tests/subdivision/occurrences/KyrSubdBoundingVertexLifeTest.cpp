// The end of a bounding vertex that stands for a model vertex: whichever road gives it back, the
// model vertex no longer lists it and gets back the reference it held.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "KyrGeoFactory.h"
#include "KyrOrxPool.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrTestModel.h"
#include "KyrVqVertex.h"

namespace {

// Runs several ways of giving back a bounding vertex against a new model vertex, then compares
// that vertex's list and reference count, and the pool's live count, with what held before. A road
// makes its own objects, links at least one bounding vertex to the cell it receives and must give
// back all it made, since the test body frees nothing afterwards.
struct Road {
  const char* name;
  // Gives back a bounding vertex that `cell` lists.
  std::function<void(KyrVqVertex* cell)> run;
  /// Names the row in the test output.
  friend void PrintTo(const Road& row, std::ostream* os) { *os << row.name; }
};

class KyrSubdBoundingVertexLifeTest : public ::testing::TestWithParam<Road> {
 protected:
  KyrGeoFactory factory_;
};

TEST_P(KyrSubdBoundingVertexLifeTest, GivenBack_ItsModelVertexForgetsIt) {
  KyrVqVertex* cell = KyrTestModel::Make(factory_, &KyrVqVertex::CreationOrx)->CastToVertex();
  const unsigned long references = cell->GetRefCount();
  // Read before the road runs, so bounding vertices alive for other reasons do not matter: with 3
  // alive here, 3 are expected afterwards.
  const long live = KyrOrxPoolStats::Live("KyrSubdBoundingVertex");
  GetParam().run(cell);
  EXPECT_EQ(cell->GetSubdVerticesCount(), 0);
  EXPECT_EQ(cell->GetRefCount(), references);
  EXPECT_EQ(KyrOrxPoolStats::Live("KyrSubdBoundingVertex"), live);
}

const Road kRoads[] = {
    {"IsolatedThenDeleted",
     [](KyrVqVertex* cell) {
       auto* vertex = new KyrSubdBoundingVertex;
       cell->LinkOccurence(vertex);
       vertex->Isolate();
       KyrSubdOccurence* occurrence = vertex;
       KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
     }},
    {"ItsEdgeGivenBack",
     [](KyrVqVertex* cell) {
       KyrSubdOccurence* edge = new KyrSubdEdgeCurve(nullptr, nullptr, nullptr);
       cell->LinkOccurence(static_cast<KyrSubdEdgeCurve*>(edge)->GetStart());
       cell->LinkOccurence(static_cast<KyrSubdEdgeCurve*>(edge)->GetEnd());
       KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(edge);
     }},
    {"ItsEdgeIsolatedAndDeleted",
     [](KyrVqVertex* cell) {
       auto* edge = new KyrSubdEdgeCurve(nullptr, nullptr, nullptr);
       // Only the start is linked, so this road also ends an edge with an end that the cell never
       // listed.
       cell->LinkOccurence(edge->GetStart());
       edge->IsolateAndDelete();
     }},
    {"DestroyedAndDeleted",
     [](KyrVqVertex* cell) {
       auto* vertex = new KyrSubdBoundingVertex;
       // Twin data is made first, so that the road ends a vertex carrying some.
       vertex->CreateTwinData();
       cell->LinkOccurence(vertex);
       vertex->DestroyAndDelete(nullptr);
     }},
    {"DeletedAfterItsClassDroppedIt",
     [](KyrVqVertex* cell) {
       auto* vertex = new KyrSubdBoundingVertex;
       cell->LinkOccurence(vertex);
       cell->RemoveUpwardLink(vertex);
       delete vertex;
     }},
};

INSTANTIATE_TEST_SUITE_P(Roads, KyrSubdBoundingVertexLifeTest, ::testing::ValuesIn(kRoads),
                         [](const ::testing::TestParamInfo<Road>& info) {
                           // GoogleTest accepts only letters, digits and underscores here and
                           // needs unique names, so a road's name has no spaces.
                           return std::string(info.param.name);
                         });

}  // namespace
