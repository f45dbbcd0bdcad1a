/*
 * Takes the skins collected from two operands through a disconnect engine and turns the resulting
 * cells into volumes. Run calls the operator's hooks in a fixed order: options, operands, sorting
 * of the skins, a last check, then the engine. Sorting fills _EngineSkins, the one list from which
 * connectors, skin cells and connections are later made. RunEngine then disconnects inside a
 * session of its own, gets cell compositions from the operator and has a result volume made from
 * each. Compositions, connectors and flatten candidates last for one engine run, while skins,
 * volumes and the engine itself stay until they are replaced, reset or destroyed with the caller.
 */
#include "KyrDisco3DEngineCaller.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCreateTopCreateDomains.h"
#include "KyrDisco3DAssocSkinBoolori.h"
#include "KyrDisco3DCellCompo.h"
#include "KyrDisco3DConnector.h"
#include "KyrDisco3DEngine.h"
#include "KyrDisco3DSkin.h"
#include "KyrDisco3DUtilities.h"
#include "KyrDisco3DVol.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxDiagnosis.h"
#include "KyrOrxFatal.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrRawColl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayDisco3DConnectorP.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdEdge.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdFace.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrTopData.h"
#include "KyrTopOpInError.h"
#include "KyrTopToolsCreateDomains.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"

namespace {
// The catalogue of the operation errors of the disconnection.
const char* const kCatalog = "KyrTopologicalObjects";
}  // namespace

// Both pointers are borrowed: the destructor only forgets them, so they must outlive the caller's
// runs.
KyrDisco3DEngineCaller::KyrDisco3DEngineCaller(const KyrSoftwareConfiguration* configuration,
                                               KyrGeoFactory* factory)
    : _Config(configuration), _Factory(factory) {}

KyrDisco3DEngineCaller::~KyrDisco3DEngineCaller() {
  _Config = nullptr;
  _Factory = nullptr;
  // The engine was handed the skins through AddSkinCell, so it is deleted while they still exist.
  delete _Engine;
  _Engine = nullptr;
  // Skins first: each takes its links out of its volumes.
  for (int i = 0; i < _Skins.GetCount(); ++i) delete _Skins[i];
  for (int i = 0; i < _Vols.GetCount(); ++i) delete _Vols[i];
  _Skins.Reset();
  _Vols.Reset();
  _EngineSkins.Reset();
  delete _FlattenCandidates;
  _FlattenCandidates = nullptr;
  // A destructor raises nothing: a missing connector is only skipped here.
  if (_Connectors)
    for (int i = 0; i < _Connectors->GetCount(); ++i) delete (*_Connectors)[i];
  delete _Connectors;
  _Connectors = nullptr;
  // The body is not deleted here, whether it came from SetResultBody or was made through the
  // factory; only the pointer is dropped.
  _ResultBody = nullptr;
}

// Unlike the destructor, this raises an internal error on a null entry. Having no array at all is
// fine, which lets EndEngineRun call it after a run that failed before the connectors were made.
void KyrDisco3DEngineCaller::DestroyConnectors() {
  if (!_Connectors) return;
  for (int i = 0; i < _Connectors->GetCount(); ++i) {
    if (!(*_Connectors)[i]) KyrSubdBlockThrowInternalError(0x2000d);
    delete (*_Connectors)[i];
  }
  delete _Connectors;
  _Connectors = nullptr;
}

// Removes `skin` from `skins`; it must be there.
static void TakeOut(KyrSubdArrayDisco3DSkinP& skins, KyrDisco3DSkin* skin) {
  if (skins.Remove(skin) < 0) KyrSubdBlockThrowInternalError();
}

// Each pass empties one group of two to four skins: a skin, its twin of the other boundary, and
// the flat partner either may have. When just one side has a flat partner, the twin on that side
// is kept whatever its operand. Example: for A, its flat partner P and its twin B, popping B gives
// s = B, no f, t = A and u = P, so A is kept while B and P are dropped.
void KyrDisco3DEngineCaller::SplitBoundarySkins(KyrSubdArrayDisco3DSkinP& boundary,
                                                KyrSubdArrayDisco3DSkinP& kept,
                                                KyrSubdArrayDisco3DSkinP& dropped) {
  while (boundary.GetCount() > 0) {
    KyrDisco3DSkin* s = boundary[boundary.GetCount() - 1];
    boundary.RemoveByIndex(boundary.GetCount() - 1);
    if (!s) KyrSubdBlockThrowInternalError(0x2000d);
    KyrDisco3DSkin* f = s->_FlatSkinSameOp;
    // Every member found through a link is taken out of the array at once, so no group is met
    // twice. A linked skin that is not in the array is an internal error.
    if (f) TakeOut(boundary, f);
    if (!s->_BdrySkin) {
      if (!f || !f->_BdrySkin) KyrSubdBlockThrowInternalError();
      // The popped skin was the flat partner, which has no twin link of its own. After the swap s
      // carries the link to the twin and f is the partner to drop.
      std::swap(s, f);
    }
    KyrDisco3DSkin* t = s->_BdrySkin;
    TakeOut(boundary, t);
    KyrDisco3DSkin* u = t->_FlatSkinSameOp;
    if (u) TakeOut(boundary, u);
    // Of the twins, the skin of operand 1 reaches the engine.
    auto byOperand = [&]() {
      kept.Add(s->_Operand == 1 ? s : t);
      dropped.Add(s->_Operand == 1 ? t : s);
    };
    if (!f && u) {
      kept.Add(t);
      dropped.Add(s);
      dropped.Add(u);
    } else if (f && !u) {
      kept.Add(s);
      dropped.Add(t);
      dropped.Add(f);
    } else if (f && u) {
      // With a flat partner on both sides neither twin has precedence, so the partners go and the
      // operand decides, as for a plain pair.
      dropped.Add(f);
      dropped.Add(u);
      byOperand();
    } else {
      byOperand();
    }
  }
}

void* KyrDisco3DEngineCaller::GetRemovedGeometry() { KyrSubdBlockThrowInternalError(); }

void KyrDisco3DEngineCaller::ResetCollections() {
  // The caller owns what an earlier collection made: it goes before the counts start again
  // (skins first: each takes its links out of its volumes).
  for (int i = 0; i < _Skins.GetCount(); ++i) delete _Skins[i];
  for (int i = 0; i < _Vols.GetCount(); ++i) delete _Vols[i];
  _Vols.Reset();
  _Skins.Reset();
  _EngineSkins.Reset();
  if (_FlattenCandidates) _FlattenCandidates->Reset();
  if (_Connectors) {
    for (int i = 0; i < _Connectors->GetCount(); ++i) delete (*_Connectors)[i];
    _Connectors->Reset();
  }
}

// The copy holds the same skin pointers as _Skins, so they dangle once ResetCollections or the
// destructor has deleted the skins.
KyrSubdArrayDisco3DSkinP* KyrDisco3DEngineCaller::CopySkins() const {
  if (_Skins.GetCount() == 0) return nullptr;
  auto* copy = new KyrSubdArrayDisco3DSkinP(_Skins.GetCount());
  copy->Concat(_Skins);
  return copy;
}

void KyrDisco3DEngineCaller::InitLevel() {
  const int level = _Config ? _Config->GetOrxLevel("Disco3D_Versionning_Variables")
                            : KyrSoftwareConfiguration::GetCurrentLevel();
  _Level = static_cast<int16_t>(level);
}

bool KyrDisco3DEngineCaller::IsSwitchActive(const char* name, int defaultThreshold) {
  // The forced levels are read once per process and per name.
  static std::mutex guard;
  static std::map<std::string, int> forced;
  int threshold;
  {
    // The lock covers the lookup and the insertion, since the map is shared by all callers in the
    // process. The raw value is stored, before the default is applied, so two calls may give
    // different defaults for one name.
    std::lock_guard<std::mutex> lock(guard);
    auto found = forced.find(name);
    if (found == forced.end()) found = forced.emplace(name, Get_BOO_Versionning_OrxLevel(name)).first;
    threshold = found->second;
  }
  // The value -2 stands for no forced level. Example: at level 30 with nothing forced, the
  // threshold becomes 32000 and the switch is off; with 25 forced, 30 >= 25 turns it on.
  if (threshold == -2) threshold = defaultThreshold;
  // A negative level means it has not been read yet, so the first switch asked for reads it and
  // later ones reuse it.
  if (_Level < 0) InitLevel();
  return _Level >= threshold;
}

// The order matters: the flags from SetOptions steer the later steps, and PrepareSkins can only
// sort what PrepareOperands has collected. A false from PrepareOperands or
// CheckBeforeDisconnection ends the run quietly, without a result and without an error.
void KyrDisco3DEngineCaller::Run() {
  SetOptions();
  if (!PrepareOperands()) return;
  PrepareSkins();
  for (int i = 0; i < _Vols.GetCount(); ++i)
    if (!_Vols[i]) KyrSubdBlockThrowInternalError(0x2000d);
  for (int i = 0; i < _Skins.GetCount(); ++i)
    if (!_Skins[i]) KyrSubdBlockThrowInternalError(0x2000d);
  // Operands that were collected but leave no skin for the engine are an error, not an empty
  // result.
  if (_EngineSkins.GetCount() < 1) KyrSubdBlockThrowInternalError();
  if (!CheckBeforeDisconnection()) return;
  RunEngine();
}

void KyrDisco3DEngineCaller::PrepareSkins() {
  // Both arrays are only working lists for the sorting; the skins in them still belong to _Skins.
  std::unique_ptr<KyrSubdArrayDisco3DSkinP> others(new KyrSubdArrayDisco3DSkinP(8));
  std::unique_ptr<KyrSubdArrayDisco3DSkinP> boundary(new KyrSubdArrayDisco3DSkinP(4));
  if (!others || !boundary) KyrOrxnull(__FILE__, __LINE__);
  // The classification distributes the skins into the non-boundary and the boundary ones,
  // pairs the boundary twins and flat partners and attaches the inside skins to their volumes.
  KyrDisco3DUtilities::ClassifyVolumesAndSkins(_Vols, _Skins, *others, *boundary);
  SelectEngineSkins(*others, *boundary);
}

void KyrDisco3DEngineCaller::SelectEngineSkins(KyrSubdArrayDisco3DSkinP& others,
                                               KyrSubdArrayDisco3DSkinP& boundary) {
  for (int i = 0; i < others.GetCount(); ++i) {
    KyrDisco3DSkin* skin = others[i];
    if (!skin) KyrSubdBlockThrowInternalError(0x2000d);
    // A refused skin stays in _Skins and is still owned; it just never reaches the engine or the
    // connectors.
    if (AcceptSkin(skin)) _EngineSkins.Add(skin);
    if (!_FixMissingFlattenSkins) continue;
    if (!skin->_IS) KyrSubdBlockThrowInternalError();
    // Only a skin with exactly one shared face can become a flatten candidate. It is recorded even
    // when AcceptSkin refused it.
    if (skin->_IS->GetSharedFaces().GetCount() != 1) continue;
    if (!_FlattenCandidates) _FlattenCandidates = new KyrSubdArrayDisco3DSkinP(2);
    _FlattenCandidates->Add(skin);
  }
  if (boundary.GetCount() == 0) return;
  KyrSubdArrayDisco3DSkinP kept(4);
  KyrSubdArrayDisco3DSkinP dropped(4);
  // Taken beforehand because SplitBoundarySkins empties the array. Each skin must come out exactly
  // once: a group of three gives one kept and two dropped, and 1 + 2 matches the 3 counted here.
  const int count = boundary.GetCount();
  SplitBoundarySkins(boundary, kept, dropped);
  if (count != kept.GetCount() + dropped.GetCount()) KyrSubdBlockThrowInternalError();
  for (int i = 0; i < kept.GetCount(); ++i) {
    if (!kept[i]) KyrSubdBlockThrowInternalError(0x2000d);
    // The operator is told about each kept skin before it joins the engine's list; the dropped
    // ones are notified after all the kept ones.
    NotifyBoundarySkin(kept[i], true);
    _EngineSkins.Add(kept[i]);
  }
  for (int i = 0; i < dropped.GetCount(); ++i) {
    if (!dropped[i]) KyrSubdBlockThrowInternalError(0x2000d);
    NotifyBoundarySkin(dropped[i], false);
  }
}

void KyrDisco3DEngineCaller::RunEngine() {
  // Declared outside the try so that both the failing and the normal way out can hand it to
  // EndEngineRun.
  KyrListPtrDisco3DCellCompo* compos = nullptr;
  try {
    if (!_Config || !_Factory) KyrOrxnull(__FILE__, __LINE__);
    for (int i = 0; i < _EngineSkins.GetCount(); ++i)
      if (!_EngineSkins[i]) KyrSubdBlockThrowInternalError(0x2000d);
    // A body given through SetResultBody is used as it is. One made here is remembered, so a later
    // run of the same caller adds to the same body unless another is set.
    if (!_ResultBody) {
      KyrBody* body = _Factory ? _Factory->CreateBody(1, "") : nullptr;
      if (!body) KyrSubdBlockThrowInternalError();
      _ResultBody = KyrOrxTopologyImpl::GetImplementVqBody(body);
      if (!_ResultBody) KyrSubdBlockThrowInternalError();
    }

    // The engine of an earlier run is kept until this point, because EndEngineRun does not delete
    // it.
    delete _Engine;
    _Engine = nullptr;
    _Engine = CreateEngine(_ResultBody, _Config);
    if (!_Engine) {
      KyrOrxnull(__FILE__, __LINE__);
      KyrSubdBlockThrowInternalError();
    }
    _Engine->SetOptimisationMode(_OptimisationMode);
    _Engine->SetClientCBPreference(_ClientCBPreference);

    if (_Connectors) KyrSubdBlockThrowInternalError();
    _Connectors = new KyrSubdArrayDisco3DConnectorP(_EngineSkins.GetCount() / 3);
    if (!_Connectors) KyrOrxnull(__FILE__, __LINE__);
    // Connectors are built from _EngineSkins alone, so that list must be final by now. Dropped and
    // refused skins take no part in them.
    KyrDisco3DConnector::CreateConnectors(_EngineSkins, *_Connectors, true, _Config);

    // The missing flat pairs are completed before the contact check, which looks only at skins
    // that have a flat partner.
    if (_FixMissingFlattenSkins && _FlattenCandidates) FixMissingFlattenSkins();
    if (_InaccurateContactCheck) CheckInaccurateContacts();

    for (int i = 0; i < _EngineSkins.GetCount(); ++i) {
      KyrDisco3DSkin* skin = _EngineSkins[i];
      if (!skin) KyrSubdBlockThrowInternalError(0x2000d);
      KyrSkinCell* cell = _Engine->AddSkinCell(skin);
      // A skin may get one cell only. A cell already set, for example by an earlier run on the
      // same skins, is an internal error.
      if (skin->_SkinCell || !cell) KyrSubdBlockThrowInternalError();
      skin->_SkinCell = cell;
    }
    // This must follow the whole loop above: connections are expressed through _SkinCell, and a
    // connector can join any of the declared skins.
    DeclareConnections();

    if (_PreliminaryAddVolumicDiscoCells) {
      _Engine->_Preliminary = 1;
      // The request level is 2 only while the volumes are integrated and is put back to 1 before
      // the disconnection starts.
      _Engine->SetDiscocellCreationCBRequestLevel(2);
      IntegrateVolumes(_Engine);
      _Engine->SetDiscocellCreationCBRequestLevel(1);
    }
    DisconnectInSession();

    compos = BuildCellCompos(_Engine);
    // The marks are set before any volume is made. A null list is accepted here and below, and
    // simply gives no volumes.
    if (_RemoveInsideSkins) RemoveInsideSkins(compos);
    if (compos) {
      if (_SortCompoBySkinNum)
        for (int i = 1; i <= compos->Size(); ++i)
          if ((*compos)[i]) (*compos)[i]->SortSkins();
      if (_SortTheVolumes) {
        // These lists count from 1, unlike the arrays, which count from 0. Every composition is
        // put in order internally before the list itself is sorted.
        for (int i = 1; i <= compos->Size(); ++i)
          if ((*compos)[i]) (*compos)[i]->SortAll();
        compos->QuickSort(&KyrDisco3DCellCompo::Compare);
      }
      // A composition leaves the list only once its volume is made: a failure leaves it to the
      // end of the run.
      while (compos->Size() > 0) {
        KyrDisco3DCellCompo* compo = (*compos)[1];
        if (!compo) KyrSubdBlockThrowInternalError();
        CreateCurrentResultVol(compo, _ResultBody, _CreateFullShells != 0);
        // The entry leaves the list before it is deleted, so EndEngineRun can never delete it a
        // second time. With three compositions the head is taken three times, the next one moving
        // up to position 1.
        compos->RemovePosition(1);
        delete compo;
      }
    }
  } catch (KyrError&) {
    // The operator first takes back the volumes already made from earlier compositions; then the
    // working data is freed and the original error goes on to the caller of Run.
    RemoveCurrentResults();
    EndEngineRun(compos);
    throw;
  }
  EndEngineRun(compos);
}

// Runs at the end of good and failed runs alike, so it accepts a null list and a list still
// holding compositions. The engine and the result body are left in place.
void KyrDisco3DEngineCaller::EndEngineRun(KyrListPtrDisco3DCellCompo* compos) {
  if (compos) {
    for (int i = 1; i <= compos->Size(); ++i) delete (*compos)[i];
    delete compos;
  }
  delete _FlattenCandidates;
  _FlattenCandidates = nullptr;
  DestroyConnectors();
}

void KyrDisco3DEngineCaller::DisconnectInSession() {
  auto* session = new KyrSubdSession(KyrSubdBooleanTrue, 0);
  // Read after the session is constructed, so the settings below are made on the parameters in
  // force for this run.
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  // The engine's steps remove the occurrences they discard from the created ones.
  KyrSubdArrayOccurenceP created;
  if (parameters) {
    parameters->SetConfiguration(const_cast<KyrSoftwareConfiguration*>(_Config));
    parameters->_OperationType = KyrSubdOperationCompatible;
    parameters->_OutputOccurences = &created;
  }
  auto close = [&](KyrError* error) {
    // The array is local to this function, so the parameters must stop pointing to it before it
    // goes out of scope. This is why every way out passes through this lambda.
    if (parameters) parameters->_OutputOccurences = nullptr;
    session->SubdCleaner(error);
    delete session;
  };
  try {
    _Engine->Disconnect();
  } catch (KyrError& error) {
    // The cleaner receives the error while it is still being handled; the rethrow comes only after
    // the session is gone.
    close(&error);
    throw;
  } catch (...) {
    // No session outlives a failed run, whatever left it.
    close(nullptr);
    throw;
  }
  close(nullptr);
}

// Needs _SkinCell set on the skins, which RunEngine does just before. Without connectors it
// declares nothing.
void KyrDisco3DEngineCaller::DeclareConnections() {
  if (!_Engine) KyrSubdBlockThrowInternalError();
  std::vector<KyrSkinCell*> cells;
  std::vector<int> flags;
  for (int k = 0; _Connectors && k < _Connectors->GetCount(); ++k) {
    KyrDisco3DConnector* connector = (*_Connectors)[k];
    if (!connector) KyrSubdBlockThrowInternalError(0x2000d);
    const int n = connector->GetNbSkinRefs();
    if (n == 0) KyrSubdBlockThrowInternalError();
    // The two buffers only grow and are shared by all connectors: after one with five references,
    // one with three uses just the first three slots.
    if (n > static_cast<int>(cells.size())) {
      cells.assign(n, nullptr);
      flags.assign(n, 0);
    }
    int at = 0;
    for (int r = 1; r <= connector->_Skins->Size(); ++r) {
      KyrDisco3DAssocSkinBoolori* ref = (*connector->_Skins)[r];
      if (!ref || !ref->_Skin) continue;
      cells[at] = ref->_Skin->_SkinCell;
      // The engine takes 1 and 0 where the references hold 1 and -1, so orientations 1, -1, 1
      // become the flags 1, 0, 1. Another value is an internal error.
      if (ref->_Orientation == 1) flags[at] = 1;
      else if (ref->_Orientation == -1) flags[at] = 0;
      else KyrSubdBlockThrowInternalError();
      ++at;
    }
    _Engine->AddConnection(n, cells.data(), flags.data());
    if (!_SplitClosedConnectors) continue;
    // _Closed is read only when closed connectors are split: 1 adds the same connection again, -1
    // leaves it single, and other values raise an internal error.
    if (connector->_Closed == 1) _Engine->AddConnection(n, cells.data(), flags.data());
    else if (connector->_Closed != -1) KyrSubdBlockThrowInternalError();
  }
}

void KyrDisco3DEngineCaller::CheckInaccurateContacts() {
  for (int i = 0; i < _EngineSkins.GetCount(); ++i) {
    KyrDisco3DSkin* skin = _EngineSkins[i];
    if (!skin) KyrSubdBlockThrowInternalError(0x2000d);
    KyrDisco3DSkin* flat = skin->_FlatSkinSameOp;
    if (!flat) continue;
    // A flat partner is expected to have been dropped in the sorting; finding both skins of a flat
    // pair before the engine is an internal error.
    if (_EngineSkins.Find(flat) >= 0) KyrSubdBlockThrowInternalError();
    KyrSubdArrayDisco3DConnectorP* connectors = skin->_Connectors;
    // Without a connector there is no contact to judge, and the test below would otherwise pass
    // for an empty set.
    if (!connectors || connectors->GetCount() == 0) continue;
    bool everyThick = true;
    for (int k = 0; k < connectors->GetCount() && everyThick; ++k) {
      if (!(*connectors)[k]) KyrSubdBlockThrowInternalError(0x2000d);
      // One connector that does not have more than three sheets is enough to clear the skin, so
      // the loop stops there.
      everyThick = (*connectors)[k]->HasMoreThanThreeSheets();
    }
    if (!everyThick) continue;

    static const char* const kInaccurate = "TopObInBoolInaccurateContact_ERR_4511";
    if (!flat->_IS) KyrSubdBlockThrowInternalError();
    KyrListPtrKyrBody locations;
    KyrListPtrKyrBody inputs;
    // The first shared face is enough to show the place. Without shared faces the error is still
    // raised, with empty location lists.
    if (flat->_IS->GetSharedFaces().GetCount() > 0) {
      KyrVqFace* shown = nullptr;
      KyrVqBody* copy = nullptr;
      KyrBody* input = nullptr;
      KyrSubdFace::ExtractInBody(flat->_IS->GetSharedFaces()[0], &shown, &copy, &input);
      if (!copy) KyrSubdBlockThrowInternalError();
      locations.Append(static_cast<KyrBody*>(copy->GetInterface()));
      inputs.Append(input);
    }
    auto* diagnosis = new KyrOrxDiagnosis(kInaccurate, kCatalog);
    diagnosis->SetLocationWithInputBodies(locations, inputs);
    KyrTopOpInError error(kInaccurate, kCatalog);
    error.AddDiagnosis(diagnosis);
    throw error;
  }
}

void KyrDisco3DEngineCaller::RemoveInsideSkins(KyrListPtrDisco3DCellCompo* compos) {
  for (int i = 1; compos && i <= compos->Size(); ++i) {
    KyrDisco3DCellCompo* compo = (*compos)[i];
    if (!compo || !compo->_InsideSkins) continue;
    for (int k = 0; k < compo->_InsideSkins->GetCount(); ++k) {
      KyrDisco3DSkin* skin = (*compo->_InsideSkins)[k];
      if (!skin) KyrSubdBlockThrowInternalError(0x2000d);
      // A skin without an intersection skin has nothing to mark and is passed over, whereas a null
      // skin is an internal error.
      if (!skin->_IS) continue;
      skin->_IS->SetPropagPosiVs3DDisco(KyrSubdPositionRemove);
      skin->_IS->SetAction(KyrSubdPositionRemove);
    }
  }
}

// ---- Compositions of the disconnect cells ----------------------------------------------------

KyrDisco3DCellCompo* KyrDisco3DEngineCaller::buildDiscoResult(KyrDisco3DEngine* engine) {
  if (!engine || !engine->_ExteriorCell) KyrSubdBlockThrowInternalError();
  // The exterior cell's first two skin cells are the engine's own closing ones.
  return buildDiscoResult(engine, engine->_ExteriorCell, 2);
}

// Gathers the skins of one cell with their domain and orientation; the caller owns the result. A
// null cell without skin cells gives null, a real cell without any is an internal error. When
// firstIndex equals the number of skin cells, the composition comes back empty rather than null.
KyrDisco3DCellCompo* KyrDisco3DEngineCaller::buildDiscoResult(KyrDisco3DEngine* engine,
                                                              KyrDisconnectCell* cell,
                                                              int firstIndex) {
  if (!_ResultBody || !engine) {
    KyrOrxnull(__FILE__, __LINE__);
    if (!engine) return nullptr;
  }
  const int n = engine->GetNumberOfSkinCells(cell);
  if (n == 0) {
    if (cell) KyrSubdBlockThrowInternalError();
    return nullptr;
  }
  auto* compo = new KyrDisco3DCellCompo();
  if (!compo) KyrSubdBlockThrowInternalError();
  compo->_DisconnectCell = cell;
  try {
    for (int i = firstIndex; i < n; ++i) {
      // The lowest accepted value is also the starting one; anything below it is fatal.
      int domain = -2;
      int left = 0;
      KyrSkinCell* skinCell = engine->GetSkinCell(cell, i, domain, left);
      if (!skinCell) {
        KyrOrxnull(__FILE__, __LINE__);
        continue;
      }
      if (domain < -2) KyrOrxFatalError("Error : Illegal component number returned within buildDiscoResult");
      // The client id is cast straight back to a skin, so only skins may be given to AddSkinCell,
      // as RunEngine does.
      auto* skin = static_cast<KyrDisco3DSkin*>(engine->GetSkinCellClientId(skinCell));
      if (!skin) {
        KyrOrxnull(__FILE__, __LINE__);
        continue;
      }
      // A skin hanging inside the cell cannot split it outside the compatible operation.
      if (_OutOfCompatibleSession && domain == -1) ThrowImpossibleSplit(skin);
      compo->AddSkin(domain, skin, left ? 1 : -1);
    }
  } catch (KyrError&) {
    // The caller has not received the composition yet, so it must be freed here before the error
    // goes on.
    delete compo;
    throw;
  }
  return compo;
}

// Builds a body from the boundary edges of the skin so that the error can show where the split
// fails. If that body cannot be made, for instance without a factory, an internal error is raised
// instead of this one.
void KyrDisco3DEngineCaller::ThrowImpossibleSplit(KyrDisco3DSkin* skin) {
  static const char* const kImpossible = "TopObInBoolImpossibleSplit_ERR_4501";
  if (!skin->_IS) KyrSubdBlockThrowInternalError();
  KyrSubdArrayEdgeP boundary(4);
  skin->_IS->CollectBoundaryEdgeCurves(boundary);
  KyrListPtrKyrCell cells;
  for (int k = 0; k < boundary.GetCount(); ++k) {
    if (!boundary[k]) KyrSubdBlockThrowInternalError(0x2000d);
    // Edges without a model cell cannot be shown and are left out of the location.
    if (KyrVqCell* edge = boundary[k]->GetClass())
      cells.Append(static_cast<KyrCell*>(edge->GetInterface()));
  }
  KyrBody* body = _Factory ? _Factory->CreateBody(1, "") : nullptr;
  if (!body) KyrSubdBlockThrowInternalError();
  {
    // The inner block ends the life of the topological data and its lists before the body goes
    // into the diagnosis.
    KyrTopData data(const_cast<KyrSoftwareConfiguration*>(_Config));
    KyrRawCollint orientations;
    KyrListPtrKyrDomain domains;
    KyrTopToolsCreateDomains* tool = KyrCreateTopCreateDomains(body, cells, orientations, &domains, data);
    if (!tool) KyrSubdBlockThrowInternalError();
    tool->Run();
    tool->Release();
    cells.RemoveAll();
    if (KyrVqBody* vq = KyrOrxTopologyImpl::GetImplementVqBody(body))
      vq->Completed(1, "KyrSubdVolume::Create3DGraphObjects()", &data);
  }
  KyrListPtrKyrBody locations;
  locations.Append(body);
  auto* diagnosis = new KyrOrxDiagnosis(kImpossible, kCatalog);
  diagnosis->SetLocationWithInputBodies(locations, KyrListPtrKyrBody());
  KyrTopOpInError error(kImpossible, kCatalog);
  error.AddDiagnosis(diagnosis);
  throw error;
}
