// The naming of occurrences in the model's dumps: the place of an occurrence in its class's
// list, in full and brief mode, and the kind-and-place name of each kind the tests know.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "KyrGeoFactory.h"
#include "KyrOrxOutput.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdIndexInClass.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrTestModel.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

namespace {

std::string Placed(KyrSubdOccurence* o, bool brief) {
  KyrOrxOutput out;
  out.SetBrief(brief);
  KyrSubdIndexInClass(out, o);
  return out.GetText();
}

std::string Typed(KyrSubdOccurence* o) {
  KyrOrxOutput out;
  KyrSubdTypeAndIndexInClass(out, o);
  return out.GetText();
}

struct PlaceRow {
  const char* name;
  bool withClass;
  bool listed;  // the class lists the occurrence (after one other)
  bool brief;
  const char* expected;  // with the class's tag set to 7
};
void PrintTo(const PlaceRow& row, std::ostream* out) { *out << row.name; }

class KyrSubdIndexInClassTest : public ::testing::TestWithParam<PlaceRow> {
 protected:
  KyrGeoFactory factory_;
};

}  // namespace

// An occurrence its class does not list is at place 0; one listed second is at place 2; brief
// mode gives the class's tag alone, spaced inside the parentheses.
TEST_P(KyrSubdIndexInClassTest, Place_CountedFromOneOrZeroOrTagAloneInBrief) {
  const PlaceRow& row = GetParam();
  KyrVqVertex* vertex = KyrTestModel::Make(factory_, &KyrVqVertex::CreationOrx)->CastToVertex();
  vertex->SetTag(7);
  KyrSubdIntersectionVertex first, named;
  if (row.withClass) {
    first.SetClass(vertex);
    vertex->LinkOccurence(&first);
    named.SetClass(vertex);
    if (row.listed) vertex->LinkOccurence(&named);
  }
  EXPECT_EQ(Placed(&named, row.brief), row.expected);
  if (row.listed) vertex->RemoveOccurence(&named, 0);
  if (row.withClass) vertex->RemoveOccurence(&first, 0);
  named.SetClass(nullptr);
  first.SetClass(nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Places, KyrSubdIndexInClassTest,
    ::testing::Values(PlaceRow{"WithoutClass", false, false, false, "without class"},
                      PlaceRow{"WithoutClassBrief", false, false, true, "without class"},
                      PlaceRow{"NotListed", true, false, false, "(#0/7)"},
                      PlaceRow{"ListedSecond", true, true, false, "(#2/7)"},
                      PlaceRow{"NotListedBrief", true, false, true, "( 7 )"},
                      PlaceRow{"ListedBrief", true, true, true, "( 7 )"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KyrSubdIndexInClassNames, NoOccurrence_None) {
  EXPECT_EQ(Placed(nullptr, false), "none");
  EXPECT_EQ(Placed(nullptr, true), "none");
  EXPECT_EQ(Typed(nullptr), "none");
}

// The confusion limit vertex, which also answers as a bounding vertex, is named by its limit;
// the other kinds by their own place.
TEST(KyrSubdIndexInClassNames, KindAndPlace_ConfusionLimitVertexByItsLimit) {
  KyrGeoFactory factory;
  KyrVqVertex* vertex = KyrTestModel::Make(factory, &KyrVqVertex::CreationOrx)->CastToVertex();
  KyrVqEdge* edge = KyrTestModel::Make(factory, &KyrVqEdge::CreationOrx)->CastToEdge();
  vertex->SetTag(7);
  edge->SetTag(9);
  KyrSubdIntersectionVertex limit;
  limit.SetClass(vertex);
  vertex->LinkOccurence(&limit);
  KyrSubdConfusionLimitVertex clv;
  KyrSubdEdgeCurve curve;
  KyrSubdIntersectionEdge crossing;
  curve.SetClass(edge);
  crossing.SetClass(edge);
  edge->LinkOccurence(&curve);
  edge->LinkOccurence(&crossing);

  EXPECT_EQ(Typed(&clv), "CLV (IV Limit none)");
  clv.SetLimit(&limit);
  EXPECT_EQ(Typed(&clv), "CLV (IV Limit (#1/7))");
  EXPECT_EQ(Typed(&limit), "IV (#1/7)");
  EXPECT_EQ(Typed(&curve), "EC (#1/9)");
  EXPECT_EQ(Typed(&crossing), "IE (#2/9)");

  clv.SetLimit(nullptr);
  edge->RemoveOccurence(&crossing, 0);
  edge->RemoveOccurence(&curve, 0);
  vertex->RemoveOccurence(&limit, 0);
  crossing.SetClass(nullptr);
  curve.SetClass(nullptr);
  limit.SetClass(nullptr);
}
