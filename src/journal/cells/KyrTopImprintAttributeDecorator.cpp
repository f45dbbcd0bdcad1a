/*
 * Tells a wire from the body it pairs with by dimension alone, and imprints a wire body one
 * hidden-seam expansion at a time. The pairing and the imprinting do not call each other and keep
 * no state between calls; the activation calls go straight to the attribute services.
 */
#include "KyrTopImprintAttributeDecorator.h"

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrOrxImprintAttributeDummy.h"
#include "KyrOrxOutput.h"
#include "KyrPGMTopHiddenSeamCellQuery.h"
#include "KyrTopImprintAttributeServices.h"
#include "KyrTopImprintCellManager.h"
#include "KyrTopImprintCellServices.h"
#include "KyrVqTools.h"

bool KyrTopImprintAttributeDecorator::IsActive(KyrGeoFactory* factory) {
  return KyrTopImprintAttributeServices::IsActive(factory);
}

void KyrTopImprintAttributeDecorator::SetActive(KyrGeoFactory* factory) {
  KyrTopImprintAttributeServices::SetActive(factory);
}

void KyrTopImprintAttributeDecorator::ExtractWireAndBodyToImprint(KyrBody* bodyA, KyrBody* bodyB,
                                                                  KyrBody*& wire,
                                                                  KyrBody*& body) {
  // A null input returns before the outputs are cleared, so wire and body then keep the caller's
  // values.
  if (!bodyA || !bodyB) return;
  wire = nullptr;
  body = nullptr;
  const int dimA = KyrVqTools::GetDimBody(bodyA);
  const int dimB = KyrVqTools::GetDimBody(bodyB);
  // Dimensions 1 and 3 give wire = bodyA; 3 and 1 swap the roles. Two wires, or two bodies of
  // dimension 2 or more, leave both outputs null.
  if (dimA == 1 && dimB >= 2) {
    wire = bodyA;
    body = bodyB;
  } else if (dimB == 1 && dimA >= 2) {
    wire = bodyB;
    body = bodyA;
  }
}

bool KyrTopImprintAttributeDecorator::DecorateWireBody(KyrBody* body, int mode) {
  if (!body || KyrVqTools::GetDimBody(body) != 1) return false;
  KyrListPtrKyrCell edges;
  body->GetAllCells(edges, 1);
  // Edges covered by an earlier expansion. If the first edge expands to e1 and e2, the loop skips
  // e2 instead of imprinting the same run again.
  KyrListPtrKyrCell handled;
  for (KyrCell* edge : edges) {
    if (handled.Locate(edge)) continue;
    KyrListPtrKyrCell expanded;
    KyrListPtrKyrCell bordered;
    KyrPGMTopHiddenSeamCellQuery::ExpandSelection(body, edge, expanded, bordered);
    if (mode == 1) {
      KyrTopImprintCellServices::SetImprint(expanded);
    } else if (mode == 0 && expanded.Size() > 0) {
      // One older attribute shared by the expanded cells, unless the first already carries an
      // imprint attribute of either generation.
      if (!KyrTopImprintCellManager::IsImprintCell(expanded[1]) &&
          CreateKyrOrxImprintAttribute(expanded)) {
        KyrOrxOutput::GetOut() << "******* Imprint Creation and Laying : SUCCEEDED ******** "
                               << "\n";
      } else {
        KyrOrxOutput::GetOut() << "******* Imprint Laying : FAILED ******** "
                               << "\n";
      }
    }
    handled.Append(expanded);
  }
  // True says that the body was a wire and was walked, not that an imprint was laid: a mode other
  // than 0 or 1 also ends here.
  return true;
}
