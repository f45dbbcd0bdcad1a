#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrLoop.h"
#include "KyrMathPoint.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSmartifyBody.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrString.h"
#include "KyrSurface.h"
#include "KyrTestBrep.h"
#include "KyrTestEnclosedFaces.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVertex.h"
#include "KyrVqBody.h"
#include "KyrVqDomain.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqVolume.h"

namespace {

KyrCell* Itf(KyrVqFace* face) { return static_cast<KyrCell*>(face->GetInterface()); }

// A new body whose cells are made again, one new cell for each cell of `solid`, on the very
// geometry objects of the old cells (planes, edge curves with their p-lines, points on edge
// curve, macro points), as an operator run again on unchanged inputs may rebuild its result.
// The faces come in the order of `solid`. The face at `ownPlane` (none when -1) is made on a plane
// of its own, equal to the old one, with p-lines of its own added to the shared edge curves.
struct Remade {
  KyrVqBody* body = nullptr;
  std::vector<KyrVqFace*> faces;
};

Remade RemakeOnTheSameGeometry(KyrGeoFactory& factory, const KyrTestBrep::Solid& solid,
                               int ownPlane = -1) {
  Remade remade;
  KyrVqBody* body = KyrTestModel::Make(factory, &KyrVqBody::CreationOrx)->CastToBody();
  remade.body = body;
  std::map<KyrVqVertex*, KyrVqVertex*> vertices;
  std::map<KyrVqEdge*, KyrVqEdge*> edges;
  auto vertexOf = [&](KyrVqVertex* old) {
    KyrVqVertex*& vertex = vertices[old];
    if (vertex == nullptr) {
      vertex = KyrOrxTopologyImpl::GetImplementVqVertex(body->CreateVertex());
      vertex->SetPoint(old->GetPoint(), 1);
    }
    return vertex;
  };
  auto edgeOf = [&](KyrVqEdge* old) {
    KyrVqEdge*& edge = edges[old];
    if (edge == nullptr) {
      edge = KyrOrxTopologyImpl::GetImplementVqEdge(body->CreateEdge());
      short orientation = 1;
      KyrEdgeCurve* curve = old->GetCurve(&orientation);
      edge->SetCurve(curve, orientation);
      KyrVqVertex* start = nullptr;
      KyrVqVertex* end = nullptr;
      old->GetVerticesImpl(&start, &end);
      edge->SetStartVertex(vertexOf(start), 1);
      edge->SetEndVertex(vertexOf(end), 1);
      KyrPointOnEdgeCurve* p0 = nullptr;
      KyrPointOnEdgeCurve* p1 = nullptr;
      old->GetVerticesPointsOnEdgeCurve(&p0, &p1);
      edge->SetVerticesPointsOnEdgeCurve(p0, p1);
    }
    return edge;
  };
  KyrVqShell* oldShell = solid.shells.at(0);
  KyrVqShell* shell = body->CreateShellInContainer(1);
  for (KyrVqFace* old : solid.faces) {
    KyrVqFace* face = KyrOrxTopologyImpl::GetImplementVqFace(body->CreateFace());
    short orientation = 1;
    KyrSurface* surface = old->GetSurface(&orientation);
    const bool ownSurface = static_cast<int>(remade.faces.size()) == ownPlane;
    if (ownSurface) {
      const auto* plane = static_cast<KyrPlane*>(surface);
      surface = factory.CreatePlane(plane->GetOrigin(), plane->GetFirstDirection(),
                                    plane->GetSecondDirection());
    }
    face->SetSurface(surface, orientation);
    const std::vector<KyrVqLoop*> loops = KyrTestBrep::Loops(old);
    for (size_t k = 0; k < loops.size(); ++k) {
      const short location = k == 0 ? 1 : -1;
      KyrLoop* loop = body->CreateLoop(location);
      face->AddDomain(loop, location);
      for (int use = 1; use <= loops[k]->GetNbCellUses(); ++use) {
        short side = 1;
        KyrVqEdge* oldEdge = KyrOrxTopologyImpl::GetImplementVqEdge(loops[k]->GetCell(use, &side));
        KyrPLine* pline = KyrTestBrep::PLineOf(oldEdge, old);
        if (ownSurface) {
          // The same (u, v) axes: the old p-line's parameters hold on the new plane.
          pline = factory.CreatePLine(surface, pline->GetStartParam(), pline->GetEndParam());
          oldEdge->GetCurve()->AddCurve(pline);
        }
        face->AddBoundingCell(static_cast<KyrCell*>(edgeOf(oldEdge)->GetInterface()), side, loop,
                              pline);
      }
      KyrOrxTopologyImpl::GetImplementVqLoop(loop)->Done();
    }
    short inShell = 1;
    oldShell->GetCell(static_cast<int>(remade.faces.size()) + 1, &inShell);
    shell->AddCellImpl(face, inShell);
    remade.faces.push_back(face);
  }
  KyrTestEncloseShell(body, shell);
  return remade;
}

// The faces of the shell of the first lump of `body`, in shell order.
std::vector<KyrIOrxObject*> ShellFaces(KyrBody* body) {
  std::vector<KyrIOrxObject*> faces;
  if (body == nullptr || body->GetNbDomains() < 1) return faces;
  KyrVqDomain* lump = KyrOrxTopologyImpl::GetImplementVqDomain(body->GetDomain(1));
  if (lump == nullptr || lump->GetNbCellUses() < 1) return faces;
  KyrVqVolume* volume =
      KyrOrxTopologyImpl::GetImplementVqTopology(lump->GetCell(1))->CastToVolume();
  if (volume == nullptr || volume->GetDomains()->Size() < 1) return faces;
  KyrVqDomain* shell = (*volume->GetDomains())[0];
  for (int use = 1; use <= shell->GetNbCellUses(); ++use) faces.push_back(shell->GetCell(use));
  return faces;
}

// The active last objects that `journal` reports for the first object `from`.
std::vector<KyrIOrxObject*> LastsOf(KyrOrxJournalList& journal, KyrIOrxObject* from) {
  std::vector<KyrIOrxObject*> lasts;
  std::vector<KyrOrxJournalItem*> items;
  journal.CollectItems(items, false);
  for (KyrOrxJournalItem* item : items) {
    if (!item->HasFirst(from)) continue;
    for (int k = 1; k <= item->GetLastObjs().Size(); ++k) lasts.push_back(item->GetLastObjs()[k]);
  }
  return lasts;
}

// A row: the level of the run, whether the new result is made again on the old geometry, and
// whether the smartification then takes the old faces.
struct Row {
  const char* name;
  int level;
  bool sharedGeometry;
  bool done;
  int ownPlane = -1;  // the face of the remade cube made on a plane of its own, -1 none
};
// Printed by its fields: the padding of the row is never read.
void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

// The older levels of the whole-body clone mode: below Smartification_CompareGeometry the
// comparison does not compare geometries, so only cells built on the same geometry objects are
// identical; below Smartification_CloneWithoutMove the manager settles the objects that take no
// substitute with the simplification's own images.
class KyrSmartifyOnSharedGeometryTest : public ::testing::TestWithParam<Row> {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    ForgetOwedMembersMet();
  }
  void TearDown() override { configuration_->Release(); }

  // The old result is a cube; the new one is either made again on the cube's geometry or an
  // equal cube of its own geometry. Each result's journal derives its faces one by one from the
  // input cube's.
  void Make(bool sharedGeometry, int ownPlane) {
    input_.MakeClosedCube();
    const KyrTestBrep::Solid old = older_.MakeClosedCube();
    if (sharedGeometry) {
      const Remade remade = RemakeOnTheSameGeometry(factory_, old, ownPlane);
      newBody_ = static_cast<KyrBody*>(remade.body->GetInterface());
      newFaces_ = remade.faces;
    } else {
      newer_.MakeClosedCube();
      newBody_ = newer_.BodyItf();
      newFaces_ = newer_.Faces();
    }
    for (size_t k = 0; k < input_.Faces().size(); ++k) {
      KyrListPtrKyrIOrxObject from, toOld, toNew;
      from.Append(Itf(input_.Faces()[k]));
      toOld.Append(Itf(older_.Faces()[k]));
      toNew.Append(Itf(newFaces_[k]));
      oldJournal_.Report(23, from, toOld);
      newJournal_.Report(23, from, toNew);
    }
  }

  KyrSmartificationStatus Run(int level, KyrListPtrKyrBody& results) {
    configuration_->SetOrxLevel("Orx_Versionning_BooleanFastRun_LBConfusionTreatment", level);
    KyrListPtrKyrBody bodies, references;
    KyrListPtrKyrOrxJournal journals, referenceJournals;
    bodies.Append(newBody_);
    references.Append(older_.BodyItf());
    journals.Append(&newJournal_);
    referenceJournals.Append(&oldJournal_);
    return KyrSmartifyBody::SmartifyBodiesAndUpdateJournals(
        &factory_, configuration_, bodies, references, results, journals, referenceJournals,
        nullptr, nullptr, &retrieved_, &reason_, nullptr);
  }

  KyrGeoFactory factory_;
  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration;
  KyrTestBrep input_{factory_};
  KyrTestBrep older_{factory_};
  KyrTestBrep newer_{factory_};
  KyrBody* newBody_ = nullptr;
  std::vector<KyrVqFace*> newFaces_;
  KyrOrxJournalList oldJournal_{configuration_};
  KyrOrxJournalList newJournal_{configuration_};
  int retrieved_ = -1;
  KyrString reason_;
};

// The remade cube takes every old face (the clone transformation, the clone without move): the
// result is a new body, the smartified body keeps its own faces, and the journal from the input
// names the old faces. An equal cube of its own geometry shares nothing below the geometric
// comparison: the body is its own result and its journal is left.
TEST_P(KyrSmartifyOnSharedGeometryTest, WholeBodyCloneModeTakesTheCellsOnTheSameGeometry) {
  const Row& row = GetParam();
  Make(row.sharedGeometry, row.ownPlane);
  KyrListPtrKyrBody results;
  const KyrSmartificationStatus status = Run(row.level, results);
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  ASSERT_EQ(results.Size(), 1);
  if (!row.done) {
    EXPECT_EQ(status, KyrSmartificationImpossible);
    EXPECT_STREQ(reason_.CastToCharPtr(), "No identical cells detected");
    EXPECT_EQ(retrieved_, 0);
    EXPECT_EQ(results[1], newBody_);
    EXPECT_EQ(LastsOf(newJournal_, Itf(input_.Faces()[1])),
              std::vector<KyrIOrxObject*>{Itf(newFaces_[1])});
    return;
  }
  EXPECT_EQ(status, KyrSmartificationDone) << reason_.CastToCharPtr();
  EXPECT_EQ(retrieved_, row.ownPlane < 0 ? 6 : 5);
  ASSERT_NE(results[1], nullptr);
  EXPECT_NE(results[1], newBody_);
  const std::vector<KyrIOrxObject*> faces = ShellFaces(results[1]);
  ASSERT_EQ(faces.size(), 6u);
  const std::vector<KyrIOrxObject*> ownFaces = ShellFaces(newBody_);
  ASSERT_EQ(ownFaces.size(), 6u);
  for (size_t k = 0; k < faces.size(); ++k) {
    EXPECT_EQ(ownFaces[k], Itf(newFaces_[k])) << "face " << k;
    if (static_cast<int>(k) == row.ownPlane) {
      // Not retrieved: the result holds the new face's image, which its journal names.
      EXPECT_NE(faces[k], Itf(older_.Faces()[k])) << "face " << k;
      EXPECT_EQ(LastsOf(newJournal_, Itf(input_.Faces()[k])), std::vector<KyrIOrxObject*>{faces[k]})
          << "face " << k;
      continue;
    }
    EXPECT_EQ(faces[k], Itf(older_.Faces()[k])) << "face " << k;
    EXPECT_EQ(LastsOf(newJournal_, Itf(input_.Faces()[k])),
              std::vector<KyrIOrxObject*>{Itf(older_.Faces()[k])})
        << "face " << k;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Levels, KyrSmartifyOnSharedGeometryTest,
    ::testing::Values(Row{"CloneTransformationSharedGeometry",
                          KyrOrxVersionLevel_Smartification_CloneWithoutMove - 1, true, true},
                      Row{"CloneWithoutMoveSharedGeometry",
                          KyrOrxVersionLevel_Smartification_CloneWithoutMove, true, true},
                      Row{"CloneTransformationGeometryOfItsOwn",
                          KyrOrxVersionLevel_Smartification_CloneWithoutMove - 1, false, false},
                      Row{"CloneTransformationTopOnAPlaneOfItsOwn",
                          KyrOrxVersionLevel_Smartification_CloneWithoutMove - 1, true, true, 1}),
    [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

}  // namespace
