// The volume boolean pipeline: the road two boxes take through it while its stages are owed, and
// the state a failure at each reachable point of the run leaves behind.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "KyrBody.h"
#include "KyrBooleanFaceEqualityManager.h"
#include "KyrCellHashTable.h"
#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxPool.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdArrayBoundingFaceP.h"
#include "KyrSubdArrayEdgeCurveP.h"
#include "KyrSubdBooleanPipeline.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdMultiVolume.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdVolumeDuplicationMemory.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrTopologicalOperator.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqVolume.h"

namespace {

// The first stage of the engine, and the stop of the topology intersection it runs.
constexpr const char* kFirstStage = "KyrSubdMultiVolume::IntersectAndDuplicateTouchedFaces";

// The point at which the hook makes the run fail, and the points it was called at.
int failAt = -1;
std::set<int> reached;
bool plantManager = false;
// The operands the planted manager is made over, and its working body (held by the test).
KyrVqBody* plantOver[2] = {nullptr, nullptr};
KyrVqBody* plantedWorkingBody = nullptr;

// The keys of the session's volume duplication memory at the last point reached (-1: none).
int memoryKeys = -1;

void FailingHook(int point) {
  reached.insert(point);
  const KyrSubdVolumeDuplicationMemory* memory = KyrSubdVolumeDuplicationMemory::GetCurrent();
  memoryKeys = memory && memory->GetTable() ? memory->GetTable()->Size() : -1;
  if (plantManager && !KyrSubdSession::GetParameters()->_FaceEqualityManager) {
    // A manager over the two operands, whose working body the test holds to see it removed.
    KyrCellHashTable* cells = plantOver[0]->GetAllCells(-1);
    KyrBooleanFaceEqualityManager* manager = nullptr;
    KyrBooleanFaceEqualityManager::Create(plantOver[0], plantOver[1], cells, &manager);
    plantedWorkingBody = manager ? manager->GetWorkingBody() : nullptr;
    if (plantedWorkingBody) plantedWorkingBody->AddRef();
  }
  if (point == failAt) KyrSubdBlockThrowInternalError();
}

// What the skins of one operand shell hold at a point of the run: for each skin, its number of
// faces, its propagated position, its number of scar edges and its action.
struct SkinState {
  int faces;
  int position;
  int scar;
  int action;
  bool operator<(const SkinState& o) const {
    return std::tie(faces, position, scar, action) < std::tie(o.faces, o.position, o.scar, o.action);
  }
  bool operator==(const SkinState& o) const {
    return !(*this < o) && !(o < *this);
  }
};
std::ostream& operator<<(std::ostream& os, const SkinState& s) {
  return os << "{" << s.faces << " faces, position " << s.position << ", scar " << s.scar
            << ", action " << s.action << "}";
}
const KyrTestBrep::Solid* watched[2] = {nullptr, nullptr};
std::multiset<SkinState> afterDisconnection[2];
std::multiset<SkinState> afterClassification[2];

// Which watched solid `face` stands for (-1: neither).
int OwnerOf(KyrSubdFace* face) {
  for (int i = 0; i < 2; ++i)
    for (KyrVqFace* own : watched[i]->faces)
      if (face && own == face->GetClass()) return i;
  return -1;
}

// The skins of the run by the solid they come from: the skins that the whole faces of each
// solid lie in, and across their scar edges the skins of the same solid's cut pieces (the twin
// of a scar edge is the edge on the other side of the scar, in the same solid).
void SnapshotSkins(std::multiset<SkinState> (&states)[2]) {
  std::set<KyrSubdIntersectionSkin*> seen;
  auto record = [&](KyrSubdIntersectionSkin* skin, int owner) {
    if (!skin || !seen.insert(skin).second) return false;
    states[owner].insert({skin->GetSharedFaces().GetCount(), skin->GetPropagPosiVs3DDisco(),
                          skin->GetScar().GetCount(), skin->GetAction()});
    return true;
  };
  for (int owner = 0; owner < 2; ++owner) {
    for (KyrVqFace* face : watched[owner]->faces) {
      KyrSubdFaceSurface* occurrence = face->GetSubdFace();
      KyrSubdIntersectionSkin* skin = occurrence ? occurrence->GetShared() : nullptr;
      if (!skin || OwnerOf(occurrence) != owner || !record(skin, owner)) continue;
      KyrSubdArrayEdgeCurveP& scar = skin->GetScar();
      for (int e = 0; e < scar.GetCount(); ++e) {
        KyrSubdEdgeCurve* twin = scar[e] ? scar[e]->GetTwin(KyrSubdBooleanFalse) : nullptr;
        if (twin) record(twin->RetrieveShared(), owner);
      }
    }
  }
}

void WatchingHook(int point) {
  if (point == 3) SnapshotSkins(afterDisconnection);
  if (point == 6) SnapshotSkins(afterClassification);
}

class KyrSubdPipelineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    failAt = -1;
    reached.clear();
    plantManager = false;
    solidA_ = a_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
    solidB_ = b_.MakeClosedBox(KyrMathPoint(1, 1, 1), KyrMathPoint(3, 3, 3));
  }
  void TearDown() override {
    KyrSubdSetPipelineHook(nullptr);
    ::SetFactory(nullptr);
    ForgetOwedMembersMet();
  }

  // The owed members `f` met, in order, separated by commas; `f` must throw.
  static std::string MarkersOf(const std::function<void()>& f) {
    ForgetOwedMembersMet();
    EXPECT_ANY_THROW(f());
    return KyrNotYetBuiltHooks::MembersMet();
  }
  static std::string First(const std::string& markers) {
    return markers.substr(0, markers.find(','));
  }

  // A configuration whose general level is `general` and whose volume core takes the pipeline.
  static KyrSoftwareConfiguration* Configuration(int general) {
    auto* configuration = new KyrSoftwareConfiguration(general);
    configuration->SetOrxLevel("Orx_Versionning_Boolean_KyrFaceOrder", kKyrOrxCurrentVersionLevel);
    return configuration;
  }

  // Whether the engine left a mark on the faces, shells or volumes of `solid`.
  static bool Touched(const KyrTestBrep::Solid& solid) {
    bool touched = false;
    for (KyrVqFace* face : solid.faces) touched = touched || face->IsTouched();
    for (KyrVqShell* shell : solid.shells) touched = touched || shell->IsTouched();
    for (KyrVqVolume* volume : solid.volumes) touched = touched || volume->IsTouched();
    return touched;
  }

  KyrGeoFactory factory_;
  KyrTestBrep a_{factory_};
  KyrTestBrep b_{factory_};
  KyrTestBrep::Solid solidA_;
  KyrTestBrep::Solid solidB_;
};

// The cells of `body` by dimension (vertices, edges, faces, volumes) and its lumps.
struct Counts {
  int cells[4];
  int lumps;
  bool operator==(const Counts& o) const {
    return lumps == o.lumps && std::equal(cells, cells + 4, o.cells);
  }
};
std::ostream& operator<<(std::ostream& os, const Counts& c) {
  return os << c.cells[0] << " vertices, " << c.cells[1] << " edges, " << c.cells[2]
            << " faces, " << c.cells[3] << " volumes, " << c.lumps << " lumps";
}
Counts CountsOf(KyrBody* result) {
  Counts counts{{-1, -1, -1, -1}, -1};
  KyrVqBody* body = result ? KyrOrxTopologyImpl::GetImplementVqBody(result) : nullptr;
  if (!body) return counts;
  for (short d = 0; d <= 3; ++d) {
    KyrListPtrKyrCell cells;
    body->GetAllCells(cells, d);
    counts.cells[d] = cells.Size();
  }
  counts.lumps = 0;
  for (int i = 1; i <= body->GetNbDomains(); ++i)
    if (KyrOrxTopologyImpl::GetImplementVqLump(body->GetDomain(i))) ++counts.lumps;
  return counts;
}

// Two boxes through Union run every point of the pipeline at every level (the oldest
// generation of the face/face intersection below the kept shared objects) and give one body:
// the box [0,3]^3 less two opposite corners, 20 vertices, 30 edges, 12 faces, one volume in
// one lump, with no owed member met.
TEST_F(KyrSubdPipelineTest, TwoBoxesThroughUnion_GiveTheirUnionAtEveryLevel) {
  KyrSubdSetPipelineHook(&FailingHook);
  const struct {
    const char* what;
    int general;
  } cases[] = {
      {"newest level", kKyrOrxCurrentVersionLevel},
      {"below the duplication memory", KyrOrxVersionLevel_Boolean_VolumeDuplicationMemory - 1},
      {"below the kept shared objects", KyrOrxVersionLevel_Boolean_KeepSharedObjects - 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    reached.clear();
    KyrSoftwareConfiguration* configuration = Configuration(c.general);
    KyrOrxJournalList journal(configuration);
    KyrTopData data(configuration, &journal);
    configuration->Release();
    KyrTopologicalOperator t(&factory_, &data, nullptr, nullptr);
    ForgetOwedMembersMet();
    KyrBody* result = t.Union(a_.BodyItf(), b_.BodyItf(), nullptr);
    EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
    EXPECT_EQ(CountsOf(result), (Counts{{20, 30, 12, 1}, 1}));
    EXPECT_EQ(reached, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7})) << "every point of the run";
    EXPECT_EQ(KyrSubdSession::GetGlobalLevel(), 0);
    EXPECT_EQ(VolumeBooleanRunning, 0);
    EXPECT_FALSE(Touched(solidA_));
    EXPECT_FALSE(Touched(solidB_));
  }
}

// The disconnection cuts each box into the part outside the other (its three whole faces and
// three L-shaped pieces, OUT) and the part inside (three squares, IN), the two parts of a box
// meeting along the six scar edges of the common cube; the selection then keeps, for each
// operation, the parts that bound its result, and the result has the counts of its solid. This
// table fixes the sides that the geometry gives to the intersections: with the other convention
// union and intersection trade their parts.
TEST_F(KyrSubdPipelineTest, TwoBoxes_EachOperationKeepsThePartsOfItsResult) {
  KyrSubdSetPipelineHook(&WatchingHook);
  using Entry = KyrBody* (KyrTopologicalOperator::*)(KyrBody*, KyrBody*,
                                                     KyrListPtrDynBoolSharedFaceData*);
  constexpr int kOut = KyrSubdPositionOut, kIn = KyrSubdPositionIn;
  constexpr int kKeep = KyrSubdPositionKeep, kRemove = KyrSubdPositionRemove;
  struct Case {
    const char* what;
    Entry entry;
    bool aFirst;
    int outsideOfA, insideOfA, outsideOfB, insideOfB;  // the actions of the four parts
    Counts counts;                                      // of the result
  };
  const Case cases[] = {
      {"union", &KyrTopologicalOperator::Union, true, kKeep, kRemove, kKeep, kRemove,
       {{20, 30, 12, 1}, 1}},
      {"intersection", &KyrTopologicalOperator::Inter, true, kRemove, kKeep, kRemove, kKeep,
       {{8, 12, 6, 1}, 1}},
      {"A-B", &KyrTopologicalOperator::Diff, true, kKeep, kRemove, kRemove, kKeep,
       {{14, 21, 9, 1}, 1}},
      {"B-A", &KyrTopologicalOperator::Diff, false, kRemove, kKeep, kKeep, kRemove,
       {{14, 21, 9, 1}, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    watched[0] = &solidA_;
    watched[1] = &solidB_;
    for (int i = 0; i < 2; ++i) afterDisconnection[i].clear(), afterClassification[i].clear();
    KyrSoftwareConfiguration* configuration = Configuration(kKyrOrxCurrentVersionLevel);
    KyrOrxJournalList journal(configuration);
    KyrTopData data(configuration, &journal);
    configuration->Release();
    KyrTopologicalOperator t(&factory_, &data, nullptr, nullptr);
    KyrBody* first = c.aFirst ? a_.BodyItf() : b_.BodyItf();
    KyrBody* second = c.aFirst ? b_.BodyItf() : a_.BodyItf();
    ForgetOwedMembersMet();
    KyrBody* result = (t.*c.entry)(first, second, nullptr);
    EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
    EXPECT_EQ(CountsOf(result), c.counts);
    // The operands come out as they went in, ready for the next operation.
    for (KyrTestBrep* operand : {&a_, &b_})
      EXPECT_EQ(CountsOf(operand->BodyItf()), (Counts{{8, 12, 6, 1}, 1}));
    for (int i = 0; i < 2; ++i) {
      SCOPED_TRACE(i == 0 ? "A" : "B");
      const std::multiset<SkinState> parts{{6, kOut, 6, KyrSubdPositionUnset},
                                           {3, kIn, 6, KyrSubdPositionUnset}};
      EXPECT_EQ(afterDisconnection[i], parts);
      const int outside = i == 0 ? c.outsideOfA : c.outsideOfB;
      const int inside = i == 0 ? c.insideOfA : c.insideOfB;
      // The classification writes the action into the propagated position too.
      const std::multiset<SkinState> selected{{6, outside, 6, outside}, {3, inside, 6, inside}};
      EXPECT_EQ(afterClassification[i], selected);
    }
  }
}

// A failure at each point of the run, at the newest level and below the duplication memory: no
// new object in the factory (neither a body nor the working copies, intersection edges and
// geometry of the failed run), no engine edge or vertex of the run left in its pool, the flag
// down, the session stack as before, the operands free of engine marks and active for
// themselves, and the run's internal journal merged back into the caller's. The next call on the
// same operands still gives the union. The last point lies inside the result build, once the
// result's cells stand: the body given up there must not outlive the run (the sanitizer's leak
// check sees it) and the operands must be active for themselves again.
TEST_F(KyrSubdPipelineTest, FailureInjectedAtAPoint_LeavesTheStateAsItWas) {
  KyrSubdSetPipelineHook(&FailingHook);
  for (int general : {kKyrOrxCurrentVersionLevel,
                      KyrOrxVersionLevel_Boolean_VolumeDuplicationMemory - 1}) {
    for (int point = 0; point <= 7; ++point) {
      SCOPED_TRACE(::testing::Message() << "level " << general << ", point " << point);
      failAt = point;
      reached.clear();
      KyrSoftwareConfiguration* configuration = Configuration(general);
      KyrOrxJournalList journal(configuration);
      KyrTopData data(configuration, &journal);
      configuration->Release();
      KyrTopologicalOperator t(&factory_, &data, nullptr, nullptr);
      const int objects = factory_.Size();
      const int level = KyrSubdSession::GetGlobalLevel();
      for (auto entry : {&KyrTopologicalOperator::Union, &KyrTopologicalOperator::Diff}) {
        const int children = journal.GetNumberOfChildren();
        ForgetOwedMembersMet();
        const long edges = KyrOrxPoolStats::Live("KyrSubdIntersectionEdge");
        const long ends = KyrOrxPoolStats::Live("KyrSubdBoundingVertex");
        EXPECT_ANY_THROW((t.*entry)(a_.BodyItf(), b_.BodyItf(), nullptr));
        EXPECT_EQ(KyrOrxPoolStats::Live("KyrSubdIntersectionEdge"), edges)
            << "intersection edges of the failed run left";
        EXPECT_EQ(KyrOrxPoolStats::Live("KyrSubdBoundingVertex"), ends);
        EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
        EXPECT_EQ(journal.GetNumberOfChildren(), children + 1) << "the internal journal is kept";
        EXPECT_EQ(reached.count(point), 1u);
        EXPECT_EQ(reached.count(point + 1), 0u) << "the run went on after the failure";
        EXPECT_EQ(factory_.Size(), objects) << "objects left in the factory";
        EXPECT_EQ(VolumeBooleanRunning, 0);
        EXPECT_EQ(KyrSubdSession::GetGlobalLevel(), level);
        EXPECT_FALSE(Touched(solidA_));
        EXPECT_FALSE(Touched(solidB_));
        EXPECT_EQ(a_.Body()->GetUpwardLinksBody(), a_.Body());
        EXPECT_EQ(b_.Body()->GetUpwardLinksBody(), b_.Body());
        EXPECT_EQ(t.GetJournal(), &journal);
      }
      failAt = -1;
      EXPECT_EQ(CountsOf(t.Union(a_.BodyItf(), b_.BodyItf(), nullptr)),
                (Counts{{20, 30, 12, 1}, 1}));
    }
  }
}

// The face equality manager lives in the parameters of the pipeline's session: the failure road
// releases it while that session is still open, not after, when its parameters are gone.
TEST_F(KyrSubdPipelineTest, FailureRoad_ReleasesTheFaceEqualityManagerBeforeClosingTheSession) {
  KyrSubdSetPipelineHook(&FailingHook);
  failAt = 0;
  plantManager = true;
  KyrSoftwareConfiguration* configuration =
      Configuration(KyrOrxVersionLevel_Boolean_VolumeDuplicationMemory - 1);
  KyrTopData data(configuration, nullptr);
  configuration->Release();
  KyrTopologicalOperator t(&factory_, &data, nullptr, nullptr);
  plantOver[0] = a_.Body();
  plantOver[1] = b_.Body();
  plantedWorkingBody = nullptr;
  EXPECT_ANY_THROW(t.Union(a_.BodyItf(), b_.BodyItf(), nullptr));
  // Release found the manager: its clearing took the working body out of the factory.
  ASSERT_NE(plantedWorkingBody, nullptr);
  EXPECT_TRUE(plantedWorkingBody->IsBeingRemoved());
  plantedWorkingBody->Release();
  plantedWorkingBody = nullptr;
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(KyrSubdSession::GetGlobalLevel(), 0);
}

// From its level on, the run makes the volume duplication memory from the volumes of both
// operands before the stages; the stages' clean-up releases it while the session is open.
TEST_F(KyrSubdPipelineTest, DuplicationMemory_MadeFromTheOperandsFromItsLevelOn) {
  KyrSubdSetPipelineHook(&FailingHook);
  const struct {
    const char* what;
    int general;
    int keys;
  } cases[] = {
      {"newest level", kKyrOrxCurrentVersionLevel, 2},
      {"at its level", KyrOrxVersionLevel_Boolean_VolumeDuplicationMemory, 2},
      {"below its level", KyrOrxVersionLevel_Boolean_VolumeDuplicationMemory - 1, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    failAt = 1;
    memoryKeys = -3;
    KyrSoftwareConfiguration* configuration = Configuration(c.general);
    KyrTopData data(configuration, nullptr);
    configuration->Release();
    KyrTopologicalOperator t(&factory_, &data, nullptr, nullptr);
    EXPECT_ANY_THROW(t.Union(a_.BodyItf(), b_.BodyItf(), nullptr));
    EXPECT_EQ(memoryKeys, c.keys);
    EXPECT_EQ(KyrSubdSession::GetGlobalLevel(), 0);
  }
  KyrTopData data(nullptr, nullptr);
  KyrTopologicalOperator t(&factory_, &data, nullptr, nullptr);
  KyrListPtrKyrBody bodies;
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* p) {
    KyrSubdVolumeDuplicationMemory::Create();
    KyrSubdMultiVolume* first = nullptr;
    KyrSubdMultiVolume* second = nullptr;
    EXPECT_ANY_THROW(t.ExecuteBooleanOperation(first, second, bodies, nullptr));
    EXPECT_EQ(p->_VolumeDuplicationMemory, nullptr) << "released on the failure road";
  });
}

// The stages need their multi-volumes, the result body and the session; whatever the outcome,
// the operand pointers come back null.
TEST_F(KyrSubdPipelineTest, ExecuteBooleanOperation_RefusesMissingInputs) {
  KyrTopData data(nullptr, nullptr);
  KyrTopologicalOperator t(&factory_, &data, nullptr, nullptr);
  KyrListPtrKyrBody bodies;
  bodies.Append(a_.BodyItf());
  bodies.Append(b_.BodyItf());
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* p) {
    p->_OperationType = KyrSubdOperationUnion;
    KyrSubdMultiVolume* first = new KyrSubdMultiVolume();
    KyrSubdMultiVolume* second = nullptr;
    // No second multi-volume, no result body: refused before the first stage.
    const std::string markers =
        MarkersOf([&] { t.ExecuteBooleanOperation(first, second, bodies, nullptr); });
    EXPECT_EQ(markers.find(kFirstStage), std::string::npos) << markers;
    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(second, nullptr);
  });
  EXPECT_EQ(KyrSubdSession::GetGlobalLevel(), 0);
}

// Lists of more than one body skip the activation: the multi-volumes are filled directly and no
// body is handed back for restoring.
TEST_F(KyrSubdPipelineTest, FillMultiVolumes_SeveralBodiesSkipTheActivation) {
  KyrTestBrep c(factory_);
  c.MakeClosedBox(KyrMathPoint(4, 4, 4), KyrMathPoint(5, 5, 5));
  KyrTopData data(nullptr, nullptr);
  KyrTopologicalOperator t(&factory_, &data, nullptr, nullptr);
  KyrListPtrKyrBody first;
  first.Append(a_.BodyItf());
  first.Append(c.BodyItf());
  KyrListPtrKyrBody second;
  second.Append(b_.BodyItf());
  KyrBody* result = factory_.CreateBody(1, "");
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters*) {
    KyrSubdMultiVolume* mv1 = nullptr;
    KyrSubdMultiVolume* mv2 = nullptr;
    EXPECT_EQ(KyrSubdTrimFillMultiVolumes(first, second, mv1, mv2,
                                          KyrOrxTopologyImpl::GetImplementVqBody(result), &t,
                                          nullptr, nullptr, 0, nullptr),
              nullptr);
    ASSERT_NE(mv1, nullptr);
    ASSERT_NE(mv2, nullptr);
    EXPECT_EQ(mv1->GetVolumes().GetCount(), 2);
    EXPECT_EQ(mv2->GetVolumes().GetCount(), 1);
    EXPECT_EQ(first[1], a_.BodyItf());
    delete mv1;
    delete mv2;
  });
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
