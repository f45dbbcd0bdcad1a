// The lay-down of wires on a shell: construction, options, results and destruction.

#include "KyrTopLayDownWiresOnShellOrx.h"

#include "KyrBody.h"
#include "KyrEdge.h"
#include "KyrExtTopOperator.h"
#include "KyrFace.h"
#include "KyrFailedRunLeftovers.h"
#include "KyrGeoFactory.h"
#include "KyrLayDownOrientationTable.h"
#include "KyrObjectModel.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrRawColl.h"
#include "KyrShell.h"
#include "KyrShellWireBodies.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayArrayOccurencePP.h"
#include "KyrSubdArrayBoundingFaceP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayTouchDownDataP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdOccurence.h"
#include "KyrSubdSettings.h"
#include "KyrSubdSurfaceSurface.h"
#include "KyrSubdTouchDownData.h"
#include "KyrTopData.h"
#include "KyrVqBody.h"
#include "KyrVqBodyIterator.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqWire.h"
#include "KyrVq_NOrx.h"
#include "KyrWire.h"

namespace {

// The extension of the lay-down: the framework's generic run reaches the operator's own run.
class KyrTopLayDownWiresOnShellExt : public KyrExtTopOperator {
 public:
  // The framework holds the operator by its base type, so the cast is what leads to the lay-down's
  // own run. An operator of another class raises the internal error.
  int RunOperator() override {
    auto* op = dynamic_cast<KyrTopLayDownWiresOnShellOrx*>(GetTopOperator());
    if (!op) KyrSubdBlockThrowInternalError();
    return op->RunOperator();
  }
};

const char* const kOperatorId = "TopLayDownWiresOnShell";

// A boolean option as the setters store it: 1 for 1, -1 for 0; any other value is refused.
int TriState(int value) {
  // Storing -1 for "off" leaves 0 as a value no setter produces. IsOn refuses it, so an option
  // that was never given a proper state is noticed instead of being read as "off".
  if (value == 1) return 1;
  if (value == 0) return -1;
  KyrSubdBlockThrowInternalError();
}

// A stored tri-state option as a boolean; a value other than 1 or -1 is refused.
bool IsOn(int value) {
  // SetCheckJournal(0) stores -1, which reads back as false here. A raw 0 would raise the internal
  // error.
  if (value == 1) return true;
  if (value == -1) return false;
  KyrSubdBlockThrowInternalError();
}

// Whether `shell` is one of the shells of `body`.
bool HasShell(KyrVqBody* body, KyrVqShell* shell) {
  // The comparison is by pointer, so a shell of the same shape in another body does not count.
  KyrVqBodyIterator it(body);
  while (KyrVqShell* s = it.NextShell())
    if (s == shell) return true;
  return false;
}

// Whether `wire` is one of the wires of `body`.
bool HasWire(KyrVqBody* body, KyrVqWire* wire) {
  KyrVqBodyIterator it(body);
  while (KyrVqWire* w = it.NextWire())
    if (w == wire) return true;
  return false;
}

using KyrShellWireBodies::RemoveFromFactory;
using KyrShellWireBodies::RemoveWithDependencies;

}  // namespace

// ---- the public class ------------------------------------------------------------------------

const KyrOrxVirtualMetaClass* KyrTopLayDownWiresOnShell::StaticMetaClass() {
  static const KyrOrxVirtualMetaClass* meta = new KyrOrxVirtualMetaClass(
      "KyrTopLayDownWiresOnShell", KyrTopOperator::StaticMetaClass());  // kept
  return meta;
}

const KyrOrxVirtualMetaClass* KyrTopLayDownWiresOnShell::GetMetaClass() const {
  return StaticMetaClass();
}

KyrTopLayDownWiresOnShell::KyrTopLayDownWiresOnShell(KyrGeoFactory* factory, const KyrTopData& data)
    : KyrTopOperator(factory, &data, KyrBodyFreezeMode_On, new KyrTopLayDownWiresOnShellExt()) {}

KyrTopLayDownWiresOnShell::~KyrTopLayDownWiresOnShell() = default;

// ---- creation --------------------------------------------------------------------------------

KyrTopLayDownWiresOnShell* KyrCreateLayDownWiresOnShell(KyrGeoFactory* factory, KyrTopData* data,
                                                        KyrBody* result, KyrBody* wireBody,
                                                        KyrBody* shellBody) {
  // Each body is replaced by its implementation, and a null or unusable one becomes null. The
  // result is optional, but once given it must have an implementation too.
  KyrVqBody* wires = wireBody ? KyrOrxTopologyImpl::GetImplementVqBody(wireBody) : nullptr;
  KyrVqBody* shells = shellBody ? KyrOrxTopologyImpl::GetImplementVqBody(shellBody) : nullptr;
  KyrVqBody* target = result ? KyrOrxTopologyImpl::GetImplementVqBody(result) : nullptr;
  if (!wires || !shells || (result && !target)) KyrSubdBlockThrowInternalError();
  int lumps = 0, nbShells = 0, nbWires = 0, vertices = 0;
  shells->CountDomainsPerType(lumps, nbShells, nbWires, vertices);
  // Lumps alone or shells alone are accepted. For example, one lump with two separate shells is
  // refused, as is a body without domains.
  if (shells->GetDomains() == nullptr || shells->GetDomains()->Size() == 0 ||
      (lumps > 0 && nbShells > 0))
    KyrSubdBlockThrowInternalError();
  // The same four counters serve both bodies, so they restart from zero before the wire body is
  // counted.
  lumps = nbShells = nbWires = vertices = 0;
  wires->CountDomainsPerType(lumps, nbShells, nbWires, vertices);
  const int nbDomains = wires->GetDomains() ? wires->GetDomains()->Size() : 0;
  // The number of wires must equal the number of domains, which proves that nothing else is in the
  // body. Two wires and one vertex give 2 against 3 and are refused, and an empty body fails on
  // the first test.
  if (nbWires == 0 || nbWires != nbDomains) KyrSubdBlockThrowInternalError();
  // The input bodies are saved only when a debug object exists for this name, and before the
  // operator is made.
  if (KyrVq_NOrx* debug = KyrVq_NOrx::GetDebug("KyrCreateLayDownWiresOnShell"))
    debug->Save(wireBody, shellBody, "KyrCreateLayDownWiresOnShell");
  return new KyrTopLayDownWiresOnShellOrx(factory, data, target, wires, shells);
}

// ---- the implementation ----------------------------------------------------------------------

const KyrOrxVirtualMetaClass* KyrTopLayDownWiresOnShellOrx::StaticMetaClass() {
  static const KyrOrxVirtualMetaClass* meta = new KyrOrxVirtualMetaClass(
      "KyrTopLayDownWiresOnShellOrx", KyrTopLayDownWiresOnShell::StaticMetaClass());  // kept
  return meta;
}

const KyrOrxVirtualMetaClass* KyrTopLayDownWiresOnShellOrx::GetMetaClass() const {
  return StaticMetaClass();
}

namespace {
const KyrTopData& DataOrEmpty(const KyrTopData* data) {
  // The base constructor runs before the null check in the constructor body below, so it must be
  // given a valid reference even when the data is missing.
  static const KyrTopData* none = new KyrTopData();  // kept
  return data ? *data : *none;
}
}  // namespace

KyrTopLayDownWiresOnShellOrx::KyrTopLayDownWiresOnShellOrx(KyrGeoFactory* factory, KyrTopData* data,
                                                           KyrVqBody* result, KyrVqBody* wireBody,
                                                           KyrVqBody* shellBody)
    : KyrTopLayDownWiresOnShell(factory, DataOrEmpty(data)) {
  // This is the earliest point where the arguments can be refused, since the base is already
  // built. A throw here does not run this class's destructor, and nothing has been allocated by
  // this body yet.
  if (!factory || !data || !wireBody || !shellBody) KyrSubdBlockThrowInternalError();
  _ShellBody = shellBody;
  _WireBody = wireBody;
  // The initial pointer keeps the caller's wire body. _WireBody is the one the destructor removes
  // once _BodiesActivated is set, so the two must not be exchanged.
  _InitialWireBody = wireBody;
  _Result = result;
  ::SetFactory(factory);
  _Tolerance = factory->GetResolution();
}

KyrTopLayDownWiresOnShellOrx::~KyrTopLayDownWiresOnShellOrx() {
  // Error locations are dropped before any body is removed from the factory below.
  KyrFailedRunLeftovers::DropErrorLocationsOf(this);
  // This has to come before the pointers are cleared, because it still needs _WireBody.
  if (_BodiesActivated) RemoveWithDependencies(_WireBody);
  _ShellBody = nullptr;
  _TargetShell = nullptr;
  _WireBody = nullptr;
  _ProjectedWire = nullptr;
  _InitialWireBody = nullptr;
  _InitialProjectedWire = nullptr;
  _Journal = nullptr;
  _Tolerance = 0.0;
  // GetResult clears _BodyToRemove, so only a body the caller never asked for is removed here.
  if (_BodyToRemove) {
    RemoveFromFactory(_BodyToRemove);
    _BodyToRemove = nullptr;
  }
  _Result = nullptr;
  // An unset element is reported, not thrown: an error cannot leave a destructor.
  if (_TouchDownData) {
    // The array holds plain pointers, so each record is deleted before the array itself. Deleting
    // a null element after reporting it is harmless.
    for (int i = 0; i < _TouchDownData->GetCount(); ++i) {
      if (!(*_TouchDownData)[i]) KyrOrxnull(__FILE__, __LINE__);
      delete (*_TouchDownData)[i];
    }
    delete _TouchDownData;
  }
  if (_LaidDownEdgesByWire) {
    // Each element is itself an array of occurrences. The inner arrays are deleted here, but this
    // loop does not delete the occurrences they list.
    for (int i = 0; i < _LaidDownEdgesByWire->GetCount(); ++i) {
      if (!(*_LaidDownEdgesByWire)[i]) KyrOrxnull(__FILE__, __LINE__);
      delete (*_LaidDownEdgesByWire)[i];
    }
    delete _LaidDownEdgesByWire;
  }
  // Only the array is deleted explicitly. The bounding faces in it were looked up from the
  // caller's faces, not created by this class.
  delete _CoveredFaces;
  // This gives back the operator's own reference. A caller that obtained the table through
  // GetOrientations holds a separate one and can outlive the operator.
  if (_Orientations) _Orientations->Release();
}

const char* KyrTopLayDownWiresOnShellOrx::GetOperatorId() const { return kOperatorId; }

// ---- options ---------------------------------------------------------------------------------

bool KyrTopLayDownWiresOnShellOrx::GetCheckJournal() { return IsOn(_CheckJournal); }
bool KyrTopLayDownWiresOnShellOrx::GetCheckLayDown() { return IsOn(_CheckLayDown); }
bool KyrTopLayDownWiresOnShellOrx::GetSuppressFlattenedWires() {
  return IsOn(_SuppressFlattenedWires);
}
bool KyrTopLayDownWiresOnShellOrx::GetSimplificationMode() { return IsOn(_SimplificationMode); }
// The status uses the same 1 / -1 coding as the options, so code that sets it must store -1, not
// 0, for an incomplete lay-down.
bool KyrTopLayDownWiresOnShellOrx::IsCompletelyLaidDown() { return IsOn(_LaidDownStatus); }

KyrWire* KyrTopLayDownWiresOnShellOrx::GetProjectedWire() {
  return _ProjectedWire ? static_cast<KyrWire*>(_ProjectedWire->GetInterface()) : nullptr;
}

KyrShell* KyrTopLayDownWiresOnShellOrx::GetTargetShell() {
  return _TargetShell ? static_cast<KyrShell*>(_TargetShell->GetInterface()) : nullptr;
}

void KyrTopLayDownWiresOnShellOrx::SetCheckJournal(int check) { _CheckJournal = TriState(check); }

// Switching the check on makes the arrays of its outputs once; switching it off keeps them.
void KyrTopLayDownWiresOnShellOrx::SetCheckLayDown(int check) {
  const int value = TriState(check);
  if (value == 1 && _CheckLayDown == -1) {
    _CheckLayDown = 1;
    // Going on, off and on again finds the arrays already there and keeps their contents.
    // GetTouchDownData and GetLaidDownEdges test for the arrays and not for the option, so they
    // still answer after the check is switched off.
    if (!_TouchDownData) _TouchDownData = new KyrSubdArrayTouchDownDataP();
    if (!_LaidDownEdgesByWire) _LaidDownEdgesByWire = new KyrSubdArrayArrayOccurencePP();
  } else if (value == -1) {
    _CheckLayDown = -1;
  }
}

void KyrTopLayDownWiresOnShellOrx::SetSimplificationMode(int mode) {
  _SimplificationMode = TriState(mode);
}

void KyrTopLayDownWiresOnShellOrx::SetSuppressFlattenedWires(int suppress) {
  _SuppressFlattenedWires = TriState(suppress);
}

// No lower bound: only a tolerance the engine's touch-down could not honour is refused.
void KyrTopLayDownWiresOnShellOrx::SetTolerance(double tolerance) {
  // The bound itself is accepted: with an engine tolerance of 0.1, a value of 0.5 passes and 0.6
  // is refused. A refused value leaves the former tolerance in place.
  if (tolerance > 5.0 * KyrSubdGetLayDownTolerance()) KyrSubdBlockThrowInternalError();
  _Tolerance = tolerance;
}

void KyrTopLayDownWiresOnShellOrx::SetCoveredFaces(KyrListPtrKyrFace& faces) {
  // An empty list does not clear anything, so faces set by an earlier call stay in force.
  if (faces.Size() == 0) return;
  // The new list is built aside and replaces the old one only when every face has been accepted. A
  // refused face therefore leaves the former restriction untouched.
  auto* covered = new KyrSubdArrayBoundingFaceP();
  try {
    for (int i = 1; i <= faces.Size(); ++i) {
      KyrVqFace* face = faces[i] ? KyrOrxTopologyImpl::GetImplementVqFace(faces[i]) : nullptr;
      auto* bounding = face ? dynamic_cast<KyrSubdBoundingFace*>(GetOccurence(face)) : nullptr;
      // A null face, a face without occurrence and an occurrence of another class all end up as
      // null, and are refused by this one test.
      if (!KyrSubdOccurence::IsLive(bounding)) KyrSubdBlockThrowInternalError();
      covered->Add(bounding);
    }
  } catch (...) {
    // Any exception is caught here, not just the platform's, because the list is still owned by
    // this local pointer alone.
    delete covered;
    throw;
  }
  delete _CoveredFaces;
  _CoveredFaces = covered;
}

void KyrTopLayDownWiresOnShellOrx::SetProjectedWire(KyrWire* wire) {
  KyrVqWire* vq = wire ? KyrOrxTopologyImpl::GetImplementVqWire(wire) : nullptr;
  if (!vq || !_WireBody || !HasWire(_WireBody, vq)) KyrSubdBlockThrowInternalError();
  // Both pointers start out equal. The initial one is what gets declared as the operator's input
  // later, so it must keep naming the caller's wire.
  _ProjectedWire = vq;
  _InitialProjectedWire = vq;
}

void KyrTopLayDownWiresOnShellOrx::SetTargetShell(KyrShell* shell) {
  KyrVqShell* vq = shell ? KyrOrxTopologyImpl::GetImplementVqShell(shell) : nullptr;
  // The shell must be found in the shell body by identity. Null is refused as well, so a target
  // once set cannot be cleared through this method.
  if (!vq || !_ShellBody || !HasShell(_ShellBody, vq)) KyrSubdBlockThrowInternalError();
  _TargetShell = vq;
}

// ---- results ---------------------------------------------------------------------------------

KyrBody* KyrTopLayDownWiresOnShellOrx::GetResult() {
  KyrBody* result = _Result ? static_cast<KyrBody*>(_Result->GetInterface()) : nullptr;
  // Asking for the result hands it over: the destructor no longer removes the body from the
  // factory.
  _BodyToRemove = nullptr;
  return result;
}

bool KyrTopLayDownWiresOnShellOrx::GetTouchDownData(KyrListPtrKyrEdge& edges,
                                                    KyrRawColldouble& distances) {
  // The array exists only once the lay-down check has been switched on, so its absence means the
  // query was not prepared.
  if (!_TouchDownData) KyrSubdBlockThrowInternalError();
  bool allPositive = true;
  for (int i = 0; i < _TouchDownData->GetCount(); ++i) {
    KyrSubdTouchDownData* record = (*_TouchDownData)[i];
    KyrSubdBoundingEdge* source = record ? record->GetSource() : nullptr;
    if (!KyrSubdOccurence::IsLive(source)) KyrSubdBlockThrowInternalError();
    // Edge and distance are appended in pairs, so entries added by this call correspond by
    // position. The lists are not emptied first.
    edges.Append(static_cast<KyrEdge*>(source->GetClassItf()));
    distances.Append(record->GetDistance());
    // A negative distance does not stop the loop. Distances 0.0, 0.02 and -1.0 are all handed out
    // and the answer is false, while 0.0 alone still gives true.
    if (record->GetDistance() < 0.0) allPositive = false;
  }
  return allPositive;
}

void KyrTopLayDownWiresOnShellOrx::GetLaidDownEdges(KyrWire* wire, KyrListPtrKyrEdge& edges) {
  KyrVqWire* vq = wire ? KyrOrxTopologyImpl::GetImplementVqWire(wire) : nullptr;
  if (!vq || !_LaidDownEdgesByWire) KyrSubdBlockThrowInternalError();
  KyrSoftwareConfiguration* configuration = GetSoftwareConfiguration();
  const int level = configuration ? configuration->GetOrxLevel("") : 0;
  // The version level decides which array of wires the caller's wire is looked up in. Both are
  // used with the same index into _LaidDownEdgesByWire, so their order must match that array.
  KyrSubdArrayVqWireP& wires =
      level >= KyrOrxVersionLevel_LayDow_StoreInitialWires ? _InitialWires : _Wires;
  // Find answers an index from 0, and a negative one for a wire it does not hold. Such a wire
  // raises the internal error, so it cannot be mistaken for one without edges.
  const int index = wires.Find(vq);
  if (index < 0) KyrSubdBlockThrowInternalError();
  // The index is checked against the array's size first, since a wire may be known without an edge
  // list stored at its position.
  KyrSubdArrayOccurenceP* found =
      index < _LaidDownEdgesByWire->GetCount() ? (*_LaidDownEdgesByWire)[index] : nullptr;
  if (!found) KyrSubdBlockThrowInternalError();
  for (int i = 0; i < found->GetCount(); ++i) {
    KyrSubdOccurence* occurrence = (*found)[i];
    KyrCell* cell = occurrence ? occurrence->GetClassItf() : nullptr;
    if (!cell) KyrSubdBlockThrowInternalError();
    edges.Append(static_cast<KyrEdge*>(cell));
  }
}

void KyrTopLayDownWiresOnShellOrx::GetCoveredFaces(KyrListPtrKyrFace& faces) {
  // The caller's list is emptied first, unlike in the two queries above. When no covered faces
  // were set, it simply comes back empty.
  faces.RemoveAll();
  for (int i = 0; _CoveredFaces && i < _CoveredFaces->GetCount(); ++i) {
    KyrSubdBoundingFace* face = (*_CoveredFaces)[i];
    KyrCell* cell = face ? face->GetClassItf() : nullptr;
    if (!cell) KyrSubdBlockThrowInternalError();
    faces.Append(static_cast<KyrFace*>(cell));
  }
}

KyrLayDownOrientationTable* KyrTopLayDownWiresOnShellOrx::GetOrientations() {
  if (_Orientations) _Orientations->AddRef();
  return _Orientations;
}

// ---- record ----------------------------------------------------------------------------------

void KyrTopLayDownWiresOnShellOrx::RequireDefinitionOfInputAndOutputObjects() {
  // Turns an implementation into its public body and lets null through, so the two calls below
  // need no test of their own.
  auto itf = [](KyrVqTopology* t) {
    return t ? static_cast<KyrBody*>(t->GetInterface()) : nullptr;
  };
  AddInputBody(itf(_ShellBody), KyrTopCheckJournalType_NoCopyMode);
  // The caller's own wire body is declared here, not _WireBody, which may no longer be the same
  // body after a run.
  AddInputBody(itf(_InitialWireBody), KyrTopCheckJournalType_NoCopyMode);
  if (KyrShell* shell = GetTargetShell()) AddInputObject(shell, KyrTopCheckJournalType_NoCopyMode);
  if (_InitialProjectedWire)
    AddInputObject(static_cast<KyrWire*>(_InitialProjectedWire->GetInterface()),
                   KyrTopCheckJournalType_NoCopyMode);
  KyrListPtrKyrFace covered;
  GetCoveredFaces(covered);
  for (int i = 1; i <= covered.Size(); ++i)
    AddInputObject(covered[i], KyrTopCheckJournalType_NoCopyMode);
  // The base class runs last, when all the inputs of this operator have been added.
  KyrTopOperator::RequireDefinitionOfInputAndOutputObjects();
}

void KyrTopLayDownWiresOnShellOrx::WriteInput(KyrOrxStream& stream) {
  // The base class writes its part first, then this class adds a block of its own. The order and
  // types of the fields below form the layout, so a change to them should come with a new version
  // number.
  KyrTopOperator::WriteInput(stream);
  KyrListPtrKyrFace covered;
  GetCoveredFaces(covered);
  stream.OpenWriteStreamHeader(1);
  stream.WriteShort(1, "iVersion");
  stream.WriteDouble(GetTolerance(), "Tolerance");
  stream.WriteBoolean(GetCheckJournal(), "CheckJournal");
  stream.WriteBoolean(GetCheckLayDown(), "CheckLayDown");
  stream.WriteBoolean(GetSuppressFlattenedWires(), "SuppressFlattenedWires");
  stream.WriteBoolean(GetComputeOrientations() != 0, "ComputeOrientations");
  stream.WriteBoolean(GetSimplificationMode(), "SimplificationMode");
  stream.WriteLong(GetRemoveArtefacts(), "RemoveArtefacts");
  // The target and the projected wire are single objects, so their counts are 0 or 1. Only the
  // counts go into this block, not the objects.
  stream.WriteLong(GetTargetShell() ? 1 : 0, "NbTarget");
  stream.WriteLong(GetProjectedWire() ? 1 : 0, "NbProjected");
  stream.WriteLong(covered.Size(), "NbCovered");
  stream.CloseWriteStreamHeader();
}

void KyrTopLayDownWiresOnShellOrx::WriteTopOutput(KyrOrxStream& stream) {
  // The block after the base part holds a version number and nothing else.
  KyrTopOperator::WriteTopOutput(stream);
  stream.OpenWriteStreamHeader(1);
  stream.WriteShort(1, "iVersion");
  stream.CloseWriteStreamHeader();
}

void KyrTopLayDownWiresOnShellOrx::Dump(KyrOrxOutput& out) {
  KyrTopOperator::Dump(out);
  out << "Tolerance = " << _Tolerance << "\n";
  // Options are printed in their stored form, so "off" shows as -1 here, whereas WriteInput writes
  // it as a boolean. Reading the members directly also means that an unset option is shown and
  // does not raise an error.
  out << "CheckJournal = " << _CheckJournal << "\n";
  out << "CheckLayDown = " << _CheckLayDown << "\n";
  out << "SuppressFlattenedWires = " << _SuppressFlattenedWires << "\n";
  out << "SimplificationMode = " << _SimplificationMode << "\n";
  out << "RemoveArtefacts = " << _RemoveArtefacts << "\n";
  out << "ComputeOrientations = " << static_cast<int>(_ComputeOrientations) << "\n";
}
