// The self-check lines of a bounding edge and of its bounding vertices, collected through the
// dump service's client.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "KyrGeoFactory.h"
#include "KyrOrxTopoVqMODEL_DebugText.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"

namespace {

// Collects the lines the dump service hands it while installed.
struct Lines : KetchupServer::Client {
  // Registers this object as the one global client. The destructor resets that pointer to null
  // rather than to an earlier client, so two of these must not overlap.
  Lines() { KetchupServer::client = this; }
  ~Lines() override { KetchupServer::client = nullptr; }
  // Copies the text into a string of its own, so lines already collected do not change with later
  // dumps.
  void Write() override { lines.push_back(KetchupServer::LineOfDump); }
  std::vector<std::string> lines;
};

std::string Tag(const KyrOrxObject* object) { return std::to_string(object->GetTag()); }

TEST(KyrSubdBoundingEdgeInventory, EdgeAndVertexLinesNameTheirCells) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  SetFactory(&factory);
  KyrTestBrep brep(factory);
  KyrVqWire* wire = brep.MakeWire();
  KyrSubdBoundingEdge* edge = wire->GetFirstEdge();
  ASSERT_NE(edge, nullptr);
  KyrVqCell* model = edge->GetClass();
  const std::string start = Tag(edge->GetStartClass());
  const std::string end = Tag(edge->GetEndClass());
  // Declared after the brep, so it is destroyed first and no longer listens while the model is
  // torn down.
  Lines out;
  char text[] = "> ";
  // Level 1 puts two spaces before the given text, so "> " gives "  > SubdEdge"; the brackets then
  // hold the tag of the edge's class.
  edge->Inventory(1, text);
  edge->GetStart()->CheckUpVertex();
  edge->GetEnd()->CheckUpVertex();
  EXPECT_TRUE(NoOwedMemberMet());
  // Stops here on a wrong count, since the checks below index the lines.
  ASSERT_EQ(out.lines.size(), 3u);
  EXPECT_EQ(out.lines[0], "  > SubdEdge [" + Tag(model) + "] (+) : Vtx[" + start + "] -> Vtx[" +
                              end + "] ; Dom[" + Tag(wire) + "]");
  EXPECT_EQ(out.lines[1], "SubdVertex [" + start + "] start of SubdEdge [" + Tag(model) + "]");
  EXPECT_EQ(out.lines[2], "SubdVertex [" + end + "] end of SubdEdge [" + Tag(model) + "]");
  SetFactory(nullptr);
}

// A lone edge and vertex print zero tags and their missing links.
TEST(KyrSubdBoundingEdgeInventory, LoneEdgeAndVertexPrintWhatIsMissing) {
  KyrSubdBoundingEdge edge;
  KyrSubdBoundingVertex vertex;
  Lines out;
  // Level 0 with a null text gives no prefix at all.
  edge.Inventory(0, nullptr);
  vertex.CheckUpVertex();
  ASSERT_EQ(out.lines.size(), 2u);
  EXPECT_EQ(out.lines[0], "SubdEdge [0] (?) : Vtx[0] -> Vtx[0] ; Dom (NULL)");
  EXPECT_EQ(out.lines[1], "SubdVertex [0] unset no edge");
}

}  // namespace
