// The display marks of the debug aids: the palette and the gradual colours, the colours put on a
// body and its cells, the standard look, vertex hiding, names looked up in a factory and the
// visibility of a factory's bodies.

#include <gtest/gtest.h>

#include <string>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrLine.h"
#include "KyrMathPoint.h"
#include "KyrOrxChainRecord.h"
#include "KyrOrxDebug.h"
#include "KyrOrxObject.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrUnicodeString.h"
#include "KyrVertex.h"
#include "KyrVqFace.h"
#include "KyrtfoUtilDebug.h"
#include "KyrtfoVertexRepAttr.h"
#include "KyrtfoVertexUtil.h"

namespace {

// Applies the marking and measuring helpers of KyrtfoUtilDebug to real bodies and reads the
// outcome back from the objects. The fixture builds a fresh closed cube in its own factory for
// each test, and a test that needs a second body adds another KyrTestBrep to the same factory.
// Colours are compared as whole Rgb values, where -1, -1, -1 stands for no colour, so one
// comparison covers both a wrong colour and a missing one.
struct Rgb {
  int red, green, blue;
  bool operator==(const Rgb&) const = default;
};
void PrintTo(const Rgb& c, std::ostream* os) {
  *os << "(" << c.red << ", " << c.green << ", " << c.blue << ")";
}

// On failure a fresh -1 triple is returned instead of c, so the result does not depend on whether
// a failing GetColor has already written to its arguments.
Rgb ColorOf(KyrIOrxObject* object) {
  Rgb c{-1, -1, -1};
  if (!object->GetImpl()->GetColor(c.red, c.green, c.blue)) return {-1, -1, -1};
  return c;
}

// One colouring of a body: what it is given and the colour its body and faces end with.
struct ColoringRow {
  const char* name;
  void (*put)(KyrIOrxObject* object);
  Rgb expected;
};
void PrintTo(const ColoringRow& row, std::ostream* os) { *os << row.name; }

// Palette numbers 1 and 14 expect the same colour, which fits a palette that repeats after 13
// entries; 26 is twice 13, the edge where a plain remainder would be 0. In the gradual rows an
// even and an odd number give different series: out of five, yellow-orange 2 gives 15, 11, 11 and
// 3 gives 15, 15, 7.
const ColoringRow kColorings[] = {
    {"Palette1",
     [](KyrIOrxObject* o) { KyrtfoUtilDebug::PutColorPaletteOnObjects(o, 1); },
     {0, 0, 15}},
    {"Palette14Cycles",
     [](KyrIOrxObject* o) { KyrtfoUtilDebug::PutColorPaletteOnObjects(o, 14); },
     {0, 0, 15}},
    {"Palette26",
     [](KyrIOrxObject* o) { KyrtfoUtilDebug::PutColorPaletteOnObjects(o, 26); },
     {0, 12, 6}},
    {"Palette7",
     [](KyrIOrxObject* o) { KyrtfoUtilDebug::PutColorPaletteOnObjects(o, 7); },
     {15, 7, 0}},
    {"PinkBlueFirstOfOne",
     [](KyrIOrxObject* o) { KyrtfoUtilDebug::PutPinkBlueTwoGradualColor(o, 0, 1); },
     {10, 15, 15}},
    {"PinkBlueOddOfOne",
     [](KyrIOrxObject* o) { KyrtfoUtilDebug::PutPinkBlueTwoGradualColor(o, 1, 1); },
     {15, 0, 15}},
    {"PinkBlueSecondOfFive",
     [](KyrIOrxObject* o) { KyrtfoUtilDebug::PutPinkBlueTwoGradualColor(o, 2, 5); },
     {7, 11, 15}},
    {"YellowOrangeSecondOfFive",
     [](KyrIOrxObject* o) { KyrtfoUtilDebug::PutYellowOrangeTwoGradualColor(o, 2, 5); },
     {15, 11, 11}},
    {"YellowOrangeOddOfFive",
     [](KyrIOrxObject* o) { KyrtfoUtilDebug::PutYellowOrangeTwoGradualColor(o, 3, 5); },
     {15, 15, 7}},
};

class KyrtfoUtilDebugDisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Cleared before the cube is built, so that TearDown judges this test alone, the building of
    // its cube included.
    ForgetOwedMembersMet();
    brep_.MakeClosedCube();
    body_ = brep_.BodyItf();
  }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }

  // Callers pass 0 for vertices, 1 for edges and 2 for faces. The list is indexed from 1, so [12]
  // is the last edge of the cube and [8] its last vertex.
  KyrListPtrKyrCell Cells(int dimension) const {
    KyrListPtrKyrCell cells;
    body_->GetAllCells(cells, static_cast<short>(dimension));
    return cells;
  }
  // A vertex without an attribute counts as shown, so a result of 0 does not tell a missing
  // attribute from a visible one.
  int HiddenVertices() const {
    int hidden = 0;
    for (KyrCell* cell : Cells(0)) {
      KyrtfoVertexRepAttr* a = KyrtfoVertexUtil::FindRepAttr(dynamic_cast<KyrVertex*>(cell));
      if (a && a->GetVisible() == 0) ++hidden;
    }
    return hidden;
  }

  // Must stay declared before brep_, which is constructed with it and has to be destroyed before
  // it.
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrBody* body_ = nullptr;
};

// SetUp runs again for each row, so a colour found on the cube cannot come from an earlier row.
class KyrtfoUtilDebugColoringTest : public KyrtfoUtilDebugDisplayTest,
                                    public ::testing::WithParamInterface<ColoringRow> {};

TEST_P(KyrtfoUtilDebugColoringTest, Coloring_PutsTheColourOnTheBodyAndItsFaces) {
  const ColoringRow& row = GetParam();
  row.put(nullptr);  // a null object is left alone
  row.put(body_);
  EXPECT_EQ(ColorOf(body_), row.expected);
  for (KyrCell* face : Cells(2)) EXPECT_EQ(ColorOf(face), row.expected);
  // Edges are not faces: they keep no colour.
  EXPECT_EQ(ColorOf(Cells(1)[1]), (Rgb{-1, -1, -1}));
}

INSTANTIATE_TEST_SUITE_P(Rows, KyrtfoUtilDebugColoringTest, ::testing::ValuesIn(kColorings),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KyrtfoUtilDebugDisplayTest, BodyMaxLength_LargestExtentOfTheBox) {
  EXPECT_NEAR(KyrtfoUtilDebug::GetBodyMaxLength(*body_), 1.0, 1e-3);  // the box has a margin
  // Nothing is built in this brep, so there is no extent to measure and the length falls back to
  // 1000. It is compared exactly because no box margin enters into it.
  KyrTestBrep empty{factory_};
  EXPECT_DOUBLE_EQ(KyrtfoUtilDebug::GetBodyMaxLength(*empty.BodyItf()), 1000.0);
}

TEST_F(KyrtfoUtilDebugDisplayTest, StandardLook_GreysByModeAndHidesBareVertices) {
  KyrtfoUtilDebug::ResetColorAsLumenverse(nullptr, 0, 0);
  // Both numbers differ between this call and the next one, so the checks fix the look of each
  // pair, not the effect of either number alone.
  KyrtfoUtilDebug::ResetColorAsLumenverse(body_, 2, 1);
  EXPECT_EQ(ColorOf(Cells(2)[1]), (Rgb{13, 13, 13}));  // a closed cube is volumic
  EXPECT_EQ(ColorOf(Cells(1)[1]), (Rgb{0, 0, 0}));
  EXPECT_EQ(ColorOf(Cells(0)[1]), (Rgb{13, 13, 13}));
  EXPECT_EQ(HiddenVertices(), 0);
  // Applied over the first look on the same body: the black edges must turn grey and the vertices,
  // shown until now, must all be hidden.
  KyrtfoUtilDebug::ResetColorAsLumenverse(body_, 0, 2);
  EXPECT_EQ(ColorOf(Cells(1)[1]), (Rgb{13, 13, 13}));
  EXPECT_EQ(HiddenVertices(), 8);
  // The edge colour reaches the vertices too, while the faces keep their grey. The last edge and
  // the last vertex are read, so a loop that stops one short is noticed.
  KyrtfoUtilDebug::ResetEdgeColorAsLumenverse(body_, 1, 2, 3);
  EXPECT_EQ(ColorOf(Cells(1)[12]), (Rgb{1, 2, 3}));
  EXPECT_EQ(ColorOf(Cells(0)[8]), (Rgb{1, 2, 3}));
  EXPECT_EQ(ColorOf(Cells(2)[1]), (Rgb{13, 13, 13}));
}

TEST_F(KyrtfoUtilDebugDisplayTest, HideShowVertices_KeepLeavesHiddenOnesAndFalseReleases) {
  KyrtfoUtilDebug::HideShowVertices(body_, true);
  EXPECT_EQ(HiddenVertices(), 8);
  KyrtfoUtilDebug::HideShowVertices(body_, true);  // all hidden already: nothing changes
  EXPECT_EQ(HiddenVertices(), 8);
  KyrtfoUtilDebug::HideShowVertices(body_, false);  // every vertex had one: all released
  // A hidden count of 0 would also result from attributes merely made visible, so the absence of
  // the attribute itself is checked.
  for (KyrCell* cell : Cells(0))
    EXPECT_EQ(KyrtfoVertexUtil::FindRepAttr(dynamic_cast<KyrVertex*>(cell)), nullptr);
}

TEST_F(KyrtfoUtilDebugDisplayTest, Names_FoundOnAnyBodyOfTheFactory) {
  // The cube of the fixture stays unnamed, so the search must cope with a body without a name and
  // still find the other one.
  KyrTestBrep other{factory_};
  KyrBodyPutName(other.BodyItf(), KyrUnicodeString("Tool"));
  EXPECT_TRUE(KyrtfoUtilDebug::IsNameOnBodyAlreadyExist("Tool", &factory_));
  EXPECT_FALSE(KyrtfoUtilDebug::IsNameOnBodyAlreadyExist("Part", &factory_));
  EXPECT_FALSE(KyrtfoUtilDebug::IsNameOnBodyAlreadyExist(nullptr, &factory_));
}

TEST_F(KyrtfoUtilDebugDisplayTest, HideAllBodiesExceptList_ShowsOnlyTheListed) {
  KyrTestBrep other{factory_};
  // Shown first, so that its hidden state at the end can only come from the call under test.
  KyrOrxDebug::Show(other.BodyItf()->GetImpl());
  KyrListPtrKyrBody keep;
  keep.Append(body_);
  KyrtfoUtilDebug::HideAllBodiesExceptList(&factory_, keep);
  EXPECT_TRUE(KyrOrxDebug::IsShown(body_->GetImpl()));
  EXPECT_FALSE(KyrOrxDebug::IsShown(other.BodyItf()->GetImpl()));
}

TEST_F(KyrtfoUtilDebugDisplayTest, LineBetweenEdges_NullForOneEdgeColouredOtherwise) {
  KyrListPtrKyrCell edges = Cells(1);
  auto* e1 = dynamic_cast<KyrEdge*>(edges[1]);
  auto* e2 = dynamic_cast<KyrEdge*>(edges[2]);
  // The same edge given twice yields no line, and neither do two good edges without a factory.
  EXPECT_EQ(KyrtfoUtilDebug::CreateLineBetween2Edges(&factory_, e1, e1, nullptr), nullptr);
  EXPECT_EQ(KyrtfoUtilDebug::CreateLineBetween2Edges(nullptr, e1, e2, nullptr), nullptr);
  KyrLine* line = KyrtfoUtilDebug::CreateLineBetween2Edges(&factory_, e1, e2, nullptr);
  ASSERT_NE(line, nullptr);
  KyrOrxObject* object = line;
  int r = 0, g = 0, b = 0;
  ASSERT_TRUE(object->GetColor(r, g, b));
  EXPECT_EQ((Rgb{r, g, b}), (Rgb{5, 15, 15}));
  EXPECT_TRUE(KyrOrxDebug::IsShown(object));
}

TEST_F(KyrtfoUtilDebugDisplayTest, MiddlePoints_OnTheShellMovedOutwardsAndAveraged) {
  auto* bottom = static_cast<KyrFace*>(brep_.Faces()[0]->GetInterface());  // z = 0
  auto* top = static_cast<KyrFace*>(brep_.Faces()[1]->GetInterface());     // z = 1
  const KyrMathPoint plain = KyrtfoUtilDebug::GetMiddlePoint(*body_, bottom, false);
  EXPECT_NEAR(plain.DistanceTo(KyrMathPoint(0.5, 0.5, 0)), 0.0, 1e-9);
  // Moved along the outward normal by 0.002 times the body's size.
  const KyrMathPoint moved = KyrtfoUtilDebug::GetMiddlePoint(*body_, bottom, true);
  // The outward normal of the bottom face points down, hence the minus sign: for a cube of size 1
  // the point ends near z = -0.002.
  EXPECT_NEAR(moved.GetZ(), -0.002 * KyrtfoUtilDebug::GetBodyMaxLength(*body_), 1e-9);
  KyrListPtrKyrFace faces;
  faces.Append(bottom);
  faces.Append(top);
  // The middles (0.5, 0.5, 0) and (0.5, 0.5, 1) average to the centre of the cube.
  EXPECT_NEAR(
      KyrtfoUtilDebug::GetMiddlePoint(*body_, faces, false).DistanceTo(KyrMathPoint(0.5, 0.5, 0.5)),
      0.0, 1e-9);
  // A null entry counts in the mean; a face of another body has the origin.
  KyrListPtrKyrFace withNull;
  // The null entry adds the origin and still raises the divisor to 2, so (0.5, 0.5, 0) is halved
  // to (0.25, 0.25, 0).
  withNull.Append(bottom);
  withNull.Append(nullptr);
  EXPECT_NEAR(KyrtfoUtilDebug::GetMiddlePoint(*body_, withNull, false)
                  .DistanceTo(KyrMathPoint(0.25, 0.25, 0)),
              0.0, 1e-9);
  // This cube has the same coordinates as the first, so the origin as answer shows that the face
  // is looked up in the body and not judged by its position. The outward move asked for is not
  // applied either.
  KyrTestBrep other{factory_};
  other.MakeClosedCube();
  auto* foreign = static_cast<KyrFace*>(other.Faces()[0]->GetInterface());
  EXPECT_EQ(KyrtfoUtilDebug::GetMiddlePoint(*body_, foreign, true).DistanceTo(KyrMathPoint()), 0.0);
}

}  // namespace
