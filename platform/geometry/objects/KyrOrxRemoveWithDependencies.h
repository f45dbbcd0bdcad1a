#pragma once

class KyrOrxContainer;
class KyrOrxObject;

/// The removal of an object together with its dependencies (the removal mode 1 of the factory,
/// KyrIOrxContainer::kRemoveDependancies): `object` leaves `container` as KyrOrxContainer::Remove
/// takes it, then every object of the container that was used before and that nothing uses any
/// more once the object is gone (the objects only it held, directly or through others that
/// went with it) is removed too, newest first, frozen or not, until none is left. Bodies and
/// objects already unused before the removal stay, so that a caller's pending clean-up of its
/// own data is left to it. Answers the number of dependencies removed, -1 when the object is
/// not in the container (nothing changes then) or either is null.
int KyrOrxRemoveWithDependencies(KyrOrxContainer* container, KyrOrxObject* object);
