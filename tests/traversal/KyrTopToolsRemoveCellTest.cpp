// The cell remover: the kinds of cell it refuses, a face that is not bounded by exactly two
// edges (refused before the body changes), and the edge path up to the vertex merge.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTopData.h"
#include "KyrTopToolsRemoveCellFromBody.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"

namespace {

using KyrTestModel::Itf;

// Runs the cell remover on faces, a vertex, an edge and null, and checks the code raised together
// with the state the body is left in. FaceInShell and the brep build the input, CellItf turns an
// implementation object into the cell interface the remover takes, and RemoveCode creates, runs
// and releases one remover. The null and not-yet-built records are static, so the fixture clears
// them around the tests.
KyrCell* CellItf(const KyrOrxObject* object) { return dynamic_cast<KyrCell*>(Itf(object)); }

class KyrTopToolsRemoveCellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    KyrNotYetBuiltHooks::Reset();
    configuration_ = new KyrSoftwareConfiguration();
  }
  void TearDown() override {
    configuration_->Release();
    // Cleared here too, because the wire test leaves a not-yet-built member on record that would
    // otherwise carry over to whatever runs next.
    KyrNotYetBuiltHooks::Reset();
  }

  // A face on the plane z = 0 with the given corners, alone in a shell of the body.
  KyrVqFace* FaceInShell(const std::vector<std::pair<double, double>>& corners) {
    KyrVqFace* face = brep_.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                     KyrMathVector(0, 1, 0), {corners});
    KyrVqShell* shell = brep_.Body()->CreateShellInContainer(3);
    shell->AddCellImpl(face, 1);
    brep_.Body()->AddDomain(dynamic_cast<KyrDomain*>(Itf(shell)), 3);
    // Holds the latest shell only; a second call adds another shell to the same body and replaces
    // this pointer.
    shell_ = shell;
    return face;
  }
  // The code raised by making and running a remover of `cell`; 0 when none.
  int RemoveCode(KyrCell* cell) {
    // Declared outside the lambda, so it outlives the remover that was created with it.
    KyrTopData data(configuration_);
    return KyrTestModel::CodeOf([&] {
      KyrTopToolsRemoveCellFromBody* op =
          KyrCreateTopToolsRemoveCellFromBody(brep_.BodyItf(), cell, data);
      if (!op) return;
      // Releases the remover on a normal return and also when an exception leaves RunOperator,
      // before CodeOf gets the code.
      struct Releaser {
        KyrTopToolsRemoveCellFromBody* op;
        ~Releaser() { op->Release(); }
      } releaser{op};
      op->RunOperator();
    });
  }

  KyrSoftwareConfiguration* configuration_ = nullptr;
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrVqShell* shell_ = nullptr;
};

TEST_F(KyrTopToolsRemoveCellTest, FaceWithThreeOrFourEdges_Raises0x20009AndStaysInItsShell) {
  const std::vector<std::vector<std::pair<double, double>>> loops = {
      {{0, 0}, {1, 0}, {0, 1}}, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}};
  for (const auto& corners : loops) {
    KyrVqFace* face = FaceInShell(corners);
    EXPECT_EQ(RemoveCode(CellItf(face)), 0x20009) << corners.size() << " edges";
    // Starts at a value other than the expected one, so reading 1 shows that Owns wrote it and
    // that the face kept the orientation given in FaceInShell.
    short orientation = 2;
    EXPECT_TRUE(shell_->Owns(CellItf(face), &orientation));
    EXPECT_EQ(orientation, 1);
  }
  // The refusal comes before the remover reaches any member that is not built yet.
  EXPECT_EQ(KyrNotYetBuiltHooks::Count(), 0);
}

TEST_F(KyrTopToolsRemoveCellTest, FaceOutsideAnyShell_Raises0x20009) {
  KyrVqFace* face = brep_.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                   KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}, {0, 1}}});
  EXPECT_EQ(RemoveCode(CellItf(face)), 0x20009);
}

TEST_F(KyrTopToolsRemoveCellTest, VertexOrNull_RefusedAtCreation) {
  KyrTopData data(configuration_);
  KyrCell* vertex = CellItf(brep_.Vertex(KyrMathPoint(0, 0, 0)));
  // Calls the creation function directly, since RemoveCode could not tell a raise at creation from
  // one in RunOperator.
  EXPECT_EQ(KyrTestModel::CodeOf([&] {
              KyrCreateTopToolsRemoveCellFromBody(brep_.BodyItf(), vertex, data);
            }),
            0x20007);
  EXPECT_EQ(KyrCreateTopToolsRemoveCellFromBody(brep_.BodyItf(), nullptr, data), nullptr);
  EXPECT_EQ(KyrCreateTopToolsRemoveCellFromBody(nullptr, vertex, data), nullptr);
  // One report for the null cell and one for the null body; both calls return null instead of
  // raising.
  EXPECT_EQ(KyrOrxnullHooks::Count(), 2);
}

TEST_F(KyrTopToolsRemoveCellTest, EdgeOfAWire_LeavesTheWireThenNeedsTheVertexMerge) {
  KyrVqWire* wire = brep_.MakeWire();
  KyrCell* edge = CellItf(brep_.Edge(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0)));
  // The raise comes after the edge has left the wire, and that change is not rolled back: the
  // checks below find rank 0 for the edge and two uses still in the wire.
  EXPECT_EQ(RemoveCode(edge), 0x20001);
  EXPECT_EQ(std::string(KyrNotYetBuiltHooks::MembersMet()),
            "KyrTopologicalOperator::MergeVertices");
  EXPECT_EQ(wire->GetCellRank(edge), 0);
  EXPECT_EQ(wire->GetNbCellUses(), 2);
}

}  // namespace
