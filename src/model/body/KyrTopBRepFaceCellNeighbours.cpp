#include "KyrTopBRepFaceCellNeighbours.h"

#include <cstdlib>

#include "KyrEnvironment.h"

int KyrTopBRepFaceCellNeighbours::_Behavior = -1;

void KyrTopBRepFaceCellNeighbours::InitFaceCellNeighbours() {
  if (_Behavior != -1) return;
  _Behavior = 1;
  if (const char* text = KyrGetEnv("FaceCellNeighbours")) _Behavior = std::atoi(text);
}

int KyrTopBRepFaceCellNeighbours::GetFaceCellNeighbours() {
  InitFaceCellNeighbours();
  return _Behavior;
}

void KyrTopBRepFaceCellNeighbours::SetFaceCellNeighbours(int value) {
  InitFaceCellNeighbours();
  _Behavior = value;
}
