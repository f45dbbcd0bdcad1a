// The cell base: the kind and dimension of each cell class, the words of domain locations, the
// model-error thrower, and the checks of AddBoundingCell before any class's own work.

#include <gtest/gtest.h>

#include <string>

#include "KyrCell.h"
#include "KyrGeoFactory.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrTestModel.h"
#include "KyrTopObjInternalError.h"
#include "KyrBody.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqThrowModelError.h"
#include "KyrVqVertex.h"
#include "KyrVqVolume.h"

namespace {

using KyrTestModel::Make;

struct CellCase {
  const char* name;
  KyrTestModel::Creation creation;
  short dimension;
  unsigned typeCode;
};
// Printed by its fields: the padding of the row is never read.
void PrintTo(const CellCase& row, std::ostream* os) { *os << row.name; }

class KyrVqCellKindTest : public ::testing::TestWithParam<CellCase> {
 protected:
  KyrGeoFactory factory_;
};

TEST_P(KyrVqCellKindTest, EachCell_AnswersItsDimensionAndKindZero) {
  const CellCase& c = GetParam();
  KyrVqTopology* made = Make(factory_, c.creation);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetDimension(), c.dimension);
  EXPECT_EQ(made->GetHighDimension(), 0);
  EXPECT_FALSE(made->IsDomain());
  EXPECT_FALSE(made->IsBody());
  EXPECT_EQ(made->CastToCell(c.dimension), made);
  EXPECT_EQ(made->CastToCell(static_cast<short>((c.dimension + 1) % 4)), nullptr);
  EXPECT_EQ(made->CastToDomain(), nullptr);
  EXPECT_TRUE(made->IsATypeOf(c.typeCode));
  EXPECT_TRUE(made->IsATypeOf(0x8010004u));
  EXPECT_FALSE(made->IsATypeOf(0x8100003u));
}

INSTANTIATE_TEST_SUITE_P(Cells, KyrVqCellKindTest,
                         ::testing::Values(CellCase{"Vertex", &KyrVqVertex::CreationOrx, 0, 0x8010005},
                                           CellCase{"Edge", &KyrVqEdge::CreationOrx, 1, 0x8011005},
                                           CellCase{"Face", &KyrVqFace::CreationOrx, 2, 0x8012005},
                                           CellCase{"Volume", &KyrVqVolume::CreationOrx, 3, 0x8013005}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(KyrVqCellTest, LocationWords_OfEveryLocation) {
  const struct {
    short location;
    const char* word;
  } rows[] = {{-1, " Inner"}, {0, " Neutral"}, {1, " Outer"}, {2, " Full"},
              {3, " In 3D"},  {4, " In 2D"},   {5, " Unknown"}, {-2, " Unknown"}, {10, " Unknown"}};
  for (const auto& row : rows) EXPECT_STREQ(KyrVqCell::LocationWord(row.location), row.word) << row.location;
}

TEST(KyrVqCellTest, ModelErrorThrower_CarriesTheCodeAndThePlace) {
  try {
    KYR_VQ_THROW_MODEL_ERROR(0x20012);
    FAIL() << "nothing thrown";
  } catch (const KyrTopObjInternalError& e) {
    EXPECT_EQ(e.GetCode(), 0x20012);
    EXPECT_NE(std::string(e.GetSourceFile()).find("KyrVqCellTest.cpp"), std::string::npos);
  }
}

class KyrVqCellBoundingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    KyrOrxOutput::RedirectStandardToStrings(true);
    volume_ = static_cast<KyrVqVolume*>(Make(factory_, &KyrVqVolume::CreationOrx));
    face_ = static_cast<KyrVqCell*>(Make(factory_, &KyrVqFace::CreationOrx));
  }
  void TearDown() override { KyrOrxOutput::RedirectStandardToStrings(false); }

  KyrGeoFactory factory_;
  KyrVqVolume* volume_ = nullptr;
  KyrVqCell* face_ = nullptr;
};

TEST_F(KyrVqCellBoundingTest, FaceWithoutDomain_WritesTheAbortLineAndAddsNothing) {
  volume_->AddBoundingCell(static_cast<KyrCell*>(face_->GetInterface()), 1, nullptr, nullptr);
  EXPECT_EQ(KyrOrxOutput::GetOut().GetText(), "KyrVqCell::AddBoundingCell : NULL DOMAIN POINTER : ABORT\n");
  EXPECT_EQ(volume_->GetDomains()->Size(), 0);
  EXPECT_EQ(face_->GetNumberOfUpwardLinks(0), 0);
}

TEST_F(KyrVqCellBoundingTest, NullCells_AreNullReports) {
  volume_->AddBoundingCell(nullptr, 1, nullptr, nullptr);
  volume_->RemoveBoundingCell(nullptr, 0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 2);
  EXPECT_EQ(KyrOrxOutput::GetOut().GetText(), "");
}

TEST_F(KyrVqCellBoundingTest, VertexIntoAVolumeWithoutDomain_ReachesTheVolumeWhichReportsIt) {
  auto* vertex = Make(factory_, &KyrVqVertex::CreationOrx);
  volume_->AddBoundingCell(static_cast<KyrCell*>(vertex->GetInterface()), 1, nullptr, nullptr);
  EXPECT_EQ(KyrOrxOutput::GetOut().GetText(), "");
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
}

}  // namespace

namespace {

class KyrVqCellBorderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    start_ = static_cast<KyrVqVertex*>(Make(factory_, &KyrVqVertex::CreationOrx));
    end_ = static_cast<KyrVqVertex*>(Make(factory_, &KyrVqVertex::CreationOrx));
    other_ = static_cast<KyrVqVertex*>(Make(factory_, &KyrVqVertex::CreationOrx));
    edge_ = static_cast<KyrVqEdge*>(Make(factory_, &KyrVqEdge::CreationOrx));
    edge_->SetStartVertex(start_, 0);
    edge_->SetEndVertex(end_, 0);
  }
  KyrTopology* EdgeItf() const { return KyrTestModel::Itf(edge_); }

  KyrGeoFactory factory_;
  KyrVqVertex* start_ = nullptr;
  KyrVqVertex* end_ = nullptr;
  KyrVqVertex* other_ = nullptr;
  KyrVqEdge* edge_ = nullptr;
};

TEST_F(KyrVqCellBorderTest, VertexOnEdge_StartOneEndMinusOneOtherFalse) {
  short side = 0;
  EXPECT_TRUE(start_->IsOnBorder(EdgeItf(), &side));
  EXPECT_EQ(side, 1);
  EXPECT_TRUE(end_->IsOnBorder(EdgeItf(), &side));
  EXPECT_EQ(side, -1);
  EXPECT_FALSE(other_->IsOnBorder(EdgeItf(), &side));
  EXPECT_EQ(side, 2);
  EXPECT_FALSE(start_->IsOnBorder(nullptr, &side));
  EXPECT_EQ(start_->GetMatterSide(EdgeItf()), 1);
  EXPECT_EQ(end_->GetMatterSide(EdgeItf()), -1);
}

TEST_F(KyrVqCellBorderTest, ClosedEdge_StartTestComesFirst) {
  edge_->SetEndVertex(start_, 0);
  short side = 0;
  EXPECT_TRUE(start_->IsOnBorder(EdgeItf(), &side));
  EXPECT_EQ(side, 1);
}

TEST_F(KyrVqCellBorderTest, DimensionRules_SameKindOnlyItself) {
  short side = 0;
  EXPECT_TRUE(start_->IsOnBorder(KyrTestModel::Itf(start_), &side));
  EXPECT_EQ(side, 1);
  EXPECT_FALSE(start_->IsOnBorder(KyrTestModel::Itf(other_), &side));
  EXPECT_FALSE(edge_->IsOnBorder(KyrTestModel::Itf(start_), &side));
}

TEST_F(KyrVqCellBorderTest, MatterSide_WrongDimensionOrNotOnBorder) {
  EXPECT_EQ(KyrTestModel::CodeOf([&] { start_->GetMatterSide(KyrTestModel::Itf(other_)); }), 0x20002);
  EXPECT_EQ(KyrTestModel::CodeOf([&] { other_->GetMatterSide(EdgeItf()); }), 0x20010);
  EXPECT_EQ(start_->GetMatterSide(nullptr), 2);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
}

TEST_F(KyrVqCellBorderTest, CellOutsideTheBody_ErrorLineAndNoBoundedCells) {
  KyrOrxOutput::RedirectStandardToStrings(true);
  auto* body = Make(factory_, &KyrVqBody::CreationOrx);
  KyrTopology** cells = reinterpret_cast<KyrTopology**>(1);
  unsigned char* sides = reinterpret_cast<unsigned char*>(1);
  EXPECT_EQ(start_->GetBoundedCellsAndSides(static_cast<KyrBody*>(body->GetInterface()), true, cells, true, sides), 0u);
  EXPECT_EQ(cells, nullptr);
  EXPECT_EQ(sides, nullptr);
  EXPECT_EQ(KyrOrxOutput::GetErr().GetText(),
            "<** KyrVqCell::GetBoundedCellsAndSides on Cell which does not belong to Body\n");
  KyrOrxOutput::GetErr().ClearText();
  EXPECT_EQ(start_->GetNbBoundedCells(static_cast<KyrBody*>(body->GetInterface()), 0), 0u);
  EXPECT_EQ(KyrOrxOutput::GetErr().GetText(),
            "<** KyrVqCell::GetNbBoundedCells on Cell which does not belong to Body\n");
  KyrOrxOutput::RedirectStandardToStrings(false);
}

TEST_F(KyrVqCellBorderTest, VolumeBoundsNothing_ZeroWithNullArrays) {
  auto* volume = static_cast<KyrVqVolume*>(Make(factory_, &KyrVqVolume::CreationOrx));
  auto* body = Make(factory_, &KyrVqBody::CreationOrx);
  KyrTopology** cells = nullptr;
  unsigned char* sides = nullptr;
  EXPECT_EQ(volume->GetBoundedCellsAndSides(static_cast<KyrBody*>(body->GetInterface()), true, cells, true, sides), 0u);
  EXPECT_EQ(cells, nullptr);
  EXPECT_EQ(sides, nullptr);
  EXPECT_EQ(volume->GetNbBoundedCells(static_cast<KyrBody*>(body->GetInterface()), 0), 0u);
}

}  // namespace
