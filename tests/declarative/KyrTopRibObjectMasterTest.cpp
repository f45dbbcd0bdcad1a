// The rib object's typed conversions of platform geometry, and the master operator it works for:
// how the master is set, copied and asked for warnings and journal inputs.

#include <gtest/gtest.h>

#include <string>

#include "KyrCell.h"
#include "KyrCurve.h"
#include "KyrDomain.h"
#include "KyrEdgeCurve.h"
#include "KyrFace.h"
#include "KyrFilletSurface.h"
#include "KyrGeoFactory.h"
#include "KyrLoop.h"
#include "KyrOrxnull.h"
#include "KyrPCurve.h"
#include "KyrPoint.h"
#include "KyrPointOnSurface.h"
#include "KyrSurface.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopRibObject.h"
#include "KyrVqFace.h"
#include "KyrWire.h"

namespace {

// Opens the protected services of the rib object to the tests.
class Probe : public KyrTopRibObject {
 public:
  using KyrTopRibObject::AppendWarning;
  using KyrTopRibObject::GetInputObjectsForJournal;
  using KyrTopRibObject::GetWarningMode;
};

struct ConversionRow {
  const char* name;
  void* (*convert)(KyrIOrxObject* face, KyrGeometry* surface, bool null);
  bool onFace;    // converted object: the face (true) or its surface (false)
  bool converts;  // the object answers yes to the type
};

void PrintTo(const ConversionRow& row, std::ostream* os) { *os << row.name; }

// Each conversion seen through one signature: the face is an interface, the surface geometry.
template <class T, T* (*F)(KyrIOrxObject*)>
void* AsItf(KyrIOrxObject* face, KyrGeometry*, bool) {
  return F(face);
}
template <class T, T* (*F)(KyrGeometry*)>
void* AsGeo(KyrIOrxObject*, KyrGeometry* surface, bool null) {
  return F(null ? nullptr : surface);
}

const ConversionRow kRows[] = {
    {"SurfaceAsSurface", AsGeo<KyrSurface, &KyrTopRibObject::ConvertToSurface>, false, true},
    {"SurfaceAsCurve", AsGeo<KyrCurve, &KyrTopRibObject::ConvertToCurve>, false, false},
    {"FaceAsDomain", AsItf<KyrDomain, &KyrTopRibObject::ConvertToDomain>, true, false},
    {"FaceAsLoop", AsItf<KyrLoop, &KyrTopRibObject::ConvertToLoop>, true, false},
    {"FaceAsWire", AsItf<KyrWire, &KyrTopRibObject::ConvertToWire>, true, false},
    {"SurfaceAsPoint", AsGeo<KyrPoint, &KyrTopRibObject::ConvertToPoint>, false, false},
    {"SurfaceAsEdgeCurve", AsGeo<KyrEdgeCurve, &KyrTopRibObject::ConvertToEdgeCurve>, false, false},
    {"SurfaceAsPCurve", AsGeo<KyrPCurve, &KyrTopRibObject::ConvertToPCurve>, false, false},
    {"SurfaceAsFilletSurface", AsGeo<KyrFilletSurface, &KyrTopRibObject::ConvertToFilletSurface>,
     false, false},
    {"SurfaceAsPointOnSurface", AsGeo<KyrPointOnSurface, &KyrTopRibObject::ConvertToPointOnSurface>,
     false, false},
};

class KyrTopRibConversionTest : public ::testing::TestWithParam<ConversionRow> {};

TEST_P(KyrTopRibConversionTest, Convert_AnswersTheObjectOnlyForItsType) {
  const ConversionRow& row = GetParam();
  KyrGeoFactory factory;
  KyrTestBrep brep{factory};
  KyrTestBrep::Solid solid = brep.MakeClosedCube();
  auto* face = dynamic_cast<KyrFace*>(solid.faces[0]->GetInterface());
  ASSERT_NE(face, nullptr);
  KyrGeometry* surface = face->GetSurface();
  ASSERT_NE(surface, nullptr);
  const void* object = row.onFace ? static_cast<const void*>(static_cast<KyrIOrxObject*>(face))
                                  : static_cast<const void*>(surface);
  const long before = KyrOrxnullHooks::Count();
  void* converted = row.convert(face, surface, false);
  EXPECT_EQ(converted, row.converts ? object : nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), before + (row.converts ? 0 : 1));
  if (!row.onFace) {
    // A null pointer is always reported.
    EXPECT_EQ(row.convert(face, surface, true), nullptr);
    EXPECT_EQ(KyrOrxnullHooks::Count(), before + (row.converts ? 1 : 2));
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, KyrTopRibConversionTest, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(KyrTopRibMasterTest, Master_IsCopiedBySetterCopyAndAssignment) {
  ForgetOwedMembersMet();
  auto* op = reinterpret_cast<KyrTopOperator*>(0x10);  // never dereferenced here
  Probe first;
  first.SetMasterOperator(op);
  Probe second;
  second.SetMasterOperator(static_cast<KyrTopRibObject*>(&first));
  EXPECT_EQ(second.GetMasterOperator(), op);
  Probe copy(first);
  EXPECT_EQ(copy.GetMasterOperator(), op);
  EXPECT_NE(copy.GetTag(), first.GetTag());
  Probe assigned;
  assigned = first;
  EXPECT_EQ(assigned.GetMasterOperator(), op);
  second.SetMasterOperator(static_cast<KyrTopRibObject*>(nullptr));
  EXPECT_EQ(second.GetMasterOperator(), nullptr);
  first.SetMasterOperator(static_cast<KyrExtTopOperator*>(nullptr));
  EXPECT_EQ(first.GetMasterOperator(), nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST(KyrTopRibMasterTest, WithoutMaster_WarningsAreRefusedAndJournalInputsEmpty) {
  ForgetOwedMembersMet();
  Probe object;
  EXPECT_EQ(object.GetWarningMode(), 702);
  // A null diagnosis is ignored; a real one without a master is a ribbon internal error.
  EXPECT_EQ(RunStopOf([&] { object.AppendWarning(nullptr); }), "");
  bool defined = true;
  KyrListPtrKyrIOrxObject objects;
  objects.Append(nullptr);
  object.GetInputObjectsForJournal(defined, objects, KyrTopCheckJournalType{}, 0);
  EXPECT_FALSE(defined);
  EXPECT_EQ(objects.Size(), 0);
  EXPECT_EQ(object.GetLiveBodyOrx(nullptr), nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
