// The records, the declared inputs, the dump and the replay loader of the face-boundary
// intersection checker.

#include <memory>
#include <string>

#include "KyrBody.h"
#include "KyrFace.h"
#include "KyrFaceBoundaryIntersectionChecker.h"
#include "KyrGeoFactory.h"
#include "KyrOrxNoxScaleManager.h"
#include "KyrOrxOutput.h"
#include "KyrOrxReplayLoaders.h"
#include "KyrOrxStream.h"
#include "KyrOrxnull.h"
#include "KyrShell.h"
#include "KyrSubdInternalError.h"
#include "KyrTopCheckJournalType.h"
#include "KyrTopData.h"
#include "KyrVqReplayLoaders.h"
#include "KyrTopOperator.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqFaceBoundaryIntersectionChecker.h"
#include "KyrVqShell.h"

namespace {
// Has to stay equal to the text of the checker's _OperatorId. Being constexpr, it is ready when
// the loader registers itself during static initialization, whatever the order in which the source
// files are initialized.
constexpr const char* kId = "FaceBoundaryIntersectionChecker";
}  // namespace

void KyrVqFaceBoundaryIntersectionChecker::WriteInput(KyrOrxStream& stream) {
  // The inherited records come first and this one last. KyrLoadFaceBoundaryIntersectionChecker
  // reads in the same order, so a field added or moved here has to be added or moved there too.
  KyrVqIntersectionChecker::WriteInput(stream);
  stream.OpenWriteStreamHeader(1);
  stream.WriteShort(1, "iVersion");
  stream.WriteShort(static_cast<short>(nbFaces_), "NbFacesToCheck");
  // Only the presence of the face and of the shell is recorded, as 1 or -1. The objects themselves
  // are declared in RequireDefinitionOfInputAndOutputObjects, and the loader uses these two flags
  // to tell what follows the body in its list.
  stream.WriteShort(faceToCheck_ ? 1 : -1, "FaceToCheckDefined");
  stream.WriteShort(shellToCheck_ ? 1 : -1, "ShellToCheckDefined");
  stream.CloseWriteStreamHeader();
}

void KyrVqFaceBoundaryIntersectionChecker::WriteOutput(KyrOrxStream& stream) {
  KyrVqIntersectionChecker::WriteOutput(stream);
  WriteVersionOneOutput(stream);
}

unsigned char KyrVqFaceBoundaryIntersectionChecker::ReadReferenceOutput(KyrOrxStream& stream) {
  // The inherited part has to be read first, since it precedes this class's record in the stream;
  // when it fails, the record is not attempted.
  if (!KyrVqIntersectionChecker::ReadReferenceOutput(stream)) return 0;
  return ReadVersionOneOutput(stream);
}

// The body goes first: the loader reads it as the first object, then the face and the shell
// that the record says are given.
void KyrVqFaceBoundaryIntersectionChecker::RequireDefinitionOfInputAndOutputObjects() {
  KyrTopOperator* op = GetTopOperator();
  if (!op) return;
  KyrBody* body = GetBodyToCheck();
  if (!body) KyrOrxnull(__FILE__, __LINE__);
  op->AddInputBody(body, KyrTopCheckJournalType_CopyMode);
  if (faceToCheck_)
    op->AddInputObject(static_cast<KyrIOrxObject*>(faceToCheck_->GetInterface()),
                       KyrTopCheckJournalType_CopyMode);
  if (shellToCheck_)
    op->AddInputObject(static_cast<KyrIOrxObject*>(shellToCheck_->GetInterface()),
                       KyrTopCheckJournalType_CopyMode);
  // The qualified name calls KyrTopOperator's own version directly, without virtual dispatch,
  // after the inputs have been added.
  op->KyrTopOperator::RequireDefinitionOfInputAndOutputObjects();
}

void KyrVqFaceBoundaryIntersectionChecker::Dump(KyrOrxOutput& out) {
  KyrVqBody* body = GetVqBodyToCheck();
  // Tested before anything is written, because the body's tag is needed further down when neither
  // a face nor a shell is given.
  if (!body) KyrSubdBlockThrowInternalError(0x2000d);
  KyrVqIntersectionChecker::Dump(out);
  out << std::string(95, '=') << "\n"
      << "---------KyrVqFaceBoundaryIntersectionChecker--------"
      << "\n";
  if (faceToCheck_) {
    out << " * Face to check: " << static_cast<unsigned>(faceToCheck_->GetPersistentTag()) << "\n";
  } else {
    // The count stays 0 until a run has gone through shells, and values below 2 take the singular,
    // so a dump before the run prints "0 face".
    out << " * Faces to check: " << nbFaces_ << (nbFaces_ < 2 ? " face" : " faces");
    if (shellToCheck_) {
      out << " in shell " << static_cast<unsigned>(shellToCheck_->GetPersistentTag());
    } else {
      out << " in body " << static_cast<unsigned>(body->GetPersistentTag());
    }
    out << "\n";
  }
  const int nbInvalid = invalidFaces_.GetCount();
  out << "    Number of invalid " << (nbInvalid < 2 ? " face: " : " faces: ") << nbInvalid << "\n";
  if (nbInvalid > 0) {
    out << "      ";
    for (int i = 0; i < nbInvalid; ++i)
      out << static_cast<unsigned>(invalidFaces_[i]->GetPersistentTag()) << "  ";
    out << "\n";
  }
}

// ---- The loader ---------------------------------------------------------------------------

namespace {

// A stored mode: 1 sets 1, -1 sets 0, any other value is the internal error.
unsigned char StoredMode(int value) {
  // Zero is refused as well, so a mode left at its starting 0 by the reading cannot pass for
  // "off".
  if (value == 1) return 1;
  if (value == -1) return 0;
  KyrSubdBlockThrowInternalError(0x2000d);
  return 0;
}

}  // namespace

// The journal the common record gives goes with the checker made; a refused record deletes it.
KyrFaceBoundaryIntersectionChecker* KyrLoadFaceBoundaryIntersectionChecker(KyrOrxStream& stream) {
  KyrTopData data;
  KyrVqReplayLoaders::RecordJournal journal(stream, data);
  KyrBodyFreezeMode freeze = KyrBodyFreezeMode_On;
  KyrListPtrKyrIOrxObject first, second;
  KyrGeoFactory* factory = nullptr;
  KyrBody* output = nullptr;
  // Deleted with a refused or damaged record; handed to the checker made.
  auto scale = std::make_unique<KyrOrxNoxScaleManager>();
  KyrSubdBoolean diagnosisMode = KyrSubdBooleanUnset, stabilize = KyrSubdBooleanUnset,
                 fullCheck = KyrSubdBooleanUnset;
  int topologicalResult = 0, toleranceRestricted = 0, onlySelf = 0, onlyDomains = 0;
  // Reads the inherited records up to the start of this class's own one. The scale manager is only
  // lent here; the unique_ptr keeps it until the checker takes it over.
  KyrVqIntersectionChecker::LoadInOutput(stream, factory, data, freeze, diagnosisMode, stabilize,
                                         fullCheck, topologicalResult, toleranceRestricted,
                                         onlySelf, onlyDomains, first, second, output, scale.get());
  if (!factory) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  const KyrStreamHeaderMark mark = stream.OpenReadStreamHeader(1);
  short version = -1, nbFaces = 0, faceDefined = 0, shellDefined = 0;
  stream.ReadShort(version, "iVersion");
  if (version != 1) KyrOrxnull(__FILE__, __LINE__);
  stream.ReadShort(nbFaces, "NbFacesToCheck");
  stream.ReadShort(faceDefined, "FaceToCheckDefined");
  stream.ReadShort(shellDefined, "ShellToCheckDefined");
  stream.CloseReadStreamHeader(mark);

  // The list counts from 1 and next moves on only when an entry is taken. With a shell but no face
  // recorded, the body is entry 1 and the shell entry 2; with both, the face is entry 2 and the
  // shell entry 3.
  int next = 1;
  // An entry of another type gives null through dynamic_cast but still uses up its position.
  KyrBody* body = first.Size() >= next ? dynamic_cast<KyrBody*>(first[next++]) : nullptr;
  KyrFace* face = nullptr;
  KyrShell* shell = nullptr;
  if (faceDefined == 1 && first.Size() >= next) face = dynamic_cast<KyrFace*>(first[next++]);
  if (shellDefined == 1 && first.Size() >= next) shell = dynamic_cast<KyrShell*>(first[next++]);

  KyrFaceBoundaryIntersectionChecker* checker =
      KyrCreateFaceBoundaryIntersectionChecker(factory, &data, body);
  if (!checker) return nullptr;
  try {
    if (face) checker->SetFaceToCheck(face);
    if (shell) checker->SetShellToCheck(shell);
    checker->SetFreezeMode(freeze);
    checker->SetDiagnosisMode(StoredMode(diagnosisMode));
    checker->SetStabilizeConfusion(StoredMode(stabilize));
    checker->SetFullCheckMode(StoredMode(fullCheck));
    checker->SetTopologicalResultMode(StoredMode(topologicalResult));
    checker->SetToleranceRestrictedMode(StoredMode(toleranceRestricted));
  } catch (...) {
    // The checker is held by a plain pointer, so it has to be released by hand before the error
    // goes on; the scale manager and the journal are still local and are cleaned up by unwinding.
    checker->Release();
    throw;
  }
  // Both values are validated before either is applied. -1 for both is the record of a checker
  // that looks for both kinds of intersection, and then neither setter below is called.
  for (int value : {onlySelf, onlyDomains}) {
    if (value != 1 && value != -1) {
      checker->Release();
      KyrOrxnull(__FILE__, __LINE__);
      return nullptr;
    }
  }
  if (onlySelf == 1) checker->SetCheckOnlySelfIntersection();
  if (onlyDomains == 1) checker->SetCheckOnlyDomainsIntersection();
  // Ownership passes only here, after the last early return; until then a refused record destroys
  // the scale manager with the unique_ptr.
  checker->GetCheckerExtensible()->SetOrxNoxScaleManager(scale.release());
  journal.HandOver();
  return checker;
}

namespace {
// Gives the loader the return type used for registration: a pointer to a function returning a
// derived class does not convert to one returning its base. The comma expression below makes the
// registration run as the initializer of a constant.
KyrOrxOperator* LoadForReplay(KyrOrxStream& stream) {
  return KyrLoadFaceBoundaryIntersectionChecker(stream);
}
// Registered when the library is loaded, under the checker's operator identifier.
const bool gLoaderRegistered =
    (KyrOrxReplayLoaders::Register("KyrTopologicalObjects", kId, &LoadForReplay), true);
}  // namespace
