// The factory's one imprint attribute hangs on many cells at once: imprinting every edge of a
// cube, or duplicating an imprinted frozen edge, puts it on each. What one edge then gains or
// loses stays on that edge's chain of attributes; the other edges keep theirs whole.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrGeoFactory.h"
#include "KyrGeometricalServicesToTopo.h"
#include "KyrGeometricalServicesToTopologicalExtensions.h"
#include "KyrListTypes.h"
#include "KyrOrxAttrId.h"
#include "KyrOrxAttributeContainer.h"
#include "KyrOrxObject.h"
#include "KyrOrxRawAttribute.h"
#include "KyrOrxnull.h"
#include "KyrTestBrep.h"
#include "KyrTopImprintCellAttribute.h"
#include "KyrTopImprintCellServices.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"

namespace {

KyrOrxObject* ImplOf(KyrCell* cell) { return cell ? cell->GetBoundImplementation() : nullptr; }

int ChainLength(const KyrOrxObject* object) {
  int length = 0;
  for ([[maybe_unused]] KyrOrxAttribute* a : object->GetAttributes()) ++length;
  return length;
}

// The edges of a closed cube, every one imprinted; the second edge also carries a raw attribute
// of its own, put after the imprint attribute.
struct ImprintedCube {
  ImprintedCube() {
    brep.MakeClosedCube();
    brep.BodyItf()->GetAllCells(edges, 1);
    EXPECT_EQ(KyrTopImprintCellServices::SetImprint(edges), 0);
    shared = KyrTopImprintCellAttribute::GetOn(ImplOf(edges[1]));
    KyrOrxPutRawAttribute(ImplOf(edges[2]), ownKey, &ownValue, 1);
  }
  KyrGeoFactory factory;
  KyrTestBrep brep{factory};
  KyrListPtrKyrCell edges;
  KyrTopImprintCellAttribute* shared = nullptr;
  const int ownKey = KyrGiveUniqueAttributeKey();
  const int rowKey = KyrGiveUniqueAttributeKey();
  const unsigned char ownValue = 5, rowValue = 9;
};

struct ChainRow {
  const char* name;
  std::function<void(ImprintedCube&, KyrOrxObject*)> act;  // on the first edge
  bool firstImprinted;                                     // the first edge carries it after
  bool firstRaw;                                           // the first edge has the row's raw
};

void PrintTo(const ChainRow& row, std::ostream* os) { *os << row.name; }

class KyrTopImprintSharedChainTest : public ::testing::TestWithParam<ChainRow> {};

TEST_P(KyrTopImprintSharedChainTest, ActOnOneImprintedEdge_EveryOtherEdgeKeepsItsChain) {
  KyrOrxnullHooks::Reset();
  const ChainRow& row = GetParam();
  ImprintedCube cube;
  ASSERT_EQ(cube.edges.Size(), 12);
  ASSERT_NE(cube.shared, nullptr);
  const unsigned long references = cube.shared->GetRefCount();
  KyrOrxObject* first = ImplOf(cube.edges[1]);
  row.act(cube, first);

  EXPECT_EQ(KyrTopImprintCellAttribute::GetOn(first) == cube.shared, row.firstImprinted);
  EXPECT_EQ(KyrOrxGetRawAttribute(first, cube.rowKey) != nullptr, row.firstRaw);
  EXPECT_EQ(ChainLength(first), (row.firstImprinted ? 1 : 0) + (row.firstRaw ? 1 : 0));
  for (int i = 2; i <= cube.edges.Size(); ++i) {
    SCOPED_TRACE(i);
    KyrOrxObject* other = ImplOf(cube.edges[i]);
    EXPECT_EQ(KyrTopImprintCellAttribute::GetOn(other), cube.shared);
    EXPECT_EQ(other->GetFirstAttribute(), cube.shared);
    EXPECT_EQ(KyrOrxGetRawAttribute(other, cube.rowKey), nullptr);
    const bool own = i == 2;
    ASSERT_EQ(KyrOrxGetRawAttribute(other, cube.ownKey) != nullptr, own);
    if (own) {
      EXPECT_EQ(*KyrOrxGetRawAttribute(other, cube.ownKey), cube.ownValue);
    }
    EXPECT_EQ(ChainLength(other), own ? 2 : 1);
  }
  EXPECT_EQ(cube.shared->GetRefCount(), references - (row.firstImprinted ? 0 : 1));
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

const ChainRow kChainRows[] = {
    {"Nothing", [](ImprintedCube&, KyrOrxObject*) {}, true, false},
    {"RawAttributePut",
     [](ImprintedCube& c, KyrOrxObject* edge) {
       KyrOrxPutRawAttribute(edge, c.rowKey, &c.rowValue, 1);
     },
     true, true},
    {"ImprintTakenOff",
     [](ImprintedCube& c, KyrOrxObject*) {
       EXPECT_EQ(KyrTopImprintCellServices::UnSetImprint(c.edges[1]), 0);
     },
     false, false},
    {"RawAttributePutThenImprintTakenOff",
     [](ImprintedCube& c, KyrOrxObject* edge) {
       KyrOrxPutRawAttribute(edge, c.rowKey, &c.rowValue, 1);
       EXPECT_EQ(KyrTopImprintCellServices::UnSetImprint(c.edges[1]), 0);
     },
     false, true},
    {"ImprintTakenOffAndPutAgain",
     [](ImprintedCube& c, KyrOrxObject*) {
       EXPECT_EQ(KyrTopImprintCellServices::UnSetImprint(c.edges[1]), 0);
       EXPECT_EQ(KyrTopImprintCellServices::SetImprint(c.edges[1]), 0);
     },
     true, false},
};

INSTANTIATE_TEST_SUITE_P(Cube, KyrTopImprintSharedChainTest, ::testing::ValuesIn(kChainRows),
                         [](const auto& info) { return std::string(info.param.name); });

// A frozen imprinted edge that the body changes is duplicated: the copy carries the factory's
// imprint attribute too (its clonable report, handed to the library's geometric services). A raw
// attribute put on the copy, and the imprint taken off the copy, leave the original edge's chain
// as it was.
TEST(KyrTopImprintSharedChainDuplication, CopyOfAnImprintedEdge_ChainsApart) {
  KyrOrxnullHooks::Reset();
  KyrGeometricalServicesToTopologicalExtensions* services = KyrGetGeometricalServicesToTopo();
  ASSERT_NE(services, nullptr);
  KyrGeometricalServicesToTopologicalExtensions* former =
      KyrGeometricalServicesToTopologicalExtensions::SetServices(services);
  ImprintedCube cube;
  KyrOrxObject* original = ImplOf(cube.edges[1]);
  auto* edge = dynamic_cast<KyrVqEdge*>(original);
  ASSERT_NE(edge, nullptr);
  edge->SetTouched(true);
  edge->SetStateBits(KyrOrxObject::kFrozen1);
  KyrVqTopology* copy = edge->DuplicateTopology(cube.brep.Body(), nullptr, 0);
  edge->ClearStateBits(KyrOrxObject::kFrozen1);
  KyrGeometricalServicesToTopologicalExtensions::SetServices(former);
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(copy, original);
  ASSERT_EQ(KyrTopImprintCellAttribute::GetOn(copy), cube.shared);

  KyrOrxPutRawAttribute(copy, cube.rowKey, &cube.rowValue, 1);
  EXPECT_EQ(KyrOrxGetRawAttribute(original, cube.rowKey), nullptr);
  EXPECT_EQ(ChainLength(original), 1);
  EXPECT_EQ(ChainLength(copy), 2);
  EXPECT_EQ(KyrTopImprintCellServices::UnSetImprint(static_cast<KyrCell*>(copy->GetInterface())),
            0);
  EXPECT_EQ(KyrTopImprintCellAttribute::GetOn(original), cube.shared);
  EXPECT_EQ(ChainLength(original), 1);
  ASSERT_NE(KyrOrxGetRawAttribute(copy, cube.rowKey), nullptr);
  EXPECT_EQ(ChainLength(copy), 1);
  // The edge with a raw attribute of its own is untouched by either.
  EXPECT_EQ(ChainLength(ImplOf(cube.edges[2])), 2);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

}  // namespace
