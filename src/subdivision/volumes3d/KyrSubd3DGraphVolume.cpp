// A graph volume: one cell of the volume decomposition graph with its cavities, exported as a
// new engine volume or into a composite volume.

#include "KyrSubd3DGraphVolume.h"

#include "KyrSubd3DContour.h"
#include "KyrSubd3DPath.h"
#include "KyrSubdCompositeVolume.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdVolume.h"

// Writes out a finished cell, an outer contour with its cavities, through the path each contour
// holds. The composite export takes the shells away from the paths, while the engine export has
// each path put its bars' faces into a shell. DeleteContours comes last: it leaves the cavity
// array at its length with null entries, and the exports and the face query raise 0x2000d on a
// null cavity.
void KyrSubd3DGraphVolume::DeleteContours() {
  if (_OuterContour) {
    _OuterContour->Release(-1);
    delete _OuterContour;
    _OuterContour = nullptr;
  }
  for (int i = 0; i < _InnerContours.GetCount(); ++i) {
    KyrSubd3DContourMax* inner = _InnerContours[i];
    if (!inner) KyrSubdBlockThrowInternalError(0x2000d);
    inner->Release(-1);
    _InnerContours[i] = nullptr;
    delete inner;
  }
}

void KyrSubd3DGraphVolume::ExportToCompositeVolume(KyrSubdCompositeVolume* volume) {
  if (!volume || !_OuterContour || !_OuterContour->GetPath())
    KyrSubdBlockThrowInternalError(0x2000d);
  // The path gives its shell up here, so a second export would build a new one from the bars.
  volume->SetOuterShell(_OuterContour->GetPath()->TakeCompositeShell(), KyrSubdBooleanTrue);
  for (int i = 0; i < _InnerContours.GetCount(); ++i) {
    KyrSubd3DContourMax* inner = _InnerContours[i];
    if (!inner || !inner->GetPath()) KyrSubdBlockThrowInternalError(0x2000d);
    volume->AddInnerShell(inner->GetPath()->TakeCompositeShell(), KyrSubdBooleanTrue);
  }
}

void KyrSubd3DGraphVolume::ExportToVolume(KyrSubdVolume* volume, KyrVqShell* shell,
                                          KyrSubdCompositeShell* composite) {
  if (!KyrSubdOccurence::IsLive(volume)) KyrSubdBlockThrowInternalError(0x2000d);
  KyrVqShell* outer = shell ? shell : volume->CreateNewShell();
  volume->AddOuterShell(outer, 1);
  // A missing outer path is accepted and the outer shell then gets no faces here, whereas a cavity
  // without a path raises.
  if (_OuterContour && _OuterContour->GetPath()) {
    if (shell)
      _OuterContour->GetPath()->ExportFaces(outer, nullptr, KyrSubdBooleanTrue);
    else
      _OuterContour->GetPath()->ExportFaces(outer, composite, KyrSubdBooleanFalse);
  }
  for (int i = 0; i < _InnerContours.GetCount(); ++i) {
    KyrSubd3DContourMax* inner = _InnerContours[i];
    if (!inner || !inner->GetPath()) KyrSubdBlockThrowInternalError(0x2000d);
    KyrVqShell* cavity = volume->CreateNewShell();
    volume->AddInnerShell(cavity, 1);
    inner->GetPath()->ExportFaces(cavity, composite, KyrSubdBooleanFalse);
  }
}

int KyrSubd3DGraphVolume::IsBoundedByFaces() const {
  for (int i = 0; i < _InnerContours.GetCount(); ++i) {
    KyrSubd3DContourMax* inner = _InnerContours[i];
    if (!inner) KyrSubdBlockThrowInternalError(0x2000d);
    const int answer = inner->HasFacedBar();
    if (answer == 1) return 1;
    // Only -1 lets the search go on: cavities answering -1, 0 and 1 give 0, since the third is not
    // asked.
    if (answer != -1) return 0;
  }
  if (_OuterContour) {
    const int answer = _OuterContour->HasFacedBar();
    if (answer == 1) return 1;
    if (answer != -1) return 0;
  }
  return -1;
}
