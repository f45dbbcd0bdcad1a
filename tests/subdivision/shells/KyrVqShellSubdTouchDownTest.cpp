// The touch-down of edges, wires and skins on a shell, the ranking of candidate faces of a
// bounding edge, and the wire's side of a lay-down (admissibility, couplings, touch-down
// cuttings, clean-up).

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxOutput.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPlane.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayArrayEdgePP.h"
#include "KyrSubdArrayBoundingFaceP.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayProjectionDataP.h"
#include "KyrSubdArrayTouchDownDataP.h"
#include "KyrSubdBoundingBox.h"
#include "KyrSubdBoundingBoxXYZ.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdOperation.h"
#include "KyrSubdParameters.h"
#include "KyrSubdProjectionData.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdSurfaceSurface.h"
#include "KyrSubdTouchDownData.h"
#include "KyrTestBrep.h"
#include "KyrVqShellSubdTouchDownFixture.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestSessionConfiguration.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrVqWire.h"
#include "KyrWire.h"

using KyrTestModel::SubdCodeOf;

namespace {

constexpr unsigned kAbort = 0x2000d;

// The candidate faces of an edge are those whose box meets the edge's box; each record holds
// the larger distance of the edge's end points to the face (at most 1.0), and the records come
// nearest first, equal distances in the order of the faces.
TEST_F(KyrVqShellSubdTouchDownTest, SortTouchDownFaces_NearestFirstAndOnlyFacesTheEdgeMeets) {
  KyrVqShell* cube = shell_.MakeClosedCube().shells[0];
  struct Row {
    const char* name;
    KyrMathPoint from, to;
    int records;
    std::vector<double> distances;
  };
  const Row rows[] = {
      {"inside the bottom face", {0.25, 0.5, 0}, {0.75, 0.5, 0}, 1, {0.0}},
      {"across the bottom face", {0, 0.5, 0}, {1, 0.5, 0}, 3, {0.0, 1.0, 1.0}},
      {"far above the cube", {0, 0.5, 5}, {1, 0.5, 5}, 0, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrVqWire* wire = Wire({row.from, row.to});
    KyrSubdBoundingEdge* edge = wire->GetFirstEdge();
    ASSERT_NE(edge, nullptr);
    InSession([&](KyrSubdParameters*) {
      KyrSubdArrayBoundingFaceP faces;
      Faces(cube, faces);
      KyrSubdArrayTouchDownDataP records;
      edge->SortTouchDownFaces(&faces, &records);
      ASSERT_EQ(records.GetCount(), row.records);
      for (int i = 0; i < records.GetCount(); ++i) {
        EXPECT_NEAR(records[i]->GetDistance(), row.distances[static_cast<size_t>(i)], 1e-9);
        EXPECT_EQ(records[i]->GetSource(), edge);
        ASSERT_NE(records[i]->GetFace(), nullptr);
        if (i > 0 && records[i]->GetDistance() == records[i - 1]->GetDistance()) {
          EXPECT_LT(faces.Find(records[i - 1]->GetFace()), faces.Find(records[i]->GetFace()));
        }
      }
      // The face at distance 0 is the bottom face, the one the edge lies in.
      if (row.records > 0) {
        KyrMathPoint mid(0.5, 0.5, 0);
        KyrSubdBoundingFace* nearest = records[0]->GetFace();
        EXPECT_TRUE(static_cast<KyrVqFace*>(nearest->GetClass())
                        ->Get3DBoundingBox()
                        ->IsContaining(mid, 1e-9));
      }
      for (int i = 0; i < records.GetCount(); ++i) delete records[i];
      EXPECT_EQ(SubdCodeOf([&] { edge->SortTouchDownFaces(nullptr, &records); }), kAbort);
    });
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// The ranks of the records count only the faces kept (the faces the edge's box misses do not
// move the counter), and only from the level that sorts by rank: below it every record has rank
// 0. A record already in the array is sorted together with the new ones.
TEST_F(KyrVqShellSubdTouchDownTest, SortTouchDownFaces_RanksOfTheKeptFacesAndRecordsAlreadyThere) {
  KyrVqShell* cube = shell_.MakeClosedCube().shells[0];
  KyrVqWire* wire = Wire({{0, 0.5, 0}, {1, 0.5, 0}});
  KyrSubdBoundingEdge* edge = wire->GetFirstEdge();
  ASSERT_NE(edge, nullptr);
  struct Row {
    const char* name;
    int levelOffset;  // from the level of "Orx_Versionning_MissedProjection_NoJunctionStatus"
    std::vector<int> ranks;  // of the new records, in the order of the sorted array
  };
  const Row rows[] = {{"ranked", 0, {0, 1, 2}}, {"older level, all rank 0", -1, {0, 0, 0}}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    InSession([&](KyrSubdParameters* parameters) {
      parameters->_SoftwareConfiguration->SetOrxLevel(
          "Orx_Versionning_MissedProjection_NoJunctionStatus",
          KyrOrxVersionLevel_Posage_SortTouchDownData + row.levelOffset);
      KyrSubdArrayBoundingFaceP faces;
      Faces(cube, faces);
      KyrSubdArrayTouchDownDataP records;
      auto* before = new KyrSubdTouchDownData(edge, 0.5);
      records.Add(before);
      edge->SortTouchDownFaces(&faces, &records);
      ASSERT_EQ(records.GetCount(), 4);
      EXPECT_EQ(records[1], before) << "between the face it lies in and the two it crosses";
      std::vector<int> ranks;
      for (int i = 0; i < records.GetCount(); ++i)
        if (records[i] != before) ranks.push_back(records[i]->GetIndex());
      if (row.levelOffset == 0) std::sort(ranks.begin(), ranks.end());
      EXPECT_EQ(ranks, row.ranks);
      for (int i = 0; i < records.GetCount(); ++i) delete records[i];
    });
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// A chain whose box misses the shell's does nothing and leaves no current shell; with no
// candidate face at all, the bounding edge's touch-down answers FALSE on both roads.
TEST_F(KyrVqShellSubdTouchDownTest, ChainForm_AChainAwayFromTheShellYieldsNothing) {
  KyrVqShell* cube = shell_.MakeClosedCube().shells[0];
  KyrVqWire* wire = Wire({{0, 0.5, 5}, {1, 0.5, 5}, {1, 2, 5}});
  InSession([&](KyrSubdParameters* parameters) {
    KyrSubdArrayOccurenceP occurrences;
    cube->TouchDownTopology(wire, 1e-3, nullptr, nullptr, nullptr, &occurrences);
    EXPECT_EQ(occurrences.GetCount(), 0);
    EXPECT_EQ(parameters->_CurrentShell, nullptr);
    KyrSubdArrayBoundingFaceP none;
    KyrSubdBoundingEdge* edge = wire->GetFirstEdge();
    EXPECT_EQ(edge->TouchDownTopologyNew(&none, 1e-3, KyrSubdBooleanFalse, &occurrences),
              KyrSubdBooleanFalse);
    EXPECT_EQ(edge->TouchDownTopologyOld(&none, 1e-3, KyrSubdBooleanFalse, &occurrences),
              KyrSubdBooleanFalse);
    EXPECT_EQ(occurrences.GetCount(), 0);
    // Missing inputs are refused.
    EXPECT_EQ(SubdCodeOf([&] {
                cube->TouchDownTopology(static_cast<KyrVqWire*>(nullptr), 1e-3, nullptr, nullptr,
                                        nullptr, &occurrences);
              }),
              kAbort);
    EXPECT_EQ(SubdCodeOf([&] {
                edge->TouchDownTopologyNew(nullptr, 1e-3, KyrSubdBooleanFalse, &occurrences);
              }),
              kAbort);
  });
  EXPECT_TRUE(NoOwedMemberMet());
}

// Two edges that share no extremity are no chain: an internal error, announced by the banner in
// a sewing at the newer level, silent in a lay-down.
TEST_F(KyrVqShellSubdTouchDownTest, ChainForm_ABrokenChainIsRefusedWithItsBannerInASewing) {
  KyrVqShell* cube = shell_.MakeClosedCube().shells[0];
  KyrVqWire* first = Wire({{0.25, 0.5, 0}, {0.5, 0.5, 0}, {0.75, 0.5, 0}});
  KyrVqWire* second = Wire({{0.5, 0.25, 0}, {0.5, 0.75, 0}});
  struct Row {
    const char* name;
    KyrSubdOperation operation;
    bool banner;
  };
  const Row rows[] = {
      {"sewing", KyrSubdOperationSewing, true},
      {"lay-down", KyrSubdOperationPosage, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrOrxOutput::RedirectStandardToStrings(true);
    unsigned code = 0;
    InSession(
        [&](KyrSubdParameters* parameters) {
          // Only the chain bookkeeping is asked for: no candidate face.
          KyrSubdArrayBoundingFaceP none;
          KyrSubdArrayEdgeP chain;
          const std::vector<KyrSubdBoundingEdge*> a = EdgesOf(first);
          chain.Add(a[0]);
          chain.Add(a[1]);
          chain.Add(EdgesOf(second)[0]);
          KyrSubdArrayOccurenceP occurrences;
          code = SubdCodeOf([&] {
            cube->TouchDownTopology(&chain, &none, 1e-3, KyrSubdBooleanFalse, nullptr, nullptr,
                                    &occurrences, nullptr);
          });
          EXPECT_EQ(parameters->_CurrentShell, nullptr);
        },
        row.operation);
    const std::string text = KyrOrxOutput::GetOut().GetText();
    KyrOrxOutput::RedirectStandardToStrings(false);
    EXPECT_EQ(code, kAbort);
    EXPECT_EQ(text.find("les free edges ne se suivent pas !") != std::string::npos, row.banner);
    if (row.banner) {
      const unsigned tag = static_cast<unsigned>(EdgesOf(first)[1]->GetVqEdge()->GetTag());
      EXPECT_NE(text.find("***  Current Edge     : tag = " + std::to_string(tag)),
                std::string::npos);
      EXPECT_NE(text.find("  Complete set of edges given in input :"), std::string::npos);
    }
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// A chain of two edges lying in the bottom face with the face as only candidate: each edge has
// no p-curve on the face, so the face's touch-down projects it; each edge gets one more
// projection datum, onto an intersection edge of the face.
TEST_F(KyrVqShellSubdTouchDownTest, ChainForm_AnEdgeInAFaceGoesToTheProjectionOntoIt) {
  KyrVqShell* cube = shell_.MakeClosedCube().shells[0];
  KyrVqWire* wire = Wire({{0.25, 0.5, 0}, {0.5, 0.5, 0}, {0.75, 0.75, 0}});
  struct Row {
    const char* name;
    int level;  // of "Orx_Versionning_ChooseTouchDownSolution"; -1 newest
  };
  const Row rows[] = {{"newer road", -1},
                      {"older road", KyrOrxVersionLevel_ChooseTouchDownSolution - 1}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ForgetOwedMembersMet();
    std::string met;
    InSession([&](KyrSubdParameters* parameters) {
      if (row.level >= 0)
        parameters->_SoftwareConfiguration->SetOrxLevel("Orx_Versionning_ChooseTouchDownSolution",
                                                        row.level);
      parameters->_ContainerBody = wires_.Body();
      std::vector<int> before;
      for (KyrSubdBoundingEdge* edge : EdgesOf(wire))
        before.push_back(edge->GetIsoDimContentsCount());
      met = TouchDownMet(cube, wire);
      EXPECT_EQ(parameters->_CurrentShell, nullptr);
      const std::vector<KyrSubdBoundingEdge*> edges = EdgesOf(wire);
      for (size_t i = 0; i < edges.size(); ++i) {
        SCOPED_TRACE(i);
        const int count = edges[i]->GetIsoDimContentsCount();
        ASSERT_EQ(count, before[i] + 1);
        KyrSubdConfusedEdge* datum =
            (*edges[i]->GetIsoDimContents())[count - 1]->CastToConfusedEdge();
        ASSERT_NE(datum, nullptr);
        ASSERT_NE(datum->GetProjectionResult(), nullptr);
        EXPECT_EQ(datum->GetProjectionResult()->IsIE(), KyrSubdBooleanTrue);
      }
      parameters->_ContainerBody = nullptr;
    });
    EXPECT_EQ(met, "");
  }
}

// After the touch-down, the coupling of the wire's projections runs through without owed work:
// a wire of one edge has one vertex gathered at each end, nothing to pair; at the middle vertex
// of a wire of two edges two vertices are gathered, but the vertices met there answer no
// projection result of their own (no corner limit on their sides), so no pair is coupled.
TEST_F(KyrVqShellSubdTouchDownTest, Wire_ProjectionCouplingAfterTheTouchDownOwesNothing) {
  KyrVqShell* cube = shell_.MakeClosedCube().shells[0];
  struct Row {
    const char* name;
    std::vector<KyrMathPoint> points;
    const char* met;
  };
  const Row rows[] = {
      {"one edge", {{0.25, 0.25, 0}, {0.75, 0.25, 0}}, ""},
      {"two edges", {{0.25, 0.5, 0}, {0.5, 0.5, 0}, {0.75, 0.75, 0}}, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrVqWire* wire = Wire(row.points);
    InSession([&](KyrSubdParameters* parameters) {
      parameters->_ContainerBody = wires_.Body();
      ASSERT_EQ(TouchDownMet(cube, wire), "");
      EXPECT_EQ(OwedMemberMetBy([&] { wire->ProjectionCoupling(); }), row.met);
      parameters->_ContainerBody = nullptr;
    });
  }
}

// After the touch-down of a wire of one edge lying in the cube's bottom face, the edge's walk of
// its touch-down data goes from one extremity to the other through one datum: answer TRUE,
// distance 0, the image collected once even when the walk is asked again. A direction that is
// not TRUE or FALSE is refused.
TEST_F(KyrVqShellSubdTouchDownTest, Edge_TouchDownCuttingsWalkTheDatumFromEndToEnd) {
  KyrVqShell* cube = shell_.MakeClosedCube().shells[0];
  KyrVqWire* wire = Wire({{0.25, 0.25, 0}, {0.75, 0.25, 0}});
  InSession([&](KyrSubdParameters* parameters) {
    parameters->_ContainerBody = wires_.Body();
    ASSERT_EQ(TouchDownMet(cube, wire), "");
    ASSERT_EQ(OwedMemberMetBy([&] { wire->ProjectionCoupling(); }), "");
    KyrSubdBoundingEdge* edge = wire->GetFirstEdge();
    ASSERT_NE(edge, nullptr);
    KyrSubdArrayOccurenceP results;
    double distance = 5.0;
    KyrSubdBoolean propagated = KyrSubdBooleanUnset;
    for (int pass = 0; pass < 2; ++pass) {
      SCOPED_TRACE(pass);
      EXPECT_EQ(
          edge->ComputeTouchDownCuttings(edge->GetOriVsEdgeDomain(), KyrSubdBooleanTrue,
                                         KyrSubdBooleanTrue, 1e-3, &results, distance, propagated),
          KyrSubdBooleanTrue);
      EXPECT_NEAR(distance, 0.0, 1e-9);
      EXPECT_EQ(propagated, KyrSubdBooleanFalse);
      ASSERT_EQ(results.GetCount(), 1);
      EXPECT_NE(results[0]->CastToIntersectionEdge(), nullptr);
    }
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(SubdCodeOf([&] {
                edge->ComputeTouchDownCuttings(KyrSubdBooleanUnset, KyrSubdBooleanTrue,
                                               KyrSubdBooleanFalse, 1e-3, nullptr, distance,
                                               propagated);
              }),
              kAbort);
    parameters->_ContainerBody = nullptr;
  });
}

// A datum whose image is gone is removed by the walk that collects the images: nothing is
// collected for it and its distance does not count; the walk still reaches the far extremity.
TEST_F(KyrVqShellSubdTouchDownTest, Edge_TouchDownCuttingsRemoveADatumWithoutImage) {
  KyrVqShell* cube = shell_.MakeClosedCube().shells[0];
  KyrVqWire* wire = Wire({{0.25, 0.25, 0}, {0.75, 0.25, 0}});
  InSession([&](KyrSubdParameters* parameters) {
    parameters->_ContainerBody = wires_.Body();
    KyrSubdGarbageCollector collector;
    KyrSubdGarbageCollector* before = parameters->_GarbageCollector;
    parameters->_GarbageCollector = &collector;
    ASSERT_EQ(TouchDownMet(cube, wire), "");
    KyrSubdBoundingEdge* edge = wire->GetFirstEdge();
    ASSERT_NE(edge, nullptr);
    const int count = edge->GetIsoDimContentsCount();
    ASSERT_GT(count, 0);
    KyrSubdConfusedEdge* datum = (*edge->GetIsoDimContents())[count - 1]->CastToConfusedEdge();
    ASSERT_NE(datum, nullptr);
    datum->SetDistance(7.0);
    // The image goes the way the engine lets it go: its target forgets the datum's record,
    // which clears the datum's link too. Clearing the datum's link alone would leave the target
    // holding a record of a datum the walk destroys.
    KyrSubdOccurence* image = datum->GetProjectionResult();
    ASSERT_NE(image, nullptr);
    image->UnlinkProjectionData(datum);
    ASSERT_EQ(datum->GetProjectionResult(), nullptr);
    KyrSubdArrayOccurenceP results;
    double distance = 5.0;
    KyrSubdBoolean propagated = KyrSubdBooleanUnset;
    EXPECT_EQ(
        edge->ComputeTouchDownCuttings(edge->GetOriVsEdgeDomain(), KyrSubdBooleanTrue,
                                       KyrSubdBooleanTrue, 1e-3, &results, distance, propagated),
        KyrSubdBooleanTrue);
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(results.GetCount(), 0);
    EXPECT_NEAR(distance, 0.0, 1e-9) << "the removed datum's distance does not count";
    EXPECT_FALSE(KyrSubdOccurence::IsLive(datum));
    // No projection record of the image names the destroyed datum.
    KyrSubdArrayProjectionDataP* sources =
        KyrSubdOccurence::IsLive(image) ? image->GetProjectionSources() : nullptr;
    for (int i = 0; sources && i < sources->GetCount(); ++i)
      EXPECT_NE((*sources)[i]->GetConfusedEdge(), datum);
    parameters->_GarbageCollector = before;
    parameters->_ContainerBody = nullptr;
  });
}

// The wire's admissibility: no candidate chain is FALSE at once; a candidate goes to the chain
// walk; missing arguments and a session without a container body are refused.
TEST_F(KyrVqShellSubdTouchDownTest, Wire_AdmissibilityWithoutCandidatesIsFalse) {
  KyrVqShell* cube = shell_.MakeClosedCube().shells[0];
  KyrVqWire* wire = Wire({{0.25, 0.5, 0}, {0.75, 0.5, 0}});
  InSession([&](KyrSubdParameters*) {
    KyrSubdArrayArrayEdgePP chains;
    KyrSubdArrayOccurenceP occurrences;
    EXPECT_EQ(wire->IsAdmissible(cube, &chains, 1e-3, &occurrences), KyrSubdBooleanFalse);
    EXPECT_EQ(occurrences.GetCount(), 0);
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(SubdCodeOf([&] { wire->IsAdmissible(nullptr, &chains, 1e-3, &occurrences); }),
              kAbort);
    chains.Add(nullptr);
    EXPECT_EQ(SubdCodeOf([&] { wire->IsAdmissible(cube, &chains, 1e-3, &occurrences); }), kAbort);
    KyrSubdArrayEdgeP chain;
    chain.Add(wire->GetFirstEdge());
    chains.Reset();
    chains.Add(&chain);
    // The chain walk lays the wire's start down on the candidate, which makes its points in the
    // session's container body: without one the lay-down is refused.
    EXPECT_EQ(SubdCodeOf([&] { wire->IsAdmissible(cube, &chains, 1e-3, &occurrences); }), kAbort);
    EXPECT_TRUE(NoOwedMemberMet());
  });
}

// The clean-up of a wire without projection data clears its touched state only; the couplings
// and the touch-down cuttings go to the members of the bounding edges and vertices they call,
// and refuse a missing array.
TEST_F(KyrVqShellSubdTouchDownTest, Wire_CleanUpCouplingsAndCuttingsCallTheirEdgeMembers) {
  KyrVqWire* wire = Wire({{0.25, 0.5, 0}, {0.5, 0.5, 0}, {0.75, 0.5, 0}});
  InSession([&](KyrSubdParameters*) {
    wire->SetTouched(true);
    const std::vector<KyrSubdBoundingEdge*> before = EdgesOf(wire);
    wire->CleanProjectionData(KyrSubdBooleanFalse);
    EXPECT_FALSE(wire->IsTouched());
    EXPECT_EQ(EdgesOf(wire), before);
    for (KyrSubdBoundingEdge* edge : before) EXPECT_EQ(edge->GetIsoDimContentsCount(), 0);
    EXPECT_TRUE(NoOwedMemberMet());
    // Not laid down: no intersection edge tells the shell it lies on.
    EXPECT_EQ(SubdCodeOf([&] { wire->RetrieveLyingOnShell(); }), kAbort);
    // Nothing was projected: no vertex of the wire has projections to couple.
    EXPECT_EQ(OwedMemberMetBy([&] { wire->ProjectionCoupling(); }), "");
    KyrSubdArrayOccurenceP cuttings;
    KyrSubdArrayTouchDownDataP records;
    EXPECT_EQ(SubdCodeOf([&] {
                wire->RetrieveTouchDownCuttings(KyrSubdBooleanTrue, 1e-3, &cuttings, nullptr);
              }),
              kAbort);
    // Nothing lies on the edges: each one is answered as not touched down, with distance -1,
    // by the backward pass, and no cutting is collected.
    ForgetOwedMembersMet();
    EXPECT_EQ(wire->RetrieveTouchDownCuttings(KyrSubdBooleanTrue, 1e-3, &cuttings, &records),
              KyrSubdBooleanFalse);
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(cuttings.GetCount(), 0);
    EXPECT_EQ(records.GetCount(), static_cast<int>(before.size()));
    for (int i = 0; i < records.GetCount(); ++i) {
      EXPECT_EQ(records[i]->GetDistance(), -1.0);
      delete records[i];
    }
  });
}

// An edge of a face lying on the very plane of a candidate face carries a p-curve on that plane:
// its touch-down on the face builds one intersection edge without projection, the edge's
// projection datum on it, and the face then has cuttings.
TEST_F(KyrVqShellSubdTouchDownTest, BoundingEdge_AnEdgeWithAPCurveOnTheFacesPlaneIsLaidDownWhole) {
  const KyrMathPoint origin(0, 0, 0);
  const KyrMathVector u(1, 0, 0), v(0, 1, 0);
  KyrPlane* plane = factory_.CreatePlane(origin, u, v);
  KyrVqFace* target =
      shell_.MakeFaceOnPlane(plane, origin, u, v, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
  KyrVqShell* shell = shell_.Body()->CreateShellInContainer(3);
  shell->AddFace(target, KyrSubdBooleanTrue);
  KyrVqFace* patch = wires_.MakeFaceOnPlane(
      plane, origin, u, v, {{{0.25, 0.25}, {0.75, 0.25}, {0.75, 0.75}, {0.25, 0.75}}});
  KyrSubdBoundingEdge* edge = patch->GetSubdFace()->GetFirstOuterLoop()->GetFirstEdge();
  ASSERT_NE(edge, nullptr);
  InSession([&](KyrSubdParameters* parameters) {
    parameters->_ContainerBody = wires_.Body();
    KyrSubdBoundingFace* face = target->GetSubdFace();
    ASSERT_EQ(face->HasCuttings(), KyrSubdBooleanFalse);
    KyrSubdArrayBoundingFaceP faces;
    faces.Add(face);
    KyrSubdArrayOccurenceP results;
    const std::string met = OwedMemberMetBy([&] {
      EXPECT_EQ(edge->TouchDownTopology(&faces, 1e-3, KyrSubdBooleanFalse, &results),
                KyrSubdBooleanTrue);
    });
    EXPECT_EQ(met, "");
    ASSERT_EQ(results.GetCount(), 1);
    EXPECT_EQ(results[0]->IsIE(), KyrSubdBooleanTrue);
    EXPECT_EQ(edge->GetIsoDimContentsCount(), 1);
    EXPECT_EQ(face->HasCuttings(), KyrSubdBooleanTrue);
    parameters->_ContainerBody = nullptr;
  });
}

// Laid down on an infinite face, the image of an infinite edge is infinite too; it stays finite
// when either is finite, and under another operation than the lay-down.
TEST_F(KyrVqShellSubdTouchDownTest, BoundingEdge_TheImageOfAnInfiniteEdgeOnAnInfiniteFace) {
  struct Row {
    const char* name;
    bool faceInfinite;
    bool edgeInfinite;
    KyrSubdOperation operation;
    bool imageInfinite;
  };
  const Row rows[] = {{"Both", true, true, KyrSubdOperationPosage, true},
                      {"FaceOnly", true, false, KyrSubdOperationPosage, false},
                      {"EdgeOnly", false, true, KyrSubdOperationPosage, false},
                      {"BothInASewing", true, true, KyrSubdOperationSewing, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const KyrMathPoint origin(0, 0, 0);
    const KyrMathVector u(1, 0, 0), v(0, 1, 0);
    KyrPlane* plane = factory_.CreatePlane(origin, u, v);
    KyrVqFace* target =
        shell_.MakeFaceOnPlane(plane, origin, u, v, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
    KyrVqShell* shell = shell_.Body()->CreateShellInContainer(3);
    shell->AddFace(target, KyrSubdBooleanTrue);
    KyrVqFace* patch = wires_.MakeFaceOnPlane(
        plane, origin, u, v, {{{0.25, 0.25}, {0.75, 0.25}, {0.75, 0.75}, {0.25, 0.75}}});
    KyrSubdBoundingEdge* edge = patch->GetSubdFace()->GetFirstOuterLoop()->GetFirstEdge();
    ASSERT_NE(edge, nullptr);
    target->SetInfinite(row.faceInfinite ? 1 : 0);
    edge->GetVqEdge()->SetInfinite(row.edgeInfinite ? 1 : 0);
    InSession(
        [&](KyrSubdParameters* parameters) {
          parameters->_ContainerBody = wires_.Body();
          KyrSubdArrayOccurenceP results;
          const std::string met = OwedMemberMetBy([&] {
            EXPECT_EQ(target->GetSubdFace()->TouchDownEdge(edge, nullptr, 0.0,
                                                           KyrSubdBooleanFalse, &results, 1,
                                                           nullptr),
                      nullptr);
          });
          EXPECT_EQ(met, "");
          ASSERT_EQ(results.GetCount(), 1);
          ASSERT_EQ(results[0]->IsIE(), KyrSubdBooleanTrue);
          KyrVqCell* image = results[0]->GetClass();
          ASSERT_NE(image, nullptr);
          EXPECT_EQ(image->KyrOrxObject::GetInfinite() != 0, row.imageInfinite);
          parameters->_ContainerBody = nullptr;
        },
        row.operation);
  }
}

// A chain of two consecutive edges of that face, laid on the shell of the candidate face: each
// edge gives its intersection edge, in chain order, and the second edge is first tried on the
// faces proposed at the first one's far end.
TEST_F(KyrVqShellSubdTouchDownTest, ChainForm_TwoEdgesWithPCurvesAreLaidDownInChainOrder) {
  const KyrMathPoint origin(0, 0, 0);
  const KyrMathVector u(1, 0, 0), v(0, 1, 0);
  KyrPlane* plane = factory_.CreatePlane(origin, u, v);
  KyrVqFace* target =
      shell_.MakeFaceOnPlane(plane, origin, u, v, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
  KyrVqShell* shell = shell_.Body()->CreateShellInContainer(3);
  shell->AddFace(target, KyrSubdBooleanTrue);
  KyrVqFace* patch = wires_.MakeFaceOnPlane(
      plane, origin, u, v, {{{0.25, 0.25}, {0.75, 0.25}, {0.75, 0.75}, {0.25, 0.75}}});
  KyrVqLoop* loop = patch->GetSubdFace()->GetFirstOuterLoop();
  KyrSubdBoundingEdge* first = loop->GetFirstEdge();
  KyrSubdBoundingEdge* second = loop->GetNextEdgeInDomain(first);
  ASSERT_NE(second, nullptr);
  InSession([&](KyrSubdParameters* parameters) {
    parameters->_ContainerBody = wires_.Body();
    KyrSubdArrayEdgeP chain;
    chain.Add(first);
    chain.Add(second);
    KyrSubdArrayOccurenceP occurrences;
    const std::string met = OwedMemberMetBy([&] {
      shell->TouchDownTopology(&chain, nullptr, 1e-3, KyrSubdBooleanFalse, nullptr, nullptr,
                               &occurrences, nullptr);
    });
    EXPECT_EQ(met, "");
    ASSERT_EQ(occurrences.GetCount(), 2);
    for (int i = 0; i < 2; ++i) {
      SCOPED_TRACE(i);
      ASSERT_EQ(occurrences[i]->IsIE(), KyrSubdBooleanTrue);
      KyrSubdBoundingEdge* source = i == 0 ? first : second;
      ASSERT_EQ(source->GetIsoDimContentsCount(), 1);
      KyrSubdConfusedEdge* datum = (*source->GetIsoDimContents())[0]->CastToConfusedEdge();
      ASSERT_NE(datum, nullptr);
      EXPECT_EQ(datum->GetProjectionResult(), occurrences[i]);
    }
    EXPECT_EQ(parameters->_CurrentShell, nullptr);
    parameters->_ContainerBody = nullptr;
  });
}

}  // namespace

// An edge of the plane z = 0 along y = 0.25 over two faces of that plane that share the side
// x = 1 ([0, 1] and [1, 2] in x). From x = 0.5 to 1.5 neither face covers it alone and the two
// together do: the touch-down takes the group of both. From x = 0.5 to 2.5 no group covers it:
// the answer is FALSE, yet the pieces of both faces are among the results and no projection
// datum is cleaned.
TEST_F(KyrVqShellSubdTouchDownTest, BoundingEdge_OverTwoAdjacentFacesTakesTheirGroupWhenItCovers) {
  struct Row {
    const char* name;
    double to;
    KyrSubdBoolean answer;
  };
  for (const Row& row : {Row{"covered by the two", 1.5, KyrSubdBooleanTrue},
                         Row{"beyond the two", 2.5, KyrSubdBooleanFalse}}) {
    SCOPED_TRACE(row.name);
    KyrTestBrep targets(factory_);
    KyrTestBrep wires(factory_);
    const KyrMathPoint origin(0, 0, 0);
    const KyrMathVector u(1, 0, 0), v(0, 1, 0);
    KyrPlane* plane = factory_.CreatePlane(origin, u, v);
    KyrVqFace* left =
        targets.MakeFaceOnPlane(plane, origin, u, v, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
    KyrVqFace* right =
        targets.MakeFaceOnPlane(plane, origin, u, v, {{{1, 0}, {2, 0}, {2, 1}, {1, 1}}});
    KyrVqShell* shell = targets.Body()->CreateShellInContainer(3);
    shell->AddFace(left, KyrSubdBooleanTrue);
    shell->AddFace(right, KyrSubdBooleanTrue);
    KyrVqFace* patch = wires.MakeFaceOnPlane(
        plane, origin, u, v, {{{0.5, 0.25}, {row.to, 0.25}, {row.to, 0.75}, {0.5, 0.75}}});
    KyrSubdBoundingEdge* edge = patch->GetSubdFace()->GetFirstOuterLoop()->GetFirstEdge();
    ASSERT_NE(edge, nullptr);
    InSession([&](KyrSubdParameters* parameters) {
      parameters->_ContainerBody = wires.Body();
      KyrSubdArrayBoundingFaceP faces;
      faces.Add(left->GetSubdFace());
      faces.Add(right->GetSubdFace());
      KyrSubdArrayOccurenceP results;
      KyrSubdBoolean answer = KyrSubdBooleanUnset;
      const std::string met = OwedMemberMetBy(
          [&] { answer = edge->TouchDownTopology(&faces, 1e-3, KyrSubdBooleanFalse, &results); });
      EXPECT_EQ(met, "");
      EXPECT_EQ(answer, row.answer);
      int pieces = 0;
      for (int i = 0; i < results.GetCount(); ++i)
        pieces += results[i]->IsIE() == KyrSubdBooleanTrue;
      EXPECT_EQ(pieces, 2) << "one piece on each face";
      EXPECT_EQ(edge->GetIsoDimContentsCount(), 2) << "a projection datum on each face";
      parameters->_ContainerBody = nullptr;
    });
  }
}

// The older touch-down (below the level of ChooseTouchDownSolution) tries the faces nearest first
// and keeps the pieces of every face tried until the edge is covered. An edge of the plane z = 0
// from (0.5, 1.5) to (2.5, 1.5) over a near face that holds both its ends but not its middle (the
// square [0, 3]^2 with the hole [1, 2]^2) and a farther one that holds it whole ([0, 3]^2 on
// z = 0.0005, within the tolerance): the two pieces of the near face stay with the farther
// face's. An edge from (0.5, 0.25) to (1.5, 0.25) over two faces that share the side x = 1: after
// the first face it is not covered, after the second it is, with the pieces of both.
TEST_F(KyrVqShellSubdTouchDownTest, BoundingEdge_OlderRoadKeepsThePiecesOfEveryFaceTried) {
  struct Row {
    const char* name;
    bool holedNearFace;
    int pieces;
  };
  for (const Row& row : {Row{"a holed near face and a covering far one", true, 3},
                         Row{"two adjacent halves", false, 2}}) {
    SCOPED_TRACE(row.name);
    KyrTestBrep targets(factory_);
    KyrTestBrep wires(factory_);
    const KyrMathVector u(1, 0, 0), v(0, 1, 0);
    const KyrMathPoint origin(0, 0, 0), above(0, 0, 0.0005);
    KyrPlane* plane = factory_.CreatePlane(origin, u, v);
    KyrVqFace* first =
        row.holedNearFace
            ? targets.MakeFaceWithHole()
            : targets.MakeFaceOnPlane(plane, origin, u, v, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
    KyrVqFace* second =
        row.holedNearFace
            ? targets.MakeFaceOnPlane(factory_.CreatePlane(above, u, v), above, u, v,
                                      {{{0, 0}, {3, 0}, {3, 3}, {0, 3}}})
            : targets.MakeFaceOnPlane(plane, origin, u, v, {{{1, 0}, {2, 0}, {2, 1}, {1, 1}}});
    KyrVqShell* shell = targets.Body()->CreateShellInContainer(3);
    shell->AddFace(first, KyrSubdBooleanTrue);
    shell->AddFace(second, KyrSubdBooleanTrue);
    const double y = row.holedNearFace ? 1.5 : 0.25;
    const double to = row.holedNearFace ? 2.5 : 1.5;
    KyrVqFace* patch = wires.MakeFaceOnPlane(plane, origin, u, v,
                                             {{{0.5, y}, {to, y}, {to, y + 0.5}, {0.5, y + 0.5}}});
    KyrSubdBoundingEdge* edge = patch->GetSubdFace()->GetFirstOuterLoop()->GetFirstEdge();
    ASSERT_NE(edge, nullptr);
    InSession([&](KyrSubdParameters* parameters) {
      parameters->_SoftwareConfiguration->SetOrxLevel(
          "Orx_Versionning_ChooseTouchDownSolution",
          KyrOrxVersionLevel_ChooseTouchDownSolution - 1);
      parameters->_ContainerBody = wires.Body();
      KyrSubdArrayBoundingFaceP faces;
      faces.Add(first->GetSubdFace());
      faces.Add(second->GetSubdFace());
      KyrSubdArrayOccurenceP results;
      KyrSubdBoolean answer = KyrSubdBooleanUnset;
      const std::string met = OwedMemberMetBy(
          [&] { answer = edge->TouchDownTopology(&faces, 1e-3, KyrSubdBooleanFalse, &results); });
      EXPECT_EQ(met, "");
      EXPECT_EQ(answer, KyrSubdBooleanTrue);
      int pieces = 0;
      for (int i = 0; i < results.GetCount(); ++i)
        pieces += results[i]->IsIE() == KyrSubdBooleanTrue;
      EXPECT_EQ(pieces, row.pieces);
      EXPECT_EQ(edge->GetIsoDimContentsCount(), row.pieces) << "no datum is cleaned";
      parameters->_ContainerBody = nullptr;
    });
  }
}

namespace {

// The skin form with a skin far from the shell: nothing is laid down, neither shell is touched,
// and the answer is TRUE.
TEST_F(KyrVqShellSubdTouchDownTest, SkinForm_BoxesApartAnswerTrue) {
  KyrVqShell* cube = shell_.MakeClosedCube().shells[0];
  KyrVqShell* skin = wires_.Body()->CreateShellInContainer(3);
  skin->AddFace(
      wires_.MakeFace({0, 0, 5}, {1, 0, 0}, {0, 1, 0}, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}}),
      KyrSubdBooleanTrue);
  cube->SetTouched(false);
  skin->SetTouched(false);
  KyrSubdBoolean answer = KyrSubdBooleanUnset;
  KyrSubdArrayOccurenceP occurrences;
  InSession([&](KyrSubdParameters*) {
    answer = cube->TouchDownTopology(skin, nullptr, KyrSubdBooleanFalse, &occurrences, 1e-3);
  });
  EXPECT_EQ(answer, KyrSubdBooleanTrue);
  EXPECT_EQ(occurrences.GetCount(), 0);
  EXPECT_FALSE(cube->IsTouched());
  EXPECT_FALSE(skin->IsTouched());
  EXPECT_TRUE(NoOwedMemberMet());
}

// The skin form in a sewing answers whether every free edge of the skin was touched down: TRUE
// for a square on the top face of the cube, FALSE for one half beyond the edge of that face,
// whose three edges that leave the face are not touched down all along. Both shells are touched
// in both cases.
TEST_F(KyrVqShellSubdTouchDownTest, SkinForm_ASkinLyingOnTheShellOnlyInPartAnswersFalse) {
  struct Row {
    const char* what;
    double x0, x1;  // the square [x0, x1] x [0.25, 0.75] of the plane z = 1
    KyrSubdBoolean answer;
  };
  for (const Row& row : {Row{"on the top face", 0.25, 0.75, KyrSubdBooleanTrue},
                         Row{"half beyond its edge", 0.5, 1.5, KyrSubdBooleanFalse}}) {
    SCOPED_TRACE(row.what);
    KyrTestBrep cubeBrep(factory_), skinBrep(factory_);
    KyrVqShell* cube = cubeBrep.MakeClosedCube().shells[0];
    KyrVqShell* skin = skinBrep.Body()->CreateShellInContainer(3);
    skin->AddFace(skinBrep.MakeFace({0, 0, 1}, {1, 0, 0}, {0, 1, 0},
                                    {{{row.x0, 0.25}, {row.x1, 0.25}, {row.x1, 0.75},
                                      {row.x0, 0.75}}}),
                  KyrSubdBooleanTrue);
    cube->SetTouched(false);
    skin->SetTouched(false);
    KyrSubdBoolean answer = KyrSubdBooleanUnset;
    KyrSubdArrayOccurenceP occurrences;
    KyrSubdGarbageCollector collector;
    InSession(
        [&](KyrSubdParameters* parameters) {
          parameters->_CouplingCriterion = &KyrSubdIntersectionVertex::AreCompatibleForCoupling;
          parameters->_GarbageCollector = &collector;
          parameters->_ContainerBody = skinBrep.Body();
          answer = cube->TouchDownTopology(skin, nullptr, KyrSubdBooleanFalse, &occurrences,
                                           KyrSubdGetLayDownTolerance());
          parameters->_ContainerBody = nullptr;
          parameters->_GarbageCollector = nullptr;
        },
        KyrSubdOperationSewing);
    EXPECT_EQ(answer, row.answer);
    EXPECT_GT(occurrences.GetCount(), 0);
    EXPECT_TRUE(cube->IsTouched());
    EXPECT_TRUE(skin->IsTouched());
    EXPECT_TRUE(NoOwedMemberMet());
  }
}

}  // namespace

namespace {

// The shell under test is recorded for the length of the admissibility only: with no candidate
// the answer is FALSE and the session records no lay-down shell afterwards, whatever it held.
TEST_F(KyrVqShellSubdTouchDownTest, Wire_AdmissibilityWithoutCandidatesForgetsTheShell) {
  KyrVqShell* cube = shell_.MakeClosedCube().shells[0];
  KyrVqWire* wire = Wire({{0.25, 0.5, 0}, {0.75, 0.5, 0}});
  InSession([&](KyrSubdParameters* parameters) {
    parameters->_LayDownShell = cube;
    KyrSubdArrayArrayEdgePP chains;
    KyrSubdArrayOccurenceP occurrences;
    EXPECT_EQ(wire->IsAdmissible(cube, &chains, 1e-3, &occurrences), KyrSubdBooleanFalse);
    EXPECT_EQ(parameters->_LayDownShell, nullptr);
  });
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
