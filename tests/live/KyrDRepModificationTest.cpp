// Manifold modifications on the manifolds of a live box: the set of one editing operation
// (appending values and modifications, finding, retrieving by body, faces and manifold,
// comparing, dumping), the one-modification's identity and dump, and the creation entry.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrCanonicalManifoldTestSupport.h"
#include "KyrFace.h"
#include "KyrDRepLabelOrx.h"
#include "KyrDatumManifold.h"
#include "KyrGlobalDRepModification.h"
#include "KyrManifoldModificationOrx.h"
#include "KyrManifoldParamOrx.h"
#include "KyrMathTransformation.h"
#include "KyrOneDRepModification.h"
#include "KyrGMParameterStore.h"
#include "KyrPersistentCellInfra.h"
#include "KyrTestOwedMembers.h"
#include "live/KyrCylinderManifold.h"
#include "live/KyrManifoldValue.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTopOpInError.h"
#include "KyrGetDefaultTolerance.h"
#include "KyrOrxStream.h"
#include "KyrtfoBodyUtil.h"
#include "live/KyrDRepLabel.h"
#include "live/KyrCellManifoldGroupLayer.h"
#include "live/KyrDoubleManifoldParam.h"
#include "live/KyrManifoldGroups.h"
#include "live/KyrTransfoManifoldParam.h"

namespace {
using namespace kyr_canonical_test;

class KyrDRepModificationTest : public LiveCubeTest {
 protected:
  KyrDeclarativeManifold* Datum(int face) { return MakeDatum({cms_[static_cast<size_t>(face)]}); }
  KyrBody* Body() { return brep_.BodyItf(); }
  static double RealOf(KyrManifoldModification* m) {
    return m->GetManifoldParamId()->GetAsDoubleManifoldParam()->GetValue();
  }
  KyrSoftwareConfiguration configuration_;
};

// Appending a value twice for one manifold, body and key keeps one modification and changes
// its value; another key adds one; missing inputs and a value of another type are refused.
TEST_F(KyrDRepModificationTest, AppendValues_OnePerManifoldBodyAndKey) {
  KyrDeclarativeManifold* d0 = Datum(0);
  KyrGlobalDRepModification set(&configuration_);
  EXPECT_EQ(set.AppendDouble(d0, Body(), 0, 1.5), KYR_S_OK);
  KyrOneDRepModification* first = set.Get(1);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetManifoldParamId()->GetRefCount(), 1u);
  EXPECT_FALSE(first->GetManifoldParamId()->GetHasChanged());
  EXPECT_EQ(first->GetManifoldParamId()->GetDescription(), 1);
  EXPECT_EQ(set.AppendDouble(d0, Body(), 0, 2.5), KYR_S_OK);
  EXPECT_EQ(set.Size(), 1);
  EXPECT_EQ(RealOf(first), 2.5);
  EXPECT_TRUE(first->GetManifoldParamId()->GetHasChanged());
  EXPECT_EQ(set.AppendTransfo(d0, Body(), 37, KyrMathTransformation()), KYR_S_OK);
  EXPECT_EQ(set.AppendVector(d0, Body(), 13, KyrMathVector(1, 0, 0)), KYR_S_OK);
  EXPECT_EQ(set.Size(), 3);
  EXPECT_NE(set.Get(2)->GetManifoldParamId()->GetAsTransfoManifoldParam(), nullptr);
  // Another type for an existing key, missing manifold or body.
  EXPECT_EQ(set.AppendVector(d0, Body(), 0, KyrMathVector()), KYR_E_FAIL);
  EXPECT_EQ(set.AppendDouble(nullptr, Body(), 0, 1.0), KYR_E_FAIL);
  EXPECT_EQ(set.AppendDouble(d0, nullptr, 0, 1.0), KYR_E_FAIL);
  EXPECT_EQ(set.Size(), 3);
  EXPECT_EQ(set.Get(0), nullptr);
  EXPECT_EQ(set.Get(4), nullptr);
  KyrListPtrKyrManifold manifolds;
  set.GetManifoldToModify(manifolds);
  EXPECT_EQ(manifolds.Size(), 3);
  // Without configuration a new modification cannot be made.
  KyrGlobalDRepModification bare(nullptr);
  EXPECT_THROW(bare.AppendDouble(d0, Body(), 0, 1.0), KyrTopOpInError);
  EXPECT_EQ(bare.Size(), 0);
  EXPECT_THROW(set.FindOneDRepModification(nullptr, Body(), 0), KyrTopOpInError);
  EXPECT_THROW(set.FindOneDRepModification(d0, nullptr, 0), KyrTopOpInError);
}

// AppendModification refuses null, keeps one per manifold, body and key without taking a
// reference for a refused one; AppendGlobalModification counts what it appended.
TEST_F(KyrDRepModificationTest, AppendModification_OnePerManifoldBodyAndKey) {
  KyrDeclarativeManifold* d0 = Datum(0);
  KyrDeclarativeManifold* d1 = Datum(1);
  KyrGlobalDRepModification set(&configuration_);
  set.AppendDouble(d0, Body(), 0, 1.0);
  KyrManifoldParamId* id = KyrCreateDoubleManifoldParam(0, 1, 3.0);
  auto* same = new KyrOneDRepModification(Body(), d0, id, &configuration_);
  auto* other = new KyrOneDRepModification(Body(), d1, id, &configuration_);
  EXPECT_EQ(id->GetRefCount(), 3u);
  EXPECT_EQ(set.AppendModification(nullptr), -1);
  EXPECT_EQ(set.AppendModification(same), 0);
  EXPECT_EQ(same->GetRefCount(), 1u);
  EXPECT_EQ(set.AppendModification(other), 1);
  EXPECT_EQ(other->GetRefCount(), 2u);
  EXPECT_EQ(set.FindOneDRepModification(d1, Body(), 0), other);
  EXPECT_EQ(set.FindOneDRepModification(d1, Body(), 33), nullptr);
  KyrGlobalDRepModification more(&configuration_);
  more.AppendDouble(d0, Body(), 0, 9.0);
  more.AppendDouble(d0, Body(), 33, 0.1);
  EXPECT_EQ(set.AppendGlobalModification(more), 1);
  EXPECT_EQ(set.Size(), 3);
  EXPECT_EQ(more.Get(2)->GetRefCount(), 2u);
  same->Release();
  other->Release();
  id->Release();
}

// Retrieval by body (every modification for a null body), by the faces of the manifold and by
// manifold.
TEST_F(KyrDRepModificationTest, RetrieveModifications_ByBodyFacesAndManifold) {
  KyrDeclarativeManifold* d0 = Datum(0);
  KyrDeclarativeManifold* d1 = Datum(1);
  KyrGlobalDRepModification set(&configuration_);
  set.AppendDouble(d0, Body(), 0, 1.0);
  set.AppendDouble(d0, Body(), 33, 1.0);
  set.AppendDouble(d1, Body(), 0, 1.0);
  KyrListPtrOf<KyrOneDRepModification> all, none, byFaces;
  EXPECT_EQ(set.RetrieveModifications(all, nullptr, nullptr), 3);
  EXPECT_EQ(set.RetrieveModifications(all, Body(), nullptr), 6);
  KyrTestBrep other{factory_};
  other.MakeClosedCube();
  EXPECT_EQ(set.RetrieveModifications(none, other.BodyItf(), nullptr), 0);
  KyrListPtrKyrFace faces;
  faces.Append(dynamic_cast<KyrFace*>(solid_.faces[0]->GetInterface()));
  EXPECT_EQ(set.RetrieveModifications(byFaces, other.BodyItf(), &faces), 2);
  EXPECT_EQ(byFaces[1]->GetManifold(), d0);
  EXPECT_EQ(set.RetrieveModifications(faces, nullptr), 1);
  KyrListPtrOf<KyrOneDRepModification> equalFaces;
  EXPECT_EQ(set.RetrieveModifications(faces, &equalFaces), 2);
  faces.Append(dynamic_cast<KyrFace*>(solid_.faces[1]->GetInterface()));
  EXPECT_EQ(set.RetrieveModifications(faces, nullptr), 0);
  KyrListPtrOf<KyrOneDRepModification> ofD1;
  EXPECT_EQ(set.RetrieveModifications(d1, ofD1), 1);
}

// Two sets compare equal when each member has a like member with an equal value.
TEST_F(KyrDRepModificationTest, Compare_MembersAndValues) {
  KyrDeclarativeManifold* d0 = Datum(0);
  KyrDeclarativeManifold* d1 = Datum(1);
  auto make = [&](KyrGlobalDRepModification& set, double second) {
    set.AppendDouble(d0, Body(), 0, 1.0);
    set.AppendDouble(d1, Body(), 0, second);
  };
  KyrGlobalDRepModification a(&configuration_), b(&configuration_), c(&configuration_),
      d(&configuration_);
  make(a, 2.0);
  make(b, 2.0);
  make(c, 2.5);
  d.AppendDouble(d0, Body(), 0, 1.0);
  EXPECT_TRUE(a.Compare(b));
  EXPECT_FALSE(a.Compare(c));
  EXPECT_FALSE(a.Compare(d));
  d.AppendDouble(d0, Body(), 33, 2.0);
  EXPECT_FALSE(a.Compare(d));
}

// The one-modification's identity, copies and dumps.
TEST_F(KyrDRepModificationTest, OneModification_IdentityCopiesAndDump) {
  KyrDeclarativeManifold* d0 = Datum(0);
  KyrManifoldParamId* id = KyrCreateDoubleManifoldParam(33, 1, 0.2);
  KyrOneDRepModification m(Body(), d0, id, &configuration_);
  m.SetSource(4);
  EXPECT_EQ(m.GetKey(), 33);
  EXPECT_EQ(m.GetAsOneDRepModification(), &m);
  EXPECT_EQ(m.GetImpl(), &m);
  EXPECT_EQ(m.GetAsManifoldModification(), static_cast<KyrManifoldModification*>(&m));
  EXPECT_FALSE(m.IsReplicatedParam());
  EXPECT_TRUE(m.SameKeyAndSameManifold(d0, Body(), 33));
  EXPECT_FALSE(m.SameKeyAndSameManifold(d0, Body(), 0));
  KyrOneDRepModification copy(m);
  EXPECT_EQ(copy.GetSource(), 4);
  EXPECT_TRUE(copy.Compare(&m, 0.0, 0.0));
  KyrOneDRepModification fromInterface(static_cast<const KyrManifoldModification&>(m));
  EXPECT_EQ(fromInterface.GetSource(), 0);
  EXPECT_TRUE(fromInterface.Compare(&m, 0.0, 0.0));
  EXPECT_EQ(id->GetRefCount(), 4u);
  KyrManifoldParamId* other = KyrCreateDoubleManifoldParam(0, 1, 0.2);
  copy.SetModification(other);
  EXPECT_FALSE(copy.Compare(&m, 0.0, 0.0));
  EXPECT_EQ(id->GetRefCount(), 3u);
  KyrListPtrKyrBody bodies;
  copy.SetModification(Body(), id);
  EXPECT_EQ(copy.GetBodies(bodies), 0);
  EXPECT_EQ(bodies.Size(), 2);
  EXPECT_EQ(other->GetRefCount(), 1u);
  std::ostringstream dumped;
  {
    KyrOrxOutput out(dumped);
    m.Dump(out);
  }
  const std::string text = dumped.str();
  const std::string body = std::to_string(Body()->GetImpl()->GetTag());
  const std::string manifold = std::to_string(d0->GetPersistentTag());
  EXPECT_EQ(text, "\x95 Body : " + body + "\n\x95 Manifold : " + manifold + "\n\x95 Key : 33\n");
  std::ostringstream setDump;
  {
    KyrGlobalDRepModification global(&configuration_);
    global.AppendModification(&m);
    KyrOrxOutput out(setDump);
    global.Dump(out);
  }
  const std::string set = setDump.str();
  EXPECT_EQ(set.find("# --------------------------------------------\n"
                     "#           GlobalDRepModification            \n"),
            0u);
  EXPECT_NE(set.find(text), std::string::npos);
  // Without identifier the key is an error.
  KyrOneDRepModification bare(Body(), d0, nullptr, &configuration_);
  EXPECT_THROW(bare.GetKey(), KyrTopOpInError);
  other->Release();
  id->Release();
}

// The creation entry: the manifold of a label over the bodies, or the body whose live body
// holds the given manifold (a group of the pattern layer among its groups).
TEST_F(KyrDRepModificationTest, Create_FindsTheBodyOfTheManifold) {
  KyrDeclarativeManifold* d0 = Datum(0);
  KyrListPtrKyrCellManifold leaves = List({cms_[2]});
  KyrCellManifoldGroup* group = live_->CreateCellManifoldGroup(
      leaves, KyrCellManifoldGroupLayerCatalog::GetCellManifoldPatternLayer());
  KyrManifoldParamId* id = KyrCreateDoubleManifoldParam(0, 1, 1.0);
  KyrTestBrep other{factory_};
  other.MakeClosedCube();
  KyrListPtrKyrBody bodies, empty;
  bodies.Append(other.BodyItf());
  bodies.Append(Body());
  EXPECT_EQ(KyrManifoldModificationOrx::Create(empty, nullptr, d0, id, &configuration_), nullptr);
  EXPECT_EQ(KyrManifoldModificationOrx::Create(bodies, nullptr, d0, nullptr, &configuration_),
            nullptr);
  EXPECT_EQ(KyrManifoldModificationOrx::Create(bodies, nullptr, nullptr, id, &configuration_),
            nullptr);
  for (KyrManifold* manifold : {static_cast<KyrManifold*>(d0), static_cast<KyrManifold*>(group)}) {
    KyrManifoldModificationOrx* made =
        KyrManifoldModificationOrx::Create(bodies, nullptr, manifold, id, &configuration_);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetBody(), Body());
    EXPECT_EQ(made->GetManifold(), manifold);
    EXPECT_EQ(made->GetBodies().Size(), 2);
    EXPECT_EQ(made->GetAsOneDRepModification(), nullptr);
    made->Release();
  }
  KyrListPtrKyrBody elsewhere;
  elsewhere.Append(other.BodyItf());
  EXPECT_EQ(KyrManifoldModificationOrx::Create(elsewhere, nullptr, d0, id, &configuration_),
            nullptr);
  EXPECT_EQ(id->GetRefCount(), 1u);
  id->Release();
}

// The record of a one-modification: its version, the bodies by tag (read back in the factory),
// the label, the manifold's tag and the identifier's record; the record without value refuses a
// modification without label; the set writes its count and each record.
TEST_F(KyrDRepModificationTest, Records_FieldsInOrder) {
  KyrDeclarativeManifold* d0 = Datum(0);
  std::unique_ptr<KyrDRepLabel> label(d0->CreateDRepLabel(live_));
  ASSERT_NE(label, nullptr);
  KyrManifoldParamId* id = KyrCreateDoubleManifoldParam(0, 1, 4.5);
  KyrListPtrKyrBody bodies;
  bodies.Append(Body());
  KyrManifoldModificationOrx* labelled =
      KyrManifoldModificationOrx::Create(bodies, label.get(), nullptr, id, &configuration_);
  ASSERT_NE(labelled, nullptr);
  EXPECT_EQ(labelled->GetManifold(), d0);
  KyrOneDRepModification one(*labelled);
  KyrGlobalDRepModification set(&configuration_);
  set.AppendModification(&one);
  KyrOrxStream out;
  out.GetImpl()->StartWriting();
  set.Stream(out);
  EXPECT_EQ(labelled->Stream(out), KYR_S_OK);
  EXPECT_EQ(labelled->StreamWithoutParamValue(out), KYR_S_OK);
  KyrOneDRepModification bare(Body(), d0, id, &configuration_);
  EXPECT_EQ(bare.StreamWithoutParamValue(out), KYR_E_FAIL);
  const std::vector<uint8_t> bytes = out.GetImpl()->GetBytes();

  KyrOrxStream in;
  in.GetImpl()->StartReading(bytes.data(), bytes.size());
  short version = 0;
  int32_t count = 0;
  in.ReadShort(version, "iVersion");
  EXPECT_EQ(version, 1);
  in.ReadLong(count, "");
  EXPECT_EQ(count, 1);
  // Each record with value: version, bodies, label flag and label, manifold tag, identifier. The
  // set's member was made from the labelled one without its label.
  for (bool labelledRecord : {false, true}) {
    SCOPED_TRACE(labelledRecord);
    if (!labelledRecord) {
      in.ReadShort(version, "iVersion");
      EXPECT_EQ(version, 2);
    }
    in.ReadShort(version, "iVersion");
    EXPECT_EQ(version, 1);
    KyrListPtrKyrBody read;
    KyrtfoBodyUtil::UnStreamBodyList(read, in, &factory_);
    ASSERT_EQ(read.Size(), 1);
    EXPECT_EQ(read[1], Body());
    bool hasLabel = !labelledRecord;
    in.ReadBoolean(hasLabel, "");
    EXPECT_EQ(hasLabel, labelledRecord);
    if (hasLabel) {
      std::unique_ptr<KyrDRepLabel> back(KyrLoadDRepLabel(in));
      ASSERT_NE(back, nullptr);
      EXPECT_TRUE(back->IsEqual(label.get()));
    }
    uint32_t tag = 0;
    in.ReadULong(tag, "");
    EXPECT_EQ(tag, static_cast<uint32_t>(d0->GetPersistentTag()));
    KyrManifoldParamId* value = KyrLoadManifoldParamId(in);
    ASSERT_NE(value, nullptr);
    EXPECT_TRUE(value->IsEqual(id, KyrGetDefaultTolerance()));
    value->Release();
  }
  KyrListPtrKyrBody read;
  std::unique_ptr<KyrDRepLabel> back;
  // The record without value: version, bodies, label, the identifier's header.
  in.ReadShort(version, "iVersion");
  EXPECT_EQ(version, 1);
  KyrtfoBodyUtil::UnStreamBodyList(read, in, &factory_);
  EXPECT_EQ(read.Size(), 1);
  back.reset(KyrLoadDRepLabel(in));
  ASSERT_NE(back, nullptr);
  KyrManifoldParamId* header = nullptr;
  ASSERT_EQ(KyrLoadManifoldParamIdWithoutValue(in, header), KYR_S_OK);
  EXPECT_TRUE(header->IsEquivalent(id));
  header->Release();
  // The refused record wrote its version and bodies only.
  in.ReadShort(version, "iVersion");
  KyrtfoBodyUtil::UnStreamBodyList(read, in, &factory_);
  EXPECT_EQ(in.GetImpl()->GetPosition(), bytes.size());
  labelled->Release();
  id->Release();
}

// Records read back: the set gives an equal set; a labelled modification comes back with the
// label's manifold and owns the label it read (its copies own their own); the record without
// value gives a bare identifier; other versions, a group's record and a missing factory.
TEST_F(KyrDRepModificationTest, Records_ReadBack) {
  KyrDeclarativeManifold* d0 = Datum(0);
  KyrDeclarativeManifold* d1 = Datum(1);
  KyrListPtrKyrCellManifold leaves = List({cms_[3]});
  KyrCellManifoldGroup* group = live_->CreateCellManifoldGroup(
      leaves, KyrCellManifoldGroupLayerCatalog::GetCellManifoldPatternLayer());
  KyrGlobalDRepModification set(&configuration_);
  set.AppendDouble(d0, Body(), 0, 1.5);
  set.AppendTransfo(d1, Body(), 37, KyrMathTransformation::Translation(KyrMathVector(1, 2, 3)));
  KyrGlobalDRepModification ofGroup(&configuration_);
  ofGroup.AppendTransfo(group, Body(), 37, KyrMathTransformation());
  std::unique_ptr<KyrDRepLabel> label(d0->CreateDRepLabel(live_));
  KyrManifoldParamId* id = KyrCreateIntManifoldParam(24, 1, 2);
  KyrListPtrKyrBody bodies;
  bodies.Append(Body());
  KyrManifoldModificationOrx* labelled =
      KyrManifoldModificationOrx::Create(bodies, label.get(), nullptr, id, &configuration_);
  ASSERT_NE(labelled, nullptr);

  KyrOrxStream out;
  out.GetImpl()->StartWriting();
  set.Stream(out);
  labelled->Stream(out);
  labelled->StreamWithoutParamValue(out);
  out.WriteShort(1, "iVersion");  // a one-modification record of version 1
  ofGroup.Stream(out);
  const std::vector<uint8_t> bytes = out.GetImpl()->GetBytes();
  KyrOrxStream in;
  in.GetImpl()->StartReading(bytes.data(), bytes.size());
  KyrGlobalDRepModification back(&configuration_);
  back.UnStream(in, &factory_);
  ASSERT_EQ(back.Size(), 2);
  EXPECT_TRUE(back.Compare(set));
  EXPECT_EQ(back.Get(2)->GetManifold(), d1);
  KyrManifoldModificationOrx* read = KyrManifoldModificationOrx::Load(in, &factory_, &configuration_);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->GetManifold(), d0);
  EXPECT_EQ(read->GetBody(), Body());
  EXPECT_TRUE(read->OwnsItsLabel());
  EXPECT_TRUE(read->GetDRepLabel()->IsEqual(label.get()));
  EXPECT_TRUE(read->GetManifoldParamId()->IsEqual(id, KyrGetDefaultTolerance()));
  auto* copy = new KyrOneDRepModification(static_cast<const KyrManifoldModification&>(*read));
  KyrManifoldModificationOrx copyOfRead(static_cast<const KyrManifoldModification&>(*read));
  EXPECT_TRUE(copyOfRead.OwnsItsLabel());
  EXPECT_NE(copyOfRead.GetDRepLabel(), read->GetDRepLabel());
  read->Release();
  EXPECT_TRUE(copyOfRead.GetDRepLabel()->IsEqual(label.get()));
  copy->Release();
  KyrManifoldModificationOrx* bare = nullptr;
  EXPECT_EQ(KyrManifoldModificationOrx::LoadWithoutValue(in, &factory_, bare), 0);
  ASSERT_NE(bare, nullptr);
  EXPECT_EQ(bare->GetManifold(), d0);
  EXPECT_TRUE(bare->GetManifoldParamId()->IsEquivalent(id));
  EXPECT_FALSE(bare->GetManifoldParamId()->IsEqual(bare->GetManifoldParamId(),
                                                   KyrGetDefaultTolerance()));
  bare->Release();
  EXPECT_EQ(KyrOneDRepModification::Load(in, &factory_, &configuration_), nullptr);
  // Only modifications of declarative manifolds are read back: a group's is refused.
  KyrGlobalDRepModification groups(&configuration_);
  EXPECT_THROW(groups.UnStream(in, &factory_), KyrTopOpInError);
  EXPECT_EQ(groups.Size(), 0);
  // Another version of a set or of a one-modification, and a missing factory or configuration.
  for (short version : {short(2), short(3)}) {
    KyrOrxStream o;
    o.GetImpl()->StartWriting();
    o.WriteShort(version, "iVersion");
    const std::vector<uint8_t> b = o.GetImpl()->GetBytes();
    KyrOrxStream i1, i2;
    i1.GetImpl()->StartReading(b.data(), b.size());
    i2.GetImpl()->StartReading(b.data(), b.size());
    KyrGlobalDRepModification other(&configuration_);
    EXPECT_THROW(other.UnStream(i1, &factory_), KyrTopOpInError) << version;
    if (version == 3) {
      EXPECT_THROW(KyrOneDRepModification::Load(i2, &factory_, &configuration_), KyrTopOpInError);
    }
  }
  KyrOrxStream none;
  EXPECT_THROW(KyrOneDRepModification::Load(none, nullptr, &configuration_), KyrTopOpInError);
  EXPECT_THROW(KyrOneDRepModification::Load(none, &factory_, nullptr), KyrTopOpInError);
  labelled->Release();
  id->Release();
}

// The parameter of a one-modification: taken from the operation's specification store when it
// holds one, else generated by the manifold and stored for the operation; the modification then
// writes its value into it.
TEST_F(KyrDRepModificationTest, OneModification_RetrievesAndGeneratesItsParameter) {
  ForgetOwedMembersMet();
  KyrCylinderManifold* cylinder = Cylinder(KyrMathPoint(0, 0, 0), KyrMathVector(0, 0, 1), 2.0,
                                           {cms_[0]});
  KyrManifoldParamId* id = KyrCreateDoubleManifoldParam(1, 1, 5.0);
  KyrOneDRepModification m(Body(), cylinder, id, &configuration_);
  m.SetSource(3);
  KyrPersistentCellInfra infra(factory_, &configuration_, nullptr);
  ASSERT_NE(infra.GetSpecInfra(), nullptr);
  KyrManifoldParameter* generated = m.RetrieveParameter(&infra, 7);
  ASSERT_NE(generated, nullptr);
  EXPECT_EQ(generated->GetKey(), 1);
  auto* value = dynamic_cast<KyrManifoldValue*>(generated);
  ASSERT_NE(value, nullptr);
  EXPECT_EQ(value->GetValue(), 2.0);
  // Every parameter of the cylinder went to the store, which holds them.
  const int stored = infra.GetSpecInfra()->Size();
  EXPECT_EQ(stored, 4);
  // The store answers changed parameters only: generating writes the value into a parameter
  // generated again, which then is the one the store gives.
  m.GenerateParameter(&infra, 7);
  EXPECT_EQ(infra.GetSpecInfra()->Size(), 2 * stored);
  KyrManifoldParameter* written = m.RetrieveParameter(&infra, 7);
  ASSERT_NE(written, nullptr);
  EXPECT_NE(written, generated);
  auto* writtenValue = dynamic_cast<KyrManifoldValue*>(written);
  ASSERT_NE(writtenValue, nullptr);
  EXPECT_EQ(writtenValue->GetValue(), 5.0);
  EXPECT_EQ(writtenValue->GetSourceOrigin(), 3);
  EXPECT_EQ(infra.GetSpecInfra()->Size(), 2 * stored);
  // Without an infrastructure's store, or without manifold: invalid data.
  EXPECT_THROW(m.RetrieveParameter(nullptr, 7), KyrTopOpInError);
  KyrOneDRepModification bare(Body(), nullptr, id, &configuration_);
  EXPECT_THROW(bare.RetrieveParameter(&infra, 7), KyrTopOpInError);
  id->Release();
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
