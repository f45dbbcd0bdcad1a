#include <memory>

#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrMathBox.h"
#include "KyrMathPoint.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrShell.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSurParam.h"
#include "KyrTopBooleanOperator.h"
#include "KyrTopData.h"
#include "KyrTopTools.h"
#include "KyrVqCell.h"
#include "KyrVqShell.h"
#include "KyrVqTools.h"

// The face's own centre estimate fills the parameter; a polyhedral face keeps it. On an exact
// face a parameter that is not inside the face's loops is replaced by a point inside the face
// found by the boolean toolbox, when it finds one.
void KyrVqTools::EstimateCenterParamOnFace(KyrFace* face, KyrSurParam& parameter) {
  if (!face) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  face->EstimateCenterParam(parameter);
  if (KyrTopTools::IsAOrxPolyhedralTopology(face)) return;
  KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
  const KyrTopData data(configuration, nullptr);
  configuration->Release();
  KyrVqCell* cell = KyrOrxTopologyImpl::GetImplementVqCell(face);
  KyrTopBooleanOperator toolbox(cell ? cell->GetFactory() : nullptr, &data, nullptr);
  if (toolbox.CalculatePosition(face, parameter) == -1) return;
  KyrSurParam inside = parameter;
  if (toolbox.ReturnPointInside(face, inside)) parameter = inside;
}

// The face nearest to the middle of the shell's box stands for the shell; the resolution keeps
// the first of several faces at the same distance, whatever rounding separates them.
void KyrVqTools::EstimateCenterParamOnShell(KyrShell* shell, KyrFace*& face,
                                            KyrSurParam& parameter) {
  KyrVqShell* vqShell = shell ? KyrOrxTopologyImpl::GetImplementVqShell(shell) : nullptr;
  if (!vqShell) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  const KyrMathBox box = vqShell->GetBoundingBox();
  const KyrMathPoint centre = box.GetLow() + (box.GetHigh() - box.GetLow()) * 0.5;
  KyrGeoFactory* factory = vqShell->GetFactory();
  const double resolution = factory ? factory->GetResolution() : 0.0;

  face = nullptr;
  double best = 0.0;
  const std::unique_ptr<KyrCellHashTable> faces(vqShell->GetAllCells(2));
  for (int i = 0; faces && i < faces->Size(); ++i) {
    KyrVqCell* cell = KyrOrxTopologyImpl::GetImplementVqCell(faces->Get(i));
    if (!cell) continue;
    KyrMathPoint point;
    cell->EstimateCenter(point);
    const double distance = point.DistanceTo(centre);
    if (!face || best - resolution > distance) {
      face = static_cast<KyrFace*>(faces->Get(i));
      best = distance;
    }
  }
  if (face) EstimateCenterParamOnFace(face, parameter);
}
