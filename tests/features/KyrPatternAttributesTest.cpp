// The pattern attributes over a box's live body: the instance attribute (pattern number and
// local transformation) and the reference attribute (the reference cell manifold), their
// records, copies, moves and dumps.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "KyrCloneManager.h"
#include "KyrFeatureImages.h"
#include "KyrFeatureNavigatorTestSupport.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrMathTransformation.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrPatternManifoldAttribute.h"
#include "KyrPatternReferenceManifoldAttribute.h"
#include "KyrRawColl.h"
#include "KyrString.h"
#include "KyrTransfoManager.h"

namespace {

// Checks how the pattern instance and reference attributes survive streaming, copying, moving and
// journal updates. Records pass through a pair of helpers: one writes an attribute to bytes, the
// other reads bytes into a new attribute and checks the markers around them. Because the reader
// takes plain bytes, a test can also feed it a record composed by hand. Cell manifolds are
// compared by pointer, so a reference must come back to the very object in the fixture's body.
template <class T>
struct Released {
  void operator()(T* attribute) const {
    if (attribute) attribute->Release();
  }
};
// Meant for attributes made on the heap, such as clones, images and attributes read back. Those
// the tests declare as local variables end with their scope and must not be put in it.
template <class T>
using Held = std::unique_ptr<T, Released<T>>;

class KyrPatternAttributesTest : public KyrFeatureNavigatorFixture {
 protected:
  // Writes `attribute`'s record and reads it back into a new attribute of its class.
  template <class T>
  Held<T> RoundTrip(const T& attribute) {
    return ReadAs<T>(Record([&](KyrOrxStream& out) { attribute.Stream(out); }));
  }
  template <class T>
  Held<T> ReadAs(const std::vector<uint8_t>& bytes) {
    KyrOrxStream in;
    in.BeginRead(bytes);
    in.GetImpl()->OpenFactoryForRead(&factory_, 0);
    // The cast down is unchecked and relies on T::CreateAttribute making a T.
    Held<T> read(static_cast<T*>(T::CreateAttribute()));
    // Record frames the content with -1 and -2. If UnStream takes too few or too many bytes, the
    // second long is read from the wrong place and is unlikely to be -2.
    int32_t before = 0, after = 0;
    in.ReadLong(before, "");
    read->UnStream(in);
    in.ReadLong(after, "");
    in.GetImpl()->CloseFactoryForRead();
    EXPECT_EQ(before, -1);
    EXPECT_EQ(after, -2) << "the record is read in step";
    return read;
  }
  static std::string DumpOf(const KyrManifoldAttribute& attribute) {
    KyrOrxOutput out;
    attribute.Dump(out);
    return out.GetText();
  }
  // The axis passes through the origin, so the result has no translation until a test sets one.
  static KyrMathTransformation Turn(double angle) {
    return KyrMathTransformation::Rotation(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1),
                                           angle);
  }
};

// ---------------------------------------------------------------------------------------------
// The instance attribute.

TEST_F(KyrPatternAttributesTest, Instance_RecordKeepsNumberAndLocalTransformation) {
  KyrMathTransformation local = Turn(0.5);
  local.SetTranslation(KyrMathVector(1, 2, 3));
  // The rows pair 0 and 32767, the largest signed 16-bit number, with no transformation, and 7 and
  // 2 with one. Both the range of the number and the optional part are covered.
  struct Row {
    int number;
    const KyrMathTransformation* local;
  } rows[] = {{0, nullptr}, {7, &local}, {32767, nullptr}, {2, &local}};
  for (const Row& row : rows) {
    KyrPatternManifoldAttribute attribute(row.number, row.local);
    Held<KyrPatternManifoldAttribute> read = RoundTrip(attribute);
    EXPECT_EQ(read->GetPatternNumber(), row.number);
    // A newly constructed attribute takes its instance number from the pattern number, but one
    // read back does not: for 7 it has pattern number 7 and instance number 0.
    EXPECT_EQ(read->GetInstanceNumber(), 0) << "the base's number is not in the record";
    // Compares presence only. It has to be fatal, because the next check dereferences the pointer
    // when a transformation is expected.
    ASSERT_EQ(read->GetLocalTransfo() != nullptr, row.local != nullptr) << row.number;
    if (row.local) {
      EXPECT_EQ(*read->GetLocalTransfo(), *row.local);
    }
  }
}

TEST_F(KyrPatternAttributesTest, Instance_CopiesOwnTheirLocalTransformation) {
  KyrMathTransformation local = Turn(0.25);
  KyrPatternManifoldAttribute attribute(4, &local);
  EXPECT_EQ(attribute.GetInstanceNumber(), 4);
  KyrCloneManager manager(&factory_, KyrCloneManager::kCloneType, nullptr);
  Held<KyrManifoldAttribute> clone(attribute.Clone(manager));
  KyrListPtrKyrCellManifoldGroup none;
  KyrManifoldAttribute* made = nullptr;
  // No parents, no group and no manager are given, and the call still succeeds: the image of an
  // instance attribute is a plain copy that needs none of them.
  EXPECT_EQ(attribute.CreateImageAttribute(none, nullptr, nullptr, made), 0);
  Held<KyrManifoldAttribute> image(made);
  for (KyrManifoldAttribute* copy : {clone.get(), image.get()}) {
    auto* pattern = dynamic_cast<KyrPatternManifoldAttribute*>(copy);
    ASSERT_NE(pattern, nullptr);
    EXPECT_EQ(pattern->GetPatternNumber(), 4);
    ASSERT_NE(pattern->GetLocalTransfo(), nullptr);
    // A different address with an equal value means that the transformation itself was copied.
    // With a shared pointer, moving one attribute would change the other.
    EXPECT_NE(pattern->GetLocalTransfo(), attribute.GetLocalTransfo());
    EXPECT_EQ(*pattern->GetLocalTransfo(), local);
    EXPECT_TRUE(attribute.HaveSameType(*copy));
  }
  EXPECT_EQ(attribute.CreateImageManifoldAttribute(live_, {}), nullptr);
}

TEST_F(KyrPatternAttributesTest, Instance_MoveTurnsTheLinearPartOnly) {
  KyrMathTransformation local = Turn(0.5);
  local.SetTranslation(KyrMathVector(1, 2, 3));
  KyrPatternManifoldAttribute moved(1, &local);
  // About x: the order of the product shows.
  KyrMathTransformation by =
      KyrMathTransformation::Rotation(KyrMathPoint(0, 0, 0), KyrMathDirection(1, 0, 0), 0.25);
  by.SetTranslation(KyrMathVector(10, 0, 0));
  KyrTransfoManager manager(by, &factory_, KyrTransfoManager::kMoveType, nullptr);
  moved.Move3D(manager);
  // The expected linear part is the stored one times that of the move, in this order. The
  // translation is put back to (1, 2, 3), so the move's (10, 0, 0) must leave no trace.
  KyrMathTransformation expected =
      Turn(0.5) *
      KyrMathTransformation::Rotation(KyrMathPoint(0, 0, 0), KyrMathDirection(1, 0, 0), 0.25);
  expected.SetTranslation(KyrMathVector(1, 2, 3));
  ASSERT_NE(moved.GetLocalTransfo(), nullptr);
  // The turn about x leaves (1, 0, 0) in place and the turn about z then keeps it at its height,
  // so the result lies at z = 3. With the factors swapped, the turn about x would come last and
  // lift the point off that height. The tolerance absorbs rounding in the products.
  EXPECT_TRUE((*moved.GetLocalTransfo() * KyrMathPoint(1, 0, 0) - expected * KyrMathPoint(1, 0, 0))
                  .Norm() < 1e-12);
  // Compared exactly, because the translation is kept and not recomputed.
  EXPECT_EQ(moved.GetLocalTransfo()->GetTranslation(), KyrMathVector(1, 2, 3));

  KyrPatternManifoldAttribute plain(1);
  plain.Move3D(manager);
  // An attribute without a local transformation stays without one, and does not take over the move
  // as its own.
  EXPECT_EQ(plain.GetLocalTransfo(), nullptr) << "nothing to move";
}

TEST_F(KyrPatternAttributesTest, Instance_DumpAndColour) {
  KyrPatternManifoldAttribute attribute(3);
  const std::string text = DumpOf(attribute);
  EXPECT_NE(text.find(" PatternNumber:3,  No local transfo\n"), std::string::npos) << text;
  int r = 0, g = 0, b = 0;
  attribute.GetColor(r, g, b);
  EXPECT_EQ((std::vector<int>{r, g, b}), (std::vector<int>{15, 8, 15}));
}

// ---------------------------------------------------------------------------------------------
// The reference attribute.

TEST_F(KyrPatternAttributesTest, Reference_RecordBringsBackItsCellManifold) {
  KyrPatternReferenceManifoldAttribute attribute(cms_[2]);
  // Pointer equality holds because the stream is read with the fixture's own factory, where the
  // manifold already exists.
  EXPECT_EQ(RoundTrip(attribute)->GetReferenceCellManifold(), cms_[2]);
  KyrPatternReferenceManifoldAttribute empty;
  EXPECT_EQ(RoundTrip(empty)->GetReferenceCellManifold(), nullptr);
}

TEST_F(KyrPatternAttributesTest, Reference_ReadLinksGiveOneDistinctCellManifoldOrNone) {
  struct Row {
    std::vector<int> links;
    // Repeated links count once, so {1, 1} gives manifold 1. Two different ones, as in {1, 3},
    // leave no single answer and give none, just like an empty list.
    int expected;  // index in cms_, -1 for none
  } rows[] = {{{1}, 1}, {{1, 1}, 1}, {{1, 3}, -1}, {{}, -1}};
  for (const Row& row : rows) {
    // The layout is a long count, one tag per link and a short 1; {1, 3} gives 2, the two tags, 1.
    // It is written by hand because an attribute built here holds one manifold at most and could
    // not produce two links.
    std::vector<uint8_t> bytes = Record([&](KyrOrxStream& out) {
      out.WriteLong(static_cast<int32_t>(row.links.size()), "");
      for (int i : row.links)
        out.WriteULong(KyrFeatureImages::TagOf(cms_[static_cast<size_t>(i)]), "");
      out.WriteShort(1, "");
    });
    Held<KyrPatternReferenceManifoldAttribute> read =
        ReadAs<KyrPatternReferenceManifoldAttribute>(bytes);
    EXPECT_EQ(read->GetReferenceCellManifold(),
              row.expected < 0 ? nullptr : cms_[static_cast<size_t>(row.expected)])
        << row.links.size();
  }
}

TEST_F(KyrPatternAttributesTest, Reference_LinksDumpAndCopies) {
  KyrPatternReferenceManifoldAttribute attribute(cms_[1]);
  KyrListPtrKyrIOrxObject links;
  KyrRawCollint kinds;
  KyrListValKyrString names;
  // The three lists run in parallel and count from 1, so entry 1 of each describes the same link.
  attribute.GetLinksOrx(links, &kinds, &names);
  ASSERT_EQ(links.Size(), 1);
  EXPECT_EQ(links[1], cms_[1]);
  ASSERT_EQ(names.Size(), 1);
  EXPECT_STREQ(names[1].CastToCharPtr(), "PatternRefAttributeLink 1");
  ASSERT_EQ(kinds.Size(), 1);
  EXPECT_EQ(kinds[1], 2);

  EXPECT_NE(DumpOf(attribute).find(" ReferenceCellManifold:" +
                                   std::to_string(KyrFeatureImages::TagOf(cms_[1])) + "\n"),
            std::string::npos);
  KyrPatternReferenceManifoldAttribute empty;
  // A missing manifold is dumped as 0 in place of a tag, so the line is present in both cases.
  EXPECT_NE(DumpOf(empty).find(" ReferenceCellManifold:0\n"), std::string::npos);
  EXPECT_NE(empty.GetDebugTag(), attribute.GetDebugTag());

  KyrCloneManager manager(&factory_, KyrCloneManager::kCloneType, nullptr);
  Held<KyrManifoldAttribute> same(attribute.CloneWithSameLinks(manager));
  auto* sameReference = dynamic_cast<KyrPatternReferenceManifoldAttribute*>(same.get());
  ASSERT_NE(sameReference, nullptr);
  // This clone keeps pointing at the original manifold, so it needs no cloned body to refer to.
  EXPECT_EQ(sameReference->GetReferenceCellManifold(), cms_[1]);
  EXPECT_TRUE(attribute.HaveSameType(*same));

  KyrListPtrKyrCellManifoldGroup none;
  KyrManifoldAttribute* made = nullptr;
  // Returns 0 and makes an attribute even without a group, but its reference is null. Success
  // alone therefore does not mean that there is a manifold to use.
  EXPECT_EQ(attribute.CreateImageAttribute(none, nullptr, nullptr, made), 0);
  Held<KyrManifoldAttribute> image(made);
  auto* imageReference = dynamic_cast<KyrPatternReferenceManifoldAttribute*>(made);
  ASSERT_NE(imageReference, nullptr);
  EXPECT_EQ(imageReference->GetReferenceCellManifold(), nullptr) << "no group carrier";
}

TEST_F(KyrPatternAttributesTest, Reference_FollowsASingleFaceManifoldThroughAJournal) {
  // A single image is followed, so 1 becomes 3. With the two images 3 and 4 there is no single
  // successor, and the reference stays on 1.
  struct Row {
    std::vector<int> images;
    int expected;
  } rows[] = {{{3}, 3}, {{3, 4}, 1}};
  for (const Row& row : rows) {
    KyrPatternReferenceManifoldAttribute attribute(cms_[1]);
    KyrOrxJournalList journal;
    KyrListPtrKyrIOrxObject firsts, lasts;
    firsts.Append(cms_[1]);
    for (int i : row.images) lasts.Append(cms_[static_cast<size_t>(i)]);
    // The event code must agree with the number of images: 23 reports one manifold replaced by
    // one, 24 one split into several.
    journal.Report(row.images.size() == 1 ? 23 : 24, firsts, lasts);
    attribute.UpdateReference(&journal);
    EXPECT_EQ(attribute.GetReferenceCellManifold(), cms_[static_cast<size_t>(row.expected)])
        << row.images.size();
  }
  KyrPatternReferenceManifoldAttribute empty;
  KyrOrxJournalList journal;
  // An update needs both a reference to follow and a journal to follow it through. Lacking either
  // one throws, so callers must test for them first.
  EXPECT_ANY_THROW(empty.UpdateReference(&journal));
  KyrPatternReferenceManifoldAttribute attribute(cms_[1]);
  EXPECT_ANY_THROW(attribute.UpdateReference(nullptr));
}

TEST_F(KyrPatternAttributesTest, Reference_GraphNodeOnlyWithACellManifold) {
  KyrPatternReferenceManifoldAttribute empty;
  KyrOrxOutput out;
  empty.DiGraphDump(out);
  // The same output is used again below, so it must be empty here for the later text to come from
  // the second attribute alone.
  EXPECT_EQ(out.GetText(), "");
  KyrPatternReferenceManifoldAttribute attribute(cms_[1]);
  attribute.DiGraphDump(out);
  const std::string text = out.GetText();
  // The doubled backslashes look for a backslash and an n as two characters, which the graph label
  // carries as text. The node line itself ends with a real line break, as the next check shows.
  EXPECT_NE(text.find("\\n DebugTag \\n " + std::to_string(attribute.GetDebugTag()) +
                      "\\n Reference \\n " +
                      std::to_string(KyrFeatureImages::TagOf(cms_[1])) + "\""),
            std::string::npos)
      << text;
  EXPECT_NE(text.find(", shape = box, colorscheme=accent4, color = 4, style = filled]\n"),
            std::string::npos);
}

}  // namespace
