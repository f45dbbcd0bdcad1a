// The pattern attributes over a box's live body: the instance attribute (pattern number and
// local transformation) and the reference attribute (the reference cell manifold), their
// records, copies, moves and dumps.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCellManifoldOrx.h"
#include "KyrCellManifoldPatternNavigator.h"
#include "KyrCloneManager.h"
#include "KyrFeatureImages.h"
#include "features/KyrFeatureNavigatorTestSupport.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrMathStreamValues.h"
#include "KyrMathTransformation.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrPatternManifoldAttribute.h"
#include "KyrPatternManifoldDefinitionAttribute.h"
#include "KyrPatternReferenceManifoldAttribute.h"
#include "KyrRawColl.h"
#include "KyrString.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrTransfoManager.h"

namespace {

// These tests build pattern attributes on a box's live body, pass them through a record round
// trip, clone, image, move, dump or journal, and compare the getters before and after. The first
// fixture inherits the factory, the live body and the cell manifolds `cms_` that the tests share;
// the second derives from it and writes records of older versions by hand. Raw pointers from
// `new`, clone and image calls go into a `Held`, or into a group followed by `Release`. `cms_`
// counts from 0, while the Kyr lists count from 1, so `links[1]` is a first entry.
template <class T>
using Held = KyrHeldAttribute<T>;

class KyrPatternAttributesTest : public KyrFeatureNavigatorFixture {
 protected:
  static std::string DumpOf(const KyrManifoldAttribute& attribute) {
    KyrOrxOutput out;
    attribute.Dump(out);
    return out.GetText();
  }
  // The axis is z through the origin, so the result has no translation. Tests that need one call
  // `SetTranslation` afterwards, and tests that need another axis build the rotation in place.
  static KyrMathTransformation Turn(double angle) {
    return KyrMathTransformation::Rotation(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1), angle);
  }
};

// ---------------------------------------------------------------------------------------------
// The instance attribute.

// The identifiers of the instance and specification kinds are their GetId, and each kind's
// attributes answer to its own identifier only.
TEST_F(KyrPatternAttributesTest, Identifiers_EachKindAnswersToItsOwn) {
  // The addresses are compared, not the contents: `GetId` has to return the very static member,
  // not an equal copy of it.
  EXPECT_EQ(&KyrPatternManifoldAttribute::_UAID, &KyrPatternManifoldAttribute::GetId());
  EXPECT_EQ(&KyrPatternManifoldSpecificationAttribute::_UAID,
            &KyrPatternManifoldSpecificationAttribute::GetId());
  Held<KyrPatternManifoldAttribute> instance(new KyrPatternManifoldAttribute(3));
  Held<KyrPatternManifoldSpecificationAttribute> specification(
      new KyrPatternManifoldSpecificationAttribute());
  EXPECT_TRUE(instance->IsOfId(KyrPatternManifoldAttribute::_UAID));
  EXPECT_FALSE(instance->IsOfId(KyrPatternManifoldSpecificationAttribute::_UAID));
  EXPECT_TRUE(specification->IsOfId(KyrPatternManifoldSpecificationAttribute::_UAID));
  EXPECT_FALSE(specification->IsOfId(KyrPatternManifoldAttribute::_UAID));
}

TEST_F(KyrPatternAttributesTest, Instance_RecordKeepsNumberAndLocalTransformation) {
  // The transformation has both a rotation and a translation, so a record that lost either part
  // would fail the equality below.
  KyrMathTransformation local = Turn(0.5);
  local.SetTranslation(KyrMathVector(1, 2, 3));
  // The rows mix present and absent transformations with both ends of the non-negative 16-bit
  // range, 0 and 32767. A null `local` must come back as null and not as an identity.
  struct Row {
    int number;
    const KyrMathTransformation* local;
  } rows[] = {{0, nullptr}, {7, &local}, {32767, nullptr}, {2, &local}};
  for (const Row& row : rows) {
    KyrPatternManifoldAttribute attribute(row.number, row.local);
    Held<KyrPatternManifoldAttribute> read = AttributeRoundTrip(attribute);
    EXPECT_EQ(read->GetPatternNumber(), row.number);
    EXPECT_EQ(read->GetInstanceNumber(), 0) << "the base's number is not in the record";
    // Presence is asserted before the values are compared, because the next step dereferences the
    // pointer that was read.
    ASSERT_EQ(read->GetLocalTransfo() != nullptr, row.local != nullptr) << row.number;
    if (row.local) {
      EXPECT_EQ(*read->GetLocalTransfo(), *row.local);
    }
  }
}

TEST_F(KyrPatternAttributesTest, Instance_CopiesOwnTheirLocalTransformation) {
  KyrMathTransformation local = Turn(0.25);
  KyrPatternManifoldAttribute attribute(4, &local);
  // The constructor hands the pattern number to the base as well, so both getters give 4 here.
  // After a record round trip the base number reads 0, while the pattern number survives.
  EXPECT_EQ(attribute.GetInstanceNumber(), 4);
  KyrCloneManager manager(&factory_, KyrCloneManager::kCloneType, nullptr);
  Held<KyrManifoldAttribute> clone(attribute.Clone(manager));
  KyrListPtrKyrCellManifoldGroup none;
  KyrManifoldAttribute* made = nullptr;
  // The result comes back in two ways: status 0 as the return value and the new attribute through
  // `made`. `image` then takes it, so the test has no release of its own to do.
  EXPECT_EQ(attribute.CreateImageAttribute(none, nullptr, nullptr, made), 0);
  Held<KyrManifoldAttribute> image(made);
  for (KyrManifoldAttribute* copy : {clone.get(), image.get()}) {
    auto* pattern = dynamic_cast<KyrPatternManifoldAttribute*>(copy);
    ASSERT_NE(pattern, nullptr);
    EXPECT_EQ(pattern->GetPatternNumber(), 4);
    ASSERT_NE(pattern->GetLocalTransfo(), nullptr);
    // A different address together with an equal value shows a deep copy. Equality alone would
    // also pass if the copy shared the pointer, and then two attributes would depend on one
    // transformation.
    EXPECT_NE(pattern->GetLocalTransfo(), attribute.GetLocalTransfo());
    EXPECT_EQ(*pattern->GetLocalTransfo(), local);
    EXPECT_TRUE(attribute.HaveSameType(*copy));
  }
  // For this kind the cell manifold variant gives null when called with an empty list, whereas
  // `CreateImageAttribute` above produced a full copy.
  EXPECT_EQ(attribute.CreateImageManifoldAttribute(live_, {}), nullptr);
}

TEST_F(KyrPatternAttributesTest, Instance_MoveTurnsTheLinearPartOnly) {
  // Local and move both get a translation, (1, 2, 3) and (10, 0, 0). The local one must stay as it
  // is, and the 10 must not appear in the result.
  KyrMathTransformation local = Turn(0.5);
  local.SetTranslation(KyrMathVector(1, 2, 3));
  KyrPatternManifoldAttribute moved(1, &local);
  // About x: the order of the product shows.
  KyrMathTransformation by =
      KyrMathTransformation::Rotation(KyrMathPoint(0, 0, 0), KyrMathDirection(1, 0, 0), 0.25);
  by.SetTranslation(KyrMathVector(10, 0, 0));
  KyrTransfoManager manager(by, &factory_, KyrTransfoManager::kMoveType, nullptr);
  moved.Move3D(manager);
  // The local rotation stands on the left and the move on the right. For the point (1, 0, 0) the
  // turn about x changes nothing, then the turn about z gives about (0.878, 0.479, 0), and the
  // translation makes it (1.878, 2.479, 3). With the factors swapped, z would be about 3.119, so
  // this one point tells the orders apart.
  KyrMathTransformation expected =
      Turn(0.5) *
      KyrMathTransformation::Rotation(KyrMathPoint(0, 0, 0), KyrMathDirection(1, 0, 0), 0.25);
  expected.SetTranslation(KyrMathVector(1, 2, 3));
  ASSERT_NE(moved.GetLocalTransfo(), nullptr);
  // The rotated point is compared within a tolerance because both sides come from floating-point
  // products. The translation below is compared exactly, since the move must not touch it.
  EXPECT_TRUE(
      (*moved.GetLocalTransfo() * KyrMathPoint(1, 0, 0) - expected * KyrMathPoint(1, 0, 0)).Norm() <
      1e-12);
  EXPECT_EQ(moved.GetLocalTransfo()->GetTranslation(), KyrMathVector(1, 2, 3));

  KyrPatternManifoldAttribute plain(1);
  plain.Move3D(manager);
  EXPECT_EQ(plain.GetLocalTransfo(), nullptr) << "nothing to move";
}

TEST_F(KyrPatternAttributesTest, Instance_DumpAndColour) {
  // The attribute is built from a number alone, so it has no local transformation and the dump
  // takes its "No local transfo" branch. The search text is exact, down to the two spaces and the
  // line end.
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
  // The pointers are compared, so reading has to find the existing cell manifold again and not
  // make an equal one. The temporary holder lives until the end of the whole expression, which
  // keeps the read attribute alive for the call.
  EXPECT_EQ(AttributeRoundTrip(attribute)->GetReferenceCellManifold(), cms_[2]);
  KyrPatternReferenceManifoldAttribute empty;
  EXPECT_EQ(AttributeRoundTrip(empty)->GetReferenceCellManifold(), nullptr);
}

TEST_F(KyrPatternAttributesTest, Reference_ReadLinksGiveOneDistinctCellManifoldOrNone) {
  // The same link twice counts as one, so {1, 1} gives `cms_[1]`. Two different links, as in {1,
  // 3}, are ambiguous and give null, as does an empty list.
  struct Row {
    std::vector<int> links;
    int expected;  // index in cms_, -1 for none
  } rows[] = {{{1}, 1}, {{1, 1}, 1}, {{1, 3}, -1}, {{}, -1}};
  for (const Row& row : rows) {
    // The record is written by hand because the attribute holds a single reference and could not
    // write two links itself. The order is the link count, then one tag per link, then a closing
    // short.
    std::vector<uint8_t> bytes = Record([&](KyrOrxStream& out) {
      out.WriteLong(static_cast<int32_t>(row.links.size()), "");
      for (int i : row.links)
        out.WriteULong(KyrFeatureImages::TagOf(cms_[static_cast<size_t>(i)]), "");
      out.WriteShort(1, "");
    });
    Held<KyrPatternReferenceManifoldAttribute> read =
        ReadAttributeAs<KyrPatternReferenceManifoldAttribute>(bytes);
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
  // The three lists are filled in parallel, one entry per link, so the sizes are checked before
  // entry 1 of each is read.
  attribute.GetLinksOrx(links, &kinds, &names);
  ASSERT_EQ(links.Size(), 1);
  EXPECT_EQ(links[1], cms_[1]);
  ASSERT_EQ(names.Size(), 1);
  EXPECT_STREQ(names[1].CastToCharPtr(), "PatternRefAttributeLink 1");
  ASSERT_EQ(kinds.Size(), 1);
  EXPECT_EQ(kinds[1], 2);

  // The dump names the cell manifold by its tag, and a missing reference prints as 0.
  EXPECT_NE(DumpOf(attribute).find(" ReferenceCellManifold:" +
                                   std::to_string(KyrFeatureImages::TagOf(cms_[1])) + "\n"),
            std::string::npos);
  KyrPatternReferenceManifoldAttribute empty;
  EXPECT_NE(DumpOf(empty).find(" ReferenceCellManifold:0\n"), std::string::npos);
  EXPECT_NE(empty.GetDebugTag(), attribute.GetDebugTag());

  KyrCloneManager manager(&factory_, KyrCloneManager::kCloneType, nullptr);
  // This kind of clone keeps pointing at the same cell manifold. The image made further down does
  // not inherit the reference, which is the contrast this test pins down.
  Held<KyrManifoldAttribute> same(attribute.CloneWithSameLinks(manager));
  auto* sameReference = dynamic_cast<KyrPatternReferenceManifoldAttribute*>(same.get());
  ASSERT_NE(sameReference, nullptr);
  EXPECT_EQ(sameReference->GetReferenceCellManifold(), cms_[1]);
  EXPECT_TRUE(attribute.HaveSameType(*same));

  KyrListPtrKyrCellManifoldGroup none;
  KyrManifoldAttribute* made = nullptr;
  // With an empty group list and null arguments there is nothing to take a new reference from. The
  // call still returns 0 and makes an attribute, but its reference is null, so callers can't read
  // success as "has a reference".
  EXPECT_EQ(attribute.CreateImageAttribute(none, nullptr, nullptr, made), 0);
  Held<KyrManifoldAttribute> image(made);
  auto* imageReference = dynamic_cast<KyrPatternReferenceManifoldAttribute*>(made);
  ASSERT_NE(imageReference, nullptr);
  EXPECT_EQ(imageReference->GetReferenceCellManifold(), nullptr) << "no group carrier";
}

TEST_F(KyrPatternAttributesTest, Reference_FollowsASingleFaceManifoldThroughAJournal) {
  // One face manifold as image moves the reference: 1 becomes 3. Two face manifolds, 3 and 4, give
  // no single successor, so the reference stays on 1.
  struct Row {
    std::vector<int> images;
    int expected;
  } rows[] = {{{3}, 3}, {{3, 4}, 1}};
  for (const Row& row : rows) {
    KyrPatternReferenceManifoldAttribute attribute(cms_[1]);
    KyrOrxJournalList journal;
    KyrListPtrKyrIOrxObject firsts, lasts;
    firsts.Append(cms_[1]);
    for (int i : row.images) lasts.Append(cms_.at(static_cast<size_t>(i)));
    // The code reported goes with the number of images, 23 for one and 24 for several. The first
    // list holds what was there before, the second what came out of it.
    journal.Report(row.images.size() == 1 ? 23 : 24, firsts, lasts);
    attribute.UpdateReference(&journal);
    EXPECT_EQ(attribute.GetReferenceCellManifold(), cms_[static_cast<size_t>(row.expected)])
        << row.images.size();
  }
  KyrPatternReferenceManifoldAttribute empty;
  KyrOrxJournalList journal;
  // Updating needs both a current reference and a journal. Without a reference it throws even for
  // an empty journal, and with a reference it throws for a null journal.
  EXPECT_ANY_THROW(empty.UpdateReference(&journal));
  KyrPatternReferenceManifoldAttribute attribute(cms_[1]);
  EXPECT_ANY_THROW(attribute.UpdateReference(nullptr));
}

// The attribute with its setter in reach.
struct KyrExposedReferenceAttribute : KyrPatternReferenceManifoldAttribute {
  using KyrPatternReferenceManifoldAttribute::KyrPatternReferenceManifoldAttribute;
  using KyrPatternReferenceManifoldAttribute::SetReferenceCellManifold;
};

// A previous reference stays in its factory when the reference moves on, whether its live body
// lists it (without a use) or nothing names it: the use count cannot tell the two apart.
TEST_F(KyrPatternAttributesTest, Reference_ThePreviousReferenceStaysInItsFactory) {
  // This call and `NoOwedMemberMet` at the end bracket the test, so the final check isn't affected
  // by what earlier tests met.
  ForgetOwedMembersMet();
  // The object is made directly in the factory and not through `live_->CreateCellManifold`, which
  // gives the case that the body does not list.
  auto* made = new KyrCellManifoldOrx(&factory_);
  KyrCellManifold* unlisted = made->GetCellManifoldInterface();
  ASSERT_NE(unlisted, nullptr);
  for (KyrCellManifold* previous : {unlisted, cms_[1]}) {
    // The tag is taken before the reference moves on. The later lookup goes through the factory by
    // number and so never has to follow the `previous` pointer.
    const int tag = KyrFeatureImages::TagOf(previous);
    KyrExposedReferenceAttribute attribute(previous);
    attribute.SetReferenceCellManifold(cms_[3]);
    EXPECT_EQ(attribute.GetReferenceCellManifold(), cms_[3]);
    EXPECT_NE(factory_.FindObjectFromTag(tag), nullptr);
  }
  KyrListPtrKyrCell cells;
  cms_[1]->GetCells(cells);
  ASSERT_GT(cells.Size(), 0);
  // Finding the manifold again from one of its cells checks the body's side: the entry must still
  // lead to `cms_[1]` after the attribute let go of it.
  EXPECT_EQ(live_->GetCellManifoldFromCell(cells[1]), cms_[1]) << "still listed, alive";
  EXPECT_TRUE(NoOwedMemberMet());
}

// A reference that becomes one face manifold and one edge manifold follows the face manifold,
// whichever of the two the journal names first.
TEST_F(KyrPatternAttributesTest, Reference_FollowsTheFaceManifoldBesideAnEdgeManifold) {
  KyrListPtrKyrCell edges;
  // The second argument is the cell dimension, so this collects the edges of the box. One of them
  // is enough to create a cell manifold of dimension 1, which is asserted below before it is used
  // as the competing image.
  brep_.BodyItf()->GetAllCells(edges, 1);
  ASSERT_GT(edges.Size(), 0);
  KyrListPtrKyrCell onEdge;
  onEdge.Append(edges[1]);
  KyrCellManifold* edgeManifold = live_->CreateCellManifold(onEdge);
  ASSERT_NE(edgeManifold, nullptr);
  ASSERT_EQ(edgeManifold->GetDimension(), 1);
  // The second list is [edge, face] in one pass and [face, edge] in the other. Both must end on
  // the face manifold `cms_[3]`, so neither "first" nor "last" can be the rule. Two images are
  // thus no obstacle as long as a single one is a face manifold.
  for (bool edgeFirst : {false, true}) {
    KyrPatternReferenceManifoldAttribute attribute(cms_[1]);
    KyrOrxJournalList journal;
    KyrListPtrKyrIOrxObject firsts, lasts;
    firsts.Append(cms_[1]);
    if (edgeFirst) lasts.Append(edgeManifold);
    lasts.Append(cms_[3]);
    if (!edgeFirst) lasts.Append(edgeManifold);
    journal.Report(24, firsts, lasts);
    attribute.UpdateReference(&journal);
    EXPECT_EQ(attribute.GetReferenceCellManifold(), cms_[3]) << edgeFirst;
  }
}

TEST_F(KyrPatternAttributesTest, Reference_GraphNodeOnlyWithACellManifold) {
  KyrPatternReferenceManifoldAttribute empty;
  KyrOrxOutput out;
  // Without a reference nothing at all is written, so the same output can be used again below and
  // then holds the second attribute's text alone.
  empty.DiGraphDump(out);
  EXPECT_EQ(out.GetText(), "");
  KyrPatternReferenceManifoldAttribute attribute(cms_[1]);
  attribute.DiGraphDump(out);
  const std::string text = out.GetText();
  // The doubled backslashes look for the two characters `\n` inside the node label, which Graphviz
  // turns into line breaks itself. The `\n` that ends the next search text is a real line end.
  EXPECT_NE(
      text.find("\\n DebugTag \\n " + std::to_string(attribute.GetDebugTag()) +
                "\\n Reference \\n " + std::to_string(KyrFeatureImages::TagOf(cms_[1])) + "\""),
      std::string::npos)
      << text;
  EXPECT_NE(text.find(", shape = box, colorscheme=accent4, color = 4, style = filled]\n"),
            std::string::npos);
}

// ---------------------------------------------------------------------------------------------
// The specification attribute.

using Spec = KyrPatternManifoldSpecificationAttribute;

// Adds hand-written records of older versions to the inherited helpers, since the attribute itself
// writes the current version only. The branches in `Old` follow the stream order, so moving a
// write shifts every value after it for the reader.
class KyrPatternSpecificationTest : public KyrPatternAttributesTest {
 protected:
  // A record of `version` as an older writer made it: no links, 4 instances, the pattern kind
  // (below 6) with its data, `indices` with `statuses` (version 2 on), no secondary block,
  // then (version 3 on) no manager, no lists, explicit type 5, the flag true, and (version 4
  // on) the building type 2.
  std::vector<uint8_t> Old(short version, short kind, const std::vector<short>& indices,
                           const std::vector<short>& statuses = {}) {
    return Record([&](KyrOrxStream& out) {
      out.WriteLong(0, "");
      out.WriteShort(version, "version");
      // Below version 5 the number of instances stands alone. From version 5 on a short 1 comes
      // before it, and the 4 is the second value.
      if (version < 5) {
        out.WriteShort(4, "");
      } else {
        out.WriteShort(1, "");
        out.WriteShort(4, "");
      }
      // From version 6 on the transformation takes the place of the kind and its data, so `kind`
      // has no effect there. The reader has to derive the type: the translation by (1, 0, 0) gives
      // type 1.
      if (version >= 6) {
        KyrWriteMathTransformation(out, KyrMathTransformation::Translation(KyrMathVector(1, 0, 0)),
                                   "");
      } else {
        out.WriteShort(kind, "");
        if (kind == 1) KyrWriteMathVector(out, KyrMathVector(0, 2, 0), "");
        // The first vector is the axis direction, the second a point on the axis, and the double
        // is the angle. Kinds without a branch here, such as 0 and 7, are written with no data
        // behind them.
        if (kind == 2) {
          KyrWriteMathVector(out, KyrMathVector(0, 0, 1), "");
          KyrWriteMathVector(out, KyrMathVector(1, 0, 0), "");
          out.WriteDouble(0.5, "");
        }
        if (kind == 3) KyrWriteMathTransformation(out, Turn(0.5), "");
      }
      out.WriteShort(indices.empty() ? 0 : 1, "");
      if (!indices.empty()) {
        out.WriteLong(static_cast<int32_t>(indices.size()), "");
        for (size_t i = 0; i < indices.size(); ++i) {
          out.WriteShort(indices[i], "");
          // From version 2 on `statuses` must be at least as long as `indices`, because it is read
          // with the same index. Version 1 has no statuses, and its listed instances read back as
          // -2.
          if (version >= 2) out.WriteShort(statuses[i], "");
        }
      }
      out.WriteShort(0, "");
      // Versions 1 and 2 end here. The rows of the next test show what then applies: explicit type
      // 3, building type 0 and the flag false.
      if (version < 3) return;
      out.WriteShort(0, "");
      out.WriteShort(0, "");
      out.WriteShort(0, "");
      out.WriteShort(0, "");
      out.WriteLong(5, "");
      out.WriteBoolean(true, "");
      if (version >= 4) out.WriteShort(2, "BuildingType");
    });
  }
};

TEST_F(KyrPatternSpecificationTest, Record_OlderVersionsReadByVersion) {
  // Each row pairs a written version and kind with the values expected after reading. Kind 3 in
  // version 3 holds a rotation, so its type is 2, yet it has no legacy axis, which kind 2 alone
  // brings. Kind 7 has no data and ends as type 3. Version 3 has no building type and reads as 0.
  struct Row {
    short version, kind;
    std::vector<short> indices, statuses;
    short patternType;
    bool legacyVector, legacyAxis;
    int explicitType, buildingType;
  } rows[] = {
      {1, 1, {0, 2, 3}, {}, 1, true, false, 3, 0}, {2, 2, {1}, {-1}, 2, false, true, 3, 0},
      {3, 3, {}, {}, 2, false, false, 5, 0},       {4, 7, {}, {}, 3, false, false, 5, 2},
      {5, 1, {}, {}, 1, true, false, 5, 2},        {6, 0, {2}, {-1}, 1, false, false, 5, 2},
  };
  for (const Row& row : rows) {
    Held<Spec> read = ReadAttributeAs<Spec>(Old(row.version, row.kind, row.indices, row.statuses));
    EXPECT_EQ(read->GetNumberOfInstances(), 4) << row.version;
    EXPECT_EQ(read->GetPatternType(), row.patternType) << row.version;
    EXPECT_EQ(read->GetLegacyTranslationVector() != nullptr, row.legacyVector) << row.version;
    EXPECT_EQ(read->HasLegacyRotationAxis(), row.legacyAxis) << row.version;
    int explicitType = 0;
    read->GetExplicitType(explicitType);
    EXPECT_EQ(explicitType, row.explicitType) << row.version;
    EXPECT_EQ(read->GetBuildingType(), row.buildingType) << row.version;
    EXPECT_EQ(read->PatternOfPatternIsBeingCreated(), row.version >= 3) << row.version;
    for (size_t i = 0; i < row.indices.size(); ++i)
      EXPECT_EQ(read->GetActivationStatus(row.indices[i]),
                row.version == 1 ? short{-2} : row.statuses[i])
          << row.version;
    // Written again, the record is of the current version and keeps the activation.
    Held<Spec> again = AttributeRoundTrip(*read);
    EXPECT_EQ(again->GetLegacyTranslationVector(), nullptr) << "only the transformation is kept";
    EXPECT_FALSE(again->HasLegacyRotationAxis());
    EXPECT_EQ(again->GetPatternType(), row.patternType) << row.version;
    for (short index : row.indices)
      EXPECT_EQ(again->GetActivationStatus(index), read->GetActivationStatus(index));
    EXPECT_EQ(again->GetBuildingType(), row.buildingType);
  }
  KyrMathTransformation rotation;
  // The record describes a turn of 0.5 about the z direction through (1, 0, 0). The test point (2,
  // 0, 0) lies off that axis and must land near (1.878, 0.479, 0); with point and direction
  // swapped it would go elsewhere.
  ReadAttributeAs<Spec>(Old(2, 2, {}))->GetUnitaryTransformation(rotation);
  EXPECT_TRUE(
      (rotation * KyrMathPoint(2, 0, 0) -
       KyrMathTransformation::Rotation(KyrMathPoint(1, 0, 0), KyrMathDirection(0, 0, 1), 0.5) *
           KyrMathPoint(2, 0, 0))
          .Norm() < 1e-12);
}

TEST_F(KyrPatternSpecificationTest, Record_VersionOutsideOneToSixIsRefused) {
  for (short version : {short{0}, short{7}}) {
    std::vector<uint8_t> bytes = Old(version, 0, {});
    KyrOrxStream in;
    in.BeginRead(bytes);
    // The stream is set up by hand because `UnStream` is called directly here. The factory must be
    // open for reading before the first read, and it is closed in each pass, which still happens
    // because the expectation catches the exception.
    in.GetImpl()->OpenFactoryForRead(&factory_, 0);
    int32_t before = 0;
    // The link count stands in front of the version. It has to be consumed first, otherwise
    // `UnStream` would take part of it for the version.
    in.ReadLong(before, "");
    Spec attribute;
    EXPECT_ANY_THROW(attribute.UnStream(in)) << version;
    in.GetImpl()->CloseFactoryForRead();
  }
}

TEST_F(KyrPatternSpecificationTest, Record_CurrentVersionKeepsEveryField) {
  Spec attribute(5, Turn(0.3), 3);
  // Three ways to a status are covered: instance 2 is inactivated and gives -1, instance 4 is set
  // to 0 explicitly, and instance 1 is never mentioned and gives the default 1.
  attribute.AddInactivatedInstance(2);
  attribute.SetInstanceActivationStatus(4, 0);
  attribute.SetSecondaryTransfo(3, KyrMathTransformation::Translation(KyrMathVector(0, 0, 1)));
  attribute.SetExplicitType(7);
  attribute.SetPatternOfPatternIsBeingCreated(true);
  KyrListPtrKyrIOrxObject links;
  links.Append(cms_[0]);
  links.Append(cms_[2]);
  attribute.AddLinks(links);
  Held<Spec> read = AttributeRoundTrip(attribute);
  EXPECT_EQ(read->GetNumberOfInstances(), 5);
  EXPECT_EQ(read->GetPatternType(), 2);
  EXPECT_EQ(read->GetActivationStatus(2), -1);
  EXPECT_EQ(read->GetActivationStatus(4), 0);
  EXPECT_EQ(read->GetActivationStatus(1), 1);
  KyrMathTransformation secondary;
  EXPECT_EQ(read->GetSecondaryTransfo(3, secondary), 0);
  EXPECT_EQ(secondary, KyrMathTransformation::Translation(KyrMathVector(0, 0, 1)));
  // An index that never got a secondary transformation gives a non-zero status, while index 3
  // above gives 0.
  EXPECT_NE(read->GetSecondaryTransfo(2, secondary), 0);
  int explicitType = 0;
  read->GetExplicitType(explicitType);
  EXPECT_EQ(explicitType, 7);
  EXPECT_EQ(read->GetBuildingType(), 3);
  EXPECT_TRUE(read->PatternOfPatternIsBeingCreated());
  KyrListPtrKyrCellManifold references;
  EXPECT_EQ(read->GetReferenceCellManifolds(references), 0);
  ASSERT_EQ(references.Size(), 2);
  EXPECT_EQ(references[1], cms_[0]);
  EXPECT_EQ(references[2], cms_[2]);
}

// A secondary index that has no transformation is written with the identity.
TEST_F(KyrPatternSpecificationTest, Record_ASecondaryIndexWithoutTransformationIsTheIdentity) {
  // There are two numbers but only one transformation, so 2 is paired with `lifted` and 3 is left
  // without a partner. After the round trip 3 counts as present, with the identity.
  KyrListValShort numbers;
  numbers.Append(2);
  numbers.Append(3);
  KyrMathTransformation lifted = KyrMathTransformation::Translation(KyrMathVector(0, 0, 2));
  KyrListPtrOf<KyrMathTransformation> secondary;
  secondary.Append(&lifted);
  KyrListPtrKyrIOrxObject links;
  Spec attribute(4, Turn(0.3), nullptr, nullptr, &numbers, &secondary, links, 0);
  Held<Spec> read = AttributeRoundTrip(attribute);
  KyrMathTransformation transformation = Turn(1.0);
  EXPECT_EQ(read->GetSecondaryTransfo(2, transformation), 0);
  EXPECT_EQ(transformation, lifted);
  // The variable is reset to a rotation so that the identity expected next must really have been
  // written by the call.
  transformation = Turn(1.0);
  EXPECT_EQ(read->GetSecondaryTransfo(3, transformation), 0);
  EXPECT_EQ(transformation, KyrMathTransformation());
}

TEST_F(KyrPatternSpecificationTest, Activation_StatusesStoredOnlyWhenNotDefault) {
  Spec attribute(4, KyrMathTransformation(), 0);
  EXPECT_EQ(attribute.GetActivationStatus(3), 1) << "no lists";
  // The stored lists grow even for the default status when the index is not listed yet. The second
  // identical call finds index 1 and removes it, so the same call first adds and then removes.
  attribute.SetInstanceActivationStatus(1, 1);
  EXPECT_TRUE(attribute.IsInstanceActive(1));
  KyrListValShort indices, statuses;
  EXPECT_EQ(attribute.GetActivationStatus(indices, statuses), 0);
  EXPECT_EQ(indices.Size(), 1) << "status 1 on an absent index is appended";
  attribute.SetInstanceActivationStatus(1, 1);
  // The same two lists are passed again and go from one entry to none, so the call replaces their
  // contents and does not append.
  attribute.GetActivationStatus(indices, statuses);
  EXPECT_EQ(indices.Size(), 0) << "status 1 on the last index empties both lists";
  attribute.AddInactivatedInstance(2);
  attribute.SetInstanceActivationStatus(2, -3);
  EXPECT_EQ(attribute.GetActivationStatus(2), -3);
  EXPECT_FALSE(attribute.IsInstanceActive(2));
  KyrListValShort two;
  two.Append(1);
  two.Append(2);
  KyrListValShort one;
  one.Append(1);
  // Indices and statuses belong together by position, so lists of lengths 2 and 1 are refused with
  // an exception.
  EXPECT_ANY_THROW(attribute.SetActivationStatus(two, one));
}

TEST_F(KyrPatternSpecificationTest, Transformations_TypeAndTranslation) {
  KyrMathTransformation general = Turn(0.5);
  general.SetTranslation(KyrMathVector(0, 0, 2));  // a screw: no fixed axis
  KyrMathTransformation scaled(KyrMathVector(2, 0, 0), KyrMathVector(0, 2, 0),
                               KyrMathVector(0, 0, 2), KyrMathVector(0, 0, 0));
  // Type 1 is a translation, 2 a rotation about a fixed axis, and 3 the rest, including the
  // identity, the screw and the scaling by 2. The identity still counts as a translation for
  // `GetTranslationVector`, so type and status have to be checked separately. The rotation about
  // (1, 1, 0) has a translation part and must be type 2 all the same. At a half turn the matrix is
  // symmetric, so its antisymmetric part no longer gives the axis.
  struct Row {
    KyrMathTransformation unitary;
    short type;
    long translationStatus;
  } rows[] = {
      {KyrMathTransformation(), 3, 0},
      {KyrMathTransformation::Translation(KyrMathVector(1, 2, 0)), 1, 0},
      {KyrMathTransformation::Rotation(KyrMathPoint(1, 1, 0), KyrMathDirection(0, 0, 1), 0.7), 2,
       static_cast<long>(0x80004005)},
      {KyrMathTransformation::Rotation(KyrMathPoint(0, 0, 0), KyrMathDirection(1, 0, 0),
                                       3.14159265358979323846),
       2, static_cast<long>(0x80004005)},
      {general, 3, static_cast<long>(0x80004005)},
      {scaled, 3, static_cast<long>(0x80004005)},
  };
  int i = 0;
  for (const Row& row : rows) {
    Spec attribute(3, row.unitary, 0);
    EXPECT_EQ(attribute.GetPatternType(), row.type) << i;
    // The start value (9, 9, 9) shows that a failing call also writes its result: it must set the
    // vector to zero.
    KyrMathVector vector(9, 9, 9);
    EXPECT_EQ(attribute.GetTranslationVector(vector), row.translationStatus) << i;
    if (row.translationStatus != 0) {
      EXPECT_EQ(vector, KyrMathVector(0, 0, 0)) << i;
    }
    ++i;
  }
}

TEST_F(KyrPatternSpecificationTest, Copies_KeepTheirOwnDataAndTypes) {
  Spec attribute(3, Turn(0.2), 3);
  attribute.SetExplicitType(8);
  attribute.SetSecondaryTransfo(1, Turn(0.1));
  attribute.AddInactivatedInstance(0);
  KyrListPtrKyrIOrxObject links;
  links.Append(cms_[1]);
  attribute.AddLinks(links);
  // The copy constructor and `CloneWithSameLinks` differ on purpose in this test: the first falls
  // back to explicit type 3, the second keeps 8. Both keep the data proper.
  Spec copy(attribute);
  EXPECT_EQ(copy.GetBuildingType(), 3);
  int explicitType = 0;
  copy.GetExplicitType(explicitType);
  EXPECT_EQ(explicitType, 3) << "a copy has the default explicit type";
  EXPECT_NE(copy.GetReferenceManager(), attribute.GetReferenceManager());
  EXPECT_NE(copy.GetDebugTag(), attribute.GetDebugTag());
  // The original is changed after the copy was made. If the two shared the transformation, the
  // copy would now give 0.9 instead of 0.1.
  attribute.SetSecondaryTransfo(1, Turn(0.9));
  KyrMathTransformation secondary;
  copy.GetSecondaryTransfo(1, secondary);
  EXPECT_EQ(secondary, Turn(0.1)) << "the copy owns its secondary transformations";

  KyrCloneManager manager(&factory_, KyrCloneManager::kCloneType, nullptr);
  Held<KyrManifoldAttribute> same(attribute.CloneWithSameLinks(manager));
  auto* clone = same->GetAsPatternManifoldSpecificationAttribute();
  ASSERT_NE(clone, nullptr);
  clone->GetExplicitType(explicitType);
  EXPECT_EQ(explicitType, 8) << "a clone carries the explicit type over";
  EXPECT_EQ(clone->GetActivationStatus(0), -1);
  KyrListPtrKyrCellManifold references;
  clone->GetReferenceCellManifolds(references);
  ASSERT_EQ(references.Size(), 1);
  EXPECT_EQ(references[1], cms_[1]);
  EXPECT_TRUE(attribute.HaveSameType(*clone));
  int r = 0, g = 0, b = 0;
  attribute.GetColor(r, g, b);
  EXPECT_EQ((std::vector<int>{r, g, b}), (std::vector<int>{15, 3, 15}));
}

// The pattern navigator over a pattern group of the box: references 0 and 1 (reference groups),
// one instance group (number 1, holding a reference group on cell manifold 3).
TEST_F(KyrPatternSpecificationTest, Navigator_ReadsTypeInstancesAndReferences) {
  KyrCellManifoldGroupLayer* layer =
      KyrCellManifoldGroupLayerCatalog::GetCellManifoldPatternLayer();
  KyrCellManifoldGroup* r0 = Group({0}, new KyrPatternReferenceManifoldAttribute(cms_[0]), layer);
  KyrCellManifoldGroup* r1 = Group({1}, new KyrPatternReferenceManifoldAttribute(cms_[1]), layer);
  KyrCellManifoldGroup* image =
      Group({3}, new KyrPatternReferenceManifoldAttribute(cms_[0]), layer);
  KyrListPtrKyrCellManifold none;
  KyrListPtrKyrCellManifoldGroup imageSons;
  imageSons.Append(image);
  KyrCellManifoldGroup* instance = live_->CreateCellManifoldGroup(none, imageSons, layer);
  ASSERT_NE(instance, nullptr);
  instance->SetManifoldAttribute(new KyrPatternManifoldAttribute(1));
  // The creator's use is given up only after the group has taken the attribute. In the opposite
  // order the attribute could be gone before the group holds it.
  instance->GetManifoldAttribute()->Release();
  auto* spec = new Spec(3, KyrMathTransformation::Translation(KyrMathVector(0, 0, 5)), 3);
  spec->AddInactivatedInstance(2);
  spec->SetExplicitType(4);
  KyrListPtrKyrIOrxObject links;
  links.Append(cms_[0]);
  links.Append(cms_[1]);
  spec->AddLinks(links);
  KyrListPtrKyrCellManifoldGroup sons;
  sons.Append(r0);
  sons.Append(r1);
  sons.Append(instance);
  KyrCellManifoldGroup* pattern = live_->CreateCellManifoldGroup(none, sons, layer);
  ASSERT_NE(pattern, nullptr);
  pattern->SetManifoldAttribute(spec);
  // `spec` is still used below, which works because the pattern group keeps it alive from here on.
  // The group must therefore exist as long as the pointer is used.
  spec->Release();

  KyrTopData data(configuration_);
  std::unique_ptr<KyrCellManifoldGroupNavigator> made(
      spec->CreateGroupNavigator(live_, &data, pattern));
  auto* navigator = dynamic_cast<KyrCellManifoldPatternNavigator*>(made.get());
  ASSERT_NE(navigator, nullptr);
  KyrCellManifoldGroup* elsewhere =
      Group({4}, nullptr, KyrCellManifoldGroupLayerCatalog::GetCellManifoldPairingGroupLayer());
  // Two refusals are checked, and both give null instead of throwing: a group of another layer,
  // and a missing body with an otherwise valid pattern group.
  std::unique_ptr<KyrCellManifoldGroupNavigator> outside(
      spec->CreateGroupNavigator(live_, &data, elsewhere));
  EXPECT_EQ(outside, nullptr) << "a group outside the pattern layer";
  EXPECT_EQ(std::unique_ptr<KyrCellManifoldGroupNavigator>(
                spec->CreateGroupNavigator(nullptr, &data, pattern)),
            nullptr);
  short type = 0;
  EXPECT_EQ(navigator->GetPatternType(type), 0);
  EXPECT_EQ(type, 1);
  short count = 0;
  // The count comes from the specification, not from the groups: it is 3 although a single
  // instance group exists. Of the instances 0, 1 and 2 the last was inactivated, which leaves 0
  // and 1 as active.
  EXPECT_EQ(navigator->GetNumberOfInstances(count), 0);
  EXPECT_EQ(count, 3);
  KyrListValShort active;
  EXPECT_EQ(navigator->GetActiveInstances(active), 0);
  ASSERT_EQ(active.Size(), 2);
  EXPECT_EQ(active[1], 0);
  EXPECT_EQ(active[2], 1);
  EXPECT_EQ(navigator->GetExplicitType(), 4);
  EXPECT_FALSE(navigator->GetExtendMode()) << "building type 3";
  KyrListPtrKyrCellManifold references;
  EXPECT_EQ(navigator->GetReferenceCellManifolds(references), 0);
  ASSERT_EQ(references.Size(), 2);
  EXPECT_EQ(references[1], cms_[0]);
  // The start value -2 is not an expected answer, so the 1 must come from the call. `cms_[3]` sits
  // in a group inside the instance group, so the search has to go down through the sons and report
  // the number of the enclosing instance.
  short number = -2;
  EXPECT_TRUE(navigator->BelongsToPattern(cms_[3], number));
  EXPECT_EQ(number, 1);
}

}  // namespace
