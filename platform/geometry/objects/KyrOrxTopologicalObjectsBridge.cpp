/*
 * Defines the shared bridge pointer, which starts null until an implementation is installed.
 */
#include "KyrOrxTopologicalObjectsBridge.h"

KyrOrxTopologicalObjectsBridge* KyrOrxTopologicalObjectsBridge::_pTopologicalObjectsBridge = nullptr;

KyrOrxTopologicalObjectsBridge::~KyrOrxTopologicalObjectsBridge() = default;
