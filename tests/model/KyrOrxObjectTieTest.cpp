// The tie that presents an object's interface: every object of a model answers one interface,
// the same on every ask, bound to the object, before and after the model goes through a stream;
// references taken through the interface keep a removed object alive until the last one goes.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "KyrCartesianPoint.h"
#include "KyrGeoFactory.h"
#include "KyrGeometry.h"
#include "KyrIOrxObject.h"
#include "KyrLine.h"
#include "KyrMathPoint.h"
#include "KyrOrxObject.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamVersion.h"
#include "KyrOrxTie.h"
#include "KyrPoint.h"
#include "KyrTestBrep.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqLump.h"
#include "KyrVqTopology.h"

namespace {

enum class Kind { kPoint, kGeometry, kCell, kOther };

Kind KindOf(const KyrOrxObject* object) {
  if (dynamic_cast<const KyrPoint*>(object)) return Kind::kPoint;
  if (dynamic_cast<const KyrGeometry*>(object)) return Kind::kGeometry;
  if (object->CastToKyrVqTopology()) return Kind::kCell;
  return Kind::kOther;
}

// Asks every object of `factory` for its interface twice and checks what the tie answers.
// Answers how many objects of each kind were met.
std::vector<int> CheckEveryTie(const KyrGeoFactory& factory, const char* when) {
  std::vector<int> met(4, 0);
  for (KyrOrxObject* o = factory.First(); o; o = factory.Next(o)) {
    SCOPED_TRACE(std::string(when) + " " + o->IsA() + " #" + std::to_string(o->GetTag()));
    ++met[static_cast<int>(KindOf(o))];
    KyrIOrxObject* first = o->GetInterface();
    EXPECT_NE(first, nullptr);
    if (!first) continue;
    EXPECT_EQ(o->GetInterface(), first);
    EXPECT_EQ(o->GetTieInterface(), first);
    EXPECT_EQ(o->GetTieCount(), 1);
    EXPECT_EQ(first->GetImpl(0), o);
    EXPECT_EQ(first->GetBoundImplementation(), o);
    // A reference through the interface is a reference on the object.
    const unsigned long refs = o->GetRefCount();
    first->AddRef();
    EXPECT_EQ(o->GetRefCount(), refs + 1);
    first->Release();
    EXPECT_EQ(o->GetRefCount(), refs);
  }
  return met;
}

TEST(KyrOrxObjectTieTest, EveryObject_AnswersOneBoundInterfaceBeforeAndAfterAStream) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  brep.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 2, 3));
  factory.CreateCartesianPoint(KyrMathPoint(5, 5, 5));
  const std::vector<int> before = CheckEveryTie(factory, "made");
  for (Kind k : {Kind::kPoint, Kind::kGeometry, Kind::kCell}) {
    EXPECT_GT(before[static_cast<int>(k)], 0) << "no object of kind " << static_cast<int>(k);
  }

  KyrOrxStream out;
  out.BeginWrite(KyrOrxStreamVersionOfKyrPartSaved(), 0);
  out.WriteObjects({brep.Body()});
  const std::vector<uint8_t> bytes = out.EndWrite();
  // Asking for the interfaces wrote nothing of its own: the same model writes the same bytes.
  KyrOrxStream again;
  again.BeginWrite(KyrOrxStreamVersionOfKyrPartSaved(), 0);
  again.WriteObjects({brep.Body()});
  EXPECT_EQ(again.EndWrite(), bytes);

  KyrGeoFactory read;
  KyrOrxStream in;
  in.BeginRead(bytes);
  ASSERT_EQ(in.ReadObjects(read).size(), 1u);
  const std::vector<int> after = CheckEveryTie(read, "read");
  // The loose point was not written; everything the body holds came back.
  EXPECT_EQ(after[static_cast<int>(Kind::kPoint)], before[static_cast<int>(Kind::kPoint)] - 1);
  EXPECT_EQ(after[static_cast<int>(Kind::kGeometry)], before[static_cast<int>(Kind::kGeometry)]);
  EXPECT_EQ(after[static_cast<int>(Kind::kCell)], before[static_cast<int>(Kind::kCell)]);
}

// An object removed from its factory while someone holds its interface stays alive and bound
// until that reference goes; one that nobody holds goes with its removal.
TEST(KyrOrxObjectTieTest, Removal_KeepsTheObjectWhileItsInterfaceIsHeld) {
  struct Case {
    const char* name;
    bool line;
    bool held;
  };
  const Case cases[] = {
      {"point, held", false, true},
      {"point, not held", false, false},
      {"line, held", true, true},
      {"line, not held", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KyrGeoFactory factory;
    KyrOrxObject* object =
        c.line ? static_cast<KyrOrxObject*>(
                     factory.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0)))
               : static_cast<KyrOrxObject*>(factory.CreateCartesianPoint(KyrMathPoint(5, 5, 5)));
    ASSERT_NE(object, nullptr);
    KyrIOrxObject* itf = object->GetInterface();
    ASSERT_NE(itf, nullptr);
    if (c.held) itf->AddRef();
    const int size = factory.Size();
    EXPECT_TRUE(factory.Remove(object));
    EXPECT_EQ(factory.Size(), size - 1);
    if (!c.held) continue;
    // Only the held reference is left: the object and its tie are still there.
    EXPECT_EQ(object->GetRefCount(), 1u);
    EXPECT_EQ(itf->GetBoundImplementation(), object);
    EXPECT_EQ(object->GetInterface(), itf);
    EXPECT_EQ(object->GetTieCount(), 1);
    itf->Release();
  }
}

// A tie is its interface (table and reference count) and one pointer to the object: one is made
// for every object of a model, so that is what each of them costs beside the object itself.
static_assert(sizeof(KyrOrxTie<KyrIOrxObject>) <= sizeof(KyrIOrxObject) + sizeof(void*),
              "a tie holds nothing beside its interface and its object");

// An unbound tie answers no object for every ask, takes no reference on the object, and the
// object answers no interface and tie count 0 from then on; the other objects keep theirs.
TEST(KyrOrxObjectTieTest, UnboundTie_AnswersNoObjectAndTheObjectNoInterface) {
  struct Case {
    const char* name;
    KyrOrxObject* (*pick)(KyrGeoFactory&, KyrTestBrep&);
  };
  const Case cases[] = {
      {"point (plain tie)",
       [](KyrGeoFactory& f, KyrTestBrep&) -> KyrOrxObject* {
         return f.CreateCartesianPoint(KyrMathPoint(5, 5, 5));
       }},
      {"line (plain tie)",
       [](KyrGeoFactory& f, KyrTestBrep&) -> KyrOrxObject* {
         return f.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
       }},
      {"body (cell tie)", [](KyrGeoFactory&, KyrTestBrep& b) -> KyrOrxObject* { return b.Body(); }},
      // A face that holds nothing: once its tie is unbound, a face could no longer let go of
      // the loops it holds.
      {"face (cell tie)",
       [](KyrGeoFactory&, KyrTestBrep& b) -> KyrOrxObject* {
         return b.Body()->CreateFaceInContainer();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KyrGeoFactory factory;
    KyrTestBrep brep(factory);
    KyrOrxObject* object = c.pick(factory, brep);
    ASSERT_NE(object, nullptr);
    KyrOrxObject* other = factory.CreateCartesianPoint(KyrMathPoint(7, 7, 7));
    KyrIOrxObject* otherItf = other->GetInterface();
    KyrIOrxObject* itf = object->GetInterface();
    ASSERT_NE(itf, nullptr);
    auto* tie = dynamic_cast<KyrOrxTieBase*>(itf);
    ASSERT_NE(tie, nullptr);
    EXPECT_EQ(tie->GetTieCount(), 1);
    const unsigned long refs = object->GetRefCount();
    tie->Unbind();
    EXPECT_EQ(tie->GetTieCount(), 0);
    EXPECT_EQ(object->GetTieCount(), 0);
    EXPECT_EQ(object->GetTieInterface(), nullptr);
    EXPECT_EQ(object->GetInterface(), nullptr);
    EXPECT_EQ(itf->GetImpl(0), nullptr);
    EXPECT_EQ(itf->GetBoundImplementation(), nullptr);
    EXPECT_EQ(itf->IsImplementationOfType(1), 0);
    EXPECT_EQ(itf->GetImplementationForType(1), nullptr);
    EXPECT_EQ(itf->AddRef(), 0u);
    EXPECT_EQ(itf->Release(), 0u);
    EXPECT_EQ(object->GetRefCount(), refs);
    EXPECT_EQ(other->GetInterface(), otherItf);
    EXPECT_EQ(otherItf->GetBoundImplementation(), other);
    EXPECT_EQ(other->GetTieCount(), 1);
  }
}

// A point that lets the test bind ties itself, as a derived class of the model does.
class KyrTieProbePoint : public KyrCartesianPoint {
 public:
  using KyrCartesianPoint::KyrCartesianPoint;
  using KyrOrxObject::BindTie;
};

TEST(KyrOrxObjectTieTest, BindingTheBoundTieAgain_KeepsItWhileANewOneReplacesIt) {
  KyrGeoFactory factory;
  auto* point = new KyrTieProbePoint(&factory, KyrMathPoint(1, 2, 3));
  KyrIOrxObject* bound = point->GetInterface();
  ASSERT_NE(bound, nullptr);
  // The same tie again: nothing is deleted, the object still answers it, bound to itself.
  point->BindTie(bound);
  EXPECT_EQ(point->GetInterface(), bound);
  EXPECT_EQ(bound->GetBoundImplementation(), point);
  EXPECT_EQ(point->GetTieCount(), 1);
  // A new tie takes the place of the one bound before.
  KyrIOrxObject* fresh = new KyrOrxTie<KyrIOrxObject>(point);
  point->BindTie(fresh);
  EXPECT_EQ(point->GetInterface(), fresh);
  EXPECT_EQ(fresh->GetBoundImplementation(), point);
  EXPECT_EQ(point->GetTieCount(), 1);
}

}  // namespace
