// The faces that the confusion limits of two intersection edges share: the limits of a face's
// loop copied for a confusion stand on intersection edges whose limits all lie in the confused
// face that holds the copy; faces of two edges held by one face are homogenised with it.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "KyrGeoFactory.h"
#include "KyrNotYetBuilt.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdArrayVqVertexP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdConfusedFace.h"
#include "KyrSubdConfusedLoop.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdOperation.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"

namespace {

constexpr unsigned kAbort = 0x2000d;

class KyrSubdIELimitFacesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetFactory(&factory_);
    ForgetOwedMembersMet();
    cube_ = brep_.MakeClosedCube();
    configuration_ = new KyrSoftwareConfiguration();
  }
  void TearDown() override {
    configuration_->Release();
    KyrSubdSettingsHooks::Reset();
    SetFactory(nullptr);
  }

  // The copy of the outer loop of the cube's face `index`, held by a confused face of its own;
  // the intersection edges of its limits go to `edges`.
  KyrSubdConfusedFace* Copy(int index, std::vector<KyrSubdIntersectionEdge*>& edges) {
    KyrVqLoop* loop = KyrTestBrep::Loops(cube_.faces[index])[0];
    KyrSubdArrayVqVertexP oldVertices, newVertices;
    KyrSubdArrayVqEdgeP oldEdges, newEdges;
    KyrSubdConfusedLoop* copy =
        loop->Duplicate(KyrSubdBooleanTrue, &oldVertices, &newVertices, &oldEdges, &newEdges);
    EXPECT_NE(copy, nullptr);
    if (!copy) return nullptr;
    auto* holder = new KyrSubdConfusedFace(loop->RetrieveSurface());
    holder->AddExternalLoop(copy, 1);
    KyrSubdBoundingEdge* first = copy->GetFirstEdge();
    for (KyrSubdBoundingEdge* edge = first; edge && edges.size() < 16;) {
      KyrSubdConfusionLimitEdge* limit = edge->CastToCLE();
      if (limit && limit->GetLimit()) edges.push_back(limit->GetLimit());
      edge = copy->GetNextEdgeInDomain(edge);
      if (edge == first) break;
    }
    holders_.push_back(holder);
    return holder;
  }

  // Runs `work` in a session of the operation `operation` whose collector keeps what goes.
  template <class Work>
  void InSession(KyrSubdOperation operation, Work&& work) {
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      KyrSubdGarbageCollector garbage;
      parameters->_GarbageCollector = &garbage;
      parameters->SetConfiguration(configuration_);
      parameters->_ContainerBody = brep_.Body();
      parameters->_OperationType = operation;
      work();
      for (KyrSubdConfusedFace* holder : holders_) {
        holder->Isolate();
        KyrSubdOccurence* collected = holder;
        KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(collected);
      }
      holders_.clear();
      parameters->_ContainerBody = nullptr;
      parameters->_GarbageCollector = nullptr;
      garbage.Flush();
    });
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid cube_;
  KyrSoftwareConfiguration* configuration_ = nullptr;
  std::vector<KyrSubdConfusedFace*> holders_;
};

// Two edges of one copy share its confused face, whose flattened count rises once per ask; an
// edge of another face's copy shares none and nothing changes.
TEST_F(KyrSubdIELimitFacesTest, MarkCommonLimitFaces_FlattensTheSharedFaceOnly) {
  InSession(KyrSubdOperationUnion, [&] {
    std::vector<KyrSubdIntersectionEdge*> mine, theirs;
    KyrSubdConfusedFace* holder = Copy(0, mine);
    KyrSubdConfusedFace* other = Copy(1, theirs);
    ASSERT_NE(holder, nullptr);
    ASSERT_NE(other, nullptr);
    ASSERT_GE(mine.size(), 2u);
    ASSERT_GE(theirs.size(), 1u);
    ASSERT_NE(mine[0], mine[1]);
    const int16_t before = holder->GetFlattened();
    EXPECT_EQ(mine[0]->MarkCommonLimitFaces(mine[1]), KyrSubdBooleanTrue);
    EXPECT_EQ(holder->GetFlattened(), before + 1);
    EXPECT_EQ(mine[1]->MarkCommonLimitFaces(mine[0]), KyrSubdBooleanTrue);
    EXPECT_EQ(holder->GetFlattened(), before + 2);

    const int16_t otherBefore = other->GetFlattened();
    EXPECT_EQ(mine[0]->MarkCommonLimitFaces(theirs[0]), KyrSubdBooleanFalse);
    EXPECT_EQ(holder->GetFlattened(), before + 2);
    EXPECT_EQ(other->GetFlattened(), otherBefore);
    EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { mine[0]->MarkCommonLimitFaces(nullptr); }), kAbort);
    EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
  });
}

// In a healing a face is sought through the face flattened onto it: the two copies' faces,
// flattened onto each other, are met, and both are flattened once more; outside a healing they
// are two faces. A face without flattened partner cannot be sought in a healing.
TEST_F(KyrSubdIELimitFacesTest, MarkCommonLimitFaces_InAHealingThroughTheFlattenedFace) {
  for (KyrSubdOperation operation : {KyrSubdOperationHealing, KyrSubdOperationUnion}) {
    const bool healing = operation == KyrSubdOperationHealing;
    SCOPED_TRACE(healing ? "healing" : "union");
    InSession(operation, [&] {
      std::vector<KyrSubdIntersectionEdge*> mine, theirs;
      KyrSubdConfusedFace* holder = Copy(0, mine);
      KyrSubdConfusedFace* other = Copy(1, theirs);
      ASSERT_NE(holder, nullptr);
      ASSERT_NE(other, nullptr);
      ASSERT_GE(mine.size(), 2u);
      ASSERT_GE(theirs.size(), 1u);
      if (healing) {
        ASSERT_EQ(holder->GetFlattenedFace(), nullptr);
        EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { mine[0]->MarkCommonLimitFaces(mine[1]); }),
                  kAbort);
      }
      holder->LinkFlattenedFace(other);
      ASSERT_EQ(holder->GetFlattenedFace(), other);
      const int16_t before = holder->GetFlattened();
      const int16_t otherBefore = other->GetFlattened();
      EXPECT_EQ(mine[0]->MarkCommonLimitFaces(theirs[0]),
                healing ? KyrSubdBooleanTrue : KyrSubdBooleanFalse);
      EXPECT_EQ(holder->GetFlattened(), before + (healing ? 1 : 0));
      EXPECT_EQ(other->GetFlattened(), otherBefore + (healing ? 1 : 0));
      holder->SetFlattenedFace(nullptr);
      other->SetFlattenedFace(nullptr);
    });
  }
}

// Two different limit faces held by one face are homogenised with it; two held by different
// faces, or by none, are not.
TEST_F(KyrSubdIELimitFacesTest, MarkLimitFacesToHomogenize_OnlyFacesHeldByOneFace) {
  struct Row {
    const char* name;
    bool firstHeld, secondHeld, oneHolder;
    bool marked;
  };
  const Row rows[] = {
      {"held by one face", true, true, true, true},
      {"held by two faces", true, true, false, false},
      {"one held by none", true, false, true, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    InSession(KyrSubdOperationUnion, [&] {
      std::vector<KyrSubdIntersectionEdge*> mine, theirs;
      KyrSubdConfusedFace* holder = Copy(0, mine);
      KyrSubdConfusedFace* other = Copy(1, theirs);
      ASSERT_NE(holder, nullptr);
      ASSERT_NE(other, nullptr);
      ASSERT_GE(mine.size(), 1u);
      ASSERT_GE(theirs.size(), 1u);
      KyrSubdFace* first = cube_.faces[0]->GetSubdFace();
      KyrSubdFace* second = row.oneHolder ? first : cube_.faces[1]->GetSubdFace();
      ASSERT_NE(first, nullptr);
      ASSERT_NE(second, nullptr);
      if (row.firstHeld) holder->SetContainer(first);
      if (row.secondHeld) other->SetContainer(second);
      for (KyrSubdFace* face : {static_cast<KyrSubdFace*>(holder), static_cast<KyrSubdFace*>(other),
                                first, second})
        face->SetHomogenizeMark(-1);
      mine[0]->MarkLimitFacesToHomogenize(theirs[0]);
      const KyrSubdBoolean expected = row.marked ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
      EXPECT_EQ(holder->GetHomogenize(), expected);
      EXPECT_EQ(other->GetHomogenize(), expected);
      EXPECT_EQ(first->GetHomogenize(), expected);
      // A face's own limits are one face: nothing to mark.
      holder->SetHomogenizeMark(-1);
      first->SetHomogenizeMark(-1);
      mine[0]->MarkLimitFacesToHomogenize(mine[0]);
      EXPECT_EQ(holder->GetHomogenize(), KyrSubdBooleanFalse);
      EXPECT_EQ(first->GetHomogenize(), KyrSubdBooleanFalse);
      for (KyrSubdConfusedFace* face : {holder, other}) face->ResetContainer();
      EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
    });
  }
}

}  // namespace

// A face's cutting edge whose confusion limits lie in one of the face's cutting faces is not
// marked for homogenisation; when every cutting edge is such, neither the cutting faces nor the
// face are marked. A cutting edge without limits is marked, and with it the cutting faces and
// the face, the edge of the limits still left alone.
TEST_F(KyrSubdIELimitFacesTest, SetHomogenizeCuttings_PassesOverEdgesBoundingACuttingFace) {
  InSession(KyrSubdOperationUnion, [&] {
    std::vector<KyrSubdIntersectionEdge*> mine;
    KyrSubdConfusedFace* holder = Copy(0, mine);
    ASSERT_NE(holder, nullptr);
    ASSERT_GE(mine.size(), 1u);
    KyrSubdFace* face = cube_.faces[1]->GetSubdFace();
    ASSERT_NE(face, nullptr);
    face->LinkIsoDimContent(holder, 0);
    face->LinkLowerDimContent(mine[0], 0);
    for (KyrSubdFace* f : {face, static_cast<KyrSubdFace*>(holder)}) f->SetHomogenizeMark(-1);
    mine[0]->SetHomogenize(KyrSubdBooleanFalse);
    face->SetHomogenizeCuttings();
    EXPECT_EQ(mine[0]->GetHomogenize(), KyrSubdBooleanFalse);
    EXPECT_EQ(holder->GetHomogenize(), KyrSubdBooleanFalse);
    EXPECT_EQ(face->GetHomogenize(), KyrSubdBooleanFalse);

    KyrSubdIntersectionEdge plain;
    face->LinkLowerDimContent(&plain, 0);
    face->SetHomogenizeCuttings();
    EXPECT_EQ(plain.GetHomogenize(), KyrSubdBooleanTrue);
    EXPECT_EQ(mine[0]->GetHomogenize(), KyrSubdBooleanFalse);
    EXPECT_EQ(holder->GetHomogenize(), KyrSubdBooleanTrue);
    EXPECT_EQ(face->GetHomogenize(), KyrSubdBooleanTrue);
    plain.RemoveFromContainerContents();
    mine[0]->RemoveFromContainerContents();
    face->UnlinkIsoDimContent(holder, 0);
    face->CompactIsoDimContents();
    face->SetHomogenizeMark(-1);
    EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
  });
}

// Two edges of one copy bound the same confused face: taking over the other's limits together
// with the linked edges' limits flattens that face once (asked before the limits move, when
// both edges still hold their own) and makes the keeping edge multi-confused.
TEST_F(KyrSubdIELimitFacesTest, AbsorbRedundantEdge_WithTheLinkedEdges_ASharedFaceIsMetFirst) {
  InSession(KyrSubdOperationUnion, [&] {
    std::vector<KyrSubdIntersectionEdge*> mine;
    KyrSubdConfusedFace* holder = Copy(0, mine);
    ASSERT_NE(holder, nullptr);
    ASSERT_GE(mine.size(), 2u);
    KyrSubdIntersectionEdge* kept = mine[0];
    KyrSubdIntersectionEdge* absorbed = mine[1];
    // The copy's edges come unpaired: each is given a linked edge on its ends holding no limit.
    KyrSubdIntersectionEdge keptLinked, absorbedLinked;
    const std::pair<KyrSubdIntersectionEdge*, KyrSubdIntersectionEdge*> pairs[] = {
        {kept, &keptLinked}, {absorbed, &absorbedLinked}};
    for (auto [edge, linked] : pairs) {
      edge->SetInter(linked);
      linked->SetInter(edge);
      linked->SetStart(edge->GetStart());
      linked->SetEnd(edge->GetEnd());
    }
    const int16_t before = holder->GetFlattened();
    KyrSubdBoolean orientation = KyrSubdBooleanTrue;
    kept->AbsorbRedundantEdge(absorbed, KyrSubdBooleanFalse, orientation);
    EXPECT_EQ(holder->GetFlattened(), before + 1);
    EXPECT_EQ(kept->GetMultiConfused(), KyrSubdBooleanTrue);
    EXPECT_EQ(absorbed->HasConfusionLimit(), KyrSubdBooleanFalse);
    for (auto [edge, linked] : pairs) {
      edge->SetInter(nullptr);
      linked->SetInter(nullptr);
      linked->SetStart(nullptr);
      linked->SetEnd(nullptr);
    }
    EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
  });
}
