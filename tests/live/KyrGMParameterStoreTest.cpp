// The specification parameter store on the manifolds of a live box: storing by operator number,
// the changed-only queries by operator, group, manifold and key, secondary operator numbers and
// secondary manifolds, the record written for one operator and read back for another, and the
// errors of misuse.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "KyrBoneFillet.h"
#include "KyrCanonicalManifoldTestSupport.h"
#include "KyrGMLiveFilletUtilities.h"
#include "KyrDatumManifold.h"
#include "live/KyrCellManifoldGroupLayer.h"
#include "KyrGMParameterStore.h"
#include "KyrMathStream.h"
#include "KyrMathStreamImpl.h"
#include "KyrTopOpInError.h"
#include "live/KyrManifoldGroups.h"
#include "live/KyrManifoldIntValue.h"
#include "live/KyrManifoldValue.h"

namespace {
using namespace kyr_canonical_test;

class KyrGMSpecInfraTest : public LiveCubeTest {
 protected:
  void TearDown() override {
    for (KyrManifoldParameter* p : made_) p->Release();
    LiveCubeTest::TearDown();
  }
  KyrDeclarativeManifold* Datum(int face) { return MakeDatum({cms_[static_cast<size_t>(face)]}); }
  KyrCellManifoldGroup* Group(int face) {
    KyrListPtrKyrCellManifold leaves = List({cms_[static_cast<size_t>(face)]});
    return live_->CreateCellManifoldGroup(
        leaves, KyrCellManifoldGroupLayerCatalog::GetCellManifoldPatternLayer());
  }
  // A real parameter of `owner` under `key`; `changed` gives it an edited value.
  KyrManifoldValue* Real(KyrManifold* owner, int key, bool changed = true, int source = 0) {
    auto* p = new KyrManifoldValue(owner, key, 1.0, 1, true, true);
    if (changed) p->SetValue(2.0, 1);
    p->SetSourceOrigin(source);
    made_.push_back(p);
    return p;
  }
  static KyrListPtrKyrManifoldParameter Of(std::initializer_list<KyrManifoldParameter*> ps) {
    KyrListPtrKyrManifoldParameter list;
    for (KyrManifoldParameter* p : ps) list.Append(p);
    return list;
  }
  static std::vector<KyrManifoldBaseParameter*> Values(
      const KyrListPtrKyrManifoldBaseParameter& list) {
    return std::vector<KyrManifoldBaseParameter*>(list.begin(), list.end());
  }
  std::vector<KyrManifoldParameter*> made_;
};

std::vector<KyrManifoldBaseParameter*> Bases(std::initializer_list<KyrManifoldParameter*> ps) {
  return std::vector<KyrManifoldBaseParameter*>(ps.begin(), ps.end());
}

// A parameter set twice keeps its first operator number; the secondary number makes it answer
// for a second operator; unchanged parameters are stored but never answered.
TEST_F(KyrGMSpecInfraTest, SetTwice_KeepsTheFirstNumber_SecondaryNumberAnswersToo) {
  KyrDeclarativeManifold* datum = Datum(0);
  KyrManifoldValue* a = Real(datum, 0);
  KyrManifoldValue* quiet = Real(datum, 0, false);
  {
    KyrGMSpecInfra store;
    store.SetParameterList(Of({a, quiet}), 3);
    store.SetParameterList(Of({a}), 5);
    EXPECT_EQ(store.Size(), 2);
    EXPECT_EQ(a->GetRefCount(), 2u);
    KyrListPtrKyrManifoldBaseParameter three, five;
    store.GetParameterList(3, three);
    store.GetParameterList(5, five);
    EXPECT_EQ(Values(three), Bases({a}));
    EXPECT_TRUE(Values(five).empty());
    EXPECT_EQ(store.SetSecondaryNumOperatorId(Of({a, Real(datum, 1)}), 5), 1);
    store.GetParameterList(5, five);
    EXPECT_EQ(Values(five), Bases({a}));
    // By manifold and key, the secondary number of a key.
    store.SetSecondaryNumOperatorId(datum, 0, 7);
    KyrListPtrKyrManifoldBaseParameter seven;
    store.GetParameterList(7, seven);
    EXPECT_EQ(Values(seven), Bases({a}));
    store.SetSecondaryNumOperatorId(nullptr, 0, 9);
  }
  EXPECT_EQ(a->GetRefCount(), 1u);
  EXPECT_EQ(quiet->GetRefCount(), 1u);
}

// The queries by group, by manifold, by manifold and key, and by source origin.
TEST_F(KyrGMSpecInfraTest, Queries_ByGroupManifoldKeyAndSource) {
  KyrDeclarativeManifold* d0 = Datum(0);
  KyrDeclarativeManifold* d1 = Datum(1);
  KyrCellManifoldGroup* group = Group(2);
  KyrManifoldValue* a = Real(d0, 0);
  KyrManifoldValue* b = Real(d0, 33, true, 2);
  KyrManifoldValue* c = Real(d1, 0);
  KyrManifoldValue* g = Real(group, 0, true, 2);
  KyrManifoldValue* quiet = Real(group, 0, false, 2);
  KyrGMSpecInfra store;
  store.SetParameterList(Of({a, b, c, g, quiet}), 4);
  struct Row {
    const char* name;
    std::function<void(KyrListPtrKyrManifoldBaseParameter&)> query;
    std::vector<KyrManifoldBaseParameter*> expected;
  };
  const std::vector<Row> rows = {
      {"group", [&](auto& out) { store.GetParameterList(group, 4, out); }, Bases({g})},
      {"manifold", [&](auto& out) { store.GetParameterList(d0, 4, out); }, Bases({a, b})},
      {"manifold, key 0", [&](auto& out) { store.GetParameterList(d0, 4, 0, out); }, Bases({a})},
      {"group, key 0",
       [&](auto& out) { store.GetParameterList(static_cast<KyrManifold*>(group), 4, 0, out); },
       Bases({g})},
      {"other operator", [&](auto& out) { store.GetParameterList(d0, 6, out); }, {}},
  };
  for (const Row& row : rows) {
    KyrListPtrKyrManifoldBaseParameter out;
    row.query(out);
    EXPECT_EQ(Values(out), row.expected) << row.name;
  }
  KyrListPtrKyrManifoldParameter sourced;
  store.GetManifoldParamList(4, 2, sourced);
  EXPECT_EQ(std::vector<KyrManifoldParameter*>(sourced.begin(), sourced.end()),
            (std::vector<KyrManifoldParameter*>{b, g}));
  // The static filters: changed parameters of a key and manifold; the filter by owner ignores
  // the flag.
  KyrListPtrKyrManifoldParameter filtered, byOwner, byGroup;
  KyrGMSpecInfra::GetParameterList(Of({a, b, c, g}), d0, 33, filtered);
  EXPECT_EQ(filtered.Size(), 1);
  EXPECT_EQ(filtered[1], b);
  KyrGMSpecInfra::FilterParamaterList(Of({g, quiet, a}), group, 0, byGroup);
  EXPECT_EQ(byGroup.Size(), 2);
  KyrGMSpecInfra::FilterParamaterList(Of({g, quiet, a, c}), d1, 0, byOwner);
  ASSERT_EQ(byOwner.Size(), 1);
  EXPECT_EQ(byOwner[1], c);
  KyrGMSpecInfra::FilterParamaterList(Of({g, quiet, a}), nullptr, 0, byOwner);
  EXPECT_EQ(byOwner.Size(), 1);
}

// Secondary manifolds: recorded only beside a compatible manifold, answered by the manifold
// queries, the last one of a manifold's parameters wins, and cleaning forgets one.
TEST_F(KyrGMSpecInfraTest, SecondaryManifolds_RecordedAnsweredAndCleaned) {
  KyrDeclarativeManifold* d0 = Datum(0);
  KyrDeclarativeManifold* d1 = Datum(1);
  KyrDeclarativeManifold* d2 = Datum(2);
  KyrManifold* plane = Plane(KyrMathPoint(0, 0, 0), KyrMathVector(0, 0, 1), {cms_[3]});
  KyrManifoldValue* a = Real(d0, 0);
  KyrManifoldValue* b = Real(d0, 0);
  KyrGMSpecInfra store;
  store.SetParameterList(Of({a}), 1);
  EXPECT_EQ(store.GetParameterSecondaryDM(d0), nullptr);
  store.UpdateParameterWithSecondaryDM(d0, plane->GetAsDeclarativeManifold());
  EXPECT_EQ(store.GetParameterSecondaryDM(d0), nullptr);
  store.UpdateParameterWithSecondaryDM(d0, d1);
  EXPECT_EQ(store.GetParameterSecondaryDM(d0), d1);
  KyrListPtrKyrManifoldBaseParameter ofD1;
  store.GetParameterList(d1, 1, ofD1);
  EXPECT_EQ(Values(ofD1), Bases({a}));
  KyrListPtrKyrManifoldBaseParameter keyed;
  store.GetParameterList(static_cast<KyrManifold*>(d1), 1, 0, keyed);
  EXPECT_EQ(Values(keyed), Bases({a}));
  // A parameter appended after the list exists gets a null secondary; a second update records d2
  // on both, then the first position is cleaned of nothing and the last one wins.
  store.SetParameterList(Of({b}), 1);
  EXPECT_EQ(store.GetParameterSecondaryDM(d0), nullptr);
  store.UpdateParameterWithSecondaryDM(d0, d2);
  EXPECT_EQ(store.GetParameterSecondaryDM(d0), d2);
  store.CleanParameterSecondaryDM(d2);
  EXPECT_EQ(store.GetParameterSecondaryDM(d0), nullptr);
  store.UpdateParameterWithSecondaryDM(d0, nullptr);
  store.CleanParameterSecondaryDM(nullptr);
}

// The record of one operator counts its changed parameters only; read back, only the
// parameters of the asked operator are kept.
TEST_F(KyrGMSpecInfraTest, Record_CountsChangedOnes_ReadBackKeepsTheAskedOperator) {
  KyrDeclarativeManifold* d0 = Datum(0);
  KyrManifoldValue* a = Real(d0, 0);
  KyrManifoldValue* quiet = Real(d0, 33, false);
  auto* integer = new KyrManifoldIntValue(d0, 24, 3, 1, true, false);
  integer->SetValue(4, 1);
  made_.push_back(integer);
  KyrGMSpecInfra source;
  source.SetParameterList(Of({a, quiet, integer}), 2);
  KyrMathStreamImpl impl;
  impl.StartWriting();
  KyrMathStream out(&impl);
  source.StreamParameters(out, 2);
  source.StreamParameters(out, 7);
  // A record holding parameters of operators 2, 7 and 2.
  out.WriteLong(3, "nbParam");
  for (int number : {2, 7, 2}) {
    a->WriteParameter(out);
    out.WriteLong(number, "numOpeId");
  }
  const std::vector<uint8_t> bytes = impl.TakeBytes();
  KyrMathStreamImpl readImpl;
  readImpl.StartReading(bytes.data(), bytes.size());
  KyrMathStream in(&readImpl);
  KyrGMSpecInfra back;
  back.UnStreamParameters(in, 2, &factory_, live_);
  ASSERT_EQ(back.Size(), 2);
  back.UnStreamParameters(in, 2, &factory_, live_);
  EXPECT_EQ(back.Size(), 2);
  back.UnStreamParameters(in, 2, &factory_, live_);
  EXPECT_EQ(back.Size(), 4);
  EXPECT_EQ(readImpl.GetPosition(), bytes.size());
  KyrListPtrKyrManifoldBaseParameter read;
  back.GetParameterList(d0, 2, read);
  ASSERT_EQ(read.Size(), 4);
  auto* real = dynamic_cast<KyrManifoldValue*>(read[1]);
  ASSERT_NE(real, nullptr);
  EXPECT_EQ(real->GetValue(), 2.0);
  EXPECT_EQ(real->GetDeclaration(), d0);
  auto* readInt = dynamic_cast<KyrManifoldIntValue*>(read[2]);
  ASSERT_NE(readInt, nullptr);
  EXPECT_EQ(readInt->GetValue(), 4);
  EXPECT_EQ(readInt->GetKey(), 24);
  EXPECT_FALSE(readInt->GetSecondFlag());
}

// Misuse raises the invalid-internal-data error.
TEST_F(KyrGMSpecInfraTest, Misuse_RaisesInvalidInternalData) {
  KyrDeclarativeManifold* d0 = Datum(0);
  KyrGMSpecInfra store;
  KyrListPtrKyrManifoldBaseParameter out;
  KyrListPtrKyrManifoldParameter typed;
  KyrListPtrKyrManifoldBaseParameter withNull;
  withNull.Append(nullptr);
  const std::vector<std::function<void()>> calls = {
      [&] { store.SetParameterList(Of({Real(d0, 0)}), 0); },
      [&] { store.SetParameterList(withNull, 1); },
      [&] { store.GetParameterList(0, out); },
      [&] { store.GetParameterList(static_cast<KyrCellManifoldGroup*>(nullptr), 1, out); },
      [&] { store.GetParameterList(d0, 0, out); },
      [&] { store.GetParameterList(static_cast<KyrDeclarativeManifold*>(nullptr), 1, out); },
      [&] { store.GetParameterList(static_cast<KyrManifold*>(nullptr), 1, 0, out); },
      [&] { store.GetManifoldParamList(0, 0, typed); },
      [&] { KyrGMSpecInfra::GetParameterList(typed, nullptr, 0, typed); },
      [&] {
        KyrMathStreamImpl impl;
        impl.StartWriting();
        KyrMathStream s(&impl);
        store.StreamParameters(s, 0);
      },
      [&] {
        KyrMathStreamImpl impl;
        impl.StartWriting();
        KyrMathStream s(&impl);
        s.WriteLong(1, "nbParam");
        s.WriteShort(9, "MPVersion");
        const std::vector<uint8_t> bytes = impl.TakeBytes();
        KyrMathStreamImpl readImpl;
        readImpl.StartReading(bytes.data(), bytes.size());
        KyrMathStream in(&readImpl);
        store.UnStreamParameters(in, 1, &factory_, live_);
      },
  };
  for (size_t i = 0; i < calls.size(); ++i) EXPECT_THROW(calls[i](), KyrTopOpInError) << i;
  EXPECT_EQ(store.Size(), 0);
}

// The target radius of a bone is the first real parameter the store records for it under the
// operator's number; without one (or without store or number) it is the bone's own radius.
TEST_F(KyrGMSpecInfraTest, TargetRadius_IsTheRecordedValue) {
  KyrBoneFillet* bone = live_->CreateBoneFillet();
  KyrListPtrKyrCellManifold rep = List({cms_[0]}), contexts[2] = {List({cms_[1]}), List({cms_[2]})};
  bone->Init(rep, contexts, 0.5);
  KyrGMSpecInfra store;
  EXPECT_EQ(KyrGMLiveFilletUtilities::GetTargetRadius(bone, 3, &store), 0.5);
  KyrManifoldValue* radius = Real(bone, 0);
  radius->SetValue(0.75, 1);
  store.SetParameterList(Of({radius, Real(bone, 0)}), 3);
  const struct {
    int key;
    KyrGMSpecInfra* store;
    double radius;
  } rows[] = {{3, &store, 0.75}, {4, &store, 0.5}, {0, &store, 0.5}, {3, nullptr, 0.5}};
  for (const auto& row : rows)
    EXPECT_EQ(KyrGMLiveFilletUtilities::GetTargetRadius(bone, row.key, row.store), row.radius)
        << row.key;
  EXPECT_EQ(KyrGMLiveFilletUtilities::GetTargetRadius(nullptr, 3, &store), 0.0);
}

}  // namespace
