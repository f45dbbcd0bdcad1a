// The interface objects of the exported operators and records, class by class: each is made by
// its registered root maker on a real operator or record, hangs on its parent interface (or on
// none), answers the query for the parent interface (for a root, its own) with itself, forwards
// a setter and a getter (or the accessors) to its object, and deletes the object when its last
// reference goes.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <utility>

#include "KyrBody.h"
#include "KyrBodyDatumiser.h"
#include "KyrCreateTopCreateDomains.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrEdgeToCanonic.h"
#include "KyrExplicitCheckOperator.h"
#include "KyrExtGeoOperator.h"
#include "KyrFace.h"
#include "KyrGMDRepLabelServices.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxPositionPtFaceOperator.h"
#include "KyrIOrxSmartBodyDuplicatorImpl.h"
#include "KyrIOrxTopRelimitByVolume.h"
#include "KyrIPGMBodyDatumiser.h"
#include "KyrIPGMEdgeToCanonic.h"
#include "KyrIPGMExplicitCheckOperator.h"
#include "KyrIPGMSimplifyOperator.h"
#include "KyrIPGMSmartBodyDuplicator.h"
#include "KyrIPGMTopBodyHealerOperator.h"
#include "KyrIPGMTopCheckJournal.h"
#include "KyrIPGMTopGNCommonEdgeData.h"
#include "KyrIPGMTopPropagationEdge.h"
#include "KyrIPGMTopPropagationFace.h"
#include "KyrIPGMTopRelimitByVolume.h"
#include "KyrIPGMTopSplitBySkin.h"
#include "KyrItfTestOperators.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxItfDestrBehavior.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopoVqMODEL.h"
#include "KyrPositionPtFaceOperator.h"
#include "KyrPositionPtVolOperator.h"
#include "KyrRawColl.h"
#include "KyrSimplifyOperator.h"
#include "KyrSmartBodyDuplicator.h"
#include "KyrSurParam.h"
#include "KyrTestBrep.h"
#include "KyrTopBodyHealerOperator.h"
#include "KyrTopCheckJournal.h"
#include "KyrTopEdgePropagation.h"
#include "KyrTopFaceHealerOperator.h"
#include "KyrTopGNCommonEdgeRecord.h"
#include "KyrTopModify.h"
#include "KyrTopPropagationEdge.h"
#include "KyrTopPropagationFace.h"
#include "KyrTopRelimitByVolume.h"
#include "KyrTopSplitBySkin.h"
#include "KyrTopToolsCreateDomains.h"
#include "KyrTopToolsDuplicateDomains.h"
#include "KyrTopWireHealerOperator.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"

namespace {

// What the rows make their operators from: a factory holding a closed cube.
struct Env {
  // The pointers borrow locals of the test body and the fixture's journal, so a row's maker may
  // use them freely during the test but must not delete through them.
  KyrGeoFactory* factory;
  KyrTestBrep* brep;
  KyrTestBrep::Solid* cube;
  KyrTopData* data;
  KyrOrxJournalList* journal;
  KyrTestBrep* skin;  // a body of one square face across the cube
};

// The internal object a row makes: its address as the internal class (what the root maker is
// given) and, for an operator, the operator.
struct Made {
  // The address carries no type, so code that reads it back has to cast to a type that sits at
  // this same address. The forwarders of many operator rows go through KyrBaseUnknown first and
  // then down to the operator class.
  void* internal = nullptr;
  // Stays null for the records. The test then skips the extension check and relies on the
  // destroyed flag instead.
  KyrOrxOperator* op = nullptr;
  // Has to outlive the object, because the destructor writes through it and the test reads it
  // afterwards. The record rows point it at a static flag for that reason.
  bool* destroyed = nullptr;  // set by the destructor of an object that is not an operator
};

// T is the static type of the pointer the row's creator returns, and the address is stored as that
// type. The `if constexpr` drops the assignment at compile time for a type that does not derive
// from KyrOrxOperator, where it would not compile.
template <class T>
Made MadeOf(T* internal) {
  Made made;
  made.internal = internal;
  if constexpr (std::is_base_of_v<KyrOrxOperator, T>) made.op = internal;
  return made;
}

// One line of the table. The test calls make once, hands the address to the root maker found under
// itf, and then runs forwardPair on the resulting object.
struct ClassRow {
  // Used both as the key of the registered root maker and as the name of the test instance, so it
  // must be unique in the table and spelled exactly as registered.
  const char* itf;
  // Null for a root interface. The test then expects no parent metaclass and queries the object
  // for its own interface instead.
  const char* parent;
  // Must answer a fresh object on each call, since the interface object made on it deletes it at
  // the end of the test.
  std::function<Made(Env&)> make;
  // Sets an option through the interface object and reads it back through the interface
  // object or the operator.
  std::function<void(KyrBaseUnknown* itf, void* internal)> forwardPair;
};

// GoogleTest finds this by argument-dependent lookup and prints the interface name for a failing
// row. Without it the row would be shown as raw bytes.
void PrintTo(const ClassRow& row, std::ostream* os) { *os << row.itf; }

// The index is zero-based, unlike the library lists in this code, whose first element is read with
// [1].
KyrFace* FaceOf(Env& env, int i) {
  return static_cast<KyrFace*>(env.cube->faces[i]->GetInterface());
}

// A datumiser whose tolerance is all it keeps (the library's datumisers come from the model's
// implementation).
class TestDatumiser : public KyrBodyDatumiser {
 public:
  // The other overrides are there so that the class is concrete. They answer fixed values, because
  // the row never runs the datumiser and only sends a tolerance through it.
  TestDatumiser(KyrGeoFactory* factory, const KyrTopData& data) : KyrBodyDatumiser(factory, data) {}
  void SetUp() override {}
  void SetTransformation(const KyrMathTransformation&) override {}
  int GetStatus() const override { return 1; }
  int Run() override { return 0; }
  KyrBody* GetResult() override { return nullptr; }
  // The out journal is set to null so that a caller never reads a pointer that was left unset.
  KyrBody* GetResult(KyrOrxJournalList*& journal) override {
    journal = nullptr;
    return nullptr;
  }
  void GetResults(KyrListPtrKyrBody&) override {}
  // Kept exactly as given, so the row can send 0.25 through the interface, read it here and read
  // it back through the interface without any rounding or clamping in between.
  void SetTolerance(double tolerance) override { tolerance_ = tolerance; }
  double GetTolerance() const override { return tolerance_; }
  void SetKeepTopology(unsigned char) override {}
  unsigned char GetKeepTopology() const override { return 0; }
  void SetObjectsToKeep(const KyrListPtrKyrIOrxObject*) override {}
  KyrIOrxObject* GetImage(KyrIOrxObject*) override { return nullptr; }
  void Dump(KyrOrxOutput&) const override {}

 private:
  double tolerance_ = 0;
};

// The object the explicit-check row lists (a face of the row's cube).
KyrIOrxObject* sListed = nullptr;

// A generic-naming record that tells when it is destroyed.
template <class Record>
class WatchedRecord : public Record {
 public:
  // Clears the flag at construction. The rows keep their flags in static variables, so a repeated
  // run in the same process would otherwise start with the flag still true from the run before.
  template <class... Args>
  explicit WatchedRecord(bool* destroyed, Args&&... args)
      : Record(std::forward<Args>(args)...), destroyed_(destroyed) {
    *destroyed_ = false;
  }
  // The interface object knows only the Record type, so this runs because Record's destructor is
  // virtual. The `override` makes the compiler hold that to be so.
  ~WatchedRecord() override { *destroyed_ = true; }

 private:
  bool* destroyed_;
};

// The flag passed here must be the one the record was built with, otherwise the test would watch a
// flag that nobody sets.
template <class Record>
Made WatchedMadeOf(WatchedRecord<Record>* record, bool* destroyed) {
  Made made;
  // Converts to Record before the type is lost in void*. The root maker and the row's forwarder
  // take the address as a Record, so storing the address of the derived class would only work
  // while both happen to coincide.
  made.internal = static_cast<Record*>(record);
  made.destroyed = destroyed;
  return made;
}

// The bording topologies of the records of the rows: two faces of the cube, from the lists 1
// and 2.
KyrListPtrKyrTopology BordingOf(Env& env) {
  // The order matters: entry 1 is faces[0] and entry 2 is faces[1], matching entry by entry the
  // indices 1 and 2 that IndicesOf gives.
  KyrListPtrKyrTopology bording;
  bording.Append(static_cast<KyrFace*>(env.cube->faces[0]->GetInterface()));
  bording.Append(static_cast<KyrFace*>(env.cube->faces[1]->GetInterface()));
  return bording;
}
KyrRawCollint IndicesOf() {
  // Runs parallel to the list of BordingOf, so both must keep the same length and order. With two
  // faces there are two indices.
  KyrRawCollint indices;
  indices.Append(1);
  indices.Append(2);
  return indices;
}

// The three accessors of the common-topology data agree with the record's.
void CommonTopologyAccessors(const KyrIPGMTopGNCommonTopologyData& itf,
                             const KyrTopGNCommonTopologyRecord& record) {
  // Rules out null first, since two null answers would compare equal and prove nothing. A failed
  // ASSERT here leaves this helper only; the calling row goes on.
  ASSERT_NE(record.GetCommonTopology(), nullptr);
  EXPECT_EQ(itf.GetCommonTopology(), record.GetCommonTopology());
  KyrListPtrKyrTopology bording, expected;
  record.GetBordingTopologies(expected);
  itf.GetBordingTopologies(bording);
  // The size is asserted before the elements are read, because [1] and [2] exist only when the
  // list holds two entries.
  ASSERT_EQ(bording.Size(), 2);
  EXPECT_EQ(bording[1], expected[1]);
  EXPECT_EQ(bording[2], expected[2]);
  KyrRawCollint indices;
  itf.GetSubListIndices(indices);
  ASSERT_EQ(indices.Size(), 2);
  // Compared with the literal values IndicesOf put in rather than with the record's own answer, so
  // a record that lost or reordered them is noticed too.
  EXPECT_EQ(indices[1], 1);
  EXPECT_EQ(indices[2], 2);
}

// The row's cube must already be in the brep, as the edge is looked up by its two end points and
// not created here.
KyrEdge* EdgeOf(Env& env) {
  return static_cast<KyrEdge*>(
      env.brep->Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0))->GetInterface());
}

// The failsafe mode, an option of every topological operator.
template <class Itf>
void FailsafePair(KyrBaseUnknown* itf, void* internal) {
  // Itf is the topological-operator interface of the row's family, so a row with no option of its
  // own to check can still show that inherited calls reach its operator.
  auto* i = static_cast<Itf*>(itf);
  auto* op = static_cast<KyrTopOperator*>(static_cast<KyrBaseUnknown*>(internal));
  // The mode has to be off at the start, otherwise the two later checks would hold even if the
  // setter forwarded nothing.
  EXPECT_FALSE(i->GetFailsafeMode());
  i->SetFailsafeMode(true);
  // Read on the operator first, which proves that the value left the interface object, and then
  // through the interface, which proves that the getter comes back from the same place.
  EXPECT_TRUE(op->GetFailsafeMode());
  EXPECT_TRUE(i->GetFailsafeMode());
}

// Each row becomes one test with its own factory, cube and skin, so rows do not depend on their
// order. Most operators are only built and never run, which is why several makers get by with
// empty lists or the same body twice.
const ClassRow kRows[] = {
    {"KyrIPGMBodyDatumiser", "KyrIPGMTopOperator",
     [](Env& env) { return MadeOf(new TestDatumiser(env.factory, *env.data)); },
     [](KyrBaseUnknown* itf, void* internal) {
       auto* i = static_cast<KyrIPGMBodyDatumiser*>(itf);
       i->SetTolerance(0.25);
       EXPECT_DOUBLE_EQ(static_cast<KyrBodyDatumiser*>(internal)->GetTolerance(), 0.25);
       EXPECT_DOUBLE_EQ(i->GetTolerance(), 0.25);
     }},
    {"KyrIPGMPositionPtVolOperator", "KyrIPGMTopOperator",
     [](Env& env) {
       KyrFace* faces[] = {FaceOf(env, 0)};
       const short orientations[] = {1};
       return MadeOf(KyrCreatePositionPtVolOperator(env.factory, KyrMathPoint(0.5, 0.5, 0.5), faces,
                                                    1, orientations));
     },
     FailsafePair<KyrIPGMTopOperator>},
    {"KyrIPGMSimplifyOperator", "KyrIPGMTopOperator",
     [](Env& env) { return MadeOf(new KyrSimplifyOperator(env.factory, env.data)); },
     [](KyrBaseUnknown* itf, void* internal) {
       static_cast<KyrIPGMSimplifyOperator*>(itf)->SetDimensionToSimplify(6);
       EXPECT_EQ(static_cast<KyrSimplifyOperator*>(internal)->GetDimensionToSimplify(), 6u);
     }},
    {"KyrIPGMSmartBodyDuplicator", "KyrIPGMTopOperator",
     [](Env& env) {
       // The duplicator comes from the body's implementation instead of a free creator function,
       // so the body passed as argument is the interface of that same implementation.
       return MadeOf(env.brep->Body()->CreateSmartDuplicator(env.brep->BodyItf(), *env.data));
     },
     [](KyrBaseUnknown* itf, void* internal) {
       auto* i = static_cast<KyrIPGMSmartBodyDuplicator*>(itf);
       auto* op = static_cast<KyrSmartBodyDuplicator*>(static_cast<KyrBaseUnknown*>(internal));
       i->SetDuplicateLyingOn(3);
       EXPECT_EQ(op->GetDuplicateLyingOn(), 3);
       EXPECT_EQ(i->GetDuplicateLyingOn(), 3);
       i->SetFullDuplication(1);
       EXPECT_EQ(i->GetFullDuplication(), 1);
       // The duplicator's own journal, not the operator base's.
       EXPECT_EQ(i->GetJournal(), op->GetJournal());
       EXPECT_EQ(i->GetDuplicatedBody(), op->GetResultBody());
     }},
    {"KyrIPGMTopBodyHealerOperator", "KyrIPGMTopOperator",
     [](Env& env) {
       return MadeOf(KyrCreateBodyHealerOperator(env.factory, env.data, env.brep->BodyItf()));
     },
     [](KyrBaseUnknown* itf, void* internal) {
       auto* i = static_cast<KyrIPGMTopBodyHealerOperator*>(itf);
       i->SetComputeInteriorHealing(1);
       EXPECT_TRUE(static_cast<KyrTopBodyHealerOperator*>(static_cast<KyrBaseUnknown*>(internal))
                       ->GetComputeInteriorHealing());
       EXPECT_TRUE(i->GetComputeInteriorHealing());
       // Compares addresses and not contents: the interface must hand out the operator's own
       // result list, and an equal copy would fail.
       EXPECT_EQ(i->GetResults(),
                 &static_cast<KyrTopBodyHealerOperator*>(static_cast<KyrBaseUnknown*>(internal))
                      ->GetResults());
     }},
    {"KyrIPGMTopCheckJournal", "KyrIPGMTopOperator",
     [](Env& env) { return MadeOf(new KyrTopCheckJournal(env.journal, env.brep->BodyItf())); },
     [](KyrBaseUnknown* itf, void*) {
       // There is no setter to try here. A journal check on which nothing was run has to answer 0
       // through the interface.
       EXPECT_EQ(static_cast<KyrIPGMTopCheckJournal*>(itf)->JournalIsNotGood(), 0);
     }},
    {"KyrIPGMTopEdgePropagation", "KyrIPGMTopOperator",
     [](Env& env) {
       return MadeOf(
           KyrCreateTopEdgePropagation(env.factory, env.data, env.brep->BodyItf(), EdgeOf(env)));
     },
     FailsafePair<KyrIPGMTopOperator>},
    {"KyrIPGMTopFaceHealerOperator", "KyrIPGMTopOperator",
     [](Env& env) {
       return MadeOf(KyrCreateFaceHealerOperator(env.factory, env.data, env.brep->BodyItf()));
     },
     FailsafePair<KyrIPGMTopOperator>},
    {"KyrIPGMTopModify", "KyrIPGMTopOperator",
     [](Env& env) { return MadeOf(KyrCreateModify(env.brep->BodyItf(), *env.data, 0)); },
     FailsafePair<KyrIPGMTopOperator>},
    {"KyrIPGMTopPropagationEdge", "KyrIPGMTopOperator",
     [](Env& env) { return MadeOf(KyrCreatePropagationEdge(env.factory, env.data)); },
     [](KyrBaseUnknown* itf, void* internal) {
       auto* i = static_cast<KyrIPGMTopPropagationEdge*>(itf);
       KyrBody* body = reinterpret_cast<KyrBody*>(&itf);  // only compared, never used
       i->SetBody(body);
       EXPECT_EQ(
           static_cast<KyrTopPropagationEdge*>(static_cast<KyrBaseUnknown*>(internal))->GetBody(),
           body);
       EXPECT_EQ(i->GetBody(), body);
       // Takes the made-up address out again before the operator is deleted, so that nothing in
       // its later life, the destructor included, can meet it.
       i->SetBody(nullptr);
     }},
    {"KyrIPGMTopPropagationFace", "KyrIPGMTopOperator",
     [](Env& env) {
       KyrListPtrKyrFace faces;
       faces.Append(FaceOf(env, 0));
       return MadeOf(KyrCreatePropagationFace(env.factory, env.data, env.brep->BodyItf(), &faces));
     },
     FailsafePair<KyrIPGMTopOperator>},
    {"KyrIPGMTopRelimitByVolume", "KyrIPGMTopOperator",
     [](Env& env) {
       return MadeOf(KyrCreateRelimitByVolume(env.factory, env.data, env.brep->BodyItf(),
                                              env.brep->BodyItf()));
     },
     [](KyrBaseUnknown* itf, void* internal) {
       auto* i = static_cast<KyrIPGMTopRelimitByVolume*>(itf);
       i->SetSelectionType(2);
       EXPECT_EQ(static_cast<KyrTopRelimitByVolume*>(static_cast<KyrBaseUnknown*>(internal))
                     ->GetSelectionType(),
                 2);
       EXPECT_EQ(i->GetSelectionType(), 2);
       i->SetCheckJournal(true);
       EXPECT_TRUE(i->GetCheckJournal());
     }},
    {"KyrIPGMTopSplitBySkin", "KyrIPGMTopOperator",
     [](Env& env) {
       return MadeOf(
           KyrCreateSplitBySkin(env.factory, env.data, env.brep->BodyItf(), env.skin->BodyItf()));
     },
     [](KyrBaseUnknown* itf, void* internal) {
       auto* i = static_cast<KyrIPGMTopSplitBySkin*>(itf);
       // A negative value also shows that the sign survives the way down to the operator and back.
       i->SetSelectionSide(-1);
       EXPECT_EQ(static_cast<KyrTopSplitBySkin*>(static_cast<KyrBaseUnknown*>(internal))
                     ->GetSelectionSide(),
                 -1);
       EXPECT_EQ(i->GetSelectionSide(), -1);
     }},
    {"KyrIPGMTopToolsCreateDomains", "KyrIPGMTopOperator",
     [](Env& env) {
       // Both lists are empty, and so agree in length. That is enough to build the operator, since
       // the row only toggles its failsafe mode.
       KyrListPtrKyrCell cells;
       KyrRawCollint orientations;
       return MadeOf(KyrCreateTopCreateDomains(env.factory, *env.data, cells, orientations));
     },
     FailsafePair<KyrIPGMTopOperator>},
    {"KyrIPGMTopWireHealerOperator", "KyrIPGMTopOperator",
     [](Env& env) {
       return MadeOf(KyrCreateWireHealerOperator(env.factory, env.data, env.brep->BodyItf()));
     },
     FailsafePair<KyrIPGMTopOperator>},
    {"KyrIPGMEdgeToCanonic", "KyrIPGMOperator",
     [](Env& env) {
       // Takes the bare software configuration out of the topological data, because this operator
       // is not a topological one and its creator asks for no KyrTopData.
       return MadeOf(KyrCreateEdgeToCanonic(env.factory, env.data->GetSoftwareConfiguration(),
                                            EdgeOf(env), 1));
     },
     [](KyrBaseUnknown* itf, void* internal) {
       auto* i = static_cast<KyrIPGMEdgeToCanonic*>(itf);
       auto* op = static_cast<KyrEdgeToCanonic*>(static_cast<KyrBaseUnknown*>(internal));
       // The two values differ so that swapped arguments would show. With 0 for completion and 1
       // for no-freeze, the operator must say that its result is not completed and the getter must
       // answer 0 and 1 in that order.
       i->SetResultStatus(0, 1);
       EXPECT_FALSE(op->IsResultCompleted());
       // Both start at 7, a value that was never set, so finding 0 and 1 afterwards proves that
       // the getter wrote each of them.
       short completion = 7, noFreeze = 7;
       i->GetResultStatus(completion, noFreeze);
       EXPECT_EQ(completion, 0);
       EXPECT_EQ(noFreeze, 1);
       EXPECT_EQ(i->IsTopological(), nullptr) << "not a topological operator";
     }},
    {"KyrIPGMDRepLabelServices", "KyrIPGMTopOperator",
     [](Env& env) {
       KyrListPtrKyrBody inputs, outputs;
       inputs.Append(env.brep->BodyItf());
       return MadeOf(
           KyrCreateGMDRepLabelServices(env.factory, env.data, inputs, outputs, env.journal));
     },
     FailsafePair<KyrIPGMTopOperator>},
    {"KyrIPGMTopToolsDuplicateDomains", "KyrIPGMTopOperator",
     [](Env& env) {
       // Static so that the list is still there after the maker returns, whatever the operator
       // keeps of it. It stays empty and is shared by repeated runs.
       static KyrListPtrKyrDomain domains;
       return MadeOf(KyrCreateTopToolsDuplicateDomains(env.brep->BodyItf(), 2, 2, domains,
                                                       *env.data, nullptr, 0));
     },
     FailsafePair<KyrIPGMTopOperator>},
    {"KyrIPGMExplicitCheckOperator", "KyrIPGMOperator",
     [](Env& env) {
       // The forwarder receives only the interface object and the internal address, not the Env,
       // so the face is passed on through this variable. It is set anew for each run and is valid
       // only while that run's cube lives.
       sListed = FaceOf(env, 0);
       return MadeOf(
           KyrCreateExplicitCheckOperator(env.factory, env.data->GetSoftwareConfiguration()));
     },
     [](KyrBaseUnknown* itf, void* internal) {
       auto* i = static_cast<KyrIPGMExplicitCheckOperator*>(itf);
       auto* op = static_cast<KyrExplicitCheckOperator*>(internal);
       KyrListPtrKyrIOrxObject objects;
       objects.Append(nullptr);  // skipped
       objects.Append(sListed);
       i->SetListOfObjects(objects);
       // Two entries went in and one was null, so one must remain, and the face moves up from
       // position 2 to position 1.
       ASSERT_EQ(op->GetObjectsToCheck().Size(), 1);
       EXPECT_EQ(op->GetObjectsToCheck()[1], sListed);
       i->ActivateOrxInternalAnomaliesBehavior();
       EXPECT_TRUE(op->GetInternalAnomaliesBehavior());
       i->EnableDumpOfCheckResult(1);
       EXPECT_TRUE(op->GetDumpCheckResult());
       EXPECT_EQ(i->IsTopological(), nullptr) << "not a topological operator";
     }},
    // The generic-naming records.
    {"KyrIPGMTopGNCommonTopologyData", nullptr,
     [](Env& env) {
       // A static flag, because the maker returns before the record is destroyed and the
       // destructor still writes to it.
       static bool destroyed = false;
       return WatchedMadeOf(new WatchedRecord<KyrTopGNCommonTopologyRecord>(
                                &destroyed, EdgeOf(env), BordingOf(env), IndicesOf()),
                            &destroyed);
     },
     [](KyrBaseUnknown* itf, void* internal) {
       CommonTopologyAccessors(*static_cast<KyrIPGMTopGNCommonTopologyData*>(itf),
                               *static_cast<KyrTopGNCommonTopologyRecord*>(internal));
     }},
    {"KyrIPGMTopGNCommonEdgeData", "KyrIPGMTopGNCommonTopologyData",
     [](Env& env) {
       static bool destroyed = false;
       // Orientation -1 and a real domain are chosen to differ from 0 and null, the neutral
       // answers of a detached object, so a call that never reached the record would be noticed.
       // GetDomain(1) is the shell the test body adds to the skin.
       return WatchedMadeOf(new WatchedRecord<KyrTopGNCommonEdgeRecord>(
                                &destroyed, EdgeOf(env), BordingOf(env), IndicesOf(), short{-1},
                                env.skin->BodyItf()->GetDomain(1)),
                            &destroyed);
     },
     [](KyrBaseUnknown* itf, void* internal) {
       auto* i = static_cast<KyrIPGMTopGNCommonEdgeData*>(itf);
       auto* record = static_cast<KyrTopGNCommonEdgeRecord*>(internal);
       // The edge interface is passed where the common-topology interface is expected, which
       // checks the inherited accessors on the derived object as well.
       CommonTopologyAccessors(*i, *record);
       ASSERT_NE(record->GetCommonEdge(), nullptr);
       EXPECT_EQ(i->GetCommonEdge(), record->GetCommonEdge());
       EXPECT_EQ(i->GetOrientation(), -1);
       ASSERT_NE(record->GetUpperDomain(), nullptr);
       EXPECT_EQ(i->GetUpperDomain(), record->GetUpperDomain());
     }},
    // The first family.
    {"KyrIOrxPositionPtVolOperator", "KyrIOrxTopOperator",
     [](Env& env) {
       // The same creator as in the KyrIPGM row above, so one operator class is seen through the
       // interfaces of both families.
       KyrFace* faces[] = {FaceOf(env, 0)};
       const short orientations[] = {1};
       return MadeOf(KyrCreatePositionPtVolOperator(env.factory, KyrMathPoint(0.5, 0.5, 0.5), faces,
                                                    1, orientations));
     },
     FailsafePair<KyrIOrxTopOperator>},
    {"KyrIOrxSmartBodyDuplicator", "KyrIOrxTopOperator",
     [](Env& env) {
       return MadeOf(env.brep->Body()->CreateSmartDuplicator(env.brep->BodyItf(), *env.data));
     },
     [](KyrBaseUnknown* itf, void* internal) {
       auto* i = static_cast<KyrIOrxSmartBodyDuplicatorImpl*>(itf);
       auto* op = static_cast<KyrSmartBodyDuplicator*>(static_cast<KyrBaseUnknown*>(internal));
       i->SetFullDuplication(1);
       EXPECT_EQ(op->GetFullDuplication(), 1);
       EXPECT_EQ(i->GetFullDuplication(), 1);
       EXPECT_EQ(i->GetJournal(), op->GetJournal());
     }},
    {"KyrIOrxTopEdgePropagation", "KyrIOrxTopOperator",
     [](Env& env) {
       return MadeOf(
           KyrCreateTopEdgePropagation(env.factory, env.data, env.brep->BodyItf(), EdgeOf(env)));
     },
     FailsafePair<KyrIOrxTopOperator>},
    {"KyrIOrxTopPropagationEdge", "KyrIOrxTopOperator",
     [](Env& env) { return MadeOf(KyrCreatePropagationEdge(env.factory, env.data)); },
     FailsafePair<KyrIOrxTopOperator>},
    {"KyrIOrxTopRelimitByVolume", "KyrIOrxTopOperator",
     [](Env& env) {
       return MadeOf(KyrCreateRelimitByVolume(env.factory, env.data, env.brep->BodyItf(),
                                              env.brep->BodyItf()));
     },
     [](KyrBaseUnknown* itf, void*) {
       auto* i = static_cast<KyrIOrxTopRelimitByVolume*>(itf);
       // Set and read through the interface alone; the KyrIPGM row of the same operator checks the
       // value on the operator itself.
       i->SetSelectionType(3);
       EXPECT_EQ(i->GetSelectionType(), 3);
     }},
    {"KyrIOrxPositionPtFaceOperator", "KyrIOrxVirtual",
     [](Env& env) {
       // This row has no forwarder, so the test covers its making, its parent, its query and its
       // deletion, and skips the forwarding step.
       return MadeOf(
           KyrCreatePositionPtFaceOperator(env.factory, KyrSurParam(0.5, 0.5), FaceOf(env, 0)));
     },
     nullptr},
};

class KyrItfClasses : public KyrItfTest, public ::testing::WithParamInterface<ClassRow> {
 protected:
  // The redirection goes on after the base set-up and comes off before the base tear-down, so the
  // fixture's own checks run with the standard output as it was.
  void SetUp() override {
    KyrItfTest::SetUp();
    KyrOrxOutput::RedirectStandardToStrings(true);
  }
  void TearDown() override {
    KyrOrxOutput::RedirectStandardToStrings(false);
    KyrItfTest::TearDown();
  }
};

// The reference counts carry the test: the root maker hands over one reference, the query adds a
// second, the first Release brings the count back to 1 and the last one to 0, which must also
// delete the operator or record.
TEST_P(KyrItfClasses, MadeOnItsOperator_HangsOnItsParentForwardsAndDeletesTheOperator) {
  const ClassRow& row = GetParam();
  KyrGeoFactory factory;
  // Declared after the factory, and so destroyed before it. The skin below follows the same rule,
  // as both are built on this factory.
  KyrTestBrep brep(factory);
  KyrTestBrep::Solid cube = brep.MakeClosedCube();
  KyrTopData data = Data();
  KyrTestBrep skin(factory);
  // A square in the plane z = 0.5, spanning -1 to 2 in both directions. It therefore reaches
  // beyond the cube on all sides and cuts it through the middle.
  KyrVqFace* face = skin.MakeFace(KyrMathPoint(0, 0, 0.5), KyrMathVector(1, 0, 0),
                                  KyrMathVector(0, 1, 0), {{{-1, -1}, {2, -1}, {2, 2}, {-1, 2}}});
  KyrVqShell* shell = skin.Body()->CreateShellInContainer(3);
  shell->AddCellImpl(face, 1);
  // Makes the shell a domain of the skin body. The split rows need a skin with a face in it, and
  // the common-edge row reads this domain back as its upper domain.
  skin.Body()->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
  Env env{&factory, &brep, &cube, &data, journal_, &skin};

  const Made made = row.make(env);
  ASSERT_NE(made.internal, nullptr);
  // Reset after the row's maker, so that the count checked below covers only the interface
  // object's making, its query and its forwarded calls.
  KyrOrxnullHooks::Reset();
  // The operator's extension, held a second time here, shows when the operator goes.
  KyrExtGeoOperator* extension = made.op ? made.op->RequireExtensible() : nullptr;
  // This extra reference keeps the extension alive beyond the operator. Without it, reading the
  // count after the final Release could touch freed memory.
  if (extension) extension->AddRef();

  KyrBaseUnknown* itf = RootMakerOf(row.itf)(made.internal, KyrOrxItfDestrWithInterface);
  ASSERT_NE(itf, nullptr);
  auto* virtualItf = dynamic_cast<KyrOrxVirtualItf*>(itf);
  ASSERT_NE(virtualItf, nullptr);
  const KyrOrxItfMetaClass* meta = virtualItf->GetItfMetaClass();
  ASSERT_NE(meta, nullptr);
  // Both pointers must be the same registered metaclass, not merely one with an equal name.
  EXPECT_EQ(meta, KyrOrxItfMetaClass::Find(KyrOrxInterfaceId(row.itf)));
  if (row.parent) {
    ASSERT_NE(meta->GetParent(), nullptr);
    EXPECT_EQ(meta->GetParent()->GetIID(), KyrOrxInterfaceId(row.parent));
  } else {
    EXPECT_EQ(meta->GetParent(), nullptr);
  }
  // The class the interface is implemented on must be the handled object's class or one of its
  // bases.
  EXPECT_TRUE(virtualItf->GetHandledMetaClass()->IsAKindOf(meta->GetImplementation()->ClassName()));

  void* parent = nullptr;
  ASSERT_EQ(itf->QueryInterface(KyrOrxInterfaceId(row.parent ? row.parent : row.itf), &parent),
            KYR_S_OK);
  // The same address shows that the object answers for its parent itself. A query for a more
  // derived interface makes a separate linked object instead, as the linked-query tests below
  // check.
  EXPECT_EQ(parent, itf);
  // Gives back the reference the query took. If it were kept, the final Release would answer 1 and
  // the operator would live on.
  EXPECT_EQ(itf->Release(), 1u);

  if (row.forwardPair) row.forwardPair(itf, made.internal);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);

  // Read just before the final Release, because the forwarded calls may have changed the count
  // since the extension was fetched.
  const unsigned long before = extension ? extension->GetRefCount() : 0;
  // Remembered so that a record destroyed too early, for instance by the first Release, is told
  // apart from one destroyed at the right moment.
  const bool destroyedBefore = made.destroyed && *made.destroyed;
  EXPECT_EQ(itf->Release(), 0u);
  if (made.destroyed) {
    EXPECT_FALSE(destroyedBefore);
    EXPECT_TRUE(*made.destroyed) << "the record was not destroyed";
  }
  if (extension) {
    // A drop of exactly one is the operator giving up its reference: with the operator and the
    // test as the only holders, the count goes from 2 to 1.
    EXPECT_EQ(extension->GetRefCount(), before - 1) << "the operator was not destroyed";
    extension->Release();
  }
}

// The interface name serves as the test name. GoogleTest accepts only letters, digits and
// underscores there and refuses duplicates, so a new row needs a name not yet in the table.
INSTANTIATE_TEST_SUITE_P(Classes, KyrItfClasses, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.itf); });

}  // namespace

namespace {

using KyrItfLinkedQuery = KyrItfTest;

// A topological-operator interface object over a split by skin answers the split's own
// interface (a new object linked to it) and refuses the interface of another operator class.
TEST_F(KyrItfLinkedQuery, TopOperatorObject_AnswersTheInterfaceOfItsOperatorsOwnClass) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  brep.MakeClosedCube();
  KyrTestBrep skin(factory);
  KyrVqFace* face = skin.MakeFace(KyrMathPoint(0, 0, 0.5), KyrMathVector(1, 0, 0),
                                  KyrMathVector(0, 1, 0), {{{-1, -1}, {2, -1}, {2, 2}, {-1, 2}}});
  KyrVqShell* shell = skin.Body()->CreateShellInContainer(3);
  shell->AddCellImpl(face, 1);
  skin.Body()->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
  KyrTopData data = Data();
  KyrTopOperator* op = KyrCreateSplitBySkin(&factory, &data, brep.BodyItf(), skin.BodyItf());
  ASSERT_NE(op, nullptr);
  // The object is made for the general operator interface although the operator is a split, which
  // leaves the more specific interface to be found by the query.
  KyrBaseUnknown* root = RootMakerOf("KyrIPGMTopOperator")(op, KyrOrxItfDestrWithInterface);
  ASSERT_NE(root, nullptr);

  // Starts as a non-null address, so that finding null after the refused query proves that the
  // query cleared it.
  void* out = &out;
  EXPECT_EQ(root->QueryInterface(KyrOrxInterfaceId("KyrIPGMTopPropagationFace"), &out),
            KYR_E_NOINTERFACE);
  EXPECT_EQ(out, nullptr);

  EXPECT_EQ(root->QueryInterface(KyrOrxInterfaceId("KyrIPGMTopSplitBySkin"), &out), KYR_S_OK);
  auto* linked = static_cast<KyrIPGMTopSplitBySkin*>(out);
  // A plain branch and not an ASSERT, so that a failed query still releases the root. Otherwise
  // the tear-down would also report an interface object left alive.
  if (linked) {
    EXPECT_NE(static_cast<void*>(linked), static_cast<void*>(root));
    EXPECT_EQ(linked->GetItfMetaClass(),
              KyrOrxItfMetaClass::Find(KyrOrxInterfaceId("KyrIPGMTopSplitBySkin")));
    linked->SetSelectionSide(-1);
    // Read on the operator itself, which shows that the linked object works on the same split as
    // the root.
    EXPECT_EQ(static_cast<KyrTopSplitBySkin*>(op)->GetSelectionSide(), -1);
    // The test drops its own reference to the root first. The answer 1 is the reference held by
    // the linked object, whose last Release then lets the root go as well; the tear-down's live
    // count would show it if it stayed.
    EXPECT_EQ(root->Release(), 1u) << "the linked object holds the root";
    EXPECT_EQ(linked->Release(), 0u);
  } else {
    root->Release();
  }
}

// An interface object of the common-topology data answers the common-edge interface (a new
// object linked to it) when its record is a common-edge record, and refuses it otherwise.
TEST_F(KyrItfLinkedQuery, CommonTopologyObject_AnswersTheEdgeInterfaceOnAnEdgeRecordOnly) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  brep.MakeClosedCube();
  auto* edge = static_cast<KyrEdge*>(
      brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0))->GetInterface());
  // Empty lists are enough, since this test looks at the class of the record and not at its
  // bording topologies.
  const KyrListPtrKyrTopology bording;
  const KyrRawCollint indices;
  KyrOrxnullHooks::Reset();

  KyrBaseUnknown* onTopology = RootMakerOf("KyrIPGMTopGNCommonTopologyData")(
      new KyrTopGNCommonTopologyRecord(edge, bording, indices), KyrOrxItfDestrWithInterface);
  ASSERT_NE(onTopology, nullptr);
  void* out = &out;
  EXPECT_EQ(onTopology->QueryInterface(KyrOrxInterfaceId("KyrIPGMTopGNCommonEdgeData"), &out),
            KYR_E_NOINTERFACE);
  EXPECT_EQ(out, nullptr);
  // The answer 0 also shows that the refused query left no reference behind.
  EXPECT_EQ(onTopology->Release(), 0u);

  auto* record = new KyrTopGNCommonEdgeRecord(edge, bording, indices, 1, nullptr);
  // The root maker of the common-topology interface takes its address as a
  // KyrTopGNCommonTopologyRecord, so the edge record is converted to that base before it turns
  // into void*.
  KyrBaseUnknown* onEdge = RootMakerOf("KyrIPGMTopGNCommonTopologyData")(
      static_cast<KyrTopGNCommonTopologyRecord*>(record), KyrOrxItfDestrWithInterface);
  ASSERT_NE(onEdge, nullptr);
  // The same interface on the same kind of root object now succeeds, so the class of the record
  // behind it decides the answer.
  EXPECT_EQ(onEdge->QueryInterface(KyrOrxInterfaceId("KyrIPGMTopGNCommonEdgeData"), &out),
            KYR_S_OK);
  auto* linked = static_cast<KyrIPGMTopGNCommonEdgeData*>(out);
  ASSERT_NE(linked, nullptr);
  EXPECT_NE(static_cast<void*>(linked), static_cast<void*>(onEdge));
  EXPECT_EQ(linked->GetCommonEdge(), edge);
  EXPECT_EQ(linked->GetOrientation(), 1);
  EXPECT_EQ(onEdge->Release(), 1u) << "the linked object holds the root";
  EXPECT_EQ(linked->Release(), 0u);
  // The counter was reset before the first record, so this covers both halves: neither the refused
  // query nor the granted one reports a null.
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// A detached interface object (no object) calls nothing: each operation makes one null report
// and answers its neutral value, or leaves its out arguments as they are.
TEST_F(KyrItfLinkedQuery, DetachedCheckAndRecords_ReportTheNullAndAnswerNeutralValues) {
  // Each case returns the number of interface calls it made, and RunDetached compares that with
  // the null reports. A call added to a case must raise its number too.
  RunDetached({
      {"KyrIPGMExplicitCheckOperator",
       [](KyrBaseUnknown* object) {
         auto* itf = static_cast<KyrIPGMExplicitCheckOperator*>(object);
         itf->AddAnomaly(4);
         itf->SetParameter(4, 21, 1.5);
         // The value -1 could not be mistaken for a count of anomalies, so finding it again shows
         // that the out arguments were not written.
         int errors = -1, warnings = -1;
         itf->GetNbAnomalies(errors, warnings);
         EXPECT_EQ(errors, -1);
         EXPECT_EQ(warnings, -1);
         KyrListPtrKyrPGMExplicitReport reports;
         itf->GetListIfAnomalies(reports);
         EXPECT_EQ(reports.Size(), 0);
         EXPECT_EQ(itf->Run(), 0);
         // AddAnomaly, SetParameter, GetNbAnomalies, GetListIfAnomalies and Run: five calls, five
         // reports.
         return 5;
       }},
      {"KyrIPGMTopGNCommonTopologyData",
       [](KyrBaseUnknown* object) {
         auto* itf = static_cast<KyrIPGMTopGNCommonTopologyData*>(object);
         EXPECT_EQ(itf->GetCommonTopology(), nullptr);
         KyrRawCollint indices;
         // One entry is put in beforehand, so a size of 1 afterwards shows that the list was
         // neither cleared nor extended.
         indices.Append(7);
         itf->GetSubListIndices(indices);
         EXPECT_EQ(indices.Size(), 1);
         return 2;
       }},
      {"KyrIPGMTopGNCommonEdgeData",
       [](KyrBaseUnknown* object) {
         auto* itf = static_cast<KyrIPGMTopGNCommonEdgeData*>(object);
         EXPECT_EQ(itf->GetCommonEdge(), nullptr);
         // The neutral 0 differs from the orientations 1 and -1 that the records in these tests
         // carry.
         EXPECT_EQ(itf->GetOrientation(), 0);
         EXPECT_EQ(itf->GetUpperDomain(), nullptr);
         KyrListPtrKyrTopology bording;
         itf->GetBordingTopologies(bording);
         EXPECT_EQ(bording.Size(), 0);
         return 4;
       }},
  });
}

}  // namespace
