// Filling a multi-volume from the operand's body: its volumes, free shells, wires and isolated
// vertices, and the box that holds them all.

#include "KyrDomain.h"
#include "KyrMathBox.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrSubdBoundingBoxXYZ.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdMultiVolume.h"
#include "KyrSubdOperation.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdVolume.h"
#include "KyrVqBody.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLump.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqVertexInVolume.h"
#include "KyrVqVolume.h"
#include "KyrVqWire.h"

// Loads a multi-volume with the content of an operand's body and widens its box to hold that
// content. FillWithBody walks the domains of the body, ExtractVolumesAndAddItToThis a given list
// of them; both sort by dimension, send lumps through AddLumpVolumes, gather one local box and
// merge it with GrowBox as the last step. Both record the body first: its pointer is kept while no
// other body has come, and a second, different one clears it and sets _SingleBodyOnly to 0, after
// which nothing more is recorded. A null body throws there, so FillWithBody uses it without a test
// of its own.
void KyrSubdMultiVolume::AddOriginalVqBody(KyrVqBody* body) {
  if (!body) KyrSubdBlockThrowInternalError(0x2000d);
  if (_SingleBodyOnly != 1) return;
  if (_SingleOriginalVqBody && _SingleOriginalVqBody != body) {
    _SingleOriginalVqBody = nullptr;
    _SingleBodyOnly = 0;
  } else {
    _SingleOriginalVqBody = body;
  }
}

// The box is kept as a copy of a mathematical box: growing it makes a new one.
void KyrSubdMultiVolume::GrowBox(const KyrMathBox& box) {
  if (_Box) {
    KyrMathBox grown = _Box->GetBox();
    grown.AddInside(box);
    // The new box is built before the old one is deleted, so _Box still holds the old box if the
    // allocation throws.
    KyrSubdBoundingBoxXYZ* made = new KyrSubdBoundingBoxXYZ(grown);
    delete _Box;
    _Box = made;
  } else {
    _Box = new KyrSubdBoundingBoxXYZ(box);
  }
}

// Widens the caller's local box and not _Box, so that several lumps lead to a single GrowBox.
// Cells are numbered from 1, and each must be a volume that already has a live KyrSubdVolume,
// since none is made here.
void KyrSubdMultiVolume::AddLumpVolumes(KyrVqDomain* domain, KyrMathBox& box) {
  KyrVqLump* lump = domain->CastToLump();
  if (!lump) KyrSubdBlockThrowInternalError(0x2000d);
  for (int i = 1; i <= lump->GetNbVolumes(); ++i) {
    KyrVqCell* cell = lump->GetCellImpl(i);
    KyrVqVolume* volume = cell ? cell->CastToVolume() : nullptr;
    if (!volume) KyrSubdBlockThrowInternalError(0x2000d);
    KyrSubdVolume* subdVolume = volume->GetSubdVolume();
    if (!KyrSubdOccurence::IsLive(subdVolume)) KyrSubdBlockThrowInternalError(0x2000d);
    _Volumes.Add(subdVolume);
    KyrMathBox volumeBox;
    subdVolume->GetMathBox(volumeBox);
    box.AddInside(volumeBox);
  }
}

namespace {

// Wires and isolated vertices take part only in the operations that cut them.
bool AcceptsLowerDomains() {
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  // Without session parameters the operation counts as unset, which refuses wires and vertices.
  const KyrSubdOperation operation =
      parameters ? parameters->_OperationType : KyrSubdOperationUnset;
  return operation == KyrSubdOperationCheckAutoIntersection ||
         operation == KyrSubdOperationCompatible || operation == KyrSubdOperationManifolder;
}

}  // namespace

void KyrSubdMultiVolume::FillWithBody(KyrVqBody* body) {
  AddOriginalVqBody(body);
  KyrMathBox box;
  KyrVqLocatedDomains* domains = body->GetDomains();
  const int count = domains ? domains->Size() : 0;
  for (int i = 1; i <= count; ++i) {
    KyrVqDomain* domain = body->GetDomainImpl(i);
    if (!domain) KyrSubdBlockThrowInternalError(0x2000d);
    // The dimension chooses the receiving list. A wire or an isolated vertex under an operation
    // that does not accept it throws; it is not skipped.
    switch (domain->GetDimension()) {
      case 3:
        AddLumpVolumes(domain, box);
        break;
      case 2: {
        KyrVqShell* shell = domain->CastToShell();
        if (!shell) KyrSubdBlockThrowInternalError(0x2000d);
        _Shells.Add(shell);
        box.AddInside(shell->GetBoundingBox());
        break;
      }
      case 1: {
        KyrVqWire* wire = domain->CastToWire();
        if (!wire || !AcceptsLowerDomains()) KyrSubdBlockThrowInternalError(0x2000d);
        _Wires.Add(wire);
        box.AddInside(wire->GetBoundingBox());
        break;
      }
      case 0: {
        KyrVqVertexInVolume* vertexInVolume = domain->CastToVertexInVolume();
        if (!vertexInVolume || !AcceptsLowerDomains()) KyrSubdBlockThrowInternalError(0x2000d);
        KyrVqVertex* vertex = vertexInVolume->GetVertex();
        if (!vertex) KyrSubdBlockThrowInternalError(0x2000d);
        _Vertices.Add(vertex);
        KyrMathBox vertexBox = vertex->GetBoundingBox();
        // The vertex box gets a margin of the factory resolution before it is added; the boxes of
        // shells and wires go in as they are.
        vertexBox.Enlarge(GetFactoryResolution());
        box.AddInside(vertexBox);
        break;
      }
      default:
        KyrSubdBlockThrowInternalError(0x2000d);
    }
  }
  GrowBox(box);
}

void KyrSubdMultiVolume::ExtractVolumesAndAddItToThis(KyrListPtrKyrDomain* domains,
                                                      KyrVqBody* body) {
  AddOriginalVqBody(body);
  // With a null list the body has already been recorded, but the lists and the box stay as they
  // were.
  if (!domains) {
    KyrOrxnull();
    return;
  }
  KyrMathBox box;
  for (int i = 1; i <= domains->Size(); ++i) {
    KyrOrxTopologyImpl* impl = KyrOrxTopologyImpl::GetControlledOrxTopologyImpl(
        (*domains)[i], KyrOrxTopologyImpl::kTopologyCode);
    KyrVqTopology* topology = impl ? impl->CastToKyrVqTopology() : nullptr;
    KyrVqDomain* domain = topology ? topology->CastToDomain() : nullptr;
    if (!domain) KyrSubdBlockThrowInternalError(0x2000d);
    // Only lumps and shells are taken from the list: a domain of dimension 1 or 0 is passed over
    // without error, whatever the operation, unlike in FillWithBody.
    if (domain->GetDimension() == 3) {
      AddLumpVolumes(domain, box);
    } else if (domain->GetDimension() == 2) {
      KyrVqShell* shell = domain->CastToShell();
      if (!shell) KyrSubdBlockThrowInternalError(0x2000d);
      _Shells.Add(shell);
      box.AddInside(shell->GetBoundingBox());
    }
  }
  GrowBox(box);
}
