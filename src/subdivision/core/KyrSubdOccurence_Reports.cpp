// The root's reports of one occurrence onto another (the image of an occurrence after
// subdivision, found among the lower contents or projected), and the root forms of the small
// stage members: the copy of cuttings and the distribution of confused occurrences.

#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayIntersectionSkinP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdOccurence.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrVqCell.h"
#include "KyrVqEdge.h"

namespace {
void CopyCuttings(KyrSubdArrayOccurenceP& input, KyrSubdArrayOccurenceP& output) {
  output.Reset();
  for (int i = 0; i < input.GetCount(); ++i) {
    if (!input[i]) KyrSubdBlockThrowInternalError();
    output.Add(input[i]);
  }
}
}  // namespace

void KyrSubdOccurence::ConcatenCutting(KyrSubdOccurence*, KyrSubdArrayOccurenceP& input,
                                       KyrSubdArrayOccurenceP& output) {
  CopyCuttings(input, output);
}

void KyrSubdOccurence::ConcatenCuttingByFace(KyrSubdFace*, KyrSubdArrayOccurenceP& input,
                                             KyrSubdArrayOccurenceP& output) {
  CopyCuttings(input, output);
}

void KyrSubdOccurence::SimplifyConfusedOccurence(KyrSubdArrayOccurenceP* single,
                                                 KyrSubdArrayOccurenceP* confused,
                                                 KyrSubdArrayOccurenceP* simplified) {
  if (!single || !confused || !simplified) KyrSubdBlockThrowInternalError();
  KyrSubdOccurence* other = RetrieveConfusedOccurence();
  if (!other) {
    single->Add(this);
    return;
  }
  if (confused->Remove(other) < 0) KyrSubdBlockThrowInternalError();
  if (other->IsModifiable() == KyrSubdBooleanFalse) KyrSubdBlockThrowInternalError();
  SimplifyConfusion();
  simplified->Add(this);
}

KyrSubdOccurence* KyrSubdOccurence::Report(KyrSubdOccurence* occurrence, KyrSubdBoolean mustExist,
                                           KyrSubdBoolean searchExisting, KyrSubdBoundingBox* box,
                                           KyrSubdBoolean passOn) {
  if (!IsLive(occurrence)) KyrSubdBlockThrowInternalError();
  KyrVqCell* cell = occurrence->GetClass();
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!parameters || !parameters->_SoftwareConfiguration) KyrSubdBlockThrowInternalError();
  const int level =
      parameters->_SoftwareConfiguration->GetOrxLevel("Orx_Versionning_Boolean_SmoothVertex");

  if (searchExisting == KyrSubdBooleanTrue) {
    KyrSubdArrayOccurenceP* lower = GetLowerDimContents();
    const int count = GetLowerDimContentsCount();
    for (int i = 0; i < count; ++i) {
      KyrSubdOccurence* content = (*lower)[i];
      if (!content) KyrSubdBlockThrowInternalError();
      if (content->RetrieveClass() == cell) return content;
    }
  } else if (searchExisting != KyrSubdBooleanFalse) {
    KyrSubdBlockThrowInternalError(0x20006);
  }

  KyrSubdArrayOccurenceP results(1);
  ProjectXYZ(occurrence, box, mustExist, passOn, results);
  if (results.GetCount() == 0) {
    if (mustExist == KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError();
    return nullptr;
  }
  if (results.GetCount() > 1) KyrSubdBlockThrowInternalError();
  KyrSubdOccurence* reported = results[0];
  if (!IsLive(reported)) KyrSubdBlockThrowInternalError();
  if (!reported->GetContainer()) LinkLowerDimContent(reported, 0);
  if (!cell) KyrSubdBlockThrowInternalError();
  if (reported->GetClass()) return reported;
  cell->LinkOccurence(reported);
  KyrVqEdge* edge = cell->CastToEdge();
  if (edge && level >= KyrOrxVersionLevel_Boolean_SmoothVertex) {
    KyrVqVertex* start = nullptr;
    KyrVqVertex* end = nullptr;
    edge->GetVerticesImpl(&start, &end);
    if (!start) edge->UpdateRefToVertices(occurrence->CastToEdge());
  }
  return reported;
}

void KyrSubdOccurence::ReportContents(KyrSubdOccurence* occurrence, KyrSubdBoolean order,
                                      KyrSubdBoolean searchExisting, KyrSubdBoolean passOn) {
  if (!IsLive(occurrence)) KyrSubdBlockThrowInternalError();
  const int count = occurrence->GetLowerDimContentsCount();
  if (count == 0) return;
  KyrSubdArrayOccurenceP* lower = occurrence->GetLowerDimContents();
  auto reportOne = [&](int i) {
    KyrSubdOccurence* content = (*lower)[i];
    if (!content) KyrSubdBlockThrowInternalError();
    Report(content, KyrSubdBooleanFalse, searchExisting, nullptr, passOn);
  };
  if (order == KyrSubdBooleanTrue) {
    for (int i = 0; i < count; ++i) reportOne(i);
  } else if (order == KyrSubdBooleanFalse) {
    for (int i = count - 1; i >= 0; --i) reportOne(i);
  }
}

// The boundary skins of one operand are fused where they meet: two of them across a scar model
// edge that only they share become one skin. The paired scar edges of each fusion are handed
// back, so that the compatible operation cleans their twin records.
void KyrSubdTreatBoundaryIntersectionSkins(KyrSubdArrayIntersectionSkinP* skins,
                                           KyrSubdArrayEdgeP* edges) {
  if (!skins || !edges || skins->GetCount() < 2) KyrSubdBlockThrowInternalError();
  for (int i = 0; i < skins->GetCount(); ++i) {
    KyrSubdIntersectionSkin* skin = (*skins)[i];
    if (!skin || skin->GetPropagPosiVs3DDisco() != KyrSubdPositionBoundary)
      KyrSubdBlockThrowInternalError();
  }
  KyrSubdIntersectionSkin::FuseBoundarySkins(skins, edges);
}

// The boundary skins are those that the three-dimensional disconnection positioned BOUNDARY;
// two of them or more are treated together. A skin fused into another no longer exists, so it
// also leaves the caller's array, which then holds live skins only.
void KyrSubdTreatBoundarySkins(KyrSubdArrayIntersectionSkinP* skins, KyrSubdArrayEdgeP* edges) {
  if (!skins || !edges) KyrSubdBlockThrowInternalError();
  KyrSubdArrayIntersectionSkinP boundary(5);
  for (int i = 0; i < skins->GetCount(); ++i) {
    KyrSubdIntersectionSkin* skin = (*skins)[i];
    if (!skin) KyrSubdBlockThrowInternalError();
    if (skin->GetPropagPosiVs3DDisco() == KyrSubdPositionBoundary) boundary.Add(skin);
  }
  if (boundary.GetCount() < 2) return;
  KyrSubdArrayIntersectionSkinP treated(boundary.GetCount());
  for (int i = 0; i < boundary.GetCount(); ++i) treated.Add(boundary[i]);
  KyrSubdTreatBoundaryIntersectionSkins(&boundary, edges);
  for (int i = 0; i < treated.GetCount(); ++i) {
    if (boundary.Find(treated[i]) >= 0) continue;
    const int at = skins->Find(treated[i]);
    if (at >= 0) skins->RemoveByIndex(at);
  }
}
