#include "KyrTopExtrudeRecogImp.h"

#include <cstring>
#include <string>

#include "KyrBody.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrMathDirection.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "live/KyrRecognizerContext.h"
#include "KyrShell.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTopData.h"
#include "KyrTopExtrusionRecognitionShared.h"
#include "KyrTopOperator.h"
#include "KyrTopRecContainer.h"
#include "KyrTopRecContext.h"
#include "KyrTopRecObj.h"
#include "KyrTopRecPerf.h"
#include "KyrTopTools.h"
#include "KyrVqSwitch.h"

KYR_DEFINE_POOL(KyrTopExtrudeRecogImp, kyrorxPoolTEMP, 1)

using KyrTopExtrusionRecognitionShared::SwitchIs;
using KyrTopExtrusionRecognitionShared::TagOf;
using KyrTopExtrusionRecognitionShared::kRule;

KyrTopExtrudeRecogImp::KyrTopExtrudeRecogImp(KyrGeoFactory* factory, KyrTopData* data,
                                             KyrBody* body, KyrShell* shell)
    : body_(body), shell_(shell), givenFactory_(factory) {
  if (!factory || !data || !body || !shell) KyrOrxnull(__FILE__, __LINE__);
  if (body && !KyrOrxTopologyImpl::IsOrxExact(body)) KyrTopRecObj::Raise("TopOpIntNotImplemented", 14);
  workingFactory_ = factory;
  data_ = data ? new KyrTopData(*data) : new KyrTopData();
  configuration_ = data_->GetSoftwareConfiguration();
  level_ = configuration_ ? static_cast<short>(configuration_->GetOrxLevel("")) : 0;
  container_ = new KyrTopRecContainer(workingFactory_, data_, body, shell);
  resolution_ = workingFactory_ ? workingFactory_->GetResolution() : 0.0;
  if (SwitchIs("Recog_DbgMode", "Yes")) debug_ = true;
  if (SwitchIs("KyrOrxReplay", "2")) replay_ = true;
  if (SwitchIs("Recog_DbgPerfs", "Yes")) {
    perf_ = true;
    for (KyrTopRecPerf*& timer : timers_) timer = new KyrTopRecPerf;
  }
  if (debug_) {
    KyrOrxOutput& out = KyrOrxOutput::GetOut();
    out << "\n\n" << kRule << "\n" << kRule << "\nTopExtrudeRecog : iPart = " << TagOf(body)
        << " iShell = " << TagOf(shell) << "\n" << kRule << "\n" << kRule << "\n";
  }
}

KyrTopExtrudeRecogImp::~KyrTopExtrudeRecogImp() {
  delete container_;
  delete context_;
  delete data_;
  delete direction_;
  delete resultJournal_;
  for (KyrTopRecPerf* timer : timers_) delete timer;
  facesToCheck_.RemoveAll();
  if (ownsContext_) delete recognizerContext_;
}

// Options -------------------------------------------------------------------------------------

void KyrTopExtrudeRecogImp::SetFacesToCheck(KyrListPtrKyrFace& faces) {
  if (faces.Size() == 0) KyrTopRecObj::ThrowInvalidInput();
  for (KyrFace* face : faces) {
    if (facesToCheck_.Locate(face) > 0) continue;
    if (face && KyrTopTools::GetShell(body_, face) == shell_)
      facesToCheck_.Append(face);
    else
      invalidInput_ = true;
  }
}

void KyrTopExtrudeRecogImp::SetRecognizerContext(KyrRecognizerContext* context, bool owns) {
  if (!context) KyrOrxnull(__FILE__, __LINE__);
  if (ownsContext_ && recognizerContext_ != context) delete recognizerContext_;
  recognizerContext_ = context;
  ownsContext_ = owns;
}

void KyrTopExtrudeRecogImp::SetSearchModeForFillet(KyrExtrDecoMode mode) {
  const int value = static_cast<int>(mode);
  if (value < 0 || value > 2) KyrTopRecObj::ThrowInvalidInput();
  filletMode_ = value;
}

void KyrTopExtrudeRecogImp::SetSearchModeForChamfer(KyrExtrDecoMode mode) {
  if (!replay_) {
    if (!SwitchIs("Recog_DecoSearchMode", "Yes")) KyrTopRecObj::ThrowInvalidInput();
    KyrOrxOutput::GetOut() << "\n Passage mode proto decoration\n";
  }
  const int value = static_cast<int>(mode);
  if (value < 0 || value > 2) KyrTopRecObj::ThrowInvalidInput();
  chamferMode_ = value;
}

void KyrTopExtrudeRecogImp::SetExtrDraftType(KyrExtrDraftType type) {
  const int value = static_cast<int>(type);
  if (value < 0 || value > 4) KyrTopRecObj::ThrowInvalidInput();
  draftType_ = value;
}

void KyrTopExtrudeRecogImp::SetExtrusionDirection(const KyrMathDirection& direction) {
  const KyrMathVector& v = direction.GetVector();
  if (direction_ || v.Norm() < resolution_) {
    invalidInput_ = true;
    return;
  }
  direction_ = new KyrMathDirection(direction);
}

void KyrTopExtrudeRecogImp::SetConverger(int mode) {
  converger_ = mode;
  if (mode != 1 && mode != 2) invalidInput_ = true;
}

void KyrTopExtrudeRecogImp::SetShInput(int value) {
  if (value == 100) replay_ = true;
}

void KyrTopExtrudeRecogImp::RequireDefinitionOfInputAndOutputObjects() {
  if (KyrTopOperator* op = GetTopOperator()) {
    op->AddInputBody(body_, KyrTopCheckJournalType_NoCopyMode);
    for (KyrFace* face : facesToCheck_) op->AddInputObject(face, KyrTopCheckJournalType_NoCopyMode);
  }
  KyrExtTopOperator::RequireDefinitionOfInputAndOutputObjects();
}
