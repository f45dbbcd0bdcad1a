// The body healer's record: its input declaration, input section and dump.

#include "KyrBody.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamImpl.h"
#include "KyrSubdArrayFaceP.h"
#include "KyrSubdFace.h"
#include "KyrSubdInternalError.h"
#include "KyrTopBodyHealerOperatorOrx.h"
#include "KyrTopCheckJournalType.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"

namespace {

constexpr const char* kRule = "===============================================================";

unsigned TagOf(KyrOrxObject* object) { return object ? object->GetTag() : 0; }

}  // namespace

void KyrTopBodyHealerOperatorOrx::RequireDefinitionOfInputAndOutputObjects() {
  if (_BodyToHeal)
    AddInputBody(static_cast<KyrBody*>(_BodyToHeal->GetInterface()),
                 KyrTopCheckJournalType_CopyMode);
  KyrTopOperator::RequireDefinitionOfInputAndOutputObjects();
}

void KyrTopBodyHealerOperatorOrx::WriteInput(KyrOrxStream& stream) {
  KyrTopOperator::WriteInput(stream);
  KyrOrxStreamImpl* impl = stream.GetImpl();
  impl->OpenFactoryForWrite(GetFactory(), 0);
  stream.WriteShort(2, "Version");
  stream.WriteBoolean(_DetectDeadEnd == 1, "DetectDeadEnd");
  stream.WriteBoolean(_ComputeInteriorHealing == 1, "ComputeInteriorHealing");
  stream.WriteBoolean(_HealDomains == 1, "HealDomains");
  stream.WriteBoolean(_HealBody == 1, "HealBody");
  stream.WriteBoolean(_RegularizatorMode == 1, "RegularizatorMode");
  stream.WriteBoolean(_StabilizeConfusion == 1, "StabilizeConfusion");
  stream.WriteBoolean(_EliminateInitialFatGeometry == 1, "EliminateInitialFatGeometry");
  stream.WriteBoolean(_RegularizeSmallEdgeOnly == 1, "RegularizeSmallEdgeOnly");
  stream.WriteDouble(_TargetResolution, "TargetResolution");
  const int count = GetNbFacesToHeal();
  stream.WriteShort(static_cast<short>(count), "NbFacesToHeal");
  if (count > 0) {
    KyrListPtrKyrIOrxObject faces;
    for (int i = 0; i < count; ++i) {
      KyrSubdFace* face = (*_FacesToHeal)[i];
      KyrVqFace* model = face ? face->GetVqFace() : nullptr;
      if (!model) KyrSubdBlockThrowInternalError();
      faces.Append(model->GetInterface());
    }
    impl->WriteListOfLinkedObjects(faces, "FacesToHeal", 0);
  }
  impl->CloseFactoryForWrite();
}

void KyrTopBodyHealerOperatorOrx::Dump(KyrOrxOutput& out) {
  out << kRule << " KyrTopBodyHealerOperator " << kRule << KyrOrxEndl;
  if (!_BodyToHeal) KyrSubdBlockThrowInternalError();
  out << "  BodyToClean                 = " << TagOf(_BodyToHeal) << KyrOrxEndl;
  out << "  DetectDeadEnd               = " << _DetectDeadEnd << KyrOrxEndl;
  out << "  ComputeInteriorHealing      = " << _ComputeInteriorHealing << KyrOrxEndl;
  out << "  HealDomains                 = " << _HealDomains << KyrOrxEndl;
  out << "  HealBody                    = " << _HealBody << KyrOrxEndl;
  out << "  RegularizatorMode           = " << _RegularizatorMode << KyrOrxEndl;
  out << "  StabilizeConfusion          = " << _StabilizeConfusion << KyrOrxEndl;
  out << "  EliminateInitialFatGeometry = " << _EliminateInitialFatGeometry << KyrOrxEndl;
  out << "  RegularizeSmallEdgeOnly     = " << _RegularizeSmallEdgeOnly << KyrOrxEndl;
  if (_TargetResolution != 0)
    out << "  TargetResolution          = " << _TargetResolution << KyrOrxEndl;
  if (_FacesToHeal) {
    out << "  FacesToHeal : ";
    for (int i = 0; i < _FacesToHeal->GetCount(); ++i) {
      KyrSubdFace* face = (*_FacesToHeal)[i];
      KyrVqFace* model = face ? face->GetVqFace() : nullptr;
      if (!model) KyrSubdBlockThrowInternalError();
      out << "F[" << TagOf(model) << "] ";
    }
    out << KyrOrxEndl;
  }
  out << kRule << KyrOrxEndl;
}

int KyrTopBodyHealerOperatorOrx::CheckOutput(KyrOrxOutput& out) {
  const int common = KyrTopOperator::CheckOutput(out);
  (void)common;
  KYR_NOT_YET_BUILT("KyrSubdBooleanOperators::CheckResidualTouchedInFactory");
}

bool KyrTopBodyHealerOperatorOrx::ValidateTopOutput(KyrTopCheckJournal* reference,
                                                    KyrOrxOutput& out) {
  if (!reference) return KyrTopOperator::ValidateTopOutput(reference, out);
  KYR_NOT_YET_BUILT("KyrTopBodyHealerOperatorOrx::ValidateTopOutput");
}
