// The default topology extension: every default operation reports itself under its own name and
// answers a neutral value without touching its out-arguments; IsInside answers TRUE silently.

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "KyrBaseUnknown.h"
#include "KyrOrxExtTopology.h"
#include "KyrRawCollKyrLONG32.h"

namespace {

// A derived extension that overrides no topological operation.
class PlainExtension : public KyrOrxExtTopology {};

// A derived extension whose report raises, as a tracing platform may.
class RaisingExtension : public KyrOrxExtTopology {
 public:
  // The exception leaves through the default operation that made the report, so the caller gets no
  // neutral value, only the operation's name as the text of what().
  void NoDefaultImplemention(const char* name) const override { throw std::runtime_error(name); }
};

// A derived extension that answers one operation itself.
class OneDomainExtension : public KyrOrxExtTopology {
 public:
  // Answers without calling the report, so the report count stays at 0 for this operation.
  int GetNbDomains() override { return 1; }
};

// These addresses point to no object: they may be stored, passed and compared, never dereferenced.
// Each index gives its own address, FakeCell(1) being 0x1010 and FakeCell(2) 0x1020.
KyrCell* FakeCell(int i) { return reinterpret_cast<KyrCell*>(0x1000 + 0x10 * i); }
KyrTopology* FakeTopology() { return reinterpret_cast<KyrTopology*>(0x2000); }

TEST(KyrOrxExtTopologyTest, IsInsideAnswersTrueWithoutReport) {
  PlainExtension extension;
  EXPECT_EQ(extension.IsInside(nullptr, nullptr, 0), 1);
  EXPECT_EQ(extension.IsInside(nullptr, FakeTopology(), 1), 1);
  EXPECT_EQ(extension.GetNbNoDefaultReports(), 0);
  // Here a report would throw instead of being counted, so the silence of IsInside is checked a
  // second way.
  RaisingExtension raising;
  EXPECT_NO_THROW(EXPECT_EQ(raising.IsInside(nullptr, nullptr, 0), 1));
}

// Each row calls one default and checks its answer; the report must carry the operation's name.
struct DefaultRow {
  const char* name;
  // True when the answer is the neutral one. Operations that return nothing use the comma operator
  // to yield true, so for them only the report is really checked.
  std::function<bool(KyrOrxExtTopology&)> callAnswersNeutral;
};

TEST(KyrOrxExtTopologyTest, DefaultsReportTheirOwnNameAndAnswerNeutralValues) {
  // A name appears once for each overload or argument tried: GetLocation is called with a null and
  // a non-null topology, IsLyingOn in three forms that all report the same name.
  const DefaultRow rows[] = {
      {"GetNbDomains", [](KyrOrxExtTopology& e) { return e.GetNbDomains() == 0; }},
      {"GetBorderedFaces",
       [](KyrOrxExtTopology& e) {
         KyrListPtrKyrCell faces;
         KyrRawCollKyrLONG32 sides;
         return e.GetBorderedFaces(nullptr, faces, sides) == KYR_E_FAIL;
       }},
      {"SetSideOnFace", [](KyrOrxExtTopology& e) { return e.SetSideOnFace(nullptr, 1), true; }},
      {"GetLocation", [](KyrOrxExtTopology& e) { return e.GetLocation(nullptr) == 10; }},
      {"GetLocation", [](KyrOrxExtTopology& e) { return e.GetLocation(FakeTopology()) == 10; }},
      {"GetMatterSide", [](KyrOrxExtTopology& e) { return e.GetMatterSide(FakeCell(1)) == 2; }},
      {"GetSideOnFace", [](KyrOrxExtTopology& e) { return e.GetSideOnFace(nullptr) == 2; }},
      {"GetNeighborCells",
       [](KyrOrxExtTopology& e) {
         KyrListPtrKyrCell cells;
         return e.GetNeighborCells(nullptr, nullptr, cells, nullptr) == KYR_E_FAIL;
       }},
      {"GetAllCells", [](KyrOrxExtTopology& e) { return e.GetAllCells(short{-1}) == nullptr; }},
      {"IsLyingOn",
       [](KyrOrxExtTopology& e) {
         // The cast selects the overload: a bare nullptr would fit the body form and the domain
         // form equally well.
         return e.IsLyingOn(static_cast<KyrBody*>(nullptr)) == KyrTopLyingOnNone;
       }},
      {"IsLyingOn",
       [](KyrOrxExtTopology& e) {
         return e.IsLyingOn(static_cast<KyrDomain*>(nullptr)) == KyrTopLyingOnNone;
       }},
      {"IsLyingOn",
       [](KyrOrxExtTopology& e) { return e.IsLyingOn(nullptr, nullptr, nullptr) == 0; }},
      {"CreateSmartDuplicator",
       [](KyrOrxExtTopology& e) {
         return e.CreateSmartDuplicator(nullptr, static_cast<KyrOrxJournalList*>(nullptr)) ==
                nullptr;
       }},
      {"CreateISmartDuplicator",
       [](KyrOrxExtTopology& e) {
         return e.CreateISmartDuplicator(nullptr, static_cast<KyrOrxJournalList*>(nullptr)) ==
                nullptr;
       }},
      {"CalcArea", [](KyrOrxExtTopology& e) { return e.CalcArea() == 0.0; }},
      {"IsTouched", [](KyrOrxExtTopology& e) { return e.IsTouched() == 0; }},
      {"GetJunctionStatus", [](KyrOrxExtTopology& e) { return e.GetJunctionStatus() == 0; }},
      {"KyrFacePropagate",
       [](KyrOrxExtTopology& e) { return e.KyrFacePropagate(nullptr).Size() == 0; }},
      {"Done", [](KyrOrxExtTopology& e) { return e.Done(), true; }},
  };
  for (const DefaultRow& row : rows) {
    // A new extension for each row keeps the count exact: 1 means that this call reported once and
    // did not run into a second reporting default.
    PlainExtension extension;
    EXPECT_TRUE(row.callAnswersNeutral(extension)) << row.name;
    EXPECT_EQ(extension.GetNbNoDefaultReports(), 1) << row.name;
    EXPECT_EQ(extension.GetLastNoDefaultReport(), row.name);
  }
}

TEST(KyrOrxExtTopologyTest, OutArgumentsAreLeftAsTheyWere) {
  PlainExtension extension;
  // Filled beforehand so that clearing, appending or replacing would show; an empty list could not
  // reveal a clear. Positions start at 1.
  KyrListPtrKyrCell neighbours;
  neighbours.Append(FakeCell(1));
  neighbours.Append(FakeCell(2));
  EXPECT_EQ(extension.CellNeighbours(nullptr, neighbours), KYR_E_FAIL);
  ASSERT_EQ(neighbours.Size(), 2);
  EXPECT_EQ(neighbours[1], FakeCell(1));
  EXPECT_EQ(neighbours[2], FakeCell(2));
  EXPECT_EQ(extension.GetLastNoDefaultReport(), "CellNeighbours");

  // The list form answers a new empty list whatever it is given.
  KyrRawCollKyrLONG32 runs;
  EXPECT_EQ(extension.CellNeighbours(&neighbours, nullptr, runs, 0).Size(), 0);
  EXPECT_EQ(extension.GetLastNoDefaultReport(), "CellNeighbours");

  // Two different non-null values, so that resetting either pointer to null or exchanging them
  // would be noticed.
  KyrVertex* start = reinterpret_cast<KyrVertex*>(0x3000);
  KyrVertex* end = reinterpret_cast<KyrVertex*>(0x3010);
  extension.GetVertices(&start, &end);
  EXPECT_EQ(start, reinterpret_cast<KyrVertex*>(0x3000));
  EXPECT_EQ(end, reinterpret_cast<KyrVertex*>(0x3010));
  // One extension serves the whole test, so its reports add up: CellNeighbours twice, then
  // GetVertices.
  EXPECT_EQ(extension.GetNbNoDefaultReports(), 3);
}

TEST(KyrOrxExtTopologyTest, ARaisingReportEndsTheOperationAndOverridesAnswerThemselves) {
  RaisingExtension raising;
  try {
    raising.GetNbDomains();
    // Reached only if the call returns normally; FAIL then ends the test function at once.
    FAIL() << "the report raised nothing";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "GetNbDomains");
  }
  EXPECT_THROW(raising.KyrEdgePropagate(nullptr, KyrBody::KyrPropagationTypePr3{}, nullptr),
               std::runtime_error);

  OneDomainExtension one;
  EXPECT_EQ(one.GetNbDomains(), 1);
  EXPECT_EQ(one.GetNbNoDefaultReports(), 0);
  // Through the base reference the override still answers 1, while GetDomain, which is not
  // overridden, falls to the default and reports on the same object.
  KyrOrxExtTopology& asBase = one;
  EXPECT_EQ(asBase.GetNbDomains(), 1);
  EXPECT_EQ(asBase.GetDomain(1, nullptr), nullptr);
  EXPECT_EQ(one.GetLastNoDefaultReport(), "GetDomain");
}

TEST(KyrOrxExtTopologyTest, CopiesStartWithoutReports) {
  PlainExtension extension;
  extension.Freeze();
  // The source already holds one report, Freeze, yet the copy starts at 0: the constructor leaves
  // the record behind.
  PlainExtension copy(extension);
  EXPECT_EQ(copy.GetNbNoDefaultReports(), 0);
  copy.Invert();
  // Assignment leaves the target's own record in place. Both sides hold one report here, so the
  // count alone could not tell; the name does, staying Freeze where a copied record would give
  // Invert.
  extension = copy;
  EXPECT_EQ(extension.GetNbNoDefaultReports(), 1);
  EXPECT_EQ(extension.GetLastNoDefaultReport(), "Freeze");
}

}  // namespace
