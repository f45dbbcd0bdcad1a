// The propagation of draft data to planar skins across fillets along a chain of planar squares,
// each joined to the next by a fillet square: twelve skins with one drafted skin at the start; a
// neighbour holding the source's neutral face; a skin between two sources.

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <optional>
#include <vector>

#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrLine.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "recognition/KyrTestDraftFilletRow.h"
#include "live/KyrGMLiveDraftPortion.h"

namespace {

// Faces 0, 2, ..., 22: the planar skins; faces 1, 3, ..., 21: the fillets between them; all
// unit squares of the plane z = 0 in a row.
constexpr int kFaces = 23;

class KyrDraftViaFilletsChainTest : public kyr_test::DraftFilletRowTest {
 protected:
  // Apart from the row, the square [0, 1] x [3, 4]: the neutral face of every skin.
  void SetUp() override { BuildRow(kFaces, true); }
};

// One skin is gained per pass, and the passes are limited: the skins after the source up to the
// eleventh take the direction, the twelfth stays without one. Every skin has the neutral face
// apart from the row, given with a neutral curve, so that no recovery of neutral faces takes the
// (here planar) fillet squares as neutral faces and stops the chain.
TEST_F(KyrDraftViaFilletsChainTest, OneSkinPerPass_TheTwelfthStaysWithoutDirection) {
  const KyrMathDirection d(KyrMathVector(std::cos(0.3), 0, std::sin(0.3)));
  KyrListPtrKyrCell cells;
  cells.Append(neutral_);
  KyrListPtrKyrCurve curves;
  curves.Append(factory_.CreateLine(KyrMathPoint(0, 3, 0), KyrMathPoint(1, 3, 0)));
  std::vector<KyrGMLiveDraftPiece*> skins;
  skins.push_back(Skin(0, 0.3, d));
  for (int i = 2; i < kFaces; i += 2) skins.push_back(Skin(i, std::nullopt, std::nullopt));
  ASSERT_EQ(skins.size(), 12u);
  for (std::size_t k = 0; k < skins.size(); ++k) {
    skins[k]->SetNeutralCells(cells);
    skins[k]->SetNeutralCurves(curves, cells);
    noNeutral_[static_cast<int>(k) + 1] = 0;
  }
  ASSERT_EQ(Propagate(), 0);
  for (std::size_t k = 1; k < skins.size(); ++k) {
    SCOPED_TRACE(k + 1);
    KyrMathDirection taken;
    const bool reached = k + 1 <= 11;
    EXPECT_EQ(skins[k]->HasPullingDirection(taken), reached);
    EXPECT_EQ(noDirection_[static_cast<int>(k) + 1], reached ? 0 : 1);
    if (reached) {
      EXPECT_NEAR(std::fabs(taken.Dot(d.GetVector())), 1.0, 1e-9);
    }
  }
}

// A skin that holds one of the source's neutral faces is never changed by that source: the
// square after the fillet stays without direction when it is the source's neutral face, and
// takes the direction when the source's neutral face lies apart.
TEST_F(KyrDraftViaFilletsChainTest, NeighbourHoldingTheSourceNeutralFace_Unchanged) {
  const KyrMathDirection d(KyrMathVector(std::cos(0.3), 0, std::sin(0.3)));
  KyrListPtrKyrCell apart, held;
  apart.Append(neutral_);
  held.Append(faces_[2]);
  KyrListPtrKyrCurve curves;
  curves.Append(factory_.CreateLine(KyrMathPoint(0, 3, 0), KyrMathPoint(1, 3, 0)));
  KyrGMLiveDraftPiece* source = Skin(0, 0.3, d);
  KyrGMLiveDraftPiece* neighbour = Skin(2, std::nullopt, std::nullopt);
  neighbour->SetNeutralCells(apart);
  neighbour->SetNeutralCurves(curves, apart);
  noNeutral_[2] = 0;
  source->SetNeutralCells(held);
  ASSERT_EQ(Propagate(), 0);
  KyrMathDirection taken;
  EXPECT_FALSE(neighbour->HasPullingDirection(taken));
  EXPECT_EQ(noDirection_[2], 1);
  source->SetNeutralCells(apart);
  ASSERT_EQ(Propagate(), 0);
  EXPECT_TRUE(neighbour->HasPullingDirection(taken)) << "the neutral face apart: reached";
}

// A skin between two sources, each across a fillet, receives a proposal from each in the same
// pass: its piece resolves to the mean of the two directions, while the skin's direction entry
// holds that of the source met last.
TEST_F(KyrDraftViaFilletsChainTest, SkinBetweenTwoSources_BothProposalsTheLastEntry) {
  const KyrMathDirection first(KyrMathVector(std::cos(0.3), 0, std::sin(0.3)));
  const KyrMathDirection second(KyrMathVector(std::cos(0.3), 0.004, std::sin(0.3)));
  KyrListPtrKyrCell cells;
  cells.Append(neutral_);
  KyrListPtrKyrCurve curves;
  curves.Append(factory_.CreateLine(KyrMathPoint(0, 3, 0), KyrMathPoint(1, 3, 0)));
  std::vector<KyrGMLiveDraftPiece*> skins = {Skin(0, 0.3, first),
                                             Skin(2, std::nullopt, std::nullopt),
                                             Skin(4, 0.3, second)};
  for (std::size_t k = 0; k < skins.size(); ++k) {
    skins[k]->SetNeutralCells(cells);
    skins[k]->SetNeutralCurves(curves, cells);
    noNeutral_[static_cast<int>(k) + 1] = 0;
  }
  ASSERT_EQ(Propagate(), 0);
  KyrMathDirection taken;
  ASSERT_TRUE(skins[1]->HasPullingDirection(taken));
  EXPECT_EQ(noDirection_[2], 0);
  const KyrMathDirection mean(first.GetVector() + second.GetVector());
  EXPECT_NEAR(std::fabs(taken.Dot(mean.GetVector())), 1.0, 1e-12) << "both proposals";
  EXPECT_GT(std::fabs(taken.Dot(mean.GetVector())), std::fabs(taken.Dot(second.GetVector())));
  EXPECT_NEAR(directions_[2].Dot(second.GetVector()), 1.0, 1e-12) << "the last source's entry";
}

// A neighbour that has a direction but no neutral face keeps its direction and takes the
// source's neutral faces: all of them for a piece without direction; for a piece with the
// source's direction (so that it accepts it), a face outside the planar-face table, and a planar
// face only within the neutral-face bound of its direction, which no recogniser context gives
// here (0): the square apart is not taken. The piece's data are set row by row, on the same
// neighbour.
TEST_F(KyrDraftViaFilletsChainTest, NeighbourWithADirection_TakesTheSourceNeutralFaces) {
  const KyrMathDirection d(KyrMathVector(std::cos(0.3), 0, std::sin(0.3)));
  KyrFace* late = static_cast<KyrFace*>(
      brep_.MakeFace(KyrMathPoint(0, 6, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 0, 1),
                     {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}})
          ->GetInterface());
  KyrListPtrKyrCell lent;
  lent.Append(neutral_);
  lent.Append(late);
  KyrGMLiveDraftPiece* source = Skin(0, 0.3, d);
  source->SetNeutralCells(lent);
  KyrGMLiveDraftPiece* neighbour = Skin(2, std::nullopt, std::nullopt);
  noDirection_[2] = 0;
  struct Row {
    const char* name;
    bool directed;
    bool apartTaken;
  };
  const Row rows[] = {{"NoDirection", false, true}, {"TheSourceDirection", true, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    if (row.directed) {
      neighbour->SetPullingDirection(d);
      neighbour->SetAngle(0.3);
    }
    neighbour->SetNeutralCells(KyrListPtrKyrCell());
    noNeutral_[2] = 1;
    ASSERT_EQ(Propagate(), 0);
    EXPECT_EQ(noDirection_[2], 0) << "the direction kept";
    KyrListPtrKyrCell taken;
    neighbour->HasNeutralCells(taken);
    EXPECT_EQ(taken.Locate(neutral_) != 0, row.apartTaken);
    EXPECT_NE(taken.Locate(late), 0) << "outside the planar-face table";
  }
}

}  // namespace
