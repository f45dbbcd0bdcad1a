// The face healer's implementation: the engine's boundary healer on the one shell of a body.

#include "KyrTopFaceHealerOperatorOrx.h"

#include "KyrBody.h"
#include "KyrDomain.h"
#include "KyrError.h"
#include "KyrExtTopOperator.h"
#include "KyrGeoFactory.h"
#include "KyrHealerOperatorSteps.h"
#include "KyrListTypes.h"
#include "KyrOrxContainer.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrSubdArrayArrayVqShellPP.h"
#include "KyrSubdArrayFaceP.h"
#include "KyrSubdArrayVqBodyP.h"
#include "KyrSubdArrayVqShellP.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTopCheckJournalType.h"
#include "KyrTopData.h"
#include "KyrVqBody.h"
#include "KyrVqBodyIterator.h"
#include "KyrVqShell.h"
#include "KyrVqSmartBodyDuplicator.h"

namespace {

constexpr const char* kCacheLabel = "TopFaceHealerOperatorOrx";

void FreeGroups(KyrSubdArrayArrayVqShellPP& groups) {
  for (int i = 0; i < groups.GetCount(); ++i) delete groups[i];
  groups.RemoveAllFrom(0);
}

// The engine hands back an untouched shell itself; a shell that lies in a volume of the body to
// heal is frozen there and cannot move to the result's location 3, so the result takes a copy
// of it, located 3 as the engine locates the copies it heals. A skin shell is shared as given.
KyrVqShell* CopyOfUntouched(KyrGeoFactory* factory, const KyrTopData& data, KyrVqShell* shell,
                            KyrVqBody* result) {
  KyrVqShell* copy = nullptr;
  {
    KyrVqSmartBodyDuplicator duplicator(factory, result, result, data);
    copy = dynamic_cast<KyrVqShell*>(shell->SmartDuplicate(result, &duplicator));
  }
  if (!copy) KyrSubdBlockThrowInternalError();
  copy->SetLocation(3);
  return copy;
}

}  // namespace

KyrTopFaceHealerOperatorOrx::KyrTopFaceHealerOperatorOrx(KyrGeoFactory* factory,
                                                         const KyrTopData* data, KyrBody* body)
    : KyrTopFaceHealerOperator(factory, data,
                               new KyrHealerOperatorRun<KyrTopFaceHealerOperatorOrx>()) {
  _BodyToHeal = KyrHealerOperatorSteps::BodyToHeal(factory, body);
}

KyrTopFaceHealerOperatorOrx::~KyrTopFaceHealerOperatorOrx() { _BodyToHeal = nullptr; }

void KyrTopFaceHealerOperatorOrx::RequireDefinitionOfInputAndOutputObjects() {
  if (_BodyToHeal)
    AddInputBody(static_cast<KyrBody*>(_BodyToHeal->GetInterface()),
                 KyrTopCheckJournalType_CopyMode);
  KyrTopOperator::RequireDefinitionOfInputAndOutputObjects();
}

int KyrTopFaceHealerOperatorOrx::RunOperator() {
  KyrGeoFactory* factory = GetFactory();
  if (!factory || !_BodyToHeal) KyrSubdBlockThrowInternalError();
  KyrBody* made = factory->CreateBody(1, "", __FILE__, __LINE__);
  KyrVqBody* result = made ? KyrOrxTopologyImpl::GetImplementVqBody(made) : nullptr;
  if (!result) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  _BodyToHeal->EnsureInverseCache(_BodyToHeal, kCacheLabel, 0);
  int shells = 0;
  {
    KyrVqBodyIterator it(_BodyToHeal);
    while (it.NextShell()) ++shells;
  }
  KyrHealerOperatorSteps::RefuseUnlessOne(shells, result);
  KyrHealerOperatorSteps::DumpBodyToHeal("KyrTopFaceHealerOperatorOrx", _BodyToHeal);

  KyrSoftwareConfiguration* configuration = GetSoftwareConfiguration();
  KyrTopData data(configuration, GetJournal());
  KyrHealerOperatorSteps::Session session;
  KyrSubdArrayArrayVqShellPP groups(2);
  KyrSubdArrayFaceP* reported = nullptr;
  int answer = 0;
  try {
    KyrSubdParameters* parameters = &session.Parameters();
    const int warningMode = GetWarningMode();
    KyrVqShell* shell = nullptr;
    {
      KyrVqBodyIterator it(_BodyToHeal);
      shell = it.NextShell();
    }
    if (!shell || !shell->IsFrozen()) KyrSubdBlockThrowInternalError();
    parameters->_ContainerBody = result;
    parameters->_Journal = GetJournal();
    parameters->_HealingSwitch = 1;
    parameters->_ShellHealing = 1;
    if (warningMode == 701) parameters->_WarningCollection = 1;
    parameters->SetConfiguration(configuration);
    _BodyToHeal->EnsureInverseCache(_BodyToHeal, kCacheLabel, 0);
    answer = shell->BoundaryHealer(nullptr, &reported, &groups, KyrSubdBooleanFalse);
    // The engine keeps no list of the faces it could not heal in the session parameters, so
    // there is no warning body to make: the faces it reports on its output array are only the
    // faces of the edges its check found, not faces left unhealed.
    delete reported;
    reported = nullptr;

    KyrSubdArrayVqBodyP results(2);
    for (int g = 0; g < groups.GetCount(); ++g) {
      KyrSubdArrayVqShellP* group = groups[g];
      if (!group) KyrSubdBlockThrowInternalError();
      for (int k = 0; k < group->GetCount(); ++k) {
        KyrVqShell* healed = (*group)[k];
        if (!healed) KyrSubdBlockThrowInternalError();
        if (healed == shell && healed->GetLocation() != 3)
          healed = CopyOfUntouched(factory, data, shell, result);
        result->AddDomainImpl(healed, 3);
      }
      result->CompletedFreeze(this);
      results.Add(result);
    }
    FreeGroups(groups);
    if (results.GetCount() != 1) KyrSubdBlockThrowInternalError();
    SetResult(made);
    session.Close(nullptr);
  } catch (KyrError& error) {
    session.Close(&error);
    FreeGroups(groups);
    delete reported;
    if (KyrOrxContainer* container = result->GetContainer()) container->Remove(result);
    session.FreeCollector();
    throw;
  }
  session.FreeCollector();
  return answer;
}
