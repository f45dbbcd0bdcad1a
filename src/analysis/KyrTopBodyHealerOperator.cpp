// The body healer: the public class, its creation function and its replay loader.

#include "KyrTopBodyHealerOperator.h"

#include <cmath>
#include <memory>

#include "KyrBody.h"
#include "KyrBodyFreezeMode.h"
#include "KyrFastRunFromFirstRun.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrObjectModel.h"
#include "KyrOrxNoxScaleManager.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamImpl.h"
#include "KyrTopBodyHealerOperatorOrx.h"
#include "KyrTopData.h"
#include "KyrVqReplayLoaders.h"
#include "KyrVq_NOrx.h"

// The body and the options are not known at this level: the base takes only the data, the
// extension and the identifier, and the derived class keeps the rest.
KyrTopBodyHealerOperator::KyrTopBodyHealerOperator(KyrGeoFactory* factory, const KyrTopData* data,
                                                   KyrExtTopOperator* extension)
    : KyrTopOperator(factory, data, KyrBodyFreezeMode_On, extension,
                     KyrTopBodyHealerOperatorOrx::kOperatorId) {}

const KyrOrxVirtualMetaClass* KyrTopBodyHealerOperator::StaticMetaClass() {
  static const KyrOrxVirtualMetaClass* meta = nullptr;
  if (!meta)
    meta = new KyrOrxVirtualMetaClass(
        "KyrTopBodyHealerOperator",
        KyrTopOperator::StaticMetaClass());  // kept until the process ends
  return meta;
}

const KyrOrxVirtualMetaClass* KyrTopBodyHealerOperator::KyrTopBodyHealerOperator_MetaClass() {
  return StaticMetaClass();
}

const KyrOrxVirtualMetaClass* KyrTopBodyHealerOperator::GetMetaClass() const {
  return StaticMetaClass();
}

// A null body is not refused here: the implementation's constructor marks such an operator as not
// runnable, so the caller still gets an object.
KyrTopBodyHealerOperator* KyrCreateBodyHealerOperator(KyrGeoFactory* factory, KyrTopData* data,
                                                      KyrBody* body) {
  // The save comes before the operator is built, so the dump shows the body as it was handed over,
  // even when construction throws.
  if (KyrVq_NOrx* dump = KyrVq_NOrx::GetDebug("KyrTopBodyHealerOperator")) {
    KyrListPtrKyrIOrxObject objects;
    if (body) objects.Append(body);
    dump->SaveObjects(objects);
  }
  auto* extension = new KyrTopBodyHealerOperatorExt();
  return new KyrTopBodyHealerOperatorOrx(factory, data, body, extension);
}

// The reads below follow the order of the record and must change together with its writer. A
// refusal answers null, while an error from building the operator is thrown on to the caller.
KyrOrxOperator* KyrLoadTopBodyHealerOperator(KyrOrxStream& stream) {
  const char* id = KyrTopBodyHealerOperatorOrx::kOperatorId;
  // The common section is read through the test scenario's scale manager, which the healer then
  // owns: its reference is read back at the same scale.
  std::unique_ptr<KyrOrxNoxScaleManager> scale(KyrCreateNoxScaleManager());
  KyrVqReplayLoaders::CommonSection common(stream, nullptr, scale.get());
  if (!common.factory) return KyrVqReplayLoaders::Refuse(id, "no factory");
  // The public lists count from 1, so the body is entry 1, and the size is tested before that
  // entry is read.
  KyrBody* body = common.copied.Size() >= 1 ? dynamic_cast<KyrBody*>(common.copied[1]) : nullptr;
  if (!body) return KyrVqReplayLoaders::Refuse(id, "no body to heal");

  KyrOrxStreamImpl* impl = stream.GetImpl();
  // From here to the matching close, each refusal has to close the factory block first, otherwise
  // the stream would stay in it.
  impl->OpenFactoryForRead(common.factory, 0);
  short version = -1;
  stream.ReadShort(version, "Version");
  if (version < 1 || version > 3) {
    impl->CloseFactoryForRead();
    return KyrVqReplayLoaders::Refuse(id, "record version other than 1 to 3");
  }
  // A version 3 record is read with the version 2 layout. A version 1 record has neither of the
  // two later fields, so they keep false and 0.
  if (version == 3) version = 2;
  bool deadEnd = false, interior = false, domains = false, whole = false, regularise = false,
       stabilise = false, fat = false, smallOnly = false;
  stream.ReadBoolean(deadEnd, "DetectDeadEnd");
  stream.ReadBoolean(interior, "ComputeInteriorHealing");
  stream.ReadBoolean(domains, "HealDomains");
  stream.ReadBoolean(whole, "HealBody");
  stream.ReadBoolean(regularise, "RegularizatorMode");
  stream.ReadBoolean(stabilise, "StabilizeConfusion");
  stream.ReadBoolean(fat, "EliminateInitialFatGeometry");
  double target = 0;
  if (version >= 2) {
    stream.ReadBoolean(smallOnly, "RegularizeSmallEdgeOnly");
    stream.ReadDouble(target, "TargetResolution");
  }
  short count = 0;
  stream.ReadShort(count, "NbFacesToHeal");
  KyrListPtrKyrFace faces;
  if (count > 0) {
    KyrListPtrKyrIOrxObject linked;
    impl->ReadListOfLinkedObjects(linked, "FacesToHeal", 0);
    // Only a list shorter than the count is refused. With a count of 2 and three linked objects,
    // the first two are taken and the third is ignored.
    if (linked.Size() < count) {
      impl->CloseFactoryForRead();
      return KyrVqReplayLoaders::Refuse(id, "fewer faces to heal than the record counts");
    }
    for (int i = 1; i <= count; ++i) {
      auto* face = dynamic_cast<KyrFace*>(linked[i]);
      if (!face) {
        impl->CloseFactoryForRead();
        return KyrVqReplayLoaders::Refuse(id, "a face to heal that is not a face");
      }
      faces.Append(face);
    }
  }
  impl->CloseFactoryForRead();

  // Stays null until creation succeeds, so the handler below knows whether there is an operator to
  // release.
  KyrTopBodyHealerOperator* op = nullptr;
  try {
    op = KyrCreateBodyHealerOperator(common.factory, &common.data, body);
    // Ownership passes to the operator here. If creation throws before this line, the unique
    // pointer still frees the scale manager.
    SetOrxNoxScaleManager(op, scale.release());
    op->SetComputeInteriorHealing(interior ? 1 : 0);
    // The operator builds its own array from the list, so the local list may end with this
    // function; an empty list means no restriction faces.
    op->SetFacesToHeal(&faces);
    // This setter and the next throw when the recorded value does not suit the body, for example
    // HealDomains false for a body of lumps; the handler then releases the operator.
    op->SetHealDomains(domains ? 1 : 0);
    op->SetHealBody(whole ? 1 : 0);
    op->SetRegularizatorMode(regularise ? 1 : 0);
    op->SetStabilizeConfusion(stabilise ? 1 : 0);
    op->SetEliminateInitialFatGeometry(fat ? 1 : 0);
    op->SetDetectDeadEnd(deadEnd ? 1 : 0);
    if (version >= 2) {
      op->SetRegularizeSmallEdgeOnly(smallOnly ? 1 : 0);
      // Zero is the field's default and needs no call. A negative or NaN target is passed on, and
      // the run then ignores it.
      if (target != 0 || std::isnan(target)) op->SetTargetResolution(target);
    }
    op->SetFreezeMode(common.mode);
    op->DefineInputAndOutputObjects(common.copied, common.notCopied, common.output, nullptr);
  } catch (...) {
    if (op) op->Release();
    throw;
  }
  // Reached only with a complete operator, so a refused or failed load never hands the journal
  // over.
  common.journal.HandOver();
  return op;
}
