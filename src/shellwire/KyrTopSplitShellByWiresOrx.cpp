// The split of a shell by wires: the public class, the creation functions, the construction of
// the implementation, its options, the dump, the declaration of its inputs, the debug save and
// the destruction. The run is in KyrTopSplitShellByWiresOrx_Run.cpp.

#include "KyrTopSplitShellByWiresOrx.h"

#include "KyrBaseUnknown.h"
#include "KyrBody.h"
#include "KyrExtTopOperator.h"
#include "KyrExtrapolTool.h"
#include "KyrFailedRunLeftovers.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrObjectModel.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrShellWireBodies.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdSettings.h"
#include "KyrTopData.h"
#include "KyrVqBody.h"
#include "KyrVqBodyIterator.h"
#include "KyrVqShell.h"
#include "KyrVqWire.h"
#include "KyrVq_NOrx.h"
#include "SplitShellByWires_OrientationTable.h"

namespace {

// The base constructor and GetOperatorId both take this one constant, so the two identifiers
// cannot drift apart. The replay loader is documented under the same name.
constexpr const char* kOperatorId = "TopSplitShellByWires";

// The extension of the split: the framework's generic run reaches the operator's own run.
class KyrTopSplitShellByWiresExt : public KyrExtTopOperator {
 public:
  // The framework knows the extension rather than the implementation class, so control comes back
  // through the operator that owns the extension. The cast checks that this operator really is the
  // implementation; anything else is the engine internal error.
  int RunOperator() override {
    auto* op = dynamic_cast<KyrTopSplitShellByWiresOrx*>(GetTopOperator());
    if (!op) KyrSubdBlockThrowInternalError();
    return op->RunOperator();
  }
};

using KyrShellWireBodies::Itf;

// Any non-zero value counts as set, so both 1 and 2 print TRUE.
const char* YesNo(unsigned char value) { return value ? "TRUE" : "FALSE"; }

}  // namespace

// ---- the public class ------------------------------------------------------------------------

const KyrOrxVirtualMetaClass* KyrTopSplitShellByWires::StaticMetaClass() {
  // The base's meta-class is an argument here, so it exists before this one is built on it. The
  // static local makes later calls return the same pointer, which is never deleted.
  static const KyrOrxVirtualMetaClass* meta = new KyrOrxVirtualMetaClass(
      "KyrTopSplitShellByWires", KyrTopOperator::StaticMetaClass());  // kept
  return meta;
}

const KyrOrxVirtualMetaClass* KyrTopSplitShellByWires::KyrTopSplitShellByWires_MetaClass() {
  return StaticMetaClass();
}

const KyrOrxVirtualMetaClass* KyrTopSplitShellByWires::GetMetaClass() const {
  return StaticMetaClass();
}

KyrTopSplitShellByWires::KyrTopSplitShellByWires(KyrGeoFactory* factory, const KyrTopData* data,
                                                 KyrExtTopOperator* extension)
    : KyrTopOperator(factory, data, KyrBodyFreezeMode_On, extension, kOperatorId) {}

KyrTopSplitShellByWires::~KyrTopSplitShellByWires() = default;

// ---- creation --------------------------------------------------------------------------------

namespace {

// Both creation functions end here. The splitting bodies are converted before the operator exists,
// so a refusal during conversion comes ahead of the constructor's own checks. A null surfacic body
// is passed on as null and refused by the constructor.
KyrTopSplitShellByWires* Create(KyrGeoFactory* factory, KyrTopData* data,
                                KyrListPtrKyrBody& splittingBodies, KyrBody* surfacicBody) {
  KyrVqBody* surfacic =
      surfacicBody ? KyrOrxTopologyImpl::GetImplementVqBody(surfacicBody) : nullptr;
  KyrSubdArrayVqBodyP* bodies =
      KyrTopSplitShellByWiresOrx::ConvertSplittingBodies(data, splittingBodies);
  KyrTopSplitShellByWiresOrx* op = nullptr;
  // When the constructor throws, the assignment has not happened and op is still null. The
  // destructor of the half-built operator does not run either, even if _SplittingBodies was
  // already stored, so the array has to be deleted here, and this happens once.
  try {
    op = new KyrTopSplitShellByWiresOrx(factory, data, bodies, surfacic);
  } catch (...) {
    // The constructor took the array over only once it stored it.
    if (!op) delete bodies;
    throw;
  }
  // This save takes place at creation, before the caller can set options or run the operator.
  if (KyrVq_NOrx* debug = KyrVq_NOrx::GetDebug("SplitShellByWires_OnlyInputs"))
    op->SaveInputsAndResults(debug);
  return op;
}

}  // namespace

KyrTopSplitShellByWires* KyrCreateSplitShellByWires(KyrGeoFactory* factory, KyrTopData* data,
                                                    KyrListPtrKyrBody& splittingBodies,
                                                    KyrBody* surfacicBody) {
  return Create(factory, data, splittingBodies, surfacicBody);
}

KyrTopSplitShellByWires* KyrCreateSplitShellByWires(KyrExtrapolTool* tool,
                                                    KyrListPtrKyrBody& splittingBodies) {
  // The tool is dereferenced for its data, factory and surfacic body below, so null has to be
  // refused first.
  if (!tool) KyrSubdBlockThrowInternalError();
  KyrTopData data;
  tool->GetTopData(data);
  KyrBody* surfacic = nullptr;
  tool->GetSurfacicBody(surfacic);
  KyrTopSplitShellByWires* op = Create(tool->GetFactory(), &data, splittingBodies, surfacic);
  // The operator starts without a tool and gets it after Create has returned, so a debug save made
  // inside Create precedes this step.
  op->SetExtrapolTool(tool);
  return op;
}

// ---- the implementation ----------------------------------------------------------------------

const KyrOrxVirtualMetaClass* KyrTopSplitShellByWiresOrx::StaticMetaClass() {
  static const KyrOrxVirtualMetaClass* meta = new KyrOrxVirtualMetaClass(
      "KyrTopSplitShellByWiresOrx", KyrTopSplitShellByWires::StaticMetaClass());  // kept
  return meta;
}

const KyrOrxVirtualMetaClass* KyrTopSplitShellByWiresOrx::GetMetaClass() const {
  return StaticMetaClass();
}

KyrTopSplitShellByWiresOrx::KyrTopSplitShellByWiresOrx(KyrGeoFactory* factory,
                                                       const KyrTopData* data,
                                                       KyrSubdArrayVqBodyP* splittingBodies,
                                                       KyrVqBody* surfacicBody)
    : KyrTopSplitShellByWires(factory, data, new KyrTopSplitShellByWiresExt()) {
  // Both pointers are tested before either is stored, and the iterator below relies on a body
  // being there.
  if (!splittingBodies || !surfacicBody) KyrSubdBlockThrowInternalError();
  _SplittingBodies = splittingBodies;
  _SurfacicBody = surfacicBody;
  ::SetFactory(factory);

  KyrVqBodyIterator it(_SurfacicBody);
  const int shells = it.GetNbShells();
  // Every shell must be surfacic: a body with 3 shells of which 2 are surfacic is refused, and so
  // is a body with none.
  if (shells < 1 || it.GetNbSurfacicShells() != shells) KyrSubdBlockThrowInternalError();
  while (KyrVqShell* shell = it.NextSurfacicShell()) _Shells.Add(shell);

  // One wire is added per splitting body, in the same order, so entry i of _Wires belongs to entry
  // i of _SplittingBodies. Code that changes one array must keep the other in step.
  for (int i = 0; i < _SplittingBodies->GetCount(); ++i) {
    KyrVqBody* body = (*_SplittingBodies)[i];
    if (!body) KyrSubdBlockThrowInternalError();
    KyrVqBodyIterator wires(body);
    // Takes the first wire the iterator gives; that a body holds exactly one wire is checked
    // elsewhere, not here.
    _Wires.Add(wires.NextWire());
  }
}

KyrTopSplitShellByWiresOrx::~KyrTopSplitShellByWiresOrx() {
  // An error cannot leave a destructor: the broken states are reported, not thrown.
  if (!GetFactory()) KyrOrxnull(__FILE__, __LINE__);
  // Comes first, while the operator still has its fields, since it receives the operator itself.
  KyrFailedRunLeftovers::DropErrorLocationsOf(this);
  delete _SplittingBodies;
  _SplittingBodies = nullptr;
  // The bodies are merely forgotten, whereas the array that listed the splitting bodies was
  // deleted above.
  _SurfacicBody = nullptr;
  _ResultBody = nullptr;
  // The table is owned on three levels: each row and each edge array inside it are deleted,
  // innermost first, but the edges themselves are not. A null row is skipped.
  for (int i = 0; i < _BoundingEdgesTable.GetCount(); ++i) {
    KyrSubdArrayArrayVqEdgePP* row = _BoundingEdgesTable[i];
    if (!row) continue;
    for (int j = 0; j < row->GetCount(); ++j) delete (*row)[j];
    delete row;
  }
  for (int i = 0; i < _NewShellEdges.GetCount(); ++i) {
    // A null entry is reported and the loop goes on; deleting null does nothing.
    if (!_NewShellEdges[i]) KyrOrxnull(__FILE__, __LINE__);
    delete _NewShellEdges[i];
  }
  // The tool is a clone made by SetExtrapolTool and is given back with Release, not delete.
  if (_ExtrapolTool) _ExtrapolTool->Release();
  delete _OrientationTable;
  delete _ReferenceOrientationTable;
  delete _WorkJournal;
}

const char* KyrTopSplitShellByWiresOrx::GetOperatorId() const { return kOperatorId; }

KyrBody* KyrTopSplitShellByWiresOrx::GetResult() { return KyrTopOperator::GetResult(); }

void KyrTopSplitShellByWiresOrx::SetExtrapolTool(KyrBaseUnknown* object) {
  // A failed cast yields null, so passing an object of another kind also drops the tool held
  // before.
  SetExtrapolTool(dynamic_cast<KyrExtrapolTool*>(object));
}

void KyrTopSplitShellByWiresOrx::SetExtrapolTool(KyrExtrapolTool* tool) {
  if (_ExtrapolTool) _ExtrapolTool->Release();
  _ExtrapolTool = tool ? tool->Clone() : nullptr;
}

void KyrTopSplitShellByWiresOrx::SetOrientationTable(SplitShellByWires_OrientationTable* table) {
  // Setting the table already held must not delete it, or the operator would keep a dangling
  // pointer. Passing null deletes the held table and leaves none.
  if (table != _OrientationTable) delete _OrientationTable;
  _OrientationTable = table;
}

void KyrTopSplitShellByWiresOrx::SetWorkJournal(KyrOrxJournalList* journal) {
  // The same guard as for the orientation table: handing back the current journal keeps it alive.
  if (journal != _WorkJournal) delete _WorkJournal;
  _WorkJournal = journal;
}

// The saved list has a fixed order: surfacic body, splitting bodies, then result bodies. The
// results are gathered even when debug is null; just the final save is skipped.
void KyrTopSplitShellByWiresOrx::SaveInputsAndResults(KyrVq_NOrx* debug) {
  if (!_SplittingBodies || !_SurfacicBody) KyrSubdBlockThrowInternalError();
  KyrListPtrKyrIOrxObject objects;
  objects.Append(Itf(_SurfacicBody));
  for (int i = 0; i < _SplittingBodies->GetCount(); ++i) {
    KyrVqBody* body = (*_SplittingBodies)[i];
    if (!body) KyrSubdBlockThrowInternalError();
    objects.Append(Itf(body));
  }
  KyrListPtrKyrBody results;
  GetResultBodies(results, nullptr);
  // This list counts from 1, unlike the engine arrays above, which count from 0; with 2 results
  // the loop reads entries 1 and 2.
  for (int i = 1; i <= results.Size(); ++i) objects.Append(results[i]);
  if (debug) debug->SaveObjects(objects, "SplitShellByWires");
}

void KyrTopSplitShellByWiresOrx::RequireDefinitionOfInputAndOutputObjects() {
  if (!_SurfacicBody) KyrSubdBlockThrowInternalError();
  // The surfacic body is declared ahead of the splitting bodies, and the base's declaration runs
  // last, once all these inputs are added.
  AddInputBody(Itf(_SurfacicBody), KyrTopCheckJournalType(33));
  if (_SplittingBodies)
    for (int i = 0; i < _SplittingBodies->GetCount(); ++i) {
      KyrVqBody* body = (*_SplittingBodies)[i];
      if (!body) KyrSubdBlockThrowInternalError();
      AddInputBody(Itf(body), KyrTopCheckJournalType(32));
    }
  KyrTopOperator::RequireDefinitionOfInputAndOutputObjects();
}

// Missing inputs leave their line blank, but a null entry among the splitting bodies throws, which
// cuts the dump short after the lines already written.
void KyrTopSplitShellByWiresOrx::Dump(KyrOrxOutput& out) {
  KyrTopOperator::Dump(out);
  out << " KyrTopSplitShellByWiresOrx \n";
  out << "  Splitting Bodies: ";
  if (_SplittingBodies)
    for (int i = 0; i < _SplittingBodies->GetCount(); ++i) {
      KyrVqBody* body = (*_SplittingBodies)[i];
      if (!body) KyrSubdBlockThrowInternalError();
      out << body->GetPersistentTag() << " ";
    }
  out << "\n";
  out << "  Surfacic Body: ";
  if (_SurfacicBody) out << _SurfacicBody->GetPersistentTag();
  out << "\n";
  // This is not a stored option: it reads TRUE exactly when a tool is held.
  out << "  ExtrapolMode: " << YesNo(_ExtrapolTool != nullptr) << "\n";
  out << "  ComputeOrientations: " << YesNo(_ComputeOrientations) << "\n";
  out << "  StopExtrapolationsAtFirstIntersection: "
      << YesNo(_StopExtrapolationsAtFirstIntersection) << "\n";
  out << "  ForceCode special level: " << _ForceCodeSpecialLevel << "\n";
  out << "  ComputeShellWireInclusion: " << YesNo(_ComputeShellWireInclusion) << "\n";
  out << "  CheckWiresAreCompletelySplitting: " << YesNo(_CheckWiresAreCompletelySplitting) << "\n";
}
