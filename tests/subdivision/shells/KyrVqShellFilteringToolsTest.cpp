// The operation's filtering tools in the surface intersection of two crossing boxes
// A = [0, 2]^3 (this shell, operand 2) and B = [1, 3]^3 (the other shell, operand 1): of the
// six pairs of faces that meet, the tools' tables keep those they allow, an intersecting
// function classifies the pairs instead of the tables, and the contact faces of a union take
// part by the operands' flags.

#include <gtest/gtest.h>

#include <memory>

#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrIntersectFilteringTools.h"
#include "KyrListTypes.h"
#include "KyrMathBox.h"
#include "KyrMathPoint.h"
#include "KyrMathTreeDim.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayInterFaceFaceP.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdInterFaceFace.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"
#include "KyrVqOrientedFaces.h"
#include "KyrVqShell.h"

namespace {

int calls = 0;
KyrSubdIntersectionType Refuse(KyrFace*, KyrFace*) {
  ++calls;
  return static_cast<KyrSubdIntersectionType>(2);
}
KyrSubdIntersectionType Accept(KyrFace*, KyrFace*) {
  ++calls;
  return static_cast<KyrSubdIntersectionType>(0);
}

struct ReleaseTools {
  void operator()(KyrIntersectFilteringTools* tools) const { tools->Release(); }
};

class KyrVqShellFilteringToolsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    calls = 0;
    a_ = brepA_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
    b_ = brepB_.MakeClosedBox(KyrMathPoint(1, 1, 1), KyrMathPoint(3, 3, 3));
    const KyrMathBox common(KyrMathPoint(1, 1, 1), KyrMathPoint(2, 2, 2));
    for (const KyrTestBrep::Solid* solid : {&a_, &b_}) {
      KyrVqOrientedFaces& chosen = solid == &a_ ? first_ : second_;
      const KyrVqOrientedFaces& faces = solid->shells[0]->GetOrientedFaces();
      for (int i = 0; i < faces.Size(); ++i)
        if (faces[i]->Get3DBoundingBox()->Intersects(common, 0.0)) chosen.Add(faces[i], 1);
    }
    tree_ = std::make_unique<KyrMathTreeDim>(3, second_.Size());
    for (int i = 0; i < second_.Size(); ++i) tree_->AddBox(*second_[i]->Get3DBoundingBox());
    tree_->Build(0.0);
    tools_.reset(KyrCreateIntersectFilteringTools(brepB_.BodyItf(), brepA_.BodyItf()));
  }
  void TearDown() override {
    for (const KyrTestBrep::Solid* solid : {&a_, &b_})
      if (KyrSubdCompositeShell* composite = solid->shells[0]->GetComposite()) {
        composite->ClearShellBinding();
        delete composite;
      }
    SetFactory(nullptr);
  }
  static KyrFace* Itf(KyrVqFace* face) { return dynamic_cast<KyrFace*>(face->GetInterface()); }
  // The records of A's chosen faces against B's, with the tools, at `level` (-1: the newest).
  int Records(int level = -1) {
    KyrSubdArrayInterFaceFaceP records;
    auto* configuration =
        level < 0 ? new KyrSoftwareConfiguration() : new KyrSoftwareConfiguration(level);
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      parameters->SetConfiguration(configuration);
      parameters->_ContainerBody = brepA_.Body();
      parameters->_FilteringTools = tools_.get();
      struct Reset {
        KyrSubdParameters* parameters;
        ~Reset() {
          parameters->_FilteringTools = nullptr;
          parameters->_ContainerBody = nullptr;
        }
      } reset{parameters};
      a_.shells[0]->IntersectSurfaces2(b_.shells[0], &first_, &second_, tree_.get(), nullptr,
                                       nullptr, nullptr, &records, nullptr);
    });
    configuration->Release();
    const int count = records.GetCount();
    for (int i = 0; i < count; ++i) delete records[i];
    return count;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brepA_{factory_};
  KyrTestBrep brepB_{factory_};
  KyrTestBrep::Solid a_;
  KyrTestBrep::Solid b_;
  KyrVqOrientedFaces first_;
  KyrVqOrientedFaces second_;
  std::unique_ptr<KyrMathTreeDim> tree_;
  std::unique_ptr<KyrIntersectFilteringTools, ReleaseTools> tools_;
};

// Without restriction every pair that meets is recorded; a face of B never to intersect takes
// its two pairs away; with only A's face x = 2 to intersect besides, one pair is left.
TEST_F(KyrVqShellFilteringToolsTest, Tables_KeepThePairsTheyAllow) {
  EXPECT_EQ(Records(), 6);
  KyrListPtrKyrFace never;
  never.Append(Itf(second_[0]));
  tools_->SetFacesNotToIntersect(brepB_.BodyItf(), never);
  EXPECT_EQ(Records(), 4);
  KyrListPtrKyrFace only;
  only.Append(Itf(first_[2]));
  tools_->SetFacesOnlyToIntersect(brepA_.BodyItf(), only);
  EXPECT_EQ(Records(), 1) << "A's x = 2 alone takes part, against B's y = 1 only";
  EXPECT_TRUE(NoOwedMemberMet());
}

// Below the generalised filtering the tables restrict nothing.
TEST_F(KyrVqShellFilteringToolsTest, TablesBelowTheGeneralisedFiltering_RestrictNothing) {
  KyrListPtrKyrFace never;
  never.Append(Itf(second_[0]));
  tools_->SetFacesNotToIntersect(brepB_.BodyItf(), never);
  EXPECT_EQ(Records(KyrOrxVersionLevel_Boolean_GeneralizedFiltering - 1), 6);
  EXPECT_TRUE(NoOwedMemberMet());
}

// An intersecting function classifies every pair instead of the tables: an answer of 2 or more
// leaves the pair out.
TEST_F(KyrVqShellFilteringToolsTest, IntersectingFunction_ClassifiesThePairsInsteadOfTheTables) {
  KyrListPtrKyrFace never;
  never.Append(Itf(second_[0]));
  tools_->SetFacesNotToIntersect(brepB_.BodyItf(), never);
  tools_->SetIntersectingFunction(&Accept);
  EXPECT_EQ(Records(), 6);
  EXPECT_EQ(calls, 6);
  tools_->SetIntersectingFunction(&Refuse);
  EXPECT_EQ(Records(), 0);
  EXPECT_EQ(calls, 12);
  EXPECT_TRUE(NoOwedMemberMet());
}

// Contact faces of a union set on A (operand 2) raise that operand's flag alone: of A's faces
// only the marked one takes part, against every face of B, whose flag stays down. With B's face
// marked too, both flags are up and only the pair of the two marked faces is left (B's first
// face is parallel to A's, its second meets it).
TEST_F(KyrVqShellFilteringToolsTest, ContactFaces_TakePartByTheOperandsFlags) {
  KyrListPtrKyrFace contact;
  contact.Append(Itf(first_[0]));
  tools_->SetContactFacesForUnion(brepA_.BodyItf(), contact);
  ASSERT_NE(tools_->GetContactAttributeKey(), 0u);
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    parameters->_FilteringTools = tools_.get();
    EXPECT_EQ(parameters->GetOperandFlag(1), KyrSubdBooleanFalse);
    EXPECT_EQ(parameters->GetOperandFlag(2), KyrSubdBooleanTrue);
    parameters->_FilteringTools = nullptr;
  });
  const int pairsOfTheMarkedFace = Records();
  EXPECT_EQ(pairsOfTheMarkedFace, 2);
  KyrListPtrKyrFace its;
  its.Append(Itf(second_[0]));
  tools_->SetContactFacesForUnion(brepB_.BodyItf(), its);
  EXPECT_EQ(Records(), 0);
  its.RemoveAll();
  its.Append(Itf(second_[1]));
  tools_->SetContactFacesForUnion(brepB_.BodyItf(), its);
  EXPECT_EQ(Records(), 1);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
