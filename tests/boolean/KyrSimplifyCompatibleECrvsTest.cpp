// The choice of the edges whose curves are simplified after a compatible fusion: only a free
// edge with free vertices whose curve bounds a loop of the engine goes to the simplification,
// which leaves the simple curves of a cube as they are.

#include <gtest/gtest.h>

#include <string>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdInternalError.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrTopologicalOperator.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

namespace {

// Which cells get the frozen bit before the call. kEdges marks each edge itself, while kVertices
// marks only the start vertex of each edge and leaves the edges free.
enum class Frozen { kNothing, kEdges, kVertices };
enum class Shape { kEmpty, kWire, kCube };

struct SelectionRow {
  const char* name;
  Shape shape;
  Frozen frozen;
  const char* stop;  // where the call stops, empty when it runs through
};

// GoogleTest finds this overload by argument-dependent lookup and prints the row's name in failure
// messages instead of its raw bytes.
void PrintTo(const SelectionRow& row, std::ostream* os) { *os << row.name; }

class SimplifyCompatibleECrvsTest : public ::testing::TestWithParam<SelectionRow> {
 protected:
  // The fixture gives up its own reference once data_ has been built with the configuration. The
  // member order matters: configuration_ must stay declared before data_, or data_ would be built
  // from an uninitialised pointer.
  SimplifyCompatibleECrvsTest() : data_(configuration_, nullptr) { configuration_->Release(); }

  KyrGeoFactory factory_;
  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
  KyrTopData data_;
  // Declared after factory_, so it is destroyed before the factory it was built on.
  KyrTestBrep brep_{factory_};
};

TEST_P(SimplifyCompatibleECrvsTest, OnlyFreeEdgesOnLoopsAreHandedOn) {
  const SelectionRow& row = GetParam();
  // For kEmpty neither branch runs, so the body has no edges and the loop below is skipped.
  if (row.shape == Shape::kWire) brep_.MakeWire();
  if (row.shape == Shape::kCube) brep_.MakeClosedCube();
  KyrBody* body = brep_.BodyItf();
  KyrTopologicalOperator t(&factory_, &data_, nullptr, nullptr);
  KyrListPtrKyrCell edges;
  KyrOrxTopologyImpl::GetImplementVqBody(body)->GetAllCells(edges, 1);
  // Stops here if the fixture shape is not the expected one: 12 edges for the cube, 3 for the
  // wire, 0 for the empty body.
  ASSERT_EQ(edges.Size(), row.shape == Shape::kCube ? 12 : row.shape == Shape::kWire ? 3 : 0);
  // The list counts from 1, so the last index is Size() itself.
  for (int i = 1; i <= edges.Size(); ++i) {
    KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(edges[i]);
    ASSERT_NE(edge, nullptr);
    if (row.frozen == Frozen::kEdges) edge->SetStateBits(KyrOrxObject::kFrozen1);
    if (row.frozen == Frozen::kVertices) {
      KyrVqVertex* start = nullptr;
      KyrVqVertex* end = nullptr;
      edge->GetVerticesImpl(&start, &end);
      start->SetStateBits(KyrOrxObject::kFrozen1);
    }
  }
  // Starts at -1 so that a 0 below can only come from a call that returned.
  int answer = -1;
  EXPECT_EQ(RunStopOf([&] { answer = t.SimplifyCompatibleECrvs(body, 0); }), row.stop);
  // A call that stops midway never assigns the answer, so it is checked only for rows expecting no
  // stop.
  if (std::string(row.stop).empty()) {
    EXPECT_EQ(answer, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Edges, SimplifyCompatibleECrvsTest,
    ::testing::Values(SelectionRow{"a body without edges", Shape::kEmpty, Frozen::kNothing, ""},
                      SelectionRow{"wire edges, on no loop", Shape::kWire, Frozen::kNothing, ""},
                      SelectionRow{"free edges on loops", Shape::kCube, Frozen::kNothing, ""},
                      SelectionRow{"frozen edges", Shape::kCube, Frozen::kEdges, ""},
                      SelectionRow{"free edges with a frozen vertex", Shape::kCube,
                                   Frozen::kVertices, ""}));

TEST(SimplifyCompatibleECrvsNullTest, NoBodyIsTheInternalError) {
  KyrGeoFactory factory;
  auto* configuration = new KyrSoftwareConfiguration();
  KyrTopData data(configuration, nullptr);
  configuration->Release();
  KyrTopologicalOperator t(&factory, &data, nullptr, nullptr);
  EXPECT_TRUE(EndsInTheEngineInternalError([&] { t.SimplifyCompatibleECrvs(nullptr, 0); }));
}

}  // namespace
