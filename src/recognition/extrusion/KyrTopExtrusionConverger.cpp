/*
 * Gives the extrusion converger its operator side: option setters that pass their values on, a
 * factory and the replay loader. The implementation is made first and handed to the operator as
 * its extension, and each setter finds it again through GetImp. Options, shell and primitives must
 * be set before the run, since the run refuses invalid ones. The loader reads the fields in the
 * order in which the implementation's WriteInput writes them, makes the operator through the
 * factory, then repeats the setter calls.
 */
#include "KyrTopExtrusionConverger.h"

#include <memory>
#include <vector>

#include "KyrBody.h"
#include "KyrExtOrxReplay.h"
#include "KyrExtrusionPrimitiveStr.h"
#include "KyrGeoFactory.h"
#include "KyrObjectModel.h"
#include "KyrOrxObject.h"
#include "KyrOrxReplayLoaders.h"
#include "KyrOrxStream.h"
#include "KyrOrxnull.h"
#include "KyrShell.h"
#include "KyrTopData.h"
#include "KyrTopExtrusionConvergerImp.h"
#include "KyrTopRecogReplayRecord.h"
#include "live/KyrGMLiveExtrusionPrimitive.h"

KyrTopExtrusionConverger::KyrTopExtrusionConverger(KyrGeoFactory* factory, KyrTopData* data,
                                                   KyrExtTopOperator* extension)
    : KyrTopOperator(factory, data, KyrBodyFreezeMode_Off, extension, GetDefaultOperatorId()) {}

KyrTopExtrusionConverger::~KyrTopExtrusionConverger() = default;

const KyrOrxVirtualMetaClass* KyrTopExtrusionConverger::StaticMetaClass() {
  // Made on the first call and kept until the process ends, so the pointer stays valid for every
  // caller.
  static const KyrOrxVirtualMetaClass* meta =
      new KyrOrxVirtualMetaClass("KyrTopExtrusionConverger", KyrTopOperator::StaticMetaClass());
  return meta;
}
const KyrOrxVirtualMetaClass* KyrTopExtrusionConverger::GetMetaClass() const {
  return StaticMetaClass();
}
const char* KyrTopExtrusionConverger::GetOperatorId() const { return GetDefaultOperatorId(); }
const char* KyrTopExtrusionConverger::GetDefaultOperatorId() {
  return KyrTopExtrusionConvergerImp::_OperatorId.CastToCharPtr();
}

KyrExtOrxReplay* KyrTopExtrusionConverger::IsRecordable(short& first, short& second) {
  first = second = 1;
  return new KyrExtOrxReplay();
}

bool KyrTopExtrusionConverger::ValidateTopOutput(KyrTopCheckJournal*, KyrOrxOutput&) {
  KyrTopExtrusionConvergerImp* imp = GetImp();
  return imp && imp->ValidateTopOutput();
}

// The cast gives null when there is no extension or it is of another class, and that is reported.
// Callers must test the result: a setter then does nothing and ValidateTopOutput answers false.
KyrTopExtrusionConvergerImp* KyrTopExtrusionConverger::GetImp() const {
  auto* imp = dynamic_cast<KyrTopExtrusionConvergerImp*>(GetTopExtensible(true));
  if (!imp) KyrOrxnull(__FILE__, __LINE__);
  return imp;
}

void KyrTopExtrusionConverger::SetShell(KyrShell* shell) {
  if (KyrTopExtrusionConvergerImp* imp = GetImp()) imp->SetShell(shell);
}
void KyrTopExtrusionConverger::SetAppli(ApplicationName application) {
  if (KyrTopExtrusionConvergerImp* imp = GetImp()) imp->SetAppli(application);
}
void KyrTopExtrusionConverger::SetRefType(CreationType type) {
  if (KyrTopExtrusionConvergerImp* imp = GetImp()) imp->SetRefType(type);
}
void KyrTopExtrusionConverger::SetRunType(CreationType type) {
  if (KyrTopExtrusionConvergerImp* imp = GetImp()) imp->SetRunType(type);
}
void KyrTopExtrusionConverger::SetPrimShape(PrimShapeType shape) {
  if (KyrTopExtrusionConvergerImp* imp = GetImp()) imp->SetPrimShape(shape);
}
void KyrTopExtrusionConverger::AddRefFeature(FeatureType type) {
  if (KyrTopExtrusionConvergerImp* imp = GetImp()) imp->AddRefFeature(type);
}
void KyrTopExtrusionConverger::AddExtrusion(KyrGMLiveExtrusionPrimitive* primitive) {
  if (KyrTopExtrusionConvergerImp* imp = GetImp()) imp->AddExtrusion(primitive);
}

KyrTopExtrusionConverger* KyrCreateTopExtrusionConverger(KyrGeoFactory* factory, KyrTopData* data,
                                                         KyrBody* body) {
  // The implementation's constructor throws for a body it does not accept, so this comes before
  // any operator exists.
  auto* imp = new KyrTopExtrusionConvergerImp(factory, data, body);
  auto* op = new KyrTopExtrusionConverger(factory, data, imp);
  return op;
}

namespace {
// The constant exists for its initialiser, which registers the loader during static
// initialisation. The name is given as a literal, so registration does not depend on whether
// _OperatorId is already constructed.
const bool kLoaderRegistered = [] {
  KyrOrxReplayLoaders::Register(
      "KyrTopologicalObjects", "TopExtrusionConverger",
      [](KyrOrxStream& stream) -> KyrOrxOperator* { return KyrLoadTopExtrusionConverger(stream); });
  return true;
}();
}  // namespace

KyrTopExtrusionConverger* KyrLoadTopExtrusionConverger(KyrOrxStream& stream) {
  KyrRecogReplayStart start(stream);
  if (!KyrOpenRecogReplayRecord(stream, start, 1)) return nullptr;
  KyrShell* shell = KyrReadRecogReplayShell(stream, *start.factory);
  short application = 0, refType = 0, runType = 0, count = 0, shape = 0, primitives = 0;
  stream.ReadShort(application, "");
  stream.ReadShort(refType, "");
  stream.ReadShort(runType, "");
  stream.ReadShort(count, "");
  // A negative count would become a huge size in the cast, so it gives an empty list instead.
  std::vector<short> features(count > 0 ? static_cast<size_t>(count) : 0u);
  for (short& feature : features) stream.ReadShort(feature, "");
  stream.ReadShort(shape, "");
  stream.ReadShort(primitives, "");
  // The primitives read and the operator made are deleted with a refused or damaged record.
  std::vector<std::unique_ptr<KyrExtrusionPrimitiveStr>> records;
  // The records are read even though the body is not yet checked, because they lie before the end
  // of the record that is closed below.
  for (int i = 0; i < primitives; ++i) {
    records.push_back(std::make_unique<KyrExtrusionPrimitiveStr>());
    records.back()->UnStream(stream, start.factory);
  }
  KyrBody* body = start.inputs.Size() == 1 ? dynamic_cast<KyrBody*>(start.inputs[1]) : nullptr;
  stream.CloseReadStreamHeader(start.mark);
  if (!body) return KyrFailRecogReplay(stream, nullptr);
  std::unique_ptr<KyrTopExtrusionConverger> op(
      KyrCreateTopExtrusionConverger(start.factory, &start.data, body));
  // SetShell takes null as an invalid option, so a record without a shell must skip the call.
  if (shell) op->SetShell(shell);
  op->SetAppli(application);
  op->SetRefType(refType);
  op->SetRunType(runType);
  for (short feature : features) op->AddRefFeature(feature);
  op->SetPrimShape(shape);
  for (const std::unique_ptr<KyrExtrusionPrimitiveStr>& record : records) {
    KyrGMLiveExtrusionPrimitive* primitive = record->BuildPrimitive();
    // A primitive that cannot be built is reported and still passed on as null; AddExtrusion then
    // sets the invalid-option flag, so the run of the loaded operator throws.
    if (!primitive) KyrOrxnull(__FILE__, __LINE__);
    op->AddExtrusion(primitive);
  }
  start.journal.HandOver();
  return op.release();
}
