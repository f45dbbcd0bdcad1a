// The body healer's record: its input declaration, input section and dump.

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "CellHashTableAssocList.h"
#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrGeoFactory.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdBooleanOperators_Gaps.h"
#include "KyrSubdBooleanOperators_Healing.h"
#include "KyrTopCheckJournal.h"
#include "KyrVqEdge.h"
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
  const int touched = KyrSubdBooleanOperators::CheckResidualTouchedInFactory(GetFactory(), &out);
  return std::max(common, touched);
}

bool KyrTopBodyHealerOperatorOrx::ValidateTopOutput(KyrTopCheckJournal* reference,
                                                    KyrOrxOutput& out) {
  KyrBody* referenceBody = reference ? reference->GetOutputBody() : nullptr;
  KyrBody* result = GetResult();
  if (!referenceBody || !result) return KyrTopOperator::ValidateTopOutput(reference, out);
  KyrOrxOutput& status = KyrOrxOutput::GetOut();
  auto report = [&](const std::string& line) {
    status << line.c_str() << KyrOrxEndl;
    out << line.c_str() << KyrOrxEndl;
  };

  unsigned referenceEdge = 0, resultEdge = 0;
  const double referenceGap = MaxEdgeGap(referenceBody, referenceEdge);
  const double resultGap = MaxEdgeGap(result, resultEdge);
  char text[256];
  std::snprintf(text, sizeof text,
                "[max gap in reference = %g; max gap in result = %g, found in edge %u]",
                referenceGap, resultGap, resultEdge);
  KyrGeoFactory* factory = GetFactory();
  const double resolution = factory ? factory->GetResolution() : 0.0;
  const bool gapFails = resultGap > referenceGap + resolution;
  report(std::string(gapFails ? "   MaxEdgeGapMapping : KO " : "   MaxEdgeGapMapping : OK ") +
         text);

  const std::vector<unsigned> resultNonManifold = NonManifoldEdges(result);
  const std::vector<unsigned> referenceNonManifold = NonManifoldEdges(referenceBody);
  std::string manifold = "[";
  auto describe = [&manifold](const std::vector<unsigned>& tags, const char* name) {
    if (tags.empty()) {
      manifold += std::string(" All edges in ") + name + " are manifold";
      return;
    }
    manifold += std::string(" Non-manifold edges in ") + name + ":";
    for (unsigned tag : tags) manifold += " " + std::to_string(tag);
  };
  describe(resultNonManifold, "Result");
  manifold += ";";
  describe(referenceNonManifold, "Reference");
  manifold += "]";
  const bool manifoldFails = referenceNonManifold.empty() && !resultNonManifold.empty();
  report(std::string(manifoldFails ? "   ManifoldEdgesMapping : KO "
                                   : "   ManifoldEdgesMapping : OK ") +
         manifold);

  if (gapFails || manifoldFails) return false;
  return KyrTopOperator::ValidateTopOutput(reference, out);
}

double KyrTopBodyHealerOperatorOrx::MaxEdgeGap(KyrBody* body, unsigned& edgeTag) {
  edgeTag = 0;
  KyrVqBody* vq = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
  if (!vq) return 0.0;
  KyrSubdBooleanOperators::ActivateBody(body);
  KyrListPtrKyrCell edges;
  vq->GetAllCells(edges, 1);
  double largest = 0.0;
  for (int i = 1; i <= edges.Size(); ++i) {
    const double gap = KyrSubdBooleanOperators::ComputeGapInActiveBody(edges[i]);
    KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(edges[i]);
    if (i == 1 || gap > largest) {
      if (gap > largest) largest = gap;
      edgeTag = TagOf(edge);
    }
  }
  return largest;
}

std::vector<unsigned> KyrTopBodyHealerOperatorOrx::NonManifoldEdges(KyrBody* body) {
  std::vector<unsigned> tags;
  KyrVqBody* vq = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
  if (!vq) return tags;
  std::unique_ptr<CellHashTableAssocList> links(
      CreateCellHashTableAssocListFromBody(body, false, true, true, false));
  KyrListPtrKyrCell edges;
  vq->GetAllCells(edges, 1);
  for (int i = 1; i <= edges.Size(); ++i)
    if (links && links->GetNbAssoc(edges[i]) > 2)
      tags.push_back(TagOf(KyrOrxTopologyImpl::GetImplementVqEdge(edges[i])));
  return tags;
}
