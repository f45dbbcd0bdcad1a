// The record of the face propagation: its declared inputs, its input section, its output
// section with the diagnoses and their bodies, the validation of a replayed run against the
// recorded diagnoses, and its loader.

#include <memory>

#include "KyrBodiesMapping.h"
#include "KyrBody.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamImpl.h"
#include "KyrOrxnull.h"
#include "KyrRawColl.h"
#include "KyrRecordFields.h"
#include "KyrShell.h"
#include "KyrTopCheckJournal.h"
#include "KyrTopCheckJournalType.h"
#include "KyrTopData.h"
#include "KyrTopPropagationFaceOrx.h"
#include "KyrVqReplayLoaders.h"

namespace {

constexpr short kInputVersion = 5;
constexpr short kOutputVersion = 2;
// Bytes of a short field: its kind byte and two bytes.
constexpr uint32_t kShortFieldBytes = 3;

// Whether the bodies map (the mapping's verdict is not 1); a missing body or mapping does not.
bool Maps(KyrBody* reference, KyrBody* result) {
  std::unique_ptr<KyrBodiesMapping> mapping(
      reference && result ? CreateBodiesMapping(reference, result, 0) : nullptr);
  if (!mapping) return false;
  mapping->Run();
  return mapping->GetVerdict() != 1;
}

}  // namespace

void KyrTopPropagationFaceOrx::GetAllowedFaces(KyrListPtrKyrFace& faces) const {
  for (KyrFace* face : allowed_.Items()) faces.Append(face);
}

void KyrTopPropagationFaceOrx::RequireDefinitionOfInputAndOutputObjects() {
  AddInputBody(body_, KyrTopCheckJournalType_NoCopyMode);
  for (int i = 1; i <= startFaces_.Size(); ++i)
    AddInputObject(startFaces_[i], KyrTopCheckJournalType_NoCopyMode);
  for (int i = 1; i <= stoppingFaces_.Size(); ++i)
    AddInputObject(stoppingFaces_[i], KyrTopCheckJournalType_NoCopyMode);
  for (int i = 1; i <= stoppingEdges_.Size(); ++i)
    AddInputObject(stoppingEdges_[i], KyrTopCheckJournalType_NoCopyMode);
  for (KyrFace* face : allowed_.Items()) AddInputObject(face, KyrTopCheckJournalType_NoCopyMode);
  if (predefinedShell_) AddInputObject(predefinedShell_, KyrTopCheckJournalType_NoCopyMode);
  KyrTopOperator::RequireDefinitionOfInputAndOutputObjects();
}

void KyrTopPropagationFaceOrx::WriteInput(KyrOrxStream& stream) {
  KyrTopOperator::WriteInput(stream);
  stream.OpenWriteStreamHeader(1);
  stream.WriteShort(kInputVersion, "iVersion");
  stream.WriteShort(complementary_, "ComplMode");
  const bool choices = choices_.Size() > 0;
  stream.WriteShort(choices ? 1 : 0, "ChoicesOfPropationHaveBeenDefined");
  if (choices) {
    stream.WriteShort(static_cast<short>(choices_.Size()), "NumberOfPropagationChoices");
    for (int i = 1; i <= choices_.Size(); ++i)
      stream.WriteShort(static_cast<short>(choices_[i]), "ChoiceOfPropagation");
  }
  stream.WriteLong(startFaces_.Size(), "NbInitialFaces");
  stream.WriteLong(sharpConvexity_, "PropagateOnSharpEdgesUsingConvexity");
  stream.WriteLong(stoppingFaces_.Size(), "NbStoppingFaces");
  stream.WriteLong(stoppingEdges_.Size(), "NbStoppingEdges");
  stream.WriteShort(predefinedShell_ ? 1 : 0, "ShellDefined");
  stream.WriteLong(hasAllowed_ ? allowed_.Size() : 0, "NbAllowedFaces");
  stream.WriteBoolean(ruleFlag_ != 0, "CellManifoldCreationRule");
  stream.WriteBoolean(stoppedByImprint_ != 0, "StoppedByImprintEdge");
  stream.CloseWriteStreamHeader();
}

void KyrTopPropagationFaceOrx::WriteTopOutput(KyrOrxStream& stream) {
  KyrTopOperator::WriteTopOutput(stream);
  KyrRawCollint codes;
  KyrListPtrKyrBody bodies;
  GetDiagnoses(codes, bodies);
  KyrOrxStreamImpl* impl = stream.GetImpl();
  stream.OpenWriteStreamHeader(1);
  stream.WriteShort(kOutputVersion, "iVersion");
  stream.WriteShort(static_cast<short>(codes.Size()), "NumberOfDiagnoses");
  for (int i = 1; i <= codes.Size(); ++i)
    stream.WriteShort(static_cast<short>(codes[i]), "Diagnosis");
  KyrListPtrKyrIOrxObject objects;
  for (int i = 1; i <= bodies.Size(); ++i) objects.Append(bodies[i]);
  impl->OpenFactoryForWrite(GetFactory(), 1);
  impl->WriteListOfLinkedObjects(objects, "BodyOfTheDiagnosis", 1);
  impl->CloseFactoryForWrite();
  stream.CloseWriteStreamHeader();
}

// The reference is read once; a version below 2 leaves it empty, and so does a diagnosis other
// than 1 or a body that is not one (after a null report).
KyrTopCheckJournal* KyrTopPropagationFaceOrx::ReadTopOutput(KyrOrxStream& stream) {
  KyrTopCheckJournal* reference = KyrTopOperator::ReadTopOutput(stream);
  try {
    ReadReferenceDiagnoses(stream, reference ? reference->GetFactory() : GetFactory());
  } catch (...) {
    if (reference) reference->Release();
    throw;
  }
  return reference;
}

void KyrTopPropagationFaceOrx::ReadReferenceDiagnoses(KyrOrxStream& stream,
                                                      KyrGeoFactory* factory) {
  KyrReadInRecordHeader(stream, stream.OpenReadStreamHeader(1), [&] {
    short version = -1, count = 0;
    stream.ReadShort(version, "iVersion");
    if (version < kOutputVersion) return;
    stream.ReadShort(count, "NumberOfDiagnoses");
    KyrCheckRecordCount(stream, count, kShortFieldBytes, "NumberOfDiagnoses");
    KyrRawCollint codes;
    for (short i = 0; i < count; ++i) {
      short code = 0;
      stream.ReadShort(code, "Diagnosis.");
      codes.Append(code);
    }
    KyrListPtrKyrIOrxObject objects;
    KyrReadLinkedObjectsInFactory(stream, factory, objects, "BoolResult", count);
    if (referenceRead_) return;
    referenceRead_ = true;
    for (int i = 1; i <= codes.Size(); ++i) {
      auto* body = i <= objects.Size() ? dynamic_cast<KyrBody*>(objects[i]) : nullptr;
      if (codes[i] != 1 || !body) {
        KyrOrxnull(__FILE__, __LINE__);
        referenceCodes_.RemoveAll();
        referenceBodies_.RemoveAll();
        return;
      }
      referenceCodes_.Append(codes[i]);
      referenceBodies_.Append(body);
    }
  });
}

bool KyrTopPropagationFaceOrx::ValidateTopOutput(KyrTopCheckJournal* reference, KyrOrxOutput& out) {
  bool valid = KyrTopOperator::ValidateTopOutput(reference, out);
  KyrRawCollint codes;
  KyrListPtrKyrBody bodies;
  GetDiagnoses(codes, bodies);
  if (!referenceRead_) return valid;
  KyrOrxOutput& status = KyrOrxOutput::GetStatus();
  if (referenceCodes_.Size() != codes.Size()) {
    out << "There are " << referenceCodes_.Size() << " ref diagnoses and " << codes.Size()
        << " out diagnoses.\n\n";
    return false;
  }
  if (referenceBodies_.Size() != bodies.Size()) {
    out << "There are " << referenceBodies_.Size() << " ref diagnosis bodies and " << bodies.Size()
        << " out diagnosis bodies.\n\n";
    return false;
  }
  for (int i = 1; i <= codes.Size(); ++i) {
    const bool same = codes[i] == referenceCodes_[i];
    out << "Diagnosis " << i << (same ? " is valid.\n" : " is not valid.\n") << "\n";
    status << "Validity of diagnosis" << i << (same ? ": OK" : ": KO") << "\n";
    const bool maps = Maps(referenceBodies_[i], bodies[i]);
    out << "Body of diagnosis " << i << (maps ? " valid.\n" : " is not valid.\n") << "\n";
    status << "Validity of body diagnosis" << i << (maps ? ": OK" : ": KO") << "\n";
    valid = valid && same && maps;
  }
  return valid;
}

// Beyond the common protocol: the body is B[1], then the start faces, the stopping faces, the
// stopping edges and the allowed faces follow in B, each group as many entries as its count (the
// start faces default to the rest of B). Groups that together ask for more entries than B holds
// are a damaged record and refused. The options are applied only when set. No freeze mode and no
// definition; an operator that cannot be made gives null without report.
KyrOrxOperator* KyrLoadTopPropagationFace(KyrOrxStream& stream) {
  const char* id = KyrTopPropagationFaceOrx::GetDefaultOperatorId();
  KyrVqReplayLoaders::CommonSection common(stream);
  if (!common.factory) return KyrVqReplayLoaders::Refuse(id, "no factory");

  short version = -1, complementary = 0, choicesGiven = 0, shellDefined = 0;
  KyrRawCollint choices;
  int32_t nbInitial = common.notCopied.Size() - 1, sharp = 0, nbStoppingFaces = 0,
          nbStoppingEdges = 0, nbAllowed = 0;
  bool rule = false, imprint = false;
  KyrReadInRecordHeader(stream, stream.OpenReadStreamHeader(1), [&] {
    if (stream.GetNumberOfBytesToRead() > 0) stream.ReadShort(version, "iVersion");
    if (version < 1 || version > kInputVersion) return;
    stream.ReadShort(complementary, "ComplementaryMode");
    stream.ReadShort(choicesGiven, "ChoicesOfPropagationHaveBeenDefined");
    if (choicesGiven) {
      short count = 0;
      stream.ReadShort(count, "NumberOfPropagationChoices");
      KyrCheckRecordCount(stream, count, kShortFieldBytes, "NumberOfPropagationChoices");
      for (short i = 0; i < count; ++i) {
        short choice = 0;
        stream.ReadShort(choice, "ChoiceOfPropagation");
        choices.Append(choice);
      }
    }
    if (version >= 2) {
      stream.ReadLong(nbInitial, "NbInitialFaces");
      stream.ReadLong(sharp, "PropagateOnSharpEdgesUsingConvexity");
      stream.ReadLong(nbStoppingFaces, "NbStoppingFaces");
    }
    if (version >= 3) {
      stream.ReadLong(nbStoppingEdges, "NbStoppingEdges");
      stream.ReadShort(shellDefined, "ShellDefined");
    }
    if (version >= 4) {
      stream.ReadLong(nbAllowed, "NbAllowedFaces");
      stream.ReadBoolean(rule, "CellManifoldCreationRule");
    }
    if (version >= 5) stream.ReadBoolean(imprint, "StoppedByImprintEdge");
  });
  if (version < 1 || version > kInputVersion)
    return KyrVqReplayLoaders::Refuse(id, "record version outside 1..5");
  const int64_t asked =
      1 + static_cast<int64_t>(nbInitial) + nbStoppingFaces + nbStoppingEdges + nbAllowed;
  if (nbInitial < 0 || nbStoppingFaces < 0 || nbStoppingEdges < 0 || nbAllowed < 0 ||
      asked > common.notCopied.Size())
    return KyrVqReplayLoaders::Refuse(id, "more inputs asked than the record holds");

  int position = 1;
  auto next = [&]() -> KyrIOrxObject* {
    KyrIOrxObject* object =
        position <= common.notCopied.Size() ? common.notCopied[position] : nullptr;
    ++position;
    return object;
  };
  auto* body = dynamic_cast<KyrBody*>(next());
  KyrListPtrKyrFace initial, stoppingFaces, allowed;
  KyrListPtrKyrEdge stoppingEdges;
  for (int32_t i = 0; i < nbInitial; ++i) initial.Append(dynamic_cast<KyrFace*>(next()));
  for (int32_t i = 0; i < nbStoppingFaces; ++i)
    stoppingFaces.Append(dynamic_cast<KyrFace*>(next()));
  for (int32_t i = 0; i < nbStoppingEdges; ++i)
    stoppingEdges.Append(dynamic_cast<KyrEdge*>(next()));
  for (int32_t i = 0; i < nbAllowed; ++i) allowed.Append(dynamic_cast<KyrFace*>(next()));

  KyrTopPropagationFace* op =
      KyrCreatePropagationFace(common.factory, &common.data, body, &initial);
  if (!op) return nullptr;
  try {
    if (choicesGiven) op->SetChoicesOfPropagation(&choices);
    if (complementary) op->SetComplementaryMode(1);
    if ((sharp & 0xffff) != 0)
      op->SetPropagateOnSharpEdgesUsingConvexity(static_cast<short>(sharp));
    if (stoppingFaces.Size() > 0) op->SetStoppingFaces(stoppingFaces);
    if (stoppingEdges.Size() > 0) op->SetStoppingEdges(stoppingEdges);
    if (allowed.Size() > 0) op->SetAllowedFaces(allowed);
    if (rule) op->SetCellManifoldCreationRule(1, 1);
    op->SetStoppedByImprintEdge(imprint ? 1 : 0);
  } catch (...) {
    op->Release();
    throw;
  }
  common.journal.HandOver();
  return op;
}
