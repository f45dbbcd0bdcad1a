// The transient cell tracker over the copy of a box made in a persistent-cell infrastructure:
// the faces of the box translate to those of its copy, unchanged and current bodies translate
// to themselves, a body it does not know fails, and its bodies come in pairs.

#include <gtest/gtest.h>

#include <functional>

#include "KyrBody.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGMConstraint.h"
#include "KyrGMLivePersistentCellInformer.h"
#include "KyrLiveBodyOrx.h"
#include "KyrMathPoint.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPersistentBody.h"
#include "KyrPersistentCellInfra.h"
#include "KyrPersistentTestFixture.h"
#include "KyrRawColl.h"
#include "KyrTestModel.h"
#include "KyrTopData.h"
#include "KyrTransientCellTracker.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLump.h"
#include "KyrVqSmartBodyDuplicator.h"
#include "live/KyrCellManifold.h"
#include "live/KyrLiveBody.h"

namespace {

constexpr long kFail = static_cast<long>(0x80004005);

class KyrTransientCellTrackerTest : public KyrPersistentTest {
 protected:
  void SetUp() override {
    KyrPersistentTest::SetUp();
    box_ = a_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
    b_.MakeClosedBox(KyrMathPoint(4, 0, 0), KyrMathPoint(5, 1, 1));
    box_.lump->Completed(1, "Lump::Freeze()", nullptr);
    infra_ = new KyrPersistentCellInfra(geoFactory_, configuration_, nullptr);
    input_ = infra_->AppendInputBody(a_.BodyItf(), informer_, true);
    KyrVqBody* copy = KyrTestModel::Make(geoFactory_, &KyrVqBody::CreationOrx)->CastToBody();
    KyrOrxJournalList journal(configuration_);
    auto* run = new KyrVqSmartBodyDuplicator(&geoFactory_, a_.Body(), copy,
                                             KyrTopData(configuration_, &journal));
    KyrListPtrKyrPersistentBody inputs;
    inputs.Append(input_);
    infra_->RunTopOperator(run, inputs, output_, nullptr, nullptr, true, false, false, false);
    run->Release();
    ASSERT_NE(output_, nullptr);
    copy_ = infra_->GetBodyFromPersistentBody(output_);
    KyrListPtrKyrPersistentBody initial, current;
    initial.Append(input_);
    current.Append(output_);
    tracker_ = KyrCreateTransientCellTracker(*infra_, initial, current, configuration_);
  }
  void TearDown() override {
    delete tracker_;
    delete infra_;
    KyrPersistentTest::TearDown();
  }
  KyrListPtrKyrCell CellsOf(KyrBody* body, short dimension) {
    KyrListPtrKyrCell cells;
    KyrOrxTopologyImpl::GetImplementVqBody(body)->GetAllCells(cells, dimension);
    return cells;
  }

  KyrTestBrep a_{geoFactory_};
  KyrTestBrep b_{geoFactory_};
  KyrTestBrep::Solid box_;
  KyrGMLivePersistentCellInformer informer_;
  KyrPersistentCellInfra* infra_ = nullptr;
  KyrPersistentBody* input_ = nullptr;
  KyrPersistentBody* output_ = nullptr;
  KyrBody* copy_ = nullptr;
  KyrTransientCellTracker* tracker_ = nullptr;
};

// Each face of the box translates to one face of its copy, all six distinct.
TEST_F(KyrTransientCellTrackerTest, FacesOfTheBox_TranslateToTheFacesOfItsCopy) {
  EXPECT_EQ(tracker_->GetCurrentBody(a_.BodyItf()), copy_);
  KyrListPtrKyrCell faces = CellsOf(a_.BodyItf(), 2);
  ASSERT_EQ(faces.Size(), 6);
  KyrListPtrKyrCell copyFaces = CellsOf(copy_, 2);
  KyrListPtrKyrCell all;
  for (KyrCell* face : faces) {
    KyrListPtrKyrCell one, out;
    one.Append(face);
    KyrRawCollint orientations;
    KyrBody* current = nullptr;
    ASSERT_EQ(tracker_->GetTranslatedCellList(one, a_.BodyItf(), out, orientations, current), 0);
    EXPECT_EQ(current, copy_);
    ASSERT_EQ(out.Size(), 1);
    EXPECT_TRUE(copyFaces.Locate(out[1]));
    EXPECT_EQ(orientations.Size(), 1);
    EXPECT_EQ(orientations[1], 0);
    all.Append(out[1]);
  }
  EXPECT_EQ(all.RemoveDuplicates(), 0) << "six distinct images";
  KyrListPtrKyrCell out;
  KyrBody* current = nullptr;
  EXPECT_EQ(tracker_->GetTranslatedCellList(faces, a_.BodyItf(), out, current), 0);
  EXPECT_EQ(out.Size(), 6);
  EXPECT_TRUE(NoOwedMemberMet());
}

// A cell given twice has its image once among the out cells, while the orientations keep one
// entry per image appended.
TEST_F(KyrTransientCellTrackerTest, SameImageTwice_OnceWithBothOrientations) {
  KyrCell* face = CellsOf(a_.BodyItf(), 2)[1];
  KyrListPtrKyrCell twice, out;
  twice.Append(face);
  twice.Append(face);
  KyrRawCollint orientations;
  KyrBody* current = nullptr;
  ASSERT_EQ(tracker_->GetTranslatedCellList(twice, a_.BodyItf(), out, orientations, current), 0);
  EXPECT_TRUE(NoOwedMemberMet());
  ASSERT_EQ(out.Size(), 1);
  EXPECT_TRUE(CellsOf(copy_, 2).Locate(out[1]));
  EXPECT_EQ(orientations.Size(), 2);
}

// Edges and vertices of the box translate to one edge or vertex of its copy each, all distinct:
// an edge without persistent counterpart is the common edge of its translated faces, a vertex
// the common vertex of its translated edges (orientation 0). (The orientation of a translated
// edge is not asked here: it reads the loops of the input body, which the run has left.)
TEST_F(KyrTransientCellTrackerTest, EdgesAndVertices_TranslateToThoseOfTheCopy) {
  for (short dimension : {1, 0}) {
    SCOPED_TRACE(dimension);
    KyrListPtrKyrCell cells = CellsOf(a_.BodyItf(), dimension);
    ASSERT_EQ(cells.Size(), dimension == 1 ? 12 : 8);
    KyrListPtrKyrCell copyCells = CellsOf(copy_, dimension);
    KyrListPtrKyrCell all;
    for (KyrCell* cell : cells) {
      KyrListPtrKyrCell one, out;
      one.Append(cell);
      KyrRawCollint orientations;
      KyrBody* current = nullptr;
      if (dimension == 1) {
        ASSERT_EQ(tracker_->GetTranslatedCellList(one, a_.BodyItf(), out, current), 0);
      } else {
        ASSERT_EQ(tracker_->GetTranslatedCellList(one, a_.BodyItf(), out, orientations, current),
                  0);
        ASSERT_EQ(orientations.Size(), 1);
        EXPECT_EQ(orientations[1], 0);
      }
      EXPECT_EQ(current, copy_);
      ASSERT_EQ(out.Size(), 1);
      EXPECT_TRUE(copyCells.Locate(out[1]));
      all.Append(out[1]);
    }
    EXPECT_EQ(all.RemoveDuplicates(), 0) << "distinct images";
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// Cells of an unchanged body or of a current body come back as they are (edges oriented 1);
// a body the tracker does not know fails; the unchanged bodies are given once.
TEST_F(KyrTransientCellTrackerTest, UnchangedCurrentAndUnknownBodies) {
  KyrListPtrKyrCell cells = CellsOf(copy_, 1);
  cells.Append(CellsOf(copy_, 2)[1]);
  const int count = cells.Size();
  KyrListPtrKyrCell out;
  KyrRawCollint orientations;
  KyrBody* current = nullptr;
  EXPECT_EQ(tracker_->GetTranslatedCellList(cells, copy_, out, orientations, current), 0);
  EXPECT_EQ(current, copy_);
  EXPECT_EQ(out.Size(), count);
  ASSERT_EQ(orientations.Size(), count);
  EXPECT_EQ(orientations[1], 1);
  EXPECT_EQ(orientations[count], 0) << "a face";

  KyrListPtrKyrCell other = CellsOf(b_.BodyItf(), 2);
  EXPECT_EQ(tracker_->GetTranslatedCellList(other, b_.BodyItf(), out, current), kFail);
  EXPECT_EQ(current, nullptr);
  EXPECT_EQ(tracker_->GetCurrentBody(b_.BodyItf()), nullptr);
  KyrListPtrKyrBody unchanged;
  unchanged.Append(b_.BodyItf());
  tracker_->SetUnmodifiedBodies(unchanged);
  KyrListPtrKyrBody later;
  later.Append(a_.BodyItf());
  tracker_->SetUnmodifiedBodies(later);  // the first list stays
  EXPECT_EQ(tracker_->GetCurrentBody(b_.BodyItf()), b_.BodyItf());
  EXPECT_EQ(tracker_->GetCurrentBody(a_.BodyItf()), copy_);
  EXPECT_EQ(tracker_->GetTranslatedCellList(other, b_.BodyItf(), out, current), 0);
  EXPECT_EQ(out.Size(), other.Size());

  KyrListPtrKyrBody bodies;
  tracker_->GetBodies(bodies);
  ASSERT_EQ(bodies.Size(), 2);
  EXPECT_EQ(bodies[1], a_.BodyItf());
  EXPECT_EQ(bodies[2], copy_);
}

// A null cell and a tracker made without configuration are invalid internal data.
TEST_F(KyrTransientCellTrackerTest, NullCellAndNoConfiguration_Refused) {
  KyrListPtrKyrCell cells;
  cells.Append(nullptr);
  const struct {
    const char* name;
    std::function<void()> work;
  } cases[] = {
      {"NullCell",
       [&] {
         KyrListPtrKyrCell out;
         KyrBody* current = nullptr;
         tracker_->GetTranslatedCellList(cells, a_.BodyItf(), out, current);
       }},
      {"NoConfiguration",
       [&] {
         KyrListPtrKyrPersistentBody none;
         delete KyrCreateTransientCellTracker(*infra_, none, none, nullptr);
       }},
  };
  for (const auto& c : cases) {
    bool threw = false;
    OutputOf([&] {
      try {
        c.work();
      } catch (KyrError& error) {
        threw = error.GetMessageId() == "TopOpInAllTopo_ERR_7505";
        error.Flush();
      }
    });
    EXPECT_TRUE(threw) << c.name;
  }
}

// Cell manifolds are found in the live body of the current body: a copy without live body has
// none, and the translation's current body is still given.
TEST_F(KyrTransientCellTrackerTest, CellManifolds_NeedALiveCurrentBody) {
  KyrListPtrKyrCell faces = CellsOf(a_.BodyItf(), 2);
  KyrCellManifold* manifold = reinterpret_cast<KyrCellManifold*>(this);
  KyrBody* current = nullptr;
  EXPECT_EQ(tracker_->GetTranslatedCellManifold(faces, a_.BodyItf(), manifold, current), kFail);
  EXPECT_EQ(manifold, nullptr);
  EXPECT_EQ(current, copy_);
  KyrListPtrKyrCellManifold none, out;
  EXPECT_EQ(tracker_->GetTranslatedCellManifoldList(none, b_.BodyItf(), out, current), kFail)
      << "a body the tracker does not know";
  EXPECT_EQ(current, nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}

// A constraint whose one support (index 0) gives the pairs it was made with; -1 for no support
// object, -2 for a support without cell-manifold view, -3 for a view whose lists differ in
// length.
class StandInConstraint : public KyrGMConstraint {
 public:
  class Support : public KyrGMConstraintSupport {
   public:
    Support(const StandInConstraint& owner) : owner_(owner) {}
    ~Support() override { ++owner_.deleted; }
    bool GetCellManifoldView(KyrListPtrKyrCellManifold& manifolds,
                             KyrListPtrKyrBody& bodies) override {
      if (owner_.mode == -2) return false;
      manifolds = owner_.manifolds;
      bodies = owner_.bodies;
      if (owner_.mode == -3) bodies.Append(owner_.bodies[1]);
      return true;
    }

   private:
    const StandInConstraint& owner_;
  };
  long GetSupport(int index, KyrGMConstraintSupport*& support) override {
    support = mode == -1 || index != 0 ? nullptr : new Support(*this);
    return 0;
  }
  int mode = 0;
  KyrListPtrKyrCellManifold manifolds;
  KyrListPtrKyrBody bodies;
  mutable int deleted = 0;
};

// The supports of a constraint as cell manifolds of the current bodies: a manifold of a face of
// the box is read as the manifold of the face of the live copy it translates to; a pair whose
// body the tracker does not know still gives its (null) entries and fails the answer; a support
// missing, without view or with lists of different lengths fails at once.
TEST_F(KyrTransientCellTrackerTest, CellManifoldsSupport_OfAConstraint) {
  KyrLiveBody* input = KyrLiveBodyOrx::CreateLiveBody(a_.BodyItf(), nullptr);
  KyrLiveBody* copy = KyrLiveBodyOrx::CreateLiveBody(copy_, nullptr);
  ASSERT_NE(input, nullptr);
  ASSERT_NE(copy, nullptr);
  KyrListPtrKyrCell face;
  face.Append(CellsOf(a_.BodyItf(), 2)[1]);
  KyrCellManifold* onInput = input->CreateCellManifold(face);
  KyrListPtrKyrCell translated;
  KyrBody* current = nullptr;
  ASSERT_EQ(tracker_->GetTranslatedCellList(face, a_.BodyItf(), translated, current), 0);
  ASSERT_EQ(current, copy_);
  KyrCellManifold* onCopy = copy->CreateCellManifold(translated);
  KyrListPtrKyrCell strangerFace;
  strangerFace.Append(CellsOf(b_.BodyItf(), 2)[1]);
  KyrCellManifold* onStranger =
      KyrLiveBodyOrx::CreateLiveBody(b_.BodyItf(), nullptr)->CreateCellManifold(strangerFace);

  StandInConstraint constraint;
  KyrListPtrKyrCellManifold manifolds;
  KyrListPtrKyrBody bodies;
  EXPECT_EQ(tracker_->GetCellManifoldsSupport(nullptr, 0, manifolds, bodies), kFail);

  constraint.manifolds.Append(onInput);
  constraint.bodies.Append(a_.BodyItf());
  EXPECT_EQ(tracker_->GetCellManifoldsSupport(&constraint, 0, manifolds, bodies), 0);
  ASSERT_EQ(manifolds.Size(), 1);
  ASSERT_EQ(bodies.Size(), 1);
  EXPECT_EQ(manifolds[1], onCopy);
  EXPECT_EQ(bodies[1], copy_);
  EXPECT_EQ(constraint.deleted, 1) << "the support object is deleted";
  KyrCellManifold* one = nullptr;
  KyrBody* oneBody = nullptr;
  EXPECT_EQ(tracker_->GetCellManifoldsSupport(&constraint, 0, one, oneBody), 0);
  EXPECT_EQ(one, onCopy);
  EXPECT_EQ(oneBody, copy_);

  // A pair read in a body the tracker does not know comes first: its entries are null, the
  // second pair is still read, and the answer fails (so does the single form).
  constraint.manifolds.InsertAt(1, onStranger);
  constraint.bodies.InsertAt(1, b_.BodyItf());
  EXPECT_EQ(tracker_->GetCellManifoldsSupport(&constraint, 0, manifolds, bodies), kFail);
  ASSERT_EQ(manifolds.Size(), 2);
  EXPECT_EQ(manifolds[1], nullptr);
  EXPECT_EQ(bodies[1], nullptr);
  EXPECT_EQ(manifolds[2], onCopy);
  EXPECT_EQ(bodies[2], copy_);
  EXPECT_EQ(tracker_->GetCellManifoldsSupport(&constraint, 0, one, oneBody), kFail);
  EXPECT_EQ(one, nullptr);

  for (int mode : {-1, -2, -3}) {
    constraint.mode = mode;
    EXPECT_EQ(tracker_->GetCellManifoldsSupport(&constraint, 0, manifolds, bodies), kFail) << mode;
    EXPECT_EQ(manifolds.Size(), 0) << mode;
  }
  constraint.mode = 0;
  EXPECT_EQ(tracker_->GetCellManifoldsSupport(&constraint, 1, manifolds, bodies), kFail)
      << "no support at that index";
  EXPECT_TRUE(NoOwedMemberMet());
}

// Written then read back, the tracker rebuilds an infrastructure of its own whose translations
// agree with the first; streams of unknown versions give none.
TEST_F(KyrTransientCellTrackerTest, Stream_ReadBackTranslatesAlike) {
  KyrListPtrKyrBody unchanged;
  unchanged.Append(b_.BodyItf());
  tracker_->SetUnmodifiedBodies(unchanged);
  KyrOrxStream out;
  out.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0);
  tracker_->Stream(&geoFactory_, out);
  KyrOrxStream in;
  in.BeginRead(out.EndWrite());
  KyrTransientCellTracker* read =
      KyrTransientCellTracker::UnStream(&geoFactory_, configuration_, in);
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->GetCurrentBody(a_.BodyItf()), copy_);
  EXPECT_EQ(read->GetCurrentBody(b_.BodyItf()), b_.BodyItf()) << "unchanged";
  KyrListPtrKyrCell faces = CellsOf(a_.BodyItf(), 2);
  for (KyrCell* face : faces) {
    KyrListPtrKyrCell one, first, second;
    one.Append(face);
    KyrBody* current = nullptr;
    ASSERT_EQ(tracker_->GetTranslatedCellList(one, a_.BodyItf(), first, current), 0);
    ASSERT_EQ(read->GetTranslatedCellList(one, a_.BodyItf(), second, current), 0);
    ASSERT_EQ(second.Size(), 1);
    EXPECT_EQ(second[1], first[1]);
  }
  delete read;
  for (const short version : {0, 3}) {
    KyrOrxStream bad;
    bad.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0);
    bad.WriteShort(version, "iVersion");
    KyrOrxStream back;
    back.BeginRead(bad.EndWrite());
    EXPECT_EQ(KyrTransientCellTracker::UnStream(&geoFactory_, configuration_, back), nullptr)
        << version;
  }
}

}  // namespace
