// The toolbox's services on single cells and their engine occurrences: refusal of missing
// arguments, the support of a cell, isolation of an occurrence, the report of an edge's
// contents, the confusion transfer and the body intersection test.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrShell.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayMemVertexP.h"
#include "KyrSubdArrayProjectionDataP.h"
#include "KyrSubdArrayVqVertexP.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdEdge.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdRemoveShellCuttingDeadEnds.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSurParam.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestModelDump.h"
#include "KyrTestOwedMembers.h"
#include "boolean/KyrToolboxTestFixture.h"
#include "KyrTopBooleanOperator.h"
#include "KyrTopData.h"
#include "KyrVertex.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqVertexInFace.h"
#include "KyrVqWire.h"
#include "KyrWire.h"

namespace {

template <class T>
T* ItfOf(KyrVqCell* cell) {
  return cell ? static_cast<T*>(cell->GetInterface()) : nullptr;
}

class CellServicesTest : public KyrToolboxTestFixture<KyrTopBooleanOperator> {
 protected:
  KyrTopBooleanOperator& Toolbox() {
    if (!toolbox_) toolbox_ = new KyrTopBooleanOperator(&factory_, data_, brep_.BodyItf());
    return *toolbox_;
  }

  KyrTestBrep brep_{factory_};
};

// Every member refuses a missing argument with the engine's internal error before it does
// anything, without meeting a marker.
TEST_F(CellServicesTest, MissingArguments_EngineInternalError) {
  KyrTestBrep::FaceWithVertex held = brep_.MakeVertexInFace();
  KyrFace* face = ItfOf<KyrFace>(held.face);
  KyrVertex* vertex = ItfOf<KyrVertex>(held.vertex);
  KyrVqWire* wire = brep_.MakeWire();
  KyrEdge* edge = ItfOf<KyrEdge>(brep_.Edge({0, 0, 0}, {1, 0, 0}));
  KyrWire* wireItf = static_cast<KyrWire*>(wire->GetInterface());
  KyrBody* body = brep_.BodyItf();
  KyrTopBooleanOperator& t = Toolbox();
  struct Case {
    const char* name;
    std::function<void()> call;
  };
  const Case cases[] = {
      {"DestroyCell", [&] { t.DestroyCell(nullptr); }},
      {"GetCellSupport", [&] { t.GetCellSupport(nullptr, nullptr, nullptr); }},
      {"ReportContents", [&] { t.ReportContents(nullptr); }},
      {"TransferNoEdge", [&] { t.TransferConfusedIEFromFace(nullptr, face, face); }},
      {"TransferNoFace", [&] { t.TransferConfusedIEFromFace(edge, face, nullptr); }},
      {"FlattenNoVertex", [&] { t.FlattenVertexInFace(nullptr, face); }},
      {"FlattenNoFace", [&] { t.FlattenVertexInFace(vertex, nullptr); }},
      {"ReportOnEdgeNoShell", [&] { t.ReportOnEdge(body, nullptr, edge); }},
      {"ReportOnVertexNoVertex", [&] { t.ReportOnVertex(body, nullptr); }},
      {"ReportOnVertexNoBody", [&] { t.ReportOnVertex(nullptr, vertex); }},
      {"DegenerateNoWire",
       [&] { t.InsertDegenerateWireProjection(edge, nullptr, face, vertex, nullptr); }},
      {"DegenerateNoVertex",
       [&] { t.InsertDegenerateWireProjection(edge, wireItf, face, nullptr, nullptr); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(KyrTestModel::SubdCodeOf(c.call), 0x2000du);
  }
}

// The support of a vertex laid down inside a face is that face, also filtered by that face, and
// none filtered by another face; a wire edge lies in no face; faces have no container to answer.
TEST_F(CellServicesTest, GetCellSupport_ContainerOfEdgeOrVertex) {
  KyrTestBrep::FaceWithVertex held = brep_.MakeVertexInFace();
  brep_.MakeWire();
  KyrTopBooleanOperator& t = Toolbox();
  KyrVertex* laid = nullptr;
  t.LayDownPointOnFace(KyrSurParam(0.25, 0.25), ItfOf<KyrFace>(held.face), nullptr, nullptr,
                       brep_.BodyItf(), laid);
  ASSERT_NE(laid, nullptr);
  int count = -1;
  EXPECT_EQ(t.GetCellSupport(laid, nullptr, &count), ItfOf<KyrCell>(held.face));
  EXPECT_EQ(count, 1);
  EXPECT_EQ(t.GetCellSupport(laid, ItfOf<KyrCell>(held.face), nullptr), ItfOf<KyrCell>(held.face));
  // Filtered by a face apart, no occurrence of the vertex qualifies.
  KyrVqFace* apart =
      brep_.MakeFace({0, 0, 5}, {1, 0, 0}, {0, 1, 0}, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
  count = -1;
  EXPECT_EQ(t.GetCellSupport(laid, ItfOf<KyrCell>(apart), &count), nullptr);
  EXPECT_EQ(count, 0);
  KyrVqEdge* wireEdge = brep_.Edge({1, 1, 0}, {1, 1, 1});
  count = -1;
  EXPECT_EQ(t.GetCellSupport(ItfOf<KyrCell>(wireEdge), nullptr, &count), nullptr);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(
      KyrTestModel::CodeOf([&] { t.GetCellSupport(ItfOf<KyrCell>(held.face), nullptr, nullptr); }),
      0x20002);
}

// Isolating the laid vertex's occurrence takes it out of its face: the vertex then has no
// support, and the model vertex stays.
TEST_F(CellServicesTest, DestroyCell_IsolatesTheOccurrenceOnly) {
  KyrTestBrep::FaceWithVertex held = brep_.MakeVertexInFace();
  KyrTopBooleanOperator& t = Toolbox();
  KyrVertex* laid = nullptr;
  t.LayDownPointOnFace(KyrSurParam(0.25, 0.25), ItfOf<KyrFace>(held.face), nullptr, nullptr,
                       brep_.BodyItf(), laid);
  ASSERT_NE(laid, nullptr);
  ASSERT_EQ(t.GetCellSupport(laid, nullptr, nullptr), ItfOf<KyrCell>(held.face));
  KyrVqCell* model = KyrOrxTopologyImpl::GetImplementVqCell(laid);
  t.DestroyCell(laid);
  EXPECT_EQ(t.GetCellSupport(laid, nullptr, nullptr), nullptr);
  EXPECT_EQ(KyrOrxTopologyImpl::GetImplementVqCell(laid), model);
}

// An edge of a wire has one engine occurrence: nothing is reported onto itself, the call runs
// to its end in a session of its own, and the edge's ends are left untouched.
TEST_F(CellServicesTest, ReportContents_SingleOccurrenceChangesNothing) {
  brep_.MakeWire();
  KyrVqEdge* edge = brep_.Edge({0, 0, 0}, {1, 0, 0});
  const int before = edge->GetOccurences().GetCount();
  KyrVqVertex* ends[] = {nullptr, nullptr};
  edge->GetVerticesImpl(&ends[0], &ends[1]);
  ASSERT_TRUE(ends[0] && ends[1]);
  for (KyrVqVertex* end : ends) end->SetTouched(false);
  Toolbox().ReportContents(ItfOf<KyrEdge>(edge));
  EXPECT_EQ(edge->GetOccurences().GetCount(), before);
  // Nothing changed on the ends: neither is touched.
  for (KyrVqVertex* end : ends) EXPECT_FALSE(end->IsTouched());
}

// An edge between two cube faces carries no intersection edge in either face: the transfer
// changes no confusion link, also with the same face twice.
TEST_F(CellServicesTest, TransferConfusedIE_NothingToTransferChangesNothing) {
  brep_.MakeClosedCube();
  KyrVqEdge* edge = brep_.Edge({0, 0, 0}, {1, 0, 0});
  // The two faces that the edge bounds, through its occurrences.
  std::vector<KyrVqFace*> faces;
  for (KyrVqFace* f : brep_.Faces()) {
    for (int i = 0; i < edge->GetOccurences().GetCount(); ++i) {
      KyrSubdEdge* o = edge->GetOccurences()[i];
      if (o && static_cast<KyrSubdOccurence*>(o->RetrieveFace()) ==
                   static_cast<KyrSubdOccurence*>(f->GetSubdFace()))
        faces.push_back(f);
    }
  }
  ASSERT_GE(faces.size(), 2u);
  KyrVqFace* bottom = faces[0];
  KyrVqFace* front = faces[1];
  KyrTopBooleanOperator& t = Toolbox();
  t.TransferConfusedIEFromFace(ItfOf<KyrEdge>(edge), ItfOf<KyrFace>(bottom), ItfOf<KyrFace>(front));
  t.TransferConfusedIEFromFace(ItfOf<KyrEdge>(edge), ItfOf<KyrFace>(bottom),
                               ItfOf<KyrFace>(bottom));
  for (int i = 0; i < edge->GetOccurences().GetCount(); ++i)
    EXPECT_EQ(edge->GetOccurences()[i]->GetConfusedEdge(), nullptr);
}

// The cube edge's occurrences in its first two faces carry, in the first face, a confused edge:
// a live intersection edge moves to the second face's occurrence, keeping the class and the
// relative orientation of the two; with the same face twice there is no second occurrence and
// the transfer is refused, the links as they were; a dead intersection edge or a confused edge of
// another kind is not transferred.
TEST_F(CellServicesTest, TransferConfusedIE_MovesALiveIntersectionEdgeOnly) {
  brep_.MakeClosedCube();
  KyrVqEdge* edge = brep_.Edge({0, 0, 0}, {1, 0, 0});
  std::vector<KyrVqFace*> faces;
  std::vector<KyrSubdEdge*> inFace;
  for (KyrVqFace* f : brep_.Faces()) {
    for (int i = 0; i < edge->GetOccurences().GetCount(); ++i) {
      KyrSubdEdge* o = edge->GetOccurences()[i];
      if (o && o->CastToEdgeCurve() &&
          static_cast<KyrSubdOccurence*>(o->CastToEdgeCurve()->RetrieveFace()) ==
              static_cast<KyrSubdOccurence*>(f->GetSubdFace())) {
        faces.push_back(f);
        inFace.push_back(o);
      }
    }
  }
  ASSERT_GE(faces.size(), 2u);
  KyrEdge* edgeItf = ItfOf<KyrEdge>(edge);
  KyrFace* first = ItfOf<KyrFace>(faces[0]);
  KyrFace* second = ItfOf<KyrFace>(faces[1]);
  KyrSubdEdge* o1 = inFace[0];
  KyrSubdEdge* o2 = inFace[1];
  KyrTopBooleanOperator& t = Toolbox();
  enum class Partner { kLive, kDead, kOtherKind };
  struct Row {
    const char* name;
    Partner partner;
    bool sameFace;
    bool refused;
    bool moved;
  };
  const Row rows[] = {
      {"LiveMoves", Partner::kLive, false, false, true},
      {"SameFaceRefused", Partner::kLive, true, true, false},
      {"DeadStays", Partner::kDead, false, false, false},
      {"OtherKindStays", Partner::kOtherKind, false, false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSubdEdge* partner = row.partner == Partner::kOtherKind
                               ? static_cast<KyrSubdEdge*>(new KyrSubdConfusedEdge())
                               : static_cast<KyrSubdEdge*>(new KyrSubdIntersectionEdge());
    o1->LinkConfusedEdge(partner, KyrSubdBooleanFalse);
    ASSERT_EQ(o1->GetConfusedEdge(), partner);
    const KyrSubdBoolean relative =
        o2->GetOriVsClass() == partner->GetOriVsClass() ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
    if (row.partner == Partner::kDead)
      partner->SetCollectorMark(KyrSubdOccurence::kCollectedMark);
    const unsigned code = KyrTestModel::SubdCodeOf(
        [&] { t.TransferConfusedIEFromFace(edgeItf, first, row.sameFace ? first : second); });
    EXPECT_EQ(code, row.refused ? 0x2000du : 0u);
    if (row.partner == Partner::kDead) partner->SetCollectorMark(KyrSubdOccurence::kLiveMark);
    if (row.moved) {
      EXPECT_EQ(o1->GetConfusedEdge(), nullptr);
      EXPECT_EQ(o2->GetConfusedEdge(), partner);
      EXPECT_EQ(partner->GetConfusedEdge(), o2);
      EXPECT_EQ(partner->RetrieveClass(), static_cast<KyrVqCell*>(edge));
      EXPECT_EQ(o2->RetrieveConfusionRelativeOri(), relative);
      o2->UnlinkConfusedEdge();
    } else {
      EXPECT_EQ(o1->GetConfusedEdge(), partner);
      EXPECT_EQ(partner->GetConfusedEdge(), o1);
      EXPECT_EQ(o2->GetConfusedEdge(), nullptr);
      o1->UnlinkConfusedEdge();
    }
    if (KyrVqEdge* model = partner->GetVqEdge()) model->RemoveOccurence(partner, 0);
    KyrSubdOccurence* gone = partner;
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(gone);
  }
}

// The report of an edge onto its shell runs inside a session of its own, for an edge used by
// two faces of a closed shell and for a border edge of an open shell, and leaves the edge's
// occurrences as they were when nothing lies on them.
TEST_F(CellServicesTest, ReportOnEdge_RunsForInnerAndBorderEdges) {
  KyrVqShell* shell = brep_.MakeOpenShell();
  auto* shellItf = static_cast<KyrShell*>(shell->GetInterface());
  const std::pair<KyrMathPoint, KyrMathPoint> edges[] = {{{0, 0, 0}, {0, 1, 0}},
                                                         {{1, 0, 0}, {1, 1, 0}}};
  for (const auto& ends : edges) {
    KyrVqEdge* edge = brep_.Edge(ends.first, ends.second);
    ASSERT_NE(edge, nullptr);
    const int before = edge->GetOccurences().GetCount();
    Toolbox().ReportOnEdge(brep_.BodyItf(), shellItf, ItfOf<KyrEdge>(edge));
    EXPECT_EQ(edge->GetOccurences().GetCount(), before);
  }
}

// The report of a vertex runs inside a session of its own, for a vertex inside a closed shell's
// boundary and one on the border of an open shell; with nothing lying on it, the vertex keeps
// its occurrences and no report is written.
TEST_F(CellServicesTest, ReportOnVertex_RunsForInnerAndBorderVertices) {
  brep_.MakeOpenShell();
  const KyrMathPoint points[] = {{0, 0, 0}, {1, 1, 0}};
  for (const KyrMathPoint& point : points) {
    KyrVqVertex* vertex = brep_.Vertex(point);
    ASSERT_NE(vertex, nullptr);
    const int before = vertex->GetSubdVerticesCount();
    Toolbox().ReportOnVertex(brep_.BodyItf(), ItfOf<KyrVertex>(vertex));
    EXPECT_EQ(vertex->GetSubdVerticesCount(), before);
  }
}

// The degenerate projection needs a face that bounds exactly one shell side: a face in no shell
// is refused before any session opens.
TEST_F(CellServicesTest, InsertDegenerateWireProjection_FaceInNoShellRefused) {
  KyrTestBrep::FaceWithVertex held = brep_.MakeVertexInFace();
  KyrVqWire* wire = brep_.MakeWire();
  KyrEdge* edge = ItfOf<KyrEdge>(brep_.Edge({1, 0, 0}, {1, 1, 0}));
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] {
              Toolbox().InsertDegenerateWireProjection(
                  edge, static_cast<KyrWire*>(wire->GetInterface()), ItfOf<KyrFace>(held.face),
                  ItfOf<KyrVertex>(held.vertex), nullptr);
            }),
            0x2000du);
}

// IsIntersecting on bodies is the clash test without inclusion; on shells, the shells' own
// intersection, on a temporary body that leaves the factory.
TEST(CellServicesIntersect, IsIntersecting_BodiesAndShells) {
  ForgetOwedMembersMet();
  struct Case {
    const char* name;
    KyrMathPoint lo, hi;
    int meets;
  };
  const Case cases[] = {{"Overlapping", {0.5, 0.5, 0.5}, {2, 2, 2}, 1},
                        {"Apart", {3, 3, 3}, {4, 4, 4}, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int byShells = 0; byShells < 2; ++byShells) {
      SCOPED_TRACE(byShells ? "shells" : "bodies");
      KyrGeoFactory factory;
      KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
      {
        KyrTopData data(configuration);
        KyrTestBrep a{factory}, b{factory};
        KyrTestBrep::Solid sa = a.MakeClosedBox({0, 0, 0}, {1, 1, 1});
        KyrTestBrep::Solid sb = b.MakeClosedBox(c.lo, c.hi);
        KyrTopologicalOperator toolbox(&factory, &data, nullptr, nullptr);
        if (byShells) {
          const int before = factory.Size();
          const int answer = toolbox.IsIntersecting(
              static_cast<KyrShell*>(sa.shells[0]->GetInterface()),
              static_cast<KyrShell*>(sb.shells[0]->GetInterface()), a.BodyItf(), b.BodyItf());
          EXPECT_EQ(answer != 0, c.meets != 0);
          // Shells apart: the temporary body is all the test made, and it is gone.
          if (!c.meets) {
            EXPECT_EQ(factory.Size(), before);
          }
        } else {
          a.Body()->Freeze();
          b.Body()->Freeze();
          const int answer = toolbox.IsIntersecting(a.BodyItf(), b.BodyItf());
          EXPECT_EQ(answer != 0, c.meets != 0);
          EXPECT_EQ(answer != 0, toolbox.IsClashing(a.BodyItf(), b.BodyItf(), 0) != 0);
        }
      }
      configuration->Release();
      ::SetFactory(nullptr);
    }
  }
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(KyrSubdSession::IsOutsideAnySubdSession(), 1);
}

// Whether one shell lies entirely on another, on a scratch body that leaves the factory: shells
// apart do not intersect (0), overlapping boxes intersect without lying on each other (2), two
// equal boxes lie on each other (1); the operands keep no composite shell.
TEST(CellServicesIntersect, IsTotallyConfused_ApartAndOverlapping) {
  struct Case {
    const char* name;
    KyrMathPoint lo, hi;
    int answer;
  };
  const Case cases[] = {{"Apart", {3, 3, 3}, {4, 4, 4}, 0},
                        {"Overlapping", {0.5, 0.5, 0.5}, {2, 2, 2}, 2},
                        {"SameBox", {0, 0, 0}, {1, 1, 1}, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ForgetOwedMembersMet();
    KyrGeoFactory factory;
    KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
    {
      KyrTopData data(configuration);
      KyrTestBrep a{factory}, b{factory};
      KyrTestBrep::Solid sa = a.MakeClosedBox({0, 0, 0}, {1, 1, 1});
      KyrTestBrep::Solid sb = b.MakeClosedBox(c.lo, c.hi);
      KyrTopBooleanOperator toolbox(&factory, &data, a.BodyItf());
      const int before = factory.Size();
      EXPECT_EQ(toolbox.IsTotallyConfused(
                    a.BodyItf(), static_cast<KyrShell*>(sa.shells[0]->GetInterface()), b.BodyItf(),
                    static_cast<KyrShell*>(sb.shells[0]->GetInterface())),
                c.answer);
      // Shells apart: the scratch body is all the test made, and it is gone.
      if (c.answer == 0) {
        EXPECT_EQ(factory.Size(), before);
      }
      EXPECT_EQ(sa.shells[0]->GetComposite(), nullptr);
      EXPECT_EQ(sb.shells[0]->GetComposite(), nullptr);
      EXPECT_EQ(KyrTestModel::SubdCodeOf(
                    [&] { toolbox.IsTotallyConfused(a.BodyItf(), nullptr, b.BodyItf(), nullptr); }),
                0x2000du);
    }
    configuration->Release();
    ::SetFactory(nullptr);
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(KyrSubdSession::IsOutsideAnySubdSession(), 1);
  }
}

// Under its debug switch the total-confusion query saves the two bodies it compares.
TEST(CellServicesConfused, IsTotallyConfused_DebugSwitchSavesBothBodies) {
  ForgetOwedMembersMet();
  KyrTestModelDump::ScopedDirectory directory;
  ASSERT_FALSE(directory.Path().empty());
  KyrTestModelDump::ScopedSetting setting(
      KyrTestModelDump::SettingFor(directory.Path(), {"TotallyConfused"}).c_str());
  KyrGeoFactory factory;
  KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
  {
    KyrTopData data(configuration);
    KyrTestBrep a{factory}, b{factory};
    KyrTestBrep::Solid sa = a.MakeClosedBox({0, 0, 0}, {1, 1, 1});
    KyrTestBrep::Solid sb = b.MakeClosedBox({3, 3, 3}, {4, 4, 4});
    KyrTopBooleanOperator toolbox(&factory, &data, a.BodyItf());
    EXPECT_EQ(toolbox.IsTotallyConfused(
                  a.BodyItf(), static_cast<KyrShell*>(sa.shells[0]->GetInterface()), b.BodyItf(),
                  static_cast<KyrShell*>(sb.shells[0]->GetInterface())),
              0);
  }
  configuration->Release();
  ::SetFactory(nullptr);
  EXPECT_EQ(KyrTestModelDump::FilesIn(directory.Path()),
            std::vector<std::string>{"TotallyConfused.NOrx"});
  EXPECT_TRUE(NoOwedMemberMet());
}

// One shell against itself in one body shares all its topology: refused.
TEST(CellServicesIntersect, IsIntersecting_SameShellOfOneBodyRefused) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
  {
    KyrTopData data(configuration);
    KyrTestBrep a{factory};
    KyrTestBrep::Solid sa = a.MakeClosedCube();
    auto* shell = static_cast<KyrShell*>(sa.shells[0]->GetInterface());
    KyrTopologicalOperator toolbox(&factory, &data, nullptr, nullptr);
    EXPECT_EQ(KyrTestModel::SubdCodeOf(
                  [&] { toolbox.IsIntersecting(shell, shell, a.BodyItf(), a.BodyItf()); }),
              0x2000du);
    EXPECT_EQ(KyrTestModel::SubdCodeOf(
                  [&] { toolbox.IsIntersecting(shell, nullptr, a.BodyItf(), a.BodyItf()); }),
              0x2000du);
  }
  configuration->Release();
  ::SetFactory(nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(KyrSubdSession::IsOutsideAnySubdSession(), 1);
}

// Concatenation in front of a vertex array: the other's entries first, in their order.
TEST(VertexArrayConcatBefore, PutsTheOtherInFront) {
  auto* a = reinterpret_cast<KyrVqVertex*>(0x10);
  auto* b = reinterpret_cast<KyrVqVertex*>(0x20);
  auto* c = reinterpret_cast<KyrVqVertex*>(0x30);
  struct Case {
    const char* name;
    std::vector<KyrVqVertex*> own, other, expected;
  };
  std::vector<KyrVqVertex*> many;
  for (int i = 1; i <= 12; ++i) many.push_back(reinterpret_cast<KyrVqVertex*>(0x100 * i));
  std::vector<KyrVqVertex*> manyThenA = many;
  manyThenA.push_back(a);
  const Case cases[] = {{"EmptyOther", {a, b}, {}, {a, b}},
                        {"EmptyOwn", {}, {b, c}, {b, c}},
                        {"Both", {a}, {b, c}, {b, c, a}},
                        {"GrowsPastInlineSlots", {a}, many, manyThenA}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    KyrSubdArrayVqVertexP own, other;
    for (KyrVqVertex* v : k.own) own.Add(v);
    for (KyrVqVertex* v : k.other) other.Add(v);
    EXPECT_EQ(&own.ConcatBefore(other), &own);
    std::vector<KyrVqVertex*> got;
    for (int i = 0; i < own.GetCount(); ++i) got.push_back(own[i]);
    EXPECT_EQ(got, k.expected);
    EXPECT_EQ(other.GetCount(), static_cast<int>(k.other.size()));
  }
}

}  // namespace

namespace {

// Two boxes of which the second stands on part of the first's top face intersect without lying
// on each other (2); an operator without factory makes no scratch body and answers -1 without
// opening a session.
TEST(CellServicesIntersect, IsTotallyConfused_PartOfAFaceAndNoFactory) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
  {
    KyrTopData data(configuration);
    KyrTestBrep a{factory}, b{factory};
    KyrTestBrep::Solid sa = a.MakeClosedBox({0, 0, 0}, {1, 1, 1});
    KyrTestBrep::Solid sb = b.MakeClosedBox({0.5, 0.5, 1}, {1.5, 1.5, 2});
    auto* shellA = static_cast<KyrShell*>(sa.shells[0]->GetInterface());
    auto* shellB = static_cast<KyrShell*>(sb.shells[0]->GetInterface());
    KyrTopBooleanOperator withoutFactory(nullptr, &data, a.BodyItf());
    const long reports = KyrOrxnullHooks::Count();
    const int sessions = KyrSubdSession::GetGlobalLevel();
    EXPECT_EQ(withoutFactory.IsTotallyConfused(a.BodyItf(), shellA, b.BodyItf(), shellB), -1);
    EXPECT_EQ(KyrOrxnullHooks::Count(), reports + 1);
    EXPECT_EQ(KyrSubdSession::GetGlobalLevel(), sessions);
    KyrTopBooleanOperator toolbox(&factory, &data, a.BodyItf());
    EXPECT_EQ(toolbox.IsTotallyConfused(a.BodyItf(), shellA, b.BodyItf(), shellB), 2);
    EXPECT_EQ(sa.shells[0]->GetComposite(), nullptr);
    EXPECT_EQ(sb.shells[0]->GetComposite(), nullptr);
  }
  configuration->Release();
  ::SetFactory(nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(KyrSubdSession::IsOutsideAnySubdSession(), 1);
}

}  // namespace

namespace {

// The face shared by two cubes bounds a shell on each side: it is refused as well, before any
// session is opened.
TEST_F(CellServicesTest, InsertDegenerateWireProjection_FaceOfTwoShellsRefused) {
  KyrTestBrep::Solid cubes = brep_.MakeTwoCubes();
  KyrVqFace* shared = cubes.faces[5];
  KyrTestBrep other(factory_);
  KyrVqWire* wire = other.MakeWire();
  KyrEdge* edge = ItfOf<KyrEdge>(other.Edge({0, 0, 0}, {1, 0, 0}));
  KyrVertex* vertex = ItfOf<KyrVertex>(other.Vertex({1, 0, 0}));
  bool opened = false;
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] {
              Toolbox().InsertDegenerateWireProjection(
                  edge, static_cast<KyrWire*>(wire->GetInterface()), ItfOf<KyrFace>(shared),
                  vertex, nullptr);
              opened = true;
            }),
            0x2000du);
  EXPECT_FALSE(opened);
  EXPECT_EQ(KyrSubdSession::IsOutsideAnySubdSession(), 1);
  EXPECT_TRUE(NoOwedMemberMet());
}

// A shell without cuttings: the scar completion runs on nothing, and the parameters get their
// support shell back.
TEST_F(CellServicesTest, RemoveShellCuttingDeadEnds_ShellWithoutCuttings) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
    parameters->SetConfiguration(configuration);
    configuration->Release();
    KyrVqShell* before = parameters->_SupportShell;
    EXPECT_EQ(OwedMemberMetBy([&] {
                KyrSubdRemoveShellCuttingDeadEnds(
                    static_cast<KyrShell*>(cube.shells[0]->GetInterface()), 1, nullptr);
              }),
              "");
    EXPECT_EQ(parameters->_SupportShell, before);
  });
  EXPECT_EQ(cube.shells[0]->GetNbFaces(), 6);
}

}  // namespace

namespace {

// The full cleaner without a reference body is refused before any session opens; a shell
// without full domain gives no shell and leaves no session open.
TEST_F(CellServicesTest, FullCleanerForShell_NoReferenceBodyAndNoShellMade) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  auto* shell = static_cast<KyrShell*>(cube.shells[0]->GetInterface());
  bool returned = false;
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] {
              Toolbox().FullCleanerForShell(shell, brep_.BodyItf(), nullptr, nullptr, nullptr);
              returned = true;
            }),
            0x2000du);
  EXPECT_FALSE(returned);
  EXPECT_EQ(KyrSubdSession::IsOutsideAnySubdSession(), 1);
  KyrBody* reference = factory_.CreateBody(1, "");
  EXPECT_EQ(Toolbox().FullCleanerForShell(shell, brep_.BodyItf(), reference, nullptr, nullptr),
            nullptr);
  EXPECT_EQ(KyrSubdSession::IsOutsideAnySubdSession(), 1);
  EXPECT_TRUE(NoOwedMemberMet());
}


// The intersection tests refuse a missing argument, and pass an engine error of their run on,
// under their own source: "KyrSubdIsIntersecting" for the clash and shell tests,
// "KyrSubdIntersect" (line 6676) for the total-confusion test. A refusal inside the run leaves
// no temporary body in the factory and no session open.
struct RefusalRow {
  const char* name;
  // 0 the clash test with a missing body, 1 the shell test with a missing shell, 2 the shell
  // test on one shell twice, 3 the total-confusion test on one shell twice.
  int call;
  const char* source;
  int line;  // 0: any
};
void PrintTo(const RefusalRow& row, std::ostream* os) { *os << row.name; }

class IntersectionTestRefusals : public ::testing::TestWithParam<RefusalRow> {};

TEST_P(IntersectionTestRefusals, InternalError_UnderTheTestsSource) {
  const RefusalRow& row = GetParam();
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
  {
    KyrTopData data(configuration);
    KyrTestBrep a{factory};
    KyrTestBrep::Solid sa = a.MakeClosedCube();
    auto* shell = static_cast<KyrShell*>(sa.shells[0]->GetInterface());
    KyrTopBooleanOperator toolbox(&factory, &data, a.BodyItf());
    const int before = factory.Size();
    unsigned code = 0;
    std::string source;
    int line = -1;
    try {
      switch (row.call) {
        case 0: toolbox.IsClashing(a.BodyItf(), nullptr, 1); break;
        case 1: toolbox.IsIntersecting(shell, nullptr, a.BodyItf(), a.BodyItf()); break;
        case 2: toolbox.IsIntersecting(shell, shell, a.BodyItf(), a.BodyItf()); break;
        default: toolbox.IsTotallyConfused(a.BodyItf(), shell, a.BodyItf(), shell); break;
      }
    } catch (const KyrSubdInternalError& error) {
      code = error.GetId();
      source = error.GetSourceFile() ? error.GetSourceFile() : "";
      line = error.GetSourceLine();
    }
    EXPECT_EQ(code, 0x2000du);
    EXPECT_EQ(source, row.source);
    if (row.line) {
      EXPECT_EQ(line, row.line);
    }
    EXPECT_EQ(factory.Size(), before);
    EXPECT_EQ(sa.shells[0]->GetComposite(), nullptr);
  }
  configuration->Release();
  ::SetFactory(nullptr);
  EXPECT_EQ(KyrSubdSession::IsOutsideAnySubdSession(), 1);
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(
    Calls, IntersectionTestRefusals,
    ::testing::Values(RefusalRow{"ClashMissingBody", 0, "KyrSubdIsIntersecting", 0},
                      RefusalRow{"ShellsMissingShell", 1, "KyrSubdIsIntersecting", 0},
                      RefusalRow{"ShellsSharingTopology", 2, "KyrSubdIsIntersecting", 0},
                      RefusalRow{"TotallyConfusedSharingTopology", 3, "KyrSubdIntersect", 6676}),
    [](const auto& info) { return std::string(info.param.name); });

// Under the debug switch "IsIntersecting" both intersection tests, of two bodies and of two
// shells, save the two bodies they compare.
struct DumpRow {
  const char* name;
  bool shells;
};
void PrintTo(const DumpRow& row, std::ostream* os) { *os << row.name; }

class IntersectionTestDumps : public ::testing::TestWithParam<DumpRow> {};

TEST_P(IntersectionTestDumps, DebugSwitch_SavesBothBodies) {
  ForgetOwedMembersMet();
  KyrTestModelDump::ScopedDirectory directory;
  ASSERT_FALSE(directory.Path().empty());
  KyrTestModelDump::ScopedSetting setting(
      KyrTestModelDump::SettingFor(directory.Path(), {"IsIntersecting"}).c_str());
  KyrGeoFactory factory;
  KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
  {
    KyrTopData data(configuration);
    KyrTestBrep a{factory}, b{factory};
    KyrTestBrep::Solid sa = a.MakeClosedBox({0, 0, 0}, {1, 1, 1});
    KyrTestBrep::Solid sb = b.MakeClosedBox({3, 3, 3}, {4, 4, 4});
    KyrTopBooleanOperator toolbox(&factory, &data, a.BodyItf());
    const int answer =
        GetParam().shells
            ? toolbox.IsIntersecting(static_cast<KyrShell*>(sa.shells[0]->GetInterface()),
                                     static_cast<KyrShell*>(sb.shells[0]->GetInterface()),
                                     a.BodyItf(), b.BodyItf())
            : toolbox.IsIntersecting(a.BodyItf(), b.BodyItf());
    EXPECT_EQ(answer, 0);
  }
  configuration->Release();
  ::SetFactory(nullptr);
  EXPECT_EQ(KyrTestModelDump::FilesIn(directory.Path()),
            std::vector<std::string>{"IsIntersecting.NOrx"});
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(Forms, IntersectionTestDumps,
                         ::testing::Values(DumpRow{"Bodies", false}, DumpRow{"Shells", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The lay-down, relimitation and report members refuse a missing argument, and pass an engine
// error of their step on, under the source "KyrSubdIntersect"; no session stays open.
struct MemberRefusalRow {
  const char* name;
  std::function<void(KyrTopBooleanOperator&, KyrTestBrep&)> call;
};
void PrintTo(const MemberRefusalRow& row, std::ostream* os) { *os << row.name; }

class MemberRefusalSources : public CellServicesTest,
                             public ::testing::WithParamInterface<MemberRefusalRow> {};

TEST_P(MemberRefusalSources, InternalError_UnderTheSourceKyrSubdIntersect) {
  KyrTopBooleanOperator& t = Toolbox();
  unsigned code = 0;
  std::string source;
  try {
    GetParam().call(t, brep_);
  } catch (const KyrSubdInternalError& error) {
    code = error.GetId();
    source = error.GetSourceFile() ? error.GetSourceFile() : "";
  }
  EXPECT_EQ(code, 0x2000du);
  EXPECT_EQ(source, "KyrSubdIntersect");
  EXPECT_EQ(KyrSubdSession::IsOutsideAnySubdSession(), 1);
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(
    Members, MemberRefusalSources,
    ::testing::Values(
        MemberRefusalRow{"LayDownWithoutFace",
                         [](KyrTopBooleanOperator& t, KyrTestBrep& brep) {
                           KyrVertex* laid = nullptr;
                           t.LayDownPointOnFace(KyrSurParam(0.25, 0.25), nullptr, nullptr, nullptr,
                                                brep.BodyItf(), laid);
                         }},
        // The edge is given without its curve parameter: refused inside the session.
        MemberRefusalRow{"LayDownOnEdgeWithoutParameter",
                         [](KyrTopBooleanOperator& t, KyrTestBrep& brep) {
                           KyrTestBrep::FaceWithVertex held = brep.MakeVertexInFace();
                           brep.MakeWire();
                           KyrVqEdge* edge = brep.Edge({0, 0, 0}, {1, 0, 0});
                           KyrVertex* laid = nullptr;
                           t.LayDownPointOnFace(KyrSurParam(0.25, 0.25), ItfOf<KyrFace>(held.face),
                                                nullptr, ItfOf<KyrEdge>(edge), brep.BodyItf(),
                                                laid);
                         }},
        MemberRefusalRow{"RelimitCurveWithoutCurve",
                         [](KyrTopBooleanOperator& t, KyrTestBrep& brep) {
                           KyrListPtrKyrEdge edges;
                           KyrListPtrKyrVertex vertices;
                           t.RelimitCurveOnFaces(nullptr, nullptr, nullptr, nullptr, nullptr,
                                                 brep.BodyItf(), brep.BodyItf(), edges, vertices);
                         }},
        MemberRefusalRow{"RelimitProjectionWithoutEdge",
                         [](KyrTopBooleanOperator& t, KyrTestBrep&) {
                           KyrListPtrKyrEdge edges;
                           KyrListPtrKyrVertex vertices;
                           t.RelimitWireProjection(nullptr, nullptr, nullptr, nullptr, nullptr,
                                                   nullptr, nullptr, nullptr, 0, nullptr, edges,
                                                   vertices, nullptr);
                         }},
        MemberRefusalRow{"ReportOnEdgeWithoutShell",
                         [](KyrTopBooleanOperator& t, KyrTestBrep& brep) {
                           brep.MakeWire();
                           KyrVqEdge* edge = brep.Edge({0, 0, 0}, {1, 0, 0});
                           t.ReportOnEdge(brep.BodyItf(), nullptr, ItfOf<KyrEdge>(edge));
                         }},
        MemberRefusalRow{"ReportOnVertexWithoutVertex",
                         [](KyrTopBooleanOperator& t, KyrTestBrep& brep) {
                           t.ReportOnVertex(brep.BodyItf(), nullptr);
                         }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// A segment that crosses the bottom face of a box leaves, after its intersection with the box's
// shell, a result vertex with two engine vertices: its cutting on the bottom face and its
// cutting on the segment. Recording that the segment's edge projects onto that vertex of the
// face gives the face's cutting one projection datum per call and the segment's cutting none.
// A null engine vertex of the vertex is refused under the intersection source.
TEST_F(CellServicesTest, InsertDegenerateWireProjection_OnTheFacesCuttingOfTheVertex) {
  KyrTestBrep cube(factory_);
  KyrTestBrep::Solid solid = cube.MakeClosedBox({0, 0, 0}, {1, 1, 1});
  KyrTestBrep line(factory_);
  KyrVqEdge* segment = line.Edge({0.5, 0.5, -1}, {0.5, 0.5, 0.5});
  KyrVqWire* wire = line.Body()->CreateWireInContainer();
  wire->AddCellImpl(segment, 1);
  line.Body()->AddDomain(static_cast<KyrDomain*>(wire->GetInterface()), 3);
  KyrWire* wireItf = static_cast<KyrWire*>(wire->GetInterface());
  KyrVqFace* bottom = solid.faces[0];
  ASSERT_NE(bottom->GetSubdFace(), nullptr);
  KyrTopBooleanOperator intersection(&factory_, data_, nullptr);
  KyrBody* crossing = intersection.IntersectWireShell(
      wireItf, static_cast<KyrShell*>(solid.shells[0]->GetInterface()), line.BodyItf(),
      cube.BodyItf(), 1);
  ASSERT_NE(crossing, nullptr);
  KyrListPtrKyrCell vertices;
  KyrOrxTopologyImpl::GetImplementVqBody(crossing)->GetAllCells(vertices, 0);
  ASSERT_EQ(vertices.Size(), 1);
  KyrVqVertex* vertex = KyrOrxTopologyImpl::GetImplementVqVertex(vertices[1]);
  KyrSubdIntersectionVertex* onFace = nullptr;
  KyrSubdIntersectionVertex* onSegment = nullptr;
  KyrSubdArrayMemVertexP& engineVertices = vertex->GetSubdVertices();
  for (int i = 0; i < engineVertices.GetCount(); ++i) {
    KyrSubdIntersectionVertex* cutting =
        engineVertices[i] ? engineVertices[i]->CastToIntersectionVertex() : nullptr;
    ASSERT_NE(cutting, nullptr);
    (cutting->RetrieveFace() == bottom->GetSubdFace() ? onFace : onSegment) = cutting;
  }
  ASSERT_TRUE(onFace && onSegment);
  auto sources = [](KyrSubdIntersectionVertex* cutting) {
    KyrSubdArrayProjectionDataP* data = cutting->GetProjectionSources();
    return data ? data->GetCount() : 0;
  };
  ASSERT_EQ(sources(onFace), 0);
  for (int call = 1; call <= 2; ++call) {
    Toolbox().InsertDegenerateWireProjection(ItfOf<KyrEdge>(segment), wireItf,
                                             ItfOf<KyrFace>(bottom), ItfOf<KyrVertex>(vertex),
                                             nullptr);
    EXPECT_EQ(sources(onFace), call);
    EXPECT_EQ(sources(onSegment), 0);
  }
  // A null engine vertex among the vertex's is refused under the intersection source and the
  // line of that walk, before any session opens, and the cutting receives nothing more.
  engineVertices.Add(nullptr);
  unsigned code = 0;
  std::string source;
  int at = 0;
  try {
    Toolbox().InsertDegenerateWireProjection(ItfOf<KyrEdge>(segment), wireItf,
                                             ItfOf<KyrFace>(bottom), ItfOf<KyrVertex>(vertex),
                                             nullptr);
  } catch (const KyrSubdInternalError& error) {
    code = error.GetId();
    source = error.GetSourceFile() ? error.GetSourceFile() : "";
    at = error.GetSourceLine();
  }
  engineVertices.RemoveByIndex(engineVertices.GetCount() - 1);
  EXPECT_EQ(code, 0x2000du);
  EXPECT_EQ(source, "KyrSubdIntersect");
  EXPECT_EQ(at, 7606);
  EXPECT_EQ(sources(onFace), 2);
}

}  // namespace
