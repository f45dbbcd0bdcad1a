// The fast-run context's persistence questions and the completion of its old journal: input
// bodies compared through the persistence analyses, the analyses made once per input pair, the
// per-object questions and their misuse, journals and results made of persistent objects, the
// journals that produce something at both configuration levels, the kinds of domains a body
// holds, orphan creations, and the keep and deletion items that completion adds from the input
// bodies (by their declared reporting type) or from the cells to follow.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "operators/KyrTestOperator.h"
#include "KyrAdaptiveHashTable.h"
#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrContextForFastRunExt.h"
#include "KyrFaceHashTable.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrMultiPAD.h"
#include "KyrOrxBodyAndCells.h"
#include "KyrOrxHashTable.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdOccurence.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopCheckJournalType.h"
#include "KyrTopData.h"
#include "KyrTopology.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqTopology.h"

namespace {

// A context whose protected members the tests reach.
class TestContext : public KyrContextForFastRunExt {
 public:
  using KyrContextForFastRunExt::CheckNoOrphanCreationInOldJournal;
};

// The context is reference counted, so the smart pointer gives back its reference instead of
// deleting. Other holders can then keep the context alive.
struct ReleaseContext {
  void operator()(KyrContextForFastRunExt* context) const { context->Release(); }
};
using ContextPtr = std::unique_ptr<TestContext, ReleaseContext>;

// Journals name interface objects while the test solids list model cells; this is the step from
// one to the other.
KyrIOrxObject* Obj(KyrVqTopology* cell) { return cell->GetInterface(); }

// Keeps the order of the cells given, and an empty braced list gives an empty journal list.
KyrListPtrKyrIOrxObject List(std::initializer_list<KyrVqTopology*> cells) {
  KyrListPtrKyrIOrxObject list;
  for (KyrVqTopology* cell : cells) list.Append(Obj(cell));
  return list;
}

// The items of a journal as "type:count of firsts" texts, in order.
std::vector<std::string> Items(KyrOrxJournalList& journal) {
  // One deletion naming six faces reads "26:6", and a keep of one face reads "27:1". The last
  // objects and the identity of the faces are not in the text, so a comparison proves kinds,
  // counts and order only.
  std::vector<std::string> items;
  std::vector<KyrOrxJournalItem*> all;
  journal.CollectItems(all);
  for (KyrOrxJournalItem* item : all)
    items.push_back(std::to_string(item->GetType()) + ":" +
                    std::to_string(item->GetFirstObjs().Size()));
  return items;
}

// Two separate closed cubes come from one factory: alike in shape but sharing no cell, so one is
// "unchanged" against itself and wholly "changed" against the other. The context starts without
// operator, inputs or analyses, and each test adds what it needs.
class KyrContextForFastRunPersistenceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    cube_ = cubeBrep_.MakeClosedCube();
    other_ = otherBrep_.MakeClosedCube();
    // Building the cubes comes first, so a test that expects a report count of 0 or 1 counts only
    // what its own calls produce.
    KyrOrxnullHooks::Reset();
  }
  void TearDown() override {
    // The context goes before the operator it was given, and the operator before the configuration
    // it was built on. Tests that never call Serve leave op_ null.
    context_.reset();
    if (op_) op_->Release();
    configuration_->Release();
  }
  KyrBody* Cube() const { return cubeBrep_.BodyItf(); }
  KyrBody* Other() const { return otherBrep_.BodyItf(); }
  // An operator that declares `declared` as its inputs, served by the context.
  void Serve(std::vector<std::pair<KyrBody*, KyrTopCheckJournalType>> declared) {
    // Meant for one call per test, since op_ holds one operator and TearDown releases that one.
    // The declarations are matched to inputs by body, so Serve may come before or after AddInput.
    op_ = new KyrTestOperator(&factory_, KyrTopData(configuration_));
    op_->declared = std::move(declared);
    context_->SetOperator(op_);
  }

  KyrGeoFactory factory_;
  KyrTestBrep cubeBrep_{factory_};
  KyrTestBrep otherBrep_{factory_};
  KyrTestBrep::Solid cube_;
  KyrTestBrep::Solid other_;
  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
  KyrTestOperator* op_ = nullptr;
  ContextPtr context_{new TestContext()};
};

// Input equality.

TEST_F(KyrContextForFastRunPersistenceTest, SameBody_EqualAtEveryDimension) {
  // -1 is accepted next to the dimensions 0 to 3, and the null output shows that the written
  // analysis is optional.
  for (int dimension : {-1, 0, 1, 2, 3}) {
    EXPECT_EQ(context_->AreTheyEqualInputBodies(Cube(), Cube(), dimension, nullptr), 1)
        << dimension;
  }
}

TEST_F(KyrContextForFastRunPersistenceTest, OtherBody_NotEqualAndAnalysisWritten) {
  KyrOrxOutput out;
  // The two cubes have the same geometry but different cells, so the analysis finds one volume
  // gone and one new at dimension 3 instead of a match.
  EXPECT_EQ(context_->AreTheyEqualInputBodies(Cube(), Other(), -1, &out), 0);
  EXPECT_EQ(out.GetText(), "PAD : KO Dimension : 3 , Appeared : 1 , DisAppeared : 1");
  // A null body on either side is answered with 0, without needing the other body.
  EXPECT_EQ(context_->AreTheyEqualInputBodies(Cube(), nullptr, -1, &out), 0);
  EXPECT_EQ(context_->AreTheyEqualInputBodies(nullptr, Cube(), -1, &out), 0);
}

TEST_F(KyrContextForFastRunPersistenceTest, EqualToOldCorrespondingInput_ByPositionOfNewBody) {
  EXPECT_EQ(context_->IsEqualToOldCorrespondingInput(Cube(), -1), 0);  // no new input
  // AddInput takes the old body first and the new one second. The question finds the position of
  // the given body among the new inputs, then compares it with the old input at that position.
  context_->AddInput(Other(), Other());
  context_->AddInput(Cube(), Cube());
  EXPECT_EQ(context_->IsEqualToOldCorrespondingInput(Cube(), -1), 1);
  EXPECT_EQ(context_->IsEqualToOldCorrespondingInput(nullptr, -1), 0);
  // Position 1 now pairs the old other cube with the new cube, and position 2 still pairs the cube
  // with itself. The first match decides, so the answer turns from 1 to 0.
  context_->ChangeNewInput(Other(), Cube());  // the cube now stands first, against the other
  EXPECT_EQ(context_->IsEqualToOldCorrespondingInput(Cube(), -1), 0);
}

TEST_F(KyrContextForFastRunPersistenceTest, OldAndNewBodyEqual_IdentifierMustMatch) {
  // The old body is checked by its identifier as well as by its cells: the same body with an
  // identifier one too high is refused, and so is a null old body.
  const unsigned int identifier = context_->GetBodyIdentifier(Cube());
  EXPECT_EQ(context_->AreOldAndNewBodyEqual(Cube(), identifier, Cube()), 1);
  EXPECT_EQ(context_->AreOldAndNewBodyEqual(Cube(), identifier + 1, Cube()), 0);
  EXPECT_EQ(context_->AreOldAndNewBodyEqual(nullptr, 0, Cube()), 0);
}

// Analyses.

TEST_F(KyrContextForFastRunPersistenceTest, MultiPADWithoutInputs_PossibleAndEmpty) {
  // No inputs means nothing has changed, so a fast run is possible. The multi-analysis still
  // exists afterwards, with size 0 rather than null.
  EXPECT_EQ(context_->ComputeMultiPAD(0, 1), KyrFastRunPossible);
  ASSERT_NE(context_->GetMultiPAD(), nullptr);
  EXPECT_EQ(context_->GetMultiPAD()->Size(), 0);
}

TEST_F(KyrContextForFastRunPersistenceTest, MultiPADTwice_ReusesTheAnalyses) {
  context_->AddInput(Cube(), Cube());
  EXPECT_EQ(context_->ComputeMultiPAD(2, 1), KyrFastRunPossible);
  ASSERT_EQ(context_->GetPADs().Size(), 1);
  // The address of the analysis is kept to compare after the second computation: the same pointer
  // shows that it was reused and not rebuilt, even though the first argument went from 2 to 0.
  void* first = context_->GetPADs()[1];
  EXPECT_EQ(context_->ComputeMultiPAD(0, 1), KyrFastRunPossible);
  ASSERT_EQ(context_->GetPADs().Size(), 1);
  EXPECT_EQ(context_->GetPADs()[1], first);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST_F(KyrContextForFastRunPersistenceTest, MultiPADOfChangedDomains_ImpossibleOrUnset) {
  context_->AddInput(Cube(), Other());
  // The second argument decides what changed domains do to the status: with 0 it stays unset, with
  // 1 the fast run becomes impossible.
  EXPECT_EQ(context_->ComputeMultiPAD(0, 0), KyrFastRunUnset);
  // A fresh context is needed because the first one keeps the analyses it has already made.
  ContextPtr forbidding(new TestContext());
  forbidding->AddInput(Cube(), Other());
  EXPECT_EQ(forbidding->ComputeMultiPAD(0, 1), KyrFastRunImpossible);
}

TEST_F(KyrContextForFastRunPersistenceTest, PADsWithoutAnalyses_EngineInternalError) {
  // Asking for the analyses before ComputeMultiPAD raises an engine error. The per-object
  // questions are milder in the same situation: they report a null and answer 0.
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { context_->GetPADs(); }), 0x2000du);
}

// Per object: every form of the three questions, on the faces of the cube against itself and
// against another cube.
struct ObjectQuestion {
  const char* name;
  // The last argument receives the position of the input pair that answered, and may be null.
  std::function<unsigned char(KyrContextForFastRunExt&, KyrVqFace*, int*)> ask;
  unsigned char sameCube;   // answer for a face of the cube analysed against itself
  unsigned char oldOfPair;  // answer for a face of the old cube analysed against the other
  unsigned char newOfPair;  // answer for a face of the other (new) cube
};

void PrintTo(const ObjectQuestion& question, std::ostream* os) { *os << question.name; }

// Returns the interface type so that the call picks the interface overload; the casts to
// KyrVqTopology in the table pick the model-object overload.
KyrTopology* TopologyOf(KyrVqFace* face) { return KyrTestModel::Itf(face); }

// Each kind of question has two rows, one per overload, with the same answers. A face is
// persistent when its cube is compared with itself, disappeared when it belongs to the old cube of
// a changed pair, and appeared when it belongs to the new one, so exactly one kind says 1 in each
// situation.
const ObjectQuestion kObjectQuestions[] = {
    {"PersistentByInterface",
     [](KyrContextForFastRunExt& c, KyrVqFace* f, int* p) {
       return c.IsPersistentForFastRun(TopologyOf(f), 0, p);
     },
     1, 0, 0},
    {"PersistentByModelObject",
     [](KyrContextForFastRunExt& c, KyrVqFace* f, int* p) {
       return c.IsPersistentForFastRun(static_cast<KyrVqTopology*>(f), 0, p);
     },
     1, 0, 0},
    {"AppearedByInterface",
     [](KyrContextForFastRunExt& c, KyrVqFace* f, int* p) {
       return c.IsAppearedForFastRun(TopologyOf(f), p);
     },
     0, 0, 1},
    {"AppearedByModelObject",
     [](KyrContextForFastRunExt& c, KyrVqFace* f, int* p) {
       return c.IsAppearedForFastRun(static_cast<KyrVqTopology*>(f), p);
     },
     0, 0, 1},
    {"DisappearedByInterface",
     [](KyrContextForFastRunExt& c, KyrVqFace* f, int* p) {
       return c.IsDisappearedForFastRun(TopologyOf(f), p);
     },
     0, 1, 0},
    {"DisappearedByModelObject",
     [](KyrContextForFastRunExt& c, KyrVqFace* f, int* p) {
       return c.IsDisappearedForFastRun(static_cast<KyrVqTopology*>(f), p);
     },
     0, 1, 0},
};

class KyrContextForFastRunObjectQuestions : public KyrContextForFastRunPersistenceTest,
                                            public ::testing::WithParamInterface<ObjectQuestion> {};

TEST_P(KyrContextForFastRunObjectQuestions, AnalysedFaces_AnswerWithThePositionOfTheirPair) {
  const ObjectQuestion& question = GetParam();
  // The other cube takes position 1, so a right answer for a face of the cube has to be 2 and
  // cannot come from a position left at its start value or stuck on the first pair.
  context_->AddInput(Other(), Other());
  context_->AddInput(Cube(), Cube());
  ASSERT_EQ(context_->ComputeMultiPAD(0, 1), KyrFastRunPossible);
  int position = -1;
  EXPECT_EQ(question.ask(*context_, cube_.faces[2], &position), question.sameCube);
  // The position is checked only for a question that answers 1.
  if (question.sameCube) {
    EXPECT_EQ(position, 2);
  }

  ContextPtr pair(new TestContext());
  pair->AddInput(Cube(), Other());
  // The pair has changed domains, so the status is not checked here; the analyses are made all the
  // same and answer the questions below.
  pair->ComputeMultiPAD(0, 0);
  EXPECT_EQ(question.ask(*pair, cube_.faces[0], nullptr), question.oldOfPair);
  EXPECT_EQ(question.ask(*pair, other_.faces[0], nullptr), question.newOfPair);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST_P(KyrContextForFastRunObjectQuestions, WithoutAnalyses_NullReportAndFalse) {
  // The context has no inputs and ComputeMultiPAD was not called. Each form then reports exactly
  // once and answers 0 instead of raising the error GetPADs raises.
  EXPECT_EQ(GetParam().ask(*context_, cube_.faces[0], nullptr), 0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
}

INSTANTIATE_TEST_SUITE_P(Forms, KyrContextForFastRunObjectQuestions,
                         ::testing::ValuesIn(kObjectQuestions),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KyrContextForFastRunPersistenceTest, NullObjectsAndOccurrences_NullReportAndFalse) {
  context_->AddInput(Cube(), Cube());
  // The analyses are made first, so that each report below comes from the null argument and not
  // from missing analyses.
  context_->ComputeMultiPAD(0, 1);
  // The casts give each null pointer a type; a bare nullptr could not choose between the overloads
  // for model objects, interfaces and occurrences.
  const std::vector<std::function<unsigned char()>> questions = {
      [&] {
        return context_->IsPersistentForFastRun(static_cast<KyrVqTopology*>(nullptr), 0, nullptr);
      },
      [&] { return context_->IsAppearedForFastRun(static_cast<KyrVqTopology*>(nullptr), nullptr); },
      [&] {
        return context_->IsDisappearedForFastRun(static_cast<KyrVqTopology*>(nullptr), nullptr);
      },
      [&] {
        return context_->IsPersistentForFastRun(static_cast<KyrSubdOccurence*>(nullptr), 0,
                                                nullptr);
      },
      [&] {
        return context_->IsAppearedForFastRun(static_cast<KyrSubdOccurence*>(nullptr), nullptr);
      },
      [&] {
        return context_->IsDisappearedForFastRun(static_cast<KyrSubdOccurence*>(nullptr), nullptr);
      },
  };
  for (std::size_t i = 0; i < questions.size(); ++i) {
    // Resetting in each turn demands exactly one report from each question, so a silent one cannot
    // be hidden by another that reports twice.
    KyrOrxnullHooks::Reset();
    EXPECT_EQ(questions[i](), 0) << i;
    EXPECT_EQ(KyrOrxnullHooks::Count(), 1) << i;
  }
}

// An engine occurrence without a model cell of its own that stands for `retrieved`, as a
// confusion limit stands for the cell of the intersection it is attached to.
class AttachedOccurrence : public KyrSubdOccurence {
 public:
  // The cell is borrowed: it belongs to the test solid and must outlive the occurrence. A null
  // cell makes an occurrence that stands for nothing.
  explicit AttachedOccurrence(KyrVqCell* retrieved) : retrieved_(retrieved) {}
  KyrVqCell* GetClass() const override { return nullptr; }
  KyrVqCell* RetrieveClass() override { return retrieved_; }
  void GetBoundaries(KyrSubdArrayOccurenceP&, int, KyrSubdBoolean, KyrSubdArrayBoolean*) override {}

 private:
  KyrVqCell* retrieved_;
};

// The three occurrence questions on an occurrence without cell of its own: from the level that
// looks the cell up, the cell it stands for answers (with the position of its analysis); below
// it, and for an occurrence that stands for nothing, a null report and FALSE.
TEST_F(KyrContextForFastRunPersistenceTest, OccurrenceWithoutOwnCell_AnswersForItsAttachedCell) {
  // The cube is second again, so a face found through the attached occurrence must give position
  // 2.
  context_->AddInput(Other(), Other());
  context_->AddInput(Cube(), Cube());
  ASSERT_EQ(context_->ComputeMultiPAD(0, 1), KyrFastRunPossible);
  ForgetOwedMembersMet();
  AttachedOccurrence attached(cube_.faces[1]);
  AttachedOccurrence detached(nullptr);
  struct Level {
    const char* name;
    int level;  // 0: the current configuration
    bool looksUp;
  };
  // The last two rows stand on either side of the switch: the level itself looks the attached cell
  // up, one less does not. Level 0 is not a real level here but selects the default configuration.
  const Level levels[] = {
      {"Current", 0, true},
      {"AtTheLevel", KyrOrxVersionLevel_BooleanFastRun_LBConfusionTreatment, true},
      {"Below", KyrOrxVersionLevel_BooleanFastRun_LBConfusionTreatment - 1, false},
  };
  for (const Level& row : levels) {
    KyrSoftwareConfiguration* configuration =
        row.level ? new KyrSoftwareConfiguration(row.level) : new KyrSoftwareConfiguration();
    auto* op = new KyrTestOperator(&factory_, KyrTopData(configuration));
    // Only the operator changes from row to row, and with it the configuration the context reads.
    // The analyses were made once before the loop and serve every row.
    context_->SetOperator(op);
    KyrOrxnullHooks::Reset();
    int position = -1;
    EXPECT_EQ(context_->IsPersistentForFastRun(&attached, 1, &position), row.looksUp ? 1 : 0)
        << row.name;
    if (row.looksUp) {
      EXPECT_EQ(position, 2) << row.name;
    }
    // A persistent face answers 0 to both questions, which is also the answer when no cell is
    // found. The report count below tells the two apart: 0 when the cell was looked up, 3 when
    // each of the three questions met a null.
    EXPECT_EQ(context_->IsAppearedForFastRun(&attached, nullptr), 0) << row.name;
    EXPECT_EQ(context_->IsDisappearedForFastRun(&attached, nullptr), 0) << row.name;
    EXPECT_EQ(KyrOrxnullHooks::Count(), row.looksUp ? 0 : 3) << row.name;
    KyrOrxnullHooks::Reset();
    // The lookup also returns null for this occurrence, so even the levels that look the cell up
    // report once and answer 0.
    EXPECT_EQ(context_->IsPersistentForFastRun(&detached, 1, nullptr), 0) << row.name;
    EXPECT_EQ(KyrOrxnullHooks::Count(), 1) << row.name;
    // The context must let go of the operator before it is released, since the same context goes
    // on to the next row.
    context_->SetOperator(nullptr);
    op->Release();
    configuration->Release();
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// Journals and results, against the cube analysed against itself: its cells are persistent,
// the other cube's are not.
class KyrContextForFastRunJournals : public KyrContextForFastRunPersistenceTest {
 protected:
  void SetUp() override {
    // The base SetUp builds the cubes and resets the report count, so it has to come before the
    // inputs are added.
    KyrContextForFastRunPersistenceTest::SetUp();
    context_->AddInput(Cube(), Cube());
    context_->ComputeMultiPAD(0, 1);
  }
  KyrOrxJournalList journal_;
};

struct JournalCase {
  const char* name;
  // Receives the journal to fill, then the analysed cube, then the other cube whose cells no
  // analysis calls persistent.
  std::function<void(KyrOrxJournalList&, const KyrTestBrep::Solid&, const KyrTestBrep::Solid&)>
      fill;
  unsigned char persistent;
  int produced;  // size of the table of produced objects (-1: no table handed back)
};

void PrintTo(const JournalCase& c, std::ostream* os) { *os << c.name; }

using Solid = KyrTestBrep::Solid;
// A journal is persistent when the first objects of its creations, modifications and subdivisions
// are. Deletions and keeps are passed over even when they name changed faces. The copy and
// beyond-keep rows name a persistent parent and are still refused, so there the item type alone
// decides.
const JournalCase kJournalCases[] = {
    {"Empty", [](KyrOrxJournalList&, const Solid&, const Solid&) {}, 1, 0},
    {"DeletionAndKeepOnly",
     [](KyrOrxJournalList& j, const Solid&, const Solid& other) {
       j.ReportDeletion(List({other.faces[0]}));
       j.ReportKeeping(Obj(other.faces[1]));
     },
     1, 0},
    {"ModificationOfPersistentFaces",
     [](KyrOrxJournalList& j, const Solid& cube, const Solid& other) {
       // Both items start from faces of the analysed cube. Their last objects make up the table:
       // two from the modification and one from the creation, 3 in all.
       j.ReportUnspecModify(List({cube.faces[0]}), List({other.faces[0], other.faces[1]}));
       j.ReportCreation(List({cube.faces[1]}), Obj(other.faces[2]));
     },
     1, 3},
    {"CreationFromChangedFace",
     [](KyrOrxJournalList& j, const Solid& cube, const Solid& other) {
       // One changed parent is enough to refuse the item, although the other parent is persistent.
       j.ReportCreation(List({cube.faces[1], other.faces[0]}), Obj(other.faces[2]));
     },
     0, -1},
    {"SubdivisionOfChangedFace",
     [](KyrOrxJournalList& j, const Solid&, const Solid& other) {
       j.Report(KyrOrxJournal::Subdivision, List({other.faces[0]}), List({other.faces[1]}));
     },
     0, -1},
    {"CopyItem",
     [](KyrOrxJournalList& j, const Solid& cube, const Solid& other) {
       j.Report(22, List({cube.faces[0]}), List({other.faces[0]}));
     },
     0, -1},
    {"TypeBeyondKeep",
     [](KyrOrxJournalList& j, const Solid& cube, const Solid& other) {
       j.Report(28, List({cube.faces[0]}), List({other.faces[0]}));
     },
     0, -1},
};

class KyrContextForFastRunJournalCases : public KyrContextForFastRunJournals,
                                         public ::testing::WithParamInterface<JournalCase> {};

TEST_P(KyrContextForFastRunJournalCases, PersistentJournal_AndItsProducedObjects) {
  const JournalCase& c = GetParam();
  c.fill(journal_, cube_, other_);
  // Starts null so that a refused journal can be seen to hand back no table. A table that is
  // handed back belongs to the caller, hence the delete below, which does nothing on null.
  KyrOrxHashTable* produced = nullptr;
  EXPECT_EQ(context_->IsAPersistentJournalForFastRun(&journal_, &produced), c.persistent);
  if (c.produced < 0) {
    EXPECT_EQ(produced, nullptr);
  } else {
    ASSERT_NE(produced, nullptr);
    EXPECT_EQ(produced->Size(), c.produced);
  }
  delete produced;
  // The table is optional, and leaving it out must not change the verdict.
  EXPECT_EQ(context_->IsAPersistentJournalForFastRun(&journal_, nullptr), c.persistent);
}

INSTANTIATE_TEST_SUITE_P(Journals, KyrContextForFastRunJournalCases,
                         ::testing::ValuesIn(kJournalCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KyrContextForFastRunJournals, PersistentResult_ProducedOrPersistentCells) {
  // Without a journal only persistent cells are accepted: the cube analysed against itself passes,
  // the other cube does not.
  EXPECT_EQ(context_->IsAPersistentResultForFastRun(Cube(), nullptr), 1);
  EXPECT_EQ(context_->IsAPersistentResultForFastRun(Other(), nullptr), 0);
  // The journal produces every face of the other cube: the other cube is then accepted.
  KyrListPtrKyrIOrxObject produced;
  // Naming the six faces is enough for the other cube to be accepted; its edges and vertices are
  // not listed in the journal.
  for (KyrVqFace* face : other_.faces) produced.Append(Obj(face));
  journal_.ReportUnspecModify(List({cube_.faces[0]}), produced);
  EXPECT_EQ(context_->IsAPersistentResultForFastRun(Other(), &journal_), 1);
  KyrOrxJournalList changed;
  // The parent is now a face of the other cube, so the journal itself is not persistent. That
  // alone refuses the result, even for the cube that passed without a journal.
  changed.ReportUnspecModify(List({other_.faces[0]}), produced);
  EXPECT_EQ(context_->IsAPersistentResultForFastRun(Cube(), &changed), 0);
}

// Journals that produce something, at the level below and from the level at which an item
// without first objects counts.
struct ContentCase {
  const char* name;
  int type;
  bool firsts;
  bool lasts;
  // Puts the item in a journal inserted into the one being asked, so the search has to go down a
  // level.
  bool nested;
  bool inactive;
  // The expected answers just below the configuration level and exactly at it; a row where the two
  // differ shows what the level changes.
  unsigned char older;
  unsigned char newer;
};

void PrintTo(const ContentCase& c, std::ostream* os) { *os << c.name; }

class KyrContextForFastRunJournalContent : public KyrContextForFastRunPersistenceTest,
                                           public ::testing::WithParamInterface<ContentCase> {};

TEST_P(KyrContextForFastRunJournalContent, ContainsSomething_ByLevel) {
  const ContentCase& c = GetParam();
  KyrOrxJournalList journal;
  KyrOrxJournalList* target = &journal;
  if (c.nested) {
    target = new KyrOrxJournalList();
    journal.InsertJournal(target);
  }
  // Absent objects are passed as empty lists, so the item always exists and only its content
  // varies.
  KyrOrxJournalItem* item =
      target->Report(c.type, c.firsts ? List({cube_.faces[0]}) : KyrListPtrKyrIOrxObject(),
                     c.lasts ? List({cube_.faces[1]}) : KyrListPtrKyrIOrxObject());
  if (c.inactive) item->SetActiveMode(0);
  // The two configurations are one level apart, so any difference between the answers comes from
  // this switch alone.
  auto* older =
      new KyrSoftwareConfiguration(KyrOrxVersionLevel_Smartification_NoParentDoesntMeanEmpty - 1);
  auto* newer =
      new KyrSoftwareConfiguration(KyrOrxVersionLevel_Smartification_NoParentDoesntMeanEmpty);
  EXPECT_EQ(KyrContextForFastRunExt::JournalContainsSomething(*older, journal), c.older);
  EXPECT_EQ(KyrContextForFastRunExt::JournalContainsSomething(*newer, journal), c.newer);
  older->Release();
  newer->Release();
}

// Last objects are required at both levels, and first objects only below the switch: an absorption
// or creation with children but no parents goes from 0 to 1. Deletions, keeps and inactive items
// count at neither level, even with both lists filled.
const ContentCase kContentCases[] = {
    {"ModificationWithBoth", 23, true, true, false, false, 1, 1},
    {"FirstsWithoutLasts", 24, true, false, false, false, 0, 0},
    {"LastsWithoutFirsts", 25, false, true, false, false, 0, 1},
    {"CreationWithoutParent", 21, false, true, false, false, 0, 1},
    {"DeletionWithBoth", 26, true, true, false, false, 0, 0},
    {"KeepWithBoth", 27, true, true, false, false, 0, 0},
    {"NestedModification", 23, true, true, true, false, 1, 1},
    {"InactiveModification", 23, true, true, false, true, 0, 0},
};

INSTANTIATE_TEST_SUITE_P(Items, KyrContextForFastRunJournalContent,
                         ::testing::ValuesIn(kContentCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Domain kinds.
TEST(KyrContextForFastRunDomainKinds, AllowedKinds_ByBody) {
  KyrGeoFactory factory;
  KyrTestBrep solid(factory);
  solid.MakeClosedCube();
  KyrTestBrep wire(factory);
  wire.MakeWire();
  KyrTestBrep skin(factory);
  skin.MakeOpenShell();
  struct Row {
    const char* name;
    KyrBody* body;
    unsigned char lumps, shells, wires, vertices, expected;
  };
  // Each flag allows one kind of domain, and the body passes when every kind it holds is allowed.
  // Flags for kinds it does not hold change nothing: the solid passes with lumps alone and fails
  // with everything but lumps.
  const Row rows[] = {
      {"SolidWithoutLumps", solid.BodyItf(), 0, 1, 1, 1, 0},
      {"SolidWithLumps", solid.BodyItf(), 1, 0, 0, 0, 1},
      {"WireEverythingAllowed", wire.BodyItf(), 1, 1, 1, 1, 1},
      {"WireWithoutWires", wire.BodyItf(), 1, 1, 0, 1, 0},
      {"SkinWithoutShells", skin.BodyItf(), 1, 0, 1, 1, 0},
      {"SkinWithShells", skin.BodyItf(), 0, 1, 0, 0, 1},
      {"NullBody", nullptr, 1, 1, 1, 1, 0},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(KyrContextForFastRunExt::CheckDomainDimension(row.body, row.lumps, row.shells,
                                                            row.wires, row.vertices),
              row.expected)
        << row.name;
  }
}

// Orphan creations of the old journal.
TEST_F(KyrContextForFastRunPersistenceTest, OrphanCreation_FastRunImpossible) {
  KyrOrxJournalList journal;
  // This creation names a parent, so it is no orphan and the status stays unset.
  journal.ReportCreation(List({cube_.faces[0]}), Obj(other_.faces[0]));
  context_->SetOldResult(Other(), &journal, 1);
  context_->CheckNoOrphanCreationInOldJournal();
  EXPECT_EQ(context_->GetStatus(), KyrFastRunUnset);

  journal.ReportCreation(KyrListPtrKyrIOrxObject(), Obj(other_.faces[1]));
  // The context works on its own copy of the journal, so the item just added stays unseen until
  // the old result is set again.
  context_->SetOldResult(Other(), &journal, 1);
  context_->CheckNoOrphanCreationInOldJournal();
  EXPECT_EQ(context_->GetStatus(), KyrFastRunImpossible);
  EXPECT_EQ(std::string(context_->GetInfoOnFastRunImpossible().CastToCharPtr()),
            "Fast run forbidden because the old journal contains orphan creation items.");
}

// Completion of the old journal.

TEST_F(KyrContextForFastRunPersistenceTest, ReportingTypes_SortedByDeclaration) {
  // The two inputs are crossed, each cube old in one pair and new in the other. This lets the test
  // tell sorting by new input from sorting by the body itself.
  context_->AddInput(Cube(), Other());
  context_->AddInput(Other(), Cube());
  KyrListPtrKyrBody copied;
  KyrListPtrKyrBody notCopied;
  // Without operator nothing is declared: every input counts as copied.
  EXPECT_EQ(context_->GetNewInputsByReportingType(copied, notCopied), 1);
  EXPECT_EQ(copied.Size(), 2);
  EXPECT_EQ(notCopied.Size(), 0);

  Serve({{Other(), KyrTopCheckJournalType_CopyMode}, {Cube(), KyrTopCheckJournalType_NoCopyMode}});
  // Only this list needs emptying: the first call put both inputs in it and none in the other.
  copied.RemoveAll();
  context_->GetNewInputsByReportingType(copied, notCopied);
  ASSERT_EQ(copied.Size(), 1);
  ASSERT_EQ(notCopied.Size(), 1);
  EXPECT_EQ(copied[1], Other());
  EXPECT_EQ(notCopied[1], Cube());
  // The old inputs follow the type of the new input at their position.
  copied.RemoveAll();
  notCopied.RemoveAll();
  // Position 1 has the other cube as new input, declared as copied, so the old cube there counts
  // as copied too, although the cube itself is declared as not copied. Position 2 is the reverse.
  context_->GetOldInputsByReportingType(copied, notCopied);
  ASSERT_EQ(copied.Size(), 1);
  ASSERT_EQ(notCopied.Size(), 1);
  EXPECT_EQ(copied[1], Cube());
  EXPECT_EQ(notCopied[1], Other());
}

TEST_F(KyrContextForFastRunPersistenceTest, CopiedInputGone_OneDeletionOfItsFaces) {
  Serve({{Cube(), KyrTopCheckJournalType_CopyMode}});
  context_->AddInput(Cube(), Cube());
  KyrOrxJournalList journal;
  // The old result is the other cube, so none of the six faces of the input survives in it. With a
  // copied input the faces that are gone are gathered in one deletion item, read as "26:6".
  context_->SetOldResult(Other(), &journal, 1);
  context_->ContextJournalCompletion(0);
  EXPECT_EQ(Items(*context_->GetOldJournal(1)), std::vector<std::string>{"26:6"});
  EXPECT_TRUE(Items(journal).empty());  // the context completes its own copy
}

TEST_F(KyrContextForFastRunPersistenceTest, NotCopiedInputInResult_KeepOfEachFace) {
  Serve({{Cube(), KyrTopCheckJournalType_NoCopyMode}});
  context_->AddInput(Cube(), Cube());
  KyrOrxJournalList journal;
  // One of the six faces is already kept, so completion adds five keeps: 1 + 5 gives the six texts
  // expected. Unlike the deletion of a copied input, each face gets an item of its own.
  journal.ReportKeeping(Obj(cube_.faces[0]));
  context_->SetOldResult(Cube(), &journal, 1);
  context_->ContextJournalCompletion(0);
  // The face already kept is not kept again.
  EXPECT_EQ(Items(*context_->GetOldJournal(1)),
            (std::vector<std::string>{"27:1", "27:1", "27:1", "27:1", "27:1", "27:1"}));
  // Done once: a second completion adds nothing.
  context_->ContextJournalCompletion(0);
  EXPECT_EQ(Items(*context_->GetOldJournal(1)).size(), 6u);
}

TEST_F(KyrContextForFastRunPersistenceTest, FollowedCells_CompletionFromThemOnly) {
  Serve({{Cube(), KyrTopCheckJournalType_CopyMode}, {Other(), KyrTopCheckJournalType_NoCopyMode}});
  // Two faces are followed in each cube. The four others must not show up in the completed
  // journal, although they belong to the input bodies.
  KyrListPtrKyrCell cubeCells;
  cubeCells.Append(static_cast<KyrCell*>(KyrTestModel::Itf(cube_.faces[0])));
  cubeCells.Append(static_cast<KyrCell*>(KyrTestModel::Itf(cube_.faces[1])));
  KyrListPtrKyrCell otherCells;
  otherCells.Append(static_cast<KyrCell*>(KyrTestModel::Itf(other_.faces[0])));
  otherCells.Append(static_cast<KyrCell*>(KyrTestModel::Itf(other_.faces[1])));
  KyrOrxBodyAndCells cubeInput(Cube(), cubeCells);
  KyrOrxBodyAndCells otherInput(Other(), otherCells);
  context_->AddInput(cubeInput, Cube());
  context_->AddInput(otherInput, Other());
  // The result holds the first face of each input.
  KyrListPtrKyrCell resultCells;
  // The cells listed here decide what the result holds, not the body passed with them, which
  // contains no face of the first cube. The lists count from 1, so these are the faces[0] of each
  // cube. The first is copied and still present, so it gives no item, and neither does the second
  // followed face of the other cube, which is not copied and absent.
  resultCells.Append(cubeCells[1]);
  resultCells.Append(otherCells[1]);
  KyrOrxBodyAndCells result(Other(), resultCells);
  KyrOrxJournalList journal;
  context_->SetOldResult(result, &journal);
  // Completion works from the followed cells only when they are defined for the inputs and the old
  // result alike, so this is checked before completing.
  ASSERT_EQ(context_->AreFollowedCellsDefined(), 1);
  context_->ContextJournalCompletion(0);
  // The second followed face of the copied cube is deleted; the first followed face of the
  // not-copied input is kept.
  EXPECT_EQ(Items(*context_->GetOldJournal(1)), (std::vector<std::string>{"27:1", "26:1"}));
}

TEST_F(KyrContextForFastRunPersistenceTest, FollowedCellsMissingForOneInput_NotDefined) {
  KyrListPtrKyrCell cells;
  cells.Append(static_cast<KyrCell*>(KyrTestModel::Itf(cube_.faces[0])));
  KyrOrxBodyAndCells cubeInput(Cube(), cells);
  context_->AddInput(cubeInput, Cube());
  // An input with cells is not enough; the old result must bring its own. Later, one more input
  // without cells turns the answer back to 0 for the whole context.
  EXPECT_EQ(context_->AreFollowedCellsDefined(), 0);  // no cells for the old result
  KyrOrxBodyAndCells result(Cube(), cells);
  context_->SetOldResult(result, nullptr);
  EXPECT_EQ(context_->AreFollowedCellsDefined(), 1);
  context_->AddInput(Other(), Other());
  EXPECT_EQ(context_->AreFollowedCellsDefined(), 0);
}

TEST_F(KyrContextForFastRunPersistenceTest, MultiResultContext_CompletionRefused) {
  KyrOrxJournalList journal;
  journal.ReportKeeping(Obj(cube_.faces[0]));
  // Creates internal contexts for the IDs 2 and 3, of which only 2 receives a result and a
  // journal.
  context_->SetNbOldResults(2);
  context_->SetOldResult(Cube(), &journal, 2);
  // The refusal marks the fast run impossible with a reason and leaves the journal alone: its
  // single keep is still the only item afterwards.
  context_->ContextJournalCompletion(0);
  EXPECT_EQ(context_->GetStatus(), KyrFastRunImpossible);
  EXPECT_EQ(std::string(context_->GetInfoOnFastRunImpossible().CastToCharPtr()),
            "Fast run forbidden because we're not able yet to do journal completion on a "
            "multi-result context.");
  EXPECT_EQ(Items(*context_->GetOldJournal(2)).size(), 1u);
}

TEST_F(KyrContextForFastRunPersistenceTest, SimulatedNaming_NoDeletionNorKeepAndCellsToFollow) {
  context_->AddInput(Cube(), Cube());
  // One item of each of three kinds, so the check below shows which ones the simulation drops: the
  // deletion and the keep go, and the modification stays as "23:1".
  KyrOrxJournalList journal(configuration_);
  journal.ReportDeletion(List({cube_.faces[0]}));
  journal.ReportUnspecModify(List({cube_.faces[1]}), List({other_.faces[1]}));
  journal.ReportKeeping(Obj(cube_.faces[2]));
  context_->SetOldResult(Other(), &journal, 1);
  context_->SimulateGNBehaviorOnOldJournal();
  EXPECT_EQ(Items(*context_->GetOldJournal(1)), std::vector<std::string>{"23:1"});
  ASSERT_EQ(context_->GetOldInputList().Size(), 1);
  // The bodies of the input pair and of the old result stay the same. The simulation only adds
  // cells to follow, six for the input and six for the result.
  EXPECT_EQ(context_->GetOldInputList()[1], Cube());
  EXPECT_EQ(context_->GetNewInputList()[1], Cube());
  ASSERT_NE(context_->GetOldInputFollowedCells(1), nullptr);
  EXPECT_EQ(context_->GetOldInputFollowedCells(1)->Size(), 6);  // the faces of the cube
  EXPECT_EQ(context_->GetOldResult(1), Other());
  ASSERT_NE(context_->GetOldOutputFollowedCells(), nullptr);
  EXPECT_EQ(context_->GetOldOutputFollowedCells()->Size(), 6);
  EXPECT_EQ(context_->AreFollowedCellsDefined(), 1);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  // Followed cells are there now: simulating again is a misuse and changes nothing.
  context_->SimulateGNBehaviorOnOldJournal();
  // The count was 0 after the first simulation, so this single report comes from the second call.
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  EXPECT_EQ(context_->GetOldInputFollowedCells(1)->Size(), 6);
}

TEST_F(KyrContextForFastRunPersistenceTest, FacesOfOldJournal_ReadByTheJournalUtilities) {
  // The configuration is reached through the operator, so without one the question reports and
  // answers null.
  EXPECT_EQ(context_->GetCreatedFacesFromJournal(), nullptr);  // no operator, no configuration
  EXPECT_GE(KyrOrxnullHooks::Count(), 1);
  // No input is declared; the operator is there only to give the context its configuration.
  Serve({});
  context_->AddInput(Cube(), Cube());
  KyrOrxJournalList journal;
  journal.ReportCreation(List({cube_.faces[0]}), Obj(other_.faces[0]));
  journal.ReportUnspecModify(List({cube_.faces[1]}), List({other_.faces[1]}));
  journal.ReportDeletion(List({cube_.faces[2]}));
  journal.ReportDeletion(List({other_.faces[3]}));  // not a face of the old inputs
  context_->SetOldResult(Other(), &journal, 1);
  ASSERT_NE(context_->GetCreatedFacesFromJournal(), nullptr);
  // Only the last object of the creation counts as created; the child of the modification does
  // not.
  EXPECT_EQ(context_->GetCreatedFacesFromJournal()->Size(), 1);
  ASSERT_NE(context_->GetModifiedFacesFromJournal(), nullptr);
  EXPECT_EQ(context_->GetModifiedFacesFromJournal()->Size(), 2);
  ASSERT_NE(context_->GetDeletedFacesFromJournal(), nullptr);
  // Two deletions are in the journal, but one names a face of the other cube, which is no old
  // input, so 1 remains.
  EXPECT_EQ(context_->GetDeletedFacesFromJournal()->Size(), 1);
  ASSERT_NE(context_->GetOrigineFacesFromJournal(), nullptr);
  EXPECT_EQ(context_->GetOrigineFacesFromJournal()->Size(), 2);
}

}  // namespace
