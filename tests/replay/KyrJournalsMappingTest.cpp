// The journals mapping compares what two journals make of the operator's inputs: the recorded
// journal's cells are carried over to the replayed result through the bodies mapping, by the tag
// a record gave them, so that neither object identity nor the shape of the journals (items
// repeated, nested) decides; another image or another item type is a difference.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "fastrun/compare/KyrCompareTopoFixtures.h"
#include "KyrGeoFactory.h"
#include "KyrJournalsMapping.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrTestBrep.h"
#include "KyrVqFace.h"

namespace {

using KyrCompareTopoFixtures::MakeTetrahedron;

// An input cube, the recorded result and the replayed one (the same tetrahedron), and another
// cube whose faces stand for objects of a record that are none of these.
struct World {
  KyrGeoFactory factory;
  KyrTestBrep inputBrep{factory}, referenceBrep{factory}, resultBrep{factory}, otherBrep{factory};
  KyrTestBrep::Solid input, reference, result, other;
  World() {
    input = inputBrep.MakeClosedCube();
    reference = MakeTetrahedron(referenceBrep, 1.0);
    result = MakeTetrahedron(resultBrep, 1.0);
    other = otherBrep.MakeClosedCube();
  }
  static KyrIOrxObject* Itf(KyrVqFace* face) { return face->GetInterface(); }
  static void SetRecordedTag(KyrIOrxObject* object, int tag) {
    object->GetBoundImplementation()->SetPersistentTag(tag);
  }
  static int Tag(KyrIOrxObject* object) { return object->GetBoundImplementation()->GetTag(); }
};

// `journal` reports that `input` became `made` (a modification).
void Modify(KyrOrxJournalList& journal, KyrIOrxObject* input, KyrIOrxObject* made) {
  KyrListPtrKyrIOrxObject firsts, lasts;
  firsts.Append(input);
  lasts.Append(made);
  journal.ReportUnspecModify(firsts, lasts);
}

struct MappingCase {
  const char* name;
  // Fills the reference and the result journals.
  std::function<void(World&, KyrOrxJournalList&, KyrOrxJournalList&)> fill;
  int differences;
};

void PrintTo(const MappingCase& c, std::ostream* os) { *os << c.name; }

const MappingCase kCases[] = {
    {"SameHistory",
     [](World& w, KyrOrxJournalList& reference, KyrOrxJournalList& result) {
       Modify(reference, World::Itf(w.input.faces[0]), World::Itf(w.reference.faces[1]));
       Modify(result, World::Itf(w.input.faces[0]), World::Itf(w.result.faces[1]));
     },
     0},
    {"RepeatedAndNestedItems",
     [](World& w, KyrOrxJournalList& reference, KyrOrxJournalList& result) {
       Modify(reference, World::Itf(w.input.faces[0]), World::Itf(w.reference.faces[1]));
       for (int run = 0; run < 2; ++run) {
         auto* nested = new KyrOrxJournalList();
         Modify(*nested, World::Itf(w.input.faces[0]), World::Itf(w.result.faces[1]));
         result.InsertJournal(nested);
       }
     },
     0},
    {"CellNamedByTheTagOfTheRecord",
     // The reference journal found, by the tag the record gave the recorded cell, another
     // object of that tag: the reference cell that keeps the tag is meant.
     [](World& w, KyrOrxJournalList& reference, KyrOrxJournalList& result) {
       KyrIOrxObject* found = World::Itf(w.other.faces[2]);
       World::SetRecordedTag(World::Itf(w.reference.faces[1]), World::Tag(found));
       Modify(reference, World::Itf(w.input.faces[0]), found);
       Modify(result, World::Itf(w.input.faces[0]), World::Itf(w.result.faces[1]));
     },
     0},
    {"CopyOfAnInputReadWithTheReference",
     [](World& w, KyrOrxJournalList& reference, KyrOrxJournalList& result) {
       KyrIOrxObject* copy = World::Itf(w.other.faces[0]);
       World::SetRecordedTag(copy, World::Tag(World::Itf(w.input.faces[0])));
       Modify(reference, copy, World::Itf(w.reference.faces[1]));
       Modify(result, World::Itf(w.input.faces[0]), World::Itf(w.result.faces[1]));
     },
     0},
    {"AnotherImage",
     [](World& w, KyrOrxJournalList& reference, KyrOrxJournalList& result) {
       Modify(reference, World::Itf(w.input.faces[0]), World::Itf(w.reference.faces[1]));
       Modify(result, World::Itf(w.input.faces[0]), World::Itf(w.result.faces[2]));
     },
     1},
    {"AnotherItemType",
     [](World& w, KyrOrxJournalList& reference, KyrOrxJournalList& result) {
       Modify(reference, World::Itf(w.input.faces[0]), World::Itf(w.reference.faces[1]));
       KyrListPtrKyrIOrxObject parents;
       parents.Append(World::Itf(w.input.faces[0]));
       result.ReportCreation(parents, World::Itf(w.result.faces[1]));
     },
     1},
    {"AnUnrelatedObjectWithoutRecordedTag",
     [](World& w, KyrOrxJournalList& reference, KyrOrxJournalList& result) {
       Modify(reference, World::Itf(w.input.faces[0]), World::Itf(w.other.faces[2]));
       Modify(result, World::Itf(w.input.faces[0]), World::Itf(w.result.faces[1]));
     },
     1},
    {"MadeFromNothingOnOneSideOnly",
     [](World& w, KyrOrxJournalList& reference, KyrOrxJournalList& result) {
       Modify(reference, World::Itf(w.input.faces[0]), World::Itf(w.reference.faces[1]));
       Modify(result, World::Itf(w.input.faces[0]), World::Itf(w.result.faces[1]));
       result.ReportCreation({}, World::Itf(w.result.faces[3]));
     },
     1},
};

class KyrJournalsMappingCases : public ::testing::TestWithParam<MappingCase> {
 protected:
  void SetUp() override { KyrOrxnullHooks::Reset(); }
};

TEST_P(KyrJournalsMappingCases, Run_ComparesWhatTheJournalsMakeOfTheInputs) {
  World w;
  KyrOrxJournalList reference, result;
  GetParam().fill(w, reference, result);
  KyrOrxOutput out;
  KyrJournalsMapping mapping(w.referenceBrep.BodyItf(), &reference, w.resultBrep.BodyItf(), &result,
                             out);
  mapping.AddInputBody(w.inputBrep.BodyItf());
  EXPECT_EQ(mapping.Run(), GetParam().differences) << out.GetText();
  EXPECT_EQ(out.GetText().find("<** Journal mapping differs : ") != std::string::npos,
            GetParam().differences != 0)
      << out.GetText();
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

INSTANTIATE_TEST_SUITE_P(Journals, KyrJournalsMappingCases, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<MappingCase>& info) {
                           return std::string(info.param.name);
                         });

// A missing journal is no mapping at all.
TEST(KyrJournalsMapping, MissingJournal_AnswersMinusOne) {
  World w;
  KyrOrxJournalList journal;
  KyrOrxOutput out;
  KyrJournalsMapping mapping(w.referenceBrep.BodyItf(), nullptr, w.resultBrep.BodyItf(), &journal,
                             out);
  mapping.AddInputBody(w.inputBrep.BodyItf());
  EXPECT_EQ(mapping.Run(), -1);
}

}  // namespace
