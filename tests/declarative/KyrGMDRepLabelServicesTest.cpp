// What became of the labels of a box's manifolds: the label associations that the label
// services make of the items of a journal of cell manifolds, their equality, records and
// dumps, and the label utilities that find manifolds and images and ask the services.

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>
#include <sstream>
#include <string>

#include "KyrCell.h"
#include "KyrDRepLabelIndexTable.h"
#include "KyrExtOrxReplay.h"
#include "KyrOrxStream.h"
#include "KyrDRepLabelOrx.h"
#include "KyrDRepLabelTestFixture.h"
#include "KyrDRepName.h"
#include "KyrGMDRepLabelAssoc.h"
#include "KyrGMDRepLabelServices.h"
#include "KyrGMDRepLabelServicesImpl.h"
#include "KyrGMDRepLabelUtilities.h"
#include "KyrMathStreamImpl.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObjectHashTable.h"
#include "KyrOrxOutput.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrPersistentExtTopOperator.h"
#include "KyrThreadParameters.h"
#include "KyrTopData.h"
#include "KyrWeekVersioning.h"
#include "KyrMathAxis.h"
#include "live/KyrCellManifoldGroupLayer.h"
#include "live/KyrManifoldAttribute.h"
#include "live/KyrManifoldGroups.h"
#include "KyrTopOpInError.h"
#include "KyrManifoldParamOrx.h"
#include "KyrBoneFillet.h"
#include "live/KyrDoubleManifoldParam.h"

namespace {

class KyrLabelServicesFixture : public KyrBoxLabelFixture {
 protected:
  KyrCellManifold* Cm(size_t i) const {
    KyrListPtrKyrCellManifold cms;
    Datum(i)->GetCellManifolds(cms);
    return cms[1];
  }
  KyrListPtrKyrIOrxObject Cms(std::initializer_list<size_t> indices) const {
    KyrListPtrKyrIOrxObject list;
    for (size_t i : indices) list.Append(Cm(i));
    return list;
  }
  // A label a client keeps on manifold `i`.
  KyrDRepLabel* Label(size_t i) {
    labels_.emplace_back(Datum(i)->CreateDRepLabel(live_));
    return labels_.back().get();
  }
  // The manifold whose name the label holds.
  KyrDeclarativeManifold* GetManifoldOfLabel(const KyrDRepLabel* label) const {
    for (KyrDeclarativeManifold* datum : datums_)
      if (label->GetDRepLabelOrx()->HasSameName(KyrDRepName::FindOn(datum->GetImplementation())))
        return datum;
    return nullptr;
  }
  // Services over `journal_`, owned by the fixture.
  KyrGMDRepLabelServices* Services() {
    KyrListPtrKyrBody bodies;
    bodies.Append(brep_.BodyItf());
    services_.reset(KyrCreateGMDRepLabelServices(&factory_, &topData_, bodies, bodies, &journal_));
    return services_.get();
  }
  struct Releaser {
    void operator()(KyrGMDRepLabelServices* services) const {
      if (services) services->Release();
    }
  };

  KyrSoftwareConfiguration configuration_;
  KyrTopData topData_{&configuration_};
  KyrOrxJournalList journal_{&configuration_};
  std::vector<std::unique_ptr<KyrDRepLabel>> labels_;
  std::unique_ptr<KyrGMDRepLabelServices, Releaser> services_;
};

// ---- Associations made by the run.

class KyrGMDRepLabelServicesTest : public KyrLabelServicesFixture {};

TEST_F(KyrGMDRepLabelServicesTest, Run_TypesEachJournalItem) {
  struct Row {
    std::vector<size_t> parents, children;
    int type;  // -1: no association
  };
  const Row rows[] = {
      {{0}, {0}, -1},         // one manifold to itself: equal labels
      {{0}, {1}, 0},          // modification
      {{0, 1}, {2}, 1},       // absorption
      {{3}, {3, 4, 5}, 2},    // subdivision
      {{4}, {}, 3},           // deletion
      {{}, {1, 2}, 2},        // no parent, two children: subdivision
      {{1, 2}, {3, 4}, 0},    // as many children as parents: modification
  };
  for (const Row& row : rows) {
    KyrListPtrKyrIOrxObject firsts, lasts;
    for (size_t i : row.parents) firsts.Append(Cm(i));
    for (size_t i : row.children) lasts.Append(Cm(i));
    journal_.Report(23, firsts, lasts);
  }
  KyrGMDRepLabelServices* services = Services();
  ASSERT_NE(services, nullptr);
  ForgetOwedMembersMet();
  EXPECT_EQ(services->GetImpl()->RunOperator(), 0);
  const std::vector<KyrGMDRepLabelAssoc*>& made = services->GetImpl()->GetAssociations();
  ASSERT_EQ(made.size(), 6u);
  size_t at = 0;
  for (const Row& row : rows) {
    if (row.type < 0) continue;
    SCOPED_TRACE(at);
    KyrGMDRepLabelAssoc* association = made[at++];
    EXPECT_EQ(association->GetType(), row.type);
    KyrListPtrKyrDRepLabel parents, children;
    association->GetParentDRepLabelList(parents);
    association->GetChildrenDRepLabelList(children);
    ASSERT_EQ(parents.Size(), static_cast<int>(row.parents.size()));
    ASSERT_EQ(children.Size(), static_cast<int>(row.children.size()));
    for (int i = 1; i <= parents.Size(); ++i)
      EXPECT_EQ(GetManifoldOfLabel(parents[i]), Datum(row.parents[static_cast<size_t>(i - 1)]));
    for (int i = 1; i <= children.Size(); ++i)
      EXPECT_EQ(GetManifoldOfLabel(children[i]), Datum(row.children[static_cast<size_t>(i - 1)]));
  }
  // The run named every manifold of the journal.
  for (size_t i = 0; i < 6; ++i) EXPECT_TRUE(Datum(i)->HasDRepName()) << i;
}

TEST_F(KyrGMDRepLabelServicesTest, Run_StopsAtAnItemThatIsNotOfCellManifolds) {
  journal_.Report(23, Cms({0}), Cms({1}));
  KyrListPtrKyrIOrxObject face;
  face.Append(solid_.faces[0]->GetInterface());
  journal_.Report(23, face, Cms({2}));
  journal_.Report(26, Cms({3}), KyrListPtrKyrIOrxObject());
  KyrGMDRepLabelServices* services = Services();
  EXPECT_EQ(services->GetImpl()->RunOperator(), 1);
  EXPECT_EQ(services->GetImpl()->GetAssociations().size(), 1u);
}

TEST_F(KyrGMDRepLabelServicesTest, GetDRepLabelImages_ForAClientLabel) {
  KyrDRepLabel* kept = Label(0);
  journal_.Report(23, Cms({0}), Cms({1}));
  journal_.Report(23, Cms({0, 2}), Cms({3}));
  KyrGMDRepLabelServices* services = Services();
  services->GetImpl()->RunOperator();
  KyrGMDRepLabelAssoc* association = nullptr;
  EXPECT_EQ(services->GetDRepLabelImages(kept, association), 0);
  ASSERT_NE(association, nullptr);
  // The last association holding the label: the absorption into manifold 3.
  EXPECT_EQ(association->GetType(), KyrDRepLabelAssoc_Absorption);
  delete association;
  // A label that is no parent leaves the output as it is.
  KyrGMDRepLabelAssoc* none = nullptr;
  EXPECT_EQ(services->GetDRepLabelImages(Label(5), none), 0);
  EXPECT_EQ(none, nullptr);
  EXPECT_THROW(services->GetDRepLabelImages(nullptr, none), KyrTopOpInError);
}

TEST_F(KyrGMDRepLabelServicesTest, Creation_WithoutJournalOrData_GivesNull) {
  KyrListPtrKyrBody none;
  EXPECT_EQ(KyrCreateGMDRepLabelServices(&factory_, &topData_, none, none, nullptr), nullptr);
  EXPECT_EQ(KyrCreateGMDRepLabelServices(nullptr, &topData_, none, none, &journal_), nullptr);
  KyrTopData bare;
  EXPECT_EQ(KyrCreateGMDRepLabelServices(&factory_, &bare, none, none, &journal_), nullptr);
  EXPECT_EQ(KyrCreateGMDRepLabelServices(&factory_, nullptr, none, none, &journal_), nullptr);
}

TEST_F(KyrGMDRepLabelServicesTest, OutputRecord_ValidatesAgainstTheSameRun) {
  journal_.Report(23, Cms({0}), Cms({1}));
  journal_.Report(26, Cms({2}), KyrListPtrKyrIOrxObject());
  KyrGMDRepLabelServices* services = Services();
  services->GetImpl()->RunOperator();
  KyrOrxStream out;
  StartWriting(out, 0);
  services->WriteOutput(out);
  const std::vector<uint8_t> bytes = out.GetImpl()->TakeBytes();
  KyrOrxStream in;
  StartReading(in, bytes, 0);
  EXPECT_TRUE(services->ReadReferenceOutput(in));
  EXPECT_EQ(in.GetNumberOfBytesToRead(), 0u);
  EXPECT_TRUE(services->ValidateOutput());
  // The dump of the reference output numbers the associations.
  std::ostringstream text;
  {
    KyrOrxOutput dump(text);
    KyrOrxStream unused;
    services->GetImpl()->DumpOutput(unused, dump, 0);
    EXPECT_TRUE(text.str().empty());
    services->GetImpl()->DumpOutput(unused, dump, 1);
  }
  EXPECT_EQ(text.str().find("DRepLabelAssoc : 0\n#  DRep Label Assoc  \nParent: "), 0u)
      << text.str();
  EXPECT_NE(text.str().find("DRepLabelAssoc : 1\n"), std::string::npos);
  EXPECT_NE(text.str().find("Type: Deletion\nChild: \n"), std::string::npos) << text.str();
}

TEST_F(KyrGMDRepLabelServicesTest, ValidateOutput_FailsOnAnotherCountOrAssociation) {
  journal_.Report(23, Cms({0}), Cms({1}));
  KyrGMDRepLabelServices* services = Services();
  services->GetImpl()->RunOperator();
  // A reference holding a deletion of manifold 0 instead of its modification.
  KyrListPtrKyrDRepLabel parents, children;
  parents.Append(Label(0));
  KyrGMDRepLabelAssoc deletion(parents, children, KyrDRepLabelAssoc_Deletion);
  for (int count : {1, 2}) {
    KyrOrxStream out;
    StartWriting(out, 0);
    out.OpenWriteStreamHeader(1);
    out.WriteShort(1, "");
    out.WriteLong(count, "");
    for (int i = 0; i < count; ++i) deletion.Stream(out);
    out.CloseWriteStreamHeader();
    const std::vector<uint8_t> bytes = out.GetImpl()->TakeBytes();
    KyrGMDRepLabelServices* fresh = Services();
    fresh->GetImpl()->RunOperator();
    KyrOrxStream in;
    StartReading(in, bytes, 0);
    fresh->ReadReferenceOutput(in);
    EXPECT_FALSE(fresh->ValidateOutput()) << count;
  }
}

// The texts of the operator: its title block and the journal it was given, then the title of
// its output and each computed association.
TEST_F(KyrGMDRepLabelServicesTest, Dumps_TitleTheJournalAndTheComputedAssociations) {
  journal_.Report(23, Cms({0}), Cms({1}));
  journal_.Report(26, Cms({2}), KyrListPtrKyrIOrxObject());
  KyrGMDRepLabelServices* services = Services();
  services->GetImpl()->RunOperator();
  const std::string title =
      "# -----------------------------\n#     DRep Label Services      \n"
      "# -----------------------------\n\n#     CellManifold Journal       \n";
  const std::string outputTitle =
      "# -----------------------------\n#  DRep Label Services Output  \n"
      "# -----------------------------\n";
  std::ostringstream input, output;
  {
    KyrOrxOutput dump(input);
    services->GetImpl()->Dump(dump);
  }
  {
    KyrOrxOutput dump(output);
    services->GetImpl()->DumpOutput(dump);
  }
  EXPECT_NE(input.str().find(title), std::string::npos) << input.str();
  EXPECT_EQ(input.str().back(), '\n');
  const size_t at = output.str().find(outputTitle);
  ASSERT_NE(at, std::string::npos) << output.str();
  const std::string associations = output.str().substr(at + outputTitle.size());
  EXPECT_EQ(associations.find("#  DRep Label Assoc  \nParent: "), 0u) << associations;
  EXPECT_NE(associations.find("Type: Modification\nChild: "), std::string::npos);
  EXPECT_NE(associations.find("Type: Deletion\nChild: \n"), std::string::npos) << associations;
}

// ---- Associations themselves.

class KyrGMDRepLabelAssocTest : public KyrLabelServicesFixture {};

TEST_F(KyrGMDRepLabelAssocTest, IsEqual_IsInclusionOfParentsAndChildren) {
  KyrListPtrKyrDRepLabel p0, p01, c2, c23, c4;
  p0.Append(Label(0));
  p01.Append(Label(0));
  p01.Append(Label(1));
  c2.Append(Label(2));
  c23.Append(Label(2));
  c23.Append(Label(3));
  c4.Append(Label(4));
  const KyrGMDRepLabelAssoc mine(p0, c2, KyrDRepLabelAssoc_Modification);
  struct Row {
    const KyrListPtrKyrDRepLabel* parents;
    const KyrListPtrKyrDRepLabel* children;
    KyrDRepLabelAssocType type;
    bool equal;
  };
  const Row rows[] = {
      {&p0, &c2, KyrDRepLabelAssoc_Modification, true},
      {&p01, &c23, KyrDRepLabelAssoc_Modification, true},  // the other holds more
      {&p0, &c4, KyrDRepLabelAssoc_Modification, false},   // a child without equal
      {&p0, &c2, KyrDRepLabelAssoc_Subdivision, false},    // another type
      {&c2, &c2, KyrDRepLabelAssoc_Modification, false},   // a parent without equal
  };
  for (const Row& row : rows) {
    const KyrGMDRepLabelAssoc other(*row.parents, *row.children, row.type);
    EXPECT_EQ(mine.IsEqual(&other), row.equal) << (&row - rows);
  }
  EXPECT_FALSE(mine.IsEqual(nullptr));
  KyrListPtrKyrDRepLabel withNull;
  withNull.Append(nullptr);
  const KyrGMDRepLabelAssoc broken(withNull, c2, KyrDRepLabelAssoc_Modification);
  EXPECT_THROW(broken.IsEqual(&mine), KyrTopOpInError);
}

TEST_F(KyrGMDRepLabelAssocTest, Record_ReadsBackAnEqualAssociation) {
  KyrListPtrKyrDRepLabel parents, children;
  parents.Append(Label(0));
  parents.Append(Label(1));
  children.Append(Label(2));
  const KyrGMDRepLabelAssoc written(parents, children, KyrDRepLabelAssoc_Absorption);
  KyrOrxStream out;
  StartWriting(out, 0);
  written.Stream(out);
  const std::vector<uint8_t> bytes = out.GetImpl()->TakeBytes();
  KyrOrxStream in;
  StartReading(in, bytes, 0);
  std::unique_ptr<KyrGMDRepLabelAssoc> read(KyrGMDRepLabelAssoc::UnStream(in));
  EXPECT_EQ(in.GetNumberOfBytesToRead(), 0u);
  EXPECT_TRUE(read->IsEqual(&written));
  EXPECT_TRUE(written.IsEqual(read.get()));
  EXPECT_TRUE(read->LocateParent(parents[2]));
  EXPECT_FALSE(read->LocateParent(children[1]));
  // A copy keeps the lists and the type.
  KyrGMDRepLabelAssoc copy(*read);
  EXPECT_TRUE(copy.IsEqual(&written));
  KyrGMDRepLabelAssoc assigned(children, parents, KyrDRepLabelAssoc_Deletion);
  assigned = written;
  EXPECT_TRUE(assigned.IsEqual(&written));
}

TEST_F(KyrGMDRepLabelAssocTest, Dump_NamesTheTypeAndTheLabels) {
  KyrDRepLabel* a = Label(0);
  KyrDRepLabel* b = Label(1);
  KyrListPtrKyrDRepLabel one, two;
  one.Append(a);
  two.Append(a);
  two.Append(b);
  const KyrGMDRepLabelAssoc association(one, two, KyrDRepLabelAssoc_Subdivision);
  std::ostringstream text;
  {
    KyrOrxOutput out(text);
    association.Dump(out);
  }
  const std::string line = [](KyrDRepLabel* label) {
    return "\x95 KyrDRepName = " + label->GetLabelStr() + "\n";
  }(a);
  EXPECT_EQ(text.str(), "#  DRep Label Assoc  \nParent: " + line + "\nType: Subdivision\n" +
                            "Children: " + line + "\x95 KyrDRepName = " + b->GetLabelStr() +
                            "\n\n");
}

// ---- Label utilities.

class KyrGMDRepLabelUtilitiesTest : public KyrLabelServicesFixture {};

TEST_F(KyrGMDRepLabelUtilitiesTest, GetManifold_InABodyAndInTheLastBodyThatKnowsTheLabel) {
  KyrDRepLabel* label = Label(2);
  std::unique_ptr<KyrGMDRepLabelUtilities> utilities(KyrCreateGMDRepLabelUtilities(&configuration_));
  EXPECT_EQ(utilities->GetManifold(brep_.BodyItf(), label), Datum(2));
  EXPECT_EQ(utilities->GetManifold(brep_.BodyItf(), nullptr), nullptr);
  EXPECT_EQ(KyrGMDRepLabelUtilities::GetDRepName(label), label->GetDRepLabelOrx()->GetName());
  EXPECT_EQ(KyrGMDRepLabelUtilities::GetDRepName(nullptr), nullptr);
  // A copy of the body in another factory knows the saved label too: of the three bodies, the
  // last one that knows it answers.
  live_->PushLabelRequest(KyrGMDRepLabelUtilities::GetDRepName(label), KyrListPtrKyrManifold(),
                          KyrListPtrKyrManifoldParamId());
  KyrListPtrKyrManifold one;
  one.Append(Datum(2));
  ASSERT_EQ(KyrGMDRepLabelUtilities::PushLabelRequest(live_, label, one, nullptr), 0);
  KyrGeoFactory target;
  KyrBody* copy = nullptr;
  ASSERT_EQ(live_->Duplicate(&target, &configuration_, nullptr, copy, nullptr, false), 0);
  KyrGeoFactory otherFactory;
  KyrTestBrep other{otherFactory};
  other.MakeClosedCube();
  KyrLiveBodyOrx::CreateLiveBody(other.BodyItf(), nullptr);
  KyrListPtrKyrBody bodies;
  bodies.Append(brep_.BodyItf());
  bodies.Append(copy);
  bodies.Append(other.BodyItf());
  KyrBody* found = nullptr;
  KyrManifold* manifold = utilities->GetManifold(bodies, label, found);
  EXPECT_EQ(found, copy);
  ASSERT_NE(manifold, nullptr);
  EXPECT_NE(manifold, Datum(2));
  EXPECT_EQ(utilities->GetManifold(bodies, nullptr, found), nullptr);
}

// The parameter of a labelled manifold equivalent to an identifier, with the manifold's value;
// a manifold without parameters answers its failure; none equivalent gives no result.
TEST_F(KyrGMDRepLabelUtilitiesTest, CreateParamIDWithValue_TheEquivalentParameterOfTheManifold) {
  KyrBoneFillet* bone = live_->CreateBoneFillet();
  bone->SetRadius(1.25);
  labels_.emplace_back(bone->CreateDRepLabel(live_));
  const KyrDRepLabel* boneLabel = labels_.back().get();
  ASSERT_NE(boneLabel, nullptr);
  std::unique_ptr<KyrGMDRepLabelUtilities> utilities(KyrCreateGMDRepLabelUtilities(&configuration_));
  KyrManifoldParamId* radius = KyrCreateDoubleManifoldParam(0, 1, 0.0);
  KyrManifoldParamId* angle = KyrCreateDoubleManifoldParam(33, 1, 0.0);
  KyrManifoldParamId* result = radius;
  ASSERT_EQ(utilities->CreateParamIDWithValue(brep_.BodyItf(), boneLabel, radius, result),
            KYR_S_OK);
  ASSERT_NE(result, nullptr);
  EXPECT_NE(result, radius);
  EXPECT_EQ(result->GetAsDoubleManifoldParam()->GetValue(), 1.25);
  EXPECT_EQ(result->GetRefCount(), 1u);
  result->Release();
  EXPECT_EQ(utilities->CreateParamIDWithValue(brep_.BodyItf(), boneLabel, angle, result),
            KYR_S_OK);
  EXPECT_EQ(result, nullptr);
  EXPECT_EQ(utilities->CreateParamIDWithValue(brep_.BodyItf(), Label(0), radius, result),
            KYR_E_FAIL);
  EXPECT_EQ(result, nullptr);
  EXPECT_EQ(utilities->CreateParamIDWithValue(nullptr, boneLabel, radius, result), KYR_E_FAIL);
  EXPECT_EQ(utilities->CreateParamIDWithValue(brep_.BodyItf(), nullptr, radius, result),
            KYR_E_FAIL);
  EXPECT_EQ(utilities->CreateParamIDWithValue(brep_.BodyItf(), boneLabel, nullptr, result),
            KYR_E_FAIL);
  radius->Release();
  angle->Release();
}

TEST_F(KyrGMDRepLabelUtilitiesTest, PublishedQueriesAndRequests) {
  KyrDRepLabel* label = Label(1);
  KyrListPtrKyrManifold one;
  one.Append(Datum(1));
  EXPECT_EQ(KyrGMDRepLabelUtilities::HasPersistentName(live_), 1);
  EXPECT_EQ(KyrGMDRepLabelUtilities::HasPersistentName(nullptr), KYR_E_FAIL);
  EXPECT_EQ(KyrGMDRepLabelUtilities::GetDRepLabelIndexTable(live_), live_->GetLabelIndexTable());
  EXPECT_EQ(KyrGMDRepLabelUtilities::GetDRepLabelIndexTable(nullptr), nullptr);
  auto* id = KyrCreateIntManifoldParam(3, 1, 2);
  EXPECT_EQ(KyrGMDRepLabelUtilities::PushLabelRequest(live_, label, one, id), 0);
  EXPECT_EQ(KyrGMDRepLabelUtilities::HasPersistentName(live_), 0);
  KyrListPtrKyrManifoldParamId ids;
  EXPECT_EQ(KyrGMDRepLabelUtilities::IsPublishedManifold(live_, Datum(1), &ids),
            KyrGMDRepLabelUtilities::GetDRepName(label));
  ASSERT_EQ(ids.Size(), 1);
  EXPECT_EQ(ids[1], id);
  EXPECT_EQ(KyrGMDRepLabelUtilities::IsPublishedManifold(live_, Datum(2), nullptr), nullptr);
  EXPECT_EQ(KyrGMDRepLabelUtilities::IsPublishedManifold(nullptr, Datum(1), nullptr), nullptr);
  KyrOrxObjectHashTable published;
  KyrGMDRepLabelUtilities::GetPublishedManifoldList(live_, published, true);
  EXPECT_EQ(published.Size(), 1);
  EXPECT_EQ(KyrGMDRepLabelUtilities::PushLabelRequest(nullptr, label, one, id), KYR_E_FAIL);
  EXPECT_EQ(KyrGMDRepLabelUtilities::PushLabelRequest(live_, static_cast<KyrDRepName*>(nullptr),
                                                      one, KyrListPtrKyrManifoldParamId()),
            KYR_E_FAIL);
  KyrListPtrKyrManifoldParamId withdrawn;
  withdrawn.Append(id);
  withdrawn.Append(nullptr);
  EXPECT_EQ(KyrGMDRepLabelUtilities::RemoveLabelRequest(live_, one, withdrawn), 0);
  EXPECT_EQ(KyrGMDRepLabelUtilities::HasPersistentName(live_), 1);
  EXPECT_EQ(KyrGMDRepLabelUtilities::RemoveLabelRequest(nullptr, one, withdrawn), KYR_E_FAIL);
  id->Release();
}

TEST_F(KyrGMDRepLabelUtilitiesTest, CreateDRepNameImages_OneImageTakesTheNameSeveralGetTheirOwn) {
  KyrDRepLabel* label = Label(0);
  const KyrDRepName* name = KyrGMDRepLabelUtilities::GetDRepName(label);
  KyrListPtrKyrManifold one;
  one.Append(Datum(1));
  KyrGMDRepLabelUtilities::CreateDRepNameImages(name, live_, one);
  ASSERT_TRUE(Datum(1)->HasDRepName());
  EXPECT_EQ(KyrDRepName::FindOn(Datum(1)->GetImplementation())->Compare(name), 1);
  // An image that has a name keeps it.
  KyrDRepLabel* other = Label(2);
  KyrListPtrKyrManifold named;
  named.Append(Datum(2));
  KyrGMDRepLabelUtilities::CreateDRepNameImages(name, live_, named);
  EXPECT_EQ(KyrDRepName::FindOn(Datum(2)->GetImplementation())->Compare(
                KyrGMDRepLabelUtilities::GetDRepName(other)),
            1);
  KyrListPtrKyrManifold two;
  two.Append(Datum(3));
  two.Append(Datum(4));
  KyrGMDRepLabelUtilities::CreateDRepNameImages(name, live_, two);
  for (size_t i : {3u, 4u}) {
    ASSERT_TRUE(Datum(i)->HasDRepName());
    EXPECT_EQ(KyrDRepName::FindOn(Datum(i)->GetImplementation())->Compare(name), 0);
    EXPECT_EQ(live_->GetManifold(KyrDRepName::FindOn(Datum(i)->GetImplementation())), Datum(i));
  }
  EXPECT_THROW(KyrGMDRepLabelUtilities::CreateDRepNameImages(nullptr, live_, one), KyrTopOpInError);
  KyrListPtrKyrManifold withNull;
  withNull.Append(nullptr);
  EXPECT_THROW(KyrGMDRepLabelUtilities::CreateDRepNameImages(name, live_, withNull),
               KyrTopOpInError);
}

TEST_F(KyrGMDRepLabelUtilitiesTest, GetImageManifolds_OfADeclarativeManifold) {
  std::unique_ptr<KyrGMDRepLabelUtilities> utilities(KyrCreateGMDRepLabelUtilities(&configuration_));
  KyrListPtrKyrManifold images;
  // Still held: its own image.
  EXPECT_EQ(utilities->GetImageManifolds(Datum(0), brep_.BodyItf(), &journal_, images), 0);
  ASSERT_EQ(images.Size(), 1);
  EXPECT_EQ(images[1], Datum(0));
  // Missing inputs.
  EXPECT_EQ(utilities->GetImageManifolds(nullptr, brep_.BodyItf(), &journal_, images), KYR_E_FAIL);
  EXPECT_EQ(utilities->GetImageManifolds(Datum(0), brep_.BodyItf(), nullptr, images), KYR_E_FAIL);
  EXPECT_EQ(utilities->GetImageManifolds(Datum(0), nullptr, &journal_, images), KYR_E_FAIL);
  // A copy of the body: the cell manifolds' images lead to the clones.
  KyrGeoFactory target;
  KyrBody* copy = nullptr;
  KyrOrxJournalList cloned(&configuration_);
  ASSERT_EQ(live_->Duplicate(&target, &configuration_, nullptr, copy, &cloned, false), 0);
  auto* image = dynamic_cast<KyrLiveBodyOrx*>(KyrLiveBody::GetLiveBody(copy));
  KyrOrxJournalList journal(&configuration_);
  KyrListPtrKyrIOrxObject lasts;
  KyrListPtrKyrCellManifold imageCms;
  image->GetDeclarativeManifold(1)->GetCellManifolds(imageCms);
  lasts.Append(imageCms[1]);
  KyrListPtrKyrIOrxObject firsts;
  KyrListPtrKyrCellManifold sourceCms;
  KyrDeclarativeManifold* source = live_->GetDeclarativeManifold(1);
  source->GetCellManifolds(sourceCms);
  firsts.Append(sourceCms[1]);
  journal.Report(23, firsts, lasts);
  images.RemoveAll();
  EXPECT_EQ(utilities->GetImageManifolds(source, copy, &journal, images), 0);
  ASSERT_EQ(images.Size(), 1);
  EXPECT_EQ(images[1], image->GetDeclarativeManifold(1));
  // An image that the result does not hold: with the dated switch on, nothing and a failure.
  KyrOrxJournalList stray(&configuration_);
  stray.Report(23, firsts, Cms({3}));
  images.RemoveAll();
  EXPECT_EQ(utilities->GetImageManifolds(source, copy, &stray, images), KYR_E_FAIL);
  EXPECT_EQ(images.Size(), 0);
}

TEST_F(KyrGMDRepLabelUtilitiesTest, GetDRepLabelImages_RunsTheServicesOnce) {
  KyrDRepLabel* kept = Label(0);
  journal_.Report(26, Cms({0}), KyrListPtrKyrIOrxObject());
  KyrListPtrKyrBody bodies;
  bodies.Append(brep_.BodyItf());
  std::unique_ptr<KyrGMDRepLabelUtilities> utilities(
      KyrCreateGMDRepLabelUtilities(&factory_, &configuration_, bodies, bodies, &journal_));
  for (int call = 0; call < 2; ++call) {
    KyrDRepLabelAssoc* association = nullptr;
    EXPECT_EQ(utilities->GetDRepLabelImages(kept, association), 0);
    ASSERT_NE(association, nullptr) << call;
    EXPECT_EQ(association->GetType(), KyrDRepLabelAssoc_Deletion);
    delete association;
  }
  std::unique_ptr<KyrGMDRepLabelUtilities> bare(KyrCreateGMDRepLabelUtilities(&configuration_));
  KyrDRepLabelAssoc* association = nullptr;
  EXPECT_THROW(bare->GetDRepLabelImages(kept, association), KyrTopOpInError);
}

// The input record read back by the loader gives services over the replayed journal and
// bodies, whose run makes associations of the same kinds.
TEST_F(KyrGMDRepLabelServicesTest, RecordAndReplay_InputBlock) {
  for (auto [parents, children] : {std::pair{std::vector<size_t>{0}, std::vector<size_t>{1}},
                                   std::pair{std::vector<size_t>{2, 3}, std::vector<size_t>{4}}}) {
    KyrListPtrKyrIOrxObject firsts, lasts;
    for (size_t i : parents) firsts.Append(Cm(i));
    for (size_t i : children) lasts.Append(Cm(i));
    journal_.Report(23, firsts, lasts);
  }
  KyrGMDRepLabelServices* services = Services();
  ASSERT_NE(services, nullptr);
  ForgetOwedMembersMet();
  KyrOrxStream out;
  out.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0);
  services->GetImpl()->WriteInput(out);
  const std::vector<uint8_t> bytes = out.EndWrite();
  ASSERT_EQ(services->GetImpl()->RunOperator(), 0);

  KyrOrxStream in;
  in.BeginRead(bytes);
  KyrExtOrxReplay replay;
  KyrExtOrxReplay::SetStreamReplay(in, &replay);
  KyrGMDRepLabelServices* back = KyrLoadGMDRepLabelServices(in);
  KyrExtOrxReplay::SetStreamReplay(in, nullptr);
  ASSERT_NE(back, nullptr) << KyrOrxOutput::GetErr().GetText();
  EXPECT_EQ(back->GetImpl()->RunOperator(), 0);
  const std::vector<KyrGMDRepLabelAssoc*>& made = back->GetImpl()->GetAssociations();
  const std::vector<KyrGMDRepLabelAssoc*>& first = services->GetImpl()->GetAssociations();
  ASSERT_EQ(made.size(), 2u);
  ASSERT_EQ(first.size(), 2u);
  for (size_t i = 0; i < made.size(); ++i) {
    EXPECT_EQ(made[i]->GetType(), first[i]->GetType()) << i;
    // The replay works on the copies of the recorded model: as many labels, other names.
    KyrListPtrOf<KyrDRepLabel> replayed, recorded;
    made[i]->GetParentDRepLabelList(replayed);
    first[i]->GetParentDRepLabelList(recorded);
    EXPECT_EQ(replayed.Size(), recorded.Size()) << i;
    made[i]->GetChildrenDRepLabelList(replayed);
    first[i]->GetChildrenDRepLabelList(recorded);
    EXPECT_EQ(replayed.Size(), recorded.Size()) << i;
  }
  back->Release();
  replay.Close();
  EXPECT_TRUE(NoOwedMemberMet());
}

// An input block of a newer version is refused.
TEST_F(KyrGMDRepLabelServicesTest, Replay_ANewerInputVersionIsInvalidData) {
  KyrGMDRepLabelServices* services = Services();
  ASSERT_NE(services, nullptr);
  KyrOrxStream out;
  out.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0);
  services->KyrTopOperator::WriteInput(out);
  out.OpenWriteStreamHeader(1);
  out.WriteShort(2, "version");
  out.CloseWriteStreamHeader();
  KyrOrxStream in;
  in.BeginRead(out.EndWrite());
  KyrExtOrxReplay replay;
  KyrExtOrxReplay::SetStreamReplay(in, &replay);
  EXPECT_THROW(KyrLoadGMDRepLabelServices(in), KyrTopOpInError);
  KyrExtOrxReplay::SetStreamReplay(in, nullptr);
  replay.Close();
}

// A feature attribute of a kind of its own, for the groups that the climb passes by.
class OtherKindAttribute : public KyrManifoldAttribute {
 public:
  OtherKindAttribute() : KyrManifoldAttribute("OtherKind") {}
  const KyrOrxAttrId& GetOrxAttrId() const override { return KyrManifoldAttribute::GetRootId(); }
  bool HaveSameType(KyrManifoldAttribute& other) override {
    return dynamic_cast<OtherKindAttribute*>(&other) != nullptr;
  }
};

// A second box with a live body whose first face makes one cell manifold, grouped in the
// pattern layer: a group of another kind of feature inside a thread group.
class KyrGroupImagesTest : public KyrGMDRepLabelUtilitiesTest {
 protected:
  void SetUp() override {
    KyrGMDRepLabelUtilitiesTest::SetUp();
    otherSolid_ = other_.MakeClosedCube();
    result_ = dynamic_cast<KyrLiveBodyOrx*>(KyrLiveBodyOrx::CreateLiveBody(other_.BodyItf(), nullptr));
    ASSERT_NE(result_, nullptr);
    KyrListPtrKyrCell cells;
    cells.Append(dynamic_cast<KyrCell*>(otherSolid_.faces[0]->GetInterface()));
    image_ = result_->CreateCellManifold(cells);
    layer_ = KyrCellManifoldGroupLayerCatalog::GetCellManifoldPatternLayer();
    ASSERT_NE(layer_, nullptr);
  }
  // A group of `manifolds` in the layer of `layer` with `attribute` (taken over; null: none).
  static KyrCellManifoldGroup* WithAttribute(KyrCellManifoldGroup* group,
                                             KyrManifoldAttribute* attribute) {
    if (group && attribute) {
      group->SetManifoldAttribute(attribute);
      attribute->Release();
    }
    return group;
  }
  KyrManifoldAttribute* Thread() {
    return new KyrThreadSpecParams(KyrMathAxis(), 1.0, 2.0, 2.0, 0.5, 1, 2.0, "", 0, 0, "");
  }

  KyrTestBrep other_{factory_};
  KyrTestBrep::Solid otherSolid_;
  KyrLiveBodyOrx* result_ = nullptr;
  KyrCellManifold* image_ = nullptr;
  KyrCellManifoldGroupLayer* layer_ = nullptr;
};

TEST_F(KyrGroupImagesTest, GetImageManifolds_ClimbsToTheGroupOfTheSameKind) {
  KyrListPtrKyrCellManifold leaves;
  leaves.Append(Cm(0));
  KyrCellManifoldGroup* given =
      WithAttribute(live_->CreateCellManifoldGroup(leaves, layer_), Thread());
  ASSERT_NE(given, nullptr);
  KyrListPtrKyrCellManifold imageLeaves;
  imageLeaves.Append(image_);
  KyrCellManifoldGroup* inner =
      WithAttribute(result_->CreateCellManifoldGroup(imageLeaves, layer_), new OtherKindAttribute);
  ASSERT_NE(inner, nullptr);
  KyrListPtrKyrCellManifold none;
  KyrListPtrKyrCellManifoldGroup sons;
  sons.Append(inner);
  KyrCellManifoldGroup* outer =
      WithAttribute(result_->CreateCellManifoldGroup(none, sons, layer_), Thread());
  ASSERT_NE(outer, nullptr);
  ASSERT_EQ(result_->GetCellManifoldGroupParent(inner, layer_), outer);
  KyrOrxJournalList journal(&configuration_);
  KyrListPtrKyrIOrxObject firsts, lasts;
  firsts.Append(Cm(0));
  lasts.Append(image_);
  journal.Report(23, firsts, lasts);
  std::unique_ptr<KyrGMDRepLabelUtilities> utilities(KyrCreateGMDRepLabelUtilities(&configuration_));
  KyrListPtrKyrManifold images;
  // The group case answers the failure status with its images in the list.
  EXPECT_EQ(utilities->GetImageManifolds(given, other_.BodyItf(), &journal, images), KYR_E_FAIL);
  ASSERT_EQ(images.Size(), 1);
  EXPECT_EQ(images[1], static_cast<KyrManifold*>(outer));
  // A group the result still holds is its own image.
  images.RemoveAll();
  EXPECT_EQ(utilities->GetImageManifolds(outer, other_.BodyItf(), &journal, images), KYR_E_FAIL);
  ASSERT_EQ(images.Size(), 1);
  EXPECT_EQ(images[1], static_cast<KyrManifold*>(outer));
}

TEST_F(KyrGroupImagesTest, GetImageManifolds_AGroupWithoutAttributeOnTheWayIsInvalidData) {
  KyrListPtrKyrCellManifold leaves;
  leaves.Append(Cm(0));
  KyrCellManifoldGroup* given =
      WithAttribute(live_->CreateCellManifoldGroup(leaves, layer_), Thread());
  KyrListPtrKyrCellManifold imageLeaves;
  imageLeaves.Append(image_);
  ASSERT_NE(result_->CreateCellManifoldGroup(imageLeaves, layer_), nullptr);
  KyrOrxJournalList journal(&configuration_);
  KyrListPtrKyrIOrxObject firsts, lasts;
  firsts.Append(Cm(0));
  lasts.Append(image_);
  journal.Report(23, firsts, lasts);
  std::unique_ptr<KyrGMDRepLabelUtilities> utilities(KyrCreateGMDRepLabelUtilities(&configuration_));
  KyrListPtrKyrManifold images;
  EXPECT_THROW(utilities->GetImageManifolds(given, other_.BodyItf(), &journal, images),
               KyrTopOpInError);
  // A given group without attribute is refused the same way.
  KyrListPtrKyrCellManifold otherLeaves;
  otherLeaves.Append(Cm(2));
  KyrCellManifoldGroup* bare = live_->CreateCellManifoldGroup(otherLeaves, layer_);
  ASSERT_NE(bare, nullptr);
  EXPECT_THROW(utilities->GetImageManifolds(bare, other_.BodyItf(), &journal, images),
               KyrTopOpInError);
}

// An extension of a persistent operator whose run is not used: it holds the inputs, the result
// and the journal the naming steps read.
class NamingExt : public KyrPersistentExtTopOperator {
 public:
  using KyrPersistentExtTopOperator::KyrPersistentExtTopOperator;
  int RunPersistentOperator() override { return 0; }
};

TEST_F(KyrGMDRepLabelUtilitiesTest, PersistentOperation_NamesTheInputsThenTheJournalsManifolds) {
  ForgetOwedMembersMet();
  KyrListPtrKyrBody bodies;
  bodies.Append(brep_.BodyItf());
  auto* ext = new NamingExt(&factory_, bodies, &configuration_, nullptr, false, false);
  for (size_t i = 0; i < 6; ++i)
    EXPECT_EQ(KyrDRepName::FindOn(Datum(i)->GetImplementation()), nullptr) << i;
  // Without result and journal the services do not run.
  KyrGMDRepLabelUtilities::RunDRepLabelServicesAfterPersistentOpe(ext);
  KyrGMDRepLabelUtilities::RunDRepLabelServicesAfterPersistentOpe(nullptr);
  EXPECT_EQ(KyrDRepName::FindOn(Datum(0)->GetImplementation()), nullptr);
  // With them, the run over the journal of cell manifolds names the manifolds it met.
  KyrOrxJournalList journal(&configuration_);
  journal.Report(23, Cms({0}), Cms({1}));
  ext->SetResult(brep_.BodyItf());
  ext->GetTopData() = KyrTopData(&configuration_, &journal);
  KyrGMDRepLabelUtilities::RunDRepLabelServicesAfterPersistentOpe(ext);
  EXPECT_EQ(journal.GetNumberOfChildren(), 1);
  for (size_t i = 0; i < 6; ++i)
    EXPECT_EQ(KyrDRepName::FindOn(Datum(i)->GetImplementation()) != nullptr, i < 2) << i;
  // Naming the inputs names every declarative manifold of their live bodies.
  KyrGMDRepLabelUtilities::CreateDRepLabelsOnPersistentOpeInputBodies(nullptr);
  KyrGMDRepLabelUtilities::CreateDRepLabelsOnPersistentOpeInputBodies(ext);
  for (size_t i = 0; i < 6; ++i)
    EXPECT_NE(KyrDRepName::FindOn(Datum(i)->GetImplementation()), nullptr) << i;
  delete ext;
  EXPECT_TRUE(NoOwedMemberMet());
}

// Of three bodies where the first and the third know the label, the third answers.
TEST_F(KyrGMDRepLabelUtilitiesTest, GetManifold_FirstAndThirdKnowTheLabel_TheThirdAnswers) {
  KyrDRepLabel* label = Label(2);
  KyrListPtrKyrManifold one;
  one.Append(Datum(2));
  ASSERT_EQ(KyrGMDRepLabelUtilities::PushLabelRequest(live_, label, one, nullptr), 0);
  KyrGeoFactory target;
  KyrBody* copy = nullptr;
  ASSERT_EQ(live_->Duplicate(&target, &configuration_, nullptr, copy, nullptr, false), 0);
  KyrGeoFactory otherFactory;
  KyrTestBrep other{otherFactory};
  other.MakeClosedCube();
  KyrLiveBodyOrx::CreateLiveBody(other.BodyItf(), nullptr);
  std::unique_ptr<KyrGMDRepLabelUtilities> utilities(KyrCreateGMDRepLabelUtilities(&configuration_));
  KyrListPtrKyrBody bodies;
  bodies.Append(brep_.BodyItf());
  bodies.Append(other.BodyItf());
  bodies.Append(copy);
  KyrBody* found = nullptr;
  KyrManifold* manifold = utilities->GetManifold(bodies, label, found);
  EXPECT_EQ(found, copy);
  ASSERT_NE(manifold, nullptr);
  EXPECT_EQ(manifold, utilities->GetManifold(copy, label));
  EXPECT_NE(manifold, Datum(2));
}

// With the dated switch closed, an image the result does not hold is passed over: the held
// images are given and the result is 0.
TEST_F(KyrGMDRepLabelUtilitiesTest, GetImageManifolds_SwitchClosed_KeepsTheHeldImages) {
  std::unique_ptr<KyrGMDRepLabelUtilities> utilities(KyrCreateGMDRepLabelUtilities(&configuration_));
  KyrGeoFactory target;
  KyrBody* copy = nullptr;
  KyrOrxJournalList cloned(&configuration_);
  ASSERT_EQ(live_->Duplicate(&target, &configuration_, nullptr, copy, &cloned, false), 0);
  auto* image = dynamic_cast<KyrLiveBodyOrx*>(KyrLiveBody::GetLiveBody(copy));
  ASSERT_NE(image, nullptr);
  KyrListPtrKyrCellManifold imageCms;
  image->GetDeclarativeManifold(1)->GetCellManifolds(imageCms);
  KyrListPtrKyrIOrxObject lasts = Cms({3});
  lasts.Append(imageCms[1]);
  KyrListPtrKyrCellManifold sourceCms;
  KyrDeclarativeManifold* source = live_->GetDeclarativeManifold(1);
  source->GetCellManifolds(sourceCms);
  KyrListPtrKyrIOrxObject firsts;
  firsts.Append(sourceCms[1]);
  KyrOrxJournalList journal(&configuration_);
  journal.Report(23, firsts, lasts);
  struct Row {
    int state;
    long status;
    int count;
  };
  for (const Row& row : {Row{0, KYR_S_OK, 1}, Row{1, KYR_E_FAIL, 0}}) {
    SetWeekVersioningForTest("DRepUtil_GetImageManifold", row.state);
    KyrListPtrKyrManifold images;
    EXPECT_EQ(utilities->GetImageManifolds(source, copy, &journal, images), row.status)
        << row.state;
    ASSERT_EQ(images.Size(), row.count) << row.state;
    if (row.count == 1) {
      EXPECT_EQ(images[1], image->GetDeclarativeManifold(1));
    }
  }
  SetWeekVersioningForTest("DRepUtil_GetImageManifold", -1);
}

}  // namespace
