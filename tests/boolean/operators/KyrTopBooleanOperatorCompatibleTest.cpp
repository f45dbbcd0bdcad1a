// The toolbox's pairwise compatible fusion and intersection of two bodies without volume: the
// refusal of a missing operand or of one body given twice, the fusion of skins and of a skin
// with a wire, the operands and input lists each run leaves behind, and what a run that fails
// takes back.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrGeometry.h"
#include "KyrListTypes.h"
#include "KyrMathBox.h"
#include "KyrOrxDiagnosis.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdCompatible.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopBooleanOperator.h"
#include "KyrTopData.h"
#include "KyrTopOpInError.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqDomain.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqVolume.h"
#include "KyrVqWire.h"

namespace {

class KyrTopBooleanOperatorCompatibleTest : public ::testing::Test {
 protected:
  KyrTopBooleanOperatorCompatibleTest() { configuration_->Release(); }
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override {
    EXPECT_EQ(KyrSubdSession::GetGlobalLevel(), 0);
    ::SetFactory(nullptr);
    ForgetOwedMembersMet();
  }

  // The unit square [x, x + 1] x [0, 1] of the plane z = 0 as the one face of a shell of the
  // body of `brep`.
  static void Skin(KyrTestBrep& brep, double x) {
    KyrVqFace* face = brep.MakeFace(KyrMathPoint(x, 0, 0), KyrMathVector(1, 0, 0),
                                    KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
    KyrVqShell* shell = brep.Body()->CreateShellInContainer(3);
    shell->AddCellImpl(face, 1);
    brep.Body()->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
  }

  KyrGeoFactory factory_;
  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
  KyrOrxJournalList journal_{configuration_};
  KyrTopData data_{configuration_, &journal_};
  KyrTestBrep a_{factory_};
  KyrTestBrep b_{factory_};
};

TEST_F(KyrTopBooleanOperatorCompatibleTest, AMissingOperandOrOneBodyTwiceIsTheInternalError) {
  Skin(a_, 0);
  KyrTopBooleanOperator t(&factory_, &data_, nullptr);
  const int before = factory_.Size();
  for (auto run : std::initializer_list<std::function<void()>>{
           [&] { t.Compatible(a_.BodyItf(), a_.BodyItf()); },
           [&] { t.Compatible(a_.BodyItf(), nullptr); },
           [&] { t.IntersectBodies(nullptr, a_.BodyItf()); },
           [&] { t.IntersectBodies(a_.BodyItf(), a_.BodyItf()); }})
    EXPECT_TRUE(EndsInTheEngineInternalError(run));
  EXPECT_EQ(factory_.Size(), before);
}

// The faces, edges and vertices of the shells of a body, shell by shell.
struct ShellCounts {
  int faces, edges, vertices;
  bool operator==(const ShellCounts&) const = default;
};
void PrintTo(const ShellCounts& c, std::ostream* os) {
  *os << "{" << c.faces << ", " << c.edges << ", " << c.vertices << "}";
}
std::vector<ShellCounts> ShellsOf(KyrBody* body) {
  std::vector<ShellCounts> shells;
  KyrVqBody* vq = KyrOrxTopologyImpl::GetImplementVqBody(body);
  for (int d = 1; vq && d <= vq->GetNbDomains(); ++d) {
    auto* shell = dynamic_cast<KyrVqShell*>(vq->GetDomainImpl(d));
    if (!shell) continue;
    KyrListPtrKyrCell faces, edges, vertices;
    shell->GetAllCells(faces, 2);
    shell->GetAllCells(edges, 1);
    shell->GetAllCells(vertices, 0);
    shells.push_back({faces.Size(), edges.Size(), vertices.Size()});
  }
  return shells;
}

// Two unit squares of one plane, the second shifted along x, fuse into a new body: overlapping,
// into one shell of the three faces they cut each other into; touching along an edge, into one
// shell of the two faces sharing it; apart, into one shell each. The operands keep their one
// face, and a second fusion of the same operands gives the same body (the fusion takes nothing
// of theirs away, not even the curves the fused edges were made from).
TEST_F(KyrTopBooleanOperatorCompatibleTest, TwoSkinsFuseIntoTheFacesTheyCutEachOtherInto) {
  struct Row {
    const char* name;
    double shift;
    std::vector<ShellCounts> shells;
  };
  for (const Row& row : {Row{"overlapping", 0.5, {{3, 10, 8}}}, Row{"touching", 1, {{2, 7, 6}}},
                         Row{"apart", 3, {{1, 4, 4}, {1, 4, 4}}}}) {
    SCOPED_TRACE(row.name);
    KyrGeoFactory factory;
    KyrTestBrep a(factory);
    KyrTestBrep b(factory);
    Skin(a, 0);
    Skin(b, row.shift);
    KyrTopBooleanOperator t(&factory, &data_, nullptr);
    for (int run = 1; run <= 2; ++run) {
      SCOPED_TRACE(run);
      const int before = factory.Size();
      KyrBody* result = nullptr;
      EXPECT_EQ(OwedMemberMetBy([&] { result = t.Compatible(a.BodyItf(), b.BodyItf()); }), "");
      ASSERT_NE(result, nullptr);
      EXPECT_NE(result, a.BodyItf());
      EXPECT_NE(result, b.BodyItf());
      EXPECT_GT(factory.Size(), before);
      EXPECT_EQ(ShellsOf(result), row.shells);
      EXPECT_EQ(ShellsOf(a.BodyItf()), std::vector<ShellCounts>({{1, 4, 4}}));
      EXPECT_EQ(ShellsOf(b.BodyItf()), std::vector<ShellCounts>({{1, 4, 4}}));
      for (KyrTestBrep* operand : {&a, &b}) {
        KyrListPtrKyrCell edges;
        operand->Body()->GetAllCells(edges, 1);
        for (int i = 1; i <= edges.Size(); ++i) {
          KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(edges[i]);
          ASSERT_NE(edge, nullptr);
          KyrOrxObject* curve = edge->GetGeometry();
          ASSERT_NE(curve, nullptr);
          EXPECT_EQ(curve->GetContainer(), &factory) << "an operand's curve left the factory";
        }
      }
    }
    ::SetFactory(nullptr);
  }
}

// A wire from a corner of a skin outwards: the fusion splits them by each other and fuses them
// into a new body of the skin's face and the wire's edge. The operands keep their domains; the
// operator's input lists are emptied.
TEST_F(KyrTopBooleanOperatorCompatibleTest, AWireFromACornerOfASkinFusesWithIt) {
  Skin(a_, 0);
  KyrVqWire* wire = b_.Body()->CreateWireInContainer();
  wire->AddCellImpl(b_.Edge(KyrMathPoint(1, 0, 0), KyrMathPoint(3, 0, 0)), 1);
  b_.Body()->AddDomain(static_cast<KyrDomain*>(wire->GetInterface()), 3);
  KyrTopBooleanOperator t(&factory_, &data_, nullptr);
  KyrBody* result = nullptr;
  EXPECT_EQ(OwedMemberMetBy([&] { result = t.Compatible(a_.BodyItf(), b_.BodyItf()); }), "");
  ASSERT_NE(result, nullptr);
  EXPECT_NE(result, a_.BodyItf());
  EXPECT_NE(result, b_.BodyItf());
  KyrVqBody* fused = KyrOrxTopologyImpl::GetImplementVqBody(result);
  ASSERT_NE(fused, nullptr);
  KyrListPtrKyrCell faces, edges;
  fused->GetAllCells(faces, 2);
  fused->GetAllCells(edges, 1);
  // The skin's shell of its one face and four edges, then the wire of its one edge.
  ASSERT_EQ(fused->GetNbDomains(), 2);
  EXPECT_EQ(fused->GetDomainImpl(1)->GetDimension(), 2);
  EXPECT_EQ(fused->GetDomainImpl(2)->GetDimension(), 1);
  EXPECT_EQ(faces.Size(), 1);
  EXPECT_EQ(edges.Size(), 5);
  KyrListPtrKyrBody first, second;
  t.ReadInputBodies(first, second);
  EXPECT_EQ(first.Size() + second.Size(), 0);
  EXPECT_EQ(a_.BodyItf()->GetNbDomains(), 1);
  EXPECT_EQ(b_.BodyItf()->GetNbDomains(), 1);
}

// A wire lying inside the skin's face, touching none of its edges: the split leaves its edge
// as a dead end inside the face, which the face's decomposition refuses as an impossible cut.
// The failure path takes back everything the run made: no answer, no result body (what stays in
// the factory is the body that the error's diagnosis shows), the run's journal not merged, the
// input lists emptied, and the operands as they were: the same skin fuses afterwards with
// another skin as if the failed run had not been.
TEST_F(KyrTopBooleanOperatorCompatibleTest, AFailedRunLeavesTheOperandsAsTheyWere) {
  Skin(a_, 0);
  KyrVqWire* wire = b_.Body()->CreateWireInContainer();
  wire->AddCellImpl(b_.Edge(KyrMathPoint(0.25, 0.5, 0), KyrMathPoint(0.75, 0.5, 0)), 1);
  b_.Body()->AddDomain(static_cast<KyrDomain*>(wire->GetInterface()), 3);
  const std::vector<ShellCounts> skinBefore = ShellsOf(a_.BodyItf());
  {
    KyrTopBooleanOperator t(&factory_, &data_, nullptr);
    const int before = factory_.Size();
    KyrBody* result = reinterpret_cast<KyrBody*>(1);
    std::string stop;
    int shown = 0;
    ForgetOwedMembersMet();
    try {
      result = t.Compatible(a_.BodyItf(), b_.BodyItf());
    } catch (const KyrTopOpInError& error) {
      stop = error.GetMessageId();
      // The bodies the diagnoses show, each with its domains.
      const KyrListPtrKyrOrxDiagnosis& diagnoses = error.GetDiagnosisList();
      for (int i = 1; i <= diagnoses.Size(); ++i) {
        KyrListPtrKyrBody locations, inputs, contexts;
        diagnoses[i]->GetLocationWithInputBodies(locations, inputs, contexts);
        for (int k = 1; k <= locations.Size(); ++k) shown += 1 + locations[k]->GetNbDomains();
      }
    } catch (const KyrError& error) {
      stop = error.GetMessageId().empty() ? error.ClassName() : error.GetMessageId();
    }
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(stop, "TopObInBoolImpossibleCut_ERR_4512");
    EXPECT_EQ(result, reinterpret_cast<KyrBody*>(1)) << "no answer after a failure";
    EXPECT_EQ(factory_.Size(), before + shown);
    EXPECT_EQ(journal_.GetNumberOfChildren(), 0) << "the run's own journal is not merged";
    KyrListPtrKyrBody first, second;
    t.ReadInputBodies(first, second);
    EXPECT_EQ(first.Size() + second.Size(), 0);
    EXPECT_EQ(a_.BodyItf()->GetNbDomains(), 1);
    EXPECT_EQ(b_.BodyItf()->GetNbDomains(), 1);
    EXPECT_EQ(ShellsOf(a_.BodyItf()), skinBefore);
    KyrListPtrKyrCell wireEdges;
    wire->GetAllCells(wireEdges, 1);
    EXPECT_EQ(wireEdges.Size(), 1);
    EXPECT_EQ(KyrSubdSession::IsOutsideAnySubdSession(), 1);
  }
  KyrTestBrep other{factory_};
  Skin(other, 0.5);
  KyrTopBooleanOperator t(&factory_, &data_, nullptr);
  KyrBody* fused = nullptr;
  EXPECT_EQ(OwedMemberMetBy([&] { fused = t.Compatible(a_.BodyItf(), other.BodyItf()); }), "");
  ASSERT_NE(fused, nullptr);
  EXPECT_EQ(ShellsOf(fused), (std::vector<ShellCounts>{{3, 10, 8}}));
}

// The vanished vertices of the older journal road: the end vertices of two one-edge wires are
// the vertices each must report; those of the result and those an item names are accounted for,
// each other one gets a deletion item in one journal added to the fusion's.
TEST_F(KyrTopBooleanOperatorCompatibleTest, VanishedVerticesGetOneDeletionEach) {
  auto wire = [](KyrTestBrep& brep, double x) {
    KyrVqWire* w = brep.Body()->CreateWireInContainer();
    w->AddCellImpl(brep.Edge(KyrMathPoint(x, 0, 0), KyrMathPoint(x + 1, 0, 0)), 1);
    brep.Body()->AddDomain(static_cast<KyrDomain*>(w->GetInterface()), 3);
  };
  wire(a_, 0);
  wire(b_, 3);
  auto cell = [](KyrTestBrep& brep, double x) {
    return dynamic_cast<KyrIOrxObject*>(brep.Vertex(KyrMathPoint(x, 0, 0))->GetInterface());
  };
  struct Row {
    const char* name;
    int itemType;  // the item naming the vertex (3, 0, 0) of the second wire; 0 for none
    int deletions;
  };
  for (const Row& row :
       {Row{"no item", 0, 2}, Row{"modified", KyrOrxJournal::Modification, 1},
        Row{"deleted", KyrOrxJournal::Deletion, 1}, Row{"kept", KyrOrxJournal::Keep, 2}}) {
    SCOPED_TRACE(row.name);
    KyrOrxJournalList journal(configuration_);
    if (row.itemType) {
      KyrListPtrKyrIOrxObject firsts, lasts;
      firsts.Append(cell(b_, 3));
      if (row.itemType != KyrOrxJournal::Deletion) lasts.Append(cell(b_, 3));
      journal.Report(row.itemType, firsts, lasts);
    }
    const int before = journal.GetNumberOfChildren();
    // The first wire is the result: its vertices are accounted for.
    KyrSubdCompatible::TreatVanishedVertices(configuration_, a_.BodyItf(), b_.BodyItf(), &journal,
                                             a_.BodyItf());
    if (row.deletions == 0) {
      EXPECT_EQ(journal.GetNumberOfChildren(), before);
      continue;
    }
    ASSERT_EQ(journal.GetNumberOfChildren(), before + 1);
    KyrOrxJournalList* extra = journal.Last()->CastToReportList();
    ASSERT_NE(extra, nullptr);
    ASSERT_EQ(extra->GetNumberOfChildren(), row.deletions);
    for (KyrOrxJournal* e = extra->Next(); e; e = extra->Next(e)) {
      KyrOrxJournalItem* item = e->CastToReportItem();
      ASSERT_NE(item, nullptr);
      EXPECT_EQ(item->GetType(), KyrOrxJournal::Deletion);
      ASSERT_EQ(item->GetFirstObjs().Size(), 1);
      KyrIOrxObject* vertex = item->GetFirstObjs()[1];
      EXPECT_TRUE(vertex == cell(b_, 4) || (row.deletions == 2 && vertex == cell(b_, 3)));
    }
  }
  EXPECT_TRUE(NoOwedMemberMet());
  const long nulls = KyrOrxnullHooks::Count();
  KyrSubdCompatible::TreatVanishedVertices(configuration_, a_.BodyItf(), b_.BodyItf(), nullptr,
                                           a_.BodyItf());
  EXPECT_EQ(KyrOrxnullHooks::Count(), nulls + 1);
}

// The vertices (3, 0, 0) and (4, 0, 0) of the second wire named before an active modification,
// subdivision or absorption item, or deleted, are accounted for: with the first wire as the
// result every vertex is, and no extra journal is inserted. An inactive item accounts for
// nothing.
TEST_F(KyrTopBooleanOperatorCompatibleTest, VanishedVertices_AllAccountedForAddsNoJournal) {
  auto wire = [](KyrTestBrep& brep, double x) {
    KyrVqWire* w = brep.Body()->CreateWireInContainer();
    w->AddCellImpl(brep.Edge(KyrMathPoint(x, 0, 0), KyrMathPoint(x + 1, 0, 0)), 1);
    brep.Body()->AddDomain(static_cast<KyrDomain*>(w->GetInterface()), 3);
  };
  wire(a_, 0);
  wire(b_, 3);
  KyrListPtrKyrIOrxObject vertices;
  for (double x : {3.0, 4.0})
    vertices.Append(dynamic_cast<KyrIOrxObject*>(b_.Vertex(KyrMathPoint(x, 0, 0))->GetInterface()));
  struct Row {
    const char* name;
    int itemType;
    bool active;
    int deletions;
  };
  for (const Row& row : {Row{"modified", KyrOrxJournal::Modification, true, 0},
                         Row{"subdivided", KyrOrxJournal::Subdivision, true, 0},
                         Row{"absorbed", KyrOrxJournal::Absorption, true, 0},
                         Row{"deleted", KyrOrxJournal::Deletion, true, 0},
                         Row{"inactive modification", KyrOrxJournal::Modification, false, 2}}) {
    SCOPED_TRACE(row.name);
    KyrOrxJournalList journal(configuration_);
    KyrListPtrKyrIOrxObject lasts;
    if (row.itemType != KyrOrxJournal::Deletion) lasts = vertices;
    KyrOrxJournalItem* item = journal.Report(row.itemType, vertices, lasts);
    ASSERT_NE(item, nullptr);
    if (!row.active) item->SetActiveMode(0);
    const int before = journal.GetNumberOfChildren();
    KyrSubdCompatible::TreatVanishedVertices(configuration_, a_.BodyItf(), b_.BodyItf(), &journal,
                                             a_.BodyItf());
    if (row.deletions == 0) {
      EXPECT_EQ(journal.GetNumberOfChildren(), before) << "no extra journal";
      continue;
    }
    ASSERT_EQ(journal.GetNumberOfChildren(), before + 1);
    KyrOrxJournalList* extra = journal.Last()->CastToReportList();
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(extra->GetNumberOfChildren(), row.deletions);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// The clash form builds the intersection of the operands: the common part of two overlapping
// skins of one plane is one shell of one face, that of two crossing boxes one lump bounded by a
// closed shell of six faces, that of two overlapping wires one wire of their common edge (its vertices no
// vertices in volume); operands apart have none. The result is frozen; the operands keep their
// domains.
TEST_F(KyrTopBooleanOperatorCompatibleTest, TheClashFormBuildsTheCommonPart) {
  auto wire = [](KyrTestBrep& brep, const KyrMathPoint& from, const KyrMathPoint& to) {
    KyrVqWire* w = brep.Body()->CreateWireInContainer();
    w->AddCellImpl(brep.Edge(from, to), 1);
    brep.Body()->AddDomain(static_cast<KyrDomain*>(w->GetInterface()), 3);
  };
  enum Shape { kSkins, kBoxes, kWires, kSkinsApart };
  struct Row {
    const char* name;
    Shape shape;
    int domains, domainDimension, faces, edges, vertices;
    KyrMathPoint low, high;
  };
  const Row rows[] = {
      {"skins", kSkins, 1, 2, 1, 4, 4, {0.5, 0, 0}, {1, 1, 0}},
      {"boxes", kBoxes, 1, 3, 6, 12, 8, {0.5, 0.5, 0.5}, {1, 1, 1}},
      {"wires", kWires, 1, 1, 0, 1, 2, {1, 0, 0}, {2, 0, 0}},
      {"skins apart", kSkinsApart, 0, 0, 0, 0, 0, {0, 0, 0}, {0, 0, 0}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrGeoFactory factory;
    KyrTestBrep a(factory), b(factory);
    switch (row.shape) {
      case kSkins:
        Skin(a, 0);
        Skin(b, 0.5);
        break;
      case kBoxes:
        a.MakeClosedBox({0, 0, 0}, {1, 1, 1});
        b.MakeClosedBox({0.5, 0.5, 0.5}, {1.5, 1.5, 1.5});
        break;
      case kWires:
        wire(a, {0, 0, 0}, {2, 0, 0});
        wire(b, {1, 0, 0}, {3, 0, 0});
        break;
      case kSkinsApart:
        Skin(a, 0);
        Skin(b, 3);
        break;
    }
    KyrTopBooleanOperator t(&factory, &data_, nullptr);
    KyrBody* result = t.IntersectBodies(a.BodyItf(), b.BodyItf());
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(a.BodyItf()->GetNbDomains(), 1);
    EXPECT_EQ(b.BodyItf()->GetNbDomains(), 1);
    if (row.domains == 0) {
      EXPECT_EQ(result, nullptr);
      ::SetFactory(nullptr);
      continue;
    }
    ASSERT_NE(result, nullptr);
    KyrVqBody* vq = KyrOrxTopologyImpl::GetImplementVqBody(result);
    EXPECT_TRUE(vq->IsFrozen());
    ASSERT_EQ(result->GetNbDomains(), row.domains);
    EXPECT_EQ(KyrOrxTopologyImpl::GetImplementVqDomain(result->GetDomain(1))->GetDimension(),
              row.domainDimension);
    KyrListPtrKyrCell faces, edges, vertices;
    result->GetAllCells(faces, 2);
    result->GetAllCells(edges, 1);
    result->GetAllCells(vertices, 0);
    EXPECT_EQ(faces.Size(), row.faces);
    EXPECT_EQ(edges.Size(), row.edges);
    EXPECT_EQ(vertices.Size(), row.vertices);
    if (row.shape == kBoxes) {
      // A closed shell: every edge bounds two of its faces.
      for (int i = 1; i <= edges.Size(); ++i)
        EXPECT_EQ(KyrOrxTopologyImpl::GetImplementVqCell(edges[i])->GetNbBoundedCells(result, 1),
                  2);
    }
    KyrMathBox box;
    vq->GetBoundingBox(box);
    EXPECT_NEAR(box.GetLow().DistanceTo(row.low), 0, 1e-3);
    EXPECT_NEAR(box.GetHigh().DistanceTo(row.high), 0, 1e-3);
    ::SetFactory(nullptr);
  }
}

// A wall of three faces (a shell full in the cube's volume) ends as three walls of one face in
// that volume, the first face staying in the wall it was in, each face with its orientation.
TEST_F(KyrTopBooleanOperatorCompatibleTest, OneFacePerFullShell_EachFaceAWallOfItsOwn) {
  KyrTestBrep::Solid cube = a_.MakeClosedCube();
  KyrVqShell* wall = a_.Body()->CreateShellInContainer(2);
  std::vector<KyrVqFace*> faces;
  for (int k = 0; k < 3; ++k) {
    faces.push_back(
        a_.MakeFace(KyrMathPoint(0, 0, 0.5), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
                    {{{k / 3.0, 0}, {(k + 1) / 3.0, 0}, {(k + 1) / 3.0, 1}, {k / 3.0, 1}}}));
    wall->AddCellImpl(faces.back(), k == 1 ? -1 : 1);
  }
  KyrVqVolume* volume = cube.volumes[0];
  volume->AddDomain(static_cast<KyrDomain*>(wall->GetInterface()), 2);
  KyrSubdCompatible::OneFacePerFullShell(a_.Body());
  EXPECT_TRUE(NoOwedMemberMet());
  std::vector<KyrVqShell*> walls;
  KyrVqLocatedDomains* located = volume->GetDomains();
  for (int d = 0; d < located->Size(); ++d) {
    KyrVqDomain* domain = nullptr;
    short location = 0;
    located->Access(d, domain, location);
    if (location == 2) walls.push_back(domain->CastToShell());
  }
  ASSERT_EQ(walls.size(), 3u);
  EXPECT_EQ(walls[0], wall);
  for (KyrVqShell* each : walls) ASSERT_EQ(each->GetNbCellUses(), 1);
  short orientation = 0;
  EXPECT_EQ(wall->GetCellImpl(1, &orientation), faces[0]);
  // The last face left first, then the middle one, turned as it was.
  EXPECT_EQ(walls[1]->GetCellImpl(1, &orientation), faces[2]);
  EXPECT_EQ(orientation, 1);
  EXPECT_EQ(walls[2]->GetCellImpl(1, &orientation), faces[1]);
  EXPECT_EQ(orientation, -1);
  EXPECT_TRUE(
      EndsInTheEngineInternalError([] { KyrSubdCompatible::OneFacePerFullShell(nullptr); }));
}

// The fusion of the cube [0, 3]^3 with a skin of three squares side by side inside it, at the
// height z = 1.5: the skin ends as a wall of the cube's volume. Within the window of the wall
// levels every wall face gets a shell of its own; from the upper level on, and below the lower
// one, the wall stays one shell.
TEST_F(KyrTopBooleanOperatorCompatibleTest, WallOfThreeFaces_SplitOnlyWithinTheWallLevels) {
  struct Row {
    const char* name;
    int level;  // of "Orx_Versionning_Projection_AllDistances"
    int walls;  // shells of the result's volume located full
  };
  const Row rows[] = {
      {"below the window", KyrOrxVersionLevel_Compatible_Create_FullShells - 1, 1},
      {"in the window", KyrOrxVersionLevel_Compatible_Create_FullShells, 3},
      {"at the upper level", KyrOrxVersionLevel_FullShells_Support_MultipleFaces, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrGeoFactory factory;
    KyrTestBrep cube(factory), wall(factory);
    cube.MakeClosedBox({0, 0, 0}, {3, 3, 3});
    KyrVqShell* shell = wall.Body()->CreateShellInContainer(3);
    for (int i = 0; i < 3; ++i)
      shell->AddCellImpl(wall.MakeFace(KyrMathPoint(0.5 + 0.5 * i, 1, 1.5), KyrMathVector(1, 0, 0),
                                       KyrMathVector(0, 1, 0),
                                       {{{0, 0}, {0.5, 0}, {0.5, 1}, {0, 1}}}),
                         1);
    wall.Body()->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
    auto* configuration = new KyrSoftwareConfiguration();
    configuration->SetOrxLevel("Orx_Versionning_Projection_AllDistances", row.level);
    KyrTopData data(configuration, nullptr);
    configuration->Release();
    KyrTopBooleanOperator t(&factory, &data, nullptr);
    KyrBody* result = nullptr;
    EXPECT_EQ(RunStopOf([&] { result = t.Compatible(cube.BodyItf(), wall.BodyItf()); }), "");
    ASSERT_NE(result, nullptr);
    KyrListPtrKyrCell volumes, faces;
    result->GetAllCells(volumes, 3);
    result->GetAllCells(faces, 2);
    EXPECT_EQ(faces.Size(), 9);
    ASSERT_EQ(volumes.Size(), 1);
    auto* volume = dynamic_cast<KyrVqVolume*>(KyrOrxTopologyImpl::GetImplementVqCell(volumes[1]));
    ASSERT_NE(volume, nullptr);
    KyrVqLocatedDomains* located = volume->GetDomains();
    ASSERT_NE(located, nullptr);
    int walls = 0;
    for (int d = 0; d < located->Size(); ++d) {
      KyrVqDomain* domain = nullptr;
      short location = 0;
      located->Access(d, domain, location);
      if (location == 2) ++walls;
    }
    EXPECT_EQ(walls, row.walls);
    ::SetFactory(nullptr);
  }
}

// Below the level at which the fusion cleans its operands, no composite shell stays bound to the
// skin operand's shell all the same: the one the run made names skins that the run frees, and
// nothing would delete it later.
TEST_F(KyrTopBooleanOperatorCompatibleTest, OlderLevel_OperandShellKeepsNoCompositeShell) {
  KyrGeoFactory factory;
  KyrTestBrep cube(factory), wall(factory);
  cube.MakeClosedBox({0, 0, 0}, {3, 3, 3});
  KyrVqShell* shell = wall.Body()->CreateShellInContainer(3);
  for (int i = 0; i < 3; ++i)
    shell->AddCellImpl(
        wall.MakeFace(KyrMathPoint(0.5 + 0.5 * i, 1, 1.5), KyrMathVector(1, 0, 0),
                      KyrMathVector(0, 1, 0), {{{0, 0}, {0.5, 0}, {0.5, 1}, {0, 1}}}),
        1);
  wall.Body()->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
  auto* configuration = new KyrSoftwareConfiguration();
  configuration->SetOrxLevel("Orx_Versionning_Projection_AllDistances",
                             KyrOrxVersionLevel_Compatible_VolumeVsImmersedShell - 1);
  KyrTopData data(configuration, nullptr);
  configuration->Release();
  KyrTopBooleanOperator t(&factory, &data, nullptr);
  KyrBody* result = nullptr;
  EXPECT_EQ(RunStopOf([&] { result = t.Compatible(cube.BodyItf(), wall.BodyItf()); }), "");
  EXPECT_NE(result, nullptr);
  EXPECT_EQ(shell->GetComposite(), nullptr);
  ::SetFactory(nullptr);
}

}  // namespace
