#pragma once

class KyrSurface;

/// Locks `surface` for `owner` (the engine object that relies on the surface staying as it is;
/// it is not recorded): raises the surface's lock counter by one (KyrSurface::Lock). A null
/// surface gives a null report and changes nothing.
void KyrLockSurface(KyrSurface* surface, const void* owner = nullptr);
/// Releases a lock taken by KyrLockSurface: lowers the surface's lock counter by one
/// (KyrSurface::Unlock, which gives a null report on an unlocked surface). A null surface gives a
/// null report and changes nothing.
void KyrUnlockSurface(KyrSurface* surface, const void* owner = nullptr);
