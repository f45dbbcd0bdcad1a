#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Flags.h"
#include "KyrBoundaryLink.h"
#include "KyrConnectorCell.h"
#include "KyrDisconnectCell.h"
#include "KyrOrxOutput.h"
#include "KyrPlaneClient.h"
#include "KyrSkinCell.h"
#include "KyrTopOpIntError.h"

namespace {

// A disconnect cell bounded by n parallel sheets that all run between the same two connector
// cells, each of them a boundary of the cell (a left link with it). No consistent declaration
// gives this: around a connector cell the sheets bounding one cell come in pairs. The split sees
// a connector of degree n at both ends.
class KyrWorkCellSplitBadGraph : public ::testing::Test {
 protected:
  void SetUp() override { KyrOrxOutput::RedirectStandardToStrings(true); }
  void TearDown() override {
    cells_.clear();
    KyrOrxOutput::RedirectStandardToStrings(false);
  }

  // Builds the sheets; `alternate` gives the links of each connector cell to its sheets the
  // orientations Left, Right, Left, ... (else all Left).
  void Build(int n, bool alternate) {
    cell_ = Keep(new KyrDisconnectCell(&engine_));
    KyrConnectorCell* ends[2] = {Keep(new KyrConnectorCell(&engine_)),
                                 Keep(new KyrConnectorCell(&engine_))};
    for (int i = 0; i < n; ++i) {
      ids_.push_back(std::make_unique<int>(i));
      KyrSkinCell* sheet = Keep(new KyrSkinCell(&engine_, ids_.back().get()));
      new KyrBoundaryLink(sheet, cell_, Flags::kLeft);
      for (KyrConnectorCell* end : ends)
        new KyrBoundaryLink(end, sheet, alternate && i % 2 ? Flags::kRight : Flags::kLeft);
    }
  }
  template <class C>
  C* Keep(C* cell) {
    cells_.emplace_back(cell);
    return cell;
  }
  std::string Out() const { return KyrOrxOutput::GetOut().GetText(); }

  PlaneClient engine_;
  std::vector<std::unique_ptr<int>> ids_;
  std::vector<std::unique_ptr<KyrWorkCell>> cells_;
  KyrDisconnectCell* cell_ = nullptr;
};

TEST_F(KyrWorkCellSplitBadGraph, ThreeSheetsAtOneConnector_OddDegreeFails) {
  Build(3, false);
  EXPECT_THROW(cell_->split(), KyrTopOpIntError);
  EXPECT_NE(Out().find("KyrWorkCell:splitUpDiscoSkinsGraph, bad connector found"),
            std::string::npos)
      << Out();
  // The cell keeps its links: nothing is undone, and nothing was moved.
  EXPECT_EQ(cell_->GetNbLinks(), 3);
}

// Four sheets whose links alternate at both connectors: two pairings hold at each, so rule 3
// reduces neither and two connectors of degree 4 remain.
TEST_F(KyrWorkCellSplitBadGraph, FourSheetsWithTwoPairings_NonTwoConnectorsLeftFail) {
  Build(4, true);
  EXPECT_THROW(cell_->split(), KyrTopOpIntError);
  const std::string out = Out();
  const auto header = out.find("ERROR NON 2-CONNECTORS REMAIN, dumping boundary, spl");
  const auto message = out.find("splitUpDiscoSkinsGraph, non-2-connectors left");
  EXPECT_NE(header, std::string::npos) << out;
  EXPECT_NE(message, std::string::npos) << out;
  if (header != std::string::npos && message != std::string::npos) {
    EXPECT_LT(header, message);
  }
  EXPECT_EQ(out.find("bad connector found"), std::string::npos) << out;
  EXPECT_EQ(cell_->GetNbLinks(), 4);
}

}  // namespace
