// The cuttings record: the values its builder gives the domains of the cutting bodies (linked
// pairs, skipped bodies, refusals) and its dump; the spreading of body links down to the edges
// and faces through a journal.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "KyrAdaptiveHashTable.h"
#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCuttingsData.h"
#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrHashTableWithIntAssoc.h"
#include "KyrIOrxObject.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrRawColl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"

namespace {

class KyrCuttingsDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    a_.MakeClosedCube();
    b_ = b_fixture_.MakeClosedCube();
    r_.MakeClosedCube();
  }
  KyrBody* A() const { return a_.BodyItf(); }
  KyrBody* B() const { return b_fixture_.BodyItf(); }
  KyrBody* R() const { return r_.BodyItf(); }
  static KyrDomain* DomainOf(KyrBody* body) { return body->GetDomain(1); }
  static int32_t ValueOf(const KyrCuttingsData& data, KyrDomain* domain) {
    int32_t value = -100;
    return data.GetCuttings().LocateItem(domain, &value) < 0 ? -100 : value;
  }

  KyrGeoFactory factory_;
  KyrTestBrep a_{factory_};
  KyrTestBrep b_fixture_{factory_};
  KyrTestBrep r_{factory_};
  KyrTestBrep::Solid b_;
};

// Which body of the list stands for each entry, and what the domains get.
struct BuildRow {
  const char* name;
  std::vector<char> bodies;  // 'A', 'B' or 'P' (a body linked to the pair {B, R})
  std::vector<int> values;
  bool skipA;                   // A is in the table of bodies to skip
  std::vector<char> pairOther;  // the pair of P as two letters; 'R' is the reference
  int32_t expectedA;            // -100: A's domain is absent
  int32_t expectedB;
};

void PrintTo(const BuildRow& row, std::ostream* os) { *os << row.name; }

class KyrCuttingsDataBuild : public KyrCuttingsDataTest,
                             public ::testing::WithParamInterface<BuildRow> {};

TEST_P(KyrCuttingsDataBuild, Build_DomainsGetTheirValues) {
  const BuildRow& row = GetParam();
  // P is a fourth body whose link pair decides which body it stands for.
  KyrTestBrep pFixture(factory_);
  pFixture.MakeClosedCube();
  KyrBody* p = pFixture.BodyItf();
  auto letter = [&](char c) -> KyrBody* {
    return c == 'A' ? A() : c == 'B' ? B() : c == 'R' ? R() : p;
  };
  KyrListPtrKyrBody bodies;
  KyrRawCollint values;
  for (char c : row.bodies) bodies.Append(letter(c));
  for (int v : row.values) values.Append(v);
  KyrListPtrKyrBody pair;
  for (char c : row.pairOther) pair.Append(letter(c));
  KyrOrxHashTableWithAssoc links;
  if (!row.pairOther.empty()) links.Insert(p, &pair);
  KyrAdaptiveHashTable skipped;
  if (row.skipA) skipped.Insert(A());

  KyrCuttingsData* data = KyrCuttingsData::Build(bodies, values, 1, 4, &links, &skipped, R());
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(ValueOf(*data, DomainOf(A())), row.expectedA);
  EXPECT_EQ(ValueOf(*data, DomainOf(B())), row.expectedB);
  EXPECT_EQ(ValueOf(*data, DomainOf(p)), -100);  // a linked body never enters itself
  EXPECT_EQ(data->IsOnBorder(), 1);
  EXPECT_EQ(data->GetMultipleInterIdx(), 4);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  delete data;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrCuttingsDataBuild,
    ::testing::Values(
        BuildRow{"same value twice", {'A', 'A'}, {1, 1}, false, {}, 1, -100},
        BuildRow{"two values meet", {'A', 'A'}, {1, 3}, false, {}, 2, -100},
        BuildRow{"zero then value", {'A', 'A'}, {0, 3}, false, {}, 0, -100},
        BuildRow{"two bodies", {'A', 'B'}, {1, 3}, false, {}, 1, 3},
        BuildRow{"skipped body", {'A', 'B'}, {1, 3}, true, {}, -100, 3},
        BuildRow{"pair with reference second", {'P'}, {5}, false, {'B', 'R'}, -100, 5},
        BuildRow{"pair with reference first", {'P'}, {5}, false, {'R', 'A'}, 5, -100},
        BuildRow{"pair without reference", {'P', 'A'}, {5, 1}, false, {'A', 'B'}, 1, -100}),
    [](const ::testing::TestParamInfo<BuildRow>& info) {
      std::string name = info.param.name;
      for (char& c : name)
        if (c == ' ') c = '_';
      return name;
    });

TEST_F(KyrCuttingsDataTest, Build_RefusesMissingInputsAndPassesOverAmbiguousBodies) {
  KyrListPtrKyrBody bodies;
  KyrRawCollint values;
  KyrOrxHashTableWithAssoc links;
  // An empty list: nothing, silently.
  EXPECT_EQ(KyrCuttingsData::Build(bodies, values, 0, -1, &links, nullptr, nullptr), nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  bodies.Append(A());
  bodies.Append(B());
  values.Append(1);
  // Fewer values than bodies, and no links at all, are null reports.
  EXPECT_EQ(KyrCuttingsData::Build(bodies, values, 0, -1, &links, nullptr, nullptr), nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  values.Append(2);
  EXPECT_EQ(KyrCuttingsData::Build(bodies, values, 0, -1, nullptr, nullptr, nullptr), nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 2);
  // A body of two domains cannot say which domain it cuts with: reported, it gives nothing
  // and the others keep their values.
  KyrTestBrep two(factory_);
  two.MakeClosedCube();
  two.MakeWire();
  ASSERT_EQ(two.BodyItf()->GetNbDomains(), 2);
  bodies.Append(two.BodyItf());
  values.Append(3);
  KyrCuttingsData* data = KyrCuttingsData::Build(bodies, values, 0, -1, &links, nullptr, nullptr);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 3);
  EXPECT_EQ(data->GetCuttings().Size(), 2);
  EXPECT_EQ(ValueOf(*data, DomainOf(B())), 2);
  EXPECT_EQ(ValueOf(*data, DomainOf(two.BodyItf())), -100);
  delete data;
}

TEST_F(KyrCuttingsDataTest, Dump_ListsDomainsThenBorderAndIndex) {
  KyrListPtrKyrBody bodies;
  KyrRawCollint values;
  bodies.Append(A());
  bodies.Append(B());
  values.Append(1);
  values.Append(3);
  KyrOrxHashTableWithAssoc links;
  KyrCuttingsData* data = KyrCuttingsData::Build(bodies, values, 0, 7, &links, nullptr, nullptr);
  ASSERT_NE(data, nullptr);
  KyrOrxOutput out;
  data->Dump(out);
  const std::string tagA = std::to_string(DomainOf(A())->GetImpl()->GetPersistentTag());
  const std::string tagB = std::to_string(DomainOf(B())->GetImpl()->GetPersistentTag());
  EXPECT_EQ(out.GetText(), "   Cuttings:   [Domain_" + tagA + " ; 1]  [Domain_" + tagB +
                               " ; 3]\n   isOnBorder: 0\n   multipleInterIdx: 7\n");
  delete data;
}

TEST_F(KyrCuttingsDataTest, Transfere_CellsTakeTheirBodyLinkAndSharedImagesLoseIt) {
  int objectA = 0, objectB = 0;
  KyrOrxHashTableWithAssoc links;
  links.Insert(A(), &objectA);
  links.Insert(B(), &objectB);
  KyrCell* fromA = dynamic_cast<KyrCell*>(a_.Faces()[0]->GetInterface());
  KyrCell* intoB = dynamic_cast<KyrCell*>(b_.faces[0]->GetInterface());
  ASSERT_TRUE(fromA && intoB);

  // Without journal, every edge and face of the two cubes carries its body's link.
  KyrOrxHashTableWithAssoc plain;
  KyrCuttingsData::TransfereLinksFromBodyToAllCells_Tass(links, nullptr, plain);
  EXPECT_EQ(plain.Size(), 2 * (12 + 6));
  EXPECT_EQ(plain.LocateAssoc(fromA), &objectA);
  EXPECT_EQ(plain.LocateAssoc(intoB), &objectB);

  // A's face became B's face: the image is reached from both bodies and keeps no link, and
  // the face of A is replaced by its image.
  auto* configuration = new KyrSoftwareConfiguration();
  {
    KyrOrxJournalList journal(configuration);
    KyrListPtrKyrIOrxObject firsts, lasts;
    firsts.Append(fromA);
    lasts.Append(intoB);
    journal.Report(KyrOrxJournal::Modification, firsts, lasts);
    KyrOrxHashTableWithAssoc cells;
    KyrCuttingsData::TransfereLinksFromBodyToAllCells_Tass(links, &journal, cells);
    EXPECT_EQ(cells.Size(), 2 * (12 + 6) - 1);
    EXPECT_FALSE(cells.Locate(fromA));
    EXPECT_TRUE(cells.Locate(intoB));
    EXPECT_EQ(cells.LocateAssoc(intoB), nullptr);
    KyrCell* otherA = dynamic_cast<KyrCell*>(a_.Faces()[1]->GetInterface());
    EXPECT_EQ(cells.LocateAssoc(otherA), &objectA);
  }
  configuration->Release();

  // No link, nothing to spread.
  KyrOrxHashTableWithAssoc none, untouched;
  KyrCuttingsData::TransfereLinksFromBodyToAllCells_Tass(none, nullptr, untouched);
  EXPECT_EQ(untouched.Size(), 0);
}

}  // namespace
