// The projection of wires on a shell: the creation's refusals and its answer from the level of
// ProjectWithInit on, the options and their checks, the result queries and the run.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrDomain.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMathBox.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrRawColl.h"
#include "KyrShell.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayBoundingFaceP.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrTopProjectWiresOnShellOrx.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqWire.h"
#include "KyrWire.h"

namespace {

using KyrTestModel::SubdCodeOf;

constexpr unsigned kAbort = 0x2000d;

class KyrTopProjectWiresOnShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    // The operator is made below the level from which the creation answers none.
    configuration_->SetOrxLevel("Orx_Versionning_IntersectShell_Orientation",
                                KyrOrxVersionLevel_ProjectWithInit - 1);
    configuration_->Release();
    cube_ = shell_.MakeClosedCube();
    wire_ = wires_.Body()->CreateWireInContainer();
    wire_->AddCellImpl(wires_.Edge(KyrMathPoint(0.25, 0.5, 2), KyrMathPoint(0.75, 0.5, 2)), 1);
    wires_.Body()->AddDomain(static_cast<KyrDomain*>(wire_->GetInterface()), 3);
  }
  void TearDown() override {
    if (op_) op_->Release();
    ::SetFactory(nullptr);
  }

  KyrBody* Itf(KyrVqBody* body) { return static_cast<KyrBody*>(body->GetInterface()); }
  KyrTopProjectWiresOnShellOrx* Make(KyrMathDirection* direction = nullptr) {
    op_ = static_cast<KyrTopProjectWiresOnShellOrx*>(KyrCreateTopProjectWiresOnShell(
        &factory_, &data_, direction, Itf(wires_.Body()), Itf(shell_.Body())));
    return op_;
  }

  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
  KyrOrxJournalList journal_{configuration_};
  KyrTopData data_{configuration_, &journal_};
  KyrGeoFactory factory_;
  KyrTestBrep shell_{factory_};
  KyrTestBrep wires_{factory_};
  KyrTestBrep::Solid cube_;
  KyrVqWire* wire_ = nullptr;
  KyrTopProjectWiresOnShellOrx* op_ = nullptr;
};

}  // namespace

// ---- creation ------------------------------------------------------------------------------

// The wire body must hold only wires and vertices, the shell body some shell or lump, and the
// data a configuration; at the level of ProjectWithInit and later no operator is made.
TEST_F(KyrTopProjectWiresOnShellTest, Creation_RefusesWrongBodiesAndMakesNoneFromProjectWithInit) {
  KyrTestBrep surfacic(factory_);
  surfacic.MakeOpenShell();
  KyrTopData bare;
  KyrBody* wires = Itf(wires_.Body());
  KyrBody* shells = Itf(shell_.Body());
  struct Row {
    const char* what;
    KyrTopData* data;
    KyrBody* wireBody;
    KyrBody* shellBody;
  };
  const Row refused[] = {
      {"a wire body holding a shell", &data_, Itf(surfacic.Body()), shells},
      {"a shell body of wires only", &data_, wires, wires},
      {"no wire body", &data_, nullptr, shells},
      {"data without configuration", &bare, wires, shells},
  };
  for (const Row& row : refused) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(SubdCodeOf([&] {
                KyrCreateTopProjectWiresOnShell(&factory_, row.data, nullptr, row.wireBody,
                                                row.shellBody);
              }),
              kAbort);
  }
  KyrTopProjectWiresOnShell* made =
      KyrCreateTopProjectWiresOnShellTrapError(&factory_, &data_, nullptr, wires, shells);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(static_cast<KyrTopProjectWiresOnShellOrx*>(made)->GetTrapError(), 1);
  made->Release();

  KyrSoftwareConfiguration* newest = new KyrSoftwareConfiguration();
  KyrTopData newer(newest, nullptr);
  newest->Release();
  EXPECT_EQ(KyrCreateTopProjectWiresOnShell(&factory_, &newer, nullptr, wires, shells), nullptr);
  EXPECT_EQ(KyrCreateTopProjectWiresOnShellTrapError(&factory_, &newer, nullptr, wires, shells),
            nullptr);
}

// ---- options -------------------------------------------------------------------------------

// The options start unset; each refuses what it cannot take and keeps its former value.
TEST_F(KyrTopProjectWiresOnShellTest, Options_StartUnsetAndRefuseWhatTheyCannotTake) {
  KyrMathDirection down(KyrMathVector(0, 0, -1));
  KyrTopProjectWiresOnShellOrx* op = Make(&down);
  ASSERT_NE(op, nullptr);
  ASSERT_NE(op->GetDirection(), nullptr);
  EXPECT_NE(op->GetDirection(), &down);
  EXPECT_FALSE(op->GetSimplificationMode());
  EXPECT_FALSE(op->GetSuppressFlattenedWires());
  EXPECT_EQ(op->GetMaxDistance(), -1.0);
  EXPECT_EQ(op->GetProjectionMode(), 0);
  EXPECT_EQ(op->GetWire(), nullptr);
  EXPECT_EQ(op->GetShell(), nullptr);

  op->SetMaxDistance(0.0);
  EXPECT_EQ(op->GetMaxDistance(), factory_.GetResolution());
  op->SetMaxDistance(0.5);
  EXPECT_EQ(op->GetMaxDistance(), 0.5);
  op->SetMaxDistance(-2.0);
  EXPECT_EQ(op->GetMaxDistance(), -1.0);
  op->SetMaxDistance(factory_.GetModelSize());
  EXPECT_EQ(op->GetMaxDistance(), -1.0);

  op->SetProjectionMode(2);
  EXPECT_EQ(SubdCodeOf([&] { op->SetProjectionMode(3); }), kAbort);
  EXPECT_EQ(op->GetProjectionMode(), 2);
  op->SetRemoveArtefacts(1);
  EXPECT_EQ(SubdCodeOf([&] { op->SetRemoveArtefacts(-1); }), kAbort);
  EXPECT_EQ(op->GetRemoveArtefacts(), 1);
  op->SetSimplificationMode(true);
  op->SetSuppressFlattenedWires(true);
  EXPECT_TRUE(op->GetSimplificationMode());
  EXPECT_TRUE(op->GetSuppressFlattenedWires());

  EXPECT_EQ(SubdCodeOf([&] { op->SetWire(nullptr); }), kAbort);
  KyrVqWire* empty = wires_.Body()->CreateWireInContainer();
  EXPECT_EQ(SubdCodeOf([&] { op->SetWire(static_cast<KyrWire*>(empty->GetInterface())); }),
            kAbort);
  op->SetWire(static_cast<KyrWire*>(wire_->GetInterface()));
  EXPECT_EQ(op->GetWire(), static_cast<KyrWire*>(wire_->GetInterface()));
  EXPECT_EQ(SubdCodeOf([&] { op->SetShell(nullptr); }), kAbort);
  op->SetShell(static_cast<KyrShell*>(cube_.shells[0]->GetInterface()));
  EXPECT_EQ(op->GetShell(), static_cast<KyrShell*>(cube_.shells[0]->GetInterface()));

  KyrListPtrKyrFace none;
  op->SetProjectionFaces(&none);
  EXPECT_EQ(op->GetProjectionFaces(), nullptr);
  KyrListPtrKyrFace faces;
  faces.Append(static_cast<KyrFace*>(cube_.faces[1]->GetInterface()));
  faces.Append(static_cast<KyrFace*>(cube_.faces[0]->GetInterface()));
  op->SetProjectionFaces(&faces);
  ASSERT_NE(op->GetProjectionFaces(), nullptr);
  ASSERT_EQ(op->GetProjectionFaces()->GetCount(), 2);
  EXPECT_EQ((*op->GetProjectionFaces())[0], cube_.faces[1]->GetSubdFace());
  EXPECT_EQ((*op->GetProjectionFaces())[1], cube_.faces[0]->GetSubdFace());
  EXPECT_TRUE(NoOwedMemberMet());
}

// ---- results -------------------------------------------------------------------------------

// The result without journal is none; an imposed result is answered with a journal and taken,
// so that the operator leaves it in the factory; the result lists are empty before a run.
TEST_F(KyrTopProjectWiresOnShellTest, Results_AnImposedBodyIsAnsweredWithAJournalAndKept) {
  KyrTopProjectWiresOnShellOrx* op = Make();
  ASSERT_NE(op, nullptr);
  KyrListPtrKyrCell projected, sources, supports;
  KyrRawColldouble distances;
  op->GetProjectionResults(projected, sources, supports, distances);
  EXPECT_EQ(projected.Size() + sources.Size() + supports.Size() + distances.Size(), 0);

  KyrTestBrep target(factory_);
  KyrBody* body = target.BodyItf();
  EXPECT_FALSE(op->SetResult(nullptr));
  EXPECT_TRUE(op->SetResult(body));
  EXPECT_EQ(op->GetResult(), nullptr);
  KyrOrxJournalList journal(configuration_);
  EXPECT_EQ(op->GetResult(&journal), body);
  EXPECT_EQ(op->IsResultTaken(), 1);
  const int objects = factory_.Size();
  op->Release();
  op_ = nullptr;
  EXPECT_EQ(factory_.Size(), objects);
}

// ---- the run -------------------------------------------------------------------------------

// What one run answered: the result body's wires, and the four result lists.
struct RunOutcome {
  KyrBody* result = nullptr;
  int wires = 0;
  std::vector<KyrVqEdge*> edges;
  KyrListPtrKyrCell projected, sources, supports;
  KyrRawColldouble distances;
};

RunOutcome RunAndRead(KyrTopProjectWiresOnShellOrx* op, KyrOrxJournalList& journal) {
  RunOutcome out;
  op->Run();
  out.result = op->GetResult(&journal);
  op->GetProjectionResults(out.projected, out.sources, out.supports, out.distances);
  KyrVqBody* body = out.result ? KyrOrxTopologyImpl::GetImplementVqBody(out.result) : nullptr;
  const int count = body && body->GetDomains() ? body->GetDomains()->Size() : 0;
  for (int i = 1; i <= count; ++i) {
    auto* wire = dynamic_cast<KyrVqWire*>(body->GetDomainImpl(i));
    if (!wire) continue;
    ++out.wires;
    for (int c = 1; c <= wire->GetNbCellUses(); ++c)
      if (auto* edge = dynamic_cast<KyrVqEdge*>(wire->GetCellImpl(c))) out.edges.push_back(edge);
  }
  return out;
}

// A straight wire one unit above the cube lands, over the same x range, on each face it reaches:
// without a maximum distance, the top face one unit away and the bottom face two units away (the
// projection along the normals, or along -z, tries every face); a maximum distance below its
// height leaves nothing. Every result entry names the input edge as its source, the face its
// piece lies on as its support, and that distance.
struct RunRow {
  const char* name;
  bool down;
  double maxDistance;  // negative: none
  std::vector<double> heights;
};

TEST_F(KyrTopProjectWiresOnShellTest, Run_AWireAboveTheCubeLandsOnTheFacesWithinReach) {
  const RunRow rows[] = {
      {"normals, no limit", false, -1.0, {0.0, 1.0}},
      {"along -z, no limit", true, -1.0, {0.0, 1.0}},
      {"normals, within 0.5", false, 0.5, {}},
  };
  KyrMathDirection down(KyrMathVector(0, 0, -1));
  KyrVqEdge* input = dynamic_cast<KyrVqEdge*>(wire_->GetCellImpl(1));
  ASSERT_NE(input, nullptr);
  for (const RunRow& row : rows) {
    SCOPED_TRACE(row.name);
    if (op_) op_->Release();
    op_ = nullptr;
    KyrTopProjectWiresOnShellOrx* op = Make(row.down ? &down : nullptr);
    ASSERT_NE(op, nullptr);
    if (row.maxDistance >= 0) op->SetMaxDistance(row.maxDistance);
    ForgetOwedMembersMet();
    KyrOrxJournalList journal(configuration_);
    RunOutcome out = RunAndRead(op, journal);
    EXPECT_TRUE(NoOwedMemberMet());
    ASSERT_NE(out.result, nullptr);
    EXPECT_NE(out.result, Itf(wires_.Body()));
    EXPECT_EQ(out.wires, static_cast<int>(row.heights.size()));
    std::vector<double> heights;
    for (KyrVqEdge* edge : out.edges) {
      KyrMathBox box;
      edge->_GetBoundingBox(box);
      EXPECT_NEAR(box.GetLow().GetZ(), box.GetHigh().GetZ(), 1e-9);
      EXPECT_NEAR(box.GetLow().GetX(), 0.25, 1e-9);
      EXPECT_NEAR(box.GetHigh().GetX(), 0.75, 1e-9);
      heights.push_back(box.GetLow().GetZ());
    }
    std::sort(heights.begin(), heights.end());
    ASSERT_EQ(heights.size(), row.heights.size());
    for (std::size_t i = 0; i < heights.size(); ++i) EXPECT_NEAR(heights[i], row.heights[i], 1e-9);

    const int entries = out.projected.Size();
    EXPECT_EQ(entries >= 1, !row.heights.empty());
    EXPECT_EQ(out.sources.Size(), entries);
    EXPECT_EQ(out.supports.Size(), entries);
    EXPECT_EQ(out.distances.Size(), entries);
    // The run works on activated copies of frozen inputs: sources and supports are told by
    // their geometry.
    for (int i = 1; i <= entries; ++i) {
      auto* source = out.sources[i] ? KyrOrxTopologyImpl::GetImplementVqCell(out.sources[i])
                                    : nullptr;
      auto* support = out.supports[i] ? KyrOrxTopologyImpl::GetImplementVqCell(out.supports[i])
                                      : nullptr;
      ASSERT_TRUE(dynamic_cast<KyrVqEdge*>(source) && dynamic_cast<KyrVqFace*>(support));
      KyrMathBox from;
      source->_GetBoundingBox(from);
      EXPECT_NEAR(from.GetLow().GetZ(), 2.0, 1e-3);
      EXPECT_NEAR(from.GetHigh().GetZ(), 2.0, 1e-3);
      KyrMathBox on;
      support->_GetBoundingBox(on);
      // The face's box holds the tolerance of the factory around the face.
      const double height = 0.5 * (on.GetLow().GetZ() + on.GetHigh().GetZ());
      EXPECT_NEAR(on.GetHigh().GetZ() - on.GetLow().GetZ(), 0.0, 1e-3);
      EXPECT_NEAR(out.distances[i], 2.0 - height, 1e-9);
    }
    // The input wire is not changed by the run.
    EXPECT_EQ(wire_->GetNbCellUses(), 1);
  }
}
