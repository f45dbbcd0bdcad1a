// The lying-on queries asked for a body: only the cells whose leader has its upward links
// computed for that body are kept, so a cube's edge lying on its own bottom face answers that
// face for its own body and nothing for another body of the factory.

#include <gtest/gtest.h>

#include "model/lyingon/KyrVqLyingOnFixture.h"

namespace {

class KyrVqLyingOnBodiesTest : public KyrVqLyingOnTest {};

TEST_F(KyrVqLyingOnBodiesTest, GetLyingOn_KeepsTheCellsOfTheBodyTheirLinksAreComputedFor) {
  LyingIE(bottom_->GetSubdFace(), 1);
  KyrTestBrep other(factory_);
  other.MakeClosedCube();
  ASSERT_NE(other.BodyItf(), brep_.BodyItf());
  ASSERT_EQ(bottom_->GetUpwardLinksBody(), brep_.Body());

  struct Row {
    const char* name;
    KyrBody* body;
    int cells;
  };
  for (const Row& row : {Row{"no body", nullptr, 1}, Row{"own body", brep_.BodyItf(), 1},
                         Row{"another body", other.BodyItf(), 0}}) {
    SCOPED_TRACE(row.name);
    KyrListPtrKyrCell cells;
    edge_->GetLyingOn(cells, row.body);
    ASSERT_EQ(cells.Size(), row.cells);
    if (row.cells == 1) {
      EXPECT_EQ(cells[1], CellOf(bottom_));
    }
    KyrListPtrKyrTopology federators;
    edge_->GetFederatorsLyingOn(row.body, federators);
    EXPECT_EQ(federators.Size(), row.cells);
  }
  // Asked for the other body, the bottom face keeps the links of its own.
  EXPECT_EQ(bottom_->GetUpwardLinksBody(), brep_.Body());
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
