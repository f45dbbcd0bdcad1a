// The nicknaming service of topology: object nicknames of input cells, compound nicknames of
// result cells with their sources from the journal.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrGeoFactory.h"
#include "KyrListPtrOf.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxNickName.h"
#include "KyrOrxNickNaming.h"
#include "KyrOrxObject.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrTopOperator.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"

namespace {

// Checks which nicknames the service gives to the cells of a body, and which sources it records
// for them. The fixture builds two equal boxes as separate bodies in one factory, so only a
// journal can link a result face to an input face. The service is reached through a global
// accessor and keeps its table between calls, so it is deleted before and after each test.
// NickNameBody fills the table and GetNickName then looks cells up in it.
KyrCell* Itf(KyrVqCell* cell) { return static_cast<KyrCell*>(cell->GetInterface()); }

// Its name, "TestOperator", is the text expected later as the second part of a compound nickname.
class Operator : public KyrTopOperator {
 public:
  Operator(KyrGeoFactory* factory, const KyrTopData& data)
      : KyrTopOperator(factory, &data, KyrBodyFreezeMode_Off, nullptr, "TestOperator") {}
};

class KyrOrxNickNamingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    ForgetOwedMembersMet();
    // A service left by an earlier test would still hold nicknames, so it goes before anything is
    // built. Configuration, data and operator follow in that order, as each is passed to the next.
    DeleteNickNaming();
    configuration_ = new KyrSoftwareConfiguration();
    data_ = std::make_unique<KyrTopData>(configuration_);
    op_ = std::make_unique<Operator>(&factory_, *data_);
    input_.MakeClosedBox({0, 0, 0}, {1, 1, 1});
    result_.MakeClosedBox({0, 0, 0}, {1, 1, 1});
  }
  void TearDown() override {
    DeleteNickNaming();
    // Taken down in reverse: the operator was built on the data, and the data on the
    // configuration, which is released last.
    op_.reset();
    data_.reset();
    configuration_->Release();
    EXPECT_TRUE(NoOwedMemberMet());
  }

  // Declared ahead of the two bodies, which are built from it, and so destroyed after them.
  KyrGeoFactory factory_;
  KyrSoftwareConfiguration* configuration_ = nullptr;
  std::unique_ptr<KyrTopData> data_;
  std::unique_ptr<Operator> op_;
  KyrTestBrep input_{factory_};
  KyrTestBrep result_{factory_};
};

TEST_F(KyrOrxNickNamingTest, InputCells_GetObjectNicknames) {
  KyrOrxNickNaming* service = KyrOrxNickNaming_CREATOR();
  EXPECT_EQ(service, KyrOrxNickNaming::Get());
  service->NickNameBody(op_.get(), "Input", input_.BodyItf(), nullptr);
  KyrListPtrKyrCell cells;
  input_.BodyItf()->GetAllCells(cells, -1);
  for (KyrCell* cell : cells) {
    KyrOrxNickName* name = service->GetNickName(cell);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->GetType(), KyrOrxNickName::kAtomic);
    ASSERT_EQ(name->GetAssociated().size(), 1u);
    // An atomic nickname has its own cell as sole source, held as the implementation object and
    // not the interface.
    EXPECT_EQ(name->GetAssociated()[0], cell->GetImpl());
  }
  EXPECT_NE(service->GetNickName(input_.BodyItf()), nullptr);
  EXPECT_EQ(service->GetNickName(nullptr), nullptr);
  EXPECT_EQ(service->NickNameObject(nullptr), nullptr);
}

// A result cell gets the compound of its name, the operator and the body; its sources are its
// journal's firsts, but for a first that is the cell itself. A cell named before keeps its
// nickname.
TEST_F(KyrOrxNickNamingTest, ResultCells_GetCompoundsWithTheirFirsts) {
  // SetUp has deleted the service, so Get has to make a new one here without the creator being
  // called.
  KyrOrxNickNaming* service = KyrOrxNickNaming::Get();
  const std::vector<KyrVqFace*>& inputFaces = input_.Faces();
  const std::vector<KyrVqFace*>& resultFaces = result_.Faces();
  KyrOrxJournalList journal(configuration_);
  KyrListPtrKyrIOrxObject olds, news, same;
  olds.Append(Itf(inputFaces[0]));
  news.Append(Itf(resultFaces[0]));
  // Result face 0 is journalled as coming from input face 0, the one link between the two boxes.
  journal.ReportUnspecModify(olds, news);
  same.Append(Itf(resultFaces[1]));
  // Face 1 is reported as coming from itself, so its list of sources must come out empty.
  journal.ReportUnspecModify(same, same);
  // Named ahead of NickNameBody, so that the call meets a cell already in the table.
  KyrOrxNickName* before = service->NickNameObject(Itf(resultFaces[2]));

  service->NickNameBody(op_.get(), "Result", result_.BodyItf(), &journal);
  KyrOrxNickName* modified = service->GetNickName(Itf(resultFaces[0]));
  ASSERT_NE(modified, nullptr);
  EXPECT_EQ(modified->GetType(), KyrOrxNickName::kCompound);
  const auto* compound = static_cast<KyrOrxNickNameCompound*>(modified);
  ASSERT_EQ(compound->GetParts().size(), 3u);
  EXPECT_EQ(compound->GetParts()[1]->GetName(), "TestOperator");
  // The last part is the very nickname stored for the body, so the same call has named the body as
  // well.
  EXPECT_EQ(compound->GetParts()[2], service->GetNickName(result_.BodyItf()));
  ASSERT_EQ(modified->GetAssociated().size(), 1u);
  EXPECT_EQ(modified->GetAssociated()[0], inputFaces[0]);
  EXPECT_TRUE(service->GetNickName(Itf(resultFaces[1]))->GetAssociated().empty());
  EXPECT_EQ(service->GetNickName(Itf(resultFaces[2])), before);
  // Two result cells have distinct nicknames.
  EXPECT_NE(service->GetNickName(Itf(resultFaces[3])), service->GetNickName(Itf(resultFaces[4])));
}

TEST_F(KyrOrxNickNamingTest, ResultWithoutJournal_HasNoSources) {
  KyrOrxNickNaming* service = KyrOrxNickNaming::Get();
  service->NickNameBody(op_.get(), "Result", result_.BodyItf(), nullptr);
  KyrOrxNickName* name = service->GetNickName(Itf(result_.Faces()[0]));
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->GetType(), KyrOrxNickName::kCompound);
  EXPECT_TRUE(name->GetAssociated().empty());
  // Null arguments name nothing.
  const int stored = service->GetTable()->Size();
  service->NickNameBody(nullptr, "Result", result_.BodyItf(), nullptr);
  service->NickNameBody(op_.get(), "Result", nullptr, nullptr);
  // An unchanged table size shows that neither call added an entry, for the body or for its cells.
  EXPECT_EQ(service->GetTable()->Size(), stored);
}

}  // namespace
