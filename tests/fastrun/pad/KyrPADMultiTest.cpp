// Several analyses held together: the class of an object over all of them with and without the
// sharing mode, the position of the analysis that answered, and the lists of elements per
// analysis.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "KyrMultiPAD.h"
#include "KyrOrxnull.h"
#include "KyrPAD.h"
#include "KyrPADTestBodies.h"
#include "KyrRawColl.h"

namespace {

// The objects the cases ask about.
enum Which { kReplaced, kReplacement, kKept, kNone };

// Analysis 1: the cube against itself; analysis 2: the cube against its copy with the face
// x = 1 replaced. The face x = 1 is persistent for the first and disappeared for the second.
class KyrPADMultiFixture {
 protected:
  KyrPADTestBodies bodies_;
  KyrVqFace* replacement_ = bodies_.MakeReplacementOfFace5();
  KyrMultiPAD multi_;

  KyrPADMultiFixture() {
    auto* same = new KyrPAD(bodies_.CubeBody(), bodies_.CubeBody());
    auto* changed = new KyrPAD(bodies_.CubeBody(), bodies_.MakeCopyWithFace5Replaced(replacement_));
    same->Run();
    changed->Run();
    multi_.Append(same);
    multi_.Append(changed);
  }

  KyrTopology* Object(int which) {
    switch (which) {
      case kReplaced:
        return bodies_.Face(5);
      case kReplacement:
        return KyrPADTestBodies::Itf(replacement_);
      case kKept:
        return bodies_.Face(0);
      default:
        return nullptr;
    }
  }
};

struct ClassCase {
  const char* name;
  int object;
  unsigned char sharing;
  int persistent, persistentIndex;
  int appeared, appearedIndex;
  int disappeared, disappearedIndex;
};

void PrintTo(const ClassCase& c, std::ostream* os) { *os << c.name; }

class KyrPADMultiClassTest : public KyrPADMultiFixture,
                             public ::testing::TestWithParam<ClassCase> {};

TEST_P(KyrPADMultiClassTest, Queries_AnswerTheClassAndTheAnalysis) {
  const ClassCase& c = GetParam();
  multi_.SetSharingMode(c.sharing);
  KyrTopology* object = Object(c.object);
  int index = -1;
  EXPECT_EQ(multi_.IsPersistent(object, &index), c.persistent);
  EXPECT_EQ(index, c.persistentIndex);
  EXPECT_EQ(multi_.IsAppeared(object, &index), c.appeared);
  EXPECT_EQ(index, c.appearedIndex);
  EXPECT_EQ(multi_.IsDisappeared(object, &index), c.disappeared);
  EXPECT_EQ(index, c.disappearedIndex);
  EXPECT_EQ(multi_.Is(KyrPAD_Persistent, object), c.persistent);
  EXPECT_EQ(multi_.Is(KyrPAD_Appeared, object), c.appeared);
  EXPECT_EQ(multi_.Is(KyrPAD_Disappeared, object), c.disappeared);
  EXPECT_EQ(multi_.IsAnything(object), c.persistent || c.appeared || c.disappeared);
}

// The analyses are searched from the last; in sharing mode a failed search of the class leaves
// the index of the persistent search.
const ClassCase kClassCases[] = {
    {"ReplacedFace", kReplaced, 0, 1, 1, 0, 0, 1, 2},
    {"ReplacedFaceShared", kReplaced, 1, 0, 1, 1, 1, 1, 2},
    {"Replacement", kReplacement, 0, 0, 0, 1, 2, 0, 0},
    {"ReplacementShared", kReplacement, 1, 0, 0, 1, 2, 0, 0},
    {"KeptFace", kKept, 0, 1, 2, 0, 0, 0, 0},
    {"KeptFaceShared", kKept, 1, 1, 2, 0, 2, 0, 2},
    {"NullObject", kNone, 1, 0, 0, 0, 0, 0, 0},
};

INSTANTIATE_TEST_SUITE_P(Cases, KyrPADMultiClassTest, ::testing::ValuesIn(kClassCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct ListCase {
  const char* name;
  unsigned char sharing;
  int comparison;
  int padIndex;
  int count;
  bool holdsReplaced;  // the face x = 1 is in the list
};

void PrintTo(const ListCase& c, std::ostream* os) { *os << c.name; }

class KyrPADMultiListTest : public KyrPADMultiFixture, public ::testing::TestWithParam<ListCase> {};

TEST_P(KyrPADMultiListTest, GetAllCells_ListsTheFacesOfOneAnalysis) {
  const ListCase& c = GetParam();
  multi_.SetSharingMode(c.sharing);
  KyrRawCollPV out;
  out.Append(nullptr);  // lists are appended to
  multi_.GetAllCells(out, KyrPAD_Face, 0, c.padIndex, c.comparison);
  ASSERT_EQ(out.Size(), 1 + c.count);
  EXPECT_EQ(out.Locate(Object(kReplaced)) != 0, c.holdsReplaced);
}

const ListCase kListCases[] = {
    {"PersistentOfFirst", 0, KyrPAD_Persistent, 1, 6, true},
    {"PersistentOfSecond", 0, KyrPAD_Persistent, 2, 5, false},
    {"PersistentOfFirstShared", 1, KyrPAD_Persistent, 1, 5, false},
    {"DisappearedOfSecond", 0, KyrPAD_Disappeared, 2, 1, true},
    {"DisappearedOfFirst", 0, KyrPAD_Disappeared, 1, 0, false},
    {"DisappearedOfFirstShared", 1, KyrPAD_Disappeared, 1, 1, true},
    {"AppearedOfFirstShared", 1, KyrPAD_Appeared, 1, 1, true},
    {"AppearedOfSecondShared", 1, KyrPAD_Appeared, 2, 1, false},
    {"NoAnalysisZero", 0, KyrPAD_Persistent, 0, 0, false},
    {"NoAnalysisThree", 1, KyrPAD_Appeared, 3, 0, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, KyrPADMultiListTest, ::testing::ValuesIn(kListCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Answers asked once, then the collection or one of its analyses changes, then asked again:
// every second answer must be the one the analyses give now, never a kept answer of the first
// round (the cube's cells, its copy's cells and the two extra faces, each class with its index).
enum Change {
  kDuplicationRecorded,
  kDuplicatedAsRemovedSwitchedOff,
  kAnalysisAppended,
  kAnalysisReplacedInPlace,
  kSharingSwitchedOn,
  kNoChange
};

struct ChangeCase {
  const char* name;
  unsigned char sharing;
  Change change;
  int object;  // asked in both rounds; its answers after the change follow
  int persistent, persistentIndex;
  int appeared, appearedIndex;
  int disappeared, disappearedIndex;
};

void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }

class KyrPADMultiKeptAnswersTest : public KyrPADMultiFixture,
                                   public ::testing::TestWithParam<ChangeCase> {
 protected:
  KyrVqFace* copy_ =
      bodies_.brep.MakeFace(KyrMathPoint(0, 0, 5), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
                            {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});

  struct Answer {
    int value, index;
    bool operator==(const Answer& other) const {
      return value == other.value && index == other.index;
    }
  };

  // Every object asked: the cells of the cube and of its copy, the replacement and the copy face.
  std::vector<KyrTopology*> Objects() {
    std::vector<KyrTopology*> objects;
    for (KyrBody* body : {bodies_.CubeBody(), multi_.GetPAD(2)->GetNewBody()})
      for (short d = 0; d <= 3; ++d) {
        KyrListPtrKyrCell cells = KyrPADTestBodies::CellsOf(body, d);
        for (int i = 1; i <= cells.Size(); ++i) objects.push_back(cells[i]);
      }
    objects.push_back(Object(kReplacement));
    objects.push_back(KyrPADTestBodies::Itf(copy_));
    return objects;
  }

  // The search of one class over the analyses as they are now, from the last to the first.
  Answer Search(int comparison, KyrTopology* object) {
    for (int i = multi_.Size(); i >= 1; --i) {
      KyrPAD* pad = multi_.GetPAD(i);
      if (pad && pad->Is(comparison, object, pad->GetAutomaticReRun())) return {1, i};
    }
    return {0, 0};
  }

  // The three answers of the collection, with the sharing mode's rule applied to the searches.
  std::vector<Answer> Expected(KyrTopology* object) {
    const Answer persistent = Search(KyrPAD_Persistent, object);
    const Answer appeared = Search(KyrPAD_Appeared, object);
    const Answer disappeared = Search(KyrPAD_Disappeared, object);
    if (!multi_.GetSharingMode()) return {persistent, appeared, disappeared};
    const bool changed = appeared.value || disappeared.value;
    return {
        {persistent.value && !changed, persistent.index},
        appeared.value ? appeared : Answer{persistent.value && disappeared.value, persistent.index},
        disappeared.value ? disappeared
                          : Answer{persistent.value && appeared.value, persistent.index}};
  }

  std::vector<Answer> Asked(KyrTopology* object) {
    std::vector<Answer> answers(3);
    answers[0].value = multi_.IsPersistent(object, &answers[0].index);
    answers[1].value = multi_.IsAppeared(object, &answers[1].index);
    answers[2].value = multi_.IsDisappeared(object, &answers[2].index);
    return answers;
  }

  void Make(Change change) {
    switch (change) {
      case kDuplicationRecorded:
        for (int i = 1; i <= 2; ++i)
          multi_.GetPAD(i)->IntegrateDuplication(bodies_.cube.faces[0], copy_, 1);
        break;
      case kDuplicatedAsRemovedSwitchedOff:
        for (int i = 1; i <= 2; ++i) multi_.GetPAD(i)->SetNoConsiderDuplicatedAsRemoved(1);
        break;
      case kAnalysisAppended: {
        auto* turned = new KyrPAD(multi_.GetPAD(2)->GetNewBody(), bodies_.CubeBody());
        turned->Run();
        multi_.Append(turned);
        break;
      }
      case kAnalysisReplacedInPlace: {
        // The new analysis is made right after the old one is deleted, so it may well take its
        // address.
        delete multi_.GetPAD(2);
        multi_.Set(2, nullptr);
        auto* same = new KyrPAD(bodies_.CubeBody(), bodies_.CubeBody());
        same->Run();
        multi_.Set(2, same);
        break;
      }
      case kSharingSwitchedOn:
        multi_.SetSharingMode(1);
        break;
      case kNoChange:
        break;
    }
  }
};

TEST_P(KyrPADMultiKeptAnswersTest, AskedAgainAfterAChange_AnswersAsTheAnalysesNowDo) {
  const ChangeCase& c = GetParam();
  if (c.change == kDuplicatedAsRemovedSwitchedOff) Make(kDuplicationRecorded);
  multi_.SetSharingMode(c.sharing);
  const std::vector<KyrTopology*> objects = Objects();
  for (KyrTopology* object : objects) EXPECT_TRUE(Asked(object) == Expected(object));
  KyrBody* copyBody = multi_.GetPAD(2)->GetNewBody();
  copyBody->AddRef();  // the copy's cells stay asked when its analysis is replaced
  Make(c.change);
  for (size_t i = 0; i < objects.size(); ++i)
    EXPECT_TRUE(Asked(objects[i]) == Expected(objects[i])) << "object " << i;
  const std::vector<Answer> answers = Asked(Object(c.object));
  EXPECT_EQ(answers[0].value, c.persistent);
  EXPECT_EQ(answers[0].index, c.persistentIndex);
  EXPECT_EQ(answers[1].value, c.appeared);
  EXPECT_EQ(answers[1].index, c.appearedIndex);
  EXPECT_EQ(answers[2].value, c.disappeared);
  EXPECT_EQ(answers[2].index, c.disappearedIndex);
  copyBody->Release();
}

// Before any change the kept face is persistent in both analyses (found in the second) and the
// replaced face persistent in the first and disappeared in the second.
const ChangeCase kChangeCases[] = {
    {"NoChange", 0, kNoChange, kKept, 1, 2, 0, 0, 0, 0},
    {"DuplicationRecorded", 0, kDuplicationRecorded, kKept, 0, 0, 0, 0, 0, 0},
    {"DuplicationRecordedShared", 1, kDuplicationRecorded, kKept, 0, 0, 0, 0, 0, 0},
    {"DuplicatedAsRemovedSwitchedOff", 0, kDuplicatedAsRemovedSwitchedOff, kKept, 1, 2, 0, 0, 0, 0},
    {"AnalysisAppended", 0, kAnalysisAppended, kReplaced, 1, 1, 1, 3, 1, 2},
    {"AnalysisAppendedShared", 1, kAnalysisAppended, kReplaced, 0, 1, 1, 3, 1, 2},
    {"AnalysisReplacedInPlace", 0, kAnalysisReplacedInPlace, kReplaced, 1, 2, 0, 0, 0, 0},
    {"SharingSwitchedOn", 0, kSharingSwitchedOn, kReplaced, 0, 1, 1, 1, 1, 2},
};

INSTANTIATE_TEST_SUITE_P(Cases, KyrPADMultiKeptAnswersTest, ::testing::ValuesIn(kChangeCases),
                         [](const auto& info) { return std::string(info.param.name); });

class KyrPADMultiTest : public KyrPADMultiFixture, public ::testing::Test {};

TEST_F(KyrPADMultiTest, GetPAD_AnswersTheAnalysisAtItsPosition) {
  EXPECT_EQ(multi_.GetPAD(0), nullptr);
  EXPECT_EQ(multi_.GetPAD(3), nullptr);
  ASSERT_NE(multi_.GetPAD(2), nullptr);
  EXPECT_EQ(multi_.GetPAD(2)->GetNbElements(KyrPAD_Appeared, KyrPAD_Face), 1);
}

TEST_F(KyrPADMultiTest, Misuse_IsReportedAndStillActs) {
  long before = KyrOrxnullHooks::Count();
  EXPECT_EQ(multi_.Is(5, Object(kKept)), 0);
  EXPECT_EQ(KyrOrxnullHooks::Count() - before, 1);

  KyrMultiPAD single;
  single.Append(new KyrPAD(bodies_.CubeBody(), bodies_.CubeBody()));
  before = KyrOrxnullHooks::Count();
  single.SetSharingMode(1);
  EXPECT_EQ(KyrOrxnullHooks::Count() - before, 1);
  EXPECT_EQ(single.GetSharingMode(), 1);

  before = KyrOrxnullHooks::Count();
  multi_.SetSharingMode(1);
  multi_.SetSharingMode(0);
  EXPECT_EQ(KyrOrxnullHooks::Count() - before, 0);
}

// Analyses taken down to the faces only: a question about an edge or a vertex takes the
// analysis that is asked deeper, in every round, before it answers; the answers asked again
// once both reached the vertices are those of the analyses.
TEST_F(KyrPADMultiTest, AnalysesAtTheFaces_QueriesTakeThemDeeperBeforeAnswering) {
  KyrMultiPAD shallow;
  for (KyrBody* body : {bodies_.CubeBody(), multi_.GetPAD(2)->GetNewBody()}) {
    auto* pad = new KyrPAD(bodies_.CubeBody(), body);
    pad->SetDimensionToGo(2);
    pad->Run();
    shallow.Append(pad);
  }
  shallow.SetSharingMode(1);
  KyrTopology* edge = KyrPADTestBodies::CellsOf(bodies_.CubeBody(), 1)[1];
  KyrTopology* vertex = KyrPADTestBodies::CellsOf(bodies_.CubeBody(), 0)[1];
  for (int round = 0; round < 2; ++round) {
    int index = 0;
    EXPECT_EQ(shallow.IsPersistent(edge, &index), 1);
    EXPECT_EQ(index, 2);
    EXPECT_EQ(shallow.IsAppeared(edge), 0);
    EXPECT_EQ(shallow.IsDisappeared(edge), 0);
    EXPECT_EQ(shallow.GetPAD(2)->GetLevelReached(), KyrPAD_Edge);
    EXPECT_EQ(shallow.GetPAD(1)->GetLevelReached(), KyrPAD_Edge);
  }
  EXPECT_EQ(shallow.IsPersistent(vertex), 1);
  EXPECT_EQ(shallow.GetPAD(2)->GetLevelReached(), KyrPAD_Vertex);
  EXPECT_EQ(shallow.IsPersistent(vertex), 1);
  EXPECT_EQ(shallow.IsPersistent(edge), 1);
  EXPECT_EQ(shallow.IsAnything(Object(kReplacement)), 1);
  EXPECT_EQ(shallow.IsAppeared(Object(kReplacement)), 1);
  EXPECT_EQ(shallow.IsPersistent(Object(kReplaced)), 0);
  EXPECT_EQ(shallow.IsDisappeared(Object(kReplaced)), 1);
}

// A duplication recorded in one analysis hides the replaced object from the whole collection.
TEST_F(KyrPADMultiTest, DuplicatedFace_IsNoLongerAnything) {
  KyrVqFace* copy =
      bodies_.brep.MakeFace(KyrMathPoint(0, 0, 5), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
                            {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
  for (int i = 1; i <= 2; ++i)
    multi_.GetPAD(i)->IntegrateDuplication(bodies_.cube.faces[0], copy, 1);
  EXPECT_EQ(multi_.IsAnything(Object(kKept)), 0);
  int index = 0;
  EXPECT_EQ(multi_.IsPersistent(KyrPADTestBodies::Itf(copy), &index), 1);
  EXPECT_EQ(index, 2);
}

}  // namespace
