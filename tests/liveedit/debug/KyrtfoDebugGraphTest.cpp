// The debug graph: its file under the "DebugGraph" switch, the node and edge statements, the
// colours, the node descriptions that wait for the photo of their body, and the graph that a
// live infrastructure makes on demand.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "KyrBody.h"
#include "KyrError.h"
#include "KyrGMBaseInfra.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxIsUnderNox.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrTestBrep.h"
#include "KyrTestModelDump.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopOpInError.h"
#include "KyrtfoDebugGraph.h"
#include "KyrtfoDebugGraphBoxTestFixture.h"
#include "liveedit/tfo/KyrtfoTestInternalData.h"

namespace {

using kyr_test::ThrowsInternalData;
using kyr_test_debug_graph::Read;

// Drives the debug graph through its calls and compares the file it leaves. On() sets the switch
// and gives the path, and has to precede the graph, whose constructor throws without it. The file
// is read after the block that holds the graph, since the background line and the closing brace
// are written when the graph ends. Tags are taken from the live bodies, as they depend on the
// factory.
class KyrtfoDebugGraphTest : public KyrtfoDebugGraphBoxTest {};

TEST_F(KyrtfoDebugGraphTest, SwitchOff_NoGraph) {
  // On() is not called here, so the switch is off and the constructor itself throws.
  EXPECT_TRUE(ThrowsInternalData([] { KyrtfoDebugGraph graph; }));
}

TEST_F(KyrtfoDebugGraphTest, EmptyGraph_HeaderBackgroundAndClosing) {
  const std::string path = On();
  { KyrtfoDebugGraph graph; }
  EXPECT_EQ(Read(path), "graph G {\ngraph [bgcolor=\"#F4F5F6\"]\n\n}\n");
  std::remove(path.c_str());
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrtfoDebugGraphTest, FileName_CarriesTheScenario) {
  On();
  // Of the three names only the last reaches the file name. They are static, and the fixture's
  // TearDown sets them back to null.
  KyrOrxIsUnderNox::SetNames("fw", "nox", "Scenario1");
  EXPECT_STREQ(KyrtfoDebugGraph::GetFileName().CastToCharPtr(),
               (directory_.Path().string() + "/DebugGraph_Scenario1.dot").c_str());
}

TEST_F(KyrtfoDebugGraphTest, NodesAndEdges_TagsWithTheirIndex) {
  const std::string path = On();
  KyrTestBrep other(factory_);
  other.MakeClosedBox(KyrMathPoint(3, 0, 0), KyrMathPoint(4, 1, 1));
  {
    KyrtfoDebugGraph graph;
    // An index of -1 leaves the tag bare, while 0 or more is written straight after it: a tag 42
    // with index 0 gives 420.
    graph.AddNode(box_.BodyItf(), -1);
    graph.AddEdge();
    graph.AddNode(other.BodyItf(), 0);
    graph.AddEOL();
    // A null body writes nothing, not even its index 3, but the end of line after it still gives a
    // lone semicolon.
    graph.AddNode(nullptr, 3);
    graph.AddEOL();
  }
  const std::string otherTag = std::to_string(other.BodyItf()->GetImpl()->GetTag());
  EXPECT_EQ(Read(path), "graph G {\n" + Tag() + "--" + otherTag + "0;\n;\n" +
                            "graph [bgcolor=\"#F4F5F6\"]\n\n}\n");
  std::remove(path.c_str());
}

TEST_F(KyrtfoDebugGraphTest, Colours_NamesAndEmptyOutOfRange) {
  // The values are plain integers so that the cases can step outside the named range 0 to 5 on
  // both sides.
  const struct {
    int value;
    const char* name;
  } cases[] = {{0, "darkorange"}, {1, "gold"},      {2, "firebrick3"}, {3, "forestgreen"},
               {4, "#cfa0e9"},    {5, "gainsboro"}, {6, ""},           {-1, ""}};
  for (const auto& c : cases)
    EXPECT_STREQ(KyrtfoDebugGraph::GetStrFromColor(static_cast<KyrtfoDebugGraphColor>(c.value))
                     .CastToCharPtr(),
                 c.name)
        << c.value;
}

TEST_F(KyrtfoDebugGraphTest, NodeConfig_DescribesTheBodyAndItsPhoto) {
  const std::string path = On();
  {
    KyrtfoDebugGraph graph;
    graph.AddNodeConfig(nullptr, KyrtfoDebugGraphColor_Gold, KyrtfoDebugGraphColor_Gainsboro, "",
                        nullptr, -1);
    // The photo's own dump switch is off here, so no photo is taken; the node still names it.
    graph.AddNodeConfig(box_.BodyItf(), KyrtfoDebugGraphColor_Gold,
                        KyrtfoDebugGraphColor_Gainsboro, "", nullptr, -1);
    // With the switch off since, no photo is taken and the description is refused.
    setting_.reset();
    EXPECT_TRUE(ThrowsInternalData([&] {
      graph.AddNodeConfig(box_.BodyItf(), KyrtfoDebugGraphColor_Gold,
                          KyrtfoDebugGraphColor_Gainsboro, "", nullptr, -1);
    }));
  }
  // The description accepted earlier is still written when the graph ends, although the later one
  // was refused.
  const std::string text = Read(path);
  EXPECT_NE(text.find("Body : " + Tag() + " | Name : "), std::string::npos) << text;
  EXPECT_NE(text.find("<IMG SRC= \"" + Tag() + ".jpg\" />"), std::string::npos) << text;
  std::remove(path.c_str());
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrtfoDebugGraphTest, LiveInfrastructure_MakesTheGraphOnDemandAndCompletesIt) {
  const std::string path = On();
  {
    KyrGMBaseInfra infra(factory_, nullptr);
    // The infrastructure keeps the graph it makes: a second call returns the same pointer, and the
    // test must not delete it. The file is completed when the infrastructure goes at the end of
    // the block.
    KyrtfoDebugGraph* graph = infra.GetDebugGraph();
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(infra.GetDebugGraph(), graph) << "made once";
    graph->AddNode(box_.BodyItf(), -1);
    graph->AddEOL();
  }
  EXPECT_EQ(Read(path), "graph G {\n" + Tag() + ";\ngraph [bgcolor=\"#F4F5F6\"]\n\n}\n");
  std::remove(path.c_str());
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
