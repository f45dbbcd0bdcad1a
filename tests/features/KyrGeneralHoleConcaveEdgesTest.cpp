// General hole primitives on prisms whose profiles give concave edges: a pad standing in a
// hole's floor, and the planar entry faces of a through hole met along concave edges.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "KyrGeneralHolePrimitive.h"
#include "KyrGeneralPrimitiveChain.h"
#include "KyrMathVector.h"
#include "KyrOrxDefAttrDraftManifold.h"
#include "KyrPrismLiveBodyFixture.h"
#include "live/KyrGMLiveExtrusionPrimitive.h"

namespace {

using namespace kyr_features_test;
using Profile = KyrTestPrism::Profile;

// (x, z) corners, counter-clockwise seen from -y. Side face i runs from corner i to corner
// i + 1; the hole runs along z.
//
// A slot of walls x = 5 (face 3) and x = 1 (face 5) with a flat floor z = 2 (face 4).
const Profile kFlatFloor = {{0, 0}, {6, 0}, {6, 4}, {5, 4}, {5, 2}, {1, 2}, {1, 4}, {0, 4}};
// The same slot with a pad (walls x = 4, face 5, and x = 2, face 7; top z = 3, face 6) standing
// in its floor, which it splits into faces 4 and 8: each meets a pad wall along a concave edge.
const Profile kPadInTheFloor = {{0, 0}, {6, 0}, {6, 4}, {5, 4}, {5, 2}, {4, 2},
                                {4, 3}, {2, 3}, {2, 2}, {1, 2}, {1, 4}, {0, 4}};
// A wall x = 2 (face 3) met along concave edges by the plane z = 1 below it (face 2) and by the
// plane z = 3 above it (face 4); faces 0 (z = 0) and 6 (z = 4) are the other planes along z.
const Profile kTwoConcaveSteps = {{0, 0}, {4, 0}, {4, 1}, {2, 1}, {2, 3}, {3, 3}, {3, 4}, {0, 4}};

// The face lists of the hole's primitives on a prism's live body.
class KyrGeneralHoleConcaveEdgesTest : public KyrPrismLiveBodyFixture {
 protected:
  void TearDown() override {
    primitives_.clear();
    KyrPrismLiveBodyFixture::TearDown();
  }
  // A primitive along z extruded on the faces `extruded`, with its support, clog and exit faces.
  KyrGMLiveExtrusionPrimitive* Primitive(const std::vector<int>& extruded,
                                         const std::vector<int>& supports,
                                         const std::vector<int>& clogs,
                                         const std::vector<int>& exits) {
    auto primitive =
        std::make_unique<KyrGMLiveExtrusionPrimitive>(KyrMathVector(0, 0, 1), Faces(extruded));
    primitive->SetPrimitiveExtrude(Faces(extruded));
    primitive->SetExtrusionType(2);
    KyrGMLiveExtrusionPrimitive* made = primitive.get();
    association_.SetSupportFaces(made, Faces(supports));
    association_.SetSupportDecoFaces(made, KyrListPtrKyrFace());
    association_.SetClogFaces(made, Faces(clogs));
    association_.SetClogDecoFaces(made, KyrListPtrKyrFace());
    association_.SetExitFaces(made, Faces(exits));
    association_.SetExitDecoFaces(made, KyrListPtrKyrFace());
    primitives_.push_back(std::move(primitive));
    return made;
  }
  KyrListPtrKyrFace SupportsOf(KyrGMLiveExtrusionPrimitive* primitive) const {
    KyrListPtrKyrFace faces;
    association_.GetSupportFaces(primitive, faces);
    return faces;
  }
  KyrListPtrKyrFace ExitsOf(KyrGMLiveExtrusionPrimitive* primitive) const {
    KyrListPtrKyrFace faces;
    association_.GetExitFaces(primitive, faces);
    return faces;
  }
  KyrListPtrKyrFace ClogsOf(KyrGMLiveExtrusionPrimitive* primitive) const {
    KyrListPtrKyrFace faces;
    association_.GetClogFaces(primitive, faces);
    return faces;
  }

  KyrOrxExtrPrimFaceListAssociation association_;
  std::vector<std::unique_ptr<KyrGMLiveExtrusionPrimitive>> primitives_;
};

// A blind slot's floor is a clog without a pad when it meets only the slot's walls and the caps;
// a pad standing in the floor meets it along concave edges, and the hole is refused, alone as in
// a chain's single extrusion.
struct PadRow {
  const char* name;
  const Profile* profile;
  std::vector<int> walls;
  std::vector<int> tops;
  std::vector<int> floors;
  bool noPad;
};
void PrintTo(const PadRow& row, std::ostream* os) { *os << row.name; }

class KyrGeneralHolePadInClogTest : public KyrGeneralHoleConcaveEdgesTest,
                                    public ::testing::WithParamInterface<PadRow> {};

TEST_P(KyrGeneralHolePadInClogTest, ConcaveEdgeToAFaceOutsideTheHoleIsAPad) {
  const PadRow& row = GetParam();
  Build(*row.profile);
  Chain<KyrGeneralHolePrimitive> hole(configuration_, live_, association_);
  KyrGMLiveExtrusionPrimitive* blind = Primitive(row.walls, row.tops, row.floors, {});
  EXPECT_EQ(hole.CheckForPadInClog(blind), row.noPad);
  hole.AppendToChain(blind, kSupport);
  EXPECT_EQ(hole.ValidateAndFix(true), row.noPad);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrGeneralHolePadInClogTest,
    ::testing::Values(PadRow{"FlatFloor", &kFlatFloor, {3, 5}, {2, 6}, {4}, true},
                      PadRow{"PadInTheFloor", &kPadInTheFloor, {3, 9}, {2, 10}, {4, 8}, false},
                      PadRow{"PadInOneHalfOfTheFloor", &kPadInTheFloor, {3, 9}, {2, 10}, {8},
                             false}),
    [](const ::testing::TestParamInfo<PadRow>& info) { return info.param.name; });

// A separated hole cut from a parent primitive: with clog decorations, the decoration faces that
// the parent's adjacent-face entries give back leave the clog's neighbours (they belong to the
// parent's dress-up, not to a pad), while the adjacent faces themselves stay and are judged. The
// pad walls (faces 5 and 7) meet the floor halves along concave edges.
struct SeparatedRow {
  const char* name;
  std::vector<int> parentAdjacent;
  std::vector<int> parentDecoration;
  bool noPad;
};
void PrintTo(const SeparatedRow& row, std::ostream* os) { *os << row.name; }

class KyrGeneralHoleSeparatedClogTest : public KyrGeneralHoleConcaveEdgesTest,
                                        public ::testing::WithParamInterface<SeparatedRow> {};

TEST_P(KyrGeneralHoleSeparatedClogTest, TheParentsDecorationFacesAreNoNeighboursOfTheClog) {
  const SeparatedRow& row = GetParam();
  Build(kPadInTheFloor);
  KyrGMLiveExtrusionPrimitive* parent = Primitive({0}, {}, {}, {});
  const KyrListPtrKyrFace decoration = Faces(row.parentDecoration);
  parent->AddPrimAdjacentFaces(Faces(row.parentAdjacent), KyrGMLiveExtrusionPrimitive::AdjConcave,
                               &decoration);
  KyrGMLiveSeparatedHolePrimitive separated(KyrMathVector(0, 0, 1), Faces({3, 9}), parent);
  separated.SetPrimitiveExtrude(Faces({3, 9}));
  association_.SetSupportFaces(&separated, Faces({2, 10}));
  association_.SetClogFaces(&separated, Faces({4, 8}));
  association_.SetClogDecoFaces(&separated, Faces({6}));
  Chain<KyrGeneralHolePrimitive> hole(configuration_, live_, association_);
  EXPECT_EQ(hole.CheckForPadInClog(&separated), row.noPad);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrGeneralHoleSeparatedClogTest,
    ::testing::Values(SeparatedRow{"PadWallsAreTheParentsDecoration", {1}, {5, 7}, true},
                      SeparatedRow{"PadWallsAreTheParentsAdjacentFaces", {5, 7}, {}, false}),
    [](const ::testing::TestParamInfo<SeparatedRow>& info) { return info.param.name; });

// A through hole (no clog) along the wall x = 2: only support and exit lists of more than one
// face are examined for planar faces met along concave edges. Both ends concave: status 1 at
// once, nothing exchanged. A concave support alone is exchanged without update; with update and
// no cone decoration to agree with it, status 1. A concave exit alone becomes the clog with
// update. A single-face concave exit is never examined.
struct EntryRow {
  const char* name;
  std::vector<int> supports;
  std::vector<int> exits;
  bool update;
  long status;
  std::vector<int> supportsAfter;
  std::vector<int> exitsAfter;
  std::vector<int> clogsAfter;
};
void PrintTo(const EntryRow& row, std::ostream* os) { *os << row.name; }

class KyrGeneralHoleConcaveEntryTest : public KyrGeneralHoleConcaveEdgesTest,
                                       public ::testing::WithParamInterface<EntryRow> {};

TEST_P(KyrGeneralHoleConcaveEntryTest, ConcaveEntryFacesOrientTheHole) {
  const EntryRow& row = GetParam();
  Build(kTwoConcaveSteps);
  Chain<KyrGeneralHolePrimitive> hole(configuration_, live_, association_);
  KyrGMLiveExtrusionPrimitive* through = Primitive({3}, row.supports, {}, row.exits);
  EXPECT_EQ(hole.UpdateSupportAndExitFacesForSingleExtrusionHoles(prism_->Body(), through,
                                                                  row.update),
            row.status);
  EXPECT_EQ(SupportsOf(through), Faces(row.supportsAfter));
  EXPECT_EQ(ExitsOf(through), Faces(row.exitsAfter));
  EXPECT_EQ(ClogsOf(through), Faces(row.clogsAfter));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrGeneralHoleConcaveEntryTest,
    ::testing::Values(
        EntryRow{"BothEndsConcave", {2, 0}, {4, 6}, false, 1, {2, 0}, {4, 6}, {}},
        EntryRow{"BothEndsConcaveWithUpdate", {2, 0}, {4, 6}, true, 1, {2, 0}, {4, 6}, {}},
        EntryRow{"ConcaveSupportIsExchanged", {2, 0}, {6}, false, 0, {6}, {2, 0}, {}},
        EntryRow{"ConcaveSupportWithUpdateAndNoCone", {2, 0}, {6}, true, 1, {2, 0}, {6}, {}},
        EntryRow{"ConcaveExitBecomesTheClog", {6}, {4, 0}, true, 0, {6}, {0}, {4}},
        EntryRow{"SingleConcaveExitNeverExamined", {0, 6}, {4}, false, 0, {0, 6}, {4}, {}},
        EntryRow{"SingleConcaveExitNeverExaminedWithUpdate", {0, 6}, {4}, true, 0, {0, 6}, {4},
                 {}}),
    [](const ::testing::TestParamInfo<EntryRow>& info) { return info.param.name; });

}  // namespace
