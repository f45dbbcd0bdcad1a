/*
 * Keeps an ordered list of operator units and reruns them as a chain. A rebuild looks up each
 * unit's output body among the inputs of the units and stores a link for each match; a full run
 * rebuilds these links, then hands the link table to the active units in list order. Units and
 * links are owned here, while bodies and the factory are merely pointed to. The current chain and
 * the list of active chains are process-wide, and a chain leaves both when it is destroyed.
 */
#include "KyrOrxChain.h"

#include <string>

#include "KyrBody.h"
#include "KyrGeoFactory.h"
#include "KyrOrxFunctionRegistry.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxUnit.h"
#include "KyrOrxnull.h"

namespace {

// The active chains (not owned) and the current chain: process-wide, one thread.
KyrListPtrOf<KyrOrxChain>& ActiveChains() {
  static KyrListPtrOf<KyrOrxChain> chains;
  return chains;
}

int TagOf(KyrBody* body) {
  KyrOrxObject* impl = body ? body->GetImpl() : nullptr;
  return impl ? impl->GetPersistentTag() : 0;
}

// Walks from the end because a removal shifts the positions after it: in A, null, null, B the
// places 3 and 2 go in turn and A, B remain.
void RemoveEmptyPlaces(KyrListPtrKyrOrxUnit& units) {
  for (int i = units.Size(); i >= 1; --i)
    if (!units[i]) units.RemovePosition(i);
}

}  // namespace

KyrOrxChain* KyrOrxChain::_Current = nullptr;

// ---------------------------------------------------------------------------------------------
// Links

KyrOrxChainLinkManager::~KyrOrxChainLinkManager() { RemoveAll(); }

void KyrOrxChainLinkManager::AddNewLink(KyrOrxUnit* producer, KyrBody* body,
                                        KyrOrxUnit* consumer) {
  if (!producer || !body || !consumer) KyrOrxnull(__FILE__, __LINE__);
  links_.Append(new Link{body, producer, consumer, body});
}

// Links made on one body share their new result, since UpdateLinksWithNewResult changes them
// together, so the first match is enough. A link not updated yet answers the body itself, which
// GetNewBodies treats as not replaced.
KyrBody* KyrOrxChainLinkManager::GetNewBody(KyrBody* body) const {
  for (int i = 1; i <= links_.Size(); ++i) {
    const auto* link = static_cast<const Link*>(links_[i]);
    if (link->bodyResult == body) return link->newResult;
  }
  return nullptr;
}

void KyrOrxChainLinkManager::GetUnitPrerequisits(KyrOrxUnit* unit,
                                                 KyrListPtrKyrOrxUnit& units) const {
  if (!unit) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  for (int i = 1; i <= links_.Size(); ++i) {
    const auto* link = static_cast<const Link*>(links_[i]);
    if (link->unitToLink == unit) units.Append(link->unitResult);
  }
}

// Matches on the output the link was made with, which stays fixed, so the caller must keep passing
// that body: after B to C, a call B to D leaves D as the new result, while C to D changes just the
// links made on C itself.
void KyrOrxChainLinkManager::UpdateLinksWithNewResult(KyrBody* oldBody, KyrBody* newBody) {
  if (!oldBody || !newBody) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  for (int i = 1; i <= links_.Size(); ++i) {
    auto* link = static_cast<Link*>(links_[i]);
    if (link->bodyResult == oldBody) link->newResult = newBody;
  }
}

void KyrOrxChainLinkManager::RemoveAll() {
  for (int i = 1; i <= links_.Size(); ++i) delete static_cast<Link*>(links_[i]);
  links_.RemoveAll();
}

const KyrOrxChainLinkManager::Link* KyrOrxChainLinkManager::GetLink(int position) const {
  if (position < 1 || position > links_.Size()) return nullptr;
  return static_cast<const Link*>(links_[position]);
}

void KyrOrxChainLinkManager::Dump(KyrOrxOutput& out, int) const {
  static const std::string separator = " " + std::string(56, '=');
  out << " KyrOrxChainLinkManager " << "\n";
  out << separator << "\n";
  out << " Nbr de liens : " << links_.Size() << "\n";
  for (int i = 1; i <= links_.Size(); ++i) {
    const auto* link = static_cast<const Link*>(links_[i]);
    out << " Body Result : " << TagOf(link->bodyResult) << " /";
    out << " Unit Result : " << (link->unitResult ? link->unitResult->GetId() : 0) << " /";
    out << " Unit To Link : " << (link->unitToLink ? link->unitToLink->GetId() : 0) << " /";
    out << " New  Result : " << TagOf(link->newResult) << "\n";
    out << separator << "\n";
  }
}

// ---------------------------------------------------------------------------------------------
// Chain

KyrOrxChain::KyrOrxChain(KyrGeoFactory* factory) : factory_(factory) {}

KyrOrxChain::~KyrOrxChain() {
  for (int i = 1; i <= units_.Size(); ++i) {
    delete units_[i];
    units_[i] = nullptr;
  }
  units_.RemoveAll();
  factory_ = nullptr;
  inactiveCount_ = 0;
  links_.RemoveAll();
  // A chain that goes away must not stay current nor active: the process-wide lists would point
  // at freed memory.
  if (_Current == this) _Current = nullptr;
  // Leaving the list this way keeps the other active chains and the recording mode as they are;
  // SetCurrentKyrOrxChain(nullptr) would reset both.
  RemoveActiveKyrOrxChain(this);
}

void KyrOrxChain::Append(KyrOrxUnit* unit) {
  if (!unit) return;
  unit->SetId(units_.Size() + 1);
  units_.Append(unit);
}

KyrOrxUnit* KyrOrxChain::GetUnit(int position) const {
  if (position < 1 || position > units_.Size()) return nullptr;
  return units_[position];
}

int KyrOrxChain::GetUnitIndex(const KyrOrxUnit* unit) const {
  if (!unit) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  return units_.Locate(unit);
}

// Searches backwards so that an operator recorded at positions 2 and 5 answers the unit at 5.
KyrOrxUnit* KyrOrxChain::GetUnitForOperator(const KyrTopOperator* op) const {
  if (!op) return nullptr;
  for (int i = units_.Size(); i >= 1; --i)
    if (units_[i] && units_[i]->GetRecordedOp() == op) return units_[i];
  return nullptr;
}

void KyrOrxChain::GetPrec(KyrOrxUnit* unit, KyrListPtrKyrOrxUnit& units) const {
  links_.GetUnitPrerequisits(unit, units);
}

// Appends one entry per body, nulls included, so the order of the operator's inputs is kept: A,
// null, B with A replaced by C adds C, null, B.
void KyrOrxChain::GetNewBodies(const KyrListPtrKyrBody& bodies,
                               KyrListPtrKyrBody& newBodies) const {
  for (KyrBody* body : bodies) {
    KyrBody* newBody = body ? links_.GetNewBody(body) : nullptr;
    newBodies.Append(newBody && newBody != body ? newBody : body);
  }
}

unsigned int KyrOrxChain::GetSessionIdentifier() const {
  if (!factory_) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  // The platform has no debug service that numbers factories.
  return 0;
}

void KyrOrxChain::Inactivate(KyrOrxUnit* unit) {
  if (!unit || units_.Locate(unit) == 0) return;
  if (!unit->IsActive()) return;  // counted once
  unit->SetInactive();
  ++inactiveCount_;
}

void KyrOrxChain::DeleteInactiveUnits() {
  for (int i = 1; i <= units_.Size(); ++i) {
    if (units_[i] && !units_[i]->IsActive()) {
      delete units_[i];
      // The place stays empty until the loop is over, so that the positions still to visit do not
      // move.
      units_[i] = nullptr;
    }
  }
  RemoveEmptyPlaces(units_);
  inactiveCount_ = 0;
  // The links may name the deleted units.
  links_.RemoveAll();
}

KyrOrxUnit* KyrOrxChain::CreateUnitFromName(const char*) {
  KyrOrxnull(__FILE__, __LINE__);
  return nullptr;
}

KyrOrxUnit* KyrOrxChain::CreateUnitFromStream(KyrOrxStream&) {
  KyrOrxnull(__FILE__, __LINE__);
  return nullptr;
}

// Replacements noted in the old links are lost: each new link starts with the producer's present
// output as its own new result.
void KyrOrxChain::Reset() {
  if (links_.Size() > 0) links_.RemoveAll();
  BuildLinksBetweenUnits();
}

void KyrOrxChain::GetUnitsUsingBody(KyrBody* body, KyrListPtrKyrOrxUnit& units) const {
  for (KyrOrxUnit* unit : units_) {
    if (!unit) continue;
    KyrListPtrKyrBody inputs;
    unit->GetInputBodies(inputs);
    // Locate just tells whether the body is present, so a unit that takes it twice is added once
    // and gets one link.
    if (inputs.Locate(body) != 0) units.Append(unit);
  }
}

// Bodies are matched by pointer, and inactive units are linked too. If unit 1 outputs B and units
// 2 and 3 take it, the links are {B, 1, 2, B} and {B, 1, 3, B}, and GetPrec on unit 3 then answers
// unit 1. The links must be empty on entry, as Reset ensures, or they would be doubled.
void KyrOrxChain::BuildLinksBetweenUnits() {
  KyrOrxOutput::GetOut() << " KyrOrxChain :: Build" << "\n";
  for (KyrOrxUnit* producer : units_) {
    KyrBody* output = producer ? producer->GetOutput() : nullptr;
    if (!output) continue;
    KyrListPtrKyrOrxUnit consumers;
    GetUnitsUsingBody(output, consumers);
    for (KyrOrxUnit* consumer : consumers) links_.AddNewLink(producer, output, consumer);
  }
}

// A non-zero result does not stop the chain: results 0, 5, 7 run all three units and answer 5.
// List order matters, because a producer has to run before its consumers for them to find its new
// result in the links.
long KyrOrxChain::Run(unsigned char flag) {
  Reset();
  long first = 0;
  for (KyrOrxUnit* unit : units_) {
    if (!unit || unit->GetType() == 0 || !unit->IsActive()) continue;
    const long result = unit->Run(&links_, flag);
    if (first == 0) first = result;
  }
  return first;
}

// Does not call Reset, so replacements left in the links by earlier runs still reach this unit.
// Before the first Reset the links are empty.
long KyrOrxChain::Run(int position, unsigned char flag) {
  KyrOrxUnit* unit = GetUnit(position);
  if (!unit || unit->GetType() == 0 || !unit->IsActive()) return 0;
  return unit->Run(&links_, flag);
}

void KyrOrxChain::SetFactory(KyrGeoFactory* factory) {
  if (factory == factory_) return;
  factory_ = factory;
}

void KyrOrxChain::GetLinkedGeometry(KyrListPtrKyrIOrxObject& objects) {
  for (KyrOrxUnit* unit : units_)
    if (unit) unit->GetLinkedGeometry(objects);
}

void KyrOrxChain::SetlinkedObjects() { KyrOrxnull(__FILE__, __LINE__); }

void KyrOrxChain::Dump(KyrOrxOutput& out, int mode) {
  static const std::string rule(61, '=');
  out << "\n";
  out << rule << "\n" << rule << "\n";
  out << " KyrOrxChain " << "\n";
  out << " Factory = " << static_cast<const void*>(factory_) << "\n";
  out << " Nbr d'operations : " << units_.Size() << "\n";
  for (int i = 1; i <= units_.Size(); ++i)
    if (units_[i]) units_[i]->Dump(out, i, mode);
  out << "\n";
  links_.Dump(out, mode);
  out << rule << "\n" << rule << "\n";
  out << "\n";
}

KyrOrxChain* KyrOrxChain::GetCurrentKyrOrxChain() { return _Current; }

void KyrOrxChain::SetCurrentKyrOrxChain(KyrOrxChain* chain) {
  KyrListPtrOf<KyrOrxChain>& active = ActiveChains();
  if (chain) {
    if (_Current && _Current != chain)
      KyrOrxOutput::GetOut() << "KyrOrxChain::SetCurrentKyrOrxChain : new current chain will be "
                                "activated"
                             << "\n";
    _Current = chain;
    // Raises the mode just from 0, so that a mode of 2, which KyrOrxWriteChainRecord needs,
    // survives a change of chain.
    if (KyrOrxChainRecordParams::GetMode() == 0) KyrOrxChainRecordParams::SetMode(1);
    if (active.Locate(chain) == 0) active.Append(chain);
    return;
  }
  // With a current chain, passing null ends recording for the whole process: the mode drops to 0
  // and the other chains stop being active too, though none is deleted. Without a current chain
  // nothing changes, not even the mode.
  if (!_Current) return;
  KyrOrxChainRecordParams::SetMode(0);
  active.RemoveAll();
  _Current = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Active chains

void GetAllActiveKyrOrxChain(KyrListPtrOf<KyrOrxChain>* chains) {
  if (!chains) return;
  chains->Append(ActiveChains());
}

void RemoveActiveKyrOrxChain(KyrOrxChain* chain) {
  if (!chain) return;
  ActiveChains().RemoveValue(chain);
}

// Leaves _Current as it is, so a chain can be current without being active until it is set again.
void ResetAllActiveKyrOrxChain() { ActiveChains().RemoveAll(); }

KyrOrxChain* KyrCreateOrxChain(KyrGeoFactory* factory) {
  // Looked up at each call: an entry registered, replaced or removed later is seen.
  auto create = reinterpret_cast<KyrCreateOrxTopoChainFunction>(
      KyrOrxFunctionRegistry::Find("KyrTopologicalOperators", "KyrCreateOrxTopoChain"));
  return create ? create(factory) : nullptr;
}
