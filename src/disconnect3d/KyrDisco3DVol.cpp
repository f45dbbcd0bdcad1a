/*
 * Gathers what the disconnection learns about one operand volume: links, inside and full skins,
 * and cells. Each container is created by the first add, so a null pointer means that nothing was
 * added yet, and the counting and searching methods answer 0 or false for it. The destructor ends
 * the links themselves along with the containers.
 */
#include "KyrDisco3DVol.h"

#include "BasicList.h"
#include "KyrDisco3DLinkVolSkin.h"
#include "KyrListTypes.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrSubdArrayDisco3DSkinP.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdVolume.h"
#include "KyrVqVolume.h"

KyrDisco3DVol::KyrDisco3DVol(KyrSubdVolume* volume, int operand)
    : _Volume(volume), _Operand(operand) {}

KyrDisco3DVol::~KyrDisco3DVol() {
  // The links must go first, because DeleteLinks reaches them through the list deleted next.
  KyrDisco3DLinkVolSkin::DeleteLinks(_Links);
  delete _Links;
  delete _DisconnectCells;
  delete _InsideSkins;
  delete _FullSkins;
}

void KyrDisco3DVol::AddLink(KyrDisco3DLinkVolSkin* link) {
  if (!link) KyrSubdBlockThrowInternalError();
  if (!_Links) _Links = new KyrListPtrDisco3DLinkVolSkin(4);
  _Links->Append(link);
  // Links with shell indices 1, 3 and 2 leave 3 here; RemoveLink does not lower it again.
  if (link->_ShellIndex > _MaxShellIndex) _MaxShellIndex = link->_ShellIndex;
}

void KyrDisco3DVol::RemoveLink(KyrDisco3DLinkVolSkin* link) {
  if (!_Links) KyrSubdBlockThrowInternalError();
  _Links->RemoveValue(link);
}

namespace {
// Taking the pointer by reference stores a newly made array in the caller's field; file and line
// make a null report point at the calling method.
void AddOnce(KyrSubdArrayDisco3DSkinP*& array, KyrDisco3DSkin* skin, const char* file, int line) {
  if (!skin) {
    KyrOrxnull(file, line);
    return;
  }
  if (!array) array = new KyrSubdArrayDisco3DSkinP(2);
  array->FindOrAdd(skin);
}
}  // namespace

void KyrDisco3DVol::AddInsideSkin(KyrDisco3DSkin* skin) {
  AddOnce(_InsideSkins, skin, __FILE__, __LINE__);
}

void KyrDisco3DVol::AddFullSkin(KyrDisco3DSkin* skin) {
  AddOnce(_FullSkins, skin, __FILE__, __LINE__);
}

bool KyrDisco3DVol::HasLinkWithCell(const KyrDisconnectCell* cell) const {
  if (!_Links) return false;
  for (int i = 1; i <= _Links->Size(); ++i)
    if ((*_Links)[i] && (*_Links)[i]->_DisconnectCell == cell) return true;
  return false;
}

void KyrDisco3DVol::AddDisconnectCell(KyrDisconnectCell* cell) {
  if (!_DisconnectCells) _DisconnectCells = new BasicList(2);
  // Unlike the skins, cells get no duplicate test: one added twice counts twice.
  _DisconnectCells->Append(cell);
}

int KyrDisco3DVol::GetNbDisconnectCells() const {
  return _DisconnectCells ? _DisconnectCells->Size() : 0;
}

void KyrDisco3DVol::RemoveDisconnectCell(KyrDisconnectCell* cell) {
  if (_DisconnectCells) _DisconnectCells->Remove(cell);
}

void KyrDisco3DVol::ShortDump(KyrOrxOutput& out) const {
  if (!_Volume || !_Volume->GetVqVolume()) KyrSubdBlockThrowInternalError();
  out << "V_" << static_cast<unsigned>(_Volume->GetVqVolume()->GetTag());
}
