// The typed manifold parameters (integer, real, vector, transformation, no value): key,
// description, value and has-changed flag, copies, comparison, aliases on the manifolds of a
// live box, the record at each stream level and its readers, and the writing of a value into a
// manifold's own parameter.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "KyrBoneFillet.h"
#include "KyrCanonicalManifoldTestSupport.h"
#include "KyrDoubleManifoldParamImpl.h"
#include "KyrDraftManifold.h"
#include "KyrGetDefaultTolerance.h"
#include "KyrIntManifoldParamImpl.h"
#include "KyrManifoldParamOrx.h"
#include "KyrMathConstants.h"
#include "KyrMathStream.h"
#include "KyrMathStreamImpl.h"
#include "KyrMathTransformation.h"
#include "KyrMathVector.h"
#include "KyrNullManifoldParamImpl.h"
#include "KyrOrxStreamFormatLevels.h"
#include "KyrOrxnull.h"
#include "KyrTolerance.h"
#include "KyrTopData.h"
#include "KyrTopOpInError.h"
#include "KyrTransfoManifoldParamImpl.h"
#include "KyrVectorManifoldParamImpl.h"
#include "live/KyrManifoldIntValue.h"
#include "live/KyrManifoldTransfoValue.h"
#include "live/KyrManifoldValue.h"
#include "live/KyrManifoldVector.h"

namespace {
using namespace kyr_canonical_test;

// Releases the parameters a test made.
struct Held {
  std::vector<KyrManifoldParamId*> all;
  KyrManifoldParamId* operator()(KyrManifoldParamId* p) {
    if (p) all.push_back(p);
    return p;
  }
  ~Held() {
    for (KyrManifoldParamId* p : all) p->Release();
  }
};

// Writes with `write` on a stream of `level` (0: no level) and answers the bytes.
std::vector<uint8_t> Written(int level, const std::function<void(KyrMathStream&)>& write) {
  KyrMathStreamImpl impl;
  impl.StartWriting();
  impl.SetLevel(level);
  KyrMathStream stream(&impl);
  write(stream);
  return impl.TakeBytes();
}

// A reading stream over `bytes` at `level`.
struct Reader {
  Reader(const std::vector<uint8_t>& bytes, int level) : stream(&impl) {
    impl.StartReading(bytes.data(), bytes.size());
    impl.SetLevel(level);
  }
  KyrMathStreamImpl impl;
  KyrMathStream stream;
};

KyrMathTransformation Rotation(double angle) {
  return KyrMathTransformation::Rotation(KyrMathPoint(1, 2, 3), KyrMathDirection(0, 0, 1), angle);
}

// One valued kind: how to make it, set a second value and tell the value it holds.
struct Kind {
  const char* name;
  int childClass;
  std::function<KyrManifoldParamId*(int key, int description)> make;
  std::function<long(KyrManifoldParamId*)> setOther;    // sets a value unlike the first
  std::function<std::string(KyrManifoldParamId*)> value;  // "" when GetValue fails
};

std::string Text(double v) {
  std::ostringstream out;
  out << v;
  return out.str();
}

std::vector<Kind> Kinds() {
  return {
      {"integer", 1, [](int k, int d) { return KyrCreateIntManifoldParam(k, d, 7); },
       [](KyrManifoldParamId* p) { return p->GetAsIntManifoldParam()->SetValue(-4); },
       [](KyrManifoldParamId* p) {
         int v = 0;
         return p->GetAsIntManifoldParam()->GetValue(v) == KYR_S_OK ? std::to_string(v) : "";
       }},
      {"real", 2, [](int k, int d) { return KyrCreateDoubleManifoldParam(k, d, 2.5); },
       [](KyrManifoldParamId* p) { return p->GetAsDoubleManifoldParam()->SetValue(0.125); },
       [](KyrManifoldParamId* p) {
         double v = 0;
         return p->GetAsDoubleManifoldParam()->GetValue(v) == KYR_S_OK ? Text(v) : "";
       }},
      {"vector", 3,
       [](int k, int d) { return KyrCreateVectorManifoldParam(k, d, KyrMathVector(1, -2, 3)); },
       [](KyrManifoldParamId* p) {
         return p->GetAsVectorManifoldParam()->SetValue(KyrMathVector(0, 0, 9));
       },
       [](KyrManifoldParamId* p) {
         KyrMathVector v;
         if (p->GetAsVectorManifoldParam()->GetValue(v) != KYR_S_OK) return std::string();
         return Text(v.GetX()) + "," + Text(v.GetY()) + "," + Text(v.GetZ());
       }},
      {"transformation", 4,
       [](int k, int d) { return KyrCreateTransfoManifoldParam(k, d, Rotation(0.5)); },
       [](KyrManifoldParamId* p) {
         return p->GetAsTransfoManifoldParam()->SetValue(Rotation(-1.0));
       },
       [](KyrManifoldParamId* p) {
         KyrMathTransformation t;
         if (p->GetAsTransfoManifoldParam()->GetValue(t) != KYR_S_OK) return std::string();
         double c[12];
         t.GetCoef(c);
         std::string s;
         for (double x : c) s += Text(x) + ";";
         return s;
       }},
  };
}

class KyrTypedManifoldParamTest : public LiveCubeTest {};

// Each valued kind: key, description, check, cast, value, the has-changed flag set by SetValue
// and not carried by a copy, and equality with its copy.
TEST_F(KyrTypedManifoldParamTest, ValuedKinds_ValueChangedFlagAndCopies) {
  for (const Kind& kind : Kinds()) {
    SCOPED_TRACE(kind.name);
    Held held;
    KyrManifoldParamId* p = held(kind.make(33, 4));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetKey(), 33);
    EXPECT_EQ(p->GetDescription(), 4);
    EXPECT_EQ(p->Check(), 1);
    EXPECT_TRUE(p->GetActive());
    EXPECT_EQ(p->GetAsManifoldParamId(), p);
    EXPECT_EQ(p->GetAsManifoldParameter(), nullptr);
    EXPECT_EQ(p->GetAsNullManifoldParam(), nullptr);
    const int casts = (p->GetAsIntManifoldParam() != nullptr) +
                      (p->GetAsDoubleManifoldParam() != nullptr) +
                      (p->GetAsVectorManifoldParam() != nullptr) +
                      (p->GetAsTransfoManifoldParam() != nullptr);
    EXPECT_EQ(casts, 1);
    EXPECT_FALSE(p->GetHasChanged());
    const std::string first = kind.value(p);
    EXPECT_NE(first, "");
    KyrManifoldParamId* copy = nullptr;
    ASSERT_EQ(p->Clone(copy), KYR_S_OK);
    held(copy);
    EXPECT_EQ(copy->GetRefCount(), 1u);
    EXPECT_TRUE(p->IsEqual(copy, KyrGetDefaultTolerance()));
    EXPECT_TRUE(p->IsEquivalent(copy));
    EXPECT_EQ(kind.setOther(p), KYR_S_OK);
    EXPECT_TRUE(p->GetHasChanged());
    EXPECT_NE(kind.value(p), first);
    EXPECT_FALSE(p->IsEqual(copy, KyrGetDefaultTolerance()));
    EXPECT_TRUE(p->IsEquivalent(copy));
    KyrManifoldParamId* changedCopy = nullptr;
    ASSERT_EQ(p->Clone(changedCopy), KYR_S_OK);
    held(changedCopy);
    EXPECT_FALSE(changedCopy->GetHasChanged());
    EXPECT_EQ(kind.value(changedCopy), kind.value(p));
    // Another description, or another kind of the same key and description, is not equal.
    KyrManifoldParamId* other = held(kind.make(33, 5));
    EXPECT_FALSE(other->IsEquivalent(copy));
    EXPECT_FALSE(other->IsEqual(copy, KyrGetDefaultTolerance()));
    for (const Kind& another : Kinds()) {
      if (another.childClass == kind.childClass) continue;
      KyrManifoldParamId* q = held(another.make(33, 4));
      EXPECT_FALSE(q->IsEqual(copy, KyrGetDefaultTolerance())) << another.name;
      EXPECT_TRUE(q->IsEquivalent(copy)) << another.name;
    }
  }
}

// A parameter without value refuses its value, is never equal, and clones into a valued
// parameter holding its placeholder; the transformation has no form without value.
TEST_F(KyrTypedManifoldParamTest, WithoutValue_RefusesValueAndClonesThePlaceholder) {
  Held held;
  KyrManifoldParamId* real = held(KyrCreateDoubleManifoldParam(0, 1, 3.0));
  KyrManifoldParamId* integer = held(KyrCreateIntManifoldParam(24, 1, 3));
  KyrManifoldParamId* vector = held(KyrCreateVectorManifoldParam(34, 1, KyrMathVector(1, 1, 1)));
  KyrManifoldParamId* transfo = held(KyrCreateTransfoManifoldParam(37, 1, Rotation(0.2)));
  struct Row {
    KyrManifoldParamId* valued;
    std::string placeholder;
  };
  const std::vector<Row> rows = {{real, Text(KyrMathInfinite)},
                                 {integer, "2147483647"},
                                 {vector, "0,0,0"}};
  const std::vector<Kind> kinds = Kinds();
  for (const Row& row : rows) {
    const Kind& kind = kinds[row.valued->GetAsIntManifoldParam()      ? 0
                             : row.valued->GetAsDoubleManifoldParam() ? 1
                                                                      : 2];
    SCOPED_TRACE(kind.name);
    KyrManifoldParamId* bare = nullptr;
    ASSERT_EQ(row.valued->CloneWithoutValue(bare), KYR_S_OK);
    held(bare);
    EXPECT_EQ(bare->GetKey(), row.valued->GetKey());
    EXPECT_EQ(kind.value(bare), "");
    EXPECT_EQ(kind.setOther(bare), KYR_E_FAIL);
    EXPECT_FALSE(bare->GetHasChanged());
    EXPECT_FALSE(bare->IsEqual(bare, KyrGetDefaultTolerance()));
    EXPECT_FALSE(bare->IsEqual(row.valued, KyrGetDefaultTolerance()));
    EXPECT_TRUE(bare->IsEquivalent(row.valued));
    KyrManifoldParamId* copy = nullptr;
    ASSERT_EQ(bare->Clone(copy), KYR_S_OK);
    held(copy);
    EXPECT_EQ(kind.value(copy), row.placeholder);
  }
  EXPECT_EQ(held(KyrCreateDoubleManifoldParam(0, 1, 1.0))->GetAsDoubleManifoldParam()->GetValue(),
            1.0);
  KyrManifoldParamId* none = reinterpret_cast<KyrManifoldParamId*>(0x1);
  EXPECT_EQ(transfo->CloneWithoutValue(none), KYR_E_FAIL);
  EXPECT_EQ(none, reinterpret_cast<KyrManifoldParamId*>(0x1));
}

// The no-value parameter: check 0, no magnitude, its alias, never changed, equivalent and equal
// only to another no-value parameter of the same key and description; its copies stay bare.
TEST_F(KyrTypedManifoldParamTest, NullKind_IsEquivalentOnlyToItsLike) {
  Held held;
  KyrManifoldParamId* p = held(KyrCreateNullManifoldParam(8, 2));
  EXPECT_EQ(p->Check(), 0);
  EXPECT_EQ(p->GetAsNullManifoldParam(), p);
  KyrCDMType::Type type = KyrCDMType::_Unknown;
  EXPECT_EQ(p->GetMagnitude(type), KYR_E_FAIL);
  EXPECT_STREQ(p->GetAlias(nullptr), "Null_ParamId");
  EXPECT_FALSE(p->GetHasChanged());
  struct Row {
    KyrManifoldParamId* other;
    bool same;
  };
  const std::vector<Row> rows = {{held(KyrCreateNullManifoldParam(8, 2)), true},
                                 {held(KyrCreateNullManifoldParam(8, 3)), false},
                                 {held(KyrCreateDoubleManifoldParam(8, 2, 1.0)), false},
                                 {nullptr, false}};
  for (const Row& row : rows) {
    EXPECT_EQ(p->IsEquivalent(row.other), row.same);
    EXPECT_EQ(p->IsEqual(row.other, KyrGetDefaultTolerance()), row.same);
  }
  // A real parameter of the same key and description is equivalent to the no-value one.
  EXPECT_TRUE(rows[2].other->IsEquivalent(p));
  for (int clone = 0; clone < 2; ++clone) {
    KyrManifoldParamId* copy = nullptr;
    ASSERT_EQ(clone ? p->Clone(copy) : p->CloneWithoutValue(copy), KYR_S_OK);
    held(copy);
    EXPECT_NE(copy->GetAsNullManifoldParam(), nullptr);
    EXPECT_TRUE(p->IsEqual(copy, KyrGetDefaultTolerance()));
  }
}

// Magnitudes and aliases by key and manifold kind.
TEST_F(KyrTypedManifoldParamTest, MagnitudesAndAliases_ByKeyAndManifold) {
  Held held;
  KyrManifold* fillet = live_->CreateBoneFillet();
  KyrManifold* draft = live_->CreateDraftManifold();
  KyrManifold* plane = Plane(KyrMathPoint(0, 0, 0), KyrMathVector(0, 0, 1), {cms_[0]});
  struct Row {
    KyrManifoldParamId* p;
    long status;
    KyrCDMType::Type type;
    const char* onFillet;
    const char* onDraft;
  };
  const std::vector<Row> rows = {
      {held(KyrCreateDoubleManifoldParam(0, 1, 1.0)), KYR_S_OK, KyrCDMType::_DoubleLength,
       "TopOpKwePublicationName_FilletRadius", ""},
      {held(KyrCreateDoubleManifoldParam(33, 1, 1.0)), KYR_S_OK, KyrCDMType::_DoubleAngle, "",
       "TopOpKwePublicationName_DraftAngle"},
      {held(KyrCreateDoubleManifoldParam(5, 1, 1.0)), KYR_E_FAIL, KyrCDMType::_Unknown, "", ""},
      {held(KyrCreateIntManifoldParam(33, 1, 1)), KYR_S_OK, KyrCDMType::_Integer, "", ""},
      {held(KyrCreateVectorManifoldParam(34, 1, KyrMathVector())), KYR_E_FAIL, KyrCDMType::_Unknown,
       "", "DraftConstraint_PullDirection"},
      {held(KyrCreateVectorManifoldParam(33, 1, KyrMathVector())), KYR_E_FAIL, KyrCDMType::_Unknown,
       "", ""},
      {held(KyrCreateTransfoManifoldParam(34, 1, Rotation(1))), KYR_E_FAIL, KyrCDMType::_Unknown,
       "", ""},
  };
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    const Row& row = rows[i];
    KyrCDMType::Type type = KyrCDMType::_Unknown;
    EXPECT_EQ(row.p->GetMagnitude(type), row.status);
    EXPECT_EQ(type, row.type);
    EXPECT_STREQ(row.p->GetAlias(fillet), row.onFillet);
    EXPECT_STREQ(row.p->GetAlias(draft), row.onDraft);
    EXPECT_STREQ(row.p->GetAlias(plane), "");
    EXPECT_STREQ(row.p->GetAlias(nullptr), "");
  }
}

// Real values compare within max(|a|, |b|) times the relative factor plus the length resolution
// (the angle tolerance for an angle); vectors and transformations within the resolution.
TEST_F(KyrTypedManifoldParamTest, IsEqual_WithinTheToleranceOfTheMagnitude) {
  Held held;
  KyrTolerance tolerance;
  tolerance.SetResolution(0.01);
  tolerance.SetAngleTolerance(0.1);
  const double r = KyrGetDefaultTolerance().GetEpsgForRelativeTest();
  const double length = 1000.0 * r + 0.01;
  struct Row {
    int key;
    double a, b;
    bool equal;
  };
  const std::vector<Row> rows = {
      {0, 1000.0, 1000.0 + 0.5 * length, true},   {0, 1000.0, 1000.0 + 2.0 * length, false},
      {5, 1000.0, 1000.0 - 0.5 * length, true},   {33, 1.0, 1.05, true},
      {0, 1.0, 1.05, false},                      {33, 1.0, 1.2, false},
      // At a large value the relative part dominates the resolution.
      {0, 1.0e9, 1.0e9 + 0.5 * (1.0e9 * r + 0.01), true},
      {0, 1.0e9, 1.0e9 + 2.0 * (1.0e9 * r + 0.01), false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.key);
    KyrManifoldParamId* a = held(KyrCreateDoubleManifoldParam(row.key, 1, row.a));
    KyrManifoldParamId* b = held(KyrCreateDoubleManifoldParam(row.key, 1, row.b));
    EXPECT_EQ(b->IsEqual(a, tolerance), row.equal) << row.b;
  }
  KyrManifoldParamId* v = held(KyrCreateVectorManifoldParam(13, 1, KyrMathVector(1, 0, 0)));
  EXPECT_TRUE(v->IsEqual(held(KyrCreateVectorManifoldParam(13, 1, KyrMathVector(1.005, 0, 0))),
                         tolerance));
  EXPECT_FALSE(v->IsEqual(held(KyrCreateVectorManifoldParam(13, 1, KyrMathVector(1.02, 0, 0))),
                          tolerance));
  KyrMathTransformation moved = Rotation(0.3);
  moved.SetTranslation(moved.GetTranslation() + KyrMathVector(0.005, 0, 0));
  KyrManifoldParamId* t = held(KyrCreateTransfoManifoldParam(37, 1, Rotation(0.3)));
  EXPECT_TRUE(t->IsEqual(held(KyrCreateTransfoManifoldParam(37, 1, moved)), tolerance));
  EXPECT_FALSE(t->IsEqual(held(KyrCreateTransfoManifoldParam(37, 2, Rotation(0.3))), tolerance));
  EXPECT_FALSE(t->IsEqual(held(KyrCreateTransfoManifoldParam(37, 1, Rotation(0.4))), tolerance));
  EXPECT_FALSE(
      t->IsEqual(held(KyrCreateVectorManifoldParam(37, 1, KyrMathVector())), tolerance));
}

// The full record read back by the loader at each stream level: at a level below 1712 nothing
// is written and the loader answers null; otherwise key, description, value and the
// has-changed flag come back in a parameter of the same kind.
TEST_F(KyrTypedManifoldParamTest, Record_ReadsBackByLevel) {
  for (const Kind& kind : Kinds()) {
    for (int level : {0, kKyrOrxStreamLevelDRepLabels, 1800, kKyrOrxStreamLevelDRepLabels - 1}) {
      for (bool changed : {false, true}) {
        SCOPED_TRACE(std::string(kind.name) + " level " + std::to_string(level) +
                     (changed ? " changed" : ""));
        Held held;
        KyrManifoldParamId* p = held(kind.make(12, 3));
        if (changed) kind.setOther(p);
        const std::vector<uint8_t> bytes =
            Written(level, [&](KyrMathStream& s) { EXPECT_EQ(p->Stream(s), KYR_S_OK); });
        Reader in(bytes, level);
        KyrManifoldParamId* back = held(KyrLoadManifoldParamId(in.stream));
        if (level == kKyrOrxStreamLevelDRepLabels - 1) {
          EXPECT_TRUE(bytes.empty());
          EXPECT_EQ(back, nullptr);
          continue;
        }
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(in.impl.GetPosition(), bytes.size());
        EXPECT_EQ(back->GetKey(), 12);
        EXPECT_EQ(back->GetDescription(), 3);
        EXPECT_EQ(kind.value(back), kind.value(p));
        EXPECT_EQ(back->GetHasChanged(), changed);
        EXPECT_TRUE(back->IsEqual(p, KyrGetDefaultTolerance()));
      }
    }
  }
  // The no-value parameter writes its header alone, and nothing below level 1712.
  Held held;
  KyrManifoldParamId* bare = held(KyrCreateNullManifoldParam(8, 2));
  EXPECT_TRUE(Written(kKyrOrxStreamLevelDRepLabels - 1, [&](KyrMathStream& s) {
                bare->Stream(s);
              }).empty());
  const std::vector<uint8_t> header = Written(0, [&](KyrMathStream& s) { bare->Stream(s); });
  EXPECT_EQ(header, Written(0, [&](KyrMathStream& s) { bare->StreamWithoutValue(s); }));
  Reader in(header, 0);
  KyrManifoldParamId* back = held(KyrLoadManifoldParamId(in.stream));
  ASSERT_NE(back, nullptr);
  EXPECT_TRUE(back->IsEqual(bare, KyrGetDefaultTolerance()));
  EXPECT_EQ(in.impl.GetPosition(), header.size());
}

// The header alone is written at any level; the reader without value makes bare integer and
// real parameters and refuses the other child classes and other versions.
TEST_F(KyrTypedManifoldParamTest, HeaderWithoutValue_ReadsIntoBareIntegerAndReal) {
  Held held;
  struct Row {
    KyrManifoldParamId* p;
    long status;
  };
  const std::vector<Row> rows = {
      {held(KyrCreateIntManifoldParam(24, 2, 5)), KYR_S_OK},
      {held(KyrCreateDoubleManifoldParam(0, 2, 5.0)), KYR_S_OK},
      {held(KyrCreateVectorManifoldParam(34, 2, KyrMathVector(1, 0, 0))), KYR_E_FAIL},
      {held(KyrCreateTransfoManifoldParam(37, 2, Rotation(1))), KYR_E_FAIL},
      {held(KyrCreateNullManifoldParam(8, 2)), KYR_E_FAIL},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.p->GetKey());
    const std::vector<uint8_t> bytes =
        Written(kKyrOrxStreamLevelDRepLabels - 1,
                [&](KyrMathStream& s) { EXPECT_EQ(row.p->StreamWithoutValue(s), KYR_S_OK); });
    EXPECT_FALSE(bytes.empty());
    Reader in(bytes, kKyrOrxStreamLevelDRepLabels - 1);
    KyrManifoldParamId* back = nullptr;
    EXPECT_EQ(KyrLoadManifoldParamIdWithoutValue(in.stream, back), row.status);
    if (row.status != KYR_S_OK) {
      EXPECT_EQ(back, nullptr);
      continue;
    }
    held(back);
    EXPECT_TRUE(back->IsEquivalent(row.p));
    EXPECT_FALSE(back->IsEqual(back, KyrGetDefaultTolerance()));
    EXPECT_EQ(back->GetAsIntManifoldParam() != nullptr, row.p->GetAsIntManifoldParam() != nullptr);
  }
  const std::vector<uint8_t> wrong = Written(0, [](KyrMathStream& s) {
    s.WriteShort(2, "iVersion");
    s.WriteLong(2, "childClass");
    s.WriteLong(0, "Key");
    s.WriteLong(1, "Description");
  });
  Reader in(wrong, 0);
  KyrManifoldParamId* back = nullptr;
  EXPECT_EQ(KyrLoadManifoldParamIdWithoutValue(in.stream, back), KYR_E_FAIL);
  // The same header on a stream without level is refused by the loader with value, with a null
  // report; under a level holder its version is not looked at.
  KyrOrxnullHooks::Reset();
  Reader again(wrong, 0);
  EXPECT_EQ(KyrLoadManifoldParamId(again.stream), nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
}

// Value parts handed by older writers on a stream without level: a real's version 1 holds the
// value alone and leaves the flag as it was, version 3 is refused; a vector's must be version 1.
TEST_F(KyrTypedManifoldParamTest, ValuePartVersions_WithoutLevel) {
  auto header = [](KyrMathStream& s, int child) {
    s.WriteShort(1, "iVersion");
    s.WriteLong(child, "childClass");
    s.WriteLong(0, "Key");
    s.WriteLong(1, "Description");
  };
  Held held;
  const std::vector<uint8_t> old = Written(0, [&](KyrMathStream& s) {
    header(s, 2);
    s.WriteShort(1, "iVersion");
    s.WriteDouble(4.5, "ChangedValue");
  });
  Reader in(old, 0);
  KyrManifoldParamId* back = held(KyrLoadManifoldParamId(in.stream));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->GetAsDoubleManifoldParam()->GetValue(), 4.5);
  EXPECT_FALSE(back->GetHasChanged());
  EXPECT_EQ(in.impl.GetPosition(), old.size());
  struct Row {
    int child;
    short version;
  };
  for (const Row& row : std::vector<Row>{{2, 3}, {1, 0}, {3, 2}, {4, 2}}) {
    SCOPED_TRACE(row.child);
    const std::vector<uint8_t> bytes = Written(0, [&](KyrMathStream& s) {
      header(s, row.child);
      s.WriteShort(row.version, "iVersion");
    });
    Reader bad(bytes, 0);
    EXPECT_THROW(KyrLoadManifoldParamId(bad.stream), KyrTopOpInError);
  }
  // An unknown child class gives null.
  const std::vector<uint8_t> unknown = Written(0, [&](KyrMathStream& s) { header(s, 6); });
  Reader none(unknown, 0);
  EXPECT_EQ(KyrLoadManifoldParamId(none.stream), nullptr);
}

// A parameter writes its value into a manifold's own parameter of the matching kind, marking it
// changed; any other target is refused.
TEST_F(KyrTypedManifoldParamTest, SetThisValueTo_TheMatchingKindOnly) {
  Held held;
  KyrManifold* owner = Plane(KyrMathPoint(0, 0, 0), KyrMathVector(0, 0, 1), {cms_[0]});
  KyrManifoldValue real(owner, 0, 1.0, 1, true, true);
  KyrManifoldIntValue integer(owner, 24, 1, 1, true, true);
  KyrManifoldVector vector(owner, 34, KyrMathVector(), 1, true, true);
  KyrManifoldTransfoValue transfo(owner, 37, KyrMathTransformation(), 1, true, true);
  std::vector<KyrManifoldParameter*> targets = {&real, &integer, &vector, &transfo};
  std::vector<KyrManifoldParamId*> sources = {
      held(KyrCreateDoubleManifoldParam(0, 1, 2.5)), held(KyrCreateIntManifoldParam(24, 1, 9)),
      held(KyrCreateVectorManifoldParam(34, 1, KyrMathVector(0, 1, 0))),
      held(KyrCreateTransfoManifoldParam(37, 1, Rotation(0.7)))};
  for (size_t i = 0; i < sources.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(sources[i]->SetThisValueTo(nullptr), KYR_E_FAIL);
    for (size_t j = 0; j < targets.size(); ++j) {
      if (j == i) continue;
      EXPECT_EQ(sources[i]->SetThisValueTo(targets[j]), KYR_E_FAIL) << j;
    }
    for (KyrManifoldParameter* target : targets) EXPECT_FALSE(target->GetHasChanged());
  }
  for (size_t i = 0; i < sources.size(); ++i) {
    EXPECT_EQ(sources[i]->SetThisValueTo(targets[i]), KYR_S_OK);
    EXPECT_TRUE(targets[i]->GetHasChanged());
  }
  EXPECT_EQ(real.GetValue(), 2.5);
  EXPECT_EQ(integer.GetValue(), 9);
  EXPECT_EQ(vector.GetValue().GetY(), 1.0);
  EXPECT_EQ(transfo.GetValue(), Rotation(0.7));
  EXPECT_EQ(held(KyrCreateNullManifoldParam(0, 1))->SetThisValueTo(&real), KYR_E_FAIL);
  EXPECT_EQ(real.GetRefCount(), 1u);
}

// The single real parameter a bone fillet (its radius, key 0) and a draft (its angle, key 33)
// hand out, with the alias each has on its manifold; the draft's manifold parameters.
TEST_F(KyrTypedManifoldParamTest, ParamsOfABoneAndADraft_TheirRealParameter) {
  KyrBoneFillet* bone = live_->CreateBoneFillet();
  KyrListPtrKyrCellManifold rep = List({cms_[0]}), contexts[2] = {List({cms_[1]}), List({cms_[2]})};
  bone->Init(rep, contexts, 2.5);
  KyrDraftManifold* draft = live_->CreateDraftManifold();
  KyrListPtrKyrCellManifold cells = List({cms_[2], cms_[3]}), neutral = List({cms_[0]}),
                            unaffected = List({cms_[1]});
  const double direction[3] = {0, 0, 1};
  draft->SetDraftData(cells, neutral, unaffected, KyrLiveTypeDraftReflect, 4, direction, 0.1, 0);
  struct Row {
    KyrManifold* manifold;
    int key;
    double value;
    const char* alias;
  };
  for (const Row& row : {Row{bone, 0, 2.5, "TopOpKwePublicationName_FilletRadius"},
                         Row{draft, 33, 0.1, "TopOpKwePublicationName_DraftAngle"}}) {
    SCOPED_TRACE(row.key);
    KyrListPtrKyrManifoldBaseParameter params;
    ASSERT_EQ(row.manifold->GetManifoldParams(params), KYR_S_OK);
    ASSERT_EQ(params.Size(), 1);
    KyrManifoldParamId* p = params[1]->GetAsManifoldParamId();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetKey(), row.key);
    EXPECT_EQ(p->GetDescription(), 1);
    EXPECT_EQ(p->GetAsDoubleManifoldParam()->GetValue(), row.value);
    EXPECT_STREQ(p->GetAlias(row.manifold), row.alias);
    p->Release();
  }
  KyrTopData topData;
  KyrListPtrKyrManifoldParameter parameters;
  ASSERT_EQ(draft->GetManifoldParameters(&topData, parameters), KYR_S_OK);
  ASSERT_EQ(parameters.Size(), 3);
  auto* angle = dynamic_cast<KyrManifoldValue*>(parameters[1]);
  auto* pull = dynamic_cast<KyrManifoldVector*>(parameters[2]);
  ASSERT_TRUE(angle && pull);
  EXPECT_EQ(angle->GetKey(), 33);
  EXPECT_EQ(angle->GetValue(), 0.1);
  EXPECT_EQ(pull->GetKey(), 34);
  EXPECT_EQ(pull->GetValue().GetZ(), 1.0);
  EXPECT_EQ(pull->GetOwner(), static_cast<KyrManifold*>(draft));
  EXPECT_EQ(parameters[3]->GetKey(), 32);
  for (KyrManifoldParameter* p : parameters) p->Release();
}

TEST_F(KyrTypedManifoldParamTest, Dump_KeyAndDescription) {
  KyrDoubleManifoldParamImpl p(5, 9, 1.0);
  std::ostringstream out;
  p.GetImplOrx().Dump(out);
  EXPECT_EQ(out.str(), " KyrManifoldParameter Key=5\n Desc=9\n");
}

}  // namespace
