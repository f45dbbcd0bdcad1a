// Boolean steps on a model vertex: what meets at it, its dump, the reports and repairs at it,
// the local duplication of frozen cells and the cutting records of its faces.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "KyrCartesianPoint.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrMacroPoint.h"
#include "KyrMathBox.h"
#include "KyrMathPoint.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayBoundingEdgeP.h"
#include "KyrSubdArrayBoundingVertexP.h"
#include "KyrSubdArrayFaceP.h"
#include "KyrSubdArrayIntersectionEdgeP.h"
#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdArrayMemVertexP.h"
#include "KyrSubdArrayMissingDataP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdArrayVqShellP.h"
#include "KyrSubdArrayVqVertexP.h"
#include "KyrSubdArrayVqWireP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdCuttingData.h"
#include "KyrSubdEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdTwinVertexData.h"
#include "KyrSubdVertex.h"
#include "KyrSurParam.h"
#include "KyrTestBrep.h"
#include "KyrTestLyingIV.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopBooleanDebugOperator.h"
#include "KyrTopData.h"
#include "KyrVertex.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrVqSmartBodyDuplicator.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"

namespace {
using KyrTestModel::SubdCodeOf;

// Exercises a model vertex on small shapes: what meets at it, its dumps, its reports and repairs,
// and the records of what cuts it. A test builds its shape with the brep, picks cells by their
// coordinates, then calls the vertex directly or, where the call reads session parameters, inside
// InSession. Refusals are compared as numbers through SubdCodeOf, 0x2000d being the engine's
// internal error. The factory, the brep and the default configuration are shared by the helpers
// and live as long as the fixture, so raw cell pointers stay usable through the test body.
class KyrVqVertexSubdTest : public ::testing::Test {
 protected:
  // The members are constructed before SetUp runs, so the brep already exists when the factory is
  // made current here. The record of owed members is emptied so that the check in TearDown speaks
  // for this test alone.
  void SetUp() override {
    SetFactory(&factory_);
    ForgetOwedMembersMet();
  }
  // The check is an EXPECT and not an ASSERT, so the hooks are reset even when it fails and the
  // next test does not inherit them.
  void TearDown() override {
    EXPECT_TRUE(NoOwedMemberMet());
    KyrSubdSettingsHooks::Reset();
  }

  // The text that `f` writes on the standard trace output.
  static std::string Printed(const std::function<void()>& f) {
    // The redirection is global state. It is switched off on both ways out, after a normal return
    // and in the catch block, because a trace still redirected would swallow the output of later
    // tests.
    KyrOrxOutput::RedirectStandardToStrings(true);
    try {
      f();
    } catch (...) {
      KyrOrxOutput::RedirectStandardToStrings(false);
      throw;
    }
    // The text is taken into a string of its own before the redirection ends, so switching back
    // cannot change what is returned.
    std::string text = KyrOrxOutput::GetOut().GetText();
    KyrOrxOutput::RedirectStandardToStrings(false);
    return text;
  }

  // Runs `f` in a session whose container body is `container` (the brep's body by default).
  void InSession(const std::function<void(KyrSubdParameters*)>& f, KyrVqBody* container = nullptr) {
    // The session lends its parameters to the lambda for the length of the call. Code that needs a
    // session must therefore run inside f; calling the vertex after InSession has returned is how
    // the tests provoke the errors for a missing session.
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      parameters->_ContainerBody = container ? container : brep_.Body();
      // This is the default configuration. A test that needs another level overwrites the field
      // inside f, which works because f runs after this assignment.
      parameters->_SoftwareConfiguration = configuration_.get();
      f(parameters);
      // The session holds no reference to the configuration, so the pointer is dropped here. Tests
      // with a configuration of their own can thus release it once InSession has returned.
      parameters->_SoftwareConfiguration = nullptr;
    });
  }

  // The bounding occurrence of `vertex` on an edge of `face`'s loop.
  static KyrSubdBoundingVertex* OccurrenceOn(KyrVqVertex* vertex, KyrVqFace* face) {
    // The first match in list order is returned, although a corner has two occurrences in a face,
    // one for each of the two loop edges meeting there. Intersection vertices fail the cast, and
    // edges of wires have no face, so both are passed over.
    for (int i = 0; i < vertex->GetSubdVerticesCount(); ++i) {
      KyrSubdBoundingVertex* bounding = vertex->GetSubdVertices()[i]->CastToBoundingVertex();
      KyrSubdEdge* edge = bounding ? bounding->GetEdge() : nullptr;
      KyrSubdBoundingFace* own = edge ? edge->RetrieveFace() : nullptr;
      if (own && own->GetClass() == face) return bounding;
    }
    // Null means that the vertex ends no edge of this face. Several tests use the answer as a
    // plain test of whether a face goes through the vertex.
    return nullptr;
  }

  // The order of these members matters: the brep takes a reference to the factory, so the factory
  // must be declared first, to be built before the brep and destroyed after it.
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  // Held by the fixture; sessions hand it out without a reference of their own.
  struct ConfigurationRelease {
    // The configuration is reference counted, so the unique pointer gives its reference back
    // instead of deleting the object.
    void operator()(KyrSoftwareConfiguration* c) const { c->Release(); }
  };
  std::unique_ptr<KyrSoftwareConfiguration, ConfigurationRelease> configuration_{
      new KyrSoftwareConfiguration()};
};

using LyingIV = KyrTestLyingIV;

}  // namespace

TEST_F(KyrVqVertexSubdTest, IncidentQueries_AtABoxCorner) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrVqVertex* corner = brep_.Vertex(KyrMathPoint(0, 0, 0));
  // Three faces meet at the corner, each loop running through it on two of its edges.
  ASSERT_EQ(corner->GetSubdVerticesCount(), 6);

  // The six occurrences fold into three edges: each edge at the corner is shared by two faces and
  // has one occurrence of the corner in each of them.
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
  for (KyrVqFace* face : cube.faces) {
    // The geometric test is independent of the topological answer. The face x = 1 has its low
    // corner at (1, 0, 0) and fails on x, while the face z = 0 has it at (0, 0, 0) and passes. The
    // limit 0.5 lies half way, so a slightly enlarged box does not change the result.
    const bool atCorner = std::find(classes.begin(), classes.end(), face) != classes.end();
    const KyrMathBox box = face->GetBoundingBox();  // a face through the origin starts there
    EXPECT_EQ(atCorner, box.GetLow().GetX() < 0.5 && box.GetLow().GetY() < 0.5 &&
                            box.GetLow().GetZ() < 0.5);
  }

  KyrSubdArrayVqShellP shells;
  corner->RetrieveShells(&shells);
  ASSERT_EQ(shells.GetCount(), 1);
  EXPECT_EQ(shells[0], cube.shells[0]);

  // Which of the three faces comes first does not matter, since each has two loop edges at the
  // corner.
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
  // Two more edges meet at the corner besides the one given, so the answer is TRUE.
  EXPECT_EQ(corner->IsConnectedToOther(edges[0]), KyrSubdBooleanTrue);
  EXPECT_EQ(corner->HasContainer(cube.faces[0]), KyrSubdBooleanFalse);

  // SubdCodeOf turns the error thrown by the call into its number. A null output array or a null
  // edge is refused instead of being ignored.
  EXPECT_EQ(SubdCodeOf([&] { corner->RetrieveIncidentFaces(nullptr); }), 0x2000du);
  EXPECT_EQ(SubdCodeOf([&] { corner->RetrieveShells(nullptr); }), 0x2000du);
  EXPECT_EQ(SubdCodeOf([&] { corner->IsConnectedToOther(nullptr); }), 0x2000du);
}

// A null entry in the vertex's list of engine vertices is the engine's error 0x2000d in every
// walk over the list, and the twin walks leave the twin-cleaned mark clear.
TEST_F(KyrVqVertexSubdTest, WalksOverTheList_NullEntryIsAnEngineError) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrVqVertex* corner = brep_.Vertex(KyrMathPoint(0, 0, 0));
  KyrVqEdge* edge = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  ASSERT_EQ(corner->GetSubdVerticesCount(), 6);
  // This is the value before the walks. The same number is expected after each of them, which
  // shows that a walk cut short by the error did not mark the vertex as cleaned.
  ASSERT_EQ(corner->GetCleanedTwin(), -1);
  struct Row {
    const char* name;
    std::function<void()> walk;
  };
  // The walks are stored as functions because they must not run while the table is built: the null
  // entry they have to meet is put into the list later, in the loop.
  const Row rows[] = {
      {"CleanTwin without a shell", [&] { corner->CleanTwin(nullptr); }},
      {"CleanTwin in the cube's shell", [&] { corner->CleanTwin(cube.shells[0]); }},
      {"CleanTwinInWireContext", [&] { corner->CleanTwinInWireContext(nullptr, edge); }},
      {"IsConnectedToScar", [&] { corner->IsConnectedToScar(); }},
      {"DuplicateIncidentEdgesIfNecessary", [&] { corner->DuplicateIncidentEdgesIfNecessary(); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The null goes straight into the list, at index 6 behind the six real entries. LinkOccurence
    // is no way in for it, as there is no occurrence to link.
    corner->GetSubdVertices().Add(nullptr);
    EXPECT_EQ(SubdCodeOf(row.walk), 0x2000du);
    // The list is cut back to its first six entries, so the next row starts with the same corner
    // and the brep is not left with a null in it.
    corner->GetSubdVertices().RemoveAllFrom(6);
    EXPECT_EQ(corner->GetCleanedTwin(), -1);
  }
}

// The copies of the occurrence lists replace what the array held and stay as they were while
// the cell's own list changes.
TEST_F(KyrVqVertexSubdTest, CopiesOfTheOccurrenceLists_ReplaceTheArrayAndOutliveChanges) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrVqVertex* corner = brep_.Vertex(KyrMathPoint(0, 0, 0));
  KyrVqEdge* edge = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  ASSERT_EQ(corner->GetSubdVerticesCount(), 6);
  ASSERT_EQ(edge->GetSubdEdges().GetCount(), 2);

  KyrSubdArrayMemVertexP vertices;
  vertices.Add(nullptr);  // an entry from before goes
  corner->GetCopySubdVertices(vertices);
  ASSERT_EQ(vertices.GetCount(), 6);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(vertices[i], corner->GetSubdVertices()[i]) << i;
  KyrSubdArrayMemEdgeP edges;
  edges.Add(nullptr);
  edge->GetCopySubdEdges(edges);
  ASSERT_EQ(edges.GetCount(), 2);
  for (int i = 0; i < 2; ++i) EXPECT_EQ(edges[i], edge->GetSubdEdges()[i]) << i;

  // The pointer is read from the copy, so it remains at hand once the entry has gone from the
  // vertex's own list.
  KyrSubdVertex* first = vertices[0];
  corner->RemoveUpwardLink(first);
  EXPECT_EQ(corner->GetSubdVerticesCount(), 5);
  EXPECT_EQ(vertices.GetCount(), 6);
  EXPECT_EQ(vertices[0], first);
  // Removing the link does not delete the occurrence; it is linked again here so that the corner
  // has its six entries back when the brep is destroyed.
  corner->LinkOccurence(first);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The dump of a box corner: its point, no sharpness, its three edges labelled by the end they
// start or end at, its six occurrences and its gap; a brief dump stops after the sharpness line.
TEST_F(KyrVqVertexSubdTest, Dump_OfABoxCornerListsLinksOccurrencesAndGap) {
  brep_.MakeClosedCube();
  KyrVqVertex* corner = brep_.Vertex(KyrMathPoint(0, 0, 0));
  KyrOrxOutput out;
  corner->Dump(out);
  const std::string text = out.GetText();
  // Searching backwards from position 0 can match at the start of the text and nowhere else, so
  // this asks whether the dump begins with the point.
  EXPECT_EQ(text.rfind(" Point   : ", 0), 0u) << text;
  EXPECT_NE(text.find(" Information de vivicite : NON.\n"), std::string::npos) << text;
  // The count follows the word without a space, so three links read as Links3. The dump is
  // compared letter by letter, and a change of spacing in it breaks this test.
  EXPECT_NE(text.find("\nNumber Of Upward topological Links3\n[1] "), std::string::npos) << text;
  EXPECT_NE(text.find("] Left KyrVqEdge_"), std::string::npos) << text;
  EXPECT_NE(text.find("\nNumber Of SubdVertices 6\n SubdVertex[ 1 ] : \n"), std::string::npos)
      << text;
  EXPECT_NE(text.find(" SubdVertex[ 6 ] : \n"), std::string::npos) << text;
  EXPECT_NE(text.find("Vertex Gap = 0\n"), std::string::npos) << text;
  KyrOrxOutput brief;
  // The same vertex is dumped into a second output, so the absence of the later sections can come
  // from the brief flag alone.
  brief.SetBrief(true);
  corner->Dump(brief);
  EXPECT_EQ(brief.GetText().find("Number Of"), std::string::npos) << brief.GetText();
  EXPECT_EQ(brief.GetText().find("Vertex Gap"), std::string::npos) << brief.GetText();
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrVqVertexSubdTest, WireQueries_WithoutOccurrences) {
  KyrVqVertex* vertex = brep_.Vertex(KyrMathPoint(3, 0, 0));
  KyrVqWire* wire = brep_.MakeWire();
  // With no occurrence there is no user other than the wire, so OnlyUsedBy is TRUE for want of a
  // counterexample, while IsUsedBy needs a real use and is FALSE. TRUE from OnlyUsedBy therefore
  // does not imply that the wire uses the vertex.
  EXPECT_EQ(vertex->OnlyUsedBy(wire), KyrSubdBooleanTrue);
  EXPECT_EQ(vertex->IsUsedBy(wire), KyrSubdBooleanFalse);
  EXPECT_EQ(vertex->IsOnBoundaryShell(), KyrSubdBooleanFalse);
  EXPECT_EQ(SubdCodeOf([&] { vertex->IsUsedBy(nullptr); }), 0x2000du);
}

TEST_F(KyrVqVertexSubdTest, SubdDump_OkForABoxCornerAndKoForABoundingVertexWithoutEdge) {
  brep_.MakeClosedCube();
  KyrVqVertex* corner = brep_.Vertex(KyrMathPoint(0, 0, 0));
  // The start value is neither of the two answers expected below, 0 for OK and 1 for KO, so a dump
  // that did not run could not pass.
  int answer = -1;
  std::string text = Printed([&] { answer = corner->SubdDump(0); });
  EXPECT_EQ(answer, 0) << text;
  EXPECT_NE(text.find(" => 6 Vertices OK \n"), std::string::npos) << text;
  EXPECT_NE(text.find("- BV("), std::string::npos);
  EXPECT_NE(text.find("EC["), std::string::npos);
  EXPECT_NE(text.find("@ Face["), std::string::npos);
  EXPECT_NE(text.find(" ComputedGap="), std::string::npos);
  EXPECT_EQ(text.find("++++"), std::string::npos) << "the point only with detail";
  // The second dump asks for detail, which adds the point framed by lines of 56 plus signs. The
  // first dump, with detail 0, must not contain them.
  text = Printed([&] { corner->SubdDump(1); });
  EXPECT_NE(text.find(std::string(56, '+') + "\n"), std::string::npos) << text;

  KyrVqVertex* lone = brep_.Vertex(KyrMathPoint(5, 0, 0));
  // This bounding vertex lives on the stack and belongs to no edge, which is the defect the dump
  // has to report.
  KyrSubdBoundingVertex bounding;
  bounding.SetSupportPoint(factory_.CreateCartesianPoint(KyrMathPoint(5, 0, 0)));
  lone->LinkOccurence(&bounding);
  text = Printed([&] { answer = lone->SubdDump(0); });
  // The occurrence is taken off the vertex, and its support point dropped, before it goes out of
  // scope. Otherwise the vertex, which outlives it, would keep a pointer to a dead object.
  lone->RemoveOccurence(&bounding, 0);
  bounding.SetSupportPoint(nullptr);
  EXPECT_EQ(answer, 1);
  EXPECT_NE(text.find("** BV Without Edge **"), std::string::npos) << text;
  EXPECT_NE(text.find(" => 1 Vertices ***** KO ***** \n"), std::string::npos) << text;
}

TEST_F(KyrVqVertexSubdTest, NonManifoldReport_LeavesAOneShellVertexAlone) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrVqVertex* corner = brep_.Vertex(KyrMathPoint(0, 0, 0));
  KyrVqVertex* p = brep_.Vertex(KyrMathPoint(7, 0, 0));
  KyrVqVertex* q = brep_.Vertex(KyrMathPoint(8, 0, 0));
  std::vector<KyrSubdBoundingVertex*> on;
  // One occurrence is taken for each face through the corner, which gives three of the six, each
  // lying in a different face of the one shell.
  for (KyrVqFace* face : cube.faces)
    if (KyrSubdBoundingVertex* bounding = OccurrenceOn(corner, face)) on.push_back(bounding);
  ASSERT_EQ(on.size(), 3u);
  // Each object places an intersection vertex of the class p or q on the given occurrence. Two
  // different classes are needed, since a merge would show as one of them replaced by the other.
  LyingIV first(on[0], p), second(on[1], q);
  InSession([&](KyrSubdParameters*) { corner->NonManifoldReport(); });
  EXPECT_EQ(first.Get()->GetClass(), p);
  EXPECT_EQ(second.Get()->GetClass(), q) << "one shell: nothing merged";
}

TEST_F(KyrVqVertexSubdTest, NonManifoldReport_MergesTheClassesFoundOnTwoShells) {
  // The vertex (1, 0, 0) is a corner of both cubes, so its occurrences spread over two shells;
  // this is the case in which the report merges.
  KyrTestBrep::Solid cubes = brep_.MakeTwoCubes();
  KyrVqVertex* vertex = brep_.Vertex(KyrMathPoint(1, 0, 0));
  KyrVqVertex* p = brep_.Vertex(KyrMathPoint(7, 0, 0));
  KyrVqVertex* q = brep_.Vertex(KyrMathPoint(8, 0, 0));
  // The bottom face of each cube belongs to one shell only; the shared face x = 1 to both.
  KyrSubdBoundingVertex* onFirst = OccurrenceOn(vertex, cubes.faces[0]);
  KyrSubdBoundingVertex* onSecond = OccurrenceOn(vertex, cubes.faces[6]);
  ASSERT_NE(onFirst, nullptr);
  ASSERT_NE(onSecond, nullptr);
  LyingIV first(onFirst, p), second(onSecond, q);
  InSession([&](KyrSubdParameters*) { vertex->NonManifoldReport(); });
  EXPECT_EQ(first.Get()->GetClass(), p);
  EXPECT_EQ(second.Get()->GetClass(), p) << "the second shell's vertex joins the first one's";
}

TEST_F(KyrVqVertexSubdTest, NonManifoldReport_NeedsASession) {
  brep_.MakeClosedCube();
  KyrVqVertex* corner = brep_.Vertex(KyrMathPoint(0, 0, 0));
  EXPECT_EQ(SubdCodeOf([&] { corner->NonManifoldReport(); }), 0x2000du);
}

TEST_F(KyrVqVertexSubdTest, DuplicateLyingIVs_SkipsAPairAlreadyMade) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrVqVertex* corner = brep_.Vertex(KyrMathPoint(0, 0, 0));
  KyrVqVertex* p = brep_.Vertex(KyrMathPoint(7, 0, 0));
  KyrVqVertex* other = brep_.Vertex(KyrMathPoint(9, 0, 0));
  // The vertex p at (7, 0, 0) is away from the cube and ends no edge of its face, so the first
  // choice is null and the intersection vertex is placed on the corner's occurrence.
  LyingIV lying(OccurrenceOn(p, cube.faces[0]) ? OccurrenceOn(p, cube.faces[0])
                                                : OccurrenceOn(corner, cube.faces[0]),
                p);
  // The intersection vertex is an occurrence of p; p's walk meets it on the cube's shell.
  KyrSubdArrayIntersectionVertexP pairs;
  pairs.Add(lying.Get());  // as a first call leaves it, with its copy after it
  pairs.Add(lying.Get());
  InSession([&](KyrSubdParameters* parameters) {
    // The working shell must be set: the same call in the session further down, where it is left
    // unset, is refused with 0x2000d.
    parameters->_CurrentShell = cube.shells[0];
    p->DuplicateLyingIVs(other, &pairs);
    parameters->_CurrentShell = nullptr;
  });
  EXPECT_EQ(pairs.GetCount(), 2) << "a second call duplicates nothing again";
  EXPECT_EQ(other->GetSubdVerticesCount(), 0);
  InSession([&](KyrSubdParameters*) {
    EXPECT_EQ(SubdCodeOf([&] { p->DuplicateLyingIVs(other, &pairs); }), 0x2000du)
        << "no working shell";
    EXPECT_EQ(SubdCodeOf([&] { p->DuplicateLyingIVs(nullptr, &pairs); }), 0x2000du);
  });
}

// The real road: a first call copies the intersection vertex lying at p onto the other vertex
// (same point, same container, an occurrence of the other vertex, no longer lying on); a second
// call with the same array copies nothing. A vertex that does not lie on is refused, and the
// refusal leaves no copy behind.
TEST_F(KyrVqVertexSubdTest, DuplicateLyingIVs_TwiceDuplicatesOnce) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrVqVertex* corner = brep_.Vertex(KyrMathPoint(0, 0, 0));
  KyrVqVertex* p = brep_.Vertex(KyrMathPoint(7, 0, 0));
  // The vertex copied onto is a corner of another face: a vertex that the model uses.
  brep_.MakeFace({0, 0, 5}, {1, 0, 0}, {0, 1, 0}, {{{0, 0}, {1, 0}, {1, 1}}});
  KyrVqVertex* other = brep_.Vertex(KyrMathPoint(0, 0, 5));
  // The counts before the call are kept as a base. The other vertex already has occurrences and
  // points of its own, so the checks below look for a change by one and not for fixed totals.
  const int otherOccurrences = other->GetSubdVerticesCount();
  KyrSubdBoundingVertex* on = OccurrenceOn(corner, cube.faces[0]);
  ASSERT_NE(on, nullptr);
  LyingIV lying(on, p);
  KyrSubdIntersectionVertex* iv = lying.Get();
  auto* otherPoints = dynamic_cast<KyrMacroPoint*>(other->GetGeometry());
  ASSERT_NE(otherPoints, nullptr);
  const int pointsBefore = otherPoints->GetNumberOfPoints();

  InSession([&](KyrSubdParameters* parameters) {
    parameters->_CurrentShell = cube.shells[0];
    // The refused call gets an array of its own, so whatever it may put there cannot pass for a
    // finished pair in the calls below.
    EXPECT_EQ(SubdCodeOf([&] {
                KyrSubdArrayIntersectionVertexP pairs;
                p->DuplicateLyingIVs(other, &pairs);
              }),
              0x2000du)
        << "an intersection vertex that does not lie on";
    EXPECT_EQ(other->GetSubdVerticesCount(), otherOccurrences);
    EXPECT_EQ(on->GetIsoDimContentsCount(), 1);

    // With this mark set, the call that was refused above is accepted. The sign, positions,
    // coincidence and status set next are there to be found again on the copy.
    iv->SetLyingOn(KyrSubdBooleanTrue);
    iv->SetSign(3);
    iv->SetPositions(1, 3, 4, 1);
    iv->SetCoincidence(KyrSubdBooleanTrue);
    iv->SetTopoStatus(1);
    KyrSubdArrayIntersectionVertexP pairs;
    // The array works as a memory between calls: the source is stored first and its copy right
    // after it, so one copied vertex makes two entries.
    p->DuplicateLyingIVs(other, &pairs);
    ASSERT_EQ(pairs.GetCount(), 2);
    EXPECT_EQ(pairs[0], iv);
    KyrSubdIntersectionVertex* copy = pairs[1];
    ASSERT_NE(copy, iv);
    // The source is already in the array, so this call adds no entry and makes no second copy. The
    // caller must pass the same array again for that to hold.
    p->DuplicateLyingIVs(other, &pairs);
    EXPECT_EQ(pairs.GetCount(), 2) << "a second call duplicates nothing again";

    EXPECT_EQ(other->GetSubdVerticesCount(), otherOccurrences + 1);
    EXPECT_EQ(copy->GetClass(), other);
    EXPECT_EQ(copy->GetSupportPoint(), iv->GetSupportPoint());
    EXPECT_EQ(otherPoints->GetNumberOfPoints(), pointsBefore + 1)
        << "the point joins the other vertex's points";
    EXPECT_EQ(copy->GetContainer(), on);
    EXPECT_EQ(copy->GetContainerDimension(), 0);
    // The bounding vertex now contains both the source and its copy, where it held one before.
    EXPECT_EQ(on->GetIsoDimContentsCount(), 2);
    // The cutting kind follows the direction of the bounding vertex on its edge: 1 where its
    // orientation is TRUE and 2 otherwise. The expected value is worked out from the container, so
    // the test holds for either end.
    EXPECT_EQ(copy->GetCuttingKind(), on->GetOriVsEdge() == KyrSubdBooleanTrue ? 1 : 2);
    EXPECT_EQ(copy->IsLyingOn(), KyrSubdBooleanFalse);
    EXPECT_EQ(copy->GetSign(), 3);
    // The four positions set as 1, 3, 4, 1 come back in the order before-before, before-after,
    // after-before, after-after. The different middle values would show an exchange of the two
    // mixed positions.
    EXPECT_EQ(copy->GetBeforeBefore(), 1);
    EXPECT_EQ(copy->GetBeforeAfter(), 3);
    EXPECT_EQ(copy->GetAfterBefore(), 4);
    EXPECT_EQ(copy->GetAfterAfter(), 1);
    EXPECT_EQ(copy->GetCoincidence(), KyrSubdBooleanTrue);
    EXPECT_EQ(copy->GetTopoStatus(), 1);
    EXPECT_EQ(copy->GetInterLink(), nullptr);

    // The copy has no holder in this test, so it is deleted by hand. Both counts return to their
    // base, which shows that it was unlinked from its class and from its container.
    copy->IsolateAndDelete();
    EXPECT_EQ(other->GetSubdVerticesCount(), otherOccurrences);
    EXPECT_EQ(on->GetIsoDimContentsCount(), 1);
    // The mark is put back as the first refused call found it, before the holder of the
    // intersection vertex goes out of scope.
    iv->SetLyingOn(KyrSubdBooleanFalse);
    parameters->_CurrentShell = nullptr;
  });
}

// One general level and the shape of journal expected at it. Below the level of the change the
// items stand directly in the journal; from that level on they come wrapped in a single nested
// one.
struct LocalDupRow {
  const char* name;
  int level;          // general level of the configuration
  bool throughLocal;  // the items come in one nested journal
};
// GoogleTest finds this function by argument lookup and prints the row's name in its messages,
// instead of the bytes of the struct.
void PrintTo(const LocalDupRow& row, std::ostream* os) { *os << row.name; }

class KyrVqVertexLocalDupTest : public KyrVqVertexSubdTest,
                                public ::testing::WithParamInterface<LocalDupRow> {};

TEST_P(KyrVqVertexLocalDupTest, FaceForm_JournalsThroughALocalJournalFromItsLevelOn) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrVqVertex* corner = brep_.Vertex(KyrMathPoint(0, 0, 0));
  KyrVqEdge* edge = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  // The frozen edge is what gives the duplication work to do; it belongs to the bottom face, the
  // face asked about.
  edge->SetStateBits(KyrOrxObject::kFrozen1);
  // The test holds its own reference to this configuration, which the journal and the session both
  // use. It is released at the end, after their last use.
  auto* configuration = new KyrSoftwareConfiguration(GetParam().level);
  KyrOrxJournalList journal(configuration);
  KyrSubdBoolean answer = KyrSubdBooleanUnset;
  KyrSubdFace* bottom = OccurrenceOn(corner, cube.faces[0])->GetEdge()->RetrieveFace();
  InSession(
      [&](KyrSubdParameters* parameters) {
        parameters->_SoftwareConfiguration = configuration;
        parameters->_Journal = &journal;
        parameters->_CurrentShell = cube.shells[0];
        parameters->_AllCellsExpected = 1;  // keep every item
        answer = corner->LocalDuplication(bottom, KyrSubdBooleanFalse, nullptr);
        // The journal is a local object of the test, so the session gives up its pointers to the
        // shell, the journal and the configuration before it ends.
        parameters->_CurrentShell = nullptr;
        parameters->_Journal = nullptr;
        parameters->_SoftwareConfiguration = nullptr;
      });
  EXPECT_EQ(answer, KyrSubdBooleanTrue) << "the bottom face holds the frozen edge";
  ASSERT_GT(journal.GetNumberOfChildren(), 0);
  const KyrOrxJournal* first = journal.Next();
  if (GetParam().throughLocal) {
    EXPECT_EQ(journal.GetNumberOfChildren(), 1);
    // The cast to a report list is a non-const member while the journal hands out const children,
    // so the constness is cast away for the question.
    EXPECT_NE(const_cast<KyrOrxJournal*>(first)->CastToReportList(), nullptr);
  } else {
    // Next without an argument gives the first child, and with a child the one after it. None of
    // the children may be a nested list at this level.
    for (const KyrOrxJournal* child = first; child; child = journal.Next(child))
      EXPECT_EQ(const_cast<KyrOrxJournal*>(child)->CastToReportList(), nullptr);
  }
  configuration->Release();
}

// The first two rows stand on either side of the change, one level below it and exactly at it; the
// third checks that the wrapping still holds at the level of the new form. GoogleTest accepts only
// letters, digits and underscores in test names, so the row names must keep to these.
INSTANTIATE_TEST_SUITE_P(
    Levels, KyrVqVertexLocalDupTest,
    ::testing::Values(
        LocalDupRow{"BelowRemEdgeOrders", KyrOrxVersionLevel_VqVtx_LocalDup_RemEdgeOrders - 1,
                    false},
        LocalDupRow{"AtRemEdgeOrders", KyrOrxVersionLevel_VqVtx_LocalDup_RemEdgeOrders, true},
        LocalDupRow{"New", KyrOrxVersionLevel_VqVtx_LocalDup_New, true}),
    [](const ::testing::TestParamInfo<LocalDupRow>& info) { return std::string(info.param.name); });

TEST_F(KyrVqVertexSubdTest, LocalDuplication_OldFormReturnsFalseOnAFrozenShell) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrVqVertex* corner = brep_.Vertex(KyrMathPoint(0, 0, 0));
  // Here the shell itself is frozen and not a single edge; the old form then answers FALSE.
  cube.shells[0]->SetStateBits(KyrOrxObject::kFrozen1);
  auto* configuration =
      new KyrSoftwareConfiguration(KyrOrxVersionLevel_VqVtx_LocalDup_New - 1);
  KyrSubdBoolean answer = KyrSubdBooleanUnset;
  InSession([&](KyrSubdParameters* parameters) {
    parameters->_SoftwareConfiguration = configuration;
    parameters->_CurrentShell = cube.shells[0];
    answer = corner->LocalDuplication(nullptr, KyrSubdBooleanFalse, nullptr);
    parameters->_CurrentShell = nullptr;
  });
  EXPECT_EQ(answer, KyrSubdBooleanFalse);
  // The freeze is undone so that the brep comes down with the shell in its usual state.
  cube.shells[0]->ClearStateBits(KyrOrxObject::kFrozen1);
  configuration->Release();
}

TEST_F(KyrVqVertexSubdTest, LocalDuplication_WireFormWithNothingFrozenDuplicatesNothing) {
  KyrVqWire* wire = brep_.MakeWire();
  KyrVqVertex* start = brep_.Vertex(KyrMathPoint(0, 0, 0));
  KyrSubdBoolean answer = KyrSubdBooleanUnset;
  InSession([&](KyrSubdParameters*) { answer = start->LocalDuplication(wire); });
  EXPECT_EQ(answer, KyrSubdBooleanFalse);
  InSession([&](KyrSubdParameters*) {
    // LocalDuplication has a wire form and a face form, so a bare null would not say which is
    // meant. The cast selects the wire form.
    EXPECT_EQ(SubdCodeOf([&] { start->LocalDuplication(static_cast<KyrVqWire*>(nullptr)); }),
              0x2000du);
  });
}

// A frozen edge of a wire at the vertex is touched and the given wire duplicated into the
// container body (it comes back itself): its own wire then holds a copy of the edge, another
// wire leaves the edge touched. The answer is TRUE only when the frozen edge is of the given wire.
TEST_F(KyrVqVertexSubdTest, LocalDuplication_WireFormAnswersWhetherTheFrozenEdgeIsOfTheWire) {
  // Both rounds build new breps, so the freeze, the marks and the duplicated edge of the first do
  // not reach the second.
  for (bool itsWire : {true, false}) {
    SCOPED_TRACE(itsWire ? "its wire" : "another wire");
    KyrTestBrep wires(factory_);
    KyrVqWire* wire = wires.MakeWire();
    KyrVqVertex* start = wires.Vertex(KyrMathPoint(0, 0, 0));
    KyrTestBrep elsewhere(factory_);
    KyrVqWire* other = elsewhere.MakeWire();
    // The edges of `of` in its order.
    auto edgesOf = [](KyrVqWire* of) {
      std::vector<KyrVqEdge*> edges;
      // The cell uses of a wire are counted from 1 up to and including their number.
      for (int i = 1; i <= of->GetNbCellUses(); ++i) edges.push_back(of->GetCellImpl(i)->CastToEdge());
      return edges;
    };
    KyrVqEdge* frozen = nullptr;
    for (KyrVqEdge* edge : edgesOf(wire)) {
      KyrVqVertex* from = nullptr;
      KyrVqVertex* to = nullptr;
      edge->GetVerticesImpl(&from, &to);
      // The first edge with the start vertex at either end is kept; the test for null stops a
      // later edge from replacing it.
      if (!frozen && (from == start || to == start)) frozen = edge;
    }
    ASSERT_NE(frozen, nullptr);
    frozen->SetStateBits(KyrOrxObject::kFrozen1);
    // The mark is cleared beforehand, so a touched edge at the end can only have been touched by
    // the duplication.
    frozen->SetTouched(false);
    KyrVqWire* given = itsWire ? wire : other;
    KyrSubdBoolean answer = KyrSubdBooleanUnset;
    InSession([&](KyrSubdParameters*) { answer = start->LocalDuplication(given); },
              wires.Body());
    EXPECT_EQ(answer, itsWire ? KyrSubdBooleanTrue : KyrSubdBooleanFalse);
    // The edges are read again from the wire after the call, since its own duplication replaces
    // the frozen one. Comparing pointers tells the original from a copy with the same ends.
    const std::vector<KyrVqEdge*> held = edgesOf(wire);
    const bool kept = std::find(held.begin(), held.end(), frozen) != held.end();
    EXPECT_EQ(kept, !itsWire) << "its wire takes a copy of the frozen edge";
    if (!itsWire) {
      EXPECT_TRUE(frozen->IsTouched());
    }
    frozen->ClearStateBits(KyrOrxObject::kFrozen1);
  }
}

TEST_F(KyrVqVertexSubdTest, RetrieveCuttingFaces_OneRecordPerFaceOfAnotherShell) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrVqVertex* corner = brep_.Vertex(KyrMathPoint(0, 0, 0));
  // Seen from another shell, the cube's three faces at the corner cut it; each face is met
  // through two occurrences and recorded once.
  KyrTestBrep elsewhere(factory_);
  KyrVqShell* other = elsewhere.MakeOpenShell();
  KyrSubdArrayMissingDataP records;
  // The call appends newly allocated records and the caller owns them, hence the loop that deletes
  // them below.
  corner->RetrieveCuttingFaces(other, &records);
  ASSERT_EQ(records.GetCount(), 3);
  for (int i = 0; i < records.GetCount(); ++i) {
    EXPECT_EQ(records[i]->GetShell(), cube.shells[0]);
    // A record made per face names no occurrence. RetrieveCuttingData is the counterpart that
    // makes one per occurrence and does name it.
    EXPECT_EQ(records[i]->GetOccurrence(), nullptr);
    EXPECT_NE(records[i]->GetParameter(), nullptr);
    // Comparing each record with those before it covers the three pairs of three records, so three
    // records with no equal pair are three different faces.
    for (int j = 0; j < i; ++j) EXPECT_NE(records[i]->GetFace(), records[j]->GetFace());
  }
  for (int i = 0; i < records.GetCount(); ++i) delete records[i];
  // Its own shell left out, the corner has no cutting face.
  KyrSubdArrayMissingDataP none;
  corner->RetrieveCuttingFaces(cube.shells[0], &none);
  EXPECT_EQ(none.GetCount(), 0);
  // Compared with itself, and with its own shell left out, the corner brings no new cutting face.
  EXPECT_EQ(corner->TestIfNewCuttingFaces(corner, cube.shells[0]), KyrSubdBooleanFalse);
  KyrVqVertex* lone = brep_.Vertex(KyrMathPoint(5, 5, 5));
  // The question has a direction: it asks whether the argument has cutting faces that the vertex
  // it is called on lacks. The lone vertex lacks the corner's faces, so the answer is TRUE; with
  // the two exchanged it is FALSE.
  EXPECT_EQ(lone->TestIfNewCuttingFaces(corner, other), KyrSubdBooleanTrue)
      << "this vertex has no cutting face, the other has";
  EXPECT_EQ(corner->TestIfNewCuttingFaces(lone, other), KyrSubdBooleanFalse);
  EXPECT_EQ(SubdCodeOf([&] { corner->RetrieveCuttingFaces(other, nullptr); }), 0x2000du);
}

// A state handed to the propagation and the state expected on the intersection vertex. In the rows
// of this table the two are equal, so the value has to be stored unchanged, the unset one
// included.
struct MultiConfusedRow {
  const char* name;
  KyrSubdBoolean state;
  KyrSubdBoolean stored;
};
void PrintTo(const MultiConfusedRow& row, std::ostream* os) { *os << row.name; }

class KyrVqVertexMultiConfusedTest : public KyrVqVertexSubdTest,
                                     public ::testing::WithParamInterface<MultiConfusedRow> {};

TEST_P(KyrVqVertexMultiConfusedTest, OnCutting_StoresTheTriStateOnTheIntersectionVertices) {
  // An intersection vertex that holds a confusion limit is not free: only its state changes.
  KyrVqVertex* vertex = brep_.Vertex(KyrMathPoint(4, 0, 0));
  KyrSubdIntersectionVertex iv;
  KyrSubdConfusionLimitVertex limit;
  limit.SetOriVsEdge(KyrSubdBooleanTrue);
  iv.SetConfusionLimit(0, &limit);
  // The intersection vertex is put straight into the list, without the link back to its class, so
  // it must also be taken out of the list by hand.
  vertex->GetSubdVertices().Add(&iv);
  vertex->PropagateMultiConfusedOnCutting(GetParam().state);
  EXPECT_EQ(iv.GetMultiConfused(), GetParam().stored);
  vertex->GetSubdVertices().Remove(&iv);
  // The limit is declared after the intersection vertex and is therefore destroyed first.
  // Unlinking it here keeps the intersection vertex from holding a pointer to a dead limit.
  iv.UnlinkConfusionLimit(0);
}

INSTANTIATE_TEST_SUITE_P(
    States, KyrVqVertexMultiConfusedTest,
    ::testing::Values(MultiConfusedRow{"True", KyrSubdBooleanTrue, KyrSubdBooleanTrue},
                      MultiConfusedRow{"False", KyrSubdBooleanFalse, KyrSubdBooleanFalse},
                      MultiConfusedRow{"Zero", static_cast<KyrSubdBoolean>(0),
                                       static_cast<KyrSubdBoolean>(0)},
                      MultiConfusedRow{"Unset", KyrSubdBooleanUnset, KyrSubdBooleanUnset}),
    [](const ::testing::TestParamInfo<MultiConfusedRow>& info) {
      return std::string(info.param.name);
    });

// At a box corner every bounding occurrence gets twin data recording the multi-confusion, and
// the face of each of its edge curves counts it: the three faces around the corner hold two of
// the corner's occurrences each, the three others none. FALSE takes the counts back down; a
// state the face count does not accept (UNSET) is the engine's internal error.
TEST_F(KyrVqVertexSubdTest, PropagateMultiConfusedOnTwin_RecordsOnTwinsAndCountsOnTheFaces) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrVqVertex* corner = brep_.Vertex(KyrMathPoint(0, 0, 0));
  ASSERT_EQ(corner->GetSubdVerticesCount(), 6);
  // Reads the count of each face through the corner's own occurrences, in the order of the cube's
  // faces. A face that the corner does not touch gives 0 without being asked.
  auto flattened = [&] {
    std::vector<int> counts;
    for (KyrVqFace* face : cube.faces) {
      int count = 0;
      for (int i = 0; i < corner->GetSubdVerticesCount(); ++i) {
        KyrSubdBoundingVertex* bounding = corner->GetSubdVertices()[i]->CastToBoundingVertex();
        KyrSubdBoundingFace* own = bounding->GetEdge()->RetrieveFace();
        // Two occurrences match a face through the corner. Both lead to that face, so it makes no
        // difference that the later match overwrites the earlier.
        if (own->GetClass() == face) count = own->GetFlattened();
      }
      counts.push_back(count);
    }
    return counts;
  };
  // Builds the expected counts in the same face order: with the value 2, the three faces around
  // the corner give 2 and the others 0.
  auto aroundTheCorner = [&](int value) {
    std::vector<int> counts;
    for (KyrVqFace* face : cube.faces) counts.push_back(OccurrenceOn(corner, face) ? value : 0);
    return counts;
  };
  // The order of the two states matters. TRUE raises the count of a face from 0 to 2, once for
  // each of its two occurrences of the corner, and FALSE then brings it from 2 back to 0.
  for (KyrSubdBoolean state : {KyrSubdBooleanTrue, KyrSubdBooleanFalse}) {
    SCOPED_TRACE(state == KyrSubdBooleanTrue ? "TRUE" : "FALSE");
    corner->PropagateMultiConfusedOnTwin(state);
    for (int i = 0; i < corner->GetSubdVerticesCount(); ++i) {
      KyrSubdBoundingVertex* bounding = corner->GetSubdVertices()[i]->CastToBoundingVertex();
      ASSERT_NE(bounding->GetTwinData(), nullptr);
      EXPECT_EQ(bounding->GetTwinData()->IsMultiConfused(), state);
    }
    EXPECT_EQ(flattened(), aroundTheCorner(state == KyrSubdBooleanTrue ? 2 : 0));
  }
  EXPECT_EQ(SubdCodeOf([&] { corner->PropagateMultiConfusedOnTwin(KyrSubdBooleanUnset); }),
            0x2000du);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrVqVertexSubdTest, ReportOnVertex_TouchesTheLoopsAndEdgesAroundACorner) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrVqVertex* corner = brep_.Vertex(KyrMathPoint(0, 0, 0));
  std::vector<KyrVqEdge*> edges;
  for (const KyrMathPoint& far : {KyrMathPoint(1, 0, 0), KyrMathPoint(0, 1, 0),
                                  KyrMathPoint(0, 0, 1)})
    edges.push_back(brep_.Edge(KyrMathPoint(0, 0, 0), far));
  // The marks are cleared after the cube is built, so that building it cannot account for what is
  // found after the report.
  for (KyrVqEdge* edge : edges) edge->SetTouched(false);
  InSession([&](KyrSubdParameters*) { corner->ReportOnVertex(); });
  for (KyrVqEdge* edge : edges) EXPECT_TRUE(edge->IsTouched());
  for (KyrVqFace* face : cube.faces) {
    if (!OccurrenceOn(corner, face)) continue;
    EXPECT_TRUE(KyrTestBrep::Loops(face)[0]->IsTouched());
  }
  // An edge of the opposite corner is not met.
  KyrVqEdge* far = brep_.Edge(KyrMathPoint(1, 1, 1), KyrMathPoint(1, 1, 0));
  far->SetTouched(false);
  // The report runs a second time, now with the distant edge's mark cleared, to show that its
  // reach ends at the cells around the corner.
  InSession([&](KyrSubdParameters*) { corner->ReportOnVertex(); });
  EXPECT_FALSE(far->IsTouched());
}

// Two intersection vertices of the corner on bounding vertices of two different adjacent pairs
// come back from their pairs' unification and are joined in one report ring.
TEST_F(KyrVqVertexSubdTest, ReportOnVertex_JoinsTheReportRingsOfThePairs) {
  brep_.MakeClosedCube();
  KyrVqVertex* corner = brep_.Vertex(KyrMathPoint(0, 0, 0));
  std::vector<KyrSubdBoundingVertex*> around;
  for (int i = 0; i < corner->GetSubdVerticesCount(); ++i)
    if (KyrSubdBoundingVertex* bounding = corner->GetSubdVertices()[i]->CastToBoundingVertex())
      around.push_back(bounding);
  ASSERT_GE(around.size(), 4u);
  KyrSubdBoundingVertex* first = around[0];
  KyrSubdBoundingVertex* second = nullptr;
  // The second occurrence must lie outside the first one's adjacent pair. Adjacency is asked from
  // both sides, so neither the neighbour of the first nor an occurrence that names the first as
  // its neighbour is taken.
  for (KyrSubdBoundingVertex* other : around)
    if (other != first && other != first->GetAdjacentVertex() && other->GetAdjacentVertex() != first)
      second = other;
  ASSERT_NE(second, nullptr);
  KyrSubdIntersectionVertex* a = nullptr;
  KyrSubdIntersectionVertex* b = nullptr;
  InSession([&](KyrSubdParameters*) {
    a = KyrSubdIntersectionVertex::LinkOnEdge(first, first);
    b = KyrSubdIntersectionVertex::LinkOnEdge(second, second);
    // Neither intersection vertex is in a report ring before the call, so a ring found afterwards
    // is the work of this report.
    ASSERT_EQ(a->GetReport(), nullptr);
    ASSERT_EQ(b->GetReport(), nullptr);
    corner->ReportOnVertex();
  });
  ASSERT_NE(a->GetReport(), nullptr);
  bool joined = false;
  // The walk follows the ring from the first vertex and ends when it comes back there or meets a
  // null. The second vertex may stand anywhere in between.
  for (KyrSubdIntersectionVertex* member = a->GetReport(); member && member != a;
       member = member->GetReport())
    joined = joined || member == b;
  EXPECT_TRUE(joined);
  EXPECT_EQ(a->GetClass(), b->GetClass());
  // The ring is taken apart before the deletion, so the vertex that is still to be deleted does
  // not point to one that has gone.
  for (KyrSubdIntersectionVertex* v : {a, b}) {
    v->ClearReportRing();
    v->IsolateAndDelete();
  }
}

TEST_F(KyrVqVertexSubdTest, TouchAround_TouchesOnlyTheFrozenEdges) {
  brep_.MakeClosedCube();
  KyrVqVertex* corner = brep_.Vertex(KyrMathPoint(0, 0, 0));
  KyrVqEdge* frozen = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrVqEdge* free = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(0, 1, 0));
  frozen->SetStateBits(KyrOrxObject::kFrozen1);
  // Both marks are cleared after the freeze, so a difference between the two edges can come from
  // TouchAround alone.
  frozen->SetTouched(false);
  free->SetTouched(false);
  InSession([&](KyrSubdParameters*) { corner->TouchAround(); });
  EXPECT_TRUE(frozen->IsTouched());
  EXPECT_FALSE(free->IsTouched());
  frozen->ClearStateBits(KyrOrxObject::kFrozen1);
  EXPECT_EQ(SubdCodeOf([&] { corner->TouchAround(); }), 0x2000du) << "no session";
}

TEST_F(KyrVqVertexSubdTest, IsProjectionOfExtremityWire_WithoutRecordsAnswersTheLevelDefault) {
  brep_.MakeClosedCube();
  KyrVqVertex* corner = brep_.Vertex(KyrMathPoint(0, 0, 0));
  KyrSubdBoolean answer = KyrSubdBooleanUnset;
  InSession([&](KyrSubdParameters*) { answer = corner->IsProjectionOfExtremityWire(); });
  EXPECT_EQ(answer, KyrSubdBooleanTrue) << "every level a configuration reaches is below 32000";
  // The default answer depends on the level of a configuration, and the vertex gets that from the
  // session; without a session the question cannot be answered and fails.
  EXPECT_EQ(SubdCodeOf([&] { corner->IsProjectionOfExtremityWire(); }), 0x2000du)
      << "no configuration outside a session";
}

TEST_F(KyrVqVertexSubdTest, ContactsAndCuttingData_WithoutIntersectionVertices) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrVqVertex* corner = brep_.Vertex(KyrMathPoint(0, 0, 0));
  KyrSubdBoundingVertex* bottom = OccurrenceOn(corner, cube.faces[0]);
  KyrSubdFace* face = bottom->GetEdge()->RetrieveFace();
  // RetrieveContactOn takes a face or an edge, so the null is cast to choose the face form. A null
  // face is answered with null and is not an error here.
  EXPECT_EQ(corner->RetrieveContactOn(static_cast<KyrSubdFace*>(nullptr)), nullptr);
  EXPECT_EQ(corner->RetrieveContactOn(face), nullptr);
  EXPECT_EQ(corner->RetrieveContactOn(bottom->GetEdge()), nullptr);
  EXPECT_EQ(corner->RetrieveIn(face), nullptr);

  // Cutting data names the occurrence at the cut, one record per bounding occurrence.
  KyrTestBrep elsewhere(factory_);
  KyrVqShell* other = elsewhere.MakeOpenShell();
  KyrSubdArrayMissingDataP records;
  // There are six records where RetrieveCuttingFaces gives three, because a face met through two
  // occurrences of the corner is recorded for each of them.
  corner->RetrieveCuttingData(other, &records);
  ASSERT_EQ(records.GetCount(), 6);
  for (int i = 0; i < records.GetCount(); ++i) {
    EXPECT_EQ(records[i]->GetShell(), cube.shells[0]);
    EXPECT_NE(records[i]->GetOccurrence(), nullptr);
    delete records[i];
  }
  // The faces of the shell given make no cutting data.
  KyrSubdArrayMissingDataP own;
  corner->RetrieveCuttingData(cube.shells[0], &own);
  EXPECT_EQ(own.GetCount(), 0);
  // The count is checked without stopping the test, so the loop still deletes whatever an
  // unexpected result may have put in the array.
  for (int i = 0; i < own.GetCount(); ++i) delete own[i];
  KyrSubdOccurence* at = nullptr;
  KyrSubdFace* cut = nullptr;
  KyrSurParam parameter;
  corner->RetrieveACuttingFace(other, at, cut, parameter);
  EXPECT_EQ(at, corner->GetSubdVertices()[0]);
  EXPECT_NE(cut, nullptr);
  // The same variables, filled by the call before, are passed again. Finding them null shows that
  // the call clears its outputs when no face cuts.
  corner->RetrieveACuttingFace(cube.shells[0], at, cut, parameter);
  EXPECT_EQ(at, nullptr);
  EXPECT_EQ(cut, nullptr);

  KyrSubdArrayFaceP extracted;
  // The shell has the opposite sense here: faces of the given shell are extracted, whereas the
  // calls above leave that shell out. The cube's shell therefore gives three faces and the foreign
  // shell none.
  corner->ExtractCuttingFaces(cube.shells[0], &extracted);
  EXPECT_EQ(extracted.GetCount(), 3) << "the three faces of the corner, each once";
  KyrSubdArrayFaceP none;
  corner->ExtractCuttingFaces(other, &none);
  EXPECT_EQ(none.GetCount(), 0);
}

TEST_F(KyrVqVertexSubdTest, CreateCuttingOnIncidentEdgeCurves_CutsEveryEdgeCurveLeavingACorner) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrVqVertex* corner = brep_.Vertex(KyrMathPoint(0, 0, 0));
  KyrVqVertex* other = brep_.Vertex(KyrMathPoint(6, 0, 0));
  KyrVqEdge* edge = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrVqEdge* far = brep_.Edge(KyrMathPoint(1, 1, 1), KyrMathPoint(1, 1, 0));
  // The shell's mark and the report marks of both edges are cleared first. The distant edge serves
  // as the control that must still read 0 at the end.
  cube.shells[0]->SetTouched(false);
  edge->SetReportDone(0);  // a new edge starts with its marks set
  far->SetReportDone(0);
  InSession([&](KyrSubdParameters*) { corner->CreateCuttingOnIncidentEdgeCurves(other); });
  // One intersection vertex of the other vertex on each of the six bounding occurrences.
  EXPECT_EQ(other->GetSubdVerticesCount(), 6);
  for (int i = 0; i < corner->GetSubdVerticesCount(); ++i) {
    KyrSubdBoundingVertex* bounding = corner->GetSubdVertices()[i]->CastToBoundingVertex();
    ASSERT_NE(bounding, nullptr);
    KyrSubdIntersectionVertex* iv = bounding->GetFirstOfClass();
    ASSERT_NE(iv, nullptr);
    EXPECT_EQ(iv->GetClass(), other);
  }
  EXPECT_EQ(edge->GetReportDone(), -1) << "the three report marks set together";
  EXPECT_EQ(far->GetReportDone(), 0);
  EXPECT_TRUE(cube.shells[0]->IsTouched());
  // The six intersection vertices made by the call are cleared from the other vertex before the
  // cube they lie on is destroyed.
  other->ClearSubd();
  EXPECT_EQ(SubdCodeOf([&] { corner->CreateCuttingOnIncidentEdgeCurves(nullptr); }), 0x2000du);
}

TEST_F(KyrVqVertexSubdTest, LocalDuplication_OldFormHandsItsDuplicatorOutInModeTrue) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrVqVertex* corner = brep_.Vertex(KyrMathPoint(0, 0, 0));
  brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(0, 1, 0))->SetStateBits(KyrOrxObject::kFrozen1);
  // One level below the new form selects the old one, which is the form under test.
  auto* configuration = new KyrSoftwareConfiguration(KyrOrxVersionLevel_VqVtx_LocalDup_New - 1);
  KyrVqSmartBodyDuplicator* smart = nullptr;
  KyrSubdBoolean answer = KyrSubdBooleanUnset;
  InSession([&](KyrSubdParameters* parameters) {
    parameters->_SoftwareConfiguration = configuration;
    parameters->_CurrentShell = cube.shells[0];
    answer = corner->LocalDuplication(nullptr, KyrSubdBooleanTrue, &smart);
    parameters->_CurrentShell = nullptr;
  });
  // The answer says whether the given face holds something frozen. No face is given, so it is
  // FALSE even though an edge at the corner is frozen and a duplicator was made.
  EXPECT_EQ(answer, KyrSubdBooleanFalse) << "no face asked";
  ASSERT_NE(smart, nullptr);
  // The duplicator is handed out with a reference that the caller must give back.
  smart->Release();
  configuration->Release();
}

TEST_F(KyrVqVertexSubdTest, DebugOperator_DumpsAVertexAndEndsTheLine) {
  brep_.MakeClosedCube();
  // The debug operator works on the interface of a cell and not on the cell itself, so the corner
  // is passed through its interface object.
  auto* corner = dynamic_cast<KyrVertex*>(KyrTestModel::Itf(brep_.Vertex(KyrMathPoint(0, 0, 0))));
  ASSERT_NE(corner, nullptr);
  KyrTopData data;
  KyrTopBooleanDebugOperator* debug = KyrCreateTopBooleanDebugOperator(&factory_, &data, nullptr);
  ASSERT_NE(debug, nullptr);
  int answer = -1;
  const std::string text = Printed([&] { answer = debug->DumpVertex(corner, 0); });
  EXPECT_EQ(answer, 0);
  // The vertex's own dump ends its OK line with one line break; the second one is added by the
  // operator.
  EXPECT_NE(text.find(" Vertices OK \n\n"), std::string::npos) << text;
  EXPECT_EQ(SubdCodeOf([&] { debug->DumpVertex(nullptr, 0); }), 0x2000du);
  // The creating function hands the operator over to the caller, who deletes it.
  delete debug;
}

TEST_F(KyrVqVertexSubdTest, ShellQueries_CommonEdgeUsedShellsAndFreeEdges) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrVqVertex* corner = brep_.Vertex(KyrMathPoint(0, 0, 0));
  KyrVqVertex* next = brep_.Vertex(KyrMathPoint(1, 0, 0));
  KyrVqVertex* opposite = brep_.Vertex(KyrMathPoint(1, 1, 1));
  KyrSubdEdge* common = corner->RetrieveCommonEdge(cube.shells[0], next);
  ASSERT_NE(common, nullptr);
  EXPECT_EQ(common->GetVqEdge(), brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0)));
  EXPECT_EQ(corner->RetrieveCommonEdge(cube.shells[0], opposite), nullptr);

  KyrSubdArrayBoundingVertexP used;
  KyrSubdArrayVqShellP inStep, distinct;
  // The first two arrays run in step, one entry for each of the six bounding occurrences with its
  // shell at the same index. The third names each shell once, so here it holds one.
  corner->ComputeUsedShells(&used, &inStep, &distinct);
  EXPECT_EQ(used.GetCount(), 6);
  EXPECT_EQ(inStep.GetCount(), 6);
  ASSERT_EQ(distinct.GetCount(), 1);
  EXPECT_EQ(distinct[0], cube.shells[0]);

  // In a closed shell every edge has its neighbour: no free edge at the corner.
  KyrSubdFace* bottom = OccurrenceOn(corner, cube.faces[0])->GetEdge()->RetrieveFace();
  KyrSubdArrayBoundingEdgeP first, second;
  InSession([&](KyrSubdParameters* parameters) {
    parameters->_CurrentShell = cube.shells[0];
    corner->RetrieveFreeEdges(bottom, nullptr, &first, &second);
    parameters->_CurrentShell = nullptr;
    // The shell was cleared just above while the session is still open, so the error comes from
    // the missing shell and not from a missing session.
    EXPECT_EQ(SubdCodeOf([&] { corner->RetrieveFreeEdges(bottom, nullptr, &first, &second); }),
              0x2000du)
        << "no current shell";
  });
  EXPECT_EQ(first.GetCount(), 0);
  EXPECT_EQ(second.GetCount(), 0);
}

TEST_F(KyrVqVertexSubdTest, WireQueries_AtAVertexOfAWire) {
  KyrVqWire* wire = brep_.MakeWire();
  KyrVqVertex* inner = brep_.Vertex(KyrMathPoint(1, 0, 0));
  KyrTestBrep elsewhere(factory_);
  KyrVqWire* stranger = elsewhere.MakeWire();
  EXPECT_EQ(inner->IsUsedBy(wire), KyrSubdBooleanTrue);
  EXPECT_EQ(inner->OnlyUsedBy(wire), KyrSubdBooleanTrue);
  EXPECT_EQ(inner->IsUsedBy(stranger), KyrSubdBooleanFalse);
  EXPECT_EQ(inner->OnlyUsedBy(stranger), KyrSubdBooleanFalse);
  KyrSubdArrayVqWireP wires;
  // The second argument names a wire to leave out; null leaves out none.
  inner->RetrieveIncidentWires(&wires, nullptr);
  EXPECT_EQ(wires.GetCount(), inner->GetSubdVerticesCount()) << "appended once per edge curve";
  for (int i = 0; i < wires.GetCount(); ++i) EXPECT_EQ(wires[i], wire);
  KyrSubdArrayVqWireP others;
  inner->RetrieveIncidentWires(&others, wire);
  EXPECT_EQ(others.GetCount(), 0) << "the wire left out";
}

TEST_F(KyrVqVertexSubdTest, RetrieveFreeEdges_FindsTheBorderOfAnOpenShell) {
  KyrVqShell* open = brep_.MakeOpenShell();  // the face x = 1 is missing
  KyrVqVertex* vertex = brep_.Vertex(KyrMathPoint(1, 0, 0));
  KyrVqFace* bottomFace = nullptr;
  // The height picks one face. With x = 1 missing, the faces z = 0 and y = 0 remain at this
  // vertex; the second reaches up to z = 1 and fails the limit of 0.5.
  for (KyrVqFace* face : brep_.Faces())
    if (OccurrenceOn(vertex, face) && face->GetBoundingBox().GetHigh().GetZ() < 0.5)
      bottomFace = face;
  ASSERT_NE(bottomFace, nullptr);
  KyrSubdFace* bottom = OccurrenceOn(vertex, bottomFace)->GetEdge()->RetrieveFace();
  KyrSubdArrayBoundingEdgeP onBottom, elsewhere;
  InSession([&](KyrSubdParameters* parameters) {
    parameters->_CurrentShell = open;
    vertex->RetrieveFreeEdges(bottom, nullptr, &onBottom, &elsewhere);
    parameters->_CurrentShell = nullptr;
  });
  // The edge from (1, 0, 0) up to (1, 0, 1) also borders the missing face, but it belongs to the
  // face y = 0 and so is not listed for the bottom. No second face is given, hence the empty
  // second list.
  ASSERT_EQ(onBottom.GetCount(), 1) << "the bottom edge along the missing face";
  EXPECT_EQ(onBottom[0]->GetVqEdge(), brep_.Edge(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0)));
  EXPECT_EQ(elsewhere.GetCount(), 0);

  // The free edges at common vertices of two faces: the lists of each vertex, as model edges.
  KyrSubdArrayVqVertexP vertices;
  vertices.Add(vertex);
  KyrSubdArrayVqEdgeP edges;
  InSession([&](KyrSubdParameters* parameters) {
    parameters->_CurrentShell = open;
    // The bottom face is passed as both faces, and its free edge still comes back once.
    KyrSubdFace::RetrieveFreeEdgesAtCommonVertices(bottom, bottom, vertices, edges);
    parameters->_CurrentShell = nullptr;
  });
  ASSERT_EQ(edges.GetCount(), 1);
  EXPECT_EQ(edges[0], onBottom[0]->GetVqEdge());
  EXPECT_TRUE(NoOwedMemberMet());
}

namespace {

// The creation of a new extremity is written only when exactly one edge at the vertex carries
// the kept-extremity position (8): then one item names every edge at the vertex as its parents
// and the vertex as its child; with none, or with two, nothing is written.
TEST_F(KyrVqVertexSubdTest, SetCreationOrderOnNewExtremity_OnlyForExactlyOneKeptPosition) {
  brep_.MakeClosedCube();
  KyrVqVertex* corner = brep_.Vertex(KyrMathPoint(0, 0, 0));
  // This gives the occurrences their twin data, which holds the position codes written below.
  corner->BecomeTwin();
  std::vector<KyrSubdBoundingVertex*> occurrences;
  for (int i = 0; i < corner->GetSubdVerticesCount(); ++i)
    if (KyrSubdBoundingVertex* bounding = corner->GetSubdVertices()[i]->CastToBoundingVertex())
      occurrences.push_back(bounding);
  ASSERT_GE(occurrences.size(), 2u);
  for (KyrSubdBoundingVertex* bounding : occurrences) ASSERT_NE(bounding->GetTwinData(), nullptr);
  for (int kept : {0, 1, 2}) {
    SCOPED_TRACE(kept);
    // The first occurrences, as many as the round asks for, get the code 8 and the rest the code
    // 1. In the round for one, six occurrences read 8, 1, 1, 1, 1, 1.
    for (size_t i = 0; i < occurrences.size(); ++i)
      occurrences[i]->GetTwinData()->SetPositionCode(static_cast<int>(i) < kept ? 8 : 1);
    // A new journal for each round, so the number of children counts what this round alone has
    // written.
    KyrOrxJournalList journal(configuration_.get());
    corner->SetCreationOrderOnNewExtremity(&journal);
    if (kept != 1) {
      EXPECT_EQ(journal.GetNumberOfChildren(), 0);
      continue;
    }
    ASSERT_EQ(journal.GetNumberOfChildren(), 1);
    auto* item = const_cast<KyrOrxJournal*>(journal.Next())->CastToReportItem();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetType(), KyrOrxJournal::Creation);
    // The parents are counted per occurrence: six at a cube corner, and not the three model edges.
    EXPECT_EQ(item->GetFirstObjs().Size(), static_cast<int>(occurrences.size()));
  }
  EXPECT_EQ(SubdCodeOf([&] { corner->SetCreationOrderOnNewExtremity(nullptr); }), 0x2000du);
  for (KyrSubdBoundingVertex* bounding : occurrences) bounding->CleanTwin(KyrSubdBooleanFalse);
}

}  // namespace

namespace {

// An intersection vertex on an edge that lies in no face (a wire's edge): from the dead-end
// level on the contact search passes over it and finds nothing; below it the search fails.
TEST_F(KyrVqVertexSubdTest, RetrieveContactOn_CarrierWithoutFaceSkippedFromTheDeadEndLevel) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrVqVertex* corner = brep_.Vertex(KyrMathPoint(0, 0, 0));
  KyrSubdFace* face = OccurrenceOn(corner, cube.faces[0])->GetEdge()->RetrieveFace();
  ASSERT_NE(face, nullptr);
  KyrSubdBoundingEdge* carrier = brep_.MakeWire()->GetFirstEdge();
  ASSERT_NE(carrier, nullptr);
  // Lying in no face is the property under test, so it is confirmed before the search runs.
  ASSERT_EQ(carrier->RetrieveFace(), nullptr);
  KyrSubdIntersectionVertex iv;
  iv.SetContainerAndDimension(carrier, 1);
  corner->GetSubdVertices().Add(&iv);  // listed without the class link
  struct Row {
    const char* name;
    int level;
    // The error number expected from the search, 0 meaning that it ends without an error.
    unsigned code;
  };
  const Row rows[] = {
      {"at the dead-end level", KyrOrxVersionLevel_Extrude_AllowIntersectingInDeadEnd, 0},
      {"below it", KyrOrxVersionLevel_Extrude_AllowIntersectingInDeadEnd - 1, 0x2000du},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    auto* configuration = new KyrSoftwareConfiguration(row.level);
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      parameters->_SoftwareConfiguration = configuration;
      // The result starts as a real pointer, so the null expected below must have been returned by
      // the search.
      KyrSubdIntersectionVertex* found = &iv;
      EXPECT_EQ(SubdCodeOf([&] { found = corner->RetrieveContactOn(face); }), row.code);
      if (row.code == 0) {
        EXPECT_EQ(found, nullptr);
      }
      parameters->_SoftwareConfiguration = nullptr;
    });
    configuration->Release();
  }
  // The intersection vertex is a local object. It leaves the corner's list and lets go of its edge
  // before it is destroyed, so that no cell keeps a pointer to it.
  corner->GetSubdVertices().Remove(&iv);
  iv.SetContainerAndDimension(nullptr, -1);
}

}  // namespace

namespace {

// A vertex whose only occurrence is an intersection vertex lying on a corner of the cube: its
// shells are the corner's, found by following the corner once; the corner's own walk meets that
// intersection vertex again and does not come back.
TEST_F(KyrVqVertexSubdTest, RetrieveShells_FollowsTheVertexItLiesOnOnce) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrVqVertex* corner = brep_.Vertex(KyrMathPoint(0, 0, 0));
  KyrVqVertex* lying = brep_.Vertex(KyrMathPoint(7, 0, 0));
  KyrSubdBoundingVertex* on = OccurrenceOn(corner, cube.faces[0]);
  ASSERT_NE(on, nullptr);
  LyingIV iv(on, lying);
  // Both directions are asked. From the lying vertex the shell is reached through the corner; from
  // the corner it is reached directly, and the intersection vertex met on the way must neither add
  // the shell twice nor send the walk round in circles.
  for (KyrVqVertex* vertex : {lying, corner}) {
    KyrSubdArrayVqShellP shells;
    vertex->RetrieveShells(&shells);
    ASSERT_EQ(shells.GetCount(), 1);
    EXPECT_EQ(shells[0], cube.shells[0]);
  }
}

}  // namespace

// A corner's engine vertices in one face: the two that end the face's loop edges at the corner
// for each of the three faces through it, none for the three faces away from it; the array keeps
// what it held, and a null face or one of no model face adds nothing.
TEST_F(KyrVqVertexSubdTest, SubdVerticesInAFace_TheTwoLoopEndsOfEachFaceThroughTheCorner) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrVqVertex* corner = brep_.Vertex(KyrMathPoint(0, 0, 0));
  ASSERT_EQ(corner->GetSubdVerticesCount(), 6);
  int total = 0;
  for (KyrVqFace* face : cube.faces) {
    const KyrMathBox box = face->GetBoundingBox();
    const bool atCorner =
        box.GetLow().GetX() < 0.5 && box.GetLow().GetY() < 0.5 && box.GetLow().GetZ() < 0.5;
    KyrSubdArrayOccurenceP found;
    found.Add(nullptr);  // what the array held stays in front
    corner->GetSubdVertices(static_cast<KyrFace*>(face->GetInterface()), found);
    // The null put in front counts too: a face through the corner gives 1 + 2 = 3 entries, and a
    // face away from it leaves 1.
    ASSERT_EQ(found.GetCount(), atCorner ? 3 : 1);
    EXPECT_EQ(found[0], nullptr);
    for (int i = 1; i < found.GetCount(); ++i) {
      KyrSubdBoundingVertex* bounding = found[i]->CastToBoundingVertex();
      ASSERT_NE(bounding, nullptr);
      EXPECT_EQ(bounding->GetEdge()->RetrieveFace()->GetClass(), face);
      EXPECT_EQ(bounding->GetVqVertex(), corner);
    }
    // The entry that the array held before is taken off, so the sum counts engine vertices alone:
    // three faces with two each make 6.
    total += found.GetCount() - 1;
  }
  EXPECT_EQ(total, 6) << "every engine vertex of the corner in exactly one face";
  KyrSubdArrayOccurenceP none;
  corner->GetSubdVertices(nullptr, none);
  EXPECT_EQ(none.GetCount(), 0);
}
