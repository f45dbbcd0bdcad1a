// The population of a persistent body from its domains: the ends of a wire get persistent cells
// only when they are expected cells of the body, from the level of the newer ends on (a wire
// that starts on a vertex of an open shell and ends free gets one for its end alone); the cells
// of domains of dimension 0 get them from their own level on.

#include <gtest/gtest.h>

#include "KyrDomain.h"
#include "KyrMathPoint.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPersistentTestFixture.h"
#include "KyrTestEdges.h"
#include "KyrVertex.h"
#include "KyrVertexInVolume.h"
#include "KyrVqBody.h"
#include "KyrVqDomain.h"
#include "KyrVqWire.h"

namespace {

class KyrPersistentDomainPopulation : public KyrPersistentTest {};

TEST_F(KyrPersistentDomainPopulation, OnlyTheExpectedEndGetsAPersistentCell) {
  const struct {
    const char* name;
    int level;  // of "KyrPersistentBody"; 0: the newest
    int startCells;
  } rows[] = {{"Newest", 0, 0},
              {"BelowTheNewerEnds", KyrOrxVersionLevel_GMTessform_Aster_02 - 1, 1}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    if (row.level) UseLevel("KyrPersistentBody", row.level);
    // An open shell and a wire of one edge from the shell's corner (0, 0, 0) to a free end.
    KyrTestBrep brep{geoFactory_};
    brep.MakeOpenShell();
    KyrVqWire* wire = brep.Body()->CreateWireInContainer();
    wire->AddCellImpl(
        KyrTestLooseEdge(brep, geoFactory_, KyrMathPoint(0, 0, 0), KyrMathPoint(-1, 0, 0)), 1);
    brep.BodyItf()->AddDomain(dynamic_cast<KyrDomain*>(wire->GetInterface()), 3);
    KyrCell* start = CellOf(brep.Vertex(KyrMathPoint(0, 0, 0)));
    KyrCell* end = CellOf(brep.Vertex(KyrMathPoint(-1, 0, 0)));
    KyrPersistentBody* pb = factory_->CreatePersistentBody(context_, brep.BodyItf(), false);
    KyrListPtrKyrCell expected;
    pb->GetExpectedCellsForReporting(context_, expected);
    ASSERT_EQ(expected.Locate(start), 0) << "a corner of the shell inside it";
    ASSERT_NE(expected.Locate(end), 0);
    pb->CreateDomainDimAndBorderCellsFromBodyDomains(context_);
    EXPECT_EQ(PCellsOf(start).Size(), row.startCells);
    EXPECT_EQ(PCellsOf(end).Size(), 1);
  }
}

// The cells of domains of dimension 0, vertices in volumes here, get persistent cells from the
// population by domains from the level of the search of parents of bigger dimension on.
TEST_F(KyrPersistentDomainPopulation, LoneVertices_PopulatedFromTheirLevel) {
  const struct {
    const char* name;
    int level;  // of "KyrPersistentBody"; 0: the newest
    int cells;
  } rows[] = {{"Newest", 0, 1},
              {"BelowTheSearchOfBiggerParents",
               KyrOrxVersionLevel_PersistentCell_SearchParentOfBiggerDim - 1, 0}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    if (row.level) UseLevel("KyrPersistentBody", row.level);
    KyrTestBrep brep{geoFactory_};
    KyrVertexInVolume* domain = brep.Body()->CreateVertexInVolume();
    brep.Body()->AddDomain(domain, 3);
    KyrCell* vertex = CellOf(brep.Vertex(KyrMathPoint(5, 5, 5)));
    KyrOrxTopologyImpl::GetImplementVqDomain(domain)->AddCell(vertex, 1);
    KyrPersistentBody* pb = factory_->CreatePersistentBody(context_, brep.BodyItf(), false);
    pb->CreateDomainDimAndBorderCellsFromBodyDomains(context_);
    EXPECT_EQ(PCellsOf(vertex).Size(), row.cells);
  }
}

}  // namespace
