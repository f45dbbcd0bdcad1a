// The shell's queries, upkeep, self-check and cleaner of the subdivision data it holds.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxOutput.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayArrayEdgePP.h"
#include "KyrSubdArrayEdgeCurveP.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayIntersectionEdgeP.h"
#include "KyrSubdArrayIntersectionSkinP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVqVertexP.h"
#include "KyrSubdCheckParameters.h"
#include "KyrSubdComponentShell.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdOccurence.h"
#include "KyrSubdParameters.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdVolume.h"
#include "KyrTestBrep.h"
#include "KyrTestDiagnoses.h"
#include "KyrTestModel.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqOrientedFaces.h"
#include "KyrVqShell.h"
#include "KyrVqVolume.h"

using KyrTestModel::CodeOf;
using KyrTestModel::SubdCodeOf;

namespace {

constexpr unsigned kAbort = 0x2000d;
constexpr unsigned kNoComposite = 0x2000c;
constexpr unsigned kSides = 0x20006;

class KyrVqShellSubdReportUpkeepTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxOutput::RedirectStandardToStrings(true);
    SetFactory(&factory_);
    cube_ = brep_.MakeClosedCube();
    shell_ = cube_.shells[0];
    KyrNotYetBuiltHooks::Reset();
  }
  void TearDown() override {
    EXPECT_EQ(KyrNotYetBuiltHooks::Count(), 0) << KyrNotYetBuiltHooks::MembersMet();
    KyrNotYetBuiltHooks::Reset();
    if (KyrSubdCompositeShell* composite = shell_->GetComposite()) {
      composite->ClearShellBinding();
      delete composite;
    }
    SetFactory(nullptr);
    KyrOrxOutput::RedirectStandardToStrings(false);
  }
  static std::string Trace() { return KyrOrxOutput::GetOut().GetText(); }
  static void ClearTrace() { KyrOrxOutput::GetOut().ClearText(); }
  void GiveComposite() {
    auto* composite = new KyrSubdCompositeShell();
    composite->SetShell(shell_);
  }
  std::string Tag() const { return std::to_string(shell_->GetTag()); }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid cube_;
  KyrVqShell* shell_ = nullptr;
};

}  // namespace

// Mode FALSE reports what remains and leaves it; TRUE removes the touched mark and the composite
// shell; another mode cleans silently and keeps both. A clean shell answers TRUE in every mode.
TEST_F(KyrVqShellSubdReportUpkeepTest, SubdCleaner_ModesReportRemoveOrKeep) {
  for (KyrSubdBoolean mode : {KyrSubdBooleanFalse, KyrSubdBooleanTrue, KyrSubdBooleanUnset})
    EXPECT_EQ(shell_->SubdCleaner(mode, nullptr), KyrSubdBooleanTrue) << mode;
  EXPECT_EQ(Trace(), "");

  shell_->SetTouched(true);
  GiveComposite();
  KyrSubdArrayOccurenceP handed;
  EXPECT_EQ(shell_->SubdCleaner(KyrSubdBooleanFalse, &handed), KyrSubdBooleanFalse);
  EXPECT_EQ(Trace(), " **** SubdCleaner : Shell [" + Tag() + "] remains Touched Status\n" +
                         " **** SubdCleaner : Shell [" + Tag() + "] remains Composite Shell\n");
  EXPECT_TRUE(shell_->IsTouched());
  ASSERT_NE(shell_->GetComposite(), nullptr);

  ClearTrace();
  EXPECT_EQ(shell_->SubdCleaner(KyrSubdBooleanUnset, &handed), KyrSubdBooleanFalse);
  EXPECT_EQ(Trace(), "");
  EXPECT_TRUE(shell_->IsTouched());
  EXPECT_NE(shell_->GetComposite(), nullptr);

  EXPECT_EQ(shell_->SubdCleaner(KyrSubdBooleanTrue, &handed), KyrSubdBooleanFalse);
  EXPECT_EQ(Trace(), "");
  EXPECT_FALSE(shell_->IsTouched());
  EXPECT_EQ(shell_->GetComposite(), nullptr);
  EXPECT_EQ(shell_->SubdCleaner(KyrSubdBooleanTrue, &handed), KyrSubdBooleanTrue);
}

// The volume's cleaner asks its shells: a shell left with its composite shell makes it FALSE.
// The skins that the composite shell lets go: handed over when the caller gives an array;
// without one, a skin that no other composite shell shares is released (nothing else holds it)
// and a skin that another composite shell still shares stays.
TEST_F(KyrVqShellSubdReportUpkeepTest, SubdCleaner_ReleasesTheSkinsNoOneElseShares) {
  KyrSubdOccurenceStatsHooks::ForceSwitch(1);
  for (bool handedOver : {true, false}) {
    SCOPED_TRACE(handedOver ? "handed over" : "released");
    KyrTestBrep::Solid other = brep_.MakeClosedCube();
    auto* otherComposite = new KyrSubdCompositeShell();
    otherComposite->SetShell(other.shells[0]);
    GiveComposite();
    KyrSubdCompositeShell* composite = shell_->GetComposite();
    auto* lone = new KyrSubdIntersectionSkin();
    auto* shared = new KyrSubdIntersectionSkin();
    auto attach = [](KyrSubdCompositeShell* owner, KyrSubdIntersectionSkin* skin) {
      auto* component = new KyrSubdComponentShell();
      owner->AppendComponent(component, KyrSubdBooleanTrue);
      skin->AddComponentShell(component);
    };
    attach(composite, lone);
    attach(composite, shared);
    attach(otherComposite, shared);
    ASSERT_TRUE(KyrSubdOccurenceStatsHooks::IsRegistered(lone));

    KyrSubdArrayOccurenceP handed;
    shell_->SubdCleaner(KyrSubdBooleanTrue, handedOver ? &handed : nullptr);
    EXPECT_EQ(shell_->GetComposite(), nullptr);
    EXPECT_EQ(KyrSubdOccurenceStatsHooks::IsRegistered(lone), handedOver);
    EXPECT_TRUE(KyrSubdOccurenceStatsHooks::IsRegistered(shared));
    EXPECT_EQ(shared->GetSharings().GetCount(), 1);
    EXPECT_EQ(handed.GetCount(), handedOver ? 2 : 0);
    otherComposite->Isolate();
    delete otherComposite;
    for (KyrSubdOccurence* skin : {static_cast<KyrSubdOccurence*>(shared),
                                   handedOver ? static_cast<KyrSubdOccurence*>(lone) : nullptr})
      if (skin) KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(skin);
  }
  KyrSubdOccurence::RemoveSubdStats();
  KyrSubdOccurenceStatsHooks::ForceSwitch(-1);
}

TEST_F(KyrVqShellSubdReportUpkeepTest, VolumeCleaner_AsksTheShell) {
  KyrSubdVolume* volume = cube_.volumes[0]->GetSubdVolume();
  ASSERT_NE(volume, nullptr);
  EXPECT_EQ(volume->SubdCleaner(-1, nullptr), KyrSubdBooleanTrue);
  shell_->SetTouched(true);
  EXPECT_EQ(volume->SubdCleaner(-1, nullptr), KyrSubdBooleanFalse);
  EXPECT_NE(Trace().find("Shell [" + Tag() + "] remains Touched Status"), std::string::npos);
  EXPECT_EQ(volume->SubdCleaner(1, nullptr), KyrSubdBooleanFalse);
  EXPECT_FALSE(shell_->IsTouched());
}

// A shell that still holds its composite shell is diagnosed "Subd data remaining" (code 28)
// before its faces are checked, and the diagnosis stops a check that is not a full one; the
// check parameters are required.
TEST_F(KyrVqShellSubdReportUpkeepTest, SubdCheck_CompositeLeftIsSubdDataRemaining) {
  GiveComposite();
  KyrSubdCheckParameters check(&factory_, KyrSubdBooleanTrue, KyrSubdBooleanFalse, nullptr);
  check.SetFullCheckMode(KyrSubdBooleanFalse);
  shell_->_SubdCheck(&check);
  const auto found = KyrTestDiagnoses::FindingsOf(check);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].message, 28);
  EXPECT_EQ(found[0].text, "Subd data remaining");
  EXPECT_EQ(SubdCodeOf([&] { shell_->_SubdCheck(nullptr); }), kAbort);
}

// The printed check: its rules, the shell's tag and the diagnoses.
TEST_F(KyrVqShellSubdReportUpkeepTest, SubdCheck_PrintsTheShellAndItsDiagnoses) {
  GiveComposite();
  shell_->SubdCheck();
  const std::string rule(95, '='), thin(95, '-');
  const std::string text = Trace();
  EXPECT_EQ(text.rfind(rule + "\n KyrVqShell::SubdCheck Shell[" + Tag() + "]\n" + thin + "\n", 0),
            0u)
      << text;
  EXPECT_NE(text.find("Subd data remaining"), std::string::npos) << text;
  EXPECT_EQ(text.substr(text.size() - rule.size() - 1), rule + "\n");
}

// Free edges: none on the closed cube, the four around the missing face of an open shell.
TEST_F(KyrVqShellSubdReportUpkeepTest, RetrieveFreeEdges_CountsTheEdgesUsedOnce) {
  EXPECT_EQ(shell_->RetrieveFreeEdges(nullptr), 0);
  KyrGeoFactory other;
  SetFactory(&other);
  KyrTestBrep open(other);
  KyrVqShell* shell = open.MakeOpenShell();
  KyrSubdArrayEdgeCurveP edges;
  EXPECT_EQ(shell->RetrieveFreeEdges(&edges), 4);
  EXPECT_EQ(edges.GetCount(), 4);
  SetFactory(&factory_);
}

// The skins and links of the composite shell need one (0x2000c); with one, an empty composite
// gives no skin, and its first skin is missing.
TEST_F(KyrVqShellSubdReportUpkeepTest, CompositeQueries_NeedTheCompositeShell) {
  KyrSubdArrayIntersectionSkinP skins;
  EXPECT_EQ(SubdCodeOf([&] { shell_->RetrieveIS(&skins); }), kNoComposite);
  EXPECT_EQ(SubdCodeOf([&] { shell_->RetrieveFirstIS(); }), kNoComposite);
  EXPECT_EQ(SubdCodeOf([&] { shell_->UpdateLinks(0); }), kNoComposite);
  EXPECT_EQ(SubdCodeOf([&] { shell_->RetrieveIS(nullptr); }), kAbort);
  GiveComposite();
  shell_->RetrieveIS(&skins);
  EXPECT_EQ(skins.GetCount(), 0);
  EXPECT_EQ(SubdCodeOf([&] { shell_->RetrieveFirstIS(); }), kNoComposite);
}

// Missing side links are set from the orientation; a side that contradicts it is 0x20006.
TEST_F(KyrVqShellSubdReportUpkeepTest, RestoreOriLinks_FillsMissingSidesRefusesContradiction) {
  KyrSubdFaceSurface* face = cube_.faces[0]->GetSubdFace();
  face->SetLeftShell(nullptr);
  face->SetRightShell(nullptr);
  shell_->RestoreOriLinks();
  EXPECT_EQ(face->GetLeftShell(), shell_);
  EXPECT_EQ(face->GetRightShell(), nullptr);
  face->SetLeftShell(nullptr);
  face->SetRightShell(shell_);
  EXPECT_EQ(SubdCodeOf([&] { shell_->RestoreOriLinks(); }), kSides);
  face->SetRightShell(nullptr);
  face->SetLeftShell(shell_);
}

// The face of the old occurrence gives way to the face of the new one at its place and with its
// orientation; the same face twice changes nothing. An occurrence that is missing or stands for
// no model face is the engine's broken invariant: the shell keeps its faces and the call raises.
TEST_F(KyrVqShellSubdReportUpkeepTest, ReplaceFace_TakesTheNewFaceOrRaises) {
  KyrTestBrep::Solid other = brep_.MakeClosedCube();
  KyrVqFace* oldFace = cube_.faces[2];
  KyrVqFace* newFace = other.faces[2];
  const KyrVqOrientedFaces& faces = shell_->GetOrientedFaces();
  const int count = faces.Size();
  short orientation = 0;
  const int position = faces.Locate(oldFace, orientation);
  ASSERT_GE(position, 0);

  KyrSubdOccurence* bare = new KyrSubdFaceSurface();
  auto* faceless = static_cast<KyrSubdFaceSurface*>(bare);
  struct Refused {
    const char* name;
    KyrSubdBoundingFace* from;
    KyrSubdBoundingFace* to;
  };
  for (const Refused& c : {Refused{"no old occurrence", nullptr, newFace->GetSubdFace()},
                           Refused{"no new occurrence", oldFace->GetSubdFace(), nullptr},
                           Refused{"old without face", faceless, newFace->GetSubdFace()},
                           Refused{"new without face", oldFace->GetSubdFace(), faceless}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SubdCodeOf([&] { shell_->ReplaceFace(c.from, c.to); }), kAbort);
    EXPECT_EQ(faces.Size(), count);
    EXPECT_EQ(faces[position], oldFace);
  }
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(bare);

  shell_->ReplaceFace(oldFace->GetSubdFace(), oldFace->GetSubdFace());
  EXPECT_EQ(faces[position], oldFace);
  shell_->ReplaceFace(oldFace->GetSubdFace(), newFace->GetSubdFace());
  EXPECT_EQ(faces.Size(), count);
  EXPECT_EQ(faces[position], newFace);
  short moved = 0;
  EXPECT_EQ(faces.Locate(newFace, moved), position);
  EXPECT_EQ(moved, orientation);
  short gone = 0;
  EXPECT_LT(faces.Locate(oldFace, gone), 0);
  shell_->ReplaceFace(newFace->GetSubdFace(), oldFace->GetSubdFace());
  EXPECT_EQ(faces[position], oldFace);
}

namespace {

// A member of the shell that reads the orientation byte of every face it walks.
struct FaceWalkCase {
  const char* name;
  std::function<void(KyrVqShell*)> walk;
};
void PrintTo(const FaceWalkCase& c, std::ostream* os) { *os << c.name; }

class KyrVqShellSubdOrientationByteTest : public KyrVqShellSubdReportUpkeepTest,
                                          public ::testing::WithParamInterface<FaceWalkCase> {};

}  // namespace

// A stored orientation byte other than 1 and 255 (an unchecked overwrite stores 2) is an invalid
// context of the face list, even on a face the walk would otherwise pass over (no face of the
// cube is touched); once mended the walk passes.
TEST_P(KyrVqShellSubdOrientationByteTest, AnotherByteIsAnInvalidContext) {
  auto& faces = const_cast<KyrVqOrientedFaces&>(shell_->GetOrientedFaces());
  KyrVqFace* first = nullptr;
  short orientation = 0;
  faces.Access(0, first, orientation);
  ASSERT_EQ(faces.SimpleReplaceByIndex(0, cube_.faces[1] == first ? cube_.faces[2] : cube_.faces[1],
                                       5, 0),
            1);
  EXPECT_EQ(CodeOf([&] { GetParam().walk(shell_); }), 0x20009);
  ASSERT_EQ(faces.SimpleReplaceByIndex(0, first, orientation, 0), 1);
  GetParam().walk(shell_);
}

INSTANTIATE_TEST_SUITE_P(
    Members, KyrVqShellSubdOrientationByteTest,
    ::testing::Values(FaceWalkCase{"TouchLoops", [](KyrVqShell* s) { s->TouchLoops(); }},
                      FaceWalkCase{"RestoreOriLinks", [](KyrVqShell* s) { s->RestoreOriLinks(); }}),
    [](const ::testing::TestParamInfo<FaceWalkCase>& info) { return info.param.name; });

// The volume's self-check reaches its shell: the composite shell left on it is diagnosed.
TEST_F(KyrVqShellSubdReportUpkeepTest, VolumeCheck_ReachesTheShell) {
  GiveComposite();
  KyrSubdCheckParameters check(&factory_, KyrSubdBooleanTrue, KyrSubdBooleanFalse, nullptr);
  check.SetFullCheckMode(KyrSubdBooleanFalse);
  cube_.volumes[0]->GetSubdVolume()->_SubdCheck(&check);
  bool found = false;
  for (const auto& finding : KyrTestDiagnoses::FindingsOf(check))
    found = found || finding.text == "Subd data remaining";
  EXPECT_TRUE(found);
}

// The body's cleaner reaches a shell domain: an open shell left touched is reported, then
// cleaned.
TEST_F(KyrVqShellSubdReportUpkeepTest, BodyCleaner_ReachesAShellDomain) {
  KyrGeoFactory other;
  SetFactory(&other);
  KyrTestBrep open(other);
  KyrVqShell* shell = open.MakeOpenShell();
  shell->SetTouched(true);
  const std::string line =
      " **** SubdCleaner : Shell [" + std::to_string(shell->GetTag()) + "] remains Touched Status";
  EXPECT_EQ(open.Body()->SubdCleaner(KyrSubdBooleanFalse, nullptr), KyrSubdBooleanFalse);
  EXPECT_NE(Trace().find(line), std::string::npos) << Trace();
  EXPECT_TRUE(shell->IsTouched());
  open.Body()->SubdCleaner(KyrSubdBooleanTrue, nullptr);
  EXPECT_FALSE(shell->IsTouched());
  SetFactory(&factory_);
}

// Homogenisation runs only on the faces that asked for it, in a session of its own.
TEST_F(KyrVqShellSubdReportUpkeepTest, SetHomogenize_OnlyFacesThatAskedForIt) {
  const int level = KyrSubdSession::GetGlobalLevel();
  shell_->SetHomogenize();
  EXPECT_EQ(KyrSubdSession::GetGlobalLevel(), level);
  EXPECT_EQ(KyrNotYetBuiltHooks::Count(), 0) << KyrNotYetBuiltHooks::MembersMet();
  // A face that asked for it sets its flags; without cuttings there is nothing to flag.
  cube_.faces[3]->GetSubdFace()->SetHomogenizeMark(KyrSubdBooleanTrue);
  shell_->SetHomogenize();
  EXPECT_EQ(KyrSubdSession::GetGlobalLevel(), level);
  EXPECT_EQ(KyrNotYetBuiltHooks::Count(), 0) << KyrNotYetBuiltHooks::MembersMet();
  EXPECT_EQ(cube_.faces[3]->GetSubdFace()->GetHomogenize(), KyrSubdBooleanTrue);
  cube_.faces[3]->GetSubdFace()->SetHomogenizeMark(KyrSubdBooleanFalse);
}

// Queries on a cube without intersection: nothing found; the vertex and the shell are required.
TEST_F(KyrVqShellSubdReportUpkeepTest, VertexAndEdgeQueries_FindNothingOnAPlainCube) {
  KyrSubdArrayIntersectionEdgeP edges;
  KyrVqVertex* corner = brep_.Vertex(KyrMathPoint(0, 0, 0));
  KyrVqShell::RetrieveIntersectionEdgesAtVertex(corner, shell_, &edges);
  EXPECT_EQ(edges.GetCount(), 0);
  EXPECT_EQ(
      SubdCodeOf([&] { KyrVqShell::RetrieveIntersectionEdgesAtVertex(nullptr, shell_, &edges); }),
      0x20002u);
  EXPECT_EQ(
      SubdCodeOf([&] { KyrVqShell::RetrieveIntersectionEdgesAtVertex(corner, nullptr, &edges); }),
      0x20002u);
  KyrSubdArrayVqVertexP vertices;
  shell_->RetrieveNonManifoldVertices(&vertices);
  EXPECT_EQ(vertices.GetCount(), 0);
  shell_->NonManifoldVerticesReport();
}

// The cached box on support is dropped.
TEST_F(KyrVqShellSubdReportUpkeepTest, ResetBoundingBox_DropsTheCachedBox) {
  ASSERT_NE(shell_->CalculateBoxOnSupport(), nullptr);
  ASSERT_TRUE(shell_->IsAdvancedBoundingBoxCache(0, 1));
  shell_->ResetBoundingBox();
  EXPECT_FALSE(shell_->IsAdvancedBoundingBoxCache(0, 1));
}

// A shell without faces has no free edge: both forms leave what the caller's arrays held.
TEST_F(KyrVqShellSubdReportUpkeepTest, RetrieveFreeEdges_ShellWithoutFacesLeavesTheArrays) {
  KyrVqShell* empty = brep_.Body()->CreateShellInContainer(3);
  KyrSubdArrayEdgeCurveP edges;
  edges.Add(nullptr);
  EXPECT_EQ(empty->RetrieveFreeEdges(&edges), 0);
  EXPECT_EQ(edges.GetCount(), 1);
  EXPECT_EQ(empty->RetrieveFreeEdges(nullptr), 0);
  KyrSubdArrayArrayEdgePP sets(3);
  auto* set = new KyrSubdArrayEdgeP(3);
  sets.Add(set);
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    auto* configuration = new KyrSoftwareConfiguration();
    parameters->SetConfiguration(configuration);
    empty->RetrieveFreeEdges(configuration, &sets, 0);
    configuration->Release();
  });
  ASSERT_EQ(sets.GetCount(), 1);
  EXPECT_EQ(sets[0], set);
  EXPECT_EQ(set->GetCount(), 0);
  delete set;
}
