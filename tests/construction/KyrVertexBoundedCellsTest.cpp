// The groups of cells around a vertex: the corner of a closed cube (one stable group of its
// three faces), an open fan between two bounding edges, two shells touching at a vertex (one
// fallback group, or one group per shell), wire vertices, the simple algorithm, refusals, the
// same answer through the service manager while recording, and the service's record.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <vector>

#include "KyrBody.h"
#include "KyrBoundedCellsIterator.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrExtTopVertexBoundedCellsManager.h"
#include "KyrExtTopVertexBoundedCells_Query.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxBoundedCellGroup.h"
#include "KyrOrxReplayRecord.h"
#include "KyrOrxStream.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrRawCollKyrLONG32.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrTopGenericServiceManager.h"
#include "KyrVertexBoundedCellsDomain.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"

namespace {

constexpr long kFailed = static_cast<long>(0x80004005);

template <class T>
KyrCell* Itf(T* cell) {
  return static_cast<KyrCell*>(cell->GetInterface());
}

// The groups answered, deleted with the holder.
struct Groups {
  KyrListPtrKyrOrxBoundedCellGroup list;
  ~Groups() {
    for (KyrOrxBoundedCellGroup* group : list) delete group;
  }
  int Size() const { return list.Size(); }
  const KyrOrxBoundedCellGroup& operator[](int i) const { return *list[i]; }
};

// The cells `cell` bounds in `body`.
KyrListPtrKyrCell Above(KyrCell* cell, KyrBody* body) {
  KyrListPtrKyrCell cells;
  std::unique_ptr<KyrBoundedCellsIterator> it(
      KyrOrxTopologyImpl::GetImplementVqCell(cell)->CreateBoundedCellsIterator(body));
  while (KyrCell* above = it->Next(nullptr, nullptr)) cells.Append(above);
  return cells;
}

std::set<KyrCell*> AsSet(const KyrListPtrKyrCell& cells) {
  return std::set<KyrCell*>(cells.begin(), cells.end());
}

// Whether consecutive faces of `faces` (the last with the first when `closed`) share an edge of
// `edges`.
bool TurnsRound(KyrBody* body, const KyrListPtrKyrCell& faces, const KyrListPtrKyrCell& edges,
                bool closed) {
  auto facesOf = [&](KyrCell* edge) { return AsSet(Above(edge, body)); };
  const int count = faces.Size();
  for (int i = 1; i <= (closed ? count : count - 1); ++i) {
    KyrCell* a = faces[i];
    KyrCell* b = faces[i % count + 1];
    bool shared = false;
    for (KyrCell* edge : edges) {
      const std::set<KyrCell*> above = facesOf(edge);
      if (above.count(a) && above.count(b)) shared = true;
    }
    if (!shared) return false;
  }
  return true;
}

class KyrVertexBoundedCells : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    KyrOrxnullHooks::Reset();
  }
  void TearDown() override {
    unsetenv("ActivateVBC_NonManifoldCase");
    unsetenv("ActivateVBC_IsoFunction");
    KyrOrxReplayRecord::SetRecording(false);
    KyrOrxReplayRecord::SetKeepName(nullptr);
    KyrReadOnceHooks::ForgetAll();
    EXPECT_TRUE(NoOwedMemberMet());
  }
  // A closed cube shell of the unit cube whose lowest corner is `corner`, in the body.
  KyrVqShell* CubeShell(const KyrMathPoint& corner) {
    const std::vector<std::vector<std::pair<double, double>>> square = {
        {{0, 0}, {1, 0}, {1, 1}, {0, 1}}};
    const KyrMathVector x(1, 0, 0), y(0, 1, 0), z(0, 0, 1), o(0, 0, 0);
    const struct {
      KyrMathVector offset, u, v;
    } faces[6] = {{o, y, x}, {z, x, y}, {o, x, z}, {y, z, x}, {o, z, y}, {x, y, z}};
    KyrVqShell* shell = brep_.Body()->CreateShellInContainer(3);
    for (const auto& f : faces)
      shell->AddCellImpl(brep_.MakeFace(corner + f.offset, f.u, f.v, square), 1);
    brep_.Body()->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
    return shell;
  }
  long Ask(const KyrMathPoint& at, Groups& groups) {
    return KyrTopGN_VertexBoundedCells(brep_.BodyItf(), Itf(brep_.Vertex(at)), groups.list,
                                       nullptr);
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

TEST_F(KyrVertexBoundedCells, EveryCornerOfAClosedCubeIsOneStableGroupOfThreeFacesTurningRound) {
  brep_.MakeClosedCube();
  for (double x : {0.0, 1.0})
    for (double y : {0.0, 1.0})
      for (double z : {0.0, 1.0}) {
        SCOPED_TRACE(testing::Message() << "corner " << x << " " << y << " " << z);
        Groups groups;
        ASSERT_EQ(Ask(KyrMathPoint(x, y, z), groups), 0);
        ASSERT_EQ(groups.Size(), 1);
        const KyrOrxBoundedCellGroup& group = groups[1];
        EXPECT_EQ(group.GetStableOrder(), 1);
        ASSERT_EQ(group.GetBoundedCells().Size(), 3);
        ASSERT_EQ(group.GetBoundedEdges().Size(), 3);
        for (KyrCell* cell : group.GetBoundedCells())
          EXPECT_EQ(KyrOrxTopologyImpl::GetImplementVqCell(cell)->GetDimension(), 2);
        EXPECT_EQ(AsSet(group.GetBoundedCells()).size(), 3u);
        EXPECT_TRUE(
            TurnsRound(brep_.BodyItf(), group.GetBoundedCells(), group.GetBoundedEdges(), true));
      }
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// The walk follows the shell's sense: reversing every face of the shell reverses the turn.
TEST_F(KyrVertexBoundedCells, TheTurnFollowsTheSenseOfTheShell) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  Groups before;
  ASSERT_EQ(Ask(KyrMathPoint(0, 0, 0), before), 0);
  ASSERT_EQ(before.Size(), 1);
  cube.shells[0]->Invert();
  Groups after;
  ASSERT_EQ(Ask(KyrMathPoint(0, 0, 0), after), 0);
  ASSERT_EQ(after.Size(), 1);
  const KyrListPtrKyrCell& a = before[1].GetBoundedCells();
  const KyrListPtrKyrCell& b = after[1].GetBoundedCells();
  ASSERT_EQ(a.Size(), 3);
  // Outwards, the loops of z = 0, y = 0 and x = 0 leave the origin along y, x and z and come
  // back along x, z and y: walked in the shell's sense, z = 0 is followed by y = 0, then x = 0.
  const int z0 = a.Locate(Itf(cube.faces[0]));
  ASSERT_GT(z0, 0);
  EXPECT_EQ(a[z0 % 3 + 1], Itf(cube.faces[2]));
  EXPECT_EQ(a[(z0 + 1) % 3 + 1], Itf(cube.faces[4]));
  ASSERT_EQ(b.Size(), 3);
  // The same three faces; the successor of each face in one order is its predecessor in the
  // other.
  EXPECT_EQ(AsSet(a), AsSet(b));
  const int first = b.Locate(a[1]);
  ASSERT_GT(first, 0);
  EXPECT_EQ(b[(first + 1) % 3 + 1], a[2]);
}

TEST_F(KyrVertexBoundedCells, AVertexOnTheFreeBorderOfAnOpenShellIsAFanBetweenItsTwoFreeEdges) {
  brep_.MakeOpenShell();
  // (1, 0, 0) lies on the border of the missing face x = 1: faces z = 0 and y = 0 meet there.
  Groups groups;
  ASSERT_EQ(Ask(KyrMathPoint(1, 0, 0), groups), 0);
  ASSERT_EQ(groups.Size(), 1);
  const KyrListPtrKyrCell& cells = groups[1].GetBoundedCells();
  EXPECT_EQ(groups[1].GetStableOrder(), 1);
  ASSERT_EQ(cells.Size(), 4);
  const std::set<KyrCell*> freeEdges = {
      Itf(brep_.Edge(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0))),
      Itf(brep_.Edge(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 0, 1)))};
  EXPECT_EQ(std::set<KyrCell*>({cells[1], cells[4]}), freeEdges);
  EXPECT_EQ(KyrOrxTopologyImpl::GetImplementVqCell(cells[2])->GetDimension(), 2);
  EXPECT_EQ(KyrOrxTopologyImpl::GetImplementVqCell(cells[3])->GetDimension(), 2);
  KyrListPtrKyrCell faces;
  faces.Append(cells[2]);
  faces.Append(cells[3]);
  EXPECT_TRUE(TurnsRound(brep_.BodyItf(), faces, groups[1].GetBoundedEdges(), false));
  // Each free edge bounds the face next to it in the fan.
  for (auto [edge, face] : {std::pair{cells[1], cells[2]}, std::pair{cells[4], cells[3]}}) {
    const KyrListPtrKyrCell above = Above(edge, brep_.BodyItf());
    ASSERT_EQ(above.Size(), 1);
    EXPECT_EQ(above[1], face);
  }
}

// Two cubes touching at (1, 1, 1): by default one group of all six faces in the order met,
// not stable; with "ActivateVBC_NonManifoldCase" one stable group per shell.
TEST_F(KyrVertexBoundedCells, TwoShellsTouchingAtAVertex) {
  KyrVqShell* first = CubeShell(KyrMathPoint(0, 0, 0));
  KyrVqShell* second = CubeShell(KyrMathPoint(1, 1, 1));
  const KyrMathPoint touch(1, 1, 1);
  {
    Groups groups;
    ASSERT_EQ(Ask(touch, groups), 0);
    ASSERT_EQ(groups.Size(), 1);
    EXPECT_EQ(groups[1].GetStableOrder(), 0);
    EXPECT_EQ(groups[1].GetBoundedCells().Size(), 6);
    EXPECT_EQ(AsSet(groups[1].GetBoundedCells()).size(), 6u);
    EXPECT_EQ(groups[1].GetBoundedEdges().Size(), 6);
  }
  setenv("ActivateVBC_NonManifoldCase", "1", 1);
  KyrReadOnceHooks::ForgetAll();
  Groups groups;
  ASSERT_EQ(Ask(touch, groups), 0);
  ASSERT_EQ(groups.Size(), 2);
  std::set<KyrVqShell*> shells;
  for (int i = 1; i <= 2; ++i) {
    EXPECT_EQ(groups[i].GetStableOrder(), 1);
    ASSERT_EQ(groups[i].GetBoundedCells().Size(), 3);
    EXPECT_EQ(groups[i].GetBoundedEdges().Size(), 6);
    // The three faces of one group belong to one of the shells.
    for (KyrVqShell* shell : {first, second}) {
      int owned = 0;
      for (KyrCell* face : groups[i].GetBoundedCells()) owned += shell->Owns(face) ? 1 : 0;
      if (owned == 3) shells.insert(shell);
    }
  }
  EXPECT_EQ(shells.size(), 2u);
}

TEST_F(KyrVertexBoundedCells, WireVertices) {
  brep_.MakeWire();
  KyrCell* firstEdge = Itf(brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0)));
  KyrCell* secondEdge = Itf(brep_.Edge(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0)));
  struct Row {
    KyrMathPoint at;
    std::vector<KyrCell*> expected;
  } rows[] = {
      // The free end: one group of its edge.
      {KyrMathPoint(0, 0, 0), {firstEdge}},
      // Inside the wire: the edge the wire arrives by, then the one it leaves by.
      {KyrMathPoint(1, 0, 0), {firstEdge, secondEdge}},
  };
  for (const Row& row : rows) {
    Groups groups;
    ASSERT_EQ(Ask(row.at, groups), 0);
    ASSERT_EQ(groups.Size(), 1);
    EXPECT_EQ(groups[1].GetStableOrder(), 1);
    const KyrListPtrKyrCell& cells = groups[1].GetBoundedCells();
    ASSERT_EQ(cells.Size(), static_cast<int>(row.expected.size()));
    for (int i = 1; i <= cells.Size(); ++i) EXPECT_EQ(cells[i], row.expected[i - 1]) << i;
    EXPECT_EQ(groups[1].GetBoundedEdges().Size(), static_cast<int>(row.expected.size()));
  }
}

TEST_F(KyrVertexBoundedCells, TheSimpleAlgorithmGivesEveryCellOnceInOneStableGroup) {
  brep_.MakeOpenShell();
  setenv("ActivateVBC_IsoFunction", "1", 1);
  KyrReadOnceHooks::ForgetAll();
  Groups groups;
  ASSERT_EQ(Ask(KyrMathPoint(1, 0, 0), groups), 0);
  ASSERT_EQ(groups.Size(), 1);
  EXPECT_EQ(groups[1].GetStableOrder(), 1);
  // Two faces, and the two free edges that bound a single face each.
  EXPECT_EQ(groups[1].GetBoundedCells().Size(), 4);
  EXPECT_EQ(AsSet(groups[1].GetBoundedCells()).size(), 4u);
  EXPECT_EQ(groups[1].GetBoundedEdges().Size(), 3);
}

TEST_F(KyrVertexBoundedCells, RefusalsAndAMissingBody) {
  brep_.MakeClosedCube();
  KyrCell* edge = Itf(brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0)));
  KyrCell* face = Itf(brep_.Faces()[0]);
  KyrCell* vertex = Itf(brep_.Vertex(KyrMathPoint(0, 0, 0)));
  for (KyrCell* cell : {static_cast<KyrCell*>(nullptr), edge, face}) {
    Groups groups;
    EXPECT_EQ(KyrTopGN_VertexBoundedCells(brep_.BodyItf(), cell, groups.list, nullptr), kFailed);
    EXPECT_EQ(groups.Size(), 0);
  }
  Groups groups;
  EXPECT_EQ(KyrTopGN_VertexBoundedCells(nullptr, vertex, groups.list, nullptr), 0);
  EXPECT_EQ(groups.Size(), 0);
}

// While operators are recorded the question runs through the service manager; the groups the
// caller gets are its own and outlive the manager.
TEST_F(KyrVertexBoundedCells, WhileRecordingTheManagerGivesTheSameGroups) {
  brep_.MakeClosedCube();
  Groups direct;
  ASSERT_EQ(Ask(KyrMathPoint(1, 1, 1), direct), 0);
  KyrOrxReplayRecord::SetRecording(true);
  KyrOrxReplayRecord::SetKeepName("VertexBoundedCells");
  ASSERT_TRUE(KyrTopGenericServiceManager::IsRecordModeON());
  Groups managed;
  ASSERT_EQ(Ask(KyrMathPoint(1, 1, 1), managed), 0);
  ASSERT_EQ(managed.Size(), direct.Size());
  for (int i = 1; i <= direct.Size(); ++i) {
    EXPECT_TRUE(managed[i].GetBoundedCells() == direct[i].GetBoundedCells());
    EXPECT_TRUE(managed[i].GetBoundedEdges() == direct[i].GetBoundedEdges());
    EXPECT_EQ(managed[i].GetStableOrder(), direct[i].GetStableOrder());
  }
}

TEST_F(KyrVertexBoundedCells, TheManagerRunsTheServiceAndKeepsItsGroups) {
  brep_.MakeClosedCube();
  auto* configuration = new KyrSoftwareConfiguration();
  const KyrTopData data(configuration, nullptr);
  configuration->Release();
  KyrCell* vertex = Itf(brep_.Vertex(KyrMathPoint(0, 0, 0)));
  EXPECT_EQ(KyrTopGenericServiceManager::Create_VertexBoundedCells(&factory_, &data,
                                                                   brep_.BodyItf(), nullptr),
            nullptr);
  KyrTopGenericServiceManager* op = KyrTopGenericServiceManager::Create_VertexBoundedCells(
      &factory_, &data, brep_.BodyItf(), vertex);
  ASSERT_NE(op, nullptr);
  EXPECT_STREQ(op->GetOperatorId(), "GenService_VertexBoundedCells");
  ASSERT_EQ(op->Run(), 0);
  KyrListPtrKyrOrxBoundedCellGroup groups;
  groups.Append(nullptr);  // emptied first
  op->GetResult_VertexBoundedCells(groups);
  ASSERT_EQ(groups.Size(), 1);
  EXPECT_EQ(groups[1]->GetBoundedCells().Size(), 3);
  EXPECT_EQ(groups[1]->GetStableOrder(), 1);
  // Another service's answer is a null report and nothing.
  KyrListPtrKyrCell cells;
  KyrRawCollKyrLONG32 sizes;
  const int reports = KyrOrxnullHooks::Count();
  op->GetResult_GrpCells(cells, sizes);
  EXPECT_EQ(cells.Size(), 0);
  EXPECT_GT(KyrOrxnullHooks::Count(), reports);
  op->Release();
}

// A run without context body, or about a cell that is not a vertex, is a null report and
// computes no group.
TEST_F(KyrVertexBoundedCells, TheServiceRefusesToRunWithoutBodyOrVertex) {
  brep_.MakeClosedCube();
  KyrCell* vertex = Itf(brep_.Vertex(KyrMathPoint(0, 0, 0)));
  KyrCell* face = Itf(brep_.Faces()[0]);
  struct Row {
    const char* what;
    KyrBody* body;
    KyrCell* cell;
  } rows[] = {{"no body", nullptr, vertex}, {"a face", brep_.BodyItf(), face}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    auto* ext = new KyrExtTopVertexBoundedCellsManager(&factory_, nullptr, row.body, row.cell);
    const long reports = KyrOrxnullHooks::Count();
    EXPECT_EQ(ext->RunOperator(), 0);
    EXPECT_GT(KyrOrxnullHooks::Count(), reports);
    EXPECT_EQ(ext->GetBoundedCellGroups().Size(), 0);
    EXPECT_TRUE(ext->IsComputed());
    ext->Release();
  }
}

TEST_F(KyrVertexBoundedCells, TheQuestionRecordKeepsTheVertexAndRefusesOtherVersions) {
  brep_.MakeClosedCube();
  KyrCell* vertex = Itf(brep_.Vertex(KyrMathPoint(0, 0, 0)));
  auto* loaded = new KyrExtTopVertexBoundedCellsManager(&factory_, nullptr, brep_.BodyItf());
  EXPECT_EQ(loaded->GetInputVertex(), nullptr);
  EXPECT_EQ(loaded->GetBoundedCellGroups().Size(), 0);
  EXPECT_STREQ(loaded->GetOperatorId(), "GenService_VertexBoundedCells");
  // Running with no vertex is a null report and gives no group.
  const int reports = KyrOrxnullHooks::Count();
  EXPECT_EQ(loaded->RunOperator(), 0);
  EXPECT_GT(KyrOrxnullHooks::Count(), reports);
  EXPECT_EQ(loaded->GetBoundedCellGroups().Size(), 0);
  loaded->Release();

  for (short version : {short(1), short(2)}) {
    SCOPED_TRACE(version);
    KyrOrxStream out;
    out.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0);
    out.GetImpl()->OpenFactoryForWrite(&factory_, 0);
    if (version == 1) {
      auto* asked =
          new KyrExtTopVertexBoundedCellsManager(&factory_, nullptr, brep_.BodyItf(), vertex);
      asked->WriteServiceInput(out);
      asked->Release();
    } else {
      out.WriteShort(version, "iVersion");
    }
    out.GetImpl()->CloseFactoryForWrite();
    const std::vector<uint8_t> bytes = out.EndWrite();
    KyrGeoFactory target;
    KyrOrxStream in;
    in.BeginRead(bytes);
    in.GetImpl()->OpenFactoryForRead(&target, 0);
    auto* read = new KyrExtTopVertexBoundedCellsManager(&target, nullptr, nullptr);
    const int before = KyrOrxnullHooks::Count();
    read->ReadServiceInput(in);
    if (version == 1) {
      ASSERT_NE(read->GetInputVertex(), nullptr);
      EXPECT_EQ(KyrOrxTopologyImpl::GetImplementVqCell(read->GetInputVertex())->GetDimension(), 0);
      ASSERT_NE(read->GetStreamData(), nullptr);
      EXPECT_EQ(read->GetStreamData()->GetStreamLevel(), 1);
    } else {
      EXPECT_EQ(read->GetInputVertex(), nullptr);
      EXPECT_EQ(read->GetStreamData(), nullptr);
      EXPECT_GT(KyrOrxnullHooks::Count(), before);
    }
    in.GetImpl()->CloseFactoryForRead();
    read->Release();
  }
}

TEST_F(KyrVertexBoundedCells, TheDomainRecordRefusesWhatCannotBeOrdered) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrVertexBoundedCellsDomain record(brep_.BodyItf());
  EXPECT_EQ(record.GetDimension(), -1);
  EXPECT_EQ(record.GetStableOrder(), 1);
  // No domain: nothing to order.
  EXPECT_EQ(record.Compute(), 0);
  record.SetDomain(static_cast<KyrDomain*>(cube.shells[0]->GetInterface()));
  EXPECT_EQ(record.GetDimension(), 2);
  record.SetVertex(Itf(brep_.Vertex(KyrMathPoint(0, 0, 0))));
  KyrCell* edge = Itf(brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0)));
  record.AddCell(edge);
  record.AddCell(edge);
  for (int i : {0, 2}) record.AddCell(Itf(cube.faces[i]));
  EXPECT_EQ(record.GetEdges().Size(), 1);
  EXPECT_EQ(record.GetFaces().Size(), 2);
  // Two of the three faces around the corner: the walk does not close within them.
  EXPECT_EQ(record.Compute(), 0);
  EXPECT_EQ(record.GetResult().Size(), 0);
  // One bounding edge only: refused, and the order is no longer stable.
  record.AddBoundingCell(edge);
  EXPECT_EQ(record.Compute(), 0);
  EXPECT_EQ(record.GetStableOrder(), 0);
}

}  // namespace
