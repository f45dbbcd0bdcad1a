/*
 * Fills a list of check diagnoses and reads back what it answers: its flags, its handling of
 * duplicates, its text dump, its walks over faces and wires, and the body it builds around
 * intersecting faces. Each test gets a fresh model and an empty list, and adds diagnoses made with
 * a plain new. A diagnosis the list accepts is destroyed with it, while a refused one remains the
 * caller's to delete. The walks keep their position inside the list, so the order of the Init,
 * Next and Current calls matters. Misuse is expected to raise an error, read as a code through
 * SubdCodeOf.
 */
#include <gtest/gtest.h>

#include <string>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCheckDiagnosisImpl.h"
#include "KyrCheckDiagnosisList.h"
#include "KyrCheckDiagnosisTestSupport.h"
#include "KyrFace.h"
#include "KyrFaceFaceIntersectionCheckDiagnosisImpl.h"
#include "KyrGeoFactory.h"
#include "KyrInvalidTopologicalDataCheckDiagnosis.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxOutput.h"
#include "KyrShell.h"
#include "KyrSubdCheckParameters.h"
#include "KyrTestModel.h"
#include "KyrTopData.h"
#include "KyrUnaccurateGeometryCheckDiagnosis.h"
#include "KyrVqBody.h"
#include "KyrWire.h"

namespace {

using Id = KyrCheckDiagnosis::MessageId;

class KyrCheckDiagnosisListFixture : public ::testing::Test {
 protected:
  KyrTopology* Face(int i) { return KyrCheckDiagnosisModel::ItfOf(model_.Face(i)); }

  // A plain diagnosis checked on `checked` with the given flags.
  static KyrCheckDiagnosis* Plain(KyrTopology* checked, unsigned char mustThrow,
                                  unsigned char mustDump, int id = 18) {
    // The caller owns this object until AddDiagnosis returns true. Two calls with the same
    // arguments, default id included, give diagnoses the list treats as duplicates.
    auto* diagnosis = new KyrCheckDiagnosisImpl(nullptr, mustThrow, mustDump, Id(id), "");
    diagnosis->SetCheckedTopo(checked);
    return diagnosis;
  }

  // Both shells are the model's single shell, so two calls with the same face numbers give
  // identical diagnoses. No checked topology is set here; a test that needs one sets it
  // afterwards.
  KyrFaceFaceIntersectionCheckDiagnosisImpl* FaceFace(int first, int second) {
    return new KyrFaceFaceIntersectionCheckDiagnosisImpl(
        ConfusionIntersection, KyrCheckDiagnosisModel::ItfOf<KyrFace>(model_.Face(first)),
        KyrCheckDiagnosisModel::ItfOf<KyrFace>(model_.Face(second)),
        KyrCheckDiagnosisModel::ItfOf<KyrShell>(model_.Shell()),
        KyrCheckDiagnosisModel::ItfOf<KyrShell>(model_.Shell()), nullptr, nullptr);
  }

  // Declared before the list, so it is destroyed after it: the diagnoses go while the faces they
  // point to still exist.
  KyrCheckDiagnosisModel model_;
  KyrCheckDiagnosisList list_;
};

// The flags of the list sum up its diagnoses: the first one, built with 1 and 0, turns on
// MustThrow alone, and the second kind, built with 0 and 1, turns on MustDump.
TEST_F(KyrCheckDiagnosisListFixture, DuplicatePlainDiagnosis_IsRefusedAndCountsStay) {
  EXPECT_TRUE(list_.AddDiagnosis(Plain(Face(0), 1, 0)));
  EXPECT_TRUE(list_.MustThrow());
  EXPECT_FALSE(list_.MustDump());
  EXPECT_FALSE(list_.IsInvalid());
  KyrCheckDiagnosis* duplicate = Plain(Face(0), 1, 0);
  EXPECT_FALSE(list_.AddDiagnosis(duplicate));
  // The list did not take it, so without this delete it would leak.
  delete duplicate;
  EXPECT_EQ(list_.GetNbDiagnoses(), 1);
  EXPECT_TRUE(
      list_.AddDiagnosis(new KyrInvalidTopologicalDataCheckDiagnosis(nullptr, 0, 1, Id(10), "")));
  EXPECT_TRUE(list_.MustDump());
  EXPECT_TRUE(list_.IsInvalid());
  EXPECT_EQ(list_.GetNbDiagnoses(), 2);
}

// The refusal of duplicates does not extend to face-face intersections: two equal ones plus a
// plain one make 3.
TEST_F(KyrCheckDiagnosisListFixture, IdenticalIntersectionDiagnoses_AreBothKept) {
  EXPECT_TRUE(list_.AddDiagnosis(FaceFace(0, 1)));
  EXPECT_TRUE(list_.AddDiagnosis(FaceFace(0, 1)));
  EXPECT_TRUE(list_.AddDiagnosis(Plain(Face(0), 0, 0)));
  EXPECT_EQ(list_.GetNbDiagnoses(), 3);
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { list_.AddDiagnosis(nullptr); }), 0x2000du);
}

// A duplicate refused by the list stays, alive, with whoever handed it over, through the check
// parameters too: their AddDiagnosis answers FALSE and AddCheckDiagnosis raises the internal
// error; the diagnoses the list took go with it (the leak checker sees the rest).
class CountedDiagnosis : public KyrCheckDiagnosisImpl {
 public:
  // Every instance gets the same flags, id and text, so a second one added to a list counts as a
  // duplicate of the first.
  explicit CountedDiagnosis(int* deaths)
      : KyrCheckDiagnosisImpl(nullptr, 0, 0, Id(6), ""), deaths_(deaths) {}
  ~CountedDiagnosis() override { ++*deaths_; }

 private:
  // Points to a counter outside the object, which can still be read once the object is gone.
  int* deaths_;
};

TEST_F(KyrCheckDiagnosisListFixture, DuplicateRefusedThroughCheckParameters_StaysTheCallers) {
  int deaths[3] = {0, 0, 0};
  {
    // The inner block ends the life of the parameters, and of their list, before the final counts
    // are read. The factory is declared first so that it outlives them.
    KyrGeoFactory factory;
    KyrSubdCheckParameters check(&factory, KyrSubdBooleanTrue, KyrSubdBooleanFalse, nullptr);
    KyrCheckDiagnosisList* list = check.GetDiagnosisList();
    ASSERT_NE(list, nullptr);
    auto* first = new CountedDiagnosis(&deaths[0]);
    auto* added = new CountedDiagnosis(&deaths[1]);
    auto* prepared = new CountedDiagnosis(&deaths[2]);
    EXPECT_EQ(check.AddDiagnosis(first), KyrSubdBooleanTrue);
    EXPECT_EQ(check.AddDiagnosis(added), KyrSubdBooleanFalse);
    const auto plain = static_cast<KyrCheckDiagnosis::KyrCheckDiagnosisTypeId>(0);
    EXPECT_EQ(KyrTestModel::SubdCodeOf([&] {
                check.AddCheckDiagnosis(prepared, plain, Id(6), KyrSubdBooleanFalse,
                                        KyrSubdBooleanFalse, KyrSubdBooleanFalse, nullptr,
                                        nullptr);
              }),
              0x2000du);
    EXPECT_EQ(list->GetNbDiagnoses(), 1);
    // The counters only go up, so a sum of 0 proves that neither refused object was destroyed.
    EXPECT_EQ(deaths[1] + deaths[2], 0);  // refused: still the caller's
    delete added;
    delete prepared;
    EXPECT_EQ(deaths[0], 0);  // held by the list until the parameters go
  }
  EXPECT_EQ(deaths[0], 1);
  EXPECT_EQ(deaths[1], 1);
  EXPECT_EQ(deaths[2], 1);
}

// Both diagnoses carry flags 0 and 0, so the flags cannot be what changes the answer.
TEST_F(KyrCheckDiagnosisListFixture, HasInvalidGeometry_LooksForTheInaccurateGeometryKind) {
  EXPECT_FALSE(list_.HasInvalidGeometry());
  list_.AddDiagnosis(Plain(Face(0), 0, 0));
  EXPECT_FALSE(list_.HasInvalidGeometry());
  list_.AddDiagnosis(new KyrUnaccurateGeometryCheckDiagnosis(nullptr, 0, 0, Id(8), ""));
  EXPECT_TRUE(list_.HasInvalidGeometry());
}

TEST_F(KyrCheckDiagnosisListFixture, Dump_ShowsTheCountAndTheDiagnosesToShow) {
  KyrOrxOutput empty;
  list_.Dump(empty);
  EXPECT_EQ(empty.GetText(), " * List of diagnoses (0 item):\n");
  list_.AddDiagnosis(new KyrCheckDiagnosisImpl(nullptr, 0, 1, Id(14), "a"));
  list_.AddDiagnosis(new KyrCheckDiagnosisImpl(nullptr, 0, 0, Id(6), "b"));
  KyrOrxOutput onlyDumped;
  list_.Dump(onlyDumped);
  EXPECT_EQ(onlyDumped.GetText(), " * List of diagnoses (2 items):\n    Loop is not closed\na\n");
  KyrOrxOutput all;
  // With 0 as second argument the diagnoses not marked for dumping are written too. The header
  // counts 2 items in both dumps, even when only one is shown.
  list_.Dump(all, 0);
  EXPECT_EQ(
      all.GetText(),
      " * List of diagnoses (2 items):\n    Loop is not closed\na\n    No external loop\nb\n");
}

TEST_F(KyrCheckDiagnosisListFixture, InvalidFaceWalk_AnswersEachRunOfFacesOnce) {
  // Ids 18, 19 and 20 keep the three from being duplicates, so face 0 has a run of three
  // neighbouring entries that the walk must answer once.
  for (int i = 0; i < 3; ++i) list_.AddDiagnosis(Plain(Face(0), 0, 0, 18 + i));
  KyrCheckDiagnosis* onB = Plain(Face(1), 0, 0);
  list_.AddDiagnosis(onB);
  list_.InitInvalidFace();
  EXPECT_EQ(list_.NextInvalidFace(), Face(0));
  EXPECT_EQ(list_.NextInvalidFace(), Face(1));
  EXPECT_EQ(list_.CurrentDiagnosis(), onB);
  EXPECT_EQ(list_.CurrentInvalidFace(), Face(1));
  EXPECT_EQ(list_.NextInvalidFace(), nullptr);
  EXPECT_EQ(list_.CurrentInvalidFace(), nullptr);
  EXPECT_EQ(list_.CurrentDiagnosis(), nullptr);
}

TEST_F(KyrCheckDiagnosisListFixture, FaceDiagnosisWalk_StopsAtAnotherTopologyOrTheEnd) {
  KyrCheckDiagnosis* a1 = Plain(Face(0), 0, 0, 1);
  KyrCheckDiagnosis* a2 = Plain(Face(0), 0, 0, 2);
  KyrCheckDiagnosis* b = Plain(Face(1), 0, 0, 3);
  list_.AddDiagnosis(a1);
  list_.AddDiagnosis(a2);
  list_.AddDiagnosis(b);
  list_.InitDiagnosis();
  // Right after InitDiagnosis there is no current diagnosis, hence no face to stay on, and the
  // call raises an error.
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { list_.NextFaceDiagnosis(); }), 0x2000du);
  EXPECT_EQ(list_.NextDiagnosis(), a1);
  EXPECT_EQ(list_.NextFaceDiagnosis(), a2);
  EXPECT_EQ(list_.NextFaceDiagnosis(), nullptr);
  // Reaching another face answers null without moving, so the current one is still a2 and the
  // following NextDiagnosis finds b instead of skipping it.
  EXPECT_EQ(list_.CurrentDiagnosis(), a2);
  EXPECT_EQ(list_.NextDiagnosis(), b);
  EXPECT_EQ(list_.NextFaceDiagnosis(), nullptr);
  EXPECT_EQ(list_.CurrentDiagnosis(), b);
  EXPECT_EQ(list_.NextDiagnosis(), nullptr);
}

TEST_F(KyrCheckDiagnosisListFixture, InvalidWalks_RefuseCheckedTopologiesOfAnotherKind) {
  list_.AddDiagnosis(Plain(KyrCheckDiagnosisModel::ItfOf(model_.Wire()), 0, 0));
  list_.InitInvalidWire();
  EXPECT_EQ(list_.NextInvalidWire(), KyrCheckDiagnosisModel::ItfOf<KyrWire>(model_.Wire()));
  EXPECT_EQ(list_.NextInvalidWire(), nullptr);
  list_.InitInvalidFace();
  // The only entry was checked on a wire, so a walk over faces raises an error rather than passing
  // over it.
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { list_.NextInvalidFace(); }), 0x2000du);
  KyrCheckDiagnosisList unchecked;
  // A diagnosis with no checked topology is refused by the walk as well, here on a new list with
  // no Init call before it.
  unchecked.AddDiagnosis(Plain(nullptr, 0, 0));
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { unchecked.NextInvalidWire(); }), 0x2000du);
}

// Plain diagnoses alone still give a body, made by the factory passed in, and not null; a null
// factory raises an error.
TEST_F(KyrCheckDiagnosisListFixture, BodyOfIntersectingFaces_IsEmptyWithoutIntersections) {
  list_.AddDiagnosis(Plain(Face(0), 0, 0));
  list_.AddDiagnosis(Plain(Face(1), 0, 0));
  KyrTopData data;
  KyrBody* body = list_.AutoIntersectFacesAndAdjFaces(&model_.Factory(), data);
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->GetBoundImplementation()->GetFactory(), &model_.Factory());
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { list_.AutoIntersectFacesAndAdjFaces(nullptr, data); }),
            0x2000du);
}

}  // namespace

namespace {
// The body of an intersecting face of the closed cube holds that face and the faces of its
// shell around its vertices, in one domain; a face with no intersection diagnosis adds nothing.
TEST_F(KyrCheckDiagnosisListFixture, BodyOfIntersectingFaces_HoldsTheFaceAndItsShellNeighbours) {
  KyrCheckDiagnosis* intersection = FaceFace(0, 1);
  // Sets the face whose neighbours are gathered, since FaceFace leaves it unset.
  intersection->SetCheckedTopo(Face(0));
  list_.AddDiagnosis(Plain(Face(0), 0, 0));
  list_.AddDiagnosis(intersection);
  list_.AddDiagnosis(Plain(Face(1), 0, 0));
  KyrTopData data;
  KyrBody* body = nullptr;
  EXPECT_EQ(KyrTestModel::CodeOf(
                [&] { body = list_.AutoIntersectFacesAndAdjFaces(&model_.Factory(), data); }),
            0);
  ASSERT_NE(body, nullptr);
  KyrListPtrKyrCell faces;
  // Dimension 2 asks for the faces of the body. Locate then gives a position counted from 1, so at
  // least 1 means found.
  body->GetAllCells(faces, 2);
  EXPECT_GE(body->GetNbDomains(), 1);
  EXPECT_GE(faces.Locate(dynamic_cast<KyrCell*>(Face(0))), 1);
  // The bottom face of the cube touches the four sides at its vertices.
  for (int side = 2; side < 6; ++side)
    EXPECT_GE(faces.Locate(dynamic_cast<KyrCell*>(Face(side))), 1) << side;
}
}  // namespace
