// The generic-naming services asked about a body of another library (a polyhedral body): the
// body's own queries answer (its grouping with the group sizes, its neighbours with their runs,
// its selection of edges), where a body of this library would be asked through its kernels; the
// candidacy for reporting of a cell of another library, or in such a body, is the cell's own.

#include <gtest/gtest.h>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrRawCollKyrLONG32.h"
#include "KyrTestBrep.h"
#include "KyrTestForeignEdge.h"
#include "KyrTestForeignTopology.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestPolyBody.h"
#include "KyrTopBRepFaceCellNeighbours.h"
#include "KyrTopGN_CommonEdges.h"
#include "KyrTopGN_Services.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"

namespace {

// An edge of another library that answers its candidacy for reporting itself (`candidate`) and
// records the body it was asked about.
class CandidateForeignEdge : public KyrTestForeignEdge {
 public:
  using KyrTestForeignEdge::KyrTestForeignEdge;
  unsigned char IsCandidateForReporting(KyrBody* body) override {
    candidacyAskedFor = body;
    return candidate;
  }
  unsigned char candidate = 1;
  KyrBody* candidacyAskedFor = nullptr;
};

// A polyhedral body beside a cube of this library, whose cells the polyhedral body's scripted
// answers name.
class KyrTopGNServicesOtherBody : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    KyrOrxnullHooks::Reset();
    cube_.MakeClosedCube();
    poly_ = new KyrTestPolyBody(&factory_);
    ASSERT_NE(poly_->Body(), nullptr);
  }
  void TearDown() override {
    EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
    EXPECT_TRUE(NoOwedMemberMet());
  }
  KyrCell* Face(int i) const { return static_cast<KyrCell*>(cube_.Faces()[i]->GetInterface()); }

  KyrGeoFactory factory_;
  KyrTestBrep cube_{factory_};
  KyrTestPolyBody* poly_ = nullptr;
};

TEST_F(KyrTopGNServicesOtherBody, GroupCells_AnswersTheBodysOwnGrouping) {
  // The other body groups the three cells asked into a group of two and a group of one, in an
  // order of its own.
  KyrListPtrKyrCell cells;
  for (int i : {0, 1, 2}) cells.Append(Face(i));
  for (int i : {2, 0, 1}) poly_->groupedCells.Append(Face(i));
  poly_->groupSizes.Append(2);
  poly_->groupSizes.Append(1);

  const int modeBefore = KyrTopBRepFaceCellNeighbours::GetFaceCellNeighbours();
  KyrListPtrKyrCell grouped;
  KyrRawCollKyrLONG32 sizes;
  EXPECT_EQ(KyrTopGN_GroupCells(poly_->Body(), &cells, sizes, grouped, 0, nullptr), 0);
  EXPECT_EQ(poly_->groupAsked, &cells);
  EXPECT_EQ(grouped, poly_->groupedCells);
  EXPECT_EQ(sizes, poly_->groupSizes);
  EXPECT_EQ(KyrTopBRepFaceCellNeighbours::GetFaceCellNeighbours(), modeBefore);
}

// The neighbours come from the body's own query with their runs, and the answer is 1.
TEST_F(KyrTopGNServicesOtherBody, CellNeighbours_AnswersTheBodysOwnNeighboursAsUnsure) {
  KyrListPtrKyrCell one;
  one.Append(Face(0));
  for (int i : {2, 3, 4}) poly_->neighbourCells.Append(Face(i));
  poly_->neighbourRuns.Append(3);
  KyrListPtrKyrCell neighbours;
  KyrRawCollKyrLONG32 runs;
  EXPECT_EQ(KyrTopGN_CellNeighbours(poly_->Body(), &one, nullptr, neighbours, runs, 0, nullptr),
            1);
  EXPECT_EQ(neighbours, poly_->neighbourCells);
  EXPECT_EQ(runs, poly_->neighbourRuns);
}

TEST_F(KyrTopGNServicesOtherBody, SelectEdgesFromFaces_AnswersTheBodysOwnSelection) {
  KyrListPtrKyrFace faces;
  faces.Append(static_cast<KyrFace*>(cube_.Faces()[0]->GetInterface()));
  for (KyrVqEdge* edge : {cube_.Edge({0, 0, 0}, {1, 0, 0}), cube_.Edge({0, 0, 0}, {0, 1, 0})})
    poly_->selectedEdges.Append(static_cast<KyrCell*>(edge->GetInterface()));
  KyrListPtrKyrCell edges;
  EXPECT_EQ(KyrTopGN_SelectEdgesFromFaces(poly_->Body(), &faces, edges, 0, nullptr), 0);
  EXPECT_EQ(edges, poly_->selectedEdges);
}

// A cell of another library is asked its own candidacy, in the other body as in a body of this
// library, and its answer is the service's.
TEST_F(KyrTopGNServicesOtherBody, IsCandidateForReporting_AsksTheCellOfAnotherLibrary) {
  struct Row {
    const char* what;
    bool inCube;
    unsigned char candidate;
  };
  const Row rows[] = {
      {"candidate in the other body", false, 1},
      {"no candidate in the other body", false, 0},
      {"candidate in a body of this library", true, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    CandidateForeignEdge edge(new KyrTestForeignTopology(&factory_, 0x1234u, 1, true), Face(0));
    edge.candidate = row.candidate;
    KyrBody* body = row.inCube ? cube_.BodyItf() : poly_->Body();
    unsigned char answer = 7;
    EXPECT_EQ(KyrTopGN_IsCandidateForReporting(body, &edge, answer, nullptr), 0);
    EXPECT_EQ(answer, row.candidate);
    EXPECT_EQ(edge.candidacyAskedFor, body);
  }
}

// A cell that does not answer the query is no candidate; a cell of this library in the other
// body answers through its own interface that it does not belong to it, with no null report.
TEST_F(KyrTopGNServicesOtherBody, IsCandidateForReporting_SilentCellAndCellOfThisLibrary) {
  KyrTestForeignEdge silent(new KyrTestForeignTopology(&factory_, 0x1234u, 1, true), Face(0));
  unsigned char answer = 7;
  EXPECT_EQ(KyrTopGN_IsCandidateForReporting(poly_->Body(), &silent, answer, nullptr), 0);
  EXPECT_EQ(answer, 0);
  answer = 7;
  EXPECT_EQ(KyrTopGN_IsCandidateForReporting(poly_->Body(), Face(0), answer, nullptr), 0);
  EXPECT_EQ(answer, 0);
}

// The common edges come from the body's own query; every version but the oldest gives each edge
// the first domain answered by the bounded-cells walk of the first cell of the first list whose
// boundary holds the edge (null when that walk answers none, or when no cell holds the edge).
TEST_F(KyrTopGNServicesOtherBody, CommonEdges_TheBodysOwnEdgesWithTheirUpperDomains) {
  auto make = [&](unsigned code, int tag) {
    return new KyrTestForeignTopology(&factory_, code, tag, code != KyrOrxTopologyImpl::kShellCode);
  };
  KyrTestForeignTopology* e[5] = {};
  for (int i = 1; i <= 4; ++i) e[i] = make(KyrOrxTopologyImpl::kEdgeCode, 10 + i);
  KyrTestForeignTopology* loop = make(KyrOrxTopologyImpl::kLoopCode, 20);
  KyrTestForeignTopology* volume = make(KyrOrxTopologyImpl::kVolumeCode, 21);
  KyrTestForeignTopology* shell = make(KyrOrxTopologyImpl::kShellCode, 22);
  // fa holds e1 and e2 and bounds the volume in its shell (after an entry without domain); fb
  // holds e3 and e1 and bounds nothing; fc holds e4 and comes after fb.
  KyrTestForeignTopology* fa = make(KyrOrxTopologyImpl::kFaceCode, 31);
  KyrTestForeignTopology* fb = make(KyrOrxTopologyImpl::kFaceCode, 32);
  KyrTestForeignTopology* fc = make(KyrOrxTopologyImpl::kFaceCode, 33);
  fa->boundary = {e[1]->Cell(), e[2]->Cell()};
  fa->bounded = {{loop->Cell(), nullptr}, {volume->Cell(), shell->Domain()}};
  fb->boundary = {e[3]->Cell(), e[1]->Cell()};
  fc->boundary = {e[4]->Cell()};
  fc->bounded = {{volume->Cell(), shell->Domain()}};
  KyrListPtrKyrCell first, second;
  for (KyrTestForeignTopology* face : {fa, fb}) first.Append(face->Cell());
  second.Append(fc->Cell());
  for (int i : {1, 3, 4}) poly_->commonEdges.Append(e[i]->Cell());
  for (int o : {1, -1, 1}) poly_->commonOrientations.Append(o);
  for (int n : {2, 1}) poly_->commonSizes.Append(n);

  struct Row {
    const char* what;
    KyrOrxVersionCommonEdges version;
    bool withDomains;
  };
  const Row rows[] = {{"older version: no domains", KyrOrxVersionCommonEdges_Old, false},
                      {"newer version", KyrOrxVersionCommonEdges_New, true},
                      {"with recovery", KyrOrxVersionCommonEdges_NewWithRecovery, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    KyrListPtrKyrCell edges;
    KyrRawCollKyrLONG32 orientations, sizes;
    KyrListPtrKyrDomain domains;
    EXPECT_EQ(KyrTopGN_CommonEdges(poly_->Body(), &first, &second, edges, orientations, domains,
                                   sizes, row.version, 0, nullptr),
              0);
    EXPECT_EQ(poly_->commonAskedFirst, &first);
    EXPECT_EQ(poly_->commonAskedSecond, &second);
    EXPECT_EQ(edges, poly_->commonEdges);
    EXPECT_EQ(orientations, poly_->commonOrientations);
    EXPECT_EQ(sizes, poly_->commonSizes);
    if (!row.withDomains) {
      EXPECT_EQ(domains.Size(), 0);
      continue;
    }
    ASSERT_EQ(domains.Size(), 3);
    EXPECT_EQ(domains[1], shell->Domain());
    EXPECT_EQ(domains[2], nullptr);
    EXPECT_EQ(domains[3], nullptr);
  }
}

}  // namespace
