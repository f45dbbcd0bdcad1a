/*
 * Searches shells of a body for extrusions along one imposed direction, keeps the primitives found
 * and, on request, builds a result body from their faces. The setters only store their values and
 * note bad ones in a shared flag, which the run tests before it does any work. Each shell then
 * gets its own recognition operator, whose primitives move into one owned list. Counting and
 * extraction read that list and throw until a recognition has run. An object runs once.
 */
#include "KyrTopExtrusionRetrieverImp.h"

#include <cstring>
#include <string>

#include "KyrBody.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrMathDirection.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrPersistentUtilities.h"
#include "KyrShell.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayVqShellP.h"
#include "KyrTopData.h"
#include "KyrTopExtrudeRecog.h"
#include "KyrTopExtrudeRecogImp.h"
#include "KyrTopExtrusionGlobalRecognition.h"
#include "KyrTopExtrusionRecognitionShared.h"
#include "KyrTopExtrusionResultBody.h"
#include "KyrTopOperator.h"
#include "KyrTopRecObj.h"
#include "KyrVqBody.h"
#include "KyrVqShell.h"
#include "KyrVqSwitch.h"
#include "KyrVqTools.h"
#include "KyrVq_NOrx.h"
#include "live/KyrGMLiveExtrusionPrimitive.h"

const KyrString KyrTopExtrusionRetrieverImp::_OperatorId("TopExtrusionRetriever");

KYR_DEFINE_POOL(KyrTopExtrusionRetrieverImp, kyrorxPoolTEMP, 1)

using KyrTopExtrusionRecognitionShared::DumpPartAndShell;
using KyrTopExtrusionRecognitionShared::kRule;
using KyrTopExtrusionRecognitionShared::SwitchIs;
using KyrTopExtrusionRecognitionShared::TraceBanner;
using KyrTopExtrusionRecognitionShared::WriteShellFields;

namespace {
// In radians: 0.5 * pi / 180 = 0.0087266463.
constexpr double kHalfDegree = 0.0087266463;
}  // namespace

KyrTopExtrusionRetrieverImp::KyrTopExtrusionRetrieverImp(KyrGeoFactory* factory, KyrTopData* data,
                                                         KyrBody* body)
    : body_(body), factory_(factory) {
  if (!factory || !data || !body) KyrOrxnull(__FILE__, __LINE__);
  // A null body only gives the null report above and construction goes on; a body that is not
  // exact throws here, before anything is allocated.
  if (body && !KyrOrxTopologyImpl::IsOrxExact(body))
    KyrTopRecObj::Raise("TopOpIntNotImplemented", 14);
  resolution_ = factory ? factory->GetResolution() : 0.0;
  // The copy belongs to this object and is deleted with it. Null data gives an empty one, so later
  // code can use data_ without a test.
  data_ = data ? new KyrTopData(*data) : new KyrTopData();
  configuration_ = data_->GetSoftwareConfiguration();
  if (SwitchIs("KyrExtrRetriever_DbgMode", "Yes")) debug_ = true;
  // Keeping the primitives as well lets them be extracted after CreateResult has used them.
  if (SwitchIs("KyrOrxReplay", "2")) createResult_ = keepPrimitives_ = true;
  if (debug_) {
    TraceBanner("TopExtrusionRetriever", body);
  }
}

KyrTopExtrusionRetrieverImp::~KyrTopExtrusionRetrieverImp() {
  delete[] direction_;
  delete recognition_;
  // The list holds untyped pointers, so the cast is needed for the destructor to run. Entries
  // already passed to a caller are null, and deleting null does nothing.
  for (int i = 1; i <= primitives_.Size(); ++i)
    delete static_cast<KyrGMLiveExtrusionPrimitive*>(primitives_[i]);
  delete data_;
  delete localJournal_;
}

void KyrTopExtrusionRetrieverImp::SetShell(KyrShell* shell) {
  // Null leaves a shell set earlier in place, while a second shell replaces the first; in both
  // cases the flag makes the run refuse.
  if (!shell || shell_) invalidOption_ = true;
  if (shell) shell_ = shell;
}

void KyrTopExtrusionRetrieverImp::SetExtrusionDirection(const KyrMathDirection& direction) {
  const KyrMathVector& v = direction.GetVector();
  // The first direction stays when a second one is given, but the flag is set all the same.
  if (direction_ || v.Norm() < resolution_) {
    invalidOption_ = true;
    return;
  }
  direction_ = new double[3]{v.GetX(), v.GetY(), v.GetZ()};
}

void KyrTopExtrusionRetrieverImp::SetLinearTol(double tolerance) {
  linearTol_ = tolerance;
  // The factor leaves one per cent for rounding: with a resolution of 0.001 the floor is 0.00099,
  // so 0.000995 passes and 0.0009 is flagged.
  if (tolerance < 0.99 * resolution_) invalidOption_ = true;
}

void KyrTopExtrusionRetrieverImp::SetAngularTol(double tolerance) {
  angularTol_ = tolerance;
  if (tolerance < 1e-7) invalidOption_ = true;
}

void KyrTopExtrusionRetrieverImp::ParamsInitialization() {
  // Both tolerances start at -1.0, so a negative value means unset. A negative value given by a
  // caller has been flagged by its setter and stops the run before this point.
  if (linearTol_ < 0.0) linearTol_ = resolution_;
  if (angularTol_ < 0.0) angularTol_ = kHalfDegree;
}

bool KyrTopExtrusionRetrieverImp::GetDirection(double direction[3]) const {
  if (!direction_) return false;
  for (int k = 0; k < 3; ++k) direction[k] = direction_[k];
  return true;
}

int KyrTopExtrusionRetrieverImp::GetNbExtrusions() const {
  if (!recognitionDone_) KyrTopRecObj::ThrowInvalidInput();
  return primitives_.Size();
}

void KyrTopExtrusionRetrieverImp::GetExtrusion(int index, KyrGMLiveExtrusionPrimitive*& primitive) {
  primitive = nullptr;
  if (!recognitionDone_ || index < 1 || index > primitives_.Size())
    KyrTopRecObj::ThrowInvalidInput();
  primitive = static_cast<KyrGMLiveExtrusionPrimitive*>(primitives_[index]);
  // The entry is emptied but not removed, so the count and the other indices do not shift: after
  // primitive 1 is taken, primitive 2 is still at index 2.
  if (!keepPrimitives_) primitives_[index] = nullptr;
}

int KyrTopExtrusionRetrieverImp::RunOperator() {
  // Tested before the run is marked as done, so a call refused here does not use up the single
  // run.
  if (!createResult_ && data_->GetJournal()) KyrTopRecObj::ThrowInvalidInput();
  if (runDone_) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  // Set before the work starts, so a run that throws cannot be started again.
  runDone_ = true;
  const int result = RunRetrieve_c();
  if (debug_) KyrOrxOutput::GetOut() << "\n\n\nTopRec Fin du Run" << "\n" << kRule << "\n" << kRule;
  if (createResult_) CreateResult();
  return result;
}

int KyrTopExtrusionRetrieverImp::RunRetrieve_c() {
  if (!SwitchIs("KyrExtrusionRetriever_Enabled", "Yes")) {
    KyrOrxOutput::GetOut() << "\n=== === ===   Dev non encore actif. Faire un set "
                              "KyrExtrusionRetriever_Enabled=Yes   === === ===\n";
    KyrTopRecObj::Raise("TopOpIntNotImplemented", 14);
  }
  KyrOrxOutput::GetOut() << "\n=== === ===   KyrExtrusionRetriever_Enabled   === === ===\n";
  // Options come first, so an invalid one throws before defaults are filled in or a shell is
  // searched.
  OptionInitialization();
  ParamsInitialization();
  CallExtrudeRecog();
  return 0;
}

void KyrTopExtrusionRetrieverImp::OptionInitialization() {
  // The setters do not throw; whatever they flagged surfaces here, together with a missing
  // direction.
  if (invalidOption_ || !direction_) KyrTopRecObj::ThrowInvalidInput();
  DebugInit();
}

void KyrTopExtrusionRetrieverImp::DebugInit() {
  if (!debug_ || !debugSave_) return;
  if (KyrVq_NOrx* dump = KyrVq_NOrx::GetDebug("TopRec", "", 0)) dump->Save(body_, nullptr, "", 1);
}

int KyrTopExtrusionRetrieverImp::CallExtrudeRecog() {
  if (shell_) return CallExtrudeRecog(shell_);
  KyrVqBody* body = body_ ? KyrOrxTopologyImpl::GetImplementVqBody(body_) : nullptr;
  if (!body) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  KyrSubdArrayVqShellP shells;
  body->GetShellDomains(shells);
  KyrListPtrOf<KyrVqShell> distinct;
  // The array may name a shell more than once, and a second search would add its primitives to the
  // list again.
  for (int i = 0; i < shells.GetCount(); ++i)
    if (shells[i] && distinct.Locate(shells[i]) == 0) distinct.Append(shells[i]);
  int answer = 0;
  for (KyrVqShell* shell : distinct)
    if (CallExtrudeRecog(static_cast<KyrShell*>(shell->GetInterface())) != 0) answer = 1;
  return answer;
}

int KyrTopExtrusionRetrieverImp::CallExtrudeRecog(KyrShell* shell) {
  if (!shell) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  // Deletes the recognition left by an earlier shell, if there is one, before making the new one.
  KyrTopExtrudeRecogImp* imp =
      KyrTopExtrusionGlobalRecognition::Renew(recognition_, factory_, data_, body_, shell);
  if (!imp) return 0;
  // The run has already thrown for a missing direction; this covers a direct call of this public
  // method.
  if (!direction_) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  // The direction and both modes must be in place before the recognition runs.
  imp->SetExtrusionDirection(KyrMathDirection(direction_[0], direction_[1], direction_[2]));
  imp->SetExternalAllowed(true);
  imp->SetRetriever();
  const int result = recognition_->Run();
  // Set after the first recognition that returns. If that one throws, counting and extraction stay
  // refused; if a later shell throws, the primitives of the earlier ones can still be read.
  recognitionDone_ = true;
  for (int i = 1; i <= recognition_->GetNbExtrusions(); ++i) {
    KyrGMLiveExtrusionPrimitive* primitive = nullptr;
    recognition_->GetExtrusion(i, primitive);
    if (!primitive) {
      KyrOrxnull(__FILE__, __LINE__);
      // The primitives already moved stay in the list, and the recognition is left for the next
      // Renew or the destructor to delete.
      return 0;
    }
    primitives_.Append(primitive);
  }
  // Deleted only after its primitives have been taken out and stored in the list.
  delete recognition_;
  recognition_ = nullptr;
  return result;
}

void KyrTopExtrusionRetrieverImp::RequireDefinitionOfInputAndOutputObjects() {
  if (KyrTopOperator* op = GetTopOperator()) op->AddInputBody(body_, KyrTopCheckJournalType_NoCopyMode);
  KyrExtTopOperator::RequireDefinitionOfInputAndOutputObjects();
}

// The body of the extruded faces of the primitives (with the decoration faces of a decorated
// one), coloured by extrusion type, and its journal: kept faces, new edges created from the
// faces of the part body they bound. Each primitive taken over is deleted once its cells are
// gathered; without primitive an empty body is the result.
void KyrTopExtrusionRetrieverImp::CreateResult() {
  if (!factory_ || !body_) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  // The count is taken once; extraction empties entries without shortening the list, so it holds
  // for the whole loop.
  const int count = recognitionDone_ ? primitives_.Size() : 0;
  if (count == 0) {
    if (KyrBody* empty = factory_->CreateBody(1, nullptr)) SetResult(empty);
    return;
  }
  KyrPersistentUtilities utilities(factory_, configuration_);
  KyrBody* result = nullptr;
  for (int i = 1; i <= count; ++i) {
    KyrGMLiveExtrusionPrimitive* primitive = nullptr;
    // Unless primitives are kept, this empties the entry and leaves the primitive to this loop.
    // GetNbExtrusions then still gives the same count after the run, but GetExtrusion gives null
    // for these indices.
    GetExtrusion(i, primitive);
    if (!primitive) continue;
    KyrListPtrKyrFace faces;
    primitive->GetPrimitiveExtrude(faces);
    KyrListPtrKyrCell cells;
    int red = 0, green = 0, blue = 0;
    KyrExtrusionTypeColour(primitive->GetExtrusionType(), red, green, blue);
    for (KyrFace* face : faces) {
      if (!face) continue;
      cells.Append(face);
      if (KyrOrxObject* impl = face->GetImpl()) impl->PutColor(red, green, blue);
    }
    KyrAppendExtrusionDecorationFaces(*primitive, cells);
    // The decoration faces are read from the primitive just above, so it cannot be deleted
    // earlier. A kept one is still in the list and is deleted by the destructor.
    if (!keepPrimitives_) delete primitive;
    // With result still null, the first body made becomes the result; later ones add their shells
    // to it.
    KyrAddExtrusionCellsBody(utilities, factory_, cells, result);
  }
  // Reached with null when no primitive yielded a body; unlike the case of no primitives at all,
  // no empty body is set.
  if (!result) return;
  delete localJournal_;
  localJournal_ = new KyrOrxJournalList(configuration_);
  // The journal could not be filled: no result is set.
  if (!KyrTryFillExtrusionResultJournal(configuration_, body_, result, *localJournal_)) return;
  SetResult(result);
  // This object keeps its pointer to the journal and deletes it in the destructor.
  SetTopData(KyrTopData(configuration_, localJournal_));
}

// The common operator record, then the shell and the direction; a recorded retriever also
// builds its result body.
void KyrTopExtrusionRetrieverImp::WriteInput(KyrOrxStream& stream) {
  KyrExtTopOperator::WriteInput(stream);
  stream.OpenWriteStreamHeader(1);
  stream.WriteShort(1, "iVersion");
  WriteShellFields(stream, shell_);
  // An unset direction is written as three zeros, so the record keeps its length;
  // KyrLoadTopExtrusionRetriever reads them back as (1, 0, 0).
  for (int k = 0; k < 3; ++k) stream.WriteDouble(direction_ ? direction_[k] : 0.0, "");
  stream.CloseWriteStreamHeader();
  // Writing the record changes this operator too: its own run will make a result body, as the
  // reloaded one does.
  SetCreRes();
}

void KyrTopExtrusionRetrieverImp::Dump(KyrOrxOutput& out) {
  // A null body is reported but does not stop the dump; its tag is then written as 0.
  if (!body_) KyrOrxnull(__FILE__, __LINE__);
  out << "Operator KyrTopExtrusionRetriever\n";
  KyrExtTopOperator::Dump(out);
  DumpPartAndShell(out, body_, shell_);
  out << "- Direction to retrieve: \n";
  if (direction_)
    out << direction_[0] << " " << direction_[1] << " " << direction_[2] << "\n";
}
