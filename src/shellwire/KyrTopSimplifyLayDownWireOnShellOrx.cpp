// The simplification of laid-down wires: options, the run in one subdivision session and the
// clean-up of the inputs when a platform error stops it.

#include "KyrTopSimplifyLayDownWireOnShellOrx.h"

#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDuplicatedWireJournal.h"
#include "KyrError.h"
#include "KyrExtTopOperator.h"
#include "KyrGeoFactory.h"
#include "KyrLayDownRunResult.h"
#include "KyrListTypes.h"
#include "KyrNotYetBuilt.h"
#include "KyrObjectModel.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrShell.h"
#include "KyrShellWireBodies.h"
#include "KyrShellWireJournalCheck.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayVqWireP.h"
#include "KyrSubdBooleanCleaner.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTopBooleanOperator.h"
#include "KyrTopCutting.h"
#include "KyrTopData.h"
#include "KyrTopJournalUtilities.h"
#include "KyrVqBody.h"
#include "KyrVqBodyIterator.h"
#include "KyrVqShell.h"
#include "KyrVqWire.h"
#include "KyrWire.h"
#include "KyrVq_NOrx.h"

namespace {

// Bridge from the base operator's run to this operator: the public constructor hands one of these
// to KyrTopOperator, and RunOperator goes back through GetTopOperator to the implementation class.
class KyrTopSimplifyLayDownWireOnShellExt : public KyrExtTopOperator {
 public:
  // The operator runs once (a second run is refused), and the lay-down and the projection of
  // wires hand it their own journal: the emptying of the journal before a repeated run must not
  // wipe the items they wrote before it.
  bool AllowMultiRun() override { return false; }
  int RunOperator() override {
    // The extension only knows the base type, so an operator of another class gives null here and
    // raises the internal error instead of a call through null.
    auto* op = dynamic_cast<KyrTopSimplifyLayDownWireOnShellOrx*>(GetTopOperator());
    if (!op) KyrSubdBlockThrowInternalError();
    return op->RunOperator();
  }
};

// The public constructor takes a reference, so a null `data` needs an object to stand for it. The
// empty one is shared by all such operators and not deleted, so the reference stays valid.
const KyrTopData& DataOrEmpty(const KyrTopData* data) {
  static const KyrTopData* none = new KyrTopData();  // kept
  return data ? *data : *none;
}

using KyrShellWireBodies::Itf;
using KyrShellWireBodies::RemoveFromFactory;

// Answers 0 for null, which lets DumpInputs print a line for a missing body.
int TagOf(KyrVqTopology* object) { return object ? object->GetTag() : 0; }

// The wire came into `result` as it was: each of its cells that a journal of `result` speaks of
// (its edges, and the vertices that bound at most one of them) and that is a cell of `given`, the
// wire body as given, is reported kept in `journal`. The cells of a duplicate the activation made
// are in no input: its creation items already say where they come from.
void ReportKeptCells(KyrOrxJournalList* journal, KyrVqWire* wire, KyrBody* result,
                     KyrVqBody* given) {
  KyrListPtrKyrCell cells;
  wire->GetAllCells(cells, -1);
  // Without `given` this list stays empty, so no cell passes the test below and nothing is
  // reported.
  KyrListPtrKyrCell inputs;
  if (given) given->GetAllCells(inputs, -1);
  // These lists count from 1, and a Locate answer above 0 means the cell is also one of the given
  // body's.
  for (int i = 1; i <= cells.Size(); ++i)
    if (inputs.Locate(cells[i]) > 0 && KyrTopJournalUtilities::IsABordingTopology(cells[i], result))
      journal->ReportKeeping(cells[i]);
}

}  // namespace

const KyrOrxVirtualMetaClass* KyrTopSimplifyLayDownWireOnShell::StaticMetaClass() {
  // The static is initialised on the first call only; the parent's meta-class is an argument, so
  // it exists before this one.
  static const KyrOrxVirtualMetaClass* meta = new KyrOrxVirtualMetaClass(
      "KyrTopSimplifyLayDownWireOnShell", KyrTopOperator::StaticMetaClass());  // kept
  return meta;
}

const KyrOrxVirtualMetaClass* KyrTopSimplifyLayDownWireOnShell::GetMetaClass() const {
  return StaticMetaClass();
}

KyrTopSimplifyLayDownWireOnShell::KyrTopSimplifyLayDownWireOnShell(KyrGeoFactory* factory,
                                                                   const KyrTopData& data)
    : KyrTopOperator(factory, &data, KyrBodyFreezeMode_On,
                     new KyrTopSimplifyLayDownWireOnShellExt()) {}

KyrTopSimplifyLayDownWireOnShell::~KyrTopSimplifyLayDownWireOnShell() = default;

KyrTopSimplifyLayDownWireOnShell* KyrCreateSimplifyLayDownWireOnShell(KyrGeoFactory* factory,
                                                                      KyrTopData* data,
                                                                      KyrBody* result,
                                                                      KyrBody* wireBody,
                                                                      KyrBody* shellBody) {
  KyrVqBody* wires = wireBody ? KyrOrxTopologyImpl::GetImplementVqBody(wireBody) : nullptr;
  KyrVqBody* shells = shellBody ? KyrOrxTopologyImpl::GetImplementVqBody(shellBody) : nullptr;
  // Both inputs are checked before anything is allocated. `result` is not: without a result body
  // `target` stays null, and the run's preparation deals with it.
  if (!wires || !shells) KyrSubdBlockThrowInternalError();
  if (KyrVq_NOrx* dump = KyrVq_NOrx::GetDebug("KyrCreateSimplifyLayDownWireOnShell", "", 0))
    dump->Save(wireBody, shellBody, "", 1);
  KyrVqBody* target = result ? KyrOrxTopologyImpl::GetImplementVqBody(result) : nullptr;
  KyrTopSimplifyLayDownWireOnShellOrx* op = nullptr;
  try {
    op = new KyrTopSimplifyLayDownWireOnShellOrx(factory, data, target, wires, shells);
  } catch (KyrError&) {
    if (op) op->Release();
    throw;
  }
  return op;
}

const KyrOrxVirtualMetaClass* KyrTopSimplifyLayDownWireOnShellOrx::StaticMetaClass() {
  static const KyrOrxVirtualMetaClass* meta =
      new KyrOrxVirtualMetaClass("KyrTopSimplifyLayDownWireOnShellOrx",
                                 KyrTopSimplifyLayDownWireOnShell::StaticMetaClass());  // kept
  return meta;
}

const KyrOrxVirtualMetaClass* KyrTopSimplifyLayDownWireOnShellOrx::GetMetaClass() const {
  return StaticMetaClass();
}

// Both wire body fields start on the caller's body. The run may move `_WireBody` to a duplicate,
// while `_InitialWireBody` stays on the input, for the journal and for going back after an error.
KyrTopSimplifyLayDownWireOnShellOrx::KyrTopSimplifyLayDownWireOnShellOrx(
    KyrGeoFactory* factory, KyrTopData* data, KyrVqBody* result, KyrVqBody* wireBody,
    KyrVqBody* shellBody)
    : KyrTopSimplifyLayDownWireOnShell(factory, DataOrEmpty(data)),
      _ShellBody(shellBody),
      _WireBody(wireBody),
      _InitialWireBody(wireBody),
      _Result(result) {
  if (factory) ::SetFactory(factory);
}

KyrTopSimplifyLayDownWireOnShellOrx::~KyrTopSimplifyLayDownWireOnShellOrx() {
  // Only when the activation answered non-zero is `_WireBody` a duplicate of the operator's own;
  // otherwise it is the caller's body and must stay in the factory.
  if (_BodiesActivated) RemoveFromFactory(_WireBody);
  _ShellBody = nullptr;
  _ShellSupport = nullptr;
  _WireBody = nullptr;
  _WireToSimplify = nullptr;
  _InitialWireBody = nullptr;
  _InitialWireToSimplify = nullptr;
  // GetResult clears this field, so a result that was taken is left alone here.
  if (_BodyToRemove) RemoveFromFactory(_BodyToRemove);
  _BodyToRemove = nullptr;
}

// The options are held as 1 for yes and -1 for no; any other value is treated as a corrupt state
// and raises the internal error.
bool KyrTopSimplifyLayDownWireOnShellOrx::GetCheckJournal() {
  if (_CheckJournal == 1) return true;
  if (_CheckJournal == -1) return false;
  KyrSubdBlockThrowInternalError();
}

// Starts at -1 and becomes 1 as soon as one wire is simplified, so it also answers false before
// the run.
bool KyrTopSimplifyLayDownWireOnShellOrx::IsSimplified() {
  if (_Simplified == 1) return true;
  if (_Simplified == -1) return false;
  KyrSubdBlockThrowInternalError();
}

KyrWire* KyrTopSimplifyLayDownWireOnShellOrx::GetWireToSimplify() {
  return _WireToSimplify ? static_cast<KyrWire*>(_WireToSimplify->GetInterface()) : nullptr;
}

KyrShell* KyrTopSimplifyLayDownWireOnShellOrx::GetShellSupport() {
  return _ShellSupport ? static_cast<KyrShell*>(_ShellSupport->GetInterface()) : nullptr;
}

void KyrTopSimplifyLayDownWireOnShellOrx::SetCheckJournal(int check) {
  if (check != 0 && check != 1) KyrSubdBlockThrowInternalError();
  // Turns the caller's 0 or 1 into the stored form: 1 stays 1, 0 becomes -1, the two values
  // GetCheckJournal accepts.
  _CheckJournal = check == 1 ? 1 : -1;
}

// Looks for the wire among those of the wire body. A null wire, one without implementation and one
// from another body all leave `found` false and end in the same error, with the earlier choice
// unchanged.
void KyrTopSimplifyLayDownWireOnShellOrx::SetWireToSimplify(KyrWire* wire) {
  KyrVqWire* vq = wire ? KyrOrxTopologyImpl::GetImplementVqWire(wire) : nullptr;
  bool found = false;
  if (vq && _WireBody) {
    KyrVqBodyIterator it(_WireBody);
    while (KyrVqWire* w = it.NextWire()) found = found || w == vq;
  }
  if (!found) KyrSubdBlockThrowInternalError();
  // The run may replace the first field by the wire's counterpart in a duplicate; the second keeps
  // the caller's wire so that a failed run can restore it.
  _WireToSimplify = vq;
  _InitialWireToSimplify = vq;
}

// Same search as for the wire, among the shells of the shell body. One field is enough, because
// the run reads back only the wire side after the activation.
void KyrTopSimplifyLayDownWireOnShellOrx::SetShellSupport(KyrShell* shell) {
  KyrVqShell* vq = shell ? KyrOrxTopologyImpl::GetImplementVqShell(shell) : nullptr;
  bool found = false;
  if (vq && _ShellBody) {
    KyrVqBodyIterator it(_ShellBody);
    while (KyrVqShell* s = it.NextShell()) found = found || s == vq;
  }
  if (!found) KyrSubdBlockThrowInternalError();
  _ShellSupport = vq;
}

void KyrTopSimplifyLayDownWireOnShellOrx::DumpInputs(std::ostream& out) {
  const char* rule = "===============================================================";
  out << rule << "\n";
  out << " KyrTopSimplifyLayDownWireOnShellOrx " << "\n";
  out << rule << "\n";
  out << "  Shell Body       : " << TagOf(_ShellBody) << "\n";
  out << "  Wire Body        : " << TagOf(_WireBody) << "\n";
  // The two optional restrictions get a line only when set, so a missing line means that all
  // wires, or all shells, are taken.
  if (_WireToSimplify) out << "  Wire to Simplify : " << TagOf(_WireToSimplify) << "\n";
  if (_ShellSupport) out << "  Shell Support    : " << TagOf(_ShellSupport) << "\n";
  out << rule << "\n";
}

KyrBody* KyrTopSimplifyLayDownWireOnShellOrx::GetResult() {
  // From here the destructor no longer removes the body.
  _BodyToRemove = nullptr;
  return Itf(_Result);
}

int KyrTopSimplifyLayDownWireOnShellOrx::RunOperator() {
  KyrGeoFactory* factory = GetFactory();
  // Checked before the session is allocated, so that this error leaves nothing to clean up.
  if (!factory || !_WireBody || !Itf(_WireBody)) KyrSubdBlockThrowInternalError();
  auto* session = new KyrSubdSession(KyrSubdBooleanTrue, 1);
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  // Stays null when the parameters already carry a garbage collector: that one belongs to someone
  // else and is neither detached nor deleted here.
  KyrSubdGarbageCollector* own = nullptr;
  KyrTopData data;
  try {
    if (parameters && !parameters->_GarbageCollector) {
      own = new KyrSubdGarbageCollector();
      parameters->_GarbageCollector = own;
    }
    GetTopData(data);
    RunInSession(parameters, data);
  } catch (KyrError& error) {
    // Detached first on each way out, so that the parameters do not keep a pointer to the
    // collector deleted further down.
    if (own && parameters) parameters->_GarbageCollector = nullptr;
    session->SubdCleaner(&error);
    delete session;
    // Comes before the duplicate is removed, because it still works on `_WireBody`.
    KyrSubdBooleanCleaner(_ShellBody, _WireBody, 0, this, nullptr, 1);
    // Removes the duplicate and goes back to the caller's body and wire. Resetting the flag
    // matters: with it still set, the destructor would remove `_WireBody`, by then the caller's
    // own body, from the factory.
    if (_BodiesActivated) {
      RemoveFromFactory(_WireBody);
      _WireBody = _InitialWireBody;
      _WireToSimplify = _InitialWireToSimplify;
      _BodiesActivated = 0;
    }
    delete own;
    error.SetSource(__FILE__, __LINE__);
    throw;
  } catch (...) {
    // Exceptions other than KyrError get only the session clean-up; a duplicated wire body stays
    // recorded in `_BodiesActivated` and is removed by the destructor.
    if (own && parameters) parameters->_GarbageCollector = nullptr;
    session->SubdCleaner(nullptr);
    delete session;
    delete own;
    throw;
  }
  if (own && parameters) parameters->_GarbageCollector = nullptr;
  session->SubdCleaner(nullptr);
  delete session;
  delete own;  // flushes what the run collected
  return 0;
}

void KyrTopSimplifyLayDownWireOnShellOrx::RunInSession(KyrSubdParameters* parameters,
                                                       KyrTopData& data) {
  if (!parameters) KyrSubdBlockThrowInternalError();
  KyrGeoFactory* factory = GetFactory();
  KyrSoftwareConfiguration* configuration = data.GetSoftwareConfiguration();
  // Without a configuration the level is 0; it is compared below to choose the last argument of
  // the activation.
  const int level =
      configuration ? configuration->GetOrxLevel("Orx_Versionning_Projection_AllDistances") : 0;
  // `_Result` may be null up to this call. The steps below use it without a test, so they rely on
  // the preparation having put a body there.
  KyrLayDownRunResult::Prepare(factory, "KyrTopSimplifyLayDownWireOnShellOrx", data, parameters,
                               _Result, _BodyToRemove, _Journal);
  if (!_ShellBody) KyrSubdBlockThrowInternalError();

  KyrTopBooleanOperator boolean(factory, &data, Itf(_Result));
  KyrBody* wireBody = Itf(_WireBody);
  KyrDomain* wire =
      _WireToSimplify ? static_cast<KyrWire*>(_WireToSimplify->GetInterface()) : nullptr;
  KyrDomain* support =
      _ShellSupport ? static_cast<KyrShell*>(_ShellSupport->GetInterface()) : nullptr;
  // `wireBody` and `wire` are local variables that the activation may point to a duplicate; they
  // are read back below only when it answers non-zero.
  _BodiesActivated = boolean.ActivateBodiesAndJournal(
      wireBody, Itf(_ShellBody), wire, support,
      level >= KyrOrxVersionLevel_SmartProject_AllerRetour ? 1 : 0);
  if (_BodiesActivated) {
    _WireBody = KyrOrxTopologyImpl::GetImplementVqBody(wireBody);
    if (_WireToSimplify)
      _WireToSimplify = KyrOrxTopologyImpl::GetImplementVqWire(static_cast<KyrWire*>(wire));
    // A chosen wire must have its counterpart in the duplicate. Without this test
    // `_WireToSimplify` would be null and the run would take every wire instead of one.
    if (!_WireBody || (_InitialWireToSimplify && !_WireToSimplify))
      KyrSubdBlockThrowInternalError();
  }
  // Done after the activation, so that the cache is made on the body whose wires are really
  // simplified, duplicate or not.
  _WireBody->EnsureInverseCache(_Result, "KyrTopSimplifyLayDownWireOnShellOrx", 0);
  _ShellBody->EnsureInverseCache(_Result, "KyrTopSimplifyLayDownWireOnShellOrx", 0);

  // The wires are gathered first and treated afterwards, so the iteration over the body is over
  // before SimplifyOnShell and AddDomainImpl start.
  KyrSubdArrayVqWireP wires;
  if (_WireToSimplify) {
    _WireToSimplify->Done();
    wires.Add(_WireToSimplify);
  } else {
    KyrVqBodyIterator it(_WireBody);
    while (KyrVqWire* w = it.NextWire()) {
      w->Done();
      wires.Add(w);
    }
  }
  for (int i = 0; i < wires.GetCount(); ++i) {
    KyrVqWire* wire = wires[i];
    if (!wire) KyrSubdBlockThrowInternalError();
    // Looked up before the support filter: a wire lying on no shell stops the run even when a
    // single support was chosen.
    KyrVqShell* shell = wire->RetrieveLyingOnShell();
    if (!shell) KyrSubdBlockThrowInternalError();
    // A wire on another shell is left out of the result altogether, not copied as it is. With
    // three wires, two of them on the chosen shell, the result receives two domains.
    if (_ShellSupport && shell != _ShellSupport) continue;
    KyrSubdBoolean answer = KyrSubdBooleanFalse;
    KyrVqWire* simplified = wire->SimplifyOnShell(_Result, shell, answer);
    // A true answer must come with a new wire, which takes the place of the old one in the result.
    if (answer == KyrSubdBooleanTrue) {
      if (!simplified) KyrSubdBlockThrowInternalError();
      _Simplified = 1;
      _Result->AddDomainImpl(simplified, 3);
    } else if (answer == KyrSubdBooleanFalse) {
      // Nothing merged, so the wire itself goes into the result and its cells are reported as
      // kept, since no merge item speaks of them.
      _Result->AddDomainImpl(wire, 3);
      if (_Journal) ReportKeptCells(_Journal, wire, Itf(_Result), _InitialWireBody);
    } else {
      KyrSubdBlockThrowInternalError();
    }
  }

  // Done once all wires are in, since it completes the result. The constructor asks for freeze
  // mode On; with another mode the body is not frozen here and only the cutting is switched off.
  if (GetFreezeMode() == KyrBodyFreezeMode_On)
    _Result->CompletedFreeze(this);
  else
    KyrTopCutting::DesactivateCutting(Itf(_Result));
  if (_Journal) {
    _Journal->Tass();
    // On a duplicated wire body the merges and the kept wires start from the duplicate's cells,
    // which are in no input: they are chained to the cells of the wire body as given, which the
    // activation's creation items made the duplicate's from.
    if (_BodiesActivated && _InitialWireBody && _InitialWireBody != _WireBody)
      KyrChainDuplicationItems(_Journal, _WireBody, _InitialWireBody);
    if (_CheckJournal == 1) {
      _Journal->Dump(KyrOrxOutput::GetOut());
      // The check compares against the bodies as given, never the duplicate, which is why the
      // chaining above has to come first.
      std::vector<KyrBody*> inputs{Itf(_ShellBody)};
      if (_InitialWireBody) inputs.push_back(Itf(_InitialWireBody));
      KyrShellWireJournalCheck::CheckNoCopyJournal(_Journal, Itf(_Result), inputs);
    }
  }
}
