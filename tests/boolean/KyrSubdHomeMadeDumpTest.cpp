// The boolean toolbox's home-made dump of a cell: the engine face's inventory line first for a
// face that has one, then the cell's own line.

#include <gtest/gtest.h>

#include <string>

#include "KyrCell.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxOutput.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdFaceSurface.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqCell.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"

namespace {

// Captures what the engine writes to its standard output as a string, so that each test can
// compare whole dumps, line ends included.
class KyrSubdHomeMadeDump : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    box_ = brep_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 1, 1));
  }
  void TearDown() override {
    // Also covers a test left early by an exception, which would skip its own switch back.
    KyrOrxOutput::RedirectStandardToStrings(false);
    EXPECT_TRUE(NoOwedMemberMet());
  }
  // The text is cleared before the call, so the result holds this cell's output alone, and it is
  // read before the redirection ends.
  static std::string Dump(KyrVqCell* cell) {
    KyrOrxOutput::RedirectStandardToStrings(true);
    KyrOrxOutput::GetOut().ClearText();
    KyrSubdBooleanOperators::HomeMadeDump(static_cast<KyrCell*>(cell->GetInterface()));
    std::string text = KyrOrxOutput::GetOut().GetText();
    KyrOrxOutput::RedirectStandardToStrings(false);
    return text;
  }
  static std::string Line(KyrVqCell* cell) {
    return std::string(cell->IsA()) + " " + std::to_string(cell->GetTag()) + " dim " +
           std::to_string(cell->GetDimension());
  }

  // Must stay declared before brep_, whose initializer takes it.
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid box_;
};

}  // namespace

TEST_F(KyrSubdHomeMadeDump, CellsOfABox_WriteTheirInventory) {
  KyrVqFace* face = box_.faces[0];
  KyrVqEdge* edge = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 0, 0));
  ASSERT_NE(edge, nullptr);
  EXPECT_EQ(Dump(edge), Line(edge) + "\n");
  // Line() reads the dimension from the cell itself, so only this literal check would notice a
  // wrong one.
  EXPECT_EQ(Line(edge).substr(Line(edge).size() - 5), "dim 1");

  // The face of the box lies outwards in the box's shell and shares no skin yet.
  ASSERT_NE(face->GetSubdFace(), nullptr);
  EXPECT_EQ(Dump(face), "SubdFace [" + std::to_string(face->GetTag()) + "] : Shl[" +
                            std::to_string(box_.shells[0]->GetTag()) + "] (+) ; Skin (NULL)\n" +
                            Line(face) + "\n");
}

TEST_F(KyrSubdHomeMadeDump, Inventory_IndentsTwoBlanksALevelAfterTheText) {
  KyrVqFace* face = box_.faces[1];
  KyrOrxOutput::RedirectStandardToStrings(true);
  KyrOrxOutput::GetOut().ClearText();
  // Level 2 gives four blanks, then the text "> ". Level -1 with a null text gives neither blanks
  // nor prefix, and both lines gather in one capture.
  face->Inventory(2, "> ");
  face->Inventory(-1, nullptr);
  const std::string text = KyrOrxOutput::GetOut().GetText();
  KyrOrxOutput::RedirectStandardToStrings(false);
  EXPECT_EQ(text, "    > " + Line(face) + "\n" + Line(face) + "\n");
}
