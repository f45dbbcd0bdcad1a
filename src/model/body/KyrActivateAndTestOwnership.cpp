// The ownership test of the cell queries and the error for a cell that is not in a body.

#include "KyrActivateAndTestOwnership.h"

#include <memory>
#include <string>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrError.h"
#include "KyrListTypes.h"
#include "KyrOrxExitForNox.h"
#include "KyrOrxIsUnderNox.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrTopObInError.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqCreateCellNotInBodyError.h"
#include "KyrVqName.h"
#include "KyrVqTopology.h"

namespace {
constexpr const char* kStars =
    "********************************************************************";

std::string ShortName(const KyrOrxObject* object) {
  KyrOrxOutput text;
  KyrVqName(text, object, KyrVqNameShort);
  return text.GetText();
}
}  // namespace

void KyrVqThrowCellNotInBody(const KyrVqTopology* cell, const KyrVqBody* body,
                             const char* method) {
  std::unique_ptr<KyrTopObInError> error = KyrVqCreateCellNotInBodyError(cell, body, method);
  if (error) KYR_THROW(*error);
  // Without a cell or a body (reported) the error still carries what is known.
  KyrInputError fallback("TopObIntCellNotInBody_ERR_4600", "KyrTopologicalObjects");
  fallback.AddParameter(ShortName(cell));
  fallback.AddParameter(ShortName(body));
  fallback.AddParameter(method ? method : "");
  KYR_THROW(fallback);
}

void ActivateAndTestOwnership(KyrVqTopology* cell, KyrVqBody* body) {
  if (!cell || !body || cell->IsBeingRemoved() || body->IsBeingRemoved()) KyrOrxnull();
  if (!cell || !body) return;
  if (cell->HasUpwardPathToBody(body, nullptr) == body) return;
  KyrBody* bodyItf = static_cast<KyrBody*>(body->GetInterface());
  KyrOrxOutput& err = KyrOrxOutput::GetErr();
  // Searched downward from the body: on an active body IsInside would answer from the upward
  // links, which are what is in doubt here.
  const bool inside =
      body->Down(KyrVqTopology::ScanSearch, KyrVqTopology::ActionNone, nullptr, cell, 1, nullptr) !=
      0;
  if (!inside) {
    if (!cell->GetInterface() || !bodyItf) KyrOrxnull();
    // The error output always has a destination here (a stream or its string).
    KyrListPtrKyrCell cells;
    body->GetAllCells(cells, cell->GetDimension());
    err << kStars << KyrOrxEndl;
    err << "    " << ShortName(cell).c_str() << " does not belong to "
        << ShortName(body).c_str() << KyrOrxEndl;
    err << "    List of Body's Cell(s) os same dimension : " << KyrOrxEndl;
    for (int i = 1; i <= cells.Size(); ++i) {
      const KyrOrxObject* listed =
          cells[i] ? KyrOrxTopologyImpl::GetImplementVqCell(cells[i]) : nullptr;
      err << "   " << ShortName(listed).c_str() << KyrOrxEndl;
    }
    err << kStars << KyrOrxEndl;
    KyrVqThrowCellNotInBody(cell, body, "ActivateAndTestOwnership(...)");
  }
  // Inside the body but missing from its upward links: the links are computed again.
  err << KyrOrxEndl << KyrOrxEndl;
  err << " *** Activation Bug detected in the Topological Model Software, "
      << " *** Please report it to your favorite NewTopologicalObjects' guy." << KyrOrxEndl;
  if (KyrOrxIsUnderNox::GetOutput()) {
    // Under a test scenario the run stops here, with the body completed for its record.
    try {
      body->Completed(0, "ActivateAndTestOwnership", nullptr);
      KYR_THROW(KyrTopObjInternalError(KyrTopObjInternalError::kLinkChangeRefused));
    } catch (KyrError& error) {
      error.Flush();
    }
    KyrOrxExitForNox(66, 1);
  }
  body->Inactivate(1);
  if (body->GetUpwardLinksBody() != body) body->EnsureInverseCache(body, "ActivateBug", 1);
  if (cell->GetUpwardLinksBody() != body)
    KYR_THROW(KyrTopObjInternalError(KyrTopObjInternalError::kLinkChangeRefused));
}
