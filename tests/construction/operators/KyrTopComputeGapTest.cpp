// The gap computation: body mode over shells and wires, cell mode, the queries above a
// tolerance and the refusals.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrCartesianPoint.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxOutput.h"
#include "KyrShell.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdSettings.h"
#include "KyrSubdVisuGarbage.h"
#include "KyrTestBrep.h"
#include "KyrTestModelDump.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopComputeGap.h"
#include "KyrTopComputeGapOrx.h"
#include "KyrTopData.h"
#include "KyrVertex.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLump.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"

namespace {

class KyrTopComputeGapFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    configuration_ = new KyrSoftwareConfiguration();
  }
  void TearDown() override {
    if (op_) op_->Release();
    configuration_->Release();
    EXPECT_TRUE(NoOwedMemberMet());
  }
  KyrTopComputeGapOrx* Make(KyrBody* body) {
    op_ = static_cast<KyrTopComputeGapOrx*>(
        KyrCreateComputeGap(&factory_, KyrTopData(configuration_, nullptr), body));
    return op_;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrSoftwareConfiguration* configuration_ = nullptr;
  KyrTopComputeGapOrx* op_ = nullptr;
};

// Under the creator's debug switch the body handed to it is saved.
TEST_F(KyrTopComputeGapFixture, CreatorDebugSwitch_SavesTheBody) {
  KyrTestModelDump::ScopedDirectory directory;
  ASSERT_FALSE(directory.Path().empty());
  KyrTestModelDump::ScopedSetting setting(
      KyrTestModelDump::SettingFor(directory.Path(), {"KyrCreateComputeGap"}).c_str());
  brep_.MakeClosedBox({0, 0, 0}, {1, 1, 1});
  ASSERT_NE(Make(brep_.BodyItf()), nullptr);
  EXPECT_EQ(KyrTestModelDump::FilesIn(directory.Path()),
            std::vector<std::string>{"KyrCreateComputeGap.NOrx"});
}

// Two boxes in one body, apart, touching along a face and overlapping: every shell gets its
// record, and the exact boxes meet everywhere (no gap above the resolution).
TEST_F(KyrTopComputeGapFixture, TwoBoxesGiveOneRecordPerShellAndNoGap) {
  struct Case {
    const char* name;
    KyrMathPoint lo2, hi2;
  };
  const std::vector<Case> cases = {
      {"apart", {3, 0, 0}, {4, 1, 1}},
      {"touching", {1, 0, 0}, {2, 1, 1}},
      {"overlapping", {0.5, 0.5, 0.5}, {1.5, 1.5, 1.5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KyrGeoFactory factory;
    KyrTestBrep brep(factory);
    brep.MakeClosedBox({0, 0, 0}, {1, 1, 1});
    brep.MakeClosedBox(c.lo2, c.hi2);
    KyrTopComputeGap* op =
        KyrCreateComputeGap(&factory, KyrTopData(configuration_, nullptr), brep.BodyItf());
    EXPECT_EQ(op->Run(), 0);
    EXPECT_EQ(static_cast<KyrTopComputeGapOrx*>(op)->GetNbGapRecords(), 2);
    const double r = factory.GetResolution();
    EXPECT_GE(op->GetMaxGap(), 0.0);
    EXPECT_LT(op->GetMaxGap(), r);
    EXPECT_LE(op->GetMaxEdgeGap(), op->GetMaxGap());
    EXPECT_LE(op->GetMaxVertexGap(), op->GetMaxGap());
    KyrListPtrKyrEdge edges;
    op->GetEdgesWithGap(nullptr, r, edges);
    EXPECT_EQ(edges.Size(), 0);
    op->Release();
  }
}

// An empty body runs with no record and every maximum 0.
TEST_F(KyrTopComputeGapFixture, EmptyBodyHasNoRecord) {
  Make(brep_.BodyItf());
  EXPECT_EQ(op_->Run(), 0);
  EXPECT_EQ(op_->GetNbGapRecords(), 0);
  EXPECT_EQ(op_->GetMaxGap(), 0.0);
  EXPECT_EQ(op_->GetMaxEdgeGap(), 0.0);
  EXPECT_EQ(op_->GetMaxVertexGap(), 0.0);
}

// The lists above a tolerance: strictly above (a tolerance equal to the gap lists nothing),
// from the shell records and then the wire records, and a domain restricting the read to its
// own record. The box and the wire share no cell.
TEST_F(KyrTopComputeGapFixture, EdgesAndVerticesAboveTolerance) {
  KyrTestBrep::Solid box = brep_.MakeClosedBox({2, 2, 2}, {3, 3, 3});
  brep_.MakeWire();
  Make(brep_.BodyItf());
  ASSERT_EQ(op_->Run(), 0);
  ASSERT_EQ(op_->GetNbGapRecords(), 2);

  KyrListPtrKyrEdge all;
  op_->GetEdgesWithGap(nullptr, -1.0, all);
  EXPECT_EQ(all.Size(), 15);
  KyrListPtrKyrEdge atGap;
  op_->GetEdgesWithGap(nullptr, op_->GetMaxEdgeGap(), atGap);
  EXPECT_EQ(atGap.Size(), 0);
  KyrListPtrKyrVertex allVertices;
  op_->GetVerticesWithGap(nullptr, -1.0, allVertices);
  EXPECT_EQ(allVertices.Size(), 12);
}

// With a domain, only its record is read; every record must be of the domain's kind.
TEST_F(KyrTopComputeGapFixture, DomainReadsItsOwnRecord) {
  KyrTestBrep::Solid box = brep_.MakeClosedBox({2, 2, 2}, {3, 3, 3});
  brep_.MakeClosedBox({5, 2, 2}, {6, 3, 3});
  Make(brep_.BodyItf());
  ASSERT_EQ(op_->Run(), 0);
  auto* shellItf = static_cast<KyrDomain*>(box.shells[0]->GetInterface());
  KyrListPtrKyrEdge shellEdges;
  op_->GetEdgesWithGap(shellItf, -1.0, shellEdges);
  EXPECT_EQ(shellEdges.Size(), 12);
  KyrListPtrKyrVertex shellVertices;
  op_->GetVerticesWithGap(shellItf, -1.0, shellVertices);
  EXPECT_EQ(shellVertices.Size(), 8);

  KyrGeoFactory factory;
  KyrTestBrep wireBrep(factory);
  KyrVqWire* wire = wireBrep.MakeWire();
  KyrTopComputeGap* wireOp =
      KyrCreateComputeGap(&factory, KyrTopData(configuration_, nullptr), wireBrep.BodyItf());
  ASSERT_EQ(wireOp->Run(), 0);
  auto* wireItf = static_cast<KyrDomain*>(wire->GetInterface());
  // A list given with entries keeps them, and gets each new edge once.
  KyrListPtrKyrEdge wireEdges;
  wireEdges.Append(shellEdges[1]);
  wireOp->GetEdgesWithGap(wireItf, -1.0, wireEdges);
  wireOp->GetEdgesWithGap(wireItf, -1.0, wireEdges);
  EXPECT_EQ(wireEdges.Size(), 4);
  EXPECT_EQ(wireEdges[1], shellEdges[1]);
  KyrListPtrKyrVertex wireVertices;
  wireOp->GetVerticesWithGap(wireItf, -1.0, wireVertices);
  EXPECT_EQ(wireVertices.Size(), 4);
  wireOp->Release();
}

// The display: one point per edge (vertex) record above the tolerance in display bin 6,
// coloured by its class of gap (a gap of 0 is below r^2/100: blue), and a "vertexgap=" line per
// vertex shown; a tolerance equal to the gap shows nothing.
TEST_F(KyrTopComputeGapFixture, DisplayShowsTheCellsAboveTheTolerance) {
  brep_.MakeClosedCube();
  Make(brep_.BodyItf());
  ASSERT_EQ(op_->Run(), 0);
  KyrOrxOutput::RedirectStandardToStrings(true);
  KyrSubdVisuGarbage* bin = GetVisuGarbage(6);
  bin->Flush();
  op_->DisplayEdgeGaps(-1.0);
  const int edgePoints = bin->GetCount();
  EXPECT_GE(edgePoints, 12);
  int r = -1, g = -1, b = -1;
  ASSERT_TRUE(bin->Get(0)->GetColor(r, g, b));
  EXPECT_EQ(std::vector<int>({r, g, b}), std::vector<int>({0, 0, 15}));
  op_->DisplayVertexGaps(-1.0);
  const int vertexPoints = bin->GetCount() - edgePoints;
  EXPECT_GE(vertexPoints, 8);
  const std::string text = KyrOrxOutput::GetOut().GetText();
  int lines = 0;
  for (size_t at = text.find("vertexgap=0\n"); at != std::string::npos;
       at = text.find("vertexgap=0\n", at + 1))
    ++lines;
  EXPECT_EQ(lines, vertexPoints);
  op_->DisplayEdgeGaps(op_->GetMaxEdgeGap());
  op_->DisplayVertexGaps(op_->GetMaxVertexGap());
  EXPECT_EQ(bin->GetCount(), edgePoints + vertexPoints);
  bin->Flush();
  KyrOrxOutput::RedirectStandardToStrings(false);
}

// Cell mode measures only the given cells; a cell not given is refused, and only the value 1
// selects the cell mode.
TEST_F(KyrTopComputeGapFixture, CellModeMeasuresTheGivenCells) {
  KyrTestBrep::Solid box = brep_.MakeClosedCube();
  Make(brep_.BodyItf());
  op_->SetComputationMode(0);
  EXPECT_EQ(op_->GetComputationMode(), -1);
  op_->SetComputationMode(1);
  EXPECT_EQ(op_->GetComputationMode(), 1);

  KyrVqEdge* edge = brep_.Edge({0, 0, 0}, {1, 0, 0});
  KyrVqVertex* vertex = brep_.Vertex({1, 1, 1});
  KyrListPtrKyrCell cells;
  cells.Append(static_cast<KyrCell*>(edge->GetInterface()));
  cells.Append(static_cast<KyrCell*>(vertex->GetInterface()));
  op_->SetCells(cells);
  EXPECT_EQ(op_->Run(), 0);
  EXPECT_EQ(op_->GetNbGapRecords(), 0);
  EXPECT_DOUBLE_EQ(op_->GetGap(cells[1]), edge->ComputeGap(0));
  EXPECT_DOUBLE_EQ(op_->GetGap(cells[2]), vertex->ComputeGap());
  auto* face = static_cast<KyrCell*>(box.faces[0]->GetInterface());
  EXPECT_THROW(op_->GetGap(face), KyrSubdInternalError);

  // A face is no cell to measure.
  KyrListPtrKyrCell faces;
  faces.Append(face);
  op_->SetCells(faces);
  EXPECT_THROW(op_->Run(), KyrSubdInternalError);
}

TEST_F(KyrTopComputeGapFixture, Refusals) {
  brep_.MakeClosedCube();
  EXPECT_THROW(KyrCreateComputeGap(&factory_, KyrTopData(configuration_, nullptr), nullptr),
               KyrSubdInternalError);
  EXPECT_THROW(KyrCreateComputeGap(nullptr, KyrTopData(configuration_, nullptr), brep_.BodyItf()),
               KyrSubdInternalError);
  Make(brep_.BodyItf());
  // Cell mode without cells.
  op_->SetComputationMode(1);
  EXPECT_THROW(op_->Run(), KyrSubdInternalError);
  EXPECT_THROW(op_->GetGap(nullptr), KyrSubdInternalError);
  KyrListPtrKyrCell withNull;
  withNull.Append(nullptr);
  EXPECT_THROW(op_->SetCells(withNull), KyrSubdInternalError);
}

// A face is neither a shell nor a wire domain; a shell domain meeting a wire record is refused.
// A shell domain meeting a wire record, and a domain that is neither shell nor wire, are
// refused.
TEST_F(KyrTopComputeGapFixture, DomainOfTheWrongKindIsRefused) {
  KyrTestBrep::Solid box = brep_.MakeClosedBox({2, 2, 2}, {3, 3, 3});
  brep_.MakeWire();
  Make(brep_.BodyItf());
  ASSERT_EQ(op_->Run(), 0);
  KyrListPtrKyrEdge edges;
  EXPECT_THROW(
      op_->GetEdgesWithGap(static_cast<KyrDomain*>(box.shells[0]->GetInterface()), 0, edges),
      KyrSubdInternalError);
  EXPECT_THROW(op_->GetEdgesWithGap(static_cast<KyrDomain*>(box.lump->GetInterface()), 0, edges),
               KyrSubdInternalError);
}

}  // namespace
