#include <memory>
#include <new>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCreateTopCreateDomains.h"
#include "KyrDomain.h"
#include "KyrError.h"
#include "KyrExtTopOperator.h"
#include "KyrGMTopErrorInfo.h"
#include "KyrGeoFactory.h"
#include "KyrMathBox.h"
#include "KyrMathPoint.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrTolerance.h"
#include "KyrVqBody.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxCatalogNames.h"
#include "KyrOrxDiagnosis.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrRawColl.h"
#include "KyrTopData.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopOpInError.h"
#include "KyrTopOperator.h"
#include "KyrTopToolsCreateDomains.h"
#include "KyrVqCell.h"
#include "KyrVqDomain.h"
#include "KyrVqOrxOperatorRunTransaction.h"

namespace {

constexpr int kWarningOn = 701;
constexpr int kWarningOff = 702;
constexpr int kFailure = static_cast<int>(0x80004005u);

int LocalModeOf(const KyrExtGeoOperator& extension) {
  if (extension.HasModeFlag(KyrExtGeoOperator::kFlagWarningOn)) return kWarningOn;
  if (extension.HasModeFlag(KyrExtGeoOperator::kFlagWarningAdvanced)) return 703;
  return kWarningOff;
}

// The cells of the domains of `location`, each traced back through `journal` (when given) to its
// first ancestors; only cells are kept, each once.
KyrListPtrKyrCell FirstCellsOf(KyrBody* location, const KyrOrxJournalList* journal) {
  KyrListPtrKyrCell cells;
  const int count = location ? location->GetNbDomains() : 0;
  for (int d = 1; d <= count; ++d) {
    KyrVqDomain* domain = KyrOrxTopologyImpl::GetImplementVqDomain(location->GetDomain(d));
    const int uses = domain ? domain->GetNbCellUses() : 0;
    for (int c = 1; c <= uses; ++c) {
      KyrCell* cell = domain->GetCell(c);
      if (!cell) continue;
      if (!journal) {
        if (cells.Locate(cell) == 0) cells.Append(cell);
        continue;
      }
      KyrListPtrKyrIOrxObject firsts;
      journal->FindFirsts(cell, firsts);
      for (int f = 1; f <= firsts.Size(); ++f) {
        auto* first = dynamic_cast<KyrCell*>(firsts[f]);
        if (first && cells.Locate(first) == 0) cells.Append(first);
      }
    }
  }
  return cells;
}

// A new body in the factory of `input` holding the domains of those `cells` that belong to
// `input`; null when none does. The domains are made by the create-domains tool with the
// operator's configuration and no journal.
KyrBody* RebuildOnInput(const KyrListPtrKyrCell& cells, KyrBody* input, const KyrTopData& data) {
  KyrListPtrKyrCell own;
  for (int c = 1; c <= cells.Size(); ++c) {
    KyrVqCell* cell = KyrOrxTopologyImpl::GetImplementVqCell(cells[c]);
    if (cell && input && cell->IsInside(input, nullptr, 0)) own.Append(cells[c]);
  }
  if (own.Size() == 0) return nullptr;
  KyrOrxObject* impl = input->GetBoundImplementation();
  auto* factory = impl ? dynamic_cast<KyrGeoFactory*>(impl->GetContainer()) : nullptr;
  KyrBody* body = factory ? factory->CreateBody(1, "KyrTopOpUpdateBodyInError") : nullptr;
  if (!body) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  KyrRawCollint dimensions;
  dimensions.Append(1);
  KyrListPtrKyrDomain domains;
  const KyrTopData local(data.GetSoftwareConfiguration(), nullptr);
  if (KyrTopToolsCreateDomains* tool =
          KyrCreateTopCreateDomains(body, own, dimensions, &domains, local)) {
    try {
      tool->Run();
    } catch (...) {
      tool->Release();
      throw;
    }
    tool->Release();
  }
  return body;
}

void RemoveFromItsFactory(KyrBody* body) {
  KyrOrxObject* impl = body ? body->GetBoundImplementation() : nullptr;
  if (impl && impl->GetContainer() && !impl->IsBeingRemoved()) impl->GetContainer()->Remove(impl);
}

// Whether `box` lies in the model box [-size, size] on each axis.
bool InModelBox(const KyrMathBox& box, double size) {
  if (box.IsEmpty()) return true;
  const KyrMathBox model(KyrMathPoint(-size, -size, -size), KyrMathPoint(size, size, size));
  return model.IsContaining(box.GetLow(), 0.0) && model.IsContaining(box.GetHigh(), 0.0);
}

// The over-model-size test of `body`: -1 without body, 1 when every cell of its highest
// dimension (at most 2) lies in the model box, 2 when some do and some do not, else 0 when the
// body's box, shrunk by the tolerance margin, lies in the model box and 3 when it does not. The
// margin is 11 x size x the relative epsilon + 0.1 x the resolution + 2 x the smallest length
// told from 0, from the tolerance of the body's factory (the default one without factory).
int OverModelSize(KyrSoftwareConfiguration* configuration, KyrBody* body) {
  KyrVqBody* vq = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
  if (!vq) return -1;
  int dimension = -1;
  unsigned char homogeneous = 0;
  vq->GetCellsHighestDimension(dimension, homogeneous);
  if (dimension > 2) dimension = 2;
  KyrGeoFactory* factory = vq->GetFactory();
  const KyrTolerance& tolerance = factory ? factory->GetTolerance() : KyrTolerance::Default();
  const double size = tolerance.GetModelSize();
  bool inside = false;
  bool outside = false;
  if (dimension >= 0) {
    KyrListPtrKyrCell cells;
    vq->GetAllCells(cells, dimension);
    for (int i = 1; i <= cells.Size() && !(inside && outside); ++i) {
      KyrVqCell* cell = KyrOrxTopologyImpl::GetImplementVqCell(cells[i]);
      if (!cell) continue;
      KyrMathBox box;
      cell->GetBoundingBox(box);
      (InModelBox(box, size) ? inside : outside) = true;
    }
  }
  if (!outside) return 1;
  if (inside) return 2;
  KyrMathBox box;
  const int level = configuration ? configuration->GetOrxLevel("") : kKyrOrxCurrentVersionLevel;
  if (level >= KyrOrxVersionLevel_AllOrx_DeploySoftwareConfigurationV7) {
    KyrSubdSession::Run(KyrSubdBooleanFalse, 1, [&](KyrSubdParameters* parameters) {
      if (parameters) parameters->SetConfiguration(configuration);
      vq->GetBoundingBox(box);
    });
  } else {
    vq->GetBoundingBox(box);
  }
  const double margin = 11.0 * size * tolerance.GetEpsgForRelativeTest() +
                        0.1 * tolerance.GetResolution() + 2.0 * tolerance.GetEpsgForLengthTest();
  if (box.IsEmpty()) return 0;
  const KyrMathPoint& low = box.GetLow();
  const KyrMathPoint& high = box.GetHigh();
  // A box thinner than twice the margin shrinks to its middle.
  auto shrink = [margin](double from, double to, double& a, double& b) {
    a = from + margin;
    b = to - margin;
    if (a > b) a = b = 0.5 * (from + to);
  };
  double lx, ly, lz, hx, hy, hz;
  shrink(low.GetX(), high.GetX(), lx, hx);
  shrink(low.GetY(), high.GetY(), ly, hy);
  shrink(low.GetZ(), high.GetZ(), lz, hz);
  const KyrMathPoint shrunkLow(lx, ly, lz);
  const KyrMathPoint shrunkHigh(hx, hy, hz);
  return InModelBox(KyrMathBox(shrunkLow, shrunkHigh), size) ? 0 : 3;
}

}  // namespace

// The over-model-size warning of a result body: appended only for a frozen result, when the
// kind asks for the model-size check and the body reaches beyond the model box.
int KyrExtTopOperator::AdvancedCheckAndAppendWarning(int kind, KyrBody* body) {
  if (!body || freezeMode_ != KyrBodyFreezeMode_On || (kind & 1) == 0) return 0;
  const int answer = OverModelSize(GetTopData().GetSoftwareConfiguration(), body);
  if (answer != 2 && answer != 3) return 0;
  auto* diagnosis = new KyrOrxDiagnosis("TopOpInWarningAdvancedModelSizeExceeded_WNG_8501",
                                        "KyrTopologicalOperators");
  const char* identifier = GetOperatorId();
  diagnosis->SetParameter(1, identifier && *identifier ? identifier : "Unknown ");
  diagnosis->SetLevel(3);
  AppendWarning(diagnosis);
  diagnosis->Release();
  return kFailure;
}

void KyrExtTopOperator::CreateErrorInfo(const KyrError* error, int flag) {
  if (!error || GetErrorInfo()) return;
  const char* className = error->ClassName();
  if (KyrErrorNameIs(className, KyrGMTopErrorInfo::_TopOpInErrorName.CastToCharPtr()) ||
      KyrErrorNameIs(className, KyrGMTopErrorInfo::_OrxDiagnosisName.CastToCharPtr())) {
    auto* info = new KyrGMTopErrorInfo(error, static_cast<unsigned char>(flag));
    if (!info) KYR_THROW(KyrOrxNoMoreMemory());
    SetErrorInfo(info);
    return;
  }
  KyrExtGeoOperator::CreateErrorInfo(error, flag);
}

// Relocation must never fail the caller: its errors are swallowed here.
void KyrExtTopOperator::UpdateError(KyrError* error) {
  if (!error && LocalModeOf(*this) == kWarningOff) return;
  if (error && !error->IsAKindOf("KyrTopOpInError")) return;
  try {
    KyrTopOpUpdateBodyInError(static_cast<KyrTopOpInError*>(error), nullptr, nullptr);
  } catch (KyrError& swallowed) {
    if (KyrTopObjInternalError::IsNotYetBuilt(swallowed)) throw;
    swallowed.Flush();
  }
}

// Diagnoses located on bodies that are not inputs of the operator (intermediate bodies of the
// run) are moved onto new bodies made of the input cells those bodies come from.
void KyrExtTopOperator::KyrTopOpUpdateBodyInError(KyrTopOpInError* error,
                                                  KyrListPtrKyrBody* inputBodies,
                                                  KyrOrxJournalList* journal) {
  std::unique_ptr<KyrOrxJournalList> flattened;
  if (journal) {
    flattened.reset(journal->Duplicate());
    if (!flattened) KYR_THROW(KyrOrxNoMoreMemory());
    flattened->SetConfiguration(topData_.GetSoftwareConfiguration());
    flattened->Tass();
  }
  KyrListPtrKyrOrxDiagnosis diagnoses;
  if (error) {
    diagnoses.Append(error->GetDiagnosisList(1));
  } else {
    auto* transaction = static_cast<KyrVqOrxOperatorRunTransaction*>(GetRunTransaction());
    if (transaction && transaction->GetWarningMode() == kWarningOn &&
        transaction->IsStoreWarningInTransactionAllowed())
      transaction->ReadWarningDiagnosis(diagnoses);
    else
      diagnoses.Append(warnings_);
  }
  KyrListPtrKyrBody operatorInputs;
  if (inputBodies) {
    operatorInputs.Append(*inputBodies);
  } else {
    KyrListPtrKyrBody copyBodies, noCopyBodies;
    ReadInputBodies(copyBodies, noCopyBodies);
    operatorInputs.Append(copyBodies);
    operatorInputs.Append(noCopyBodies);
  }
  for (int i = 1; i <= diagnoses.Size(); ++i) {
    KyrOrxDiagnosis* diagnosis = diagnoses[i];
    if (!diagnosis) continue;
    KyrListPtrKyrBody locations, inputs, contexts;
    diagnosis->GetLocationWithInputBodies(locations, inputs, contexts, 0);
    KyrListPtrKyrBody newLocations, newInputs;
    bool rewritten = false;
    for (int j = 1; j <= locations.Size(); ++j) {
      KyrBody* location = locations[j];
      KyrBody* input = j <= inputs.Size() ? inputs[j] : nullptr;
      if (!input || operatorInputs.Locate(input) != 0) {
        newLocations.Append(location);
        newInputs.Append(input);
        continue;
      }
      rewritten = true;
      const KyrListPtrKyrCell cells = FirstCellsOf(location, flattened.get());
      bool made = false;
      for (int k = 1; k <= operatorInputs.Size(); ++k) {
        KyrBody* body = RebuildOnInput(cells, operatorInputs[k], topData_);
        if (!body) continue;
        newLocations.Append(body);
        newInputs.Append(operatorInputs[k]);
        made = true;
      }
      if (made) {
        RemoveFromItsFactory(location);
      } else {
        newLocations.Append(location);
        newInputs.Append(nullptr);
      }
    }
    if (rewritten) diagnosis->SetLocationWithInputBodies(newLocations, newInputs);
  }
}
