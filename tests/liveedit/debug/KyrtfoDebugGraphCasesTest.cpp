// The node descriptions of the debug graph with and without a link.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "KyrBody.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxIsUnderNox.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrTestBrep.h"
#include "KyrTestModelDump.h"
#include "KyrTestOwedMembers.h"
#include "KyrtfoDebugGraph.h"
#include "KyrtfoDebugGraphBoxTestFixture.h"

namespace {

using kyr_test_debug_graph::Read;

// Looks for exact pieces of the graph file written for one body, first without a link and then
// with one. Each graph lives in its own block, because the file is read once the graph is
// destroyed and its descriptions are complete. The pieces are joined before the search, so a match
// also proves that nothing stands between them.
class KyrtfoDebugGraphCases : public KyrtfoDebugGraphBoxTest {};

// A node description without link has no HREF and no second row; with a link it has both, in
// their places; an out-of-range colour gives an empty name.
TEST_F(KyrtfoDebugGraphCases, NodeConfig_LinkAndItsRow) {
  // Turns the switch on, which has to happen before a graph is made.
  const std::string path = On();
  const std::string q = "\"";
  const std::string start =
      Tag() + " [shape=box, style=filled, fillcolor=white, label=<<TABLE BORDER=" + q + "0" + q;
  const std::string fill =
      "><TR><TD bgcolor=" + q + "gold" + q + "><FONT>Body : " + Tag() + " | Name : ";
  const std::string row = "<TR><TD bgcolor=" + q + "gainsboro" + q + ">" + q + "Right Click" + q +
                          " and " + q + "Copy the Link" + q + " to get the OrxReplay</TD></TR>";
  const std::string picture =
      "<TR><TD><IMG SRC= " + q + Tag() + ".jpg" + q + " /></TD></TR>extra</TABLE>>\n";
  {
    KyrtfoDebugGraph graph;
    // The colour 6 is one past gainsboro, the last named one at 5, so the statement ends with an
    // empty colour between quotes.
    graph.AddNodeConfig(box_.BodyItf(), KyrtfoDebugGraphColor_Gold,
                        static_cast<KyrtfoDebugGraphColor>(6), "extra", nullptr, -1);
  }
  std::string text = Read(path);
  EXPECT_NE(text.find(start + fill), std::string::npos) << text;
  EXPECT_EQ(text.find("HREF"), std::string::npos);
  EXPECT_EQ(text.find("Right Click"), std::string::npos);
  EXPECT_NE(text.find("</FONT></TD></TR>" + picture + " color=" + q + q + "];\n"),
            std::string::npos)
      << text;
  // Removes the first graph's text, so that the second search sees only what the second graph
  // wrote.
  std::remove(path.c_str());

  KyrUnicodeString link("replay.txt");
  {
    KyrtfoDebugGraph graph;
    graph.AddNodeConfig(box_.BodyItf(), KyrtfoDebugGraphColor_Gold, KyrtfoDebugGraphColor_Gainsboro,
                        "extra", &link, -1);
  }
  text = Read(path);
  // The link sits between the table's border and its first row, exactly where the first search
  // required the two to touch.
  EXPECT_NE(text.find(start + " HREF=" + q + "replay.txt" + q + fill), std::string::npos) << text;
  EXPECT_NE(
      text.find("</FONT></TD></TR>" + row + picture + " color=" + q + "gainsboro" + q + "];\n"),
      std::string::npos)
      << text;
  std::remove(path.c_str());
}

}  // namespace
