// Extraction of faces of a box's persistent body: the extracted faces keep their persistent
// faces in the new persistent body, the journal of the extraction in its modes, and the user
// persistent edges made on both bodies.

#include <gtest/gtest.h>

#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrGMLivePersistentCellInformer.h"
#include "KyrMathPoint.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPersistentBody.h"
#include "KyrPersistentCell.h"
#include "KyrPersistentCellInfra.h"
#include "KyrPersistentCellsJournal.h"
#include "KyrPersistentTestFixture.h"
#include "KyrTopTools.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLump.h"

namespace {

class KyrPersistentExtractionTest : public KyrPersistentTest {
 protected:
  void SetUp() override {
    KyrPersistentTest::SetUp();
    box_ = a_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
    infra_ = new KyrPersistentCellInfra(geoFactory_, configuration_, nullptr);
    input_ = infra_->AppendInputBody(a_.BodyItf(), informer_, true);
    pack_.Append(Face(0));  // z = 0
    pack_.Append(Face(2));  // y = 0, sharing one edge with the first
  }
  void TearDown() override {
    delete infra_;
    KyrPersistentTest::TearDown();
  }
  KyrCell* Face(int i) { return static_cast<KyrCell*>(box_.faces[i]->GetInterface()); }
  /// The persistent cells of `cell` in the infrastructure's factory.
  KyrListPtrKyrPersistentCell InfraCellsOf(KyrCell* cell) {
    KyrListPtrKyrPersistentCell cells;
    KyrPersistentCell::GetPersistentCellListFromKyrCell(&infra_->GetPersistentCellFactory(), cell,
                                                        cells);
    return cells;
  }

  KyrTestBrep a_{geoFactory_};
  KyrTestBrep::Solid box_;
  KyrGMLivePersistentCellInformer informer_;
  KyrPersistentCellInfra* infra_ = nullptr;
  KyrPersistentBody* input_ = nullptr;
  KyrListPtrKyrCell pack_;
};

// The new persistent body holds the persistent faces of the extracted faces, and nothing of the
// other faces.
TEST_F(KyrPersistentExtractionTest, ExtractedFaces_KeepTheirPersistentFaces) {
  KyrPersistentBody* result = infra_->CreateExtractPersistentBody(input_, pack_, nullptr, 0);
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
  ASSERT_NE(result, nullptr);
  EXPECT_NE(result, input_);
  KyrListPtrKyrPersistentFace faces;
  result->GetAllFaces(faces);
  ASSERT_EQ(faces.Size(), 2);
  for (int i : {0, 2}) {
    KyrListPtrKyrPersistentCell persistent;
    KyrPersistentCell::GetPersistentCellListFromKyrCell(&infra_->GetPersistentCellFactory(),
                                                        Face(i), persistent);
    ASSERT_GE(persistent.Size(), 1) << "face " << i;
    EXPECT_TRUE(faces.Locate(static_cast<KyrPersistentFace*>(persistent[1]))) << "face " << i;
  }
  KyrListPtrKyrCell cells;
  KyrOrxTopologyImpl::GetImplementVqBody(infra_->GetBodyFromPersistentBody(result))
      ->GetAllCells(cells, 2);
  EXPECT_EQ(cells.Size(), 2);
}

// The journal of the extraction: mode 0 deletes the faces left out and creates nothing from
// them; the extracted faces stay.
TEST_F(KyrPersistentExtractionTest, ExtractBody_JournalOfTheMinimalMode) {
  KyrOrxJournalList journal(configuration_);
  KyrBody* body = infra_->CreateExtractBody(*input_, pack_, journal);
  ASSERT_NE(body, nullptr);
  journal.Tass();
  int deletedFaces = 0;
  for (KyrOrxJournal* child = journal.Next(); child; child = journal.Next(child)) {
    KyrOrxJournalItem* item = child->CastToReportItem();
    ASSERT_NE(item, nullptr);
    if (item->GetType() == 26)
      for (KyrIOrxObject* object : item->GetFirstObjs()) {
        EXPECT_NE(object, static_cast<KyrIOrxObject*>(Face(0)));
        EXPECT_NE(object, static_cast<KyrIOrxObject*>(Face(2)));
        deletedFaces += dynamic_cast<KyrFace*>(object) ? 1 : 0;
      }
    if (item->GetType() == 21) {
      EXPECT_EQ(item->GetFirstObjs().Size(), 0) << "from nothing";
    }
  }
  EXPECT_EQ(deletedFaces, 4);
}

// Orientations that do not give one entry per cell of the pack are ignored: the faces take their
// orientations in the source shell. One entry per cell, both turned over, are used as given.
TEST_F(KyrPersistentExtractionTest, OrientationsOfAnotherCount_Recomputed) {
  short s0 = 2, s2 = 2;
  ASSERT_NE(KyrTopTools::GetShell(a_.BodyItf(), Face(0), &s0), nullptr);
  ASSERT_NE(KyrTopTools::GetShell(a_.BodyItf(), Face(2), &s2), nullptr);
  const std::vector<std::vector<int>> given = {{-s0}, {-s0, -s2, 1}, {-s0, -s2}};
  for (const std::vector<int>& row : given) {
    const int sign = row.size() == 2 ? -1 : 1;
    SCOPED_TRACE(row.size());
    KyrRawCollint orientations;
    for (int o : row) orientations.Append(o);
    KyrPersistentBody* result = infra_->CreateExtractPersistentBody(input_, pack_, &orientations, 0);
    EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
    ASSERT_NE(result, nullptr);
    KyrBody* body = infra_->GetBodyFromPersistentBody(result);
    ASSERT_NE(body, nullptr);
    short e0 = 2, e2 = 2;
    ASSERT_NE(KyrTopTools::GetShell(body, Face(0), &e0), nullptr);
    ASSERT_NE(KyrTopTools::GetShell(body, Face(2), &e2), nullptr);
    EXPECT_EQ(e0, sign * s0);
    EXPECT_EQ(e2, sign * s2);
  }
}

// User persistent edges on both bodies: the border edges of the two faces (mode 1), also the
// shared edge (mode 2), none in mode 0.
TEST_F(KyrPersistentExtractionTest, UserPersistentEdges_BordersThenInnerEdges) {
  const struct {
    KyrPersistentCellInfra::CreateUserPEdgesMode mode;
    int edges;
  } cases[] = {{KyrPersistentCellInfra::CreateUserPEdgesMode_None, 0},
               {KyrPersistentCellInfra::CreateUserPEdgesMode_Borders, 6},
               {KyrPersistentCellInfra::CreateUserPEdgesMode_BordersAndInner, 7}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    KyrListPtrKyrPersistentEdge edges;
    edges.Append(nullptr);
    KyrPersistentBody* result =
        infra_->CreateExtractPersistentBodyWithUserPersistentEdgesOnBothBodies(input_, pack_,
                                                                               c.mode, edges, 0);
    EXPECT_NE(result, nullptr);
    EXPECT_EQ(edges.Size(), c.edges);
    EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
  }
}

// A created border edge of the extracted body comes from the faces it bounds in the source:
// every one of them in mode 1, none of the extracted ones in mode 2.
TEST_F(KyrPersistentExtractionTest, CreatedEdges_ParentsByMode) {
  KyrListPtrKyrPersistentFace extracted;
  for (int i : {0, 2}) {
    KyrListPtrKyrPersistentCell persistent;
    KyrPersistentCell::GetPersistentCellListFromKyrCell(&infra_->GetPersistentCellFactory(),
                                                        Face(i), persistent);
    ASSERT_GE(persistent.Size(), 1);
    extracted.Append(static_cast<KyrPersistentFace*>(persistent[1]));
  }
  for (const int mode : {1, 2}) {
    SCOPED_TRACE(mode);
    KyrListPtrKyrPersistentFace faces = extracted;
    KyrPersistentBody* result = infra_->CreateExtractPersistentBody(input_, faces, mode, 0);
    ASSERT_NE(result, nullptr);
    KyrListPtrKyrPersistentEdge edges;
    result->GetAllEdges(edges);
    int withParents = 0, fromExtracted = 0;
    for (KyrPersistentEdge* edge : edges) {
      KyrListPtrKyrPersistentCell parents;
      infra_->GetParentPersistentCells(edge, parents);
      withParents += parents.Size() > 0 ? 1 : 0;
      for (KyrPersistentCell* parent : parents)
        fromExtracted += extracted.Locate(static_cast<KyrPersistentFace*>(parent)) ? 1 : 0;
    }
    EXPECT_GT(withParents, 0);
    if (mode == 1) {
      EXPECT_GT(fromExtracted, 0);
    } else {
      EXPECT_EQ(fromExtracted, 0);
    }
    EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
  }
}

}  // namespace

namespace {

// A fast extraction from two inputs: the persistent cells come in one block per input, and each
// takes its view from its own input; a new edge gets a persistent edge created from the journal
// persistent cells of the cells it comes from (none here: it is created from nothing).
TEST_F(KyrPersistentExtractionTest, FastExtract_ViewsByBlocksAndNewEdgesCreated) {
  KyrTestBrep b{geoFactory_};
  KyrTestBrep::Solid other = b.MakeClosedBox(KyrMathPoint(5, 0, 0), KyrMathPoint(6, 1, 1));
  KyrGMLivePersistentCellInformer secondInformer;
  KyrPersistentBody* second = infra_->AppendInputBody(b.BodyItf(), secondInformer, true);
  ASSERT_NE(second, nullptr);
  ASSERT_NE(infra_->GetPersistentCellsJournal(), nullptr);
  KyrCell* otherFace = static_cast<KyrCell*>(other.faces[1]->GetInterface());

  KyrListPtrKyrPersistentBody inputs;
  inputs.Append(input_);
  inputs.Append(second);
  KyrListPtrKyrPersistentCell cells;
  for (KyrCell* face : {Face(0), Face(2), otherFace}) {
    KyrListPtrKyrPersistentCell own = InfraCellsOf(face);
    ASSERT_EQ(own.Size(), 1);
    cells.Append(own[1]);
  }
  KyrRawCollint counts;
  counts.Append(2);
  counts.Append(1);
  KyrRawCollint unused;

  // The new body holds an edge of its own, from no listed geometry.
  KyrTestBrep made{geoFactory_};
  KyrVqEdge* edge = made.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(0, 0, 3));
  KyrOrxHashTableWithAssoc newCells;
  auto* sources = new KyrListPtrKyrGeometry;
  newCells.Insert(static_cast<KyrCell*>(edge->GetInterface()), sources);

  const KyrAutoBaseThreadContext& context = infra_->GetThreadContext();
  KyrPersistentBody* fast = infra_->CreatePersistentBodyForFastExtract(
      made.BodyItf(), inputs, cells, counts, unused, &newCells, nullptr, nullptr);
  ASSERT_NE(fast, nullptr);
  auto viewIn = [&](KyrPersistentCell* p) {
    KyrListPtrKyrCell rep;
    p->GetRepresentationInContainer(context, fast, rep, nullptr, 0, nullptr);
    return rep;
  };
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
  EXPECT_FALSE(fast->IsModifiable());
  EXPECT_EQ(viewIn(cells[1])[1], Face(0));
  EXPECT_EQ(viewIn(cells[2])[1], Face(2));
  EXPECT_EQ(viewIn(cells[3])[1], otherFace);
  KyrListPtrKyrPersistentCell ofEdge = InfraCellsOf(static_cast<KyrCell*>(edge->GetInterface()));
  ASSERT_EQ(ofEdge.Size(), 1);
  EXPECT_EQ(viewIn(ofEdge[1]).Size(), 1);
  EXPECT_EQ(infra_->GetBodyKind(fast), 3);
}

}  // namespace

#include "KyrMathTransformation.h"
#include "KyrMathVector.h"
#include "KyrOrxJournalInfo.h"

namespace {

// The image of the box by a translation: without information the persistent faces go on in the
// image through Modification items; with information 5 the journal handed back holds Creation
// items carrying 5; without a persistent body there is no image and no item.
TEST_F(KyrPersistentExtractionTest, Transfo_ModificationsOrNumberedCreations) {
  const KyrMathTransformation move = KyrMathTransformation::Translation(KyrMathVector(0, 0, 5));
  const KyrAutoBaseThreadContext& context = infra_->GetThreadContext();
  struct Row {
    int info;
    int type;
  };
  for (Row row : {Row{0, 23}, Row{5, 21}}) {
    SCOPED_TRACE(row.info);
    KyrOrxJournalList out(configuration_);
    KyrOrxJournalList* outPtr = &out;
    KyrPersistentBody* image =
        infra_->CreatePersistentBodyFromTransfo(input_, move, row.info, outPtr, 0);
    EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
    ASSERT_NE(image, nullptr);
    EXPECT_NE(image, input_);
    EXPECT_EQ(infra_->GetBodyKind(image), 3);
    std::vector<KyrOrxJournalItem*> items;
    out.CollectItems(items);
    ASSERT_FALSE(items.empty());
    for (KyrOrxJournalItem* item : items) {
      EXPECT_EQ(item->GetType(), row.type);
      if (row.type == 21) {
        ASSERT_NE(item->GetAssociatedInfo(), nullptr);
        EXPECT_EQ(item->GetAssociatedInfo()->GetNumber(), 5);
      }
    }
    if (row.info == 0) {
      KyrListPtrKyrPersistentCell own = InfraCellsOf(Face(0));
      ASSERT_EQ(own.Size(), 1);
      KyrListPtrKyrCell rep;
      own[1]->GetRepresentationInContainer(context, image, rep, nullptr, 0, nullptr);
      ASSERT_EQ(rep.Size(), 1);
      EXPECT_NE(rep[1], Face(0));
    }
  }
  KyrOrxJournalList out(configuration_);
  KyrOrxJournalList* outPtr = &out;
  EXPECT_EQ(infra_->CreatePersistentBodyFromTransfo(nullptr, move, 0, outPtr, 0), nullptr);
  std::vector<KyrOrxJournalItem*> items;
  out.CollectItems(items);
  EXPECT_TRUE(items.empty());
}

}  // namespace

namespace {

// A body made without journal from new cells (copies of another box) and two faces of the input:
// the new cells get new persistent cells, the input's faces keep theirs.
TEST_F(KyrPersistentExtractionTest, EmptyJournal_NewCellsCreatedSharedCellsCarryOn) {
  KyrTestBrep b{geoFactory_};
  b.MakeClosedBox(KyrMathPoint(5, 0, 0), KyrMathPoint(6, 1, 1));
  FreezeKyrBody(b.BodyItf());
  const KyrAutoBaseThreadContext& context = infra_->GetThreadContext();
  KyrListPtrKyrPersistentCell before0 = InfraCellsOf(Face(0));
  ASSERT_EQ(before0.Size(), 1);

  KyrListPtrKyrCell newFaces;
  b.BodyItf()->GetAllCells(newFaces, 2);
  KyrPersistentBody* made = nullptr;
  made = infra_->CreatePersistentBodyFromEmptyJournal(b.BodyItf(), input_);
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
  ASSERT_NE(made, nullptr);
  for (KyrCell* face : newFaces) {
    KyrListPtrKyrPersistentCell own = InfraCellsOf(face);
    ASSERT_EQ(own.Size(), 1);
    KyrListPtrKyrCell rep;
    own[1]->GetRepresentationInContainer(context, made, rep, nullptr, 0, nullptr);
    ASSERT_EQ(rep.Size(), 1);
    EXPECT_EQ(rep[1], face);
  }

  KyrOrxJournalList journal(configuration_);
  KyrBody* extracted = infra_->CreateExtractBody(*input_, pack_, journal);
  ASSERT_NE(extracted, nullptr);
  KyrPersistentBody* shared = infra_->CreatePersistentBodyFromEmptyJournal(extracted, input_);
  ASSERT_NE(shared, nullptr);
  KyrListPtrKyrCell rep;
  before0[1]->GetRepresentationInContainer(context, shared, rep, nullptr, 0, nullptr);
  ASSERT_EQ(rep.Size(), 1);
  EXPECT_EQ(rep[1], Face(0));
}

}  // namespace

#include <functional>

#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"

namespace {

// The extractions at the configurations older than their newer ways: each gives a persistent
// body of the two faces, made by this infrastructure, in which the extracted faces keep their
// persistent faces.
TEST_F(KyrPersistentExtractionTest, OlderConfigurations_ExtractedFacesKeepTheirPersistentFaces) {
  KyrListPtrKyrPersistentFace persistentFaces;
  for (int i : {0, 2}) {
    KyrListPtrKyrPersistentCell own = InfraCellsOf(Face(i));
    ASSERT_EQ(own.Size(), 1);
    persistentFaces.Append(static_cast<KyrPersistentFace*>(own[1]));
  }
  const struct Row {
    const char* label;
    const char* levelName;
    int level;
    std::function<KyrPersistentBody*(KyrListPtrKyrPersistentFace&)> extract;
  } rows[] = {
      {"cells", "ExtractMain", KyrOrxVersionLevel_GMTessform_Ember_FD03 - 1,
       [this](KyrListPtrKyrPersistentFace&) {
         return infra_->CreateExtractPersistentBody(input_, pack_, nullptr, 0);
       }},
      {"faces reporting edges", "ExtractMain", KyrOrxVersionLevel_GMTessform_Ember_FD03 - 1,
       [this](KyrListPtrKyrPersistentFace& faces) {
         return infra_->CreateExtractPersistentBody(input_, faces, (unsigned char)1,
                                                    (unsigned char)0);
       }},
      {"common domain", "CreatePersistentExtractBodyFromCommonDomain",
       KyrOrxVersionLevel_AllOperators_NewPersistentCells - 1,
       [this](KyrListPtrKyrPersistentFace& faces) {
         return infra_->CreatePersistentExtractBodyFromCommonDomain(input_, faces, 0);
       }},
      {"common domain reporting cells", "CreatePersistentExtractBodyFromCommonDomain",
       KyrOrxVersionLevel_AllOperators_NewPersistentCells - 1,
       [this](KyrListPtrKyrPersistentFace& faces) {
         return infra_->CreatePersistentExtractBodyFromCommonDomain(input_, faces, 1);
       }},
  };
  const KyrAutoBaseThreadContext& context = infra_->GetThreadContext();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    configuration_->SetOrxLevel(row.levelName, row.level);
    KyrListPtrKyrPersistentFace faces = persistentFaces;
    KyrPersistentBody* result = row.extract(faces);
    configuration_->ResetOrxLevel(row.levelName);
    EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
    ASSERT_NE(result, nullptr);
    EXPECT_NE(result, input_);
    EXPECT_EQ(infra_->GetBodyKind(result), 3);
    KyrListPtrKyrCell cells;
    KyrOrxTopologyImpl::GetImplementVqBody(infra_->GetBodyFromPersistentBody(result))
        ->GetAllCells(cells, 2);
    EXPECT_EQ(cells.Size(), 2);
    for (int i = 1; i <= persistentFaces.Size(); ++i) {
      KyrListPtrKyrCell rep;
      persistentFaces[i]->GetRepresentationInContainer(context, result, rep, nullptr, 0, nullptr);
      ASSERT_EQ(rep.Size(), 1) << "face " << i;
      EXPECT_TRUE(cells.Locate(rep[1])) << "face " << i;
    }
  }
}

// At the older configurations the extracted body takes the orientations of the faces from the
// views of their persistent faces: the same body as the newer way, whose faces are the pack's.
TEST_F(KyrPersistentExtractionTest, OlderConfigurations_OrientationsFromTheViews) {
  configuration_->SetOrxLevel("CreateExtractBodyMain",
                              KyrOrxVersionLevel_AllOperators_NewPersistentCells - 1);
  KyrOrxJournalList journal(configuration_);
  KyrBody* body = infra_->CreateExtractBody(*input_, pack_, journal);
  configuration_->ResetOrxLevel("CreateExtractBodyMain");
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
  ASSERT_NE(body, nullptr);
  KyrListPtrKyrCell faces;
  KyrOrxTopologyImpl::GetImplementVqBody(body)->GetAllCells(faces, 2);
  ASSERT_EQ(faces.Size(), 2);
  EXPECT_TRUE(faces.Locate(Face(0)));
  EXPECT_TRUE(faces.Locate(Face(2)));
}

}  // namespace

namespace {

// Below the first level of new persistent cells, the minimal journal comes from the journal
// utilities: the cells of a new body are created from nothing and get persistent cells of their
// own, and the result is made without meeting an owed member.
TEST_F(KyrPersistentExtractionTest, OlderConfigurations_MinimalJournalCreatesNewCells) {
  configuration_->SetOrxLevel("NewPCells", KyrOrxVersionLevel_AllOperators_NewPersistentCells - 10);
  KyrPersistentCellInfra older(geoFactory_, configuration_, nullptr);
  configuration_->ResetOrxLevel("NewPCells");
  ASSERT_EQ(older.GetNewPCellsLevel(), 0);
  KyrGMLivePersistentCellInformer informer;
  KyrPersistentBody* input = older.AppendInputBody(a_.BodyItf(), informer, true);
  ASSERT_NE(input, nullptr);
  KyrTestBrep b{geoFactory_};
  b.MakeClosedBox(KyrMathPoint(5, 0, 0), KyrMathPoint(6, 1, 1));
  KyrListPtrKyrPersistentBody inputs;
  inputs.Append(input);
  KyrPersistentBody* result = older.CreatePersistentBodyWithMinimalJournal(b.BodyItf(), inputs);
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
  ASSERT_NE(result, nullptr);
  const KyrAutoBaseThreadContext& context = older.GetThreadContext();
  KyrListPtrKyrCell newFaces;
  b.BodyItf()->GetAllCells(newFaces, 2);
  ASSERT_EQ(newFaces.Size(), 6);
  for (KyrCell* face : newFaces) {
    KyrListPtrKyrPersistentCell own;
    KyrPersistentCell::GetPersistentCellListFromKyrCell(&older.GetPersistentCellFactory(), face,
                                                        own);
    ASSERT_EQ(own.Size(), 1);
    KyrListPtrKyrCell rep;
    own[1]->GetRepresentationInContainer(context, result, rep, nullptr, 0, nullptr);
    ASSERT_EQ(rep.Size(), 1);
    EXPECT_EQ(rep[1], face);
  }
}

}  // namespace
