// What the shell's missing-intersection steps ask of an intersection vertex: the edge on which
// two missing vertices are compared, the not-missing test of a point solution, the faces that
// take an inserted missing vertex, and the closing of missing vertices across the gap of the
// model or by projection, up to where each answers without coupling.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "KyrGeoFactory.h"
#include "KyrCartesianPoint.h"
#include "KyrMathPoint.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayMissingDataP.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdCuttingData.h"
#include "KyrSubdEdge.h"
#include "KyrSubdIntersectionTest.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdOperation.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestSessionConfiguration.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"

using namespace KyrSubdIntersectionTest;

namespace {

// A closed unit cube (or the cube without its face x = 1) whose engine edges carry the vertices
// of the tests.
class KyrSubdIVMissingGapTest : public OwedMembersCheck {
 protected:
  void SetUp() override {
    OwedMembersCheck::SetUp();
    SetFactory(&factory_);
  }
  // The two engine edges of the model edge from `a` to `b`.
  KyrSubdEdge* EngineEdge(const KyrMathPoint& a, const KyrMathPoint& b, int index) {
    // The edge is looked up by its two end points, and the index picks one of its engine edges. In
    // the closed cube index 0 and 1 give the two sides of an edge. A border edge of the open shell
    // has a single engine edge, so only index 0 is valid there.
    KyrVqEdge* edge = brep_.Edge(a, b);
    return edge->GetSubdEdges()[index];
  }
  // Runs `work` in a boolean (or projection) session whose current shell is `shell`.
  void InShell(KyrVqShell* shell, const std::function<void(KyrSubdParameters*)>& work,
               KyrSubdOperation operation = KyrSubdOperationUnion) {
    KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters* parameters) {
      // The configuration is a local of the session's lambda, so it lives exactly as long as the
      // work that runs under it.
      KyrTestModel::SessionConfiguration configuration(parameters);
      parameters->_OperationType = operation;
      // The current shell is set before the work starts, because several of the tested methods
      // compare it with the shell they are given. Null is a valid argument here and gives a
      // session without a current shell.
      parameters->_CurrentShell = shell;
      work(parameters);
      parameters->_CurrentShell = nullptr;
    });
  }

  // The factory is declared before the model that is built on it. Members are constructed in this
  // order and destroyed in reverse, so the model never outlives its factory.
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

// A vertex placed inside an edge for the length of a scope.
struct InsideEdge {
  // The vertex is held by value, so its address stays fixed for the whole scope. Edges, report
  // rings and bounding links can point at it until the destructor takes it out.
  KyrSubdIntersectionVertex vertex;
  explicit InsideEdge(KyrSubdEdge* edge, KyrVqVertex* model = nullptr) {
    vertex.SetCuttingKind(7);
    vertex.LinkOnEdgeByKind(edge);
    // Without a model argument the class stays null. The tests use that for a vertex that lies on
    // an edge but has no model vertex.
    vertex.SetClass(model);
  }
  ~InsideEdge() {
    // The body of the destructor runs before the member itself is destroyed. Support point, report
    // ring, class and container are all let go here, while the vertex is still whole; otherwise
    // the edge and the ring partners would be left with a pointer to a dead vertex.
    vertex.SetSupportPoint(nullptr);
    vertex.ClearReportRing();
    vertex.SetClass(nullptr);
    vertex.RemoveFromContainer();
  }
  // A copy would have a vertex at another address, while the edge and the ring know only the first
  // one, and both destructors would then try to unlink. Copying is therefore ruled out.
  InsideEdge(const InsideEdge&) = delete;
  InsideEdge& operator=(const InsideEdge&) = delete;
};

// ---- The edge on which two missing vertices are compared ------------------------------------

TEST_F(KyrSubdIVMissingGapTest, FindMissingPairEdge_TheEdgeAndTheVerticesToCompare) {
  KyrVqShell* shell = brep_.MakeClosedCube().shells[0];
  const KyrMathPoint o(0, 0, 0), x(1, 0, 0), y(0, 1, 0), z(0, 0, 1), xy(1, 1, 0);
  // These two are the engine edges of one model edge, one for each of the faces that meet there.
  // The other three edges below belong to three different model edges.
  KyrSubdEdge* bottom0 = EngineEdge(o, x, 0);
  KyrSubdEdge* bottom1 = EngineEdge(o, x, 1);
  KyrSubdEdge* side = EngineEdge(o, y, 0);
  KyrSubdEdge* vertical = EngineEdge(o, z, 0);
  KyrSubdEdge* far = EngineEdge(x, xy, 0);
  // The second row needs two distinct engine edges; were they the same, it would only repeat the
  // first row.
  ASSERT_NE(bottom0, bottom1);

  struct Row {
    const char* name;
    KyrSubdEdge* vEdge;
    KyrSubdEdge* wEdge;
    KyrSubdEdge* vReportEdge;  // v's report ring holds a vertex on it (null: none)
    KyrSubdEdge* wReportEdge;
    KyrSubdEdge* answer;
    // These are indices into the array of named vertices built in the loop, and -1 stands for an
    // expected null.
    int first;   // 0 v, 1 w, 2 v's report, 3 w's report
    int second;
  };
  // In the third row w lies on another model edge, but its report lies on v's edge, so the pair is
  // v and w's report (0 and 3). In the fourth neither vertex shares an edge with the other, yet
  // both reports lie on the vertical edge, so the reports are compared (2 and 3). In the second
  // row the answer is v's engine edge, not w's.
  const Row rows[] = {
      {"inside one edge", bottom0, bottom0, nullptr, nullptr, bottom0, 0, 1},
      {"on the two engine edges of one model edge", bottom0, bottom1, nullptr, nullptr, bottom0,
       0, 1},
      {"w reported onto v's edge", bottom0, far, nullptr, bottom0, bottom0, 0, 3},
      {"their reports on one edge", side, far, vertical, vertical, vertical, 2, 3},
      {"on edges of two model edges", side, far, nullptr, nullptr, nullptr, -1, -1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    InsideEdge v(row.vEdge), w(row.wEdge);
    // The reports are declared after v and w and so are destroyed first. Each one clears its ring
    // while its partner is still alive.
    std::unique_ptr<InsideEdge> vReport, wReport;
    if (row.vReportEdge) {
      vReport = std::make_unique<InsideEdge>(row.vReportEdge);
      // A report is set in both directions, so that v and its report form a ring of two and either
      // can be reached from the other.
      v.vertex.SetReport(&vReport->vertex);
      vReport->vertex.SetReport(&v.vertex);
    }
    if (row.wReportEdge) {
      wReport = std::make_unique<InsideEdge>(row.wReportEdge);
      w.vertex.SetReport(&wReport->vertex);
      wReport->vertex.SetReport(&w.vertex);
    }
    // The entries for absent reports are null. Rows that expect index 2 or 3 also supply that
    // report, so a null entry is never the expected vertex by accident.
    KyrSubdIntersectionVertex* named[4] = {&v.vertex, &w.vertex,
                                          vReport ? &vReport->vertex : nullptr,
                                          wReport ? &wReport->vertex : nullptr};
    // Both outputs start at v instead of null. In the last row, where null is expected, the check
    // then passes only if the call has really written them.
    KyrSubdIntersectionVertex* first = &v.vertex;
    KyrSubdIntersectionVertex* second = &v.vertex;
    KyrSubdEdge* found =
        KyrSubdIntersectionVertex::FindMissingPairEdge(&v.vertex, shell, &w.vertex, first, second);
    EXPECT_EQ(found, row.answer);
    EXPECT_EQ(first, row.first < 0 ? nullptr : named[row.first]);
    EXPECT_EQ(second, row.second < 0 ? nullptr : named[row.second]);
  }

  // A shell must be given and both vertices be live.
  InsideEdge v(bottom0), w(bottom1);
  KyrSubdIntersectionVertex* first = nullptr;
  KyrSubdIntersectionVertex* second = nullptr;
  // Each of the two calls leaves out one argument and keeps the others valid, so the abort can
  // only come from the shell in the first and from the second vertex in the next.
  EXPECT_EQ(SubdCodeOf([&] {
              KyrSubdIntersectionVertex::FindMissingPairEdge(&v.vertex, nullptr, &w.vertex, first,
                                                             second);
            }),
            kAbort);
  EXPECT_EQ(SubdCodeOf([&] {
              KyrSubdIntersectionVertex::FindMissingPairEdge(&v.vertex, shell, nullptr, first,
                                                             second);
            }),
            kAbort);
}

// ---- Not missing, and the faces of an inserted vertex ----------------------------------------

TEST_F(KyrSubdIVMissingGapTest, IsNotMissingOn_APlainPointInsideAnEdgeIsMissing) {
  KyrVqShell* shell = brep_.MakeClosedCube().shells[0];
  KyrSubdEdge* bottom = EngineEdge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0), 0);
  KyrVqVertex* model = brep_.Vertex(KyrMathPoint(0.5, 0, 0));
  KyrVqEdge* modelEdge = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  struct Row {
    const char* name;
    bool inside;       // the vertex lies inside the bottom edge
    // The number is turned into a topology pointer in the loop. A shell, a face and null are
    // accepted, while a model edge aborts.
    int on;            // 0 null, 1 the shell, 2 a model face, 3 a model edge
    unsigned code;
  };
  const Row rows[] = {
      {"on nothing, against the shell", false, 1, 0},
      {"inside an edge, nothing to cut across, against the shell", true, 1, 0},
      {"inside an edge, against its face", true, 2, 0},
      {"inside an edge, against nothing", true, 0, 0},
      {"against a model edge", true, 3, kAbort},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::unique_ptr<InsideEdge> placed;
    // This vertex gets neither a container nor a model vertex. It serves the row that lies on
    // nothing and is replaced by the placed one when the row asks for a vertex inside the edge.
    KyrSubdIntersectionVertex loose;
    KyrSubdIntersectionVertex* v = &loose;
    if (row.inside) {
      placed = std::make_unique<InsideEdge>(bottom, model);
      v = &placed->vertex;
    }
    KyrVqTopology* on = row.on == 1   ? static_cast<KyrVqTopology*>(shell)
                        : row.on == 2 ? static_cast<KyrVqTopology*>(brep_.Faces()[0])
                        : row.on == 3 ? static_cast<KyrVqTopology*>(modelEdge)
                                      : nullptr;
    // The answer starts unset, so a false found afterwards was written by the call and is not a
    // leftover.
    KyrSubdBoolean answer = KyrSubdBooleanUnset;
    const unsigned code = SubdCodeOf([&] {
      InShell(shell, [&](KyrSubdParameters*) { answer = v->IsNotMissingOn(on); });
    });
    EXPECT_EQ(code, row.code);
    // After an abort the assignment never took place and the answer is still unset, so it is
    // checked only for rows that expect code 0.
    if (!row.code) {
      EXPECT_EQ(answer, KyrSubdBooleanFalse);
    }
  }
}

// The vertex's own face is marked in both passes. The face on the other side of the edge is marked
// only when the session has a current shell, and a face that does not touch the edge stays
// unmarked.
TEST_F(KyrSubdIVMissingGapTest, InsertMissingOnFaces_MarksTheFacesOnBothSidesOfTheEdge) {
  KyrVqShell* shell = brep_.MakeClosedCube().shells[0];
  KyrSubdEdge* bottom0 = EngineEdge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0), 0);
  KyrSubdEdge* bottom1 = EngineEdge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0), 1);
  KyrSubdBoundingFace* mine = bottom0->RetrieveFace();
  KyrSubdBoundingFace* across = bottom1->RetrieveFace();
  // This edge runs along y = 1, z = 1 and the bottom edge along y = 0, z = 0. The cube faces that
  // meet at one are not those that meet at the other, so this face is a fair control.
  KyrSubdBoundingFace* other =
      EngineEdge(KyrMathPoint(1, 1, 1), KyrMathPoint(0, 1, 1), 0)->RetrieveFace();
  ASSERT_NE(mine, across);
  ASSERT_NE(other, mine);
  ASSERT_NE(other, across);
  for (const bool withShell : {false, true}) {
    SCOPED_TRACE(withShell ? "with the current shell" : "without current shell");
    // The marks outlive a pass, so all three are reset first; otherwise the second pass could
    // succeed on what the first one left.
    for (KyrSubdBoundingFace* face : {mine, across, other}) face->SetHomogenizeMark(-1);
    InsideEdge v(bottom0);
    InShell(withShell ? shell : nullptr,
            [&](KyrSubdParameters*) { KyrSubdIntersectionVertex::InsertMissingOnFaces(&v.vertex); });
    EXPECT_EQ(mine->GetHomogenize(), KyrSubdBooleanTrue);
    EXPECT_EQ(across->GetHomogenize(), withShell ? KyrSubdBooleanTrue : KyrSubdBooleanFalse);
    EXPECT_EQ(other->GetHomogenize(), KyrSubdBooleanFalse);
  }
  KyrSubdIntersectionVertex loose;  // not inside an edge
  EXPECT_EQ(SubdCodeOf([&] {
              InShell(shell, [&](KyrSubdParameters*) {
                KyrSubdIntersectionVertex::InsertMissingOnFaces(&loose);
              });
            }),
            kAbort);
}

// ---- Closing across the gap ------------------------------------------------------------------

// An exact cube has no gap: a vertex alone on its edge is never coupled across it.
TEST_F(KyrSubdIVMissingGapTest, AloneUsingGap_AnEdgeWithoutGapIsNeverUsed) {
  KyrVqShell* shell = brep_.MakeClosedCube().shells[0];
  KyrSubdEdge* bottom = EngineEdge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0), 0);
  KyrVqVertex* model = brep_.Vertex(KyrMathPoint(0.5, 0, 0));
  InsideEdge v(bottom, model);
  // The count is taken after v was linked and so includes it. Any vertex added by the calls below
  // would raise it.
  const int contents = bottom->GetLowerDimContentsCount();
  InShell(shell, [&](KyrSubdParameters* parameters) {
    // -1 is the closing's answer for no coupling, and the solving call reports the same outcome as
    // false. Both must also leave the session's current shell as it was.
    EXPECT_EQ(KyrSubdIntersectionVertex::CloseAloneMissingUsingGap(&v.vertex, shell), -1);
    EXPECT_EQ(KyrSubdIntersectionVertex::SolveAloneMissing(&v.vertex, shell),
              KyrSubdBooleanFalse);
    EXPECT_EQ(parameters->_CurrentShell, shell);
  });
  EXPECT_EQ(bottom->GetLowerDimContentsCount(), contents);  // nothing deposited

  // The shell must be the treated one, and the vertex needs a model vertex and an edge.
  InsideEdge bare(bottom);
  KyrSubdIntersectionVertex loose;
  struct Row {
    const char* name;
    KyrSubdIntersectionVertex* vertex;
    bool treated;
  };
  const Row rows[] = {
      {"another shell than the treated one", &v.vertex, false},
      {"no model vertex", &bare.vertex, true},
      {"no container", &loose, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(SubdCodeOf([&] {
                // The untreated row runs with no current shell at all, so the shell handed to the
                // call differs from the session's. The case of two real shells that differ is
                // covered in the pair test.
                InShell(row.treated ? shell : nullptr, [&](KyrSubdParameters*) {
                  KyrSubdIntersectionVertex::CloseAloneMissingUsingGap(row.vertex, shell);
                });
              }),
              kAbort);
  }
}

// Four sets of records go through both the closing and the comparing call. Three of them give no
// pair, which is -1 from the first and false from the second, and a null record aborts. The
// contents of the edge stay the same in all four.
TEST_F(KyrSubdIVMissingGapTest, PairUsingGap_RecordsThatCannotPairGiveNothing) {
  KyrVqShell* shell = brep_.MakeClosedCube().shells[0];
  KyrSubdEdge* bottom0 = EngineEdge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0), 0);
  KyrSubdEdge* bottom1 = EngineEdge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0), 1);
  KyrVqEdge* modelEdge = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  // These two shells only label the records. Neither is the treated shell, which stays the cube's
  // own.
  KyrVqShell* otherA = brep_.Body()->CreateShellInContainer(3);
  KyrVqShell* otherB = brep_.Body()->CreateShellInContainer(3);
  KyrSubdFace* face = bottom0->RetrieveFace();
  KyrSubdBoundingVertex* cut = bottom0->GetStart();
  KyrSubdFace* faceAcross = bottom1->RetrieveFace();
  KyrSubdBoundingVertex* cutAcross = bottom1->GetEnd();
  // The two vertices stand at 0.25 and 0.75 on opposite sides of one model edge, each with a model
  // vertex of its own.
  InsideEdge v0(bottom0, brep_.Vertex(KyrMathPoint(0.25, 0, 0)));
  InsideEdge v1(bottom1, brep_.Vertex(KyrMathPoint(0.75, 0, 0)));

  struct Row {
    const char* name;
    bool ownRecord;  // v0's model vertex has a record
    KyrVqShell* shell0;
    KyrVqShell* shell1;
    bool nullRecord;
    unsigned code;
  };
  const Row rows[] = {
      {"no record of the first vertex", false, otherA, otherA, false, 0},
      {"records of two shells", true, otherA, otherB, false, 0},
      {"two records of one face", true, otherA, otherA, false, 0},
      {"a null record", true, otherA, otherA, true, kAbort},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSubdArrayMissingDataP own, others;
    // Records of two shells are on two faces, so that only their shells keep them apart.
    KyrSubdFace* otherFace = row.shell0 != row.shell1 ? faceAcross : face;
    KyrSubdBoundingVertex* otherCut = row.shell0 != row.shell1 ? cutAcross : cut;
    // In the first row this array stays empty, so v0 has nothing to offer for a pair even though
    // the other array holds a valid record.
    if (row.ownRecord) own.Add(new KyrSubdCuttingData(row.shell0, face, cut, nullptr));
    others.Add(row.nullRecord ? nullptr
                              : new KyrSubdCuttingData(row.shell1, otherFace, otherCut, nullptr));
    int answer = 0;
    KyrSubdBoolean compared = KyrSubdBooleanUnset;
    const int contents0 = bottom0->GetLowerDimContentsCount();
    const unsigned code = SubdCodeOf([&] {
      InShell(shell, [&](KyrSubdParameters*) {
        // Both calls read the same two arrays inside one session, so the code covers the two
        // together. An abort in the first would skip the second.
        answer = KyrSubdIntersectionVertex::CloseMissingPairUsingGap(&v0.vertex, &v1.vertex,
                                                                     modelEdge, shell, &own,
                                                                     &others);
        compared = v0.vertex.CompareMissingUsingGap(&v1.vertex, modelEdge, &own, &others);
      });
    });
    EXPECT_EQ(code, row.code);
    if (!row.code) {
      EXPECT_EQ(answer, -1);
      EXPECT_EQ(compared, KyrSubdBooleanFalse);
    }
    // This is checked outside the condition on the code, so it also holds for the aborted row: the
    // failure must not leave a vertex behind on the edge.
    EXPECT_EQ(bottom0->GetLowerDimContentsCount(), contents0);  // nothing deposited
    // The records were made with new in this loop and are deleted here, after the last use of the
    // arrays. Deleting the null record has no effect.
    for (int i = 0; i < own.GetCount(); ++i) delete own[i];
    for (int i = 0; i < others.GetCount(); ++i) delete others[i];
  }

  // Arguments: the second vertex, the model edge (a model vertex is no edge), the treated shell.
  KyrSubdArrayMissingDataP none;
  EXPECT_EQ(SubdCodeOf([&] {
              InShell(shell, [&](KyrSubdParameters*) {
                KyrSubdIntersectionVertex::CloseMissingPairUsingGap(&v0.vertex, nullptr, modelEdge,
                                                                    shell, &none, &none);
              });
            }),
            kAbort);
  // The argument is a valid model topology but a vertex, so the abort comes from its kind and not
  // from a null.
  EXPECT_EQ(SubdCodeOf([&] {
              InShell(shell, [&](KyrSubdParameters*) {
                v0.vertex.CompareMissingUsingGap(&v1.vertex, v0.vertex.GetVqVertex(), &none,
                                                 &none);
              });
            }),
            kAbort);
  // The session treats one shell and the call names another. Both exist, so it is the mismatch
  // itself that aborts.
  EXPECT_EQ(SubdCodeOf([&] {
              InShell(otherA, [&](KyrSubdParameters*) {
                KyrSubdIntersectionVertex::CloseMissingPairUsingGap(&v0.vertex, &v1.vertex,
                                                                    modelEdge, shell, &none,
                                                                    &none);
              });
            }),
            kAbort);
}

// ---- Closing by projection -------------------------------------------------------------------

TEST_F(KyrSubdIVMissingGapTest, AloneByProjection_AnswersBeforeTheSearch) {
  KyrVqShell* open = brep_.MakeOpenShell();  // the face x = 1 is missing
  KyrSubdEdge* free = nullptr;
  // This edge lies between the faces y = 0 and z = 0, which the open shell keeps, so it still has
  // an adjacent engine edge.
  KyrSubdEdge* shared = EngineEdge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0), 0);
  KyrVqEdge* border = brep_.Edge(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0));
  free = border->GetSubdEdges()[0];
  // With the face x = 1 gone, only the face z = 0 still uses this edge. The count of 1 is what
  // makes it a free edge, with nothing across it to project onto.
  ASSERT_EQ(border->GetSubdEdgesCount(), 1);
  KyrVqVertex* model = brep_.Vertex(KyrMathPoint(0.5, 0, 0));

  struct Row {
    const char* name;
    KyrSubdEdge* edge;
    bool bothLinks;
    std::string owed;  // the marker met ("" when it answers -1 before the search)
  };
  const Row rows[] = {
      {"both bounding links taken", shared, true, ""},
      {"a free edge of the shell", free, false, ""},
      {"an edge with an adjacent edge, nothing projected there", shared, false, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The record of owed members is cleared per row, so the check at the end of the row speaks for
    // that row alone.
    ForgetOwedMembersMet();
    InsideEdge v(row.edge, model);
    v.vertex.SetSupportPoint(factory_.CreateCartesianPoint(KyrMathPoint(0.5, 0, 0)));
    KyrSubdBoundingVertex a, b;
    if (row.bothLinks) {
      // Both directions, 1 and -1, are filled, which leaves the vertex no open side to close.
      v.vertex.SetBoundingLink(1, &a);
      v.vertex.SetBoundingLink(-1, &b);
    }
    int answer = 0;
    // Both outputs start at a real vertex, so the null expected below shows that the calls reset
    // them even when they find nothing.
    KyrSubdIntersectionVertex* other = &v.vertex;
    KyrSubdIntersectionVertex* created = &v.vertex;
    KyrSubdBoolean solved = KyrSubdBooleanUnset;
    const std::string owed = OwedMemberOf([&] {
      InShell(open, [&](KyrSubdParameters*) {
        answer = KyrSubdIntersectionVertex::CloseAloneMissingByProjection(&v.vertex, open, other);
        solved = KyrSubdIntersectionVertex::SolveAloneMissingForProjection(&v.vertex, open,
                                                                           created);
      }, KyrSubdOperationProjection);
    });
    EXPECT_EQ(owed, row.owed);
    if (row.owed.empty()) {
      EXPECT_EQ(answer, -1);
      EXPECT_EQ(other, nullptr);
      EXPECT_EQ(solved, KyrSubdBooleanFalse);
      EXPECT_EQ(created, nullptr);
      EXPECT_TRUE(NoOwedMemberMet());
    }
    // The vertices a and b are declared after v and destroyed before it, so v must drop its links
    // to them here. For rows that set no links this changes nothing.
    v.vertex.SetBoundingLink(1, nullptr);
    v.vertex.SetBoundingLink(-1, nullptr);
  }
  ForgetOwedMembersMet();
}

// Vertex a stays on one side of the inner edge, while the candidate b lies first on the free edge
// and then on the other side of a's own edge. Both share one model vertex, and both rows give
// false with outcome 1.
TEST_F(KyrSubdIVMissingGapTest, MissingByProjection_AnswersBeforeTheSplitTest) {
  KyrVqShell* open = brep_.MakeOpenShell();
  KyrVqEdge* border = brep_.Edge(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0));
  KyrVqEdge* inner = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrVqVertex* model = brep_.Vertex(KyrMathPoint(0.5, 0, 0));
  InsideEdge a(inner->GetSubdEdges()[1], model);
  a.vertex.SetSupportPoint(factory_.CreateCartesianPoint(KyrMathPoint(0.5, 0, 0)));
  struct Row {
    const char* name;
    KyrVqEdge* cell;
    std::string owed;
  };
  const Row rows[] = {
      {"the candidate on a free edge", border, ""},
      {"the candidate on an edge with an adjacent edge, nothing projected there", inner, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ForgetOwedMembersMet();
    InsideEdge b(row.cell->GetSubdEdges()[0], model);
    b.vertex.SetSupportPoint(factory_.CreateCartesianPoint(KyrMathPoint(0.5, 0, 0)));
    // The outcome starts at 0 and is expected to be 1, so the call must write it even though its
    // answer is false.
    int outcome = 0;
    KyrSubdBoolean answer = KyrSubdBooleanUnset;
    const std::string owed = OwedMemberOf([&] {
      InShell(open, [&](KyrSubdParameters*) {
        answer = a.vertex.CompareMissingForProjection(&b.vertex, row.cell, 0.0, outcome);
      }, KyrSubdOperationProjection);
    });
    EXPECT_EQ(owed, row.owed);
    if (row.owed.empty()) {
      EXPECT_EQ(answer, KyrSubdBooleanFalse);
      EXPECT_EQ(outcome, 1);
      EXPECT_TRUE(NoOwedMemberMet());
    }
  }
  ForgetOwedMembersMet();
  // The candidate is a proper one on the inner edge, so the missing model edge is what makes this
  // call abort.
  InsideEdge b(inner->GetSubdEdges()[0], model);
  int outcome = 0;
  EXPECT_EQ(SubdCodeOf([&] {
              InShell(open, [&](KyrSubdParameters*) {
                a.vertex.CompareMissingForProjection(&b.vertex, nullptr, 0.0, outcome);
              });
            }),
            kAbort);
}

}  // namespace
