// Boolean steps on a model vertex: what meets at it, its dump, the reports and repairs at it,
// the local duplication of frozen cells and the cutting records of its faces.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "KyrCartesianPoint.h"
#include "KyrGeoFactory.h"
#include "KyrMacroPoint.h"
#include "KyrMathBox.h"
#include "KyrMathPoint.h"
#include "KyrOrxOutput.h"
#include "KyrSubdArrayBoundingEdgeP.h"
#include "KyrSubdArrayFaceP.h"
#include "KyrSubdArrayIntersectionEdgeP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdArrayVqShellP.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdSettings.h"
#include "KyrSubdVertex.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"

namespace {
using KyrTestModel::SubdCodeOf;

// Fixture for the steps on a model vertex. SetUp registers this test's own factory and clears the
// record of owed members; TearDown then demands that none was met, so every test also checks this
// for the calls it makes, beside its own expectations.
class KyrVqVertexSubdTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetFactory(&factory_);
    ForgetOwedMembersMet();
  }
  void TearDown() override {
    EXPECT_TRUE(NoOwedMemberMet());
    // Puts the settings back so that nothing a test changed carries over to the next one.
    KyrSubdSettingsHooks::Reset();
  }

  // The text that `f` writes on the standard trace output.
  static std::string Printed(const std::function<void()>& f) {
    // Output is captured only while `f` runs. The text is copied into a string before the
    // redirection is switched off, and both ways out of the function switch it off.
    KyrOrxOutput::RedirectStandardToStrings(true);
    try {
      f();
    } catch (...) {
      // A throwing `f` must not leave the output redirected for later tests. The exception is
      // passed on unchanged.
      KyrOrxOutput::RedirectStandardToStrings(false);
      throw;
    }
    std::string text = KyrOrxOutput::GetOut().GetText();
    KyrOrxOutput::RedirectStandardToStrings(false);
    return text;
  }

  KyrGeoFactory factory_;
  // Must stay declared after factory_: members are built in declaration order, and brep_ takes the
  // factory in its initializer.
  KyrTestBrep brep_{factory_};
};

}  // namespace

TEST_F(KyrVqVertexSubdTest, IncidentQueries_AtABoxCorner) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrVqVertex* corner = brep_.Vertex(KyrMathPoint(0, 0, 0));
  // Three faces meet at the corner, each loop running through it on two of its edges.
  ASSERT_EQ(corner->GetSubdVerticesCount(), 6);

  // Six occurrences give only three edges: each edge at the corner borders two of the faces, so it
  // is met twice but listed once. The loop looks each one up by its far end, so the order of the
  // array does not matter.
  KyrSubdArrayVqEdgeP edges;
  corner->GetBoundedEdges(&edges);
  ASSERT_EQ(edges.GetCount(), 3);
  for (const KyrMathPoint& far : {KyrMathPoint(1, 0, 0), KyrMathPoint(0, 1, 0),
                                  KyrMathPoint(0, 0, 1)})
    EXPECT_GE(edges.Find(brep_.Edge(KyrMathPoint(0, 0, 0), far)), 0);

  KyrSubdArrayFaceP faces;
  corner->RetrieveIncidentFaces(&faces);
  ASSERT_EQ(faces.GetCount(), 3) << "each face once though two occurrences lie on it";
  std::vector<KyrVqCell*> classes;
  for (int i = 0; i < faces.GetCount(); ++i) classes.push_back(faces[i]->GetClass());
  // Works out from geometry which faces should be listed. The face in the plane x = 0 has its low
  // corner at (0, 0, 0) and passes all three tests; the face in x = 1 starts at (1, 0, 0) and
  // fails the first. The limit 0.5 lies midway between the two possible coordinates, so a slightly
  // enlarged box changes nothing.
  for (KyrVqFace* face : cube.faces) {
    const bool atCorner = std::find(classes.begin(), classes.end(), face) != classes.end();
    const KyrMathBox box = face->GetBoundingBox();  // a face through the origin starts there
    EXPECT_EQ(atCorner, box.GetLow().GetX() < 0.5 && box.GetLow().GetY() < 0.5 &&
                            box.GetLow().GetZ() < 0.5);
  }

  KyrSubdArrayVqShellP shells;
  corner->RetrieveShells(&shells);
  ASSERT_EQ(shells.GetCount(), 1);
  EXPECT_EQ(shells[0], cube.shells[0]);

  // Uses faces[0] from the query above, which the asserted count of 3 makes valid. The third edge
  // of the corner does not border this face and must be left out.
  KyrSubdArrayBoundingEdgeP inFace;
  corner->RetrieveIncidentEdgesInFace(faces[0], &inFace);
  EXPECT_EQ(inFace.GetCount(), 2) << "the two loop edges of that face leaving the corner";

  // No cutting yet: no intersection edge and nothing that cuts.
  KyrSubdArrayIntersectionEdgeP cutting;
  corner->RetrieveIncidentIE(&cutting);
  EXPECT_EQ(cutting.GetCount(), 0);
  KyrSubdArrayVqEdgeP cuttingOrTwin;
  corner->RetrieveIncidentCuttingOrTwinEdges(&cuttingOrTwin);
  EXPECT_EQ(cuttingOrTwin.GetCount(), 0);
  // The edge comes from the first query, so it is one that ends at this corner.
  EXPECT_EQ(corner->IsConnectedToOther(edges[0]), KyrSubdBooleanTrue);
  EXPECT_EQ(corner->HasContainer(cube.faces[0]), KyrSubdBooleanFalse);

  // A missing output array and a missing edge are both refused with the same error code, rather
  // than ignored.
  EXPECT_EQ(SubdCodeOf([&] { corner->RetrieveIncidentFaces(nullptr); }), 0x2000du);
  EXPECT_EQ(SubdCodeOf([&] { corner->RetrieveShells(nullptr); }), 0x2000du);
  EXPECT_EQ(SubdCodeOf([&] { corner->IsConnectedToOther(nullptr); }), 0x2000du);
}

// The vertex at (3, 0, 0) is not on the wire and has no occurrences. OnlyUsedBy therefore holds
// for want of any other user, while IsUsedBy needs a real use and answers false.
TEST_F(KyrVqVertexSubdTest, WireQueries_WithoutOccurrences) {
  KyrVqVertex* vertex = brep_.Vertex(KyrMathPoint(3, 0, 0));
  KyrVqWire* wire = brep_.MakeWire();
  EXPECT_EQ(vertex->OnlyUsedBy(wire), KyrSubdBooleanTrue);
  EXPECT_EQ(vertex->IsUsedBy(wire), KyrSubdBooleanFalse);
  EXPECT_EQ(vertex->IsOnBoundaryShell(), KyrSubdBooleanFalse);
  EXPECT_EQ(SubdCodeOf([&] { vertex->IsUsedBy(nullptr); }), 0x2000du);
}

TEST_F(KyrVqVertexSubdTest, SubdDump_OkForABoxCornerAndKoForABoundingVertexWithoutEdge) {
  brep_.MakeClosedCube();
  KyrVqVertex* corner = brep_.Vertex(KyrMathPoint(0, 0, 0));
  // Neither of the two answers expected below, so a dump that never ran cannot pass for a good
  // one.
  int answer = -1;
  std::string text = Printed([&] { answer = corner->SubdDump(0); });
  EXPECT_EQ(answer, 0) << text;
  EXPECT_NE(text.find(" => 6 Vertices OK \n"), std::string::npos) << text;
  EXPECT_NE(text.find("- BV("), std::string::npos);
  EXPECT_NE(text.find("EC["), std::string::npos);
  EXPECT_NE(text.find("@ Face["), std::string::npos);
  EXPECT_NE(text.find(" ComputedGap="), std::string::npos);
  // Detail 0 must not print even four plus signs in a row; detail 1 prints a line of 56.
  EXPECT_EQ(text.find("++++"), std::string::npos) << "the point only with detail";
  text = Printed([&] { corner->SubdDump(1); });
  EXPECT_NE(text.find(std::string(56, '+') + "\n"), std::string::npos) << text;

  KyrVqVertex* lone = brep_.Vertex(KyrMathPoint(5, 0, 0));
  // A local occurrence with a support point but no edge. Once linked it is the only occurrence of
  // `lone`, so the dump counts 1 vertex, reports it as KO and answers 1 instead of 0.
  KyrSubdBoundingVertex bounding;
  bounding.SetSupportPoint(factory_.CreateCartesianPoint(KyrMathPoint(5, 0, 0)));
  lone->LinkOccurence(&bounding);
  text = Printed([&] { answer = lone->SubdDump(0); });
  // Undoes the link before `bounding` goes out of scope. The vertex belongs to the fixture's model
  // and outlives this local, so it would otherwise keep a pointer to a destroyed object.
  lone->RemoveOccurence(&bounding, 0);
  bounding.SetSupportPoint(nullptr);
  EXPECT_EQ(answer, 1);
  EXPECT_NE(text.find("** BV Without Edge **"), std::string::npos) << text;
  EXPECT_NE(text.find(" => 1 Vertices ***** KO ***** \n"), std::string::npos) << text;
}
