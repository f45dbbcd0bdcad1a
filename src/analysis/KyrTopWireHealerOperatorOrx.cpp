// The wire healer's implementation: the engine's wire healer on the one wire of a body.

#include "KyrTopWireHealerOperatorOrx.h"

#include "KyrBody.h"
#include "KyrDomain.h"
#include "KyrError.h"
#include "KyrExtTopOperator.h"
#include "KyrGeoFactory.h"
#include "KyrHealerOperatorSteps.h"
#include "KyrListTypes.h"
#include "KyrOrxContainer.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTopCheckJournalType.h"
#include "KyrTopData.h"
#include "KyrVqBody.h"
#include "KyrVqBodyIterator.h"
#include "KyrVqWire.h"

namespace {

// Runs the engine's wire healer on the single wire of one body and puts the healed wire in a new
// body of the factory. The constructor resolves the body to heal, SetDetectDeadEnd sets the one
// option, and RunOperator checks the body, hands the result body and the journal to the engine
// through the session's parameters, then calls the healer. The input body is not owned, so
// destruction only forgets it.
constexpr const char* kCacheLabel = "KyrTopWireHealerOperatorOrx";

}  // namespace

KyrTopWireHealerOperatorOrx::KyrTopWireHealerOperatorOrx(KyrGeoFactory* factory,
                                                         const KyrTopData* data, KyrBody* body)
    : KyrTopWireHealerOperator(factory, data,
                               new KyrHealerOperatorRun<KyrTopWireHealerOperatorOrx>()) {
  _BodyToHeal = KyrHealerOperatorSteps::BodyToHeal(factory, body);
}

KyrTopWireHealerOperatorOrx::~KyrTopWireHealerOperatorOrx() { _BodyToHeal = nullptr; }

void KyrTopWireHealerOperatorOrx::RequireDefinitionOfInputAndOutputObjects() {
  // Without a body to heal nothing is declared here; RunOperator raises the error for that case.
  if (_BodyToHeal)
    AddInputBody(static_cast<KyrBody*>(_BodyToHeal->GetInterface()),
                 KyrTopCheckJournalType_CopyMode);
  KyrTopOperator::RequireDefinitionOfInputAndOutputObjects();
}

void KyrTopWireHealerOperatorOrx::SetDetectDeadEnd(int on) {
  if (on != 0 && on != 1) KyrSubdBlockThrowInternalError();
  // The caller passes 0 or 1 but the field holds 1 or -1: 0 becomes -1, which RunOperator casts to
  // KyrSubdBoolean for the healer.
  _DetectDeadEnd = on == 1 ? 1 : -1;
}

int KyrTopWireHealerOperatorOrx::RunOperator() {
  KyrGeoFactory* factory = GetFactory();
  if (!factory || !_BodyToHeal) KyrSubdBlockThrowInternalError();
  KyrBody* made = factory->CreateBody(1, "", __FILE__, __LINE__);
  KyrVqBody* result = made ? KyrOrxTopologyImpl::GetImplementVqBody(made) : nullptr;
  if (!result) KyrSubdBlockThrowInternalError();
  int wires = 0;
  {
    // Counting runs this iterator to its end, so the wire itself is fetched later by a fresh one.
    KyrVqBodyIterator it(_BodyToHeal);
    while (it.NextWire()) ++wires;
  }
  KyrHealerOperatorSteps::RefuseUnlessOne(wires, result);
  KyrHealerOperatorSteps::DumpBodyToHeal("KyrTopWireHealerOperatorOrx", _BodyToHeal);

  KyrSoftwareConfiguration* configuration = GetSoftwareConfiguration();
  KyrTopData data(configuration, GetJournal());
  KyrHealerOperatorSteps::Session session;
  try {
    KyrSubdParameters* parameters = &session.Parameters();
    KyrVqWire* wire = nullptr;
    {
      KyrVqBodyIterator it(_BodyToHeal);
      wire = it.NextWire();
    }
    if (!wire || !wire->IsFrozen()) KyrSubdBlockThrowInternalError();
    parameters->_ContainerBody = result;
    parameters->_Journal = GetJournal();
    parameters->_WireHealing = 1;
    parameters->_HealingSwitch = 1;
    parameters->SetConfiguration(configuration);
    _BodyToHeal->EnsureInverseCache(_BodyToHeal, kCacheLabel, 0);
    KyrVqBody* healed = nullptr;
    wire->Healer(healed, static_cast<KyrSubdBoolean>(_DetectDeadEnd), KyrSubdBooleanFalse);
    if (!healed) KyrSubdBlockThrowInternalError();
    healed->Completed(1, "KyrTopWireHealerOperatorOrx::Run", &data);
    SetResult(static_cast<KyrBody*>(healed->GetInterface()));
    session.Close(nullptr);
  } catch (KyrError& error) {
    // Same order as on success: the session is closed first, here with the error, and the
    // collector is freed last. In between, the new body leaves the factory, so a failed run leaves
    // no half-built result there.
    session.Close(&error);
    if (KyrOrxContainer* container = result->GetContainer()) container->Remove(result);
    session.FreeCollector();
    throw;
  }
  session.FreeCollector();
  return 0;
}
