// The toolbox's clean-up of the working data a disconnection leaves on cells of its creation
// body, a closed cube: the composite shell that the shell disconnection binds to the cube's
// shell is dissolved and deleted on either side, another side is refused only when there is one
// to dissolve, and edges and vertices without twin data or scars come out as they were.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "KyrBody.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrOrxOutput.h"
#include "KyrShell.h"
#include "KyrSubdEdge.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "boolean/KyrToolboxCubeFixture.h"
#include "KyrTopologicalOperator.h"
#include "KyrVertex.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"
#include "KyrWire.h"

namespace {

class TopCleanDisconnectTest : public KyrToolboxCubeFixture {
 protected:
  KyrVqShell* VqShell() { return solid_.shells[0]; }
  KyrEdge* EdgeItf() { return static_cast<KyrEdge*>(Edge()->GetInterface()); }
  KyrVqEdge* Edge() { return cube_.Edge({0, 0, 0}, {1, 0, 0}); }
};

// The composite shell the shell disconnection leaves goes on side 1 and on side 0, with and
// without keeping the scars; the shell keeps its six faces.
TEST_F(TopCleanDisconnectTest, Shell_CompositeDissolvedOnEitherSide) {
  struct Row {
    int side;
    unsigned char keep;
  };
  for (const Row row : {Row{1, 0}, Row{0, 0}, Row{0, 1}, Row{1, 1}}) {
    SCOPED_TRACE(testing::Message() << "side " << row.side << ", keep " << int(row.keep));
    toolbox_->DisconnectShell(Shell(), 1, cube_.BodyItf(), nullptr, 0);
    ASSERT_NE(VqShell()->GetComposite(), nullptr);
    toolbox_->CleanDisconnectInfo(Shell(), row.side, row.keep);
    EXPECT_EQ(VqShell()->GetComposite(), nullptr);
    EXPECT_EQ(VqShell()->GetNbFaces(), 6);
    EXPECT_EQ(KyrSubdSession::IsOutsideAnySubdSession(), 1);
  }
}

// A side other than 1 or 0 is refused only when a composite shell is there to dissolve.
TEST_F(TopCleanDisconnectTest, Shell_BadSideRefusedOnlyWithAComposite) {
  toolbox_->CleanDisconnectInfo(Shell(), 2, 0);
  EXPECT_EQ(VqShell()->GetComposite(), nullptr);
  toolbox_->DisconnectShell(Shell(), 1, cube_.BodyItf(), nullptr, 0);
  ASSERT_NE(VqShell()->GetComposite(), nullptr);
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { toolbox_->CleanDisconnectInfo(Shell(), 2, 0); }),
            0x2000du);
  EXPECT_NE(VqShell()->GetComposite(), nullptr);
  EXPECT_EQ(KyrSubdSession::IsOutsideAnySubdSession(), 1);
}

// An edge of the cube with no disconnection data: every combination of the loop and vertex
// flags, the vertex form and the scar release leave its engine edges as they were.
TEST_F(TopCleanDisconnectTest, EdgeAndVertex_WithoutData_Unchanged) {
  const int before = Edge()->GetOccurences().GetCount();
  ASSERT_GT(before, 0);
  for (const int loops : {0, 1}) {
    for (const int vertices : {0, 1}) {
      SCOPED_TRACE(testing::Message() << "loops " << loops << ", vertices " << vertices);
      toolbox_->CleanDisconnectInfo(EdgeItf(), loops, vertices);
      EXPECT_EQ(Edge()->GetOccurences().GetCount(), before);
    }
  }
  KyrVqVertex* vertex = cube_.Vertex({0, 0, 0});
  toolbox_->CleanDisconnectInfo(static_cast<KyrVertex*>(vertex->GetInterface()));
  toolbox_->CleanScar(EdgeItf());
  EXPECT_EQ(Edge()->GetOccurences().GetCount(), before);
}

TEST_F(TopCleanDisconnectTest, MissingCells_Refused) {
  const std::function<void()> calls[] = {
      [&] { toolbox_->CleanDisconnectInfo(static_cast<KyrEdge*>(nullptr), 0, 0); },
      [&] { toolbox_->CleanDisconnectInfo(static_cast<KyrVertex*>(nullptr)); },
      [&] { toolbox_->CleanDisconnectInfo(static_cast<KyrShell*>(nullptr), 1, 0); },
      [&] { toolbox_->CleanScar(nullptr); },
  };
  for (const auto& call : calls) {
    EXPECT_EQ(KyrTestModel::SubdCodeOf(call), 0x2000du);
    EXPECT_EQ(KyrSubdSession::IsOutsideAnySubdSession(), 1);
  }
}

}  // namespace

namespace {

// A wire whose definition is not completed is refused, the refusal's text written on the trace
// output before it goes on, and no session left open; once it is completed, a wire without
// disconnection data comes out as it was.
TEST_F(TopCleanDisconnectTest, Wire_RefusedUntilItsDefinitionIsCompleted) {
  KyrTestBrep other(factory_);
  KyrVqWire* wire = other.MakeWire();
  ASSERT_EQ(wire->GetDone(), 0);
  auto* wireItf = static_cast<KyrWire*>(wire->GetInterface());
  KyrOrxOutput::RedirectStandardToStrings(true);
  KyrOrxOutput::GetOut().ClearText();
  std::string refusal;
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] {
              try {
                toolbox_->CleanDisconnectInfo(wireItf);
              } catch (KyrError& error) {
                refusal = error.GetText();
                throw;
              }
            }),
            0x2000du);
  const std::string traced = KyrOrxOutput::GetOut().GetText();
  KyrOrxOutput::RedirectStandardToStrings(false);
  EXPECT_FALSE(refusal.empty());
  EXPECT_EQ(traced, refusal + "\n");
  EXPECT_EQ(KyrSubdSession::IsOutsideAnySubdSession(), 1);
  wire->Done();
  EXPECT_EQ(OwedMemberMetBy([&] { toolbox_->CleanDisconnectInfo(wireItf); }), "");
  EXPECT_EQ(wire->GetNbCellUses(), 3);
  EXPECT_EQ(KyrSubdSession::IsOutsideAnySubdSession(), 1);
}

}  // namespace
