// The boolean trim operator: its creation and refusals, the three body modes of its run as far
// as the engine goes (the cut of two boxes stops today at the engine's compatible of the
// operands), the previews that need a cut, the result handover, its dump, and the toolbox's
// two-body trim and lump removal that go through it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrExtGeoOperator.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMathPoint.h"
#include "KyrOrxDiagnosis.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxRemoveWithDependencies.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrRawColl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdCompositeVolume.h"
#include "KyrSubdMultiVolume.h"
#include "KyrSubdOccurence.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestSolid.h"
#include "KyrTopBooleanTrim.h"
#include "KyrTopBooleanTrimOrx.h"
#include "KyrTopData.h"
#include "KyrTopOpInError.h"
#include "KyrTopologicalOperator.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrSubdVolume.h"
#include "KyrVqVolume.h"

namespace {

using KyrTestModel::SubdCodeOf;

// Removes `body` from its factory with what only it held, as the operators remove their bodies.
void RemoveWithContents(KyrBody* body) {
  KyrOrxObject* impl = body->GetImpl();
  KyrOrxRemoveWithDependencies(impl->GetContainer(), impl);
}

class KyrTopBooleanTrimTest : public ::testing::Test {
 protected:
  KyrTopBooleanTrimTest() {
    configuration_->Release();
    a_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
    b_.MakeClosedBox(KyrMathPoint(1, 1, 1), KyrMathPoint(3, 3, 3));
  }
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override {
    KyrSubdSettingsHooks::Reset();
    ::SetFactory(nullptr);
    EXPECT_EQ(KyrSubdSession::GetGlobalLevel(), 0);
  }

  KyrGeoFactory factory_;
  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
  KyrTopData data_{configuration_, nullptr};
  KyrTestBrep a_{factory_};
  KyrTestBrep b_{factory_};
};

// ---- Creation ------------------------------------------------------------------------------

// The factory of the operator is that of the bodies; bodies of two factories, or of a factory
// other than the given one, make no operator; a missing factory is an internal error.
TEST_F(KyrTopBooleanTrimTest, Create_TheFactoryOfTheBodiesMustBeTheGivenOne) {
  KyrGeoFactory other;
  KyrTestBrep c(other);
  c.MakeClosedCube();
  struct Case {
    const char* name;
    KyrGeoFactory* factory;
    KyrBody* first;
    KyrBody* second;
    int bodyMode;  // -1: no operator
  };
  const Case cases[] = {
      {"no body", &factory_, nullptr, nullptr, 0},
      {"first body only", &factory_, a_.BodyItf(), nullptr, 2},
      {"second body only", &factory_, nullptr, b_.BodyItf(), 2},
      {"two factories", &factory_, a_.BodyItf(), c.BodyItf(), -1},
      {"another factory than the bodies'", &other, a_.BodyItf(), nullptr, -1},
      {"second body's factory, not the given one", &factory_, nullptr, c.BodyItf(), -1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    KyrTopBooleanTrim* trim = KyrCreateTopBooleanTrim(k.factory, data_, k.first, k.second);
    if (k.bodyMode < 0) {
      EXPECT_EQ(trim, nullptr);
      continue;
    }
    ASSERT_NE(trim, nullptr);
    auto* orx = dynamic_cast<KyrTopBooleanTrimOrx*>(trim);
    ASSERT_NE(orx, nullptr);
    EXPECT_EQ(orx->GetBodyMode(), k.bodyMode);
    EXPECT_EQ(orx->GetCutBody(), nullptr);
    EXPECT_EQ(trim->GetFactory(), k.factory);
    trim->Release();
  }
  EXPECT_EQ(SubdCodeOf([&] { KyrCreateTopBooleanTrim(nullptr, data_, nullptr, nullptr); }),
            0x2000du);
  EXPECT_EQ(SubdCodeOf([&] { KyrCreateTopBooleanTrim(nullptr, data_, a_.BodyItf(), nullptr); }),
            0x2000du);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The cut of two boxes goes through: the operator made by the creation function or directly
// holds the cut body of three volumes, with no construction error. Its release takes the cut
// body out of the factory with everything the cut made: its cells, their geometry and the
// pieces the cut left unused.
TEST_F(KyrTopBooleanTrimTest, TwoBoxes_TheCutGivesTheOperatorItsCutBody) {
  const int objects = factory_.Size();
  KyrTopBooleanTrim* made = nullptr;
  EXPECT_EQ(OwedMemberMetBy([&] {
              made = KyrCreateTopBooleanTrim(&factory_, data_, a_.BodyItf(), b_.BodyItf());
            }),
            "");
  ASSERT_NE(made, nullptr);
  made->Release();
  EXPECT_EQ(factory_.Size(), objects);

  KyrTopBooleanTrimOrx* trim = nullptr;
  EXPECT_EQ(OwedMemberMetBy([&] {
              trim = new KyrTopBooleanTrimOrx(&factory_, data_, a_.BodyItf(), b_.BodyItf());
            }),
            "");
  ASSERT_NE(trim, nullptr);
  EXPECT_FALSE(static_cast<bool>(trim->GetConstructionError()));
  EXPECT_EQ(trim->GetBodyMode(), 1);
  ASSERT_NE(trim->GetCutBody(), nullptr);
  KyrListPtrKyrCell volumes;
  KyrOrxTopologyImpl::GetImplementVqBody(trim->GetCutBody())->GetAllCells(volumes, 3);
  EXPECT_EQ(volumes.Size(), 3);
  trim->Release();
  EXPECT_EQ(factory_.Size(), objects);
  // The input boxes are left as they were.
  for (KyrTestBrep* input : {&a_, &b_}) {
    KyrListPtrKyrCell inputCells;
    input->Body()->GetAllCells(inputCells, 3);
    EXPECT_EQ(inputCells.Size(), 1);
    input->Body()->GetAllCells(inputCells, 2);
    EXPECT_EQ(inputCells.Size(), 6);
  }
}

// ---- Runs without a cut --------------------------------------------------------------------

// Without body the run does nothing and answers 1; the previews have no cut to show.
TEST_F(KyrTopBooleanTrimTest, NoBody_RunAnswersOneAndMakesNothing) {
  KyrTopBooleanTrim* trim = KyrCreateTopBooleanTrim(&factory_, data_, nullptr, nullptr);
  ASSERT_NE(trim, nullptr);
  const int objects = factory_.Size();
  EXPECT_EQ(trim->Run(), 1);
  KyrOrxJournalList journal(configuration_);
  KyrOrxJournalList* given = &journal;
  EXPECT_EQ(trim->GetResult(given), nullptr);
  EXPECT_EQ(journal.GetNumberOfChildren(), 0);
  EXPECT_EQ(SubdCodeOf([&] { trim->GetIntermediateBody(&journal); }), 0x2000du);
  KyrListPtrKyrCell kept, removed;
  EXPECT_EQ(SubdCodeOf([&] { trim->GetSelectedVolumes(kept, removed); }), 0x2000du);
  EXPECT_EQ(factory_.Size(), objects);
  trim->Release();
  EXPECT_TRUE(NoOwedMemberMet());
}

// With one body the run removes lumps: the trim of the body by an empty body. With its only
// volume designated for removal nothing is left: no result, and the empty body and everything
// the run made leave the factory again.
TEST_F(KyrTopBooleanTrimTest, OneBody_TheLumpRemovalTrimsAgainstAnEmptyBody) {
  KyrTopBooleanTrim* trim = KyrCreateTopBooleanTrim(&factory_, data_, a_.BodyItf(), nullptr);
  ASSERT_NE(trim, nullptr);
  KyrListPtrKyrCell volumes;
  a_.Body()->GetAllCells(volumes, 3);
  trim->SetCells(&volumes, nullptr, nullptr, nullptr, nullptr, nullptr);
  const int objects = factory_.Size();
  EXPECT_EQ(OwedMemberMetBy([&] { EXPECT_EQ(trim->Run(), 0); }), "");
  EXPECT_EQ(factory_.Size(), objects);
  KyrOrxJournalList* none = nullptr;
  EXPECT_EQ(trim->GetResult(none), nullptr);
  EXPECT_EQ(a_.Body()->GetNbDomains(), 1);
  trim->Release();
  EXPECT_EQ(factory_.Size(), objects);
}

// ---- The toolbox ---------------------------------------------------------------------------

// The toolbox's two-body trim goes through to the union of the boxes, journalled in the
// toolbox's journal; its lump removal without designation gives a copy of the box, journalled
// too, and made of nothing but the copy: removed, the factory is as before.
TEST_F(KyrTopBooleanTrimTest, Toolbox_TwoBodyTrimAndLumpRemovalGoThroughTheOperator) {
  KyrOrxJournalList journal(configuration_);
  KyrTopData data(configuration_, &journal);
  KyrTopologicalOperator t(&factory_, &data, nullptr, nullptr);
  const int objects = factory_.Size();
  KyrBody* trimmed = nullptr;
  EXPECT_EQ(OwedMemberMetBy([&] {
              trimmed = t.Trim(a_.BodyItf(), b_.BodyItf(), nullptr, 0, nullptr, 0, nullptr,
                               nullptr, 0, nullptr, nullptr, 0);
            }),
            "");
  KyrVqBody* trimmedVq = trimmed ? KyrOrxTopologyImpl::GetImplementVqBody(trimmed) : nullptr;
  ASSERT_NE(trimmedVq, nullptr);
  KyrTestExpectSolid(KyrTestReadSolid(trimmedVq), {{20, 30, 12, 1}, 1, 15.0, {0, 0, 0}, {3, 3, 3}});
  EXPECT_EQ(journal.GetNumberOfChildren(), 1);
  const int afterTrim = factory_.Size();
  KyrBody* kept = nullptr;
  EXPECT_EQ(OwedMemberMetBy([&] { kept = t.RemoveLump(a_.BodyItf(), nullptr, 0, nullptr, 0); }),
            "");
  ASSERT_NE(kept, nullptr);
  EXPECT_NE(kept, a_.BodyItf());
  KyrTestExpectSolid(KyrTestReadSolid(KyrOrxTopologyImpl::GetImplementVqBody(kept)),
                     {{8, 12, 6, 1}, 1, 8.0, {0, 0, 0}, {2, 2, 2}});
  EXPECT_EQ(journal.GetNumberOfChildren(), 2);
  EXPECT_GT(afterTrim, objects);
  RemoveWithContents(kept);
  EXPECT_EQ(factory_.Size(), afterTrim);
  EXPECT_EQ(a_.Body()->GetNbDomains(), 1);
  // Bodies of another factory than the toolbox's make no operator.
  KyrGeoFactory other;
  KyrTestBrep c(other);
  c.MakeClosedCube();
  EXPECT_EQ(SubdCodeOf([&] {
              t.Trim(c.BodyItf(), nullptr, nullptr, 0, nullptr, 0, nullptr, nullptr, 0, nullptr,
                     nullptr, 0);
            }),
            0x2000du);
  EXPECT_TRUE(NoOwedMemberMet());
}

// ---- Dump ----------------------------------------------------------------------------------

// The trim's part of the dump: both bodies, each entry of the six cell lists (a null one
// marked), the group sizes present, between the START and END lines; without its lists the
// dump refuses.
TEST_F(KyrTopBooleanTrimTest, Dump_BodiesListsAndGroupSizes) {
  KyrTopBooleanTrimOrx& trim = *new KyrTopBooleanTrimOrx(&factory_, data_, a_.BodyItf(),
                                                          b_.BodyItf());
  ForgetOwedMembersMet();
  KyrOrxOutput refused;
  EXPECT_EQ(SubdCodeOf([&] { trim.Dump(refused); }), 0x2000du);

  auto tag = [](KyrIOrxObject* o) { return std::to_string(o->GetImpl()->GetPersistentTag()); };
  KyrListPtrKyrCell cells;
  KyrListPtrKyrCell empty;
  KyrBody* body = a_.BodyItf();
  KyrListPtrKyrCell faces;
  a_.Body()->GetAllCells(faces, 2);
  ASSERT_GE(faces.Size(), 2);
  cells.Append(faces[1]);
  cells.Append(nullptr);
  KyrRawCollint sizes;
  sizes.Append(3);
  trim.SetCells(&cells, &empty, &empty, &empty, nullptr, &empty, &empty, &sizes);
  KyrOrxOutput out;
  trim.Dump(out);
  const std::string text = out.GetText();
  const std::string name = faces[1]->GetImpl()->GetMetaObject()->ClassName();
  const std::string bodyName = body->GetImpl()->GetMetaObject()->ClassName();
  const std::string expected =
      " ---------------- START Dump KyrTopBooleanTrimOrx ----------------\n"
      " BODY1 = " + bodyName + "#" + tag(a_.BodyItf()) + "\n" +
      " BODY2 = " + bodyName + "#" + tag(b_.BodyItf()) + "\n" +
      " _CellsToRemove[1] = " + name + "#" + tag(faces[1]) + "\n" +
      " _CellsToRemove[2] = !!! NULL ELEMENT \n"
      " _CellsForKeepSelection[1] = 3\n"
      " ---------------- END Dump KyrTopBooleanTrimOrx ----------------\n";
  const size_t start = text.find(" ---------------- START");
  ASSERT_NE(start, std::string::npos) << text;
  EXPECT_EQ(text.substr(start), expected);
  trim.Release();
  EXPECT_TRUE(NoOwedMemberMet());
}

// ---- Clean-up of the cut -------------------------------------------------------------------

// Two cubes whose volumes carry a composite volume each, as a cut leaves them without skin:
// mode 1 finds nothing to take out and leaves the engine volumes; mode 0 releases them; a
// volume whose first shell has no composite shell cannot be cleaned after a cut; nothing is
// left for the journal correction to read before a run.
TEST_F(KyrTopBooleanTrimTest, Clean_ModesOnACutWithoutSkins) {
  ::SetFactory(&factory_);
  KyrTestBrep brep(factory_);
  KyrTestBrep::Solid cubes = brep.MakeTwoCubes();
  for (int i = 0; i < 2; ++i) {
    auto* composite = new KyrSubdCompositeShell();
    composite->SetShell(cubes.shells[i]);
    cubes.shells[i]->SetComposite(composite);
    ASSERT_NE(cubes.volumes[i]->GetSubdVolume()->BuildCompositeVolume(), nullptr);
  }
  KyrTopBooleanTrimOrx trim(&factory_, data_, nullptr, nullptr);
  trim.AddRef();  // the test holds the operator on its stack
  trim.Clean(brep.BodyItf(), 1);
  EXPECT_EQ(trim.GetOldBoundaryFaces().Size(), 0);
  for (int i = 0; i < 2; ++i) {
    EXPECT_NE(cubes.shells[i]->GetComposite(), nullptr);
    EXPECT_NE(KyrSubdGetFirstShellLinkedData(cubes.volumes[i]->GetSubdVolume()), nullptr);
  }
  trim.Clean(brep.BodyItf(), 0);
  for (int i = 0; i < 2; ++i) EXPECT_EQ(cubes.shells[i]->GetComposite(), nullptr);
  EXPECT_EQ(KyrSubdSession::GetGlobalLevel(), 0);

  KyrTestBrep bare(factory_);
  KyrTestBrep::Solid cube = bare.MakeClosedCube();
  KyrSubdMultiVolume engine;  // the cube's volume gets an engine volume, without composite
  engine.FillWithBody(bare.Body());
  ASSERT_NE(cube.volumes[0]->GetSubdVolume(), nullptr);
  EXPECT_EQ(SubdCodeOf([&] { trim.Clean(bare.BodyItf(), 1); }), 0x2000du);
  EXPECT_EQ(SubdCodeOf([&] { trim.Clean(nullptr, 1); }), 0x2000du);
  EXPECT_EQ(SubdCodeOf([&] { trim.FixBoundaryFaceJournal(); }), 0x2000du);
  EXPECT_EQ(KyrSubdSession::GetGlobalLevel(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace

namespace {

// An operator on a cut made beforehand: the two cubes of one lump whose volumes carry composite
// volumes, as a cut leaves them, with a journal of the cut holding nothing.
class KyrTopBooleanTrimOnACut : public KyrTopBooleanTrimOrx {
 public:
  KyrTopBooleanTrimOnACut(KyrGeoFactory* factory, const KyrTopData& data, KyrBody* cut,
                          KyrOrxJournalList* journal)
      : KyrTopBooleanTrimOrx(factory, data, nullptr, nullptr) {
    bodyMode_ = 1;
    cutBody_ = cut;
    cutJournal_ = journal;
  }
  ~KyrTopBooleanTrimOnACut() override { cutBody_ = nullptr; }
};

class KyrTopBooleanTrimRunTest : public KyrTopBooleanTrimTest {
 protected:
  void SetUp() override {
    KyrTopBooleanTrimTest::SetUp();
    ::SetFactory(&factory_);
    cubes_ = brep_.MakeTwoCubes();
    for (int i = 0; i < 2; ++i) {
      auto* composite = new KyrSubdCompositeShell();
      composite->SetShell(cubes_.shells[i]);
      cubes_.shells[i]->SetComposite(composite);
      ASSERT_NE(cubes_.volumes[i]->GetSubdVolume()->BuildCompositeVolume(), nullptr);
    }
  }
  // The composite volumes and shells made for the run are the test's.
  void TearDown() override {
    for (KyrVqShell* shell : cubes_.shells) {
      KyrSubdCompositeShell* composite = shell->GetComposite();
      if (!composite) continue;
      if (KyrSubdCompositeVolume* volume = composite->GetVolume()) {
        volume->Isolate();
        delete volume;
      }
      composite->Isolate();
      delete composite;
    }
    KyrTopBooleanTrimTest::TearDown();
  }
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid cubes_;
};

// A cut body without domain ends the run at once: it succeeds and makes no result.
TEST_F(KyrTopBooleanTrimRunTest, Run_ACutWithoutDomainGivesNoResult) {
  KyrTestBrep empty(factory_);
  auto* trim = new KyrTopBooleanTrimOnACut(&factory_, data_, empty.BodyItf(),
                                           new KyrOrxJournalList(configuration_));
  const int objects = factory_.Size();
  EXPECT_EQ(trim->Run(), 0);
  EXPECT_EQ(trim->GetRunCount(), 1);
  KyrOrxJournalList* none = nullptr;
  EXPECT_EQ(trim->GetResult(none), nullptr);
  EXPECT_EQ(factory_.Size(), objects);
  trim->Release();
  EXPECT_TRUE(NoOwedMemberMet());
}

// Without designation the run builds the whole duplicate of the cut: both cubes, in a new body;
// the cut body stays, frozen again, for the next run, which makes a new result from it. The
// result journal is handed over once; the complement mode is 0 again after a run.
TEST_F(KyrTopBooleanTrimRunTest, Run_WithoutDesignationKeepsEveryVolume) {
  auto* trim = new KyrTopBooleanTrimOnACut(&factory_, data_, brep_.BodyItf(),
                                           new KyrOrxJournalList(configuration_));
  trim->SetComplementMode(1);
  EXPECT_EQ(trim->Run(), 0);
  EXPECT_EQ(trim->GetComplementMode(), 0);
  KyrOrxJournalList journal(configuration_);
  KyrOrxJournalList* given = &journal;
  KyrBody* result = trim->GetResult(given);
  ASSERT_NE(result, nullptr);
  EXPECT_NE(result, brep_.BodyItf());
  KyrListPtrKyrCell volumes;
  KyrOrxTopologyImpl::GetImplementVqBody(result)->GetAllCells(volumes, 3);
  EXPECT_EQ(volumes.Size(), 2);
  EXPECT_EQ(journal.GetNumberOfChildren(), 1);
  EXPECT_EQ(trim->GetResult(given), result);
  EXPECT_EQ(journal.GetNumberOfChildren(), 1);
  EXPECT_TRUE(brep_.Body()->IsFrozen());
  EXPECT_EQ(brep_.Body()->GetNbDomains(), 1);

  const int objects = factory_.Size();
  EXPECT_EQ(trim->Run(), 0);
  EXPECT_EQ(trim->GetRunCount(), 2);
  KyrBody* second = trim->GetResult(given);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, result);
  EXPECT_GT(factory_.Size(), objects);
  EXPECT_EQ(journal.GetNumberOfChildren(), 2);
  trim->Release();
  EXPECT_TRUE(NoOwedMemberMet());
}

// A volume designated both to keep and to remove is worth the warning in warning mode 701 and
// none otherwise; the result is built all the same.
TEST_F(KyrTopBooleanTrimRunTest, Run_KeepAndRemoveTheSameVolumeWarnsInMode701) {
  for (bool warnings : {true, false}) {
    SCOPED_TRACE(warnings);
    auto* cutJournal = new KyrOrxJournalList(configuration_);
    for (KyrVqFace* face : cubes_.faces) cutJournal->ReportKeeping(face->GetInterface());
    auto* trim = new KyrTopBooleanTrimOnACut(&factory_, data_, brep_.BodyItf(), cutJournal);
    if (!warnings) {
      ASSERT_NE(trim->RequireExtensible(), nullptr);
      trim->GetExtensible()->SetModeFlag(KyrExtGeoOperator::kFlagWarningOn, false);
    }
    ASSERT_EQ(trim->GetWarningMode() == 701, warnings);
    KyrListPtrKyrCell removed, kept;
    removed.Append(static_cast<KyrCell*>(cubes_.faces[10]->GetInterface()));
    kept.Append(static_cast<KyrCell*>(cubes_.faces[10]->GetInterface()));
    trim->SetCells(&removed, &kept, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(trim->Run(), 0);
    KyrOrxJournalList* none = nullptr;
    EXPECT_NE(trim->GetResult(none), nullptr);
    KyrTopOpInError* warning = trim->GetWarning();
    std::vector<std::string> ids;
    for (int i = 1; warning && i <= warning->GetDiagnosisCount(); ++i)
      ids.push_back(warning->GetDiagnosisList()[i]->GetMessageId());
    delete warning;
    EXPECT_EQ(ids, warnings ? std::vector<std::string>{"TopObInBoolWarningKeepAndDelete_ERR_4707"}
                            : std::vector<std::string>{});
    trim->Release();
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// The previews: the selection needs the intermediate body first; the intermediate body is
// made once, frozen, holding a copy of each volume of the cut, and each call with a journal
// copies the cut journal into it; without designation every volume of it is kept.
TEST_F(KyrTopBooleanTrimRunTest, Previews_IntermediateBodyAndSelectedVolumes) {
  auto* cutJournal = new KyrOrxJournalList(configuration_);
  cutJournal->ReportKeeping(cubes_.faces[0]->GetInterface());
  auto* trim = new KyrTopBooleanTrimOnACut(&factory_, data_, brep_.BodyItf(), cutJournal);
  const int beforePreviews = factory_.Size();
  KyrListPtrKyrCell kept, removed;
  EXPECT_EQ(SubdCodeOf([&] { trim->GetSelectedVolumes(kept, removed); }), 0x2000du);

  KyrOrxJournalList journal(configuration_);
  KyrBody* intermediate = trim->GetIntermediateBody(&journal);
  ASSERT_NE(intermediate, nullptr);
  EXPECT_NE(intermediate, brep_.BodyItf());
  EXPECT_TRUE(KyrOrxTopologyImpl::GetImplementVqBody(intermediate)->IsFrozen());
  KyrListPtrKyrCell volumes;
  KyrOrxTopologyImpl::GetImplementVqBody(intermediate)->GetAllCells(volumes, 3);
  EXPECT_EQ(volumes.Size(), 2);
  EXPECT_EQ(journal.GetNumberOfChildren(), 1);
  EXPECT_EQ(trim->GetIntermediateBody(&journal), intermediate);
  EXPECT_EQ(trim->GetIntermediateBody(nullptr), intermediate);
  EXPECT_EQ(journal.GetNumberOfChildren(), 2);

  trim->GetSelectedVolumes(kept, removed);
  EXPECT_EQ(kept.Size(), 2);
  EXPECT_EQ(removed.Size(), 0);
  const int objects = factory_.Size();
  trim->Release();
  // The intermediate body goes with the operator, and its cells and geometry with it.
  EXPECT_LT(factory_.Size(), objects);
  EXPECT_EQ(factory_.Size(), beforePreviews);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The journal of the boundary faces after a run: the modification of each old face into its new
// face becomes the deletion of the old face; an item that names other objects, or none, leaves
// the journal as it was; lists of different lengths and a null face are refused.
TEST_F(KyrTopBooleanTrimRunTest, FixBoundaryFaceJournal_TurnsTheModificationIntoADeletion) {
  struct BoundaryFaces : KyrTopBooleanTrimOrx {
    BoundaryFaces(KyrGeoFactory* factory, const KyrTopData& data)
        : KyrTopBooleanTrimOrx(factory, data, nullptr, nullptr) {}
    void Set(KyrOrxJournalList* journal, std::vector<KyrCell*> olds,
             std::vector<KyrCell*> news) {
      resultJournal_ = journal;
      oldBoundaryFaces_.RemoveAll();
      newBoundaryFaces_.RemoveAll();
      for (KyrCell* c : olds) oldBoundaryFaces_.Append(c);
      for (KyrCell* c : news) newBoundaryFaces_.Append(c);
    }
  };
  auto cell = [&](int f) { return static_cast<KyrCell*>(cubes_.faces[f]->GetInterface()); };
  auto objects = [](std::initializer_list<KyrCell*> cells) {
    KyrListPtrKyrIOrxObject list;
    for (KyrCell* c : cells) list.Append(c);
    return list;
  };
  auto* trim = new BoundaryFaces(&factory_, data_);
  auto* journal = new KyrOrxJournalList(configuration_);
  KyrOrxJournalItem* pair = journal->ReportUnspecModify(objects({cell(0)}), objects({cell(1)}));
  KyrOrxJournalItem* other = journal->ReportUnspecModify(objects({cell(2)}), objects({cell(4)}));
  // Faces 0 -> 1 match the first item; faces 2 -> 3 find an item of 2 into another face.
  trim->Set(journal, {cell(0), cell(2)}, {cell(1), cell(3)});
  trim->FixBoundaryFaceJournal();
  EXPECT_FALSE(pair->IsActive());
  EXPECT_TRUE(other->IsActive());
  EXPECT_TRUE(journal->IsDeleted(cell(0)));
  EXPECT_FALSE(journal->IsDeleted(cell(2)));
  EXPECT_EQ(journal->GetNumberOfChildren(), 3);

  trim->Set(journal, {cell(0)}, {});
  EXPECT_EQ(SubdCodeOf([&] { trim->FixBoundaryFaceJournal(); }), 0x2000du);
  trim->Set(journal, {cell(0)}, {nullptr});
  EXPECT_EQ(SubdCodeOf([&] { trim->FixBoundaryFaceJournal(); }), 0x2000du);
  trim->Release();
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
