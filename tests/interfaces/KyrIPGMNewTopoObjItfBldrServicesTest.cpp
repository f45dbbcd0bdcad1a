// The builder's operations over services that the builder is the first to ask for: the topology
// checks, the common edges of two cell lists, the full smart body without box flag, the journal
// completion of a run and the reading of a list of manifold modifications.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "check/KyrCheckTestDamage.h"
#include "live/KyrCanonicalManifoldTestSupport.h"
#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCreateImplementationOf.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrGetDefaultTolerance.h"
#include "KyrIPGMNewTopoObjItfBldr.h"
#include "KyrJournalCompletion.h"
#include "KyrListTypes.h"
#include "KyrManifoldModificationOrx.h"
#include "KyrManifoldParamOrx.h"
#include "KyrMathPoint.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxPlatformInterfaces.h"
#include "KyrOrxStream.h"
#include "KyrOrxVersionLevels.h"
#include "KyrRawCollKyrLONG32.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopGN_CommonEdges.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"
#include "live/KyrDRepLabel.h"

namespace {

KyrIPGMNewTopoObjItfBldr* AskBuilder() {
  return dynamic_cast<KyrIPGMNewTopoObjItfBldr*>(
      KyrCreateImplementationOf(KyrOrxPlatformMetaObject("KyrIPGMNewTopoObjItfBldr")));
}

class KyrIPGMNewTopoObjItfBldrServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    solid_ = brep_.MakeClosedCube();
    builder_ = AskBuilder();
    ASSERT_NE(builder_, nullptr);
    configuration_ = new KyrSoftwareConfiguration;
    ForgetOwedMembersMet();
  }
  void TearDown() override {
    if (builder_) builder_->Release();
    if (configuration_) configuration_->Release();
  }
  KyrCell* FaceItf(int index) {
    return dynamic_cast<KyrCell*>(solid_.faces[static_cast<std::size_t>(index)]->GetInterface());
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid solid_;
  KyrIPGMNewTopoObjItfBldr* builder_ = nullptr;
  KyrSoftwareConfiguration* configuration_ = nullptr;
};

// ---- Topology checks.

// What one entry answers: the anomaly count, the cells it named and the text it wrote.
struct CheckAnswer {
  int count = -2;
  KyrListPtrKyrCell cells;
  std::string text;
};

struct CheckRow {
  const char* name;
  bool givesCells;
  bool writes;
  std::function<CheckAnswer(KyrIPGMNewTopoObjItfBldr&, KyrIOrxObject*, KyrGeoFactory*)> run;
};
void PrintTo(const CheckRow& row, std::ostream* os) { *os << row.name; }

const CheckRow kCheckRows[] = {
    {"CheckTopology", false, true,
     [](KyrIPGMNewTopoObjItfBldr& b, KyrIOrxObject* o, KyrGeoFactory*) {
       CheckAnswer a;
       std::ostringstream out;
       EXPECT_EQ(&b.KyrCheckTopology(o, a.count, out), &out) << "the stream is answered";
       a.text = out.str();
       return a;
     }},
    {"ObjectCheck", false, false,
     [](KyrIPGMNewTopoObjItfBldr& b, KyrIOrxObject* o, KyrGeoFactory* f) {
       CheckAnswer a;
       a.count = b.KyrTopologyObjectCheck(o, f);
       return a;
     }},
    {"ObjectCheckNamed", false, false,
     [](KyrIPGMNewTopoObjItfBldr& b, KyrIOrxObject* o, KyrGeoFactory* f) {
       CheckAnswer a;
       a.count = b.KyrTopologyObjectCheck(o, "BoxCheck", f);
       return a;
     }},
    {"ObjectCheckCells", true, false,
     [](KyrIPGMNewTopoObjItfBldr& b, KyrIOrxObject* o, KyrGeoFactory* f) {
       CheckAnswer a;
       a.count = b.KyrTopologyObjectCheck(o, a.cells, f);
       return a;
     }},
    {"ObjectCheckNamedCellsNoContainer", true, false,
     [](KyrIPGMNewTopoObjItfBldr& b, KyrIOrxObject* o, KyrGeoFactory*) {
       CheckAnswer a;
       a.count = b.KyrTopologyObjectCheck(o, "BoxCheck", a.cells, nullptr);
       return a;
     }},
};

class KyrIPGMNewTopoObjItfBldrCheckTest : public KyrIPGMNewTopoObjItfBldrServicesTest,
                                          public ::testing::WithParamInterface<CheckRow> {};

// A sound cube has no anomaly; once a vertex forgets one of its edges, the check finds that
// edge and vertex (once, whatever the faces and domains above them) and says what is wrong; a
// null object is refused.
TEST_P(KyrIPGMNewTopoObjItfBldrCheckTest, FindsTheDefectOfABrokenCubeOnly) {
  const CheckRow& row = GetParam();
  KyrIOrxObject* body = brep_.BodyItf();
  CheckAnswer sound = row.run(*builder_, body, &factory_);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(sound.count, 0);
  EXPECT_EQ(sound.cells.Size(), 0);
  EXPECT_EQ(sound.text, "");

  KyrVqEdge* edge = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrVqVertex* vertex = KyrCheckTestDamage::BreakStartOf(edge);
  ASSERT_NE(vertex, nullptr);
  CheckAnswer broken = row.run(*builder_, body, &factory_);
  EXPECT_EQ(broken.count, 1);
  if (row.givesCells) {
    ASSERT_EQ(broken.cells.Size(), 2);
    EXPECT_EQ(broken.cells[1], dynamic_cast<KyrCell*>(edge->GetInterface()));
    EXPECT_EQ(broken.cells[2], dynamic_cast<KyrCell*>(vertex->GetInterface()));
  }
  if (row.writes) {
    EXPECT_EQ(broken.text, "IsMadeOf.incomplete\n");
  }

  CheckAnswer none = row.run(*builder_, nullptr, &factory_);
  EXPECT_EQ(none.count, -1) << "a null object is no sound object";
  EXPECT_EQ(none.text, "");
}

INSTANTIATE_TEST_SUITE_P(Entries, KyrIPGMNewTopoObjItfBldrCheckTest,
                         ::testing::ValuesIn(kCheckRows),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Common edges of two cell lists.

// The edges alone are those of the full query (older algorithm): two adjacent faces of the cube
// share one edge, two opposite faces none.
TEST_F(KyrIPGMNewTopoObjItfBldrServicesTest, CommonEdgesOfTwoLists_TheEdgesOfTheFullQuery) {
  struct Pair {
    int first;
    int second;
    int edges;
  };
  for (const Pair& pair : {Pair{0, 2, 1}, Pair{0, 1, 0}, Pair{2, 4, 1}}) {
    SCOPED_TRACE(pair.first * 10 + pair.second);
    KyrListPtrKyrCell first;
    first.Append(FaceItf(pair.first));
    KyrListPtrKyrCell second;
    second.Append(FaceItf(pair.second));
    KyrListPtrKyrCell edges;
    EXPECT_EQ(builder_->KyrTopGN_CommonEdges(brep_.BodyItf(), &first, &second, edges), 0);
    EXPECT_TRUE(NoOwedMemberMet());
    KyrListPtrKyrCell full;
    KyrRawCollKyrLONG32 orientations;
    KyrRawCollKyrLONG32 sizes;
    ASSERT_EQ(KyrTopGN_CommonEdges(brep_.BodyItf(), &first, &second, full, orientations, sizes,
                                   KyrOrxVersionCommonEdges_Old, 0, nullptr),
              0);
    ASSERT_EQ(edges.Size(), pair.edges);
    ASSERT_EQ(full.Size(), edges.Size());
    for (int i = 1; i <= edges.Size(); ++i) EXPECT_EQ(edges[i], full[i]);
  }
}

// ---- Full smart body without box flag.

TEST_F(KyrIPGMNewTopoObjItfBldrServicesTest, FullSmartBodyWithoutFlag_SharesTheDomains) {
  KyrBody* body = brep_.BodyItf();
  KyrBody* result = body;
  ASSERT_EQ(builder_->CreateFullSmartBody(configuration_, body, result), 0);
  EXPECT_TRUE(NoOwedMemberMet());
  ASSERT_NE(result, nullptr);
  EXPECT_NE(result, body);
  ASSERT_EQ(result->GetNbDomains(), body->GetNbDomains());
  for (int i = 1; i <= body->GetNbDomains(); ++i) {
    short inputLocation = 0;
    short resultLocation = 0;
    EXPECT_EQ(result->GetDomain(i, &resultLocation), body->GetDomain(i, &inputLocation));
    EXPECT_EQ(resultLocation, inputLocation);
  }
  EXPECT_EQ(body->GetNbDomains(), 1) << "the input keeps its lump";

  result = body;
  EXPECT_EQ(builder_->CreateFullSmartBody(configuration_, nullptr, result), KYR_E_FAIL);
  EXPECT_EQ(result, nullptr);
}

// ---- Journal completion of a run.

// The completion made for a run completes (it is not the passive completion of the after-run
// step): below the keep-item level each face of the input that the journal does not mention gets
// its own deletion item; from that level on, a deletion and keep completion runs.
TEST_F(KyrIPGMNewTopoObjItfBldrServicesTest, JournalCompletionForRun_CompletesTheGivenJournal) {
  struct Row {
    const char* name;
    int level;
    KyrOrxJournalCompletion::OperationType type;
  };
  const Row rows[] = {
      {"BelowKeepItem", KyrOrxVersionLevel_JournalCompletion_KeepItem - 1,
       KyrOrxJournalCompletion::kDeletionCompletion},
      {"KeepItem", KyrOrxVersionLevel_JournalCompletion_KeepItem,
       KyrOrxJournalCompletion::kDeletionAndKeepCompletion},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    configuration_->SetOrxLevel("Orx_Versionning_JournalCompletion_DeleteForCreation", row.level);
    std::unique_ptr<KyrJournalCompletion> completion(
        builder_->KyrCreateJournalCompletionForRun(&factory_, configuration_));
    EXPECT_TRUE(NoOwedMemberMet());
    ASSERT_NE(completion, nullptr);
    EXPECT_EQ(completion->GetOperationType(), row.type);
    EXPECT_EQ(completion->GetJournalIsModifiable(), 1);
    EXPECT_EQ(completion->GetConfiguration(), configuration_);
    KyrOrxJournalList journal(configuration_);
    completion->SetBody(brep_.BodyItf());
    completion->SetJournal(&journal);
    completion->Run();
    EXPECT_EQ(completion->GetResult(), &journal);
    if (row.type == KyrOrxJournalCompletion::kDeletionCompletion)
      EXPECT_EQ(journal.GetNumberOfChildren(), 6) << "one deletion per face";
    else
      EXPECT_GT(journal.GetNumberOfChildren(), 0);
  }
}

// A journal that is not modifiable stays as it is; the result journal, handed over by
// GetResult, receives the items. Without configuration no completion is made.
TEST_F(KyrIPGMNewTopoObjItfBldrServicesTest, JournalCompletionForRun_ResultJournalAndRefusal) {
  configuration_->SetOrxLevel("Orx_Versionning_JournalCompletion_DeleteForCreation",
                              KyrOrxVersionLevel_JournalCompletion_KeepItem - 1);
  std::unique_ptr<KyrJournalCompletion> completion(
      builder_->KyrCreateJournalCompletionForRun(&factory_, configuration_));
  ASSERT_NE(completion, nullptr);
  KyrOrxJournalList journal(configuration_);
  completion->SetBody(brep_.BodyItf());
  completion->SetJournal(&journal);
  completion->SetJournalIsModifiable(0);
  completion->Run();
  std::unique_ptr<KyrOrxJournalList> result(completion->GetResult());
  ASSERT_NE(result, nullptr);
  EXPECT_NE(result.get(), &journal);
  EXPECT_EQ(journal.GetNumberOfChildren(), 0);
  EXPECT_EQ(result->GetNumberOfChildren(), 6);

  EXPECT_EQ(builder_->KyrCreateJournalCompletionForRun(&factory_, nullptr), nullptr);
}

// ---- A list of manifold modifications.

class KyrIPGMNewTopoObjItfBldrModificationListTest : public kyr_canonical_test::LiveCubeTest {
 protected:
  void TearDown() override {
    if (builder_) builder_->Release();
    kyr_canonical_test::LiveCubeTest::TearDown();
  }
  KyrIPGMNewTopoObjItfBldr* builder_ = AskBuilder();
  KyrSoftwareConfiguration configuration_;
};

// The list record (version, count, then each modification's record) reads back every
// modification in order; another version or a negative count reads none, and a record cut short
// raises the stream's error; both leave the caller's list as it was.
TEST_F(KyrIPGMNewTopoObjItfBldrModificationListTest, ReadsEveryModificationOrNone) {
  ASSERT_NE(builder_, nullptr);
  KyrDeclarativeManifold* d0 = MakeDatum({cms_[0]});
  KyrDeclarativeManifold* d1 = MakeDatum({cms_[1]});
  std::unique_ptr<KyrDRepLabel> label0(d0->CreateDRepLabel(live_));
  std::unique_ptr<KyrDRepLabel> label1(d1->CreateDRepLabel(live_));
  KyrManifoldParamId* id0 = KyrCreateIntManifoldParam(24, 1, 2);
  KyrManifoldParamId* id1 = KyrCreateIntManifoldParam(25, 1, 7);
  KyrListPtrKyrBody bodies;
  bodies.Append(brep_.BodyItf());
  KyrManifoldModificationOrx* m0 =
      KyrManifoldModificationOrx::Create(bodies, label0.get(), nullptr, id0, &configuration_);
  KyrManifoldModificationOrx* m1 =
      KyrManifoldModificationOrx::Create(bodies, label1.get(), nullptr, id1, &configuration_);
  ASSERT_NE(m0, nullptr);
  ASSERT_NE(m1, nullptr);

  struct Row {
    const char* name;
    short version;
    int32_t count;  // records written: min(count, 2)
    int read;       // modifications read, -1 for a refusal, -2 for the stream's error
  };
  const Row rows[] = {
      {"Two", 1, 2, 2},           {"Empty", 1, 0, 0},
      {"OtherVersion", 2, 2, -1}, {"NegativeCount", 1, -1, -1},
      {"CutShort", 1, 3, -2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrOrxStream out;
    out.GetImpl()->StartWriting();
    out.WriteShort(row.version, "iVersion");
    out.WriteLong(row.count, "NbModifications");
    if (row.count > 0) m0->Stream(out);
    if (row.count > 1) m1->Stream(out);
    const std::vector<uint8_t> bytes = out.GetImpl()->GetBytes();
    KyrOrxStream in;
    in.GetImpl()->StartReading(bytes.data(), bytes.size());
    KyrListPtrOf<KyrManifoldModification> modifications;
    modifications.Append(static_cast<KyrManifoldModification*>(nullptr));  // the caller's own
    ForgetOwedMembersMet();
    if (row.read == -2) {
      EXPECT_ANY_THROW(builder_->KyrLoadManifoldModificationListOrx(in, &factory_, &configuration_,
                                                                    modifications));
      EXPECT_EQ(modifications.Size(), 1);
      continue;
    }
    const long status =
        builder_->KyrLoadManifoldModificationListOrx(in, &factory_, &configuration_, modifications);
    EXPECT_TRUE(NoOwedMemberMet());
    if (row.read < 0) {
      EXPECT_EQ(status, KYR_E_FAIL);
      EXPECT_EQ(modifications.Size(), 1);
      continue;
    }
    EXPECT_EQ(status, 0);
    ASSERT_EQ(modifications.Size(), 1 + row.read);
    const KyrDeclarativeManifold* manifolds[] = {d0, d1};
    const KyrManifoldParamId* ids[] = {id0, id1};
    for (int i = 0; i < row.read; ++i) {
      KyrManifoldModification* read = modifications[i + 2];
      ASSERT_NE(read, nullptr);
      ASSERT_NE(read->GetImpl(), nullptr);
      EXPECT_EQ(read->GetImpl()->GetManifold(), manifolds[i]);
      EXPECT_TRUE(read->GetManifoldParamId()->IsEqual(ids[i], KyrGetDefaultTolerance()));
      read->Release();
    }
  }
  m0->Release();
  m1->Release();
  id0->Release();
  id1->Release();
}

}  // namespace
