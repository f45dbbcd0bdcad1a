// The lay-down of vertices on a shell: the options, the covered faces and their error, and the
// run: the candidate shells (surface shells, and the shells of a lump through its volumes), the
// vertices out of reach that leave the result empty, the covered faces below the level of the
// multi-wire lay-down, and two runs in a row.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrCartesianPoint.h"
#include "KyrDomain.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrMacroPoint.h"
#include "KyrMathPoint.h"
#include "KyrOrxDiagnosis.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestSolid.h"
#include "KyrTopData.h"
#include "KyrTopLayDownVxOnShellOrx.h"
#include "KyrTopOpInError.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqVertexInVolume.h"

namespace {

using KyrTestModel::SubdCodeOf;

KyrBody* Itf(KyrVqBody* body) { return static_cast<KyrBody*>(body->GetInterface()); }

/// A vertex-in-volume domain of `brep` holding a vertex at `position` (its macro point holding a
/// cartesian point there).
KyrDomain* AddVertex(KyrGeoFactory& factory, KyrTestBrep& brep, const KyrMathPoint& position) {
  KyrVqVertex* vertex = brep.Vertex(position);
  static_cast<KyrMacroPoint*>(vertex->GetPoint())->AddPoint(factory.CreateCartesianPoint(position));
  KyrVqVertexInVolume* domain = brep.Body()->CreateVertexInVolumeInContainer();
  domain->AddCellImpl(vertex, 1);
  auto* itf = static_cast<KyrDomain*>(domain->GetInterface());
  brep.Body()->AddDomain(itf, 3);
  return itf;
}

int ItemsIn(const KyrOrxJournalList& journal) {
  std::vector<KyrOrxJournalItem*> items;
  journal.CollectItems(items);
  return static_cast<int>(items.size());
}

class KyrTopLayDownVxOnShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    configuration_->Release();
  }
  void TearDown() override {
    if (op_) op_->Release();
    ::SetFactory(nullptr);
  }

  KyrTopLayDownVxOnShellOrx* Make() {
    op_ = static_cast<KyrTopLayDownVxOnShellOrx*>(KyrCreateTopLayDownVxOnShell(
        &factory_, &data_, Itf(vertices_.Body()), Itf(shells_.Body())));
    return op_;
  }

  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
  KyrOrxJournalList journal_{configuration_};
  KyrTopData data_{configuration_, &journal_};
  KyrGeoFactory factory_;
  KyrTestBrep shells_{factory_};
  KyrTestBrep vertices_{factory_};
  KyrTopLayDownVxOnShellOrx* op_ = nullptr;
};

TEST_F(KyrTopLayDownVxOnShellTest, Options_TheToleranceIsFreeAndAVertexDomainOfAnotherKindIsReported) {
  shells_.MakeOpenShell();
  KyrTopLayDownVxOnShellOrx* op = Make();
  EXPECT_DOUBLE_EQ(op->GetTolerance(), factory_.GetResolution());
  op->SetTolerance(1e6);
  EXPECT_DOUBLE_EQ(op->GetTolerance(), 1e6);
  EXPECT_EQ(op->GetTargetShell(), nullptr);
  EXPECT_TRUE(op->IsVertexLayDown());
  // A domain that holds no vertex is reported and kept: the run then refuses it.
  KyrDomain* shell = Itf(shells_.Body())->GetDomain(1);
  const long reports = KyrOrxnullHooks::Count();
  op->SetVertexDomain(shell);
  EXPECT_EQ(KyrOrxnullHooks::Count(), reports + 1);
  EXPECT_EQ(SubdCodeOf([&] { op->Run(); }), 0x2000du);
  // So is a target shell that is no shell.
  op->SetVertexDomain(nullptr);
  op->SetTargetShell(AddVertex(factory_, vertices_, KyrMathPoint(0.5, 0.5, 0)));
  EXPECT_EQ(SubdCodeOf([&] { op->Run(); }), 0x2000du);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(KyrSubdSession::GetGlobalLevel(), 0);
}

TEST_F(KyrTopLayDownVxOnShellTest, CoveredFaces_AreGivenOnceAndOnlyFromTheShellBody) {
  shells_.MakeOpenShell();
  KyrTopLayDownVxOnShellOrx* op = Make();
  KyrListPtrKyrFace faces;
  EXPECT_EQ(SubdCodeOf([&] { op->SetCoveredFaces(nullptr); }), 0x2000du);
  EXPECT_EQ(SubdCodeOf([&] { op->SetCoveredFaces(&faces); }), 0x2000du);
  faces.Append(static_cast<KyrFace*>(shells_.Faces()[0]->GetInterface()));
  op->SetCoveredFaces(&faces);
  EXPECT_EQ(SubdCodeOf([&] { op->SetCoveredFaces(&faces); }), 0x2000du);

  // A face of another body: the operation error, with a diagnosis located on a body made
  // around that face.
  KyrTopLayDownVxOnShellOrx* other = static_cast<KyrTopLayDownVxOnShellOrx*>(
      KyrCreateTopLayDownVxOnShell(&factory_, &data_, Itf(vertices_.Body()), Itf(shells_.Body())));
  KyrTestBrep foreign(factory_);
  KyrVqFace* face = foreign.MakeFace(KyrMathPoint(5, 0, 0), KyrMathVector(1, 0, 0),
                                     KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
  KyrListPtrKyrFace outside;
  outside.Append(static_cast<KyrFace*>(face->GetInterface()));
  const int bodies = KyrTestBodiesIn(factory_);
  try {
    other->SetCoveredFaces(&outside);
    ADD_FAILURE() << "no error";
  } catch (KyrTopOpInError& error) {
    EXPECT_EQ(error.GetMessageId(), "TopOpInHybOpInvalidKeepRemoveInput_ERR_6606");
    const KyrListPtrKyrOrxDiagnosis& diagnoses = error.GetDiagnosisList();
    ASSERT_EQ(diagnoses.Size(), 1);
    EXPECT_EQ(diagnoses[1]->GetMessageId(), "TopOpInHybOpInvalidKeepRemoveInput_ERR_6606");
    KyrListPtrKyrBody locations, inputs, contexts;
    diagnoses[1]->GetLocationWithInputBodies(locations, inputs, contexts);
    ASSERT_EQ(locations.Size(), 1);
    EXPECT_EQ(locations[1]->GetNbDomains(), 1);
  }
  EXPECT_EQ(KyrTestBodiesIn(factory_), bodies + 1);
  other->Release();
  EXPECT_TRUE(NoOwedMemberMet());
}

// Each row lays one vertex down on a shell body: a vertex out of reach of every candidate face
// leaves the result empty and the journal without item (its shell may be a candidate, the search
// of the point on the faces then finds no face); a vertex on a face, on one of its edges or at
// one of its corners is laid down on it: the result holds one vertex in volume, journalled as
// made from the given vertex.
struct RunRow {
  const char* name;
  bool lump;  // the closed cube as a lump, else the open shell
  KyrMathPoint vertex;
  int laid;  // vertices laid down
};

void PrintTo(const RunRow& row, std::ostream* os) { *os << row.name; }

class KyrTopLayDownVxOnShellRunTest : public KyrTopLayDownVxOnShellTest,
                                      public ::testing::WithParamInterface<RunRow> {};

TEST_P(KyrTopLayDownVxOnShellRunTest, TheCandidateFacesAreThoseNearTheVertex) {
  const RunRow& row = GetParam();
  if (row.lump)
    shells_.MakeClosedCube();
  else
    shells_.MakeOpenShell();
  KyrDomain* given = AddVertex(factory_, vertices_, row.vertex);
  KyrTopLayDownVxOnShellOrx* op = Make();
  EXPECT_EQ(op->Run(), 0);
  EXPECT_EQ(KyrSubdSession::GetGlobalLevel(), 0);
  KyrBody* result = op->GetResult();
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->GetNbDomains(), row.laid);
  EXPECT_EQ(ItemsIn(journal_), row.laid);
  if (row.laid == 1) {
    KyrVqDomain* domain = KyrOrxTopologyImpl::GetImplementVqDomain(result->GetDomain(1));
    ASSERT_NE(domain, nullptr);
    ASSERT_EQ(domain->GetNbCellUses(), 1);
    KyrVqVertex* laid = domain->GetCellImpl(1)->CastToVertex();
    ASSERT_NE(laid, nullptr);
    KyrVqDomain* source = KyrOrxTopologyImpl::GetImplementVqDomain(given);
    std::vector<KyrOrxJournalItem*> items;
    journal_.CollectItems(items);
    ASSERT_EQ(items.size(), 1u);
    const KyrListPtrKyrIOrxObject& firsts = items[0]->GetFirstObjs();
    ASSERT_GE(firsts.Size(), 1);
    EXPECT_EQ(firsts[1], source->GetCellImpl(1)->GetInterface());
    // Then the cells of the shell body around the new vertex, the new vertex left out: the face
    // it was laid down on at least.
    EXPECT_GT(firsts.Size(), 1);
    int faces = 0;
    for (int k = 2; k <= firsts.Size(); ++k) {
      EXPECT_NE(firsts[k], laid->GetInterface()) << k;
      KyrVqCell* around = KyrOrxTopologyImpl::GetImplementVqCell(firsts[k]);
      ASSERT_NE(around, nullptr) << k;
      EXPECT_GT(around->GetDimension(), 0) << k;
      if (around->GetDimension() == 2) ++faces;
    }
    EXPECT_GT(faces, 0);
    ASSERT_EQ(items[0]->GetLastObjs().Size(), 1);
    EXPECT_EQ(items[0]->GetLastObjs()[1], laid->GetInterface());
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(
    Vertices, KyrTopLayDownVxOnShellRunTest,
    ::testing::Values(
        RunRow{"far from a surface shell", false, KyrMathPoint(5, 5, 5), 0},
        RunRow{"far from a lump", true, KyrMathPoint(5, 5, 5), 0},
        RunRow{"inside a lump, out of reach of its faces", true, KyrMathPoint(0.5, 0.5, 0.5), 0},
        RunRow{"on a face of a surface shell", false, KyrMathPoint(0.5, 0.5, 0), 1},
        RunRow{"on a face of a lump's shell", true, KyrMathPoint(0.5, 0.5, 0), 1},
        RunRow{"on an edge of a surface shell", false, KyrMathPoint(0.5, 0, 0), 1},
        RunRow{"on an edge of a lump's shell", true, KyrMathPoint(0.5, 0, 0), 1},
        RunRow{"at a corner of a surface shell", false, KyrMathPoint(0, 0, 0), 1}));

TEST_F(KyrTopLayDownVxOnShellTest, Run_WithCoveredFacesBelowTheMultiWireLevelLaysNothingDown) {
  configuration_->SetOrxLevel("Orx_Versionning_SmartDuplicate_LyingOnLinks",
                              KyrOrxVersionLevel_Posage_MultiWire - 1);
  shells_.MakeOpenShell();
  AddVertex(factory_, vertices_, KyrMathPoint(0.5, 0.5, 0));
  KyrTopLayDownVxOnShellOrx* op = Make();
  KyrListPtrKyrFace faces;
  faces.Append(static_cast<KyrFace*>(shells_.Faces()[0]->GetInterface()));
  op->SetCoveredFaces(&faces);
  EXPECT_EQ(op->Run(), 0);
  EXPECT_EQ(op->GetResult()->GetNbDomains(), 0);
  EXPECT_EQ(ItemsIn(journal_), 0);
  EXPECT_TRUE(NoOwedMemberMet());
  // At the newest level the covered faces are searched.
  configuration_->ResetOrxLevel("Orx_Versionning_SmartDuplicate_LyingOnLinks");
  EXPECT_EQ(op->Run(), 0);
  EXPECT_EQ(op->GetResult()->GetNbDomains(), 1);
  EXPECT_TRUE(NoOwedMemberMet());
}

// Each run makes a new result body; the next run removes an untaken one, the destructor too.
TEST_F(KyrTopLayDownVxOnShellTest, Run_TwiceRemovesTheUntakenResultOfTheFirst) {
  shells_.MakeOpenShell();
  AddVertex(factory_, vertices_, KyrMathPoint(5, 5, 5));
  const int bodies = KyrTestBodiesIn(factory_);
  KyrTopLayDownVxOnShellOrx* op = Make();
  EXPECT_EQ(op->Run(), 0);
  EXPECT_EQ(KyrTestBodiesIn(factory_), bodies + 1);
  EXPECT_EQ(op->Run(), 0);
  EXPECT_EQ(KyrTestBodiesIn(factory_), bodies + 1);
  KyrBody* taken = op->GetResult();
  EXPECT_EQ(op->Run(), 0);
  EXPECT_EQ(KyrTestBodiesIn(factory_), bodies + 2);
  EXPECT_NE(op->GetResult(), taken);
  op->Release();
  op_ = nullptr;
  EXPECT_EQ(KyrTestBodiesIn(factory_), bodies + 2);  // both results were taken
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
