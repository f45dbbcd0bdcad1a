// The topological services reached by the geometric library: decorated names, the reported
// test, the journal reports of imprinted geometry pairs and the cloning of attributes after a
// duplication.

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrCartesianPoint.h"
#include "KyrCell.h"
#include "KyrCloneManager.h"
#include "KyrExtClonableAttributes.h"
#include "KyrGeoFactory.h"
#include "KyrGeoToTopo.h"
#include "KyrGeometricalServicesToTopo.h"
#include "KyrIOrxObjectName.h"
#include "KyrMathPoint.h"
#include "KyrOrxAttrId.h"
#include "KyrOrxAttributeContainer.h"
#include "KyrOrxAttributeReportedMark.h"
#include "KyrOrxDuplicationContext.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxStreamClonableAttribute.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOperator.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopImprintCellAttribute.h"
#include "KyrVqBody.h"
#include "KyrVqduplicateManager.h"
#include "KyrechSetOfChar.h"

namespace {

// A clonable attribute that answers the clone it is given, and records what it was asked and
// which image the manager gives for `probe`.
class CloningAttribute : public KyrOrxStreamClonableAttribute {
 public:
  CloningAttribute() : KyrOrxStreamClonableAttribute("CloningAttribute") {}
  const KyrOrxAttrId& GetOrxAttrId() const override {
    // Static, so the returned reference stays valid after the call; every CloningAttribute shares
    // this one id.
    static KyrOrxAttrId id;
    return id;
  }
  // Records the call first, then asks the manager for an image only when both a probe and a
  // manager exist, since one test passes a null manager. The answer is `clone` as it stands,
  // without an added reference; its default of null means that nothing was cloned.
  KyrOrxAttribute* ReportClonableAttributes(KyrCloneManager* manager, KyrOrxObject* source,
                                            KyrOrxObject* target) override {
    asked.push_back({source, target});
    if (probe && manager) imageOfProbe = manager->ComputeImage(probe);
    return clone;
  }
  std::vector<std::pair<KyrOrxObject*, KyrOrxObject*>> asked;
  KyrOrxAttribute* clone = nullptr;
  KyrOrxObject* probe = nullptr;
  // Stays null when the manager was not asked, or when it has no image for the probe.
  KyrOrxObject* imageOfProbe = nullptr;
};

class KyrGeoToTopoServices : public ::testing::Test {
 protected:
  void SetUp() override {
    // The record of owed members and the report counter outlive a single test, so both are cleared
    // before each one.
    ForgetOwedMembersMet();
    KyrOrxResetReportDoneCount();
  }
  void TearDown() override {
    // The marks are cleared while the attributes still exist: the objects holding them belong to
    // factory_, a member destroyed only after TearDown.
    for (KyrOrxAttribute* a : marked_) KyrOrxAttributeClearReported(a);
    EXPECT_TRUE(NoOwedMemberMet());
  }
  // Growing a deque at its end leaves its elements in place, so bodies handed out earlier remain
  // usable after further calls.
  KyrBody* NewBody() { return breps_.emplace_back(factory_).BodyItf(); }
  KyrVqBody* NewVqBody() { return breps_.emplace_back(factory_).Body(); }
  // An attribute hung on `object` (the object holds it), marked reported when asked.
  KyrOrxAttribute* Hang(KyrOrxObject* object, bool reported) {
    auto* attribute = new CloningAttribute();
    object->AddAttribute(attribute);
    // Drops the creation reference, leaving the object as holder. The pointer returned below is
    // borrowed and must not be released by the caller.
    attribute->Release();
    if (reported) {
      KyrOrxAttributeSetReported(attribute);
      // Remembered so that TearDown can clear the mark again.
      marked_.push_back(attribute);
    }
    return attribute;
  }
  KyrOrxObject* NewPoint(double x) { return factory_.CreateCartesianPoint(KyrMathPoint(x, 0, 0)); }

  // Comes before breps_ so that it outlives the breps built on it.
  KyrGeoFactory factory_;
  std::deque<KyrTestBrep> breps_;
  KyrGeoToTopo services_;
  std::vector<KyrOrxAttribute*> marked_;
};

TEST_F(KyrGeoToTopoServices, Creator_IsFoundByThePlatformUnderItsName) {
  auto* found = dynamic_cast<KyrGeoToTopo*>(KyrGetGeometricalServicesToTopo());
  EXPECT_NE(found, nullptr);
  KyrGeometricalServicesToTopologicalExtensions* made = KyrGeoToTopo_CREATOR();
  // Fatal, since the object is deleted below and belongs to the caller.
  ASSERT_NE(made, nullptr);
  EXPECT_NE(made, found) << "each call makes a new object";
  delete made;
}

TEST_F(KyrGeoToTopoServices, ReportedTest_NeedsAnAttributeMarkedReported) {
  KyrOrxObject* bare = NewPoint(0);
  KyrOrxObject* unmarked = NewPoint(1);
  Hang(unmarked, false);
  KyrOrxObject* marked = NewPoint(2);
  // The unmarked attribute is hung first, so an answer taken from the first attribute alone would
  // be wrong for this object.
  Hang(marked, false);
  Hang(marked, true);
  const struct {
    const char* name;
    KyrIOrxObject* object;
    bool reported;
  } rows[] = {
      {"null object", nullptr, false},
      {"no attribute", bare->GetInterface(), false},
      {"attributes none of them reported", unmarked->GetInterface(), false},
      {"second attribute reported", marked->GetInterface(), true},
  };
  for (const auto& row : rows)
    EXPECT_EQ(services_.IsReported(row.object), row.reported) << row.name;
}

TEST_F(KyrGeoToTopoServices, DecorateNames_NamesTheUnnamedAndKeepsGivenNames) {
  KyrBody* body = NewBody();
  breps_.back().MakeWire();
  KyrListPtrKyrCell cells;
  body->GetAllCells(cells, -1);
  // Called with -1, the query returns vertices and edges in one list: 4 + 3 = 7. The numbering
  // expected below depends on that count.
  ASSERT_EQ(cells.Size(), 7) << "four vertices and three edges";
  // Named before decorating, to show that an existing name is kept and that its cell still uses up
  // number 2.
  KyrIOrxObjectPutName(cells[2], "Kept cell");

  KyrechSetOfChar input;
  // The first argument ends up in the body's name, giving InputBody[2], whereas cells are numbered
  // by their position in the body's list.
  KyrGeoToTopo::DecorateNames(2, input, false, body);
  KyrUnicodeString name;
  KyrIOrxObjectGetName(body, name);
  EXPECT_STREQ(name.CastToCharPtr(), "InputBody[2] ");
  // Every line opens with the object's short name, as traces name model objects: the class
  // name, "_" and the tag.
  auto shortName = [](const KyrIOrxObject* object) {
    // The class name and tag are read from the implementation behind the interface.
    const KyrOrxObject* impl = object->GetBoundImplementation();
    return std::string(impl->IsA()) + "_" + std::to_string(impl->GetTag());
  };
  const std::string tag = shortName(body);
  // The body's line comes first and the cells follow in list order. Generated names end with a
  // space, which the given name "Kept cell" lacks, so the spaces in these strings matter.
  std::string expected = tag + " ->; InputBody[2] \n";
  for (int i = 1; i <= cells.Size(); ++i)
    expected += shortName(cells[i]) + " ->; " +
                (i == 2 ? std::string("Kept cell") : "InputCell[" + std::to_string(i) + "] ") +
                "\n";
  const std::string& text = input.GetText();
  EXPECT_EQ(text, expected);
  // One line for the body and seven for its cells.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 8);

  // Decorated again as an output, with a reported mark: the names given above stay.
  Hang(body->GetBoundImplementation(), true);
  KyrechSetOfChar output;
  // Index 5 and the output flag change the arrow to "<-;" and the attribute hung above adds
  // "Reported", but the name stays InputBody[2] because the first call already gave one.
  KyrGeoToTopo::DecorateNames(5, output, true, body);
  EXPECT_NE(output.GetText().find(tag + " <-;  Reported InputBody[2] \n"), std::string::npos)
      << output.GetText();
  EXPECT_EQ(output.GetText().find("OutputBody"), std::string::npos);

  KyrechSetOfChar none;
  // A null body is accepted and writes nothing.
  KyrGeoToTopo::DecorateNames(1, none, false, nullptr);
  EXPECT_TRUE(none.GetText().empty());
}

TEST_F(KyrGeoToTopoServices, GeometryPairs_OfImprintedGeometriesAreJournaled) {
  KyrOrxAttributeContainer* container =
      KyrOrxAttributeContainer::GetContainer(&factory_, KyrOrxAttributeContainer::kCreateMode);
  KyrTopImprintCellAttribute* imprint =
      KyrTopImprintCellAttribute::CreateKyrTopImprintCellAttribute(container);
  ASSERT_NE(imprint, nullptr);
  // Both geometries carry the same attribute object. Their x differs, so they are separate points
  // and form a real pair.
  auto imprinted = [&](double x) {
    KyrGeometry* g = factory_.CreateCartesianPoint(KyrMathPoint(x, 1, 0));
    g->AddAttribute(imprint);
    return g;
  };
  KyrGeometry* a = imprinted(0);
  KyrGeometry* b = imprinted(1);
  // Left without the attribute, for the pair in which only one member is imprinted.
  KyrGeometry* plain = factory_.CreateCartesianPoint(KyrMathPoint(2, 1, 0));
  const struct {
    const char* name;
    KyrGeoToTopo::GeometryPair pair;
    int type;
    bool withInfo;
    // Whether one journal item is expected for the pair, or none.
    bool reported;
    // Whether that item carries an associated information, which takes both type 23 and the flag:
    // 23 without the flag and 22 with it give none.
    bool info;
  } rows[] = {
      {"both imprinted", {a, b}, 21, false, true, false},
      {"type 23 with the flag carries an information", {a, b}, 23, true, true, true},
      {"type 23 without the flag", {a, b}, 23, false, true, false},
      {"another type with the flag", {a, b}, 22, true, true, false},
      {"same geometry twice", {a, a}, 21, false, false, false},
      {"one not imprinted", {a, plain}, 21, false, false, false},
      {"a null member", {nullptr, b}, 21, false, false, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // A new journal per row, so that items of earlier rows don't add to the count.
    KyrOrxJournalList journal;
    services_.ReportGeometryPairs({row.pair}, &journal, row.type, row.withInfo);
    KyrOrxJournalList* internal = journal.GetInternalJournal();
    // The internal journal may be null when nothing was reported; that counts as zero items.
    const int items = internal ? internal->GetNumberOfChildren() : 0;
    ASSERT_EQ(items, row.reported ? 1 : 0);
    // Nothing more to look at in a row without an item.
    if (!row.reported) continue;
    auto* item = internal->Next()->CastToReportItem();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetType(), row.type);
    // One item describes the whole pair, with the first member on its first side and the second on
    // its last side.
    EXPECT_EQ(item->GetFirstObjs().Size(), 1);
    EXPECT_TRUE(item->HasFirst(a->GetInterface()));
    EXPECT_TRUE(item->HasLast(b->GetInterface()));
    EXPECT_EQ(item->GetAssociatedInfo() != nullptr, row.info);
  }
}

TEST_F(KyrGeoToTopoServices, ClonableReport_MarksEachClonedAttributeReported) {
  KyrOrxObject* source = NewPoint(0);
  KyrOrxObject* copy = NewPoint(1);
  auto* giving = new CloningAttribute();
  auto* clone = new CloningAttribute();
  // This attribute answers a clone, while `refusing` keeps its null answer. Both are asked, but
  // only one can lead to a report.
  giving->clone = clone;
  auto* refusing = new CloningAttribute();
  KyrListPtrKyrOrxAttribute attributes;
  attributes.Append(giving);
  attributes.Append(refusing);
  const struct {
    const char* name;
    KyrOrxObject* source;
    KyrOrxObject* copy;
    // Number of calls each of the two attributes must have received.
    size_t asked;
    int reports;
  } rows[] = {
      {"no copy", source, nullptr, 0, 0},
      {"copy is the source", source, source, 0, 0},
      {"source and copy", source, copy, 1, 1},
  };
  // The row that clones has to stay last: the clone's mark is not cleared inside the loop, and the
  // earlier rows expect it unmarked.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // The same attributes serve all three rows, so their records are emptied before each call.
    giving->asked.clear();
    refusing->asked.clear();
    KyrOrxResetReportDoneCount();
    services_.ReportClonableAttributes(nullptr, row.source, row.copy, attributes);
    EXPECT_EQ(giving->asked.size(), row.asked);
    EXPECT_EQ(refusing->asked.size(), row.asked);
    // For a real copy two attributes are asked but the count is 1, because the null answer is not
    // reported.
    EXPECT_EQ(KyrOrxReportDoneCount(), row.reports);
    EXPECT_EQ(KyrOrxAttributeIsReported(clone), row.reports > 0);
  }
  // The mark goes to the clone, not to the attribute that produced it.
  EXPECT_FALSE(KyrOrxAttributeIsReported(giving));
  // This attribute was not made by Hang, so TearDown doesn't know it; its mark is cleared here,
  // before its reference is dropped.
  KyrOrxAttributeClearReported(clone);
  giving->Release();
  clone->Release();
  refusing->Release();
}

// The records of a duplication are reported from source to copy, with the duplication's images.
TEST_F(KyrGeoToTopoServices, DuplicationRecords_AreReportedWithTheDuplicationsImages) {
  KyrVqBody* source = NewVqBody();
  KyrVqBody* copy = NewVqBody();
  // The cast holds because Hang creates nothing but CloningAttribute objects.
  auto* attribute = static_cast<CloningAttribute*>(Hang(source, false));
  // During the report the attribute asks for the image of the source itself, which reveals whose
  // images the manager handed to it uses.
  attribute->probe = source;

  // The topology's duplicate manager: images are its associations.
  KyrVqduplicateManager manager(copy, nullptr, 1, nullptr, KyrVqduplicateManager::kRelinkLyingOn,
                                0);
  manager.AddClonableAttributes(source->GetInterface(), copy->GetInterface(),
                                source->GetInterface());
  // Without this association the manager would have no copy to name as the image of the source.
  manager.AddAssociation(source, copy);
  services_.ProcessDuplicateManager(&manager);
  ASSERT_EQ(attribute->asked.size(), 1u);
  EXPECT_EQ(attribute->asked[0].first, source);
  EXPECT_EQ(attribute->asked[0].second, copy);
  EXPECT_EQ(attribute->imageOfProbe, copy);

  // The geometric library's duplication: images are its duplicator's; none without duplicator.
  struct Duplicator : KyrOrxDuplicationContext::Duplicator {
    KyrIOrxObject* from = nullptr;
    KyrIOrxObject* to = nullptr;
    // Knows a single pair and answers null for any other object.
    KyrIOrxObject* GetImage(KyrIOrxObject* object) const override {
      return object == from ? to : nullptr;
    }
  } duplicator;
  duplicator.from = source->GetInterface();
  duplicator.to = copy->GetInterface();
  // Without a duplicator the attribute must not be asked at all; with one it is asked once and
  // sees the copy as the image of the source.
  for (const bool withDuplicator : {false, true}) {
    SCOPED_TRACE(withDuplicator);
    // The manager's part above left one record and an image behind, which would hide a missing
    // call here.
    attribute->asked.clear();
    attribute->imageOfProbe = nullptr;
    KyrOrxDuplicationContext context(withDuplicator ? &duplicator : nullptr);
    context.AddClonableAttributes(new KyrExtClonableAttributes(
        source->GetInterface(), copy->GetInterface(), source->GetInterface()));
    services_.ProcessDuplicationContext(&context);
    EXPECT_EQ(attribute->asked.size(), withDuplicator ? 1u : 0u);
    EXPECT_EQ(attribute->imageOfProbe, withDuplicator ? copy : nullptr);
  }
}

// With the switch "KyrGeoToTopo" on, a first-level run names its unnamed input bodies and
// their cells before it runs; without it, nothing is named.
TEST_F(KyrGeoToTopoServices, RunWithTheSwitch_NamesTheInputsBeforeTheRun) {
  // Off runs first and on second, within the same process.
  for (const bool on : {false, true}) {
    SCOPED_TRACE(on);
    if (on) setenv("KyrGeoToTopo", "1", 1);
    // Called after the switch is set and before the run: a value remembered from the first pass
    // could otherwise hide the change.
    KyrReadOnceHooks::ForgetAll();
    // A new body per pass, since names once given are kept and would carry over into the next
    // check.
    KyrBody* input = NewBody();
    breps_.back().MakeWire();
    auto* configuration = new KyrSoftwareConfiguration();
    KyrOrxJournalList journal;
    auto* op =
        new KyrTestOperator(&factory_, KyrTopData(configuration, &journal), KyrBodyFreezeMode_Off);
    // Declares the body as the operator's single input, which is why it is named with index 1.
    op->declared = {{input, KyrTopCheckJournalType_CopyMode}};
    op->Ext()->bodyToBuild = NewBody();
    EXPECT_EQ(op->Run(), 0);
    KyrUnicodeString name;
    KyrIOrxObjectGetName(input, name);
    EXPECT_STREQ(name.CastToCharPtr(), on ? "InputBody[1] " : "");
    KyrListPtrKyrCell cells;
    input->GetAllCells(cells, -1);
    ASSERT_GT(cells.Size(), 0);
    // The last cell is the one checked: with a number equal to the list size, it shows that naming
    // reached the end of the list.
    KyrIOrxObjectGetName(cells[cells.Size()], name);
    EXPECT_EQ(std::string(name.CastToCharPtr()),
              on ? "InputCell[" + std::to_string(cells.Size()) + "] " : "");
    op->Release();
    configuration->Release();
    // Removes the variable again, so the environment is left without the switch.
    unsetenv("KyrGeoToTopo");
  }
  // Drops what the second pass remembered, so that tests run later don't find the switch on.
  KyrReadOnceHooks::ForgetAll();
}

}  // namespace
