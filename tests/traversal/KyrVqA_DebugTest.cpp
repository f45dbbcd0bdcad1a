// The debugging aids of the orientation propagation: the dump of a conflict into the handle's
// model dump, and the display of connections, routed to the handle's trace output.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxOutput.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrVqA_Cell.h"
#include "KyrVqA_Debug.h"
#include "KyrVqA_Link.h"
#include "KyrVqA_Lower.h"
#include "KyrVqA_LowerTable.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"

namespace {

// Three faces around edges of the unit square: face 0 and face 1 across edge a (matched),
// face 1 and face 2 across edge b in conflict; face 2 undecided. The order array holds face 0
// in the front part and face 1 in the back part.
class KyrVqA_DebugTest : public ::testing::Test {
 protected:
  // Builds by hand the state that a propagation would have reached at the conflict, so the dump is
  // tested without running one.
  KyrVqA_DebugTest() {
    faces_ = {Face(0), Face(1), Face(2)};
    edgeA_ = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
    edgeB_ = brep_.Edge(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0));
    cells_.resize(3);
    // Face 0 is kept, face 1 is turned, and 2 stands for not yet decided; the state set below is 1
    // just for the two decided faces.
    const short orientations[3] = {1, -1, 2};
    for (int i = 0; i < 3; ++i) {
      cells_[i].cell = faces_[i];
      cells_[i].orientation = orientations[i];
      cells_[i].state = i < 2 ? 1 : 0;
    }
    lowers_.FindOrInsert(edgeA_->GetTag(), edgeA_)->useCount = 2;
    lowers_.FindOrInsert(edgeB_->GetTag(), edgeB_)->useCount = 2;
    links_ = {{0, edgeA_->GetTag(), 1},
              {1, edgeA_->GetTag(), 1},
              {1, edgeB_->GetTag(), 1},
              {2, edgeB_->GetTag(), 1}};
    // Mutual partners mark the two uses of edge a as matched. The links on edge b stay without
    // partner, which is the conflict. These addresses hold only while links_ is not resized.
    links_[0].partner = &links_[1];
    links_[1].partner = &links_[0];
    // Every link first forms a ring of its own; then links 1 and 2, both of face 1, are joined
    // into a ring of two.
    for (int i = 0; i < 4; ++i) links_[i].nextOfCell = &links_[i];
    links_[1].nextOfCell = &links_[2];
    links_[2].nextOfCell = &links_[1];
    cells_[0].firstLink = &links_[0];
    cells_[1].firstLink = &links_[1];
    cells_[2].firstLink = &links_[3];
  }
  // The faces lie at heights 0, 1 and 2 while both edges lie at height 0: what connects them is
  // the link records, not the geometry.
  KyrVqFace* Face(double z) {
    return brep_.MakeFace(KyrMathPoint(0, 0, z), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
                          {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
  }
  // The conflict is always the one between faces 1 and 2, through their two links on edge b; only
  // the display flag and the handle vary.
  void Dump(bool display, KyrVqA_Debug* debug) {
    DumpOrientationConflict(display, debug, 3, cells_.data(), lowers_, 1, 2, order_, 1, 2,
                            &links_[2], &links_[3]);
  }
  // Returns null when the topology is not in the dump. The pointer leads into `items`, so it is
  // valid only as long as that vector.
  const KyrVqA_Debug::Item* ItemOf(const std::vector<KyrVqA_Debug::Item>& items,
                                   const KyrVqTopology* topology) {
    for (const auto& item : items)
      if (item.topology == topology) return &item;
    return nullptr;
  }

  // Must be declared before brep_, which is built on it: members are constructed in the order of
  // declaration and destroyed in reverse.
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  std::vector<KyrVqFace*> faces_;
  KyrVqEdge* edgeA_;
  KyrVqEdge* edgeB_;
  std::vector<KyrVqA_Cell> cells_;
  KyrVqA_LowerTable lowers_;
  std::vector<KyrVqA_Link> links_;
  // Slot 1 is still free (-1): the front part grows from the left and holds face 0, the back part
  // starts at slot 2 and holds face 1.
  int order_[3] = {0, -1, 1};
  KyrOrxOutput out_;
};

TEST_F(KyrVqA_DebugTest, ConflictWithoutDisplay_OneColouredDump) {
  KyrVqA_Debug debug(out_);
  Dump(false, &debug);
  ASSERT_EQ(debug.GetDumps().size(), 1u);
  const std::vector<KyrVqA_Debug::Item>& items = debug.GetDumps()[0];
  // Three faces and two edges, each present once.
  EXPECT_EQ(items.size(), 5u);
  struct Expected {
    const KyrVqTopology* topology;
    int red, green, blue;
  };
  // Colours tell the state: green for orientation 1, blue for -1, white for the undecided face and
  // the edge not in conflict, red for the edge in conflict.
  for (const Expected& e : {Expected{faces_[0], 0, 255, 0}, Expected{faces_[1], 0, 0, 255},
                            Expected{faces_[2], 255, 255, 255}, Expected{edgeA_, 255, 255, 255},
                            Expected{edgeB_, 255, 0, 0}}) {
    const KyrVqA_Debug::Item* item = ItemOf(items, e.topology);
    ASSERT_NE(item, nullptr) << KyrVqA_Debug::NameOf(e.topology);
    EXPECT_EQ(item->red, e.red) << KyrVqA_Debug::NameOf(e.topology);
    EXPECT_EQ(item->green, e.green) << KyrVqA_Debug::NameOf(e.topology);
    EXPECT_EQ(item->blue, e.blue) << KyrVqA_Debug::NameOf(e.topology);
  }
  EXPECT_NE(out_.GetText().find("KyrVqA_Debug dump 1 : 5 objects"), std::string::npos);
  EXPECT_EQ(debug.GetDisplayCount(), 0);
}

TEST_F(KyrVqA_DebugTest, ConflictWithoutHandle_NothingWritten) {
  Dump(false, nullptr);
  // Without a handle even the display flag has no effect: nothing is drawn and nothing is thrown,
  // unlike in the next test.
  Dump(true, nullptr);
  EXPECT_TRUE(out_.GetText().empty());
}

TEST_F(KyrVqA_DebugTest, ConflictOnTheDisplay_DrawsAndThrows0x20007) {
  KyrVqA_Debug debug(out_, true);
  EXPECT_EQ(KyrTestModel::CodeOf([&] { Dump(true, &debug); }), 0x20007);
  // The display takes the place of the model dump, so no dump is recorded.
  EXPECT_TRUE(debug.GetDumps().empty());
  const std::string& text = out_.GetText();
  // The matched link across edge a in yellow, the conflict across edge b in red.
  EXPECT_NE(text.find("symbol CHK " + KyrVqA_Debug::NameOf(edgeA_) + " 255 255 0"),
            std::string::npos);
  EXPECT_NE(text.find("symbol CHK " + KyrVqA_Debug::NameOf(edgeB_) + " 255 0 0"),
            std::string::npos);
  // Face 2 is undecided: a dark red symbol instead of its fixed edge.
  EXPECT_NE(text.find("on " + KyrVqA_Debug::NameOf(faces_[2]) + " 136 0 0"), std::string::npos);
  // (1, 0.5, 0) is the middle of edge b, which runs from (1, 0, 0) to (1, 1, 0).
  EXPECT_NE(text.find("fixed edge from (1, 0.5, 0) on " + KyrVqA_Debug::NameOf(faces_[1])),
            std::string::npos);
}

TEST_F(KyrVqA_DebugTest, DrawConnection_OnlyOnTheDisplay) {
  KyrVqA_Debug quiet(out_);
  // A handle with its display off and a null handle must both stay silent.
  DrawConnection(&quiet, &links_[0], &links_[1], 1, 2, 3, 0, 3, cells_.data(), lowers_);
  DrawConnection(nullptr, &links_[0], &links_[1], 1, 2, 3, 0, 3, cells_.data(), lowers_);
  EXPECT_TRUE(out_.GetText().empty());
  KyrVqA_Debug shown(out_, true);
  DrawConnection(&shown, &links_[0], &links_[1], 1, 2, 3, 4, 3, cells_.data(), lowers_);
  EXPECT_EQ(shown.GetDisplayCount(), 3);
  // Colour parts are given as 0 to 15 and written times 17, so 1, 2, 3 become 17, 34, 51 and 15
  // would reach 255.
  EXPECT_NE(out_.GetText().find("17 34 51 mode 4"), std::string::npos);
}

}  // namespace
