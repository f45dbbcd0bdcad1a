/*
 * Holds what every geometrical mapping shares: its options, a referenced list of inputs, and its
 * identity for the operator framework. The KyrCreateTopGeometricalMapping functions test the three
 * options through Refused and only then hand over to KyrOrxTopoVqMODEL, which makes the operator.
 * During a run, RequireDefinitionOfInputAndOutputObjects declares the stored inputs. The
 * references taken in the constructor are given back in the destructor, so the inputs must not be
 * released in between on the operator's behalf.
 */
#include "KyrTopGeometricalMapping.h"

#include "KyrExtTopGeometricalMapping.h"
#include "KyrExtTopOperator.h"
#include "KyrIOrxObject.h"
#include "KyrObjectModel.h"
#include "KyrOrxTopoVqMODEL.h"
#include "KyrOrxnull.h"
#include "KyrTopCheckJournalType.h"
#include "KyrTopData.h"

namespace {
constexpr unsigned int kVertexType = 0x8010005;
constexpr unsigned int kEdgeType = 0x8011005;
}  // namespace

KyrTopGeometricalMapping::KyrTopGeometricalMapping(KyrGeoFactory* factory,
                                                   const KyrListPtrKyrIOrxUnknown& inputs,
                                                   const KyrTopData& data, unsigned int strategy,
                                                   unsigned int option, unsigned int filter,
                                                   KyrExtTopOperator* extension)
    : KyrTopOperator(factory, &data, KyrBodyFreezeMode_On,
                     extension ? extension : new KyrExtTopGeometricalMapping,
                     _OperatorId.CastToCharPtr()),
      strategy_(strategy),
      option_(option),
      filter_(filter),
      inputs_(inputs) {
  // The list counts from 1. A null entry is reported but stays in the list, which is why the
  // destructor tests each entry again.
  for (int i = inputs_.Size(); i >= 1; --i) {
    if (inputs_[i])
      inputs_[i]->AddRef();
    else
      KyrOrxnull(__FILE__, __LINE__);
  }
  // Set only after the whole loop, so the destructor releases exactly the references taken here.
  holdsReferences_ = true;
}

KyrTopGeometricalMapping::~KyrTopGeometricalMapping() {
  // The references go before the list is emptied, because the list is the only record of which
  // objects were referenced.
  if (holdsReferences_)
    for (int i = inputs_.Size(); i >= 1; --i)
      if (inputs_[i]) inputs_[i]->Release();
  inputs_.RemoveAll();
}

const KyrOrxVirtualMetaClass* KyrTopGeometricalMapping::StaticMetaClass() {
  static const KyrOrxVirtualMetaClass* meta = nullptr;
  if (!meta)
    meta = new KyrOrxVirtualMetaClass(
        "KyrTopGeometricalMapping",
        KyrTopOperator::StaticMetaClass());  // kept until the process ends
  return meta;
}

const KyrOrxVirtualMetaClass* KyrTopGeometricalMapping::GetMetaClass() const {
  return StaticMetaClass();
}

const KyrString KyrTopGeometricalMapping::_OperatorId("TopGeometricalMapping");

const char* KyrTopGeometricalMapping::GetOperatorId() const { return _OperatorId.CastToCharPtr(); }

void KyrTopGeometricalMapping::RequireDefinitionOfInputAndOutputObjects() {
  // The cast drops null entries and also inputs that are not a KyrIOrxObject; those stay in
  // GetInputs but are not declared.
  for (int i = 1; i <= inputs_.Size(); ++i)
    if (auto* object = dynamic_cast<KyrIOrxObject*>(inputs_[i]))
      AddInputObject(object, KyrTopCheckJournalType_NoCopyMode);
  KyrTopOperator::RequireDefinitionOfInputAndOutputObjects();
}

bool KyrTopGeometricalMapping::AcceptsOptions(unsigned int strategy, unsigned int option,
                                              unsigned int filter) {
  // With the edge filter and option 1, strategy 0x101 passes (low byte 1) and 0x100 is refused
  // (low byte 0). Option 3 passes, option 2 does not.
  return (filter == kVertexType || filter == kEdgeType) && (strategy & 0xFFu) != 0 &&
         (option & 1u) != 0;
}

namespace {
// Adds the null report to the plain test of AcceptsOptions, so each creation function reports a
// refusal once and never reaches the implementation with bad options.
bool Refused(unsigned int strategy, unsigned int option, unsigned int filter) {
  if (KyrTopGeometricalMapping::AcceptsOptions(strategy, option, filter)) return false;
  KyrOrxnull(__FILE__, __LINE__);
  return true;
}
}  // namespace

KyrTopGeometricalMapping* KyrCreateTopGeometricalMapping(const KyrTopData& data,
                                                         const KyrListPtrKyrIOrxUnknown& objects,
                                                         unsigned int strategy, unsigned int option,
                                                         unsigned int filter) {
  if (Refused(strategy, option, filter)) return nullptr;
  return KyrOrxTopoVqMODEL::CreateMapping(data, objects, strategy, option, filter);
}

KyrTopGeometricalMapping* KyrCreateTopGeometricalMapping(const KyrTopData& data, KyrBody* body,
                                                         unsigned int strategy, unsigned int option,
                                                         unsigned int filter) {
  if (Refused(strategy, option, filter)) return nullptr;
  return KyrOrxTopoVqMODEL::CreateMapping(data, body, strategy, option, filter);
}

KyrTopGeometricalMapping* KyrCreateTopGeometricalMapping(const KyrTopData& data,
                                                         KyrGeoFactory* factory,
                                                         unsigned int strategy, unsigned int option,
                                                         unsigned int filter) {
  if (Refused(strategy, option, filter)) return nullptr;
  return KyrOrxTopoVqMODEL::CreateMapping(data, factory, strategy, option, filter);
}
